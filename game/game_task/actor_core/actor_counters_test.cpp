// The actor's small counters: frame countdowns, hit points and bounded counters, the status-block
// resets, regeneration, the per-kind reductions and the fixed slot triple.
#include <gtest/gtest.h>

#include "game/game_task/actor_core/actor_vitals.h"
#include "game/game_task/task_core/task_core_test_fixture.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/globals.h"

namespace {

namespace gt = game::game_task;

// Exercises the actor's counter routines on an actor laid out in emulated memory. Each test writes
// fields at byte offsets from ACTOR, puts arguments in registers, runs a routine by its address
// and then checks memory or v0. Tables of cases sit close to the limits, so a wrong comparison or
// sign changes an expected number. a0 is loaded again before each run that takes the actor, since
// a routine may overwrite it.
constexpr u32 ACTOR = 0x08C00000;
constexpr u32 GAME_STATE = 0x08D80000;

class ActorCountersTest : public TaskCoreTest {
 protected:
  void SetUp() override {
    TaskCoreTest::SetUp();
    // The regeneration routine reaches its tick through this pointer; the test writes the tick at
    // GAME_STATE directly.
    psp_store_u32(0x089CC438, GAME_STATE);
  }
  s16 hp() { return static_cast<s16>(psp_load_u16(ACTOR + 740)); }
  s32 word(u32 offset) { return static_cast<s32>(psp_load_u32(ACTOR + offset)); }
};

TEST_F(ActorCountersTest, TickTimersCountsEachCountdownDown) {
  // This countdown stops at zero only and ignores its sign, so -3 goes on to -4. The next one
  // starts at 0 and must not wrap to 65535.
  psp_store_u16(ACTOR + 1128, static_cast<u16>(-3));
  psp_store_u16(ACTOR + 698, 0);
  psp_store_u16(ACTOR + 862, 1);
  reg(R_A0) = ACTOR;
  run(gt::actor_tick_timers::address);
  EXPECT_EQ(static_cast<s16>(psp_load_u16(ACTOR + 1128)), -4);
  EXPECT_EQ(psp_load_u16(ACTOR + 698), 0u);
  EXPECT_EQ(psp_load_u16(ACTOR + 862), 0u);
  psp_store_u16(ACTOR + 1128, 0);
  psp_store_u16(ACTOR + 698, 7);
  reg(R_A0) = ACTOR;
  run(gt::actor_tick_timers::address);
  EXPECT_EQ(psp_load_u16(ACTOR + 1128), 0u);
  EXPECT_EQ(psp_load_u16(ACTOR + 698), 6u);
  EXPECT_EQ(psp_load_u16(ACTOR + 862), 0u);
}

TEST_F(ActorCountersTest, MarkerEndsOneCallAfterItsCountdownOnlyWhileControlled) {
  psp_store_u8(ACTOR + 1755, 1);
  psp_store_u8(ACTOR + 976, 5);
  psp_store_u16(ACTOR + 978, 1);
  // Call one takes the countdown from 1 to 0 and keeps marker 5; call two finds 0 and clears the
  // marker; call three changes nothing.
  const struct { u32 marker, countdown; } after[] = {{5, 0}, {0, 0}, {0, 0}};
  for (const auto& step : after) {
    reg(R_A0) = ACTOR;
    run(gt::actor_tick_timers::address);
    EXPECT_EQ(psp_load_u8(ACTOR + 976), step.marker);
    EXPECT_EQ(psp_load_u16(ACTOR + 978), step.countdown);
  }
  // Two cases must be left alone with the countdown at 4: marker 0xFF while the flag at 1755 is
  // set, and marker 3 while it is clear.
  for (u32 marker : {0xFFu, 3u}) {
    psp_store_u8(ACTOR + 1755, marker == 3 ? 0 : 1);
    psp_store_u8(ACTOR + 976, marker);
    psp_store_u16(ACTOR + 978, 4);
    reg(R_A0) = ACTOR;
    run(gt::actor_tick_timers::address);
    EXPECT_EQ(psp_load_u8(ACTOR + 976), marker);
    EXPECT_EQ(psp_load_u16(ACTOR + 978), 4u) << marker;
  }
}

TEST_F(ActorCountersTest, EmptyMethodsChangeNothing) {
  for (u32 address : {u32{gt::actor_nop_method_a::address}, u32{gt::actor_nop_method_b::address}}) {
    reg(R_V0) = 0x1234;
    reg(R_A0) = ACTOR;
    run(address);
    EXPECT_EQ(reg(R_V0), 0x1234u);
    EXPECT_EQ(reg(R_A0), ACTOR);
  }
  reg(R_V0) = 0x1234;
  run(gt::always_zero::address);
  EXPECT_EQ(reg(R_V0), 0u);
  reg(R_A0) = ACTOR;
  run(gt::actor_set_flag_1755::address);
  EXPECT_EQ(psp_load_u8(ACTOR + 1755), 1u);
}

TEST_F(ActorCountersTest, AddHitPointsClampsAboveTheMaximumAndBelowZero) {
  // 32000 + 1000 no longer fits a signed halfword and still gives the maximum. A sum below zero
  // gives the maximum too: 30 - 40 ends at 100, while 30 - 30 stays 0.
  const struct { s16 hp, max; s32 amount; s16 expect; } cases[] = {
      {30, 100, 50, 80}, {30, 100, 90, 100}, {30, 100, 70, 100}, {32000, 32000, 1000, 32000},
      {30, 100, -40, 100}, {30, 100, -30, 0}, {30, 100, -29, 1},
  };
  for (const auto& c : cases) {
    psp_store_u16(ACTOR + 740, static_cast<u16>(c.hp));
    psp_store_u16(ACTOR + 1054, static_cast<u16>(c.max));
    reg(R_A0) = ACTOR;
    reg(R_A1) = static_cast<u32>(c.amount);
    run(gt::actor_add_hp_clamped::address);
    EXPECT_EQ(hp(), c.expect) << c.hp << " + " << c.amount;
  }
}

TEST_F(ActorCountersTest, BoundedAddsCapAtTheirCrossedLimits) {
  const struct { u32 address, counter, limit; } routines[] = {
      {gt::actor_add_clamped_1172::address, 1172, 1188},
      {gt::actor_add_clamped_1176::address, 1176, 1184},
      {gt::actor_add_clamped_1180::address, 1180, 1192},
  };
  // Only the upper side is bounded, by a signed comparison: 3 - 5 stays -2, which read as unsigned
  // would exceed 100. The cap applies even when nothing is added, so 150 falls to 100.
  const struct { s32 value, amount, limit, expect; } cases[] = {
      {3, -5, 100, -2}, {0, 100, 100, 100}, {150, 0, 100, 100}, {10, 89, 100, 99},
      {10, 90, 100, 100}, {-10, 0, -20, -20},
  };
  for (const auto& r : routines) {
    for (const auto& c : cases) {
      // With 7777 in all six words, a routine that read the wrong limit would leave 150 uncapped,
      // and one that wrote to a neighbour would fail the loop below.
      for (u32 off : {1172u, 1176u, 1180u, 1184u, 1188u, 1192u}) psp_store_u32(ACTOR + off, 7777);
      psp_store_u32(ACTOR + r.counter, static_cast<u32>(c.value));
      psp_store_u32(ACTOR + r.limit, static_cast<u32>(c.limit));
      reg(R_A0) = ACTOR;
      reg(R_A1) = static_cast<u32>(c.amount);
      run(r.address);
      EXPECT_EQ(word(r.counter), c.expect) << r.counter << ": " << c.value << " + " << c.amount;
      for (u32 off : {1172u, 1176u, 1180u, 1184u, 1188u, 1192u}) {
        if (off != r.counter && off != r.limit) {
          EXPECT_EQ(word(off), 7777) << off;
        }
      }
    }
  }
}

// The fields both resets write, all seeded non-zero first.
void seed_block() {
  for (u32 i = 0; i < 4; ++i) {
    psp_store_u32(ACTOR + 1364 + 4 * i, 11 + i);
    psp_store_u32(ACTOR + 1672 + 4 * i, 21 + i);
  }
  psp_store_u8(ACTOR + 1354, 9);
  for (u32 off : {1094u, 1096u, 1100u, 1102u}) psp_store_u16(ACTOR + off, 33);
  psp_store_u32(ACTOR + 1180, 4);
  psp_store_u32(ACTOR + 1192, 500);
  psp_store_u8(ACTOR + 975, 7);
  // This byte starts at 0 because one reset must set it to 1 and the other must end with it at 0.
  psp_store_u8(ACTOR + 1315, 0);
}

TEST_F(ActorCountersTest, ResetGaugeBlockBClearsThenEndsTheStatus) {
  // Status 2 really changes and is cleaned up. Status 0 has nothing to end, so v0 is 0 and the
  // bytes at 1217 and 1299 keep their seeds, but the gauge fields are reset in both runs.
  for (u32 status : {2u, 0u}) {
    seed_block();
    psp_store_u8(ACTOR + 1209, status);
    psp_store_u8(ACTOR + 1217, 0xFF);
    psp_store_u8(ACTOR + 1299, 0x3);
    reg(R_A0) = ACTOR;
    // Stray values in a1 and a2 show that the reset supplies its own zeros to actor_set_status.
    reg(R_A1) = 0x77;
    reg(R_A2) = 0x88;
    run(gt::actor_reset_gauge_block_b::address);
    // The status ends through actor_set_status(a0, 0, 0): its result, its clean-up on a change.
    EXPECT_EQ(reg(R_V0), status == 0 ? 0u : 1u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1209), 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1217), status == 0 ? 0xFFu : 0xC0u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1299), status == 0 ? 0x3u : 0u);
    for (u32 i = 0; i < 4; ++i) {
      EXPECT_EQ(psp_load_u32(ACTOR + 1364 + 4 * i), 0u);
      EXPECT_EQ(psp_load_u32(ACTOR + 1672 + 4 * i), 0u);
    }
    EXPECT_EQ(psp_load_u8(ACTOR + 1354), 0u);
    EXPECT_EQ(psp_load_u16(ACTOR + 1094), 0u);
    EXPECT_EQ(psp_load_u16(ACTOR + 1096), 0u);
    EXPECT_EQ(psp_load_u16(ACTOR + 1100), 33u);
    EXPECT_EQ(psp_load_u16(ACTOR + 1102), 33u);
    // The counter is refilled from its limit at 1192, from 4 to 500, and not cleared.
    EXPECT_EQ(psp_load_u32(ACTOR + 1180), 500u);
    EXPECT_EQ(psp_load_u8(ACTOR + 975), 2u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1315), 1u);
  }
}

TEST_F(ActorCountersTest, ResetGaugeBlockLeavesStatusWordsAlone) {
  seed_block();
  reg(R_A0) = ACTOR;
  run(gt::actor_reset_gauge_block::address);
  EXPECT_EQ(psp_load_u32(ACTOR + 1180), 500u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1354), 0u);
  for (u32 off : {1094u, 1096u, 1100u, 1102u}) EXPECT_EQ(psp_load_u16(ACTOR + off), 0u) << off;
  EXPECT_EQ(psp_load_u8(ACTOR + 975), 0u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1315), 0u);
  // The first word of one run and the last of the other, 1672 + 4 * 3 = 1684, stand for the eight
  // this reset must keep.
  EXPECT_EQ(psp_load_u32(ACTOR + 1364), 11u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1684), 24u);
}

TEST_F(ActorCountersTest, RegenerationStepsOnPeriodTicksUpToTheTarget) {
  // A step is due when the tick is a multiple of the period, whatever its sign, or on any tick
  // when the period is 0. Hit points at or above the target stay as they are, so 60 is not pulled
  // down to 50. v0 is 1 when the step reaches the target: 45 + 10 is capped to 50. The sum is cut
  // to a halfword before that comparison, so 33000 becomes -32536, counts as below 32767 and is
  // stored.
  const struct { u32 tick; s16 period, hp, target; s32 step; s16 expect_hp; u32 v0; } cases[] = {
      {7, 0, 10, 50, 1, 11, 0},   {6, 6, 10, 50, 1, 11, 0},   {7, 6, 10, 50, 1, 10, 0},
      {12, -6, 10, 50, 1, 11, 0}, {13, -6, 10, 50, 1, 10, 0}, {0, 6, 50, 50, 1, 50, 0},
      {0, 6, 60, 50, 1, 60, 0},   {0, 0, 49, 50, 1, 50, 1},   {0, 0, 45, 50, 10, 50, 1},
      {0, 0, 32000, 32767, 1000, -32536, 0}, {0, 0, 10, 50, -3, 7, 0},
  };
  for (const auto& c : cases) {
    psp_store_u16(GAME_STATE + 28, static_cast<u16>(c.tick));
    psp_store_u16(ACTOR + 740, static_cast<u16>(c.hp));
    reg(R_A0) = ACTOR;
    reg(R_A1) = static_cast<u32>(c.step);
    reg(R_A2) = static_cast<u16>(c.target) | 0xABCD0000u;  // only the low halfword counts
    reg(R_A3) = static_cast<u16>(c.period) | 0x12340000u;
    run(gt::actor_hp_regen_step::address);
    EXPECT_EQ(hp(), c.expect_hp) << c.tick << " " << c.period << " " << c.hp;
    EXPECT_EQ(reg(R_V0), c.v0) << c.tick << " " << c.period << " " << c.hp;
  }
}

TEST_F(ActorCountersTest, ReductionsByKindStopAtZero) {
  const struct { u32 address, counter, index_field, table; } routines[] = {
      {gt::actor_reduce_1172_by_kind::address, 1172, 333, 0x09BC7E90},
      {gt::actor_reduce_1176_by_kind::address, 1176, 334, 0x09BC7F20},
  };
  const struct { s32 value, amount, expect; } cases[] = {
      {500, 200, 300}, {200, 200, 0}, {100, 250, 0}, {100, -50, 150}, {-10, 5, 0},
  };
  psp_store_u8(ACTOR + 488, 3);
  for (const auto& r : routines) {
    // Index -1 checks the sign extension: it must reach the entry 24 bytes before the table, where
    // an unsigned 255 would land 6120 bytes past its start.
    for (s8 index : {s8{2}, s8{-1}}) {
      psp_store_u8(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * 3 + r.index_field, static_cast<u8>(index));
      for (const auto& c : cases) {
        const u32 entry = r.table + static_cast<u32>(static_cast<s32>(index) * 24);
        psp_store_u32(entry + 20, static_cast<u32>(c.amount));
        psp_store_u32(ACTOR + r.counter, static_cast<u32>(c.value));
        reg(R_A0) = ACTOR;
        run(r.address);
        EXPECT_EQ(word(r.counter), c.expect) << r.counter << " " << int(index) << " " << c.value;
        // Clearing the amount keeps a filled entry from hiding a later lookup that uses the wrong
        // index.
        psp_store_u32(entry + 20, 0);
      }
    }
  }
}

TEST_F(ActorCountersTest, SlotTripleHandsCodeTwelveWhileControlled) {
  fake_fn(gt::actor_copy_slots_1284_to_1290::address, [] {
    EXPECT_EQ(kit::reg(R_A0), ACTOR);
    EXPECT_EQ(kit::reg(R_A1), ACTOR + 1488);
  });
  // The first slot gets a quarter of the source, rounded towards zero and cut to a byte: 1100 / 4
  // = 275 leaves 19, and -5 / 4 = -1 leaves 255. An arithmetic shift would turn -5 into -2 and
  // leave 254.
  const struct { s16 source; u32 value; } cases[] = {{403, 100}, {-5, 255}, {1100, 19}, {3, 0}, {-4, 255}};
  psp_store_u8(ACTOR + 1755, 1);
  int expected_calls = 0;
  for (const auto& c : cases) {
    psp_store_u16(ACTOR + 1288, 77);
    psp_store_u16(ACTOR + 1914, static_cast<u16>(c.source));
    reg(R_A0) = ACTOR;
    run(gt::actor_set_slot_triple::address);
    EXPECT_EQ(calls(gt::actor_copy_slots_1284_to_1290::address), ++expected_calls);
    EXPECT_EQ(psp_load_u16(ACTOR + 1284), c.value) << c.source;
    EXPECT_EQ(psp_load_u16(ACTOR + 1286), 12u);
    EXPECT_EQ(psp_load_u16(ACTOR + 1288), 0u);
  }
  // With the flag clear, the three slots must keep 5, 6 and 7 and the copy must not be called
  // again.
  psp_store_u8(ACTOR + 1755, 0);
  psp_store_u16(ACTOR + 1284, 5);
  psp_store_u16(ACTOR + 1286, 6);
  psp_store_u16(ACTOR + 1288, 7);
  reg(R_A0) = ACTOR;
  run(gt::actor_set_slot_triple::address);
  EXPECT_EQ(calls(gt::actor_copy_slots_1284_to_1290::address), expected_calls);
  EXPECT_EQ(psp_load_u16(ACTOR + 1284), 5u);
  EXPECT_EQ(psp_load_u16(ACTOR + 1286), 6u);
  EXPECT_EQ(psp_load_u16(ACTOR + 1288), 7u);
}

}  // namespace
