// Model drawing into the GE list: rigid parts (skipped alpha-0 records, the texture cache, the
// sub-list call's split address), every part under the scaled world matrix, the alpha and tint
// draws; skinned parts (the material cache word, bone matrices); the transform cases.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game_records/eboot/model_animator.h"
#include "game_records/eboot/model_data_block.h"
#include "game_records/eboot/model_draw_record.h"
#include "game_records/eboot/model_instance.h"
#include "game_records/eboot/model_joint.h"
#include "game_records/eboot/model_part_record.h"
#include "game_records/eboot/scene_object.h"
#include "game_records/eboot/texture_set.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "game_records/eboot/globals.h"

namespace {

// Guest addresses of the routines that the tests enter through call(). LOAD_WORLD is the
// exception: the fixture replaces it with a fake that records the matrix it is handed.
constexpr u32 DRAW = 0x0886171c;
constexpr u32 PARTS_DRAW = 0x08861694;
constexpr u32 DRAW_RIGID = 0x0886167c;
constexpr u32 DRAW_ALPHA = 0x08861c7c;
constexpr u32 DRAW_TINTED = 0x08861d7c;
constexpr u32 COMPOSE = 0x08861e9c;
constexpr u32 SCALED_LOAD = 0x08862354;
constexpr u32 SCENE_DRAW = 0x088646b4;
constexpr u32 PARTS_POSED = 0x088646f0;
constexpr u32 DRAW_POSED = 0x0886477c;
constexpr u32 LOAD_WORLD = 0x0884cde4;

// Guest memory laid out by the tests. INST and TEX are the records embedded in OBJ, so the draws
// that take an object and those that take its instance and texture set read the same fixture
// model.
constexpr u32 LIST = 0x08A00000;
constexpr u32 RS = 0x08A40000;
constexpr u32 OBJ = 0x08B00000;
constexpr u32 INST = OBJ + SCENE_OBJECT_INSTANCE;
constexpr u32 TEX = OBJ + SCENE_OBJECT_TEXTURES;
constexpr u32 BLOCK = 0x08B10000;
constexpr u32 MATERIALS = 0x08B20000;
constexpr u32 STATES = 0x08B20100;
constexpr u32 TEXTURES = 0x08B30000;
constexpr u32 JOINTS = 0x08B40000;
constexpr u32 MATRIX = 0x08B50000;
constexpr u32 SCALE = 0x08B50040;

// Writes material m as a 16-byte entry: colour with alpha in its top byte, ambient colour at +4,
// texture number at +8. Texture 0xFF marks a material without a texture.
void material(u32 m, u32 rgba, u32 ambient, u32 texture) {
  const u32 a = MATERIALS + 16 * m;
  psp_store_u32(a, rgba);
  psp_store_u32(a + 4, ambient);
  psp_store_u8(a + 8, texture);
}

// Builds one small model in guest memory and compares the GE words a draw appends to LIST with
// words assembled by hand. Tests adjust single fields after SetUp and read the result through
// words() and loaded.
class ModelDrawTest : public GuestTest {
 protected:
  // Part 0: four draw records with slots {0, 1, 2, 3} naming materials {1, 1, 3, 2}: two
  // textured alike, one of alpha 0, one untextured. Part 1 has no records.
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(GE_LIST_CURSOR_PTR, LIST);
    // The draw code fetches its first argument for the world matrix loader from this word; the
    // fake loader checks that RS arrives in a0.
    psp_store_u32(0x089CBFFC, RS);
    psp_store_u32(INST + MODEL_INSTANCE_BLOCK, BLOCK);
    // The base has bits set above bit 23, so a sub-list address only survives if its top part goes
    // into the separate base word that call_words() expects.
    psp_store_u32(INST + MODEL_INSTANCE_SUBLISTS, 0x09C40000);
    psp_store_u32(INST + MODEL_INSTANCE_MATERIALS, MATERIALS);
    psp_store_u32(INST + MODEL_INSTANCE_STATES, STATES);
    psp_store_u32(TEX + TEXTURE_SET_TABLE, TEXTURES);
    // 64 distinct words make eight textures of eight words each; texture 1 owns 0xE0000008 to
    // 0xE000000F, so a wrong index shows in the list.
    for (u32 k = 0; k < 64; ++k) psp_store_u32(TEXTURES + 4 * k, 0xE0000000 + k);
    psp_store_u16(BLOCK + MODEL_DATA_BLOCK_PARTS, 2);
    // Table positions are offsets from BLOCK, not guest addresses.
    psp_store_u32(BLOCK + MODEL_DATA_BLOCK_PART_TABLE, 0x40);
    psp_store_u32(BLOCK + MODEL_DATA_BLOCK_DRAW_TABLE, 0x100);
    psp_store_u32(BLOCK + MODEL_DATA_BLOCK_SLOT_TABLE, 0x200);
    psp_store_u32(BLOCK + MODEL_DATA_BLOCK_BONE_TABLE, 0x300);
    const u32 p0 = BLOCK + 0x40;
    psp_store_float(p0 + MODEL_PART_RECORD_TEX_SCALE_U, 1.0f);
    psp_store_float(p0 + MODEL_PART_RECORD_TEX_SCALE_V, 0.5f);
    // First slot 4 and first draw 2 are deliberately not 0: part 0's slot bytes start at BLOCK +
    // 0x204 and its records at BLOCK + 0x120, so a draw that ignored either start index would read
    // the wrong entries.
    psp_store_u16(p0 + MODEL_PART_RECORD_FIRST_SLOT, 4);
    psp_store_u16(p0 + MODEL_PART_RECORD_DRAW_COUNT, 4);
    psp_store_u16(p0 + MODEL_PART_RECORD_FIRST_DRAW, 2);
    const u32 SLOTS[4] = {1, 1, 3, 2};
    for (u32 k = 0; k < 4; ++k) {
      psp_store_u8(BLOCK + 0x200 + 4 + k, SLOTS[k]);
      const u32 r = BLOCK + 0x100 + 16 * (2 + k);
      // A record's slot counts from the part's first slot. Record 2 holds 2, which leads to byte
      // 0x200 + 4 + 2 and so to material 3.
      psp_store_u8(r + MODEL_DRAW_RECORD_SLOT, k);
      psp_store_u32(r + MODEL_DRAW_RECORD_SUBLIST, 0x100 * k);
    }
    material(1, 0x80030201, 0x00060504, 1);
    material(2, 0x40131211, 0x00161514, 0xFF);
    material(3, 0x00232221, 0x00262524, 1);
    // Each part has 8 bytes of state. The low bit of the first word comes out in the 0x17 command,
    // so part 0 gives 0x17000000 and part 1 gives 0x17000001; the alpha and tint draws write the
    // second word.
    psp_store_u32(STATES, 0x80000000);
    psp_store_u32(STATES + 8, 0x80000001);
    // Stands in for the world matrix loader. It keeps the 16 floats found at a1, replacing those
    // of an earlier call, and emits one marker word so that a test can see where in the list the
    // load happened.
    fake_fn(LOAD_WORLD, [this] {
      EXPECT_EQ(reg(R_A0), RS);
      loaded.clear();
      for (u32 i = 0; i < 16; ++i) loaded.push_back(psp_load_float(reg(R_A1) + 4 * i));
      emit(0x3A000000);
    });
  }
  static void emit(u32 w) {
    psp_store_u32(psp_load_u32(GE_LIST_CURSOR_PTR), w);
    psp_store_u32(GE_LIST_CURSOR_PTR, psp_load_u32(GE_LIST_CURSOR_PTR) + 4);
  }
  // Reads from LIST up to the cursor, so a test that draws twice must set the cursor back to LIST
  // first or the second result would include the first.
  static std::vector<u32> words() {
    std::vector<u32> w;
    for (u32 a = LIST; a < psp_load_u32(GE_LIST_CURSOR_PTR); a += 4) w.push_back(psp_load_u32(a));
    return w;
  }
  // The eleven words expected when texture t is bound: two mode words, the texture's own eight,
  // and a closing word.
  static std::vector<u32> texture_block(u32 t) {
    std::vector<u32> w = {0x1E000001, 0xC2000001};
    for (u32 k = 0; k < 8; ++k) w.push_back(0xE0000000 + 8 * t + k);
    w.push_back(0xCB000000);
    return w;
  }
  // Splits a sub-list address over the base and call words. Offset 0x300 gives 0x09C40300, hence
  // 0x10090000, 0x13000000 and 0x0AC40300.
  static std::vector<u32> call_words(u32 offset) {
    const u32 a = 0x09C40000 + offset;
    return {0x10000000 | ((a >> 8) & 0x00FF0000), 0x13000000, 0x0A000000 | (a & 0x00FFFFFF)};
  }
  std::vector<f32> loaded;
};

std::vector<u32> operator+(std::vector<u32> a, const std::vector<u32>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A material becomes four words: colour 0x80030201 is split into 0x56030201 and alpha 0x58000080,
// and the ambient colour follows in 0x55.
const std::vector<u32> MATERIAL_1 = {0x53000003, 0x56030201, 0x58000080, 0x55060504};
const std::vector<u32> MATERIAL_2 = {0x53000003, 0x56131211, 0x58000040, 0x55161514};

TEST_F(ModelDrawTest, RigidPartCachesTexturesAndSkipsAlphaZero) {
  reg(R_S6) = 1;  // a caller's s6 that looks like texture 1: the cache must start afresh
  reg(R_A0) = INST;
  reg(R_A2) = TEX;
  reg(R_A3) = 0x10000;  // part 0
  call(DRAW);
  // The scales are floats without their low 8 bits: 1.0 is 0x3F800000, giving 0x483F8000. Record 1
  // repeats its material but not the texture block, as texture 1 is still bound. Record 2 has
  // alpha 0, so even its call to 0x200 is absent. Record 3 turns texturing off.
  const std::vector<u32> expected = std::vector<u32>{0x17000000, 0x1F000000, 0x483F8000, 0x493F0000} + MATERIAL_1 +
                                    texture_block(1) + call_words(0) + MATERIAL_1 + call_words(0x100) + MATERIAL_2 +
                                    std::vector<u32>{0x1E000000} + call_words(0x300) + std::vector<u32>{0x27000000};
  EXPECT_EQ(words(), expected);
  // A part without records: render state, texture scale and the closing word.
  psp_store_u32(GE_LIST_CURSOR_PTR, LIST);
  reg(R_A0) = INST;
  reg(R_A2) = TEX;
  // Part 1 takes its state from STATES + 8, hence 0x17000001, and its scale words are 0 because
  // the fixture sets no texture scale for it.
  reg(R_A3) = 1;
  call(DRAW);
  EXPECT_EQ(words(), (std::vector<u32>{0x17000001, 0x1F000000, 0x48000000, 0x49000000, 0x27000000}));
}

TEST_F(ModelDrawTest, PartsDrawLoadsTheScaledMatrixAndDrawsEveryPart) {
  for (u32 i = 0; i < 16; ++i) psp_store_float(OBJ + SCENE_OBJECT_WORLD + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
  psp_store_float(OBJ + SCENE_OBJECT_WORLD + 48, 7.0f);
  psp_store_float(INST + MODEL_INSTANCE_SCALE, 2.0f);
  psp_store_float(INST + MODEL_INSTANCE_SCALE + 4, 3.0f);
  // A scale of zero must flatten the third row to zeros, while the translation 7 and the final 1
  // stay unscaled.
  psp_store_float(INST + MODEL_INSTANCE_SCALE + 8, 0.0f);
  reg(R_A0) = OBJ;
  call(DRAW_RIGID);
  EXPECT_EQ(loaded, (std::vector<f32>{2, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 7, 0, 0, 1}));
  const std::vector<u32> w = words();
  EXPECT_EQ(w.front(), 0x3A000000u);
  // Every part closes with one 0x27000000, even the part without records, so counting that word
  // counts the parts drawn.
  EXPECT_EQ(std::count(w.begin(), w.end(), 0x27000000u), 2);
  EXPECT_EQ(w.back(), 0x27000000u);
}

TEST_F(ModelDrawTest, AlphaAndTintDrawsChangeTheMaterialsFirst) {
  // The slot count bounds which materials are rewritten. Slot 4, the part's first, names material
  // 1, the one checked below.
  psp_store_u8(BLOCK + 0x40 + MODEL_PART_RECORD_SLOT_COUNT, 1);  // part 0's one slot: material 1
  reg(R_A0) = INST;
  reg(R_A1) = TEX;
  reg(R_A2) = MATRIX;
  reg(R_A3) = 0x10000;  // part 0
  reg(R_T0) = 0x10002;
  reg(R_T1) = 0x33;
  call(DRAW_ALPHA);
  EXPECT_EQ(psp_load_u32(STATES + 4), 0xDF0000A2u);
  // Only the alpha byte of the colour is replaced, 0x80030201 becoming 0x33030201, while the
  // ambient colour turns white.
  EXPECT_EQ(psp_load_u32(MATERIALS + 16), 0x33030201u);
  EXPECT_EQ(psp_load_u32(MATERIALS + 20), 0x00FFFFFFu);
  std::vector<u32> w = words();
  // The draw is bracketed: this word precedes even the matrix load, and 0xDBFF8007 follows the
  // part's own closing word.
  EXPECT_EQ(w[0], 0xDBFF0006u);
  EXPECT_EQ(w[1], 0x3A000000u);
  EXPECT_EQ(w.back(), 0xDBFF8007u);
  psp_store_u32(GE_LIST_CURSOR_PTR, LIST);
  reg(R_A0) = INST;
  reg(R_A1) = TEX;
  reg(R_A2) = MATRIX;
  reg(R_A3) = 0;
  reg(R_T0) = 1;
  reg(R_T1) = 0x44332211;
  call(DRAW_TINTED);
  EXPECT_EQ(psp_load_u32(STATES + 4), 0xDF000032u);
  // The tint replaces the whole colour including alpha, and the ambient colour takes its low 24
  // bits. Both words are overwritten, so what the alpha draw left in them doesn't matter.
  EXPECT_EQ(psp_load_u32(MATERIALS + 16), 0x44332211u);
  EXPECT_EQ(psp_load_u32(MATERIALS + 20), 0x00332211u);
  w = words();
  EXPECT_EQ(w[0], 0xDBFF0006u);
  EXPECT_EQ(w.back(), 0xDBFF8007u);
}

TEST_F(ModelDrawTest, PosedPartWritesBonesAndTheSameMaterialWord) {
  // Record 1 uses material 1 again; record 0 has two bone pairs, record 3 a negative count.
  psp_store_u32(OBJ + SCENE_OBJECT_ANIMATOR + MODEL_ANIMATOR_ROOTS, JOINTS);
  // Record 2 of the draw table, at 16 bytes each, is part 0's first record.
  const u32 r0 = BLOCK + 0x100 + 32;
  psp_store_u8(r0 + MODEL_DRAW_RECORD_BONE_COUNT, 2);
  // Bone pairs are two bytes, the slot then the joint, so first bone 1 starts at BLOCK + 0x302.
  psp_store_u16(r0 + MODEL_DRAW_RECORD_FIRST_BONE, 1);
  psp_store_u8(BLOCK + 0x300 + 2, 3);  // pair 1: bone slot 3, joint 1
  psp_store_u8(BLOCK + 0x300 + 3, 1);
  psp_store_u8(BLOCK + 0x300 + 4, 0);  // pair 2: slot 0, joint 0
  psp_store_u8(BLOCK + 0x300 + 5, 0);
  // 0xFF has to be read as a signed -1 and load no bones; taken as 255 it would add bone words
  // before record 3's call.
  psp_store_u8(BLOCK + 0x100 + 80 + MODEL_DRAW_RECORD_BONE_COUNT, 0xFF);
  // Byte 3 is the alpha of the little-endian colour. Raising it from 0 to 0x10 makes record 2
  // visible in this test.
  psp_store_u8(MATERIALS + 16 * 3 + 3, 0x10);  // record 2: another material with texture 1
  for (u32 j = 0; j < 2; ++j) {
    // Joint 0 holds 0 to 15 and joint 1 holds 16 to 31, so every expected bone word shows which
    // joint and element it came from.
    for (u32 i = 0; i < 16; ++i) psp_store_float(JOINTS + 592 * j + MODEL_JOINT_SKIN + 4 * i, static_cast<f32>(i + 16 * j));
  }
  std::vector<u32> bones;
  for (u32 j : {1u, 0u}) {
    // The matrix index counts words, 12 per bone slot, so slot 3 starts at 36.
    bones.push_back(0x2A000000 | (j == 1 ? 36 : 0));
    for (u32 row = 0; row < 4; ++row) {
      // Only three columns of each row are sent. Joint 1's first value, 16.0 or 0x41800000,
      // becomes 0x2B418000.
      for (u32 c = 0; c < 3; ++c) {
        const f32 v = static_cast<f32>(4 * row + c + 16 * j);
        bones.push_back(0x2B000000 | (std::bit_cast<u32>(v) >> 8));
      }
    }
  }
  reg(R_A0) = INST;
  reg(R_A1) = OBJ + SCENE_OBJECT_ANIMATOR;
  reg(R_A2) = TEX;
  reg(R_A3) = 0;
  call(DRAW_POSED);
  // Unlike the rigid draw, a repeated material is not sent again: record 1 gets the single word
  // 0xFF000000 in place of the four. Record 2 sends its new material but no texture block, since
  // texture 1 is still bound.
  const std::vector<u32> expected = std::vector<u32>{0x17000000, 0x1F000000, 0x483F8000, 0x493F0000} + MATERIAL_1 +
                                    texture_block(1) + bones + call_words(0) + std::vector<u32>{0xFF000000} +
                                    call_words(0x100) +
                                    std::vector<u32>{0x53000003, 0x56232221, 0x58000010, 0x55262524} +
                                    call_words(0x200) + MATERIAL_2 + std::vector<u32>{0x1E000000} + call_words(0x300) +
                                    std::vector<u32>{0x27000000};
  EXPECT_EQ(words(), expected);
}

TEST_F(ModelDrawTest, SceneDrawUpdatesSkinsThenDrawsEveryPartWhole) {
  psp_store_u32(OBJ + SCENE_OBJECT_ANIMATOR + MODEL_ANIMATOR_ROOTS, JOINTS);
  psp_store_u16(OBJ + SCENE_OBJECT_ANIMATOR + MODEL_ANIMATOR_ROOT_COUNT, 1);
  for (u32 i = 0; i < 16; ++i) {
    psp_store_float(JOINTS + MODEL_JOINT_INVERSE_BIND + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
    // With an identity inverse bind, the skin matrix must equal the model matrix, so the
    // translation 5 turns up at +48 only if the skins were updated during the call.
    psp_store_float(JOINTS + MODEL_JOINT_MODEL + 4 * i, i == 12 ? 5.0f : (i % 5 == 0 ? 1.0f : 0.0f));
    psp_store_float(OBJ + SCENE_OBJECT_WORLD + 4 * i, static_cast<f32>(i));
  }
  psp_store_u16(BLOCK + MODEL_DATA_BLOCK_PARTS, 258);  // part 256 and 257 drawn under their own numbers
  // 0x80000003 has a second bit set, yet the part must still emit 0x17000001: only the low bit
  // counts.
  psp_store_u32(STATES + 8 * 257, 0x80000003);
  reg(R_A0) = OBJ;
  call(SCENE_DRAW);
  EXPECT_EQ(psp_load_float(JOINTS + MODEL_JOINT_SKIN + 48), 5.0f);
  for (u32 i = 0; i < 16; ++i) EXPECT_EQ(loaded[i], static_cast<f32>(i));  // not scaled
  const std::vector<u32> w = words();
  EXPECT_EQ(std::count(w.begin(), w.end(), 0x27000000u), 258);
  EXPECT_EQ(std::count(w.begin(), w.end(), 0x17000001u), 2);  // parts 1 and 257 light
}

// Entered on its own (the caller above restores its own s0 right after, so only a direct call
// shows what the parts' draw keeps of the caller's registers).
TEST_F(ModelDrawTest, PosedPartsEnteredDirectlyDrawEveryPartUnderTheMatrix) {
  psp_store_u32(OBJ + SCENE_OBJECT_ANIMATOR + MODEL_ANIMATOR_ROOTS, JOINTS);
  // Sixteen different values show that the matrix in a3 reaches the loader unchanged, element by
  // element.
  for (u32 i = 0; i < 16; ++i) psp_store_float(MATRIX + 4 * i, static_cast<f32>(i + 1));
  reg(R_A0) = INST;
  reg(R_A1) = OBJ + SCENE_OBJECT_ANIMATOR;
  reg(R_A2) = TEX;
  reg(R_A3) = MATRIX;
  call(PARTS_POSED);
  for (u32 i = 0; i < 16; ++i) EXPECT_EQ(loaded[i], static_cast<f32>(i + 1));
  const std::vector<u32> w = words();
  EXPECT_EQ(std::count(w.begin(), w.end(), 0x27000000u), 2);
}

TEST_F(ModelDrawTest, TransformCases) {
  // The composer picks its rotation order through this guest jump table, so the test must fill it
  // before the first call.
  const u32 ENTRIES[8] = {0x08861f0c, 0x08862000, 0x088620f4, 0x08862198, 0x0886223c, 0x08862290, 0x088622e4, 0x08862334};
  for (u32 k = 0; k < 8; ++k) psp_store_u32(TRANSFORM_CASE_TABLE + 4 * k, ENTRIES[k]);
  const f32 q = 1.57079637f;
  // Scale, translation and angles lie 16 bytes apart, directly after the 64-byte output matrix.
  psp_store_float(SCALE, 2.0f);
  psp_store_float(SCALE + 4, 3.0f);
  psp_store_float(SCALE + 8, 4.0f);
  const f32 T[3] = {7, 8, 9};
  for (u32 k = 0; k < 3; ++k) psp_store_float(SCALE + 16 + 4 * k, T[k]);
  // One composition: the rotation order, the three angles and the expected first row, which starts
  // as (2, 0, 0) from the x scale. Order 8 lies past the eight table entries and must apply no
  // rotation even with all angles set; 0x10006 must act as 6, as only the low half counts.
  struct Case {
    u32 order;
    f32 ax, ay, az;
    f32 row0[3];
  } const CASES_[] = {
      {6, 0, 0, q, {0, 2, 0}},    {4, q, 0, 0, {2, 0, 0}},   {5, 0, q, 0, {0, 0, -2}}, {8, q, q, q, {2, 0, 0}},
      {0x10006, 0, 0, q, {0, 2, 0}}, {0, 0, q, q, {0, 0, -2}}, {1, q, q, 0, {0, 0, -2}}, {3, 0, q, q, {0, 2, 0}},
      {2, q, q, 0, {0, 0, -2}},   {0, 0, 0, 0, {2, 0, 0}},
  };
  for (const Case& c : CASES_) {
    // The weights 1, 2 and 4 give each set of angles its own sum, so a failure message identifies
    // the case.
    SCOPED_TRACE(c.order * 10 + c.ax + 2 * c.ay + 4 * c.az);
    psp_store_float(SCALE + 32, c.ax);
    psp_store_float(SCALE + 36, c.ay);
    psp_store_float(SCALE + 40, c.az);
    // The filler makes any checked element that the composer fails to write show up as 99.
    for (u32 i = 0; i < 16; ++i) psp_store_float(MATRIX + 4 * i, 99.0f);
    reg(R_A0) = SCALE;
    reg(R_A1) = SCALE + 32;
    reg(R_A2) = SCALE + 16;
    reg(R_A3) = c.order;
    reg(R_T0) = MATRIX;
    call(COMPOSE);
    // The tolerance is needed because the cosine of a float quarter turn is not exactly 0; the
    // translation and last column take no part in the rotation and are compared exactly.
    for (u32 k = 0; k < 3; ++k) EXPECT_NEAR(psp_load_float(MATRIX + 4 * k), c.row0[k], 1e-5f) << k;
    EXPECT_EQ(psp_load_float(MATRIX + 12), 0.0f);
    for (u32 k = 0; k < 3; ++k) EXPECT_EQ(psp_load_float(MATRIX + 48 + 4 * k), T[k]);
    EXPECT_EQ(psp_load_float(MATRIX + 60), 1.0f);
  }
  // x then y: row 1 (0, 3, 0) -> (0, 0, 3) -> (3, 0, 0).
  psp_store_float(SCALE + 32, q);
  psp_store_float(SCALE + 36, q);
  psp_store_float(SCALE + 40, 0.0f);
  reg(R_A0) = SCALE;
  reg(R_A1) = SCALE + 32;
  reg(R_A2) = SCALE + 16;
  reg(R_A3) = 2;
  reg(R_T0) = MATRIX;
  call(COMPOSE);
  EXPECT_NEAR(psp_load_float(MATRIX + 16), 3.0f, 1e-5f);
  // Orders apply their rotations first to last: x then y differs from z then y.
  psp_store_float(SCALE + 32, q);
  psp_store_float(SCALE + 36, q);
  psp_store_float(SCALE + 40, q);
  reg(R_A0) = SCALE;
  reg(R_A1) = SCALE + 32;
  reg(R_A2) = SCALE + 16;
  reg(R_A3) = 0;
  reg(R_T0) = MATRIX;
  call(COMPOSE);
  // S Rx Ry Rz at quarter turns: row 1 (0, 3, 0) -> x: (0, 0, 3) -> y: (3, 0, 0) -> z: (0, 3, 0).
  EXPECT_NEAR(psp_load_float(MATRIX + 20), 3.0f, 1e-5f);
  // Row 2 under the same turns: (0, 0, 4) -> x: (0, -4, 0) -> y: unchanged -> z: (4, 0, 0), so its
  // second element is 0.
  EXPECT_NEAR(psp_load_float(MATRIX + 36), 0.0f, 1e-5f);
}

}  // namespace
