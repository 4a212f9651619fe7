// The roster menu's change test and the apply of its edits.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/roster_record.h"
#include "game_records/lobby_task/roster_menu_state.h"

namespace {

namespace lt = game::lobby_task;

constexpr u32 MENU = 0x08C00000, GS = 0x08A00000;

u32 active(u32 i) { return GS + GAME_STATE_ROSTER_RECORDS + ROSTER_RECORD_SIZE * i; }

// Runs the change test and the apply on real guest memory without fakes. The tests judge them by
// the menu fields, the game state and the record bytes left behind.
class RosterApplyTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(lt::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GS);
    reset();
  }
  // A fresh snapshot of five records with statuses 1..5 and the setting 1.
  static void reset() {
    for (u32 i = 0; i < 5; ++i) {
      fill(i, 0x10 * (i + 1));
      // This must come after fill(), which writes the status byte as well.
      psp_store_u8(active(i) + ROSTER_RECORD_STATE, i + 1);
      set(ROSTER_MENU_STATE_ORDER_LIST + i, i);
      set(ROSTER_MENU_STATE_STATUS_SNAPSHOT + i, i + 1);
    }
    psp_store_u8(GS + GAME_STATE_ROSTER_SETTING, 1);
    set(ROSTER_MENU_STATE_SETTING, 1);
    // 0xFF reads as -1, meaning no target, and the apply then leaves the byte as it is.
    psp_store_u8(GS + GAME_STATE_OWN_MEMBER_INDEX, 0xFF);
    set(ROSTER_MENU_STATE_ORDER_FLAG, 0);
  }
  // Record i's bytes: seed + offset, so records of different seeds differ in every byte.
  static void fill(u32 i, u32 seed) {
    for (u32 b = 0; b < ROSTER_RECORD_SIZE; ++b) psp_store_u8(active(i) + b, (seed + b) & 0xFF);
  }
  // Tells which old record now sits at a position: seed 0x20 with status 2 is old record 1. The
  // status is compared apart because reset() overwrites the seeded byte at offset 0.
  static bool holds(u32 position, u32 seed, u32 status) {
    if (psp_load_u8(active(position)) != status) return false;
    for (u32 b = 1; b < ROSTER_RECORD_SIZE; ++b) {
      if (psp_load_u8(active(position) + b) != ((seed + b) & 0xFF)) return false;
    }
    return true;
  }
  static void set(u32 f, u32 v) { psp_store_u8(MENU + f, v); }
  static u32 field(u32 f) { return psp_load_u8(MENU + f); }
  u32 unchanged() {
    reg(R_A0) = MENU;
    call(lt::roster_unchanged_test::address);
    return reg(R_V0);
  }
  void apply(const std::vector<u8>& order) {
    // Entry i names the old record wanted at position i, so the vector needs five entries, with
    // 0xFF for an empty position.
    for (u32 i = 0; i < 5; ++i) set(ROSTER_MENU_STATE_ORDER_LIST + i, order[i]);
    reg(R_A0) = MENU;
    call(lt::roster_apply_changes::address);
  }
};

TEST_F(RosterApplyTest, FreshSnapshotIsUnchanged) {
  EXPECT_EQ(unchanged(), 1u);
  // Empty records (snapshot -1) are not compared.
  set(ROSTER_MENU_STATE_STATUS_SNAPSHOT + 3, 0xFF);
  psp_store_u8(active(3) + ROSTER_RECORD_STATE, 0);
  EXPECT_EQ(unchanged(), 1u);
  psp_store_u8(active(3) + ROSTER_RECORD_STATE, 9);
  EXPECT_EQ(unchanged(), 1u);
}

TEST_F(RosterApplyTest, EachEditCounts) {
  struct Case {
    u32 field, value;
    u32 result;
  };
  const Case cases[] = {
      {ROSTER_MENU_STATE_ORDER_FLAG, 1, 0},
      {ROSTER_MENU_STATE_SETTING, 0, 0},
      {ROSTER_MENU_STATE_SETTING, 0x101, 1},  // a byte
      {ROSTER_MENU_STATE_STATUS_SNAPSHOT + 4, 3, 0},
      {ROSTER_MENU_STATE_STATUS_SNAPSHOT + 0, 0xFE, 0},
      {ROSTER_MENU_STATE_ORDER_LIST + 0, 1, 0},
      {ROSTER_MENU_STATE_ORDER_LIST + 4, 3, 0},
      {ROSTER_MENU_STATE_ORDER_LIST + 2, 0xFF, 1},
      {ROSTER_MENU_STATE_ORDER_LIST + 0, 0xFF, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field * 1000 + c.value);
    // Each edit is undone after its check, so a result comes from one edit alone.
    const u32 before = field(c.field);
    set(c.field, c.value);
    EXPECT_EQ(unchanged(), c.result);
    set(c.field, before);
  }
  // A status written after the snapshot.
  psp_store_u8(active(2) + ROSTER_RECORD_STATE, 2);
  EXPECT_EQ(unchanged(), 0u);
}

TEST_F(RosterApplyTest, OnlyThePartBeforeTheFirstEmptyPositionIsCompared) {
  const u8 order[] = {0, 1, 0xFF, 3, 2};
  for (u32 i = 0; i < 5; ++i) set(ROSTER_MENU_STATE_ORDER_LIST + i, order[i]);
  // The comparison stops at the 0xFF in position 2, so the swapped 3 and 2 behind it don't count.
  // The 4 put into position 1 below comes before the stop and does.
  EXPECT_EQ(unchanged(), 1u);
  set(ROSTER_MENU_STATE_ORDER_LIST + 1, 4);
  EXPECT_EQ(unchanged(), 0u);
}

TEST_F(RosterApplyTest, SwapTwoRecordsAndTheirTarget) {
  for (u32 target : {0u, 1u, 2u, 0xFFu}) {
    SCOPED_TRACE(target);
    reset();
    set(ROSTER_MENU_STATE_ORDER_FLAG, 1);
    set(ROSTER_MENU_STATE_SETTING, 0);
    psp_store_u8(GS + GAME_STATE_OWN_MEMBER_INDEX, target);
    apply({1, 0, 2, 3, 4});
    EXPECT_TRUE(holds(0, 0x20, 2));
    EXPECT_TRUE(holds(1, 0x10, 1));
    EXPECT_TRUE(holds(2, 0x30, 3));
    for (u32 i = 0; i < 5; ++i) EXPECT_EQ(field(ROSTER_MENU_STATE_ORDER_LIST + i), i);
    // The target follows its record through the map from old index to new position: 0 becomes 1, 1
    // becomes 0, 2 stays, and 0xFF is not looked up.
    const u32 moved = target == 0 ? 1 : target == 1 ? 0 : target;
    EXPECT_EQ(psp_load_u8(GS + GAME_STATE_OWN_MEMBER_INDEX), moved);
    EXPECT_EQ(field(ROSTER_MENU_STATE_ORDER_FLAG), 0u);
    EXPECT_EQ(psp_load_u8(GS + GAME_STATE_ROSTER_SETTING), 0u);
  }
}

TEST_F(RosterApplyTest, ThreeWayRotation) {
  psp_store_u8(GS + GAME_STATE_OWN_MEMBER_INDEX, 2);
  // The map becomes {1, 2, 0, 3, 4}. Records 0 and 2 are swapped first, then 1 and 2, so the
  // rotation takes two swaps and depends on the map being updated after each.
  apply({2, 0, 1, 3, 4});
  EXPECT_TRUE(holds(0, 0x30, 3));
  EXPECT_TRUE(holds(1, 0x10, 1));
  EXPECT_TRUE(holds(2, 0x20, 2));
  EXPECT_TRUE(holds(3, 0x40, 4));
  EXPECT_TRUE(holds(4, 0x50, 5));
  EXPECT_EQ(psp_load_u8(GS + GAME_STATE_OWN_MEMBER_INDEX), 0u);  // old record 2 is at position 0
  // A reversal.
  reset();
  // Two swaps, 0 with 4 and 1 with 3, are enough; the middle record is already in place.
  apply({4, 3, 2, 1, 0});
  for (u32 p = 0; p < 5; ++p) EXPECT_TRUE(holds(p, 0x10 * (5 - p), 5 - p)) << p;
}

TEST_F(RosterApplyTest, EmptyPositionsEndThePermutation) {
  psp_store_u8(GS + GAME_STATE_OWN_MEMBER_INDEX, 1);
  apply({1, 0, 2, 0xFF, 0xFF});
  EXPECT_TRUE(holds(0, 0x20, 2));
  EXPECT_TRUE(holds(1, 0x10, 1));
  EXPECT_TRUE(holds(3, 0x40, 4));
  EXPECT_TRUE(holds(4, 0x50, 5));
  // The filled positions become the identity while the empty ones keep their 0xFF.
  const u8 order[] = {0, 1, 2, 0xFF, 0xFF};
  for (u32 i = 0; i < 5; ++i) EXPECT_EQ(field(ROSTER_MENU_STATE_ORDER_LIST + i), order[i]);
  EXPECT_EQ(psp_load_u8(GS + GAME_STATE_OWN_MEMBER_INDEX), 0u);
  // Only the setting changed: no record moves.
  reset();
  set(ROSTER_MENU_STATE_SETTING, 7);
  apply({0, 1, 2, 3, 4});
  for (u32 p = 0; p < 5; ++p) EXPECT_TRUE(holds(p, 0x10 * (p + 1), p + 1));
  EXPECT_EQ(psp_load_u8(GS + GAME_STATE_ROSTER_SETTING), 7u);
  EXPECT_EQ(psp_load_u8(GS + GAME_STATE_OWN_MEMBER_INDEX), 0xFFu);
}

TEST_F(RosterApplyTest, TheFrameHoldsTheMapAndTheSwapCopy) {
  // The loops' entries rely on the frame the apply lays out: the map at +24, the copy at +32.
  apply({1, 0, 2, 0xFF, 0xFF});
  // The frame is 144 bytes below the stack top the call starts from, and its contents can still be
  // read after the return.
  const u32 frame = GuestTest::STACK_TOP - 144;
  // The map starts as {1, 0, 2, 0xFF, 0xFF}. After the swap, entry 0's value is copied into entry
  // 1 and entry 0 itself is not rewritten, hence the two ones.
  const u8 map[] = {1, 1, 2, 0xFF, 0xFF};
  for (u32 t = 0; t < 5; ++t) EXPECT_EQ(psp_load_u8(frame + 24 + t), map[t]) << t;
  EXPECT_EQ(psp_load_u8(frame + 32), 1u);  // record 0's status, then its bytes
  // Checking the full record size covers the bytes copied singly as well as the two ranges moved
  // in pairs.
  for (u32 b = 1; b < ROSTER_RECORD_SIZE; ++b) EXPECT_EQ(psp_load_u8(frame + 32 + b), (0x10 + b) & 0xFF) << b;
}

}  // namespace
