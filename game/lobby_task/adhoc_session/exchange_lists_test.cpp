// The exchange lists: removal from the priced list or the single slot, and the offer table's two
// fills.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/kit/call_lines_test_fixture.h"
#include "game/kit/guest_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/member_list_entry.h"
#include "game_records/lobby_task/member_list_menu.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

// These tests check how records leave the exchange lists and how the five-entry offer table is
// filled from them. Lists are built in guest memory from byte patterns, the routine is called by
// address, and the moved or copied records are compared byte by byte. The memset fake really
// writes, because the routines rely on cleared memory for the gaps and the unused entries.
constexpr u32 SCREEN = 0x08A10000, STATE = 0x08A20000;

using Log = std::vector<std::string>;

class ExchangeListsTest : public CallLinesTest {
 protected:
  // Low byte of the progress flag fake's answer. A test changes it between calls to switch prices
  // on or off.
  u32 prices_flag = 1;

  static u32 offer(u32 k) { return STATE + GAME_STATE_OFFERS + 112 * k; }
  static u32 placed(u32 k) { return STATE + GAME_STATE_ROSTER_RECORDS + 112 * k; }
  // A table entry takes 120 bytes, of which 112 are the record copy, so the whole table is 600
  // bytes.
  static u32 entry(u32 k) { return SCREEN + MEMBER_LIST_MENU_ENTRIES + 120 * k; }
  // Byte b holds seed + b. A nonzero seed therefore makes the record present, as byte 0 is its
  // state, and the price factor at +3 becomes seed + 3.
  static void record(u32 at, u32 seed) {
    for (u32 b = 0; b < 112; ++b) psp_store_u8(at + b, seed + b);
  }
  static bool same(u32 a, u32 b) {
    for (u32 i = 0; i < 112; ++i) {
      // Bytes 23 and 45 to 47 are not carried over by the member-wise copy, so they are left out
      // of the comparison.
      const bool gap = i == 23 || (i >= 45 && i < 48);
      if (!gap && psp_load_u8(a + i) != psp_load_u8(b + i)) return false;
    }
    return true;
  }
  static bool zero(u32 at, u32 n) {
    for (u32 i = 0; i < n; ++i)
      if (psp_load_u8(at + i) != 0) return false;
    return true;
  }

  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, STATE);
    logged_line(eb::memset::address, "memset", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(2));
    }, [this] {
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, reg(R_A1));
    });
    // Bit 8 is set in every answer, so code that tested the whole register would see prices as on
    // even with the flag at 0.
    fake_fn(eb::progress_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      EXPECT_EQ(reg(R_A1), 37u);
      reg(R_V0) = 0x100 | prices_flag;  // the low byte counts
    });
  }
  void remove(u32 index, u32 source) {
    clear_log();
    reg(R_A1) = index;
    reg(R_A2) = source;
    call(lt::exchange_list_a_remove::address);
  }
};

TEST_F(ExchangeListsTest, RemovalMovesTheLaterRecordsDown) {
  for (u32 k = 0; k < 5; ++k) record(offer(k), 1 + 10 * k);
  record(0x08A30000, 41);  // the last record, for comparison
  remove(0x100, 0);        // the low byte: index 0
  for (u32 k = 0; k < 4; ++k) {
    // Place k must now hold what place k + 1 held, and that record was built with seed 1 + 10 * (k
    // + 1).
    record(0x08A30000, 11 + 10 * k);
    EXPECT_TRUE(same(offer(k), 0x08A30000)) << k;
    EXPECT_EQ(psp_load_u8(offer(k) + 23), 0u) << k;  // a gap of a moved record is left cleared
  }
  EXPECT_TRUE(zero(offer(4), 112));
  // One memset for the removed place and one for each of the four places vacated by a move.
  EXPECT_EQ(lines().size(), 5u);

  for (u32 k = 0; k < 5; ++k) record(offer(k), 1 + 10 * k);
  // The last place has nothing after it, so the move loop does not run and a single clear is
  // enough.
  remove(4, 0);
  EXPECT_TRUE(zero(offer(4), 112));
  EXPECT_EQ(psp_load_u8(offer(3)), 31u);
  EXPECT_EQ(lines(), (Log{"memset 112"}));
}

TEST_F(ExchangeListsTest, TheSingleSlotIsClearedInstead) {
  for (u32 k = 0; k < 5; ++k) record(offer(k), 1 + 10 * k);
  record(STATE + GAME_STATE_SPECIAL_OFFER, 99);
  // With a nonzero source the index is ignored, and the priced list keeps its first record.
  remove(0, 1);
  EXPECT_TRUE(zero(STATE + GAME_STATE_SPECIAL_OFFER, 112));
  EXPECT_EQ(psp_load_u8(offer(0)), 1u);
  EXPECT_EQ(lines(), (Log{"memset 112"}));
}

TEST_F(ExchangeListsTest, ThePricedListIsOfferedAtItsPrices) {
  // Fills all 600 bytes with junk, so the zeros expected below can only come from the routine's
  // own clearing.
  for (u32 b = 0; b < 600; ++b) psp_store_u8(SCREEN + MEMBER_LIST_MENU_ENTRIES + b, 0xCC);
  for (u32 k = 0; k < 3; ++k) record(offer(k), 1 + 10 * k);
  psp_store_u8(offer(1) + 3, 0xFD);  // a factor of -3
  // A state byte of 0 alone makes a place empty, whatever else the record holds.
  psp_store_u8(offer(3), 0);
  psp_store_u8(offer(3) + 5, 9);  // not shown: the place is empty
  for (u32 flag : {1u, 0u}) {
    SCOPED_TRACE(flag);
    prices_flag = flag;
    reg(R_A0) = SCREEN;
    call(lt::offer_table_fill::address);
    const u32 factors[3] = {4, 0xFFFFFFFD, 24};  // bytes +3 of the records
    for (u32 k = 0; k < 3; ++k) {
      // The factor is signed and the product is kept in 32 bits: 4 gives 2000, 24 gives 12000 and
      // -3 gives -1500 as an unsigned word. With the flag off the step is 0, and so is each price.
      EXPECT_EQ(psp_load_u32(entry(k) + MEMBER_LIST_ENTRY_PRICE), flag != 0 ? factors[k] * 500 : 0u) << k;
      EXPECT_EQ(psp_load_u32(entry(k) + MEMBER_LIST_ENTRY_STATE), 0u);
      EXPECT_TRUE(same(entry(k) + MEMBER_LIST_ENTRY_MEMBER, offer(k)));
      EXPECT_EQ(psp_load_u8(entry(k) + MEMBER_LIST_ENTRY_MEMBER + 23), 0u);  // the gap stays clear
    }
    for (u32 k = 3; k < 5; ++k) {
      EXPECT_EQ(psp_load_u32(entry(k) + MEMBER_LIST_ENTRY_STATE), 2u);
      // For an empty place only the state is written, so price and record keep the zeros of the
      // initial clear.
      EXPECT_EQ(psp_load_u32(entry(k) + MEMBER_LIST_ENTRY_PRICE), 0u);
      EXPECT_TRUE(zero(entry(k) + MEMBER_LIST_ENTRY_MEMBER, 112));
    }
  }
}

TEST_F(ExchangeListsTest, TheSingleSlotIsOfferedFreeInEntryZero) {
  psp_store_u8(SCREEN + MEMBER_LIST_MENU_SOURCE, 1);
  for (u32 k = 0; k < 5; ++k) record(offer(k), 1 + 10 * k);
  record(STATE + GAME_STATE_SPECIAL_OFFER, 7);
  reg(R_A0) = SCREEN;
  call(lt::offer_table_fill::address);
  EXPECT_EQ(psp_load_u32(entry(0) + MEMBER_LIST_ENTRY_PRICE), 0u);
  EXPECT_EQ(psp_load_u32(entry(0) + MEMBER_LIST_ENTRY_STATE), 0u);
  EXPECT_TRUE(same(entry(0) + MEMBER_LIST_ENTRY_MEMBER, STATE + GAME_STATE_SPECIAL_OFFER));
  // The priced list is full here, yet none of its records may show up beside the single slot.
  for (u32 k = 1; k < 5; ++k) EXPECT_EQ(psp_load_u32(entry(k) + MEMBER_LIST_ENTRY_STATE), 2u);

  psp_store_u8(STATE + GAME_STATE_SPECIAL_OFFER, 0);
  reg(R_A0) = SCREEN;
  call(lt::offer_table_fill::address);
  EXPECT_EQ(psp_load_u32(entry(0) + MEMBER_LIST_ENTRY_STATE), 2u);
  // The second fill must also wipe the record that the first one left in entry 0.
  EXPECT_TRUE(zero(entry(0) + MEMBER_LIST_ENTRY_MEMBER, 112));
}

TEST_F(ExchangeListsTest, ListBIsOfferedWithoutPrices) {
  record(placed(0), 1);
  record(placed(2), 21);
  reg(R_A0) = SCREEN;
  call(lt::offer_table_fill_from_list_b::address);
  // Entries keep the places of list B: the hole at 1 stays a hole, and the record at 2 is not
  // moved up.
  const u32 states[5] = {0, 2, 0, 2, 2};
  for (u32 k = 0; k < 5; ++k) {
    EXPECT_EQ(psp_load_u32(entry(k) + MEMBER_LIST_ENTRY_STATE), states[k]) << k;
    EXPECT_EQ(psp_load_u32(entry(k) + MEMBER_LIST_ENTRY_PRICE), 0u);
  }
  EXPECT_TRUE(same(entry(2) + MEMBER_LIST_ENTRY_MEMBER, placed(2)));
}

}  // namespace
