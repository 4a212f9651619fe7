// The item pouch page's drawing: header lines by step, the layout rewrites, the panels the mode
// table names (title line, record box and lines, placeholder lines, item lines with the count's
// colour) and the common tail; and the item-name line.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/eboot/loader_3d/menu_context.h"
#include "game/eboot/menu_screens/menu_test_fixture.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game/eboot/menu_screens/menu_test_fixture.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"

namespace {

namespace eb = game::eboot;

// Guest memory addresses. SAVED must equal the game state's saved-pouch address and WORK must
// leave room for the language word at 0xF7A574, since the page finds both through the stored
// pointers.
constexpr u32 CTX = 0x08B00000;
constexpr u32 STATE = 0x08A80000;
constexpr u32 POUCH = STATE + 0x6AEA6;
constexpr u32 SAVED = STATE + 0x43C8;
constexpr u32 TEXT = 0x08B20000;
constexpr u32 WORK = 0x08B21000;
// The two fake record tables use a 16-byte stride, so a logged pointer tells which record was
// asked for: MESSAGES + 144 is message 9, NAMES + 16 * 103 is the name of item 103.
constexpr u32 MESSAGES = 0x08C00000;
constexpr u32 NAMES = 0x08C20000;
constexpr u32 RECORD = 0x08B50000;

// Runs the drawing code against fake callees that append one text line per call to seen, so
// comparing the whole vector checks the arguments and the call order together.
class PouchPageDrawTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(WORK + 0xF7A574, 1);  // layout index 1
    // The registers are read when the fake is called, not when the logger is built. Each logger
    // lists only the registers its test lines compare.
    auto logger = [this](const char* what, std::vector<int> regs) {
      return [this, what, regs] {
        std::string l = what;
        for (int r : regs) l += " " + std::to_string(reg(r));
        seen.push_back(l);
      };
    };
    // An identity table for the heading numbers 0 to 9 the page uses, so MESSAGE(n) resolves to
    // record n and its address to MESSAGES + 16 * n.
    for (u32 k = 0; k < 10; ++k) psp_store_u16(0x089AC834 + 2 * k, k);
    fake_fn(eb::game_data_table0_record::address, [this] { reg(R_V0) = MESSAGES + 16 * reg(R_A1); });
    fake_fn(eb::game_data_table1_record::address, [this] { reg(R_V0) = NAMES + 16 * reg(R_A1); });
    fake_fn(eb::pouch_slot_ptr::address, [this] { reg(R_V0) = POUCH + 4 * reg(R_A1); });
    fake_fn(eb::ui_text_line_draw::address, logger("line", {R_A1, R_A2}));
    fake_fn(eb::text_printf_attr::address, logger("attrprintf", {R_A1, R_A2, R_A3, R_T1}));
    // T1 is logged only for the two-number format, because for the other formats the page does not
    // load it and it holds a leftover from earlier code.
    fake_fn(eb::text_printf::address, [this] {
      seen.push_back("printf " + n(reg(R_A1)) + " " + n(reg(R_A2)) + " " + n(reg(R_A3)) + " " + n(reg(R_T0)) +
                     (reg(R_A3) == 0x08938540 ? " " + n(reg(R_T1)) : ""));
    });
    fake_fn(eb::text_printf_layout::address, logger("layout", {R_A1, R_A2, R_T0}));
    fake_fn(eb::text_set_attr_302::address, logger("attr", {R_A1}));
    fake_fn(eb::text_set_attr_pair::address, logger("pair", {R_A1, R_A2}));
    // The fakes read pick_ok, pair_ok and room at call time, so a test can change them between two
    // draws without installing the fakes again.
    fake_fn(eb::pouch_pick_test::address, [this] { reg(R_V0) = pick_ok; });
    fake_fn(eb::data_range_check::address, [this] {
      EXPECT_EQ(reg(R_A1), 44u);  // the first pick's item
      EXPECT_EQ(reg(R_A3) | reg(R_T0) | reg(R_T1), 0u);
      reg(R_V0) = pair_ok;
    });
    fake_fn(eb::menu_pouch_line_draw::address, logger("pouch", {R_A1, R_A2, R_A3, R_T0}));
    // Logs the two template halfwords the page has just rewritten, then fills in the copy's title
    // position. The page takes the title's x and y from that copy, which is why 300 and 60 appear
    // in the next attrprintf.
    fake_fn(eb::ui_layout_copy_offset::address, [this] {
      seen.push_back("copy " + n(psp_load_u16(reg(R_A1))) + " " + n(psp_load_u16(reg(R_A1) + 8)));
      psp_store_u16(reg(R_A0) + 12, 300);
      psp_store_u16(reg(R_A0) + 14, 60);
    });
    fake_fn(eb::ui_icon_draw_by_kind::address, logger("window", {R_A2, R_A3, R_T0, R_T1}));
    // The page keeps only the low byte and sign-extends it: 0x1FE gives 0xFE, which becomes
    // 0xFFFFFFFE, the value the rating class fake expects.
    fake_fn(eb::record_rating_get::address, [this] { reg(R_V0) = 0x1FE; });  // -2 as a byte
    fake_fn(eb::rating_class_get::address, [this] {
      EXPECT_EQ(reg(R_A0), 0xFFFFFFFEu);
      reg(R_V0) = 4;
    });
    fake_fn(eb::pending_record_text::address, [this] { reg(R_V0) = 0x08D00000; });
    fake_fn(eb::pouch_room_check::address, [this] { reg(R_V0) = room; });
    fake_fn(eb::pouch_count_item::address, [this] { reg(R_V0) = 7; });
    // Tables of the layout: index 1's offset 6, position (100, 40); the panel's column step 10.
    psp_store_u16(0x089384F4 + 2, 6);
    // Positions are x, y halfword pairs, so layout index 1 starts at byte 4.
    psp_store_u16(0x08938504 + 4, 100);
    psp_store_u16(0x08938504 + 6, 40);
    psp_store_u8(0x089384AC, 10);
    psp_store_u16(0x089384B2, 70);
    psp_store_u32(0x089384B4, 12);
    psp_store_u16(0x08938488, 20);
    psp_store_u16(0x0893848A, 30);
    psp_store_u32(0x0893848C, 10);
    // All seven steps go straight to the common tail by default. A panel test replaces just the
    // entry of the step it draws.
    for (u32 m = 0; m < 7; ++m) psp_store_u32(POUCH_PAGE_DRAW_MODE_TABLE + 4 * m, eb::pouch_page_list_tail::address);
    // A slot takes 4 bytes with the item number in the first halfword, so saved slot s holds item
    // 100 + s, and items 100 to 123 can be found by the search.
    for (u32 s = 0; s < 24; ++s) psp_store_u16(SAVED + 4 * s, 100 + s);
  }
  // Only the log is cleared, so guest memory set for one draw still holds for the next draw in the
  // same test. The return address check shows that the frame put RA back.
  void draw(u32 mode) {
    psp_store_u8(CTX + 1464, mode);
    seen.clear();
    reg(R_A0) = CTX;
    call(eb::item_pouch_page_draw::address);
    EXPECT_EQ(reg(R_RA), GuestTest::RETURN_POINT);
  }
  static std::string n(u32 x) { return std::to_string(x); }
  bool has(const std::string& l) const { return std::find(seen.begin(), seen.end(), l) != seen.end(); }
  std::vector<std::string> seen;
  // A room of 5 is neither 0 nor 1, so by default the count line keeps the attribute already set.
  u32 pick_ok = 1, pair_ok = 1, room = 5;
};

TEST_F(PouchPageDrawTest, HeaderLinesByStep) {
  psp_store_u8(CTX + MENU_CONTEXT_POUCH_CURSOR, 3);
  draw(0);
  const std::string fmt = n(0x08938478);
  EXPECT_EQ(seen, (std::vector<std::string>{"line " + n(0x0893847C) + " " + n(MESSAGES),
                                            "attrprintf 56 30 3 " + n(MESSAGES + 144),  // 6 + 20 + 3 x 10
                                            "attrprintf 20 40 0 " + n(NAMES + 16 * 103),  // the saved copy's slot 3
                                            "pouch 3 " + n(0x8000C040) + " 21 0"}));
  // These halfwords are rewritten in the game's own data before the jump to a panel, so they can
  // be checked even though the table leads only to the tail. The panels read their positions from
  // them.
  EXPECT_EQ(psp_load_u16(0x089384A4), 112u);  // x + 12
  EXPECT_EQ(psp_load_u16(0x089384B0), 120u);  // x + 20
  EXPECT_EQ(psp_load_u16(0x089384A8), 196u);  // y + 156
  // The low byte of 0x100 is 0, not 1, so the marker becomes 255 and the name is drawn in
  // attribute 10.
  pick_ok = 0x100;  // only the low byte counts
  draw(0);
  EXPECT_EQ(seen[2], "attrprintf 20 40 10 " + n(NAMES + 16 * 103));
  // Lobby mode alone keeps the saved copy; flag 0x200 shows the live pouch.
  psp_store_u32(STATE + GAME_STATE_FLAGS, 1);
  draw(0);
  EXPECT_EQ(seen[2], "attrprintf 20 40 10 " + n(NAMES + 16 * 103));
  // The live pouch with flag 0x200; step 1 shows both header lines.
  psp_store_u32(STATE + GAME_STATE_FLAGS, 0x200);
  // Byte 12 is slot 3 of the live pouch, the slot under the cursor. Item 55 differs from the saved
  // copy's 103, so the log shows which pouch was read.
  psp_store_u16(POUCH + 12, 55);
  psp_store_u8(CTX + 1456, 4);
  psp_store_u16(CTX + 1452, 44);
  psp_store_u16(0x0893849C, 200);
  psp_store_u16(0x0893849E, 90);
  psp_store_u32(0x089384A0, 8);
  // A zero result turns the second name's marker into 255, hence attribute 10 at y 90 + 8 = 98.
  // The first name is drawn in mode 1, which gives attribute 5 whatever its marker.
  pair_ok = 0;
  draw(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"line " + n(0x0893847C) + " " + n(MESSAGES),
                                            "attrprintf 20 40 5 " + n(NAMES + 16 * 44),
                                            "line " + n(0x08938490) + " " + n(MESSAGES + 16),
                                            "attrprintf 230 90 3 " + n(MESSAGES + 144),
                                            "attrprintf 200 98 10 " + n(NAMES + 16 * 55),
                                            "pouch 3 " + n(0x8000C040) + " 25 0"}));
  psp_store_u8(CTX + 1457, 9);
  psp_store_u16(CTX + 1454, 66);
  psp_store_u16(0x089384D8, 15);
  psp_store_u16(0x089384DA, 25);
  psp_store_u16(0x089384EC, 210);
  psp_store_u32(0x089384F0, 4);
  draw(2);
  // The first name's y is 25 + 10, with the pitch from the fixture. The second's is 90 + 4, where
  // the 90 is still the value stored for step 1. Step 2 keeps flags 0x19 (25) but gets no colour,
  // which only steps 0 and 1 set.
  EXPECT_EQ(seen, (std::vector<std::string>{"line " + n(0x089384CC) + " " + n(MESSAGES),
                                            "attrprintf 15 35 5 " + n(NAMES + 16 * 44),
                                            "line " + n(0x089384E0) + " " + n(MESSAGES + 16),
                                            "attrprintf 210 94 5 " + n(NAMES + 16 * 66), "pouch 3 0 25 0"}));
  // Step 3, or the confirmation open: no header lines, flags 5 and no colour.
  draw(3);
  EXPECT_EQ(seen, (std::vector<std::string>{"pouch 3 0 5 0"}));
  psp_store_u32(CTX + 1320, 0x10);
  draw(0);
  EXPECT_EQ(seen, (std::vector<std::string>{"pouch 3 0 5 0"}));
  // Step 7 or more: no panel.
  psp_store_u32(CTX + 1320, 0);
  // The page tests for 7 before it indexes the seven-entry table, so this step reaches the tail
  // without a table read.
  draw(7);
  EXPECT_EQ(seen, (std::vector<std::string>{"pouch 3 0 5 0"}));
}

TEST_F(PouchPageDrawTest, TitleLinePanel) {
  psp_store_u32(POUCH_PAGE_DRAW_MODE_TABLE + 12, eb::pouch_panel_title_line::address);
  // Bit 0x10 is clear, so the panel prints no title and only changes the flags and colour for the
  // pouch lines. Bit 0x20 makes it add 0x10 rather than 0x50.
  psp_store_u32(CTX + 1320, 0x20);
  draw(3);
  EXPECT_EQ(seen, (std::vector<std::string>{"pouch 0 " + n(0x8000C040) + " 21 0"}));  // 5 | 0x10
  psp_store_u32(CTX + 1320, 0x10);
  psp_store_u8(CTX + MENU_CONTEXT_SELECTOR, 1);
  // Selector 1 picks the second halfword, message 12, at MESSAGES + 192. The title goes to x 10 +
  // 98 = 108 and y 20 + 2 * 7 = 34, and the flags become 5 | 0x21 = 37.
  psp_store_u16(0x089AC588 + 2, 12);
  psp_store_u16(0x0893B164, 10);
  psp_store_u16(0x0893B166, 20);
  psp_store_u32(0x0893B168, 7);
  draw(3);
  EXPECT_EQ(seen, (std::vector<std::string>{"pair 14 14", "layout 108 34 " + n(MESSAGES + 192), "pouch 0 0 37 0"}));
}

TEST_F(PouchPageDrawTest, RecordPanel) {
  psp_store_u32(POUCH_PAGE_DRAW_MODE_TABLE + 16, eb::pouch_panel_record_box::address);
  // Each layout index gets its own values, so a wrong index would show. Index 1 gives 248 - 10 =
  // 238 and 1 + 9 = 10, the two numbers in the copy line.
  for (u32 i = 0; i < 7; ++i) {
    psp_store_u16(0x08938520 + 2 * i, 10 * i);
    psp_store_u16(0x08938530 + 2 * i, i);
  }
  psp_store_u8(CTX + 1465, 2);
  // A nonzero byte here draws the box title in attribute 10 instead of 0.
  psp_store_u8(CTX + 1466, 1);
  const std::string fmt = n(0x08938478);
  // No pending item: the placeholders, attribute 10 left set.
  psp_store_u16(CTX + 1460, 0);
  draw(4);
  EXPECT_EQ(seen, (std::vector<std::string>{"copy 238 10", "window 0 2 255 0", "attrprintf 300 60 10 " + n(MESSAGES + 96),
                                            "line " + n(0x089384A4) + " " + n(MESSAGES + 32), "attr 10",
                                            "printf 120 82 " + fmt + " " + n(MESSAGES + 48),
                                            "printf 170 94 " + fmt + " " + n(MESSAGES + 80),
                                            "printf 170 106 " + fmt + " " + n(MESSAGES + 48),
                                            "printf 170 118 " + fmt + " " + n(MESSAGES + 48), "pouch 0 0 5 0"}));
  // A pending item in the pouch (saved slot 5 holds item 105): the count line coloured by room.
  psp_store_u16(CTX + 1460, 105);
  psp_store_u32(CTX + 1448, RECORD);
  // The name line takes its item from the record at +2, while the count line uses the pending item
  // at +1460. The different numbers 77 and 105 keep the two sources apart.
  psp_store_u16(RECORD + 2, 77);
  psp_store_u8(0x0893AF2C + 4, 13);
  // Item records are 24 bytes long, and byte 3 supplies the second number of the count line.
  psp_store_u8(0x0899D198 + 24 * 105 + 3, 20);
  struct Case {
    u32 room;
    std::string colour;
  };
  // Only results 1 and 0 change the attribute. For 2 and for -1 no call is made, so the count line
  // stays in the attribute 0 set before it.
  const Case cases[] = {{1, "attr 6"}, {0, "attr 2"}, {2, ""}, {0xFFFFFFFF, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.room);
    room = c.room;
    draw(4);
    // Message 4 is itself the format string of the rating line, with the sign-extended rating as
    // its argument.
    std::vector<std::string> want = {"copy 238 10", "window 0 2 255 0", "attrprintf 300 60 10 " + n(MESSAGES + 96),
                                     "line " + n(0x089384A4) + " " + n(MESSAGES + 32), "attr 0",
                                     "printf 120 82 " + fmt + " " + n(NAMES + 16 * 77), "attr 13",
                                     "printf 170 94 " + n(MESSAGES + 64) + " " + n(0xFFFFFFFE), "attr 0",
                                     "printf 170 106 " + fmt + " " + n(0x08D00000)};
    if (!c.colour.empty()) want.push_back(c.colour);
    want.push_back("printf 170 118 " + n(0x08938540) + " 7 20");
    want.push_back("attr 0");
    want.push_back("pouch 0 0 5 0");
    EXPECT_EQ(seen, want);
  }
}

TEST_F(PouchPageDrawTest, ItemPanel) {
  psp_store_u32(POUCH_PAGE_DRAW_MODE_TABLE + 20, eb::pouch_panel_item_lines::address);
  psp_store_u16(CTX + 1462, 110);
  psp_store_u8(CTX + 1509, 3);
  psp_store_u16(CTX + 1460, 104);  // the colour comes from the pending item's slot
  psp_store_u8(0x0899D198 + 24 * 110 + 3, 99);
  room = 1;
  draw(5);
  const std::string fmt = n(0x08938478);
  EXPECT_EQ(seen, (std::vector<std::string>{"line " + n(0x089384A4) + " " + n(MESSAGES + 112), "attr 0",
                                            "printf 120 82 " + fmt + " " + n(NAMES + 16 * 110),
                                            "printf 170 106 " + n(0x08938548) + " 3", "attr 6",
                                            "printf 170 118 " + n(0x08938540) + " 7 99", "attr 0", "pouch 0 0 5 0"}));
  // Item 155: caption 8 and quantity 1; a pending item not in the pouch leaves attribute 0.
  psp_store_u16(CTX + 1462, 155);
  // No saved slot holds 999, so the search ends at 24 and the room check is not called, although
  // room is still 1. The count line therefore follows the quantity line directly as seen[4].
  psp_store_u16(CTX + 1460, 999);
  draw(5);
  EXPECT_EQ(seen[0], "line " + n(0x089384A4) + " " + n(MESSAGES + 128));
  EXPECT_EQ(seen[3], "printf 170 106 " + n(0x08938548) + " 1");
  EXPECT_EQ(seen[4], "printf 170 118 " + n(0x08938540) + " 7 " + n(psp_load_u8(0x0899D198 + 24 * 155 + 3)));
}

TEST_F(PouchPageDrawTest, NameLine) {
  struct Case {
    u32 marker, item, mode;
    std::string line;
  };
  // Only the low halfword of the item and the low bytes of marker and mode count. Mode 1 wins over
  // marker 255: 0x101 gives attribute 5, while mode 2 with marker 0x1FF gives 10.
  const Case cases[] = {{3, 0x10042, 0, "attrprintf 1 2 0 " + n(NAMES + 16 * 0x42)},
                        {255, 0x42, 0, "attrprintf 1 2 10 " + n(NAMES + 16 * 0x42)},
                        {255, 0x42, 0x101, "attrprintf 1 2 5 " + n(NAMES + 16 * 0x42)},
                        {0x1FF, 0x42, 2, "attrprintf 1 2 10 " + n(NAMES + 16 * 0x42)}};
  for (const Case& c : cases) {
    seen.clear();
    reg(R_A1) = 1;
    reg(R_A2) = 2;
    reg(R_A3) = c.marker;
    reg(R_T0) = c.item;
    reg(R_T1) = c.mode;
    call(eb::pouch_item_name_line_draw::address);
    EXPECT_EQ(seen, (std::vector<std::string>{c.line}));
  }
  seen.clear();
  // The low halfword is 0xFFFF, the empty item, so the function returns before it opens its frame
  // or calls anything.
  reg(R_T0) = 0x2FFFF;
  call(eb::pouch_item_name_line_draw::address);
  EXPECT_TRUE(seen.empty());
}

}  // namespace
