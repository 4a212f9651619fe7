#include "game/game_task/player_actions/player_actions_test_fixture.h"

namespace gt = game::game_task;

namespace {

using Lines = std::vector<std::string>;

constexpr u32 RESOLVER = gt::player_kind7_combo_follow_up::address;

class Kind7ComboTest : public PlayerActionTest {
 protected:
  void SetUp() override {
    PlayerActionTest::SetUp();
    pc_logged(gt::object_reset_4372_and_flag::address, "reset_4372", {});
    pc_logged(gt::player_action_request_with_turn::address, "request", {R_A1, R_A2, R_A3, R_T0});
    // The query compares against the gauge member when it is called, so a case can change the
    // value after SetUp. The threshold is logged before the answer, which lets a case tell a
    // failed query from one that was not made.
    fake_fn(gt::player_kind7_gauge_at_least::address, [this] {
      EXPECT_EQ(kit::reg(R_A0), PC);
      log.push_back("gauge_at_least " + num(kit::reg(R_A1)));
      kit::reg(R_V0) = gauge >= kit::reg(R_A1) ? 1 : 0;
    });
    // The move-3 continuations by row, as a table of the game's data might hold them.
    const u32 heavy[14] = {0x09badc10, 0x09badaf8, 0x09badb20, 0x09badb48, 0x09badb70, 0x09badb98, 0x09badbc0,
                           0x09badbe8, 0x09badc10, 0x09badaf8, 0x09badc10, 0x09badb20, 0x09badc10, 0x09badb48};
    // Word r belongs to row r. Rows 0, 8, 10 and 12 share 0x09badc10, and the cases below expect
    // no move-3 follow-up for rows 0, 8 and 12.
    for (u32 r = 0; r < 14; ++r) psp_store_u32(0x09C10A40 + 4 * r, heavy[r]);
  }
  // Runs the resolver once on a fresh log and returns v0. The field at +4380 starts as 0x1801 and
  // must end as 0x1001: bit 0x800 is cleared and its neighbours survive, in both modes.
  u32 resolve(u32 row, u32 move, u32 check) {
    log.clear();
    psp_store_u32(PC + 4380, 0x1801);
    reg(R_A0) = PC;
    reg(R_A1) = row;
    reg(R_A2) = move;
    reg(R_A3) = check;
    run(RESOLVER);
    EXPECT_EQ(psp_load_u32(PC + 4380), 0x1001u);
    return reg(R_V0);
  }
  // The log after the common prologue.
  Lines after_reset() const {
    EXPECT_FALSE(log.empty());
    // front() on an empty vector is undefined, so a missing reset is reported above and then
    // answered with an empty list.
    if (log.empty()) return {};
    EXPECT_EQ(log.front(), "reset_4372");
    return Lines(log.begin() + 1, log.end());
  }

  u32 gauge = 0;
};

TEST_F(Kind7ComboTest, MoveCodeFromCommandAndR) {
  struct Case {
    u32 command, action_flags, pressed, move;
  };
  // Commands 2 and 3 give moves 1 and 3 even with flag 0x8 and button 0x200 both present. With
  // both, commands 0 and 1 become move 4; lacking either one, command 1 gives 10.
  const Case cases[] = {
      {2, 0x8, 0x200, 1}, {3, 0x8, 0x200, 3}, {1, 0x8, 0x200, 4}, {0, 0x8, 0x200, 4}, {1, 0x0, 0x200, 10},
      {1, 0x8, 0x0, 10},  {0, 0, 0, 0},        {4, 0, 0, 0},       {0xFFFFFFFF, 0, 0, 0},
  };
  for (const Case& c : cases) {
    psp_store_u32(PC + 4384, c.command);
    psp_store_u32(PC + 1040, c.action_flags);
    psp_store_u32(PC + 1156, c.pressed);
    reg(R_A0) = PC;
    run(gt::player_input_move_code::address);
    EXPECT_EQ(reg(R_V0), c.move) << c.command << " " << c.action_flags << " " << c.pressed;
  }
}

TEST_F(Kind7ComboTest, CheckModeAnswersTheMoveOrNone) {
  struct Case {
    u32 row, move, answer;
  };
  const Case cases[] = {
      {1, 10, 10}, {2, 10, 10}, {3, 10, 255}, {11, 10, 255},
      {1, 4, 4},   {2, 4, 4},   {11, 4, 4},   {12, 4, 4},   {4, 4, 4}, {5, 4, 4}, {6, 4, 4}, {7, 4, 4}, {8, 4, 255},
      {3, 4, 255}, {13, 4, 255},
      {1, 3, 3},   {0, 3, 255}, {8, 3, 255},  {12, 3, 255}, {13, 3, 3},   {14, 3, 255}, {0xFFFFFFFF, 3, 255},
      {1, 1, 1},   {4, 1, 1},   {6, 1, 1},    {11, 1, 1},   {12, 1, 1}, {13, 1, 1}, {2, 1, 255}, {5, 1, 255},
      {1, 0, 255}, {1, 2, 255}, {1, 0x104, 4},  // only the move's low byte counts
  };
  for (const Case& c : cases) {
    EXPECT_EQ(resolve(c.row, c.move, 1), c.answer) << c.row << " " << c.move;
    // The gauge query would be logged too, so an empty rest also proves that check mode answers 4
    // without asking for the gauge, which is still 0 here.
    EXPECT_EQ(after_reset(), Lines{}) << c.row << " " << c.move;  // check mode requests nothing
  }
}

TEST_F(Kind7ComboTest, PerformModeRequestsTheFollowUp) {
  struct Case {
    u32 row, move, gauge;
    Lines expected;
  };
  // Each threshold is tried at its edge. Row 2 with gauge 14 misses 15 and falls back to action
  // 18, while row 4 with 19 misses 20 and requests nothing.
  const Case cases[] = {
      {1, 10, 0, {"request 1 4 4 1"}},
      {11, 10, 0, {}},
      {1, 4, 15, {"gauge_at_least 15", "request 1 7 4 1"}},
      {2, 4, 14, {"gauge_at_least 15", "request 1 18 4 1"}},
      {11, 4, 14, {"gauge_at_least 15", "request 1 18 4 1"}},
      {12, 4, 15, {"gauge_at_least 15", "request 1 28 4 1"}},
      {12, 4, 0, {"gauge_at_least 15", "request 1 29 4 1"}},
      {4, 4, 20, {"gauge_at_least 20", "request 1 9 4 1"}},
      {4, 4, 19, {"gauge_at_least 20"}},
      {5, 4, 20, {"gauge_at_least 20", "request 1 27 4 1"}},
      {6, 4, 25, {"gauge_at_least 25", "request 1 15 4 1"}},
      {7, 4, 25, {"gauge_at_least 25", "request 1 23 4 1"}},
      {7, 4, 24, {"gauge_at_least 25"}},
      {9, 4, 100, {}},
      {1, 3, 0, {"request 1 5 4 0"}},
      {2, 3, 0, {"request 1 6 4 0"}},
      {3, 3, 0, {"request 1 25 4 0"}},
      {4, 3, 0, {"request 1 26 4 0"}},
      {5, 3, 0, {"request 1 5 4 0"}},
      {6, 3, 0, {"request 1 21 4 0"}},
      {7, 3, 0, {"request 1 22 4 0"}},
      {8, 3, 0, {}},
      {12, 3, 15, {}},  // a row without a move-3 follow-up has none, whatever its move-4 row
      {14, 3, 0, {}},
      {1, 1, 0, {"request 1 1 4 0"}},
      {4, 1, 0, {"request 1 8 4 1"}},
      {6, 1, 0, {"request 1 10 4 1"}},
      {11, 1, 0, {"request 1 20 4 1"}},
      {12, 1, 0, {"request 1 24 4 1"}},
      {13, 1, 0, {"request 1 11 4 1"}},
      {7, 1, 0, {}},
      {1, 0, 0, {}},
  };
  for (const Case& c : cases) {
    gauge = c.gauge;
    // The low byte of 0x100 is zero, so this also shows that higher bits of a3 do not select check
    // mode. The answer is 255 even when a follow-up was requested.
    EXPECT_EQ(resolve(c.row, c.move, 0x100), 255u) << c.row << " " << c.move;  // 0x100: perform mode
    EXPECT_EQ(after_reset(), c.expected) << c.row << " " << c.move;
  }
}

TEST_F(Kind7ComboTest, NeutralInputRequestsTheOpening) {
  struct Case {
    u32 command, action_flags, pressed, held, counter, gauge;
    Lines expected;
  };
  // Button 0x4000 needs a counter of at least 75, read as a signed halfword. 0xBFFF holds every
  // low button bit but that one, so even 450 requests nothing; it includes 0x200, yet flag 0x8 is
  // clear and no move 4 results.
  const Case cases[] = {
      {1, 0, 0, 0, 0, 0, {"action 1 4 4"}},
      {0, 0x8, 0x200, 0, 0, 15, {"gauge_at_least 15", "action 1 7 4"}},
      {0, 0x8, 0x200, 0, 0, 14, {"gauge_at_least 15", "action 1 18 4"}},
      {3, 0, 0, 0, 0, 0, {"action 1 2 4"}},
      {2, 0, 0, 0, 0, 0, {"action 1 0 4"}},
      {2, 0, 0, 0x100000, 0, 0, {"action 1 12 4"}},
      {2, 0, 0, 0x0F0FFFFF & ~0x00F00000u, 0, 0, {"action 1 0 4"}},
      {0, 0, 0x4000, 0, 74, 0, {}},
      {0, 0, 0x4000, 0, 75, 0, {"action 0 28 4"}},
      {0, 0, 0x4000, 0, 0x8000, 0, {}},  // a negative counter
      {0, 0, 0xBFFF, 0, 450, 0, {}},
      {4, 0, 0x4000, 0, 75, 0, {"action 0 28 4"}},
  };
  for (const Case& c : cases) {
    psp_store_u32(PC + 4380, 0x1800);
    psp_store_u32(PC + 4384, c.command);
    psp_store_u32(PC + 1040, c.action_flags);
    psp_store_u32(PC + 1156, c.pressed);
    psp_store_u32(PC + 1152, c.held);
    psp_store_u16(PC + 1370, c.counter);
    gauge = c.gauge;
    tick(gt::player_kind7_neutral_input::address);
    EXPECT_EQ(after_reset(), c.expected) << c.command << " " << c.pressed;
    EXPECT_EQ(psp_load_u32(PC + 4380), 0x1000u);
  }
}

}  // namespace
