// The GameState nibble flag arrays (set, test, range checks, clearing flag 2) and the kind-5
// extra records' search.
#include "game/eboot/data_tables/equip_tables_test_fixture.h"
#include "game_records/eboot/globals.h"

namespace {

using namespace equip_tables_test;

// The tests fill the flag arrays or the extra record table directly in guest memory, run the
// routines on them, and check the bytes left behind or the returned value. Entry n of an array
// lives in byte n / 2, an even entry in the low four bits and an odd one in the high four, so the
// expected bytes follow from the index alone.
class NibbleFlagsTest : public EquipTablesTest {};

// In memory array 1 comes first, then 0, then 2, with no gap: 0x6A5EC + 1100 = 0x6AA38 and 0x6AA38
// + 415 = 0x6ABD7. A write past the end of array 1 or 0 therefore lands in another array.
constexpr u32 ARRAYS[3] = {GS + 0x6AA38, GS + 0x6A5EC, GS + 0x6ABD7};
constexpr u32 SIZES[3] = {415, 1100, 100};

TEST_F(NibbleFlagsTest, SetAndTestEntries) {
  struct Case {
    u32 array, index, mask, byte_at, byte;
  };
  // Index 2199 is odd and the last of array 1: byte 1099, mask 8 shifted to 0x80.
  const Case CASES[] = {
      {0, 5, 1, 2, 0x10},   {0, 4, 2, 2, 0x02},   {1, 2199, 8, 1099, 0x80}, {2, 199, 3, 99, 0x30},
      {2, 0, 0x13, 0, 0x13},  // an even entry takes the whole mask
      {1, 1, 0x13, 0, 0x30},  // an odd one its low four bits
      {0x100, 6, 4, 3, 0x04},  // only the array number's low byte
      {0, 0x10007, 4, 3, 0x40},  // only the index's low halfword
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.array * 10000 + c.index);
    const u32 array = c.array & 0xFF;
    for (u32 b = 0; b < SIZES[array]; ++b) psp_store_u8(ARRAYS[array] + b, 0);
    psp_store_u8(ARRAYS[array] + c.byte_at, 0);
    run(eb::state_nibble_flag_set::address, CTX, c.array, c.index, c.mask);
    EXPECT_EQ(psp_load_u8(ARRAYS[array] + c.byte_at), c.byte);
    EXPECT_EQ(run(eb::state_nibble_flag_test::address, CTX, c.array, c.index, c.mask), 1u);
    // The neighbour entry shares the byte; a mask past four bits reaches into it.
    EXPECT_EQ(run(eb::state_nibble_flag_test::address, CTX, c.array, c.index ^ 1, c.mask), c.mask > 0xF ? 1u : 0u);
    EXPECT_EQ(run(eb::state_nibble_flag_test::address, CTX, c.array, c.index, 0), 0u);
    run(eb::state_nibble_flag_set::address, CTX, c.array, c.index, 0);  // adds nothing
    EXPECT_EQ(psp_load_u8(ARRAYS[array] + c.byte_at), c.byte);
  }
  // Flags are only ever added.
  psp_store_u8(ARRAYS[0] + 10, 0x21);
  // Entry 21 is the high half of byte 10, so 4 becomes 0x40 and 0x21 becomes 0x61.
  run(eb::state_nibble_flag_set::address, CTX, 0, 21, 4);
  EXPECT_EQ(psp_load_u8(ARRAYS[0] + 10), 0x61u);
  // The entry now holds 6; one shared bit is enough for a mask of 0xE.
  EXPECT_EQ(run(eb::state_nibble_flag_test::address, CTX, 0, 21, 0xE), 1u);
  EXPECT_EQ(run(eb::state_nibble_flag_test::address, CTX, 0, 21, 0x8), 0u);
  // Bit 0x100 falls outside the byte, and bit 1 is set in entry 20.
  EXPECT_EQ(run(eb::state_nibble_flag_test::address, CTX, 0, 20, 0x101), 1u);
}

TEST_F(NibbleFlagsTest, OutOfRangeDoesNothing) {
  struct Case {
    u32 array, index;
  };
  // Index 830 of array 0 would be the first byte of array 2, so a missed range check would reach
  // another array's flags.
  const Case CASES[] = {{0, 830}, {1, 2200}, {2, 200}, {3, 0}, {0xFF, 1}, {0, 0xFFFF}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.array * 10000 + c.index);
    // Everything past each array and around them holds all flags; nothing may change.
    for (u32 at = GS + 0x6A5EC - 16; at < GS + 0x6ABD7 + 100 + 600; ++at) psp_store_u8(at, 0);
    // Zeros first, so that an added bit shows; the test routine then runs over all ones, where
    // reading an entry would return 1.
    run(eb::state_nibble_flag_set::address, CTX, c.array, c.index, 0xF);
    for (u32 at = GS + 0x6A5EC - 16; at < GS + 0x6ABD7 + 100 + 600; ++at) ASSERT_EQ(psp_load_u8(at), 0u) << at;
    for (u32 at = GS + 0x6A5EC - 16; at < GS + 0x6ABD7 + 100 + 600; ++at) psp_store_u8(at, 0xFF);
    EXPECT_EQ(run(eb::state_nibble_flag_test::address, CTX, c.array, c.index, 0xF), 0u);
  }
}

TEST_F(NibbleFlagsTest, ClearingFlagTwoKeepsTheOthers) {
  const u32 first = ARRAYS[1] - 4, last = ARRAYS[2] + 100 + 4;
  // Multiplying by the odd number 7 takes 256 consecutive addresses through every byte value.
  for (u32 at = first; at < last; ++at) psp_store_u8(at, (at * 7) & 0xFF);
  call(eb::state_nibble_flags_clear_bit1::address);
  for (u32 at = first; at < last; ++at) {
    // The arrays adjoin, so one range covers all three; the four bytes on either side must keep
    // their values.
    const bool inside = at >= ARRAYS[1] && at < ARRAYS[2] + 100;
    ASSERT_EQ(psp_load_u8(at), inside ? ((at * 7) & 0xDD) : ((at * 7) & 0xFF)) << std::hex << at;
  }
}

TEST_F(NibbleFlagsTest, ExtraRecordSearch) {
  // 0x30 appears twice and the lower index wins. 12 lies behind the end key 0xFFFF and is not
  // found, and an id of 0xFFFF meets the end check before the comparison.
  const u32 keys[] = {7, 0x30, 9, 0x30, 0xFFFF, 12};
  for (u32 i = 0; i < 6; ++i) psp_store_u16(DATA_RECORD10 + 10 * i, keys[i]);
  struct Case {
    u32 kind, id, index;
  };
  const Case CASES[] = {{5, 7, 0},          {5, 0x30, 1},          {5, 9, 2},          {5, 12, 0xFFFFFFFF},
                        {5, 0xFFFF, 0xFFFFFFFF}, {6, 7, 0xFFFFFFFF}, {0, 9, 0xFFFFFFFF}, {5, 8, 0xFFFFFFFF}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.kind * 0x10000 + c.id);
    EXPECT_EQ(run(eb::data_record10_find::address, CTX, slot_record(0, c.kind, c.id)), c.index);
  }
  psp_store_u16(DATA_RECORD10, 0xFFFF);
  EXPECT_EQ(run(eb::data_record10_find::address, CTX, slot_record(0, 5, 0x30)), 0xFFFFFFFFu);
  EXPECT_EQ(run(eb::data_record10_get::address, CTX, 3), DATA_RECORD10 + 30);
  // The index is not range checked and the product wraps at 32 bits: 0x1999999A x 10 =
  // 0x100000004, leaving 4.
  EXPECT_EQ(run(eb::data_record10_get::address, CTX, 0x1999999A), DATA_RECORD10 + 4);
}

}  // namespace
