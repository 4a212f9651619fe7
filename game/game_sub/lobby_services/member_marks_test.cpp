// The members' success draw and flags, the member pick, the state and mark bits, the points
// that raise a level, and the capacity with the mark of the last joined member.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "game/game_sub/lobby_services/roster_test_fixture.h"
#include "game_records/game_sub/globals.h"
#include "game_records/eboot/globals.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;

// Checks the member routines of the lobby roster by writing guest memory, running one routine and
// reading back v0 or the records. The fixture class replaces the outside calls with fakes: the
// member count follows the record states, and progress answers follow flag37 and level. Calls
// between the roster's own routines run for real, so a capacity set through level also steers the
// free-slot search and the joined mark. Tables of cases cover the range limits, sign extension and
// low-byte masking that the routines depend on.
constexpr u32 PROGRESS = 0x09CFB790;

// The fakes record their arguments in marked and levels_asked, and count_asked tallies
// member-count calls. A test that runs several cases must clear these between runs, as they only
// grow.
class MemberMarksTest : public RosterTest {
 protected:
  void SetUp() override {
    RosterTest::SetUp();
    psp_store_u32(ID_CONDITION_OBJECT_PTR, PROGRESS);
    // The member count answered from the states, as the roster's own routine does.
    fake_fn(gs::game_state_byte_431868_get::address, [this] {
      ++count_asked;
      u32 n = 0;
      for (u32 i = 0; i < 5; ++i) n += psp_load_u8(member(i) + ROSTER_RECORD_STATE) != 0 ? 1 : 0;
      reg(R_V0) = n;
    });
    fake_fn(gs::roster_slot_mark_set::address, [this] {
      EXPECT_EQ(reg(R_A0), ROSTER);
      marked.push_back(reg(R_A1));
    });
    fake_fn(eb::progress_flag_test::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      EXPECT_EQ(reg(R_A1), 37u);
      // Both answers have bit 8 set, so a caller that tested the whole register instead of the low
      // byte would take a refusal for a yes.
      reg(R_V0) = flag37 ? 0x101 : 0x100;
    });
    fake_fn(gs::record_op_dispatch15::address, [this] {
      EXPECT_EQ(reg(R_A0), PROGRESS);
      levels_asked.push_back(reg(R_A1));
      // Every progress level up to the current one counts as reached, so the order in which the
      // routine asks decides the result.
      reg(R_V0) = reg(R_A1) <= level ? 0x201 : 0x200;
    });
  }
  // Returns all 32 bits of v0, so a test using it also sees stray upper bits.
  u32 ask(u32 address, u32 a1 = 0, u32 a2 = 0) {
    run(address, a1, a2);
    return reg(R_V0);
  }
  std::vector<u32> marked, levels_asked;
  bool flag37 = true;
  u32 level = 0, count_asked = 0;
};

TEST_F(MemberMarksTest, SuccessRollDrawsForJoinedMembersAgainstTheirChance) {
  // Group row 1, picks 2 and 5: categories 3 and 6 (or 3 twice).
  psp_store_u32(ROSTER + LOBBY_ROSTER_GROUP_ROW, 1);
  psp_store_u32(ROSTER + LOBBY_ROSTER_FIRST_PICK, 2);
  // Group row 1 starts 16 bytes into the table. Items 2 and 7 share category 3, which lets a
  // second pick of 7 exercise the same-category case.
  psp_store_u8(ITEM_CATEGORIES + 16 + 2, 3);
  psp_store_u8(ITEM_CATEGORIES + 16 + 5, 6);
  psp_store_u8(ITEM_CATEGORIES + 16 + 7, 3);
  // Category 2: affinity 1 for 3, 2 for 6; category 4: -1 for 3, 0 for 6.
  psp_store_u8(ROSTER_STAR_TABLE + 16 + 3, 1);
  psp_store_u8(ROSTER_STAR_TABLE + 16 + 6, 2);
  // Affinities are signed bytes, so 0xFF is -1 and category 4 gets a negative sum.
  psp_store_u8(ROSTER_STAR_TABLE + 32 + 3, 0xFF);
  psp_store_u8(ROSTER_STAR_TABLE + 32 + 6, 0);
  for (u32 s = 0; s < 7; ++s) psp_store_u16(BASE_CHANCES + 2 * s, 100 * (s + 1));
  // Reading past sum 6 would give a huge chance instead of a skip, making a missing range check
  // visible.
  psp_store_u16(BASE_CHANCES + 2 * 7, 0xFFFF);  // past the sums
  for (u32 l = 0; l < 9; ++l) psp_store_u16(MEMBER_MARKS_LEVEL_FACTORS + 2 * l, l + 1);
  // Guards on both sides of the nine factors catch level 0 and level 10. Had either been used,
  // base 200 times 0xFFFF would keep 65336 in 16 bits, above any draw of 0..9999.
  psp_store_u16(MEMBER_MARKS_LEVEL_FACTORS - 2, 0xFFFF);
  psp_store_u16(MEMBER_MARKS_LEVEL_FACTORS + 18, 0xFFFF);
  struct Member {
    u32 state, category, level;
  };
  struct Case {
    u32 second;
    std::vector<Member> members;
    std::vector<u32> draws, flags;
  } const cases[] = {
      // Sum 3 (base 400) x level 2 = 800: draws 800 and 10800 succeed, 801 fails.
      {5, {{3, 2, 2}, {3, 2, 2}, {3, 2, 2}}, {800, 10800, 801}, {1, 1, 0, 0, 0}},
      // The same category twice counts once: sum 1, base 200 x 9 = 1800.
      {7, {{3, 2, 9}, {3, 2, 9}}, {1800, 1801}, {1, 0, 0, 0, 0}},
      // A negative sum, level 0 and level 10 draw nothing; state 1 never draws.
      {7, {{3, 4, 5}, {3, 2, 0}, {3, 2, 10}, {1, 2, 5}, {3, 2, 1}}, {200}, {0, 0, 0, 0, 1}},
      // 16-bit chance: base 700 x factor 100 = 70000 -> 4464.
      {5, {{3, 5, 1}}, {4464, 4465}, {1, 0, 0, 0, 0}},
  };
  // Category 5 has affinity 3 for both item categories, giving sum 6, the highest one allowed, and
  // base 700.
  psp_store_u8(ROSTER_STAR_TABLE + 40 + 3, 3);
  psp_store_u8(ROSTER_STAR_TABLE + 40 + 6, 3);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.draws.size());
    // Only the one-member case needs the level 1 factor raised to 100 for its product to overflow
    // 16 bits; it is put back to 1 before the loop goes on.
    if (c.members.size() == 1) psp_store_u16(MEMBER_MARKS_LEVEL_FACTORS, 100);
    psp_store_u32(ROSTER + LOBBY_ROSTER_SECOND_PICK, c.second);
    for (u32 i = 0; i < 5; ++i) {
      const Member m = i < c.members.size() ? c.members[i] : Member{0, 0, 0};
      psp_store_u8(member(i) + ROSTER_RECORD_STATE, m.state);
      psp_store_u8(member(i) + ROSTER_RECORD_CATEGORY, m.category);
      psp_store_u8(member(i) + ROSTER_RECORD_LEVEL, m.level);
      // Flags start at 1 so that a 0 afterwards proves the roll cleared them, including those of
      // skipped members.
      psp_store_u8(ROSTER + LOBBY_ROSTER_SUCCESS_FLAGS + i, 1);
    }
    if (c.members.size() == 1) {
      // Two rolls of the same member.
      for (const u32 d : c.draws) {
        randoms = {d};
        run(gs::member_success_roll::address);
        EXPECT_EQ(psp_load_u8(ROSTER + LOBBY_ROSTER_SUCCESS_FLAGS), d == 4464 ? 1u : 0u) << d;
      }
      psp_store_u16(MEMBER_MARKS_LEVEL_FACTORS, 1);
      continue;
    }
    // The byte just after the five flags must survive, which shows the clearing loop stops at the
    // last member.
    psp_store_u8(ROSTER + LOBBY_ROSTER_SUCCESS_FLAGS + 5, 9);
    randoms = {c.draws.begin(), c.draws.end()};
    run(gs::member_success_roll::address);
    // An empty queue means every scripted draw was taken. A skipped member that drew anyway would
    // shift the draws of those after it.
    EXPECT_TRUE(randoms.empty());
    for (u32 i = 0; i < 5; ++i) EXPECT_EQ(psp_load_u8(ROSTER + LOBBY_ROSTER_SUCCESS_FLAGS + i), c.flags[i]) << i;
    EXPECT_EQ(psp_load_u8(ROSTER + LOBBY_ROSTER_SUCCESS_FLAGS + 5), 9u);
  }
}

TEST_F(MemberMarksTest, SuccessFlagsAnswerAndMarkOnlyPresentMembers) {
  struct Case {
    std::vector<u32> states, flags;
    u32 any;
    std::vector<u32> marked;
  } const cases[] = {
      {{1, 1, 0, 0, 0}, {0, 0, 1, 0, 0}, 0, {}},
      {{1, 3, 1, 0, 0}, {0, 1, 2, 0, 0}, 1, {1}},
      {{1, 0, 1, 0, 4}, {1, 1, 1, 1, 1}, 1, {0, 2, 4}},
      {{0, 0, 0, 0, 0}, {1, 1, 1, 1, 1}, 0, {}},
  };
  for (const auto& c : cases) {
    member_states(c.states);
    for (u32 i = 0; i < 5; ++i) psp_store_u8(ROSTER + LOBBY_ROSTER_SUCCESS_FLAGS + i, c.flags[i]);
    EXPECT_EQ(ask(gs::member_success_any::address), c.any);
    marked.clear();
    run(gs::member_success_mark::address);
    EXPECT_EQ(marked, c.marked);
    for (u32 i = 0; i < 5; ++i) {
      // The flag getter returns the raw byte without looking at the state, so empty slots report
      // their flags too.
      EXPECT_EQ(ask(gs::member_success_flag::address, i), c.flags[i]);
      EXPECT_EQ(ask(gs::roster_member_present::address, i), c.states[i] != 0 ? 1u : 0u);
    }
  }
}

TEST_F(MemberMarksTest, PickDrawsAMemberOrKeepsTheOldPick) {
  psp_store_u32(ROSTER + LOBBY_ROSTER_PICKED_MEMBER, 7);
  member_states({0, 0, 0, 0, 0});
  run(gs::roster_pick_member::address);
  EXPECT_EQ(draws, 0u);
  EXPECT_EQ(psp_load_u32(ROSTER + LOBBY_ROSTER_PICKED_MEMBER), 7u);
  // Only the low byte of the index is compared, so 0x107 matches the kept pick 7.
  EXPECT_EQ(ask(gs::roster_is_picked_member::address, 0x107), 1u);
  EXPECT_EQ(ask(gs::roster_is_picked_member::address, 6), 0u);
  member_states({1, 1, 1, 0, 0});
  // The draw is cut to 16 bits before the division: 0x10005 becomes 5, and 5 mod 3 members picks
  // 2.
  randoms = {0x10005};
  run(gs::roster_pick_member::address);
  EXPECT_EQ(psp_load_u32(ROSTER + LOBBY_ROSTER_PICKED_MEMBER), 2u);
  EXPECT_EQ(ask(gs::roster_is_picked_member::address, 2), 1u);
}

TEST_F(MemberMarksTest, CountState3AndTheState2Flags) {
  // State 0x83 is read as a signed byte and so is not 3. The empty slot at index 1 does not end
  // the count.
  member_states({3, 0, 3, 0x83, 3});
  EXPECT_EQ(ask(gs::roster_count_state3::address), 3u);
  member_states({2, 1, 0, 2, 3});
  // The filler 7 shows which flags were written: the empty member 2 keeps it, while present
  // members get 1 or 0.
  for (u32 i = 0; i < 5; ++i) psp_store_u8(member(i) + ROSTER_RECORD_STATE2_FLAG, 7);
  run(gs::roster_members_flag_state2::address);
  const u32 want[] = {1, 0, 7, 1, 0};
  for (u32 i = 0; i < 5; ++i) EXPECT_EQ(psp_load_u8(member(i) + ROSTER_RECORD_STATE2_FLAG), want[i]) << i;
}

TEST_F(MemberMarksTest, MarkBitsFollowTheMemberCount) {
  struct Case {
    u32 address, count, index, bit, before, after, result;
  } const cases[] = {
      {gs::roster_member_bit_set::address, 1, 1, 3, 0, 0, 0},
      {gs::roster_member_bit_set::address, 2, 1, 3, 0, 0x08, 2},
      {gs::roster_member_bit_set::address, 2, 1, 9, 0x10, 0x10, 2},
      {gs::roster_member_bit_clear::address, 2, 1, 4, 0xFF, 0xEF, 2},
      {gs::roster_member_bit_clear::address, 2, 2, 4, 0xFF, 0xFF, 0},
      {gs::roster_member_bit_clear::address, 2, 1, 36, 0xFF, 0xEF, 2},  // the shift's low 5 bits
      {gs::roster_member_bit_test::address, 2, 1, 7, 0x80, 0x80, 1},
      {gs::roster_member_bit_test::address, 2, 1, 20, 0x80, 0x80, 1},   // past the byte: bit 7
      {gs::roster_member_bit_test::address, 2, 1, 20, 0x7F, 0x7F, 0},
      {gs::roster_member_bit_test::address, 2, 1, 2, 0x04, 0x04, 1},
      {gs::roster_member_bit_test::address, 2, 1, 3, 0x04, 0x04, 0},
      {gs::roster_member_bit_test::address, 1, 1, 2, 0x04, 0x04, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.address << " index " << c.index << " bit " << std::dec << c.bit);
    // States of 1 in the first one or two slots make the faked count match the case.
    member_states({1, c.count > 1 ? 1u : 0u, 0, 0, 0});
    psp_store_u8(member(c.index) + ROSTER_RECORD_MARK_BITS, c.before);
    const u32 v0 = ask(c.address, c.index, c.bit);
    // Set and clear put no answer of their own in v0; for an index in range it still holds the
    // member count from the call before.
    if (c.address == gs::roster_member_bit_test::address) { EXPECT_EQ(v0, c.result); }
    EXPECT_EQ(psp_load_u8(member(c.index) + ROSTER_RECORD_MARK_BITS), c.after);
  }
}

TEST_F(MemberMarksTest, MarksResetClearsBitsOneToFiveAndTheEntriesOfPresentMembers) {
  member_states({1, 0, 3, 0, 0});
  // Member 1 is empty and lies between two present ones, so its untouched values show that the
  // reset skips it and goes on.
  for (const u32 i : {0u, 1u, 2u}) {
    psp_store_u8(member(i) + ROSTER_RECORD_MARK_BITS, 0xFF);
    psp_store_u16(member(i) + ROSTER_RECORD_DRAWN_ID, 0x1111);
    psp_store_u16(member(i) + ROSTER_RECORD_ENTRY_FIRST, 0x2222);
    psp_store_u16(member(i) + ROSTER_RECORD_ENTRY_SECOND, 0x3333);
    psp_store_u8(member(i) + ROSTER_RECORD_VISITOR_LEVEL, 0x44);
  }
  run(gs::roster_members_marks_reset::address);
  for (const u32 i : {0u, 1u, 2u}) {
    const bool present = i != 1;
    // Clearing bits 1 to 5 removes 0x3E from 0xFF and leaves 0xC1, so bits 0, 6 and 7 survive.
    EXPECT_EQ(psp_load_u8(member(i) + ROSTER_RECORD_MARK_BITS), present ? 0xC1u : 0xFFu) << i;
    EXPECT_EQ(psp_load_u16(member(i) + ROSTER_RECORD_DRAWN_ID), present ? 0u : 0x1111u) << i;
    EXPECT_EQ(psp_load_u16(member(i) + ROSTER_RECORD_ENTRY_FIRST), present ? 0u : 0x2222u) << i;
    EXPECT_EQ(psp_load_u16(member(i) + ROSTER_RECORD_ENTRY_SECOND), present ? 0u : 0x3333u) << i;
    EXPECT_EQ(psp_load_u8(member(i) + ROSTER_RECORD_VISITOR_LEVEL), 0x44u) << i;
  }
}

TEST_F(MemberMarksTest, PointsRaiseTheLevelByTheThresholds) {
  // Thresholds 0, 100 .. 800 put level k at 100(k-1) up to, but not including, 100k; from 800 on
  // it is 9.
  for (u32 k = 0; k < 9; ++k) psp_store_u16(LEVEL_THRESHOLDS + 2 * k, 100 * k);
  struct Case {
    u32 points, level, add, points_after, level_after, result;
  } const cases[] = {
      {0, 0, 50, 50, 1, 1},        {50, 1, 9950, 9999, 9, 1},  {300, 5, 0, 300, 5, 0},
      {99, 1, 1, 100, 2, 1},       {799, 7, 1, 800, 9, 1},     {750, 8, 0, 750, 8, 0},
      {0, 0, 0xFFF6, 0xFFF6, 9, 1},  // negative points: below t0, level 9
      {0x7FF0, 0, 0x20, 0x8010, 9, 1},  // wraps to negative: no cap
      {9990, 3, 5, 9995, 9, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.points << " + " << c.add);
    member_states({1, 1, 0, 0, 0});
    psp_store_u16(member(1) + ROSTER_RECORD_POINTS, c.points);
    psp_store_u8(member(1) + ROSTER_RECORD_LEVEL, c.level);
    EXPECT_EQ(ask(gs::member_points_add::address, 1, c.add), c.result);
    EXPECT_EQ(psp_load_u16(member(1) + ROSTER_RECORD_POINTS), c.points_after);
    EXPECT_EQ(psp_load_u8(member(1) + ROSTER_RECORD_LEVEL), c.level_after);
  }
  // With one member present, index 1 is out of range, so neither the points nor the answer change.
  member_states({1, 0, 0, 0, 0});
  psp_store_u16(member(1) + ROSTER_RECORD_POINTS, 10);
  EXPECT_EQ(ask(gs::member_points_add::address, 1, 500), 0u);
  EXPECT_EQ(psp_load_u16(member(1) + ROSTER_RECORD_POINTS), 10u);
}

TEST_F(MemberMarksTest, CapacityGrowsWithTheProgress) {
  struct Case {
    bool flag;
    u32 level, capacity;
    std::vector<u32> asked;
  } const cases[] = {
      {false, 14, 1, {}},         {true, 14, 5, {6}},          {true, 5, 4, {6, 5}},
      {true, 4, 3, {6, 5, 3}},    {true, 2, 2, {6, 5, 3, 2}}, {true, 1, 1, {6, 5, 3, 2}},
  };
  for (const auto& c : cases) {
    flag37 = c.flag;
    level = c.level;
    levels_asked.clear();
    EXPECT_EQ(ask(gs::roster_member_capacity::address), c.capacity) << c.level;
    EXPECT_EQ(levels_asked, c.asked);
  }
}

TEST_F(MemberMarksTest, FreeSlotLooksBelowTheCapacityOnly) {
  struct Case {
    u32 level;
    std::vector<u32> states;
    // Level 2 allows two members and level 6 five. Level 0 still allows one, so a single member
    // already fills the roster even though later slots are empty.
    u32 free;
  } const cases[] = {{2, {1, 0, 0, 0, 0}, 1}, {2, {1, 1, 0, 0, 0}, 0}, {6, {1, 1, 1, 1, 0}, 1},
                     {6, {1, 1, 1, 1, 1}, 0}, {0, {0, 0, 0, 0, 0}, 1}, {0, {1, 0, 0, 0, 0}, 0}};
  for (const auto& c : cases) {
    level = c.level;
    member_states(c.states);
    EXPECT_EQ(ask(gs::roster_has_free_slot::address), c.free) << c.level;
  }
}

TEST_F(MemberMarksTest, JoinedMarkGoesToTheLastJoinedMemberBelowTheCapacity) {
  struct Case {
    u32 level;
    std::vector<u32> states;
    u32 flag, member, bits;
  } const cases[] = {
      {6, {1, 1, 3, 1, 3}, 0, 4, 0x02},  {6, {1, 1, 3, 1, 1}, 0x101, 2, 0x03},
      {6, {3, 1, 1, 1, 1}, 1, 0, 0x03},  {3, {1, 3, 1, 1, 3}, 0, 1, 0x02},
      {0, {1, 3, 3, 3, 3}, 0, 0, 0x02},  {5, {1, 1, 1, 1, 3}, 2, 0, 0x02},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " flag " << c.flag);
    level = c.level;
    member_states(c.states);
    for (u32 i = 0; i < 5; ++i) psp_store_u8(member(i) + ROSTER_RECORD_MARK_BITS, 0);
    run(gs::roster_mark_joined_member::address, c.flag);
    for (u32 i = 0; i < 5; ++i) EXPECT_EQ(psp_load_u8(member(i) + ROSTER_RECORD_MARK_BITS), i == c.member ? c.bits : 0u) << i;
  }
  // A chosen member at or above the member count is not written.
  level = 6;
  // Level 6 gives capacity 5 and the scan chooses member 4, but only two states are nonzero, so
  // roster_member_bit_set refuses index 4 both times.
  member_states({1, 0, 0, 0, 3});
  for (u32 i = 0; i < 5; ++i) psp_store_u8(member(i) + ROSTER_RECORD_MARK_BITS, 0);
  run(gs::roster_mark_joined_member::address, 1);
  for (u32 i = 0; i < 5; ++i) EXPECT_EQ(psp_load_u8(member(i) + ROSTER_RECORD_MARK_BITS), 0u) << i;
}

TEST_F(MemberMarksTest, IdInUseScansEveryMemberBelowTheCount) {
  // Four states are nonzero, so the scan covers indexes 0 to 3 by position, not by presence. Id
  // 0x30 on the empty member 3 is found, while 0x40 on the present member 4 is not.
  member_states({1, 1, 1, 0, 1});
  const u32 ids[5] = {0, 0x20, 0x20, 0x30, 0x40};
  for (u32 i = 0; i < 5; ++i) psp_store_u16(member(i) + ROSTER_RECORD_DRAWN_ID, ids[i]);
  const struct {
    u32 id, used;
  } cases[] = {{0x20, 1}, {0x10020, 1}, {0, 0}, {0x30, 1}, {0x40, 0}, {0x50, 0}};
  for (const auto& c : cases) {
    count_asked = 0;
    run(gs::member_id_in_use::address, c.id);
    EXPECT_EQ(reg(R_V0), c.used) << std::hex << c.id;
    // The total is the same for a hit at index 1 as for a miss, because the scan does not stop at
    // a match.
    EXPECT_EQ(count_asked, 5u);  // once first, then after each of the four members
  }
  // With no members the first count ends the search before any record is read.
  member_states({0, 0, 0, 0, 0});
  count_asked = 0;
  run(gs::member_id_in_use::address, 0x20);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(count_asked, 1u);
}

}  // namespace
