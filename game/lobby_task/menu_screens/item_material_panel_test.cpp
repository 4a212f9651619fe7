/*
 * Runs the two lobby item panel draw routines against a small screen, list and item record laid
 * out in guest memory, with the functions they call replaced by fakes. Each drawing fake turns its
 * argument registers into a short string and appends it to a shared event list, so an expectation
 * checks arguments and call order together. The fakes for lookups return values the drawing fakes
 * can recognise, which ties a printed text or colour back to its source. A test sets the screen's
 * mode bytes and any records it needs, runs one panel, then compares the whole list or a slice of
 * it.
 */
#include <string>
#include <vector>

#include "game/eboot/data_tables/equip_records.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/item_data_table.h"
#include "game_records/lobby_task/globals.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace lt = game::lobby_task;
namespace eb = game::eboot;

namespace {

using Events = std::vector<std::string>;

// Guest addresses spaced well apart, so that a pointer taken from the wrong global shows up as a
// failed expectation and not as a plausible read of a neighbouring object.
constexpr u32 SCREEN = 0x08C00000;
constexpr u32 MENU = 0x08C10000;
constexpr u32 TEXT = 0x08C20000;
constexpr u32 LOBBY = 0x08C30000;
constexpr u32 STATE = 0x08C40000;
constexpr u32 EQUIPMENT = 0x08C50000;
constexpr u32 LIST = 0x08C60000;
constexpr u32 OWNER = 0x08C70000;
constexpr u32 STORAGE = 0x08C80000;
constexpr u32 MESSAGES = 0x08E00000;
constexpr u32 NAME = 0x08E80000;
constexpr u32 GRADE_FORMAT = 0x08E90000;
constexpr u32 FOOTER_FORMAT = 0x08E91000;
constexpr u32 DESCRIPTION = 0x08E92000;
constexpr u32 EQUIP_NAME = 0x08E93000;
// Indices into the item table, the recipe table and the slot item records. They differ from one
// another, so an index used with the wrong table reads a different record.
constexpr u32 ITEM = 12, RECIPE = 4, REQUIREMENT = 7;
// P0..P18.
const u32 LAYOUT[38] = {10,  20,  200, 180, 30,  40,  50,  200, 6,  1,
                        170, 40,  60,  150, 180, 60,  50,  220, 7,  2,
                        100, 120, 300, 20,  160, 100, 8,   10,  40, 12,
                        20,  40,  290, 10,  180, 120, 110, 130};

// Registers are unsigned, so the cast makes negative arguments readable: 0xFFFFFFF9 becomes "-7".
std::string num(u32 v) { return std::to_string(static_cast<s32>(v)); }
// Reads guest bytes up to the zero terminator, so the string at this address must have one or the
// loop runs on.
std::string str(u32 at) {
  std::string s;
  for (u32 c; (c = psp_load_u8(at)) != 0; ++at)
    s += static_cast<char>(c);
  return s;
}
u32 item_record() { return ITEM_DATA_TABLE + ITEM_DATA_TABLE_SIZE * ITEM; }
// Recipe records are 26 bytes apart, so recipe 4 starts 104 bytes into the table.
u32 recipe() { return ITEM_RECIPES + 26 * RECIPE; }

class ItemPanelTest : public GuestTest {
protected:
  Events events;
  // Answers of the faked pouch, box and room queries. A test changes them before drawing; the
  // fakes capture this fixture and read the current value at each call.
  u32 pouch = 3, boxed = 6, room = 4;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    // The panels reach their objects through these globals, and the fakes check that the matching
    // address arrives in a0 or a1.
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(EQUIPMENT_DATA_PTR, EQUIPMENT);
    psp_store_u32(ITEM_STORAGE_PTR, STORAGE);
    // Fills both layout tables with 38 halfwords, which form the 19 x, y pairs P0 to P18.
    for (u32 i = 0; i < 38; ++i) {
      psp_store_u16(ITEM_MATERIAL_PANEL_LAYOUT + 2 * i, LAYOUT[i]);
      // Each equip value is one above its material twin, so a coordinate tells which table was
      // read. Relative offsets shift too: the hint sprite is at 50+6, 200+1 = 56, 201 in one panel
      // and at 51+7, 201+2 = 58, 203 in the other.
      psp_store_u16(ITEM_EQUIP_PANEL_LAYOUT + 2 * i, LAYOUT[i] + 1);
    }
    // Four steps copy three characters and the literal's terminating zero, which str() needs to
    // stop. The material and equip panels get different brackets, so the counts line also shows
    // whose frame strings were used.
    for (u32 i = 0; i < 4; ++i) {
      psp_store_u8(ITEM_MATERIAL_FRAME_OPEN + i, "(a)"[i]);
      psp_store_u8(ITEM_MATERIAL_FRAME_CLOSE + i, "[b]"[i]);
      psp_store_u8(ITEM_EQUIP_FRAME_OPEN + i, "(c)"[i]);
      psp_store_u8(ITEM_EQUIP_FRAME_CLOSE + i, "[d]"[i]);
    }
    // Distinct ids, so that the "#41" style events name exactly which caption or hint was asked
    // for.
    psp_store_u16(POUCH_CAPTION_MSG_ID, 41);
    psp_store_u16(BOX_CAPTION_MSG_ID, 42);
    psp_store_u16(HINT_BAR_MSG_ID, 43);
    psp_store_u16(HINT_BAR_DESCRIPTION_MSG_ID, 44);
    psp_store_u16(HINT_BAR_VIEW_MSG_ID, 45);
    psp_store_u16(UNIQUE_HELD_MSG_ID, 46);
    psp_store_u16(MATERIAL_HINT_MSG_ID, 47);
    psp_store_u16(ITEM_GRADE_FORMAT, 600);
    psp_store_u16(ITEM_FOOTER_FORMAT, 601);
    // Stored rarity is zero-based on screen: 2 here is expected as "rarity 3", while the colour
    // lookup gets the raw 2.
    psp_store_u8(item_record() + ITEM_DATA_TABLE_RARITY, 2);
    psp_store_u8(item_record() + ITEM_DATA_TABLE_STACK_LIMIT, 10);
    // The footer number takes two steps: the item record gives index 7, and the first byte of slot
    // item record 7 gives the 77 seen in "footer 77".
    psp_store_u16(item_record() + ITEM_DATA_TABLE_REQUIREMENT, REQUIREMENT);
    psp_store_u8(SLOT_ITEM_RECORDS + SLOT_ITEM_RECORD_SIZE * REQUIREMENT, 77);
    psp_store_u32(SCREEN + 0, OWNER);
    psp_store_u32(SCREEN + 16, LIST);
    // Selected row 1. Rows are 16 bytes, so the row under test is the one at LIST + 16, and using
    // row 0 by mistake would find none of the values stored below.
    psp_store_u32(SCREEN + 64, 1);
    // Row count of the list; a later test sets it to 0 to get the empty list.
    psp_store_u32(SCREEN + 72, 5);
    psp_store_u8(SCREEN + 83, 6);
    // Read as a signed halfword, so the equipment calls are expected to receive -2.
    psp_store_u16(SCREEN + 84, 0xFFFE);
    psp_store_u16(SCREEN + 54, 3);
    // Fields of the selected row: the name pointer at +4, the item at +12 and the recipe at +14.
    // The halfword at +8 is the row's kind, where 2 marks a placeholder.
    psp_store_u32(LIST + 16 + 4, NAME);
    psp_store_u16(LIST + 16 + 12, ITEM);
    psp_store_u16(LIST + 16 + 14, RECIPE);
    fake_fn(eb::text_set_attr_pair::address, [this] {
      events.push_back("pair " + num(reg(R_A1)) + " " + num(reg(R_A2)));
    });
    fake_fn(eb::text_set_attr_302::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      events.push_back("colour " + num(reg(R_A1)));
    });
    fake_fn(eb::ui_fill_rect_8888::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      // Position and size come in a1 to t0, followed by four colour components. The last of them
      // is the ninth argument, so it is read from the stack at sp + 0.
      events.push_back("fill " + num(reg(R_A1)) + " " + num(reg(R_A2)) + " " +
                       num(reg(R_A3)) + " " + num(reg(R_T0)) + " " +
                       num(reg(R_T1)) + "/" + num(reg(R_T2)) + "/" +
                       num(reg(R_T3)) + "/" + num(psp_load_u32(reg(R_SP))));
    });
    fake_fn(eb::ui_text_draw_style64::address, [this] {
      events.push_back("box " + num(reg(R_A1)) + " " + num(reg(R_A2)) + " " +
                       num(reg(R_A3)) + " " + num(reg(R_T0)) + " " +
                       num(reg(R_T1)));
    });
    fake_fn(eb::ui_byte_table_get::address, [this] {
      events.push_back("rarity colour of " + num(reg(R_A1)));
      reg(R_V0) = 0x1F9; // the colour is the signed low byte
    });
    fake_fn(lt::lobby_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      // Returns a fake pointer that carries the message id. Subtracting MESSAGES in the print fake
      // gives it back, so id 41 prints as "#41"; no text needs to exist at that address.
      reg(R_V0) = MESSAGES + reg(R_A1);
    });
    fake_fn(eb::text_printf::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      std::string what;
      // The format pointer decides how the variable arguments are read. Formats or strings outside
      // the known set become "?", which makes the comparison fail visibly.
      if (reg(R_A3) == QUANTITY_FORMAT)
        what = "captions #" + num(reg(R_T0) - MESSAGES) + " #" +
               num(reg(R_T1) - MESSAGES);
      else if (reg(R_A3) == FOOTER_FORMAT)
        what = "footer " + num(reg(R_T0));
      else if (reg(R_A3) != SCREEN_TEXT_FORMAT)
        what = "?";
      else if (reg(R_T0) == NAME)
        what = "name";
      else if (reg(R_T0) == EQUIP_NAME)
        what = "equipment name";
      else
        what = "#" + num(reg(R_T0) - MESSAGES);
      events.push_back("print " + num(reg(R_A1)) + " " + num(reg(R_A2)) + " " +
                       what);
    });
    fake_fn(eb::text_printf_layout::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      std::string f;
      if (reg(R_A3) == GRADE_FORMAT)
        f = "rarity " + num(reg(R_T0));
      else if (reg(R_A3) == SCREEN_TEXT_FORMAT)
        f = reg(R_T0) == DESCRIPTION ? "description" : "?";
      else {
        // The name before the slash is the pouch and the one after it is the box. With 3 in the
        // pouch and 6 in the box the event ends in "room/room 3(a)6[b]".
        f = reg(R_A3) == COUNTS_FULL_FULL_FORMAT   ? "full/full"
            : reg(R_A3) == COUNTS_FULL_ROOM_FORMAT ? "full/room"
            : reg(R_A3) == COUNTS_ROOM_FULL_FORMAT ? "room/full"
            : reg(R_A3) == COUNTS_ROOM_ROOM_FORMAT ? "room/room"
                                                   : "?";
        f += " " + num(reg(R_T0)) + str(reg(R_T1)) + num(reg(R_T2)) +
             str(reg(R_T3));
      }
      events.push_back("layout " + num(reg(R_A1)) + " " + num(reg(R_A2)) + " " +
                       f);
    });
    fake_fn(eb::ui_equip_record_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      events.push_back("icon " + num(reg(R_A1)) + " " + num(reg(R_A2)) + " " +
                       num(reg(R_A3)) + " " + num(reg(R_T0)) + "x" +
                       num(reg(R_T1)) + " " + num(reg(R_T2)) + " " +
                       num(reg(R_T3)));
    });
    fake_fn(eb::material_line_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      events.push_back("line " + num(reg(R_A1)) + " " + num(reg(R_A2)) + " " +
                       num(reg(R_A3)) + " x" + num(reg(R_T0)));
    });
    fake_fn(eb::ui_sprite_draw::address, [this] {
      events.push_back("sprite " + num(reg(R_A1)) + " " + num(reg(R_A2)) + " " +
                       num(reg(R_A3)));
    });
    // Maps the two format ids stored in SetUp to recognisable addresses; other ids give 0, which
    // the print fakes report as unknown.
    fake_fn(eb::game_data_table0_record::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      reg(R_V0) = reg(R_A1) == 600   ? GRADE_FORMAT
                  : reg(R_A1) == 601 ? FOOTER_FORMAT
                                     : 0;
    });
    fake_fn(eb::game_data_table2_record::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      EXPECT_EQ(reg(R_A1), ITEM);
      reg(R_V0) = DESCRIPTION;
    });
    fake_fn(eb::record_pair_table_lookup::address, [this] {
      EXPECT_EQ(reg(R_A0), STORAGE);
      EXPECT_EQ(reg(R_A1), ITEM);
      // Zero-extended on purpose of the test: 0xFFFF arrives as 65535, so the expected -1 appears
      // only if the panel itself sign-extends the halfword.
      reg(R_V0) = pouch & 0xFFFF;
    });
    fake_fn(eb::item_box_count::address, [this] {
      EXPECT_EQ(reg(R_A1), ITEM);
      reg(R_V0) = boxed;
    });
    fake_fn(eb::item_box_room::address, [this] {
      EXPECT_EQ(reg(R_A1), ITEM);
      // Logged as an event so that tests can check both when the room is asked for and that it is
      // not asked for at all for a unique item.
      events.push_back("room?");
      reg(R_V0) = room;
    });
    fake_fn(lt::material_table_draw::address, [this] {
      // The screen pointer is logged as a distance from SCREEN, so the expected 0 means the screen
      // itself was passed.
      events.push_back("materials " + num(reg(R_A0) - SCREEN) + " " +
                       num(reg(R_A1)) + " " + num(reg(R_A2)) + " " +
                       num(reg(R_A3)) + " " + num(reg(R_T0)));
    });
    fake_fn(lt::item_detail_panel_draw::address, [this] {
      events.push_back("detail " + num(reg(R_A0) - SCREEN) + " " +
                       num(reg(R_A1)));
    });
    fake_fn(eb::text_pair_marker_draw::address, [this] {
      EXPECT_EQ(reg(R_A1), SCREEN + 82);
      EXPECT_EQ(reg(R_A2), SCREEN + 94);
      events.push_back("text pair " + num(reg(R_A3)) + " " + num(reg(R_T0)) +
                       " " + num(reg(R_T1)) + " " + num(reg(R_T2)));
    });
    fake_fn(eb::equip_detail_card_draw::address, [this] {
      EXPECT_EQ(reg(R_A1), OWNER);
      events.push_back("card " + num(reg(R_A2)) + " " + num(reg(R_A3)) + " " +
                       num(reg(R_T0)));
    });
    fake_fn(eb::ui_equip_icon_draw::address, [this] {
      events.push_back("equipment icon " + num(reg(R_A1)) + " " +
                       num(reg(R_A2)) + " " + num(reg(R_A3)) + " " +
                       num(reg(R_T0)) + " " + num(reg(R_T3)) + " " +
                       num(psp_load_u32(reg(R_SP))));
    });
    fake_fn(eb::equip_kind_dispatch_b::address, [this] {
      EXPECT_EQ(reg(R_A0), EQUIPMENT);
      events.push_back("equipment rarity? " + num(reg(R_A1)) + " " +
                       num(reg(R_A2)));
      // Bits above the low byte test the narrowing: only 3 may be used, giving "rarity colour of
      // 3" and, one higher, "rarity 4".
      reg(R_V0) = 0x103;
    });
    fake_fn(eb::equip_kind_dispatch_a::address, [this] {
      EXPECT_EQ(reg(R_A0), EQUIPMENT);
      reg(R_V0) = EQUIP_NAME;
    });
  }
  // Sets what selects a view: the flags word at +76, the view at +34, the state at +33 and the
  // sub-mode at +37. Call it before each draw whose mode differs, since the values stay in guest
  // memory.
  void screen(u32 flags, u32 view, u32 state, u32 sub_mode = 0) {
    psp_store_u32(SCREEN + 76, flags);
    psp_store_u8(SCREEN + 34, view);
    psp_store_u8(SCREEN + 33, state);
    psp_store_u8(SCREEN + 37, sub_mode);
  }
  Events draw(u32 routine) {
    // Clearing first keeps draws apart when a test runs several. The list is returned as a copy,
    // while the member still holds the latest draw for tests that look at it afterwards.
    events.clear();
    reg(R_A0) = SCREEN;
    call(routine);
    return events;
  }
  Events material() { return draw(lt::item_material_panel_draw::address); }
  Events equip() { return draw(lt::item_equip_panel_draw::address); }
  static Events only(const Events &all, const std::string &prefix) {
    Events got;
    // Keeps events that start with the prefix. A prefix may include arguments, so "print 50"
    // selects prints by their x as well.
    for (const std::string &e : all)
      if (e.rfind(prefix, 0) == 0)
        got.push_back(e);
    return got;
  }
};

// Flag 0x20 switches the material panel to the recipe view. Positions inside it are relative to
// the box at 300, 20: the name offset 40, 12 gives 340, 32 and the icon offset 8, 10 gives 308,
// 30.
TEST_F(ItemPanelTest, TheMaterialViewDrawsALinePerFilledSlot) {
  screen(0x20, 7, 6); // neither the view nor the state matters
  // Ingredients are pairs of item and count halfwords. The pairs at +4 and +12 are filled and the
  // one at +8 is not, and the expected lines stand at y 60 and 92. The count 0xFFFD must come out
  // as -3.
  psp_store_u16(recipe() + 4, 5);
  psp_store_u16(recipe() + 6, 1);
  psp_store_u16(recipe() + 12, 9);
  psp_store_u16(recipe() + 14, 0xFFFD);
  EXPECT_EQ(material(),
            (Events{"pair 14 14", "fill 290 10 180 120 32/32/32/160",
                    "box 300 20 160 100 255", "rarity colour of 2", "colour -7",
                    "print 340 32 name", "icon 12 308 30 24x24 1 255",
                    "colour 0", "line 320 60 5 x1", "line 320 92 9 x-3"}));
}

TEST_F(ItemPanelTest, AnEmptyRecipeAndAPlaceholderRowStillDrawTheMaterialView) {
  screen(0x20, 0, 0);
  // In this view a placeholder row still gets its name, unlike in the views drawn without flag
  // 0x20, where it leaves only the background.
  psp_store_u16(LIST + 16 + 8, 2);
  EXPECT_EQ(only(material(), "print"), (Events{"print 340 32 name"}));
  EXPECT_EQ(only(events, "line"), Events{});
}

// Pins the full order for view 0. Text lines are 16 apart, from the name at y 40 through the
// footer at 56 to the counts at 72; the counts start 56 to the right of their captions, at 30+56 =
// 86.
TEST_F(ItemPanelTest, TheCountsViewOfTheMaterialPanel) {
  screen(0, 0, 6);
  EXPECT_EQ(material(), (Events{"pair 14 14",
                                "fill 10 20 200 180 130/172/112/204",
                                "icon 12 170 40 24x24 1 255",
                                "colour 0",
                                "print 50 220 #47",
                                "sprite 57 222 55",
                                "rarity colour of 2",
                                "colour -7",
                                "pair 12 12",
                                "layout 60 150 rarity 3",
                                "pair 14 14",
                                "rarity colour of 2",
                                "colour -7",
                                "print 30 40 name",
                                "colour 5",
                                "print 30 56 footer 77",
                                "colour 0",
                                "print 30 72 captions #41 #42",
                                "room?",
                                "layout 86 72 room/room 3(a)6[b]",
                                "colour 0",
                                "print 50 200 #43",
                                "sprite 56 201 53"}));
}

// State 6 adds the caption and the hint bar, each a print with a sprite. In state 5 both are gone,
// so the counts line becomes the last event, which the count tests rely on.
TEST_F(ItemPanelTest, OutsideTheListStateTheMaterialPanelHasNoCaptionOrHint) {
  screen(0, 0, 5);
  const Events all = material();
  EXPECT_EQ(only(all, "sprite"), Events{});
  EXPECT_EQ(only(all, "print 50"), Events{});
  EXPECT_EQ(all.back(), "layout 86 72 room/room 3(a)6[b]");
}

TEST_F(ItemPanelTest, TheMaterialPanelsOtherViews) {
  screen(0, 1, 6);
  Events all = material();
  // The first ten events, from the opening pair to the rarity line, are common to these views, so
  // only what follows is compared.
  EXPECT_EQ(Events(all.begin() + 10, all.end()),
            (Events{"pair 14 14", "colour 0", "layout 30 40 description",
                    "colour 0", "print 50 200 #44", "sprite 56 201 53"}));
  screen(0, 2, 6);
  all = material();
  EXPECT_EQ(Events(all.begin() + 10, all.end()),
            (Events{"pair 14 14", "materials 0 12 30 40 0", "colour 0",
                    "print 50 200 #45", "sprite 56 201 53"}));
  screen(0, 2, 0);
  all = material();
  // Outside state 6 the caption's colour, print and sprite are missing, so the common part is
  // seven events long and not ten.
  EXPECT_EQ(Events(all.begin() + 7, all.end()),
            (Events{"pair 14 14", "materials 0 12 30 40 0"}));
  // Another view value keeps the background, icon, caption and rarity line.
  screen(0, 3, 6);
  EXPECT_EQ(
      material(),
      (Events{"pair 14 14", "fill 10 20 200 180 130/172/112/204",
              "icon 12 170 40 24x24 1 255", "colour 0", "print 50 220 #47",
              "sprite 57 222 55", "rarity colour of 2", "colour -7",
              "pair 12 12", "layout 60 150 rarity 3", "pair 14 14"}));
}

TEST_F(ItemPanelTest, APlaceholderRowOrAnEmptyListShowsOnlyTheBackground) {
  for (u32 view : {0u, 1u, 2u}) {
    SCOPED_TRACE(view);
    screen(0, view, 6);
    psp_store_u16(LIST + 16 + 8, 2);
    EXPECT_EQ(material(),
              (Events{"pair 14 14", "fill 10 20 200 180 130/172/112/204"}));
    // The row becomes an ordinary one again, so that the empty list alone must account for the
    // bare background.
    psp_store_u16(LIST + 16 + 8, 1);
    psp_store_u32(SCREEN + 72, 0);
    EXPECT_EQ(material(),
              (Events{"pair 14 14", "fill 10 20 200 180 130/172/112/204"}));
    // Restores the count so the next view starts with the placeholder as the only reason.
    psp_store_u32(SCREEN + 72, 5);
  }
  screen(0, 0, 6, 1);
  psp_store_u16(LIST + 16 + 8, 2);
  EXPECT_EQ(equip(),
            (Events{"pair 14 14", "fill 11 21 201 181 130/172/112/204"}));
  // The card view does not depend on the row: it is drawn although the selected row is still a
  // placeholder.
  screen(0, 2, 6, 1);
  EXPECT_EQ(equip(), (Events{"pair 14 14", "card 111 131 3"}));
}

TEST_F(ItemPanelTest, TheCountFormatsByPouchAndBox) {
  struct Case {
    u32 pouch, boxed, room;
    std::string want;
  };
  // The stack limit is 10. The pouch counts as full from the limit on, so 10 and 11 are full and 9
  // is not, and the signed -1 has room. The box is full only when its room is 0, whatever its
  // count, and the shown box count stops at 999: 1250 and 1000 are both drawn as 999.
  const Case cases[] = {
      {10, 6, 4, "layout 86 72 full/room 10(a)6[b]"},
      {9, 6, 4, "layout 86 72 room/room 9(a)6[b]"},
      {10, 6, 0, "layout 86 72 full/full 10(a)6[b]"},
      {9, 1250, 0, "layout 86 72 room/full 9(a)999[b]"},
      {11, 1000, 1, "layout 86 72 full/room 11(a)999[b]"},
      {0, 999, 1, "layout 86 72 room/room 0(a)999[b]"},
      {0xFFFF, 0, 1, "layout 86 72 room/room -1(a)0[b]"},
  };
  screen(0, 0, 5);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.want);
    pouch = c.pouch;
    boxed = c.boxed;
    room = c.room;
    EXPECT_EQ(material().back(), c.want);
  }
}

TEST_F(ItemPanelTest, APouchValueOf255ShowsTheUniqueMessage) {
  pouch = 255;
  // Tried with limit 255 and then with limit 10, to show that the pouch value by itself selects
  // the message. Colour 2 is set first and the message takes the place of the counts, at 86, 72.
  psp_store_u8(item_record() + ITEM_DATA_TABLE_STACK_LIMIT, 255);
  screen(0, 0, 5);
  Events all = material();
  EXPECT_EQ(
      Events(all.end() - 3, all.end()),
      (Events{"print 30 72 captions #41 #42", "colour 2", "print 86 72 #46"}));
  EXPECT_EQ(only(all, "room?"), Events{});
  psp_store_u8(item_record() + ITEM_DATA_TABLE_STACK_LIMIT, 10);
  all = material();
  EXPECT_EQ(all.back(), "print 86 72 #46");
}

TEST_F(ItemPanelTest, TheEquipPanelsSummaryWithoutTheEquipmentBox) {
  // Flag 0x20 has no effect on this panel, and the hint bar appears in state 5 too. The rarity
  // line comes last here, after the hint, while the material panel draws it before the name.
  screen(0x20, 0, 5, 1);
  EXPECT_EQ(equip(), (Events{"pair 14 14",
                             "fill 11 21 201 181 130/172/112/204",
                             "pair 14 14",
                             "icon 12 171 41 24x24 1 255",
                             "rarity colour of 2",
                             "colour -7",
                             "print 31 41 name",
                             "colour 5",
                             "print 31 57 footer 77",
                             "colour 0",
                             "print 31 73 captions #41 #42",
                             "room?",
                             "layout 87 73 room/room 3(c)6[d]",
                             "colour 0",
                             "print 51 201 #43",
                             "sprite 58 203 53",
                             "rarity colour of 2",
                             "colour -7",
                             "pair 12 12",
                             "layout 61 151 rarity 3"}));
}

TEST_F(ItemPanelTest, TheEquipPanelsEquipmentBoxInSubMode2) {
  // Sub-mode 2 adds a second box for the equipment. Its icon and name use the raw table positions
  // 9, 11 and 41, 13, not offsets from the box corner at 301, 21.
  screen(0, 0, 6, 2);
  const Events all = equip();
  EXPECT_EQ(
      Events(all.begin(), all.begin() + 11),
      (Events{"pair 14 14", "fill 11 21 201 181 130/172/112/204",
              "fill 301 21 161 101 130/172/112/204",
              "equipment icon 6 -2 9 11 255 0", "equipment rarity? 6 -2",
              "rarity colour of 3", "colour -7", "print 41 13 equipment name",
              "rarity colour of 3", "colour -7", "pair 12 12"}));
  EXPECT_EQ(all[11], "layout 21 41 rarity 4");
  EXPECT_EQ(all[12], "pair 14 14");
  // The plain summary has 20 events; the equipment box adds ten between the background and the
  // summary's own text.
  EXPECT_EQ(all.size(), 20u + 10);
}

TEST_F(ItemPanelTest, TheEquipPanelsOtherViews) {
  screen(0, 1, 6, 1);
  EXPECT_EQ(equip(),
            (Events{"pair 14 14", "text pair 101 121 19 0", "detail 0 12"}));
  screen(0, 2, 6, 2);
  EXPECT_EQ(equip(), (Events{"pair 14 14", "card 111 131 3"}));
  // Tells an OR with 16 from an addition. The value 3 gives 19 either way, but 0xFFF8 already has
  // that bit set and stays -8, where adding would give 8. The card view passes the value
  // unchanged, as 3.
  psp_store_u16(SCREEN + 54, 0xFFF8);
  screen(0, 1, 6, 1);
  EXPECT_EQ(equip(),
            (Events{"pair 14 14", "text pair 101 121 -8 0", "detail 0 12"}));
  for (u32 view : {3u, 0xFFu}) {
    screen(0, view, 6, 1);
    EXPECT_EQ(equip(), (Events{"pair 14 14"}));
  }
}

TEST_F(ItemPanelTest, TheRarityLineShowsRarityPlusOne) {
  // Rarity 0 is the lowest case and must show as 1. View 3 ends right after the rarity line and
  // the restored text pair, so the line is the last event but one; in the equip summary it is the
  // last.
  psp_store_u8(item_record() + ITEM_DATA_TABLE_RARITY, 0);
  screen(0, 3, 0);
  EXPECT_EQ(material().back(), "pair 14 14");
  EXPECT_EQ(events[events.size() - 2], "layout 60 150 rarity 1");
  screen(0, 0, 0, 1);
  EXPECT_EQ(equip().back(), "layout 61 151 rarity 1");
}

} // namespace
