// The result list's line tests, the any-line scan, the quest gates and the fixed quest list. The
// flag, record-id and shown-bit services and the line table lookup are faked from host sets.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "game/kit/call_rows_test_fixture.h"
#include "game/eboot/menu_screens/menu_test_fixture.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace {

namespace ge = game::eboot;

// Drives the guest routines behind the result list on hand-written tables and checks both their
// answers and the questions they ask. The fixture fills the condition tables with non-matching
// entries and replaces the state services with fakes that read host sets. A test then writes a few
// records, fills the sets, loads the argument registers and calls a routine by its address. The
// answer comes back in v0, while the recorded flag ids and line numbers show how far each search
// went.
constexpr u32 GAME_STATE = 0x08B00000;
constexpr u32 QUEST = 0x08A80000;

class ResultListTest : public MenuTest {
 protected:
  // Keyed by the sign-extended line number; the value is the condition number which the flag,
  // record-id and shown-bit lookups then work from.
  std::map<u32, u32> line_condition;  // absent = -1
  std::set<u32> shown, flags, record_ids;
  callee_arg_list lines_asked, flags_set;
  std::vector<u32> flags_asked;
  u32 mode46 = 0;

  void SetUp() override {
    MenuTest::SetUp();
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(0x08A62C7C, QUEST);
    // Every record of both tables names condition 0xFFFF (matches nothing) unless set.
    for (u32 k = 0; k < 28 + 38; ++k) psp_store_u16(RECORD_CONDITIONS + 6 * k + 2, 0xFFFF);
    // The halfword at +4 is the quest id that quest_gate_test matches, so 0xFFFF keeps unset
    // records from gating the quests used below.
    for (u32 k = 0; k < 38; ++k) psp_store_u16(FLAG_CONDITIONS + 6 * k + 4, 0xFFFF);
    auto flag = [this](const std::set<u32>& s, std::vector<u32>* asked) {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      if (asked) asked->push_back(reg(R_A1));
      reg(R_V0) = s.count(reg(R_A1)) ? 0x80u : 0u;  // any non-zero answer counts
    };
    // The fakes run after SetUp returns, so the local helper is captured by copy. The sets are
    // members read at call time, which lets a test change them between calls.
    fake_fn(ge::progress_flag_test::address, [this, flag] { flag(flags, &flags_asked); });
    fake_fn(ge::record_id_flag_test::address, [this, flag] { flag(record_ids, nullptr); });
    fake_fn(ge::game_state_word_437736_get::address, [this, flag] { flag(shown, nullptr); });
    fake_logged(ge::class_word_get::address, "", [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      const auto it = line_condition.find(reg(R_A1));
      reg(R_V0) = it == line_condition.end() ? 0xFFFFFFFFu : it->second;
    });
    lines_asked.bind(call_log, ge::class_word_get::address, 1);
    fake_fn(ge::record_mode46_check::address, [this] {
      EXPECT_EQ(reg(R_A0), QUEST);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = mode46;
    });
    fake_logged(ge::progress_flag_set::address, "", [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
    });
    flags_set.bind(call_log, ge::progress_flag_set::address, 1);
  }
  // Writes only the id at +0 and the condition at +2. A flag record's quest at +4 stays 0xFFFF
  // unless a test stores it separately.
  void record(u32 table, u32 k, u32 id, u32 condition) {
    psp_store_u16(table + 6 * k, id);
    psp_store_u16(table + 6 * k + 2, condition);
  }
  u32 line(u32 i) {
    // A junk a0 shows that the routine ignores it: the fakes expect GAME_STATE, which must come
    // from the global pointer.
    reg(R_A0) = 0x12345678;
    reg(R_A1) = i;
    call(ge::result_list_entry_shown::address);
    return reg(R_V0);
  }
};

TEST_F(ResultListTest, LineConditionsByRange) {
  record(RECORD_CONDITIONS, 27, 40, 3);  // the last record-id record
  record(FLAG_CONDITIONS, 0, 500, 20);
  record(FLAG_CONDITIONS, 37, 501, 56);  // the last progress-flag record
  record(FLAG_CONDITIONS, 5, 502, 3);    // a progress-flag record never counts for 0..10
  record(RECORD_CONDITIONS, 4, 41, 20);  // nor a record-id record for 11..56
  record(RECORD_CONDITIONS, 0, 42, 0);   // condition 0 is a record-id condition, not a negative one
  struct Case { u32 condition; std::set<u32> flags, ids; u32 shown; };
  // Conditions 44, 50 and 51 have no record here and are shown by fixed flags: 44 by 228 and 50 by
  // 234, both condition + 184, but 51 by 237, not 235. Condition 57 lies past the last range, so
  // it stays hidden whatever is set.
  const Case cases[] = {
      {3, {}, {40}, 1},   {3, {502}, {}, 0},  {20, {500}, {}, 1}, {20, {}, {41}, 0},
      {56, {501}, {}, 1}, {7, {}, {40}, 0},   {44, {228}, {}, 1}, {50, {234}, {}, 1},
      {50, {233}, {}, 0}, {51, {237}, {}, 1}, {51, {235}, {}, 0}, {57, {501, 237}, {40}, 0},
      {43, {}, {}, 0},    {0x7FFFFFFF, {}, {}, 0}, {0, {}, {42}, 1},
  };
  for (const Case& c : cases) {
    line_condition = {{9, c.condition}};
    flags = c.flags;
    record_ids = c.ids;
    EXPECT_EQ(line(9), c.shown) << c.condition;
  }
  line_condition = {};
  flags = {500};
  EXPECT_EQ(line(9), 0u);  // a negative entry
}

TEST_F(ResultListTest, ShownBitHidesLineAndLineIsSignedByte) {
  record(FLAG_CONDITIONS, 3, 600, 30);
  flags = {600};
  line_condition = {{0xFFFFFFFFu, 30}};
  EXPECT_EQ(line(0x1FF), 1u);  // the line is the signed byte of a1: -1
  EXPECT_EQ(lines_asked.back(), 0xFFFFFFFFu);
  // The shown bit is looked up by condition number (30), not by line number, and wins although
  // flag 600 is still set.
  shown = {30};
  EXPECT_EQ(line(0xFF), 0u);
}

TEST_F(ResultListTest, AnyOfSeveralRecordsShowsTheLine) {
  record(FLAG_CONDITIONS, 2, 700, 12);
  record(FLAG_CONDITIONS, 9, 701, 12);
  record(FLAG_CONDITIONS, 30, 702, 12);
  line_condition = {{1, 12}};
  flags = {701};
  EXPECT_EQ(line(1), 1u);
  EXPECT_EQ(flags_asked, (std::vector<u32>{700, 701}));  // stops at the first set flag
  flags_asked.clear();
  flags = {};
  EXPECT_EQ(line(1), 0u);
  EXPECT_EQ(flags_asked, (std::vector<u32>{700, 701, 702}));
}

TEST_F(ResultListTest, SideRuleOfQuest3106SetsFlag356First) {
  struct Case { u32 quest, mode46, set; };
  // Only an answer of exactly 1 sets the flag; 2 and -1 are non-zero but do not count.
  for (const Case c : {Case{3106, 1, 1}, Case{3106, 0, 0}, Case{3106, 0xFFFFFFFFu, 0},
                       Case{3106, 2, 0}, Case{3107, 1, 0}}) {
    psp_store_u16(GAME_STATE + GAME_STATE_PLAY_DATA, c.quest);
    mode46 = c.mode46;
    flags_set.clear();
    // The call count is cumulative, so each case compares against a baseline; quest 3107 must not
    // reach the check at all.
    const u32 checks = calls(ge::record_mode46_check::address);
    line_condition = {};  // the line itself is never shown
    EXPECT_EQ(line(60), 0u);
    EXPECT_EQ(flags_set.size(), c.set) << c.quest << " " << c.mode46;
    if (c.set) {
      EXPECT_EQ(flags_set[0], 356u);
    }
    EXPECT_EQ(calls(ge::record_mode46_check::address) - checks, c.quest == 3106 ? 1u : 0u);
  }
}

TEST_F(ResultListTest, AnyLineAsksLinesInOrderUntilOneIsShown) {
  reg(R_A0) = 0x12345678;
  call(ge::result_list_any_shown::address);
  EXPECT_EQ(reg(R_V0), 0u);
  ASSERT_EQ(lines_asked.size(), 61u);
  for (u32 i = 0; i < 61; ++i) EXPECT_EQ(lines_asked[i], i);

  record(FLAG_CONDITIONS, 0, 800, 15);
  flags = {800};
  for (const u32 first : {0u, 37u, 60u}) {
    line_condition = {{first, 15}, {first + 1, 15}};
    lines_asked.clear();
    reg(R_A0) = 0x12345678;
    call(ge::result_list_any_shown::address);
    EXPECT_EQ(reg(R_V0), 1u) << first;
    EXPECT_EQ(lines_asked.size(), first + 1) << first;
  }
}

TEST_F(ResultListTest, QuestGateFirstRecordOfTheQuestDecides) {
  record(FLAG_CONDITIONS, 4, 900, 0);
  psp_store_u16(FLAG_CONDITIONS + 6 * 4 + 4, 2001);
  record(FLAG_CONDITIONS, 6, 901, 0);
  psp_store_u16(FLAG_CONDITIONS + 6 * 6 + 4, 2001);  // a later record of the same quest does not count
  // Quest 2002's record names flag 356, yet the gate opens without asking for any flag.
  record(FLAG_CONDITIONS, 37, 356, 0);
  psp_store_u16(FLAG_CONDITIONS + 6 * 37 + 4, 2002);
  struct Case { u32 quest; std::set<u32> flags; u32 open; size_t asked; };
  const Case cases[] = {
      {2001, {}, 0, 1}, {2001, {901}, 0, 1}, {2001, {900}, 1, 1},
      {2002, {}, 1, 0}, {2003, {}, 1, 0},    {0x12001, {900}, 1, 0},
  };
  for (const Case& c : cases) {
    flags = c.flags;
    flags_asked.clear();
    reg(R_A0) = 0;
    reg(R_A1) = c.quest;
    reg(R_V1) = 5;
    call(ge::quest_gate_test::address);
    EXPECT_EQ(reg(R_V0), c.open) << c.quest;
    EXPECT_EQ(flags_asked.size(), c.asked) << c.quest;
  }
}

TEST_F(ResultListTest, QuestIdListedComparesSigned) {
  // 0xFFFF ends the list. Both sides are compared as signed halfwords, so 0x8001 and 0xFFFF8001
  // both become -32767 and 0x1000C becomes 12. Asking for 0xFFFF meets the terminator and is not
  // listed.
  const u16 list[] = {3000, 0x8001, 12, 0xFFFF};
  for (u32 i = 0; i < 4; ++i) psp_store_u16(LISTED_QUESTS + 2 * i, list[i]);
  struct Case { u32 quest, listed; };
  for (const Case c : {Case{3000, 1}, Case{12, 1}, Case{0x8001, 1}, Case{0xFFFF8001u, 1},
                       Case{0x10000 + 12, 1}, Case{13, 0}, Case{0xFFFF, 0}, Case{0, 0}}) {
    reg(R_A1) = c.quest;
    // v0 starts at 1, so an answer of 0 must be written by the routine itself.
    reg(R_V0) = 1;
    reg(R_V1) = LISTED_QUESTS + 2;
    call(ge::quest_id_listed::address);
    EXPECT_EQ(reg(R_V0), c.listed) << c.quest;
  }
  psp_store_u16(LISTED_QUESTS, 0xFFFF);  // an empty list
  reg(R_A1) = 0xFFFF;
  reg(R_V0) = 1;
  call(ge::quest_id_listed::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

}  // namespace
