#include <bit>
#include <cmath>
#include <vector>

#include "game/game_task/task_object_classes/task_effect_draw_test_fixture.h"
#include "game_records/game_task/globals.h"

namespace gt = game::game_task;

namespace {

using Words = std::vector<u32>;

constexpr u32 BURST = 0x09b739f8;
constexpr u32 VIEW_ALIGNED = 0x09b757a0, TIMED = 0x09b75840;
constexpr u32 AIMED = 0x09b74244, WITH_GLOW = 0x09b744d0, TWIN_GLOW = 0x09b74868;
constexpr u32 FLASH = 0x09b74bb0, LAYERS = 0x09b74fdc;

using DrawHeadTest = TaskEffectDrawTest;

// Outside the current area, or with the owner's model slot not loaded: no GE word at all.
TEST_F(DrawHeadTest, SkippedEffectsWriteNothing) {
  psp_store_u16(OBJECT + 24, 6);
  draw(1, 0, VIEW_ALIGNED);
  EXPECT_TRUE(ge().empty());
  EXPECT_TRUE(draws.empty());
  EXPECT_EQ(calls(game::eboot::key_slot_index_get::address), 0);
  psp_store_u16(OBJECT + 24, 5);
  slot = 0xFF;  // -1 as a byte
  draw(1, 0, VIEW_ALIGNED);
  EXPECT_TRUE(ge().empty());
  EXPECT_TRUE(draws.empty());
}

// A kind of 42 or more: the alpha test and the end's three restore words only.
TEST_F(DrawHeadTest, KindOutsideTheTableOnlyRestores) {
  for (u32 kind : {42u, 255u}) {
    draw(kind, 0, 0);
    EXPECT_EQ(ge(), with_end({ALPHA}));
  }
}

// The slot index picks the slot model and its draw argument; the kind picks the part; the kinds
// without a slot skip the lookup and leave the slot model 0.
TEST_F(DrawHeadTest, ModelSlotAndPart) {
  slot = 3;
  draw(1, 0, VIEW_ALIGNED);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].model, slot_model(3));  // +0x194A0 + 96
  EXPECT_EQ(draws[0].arg, slot_arg(3));      // +0x19A20 + 48
  EXPECT_EQ(draws[0].group, 31u);            // the part of kind 1
  EXPECT_EQ(draws[0].mode, 1u);
  EXPECT_EQ(draws[0].colour, 0xFFFFFFFFu);
  for (u32 kind : {9u, 16u, 20u, 22u, 23u, 24u, 31u, 33u, 35u, 41u}) {
    SCOPED_TRACE(kind);
    slot = 0xFF;
    draw(kind, 0, VIEW_ALIGNED);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].model, 0u);
    EXPECT_EQ(draws[0].arg, 0u);
  }
  EXPECT_EQ(calls(game::eboot::key_slot_index_get::address), 1);
}

// The view-aligned model takes the camera's second matrix as its rotation and writes no GE word.
TEST_F(DrawHeadTest, ViewAlignedModelTakesTheCamerasSecondMatrix) {
  for (u32 i = 0; i < 3; ++i) {
    for (u32 j = 0; j < 3; ++j) psp_store_float(CAMERA + 3264 + 16 * i + 4 * j, static_cast<f32>(1 + 3 * i + j));
  }
  draw(1, 0, VIEW_ALIGNED);
  EXPECT_EQ(ge(), with_end({ALPHA}));
  ASSERT_EQ(draws.size(), 1u);
  const f32 want[16] = {1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 100, 200, 300, 1};
  for (u32 i = 0; i < 16; ++i) EXPECT_EQ(draws[0].m[i], want[i]) << i;
}

class BurstTest : public TaskEffectDrawTest {
 protected:
  void SetUp() override {
    TaskEffectDrawTest::SetUp();
    psp_store_u16(BURST_LIFE, 36);
    for (u32 i = 0; i < 4; ++i) psp_store_u8(element(i) + 16, 1);
    for (u32 i = 0; i < 3; ++i) psp_store_u32(BURST_COLOUR_TABLES_KIND_0 + 4 * i, 0x09D00000 + 0x100 * i);
  }
};

// Kind 0: full alpha and size before frame 30, then fading out over 6 frames while growing.
TEST_F(BurstTest, FadesAndGrowsAtTheEnd) {
  struct Case {
    u32 age, alpha;
    f32 factor;
  } const cases[] = {{29, 255, 1.0f}, {30, 255, 1.0f}, {33, 127, 2.25f}};  // 3.5 - 2.5 x (36 - 33) / 6
  for (const Case& c : cases) {
    SCOPED_TRACE(c.age);
    set_age(c.age);
    draw(0, 0, BURST);
    ASSERT_EQ(draws.size(), 3u);
    for (u32 n = 0; n < 3; ++n) {
      EXPECT_EQ(draws[n].colour, (KEYED & 0xFFFFFF) | c.alpha << 24);
      EXPECT_EQ(draws[n].m[0], (1.0f + n) * c.factor);
      EXPECT_EQ(draws[n].m[5], (1.25f + n) * c.factor);
      EXPECT_EQ(draws[n].group, 1u);
      EXPECT_EQ(draws[n].model, slot_model(1));
      EXPECT_EQ(keys[n].first, 0x09D00000 + 0x100 * n);
      EXPECT_EQ(keys[n].second, c.age % 9);
    }
    EXPECT_EQ(ge(), with_end({ALPHA, OFF}));
  }
}

// The fade starts at its frame even when the life length leaves more than the fade's length
// (fade (40 - 30) / 6); kind 11 fades like kind 0 and samples its own colour tables.
TEST_F(BurstTest, FadeStartAndKind11) {
  psp_store_u16(BURST_LIFE, 40);
  set_age(30);
  draw(0, 0, BURST);
  ASSERT_EQ(draws.size(), 3u);
  const f32 fade = 10.0f * (1.0f / 6.0f);
  EXPECT_EQ(draws[0].colour >> 24, kit::trunc_w(255.0f * fade) & 0xFF);
  EXPECT_EQ(draws[0].m[0], 1.0f * (3.5f - 2.5f * fade));
  for (u32 i = 0; i < 3; ++i) psp_store_u32(BURST_COLOUR_TABLES + 4 * i, 0x09D30000 + 0x100 * i);
  psp_store_u16(BURST_LIFE + 2 * 11, 36);
  set_age(33);
  draw(11, 0, BURST);
  ASSERT_EQ(draws.size(), 3u);
  EXPECT_EQ(draws[1].colour >> 24, 127u);
  EXPECT_EQ(keys[2].first, 0x09D30200u);
}

// A camera-facing element (mode 0) scrolls u by the level byte and samples at it; mode 2 draws
// in mode 2; the draw mode goes back to 1 for the next element.
TEST_F(BurstTest, ElementModes) {
  psp_store_u8(element(0) + 16, 0);
  psp_store_u8(element(1) + 16, 2);
  psp_store_u8(OBJECT + 138, 12);
  set_age(20);
  draw(0, 0, BURST);
  ASSERT_EQ(draws.size(), 3u);
  EXPECT_EQ(ge(), with_end({ALPHA, OFF, 0x4A3FC000}));  // u = 1.5
  EXPECT_EQ(draws[0].group, 0u);
  EXPECT_EQ(draws[0].mode, 2u);
  EXPECT_EQ(keys[0].second, 12u);
  EXPECT_EQ(draws[1].mode, 2u);
  EXPECT_EQ(keys[1].second, 2u);  // 20 mod 9
  EXPECT_EQ(draws[2].mode, 1u);
}

// The second pass: the fourth element as the common model, four times its size, turned about X,
// in the kind's colour at 0.3 of the alpha; depth writes on before the end.
TEST_F(BurstTest, SecondPass) {
  set_age(3);
  draw(11, 1, BURST);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].model, COMMON);
  EXPECT_EQ(draws[0].arg, COMMON_ARG);
  EXPECT_EQ(draws[0].group, 59u);
  EXPECT_EQ(draws[0].mode, 1u);
  EXPECT_EQ(draws[0].colour, 255u | 243u << 8 | 223u << 16 | 76u << 24);
  EXPECT_EQ(draws[0].m[0], 4.0f * 4.0f);
  EXPECT_EQ(draws[0].m[12], 100.0f);
  EXPECT_EQ(ge(), with_end({ALPHA, OFF, ON}));
  draw(11, 2, BURST);
  EXPECT_EQ(ge(), with_end({ALPHA}));
  EXPECT_TRUE(draws.empty());
}

// Another kind never fades (its fade starts at 1000).
TEST_F(BurstTest, OtherKindsKeepFullAlpha) {
  psp_store_u16(BURST_LIFE + 2 * 5, 10);
  set_age(999);
  draw(5, 1, BURST);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].colour >> 24, 76u);
  EXPECT_EQ(draws[0].m[0], 16.0f);
}

using GlowCasesTest = TaskEffectDrawTest;

// The aimed model: aimed from the point +80, scaled by rows, v by tenths of the age.
TEST_F(GlowCasesTest, AimedModelScrollsByTenths) {
  for (u32 age : {13u, 10u}) {
    set_age(age);
    draw(4, 0, AIMED);
    EXPECT_EQ(ge(), with_end({ALPHA, OFF, v_word(std::bit_cast<f32>(0x3DCCCCCDu) * static_cast<f32>(age % 10))}));
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].group, 34u);
    EXPECT_EQ(draws[0].mode, 2u);
    EXPECT_EQ(draws[0].m[1], 1.0f);  // the aimed row 0 scaled by 1.0
    EXPECT_EQ(draws[0].m[5], 1.25f);
    EXPECT_EQ(draws[0].m[10], 1.5f);
    EXPECT_EQ(draws[0].m[14], 300.0f);
  }
  EXPECT_EQ(aims, 2u);
}

// The model with glow: mesh 4 in mode 1, then the glow 150 toward the camera, depth writes off.
TEST_F(GlowCasesTest, ModelWithGlow) {
  psp_store_float(CAMERA + 3232 + 4, 0.5f);  // the orientation's third row (0, 0.5, 1)
  draw(4, 0, WITH_GLOW);
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_FALSE(draws[0].glow);
  EXPECT_EQ(draws[0].group, 4u);
  EXPECT_EQ(draws[0].mode, 1u);
  EXPECT_EQ(draws[0].words, 1u);
  EXPECT_TRUE(draws[1].glow);
  EXPECT_EQ(draws[1].model, COMMON);
  EXPECT_EQ(draws[1].group, 84u);
  EXPECT_EQ(draws[1].mode, 2u);
  EXPECT_EQ(draws[1].colour, 0x80007FFFu);
  EXPECT_EQ(draws[1].m[12], 100.0f);
  EXPECT_EQ(draws[1].m[13], 275.0f);  // 200 + 150 x 0.5
  EXPECT_EQ(draws[1].m[14], 450.0f);
  EXPECT_EQ(draws[1].m[10], 1.0f * 1.0f + 0.5f * 0.0f);
  EXPECT_EQ(ge(), with_end({ALPHA, OFF}));
}

TEST_F(GlowCasesTest, TwinGlow) {
  draw(4, 0, TWIN_GLOW);
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].group, 73u);
  EXPECT_EQ(draws[0].mode, 1u);
  EXPECT_EQ(draws[0].colour, 0xD0007FFFu);
  EXPECT_EQ(draws[0].m[0], 12.0f);
  EXPECT_EQ(draws[0].m[14], 300.0f);
  EXPECT_EQ(draws[1].group, 84u);
  EXPECT_EQ(draws[1].colour, 0x300050FFu);
  EXPECT_EQ(draws[1].m[0], std::bit_cast<f32>(0x40866667u));
  EXPECT_EQ(draws[1].m[10], 1.0f);
  EXPECT_EQ(draws[1].m[14], 450.0f);  // 300 + 150 x 1
  EXPECT_EQ(ge(), with_end({ALPHA, OFF, OFF}));
}

using FlashTest = TaskEffectDrawTest;

// The colour time is the element's counter: only 1..10 draw; kind 29 ends without restore words.
TEST_F(FlashTest, TimeWindowAndKind29) {
  for (u32 t : {0u, 11u, 0xFFFFu}) {
    psp_store_u16(element(0) + 18, t);
    draw(2, 0, FLASH);
    EXPECT_TRUE(draws.empty());
    EXPECT_EQ(ge(), with_end({ALPHA}));
  }
  psp_store_u16(element(0) + 18, 5);
  draw(29, 0, FLASH);
  EXPECT_TRUE(draws.empty());
  EXPECT_EQ(ge(), Words({ALPHA}));
}

// A time outside every key leaves the colour word: the white the draw starts with.
TEST_F(FlashTest, OutsideEveryKeyTheColourStaysWhite) {
  key_colours[0x09C00CF0] = OUTSIDE_KEYS;
  psp_store_u16(element(0) + 18, 4);
  draw(40, 0, FLASH);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].colour, 0xFFFFFFFFu);
}

// Per kind: the factor, the model and the keys; the second pass reads element 1.
TEST_F(FlashTest, KindSettings) {
  psp_store_float(0x09C015E8 + 4 * 3, 2.0f);
  psp_store_u8(OBJECT + 139, 3);
  struct Case {
    u32 kind, pass;
    f32 factor;
    bool common;
    u32 keys;
  } const cases[] = {
      {40, 0, 1.0f, false, 0x09C00CF0}, {28, 0, 1.0f, false, 0x09C00CF0},
      {25, 0, std::bit_cast<f32>(0x3F8CCCCDu), false, 0x09C007E8}, {26, 0, 1.5f, false, 0x09C00800},
      {27, 1, std::bit_cast<f32>(0x3FE66666u), false, 0x09C00800}, {23, 0, 0.5f, true, 0x09C00C00},
      {22, 0, 0.5f, true, 0x09C00BE8}, {9, 0, 0.5f, true, 0x09C00BE8}, {24, 1, 1.0f, true, 0x09C00BE8},
      {13, 0, 1.0f, false, 0x09C00800}, {3, 0, 1.0f, false, 0x09C00800}, {2, 1, 1.0f, false, 0x09C007D0},
      {7, 0, 1.0f, false, 0x09C00BE8},
  };
  for (u32 i = 0; i < 2; ++i) psp_store_u16(element(i) + 18, 4 + i);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    draw(c.kind, c.pass, FLASH);
    ASSERT_EQ(draws.size(), 1u);
    const u32 e = c.pass;
    EXPECT_EQ(draws[0].m[0], (1.0f + e) * c.factor);
    EXPECT_EQ(draws[0].m[10], (1.5f + e) * c.factor);
    EXPECT_EQ(draws[0].model, c.common ? COMMON : slot_model(1));
    EXPECT_EQ(draws[0].arg, c.common ? COMMON_ARG : slot_arg(1));
    EXPECT_EQ(draws[0].colour, KEYED);
    EXPECT_EQ(draws[0].group, 30u + c.kind);
    EXPECT_EQ(keys[0], std::make_pair(c.keys, 4 + e));
    EXPECT_EQ(ge(), with_end({ALPHA}));
  }
}

// The flash is camera-facing and turned about Z by the element's angle.
TEST_F(FlashTest, CameraFacingTurn) {
  psp_store_u16(element(0) + 18, 1);
  psp_store_u16(element(0) + 24, 0x4000);  // a quarter turn
  for (u32 r = 0; r < 3; ++r) {
    for (u32 c = 0; c < 3; ++c) psp_store_float(CAMERA + 3200 + 16 * r + 4 * c, r == c ? 2.0f : 0.0f);
  }
  draw(2, 0, FLASH);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_NEAR(draws[0].m[0], 0.0f, 1e-6f);
  EXPECT_NEAR(draws[0].m[1], 2.0f, 1e-6f);   // row 0 = (cos, sin, 0) x 1 x 2
  EXPECT_NEAR(draws[0].m[4], -2.5f, 1e-6f);  // row 1 = (-sin, cos, 0) x 1.25 x 2
  EXPECT_EQ(draws[0].m[10], 3.0f);
  EXPECT_EQ(draws[0].m[3], 0.0f);
  EXPECT_EQ(draws[0].m[12], 100.0f);
  EXPECT_EQ(draws[0].m[13], 200.0f);
  EXPECT_EQ(draws[0].m[14], 300.0f);
}

class LayersTest : public TaskEffectDrawTest {
 protected:
  void SetUp() override {
    TaskEffectDrawTest::SetUp();
    psp_store_u8(OWNER + 488, 47);
  }
  void enable(u32 i, u32 style, u32 alpha = 0x40) {
    psp_store_u8(element(i) + 35, 1);
    psp_store_u8(element(i) + 16, style);
    psp_store_u8(element(i) + 17, alpha);
  }
};

TEST_F(LayersTest, DisabledOrUnknownModeDrawsNothing) {
  draw(6, 0, LAYERS);
  EXPECT_EQ(ge(), with_end({ALPHA, OFF}));
  for (u32 i = 0; i < 3; ++i) enable(i, 1);
  psp_store_u8(OBJECT + 274, 4);
  draw(6, 0, LAYERS);
  EXPECT_EQ(ge(), with_end({ALPHA, OFF}));
  EXPECT_TRUE(draws.empty());
}

// A drawn layer moves on by two elements: elements 0 and 2 drawn, element 1 never read.
TEST_F(LayersTest, DrawnLayerSkipsAnElement) {
  psp_store_u8(OBJECT + 274, 2);
  enable(0, 2, 0x40);
  enable(1, 2, 0x41);
  enable(2, 2, 0x42);
  set_age(7);
  draw(6, 0, LAYERS);
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].m[0], 1.0f);
  EXPECT_EQ(draws[0].colour, 0x40FFFFFFu);
  EXPECT_EQ(draws[1].m[0], 3.0f);
  EXPECT_EQ(draws[1].colour, 0x42FFFFFFu);
  EXPECT_EQ(draws[0].group, 1u);
  EXPECT_EQ(draws[0].mode, 2u);
  const u32 v = v_word(std::bit_cast<f32>(0x3DCCCCCDu) * 2.0f);  // 7 mod 5
  EXPECT_EQ(ge(), with_end({ALPHA, OFF, v, U0, V0, v, U0, V0}));
}

// The rows: mesh by owner kind, offsets, colours and orientation.
TEST_F(LayersTest, RowsByModeAndStyle) {
  struct Case {
    u32 mode, style, owner, group;
    u32 offset;  // 0 = none
    u32 colour;
  } const cases[] = {
      {0, 0, 22, 7, v_word(0.375f), KEYED},  // 1 - 0.125 x (13 & 7)
      {1, 0, 22, 11, 0, 0x40000000}, {1, 0, 17, 7, 0, 0x40000000},
      {1, 1, 47, 0, v_word(0.375f), 0x40000000}, {1, 1, 22, 7, v_word(0.375f), 0x40000000},
      {1, 1, 17, 0, v_word(0.375f), 0x40000000}, {1, 2, 17, 1, v_word(std::bit_cast<f32>(0x3DCCCCCDu) * 3.0f), 0x40000000},
      {1, 2, 22, 8, v_word(std::bit_cast<f32>(0x3DCCCCCDu) * 3.0f), 0x40000000},
      {2, 1, 17, 0, v_word(0.375f), 0x40FFFFFF},
      {3, 1, 22, 7, v_word(0.375f), KEYED},
  };
  set_age(13);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode * 10 + c.style);
    psp_store_u8(OBJECT + 274, c.mode);
    psp_store_u8(OWNER + 488, c.owner);
    enable(0, c.style);
    draw(6, 0, LAYERS);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].group, c.group);
    EXPECT_EQ(draws[0].colour, c.colour);
    Words want = {ALPHA, OFF};
    if (c.offset != 0) want.push_back(c.offset);
    want.push_back(U0);
    want.push_back(V0);
    EXPECT_EQ(ge(), with_end(want));
    if (c.colour == KEYED) {
      EXPECT_EQ(keys[0].first, c.mode == 0 ? 0x09C00850u : 0x09C00948u);
    }
    EXPECT_EQ(draws[0].m[10], c.mode == 1 && c.style == 0 ? 1.5f : 4.0f);
  }
}

// Mode 0 with another style skips; an owner of another kind ends at its first drawn layer
// without restore words.
TEST_F(LayersTest, SkipsAndUnknownOwner) {
  enable(0, 1);
  draw(6, 0, LAYERS);
  EXPECT_TRUE(draws.empty());
  psp_store_u8(OWNER + 488, 23);
  psp_store_u8(element(0) + 16, 0);
  draw(6, 0, LAYERS);
  EXPECT_TRUE(draws.empty());
  EXPECT_EQ(ge(), Words({ALPHA, OFF}));
}

class TimedTest : public TaskEffectDrawTest {
 protected:
  void SetUp() override {
    TaskEffectDrawTest::SetUp();
    for (u32 t = 0; t < 4; ++t) {
      psp_store_u32(0x09C00B40 + 4 * t, 0x09D10000 + t);
      psp_store_u16(0x09C00B58 + 2 * t, t == 3 ? 20 : 10);
      psp_store_u16(0x09C00B68 + 2 * t, 60 + t);
    }
  }
};

// The first pass draws element 0 as a beam; the second five elements from element 1, each for
// 1 <= time <= its type's limit.
TEST_F(TimedTest, ItemsByPassAndTime) {
  psp_store_u16(element(0) + 18, 10);
  psp_store_u16(element(1) + 18, 5);  // in time, but past the first pass's one element
  draw(7, 0, TIMED);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(aims, 1u);
  EXPECT_EQ(aim_point, OBJECT + 64);  // aimed from the position
  EXPECT_EQ(draws[0].mode, 2u);
  EXPECT_EQ(draws[0].group, 60u);
  EXPECT_EQ(draws[0].m[1], 1.0f);
  EXPECT_EQ(draws[0].m[10], 1.5f);
  EXPECT_EQ(ge(), with_end({ALPHA, OFF, U0, V0}));

  const u16 times[] = {0, 1, 0xFFFF, 10, 11, 3};
  for (u32 i = 0; i < 6; ++i) psp_store_u16(element(i) + 18, times[i]);
  psp_store_u8(element(5) + 16, 2);
  psp_store_u16(element(6) + 18, 3);  // in time, but past the second pass's five
  draw(7, 1, TIMED);
  ASSERT_EQ(draws.size(), 3u);  // elements 1, 3 and 5
  EXPECT_EQ(draws[0].m[0], 2.0f);
  EXPECT_EQ(draws[1].m[0], 4.0f);
  EXPECT_EQ(draws[2].m[0], 6.0f);
  EXPECT_EQ(draws[2].group, 62u);
  EXPECT_EQ(draws[0].mode, 2u);
  EXPECT_EQ(ge(), with_end({ALPHA, OFF, ALPHA, U0, V0, ALPHA, U0, V0, ALPHA, U0, V0}));
  EXPECT_EQ(keys[0], std::make_pair(0x09D10000u, 1u));
  draw(7, 2, TIMED);
  EXPECT_EQ(ge(), with_end({ALPHA, OFF}));
}

// A second-pass item of type 3 scrolls v with its time; after an item of another type it keeps
// draw mode 2.
TEST_F(TimedTest, ScrollingType) {
  psp_store_u8(element(1) + 16, 3);
  psp_store_u16(element(1) + 18, 16);
  draw(7, 1, TIMED);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].mode, 1u);
  EXPECT_EQ(draws[0].group, 63u);
  EXPECT_EQ(ge(), with_end({ALPHA, OFF, 0x4B3EC000, U0, V0}));  // 16 x 0.0234375 = 0.375
  psp_store_u16(element(1) + 18, 2);
  psp_store_u8(element(1) + 16, 1);
  psp_store_u8(element(2) + 16, 3);
  psp_store_u16(element(2) + 18, 16);
  draw(7, 1, TIMED);
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[1].mode, 2u);
}

}  // namespace
