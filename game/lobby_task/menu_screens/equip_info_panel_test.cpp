/*
 * Draws the equipment panel on guest memory with each callee faked, and compares the ordered list
 * of drawing calls with the expected one. SetUp fills the globals, the layout and one list entry;
 * the fakes check their object pointers and write readable lines into `events`. The draw helper
 * sets the view byte, empties the list and runs the panel once, so one test can draw several times
 * and change the rarity, the free slot or the entry in between.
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
constexpr u32 EQUIPMENT = 0x08C50000;
constexpr u32 LIST = 0x08C60000;
constexpr u32 OWNER = 0x08C70000;
// The message fake answers this base plus the message number, so subtracting the base from a
// printed address gives the number back.
constexpr u32 MESSAGES = 0x08E00000;
constexpr u32 NAME = 0x08E80000;
constexpr u32 RARITY_FORMAT = 0x08E90000;
// Ten x, y pairs in the order of the panel's indexes: the third, 30, 40, is the name's place, and
// the fifth, 6, 1, is the hint sprite's offset.
const u32 LAYOUT[20] = {10, 20, 200, 180, 30, 40, 50, 200, 6, 1, 170, 40, 60, 150, 180, 60, 100, 120, 110, 130};

// Signed, so that sign extension shows in the log: a colour byte of 0xFE must read -2.
std::string num(u32 v) { return std::to_string(static_cast<s32>(v)); }

class EquipInfoPanelTest : public GuestTest {
 protected:
  Events events;
  // Answers of the fakes, with free_slot at 4 standing for a box that still has room.
  u32 rarity = 3, free_slot = 4, box_count = 7;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(EQUIPMENT_DATA_PTR, EQUIPMENT);
    for (u32 i = 0; i < 20; ++i) psp_store_u16(EQUIP_PANEL_LAYOUT + 2 * i, LAYOUT[i]);
    psp_store_u16(POUCH_CAPTION_MSG_ID, 41);
    psp_store_u16(BOX_CAPTION_MSG_ID, 42);
    psp_store_u16(HINT_BAR_MSG_ID, 43);
    // The halfword the panel loads as the record number of its rarity format; the record fake
    // expects this 600 in a1.
    psp_store_u16(0x089AC864, 600);
    psp_store_u32(SCREEN + 0, OWNER);
    psp_store_u32(SCREEN + 16, LIST);
    // Index 2 with 16-byte entries selects LIST + 32, where the name, kind and id are stored
    // below.
    psp_store_u32(SCREEN + 64, 2);
    // The top bit is set, so the style must arrive as a negative number in the two other views.
    psp_store_u16(SCREEN + 54, 0x8003);
    psp_store_u32(LIST + 32 + 4, NAME);
    psp_store_u16(LIST + 32 + 10, 3);
    psp_store_u16(LIST + 32 + 12, 1234);
    fake_fn(eb::text_set_attr_pair::address, [this] { events.push_back("pair " + num(reg(R_A1)) + " " + num(reg(R_A2))); });
    fake_fn(eb::text_set_attr_302::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      events.push_back("colour " + num(reg(R_A1)));
    });
    fake_fn(eb::ui_fill_rect_8888::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      events.push_back("back " + num(reg(R_A1)) + " " + num(reg(R_A2)) + " " + num(reg(R_A3)) + " " + num(reg(R_T0)) + " " +
                       num(reg(R_T1)) + "/" + num(reg(R_T2)) + "/" + num(reg(R_T3)) + "/" + num(psp_load_u32(reg(R_SP))));
    });
    fake_fn(eb::ui_equip_icon_draw::address, [this] {
      // The ninth argument lies at sp. It held 204 for the background, so a 0 here shows that the
      // panel wrote it anew.
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
      events.push_back("icon " + num(reg(R_A1)) + " " + num(reg(R_A2)) + " " + num(reg(R_A3)) + " " + num(reg(R_T0)) +
                       " " + num(reg(R_T1)) + "x" + num(reg(R_T2)) + " " + num(reg(R_T3)));
    });
    fake_fn(eb::equip_kind_dispatch_b::address, [this] {
      EXPECT_EQ(reg(R_A0), EQUIPMENT);
      EXPECT_EQ(reg(R_A1), 3u);
      EXPECT_EQ(reg(R_A2), 1234u);
      // The extra 0x100 must be masked off; if it stayed, the colour lookup would be logged for
      // 259 and not 3.
      reg(R_V0) = 0x100 | rarity;
    });
    fake_fn(eb::ui_byte_table_get::address, [this] {
      events.push_back("rarity colour of " + num(reg(R_A1)));
      reg(R_V0) = 0xFE;
    });
    fake_fn(lt::lobby_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      reg(R_V0) = MESSAGES + reg(R_A1);
    });
    fake_fn(eb::text_printf::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      // The format tells the caption line from the rest; among the others, t0 is either the
      // entry's name or a message address.
      std::string what = reg(R_A3) == QUANTITY_FORMAT ? "captions #" + num(reg(R_T0) - MESSAGES) + " #" + num(reg(R_T1) - MESSAGES)
                         : reg(R_T0) == NAME                  ? std::string("name")
                                                              : "#" + num(reg(R_T0) - MESSAGES);
      if (reg(R_A3) != QUANTITY_FORMAT) { EXPECT_EQ(reg(R_A3), SCREEN_TEXT_FORMAT); }
      events.push_back("print " + num(reg(R_A1)) + " " + num(reg(R_A2)) + " " + what);
    });
    fake_fn(lt::equip_box_count::address, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
      events.push_back("box count " + num(reg(R_A1)) + " " + num(reg(R_A2)));
      reg(R_V0) = box_count;
    });
    fake_fn(eb::equip_box_free_slot::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      reg(R_V0) = free_slot;
    });
    fake_fn(eb::text_printf_layout::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      // The format's address alone decides the word in the log, and "?" marks one the panel should
      // not pass.
      const std::string format = reg(R_A3) == BOX_COUNT_FULL_FORMAT ? "full" : reg(R_A3) == BOX_COUNT_FORMAT ? "room"
                                 : reg(R_A3) == RARITY_FORMAT          ? "rarity"
                                                                       : "?";
      events.push_back("layout " + num(reg(R_A1)) + " " + num(reg(R_A2)) + " " + format + " " + num(reg(R_T0)));
    });
    fake_fn(eb::ui_sprite_draw::address, [this] {
      events.push_back("sprite " + num(reg(R_A1)) + " " + num(reg(R_A2)) + " " + num(reg(R_A3)));
    });
    fake_fn(eb::equip_class_label_draw::address, [this] {
      events.push_back("class " + num(reg(R_A1)) + " " + num(reg(R_A2)) + " " + num(reg(R_A3)) + " " + num(reg(R_T0)));
    });
    fake_fn(eb::game_data_table0_record::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      EXPECT_EQ(reg(R_A1), 600u);
      reg(R_V0) = RARITY_FORMAT;
    });
    fake_fn(eb::text_pair_marker_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      events.push_back("text pair +" + num(reg(R_A1) - SCREEN) + " +" + num(reg(R_A2) - SCREEN) + " " + num(reg(R_A3)) +
                       " " + num(reg(R_T0)) + " " + num(reg(R_T1)) + " " + num(reg(R_T2)));
    });
    fake_fn(eb::equip_detail_card_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      EXPECT_EQ(reg(R_A1), OWNER);
      events.push_back("card " + num(reg(R_A2)) + " " + num(reg(R_A3)) + " " + num(reg(R_T0)));
    });
  }
  // Runs one frame in the given view, whose byte is at +34, and returns only that frame's events.
  Events draw(u32 view) {
    psp_store_u8(SCREEN + 34, view);
    events.clear();
    reg(R_A0) = SCREEN;
    call(lt::equip_info_panel_draw::address);
    return events;
  }
};

TEST_F(EquipInfoPanelTest, TheSummaryView) {
  // The whole order matters here, since colours and attributes apply to what is printed after
  // them: -2 before the name, 0 before the captions, then -2 and the pair 12 before the rarity
  // line. The count lands at 30 + 56 = 86 and 40 + 16 = 56.
  EXPECT_EQ(draw(0), (Events{"pair 14 14", "back 10 20 200 180 130/172/112/204", "icon 3 1234 170 40 24x24 255",
                             "rarity colour of 3", "colour -2", "print 30 40 name", "colour 0",
                             "print 30 56 captions #41 #42", "box count 3 1234", "layout 86 56 room 7",
                             "print 50 200 #43", "sprite 56 201 53", "class 3 1234 180 60", "rarity colour of 3",
                             "colour -2", "pair 12 12", "layout 60 150 rarity 4"}));
}

TEST_F(EquipInfoPanelTest, AFullBoxTakesTheOtherCountFormat) {
  free_slot = 0x1FFFF;  // only the low half is the answer
  const Events got = draw(0);
  // Event 9 is the box count line of the summary.
  EXPECT_EQ(got[9], "layout 86 56 full 7");
  // One below the full marker, so it must count as an ordinary slot.
  free_slot = 0xFFFE;
  EXPECT_EQ(draw(0)[9], "layout 86 56 room 7");
}

TEST_F(EquipInfoPanelTest, RarityZeroIsShownAsOne) {
  rarity = 0;
  EXPECT_EQ(draw(0).back(), "layout 60 150 rarity 1");
}

TEST_F(EquipInfoPanelTest, APlaceholderRowShowsTheBackgroundOnly) {
  // The mark at +8 is 2 for a placeholder. With mark 1 the full summary of 17 events comes back,
  // so only the value 2 cuts it short.
  psp_store_u16(LIST + 32 + 8, 2);
  EXPECT_EQ(draw(0), (Events{"pair 14 14", "back 10 20 200 180 130/172/112/204"}));
  psp_store_u16(LIST + 32 + 8, 1);
  EXPECT_EQ(draw(0).size(), 17u);
}

TEST_F(EquipInfoPanelTest, TheOtherViews) {
  // Both texts are passed as addresses inside the screen, at +82 and +94. The style 0x8003 gains
  // 0x10 here and reads -32749, while the card below gets it unchanged as -32765.
  EXPECT_EQ(draw(1), (Events{"pair 14 14", "text pair +82 +94 100 120 -32749 0"}));
  EXPECT_EQ(draw(2), (Events{"pair 14 14", "card 110 130 -32765"}));
  // 0xFF is -1 as a signed byte; like 3 it matches no view, and only the attribute call made
  // before the branch remains.
  for (u32 v : {3u, 0xFFu}) EXPECT_EQ(draw(v), Events{"pair 14 14"});
}

}  // namespace
