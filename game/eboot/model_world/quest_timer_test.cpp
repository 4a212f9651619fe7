// The second timer's sending side: the start tells the others only for the local player's actor,
// the check sends the raised level once when the countdown is exactly 0 and nothing when stopped.
#include "game/eboot/model_world/quest_test_fixture.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace {

using namespace quest_test;

// Swaps the two callees of the timer routines for fakes, so that a test can count the camera
// requests and read the posted messages without running either callee.
class QuestTimerTest : public QuestTest {
 protected:
  static constexpr u32 CAMERA = 0x08D90000;
  void SetUp() override {
    // The base setup comes first, because it registers the modules and places the context and game
    // state that the routines reach through their pointer words.
    QuestTest::SetUp();
    capture_messages();
    psp_store_u32(CAMERA_PTR, CAMERA);
    // The fake checks that a0 was loaded from CAMERA_PTR, as the start routine has to replace the
    // context in a0 before this call.
    fake_fn(eb::camera_request_for_area::address, [] { EXPECT_EQ(guest_regs.r[R_A0], CAMERA); });
  }
  u32 running() const { return psp_load_u8(GAME_STATE + GAME_STATE_SECOND_TIMER); }
  u32 countdown() const { return psp_load_u32(CONTEXT + QUEST_CONTEXT_SECOND_COUNTDOWN); }
  u32 level() const { return psp_load_u8(CONTEXT + QUEST_CONTEXT_RAISED_LEVEL); }
};

// The timer starts for whichever actor is given, and only the camera request and the message
// depend on the slot. The slot is compared as a whole halfword, so 0x102 does not match player 2
// although its low byte does.
TEST_F(QuestTimerTest, StartSendsOnlyForTheLocalPlayersActor) {
  psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, 2);
  struct Case {
    u32 actor_slot;
    bool sent;
  } const CASES[] = {{2, true}, {3, false}, {0x102, false}};
  // The expected total builds up over the cases, since neither the messages nor the call counts
  // are cleared between them.
  u32 sent = 0;
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.actor_slot);
    psp_store_u8(GAME_STATE + GAME_STATE_SECOND_TIMER, 0);
    // A stopped countdown beforehand shows that each start writes the full 18000 again.
    psp_store_u32(CONTEXT + QUEST_CONTEXT_SECOND_COUNTDOWN, 0xFFFFFFFF);
    psp_store_u16(ACTOR + GAME_ACTOR_TASK_SLOT, c.actor_slot);
    run(eb::quest_timer_start::address, CONTEXT, ACTOR);
    EXPECT_EQ(running(), 1u);
    EXPECT_EQ(countdown(), 18000u);
    sent += c.sent ? 1 : 0;
    EXPECT_EQ(calls(eb::camera_request_for_area::address), sent);
    ASSERT_EQ(messages.size(), sent);
  }
  EXPECT_EQ(messages[0], (Message{19, 0, 0, 0, 0, 0}));
}

// The running flag must be exactly 1, so 2 is left alone like 0. The countdown is compared as a
// signed number: 0x80000000 counts as below 1 and clears the flag, but only an exact 0 raises the
// level from 4 to 5 and sends it.
TEST_F(QuestTimerTest, CheckRaisesTheLevelOnceWhenRunOut) {
  struct Case {
    u32 running, countdown;
    u32 running_after, level_after;
    bool sent;
  } const CASES[] = {
      {1, 0, 0, 5, true},                       // run out here first
      {1, 0xFFFFFFFF, 0, 4, false},             // stopped by the level message
      {1, 0x80000000, 0, 4, false},             // any other count below 1
      {1, 1, 1, 4, false},    {1, 17999, 1, 4, false},
      {0, 0, 0, 4, false},    {2, 0, 2, 4, false},   // not running: left alone
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(testing::Message() << c.running << " " << c.countdown);
    messages.clear();
    psp_store_u8(GAME_STATE + GAME_STATE_SECOND_TIMER, c.running);
    psp_store_u32(CONTEXT + QUEST_CONTEXT_SECOND_COUNTDOWN, c.countdown);
    psp_store_u8(CONTEXT + QUEST_CONTEXT_RAISED_LEVEL, 4);
    run(eb::quest_timer_check::address, CONTEXT);
    EXPECT_EQ(running(), c.running_after);
    EXPECT_EQ(level(), c.level_after);
    // The check leaves the countdown as it was, so it is the cleared running flag that keeps a
    // second call from raising the level again.
    EXPECT_EQ(countdown(), c.countdown);
    ASSERT_EQ(messages.size(), c.sent ? 1u : 0u);
    if (c.sent) { EXPECT_EQ(messages[0], (Message{18, 0, 5, 0, 0, 0})); }
  }
}

// The level goes out sign-extended: 127 + 1 wraps to -128.
TEST_F(QuestTimerTest, RaisedLevelIsSentSigned) {
  psp_store_u8(GAME_STATE + GAME_STATE_SECOND_TIMER, 1);
  psp_store_u32(CONTEXT + QUEST_CONTEXT_SECOND_COUNTDOWN, 0);
  psp_store_u8(CONTEXT + QUEST_CONTEXT_RAISED_LEVEL, 127);
  run(eb::quest_timer_check::address, CONTEXT);
  // The stored byte is 0x80, and sign extension turns it into 0xFF80 in the message's halfword.
  EXPECT_EQ(level(), 0x80u);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], (Message{18, 0, 0xFF80, 0, 0, 0}));
}

}  // namespace
