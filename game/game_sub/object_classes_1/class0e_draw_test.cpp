// The class-0x0e particle slot draw: its start, nine kind cases and common end.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <vector>

#include "game/game_sub/managed_objects/effect_test_fixture.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Guest addresses chosen by the test for the camera, the display list, the model and its draw
// record. The draw only sees them through pointers that SetUp and draw() store.
constexpr u32 CAMERA = 0x08D50000, GE_LIST = 0x08D60000, MODEL = 0x08D70000, AUX = 0x08D71000;
constexpr u32 SLOT = 0x08D30000;  // EffectTest::SLOTS
// The labels of the nine kind cases inside class0e_slot_draw. draw() writes one of them into the
// case table, so a test can reach a case under a kind of its choice.
constexpr u32 SIZED_SHEET4 = 0x09c75b5c, SCALED_SHEET4 = 0x09c75cc4, PULSE = 0x09c75ddc, FLAME = 0x09c75ec8,
              BY_MODE = 0x09c76024, BY_INDEX = 0x09c76104, PARITY = 0x09c76154, TRIPLE = 0x09c7621c,
              COLOUR_TABLE = 0x09c762dc;

// Particles are 64-byte records starting 96 bytes into the object; the index byte at SLOT + 32
// selects one, here 1.
u32 particle(u32 i) { return 0x08D00000 + 96 + 64 * i; }  // EffectTest::OBJECT

// What one tinted part draw received. The colour is a little-endian word, red in the low byte and
// alpha in the top one, so (255, 95, 0) at full alpha reads 0xFF005FFF.
struct Draw {
  u32 part, blend, colour, order;
  std::vector<f32> scale;
  f32 roll;
  bool operator==(const Draw&) const = default;
};

// Runs the real slot draw against fakes of the matrix build and the part draw. The first fake
// records scale, order and roll; the second joins them with its own arguments into a Draw, so it
// relies on the first having run.
class Class0eDrawTest : public EffectTest {
 protected:
  void SetUp() override {
    EffectTest::SetUp();
    psp_store_u32(0x089CBBE4, CAMERA);
    // A step of 20 bytes is one row of four floats plus one column, so this sets the diagonal and
    // the camera starts without a turn.
    for (u32 i = 0; i < 3; ++i) psp_store_float(CAMERA + 3200 + 20 * i, 1.0f);
    psp_store_u32(OBJECT + 44, MODEL);
    psp_store_u32(OBJECT + 48, AUX);
    // The object's size. With the particle's y scale of 2 it gives 2 x 2 = 4 for SIZED_SHEET4 and
    // 2 x (2 x 3) = 12 for TRIPLE.
    psp_store_float(OBJECT + 60, 2.0f);
    for (u32 k = 0; k < 4; ++k) psp_store_float(SLOT + 16 + 4 * k, 5.0f + k);
    psp_store_u8(SLOT + 32, 1);
    const u32 p = particle(1);
    psp_store_float(p, 1.0f);
    psp_store_float(p + 4, 2.0f);
    psp_store_float(p + 8, 3.0f);
    psp_store_float(p + 12, 4.0f);
    psp_store_float(p + 36, 1.0f);
    // The scale factor: PARITY gets 2 x (0.5 x 2) = 2, and SCALED_SHEET4 halves (1, 2, 3) to (0.5,
    // 1, 1.5).
    psp_store_float(p + 40, 0.5f);
    fake_fn(eb::transform_matrix_compose::address, [this] {
      EXPECT_EQ(reg(R_A2), SLOT + 16);
      // The frame's scale +16, angles +32 and matrix +48.
      EXPECT_EQ(reg(R_A0), reg(R_SP) + 16);
      EXPECT_EQ(reg(R_A1), reg(R_SP) + 32);
      EXPECT_EQ(reg(R_T0), reg(R_SP) + 48);
      order = reg(R_A3);
      scale = {psp_load_float(reg(R_A0)), psp_load_float(reg(R_A0) + 4), psp_load_float(reg(R_A0) + 8)};
      roll = order == 3 ? psp_load_float(reg(R_A1) + 8) : -1.0f;  // unwritten without a roll
      for (u32 k = 0; k < 64; k += 4) psp_store_float(reg(R_T0) + k, 0.0f);
      // Only the scale goes on the diagonal, so later changes to the basis come from the
      // camera-facing step alone.
      for (u32 i = 0; i < 3; ++i) psp_store_float(reg(R_T0) + 20 * i, scale[i]);
      psp_store_float(reg(R_T0) + 60, 1.0f);
    });
    fake_fn(eb::model_part_draw_tinted::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), AUX);
      draws.push_back({reg(R_A3), reg(R_T0), reg(R_T1), order, scale, roll});
      matrix.clear();
      for (u32 k = 0; k < 64; k += 4) matrix.push_back(psp_load_float(reg(R_A2) + k));
    });
  }
  void draw(u32 entry, u32 kind, u32 mode = 0, u32 frame = 0, u32 spin = 0) {
    // The table entry is patched for this kind, yet the kind still matters inside FLAME, which
    // picks its scale and colour by it.
    psp_store_u32(CLASS0E_DRAW_KIND_CASES + 4 * kind, entry);
    psp_store_u8(OBJECT + 36, kind);
    psp_store_u16(particle(1) + 52, mode);
    psp_store_u16(particle(1) + 48, frame);
    psp_store_u16(particle(1) + 54, spin);
    // The list cursor is rewound on each run, so offsets() reads this run's words only.
    psp_store_u32(0x089CC000, GE_LIST);
    draws.clear();
    roll = -1.0f;
    reg(R_A0) = OBJECT;
    reg(R_A1) = SLOT;
    run(gs::class0e_slot_draw::address);
  }
  // The words between the start's depth-writes-off and the end's three reset words.
  std::vector<u32> offsets() const {
    std::vector<u32> words;
    for (u32 a = GE_LIST; a < psp_load_u32(0x089CC000); a += 4) words.push_back(psp_load_u32(a));
    EXPECT_GE(words.size(), 4u);
    EXPECT_EQ(words.front(), 0xE7000001u);
    EXPECT_EQ((std::vector<u32>(words.end() - 3, words.end())), (std::vector<u32>{0x4A000000, 0x4B000000, 0xE7000000}));
    return std::vector<u32>(words.begin() + 1, words.end() - 3);
  }
  std::vector<f32> scale, matrix;
  std::vector<Draw> draws;
  u32 order = 99;
  f32 roll = 0;
};

TEST_F(Class0eDrawTest, CasesByTheirTable) {
  const u32 white = 0xFFFFFFFF;
  // 0x4000 is a quarter of 65536, so 90 degrees, about 1.5708 radians. Draw compares floats
  // exactly, so the rounding has to match the draw's own.
  const f32 quarter = static_cast<f32>(0x4000) * 360.0f / 65536.0f / 360.0f * std::bit_cast<f32>(0x40C90FDBu);
  struct Case {
    u32 entry, kind, mode, frame;
    Draw draw;
    std::vector<u32> offsets;
  };
  // Offset words carry a float's top 24 bits. In a 4 x 4 sheet, frame 6 is column 2, row 1: U 0.5
  // gives 0x4A3F0000 and V 0.25 gives 0x4B3E8000.
  const Case cases[] = {
      {SIZED_SHEET4, 7, 1, 6, {78, 2, white, 3, {4, 4, 1}, quarter}, {0x4A3F0000, 0x4B3E8000}},
      {SIZED_SHEET4, 7, 4, 6, {88, 2, white, 3, {4, 4, 1}, quarter}, {}},
      {SIZED_SHEET4, 7, 3, 6, {80, 2, white, 3, {4, 4, 1}, quarter}, {}},
      {SCALED_SHEET4, 7, 0, 6, {78, 2, white, 3, {0.5f, 1, 1.5f}, quarter}, {0x4A3F0000, 0x4B3E8000}},
      {FLAME, 3, 0, 9, {96, 2, 0xFF005FFF, 0, {1, 2, 3}, -1.0f}, {0x4A3D8000, 0x4B3D8000}},
      {FLAME, 15, 0, 0, {96, 2, 0xFF000040, 0, {1, 2, 3}, -1.0f}, {0x4A000000, 0x4B000000}},
      {FLAME, 12, 0, 0, {96, 2, 0xFF005FFF, 0, {0.5f, 1, 1.5f}, -1.0f}, {0x4A000000, 0x4B000000}},
      {FLAME, 14, 0, 0, {96, 2, 0xFF005FFF, 0, {2, 3, 3}, -1.0f}, {0x4A000000, 0x4B000000}},
      {BY_MODE, 7, 3, 0, {72, 1, white, 3, {2, 4, 6}, quarter}, {}},
      {BY_MODE, 7, 2, 0, {35, 1, white, 3, {1, 2, 3}, quarter}, {}},
      {BY_MODE, 7, 1, 0, {21, 2, white, 3, {1, 2, 3}, quarter}, {}},
      {BY_INDEX, 7, 0, 0, {82, 2, white, 0, {1, 2, 3}, -1.0f}, {}},
      {PARITY, 7, 2, 0, {77, 1, white, 3, {2, 2, 1}, quarter}, {0x4B3E8000}},
      {PARITY, 7, 5, 0, {79, 1, white, 3, {2, 2, 1}, quarter}, {}},
      {TRIPLE, 7, 0, 0, {34, 2, white, 3, {12, 12, 1}, quarter}, {0x4A3E8000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry + c.kind * 0x10 + c.mode);
    draw(c.entry, c.kind, c.mode, c.frame, 0x4000);
    EXPECT_EQ(draws, std::vector<Draw>{c.draw});
    EXPECT_EQ(offsets(), c.offsets);
  }
  EXPECT_NEAR(quarter, 1.5707964f, 1e-6f);
}

TEST_F(Class0eDrawTest, AlphaFacingAndUncoveredCases) {
  struct Case {
    f32 alpha;
    u32 byte;
  };
  // 0.5 x 255 is 127.5, and the fraction is dropped.
  const Case cases[] = {{1.0f, 255}, {0.5f, 127}, {0.0f, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.alpha);
    psp_store_float(particle(1) + 36, c.alpha);
    draw(BY_INDEX, 7);
    EXPECT_EQ(draws.at(0).colour, 0x00FFFFFFu | c.byte << 24);
  }
  // The camera's rows swap x and y: the basis turns, row 3 stays.
  for (u32 k = 0; k < 48; k += 4) psp_store_float(CAMERA + 3200 + k, 0.0f);
  psp_store_float(CAMERA + 3204, 1.0f);
  psp_store_float(CAMERA + 3216, 1.0f);
  psp_store_float(CAMERA + 3240, 1.0f);
  draw(BY_INDEX, 7);
  // The scales (1, 2, 3) stay with their axes: x now points along y, y along x, and z is
  // unchanged.
  EXPECT_EQ(matrix[1], 1.0f);
  EXPECT_EQ(matrix[4], 2.0f);
  EXPECT_EQ(matrix[10], 3.0f);
  // No part for a mode outside a case's list, a flame of another kind, or a kind past the table.
  draw(SIZED_SHEET4, 7, 5);
  EXPECT_TRUE(draws.empty());
  EXPECT_TRUE(offsets().empty());
  draw(BY_MODE, 7, 4);
  EXPECT_TRUE(draws.empty());
  // FLAME writes its offset words before the part is checked, so only the missing draw is tested
  // here.
  draw(FLAME, 7);
  EXPECT_TRUE(draws.empty());
  // Kind 18 is the first past the table. It is set up by hand because draw() would write a table
  // entry beyond the end.
  psp_store_u8(OBJECT + 36, 18);
  psp_store_u32(0x089CC000, GE_LIST);
  reg(R_A0) = OBJECT;
  reg(R_A1) = SLOT;
  run(gs::class0e_slot_draw::address);
  EXPECT_TRUE(draws.empty());
  EXPECT_TRUE(offsets().empty());
}

TEST_F(Class0eDrawTest, PulseSwingsWithTheAge) {
  struct Case {
    u32 age, alpha;
  };
  // One swing takes 16 ages. Age 4 gives sin 0, so (0.025 + 0.05) x 255 = 19.125, stored as 19;
  // age 8 is the peak and age 0 the trough.
  const Case cases[] = {{4, 19}, {8, 25}, {0, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.age);
    psp_store_u16(OBJECT + 56, c.age);
    psp_store_float(particle(1) + 36, 0.0f);  // ignored
    draw(PULSE, 7);
    EXPECT_EQ(draws.at(0), (Draw{21, 2, 0x00FFFFFFu | c.alpha << 24, 0, {2, 2, 2}, -1.0f}));
  }
}

TEST_F(Class0eDrawTest, ColourTableBlendsOverSixteenSteps) {
  const u32 table = 0x09CEB738;
  psp_store_u32(table + 4, 0x80001020);      // entry 1: (0x20, 0x10, 0x00), alpha 0x80
  psp_store_u32(table + 8, 0xFF00F040);      // entry 2: (0x40, 0xF0, 0x00), alpha 0xFF
  // Parts are halfwords indexed by mode, hence the 2 x 3.
  psp_store_u16(0x09CEB730 + 2 * 3, 44);     // mode 3's part
  psp_store_float(particle(1) + 36, 1.0f);
  struct Case {
    u32 k, b;
    u32 colour;
    f32 size_after;
  };
  // A blend also stores its fraction in the object's size field, so 8 of 16 steps leaves 0.5
  // there, while unblended rows keep 2.0.
  const Case cases[] = {
      {2, 16, 0xFF00F040, 2.0f},   // unblended
      {2, 8, 0xBF008030, 0.5f},    // halfway: (0x30, 0x80, 0), alpha 191 (128 + 0.5 x 127)
      {0, 8, 0x00000000, 2.0f},    // entry 0 is never blended
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.k * 100 + c.b);
    // Restored for each row, since a blended draw overwrites it.
    psp_store_float(OBJECT + 60, 2.0f);
    psp_store_u8(OBJECT + 41, c.k);
    psp_store_u16(OBJECT + 58, c.b);
    draw(COLOUR_TABLE, 7, 3);
    EXPECT_EQ(draws.at(0).part, 44u);
    EXPECT_EQ(draws.at(0).blend, 1u);
    EXPECT_EQ(draws.at(0).colour, c.colour);
    EXPECT_EQ(psp_load_float(OBJECT + 60), c.size_after);
  }
}

}  // namespace
