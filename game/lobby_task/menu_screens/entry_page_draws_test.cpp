/*
 * Runs two entry list page draws against hand-filled guest memory and checks the order, place and
 * content of what they draw. SetUp fills the layout records and replaces the drawing, text and
 * flag functions with fakes that append one line each to a shared event list, or answer from a
 * shared flag set. A test writes its entries and the screen's mode bytes, calls draw, and compares
 * the returned lines. Flags outlive a draw, so a second draw in the same test sees what the first
 * one marked.
 */
#include <set>
#include <string>
#include <utility>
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
constexpr u32 MESSAGES = 0x08E00000;
constexpr u32 NAMES = 0x08E80000;

// The signed cast makes a sign-extended register readable: 0xFFFFFFF8 prints as -8, not
// 4294967288.
std::string num(u32 v) { return std::to_string(static_cast<s32>(v)); }

class EntryListPagesTest : public GuestTest {
 protected:
  Events events;
  std::set<std::pair<u32, u32>> flags;  // {category, id} with the seen bit
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    // Each global pointer gets its own base address, so the fakes can tell from a register which
    // object the code passed.
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(EQUIPMENT_DATA_PTR, EQUIPMENT);
    // Both panels start with x 40, y 60 and a row step of 18, which puts rows at 60, 78, 96 and so
    // on. The second page rewrites its panel's y before drawing.
    for (u32 panel : {ENTRY_LIST_PANEL, ENTRY_LIST_PANEL_B}) {
      psp_store_u16(panel + 12, 40);
      psp_store_u16(panel + 14, 60);
      psp_store_u16(panel + 16, 18);
    }
    psp_store_u16(ENTRY_LIST_EMPTY_POSITION, 100);
    psp_store_u16(ENTRY_LIST_EMPTY_POSITION + 2, 110);
    psp_store_u16(ENTRY_LIST_EMPTY_POSITION_B, 101);
    psp_store_u16(ENTRY_LIST_EMPTY_POSITION_B + 2, 111);
    psp_store_u16(ENTRY_LIST_INDICATOR, 400);
    psp_store_u16(ENTRY_LIST_INDICATOR + 2, 20);
    psp_store_u16(ENTRY_LIST_INDICATOR_B, 401);
    psp_store_u16(ENTRY_LIST_INDICATOR_B + 2, 21);
    psp_store_u16(ENTRY_LIST_HEADER_POSITION, 50);
    psp_store_u16(ENTRY_LIST_HEADER_POSITION + 2, 44);
    // Per page: the price offset from the name's x, the icon's own x, and the placeholder's signed
    // offset. On the first page a name at 40 puts the price at 40 + 150 = 190 and a placeholder at
    // 40 - 10 = 30, while the icon stands at 20 whatever the name's x.
    const u32 columns[2][3] = {{150, 20, 0xFFF6}, {160, 22, 0xFFF4}};
    for (u32 i = 0; i < 3; ++i) {
      psp_store_u16(ENTRY_LIST_COLUMNS + 2 * i, columns[0][i]);
      psp_store_u16(ENTRY_LIST_COLUMNS_B + 2 * i, columns[1][i]);
    }
    // Every message id is different, so the number after # in an event shows which table slot was
    // read.
    psp_store_u16(ENTRY_LIST_EMPTY_MSG_ID, 80);
    psp_store_u16(ENTRY_LIST_EMPTY_MSG_ID_B, 81);
    psp_store_u16(ENTRY_LIST_EMPTY_MSG_ID_C, 82);
    psp_store_u16(ENTRY_LIST_HEADER_MSG_IDS, 83);
    psp_store_u16(ENTRY_LIST_HEADER_MSG_IDS + 2, 84);
    psp_store_u16(ENTRY_LIST_NAME_MSG_ID, 85);
    psp_store_u32(SCREEN + 16, LIST);
    fake_fn(eb::text_set_attr_302::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      events.push_back("colour " + num(reg(R_A1)));
    });
    // Only counted, not logged, so the expected event lists stay free of it; draw checks the
    // count.
    fake_fn(eb::text_set_attr_pair::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      EXPECT_EQ(reg(R_A1), 14u);
      EXPECT_EQ(reg(R_A2), 14u);
      ++pairs;
    });
    fake_fn(eb::ui_icon_draw_by_kind::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_T0), 255u);
      EXPECT_EQ(reg(R_T1), 0u);
      events.push_back(std::string(reg(R_A1) == ENTRY_LIST_PANEL ? "panel " : "panel b ") + num(reg(R_A3)));
    });
    // The returned address carries the id: message 80 becomes MESSAGES + 80, and the text fakes
    // subtract MESSAGES to log it as #80.
    fake_fn(lt::lobby_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      reg(R_V0) = MESSAGES + reg(R_A1);
    });
    fake_fn(eb::ui_text_block_centred_draw::address, [this] {
      EXPECT_EQ(reg(R_T0), 14u);
      EXPECT_EQ(reg(R_T1), 16u);
      events.push_back("empty " + num(reg(R_A1)) + " " + num(reg(R_A2)) + " #" + num(reg(R_A3) - MESSAGES));
    });
    fake_fn(eb::ui_page_indicator_draw::address, [this] {
      events.push_back("pages " + num(reg(R_A1)) + " " + num(reg(R_A2)) + " " + num(reg(R_A3)) + "/" + num(reg(R_T0)));
    });
    // The price format is tested first because its argument is a plain number, not an address. The
    // name test relies on unsigned wrap: a message address lies below NAMES, so the subtraction
    // gives a huge value and falls through to the # case.
    fake_fn(eb::text_printf::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      const u32 v = reg(R_T0);
      const std::string what = reg(R_A3) == PRICE_FORMAT ? "price " + num(v)
                               : v == ENTRY_LIST_PLACEHOLDER ? std::string("placeholder")
                               : v - NAMES < 0x100          ? "name " + num(v - NAMES)
                                                            : "#" + num(v - MESSAGES);
      events.push_back(what + " " + num(reg(R_A1)) + " " + num(reg(R_A2)));
    });
    // Entries are 16 bytes apart, so the pointer's distance from LIST divided by 16 is the entry
    // index: LIST + 32 logs as e2.
    fake_fn(lt::entry_icon_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
      events.push_back("icon " + num(reg(R_A1)) + " " + num(reg(R_A2)) + " e" + num((reg(R_A3) - LIST) / 16));
    });
    fake_fn(eb::id_nibble_flags_test::address, [this] {
      EXPECT_EQ(reg(R_A0), EQUIPMENT);
      EXPECT_EQ(reg(R_A3), 1u);
      reg(R_V0) = flags.count({reg(R_A1), reg(R_A2)}) ? 1 : 0;
    });
    // Both levels are logged, but only level 1 is remembered, as that is the level the test
    // function asks for.
    fake_fn(eb::id_nibble_flags_set::address, [this] {
      EXPECT_EQ(reg(R_A0), EQUIPMENT);
      events.push_back("mark " + num(reg(R_A1)) + " " + num(reg(R_A2)) + " " + num(reg(R_A3)));
      if (reg(R_A3) == 1) flags.insert({reg(R_A1), reg(R_A2)});
    });
  }
  // Each field has its own number range, so a read from the wrong offset shows in the events:
  // entry 3 has price 103, kind 3, 503 at +12 and the markable id 903 at +14. The halfword at +8,
  // which selects a placeholder or another colour, is left to the test.
  void entries(u32 n) {
    for (u32 i = 0; i < n; ++i) {
      psp_store_u32(LIST + 16 * i, 100 + i);
      psp_store_u32(LIST + 16 * i + 4, NAMES + i);
      psp_store_u16(LIST + 16 * i + 10, i % 7);
      psp_store_u16(LIST + 16 * i + 12, 500 + i);
      psp_store_u16(LIST + 16 * i + 14, 900 + i);
    }
    psp_store_u32(SCREEN + 72, n);
  }
  u32 pairs = 0;
  // Clears the log and the pair count but not the flags, and leaves the screen's bytes as the test
  // set them.
  Events draw(u32 address) {
    events.clear();
    pairs = 0;
    reg(R_A0) = SCREEN;
    call(address);
    EXPECT_EQ(pairs, events.empty() ? 0u : 1u);  // the text pair is set once for a drawn page
    return events;
  }
  // The four events of a plain row, in draw order. The price x is relative to the name and the
  // icon x is absolute: row(1, 17, 40, 150, 20) gives name 17 at 40 78, price 117 at 190 78 and
  // icon e17 at 20 78. It holds no mark events, so it fits only draws with marking off.
  static Events row(u32 r, u32 e, s32 x, s32 price_dx, s32 icon_x) {
    const std::string y = std::to_string(60 + 18 * r);
    return {"colour 0", "name " + num(e) + " " + std::to_string(x) + " " + y,
            "price " + num(100 + e) + " " + std::to_string(x + price_dx) + " " + y,
            "icon " + std::to_string(icon_x) + " " + y + " e" + num(e)};
  }
};

TEST_F(EntryListPagesTest, OnlyTheFirstViewDrawsTheList) {
  entries(3);
  // A nonzero view byte must stop the draw before the text pair is set, which draw checks through
  // its count.
  psp_store_u8(SCREEN + 34, 1);
  EXPECT_EQ(draw(lt::entry_list_page_draw::address), Events{});
}

TEST_F(EntryListPagesTest, ThePageShowsItsEntriesUnderTheHeader) {
  entries(20);
  // Pages hold eight rows, so page index 2 of 20 entries starts at entry 16 and has four rows
  // left.
  psp_store_u16(SCREEN + 50, 2);
  psp_store_u16(SCREEN + 52, 3);
  psp_store_u16(SCREEN + 60, 0xFFF8);
  // This byte picks the header message: 6 gives the first id, 83, and 5 the second, 84.
  psp_store_u8(STATE + 1217, 6);
  Events want = {"colour 0", "panel -8", "pages 400 20 2/3", "colour 5", "#83 50 44"};
  for (u32 r = 0; r < 4; ++r)
    for (const std::string& e : row(r, 16 + r, 40, 150, 20)) want.push_back(e);
  EXPECT_EQ(draw(lt::entry_list_page_draw::address), want);
  psp_store_u8(STATE + 1217, 5);
  psp_store_u16(SCREEN + 50, 1);
  // A page count of 0 drops the page indicator, so the header moves from index 4 to 3 and the
  // first name is at index 5. Page index 1 starts at entry 8 and is full, giving 4 + 8 * 4 events.
  psp_store_u16(SCREEN + 52, 0);
  const Events got = draw(lt::entry_list_page_draw::address);
  ASSERT_EQ(got.size(), 4u + 8 * 4);
  EXPECT_EQ(got[3], "#84 50 44");
  EXPECT_EQ(got[5], "name 8 40 60");
}

TEST_F(EntryListPagesTest, APlaceholderRowShowsItsTextOnly) {
  entries(2);
  // A 2 at +8 makes entry 0 a placeholder; a 1 keeps entry 1 an ordinary row but in colour 10
  // instead of 0.
  psp_store_u16(LIST + 8, 2);
  psp_store_u16(LIST + 16 + 8, 1);
  psp_store_u8(SCREEN + 41, 2);  // marking on, but not for a placeholder
  Events want = {"colour 0", "panel 0", "colour 5", "#84 50 44", "colour 10", "placeholder 30 60", "colour 10",
                 "mark 1 901 1", "mark 1 901 2", "name 1 40 78", "price 101 190 78", "icon 20 78 e1"};
  EXPECT_EQ(draw(lt::entry_list_page_draw::address), want);
}

TEST_F(EntryListPagesTest, EquipmentIsMarkedTheFirstTimePageTwoShowsIt) {
  entries(6);
  psp_store_u8(SCREEN + 41, 2);
  const Events first = draw(lt::entry_list_page_draw::address);
  Events marks;
  for (const std::string& e : first)
    if (e.rfind("mark", 0) == 0) marks.push_back(e);
  // Kinds 0..4 are category 1, 5 and 6 category 0.
  EXPECT_EQ(marks, (Events{"mark 1 900 1", "mark 1 900 2", "mark 1 901 1", "mark 1 901 2", "mark 1 902 1",
                           "mark 1 902 2", "mark 1 903 1", "mark 1 903 2", "mark 1 904 1", "mark 1 904 2",
                           "mark 0 905 1", "mark 0 905 2"}));
  for (const std::string& e : draw(lt::entry_list_page_draw::address)) EXPECT_NE(e.rfind("mark", 0), 0u) << e;
  // Without this the ids would already count as seen, and the missing marks below would prove
  // nothing about the page and sub-mode bytes.
  flags.clear();
  for (auto [page, level2] : {std::pair{2u, 1u}, std::pair{1u, 0u}}) {
    psp_store_u8(SCREEN + 41, page);
    psp_store_u8(SCREEN + 37, level2);
    for (const std::string& e : draw(lt::entry_list_page_draw::address)) EXPECT_NE(e.rfind("mark", 0), 0u) << e;
  }
}

TEST_F(EntryListPagesTest, SubModeOneOneShowsOneMessageForEveryName) {
  entries(2);
  psp_store_u8(SCREEN + 36, 1);
  psp_store_u8(SCREEN + 37, 1);
  const Events got = draw(lt::entry_list_page_draw::address);
  ASSERT_EQ(got.size(), 4u + 2 * 4);
  EXPECT_EQ(got[5], "#85 40 60");
  // Each row adds four events, so the second name is at 5 + 4 = 9, one step of 18 lower.
  EXPECT_EQ(got[9], "#85 40 78");
}

TEST_F(EntryListPagesTest, OneSubModeAloneKeepsTheNames) {
  entries(1);
  for (auto [level1, level2] : {std::pair{1u, 0u}, std::pair{0u, 1u}, std::pair{2u, 1u}}) {
    SCOPED_TRACE(level1 * 10 + level2);
    psp_store_u8(SCREEN + 36, level1);
    psp_store_u8(SCREEN + 37, level2);
    EXPECT_EQ(draw(lt::entry_list_page_draw::address)[5], "name 0 40 60");
  }
}

TEST_F(EntryListPagesTest, AnEmptyListOfPageTwoShowsItsMessage) {
  entries(0);
  psp_store_u8(SCREEN + 41, 2);
  EXPECT_EQ(draw(lt::entry_list_page_draw::address), (Events{"colour 0", "panel -1", "colour 2", "empty 100 110 #80", "colour 0"}));
  // Page 3 with a page count of 1 draws the indicator and header over the empty list and no
  // message.
  psp_store_u8(SCREEN + 41, 3);
  psp_store_u16(SCREEN + 52, 1);
  EXPECT_EQ(draw(lt::entry_list_page_draw::address), (Events{"colour 0", "panel 0", "pages 400 20 0/1", "colour 5", "#84 50 44"}));
}

TEST_F(EntryListPagesTest, TheSecondPageIsPlacedBySubMode) {
  entries(3);
  psp_store_u16(SCREEN + 52, 1);
  for (u32 level2 : {0u, 1u, 2u}) {
    SCOPED_TRACE(level2);
    psp_store_u8(SCREEN + 37, level2);
    // Marking the ids as seen beforehand keeps mark events out, so one expected list serves all
    // three sub-modes.
    flags.insert({2, 900});
    flags.insert({2, 901});
    flags.insert({2, 902});
    const Events got = draw(lt::entry_list_page_draw_b::address);
    const bool low = level2 == 2;
    // The draw writes the position into the panel record itself, replacing the 60 from SetUp. The
    // rows follow it: row 2 is at 48 + 36 = 84, or at 112 + 36 = 148 in sub-mode 2, which also has
    // no page indicator.
    EXPECT_EQ(psp_load_u16(ENTRY_LIST_PANEL_B + 14), low ? 112u : 48u);
    EXPECT_EQ(psp_load_u16(ENTRY_LIST_PANEL_B + 30), low ? 110u : 46u);
    Events want = {"colour 0", "panel b 0"};
    if (!low) want.push_back("pages 401 21 0/1");
    for (u32 r = 0; r < 3; ++r) {
      const std::string y = std::to_string((low ? 112 : 48) + 18 * r);
      for (const std::string& e : Events{"colour 0", "name " + num(r) + " 40 " + y, "price " + num(100 + r) + " 200 " + y,
                                         "icon 22 " + y + " e" + num(r)})
        want.push_back(e);
    }
    EXPECT_EQ(got, want);
  }
}

TEST_F(EntryListPagesTest, TheSecondPageMarksInCategoryTwoInSubModeZero) {
  entries(2);
  psp_store_u8(SCREEN + 34, 1);  // a view with sub-mode 0 still draws
  const Events got = draw(lt::entry_list_page_draw_b::address);
  Events marks;
  for (const std::string& e : got)
    if (e.rfind("mark", 0) == 0) marks.push_back(e);
  // The two entries have kinds 0 and 1, which the first page would file under category 1; here the
  // category is 2.
  EXPECT_EQ(marks, (Events{"mark 2 900 1", "mark 2 900 2", "mark 2 901 1", "mark 2 901 2"}));
  psp_store_u8(SCREEN + 37, 1);
  EXPECT_EQ(draw(lt::entry_list_page_draw_b::address), Events{});  // sub-mode and view both set
}

TEST_F(EntryListPagesTest, AnEmptySecondPageShowsItsMessageBySubMode) {
  entries(0);
  struct Case {
    u32 level2;
    Events want;
  };
  // Sub-modes 0 and 1 differ only in the message id, while sub-mode 2 stops after the panel.
  const Case cases[] = {
      {0, {"colour 0", "panel b -1", "colour 2", "empty 101 111 #82", "colour 0"}},
      {1, {"colour 0", "panel b -1", "colour 2", "empty 101 111 #81", "colour 0"}},
      {2, {"colour 0", "panel b -1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level2);
    psp_store_u8(SCREEN + 37, c.level2);
    EXPECT_EQ(draw(lt::entry_list_page_draw_b::address), c.want);
  }
}

}  // namespace
