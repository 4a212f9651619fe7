/*
 * Runs the class-6 glow draw and the slot release against emulated memory, with the model and
 * command calls replaced by fakes that log their arguments. The fixture's setup places a camera, a
 * model set, a draw node and scale tables, and puts the object in the current area. Each draw
 * rewinds the command list and then compares the event log, the matrices captured by the fakes and
 * the words appended to the list. The release test checks the freed slot and the cleared field
 * instead.
 */
#include <string>
#include <vector>

#include "game/game_task/task_object_classes/task_object_classes_test_fixture.h"
#include "game_records/eboot/camera.h"

namespace gt = game::game_task;

namespace {

constexpr u32 CAMERA = 0x08C90000, OBJECTS = 0x08D00000, NODE = 0x08C5A000, GE = 0x08C98000;
constexpr u32 MODEL = OBJECTS + 0x19040, TEXTURES = OBJECTS + 0x19460;
constexpr u32 AREA = 0x6AF0E;

using Events = std::vector<std::string>;

class Class6GlowTest : public TaskClassTest {
 protected:
  // One entry per pass, in draw order: index 0 is group 64 and index 1 is group 66. The values are
  // copied out during the call because both passes build their matrix in the same stack space.
  std::vector<std::vector<f32>> matrices;
  void SetUp() override {
    TaskClassTest::SetUp();
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(OBJECT_MANAGER_PTR, OBJECTS);
    psp_store_u32(GE_LIST_CURSOR_PTR, GE);
    psp_store_u16(STATE + AREA, 5);
    psp_store_u16(OBJECT + 24, 5);
    // The i / 3 term skips the fourth word of each 16-byte row: i = 2 lands at +8 and i = 3 at
    // +16, giving four rows of three floats.
    for (u32 i = 0; i < 12; ++i) psp_store_float(CAMERA + CAMERA_TO_WORLD + 4 * i + 4 * (i / 3), 1.0f + i);
    for (u32 i = 0; i < 3; ++i) psp_store_float(NODE + 32 + 4 * i, 100.0f + i);
    const u32 tables[] = {0x09BFEDB0, 0x09BFEDC8, 0x09BFEDE0};
    for (u32 t = 0; t < 3; ++t) {
      for (u32 r = 0; r < 6; ++r) {
        // The tables start 24 bytes apart, two rows of 12, so writing six rows runs into the next
        // table. Ascending t matters: the later table overwrites the overrun, leaving rows 10 and
        // 11 in the first, 20 and 21 in the second, and 30 to 35 in the third.
        for (u32 k = 0; k < 3; ++k) psp_store_float(tables[t] + 12 * r + 4 * k, 10.0f * (t + 1) + r + 0.25f * k);
      }
    }
    fake_fn(game::eboot::model_part_alpha_set::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      log("alpha " + str(reg(R_A1)) + " " + str(reg(R_A2)));
    });
    fake_fn(game::eboot::world_matrix_scale_load::address, [this] {
      EXPECT_EQ(reg(R_A1), MODEL + 16);
      EXPECT_EQ(psp_load_u32(psp_load_u32(GE_LIST_CURSOR_PTR) - 4), 0xDBFF1007u);  // the test just before
      std::vector<f32> m;
      for (u32 i = 0; i < 16; ++i) m.push_back(psp_load_float(reg(R_A0) + 4 * i));
      matrices.push_back(m);
      log("matrix");
    });
    fake_fn(game::eboot::model_part_color2_set::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      log("colour " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)) + " " + str(reg(R_T0)));
    });
    fake_fn(game::eboot::model_set_word4::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      log("blend " + str(reg(R_A1)) + " " + str(reg(R_A2)));
    });
    fake_fn(game::eboot::model_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), TEXTURES);
      log("draw " + str(reg(R_A3)));
    });
    logged(gt::task_slot_free::address, "free", {R_A0, R_A1});
  }
  Events pass(u32 group) {
    return {"alpha " + str(group) + " 255", "matrix", "colour " + str(group) + " 255 255 191",
            "blend " + str(group) + " 2", "draw " + str(group)};
  }
  void draw(u32 role) {
    psp_store_u32(NODE + 16, role);
    // Rewinding the cursor lets each case find its words from GE on.
    psp_store_u32(GE_LIST_CURSOR_PTR, GE);
    matrices.clear();
    reg(R_A0) = OBJECT;
    reg(R_A1) = NODE;
    run(gt::task_object_draw_billboard_pair::address);
  }
  // The expected matrix: camera rows scaled by the row's (x, y, z), the node's position.
  std::vector<f32> expected(u32 table, u32 row) {
    // Multiplies in floats just as the draw does, so the results can be compared exactly.
    std::vector<f32> m;
    for (u32 k = 0; k < 3; ++k) {
      const f32 s = psp_load_float(table + 12 * row + 4 * k);
      for (u32 j = 0; j < 3; ++j) m.push_back(s * psp_load_float(CAMERA + CAMERA_TO_WORLD + 16 * k + 4 * j));
      m.push_back(0.0f);
    }
    for (u32 j = 0; j < 3; ++j) m.push_back(100.0f + j);
    m.push_back(1.0f);
    return m;
  }
};

// Both passes with their scale rows: the node role picks the halfword whose bit 0 is the row;
// state 1 with an index below 6 takes the state row in the second pass.
TEST_F(Class6GlowTest, DrawsTwoCameraFacingPasses) {
  // In the third case role 1 reads 3, whose bit 0 gives row 1, and state 2 keeps the second table
  // although index 2 is below 6. Indices 5 and 6 sit on either side of the limit.
  const struct {
    u32 role, bits0, bits1, state, index;
    u32 first_row, second_table, second_row;
  } cases[] = {
      {0, 1, 0, 0, 0, 1, 0x09BFEDC8, 1}, {1, 1, 0, 0, 0, 0, 0x09BFEDC8, 0}, {1, 0, 3, 2, 2, 1, 0x09BFEDC8, 1},
      {0, 0, 0, 1, 5, 0, 0x09BFEDE0, 5}, {0, 0, 0, 1, 6, 0, 0x09BFEDC8, 0}, {0, 2, 0, 1, 0, 0, 0x09BFEDE0, 0},
  };
  for (const auto& c : cases) {
    psp_store_u16(OBJECT + 306, c.bits0);
    psp_store_u16(OBJECT + 318, c.bits1);
    psp_store_u8(OBJECT + 241, c.state);
    psp_store_u16(OBJECT + 276, c.index);
    draw(c.role);
    Events want = pass(64);
    for (const std::string& e : pass(66)) want.push_back(e);
    EXPECT_EQ(take(), want);
    ASSERT_EQ(matrices.size(), 2u);
    EXPECT_EQ(matrices[0], expected(0x09BFEDB0, c.first_row)) << c.role << " " << c.state << " " << c.index;
    EXPECT_EQ(matrices[1], expected(c.second_table, c.second_row)) << c.role << " " << c.state << " " << c.index;
    // Three words of 4 bytes: one glow test per pass, then a single default test after both.
    EXPECT_EQ(psp_load_u32(GE_LIST_CURSOR_PTR), GE + 12);
    EXPECT_EQ(psp_load_u32(GE), 0xDBFF1007u);
    EXPECT_EQ(psp_load_u32(GE + 4), 0xDBFF1007u);
    EXPECT_EQ(psp_load_u32(GE + 8), 0xDBFF0006u);
  }
}

// A negative state index is below 6 as a signed halfword: the state rows are read before the
// table, as the guest does.
TEST_F(Class6GlowTest, NegativeStateIndexReadsBeforeTheTable) {
  psp_store_u8(OBJECT + 241, 1);
  psp_store_u16(OBJECT + 276, 0xFFFF);
  draw(0);
  take();
  ASSERT_EQ(matrices.size(), 2u);
  // Index -1 reads 12 bytes before the state table, which is row 1 of the second table: 21 times
  // the camera's 1.
  EXPECT_EQ(matrices[1][0], psp_load_float(0x09BFEDE0 - 12) * psp_load_float(CAMERA + CAMERA_TO_WORLD));
}

// Outside the current area, or from state 3 on, nothing is drawn or appended.
TEST_F(Class6GlowTest, DrawsNothingWhenOff) {
  // The area must equal the 5 stored in setup; state 255 shows that the byte is compared unsigned.
  for (const auto& [area, state] : {std::pair<u32, u32>{6, 0}, {5, 3}, {5, 255}}) {
    psp_store_u16(OBJECT + 24, area);
    psp_store_u8(OBJECT + 241, state);
    draw(0);
    EXPECT_TRUE(take().empty());
    EXPECT_EQ(psp_load_u32(GE_LIST_CURSOR_PTR), GE);
  }
}

TEST_F(Class6GlowTest, ReleasesItsSlotOnce) {
  psp_store_u32(OBJECT + 300, NODE);
  // The second run finds the field already zero, so it must log no free.
  for (u32 i = 0; i < 2; ++i) {
    reg(R_A0) = OBJECT;
    run(gt::task_object_release_slot300::address);
    EXPECT_EQ(take(), i == 0 ? Events{"free " + hex(MANAGER) + " " + hex(NODE)} : Events{});
    EXPECT_EQ(psp_load_u32(OBJECT + 300), 0u);
  }
}

}  // namespace
