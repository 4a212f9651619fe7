// The free-colour sub-screen: opening, the rows with their two row cases and the editor's starting
// column, and the editor: its columns, the presets, the colour bytes, the undo and leaving it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/lobby_task/box_screen_record.h"
#include "game_records/lobby_task/globals.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

// Calls colour_rgb_screen once per step with its callees replaced, then checks the returned
// buttons, the logged calls and the bytes left in the menu record. SetUp builds the guest state
// and the row-case table; run sets the sub-state, row, part and column before each call, so a test
// can call it repeatedly. Other bytes, such as the preset cursor, the layout flags and the colour
// entries, carry over between runs within a test. The fields free_parts and uniform are read when
// a callee runs and steer the screen's decisions.
constexpr u32 RECORD = 0x08A10000, STATE = 0x08A20000, PLAYERS = 0x08A30000, PLAYER = 0x08A38000;
constexpr u32 CONTEXT = 0x08A40000, SOUNDS = 0x08A50000;
// Two entry points inside colour_rgb_screen itself, reached through the row table; registering the
// lobby module must make them callable before a row is confirmed.
constexpr u32 ROW_ALL = 0x09ae1e78, ROW_PART = 0x09ae1ebc;
constexpr u32 CROSS = 0x4000, CIRCLE = 0x2000, LEFT = 0x0080, RIGHT = 0x0020;

using Log = std::vector<std::string>;

// Fixed eight-digit form, so a failed colour comparison prints readable bytes; the text and its
// terminator need 9 of the 16 chars.
std::string hex(u32 v) {
  char text[16];
  std::snprintf(text, sizeof text, "%08x", v);
  return text;
}

class ColourRgbScreenTest : public CallLinesTest {
 protected:
  u32 free_parts = 0;  // bit k: part k takes free colours
  // The answer of own_slot_extras_agree: nonzero means the parts share one free colour.
  u32 uniform = 1;

  // Puts byte 0 in the top bits, so a literal such as 0x17102030 reads in memory order. Byte 0 is
  // the one whose high nibble marks a cycling part.
  u32 entry(u32 k) {
    const u32 at = STATE + GAME_STATE_LOCAL_COLOURS + 4 * k;
    return psp_load_u8(at) << 24 | psp_load_u8(at + 1) << 16 | psp_load_u8(at + 2) << 8 | psp_load_u8(at + 3);
  }
  // The inverse of entry: 0x17102030 is stored as the bytes 17, 10, 20, 30.
  void set_entry(u32 k, u32 word) {
    const u32 at = STATE + GAME_STATE_LOCAL_COLOURS + 4 * k;
    for (u32 i = 0; i < 4; ++i) psp_store_u8(at + i, word >> (24 - 8 * i));
  }
  u32 byte_of(u32 offset) { return psp_load_u8(RECORD + offset); }

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    psp_store_u32(MENU_CONTEXT_PTR, CONTEXT);
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
    psp_store_u8(STATE + GAME_STATE_PLAYER_INDEX, 1);
    // Byte 0 runs from 0x00 to 0x04, so its high nibble is 0 and no part cycles until a test
    // changes an entry.
    for (u32 k = 0; k < 5; ++k) set_entry(k, 0x00102030 + 0x01010101 * k);
    // Row 0 goes to the case for all parts and rows 1 to 5 to the single-part case. The table has
    // six entries, so the screen must check the row before it jumps.
    const u32 cases[6] = {ROW_ALL, ROW_PART, ROW_PART, ROW_PART, ROW_PART, ROW_PART};
    for (u32 r = 0; r < 6; ++r) psp_store_u32(COLOUR_RGB_SCREEN_ROW_CASES + 4 * r, cases[r]);
    // Bits other than the editor's 0x10 are set, so the tests can see that opening and closing
    // change that bit alone: 0x101 to 0x111 and back.
    psp_store_u32(RECORD + BOX_SCREEN_RECORD_LAYOUT_FLAGS, 0x101);
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_PAD_ENABLE, 1);
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = PLAYER;
    });
    // Logs the cursor's offset in the record, 101 for the rows and 104 for the presets, and the
    // entry count. It moves nothing, so the cursor keeps its value.
    logged_line(eb::menu_cursor_input::address, "cursor +", [](const guest_call& c) {
      return c.name + std::to_string(c.arg(1) - RECORD) + " " + std::to_string(c.arg(3));
    }, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
    });
    logged_line(eb::menu_context_input_b::address, "columns", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(3));
    }, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      EXPECT_EQ(reg(R_A1), RECORD + BOX_SCREEN_RECORD_EDITOR_COLUMN);
      // Only RIGHT moves the column, wrapping from 4 to 0; the screen acts on the new column
      // within the same call.
      if ((reg(R_A2) & RIGHT) != 0) psp_store_u8(reg(R_A1), (psp_load_u8(reg(R_A1)) + 1) % 5);
    });
    logged_line(lt::own_piece_attr_equals::address, "check", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
      EXPECT_EQ(reg(R_A1), 3u);
      // The upper bits are set in both answers, so comparing the whole register with 1 would
      // refuse each part.
      reg(R_V0) = (free_parts >> reg(R_A2) & 1) != 0 ? 0x301 : 0x300;  // only the low byte counts
    });
    logged_line(lt::map6_by_table::address, "map", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
      // Row 1 gives part 4 and row 2 part 0. The mapping differs from row - 1, so a screen that
      // worked out the part from the row number would select the wrong one.
      reg(R_V0) = (reg(R_A1) + 3) % 5;
    });
    // Not logged, so the expected lists never show this question; its effect is seen in the
    // starting column and in which columns can be reached.
    fake_fn(lt::own_slot_extras_agree::address, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
      reg(R_V0) = uniform;
    });
    // Only records the call and changes no colour, as with the preset replacement below, so a
    // colour that differs afterwards was written by the screen itself.
    logged_line(lt::colour_rgb_value_adjust::address, "adjust", {}, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
    });
    logged_line(lt::colour_rgb_preset_apply::address, "preset", {}, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
    });
    // Logs the part argument, 255 for all parts. The player pointer checked here was fetched at
    // the start of the call and must survive the calls in between.
    logged_line(eb::character_byte_quads_set::address, "player", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), PLAYER);
      EXPECT_EQ(reg(R_A1), RECORD + BOX_SCREEN_RECORD_COLOUR_BACKUP);
    });
    // The second number is the sound: 19 confirm, 20 back, 21 refused, 23 column move.
    logged_line(eb::sound_effect_request::address, "sound", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1)) + " " + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
    });
  }

  // Returns the buttons left for the caller. The menu flags start as 0xFF, so 0xFB afterwards
  // means bit 0x4 was cleared and the rest kept.
  u32 run(u32 state, u32 buttons, u32 row = 0, u32 part = 0, u32 column = 1) {
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_COLOUR_STATE, state);
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_ROW_CURSOR, row);
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_SELECTED_PART, part);
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_EDITOR_COLUMN, column);
    psp_store_u32(CONTEXT + MENU_CONTEXT_MENU_FLAGS, 0xFF);
    clear_log();
    reg(R_A0) = RECORD;
    reg(R_A1) = buttons;
    call(lt::colour_rgb_screen::address);
    EXPECT_EQ(psp_load_u32(CONTEXT + MENU_CONTEXT_MENU_FLAGS), 0xFBu);  // cleared on every call
    return reg(R_V0);
  }
};

TEST_F(ColourRgbScreenTest, TheFirstCallOpensTheRows) {
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_FAST_STEP, 1);
  // 0x12000 with CROSS is 0x16000; cutting it to 16 bits leaves 0x6000, CIRCLE and CROSS. Circle
  // stays in the result because this sub-state does not consume it.
  EXPECT_EQ(run(0, 0x12000 | CROSS), static_cast<u32>(CIRCLE | CROSS));  // a u16 of buttons
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_COLOUR_STATE), 1u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_FAST_STEP), 0u);
  EXPECT_TRUE(lines().empty());
  EXPECT_EQ(run(4, CROSS), static_cast<u32>(CROSS));  // an unknown sub-state
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_COLOUR_STATE), 4u);
  EXPECT_TRUE(lines().empty());
}

// On the rows circle is left in the result, which is how the caller learns to close the
// sub-screen; only the editor and the leaving step remove it.
TEST_F(ColourRgbScreenTest, TheRowsPassCircleAndStepTheCursor) {
  EXPECT_EQ(run(1, CIRCLE | 0x10), static_cast<u32>(CIRCLE | 0x10));
  EXPECT_EQ(lines(), (Log{"cursor +101 6"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_COLOUR_STATE), 1u);
}

// The loop asks about all five parts without stopping, so part 3 overwrites part 1. Part 4, column
// 3 and preset cursor 7 are set beforehand to prove that opening replaces them.
TEST_F(ColourRgbScreenTest, RowAllSelectsTheLastFreeColourPart) {
  free_parts = 0x0A;  // parts 1 and 3
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_PRESET_CURSOR, 7);
  // Spoils byte 0 of each backup entry, so the comparison below fails if the backup is not
  // written.
  for (u32 k = 0; k < 5; ++k) psp_store_u8(RECORD + BOX_SCREEN_RECORD_COLOUR_BACKUP + 4 * k, 0xEE);
  EXPECT_EQ(run(1, CROSS, 0, 4, 3), static_cast<u32>(CROSS));
  EXPECT_EQ(lines(), (Log{"cursor +101 6", "check 0", "check 1", "check 2", "check 3", "check 4", "sound 0 19"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SELECTED_PART), 3u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_COLOUR_STATE), 2u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_EDITOR_COLUMN), 1u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_PRESET_CURSOR), 0u);
  EXPECT_EQ(psp_load_u32(RECORD + BOX_SCREEN_RECORD_LAYOUT_FLAGS), 0x111u);
  for (u32 k = 0; k < 20; ++k)  // the backup holds every part
    EXPECT_EQ(psp_load_u8(RECORD + BOX_SCREEN_RECORD_COLOUR_BACKUP + k),
              psp_load_u8(STATE + GAME_STATE_LOCAL_COLOURS + k));

  uniform = 0;  // parts of different colours start on the presets
  EXPECT_EQ(run(1, CROSS, 0, 4, 3), static_cast<u32>(CROSS));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_EDITOR_COLUMN), 0u);
}

// free_parts is 0, so the loop finds nothing: the old selection, the sub-state and the layout
// flags must stay as they were, and only the refusal sounds.
TEST_F(ColourRgbScreenTest, RowAllWithoutAFreeColourPartIsRefused) {
  EXPECT_EQ(run(1, CROSS, 0, 4), static_cast<u32>(CROSS));
  EXPECT_EQ(lines().back(), "sound 0 21");
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SELECTED_PART), 4u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_COLOUR_STATE), 1u);
  EXPECT_EQ(psp_load_u32(RECORD + BOX_SCREEN_RECORD_LAYOUT_FLAGS), 0x101u);
}

TEST_F(ColourRgbScreenTest, RowPartOpensTheEditorOnItsPart) {
  free_parts = 1u << 0;  // row 2 maps to part (2 + 3) % 5 = 0
  EXPECT_EQ(run(1, CROSS, 2, 4), static_cast<u32>(CROSS));
  // The map is asked twice, once for the part to check and again for the part to select.
  EXPECT_EQ(lines(), (Log{"cursor +101 6", "map 2", "check 0", "map 2", "sound 0 19"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SELECTED_PART), 0u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_EDITOR_COLUMN), 1u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_COLOUR_STATE), 2u);

  // Byte 0 is 0x17, high nibble 1, so the editor starts on column 0 although uniform is still 1: a
  // single part's row looks at its own entry.
  set_entry(0, 0x17102030);  // the part uses the cycling colour: the presets first
  EXPECT_EQ(run(1, CROSS, 2, 4), static_cast<u32>(CROSS));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_EDITOR_COLUMN), 0u);

  free_parts = 0;
  EXPECT_EQ(run(1, CROSS, 2, 4), static_cast<u32>(CROSS));
  EXPECT_EQ(lines(), (Log{"cursor +101 6", "map 2", "check 0", "sound 0 21"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_COLOUR_STATE), 1u);

  psp_store_u8(RECORD + BOX_SCREEN_RECORD_COLOUR_STATE, 1);
  // Row 6 skips the jump, so neither map nor check is logged and the refusal follows directly.
  EXPECT_EQ(run(1, CROSS, 6, 4), static_cast<u32>(CROSS));  // a row past the table finds nothing
  EXPECT_EQ(lines(), (Log{"cursor +101 6", "sound 0 21"}));
}

// Sub-state 3 takes one call to return to the rows. It removes circle from the result, so a button
// still held from leaving the editor does not close the sub-screen too.
TEST_F(ColourRgbScreenTest, LeavingTheEditorTakesOneCall) {
  psp_store_u32(RECORD + BOX_SCREEN_RECORD_LAYOUT_FLAGS, 0x111);
  EXPECT_EQ(run(3, CIRCLE | CROSS), static_cast<u32>(CROSS));
  EXPECT_TRUE(lines().empty());
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_COLOUR_STATE), 1u);
  EXPECT_EQ(psp_load_u32(RECORD + BOX_SCREEN_RECORD_LAYOUT_FLAGS), 0x101u);
}

TEST_F(ColourRgbScreenTest, OpenColumnsMoveOverAllFive) {
  uniform = 0;  // a single part's row does not ask whether the parts agree
  // Part 2's byte 0 is 0x02, so it does not cycle and the columns are open. RIGHT moves from 1 to
  // 2 before the column is tested, and the colour byte is adjusted in the same call.
  EXPECT_EQ(run(2, RIGHT, 1, 2, 1), RIGHT);
  EXPECT_EQ(lines(), (Log{"columns 5", "adjust"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_EDITOR_COLUMN), 2u);
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_PAD_ENABLE, 0);  // the colour bytes step only while shown
  EXPECT_EQ(run(2, 0x10, 1, 2, 3), 0x10u);
  EXPECT_EQ(lines(), (Log{"columns 5"}));
  // Column 4 is the undo, which does nothing without cross.
  EXPECT_EQ(run(2, 0x10, 1, 2, 4), 0x10u);
  EXPECT_EQ(lines(), (Log{"columns 5"}));
}

// With restricted columns the screen toggles by itself and menu_context_input_b is not called.
// Column 0 goes to 4 and any other column to 0, which is why 2 with RIGHT lands on 0 and not 3.
TEST_F(ColourRgbScreenTest, RestrictedColumnsToggleBetweenPresetsAndUndo) {
  set_entry(2, 0x15102030);  // the selected part cycles
  struct Case {
    u32 buttons, column, after;
    bool sound;
  } const cases[] = {{LEFT, 0, 4, true}, {RIGHT, 4, 0, true}, {RIGHT, 2, 0, true}, {0x10, 0, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    run(2, c.buttons, 1, 2, c.column);
    EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_EDITOR_COLUMN), c.after);
    // The move sound comes first when the column changes; without a left or right press the first
    // line is the preset cursor.
    EXPECT_EQ(!lines().empty() && lines().front() == "sound 0 23", c.sound);
  }
  // Row 0 with parts of different colours is restricted too; with one colour it is open.
  set_entry(2, 0x05102030);
  // Part 2 no longer cycles, so the outcome on row 0 rests on uniform alone: 0 toggles from column
  // 0 to 4, 1 lets the column input step it to 1.
  uniform = 0;
  run(2, RIGHT, 0, 2, 0);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_EDITOR_COLUMN), 4u);
  uniform = 1;
  run(2, RIGHT, 0, 2, 0);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_EDITOR_COLUMN), 1u);
  EXPECT_EQ(lines().front(), "columns 5");
}

TEST_F(ColourRgbScreenTest, ThePresetColumnListsElevenOrTwelvePresets) {
  // 0x1 and 0x4 give 0x5, which lacks the bit 0x2 that adds the twelfth preset, so the count stays
  // 11.
  psp_store_u8(STATE + GAME_STATE_MAKE_NOTICES, 0x1 | 0x4);  // other notices do not count
  EXPECT_EQ(run(2, 0x40, 1, 2, 0), 0x40u);
  EXPECT_EQ(lines(), (Log{"columns 5", "cursor +104 11"}));
  psp_store_u8(STATE + GAME_STATE_MAKE_NOTICES, 0x2);
  EXPECT_EQ(run(2, 0x40, 1, 2, 0), 0x40u);
  EXPECT_EQ(lines(), (Log{"columns 5", "cursor +104 12"}));
  // Circle is removed from the result even though cross was handled, so the caller does not close
  // the sub-screen; the confirm sound comes before the preset is applied.
  EXPECT_EQ(run(2, CROSS | CIRCLE, 1, 2, 0), static_cast<u32>(CROSS));
  EXPECT_EQ(lines(), (Log{"columns 5", "cursor +104 12", "sound 0 19", "preset"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_COLOUR_STATE), 2u);  // cross wins over circle
}

TEST_F(ColourRgbScreenTest, UndoBringsBackEveryPart) {
  // Twenty different bytes, 0xA0 to 0xB3, so a shifted or shortened copy shows: entry 0 must read
  // A0A1A2A3 and entry 4 B0B1B2B3.
  for (u32 k = 0; k < 20; ++k) psp_store_u8(RECORD + BOX_SCREEN_RECORD_COLOUR_BACKUP + k, 0xA0 + k);
  EXPECT_EQ(run(2, CROSS, 1, 2, 4), static_cast<u32>(CROSS));
  // The own player gets the backup before the sound is requested.
  EXPECT_EQ(lines(), (Log{"columns 5", "player 255", "sound 0 19"}));
  for (u32 k = 0; k < 5; ++k) EXPECT_EQ(entry(k), 0xA0A1A2A3u + 0x04040404u * k) << k;
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_COLOUR_STATE), 2u);  // the editor stays open

  EXPECT_EQ(run(2, CROSS, 1, 2, 2), static_cast<u32>(CROSS));  // cross on a colour byte does nothing
  EXPECT_EQ(lines(), (Log{"columns 5", "adjust"}));
}

// Starts on column 2, so the colour byte is still adjusted in the call that leaves. The editor bit
// is cleared at once, while the sub-state becomes 3 and returns to the rows on the next call.
TEST_F(ColourRgbScreenTest, CircleLeavesTheEditorKeepingTheColours) {
  psp_store_u32(RECORD + BOX_SCREEN_RECORD_LAYOUT_FLAGS, 0x111);
  psp_store_u8(RECORD + BOX_SCREEN_RECORD_CHOICE, 1);
  const u32 before = entry(2);
  EXPECT_EQ(run(2, CIRCLE | 0x10, 1, 2, 2), 0x10u);
  EXPECT_EQ(lines(), (Log{"columns 5", "adjust", "sound 0 20"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_COLOUR_STATE), 3u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_CHOICE), 0u);
  EXPECT_EQ(psp_load_u32(RECORD + BOX_SCREEN_RECORD_LAYOUT_FLAGS), 0x101u);
  // Leaving must not copy the backup over the entries; the colour read before the call has to be
  // there still.
  EXPECT_EQ(hex(entry(2)), hex(before));
}

}  // namespace
