// The free-colour editor's preset: a palette preset or the cycling preset on the selected part or
// on every part that takes free colours, in the game state and on the own player object.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/box_screen_record.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

constexpr u32 RECORD = 0x08A10000, STATE = 0x08A20000, PLAYERS = 0x08A30000, PLAYER = 0x08A38000;
constexpr u32 PALETTE = 0x089B7E54;

std::string hex(u32 v) {
  char text[16];
  std::snprintf(text, sizeof text, "%08x", v);
  return text;
}

class ColourPresetApplyTest : public GuestTest {
 protected:
  std::vector<std::string> log;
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
      psp_store_u8(PALETTE + 4 * p, 0x40 + p);
      psp_store_u8(PALETTE + 4 * p + 1, 0x50 + p);
      psp_store_u8(PALETTE + 4 * p + 2, 0x60 + p);
      psp_store_u8(PALETTE + 4 * p + 3, 0xEE);  // never used
    }
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      EXPECT_EQ(reg(R_A1), 2u);
      reg(R_V0) = PLAYER;
    });
    fake_fn(lt::own_piece_attr_equals::address, [this] {
      EXPECT_EQ(reg(R_A0), RECORD);
      EXPECT_EQ(reg(R_A1), 3u);
      log.push_back("check " + std::to_string(reg(R_A2)));
      reg(R_V0) = (free_parts >> reg(R_A2) & 1) != 0 ? 0x101 : 0x100;  // only the low byte counts
    });
    fake_fn(eb::character_byte_quads_set::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYER);
      const u32 at = reg(R_A1);
      const u32 word =
          psp_load_u8(at) << 24 | psp_load_u8(at + 1) << 16 | psp_load_u8(at + 2) << 8 | psp_load_u8(at + 3);
      log.push_back("set " + std::to_string(reg(R_A2)) + " " + hex(word));
    });
  }

  void apply(u32 row, u32 preset, u32 part) {
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_ROW_CURSOR, row);
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_PRESET_CURSOR, preset);
    psp_store_u8(RECORD + BOX_SCREEN_RECORD_SELECTED_PART, part);
    reg(R_A0) = RECORD;
    call(lt::colour_rgb_preset_apply::address);
  }
};

TEST_F(ColourPresetApplyTest, APaletteOnOnePartReplacesItsColourAndClearsTheCyclingFlag) {
  apply(3, 4, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"set 2 03445464"}));
  EXPECT_EQ(entry(2), 0x03445464u);
  EXPECT_EQ(entry(1), 0xA2112131u);  // the other parts keep theirs
  EXPECT_EQ(entry(3), 0xA4132333u);
}

TEST_F(ColourPresetApplyTest, APaletteOnEveryPartChangesOnlyThePartsTakingFreeColours) {
  free_parts = 0b10101;
  apply(0, 10, 1);
  EXPECT_EQ(log, (std::vector<std::string>{"check 0", "set 0 014a5a6a", "check 1", "check 2", "set 2 034a5a6a",
                                           "check 3", "check 4", "set 4 054a5a6a"}));
  EXPECT_EQ(entry(0), 0x014A5A6Au);
  EXPECT_EQ(entry(1), 0xA2112131u);
  EXPECT_EQ(entry(3), 0xA4132333u);
  EXPECT_EQ(entry(4), 0x054A5A6Au);
}

TEST_F(ColourPresetApplyTest, TheCyclingPresetOnOnePartKeepsItsColourAndSetsTheFlag) {
  set_entry(3, 0x07AABBCC);
  apply(4, 11, 3);
  EXPECT_EQ(log, (std::vector<std::string>{"set 3 17aabbcc"}));
  EXPECT_EQ(entry(3), 0x17AABBCCu);
}

TEST_F(ColourPresetApplyTest, TheCyclingPresetOnEveryPartKeepsEachPartsColour) {
  set_entry(1, 0x02AABBCC);
  set_entry(3, 0xF4DDEEFF);
  free_parts = 0b01010;
  apply(0, 11, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"check 0", "check 1", "set 1 12aabbcc", "check 2", "check 3",
                                           "set 3 14ddeeff", "check 4"}));
  EXPECT_EQ(entry(1), 0x12AABBCCu);
  EXPECT_EQ(entry(3), 0x14DDEEFFu);
  EXPECT_EQ(entry(0), 0xA1102030u);
}

TEST_F(ColourPresetApplyTest, EveryPartWithNoneTakingFreeColoursChangesNothing) {
  apply(0, 0, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"check 0", "check 1", "check 2", "check 3", "check 4"}));
  for (u32 k = 0; k < 5; ++k) EXPECT_EQ(entry(k), 0xA1102030u + 0x01010101 * k);
}

}  // namespace
