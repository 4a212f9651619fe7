// The per-mode character queries through the overlay's case tables, the member and visitor
// searches, the tally test and the plain-state test.
#include <gtest/gtest.h>

#include <vector>

#include "game/game_sub/lobby_services/roster_test_fixture.h"
#include "game_records/game_sub/globals.h"

namespace {

namespace gs = game::game_sub;


// Points a mode's word in a case table at a chosen entry address, sets that mode, runs a query and
// compares v0 with the expected answer. Because the tables live in guest memory, each case can be
// reached from a mode the test picks, apart from the mode the game pairs with it. The later tests
// set the tally count or the phase word next to the mode and check the yes/no answers.
class RosterQueriesTest : public RosterTest {
 protected:
  u32 ask(u32 address, u32 k = 0) {
    run(address, k);
    return reg(R_V0);
  }
};

TEST_F(RosterQueriesTest, CountCasesAnswerTheirRows) {
  member_states({1, 4, 2, 0, 0});
  const std::pair<u32, u32> cases[] = {{0x09c1b35c, 2}, {0x09c1b364, 1}, {0x09c1b36c, 3},
                                       {0x09c1b374, 3}, {0x09c1b384, 1}, {0x09c1b38c, 0}};
  // Each entry is tried in all eight table positions, so an answer must follow the table's word
  // and not the mode number.
  for (u32 m = 0; m < 8; ++m) {
    for (const auto& [entry, answer] : cases) {
      psp_store_u32(COUNT_CASES + 4 * m, entry);
      mode(m);
      EXPECT_EQ(ask(gs::roster_char_count::address), answer) << m << " " << std::hex << entry;
    }
  }
}

TEST_F(RosterQueriesTest, ModesPastTheTablesAnswerZeroWithoutReadingThem) {
  // Non-zero answers fill the whole tables, so a mode wrapped or clamped into 0..7 would show. The
  // source entry, for one, would answer k, which is 3.
  for (u32 m = 0; m < 8; ++m) {
    psp_store_u32(COUNT_CASES + 4 * m, 0x09c1b35c);
    psp_store_u32(ROSTER_QUERIES_KIND_CASES + 4 * m, 0x09c1b434);
    psp_store_u32(SOURCE_CASES + 4 * m, 0x09c1b5e4);
  }
  // The two large values are negative as signed words, so a signed "below 8" test would wrongly
  // accept them.
  for (const u32 m : {8u, 9u, 0x80000000u, 0xFFFFFFFFu}) {
    mode(m);
    EXPECT_EQ(ask(gs::roster_char_count::address), 0u) << m;
    EXPECT_EQ(ask(gs::roster_char_kind::address, 3), 0u) << m;
    EXPECT_EQ(ask(gs::roster_char_source::address, 3), 0u) << m;
  }
}

TEST_F(RosterQueriesTest, KindCasesAnswerTheirRows) {
  member_states({1, 1, 0, 0, 0});
  psp_store_u32(slot(1) + ROSTER_SLOT_GROUP, 0x44);
  psp_store_u32(slot(2) + ROSTER_SLOT_GROUP, 0x55);
  // The 0x09c1b42c rows fit k + 8 with 32-bit wrap: 2 gives 10, and 0xFFFFFFFF gives 7. Entry
  // 0x09c1b454 answers the slot's group for member 1, but 0 for member 2, whose state is 0
  // although its group is 0x55.
  struct Case {
    u32 entry, k, answer;
  } const cases[] = {
      {0x09c1b42c, 2, 10}, {0x09c1b434, 2, 10}, {0x09c1b43c, 0, 12}, {0x09c1b444, 3, 19},
      {0x09c1b44c, 1, 20}, {0x09c1b454, 1, 0x44}, {0x09c1b454, 2, 0}, {0x09c1b464, 0, 11},
      {0x09c1b46c, 4, 0},  {0x09c1b42c, 0xFFFFFFFF, 7},
  };
  for (const auto& c : cases) {
    psp_store_u32(ROSTER_QUERIES_KIND_CASES + 4 * 6, c.entry);
    mode(6);
    EXPECT_EQ(ask(gs::roster_char_kind::address, c.k), c.answer) << std::hex << c.entry << " k " << c.k;
  }
}

TEST_F(RosterQueriesTest, SourceCasesSearchMembersDownAndVisitorsUp) {
  // Answer 0 means either index 0 or nothing found. With states 1, 1, 0, 1, 3 the first entry
  // answers 3, the highest member in state 1.
  struct Case {
    u32 entry;
    std::vector<u32> members, visitors;
    u32 k, answer;
  } const cases[] = {
      {0x09c1b4bc, {1, 1, 0, 1, 3}, {}, 0, 3},    {0x09c1b4bc, {1, 0, 0, 0, 0}, {}, 0, 0},
      {0x09c1b4bc, {0, 3, 0, 0, 0}, {}, 0, 0},    {0x09c1b4bc, {0, 0, 0, 0, 1}, {}, 0, 4},
      {0x09c1b4f4, {4, 4, 1, 0, 0}, {}, 0, 1},    {0x09c1b4f4, {1, 5, 0, 0, 0}, {}, 0, 0},
      {0x09c1b56c, {5, 0, 5, 4, 0}, {}, 0, 2},    {0x09c1b56c, {0x85, 0, 0, 0, 0}, {}, 0, 0},
      {0x09c1b52c, {}, {0, 0x20, 0x31, 0x10}, 0, 2},
      {0x09c1b52c, {}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF}, 0, 12},
      {0x09c1b52c, {}, {0xEF, 0x20}, 0, 0},
      {0x09c1b5a4, {}, {0x10, 0x10, 0x60}, 0, 2},
      {0x09c1b5a4, {}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x20}, 0, 12},
      {0x09c1b5a4, {}, {}, 0, 0},
      {0x09c1b5e4, {}, {}, 0x12345, 0x2345}, {0x09c1b5ec, {1, 1, 1, 1, 1}, {}, 7, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.entry);
    // All records are rewritten for each case, so no state is left over from the case before.
    for (u32 i = 0; i < 5; ++i) psp_store_u8(member(i) + ROSTER_RECORD_STATE, i < c.members.size() ? c.members[i] : 0);
    for (u32 t = 0; t < 14; ++t) psp_store_u8(visitor(t) + ROSTER_RECORD_STATE, t < c.visitors.size() ? c.visitors[t] : 0);
    psp_store_u8(visitor(13) + ROSTER_RECORD_STATE, 0x30);  // past the visitors
    psp_store_u32(SOURCE_CASES + 4 * 2, c.entry);
    mode(2);
    EXPECT_EQ(ask(gs::roster_char_source::address, c.k), c.answer);
  }
}

TEST_F(RosterQueriesTest, TallyDoneComparesTheCountWithTheModesCharacters) {
  psp_store_u32(COUNT_CASES + 4 * 1, 0x09c1b36c);  // mode 1: three characters
  psp_store_u32(COUNT_CASES + 4 * 3, 0x09c1b38c);  // mode 3: none
  // Done needs equality: 4 against three characters fails, and 0x80000003 shows that the high bits
  // count too.
  const struct {
    u32 mode, count, done;
  } cases[] = {{1, 3, 1}, {1, 2, 0}, {1, 4, 0}, {3, 0, 1}, {3, 1, 0}, {1, 0x80000003, 0}};
  for (const auto& c : cases) {
    mode(c.mode);
    psp_store_u32(ROSTER + LOBBY_ROSTER_TALLY_COUNT, c.count);
    EXPECT_EQ(ask(gs::roster_tally_done::address), c.done) << c.mode << " " << c.count;
  }
}

TEST_F(RosterQueriesTest, PhaseZeroInModeOne) {
  const struct {
    // Phase 0x100 has a zero low byte and still answers 0, so the whole word is compared.
    u32 phase, mode, answer;
  } cases[] = {{0, 1, 1}, {1, 1, 0}, {0, 2, 0}, {0, 0, 0}, {0x100, 1, 0}};
  for (const auto& c : cases) {
    psp_store_u32(ROSTER + LOBBY_ROSTER_PHASE, c.phase);
    mode(c.mode);
    EXPECT_EQ(ask(gs::roster_phase0_mode1::address), c.answer) << c.phase << " " << c.mode;
  }
}

}  // namespace
