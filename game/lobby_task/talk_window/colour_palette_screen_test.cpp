// The palette colour sub-screen: opening, the rows with their two row cases (every part, one part),
// and the colour list that writes the palette nibble to the parts and the own player object.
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

// Drives the palette colour sub-screen one call at a time against a record, game state and player
// object at fixed guest addresses. SetUp fills that memory and replaces the routines the
// sub-screen calls with fakes that check their arguments and, where they are logged, leave one
// line per call. run() sets the sub-state and the cursors, makes the call and returns the button
// word that comes back. The tests then compare that word, the record bytes, the colour entries and
// the order of the logged lines.
constexpr u32 RECORD = 0x08A10000, STATE = 0x08A20000, PLAYERS = 0x08A30000, PLAYER = 0x08A38000;
constexpr u32 CONTEXT = 0x08A40000, SOUNDS = 0x08A50000;
constexpr u32 ROW_ALL = 0x09ae19ec, ROW_PART = 0x09ae1a20;
constexpr u32 CROSS = 0x4000, CIRCLE = 0x2000;

std::string hex(u32 v) {
  char text[16];
  std::snprintf(text, sizeof text, "%08x", v);
  return text;
}

class ColourPaletteScreenTest : public CallLinesTest {
 protected:
  u32 palette_parts = 0;  // bit k: part k takes palette colours; bit 5: the any-part check
  // Added to the cursor byte by the faked cursor input; at 0 the row or colour given to run()
  // stays as it is.
  s32 cursor_move = 0;

  u32 entry(u32 k) {
    const u32 at = STATE + GAME_STATE_LOCAL_COLOURS + 4 * k;
    return psp_load_u8(at) << 24 | psp_load_u8(at + 1) << 16 | psp_load_u8(at + 2) << 8 | psp_load_u8(at + 3);
  }
  // Writes the top byte of the word first, so 0x50102030 becomes the bytes 50 10 20 30 and the
  // palette nibble is the low half of the first one.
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
    // Each entry differs in both nibbles of its first byte (50, 61, 72, 83, 94), so a write to the
    // wrong part or a lost high nibble shows up in the comparison.
    for (u32 k = 0; k < 5; ++k) set_entry(k, 0x50102030 + 0x11010101 * k);
    // Row 0 has its own case and rows 1 to 5 share the other; the table has no word for row 6.
    const u32 cases[6] = {ROW_ALL, ROW_PART, ROW_PART, ROW_PART, ROW_PART, ROW_PART};
    for (u32 r = 0; r < 6; ++r) psp_store_u32(COLOUR_PALETTE_ROW_CASES + 4 * r, cases[r]);
    psp_store_u32(CONTEXT + MENU_CONTEXT_MENU_FLAGS, 0xFF);
    psp_store_u32(RECORD + BOX_SCREEN_RECORD_LAYOUT_FLAGS, 0x101);
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = PLAYER;
    });
    logged_line(eb::menu_cursor_input::address, "cursor +", [](const guest_call& c) {
      return c.name + std::to_string(c.arg(1) - RECORD) + " " + std::to_string(c.arg(3));
    }, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      // Changes the byte in place during the call, so a test can tell whether the row is read
      // before or after the cursor has moved.
      psp_store_u8(reg(R_A1), psp_load_u8(reg(R_A1)) + cursor_move);
    });
    logged_line(lt::own_piece_attr_equals::address, "check", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
      EXPECT_EQ(reg(R_A1), 2u);
      reg(R_V0) = (palette_parts >> reg(R_A2) & 1) != 0 ? 0x301 : 0x300;  // only the low byte counts
    });
    logged_line(lt::map6_by_table::address, "map", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1));
    }, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
      reg(R_V0) = (reg(R_A1) + 3) % 5;
    });
    logged_line(eb::character_byte_quads_set::address, "set", {}, [this] {
      EXPECT_EQ(reg(R_A0), PLAYER);
      // The bytes are read while the call is running, so the line shows the entry exactly as it
      // was passed, whatever happens to that memory afterwards.
      const u32 at = reg(R_A1);
      const u32 word =
          psp_load_u8(at) << 24 | psp_load_u8(at + 1) << 16 | psp_load_u8(at + 2) << 8 | psp_load_u8(at + 3);
      note(" " + std::to_string(reg(R_A2)) + " " + hex(word));
    });
    logged_line(eb::sound_effect_request::address, "sound", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1)) + " " + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
    });
  }

  // The menu flags and the log are reset on each run, but the colour entries and the layout flags
  // carry over, so a test that calls this twice sees the first call's changes to them.
  u32 run(u32 state, u32 row, u32 part, u32 buttons, u32 colour = 0) {
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_COLOUR_STATE, state);
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_ROW_CURSOR, row);
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_SELECTED_PART, part);
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_PALETTE_CURSOR, colour);
    psp_store_u32(CONTEXT + MENU_CONTEXT_MENU_FLAGS, 0xFF);
    clear_log();
    reg(R_A0) = RECORD;
    reg(R_A1) = buttons;
    call(lt::colour_palette_screen::address);
    EXPECT_EQ(psp_load_u32(CONTEXT + MENU_CONTEXT_MENU_FLAGS), 0xFBu);  // cleared on every call
    return reg(R_V0);
  }
};

TEST_F(ColourPaletteScreenTest, TheFirstCallOnlyOpensTheRows) {
  // Cross is held, yet there is no sound and no row check: the opening call only moves the
  // sub-state from 0 to 1. Bit 0x10000 is missing from the result.
  EXPECT_EQ(run(0, 0, 0, 0x12000 | CROSS), static_cast<u32>(CIRCLE | CROSS));  // a u16 of buttons
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_COLOUR_STATE), 1u);
  EXPECT_TRUE(lines().empty());
}

TEST_F(ColourPaletteScreenTest, AnUnknownSubStateDoesNothingButClearTheMenuFlag) {
  EXPECT_EQ(run(3, 0, 0, CROSS), static_cast<u32>(CROSS));
  EXPECT_TRUE(lines().empty());
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_COLOUR_STATE), 3u);
}

TEST_F(ColourPaletteScreenTest, RowsWithoutCrossMoveTheCursorAndLeaveCircleForTheMenu) {
  // Circle is among these bits and comes back untouched, since the row list leaves it to the
  // caller.
  EXPECT_EQ(run(1, 2, 0, 0xBFFF), 0xBFFFu);  // every bit but cross
  EXPECT_EQ(lines(), (std::vector<std::string>{"cursor +101 6"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_COLOUR_STATE), 1u);
  EXPECT_EQ(run(2, 2, 0, 0x9FFF), 0x9FFFu);  // the list without cross or circle
  EXPECT_EQ(lines(), (std::vector<std::string>{"cursor +103 11"}));
}

TEST_F(ColourPaletteScreenTest, TheEveryPartRowOpensTheListWhenSomePartTakesPaletteColours) {
  palette_parts = 1u << 5;
  // Part 9 and colour 7 are there to be overwritten, which proves that both bytes are stored. The
  // layout flags gain bit 0x10, going from 0x101 to 0x111.
  EXPECT_EQ(run(1, 0, 9, CROSS, 7), static_cast<u32>(CROSS));
  EXPECT_EQ(lines(), (std::vector<std::string>{"cursor +101 6", "check 5", "map 1", "sound 0 19"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SELECTED_PART), 4u);  // map 1 gives 4
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_COLOUR_STATE), 2u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_PALETTE_CURSOR), 0u);  // always from colour 0
  EXPECT_EQ(psp_load_u32(RECORD + BOX_SCREEN_RECORD_LAYOUT_FLAGS), 0x111u);
}

TEST_F(ColourPaletteScreenTest, TheEveryPartRowRefusesWhenNoPartTakesPaletteColours) {
  // A refusal comes before any write: part 3, colour 7 and the layout flags survive, and sound 21
  // replaces sound 19.
  EXPECT_EQ(run(1, 0, 3, CROSS, 7), static_cast<u32>(CROSS));
  EXPECT_EQ(lines(), (std::vector<std::string>{"cursor +101 6", "check 5", "sound 0 21"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SELECTED_PART), 3u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_COLOUR_STATE), 1u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_PALETTE_CURSOR), 7u);
  EXPECT_EQ(psp_load_u32(RECORD + BOX_SCREEN_RECORD_LAYOUT_FLAGS), 0x101u);
}

TEST_F(ColourPaletteScreenTest, APartRowChecksTheMappedPartAndActsOnTheMovedCursor) {
  palette_parts = 1u << 1;  // map 3 gives part 1
  cursor_move = 1;
  // The cursor moves from row 2 to row 3 before cross is handled, and row 3 maps to part 1. With
  // the old row the check would be on part 0, whose bit is clear, and the list would stay shut.
  EXPECT_EQ(run(1, 2, 0, CROSS), static_cast<u32>(CROSS));
  EXPECT_EQ(lines(), (std::vector<std::string>{"cursor +101 6", "map 3", "check 1", "map 3", "sound 0 19"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SELECTED_PART), 1u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_COLOUR_STATE), 2u);
}

TEST_F(ColourPaletteScreenTest, APartRowWhosePartFailsTheCheckRefuses) {
  // Every part bit but that of part 1 is set, so only a check on the part mapped from row 3 can
  // fail.
  palette_parts = 0b11101;
  EXPECT_EQ(run(1, 3, 2, CROSS), static_cast<u32>(CROSS));
  EXPECT_EQ(lines(), (std::vector<std::string>{"cursor +101 6", "map 3", "check 1", "sound 0 21"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_SELECTED_PART), 2u);
}

TEST_F(ColourPaletteScreenTest, ARowPastTheTableRefuses) {
  // Row 6 is one past the last table word; it is turned down without a map or check line.
  EXPECT_EQ(run(1, 6, 2, CROSS), static_cast<u32>(CROSS));
  EXPECT_EQ(lines(), (std::vector<std::string>{"cursor +101 6", "sound 0 21"}));
}

TEST_F(ColourPaletteScreenTest, TheListHasTwelveColoursOnlyWithTheCyclingBit) {
  EXPECT_EQ(run(2, 1, 0, 0), 0u);
  EXPECT_EQ(lines(), (std::vector<std::string>{"cursor +103 11"}));
  // 0xFD is every bit except 0x02, so the other bits must not add the twelfth colour; 0x02 alone
  // must.
  psp_store_u8(STATE + GAME_STATE_MAKE_NOTICES, 0xFD);
  run(2, 1, 0, 0);
  EXPECT_EQ(lines()[0], "cursor +103 11");
  psp_store_u8(STATE + GAME_STATE_MAKE_NOTICES, 0x02);
  run(2, 1, 0, 0);
  EXPECT_EQ(lines()[0], "cursor +103 12");
}

TEST_F(ColourPaletteScreenTest, CrossOnOnePartSetsItsPaletteNibbleAndKeepsTheList) {
  // The colour cursor 0x1B is cut to its low nibble B, turning 0x72 into 0x7B. The part comes from
  // the selected part byte, 2, and not from row 3, which would map to part 1.
  EXPECT_EQ(run(2, 3, 2, CROSS | CIRCLE, 0x1B), static_cast<u32>(CROSS));  // circle taken, cross decides
  EXPECT_EQ(lines(), (std::vector<std::string>{"cursor +103 11", "sound 0 19", "set 2 7b122232"}));
  EXPECT_EQ(entry(2), 0x7B122232u);  // the high nibble stays
  EXPECT_EQ(entry(1), 0x61112131u);
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_COLOUR_STATE), 2u);
}

TEST_F(ColourPaletteScreenTest, CrossOnTheEveryPartRowColoursThePaletteParts) {
  // Parts 0 and 3 pass the check and take colour 5, so 0x50 becomes 0x55 and 0x83 becomes 0x85.
  // The selected part, 1, plays no role on row 0, and the sound comes once, before the walk.
  palette_parts = 0b01001;
  EXPECT_EQ(run(2, 0, 1, CROSS, 5), static_cast<u32>(CROSS));
  EXPECT_EQ(lines(), (std::vector<std::string>{"cursor +103 11", "sound 0 19", "check 0", "set 0 55102030", "check 1",
                                           "check 2", "check 3", "set 3 85132333", "check 4"}));
  EXPECT_EQ(entry(0), 0x55102030u);
  EXPECT_EQ(entry(1), 0x61112131u);
  EXPECT_EQ(entry(3), 0x85132333u);
  EXPECT_EQ(entry(4), 0x94142434u);
}

TEST_F(ColourPaletteScreenTest, CircleLeavesTheListWithoutClosingTheSubScreen) {
  psp_store_u32(RECORD + BOX_SCREEN_RECORD_LAYOUT_FLAGS, 0x111);
  // Circle is removed from the result while 0x10 passes through, so the caller does not see the
  // press that left the list. Layout bit 0x10 is cleared again.
  EXPECT_EQ(run(2, 1, 0, CIRCLE | 0x10), 0x10u);
  EXPECT_EQ(lines(), (std::vector<std::string>{"cursor +103 11", "sound 0 20"}));
  EXPECT_EQ(byte_of(BOX_SCREEN_RECORD_COLOUR_STATE), 1u);
  EXPECT_EQ(psp_load_u32(RECORD + BOX_SCREEN_RECORD_LAYOUT_FLAGS), 0x101u);
  for (u32 k = 0; k < 5; ++k) EXPECT_EQ(entry(k), 0x50102030u + 0x11010101u * k);
}

}  // namespace
