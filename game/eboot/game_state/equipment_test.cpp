// The equipment box: capacity by the two enlarging items, slot search, adding, removal refused
// for equipped slots, the cursor clamp; the equipped positions: assignment through the table,
// the equipped test, the copies and the class check.
#include <gtest/gtest.h>

#include <set>

#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/game_state.h"
#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"

namespace {

constexpr u32 PAGE_COUNT = 0x08850e58;
constexpr u32 CAPACITY = 0x08850ec4;
constexpr u32 POSITION_CLAMP = 0x08850efc;
constexpr u32 FIRST_FREE = 0x088506a4;
constexpr u32 SLOT_EMPTY = 0x08850704;
constexpr u32 BOX_ADD = 0x08850724;
constexpr u32 BOX_REMOVE = 0x088507f4;
constexpr u32 IS_REFERENCED = 0x08850c9c;
constexpr u32 KIND_MATCHES = 0x08850c34;
constexpr u32 SLOT_ASSIGN = 0x08850868;
constexpr u32 COPIES_REBUILD = 0x08850910;
constexpr u32 CLASS_CHECK = 0x08850d04;
constexpr u32 ITEM_BIT_TEST = 0x0885c5cc;
constexpr u32 MEMSET = 0x0880c464;

constexpr u32 GS = 0x08A00000;

class EquipmentTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::eboot::kit_register_module);
    psp_store_u32(0x08A62C50, 0x08B00000);
    fake_fn(ITEM_BIT_TEST, [this] {
      EXPECT_EQ(reg(R_A0), 0x08B00000u);
      reg(R_V0) = held.count(reg(R_A1)) ? 0x101 : 0x100;  // only the low byte counts
    });
    fake_fn(MEMSET, [this] {
      for (u32 i = 0; i < reg(R_A2); ++i) psp_store_u8(reg(R_A0) + i, reg(R_A1));
    });
    for (u32 r = 0; r < 6; ++r) psp_store_u16(GS + 0x44C0 + 2 * r, 0xFFFF);
    const u32 ASSIGN[] = {0x088508bc, 0x088508c4, 0x088508cc, 0x088508d4, 0x088508dc, 0x088508e4, 0x088508e4};
    for (u32 k = 0; k < 7; ++k) psp_store_u32(0x0893138C + 4 * k, ASSIGN[k]);
  }
  u32 run(u32 routine, u32 a1 = 0, u32 a2 = 0, u32 a3 = 0) {
    reg(R_A0) = GS;
    reg(R_A1) = a1;
    reg(R_A2) = a2;
    reg(R_A3) = a3;
    call(routine);
    return reg(R_V0);
  }
  static u32 slot_entry(u32 s) { return GS + 0x548 + 12 * s; }
  static void occupy(u32 s, u32 kind, u32 id = 0) {
    psp_store_u8(slot_entry(s), 1);
    psp_store_u8(slot_entry(s) + 1, kind);
    psp_store_u16(slot_entry(s) + 2, id);
  }
  static u32 equipped(u32 r) { return psp_load_u16(GS + 0x44C0 + 2 * r); }
  std::set<u32> held;
};

TEST_F(EquipmentTest, CapacityFollowsTheEnlargingItems) {
  const std::pair<std::set<u32>, u32> CASES[] = {{{}, 800}, {{830}, 900}, {{829, 830}, 1000}};
  for (const auto& [items, capacity] : CASES) {
    held = items;
    EXPECT_EQ(run(PAGE_COUNT), capacity / 100);
    EXPECT_EQ(run(CAPACITY), capacity);
  }
  held = {};
  for (u32 s = 0; s < 800; ++s) occupy(s, 0);
  EXPECT_EQ(run(FIRST_FREE), 0xFFFFu);        // slot 800 is free but not usable
  EXPECT_EQ(run(BOX_ADD, 1, 2, 3), 0xFFFFu);
  held = {829};
  EXPECT_EQ(run(FIRST_FREE), 800u);
}

TEST_F(EquipmentTest, AddWritesTheFirstFreeSlot) {
  for (u32 s = 0; s < 5; ++s) occupy(s, 0);
  for (u32 i = 0; i < 12; ++i) psp_store_u8(slot_entry(5) + i, 0xEE);
  psp_store_u8(slot_entry(5), 0);
  EXPECT_EQ(run(BOX_ADD, 0x106, 0x12345, 0x10007), 5u);
  EXPECT_EQ(psp_load_u8(slot_entry(5)), 1u);
  EXPECT_EQ(psp_load_u8(slot_entry(5) + 1), 6u);
  EXPECT_EQ(psp_load_u16(slot_entry(5) + 2), 0x2345u);
  EXPECT_EQ(psp_load_u16(slot_entry(5) + 4), 7u);
  for (u32 i = 6; i < 12; ++i) EXPECT_EQ(psp_load_u8(slot_entry(5) + i), 0u);
  EXPECT_EQ(run(BOX_ADD, 7, 1, 1), 0xFFFFu);  // kind 7: nothing written
  EXPECT_EQ(psp_load_u8(slot_entry(6)), 0u);
  EXPECT_EQ(run(SLOT_EMPTY, 5), 0u);
  EXPECT_EQ(run(SLOT_EMPTY, 6), 1u);
}

TEST_F(EquipmentTest, RemoveRefusesEquippedSlots) {
  occupy(10, 2, 99);
  psp_store_u16(GS + 0x44C6, 10);
  EXPECT_EQ(run(IS_REFERENCED, 10), 1u);
  EXPECT_EQ(run(BOX_REMOVE, 0x1000A), 0u);  // the halfword of a1
  EXPECT_EQ(psp_load_u8(slot_entry(10)), 1u);
  psp_store_u16(GS + 0x44C6, 0xFFFF);
  EXPECT_EQ(run(IS_REFERENCED, 10), 0u);
  EXPECT_EQ(run(IS_REFERENCED, 0xFFFF), 1u);  // an empty position matches 0xFFFF
  EXPECT_EQ(run(BOX_REMOVE, 10), 1u);
  for (u32 i = 0; i < 12; ++i) EXPECT_EQ(psp_load_u8(slot_entry(10) + i), 0u);
  EXPECT_EQ(run(BOX_REMOVE, 11), 1u);  // a free slot too
}

TEST_F(EquipmentTest, PositionClamp) {
  held = {829};  // 9 pages
  const std::pair<s32, s32> CASES[] = {{950, 850}, {812, 812}, {899, 899}, {905, 805}, {0, 0},
                                       {-1, 99},   {-100, 0},  {-150, 50}};
  for (const auto& [p, expected] : CASES) {
    EXPECT_EQ(static_cast<s32>(run(POSITION_CLAMP, static_cast<u32>(p) & 0xFFFF)), expected) << p;
  }
}

TEST_F(EquipmentTest, AssignByKindAndKindMatches) {
  occupy(17, 2);
  EXPECT_EQ(run(SLOT_ASSIGN, 17), 1u);
  EXPECT_EQ(equipped(3), 17u);
  occupy(20, 6);
  EXPECT_EQ(run(SLOT_ASSIGN, 20), 1u);
  EXPECT_EQ(equipped(0), 20u);
  // Each kind's position through the table, the others left as they were.
  const std::pair<u32, u32> KIND_POSITION[] = {{0, 1}, {1, 2}, {3, 4}, {4, 5}, {5, 0}};
  for (const auto& [kind, position] : KIND_POSITION) {
    for (u32 r = 0; r < 6; ++r) psp_store_u16(GS + 0x44C0 + 2 * r, 0x100 + r);
    occupy(40 + kind, kind);
    EXPECT_EQ(run(SLOT_ASSIGN, 40 + kind), 1u) << kind;
    for (u32 r = 0; r < 6; ++r) EXPECT_EQ(equipped(r), r == position ? 40 + kind : 0x100 + r) << kind << " " << r;
  }
  EXPECT_EQ(run(SLOT_ASSIGN, 21), 0u);  // free
  occupy(22, 7);
  EXPECT_EQ(run(SLOT_ASSIGN, 22), 0u);  // kind 7
  EXPECT_EQ(run(KIND_MATCHES, 17, 1, 2), 1u);
  EXPECT_EQ(run(KIND_MATCHES, 17, 1, 3), 0u);
  EXPECT_EQ(run(KIND_MATCHES, 21, 0, 0), 0u);
  EXPECT_EQ(run(KIND_MATCHES, 0xFFFF, 0, 0), 0u);
}

TEST_F(EquipmentTest, ClassCheckDropsEntriesWithoutTheClassBits) {
  psp_store_u8(GS + 0x4B3, 0);       // class bit 1
  psp_store_u8(GS + 0x4C0 + 1, 6);   // copy 0 of kind 6: bit 8, mask 9
  psp_store_u16(GS + 0x4C0 + 24 + 2, 3);  // copy 2 holds id 3
  psp_store_u16(GS + 0x44C4, 40);
  psp_store_u8(0x08963258 + 40 * 3, 0x05);
  const u32 TABLES[] = {0x08973838, 0x08967678, 0x0896B818, 0x0896F850};  // record 0 of the others
  for (u32 t : TABLES) psp_store_u8(t, 0x0D);
  for (u32 r : {1u, 3u, 4u, 5u}) psp_store_u16(GS + 0x44C0 + 2 * r, 50 + r);
  run(CLASS_CHECK);
  EXPECT_EQ(equipped(2), 0xFFFFu);
  for (u32 r : {1u, 3u, 4u, 5u}) EXPECT_EQ(equipped(r), 50 + r);
  psp_store_u16(GS + 0x44C4, 40);
  psp_store_u8(0x08963258 + 40 * 3, 0x0D);
  run(CLASS_CHECK);
  EXPECT_EQ(equipped(2), 40u);
}

TEST_F(EquipmentTest, RebuildRefreshesOrZeroesTheCopies) {
  for (u32 t : {0x08973838u, 0x08963258u, 0x08967678u, 0x0896B818u, 0x0896F850u}) {
    for (u32 id = 0; id < 10; ++id) psp_store_u8(t + 40 * id, 0xFF);  // every class fits
  }
  psp_store_u8(0x0896B818 + 40 * 4, 0);  // position 4's record 4 fits no class
  for (u32 i = 0; i < 12; ++i) psp_store_u8(GS + 0x4C0 + i, 0xAB);  // copies 1..5 empty (id 0)
  psp_store_u16(GS + 0x44C0, 30);  // position 0 names a free slot: copy 0 kept
  occupy(31, 0, 1);
  psp_store_u16(GS + 0x44C2, 31);  // position 1, kind 0: copied
  occupy(33, 1, 2);
  psp_store_u16(GS + 0x44C6, 33);  // position 3 expects kind 2: zeroed, slot kept
  occupy(34, 3, 4);
  psp_store_u16(GS + 0x4C0 + 48 + 2, 4);  // copy 4 holds id 4 from before: dropped
  psp_store_u16(GS + 0x44C8, 34);
  run(COPIES_REBUILD);
  EXPECT_EQ(psp_load_u8(GS + 0x4C0), 0xABu);
  EXPECT_EQ(psp_load_u8(GS + 0x4C0 + 12), 1u);
  EXPECT_EQ(psp_load_u16(GS + 0x4C0 + 12 + 2), 1u);
  EXPECT_EQ(equipped(3), 33u);
  for (u32 i = 0; i < 12; ++i) EXPECT_EQ(psp_load_u8(GS + 0x4C0 + 36 + i), 0u);
  EXPECT_EQ(equipped(4), 0xFFFFu);  // dropped by the class check
  for (u32 i = 0; i < 12; ++i) EXPECT_EQ(psp_load_u8(GS + 0x4C0 + 48 + i), 0u);  // and zeroed in the same rebuild
}

}  // namespace
