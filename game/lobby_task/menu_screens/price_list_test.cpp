/*
 * Runs price_list_page_draw and entry_icon_draw on a small guest-memory setup and checks what they
 * draw, in order. SetUp stores the pointers and layout halfwords the code loads, then replaces the
 * drawing and flag functions with fakes that turn their argument registers into lines of text in a
 * shared event list. A test fills list entries and screen fields, calls page() or icon(), and
 * compares the returned lines with the expected ones. Both helpers clear the list first, so one
 * test can draw several times.
 */
#include <string>
#include <tuple>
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
constexpr u32 WORK = 0x08C40000;
constexpr u32 FLAGS_OBJECT = 0x08C50000;
constexpr u32 LIST = 0x08C60000;
// Used only as a pointer value: entry i gets NAMES + i, and the printf fake subtracts NAMES to log
// i.
constexpr u32 NAMES = 0x08E00000;

// Prints the register as signed, so a halfword 0xFFF0 that the code sign-extends reads as -16.
std::string num(u32 v) { return std::to_string(static_cast<s32>(v)); }

class PriceListTest : public GuestTest {
 protected:
  Events events;
  // What the fake flag test returns in v0; the icon code takes only the value 1 as marked.
  u32 marked = 0;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(EQUIPMENT_DATA_PTR, FLAGS_OBJECT);
    psp_store_u16(PRICE_LIST_PANEL + 12, 40);   // name x
    psp_store_u16(PRICE_LIST_PANEL + 14, 60);   // first row y
    psp_store_u16(PRICE_LIST_PANEL + 16, 18);   // pitch
    psp_store_u16(PRICE_LIST_INDICATOR, 400);
    psp_store_u16(PRICE_LIST_INDICATOR + 2, 20);
    psp_store_u16(PRICE_LIST_COLUMNS, 150);     // price offset
    psp_store_u16(PRICE_LIST_COLUMNS + 2, 20);  // icon x
    // As a signed halfword 0xFFF6 is -10, which puts the placeholder text at x 40 - 10 = 30.
    psp_store_u16(PRICE_LIST_COLUMNS + 4, 0xFFF6);  // placeholder offset -10
    psp_store_u32(SCREEN + 16, LIST);
    fake_fn(eb::text_set_attr_302::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      events.push_back("attr " + num(reg(R_A1)));
    });
    // Checks the text object but logs nothing, so this call has no line in the expected lists.
    fake_fn(eb::text_set_attr_pair::address, [this] { EXPECT_EQ(reg(R_A0), TEXT); });
    fake_fn(eb::ui_icon_draw_by_kind::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      EXPECT_EQ(reg(R_A1), PRICE_LIST_PANEL);
      events.push_back("panel " + num(reg(R_A2)) + " " + num(reg(R_A3)) + " " + num(reg(R_T0)) + " " + num(reg(R_T1)));
    });
    fake_fn(eb::ui_page_indicator_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      events.push_back("pages " + num(reg(R_A1)) + " " + num(reg(R_A2)) + " " + num(reg(R_A3)) + "/" + num(reg(R_T0)));
    });
    fake_fn(eb::text_printf::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      // A price is told by its format, a placeholder by its text pointer; what remains is a name.
      const std::string what = reg(R_A3) == PRICE_FORMAT ? "price " + num(reg(R_T0))
                               : reg(R_T0) == PRICE_LIST_PLACEHOLDER ? std::string("placeholder")
                                                                    : "name " + num(reg(R_T0) - NAMES);
      // Bears on name and placeholder lines, which must use the plain format; a price line
      // compares equal to itself.
      EXPECT_EQ(reg(R_A3), reg(R_A3) == PRICE_FORMAT ? PRICE_FORMAT : SCREEN_TEXT_FORMAT);
      events.push_back(what + " " + num(reg(R_A1)) + " " + num(reg(R_A2)));
    });
    fake_fn(eb::ui_equip_record_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      events.push_back("item icon " + num(reg(R_A1)) + " " + num(reg(R_A2)) + " " + num(reg(R_A3)) + " " +
                       num(reg(R_T0)) + "x" + num(reg(R_T1)) + " " + num(reg(R_T2)) + " " + num(reg(R_T3)));
    });
    fake_fn(eb::ui_equip_icon_draw::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      // Eight arguments travel in registers; the ninth is read from the stack at sp + 0 and must
      // be 0.
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
      events.push_back("equip icon " + num(reg(R_A1)) + " " + num(reg(R_A2)) + " " + num(reg(R_A3)) + " " +
                       num(reg(R_T0)) + " " + num(reg(R_T1)) + "x" + num(reg(R_T2)) + " " + num(reg(R_T3)));
    });
    fake_fn(eb::id_nibble_flags_test::address, [this] {
      EXPECT_EQ(reg(R_A0), FLAGS_OBJECT);
      events.push_back("flag? " + num(reg(R_A1)) + " " + num(reg(R_A2)) + " " + num(reg(R_A3)));
      reg(R_V0) = marked;
    });
    fake_fn(eb::ui_sprite_draw_scaled::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      events.push_back("marker " + num(reg(R_A1)) + " " + num(reg(R_A2)) + " " + num(reg(R_A3)) + "/" +
                       num(reg(R_T0)) + "/" + num(reg(R_T1)) + " " + num(reg(R_T2)) + " " + num(reg(R_T3)));
    });
  }
  // Writes one 16-byte list entry. A mark of 0 is a normal row, 2 a placeholder, and another
  // nonzero value only dims the row. The last halfword is the id given to the flag test and also
  // the index into the upgrade records.
  void entry(u32 i, u32 price, u32 mark, u32 kind, u32 item, u32 equip) {
    const u32 e = LIST + 16 * i;
    psp_store_u32(e, price);
    psp_store_u32(e + 4, NAMES + i);
    psp_store_u16(e + 8, mark);
    psp_store_u16(e + 10, kind);
    psp_store_u16(e + 12, item);
    psp_store_u16(e + 14, equip);
  }
  Events page() {
    events.clear();
    reg(R_A0) = SCREEN;
    call(lt::price_list_page_draw::address);
    return events;
  }
  // Sets the screen's kind and two level bytes, then draws the icon of the entry at e directly,
  // without the page loop.
  Events icon(u32 kind, u32 level1, u32 level2, u32 e) {
    psp_store_u8(SCREEN + 35, kind);
    psp_store_u8(SCREEN + 36, level1);
    psp_store_u8(SCREEN + 37, level2);
    events.clear();
    reg(R_A0) = SCREEN;
    reg(R_A1) = 30;
    // The code computes (0x10040 - 1) & 0xFFFF = 63, the y in the expected icon lines.
    reg(R_A2) = 0x10000 | 64;  // y: only its low half reaches the icon
    reg(R_A3) = e;
    call(lt::entry_icon_draw::address);
    return events;
  }
};

TEST_F(PriceListTest, AnEmptyListDrawsThePanelAndTheIndicator) {
  psp_store_u16(SCREEN + 60, 0xFFF0);
  psp_store_u16(SCREEN + 52, 1);
  EXPECT_EQ(page(), (Events{"attr 0", "panel 0 -16 255 0", "pages 400 20 0/1"}));
  // With a page count of 0 the indicator call is skipped.
  psp_store_u16(SCREEN + 52, 0);
  EXPECT_EQ(page(), (Events{"attr 0", "panel 0 -16 255 0"}));
}

TEST_F(PriceListTest, RowsShowNamePriceAndIconDimmingRowsNotNormal) {
  psp_store_u8(SCREEN + 35, 0);
  entry(0, 120, 0, 0, 33, 0);
  entry(1, 5000, 1, 0, 34, 0);
  entry(2, 9, 2, 0, 35, 0);
  psp_store_u32(SCREEN + 72, 3);
  // Row y is 60 + 18 * row, so 60, 78 and 96; price x is 40 + 150 = 190, and icons sit one pixel
  // above their row. The placeholder row is dimmed too but has no price or icon.
  EXPECT_EQ(page(), (Events{"attr 0", "panel 0 0 255 0",
                            "attr 0", "name 0 40 60", "price 120 190 60", "item icon 33 20 59 16x16 1 255",
                            "attr 10", "name 1 40 78", "price 5000 190 78", "item icon 34 20 77 16x16 1 255",
                            "attr 10", "placeholder 30 96"}));
}

TEST_F(PriceListTest, TheLastPageStopsAtTheCount) {
  for (u32 i = 0; i < 11; ++i) entry(i, i, 0, 0, 100 + i, 0);
  psp_store_u32(SCREEN + 72, 11);
  psp_store_u16(SCREEN + 50, 1);
  psp_store_u16(SCREEN + 52, 2);
  const Events got = page();
  // Page 1 starts at entry 8 and stops when 8 + 3 reaches the count of 11. Three lines precede the
  // rows, and each row logs four: attribute, name, price, icon. Row r's name is therefore at 3 + 4
  // * r + 1, which gives 4 and 12 below.
  ASSERT_EQ(got.size(), 3u + 3 * 4);
  EXPECT_EQ(got[2], "pages 400 20 1/2");
  EXPECT_EQ(got[4], "name 8 40 60");
  EXPECT_EQ(got[12], "name 10 40 96");
  psp_store_u16(SCREEN + 50, 0);
  EXPECT_EQ(page().size(), 3u + 8 * 4);  // a full page has eight rows
}

TEST_F(PriceListTest, IconsByScreenKind) {
  entry(0, 0, 0, 3, 1234, 7);
  const u32 e = LIST;
  // Upgrade records are 28 bytes apart; the entry's last halfword, 7, selects this one, whose
  // first halfword replaces the entry's own item id when kind is 2 and both levels are 1.
  psp_store_u16(LEVEL_TIER_UPGRADES + 28 * 7, 555);
  EXPECT_EQ(icon(0, 0, 0, e), (Events{"item icon 1234 30 63 16x16 1 255"}));
  EXPECT_EQ(icon(1, 0, 0, e), (Events{"equip icon 3 1234 30 63 16x16 255"}));
  EXPECT_EQ(icon(2, 1, 1, e), (Events{"item icon 555 30 63 16x16 1 255"}));
  EXPECT_EQ(icon(2, 0, 1, e), (Events{"equip icon 3 1234 30 63 16x16 255"}));
  EXPECT_EQ(icon(2, 1, 2, e), (Events{"equip icon 3 1234 30 63 16x16 255"}));
  EXPECT_EQ(icon(3, 0, 1, e), (Events{"item icon 1234 30 63 16x16 1 255"}));
  // The level byte 0xFF is read as -1, which is not 0, so the flag test is skipped as it is for
  // level 1.
  EXPECT_EQ(icon(3, 0, 0xFF, e), (Events{"item icon 1234 30 63 16x16 1 255"}));
  EXPECT_EQ(icon(4, 0, 0, e), Events{});
  EXPECT_EQ(icon(0xFF, 0, 0, e), Events{});
}

TEST_F(PriceListTest, AMarkedEntryBlinksWithTheMarker) {
  struct Case {
    u32 kind, entry_kind, category;
    const char* icon;
  };
  // For kind 2 the category depends on the entry kind: 4 is below 5 and gives 1, while 5 gives 0.
  // Kind 3 passes category 2 whatever the entry kind.
  const Case cases[] = {{2, 4, 1, "equip icon 4 1234 30 63 16x16 255"},
                        {2, 5, 0, "equip icon 5 1234 30 63 16x16 255"},
                        {3, 4, 2, "item icon 1234 30 63 16x16 1 255"}};
  for (const Case& c : cases) {
    // Labels a failure 24, 25 or 34: screen kind in the tens, entry kind in the units.
    SCOPED_TRACE(c.kind * 10 + c.entry_kind);
    entry(0, 0, 0, c.entry_kind, 1234, 77);
    const std::string test = "flag? " + num(c.category) + " 77 2";
    // The marker needs both a result of exactly 1 and bit 0x10 in the frame counter. 0x2F has bit
    // 0x20 and the low four bits but not 0x10, and a result of 2 does not count as marked.
    for (auto [flagged, frame, marker] : {std::tuple{1u, 0x10u, true}, std::tuple{1u, 0x2Fu, false},
                                          std::tuple{0u, 0x10u, false}, std::tuple{2u, 0x10u, false}}) {
      marked = flagged;
      psp_store_u32(WORK + 0xF7A554, frame);
      // The marker replaces the icon instead of covering it, at x 30 + 5 = 35; in the other cases
      // the normal icon follows the flag test.
      const Events want = marker ? Events{test, "marker 35 63 192/48/0 441 0"} : Events{test, c.icon};
      EXPECT_EQ(icon(c.kind, 0, 0, LIST), want);
    }
  }
}

}  // namespace
