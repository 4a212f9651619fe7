// The animated sheet: the start's first cell, the animation by option bits, and the draw's
// offsets, flicker, turn toward the camera and restoring words.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "game/eboot/graphics_base/camera_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_instance.h"
#include "game/game_sub/object_classes_4/animated_sheet.h"
#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/area_leaf_test_fixture.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Runs the sheet's start, animate, draw, submit, init and destruct on a record and a creation
// record in emulated memory. Random numbers come from a queue that each test fills. The draw is
// observed in two ways: the graphics words it appends to the list, and the ordered lines logged by
// the faked matrix, alpha and draw calls. The options halfword in the creation record selects
// which effects apply, so most cases are pairs of option bits and a frame value.
constexpr u32 RECORD = 0x08D00000;
constexpr u32 PARAMS = 0x08D10000;
constexpr u32 WORK_AREA = 0x08D20000;
constexpr u32 LEAF_TABLE = 0x08D30000;
constexpr u32 SLOT_24_FN = 0x08D40000;
constexpr u32 GE_LIST = 0x08D50000;
constexpr u32 MODEL = 0x08D60000;
constexpr u32 MODEL_SET = 0x08D70000;
constexpr u32 CAMERA = 0x08E00000;
constexpr u32 OLD_HANDLER = 0x0A000000;
constexpr double PI = 3.14159265358979323846;

// The command sits in the top byte and the upper 24 bits of the float below it: 0.5 is 0x3F000000,
// which gives 0x4A3F0000.
u32 u_word(f32 u) { return 0x4A000000 | (std::bit_cast<u32>(u) >> 8); }
u32 v_word(f32 v) { return 0x4B000000 | (std::bit_cast<u32>(v) >> 8); }

class AnimatedSheetTest : public AreaLeafTest {
 protected:
  void SetUp() override {
    AreaLeafTest::SetUp();
    for (u32 a = RECORD; a < RECORD + 60; a += 4) psp_store_u32(a, 0x77770000 + a - RECORD);
    for (u32 i = 0; i < 3; ++i) psp_store_u32(RECORD + AREA_SUB_RECORD_HANDLER + 4 * i, OLD_HANDLER + i);
    psp_store_u32(RECORD + AREA_SUB_RECORD_VTABLE, LEAF_TABLE);
    psp_store_u32(RECORD + AREA_SUB_RECORD_PLACEMENT, PARAMS);
    psp_store_u32(RECORD + AREA_SUB_RECORD_MODEL, MODEL);
    psp_store_u32(RECORD + AREA_SUB_RECORD_SET_RECORD, MODEL_SET);
    psp_store_u32(LEAF_TABLE + AREA_SUB_RECORD_VT_START, SLOT_24_FN);
    psp_store_u32(WORK_AREA_PTR, WORK_AREA);
    psp_store_u32(GE_LIST_CURSOR_PTR, GE_LIST);
    psp_store_u32(CAMERA_PTR, CAMERA);
    // The opacity call gets the group as a halfword, 0x0211, but the model draw gets only its low
    // byte, 0x11. A value above 255 makes the two reads differ.
    psp_store_u16(PARAMS + AREA_ANIMATED_SHEET_PLACEMENT_GROUP, 0x0211);
    const f32 scale[3] = {2.0f, 3.0f, 4.0f}, at[3] = {100.0f, 50.0f, 200.0f};
    for (u32 i = 0; i < 3; ++i) {
      psp_store_float(PARAMS + AREA_ANIMATED_SHEET_PLACEMENT_SCALE + 4 * i, scale[i]);
      psp_store_float(PARAMS + AREA_ANIMATED_SHEET_PLACEMENT_POSITION + 4 * i, at[i]);
    }
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK_AREA);
      EXPECT_EQ(reg(R_A1), 1u);
      // Fails on a roll the test did not plan for, so cases with an empty queue also prove that no
      // random number is drawn.
      ASSERT_FALSE(rolls.empty());
      reg(R_V0) = rolls.front();
      rolls.pop_front();
    });
    // The matrix is copied during the call because the draw builds it in its own stack frame,
    // which is gone once it returns.
    fake_line(eb::world_matrix_scaled_load::address, "matrix", 0, [this] {
      EXPECT_EQ(reg(R_A1), MODEL + MODEL_INSTANCE_SCALE);
      matrix.clear();
      for (u32 i = 0; i < 16; ++i) matrix.push_back(psp_load_float(reg(R_A0) + 4 * i));
    });
    fake_line(eb::model_part_alpha_set::address, "alpha", {R_A2}, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), 0x0211u);
    });
    fake_line(eb::model_draw::address, "draw", 0, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), MODEL_SET);
      EXPECT_EQ(reg(R_A3), 0x11u);
    });
  }
  static void options(u32 bits) { psp_store_u16(PARAMS + AREA_ANIMATED_SHEET_PLACEMENT_OPTIONS, bits); }
  static u32 frame() { return psp_load_u16(RECORD + AREA_ANIMATED_SHEET_FRAME); }
  static std::vector<u32> ge_words() {
    std::vector<u32> out;
    for (u32 a = GE_LIST; a < psp_load_u32(GE_LIST_CURSOR_PTR); a += 4) out.push_back(psp_load_u32(a));
    return out;
  }
  void animate() {
    reg(R_A0) = RECORD;
    run(gs::area_animated_sheet_animate::address);
  }
  void draw() {
    clear_lines();
    // Rewinds the list, so ge_words() returns the words of this one draw only.
    psp_store_u32(GE_LIST_CURSOR_PTR, GE_LIST);
    reg(R_A0) = RECORD;
    run(gs::area_animated_sheet_draw::address);
  }
  std::deque<u32> rolls;
  std::vector<f32> matrix;
};

TEST_F(AnimatedSheetTest, StartPicksARandomCellAtFullOpacity) {
  put_handler(ANIMATED_SHEET_ANIMATE_STATE, 0x0B000000);
  fake_fn(SLOT_24_FN, [] {});
  rolls = {0xABCD};
  reg(R_A0) = RECORD;
  run(gs::area_animated_sheet_start::address);
  // Only the low four bits of the roll are kept, one of 16 cells: 0xABCD gives 13.
  EXPECT_EQ(frame(), 0xDu);
  EXPECT_EQ(psp_load_u8(RECORD + AREA_ANIMATED_SHEET_OPACITY), 255u);
  EXPECT_EQ(calls(SLOT_24_FN), 1u);
  EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_HANDLER), 0x0B000000u);
}

TEST_F(AnimatedSheetTest, AnimateStepsTheCellFlipCounterAndFlicker) {
  struct Case {
    u32 bits, frame;
    std::vector<u32> rolls;
    u32 want_frame, want_opacity;
  };
  // With bits 0x9 both steps act on the same counter, the grid first. 15 becomes 16 rem 16 = 0 and
  // then 1; 14 becomes 15 and then 16, so the stored value can go past 15. The flicker keeps six
  // bits of the roll and adds 64: 0x7F gives 63 + 64 = 127.
  const Case cases[] = {
      {0x1, 3, {}, 4, 255},        {0x1, 15, {}, 0, 255},        {0x1, 0xFFF0, {}, 0xFFF1, 255},  // -16 + 1: rem -15
      {0x8, 0x7FFF, {}, 0x8000, 255},  {0x9, 15, {}, 1, 255},   {0x9, 14, {}, 16, 255},
      {0x2, 7, {0x7F}, 7, 127},    {0x0, 7, {}, 7, 255},
  };
  for (const Case& c : cases) {
    options(c.bits);
    psp_store_u16(RECORD + AREA_ANIMATED_SHEET_FRAME, c.frame);
    psp_store_u8(RECORD + AREA_ANIMATED_SHEET_OPACITY, 255);
    rolls.assign(c.rolls.begin(), c.rolls.end());
    animate();
    // An empty queue shows that the flicker case used up its roll.
    EXPECT_TRUE(rolls.empty());
    EXPECT_EQ(frame(), c.want_frame) << c.bits << " " << c.frame;
    EXPECT_EQ(psp_load_u8(RECORD + AREA_ANIMATED_SHEET_OPACITY), c.want_opacity) << c.bits;
  }
}

// Grid: column s rem 4 and row s quot 4 as quarters; flip: v 0 or 0.5 every second count; the
// flicker's alpha test and opacity before the draw; the four restoring words always.
TEST_F(AnimatedSheetTest, DrawWritesItsOffsetsFlickerAndRestores) {
  struct Case {
    u32 bits, frame;
    std::vector<u32> before;
    std::vector<std::string> calls;
  };
  // Frame 6 is column 2, row 1, so the offsets are 0.5 and 0.25. Frame 16 gives row 4 and an
  // offset of 1.0, and with bits 0x9 the grid takes precedence over the flip. 0xFFFB is -5, whose
  // remainder and quotient are both -1. The flip shifts without sign: 0xFFFD >> 1 is 0x7FFE, which
  // is even, so the offset is 0.
  const Case cases[] = {
      {0x0, 5, {0xE7000001}, {"matrix", "draw"}},
      {0x1, 6, {0xE7000001, u_word(0.5f), v_word(0.25f)}, {"matrix", "draw"}},
      {0x9, 16, {0xE7000001, u_word(0.0f), v_word(1.0f)}, {"matrix", "draw"}},
      {0x1, 0xFFFB, {0xE7000001, u_word(-0.25f), v_word(-0.25f)}, {"matrix", "draw"}},  // -5
      {0x8, 2, {0xE7000001, v_word(0.5f)}, {"matrix", "draw"}},
      {0x8, 0xFFFD, {0xE7000001, v_word(0.0f)}, {"matrix", "draw"}},  // unsigned: bit 1 clear
      {0x2, 5, {0xE7000001, 0xDBFF0006}, {"alpha 99", "matrix", "draw"}},
  };
  for (const Case& c : cases) {
    options(c.bits);
    psp_store_u16(RECORD + AREA_ANIMATED_SHEET_FRAME, c.frame);
    psp_store_u8(RECORD + AREA_ANIMATED_SHEET_OPACITY, 99);
    draw();
    EXPECT_EQ(lines(), c.calls) << c.bits;
    std::vector<u32> want = c.before;
    want.insert(want.end(), {0x4A000000, 0x4B000000, 0xDBFF8007, 0xE7000000});
    EXPECT_EQ(ge_words(), want) << c.bits << " " << c.frame;
  }
  // Holds the matrix of the last case. No case sets the turn bit 0x4, so it must be the plain
  // scale and position.
  ASSERT_EQ(matrix.size(), 16u);
  const f32 want[16] = {2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 4, 0, 100, 50, 200, 1};
  for (u32 i = 0; i < 16; ++i) EXPECT_EQ(matrix[i], want[i]) << i;
}

// Turned toward the camera: rows R(yaw) with each column scaled by its axis's scale.
TEST_F(AnimatedSheetTest, TheTurnFollowsTheLineFromTheCamera) {
  struct Case {
    f32 cx, cz;
    double yaw;  // in 65,536ths
  };
  // The sheet stands at x 100, z 200. A camera at x 0 gives a line along +x and a quarter turn,
  // one at z 0 a line along +z and no turn, and one at x 200 three quarters. A camera on the same
  // spot has no direction, and 0x4000 is expected there.
  for (const Case c : {Case{0, 200, 0x4000}, Case{100, 0, 0}, Case{100, 200, 0x4000}, Case{200, 200, 0xC000}}) {
    psp_store_float(CAMERA + CAMERA_TO_WORLD + 48, c.cx);
    psp_store_float(CAMERA + CAMERA_TO_WORLD + 56, c.cz);
    options(0x4);
    draw();
    const double y = c.yaw * 2 * PI / 65536;
    const double r[3][3] = {{std::cos(y), 0, -std::sin(y)}, {0, 1, 0}, {std::sin(y), 0, std::cos(y)}};
    const double s[3] = {2, 3, 4};
    for (u32 k = 0; k < 3; ++k) {
      // Scaling by column rather than by row shows at a quarter turn: row 0 becomes (0, 0, -4),
      // taking the z scale, and row 2 becomes (2, 0, 0).
      for (u32 j = 0; j < 3; ++j) EXPECT_NEAR(matrix[4 * k + j], r[k][j] * s[j], 1e-3) << c.cx << "," << c.cz << " " << k << j;
      EXPECT_EQ(matrix[4 * k + 3], 0.0f);
    }
    EXPECT_EQ(matrix[12], 100.0f);
    EXPECT_EQ(matrix[14], 200.0f);
  }
}

TEST_F(AnimatedSheetTest, QueuesInLayerSevenAtItsPlaceAndTheFamilyRest) {
  // SetUp put OLD_HANDLER in the record, so giving the running state the same words makes it count
  // as installed.
  put_handler(ANIMATED_SHEET_RUNNING_STATE, OLD_HANDLER);
  fake_queue(RECORD, ANIMATED_SHEET_RUNNING_STATE);
  EXPECT_EQ(queue(gs::area_animated_sheet_submit::address, RECORD),
            (std::vector<Queued>{{7, PARAMS + AREA_ANIMATED_SHEET_PLACEMENT_POSITION, 0}}));
  put_handler(ANIMATED_SHEET_START_STATE, 0x0C000000);
  reg(R_A0) = RECORD;
  // Differs from the address SetUp stored, so the check below can only pass if the init wrote the
  // pointer.
  reg(R_A1) = PARAMS + 0x40;
  run(gs::area_animated_sheet_init::address);
  EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_PLACEMENT), PARAMS + 0x40);
  EXPECT_EQ(psp_load_u32(RECORD + AREA_SUB_RECORD_HANDLER), 0x0C000000u);
  reg(R_A0) = RECORD;
  run(gs::area_animated_sheet_destruct::address);
  EXPECT_EQ(psp_load_u32(RECORD), AREA_RECORD_NODE_VTABLE);
}

}  // namespace
