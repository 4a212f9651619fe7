// The free-colour editor's changes: a palette preset or the cycling preset, and the up and down
// steps of one colour byte, on the selected part or on every part that takes free colours, in the
// game state and on the own player object.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/box_screen_record.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

// Runs the two editor routines, the preset apply and the up and down step, on colour entries in
// guest memory, with the routines they call replaced by fakes. SetUp gives every part and every
// preset distinct bytes, and free_parts decides which parts pass the check. apply() and step()
// write the record and pad words that a single call reads. The tests then compare the log, which
// shows the bytes handed to the player object, with the entries left in the game state and with
// the fast-step latch.
constexpr u32 RECORD = 0x08A10000, STATE = 0x08A20000, PLAYERS = 0x08A30000, PLAYER = 0x08A38000;
constexpr u32 SOUNDS = 0x08A3C000;
constexpr u32 UP = 0x10, DOWN = 0x40;

// Padded to eight digits so that an entry with a cleared high nibble keeps its leading zero, as in
// 03445464.
std::string hex(u32 v) {
  char text[16];
  std::snprintf(text, sizeof text, "%08x", v);
  return text;
}

class ColourPresetApplyTest : public CallLinesTest {
 protected:
  u32 free_parts = 0;  // bit k: part k takes free colours

  // Entry bytes of part k in memory order, as one big-endian word for reading.
  u32 entry(u32 k) {
    const u32 at = STATE + GAME_STATE_LOCAL_COLOURS + 4 * k;
    return psp_load_u8(at) << 24 | psp_load_u8(at + 1) << 16 | psp_load_u8(at + 2) << 8 | psp_load_u8(at + 3);
  }
  void set_entry(u32 k, u32 word) {
    const u32 at = STATE + GAME_STATE_LOCAL_COLOURS + 4 * k;
    for (u32 i = 0; i < 4; ++i) psp_store_u8(at + i, word >> (24 - 8 * i));
  }

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    psp_store_u8(STATE + GAME_STATE_PLAYER_INDEX, 2);
    for (u32 k = 0; k < 5; ++k) set_entry(k, 0xA1102030 + 0x01010101 * k);  // cycling bits set, palette k+1
    for (u32 p = 0; p < 12; ++p) {
      // Preset p holds the bytes 40+p, 50+p, 60+p in hex, so preset 4 reads 44 54 64 and a
      // mixed-up index or byte order is visible.
      psp_store_u8(PRESET_PALETTE + 4 * p, 0x40 + p);
      psp_store_u8(PRESET_PALETTE + 4 * p + 1, 0x50 + p);
      psp_store_u8(PRESET_PALETTE + 4 * p + 2, 0x60 + p);
      psp_store_u8(PRESET_PALETTE + 4 * p + 3, 0xEE);  // never used
    }
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      EXPECT_EQ(reg(R_A1), 2u);
      reg(R_V0) = PLAYER;
    });
    logged_line(lt::own_piece_attr_equals::address, "check", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
      EXPECT_EQ(reg(R_A1), 3u);
      reg(R_V0) = (free_parts >> reg(R_A2) & 1) != 0 ? 0x101 : 0x100;  // only the low byte counts
    });
    logged_line(eb::character_byte_quads_set::address, "set", {}, [this] {
      EXPECT_EQ(reg(R_A0), PLAYER);
      // The pointer leads to a copy in the caller's stack frame, so the bytes have to be read
      // during the call.
      const u32 at = reg(R_A1);
      const u32 word =
          psp_load_u8(at) << 24 | psp_load_u8(at + 1) << 16 | psp_load_u8(at + 2) << 8 | psp_load_u8(at + 3);
      note(" " + std::to_string(reg(R_A2)) + " " + hex(word));
    });
    // Replaces the clamped add with a small model: it works on bytes 1 to 3 of the entry, leaving
    // the palette byte alone, and reports 1 when a stepped byte stayed within 0 to 255. With three
    // zero deltas it reports 0, which is what keeps an idle frame silent.
    logged_line(lt::byte_triple_add_clamped::address, "add", {}, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
      const s32 deltas[3] = {static_cast<s32>(reg(R_A2)), static_cast<s32>(reg(R_A3)), static_cast<s32>(reg(R_T0))};
      note(" " + std::to_string(deltas[0]) + " " + std::to_string(deltas[1]) + " " +
                    std::to_string(deltas[2]));
      u32 inside = 0;
      for (u32 i = 0; i < 3; ++i) {
        if (deltas[i] == 0) continue;
        const s32 sum = static_cast<s32>(psp_load_u8(reg(R_A1) + 1 + i)) + deltas[i];
        psp_store_u8(reg(R_A1) + 1 + i, sum < 0 ? 0 : sum > 255 ? 255 : sum);
        // 254 plus 1 gives 255 and counts as a move, while 255 plus 1 is cut back to 255 and does
        // not.
        if (sum >= 0 && sum <= 255) inside = 1;
      }
      reg(R_V0) = 0x200 | inside;  // only the low byte counts
    });
    logged_line(eb::sound_effect_request::address, "sound", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1)) + " " + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
    });
    psp_store_u32(SOUND_MANAGER_PTR, SOUNDS);
  }

  // One frame of the value step on editor column `column` with the pad words and the latch.
  void step(u32 row, u32 column, u32 part, u32 latch, u32 held, u32 pressed, u32 released, u32 repeated) {
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_ROW_CURSOR, row);
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_EDITOR_COLUMN, column);
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_SELECTED_PART, part);
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_FAST_STEP, latch);
    psp_store_u32(PAD_HELD_PTR, 0xFFFF0000 | held);  // the halfwords are read
    psp_store_u32(PAD_PRESSED_WORD, 0xFFFF0000 | pressed);
    psp_store_u32(PAD_RELEASED, 0xFFFF0000 | released);
    psp_store_u32(PAD_LATCHED_PTR, 0xFFFF0000 | repeated);
    clear_log();
    reg(R_A0) = RECORD;
    call(lt::colour_rgb_value_adjust::address);
  }
  u32 latch() { return psp_load_u8(RECORD + BOX_SCREEN_RECORD_FAST_STEP); }

  // Does not clear the log, so a test that called it twice would find the lines of both calls.
  void apply(u32 row, u32 preset, u32 part) {
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_ROW_CURSOR, row);
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_PRESET_CURSOR, preset);
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_SELECTED_PART, part);
    reg(R_A0) = RECORD;
    call(lt::colour_rgb_preset_apply::address);
  }
};

TEST_F(ColourPresetApplyTest, APaletteOnOnePartReplacesItsColourAndClearsTheCyclingFlag) {
  // Entry 2 starts as a3122232: its first byte keeps only the low nibble, 03, and the preset
  // supplies 44 54 64. No check line appears, because a single selected part is written without
  // asking.
  apply(3, 4, 2);
  EXPECT_EQ(lines(), (std::vector<std::string>{"set 2 03445464"}));
  EXPECT_EQ(entry(2), 0x03445464u);
  EXPECT_EQ(entry(1), 0xA2112131u);  // the other parts keep theirs
  EXPECT_EQ(entry(3), 0xA4132333u);
}

TEST_F(ColourPresetApplyTest, APaletteOnEveryPartChangesOnlyThePartsTakingFreeColours) {
  free_parts = 0b10101;
  // The selected part, 1, is ignored on row 0; parts 0, 2 and 4 pass the check, and each keeps its
  // own low nibble: 01, 03 and 05.
  apply(0, 10, 1);
  EXPECT_EQ(lines(), (std::vector<std::string>{"check 0", "set 0 014a5a6a", "check 1", "check 2", "set 2 034a5a6a",
                                           "check 3", "check 4", "set 4 054a5a6a"}));
  EXPECT_EQ(entry(0), 0x014A5A6Au);
  EXPECT_EQ(entry(1), 0xA2112131u);
  EXPECT_EQ(entry(3), 0xA4132333u);
  EXPECT_EQ(entry(4), 0x054A5A6Au);
}

TEST_F(ColourPresetApplyTest, TheCyclingPresetOnOnePartKeepsItsColourAndSetsTheFlag) {
  set_entry(3, 0x07AABBCC);
  // The flag 0x10 joins the palette nibble, 07 to 17. The colour stays aabbcc although the table
  // filled in SetUp has bytes for index 11 as well.
  apply(4, 11, 3);
  EXPECT_EQ(lines(), (std::vector<std::string>{"set 3 17aabbcc"}));
  EXPECT_EQ(entry(3), 0x17AABBCCu);
}

TEST_F(ColourPresetApplyTest, TheCyclingPresetOnEveryPartKeepsEachPartsColour) {
  set_entry(1, 0x02AABBCC);
  // The high nibble F shows that the first byte is rebuilt from its low nibble: F4 becomes 14, not
  // F4 with one more bit.
  set_entry(3, 0xF4DDEEFF);
  free_parts = 0b01010;
  apply(0, 11, 0);
  EXPECT_EQ(lines(), (std::vector<std::string>{"check 0", "check 1", "set 1 12aabbcc", "check 2", "check 3",
                                           "set 3 14ddeeff", "check 4"}));
  EXPECT_EQ(entry(1), 0x12AABBCCu);
  EXPECT_EQ(entry(3), 0x14DDEEFFu);
  EXPECT_EQ(entry(0), 0xA1102030u);
}

TEST_F(ColourPresetApplyTest, EveryPartWithNoneTakingFreeColoursChangesNothing) {
  apply(0, 0, 0);
  EXPECT_EQ(lines(), (std::vector<std::string>{"check 0", "check 1", "check 2", "check 3", "check 4"}));
  for (u32 k = 0; k < 5; ++k) EXPECT_EQ(entry(k), 0xA1102030u + 0x01010101 * k);
}

TEST_F(ColourPresetApplyTest, AFreshPressStepsTheColumnsByteOnceWithASound) {
  // The three steps build on each other: green 21 to 22, then red 11 to 10, then blue 31 to 32.
  // Each is also a fresh press, so the latch stays off.
  step(2, 2, 1, 0, UP, UP, 0, UP);  // column 2: green
  EXPECT_EQ(lines(), (std::vector<std::string>{"add 0 1 0", "set 1 a2112231", "sound 0 23"}));
  EXPECT_EQ(entry(1), 0xA2112231u);
  EXPECT_EQ(latch(), 0u);
  step(2, 1, 1, 0, DOWN, DOWN, 0, DOWN);  // column 1: red
  EXPECT_EQ(lines(), (std::vector<std::string>{"add -1 0 0", "set 1 a2102231", "sound 0 23"}));
  step(2, 3, 1, 0, UP, UP, 0, UP);  // column 3: blue
  EXPECT_EQ(lines(), (std::vector<std::string>{"add 0 0 1", "set 1 a2102232", "sound 0 23"}));
}

TEST_F(ColourPresetApplyTest, AnAutoRepeatThatIsNoFreshPressTurnsTheLatchOn) {
  // The repeat word reports up while the pressed word does not, which is how a held button is told
  // from a new press; the step is still made in that same frame.
  step(1, 1, 0, 0, UP, 0, 0, UP);
  EXPECT_EQ(latch(), 1u);
  EXPECT_EQ(lines()[0], "add 1 0 0");
  step(1, 1, 0, 0, DOWN, 0, 0, DOWN);
  EXPECT_EQ(latch(), 1u);
  EXPECT_EQ(lines()[0], "add -1 0 0");
  step(1, 1, 0, 0, UP, 0, 0, 0);  // held without an auto-repeat event: no step
  EXPECT_EQ(latch(), 0u);
  EXPECT_EQ(lines(), (std::vector<std::string>{"add 0 0 0", "set 0 a1102030"}));
}

TEST_F(ColourPresetApplyTest, WithTheLatchOnTheHeldButtonStepsEveryFrameUntilUpOrDownIsReleased) {
  // The repeat word is 0 here, so the step can only come from the held word, which takes over once
  // the latch is on.
  step(1, 3, 4, 1, UP, 0, 0, 0);
  EXPECT_EQ(lines(), (std::vector<std::string>{"add 0 0 1", "set 4 a5142435", "sound 0 23"}));
  EXPECT_EQ(latch(), 1u);
  step(1, 3, 4, 1, UP | DOWN, 0, 0, 0);  // down wins
  EXPECT_EQ(lines()[0], "add 0 0 -1");
  step(1, 3, 4, 1, 0, 0, DOWN, UP);  // released: no step, the latch off; the auto-repeat word unread
  EXPECT_EQ(lines()[0], "add 0 0 0");
  EXPECT_EQ(latch(), 0u);
  // Down is held while up is released: the step is made first and the latch is cleared in the same
  // call.
  step(1, 3, 4, 1, DOWN, 0, UP, 0);
  EXPECT_EQ(lines()[0], "add 0 0 -1");
  EXPECT_EQ(latch(), 0u);
}

TEST_F(ColourPresetApplyTest, DownWinsOverUpOnTheAutoRepeat) {
  step(1, 2, 0, 0, UP | DOWN, UP | DOWN, 0, UP | DOWN);
  EXPECT_EQ(lines()[0], "add 0 -1 0");
  EXPECT_EQ(latch(), 0u);
  // Only the button that wins is looked up in the pressed word. Up is fresh, but down was chosen
  // and is not, so the latch goes on.
  step(1, 2, 0, 0, UP | DOWN, UP, 0, UP | DOWN);  // down is no fresh press
  EXPECT_EQ(latch(), 1u);
}

TEST_F(ColourPresetApplyTest, AStepPastAnEndKeepsTheEndAndPlaysNoSound) {
  // Red is at FF and green at 00, one end for each of the two steps. The unchanged entry is still
  // written and sent to the player object.
  set_entry(2, 0x03FF0010);
  step(3, 1, 2, 0, UP, UP, 0, UP);
  EXPECT_EQ(lines(), (std::vector<std::string>{"add 1 0 0", "set 2 03ff0010"}));
  step(3, 2, 2, 0, DOWN, DOWN, 0, DOWN);
  EXPECT_EQ(lines(), (std::vector<std::string>{"add 0 -1 0", "set 2 03ff0010"}));
}

TEST_F(ColourPresetApplyTest, EveryPartStepsThePartsTakingFreeColoursAndSoundsOnce) {
  free_parts = 0b00110;
  // Part 1 moves from 31 to 32 and part 2 cannot move. A later part at its end does not undo the
  // mark set by an earlier one, and the sound is requested once, after the walk.
  set_entry(2, 0x03FFFFFF);  // already at the end: the sound still plays for part 1
  step(0, 3, 4, 0, UP, UP, 0, UP);
  EXPECT_EQ(lines(), (std::vector<std::string>{"check 0", "check 1", "add 0 0 1", "set 1 a2112132", "check 2",
                                           "add 0 0 1", "set 2 03ffffff", "check 3", "check 4", "sound 0 23"}));
  EXPECT_EQ(entry(0), 0xA1102030u);
  EXPECT_EQ(entry(1), 0xA2112132u);
}

TEST_F(ColourPresetApplyTest, EveryPartWithNoFreeColourPartWritesNothingAndIsSilent) {
  // Up is pressed, but no part passes the check, so nothing can mark a change and the sound is
  // skipped.
  step(0, 1, 0, 0, UP, UP, 0, UP);
  EXPECT_EQ(lines(), (std::vector<std::string>{"check 0", "check 1", "check 2", "check 3", "check 4"}));
}

TEST_F(ColourPresetApplyTest, NoButtonStillRewritesTheCoveredEntries) {
  // Part 4 goes through the add with three zero deltas and is stored and sent again with the same
  // bytes; only the sound depends on a change.
  free_parts = 0b10000;
  step(0, 1, 0, 0, 0, 0, 0, 0);
  EXPECT_EQ(lines(), (std::vector<std::string>{"check 0", "check 1", "check 2", "check 3", "check 4", "add 0 0 0",
                                           "set 4 a5142434"}));
}

}  // namespace
