// The LobbyRoster object, its member table and its switches: the record copy of a removal, the
// own index that follows its member, the joined mode's fall-back, the reset's exact bytes, the
// index checks of the slot marks and the motion sent to the member characters.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "game/game_sub/lobby_services/roster_test_fixture.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;
namespace lt = game::lobby_task;

// Each test plants known bytes in guest memory, runs one routine through run or call, then reads
// the same addresses back. The patterned records let a removal be checked byte by byte, since a
// byte shows which member it came from.
class RosterTableTest : public RosterTest {
 protected:
  // Fills member I with bytes (I + 1) << 4 | offset low nibble, state STATE.
  static void fill_member(u32 i, u32 state) {
    // The high nibble names the member and the low nibble the offset: member 2 at offset 0x13
    // holds 0x33. No pattern byte is below 0x10, so none can pass for a small state or flag value.
    for (u32 o = 0; o < ROSTER_RECORD_SIZE; ++o) psp_store_u8(member(i) + o, ((i + 1) << 4) | (o & 15));
    // Must follow the loop, which also writes the pattern over the state byte.
    psp_store_u8(member(i) + ROSTER_RECORD_STATE, state);
  }
  // Bytes 23 and 45 to 47 are not carried along when a record is moved, so they keep the bytes of
  // the place, not of the member.
  static bool is_gap(u32 o) { return o == 23 || (o >= 45 && o <= 47); }
};

TEST_F(RosterTableTest, ConstructStoresTheGlobalAndDestructFreesByTheFlagsLowHalf) {
  // SetUp has already stored the roster here; without this clearing, the check below would pass
  // even if the constructor stored nothing.
  psp_store_u32(RANK_SKIP_OBJECT_PTR, 0);
  reg(R_A0) = ROSTER;
  call(gs::lobby_roster_construct::address);
  EXPECT_EQ(reg(R_V0), ROSTER);
  EXPECT_EQ(psp_load_u32(RANK_SKIP_OBJECT_PTR), ROSTER);

  std::vector<u32> freed;
  fake_fn(eb::operator_delete::address, [&] { freed.push_back(reg(R_A0)); });
  // Only bits 0 to 15 of the flag count, read signed: 0x10000 gives 0 and 0x8001 a negative
  // number, so neither frees, while 0x17FFF gives 0x7FFF and does. A null object answers 0 and
  // leaves the global alone, even with flag 1.
  struct Case {
    u32 object, flag, result, global;
    bool frees;
  } const cases[] = {
      {ROSTER, 0xFFFFFFFF, ROSTER, 0, false}, {ROSTER, 1, ROSTER, 0, true},
      {ROSTER, 0x10000, ROSTER, 0, false},    {ROSTER, 0x8001, ROSTER, 0, false},
      {ROSTER, 0x17FFF, ROSTER, 0, true},     {0, 1, 0, ROSTER, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "object 0x" << std::hex << c.object << " flag 0x" << c.flag);
    // Set again for each case, because a destruct of a non-null object clears it.
    psp_store_u32(RANK_SKIP_OBJECT_PTR, ROSTER);
    freed.clear();
    reg(R_A0) = c.object;
    reg(R_A1) = c.flag;
    call(gs::lobby_roster_destruct::address);
    EXPECT_EQ(reg(R_V0), c.result);
    EXPECT_EQ(psp_load_u32(RANK_SKIP_OBJECT_PTR), c.global);
    EXPECT_EQ(freed, c.frees ? std::vector<u32>{ROSTER} : std::vector<u32>{});
  }
}

// The count takes in members behind an empty place and states with the top bit set: 0xFF, 0, 7, 0,
// 1 gives 3.
TEST_F(RosterTableTest, MemberCountCountsEveryNonZeroState) {
  const std::pair<std::vector<u32>, u32> cases[] = {
      {{0, 0, 0, 0, 0}, 0}, {{1, 0, 0, 0, 0}, 1}, {{4, 3, 0, 0, 0}, 2},
      {{0, 0, 0, 0, 0x80}, 1}, {{1, 2, 3, 4, 5}, 5}, {{0xFF, 0, 7, 0, 1}, 3},
  };
  psp_store_u8(member(5) + ROSTER_RECORD_STATE, 1);  // the special offer: not a member
  for (const auto& [states, count] : cases) {
    member_states(states);
    call(gs::game_state_byte_431868_get::address);
    EXPECT_EQ(reg(R_V0), count);
  }
}

TEST_F(RosterTableTest, RemoveMovesTheLaterMembersDownAndKeepsTheGaps) {
  // The own index drops by one only when it lies above k: with k 1, own 2 becomes 1. An own index
  // equal to k stays as it is, and so does -1, which stands for no own member.
  struct Case {
    u32 count;
    s32 k;
    s32 own, own_after;
  } const cases[] = {
      {3, 1, 2, 1}, {3, 1, 1, 1}, {3, 1, -1, -1}, {5, 0, 4, 3}, {5, 4, 4, 4}, {5, 3, 0, 0}, {2, 0, 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "count " << c.count << " k " << c.k << " own " << c.own);
    // Every member in use gets a different state, so a state that moved to the wrong place shows
    // up.
    for (u32 i = 0; i < 5; ++i) fill_member(i, i < c.count ? 1 + i : 0);
    // -1 is stored as the byte 0xFF; the check after the removal sign-extends it back before
    // comparing.
    psp_store_u8(GAME_STATE + GAME_STATE_OWN_MEMBER_INDEX, static_cast<u32>(c.own) & 0xFF);
    // Any mode but 3 keeps the joined mode's fall-back out of this test, so the mode must come out
    // unchanged.
    mode(1);
    run(gs::roster_member_remove::address, static_cast<u32>(c.k));
    for (u32 j = 0; j < 5; ++j) {
      // Members below k and member 4's gaps stay; members k..3 hold their successor's fields.
      const u32 from = (kit::slt(j, static_cast<u32>(c.k)) || j == 4) ? j : j + 1;
      for (u32 o = 0; o < ROSTER_RECORD_SIZE; ++o) {
        // With count 3 and k 1, member 1 takes member 2's fields: offset 5 becomes 0x35, while gap
        // offset 23 still holds member 1's own 0x27.
        u32 want = is_gap(o) ? (((j + 1) << 4) | (o & 15)) : (((from + 1) << 4) | (o & 15));
        // Member 4 has no successor, so its state is set to 0 whichever member leaves; the rest of
        // its record stays.
        if (o == ROSTER_RECORD_STATE) want = j == 4 ? 0 : (from < c.count ? 1 + from : 0);
        ASSERT_EQ(psp_load_u8(member(j) + o), want) << "member " << j << " +" << o;
      }
    }
    EXPECT_EQ(kit::sext8(psp_load_u8(GAME_STATE + GAME_STATE_OWN_MEMBER_INDEX)), static_cast<u32>(c.own_after));
    EXPECT_EQ(psp_load_u32(GAME_STATE + GAME_STATE_ROSTER_MODE), 1u);
  }
}

TEST_F(RosterTableTest, RemoveOutsideTheMembersChangesNothing) {
  // With two members, 2 is the first index past the end. -1 must be refused as well, not taken for
  // a place before the table.
  for (const s32 k : {-1, 2, 3, 5, 0x7FFFFFFF}) {
    SCOPED_TRACE(k);
    for (u32 i = 0; i < 5; ++i) fill_member(i, i < 2 ? 1 : 0);
    psp_store_u8(member(4) + ROSTER_RECORD_STATE, 0);
    psp_store_u8(GAME_STATE + GAME_STATE_OWN_MEMBER_INDEX, 1);
    // The pattern leaves no join flag equal to 1, so a fall-back search would turn mode 3 into 1.
    // Mode 3 surviving shows that a refused index ends the routine before that search.
    mode(3);
    run(gs::roster_member_remove::address, static_cast<u32>(k));
    // Starts at 1 because byte 0 is the state, which does not follow the pattern.
    for (u32 i = 0; i < 5; ++i)
      for (u32 o = 1; o < ROSTER_RECORD_SIZE; ++o)
        ASSERT_EQ(psp_load_u8(member(i) + o), ((i + 1) << 4) | (o & 15)) << i << " +" << o;
    EXPECT_EQ(psp_load_u8(GAME_STATE + GAME_STATE_OWN_MEMBER_INDEX), 1u);
    EXPECT_EQ(psp_load_u32(GAME_STATE + GAME_STATE_ROSTER_MODE), 3u);
  }
}

// The search runs on the table as it stands after the move and accepts only a member with state 1
// and join flag 1. If it finds none, mode 3 becomes 1.
TEST_F(RosterTableTest, RemoveInJoinedModeFallsBackWhenNoFlaggedPresentMemberRemains) {
  struct Case {
    std::vector<std::pair<u32, u32>> members;  // state, join flag
    u32 k, mode_before, mode_after;
  } const cases[] = {
      {{{1, 0}, {1, 1}, {1, 0}}, 1, 3, 1},          // the flagged member leaves
      {{{1, 0}, {1, 1}, {1, 0}}, 0, 3, 3},          // it stays (moved to 0)
      {{{1, 1}, {1, 0}}, 1, 3, 3},
      {{{1, 0}, {3, 1}, {1, 0}}, 0, 3, 1},          // flagged but not present
      {{{1, 0}, {1, 2}}, 0, 3, 1},                  // a flag other than 1
      {{{1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 1}}, 0, 3, 3},  // found at index 3 after the move
      {{{1, 0}, {1, 1}}, 1, 2, 2},                  // only the joined mode falls back
      {{{1, 0}, {1, 1}}, 1, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "k " << c.k << " mode " << c.mode_before);
    // All five records are written, the unused ones with zeros, so that no stale state or flag can
    // satisfy the search.
    for (u32 i = 0; i < 5; ++i) {
      const bool in = i < c.members.size();
      psp_store_u8(member(i) + ROSTER_RECORD_STATE, in ? c.members[i].first : 0);
      psp_store_u8(member(i) + ROSTER_RECORD_JOIN_FLAG, in ? c.members[i].second : 0);
    }
    psp_store_u8(GAME_STATE + GAME_STATE_OWN_MEMBER_INDEX, 0xFF);
    mode(c.mode_before);
    run(gs::roster_member_remove::address, c.k);
    EXPECT_EQ(psp_load_u32(GAME_STATE + GAME_STATE_ROSTER_MODE), c.mode_after);
  }
}

TEST_F(RosterTableTest, StateMarksKeepThePreviousStateInTheRoster) {
  // 0xEE in the last column means the index was refused: no state changes and the saved byte keeps
  // its planted value. An index equal to the count is already refused.
  struct Case {
    u32 address, count, index, state, previous;
  } const cases[] = {
      {gs::roster_member_mark_leaving::address, 3, 1, 4, 2},
      {gs::roster_member_mark_leaving::address, 3, 3, 4, 0xEE},
      {gs::roster_member_mark_leaving::address, 3, 0xFFFFFFFF, 4, 0xEE},
      {gs::roster_member_mark_state5::address, 4, 2, 5, 3},
      {gs::roster_member_mark_state5::address, 4, 4, 5, 0xEE},
      {gs::roster_member_mark_state5::address, 5, 4, 5, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.address << " index " << c.index);
    std::vector<u32> states = {1, 2, 3, 4, 5};
    // Cuts the list to the count, then pads it with empty states: count 3 gives 1, 2, 3, 0, 0.
    states.resize(c.count);
    states.resize(5, 0);
    member_states(states);
    psp_store_u8(ROSTER + LOBBY_ROSTER_PREVIOUS_STATE, 0xEE);
    run(c.address, c.index);
    EXPECT_EQ(psp_load_u8(ROSTER + LOBBY_ROSTER_PREVIOUS_STATE), c.previous);
    for (u32 i = 0; i < 5; ++i) {
      const bool marked = c.previous != 0xEE && i == c.index;
      EXPECT_EQ(psp_load_u8(member(i) + ROSTER_RECORD_STATE), marked ? c.state : states[i]) << i;
    }
  }
}

TEST_F(RosterTableTest, BlockResetClearsExactlyThePerTaskBytes) {
  // Offset 0x69937 is missing on purpose: it lies between cleared bytes and must keep its value.
  const std::set<u32> cleared = {0x6993a, 0x6993b, 0x6993c, 0x69938, 0x69939, 0x6993d, 0x6993e,
                                 0x6993f, 0x69940, 0x69941, 0x69942, 0x69943, 0x69944, 0x69945,
                                 0x69946, 169, 170, 171, 172, 173, 0x69936};
  // Both ranges reach past the cleared bytes on either side, so a write that runs too far is
  // caught.
  const std::vector<std::pair<u32, u32>> ranges = {{160, 180}, {0x696F0, 0x69960}};
  for (const auto& [from, to] : ranges)
    for (u32 o = from; o < to; ++o) psp_store_u8(GAME_STATE + o, 0xA5);
  call(gs::roster_block_reset::address);
  for (const auto& [from, to] : ranges)
    for (u32 o = from; o < to; ++o)
      EXPECT_EQ(psp_load_u8(GAME_STATE + o), cleared.count(o) ? 0u : 0xA5u) << std::hex << "+0x" << o;
}

TEST_F(RosterTableTest, ModeAndSuppressAccessors) {
  // 0x100 has a zero low byte and still answers 1, so the whole word is tested, not just a byte.
  for (const auto& [m, answer] : std::vector<std::pair<u32, u32>>{{0, 0}, {1, 1}, {7, 1}, {0x100, 1}}) {
    mode(m);
    call(gs::game_state_word_431860_get::address);
    EXPECT_EQ(reg(R_V0), answer) << m;
  }
  psp_store_u8(GAME_STATE + GAME_STATE_ROSTER_SUPPRESS, 0);
  call(gs::roster_suppress_get::address);
  EXPECT_EQ(reg(R_V0), 0u);
  // Different values on both sides show that the setter writes a single byte.
  psp_store_u8(GAME_STATE + GAME_STATE_ROSTER_SUPPRESS - 1, 0x33);
  psp_store_u8(GAME_STATE + GAME_STATE_ROSTER_SUPPRESS + 1, 0x44);
  call(gs::roster_suppress_set::address);
  EXPECT_EQ(psp_load_u8(GAME_STATE + GAME_STATE_ROSTER_SUPPRESS), 1u);
  EXPECT_EQ(psp_load_u8(GAME_STATE + GAME_STATE_ROSTER_SUPPRESS - 1), 0x33u);
  EXPECT_EQ(psp_load_u8(GAME_STATE + GAME_STATE_ROSTER_SUPPRESS + 1), 0x44u);
  call(gs::roster_suppress_get::address);
  EXPECT_EQ(reg(R_V0), 1u);
}

TEST_F(RosterTableTest, RefreshTallyAndPhase) {
  psp_store_u8(ROSTER + LOBBY_ROSTER_REFRESH, 0);
  run(gs::roster_refresh_set::address);
  EXPECT_EQ(psp_load_u8(ROSTER + LOBBY_ROSTER_REFRESH), 1u);
  run(gs::roster_refresh_get::address);
  EXPECT_EQ(reg(R_V0), 1u);
  run(gs::roster_refresh_clear::address);
  EXPECT_EQ(psp_load_u8(ROSTER + LOBBY_ROSTER_REFRESH), 0u);
  run(gs::roster_refresh_get::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(psp_load_u8(ROSTER + LOBBY_ROSTER_TALLY_ACTIVE), 0u);  // the neighbour byte

  // A leftover count, to show that a start begins again from 0.
  psp_store_u32(ROSTER + LOBBY_ROSTER_TALLY_COUNT, 77);
  run(gs::roster_tally_start::address);
  EXPECT_EQ(psp_load_u8(ROSTER + LOBBY_ROSTER_TALLY_ACTIVE), 1u);
  EXPECT_EQ(psp_load_u32(ROSTER + LOBBY_ROSTER_TALLY_COUNT), 0u);
  run(gs::roster_tally_active::address);
  EXPECT_EQ(reg(R_V0), 1u);
  run(gs::roster_tally_step::address);
  run(gs::roster_tally_step::address);
  EXPECT_EQ(psp_load_u32(ROSTER + LOBBY_ROSTER_TALLY_COUNT), 2u);
  // The step has no upper limit: the count wraps from 0xFFFFFFFF to 0.
  psp_store_u32(ROSTER + LOBBY_ROSTER_TALLY_COUNT, 0xFFFFFFFF);
  run(gs::roster_tally_step::address);
  EXPECT_EQ(psp_load_u32(ROSTER + LOBBY_ROSTER_TALLY_COUNT), 0u);
  psp_store_u32(ROSTER + LOBBY_ROSTER_TALLY_COUNT, 9);
  run(gs::roster_tally_stop::address);
  EXPECT_EQ(psp_load_u8(ROSTER + LOBBY_ROSTER_TALLY_ACTIVE), 0u);
  EXPECT_EQ(psp_load_u32(ROSTER + LOBBY_ROSTER_TALLY_COUNT), 0u);
  run(gs::roster_tally_active::address);
  EXPECT_EQ(reg(R_V0), 0u);
  EXPECT_EQ(psp_load_u8(ROSTER + LOBBY_ROSTER_REFRESH), 0u);

  // The phase is capped at 7 by a signed comparison: 8 and 200 become 7, but 0xFFFFFFFF and
  // 0x80000000 are negative and are stored as given.
  const std::pair<u32, u32> phases[] = {{7, 7}, {8, 7}, {200, 7}, {0xFFFFFFFF, 0xFFFFFFFF}, {0, 0}, {0x80000000, 0x80000000}};
  psp_store_u32(ROSTER + LOBBY_ROSTER_PHASE, 3);
  for (const auto& [value, kept] : phases) {
    run(gs::roster_phase_set::address, value);
    EXPECT_EQ(psp_load_u32(ROSTER + LOBBY_ROSTER_PHASE), kept) << value;
    run(gs::object_get_word108::address);
    EXPECT_EQ(reg(R_V0), kept);
  }
}

TEST_F(RosterTableTest, SlotMarksFollowTheMemberCount) {
  member_states({1, 3, 0, 0, 0});
  for (u32 k = 0; k < 8; ++k) psp_store_u8(slot(k) + ROSTER_SLOT_MARK, 0);
  // Planted directly, past the two members: a get of index 3 must answer 0 although the byte is 1.
  psp_store_u8(slot(3) + ROSTER_SLOT_MARK, 1);
  const std::pair<u32, u32> gets[] = {{0, 0}, {3, 0}, {2, 0}};
  for (const auto& [i, want] : gets) {
    run(gs::roster_slot_mark_get::address, i);
    EXPECT_EQ(reg(R_V0), want) << i;
  }
  run(gs::roster_slot_mark_set::address, 3);  // index 3 of two members: nothing
  run(gs::roster_slot_mark_set::address, 2);
  run(gs::roster_slot_mark_set::address, 1);
  // Slot 1 was marked by the setter; slot 3 still has its planted 1, and slot 2 stayed 0 because
  // index 2 equals the member count.
  for (u32 k = 0; k < 8; ++k) EXPECT_EQ(psp_load_u8(slot(k) + ROSTER_SLOT_MARK), k == 1 || k == 3 ? 1u : 0u) << k;
  run(gs::roster_slot_mark_get::address, 1);
  EXPECT_EQ(reg(R_V0), 1u);
  // The getter returns the raw byte, neither reduced to 1 nor sign-extended.
  psp_store_u8(slot(1) + ROSTER_SLOT_MARK, 0x80);
  run(gs::roster_slot_mark_get::address, 1);
  EXPECT_EQ(reg(R_V0), 0x80u);

  // Unlike get and set, the clear ignores the member count: it covers slots 0 to 4 with only two
  // members present, and leaves 5 to 7 alone.
  for (u32 k = 0; k < 8; ++k) psp_store_u8(slot(k) + ROSTER_SLOT_MARK, 1);
  psp_store_u8(slot(0) + ROSTER_SLOT_SHOWN, 9);
  run(gs::roster_slot_marks_clear::address);
  for (u32 k = 0; k < 8; ++k) EXPECT_EQ(psp_load_u8(slot(k) + ROSTER_SLOT_MARK), k < 5 ? 0u : 1u) << k;
  EXPECT_EQ(psp_load_u8(slot(0) + ROSTER_SLOT_SHOWN), 9u);
}

TEST_F(RosterTableTest, CharsSetMotionReachesEveryExistingCharacter) {
  constexpr u32 LIST = 0x09B30000;
  psp_store_u32(LOBBY_CHARACTER_LIST_PTR, LIST);
  const std::vector<u32> chars = {0x09B31000, 0, 0x09B33000, 0x09B34000, 0};
  std::vector<u32> asked;
  std::vector<std::vector<u32>> motions;
  // Places 1 and 4 answer null. 0xBAD would stand out as a character if the walk went past the
  // fifth place.
  fake_fn(lt::lobby_char_at::address, [&] {
    EXPECT_EQ(reg(R_A0), LIST);
    asked.push_back(reg(R_A1));
    reg(R_V0) = reg(R_A1) < chars.size() ? chars[reg(R_A1)] : 0xBAD;
  });
  fake_fn(lt::lobby_obj_set_motion::address, [&] { motions.push_back({reg(R_A0), reg(R_A1), reg(R_A2)}); });
  // The motion number is cut to its low 16 bits, so 0x1ABCD arrives as 0xABCD.
  run(gs::roster_chars_set_motion::address, 0x1ABCD);
  // The null at place 1 is skipped and does not end the walk; places 2 to 4 are still asked for.
  EXPECT_EQ(asked, (std::vector<u32>{0, 1, 2, 3, 4}));
  EXPECT_EQ(motions, (std::vector<std::vector<u32>>{{0x09B31000, 0, 0xABCD}, {0x09B33000, 0, 0xABCD},
                                                    {0x09B34000, 0, 0xABCD}}));
}

}  // namespace
