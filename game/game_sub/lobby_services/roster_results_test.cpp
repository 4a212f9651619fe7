// The rewards of the marked members and their lines, the members' progress with its level lines,
// values and counters, the level line of one member and the mastery award.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_sub/lobby_services/roster_test_fixture.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace gs = game::game_sub;
namespace eb = game::eboot;
namespace lt = game::lobby_task;

// Runs the reward draw, the line builders, the progress update and the mastery award against fakes
// that record their arguments. The text and item lookups answer a base plus the id, so a value
// seen later in a sprintf argument tells which id produced it. The sprintf fake formats nothing;
// the tests check the destination, format and argument registers, then which buffer was posted.
// Guest memory supplies the inputs, and the recorded vectors keep growing until a test clears
// them.
constexpr u32 LOBBY = 0x09B40000, MENU = 0x08D00000;
constexpr u32 TEXT_BASE = 0x0A000000;  // lobby_msg_text answers TEXT_BASE + id
constexpr u32 ITEM_BASE = 0x0B000000;  // game_data_table0_record answers ITEM_BASE + index
// Indexed by the number of lines minus one, in step with JOIN_FORMATS in roster_results.cpp: three
// lines take JOINS[2].
constexpr u32 JOINS[5] = {0x09CCFFD8, 0x09CCFFE0, 0x09CD0010, 0x09CD0020, 0x09CD0030};

class RosterResultsTest : public RosterTest {
 protected:
  void SetUp() override {
    RosterTest::SetUp();
    psp_store_u32(LOBBY_OBJECT_PTR, LOBBY);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    // The ids are kept in call order, so the tests also fix the order format, name, level text.
    fake_fn(lt::lobby_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      looked_up.push_back(reg(R_A1) & 0xFFFF);
      reg(R_V0) = TEXT_BASE + (reg(R_A1) & 0xFFFF);
    });
    fake_fn(eb::game_data_table0_record::address, [this] {
      EXPECT_EQ(reg(R_A0), GAME_STATE);
      reg(R_V0) = ITEM_BASE + reg(R_A1);
    });
    // Destinations are kept as offsets from sp, which makes them independent of the stack's
    // address: line k is at 128 * k and the joined text at 640. All five argument registers are
    // recorded, even those the format does not use.
    fake_fn(eb::sprintf::address, [this] {
      const u32 n = static_cast<u32>(prints.size());
      prints.push_back({reg(R_A0) - reg(R_SP), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2)});
      psp_store_u8(reg(R_A0), 'A' + n);
    });
    fake_fn(eb::ui_request_push_alloc::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      pushed.push_back(reg(R_A1) - reg(R_SP));
    });
    psp_store_u16(0x09B04F46, 919);  // the reward line's format
    psp_store_u16(0x09B04F48, 920);  // the level line's format
    // Names, levels and items get ids from 2000, 3000 and 4000, so a lookup in the wrong table
    // gives a visibly wrong id.
    for (u32 n = 0; n < 192; ++n) psp_store_u16(0x09B05300 + 2 * n, 2000 + n);
    for (u32 l = 0; l < 10; ++l) psp_store_u16(0x09B04E08 + 2 * l, 3000 + l);
    for (u32 r = 0; r < 64; ++r) psp_store_u16(0x089ACEEC + 2 * r, 4000 + r);
  }
  std::vector<u32> looked_up, pushed;
  std::vector<std::vector<u32>> prints;
};

TEST_F(RosterResultsTest, RewardDrawWalksTheWeightsOfTheLevelsRow) {
  // Row 2: 50, 30, 20; row 3: 40, 40, 10 (short of 100); row 4: 100, -56 (0xC8), 0.
  const u8 rows[3][3] = {{50, 30, 20}, {40, 40, 10}, {100, 0xC8, 0}};
  for (u32 r = 0; r < 3; ++r)
    for (u32 k = 0; k < 3; ++k) psp_store_u8(0x09CCF528 + 3 * (r + 2) + k, rows[r][k]);
  struct Member {
    // The three rows serve levels below 4, below 7 and from 7 up; the levels 3, 4, 6 and 7 in the
    // cases sit at those edges.
    u32 mark, level, rows[3];
  };
  // In row 2 a draw of 80 loses 50, then 30, and the 0 left is below 20: choice 2. In row 3 a draw
  // of 95 is still 15 at the last weight, 10, and falls back to choice 2. The draw 0x10000 + 85
  // counts as 85. Row 15 and mark 2 give no reward and use up no random number.
  struct Case {
    std::vector<Member> members;
    std::vector<u32> draws;
    std::vector<u32> rewards, lines;  // of lines 0 .. n - 1
  } const cases[] = {
      {{{1, 3, {2, 0, 0}}, {1, 4, {0, 2, 0}}, {1, 7, {0, 0, 2}}}, {49, 50, 80}, {0x10, 0x21, 0x32}, {0, 1, 2}},
      {{{1, 9, {0, 0, 3}}, {0, 1, {2, 2, 2}}, {1, 6, {9, 3, 9}}}, {95, 0x10000 + 85}, {0x12, 0x32}, {0, 2}},
      {{{1, 1, {15, 0, 0}}, {0, 1, {2, 0, 0}}, {2, 1, {2, 0, 0}}, {1, 1, {2, 0, 0}}}, {99}, {0x42}, {3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.draws.size());
    for (u32 n = 0; n < 5; ++n) {
      // 0xEE marks the bytes the draw must leave alone, those past the last reward.
      psp_store_u8(GAME_STATE + GAME_STATE_LOCAL_ID_LIST + n, 0xEE);
      psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_RECORDS + PLAYER_RECORD_ID_LIST + n, 0xEE);
      psp_store_u8(ROSTER + LOBBY_ROSTER_REWARD_LINES + n, 0xEE);
    }
    for (u32 i = 0; i < 5; ++i) {
      const Member m = i < c.members.size() ? c.members[i] : Member{0, 1, {2, 2, 2}};
      psp_store_u8(slot(i) + ROSTER_SLOT_MARK, m.mark);
      psp_store_u8(member(i) + ROSTER_RECORD_LEVEL, m.level);
      for (u32 k = 0; k < 3; ++k) {
        psp_store_u8(member(i) + ROSTER_RECORD_WEIGHT_ROWS + k, m.rows[k]);
        // The id names its source: member 1, choice 1 is 0x21.
        psp_store_u8(member(i) + ROSTER_RECORD_REWARD_IDS + k, 0x10 * (i + 1) + k);
      }
    }
    randoms = {c.draws.begin(), c.draws.end()};
    run(gs::member_reward_draw::address);
    EXPECT_TRUE(randoms.empty());
    for (u32 n = 0; n < 5; ++n) {
      const bool line = n < c.rewards.size();
      EXPECT_EQ(psp_load_u8(GAME_STATE + GAME_STATE_LOCAL_ID_LIST + n), line ? c.rewards[n] : 0xEEu) << n;
      EXPECT_EQ(psp_load_u8(GAME_STATE + GAME_STATE_PLAYER_RECORDS + PLAYER_RECORD_ID_LIST + n), line ? c.rewards[n] : 0xEEu) << n;
      EXPECT_EQ(psp_load_u8(ROSTER + LOBBY_ROSTER_REWARD_LINES + n), line ? c.lines[n] : 0xEEu) << n;
    }
  }
}

TEST_F(RosterResultsTest, RewardLinesNameTheMemberAndTheItem) {
  const u32 rewards[5] = {5, 0, 7, 0, 9};
  const u32 members[5] = {2, 0, 0, 0, 4};
  for (u32 n = 0; n < 5; ++n) {
    psp_store_u8(GAME_STATE + GAME_STATE_LOCAL_ID_LIST + n, rewards[n]);
    psp_store_u8(ROSTER + LOBBY_ROSTER_REWARD_LINES + n, members[n]);
  }
  for (u32 i = 0; i < 5; ++i) psp_store_u8(member(i) + ROSTER_RECORD_NAME_NUMBER, 10 + i);
  run(gs::member_reward_announce::address);
  // Rewards 1 and 3 are zero and look nothing up. The first line belongs to member 2, whose name
  // number 12 gives id 2012.
  EXPECT_EQ(looked_up, (std::vector<u32>{919, 2012, 919, 2010, 919, 2014}));
  ASSERT_EQ(prints.size(), 4u);
  // The registers past the item text are compared with themselves, as a reward line passes just
  // two arguments after its format.
  EXPECT_EQ(prints[0], (std::vector<u32>{0, TEXT_BASE + 919, TEXT_BASE + 2012, ITEM_BASE + 4005, prints[0][4], prints[0][5], prints[0][6]}));
  EXPECT_EQ(prints[1][0], 128u);
  EXPECT_EQ(prints[1][3], ITEM_BASE + 4007);
  // The third line is at 256 although its reward is byte 4: lines are packed by their own count,
  // not by the reward's index.
  EXPECT_EQ(prints[2][0], 256u);
  EXPECT_EQ(prints[2][2], TEXT_BASE + 2014);
  // After the run sp is back at the caller's value, so the frame is found by subtracting its size.
  const u32 sp = reg(R_SP) - 1312;  // the body's frame
  EXPECT_EQ(prints[3], (std::vector<u32>{640, JOINS[2], sp, sp + 128, sp + 256, prints[3][5], prints[3][6]}));
  EXPECT_EQ(pushed, std::vector<u32>{640});
  // No reward: nothing posted.
  for (u32 n = 0; n < 5; ++n) psp_store_u8(GAME_STATE + GAME_STATE_LOCAL_ID_LIST + n, 0);
  prints.clear();
  pushed.clear();
  run(gs::member_reward_announce::address);
  EXPECT_TRUE(prints.empty());
  EXPECT_TRUE(pushed.empty());
}

TEST_F(RosterResultsTest, ProgressGivesPointsLinesValuesAndCounts) {
  std::vector<u32> points_for;
  std::vector<u32> rising;
  fake_fn(gs::member_points_add::address, [&] {
    EXPECT_EQ(reg(R_A0), ROSTER);
    EXPECT_EQ(reg(R_A2), 10u);
    points_for.push_back(reg(R_A1));
    bool up = false;
    for (const u32 r : rising) up = up || r == reg(R_A1);
    // The bit above the low byte is set in both answers, so the caller must test the low byte
    // alone.
    reg(R_V0) = up ? 0x101 : 0x100;
  });
  // 4996 + 5 passes the cap and is cut to 5000, while 4995 reaches it exactly. 0x8000 is negative
  // as a signed halfword, so it is below the cap and becomes 0x8005.
  struct Case {
    std::vector<u32> states, rising;
    std::vector<u32> values, values_after;
    // The index is the number of joined members minus 2, so five give 3; a single joined member
    // counts nowhere.
    u32 counter;  // 0xFF: none
  } const cases[] = {
      {{3, 1, 3, 0, 0}, {2}, {4996, 100, 4995, 0, 0}, {5000, 100, 5000, 0, 0}, 0},
      {{3, 3, 3, 3, 3}, {0, 4}, {5000, 0x8000, 7, 0, 0}, {5000, 0x8005, 12, 5, 5}, 3},
      {{1, 3, 0, 0, 0}, {}, {0, 10, 0, 0, 0}, {0, 15, 0, 0, 0}, 0xFF},
      {{3, 3, 3, 0, 0}, {}, {0, 0, 0, 0, 0}, {5, 5, 5, 0, 0}, 1},
      {{3, 3, 3, 3, 0}, {0, 1, 2, 3}, {0, 0, 0, 0, 0}, {5, 5, 5, 5, 0}, 2},
  };
  for (u32 i = 0; i < 5; ++i) {
    psp_store_u8(member(i) + ROSTER_RECORD_NAME_NUMBER, 20 + i);
    psp_store_u8(member(i) + ROSTER_RECORD_LEVEL, 1 + i);
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.counter);
    member_states(c.states);
    rising = c.rising;
    for (u32 i = 0; i < 5; ++i) psp_store_u16(member(i) + ROSTER_RECORD_GROWTH_VALUE, c.values[i]);
    // Counter 3 starts at its limit of 125, so the case with five joined members must leave it
    // unchanged.
    for (u32 k = 0; k < 4; ++k) psp_store_u8(GAME_STATE + GAME_STATE_EVALUATION_COUNTERS + k, k == 3 ? 125 : 10);
    points_for.clear();
    looked_up.clear();
    prints.clear();
    pushed.clear();
    run(gs::member_progress_update::address);
    std::vector<u32> joined, lookups;
    for (u32 i = 0; i < 5; ++i) {
      if (c.states[i] != 3) continue;
      joined.push_back(i);
      // Points are faked and never change the level byte, so member i keeps level 1 + i and its
      // text id is 3001 + i.
      for (const u32 r : c.rising)
        if (r == i) lookups.insert(lookups.end(), {920, 2020 + i, 3001 + i});
    }
    EXPECT_EQ(points_for, joined);
    EXPECT_EQ(looked_up, lookups);
    for (u32 i = 0; i < 5; ++i) EXPECT_EQ(psp_load_u16(member(i) + ROSTER_RECORD_GROWTH_VALUE), c.values_after[i]) << i;
    const u32 lines = static_cast<u32>(c.rising.size());
    // One print for each line and one more for the join; without a line there is no join either.
    ASSERT_EQ(prints.size(), lines == 0 ? 0u : lines + 1);
    if (lines != 0) {
      EXPECT_EQ(prints[lines][0], 640u);
      EXPECT_EQ(prints[lines][1], JOINS[lines - 1]);
      EXPECT_EQ(pushed, std::vector<u32>{640});
    }
    for (u32 k = 0; k < 4; ++k) {
      const u32 before = k == 3 ? 125 : 10;
      EXPECT_EQ(psp_load_u8(GAME_STATE + GAME_STATE_EVALUATION_COUNTERS + k), k == c.counter && k != 3 ? before + 1 : before) << k;
    }
  }
}

TEST_F(RosterResultsTest, LevelLineOfOneMember) {
  psp_store_u8(member(3) + ROSTER_RECORD_NAME_NUMBER, 33);
  psp_store_u8(member(3) + ROSTER_RECORD_LEVEL, 8);
  // The member is the low byte of the argument, so 0x103 means member 3.
  run(gs::member_level_announce::address, 0x103);
  EXPECT_EQ(looked_up, (std::vector<u32>{920, 2033, 3008}));
  ASSERT_EQ(prints.size(), 1u);
  EXPECT_EQ(prints[0][1], TEXT_BASE + 920);
  EXPECT_EQ(prints[0][2], TEXT_BASE + 2033);
  EXPECT_EQ(prints[0][3], TEXT_BASE + 3008);
  // A single line needs no join: the buffer just printed is the one posted.
  EXPECT_EQ(pushed, std::vector<u32>{prints[0][0]});
}

TEST_F(RosterResultsTest, MasteryAwardNeedsFiveMembersAtTheTopLevel) {
  // Stays set across the cases, so the case that earns the award has to come last.
  bool bit = false;
  std::vector<std::vector<u32>> requests;
  fake_fn(gs::game_state_byte_431868_get::address, [] {
    u32 n = 0;
    for (u32 i = 0; i < 5; ++i) n += psp_load_u8(member(i) + ROSTER_RECORD_STATE) != 0 ? 1 : 0;
    guest_regs.r[R_V0] = n;
  });
  fake_fn(eb::save_mask64_test_bit::address, [&] {
    EXPECT_EQ(reg(R_A0), GAME_STATE);
    EXPECT_EQ(reg(R_A1), 20u);
    // As with the points, just the low byte of the answer may decide.
    reg(R_V0) = bit ? 0x201 : 0x200;
  });
  fake_fn(eb::save_mask64_set_bit::address, [&] {
    EXPECT_EQ(reg(R_A0), GAME_STATE);
    EXPECT_EQ(reg(R_A1), 20u);
    bit = true;
  });
  fake_fn(eb::ui_request_push::address, [&] { requests.push_back({reg(R_A0), reg(R_A1), reg(R_A2), reg(R_A3)}); });
  // Four members fail even with five level bytes at 9, and one level of 8 is enough to fail.
  // Levels 10 and 0x7F count, since the test is 9 or more.
  const struct {
    std::vector<u32> states, levels;
    bool awarded;
  } cases[] = {
      {{1, 1, 1, 1, 0}, {9, 9, 9, 9, 9}, false},
      {{1, 1, 1, 1, 1}, {9, 9, 9, 8, 9}, false},
      {{1, 1, 1, 1, 1}, {9, 10, 0x7F, 9, 9}, true},
  };
  for (const auto& c : cases) {
    member_states(c.states);
    for (u32 i = 0; i < 5; ++i) psp_store_u8(member(i) + ROSTER_RECORD_LEVEL, c.levels[i]);
    run(gs::roster_mastery_award::address);
    EXPECT_EQ(bit, c.awarded);
  }
  // The three cases together post a single request, number 7 with award bit 20.
  EXPECT_EQ(requests, (std::vector<std::vector<u32>>{{MENU, 7, 20, 0}}));
  run(gs::roster_mastery_award::address);  // the bit is set: once only
  EXPECT_EQ(requests.size(), 1u);
}

}  // namespace
