// The point shop item page's detail panel.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/lobby_task.h"

#include "game/eboot/data_tables/equip_records.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/list_menu_item_entry.h"
#include "game_records/lobby_task/list_menu_state.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;
using Log = std::vector<std::string>;

// Made-up guest addresses, each different from the others, so a fake that checks its first
// argument can tell which object the panel passed.
constexpr u32 STATE = 0x08C00000, GS = 0x08A00000, LOBBY = 0x08B10000, MENU_CONTEXT = 0x08B20000,
              TEXT_SYSTEM = 0x08B30000, STORAGE = 0x08B40000, ITEM_SCREEN = 0x08B50000;
// The faked lobby_msg_text returns TEXTS plus the message id, so a text pointer carries its id: id
// 0x41 comes back as 0x09AB0041 and is logged as "m65".
constexpr u32 TEXTS = 0x09AB0000;
constexpr u32 ITEM = 40, NAME_TEXT = 0x7000;

// Registers are unsigned, so the value is turned signed first; an attribute of 0xFFFFFFF4 is
// logged as "-12".
std::string num(u32 v) { return std::to_string(kit::as_signed(v)); }

// Runs the real list_menu_item_detail_draw against faked drawing, text and storage calls. The
// drawing and text fakes append one line per call to the log, and the query fakes answer from the
// fields below. A test sets those fields or guest memory, calls draw and compares the log, so the
// order of the calls is tested along with their arguments.
class ItemDetailTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(lt::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GS);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(MENU_CONTEXT_PTR, MENU_CONTEXT);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT_SYSTEM);
    psp_store_u32(ITEM_STORAGE_PTR, STORAGE);
    psp_store_u32(ITEM_SCREEN_PTR, ITEM_SCREEN);
    // The values differ so that each coordinate in a log line can be traced to its entry: 50,150
    // places the hint bar, and adding the pair 8,2 gives its sprite at 58,152. The last two, 120
    // and 140, are the x positions of the "held" note in the pouch and box columns.
    const u16 layout[] = {10, 20, 200, 100, 30, 40, 50, 150, 8, 2, 60, 90, 70, 130, 80, 60, 120, 140};
    for (u32 i = 0; i < 18; ++i) psp_store_u16(DETAIL_LAYOUT + 2 * i, layout[i]);
    // The ids run from 0x41 to 0x46, so the texts show up in the log as m65 to m70.
    const u32 ids[][2] = {{POUCH_CAPTION_MSG_ID, 0x41}, {BOX_CAPTION_MSG_ID, 0x42}, {UNIQUE_HELD_MSG_ID, 0x43},
                          {HINT_BAR_MSG_ID, 0x44}, {HINT_BAR_DESCRIPTION_MSG_ID, 0x45}, {HINT_BAR_VIEW_MSG_ID, 0x46}};
    for (const auto& id : ids) psp_store_u16(id[0], id[1]);
    psp_store_u16(ITEM_FOOTER_FORMAT, 0x31);
    psp_store_u16(ITEM_GRADE_FORMAT, 0x32);
    // Index 3 must match the row that row() fills, which has the same 3 built in.
    psp_store_u32(STATE + LIST_MENU_STATE_SELECTED_INDEX, 3);
    row(ITEM, 0);
    // The last argument, 7, is the index of the 16-byte slot record written next; its first byte,
    // 55, is the number the summary prints on the stats line.
    item(ITEM, 4, 99, 7);
    psp_store_u8(SLOT_ITEM_RECORDS + 16 * 7, 55);
    // The hint bar is drawn in state 7; one test below switches to 8 to see it disappear.
    psp_store_u8(STATE + LIST_MENU_STATE_STATE, 7);
    // Seven of the logged arguments come from registers and the eighth from the top of the guest
    // stack, so it has to be read while the call is running.
    fake_fn(eb::ui_fill_rect_8888::address, [this] {
      log.push_back("rect:" + num(reg(R_A1)) + "," + num(reg(R_A2)) + "," + num(reg(R_A3)) + "," + num(reg(R_T0)) +
                    " " + num(reg(R_T1)) + "," + num(reg(R_T2)) + "," + num(reg(R_T3)) + "," +
                    num(psp_load_u32(reg(R_SP))));
    });
    fake_fn(eb::text_set_attr_pair::address, [this] { log.push_back("pair:" + num(reg(R_A1))); });
    fake_fn(eb::text_set_attr_302::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT_SYSTEM);
      log.push_back("attr:" + num(reg(R_A1)));
    });
    fake_fn(eb::item_word22_nonzero::address, [this] {
      EXPECT_EQ(reg(R_A0), STORAGE);
      EXPECT_EQ(reg(R_A1), ITEM);
      reg(R_V0) = has_stats;
    });
    // The result has a bit above the low byte set on purpose. For class 4 it is 0x1F4, whose low
    // byte 0xF4 is -12 when signed; a caller that used the whole word would log 500.
    fake_fn(eb::ui_byte_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU_CONTEXT);
      reg(R_V0) = 0x100 + 0xF0 + reg(R_A1);  // the low byte, read signed
    });
    fake_fn(eb::text_printf::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT_SYSTEM);
      std::string line = "print:" + num(reg(R_A1)) + "," + num(reg(R_A2)) + "," + name(reg(R_A3));
      if (reg(R_A3) != NAME_TEXT) line += "," + name(reg(R_T0));  // the name is the format itself
      if (reg(R_A3) == POINT_SHOP_QUANTITY_FORMAT) line += "," + name(reg(R_T1));
      log.push_back(line);
    });
    // Only the arguments that a format takes are logged, since the registers after them may hold
    // leftovers that would make the comparison unstable.
    fake_fn(eb::text_printf_layout::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT_SYSTEM);
      std::string line = "layout:" + num(reg(R_A1)) + "," + num(reg(R_A2)) + "," + name(reg(R_A3)) + "," + name(reg(R_T0));
      const u32 a3 = reg(R_A3);
      if (a3 == DETAIL_BOX_HELD_FORMAT) line += "," + name(reg(R_T1));
      if (a3 == DETAIL_BOX_NONE_FORMAT) line += "," + name(reg(R_T1)) + "," + name(reg(R_T2));
      // The range test relies on the four count formats lying in guest memory between these two
      // addresses.
      if (a3 >= DETAIL_COUNTS_FULL_NO_ROOM && a3 <= DETAIL_COUNTS_ROOM) {
        line += "," + name(reg(R_T1)) + "," + name(reg(R_T2)) + "," + name(reg(R_T3));
      }
      log.push_back(line);
    });
    // Tables 0 and 2 answer from different bases, so a log number names its table: 4145 is 0x1000
    // + 0x31, and 8232 is 0x2000 + item 40.
    fake_fn(eb::game_data_table0_record::address, [this] {
      EXPECT_EQ(reg(R_A0), GS);
      reg(R_V0) = 0x1000 + reg(R_A1);
    });
    fake_fn(eb::game_data_table2_record::address, [this] {
      EXPECT_EQ(reg(R_A0), GS);
      reg(R_V0) = 0x2000 + reg(R_A1);
    });
    fake_fn(lt::lobby_msg_text::address, [this] { reg(R_V0) = TEXTS + (reg(R_A1) & 0xFFFF); });
    fake_fn(lt::id_in_831_859::address, [this] {
      EXPECT_EQ(reg(R_A0), ITEM_SCREEN);
      reg(R_V0) = one_time == 1;
    });
    fake_fn(lt::id_is_829_or_830::address, [this] {
      EXPECT_EQ(reg(R_A0), ITEM_SCREEN);
      EXPECT_EQ(reg(R_A1), ITEM);
      reg(R_V0) = one_time == 2;
    });
    // A call with the wrong storage or item gets 0xBAD, so the logged counts go wrong as well as
    // the check in storage_item failing.
    fake_fn(eb::item_flag_test::address, [this] { reg(R_V0) = storage_item() ? obtained : 0xBAD; });
    fake_fn(eb::saved_pouch_count::address, [this] { reg(R_V0) = storage_item() ? pouch : 0xBAD; });
    fake_fn(eb::item_store_total::address, [this] { reg(R_V0) = storage_item() ? box : 0xBAD; });
    fake_fn(eb::item_store_free_room::address, [this] { reg(R_V0) = storage_item() ? room : 0xBAD; });
    fake_fn(lt::lobby_item_stats_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), ITEM_SCREEN);
      log.push_back("stats:" + num(reg(R_A1)) + "," + num(reg(R_A2)) + "," + num(reg(R_A3)) + "," + num(reg(R_T0)));
    });
    fake_fn(eb::ui_sprite_draw::address, [this] {
      log.push_back("sprite:" + num(reg(R_A1)) + "," + num(reg(R_A2)) + "," + num(reg(R_A3)));
    });
    fake_fn(eb::ui_equip_record_draw::address, [this] {
      log.push_back("icon:" + num(reg(R_A1)) + "," + num(reg(R_A2)) + "," + num(reg(R_A3)) + "," + num(reg(R_T0)) +
                    "," + num(reg(R_T1)) + "," + num(reg(R_T2)) + "," + num(reg(R_T3)));
    });
  }
  bool storage_item() {
    EXPECT_EQ(reg(R_A0), STORAGE);
    EXPECT_EQ(reg(R_A1), ITEM);
    return reg(R_A0) == STORAGE && reg(R_A1) == ITEM;
  }
  // Fills row 3 alone. The name record is NAME_TEXT, which the text_printf fake recognises as a
  // format without arguments.
  static void row(u32 id, u32 status) {
    const u32 r = STATE + LIST_MENU_STATE_ITEM_ROWS + 3 * LIST_MENU_ITEM_ENTRY_SIZE;
    psp_store_u16(r + LIST_MENU_ITEM_ENTRY_ITEM_ID, id);
    psp_store_u16(r + LIST_MENU_ITEM_ENTRY_STATUS, status);
    psp_store_u32(r + LIST_MENU_ITEM_ENTRY_NAME_RECORD, NAME_TEXT);
  }
  // Writes three fields of the 24-byte item record: class at +2, stack limit at +3 and the slot
  // record index at +22.
  static void item(u32 id, u32 cls, u32 stack, u32 stat) {
    psp_store_u8(ITEM_DATA_TABLE + 24 * id + 2, cls);
    psp_store_u8(ITEM_DATA_TABLE + 24 * id + 3, stack);
    psp_store_u16(ITEM_DATA_TABLE + 24 * id + 22, stat);
  }
  // Turns known addresses into readable labels and leaves anything else as a number. The two short
  // texts are recognised by their place in the panel's own stack frame, so they depend on the
  // frame field being right.
  std::string name(u32 a) {
    if (a == LIST_MENU_ROW_FORMAT) return "ROW";
    if (a == POINT_SHOP_QUANTITY_FORMAT) return "TWO";
    if (a >= TEXTS && a < TEXTS + 0x10000) return "m" + num(a - TEXTS);
    const u32 formats[] = {DETAIL_POUCH_NONE_FORMAT, DETAIL_POUCH_HELD_FORMAT, DETAIL_BOX_NONE_FORMAT,
                           DETAIL_BOX_HELD_FORMAT,   DETAIL_COUNTS_FULL_NO_ROOM, DETAIL_COUNTS_FULL_ROOM,
                           DETAIL_COUNTS_NO_ROOM,    DETAIL_COUNTS_ROOM};
    const char* names[] = {"POUCH_NONE", "POUCH_HELD", "BOX_NONE", "BOX_HELD", "FULL_NO_ROOM", "FULL_ROOM", "NO_ROOM", "ROOM"};
    for (u32 i = 0; i < 8; ++i) {
      if (a == formats[i]) return names[i];
    }
    if (a == frame + 104) return "after_box";
    if (a == frame + 108) return "after_pouch";
    return num(a);
  }
  // Clears the log before the call, so a test can draw repeatedly and index each log from 0.
  void draw(u8 level) {
    psp_store_u8(STATE + LIST_MENU_STATE_DETAIL_LEVEL, level);
    log.clear();
    reg(R_A0) = STATE;
    call(lt::list_menu_item_detail_draw::address);
  }
  // The icon and the class line that end every panel.
  static Log tail() { return {"icon:40,60,90,24,24,1,255", "attr:-12", "pair:12", "layout:70,130,4146,5"}; }

  Log log;
  // The drawing function's frame is 112 bytes below the stack top; if its size or layout changes,
  // this and the offsets 104 and 108 must follow.
  u32 frame = GuestTest::STACK_TOP - 112;
  // The defaults describe an ordinary item with stats, 3 in the pouch, 5 in the box and room for
  // more.
  u32 has_stats = 1, one_time = 0, obtained = 0, pouch = 3, box = 5, room = 1;
};

const std::string RECT = "rect:10,20,200,100 130,172,112,204";

// Status 2 marks a blank row: the panel stops after its background, without even the closing icon
// and class line.
TEST_F(ItemDetailTest, BlankRowDrawsTheRectangleOnly) {
  row(ITEM, 2);
  draw(0);
  EXPECT_EQ(log, (Log{RECT}));
}

// The text lines step down by 16 from the name at y 40: stats at 56, counts at 72. The class line
// in the tail shows 5 for the stored class 4.
TEST_F(ItemDetailTest, SummaryWithStatsAndCounts) {
  draw(0);
  Log expected = {RECT,
                  "pair:14",
                  "attr:-12",  // the class's attribute, its low byte read signed
                  "print:30,40,28672",
                  "attr:5",
                  "print:30,56,4145,55",
                  "attr:0",
                  "print:30,72,TWO,m65,m66",
                  "layout:86,72,ROOM,3,after_pouch,5,after_box",
                  "attr:0",
                  "print:50,150,ROW,m68",
                  "sprite:58,152,53"};
  const Log end = tail();
  expected.insert(expected.end(), end.begin(), end.end());
  EXPECT_EQ(log, expected);
}

TEST_F(ItemDetailTest, CountFormats) {
  // The stack limit is 99, so 99 and 100 both count as full. 0xFFFF is read as a signed halfword,
  // -1, and therefore is not full.
  const struct {
    u32 pouch, room;
    const char* format;
  } cases[] = {{3, 1, "ROOM"}, {3, 0, "NO_ROOM"}, {99, 1, "FULL_ROOM"}, {99, 0, "FULL_NO_ROOM"},
               {0xFFFF, 1, "ROOM"}, {100, 1, "FULL_ROOM"}};
  for (const auto& c : cases) {
    pouch = c.pouch;
    room = c.room;
    draw(0);
    // Entry 8 is the counts line when the item has stats; the entries before it are the rectangle,
    // attributes, name, stats line and captions.
    EXPECT_EQ(log[8], "layout:86,72," + std::string(c.format) + "," + num(kit::sext16(c.pouch)) +
                          ",after_pouch,5,after_box") << c.pouch << " " << c.room;
  }
  // A box total of 1000 is shown as 999.
  pouch = 3;
  box = 1000;
  draw(0);
  EXPECT_EQ(log[8], "layout:86,72,ROOM,3,after_pouch,999,after_box");
  // Without stats the counts sit one line higher.
  has_stats = 0;
  // Dropping the stats line removes two log entries, its attribute and its print, so the counts
  // move from entry 8 to 6 and from y 72 to 56.
  box = 5;
  draw(0);
  EXPECT_EQ(log[4], "attr:0");
  EXPECT_EQ(log[5], "print:30,56,TWO,m65,m66");
  EXPECT_EQ(log[6], "layout:86,56,ROOM,3,after_pouch,5,after_box");
}

TEST_F(ItemDetailTest, OneTimeAndSingleItems) {
  // A stack limit of 255 marks a single item, which gets held or none texts in place of counts.
  item(ITEM, 4, 255, 7);
  // The one-time cases give pouch and box 9 to show that these are ignored in favour of the
  // obtained result. A result of 0x100 is nonzero yet is treated as not obtained, while 1 is. In
  // the last case a single item lies in the box, so the note moves to x 140.
  const struct {
    u32 one_time, obtained, pouch, box;
    Log lines;
  } cases[] = {
      {1, 1, 9, 9, {"layout:120,72,POUCH_HELD,m67", "layout:100,72,BOX_NONE,after_pouch,0,after_box"}},
      {2, 0x100, 9, 9, {"layout:86,72,POUCH_NONE,0", "layout:100,72,BOX_NONE,after_pouch,0,after_box"}},
      {0, 0, 0, 999, {"layout:86,72,POUCH_NONE,0", "layout:100,72,BOX_HELD,after_pouch,after_box",
                      "layout:140,72,ROW,m67"}},
  };
  for (const auto& c : cases) {
    one_time = c.one_time;
    obtained = c.obtained;
    pouch = c.pouch;
    box = c.box;
    draw(0);
    const Log got(log.begin() + 8, log.begin() + 8 + static_cast<long>(c.lines.size()));
    EXPECT_EQ(got, c.lines) << c.one_time;
  }
}

TEST_F(ItemDetailTest, DescriptionAttributesAndOtherLevels) {
  draw(1);
  Log expected = {RECT, "pair:14", "attr:0", "layout:80,60,ROW,8232", "attr:0", "print:50,150,ROW,m69",
                  "sprite:58,152,53"};
  Log end = tail();
  expected.insert(expected.end(), end.begin(), end.end());
  EXPECT_EQ(log, expected);
  // Without stats, level 2 is the description with the other hint.
  has_stats = 0;
  // Level 2 is the stats view, but without stats it falls back to the description; only the hint,
  // m70 instead of m69, is checked here.
  draw(2);
  EXPECT_EQ(log[5], "print:50,150,ROW,m70");
  has_stats = 1;
  draw(2);
  expected = {RECT, "pair:14", "stats:40,30,40,0", "attr:0", "print:50,150,ROW,m70", "sprite:58,152,53"};
  expected.insert(expected.end(), end.begin(), end.end());
  EXPECT_EQ(log, expected);
  // Outside state 7 no hint; other levels only the icon and the class line.
  psp_store_u8(STATE + LIST_MENU_STATE_STATE, 8);
  draw(2);
  expected = {RECT, "pair:14", "stats:40,30,40,0"};
  expected.insert(expected.end(), end.begin(), end.end());
  EXPECT_EQ(log, expected);
  // 0x80 and 0xFF are negative as signed bytes, so they would expose a level test that took
  // everything below some limit for a known view.
  for (u8 level : {3, 0x80, 0xFF}) {
    draw(level);
    expected = {RECT, "pair:14"};
    expected.insert(expected.end(), end.begin(), end.end());
    EXPECT_EQ(log, expected) << int(level);
  }
}

TEST_F(ItemDetailTest, TheFrameHoldsTheShortTexts) {
  // The 'z' after the terminator shows that four bytes are copied whole, not up to the first zero.
  const u8 after_pouch[] = {'a', 'b', 'c', 0}, after_box[] = {'x', 'y', 0, 'z'};
  for (u32 i = 0; i < 4; ++i) {
    psp_store_u8(DETAIL_AFTER_POUCH_TEXT + i, after_pouch[i]);
    psp_store_u8(DETAIL_AFTER_BOX_TEXT + i, after_box[i]);
  }
  draw(0);
  // The frame is read after the call has returned, while its bytes are still in guest memory; the
  // box text lies directly below the pouch text.
  for (u32 i = 0; i < 4; ++i) {
    EXPECT_EQ(psp_load_u8(frame + 108 + i), after_pouch[i]) << i;
    EXPECT_EQ(psp_load_u8(frame + 104 + i), after_box[i]) << i;
  }
}

}  // namespace
