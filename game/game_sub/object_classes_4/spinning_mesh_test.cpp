// The spinning mesh: its period draw, phase steps, queueing, turned draw, initialiser and
// destructor.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <deque>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"
#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/spinning_mesh.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Each block the leaf follows a pointer to has its own address, so a mixed-up pointer shows in the
// register checks of the fakes.
constexpr u32 RECORD = 0x08D00000;
constexpr u32 PARAMS = 0x08D10000;
constexpr u32 WORK_AREA = 0x08D20000;
constexpr u32 LEAF_TABLE = 0x08D30000;
constexpr u32 SLOT_24_FN = 0x08D40000;
constexpr u32 MODEL = 0x08D60000;
constexpr u32 MODEL_SET = 0x08D70000;
constexpr u32 RENDER_SYSTEM = 0x08D80000;
constexpr u32 OLD_HANDLER = 0x0A000000;

// The fixture builds a record as the leaf finds it between states: leaf table, creation record,
// model and set pointers in place, the rest filled with a pattern. Random numbers come from a
// queue that each test fills, which makes the drawn period predictable.
class SpinningMeshTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    // The first 15 words hold 0x77770000 plus their own offset, so a field the code must leave
    // alone can be recognised later. The lines below then overwrite the ones that need real
    // values.
    for (u32 a = RECORD; a < RECORD + 60; a += 4) psp_store_u32(a, 0x77770000 + a - RECORD);
    set_handler(OLD_HANDLER);
    psp_store_u32(RECORD + AREA_SUB_RECORD_VTABLE, LEAF_TABLE);
    psp_store_u32(RECORD + AREA_SUB_RECORD_PLACEMENT, PARAMS);
    psp_store_u32(RECORD + AREA_SUB_RECORD_MODEL, MODEL);
    psp_store_u32(RECORD + AREA_SUB_RECORD_SET_RECORD, MODEL_SET);
    psp_store_u32(LEAF_TABLE + AREA_SUB_RECORD_VT_START, SLOT_24_FN);
    // Stored as a halfword although the draw loads one byte; on the little-endian guest that byte
    // is 0x34, which the draw test expects.
    psp_store_u16(PARAMS + AREA_SPINNING_MESH_PLACEMENT_PART, 0x1234);
    psp_store_float(PARAMS + AREA_SPINNING_MESH_PLACEMENT_SCALE, 2.0f);
    psp_store_float(PARAMS + AREA_SPINNING_MESH_PLACEMENT_POSITION, 10.0f);
    psp_store_float(PARAMS + AREA_SPINNING_MESH_PLACEMENT_POSITION + 4, -20.0f);
    psp_store_float(PARAMS + AREA_SPINNING_MESH_PLACEMENT_POSITION + 8, 30.5f);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    psp_store_u32(RENDER_SYSTEM_PTR, RENDER_SYSTEM);
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      // An empty queue fails the test here, so a second, unplanned random draw is caught.
      ASSERT_FALSE(rolls.empty());
      reg(R_V0) = rolls.front();
      rolls.pop_front();
    });
  }
  static void set_handler(u32 seed) {
    // A state pointer takes three words. They get seed, seed + 1 and seed + 2, so a partial copy
    // shows up.
    for (u32 i = 0; i < 3; ++i) psp_store_u32(RECORD + AREA_SUB_RECORD_HANDLER + 4 * i, seed + i);
  }
  static u32 handler(u32 i = 0) { return psp_load_u32(RECORD + AREA_SUB_RECORD_HANDLER + 4 * i); }
  static u32 phase() { return psp_load_u16(RECORD + AREA_SPINNING_MESH_PHASE); }
  static u32 period() { return psp_load_u16(RECORD + AREA_SPINNING_MESH_PERIOD); }
  std::deque<u32> rolls;
};

TEST_F(SpinningMeshTest, InitInstallsTheStartStateAndDestructorUnwinds) {
  // With a seed of 0 the three old handler words are expected to stay; with the other seed all
  // three must be replaced.
  for (u32 seed : {0u, 0x0B000000u}) {
    put_handler(SPINNING_MESH_START_STATE, seed);
    set_handler(OLD_HANDLER);
    reg(R_A0) = RECORD;
    reg(R_A1) = PARAMS + 0x40;
    run(gs::area_spinning_mesh_init::address);
    EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_FLAGS), 3u);
    EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_RENDER_NEXT), 0u);
    EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_RENDER_DEPTH), 0u);
    EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_PLACEMENT), PARAMS + 0x40);
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(handler(i), (seed == 0 ? OLD_HANDLER : seed) + i);
    // The phase sits at offset 0x38, the last word of the fill pattern. The initialiser leaves it
    // so, and the start state is what gives phase and period their first real values.
    EXPECT_EQ(psp_load_u32(RECORD + AREA_SPINNING_MESH_PHASE), 0x77770038u);  // fields left alone
  }
  for (u32 flag : {0u, 1u}) {
    psp_store_u32(RECORD, LEAF_TABLE);
    reg(R_A0) = RECORD;
    reg(R_A1) = flag;
    run(gs::area_spinning_mesh_destruct::address);
    EXPECT_EQ(reg(R_V0), RECORD);
    EXPECT_EQ(psp_load_u32(RECORD), AREA_RECORD_NODE_VTABLE);
    // Still the 3 written by the initialiser above: the destructor changes the table pointer but
    // not the flags.
    EXPECT_EQ(psp_load_u32(RECORD + 4), 3u);
    reg(R_A0) = 0;
    // Primed with another value, so the 0 expected for a null record can't be left over from an
    // earlier call.
    reg(R_V0) = 0x1234;
    run(gs::area_spinning_mesh_destruct::address);
    EXPECT_EQ(reg(R_V0), 0u);
  }
}

// The period takes seven random bits over 200; the leaf's slot +24 runs after the resets and
// before the running state.
TEST_F(SpinningMeshTest, StartDrawsAPeriodThenRunsSlot24ThenTheRunningState) {
  struct Case {
    u32 roll, period, seed;
  };
  // Only the low seven bits count: 0xFFFFFF80 masks to 0 and gives 200, while 0x12345 masks to
  // 0x45, or 69, and gives 269. The last case also has a state seed of 0, where the old handler
  // must stay.
  const Case cases[] = {{0, 200, 0x0C000000}, {0x7F, 327, 0x0C000000}, {0xFFFFFF80, 200, 0x0C000000},
                        {0x12345, 269, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.roll);
    psp_store_u16(RECORD + AREA_SPINNING_MESH_PHASE, 77);
    set_handler(OLD_HANDLER);
    put_handler(SPINNING_MESH_RUN_STATE, c.seed);
    rolls = {c.roll};
    u32 slot_calls = 0;
    // The checks run inside the slot call because the order is what matters: phase and period are
    // already set, yet the handler is still the old one. Looking after the return could not tell
    // the two orders apart.
    fake_fn(SLOT_24_FN, [&] {
      EXPECT_EQ(reg(R_A0), RECORD);
      EXPECT_EQ(phase(), 0u);
      EXPECT_EQ(period(), c.period);
      EXPECT_EQ(handler(), OLD_HANDLER);
      ++slot_calls;
    });
    reg(R_A0) = RECORD;
    run(gs::area_spinning_mesh_start::address);
    EXPECT_TRUE(rolls.empty());
    EXPECT_EQ(slot_calls, 1u);
    EXPECT_EQ(phase(), 0u);
    EXPECT_EQ(period(), c.period);
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(handler(i), (c.seed == 0 ? OLD_HANDLER : c.seed) + i);
    // The flags word still has its fill pattern, 0x77770000 plus offset 4, so the start state did
    // not touch it.
    EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_FLAGS), 0x77770004u);
  }
}

TEST_F(SpinningMeshTest, UpdateStepsThePhaseModuloThePeriod) {
  struct Case {
    u32 phase, period, after;
  };
  // The sum is formed in 32 bits before the divide: 0xFFFF + 1 is 65536, and less 36864 (0x9000)
  // that leaves 28672, or 0x7000. Wrapping to a halfword first would give 0 instead.
  const Case cases[] = {
      {0, 200, 1},       {198, 200, 199}, {199, 200, 0}, {326, 327, 0},
      {0, 0, 1},         {41, 0, 42},     // no period yet: counts up
      {0xFFFF, 0, 0},    // the halfword wraps when it is stored
      {0xFFFF, 0x9000, 0x7000},  // unsigned: 0x10000 mod 0x9000
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.phase << " " << c.period);
    psp_store_u16(RECORD + AREA_SPINNING_MESH_PHASE, c.phase);
    psp_store_u16(RECORD + AREA_SPINNING_MESH_PERIOD, c.period);
    reg(R_A0) = RECORD;
    run(gs::area_spinning_mesh_update::address);
    EXPECT_EQ(phase(), c.after);
    EXPECT_EQ(period(), c.period);
  }
}

TEST_F(SpinningMeshTest, SubmitQueuesAtTheCreationPointOnlyWhileRunning) {
  put_handler(SPINNING_MESH_RUNNING_STATE, 0x0D000000);
  fake_fn(eb::member_pointer_differs::address, [] {
    EXPECT_EQ(guest_regs.r[R_A0], RECORD + AREA_SUB_RECORD_HANDLER);
    EXPECT_EQ(guest_regs.r[R_A1], SPINNING_MESH_RUNNING_STATE);
    u32 differ = 0;
    // Differences of all three words are gathered with XOR and OR, so one differing word is enough
    // to report a mismatch.
    for (u32 i = 0; i < 12; i += 4) differ |= psp_load_u32(guest_regs.r[R_A0] + i) ^ psp_load_u32(guest_regs.r[R_A1] + i);
    guest_regs.r[R_V0] = differ != 0 ? 1 : 0;
  });
  u32 queued = 0;
  fake_fn(eb::draw_list_insert::address, [&] {
    EXPECT_EQ(reg(R_A0), RENDER_SYSTEM);
    EXPECT_EQ(reg(R_A1), 5u);
    EXPECT_EQ(reg(R_A2), RECORD);
    // The depth point is the creation record's position, 16 bytes in, and not a copy in the
    // record.
    EXPECT_EQ(reg(R_A3), PARAMS + 16);
    EXPECT_EQ(reg(R_T0), 0u);
    ++queued;
  });
  struct Case {
    u32 w0, w1, w2;
    bool queues;
  };
  // One full match, then a mismatch in the first word alone, one in the third alone, and a cleared
  // handler. The third case needs a comparison that goes beyond the first word.
  const Case cases[] = {{0x0D000000, 0x0D000001, 0x0D000002, true},
                        {0x0D000001, 0x0D000001, 0x0D000002, false},
                        {0x0D000000, 0x0D000001, 0x0D000003, false},
                        {0, 0, 0, false}};
  for (const Case& c : cases) {
    psp_store_u32(RECORD + AREA_SUB_RECORD_HANDLER, c.w0);
    psp_store_u32(RECORD + AREA_SUB_RECORD_HANDLER + 4, c.w1);
    psp_store_u32(RECORD + AREA_SUB_RECORD_HANDLER + 8, c.w2);
    queued = 0;
    reg(R_A0) = RECORD;
    run(gs::area_spinning_mesh_submit::address);
    EXPECT_EQ(queued, c.queues ? 1u : 0u) << c.w0 << " " << c.w2;
  }
}

// The matrix handed to the world-matrix load: the even scale times a backward turn by the
// phase's share, at the creation point; then the low byte of the group id is drawn.
TEST_F(SpinningMeshTest, DrawTurnsTheScaledMeshByThePhase) {
  struct Case {
    u32 phase, period;
    f32 scale;
    f64 turn;  // in turns
  };
  // The turn is 1 - phase / period: 50 of 200 gives 0.75, and 199 of 200 gives 0.005. Phase 0
  // gives a whole turn, which looks the same as none, so the wrap from the last phase back to 0 is
  // smooth.
  const Case cases[] = {{0, 200, 2.0f, 1.0}, {50, 200, 2.0f, 0.75}, {100, 200, 0.5f, 0.5},
                        {150, 200, 1.0f, 0.25}, {199, 200, 3.0f, 0.005}, {1, 327, 1.5f, 326.0 / 327.0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.phase << "/" << c.period);
    psp_store_u16(RECORD + AREA_SPINNING_MESH_PHASE, c.phase);
    psp_store_u16(RECORD + AREA_SPINNING_MESH_PERIOD, c.period);
    psp_store_float(PARAMS + AREA_SPINNING_MESH_PLACEMENT_SCALE, c.scale);
    u32 loads = 0, draws = 0;
    u32 matrix = 0;
    // The matrix is checked within the call, since it lives on the draw's stack frame and that is
    // given up on return.
    fake_fn(eb::world_matrix_scaled_load::address, [&] {
      matrix = reg(R_A0);
      EXPECT_EQ(reg(R_A1), MODEL + 16);
      const f64 theta = c.turn * 2.0 * M_PI;
      const f64 k = c.scale, co = std::cos(theta), si = std::sin(theta);
      // Row by row, with the position last. For phase 150 of 200 at scale 1 the turn is a quarter,
      // so cosine is 0 and sine 1: the first row becomes (0, 0, -1) and the third (1, 0, 0).
      const f64 want[16] = {k * co, 0, -k * si, 0, 0, k, 0, 0, k * si, 0, k * co, 0, 10.0, -20.0, 30.5, 1.0};
      // The tolerance covers the gap between the draw's single-precision angle and trigonometry
      // and the doubles used here.
      for (u32 i = 0; i < 16; ++i) EXPECT_NEAR(psp_load_float(matrix + 4 * i), want[i], 2e-4) << "entry " << i;
      ++loads;
    });
    fake_fn(eb::model_draw::address, [&] {
      // The world matrix must be loaded before the model is drawn.
      EXPECT_EQ(loads, 1u);
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), MODEL_SET);
      EXPECT_EQ(reg(R_A3), 0x34u);
      ++draws;
    });
    // Taken before the run, as the frame checks below measure from the caller's stack pointer.
    const u32 sp = reg(R_SP);
    reg(R_A0) = RECORD;
    run(gs::area_spinning_mesh_draw::address);
    EXPECT_EQ(loads, 1u);
    EXPECT_EQ(draws, 1u);
    // The draw opens an 80-byte frame with the matrix at its bottom, so the matrix is expected at
    // sp - 80, on a 16-byte boundary.
    EXPECT_EQ(matrix % 16, 0u);
    EXPECT_LT(matrix, sp);  // on the draw's own frame
    EXPECT_GE(matrix + 64, sp - 80);
  }
}

}  // namespace
