// The point-turning actions: the motion turn with the overlay's turn record by mode, and motion 54
// stepping the yaw toward the point's direction.
#include "game/em17/monster/em17_handler_test_fixture.h"

#include "game_records/em17/em17_monster.h"
#include "game_records/em17/globals.h"

namespace {

namespace em = game::em17;
namespace eb = game::eboot;
namespace gt = game::game_task;
using namespace em17_test;
using Strings = std::vector<std::string>;

// Steps both turning actions through their state machines one update at a time, with the actor
// calls hooked. A test sets the step, runs the action, then checks the step, the logged calls and
// the monster's fields. The hooks' answers come from two members that a test changes between
// updates to say whether the turn or the frame has been reached. The end of the action is only
// logged, so the step that the action itself stored remains visible afterwards.
class PointTurnTest : public Em17Test {
 protected:
  void SetUp() override {
    Em17Test::SetUp();
    logged(gt::actor_set_motion::address, "motion");
    logged(gt::actor_turn_motion_start_toward::address, "turnstart");
    logged(gt::actor_turn_with_motion::address, "turn", [this] { guest_regs.r[R_V0] = turned; });
    logged(eb::actor_flags_set::address, "flagset");
    logged(eb::actor_flags_clear::address, "flagclear");
    logged(em::em17_end_action::address, "end");
    logged(gt::yaw_between_points::address, "yaw", [] {
      EXPECT_EQ(guest_regs.r[R_A1], MONSTER + GAME_ACTOR_POSITION);
      EXPECT_EQ(guest_regs.r[R_A2], MONSTER + GAME_ACTOR_TARGET_POINT);
      // The upper half is filler; only 0x0400 may reach the stored 16-bit yaw.
      guest_regs.r[R_V0] = 0x77770400;
    });
    fake_fn(eb::animation_frame_reached_test::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(guest_regs.r[R_A1], 0u);
      EXPECT_EQ(guest_regs.f[12], 60.0f);
      guest_regs.r[R_V0] = reached;
    });
    // With all low bits set, the entry step's clearing of bit 0x02 shows up as 0xFD. The nonzero
    // ground byte below likewise reveals the stance being set to 0.
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
  }
  // Reads the four marks and then zeroes them, so each call answers only for the updates since the
  // previous one.
  bool marked() {
    const bool m = psp_load_u8(MONSTER + GAME_ACTOR_FRAME_MARK) == 1 && psp_load_u8(MONSTER + GAME_ACTOR_AREA_POINT_BLOCK) == 5 &&
                   psp_load_u16(MONSTER + GAME_ACTOR_SCAN_HOLD) == 5 && psp_load_u16(MONSTER + GAME_ACTOR_COUNTDOWN_698_) == 5;
    for (u32 f : {GAME_ACTOR_FRAME_MARK, GAME_ACTOR_AREA_POINT_BLOCK}) psp_store_u8(MONSTER + f, 0);
    for (u32 f : {GAME_ACTOR_SCAN_HOLD, GAME_ACTOR_COUNTDOWN_698_}) psp_store_u16(MONSTER + f, 0);
    return m;
  }
  u32 turned = 0, reached = 0;
};

TEST_F(PointTurnTest, MotionTurnByMode) {
  const u32 F = em::em17_action_turn_to_point_by_mode::address;
  // The second mode has a low byte of 1 and must act as mode 1, which sets the flag and waits; the
  // other modes clear it and end on the same update.
  const struct { u32 mode; bool marks; Strings after_turn; } cases[] = {
      {0, false, {"turn", "flagclear", "end"}},
      {0x08D32301, true, {"turn", "flagset"}},
      {2, false, {"turn", "flagclear", "end"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    log.clear();
    // Called only for its clearing, so marks from the previous case cannot leak into this one.
    marked();
    set_step(0);
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0xFF);
    run(F, c.mode);
    EXPECT_EQ(marked(), c.marks);
    EXPECT_EQ(log, (std::vector<Call>{{"turnstart", EM17_TURN_RECORD}}));
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0xFDu);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
    log.clear();
    turned = 0x200;  // only a low byte of 1 ends the turn
    run(F, c.mode);
    EXPECT_EQ(log, (std::vector<Call>{{"turn", EM17_TURN_RECORD}}));
    EXPECT_EQ(step(), 1u);
    log.clear();
    // The low byte is 1, so the turn counts as finished despite the higher bits.
    turned = 0x301;
    run(F, c.mode);
    EXPECT_EQ(whats(), c.after_turn);
    // Entry 0 is the turn and entry 1 the flag call, which must carry the held flag in both
    // branches.
    EXPECT_EQ(log[1].arg, 0x20000u);
    EXPECT_EQ(step(), 2u);
  }
}

TEST_F(PointTurnTest, Mode1WaitsForControlAtStep2) {
  const u32 F = em::em17_action_turn_to_point_by_mode::address;
  set_step(2);
  run(F, 1);
  EXPECT_TRUE(marked());
  // Without control, step 2 makes no call but still refreshes the marks, as mode 1 does on every
  // update.
  EXPECT_TRUE(log.empty());
  psp_store_u8(MONSTER + GAME_ACTOR_CONTROLLED, 1);
  run(F, 1);
  EXPECT_TRUE(marked());
  EXPECT_EQ(whats(), (Strings{"flagclear", "end"}));
  EXPECT_EQ(log[0].arg, 0x20000u);
  // The action does not advance past step 2 itself; it relies on the end call to leave the state.
  EXPECT_EQ(step(), 2u);
  log.clear();
  // Step 3 has no branch, so only the marks are written.
  set_step(3);
  run(F, 1);
  EXPECT_TRUE(marked());
  EXPECT_TRUE(log.empty());
}

TEST_F(PointTurnTest, StepTurnTakesTheDirectionOnEntry) {
  const u32 F = em::em17_action_step_turn_to_point::address;
  run(F);
  EXPECT_EQ(whats(), (Strings{"motion", "yaw"}));
  EXPECT_EQ(log[0].arg, 54u);
  EXPECT_EQ(psp_load_u16(MONSTER + EM17_MONSTER_STORED_YAW), 0x0400u);
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS), 0xFDu);
}

TEST_F(PointTurnTest, StepTurnStepsOrSnaps) {
  const u32 F = em::em17_action_step_turn_to_point::address;
  struct Case { u16 target; u32 yaw, after; };
  // The snap test is (d + 512) & 0xFFFF < 1024, with d the target minus the yaw. Yaw 0x1200 gives
  // d = 0xFE00 and a sum of 0, so it snaps. Yaw 0x0E00 gives d = 0x200 and a sum of 0x400, just
  // outside, and the plain step lands on the target anyway. Yaw 0x9001 gives d = 0x7FFF, below
  // half a turn, so it goes up.
  const Case cases[] = {
      {0x1000, 0x1000 + 512, 0x1000},             // -512: snaps
      {0x1000, 0x1000 - 512, 0x1000},             // +512: stepped by 512, onto the target
      {0x1000, 0x1000 - 511, 0x1000},             // snaps
      {0x1000, 0x0000, 0x0200},                   // up
      {0x1000, 0x9000, 0x8E00},                   // exactly half a turn: down
      {0x1000, 0x9001, 0x9201},                   // just below half a turn the other way: up
      {0x0100, 0xFFFF0000, 0x0100},               // the high half counts nothing, and is left 0
      {0x0000, 0x0000FF00, 0x0000},               // across zero: snaps
      {0x8000, 0x00010000, 0xFE00},               // half a turn from 0: down, wrapped
      {0x0300, 0x12340000, 0x0200},               // d = 0x300: up 512 from 0, high half dropped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.target << " " << c.yaw);
    set_step(1);
    psp_store_u16(MONSTER + EM17_MONSTER_STORED_YAW, c.target);
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, c.yaw);
    run(F);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), c.after);
    // The frame test answers 0 here, so even a yaw that reached its target does not end the step.
    EXPECT_EQ(step(), 1u);
  }
}

TEST_F(PointTurnTest, StepTurnStopsAtFrame60AndEndsWithTheMotion) {
  const u32 F = em::em17_action_step_turn_to_point::address;
  set_step(1);
  psp_store_u16(MONSTER + EM17_MONSTER_STORED_YAW, 0x4000);
  psp_store_u32(MONSTER + GAME_ACTOR_YAW, 0);
  reached = 1;
  run(F);
  // The yaw moves before the frame is tested, so the update that reaches frame 60 still turns by
  // 512.
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0x200u);  // the turn on the same update
  EXPECT_EQ(step(), 2u);
  running(true);
  run(F);
  // From step 2 on the yaw is left alone, even though it is far short of 0x4000.
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), 0x200u);
  EXPECT_TRUE(log.empty());
  running(false);
  run(F);
  EXPECT_EQ(whats(), (Strings{"end"}));
  EXPECT_EQ(step(), 3u);
  log.clear();
  // A further update at step 3 must not end the action a second time.
  run(F);
  EXPECT_TRUE(log.empty());
  set_step(1);
  // The whole register is compared with 1 here, whereas the motion turn looks at the low byte
  // only.
  reached = 2;  // only 1 moves on
  run(F);
  EXPECT_EQ(step(), 1u);
}

}  // namespace
