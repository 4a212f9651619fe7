// Family 5's idle (action 0) and its way back (action 1), and the hover bob of motion 1001.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

namespace {

namespace gt = game::game_task;
namespace eb = game::eboot;

constexpr u32 ACTOR = 0x08C00000, VTABLE = 0x08D10000, CHANGE = 0x08D50000;

f32 ld(u32 a) { return psp_load_float(a); }
void st(u32 a, f32 v) { psp_store_float(a, v); }

class Family5IdleHoverTest : public GuestTest {
 protected:
  // The actor's first word points at the table whose entry at +136 is CHANGE, so an action request
  // made through that entry lands in the logged fake. A derived fixture must run this before
  // adding its own state.
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::game_task::kit_register_module);
    psp_store_u32(ACTOR, VTABLE);
    psp_store_u32(VTABLE + 136, CHANGE);
    fake_logged(CHANGE, "change", [this] { EXPECT_EQ(reg(R_A0), ACTOR); });
    fake_logged(gt::actor_set_motion::address, "motion", [this] { EXPECT_EQ(reg(R_A0), ACTOR); });
  }
  void run_on(u32 address) {
    reg(R_A0) = ACTOR;
    call(address);
  }
  // The calls of `fn` in call_log, each as a1 << 16 | a2 << 8 | a3; and forgetting them alone.
  std::vector<u32> packed(u32 fn) const {
    // For example a1 = 0, a2 = 1, a3 = 0 packs to 0x100. The fields stay apart only while a2 and
    // a3 are below 256.
    std::vector<u32> out;
    for (const guest_call& c : call_log) {
      if (c.fn == fn) out.push_back(c.arg(1) << 16 | c.arg(2) << 8 | c.arg(3));
    }
    return out;
  }
  // Lets each table row start with no entries for one function while the log of the others keeps
  // growing, so a single check after a loop can cover all its rows.
  void forget(u32 fn) {
    std::erase_if(call_log, [fn](const guest_call& c) { return c.fn == fn; });
  }
  std::vector<u32> changes() const { return packed(CHANGE); }
  std::vector<u32> motions() const { return packed(gt::actor_set_motion::address); }
};

const u32 IDLE_AGAIN = 0 << 16 | 1 << 8 | 0;

TEST_F(Family5IdleHoverTest, IdleStartsMotion27ForASeededStretch) {
  struct Case {
    u32 seed, motion, timer;
    bool starts;
  };
  // The timers fit 30 * ((seed & 3) + 1): 7 gives 120, 0xFFFC gives 30, 1 gives 60. The last row
  // already has motion 1027 stored, so motion 27 is not requested again, yet the timer is still
  // set.
  const Case CASES[] = {{0x0007, 1000, 120, true}, {0xFFFC, 1000, 30, true}, {0x0001, 1027, 60, false}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.seed);
    psp_store_u8(ACTOR + 469, 0);
    // Starts non-zero so that the clear to 0 is visible.
    psp_store_u8(ACTOR + 640, 2);
    psp_store_u16(ACTOR + 802, c.seed);
    psp_store_u16(ACTOR + 804, c.motion);
    forget(gt::actor_set_motion::address);
    run_on(gt::fam5_act0_1_idle::address);
    EXPECT_EQ(psp_load_u8(ACTOR + 469), 1u);
    EXPECT_EQ(psp_load_u8(ACTOR + 640), 0u);
    EXPECT_EQ(psp_load_u32(ACTOR + 1044), c.timer);
    EXPECT_EQ(motions(), c.starts ? std::vector<u32>{27 << 16} : std::vector<u32>{});
  }
  EXPECT_TRUE(changes().empty());
}

TEST_F(Family5IdleHoverTest, IdleEndsWhenItsTimerRunsOut) {
  struct Case {
    u32 timer;
    bool ends;
  };
  // The timer is lowered first and then judged as a signed number: 2 becomes 1 and goes on, 1
  // becomes 0 and ends. 0 wraps to 0xFFFFFFFF and 0xFFFFFFF0 becomes 0xFFFFFFEF, both negative, so
  // they end too.
  const Case CASES[] = {{3, false}, {2, false}, {1, true}, {0, true}, {0xFFFFFFF0, true}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.timer);
    psp_store_u8(ACTOR + 469, 1);
    psp_store_u32(ACTOR + 1044, c.timer);
    forget(CHANGE);
    run_on(gt::fam5_act0_1_idle::address);
    EXPECT_EQ(psp_load_u32(ACTOR + 1044), c.timer - 1);
    EXPECT_EQ(changes(), c.ends ? std::vector<u32>{IDLE_AGAIN} : std::vector<u32>{});
  }
  psp_store_u8(ACTOR + 469, 2);  // any other step: nothing
  psp_store_u32(ACTOR + 1044, 5);
  run_on(gt::fam5_act0_1_idle::address);
  EXPECT_EQ(psp_load_u32(ACTOR + 1044), 5u);
}

TEST_F(Family5IdleHoverTest, ActionZeroCopiesThePairAndRunsItsSubAction) {
  struct Case {
    u32 sub;
    bool idles;
  };
  const Case CASES[] = {{1, true}, {0, false}, {2, false}, {255, false}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.sub);
    psp_store_u8(ACTOR + 664, 0);
    psp_store_u8(ACTOR + 665, c.sub);
    psp_store_u8(ACTOR + 469, 0);
    // 9 matches neither byte of the pair, so the 0 read back must have been copied from +664.
    psp_store_u8(ACTOR + 1120, 9);
    run_on(gt::fam5_action0_dispatch::address);
    EXPECT_EQ(psp_load_u8(ACTOR + 1120), 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1121), c.sub);
    // The idle's own step byte is the witness: it moves from 0 to 1 only if the idle ran.
    EXPECT_EQ(psp_load_u8(ACTOR + 469), c.idles ? 1u : 0u);
  }
}

TEST_F(Family5IdleHoverTest, ActionOneReturnsToTheIdleFromSubActionZero) {
  psp_store_u8(ACTOR + 665, 1);
  run_on(gt::fam5_action1_return_to_idle::address);
  EXPECT_TRUE(changes().empty());
  psp_store_u8(ACTOR + 665, 0);
  psp_store_float(ACTOR + 1200, 0.5f);
  run_on(gt::fam5_action1_return_to_idle::address);
  EXPECT_EQ(changes(), std::vector<u32>{IDLE_AGAIN});
  EXPECT_EQ(ld(ACTOR + 1200), 1.0f);
  // Without this the request already logged above would stay in the list and the single-entry
  // comparison would fail.
  forget(CHANGE);
  run_on(gt::fam5_enter_action_0_1_jump::address);
  EXPECT_EQ(changes(), std::vector<u32>{IDLE_AGAIN});
}

class HoverBobTest : public Family5IdleHoverTest {
 protected:
  void SetUp() override {
    Family5IdleHoverTest::SetUp();
    // The three cue frames, read from fixed guest addresses; the update asks about them in this
    // order.
    st(0x09BF6860, 2.0f);
    st(0x09BF6864, 30.0f);
    st(0x09BF6868, 50.0f);
    st(ACTOR + 1200, 1.0f);
    st(ACTOR + 1972, 100.0f);
    st(ACTOR + 516, 100.0f);
    psp_store_u16(ACTOR + 804, 1001);
    fake_logged(eb::animation_frame_window_test::address, "window", [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      reg(R_V0) = 0x100;  // the low byte counts: not crossed
      for (const f32 f : crossed) {
        // Exact float comparison works here because the cue frames and the values in crossed are
        // small whole numbers.
        if (f == guest_regs.f[12]) reg(R_V0) = 1;
      }
    });
  }
  // The frames the window test was asked about (f12), in order.
  std::vector<f32> asked() const {
    std::vector<f32> out;
    for (const guest_call& c : call_log) {
      if (c.fn == eb::animation_frame_window_test::address) out.push_back(c.f[0]);
    }
    return out;
  }
  std::vector<f32> crossed;
};

TEST_F(HoverBobTest, ACueStartsABobThatReturnsToItsHeight) {
  crossed = {30.0f};
  run_on(gt::fam5_hover_bob_update::address);
  EXPECT_EQ(asked(), (std::vector<f32>{2.0f, 30.0f, 50.0f}));
  EXPECT_EQ(static_cast<s16>(psp_load_u16(ACTOR + 2010)), 34);
  EXPECT_EQ(ld(ACTOR + 516), 114.0f);  // the first step in the same update
  EXPECT_FLOAT_EQ(ld(ACTOR + 2004), -14.0f / 17.0f);
  crossed.clear();
  f32 peak = 0.0f;
  // The bob takes 35 steps, one already done. The speed starts at 14 and loses 14/17 each step, so
  // it is 0 at the 18th. The rise is 18 * 14 - 153 * 14/17 = 126, which gives the peak of 226.
  // Over all 35 steps the sum is 490 - 490 = 0, back to 100.
  for (u32 k = 0; k < 34; ++k) {
    run_on(gt::fam5_hover_bob_update::address);
    if (ld(ACTOR + 516) > peak) peak = ld(ACTOR + 516);
  }
  EXPECT_EQ(psp_load_u16(ACTOR + 2010), 0u);
  EXPECT_NEAR(ld(ACTOR + 516), 100.0f, 1e-3);
  EXPECT_NEAR(peak, 226.0f, 1e-3);
  run_on(gt::fam5_hover_bob_update::address);  // no bob: nothing moves
  EXPECT_NEAR(ld(ACTOR + 516), 100.0f, 1e-3);
}

TEST_F(HoverBobTest, OnlyWhileTheHoverMotionPlays) {
  psp_store_u16(ACTOR + 804, 1002);
  // A count and a speed are preset and a cue is marked as crossed, so a step or a new bob under
  // motion 1002 would show.
  psp_store_u16(ACTOR + 2010, 20);
  st(ACTOR + 2000, 5.0f);
  crossed = {2.0f};
  run_on(gt::fam5_hover_bob_update::address);
  EXPECT_TRUE(asked().empty());
  EXPECT_EQ(psp_load_u16(ACTOR + 2010), 20u);
  EXPECT_EQ(ld(ACTOR + 516), 100.0f);
  // A negative count is no bob.
  psp_store_u16(ACTOR + 804, 1001);
  // 0xFFFF is -1 as a signed halfword. The speed of 5 is still stored, so a wrongly taken step
  // would move the height to 105.
  psp_store_u16(ACTOR + 2010, 0xFFFF);
  crossed.clear();
  run_on(gt::fam5_hover_bob_update::address);
  EXPECT_EQ(ld(ACTOR + 516), 100.0f);
  EXPECT_EQ(psp_load_u16(ACTOR + 2010), 0xFFFFu);
}

TEST_F(HoverBobTest, TheFrameTwoCueMovesWithTheMotionSpeed) {
  // Only the first cue is scaled, 2 * 0.5 = 1; the other two stay at 30 and 50.
  st(ACTOR + 1200, 0.5f);
  run_on(gt::fam5_hover_bob_update::address);
  EXPECT_EQ(asked(), (std::vector<f32>{1.0f, 30.0f, 50.0f}));
}

TEST_F(HoverBobTest, AboveTheCeilingItOnlySinks) {
  st(ACTOR + 516, 950.0f);  // more than 800 above the home point's 100
  psp_store_u16(ACTOR + 2010, 3);
  st(ACTOR + 2000, 4.0f);
  st(ACTOR + 2004, -1.0f);
  run_on(gt::fam5_hover_bob_update::address);
  // Above the ceiling the speed is subtracted, 950 - 4, and left unchanged, while the count still
  // falls.
  EXPECT_EQ(ld(ACTOR + 516), 946.0f);
  EXPECT_EQ(ld(ACTOR + 2000), 4.0f);
  EXPECT_EQ(psp_load_u16(ACTOR + 2010), 2u);
  st(ACTOR + 516, 900.0f);  // exactly at the ceiling: the rising rule
  run_on(gt::fam5_hover_bob_update::address);
  // 900 is not above 100 + 800, so the speed is added, 900 + 4, and only then changed by -1 to 3.
  EXPECT_EQ(ld(ACTOR + 516), 904.0f);
  EXPECT_EQ(ld(ACTOR + 2000), 3.0f);
}

TEST_F(HoverBobTest, ResetStopsTheBob) {
  psp_store_u16(ACTOR + 2010, 12);
  st(ACTOR + 2000, 4.0f);
  st(ACTOR + 2004, -1.0f);
  run_on(gt::fam5_hover_bob_reset::address);
  EXPECT_EQ(psp_load_u16(ACTOR + 2010), 0u);
  EXPECT_EQ(ld(ACTOR + 2000), 0.0f);
  EXPECT_EQ(ld(ACTOR + 2004), 0.0f);
  // With the count cleared, a further update must leave the height where SetUp put it.
  run_on(gt::fam5_hover_bob_update::address);
  EXPECT_EQ(ld(ACTOR + 516), 100.0f);
}

}  // namespace
