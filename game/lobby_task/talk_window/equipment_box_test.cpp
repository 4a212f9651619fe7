// The equipment box's queries by kind filter and the set references kept in step.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

constexpr u32 GAME_STATE = 0x08A00000;
// Box entries are 12 bytes apart from here; the saved sets below are 32 bytes apart and open with
// six halfword indices.
constexpr u32 BOX = GAME_STATE + 1352;
constexpr u32 EQUIPPED = GAME_STATE + 17600;
constexpr u32 SETS = GAME_STATE + 18388;
constexpr u32 CURSOR = 0x08C00000;

class EquipmentBoxTest : public GuestTest {
 protected:
  u32 capacity = 800;
  void SetUp() override {
    GuestTest::SetUp();
    register_module(game::lobby_task::kit_register_module);
    psp_store_u32(0x089CC438, GAME_STATE);
    // The fake reads the member at call time, so a test can change capacity between two calls.
    fake_fn(eb::record_value_times_100::address, [this] { guest_regs.r[R_V0] = capacity; });
    // The category filter words start here; cleared, a category that a test leaves alone has
    // filter 0.
    for (u32 i = 0; i < 0x4000; i += 4) psp_store_u32(0x09b0adb0 + i, 0);
  }
  // Writes the in-use byte at +0, the kind at +1 and the id halfword at +2; the other bytes of the
  // entry stay as they were.
  static void entry(u32 i, u32 in_use, u32 kind, u32 id) {
    psp_store_u8(BOX + 12 * i, in_use);
    psp_store_u8(BOX + 12 * i + 1, kind);
    psp_store_u16(BOX + 12 * i + 2, id);
  }
  u32 count(u32 filter) {
    reg(R_A1) = filter;
    call(lt::equip_box_count_kind::address);
    return reg(R_V0);
  }
  // The cursor lives in guest memory, so a test can read back how far the walk went.
  u32 next(u32 filter, u32 cursor) {
    psp_store_u32(CURSOR, cursor);
    reg(R_A1) = filter;
    reg(R_A2) = CURSOR;
    call(lt::equip_box_next_of_kind::address);
    return reg(R_V0);
  }
  u32 index_at(u32 category, u32 n) {
    reg(R_A1) = category;
    reg(R_A2) = n;
    call(lt::equip_box_index_at::address);
    return reg(R_V0);
  }
  // Missing trailing slots become 0xFFFF, and the bytes of the set from +12 on are left untouched.
  static void set(u32 s, std::vector<u32> slots) {
    for (u32 i = 0; i < 6; ++i) psp_store_u16(SETS + 32 * s + 2 * i, i < slots.size() ? slots[i] : 0xFFFF);
  }
  static std::vector<u32> set_of(u32 s) {
    std::vector<u32> out;
    for (u32 i = 0; i < 6; ++i) out.push_back(psp_load_u16(SETS + 32 * s + 2 * i));
    return out;
  }
};

TEST_F(EquipmentBoxTest, CountByFilter) {
  entry(0, 1, 0, 5);
  entry(1, 1, 5, 7);
  entry(2, 1, 6, 8);
  entry(3, 1, 2, 9);
  entry(4, 1, 0, 0);     // no id
  entry(5, 0, 0, 3);     // not in use
  entry(6, 2, 0, 3);     // any non-zero in-use byte
  entry(799, 1, 0, 1);
  entry(800, 1, 0, 1);   // past the capacity
  const struct {
    u32 filter, count;
  } cases[] = {{0, 3}, {1, 0}, {2, 1}, {4, 0}, {5, 2}, {6, 2}, {7, 2}, {0xFFFFFFFF, 0}, {0x80000000, 0}};
  // Filter 0 finds entries 0, 6 and 799; filters 5, 6 and 7 each find both weapons, entries 1 and
  // 2. The two negative filters are compared exactly and no kind byte can equal them.
  for (const auto& c : cases) EXPECT_EQ(count(c.filter), c.count) << c.filter;
  capacity = 1000;
  // Entry 800 now lies inside the capacity and joins the three others.
  EXPECT_EQ(count(0), 4u);
  for (u32 cap : {0u, 0xFFFFu, 0x8000u}) {
    capacity = cap;  // a signed halfword below 1
    EXPECT_EQ(count(0), 0u);
  }
  capacity = 0x10003;  // the low halfword
  // Capacity 3 leaves entries 0 to 2, of which entry 0 alone has kind 0.
  EXPECT_EQ(count(0), 1u);
}

TEST_F(EquipmentBoxTest, NextOfKindWalksTheBox) {
  entry(3, 1, 5, 7);
  entry(9, 1, 6, 7);
  EXPECT_EQ(next(5, 0), BOX + 12 * 3);
  EXPECT_EQ(psp_load_u32(CURSOR), 4u);
  EXPECT_EQ(next(5, 4), BOX + 12 * 9);
  EXPECT_EQ(psp_load_u32(CURSOR), 10u);
  // The walk tests 10 to 799 and moves the cursor past each, so it ends at 800.
  EXPECT_EQ(next(5, 10), 0u);
  EXPECT_EQ(psp_load_u32(CURSOR), 800u);
  EXPECT_EQ(next(5, 800), 0u);
  EXPECT_EQ(psp_load_u32(CURSOR), 800u);
  EXPECT_EQ(next(5, 0x80000000), 0u);  // a negative cursor names no entry and stays
  EXPECT_EQ(psp_load_u32(CURSOR), 0x80000000u);
  EXPECT_EQ(next(5, 0xFFFFFFFF), 0u);
  EXPECT_EQ(next(0, 3), 0u);
  // The entry under the cursor is tested too, so starting on a match returns that match.
  EXPECT_EQ(next(5, 3), BOX + 12 * 3);
}

TEST_F(EquipmentBoxTest, IndexAtByCategory) {
  psp_store_u32(0x09b0adb0 + 4 * 2, 1);  // category 2: kind 1
  entry(4, 1, 1, 1);
  entry(9, 1, 1, 2);
  entry(12, 1, 1, 3);
  entry(13, 1, 2, 3);
  const struct {
    u32 n, index;
  } cases[] = {{0, 4}, {1, 9}, {2, 12}, {3, 12}, {100, 12}, {0xFFFFFFFF, 12}};
  // An n that the step counter never reaches ends the walk on the third match, leaving the cursor
  // at 13 and the result at 12.
  for (const auto& c : cases) EXPECT_EQ(index_at(2, c.n), c.index) << c.n;
  EXPECT_EQ(index_at(3, 0), 0xFFFFu);  // category 3: kind 0, none
}

TEST_F(EquipmentBoxTest, SwapRefs) {
  const u32 equipped[6] = {7, 3, 9, 0xFFFF, 3, 7};
  for (u32 k = 0; k < 6; ++k) psp_store_u16(EQUIPPED + 2 * k, equipped[k]);
  set(0, {1, 7, 2, 3, 4, 5});
  set(19, {3, 0xFFFF, 7});
  reg(R_A1) = 0x10007;  // the low halfwords
  reg(R_A2) = 0x20003;
  call(lt::equip_box_swap_refs::address);
  const u32 swapped[6] = {3, 7, 9, 0xFFFF, 7, 3};
  for (u32 k = 0; k < 6; ++k) EXPECT_EQ(psp_load_u16(EQUIPPED + 2 * k), swapped[k]) << k;
  // Each slot is exchanged once, so the 7 that became 3 is not turned back.
  EXPECT_EQ(set_of(0), (std::vector<u32>{1, 3, 2, 7, 4, 5}));
  EXPECT_EQ(set_of(19), (std::vector<u32>{7, 0xFFFF, 3, 0xFFFF, 0xFFFF, 0xFFFF}));
  // Equal indices must leave the sets as they are.
  reg(R_A1) = 3;
  reg(R_A2) = 3;
  call(lt::equip_box_swap_refs::address);
  EXPECT_EQ(set_of(0), (std::vector<u32>{1, 3, 2, 7, 4, 5}));
}

TEST_F(EquipmentBoxTest, DropRef) {
  // The filler holds neither 40 nor 41, so a hit can come only from the sets planted below.
  for (u32 s = 0; s < 20; ++s) set(s, {100, 101, 102, 103, 104, 105});
  set(3, {40, 1, 2, 3, 4, 5});
  psp_store_u32(SETS + 32 * 3 + 12, 0x12345678);  // its colours
  set(7, {40, 40, 2});
  set(5, {1, 2, 3, 40, 40, 6});
  // An equipped index equal to X shows that dropping references touches the saved sets alone.
  psp_store_u16(EQUIPPED, 40);
  reg(R_A1) = 40;
  reg(R_A2) = 1;  // test only
  call(lt::equip_sets_drop_ref::address);
  EXPECT_EQ(reg(R_V0), 1u);
  EXPECT_EQ(set_of(3), (std::vector<u32>{40, 1, 2, 3, 4, 5}));
  reg(R_A1) = 0x10028;
  reg(R_A2) = 2;  // bit 0 clear: clear
  call(lt::equip_sets_drop_ref::address);
  EXPECT_EQ(reg(R_V0), 1u);
  // The match was in the weapon slot, so the armour indices go with it.
  EXPECT_EQ(set_of(3), std::vector<u32>(6, 0xFFFF));
  EXPECT_EQ(psp_load_u32(SETS + 32 * 3 + 12), 0x12345678u);  // only the six indices are emptied
  EXPECT_EQ(set_of(7), std::vector<u32>(6, 0xFFFF));
  EXPECT_EQ(set_of(5), (std::vector<u32>{1, 2, 3, 0xFFFF, 40, 6}));  // only the first reference
  EXPECT_EQ(set_of(0), (std::vector<u32>{100, 101, 102, 103, 104, 105}));
  EXPECT_EQ(psp_load_u16(EQUIPPED), 40u);
  reg(R_A1) = 40;
  reg(R_A2) = 3;
  call(lt::equip_sets_drop_ref::address);
  EXPECT_EQ(reg(R_V0), 1u);  // set 5 still names it at +10
  // A walk running one set too far would find this 41 and report 1.
  psp_store_u16(SETS + 32 * 20, 41);  // past the twenty sets
  reg(R_A1) = 41;
  for (u32 mode : {0u, 1u}) {
    reg(R_A1) = 41;
    reg(R_A2) = mode;
    call(lt::equip_sets_drop_ref::address);
    EXPECT_EQ(reg(R_V0), 0u);
  }
  EXPECT_EQ(psp_load_u16(SETS + 32 * 20), 41u);
}

}  // namespace
