// The item texts and the pouch list: the detail text's modes and lines, the pouch line's live,
// saved and sorted views, the list window's page, cursor, row colours and counts, and the button
// caption; the text queue and the UI drawing are faked and logged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/eboot/loader_3d/menu_context.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/eboot/menu_screens/menu_test.h"
#include "game_records/eboot/globals.h"

namespace {

namespace eb = game::eboot;

// Runs the item text, list window, pouch line and button caption routines on emulated guest
// memory, with the routines they call replaced by fakes. A fake that draws appends one text line
// to a shared log, and the table fakes return an address made from the requested id, so a test can
// work out what to expect. Each test seeds ids, records and slots, loads the argument registers,
// calls the guest routine and compares the log. The log grows across calls, so the draw helpers
// empty it before each run.
constexpr u32 CTX = 0x08B00000;
constexpr u32 STATE = 0x08A80000;
// The offset is even but not a multiple of 4, so the 4-byte pouch slots begin on a halfword
// boundary only, unlike those at SAVED.
constexpr u32 POUCH = STATE + 0x6AEA6;
constexpr u32 SAVED = STATE + 0x43C8;
constexpr u32 TEXT = 0x08B20000;
constexpr u32 MESSAGES = 0x08C00000;
constexpr u32 NAMES = 0x08C20000;
constexpr u32 DESCRIPTIONS = 0x08C40000;
constexpr u32 LIST = 0x08B40000;

class ItemListsTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
    psp_store_u32(0x08A62C50, 0x08B60000);
    // The register numbers are copied into the fake, but the registers are read when the fake
    // runs, so a log line shows the arguments of that very call. Only the pointer to the label is
    // kept, which is enough because the callers pass string literals.
    auto logger = [this](const char* what, std::vector<int> regs) {
      return [this, what, regs] {
        std::string l = what;
        for (int r : regs) l += " " + std::to_string(reg(r));
        seen.push_back(l);
      };
    };
    // Ids are spaced 16 bytes apart from a separate base per table, so an address tells both table
    // and id: message 3 is MESSAGES + 48, the name of item 0x21 is NAMES + 0x210.
    fake_fn(eb::game_data_table0_record::address, [this] { reg(R_V0) = MESSAGES + 16 * reg(R_A1); });
    fake_fn(eb::game_data_table1_record::address, [this] { reg(R_V0) = NAMES + 16 * reg(R_A1); });
    fake_fn(eb::game_data_table2_record::address, [this] { reg(R_V0) = DESCRIPTIONS + 16 * reg(R_A1); });
    fake_fn(eb::text_set_attr_302::address, logger("attr", {R_A1}));
    fake_fn(eb::text_set_attr_pair::address, logger("pair", {R_A1, R_A2}));
    fake_fn(eb::text_set_position::address, logger("at", {R_A1, R_A2}));
    fake_fn(eb::text_printf_here::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      seen.push_back("here " + n(reg(R_A1)) + (reg(R_A1) == 0x08938478 ? "" : " " + n(reg(R_A2))) +
                     (reg(R_A1) == 0x08938478 ? " " + n(reg(R_A2)) : ""));
    });
    fake_fn(eb::text_printf_layout::address, logger("layout", {R_A1, R_A2, R_A3, R_T0}));
    fake_fn(eb::text_printf_layout_noxy::address, logger("layouthere", {R_A1, R_A2}));
    fake_fn(eb::text_printf_attr::address, logger("attrprintf", {R_A1, R_A2, R_A3, R_T0, R_T1}));
    fake_fn(eb::sprintf::address, logger("sprintf", {R_A1, R_A2}));
    // Stands in for the layout copy. It clears 40 bytes, then sets x 30, y 50 and a row pitch of
    // 14, so list rows are expected at y 50, 64, 78 and so on. Because +24 is cleared, a nonzero
    // colour in the later window line must have been written after the copy.
    fake_fn(eb::ui_layout_copy_offset::address, [this] {
      seen.push_back("copy " + n(reg(R_A1)) + " " + n(reg(R_A3)) + " " + n(reg(R_T0)));
      for (u32 i = 0; i < 40; ++i) psp_store_u8(reg(R_A0) + i, 0);
      psp_store_u16(reg(R_A0) + 12, 30);
      psp_store_u16(reg(R_A0) + 14, 50);
      psp_store_u16(reg(R_A0) + 16, 14);
    });
    fake_fn(eb::ui_icon_draw_by_kind::address, [this] {
      EXPECT_EQ(reg(R_A0), CTX);
      seen.push_back("window " + n(reg(R_A3)) + " " + n(psp_load_u32(reg(R_A1) + 24)));
    });
    fake_fn(eb::ui_number_text_draw::address, logger("indicator", {R_A2, R_A3, R_T0, R_T1}));
    // A slot is one 32-bit word, with the item id in the low half and the count in the high half:
    // 0x00030101 is three of item 0x101.
    fake_fn(eb::pouch_slot_ptr::address, [this] { reg(R_V0) = POUCH + 4 * reg(R_A1); });
    fake_fn(eb::ui_sprite_draw::address, logger("sprite", {R_A1, R_A2, R_A3}));
    fake_fn(eb::ui_text_draw_style158::address, logger("box158", {R_A1, R_A2, R_A3, R_T0, R_T1}));
  }
  static std::string n(u32 x) { return std::to_string(x); }
  std::vector<std::string> seen;
};

TEST_F(ItemListsTest, DetailTextModes) {
  const u32 record = 0x089779D4 + 16 * 3;
  psp_store_u16(ITEM_DATA_TABLE + 24 * 7 + 22, 3);  // item 7: detail record 3
  psp_store_u16(0x089AC480, 1);
  psp_store_u16(0x089AC482, 2);
  psp_store_u16(0x089AC9D2, 4);
  psp_store_u16(0x089AC87E, 5);
  psp_store_u16(0x089AC87C, 6);
  for (u32 i = 0; i < 4; ++i) {
    psp_store_u16(0x0893AF54 + 4 * i, 10 * i);
    psp_store_u16(0x0893AF54 + 4 * i + 2, 0xFFFF - i);  // dy = -1 - i
  }
  // Label message ids picked by a line's code byte: code 2 gives id 22, so the label is expected
  // at MESSAGES + 16 * 22.
  for (u32 k = 0; k < 4; ++k) psp_store_u16(0x089ACC70 + 2 * k, 20 + k);
  psp_store_u8(record, 77);
  auto draw = [&](u32 item, u32 mode) {
    seen.clear();
    reg(R_A1) = item;
    reg(R_A2) = 100;
    // 0x0040 is 64, so the header is expected at y 92, which is 64 + 28. The description's layout
    // call gets the whole word unchanged, hence 0xFFFF0040 in its log line.
    reg(R_A3) = 0xFFFF0040;  // only the low 16 bits count in sums
    reg(R_T0) = mode;
    call(eb::item_detail_text_draw::address);
    // The routine makes nested calls, so its return address must be restored before it leaves.
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
  };
  const std::string fmt = n(0x08938478);
  const std::vector<std::string> description = {"pair 14 14", "attr 0",
                                                "layout 100 " + n(0xFFFF0040) + " " + fmt + " " + n(DESCRIPTIONS + 16 * 7)};
  draw(7, 0x81);  // negative: description only
  EXPECT_EQ(seen, description);
  draw(8, 1);  // no detail record
  EXPECT_EQ(seen[2], "layout 100 " + n(0xFFFF0040) + " " + fmt + " " + n(DESCRIPTIONS + 128));
  draw(7, 0x10);  // mode 0 with its header
  EXPECT_EQ(seen, (std::vector<std::string>{"pair 14 14", "attr 0", "at 240 92", "layouthere " + fmt + " " + n(MESSAGES + 16),
                                            "attr 0", description[2]}));
  // Both modes print the header with message 2 and leave the description out.
  for (u32 mode : {2u, 3u}) {
    draw(7, mode);
    EXPECT_EQ(seen, (std::vector<std::string>{"pair 14 14", "attr 0", "at 240 92", "layouthere " + fmt + " " + n(MESSAGES + 32),
                                              "attr 0"}));
  }
  // Mode 1: a label-and-value line, a label-only line, then the end of the list.
  psp_store_u8(record + 8, 2);
  // The value byte is signed: 0xFF must reach the print call as -1, logged as 4294967295. The
  // value goes 60 to the right of its label.
  psp_store_u8(record + 9, 0xFF);
  psp_store_u8(record + 10, 1);
  psp_store_u8(record + 12, 0);
  psp_store_u8(record + 14, 3);  // after the end: not looked at
  draw(7, 5);
  // The first five entries are the attribute and header lines common to these modes, so the
  // comparison starts after them.
  EXPECT_EQ(std::vector<std::string>(seen.begin() + 5, seen.end()),
            (std::vector<std::string>{"at 100 63", "pair 12 14", "here " + fmt + " " + n(MESSAGES + 16 * 22), "pair 14 14",
                                      "at 160 63", "here " + n(MESSAGES + 80) + " " + n(0xFFFFFFFF), "at 110 62",
                                      "pair 12 14", "here " + fmt + " " + n(MESSAGES + 16 * 21), "at 120 61",
                                      "attrprintf 100 92 5 " + n(MESSAGES + 96) + " 77"}));
  // An empty first line prints its message.
  psp_store_u8(record + 8, 0);
  draw(7, 1);
  EXPECT_EQ(std::vector<std::string>(seen.begin() + 5, seen.end()),
            (std::vector<std::string>{"at 100 63", "here " + fmt + " " + n(MESSAGES + 64),
                                      "attrprintf 100 92 5 " + n(MESSAGES + 96) + " 77"}));
  // Four full lines: the loop stops after the fourth.
  for (u32 i = 0; i < 4; ++i) psp_store_u8(record + 8 + 2 * i, 1);
  draw(7, 1);
  EXPECT_EQ(seen.back(), "attrprintf 100 92 5 " + n(MESSAGES + 96) + " 77");
  EXPECT_EQ(seen.size(), 5u + 4 * 3 + 1);
}

class ListWindowTest : public ItemListsTest {
 protected:
  void SetUp() override {
    ItemListsTest::SetUp();
    fake_fn(eb::menu_pending_items_set::address, [this] { reg(R_V0) = pending; });
    fake_fn(eb::pouch_room_check::address, [this] { reg(R_V0) = room; });
    // The default 99 lies beyond the slot numbers used here, so no row counts as marked until a
    // test sets it.
    fake_fn(eb::menu_slot_marked::address, [this] { reg(R_V0) = reg(R_A1) == marked ? 1 : 0; });
    fake_fn(eb::item_storage_item_test::address, [this] { reg(R_V0) = reg(R_A1) == usable ? 1 : 0; });
    fake_fn(eb::data_range_check::address, [this] { reg(R_V0) = reg(R_A2) == pairs ? 1 : 0; });
    psp_store_u16(0x089AC870, 1);
    psp_store_u16(0x089AC872, 2);
    psp_store_u16(0x089AC876, 3);
    psp_store_u16(0x089AC878, 4);
    // A signed halfword: 0xFFF0 is -16 and must arrive sign-extended, as 0xFFFFFFF0 in the copy
    // line.
    psp_store_u16(0x08938554 + 4, 0xFFF0);
  }
  void draw(u32 cursor, u32 colour, u32 flags) {
    seen.clear();
    reg(R_A0) = CTX;
    reg(R_A1) = LIST;
    reg(R_A2) = cursor;
    reg(R_A3) = colour;
    reg(R_T0) = flags;
    reg(R_T1) = 2;
    call(eb::item_list_window_draw::address);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
  }
  // The name attribute of each of the 8 rows.
  std::vector<u32> row_attrs() {
    std::vector<u32> a;
    // A name's attribute comes directly before its position at x 30. A count's attribute follows
    // the position at x 144 and comes directly before the text, so this pair test skips it.
    for (size_t i = 0; i + 1 < seen.size(); ++i)
      if (seen[i].rfind("attr ", 0) == 0 && seen[i + 1].rfind("at 30 ", 0) == 0) a.push_back(std::stoul(seen[i].substr(5)));
    return a;
  }
  u32 pending = 0, room = 0, marked = 99, usable = 0, pairs = 0;
};

TEST_F(ListWindowTest, PageCursorAndRows) {
  psp_store_u32(LIST + 4 * 8, 0x00050021);   // slot 8: item 0x21, 5 of limit 5
  psp_store_u32(LIST + 4 * 9, 0x00010022);   // slot 9: item 0x22 limit 1: no count
  psp_store_u32(LIST + 4 * 10, 0x00030023);  // slot 10: item 0x23 limit 255: fixed text
  psp_store_u8(ITEM_DATA_TABLE + 24 * 0x21 + 3, 5);
  psp_store_u8(ITEM_DATA_TABLE + 24 * 0x22 + 3, 1);
  psp_store_u8(ITEM_DATA_TABLE + 24 * 0x23 + 3, 255);
  // Cursor 9 falls on the second page of eight, slots 8 to 15, at row 1. That gives the 1 in the
  // window line and the first 1 in the indicator line.
  draw(9, 0x8000C040, 0x51);
  EXPECT_EQ(seen[0], "sprintf " + n(0x0893854C) + " " + n(MESSAGES + 32));
  EXPECT_EQ(seen[1], "copy " + n(0x0893B0E0) + " 0 " + n(0xFFFFFFF0));
  EXPECT_EQ(seen[2], "window 1 " + n(0x8000C040));
  EXPECT_EQ(seen[3], "indicator 1 3 0 0");
  const std::string fmt = n(0x08938478);
  const std::vector<std::string> rows = {
      "attr 0", "at 30 50", "here " + fmt + " " + n(NAMES + 16 * 0x21), "at 144 50", "attr 2",
      "here " + n(0x0893855C) + " 5",
      "attr 0", "at 30 64", "here " + fmt + " " + n(NAMES + 16 * 0x22),
      "attr 0", "at 30 78", "here " + fmt + " " + n(NAMES + 16 * 0x23), "at 144 78", "here " + fmt + " " + n(MESSAGES + 64),
      "attr 0", "at 30 92", "here " + fmt + " " + n(MESSAGES + 48)};
  EXPECT_EQ(std::vector<std::string>(seen.begin() + 4, seen.begin() + 4 + rows.size()), rows);
  // The caption of preset 1 (its record is 0 here: no frame): sprite, pair and text.
  EXPECT_EQ(seen[seen.size() - 3], "sprite 0 0 58");
  // Four opening entries, the four rows compared above, four more empty rows of three entries
  // each, then the three caption entries.
  EXPECT_EQ(seen.size(), 4 + rows.size() + 4 * 3 + 3);
  // No colour word: no cursor bar; no indicator or caption without their flags.
  draw(9, 0, 0);
  EXPECT_EQ(seen[2], "window " + n(0xFFFFFFFF) + " 0");
  EXPECT_EQ(seen[3], "attr 0");
  EXPECT_NE(seen[seen.size() - 3], "sprite 0 0 58");
}

TEST_F(ListWindowTest, RowColours) {
  for (u32 i = 0; i < 8; ++i) psp_store_u32(LIST + 4 * i, 0x00010000 | (0x40 + i));
  psp_store_u16(CTX + 1452, 0x44);
  struct Case {
    u32 flags, pending, room, marked, usable, pairs;
    u32 attr_row2;
  };
  // Row 2 holds item 0x42 in slot 2, so marked 2, usable 0x42 and pairs 0x42 all aim at it. With
  // 0x04 and a pending item, the room result picks the colour, and only -1 consults the mark. With
  // 0x0C, a pairs match keeps attribute 0 although the item is not usable. Without either flag the
  // other inputs have no effect.
  const Case cases[] = {
      {0x04, 1, 1, 99, 0, 0, 6}, {0x04, 1, 0, 99, 0, 0, 2}, {0x04, 1, 2, 99, 0, 0, 0},
      {0x04, 1, 0xFFFFFFFF, 2, 0, 0, 5}, {0x04, 1, 0xFFFFFFFF, 99, 0, 0, 10}, {0x04, 1, 3, 99, 0, 0, 0},
      {0x08, 0, 0, 2, 0, 0, 5}, {0x08, 0, 0, 99, 0, 0, 10}, {0x08, 0, 0, 99, 0, 0x42, 0},
      {0x04, 0, 0, 2, 0, 0, 10},  // not usable: grey even on a marked slot
      {0x04, 0, 0, 2, 0x42, 0, 5}, {0x04, 0, 0, 99, 0x42, 0, 0}, {0x0C, 0, 0, 99, 0, 0x42, 0},
      {0x00, 1, 1, 2, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags * 1000 + c.pending * 100 + c.room + c.marked + c.usable + c.pairs);
    pending = c.pending;
    room = c.room;
    marked = c.marked;
    usable = c.usable;
    pairs = c.pairs;
    draw(0, 0, c.flags);
    const std::vector<u32> attrs = row_attrs();
    ASSERT_EQ(attrs.size(), 8u);
    EXPECT_EQ(attrs[2], c.attr_row2);
  }
  // A greyed row at its limit shows its count in 13.
  psp_store_u8(ITEM_DATA_TABLE + 24 * 0x40 + 3, 1 + 1);
  psp_store_u32(LIST, 0x00020040);
  pending = 0;
  // Matches no listed item, so row 0 is greyed. Its count of 2 equals the limit set above, which
  // brings up the count's own attribute after the name.
  usable = 0x99;
  draw(0, 0, 0x04);
  EXPECT_EQ(seen[3], "attr 10");
  EXPECT_EQ(seen[7], "attr 13");
}

TEST_F(ListWindowTest, PouchLineViews) {
  std::vector<u32> sorted;
  fake_fn(eb::pouch_list_sort::address, [&] {
    sorted.clear();
    // Takes a copy of all 24 words before the fake overwrites any, then adds the count argument as
    // element 25, so the test can check what the sort was given.
    for (u32 i = 0; i < 24; ++i) sorted.push_back(psp_load_u32(reg(R_A0) + 4 * i));
    sorted.push_back(reg(R_A1));
    // Sorted by item id: 0x0100, 0x0101 (count 3), 0x0102.
    psp_store_u32(reg(R_A0), 0x00010100);
    psp_store_u32(reg(R_A0) + 4, 0x00030101);
  });
  auto draw = [&](u32 cursor, u32 colour, u32 flags) {
    seen.clear();
    reg(R_A0) = CTX;
    reg(R_A1) = cursor;
    reg(R_A2) = colour;
    reg(R_A3) = flags;
    reg(R_T0) = 2;
    call(eb::menu_pouch_line_draw::address);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
  };
  auto names = [&] {
    std::vector<u32> out;
    // Only the plain string format is matched, so counts, which use another format, stay out and
    // the result holds one address per row.
    for (const std::string& l : seen)
      if (l.rfind("here " + n(0x08938478) + " ", 0) == 0) out.push_back(std::stoul(l.substr(l.rfind(' ') + 1)));
    return out;
  };
  const u32 empty = MESSAGES + 48;
  psp_store_u32(POUCH + 4 * 9, 0x00010055);
  psp_store_u32(SAVED, 0x00010066);
  draw(9, 0x8000C040, 0x51);
  EXPECT_EQ(seen[1], "copy " + n(0x0893B0E0) + " 0 " + n(0xFFFFFFF0));
  EXPECT_EQ(seen[2], "window 1 " + n(0x8000C040));
  EXPECT_EQ(seen[3], "indicator 1 3 0 0");
  EXPECT_EQ(names(), (std::vector<u32>{empty, NAMES + 16 * 0x55, empty, empty, empty, empty, empty, empty}));
  EXPECT_EQ(seen[seen.size() - 3], "sprite 0 0 58");
  // Flag 0x02 switches to the saved slots: row 0 now shows item 0x66 from SAVED instead of the
  // empty live slot 0.
  draw(0, 0, 0x02);
  EXPECT_EQ(names()[0], NAMES + 16 * 0x66);
  // The sorted view: filled slots compacted in slot order, zero-filled, sorted; first page, no
  // cursor, no indicator, no colours, no caption.
  psp_store_u32(POUCH + 4 * 3, 0x00030101);
  psp_store_u32(POUCH + 4 * 20, 0x00010100);
  draw(0xFFFFFFFD, 0x8000C040, 0x7D);
  // Stops the test if the sort was not called, since the checks below index into the captured
  // words.
  ASSERT_EQ(sorted.size(), 25u);
  // The filled slots are 3, 9 and 20, and they must arrive in that order without gaps.
  EXPECT_EQ(std::vector<u32>(sorted.begin(), sorted.begin() + 4), (std::vector<u32>{0x00030101, 0x00010055, 0x00010100, 0}));
  for (u32 i = 3; i < 24; ++i) EXPECT_EQ(sorted[i], 0u);
  EXPECT_EQ(sorted[24], 3u);
  EXPECT_EQ(seen[0], "sprintf " + n(0x0893854C) + " " + n(MESSAGES + 32));  // the title bit kept
  EXPECT_EQ(seen[2], "window " + n(0xFFFFFFFF) + " 0");
  // The fake rewrites only the first two words, so the third row still shows the third word passed
  // in, item 0x100.
  EXPECT_EQ(names(), (std::vector<u32>{NAMES + 16 * 0x100, NAMES + 16 * 0x101, NAMES + 16 * 0x100, empty, empty, empty,
                                       empty, empty}));
  EXPECT_NE(seen[seen.size() - 3], "sprite 0 0 58");
  // The earlier draws used 0x51 and 0x02, which hold neither bit, so the count stays zero over the
  // whole test.
  EXPECT_EQ(calls(eb::menu_pending_items_set::address), 0u);  // 0x04 and 0x08 of the sorted view are dropped
}

TEST_F(ItemListsTest, ButtonCaption) {
  // Caption record 1 starts 6 bytes into the table: x 10, y 4 and a third halfword. The box is
  // expected 12 left and 8 above, at -2 and -4, logged as 16-bit values, and the text at 32, 5.
  psp_store_u16(0x08938560 + 6, 10);
  psp_store_u16(0x08938560 + 8, 4);
  psp_store_u16(0x08938560 + 10, 1);
  psp_store_u16(0x089ACA00, 9);
  reg(R_A0) = CTX;
  reg(R_A1) = 0x101;
  call(eb::menu_table_text_draw::address);
  EXPECT_EQ(seen, (std::vector<std::string>{"box158 " + n(0xFFFE) + " " + n(0xFFFC) + " 80 32 255", "sprite 10 4 58",
                                            "pair 14 14",
                                            "attrprintf 32 5 0 " + n(0x08938478) + " " + n(MESSAGES + 144)}));
  psp_store_u16(0x08938560 + 10, 2);
  seen.clear();
  reg(R_A0) = CTX;
  reg(R_A1) = 1;
  call(eb::menu_table_text_draw::address);
  // Sprite, attribute pair and text remain; the box is no longer drawn.
  EXPECT_EQ(seen.size(), 3u);
}

}  // namespace
