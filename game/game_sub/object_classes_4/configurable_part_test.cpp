// The configurable part: the initialiser's ten arguments, the start state, the running state's
// counters and opacity by flag, the queueing into its own layer and the destructor.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/area_leaf_test_fixture.h"
#include "game/game_sub/object_classes_4/configurable_part.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Drives the part's guest functions one at a time on a record in guest memory and reads the fields
// back. A state is recognised by the handler words installed in the record, so tests give the
// wanted state a known seed and look for it afterwards. The start test also fakes the leaf's own
// table slot, and the opacity test fakes the phase getter, which lets each control what the code
// sees from outside. Most cases come in pairs, with a flag alone and then its complement.
constexpr u32 RECORD = 0x08D00000;
constexpr u32 TABLE = 0x08D10000;
constexpr u32 POSITION = 0x08D20000;
constexpr u32 LEAF_TABLE = 0x08D30000;
constexpr u32 SLOT_24_FN = 0x08D40000;
constexpr u32 AREA_MANAGER = 0x08DA0000;
constexpr u32 OLD_HANDLER = 0x0A000000;

class ConfigurablePartTest : public AreaLeafTest {
 protected:
  void SetUp() override {
    AreaLeafTest::SetUp();
    // Each word holds its own offset, for example 0x7777002C at +44, so a field that has to be
    // cleared does not start at zero.
    for (u32 a = RECORD; a < RECORD + 88; a += 4) psp_store_u32(a, 0x77770000 + a - RECORD);
    set_handler(OLD_HANDLER);
    psp_store_u32(RECORD + AREA_SUB_RECORD_VTABLE, LEAF_TABLE);
    psp_store_u32(LEAF_TABLE + AREA_SUB_RECORD_VT_START, SLOT_24_FN);
    psp_store_u32(AREA_MANAGER_PTR, AREA_MANAGER);
  }
  // A handler is three consecutive words; giving them different values keeps them distinguishable,
  // while handler() reads just the first.
  static void set_handler(u32 seed) {
    for (u32 i = 0; i < 3; ++i) psp_store_u32(RECORD + AREA_SUB_RECORD_HANDLER + 4 * i, seed + i);
  }
  static u32 handler() { return psp_load_u32(RECORD + AREA_SUB_RECORD_HANDLER); }
  static u32 half(u32 field) { return psp_load_u16(RECORD + field); }
  static u32 opacity() { return psp_load_u8(RECORD + AREA_CONFIGURABLE_PART_OPACITY); }
};

// Flags 0x01 and 0xFE split the low byte into the phase opacity bit and all the others. Seed 0
// stands for a state with an empty handler, where the old handler has to stay installed.
TEST_F(ConfigurablePartTest, InitStoresEveryArgumentAndTheTableOnlyForPhaseOpacity) {
  for (u32 flags : {0x01u, 0xFEu}) {
    for (u32 seed : {0u, 0x0B000000u}) {
      SCOPED_TRACE(testing::Message() << flags << " " << seed);
      // Zeroed from the flags on, so the bytes beside a narrow store and the skipped opacity table
      // can be checked against 0.
      for (u32 a = RECORD + 40; a < RECORD + 88; a += 4) psp_store_u32(a, 0);
      set_handler(OLD_HANDLER);
      put_handler(CONFIGURABLE_PART_START_STATE, seed);
      reg(R_A0) = RECORD;
      reg(R_A1) = flags;
      reg(R_A2) = POSITION;
      reg(R_A3) = 0x1234;  // the layer's byte
      // The upper halves are set on purpose: the halfword stores must drop them, leaving 0x0105,
      // 0x3C and 0x1E.
      reg(R_T0) = 0xABCD0105;
      reg(R_T1) = 0x10003C;
      reg(R_T2) = 0x2001E;
      reg(R_T3) = 0xFFFF;
      // Arguments nine and ten lie at the caller's stack pointer; once the initialiser opens its
      // 48-byte frame it reads them at +48 and +52.
      psp_store_u32(reg(R_SP) + 0, TABLE);
      psp_store_u32(reg(R_SP) + 4, POSITION + 0x40);
      run(gs::configurable_part_init::address);
      EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_FLAGS), 3u);
      EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_RENDER_NEXT), 0u);
      EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_RENDER_DEPTH), 0u);
      EXPECT_EQ(handler(), seed == 0 ? OLD_HANDLER : seed);
      EXPECT_EQ(psp_load_u32(RECORD + AREA_CONFIGURABLE_PART_FLAGS), flags);
      EXPECT_EQ(psp_load_u32(RECORD + AREA_CONFIGURABLE_PART_POSITION), POSITION);
      EXPECT_EQ(psp_load_u8(RECORD + AREA_CONFIGURABLE_PART_LAYER), 0x34u);
      EXPECT_EQ(psp_load_u8(RECORD + AREA_CONFIGURABLE_PART_LAYER + 1), 0u);
      EXPECT_EQ(half(AREA_CONFIGURABLE_PART_MESH_GROUP), 0x0105u);
      EXPECT_EQ(half(AREA_CONFIGURABLE_PART_U_PERIOD), 0x3Cu);
      EXPECT_EQ(half(AREA_CONFIGURABLE_PART_V_PERIOD), 0x1Eu);
      EXPECT_EQ(half(AREA_CONFIGURABLE_PART_SPIN_PERIOD), 0xFFFFu);
      EXPECT_EQ(psp_load_u32(RECORD + AREA_CONFIGURABLE_PART_SCALE), POSITION + 0x40);
      EXPECT_EQ(psp_load_u32(RECORD + AREA_CONFIGURABLE_PART_OPACITY_TABLE), flags == 1 ? TABLE : 0u);
      // This word spans the opacity and the spin counter. The initialiser writes neither;
      // resetting them is left to the start state.
      EXPECT_EQ(psp_load_u32(RECORD + AREA_CONFIGURABLE_PART_OPACITY), 0u);
    }
  }
}

// 0x80 is the fade-in flag alone and 0x7F every other low flag, so the opacity is cleared in the
// first pass and keeps 0xC0 in the second.
TEST_F(ConfigurablePartTest, StartClearsCountersAndFadingOpacityThenRuns) {
  for (u32 flags : {0x80u, 0x7Fu}) {
    SCOPED_TRACE(flags);
    put_handler(CONFIGURABLE_PART_RUN_STATE, flags == 0x80 ? 0x0C000000 : 0);
    set_handler(OLD_HANDLER);
    psp_store_u32(RECORD + AREA_CONFIGURABLE_PART_FLAGS, flags);
    psp_store_u32(RECORD + AREA_CONFIGURABLE_PART_OPACITY, 0xAAAA00C0);  // opacity and spin
    psp_store_u32(RECORD + AREA_CONFIGURABLE_PART_U_COUNTER, 0x55555555);
    u32 slot_calls = 0;
    // Pins the order inside the start: the counters are already zero when the slot runs, and the
    // running state is installed only after it returns.
    fake_fn(SLOT_24_FN, [&] {
      EXPECT_EQ(reg(R_A0), RECORD);
      EXPECT_EQ(psp_load_u32(RECORD + AREA_CONFIGURABLE_PART_U_COUNTER), 0u);
      EXPECT_EQ(handler(), OLD_HANDLER);
      ++slot_calls;
    });
    reg(R_A0) = RECORD;
    run(gs::configurable_part_start::address);
    EXPECT_EQ(slot_calls, 1u);
    EXPECT_EQ(half(AREA_CONFIGURABLE_PART_SPIN), 0u);
    EXPECT_EQ(psp_load_u32(RECORD + AREA_CONFIGURABLE_PART_U_COUNTER), 0u);
    EXPECT_EQ(opacity(), flags == 0x80 ? 0u : 0xC0u);
    EXPECT_EQ(psp_load_u8(RECORD + AREA_CONFIGURABLE_PART_OPACITY + 1), 0u);
    EXPECT_EQ(handler(), flags == 0x80 ? 0x0C000000u : OLD_HANDLER);
  }
}

TEST_F(ConfigurablePartTest, RunStepsCountersByFlags) {
  struct Case {
    u32 flags, u, v, spin, u_period, v_period, spin_period;
    u32 u_after, v_after, spin_after;
  };
  // A period of 0 leaves the stepped value, so V goes from 70 to 71, and 0xFFFF + 1 becomes 0 only
  // through the halfword store. The 0x0C row shows that both scroll flags together step once: V
  // goes 1 to 2, and 2 mod 2 is 0, where a second step would leave 1.
  const Case cases[] = {
      {0x04, 59, 70, 3, 60, 0, 4, 0, 71, 0},           // forward scroll: u wraps, v has no period
      {0x08, 5, 0xFFFF, 0, 60, 0, 0, 6, 0, 1},         // backward scroll; no spin period
      {0x0C, 0, 1, 0xFFFE, 1, 2, 0xFFFF, 0, 0, 0},
      {0x10, 59, 0xFFFF, 9, 60, 2, 10, 60, 0, 0},      // cells alone: no wrapping
      {0x14, 59, 1, 9, 60, 2, 10, 0, 0, 0},            // a scroll wins over cells
      {0x00, 59, 1, 9, 60, 2, 20, 59, 1, 10},          // no flags: only the spin
      {0xE3, 59, 1, 9, 60, 2, 20, 59, 1, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    // The phase opacity bit is masked off because the phase getter is not faked in this test; 0xE3
    // therefore runs as 0xE2.
    psp_store_u32(RECORD + AREA_CONFIGURABLE_PART_FLAGS, c.flags & ~AREA_CONFIGURABLE_PART_OPACITY_BY_PHASE);
    psp_store_u16(RECORD + AREA_CONFIGURABLE_PART_U_COUNTER, c.u);
    psp_store_u16(RECORD + AREA_CONFIGURABLE_PART_V_COUNTER, c.v);
    psp_store_u16(RECORD + AREA_CONFIGURABLE_PART_SPIN, c.spin);
    psp_store_u16(RECORD + AREA_CONFIGURABLE_PART_U_PERIOD, c.u_period);
    psp_store_u16(RECORD + AREA_CONFIGURABLE_PART_V_PERIOD, c.v_period);
    psp_store_u16(RECORD + AREA_CONFIGURABLE_PART_SPIN_PERIOD, c.spin_period);
    psp_store_u8(RECORD + AREA_CONFIGURABLE_PART_OPACITY, 0);
    reg(R_A0) = RECORD;
    run(gs::configurable_part_run::address);
    EXPECT_EQ(half(AREA_CONFIGURABLE_PART_U_COUNTER), c.u_after);
    EXPECT_EQ(half(AREA_CONFIGURABLE_PART_V_COUNTER), c.v_after);
    EXPECT_EQ(half(AREA_CONFIGURABLE_PART_SPIN), c.spin_after);
    // One fade-in step from 0 gives 8.
    EXPECT_EQ(opacity(), (c.flags & 0x80) != 0 ? 8u : 0u);
  }
}

TEST_F(ConfigurablePartTest, OpacityFollowsThePhaseTargetOrFadesIn) {
  u32 phase = 0;
  fake_fn(eb::area_object_word_1092_get::address, [&] {
    EXPECT_EQ(reg(R_A0), AREA_MANAGER);
    reg(R_V0) = phase;
  });
  psp_store_u32(RECORD + AREA_CONFIGURABLE_PART_OPACITY_TABLE, TABLE);
  psp_store_u8(TABLE + 0, 100);
  psp_store_u8(TABLE + 3, 4);
  psp_store_u8(TABLE + 5, 255);
  struct Case {
    u32 flags, phase;
    std::vector<u32> opacities;  // from the first, one frame after another
  };
  // Steps of 8 stop at the target. Going down, 6 - 8 is -2, which needs a signed compare to end at
  // 4; going up, 250 + 8 is 258, compared before it is cut to a byte. With 0x81 both rules act in
  // one frame, table first: 90 rises to 98 and then 106; next 106 drops to 100 and the fade-in
  // makes it 108.
  const Case cases[] = {
      {0x01, 0, {0, 8, 16, 24, 32, 40, 48, 56, 64, 72, 80, 88, 96, 100, 100}},
      {0x01, 3, {30, 22, 14, 6, 4, 4}},
      {0x01, 3, {5, 4}},
      {0x01, 5, {250, 255, 255}},
      {0x01, 0, {103, 100}},
      {0x80, 0, {0, 8, 16, 24, 32, 40, 48, 56, 64, 72, 80, 88, 96, 104, 112, 120, 128, 136, 144, 152, 160, 168,
                 176, 184, 192, 192}},
      {0x80, 0, {255, 192}},
      {0x81, 3, {30, 30, 30}},  // the fade-in undoes the table's step down
      {0x81, 0, {90, 106, 108}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.flags << " phase " << c.phase);
    phase = c.phase;
    psp_store_u32(RECORD + AREA_CONFIGURABLE_PART_FLAGS, c.flags);
    psp_store_u8(RECORD + AREA_CONFIGURABLE_PART_OPACITY, c.opacities[0]);
    // A marker in the byte after the opacity, which has to survive each byte store.
    psp_store_u8(RECORD + AREA_CONFIGURABLE_PART_OPACITY + 1, 0x4D);
    const u32 before = calls(eb::area_object_word_1092_get::address);
    for (u32 i = 1; i < c.opacities.size(); ++i) {
      reg(R_A0) = RECORD;
      run(gs::configurable_part_run::address);
      EXPECT_EQ(opacity(), c.opacities[i]) << "frame " << i;
    }
    // The first opacity is the starting value, so there is one frame fewer than entries, with one
    // getter call a frame when the phase flag is set.
    EXPECT_EQ(calls(eb::area_object_word_1092_get::address) - before,
              (c.flags & 1) != 0 ? c.opacities.size() - 1 : 0u);
    EXPECT_EQ(psp_load_u8(RECORD + AREA_CONFIGURABLE_PART_OPACITY + 1), 0x4Du);
  }
}

TEST_F(ConfigurablePartTest, QueuesInItsLayerAtItsPositionWhileRunning) {
  psp_store_u8(RECORD + AREA_CONFIGURABLE_PART_LAYER, 5);
  psp_store_u32(RECORD + AREA_CONFIGURABLE_PART_POSITION, POSITION);
  put_handler(CONFIGURABLE_PART_RUNNING_STATE, 0x0F000000);
  fake_queue(RECORD, CONFIGURABLE_PART_RUNNING_STATE);
  // Only the running state's own handler queues the part; 0x0F000004, close to it but different,
  // must not.
  for (u32 seed : {0x0F000000u, 0x0F000004u, OLD_HANDLER}) {
    SCOPED_TRACE(seed);
    set_handler(seed);
    EXPECT_EQ(queue(gs::configurable_part_queue_draw::address, RECORD),
              (seed == 0x0F000000u ? std::vector<Queued>{{5, POSITION, 1}} : std::vector<Queued>{}));
  }
  reg(R_A0) = RECORD;
  run(gs::configurable_part_destruct::address);
  EXPECT_EQ(reg(R_V0), RECORD);
  EXPECT_EQ(psp_load_u32(RECORD), AREA_RECORD_NODE_VTABLE);
  // A null record is accepted: the destructor hands back 0.
  reg(R_A0) = 0;
  run(gs::configurable_part_destruct::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

}  // namespace
