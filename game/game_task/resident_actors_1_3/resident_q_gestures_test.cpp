/*
 * Steps the four gesture handlers one frame at a time and checks the calls they log, the step byte
 * and the timer. The fakes stand in for the player lookup, the random source, the reach test, the
 * prompt update and the changes of action, with answers taken from the fixture's fields. A test
 * sets those fields and the actor's guest memory, runs a frame, then reads the events. State
 * carries over from one frame to the next, so the order of the blocks within a test matters.
 */
#include <deque>
#include <string>
#include <vector>

#include "game/game_task/actor_targets/actor_step_test_fixture.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

using Lines = std::vector<std::string>;

constexpr u32 GS = 0x08C60000;
constexpr u32 PLAYERS = 0x08C62000;
constexpr u32 PLAYER = 0x08C64000;
constexpr u32 WORK = 0x08C66000;

class QGesturesTest : public ActorStepTest {
 protected:
  void SetUp() override {
    ActorStepTest::SetUp();
    // These three words are the pointers the handlers load before their calls. The byte at GS + 40
    // is the player index, which the lookup fake expects back in a1.
    psp_store_u32(0x089CC438, GS);
    psp_store_u32(0x09A4F0C4, PLAYERS);
    psp_store_u32(0x08A631A0, WORK);
    psp_store_u8(GS + 40, 1);
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = player;
    });
    fake_fn(gt::actor_change_action_seeded::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("seeded " + str(reg(R_A1)) + " " + str(reg(R_A2)));
      // The fake also zeroes this byte, so tests that go on after a change of action set the step
      // again first.
      psp_store_u8(ACTOR + 469, 0);
    });
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK);
      EXPECT_EQ(reg(R_A1), 1u);
      log("random");
      // Draws are used up in order, and an empty queue gives 0.
      reg(R_V0) = randoms.empty() ? 0 : randoms.front();
      if (!randoms.empty()) randoms.pop_front();
    });
    fake_fn(gt::resident_q_player_in_reach::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("reach");
      reg(R_V0) = in_reach;
    });
    fake_fn(gt::resident_q_prompt_update::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      // Logs the gesture flag as it stands at the call, which proves that the handler stores it
      // before updating the prompt.
      log("prompt " + str(psp_load_u8(ACTOR + 1990)));
    });
    // Leaves the step alone, so a handler that asked for the rest runs the same step again on the
    // next frame.
    fake_fn(gt::resident_q_return_to_rest::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("rest " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)));
    });
    fake_fn(gt::yaw_between_points::address, [this] {
      EXPECT_EQ(reg(R_A1), ACTOR + 512);
      EXPECT_EQ(reg(R_A2), ACTOR + 1968);
      log("yaw");
      reg(R_V0) = toward;
    });
  }
  void lock(u32 v) { psp_store_u8(PLAYER + 1362, v); }
  u32 timer() { return psp_load_u32(ACTOR + 1044); }
  // Drops events a test did not take, so each frame is judged by its own calls.
  void frame(u32 address) {
    events.clear();
    step(address);
  }

  // Setting player to 0 makes the lookup report no local player.
  u32 player = PLAYER, in_reach = 0, toward = 0;
  std::deque<u32> randoms;
};

TEST_F(QGesturesTest, IdleGesturesLoop) {
  const u32 idle = gt::resident_q_idle_gestures::address;
  // The mask 0xBF lacks bit 6, so the times fall in 0 to 63 or 128 to 191.
  randoms = {0x1FF};  // & 0xBF = 0xBF
  frame(idle);
  EXPECT_EQ(take(), (Lines{"motion 5 4 0", "random", "reach"}));
  EXPECT_EQ(timer(), 0xBFu);
  EXPECT_EQ(step_byte(), 1u);
  // From 2, the first frame leaves 1 and keeps waiting; the second reaches 0 and draws the next
  // gesture.
  psp_store_u32(ACTOR + 1044, 2);
  frame(idle);  // 1 left
  EXPECT_EQ(take(), Lines{"reach"});
  // The even branch draws once, so 0x140 stays in the queue unused.
  randoms = {0x2, 0x140};  // even: motion 6
  frame(idle);
  EXPECT_EQ(take(), (Lines{"random", "motion 6 4 0", "reach"}));
  EXPECT_EQ(step_byte(), 3u);
  playing(true);
  frame(idle);
  EXPECT_EQ(step_byte(), 3u);
  playing(false);
  frame(idle);
  EXPECT_EQ(step_byte(), 0u);
  // Odd: motion 1 for a random time.
  set_step(1);
  psp_store_u32(ACTOR + 1044, 1);
  // The first draw is odd and picks motion 1; the second gives its time, 0x141 & 0xBF = 1, which
  // the next frame counts down to 0.
  randoms = {0x3, 0x141};  // & 0xBF = 0x1
  frame(idle);
  EXPECT_EQ(take(), (Lines{"random", "random", "motion 1 4 0", "reach"}));
  EXPECT_EQ(step_byte(), 2u);
  EXPECT_EQ(timer(), 1u);
  frame(idle);
  EXPECT_EQ(step_byte(), 0u);
  EXPECT_EQ(timer(), 0u);
  // A timer already at 0 or below ends at once; step 2 of -5 too.
  set_step(2);
  // The count is compared as signed: -5 becomes -6 and ends the wait, where an unsigned reading
  // would go on for billions of frames.
  psp_store_u32(ACTOR + 1044, 0xFFFFFFFB);
  frame(idle);
  EXPECT_EQ(step_byte(), 0u);
  EXPECT_EQ(timer(), 0xFFFFFFFAu);
  // A step with no branch changes nothing, but the talk check still runs.
  set_step(9);
  frame(idle);
  EXPECT_EQ(take(), Lines{"reach"});
}

TEST_F(QGesturesTest, TalkCheckNeedsReachAndTheLock) {
  struct Case {
    u32 reach, lock;
    bool talks;
  };
  // The reach answer must be exactly 1, so 2 fails, while the lock only has to be nonzero. Step 9
  // keeps gesture calls out of the log.
  for (const Case& c : {Case{1, 5, true}, Case{1, 0, false}, Case{0, 5, false}, Case{2, 5, false}}) {
    in_reach = c.reach;
    lock(c.lock);
    set_step(9);
    frame(gt::resident_q_idle_gestures::address);
    EXPECT_EQ(take(), c.talks ? (Lines{"reach", "seeded 0 3"}) : Lines{"reach"}) << c.reach << " " << c.lock;
  }
}

TEST_F(QGesturesTest, ReplyGestureM12UpdatesThePromptUntilTheTalkEnds) {
  const u32 reply = gt::resident_q_reply_gesture_m12::address;
  in_reach = 1;  // never asked: no talk check here
  lock(5);
  psp_store_u8(ACTOR + 1990, 0);
  frame(reply);
  EXPECT_EQ(take(), (Lines{"motion 12 6 0", "prompt 1"}));
  EXPECT_EQ(psp_load_u8(ACTOR + 1990), 1u);  // the gesture plays
  playing(true);
  // The real prompt update clears this flag on its common exit, so the handler has to set it again
  // on each frame of the gesture. Clearing it here checks that.
  psp_store_u8(ACTOR + 1990, 0);
  frame(reply);
  EXPECT_EQ(take(), Lines{"prompt 1"});
  EXPECT_EQ(step_byte(), 1u);
  playing(false);
  frame(reply);
  EXPECT_EQ(take(), (Lines{"prompt 1", "motion 1 2 0"}));
  EXPECT_EQ(step_byte(), 2u);
  // The motion is over but the lock is still held, so the prompt goes on with the flag at 0 and no
  // rest is asked for.
  frame(reply);
  EXPECT_EQ(take(), Lines{"prompt 0"});
  lock(0);
  frame(reply);
  EXPECT_EQ(take(), (Lines{"prompt 0", "rest 0 2 0"}));
  // The lock byte is set again so that only the missing player can end the talk.
  lock(5);
  player = 0;  // no player: the talk counts as over
  frame(reply);
  EXPECT_EQ(take(), (Lines{"prompt 0", "rest 0 2 0"}));
  set_step(3);
  frame(reply);
  EXPECT_EQ(take(), Lines{});
}

TEST_F(QGesturesTest, FaceHomeTurnsForARandomTime) {
  const u32 face = gt::resident_q_face_home::address;
  randoms = {0xFF};  // & 0x7F + 120 = 247
  frame(face);
  EXPECT_EQ(take(), (Lines{"random", "motion 13 6 0"}));
  EXPECT_EQ(timer(), 247u);
  set_step(0);
  psp_store_u16(ACTOR + 804, 1013);  // already playing: not restarted, a new timer all the same
  // 0x80 & 0x7F is 0, which gives the shortest time, 120 frames.
  randoms = {0x80};
  frame(face);
  EXPECT_EQ(take(), Lines{"random"});
  EXPECT_EQ(timer(), 120u);
  struct Case {
    u32 yaw, toward, yaw_after;
  };
  // The turn goes by the low 16 bits of target minus yaw. For 0xFF00 that difference is 0xFF00, a
  // distance of 0x100 the negative way, cut to 0x80: 0x10000 - 0x80 = 0x0FF80.
  const Case turns[] = {
      {0x10000, 0x0050, 0x10050},   // d 0x50: the whole way
      {0x10000, 0x0100, 0x10080},   // at most 128
      {0x10000, 0xFF00, 0x0FF80},   // the other side, without wrapping the word
      {0x10000, 0x8000, 0x0FF80},   // exactly away: the negative side
      {0x10000, 0x7FFF, 0x10080},
      {0x12345, 0x12345, 0x12345},  // facing home already (the result's low 16 bits)
  };
  for (const Case& t : turns) {
    psp_store_u32(ACTOR + 1044, 5);
    psp_store_u32(ACTOR + 500, t.yaw);
    toward = t.toward;
    frame(face);
    EXPECT_EQ(take(), (Lines{"yaw", "reach"})) << std::hex << t.toward;
    // The yaw keeps its full word, while the home yaw and the turn goal hold 16 bits.
    EXPECT_EQ(psp_load_u32(ACTOR + 500), t.yaw_after) << std::hex << t.toward;
    EXPECT_EQ(psp_load_u16(ACTOR + 800), t.yaw_after & 0xFFFF);
    EXPECT_EQ(psp_load_u32(ACTOR + 1124), t.toward & 0xFFFF);
    EXPECT_EQ(timer(), 4u);
  }
  // The count reaches 0 within this frame, so the action changes at once with no last turn, and
  // the talk check still follows.
  psp_store_u32(ACTOR + 1044, 1);
  frame(face);
  EXPECT_EQ(take(), (Lines{"seeded 0 11", "reach"}));
  EXPECT_EQ(timer(), 0u);
  psp_store_u32(ACTOR + 1044, 0xFFFFFFFF);  // below 0: kept, and the action ends
  set_step(1);
  frame(face);
  EXPECT_EQ(take(), (Lines{"seeded 0 11", "reach"}));
  EXPECT_EQ(timer(), 0xFFFFFFFFu);
  // Here the talk check belongs to step 1, so an unknown step logs nothing, unlike in the idle
  // loop.
  set_step(2);
  frame(face);
  EXPECT_EQ(take(), Lines{});
}

TEST_F(QGesturesTest, OneShotGestureThenRest) {
  const u32 shot = gt::resident_q_one_shot_gesture::address;
  // Reach and lock would allow a talk from the start, yet the first frame logs only the motion, as
  // the check begins with step 1.
  in_reach = 1;
  lock(5);
  psp_store_u32(ACTOR + 1044, 9);
  frame(shot);
  EXPECT_EQ(take(), Lines{"motion 14 4 0"});
  EXPECT_EQ(timer(), 0u);
  playing(true);
  frame(shot);
  EXPECT_EQ(take(), (Lines{"reach", "seeded 0 3"}));
  playing(false);
  set_step(1);
  frame(shot);  // the rest, then the talk request wins
  EXPECT_EQ(take(), (Lines{"rest 0 4 0", "reach", "seeded 0 3"}));
  set_step(2);
  frame(shot);
  EXPECT_EQ(take(), Lines{});
}

}  // namespace
