// The own card sheet: the header and the box list's flag word by state, the name field's flags
// and its empty-comment box, the own or plain card panel, and the guide panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/work_area.h"
#include "game_records/lobby_task/box_screen_record.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

// Each object has its own guest address, so the checks on a0 in the fakes tell the lobby object,
// text system, menu context and player manager apart.
constexpr u32 MENU = 0x08A10000, CONTEXT = 0x08A20000, TEXTS = 0x08A30000, LOBBY = 0x08A40000;
constexpr u32 STATE = 0x08A50000, WORK = 0x08B00000, PLAYERS = 0x08A60000, PLAYER = 0x08A68000;
constexpr u32 COMMENT = 0x08A70000;

// Prints a register as signed, so a sign-extended 0xFFF0 reads -16. A flag word with its top bit
// set also turns negative, which does no harm because expected and logged values both go through
// here.
std::string n(u32 v) { return std::to_string(static_cast<s32>(v)); }

class OwnCardSheetTest : public CallLinesTest {
 protected:

  // A logging fake read as WHAT and the entry registers ARGS (a0-a3, t0-t3), in order.
  void logged(u32 address, const char* what, std::vector<int> args) {
    logged_args(address, what, std::move(args));
  }
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(MENU_CONTEXT_PTR, CONTEXT);
    psp_store_u32(TEXT_SYSTEM_PTR, TEXTS);
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    // Message ids: 41 must appear in the step 1 header and 40 in the step 0 header, so a swapped
    // id shows in the log.
    psp_store_u16(0x09B05096, 40);
    psp_store_u16(0x09B05098, 41);
    psp_store_u16(0x09B0AF04, 10);
    psp_store_u16(0x09B0AF06, 20);
    psp_store_u16(0x09B0AEF8, 30);
    // A negative y: the sheet must sign-extend the halfword, and the field and blank lines expect
    // -16, not 65520.
    psp_store_u16(0x09B0AEFA, 0xFFF0);
    psp_store_u16(0x09B0AF08, 200);
    psp_store_u16(0x09B0AF0A, 60);
    psp_store_u16(0x09B0AF0C, 70);
    psp_store_u16(0x09B0AF0E, 80);
    // One x offset per language, 0 to 30. The sheet subtracts it from the step 1 header's 200, so
    // language 6 gives 200 - 30 = 170.
    for (u32 l = 0; l < 7; ++l) psp_store_u16(0x09B0AF10 + 2 * l, 5 * l);
    logged(eb::text_set_attr_pair::address, "pair", {R_A1, R_A2});
    // The returned pointer carries the message id, and the header fake subtracts the base again.
    // The id in the header line therefore proves that the looked-up text reached the print call.
    fake_fn(lt::lobby_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      reg(R_V0) = 0x0CA00000 + reg(R_A1);
    });
    logged_line(eb::text_printf_layout::address, "header", [](const guest_call& c) {
      return c.name + " " + n(c.arg(3) - 0x0CA00000) + " " + n(c.arg(1)) + " " + n(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), TEXTS);
    });
    logged(lt::box_caption_draw::address, "caption", {});
    logged(lt::info_message_line_draw::address, "title", {});
    logged(eb::menu_table_text_draw::address, "table_text", {R_A1});
    logged(lt::twin_frame_marker_draw::address, "blank", {R_A1, R_A2, R_A3});
    // The six values are the kind record, the comment address, x, y, the flag word and the
    // constant 1.
    logged_line(eb::item_pair_compare_draw::address, "field", [this](const guest_call& c) {
      std::string line = c.name;
      for (const int k : {1, 2, 3, 4, 5, 6}) line += " " + n(c.arg(k));  // a1-a3, t0-t2
      return line;
    }, [this] { EXPECT_EQ(reg(R_A0), CONTEXT); });
    // The logged number is the player index from the game state. The PLAYER answer must come back
    // as a1 of the card panel.
    logged_line(eb::player_table_get::address, "player", [](const guest_call& c) {
      return c.name + " " + n(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      reg(R_V0) = PLAYER;
    });
    logged(lt::equip_skill_panel_draw::address, "card", {R_A1, R_A2, R_A3, R_T0});
    logged(lt::equip_skill_panel_empty_draw::address, "plain_card", {R_A1, R_A2, R_A3});
    logged(lt::box_list_draw::address, "list", {R_A1, R_A2, R_A3});
    logged(lt::guide_panel_draw::address, "guide", {R_A1});
    // The cursor is a signed halfword: 0xFFFC must reach the box list as -4.
    psp_store_u16(MENU + BOX_SCREEN_RECORD_EQUIP_CURSOR, 0xFFFC);
    psp_store_u32(MENU + BOX_SCREEN_RECORD_KIND_RECORD, 0x5151);
    // The view bits are ORed into the field flags, 0x140 | 0x03 = 0x143, and the list page below
    // into the panel option, 0x80000000 | 0x42.
    psp_store_u8(MENU + BOX_SCREEN_RECORD_VIEW, 0x03);
    psp_store_u8(MENU + BOX_SCREEN_RECORD_LIST_PAGE, 0x42);
    psp_store_u8(STATE + GAME_STATE_PLAYER_INDEX, 2);
  }
  // COMMENT is a guest address, not a text. With the defaults, byte53 of 1 keeps the own or other
  // bits out of the field flags, and a null comment still draws the field, not the blank box.
  void set(u32 step, u32 input, u32 select, u32 own, u32 byte53 = 1, u32 comment = 0) {
    psp_store_u8(MENU + BOX_SCREEN_RECORD_SCREEN_STEP, step);
    psp_store_u8(MENU + BOX_SCREEN_RECORD_INPUT_MODE, input);
    psp_store_u8(MENU + BOX_SCREEN_RECORD_SELECT_DIALOG, select);
    psp_store_u8(MENU + BOX_SCREEN_RECORD_OWN_CARD, own);
    psp_store_u8(MENU + BOX_SCREEN_RECORD_BYTE_53, byte53);
    psp_store_u32(MENU + BOX_SCREEN_RECORD_SELECTED, comment);
  }
  void run() {
    clear_log();
    reg(R_A0) = MENU;
    call(lt::own_card_sheet_draw::address);
  }
  // Wraps the lines a case expects in the calls made on every path: the glyph size first, then the
  // box list and the guide panel. FLAGS is the state's part alone; the always-set bits are added
  // here.
  static std::vector<std::string> frame(std::vector<std::string> middle, u32 flags) {
    std::vector<std::string> all = {"pair 14 14"};
    all.insert(all.end(), middle.begin(), middle.end());
    all.push_back("list -4 " + n(flags | 0x10000010) + " 2");
    all.push_back("guide 2");
    return all;
  }
};

// Input mode is on in all cases but one, so the body is a card panel and the header can be checked
// against a fixed remainder.
TEST_F(OwnCardSheetTest, HeadersAndFlagWordsByState) {
  const std::string card = "card " + n(PLAYER) + " 10 20 " + n(0x80000042);
  set(2, 1, 0, 1);
  run();
  EXPECT_EQ(lines(), frame({"player 2", card}, 0x08000000));
  // The first and last offsets of the table: the header x is 200 for language 0 and 170 for
  // language 6.
  for (const u32 language : {0u, 6u}) {
    SCOPED_TRACE(language);
    psp_store_u32(WORK + WORK_AREA_LANGUAGE, language);
    set(1, 1, 0, 1);
    run();
    EXPECT_EQ(lines(), frame({"header 41 " + n(200 - 5 * language) + " 60", "player 2", card}, 0x08000000));
  }
  set(0, 1, 1, 1);
  run();
  // The select dialog is tested before the input mode, so the caption replaces the header even
  // with input mode on.
  EXPECT_EQ(lines(), frame({"caption", "player 2", card}, 256));
  set(0, 1, 0, 1);
  run();
  EXPECT_EQ(lines(), frame({"header 40 70 80", "player 2", card}, 0x88000000));
  set(0, 0, 0, 1);
  run();
  // With input mode off, step 0 draws the title and table row 3 in place of the header. The own
  // card byte is set, but byte53 of 1 leaves the flags at 0x143.
  EXPECT_EQ(lines(), frame({"title", "table_text 3", "field " + n(0x5151) + " 0 30 -16 " + n(0x143) + " 1"}, 0x88000000));
  set(3, 1, 0, 0);
  run();
  // A step above 2 has no header and adds no style, so the list gets only the always-set bits.
  EXPECT_EQ(lines(), frame({"plain_card 10 20 0"}, 0));
}

TEST_F(OwnCardSheetTest, NameFieldFlagsAndComment) {
  // The sheet looks only at the first byte of the comment: 'A' makes it non-empty, the zero at
  // +0x100 makes it empty.
  psp_store_u8(COMMENT, 'A');
  psp_store_u8(COMMENT + 0x100, 0);
  // With byte53 at 0 the own card gives 0x143 | 0x10 = 0x153 and another card 0x143 | 0x18 =
  // 0x15B. The third case has a null address and the fourth an address of an empty text; only the
  // latter draws the blank box.
  const struct {
    u32 byte53, own, comment;
    std::string body;
  } CASES[] = {
      {0, 1, COMMENT, "field " + n(0x5151) + " " + n(COMMENT) + " 30 -16 " + n(0x153) + " 1"},
      {0, 0, COMMENT, "field " + n(0x5151) + " " + n(COMMENT) + " 30 -16 " + n(0x15B) + " 1"},
      {1, 0, 0, "field " + n(0x5151) + " 0 30 -16 " + n(0x143) + " 1"},
      {0, 0, COMMENT + 0x100, "blank 30 -16 255"},
  };
  // Step 2 draws no header, so the body line is all that stands between the common calls.
  for (const auto& c : CASES) {
    SCOPED_TRACE(c.body);
    set(2, 0, 0, c.own, c.byte53, c.comment);
    run();
    EXPECT_EQ(lines(), frame({c.body}, 0x08000000));
  }
}

}  // namespace
