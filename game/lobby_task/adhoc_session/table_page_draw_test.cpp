// One table page: the set-up (page, cursor, preview, selected id), the item view's frames and
// icons with their tests, the equipment view's backgrounds, icons, marks and header, and the
// cursor entry's highlight, text, count, value, name line, the page indicator and the counter box.
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

#include "game/eboot/data_tables/data_tables.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/box_screen_record.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/table_page_grid.h"
#include "game_records/lobby_task/table_page_panel.h"

namespace lt = game::lobby_task;
namespace eb = game::eboot;

namespace {

using Log = std::vector<std::string>;

// Guest addresses for the objects the drawing code takes through pointers. They are spaced so that
// no two overlap even at the large offsets used: the sort record lies at 0x08CA0000 + 43144 =
// 0x08CAA888, past the other blocks. The text bases from NAMES on only supply recognisable
// addresses; no string is stored there.
constexpr u32 RECORD = 0x08C00000;
constexpr u32 GAME_STATE = 0x08C10000;  // its tables reach to +17612
constexpr u32 MENU = 0x08C90000;
constexpr u32 TEXT = 0x08C91000;
constexpr u32 EQUIP_DATA = 0x08C92000;
constexpr u32 LOBBY = 0x08CA0000;  // the sort record at +43144
constexpr u32 PLAYERS = 0x08C93000;
constexpr u32 STORAGE = 0x08C94000;
constexpr u32 PLAYER = 0x08C95000;
constexpr u32 NAMES = 0x08C96000;  // game-data table 1 record n at NAMES + n
constexpr u32 MESSAGES = 0x08C97000;  // the text of message id m at MESSAGES + m
constexpr u32 EQUIP_TEXT = 0x08C98000;

// Small values print as signed decimals, so 0xFFFFFFFF reads "-1", while 0xFFFF stays 65535. Guest
// addresses lie above the 10000000 limit and print as hex. Expected strings that hold an address
// must go through this function too, or they will not match.
std::string num(u32 v) {
  const s32 s = kit::as_signed(v);
  if (s > -100000 && s < 10000000) return std::to_string(s);
  // The longest result is "0x" with eight digits and the terminator, 11 bytes.
  char b[16];
  std::snprintf(b, sizeof b, "0x%x", v);
  return b;
}

// Runs the real table_page_draw against fakes for the functions it calls. Most fakes check the
// context argument, then append one text line with the remaining arguments; a test fills guest
// memory, calls draw() and compares lines. The order of lines is the order of calls, so a changed
// draw order fails as surely as a changed coordinate.
class TablePageTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(lt::kit_register_module);
    // Distinct objects behind the global pointers let the a0 check in each fake tell whether the
    // right one was passed.
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
    psp_store_u32(EQUIPMENT_DATA_PTR, EQUIP_DATA);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    psp_store_u32(ITEM_STORAGE_PTR, STORAGE);
    // The player_table_get fake expects this same index 3.
    psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, 3);
    // Grids and panels by layout: layout k's first cell at (10 + k, 20), pitches (30, 28).
    for (u32 k = 0; k < 4; ++k) {
      // Only the first cell's x depends on the layout, which is enough to show which grid record
      // was read: layout 1 starts at x 11. Column c and row r of layout k then lie at (10 + k +
      // 30c, 20 + 28r).
      const u32 g = TABLE_PAGE_GRIDS + TABLE_PAGE_GRID_SIZE * k, p = TABLE_PAGE_PANELS + TABLE_PAGE_PANEL_SIZE * k;
      psp_store_u16(g + TABLE_PAGE_GRID_X, 10 + k);
      psp_store_u16(g + TABLE_PAGE_GRID_Y, 20);
      psp_store_u16(g + TABLE_PAGE_GRID_CELL_WIDTH, 24);
      psp_store_u16(g + TABLE_PAGE_GRID_CELL_HEIGHT, 24);
      psp_store_u16(g + TABLE_PAGE_GRID_COLUMN_PITCH, 30);
      psp_store_u16(g + TABLE_PAGE_GRID_ROW_PITCH, 28);
      psp_store_u16(g + TABLE_PAGE_GRID_TEXT_X, 100);
      psp_store_u16(g + TABLE_PAGE_GRID_TEXT_Y, 200);
      psp_store_u16(g + TABLE_PAGE_GRID_NAME_X, 110);
      psp_store_u16(g + TABLE_PAGE_GRID_NAME_Y, 210);
      // The highlight starts 2 before the cell and is 24 + 2 x 2 = 28 wide and high.
      psp_store_u16(g + TABLE_PAGE_GRID_HIGHLIGHT_MARGIN, 2);
      psp_store_u16(p + TABLE_PAGE_PANEL_BOX_X, 300);
      psp_store_u16(p + TABLE_PAGE_PANEL_BOX_Y, 40);
      psp_store_u16(p + TABLE_PAGE_PANEL_BOX_WIDTH, 160);
      psp_store_u8(p + TABLE_PAGE_PANEL_TEXT_SIZE, 14);
      psp_store_u16(p + TABLE_PAGE_PANEL_X, 50);
      psp_store_u16(p + TABLE_PAGE_PANEL_Y, 60);
    }
    // The offsets sit 8 bytes apart, and their distinct multiples of 10 make it visible in a
    // result which one was added.
    for (u32 n = 1; n <= 6; ++n) psp_store_u16(TABLE_PAGE_HEADER_OFFSETS + 8 * (n - 1), n * 10);  // H1..H6
    // These three bytes come back as "1 2 3" in the mark lines that take their colour from the
    // table, unlike the fixed colours of the other marking modes.
    psp_store_u8(TABLE_PAGE_MARK_COLOUR, 1);
    psp_store_u8(TABLE_PAGE_MARK_COLOUR + 1, 2);
    psp_store_u8(TABLE_PAGE_MARK_COLOUR + 2, 3);
    // Three different ids, so the resulting address MESSAGES + id tells which message was asked
    // for.
    psp_store_u16(TABLE_PAGE_HEADER_MSG_ID, 77);
    psp_store_u16(UNIQUE_HELD_MSG_ID, 21);
    psp_store_u16(BOX_CAPTION_MSG_ID, 22);

    // Turns the record address back into a layout index, so "panel 0 0 255" means panel record 0
    // with alpha 255.
    fake_fn(eb::ui_text_line_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      line("panel " + num((reg(R_A1) - TABLE_PAGE_PANELS) / TABLE_PAGE_PANEL_SIZE) + " " + num(reg(R_A2)) + " " + num(reg(R_A3)));
    });
    // Frames go to their own list because a page makes 100 of them, which would swamp the log. The
    // guest calling convention passes eight arguments in registers and the ninth on the stack;
    // here that is the alpha, after x, y, width, height and the three colour values.
    fake_fn(eb::ui_fill_rect_8888::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      rects.push_back(args({R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3}) + " " + num(psp_load_u32(reg(R_SP))));
    });
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      EXPECT_EQ(reg(R_A1), 3u);
      reg(R_V0) = PLAYER;
    });
    // The result steers the item tests under flag 0x1000, so each test can choose it through
    // `available`.
    fake_fn(eb::entry_availability_check::address, [this] {
      EXPECT_EQ(reg(R_A0), STORAGE);
      EXPECT_EQ(reg(R_A1), PLAYER);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_A3), 1u);
      reg(R_V0) = available;
    });
    // Reports an item as missing when its id is in `absent`; the storage query below uses the same
    // set, so one set-up serves both paths.
    fake_fn(lt::item_present::address, [this] {
      EXPECT_EQ(reg(R_A0), 0xFFFFu);
      line("present " + args({R_A1, R_A2}));
      reg(R_V0) = absent.count(reg(R_A1)) ? 0 : 1;
    });
    fake_fn(lt::item_storage_query::address, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
      line("storage " + args({R_A1, R_A2, R_A3}));
      reg(R_V0) = absent.count(reg(R_A2)) ? 0 : 1;
    });
    fake_fn(eb::ui_equip_record_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      line("icon " + args({R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3}));
    });
    fake_fn(eb::ge_texfilter_emit::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      line("filter " + num(reg(R_A1)));
    });
    // Keyed by entry index, not by address. The counter lets a test prove that this query was
    // skipped, which the log alone would not show.
    fake_fn(eb::game_state_halfwords_16418_read::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      ++equipped_tests;
      reg(R_V0) = equipped.count(reg(R_A1)) ? 1 : 0;
    });
    // This fake and the next two share `unfit`, keyed by the guest address of the entry. A test
    // can therefore fail a piece in whichever check a marking mode uses, without knowing which one
    // that is.
    fake_fn(eb::equip_entry_fits_current::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      reg(R_V0) = unfit.count(reg(R_A1)) ? 0 : 1;
    });
    fake_fn(eb::game_data_byte1_query::address, [this] {
      EXPECT_EQ(reg(R_A0), EQUIP_DATA);
      reg(R_V0) = unfit.count(reg(R_A1)) ? 0 : 2;
    });
    fake_fn(eb::halfword_triple_count::address, [this] {
      EXPECT_EQ(reg(R_A0), EQUIP_DATA);
      reg(R_V0) = unfit.count(reg(R_A1)) ? 0 : 1;
    });
    // The line reads kind, id, x, y, width, height, alpha and then, from the stack, the 0 or 1
    // that the marking modes decide.
    fake_fn(eb::ui_equip_icon_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      line("equip " + args({R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3}) + " " + num(psp_load_u32(reg(R_SP))));
    });
    // Two arguments are on the stack here: the alpha and then the sprite index, which gives the
    // trailing "255 141" or "255 364".
    fake_fn(eb::ui_sprite_draw_rgb_stackidx::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      line("mark " + args({R_A1, R_A2, R_A3, R_T0, R_T1, R_T2, R_T3}) + " " + num(psp_load_u32(reg(R_SP))) + " " +
           num(psp_load_u32(reg(R_SP) + 4)));
    });
    fake_fn(eb::ui_sprite_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      line("sprite " + args({R_A1, R_A2, R_A3}));
    });
    fake_fn(eb::ui_pulse_sprite_pair_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      line("pulse " + args({R_A1, R_A2, R_A3, R_T0}));
    });
    fake_fn(eb::text_set_attr_302::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      line("attr " + num(reg(R_A1)));
    });
    fake_fn(eb::text_set_attr_pair::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      line("pair " + args({R_A1, R_A2}));
    });
    // The argument registers beyond those the format uses hold leftovers, so only the page format
    // logs two values and the others log one.
    fake_fn(eb::text_printf::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      const std::string f = format(reg(R_A3));
      line("printf " + args({R_A1, R_A2}) + " " + f + " " + (f == "pages" ? args({R_T0, R_T1}) : args({R_T0})));
    });
    fake_fn(eb::text_printf_layout::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      line("layout " + args({R_A1, R_A2}) + " " + format(reg(R_A3)) + " " + args({R_T0}));
    });
    fake_fn(lt::lobby_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      reg(R_V0) = MESSAGES + reg(R_A1);
    });
    // The total that the page header prints after the current page.
    fake_fn(eb::table_page_count_get::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      reg(R_V0) = 9;
    });
    fake_fn(lt::page_indicator_draw::address, [this] { line("indicator " + args({R_A0, R_A1, R_A2, R_A3})); });
    fake_fn(lt::ui_pulse_sprite_draw::address, [this] { line("highlight " + args({R_A0, R_A1, R_A2, R_A3, R_T0})); });
    fake_fn(eb::game_data_table1_record::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      reg(R_V0) = NAMES + reg(R_A1);
    });
    // Logs as many arguments as the format takes and writes nothing to the buffer, so later calls
    // that read the text see only its address. The guest stack pointer is still the caller's here,
    // which is why the buffer can be checked as sp + 224.
    fake_fn(eb::sprintf::address, [this] {
      EXPECT_EQ(reg(R_A0), reg(R_SP) + 224);  // the frame's text buffer
      const std::string f = format(reg(R_A1));
      line("sprintf " + f + " " +
           (f == "counted" ? args({R_A2, R_A3, R_T0}) : f == "two" ? args({R_A2, R_A3}) : args({R_A2})));
    });
    // Packs kind and id into the address, so kind 6, id 70 gives EQUIP_TEXT + 0x646. Ids must stay
    // below 256 for the results to be distinct.
    fake_fn(eb::equip_kind_dispatch_a::address, [this] {
      EXPECT_EQ(reg(R_A0), EQUIP_DATA);
      reg(R_V0) = EQUIP_TEXT + reg(R_A1) * 0x100 + reg(R_A2);
    });
    fake_fn(eb::game_data_vcall_a::address, [this] {
      EXPECT_EQ(reg(R_A0), EQUIP_DATA);
      reg(R_V0) = equip_value;
    });
    // Requires the measured text to be the buffer sprintf was given. The fixed width makes the
    // position of the count after the text predictable.
    fake_fn(eb::text_string_width::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      EXPECT_EQ(reg(R_A1), reg(R_SP) + 224);
      reg(R_V0) = 12;
    });
    fake_fn(eb::menu_item_name_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      line("name " + args({R_A1, R_A2, R_A3, R_T0, R_T1, R_T2}));
    });
    fake_fn(lt::item_info_panel_draw::address, [this] { line("info " + args({R_A0, R_A1, R_A2, R_A3})); });
    fake_fn(eb::ui_text_draw_style64::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      line("box " + args({R_A1, R_A2, R_A3, R_T0, R_T1}));
    });
  }

  // Reads the registers as they stand at this moment, so it is meaningful only inside a fake,
  // before the guest code runs on and reuses them.
  static std::string args(std::initializer_list<int> regs_) {
    std::string s;
    for (int r : regs_) s += (s.empty() ? "" : " ") + num(guest_regs.r[r]);
    return s;
  }
  // Formats are recognised by address, never by content. An unknown one prints as its address, so
  // a wrong format shows up in the failure message.
  static std::string format(u32 f) {
    const std::map<u32, std::string> names = {{TEXT_FORMAT, "text"},
                                              {TABLE_PAGE_NUMBER_FORMAT, "pages"},
                                              {TABLE_ENTRY_TWO_TEXTS_FORMAT, "two"},
                                              {TABLE_ENTRY_COUNT_FORMAT, "counted"},
                                              {ITEM_COUNT_FORMAT, "count"},
                                              {TABLE_VALUE_FORMAT, "value"}};
    auto it = names.find(f);
    return it == names.end() ? num(f) : it->second;
  }
  void line(const std::string& s) { log.push_back(s); }
  // The log lines that start with `prefix`.
  Log only(const std::string& prefix) const {
    // The match is anchored at position 0, so "printf" does not pick up "sprintf" lines.
    Log out;
    for (const auto& l : log) {
      if (l.rfind(prefix, 0) == 0) out.push_back(l);
    }
    return out;
  }
  // Clears the recorded calls only. Guest memory, the sets and the return values carry over, so
  // later draws in a test build on the earlier set-up. A cursor of 0xFFFF means none.
  void draw(u32 cursor, u32 flags, u32 layout = 0) {
    log.clear();
    rects.clear();
    equipped_tests = 0;
    reg(R_A0) = RECORD;
    reg(R_A1) = cursor;
    reg(R_A2) = flags;
    reg(R_A3) = layout;
    call(lt::table_page_draw::address);
  }
  // Item entries take 4 bytes, a halfword id and a halfword count; equipment entries take 12, of
  // which these tests fill the first four. An index runs over all pages at 100 entries each.
  static u32 item_entry(u32 i) { return GAME_STATE + GAME_STATE_ITEM_BOX + 4 * i; }
  static u32 equip_entry(u32 i) { return GAME_STATE + GAME_STATE_EQUIP_BOX + 12 * i; }
  void item(u32 i, u32 id, u32 count) {
    psp_store_u16(item_entry(i), id);
    psp_store_u16(item_entry(i) + 2, count);
  }
  // The first byte marks the entry as occupied. Clearing it alone makes the entry empty, even with
  // kind and id still in place.
  void piece(u32 i, u32 kind, u32 id) {
    psp_store_u8(equip_entry(i), 1);
    psp_store_u8(equip_entry(i) + 1, kind);
    psp_store_u16(equip_entry(i) + 2, id);
  }

  Log log, rects;
  // Defaults for tests that do not care; a test that changes them must do so before draw().
  u32 available = 1, equip_value = 500;
  int equipped_tests = 0;
  // The keys differ: `absent` holds item ids, `equipped` holds entry indexes and `unfit` holds
  // entry addresses. A key of the wrong sort never matches and leaves the piece in its default
  // state without an error.
  std::set<u32> absent, equipped, unfit;
};

// Names for the flag bits used in several tests. The word also carries a selected item id from bit
// 14 up, so id 5 is 5 << 14 = 0x14000, and a name style in the low three bits.
constexpr u32 EQUIPMENT = 0x10, DIM = 0x20, PREVIEW = 0x100, NO_INDICATOR = 0x10000000, NO_DETAILS = 0x2000;

// Cursor 257 splits into page 2 and page cursor 57, which is row 5, column 7. The highlight then
// lies at 10 - 2 + 7 x 30 = 218 and 20 - 2 + 5 x 28 = 158. DIM lowers the alpha of panel,
// indicator and highlight from 255 to 96 and changes the indicator's third argument to 10.
TEST_F(TablePageTest, PageAndCursorFromTheArguments) {
  const struct {
    u32 cursor, flags;
    Log indicator, highlight;
  } CASES[] = {
      {0xFFFF, 0, {}, {}},                                         // -1: no cursor, no selected id
      {0xFFFF, 5u << 14, {"indicator 0 0 0 255"}, {}},              // a selected id: the indicator only
      {257, 0, {"indicator 0 2 0 255"}, {"highlight 218 158 28 28 255"}},  // page 2, page cursor 57
      {257, 9u << 14, {"indicator 0 2 0 255"}, {}},                 // selected: cursor -1, page kept
      {257, PREVIEW, {"indicator 0 0 0 255"}, {}},                  // the preview's first page
      {257, NO_INDICATOR, {}, {"highlight 218 158 28 28 255"}},
      {37, DIM, {"indicator 0 0 10 96"}, {"highlight 218 102 28 28 96"}},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.cursor * 100000 + c.flags);
    draw(c.cursor, c.flags);
    EXPECT_EQ(only("indicator"), c.indicator);
    EXPECT_EQ(only("highlight"), c.highlight);
    // The panel must be the very first logged call, since what is drawn later goes on top of it.
    EXPECT_EQ(log.front(), "panel 0 0 " + num(c.flags & DIM ? 96 : 255));
  }
}

// Page cursor 37: (10 - 2 + 7 x 30, 20 - 2 + 3 x 28) = (218, 102), 24 + 2 x 2 wide.
TEST_F(TablePageTest, ItemViewDrawsEveryFrameAndTheIconsOfThePage) {
  // Entries 200, 257 and 299 fill the first, a middle and the last cell of page 2; together with
  // entry 300 they pin both ends of the page's range.
  item(200, 5, 1);
  item(257, 6, 2);
  item(299, 7, 3);
  item(300, 8, 4);  // the next page
  draw(257, 0, 1);
  // Empty entries get a frame too. This is an ASSERT because the lines below index up to 99 and
  // would read past the end of a shorter list.
  ASSERT_EQ(rects.size(), 100u);
  EXPECT_EQ(rects[0], "11 20 24 24 0 0 0 255");
  EXPECT_EQ(rects[99], "281 272 24 24 0 0 0 255");  // 11 + 9 x 30, 20 + 9 x 28
  EXPECT_EQ(only("icon"), (Log{"icon 5 11 20 24 24 0 255", "icon 6 221 160 24 24 0 255", "icon 7 281 272 24 24 0 255"}));
  // Only the equipment view switches the texture filter.
  EXPECT_TRUE(only("filter").empty());
  draw(257, DIM, 1);
  EXPECT_EQ(rects[5], "161 20 24 24 0 0 0 96");
  EXPECT_EQ(only("icon")[0], "icon 5 11 20 24 24 0 96");
}

// A dimmed icon has alpha 80. With id 6 selected, the other item dims; with the test flags, the
// item the fakes report missing dims. Under 0x1800 the result 0x100, whose low byte is zero, leads
// to the presence test with -1, while 0x1000 with result 1 leads to the storage query.
TEST_F(TablePageTest, ItemIconsDimByTheSelectedIdAndTheTests) {
  item(0, 5, 1);
  item(1, 6, 1);
  absent = {6};
  const struct {
    u32 flags, available;
    Log calls;
  } CASES[] = {
      {0, 1, {"icon 5 10 20 24 24 0 255", "icon 6 40 20 24 24 0 255"}},
      {6u << 14, 1, {"icon 5 10 20 24 24 0 80", "icon 6 40 20 24 24 0 255"}},
      {0x800, 1, {"present 5 1", "icon 5 10 20 24 24 0 255", "present 6 1", "icon 6 40 20 24 24 0 80"}},
      {0x1800, 0x100, {"present 5 -1", "icon 5 10 20 24 24 0 255", "present 6 -1", "icon 6 40 20 24 24 0 80"}},
      {0x1000, 1, {"storage 44 5 1", "icon 5 10 20 24 24 0 255", "storage 44 6 1", "icon 6 40 20 24 24 0 80"}},
      {0x7, 1, {"icon 5 10 20 24 24 0 255", "icon 6 40 20 24 24 0 255"}},  // the name style bits test nothing
  };
  // Returns as the first argument of each "storage" line.
  psp_store_u16(RECORD + BOX_SCREEN_RECORD_GIFT_ITEM_A, 44);
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.flags);
    available = c.available;
    draw(0xFFFF, c.flags);
    // Keeps icons and tests in one sequence, which shows that each item is tested just before its
    // own icon is drawn.
    Log seen;
    for (const auto& l : log) {
      if (l.rfind("icon", 0) == 0 || l.rfind("present", 0) == 0 || l.rfind("storage", 0) == 0) seen.push_back(l);
    }
    EXPECT_EQ(seen, c.calls);
  }
}

TEST_F(TablePageTest, EquipmentViewBackgroundsAndFilter) {
  // Entry 903 is cell 3 of page 9, at x 10 + 3 x 30 = 100.
  piece(903, 5, 40);
  // Entry 950 stays empty on purpose: the blue background follows the equipped query by index,
  // whether or not there is a piece to draw.
  equipped = {903, 950};
  draw(903, EQUIPMENT, 0);
  ASSERT_EQ(rects.size(), 100u);
  EXPECT_EQ(rects[3], "100 20 24 24 8 60 106 255");  // equipped: dark blue
  EXPECT_EQ(rects[50], "10 160 24 24 8 60 106 255");  // an empty entry keeps its background
  EXPECT_EQ(rects[4], "130 20 24 24 0 0 0 255");
  // Filtering is switched on once for the page and put back afterwards, not toggled per icon.
  EXPECT_EQ(only("filter"), (Log{"filter 1", "filter 0"}));
  EXPECT_EQ(only("equip"), (Log{"equip 5 40 100 20 24 24 255 0"}));
  EXPECT_EQ(only("mark"), (Log{"mark 100 20 24 24 1 2 3 255 141"}));  // default mode, wide cells
  draw(903, EQUIPMENT, 2);  // layout 2: no linear filter, but the reset
  EXPECT_EQ(only("filter"), (Log{"filter 0"}));
}

// Marks appear only on the two equipped pieces, whatever the mode. Under 0x200 the last "equip"
// value is 1 for an equipped piece and the mark takes the table's colour. In the other modes that
// value comes from the mode's own test, and the mark follows it: 255 255 0 with 0, the darker 128
// 128 16 with 1. Mode 0x08000000 also uses sprite 364 in place of 141.
TEST_F(TablePageTest, EquipmentMarkingModes) {
  piece(0, 5, 40);   // a weapon
  piece(1, 2, 41);   // armour
  piece(2, 3, 42);   // armour, not equipped
  equipped = {0, 1};
  // Pieces 1 and 2 fail the fit queries. This is why 0x400, 0x20000000 and 0x40000000 share one
  // expected result, with only the weapon keeping 0.
  unfit = {equip_entry(2), equip_entry(1)};
  const struct {
    u32 flags;
    Log calls;
  } CASES[] = {
      {0x200,
       {"equip 5 40 10 20 24 24 255 1", "mark 10 20 24 24 1 2 3 255 141", "equip 2 41 40 20 24 24 255 1",
        "mark 40 20 24 24 1 2 3 255 141", "equip 3 42 70 20 24 24 255 0"}},
      {0x08000000,
       {"equip 5 40 10 20 24 24 255 1", "mark 10 20 24 24 128 128 16 255 364", "equip 2 41 40 20 24 24 255 0",
        "mark 40 20 24 24 255 255 0 255 364", "equip 3 42 70 20 24 24 255 1"}},
      {0x400,
       {"equip 5 40 10 20 24 24 255 0", "mark 10 20 24 24 255 255 0 255 141", "equip 2 41 40 20 24 24 255 1",
        "mark 40 20 24 24 128 128 16 255 141", "equip 3 42 70 20 24 24 255 1"}},
      {0x02000000,
       {"equip 5 40 10 20 24 24 255 1", "mark 10 20 24 24 128 128 16 255 141", "equip 2 41 40 20 24 24 255 0",
        "mark 40 20 24 24 255 255 0 255 141", "equip 3 42 70 20 24 24 255 0"}},
      {0x20000000,
       {"equip 5 40 10 20 24 24 255 0", "mark 10 20 24 24 255 255 0 255 141", "equip 2 41 40 20 24 24 255 1",
        "mark 40 20 24 24 128 128 16 255 141", "equip 3 42 70 20 24 24 255 1"}},
      {0x40000000,
       {"equip 5 40 10 20 24 24 255 0", "mark 10 20 24 24 255 255 0 255 141", "equip 2 41 40 20 24 24 255 1",
        "mark 40 20 24 24 128 128 16 255 141", "equip 3 42 70 20 24 24 255 1"}},
      {0x600,  // 0x200 comes first
       {"equip 5 40 10 20 24 24 255 1", "mark 10 20 24 24 1 2 3 255 141", "equip 2 41 40 20 24 24 255 1",
        "mark 40 20 24 24 1 2 3 255 141", "equip 3 42 70 20 24 24 255 0"}},
  };
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.flags);
    draw(0xFFFF, EQUIPMENT | c.flags);
    // Icon and mark lines stay interleaved, so a mark has to follow the icon it covers.
    Log seen;
    for (const auto& l : log) {
      if (l.rfind("equip", 0) == 0 || l.rfind("mark", 0) == 0) seen.push_back(l);
    }
    EXPECT_EQ(seen, c.calls);
  }
}

TEST_F(TablePageTest, DefaultMarkBySizeAndNoneInThePreview) {
  piece(0, 2, 41);
  equipped = {0};
  // Width 16 is the widest cell that still takes sprite 364; 17 already takes 141. Both sides of
  // the limit are tested.
  psp_store_u16(TABLE_PAGE_GRIDS + TABLE_PAGE_GRID_CELL_WIDTH, 16);
  draw(0xFFFF, EQUIPMENT);
  EXPECT_EQ(only("mark"), (Log{"mark 10 20 16 24 1 2 3 255 364"}));
  psp_store_u16(TABLE_PAGE_GRIDS + TABLE_PAGE_GRID_CELL_WIDTH, 17);
  draw(0xFFFF, EQUIPMENT);
  EXPECT_EQ(only("mark"), (Log{"mark 10 20 17 24 1 2 3 255 141"}));
  // The preview reads the sort record's list; no background is blue and the default has no mark.
  const u32 list = LOBBY + LOBBY_CONTEXT_POINT_SUB_RECORD + BOX_SCREEN_RECORD_WORK_LIST;
  // A list entry starts like a box entry: occupied byte, kind, id. Its kind 6 and id 43 differ
  // from the 2 and 41 in the box, so the icon line proves which list was read.
  psp_store_u8(list, 1);
  psp_store_u8(list + 1, 6);
  psp_store_u16(list + 2, 43);
  draw(0xFFFF, EQUIPMENT | PREVIEW);
  EXPECT_EQ(only("equip"), (Log{"equip 6 43 10 20 17 24 255 0"}));
  EXPECT_TRUE(only("mark").empty());
  EXPECT_EQ(rects[0], "10 20 17 24 0 0 0 255");
  // Entry 0 is still in `equipped`, so the black background comes from not asking at all, not from
  // a negative answer.
  EXPECT_EQ(equipped_tests, 0);
  draw(0xFFFF, EQUIPMENT | PREVIEW | 0x200);  // other modes still test
  EXPECT_EQ(only("mark"), (Log{"mark 10 20 17 24 1 2 3 255 141"}));
}

// H1..H6 = 10..60 from the panel's (50, 60); record +66 = 250 shows page 3 of 9.
TEST_F(TablePageTest, PageHeaderWithTheWearableMarks) {
  // 250 / 100 gives page 2, printed from one as 3.
  psp_store_u16(RECORD + BOX_SCREEN_RECORD_EQUIP_CURSOR, 250);
  // 0x88000000 is 0x80000000 and 0x08000000 together; the header needs both, as the two draws at
  // the end show by leaving out one at a time.
  draw(0xFFFF, EQUIPMENT | 0x88000000);
  // Sprites, colours and texts are compared as one sequence because a colour set by "attr" applies
  // to the texts printed after it.
  Log seen;
  for (const auto& l : log) {
    if (l.rfind("sprite", 0) == 0 || l.rfind("pulse", 0) == 0 || l.rfind("attr", 0) == 0 || l.rfind("printf", 0) == 0)
      seen.push_back(l);
  }
  const std::string text = num(MESSAGES + 77);
  EXPECT_EQ(seen, (Log{"sprite 110 60 54", "sprite 60 60 55", "sprite 60 59 52", "sprite 10 59 52", "pulse 50 60 50 240",
                       "attr 5", "printf 80 62 text " + text, "printf 30 62 text " + text, "attr 0",
                       "printf 110 62 pages 3 9"}));
  draw(0xFFFF, EQUIPMENT | 0x80000000);  // without 0x08000000: no header
  EXPECT_TRUE(only("sprite").empty());
  draw(0xFFFF, EQUIPMENT | 0x08000007);  // nor without 0x80000000
  EXPECT_TRUE(only("sprite").empty());
}

TEST_F(TablePageTest, CursorItemTextCountAndValue) {
  // Item 8's limit of 255 selects the unique-held message and suppresses the count. Item 7 has an
  // ordinary limit of 10, which does not bound the box: the count is part of the text up to 98,
  // and at 99 it is drawn separately in colour 2.
  psp_store_u8(ITEM_DATA_TABLE + ITEM_DATA_TABLE_SIZE * 7 + ITEM_DATA_TABLE_STACK_LIMIT, 10);
  psp_store_u32(ITEM_DATA_TABLE + ITEM_DATA_TABLE_SIZE * 7 + ITEM_DATA_TABLE_SELL_PRICE, 1234);
  psp_store_u8(ITEM_DATA_TABLE + ITEM_DATA_TABLE_SIZE * 8 + ITEM_DATA_TABLE_STACK_LIMIT, 255);
  psp_store_u32(ITEM_DATA_TABLE + ITEM_DATA_TABLE_SIZE * 8 + ITEM_DATA_TABLE_SELL_PRICE, 99);
  const std::string name7 = num(NAMES + 7), name8 = num(NAMES + 8), name0 = num(NAMES);
  const std::string caption = num(MESSAGES + 22), unique = num(MESSAGES + 21);
  const struct {
    u32 id, count;
    Log text;
  } CASES[] = {
      {7, 98, {"sprintf counted " + name7 + " " + caption + " 98", "layout 100 200 text", "printf 395 200 value 1234"}},
      {7, 99,
       {"sprintf two " + name7 + " " + caption, "layout 100 200 text", "attr 2", "layout 184 200 count 99", "attr 0",
        "printf 395 200 value 1234"}},
      {8, 5, {"sprintf two " + name8 + " " + unique, "layout 100 200 text", "printf 395 200 value 99"}},
      {0, 0, {"sprintf text " + name0, "layout 100 200 text"}},  // no value
  };
  // The value's x: 300 + 160 - (7 x 14 >> 1) - 16 = 395; the count's: 100 + 7 x 12 (the width).
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.id * 1000 + c.count);
    item(37, c.id, c.count);
    // 0x04000000 asks for the value; id 0 gets none even with it.
    draw(37, 0x04000000);
    Log seen;
    for (const auto& l : log) {
      if (l.rfind("sprintf", 0) == 0 || l.rfind("layout", 0) == 0 || l.rfind("printf", 0) == 0 || l.rfind("attr", 0) == 0)
        seen.push_back(l.rfind("layout 100 200 text", 0) == 0 ? "layout 100 200 text" : l);  // not the buffer's address
    }
    // Stops here on an empty list, where front() and erase() would be undefined.
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), "attr 0");  // the text colour, before the indicator
    // Dropped so that the table lists only the calls each case is about.
    seen.erase(seen.begin());
    EXPECT_EQ(seen, c.text);
  }
}

// The count-maxed flag starts cleared on every call, whatever the frame held.
TEST_F(TablePageTest, CountFollowsOnlyAtTheMaximum) {
  // One below the maximum of 99, so a second "layout" line could come only from the leftover flag.
  item(37, 7, 98);
  // Relies on a 272-byte frame entered at STACK_TOP with the flag word at offset 28. If that frame
  // layout changes, this store must move with it, or the test passes without testing anything.
  psp_store_u32(STACK_TOP - 272 + 28, 1);  // a leftover "maxed" in the frame's flag word
  draw(37, 0);
  EXPECT_TRUE(only("attr 2").empty());
  EXPECT_EQ(only("layout").size(), 1u);
}

TEST_F(TablePageTest, CursorEquipmentTextValueAndName) {
  piece(5, 6, 70);
  equip_value = 0xFFFFFFFF;  // a negative value is not printed
  // 0x8 asks for the name line and the low bits 0x3 are its style, which returns as the 3 after
  // the position 110 210.
  draw(5, EQUIPMENT | 0x04000000 | 0x8 | 0x3);
  EXPECT_EQ(only("sprintf"), (Log{"sprintf text " + num(EQUIP_TEXT + 6 * 0x100 + 70)}));
  EXPECT_TRUE(only("printf").empty());
  EXPECT_EQ(only("name"), (Log{"name " + num(equip_entry(5)) + " 110 210 3 0 1"}));
  // Zero is still printed, so the limit is the sign and not whether there is a value.
  equip_value = 0;
  draw(5, EQUIPMENT | 0x04000000);
  EXPECT_EQ(only("printf"), (Log{"printf 395 200 value 0"}));
  EXPECT_TRUE(only("name").empty());
  psp_store_u8(equip_entry(5), 0);  // empty: record 0's text, and no name line
  draw(5, EQUIPMENT | 0x8 | 0x04000000);
  EXPECT_EQ(only("sprintf"), (Log{"sprintf text " + num(NAMES)}));
  EXPECT_TRUE(only("name").empty());
  EXPECT_TRUE(only("printf").empty());
}

// The same flag that adds a name line in the equipment view opens the info panel in the item view.
TEST_F(TablePageTest, ItemInfoPanelWithFlag8) {
  item(3, 17, 1);
  draw(3, 0x8);
  EXPECT_EQ(only("info"), (Log{"info " + num(LOBBY + LOBBY_CONTEXT_POINT_SUB_RECORD) + " 1 41 -1"}));  // 17 + 24
}

TEST_F(TablePageTest, PreviewOrNoDetailsKeepOnlyTheIndicatorAndCounterBox) {
  // Seven digits still fall within the decimal range of num(), so the expected line can spell the
  // amount out.
  psp_store_u32(GAME_STATE + GAME_STATE_BALANCE, 1234567);
  for (u32 f : {PREVIEW, NO_DETAILS}) {
    SCOPED_TRACE(f);
    // The cursor and the extra flags ask for the very details that must stay away. Even an empty
    // entry would otherwise produce a text through sprintf.
    draw(5, f | 0x80 | 0x04000000 | 0x8);
    EXPECT_TRUE(only("highlight").empty());
    EXPECT_TRUE(only("sprintf").empty());
    EXPECT_TRUE(only("info").empty());
    EXPECT_EQ(only("indicator"), (Log{"indicator 0 0 0 255"}));
    // The counter box ends at the panel box's right edge and rests on its top: 300 + 160 - 80 =
    // 380 and 40 - 24 = 16. The amount starts 12 to the right of and 6 below that corner.
    EXPECT_EQ(only("box"), (Log{"box 380 16 80 24 255"}));
    EXPECT_EQ(only("printf"), (Log{"printf 392 22 value 1234567"}));
  }
  draw(0xFFFF, 0x80);  // no cursor: the box still follows flag 0x80
  EXPECT_EQ(only("box").size(), 1u);
  EXPECT_EQ(only("pair"), (Log{"pair 14 14"}));
}

}  // namespace
