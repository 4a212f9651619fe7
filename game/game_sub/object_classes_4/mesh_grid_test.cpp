// The mesh grid: the draw's walk over rows and cells (empty and hidden cells, the group's low
// bits, the turn table), the sort point under the player, the queueing, start and destructor.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_instance.h"
#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/area_leaf_test_fixture.h"
#include "game/game_sub/object_classes_4/mesh_grid.h"
#include "game_records/eboot/game_state.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Guest addresses for the fake structures, spaced so that none overlaps another: the closest pair,
// CELLS and TURNS, lies 0x8000 bytes apart.
constexpr u32 RECORD = 0x08D00000;
constexpr u32 GRID = 0x08D10000;
constexpr u32 LEAF_TABLE = 0x08D30000;
constexpr u32 SLOT_24_FN = 0x08D40000;
constexpr u32 MODEL = 0x08D60000;
constexpr u32 MODEL_SET = 0x08D70000;
constexpr u32 CELLS = 0x08D80000;
constexpr u32 TURNS = 0x08D88000;
constexpr u32 CAMERA = 0x08E00000;
constexpr u32 GAME_STATE = 0x08DB0000;
constexpr u32 PLAYER_MANAGER = 0x08DC0000;
constexpr u32 PLAYER = 0x08DD0000;
constexpr u32 OLD_HANDLER = 0x0A000000;
constexpr double PI = 3.14159265358979323846;

// Serves both lists: a camera question fills x and z only, leaving part 0 and m empty, while a
// draw also carries the group number and the full 16-float matrix.
struct Drawn {
  f32 x, z;
  u32 part;
  std::vector<f32> m;
};

// The draw runs against three fakes that pass data along in call order: the camera fake logs the
// point and answers from hidden, the matrix fake saves the matrix in last, and the model fake
// joins last with the group in a3. A draw without a matrix load before it would therefore log the
// previous cell's matrix.
class MeshGridTest : public AreaLeafTest {
 protected:
  void SetUp() override {
    AreaLeafTest::SetUp();
    // Each word holds its own offset under 0x7777, so a word the code must not touch can be
    // recognised later. The fill comes first because the fields set below lie over it.
    for (u32 a = RECORD; a < RECORD + 80; a += 4) psp_store_u32(a, 0x77770000 + a - RECORD);
    for (u32 i = 0; i < 3; ++i) psp_store_u32(RECORD + AREA_SUB_RECORD_HANDLER + 4 * i, OLD_HANDLER + i);
    psp_store_u32(RECORD + AREA_SUB_RECORD_VTABLE, LEAF_TABLE);
    psp_store_u32(RECORD + AREA_SUB_RECORD_PLACEMENT, GRID);
    psp_store_u32(RECORD + AREA_SUB_RECORD_MODEL, MODEL);
    psp_store_u32(RECORD + AREA_SUB_RECORD_SET_RECORD, MODEL_SET);
    psp_store_u32(LEAF_TABLE + AREA_SUB_RECORD_VT_START, SLOT_24_FN);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_float(GRID + AREA_MESH_GRID_PLACEMENT_X0, 100.0f);
    psp_store_float(GRID + AREA_MESH_GRID_PLACEMENT_Z0, -200.0f);
    psp_store_float(GRID + AREA_MESH_GRID_PLACEMENT_X_STEP, 10.0f);
    psp_store_float(GRID + AREA_MESH_GRID_PLACEMENT_Z_STEP, 20.0f);
    psp_store_float(GRID + AREA_MESH_GRID_PLACEMENT_RADIUS, 7.5f);
    psp_store_float(GRID + AREA_MESH_GRID_PLACEMENT_DISTANCE, 900.0f);
    psp_store_u32(GRID + AREA_MESH_GRID_PLACEMENT_CELLS, CELLS);
    fake_fn(eb::camera_sphere_visible_far::address, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      EXPECT_EQ(guest_regs.f[12], 7.5f);
      EXPECT_EQ(guest_regs.f[13], -900.0f);
      const f32 x = psp_load_float(reg(R_A1)), z = psp_load_float(reg(R_A1) + 8);
      EXPECT_EQ(psp_load_float(reg(R_A1) + 4), 0.0f);
      asked.push_back({x, z, 0, {}});
      // The key stays unique while z is well within 10,000: x 120 and z -180 give 1,199,820. With
      // hidden empty, every cell counts as visible.
      reg(R_V0) = hidden.count(static_cast<int>(x) * 10000 + static_cast<int>(z)) ? 0 : 1;
    });
    fake_fn(eb::world_matrix_scaled_load::address, [this] {
      EXPECT_EQ(reg(R_A1), MODEL + MODEL_INSTANCE_SCALE);
      last.clear();
      // Copied out at once, since the matrix sits in the draw's stack frame and is rebuilt for the
      // next cell. Floats 12 and 14 are its x and z translation.
      for (u32 i = 0; i < 16; ++i) last.push_back(psp_load_float(reg(R_A0) + 4 * i));
    });
    fake_fn(eb::model_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), MODEL_SET);
      drawn.push_back({last[12], last[14], reg(R_A3), last});
    });
  }
  // Counts are stored as 16 bits and read back signed, so 0xFFFF means -1. Cells lie row after
  // row: with 3 columns, row 1 column 2 is byte 5.
  static void grid(u32 columns, u32 rows, std::vector<u32> cells) {
    psp_store_u16(GRID + AREA_MESH_GRID_PLACEMENT_COLUMNS, columns);
    psp_store_u16(GRID + AREA_MESH_GRID_PLACEMENT_ROWS, rows);
    for (u32 i = 0; i < cells.size(); ++i) psp_store_u8(CELLS + i, cells[i]);
  }
  // Clears the logs so that a test can draw repeatedly; hidden is kept between draws.
  void draw() {
    asked.clear();
    drawn.clear();
    reg(R_A0) = RECORD;
    run(gs::area_mesh_grid_draw::address);
  }
  std::set<int> hidden;  // x * 10000 + z of the cells the camera cannot see
  std::vector<Drawn> asked, drawn;
  std::vector<f32> last;
};

// Cells row after row from the corner; 255 is empty (not even tested), hidden cells draw
// nothing, and only a byte's low four bits name the group.
TEST_F(MeshGridTest, DrawsTheVisibleFilledCellsRowByRow) {
  // 0xFE differs from the empty byte by one bit yet is a filled cell of group 14, and 0x1F gives
  // group 15.
  grid(3, 2, {0x01, 0xFF, 0x1F, 0xFE, 0x02, 0x10});
  hidden.insert(120 * 10000 + (-180));  // row 1, column 2
  draw();
  ASSERT_EQ(asked.size(), 5u);
  // x is 100 + 10 * column and z is -200 + 20 * row. The empty cell at x 110 is missing, but x
  // still steps past it to 120.
  const f32 want_asked[5][2] = {{100, -200}, {120, -200}, {100, -180}, {110, -180}, {120, -180}};
  for (u32 i = 0; i < 5; ++i) {
    EXPECT_EQ(asked[i].x, want_asked[i][0]) << i;
    EXPECT_EQ(asked[i].z, want_asked[i][1]) << i;
  }
  ASSERT_EQ(drawn.size(), 4u);
  const u32 parts[4] = {1, 15, 14, 2};
  // The same index fits both lists only because the hidden cell is the last one asked about.
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(drawn[i].part, parts[i]) << i;
    EXPECT_EQ(drawn[i].x, want_asked[i][0]);
    EXPECT_EQ(drawn[i].z, want_asked[i][1]);
    for (u32 k = 0; k < 12; ++k) EXPECT_EQ(drawn[i].m[k], k % 5 == 0 ? 1.0f : 0.0f);  // no turn table
    EXPECT_EQ(drawn[i].m[13], 0.0f);
    EXPECT_EQ(drawn[i].m[15], 1.0f);
  }
}

TEST_F(MeshGridTest, NoRowsOrNoColumnsDrawNothing) {
  // As signed values 0xFFFF is -1 and 0x8000 is -32,768, so both count as none. The cell bytes are
  // 0, which is a filled cell, so a wrongly entered loop would reach the camera fake.
  for (const auto& [columns, rows] : {std::pair{3u, 0u}, std::pair{3u, 0xFFFFu}, std::pair{0u, 2u}, std::pair{0x8000u, 2u}}) {
    grid(columns, rows, {0, 0, 0, 0, 0, 0});
    draw();
    EXPECT_TRUE(asked.empty()) << columns << "x" << rows;
  }
}

// A turn entry of 16,384 is a quarter turn: rows (cos, 0, -sin), (0, 1, 0), (sin, 0, cos).
TEST_F(MeshGridTest, TheTurnTableTurnsEachCellAboutY) {
  grid(2, 1, {3, 4});
  psp_store_u32(GRID + AREA_MESH_GRID_PLACEMENT_TURNS, TURNS);
  psp_store_u16(TURNS, 16384);
  // Entries are two bytes each, in cell order; 0x2000 is 8,192 of 65,536, an eighth of a turn,
  // with sine and cosine both near 0.7071.
  psp_store_u16(TURNS + 2, 0x2000);
  draw();
  ASSERT_EQ(drawn.size(), 2u);
  for (u32 i = 0; i < 2; ++i) {
    const double t = (i == 0 ? 16384 : 0x2000) * 2 * PI / 65536;
    const double want[12] = {std::cos(t), 0, -std::sin(t), 0, 0, 1, 0, 0, std::sin(t), 0, std::cos(t), 0};
    // The draw works in single precision, hence the tolerance; the translation below involves no
    // trigonometry and is compared exactly.
    for (u32 k = 0; k < 12; ++k) EXPECT_NEAR(drawn[i].m[k], want[k], 1e-6) << i << " " << k;
    EXPECT_EQ(drawn[i].m[12], i == 0 ? 100.0f : 110.0f);
    EXPECT_EQ(drawn[i].m[14], -200.0f);
    EXPECT_EQ(drawn[i].m[15], 1.0f);
  }
}

TEST_F(MeshGridTest, TheSortPointFollowsThePlayerOnTheGround) {
  psp_store_u32(GAME_STATE_PTR, GAME_STATE);
  psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, 2);
  psp_store_u32(PLAYER_MANAGER_PTR, PLAYER_MANAGER);
  fake_fn(eb::player_table_get::address, [this] {
    EXPECT_EQ(reg(R_A0), PLAYER_MANAGER);
    EXPECT_EQ(reg(R_A1), 2u);
    reg(R_V0) = PLAYER;
  });
  psp_store_float(PLAYER + 512, 31.0f);
  // A height other than zero, so that the 0 expected in the sort point shows it is not copied from
  // the player.
  psp_store_float(PLAYER + 516, 32.0f);
  psp_store_float(PLAYER + 520, 33.0f);
  reg(R_A0) = RECORD;
  run(gs::area_mesh_grid_update::address);
  EXPECT_EQ(psp_load_float(RECORD + AREA_MESH_GRID_SORT_POINT), 31.0f);
  EXPECT_EQ(psp_load_float(RECORD + AREA_MESH_GRID_SORT_POINT + 4), 0.0f);
  EXPECT_EQ(psp_load_float(RECORD + AREA_MESH_GRID_SORT_POINT + 8), 33.0f);
  // SetUp left OLD_HANDLER in the record's first handler word, so giving the running state the
  // same value makes the record count as running, which the submit requires.
  put_handler(MESH_GRID_RUNNING_STATE, OLD_HANDLER);
  fake_queue(RECORD, MESH_GRID_RUNNING_STATE);
  // The queue gets the address of the sort point inside the record, not a copy of its coordinates.
  EXPECT_EQ(queue(gs::area_mesh_grid_submit::address, RECORD), (std::vector<Queued>{{6, RECORD + AREA_MESH_GRID_SORT_POINT, 1}}));
}

TEST_F(MeshGridTest, InitStartAndDestructor) {
  put_handler(MESH_GRID_START_STATE, 0x0C000000);
  reg(R_A0) = RECORD;
  reg(R_A1) = 0x1234;
  reg(R_A2) = GRID;
  // Wipes the value from SetUp, so that finding GRID afterwards proves the initialiser stored a2.
  psp_store_u32(RECORD + AREA_SUB_RECORD_PLACEMENT, 0);
  run(gs::area_mesh_grid_init::address);
  EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_FLAGS), 3u);
  EXPECT_EQ(psp_load_u32(RECORD + AREA_MESH_GRID_CREATOR_WORD), 0x1234u);
  EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_PLACEMENT), GRID);
  EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_HANDLER), 0x0C000000u);
  // Differs from the start state's handler, so the last handler check can tell the two states
  // apart.
  put_handler(MESH_GRID_RUN_STATE, 0x0D000000);
  u32 slot_calls = 0;
  fake_fn(SLOT_24_FN, [&] {
    // Checked inside the slot call, which pins the order: the sort point is cleared before the
    // leaf's own start function runs.
    for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_u32(RECORD + AREA_MESH_GRID_SORT_POINT + 4 * i), 0u);
    ++slot_calls;
  });
  reg(R_A0) = RECORD;
  run(gs::area_mesh_grid_start::address);
  EXPECT_EQ(slot_calls, 1u);
  // The word just after the sort point, at offset 76, still has its fill pattern, so the start
  // clears 12 bytes and no more.
  EXPECT_EQ(psp_load_u32(RECORD + AREA_MESH_GRID_SORT_POINT + 12), 0x7777004Cu);
  EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_HANDLER), 0x0D000000u);
  reg(R_A0) = RECORD;
  run(gs::area_mesh_grid_destruct::address);
  EXPECT_EQ(reg(R_V0), RECORD);
  // The first word ends as the node's table, in place of the leaf's.
  EXPECT_EQ(psp_load_u32(RECORD), AREA_RECORD_NODE_VTABLE);
}

}  // namespace
