// The quest's per-frame update: every frame's bookkeeping, the running quest, the clear
// countdown with its messages and waits, and the acknowledgement exchanges.
#include <string>

#include "game/eboot/model_world/quest_test_fixture.h"
#include "host/core/game_hooks.h"
#include "game_records/eboot/game_state.h"

namespace {

using namespace quest_test;

// Drives the quest's per-frame update in emulated memory and checks what it leaves there, what it
// calls and which messages it sends. The fakes set up here add a word to one shared log, so each
// test can compare the calls and their order in a single list. Tests choose the starting point by
// writing the state and step bytes at the front of the context. They then run the update once per
// simulated frame, clearing the log between frames where only the latest one matters.
class QuestUpdateTest : public QuestTest {
 protected:
  void SetUp() override {
    QuestTest::SetUp();
    capture_messages();
    fake_players({0});
    // A nonzero value here makes the update treat a quest as being played; the first test later
    // stores 0 to turn that off.
    psp_store_u16(GAME_STATE + GAME_STATE_PLAY_DATA, 7);
    psp_store_u8(GAME_STATE + 48, 1);  // player 0 present, the others absent
    const std::pair<u32, const char*> STEPS[] = {
        {eb::area_points_update::address, "points"},      {eb::objectives_frame_update::address, "objectives"},
        {eb::quest_second_timer_check::address, "timer"}, {eb::quest_alert_timed_roll::address, "alert"},
        {eb::quest_subgoals_check_items::address, "items"}, {eb::monster_queues_spawn_pending::address, "spawn"}};
    for (const auto& [address, name] : STEPS) {
      // The name is copied into each lambda as its own string, since the fakes run long after this
      // loop and its table are gone.
      fake_fn(address, [this, name = std::string(name)] {
        EXPECT_EQ(reg(R_A0), CONTEXT) << name;
        log.push_back(name);
      });
    }
    fake_fn(eb::objectives_check_complete::address, [this] {
      EXPECT_EQ(reg(R_A1), 1u);
      log.push_back("complete");
    });
    fake_fn(eb::quest_script_run::address, [this] {
      EXPECT_EQ(reg(R_A1), PLAYER);
      log.push_back("script " + std::to_string(reg(R_A2)));
      // The extra 0x10000 shows that only the low half is kept: the script position is later read
      // back as 6.
      reg(R_V0) = 0x10000 + 6;
    });
    // Returning the id unchanged lets the log show the text number itself, so message 26 appears
    // as "text 126".
    fake_fn(eb::game_data_table0_record::address, [this] { reg(R_V0) = reg(R_A1); });
    fake_fn(eb::ui_request_push_word::address, [this] { log.push_back("text " + std::to_string(reg(R_A1))); });
    fake_fn(eb::ui_request_push::address, [this] {
      log.push_back("push " + std::to_string(reg(R_A1)) + " " + std::to_string(reg(R_A2)));
    });
    fake_fn(eb::monster_queues_waiting_count::address, [this] { reg(R_V0) = waiting; });
    // This 5 is what the acknowledgement tests later find as the local player's grade and in
    // message 12.
    fake_fn(eb::record_highest_of_eight_ids::address, [this] { reg(R_V0) = 5; });
    fake_fn(eb::quest_end_step::address, [this] {
      EXPECT_EQ(reg(R_A1), CONTEXT + 1208);
      log.push_back("end");
    });
    for (u32 k = 0; k < 32; ++k) psp_store_u16(QUEST_MESSAGE_IDS + 2 * k, 100 + k);  // message k is text 100 + k
  }
  u32 update() { return run(eb::quest_end_sequence_update::address); }
  void state(u32 s, u32 step) {
    psp_store_u8(CONTEXT + 0, s);
    psp_store_u8(CONTEXT + 1, step);
  }
  std::vector<std::string> log;
  u32 waiting = 0;
};

TEST_F(QuestUpdateTest, EveryFrameAndTheRunningQuest) {
  EXPECT_EQ(update(), 0u);
  // Bit 8 + player marks an absent player, so players 1, 2 and 3 give 0x200 + 0x400 + 0x800 =
  // 0xE00.
  EXPECT_EQ(psp_load_u32(CONTEXT + 272), 0xE00u);  // players 1..3 absent
  EXPECT_EQ(log, (std::vector<std::string>{"points", "objectives", "complete", "timer", "script 0", "alert", "items",
                                           "spawn"}));
  EXPECT_EQ(psp_load_u16(CONTEXT + QUEST_CONTEXT_SCRIPT_POSITION), 6u);
  struct Case {
    u32 result, position, answer;
  };
  // Each row ends the frame early with its own answer: 1 for result 4 or script position 0xFFFF,
  // -1 for result 6, -2 for results 7 and 8. Only the area points still run.
  const Case CASES[] = {{4, 0, 1}, {6, 0, 0xFFFFFFFF}, {0, 0xFFFF, 1}, {7, 0, 0xFFFFFFFE}, {8, 0, 0xFFFFFFFE}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.result);
    log.clear();
    psp_store_u8(CONTEXT + QUEST_CONTEXT_RESULT, c.result);
    psp_store_u16(CONTEXT + QUEST_CONTEXT_SCRIPT_POSITION, c.position);
    EXPECT_EQ(update(), c.answer);
    EXPECT_EQ(log, (std::vector<std::string>{"points"}));
  }
  // No quest being played: only the absent players and the area points.
  psp_store_u8(CONTEXT + QUEST_CONTEXT_RESULT, 7);
  psp_store_u16(GAME_STATE + GAME_STATE_PLAY_DATA, 0);
  // Result 7 gave -2 above, so the 0 here shows that the play data is tested before the result.
  EXPECT_EQ(update(), 0u);
}

TEST_F(QuestUpdateTest, ChangedCounterAndMarksAreSent) {
  state(3, 0);
  psp_store_u8(CONTEXT + 1452, 2);
  psp_store_u32(CONTEXT + 1460, 0x00012345);
  psp_store_u32(CONTEXT + 1464, 0x89ABCDEF);
  psp_store_u32(CONTEXT + 1468, 0x00004567);
  EXPECT_EQ(update(), 0u);
  // The two messages split their words in opposite orders. Message 15 carries the high half of
  // 0x00012345 first, while message 16 carries the low half of 0x89ABCDEF first and then the low
  // half of the next word.
  EXPECT_EQ(messages, (std::vector<Message>{{15, 0, 0x0001, 0x2345, 0, 0}, {16, 0, 0xCDEF, 0x89AB, 0x4567, 0}}));
  // The byte is cleared once the messages are out.
  EXPECT_EQ(psp_load_u8(CONTEXT + 1452), 0u);
}

TEST_F(QuestUpdateTest, ClearCountdown) {
  state(1, 0);
  psp_store_u32(CONTEXT + QUEST_CONTEXT_FLAGS, 0x10);
  update();
  // Step 0 announces message 26, then starts a countdown of 150 and moves to step 1.
  EXPECT_EQ(log.back(), "text 126");
  EXPECT_EQ(psp_load_u8(CONTEXT + 1), 1u);
  EXPECT_EQ(psp_load_u32(CONTEXT + 1808), 150u);
  struct Case {
    u32 flags, fps60, waiting, countdown;
    std::vector<std::string> texts;
  };
  // Flag 0x10 adds text 110. With 0x80000 alone the next countdown is 600, doubled to 1200 at 60
  // fps. With 0x200000 set as well, the waiting count decides between 1800 and 600, and those two
  // rows are not doubled although 60 fps is on.
  const std::vector<Case> CASES = {
      {0, 0, 0, 1800, {"text 101"}},
      {0x80000, 0, 0, 600, {"text 100"}},
      {0x80010, 1, 0, 1200, {"text 100", "text 110"}},
      {0x280000, 1, 0, 1800, {"text 101"}},
      {0x280010, 1, 3, 600, {"text 100", "text 110"}},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.flags);
    state(1, 1);
    psp_store_u32(CONTEXT + QUEST_CONTEXT_FLAGS, c.flags);
    // Two frames are left, so the first update must stay in step 1 and the second must reach step
    // 2.
    psp_store_u32(CONTEXT + 1808, 2);
    psp_set_fps60_enabled(c.fps60 != 0);
    waiting = c.waiting;
    log.clear();
    update();
    EXPECT_EQ(psp_load_u8(CONTEXT + 1), 1u);  // still counting
    log.clear();
    update();
    EXPECT_EQ(psp_load_u8(CONTEXT + 1), 2u);
    EXPECT_EQ(psp_load_u32(CONTEXT + 1808), c.countdown);
    // The first entry is skipped because it is the "points" logged at the start of every frame.
    EXPECT_EQ(std::vector<std::string>(log.begin() + 1, log.end()), c.texts);
  }
  // The setting lives outside the fixture's own fields, so it is put back before the remaining
  // checks.
  psp_set_fps60_enabled(false);
  // Step 2: on to the acknowledgement state with the end notice (unless the flag keeps it).
  for (const u32 no_notice : {0u, 4u}) {
    // The state is set again on each pass because the update moves it on to state 2, step 0.
    state(1, 2);
    psp_store_u32(CONTEXT + 1808, 1);
    psp_store_u8(CONTEXT + 1895, 1);
    psp_store_u32(GAME_STATE + GAME_STATE_FLAGS, no_notice);
    log.clear();
    update();
    EXPECT_EQ(psp_load_u8(CONTEXT + 0), 2u);
    EXPECT_EQ(psp_load_u8(CONTEXT + 1), 0u);
    EXPECT_EQ(psp_load_u8(CONTEXT + 1895), 0u);
    std::vector<std::string> expected{"points", "text 102"};
    // Flag value 4 holds back only this push; text 102 and the change of state happen either way.
    if (no_notice == 0) expected.push_back("push 0 15");
    EXPECT_EQ(log, expected);
  }
}

TEST_F(QuestUpdateTest, AcknowledgementOfASinglePlayer) {
  state(2, 0);
  psp_store_u32(CONTEXT + 268, 0x00018000);
  // Rounding goes toward zero; an arithmetic shift would give -4 and fail the 0xFFFFFFFD check
  // below.
  psp_store_u32(CONTEXT + QUEST_CONTEXT_BASE_AMOUNT, 0xFFFFFFF9);  // -7 / 2: -3
  psp_store_u8(CONTEXT + 1804, 2);
  EXPECT_EQ(update(), 0u);
  EXPECT_EQ(psp_load_u8(CONTEXT + QUEST_CONTEXT_RESULT), 4u);
  EXPECT_EQ(psp_load_u8(CONTEXT + 132), 5u);
  EXPECT_EQ(psp_load_u32(CONTEXT + 280), 5400u);
  // The low four bits hold the answers to the first exchange, one per player. The mask leaves out
  // the absent bits from bit 8 up.
  EXPECT_EQ(psp_load_u32(CONTEXT + 272) & 0xF, 0x1u);
  update();  // the other three are absent: the first exchange completes at once
  EXPECT_EQ(psp_load_u8(CONTEXT + 1), 2u);
  EXPECT_EQ(psp_load_u32(CONTEXT + 280), 1800u);
  // The absent players' first-exchange bits have been filled in, giving 0xF, and the local
  // player's bit for the second exchange, 0x10, is added.
  EXPECT_EQ(psp_load_u32(CONTEXT + 272) & 0xFF, 0x1Fu);
  update();
  EXPECT_EQ(psp_load_u8(CONTEXT + 1), 3u);
  EXPECT_EQ(phase(), 4u);
  EXPECT_EQ(psp_load_u32(CONTEXT + QUEST_CONTEXT_BASE_AMOUNT), 0xFFFFFFFDu);
  EXPECT_EQ(log.back(), "end");
  EXPECT_EQ(messages, (std::vector<Message>{{12, 0, 5, 0, 0, 0}, {13, 0, 0x0001, 0x8000, 0, 0}}));
  // A present player who has not answered keeps the first exchange waiting until the wait ends.
  state(2, 1);
  psp_store_u8(GAME_STATE + 48 + 140, 1);
  // Only the local player's answer is set. Player 1 is now present, so the exchange can end only
  // when the wait of 2 runs out, on the second update.
  psp_store_u32(CONTEXT + 272, 0x1);
  psp_store_u32(CONTEXT + 280, 2);
  update();
  EXPECT_EQ(psp_load_u8(CONTEXT + 1), 1u);
  update();
  EXPECT_EQ(psp_load_u8(CONTEXT + 1), 2u);
}

TEST_F(QuestUpdateTest, AcknowledgementWaitsForPresentPlayers) {
  fake_players({1});
  psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, 1);
  psp_store_u8(GAME_STATE + 48 + 140, 1);  // players 0 and 1 present
  state(2, 0);
  update();
  // Grades are two bytes apart, so player 1's lies at 132 + 2 and player 0's stays untouched.
  EXPECT_EQ(psp_load_u8(CONTEXT + 132 + 2), 5u);  // the local player's grade
  EXPECT_EQ(psp_load_u8(CONTEXT + 132), 0u);
  EXPECT_EQ(psp_load_u32(CONTEXT + 272) & 0xF, 0x2u);
  psp_store_u32(CONTEXT + 272, 0x0F);  // player 0 answered the first exchange
  update();
  EXPECT_EQ(psp_load_u8(CONTEXT + 1), 2u);
  // Second-exchange answers use bit 4 + player, which makes 0x20 the local player's own.
  EXPECT_EQ(psp_load_u32(CONTEXT + 272) & 0xF0, 0x20u);
  psp_store_u32(CONTEXT + 280, 5);
  update();  // player 0 has not answered the second exchange and the wait goes on
  EXPECT_EQ(psp_load_u8(CONTEXT + 1), 2u);
  EXPECT_EQ(psp_load_u32(CONTEXT + 280), 4u);
  EXPECT_NE(phase(), 4u);
  // The bit is added to the word rather than replacing it, so the local player's answer survives
  // and both present players have now answered.
  psp_store_u32(CONTEXT + 272, psp_load_u32(CONTEXT + 272) | 0x10);
  update();
  EXPECT_EQ(psp_load_u8(CONTEXT + 1), 3u);
  EXPECT_EQ(phase(), 4u);
}

}  // namespace
