// The answer panel: its box centred by the number of matching recipients, the title by answer,
// the names of the chosen recipients with that answer and the closing line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/eboot/menu_screens/menu_call_log.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/globals.h"

namespace {

namespace ge = game::eboot;

constexpr u32 VIEW = 0x08A00000;
constexpr u32 MENU = 0x08A94000;
constexpr u32 TEXT = 0x08A93000;
constexpr u32 LOBBY = 0x08A31000;
constexpr u32 TEXTS = 0x08A40000;

u32 entry(u32 j) { return VIEW + 44 + 28 * j; }

class AnswerPanelTest : public MenuLogTest {
 protected:
  void SetUp() override {
    MenuLogTest::SetUp();
    text_system = TEXT;
    psp_store_u32(0x089CBBEC, MENU);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXT);
    psp_store_u32(0x09B22D70, LOBBY);
    for (u32 i = 0; i < 48; ++i) psp_store_u16(0x09B05568 + 2 * i, 0x100 + i);
    fake_fn(game::lobby_task::lobby_msg_text::address, [this] { reg(R_V0) = TEXTS + reg(R_A1); });
    log_text_fn(ge::text_set_layer::address, "layer", {R_A1});
    log_text_fn(ge::text_set_attr_pair::address, "pair", {R_A1, R_A2});
    log_text_fn(ge::text_put_wide_at::address, "name", {R_A1, R_A2, R_A3});
    log_fn(ge::ui_emit_2d_state::address, "2d", {});
    log_fn(ge::ui_text_draw_style64::address, "box", {R_A1, R_A2, R_A3, R_T0, R_T1});
    log_fn(ge::ui_text_block_draw_centered::address, "title", {R_A1, R_A2, R_A3, R_T0, R_T1});
    log_fn(ge::text_draw_centered_record::address, "closing", {R_A1});
  }
  void recipient(u32 j, u32 kind, u32 answer) {
    psp_store_u16(entry(j), kind);
    psp_store_u16(entry(j) + 2, answer);
  }
  void draw(u32 answer) {
    seen.clear();
    reg(R_A0) = VIEW;
    reg(R_A1) = answer;
    run(ge::sheet_answer_panel_draw::address);
  }
  static std::string n(u32 v) { return std::to_string(static_cast<s32>(v)); }
};

TEST_F(AnswerPanelTest, OneRecipientByAnswer) {
  recipient(1, 2, 0);
  draw(0);  // h = 96: the box from 88, title at 112, the name at 128, the closing line at 144
  EXPECT_EQ(seen, (std::vector<std::string>{"layer 5", "2d", "box 120 88 240 96 255", "pair 14 14",
                                            "title 240 112 " + n(TEXTS + 0x100 + 34) + " 14 16", "pair 16 14",
                                            "name 212 128 " + n(entry(1) + 4), "pair 14 14", "closing 144"}));
  EXPECT_EQ(psp_load_u8(MENU + 1332), 14u);
  recipient(1, 2, 1);
  draw(1);  // h = 112: from 80, title at 104, the name at 136, closing at 152
  EXPECT_EQ(seen[2], "box 120 80 240 112 255");
  EXPECT_EQ(seen[4], "title 240 104 " + n(TEXTS + 0x100 + 41) + " 14 16");
  EXPECT_EQ(seen[6], "name 212 136 " + n(entry(1) + 4));
  EXPECT_EQ(seen[8], "closing 152");
}

TEST_F(AnswerPanelTest, CountsOnlyChosenRecipientsWithTheAnswer) {
  recipient(0, 2, 3);
  recipient(1, 2, 3);
  recipient(2, 2, 3);
  draw(3);  // h = 144: from 64
  EXPECT_EQ(seen[2], "box 120 64 240 144 255");
  EXPECT_EQ(seen[4], "title 240 88 " + n(TEXTS + 0x100 + 42) + " 14 16");
  EXPECT_EQ(seen[6], "name 212 120 " + n(entry(0) + 4));
  EXPECT_EQ(seen[8], "name 212 152 " + n(entry(2) + 4));
  EXPECT_EQ(seen[10], "closing 168");
  recipient(0, 1, 2);  // the right answer but not chosen
  recipient(1, 2, 1);  // chosen with another answer
  recipient(2, 2, 2);
  draw(2);  // one name: h = 96
  EXPECT_EQ(seen[2], "box 120 88 240 96 255");
  EXPECT_EQ(seen[4], "title 240 112 " + n(TEXTS + 0x100 + 33) + " 14 16");
  EXPECT_EQ(seen[6], "name 212 128 " + n(entry(2) + 4));
  EXPECT_EQ(seen.size(), 9u);
  recipient(2, 0, 0);
  draw(2);  // nobody: the title and the closing line
  EXPECT_EQ(seen[2], "box 120 96 240 80 255");
  EXPECT_EQ(seen.back(), "closing 136");
  EXPECT_EQ(seen.size(), 8u);
}

}  // namespace
