// The lottery's list inputs, the affordability test, the payment with its draw, and the reward.
#include "game/lobby_task/menu_screens/talk_screen_test_fixture.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/flagged_draw_record.h"
#include "game_records/eboot/roster_record.h"

namespace {

using namespace talk_screen_test;

// Runs the lottery's menu routines one call at a time on emulated memory, with the routines they
// call outside their own file replaced by fakes. Most fakes check the fixed arguments and log a
// short line, so a test can compare the returned v0, the bytes left in memory and the calls made.
// A test first sets the members the fakes read, the record bytes and GameState, then calls the
// routine, usually through input(), which starts a new log. The record offsets used here are +2
// option cursor, +3 tier cursor, +4 outcome, +5 option limit and +6 tier limit.
constexpr u32 RECORD = LOBBY + 0x12C5C;
constexpr u32 PROGRESS = 0x08CD0000;  // the game_sub object the draw is given

class LotteryMenusTest : public TalkScreenTest {
 protected:
  // The fakes capture this and read buttons and draw when they are called, so a test sets both
  // before it runs the routine.
  u32 buttons = 0;
  u32 draw = 0;
  void SetUp() override {
    TalkScreenTest::SetUp();
    psp_store_u32(GAME_SUB_PROGRESS_PTR, PROGRESS);
    fake_fn(eb::buttons_unless_blocked::address, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
      reg(R_V0) = buttons;
    });
    // Only the sound number goes into the log line; the body checks the other eight arguments, the
    // last of which is passed on the stack at sp.
    logged_line(eb::sound_effect_request::address, "sound", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), SOUNDS);
      EXPECT_EQ(reg(R_A1), 0u);
      for (int r : {R_A3, R_T0, R_T1, R_T2, R_T3}) EXPECT_EQ(reg(r), 0u);
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
    });
    // The cursor is printed unsigned after its sign extension, so a stored 0xFE shows up as
    // 4294967294.
    logged_line(lt::cursor_step_wrap::address, "cursor", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1)) + " of " + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      reg(R_V0) = 0x104;  // only the low byte is kept
    });
    // The draw goes back unmasked and unlogged, because cutting it to 0..15 is the payment
    // routine's own work.
    fake_fn(game::game_sub::flagged_record_random::address, [this] {
      EXPECT_EQ(reg(R_A0), PROGRESS);
      reg(R_V0) = draw;
    });
    // Logs the signed amount but changes no balance, so the tests see the payment only as this
    // line.
    logged_line(eb::second_balance_add_clamped::address, "funds", [](const guest_call& c) {
      return c.name + " " + std::to_string(static_cast<s32>(c.arg(1)));
    }, [this] {
      EXPECT_EQ(reg(R_A0), STATE);
    });
    logged_line(lt::give_item_if_room::address, "give", [](const guest_call& c) {
      return c.name + " " + std::to_string(c.arg(1)) + " x" + std::to_string(c.arg(2));
    }, [this] {
      EXPECT_EQ(reg(R_A0), LOBBY);
      respond();
    });
    // Tiers 0..4 cost 100, 200, 300, 400 and 500, stored as 16-bit entries.
    for (u32 t = 0; t < 5; ++t) psp_store_u16(LOTTERY_COSTS + 2 * t, 100 * (t + 1));
  }
  u32 input(u32 entry) {
    clear_log();
    reg(R_A0) = RECORD;
    call(entry);
    return reg(R_V0);
  }
  // The vector must hold at least six entries. A negative weight is stored as its low byte, -2 as
  // 0xFE, which the draw loop sign-extends back to -2.
  void weights(std::vector<int> w) {
    for (u32 i = 0; i < 6; ++i) psp_store_u8(LOTTERY_WEIGHTS + i, static_cast<u8>(w[i]));
  }
};

// The wanted v0 is 0 for accepted, 3 for backed out and 2 for still running. Cursor 3 is refused
// because it is not below the limit of 3, while 0xFF counts as -1 and passes.
TEST_F(LotteryMenusTest, OptionInput) {
  psp_store_u8(RECORD + 5, 3);  // rows 0..2 can be taken
  struct Case {
    u32 buttons, cursor, want;
    Log log;
  } const cases[] = {
      {0x4000, 2, 0, {"sound 19"}},
      {0x6000, 2, 0, {"sound 19"}},  // cross before circle
      {0x4000, 3, 2, {"sound 21"}},
      {0x4000, 0xFF, 0, {"sound 19"}},  // the cursor is compared signed
      {0x2000, 2, 3, {"sound 20"}},
      {0x0040, 1, 2, {"cursor 1 of 7"}},
      {0, 0xFE, 2, {"cursor 4294967294 of 7"}},
      {0x0001, 1, 2, {"cursor 1 of 7"}},  // SELECT alone is no answer
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.buttons);
    buttons = c.buttons;
    psp_store_u8(RECORD + 2, c.cursor);
    EXPECT_EQ(input(lt::lottery_option_input::address), c.want);
    EXPECT_EQ(lines(), c.log);
    // A cursor line means the fake's 0x104 was stored as 4; with cross or circle the cursor byte
    // must stay as it was.
    EXPECT_EQ(psp_load_u8(RECORD + 2), c.log[0].rfind("cursor", 0) == 0 ? 4u : c.cursor);
  }
}

// lottery_can_afford runs for real here and logs nothing. Funds of -1 are refused for the cost of
// 100 because the comparison is signed; read unsigned, they would cover it.
TEST_F(LotteryMenusTest, TierInputAlsoAsksTheFunds) {
  psp_store_u8(RECORD + 6, 3);
  struct Case {
    u32 buttons, tier;
    s32 funds;
    u32 want;
    Log log;
  } const cases[] = {
      {0x4000, 2, 300, 0, {"sound 19"}},  // exactly the cost
      {0x4000, 2, 299, 2, {"sound 21"}},
      {0x4000, 0, -1, 2, {"sound 21"}},
      {0x4000, 3, 9999999, 2, {"sound 21"}},  // beyond the limit, before the funds
      {0x2000, 1, 0, 3, {"sound 20"}},
      {0x0010, 1, 0, 2, {"cursor 1 of 5"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.tier) + " " + std::to_string(c.funds));
    buttons = c.buttons;
    psp_store_u8(RECORD + 3, c.tier);
    psp_store_u32(STATE + GAME_STATE_SECOND_BALANCE, static_cast<u32>(c.funds));
    EXPECT_EQ(input(lt::lottery_tier_input::address), c.want);
    EXPECT_EQ(lines(), c.log);
  }
}

// The funds stay at 50 for both calls, so the answer depends only on which cost is read: 50 is
// covered exactly, 100 is not.
TEST_F(LotteryMenusTest, CanAffordReadsTheTierSigned) {
  psp_store_u16(LOTTERY_COSTS - 2, 50);  // the cost in front of tier 0: tier -1
  psp_store_u32(STATE + GAME_STATE_SECOND_BALANCE, 50);
  reg(R_A1) = 0xFF;
  call(lt::lottery_can_afford::address);
  EXPECT_EQ(reg(R_V0), 1u);
  reg(R_A1) = 0x100;  // only the low byte: tier 0, cost 100
  call(lt::lottery_can_afford::address);
  EXPECT_EQ(reg(R_V0), 0u);
}

TEST_F(LotteryMenusTest, PaymentDrawsTheOutcomeAndPays) {
  // The weights add up to 16, so each draw from 0 to 15 lands on an outcome. A draw of 12 loses 4
  // three times and the remaining 0 is below 2, giving outcome 3; 0xFFF7 is masked to 7, and 7 - 4
  // = 3 is below 4, giving outcome 1.
  weights({4, 4, 4, 2, 1, 1});
  struct Case {
    u32 draw, outcome;
  } const cases[] = {{0, 0}, {3, 0}, {4, 1}, {11, 2}, {12, 3}, {13, 3}, {14, 4}, {15, 5}, {0xFFF7, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.draw);
    draw = c.draw;
    psp_store_u8(RECORD + 2, 6);
    psp_store_u8(RECORD + 3, 2);
    // Set again for each case, because every payment adds to the counter.
    psp_store_u32(STATE + GAME_STATE_LOTTERY_POINTS, 10);
    input(lt::lottery_pay_and_pick::address);
    EXPECT_EQ(lines(), (Log{"funds -300"}));
    EXPECT_EQ(psp_load_u8(STATE + GAME_STATE_LOTTERY_OPTION), 6u);
    EXPECT_EQ(psp_load_u8(STATE + GAME_STATE_LOTTERY_TIER), 2u);
    EXPECT_EQ(psp_load_u8(STATE + GAME_STATE_LOTTERY_OUTCOME), c.outcome);
    EXPECT_EQ(psp_load_u8(RECORD + 4), c.outcome);
    EXPECT_EQ(psp_load_u32(STATE + GAME_STATE_LOTTERY_POINTS), 13u);  // 10 + 300 / 100
  }
}

// The payment's bytes lie past the saved roster, so a payment leaves every saved record as it
// was, and its points are the counter the progress conditions test.
TEST_F(LotteryMenusTest, PaymentLeavesTheSavedRosterAndCountsPoints) {
  // A first weight of 16 takes every possible draw, so the outcome is 0.
  weights({16, 0, 0, 0, 0, 0});
  constexpr u32 ROSTER_BYTES = 13 * ROSTER_RECORD_SIZE;
  std::vector<u8> roster(ROSTER_BYTES);
  for (u32 i = 0; i < ROSTER_BYTES; ++i) {
    // Neighbouring bytes differ, so a stray write into the roster is likely to change one of them.
    roster[i] = static_cast<u8>(0x5A ^ (i * 7));
    psp_store_u8(STATE + GAME_STATE_SAVED_RECORDS + i, roster[i]);
  }
  psp_store_u8(RECORD + 2, 4);
  psp_store_u8(RECORD + 3, 4);  // cost 500: 5 points
  psp_store_u32(STATE + GAME_STATE_LOTTERY_POINTS, 45);
  // A marker other than 0, so the 0 expected below must have been stored by the draw.
  psp_store_u8(STATE + GAME_STATE_LOTTERY_OUTCOME, 0xEE);
  draw = 0;
  input(lt::lottery_pay_and_pick::address);
  for (u32 i = 0; i < ROSTER_BYTES; ++i) {
    ASSERT_EQ(psp_load_u8(STATE + GAME_STATE_SAVED_RECORDS + i), roster[i]) << "roster byte " << i;
  }
  EXPECT_EQ(psp_load_u32(STATE + GAME_STATE_LOTTERY_POINTS), 50u);
  // Reads the option, tier and outcome back through the flagged draw record's offsets, which ties
  // the two layouts to the same bytes.
  EXPECT_EQ(psp_load_u8(STATE + GAME_STATE_FLAGGED_DRAW_RECORD + FLAGGED_DRAW_RECORD_LIST_GROUP), 4u);
  EXPECT_EQ(psp_load_u8(STATE + GAME_STATE_FLAGGED_DRAW_RECORD + FLAGGED_DRAW_RECORD_BASE_INDEX), 4u);
  EXPECT_EQ(psp_load_u8(STATE + GAME_STATE_FLAGGED_DRAW_RECORD + FLAGGED_DRAW_RECORD_ROW_SELECTOR), 0u);
}

// A draw of 10 runs 10, 6, 2, 2, 4, 3, 2 through the six weights and is never below one, so no
// outcome is stored. The record still receives GameState's outcome byte, here the 0xEE marker.
TEST_F(LotteryMenusTest, DrawBeyondTheWeightsKeepsTheLastOutcome) {
  weights({4, 4, 0, -2, 1, 1});
  // If the loops ran one entry too far, this 16 would take the remaining 2 or 7 and store outcome
  // 6.
  psp_store_u8(LOTTERY_WEIGHTS + 6, 16);  // the byte after the table is no weight
  psp_store_u8(STATE + GAME_STATE_LOTTERY_OUTCOME, 0xEE);
  for (u32 d : {10u, 15u}) {
    SCOPED_TRACE(d);
    draw = d;
    input(lt::lottery_pay_and_pick::address);
    EXPECT_EQ(psp_load_u8(STATE + GAME_STATE_LOTTERY_OUTCOME), 0xEEu);
    EXPECT_EQ(psp_load_u8(RECORD + 4), 0xEEu);
  }
  // A negative weight makes the rest larger: 9 - 4 - 4 - 0 = 1, 1 - -2 = 3 is not below 3, 0 is
  // below 1.
  draw = 9;
  weights({4, 4, 0, -2, 3, 1});
  input(lt::lottery_pay_and_pick::address);
  EXPECT_EQ(psp_load_u8(STATE + GAME_STATE_LOTTERY_OUTCOME), 5u);
}

// The points added are the cost divided by 100, rounded down, so 99 adds 0. For 250 the step is 2
// and 0xFFFFFFFD + 2 just reaches the maximum; the cost 0xFFFF is read unsigned and paid as
// -65535.
TEST_F(LotteryMenusTest, PointsSaturateAndSmallCostsAddNothing) {
  weights({16, 0, 0, 0, 0, 0});
  struct Case {
    u32 cost, before, after;
  } const cases[] = {
      {99, 5, 5}, {100, 5, 6}, {250, 0xFFFFFFFD, 0xFFFFFFFF}, {100, 0xFFFFFFFE, 0xFFFFFFFF},
      {100, 0xFFFFFFFD, 0xFFFFFFFE}, {0xFFFF, 0xFFFFFFFF, 0xFFFFFFFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    psp_store_u16(LOTTERY_COSTS, c.cost);
    psp_store_u8(RECORD + 3, 0);
    psp_store_u32(STATE + GAME_STATE_LOTTERY_POINTS, c.before);
    input(lt::lottery_pay_and_pick::address);
    EXPECT_EQ(psp_load_u32(STATE + GAME_STATE_LOTTERY_POINTS), c.after);
    EXPECT_EQ(lines(), (Log{"funds " + std::to_string(-static_cast<s32>(c.cost))}));
  }
}

// Any non-zero given byte blocks the reward, so 2 counts as given, and the points are compared
// unsigned.
TEST_F(LotteryMenusTest, RewardDueAndGiven) {
  struct Case {
    u32 given, points, want;
  } const cases[] = {{0, 100, 1}, {0, 99, 0}, {0, 0xFFFFFFFF, 1}, {1, 100, 0}, {2, 500, 0}};
  for (const Case& c : cases) {
    psp_store_u8(STATE + GAME_STATE_LOTTERY_REWARD_GIVEN, c.given);
    psp_store_u32(STATE + GAME_STATE_LOTTERY_POINTS, c.points);
    call(lt::lottery_reward_due::address);
    EXPECT_EQ(reg(R_V0), c.want) << c.given << " " << c.points;
  }
  // Only the low byte of the answer decides: 0x201 marks the reward given and 0x100 does not, yet
  // v0 keeps the whole value.
  for (auto [answer, given] : {std::pair{1u, 1u}, {0x201u, 1u}, {0u, 0u}, {0x100u, 0u}}) {
    SCOPED_TRACE(answer);
    psp_store_u8(STATE + GAME_STATE_LOTTERY_REWARD_GIVEN, 0);
    // Answers are keyed by the logged line, so this text must match what the fake writes.
    answers["give 816 x1"] = {answer};
    input(lt::lottery_give_reward::address);
    EXPECT_EQ(lines(), (Log{"give 816 x1"}));
    EXPECT_EQ(reg(R_V0), answer);
    EXPECT_EQ(psp_load_u8(STATE + GAME_STATE_LOTTERY_REWARD_GIVEN), given);
  }
}

}  // namespace
