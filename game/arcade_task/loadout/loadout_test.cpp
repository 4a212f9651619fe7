// The backup, restore and apply of a loadout and the publish of the own player record.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/arcade_task/arcade_loadout.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/character_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_record.h"
#include "kit_gen/arcade_task.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;
namespace at = game::arcade_task;

// Checks that a preset loadout can replace the user's own one and that the own one can be brought
// back, then that the own player record is published. The routines under test run on guest memory
// at fixed addresses, with fakes for the entry lookup, the memory copy and the publish. Source
// areas are filled with bytes computed from their own addresses, so a copied block can be
// recognised by where it came from. Apply overwrites the own pouch and equipment, so a backup has
// to be taken before it for restore to give them back.
constexpr u32 TASK = 0x08E20000, STATE = 0x08B00000, LOADOUTS = 0x08EA0000, SESSION = 0x08EC0000;
constexpr u32 BACKUP = STATE + GAME_STATE_SAVED_POUCH_COPY;
constexpr u32 OWN = STATE + GAME_STATE_PLAYER_RECORDS;

// The value follows the address and repeats after 256 bytes, so a block copied from a slightly
// wrong offset does not match.
u8 pattern(u32 at) { return static_cast<u8>((at * 7 + 3) & 0xFF); }

class ArcadeLoadoutTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::arcade_task::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    fake_fn(eb::memcpy::address, [this] {
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, psp_load_u8(reg(R_A1) + i));
    });
    // Answers with the base of the entry's loadouts; the routine adds slot times
    // ARCADE_LOADOUT_SIZE itself.
    fake_fn(at::arcade_entry_data::address, [this] {
      EXPECT_EQ(reg(R_A0), TASK);
      EXPECT_EQ(reg(R_A1), 20007u);
      reg(R_V0) = LOADOUTS;
    });
  }
  static void fill(u32 from, u32 bytes) {
    for (u32 i = 0; i < bytes; ++i) psp_store_u8(from + i, pattern(from + i));
  }
  // Compares the bytes at from with the pattern that belongs to pattern_at, the place they should
  // have been copied from. Passing the same address twice asks whether an area still holds its own
  // fill.
  static bool holds_pattern(u32 from, u32 bytes, u32 pattern_at) {
    for (u32 i = 0; i < bytes; ++i)
      if (psp_load_u8(from + i) != pattern(pattern_at + i)) return false;
    return true;
  }
  void apply(u32 slot) {
    reg(R_A0) = TASK;
    // The extra bit 16 must be masked off: 85543 & 0xFFFF is 20007, the id the entry lookup
    // expects.
    reg(R_A1) = 0x10000 + 20007;
    reg(R_A2) = slot;
    call(at::arcade_loadout_apply::address);
  }
  static u32 loadout(u32 slot) { return LOADOUTS + ARCADE_LOADOUT_SIZE * slot; }
  // Writes id and count as two halfwords per item. No terminator is added, so a list that should
  // end early has to carry its own count of 0 or less.
  static void items(u32 slot, const std::vector<std::pair<u32, u32>>& list) {
    for (u32 n = 0; n < list.size(); ++n) {
      psp_store_u16(loadout(slot) + ARCADE_LOADOUT_ITEMS + 4 * n, list[n].first);
      psp_store_u16(loadout(slot) + ARCADE_LOADOUT_ITEMS + 4 * n + 2, list[n].second);
    }
  }
  static std::vector<u32> pouch() {
    std::vector<u32> out;
    // Each pair is read as one little-endian word, with the id in the low half and the count in
    // the high half.
    for (u32 i = 0; i < 24; ++i) out.push_back(psp_load_u32(STATE + GAME_STATE_SAVED_POUCH + 4 * i));
    return out;
  }
};

TEST_F(ArcadeLoadoutTest, BackupAndRestoreRoundTrip) {
  fill(STATE + GAME_STATE_SAVED_POUCH, 96);
  fill(STATE + GAME_STATE_CHARACTER + CHARACTER_RECORD_EQUIPMENT, 72);  // the weapon and the five pieces
  call(at::arcade_loadout_backup::address);
  EXPECT_TRUE(holds_pattern(BACKUP, 96, STATE + GAME_STATE_SAVED_POUCH));
  EXPECT_TRUE(holds_pattern(BACKUP + 96, 12, STATE + GAME_STATE_CHARACTER + CHARACTER_RECORD_EQUIPMENT));
  // The backup area is packed: 96 pouch bytes, 12 for the weapon, then 60 for the pieces from
  // offset 108.
  EXPECT_TRUE(holds_pattern(BACKUP + 108, 60, STATE + GAME_STATE_CHARACTER + CHARACTER_RECORD_EQUIPMENT + EQUIP_ENTRY_SIZE));
  // The own loadout changes (an entry's is applied), then comes back from the backup.
  items(3, {{5, 2}, {0, 0}});
  apply(3);
  EXPECT_TRUE(holds_pattern(BACKUP, 96, STATE + GAME_STATE_SAVED_POUCH));  // not touched by apply
  // Apply has cleared the pouch and put in the single pair 5, 2, so the fill is gone and the
  // restore below has something to undo.
  EXPECT_FALSE(holds_pattern(STATE + GAME_STATE_SAVED_POUCH, 96, STATE + GAME_STATE_SAVED_POUCH));
  call(at::arcade_loadout_restore::address);
  EXPECT_TRUE(holds_pattern(STATE + GAME_STATE_SAVED_POUCH, 96, STATE + GAME_STATE_SAVED_POUCH));
  EXPECT_TRUE(holds_pattern(STATE + GAME_STATE_CHARACTER + CHARACTER_RECORD_EQUIPMENT, 72, STATE + GAME_STATE_CHARACTER + CHARACTER_RECORD_EQUIPMENT));
}

TEST_F(ArcadeLoadoutTest, ApplyPutsTheLoadoutOnTheCharacterAndItsRecord) {
  // A filler that shows afterwards which record bytes apply left alone.
  for (u32 i = 0; i < PLAYER_RECORD_SIZE; ++i) psp_store_u8(OWN + i, 0xEE);
  fill(loadout(4) + ARCADE_LOADOUT_EQUIPMENT, 72);
  items(4, {{0x101, 3}});
  psp_store_u8(STATE + GAME_STATE_CHARACTER + CHARACTER_RECORD_LOOKS, 0x11);
  psp_store_u8(STATE + GAME_STATE_CHARACTER + CHARACTER_RECORD_LOOKS_2, 0x12);
  psp_store_u8(STATE + GAME_STATE_CHARACTER + CHARACTER_RECORD_PROFILE_VALUE_B, 0x13);
  psp_store_u8(STATE + GAME_STATE_CHARACTER + CHARACTER_RECORD_PROFILE_VALUE_MID, 0x14);
  psp_store_u8(STATE + GAME_STATE_CHARACTER + CHARACTER_RECORD_PROFILE_VALUE_A, 0x15);
  psp_store_u32(STATE + GAME_STATE_CHARACTER + CHARACTER_RECORD_PROFILE_COLOUR, 0x12345678);
  // Four colour bytes belong to each of the five pieces; piece 2, for example, takes 0x68 to 0x6B.
  for (u32 i = 0; i < 20; ++i) psp_store_u8(STATE + GAME_STATE_LOCAL_COLOURS + i, 0x60 + i);
  fill(STATE + GAME_STATE_CHARACTER_ID, 8);
  apply(0x104);  // slot 4: the low byte
  EXPECT_TRUE(holds_pattern(STATE + GAME_STATE_CHARACTER + CHARACTER_RECORD_EQUIPMENT, 72, loadout(4) + ARCADE_LOADOUT_EQUIPMENT));
  EXPECT_TRUE(holds_pattern(OWN + PLAYER_RECORD_EQUIPMENT, 72, loadout(4) + ARCADE_LOADOUT_EQUIPMENT));
  EXPECT_EQ(psp_load_u8(OWN + PLAYER_RECORD_IN_USE), 1u);
  EXPECT_EQ(psp_load_u8(OWN + PLAYER_RECORD_LOOKS), 0x11u);
  EXPECT_EQ(psp_load_u8(OWN + PLAYER_RECORD_LOOKS_2), 0x12u);
  // The three profile bytes come from value B, the middle value and value A, in that order.
  EXPECT_EQ(psp_load_u8(OWN + PLAYER_RECORD_PROFILE), 0x13u);
  EXPECT_EQ(psp_load_u8(OWN + PLAYER_RECORD_PROFILE + 1), 0x14u);
  EXPECT_EQ(psp_load_u8(OWN + PLAYER_RECORD_PROFILE + 2), 0x15u);
  EXPECT_EQ(psp_load_u32(OWN + PLAYER_RECORD_PROFILE_COLOUR), 0x12345678u);
  for (u32 i = 0; i < 20; ++i) EXPECT_EQ(psp_load_u8(OWN + PLAYER_RECORD_COLOURS + i), 0x60 + i) << i;
  EXPECT_TRUE(holds_pattern(OWN + PLAYER_RECORD_CHARACTER_ID, 8, STATE + GAME_STATE_CHARACTER_ID));
  // Samples of bytes that lie outside the fields apply writes, which must still hold the filler.
  for (u32 i : {1u, 15u, 41u, 43u, 120u, 128u, 137u, 139u}) EXPECT_EQ(psp_load_u8(OWN + i), 0xEEu) << i;
  // Count 3 in the high half and id 0x101 in the low half.
  EXPECT_EQ(pouch()[0], 0x00030101u);
}

TEST_F(ArcadeLoadoutTest, ItemsStopAtTheFirstCountOfZeroOrLess) {
  struct Case { std::vector<std::pair<u32, u32>> items; u32 copied; } const CASES[] = {
      {{{7, 0}, {8, 1}}, 0},
      {{{7, 1}, {8, 2}, {9, 0xFFFF}, {10, 4}}, 2},  // a negative count ends it as 0 does
      {{{7, 1}, {8, 0x8000}}, 1},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.copied);
    // Nonzero filler proves that apply clears the pairs it does not fill; memory left at zero
    // would hide a missing clear.
    for (u32 i = 0; i < 96; ++i) psp_store_u8(STATE + GAME_STATE_SAVED_POUCH + i, 0xAA);
    items(1, c.items);
    apply(1);
    const std::vector<u32> p = pouch();
    for (u32 i = 0; i < 24; ++i) {
      const u32 expected = i < c.copied ? (c.items[i].second << 16) | c.items[i].first : 0;
      EXPECT_EQ(p[i], expected) << i;
    }
  }
}

// The list has no ending count, so the limit of twenty alone must stop the copy: at index 20 the
// loop leaves before reading another count.
TEST_F(ArcadeLoadoutTest, TwentyItemsFillTwentyPairs) {
  std::vector<std::pair<u32, u32>> list;
  for (u32 n = 0; n < 20; ++n) list.push_back({100 + n, 1 + n});
  items(2, list);
  psp_store_u16(loadout(3) + 2, 9);  // beyond: the next loadout's bytes, never an item
  for (u32 i = 0; i < 96; ++i) psp_store_u8(STATE + GAME_STATE_SAVED_POUCH + i, 0xAA);
  apply(2);
  const std::vector<u32> p = pouch();
  // Pair 19 is id 119 with count 20, and pairs 20 to 23 are zero from the clear.
  for (u32 i = 0; i < 24; ++i) EXPECT_EQ(p[i], i < 20 ? ((1 + i) << 16) | (100 + i) : 0u) << i;
}

TEST_F(ArcadeLoadoutTest, PublishSendsTheOwnRecordsLastBytes) {
  psp_store_u32(LOBBY_SESSION_PTR, SESSION);
  fake_fn(eb::own_member_data_publish::address, [this] {
    EXPECT_EQ(reg(R_A0), SESSION);
    EXPECT_EQ(reg(R_A1), OWN + 16);
    // The bytes from +16 to +139 inclusive, which is 139 - 16 + 1 = 124.
    EXPECT_EQ(reg(R_A2), 124u);
    reg(R_V0) = 0x77;
  });
  call(at::arcade_own_record_publish::address);
  // The argument checks sit inside the fake and run only if it is called, so the call count has to
  // be checked too.
  EXPECT_EQ(calls(eb::own_member_data_publish::address), 1u);
}

}  // namespace
