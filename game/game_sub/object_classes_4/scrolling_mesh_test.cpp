// The scrolling mesh: its placing and tilt draw, scroll steps, queueing, tilted draw with its
// texture offset, initialiser and destructor.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <deque>

#include "game/game_sub/managed_objects/managed_objects_test_fixture.h"
#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/scrolling_mesh.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Guest addresses for the structures the tests build, each 0x10000 or more from the next so that a
// write past one structure does not land in another. OLD_HANDLER is no address in use here but a
// seed for handler words that a test expects to be either replaced or kept.
constexpr u32 RECORD = 0x08D00000;
constexpr u32 PARAMS = 0x08D10000;
constexpr u32 WORK_AREA = 0x08D20000;
constexpr u32 LEAF_TABLE = 0x08D30000;
constexpr u32 GE_LIST = 0x08D50000;
constexpr u32 MODEL = 0x08D60000;
constexpr u32 MODEL_SET = 0x08D70000;
constexpr u32 RENDER_SYSTEM = 0x08D80000;
constexpr u32 OLD_HANDLER = 0x0A000000;

class ScrollingMeshTest : public ManagedObjectsTest {
 protected:
  void SetUp() override {
    ManagedObjectsTest::SetUp();
    // Each word of the record holds 0x77770000 plus its own offset, so a field that was left alone
    // can be told from a written one: the word at offset 0x40 reads 0x77770040 until something
    // stores there.
    for (u32 a = RECORD; a < RECORD + 96; a += 4) psp_store_u32(a, 0x77770000 + a - RECORD);
    set_handler(OLD_HANDLER);
    psp_store_u32(RECORD + AREA_SUB_RECORD_VTABLE, LEAF_TABLE);
    psp_store_u32(RECORD + AREA_SUB_RECORD_PLACEMENT, PARAMS);
    psp_store_u32(RECORD + AREA_SUB_RECORD_MODEL, MODEL);
    psp_store_u32(RECORD + AREA_SUB_RECORD_SET_RECORD, MODEL_SET);
    // Wider than a byte on purpose: the draw test expects 0xAB in a3, so only the low byte may
    // reach the model draw.
    psp_store_u16(PARAMS + AREA_SCROLLING_MESH_PLACEMENT_PART, 0x12AB);
    psp_store_u16(PARAMS + AREA_SCROLLING_MESH_PLACEMENT_PERIOD, 4);
    // As floats these words are 8, 9, 10 and 11. They all differ, so a swapped or skipped word
    // shows up when the start test compares the copy.
    for (u32 i = 0; i < 4; ++i) psp_store_u32(PARAMS + AREA_SCROLLING_MESH_PLACEMENT_PLACE + 4 * i, 0x41000000 + 0x100000 * i);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    psp_store_u32(RENDER_SYSTEM_PTR, RENDER_SYSTEM);
    psp_store_u32(GE_LIST_CURSOR_PTR, GE_LIST);
    // Stands in for the random source by handing out the queued rolls in order. A draw beyond the
    // queued ones fails at the empty check, so a test must fill rolls before it runs code that
    // draws.
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      ASSERT_FALSE(rolls.empty());
      reg(R_V0) = rolls.front();
      rolls.pop_front();
    });
  }
  // A handler is three words: seed, seed + 1 and seed + 2. The differing words reveal a copy that
  // is partial or out of order.
  static void set_handler(u32 seed) {
    for (u32 i = 0; i < 3; ++i) psp_store_u32(RECORD + AREA_SUB_RECORD_HANDLER + 4 * i, seed + i);
  }
  static u32 handler(u32 i = 0) { return psp_load_u32(RECORD + AREA_SUB_RECORD_HANDLER + 4 * i); }
  static u32 phase() { return psp_load_u16(RECORD + AREA_SCROLLING_MESH_PHASE); }
  static s32 tilt(u32 axis) { return static_cast<s32>(psp_load_u32(RECORD + AREA_SCROLLING_MESH_TILT + 4 * axis)); }
  std::deque<u32> rolls;
};

TEST_F(ScrollingMeshTest, InitInstallsTheStartStateAndDestructorUnwinds) {
  // With seed 0 the state's first word is 0, and the record must then keep its old handler. A
  // nonzero seed must replace all three words.
  for (u32 seed : {0u, 0x0B000000u}) {
    put_handler(SCROLLING_MESH_START_STATE, seed);
    set_handler(OLD_HANDLER);
    reg(R_A0) = RECORD;
    // Differs from the pointer SetUp stored, so the placement check passes only if the initialiser
    // wrote the field.
    reg(R_A1) = PARAMS + 0x40;
    run(gs::area_scrolling_mesh_init::address);
    EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_FLAGS), 3u);
    EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_RENDER_NEXT), 0u);
    EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_RENDER_DEPTH), 0u);
    EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_PLACEMENT), PARAMS + 0x40);
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(handler(i), (seed == 0 ? OLD_HANDLER : seed) + i);
    EXPECT_EQ(psp_load_u32(RECORD + AREA_SCROLLING_MESH_TILT), 0x77770040u);  // left for the start
  }
  for (u32 flag : {0u, 1u}) {
    // Put back for each flag value, because the previous pass has already replaced the table
    // pointer with the base one.
    psp_store_u32(RECORD, LEAF_TABLE);
    reg(R_A0) = RECORD;
    reg(R_A1) = flag;
    run(gs::area_scrolling_mesh_destruct::address);
    EXPECT_EQ(reg(R_V0), RECORD);
    EXPECT_EQ(psp_load_u32(RECORD), AREA_RECORD_NODE_VTABLE);
    EXPECT_EQ(psp_load_u32(RECORD + 4), 3u);
    reg(R_A0) = 0;
    // A leftover value in v0, so that the 0 expected for a null record has to be set by the
    // destructor itself.
    reg(R_V0) = 0x1234;
    run(gs::area_scrolling_mesh_destruct::address);
    EXPECT_EQ(reg(R_V0), 0u);
  }
}

// Three draws, x then y then z, each four low bits less 8; the place's four words copied; no
// call through the virtual table.
TEST_F(ScrollingMeshTest, StartPlacesAndDrawsThreeTilts) {
  struct Case {
    u32 rolls[3];
    s32 tilts[3];
    u32 seed;
  };
  // Traced: 0xF gives 15 - 8 = 7, 0xFFF3 gives 3 - 8 = -5 and 0x12340001 gives 1 - 8 = -7, so the
  // higher bits must not matter. The last case has a run state with seed 0, which leaves the old
  // handler in place.
  const Case cases[] = {{{0, 0xF, 8}, {-8, 7, 0}, 0x0C000000},
                        {{0xFFF3, 0x12340001, 0x7}, {-5, -7, -1}, 0x0C000000},
                        {{9, 10, 11}, {1, 2, 3}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rolls[0]);
    set_handler(OLD_HANDLER);
    put_handler(SCROLLING_MESH_RUN_STATE, c.seed);
    psp_store_u32(LEAF_TABLE + AREA_SUB_RECORD_VT_START, 0);
    rolls = {c.rolls[0], c.rolls[1], c.rolls[2]};
    // A nonzero phase, so the later check proves that the start leaves the phase as it finds it.
    psp_store_u16(RECORD + AREA_SCROLLING_MESH_PHASE, 3);
    reg(R_A0) = RECORD;
    run(gs::area_scrolling_mesh_start::address);
    // Together with the fake's empty check this pins the number of draws to exactly three.
    EXPECT_TRUE(rolls.empty());
    for (u32 a = 0; a < 3; ++a) EXPECT_EQ(tilt(a), c.tilts[a]) << "axis " << a;
    for (u32 i = 0; i < 4; ++i) {
      EXPECT_EQ(psp_load_u32(RECORD + AREA_SCROLLING_MESH_POSITION + 4 * i), 0x41000000u + 0x100000 * i);
    }
    EXPECT_EQ(phase(), 3u);
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(handler(i), (c.seed == 0 ? OLD_HANDLER : c.seed) + i);
  }
}

TEST_F(ScrollingMeshTest, UpdateStepsThePhaseModuloTheCreationPeriod) {
  struct Case {
    u32 phase, period, after;
  };
  // Period 0 means no folding: 41 becomes 42, and 0xFFFF wraps to 0 in the 16-bit field. With
  // period 0x9000 the remainder is taken before the sum is cut to 16 bits: 0x10000 - 0x9000 =
  // 0x7000, where cutting first would give 0.
  const Case cases[] = {
      {0, 4, 1}, {2, 4, 3}, {3, 4, 0}, {5, 4, 2},  // a phase past the period folds back
      {0, 0, 1}, {41, 0, 42}, {0xFFFF, 0, 0}, {0xFFFF, 0x9000, 0x7000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.phase << " " << c.period);
    psp_store_u16(RECORD + AREA_SCROLLING_MESH_PHASE, c.phase);
    psp_store_u16(PARAMS + AREA_SCROLLING_MESH_PLACEMENT_PERIOD, c.period);
    reg(R_A0) = RECORD;
    run(gs::area_scrolling_mesh_update::address);
    EXPECT_EQ(phase(), c.after);
    EXPECT_EQ(psp_load_u16(PARAMS + AREA_SCROLLING_MESH_PLACEMENT_PERIOD), c.period);
  }
}

TEST_F(ScrollingMeshTest, SubmitQueuesAtItsPlaceOnlyWhileRunning) {
  put_handler(SCROLLING_MESH_RUNNING_STATE, 0x0D000000);
  // Compares all three words and returns 1 if any pair differs, so 0 means that the record is in
  // the running state.
  fake_fn(eb::member_pointer_differs::address, [] {
    EXPECT_EQ(guest_regs.r[R_A0], RECORD + AREA_SUB_RECORD_HANDLER);
    EXPECT_EQ(guest_regs.r[R_A1], SCROLLING_MESH_RUNNING_STATE);
    u32 differ = 0;
    for (u32 i = 0; i < 12; i += 4) differ |= psp_load_u32(guest_regs.r[R_A0] + i) ^ psp_load_u32(guest_regs.r[R_A1] + i);
    guest_regs.r[R_V0] = differ != 0 ? 1 : 0;
  });
  u32 queued = 0;
  fake_fn(eb::draw_list_insert::address, [&] {
    EXPECT_EQ(reg(R_A0), RENDER_SYSTEM);
    EXPECT_EQ(reg(R_A1), 5u);
    EXPECT_EQ(reg(R_A2), RECORD);
    EXPECT_EQ(reg(R_A3), RECORD + 80);
    EXPECT_EQ(reg(R_T0), 0u);
    ++queued;
  });
  // The last column is the expected number of insertions. The second case differs only in the
  // first word and the third only in the last, so a comparison that stops short would queue
  // wrongly.
  const u32 cases[][4] = {{0x0D000000, 0x0D000001, 0x0D000002, 1}, {0x0C000000, 0x0D000001, 0x0D000002, 0},
                          {0x0D000000, 0x0D000001, 0x0D000003, 0}, {0, 0, 0, 0}};
  for (const auto& c : cases) {
    for (u32 i = 0; i < 3; ++i) psp_store_u32(RECORD + AREA_SUB_RECORD_HANDLER + 4 * i, c[i]);
    queued = 0;
    reg(R_A0) = RECORD;
    run(gs::area_scrolling_mesh_submit::address);
    EXPECT_EQ(queued, c[3]) << c[0] << " " << c[2];
  }
}

// The tilts compose x first, then y, then z, for row vectors; the u offset is the phase's share
// of the period and is put back to 0 after the mesh group.
TEST_F(ScrollingMeshTest, DrawTiltsScrollsAndPutsTheOffsetBack) {
  struct Case {
    s32 tilt[3];
    u32 phase, period;
    f32 u;
  };
  // Angles count 65536 to the turn, so 4096 is 22.5 degrees and 8192 is 45. The u column is phase
  // / period, for example 7 / 10 = 0.7.
  const Case cases[] = {{{0, 0, 0}, 0, 4, 0.0f},        {{-8, 7, 3}, 1, 4, 0.25f},
                        {{4096, 0, 0}, 2, 4, 0.5f},     {{0, 8192, -4096}, 3, 4, 0.75f},
                        {{2000, -3000, 5000}, 7, 10, 0.7f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tilt[0] << " " << c.tilt[1] << " " << c.tilt[2]);
    for (u32 a = 0; a < 3; ++a) psp_store_u32(RECORD + AREA_SCROLLING_MESH_TILT + 4 * a, static_cast<u32>(c.tilt[a]));
    for (u32 i = 0; i < 4; ++i) psp_store_float(RECORD + AREA_SCROLLING_MESH_POSITION + 4 * i, 5.0f * static_cast<f32>(i + 1));
    psp_store_u16(RECORD + AREA_SCROLLING_MESH_PHASE, c.phase);
    psp_store_u16(PARAMS + AREA_SCROLLING_MESH_PLACEMENT_PERIOD, c.period);
    // Rewound for each case, since the checks below expect the two words at the very start of the
    // list.
    psp_store_u32(GE_LIST_CURSOR_PTR, GE_LIST);
    // The expected matrix: Rx x Ry x Rz for row vectors.
    f64 m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (u32 a = 0; a < 3; ++a) {
      const f64 t = c.tilt[a] * 2.0 * M_PI / 65536.0, co = std::cos(t), si = std::sin(t);
      const f64 rx[3][3] = {{1, 0, 0}, {0, co, si}, {0, -si, co}};
      const f64 ry[3][3] = {{co, 0, -si}, {0, 1, 0}, {si, 0, co}};
      const f64 rz[3][3] = {{co, si, 0}, {-si, co, 0}, {0, 0, 1}};
      const f64(&r)[3][3] = a == 0 ? rx : a == 1 ? ry : rz;
      // The product goes to a separate array because every element of a row of m is still needed
      // while that row's results are formed.
      f64 o[3][3];
      for (u32 i = 0; i < 3; ++i)
        for (u32 j = 0; j < 3; ++j) o[i][j] = m[i][0] * r[0][j] + m[i][1] * r[1][j] + m[i][2] * r[2][j];
      for (u32 i = 0; i < 3; ++i)
        for (u32 j = 0; j < 3; ++j) m[i][j] = o[i][j];
    }
    u32 loads = 0, draws = 0;
    fake_fn(eb::world_matrix_scaled_load::address, [&] {
      const u32 l = reg(R_A0);
      EXPECT_EQ(l % 16, 0u);
      EXPECT_EQ(reg(R_A1), MODEL + 16);
      // The cursor has not moved yet, so the matrix load must come before the first texture offset
      // word.
      EXPECT_EQ(psp_load_u32(GE_LIST_CURSOR_PTR), GE_LIST);
      for (u32 i = 0; i < 3; ++i) {
        for (u32 j = 0; j < 3; ++j) EXPECT_NEAR(psp_load_float(l + 16 * i + 4 * j), m[i][j], 1e-5) << i << "," << j;
        // Compared as bits, so a negative zero would fail here too.
        EXPECT_EQ(psp_load_u32(l + 16 * i + 12), 0u);
      }
      EXPECT_EQ(psp_load_float(l + 48), 5.0f);
      EXPECT_EQ(psp_load_float(l + 52), 10.0f);
      EXPECT_EQ(psp_load_float(l + 56), 15.0f);
      // The position's fourth word is 20 in this test, so a 1 here shows that it is not copied
      // into the matrix.
      EXPECT_EQ(psp_load_float(l + 60), 1.0f);
      ++loads;
    });
    fake_fn(eb::model_draw::address, [&] {
      EXPECT_EQ(loads, 1u);
      // One word has been written by now: the offset must be in the list before the model is
      // drawn, and its reset may only follow afterwards.
      EXPECT_EQ(psp_load_u32(GE_LIST_CURSOR_PTR), GE_LIST + 4);
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), MODEL_SET);
      EXPECT_EQ(reg(R_A3), 0xABu);
      ++draws;
    });
    reg(R_A0) = RECORD;
    run(gs::area_scrolling_mesh_draw::address);
    EXPECT_EQ(loads, 1u);
    EXPECT_EQ(draws, 1u);
    EXPECT_EQ(psp_load_u32(GE_LIST_CURSOR_PTR), GE_LIST + 8);
    // The command sits in the top byte and the float loses its low 8 bits: 0.25 is 0x3E800000,
    // which gives 0x4A3E8000.
    EXPECT_EQ(psp_load_u32(GE_LIST), 0x4A000000u | (std::bit_cast<u32>(c.u) >> 8));
    EXPECT_EQ(psp_load_u32(GE_LIST + 4), 0x4A000000u);
  }
}

}  // namespace
