#include <bit>
#include <vector>

#include "game/game_task/task_object_classes/task_effect_draw_test_fixture.h"

namespace gt = game::game_task;

namespace {

using Words = std::vector<u32>;

constexpr u32 BEAM = 0x09b75e68, FLIPBOOK = 0x09b7611c, COLUMN = 0x09b76390, ROW = 0x09b76fc0, GREY = 0x09b7721c;
constexpr u32 TINTED = 0x09b765c8, TINTED_STATE = 0x09b7661c, TWO_PASS = 0x09b76b6c, TWO_PASS_STATE = 0x09b76ba4;
constexpr u32 STRIP = 0x09b77484;
const f32 TENTH = std::bit_cast<f32>(0x3DCCCCCDu);

using BeamTest = TaskEffectDrawTest;

// Type 0: two beams aimed at the camera, row 0 scaled by the element, row 2 by 2; type 1 nothing.
TEST_F(BeamTest, TwoIterationsOfTheFirstElement) {
  psp_store_float(element(0), 3.0f);
  draw(3, 0, BEAM);
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(aims, 2u);
  EXPECT_EQ(aim_point, OBJECT + 64);  // aimed from the position
  for (const Draw& d : draws) {
    EXPECT_EQ(d.colour, 0xFF8AB6D8u);
    EXPECT_EQ(d.group, 5u);
    EXPECT_EQ(d.mode, 1u);
    EXPECT_EQ(d.m[1], 3.0f);   // the aimed row 0 x 3
    EXPECT_EQ(d.m[10], 2.0f);  // row 2 (0, 0, 2)
    EXPECT_EQ(d.m[5], 1.0f);
    EXPECT_EQ(d.m[13], 200.0f);
  }
  EXPECT_EQ(ge(), with_end({ALPHA, OFF, U0, V0, U0, V0}));
  psp_store_u8(element(0) + 16, 1);
  draw(3, 0, BEAM);
  EXPECT_TRUE(draws.empty());
  EXPECT_EQ(ge(), with_end({ALPHA, OFF}));
  psp_store_u8(element(0) + 16, 7);  // another type: the translation only, no aiming
  aims = 0;
  draw(3, 0, BEAM);
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(aims, 0u);
  EXPECT_EQ(draws[0].m[12], 100.0f);
}

using FlipbookTest = TaskEffectDrawTest;

// Frames 1..8 draw; the cell column by +274, the row by the time; mirrored by flag bit 0.
TEST_F(FlipbookTest, CellsByTime) {
  psp_store_u8(OBJECT + 275, 2);
  psp_store_u16(0x09C014C0 + 4, 44);
  struct Case {
    u32 time, column;
    Words words;
  } const cases[] = {
      {1, 4, {ALPHA, OFF, 0x4A3F0000, 0x4B3DE000, U0, V0}},  // u 0.5, v 0.109375
      {8, 6, {ALPHA, OFF, 0x4A000000, 0x4B000000, U0, V0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    psp_store_u16(element(0) + 18, c.time);
    psp_store_u8(OBJECT + 274, c.column);
    draw(3, 0, FLIPBOOK);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].group, 44u);
    EXPECT_EQ(draws[0].mode, 2u);
    EXPECT_EQ(draws[0].colour, KEYED);
    EXPECT_EQ(keys[0], std::make_pair(0x09C00BC0u, c.time));
    EXPECT_EQ(ge(), with_end(c.words));
  }
  for (u32 t : {0u, 9u}) {
    psp_store_u16(element(0) + 18, t);
    draw(3, 0, FLIPBOOK);
    EXPECT_TRUE(draws.empty());
    EXPECT_EQ(ge(), with_end({ALPHA}));
  }
  psp_store_u16(element(0) + 18, 2);
  psp_store_u8(OBJECT + 138, 1);
  draw(3, 0, FLIPBOOK);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_NEAR(draws[0].m[0], -1.0f, 1e-6f);  // turned half about Y
  EXPECT_NEAR(draws[0].m[10], -1.5f, 1e-6f);
}

using SingleModelTest = TaskEffectDrawTest;

TEST_F(SingleModelTest, CellColumnAndRow) {
  set_age(23);
  draw(3, 0, COLUMN);
  EXPECT_EQ(ge(), with_end({ALPHA, OFF, 0x4A3EE000, 0x4B3F8000}));  // u 0.4375, v 1.0
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].mode, 2u);
  EXPECT_EQ(draws[0].colour, 0xFFFFFFFFu);
  EXPECT_EQ(draws[0].group, 33u);
  draw(3, 0, ROW);
  EXPECT_EQ(ge(), with_end({ALPHA, OFF, v_word(3.0f * TENTH)}));
  set_age(0xFFF9);  // -7
  draw(3, 0, ROW);
  EXPECT_EQ(ge(), with_end({ALPHA, OFF, v_word(-7.0f * TENTH)}));
}

// The grey model: turned by the element's angles, grey, no GE word of its own; a zero scale still
// draws.
TEST_F(SingleModelTest, GreyModel) {
  for (u32 j = 0; j < 3; ++j) psp_store_float(element(0) + 4 * j, 0.0f);
  psp_store_float(element(0) + 4, 2.0f);
  psp_store_u16(element(0) + 20, 0x4000);  // a quarter turn about x: row 1 turns into z
  draw(3, 0, GREY);
  EXPECT_EQ(ge(), with_end({ALPHA}));
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].colour, 0xFF808080u);
  EXPECT_EQ(draws[0].mode, 1u);
  EXPECT_EQ(draws[0].m[0], 0.0f);
  EXPECT_NEAR(draws[0].m[6], 2.0f, 1e-5f);
  EXPECT_EQ(draws[0].m[15], 1.0f);
}

// Pitch, yaw and the element's Z angle turn the row model in that order: Z first, then X, then Y.
TEST_F(SingleModelTest, RowModelTurnOrder) {
  psp_store_u16(element(0) + 24, 0x4000);
  psp_store_u32(OBJECT + 144, 0x4000);
  for (u32 j = 0; j < 3; ++j) psp_store_float(element(0) + 4 * j, 1.0f);
  draw(3, 0, ROW);
  ASSERT_EQ(draws.size(), 1u);
  // Z a quarter: row 0 = (0, 1, 0); then X a quarter: (0, 0, 1)
  EXPECT_NEAR(draws[0].m[0], 0.0f, 1e-6f);
  EXPECT_NEAR(draws[0].m[1], 0.0f, 1e-6f);
  EXPECT_NEAR(draws[0].m[2], 1.0f, 1e-6f);
}

class TintTest : public TaskEffectDrawTest {
 protected:
  void SetUp() override {
    TaskEffectDrawTest::SetUp();
    fake_fn(game::game_sub::table_word_by_state_id::address, [this] {
      EXPECT_EQ(reg(R_A0), OBJECTS);
      psp_store_u32(reg(R_A1), 0x7F102030);
    });
  }
};

// Owner kind 84: the state colour and the owner's slot model at half size, mesh 0; a slot not
// loaded ends without restore words. Other owners: white, the common model in the case's group.
TEST_F(TintTest, TintedModelByOwner) {
  psp_store_u8(OWNER + 488, 84);
  slot = 2;
  psp_store_u16(element(0) + 20, 0x4000);  // a quarter turn about x: row 1 turns into z
  draw(9, 0, TINTED);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].model, slot_model(2));
  EXPECT_EQ(draws[0].colour, 0x7F102030u);
  EXPECT_EQ(draws[0].group, 0u);
  EXPECT_EQ(draws[0].m[0], 0.5f);
  EXPECT_NEAR(draws[0].m[6], 0.625f, 1e-5f);
  psp_store_u16(element(0) + 20, 0);
  EXPECT_EQ(ge(), with_end({ALPHA}));
  slot = 0xFF;
  draw(9, 0, TINTED);
  EXPECT_TRUE(draws.empty());
  EXPECT_EQ(ge(), Words({ALPHA}));
  psp_store_u8(OWNER + 488, 83);
  psp_store_u16(element(0) + 20, 0x4000);
  draw(9, 0, TINTED);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].model, COMMON);
  EXPECT_EQ(draws[0].colour, 0xFFFFFFFFu);
  EXPECT_EQ(draws[0].group, 39u);
  EXPECT_EQ(draws[0].m[0], 1.0f);
  EXPECT_NEAR(draws[0].m[6], 1.25f, 1e-5f);
  psp_store_u16(element(0) + 20, 0);
  // kind 20: a typed item takes mesh 73, type 0 the kind's group; the state entry tints any owner
  psp_store_u8(element(0) + 16, 1);
  draw(20, 0, TINTED);
  EXPECT_EQ(draws[0].group, 73u);
  psp_store_u8(element(0) + 16, 0);
  draw(20, 0, TINTED_STATE);
  EXPECT_EQ(draws[0].group, 50u);
  EXPECT_EQ(draws[0].colour, 0x7F102030u);
}

// The two-pass tint: the slot model turned in the first pass; the second draws mesh 50 of the
// common model unturned after giving its materials the height fade.
TEST_F(TintTest, TwoPass) {
  psp_store_u16(element(0) + 20, 0x4000);
  draw(3, 0, TWO_PASS);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].model, slot_model(1));
  EXPECT_EQ(draws[0].colour, 0xFFFFFFFFu);
  EXPECT_NEAR(draws[0].m[5], 0.0f, 1e-6f);

  static constexpr u32 MODEL = 0x08D80000, MATERIALS = 0x08D90000, LIST = 0x08DA0000;
  psp_store_u32(COMMON, MODEL);
  psp_store_u32(COMMON + 8, MATERIALS);
  psp_store_u8(LIST, 2);
  psp_store_u8(LIST + 1, 5);
  psp_store_u8(LIST + 2, 7);  // past the count: its material is left alone
  fake_fn(game::eboot::model_record_byte16::address, [this] {
    EXPECT_EQ(reg(R_A0), MODEL);
    EXPECT_EQ(reg(R_A1), 50u);
    reg(R_V0) = 2;
  });
  fake_fn(game::eboot::model_part_slot_ptr::address, [this] {
    EXPECT_EQ(reg(R_A0), MODEL);
    EXPECT_EQ(reg(R_A2), 0u);
    reg(R_V0) = LIST;
  });
  struct Case {
    f32 y, vy;
    u32 alpha;
  } const cases[] = {{2200.0f, -1.0f, 255}, {5200.0f, -1.0f, 0}, {2950.0f, -1.0f, 127}, {2950.0f, 0.0f, 0}};
  psp_store_u8(OWNER + 488, 84);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    psp_store_float(OBJECT + 68, c.y);
    psp_store_float(OBJECT + 164, c.vy);
    psp_store_u8(MATERIALS + 16 * 7 + 3, 0x5A);
    draw(3, 1, TWO_PASS);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].model, COMMON);
    EXPECT_EQ(draws[0].group, 50u);
    EXPECT_EQ(draws[0].colour, 0x7F102030u);
    EXPECT_EQ(draws[0].m[5], 1.25f);
    EXPECT_EQ(psp_load_u8(MATERIALS + 16 * 2 + 3), c.alpha);
    EXPECT_EQ(psp_load_u8(MATERIALS + 16 * 5 + 3), c.alpha);
    EXPECT_EQ(psp_load_u8(MATERIALS + 16 * 7 + 3), 0x5Au);
  }
  psp_store_u8(OWNER + 488, 1);
  draw(3, 1, TWO_PASS_STATE);
  EXPECT_EQ(draws[0].colour, 0x7F102030u);
  draw(3, 2, TWO_PASS);
  EXPECT_TRUE(draws.empty());
  EXPECT_EQ(ge(), with_end({ALPHA}));
}

class StripTest : public TaskEffectDrawTest {
 protected:
  void item(u32 i, u32 type, u32 alpha = 0x40) {
    psp_store_u8(element(i) + 35, 1);
    psp_store_u8(element(i) + 16, type);
    psp_store_u8(element(i) + 17, alpha);
  }
};

TEST_F(StripTest, RowsByModeAndType) {
  set_age(17);
  struct Case {
    u32 mode, type, group;
    u32 v;
    u32 colour;
    f32 depth;
  } const cases[] = {
      {0, 0, 0, 0x4B3F6000, KEYED, 4.0f},  // 1 - 1 x 0.125
      {1, 0, 4, 0x4B000000, 0x40FFFFFF, 1.5f},
      {1, 1, 0, 0x4B3F6000, 0x40FFFFFF, 4.0f},
      {1, 2, 1, 0, 0x40FFFFFF, 4.0f},
      {2, 1, 0, 0x4B3F6000, 0x40FFFFFF, 4.0f},
      {2, 2, 1, 0, 0x40FFFFFF, 4.0f},
      {3, 1, 0, 0x4B3F6000, KEYED, 4.0f},
      {3, 2, 1, 0, 0x40FFFFFF, 4.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode * 10 + c.type);
    psp_store_u8(OBJECT + 274, c.mode);
    item(0, c.type);
    draw(3, 0, STRIP);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].group, c.group);
    EXPECT_EQ(draws[0].colour, c.colour);
    EXPECT_EQ(draws[0].mode, 2u);
    EXPECT_EQ(draws[0].m[10], c.depth);
    const u32 v = c.v != 0 ? c.v : v_word((c.mode == 1 ? 7.0f : 2.0f) * TENTH);  // 17 mod 10, 17 mod 5
    EXPECT_EQ(ge(), with_end({ALPHA, OFF, v}));
    if (c.colour == KEYED) {
      EXPECT_EQ(keys[0].first, c.mode == 0 ? 0x09C00CB0u : 0x09C00948u);
    }
  }
}

// Disabled items, unlisted types and strip mode 4 draw nothing; variant 1 halves x and y only.
TEST_F(StripTest, SkipsAndHalfSize) {
  draw(3, 0, STRIP);
  EXPECT_EQ(ge(), with_end({ALPHA, OFF}));
  item(0, 1);
  psp_store_u8(OBJECT + 274, 4);
  draw(3, 0, STRIP);
  EXPECT_TRUE(draws.empty());
  psp_store_u8(OBJECT + 274, 0);
  draw(3, 0, STRIP);  // mode 0 draws only type 0
  EXPECT_TRUE(draws.empty());
  psp_store_u8(OBJECT + 274, 2);
  psp_store_u8(OBJECT + 139, 1);
  item(2, 2, 0x10);
  draw(3, 0, STRIP);
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].m[0], 0.5f);
  EXPECT_EQ(draws[0].m[5], 0.625f);
  EXPECT_EQ(draws[0].m[10], 4.0f);
  EXPECT_EQ(draws[1].m[0], 1.5f);
  EXPECT_EQ(draws[1].colour, 0x10FFFFFFu);
}

}  // namespace
