// The skill totals lists: entries filled from faked slot points, list A's order and its full
// case, list B's markers, skill id 1 and the page count.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "game/eboot/menu_screens/menu_test_fixture.h"
#include "game/eboot/menu_screens/skill_totals.h"
#include "game_records/eboot/menu_context.h"

namespace {

namespace eb = game::eboot;

constexpr u32 CTX = 0x08B00000;
constexpr u32 CHARACTER = 0x08B10000;
constexpr u32 COMPARE = 0x08B20000;
constexpr u32 EQUIP = 0x08B40000;

// Points by (record, slot offset or 0 for the pair, skill id).
using Key = std::pair<u32, std::pair<u32, u32>>;

class SkillTotalsTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    psp_store_u32(0x08A62C54, EQUIP);
    fake_fn(eb::equip_kind_dispatch_d::address, [this] {
      EXPECT_EQ(reg(R_A0), EQUIP);
      const u32 record = reg(R_A1) >= COMPARE ? COMPARE : CHARACTER;
      reg(R_V0) = lookup(record, reg(R_A1) - record, reg(R_A2)) | 0x1200;  // only the low byte counts
    });
    fake_fn(eb::equip_pair_dispatch::address, [this] {
      EXPECT_EQ(reg(R_A0), EQUIP);
      reg(R_V0) = lookup(reg(R_A1), 0, reg(R_A2));
    });
    fake_fn(eb::player_skill_value_get::address, [this] {
      reg(R_V0) = active.count({reg(R_A0), reg(R_A1)}) != 0 ? 5 : 0;
    });
  }
  u32 lookup(u32 record, u32 slot, u32 id) {
    auto it = points.find({record, {slot, id}});
    return it == points.end() ? 0 : (it->second & 0xFF);
  }
  void give(u32 record, u32 slot, u32 id, s32 p) { points[{record, {slot, id}}] = static_cast<u32>(p); }
  u32 a(u32 i, u32 field) { return CTX + MENU_CONTEXT_SKILL_LIST_A + 18 * i + field; }
  u32 b(u32 i, u32 field) { return CTX + MENU_CONTEXT_SKILL_LIST_B + 18 * i + field; }
  void fill(u32 entry) {
    reg(R_A0) = CTX;
    reg(R_A1) = CHARACTER;
    reg(R_A2) = entry;
    reg(R_A3) = 0;
    call(eb::skill_total_entry_fill::address);
  }
  void rebuild(u32 compare) {
    reg(R_A0) = CTX;
    reg(R_A1) = CHARACTER;
    reg(R_A2) = compare;
    call(eb::skill_totals_rebuild::address);
  }
  std::vector<u32> list_a_ids() {
    std::vector<u32> v;
    for (u32 i = 0; i < 54 && psp_load_u8(a(i, 2)) != 0; ++i) v.push_back(psp_load_u8(a(i, 3)));
    return v;
  }
  std::map<Key, u32> points;
  std::set<std::pair<u32, u32>> active;
};

TEST_F(SkillTotalsTest, EntryFieldsAndKey) {
  give(CHARACTER, 1256, 7, 3);
  give(CHARACTER, 1280, 7, -1);
  give(CHARACTER, 0, 7, 2);
  give(CHARACTER, 1304, 7, 4);
  give(CHARACTER, 1316, 7, 0);
  give(CHARACTER, 1268, 7, 1);
  for (u32 i = 0; i < 18; ++i) psp_store_u8(CTX + 0x100 + i, 0xEE);
  psp_store_u8(CTX + 0x100 + 3, 7);
  fill(CTX + 0x100);
  EXPECT_EQ(reg(R_V0), 1u);
  const std::vector<u32> want = {3, 0xFF, 2, 4, 0, 1};
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(psp_load_u8(CTX + 0x100 + 4 + i), want[i]) << i;
  EXPECT_EQ(psp_load_u8(CTX + 0x100 + 2), 0x80u);
  EXPECT_EQ(psp_load_u8(CTX + 0x100 + 10), 9u);
  EXPECT_EQ(psp_load_u16(CTX + 0x100), (9u + 128) * 128 + 7);
  for (u32 i = 11; i < 18; ++i) EXPECT_EQ(psp_load_u8(CTX + 0x100 + i), 0u) << i;
  // active: +0x8000 and every marker 3
  active.insert({CHARACTER, 7});
  fill(CTX + 0x100);
  EXPECT_EQ(psp_load_u8(CTX + 0x100 + 2), 0x81u);
  EXPECT_EQ(psp_load_u16(CTX + 0x100), 0x8000u + (9u + 128) * 128 + 7);
  for (u32 i = 11; i < 18; ++i) EXPECT_EQ(psp_load_u8(CTX + 0x100 + i), 3u) << i;
  EXPECT_EQ(psp_load_u8(CTX + 0x100 + 18), 0u);  // the next entry untouched
  // no points: 0 and the entry's other bytes kept
  psp_store_u8(CTX + 0x100 + 3, 8);
  fill(CTX + 0x100);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(psp_load_u8(CTX + 0x100 + 2), 0x81u);
}

TEST_F(SkillTotalsTest, SkillId1Entry) {
  give(CHARACTER, 1292, 1, 2);
  give(CHARACTER, 1268, 1, -1);
  psp_store_u8(CTX + 0x100 + 3, 1);
  psp_store_u8(CTX + 0x100 + 11, 0x77);
  psp_store_u8(CTX + 0x100 + 10, 0x77);
  fill(CTX + 0x100);
  EXPECT_EQ(reg(R_V0), 1u);
  EXPECT_EQ(psp_load_u8(CTX + 0x100 + 10), 0u);  // no sum for skill id 1
  EXPECT_EQ(psp_load_u8(CTX + 0x100 + 2), 0x82u);
  const std::vector<u32> want = {0, 0, 1, 0, 0, 0};  // by the six slots, the pair's own not used
  for (u32 i = 0; i < 6; ++i) EXPECT_EQ(psp_load_u8(CTX + 0x100 + 4 + i), want[i]) << i;
  EXPECT_EQ(psp_load_u8(CTX + 0x100 + 11), 0x77u);    // markers not written
  points.clear();
  fill(CTX + 0x100);
  EXPECT_EQ(reg(R_V0), 0u);
}

TEST_F(SkillTotalsTest, InsertOnItsOwnKeepsTheCallersRegisters) {
  // Entered as any guest caller enters it, into an empty list A: skill 7 becomes its first entry.
  give(CHARACTER, 1256, 7, 2);
  reg(R_A0) = CTX;
  reg(R_A1) = CHARACTER;
  reg(R_A2) = 7;
  reg(R_A3) = 0;
  call(eb::skill_total_insert_sorted::address);
  EXPECT_EQ(list_a_ids(), (std::vector<u32>{7}));
}

TEST_F(SkillTotalsTest, NegativeSumRanksByMagnitude) {
  give(CHARACTER, 1256, 9, -5);
  psp_store_u8(CTX + 0x100 + 3, 9);
  fill(CTX + 0x100);
  EXPECT_EQ(psp_load_u16(CTX + 0x100), 5u * 128 + 9);  // k = -sum
}

TEST_F(SkillTotalsTest, ListAOrder) {
  give(CHARACTER, 1256, 3, 2);    // sum 2
  give(CHARACTER, 1256, 5, 2);    // sum 2, higher id first
  give(CHARACTER, 1256, 10, -3);  // sum -3
  give(CHARACTER, 1256, 11, -5);  // sum -5: after 0 and before -3
  give(CHARACTER, 1256, 12, 1);
  give(CHARACTER, 1280, 12, -1);  // sum 0
  give(CHARACTER, 1256, 40, -9);  // active, first whatever its sum
  give(CHARACTER, 1256, 1, 1);    // skill id 1: key 0, last
  active.insert({CHARACTER, 40});
  for (u32 b = 0; b < 12; ++b) psp_store_u8(CHARACTER + 1256 + b, 0x40 + b);
  rebuild(0);
  EXPECT_EQ(list_a_ids(), (std::vector<u32>{40, 5, 3, 12, 11, 10, 1}));
  for (u32 b = 0; b < 12; ++b) EXPECT_EQ(psp_load_u8(CTX + 3612 + b), 0x40 + b) << b;
  EXPECT_EQ(psp_load_u8(a(6, 2)), 0x82u);
  EXPECT_EQ(psp_load_u8(a(6, 4)), 1u);
  EXPECT_EQ(psp_load_u8(a(6, 5)), 0u);
  // the weapon copy
  EXPECT_EQ(psp_load_u16(CTX + 3614), psp_load_u16(CHARACTER + 1258));
}

TEST_F(SkillTotalsTest, CompareMarkersAndWeaponCopy) {
  for (u32 b = 0; b < 12; ++b) psp_store_u8(COMPARE + 1256 + b, 0x30 + b);
  psp_store_u16(CHARACTER + 1258, 0);                 // no weapon: the compare record's is copied
  give(CHARACTER, 1256, 20, 3);
  give(CHARACTER, 1280, 20, 1);
  give(CHARACTER, 1304, 20, 2);
  give(COMPARE, 1256, 20, 1);                         // lower there: 4
  give(COMPARE, 1280, 20, 1);                         // equal: unchanged
  give(COMPARE, 1304, 20, 5);                         // higher there: 2
  give(CHARACTER, 1256, 21, -2);                      // absent from B: by sign
  give(CHARACTER, 1268, 21, 4);
  give(COMPARE, 1256, 1, 3);                          // id 1 never enters list B
  active.insert({CHARACTER, 20});
  psp_store_u8(CTX + 3624, 0x5A);
  for (u32 i = 0; i < 54; ++i) {  // both lists still hold an earlier screen's entries
    psp_store_u8(a(i, 2), 0x80);
    psp_store_u8(b(i, 2), 0x80);
  }
  rebuild(COMPARE);
  EXPECT_EQ(psp_load_u8(CTX + 3624), 0x5Au);          // the copy ends at +3623
  EXPECT_EQ(psp_load_u8(b(0, 3)), 20u);
  EXPECT_EQ(psp_load_u8(b(1, 2)), 0u);
  for (u32 i = 1; i < 54; ++i) {
    EXPECT_EQ(psp_load_u8(b(i, 2)), 0u) << i;
  }
  ASSERT_EQ(list_a_ids(), (std::vector<u32>{20, 21}));
  EXPECT_EQ(psp_load_u8(a(0, 11)), 4u);
  EXPECT_EQ(psp_load_u8(a(0, 12)), 3u);
  EXPECT_EQ(psp_load_u8(a(0, 14)), 2u);
  EXPECT_EQ(psp_load_u8(a(0, 13)), 3u);   // both 0: the active mark stays
  EXPECT_EQ(psp_load_u8(a(1, 11)), 2u);
  EXPECT_EQ(psp_load_u8(a(1, 16)), 4u);
  EXPECT_EQ(psp_load_u8(a(1, 12)), 0u);
  for (u32 b = 0; b < 12; ++b) EXPECT_EQ(psp_load_u8(CTX + 3612 + b), 0x30 + b) << b;
}

TEST_F(SkillTotalsTest, ListBHoldsAtMost54) {
  for (u32 id = 2; id < 100; ++id) give(COMPARE, 1256, id, 1);  // 98 skills, odd ids too
  for (u32 b = 0; b < 12; ++b) psp_store_u8(CHARACTER + 1256 + b, 0x40 + b);
  rebuild(COMPARE);
  for (u32 i = 0; i < 54; ++i) EXPECT_EQ(psp_load_u8(b(i, 3)), 2 + i) << i;
  for (u32 b = 0; b < 12; ++b) EXPECT_EQ(psp_load_u8(CTX + 3612 + b), 0x40 + b) << b;  // nothing past list B
}

TEST_F(SkillTotalsTest, FullListDropsAndPages) {
  for (u32 id = 2; id < 100; ++id) give(CHARACTER, 1256, id, 1);  // 98 skills, equal sums
  give(CHARACTER, 1256, 99, 50);
  rebuild(0);
  const auto ids = list_a_ids();
  ASSERT_EQ(ids.size(), 54u);
  EXPECT_EQ(ids[0], 55u);   // the first 54 with sum 1, highest id first
  EXPECT_EQ(ids[53], 2u);   // 56.. and even 99 with the highest key are dropped
  struct Case { u32 n, per, pages; };
  for (const Case c : {Case{0, 5, 1}, Case{12, 5, 3}, Case{10, 5, 2}, Case{11, 5, 3}, Case{6, 5, 2},
                      Case{54, 9, 6}, Case{1, 9, 1}}) {
    SCOPED_TRACE(c.n);
    for (u32 i = 0; i < 54; ++i) psp_store_u8(a(i, 2), i < c.n ? 0x80 : 0);
    reg(R_A0) = CTX;
    reg(R_A1) = c.per;
    call(eb::skill_totals_page_count::address);
    EXPECT_EQ(reg(R_V0), c.pages);
  }
}

}  // namespace
