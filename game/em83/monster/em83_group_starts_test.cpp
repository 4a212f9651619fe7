// The em83 start routines of groups 0 and 1: gauges by action index, stance, the group-1 cases
// with the hit-point check, the distance budgets and the countdown.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/em83.h"
#include "kit_gen/game_task.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em83/globals.h"

namespace {

namespace em = game::em83;
namespace gt = game::game_task;

// Runs the start routines of two action groups against fakes and compares the calls they make,
// kept as an ordered list of strings, with the list a case expects. The start helper presets the
// stance and the motion speed, loads the argument registers and makes the call; the fakes log
// their arguments and write back actor fields that the routine may use afterwards. Group 1 tests
// first point one entry of the case table at the code they want to reach. Inputs kept in the
// fixture, such as the fraction and the target, must be set before the call.
constexpr u32 MONSTER = 0x08C00000;

class Em83GroupStartsTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::em83::kit_register_module);
    const std::pair<u32, const char*> gauges[] = {
        {gt::actor_gauge0_end::address, "g0_end"},
        {gt::actor_gauge1_end::address, "g1_end"},
        {gt::actor_gauge0_raise_threshold::address, "g0_raise"},
        {gt::actor_gauge1_raise_threshold::address, "g1_raise"},
        {gt::actor_gauge2_raise_threshold::address, "g2_raise"},
        {gt::actor_gauge3_raise_threshold::address, "g3_raise"}};
    for (const auto& g : gauges) {
      const std::string name = g.second;
      // The name is captured by value because the fake runs long after this loop's local string is
      // gone.
      fake_fn(g.first, [this, name] {
        EXPECT_EQ(reg(R_A0), MONSTER);
        order.push_back(name);
      });
    }
    fake_fn(gt::actor_change_action::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      order.push_back("change(" + std::to_string(reg(R_A1)) + "," + std::to_string(reg(R_A2)) + "," +
                      std::to_string(reg(R_A3)) + ")");
      // Sampled inside the change, so a stance written only after the change would fail the tests.
      stance_at_change = psp_load_u8(MONSTER + GAME_ACTOR_GROUND);
      // Zeroing the seed here exposes a routine that reads it too late: seed 119 would then give
      // 90 frames instead of 149.
      psp_store_u16(MONSTER + GAME_ACTOR_ACTION_SEED, 0);  // the change draws the next value
    });
    fake_fn(gt::actor_kind_float_check::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      guest_regs.f[0] = fraction;
      order.push_back("fraction");
    }, {regs(R_V0)});
    // The two distances arrive in f12 and f13, and std::to_string prints six decimals, hence
    // 1000.000000 in the expected strings.
    fake_fn(gt::actor_turn_rate_update::address, [this] {
      EXPECT_EQ(reg(R_A0), MONSTER);
      order.push_back("approach(" + std::to_string(reg(R_A1)) + "," + std::to_string(guest_regs.f[12]) + "," +
                      std::to_string(guest_regs.f[13]) + ")");
      // Writes the outcome the test chose: a zero target lets the countdown start, while 1 leaves
      // the step timer alone.
      psp_store_u8(MONSTER + GAME_ACTOR_APPROACH, target);
      // A distinct distance shows whether a case stores its own budget after this call or keeps
      // the one left here.
      psp_store_float(MONSTER + GAME_ACTOR_APPROACH_LEFT, 1234.0f);
    });
  }
  void start(u32 address, u32 index, u32 mode) {
    order.clear();
    psp_store_float(MONSTER + GAME_ACTOR_MOTION_SPEED, 0.5f);
    // 4 is neither of the stances the tests expect (0 and 1), so a routine that leaves the stance
    // alone is caught.
    psp_store_u8(MONSTER + GAME_ACTOR_GROUND, 4);
    reg(R_A0) = MONSTER;
    reg(R_A1) = index;
    reg(R_A2) = mode;
    // A junk fourth argument: passed through to the change by mistake, it would be logged as 153
    // in place of the mode.
    reg(R_A3) = 0x99;
    call(address);
    // The speed was preset to 0.5 and no fake touches it, so 1.0 has to come from the routine
    // itself.
    EXPECT_EQ(psp_load_float(MONSTER + GAME_ACTOR_MOTION_SPEED), 1.0f);
  }

  std::vector<std::string> order;
  u32 stance_at_change = 0, target = 0;
  f32 fraction = 0.5f;
};

using Order = std::vector<std::string>;

TEST_F(Em83GroupStartsTest, Group0ByActionIndex) {
  struct Case {
    u32 index;
    std::string gauge;
  };
  // An empty gauge means that the change is the sole call. The last index, 0x1000D, has 13 in its
  // low half and picks the gauge of 13, yet the change must still receive the whole word, 65549.
  const Case cases[] = {{42, "g1_raise"}, {19, "g1_raise"}, {17, "g1_raise"}, {13, "g1_raise"},
                        {41, "g1_end"},   {16, "g1_end"},   {12, "g1_end"},   {10, "g1_end"},
                        {22, "g3_raise"}, {20, "g2_raise"}, {15, "g0_raise"}, {6, "g0_raise"},
                        {14, "g0_end"},   {8, "g0_end"},    {5, "g0_end"},    {4, ""},
                        {3, ""},          {21, ""},         {43, ""},         {0x1000D, "g1_raise"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    psp_store_u8(MONSTER + GAME_ACTOR_COUNTER_1522, 7);
    start(em::em83_group0_action_start::address, c.index, 2);
    Order want;
    if (!c.gauge.empty()) want.push_back(c.gauge);
    want.push_back("change(0," + std::to_string(c.index) + ",2)");
    EXPECT_EQ(order, want);
    // Index 3 alone starts in stance 1; the other indices listed must have stance 0 by the time of
    // the change.
    EXPECT_EQ(stance_at_change, c.index == 3 ? 1u : 0u);
    // The counter is preset to 7, so index 21 must clear it and the others must leave it as it
    // was.
    EXPECT_EQ(psp_load_u8(MONSTER + GAME_ACTOR_COUNTER_1522), c.index == 21 ? 0u : 7u);
  }
}

class Em83Group1Test : public Em83GroupStartsTest {
 protected:
  // Table entries are 4-byte code addresses, so index 5 lives at offset 20. Set the entry before
  // calling start with that index.
  void route(u32 index, u32 entry) { psp_store_u32(EM83_GROUP1_START_CASES + 4 * index, entry); }
};

TEST_F(Em83Group1Test, IndexPastTheTableRunsNoCase) {
  // 0x20011 has 17 in its low half, so it runs no case whether or not it is narrowed, but the
  // change must get the full 131089.
  const u32 indices[] = {17, 40, 0x20011};
  for (u32 i : indices) {
    start(em::em83_group1_action_start::address, i, 3);
    EXPECT_EQ(order, Order{"change(1," + std::to_string(i) + ",3)"});
    EXPECT_EQ(stance_at_change, 0u);
  }
}

TEST_F(Em83Group1Test, BudgetCases) {
  struct Case {
    u32 entry;
    std::string approach;
    u32 left;  // float bits of +1900 afterwards
  };
  // The bits stand for 2000.0, 1000.0 and 2500.0 in the second to fourth rows. The last two rows
  // make no approach call and keep the 2.0 stored before the start (0x40000000).
  const Case cases[] = {
      {em::psp_func_09D1DC9C::address, "approach(2,1000.000000,500.000000)", 0x449A4000},  // 1234.0 kept
      {em::psp_func_09D1DCBC::address, "approach(2,1000.000000,500.000000)", 0x44FA0000},
      {em::psp_func_09D1DCE0::address, "approach(2,1000.000000,500.000000)", 0x447A0000},
      {em::psp_func_09D1DD04::address, "approach(2,1000.000000,500.000000)", 0x451C4000},
      {em::psp_func_09D1DD28::address, "", 0x40000000},
      {em::psp_func_09D1DD2C::address, "", 0x40000000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    // The index stays 5 while its table entry moves, so the rows differ by the case code alone.
    route(5, c.entry);
    psp_store_float(MONSTER + GAME_ACTOR_APPROACH_LEFT, 2.0f);
    psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 77);
    start(em::em83_group1_action_start::address, 5, 1);
    Order want;
    if (!c.approach.empty()) want.push_back(c.approach);
    want.push_back("change(1,5,1)");
    EXPECT_EQ(order, want);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_APPROACH_LEFT), c.left);
    // The target is 0 here, yet the timer keeps its 77: these cases do not start the countdown.
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 77u);
  }
}

TEST_F(Em83Group1Test, CountdownFromTheChangeSeed) {
  struct Case {
    u32 seed, frames;
  };
  // The frames follow 90 + (seed % 120) / 2 in whole numbers: 119 gives 90 + 59 = 149, 120 wraps
  // to 90, and 65535 leaves 15, so 90 + 7 = 97.
  const Case cases[] = {{0, 90}, {119, 149}, {120, 90}, {65535, 97}, {1, 90}, {3, 91}};
  route(2, em::psp_func_09D1DC40::address);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    psp_store_u16(MONSTER + GAME_ACTOR_ACTION_SEED, c.seed);
    // Stored again on each pass because the approach fake overwrites it with 1234.0; the routine
    // must hand over the old value, 321.0.
    psp_store_float(MONSTER + GAME_ACTOR_APPROACH_LEFT, 321.0f);
    start(em::em83_group1_action_start::address, 2, 0);
    EXPECT_EQ(order, (Order{"approach(6,321.000000,0.000000)", "change(1,2,0)"}));
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), c.frames);
  }
  target = 1;  // with a target the countdown keeps its value
  // The last change left the seed at 0, so a countdown started by mistake would show 90 here
  // instead of 5.
  psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 5);
  start(em::em83_group1_action_start::address, 2, 0);
  EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), 5u);
}

TEST_F(Em83Group1Test, HitPointCheck) {
  struct Case {
    u32 hp, max_hp;
    f32 fraction;
    u32 tgt;
    Order want;
    u32 timer;
  };
  // Below the limit, action 9 is swapped for action 3 and the approach takes mode 6 with the
  // distance left; otherwise 9 stays, with mode 0 and 1000/500. Both ways start the countdown when
  // there is no target.
  const Case cases[] = {
      // limit = 1000 x 0.5 = 500: equal is not below
      {500, 1000, 0.5f, 0, {"fraction", "approach(0,1000.000000,500.000000)", "change(1,9,4)"}, 90 + 1},
      {499, 1000, 0.5f, 0, {"fraction", "approach(6,1234.000000,0.000000)", "change(1,3,4)"}, 90 + 1},
      {500, 1000, 0.5f, 1, {"fraction", "approach(0,1000.000000,500.000000)", "change(1,9,4)"}, 5},
      {0xFFFF, 1, 0.5f, 0, {"fraction", "approach(6,1234.000000,0.000000)", "change(1,3,4)"}, 91},  // -1 < 0
      // 200.9 truncates to 200: not below
      {200, 1000, 0.2009f, 0, {"fraction", "approach(0,1000.000000,500.000000)", "change(1,9,4)"}, 91},
      {199, 1000, 0.2009f, 0, {"fraction", "approach(6,1234.000000,0.000000)", "change(1,3,4)"}, 91},
      {0x8000, 0x7FFF, 1.0f, 0, {"fraction", "approach(6,1234.000000,0.000000)", "change(1,3,4)"}, 91},  // signed
  };
  route(9, em::psp_func_09D1DBB8::address);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hp);
    psp_store_u16(MONSTER + GAME_ACTOR_HIT_POINTS, c.hp);
    psp_store_u16(MONSTER + GAME_ACTOR_HIT_POINTS_MAX, c.max_hp);
    // Seed 2 gives 90 + 2 / 2 = 91 frames. It has to be set on each pass, since the change fake
    // zeroes it.
    psp_store_u16(MONSTER + GAME_ACTOR_ACTION_SEED, 2);
    psp_store_float(MONSTER + GAME_ACTOR_APPROACH_LEFT, 1234.0f);
    psp_store_u32(MONSTER + GAME_ACTOR_STEP_TIMER, 5);
    fraction = c.fraction;
    target = c.tgt;
    start(em::em83_group1_action_start::address, 9, 4);
    EXPECT_EQ(order, c.want);
    EXPECT_EQ(psp_load_u32(MONSTER + GAME_ACTOR_STEP_TIMER), c.timer);
  }
}

}  // namespace
