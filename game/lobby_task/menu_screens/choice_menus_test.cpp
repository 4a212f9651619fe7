// The mode-45 conversation's option input, payment and option panel.
#include "game/lobby_task/menu_screens/talk_screen_test_fixture.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/menu_context.h"

namespace {

using namespace talk_screen_test;

// The tests address the record by offset: +2 is the cursor and +3 the chosen option.
constexpr u32 RECORD = LOBBY + 0x12BA8;
constexpr u32 TEXTS = 0x08CD0000;
constexpr u32 MESSAGES = 0x08CE0000;  // lobby_msg_text answers MESSAGES + id

// Fakes each callee of the three routines and logs those with an effect, so a test can compare the
// full call sequence. The option table values are picked to expose sign and width handling.
class ChoiceMenusTest : public TalkScreenTest {
 protected:
  u32 buttons = 0;
  void SetUp() override {
    TalkScreenTest::SetUp();
    psp_store_u32(TEXT_SYSTEM_PTR, TEXTS);
    fake_fn(eb::buttons_unless_blocked::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      reg(R_V0) = buttons;
    });
    logged_line(eb::sound_effect_request::address, "sound", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      EXPECT_EQ(reg(R_A1), 0u);
      // Together with a0 to a2 and the stack word below, this covers all nine arguments of the
      // sound request.
      for (int r : {R_A3, R_T0, R_T1, R_T2, R_T3}) EXPECT_EQ(reg(r), 0u);
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
    });
    logged_line(lt::cursor_step_wrap::address, "cursor", [](const guest_call& c) {
      // The cast shows a sign-extended cursor as a negative number, so 0xFF is logged as -1 and
      // not as 4294967295.
      return c.name + " " + std::to_string(static_cast<s32>(c.arg(1))) + " of " + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      // Wider than a byte on purpose: the input routine must keep the low byte, so the cursor
      // becomes 2.
      reg(R_V0) = 0x302;
    });
    logged_line(lt::lobby_menu_sound::address, "menu sound", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
    });
    logged_line(eb::balance_add_clamped::address, "counter", [](const guest_call& c) {
      return c.name + " " + std::to_string(static_cast<s32>(c.arg(1)));
    }, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
    });
    logged_line(eb::text_set_layer::address, "layer", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), TEXTS);
    });
    on(eb::ui_emit_2d_state::address, MENU, "2d");
    logged_line(eb::text_set_attr_pair::address, "size", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1)) + " " + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), TEXTS);
    });
    logged_line(eb::text_set_attr_302::address, "attr", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), TEXTS);
    });
    logged_line(eb::ui_list_panel_draw::address, "sprite", {}, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      EXPECT_EQ(reg(R_A1), u32{CHOICE_CURSOR_SPRITE});
      EXPECT_EQ(reg(R_A2), 0u);
      EXPECT_EQ(reg(R_T0), 0xFFu);
      EXPECT_EQ(reg(R_T1), 0u);
      // The colour is read from guest memory during the call, which proves it was stored before
      // the sprite was drawn.
      note(" " + std::to_string(static_cast<s32>(reg(R_A3))) + " " +
                    hex(psp_load_u32(CHOICE_CURSOR_COLOUR)));
    });
    fake_fn(lt::lobby_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      // The fake address carries the message id, so a logged text pointer shows which id was
      // looked up.
      reg(R_V0) = MESSAGES + reg(R_A1);
    });
    logged_line(eb::text_printf::address, "print", [this](const guest_call& c) {
      return c.name + " " + std::to_string(static_cast<s32>(c.arg(1))) + "," +
                    std::to_string(static_cast<s32>(c.arg(2))) + " " + hex(c.arg(3));
    }, [this] {
      EXPECT_EQ(reg(R_A0), TEXTS);
    });
    logged_line(eb::ui_text_line_draw::address, "line", [this](const guest_call& c) {
      return c.name + " " + hex(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      EXPECT_EQ(reg(R_A1), u32{CHOICE_DESCRIPTION_BOX});
      EXPECT_EQ(reg(R_A3), 0xFFu);
    });
    psp_store_u16(CHOICE_OPTION_X, 0xFFF0);  // -16
    // Rows are 16 apart and the sum is cut to a signed halfword: 0x7FF0 is 32752, 0x8000 becomes
    // -32768 and 0x8010 becomes -32752.
    psp_store_u16(CHOICE_OPTION_Y, 0x7FF0);
    psp_store_u16(CHOICE_OPTION_SPACING, 16);
    for (u32 i = 0; i < 3; ++i) {
      psp_store_u16(CHOICE_OPTION_TEXT_IDS + 2 * i, 10 + i);
      psp_store_u16(CHOICE_DESCRIPTION_TEXT_IDS + 2 * i, 20 + i);
    }
  }
  // Sets a0 alone, so a caller can load a1 beforehand. It also clears the log, so lines() holds
  // just this call.
  u32 run(u32 entry) {
    clear_log();
    reg(R_A0) = RECORD;
    call(entry);
    return reg(R_V0);
  }
};

TEST_F(ChoiceMenusTest, OptionInput) {
  // With cross and circle held together (0x6000) cross wins. Both answers leave the cursor at 1
  // and skip the cursor step; any other pad runs the step and returns 2.
  struct Case {
    u32 buttons, want;
    Log log;
    u32 cursor;
  } const cases[] = {
      {0x4000, 0, {"sound 19"}, 1},
      {0x6000, 0, {"sound 19"}, 1},
      {0x2000, 3, {"sound 20"}, 1},
      {0x0010, 2, {"cursor 1 of 3"}, 2},
      {0, 2, {"cursor 1 of 3"}, 2},
      {0x0001, 2, {"cursor 1 of 3"}, 2},  // SELECT alone is no answer
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.buttons);
    buttons = c.buttons;
    psp_store_u8(RECORD + 2, 1);
    EXPECT_EQ(run(lt::choice_option_input::address), c.want);
    EXPECT_EQ(lines(), c.log);
    EXPECT_EQ(psp_load_u8(RECORD + 2), c.cursor);
  }
  buttons = 0;
  psp_store_u8(RECORD + 2, 0xFF);  // read signed
  run(lt::choice_option_input::address);
  EXPECT_EQ(lines(), (Log{"cursor -1 of 3"}));
}

TEST_F(ChoiceMenusTest, PayKeepsTheOption) {
  psp_store_u8(RECORD + 2, 2);
  psp_store_u8(RECORD + 3, 0);
  run(lt::choice_pay::address);
  // The sound comes before the payment, and the price reaches the counter as a negative amount.
  EXPECT_EQ(lines(), (Log{"menu sound 8", "counter -300"}));
  EXPECT_EQ(psp_load_u8(RECORD + 3), 2u);
}

TEST_F(ChoiceMenusTest, PanelDimsTheOtherRowsUnderTheConfirmation) {
  psp_store_u8(RECORD + 2, 1);
  const Log head = {"layer 1", "2d", "size 14 14", "attr 0"};
  // The ATTR entries are placeholders that keep the indices in step with the rows; the loop below
  // pushes the real attribute lines instead.
  const Log rows_tail = {"print -16,32752 " + hex(MESSAGES + 10), "ATTR", "print -16,-32768 " + hex(MESSAGES + 11),
                         "ATTR", "print -16,-32752 " + hex(MESSAGES + 12), "line " + hex(MESSAGES + 21)};
  // The last colour differs from the first by one bit and still dims, so the whole word is
  // compared.
  for (auto [colour, dimmed] : {std::pair{0x8000C040u, false}, {0x80808080u, true}, {0x8000C041u, true}}) {
    SCOPED_TRACE(colour);
    // Cleared on each pass, so the 10 checked at the end must come from this draw.
    psp_store_u8(MENU + MENU_CONTEXT_DRAW_LAYER, 0);
    reg(R_A1) = colour;
    run(lt::choice_panel_draw::address);
    Log want = head;
    want.push_back("sprite 1 " + hex(colour));
    const char* other = dimmed ? "attr 10" : "attr 0";
    want.push_back(other);
    want.push_back(rows_tail[0]);
    // The highlighted row keeps attribute 0 under every colour, as the cursor was set to row 1.
    want.push_back("attr 0");  // the cursor's row
    want.push_back(rows_tail[2]);
    want.push_back(other);
    want.push_back(rows_tail[4]);
    // The description follows the cursor: row 1 uses id 20 + 1 = 21, drawn once after the three
    // rows.
    want.push_back(rows_tail[5]);
    EXPECT_EQ(lines(), want);
    EXPECT_EQ(psp_load_u8(MENU + MENU_CONTEXT_DRAW_LAYER), 10u);
  }
}

}  // namespace
