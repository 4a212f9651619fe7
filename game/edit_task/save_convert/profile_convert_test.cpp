// The edit task's converters of profile records, slot sets, record-id flags and packed tables.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/edit_task/globals.h"
#include "game_records/eboot/equip_recipe.h"
#include "game_records/eboot/globals.h"
#include "kit_gen/edit_task.h"
#include "kit_gen/eboot.h"

namespace {

namespace eb = game::eboot;
namespace et = game::edit_task;

// Runs the save converters on patterned guest memory and compares the results byte by byte. The
// memcpy and memset fakes really move bytes, so the converters' output can be read back, while
// copies, checks and flags record the calls made on the way. Source and target get different
// patterns from fill(), which shows both that a field came from the right offset and that bytes
// outside the mapping kept their value.
constexpr u32 WORK = 0x08E00000, NEW = 0x08E10000, OLD = 0x08E20000, STATE = 0x08D00000;
constexpr u32 SAVE = 0x08E40000, LEGACY = 0x08E80000;

using Log = std::vector<std::vector<u32>>;

class EditProfileConvertTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::edit_task::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    fake_fn(eb::memcpy::address, [this] {
      copies.push_back({reg(R_A0), reg(R_A1), reg(R_A2)});
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, psp_load_u8(reg(R_A1) + i));
    });
    fake_fn(eb::memset::address, [this] {
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, reg(R_A1));
    });
    fake_fn(eb::text_filter_words::address, [this] {
      // Holds for the full and the tail converter alike, since both open the same frame and call
      // the filter directly.
      EXPECT_EQ(reg(R_SP), GuestTest::STACK_TOP - 32);  // the converter's 32-byte frame
      checks.push_back({reg(R_A0), reg(R_A1), reg(R_A2)});
    });
    fake_fn(eb::record_id_flag_set::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      flags.push_back(reg(R_A1));
    });
  }
  // Steps of 7 modulo 256 repeat only after 256 bytes, so a field copied from a nearby wrong
  // offset does not match.
  void fill(u32 base, u32 bytes, u32 seed) {
    for (u32 i = 0; i < bytes; ++i) psp_store_u8(base + i, (seed + i * 7) & 0xFF);
  }
  void convert(u32 address) {
    reg(R_A0) = WORK;
    reg(R_A1) = NEW;
    reg(R_A2) = OLD;
    call(address);
  }
  Log copies, checks;
  std::vector<u32> flags;
};

// The new record's fields written from the old one, and the bytes left alone.
void expect_from_32(u32 seed_new) {
  for (u32 i = 0; i < 10; ++i) EXPECT_EQ(psp_load_u8(NEW + 32 + i), psp_load_u8(OLD + 32 + i));
  // The ten-byte copy ends at +41 and the next field starts at +48, so these six bytes must keep
  // the pattern.
  for (u32 i = 42; i < 48; ++i) EXPECT_EQ(psp_load_u8(NEW + i), (seed_new + i * 7) & 0xFF) << i;
  EXPECT_EQ(psp_load_u32(NEW + 48), psp_load_u32(OLD + 44));
  for (u32 i = 0; i < 98; ++i) EXPECT_EQ(psp_load_u8(NEW + 52 + i), psp_load_u8(OLD + 48 + i));
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_u8(NEW + 150 + i), psp_load_u8(OLD + 146 + i));
  // The gap between the last single byte at +152 and the first 16-bit value at +154.
  EXPECT_EQ(psp_load_u8(NEW + 153), (seed_new + 153 * 7) & 0xFF);
  // Three single bytes of the old record become three 16-bit values, so the new offset advances by
  // 2 for each old byte.
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_u16(NEW + 154 + 2 * i), psp_load_u8(OLD + 149 + i));
  EXPECT_EQ(psp_load_u32(NEW + 160), psp_load_u32(OLD + 152));
  EXPECT_EQ(psp_load_u32(NEW + 164), 0u);
  for (u32 i = 0; i < 24; ++i) EXPECT_EQ(psp_load_u8(NEW + 168 + i), psp_load_u8(OLD + 156 + i));
  // The 24-byte copy covers +168 to +191; this is the first byte after it.
  EXPECT_EQ(psp_load_u8(NEW + 192), (seed_new + 192 * 7) & 0xFF);
  EXPECT_EQ(psp_load_u32(NEW + 328), psp_load_u32(OLD + 180));
  EXPECT_EQ(psp_load_u32(NEW + 332), 0u);
  // The old entry behind each new one, with 99 for the zero-filled entries. Each insertion shifts
  // what follows: new 8 takes old 7, new 17 takes old 15 and new 20 takes old 17.
  const u32 old_of[31] = {0, 1, 2, 3, 4, 5, 6, 99, 7, 8, 9, 10, 11, 12, 13, 14, 99, 15, 16, 99,
                          17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27};
  for (u32 n = 0; n < 31; ++n) {
    for (u32 b = 0; b < 8; ++b) {
      const u32 want = old_of[n] == 99 ? 0 : psp_load_u8(OLD + 184 + 8 * old_of[n] + b);
      EXPECT_EQ(psp_load_u8(NEW + 336 + 8 * n + b), want) << n;
    }
  }
  for (u32 i = 0; i < 8; ++i) EXPECT_EQ(psp_load_u8(NEW + 584 + i), psp_load_u8(OLD + 408 + i));
  EXPECT_EQ(psp_load_u8(NEW + 592), (seed_new + 592 * 7) & 0xFF);
}

TEST_F(EditProfileConvertTest, FullConverterMapsEveryField) {
  // 600 and 420 bytes reach just past the last fields, which end at +592 in the new record and
  // +416 in the old one.
  fill(NEW, 600, 3);
  fill(OLD, 420, 0x80);  // bytes +149..+151 above 127 are widened unsigned
  convert(et::edit_convert_profile::address);
  for (u32 i = 0; i < 32; ++i) EXPECT_EQ(psp_load_u8(NEW + i), psp_load_u8(OLD + i)) << i;
  expect_from_32(3);
  EXPECT_EQ(checks, (Log{{STATE, NEW + 52, 1}}));
  EXPECT_EQ(copies[0], (std::vector<u32>{NEW, OLD, 18}));
}

TEST_F(EditProfileConvertTest, TailConverterKeepsTheFirst32Bytes) {
  fill(NEW, 600, 9);
  fill(OLD, 420, 0x41);
  convert(et::edit_convert_profile_tail::address);
  for (u32 i = 0; i < 32; ++i) EXPECT_EQ(psp_load_u8(NEW + i), (9 + i * 7) & 0xFF) << i;
  expect_from_32(9);
  EXPECT_EQ(checks, (Log{{STATE, NEW + 52, 1}}));
}

TEST_F(EditProfileConvertTest, TableReadsExactly28OldEntries) {
  // One spare entry on each side: a 32nd new entry that must survive, and a 29th old one that must
  // not be read.
  fill(NEW, 31 * 8 + 8, 1);
  fill(OLD, 29 * 8, 0x10);
  reg(R_A0) = WORK;
  reg(R_A1) = NEW;
  reg(R_A2) = OLD;
  call(et::edit_convert_profile_table31::address);
  // 31 new entries less the three inserted ones. The last copy below pairs new entry 30 with old
  // entry 27.
  EXPECT_EQ(copies.size(), 28u);
  EXPECT_EQ(copies.back(), (std::vector<u32>{NEW + 30 * 8, OLD + 27 * 8, 8}));
  for (u32 n : {7u, 16u, 19u})
    for (u32 b = 0; b < 8; ++b) EXPECT_EQ(psp_load_u8(NEW + 8 * n + b), 0u);
  EXPECT_EQ(psp_load_u8(NEW + 31 * 8), (1 + 31 * 8 * 7) & 0xFF);  // nothing past the table
}

TEST_F(EditProfileConvertTest, ImportIdFlagsSetsTheFlagsOfSetBits) {
  // Each id is 1000 plus its bit number, so a recorded flag gives back the bit that caused it.
  for (u32 b = 0; b < 288; ++b) psp_store_u16(EDIT_IMPORT_FLAG_IDS + 2 * b, 1000 + b);
  psp_store_u32(LEGACY + 13072, 0x80000001);
  psp_store_u32(LEGACY + 13072 + 4 * 4, 0x00000100);
  psp_store_u32(LEGACY + 13072 + 4 * 8, 0x80000000);
  psp_store_u32(LEGACY + 13072 + 4 * 9, 0xFFFFFFFF);  // beyond the set
  reg(R_A0) = WORK;
  reg(R_A1) = LEGACY;
  call(et::edit_import_id_flags::address);
  // Word 0 has bits 0 and 31, giving 1000 and 1031; word 4 has bit 8, so 4 * 32 + 8 = 136 gives
  // 1136; word 8 has bit 31, the set's last bit, 287.
  EXPECT_EQ(flags, (std::vector<u32>{1000, 1031, 1000 + 4 * 32 + 8, 1287}));
  flags.clear();
  // Word 9 is still all ones, so an empty result also shows that the loop stops after nine words.
  psp_store_u32(LEGACY + 13072, 0);
  psp_store_u32(LEGACY + 13072 + 16, 0);
  psp_store_u32(LEGACY + 13072 + 32, 0);
  reg(R_A0) = WORK;
  reg(R_A1) = LEGACY;
  call(et::edit_import_id_flags::address);
  EXPECT_TRUE(flags.empty());
}

TEST_F(EditProfileConvertTest, SlotSetDropsEmptySlots) {
  // Covers used slots 0, 7 and 2, the empty slot 3, the no-slot number 0xFFFF, and 0xFFFE, a real
  // index whose id reads as 0 here and so becomes 0xFFFF.
  const u32 old_numbers[6] = {0, 3, 0xFFFF, 7, 2, 0xFFFE};
  for (u32 i = 0; i < 6; ++i) psp_store_u16(OLD + 2 * i, old_numbers[i]);
  for (u32 s : {0u, 7u}) psp_store_u16(SAVE + 170 + 12 * s, 1);
  // An id with a zero low byte: the slot counts as used only if all 16 bits are tested.
  psp_store_u16(SAVE + 170 + 12 * 2, 0x100);
  psp_store_u16(SAVE + 170 + 12 * 3 + 2, 1);  // slot 3's first u16 is 0: empty
  // Only the low four bits are kept, so 0xA6 becomes 0x06 in all five sub-entries.
  psp_store_u8(LEGACY + 80430, 0xA6);
  fill(NEW, 40, 5);
  reg(R_A0) = WORK;
  reg(R_A1) = NEW;
  reg(R_A2) = OLD;
  reg(R_A3) = SAVE;
  reg(R_T0) = LEGACY;
  call(et::edit_convert_slot_set::address);
  const u32 want[6] = {0, 0xFFFF, 0xFFFF, 7, 2, 0xFFFF};
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(psp_load_u16(NEW + 2 * i), want[i]) << i;
  for (u32 e = 0; e < 5; ++e) {
    EXPECT_EQ(psp_load_u8(NEW + 12 + 4 * e), 0x06u);
    for (u32 b = 1; b < 4; ++b) EXPECT_EQ(psp_load_u8(NEW + 12 + 4 * e + b), 0xFFu);
  }
  // Six 2-byte numbers and five 4-byte sub-entries fill 32 bytes; the byte after them is
  // untouched.
  EXPECT_EQ(psp_load_u8(NEW + 32), (5 + 32 * 7) & 0xFF);
}

TEST_F(EditProfileConvertTest, NibbleTableRemapsByTheList) {
  constexpr u32 LIST = 0x08EC0000, NEW_TABLE = 0x08ED0000, OLD_TABLE = 0x08EE0000;
  // Old entries: 0x21 0x43 0x65 0x87 -> entries 1, 2, 3, 4, 5, 6, 7, 8.
  const u8 old_bytes[4] = {0x21, 0x43, 0x65, 0x87};
  for (u32 i = 0; i < 4; ++i) psp_store_u8(OLD_TABLE + i, old_bytes[i]);
  psp_store_u8(OLD_TABLE + 0xFFFF / 2, 0xF0);  // what position 0xFFFF would read: none reads nothing
  // The index is the new position and the value the old one, so new 0 takes old 5, the high half
  // of byte 2 (0x65), which is 6.
  const u32 positions[6] = {5, 0xFFFF, 0, 7, 2, 1};
  for (u32 i = 0; i < 6; ++i) {
    psp_store_u8(LIST + EQUIP_RECIPE_SIZE * i + EQUIP_RECIPE_KIND, i);
    psp_store_u16(LIST + EQUIP_RECIPE_SIZE * i + EQUIP_RECIPE_OLD_POSITION, positions[i]);
  }
  psp_store_u8(LIST + EQUIP_RECIPE_SIZE * 6 + EQUIP_RECIPE_KIND, 0xFF);
  psp_store_u16(LIST + EQUIP_RECIPE_SIZE * 6 + EQUIP_RECIPE_OLD_POSITION, 3);  // after the end: not taken
  psp_store_u8(NEW_TABLE, 0x00);
  // Values are ORed in, so bits already present remain. New 2 and 3 bring 1 and 8, and the result
  // is 0x81.
  psp_store_u8(NEW_TABLE + 1, 0x80);  // kept bits
  psp_store_u8(NEW_TABLE + 2, 0x00);
  // Positions 6 and 7 lie past the six list entries, so this byte must come through unchanged.
  psp_store_u8(NEW_TABLE + 3, 0x5A);
  reg(R_A0) = WORK;
  reg(R_A1) = LIST;
  reg(R_A2) = NEW_TABLE;
  reg(R_A3) = OLD_TABLE;
  call(et::edit_remap_nibble_table::address);
  // new 0 = old 5 (6), new 1 none, new 2 = old 0 (1), new 3 = old 7 (8), new 4 = old 2 (3),
  // new 5 = old 1 (2).
  EXPECT_EQ(psp_load_u8(NEW_TABLE), 0x06u);
  EXPECT_EQ(psp_load_u8(NEW_TABLE + 1), 0x81u | 0x80u);
  EXPECT_EQ(psp_load_u8(NEW_TABLE + 2), 0x23u);
  EXPECT_EQ(psp_load_u8(NEW_TABLE + 3), 0x5Au);
  // With the end mark in the first entry the list is empty, and the routine returns before
  // touching the table.
  psp_store_u8(LIST, 0xFF);
  reg(R_A0) = WORK;
  reg(R_A1) = LIST;
  reg(R_A2) = NEW_TABLE;
  reg(R_A3) = OLD_TABLE;
  call(et::edit_remap_nibble_table::address);
  EXPECT_EQ(psp_load_u8(NEW_TABLE), 0x06u);
}

}  // namespace
