// The em15 upper-height actions: the hold at the upper height on every call, the turns with their
// frame-8 start and low-byte result, the smoothed turns, the single motion, the repeated
// requests every 300 frames and the waypoint ring's laps, steps and budget.
#include <gtest/gtest.h>

#include <string>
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

using Names = std::vector<std::string>;

// Fixture for the upper-height actions. The callees are noted by address, so a test reads what an
// action did as an ordered log of names and arguments, and values put in answer are what the noted
// calls return. The exact log comparisons between consecutive go() calls rely on the log holding
// one call's entries.
class Em15UpperTest : public Em15ActionFixture {
 protected:
  // Animation frame that the fake frame test compares with; a test moves it to place the motion
  // before or after the frame an action waits for.
  f32 current = 0.0f;

  void SetUp() override {
    Em15ActionFixture::SetUp();
    note(gt::actor_set_motion::address, "motion", 4);
    note(ge::actor_flags_set::address, "flags_set", 2);
    note(ge::actor_flags_clear::address, "flags_clear", 2);
    note(gt::actor_turn_motion_start_toward::address, "turn_start", 2);
    note(gt::actor_turn_with_motion::address, "turn", 2);
    note(gt::actor_approach_step::address, "smooth", 3);
    note(gt::actor_target_choice_switch::address, "choice", 1);
    note(gt::actor_resolve_target_point::address, "resolve", 1);
    note(gt::actor_turn_toward_target::address, "turn_toward", 3);
    note(em::em15_action_end_to_2_25::address, "end_2_25", 1);
    fake_fn(ge::animation_frame_reached_test::address, [this] {
      log.push_back({"reached", {reg(R_A0), reg(R_A1)}});
      // The frame asked for arrives in f12, so with current at 7 a wait for frame 8 returns 0, and
      // with current at 8 it returns 1.
      reg(R_V0) = guest_regs.f[12] <= current ? 1 : 0;
    });
    // An uncommon value, so that finding it in the actor's Y can only mean the action copied the
    // reference height.
    psp_store_float(ACTOR + GAME_ACTOR_REFERENCE_HEIGHT, 4321.0f);
  }
  // Runs one call of an action at the given step. Y and the countdown are zeroed first, so the
  // checks after the run prove that this call wrote both, whatever the step. That is why even the
  // calls expected to log nothing still test something.
  void go(u32 fn, u32 step) {
    psp_store_float(ACTOR + GAME_ACTOR_POSITION_Y, 0.0f);
    psp_store_u8(ACTOR + GAME_ACTOR_COUNTDOWN_1321, 0);
    run(fn, step);
    EXPECT_EQ(psp_load_float(ACTOR + GAME_ACTOR_POSITION_Y), 4321.0f);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_COUNTDOWN_1321), 5u);
  }
};

TEST_F(Em15UpperTest, TurnsWithMotion) {
  // index is the action requested when the turn ends, within group 2. Zero marks the one action
  // that ends through end_2_25 instead, which neither loads the timer nor repeats.
  struct Case { u32 fn, record; bool sets_flag; u32 index; };
  const Case cases[] = {{em::em15_action_upper_turn_to_2_25::address, EM15_UPPER_TURN_TO_2_25, false, 0},
                        {em::em15_action_upper_turn_to_2_29::address, EM15_UPPER_TURN_TO_2_29, true, 29},
                        {em::em15_action_upper_turn_to_2_32::address, EM15_UPPER_TURN_TO_2_32, false, 32},
                        {em::em15_action_upper_turn_to_2_28::address, EM15_UPPER_TURN_TO_2_28, false, 28}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    // Bits 0 and 1 are both set so that the later value 1 shows bit 1 cleared and bit 0 kept.
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 3);
    go(c.fn, 0);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 1u);
    std::vector<Call> start;
    // Flag 0x20000 is raised by one of the four actions, and before the turn starts; the clear at
    // the end is expected from all four.
    if (c.sets_flag) start.push_back({"flags_set", {ACTOR, 0x20000}});
    start.push_back({"turn_start", {ACTOR, c.record}});
    EXPECT_EQ(log, start);
    current = 7.0f;
    go(c.fn, 1);
    EXPECT_EQ(names(), Names{"reached"});
    EXPECT_EQ(step(), 1u);
    current = 8.0f;
    // Only the low byte of the turn's result counts: 0x100 is nonzero as a word but has a low byte
    // of 0, so the turn goes on and the step moves to 2, not 3.
    answer["turn"] = 0x100;
    go(c.fn, 1);  // frame 8 reached: the first turn in the same call
    EXPECT_EQ(names(), (Names{"reached", "turn"}));
    EXPECT_EQ(step(), 2u);
    // A low byte of 2 is not the end either; no flag is cleared and no request follows.
    answer["turn"] = 2;
    go(c.fn, 2);
    EXPECT_EQ(names(), Names{"turn"});
    // An odd value that tells the two endings apart: a request reloads the timer with 300, while
    // end_2_25 leaves the 7.
    set_timer(7);
    // 0x301 has a low byte of 1, which ends the turn although the upper byte is set.
    answer["turn"] = 0x301;
    go(c.fn, 2);
    EXPECT_EQ(step(), 3u);
    std::vector<Call> end{{"turn", {ACTOR, c.record}}, {"flags_clear", {ACTOR, 0x20000}}};
    end.push_back(c.index ? request(2, c.index, 1) : Call{"end_2_25", {ACTOR}});
    EXPECT_EQ(log, end);
    EXPECT_EQ(timer(), c.index ? 300u : 7u);
    controlled(true);
    // One frame is left, so this call is the one where the repeat falls due. The action without an
    // index does not touch the timer, which stays at 1.
    set_timer(1);
    go(c.fn, 3);
    EXPECT_EQ(log, c.index ? std::vector<Call>{request(2, c.index, 1)} : std::vector<Call>{});
    EXPECT_EQ(timer(), c.index ? 300u : 1u);
    // Past the last step the action does nothing but hold the height, which go() checks.
    go(c.fn, 4);
    EXPECT_TRUE(log.empty());
  }
}

TEST_F(Em15UpperTest, RepeatComesEveryThreeHundredControlledFrames) {
  const u32 fn = em::em15_action_upper_turn_to_2_32::address;
  set_timer(300);
  controlled(false);
  for (int i = 0; i < 300; ++i) go(fn, 3);
  EXPECT_TRUE(log.empty());  // the chance passed while not controlled
  EXPECT_EQ(timer(), 300u);
  controlled(true);
  // From 300, calls 1 to 299 stay silent and call 300 makes the request. The assert stops at the
  // first early request and prints its call number.
  for (int i = 0; i < 299; ++i) {
    go(fn, 3);
    ASSERT_TRUE(log.empty()) << i;
  }
  go(fn, 3);
  EXPECT_EQ(log, std::vector<Call>{request(2, 32, 1)});
}

TEST_F(Em15UpperTest, SmoothedTurns) {
  // The turn step expected from both actions: the actor, 64 and 0.
  const Call smooth{"smooth", {ACTOR, 64, 0}};
  const u32 face = em::em15_action_upper_face_target::address;
  go(face, 0);
  EXPECT_EQ(log, std::vector<Call>{motion(119)});
  answer["smooth"] = 0x100;
  go(face, 1);
  EXPECT_EQ(log, std::vector<Call>{smooth});
  // Low byte 1 ends the turn, as with the motion turns, and the end call comes in the same update
  // as the last smoothing step.
  answer["smooth"] = 0x201;
  go(face, 1);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(log, (std::vector<Call>{smooth, {"end_2_25", {ACTOR}}}));
  controlled(true);
  // A timer of 1 would make a repeating action request now; this one has to stay silent.
  set_timer(1);
  go(face, 2);
  EXPECT_TRUE(log.empty());  // no repeat
  const u32 to33 = em::em15_action_upper_face_target_to_2_33::address;
  go(to33, 0);
  EXPECT_EQ(log, std::vector<Call>{motion(119)});
  EXPECT_EQ(step(), 1u);
  psp_store_u8(ACTOR + GAME_ACTOR_TARGET_PLAYER, 3);
  // Both parameters start nonzero so that the zeros read back below are proven writes.
  psp_store_u16(ACTOR + GAME_ACTOR_REQUEST_PARAM, 0x77);
  psp_store_u16(ACTOR + GAME_ACTOR_CURRENT_PARAM, 0x77);
  answer["smooth"] = 1;
  set_timer(0);
  go(to33, 1);
  EXPECT_EQ(step(), 2u);
  // The target choice comes after the finished turn and before the request. The request and
  // current triples then both read mode 1, parameter 0 and index 3, the index being the target
  // player stored above.
  EXPECT_EQ(log, (std::vector<Call>{smooth, {"choice", {ACTOR}}, request(2, 33, 1)}));
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_REQUEST_MODE), 1u);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_REQUEST_PARAM), 0u);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_REQUEST_INDEX), 3u);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_CURRENT_MODE), 1u);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_CURRENT_PARAM), 0u);
  EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_CURRENT_INDEX), 3u);
  EXPECT_EQ(timer(), 300u);
  // With 2 on the timer the first call only counts down to 1, and the second makes the request.
  set_timer(2);
  go(to33, 2);
  EXPECT_TRUE(log.empty());
  go(to33, 2);
  EXPECT_EQ(log, std::vector<Call>{request(2, 33, 1)});
  // A result of 0 keeps turning: no choice, no request.
  answer["smooth"] = 0;
  go(to33, 1);
  EXPECT_EQ(log, std::vector<Call>{smooth});
}

TEST_F(Em15UpperTest, SingleMotion) {
  const u32 fn = em::em15_action_upper_motion103::address;
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 3);
  // The stored motion id decides whether the motion is started: with 1000 the start call is made,
  // with 1103 it is skipped, so entering the step again does not restart motion 103.
  psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID, 1000);
  go(fn, 0);
  EXPECT_EQ(log, std::vector<Call>{motion(103)});
  // Unlike the motion turns, this action leaves the collision flags alone, bit 1 included, though
  // it sets the ground byte to 2 as they do.
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 3u);
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
  psp_store_u16(ACTOR + GAME_ACTOR_MOTION_ID, 1103);
  go(fn, 0);
  EXPECT_TRUE(log.empty());
  running(true, 0);
  go(fn, 1);
  EXPECT_TRUE(log.empty());
  running(false, 0);
  go(fn, 1);
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(log, (std::vector<Call>{{"end_2_25", {ACTOR}}}));
}

TEST_F(Em15UpperTest, WaypointRing) {
  // Both directions share one rule, the waypoint plus step_by, modulo 4. Adding 3 is the same as
  // going back by 1: from 0 the next action goes to 1 and the previous one to 3.
  for (const auto& [fn, step_by, index] : {std::tuple<u32, u32, u32>{em::em15_action_upper_waypoint_next::address, 1, 29},
                                           std::tuple<u32, u32, u32>{em::em15_action_upper_waypoint_prev::address, 3, 30}}) {
    SCOPED_TRACE(index);
    const Call turn{"turn_toward", {ACTOR, 512, 0}};
    // Layer, flags and ground start at values that the first step has to replace, so the reads
    // after it prove the writes.
    psp_store_u8(ACTOR + GAME_ACTOR_LAYER_NUMBER, 9);
    psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 2);
    psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 9);
    go(fn, 0);
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_GROUND), 2u);
    EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_LAYER_NUMBER), 0u);
    EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS), 0u);
    EXPECT_EQ(timer(), 300u);
    EXPECT_EQ(log, std::vector<Call>{motion(119)});
    // Far away: the budget counts, nothing else.
    psp_store_float(ACTOR + GAME_ACTOR_POSITION, 0.0f);
    psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT, 301.0f);
    psp_store_float(ACTOR + GAME_ACTOR_TARGET_Y, -9000.0f);  // heights play no part
    psp_store_u8(ACTOR + EM15_MONSTER_LAP_COUNTER, 3);
    go(fn, 1);
    EXPECT_EQ(log, std::vector<Call>{turn});
    EXPECT_EQ(timer(), 299u);
    // Within 300: an arrival, the budget untouched.
    struct Case { u32 waypoint, after; };
    for (const Case c : {Case{0, (0 + step_by) & 3}, Case{3, (3 + step_by) & 3}, Case{6, (6 + step_by) & 3}}) {
      // Exactly 300 still arrives, while 301 above did not. The point is set again on each pass
      // and the laps return to 3, so the three cases are independent.
      psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT, 300.0f);
      psp_store_u8(ACTOR + EM15_MONSTER_LAP_COUNTER, 3);
      // Waypoint 6 lies outside the ring and shows the mask applied after the addition: 6 + 1
      // gives 3, and 6 + 3 = 9 gives 1.
      psp_store_u16(ACTOR + GAME_ACTOR_CURRENT_INDEX, c.waypoint);
      go(fn, 1);
      EXPECT_EQ(timer(), 299u);
      EXPECT_EQ(psp_load_u8(ACTOR + EM15_MONSTER_LAP_COUNTER), 2u);
      EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_CURRENT_INDEX), c.after) << c.waypoint;
      // The new point is resolved before the request, and the turn comes last, so it follows the
      // change of waypoint.
      EXPECT_EQ(log, (std::vector<Call>{{"resolve", {ACTOR}}, request(2, index, 0), turn}));
      EXPECT_EQ(step(), 1u);
    }
    // The last lap (1, 0 or negative) ends, the turn still made.
    for (const u32 laps : {1u, 0u, 0x80u}) {
      // 0x80 is -128 as a signed byte. Read as unsigned it would be 128 laps, and decremented
      // within the byte it would wrap to 127; either would keep the ring going.
      psp_store_u8(ACTOR + EM15_MONSTER_LAP_COUNTER, laps);
      psp_store_u16(ACTOR + GAME_ACTOR_CURRENT_INDEX, 1);
      go(fn, 1);
      EXPECT_EQ(step(), 2u);
      // The ending arrival does not advance the waypoint, nor resolve a point or make a request.
      EXPECT_EQ(psp_load_u16(ACTOR + GAME_ACTOR_CURRENT_INDEX), 1u);
      EXPECT_EQ(log, (std::vector<Call>{{"end_2_25", {ACTOR}}, turn})) << laps;
    }
    // Z counts in the distance as X does.
    psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT, 0.0f);
    psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT + 8, 301.0f);
    psp_store_u8(ACTOR + EM15_MONSTER_LAP_COUNTER, 5);
    set_timer(50);
    go(fn, 1);
    // With X equal and Z 301 away the lap count stays at 5, so no arrival was taken.
    EXPECT_EQ(psp_load_u8(ACTOR + EM15_MONSTER_LAP_COUNTER), 5u);
    psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT + 8, 0.0f);
    // The budget running out counts as an arrival.
    psp_store_float(ACTOR + GAME_ACTOR_TARGET_POINT, 5000.0f);
    psp_store_u8(ACTOR + EM15_MONSTER_LAP_COUNTER, 5);
    set_timer(1);
    go(fn, 1);
    EXPECT_EQ(psp_load_u8(ACTOR + EM15_MONSTER_LAP_COUNTER), 4u);
    // An arrival does not refill the budget, so with the timer run out the next call arrives
    // again, still 5000 away, and takes another lap: 5, 4, 3.
    go(fn, 1);
    EXPECT_EQ(psp_load_u8(ACTOR + EM15_MONSTER_LAP_COUNTER), 3u);
    go(fn, 2);
    EXPECT_TRUE(log.empty());
  }
}

}  // namespace
