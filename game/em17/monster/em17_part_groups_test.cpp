// The part-group visibility: the alpha copy over a group's list, the rule by kind, and each
// kind's hide rules over body part 6's break count and status bit 0.
#include "game/em17/monster/em17_handler_test_fixture.h"

#include <set>
#include <utility>

namespace {

namespace em = game::em17;
namespace eb = game::eboot;
using namespace em17_test;

// Checks part hiding at two levels: the rule functions called directly on one lone record, and the
// whole group update running over a list. For the update, two faked model lookups supply the part
// count and the list address. Each list byte then picks a 16-byte record in the part array, whose
// alpha is at +3. The starting alphas 0x77 and 0x11 differ from both the monster's 0xC0 and the
// hidden 0, so an untouched record can be told apart.
constexpr u32 BLOCK = 0x08C50000, LIST = 0x08C51000, PARTS = 0x08C52000, RECORD = 0x08C53000;

class PartGroupTest : public Em17Test {
 protected:
  void SetUp() override {
    Em17Test::SetUp();
    psp_store_u32(MONSTER + GAME_ACTOR_MODEL_DATA, BLOCK);
    psp_store_u32(MONSTER + GAME_ACTOR_DRAWN_ENTRIES, PARTS);
    psp_store_u8(MONSTER + GAME_ACTOR_FADE_LEVEL, 0xC0);
    fake_fn(eb::model_record_byte16::address, [this] {
      // The checks inside the fakes confirm that the update passes the model block from the
      // monster, not the monster itself.
      EXPECT_EQ(guest_regs.r[R_A0], BLOCK);
      log.push_back({"count", guest_regs.r[R_A1]});
      guest_regs.r[R_V0] = 0x300 | count;  // only the low byte is the count
    });
    fake_fn(eb::model_record_halfword18::address, [this] {
      EXPECT_EQ(guest_regs.r[R_A0], BLOCK);
      EXPECT_EQ(guest_regs.r[R_A2], 0u);
      log.push_back({"list", guest_regs.r[R_A1]});
      guest_regs.r[R_V0] = LIST;
    });
  }
  // Runs one rule function on a fresh record (alpha 0x77); true when it hid the part.
  bool hides(u32 rules, u32 group, u32 index) {
    psp_store_u8(RECORD + 3, 0x77);
    reg(R_A0) = MONSTER;
    reg(R_A1) = group;
    reg(R_A2) = index;
    reg(R_A3) = RECORD;
    call(rules);
    const u8 alpha = psp_load_u8(RECORD + 3);
    // A rule may only clear the alpha or leave it alone, so a third value is an error.
    EXPECT_TRUE(alpha == 0 || alpha == 0x77);
    return alpha == 0;
  }
  // The fake reads this at call time, so a test can set it after SetUp.
  u32 count = 0;
};

using Hidden = std::set<std::pair<u32, u32>>;

TEST_F(PartGroupTest, KindRulesOverBreaksAndStatusBit) {
  struct Case { u32 rules; u8 breaks, status; Hidden hidden; };
  const u32 A = em::em17_part_rules_kind17_47::address, B = em::em17_part_rules_kind22::address;
  // With kinds 17/47, one break and the status bit set, (2, 5) hides because the count is nonzero,
  // (3, 0) because it is below 2, and (3, 1) no longer hides. Status 0xFE reads as clear and 3 as
  // set, since only bit 0 matters.
  const Case cases[] = {
      {A, 0, 1, {{0, 3}, {2, 6}, {3, 0}, {3, 1}}},
      {A, 0, 0, {{0, 3}, {1, 2}, {2, 6}, {2, 7}, {3, 0}, {3, 1}}},
      {A, 1, 1, {{0, 3}, {2, 5}, {2, 6}, {3, 0}}},
      {A, 2, 0xFE, {{0, 3}, {1, 2}, {2, 4}, {2, 5}, {2, 6}, {2, 7}}},
      {A, 15, 3, {{0, 3}, {2, 4}, {2, 5}, {2, 6}}},
      {B, 0, 1, {{0, 2}, {2, 5}, {3, 0}, {3, 1}}},
      {B, 0, 0, {{0, 2}, {1, 1}, {2, 5}, {2, 6}, {3, 0}, {3, 1}}},
      {B, 1, 1, {{0, 2}, {2, 4}, {2, 5}, {3, 0}}},
      {B, 2, 0, {{0, 2}, {1, 1}, {2, 4}, {2, 5}, {2, 6}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.rules == A ? "17/47" : "22") << " breaks " << int(c.breaks) << " status "
                                    << int(c.status));
    psp_store_u8(MONSTER + GAME_ACTOR_BYTE_1458, c.breaks);
    psp_store_u8(MONSTER + GAME_ACTOR_FINAL_MARKS, c.status);
    Hidden got;
    // The sweep goes beyond the highest group and index named in a rule, so a part hidden by
    // mistake also lands in the set and fails the comparison.
    for (u32 g = 0; g < 5; ++g) {
      for (u32 i = 0; i < 9; ++i) {
        if (hides(c.rules, g, i)) got.insert({g, i});
      }
    }
    EXPECT_EQ(got, c.hidden);
  }
}

TEST_F(PartGroupTest, RulesCompareLowHalfwordsOnly) {
  psp_store_u8(MONSTER + GAME_ACTOR_BYTE_1458, 0);
  // The low halves are group 0 and index 3, which is hidden under any break count or status.
  EXPECT_TRUE(hides(em::em17_part_rules_kind17_47::address, 0x10000, 0x20003));
  EXPECT_TRUE(hides(em::em17_part_rules_kind22::address, 0xFFFF0000, 0x10002));
  // Group 0x100 has a low byte of 0; cutting it to a byte instead of a halfword would wrongly
  // match (0, 3).
  EXPECT_FALSE(hides(em::em17_part_rules_kind17_47::address, 0x100, 3));
}

TEST_F(PartGroupTest, GroupTakesTheAlphaThenTheKindsRules) {
  const u8 parts[] = {5, 9, 5, 2};  // part 5 listed twice: the second entry's rule decides
  for (u32 i = 0; i < 4; ++i) psp_store_u8(LIST + i, parts[i]);
  struct Case { u8 kind; u32 group; u8 a5, a9, a2; };
  const Case cases[] = {
      {17, 3, 0xC0, 0xC0, 0xC0},  // group 3, breaks 0: entries 0 and 1 hide (parts 5, 9); entry 2 shows 5 again
      {47, 0, 0xC0, 0xC0, 0xC0},  // group 0: entry 3 (part 2) hides
      {22, 0, 0x00, 0xC0, 0xC0},  // group 0: entry 2 (part 5, second listing) hides
      {5, 3, 0xC0, 0xC0, 0xC0},   // no rules
  };
  // Expected alphas by case number. In case 1, group 0 entry 3 hides part 2; in case 0, group 3
  // entry 1 hides part 9. Part 5 ends at 0xC0 in case 0 because entry 2 writes the alpha again
  // after entry 0 cleared it.
  const u8 expect_a2[] = {0xC0, 0x00, 0xC0, 0xC0};
  const u8 expect_a9[] = {0x00, 0xC0, 0xC0, 0xC0};
  count = 4;
  for (u32 n = 0; n < 4; ++n) {
    const Case& c = cases[n];
    SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << " group " << c.group);
    log.clear();
    for (u32 p : {2u, 5u, 9u}) psp_store_u8(PARTS + 16 * p + 3, 0x11);
    psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, c.kind);
    // The upper half of the argument has to be dropped before the group reaches the lookups.
    run(em::em17_update_part_group::address, 0xABCD0000 | c.group);
    EXPECT_EQ(log, (std::vector<Call>{{"count", c.group}, {"list", c.group}}));
    EXPECT_EQ(psp_load_u8(PARTS + 16 * 5 + 3), c.a5);
    EXPECT_EQ(psp_load_u8(PARTS + 16 * 9 + 3), expect_a9[n]);
    EXPECT_EQ(psp_load_u8(PARTS + 16 * 2 + 3), expect_a2[n]);
  }
}

TEST_F(PartGroupTest, GroupNumberIsTheSignExtendedHalfwordAndAnEmptyGroupChangesNothing) {
  count = 0;
  psp_store_u8(PARTS + 3, 0x11);
  // The list names part 0, so a loop that ran once before testing the count would overwrite the
  // 0x11 there.
  psp_store_u8(LIST, 0);
  run(em::em17_update_part_group::address, 0x0001FFFF);
  // Halfword 0xFFFF is extended to -1. The list lookup is still made when the count is 0.
  EXPECT_EQ(log, (std::vector<Call>{{"count", 0xFFFFFFFF}, {"list", 0xFFFFFFFF}}));
  EXPECT_EQ(psp_load_u8(PARTS + 3), 0x11u);
}

TEST_F(PartGroupTest, AllEntriesOfALongGroupAreWritten) {
  // A count above 127 would turn negative if it were read as a signed byte, and the loop would
  // stop early.
  count = 200;
  for (u32 i = 0; i < 200; ++i) psp_store_u8(LIST + i, i);
  psp_store_u8(MONSTER + GAME_ACTOR_KIND_BYTE, 5);
  run(em::em17_update_part_group::address, 7);
  // Part 200 is one past the list and has to stay 0.
  for (u32 p = 0; p < 201; ++p) EXPECT_EQ(psp_load_u8(PARTS + 16 * p + 3), p < 200 ? 0xC0u : 0u) << p;
}

}  // namespace
