// The em01 group-3 ground actions: the turn then motion 36, motion 36 with the flag bit held,
// the spin on motion 43 and the turn then motions 34 and 48.
#include "game/em01/monster/em01_test_fixture.h"

namespace {

using namespace em01_test;
namespace em = game::em01;
namespace gt = game::game_task;
namespace eb = game::eboot;

// Runs the handlers against faked callees that append to a log. The number after @ is the step at
// the time of the call, so an expected entry checks both the order of the calls and that the step
// was written before them.
class Em01GroundTurnsTest : public Em01Test {
 protected:
  void SetUp() override {
    Em01Test::SetUp();
    fake_set_motion();
    fake_frame_tests();
    actor_fake(em::em01_end_action::address, "end");
    actor_fake(eb::actor_layer_motion_timer_update::address, "timer");
    fake_fn(gt::actor_turn_to_target_step::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      note("turn " + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + "," +
           std::to_string(reg(R_A3)) + "," + std::to_string(reg(R_T0)));
      // The turn's result is taken from the fixture, so a test decides on which call the turn
      // ends.
      reg(R_V0) = turned;
    });
    all_running();
  }
  static u32 flags() { return psp_load_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS); }
  static u32 ground() { return psp_load_u8(ACTOR + GAME_ACTOR_GROUND); }
  u32 turned = 0;
};

// Covers the whole life of the action: turn pending, turn done, motion running, motion ended, then
// silence.
TEST_F(Em01GroundTurnsTest, TurnThenMotion36KeepsTheGroupUntilTheTurnEnds) {
  const u32 f = em::em01_act_turn_motion36::address;
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
  // 0x13 has bit 1 set along with others, so a change to 0x11 shows that just that bit is cleared.
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0x13);
  EXPECT_EQ(run(f), Log{"turn 3640,3,6,5 @0"});
  EXPECT_EQ(ground(), 2u);
  EXPECT_EQ(flags(), 0x13u);
  // The low byte of 0x100 is zero, so this also proves that the full word of v0 is tested.
  turned = 0x100;
  EXPECT_EQ(run(f), (Log{"turn 3640,3,6,5 @0", "motion 36 @1"}));
  EXPECT_EQ(ground(), 0u);
  EXPECT_EQ(flags(), 0x11u);
  EXPECT_EQ(run(f), Log{});
  // All 16 bits but bit 0 are set, yet the layer counts as ended: bit 0 alone means running.
  layer_flags(0, 0xFFFE);
  EXPECT_EQ(run(f), Log{"end 0 @2"});
  EXPECT_EQ(run(f), Log{});
}

// Starts with the bit down, so 0x12 can come just from the handler, and 0x10 at the end shows that
// it was taken back.
TEST_F(Em01GroundTurnsTest, Motion36HoldsTheFlagBitWhileItPlays) {
  const u32 f = em::em01_act_motion36_flagged::address;
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 0x10);
  EXPECT_EQ(run(f), Log{"motion 36 @1"});
  EXPECT_EQ(flags(), 0x12u);
  EXPECT_EQ(ground(), 0u);
  EXPECT_EQ(run(f), Log{});
  EXPECT_EQ(flags(), 0x12u);
  layer_flags(0, 0);
  EXPECT_EQ(run(f), Log{"end 0 @2"});
  EXPECT_EQ(flags(), 0x10u);
  EXPECT_EQ(run(f), Log{});
}

TEST_F(Em01GroundTurnsTest, SpinTurnsEveryFrameAndJudgesLayer1) {
  const u32 f = em::em01_act_spin::address;
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 2);
  // Smaller than one spin step of 0x200, so the first turn has to borrow.
  psp_store_u32(ACTOR + GAME_ACTOR_YAW, 0x100);
  EXPECT_EQ(run(f), (Log{"motion 43 @1", "timer 0 @1"}));
  EXPECT_EQ(flags(), 0u);
  EXPECT_EQ(ground(), 0u);
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), 0x100u);
  layer_flags(0, 0);  // layer 0 does not count
  EXPECT_EQ(run(f), Log{});
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), 0xFFFFFF00u);  // no wrap to 16 bits
  layer_flags(1, 0);
  EXPECT_EQ(run(f), Log{"motion 43 @2"});
  // The call that restarts the motion turns as well: 0xFFFFFF00 - 0x200.
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), 0xFFFFFD00u);
  layer_flags(1, 1);
  EXPECT_EQ(run(f), Log{});
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), 0xFFFFFB00u);
  layer_flags(1, 0);
  EXPECT_EQ(run(f), Log{"end 0 @3"});
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), 0xFFFFF900u);
  EXPECT_EQ(run(f), Log{});
  // Four turns of 0x200 took 0x100 down to 0xFFFFF900; the call after the hand-over adds none.
  EXPECT_EQ(psp_load_u32(ACTOR + GAME_ACTOR_YAW), 0xFFFFF900u);
}

TEST_F(Em01GroundTurnsTest, TurnThenMotions34And48) {
  const u32 f = em::em01_act_turn_motion34_48::address;
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 6);
  EXPECT_EQ(run(f), Log{"turn 3640,3,6,5 @0"});
  EXPECT_EQ(psp_load_u8(ACTOR + GAME_ACTOR_ACTION_SUBSTEP), 1u);
  EXPECT_EQ(ground(), 0u);
  EXPECT_EQ(flags(), 4u);
  // Both values are put back after the opening call, so a second opening would show up as a
  // changed group or flag word.
  psp_store_u8(ACTOR + GAME_ACTOR_GROUND, 2);
  psp_store_u32(ACTOR + GAME_ACTOR_COLLISION_FLAGS, 6);
  EXPECT_EQ(run(f), Log{"turn 3640,3,6,5 @0"});
  EXPECT_EQ(ground(), 2u);  // only the opening sub-step writes the group
  EXPECT_EQ(flags(), 6u);
  turned = 1;
  // The turn ends on this call: bit 1 is cleared once more, 6 to 4, while the group stays 2.
  EXPECT_EQ(run(f), (Log{"turn 3640,3,6,5 @0", "motion 34 @1"}));
  EXPECT_EQ(flags(), 4u);
  EXPECT_EQ(ground(), 2u);
  EXPECT_EQ(run(f), Log{});
  // Makes the faked frame test answer yes for frame 30.
  reached = {30.0f};
  layer_flags(0, 0);  // the end of motion 34 does not count before frame 30
  EXPECT_EQ(run(f), Log{"motion 48 @2"});
  layer_flags(0, 1);
  EXPECT_EQ(run(f), Log{});
  layer_flags(0, 0);
  EXPECT_EQ(run(f), Log{"end 0 @3"});
  EXPECT_EQ(run(f), Log{});
}

TEST_F(Em01GroundTurnsTest, AnotherSubStepFreezesTheTurnOfMotions34And48) {
  turned = 1;
  // With turned = 1 a turn would finish at once, so the empty log and step 0 show that the turn is
  // not even called.
  psp_store_u8(ACTOR + GAME_ACTOR_ACTION_SUBSTEP, 2);
  EXPECT_EQ(run(em::em01_act_turn_motion34_48::address), Log{});
  EXPECT_EQ(step(), 0u);
}

}  // namespace
