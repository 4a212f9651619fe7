// Item and equipment icons: the icon row by width, the tint, the half icons, the badge and the
// red mark of the display test and the equip check; the equipment icons' colour and sprite
// lookups; the icon cells' search, packet and frame.
#include <gtest/gtest.h>

#include <vector>

#include "game/eboot/character_state/character_values.h"
#include "game/eboot/ui_drawing/ui_icons.h"
#include "game/eboot/ui_drawing/ui_test_fixture.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"

namespace {

namespace ge = game::eboot;
using Words = std::vector<u32>;
using Drawn = UiDrawTest::Drawn;

// Runs the icon draw routines on guest memory filled by the fixture and compares the sprite,
// filter and texture calls they make, in order and argument for argument. The lower draw routines
// are recorded into drawn, and the lookups are fakes that answer from fixture fields, so a test
// sets a field, clears drawn, runs a routine and compares drawn_cut(). The icon cell draw also
// emits vertices and a display list packet, which are compared word by word.
constexpr u32 C = UiDrawTest::CONTEXT;
constexpr u32 RGB = ge::ui_sprite_draw_rgb::address;
constexpr u32 PART = ge::ui_sprite_draw_part_rgb::address;
constexpr u32 AT = ge::ui_sprite_draw_at::address;
constexpr u32 STACKIDX = ge::ui_sprite_draw_rgb_stackidx::address;
constexpr u32 FILTER = ge::ge_texfilter_emit::address;
constexpr u32 CHARACTER = 0x08AC0000;
constexpr u32 EQUIPMENT = 0x08AD0000;
constexpr u32 ITEM = 300;
// Item rows are 24 bytes, so row 300 starts 7200 bytes into the table. The tests also write its
// byte 1 (check flags), byte 4 (badge in bit 0) and the halfword at 8 (bit number in the equip
// mask).
constexpr u32 RECORD = 0x0899D198 + 24 * ITEM;

class UiIconsTest : public UiDrawTest {
 protected:
  void SetUp() override {
    UiDrawTest::SetUp();
    // The second argument is the number of words passed on the stack after the eight argument
    // registers: this draw takes 9 words, so 1, while the part and stackidx draws take 10, so 2.
    record(RGB, 1);
    record(PART, 2);
    record(AT, 0);
    record(STACKIDX, 2);
    record(FILTER, 0);
    record(ge::ui_texture_bind::address, 0);
    fake_fn(ge::item_display_test::address, [this] {
      EXPECT_EQ(reg(R_A1), ITEM);
      reg(R_V0) = known;
    });
    // The answer encodes the question: icon code 3 gives 1030 for size argument 0 (large) and 1031
    // for 1 (small), so the sprite number in an expected draw shows what was asked.
    fake_fn(ge::ui_item_icon_sprite_get::address, [this] { reg(R_V0) = 1000 + 10 * reg(R_A1) + reg(R_A2); });
    fake_fn(ge::equip_attr_byte::address, [this] {
      EXPECT_EQ(reg(R_A0), EQUIPMENT);
      EXPECT_EQ(reg(R_A1), 5u);
      EXPECT_EQ(reg(R_A2), 77u);
      // Bit 8 is set on purpose: a routine that compared more than the low byte would not
      // recognise attributes 10, 5 and 1.
      reg(R_V0) = 0x100 | attribute;
    });
    fake_fn(ge::character_equip_mask_get::address, [this] {
      EXPECT_EQ(reg(R_A0), CHARACTER);
      // Counted because an unmarked icon alone does not tell whether the mask was consulted.
      ++mask_asked;
      reg(R_V0) = mask;
    });
    psp_store_u32(EQUIPMENT_DATA_PTR, EQUIPMENT);
    psp_store_u32(C + MENU_CONTEXT_PLAYER, CHARACTER);
    psp_store_u8(CHARACTER + 1257, 5);
    psp_store_u16(CHARACTER + 1258, 77);
    psp_store_u8(RECORD + 5, 3);  // icon code
    psp_store_u8(RECORD + 6, 4);  // colour index
    // Colour i has R, G and B equal to i, so a tint of 4, 4, 4 proves row 4 was read. The 0xEE in
    // the fourth byte must not turn up in a draw.
    for (u32 i : {4u, 10u}) psp_store_u32(UI_ICON_COLOURS + 4 * i, 0xEE000000 | (i * 0x10101));
  }
  // Trims each recorded call to the words its routine takes, so that leftover register contents do
  // not enter the comparison.
  std::vector<Drawn> drawn_cut() const {
    std::vector<Drawn> out;
    for (const Drawn& d : drawn) {
      std::size_t n = d.routine == FILTER ? 2 : d.routine == AT ? 6 : d.routine == RGB ? 9 : 10;
      if (d.routine == ge::ui_texture_bind::address) n = 3;
      out.push_back({d.routine, Words(d.args.begin(), d.args.begin() + static_cast<long>(n))});
    }
    return out;
  }
  // The fakes read these when called, so an assignment between two runs changes the next answer.
  // With known at 1 the display test passes unless a test changes it.
  u32 known = 1, attribute = 0, mask = 0, mask_asked = 0;
};

// Width 20 is the last small one and 21 the first large one. In the rejected case 0x10014 is 20 in
// its low 16 bits, so the small sprite 1031 is chosen, yet the draw receives the whole word; a
// known of 0x100 has a zero low byte and counts as a rejection.
TEST_F(UiIconsTest, ItemIconTintHalvesAndMarks) {
  struct Case {
    u32 known, badge, width, half;
    std::vector<Drawn> expected;
  };
  const Case cases[] = {
      // Whole, small (width 20), no badge.
      {1, 0, 20, 0, {{RGB, {C, 10, 20, 20, 16, 4, 4, 4, 1031}}}},
      // Large with the badge 132; the right half for a positive selector.
      {1, 1, 21, 1, {{PART, {C, 10, 20, 21, 16, 4, 4, 4, 0, 1030}}, {AT, {C, 10, 20, 21, 16, 132}}}},
      // 0x80 is -128: the left half; the small badge 238.
      {1, 1, 20, 0x180, {{PART, {C, 10, 20, 20, 16, 4, 4, 4, 1, 1031}}, {AT, {C, 10, 20, 20, 16, 238}}}},
      // Rejected: colour 10 and the red mark, never the badge; the width counts in 16 bits.
      {0x100, 1, 0x10014, 0, {{RGB, {C, 10, 20, 0x10014, 16, 10, 10, 10, 1031}}, {RGB, {C, 10, 20, 0x10014, 16, 255, 0, 0, 133}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    drawn.clear();
    known = c.known;
    // Bit 1 is set in each case, including the one without a badge, so bit 0 alone must decide.
    psp_store_u8(RECORD + 4, static_cast<u8>(c.badge | 2));
    run(ge::ui_item_icon_draw::address, {ITEM, 10, 20, c.width, 16, c.half});
    EXPECT_EQ(drawn_cut(), c.expected);
  }
  drawn.clear();
  // Icon code 255 stands for no icon. Filter changes are recorded too, so the empty list shows
  // that neither routine gets as far as its first one.
  psp_store_u8(RECORD + 5, 255);
  run(ge::ui_item_icon_draw::address, {ITEM, 10, 20, 20, 16, 0});
  run(ge::ui_equip_record_draw::address, {ITEM, 10, 20, 20, 16, 1, 0x80});
  EXPECT_TRUE(drawn.empty());
}

TEST_F(UiIconsTest, EquipRecordMarksByAttribute) {
  // (attribute, item flags, bit number, mask) -> marked; deny/ask masks 10: 2/4, 5 and 1: 4/2,
  // others 6/0.
  struct Case {
    u32 attribute, flags, bit, mask;
    bool asks, marked;
  };
  // A deny flag marks without asking for the mask; an ask flag marks when the item's bit is clear
  // in it. The bit number wraps at 32: 35 tests bit 3, which 0x8 has, and 0xFFFF tests bit 31,
  // which 0x7FFFFFFF lacks.
  const Case cases[] = {
      {10, 2, 0, 0, false, true},          {10, 4, 3, 0x8, true, false},      {10, 4, 3, 0x7, true, true},
      {5, 4, 0, 0, false, true},           {1, 2, 35, 0x8, true, false},      {1, 1, 0, 0, false, false},
      {7, 4, 0, 0xFFFFFFFF, false, true},  {7, 1, 0, 0, false, false},        {5, 2, 0xFFFF, 0x7FFFFFFF, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attribute * 100 + c.flags);
    drawn.clear();
    mask_asked = 0;
    attribute = c.attribute;
    mask = c.mask;
    psp_store_u8(RECORD + 4, 0);
    psp_store_u8(RECORD + 1, static_cast<u8>(c.flags));
    psp_store_u16(RECORD + 8, static_cast<u16>(c.bit));
    // The height 0x1FFF0 is cut to 16 bits and sign-extended to 0xFFFFFFF0, and the mode 0x101
    // counts as 1 by its low byte.
    run(ge::ui_equip_record_draw::address, {ITEM, 10, 20, 24, 0x1FFF0, 0x101, 0x80});
    // The filter is switched before the icon and back after the mark, so the mark must come before
    // the closing filter call.
    std::vector<Drawn> expected = {{FILTER, {C, 1}}, {STACKIDX, {C, 10, 20, 24, 0xFFFFFFF0, 4, 4, 4, 0x80, 1030}}};
    if (c.marked) expected.push_back({RGB, {C, 10, 20, 24, 0xFFFFFFF0, 255, 0, 0, 133}});
    expected.push_back({FILTER, {C, 0}});
    EXPECT_EQ(drawn_cut(), expected);
    EXPECT_EQ(mask_asked, c.asks ? 1u : 0u);
  }
  // The badge in mode 1; no check below width 21; nothing of either in mode 0.
  drawn.clear();
  psp_store_u8(RECORD + 4, 1);
  run(ge::ui_equip_record_draw::address, {ITEM, 10, 20, 20, 16, 1, 0x80});
  // Entry 0 is the filter and entry 1 the icon, so the badge is entry 2; it is untinted but keeps
  // the caller's alpha.
  EXPECT_EQ(drawn_cut()[2], (Drawn{STACKIDX, {C, 10, 20, 20, 16, 255, 255, 255, 0x80, 238}}));
  drawn.clear();
  mask_asked = 0;
  psp_store_u8(RECORD + 4, 0);
  // Flags 6 would deny under attribute 5, left from the last case, so a missing mark here comes
  // from the width or the mode.
  psp_store_u8(RECORD + 1, 6);
  run(ge::ui_equip_record_draw::address, {ITEM, 10, 20, 20, 16, 1, 0x80});
  run(ge::ui_equip_record_draw::address, {ITEM, 10, 20, 40, 16, 0, 0x80});
  // Two runs of filter, icon and filter make 6.
  EXPECT_EQ(drawn.size(), 6u);
  EXPECT_EQ(mask_asked, 0u);
}

TEST_F(UiIconsTest, IconCodeAndEquipIcons) {
  run(ge::ui_icon_code_draw::address, {0x103, 0x104, 10, 20, 30, 16});
  // The low byte is 255, so this call adds nothing to the expected list.
  run(ge::ui_icon_code_draw::address, {0x1FF, 4, 10, 20, 30, 16});
  EXPECT_EQ(drawn_cut(), (std::vector<Drawn>{{RGB, {C, 10, 20, 30, 16, 4, 4, 4, 1030}}}));

  drawn.clear();
  fake_fn(ge::equip_kind_dispatch_b::address, [this] {
    EXPECT_EQ(reg(R_A0), EQUIPMENT);
    EXPECT_EQ(reg(R_A1), 6u);
    EXPECT_EQ(reg(R_A2), 0x1234u);
    reg(R_V0) = 0x307;
  });
  fake_fn(ge::ui_equip_icon_colour_get::address, [this] {
    EXPECT_EQ(reg(R_A1), 7u);
    // The result is packed with alpha on top, then red, green and blue, unlike the icon colour
    // table, whose first byte is red.
    reg(R_V0) = 0x40000000 | reg(R_A2) << 16 | reg(R_A3) << 8 | 0x99;
  });
  // The sprite lookup takes a pointer to an equipment entry, so the draw has to build one from its
  // kind and id arguments, cut to 8 and 16 bits.
  fake_fn(ge::ui_equip_icon_sprite_get::address, [this] {
    EXPECT_EQ(psp_load_u8(reg(R_A1) + 1), 6u);
    EXPECT_EQ(psp_load_u16(reg(R_A1) + 2), 0x1234u);
    reg(R_V0) = 500 + reg(R_A2);
  });
  // Width 23 asks for the small icon, 24 for the large; alpha and flag low bytes go to the
  // colour lookup (here back as red and green).
  run(ge::ui_equip_icon_draw::address, {0x106, 0x51234, 10, 20, 23, 0x1FFFE, 0x1AB}, {0x101});
  run(ge::ui_equip_icon_draw::address, {6, 0x1234, 10, 20, 24, 8, 0xAB}, {0});
  EXPECT_EQ(drawn_cut(), (std::vector<Drawn>{{STACKIDX, {C, 10, 20, 23, 0xFFFFFFFE, 0xAB, 1, 0x99, 0x40, 501}},
                                             {STACKIDX, {C, 10, 20, 24, 8, 0xAB, 0, 0x99, 0x40, 500}}}));
  drawn.clear();
  // This variant takes its colour through a pointer: the word splits into alpha 0x80 and RGB 0x11,
  // 0x22, 0x33, and the size is fixed at 16 with the small sprite.
  psp_store_u32(0x08AE0000, 0x80112233);
  run(ge::ui_equip_icon_draw_16::address, {6, 0x1234, 10, 20, 0x08AE0000});
  EXPECT_EQ(drawn_cut(), (std::vector<Drawn>{{STACKIDX, {C, 10, 20, 16, 16, 0x11, 0x22, 0x33, 0x80, 501}}}));
}

TEST_F(UiIconsTest, IconCellSearchPacketAndFrame) {
  const auto row = [](u32 i) { return UI_ICON_CELL_ROWS + AWARD_TABLE_ENTRY_SIZE * i; };
  // Fills the ids with a value none of the searches use, so a hit can come only from the rows set
  // below.
  for (u32 i = 0; i < 63; ++i) psp_store_u8(row(i) + AWARD_TABLE_ENTRY_ID, 0xEE);
  psp_store_u8(row(0) + AWARD_TABLE_ENTRY_ID, 0x10);
  psp_store_u8(row(7) + AWARD_TABLE_ENTRY_ID, 0xFF);
  psp_store_u8(row(9) + AWARD_TABLE_ENTRY_ID, 0xFF);
  psp_store_u8(row(61) + AWARD_TABLE_ENTRY_ID, 0x33);
  psp_store_u8(row(62) + AWARD_TABLE_ENTRY_ID, 0x44);  // past the table
  // Keys count by their low byte and the first match wins: 0x1FF finds row 7, not row 9. The
  // search ends after row 61, so 0x44 gives 0.
  const u32 keys[][2] = {{0x10, row(0)}, {0x1FF, row(7)}, {0x33, row(61)}, {0x44, 0}, {0x55, 0}};
  for (const auto& k : keys) {
    reg(R_A1) = k[0];
    call(ge::ui_icon_cell_find::address);
    EXPECT_EQ(reg(R_V0), k[1]) << k[0];
  }

  psp_store_u8(row(7) + AWARD_TABLE_ENTRY_U, 72);
  psp_store_u8(row(7) + AWARD_TABLE_ENTRY_V, 36);
  run(ge::ui_icon_cell_framed_draw::address, {80, 43, 0x2FF});
  ASSERT_EQ(packets.size(), 1u);
  // The cell lies 20 right of and 7 below the frame's corner, from (100, 50) to (151, 101), and
  // stretches 36 by 36 texels over 51 by 51 pixels.
  EXPECT_EQ(list_words(AREA, 6), (Words{72 | 36 << 16, 0xFFFF | 100 << 16, 50, 108 | 72 << 16, 0xFFFF | 151 << 16, 101}));
  EXPECT_EQ(packets[0].at, AREA + 24);
  EXPECT_EQ(packets[0].chain, 7u);
  EXPECT_EQ(packets[0].words, (Words{0x1E000001, 0xC9000100, 0x50000001, 0x12800116, 0x10000000 | (AREA >> 8 & 0xFF0000),
                                     0x01000000 | (AREA & 0xFFFFFF), 0x04060002, 0x10000000, 0x08000000}));
  EXPECT_EQ(drawn_cut(), (std::vector<Drawn>{{AT, {C, 80, 43, 88, 64, 175}},
                                             {FILTER, {C, 1}},
                                             {ge::ui_texture_bind::address, {C, 0x8002, 11}},
                                             {FILTER, {C, 0}}}));
  // A key without a row leaves the frame empty; a full layer drops the packet but not the
  // nearest filter after it.
  drawn.clear();
  run(ge::ui_icon_cell_framed_draw::address, {80, 43, 0x55});
  EXPECT_EQ(drawn.size(), 1u);
  drawn.clear();
  // Layer 20 counts as full; 19 below is still accepted.
  psp_store_u8(C + MENU_CONTEXT_DRAW_LAYER, 20);
  run(ge::ui_icon_cell_draw::address, {0xFFFF, 0x10002, 0, 0});
  EXPECT_EQ(packets.size(), 1u);
  EXPECT_EQ(drawn_cut().back(), (Drawn{FILTER, {C, 0}}));
  psp_store_u8(C + MENU_CONTEXT_DRAW_LAYER, 19);
  run(ge::ui_icon_cell_draw::address, {0xFFFF, 0x1FFF0, 0xFFF0, 0x10});
  // The first draw used 24 bytes of vertices and 36 of packet, so the second one's vertices start
  // at AREA + 60. The texture corner wraps as well: 0xFFF0 + 36 becomes 0x14.
  ASSERT_EQ(packets.size(), 2u);
  // Coordinates in 16 bits: x + 51 and y + 51 wrap.
  EXPECT_EQ(list_words(AREA + 60, 6),
            (Words{0xFFF0 | 0x10 << 16, 0xFFFF | 0xFFFFu << 16, 0xFFF0, 0x14 | 0x34 << 16, 0xFFFF | 50u << 16, 35}));
}

}  // namespace
