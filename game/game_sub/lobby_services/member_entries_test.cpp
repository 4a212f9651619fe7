// The members' graded and special entries and their drawn ids.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_sub/lobby_services/roster_test_fixture.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;


// Runs the routines that pick table entries and ids for a member, feeding them scripted draws and
// checking the address or value left in v0. Each test fills the guest tables and member records
// first, then calls the routine through the fixture. The member count is faked from the record
// states, so storing or clearing a state decides whether an index is in range. An index at or
// above that count must give the fallback answer.
class MemberEntriesTest : public RosterTest {
 protected:
  void SetUp() override {
    RosterTest::SetUp();
    fake_fn(gs::game_state_byte_431868_get::address, [this] {
      ++count_asked;
      u32 n = 0;
      for (u32 i = 0; i < 5; ++i) n += psp_load_u8(member(i) + ROSTER_RECORD_STATE) != 0 ? 1 : 0;
      reg(R_V0) = n;
    });
  }
  static void set_member(u32 i, u32 category, u32 flag, u32 level) {
    psp_store_u8(member(i) + ROSTER_RECORD_STATE, 1);
    psp_store_u8(member(i) + ROSTER_RECORD_CATEGORY, category);
    psp_store_u8(member(i) + ROSTER_RECORD_STATE2_FLAG, flag);
    psp_store_u8(member(i) + ROSTER_RECORD_LEVEL, level);
  }
  u32 count_asked = 0;
};

TEST_F(MemberEntriesTest, GradedPickRowsByFlagBonusLevelAndBump) {
  psp_store_u8(CATEGORY_BONUSES + 8 * 2, 5);
  psp_store_u8(CATEGORY_BONUSES + 8 * 3, 0);
  psp_store_u8(CATEGORY_BONUSES + 8 * 4, 0xFD);  // -3
  psp_store_u8(CATEGORY_BONUSES + 8 * 5, 1);
  // Rows are 64 bytes apart and the expected row is sign-extended, so 0xFC means -4 and an address
  // 256 bytes before GRADED_ENTRIES. The bump moves unflagged level 3 from row 0 to 1 but leaves
  // flagged level 9 at row 11.
  const struct {
    u32 category, flag, level, bump, row;
  } cases[] = {
      {2, 1, 9, 0, 11}, {2, 1, 9, 1, 11}, {3, 0, 3, 0, 0}, {3, 0, 3, 1, 1}, {3, 0, 4, 0, 1},
      {3, 0, 6, 0, 2},  {3, 0, 8, 0, 3},  {5, 1, 5, 1, 6}, {5, 0, 7, 0, 4}, {3, 0, 5, 2, 2},
      {4, 1, 3, 0, 0xFC},  // a negative grade is not raised: -4
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.category << " " << c.flag << " " << c.level << " " << c.bump);
    member_states({0, 0, 0, 0, 0});
    // Both set_member calls store state 1, so the faked count is 2 and index 1 is in range.
    set_member(0, 0, 0, 0);
    set_member(1, c.category, c.flag, c.level);
    randoms = {0x37};
    run(gs::member_graded_pick::address, 1, c.bump);
    EXPECT_EQ(reg(R_V0), GRADED_ENTRIES + 64 * kit::sext8(c.row) + 4 * 7);
  }
  // With a count of 1, index 1 is out of range: the answer is the table's start and no draw is
  // taken, so the total stays at one per case above.
  member_states({1, 0, 0, 0, 0});
  run(gs::member_graded_pick::address, 1, 1);
  EXPECT_EQ(reg(R_V0), GRADED_ENTRIES);
  EXPECT_EQ(draws, 11u);
}

TEST_F(MemberEntriesTest, RandomSpecialEntry) {
  // The low three bits of the draw choose among eight 4-byte entries: 0x1F gives 7 and 0xA gives
  // 2.
  for (const auto& [draw, entry] : std::vector<std::pair<u32, u32>>{{0, 0}, {7, 7}, {0x1F, 7}, {0xA, 2}}) {
    randoms = {draw};
    run(gs::pair_entry_random::address);
    EXPECT_EQ(reg(R_V0), SPECIAL_ENTRIES + 4 * entry);
  }
}

TEST_F(MemberEntriesTest, PairCodeNamesTheHeldSpecialEntryOrGivesEntryZero) {
  for (u32 j = 0; j < 8; ++j) {
    psp_store_u16(SPECIAL_ENTRIES + 4 * j, 0x100 + j);
    psp_store_u16(SPECIAL_ENTRIES + 4 * j + 2, 0xFF00 + j);
  }
  member_states({1, 1, 0, 0, 0});
  const struct {
    u32 first, second, code, first_after, second_after;
  } cases[] = {
      {0x105, 0xFF05, 17, 0x105, 0xFF05}, {0x100, 0xFF00, 12, 0x100, 0xFF00}, {0x107, 0xFF07, 19, 0x107, 0xFF07},
      {0x105, 0xFF04, 12, 0x100, 0xFF00}, {0x108, 0xFF08, 12, 0x100, 0xFF00},
  };
  for (const auto& c : cases) {
    psp_store_u16(member(1) + ROSTER_RECORD_ENTRY_FIRST, c.first);
    psp_store_u16(member(1) + ROSTER_RECORD_ENTRY_SECOND, c.second);
    run(gs::member_pair_code::address, 1);
    EXPECT_EQ(reg(R_V0), c.code) << std::hex << c.first;
    EXPECT_EQ(psp_load_u16(member(1) + ROSTER_RECORD_ENTRY_FIRST), c.first_after);
    EXPECT_EQ(psp_load_u16(member(1) + ROSTER_RECORD_ENTRY_SECOND), c.second_after);
  }
  // Member 2 is not below the count of 2, so it gets code 12 and its stored pair is left alone.
  psp_store_u16(member(2) + ROSTER_RECORD_ENTRY_FIRST, 0x333);
  run(gs::member_pair_code::address, 2);
  EXPECT_EQ(reg(R_V0), 12u);
  EXPECT_EQ(psp_load_u16(member(2) + ROSTER_RECORD_ENTRY_FIRST), 0x333u);
}

TEST_F(MemberEntriesTest, UniqueIdTakesTheNextFreeIdOfTheRowOrTheFirstDrawn) {
  // Each id spells out its place: 0x4005 is row 3, column 5.
  for (u32 r = 0; r < 5; ++r)
    for (u32 c = 0; c < 32; ++c) psp_store_u16(MEMBER_IDS + 64 * r + 2 * c, 0x1000 * (r + 1) + c);
  psp_store_u8(CATEGORY_BONUSES + 8 * 1, 2);
  set_member(0, 1, 1, 1);  // row 3
  member_states({1, 1, 0, 0, 0});
  u32 held = 0, refusals = 0;
  bool all_held = false;
  fake_fn(gs::member_id_in_use::address, [&] {
    EXPECT_EQ(reg(R_A0), ROSTER);
    const bool in_use = all_held || reg(R_A1) == held;
    refusals += in_use ? 1 : 0;
    // The upper byte is set in both answers, so the caller must look at the low byte alone.
    reg(R_V0) = in_use ? 0x101 : 0x100;
  });
  const struct {
    u32 held, draw, id;
  } cases[] = {{0, 5, 0x4005}, {0x4005, 5, 0x4006}, {0x401F, 0x3F, 0x4000}};
  for (const auto& c : cases) {
    held = c.held;
    randoms = {c.draw};
    run(gs::member_unique_id_draw::address, 0);
    EXPECT_EQ(reg(R_V0), c.id);
  }
  // Every id held: after 32 refusals the first drawn.
  all_held = true;
  refusals = 0;
  randoms = {9};
  run(gs::member_unique_id_draw::address, 0);
  EXPECT_EQ(reg(R_V0), 0x4009u);
  EXPECT_EQ(refusals, 32u);
  // A row past the table is held at 4; an index not below the count answers the table's first.
  all_held = false;
  psp_store_u8(CATEGORY_BONUSES + 8 * 1, 7);
  randoms = {2};
  run(gs::member_unique_id_draw::address, 0);
  EXPECT_EQ(reg(R_V0), 0x5002u);
  run(gs::member_unique_id_draw::address, 2);
  EXPECT_EQ(reg(R_V0), 0x1000u);
}

}  // namespace
