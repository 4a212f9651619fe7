// The em59 steal attacks and timed single motions: each start (motion, bit 1 of +1040, the catch
// flag), the lead-in, the strike with its ground effect and the one theft on a check of exactly 1,
// the end with the strike motion (also in the call of the theft), the recovery, and the single
// motions with their timer.
#include <gtest/gtest.h>

#include "game/em59/monster/em59_handler_test_fixture.h"

namespace {

using namespace em59_test;
namespace em = game::em59;
namespace gt = game::game_task;
namespace eb = game::eboot;

using Log = std::vector<Call>;
// Stored as the monster's peer object, so a "steal" entry carrying this number proves that the
// handler passes the peer in a1.
constexpr u32 PLAYER = 0x08CA0000;

// The stubs answer from crossing and check, which a test sets before a run. The number in a log
// entry is a1 as the stub found it, so arguments in other registers are checked inside the stubs.
class Em59StealAttacksTest : public HandlerTest {
 protected:
  void SetUp() override {
    HandlerTest::SetUp();
    // The arguments have to be checked in the stub, because the registers hold them only at the
    // moment of the call.
    logged_any(eb::animation_frame_window_test::address, "window", [this] {
      EXPECT_EQ(reg(R_A0), MONSTER + GAME_ACTOR_ANIMATOR);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(guest_regs.f[12], 36.0f);
      // The handler tests this for other than 0, unlike the steal check's answer, which must be
      // exactly 1.
      reg(R_V0) = crossing;
    });
    logged(em::em59_ground_effect_at_joint::address, "effect", [this] {
      EXPECT_EQ(reg(R_A2), 20u);
      EXPECT_EQ(guest_regs.f[12], 4.0f);
    });
    // All four attacks make this call in each strike update, so the frame layout is checked here:
    // 16 bytes, ra at +12, the caller's s0 at +8.
    logged(em::em59_steal_check::address, "check", [this] {
      expect_frame(16, 12);
      expect_saved(8, R_S0);
      reg(R_V0) = check;
    });
    logged(em::em59_steal_item::address, "steal");
    logged(em::em59_action_finish::address, "finish");
    psp_store_u32(MONSTER + GAME_ACTOR_PEER_OBJECT, PLAYER);
  }
  u32 crossing = 0, check = 0;
};

// What one attack is expected to do: lead is 0 when there is no lead-in, and bit is the mask value
// 2 or 0 that the start must leave in the collision flags.
struct Steal {
  u32 address, lead, strike, bit;
  bool effect;
};
const Steal STEALS[] = {
    {em::em59_action_steal_48_49::address, 48, 49, 2, true},
    {em::em59_action_steal_41::address, 0, 41, 0, false},
    {em::em59_action_steal_48_50::address, 48, 50, 2, false},
    {em::em59_action_steal_51::address, 0, 51, 2, false},
};

// The ground byte and the catch flag are preset to other values, so that a start which forgot to
// write them would fail.
TEST_F(Em59StealAttacksTest, StartsClearTheCatchFlag) {
  for (const Steal& s : STEALS) {
    SCOPED_TRACE(s.strike);
    // Bit 1 is clear in 0x10 and set in 0x12. The result must depend on the attack alone, so
    // motion 41 turns 0x12 into 0x10 and motion 49's attack turns 0x10 into 0x12, while bit 4
    // stays.
    for (const u32 flags : {0x10u, 0x12u}) {
      set_step(0);
      psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
      psp_store_u8(MONSTER + GAME_ACTOR_LANDING_SELECTOR, 1);
      psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, flags);
      run(s.address, 0);
      EXPECT_EQ(log, (Log{{"motion", s.lead != 0 ? s.lead : s.strike}}));
      EXPECT_EQ(step(), 1u);
      EXPECT_EQ(ground(), 0u);
      EXPECT_EQ(collision(), 0x10u | s.bit);
      EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_LANDING_SELECTOR), 0u);
    }
  }
  // Variant 1 of the first starts the strike at once, its step next.
  set_step(0);
  // The low byte of 0x101 is 1, so the lead-in is skipped: the start sets step 1 and the extra
  // advance makes it 2, the strike step.
  run(em::em59_action_steal_48_49::address, 0x101);
  EXPECT_EQ(log, (Log{{"motion", 49}}));
  EXPECT_EQ(step(), 2u);
  // Only the low byte of the variant counts.
  set_step(0);
  run(em::em59_action_steal_48_49::address, 0x100);
  EXPECT_EQ(log, (Log{{"motion", 48}}));
  EXPECT_EQ(step(), 1u);
  // Variants mean nothing to the others.
  set_step(0);
  run(em::em59_action_steal_48_50::address, 1);
  EXPECT_EQ(log, (Log{{"motion", 48}}));
  EXPECT_EQ(step(), 1u);
}

// Each attack is driven step by step with the step preset, so a case does not depend on the one
// before it.
TEST_F(Em59StealAttacksTest, LeadInThenStrikeAndTheft) {
  for (const Steal& s : STEALS) {
    SCOPED_TRACE(s.strike);
    // Without a lead-in the strike motion is started by step 0 itself, so its step is 1 and not 2.
    const u32 strike_step = s.lead != 0 ? 2 : 1;
    if (s.lead != 0) {
      set_step(1);
      running(true, 0);
      run(s.address);
      EXPECT_TRUE(log.empty());
      running(false, 0);
      run(s.address);
      // The update that ends the lead-in only starts the strike motion. The first steal check
      // comes an update later, so no "check" entry is expected here.
      EXPECT_EQ(log, (Log{{"motion", s.strike}}));
      EXPECT_EQ(step(), 2u);
    }
    const Log LEAD = s.effect ? Log{{"window", 0}} : Log{};
    // The value step_after counts from the strike step: 0 to stay, 1 for a theft or the motion's
    // end, 2 for both in one call.
    struct Case {
      u32 check;
      bool playing, crossing;
      u32 step_after;
    };
    // The answers 2 and 0xFFFFFFFF are not 0 and still must not steal. In {1, false, false, 2} the
    // theft and the motion's end fall in one call, which advances the step twice and skips the
    // recovery step.
    const Case CASES[] = {
        {0, true, false, 0},  {2, true, false, 0},  {1, true, false, 1}, {0, false, false, 1},
        {1, false, false, 2}, {0xFFFFFFFF, true, true, 0},
    };
    for (const Case& c : CASES) {
      SCOPED_TRACE(&c - CASES);
      set_step(strike_step);
      check = c.check;
      crossing = c.crossing;
      running(c.playing, 0);
      run(s.address);
      Log want = LEAD;
      if (s.effect && c.crossing) want.push_back({"effect", 41});
      // The check takes only a0, so a1 shows what ran before it: the value from the start of the
      // run, or the one left behind by the window call.
      want.push_back({"check", s.effect ? 0xDEAD0005 : 0xA1A1A1A1});
      if (c.check == 1) want.push_back({"steal", PLAYER});
      if (!c.playing) want.push_back({"finish", c.check == 1 ? 0xDEAD0005 : 0xDEAD0005});
      EXPECT_EQ(log, want);
      EXPECT_EQ(step(), strike_step + c.step_after);
    }
    // Recovery: the end of the strike motion after a theft.
    set_step(strike_step + 1);
    running(true, 0);
    run(s.address);
    EXPECT_TRUE(log.empty());
    running(false, 0);
    run(s.address);
    EXPECT_EQ(log, (Log{{"finish", 0xA1A1A1A1}}));
    EXPECT_EQ(step(), strike_step + 2);
    // Two steps past the strike no branch matches, so a finished action does not finish again.
    run(s.address);
    EXPECT_TRUE(log.empty());
  }
}

TEST_F(Em59StealAttacksTest, SingleMotionsWithTheirTimer) {
  struct Case {
    u32 address, record;
  };
  const Case CASES[] = {{em::em59_action_play_motion_45::address, 45}, {em::em59_action_play_motion_46::address, 46}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.record);
    set_step(0);
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 2);
    psp_store_u8(MONSTER + GAME_ACTOR_LANDING_SELECTOR, 1);
    // Bit 1 and the catch flag are preset to show that, unlike the steals, these starts leave both
    // alone.
    psp_store_u32(MONSTER + GAME_ACTOR_COLLISION_FLAGS, 0x2);
    run(c.address);
    EXPECT_EQ(log, (Log{{"motion", c.record}}));
    EXPECT_EQ(step(), 1u);
    EXPECT_EQ(ground(), 0u);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 100u);
    EXPECT_EQ(collision(), 0x2u);
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_LANDING_SELECTOR), 1u);
    running(true, 0);
    run(c.address);
    EXPECT_TRUE(log.empty());
    running(false, 0);
    run(c.address);
    EXPECT_EQ(log, (Log{{"finish", 0xA1A1A1A1}}));
    EXPECT_EQ(step(), 2u);
    // Step 2 has no branch, so the finish is called once.
    run(c.address);
    EXPECT_TRUE(log.empty());
  }
}

}  // namespace
