/*
 * Runs the resident actor's action routines against emulated guest memory and checks what they
 * leave there and which helpers they call, in which order. The fixture replaces the helpers with
 * fakes that check their arguments, append a line to the shared event log and, where a routine
 * depends on it, copy the helper's effect on the actor. A test sets actor and player fields by raw
 * offset, runs a routine once or frame by frame, then compares the log with the expected lines.
 * Most routines are small step machines, so the order of frames within a test matters: each block
 * continues from the state the one before it left.
 */
#include <deque>
#include <string>
#include <vector>

#include "game/game_task/actor_targets/actor_step_test_fixture.h"

namespace gt = game::game_task;
namespace eb = game::eboot;

namespace {

using Lines = std::vector<std::string>;

// The guest blocks lie 0x2000 bytes apart, more than any offset used on them here (the player's
// highest is 1519), so a write to one cannot land in the next.
constexpr u32 GS = 0x08C60000;
constexpr u32 PLAYERS = 0x08C62000;
constexpr u32 PLAYER = 0x08C64000;
constexpr u32 WORK = 0x08C66000;
constexpr u32 SOUND_MANAGER = 0x08C68000;

// Holds the fakes and the values they answer with. A test steers a routine through in_reach,
// talking, window and randoms, and through lock() for the player's byte.
class QActionsTest : public ActorStepTest {
 protected:
  void SetUp() override {
    ActorStepTest::SetUp();
    // These globals hold pointers that the routines load themselves. The fakes then compare what
    // arrives in a0 with the same constants, so a load from the wrong global fails the test.
    psp_store_u32(0x089CC438, GS);
    psp_store_u32(0x09A4F0C4, PLAYERS);
    psp_store_u32(0x08A631A0, WORK);
    psp_store_u32(0x08A62D8C, SOUND_MANAGER);
    psp_store_u8(GS + 40, 1);
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      EXPECT_EQ(reg(R_A1), 1u);
      reg(R_V0) = player;
    });
    // Logs the two numbers given with the action change and zeroes the byte at 469, so a handover
    // leaves its mark in memory as well as in the log.
    fake_fn(gt::actor_change_action_seeded::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("seeded " + str(reg(R_A1)) + " " + str(reg(R_A2)));
      psp_store_u8(ACTOR + 469, 0);
    });
    // Answers come from the front of the queue. An empty queue gives 0 but still logs the draw, so
    // a test that does not care about the value can leave it unset and yet see the call.
    fake_fn(eb::random16::address, [this] {
      EXPECT_EQ(reg(R_A0), WORK);
      EXPECT_EQ(reg(R_A1), 1u);
      log("random");
      reg(R_V0) = randoms.empty() ? 0 : randoms.front();
      if (!randoms.empty()) randoms.pop_front();
    });
    fake_fn(gt::resident_q_player_in_reach::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("reach");
      reg(R_V0) = in_reach;
    });
    // Logs the gesture flag as it stands at the moment of the call. "prompt 1" therefore proves
    // that the routine had set the flag before it updated the prompt, which a check after the
    // frame could not show.
    fake_fn(gt::resident_q_prompt_update::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("prompt " + str(psp_load_u8(ACTOR + 1990)));
    });
    fake_fn(gt::resident_q_prompt_open::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      log("open " + str(reg(R_A1)));
    });
    fake_fn(eb::actor_byte_pair_equals::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(reg(R_A2), 3u);
      reg(R_V0) = talking;
    });
    // Also pins the cue itself: layer 0 and frame 14 in f12. The answer stays the same until a
    // test changes window.
    fake_fn(eb::animation_frame_window_test::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR + 128);
      EXPECT_EQ(reg(R_A1), 0u);
      EXPECT_EQ(guest_regs.f[12], 14.0f);
      log("window");
      reg(R_V0) = window;
    });
    // Four floats are zeroed, 592 to 604, not only the three that the motion step reads.
    fake_fn(eb::actor_clear_acceleration::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      for (u32 o = 592; o <= 604; o += 4) psp_store_float(ACTOR + o, 0.0f);
      log("clear");
    });
    // Deceleration that brings the upward speed to zero in half the given frames: speed 6 with 12
    // frames gives -6 / 6 = -1 per frame. The halving is done on integers.
    fake_fn(eb::actor_set_jump_gravity::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      psp_store_float(ACTOR + 596, -psp_load_float(ACTOR + 580) / static_cast<f32>(reg(R_A1) / 2));
      log("gravity " + str(reg(R_A1)));
    });
    // Acceleration is added to the velocity before the velocity is added to the position, so the
    // first frame already moves by the reduced speed. The frame count in the hop test depends on
    // this order.
    fake_fn(eb::object_motion_step::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      for (u32 i = 0; i < 12; i += 4) {
        psp_store_float(ACTOR + 576 + i, psp_load_float(ACTOR + 576 + i) + psp_load_float(ACTOR + 592 + i));
        psp_store_float(ACTOR + 512 + i, psp_load_float(ACTOR + 512 + i) + psp_load_float(ACTOR + 576 + i));
      }
    });
    // 0x31 is 49, the fourth number of the sound line expected in the talk tests.
    fake_fn(eb::model_draw_flags::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTOR);
      reg(R_V0) = 0x31;
    });
    // The request takes its last argument on the stack, so the word at sp is checked apart from
    // the registers that are logged.
    fake_fn(eb::sound_effect_request::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND_MANAGER);
      EXPECT_EQ(psp_load_u32(reg(R_SP)), 0u);
      log("sound " + str(reg(R_A1)) + " " + str(reg(R_A2)) + " " + str(reg(R_A3)) + " " + str(reg(R_T0)) + " " +
          str(reg(R_T1)) + " " + str(reg(R_T2)) + " " + str(reg(R_T3)));
    });
  }
  // Clears the log first, so take() afterwards shows the last frame alone even when a loop ran
  // many.
  void frame(u32 address) {
    events.clear();
    step(address);
  }
  // A talk goes on while this byte is not 0. The talk tests set it to 0 to send the actor back to
  // rest.
  void lock(u32 v) { psp_store_u8(PLAYER + 1362, v); }
  u32 timer() { return psp_load_u32(ACTOR + 1044); }

  // GoogleTest builds a new fixture for each test, so these defaults return every time: player
  // found, out of reach, not talking, cue frame not passed.
  u32 player = PLAYER, in_reach = 0, talking = 0, window = 0;
  std::deque<u32> randoms;
};

// ---- return to rest and the turn step ----

TEST_F(QActionsTest, ReturnToRestByVariant) {
  // The halfword in running holds 1000 plus the motion number: variant 1 wants motion 13, so 1013
  // there means that it need not be started.
  struct Case {
    u32 variant, running, keep;
    Lines expected;
  };
  const Case cases[] = {
      {0, 0, 0, {"seeded 0 0", "motion 1 4 0"}},
      {1, 0, 0, {"seeded 0 10", "motion 13 4 0"}},
      {2, 0, 0, {"seeded 0 6", "motion 5 4 0"}},
      {1, 1013, 0, {"seeded 0 10"}},  // its motion runs already
      {0, 1001, 0, {"seeded 0 0"}},
      {3, 0, 0, {}},
      {0, 0, 1, {}},                  // kept: no action, no motion, gesture flag left
      {0, 0, 0x100, {"seeded 0 0", "motion 1 4 0"}},  // only the low byte of the flag counts
  };
  for (const Case& c : cases) {
    // The fields start out opposite to what is expected afterwards, so a routine that did not
    // write them would fail.
    psp_store_u16(ACTOR + 1132, c.variant);
    psp_store_u16(ACTOR + 804, c.running);
    psp_store_u8(ACTOR + 1990, 1);
    psp_store_u8(ACTOR + 1936, 0);
    psp_store_u32(ACTOR + 1040, 0x10);
    events.clear();
    // The routine takes arguments, so it is run directly instead of through frame(). The 4 and 0
    // set here are the last two numbers of the expected motion lines.
    reg(R_A0) = ACTOR;
    reg(R_A1) = c.keep;
    reg(R_A2) = 4;
    reg(R_A3) = 0;
    run(gt::resident_q_return_to_rest::address);
    EXPECT_EQ(take(), c.expected) << c.variant << " " << c.running << " " << c.keep;
    EXPECT_EQ(psp_load_u8(ACTOR + 1990), (c.keep & 0xFF) != 0 ? 1u : 0u);
    // Bit 0 is set and the other bits stay: 0x10 becomes 0x11. This holds in all cases, also for
    // variant 3 and for keep, where no action is changed.
    EXPECT_EQ(psp_load_u32(ACTOR + 1040), 0x11u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1936), 1u);
  }
}

TEST_F(QActionsTest, TurnStepTowardTheFacingGoal) {
  struct Case {
    u32 talking, yaw, goal, after;
  };
  // The turn is limited to 4004 units a step, or 1820 while talking, and takes the shorter way
  // round. From 0, goal 60000 lies at -5536, so the step stops at 65536 - 4004 = 61532. Goal 32768
  // counts as -32768 and turns backwards, while 32767 turns forwards.
  const Case cases[] = {
      {0, 0, 4000, 4000},  {0, 0, 5000, 4004},  {0, 0, 65000, 65000}, {0, 0, 60000, 61532},
      {0, 0, 32768, 61532}, {0, 0, 32767, 4004}, {1, 0, 5000, 1820},   {1, 0, 60000, 63716},
      {0, 0x10000, 4003, 4003}, {0, 0x1FFFF, 3000, 3000},  // the difference is taken in 16 bits
      {0, 0, 4004, 4004},  {0, 0, 61532, 61532}, {0, 0, 61531, 61532},
  };
  for (const Case& c : cases) {
    talking = c.talking;
    psp_store_u32(ACTOR + 500, c.yaw);
    psp_store_u16(ACTOR + 800, c.goal);
    step(gt::resident_q_turn_step::address);
    // The yaw is compared as a whole word, so bits above the low 16 must be gone: from 0x1FFFF the
    // difference to 3000 is 3001, within the limit, and exactly 3000 is stored.
    EXPECT_EQ(psp_load_u32(ACTOR + 500), c.after) << c.talking << " " << c.yaw << " " << c.goal;
  }
}

// ---- the idle, the rest at home and the hop ----

TEST_F(QActionsTest, IdleWaitsThenGestures) {
  const u32 idle = gt::resident_q_idle_table_gestures::address;
  // Three different motions in the gesture table, so the logged number tells which entry was
  // picked.
  psp_store_u32(0x09BD8E20, 21);
  psp_store_u32(0x09BD8E24, 22);
  psp_store_u32(0x09BD8E28, 23);
  psp_store_u8(ACTOR + 1990, 1);
  randoms = {0x80};  // & 0x7F + 60 = 60
  frame(idle);
  EXPECT_EQ(take(), (Lines{"reach", "random", "motion 1 2 0"}));
  EXPECT_EQ(timer(), 60u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1990), 0u);
  // The first frame set the timer to 60 and each further one takes 1 off, so 59 frames leave 1 and
  // the step has not changed. The next frame is the one that draws.
  for (u32 i = 0; i < 59; ++i) frame(idle);
  EXPECT_EQ(step_byte(), 1u);
  EXPECT_EQ(timer(), 1u);
  randoms = {0x8, 0xFF};  // & 7 = 0: the wait again, 0x7F + 60
  frame(idle);
  EXPECT_EQ(take(), (Lines{"reach", "random", "random"}));
  EXPECT_EQ(timer(), 187u);
  // Shortens the new wait of 187 frames to its last one.
  psp_store_u32(ACTOR + 1044, 1);
  // 1 & 7 is not 0, so this time a gesture follows and the second draw picks it.
  randoms = {0x1, 5};  // 5 mod 3 = 2
  frame(idle);
  EXPECT_EQ(take(), (Lines{"reach", "random", "random", "motion 23 2 0"}));
  EXPECT_EQ(step_byte(), 2u);
  // The gesture step holds while the motion plays. Its end leads back to step 0, which starts a
  // new wait.
  playing(true);
  frame(idle);
  EXPECT_EQ(step_byte(), 2u);
  playing(false);
  frame(idle);
  EXPECT_EQ(step_byte(), 0u);
  psp_store_u16(ACTOR + 804, 1001);  // motion 1 runs: not restarted
  frame(idle);
  EXPECT_EQ(take(), (Lines{"reach", "random"}));
}

TEST_F(QActionsTest, IdleHandsOverToTheTalk) {
  // Reach 1 with the player's byte at 0 starts the ordinary wait. With the byte at 10 the next
  // frame changes to action 3 and clears the byte at 1936.
  in_reach = 1;
  lock(0);
  frame(gt::resident_q_idle_table_gestures::address);
  EXPECT_EQ(take(), (Lines{"reach", "random", "motion 1 2 0"}));
  lock(10);
  psp_store_u8(ACTOR + 1936, 1);
  frame(gt::resident_q_idle_table_gestures::address);
  EXPECT_EQ(take(), (Lines{"reach", "seeded 0 3"}));
  EXPECT_EQ(psp_load_u8(ACTOR + 1936), 0u);
  // Reach 2 does not hand over although the player's byte is still 10, and a step number outside
  // the known ones does nothing beyond the reach test.
  in_reach = 2;
  set_step(9);
  frame(gt::resident_q_idle_table_gestures::address);
  EXPECT_EQ(take(), Lines{"reach"});
}

TEST_F(QActionsTest, RestAtHome) {
  const u32 rest = gt::resident_q_rest_at_home::address;
  for (u32 i = 0; i < 3; ++i) psp_store_float(ACTOR + 1968 + 4 * i, 7.1f + i);  // no zero low bytes
  psp_store_float(ACTOR + 1980, 3.3f);  // the home yaw's word: not part of the position
  psp_store_float(ACTOR + 524, 4.4f);
  psp_store_u16(ACTOR + 1984, 0x4321);
  // Has a bit above the low 16, so the check for 0x4321 shows that the whole yaw word is replaced,
  // not just its low half.
  psp_store_u32(ACTOR + 500, 0x18000);
  // Bit 0 is taken away on entering the rest and bit 1 is kept. The bit comes back when the player
  // in reach makes the actor leave for action 2.
  psp_store_u32(ACTOR + 1040, 0x3);
  psp_store_u8(ACTOR + 1990, 1);
  frame(rest);
  EXPECT_EQ(take(), Lines{"motion 2 2 0"});
  for (u32 i = 0; i < 3; ++i) EXPECT_EQ(psp_load_float(ACTOR + 512 + 4 * i), 7.1f + i);
  EXPECT_EQ(psp_load_float(ACTOR + 524), 4.4f);
  EXPECT_EQ(psp_load_u32(ACTOR + 500), 0x4321u);
  EXPECT_EQ(psp_load_u16(ACTOR + 800), 0x4321u);
  EXPECT_EQ(psp_load_u32(ACTOR + 1040), 0x2u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1990), 0u);
  frame(rest);
  EXPECT_EQ(take(), Lines{"reach"});
  in_reach = 1;
  frame(rest);
  EXPECT_EQ(take(), (Lines{"reach", "seeded 0 2"}));
  EXPECT_EQ(psp_load_u32(ACTOR + 1040), 0x3u);
  // Motion 2 running already: the actor stays where it is.
  psp_store_u16(ACTOR + 804, 1002);
  psp_store_float(ACTOR + 512, 99.0f);
  psp_store_u8(ACTOR + 1990, 1);
  frame(rest);
  EXPECT_EQ(take(), Lines{});
  EXPECT_EQ(psp_load_float(ACTOR + 512), 99.0f);
  EXPECT_EQ(psp_load_u8(ACTOR + 1990), 0u);
}

TEST_F(QActionsTest, HopLeapsAndLandsOnTheGround) {
  const u32 hop = gt::resident_q_hop::address;
  // The horizontal speed of the leap is four times these two values: 0.5 gives 2.0 and -0.25 gives
  // -1.0. The upward speed of 6 does not come from them.
  psp_store_float(ACTOR + 24, 0.5f);
  psp_store_float(ACTOR + 56, -0.25f);
  psp_store_float(ACTOR + 516, 10.0f);
  psp_store_float(ACTOR + 716, 10.0f);
  psp_store_u8(ACTOR + 1990, 1);
  frame(hop);
  EXPECT_EQ(take(), Lines{"motion 3 0 0"});
  EXPECT_EQ(psp_load_u8(ACTOR + 640), 2u);
  EXPECT_EQ(psp_load_u8(ACTOR + 1990), 0u);  // no gesture in the air
  frame(hop);
  EXPECT_EQ(take(), Lines{"window"});
  window = 1;
  frame(hop);
  // The order matters: clearing zeroes the word at 596 that the gravity call writes, so the other
  // way round the actor would rise without ever slowing.
  EXPECT_EQ(take(), (Lines{"window", "clear", "gravity 12"}));
  EXPECT_EQ(psp_load_float(ACTOR + 576), 2.0f);
  EXPECT_EQ(psp_load_float(ACTOR + 580), 6.0f);
  EXPECT_EQ(psp_load_float(ACTOR + 584), -1.0f);
  u32 calls = 0;
  // The limit of 40 ends the loop if the actor never lands, so the test fails instead of hanging.
  while (step_byte() == 2 && calls < 40) {
    frame(hop);
    ++calls;
  }
  // The speeds run 5, 4, ... 0, ... -5 and add up to 0. After ten calls the actor is still at 15,
  // and the eleventh brings it to 10.
  EXPECT_EQ(calls, 11u);  // back at the take-off height with velocity -5
  EXPECT_EQ(take(), Lines{"motion 4 0 0"});
  EXPECT_EQ(psp_load_float(ACTOR + 516), 10.0f);
  EXPECT_EQ(psp_load_u8(ACTOR + 640), 0u);
  playing(true);
  frame(hop);
  EXPECT_EQ(take(), Lines{});
  playing(false);
  frame(hop);
  EXPECT_EQ(take(), (Lines{"motion 1 6 0", "seeded 0 0"}));
}

TEST_F(QActionsTest, HopLandsOnlyFallingAtOrBelowTheGround) {
  struct Case {
    f32 vy, y;
    bool lands;
  };
  // One step of step 2 (no acceleration): y += vy first.
  for (const Case& c : {Case{1.0f, 5.0f, false}, Case{-1.0f, 12.0f, false}, Case{-1.0f, 11.0f, true},
                        Case{0.0f, 10.0f, true}, Case{-1.0f, 11.5f, false}, Case{-2.0f, 11.0f, true}}) {
    set_step(2);
    psp_store_float(ACTOR + 580, c.vy);
    for (u32 o = 592; o <= 604; o += 4) psp_store_float(ACTOR + o, 0.0f);
    psp_store_float(ACTOR + 516, c.y);
    psp_store_float(ACTOR + 716, 10.0f);
    frame(gt::resident_q_hop::address);
    EXPECT_EQ(step_byte(), c.lands ? 3u : 2u) << c.vy << " " << c.y;
    if (c.lands) { EXPECT_EQ(psp_load_float(ACTOR + 516), 10.0f) << c.vy << " " << c.y; }  // set on the ground
  }
}

// ---- the talk ----

TEST_F(QActionsTest, TalkStartOpensThePromptBySeedAndCounter) {
  struct Case {
    u32 counter, seed;
    Lines opening;
  };
  // A counter below 7 only opens a prompt; from 7 up an action change follows as well, and 255
  // counts as high, not as negative. Within each group the rows follow the seed modulo 3: seeds 3,
  // 4 and 8 leave 0, 1 and 2 and open 3, 4 and 5.
  const Case cases[] = {
      {6, 4, {"open 2"}}, {6, 3, {"open 0"}}, {0, 5, {"open 1"}},
      {7, 4, {"open 4", "seeded 0 7"}}, {7, 3, {"open 3", "seeded 0 5"}}, {255, 8, {"open 5", "seeded 0 8"}},
  };
  // These two bytes come back in the sound line: 6 as its first number and 0x9C as 156, its third.
  psp_store_u8(0x089AA1D2, 0x9C);
  psp_store_u8(ACTOR + 1526, 6);
  for (const Case& c : cases) {
    set_step(0);
    psp_store_u8(PLAYER + 1519, c.counter);
    psp_store_u16(ACTOR + 802, c.seed);
    psp_store_u8(ACTOR + 640, 2);
    psp_store_u8(ACTOR + 1990, 1);
    frame(gt::resident_q_talk_start::address);
    Lines e{"motion 7 8 0", "sound 6 30 156 49 0 0 0"};
    e.insert(e.end(), c.opening.begin(), c.opening.end());
    EXPECT_EQ(take(), e) << c.counter << " " << c.seed;
    EXPECT_EQ(psp_load_u8(ACTOR + 640), 0u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1988), 1u);
    EXPECT_EQ(psp_load_u8(ACTOR + 1990), 0u);
  }
}

TEST_F(QActionsTest, TalkStartFacesThePlayer) {
  struct Case {
    f32 px, pz;
    u32 yaw;
  };
  // The actor at the origin; the yaw of the direction actor - player, less a quarter turn (a
  // quarter turn back is -16383.5 units, truncated: 0x8001).
  const Case cases[] = {{0.0f, 10.0f, 0x0000}, {10.0f, 0.0f, 0x4000}, {0.0f, -10.0f, 0x8001}, {-10.0f, 0.0f, 0xC000}};
  for (const Case& c : cases) {
    // Only step 0 sets the facing goal, so each case has to start there again.
    set_step(0);
    psp_store_float(PLAYER + 512, c.px);
    psp_store_float(PLAYER + 520, c.pz);
    frame(gt::resident_q_talk_start::address);
    EXPECT_EQ(psp_load_u16(ACTOR + 800), c.yaw) << c.px << " " << c.pz;
  }
}

TEST_F(QActionsTest, TalkStartWaitsForMotion7OrTheEnd) {
  const u32 start = gt::resident_q_talk_start::address;
  set_step(1);
  lock(5);
  playing(true);
  psp_store_u8(ACTOR + 1990, 1);
  frame(start);
  EXPECT_EQ(take(), Lines{"prompt 0"});
  playing(false);
  frame(start);
  EXPECT_EQ(take(), (Lines{"prompt 0", "seeded 0 4"}));
  // Puts the routine back into its waiting step, because the frame before has already changed the
  // action.
  set_step(1);
  lock(0);  // ended in the frame in which the motion ends: the rest, not the wait
  frame(start);
  EXPECT_EQ(take(), (Lines{"prompt 0", "seeded 0 0", "motion 1 4 0"}));
}

TEST_F(QActionsTest, TalkWait) {
  const u32 wait = gt::resident_q_talk_wait::address;
  lock(5);
  // Values other than 0, so the checks below show that step 0 clears both fields.
  psp_store_u8(ACTOR + 470, 9);
  psp_store_u16(ACTOR + 1134, 9);
  psp_store_u8(ACTOR + 1990, 1);
  frame(wait);  // step 0 goes on with step 1
  EXPECT_EQ(take(), (Lines{"motion 8 4 0", "prompt 0"}));
  EXPECT_EQ(psp_load_u8(ACTOR + 470), 0u);
  EXPECT_EQ(psp_load_u16(ACTOR + 1134), 0u);
  lock(0);
  frame(wait);
  EXPECT_EQ(take(), (Lines{"prompt 0", "seeded 0 0", "motion 1 4 0"}));
  set_step(5);
  psp_store_u8(ACTOR + 1990, 1);
  frame(wait);
  EXPECT_EQ(take(), Lines{});
  EXPECT_EQ(psp_load_u8(ACTOR + 1990), 0u);  // cleared in any step
}

TEST_F(QActionsTest, ReplyGestureByVariant) {
  const u32 reply = gt::resident_q_reply_gesture::address;
  lock(5);
  struct Case {
    u32 variant;
    Lines first;
  };
  // Variant 3 starts no motion, yet the flag is set and the prompt is updated as for the others.
  for (const Case& c : {Case{0, {"motion 11 6 0", "prompt 1"}}, Case{1, {"motion 9 4 0", "prompt 1"}},
                        Case{2, {"motion 10 4 0", "prompt 1"}}, Case{3, {"prompt 1"}}}) {
    set_step(0);
    events.clear();
    psp_store_u8(ACTOR + 1990, 0);
    reg(R_A0) = ACTOR;
    reg(R_A1) = c.variant;
    run(reply);
    EXPECT_EQ(take(), c.first) << c.variant;
    EXPECT_EQ(psp_load_u8(ACTOR + 1990), 1u) << c.variant;  // the gesture plays
  }
  playing(true);
  psp_store_u8(ACTOR + 1990, 0);  // and plays on in every frame of it
  frame(reply);
  EXPECT_EQ(take(), Lines{"prompt 1"});
  playing(false);
  frame(reply);
  EXPECT_EQ(take(), (Lines{"prompt 1", "motion 1 2 0"}));
  // The reply motion has ended, so the flag is off again and the prompt gets 0 from here on. The
  // routine stays in this step until the player's byte drops to 0.
  frame(reply);
  EXPECT_EQ(take(), Lines{"prompt 0"});
  lock(0);
  frame(reply);
  EXPECT_EQ(take(), (Lines{"prompt 0", "seeded 0 0", "motion 1 2 0"}));
}

}  // namespace
