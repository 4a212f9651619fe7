// The item screen's drawing entry: the draw layer, the text set-up, the pages, the shared tail and
// its end part with the menu window, which closes the entry's frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/lobby_task/lobby_scene/item_screen_test_fixture.h"
#include "game_records/eboot/menu_context.h"

namespace {

namespace eb = game::eboot;
namespace lt = game::lobby_task;

// Address stored behind TEXT_SYSTEM_PTR, so the text fakes can tell that a0 was loaded through
// that pointer.
constexpr u32 TEXT = 0x08E00000;
// Jump targets indexed by the layer selector: entry s leads to the case that stores layer 9 + s,
// so selector 3 goes to 0x09a805cc and stores 12. The values must equal inner labels of
// item_screen_draw, because the body jumps to whatever the table holds.
constexpr u32 LAYER_CASES[] = {0x09a805a8, 0x09a805b4, 0x09a805c0, 0x09a805cc, 0x09a805d8, 0x09a805e4};
// Jump targets indexed by the draw state, 0 to 5. States 1 and 2 have labels of their own although
// both pages make the same calls.
constexpr u32 PAGES[] = {0x09a80674, 0x09a80690, 0x09a806b4, 0x09a806d8, 0x09a806f4, 0x09a807c0};

// Fills both jump tables and replaces the drawing calls with log lines, so a test checks a frame
// by comparing the order of its lines. The card text and the text pair are faked only in the tests
// that reach those pages.
class ItemScreenDrawTest : public CallLinesOf<ItemScreenTest> {
 protected:
  void SetUp() override {
    ItemScreenTest::SetUp();
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
    for (u32 i = 0; i < 6; ++i) {
      psp_store_u32(ITEM_DRAW_LAYER_CASES + 4 * i, LAYER_CASES[i]);
      psp_store_u32(ITEM_DRAW_STATE_CASES + 4 * i, PAGES[i]);
    }
    const struct {
      u32 address;
      const char* name;
      u32 a0;
    } calls_made[] = {{lt::price_list_page_draw::address, "panel a", SCREEN},
                      {lt::entry_list_page_draw::address, "panel b", SCREEN},
                      {lt::equip_preview_panel_draw::address, "panel c", SCREEN},
                      {lt::entry_list_page_draw_b::address, "panel d", SCREEN},
                      {eb::value_box_draw::address, "money", MENU},
                      {lt::screen_title_box_draw::address, "title", SCREEN},
                      {eb::ui_emit_2d_state::address, "2d", MENU}};
    // The body takes its later arguments from s0 and s3 after these calls return, so both
    // registers are checked at each call along with a0.
    for (const auto& c : calls_made) {
      logged_line(c.address, keep_name(c.name), {}, [this, c] {
        EXPECT_EQ(reg(R_A0), c.a0) << c.name;
        EXPECT_EQ(reg(R_S0), MENU) << c.name;
        EXPECT_EQ(reg(R_S3), SCREEN) << c.name;
      });
    }
    // The layer is logged as a signed number because the body sign-extends the selector's low
    // byte: 0x80 must arrive as -128.
    logged_line(eb::text_set_layer::address, "text layer", [](const guest_call& c) {
      return c.name + " " + std::to_string(kit::as_signed(c.arg(1)));
    }, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
    });
    // The two attribute calls check their arguments but add no line, so the expected logs go
    // straight from "2d" to the page or the menu.
    fake_fn(eb::text_set_attr_pair::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      EXPECT_EQ(reg(R_A1), 14u);
      EXPECT_EQ(reg(R_A2), 14u);
    });
    fake_fn(eb::text_set_attr_302::address, [this] {
      EXPECT_EQ(reg(R_A0), TEXT);
      EXPECT_EQ(reg(R_A1), 0u);
    });
    // The end part draws the menu window of every page but 4, then closes the frame.
    logged_line(lt::screen_menu_window_draw::address, "menu", {}, [this] {
      EXPECT_EQ(reg(R_A0), SCREEN);
    });
    // 0x55 lies outside the layers 9 to 14, so finding it after a draw proves that no layer case
    // ran.
    psp_store_u8(MENU + MENU_CONTEXT_DRAW_LAYER, 0x55);
  }
  // Draws one frame and returns its lines alone, as the log is cleared first. Step and state are
  // stored as bytes that the body reads as signed, so 0x80 counts as -128.
  std::vector<std::string> draw(u32 selector, u32 step, u32 state, u32 flags) {
    psp_store_u8(SCREEN + ITEM_SCREEN_STEP, step);
    psp_store_u8(SCREEN + ITEM_SCREEN_DRAW_STATE, state);
    psp_store_u32(SCREEN + ITEM_SCREEN_FLAGS, flags);
    clear_log();
    run(lt::item_screen_draw::address, selector);
    return lines();
  }
  static u32 layer() { return psp_load_u8(MENU + MENU_CONTEXT_DRAW_LAYER); }
};

using Log = std::vector<std::string>;

TEST_F(ItemScreenDrawTest, SelectorPicksTheDrawLayerAndTheTextLayer) {
  // Step 0 is below 6, which sends the body past the pages and the title to the menu.
  for (u32 s = 0; s < 6; ++s) {
    EXPECT_EQ(draw(s, 0, 0, 0), (Log{"text layer " + std::to_string(s), "2d", "menu"}));
    EXPECT_EQ(layer(), 9 + s);
  }
  // Selectors 6 and 0x80 fail the unsigned test against 6, so the table is not read and the layer
  // byte stays, while the text layer is still set.
  psp_store_u8(MENU + MENU_CONTEXT_DRAW_LAYER, 0x55);
  EXPECT_EQ(draw(6, 0, 0, 0), (Log{"text layer 6", "2d", "menu"}));
  EXPECT_EQ(layer(), 0x55u);
  EXPECT_EQ(draw(0x80, 0, 0, 0), (Log{"text layer -128", "2d", "menu"}));
  EXPECT_EQ(layer(), 0x55u);
}

TEST_F(ItemScreenDrawTest, PagesFollowTheDrawStateFromStepSix) {
  // Flag 0x10 skips both page and title, and 0x40 drops only the title. A state outside 0 to 5
  // draws no page but keeps the title; 0xFF is sign-extended and then compared unsigned, so it
  // counts as too large.
  const struct {
    u32 step, state, flags;
    Log log;
  } cases[] = {
      {5, 0, 0, {"text layer 1", "2d", "menu"}},
      {0x80, 1, 0, {"text layer 1", "2d", "menu"}},  // a negative step draws no page
      {6, 0, 0, {"text layer 1", "2d", "panel a", "money", "title", "menu"}},
      {6, 1, 0, {"text layer 1", "2d", "panel b", "panel c", "money", "title", "menu"}},
      {7, 2, 0, {"text layer 1", "2d", "panel b", "panel c", "money", "title", "menu"}},
      {9, 3, 0x40, {"text layer 1", "2d", "panel d", "money", "menu"}},
      {6, 3, 0x10, {"text layer 1", "2d", "menu"}},  // no panels, no title
      {6, 6, 0, {"text layer 1", "2d", "title", "menu"}},
      {6, 0xFF, 0x40, {"text layer 1", "2d", "menu"}},
      {6, 0xFF, 0, {"text layer 1", "2d", "title", "menu"}},
  };
  for (const auto& c : cases) EXPECT_EQ(draw(1, c.step, c.state, c.flags), c.log) << c.step << " " << c.state;
  EXPECT_EQ(layer(), 10u);
}

TEST_F(ItemScreenDrawTest, CardPageShowsTheOwnPlayersCard) {
  struct Card {
    u32 a0, a1, a2, a3;
  };
  std::vector<Card> cards;
  fake_fn(lt::own_player_card_text::address, [&] { cards.push_back({reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)}); });
  // Only the low three bits of the style count: 0xFFF5 gives 5, so kind 1 with a detail level
  // yields 0x04000280 | 0x38 | 5 = 0x040002BD.
  psp_store_u16(SCREEN + ITEM_SCREEN_CARD_STYLE, 0xFFF5);
  psp_store_u32(SCREEN + ITEM_SCREEN_INDEX, 0x1FFFE);
  // Kind 2 picks its base flags by the mode and kind 3 by cursor B. Any nonzero detail level adds
  // 0x38 and the style bits, while level 0 adds 0x10 alone.
  const struct {
    u32 kind, mode, cursor_b, view, flags, row;
  } cases[] = {
      {1, 0, 0, 0, 0x04000290, 1}, {1, 0, 0, 2, 0x040002BD, 1}, {2, 0, 0, 0, 0x00000410, 3},
      {2, 1, 0, 0, 0x02000010, 3}, {3, 0, 1, 1, 0x2000003D, 3}, {3, 0, 0, 0, 0x40000010, 3},
  };
  for (const auto& c : cases) {
    psp_store_u8(SCREEN + ITEM_SCREEN_KIND, c.kind);
    psp_store_u8(SCREEN + ITEM_SCREEN_MODE, c.mode);
    psp_store_u8(SCREEN + ITEM_SCREEN_CURSOR_B, c.cursor_b);
    psp_store_u8(SCREEN + ITEM_SCREEN_DETAIL_LEVEL, c.view);
    cards.clear();
    // Draw state 4 is the page without a menu, hence no "menu" line at the end.
    EXPECT_EQ(draw(1, 6, 4, 0), (Log{"text layer 1", "2d", "title"}));
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0].a0, LOBBY_STATICS_OBJECT + LOBBY_CONTEXT_POINT_SUB_RECORD);
    EXPECT_EQ(cards[0].a1, 0xFFFFFFFEu);  // the index's low half, signed
    EXPECT_EQ(cards[0].a2, c.flags) << c.kind << " " << c.view;
    EXPECT_EQ(cards[0].a3, c.row) << c.kind;
  }
  // Another kind keeps the caller's s1 and s2 as row and base.
  psp_store_u8(SCREEN + ITEM_SCREEN_KIND, 0);
  psp_store_u8(SCREEN + ITEM_SCREEN_DETAIL_LEVEL, 0);
  cards.clear();
  // The registers are loaded by hand right before the call: row 7 passes through unchanged, and
  // base 0x100 gains the plain flag 0x10 to make 0x110.
  reg(R_S1) = 7;
  reg(R_S2) = 0x100;
  psp_store_u8(SCREEN + ITEM_SCREEN_STEP, 6);
  psp_store_u8(SCREEN + ITEM_SCREEN_DRAW_STATE, 4);
  reg(R_A0) = SCREEN;
  reg(R_A1) = 1;
  call(lt::item_screen_draw::address);
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(cards[0].a2, 0x110u);
  EXPECT_EQ(cards[0].a3, 7u);
}

TEST_F(ItemScreenDrawTest, TextPairPageDrawsBothRecordsAndTheMoney) {
  // 0xFFF0 is -16 as a signed half-word, so a3 must hold 0xFFFFFFF0 rather than 0x0000FFF0.
  psp_store_u16(TEXT_PAIR_POSITION, 0xFFF0);
  psp_store_u16(TEXT_PAIR_POSITION + 2, 40);
  logged_line(eb::item_pair_compare_draw::address, "pair", {}, [this] {
    EXPECT_EQ(reg(R_A0), MENU);
    EXPECT_EQ(reg(R_A1), SCREEN + ITEM_SCREEN_TEXT_A);
    EXPECT_EQ(reg(R_A2), SCREEN + ITEM_SCREEN_TEXT_B);
    EXPECT_EQ(reg(R_A3), 0xFFFFFFF0u);
    EXPECT_EQ(reg(R_T0), 40u);
    EXPECT_EQ(reg(R_T1), 128u);
    EXPECT_EQ(reg(R_T2), 0u);
  });
  EXPECT_EQ(draw(1, 6, 5, 0), (Log{"text layer 1", "2d", "pair", "money", "title", "menu"}));
}

}  // namespace
