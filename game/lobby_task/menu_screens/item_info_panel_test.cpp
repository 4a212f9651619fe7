/*
 * Draws the item panel over hand-made guest data and compares the drawing calls with an expected
 * list of short text lines. SetUp builds the layout, one list entry and the item's record, and
 * replaces the text, sprite, storage and lookup calls with fakes. The lookup fakes answer from the
 * fixture's fields, which a test changes before it calls draw; the drawing fakes turn their
 * arguments into event lines. Since the whole list is compared in most tests, a missing, extra or
 * reordered call fails as well as a wrong position.
 */
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace lt = game::lobby_task;
namespace eb = game::eboot;

namespace {

using Events = std::vector<std::string>;

constexpr u32 SCREEN = 0x08C00000;
constexpr u32 MENU = 0x08C10000;
constexpr u32 TEXT = 0x08C20000;
constexpr u32 LOBBY = 0x08C30000;
constexpr u32 STATE = 0x08C40000;
constexpr u32 STORAGE = 0x08C50000;
constexpr u32 LIST = 0x08C60000;
constexpr u32 MESSAGES = 0x08E00000;
constexpr u32 NAME = 0x08E80000;
constexpr u32 TABLE0 = 0x08E90000;  // game_data_table0_record answers TABLE0 + index
constexpr u32 DESCRIPTION = 0x08EA0000;
constexpr u32 ITEM = 850;
// Item records are 24 bytes apart. The id lies in the flagged range, but the faked range tests
// decide how the item is treated.
constexpr u32 RECORD = 0x0899D198 + 24 * ITEM;
// Nine pairs in the panel's order: background 10, 20; size 200, 180; name 30, 40; hint 50, 200;
// hint sprite offset 6, 1; icon 170, 40; rarity 60, 150; description 30, 90; and the two message
// positions 150 and 160.
const u32 LAYOUT[18] = {10, 20, 200, 180, 30, 40, 50, 200, 6, 1, 170, 40, 60, 150, 30, 90, 150, 160};

// Prints as signed, so that sign-extended values appear as -3 or -1 in the expected lines.
std::string num(u32 v) { return std::to_string(static_cast<s32>(v)); }

class ItemInfoPanelTest : public GuestTest {
 protected:
  Events events;
  // The default is an item with a material record, counted by pouch and box. room answers the
  // capped room call used for unique items, free_room the one used for counted items.
  u32 material = 1, special = 0, flag = 0, pouch = 3, box = 12, room = 5, free_room = 20;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(ITEM_STORAGE_PTR, STORAGE);
    for (u32 i = 0; i < 18; ++i) psp_store_u16(ITEM_PANEL_LAYOUT + 2 * i, LAYOUT[i]);
    // A little-endian word: the bytes are space, bracket, space and a terminating zero, filling
    // the four bytes the panel copies.
    psp_store_u32(BOX_FRAME_OPEN, 0x00205B20);   // " [ "
    psp_store_u32(BOX_FRAME_CLOSE, 0x00205D20);  // " ] "
    psp_store_u16(POUCH_CAPTION_MSG_ID, 41);
    psp_store_u16(BOX_CAPTION_MSG_ID, 42);
    psp_store_u16(HINT_BAR_MSG_ID, 43);
    psp_store_u16(HINT_BAR_DESCRIPTION_MSG_ID, 44);
    psp_store_u16(HINT_BAR_VIEW_MSG_ID, 45);
    psp_store_u16(UNIQUE_HELD_MSG_ID, 46);
    // Two different indexes, so the footer and rarity formats come back as different addresses and
    // the print fakes can tell them apart.
    psp_store_u16(0x089AC87C, 0x87C);
    psp_store_u16(0x089AC864, 0x864);
    psp_store_u32(SCREEN + 16, LIST);
    // Index 1 and not 0, so the entry is read at LIST + 16 and a wrong stride would show.
    psp_store_u32(SCREEN + 64, 1);
    psp_store_u32(LIST + 16 + 4, NAME);
    psp_store_u16(LIST + 16 + 12, ITEM);
    psp_store_u8(RECORD + 2, 2);    // rarity
    psp_store_u8(RECORD + 3, 10);   // pouch limit
    psp_store_u16(RECORD + 22, 7);  // requirement record
    // Requirement records are 16 bytes apart; the first byte of record 7 is the 33 seen in the
    // footer lines.
    psp_store_u8(0x089779D4 + 16 * 7, 33);
    fake_fn(eb::ui_fill_rect_8888::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      EXPECT_EQ(reg(R_A1), 10u);  // P0
      EXPECT_EQ(reg(R_A2), 20u);
      EXPECT_EQ(reg(R_A3), 200u);  // P1
      EXPECT_EQ(reg(R_T0), 180u);
      // The three colour parts are packed into one number so that a single check covers them.
      EXPECT_EQ(reg(R_T1) << 16 | reg(R_T2) << 8 | reg(R_T3), 130u << 16 | 172u << 8 | 112u);
      // The alpha is the ninth argument and is read from the bottom of the caller's frame.
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 204u);
      events.push_back("back");
    });
    fake_fn(eb::text_set_attr_pair::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      EXPECT_EQ(reg(R_A1), reg(R_A2));
      events.push_back("pair " + num(reg(R_A1)));
    });
    fake_fn(eb::text_set_attr_302::address, [this] { events.push_back("colour " + num(reg(R_A1))); });
    fake_fn(eb::item_has_material_record::address, [this] {
      EXPECT_EQ(reg(R_A0), STORAGE);
      EXPECT_EQ(reg(R_A1), ITEM);
      reg(R_V0) = material;
    });
    fake_fn(eb::ui_byte_table_get::address, [this] {
      EXPECT_EQ(reg(R_A1), 2u);
      // The panel must keep the low byte 0xFD and sign-extend it, which gives the -3 in the colour
      // lines; the extra 0x100 shows that the upper bits are dropped.
      reg(R_V0) = 0x1FD;
    });
    fake_fn(eb::text_printf::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      std::string what;
      // The format's address tells which print this is. An unexpected one is logged as a question
      // mark, which matches no expected line.
      if (reg(R_A3) == NAME) what = "name";
      else if (reg(R_A3) == TABLE0 + 0x87C) what = "footer " + num(reg(R_T0));
      else if (reg(R_A3) == QUANTITY_FORMAT) what = "captions #" + num(reg(R_T0) - MESSAGES) + " #" + num(reg(R_T1) - MESSAGES);
      else if (reg(R_A3) == SCREEN_TEXT_FORMAT) what = "#" + num(reg(R_T0) - MESSAGES);
      else what = "?";
      events.push_back("print " + num(reg(R_A1)) + " " + num(reg(R_A2)) + " " + what);
    });
    fake_fn(eb::game_data_table0_record::address, [this] { reg(R_V0) = TABLE0 + reg(R_A1); });
    fake_fn(eb::game_data_table2_record::address, [this] {
      EXPECT_EQ(reg(R_A1), ITEM);
      reg(R_V0) = DESCRIPTION;
    });
    fake_fn(lt::lobby_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      // The pointer carries the message id, so the print fakes can subtract MESSAGES and log, for
      // example, #41.
      reg(R_V0) = MESSAGES + reg(R_A1);
    });
    // special 1 puts the item in the first flagged range, 2 in the second, and 0 in neither.
    fake_fn(lt::id_in_831_859::address, [this] { reg(R_V0) = special == 1 ? 1 : 0; });
    fake_fn(lt::id_is_829_or_830::address, [this] { reg(R_V0) = special == 2 ? 1 : 0; });
    fake_fn(eb::item_flag_test::address, [this] { reg(R_V0) = flag; });
    fake_fn(eb::record_pair_table_lookup::address, [this] { reg(R_V0) = pouch; });
    fake_fn(eb::item_box_count::address, [this] { reg(R_V0) = box; });
    fake_fn(eb::item_box_room_capped::address, [this] { reg(R_V0) = room; });
    fake_fn(eb::item_box_room::address, [this] { reg(R_V0) = free_room; });
    fake_fn(eb::text_printf_layout::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      std::string args;
      const u32 f = reg(R_A3);
      // Names a string only if it is at its place in the panel's frame and holds the right four
      // bytes, so both the address and the copy are checked.
      auto str = [this](u32 a) {
        if (a == reg(R_SP) + 52 && psp_load_u32(a) == 0x00205B20) return std::string("S1");
        if (a == reg(R_SP) + 56 && psp_load_u32(a) == 0x00205D20) return std::string("S2");
        return num(a);
      };
      if (f == COUNTS_FULL_FULL_FORMAT || f == COUNTS_FULL_ROOM_FORMAT || f == COUNTS_ROOM_FULL_FORMAT || f == COUNTS_ROOM_ROOM_FORMAT) {
        const char* name = f == COUNTS_FULL_FULL_FORMAT ? "full/full" : f == COUNTS_FULL_ROOM_FORMAT ? "full/room"
                           : f == COUNTS_ROOM_FULL_FORMAT ? "room/full" : "room/room";
        args = std::string(name) + " " + num(reg(R_T0)) + " " + str(reg(R_T1)) + " " + num(reg(R_T2)) + " " + str(reg(R_T3));
      } else if (f == UNIQUE_POUCH_NONE_FORMAT) {
        args = "pouch none " + num(reg(R_T0));
      } else if (f == UNIQUE_TEXT_FORMAT || f == SCREEN_TEXT_FORMAT) {
        args = std::string(f == UNIQUE_TEXT_FORMAT ? "unique " : "plain ") +
               (reg(R_T0) == DESCRIPTION ? std::string("description") : "#" + num(reg(R_T0) - MESSAGES));
      } else if (f == UNIQUE_BOX_FRAME_FORMAT) {
        args = "frame " + str(reg(R_T0)) + " " + str(reg(R_T1));
      } else if (f == UNIQUE_BOX_NONE_FORMAT || f == UNIQUE_BOX_NONE_FULL_FORMAT) {
        args = std::string(f == UNIQUE_BOX_NONE_FORMAT ? "box none " : "box none full ") + str(reg(R_T0)) + " " +
               num(reg(R_T1)) + " " + str(reg(R_T2));
      } else if (f == TABLE0 + 0x864) {
        args = "rarity " + num(reg(R_T0));
      } else {
        args = "?";
      }
      events.push_back("layout " + num(reg(R_A1)) + " " + num(reg(R_A2)) + " " + args);
    });
    fake_fn(eb::ui_sprite_draw::address, [this] {
      events.push_back("sprite " + num(reg(R_A1)) + " " + num(reg(R_A2)) + " " + num(reg(R_A3)));
    });
    fake_fn(eb::ui_equip_record_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      EXPECT_EQ(reg(R_T0), 24u);
      EXPECT_EQ(reg(R_T1), 24u);
      EXPECT_EQ(reg(R_T2), 1u);
      EXPECT_EQ(reg(R_T3), 255u);
      events.push_back("icon " + num(reg(R_A1)) + " " + num(reg(R_A2)) + " " + num(reg(R_A3)));
    });
    fake_fn(lt::material_table_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
      events.push_back("materials " + num(reg(R_A1)) + " " + num(reg(R_A2)) + " " + num(reg(R_A3)) + " " + num(reg(R_T0)));
    });
  }
  // The default step 7 is simply not the list state 6, so a test that passes no state expects no
  // hint line.
  Events draw(u32 view, u32 state = 7) {
    psp_store_u8(SCREEN + 34, view);
    psp_store_u8(SCREEN + 33, state);
    events.clear();
    reg(R_A0) = SCREEN;
    call(lt::item_info_panel_draw::address);
    return events;
  }
  // The part common to all rows but a placeholder. The rarity byte 2 is shown as 3.
  static Events tail() { return {"icon 850 170 40", "colour -3", "pair 12", "layout 60 150 rarity 3"}; }
  static Events with_tail(Events e) {
    for (const std::string& t : tail()) e.push_back(t);
    return e;
  }
};

// The positions follow from the layout: the counts at 30 + 56 = 86, the lines at 40, 56 and 72,
// and the hint sprite at 50 + 6 and 200 + 1.
TEST_F(ItemInfoPanelTest, TheSummaryOfACountedItem) {
  EXPECT_EQ(draw(0, 6), with_tail({"back", "pair 14", "colour -3", "print 30 40 name", "colour 5", "print 30 56 footer 33",
                                   "colour 0", "print 30 72 captions #41 #42", "layout 86 72 room/room 3 S1 12 S2",
                                   "colour 0", "print 50 200 #43", "sprite 56 201 53"}));
}

// No footer line is drawn, so the captions and counts move up from 72 to 56.
TEST_F(ItemInfoPanelTest, WithoutAMaterialRecordTheCountsSitOneRowHigher) {
  material = 0;
  EXPECT_EQ(draw(0), with_tail({"back", "pair 14", "colour -3", "print 30 40 name", "colour 0",
                                "print 30 56 captions #41 #42", "layout 86 56 room/room 3 S1 12 S2"}));
}

TEST_F(ItemInfoPanelTest, TheCountFormatFollowsFullPouchAndFullBox) {
  struct Case {
    u32 pouch, free;
    const char* counts;
  };
  // The limit is 10, so 10 is a full pouch and 9 is not. 0xFFFF is read as -1, which is below the
  // limit.
  for (const Case& c : {Case{10, 0, "full/full 10"}, Case{10, 4, "full/room 10"}, Case{9, 0, "room/full 9"},
                        Case{9, 4, "room/room 9"}, Case{0xFFFF, 4, "room/room -1"}}) {
    SCOPED_TRACE(c.counts);
    pouch = c.pouch;
    free_room = c.free;
    // Above the shown maximum, so every case must print 999.
    box = 1250;
    const Events got = draw(0);
    // The counts are the ninth event, after the background, attributes, name, footer and captions.
    EXPECT_EQ(got[8], std::string("layout 86 72 ") + c.counts + " S1 999 S2");
  }
}

TEST_F(ItemInfoPanelTest, FlaggedItemsCountTheirFlag) {
  // The flag value 3 must show as 0, because only 1 means held. The pouch and box defaults 3 and
  // 12 must not appear.
  for (auto [which, set] : {std::pair{1u, 1u}, std::pair{2u, 0u}, std::pair{2u, 3u}}) {
    SCOPED_TRACE(which * 10 + set);
    special = which;
    flag = set;
    EXPECT_EQ(draw(0)[8], "layout 86 72 room/room " + num(set == 1 ? 1 : 0) + " S1 0 S2");
  }
}

TEST_F(ItemInfoPanelTest, AUniqueItemShowsHeldOrNotHeld) {
  psp_store_u8(RECORD + 3, 255);
  struct Case {
    u32 pouch, box, room;
    Events counts;
  };
  // The pouch and box parts vary on their own, and the room picks the full or the ordinary box
  // format. The last case has a room of -1, which must be treated like 0.
  const Case cases[] = {
      {0, 0, 1, {"layout 86 72 pouch none 0", "layout 100 72 box none S1 0 S2"}},
      {0, 0, 0, {"layout 86 72 pouch none 0", "layout 100 72 box none full S1 0 S2"}},
      {1, 1, 1, {"layout 150 72 unique #46", "layout 100 72 frame S1 S2", "layout 160 72 plain #46"}},
      {1, 1, 0, {"layout 150 72 unique #46", "layout 100 72 frame S1 S2", "layout 160 72 unique #46"}},
      {1, 0, 0xFFFFFFFF, {"layout 150 72 unique #46", "layout 100 72 box none full S1 0 S2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pouch * 100 + c.box * 10 + c.room);
    pouch = c.pouch;
    box = c.box;
    room = c.room;
    // The lines before the counts are the same in every case; only the count prints are taken from
    // the table.
    Events want = {"back", "pair 14", "colour -3", "print 30 40 name", "colour 5", "print 30 56 footer 33",
                   "colour 0", "print 30 72 captions #41 #42"};
    for (const std::string& e : c.counts) want.push_back(e);
    EXPECT_EQ(draw(0), with_tail(want));
  }
}

TEST_F(ItemInfoPanelTest, TheDescriptionAndTheMaterialViews) {
  // Outside the list state the description stands alone; the next case adds the hint, with message
  // 44 because a material record exists.
  EXPECT_EQ(draw(1), with_tail({"back", "pair 14", "colour 0", "layout 30 90 plain description"}));
  EXPECT_EQ(draw(1, 6), with_tail({"back", "pair 14", "colour 0", "layout 30 90 plain description", "colour 0",
                                   "print 50 200 #44", "sprite 56 201 53"}));
  EXPECT_EQ(draw(2, 6), with_tail({"back", "pair 14", "materials 850 30 40 0", "colour 0", "print 50 200 #45",
                                   "sprite 56 201 53"}));
  material = 0;  // no material record: views 2 and up show the description
  // 5 is tried as well as 2, since the fallback covers every view from 2 up and not just the
  // material view.
  for (u32 v : {2u, 5u}) {
    SCOPED_TRACE(v);
    EXPECT_EQ(draw(v, 6), with_tail({"back", "pair 14", "colour 0", "layout 30 90 plain description", "colour 0",
                                     "print 50 200 #45", "sprite 56 201 53"}));
  }
  // The view byte is signed: 0xFF is -1, so it does not fall back to the description and only the
  // icon and rarity line are drawn.
  EXPECT_EQ(draw(0xFF), with_tail({"back", "pair 14"}));
  material = 1;
  // With a material record there is no fallback, so view 3 also draws no body.
  EXPECT_EQ(draw(3), with_tail({"back", "pair 14"}));
}

TEST_F(ItemInfoPanelTest, APlaceholderRowShowsTheBackgroundOnly) {
  // The mark halfword at +8 of entry 1, the selected one.
  psp_store_u16(LIST + 16 + 8, 2);
  // Compared without the tail: this row has neither icon nor rarity line.
  EXPECT_EQ(draw(0), Events{"back"});
}

}  // namespace
