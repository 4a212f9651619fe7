// The state code's four rules in order, and every restriction of the use flag, its count limit,
// the untouched +5578 of a flag already withdrawn and the yaw test's boundary.
#include <gtest/gtest.h>

#include "game/game_task/object_fields/pc_log_test_fixture.h"
#include "game_records/eboot/companion_character.h"
#include "game_records/eboot/player_character.h"

namespace {

namespace gt = game::game_task;

// Guest address where the tied case builds its task object by hand: just the class byte +12, the
// subtype byte +13 and the owner word +16, the three fields the rule reads.
constexpr u32 TIED = 0x08C40000;

// Both routines run against a character at PC in guest memory, and the two tests the update calls
// are replaced by logging fakes. A case is set up by storing fields at their offsets and judged by
// v0, the stored flag and the log.
class PlayerStateSummaryTest : public PcLogTest {
 protected:
  void SetUp() override {
    PcLogTest::SetUp();
    // The update withdraws only when v0 is exactly 1, so the fake answers 1 for a matching bit
    // instead of the masked value, which would be 512 for mask 512.
    logged(game::eboot::object_flag_word_test::address, "flag", {R_A1},
           [] { return (psp_load_u32(kit::reg(R_A0) + 1740) & kit::reg(R_A1)) != 0 ? 1u : 0u; });
    // The yaw test of subsystem 41 as its description gives it.
    logged(gt::angle_diff_outside_70::address, "yaw", {R_A1, R_A2}, [] {
      // Adding 0x4000 turns the signed difference into one unsigned range: equal angles give
      // 16384, and the answer 0, which withdraws the flag, covers 3642 to 29126, about 70 degrees
      // to either side.
      const u32 d = (kit::reg(R_A1) - kit::reg(R_A2) + 0x4000) & 0xFFFF;
      return d >= 3642 && d < 29127 ? 0u : 1u;
    });
    // With yaw 0 the sum wraps to 0xC000 (49152), outside the range. Left at 0, this field would
    // let the yaw rule withdraw the flag by itself and hide the rule a case is about.
    psp_store_u16(PC + 864, 0x8000);  // far from the yaw: no restriction
  }
  u32 state_code() {
    reg(R_A0) = PC;
    run(gt::player_state_code_get::address);
    return reg(R_V0);
  }
  u32 update() {
    log.clear();
    reg(R_A0) = PC;
    run(gt::player_use_flag_update::address);
    return reg(R_V0);
  }
};

TEST_F(PlayerStateSummaryTest, StateCodeFirstRuleWins) {
  struct Case {
    u32 b640, group, b1016, h5630;
    u32 expected;
  };
  // Rows with several fields set prove the order: {1, 0, 1, 1} is busy although +1016 and +5630
  // are set, and {0, 1, 1, 1} is linked ahead of +5630. Groups 1 and 5 sit just outside the busy
  // range, and 0x8000 in +5630 gives 1, not the raw halfword.
  const Case CASES[] = {
      {0, 0, 0, 0, 0},          {0, 0, 0, 1, 1},          {0, 0, 0, 0x8000, 1},     {1, 0, 1, 1, 0xFFFFFFFF},
      {0, 3, 1, 1, 0xFFFFFFFF}, {0, 2, 0, 0, 0xFFFFFFFF}, {0, 4, 0, 0, 0xFFFFFFFF}, {0, 1, 0, 0, 0},
      {0, 5, 0, 0, 0},          {0, 1, 1, 1, 0xFFFFFFFE}, {0, 5, 0xFF, 0, 0xFFFFFFFE}, {0xFF, 0, 0, 0, 0xFFFFFFFF},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.b640 << " " << c.group << " " << c.b1016 << " " << c.h5630);
    psp_store_u8(PC + 640, c.b640);
    psp_store_u8(PC + 664, c.group);
    psp_store_u8(PC + 1016, c.b1016);
    psp_store_u16(PC + 5630, c.h5630);
    EXPECT_EQ(state_code(), c.expected);
  }
}

TEST_F(PlayerStateSummaryTest, EachRestrictionWithdrawsTheFlag) {
  struct Case {
    const char* what;
    u32 offset, width, value;  // the field that makes the case
    u32 sel;
    bool withdrawn;
  };
  // A width of 0 stores no extra field, so the selection alone decides. Near misses pin each
  // comparison: +640 must equal 1, so 2 lets selection 5 through, and selection 31 is one past the
  // range 22 to 30 tied to bit 8 of +4580.
  const Case CASES[] = {
      {"952 negative", 952, 2, 0x8000, 0, true},   {"952 positive", 952, 2, 0x7FFF, 0, false},
      {"sel 11", 0, 0, 0, 11, true},               {"sel 14", 0, 0, 0, 14, true},
      {"sel 15", 0, 0, 0, 15, true},               {"sel 16", 0, 0, 0, 16, true},
      {"sel 21", 0, 0, 0, 21, true},               {"sel 12", 0, 0, 0, 12, false},
      {"sel 17", 0, 0, 0, 17, false},              {"sel 13", 0, 0, 0, 13, false},
      {"974 0x80", 974, 1, 0x80, 0, true},         {"974 0x40", 974, 1, 0x40, 0, true},
      {"974 0x3F", 974, 1, 0x3F, 0, false},
      {"640 1 sel 5", 640, 1, 1, 5, true},         {"640 1 sel 6", 640, 1, 1, 6, true},
      {"640 2 sel 5", 640, 1, 2, 5, false},        {"640 1 sel 7", 640, 1, 1, 7, false},
      {"4580 4 sel 6", 4580, 4, 4, 6, true},       {"4580 4 sel 5", 4580, 4, 4, 5, true},
      {"4580 4 sel 4", 4580, 4, 4, 4, false},      {"4580 ~4 sel 5", 4580, 4, ~0x4u & ~0x8u, 5, false},
      {"4580 8 sel 22", 4580, 4, 8, 22, true},     {"4580 8 sel 30", 4580, 4, 8, 30, true},
      {"4580 8 sel 21x", 4580, 4, 8, 31, false},   {"4580 8 sel 7", 4580, 4, 8, 7, false},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    // Removes the previous case's field and keeps the status word +1740 at 0, so no status rule
    // can fire. The sweep also covers +864, which is why the far angle is stored again after it.
    for (u32 a = PC + 600; a < PC + 5700; a += 4) psp_store_u32(a, 0);
    psp_store_u16(PC + 864, 0x8000);
    psp_store_u16(PC + 970, c.sel);
    if (c.width == 1) psp_store_u8(PC + c.offset, c.value);
    if (c.width == 2) psp_store_u16(PC + c.offset, c.value);
    if (c.width == 4) psp_store_u32(PC + c.offset, c.value);
    psp_store_u8(PC + 5064, 1);
    // The marker shows whether the update wrote this byte. It does so only while the flag is still
    // 1 after all restrictions; a surviving flag then gets 0 here because the count is below the
    // limit.
    psp_store_u8(PC + 5578, 0xAA);
    EXPECT_EQ(update(), c.withdrawn ? 0u : 1u);
    EXPECT_EQ(psp_load_u8(PC + 5064), c.withdrawn ? 0u : 1u);
    EXPECT_EQ(psp_load_u8(PC + 5578), c.withdrawn ? 0xAAu : 0u);
  }
}

TEST_F(PlayerStateSummaryTest, StatusRestrictionsNeedFlagLevelAndSelection) {
  struct Case {
    u32 mask, b1531, b1538, sel;
    bool withdrawn;
  };
  // The level needed depends on the selection: with mask 16, level 1 is enough for selection 6, 2
  // for 5 and 3 for 7. The row with mask 4096 and selection 21 is withdrawn by the plain selection
  // rule, not by the status, and must still log all six asks.
  const Case CASES[] = {
      {16, 1, 0, 6, true},      {16, 0, 0, 6, false},    {0, 9, 0, 6, false},    {16, 1, 0, 5, false},
      {16, 2, 0, 5, true},      {16, 2, 0, 7, false},    {16, 3, 0, 7, true},    {~16u & ~512u & ~4096u, 3, 0, 7, false},
      {512, 0, 1, 22, true},    {512, 0, 1, 25, true},   {512, 0, 1, 26, false}, {512, 0, 2, 26, true},
      {512, 0, 2, 30, true},    {512, 0, 2, 31, false},  {512, 0, 0, 22, false}, {512, 0, 1, 20, false},
      {0, 0, 2, 26, false},     {4096, 0, 0, 19, true},  {4096, 0, 0, 20, true}, {4096, 0, 0, 18, false},
      {4096, 0, 0, 21, true},   {0, 0, 0, 19, false},    {512, 5, 0, 6, false},  {16, 0, 5, 22, false},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << "mask " << c.mask << " 1531 " << c.b1531 << " 1538 " << c.b1538 << " sel "
                                    << c.sel);
    psp_store_u32(PC + 1740, c.mask);
    psp_store_u8(PC + 1531, c.b1531);
    psp_store_u8(PC + 1538, c.b1538);
    psp_store_u16(PC + 970, c.sel);
    psp_store_u8(PC + 5064, 1);
    EXPECT_EQ(update(), c.withdrawn ? 0u : 1u);
    // every rule is tested: three asks of status 16, two of 512, one of 4096
    EXPECT_EQ(log, (std::vector<std::string>{"yaw 0 32768", "flag 16", "flag 16", "flag 16", "flag 512", "flag 512",
                                             "flag 4096"}));
  }
}

TEST_F(PlayerStateSummaryTest, TiedTaskObjectOfClass9Subtype56) {
  struct Case {
    u32 cls, subtype, owner;
    bool withdrawn;
  };
  // Each later row changes one field of the first. Owner PC + 4 shows that the object has to point
  // back to this very character.
  const Case CASES[] = {{9, 56, PC, true}, {9, 56, PC + 4, false}, {9, 55, PC, false}, {10, 56, PC, false}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.cls << " " << c.subtype << " " << c.owner);
    psp_store_u32(PC + 752, TIED);
    psp_store_u8(TIED + 12, c.cls);
    psp_store_u8(TIED + 13, c.subtype);
    psp_store_u32(TIED + 16, c.owner);
    psp_store_u8(PC + 5064, 1);
    EXPECT_EQ(update(), c.withdrawn ? 0u : 1u);
  }
}

TEST_F(PlayerStateSummaryTest, YawWithinSeventyDegreesWithdraws) {
  struct Case {
    u32 yaw, other;
    bool withdrawn;
  };
  // With yaw 0, 0x3000 gives 4096, inside the range, while 0x3200 gives 3584, just below 3642. Yaw
  // 0x13000 counts as 0x3000 and gives 28672, still under 29127.
  const Case CASES[] = {{0, 0x3000, true}, {0, 0x3200, false}, {0x13000, 0, true}, {0x1234, 0x1234, true}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << std::hex << c.yaw << " " << c.other);
    psp_store_u32(PC + 500, c.yaw);
    psp_store_u16(PC + 864, c.other);
    psp_store_u8(PC + 5064, 1);
    EXPECT_EQ(update(), c.withdrawn ? 0u : 1u);
    // The yaw is stored as a word but the update loads its low halfword, so 0x13000 must reach the
    // test as 12288.
    EXPECT_EQ(log[0], "yaw " + num(c.yaw & 0xFFFF) + " " + num(c.other));
  }
}

TEST_F(PlayerStateSummaryTest, CountLimitAndAWithdrawnFlag) {
  struct Case {
    u32 allowed, count;
    u32 result, reached;
  };
  // The limit is reached at 31, not above it, and 0xFFFF must compare as unsigned. A flag of 2
  // skips the count step, which asks for exactly 1, and comes back unchanged. 0x105 has a low byte
  // of 5, so a byte-wide read would wrongly keep the flag.
  const Case CASES[] = {{1, 30, 1, 0}, {1, 31, 0, 1}, {1, 0xFFFF, 0, 1}, {0, 31, 0, 0xAA}, {0, 0, 0, 0xAA},
                        {2, 31, 2, 0xAA}, {1, 0x105, 0, 1}};  // the count is a halfword
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.allowed << " " << c.count);
    psp_store_u8(PC + COMPANION_CHARACTER_REQUEST_33, c.allowed);
    psp_store_u16(PC + PLAYER_CHARACTER_STATE_LEVEL, c.count);
    psp_store_u8(PC + COMPANION_CHARACTER_REQUEST_30, 0xAA);
    EXPECT_EQ(update(), c.result);
    EXPECT_EQ(psp_load_u8(PC + COMPANION_CHARACTER_REQUEST_30), c.reached);
  }
}

}  // namespace
