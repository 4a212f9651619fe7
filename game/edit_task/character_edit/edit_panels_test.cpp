// The edit screen's question and notice panels (window, texts, choice line, then the model
// stage) and the centred text they print with.
#include "game/edit_task/character_edit/edit_test_fixture.h"
#include "game_records/edit_task/edit_help_row.h"
#include "game_records/edit_task/edit_screen_layout.h"

namespace {

using namespace edit_test;

constexpr u32 TEXTS = 0x090D0000;

class EditPanelsTest : public EditTest {
 protected:
  void SetUp() override {
    EditTest::SetUp();
    psp_store_u32(TEXT_SYSTEM_PTR, TEXTS);
    note(eb::ui_text_box_draw_set64::address, "window", 6);
    note(eb::game_data_table0_record::address, "text", 2, [this] { reg(R_V0) = 0x09500000 + reg(R_A1); });
    note(eb::menu_item_text_draw::address, "yes_no", 4);
    note(eb::text_escaped_width::address, "measure", 2, [this] { reg(R_V0) = results["cells"]; });
    note(eb::text_printf_layout::address, "printf", 5);
    // The model stage of edit_screen_draw, which at last returns through the frame's ra.
    note(et::edit_screen_draw_models::address, "models", 0, [this] { reg(R_RA) = RETURN_POINT; });
    const u16 values[][2] = {{0x16, 240}, {0x18, 120}, {0x1A, 200}, {0x30, 40}, {0x32, 100}, {0x34, 400}, {0x36, 90}};
    for (const auto& v : values) psp_store_u16(EDIT_SCREEN_LAYOUT + v[0], v[1]);
    for (u32 i = 0; i < 7; ++i) psp_store_u16(EDIT_PANEL_TEXT_IDS + 2 * i, 300 + i);
    results["cells"] = 10;
  }
  void panel(u32 address, u32 choice) {
    psp_store_u8(TASK + EDIT_TASK_CHOICE, choice);
    reg(R_S4) = TASK;
    reg(R_S0) = GAME + GAME_STATE_CHARACTER;
    seen.clear();
    call(address);
  }
  std::string centred(u32 id, u32 y) const {
    return "printf " + signed_text(TEXTS) + " 205 " + std::to_string(y) + " " +
           signed_text(EDIT_SCREEN_LAYOUT + EDIT_SCREEN_LAYOUT_CENTRED_FORMAT) + " " + signed_text(0x09500000 + id);
  }
};

TEST_F(EditPanelsTest, ChoicePanels) {
  struct Case {
    u32 address, id;
  };
  for (const Case c : {Case{et::edit_panel_choice_1::address, 300}, Case{et::edit_panel_choice_2::address, 305},
                       Case{et::edit_panel_choice_3::address, 306}}) {
    SCOPED_TRACE(c.id);
    panel(c.address, 1);
    EXPECT_EQ(seen, (Log{"window " + signed_text(MENU) + " 40 100 400 90 255", "text " + signed_text(GAME) + " " + std::to_string(c.id),
                         "measure " + signed_text(TEXTS) + " " + signed_text(0x09500000 + c.id), centred(c.id, 120),
                         "yes_no 200 152 1 1", "models"}));
  }
}

TEST_F(EditPanelsTest, NoticePanels) {
  struct Case {
    u32 address, id;
  };
  for (const Case c : {Case{et::edit_panel_notice_1::address, 302}, Case{et::edit_panel_notice_2::address, 303}}) {
    SCOPED_TRACE(c.id);
    panel(c.address, 0);
    EXPECT_EQ(seen, (Log{"window " + signed_text(MENU) + " 40 100 400 90 255", "text " + signed_text(GAME) + " " + std::to_string(c.id),
                         "measure " + signed_text(TEXTS) + " " + signed_text(0x09500000 + c.id), centred(c.id, 120),
                         "text " + signed_text(GAME) + " 304", "measure " + signed_text(TEXTS) + " " + signed_text(0x09500000 + 304),
                         centred(304, 152), "models"}));
  }
}

// The help panel prints the two help lines of the cursor's row, each a row's EditHelpRow of
// EDIT_ROW_HELP_IDS; row 0 in mode 1 prints the system message alone.
TEST_F(EditPanelsTest, HelpPanelPrintsTheRowsTwoLines) {
  note(eb::game_data_table18_record::address, "system", 2, [this] { reg(R_V0) = 0x09600000 + reg(R_A1); });
  note(eb::ui_icon_caption_draw::address, "guide", 2);
  for (u32 row = 0; row < 8; ++row) {
    psp_store_u16(EDIT_ROW_HELP_IDS + EDIT_HELP_ROW_SIZE * row + EDIT_HELP_ROW_FIRST, 400 + 2 * row);
    psp_store_u16(EDIT_ROW_HELP_IDS + EDIT_HELP_ROW_SIZE * row + EDIT_HELP_ROW_SECOND, 401 + 2 * row);
  }
  const std::string window = "window " + signed_text(MENU) + " 40 100 400 90 255";
  const std::string guide = "guide " + signed_text(MENU) + " 0";
  auto line = [this](u32 id, u32 y) {
    return Log{"text " + signed_text(GAME) + " " + std::to_string(id),
               "measure " + signed_text(TEXTS) + " " + signed_text(0x09500000 + id), centred(id, y)};
  };
  struct Case {
    u32 row, mode;
  };
  for (const Case c : {Case{3, 0}, Case{7, 1}, Case{0, 0}}) {
    SCOPED_TRACE(c.row);
    psp_store_u32(TASK + EDIT_TASK_ROW, c.row);
    psp_store_u32(TASK + EDIT_TASK_MODE, c.mode);
    panel(et::edit_panel_help::address, 0);
    Log expected{window};
    for (const std::string& s : line(400 + 2 * c.row, 120)) expected.push_back(s);
    for (const std::string& s : line(401 + 2 * c.row, 152)) expected.push_back(s);
    expected.push_back(guide);
    expected.push_back("models");
    EXPECT_EQ(seen, expected);
  }
  psp_store_u32(TASK + EDIT_TASK_ROW, 0);
  psp_store_u32(TASK + EDIT_TASK_MODE, 1);
  panel(et::edit_panel_help::address, 0);
  EXPECT_EQ(seen, (Log{window, "system " + signed_text(GAME) + " 49",
                       "measure " + signed_text(TEXTS) + " " + signed_text(0x09600031),
                       "printf " + signed_text(TEXTS) + " 205 120 " +
                           signed_text(EDIT_SCREEN_LAYOUT + EDIT_SCREEN_LAYOUT_CENTRED_FORMAT) + " " + signed_text(0x09600031),
                       guide, "models"}));
}

TEST_F(EditPanelsTest, CentredTextArithmetic) {
  struct Case {
    u32 x, cells, width, expected;
  };
  const Case cases[] = {
      {240, 10, 14, 205},     // 240 - (7 x 10) / 2
      {240, 0, 14, 240},      // an empty string stays at the centre
      {240, 3, 15, 230},      // 15 / 2 = 7 cells of half width: 240 - 21 / 2
      {10, 10, 14, 0xFFE7},   // 10 - 35, masked to 16 bits
      {240, 4, 0x1FFFE, 242}, // the width as a signed halfword: 240 - ((-2 >> 1) x 4 >> 1)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    seen.clear();
    results["cells"] = c.cells;
    reg(R_A0) = 0xBAD;
    reg(R_A1) = c.x;
    reg(R_A2) = 77;
    reg(R_A3) = 0x09510000;
    reg(R_T0) = c.width;
    call(et::edit_text_centred::address);
    EXPECT_EQ(seen.back(), "printf " + signed_text(TEXTS) + " " + std::to_string(c.expected) + " 77 " +
                               signed_text(EDIT_SCREEN_LAYOUT + EDIT_SCREEN_LAYOUT_CENTRED_FORMAT) + " " + signed_text(0x09510000));
  }
}

}  // namespace
