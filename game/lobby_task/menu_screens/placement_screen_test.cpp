// The item-slot conversation's screen: its drawing by state, the slot rows' attributes and texts,
// the footer, and the held-item list's input.
#include "game/lobby_task/menu_screens/talk_screen_test_fixture.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/menu_context.h"

namespace {

using namespace talk_screen_test;

// Checks the placement screen's drawing and its list input by faking the slot and item queries and
// recording the text, panel, sound and cursor calls as lines. A test sets the query answers in the
// fixture's fields and the state, mode and cursors in the record, runs one entry, and compares the
// lines or the returned step. Because the queries are faked, the answers and the slot memory are
// independent, and a test that needs both must set both. The screen still reads item numbers and
// levels straight from the slots.
constexpr u32 RECORD = LOBBY + 0x12BB0;
constexpr u32 TEXTS = 0x08CD0000;
constexpr u32 PROGRESS = 0x08CE0000;
constexpr u32 MESSAGES = 0x08D00000;
constexpr u32 SLOTS = STATE + GAME_STATE_DRAW_RECORDS;

class PlacementScreenTest : public TalkScreenTest {
 protected:
  // Bit n of the two masks answers for slot n, so 7 opens all three. The other fields are returned
  // unchanged in v0, which lets a test hand back values other than 0 and 1.
  u32 open_mask = 7, filled_mask = 0, placeable = 0, boosts = 0, any_boostable = 0, any_empty = 0, buttons = 0;
  void SetUp() override {
    TalkScreenTest::SetUp();
    psp_store_u32(TEXT_SYSTEM_PTR, TEXTS);
    psp_store_u32(GAME_SUB_PROGRESS_PTR, PROGRESS);
    // Text k gets id 70 + k, so an expected message tells which entry was used: 70 and 71 footer,
    // 72 and 73 second line, 74 title, 75 empty slot, 76 to 78 the slot labels.
    for (u32 k = 0; k < 9; ++k) psp_store_u16(PLACEMENT_TEXT_IDS + 2 * k, 70 + k);
    psp_store_u16(PLACEMENT_ROW_X, 10);
    psp_store_u16(PLACEMENT_ROW_Y, 50);
    psp_store_u16(PLACEMENT_ROW_STEP, 20);
    psp_store_u16(PLACEMENT_TITLE_CENTRE, 177);
    psp_store_u16(PLACEMENT_TITLE_Y, 8);
    // Read as a signed halfword this is -4. The second line's y is 200 + 32 = 232.
    psp_store_u16(PLACEMENT_FOOTER_X, 0xFFFC);
    psp_store_u16(PLACEMENT_FOOTER_Y, 200);
    // Returns a distinct address for each id instead of real text, and the expected lines compare
    // that address.
    fake_fn(lt::lobby_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      reg(R_V0) = MESSAGES + reg(R_A1);
    });
    // The line holds the cursor, the colour and the row count; the checks pin the row array to +80
    // of the record.
    logged_line(game::game_sub::item_detail_panel_draw::address, "panel", [this](const guest_call& c) {
      return c.name + " " + std::to_string(static_cast<s32>(c.arg(1))) + " " + hex(c.arg(2)) + " " +
                    std::to_string(c.arg(5));
    }, [this] {
      EXPECT_EQ(reg(R_A0), PROGRESS);
      EXPECT_EQ(reg(R_A3), 1u);
      EXPECT_EQ(reg(R_T0), RECORD + 80);
    });
    fake_fn(lt::placement_slot_open::address, [this] { reg(R_V0) = (open_mask >> reg(R_A1)) & 1; });
    fake_fn(lt::placement_slot_filled::address, [this] { reg(R_V0) = (filled_mask >> reg(R_A1)) & 1; });
    fake_fn(lt::placement_item_placeable::address, [this] { reg(R_V0) = placeable; });
    fake_fn(lt::placement_item_boosts::address, [this] { reg(R_V0) = boosts; });
    fake_fn(lt::placement_any_slot_boostable::address, [this] { reg(R_V0) = any_boostable; });
    fake_fn(lt::placement_any_slot_empty::address, [this] { reg(R_V0) = any_empty; });
    logged_line(eb::text_set_layer::address, "layer", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    });
    // These calls are logged by name alone, because the tests look at their place in the order and
    // not at their arguments.
    for (auto [address, name] : {std::pair{u32{eb::ui_emit_2d_state::address}, "2d"},
                                 {u32{eb::text_set_attr_pair::address}, "size"},
                                 {u32{eb::text_set_attr_302::address}, "attr"}}) {
      logged_line(address, name, {});
    }
    logged_line(eb::ui_list_panel_draw::address, "marker", [](const guest_call& c) {
      return c.name + " " + std::to_string(static_cast<s32>(c.arg(3)));
    }, [this] {
      EXPECT_EQ(reg(R_A1), u32{PLACEMENT_MARKER_SPRITE});
      EXPECT_EQ(reg(R_A2), u32{PLACEMENT_MARKER_TABLE});
      EXPECT_EQ(reg(R_T0), 0xFFu);
      EXPECT_EQ(reg(R_T1), 0u);
    });
    // The fixed result 200 becomes the title's x, which is why the title line starts with 200,8.
    fake_fn(eb::text_x_right_aligned::address, [this] {
      EXPECT_EQ(reg(R_A2), 240u);  // 177 + 63
      EXPECT_EQ(reg(R_A3), 14u);
      reg(R_V0) = 200;
    });
    // A line reads x,y, then the attribute after an "a", then the format address and its argument.
    // The coordinates are printed signed.
    logged_line(eb::text_printf_attr::address, "printf", [](const guest_call& c) {
      return std::to_string(static_cast<s32>(c.arg(1))) + "," + std::to_string(static_cast<s32>(c.arg(2))) + " a" +
             std::to_string(c.arg(3)) + " " + hex(c.arg(4)) + " " + hex(c.arg(5));
    });
    // The item number is added to a base, so a drawn name shows which item was looked up: 163
    // gives 0x08E00000 + 163.
    fake_fn(eb::game_data_table1_record::address, [this] { reg(R_V0) = 0x08E00000 + reg(R_A1); });
    logged_line(eb::ui_text_line_draw::address, "footer", [this](const guest_call& c) {
      return c.name + " " + hex(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A1), u32{PLACEMENT_FOOTER_BOX});
    });
    logged_line(eb::text_printf_layout_attr::address, "second", [this](const guest_call& c) {
      return c.name + " " + std::to_string(static_cast<s32>(c.arg(1))) + "," + std::to_string(c.arg(2)) + " a" +
                    std::to_string(c.arg(3)) + " " + hex(c.arg(4));
    });
    fake_fn(eb::buttons_unless_blocked::address, [this] { reg(R_V0) = buttons; });
    logged_line(eb::sound_effect_request::address, "sound", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(2));
    });
    // The logged number is the row limit passed in a3, and the check ensures that the cursor moved
    // is the list cursor at +3, not the slot cursor at +2.
    logged_line(eb::menu_paged_cursor_input::address, "cursor rows", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(3));
    }, [this] {
      EXPECT_EQ(reg(R_A1), RECORD + 3);
    });
  }
  u32 run(u32 entry) {
    clear_log();
    reg(R_A0) = RECORD;
    call(entry);
    return reg(R_V0);
  }
  static void slot(u32 i, u32 item, u32 level) {
    psp_store_u16(SLOTS + 40 * i, item);
    psp_store_u16(SLOTS + 40 * i + 2, level);
  }
};

TEST_F(PlacementScreenTest, DrawsOnlyInItsStates) {
  // The cursor 2 and the count 5 have to reappear in the panel line. The colour differs for state
  // 3 alone; states 4 and 5 share the grey one.
  psp_store_u8(RECORD + 3, 2);
  psp_store_u32(RECORD + 76, 5);
  // The rows are drawn first (their marker leads), the panel last.
  for (auto [state, panel] : {std::pair{3u, "panel 2 8000c040 5"}, {4u, "panel 2 80808080 5"},
                              {5u, "panel 2 80808080 5"}, {0u, ""}, {6u, ""}, {0xFDu, ""}}) {
    // State 0xFD is sign-extended to -3, so it matches none of the drawn states and must leave the
    // log empty.
    psp_store_u8(RECORD, state);
    run(lt::placement_screen_draw::address);
    if (std::string(panel).empty()) {
      EXPECT_EQ(lines(), Log{}) << state;
    } else {
      ASSERT_GE(lines().size(), 6u);
      // Four setup calls (layer, 2d, size, attr) come before the marker, which puts it at index 4.
      EXPECT_EQ(lines()[4], "marker 0");
      EXPECT_EQ(lines().back(), panel);
    }
  }
}

TEST_F(PlacementScreenTest, RowsAndFooter) {
  // The three slots cover the three kinds of row. Names sit at x 10 + 42 = 52 and levels at 10 +
  // 154 = 164, rows are 20 apart from y 50, and the level is shown plus one, so a stored 1 prints
  // 2.
  open_mask = 3;  // slot 2 closed
  filled_mask = 2;
  slot(1, 163, 1);
  slot(0, 0, 0);
  psp_store_u8(RECORD, 3);
  // The slot cursor is a signed byte, so 0xFF must reach the marker call as -1.
  psp_store_u8(RECORD + 2, 0xFF);
  psp_store_u8(RECORD + 3, 0);
  psp_store_u32(RECORD + 76, 1);
  placeable = 1;
  psp_store_u8(MENU + MENU_CONTEXT_DRAW_LAYER, 3);
  run(lt::placement_rows_draw::address);
  EXPECT_EQ(psp_load_u8(MENU + MENU_CONTEXT_DRAW_LAYER), 10u);  // the panels' layer
  const std::string f = hex(PLACEMENT_TEXT_FORMAT);
  EXPECT_EQ(lines(), (Log{"layer 1", "2d", "size", "attr", "marker -1", "200,8 a5 " + f + " " + hex(MESSAGES + 74),
                      // slot 0: open and empty, takes the placeable item
                      "10,50 a0 " + f + " " + hex(MESSAGES + 76), "52,50 a0 " + f + " " + hex(MESSAGES + 75),
                      "164,50 a0 " + hex(PLACEMENT_LEVEL_FORMAT) + " 1",
                      // slot 1: filled
                      "10,70 a9 " + f + " " + hex(MESSAGES + 77), "52,70 a9 " + f + " " + hex(0x08E00000 + 163),
                      "164,70 a9 " + hex(PLACEMENT_LEVEL_FORMAT) + " 2",
                      // slot 2: closed
                      "10,90 a9 " + f + " " + hex(MESSAGES + 78), "52,90 a9 " + hex(PLACEMENT_CLOSED_NAME) + " 0",
                      "164,90 a9 " + hex(PLACEMENT_CLOSED_LEVEL) + " 0", "footer " + hex(MESSAGES + 70),
                      "second -4,232 a2 " + hex(MESSAGES + 72)}));
}

TEST_F(PlacementScreenTest, RowAttributesForABoost) {
  // placeable stays 0, which sends every open row down the boost branch, where the attribute
  // depends on the stored level and not on whether the slot is filled.
  open_mask = 7;
  slot(0, 93, 2);
  slot(1, 93, 1);
  slot(2, 0, 0);
  psp_store_u32(RECORD + 76, 1);
  psp_store_u8(RECORD + 3, 0);
  auto attrs = [this] {
    run(lt::placement_rows_draw::address);
    std::string a;
    // Each row prints its label exactly once, open or closed, so picking out the three label lines
    // and taking the digit after " a" gives one character per slot, in slot order.
    for (const auto& e : lines()) {
      if (e.find(" " + hex(PLACEMENT_TEXT_FORMAT) + " " + hex(MESSAGES + 76)) != std::string::npos ||
          e.find(" " + hex(PLACEMENT_TEXT_FORMAT) + " " + hex(MESSAGES + 77)) != std::string::npos ||
          e.find(" " + hex(PLACEMENT_TEXT_FORMAT) + " " + hex(MESSAGES + 78)) != std::string::npos) {
        a += e.substr(e.find(" a") + 2, 1);
      }
    }
    return a;
  };
  boosts = 1;
  EXPECT_EQ(attrs(), "900");  // level 2 refuses, levels 1 and 0 take
  boosts = 0;
  EXPECT_EQ(attrs(), "999");
  // With a count of 0 the cursor at 0 is past the end, so the item queries are skipped and the
  // answer in boosts must not matter.
  psp_store_u32(RECORD + 76, 0);  // nothing held: every row refuses
  boosts = 1;
  EXPECT_EQ(attrs(), "999");
}

TEST_F(PlacementScreenTest, FooterByState) {
  // The first footer line changes with the mode in state 5: mode 2 uses the list text 70, mode 1
  // the slot text 71. The second line depends on the state alone, so it is 73 in all three cases.
  for (auto [state, mode, first, second] : {std::tuple{4u, 0u, 71u, 73u}, {5u, 2u, 70u, 73u}, {5u, 1u, 71u, 73u}}) {
    psp_store_u8(RECORD, state);
    psp_store_u8(RECORD + 1, mode);
    run(lt::placement_rows_draw::address);
    EXPECT_EQ(lines()[lines().size() - 2], "footer " + hex(MESSAGES + first));
    EXPECT_EQ(lines().back(), "second -4,232 a2 " + hex(MESSAGES + second));
  }
  // Called directly in state 6, the rows are still drawn but the function stops before the footer,
  // so the last line must belong to a row.
  psp_store_u8(RECORD, 6);
  run(lt::placement_rows_draw::address);
  EXPECT_EQ(lines().back().rfind("footer", 0) == 0 || lines().back().rfind("second", 0) == 0, false);
}

TEST_F(PlacementScreenTest, ListInput) {
  psp_store_u32(RECORD + 76, 3);
  // The expected step is 0 for accepted, 2 for nothing decided and 3 for backed out. A cross press
  // tries boosting first and placing second, and each needs a suitable slot as well as a suitable
  // item: with any_boostable 0, a boosts of 1 does not help. The last case has three rows, which
  // make one page of 8.
  struct Case {
    u32 buttons, cursor, any_boostable, boosts, any_empty, placeable, want;
    Log log;
  } const cases[] = {
      {0x4000, 3, 1, 1, 1, 1, 2, {"sound 21"}},  // on no entry
      {0x4000, 0, 1, 1, 0, 0, 0, {"sound 19"}},
      {0x4000, 0, 1, 0, 1, 1, 0, {"sound 19"}},
      {0x4000, 0, 0, 1, 1, 0, 2, {"sound 21"}},
      {0x4000, 0, 1, 2, 1, 2, 2, {"sound 21"}},  // only exactly 1 counts
      {0x6000, 0, 0, 0, 0, 0, 2, {"sound 21"}},  // cross before circle
      {0x2000, 0, 0, 0, 0, 0, 3, {"sound 20"}},
      {0x0040, 0, 0, 0, 0, 0, 2, {"cursor rows 8"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.buttons) + " " + std::to_string(c.cursor));
    buttons = c.buttons;
    psp_store_u8(RECORD + 3, c.cursor);
    any_boostable = c.any_boostable;
    boosts = c.boosts;
    any_empty = c.any_empty;
    placeable = c.placeable;
    EXPECT_EQ(run(lt::placement_list_input::address), c.want);
    EXPECT_EQ(lines(), c.log);
  }
  // The limit is the count rounded up to whole pages of 8: 9 / 8 is 1 with a remainder, so two
  // pages and 16 rows, while 8 stays at 8 and an empty list gives 0. No button is pressed, yet the
  // cursor call is still made.
  for (auto [count, rows] : {std::pair{0u, 0u}, {8u, 8u}, {9u, 16u}, {15u, 16u}}) {
    psp_store_u32(RECORD + 76, count);
    buttons = 0;
    run(lt::placement_list_input::address);
    EXPECT_EQ(lines(), (Log{"cursor rows " + std::to_string(rows)}));
  }
}

}  // namespace
