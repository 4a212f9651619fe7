// The lottery conversation's drawing step, its two windows, the funds box and the lists' set-up.
#include "game/lobby_task/menu_screens/talk_screen_test_fixture.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/menu_context.h"

namespace {

using namespace talk_screen_test;

// The record's fields that these tests use: the state at +0, the option and tier cursors at +2 and
// +3, and the option and tier row limits at +5 and +6.
constexpr u32 RECORD = LOBBY + 0x12C5C;
constexpr u32 TEXTS = 0x08CD0000;
constexpr u32 WORK = 0x08CE0000;
constexpr u32 CONDITIONS = 0x08CF0000;
constexpr u32 MESSAGES = 0x08D00000;  // lobby_msg_text answers MESSAGES + id
constexpr u32 FILLER = 0x08D10000;

// The panels and the funds box run for real with their text services faked.
class LotteryPanelTest : public TalkScreenTest {
 protected:
  // The numbers that the two progress checks answer with yes; a number not listed here gets a no.
  std::vector<u32> conditions, operations;
  s32 funds = 0;
  void SetUp() override {
    TalkScreenTest::SetUp();
    psp_store_u32(TEXT_SYSTEM_PTR, TEXTS);
    psp_store_u32(WORK_AREA_PTR, WORK);
    psp_store_u32(ID_CONDITION_OBJECT_PTR, CONDITIONS);
    // The menu's draw layer is read during the text layer call, so "layer 0 menu 9" also proves
    // that the menu layer was stored first.
    logged_line(eb::text_set_layer::address, "layer", {}, [this] {
      note(" " + std::to_string(reg(R_A1)) + " menu " +
                    std::to_string(psp_load_u8(MENU + MENU_CONTEXT_DRAW_LAYER)));
    });
    logged_line(eb::ui_emit_2d_state::address, "2d", {});
    logged_line(eb::text_set_attr_pair::address, "size", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1)) + " " + std::to_string(c.arg(2));
    });
    logged_line(eb::text_set_attr_302::address, "attr", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    });
    fake_fn(lt::lobby_msg_text::address, [this] { reg(R_V0) = MESSAGES + reg(R_A1); });
    logged_line(eb::text_x_centered::address, "centre", [this](const guest_call& c) {
      return c.name + " " + hex(c.arg(1)) + " on " + std::to_string(static_cast<s32>(c.arg(2)));
    }, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      EXPECT_EQ(reg(R_A3), 14u);
      // The result is wider than 16 bits on purpose: the title x is a halfword, so only 0x77 may
      // reach the window.
      reg(R_V0) = 0x10077;
    });
    // The colour is read from the window at +24 while it is drawn, which holds the panels to
    // storing it before this call. The cursor prints as signed to show its sign extension.
    logged_line(eb::ui_list_panel_draw::address, "window", {}, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      EXPECT_EQ(reg(R_T0), 0xFFu);
      EXPECT_EQ(reg(R_T1), 0u);
      note(" " + hex(reg(R_A1)) + " " + hex(reg(R_A2)) + " cursor " +
                    std::to_string(static_cast<s32>(reg(R_A3))) + " colour " + hex(psp_load_u32(reg(R_A1) + 24)));
    });
    fake_fn(eb::game_data_table0_record::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      EXPECT_EQ(reg(R_A1), 44u);
      reg(R_V0) = FILLER;
    });
    // The position prints as signed because the panels sign-extend the window's halfwords. The
    // last value is the format's argument: the cost on a tier row, 0 on option and filler rows.
    logged_line(eb::text_printf_attr::address, "row", [this](const guest_call& c) {
      return c.name + " " + std::to_string(static_cast<s32>(c.arg(1))) + "," +
                    std::to_string(static_cast<s32>(c.arg(2))) + " attr " + std::to_string(c.arg(3)) + " " +
                    hex(c.arg(4)) + " " + std::to_string(c.arg(5));
    }, [this] {
      EXPECT_EQ(reg(R_A0), TEXTS);
    });
    fake_fn(lt::lottery_can_afford::address, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
      // Tiers 0 and 1 are affordable and the rest are not, so a row can lie below the limit and
      // still be drawn with attribute 9.
      reg(R_V0) = reg(R_A1) <= 1 ? 1 : 0;
    });
    logged_line(eb::ui_text_box_draw_set158::address, "box", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1)) + " " + std::to_string(c.arg(2)) + " " +
                    std::to_string(c.arg(3)) + " " + std::to_string(c.arg(4)) + " " + std::to_string(c.arg(5));
    }, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
    });
    logged_line(eb::text_printf::address, "print", [this](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1)) + "," + std::to_string(c.arg(2)) + " " + hex(c.arg(3)) +
                    " " + std::to_string(static_cast<s32>(c.arg(4)));
    }, [this] {
      EXPECT_EQ(reg(R_A0), TEXTS);
    });
    fake_fn(game::game_sub::id_condition_checks::address, [this] {
      EXPECT_EQ(reg(R_A0), CONDITIONS);
      // Both answers carry a set upper byte, so a caller that tests the whole word instead of its
      // low byte would take a no for a yes.
      reg(R_V0) = std::find(conditions.begin(), conditions.end(), reg(R_A1)) != conditions.end() ? 0x101 : 0x100;
    });
    fake_fn(game::game_sub::record_op_dispatch15::address, [this] {
      EXPECT_EQ(reg(R_A0), CONDITIONS);
      reg(R_V0) = std::find(operations.begin(), operations.end(), reg(R_A1)) != operations.end() ? 0x201 : 0x200;
    });
    psp_store_u16(NO_ENTRY_TEXT_ID, 44);
    psp_store_u16(LOTTERY_OPTION_TITLE_ID, 50);
    psp_store_u16(LOTTERY_TIER_TITLE_ID, 51);
    for (u32 i = 0; i < 7; ++i) psp_store_u16(LOTTERY_OPTION_TEXT_IDS + 2 * i, 60 + i);
    for (u32 i = 0; i < 5; ++i) psp_store_u16(LOTTERY_COSTS + 2 * i, 100 * (i + 1));
    // Both windows get the same geometry. The title centre is 100 + (129 >> 1) = 164, the text x
    // 0xFFF8 is -8, and row n lies at 40 + 20 * n, so row 3 is at 100.
    for (u32 w : {u32{LOTTERY_OPTION_WINDOW}, u32{LOTTERY_TIER_WINDOW}}) {
      psp_store_u16(w + 0, 100);
      psp_store_u16(w + 4, 0x81);  // centre 100 + 64
      psp_store_u16(w + 12, 0xFFF8);
      psp_store_u16(w + 14, 40);
      psp_store_u16(w + 16, 20);
    }
  }
  // The colour matters only to the two panel routines, which take it in a1. The screen draw picks
  // its own colours, and the funds box and the set-ups do not read it.
  void run(u32 entry, u32 colour = 0) {
    clear_log();
    reg(R_A0) = RECORD;
    reg(R_A1) = colour;
    call(entry);
  }
  // The log lines that both panels produce before their first row, in call order. The title and
  // filler look-ups are faked without logging, so they do not appear. The cursor is passed already
  // sign-extended: 0xFFFFFFFF prints as -1.
  static Log head(u32 window, u32 title, u32 cursor, u32 colour) {
    return {"layer 0 menu 9", "2d", "size 14 14", "attr 0", "centre " + hex(MESSAGES + title) + " on 164",
            "window " + hex(window) + " " + hex(MESSAGES + title) + " cursor " + std::to_string(static_cast<s32>(cursor)) +
                " colour " + hex(colour)};
  }
};

TEST_F(LotteryPanelTest, WindowsByState) {
  auto windows = [this](u32 state) {
    psp_store_u8(RECORD, state);
    run(lt::lottery_screen_draw::address);
    Log shown;
    for (const auto& e : lines()) {
      // Shortens a window line to its address and colour: "window " is seven characters, the
      // address is seven hex digits, and the colour is the last eight.
      if (e.rfind("window", 0) == 0) shown.push_back(e.substr(7, 7) + " " + e.substr(e.size() - 8));
      if (e.rfind("box", 0) == 0) shown.push_back("funds");
    }
    return shown;
  };
  const std::string option = hex(LOTTERY_OPTION_WINDOW), tier = hex(LOTTERY_TIER_WINDOW);
  // The list being chosen from has the active colour 8000c040 and a list already passed has
  // 80808080. In state 4 neither list is active, so both have the latter.
  EXPECT_EQ(windows(2), (Log{option + " 8000c040", "funds"}));
  EXPECT_EQ(windows(3), (Log{option + " 80808080", tier + " 8000c040", "funds"}));
  EXPECT_EQ(windows(4), (Log{option + " 80808080", tier + " 80808080", "funds"}));
  // The state is compared as a whole signed byte, so 0x82 is not taken for 2. In these states not
  // even the text state is set up, hence the empty log.
  for (u32 s : {0u, 1u, 5u, 8u, 0x82u, 0xFFu}) {
    EXPECT_EQ(windows(s), Log{}) << s;
    EXPECT_EQ(lines(), Log{});
  }
}

// Rows 0 to 2 lie below the limit of 3 and show their texts; rows 3 to 6 show the filler with
// attribute 9. The cursor 5 is past the limit and still reaches the window unchanged, as the
// drawing does not clamp it.
TEST_F(LotteryPanelTest, OptionRowsUpToTheLimit) {
  psp_store_u8(RECORD + 2, 5);
  psp_store_u8(RECORD + 5, 3);
  run(lt::lottery_option_panel_draw::address, 0x8000C040);
  Log want = head(LOTTERY_OPTION_WINDOW, 50, 5, 0x8000C040);
  for (u32 row = 0; row < 7; ++row) {
    want.push_back("row -8," + std::to_string(40 + 20 * row) + (row < 3 ? " attr 0 " + hex(MESSAGES + 60 + row)
                                                                         : " attr 9 " + hex(FILLER)) +
                   " 0");
  }
  EXPECT_EQ(lines(), want);
  EXPECT_EQ(psp_load_u16(LOTTERY_OPTION_WINDOW + 36), 0x77u);
}

// With a limit of 4, rows 0 and 1 are affordable, rows 2 and 3 show their cost with attribute 9,
// and row 4 is the filler. The cursor byte 0xFF arrives as -1.
TEST_F(LotteryPanelTest, TierRowsWithTheirCosts) {
  psp_store_u8(RECORD + 3, 0xFF);
  psp_store_u8(RECORD + 6, 4);
  // Languages 5 and 2 have cost formats of their own; others, here 0 and 3, use the general one.
  for (auto [language, format] : {std::pair{5u, u32{LOTTERY_COST_FORMAT_5}}, {2u, u32{LOTTERY_COST_FORMAT_2}},
                                  {0u, u32{LOTTERY_COST_FORMAT}}, {3u, u32{LOTTERY_COST_FORMAT}}}) {
    SCOPED_TRACE(language);
    psp_store_u32(WORK + 0xF7A574, language);
    run(lt::lottery_tier_panel_draw::address, 0x80808080);
    Log want = head(LOTTERY_TIER_WINDOW, 51, 0xFFFFFFFF, 0x80808080);
    for (u32 row = 0; row < 5; ++row) {
      const std::string y = std::to_string(40 + 20 * row);
      want.push_back(row < 4 ? "row -8," + y + " attr " + (row <= 1 ? "0 " : "9 ") + hex(format) + " " +
                                   std::to_string(100 * (row + 1))
                             : "row -8," + y + " attr 9 " + hex(FILLER) + " 0");
    }
    EXPECT_EQ(lines(), want);
  }
}

TEST_F(LotteryPanelTest, FundsBox) {
  for (auto [language, format] : {std::pair{5u, u32{FUNDS_FORMAT_5}}, {2u, u32{FUNDS_FORMAT_2}},
                                  {1u, u32{FUNDS_FORMAT}}}) {
    psp_store_u32(WORK + 0xF7A574, language);
    // The amount does not fit in 16 bits, so it shows that the balance is read as a full word,
    // unlike the halfword tier costs.
    psp_store_u32(STATE + GAME_STATE_SECOND_BALANCE, 123456);
    run(lt::funds_box_draw::address);
    EXPECT_EQ(lines(), (Log{"layer 0 menu 9", "2d", "size 14 14", "attr 0", "box 360 0 112 24 255",
                        "print 396,6 " + hex(format) + " 123456"}));
  }
}

// The checks run in order and the first yes decides: condition 120 gives 7 although operation 5
// alone would give 6, and 5 wins over 4 in the same way. With no yes the limit is 3.
TEST_F(LotteryPanelTest, OptionLimitByProgress) {
  struct Case {
    std::vector<u32> conditions, operations;
    u32 limit;
  } const cases[] = {{{101}, {}, 7}, {{120}, {5}, 7}, {{}, {5, 4}, 6}, {{}, {4}, 5}, {{}, {}, 3}};
  for (const Case& c : cases) {
    conditions = c.conditions;
    operations = c.operations;
    // A cursor away from row 0 makes its reset visible.
    psp_store_u8(RECORD + 2, 4);
    run(lt::lottery_option_menu_setup::address);
    EXPECT_EQ(psp_load_u8(RECORD + 2), 0u);
    EXPECT_EQ(psp_load_u8(RECORD + 5), c.limit);
  }
}

// Operation 11 is asked first and gives 5 whatever the option. Conditions 120 and 101 give one row
// less for options 4 and 5 but not for 6, while operation 7 does so for every option from 4 up.
// That last comparison is signed, so an option byte of 0xFF is -1 and keeps the limit of 4.
TEST_F(LotteryPanelTest, TierLimitByProgressAndOption) {
  struct Case {
    std::vector<u32> conditions, operations;
    u32 option, limit;
  } const cases[] = {
      {{120}, {11}, 4, 5}, {{120}, {}, 3, 5}, {{120}, {}, 4, 4}, {{120}, {}, 5, 4}, {{120}, {}, 6, 5},
      {{38}, {}, 5, 4},    {{103}, {}, 0, 4}, {{101}, {}, 4, 3}, {{101}, {}, 6, 4}, {{}, {7}, 3, 4},
      {{}, {7}, 4, 3},     {{}, {7}, 6, 3},   {{}, {7}, 0xFF, 4}, {{}, {6}, 0, 3}, {{}, {3}, 0, 2},
      {{}, {}, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.option) + " " + std::to_string(c.limit));
    conditions = c.conditions;
    operations = c.operations;
    // The option cursor is an input here: the tier set-up reads the option chosen before it and
    // resets only the tier cursor.
    psp_store_u8(RECORD + 2, c.option);
    psp_store_u8(RECORD + 3, 2);
    run(lt::lottery_tier_menu_setup::address);
    EXPECT_EQ(psp_load_u8(RECORD + 3), 0u);
    EXPECT_EQ(psp_load_u8(RECORD + 6), c.limit);
  }
}

}  // namespace
