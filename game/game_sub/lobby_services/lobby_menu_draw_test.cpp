// The lobby menu window's drawing: the hidden window, the rows' attributes by the storage, the
// dimmed and adjusted template, and the panel and visitor card of each step and mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_sub/lobby_services/roster_test_fixture.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/work_area.h"
#include "game_records/game_sub/lobby_menu_record.h"
#include "game_records/game_sub/globals.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;
namespace lt = game::lobby_task;

constexpr u32 LOBBY = 0x09B40000, MENU = 0x08D00000, TEXTS = 0x08D80000;
// The faked message lookup returns this base plus the message id, so a row's text pointer gives
// its id back.
constexpr u32 TEXT_BASE = 0x0A000000;

// Runs lobby_menu_draw over faked callees. The mode panel is left real, so a full draw goes
// through its choice of panel too. Window, panel, help and footer calls go to the log, the six
// text rows to their own list.
class LobbyMenuDrawTest : public RosterTest {
 protected:
  void SetUp() override {
    RosterTest::SetUp();
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXTS);
    fake_fn(lt::lobby_msg_text::address, [this] { reg(R_V0) = TEXT_BASE + (reg(R_A1) & 0xFFFF); });
    fake_fn(eb::text_set_layer::address, [this] { log.push_back("layer " + std::to_string(reg(R_A1))); });
    fake_fn(eb::ui_emit_2d_state::address, [this] { log.push_back("2d"); });
    // Reads the member when called, so a test can change the storage status between draws.
    fake_fn(gs::visitor_storage_status::address, [this] { reg(R_V0) = storage; });
    fake_fn(eb::sprintf::address, [this] { EXPECT_EQ(reg(R_A1), 0x09CD05B0u); });
    // Stands in for the layout step. It records the colour and x of the template copy in a1, then
    // writes x 40, y 60 and row step 18 to the record in a0, so the row positions can be predicted
    // without the real layout.
    fake_fn(eb::ui_layout_copy_offset::address, [this] {
      colour = psp_load_u32(reg(R_A1) + 16);
      x0 = psp_load_u16(reg(R_A1));
      psp_store_u16(reg(R_A0) + 12, 40);
      psp_store_u16(reg(R_A0) + 14, 60);
      psp_store_u16(reg(R_A0) + 16, 18);
    });
    fake_fn(eb::ui_list_panel_draw::address, [this] { log.push_back("window " + std::to_string(reg(R_A3))); });
    fake_fn(eb::text_printf_attr::address, [this] {
      rows.push_back({reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0) - TEXT_BASE});
    });
    // The closure captures its own copy of the name, since the string passed in is a temporary
    // that is gone by the time the fake runs.
    const auto named = [this](const std::string& name) { return [this, name] { log.push_back(name); }; };
    fake_fn(gs::partner_option_window_draw::address, named("variants"));
    fake_fn(gs::visitor_list_panel_draw::address, [this] {
      log.push_back("list " + std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_A2)));
      EXPECT_EQ(reg(R_A1), 1u);
      // The move source byte 0xFF has to arrive sign-extended, as -1.
      EXPECT_EQ(reg(R_A3), 0xFFFFFFFFu);
      EXPECT_EQ(reg(R_T0), 2u);
      EXPECT_EQ(reg(R_T1), psp_load_u8(PARTNER_MENU_STATE + LOBBY_MENU_RECORD_VARIANT));
    });
    fake_fn(gs::partner_setting_window_draw::address, named("settings"));
    fake_fn(gs::shop_panel_draw::address, named("shop"));
    fake_fn(gs::visitor_choice_panel_draw::address, named("choice"));
    fake_fn(gs::partner_message_window_draw::address, named("wireless"));
    fake_fn(eb::ui_record_card_draw::address, [this] {
      EXPECT_EQ(reg(R_A1), 16u);
      EXPECT_EQ(reg(R_A2), 2u);
      EXPECT_EQ(reg(R_T0), 0u);
      // Turns the record's address back into a visitor index, at 112 bytes a record.
      log.push_back("card " + std::to_string((reg(R_A3) - visitor(0)) / 112));
    });
    fake_fn(gs::lobby_text_panel_build::address, [this] {
      log.push_back("help " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)) + " " + std::to_string(reg(R_A3)));
    });
    fake_fn(gs::lobby_menu_footer_draw::address, [this] {
      // Logged as signed, because the footer gets the display flags sign-extended while the help
      // panel gets them as a plain byte.
      log.push_back("footer " + std::to_string(static_cast<s32>(reg(R_A0))) + " " + std::to_string(reg(R_A1)));
    });
    // Language 1 lies outside 3..5, so the template keeps its x of 300 unless a test changes the
    // language.
    psp_store_u32(WORK_AREA + WORK_AREA_LANGUAGE, 1);
    psp_store_u16(WINDOW_TEMPLATE, 300);
    psp_store_u32(WINDOW_TEMPLATE + 16, 0xFF00FF00);
    for (u32 i = 0; i < 6; ++i) psp_store_u16(0x09B05CE8 + 2 * i, 900 + i);
    // The first visitor of page 2. With the row 1 set below, the card shows visitor 8 + 1 = 9.
    psp_store_u8(0x09CF9460 + 2, 8);
    set(LOBBY_MENU_RECORD_ROW, 1);
    set(LOBBY_MENU_RECORD_PAGE, 2);
    set(LOBBY_MENU_RECORD_MOVE_SOURCE, 0xFF);
    set(LOBBY_MENU_RECORD_HELP_LINE, 12);
    set(LOBBY_MENU_RECORD_YES_NO, 1);
  }
  static void set(u32 field, u32 v) { psp_store_u8(PARTNER_MENU_STATE + field, v); }
  void draw() {
    log.clear();
    rows.clear();
    reg(R_A0) = PARTNER_MENU_STATE;
    call(gs::lobby_menu_draw::address);
  }
  std::vector<std::string> log;
  std::vector<std::vector<u32>> rows;
  u32 storage = 2, colour = 0, x0 = 0;
};

// Status 2 leaves the six rows in attribute 0, status 1 marks just the last one refused and status
// 0 marks them all.
TEST_F(LobbyMenuDrawTest, WindowRowsTakeTheStoragesAttributes) {
  const struct {
    u32 storage;
    std::vector<u32> attrs;
  } cases[] = {{2, {0, 0, 0, 0, 0, 0}}, {1, {0, 0, 0, 0, 0, 9}}, {0, {9, 9, 9, 9, 9, 9}}};
  set(LOBBY_MENU_RECORD_STEP, 1);
  set(LOBBY_MENU_RECORD_MODE, 3);
  set(LOBBY_MENU_RECORD_DISPLAY_FLAGS, 0x80);
  for (const auto& c : cases) {
    storage = c.storage;
    draw();
    ASSERT_EQ(rows.size(), 6u);
    for (u32 i = 0; i < 6; ++i) EXPECT_EQ(rows[i], (std::vector<u32>{40, 60 + 18 * i, c.attrs[i], 900 + i})) << i;
    // Display flags 0x80 do not hide the window, as only bit 0x01 does. The same byte reads 128 in
    // the help call and -128 in the footer call. Step 1 adds no panel between window and help.
    EXPECT_EQ(log, (std::vector<std::string>{"layer 1", "2d", "window 3", "help 128 12 1", "footer -128 3"}));
    EXPECT_EQ(colour, 0xFF00FF00u);
  }
  EXPECT_EQ(psp_load_u8(MENU + MENU_CONTEXT_DRAW_LAYER), 10u);
}

// Step 4 with mode 3 has no panel of its own, so the log shows just what remains once bit 0x01
// skips the window.
TEST_F(LobbyMenuDrawTest, HiddenWindowDrawsOnlyThePanelHelpAndFooter) {
  set(LOBBY_MENU_RECORD_STEP, 4);
  set(LOBBY_MENU_RECORD_MODE, 3);
  set(LOBBY_MENU_RECORD_DISPLAY_FLAGS, 1);
  draw();
  EXPECT_TRUE(rows.empty());
  EXPECT_EQ(log, (std::vector<std::string>{"layer 1", "2d", "help 1 12 1", "footer 1 3"}));
}

TEST_F(LobbyMenuDrawTest, TemplateDimsFromStepTwoAndWidensForLanguagesThreeToFive) {
  set(LOBBY_MENU_RECORD_STEP, 2);
  draw();
  EXPECT_EQ(colour, 0x80808080u);
  EXPECT_EQ(x0, 300u);
  EXPECT_EQ(psp_load_u32(WINDOW_TEMPLATE + 16), 0xFF00FF00u);  // only the copy is dimmed
  // Language 4 writes x 335 and 17 at +8 into the shared template itself, not into the copy, which
  // is why going back to language 0 does not bring 300 back.
  psp_store_u32(WORK_AREA + WORK_AREA_LANGUAGE, 4);
  draw();
  EXPECT_EQ(x0, 335u);
  EXPECT_EQ(psp_load_u16(WINDOW_TEMPLATE + 8), 17u);
  psp_store_u32(WORK_AREA + WORK_AREA_LANGUAGE, 0);
  draw();
  EXPECT_EQ(x0, 335u);  // kept
}

// Calls the mode panel directly with one row per step and mode. A card follows the picker, the
// list modes and the choice panel, except on row 3 of the choice panel; steps 1 and 5 draw
// nothing.
TEST_F(LobbyMenuDrawTest, ModePanelByStepAndMode) {
  const struct {
    u32 step, mode, variant, row;
    std::vector<std::string> panel;
  } cases[] = {
      {2, 1, 0, 1, {"variants"}},
      {3, 5, 0, 1, {"list 5 3", "card 9"}},
      {4, 0, 0, 1, {"list 0 4", "settings"}},
      {4, 1, 1, 1, {"list 1 4", "shop"}},
      {4, 2, 1, 1, {"list 2 4", "card 9"}},
      {4, 2, 0, 1, {"choice", "card 9"}},
      {4, 2, 0, 3, {"choice"}},
      {4, 4, 0, 1, {"list 4 4", "card 9"}},
      {4, 5, 0, 1, {"wireless"}},
      {4, 3, 0, 1, {}},
      {1, 0, 0, 1, {}},
      {5, 0, 0, 1, {}},
  };
  // Replaces the fixture's fake, whose fixed row 1 and page 2 would fail in the last case with row
  // 2 and page 0xFF.
  fake_fn(gs::visitor_list_panel_draw::address, [this] {
    log.push_back("list " + std::to_string(reg(R_A0)) + " " + std::to_string(reg(R_A2)));
  });
  for (const auto& c : cases) {
    set(LOBBY_MENU_RECORD_STEP, c.step);
    set(LOBBY_MENU_RECORD_MODE, c.mode);
    set(LOBBY_MENU_RECORD_VARIANT, c.variant);
    set(LOBBY_MENU_RECORD_ROW, c.row);
    log.clear();
    reg(R_A0) = PARTNER_MENU_STATE;
    call(gs::lobby_menu_draw_mode_panel::address);
    EXPECT_EQ(log, c.panel) << c.step << " " << c.mode;
  }
  // The card's page base is read at a signed page.
  psp_store_u8(0x09CF9460 - 1, 3);
  set(LOBBY_MENU_RECORD_PAGE, 0xFF);
  set(LOBBY_MENU_RECORD_STEP, 3);
  set(LOBBY_MENU_RECORD_ROW, 2);
  log.clear();
  reg(R_A0) = PARTNER_MENU_STATE;
  call(gs::lobby_menu_draw_mode_panel::address);
  // Page 0xFF is read as -1, so the base is the byte 3 just before the table, and 3 + row 2 gives
  // visitor 5.
  EXPECT_EQ(log.back(), "card 5");
}

}  // namespace
