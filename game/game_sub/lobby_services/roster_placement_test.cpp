// The placement build (own member, weighted spots, the group probe, paired spots, visitor
// numbers), the slot accessors' index checks and the shuffled list order.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "game/game_sub/lobby_services/roster_test_fixture.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;


// Runs the placement build and the slot accessors on a scripted roster. Each test sets member
// states and weight rows, queues random numbers in randoms, runs an entry by its address and reads
// the slots back. The queue must follow the build's draw order: for each present member other than
// the own one a group draw and then its spot draws, next one pair draw if groups 0 and 1 were both
// given, last one draw if three visitors are present. A number too many or out of place shifts
// every later result.
class RosterPlacementTest : public RosterTest {
 protected:
  void SetUp() override {
    // The base setup must come first, since the rows, slots and mode below are written over what
    // it prepares. With the default rows a spot draw of 0..59 gives spot g and 60..99 gives g + 1;
    // each row sums to 100, so no draw falls through to spot 0.
    RosterTest::SetUp();
    // Every group: spot g 60 %, spot g + 1 40 % (the rest 0).
    for (u32 g = 0; g < 7; ++g) set_row(g, {{g, 60}, {g + 1, 40}});
    // The build uses this count only to choose the first visitor group; it tests each visitor's
    // state again when it writes the slots, so both must read the same records.
    fake_fn(gs::visitor_count_first3::address, [this] {
      EXPECT_EQ(reg(R_A0), ROSTER);
      u32 n = 0;
      for (u32 t = 0; t < 3; ++t) n += psp_load_u8(visitor(t) + ROSTER_RECORD_STATE) != 0 ? 1 : 0;
      reg(R_V0) = n;
    });
    // 0xEE marks a field as not written. It is neither group 0 nor 1, so the pairing step, which
    // does not check presence, passes over slots still holding it.
    for (u32 k = 0; k < 8; ++k) {
      psp_store_u32(slot(k) + ROSTER_SLOT_GROUP, 0xEE);
      psp_store_u32(slot(k) + ROSTER_SLOT_SPOT, 0xEE);
      psp_store_u8(slot(k) + ROSTER_SLOT_MARK, 0xEE);
      psp_store_u8(slot(k) + ROSTER_SLOT_SHOWN, 0xEE);
    }
    // Refresh and phase start at values the build must change: refresh goes to 0 in every mode,
    // phase to 0 only in mode 1.
    psp_store_u8(ROSTER + LOBBY_ROSTER_REFRESH, 1);
    psp_store_u32(ROSTER + LOBBY_ROSTER_PHASE, 5);
    mode(1);
  }
  // Clears the whole row first, so spots not listed weigh 0 and can't be drawn or make a group
  // count as free. Spots must stay below 13, or the write lands in the next group's row.
  static void set_row(u32 g, const std::vector<std::pair<u32, u32>>& weights) {
    for (u32 t = 0; t < 13; ++t) psp_store_u8(PLACEMENT_WEIGHTS + 13 * g + t, 0);
    for (const auto& [t, w] : weights) psp_store_u8(PLACEMENT_WEIGHTS + 13 * g + t, w);
  }
  // The order is group, spot, mark, shown; the expected vectors in the tests rely on it, so {7,
  // 17, 0, 1} means group 7, spot 17, mark 0, shown 1.
  static std::vector<u32> slot_of(u32 k) {
    return {psp_load_u32(slot(k) + ROSTER_SLOT_GROUP), psp_load_u32(slot(k) + ROSTER_SLOT_SPOT),
            psp_load_u8(slot(k) + ROSTER_SLOT_MARK), psp_load_u8(slot(k) + ROSTER_SLOT_SHOWN)};
  }
  // A number left in the queue means the build took fewer draws than the test planned, which fails
  // even when the slots look right.
  void build() {
    draws = 0;
    run(gs::roster_placement_build::address);
    EXPECT_TRUE(randoms.empty()) << randoms.size() << " draws left";
    EXPECT_EQ(psp_load_u8(ROSTER + LOBBY_ROSTER_REFRESH), 0u);
  }
  // Must match the fill in SetUp, in the order of slot_of.
  static const std::vector<u32> UNTOUCHED;
};
const std::vector<u32> RosterPlacementTest::UNTOUCHED = {0xEE, 0xEE, 0xEE, 0xEE};

TEST_F(RosterPlacementTest, TheOwnMemberAloneTakesGroupSevenAndSpotSeventeen) {
  member_states({1, 0, 0, 0, 0});
  psp_store_u8(GAME_STATE + GAME_STATE_OWN_MEMBER_FLAG, 1);
  psp_store_u8(GAME_STATE + GAME_STATE_OWN_MEMBER_INDEX, 0);
  build();
  EXPECT_EQ(slot_of(0), (std::vector<u32>{7, 17, 0, 1}));
  for (u32 k = 1; k < 8; ++k) EXPECT_EQ(slot_of(k), UNTOUCHED) << k;
  EXPECT_EQ(psp_load_u32(ROSTER + LOBBY_ROSTER_PHASE), 0u);
  // The own member is settled before the group draw, so it uses no random number.
  EXPECT_EQ(draws, 0u);
}

// Ownership goes by identity, not by index: in the first case member 0 also becomes own, and both
// may hold spot 17 because the own path does not check for used spots. Index 0xFF sign-extends to
// -1, which means no own member. Draws 3, 10 give group 3 and, as 10 is below 60, spot 3.
TEST_F(RosterPlacementTest, OwnMemberNeedsTheFlagTheIndexAndTheSameIdentity) {
  const std::vector<u32> own = {7, 17, 0, 1}, drawn3 = {3, 3, 0, 1}, drawn4 = {4, 4, 0, 1};
  struct Case {
    u32 flag, index;
    bool same;
    std::vector<u32> draws, slot0, slot1;
  } const cases[] = {
      {1, 1, true, {}, own, own},                   // both carry the own member's identity
      {2, 1, true, {3, 10, 4, 10}, drawn3, drawn4},  // the flag must be 1
      {1, 0xFF, true, {3, 10, 4, 10}, drawn3, drawn4},
      {1, 0, false, {3, 10}, own, drawn3},           // the last identity byte differs
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "flag " << c.flag << " index " << c.index << " same " << c.same);
    member_states({1, 1, 0, 0, 0});
    for (u32 b = 0; b < 16; ++b) {
      psp_store_u8(member(0) + ROSTER_RECORD_IDENTITY + b, 0x40 + b);
      // Only byte 15 can differ, so a comparison that stopped short of all sixteen bytes would
      // wrongly take member 1 as own.
      psp_store_u8(member(1) + ROSTER_RECORD_IDENTITY + b, 0x40 + b + (c.same || b != 15 ? 0 : 1));
    }
    psp_store_u8(GAME_STATE + GAME_STATE_OWN_MEMBER_FLAG, c.flag);
    psp_store_u8(GAME_STATE + GAME_STATE_OWN_MEMBER_INDEX, c.index);
    randoms = {c.draws.begin(), c.draws.end()};
    build();
    EXPECT_EQ(slot_of(0), c.slot0);
    EXPECT_EQ(slot_of(1), c.slot1);
  }
}

TEST_F(RosterPlacementTest, SpotsAreDrawnByWeightAndRedrawnWhenTaken) {
  member_states({1, 1, 1, 0, 0});
  set_row(2, {{0, 30}, {5, 30}, {9, 20}});   // 80 in all: 80..99 fall to spot 0
  set_row(4, {{5, 50}, {6, 50}});
  set_row(5, {{0, 20}, {9, 80}});
  // Member 0: group 2 (draw 9 % 7), spot 5 (draw 40: 10 left past spot 0).
  // Member 1: group 4 (4), spot 5 taken (draw 10), then spot 6 (draw 77).
  // Member 2: group 5 (5), draw 95 -> 75 past spot 0, spot 9.
  randoms = {9, 40, 4, 10, 77, 5, 0x10000 + 95};
  build();
  EXPECT_EQ(slot_of(0), (std::vector<u32>{2, 5, 0, 1}));
  EXPECT_EQ(slot_of(1), (std::vector<u32>{4, 6, 0, 1}));
  EXPECT_EQ(slot_of(2), (std::vector<u32>{5, 9, 0, 1}));
  EXPECT_EQ(slot_of(3), UNTOUCHED);
  // A row short of 100 sends the draws past its last weight to spot 0, redrawn when taken.
  member_states({1, 1, 0, 0, 0});
  // 23 % 7 is 2, already given, so the probe moves on to group 3. Its weights sum to 55: draws 85
  // and 95 run past them to spot 0, which member 0 holds, while 10 leaves 5 after spot 0 and stops
  // at spot 3.
  randoms = {2, 90, 2 + 7 * 3, 85, 95, 10};  // member 0: spot 0; member 1: group 3, spot 3 (10)
  set_row(3, {{0, 5}, {3, 50}});
  build();
  EXPECT_EQ(slot_of(0), (std::vector<u32>{2, 0, 0, 1}));
  EXPECT_EQ(slot_of(1), (std::vector<u32>{3, 3, 0, 1}));
}

TEST_F(RosterPlacementTest, TheGroupProbeSkipsGivenGroupsAndGroupsWithoutAFreeSpot) {
  member_states({1, 1, 1, 0, 0});
  set_row(6, {{1, 100}});
  set_row(0, {{1, 100}});   // only spot 1, which member 0 holds
  set_row(1, {{2, 100}});
  set_row(2, {{1, 100}});
  set_row(3, {{3, 100}});
  // Member 0: group 6 (draw 6), spot 1. Member 1: draw 13 % 7 = 6 given, wraps to 0 (spot 1
  // taken), group 1. Member 2: draw 6: 6 given, 0 no free spot, 1 given, 2 no free spot, 3.
  randoms = {6, 0, 13, 0, 6, 0};
  build();
  EXPECT_EQ(slot_of(0), (std::vector<u32>{6, 1, 0, 1}));
  EXPECT_EQ(slot_of(1), (std::vector<u32>{1, 2, 0, 1}));
  EXPECT_EQ(slot_of(2), (std::vector<u32>{3, 3, 0, 1}));
}

TEST_F(RosterPlacementTest, NoFreeGroupLeavesTheMemberAsItWas) {
  member_states({1, 1, 0, 0, 0});
  for (u32 g = 0; g < 7; ++g) set_row(g, {{4, 100}});
  // Member 0 takes group 0 and spot 4. Member 1 starts at group 3 and gives up after seven probes
  // without a spot draw, hence three numbers in all.
  randoms = {0, 0, 3};
  build();
  EXPECT_EQ(slot_of(0), (std::vector<u32>{0, 4, 0, 1}));
  EXPECT_EQ(slot_of(1), UNTOUCHED);
}

TEST_F(RosterPlacementTest, GroupsZeroAndOneTogetherTakeAPairOfSpots) {
  // The pair draw is cut to 16 bits and taken modulo 100: 0x10000 + 149 becomes 149, then 49,
  // which is below 50 and gives base 13.
  for (const auto& [draw, base] : std::vector<std::pair<u32, u32>>{{49, 13}, {50, 15}, {0x10000 + 149, 13}}) {
    SCOPED_TRACE(draw);
    member_states({1, 1, 0, 0, 0});
    psp_store_u32(slot(3) + ROSTER_SLOT_GROUP, 1);  // absent, yet its spot follows its group
    psp_store_u32(slot(4) + ROSTER_SLOT_GROUP, 0);
    // Member 0 gets group 1 and member 1 group 0, first with weighted spots 1 and 0; the pairing
    // then overwrites both.
    randoms = {1, 50, 0, 10, draw};
    build();
    EXPECT_EQ(slot_of(0), (std::vector<u32>{1, base + 1, 0, 1}));
    EXPECT_EQ(slot_of(1), (std::vector<u32>{0, base, 0, 1}));
    EXPECT_EQ(psp_load_u32(slot(3) + ROSTER_SLOT_SPOT), base + 1);
    EXPECT_EQ(psp_load_u32(slot(4) + ROSTER_SLOT_SPOT), base);
  }
  // Group 0 with group 2: no pairing, no draw.
  member_states({1, 1, 0, 0, 0});
  // Slots 3 and 4 still hold groups 1 and 0 from the loop, yet nothing is paired: the condition
  // looks at the groups given in this build, not at the slots.
  randoms = {0, 10, 2, 10};
  build();
  EXPECT_EQ(slot_of(0), (std::vector<u32>{0, 0, 0, 1}));
  EXPECT_EQ(slot_of(1), (std::vector<u32>{2, 2, 0, 1}));
}

TEST_F(RosterPlacementTest, VisitorsTakeRunningGroupsAndTheirSpotBytes) {
  struct Case {
    std::vector<u32> present;
    // Only three visitors cost a draw: an odd number starts at group 3, an even one at 6.
    std::vector<u32> draws;
    std::vector<u32> groups;  // 0xEE: untouched
  } const cases[] = {
      {{1, 1, 1}, {1}, {3, 4, 5}}, {{1, 1, 1}, {2}, {6, 7, 8}},
      {{1, 0, 1}, {}, {1, 0xEE, 2}}, {{0, 1, 0}, {}, {0xEE, 0, 0xEE}}, {{0, 0, 0}, {}, {0xEE, 0xEE, 0xEE}},
  };
  // With no members present, the visitor draw is the only one left.
  member_states({0, 0, 0, 0, 0});
  for (const auto& c : cases) {
    // Slots keep their values between cases, so the marker is put back each time.
    for (u32 k = 5; k < 8; ++k) psp_store_u32(slot(k) + ROSTER_SLOT_GROUP, 0xEE);
    for (u32 k = 5; k < 8; ++k) psp_store_u32(slot(k) + ROSTER_SLOT_SPOT, 0xEE);
    for (u32 t = 0; t < 3; ++t) {
      // Any nonzero state counts as present. The spot byte goes by visitor index while the group
      // number runs over present visitors only, so {1, 0, 1} gives groups 1 and 2 but bytes 0x90
      // and 0x92.
      psp_store_u8(visitor(t) + ROSTER_RECORD_STATE, c.present[t] ? 0x40 : 0);
      psp_store_u8(GAME_STATE + GAME_STATE_RECORD_MARKS + t, 0x90 + t);
    }
    randoms = {c.draws.begin(), c.draws.end()};
    build();
    for (u32 t = 0; t < 3; ++t) {
      EXPECT_EQ(psp_load_u32(slot(5 + t) + ROSTER_SLOT_GROUP), c.groups[t]) << t;
      EXPECT_EQ(psp_load_u32(slot(5 + t) + ROSTER_SLOT_SPOT), c.present[t] ? 0x90 + t : 0xEE) << t;
    }
  }
}

TEST_F(RosterPlacementTest, OtherModesOnlyClearTheRefreshFlag) {
  member_states({1, 1, 0, 0, 0});
  psp_store_u8(visitor(0) + ROSTER_RECORD_STATE, 1);
  for (const u32 m : {0u, 2u, 4u, 7u}) {
    mode(m);
    psp_store_u8(ROSTER + LOBBY_ROSTER_REFRESH, 1);
    build();
    for (u32 k = 0; k < 8; ++k) EXPECT_EQ(slot_of(k), UNTOUCHED) << k;
    EXPECT_EQ(psp_load_u32(ROSTER + LOBBY_ROSTER_PHASE), 5u);
  }
  EXPECT_EQ(calls(gs::visitor_count_first3::address), 0u);
}

// Index 2 has a slot but lies past the two members, so the member getters give their none value,
// 18 for the spot. 0xFFFFFFFF fails as -1 in the signed member check and as a huge number in the
// unsigned visitor check.
TEST_F(RosterPlacementTest, SlotAccessorsAnswerOnlyForMembersAndVisitorsInRange) {
  member_states({1, 1, 0, 0, 0});
  for (u32 k = 0; k < 8; ++k) {
    psp_store_u32(slot(k) + ROSTER_SLOT_GROUP, 0x10 + k);
    psp_store_u32(slot(k) + ROSTER_SLOT_SPOT, 0x20 + k);
    psp_store_u8(slot(k) + ROSTER_SLOT_SHOWN, 0x30 + k);
  }
  struct Case {
    u32 address, index, answer;
  } const cases[] = {
      {gs::roster_slot_group_get::address, 1, 0x11},  {gs::roster_slot_group_get::address, 2, 0},
      {gs::roster_slot_group_get::address, 0xFFFFFFFF, 0},
      {gs::roster_slot_spot_get::address, 0, 0x20},   {gs::roster_slot_spot_get::address, 2, 18},
      {gs::roster_slot_spot_get::address, 0xFFFFFFFF, 18},
      {gs::roster_slot_shown_get::address, 1, 0x31},  {gs::roster_slot_shown_get::address, 4, 0},
      {gs::roster_visitor_slot_group_get::address, 0, 0x15}, {gs::roster_visitor_slot_group_get::address, 2, 0x17},
      {gs::roster_visitor_slot_group_get::address, 3, 0}, {gs::roster_visitor_slot_group_get::address, 0xFFFFFFFF, 0},
      {gs::roster_visitor_slot_spot_get::address, 1, 0x26}, {gs::roster_visitor_slot_spot_get::address, 3, 0},
  };
  for (const auto& c : cases) {
    run(c.address, c.index);
    EXPECT_EQ(reg(R_V0), c.answer) << std::hex << c.address << " " << c.index;
  }
  // Slot 6 still holds 0x26 here; modes 6 and 7 hide it from the getter without changing it.
  for (const u32 m : {6u, 7u}) {
    mode(m);
    run(gs::roster_visitor_slot_spot_get::address, 1);
    EXPECT_EQ(reg(R_V0), 0u) << m;
  }
  mode(5);
  run(gs::roster_visitor_slot_spot_get::address, 1);
  EXPECT_EQ(reg(R_V0), 0x26u);

  // Only the low byte 0xFF may be stored; a wider store would leave a 1 in the following byte,
  // which is checked below.
  run(gs::roster_slot_shown_set::address, 1, 0x1FF);
  run(gs::roster_slot_shown_set::address, 2, 0x77);
  run(gs::roster_slot_shown_set::address, 0xFFFFFFFF, 0x77);
  for (u32 k = 0; k < 8; ++k) EXPECT_EQ(psp_load_u8(slot(k) + ROSTER_SLOT_SHOWN), k == 1 ? 0xFFu : 0x30 + k) << k;
  EXPECT_EQ(psp_load_u8(slot(1) + ROSTER_SLOT_SHOWN + 1), 0u);
  run(gs::roster_visitor_slot_spot_set::address, 2, 0x12345678);
  run(gs::roster_visitor_slot_spot_set::address, 3, 0x55);
  for (u32 k = 0; k < 8; ++k)
    EXPECT_EQ(psp_load_u32(slot(k) + ROSTER_SLOT_SPOT), k == 7 ? 0x12345678u : 0x20 + k) << k;
}

// Draws keep their low four bits and move up past used values. In the second case 15 is taken, the
// next 15 wraps to 0, and 0x1F, again 15, passes 15 and 0 to reach 1.
TEST_F(RosterPlacementTest, ShuffleYieldsEachNumberOnceAndClosesTheMenuByte) {
  constexpr u32 MENU = 0x08D00000;
  psp_store_u32(MENU_CONTEXT_PTR, MENU);
  const std::vector<std::pair<std::vector<u32>, std::vector<u32>>> cases = {
      {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
      {{15, 15, 0x1F, 3, 0x13, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {15, 0, 1, 3, 4, 5, 2, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
  };
  for (const auto& [draws_given, order] : cases) {
    psp_store_u8(MENU + MENU_CONTEXT_RANK_SOURCE, 1);
    // The neighbouring byte must keep its 9, which shows that the shuffle clears a single byte.
    psp_store_u8(MENU + MENU_CONTEXT_RANK_SOURCE + 1, 9);
    randoms = {draws_given.begin(), draws_given.end()};
    run(gs::roster_order_shuffle::address);
    std::vector<u32> got;
    for (u32 i = 0; i < 16; ++i) got.push_back(psp_load_u32(ROSTER + LOBBY_ROSTER_LIST_ORDER + 4 * i));
    EXPECT_EQ(got, order);
    EXPECT_EQ(psp_load_u8(MENU + MENU_CONTEXT_RANK_SOURCE), 0u);
    EXPECT_EQ(psp_load_u8(MENU + MENU_CONTEXT_RANK_SOURCE + 1), 9u);
  }
}

}  // namespace
