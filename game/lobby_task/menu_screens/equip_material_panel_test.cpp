/*
 * Runs the panel's draw routine on hand-built guest memory and checks what it asks other functions
 * to draw. The fixture fills in the globals, the layout, a screen and one list entry, and replaces
 * the called functions with fakes, most of which append a short text to a shared event list. A
 * test changes the state through entry and modes or by direct stores, then calls draw, which
 * empties the list, runs the routine and returns the events. Comparing whole lists checks the
 * order of the calls as well as their arguments.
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

// Separate guest addresses stand for the objects, so a fake can tell by value which pointer it was
// given.
constexpr u32 SCREEN = 0x08C00000;
constexpr u32 MENU = 0x08C10000;
constexpr u32 TEXT = 0x08C20000;
constexpr u32 LOBBY = 0x08C30000;
constexpr u32 STATE = 0x08C40000;
constexpr u32 EQUIPMENT = 0x08C50000;
constexpr u32 LIST = 0x08C60000;
constexpr u32 OWNER = 0x08C70000;
// The message fake returns this base plus the message id, which lets the print fake recover the
// id: base + 43 is logged as #43.
constexpr u32 MESSAGES = 0x08E00000;
constexpr u32 NAME = 0x08E80000;
constexpr u32 RARITY_FORMAT = 0x08E90000;
// P0..P18.
const u32 LAYOUT[38] = {10, 20, 200, 180, 30, 40, 50, 200, 6, 1, 170, 40, 60, 150, 180, 60, 50, 220, 7, 2,
                        100, 120, 300, 20, 160, 100, 8, 10, 40, 12, 20, 40, 290, 10, 180, 120, 110, 130};

// The signed cast makes a sign-extended register readable: 0xFFFFFFFF becomes -1.
std::string num(u32 v) { return std::to_string(static_cast<s32>(v)); }

class EquipMaterialPanelTest : public GuestTest {
 protected:
  Events events;
  // Answers of the fakes, changed by single tests. The defaults describe an ordinary id, no
  // attribute match and a box with room.
  u32 over = 0, attr10 = 0, free_slot = 3;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(EQUIPMENT_DATA_PTR, EQUIPMENT);
    // 38 halfwords make the 19 x and y pairs that the routine copies to its frame.
    for (u32 i = 0; i < 38; ++i) psp_store_u16(EQUIP_MATERIAL_PANEL_LAYOUT + 2 * i, LAYOUT[i]);
    psp_store_u16(POUCH_CAPTION_MSG_ID, 41);
    psp_store_u16(BOX_CAPTION_MSG_ID, 42);
    psp_store_u16(HINT_BAR_MSG_ID, 43);
    psp_store_u16(MATERIAL_HINT_MSG_ID, 47);
    psp_store_u16(0x089AC864, 600);
    psp_store_u32(SCREEN + 0, OWNER);
    // List address, selected index 1 and count 5. The offsets are written as numbers, so the test
    // also pins the screen's layout.
    psp_store_u32(SCREEN + 16, LIST);
    psp_store_u32(SCREEN + 64, 1);
    psp_store_u32(SCREEN + 72, 5);
    entry(3, 12, 4);
    fake_fn(eb::text_set_attr_pair::address, [this] { events.push_back("pair " + num(reg(R_A1))); });
    fake_fn(eb::text_set_attr_302::address, [this] { events.push_back("colour " + num(reg(R_A1))); });
    // The eighth colour and size argument, alpha, does not fit in the registers and is read from
    // the stack.
    fake_fn(eb::ui_fill_rect_8888::address, [this] {
      events.push_back("fill " + num(reg(R_A1)) + " " + num(reg(R_A2)) + " " + num(reg(R_A3)) + " " + num(reg(R_T0)) +
                       " " + num(reg(R_T1)) + "/" + num(reg(R_T2)) + "/" + num(reg(R_T3)) + "/" + num(psp_load_u32(reg(R_SP))));
    });
    fake_fn(eb::ui_text_draw_style64::address, [this] {
      events.push_back("box " + num(reg(R_A1)) + " " + num(reg(R_A2)) + " " + num(reg(R_A3)) + " " + num(reg(R_T0)));
    });
    // Answers from the variable and not from the id, so a test has to set over itself. It logs
    // nothing, although the summary asks three times.
    fake_fn(lt::equip_id_over_1500::address, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
      reg(R_V0) = over;
    });
    // Logged, because the tests check for which entries the question is asked at all.
    fake_fn(lt::equip_attr_is_10::address, [this] {
      events.push_back("attr10? " + num(reg(R_A1)) + " " + num(reg(R_A2)));
      reg(R_V0) = attr10;
    });
    fake_fn(eb::equip_kind_dispatch_b::address, [this] {
      EXPECT_EQ(reg(R_A0), EQUIPMENT);
      // The extra high byte shows that the routine keeps the low one: the events must speak of
      // rarity 2.
      reg(R_V0) = 0x102;
    });
    fake_fn(eb::ui_byte_table_get::address, [this] {
      events.push_back("rarity colour of " + num(reg(R_A1)));
      // Differs from the rarity passed in, so colour 9 in the events proves that the looked-up
      // value is used.
      reg(R_V0) = 9;
    });
    fake_fn(lt::lobby_msg_text::address, [this] { reg(R_V0) = MESSAGES + reg(R_A1); });
    fake_fn(eb::text_printf::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      std::string what;
      // The format is compared first, since the caption and fixed count lines are known by it; the
      // remaining prints share a format and are told apart by their text argument.
      if (reg(R_A3) == QUANTITY_FORMAT) what = "captions";
      else if (reg(R_A3) == FIXED_COUNT_FORMAT) what = reg(R_T0) == FIXED_COUNT_TEXT ? "fixed" : "?";
      else if (reg(R_T0) == NAME) what = "name";
      else what = "#" + num(reg(R_T0) - MESSAGES);
      events.push_back("print " + num(reg(R_A1)) + " " + num(reg(R_A2)) + " " + what);
    });
    fake_fn(eb::ui_equip_icon_draw::address, [this] {
      events.push_back("icon " + num(reg(R_A1)) + " " + num(reg(R_A2)) + " " + num(reg(R_A3)) + " " + num(reg(R_T0)));
    });
    fake_fn(eb::material_line_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      events.push_back("line " + num(reg(R_A1)) + " " + num(reg(R_A2)) + " " + num(reg(R_A3)) + " x" + num(reg(R_T0)));
    });
    fake_fn(lt::equip_box_count::address, [this] { reg(R_V0) = 6; });
    fake_fn(eb::equip_box_free_slot::address, [this] { reg(R_V0) = free_slot; });
    fake_fn(eb::text_printf_layout::address, [this] {
      // An unexpected format is logged as a question mark, which makes the comparison fail.
      const std::string f = reg(R_A3) == BOX_COUNT_FULL_FORMAT ? "full" : reg(R_A3) == BOX_COUNT_FORMAT ? "room"
                            : reg(R_A3) == RARITY_FORMAT          ? "rarity"
                                                                  : "?";
      events.push_back("layout " + num(reg(R_A1)) + " " + num(reg(R_A2)) + " " + f + " " + num(reg(R_T0)));
    });
    fake_fn(eb::ui_sprite_draw::address, [this] {
      events.push_back("sprite " + num(reg(R_A1)) + " " + num(reg(R_A2)) + " " + num(reg(R_A3)));
    });
    fake_fn(eb::equip_class_label_draw::address, [this] { events.push_back("class"); });
    fake_fn(eb::game_data_table0_record::address, [this] { reg(R_V0) = RARITY_FORMAT; });
    fake_fn(eb::text_pair_marker_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      events.push_back("text pair " + num(reg(R_A3)) + " " + num(reg(R_T0)) + " " + num(reg(R_T1)));
    });
    fake_fn(eb::equip_detail_card_draw::address, [this] {
      EXPECT_EQ(reg(R_A1), OWNER);
      events.push_back("card " + num(reg(R_A2)) + " " + num(reg(R_A3)) + " " + num(reg(R_T0)));
    });
  }
  // Writes the entry at index 1, 16 bytes into the list, to match the index set in SetUp. The mark
  // at +8 is left alone.
  void entry(u32 kind, u32 id, u32 record) {
    psp_store_u32(LIST + 16 + 4, NAME);
    // The high byte is set on purpose: the routine must take the low byte as the kind.
    psp_store_u16(LIST + 16 + 10, 0x100 | kind);
    psp_store_u16(LIST + 16 + 12, id);
    psp_store_u16(LIST + 16 + 14, record);
  }
  // level1 goes to the mode byte at +36 and level2 to the second cursor at +37; together with the
  // kind they choose the record table.
  void modes(u32 level1, u32 level2, u32 flags, u32 view = 0) {
    psp_store_u8(SCREEN + 36, level1);
    psp_store_u8(SCREEN + 37, level2);
    psp_store_u32(SCREEN + 76, flags);
    psp_store_u8(SCREEN + 34, view);
  }
  // Clears the events first, so one test can draw repeatedly and compare each result alone.
  Events draw() {
    events.clear();
    reg(R_A0) = SCREEN;
    call(lt::equip_material_panel_draw::address);
    return events;
  }
  // Keeps the events that begin with line or attr10; rfind with position 0 tests for a prefix.
  Events lines() {
    Events got;
    for (const std::string& e : draw())
      if (e.rfind("line", 0) == 0 || e.rfind("attr10", 0) == 0) got.push_back(e);
    return got;
  }
};

TEST_F(EquipMaterialPanelTest, TheMaterialViewDrawsOneLinePerFilledSlot) {
  modes(0, 0, 0x20, 7);  // the view byte does not matter
  const u32 record = 0x0894932C + 26 * 4;
  // Record 4 has its slots from +4, so +8 is the second slot: the line appears at y 76, one pitch
  // below the first slot's 60.
  psp_store_u16(record + 8, 7);
  psp_store_u16(record + 10, 2);
  EXPECT_EQ(draw(), (Events{"pair 14", "fill 290 10 180 120 32/32/32/160", "box 300 20 160 100", "rarity colour of 2",
                            "colour 9", "print 340 32 name", "icon 3 12 308 30", "colour 0", "line 320 76 7 x2"}));
}

TEST_F(EquipMaterialPanelTest, TheMaterialRecordBySubModesAndKind) {
  struct Case {
    u32 level1, level2, kind, attr;
    u32 record;
    bool asks;
  };
  // The record column is the address of the first slot, so the two 26-byte cases include the extra
  // 4. An address of 0 means that no record is found and no line is drawn.
  const Case cases[] = {
      {0, 0, 3, 0, 0x0894932C + 26 * 4 + 4, false},
      {1, 0, 3, 0, 0x0893B818 + 26 * 4 + 4, false},
      {0, 1, 5, 0, 0x0894F9C4 + 28 * 12, false},
      {0, 1, 6, 1, 0x0895778C + 28 * 12, true},
      {0, 1, 3, 0, 0, true},
      {2, 1, 3, 0, 0x08959F08 + 28 * 4, false},
  };
  for (const Case& c : cases) {
    // Names the failing case by its digits: 213 is level1 2, level2 1 and kind 3.
    SCOPED_TRACE(c.level1 * 100 + c.level2 * 10 + c.kind);
    entry(c.kind, 12, 4);
    modes(c.level1, c.level2, 0x20);
    attr10 = c.attr;
    // Empties the records of all cases, so slots filled in an earlier round cannot show up in this
    // one.
    for (u32 a : {0x0894932Cu + 26 * 4, 0x0893B818u + 26 * 4, 0x0894F9C4u + 28 * 12, 0x0895778Cu + 28 * 12,
                  0x08959F08u + 28 * 4})
      for (u32 i = 0; i < 26; i += 2) psp_store_u16(a + i, 0);
    if (c.record != 0) {
      psp_store_u16(c.record + 16, 99);  // what follows the four slots is no slot
      psp_store_u16(c.record + 18, 1);
      // Slots one and three stay empty, so the lines must appear at y 76 and 108 with the gaps
      // kept.
      psp_store_u16(c.record + 4, 9);  // the second slot
      psp_store_u16(c.record + 6, 0xFFFF);
      psp_store_u16(c.record + 12, 8);  // the fourth
      psp_store_u16(c.record + 14, 3);
    }
    Events want;
    if (c.asks) want.push_back("attr10? " + num(c.kind) + " 12");
    if (c.record != 0) {
      want.push_back("line 320 76 9 x-1");
      want.push_back("line 320 108 8 x3");
    }
    EXPECT_EQ(lines(), want);
  }
}

TEST_F(EquipMaterialPanelTest, TheSummaryOfAnEntryWithMaterials) {
  // 0x5F has the bits below 0x80 set except 0x20, so none of them may bring up the material view.
  modes(0, 0, 0x5F);  // every flag but the material view's
  EXPECT_EQ(draw(), (Events{"pair 14", "fill 10 20 200 180 130/172/112/204", "icon 3 12 170 40", "rarity colour of 2",
                            "colour 9", "print 30 40 name", "colour 0", "print 30 56 captions", "layout 86 56 room 6",
                            "print 50 200 #43", "sprite 56 201 53", "class", "colour 0", "print 50 220 #47",
                            "sprite 57 222 55", "rarity colour of 2", "colour 9", "pair 12", "layout 60 150 rarity 3"}));
}

TEST_F(EquipMaterialPanelTest, AnIdAbove1500HasAFixedRarityAndText) {
  // These modes with kind 3 and no attribute match find no record, so the second hint is absent
  // along with the first hint and the class label.
  modes(0, 1, 0);
  entry(3, 1501, 4);
  over = 1;
  // Has no effect while over is 1, as the fixed text replaces the box count; it matters in the
  // second draw.
  free_slot = 0xFFFF;
  EXPECT_EQ(draw(), (Events{"attr10? 3 1501", "pair 14", "fill 10 20 200 180 130/172/112/204", "icon 3 1501 170 40",
                            "rarity colour of 4", "colour 9", "print 30 40 name", "colour 0", "print 30 56 captions",
                            "print 86 56 fixed", "rarity colour of 4", "colour 9", "pair 12", "layout 60 150 rarity 5"}));
  // The id stays 1501, but the fake now calls it ordinary, so event 9 is the box count in its full
  // format.
  over = 0;
  const Events got = draw();
  EXPECT_EQ(got[9], "layout 86 56 full 6");
}

TEST_F(EquipMaterialPanelTest, EmptyListsPlaceholdersAndOtherViews) {
  modes(0, 0, 0);
  // With a count of 0, and below with a mark of 2, the summary stops after the background.
  psp_store_u32(SCREEN + 72, 0);
  EXPECT_EQ(draw(), (Events{"pair 14", "fill 10 20 200 180 130/172/112/204"}));
  psp_store_u32(SCREEN + 72, 5);
  psp_store_u16(LIST + 16 + 8, 2);
  EXPECT_EQ(draw(), (Events{"pair 14", "fill 10 20 200 180 130/172/112/204"}));
  // Card style 3: the text pair view must pass it as 19, with the flag 0x10 added, and the card
  // view as plain 3. The mark is still 2 here, which these views do not look at.
  psp_store_u16(SCREEN + 54, 3);
  modes(0, 0, 0, 1);
  EXPECT_EQ(draw(), (Events{"pair 14", "text pair 100 120 19"}));
  modes(0, 0, 0, 2);
  EXPECT_EQ(draw(), (Events{"pair 14", "card 110 130 3"}));
  // An unknown view still sets the text attribute, as that happens before the views are told
  // apart.
  modes(0, 0, 0, 3);
  EXPECT_EQ(draw(), Events{"pair 14"});
}

}  // namespace
