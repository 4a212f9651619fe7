// The actor's five status gauges: thresholds, adds, end steps and raise steps.
#include <gtest/gtest.h>

#include "game/game_task/actor_core/actor_vitals.h"
#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/globals.h"

namespace {

namespace gt = game::game_task;

constexpr u32 ACTOR = 0x08C00000;
// The routines reach the kind's record through the kind byte at actor +488, which SetUp fills with
// this value; PARAMS has to be computed from the same number or the blocks land in another record.
constexpr u32 KIND = 7;
constexpr u32 PARAMS = ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * KIND;

// The fields up to effect are offsets in the actor, block is an offset in the kind's record, and
// add is the address of the gauge's add routine.
struct G { u32 threshold, buildup, hold, count, effect, bit, code, block, add; };
// Bit and code are not the gauge's index: gauge 0 has bit 0x02 and code 2, gauge 1 has bit 0x01
// and code 1. Gauge 4 keeps its effect time at 1108, apart from the run 1916 to 1922 of the
// others.
const G GAUGES[5] = {
    {1092, 1094, 1096, 1316, 1916, 0x02, 2, 292, gt::actor_gauge0_add::address},
    {1098, 1100, 1102, 1319, 1918, 0x01, 1, 302, gt::actor_gauge1_add::address},
    {1110, 1112, 1114, 1318, 1920, 0x08, 4, 272, gt::actor_gauge2_add::address},
    {1382, 1088, 1090, 1320, 1922, 0x10, 5, 282, gt::actor_gauge3_add::address},
    {1104, 904, 1106, 1317, 1108, 0x04, 0, 312, gt::actor_gauge4_add::address},
};
// Indexed like GAUGES. Gauge 4 has no entry here or in ENDS, so loops that use these tables stop
// at 4.
const u32 RAISES[4] = {gt::actor_gauge0_raise_threshold::address, gt::actor_gauge1_raise_threshold::address,
                       gt::actor_gauge2_raise_threshold::address, gt::actor_gauge3_raise_threshold::address};
const u32 ENDS[4] = {gt::actor_gauge0_end::address, gt::actor_gauge1_end::address, gt::actor_gauge2_end::address,
                     gt::actor_gauge3_end::address};

class ActorGaugesTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    psp_store_u8(ACTOR + 488, KIND);
    // The fake reads the member at the time of the call, so a test can change the count cap
    // between two runs by assigning flag.
    fake_fn(gt::game_flag_20000000_set::address, [this] { kit::reg(R_V0) = flag; });
    // The values differ by gauge, so a routine that reads a neighbour's block gives a wrong
    // number. The blocks lie 10 bytes apart, and the halfword at +8 is the last that fits before
    // the next one.
    for (u32 g = 0; g < 5; ++g) {
      psp_store_u16(PARAMS + GAUGES[g].block, static_cast<u16>(100 + g));      // first threshold
      psp_store_u16(PARAMS + GAUGES[g].block + 2, static_cast<u16>(40 + g));   // hold time
      psp_store_u16(PARAMS + GAUGES[g].block + 8, static_cast<u16>(20 + g));   // step / gauge 4 effect
    }
  }
  // Signed, as the routines compare these halfwords signed: a buildup can drop below zero or wrap
  // there.
  s16 h(u32 off) { return static_cast<s16>(psp_load_u16(ACTOR + off)); }
  void call_on_actor(u32 address, u32 a1 = 0) {
    reg(R_A0) = ACTOR;
    reg(R_A1) = a1;
    reg(R_A2) = 77;  // a status timer the end steps must not pass on
    run(address);
  }
  u32 flag = 0;
};

TEST_F(ActorGaugesTest, InitThresholdsFromTheKindBlocks) {
  call_on_actor(gt::actor_init_gauge_thresholds::address);
  for (u32 g = 0; g < 5; ++g) EXPECT_EQ(h(GAUGES[g].threshold), static_cast<s16>(100 + g)) << g;
}

TEST_F(ActorGaugesTest, AddsBuildUpUntilFull) {
  // A threshold below 1 or an amount of 0 leaves the gauge alone. A negative amount is still an
  // add: 50 - 20 gives 30 and renews the hold time. 32760 + 10 wraps to -32766, which is below
  // 30000, so the gauge does not fill. A gauge already full takes neither amount nor hold time.
  const struct { s16 threshold, buildup; s32 amount; bool full_before; s16 buildup_after; bool full_after; bool hold_set; } cases[] = {
      {100, 10, 20, false, 30, false, true},   {100, 90, 10, false, 100, true, true},
      {100, 10, 0, false, 10, false, false},   {0, 10, 200, false, 10, false, false},
      {-5, 10, 200, false, 10, false, false},  {100, 50, -20, false, 30, false, true},
      {30000, 32760, 10, false, -32766, false, true}, {100, 50, 20, true, 50, true, false},
      {100, 150, 5, true, 150, true, false},   {1, 0, 1, false, 1, true, true},
  };
  for (u32 g = 0; g < 4; ++g) {
    for (const auto& c : cases) {
      const G& gauge = GAUGES[g];
      psp_store_u16(ACTOR + gauge.threshold, static_cast<u16>(c.threshold));
      psp_store_u16(ACTOR + gauge.buildup, static_cast<u16>(c.buildup));
      psp_store_u16(ACTOR + gauge.hold, 0);
      // 0x60 lies outside the five gauge bits and must survive, since filling a gauge ORs its bit
      // into a shared byte.
      psp_store_u8(ACTOR + 1314, c.full_before ? gauge.bit | 0x60 : 0x60);
      call_on_actor(gauge.add, static_cast<u32>(c.amount));
      EXPECT_EQ(h(gauge.buildup), c.buildup_after) << g << " " << c.buildup << " + " << c.amount;
      EXPECT_EQ(psp_load_u8(ACTOR + 1314), c.full_after ? gauge.bit | 0x60u : 0x60u) << g << " " << c.buildup;
      EXPECT_EQ(h(gauge.hold), c.hold_set ? static_cast<s16>(40 + g) : 0) << g << " " << c.buildup;
    }
  }
}

TEST_F(ActorGaugesTest, GaugeFourStartsItsOwnEffect) {
  const G& g4 = GAUGES[4];
  // placeholder
  const struct { s16 buildup; s32 amount; bool running; s16 buildup_after; bool full_after; s16 hold_after; s16 effect_after; } cases[] = {
      {10, 20, false, 30, false, 44, 3}, {90, 10, false, 0, true, 0, 24},   {90, 30, false, 0, true, 0, 24},
      {90, 5, true, 95, true, 7, 3},     {90, 10, true, 99, true, 7, 3},    {95, 50, true, 99, true, 7, 3},
      {10, 0, false, 10, false, 7, 3},   {50, -60, false, -10, false, 44, 3},
  };
  // When idle, 90 + 30 reaches 100: the buildup restarts at 0 with the excess dropped, the hold
  // time is cleared and the effect time becomes 20 + 4 = 24. When running, 90 + 10 is held at 99,
  // one below the threshold, and hold and effect times keep their 7 and 3.
  for (const auto& c : cases) {
    psp_store_u16(ACTOR + g4.threshold, 100);
    psp_store_u16(ACTOR + g4.buildup, static_cast<u16>(c.buildup));
    psp_store_u16(ACTOR + g4.hold, 7);
    psp_store_u16(ACTOR + g4.effect, 3);
    psp_store_u8(ACTOR + 1314, c.running ? 0x04 : 0);
    call_on_actor(g4.add, static_cast<u32>(c.amount));
    EXPECT_EQ(h(g4.buildup), c.buildup_after) << c.buildup << " + " << c.amount;
    EXPECT_EQ(psp_load_u8(ACTOR + 1314), c.full_after ? 0x04u : 0u) << c.buildup;
    EXPECT_EQ(h(g4.hold), c.hold_after) << c.buildup;
    EXPECT_EQ(h(g4.effect), c.effect_after) << c.buildup;
  }
  // The last case left the full bit clear, so it is the zero threshold alone that stops this add.
  psp_store_u16(ACTOR + g4.threshold, 0);
  psp_store_u16(ACTOR + g4.buildup, 5);
  call_on_actor(g4.add, 50);
  EXPECT_EQ(h(g4.buildup), 5);
}

// The code is tested as a mask, not for equality. Code 5 is 4 + 1, so it also counts for gauge 1
// (mask 0x01) and gauge 2 (mask 0x04), while gauge 3 (mask 0x05) counts for codes 1 and 4 too.
TEST_F(ActorGaugesTest, RaiseStepsCountOnlyWhenTheCodeMaskMatches) {
  // code -> does the raise step of gauge g count?
  const struct { u32 code; bool counts[4]; } cases[] = {
      {0, {false, false, false, false}}, {1, {false, true, false, true}}, {2, {true, false, false, false}},
      {4, {false, false, true, true}},   {5, {false, true, true, true}},
  };
  for (u32 g = 0; g < 4; ++g) {
    for (const auto& c : cases) {
      const G& gauge = GAUGES[g];
      psp_store_u16(ACTOR + gauge.threshold, 100);
      psp_store_u8(ACTOR + gauge.count, 1);
      psp_store_u16(ACTOR + gauge.buildup, 9);
      psp_store_u16(ACTOR + gauge.hold, 9);
      psp_store_u16(ACTOR + gauge.effect, 9);
      psp_store_u8(ACTOR + 1313, c.code);
      psp_store_u8(ACTOR + 1314, 0xFF);
      psp_store_u8(ACTOR + 1315, 1);
      psp_store_u8(ACTOR + 1354, 1);
      psp_store_u8(ACTOR + 975, 2);
      call_on_actor(RAISES[g]);
      const bool counts = c.counts[g];
      EXPECT_EQ(psp_load_u8(ACTOR + gauge.count), counts ? 2u : 1u) << g << " code " << c.code;
      // A counted raise adds the block's step to the threshold: 100 + 20 + g.
      EXPECT_EQ(h(gauge.threshold), counts ? static_cast<s16>(120 + g) : 100) << g << " code " << c.code;
      EXPECT_EQ(psp_load_u8(ACTOR + 1313), 0u);
      EXPECT_EQ(h(gauge.effect), 0);
      // Gauges 0 and 1 share the mask 0xFC, so ending either one drops the full bits of both;
      // gauges 2 and 3 clear just their own bit.
      EXPECT_EQ(psp_load_u8(ACTOR + 1314), g < 2 ? 0xFCu : g == 2 ? 0xF7u : 0xEFu) << g;
      EXPECT_EQ(psp_load_u8(ACTOR + 1315), 0u);
      EXPECT_EQ(psp_load_u8(ACTOR + 975), 0u);
      // The two pairs differ in what they reset: gauges 0 and 1 clear the byte at 1354 and keep
      // buildup and hold time, gauges 2 and 3 do the reverse.
      EXPECT_EQ(psp_load_u8(ACTOR + 1354), g < 2 ? 0u : 1u) << g;
      EXPECT_EQ(h(gauge.buildup), g < 2 ? 9 : 0) << g;
      EXPECT_EQ(h(gauge.hold), g < 2 ? 9 : 0) << g;
    }
  }
}

TEST_F(ActorGaugesTest, RaiseCountStopsAtTheCap) {
  const G& g0 = GAUGES[0];
  // The routine compares the low byte of the flag result with 1, so 0x101 gives the cap of 6 just
  // as 1 does.
  for (u32 f : {0u, 1u, 0x101u}) {
    flag = f;
    const u32 cap = (f & 0xFF) == 1 ? 6 : 4;
    psp_store_u16(ACTOR + g0.threshold, 100);
    psp_store_u8(ACTOR + g0.count, 0);
    for (u32 round = 1; round <= 7; ++round) {
      // The raise step zeroes the code on its way out, so without this store the second round
      // would no longer count.
      psp_store_u8(ACTOR + 1313, 2);
      call_on_actor(RAISES[0]);
      // With cap 4 the threshold goes 120, 140, 160, 180 and then stays; with cap 6 it ends at
      // 220.
      const u32 n = round < cap ? round : cap;
      EXPECT_EQ(psp_load_u8(ACTOR + g0.count), n) << f << " " << round;
      EXPECT_EQ(h(g0.threshold), static_cast<s16>(100 + 20 * n));
    }
  }
}

TEST_F(ActorGaugesTest, EndStepsEndTheOtherFullGauges) {
  // The word that the end steps of gauges 0 and 1 copy to actor +1180.
  psp_store_u32(0x09BC7F50, 0x4444);
  // First case: 0x15 loses gauge 1's bit (0x14), then gauge 3's (0x04), and gains 0x02, giving
  // 0x06. Gauge 4's bit 0x04 stays because the end steps do not test it.
  const struct { u32 gauge, full_before, full_after, reaction; } cases[] = {
      {0, 0x01 | 0x10 | 0x04, 0x02 | 0x04, 2}, {0, 0x08, 0x02, 2}, {1, 0x02 | 0x08, 0x01, 2},
      {1, 0x10, 0x01, 2},                       {2, 0x01 | 0x10, 0x08, 4}, {2, 0x02, 0x08, 4},
      {3, 0x08 | 0x01, 0x10, 4},                {3, 0x02 | 0x04, 0x14, 4},
  };
  for (const auto& c : cases) {
    const G& gauge = GAUGES[c.gauge];
    // A nonzero mark: the raise step of a gauge that gets ended zeroes its effect time, and the
    // others keep the 7.
    for (u32 g = 0; g < 4; ++g) psp_store_u16(ACTOR + GAUGES[g].effect, 7);
    for (u32 i = 0; i < 4; ++i) {
      psp_store_u32(ACTOR + 1364 + 4 * i, 5);
      psp_store_u32(ACTOR + 1672 + 4 * i, 5);
    }
    psp_store_u16(ACTOR + gauge.buildup, 9);
    psp_store_u16(ACTOR + gauge.hold, 9);
    psp_store_u8(ACTOR + 1354, 1);
    psp_store_u32(ACTOR + 1180, 1);
    psp_store_u8(ACTOR + 1209, 3);
    psp_store_u16(ACTOR + 1214, 3);
    psp_store_u8(ACTOR + 1216, 0);
    // With code 0 the nested raise steps fail their mask test, so they clear state without raising
    // a count or threshold.
    psp_store_u8(ACTOR + 1313, 0);
    psp_store_u8(ACTOR + 1314, c.full_before);
    psp_store_u8(ACTOR + 1315, 0);
    call_on_actor(ENDS[c.gauge], 0x55);
    EXPECT_EQ(psp_load_u8(ACTOR + 1314), c.full_after) << c.gauge << " " << c.full_before;
    // The raise steps zero the code, the reaction class and the byte at 1315, so these values hold
    // only if the end step writes its own after ending the other gauges.
    EXPECT_EQ(psp_load_u8(ACTOR + 1313), gauge.code);
    EXPECT_EQ(psp_load_u8(ACTOR + 975), c.reaction);
    EXPECT_EQ(psp_load_u8(ACTOR + 1315), 1u);
    EXPECT_EQ(psp_load_u16(ACTOR + gauge.effect), 5400u);
    for (u32 g = 0; g < 4; ++g) {
      if (g == c.gauge) continue;
      const bool ended = (c.full_before & GAUGES[g].bit) != 0;
      EXPECT_EQ(psp_load_u16(ACTOR + GAUGES[g].effect), ended ? 0u : 7u) << c.gauge << " ended " << g;
    }
    const bool status_gauge = c.gauge < 2;
    // The end step calls actor_set_status with a1 and a2 set to 0, so neither the 0x55 nor the 77
    // from the call may show up here or at 1214.
    EXPECT_EQ(psp_load_u8(ACTOR + 1209), status_gauge ? 0u : 3u);
    EXPECT_EQ(psp_load_u16(ACTOR + 1214), 3u);
    EXPECT_EQ(psp_load_u32(ACTOR + 1180), status_gauge ? 0x4444u : 1u);
    // The end steps of gauges 2 and 3 do not clear this byte themselves, but it is cleared when
    // they end a full gauge 0 or 1, whose raise step does.
    EXPECT_EQ(psp_load_u8(ACTOR + 1354), status_gauge || (c.full_before & 0x03) != 0 ? 0u : 1u);
    // Gauges 2 and 3 keep buildup and hold time while their effect starts; their own raise step
    // clears them later.
    EXPECT_EQ(h(gauge.buildup), status_gauge ? 0 : 9);
    EXPECT_EQ(h(gauge.hold), status_gauge ? 0 : 9);
    EXPECT_EQ(psp_load_u8(ACTOR + 1216), c.gauge == 0 ? 30u : 0u);
    for (u32 i = 0; i < 4; ++i) {
      EXPECT_EQ(psp_load_u32(ACTOR + 1364 + 4 * i), status_gauge ? 0u : 5u);
      EXPECT_EQ(psp_load_u32(ACTOR + 1672 + 4 * i), status_gauge ? 0u : 5u);
    }
  }
}

}  // namespace
