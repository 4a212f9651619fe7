// The partners' seen-ability masks: every rule for every record, and the play counters'
// unlocks for one partner.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/game_sub/lobby_services/roster_test_fixture.h"
#include "game_records/eboot/quest_context.h"

namespace {

namespace gs = game::game_sub;

// Checks two routines that set bits in a partner's 64-bit seen-ability mask. The fixture fills a
// 36-word rule table with one entry address per ability, and each test overwrites the slots it
// cares about. The bulk routine reads that table with each partner's level and points and one
// save-flag bit. The counter routine takes one partner in a1 and looks at the play counters
// instead. Both results are read back through seen(), and since bits are only ever added, a test
// clears the mask before each case.
constexpr u32 PLAY = 0x08B80000;  // counter pair i at +670 + 2 i and +850 + 2 i
// The rule entries by kind.
constexpr u32 LOCKED = 0x09c27274, LOCKED_GATE = 0x09c2727c, GATE = 0x09c27280, POINTS_6000 = 0x09c272c4;
constexpr u32 POINTS_4500 = 0x09c272fc, NO_RULE = 0x09c27350;
// Each pair is a rule entry and the value that level + 1 must reach, so a stored level of 4 just
// meets the first one, 5.
constexpr u32 REQUIRED[][2] = {{0x09c272e4, 5},  {0x09c27314, 6},  {0x09c27324, 8},  {0x09c2734c, 9},
                               {0x09c272ec, 10}, {0x09c2732c, 12}, {0x09c2731c, 13}, {0x09c2733c, 14},
                               {0x09c27334, 15}, {0x09c272f4, 17}, {0x09c272dc, 18}, {0x09c27344, 20}};

class PartnerUnlocksTest : public RosterTest {
 protected:
  void SetUp() override {
    RosterTest::SetUp();
    psp_store_u32(PLAY_STATE_PTR, PLAY);
    // NO_RULE leaves an ability available, so slots a test does not set show up as set bits in the
    // mask.
    for (u32 n = 0; n < 36; ++n) rule(n, NO_RULE);
  }
  static void rule(u32 n, u32 entry) { psp_store_u32(0x09CF9500 + 4 * n, entry); }
  // Joins the low word (abilities 0..31) and the high word (32 and up). The high word is widened
  // before the shift, because shifting a 32-bit value by 32 is undefined.
  static unsigned long long seen(u32 r) {
    return psp_load_u32(visitor(r) + ROSTER_RECORD_UNLOCKED) |
           static_cast<unsigned long long>(psp_load_u32(visitor(r) + ROSTER_RECORD_UNLOCKED + 4)) << 32;
  }
};

TEST_F(PartnerUnlocksTest, EveryRuleForEveryRecord) {
  // Abilities 0..11 take the twelve level requirements; 12 locked; 13 points 6000; 14 the gate;
  // 15 locked then the gate; 16 points 4500; 35 no rule.
  for (u32 k = 0; k < 12; ++k) rule(k, REQUIRED[k][0]);
  rule(12, LOCKED);
  rule(13, POINTS_6000);
  rule(14, GATE);
  rule(15, LOCKED_GATE);
  rule(16, POINTS_4500);
  rule(17, GATE);  // the gate rule leaves other abilities available
  const struct {
    u32 level, points;
    bool gate;
    unsigned long long expected;
  } cases[] = {
      {4, 0, false, 0},             // level + 1 = 5
      {12, 5000, false, 0},         // 13
      {6, 0xFFFF, true, 0},         // points -1
      {19, 7000, false, 0},
      {0, 4500, false, 0},          // exactly the two points thresholds, and one below each
      {0, 4499, false, 0},
      {0, 6000, false, 0},
      {0, 5999, false, 0},
  };
  // The second case, level 12 with 5000 points, gives 13: abilities 0..6 (requirements 5 to 13)
  // and 14 open, and 16 opens by points while 13 stays shut.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    for (u32 r = 0; r < 13; ++r) {
      psp_store_u8(visitor(r) + ROSTER_RECORD_VISITOR_LEVEL, c.level);
      psp_store_u16(visitor(r) + ROSTER_RECORD_GROWTH_VALUE, c.points);
      // Without this, bits from the previous case would survive, as the routine does not clear the
      // mask.
      psp_store_u32(visitor(r) + ROSTER_RECORD_UNLOCKED, 0);
      psp_store_u32(visitor(r) + ROSTER_RECORD_UNLOCKED + 4, 0);
    }
    psp_store_u32(GAME_STATE + GAME_STATE_SAVE_FLAG_LAST, c.gate ? 0x04000000 : 0);
    call(gs::partner_abilities_unlock_all::address);
    // Bits 12 and 15 are not added below: LOCKED stays shut, and LOCKED_GATE on ability 15 stays
    // shut even in the case where the gate bit is set.
    unsigned long long expected = 0;
    for (u32 k = 0; k < 12; ++k)
      if (c.level + 1 >= REQUIRED[k][1]) expected |= 1ull << k;
    // The points are compared as signed 16-bit values, so 0xFFFF is -1 and fails both thresholds.
    if (static_cast<s16>(c.points) >= 6000) expected |= 1ull << 13;
    // Either way in is enough for the plain gate: level + 1 of at least 7, or the save-flag bit.
    if (c.level + 1 >= 7 || c.gate) expected |= 1ull << 14;
    if (static_cast<s16>(c.points) >= 4500) expected |= 1ull << 16;
    for (u32 n = 17; n < 36; ++n) expected |= 1ull << n;
    for (u32 r = 0; r < 13; ++r) EXPECT_EQ(seen(r), expected) << r;
  }
}

// Level 30 would pass the plain gate's level check, so a clear bit 14 in the first round shows
// that LOCKED_GATE ignores the level.
TEST_F(PartnerUnlocksTest, TheLockedGateOpensAbility14OnlyByTheBit) {
  rule(14, LOCKED_GATE);
  for (const auto& [gate, available] : {std::pair{false, false}, {true, true}}) {
    psp_store_u8(visitor(0) + ROSTER_RECORD_VISITOR_LEVEL, 30);
    psp_store_u32(visitor(0) + ROSTER_RECORD_UNLOCKED, 0);
    psp_store_u32(GAME_STATE + GAME_STATE_SAVE_FLAG_LAST, gate ? 0x04000000 : 0);
    call(gs::partner_abilities_unlock_all::address);
    EXPECT_EQ((seen(0) >> 14 & 1) != 0, available);
  }
}

// Bit 3 is set beforehand although its rule is LOCKED, and bits 60..63 lie above the last ability.
// All of them must survive while the other abilities among 0..35 are added.
TEST_F(PartnerUnlocksTest, BitsAreOnlyAdded) {
  rule(3, LOCKED);
  psp_store_u32(visitor(5) + ROSTER_RECORD_UNLOCKED, 0x8);
  psp_store_u32(visitor(5) + ROSTER_RECORD_UNLOCKED + 4, 0xF0000000);
  call(gs::partner_abilities_unlock_all::address);
  EXPECT_EQ(seen(5), 0xF000000FFFFFFFFFull);
}

TEST_F(PartnerUnlocksTest, PlayCountersUnlockTheirAbilities) {
  const struct {
    u32 counter;
    unsigned long long bits;
  } cases[] = {{47, 1ull << 6},  {80, 1ull << 9},  {74, (1ull << 9) | (1ull << 35)}, {44, 1ull << 15},
               {58, 1ull << 16}, {30, (1ull << 16) | (1ull << 33)}, {81, 1ull << 17},
               {45, (1ull << 17) | (1ull << 19)}, {46, (1ull << 17) | (1ull << 23)}, {0, 1ull << 18},
               {48, (1ull << 18) | (1ull << 22)}, {64, 1ull << 19}, {88, 1ull << 21}, {82, 1ull << 22},
               {77, 1ull << 35}, {1, 0},         {89, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.counter);
    // Both arrays hold 90 halfwords and lie back to back (670 + 180 = 850). A counter left from an
    // earlier case would add its own abilities.
    for (u32 i = 0; i < 90; ++i) {
      psp_store_u16(PLAY + 670 + 2 * i, 0);
      psp_store_u16(PLAY + 850 + 2 * i, 0);
    }
    psp_store_u32(visitor(2) + ROSTER_RECORD_UNLOCKED, 0);
    psp_store_u32(visitor(2) + ROSTER_RECORD_UNLOCKED + 4, 0);
    // 0x8000 is negative as a signed halfword, so a signed "greater than zero" test on the
    // counters would miss it.
    psp_store_u16(PLAY + 850 + 2 * c.counter, 0x8000);
    psp_store_u16(PLAY + 670 + 2 * c.counter, 0x8000);
    reg(R_A1) = visitor(2);
    call(gs::partner_unlock_from_counters::address);
    EXPECT_EQ(seen(2), c.bits);
  }
  // The last case, counter 89, left the mask of partner 2 at zero, so a bit set by the call with a
  // null partner would show.
  psp_store_u16(PLAY + 670 + 2 * 47, 1);
  reg(R_A1) = 0;
  call(gs::partner_unlock_from_counters::address);
  EXPECT_EQ(seen(2), 0u);  // no partner: nothing changes
}

}  // namespace
