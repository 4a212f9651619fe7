// The em82 group-1 actions: the approaches by budget or timer, the timed approaches, the turns on
// the turn-motion tables, the turn to a point on motion 54, and the step-and-end and empty actions.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/em82.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em82/globals.h"

namespace {

namespace em = game::em82;
namespace eb = game::eboot;
namespace gt = game::game_task;

constexpr u32 MONSTER = 0x08C00000;

// Runs the actions one frame at a time against fakes that write their calls into a log, so a test
// can compare both which calls were made and their order.
class Em82Group1ActionsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em82::kit_register_module);
    // The fake leaves the step byte alone, so a step change seen after "end" was made by the
    // action itself.
    fake_fn(em::em82_end_action::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      note("end");
    });
    // Logs the motion number, so a start on record 3 reads "M3".
    fake_fn(gt::actor_set_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_A3), 0u);
      note("M" + std::to_string(reg(R_A1)));
    });
    // 64 and 1 are the action's TURN_STEP and LOWER_BUDGET. The result comes from spent, which the
    // tests change between frames.
    fake_fn(gt::actor_turn_toward_target_smoothed::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      EXPECT_EQ(reg(R_A1), 64u);
      EXPECT_EQ(reg(R_A2), 1u);
      note("approach");
      reg(R_V0) = spent;
    });
    fake_fn(gt::actor_turn_with_motion_b::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      // 0 and 1 stand for tables A and B; 9 marks any other address, which no expected log
      // contains.
      note("turn_start" + std::to_string(reg(R_A1) == EM82_TURN_MOTION_TABLE_A ? 0 : reg(R_A1) == EM82_TURN_MOTION_TABLE_B ? 1 : 9));
    });
    fake_fn(gt::actor_turn_with_motion::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      note("turn" + std::to_string(reg(R_A1) == EM82_TURN_MOTION_TABLE_A ? 0 : reg(R_A1) == EM82_TURN_MOTION_TABLE_B ? 1 : 9));
      reg(R_V0) = faced;
    });
    fake_fn(eb::actor_flags_clear::address, [this] {
      EXPECT_EQ(reg(R_A1), 0x20000u);
      note("unflag");
    });
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      // f12 carries the first float argument, here the frame number to be reached on layer 0.
      EXPECT_EQ(guest_regs.f[12], 60.0f);
      reg(R_V0) = reached;
    });
  }
  void note(const std::string& s) { log += (log.empty() ? "" : " ") + s; }
  // Plays one frame of an action. The log is emptied first, so the returned text holds this
  // frame's calls only, and an empty string means that none of the logging fakes ran.
  std::string tick(u32 entry) {
    log.clear();
    reg(R_A0) = MONSTER;
    call(entry);
    return log;
  }
  u32 step() { return psp_load_u8(MONSTER + GAME_ACTOR_STATE_BYTES); }
  void set_step(u32 s) { psp_store_u8(MONSTER + GAME_ACTOR_STATE_BYTES, s); }
  void timer(u32 t) { psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, t); }
  // Puts the action at step 0 with ground and collision values that a start has to change, so that
  // started() can tell that it took place.
  void fresh() {
    set_step(0);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 3);
  }
  // The state expected after the first frame: step 1, the ground byte cleared, and the collision
  // flags gone from 3 to 1, which means bit 1 dropped and bit 0 kept.
  void started() {
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 1u);
  }
  // The results of the faked functions. They are members because the fakes read them at the time
  // of the call, which lets a test change the answer from frame to frame.
  u32 spent = 0, faced = 0, reached = 0;
  std::string log;
};

TEST_F(Em82Group1ActionsTest, ApproachesEndByBudgetOrTimer) {
  const struct {
    u32 entry, record;
  } cases[] = {{em::em82_action_approach_motion_3::address, 3}, {em::em82_action_approach_motion_104::address, 104}};
  for (const auto& c : cases) {
    fresh();
    EXPECT_EQ(tick(c.entry), "M" + std::to_string(c.record));
    started();
    // A nonzero approach byte selects the turning branch, where only the budget can end the
    // action. The timer at 0 would end the other branch at once.
    psp_store_u8(MONSTER + GAME_ACTOR_APPROACH, 1);
    timer(0);
    spent = 0;
    for (int t = 0; t < 3; ++t) EXPECT_EQ(tick(c.entry), "approach");
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 0u);  // the timer is not touched
    // Only the low byte of the result counts: 0x101 masks to 1 and ends the action, while the 2
    // used below does not.
    spent = 0x101;
    EXPECT_EQ(tick(c.entry), "approach end");
    EXPECT_EQ(step(), 2u);
    set_step(1);
    spent = 2;
    EXPECT_EQ(tick(c.entry), "approach");
    // With the approach byte at 0 the timer decides. It is lowered before it is tested, so 0
    // becomes 0xFFFFFFFF, which is -1 when signed and counts as spent.
    psp_store_u8(MONSTER + GAME_ACTOR_APPROACH, 0);
    timer(0);
    EXPECT_EQ(tick(c.entry), "end");
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 0xFFFFFFFFu);
    set_step(1);
    // From 5 the timer passes 4, 3, 2 and 1 in silence and reaches 0 on the fifth frame, which
    // ends the action. The frame after that does nothing, as the step is now 2.
    timer(5);
    for (int t = 0; t < 4; ++t) EXPECT_EQ(tick(c.entry), "");
    EXPECT_EQ(tick(c.entry), "end");
    EXPECT_EQ(tick(c.entry), "");
  }
}

TEST_F(Em82Group1ActionsTest, TimedApproaches) {
  const struct {
    u32 entry, record;
  } cases[] = {{em::em82_action_approach_timed_motion_10::address, 10},
               {em::em82_action_approach_timed_motion_104::address, 104}};
  for (const auto& c : cases) {
    fresh();
    EXPECT_EQ(tick(c.entry), "M" + std::to_string(c.record));
    started();
    timer(1000);
    spent = 0;
    EXPECT_EQ(tick(c.entry), "approach");
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 999u);
    // A spent budget sets the timer to 1 and the countdown of the same frame takes it to 0, so the
    // remaining 999 frames are skipped.
    spent = 1;
    EXPECT_EQ(tick(c.entry), "approach end");
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 0u);
    set_step(1);
    spent = 0;
    // A timer of 1 ends on this very frame, whereas 2 leaves one more; the turn is still made in
    // the ending frame.
    timer(1);
    EXPECT_EQ(tick(c.entry), "approach end");
    set_step(1);
    timer(2);
    EXPECT_EQ(tick(c.entry), "approach");
  }
}

TEST_F(Em82Group1ActionsTest, TurnsOnTheTables) {
  const struct {
    u32 entry, table;
  } cases[] = {{em::em82_action_turn_motions_a::address, 0}, {em::em82_action_turn_motions_b::address, 1}};
  for (const auto& c : cases) {
    fresh();
    const std::string t = std::to_string(c.table);
    EXPECT_EQ(tick(c.entry), "turn_start" + t);
    started();
    // The low byte of 0x100 is 0, so the turn goes on although the full result is nonzero.
    faced = 0x100;
    EXPECT_EQ(tick(c.entry), "turn" + t);
    EXPECT_EQ(step(), 1u);
    faced = 1;
    // The flag is cleared between the turn and the end call, and the step is already 2, so a
    // further frame makes no calls.
    EXPECT_EQ(tick(c.entry), "turn" + t + " unflag end");
    EXPECT_EQ(step(), 2u);
    EXPECT_EQ(tick(c.entry), "");
  }
}

TEST_F(Em82Group1ActionsTest, TurnToPointOnMotion54) {
  fake_fn(gt::yaw_between_points::address, [this] {
    EXPECT_EQ(reg(R_A0), MONSTER);
    EXPECT_EQ(reg(R_A1), MONSTER + GAME_ACTOR_POSITION);
    EXPECT_EQ(reg(R_A2), MONSTER + GAME_ACTOR_TARGET_POINT);
    // Wider than the 16-bit turn target, so that the check below shows only 0x1000 being kept.
    reg(R_V0) = 0x31000;
  });
  fresh();
  EXPECT_EQ(tick(em::em82_action_turn_to_point_motion_54::address), "M54");
  started();
  EXPECT_EQ(psp_load_u16(MONSTER + GAME_ACTOR_TURN_TARGET), 0x1000u);
  // The difference is the target minus the yaw, modulo 0x10000. A yaw of 0x1200 gives 0xFE00, and
  // adding 512 wraps it to 0, inside the window of 1024, so it snaps. At 0x0E00 the sum is exactly
  // 1024, just outside, and the yaw turns by 512.
  const struct {
    u32 yaw, after;
  } cases[] = {
      {0x1000 + 512, 0x1000},       // -512: snaps
      {0x1000 - 511, 0x1000},       // +511: snaps
      {0x1000 - 512, 0x1000},       // +512: turns by 512, onto the target
      {0x1000 - 600, 0x1000 - 88},  // +600
      {0x1000 + 600, 0x1000 + 88},  // -600
      {0x9000, 0x9000 - 512},       // 0x8000: the lower way
      {0x9001, 0x9001 - 512 + 1024},
      {0x10000 | 0x0F00, 0x1000},   // the yaw word's high half is dropped
      {0xFF00, 0x0100},             // +0x1100, wrapping over 0
  };
  for (const auto& c : cases) {
    // The frame test still answers 0 here, so each case turns once and stays on step 1.
    set_step(1);
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, c.yaw);
    EXPECT_EQ(tick(em::em82_action_turn_to_point_motion_54::address), "");
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), c.after) << std::hex << c.yaw;
    EXPECT_EQ(step(), 1u);
  }
  // Reaching the frame moves to step 2 without ending; the end waits for layer 1.
  reached = 1;
  EXPECT_EQ(tick(em::em82_action_turn_to_point_motion_54::address), "");
  EXPECT_EQ(step(), 2u);
  // The halfword 64 bytes into the layer flags is the one that layer_ended(1) depends on: 1 holds
  // the action back and 0 lets it end.
  psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS + 64, 1);
  EXPECT_EQ(tick(em::em82_action_turn_to_point_motion_54::address), "");
  psp_store_u16(MONSTER + GAME_ACTOR_LAYER_FLAGS + 64, 0);
  EXPECT_EQ(tick(em::em82_action_turn_to_point_motion_54::address), "end");
  EXPECT_EQ(step(), 3u);
}

TEST_F(Em82Group1ActionsTest, StepAndEndAndEmpty) {
  // 255 checks that the step byte wraps to 0. The ground byte staying at 2 shows that no standard
  // start is run.
  for (u32 s : {0u, 4u, 255u}) {
    set_step(s);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
    EXPECT_EQ(tick(em::em82_action_step_and_end::address), "end");
    EXPECT_EQ(step(), (s + 1) & 0xFF);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
  }
  // Step 0 would make the other actions start, but the empty one leaves it unchanged and calls
  // nothing.
  set_step(0);
  EXPECT_EQ(tick(em::em82_action_empty::address), "");
  EXPECT_EQ(step(), 0u);
}

}  // namespace
