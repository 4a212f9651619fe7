// The em15 group-1 turns: the frame budget and the turn routine's report of the smoothed turns,
// the low byte of the turn-with-motion result, and the 512-unit steps of the point turn.
#include <gtest/gtest.h>

#include <vector>

#include "game/em15/monster/em15_action_test_fixture.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em15.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em15/em15_monster.h"
#include "game_records/em15/globals.h"

namespace {

using namespace em15_test;
namespace em = game::em15;
namespace gt = game::game_task;
namespace ge = game::eboot;

// Drives the three kinds of turn one frame at a time: run calls an action with the step given, the
// engine functions it would reach are replaced by recorders that return the value set in answer,
// and the log is then compared call by call. The comparisons expect only the latest run's calls,
// so every check belongs directly after its run. The shared start is checked once per action by
// started, before the step-1 cases that decide when the turn ends.
class Em15Group1TurnsTest : public Em15ActionFixture {
 protected:
  void SetUp() override {
    Em15ActionFixture::SetUp();
    // The number is how many argument registers enter the log entry, so "smooth" records the
    // object, the step 64 and the flag 1.
    note(gt::actor_set_motion::address, "motion", 4);
    note(gt::actor_approach_step::address, "smooth", 3);
    note(gt::actor_turn_motion_start_toward::address, "turn_start", 2);
    note(gt::actor_turn_with_motion::address, "turn", 2);
    note(ge::actor_flags_clear::address, "flags_clear", 2);
    note(gt::yaw_between_points::address, "yaw", 3);
    note(ge::animation_frame_reached_test::address, "reached", 2, true);
    note(em::em15_action_end_idle::address, "idle", 1);
  }
  // Ground byte and collision flags are first set to values the start must change: 2 becomes 0,
  // and 7 becomes 5 because only the bit of value 2 is cleared.
  void started(u32 fn, const std::vector<Call>& calls) {
    psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 7);
    run(fn, 0);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 0u);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 5u);
    EXPECT_EQ(log, calls);
  }
};

TEST_F(Em15Group1TurnsTest, SmoothedTurnsEndOnReportOrBudget) {
  for (const auto& [fn, record] : {std::pair<u32, u32>{em::em15_action_turn_smoothed_a::address, 3},
                                   std::pair<u32, u32>{em::em15_action_turn_smoothed_b::address, 10}}) {
    SCOPED_TRACE(record);
    started(fn, {motion(record)});
    const Call smooth{"smooth", {ACTOR, 64, 1}};
    // The budget drops by one and the turn ends when the result, read as signed, is zero or less:
    // 2 leaves 1 and goes on, 1 leaves 0 and ends, 0 leaves -1 and ends. A report whose low byte
    // is exactly 1 first sets the timer to 1, so even a budget of 500 ends that frame with 0 left.
    struct Case { u32 budget, report; bool ends; u32 left; };
    const Case cases[] = {{5, 0, false, 4}, {2, 0, false, 1}, {1, 0, true, 0}, {0, 0, true, 0xFFFFFFFF},
                          {0x80000000, 0, false, 0x7FFFFFFF},  // the most negative count wraps
                          {500, 1, true, 0}, {500, 0x101, true, 0}, {500, 0x100, false, 499}, {500, 2, false, 499}};
    for (const Case& c : cases) {
      set_timer(c.budget);
      answer["smooth"] = c.report;
      run(fn, 1);
      EXPECT_EQ(timer(), c.left) << c.budget << " " << c.report;
      EXPECT_EQ(step(), c.ends ? 2u : 1u);
      std::vector<Call> expected{smooth};
      if (c.ends) expected.push_back(idle());
      EXPECT_EQ(log, expected);
    }
    // Step 2 has no branch, so an ended turn makes no further calls and cannot go idle twice.
    run(fn, 2);
    EXPECT_TRUE(log.empty());
  }
}

TEST_F(Em15Group1TurnsTest, TurnsWithMotionEndOnTheLowByte) {
  for (const auto& [fn, record] : {std::pair<u32, u32>{em::em15_action_turn_with_motion_a::address, EM15_TURN_RECORD_A},
                                   std::pair<u32, u32>{em::em15_action_turn_with_motion_b::address, EM15_TURN_RECORD_B}}) {
    SCOPED_TRACE(record);
    started(fn, {{"turn_start", {ACTOR, record}}});
    const Call turn{"turn", {ACTOR, record}};
    // None of these has a low byte of 1: 0x100 gives 0, and 2 is nonzero but still not a report of
    // done.
    for (const u32 result : {0u, 0x100u, 2u}) {
      answer["turn"] = result;
      run(fn, 1);
      EXPECT_EQ(log, std::vector<Call>{turn}) << result;
      EXPECT_EQ(step(), 1u);
    }
    answer["turn"] = 0x101;
    run(fn, 1);
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(log, (std::vector<Call>{turn, {"flags_clear", {ACTOR, 0x20000}}, idle()}));
    run(fn, 2);
    EXPECT_TRUE(log.empty());
  }
}

TEST_F(Em15Group1TurnsTest, PointTurnStepsAndSnaps) {
  const u32 fn = em::em15_action_turn_to_point::address;
  // The high half is there to show that only the low 16 bits, 0x1000, are stored as the target
  // angle.
  answer["yaw"] = 0xABCD1000;
  started(fn, {motion(54), {"yaw", {ACTOR, ACTOR + GAME_ACTOR_POSITION, ACTOR + GAME_ACTOR_TARGET_POINT}}});
  EXPECT_EQ(psp_load_u16(ACTOR + EM15_MONSTER_ANGLE_1956), 0x1000u);
  // The snap test adds 512 to d and compares the 16-bit sum with 1024: d = 511 gives 1023 and
  // snaps, d = 512 gives 1024 and takes a normal step, d = 65024 wraps to 0 and snaps.
  struct Case { u32 yaw, after; };
  // d = target - yaw, with the target at 0x1000
  const Case cases[] = {{0x1000 - 511, 0x1000},       // d = 511: snapped
                        {0x1000 + 512, 0x1000},       // d = 65024: snapped
                        {0x1000 - 512, 0x1000},       // d = 512: one step, exactly there
                        {0x1000 + 513, 0x1000 + 1},   // d = 65023: turns back by 512
                        {0x9000, 0x9000 - 512},       // d = 32768: the negative side
                        {0x9001, 0x9001 + 512},       // d = 32767: the positive side
                        {0xFF00, (0xFF00 + 512) & 0xFFFF},  // the step wraps to 16 bits
                        {0x10800, 0x0A00}};           // the high half of the yaw word is dropped
  for (const Case& c : cases) {
    psp_store_u32(ACTOR + GAME_ACTOR_YAW, c.yaw);
    answer["reached"] = 0;
    run(fn, 1);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), c.after) << std::hex << c.yaw;
    EXPECT_EQ(step(), 1u);
  }
  EXPECT_EQ(log, (std::vector<Call>{{"reached", {ACTOR + GAME_ACTOR_ANIMATOR, 0}}}));
  // The frame travels in f12, outside the two logged arguments, so it needs its own check.
  EXPECT_EQ(f12_seen, std::vector<f32>{60.0f});
  answer["reached"] = 1;
  run(fn, 1);
  EXPECT_EQ(step(), 2u);
  // Layer 1 still plays while layer 0 has stopped, which proves that the wait follows layer 1
  // alone.
  running(true, 1);
  running(false, 0);
  run(fn, 2);
  EXPECT_TRUE(log.empty());
  running(false, 1);
  run(fn, 2);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(log, std::vector<Call>{idle()});
  run(fn, 3);
  EXPECT_TRUE(log.empty());
}

}  // namespace
