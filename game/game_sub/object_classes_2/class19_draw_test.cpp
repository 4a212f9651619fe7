// The class-0x19 element groups' drawing: the queue of shown slots, and one element's part,
// mode, colour, rotation order and spin by the kind's and subtype's cases.
#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "game/game_sub/object_classes_2/class19_test_fixture.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Guest addresses that stand for the pointers the drawing passes on: MODEL and TABLE are only
// compared inside faked calls, while GE is real list memory that the draw writes command words
// into.
constexpr u32 MODEL = 0x08D70000, TABLE = 0x08D71000, GE = 0x08D72000, RENDER = 0x08D73000;

// Of four elements, 1 holds no slot and 2 has flag bit 4 set (7 against 3), so only slots 0 and 3
// may be queued, in element order.
TEST_F(Class19Test, DrawQueuesShownSlotsOnlyInTheDrawState) {
  psp_store_u32(0x089CBFFC, RENDER);
  put_kind(0, 4, 10);
  for (u32 i = 0; i < 4; ++i) {
    psp_store_u32(element(i), slot(i));
    psp_store_u32(slot(i) + 4, 3);
  }
  psp_store_u32(element(1), 0);
  psp_store_u32(slot(2) + 4, 7);
  std::vector<u32> queued;
  fake_fn(eb::draw_list_insert::address, [&] {
    EXPECT_EQ(reg(R_A0), RENDER);
    EXPECT_EQ(reg(R_A1), 7u);
    // Slot + 16 is the position, the same address that the slot draw hands to
    // transform_matrix_compose.
    EXPECT_EQ(reg(R_A3), reg(R_A2) + 16);
    EXPECT_EQ(reg(R_T0), 0u);
    queued.push_back(reg(R_A2));
  });
  // The fake checks all three words of the state record copied to the stack, but decides on the
  // first word alone. A nonzero v0 means another state, and the draw then leaves before its loop.
  fake_fn(eb::member_pointer_differs::address, [this] {
    for (u32 k = 0; k < 12; k += 4) EXPECT_EQ(psp_load_u32(reg(R_A1) + k), psp_load_u32(0x09CF33E8 + k));
    EXPECT_EQ(reg(R_A0), OBJECT + 76);
    reg(R_V0) = psp_load_u32(reg(R_A0)) != psp_load_u32(reg(R_A1)) ? 1 : 0;
  });
  reg(R_A0) = OBJECT;
  run(gs::class19_draw::address);
  EXPECT_TRUE(queued.empty());
  // With the object's state now matching the draw record, the same call has to reach the loop.
  put_handler(OBJECT + 76, 0x33E8);
  reg(R_A0) = OBJECT;
  run(gs::class19_draw::address);
  EXPECT_EQ(queued, (std::vector<u32>{slot(0), slot(3)}));
}

class Class19DrawSlotTest : public Class19Test {
 protected:
  struct Draw {
    u32 part, mode, colour, order;
    f32 spin;
  };
  void SetUp() override {
    Class19Test::SetUp();
    psp_store_u32(0x089CC000, GE);
    psp_store_u32(OBJECT + 44, MODEL);
    psp_store_u32(OBJECT + 48, TABLE);
    // Rotation order and spin are caught here because model_part_draw_tinted never receives them;
    // the matrix is composed first, so they are current when the draw is recorded.
    fake_fn(eb::transform_matrix_compose::address, [this] {
      EXPECT_EQ(reg(R_A2), slot(0) + 16);
      EXPECT_EQ(f(reg(R_A0)), 1.5f);  // 0.75 x the factor 2
      EXPECT_EQ(f(reg(R_A1)), 0.0f);
      EXPECT_EQ(f(reg(R_A1) + 4), 0.0f);
      order = reg(R_A3);
      spin = f(reg(R_A1) + 8);
      // An identity result leaves the camera's turn as the only thing that can change the matrix.
      for (u32 k = 0; k < 16; ++k) psp_store_float(reg(R_T0) + 4 * k, k == 0 || k == 5 || k == 10 || k == 15 ? 1.0f : 0.0f);
    });
    fake_fn(eb::model_part_draw_tinted::address, [this] {
      EXPECT_EQ(reg(R_A0), MODEL);
      EXPECT_EQ(reg(R_A1), TABLE);
      draws_made.push_back({reg(R_A3), reg(R_T0), reg(R_T1), order, spin});
    });
    // The colour returned carries the low 24 bits of the curve's address, so an expected colour
    // shows which curve was passed: 0x08DDDDDD gives 0xC0DDDDDD.
    fake_fn(eb::key_lerp_rgba::address, [this] {
      EXPECT_EQ(reg(R_A2), 5u);  // the age
      psp_store_u32(reg(R_A3), 0xC0000000 | (reg(R_A1) & 0xFFFFFF));
    });
    psp_store_u8(slot(0) + 32, 0);
    psp_store_float(element(0) + 16, 0.75f);
    psp_store_float(element(0) + 52, 2.0f);
    psp_store_float(element(0) + 48, 0.5f);
    // 0x4000 is a quarter of the 16-bit circle, hence QUARTER in the cases that spin; the others
    // must leave the angle at 0.
    psp_store_u16(element(0) + 62, 0x4000);
    psp_store_u16(element(0) + 66, 5);
  }
  // Writes the case's entry address into the kind's own table word, so one kind can reach every
  // case. An all-zero Draw comes back when nothing was drawn; draws_made tells that apart from a
  // real draw.
  Draw draw(u32 kind, u32 entry, u32 subtype) {
    draws_made.clear();
    psp_store_u8(OBJECT + 36, kind);
    psp_store_u32(CLASS19_DRAW_DRAW_CASES + 4 * kind, entry);
    psp_store_u16(element(0) + 56, subtype);
    reg(R_A0) = OBJECT;
    reg(R_A1) = slot(0);
    run(gs::class19_draw_slot::address);
    return draws_made.empty() ? Draw{0, 0, 0, 0, 0.0f} : draws_made[0];
  }
  std::vector<Draw> draws_made;
  u32 order = 0;
  f32 spin = 0.0f;
};

TEST_F(Class19DrawSlotTest, CasesChooseThePartModeColourAndOrder) {
  const f32 QUARTER = 1.5707964f;
  struct Case {
    u32 entry, subtype;
    Draw want;
  };
  const u32 sparks[5] = {0x09c98014, 0x09c98020, 0x09c98038, 0x09c98050, 0x09c980c8};
  for (u32 s = 0; s < 5; ++s) psp_store_u32(SPARK_CASES + 4 * s, sparks[s]);
  const u32 glows[3] = {0x09c985d8, 0x09c985e0, 0x09c985e8};
  for (u32 s = 0; s < 3; ++s) psp_store_u32(GLOW_CASES + 4 * s, glows[s]);
  // Read bytewise, low byte first, the word gives r 0x30, g 0x20, b 0x10 and alpha 0x80. The
  // element's alpha of 0.5 scales the last to 0x40.
  psp_store_u32(0x09CF2BF0 + 4, 0x80102030);  // colour set 1
  psp_store_u8(OBJECT + 43, 1);
  // This table holds curve pointers, so choice 2 is the word at +8 and the curve passed is its
  // content.
  psp_store_u32(0x09CF2F98 + 8, 0x08DDDDDD);  // the cell colour curve of choice 2
  psp_store_u8(OBJECT + 42, 2);
  const Case cases[] = {
      {0x09c97fe0, 0, {128, 1, 0x7FFFFFFF, 0, 0.0f}},  // alpha 0.5 x 255 = 127
      {0x09c97fe0, 1, {65, 2, 0x7F94EAFF, 0, 0.0f}},
      {0x09c97fe0, 2, {122, 2, 0x7F767CFF, 3, 0.0f}},
      {0x09c97fe0, 3, {74, 2, 0x7F7639FF, 3, QUARTER}},
      {0x09c97fe0, 4, {128, 1, 0x7FFFFFFF, 3, QUARTER}},
      {0x09c981a0, 0, {74, 1, 0xC0000000 | 0xCF2B58, 0, 0.0f}},
      {0x09c981cc, 0, {72, 1, 0x40102030, 3, QUARTER}},  // the set as it lies, alpha 0.5 x 0x80
      {0x09c98300, 0, {37, 2, 0xFF7FFFFF, 3, QUARTER}},
      {0x09c98300, 1, {64, 2, 0xC0000000 | 0xCF2CA0, 3, QUARTER}},
      {0x09c983b0, 0, {64, 0, 0x7FBFDFFF, 3, QUARTER}},
      {0x09c983b0, 1, {64, 1, 0x7F3FDFFF, 3, QUARTER}},
      {0x09c983b0, 2, {35, 1, 0x7FFFFFFF, 3, QUARTER}},
      {0x09c984e4, 0, {129, 1, 0xC0000000 | 0xDDDDDD, 0, 0.0f}},
      {0x09c985ac, 0, {64, 2, 0x7FFFDF7F, 3, QUARTER}},
      {0x09c985ac, 1, {37, 2, 0x7FFFDF7F, 3, QUARTER}},
      {0x09c985ac, 2, {88, 2, 0x7FFFDF7F, 3, QUARTER}},
      {0x09c985ac, 7, {88, 2, 0x7FFFDF7F, 3, QUARTER}},
      {0x09c986b0, 0, {37, 2, 0xFFFFFFFF, 3, QUARTER}},
      {0x09c98724, 0, {23, 1, 0xFFFFFFFF, 0, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::hex);
    SCOPED_TRACE(c.entry * 10 + c.subtype);
    // Rewinds the list cursor so that each case writes from GE again.
    psp_store_u32(0x089CC000, GE);
    const Draw d = draw(2, c.entry, c.subtype);
    ASSERT_EQ(draws_made.size(), 1u);
    EXPECT_EQ(d.part, c.want.part);
    EXPECT_EQ(d.mode, c.want.mode);
    EXPECT_EQ(d.colour, c.want.colour);
    EXPECT_EQ(d.order, c.want.order);
    EXPECT_NEAR(d.spin, c.want.spin, 1e-6f);
    // The texture offset is back to 0 after every element.
    const u32 end = psp_load_u32(0x089CC000);
    EXPECT_EQ(psp_load_u32(end - 8), 0x4A000000u);
    EXPECT_EQ(psp_load_u32(end - 4), 0x4B000000u);
  }
}

TEST_F(Class19DrawSlotTest, CellOffsetCameraFacingAndUndrawnCases) {
  psp_store_u32(0x09CF2F98, 0x08DDDDDD);
  // Cell 3 splits into column 3 >> 1 = 1 and row 3 & 1 = 1, each an offset of 0.0625. That float
  // is 0x3D800000; shifted right by 8 it fills the command's low 24 bits as 0x3D8000.
  psp_store_u8(OBJECT + 41, 3);
  draw(2, 0x09c984e4, 0);
  EXPECT_EQ(psp_load_u32(GE), 0x4A3D8000u);
  EXPECT_EQ(psp_load_u32(GE + 4), 0x4B3D8000u);
  EXPECT_EQ(psp_load_u32(GE + 8), 0x4A000000u);
  EXPECT_EQ(psp_load_u32(GE + 12), 0x4B000000u);
  // Four words in all: two set the offset before the draw and two clear it afterwards.
  EXPECT_EQ(psp_load_u32(0x089CC000), GE + 16);
  // The matrix turned by the camera's block before the draw.
  const f32 cam[12] = {0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
  for (u32 k = 0; k < 12; ++k) psp_store_float(CAMERA + 3200 + 4 * k, cam[k]);
  std::vector<f32> m;
  // Replaces the fixture's fake, so from here on m, not draws_made, shows whether a part was
  // drawn.
  fake_fn(eb::model_part_draw_tinted::address, [&] {
    for (u32 k = 0; k < 16; ++k) m.push_back(f(reg(R_A2) + 4 * k));
  });
  draw(2, 0x09c98724, 0);
  ASSERT_EQ(m.size(), 16u);
  EXPECT_EQ(m[0], 0.0f);
  EXPECT_EQ(m[1], 1.0f);
  EXPECT_EQ(m[4], 1.0f);
  EXPECT_EQ(m[15], 1.0f);
  // Sparks of subtype 7 and kinds past the table name no part: nothing is drawn.
  psp_store_u32(0x089CC000, GE);
  m.clear();
  // 7 is the first subtype outside the spark table, so no case replaces NO_PART and the draw ends
  // before the matrix is composed.
  draw(2, 0x09c97fe0, 7);
  put_kind(9, 1, 10);
  // The entry is a drawable case, yet kind 9 fails the range check before the table is read, so it
  // must not be reached.
  draw(9, 0x09c98724, 0);
  EXPECT_TRUE(m.empty());
  // An unmoved cursor shows that the closing offset words are skipped too when there is no part.
  EXPECT_EQ(psp_load_u32(0x089CC000), GE);
}

}  // namespace
