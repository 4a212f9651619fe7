// The turn and single-motion actions: the turn before motions 36 and 109, flag bit 1 around
// motion 36, motion 112, and the spin on layer 1 by kind; each ends with a single step raise.
#include "game/em17/monster/em17_handler_test_fixture.h"

namespace {

namespace em = game::em17;
namespace eb = game::eboot;
namespace gt = game::game_task;
using namespace em17_test;
using Strings = std::vector<std::string>;

// Runs the turn, single-motion and spin actions against logging fakes. Besides the order of calls
// it captures two values at the moment of a call: flag bit 1 when a motion is set and the step
// byte when the action ends. Both could look right after the handler returned and still have been
// written too late.
class TurnMotionTest : public Em17Test {
 protected:
  void SetUp() override {
    Em17Test::SetUp();
    // Bit 1 is recorded here and not asserted, because one of the actions sets it on purpose while
    // the others clear it.
    logged(gt::actor_set_motion::address, "motion", [this] {
      EXPECT_EQ(guest_regs.r[R_A2], 0u);
      EXPECT_EQ(guest_regs.r[R_A3], 0u);
      bit1_at_motion = psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS) & 2;
    });
    logged(gt::actor_turn_to_target_step::address, "turn", [this] {
      EXPECT_EQ(guest_regs.r[R_A1], 3640u);
      EXPECT_EQ(guest_regs.r[R_A2], 2u);
      EXPECT_EQ(guest_regs.r[R_A3], 6u);
      EXPECT_EQ(guest_regs.r[R_T0], 5u);
      guest_regs.r[R_V0] = turned;
    });
    logged(eb::actor_layer_motion_timer_update::address, "timer");
    // The step must be raised before em17_end_action is called, so it is read inside the fake.
    logged(em::em17_end_action::address, "ground", [this] { step_at_end = step(); });
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
  }
  void flags(u32 f) { psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, f); }
  u32 flags() { return psp_load_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS); }
  // 0xEE is a value that neither capture can produce in these tests, so a call that never came
  // cannot pass for a result of 0.
  u32 turned = 0, bit1_at_motion = 0xEE;
  u8 step_at_end = 0xEE;
};

TEST_F(TurnMotionTest, TurnThenMotion36) {
  const u32 F = em::em17_action_turn_then_motion_36::address;
  flags(0xFF);
  run(F);
  run(F);
  EXPECT_EQ(whats(), (Strings{"turn", "turn"}));
  EXPECT_EQ(step(), 0u);
  // This action leaves the stance alone until the turn is done, unlike the motion 109 action,
  // which clears it on its first update.
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 2u);
  log.clear();
  // Only the top bit is set. The handler must treat every nonzero word as done, so a signed or
  // byte-sized test would fail here.
  turned = 0x80000000;
  run(F);  // done on this update: motion 36 at once
  EXPECT_EQ(log, (std::vector<Call>{{"turn", 3640}, {"motion", 36}}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  EXPECT_EQ(bit1_at_motion, 0u);
  log.clear();
  running(true);
  run(F);
  EXPECT_TRUE(log.empty());
  running(false);
  run(F);
  EXPECT_EQ(whats(), (Strings{"ground"}));
  EXPECT_EQ(step_at_end, 2u);
  EXPECT_EQ(step(), 2u);
  log.clear();
  run(F);
  EXPECT_TRUE(log.empty());
}

TEST_F(TurnMotionTest, TurnThenMotion109TurnsInItsFirstUpdate) {
  const u32 F = em::em17_action_turn_then_motion_109::address;
  // Step 0 does not use up the update: the handler looks at the step again and goes on into step
  // 1, so the first turn call comes at once.
  run(F);
  EXPECT_EQ(whats(), (Strings{"turn"}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
  // Back to step 0 with a turn that finishes immediately. One update then runs from step 0 to step
  // 2, with the turn and motion 109 both in it.
  set_step(0);
  log.clear();
  turned = 1;
  flags(0xFF);
  run(F);
  EXPECT_EQ(log, (std::vector<Call>{{"turn", 3640}, {"motion", 109}}));
  EXPECT_EQ(step(), 2u);
  EXPECT_EQ(bit1_at_motion, 0u);
  log.clear();
  running(true);
  run(F);
  EXPECT_TRUE(log.empty());
  running(false);
  // Bit 1 is put back after the motion start cleared it, so 0xFD proves that the end clears it
  // again.
  flags(0xFF);
  run(F);
  EXPECT_EQ(whats(), (Strings{"ground"}));
  EXPECT_EQ(step_at_end, 3u);
  EXPECT_EQ(flags(), 0xFDu);
  log.clear();
  run(F);
  EXPECT_TRUE(log.empty());
}

TEST_F(TurnMotionTest, SingleMotionsAndFlagBit1) {
  const struct { u32 fn, motion, bit_during; } cases[] = {
      {em::em17_action_motion_36_flagged::address, 36, 2}, {em::em17_action_motion_112::address, 112, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.motion);
    log.clear();
    set_step(0);
    // Bit 1 starts clear. The flagged motion 36 raises the word to 0xF2 while it plays and the end
    // brings back 0xF0; with motion 112 the bit stays clear throughout.
    flags(0xF0);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
    run(c.fn);
    EXPECT_EQ(log, (std::vector<Call>{{"motion", c.motion}}));
    EXPECT_EQ(bit1_at_motion, c.bit_during);
    EXPECT_EQ(flags() & 2, c.bit_during);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_GROUND), 0u);
    log.clear();
    running(true);
    run(c.fn);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(flags() & 2, c.bit_during);
    running(false);
    run(c.fn);
    EXPECT_EQ(whats(), (Strings{"ground"}));
    EXPECT_EQ(step_at_end, 2u);
    EXPECT_EQ(flags(), 0xF0u);
    log.clear();
    run(c.fn);
    EXPECT_TRUE(log.empty());
  }
}

TEST_F(TurnMotionTest, SpinOnLayer1ByKind) {
  struct Case { u8 kind; u32 motion, yaw, after1, after2; };
  // Kind 22 adds 512 per update and the other kinds subtract it. The whole 32-bit word moves
  // without being cut to 16 bits: 65400 becomes 65912 and then 66424, past 65535, while 100 - 512
  // becomes 0xFFFFFE64.
  const Case cases[] = {{22, 42, 65400, 65912, 66424}, {17, 43, 100, 0xFFFFFE64, 0xFFFFFC64}, {47, 43, 0, 0xFFFFFE00, 0xFFFFFC00}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.kind));
    log.clear();
    set_step(0);
    psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, c.kind);
    psp_store_u32(MONSTER + GAME_ACTOR_YAW, c.yaw);
    run(em::em17_action_spin_42_43::address);
    EXPECT_EQ(log, (std::vector<Call>{{"motion", c.motion}, {"timer", 0}}));
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), c.yaw);  // no turn on the first update
    log.clear();
    running(false);     // layer 0 is not watched
    running(true, 1);
    run(em::em17_action_spin_42_43::address);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), c.after1);
    EXPECT_TRUE(log.empty());
    // The yaw moves before the layer is checked, so the update that restarts the motion turns as
    // well. The restart sets the motion again but does not repeat the timer call of step 0.
    running(false, 1);
    run(em::em17_action_spin_42_43::address);  // turns on the restart update too
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), c.after2);
    EXPECT_EQ(log, (std::vector<Call>{{"motion", c.motion}}));
    EXPECT_EQ(step(), 2u);
    log.clear();
    running(true, 1);
    run(em::em17_action_spin_42_43::address);  // the second run turns on every update too
    // The difference between the two earlier yaws is one update's turn, +512 or -512 in wrapping
    // arithmetic, so the same line serves both directions.
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_YAW), kit::add(c.after2, kit::sub(c.after2, c.after1)));
    EXPECT_TRUE(log.empty());
    running(false, 1);
    run(em::em17_action_spin_42_43::address);
    EXPECT_EQ(whats(), (Strings{"ground"}));
    // The second run ends from step 2, so the single raise gives 3.
    EXPECT_EQ(step_at_end, 3u);
    log.clear();
    run(em::em17_action_spin_42_43::address);
    EXPECT_TRUE(log.empty());
  }
}

}  // namespace
