// The edit task's preview model per frame: the update's calls and world matrix, and the drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/eboot/model_world/matrix.h"
#include "game/kit/guest_test.h"
#include "game_records/edit_task/edit_preview_model.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_object.h"
#include "kit_gen/edit_task.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;
namespace et = game::edit_task;

// Tests the two per-frame routines of the preview model, each with its own fixture and faked
// engine calls. The drawing tests compare the call log, the words appended to the display list and
// the material bytes changed in place. The update tests check the order of animation, facing and
// posing, then the world matrix itself. Several fakes also record memory at the moment of the
// call, which shows that a write came before the call that depends on it.
constexpr u32 MODEL = 0x08E00000, LIGHTS = 0x08E10000, RENDER = 0x08E20000, GE = 0x08E30000;
constexpr u32 TABLES = 0x08E40000, DATA = 0x08E50000, MATERIALS = 0x08E60000, PART_RECORD = 0x08E70000;

enum Id : u32 { FROM_OBJECT = 1, EMIT, MATRIX, DRAW, PART, RESET, PACK };
using Log = std::vector<std::vector<u32>>;

class EditPreviewDrawTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::edit_task::kit_register_module);
    psp_store_u32(LIGHT_SET_PTR, LIGHTS);
    psp_store_u32(RENDER_SYSTEM_PTR, RENDER);
    psp_store_u32(GE_LIST_CURSOR_PTR, GE);
    psp_store_u32(VARIANT_BYTE_TABLES, TABLES);
    // The table pointers are indexed by model, 4 bytes each, so model 1 gets its own variant
    // bytes.
    psp_store_u32(VARIANT_BYTE_TABLES + 4, TABLES + 0x100);
    psp_store_u32(MODEL + EDIT_PREVIEW_MODEL_BINDING, DATA);
    psp_store_u32(MODEL + EDIT_PREVIEW_MODEL_MATERIALS, MATERIALS);
    // Any nonzero value lets the parts be drawn; 0 skips them.
    psp_store_u8(MODEL + MODEL_OBJECT_BYTE560, 255);
    psp_store_u8(MODEL + EDIT_PREVIEW_MODEL_FIRST_PART, 2);
    psp_store_u8(MODEL + EDIT_PREVIEW_MODEL_SECOND_PART, 5);
    psp_store_u8(MODEL + EDIT_PREVIEW_MODEL_COLOURED_PART, 17);
    psp_store_u8(TABLES + 5, 1);           // model 0's variant for part 5
    psp_store_u8(TABLES + 0x100 + 5, 3);   // model 1's
    // The part record names two materials: byte 0 the one to be tinted, here 4, and byte 1 the one
    // that takes the mark, here 6.
    psp_store_u8(PART_RECORD, 4);
    psp_store_u8(PART_RECORD + 1, 6);
    psp_store_u32(MODEL + EDIT_PREVIEW_MODEL_COLOUR, 0x00FFFFFF);
    // Eight materials of 16 bytes filled with 0xEE, so a byte the drawing leaves alone can be
    // recognised.
    for (u32 i = 0; i < 16 * 8; ++i) psp_store_u8(MATERIALS + i, 0xEE);
    fake_fn(eb::light_colours_from_object::address, [this] { log.push_back({FROM_OBJECT, reg(R_A0), reg(R_A1)}); });
    fake_fn(eb::lighting_ge_emit_for_object::address, [this] { log.push_back({EMIT, reg(R_A0), reg(R_A1)}); });
    fake_fn(eb::ge_load_world_matrix::address, [this] { log.push_back({MATRIX, reg(R_A0), reg(R_A1)}); });
    // The extra value is the first byte of material 4 at the time of the draw. It reads 0xEE for
    // the first two parts and the tinted value for the third.
    fake_fn(eb::model_draw_posed::address, [this] {
      log.push_back({DRAW, reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3), psp_load_u8(MATERIALS + 16 * 4)});
    });
    fake_fn(eb::model_part_slot_ptr::address, [this] {
      log.push_back({PART, reg(R_A0), reg(R_A1), reg(R_A2)});
      reg(R_V0) = PART_RECORD;
    });
    fake_fn(eb::iterate_entries_176::address, [this] { log.push_back({RESET, reg(R_A0)}); });
    fake_fn(eb::lighting_ge_emit_set::address, [this] { log.push_back({PACK, reg(R_A0), reg(R_A1)}); });
  }
  void draw() {
    log.clear();
    reg(R_A0) = MODEL;
    call(et::edit_model_draw::address);
  }
  Log log;
};

// The first selector is 4 * 2 + 3 - 1 = 10, from part 2 and variant 1. The other two are plain
// offsets, 32 + 5 and 64 + 17.
TEST_F(EditPreviewDrawTest, DrawsTheThreePartsWithTheTint) {
  draw();
  const u32 args[3] = {MODEL + EDIT_PREVIEW_MODEL_BINDING, MODEL + EDIT_PREVIEW_MODEL_ANIMATOR, MODEL + EDIT_PREVIEW_MODEL_PARAMETERS};
  EXPECT_EQ(log, (Log{{FROM_OBJECT, LIGHTS, MODEL},
                      {EMIT, LIGHTS, MODEL},
                      {MATRIX, RENDER, MODEL + EDIT_PREVIEW_MODEL_WORLD_MATRIX},
                      {DRAW, args[0], args[1], args[2], 4 * 2 + 3 - 1, 0xEE},
                      {DRAW, args[0], args[1], args[2], 32 + 5, 0xEE},
                      {PART, DATA, 64 + 17, 0},
                      {DRAW, args[0], args[1], args[2], 64 + 17, 165},  // tinted before it is drawn
                      {RESET, LIGHTS},
                      {PACK, LIGHTS, 1}}));
  const u32 words[5] = {0x23000001, 0xDE000005, 0xC6000107, 0x22000001, 0xDBFFC007};
  for (u32 i = 0; i < 5; ++i) EXPECT_EQ(psp_load_u32(GE + 4 * i), words[i]);
  EXPECT_EQ(psp_load_u32(GE_LIST_CURSOR_PTR), GE + 20);
  const u32 e = MATERIALS + 16 * 4;
  // With a channel of 255, the first triple gets 255 * 0.65 = 165.75, cut to 165, and the second
  // gets 255 >> 1 = 127.
  for (u32 c = 0; c < 3; ++c) {
    EXPECT_EQ(psp_load_u8(e + c), 165u);
    EXPECT_EQ(psp_load_u8(e + 4 + c), 127u);
  }
  // The fourth byte of each group is not part of the tint and keeps its old value.
  EXPECT_EQ(psp_load_u8(e + 3), 0xEEu);
  EXPECT_EQ(psp_load_u8(e + 7), 0xEEu);
  EXPECT_EQ(psp_load_u8(MATERIALS + 16 * 6 + 8), (1 + 155) & 0xFFu);  // model 0, part 17: byte 8
}

TEST_F(EditPreviewDrawTest, TintOfEachChannel) {
  // Channels are read as bytes in ascending address order, so the little-endian word 0x00640A00
  // supplies 0, then 10, then 100.
  psp_store_u32(MODEL + EDIT_PREVIEW_MODEL_COLOUR, 0x00640A00);  // 0, 10, 100
  draw();
  const u32 e = MATERIALS + 16 * 4;
  EXPECT_EQ(psp_load_u8(e), 0u);
  EXPECT_EQ(psp_load_u8(e + 1), 6u);   // 6.5 truncated
  // The factor 0x3F266666 is slightly below 0.65. In single precision 100 times it rounds to
  // exactly 65, whereas the same product in double precision would be cut to 64. The
  // multiplication therefore has to stay in f32.
  EXPECT_EQ(psp_load_u8(e + 2), 65u);
  EXPECT_EQ(psp_load_u8(e + 4), 0u);
  EXPECT_EQ(psp_load_u8(e + 5), 5u);
  EXPECT_EQ(psp_load_u8(e + 6), 50u);
}

// Both conditions are tested separately, then together. The variant is 1 for model 0 and 3 for
// model 1, so the first selector changes from 10 to 8 as well.
TEST_F(EditPreviewDrawTest, MarkOnlyForModelZeroAndPart17) {
  struct Case {
    u32 index, part;
    bool marked;
  };
  for (const Case& c : {Case{1, 17, false}, Case{0, 16, false}, Case{0, 17, true}}) {
    SCOPED_TRACE(c.index * 100 + c.part);
    // Restored for each case, because a mark is written into the material table itself and would
    // carry over.
    psp_store_u8(MATERIALS + 16 * 6 + 8, 0xEE);
    psp_store_u8(MODEL + MODEL_OBJECT_MODEL_INDEX, c.index);
    psp_store_u8(MODEL + EDIT_PREVIEW_MODEL_COLOURED_PART, c.part);
    draw();
    EXPECT_EQ(psp_load_u8(MATERIALS + 16 * 6 + 8), c.marked ? 156u : 0xEEu);
    // Entry 3 is the first draw, after the two lighting calls and the matrix load.
    EXPECT_EQ(log[3][4], 4 * 2 + 3 - (c.index == 0 ? 1u : 3u));
  }
}

// Variants count downwards within a group of four selectors: for part 0, variant 0 picks 3 and
// variant 3 picks 0.
TEST_F(EditPreviewDrawTest, FirstPartByTheVariant) {
  psp_store_u8(MODEL + EDIT_PREVIEW_MODEL_FIRST_PART, 0);
  psp_store_u8(TABLES + 5, 0);
  draw();
  EXPECT_EQ(log[3][4], 3u);
  psp_store_u8(TABLES + 5, 3);
  draw();
  EXPECT_EQ(log[3][4], 0u);
}

// The light calls and the five state words do not depend on the byte; the matrix load, the tint
// and the draws do.
TEST_F(EditPreviewDrawTest, AlphaZeroDrawsNothingButTheLightsAndWords) {
  psp_store_u8(MODEL + MODEL_OBJECT_BYTE560, 0);
  draw();
  EXPECT_EQ(log, (Log{{FROM_OBJECT, LIGHTS, MODEL}, {EMIT, LIGHTS, MODEL}, {RESET, LIGHTS}, {PACK, LIGHTS, 1}}));
  EXPECT_EQ(psp_load_u32(GE_LIST_CURSOR_PTR), GE + 20);
  EXPECT_EQ(psp_load_u8(MATERIALS + 16 * 4), 0xEEu);
}

class EditPreviewUpdateTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::edit_task::kit_register_module);
    // A recognisable filler, so that a matrix element the update fails to write cannot pass for a
    // computed one.
    for (u32 i = 0; i < 16; ++i) psp_store_u32(MODEL + EDIT_PREVIEW_MODEL_WORLD_MATRIX + 4 * i, 0xDEADBEEF);
    set_scale(1.0f, 1.0f, 1.0f);
    fake_fn(eb::actor_layers_apply::address, [this] { log.push_back({ANIMATE, reg(R_A0)}); });
    // Writes yaw_after into the Y angle as the real routine would change it. The matrix shows this
    // value only if it is rebuilt after the call.
    fake_fn(et::edit_model_yaw_return::address, [this] {
      log.push_back({YAW, reg(R_A0)});
      psp_store_u32(reg(R_A0) + MODEL_OBJECT_ANGLES + 4, yaw_after);  // the matrix takes the returned yaw
    });
    // Offset 60 is the last matrix element. Reading 1.0 there instead of the filler proves the
    // matrix was complete before the joints were posed.
    fake_fn(eb::model_layer_frame_set::address, [this] {
      log.push_back({POSE, reg(R_A0), reg(R_A1), std::bit_cast<u32>(guest_regs.f[12]), std::bit_cast<u32>(guest_regs.f[13]),
                     std::bit_cast<u32>(guest_regs.f[14]), psp_load_u32(MODEL + EDIT_PREVIEW_MODEL_WORLD_MATRIX + 60)});
    });
    fake_fn(eb::model_halfword288_call::address, [this] { log.push_back({FINISH, reg(R_A0)}); });
  }
  // The rebuild reads the Z scale through MODEL_OBJECT_AXIS_FACTOR, so z takes effect only while
  // that field lies 8 bytes past MODEL_OBJECT_SCALE.
  void set_scale(f32 x, f32 y, f32 z) {
    psp_store_float(MODEL + MODEL_OBJECT_SCALE, x);
    psp_store_float(MODEL + MODEL_OBJECT_SCALE + 4, y);
    psp_store_float(MODEL + MODEL_OBJECT_SCALE + 8, z);
  }
  // Takes no Y angle, because the yaw fake overwrites it during the update; set yaw_after for that
  // axis.
  void set_angles(u32 a, u32 c) {
    psp_store_u32(MODEL + MODEL_OBJECT_ANGLES, a);
    psp_store_u32(MODEL + MODEL_OBJECT_ANGLES + 8, c);
  }
  void set_position(f32 x, f32 y, f32 z) {
    psp_store_float(MODEL + MODEL_OBJECT_POSITION, x);
    psp_store_float(MODEL + MODEL_OBJECT_POSITION + 4, y);
    psp_store_float(MODEL + MODEL_OBJECT_POSITION + 8, z);
  }
  void update() {
    log.clear();
    reg(R_A0) = MODEL;
    call(et::edit_model_update::address);
  }
  // Rows are 16 bytes apart, and the position is row 3.
  f32 at(u32 row, u32 col) { return psp_load_float(MODEL + EDIT_PREVIEW_MODEL_WORLD_MATRIX + 16 * row + 4 * col); }
  enum Step : u32 { ANIMATE = 1, YAW, POSE, FINISH };
  Log log;
  u32 yaw_after = 0;
};

TEST_F(EditPreviewUpdateTest, AnimatesReturnsTheFacingThenPosesOnTheNewMatrix) {
  // The 16-byte frame: ra at +12 and s0 at +8 while the callees run.
  fake_fn(eb::actor_layers_apply::address, [this] {
    log.push_back({ANIMATE, reg(R_A0), reg(R_SP), psp_load_u32(reg(R_SP) + 12), psp_load_u32(reg(R_SP) + 8)});
  });
  // Taken before the call, since the frame must hold the caller's s0 at +8.
  const u32 s0 = reg(R_S0);
  update();
  EXPECT_EQ(log[0], (std::vector<u32>{ANIMATE, MODEL, STACK_TOP - 16, RETURN_POINT, s0}));
  // Drops the three stack values once checked, so the whole log can be compared in its usual form.
  log[0].resize(2);
  const u32 animator = MODEL + EDIT_PREVIEW_MODEL_ANIMATOR;
  const u32 one = std::bit_cast<u32>(1.0f);
  EXPECT_EQ(log, (Log{{ANIMATE, MODEL}, {YAW, MODEL}, {POSE, animator, 0, one, one, one, one}, {FINISH, animator}}));
}

TEST_F(EditPreviewUpdateTest, NoTurnAndUnitScaleGiveTheIdentityMovedToThePosition) {
  set_position(10.0f, -2.5f, 300.0f);
  // Both words have a zero low half, so they count as no turn at all.
  set_angles(0x00010000, 0xFFFF0000);  // only the low halves count
  psp_store_u32(MODEL + EDIT_PREVIEW_MODEL_BINDING, 0x0BADF00D);
  update();
  EXPECT_EQ(psp_load_u32(MODEL + EDIT_PREVIEW_MODEL_BINDING), 0x0BADF00Du);  // the word after the matrix
  const f32 want[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {10.0f, -2.5f, 300.0f, 1}};
  for (u32 r = 0; r < 4; ++r)
    for (u32 c = 0; c < 4; ++c) EXPECT_EQ(at(r, c), want[r][c]) << r << "," << c;
}

TEST_F(EditPreviewUpdateTest, AQuarterTurnIsPiOverTwoThroughTheVfpu) {
  // 0x4000 units times the float 2 pi / 65536 is the float pi / 2 exactly; sine and cosine are
  // the VFPU's, bit for bit.
  set_angles(0x4000, 0);
  update();
  // Multiplying the angle unit 0x38C90FDB by 0x4000, which is 2 to the 14th, only raises the
  // exponent and gives 0x3FC90FDB without rounding. That is why the results can be compared bit
  // for bit.
  const f32 quarter = std::bit_cast<f32>(0x3FC90FDBu);
  const f32 c = eb::model_math::cos(quarter), s = eb::model_math::sin(quarter);
  // The layout is for row vectors: the sine sits above the diagonal and its negative below.
  EXPECT_EQ(std::bit_cast<u32>(at(1, 1)), std::bit_cast<u32>(c));
  EXPECT_EQ(std::bit_cast<u32>(at(1, 2)), std::bit_cast<u32>(s));
  EXPECT_EQ(std::bit_cast<u32>(at(2, 1)), std::bit_cast<u32>(-s));
  EXPECT_EQ(std::bit_cast<u32>(at(2, 2)), std::bit_cast<u32>(c));
}

TEST_F(EditPreviewUpdateTest, ScaleThenTurnsAboutXYAndZ) {
  struct Case {
    u32 a, b, c;
  };
  // A quarter turn about one axis each, then one angle on every axis (the high halves ignored).
  const Case CASES[] = {{0x00014000, 0, 0}, {0, 0x4000, 0}, {0, 0, 0xC000}, {0x12341000, 0x2345, 0xFFFF9000}};
  for (const Case& k : CASES) {
    SCOPED_TRACE(k.a);
    set_scale(2.0f, 3.0f, 4.0f);
    set_angles(k.a, k.c);
    yaw_after = k.b;
    set_position(1.0f, 2.0f, 3.0f);
    update();
    // diag(2, 3, 4) x Rx x Ry x Rz in double precision, rows as row vectors.
    const double a = (k.a & 0xFFFF) * 2 * M_PI / 65536, b = (k.b & 0xFFFF) * 2 * M_PI / 65536,
                 c = (k.c & 0xFFFF) * 2 * M_PI / 65536;
    // The scale is the starting matrix and each turn is multiplied on its right, so scaling acts
    // first. Rotating before an unequal scale such as 2, 3, 4 would give different elements.
    double m[3][3] = {{2, 0, 0}, {0, 3, 0}, {0, 0, 4}};
    const double rx[3][3] = {{1, 0, 0}, {0, std::cos(a), std::sin(a)}, {0, -std::sin(a), std::cos(a)}};
    const double ry[3][3] = {{std::cos(b), 0, -std::sin(b)}, {0, 1, 0}, {std::sin(b), 0, std::cos(b)}};
    const double rz[3][3] = {{std::cos(c), std::sin(c), 0}, {-std::sin(c), std::cos(c), 0}, {0, 0, 1}};
    for (const auto* r : {&rx, &ry, &rz}) {
      // The product goes into a temporary, since each new element needs the whole old row of m.
      double t[3][3];
      for (u32 i = 0; i < 3; ++i)
        for (u32 j = 0; j < 3; ++j) t[i][j] = m[i][0] * (*r)[0][j] + m[i][1] * (*r)[1][j] + m[i][2] * (*r)[2][j];
      for (u32 i = 0; i < 3; ++i)
        for (u32 j = 0; j < 3; ++j) m[i][j] = t[i][j];
    }
    for (u32 i = 0; i < 3; ++i) {
      // The tolerance covers single-precision rounding against the double-precision reference.
      for (u32 j = 0; j < 3; ++j) EXPECT_NEAR(at(i, j), m[i][j], 2e-5) << i << "," << j;
      EXPECT_EQ(at(i, 3), 0.0f) << i;
      // The position is stored as given, 1, 2 and 3, neither scaled nor turned.
      EXPECT_EQ(at(3, i), 1.0f + i);
    }
    EXPECT_EQ(at(3, 3), 1.0f);
  }
}

}  // namespace
