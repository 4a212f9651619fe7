// The activity's scene handlers: the action-3 watch through its steps (skip or not), the cycle
// close by score sign, and the three settle handlers' steps, waits and countdowns.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/scene_request_controller.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Runs the activity's scene handlers one frame at a time against a controller in guest memory and
// compares the exact order of the calls they make. The fixture publishes the objects behind the
// global pointers and replaces the handlers' callees with fakes that check the receiver, log a
// code with its operands and return an answer the test chose. A test sets up answers, constants
// and controller words, calls run with a step, then reads the log and the controller back. Because
// the controller lives in guest memory, its skip, countdown and handler words carry over from one
// run to the next within a test.
constexpr u32 GAME_STATE = 0x08B00000;
constexpr u32 CTL = 0x09B40000;
constexpr u32 PLAYERS = 0x08C00000, PLAYER = 0x08C10000, ACTIVITY = 0x08C20000, SOUND = 0x08C30000;
constexpr u32 FADE = 0x08C40000, CAMERA = 0x08C50000, MENU = 0x08C60000;

using Args = std::vector<u32>;

// Codes of the logged calls.
enum : u32 {
  // Each value only has to differ from the others, since it leads a log entry and is compared with
  // nothing but the expected lists. The operands worth checking follow it, so {CAM, 84, 0, 0} is a
  // camera request with a1 = 84, a2 = 0 and a3 = 0.
  FRAME = 0xF0, PLAYER_GET = 0x9E7, ACTION = 0xAC7, VOICE = 0x7C, PHASE = 0x9A5, MOTION = 0x307,
  CAM_RESET = 0xCA0, CAM = 0xCA3, WHITE = 0xFADE, FLAG_SET = 0xF15, FLAG_CLEAR = 0xFC1, FLAG_GET = 0xF6E,
  BUSY = 0xB5, SKIP_SET = 0x5E7, SKIP_GET = 0x56E, INSTALL = 0x3E7, MARK = 0x3A4, SIGN = 0x516, SETTLE = 0x5E1,
  PLAY = 0x91A,
};

// Holds the fake world of one test: the answers the fakes give, the call log and helpers to run a
// frame. Receivers are checked inside the fakes, so a handler that passes a wrong object fails
// even when the log matches.
class ActivityHandlersTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(gs::kit_register_module);
    register_module(lt::kit_register_module);
    // The handlers load these pointers again at each use, so they must be published before a run.
    // The player index is 1, which the player lookup fake expects back in a1.
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    psp_store_u32(RANK_SKIP_OBJECT_PTR, ACTIVITY);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND);
    psp_store_u32(SCREEN_FADE_PTR, FADE);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, 1);
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      EXPECT_EQ(reg(R_A1), 1u);
      log.push_back({PLAYER_GET});
      reg(R_V0) = PLAYER;
    });
    fake_fn(lt::gs_mark_then_vcall27::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYER);
      log.push_back({ACTION, reg(R_A1)});
      // Starting an action makes the activity busy at once, as the watch's step 1 needs: it starts
      // action 8 and asks for the busy state in the same frame. A test that wants the action ended
      // has to clear this afterwards.
      busy = 1;
    });
    fake_fn(eb::voice_op_by_t0::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND);
      EXPECT_EQ(reg(R_A1), 3u);
      EXPECT_EQ(reg(R_A3), 0xFFFFFFFFu);
      EXPECT_EQ(reg(R_T0), 0u);
      log.push_back({VOICE, reg(R_A2)});
    });
    on_activity(gs::activity_phase_set::address, PHASE, 1);
    on_activity(gs::activity_chars_set_motion::address, MOTION, 1);
    on_activity(gs::activity_flag101_set::address, FLAG_SET, 0);
    on_activity(gs::activity_flag101_clear::address, FLAG_CLEAR, 0);
    on_activity(gs::activity_mark_hit_slots::address, MARK, 0);
    on_activity(gs::activity_settle::address, SETTLE, 0);
    fake_fn(gs::activity_action_busy::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTIVITY);
      log.push_back({BUSY});
      reg(R_V0) = busy;
    });
    fake_fn(gs::activity_flag101_get::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTIVITY);
      log.push_back({FLAG_GET});
      reg(R_V0) = flag101;
    });
    fake_fn(gs::activity_score_sign::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTIVITY);
      log.push_back({SIGN});
      reg(R_V0) = sign;
    });
    fake_fn(eb::camera_effect_reset::address, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      log.push_back({CAM_RESET});
    });
    fake_fn(eb::camera_request::address, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      log.push_back({CAM, reg(R_A1), reg(R_A2), reg(R_A3)});
    });
    fake_fn(eb::screen_fade_start_white::address, [this] {
      EXPECT_EQ(reg(R_A0), FADE);
      log.push_back({WHITE, reg(R_A1), reg(R_A2)});
    });
    fake_fn(eb::sound_slot_play_scaled::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND);
      log.push_back({PLAY, reg(R_A1), reg(R_A2), reg(R_A3)});
    });
    fake_fn(lt::ctl_skip_set::address, [this] {
      EXPECT_EQ(reg(R_A0), CTL);
      log.push_back({SKIP_SET});
      // The skip is kept in the controller's own byte, not in the fixture, so a press noted in one
      // run is still seen by later runs until a test rewrites the byte.
      psp_store_u8(CTL + SCENE_REQUEST_CONTROLLER_SKIP, 1);
    });
    fake_fn(lt::ctl_skip_get::address, [this] {
      EXPECT_EQ(reg(R_A0), CTL);
      log.push_back({SKIP_GET});
      reg(R_V0) = psp_load_u8(CTL + SCENE_REQUEST_CONTROLLER_SKIP);
    });
    fake_fn(eb::member_pointer_is_set::address, [this] {
      EXPECT_LT(reg(R_A0), GuestTest::STACK_TOP);
      // Answers as a real check over the three words of the constant would be seen by the handler:
      // set when at least one word is non-zero. Only the first word is logged, so a null constant
      // still leaves an {INSTALL, 0} entry.
      const u32 a = psp_load_u32(reg(R_A0)), b = psp_load_u32(reg(R_A0) + 4), c = psp_load_u32(reg(R_A0) + 8);
      log.push_back({INSTALL, a});
      reg(R_V0) = (a | b | c) != 0 ? 1 : 0;
    });
    fake_fn(lt::lobby_scene_frame_common::address, [this] {
      EXPECT_EQ(reg(R_A0), CTL);
      log.push_back({FRAME});
    });
  }
  // Fakes a call on the activity that returns nothing. The operands value works as a switch: zero
  // logs the code alone, any other value adds a1 and no further register. The captures are by
  // value because the fake runs long after this method has returned.
  void on_activity(u32 address, u32 code, u32 operands) {
    fake_fn(address, [this, code, operands] {
      EXPECT_EQ(reg(R_A0), ACTIVITY);
      Args a = {code};
      if (operands != 0) a.push_back(reg(R_A1));
      log.push_back(a);
    });
  }
  // A hand-over constant that names `tag` (0: a null constant).
  static void constant(u32 at, u32 tag) {
    psp_store_u32(at, tag);
    psp_store_u32(at + 4, 0);
    psp_store_u32(at + 8, 0);
  }
  // Forces the step word before the call, so a test can enter at any step or repeat one. The log
  // is emptied first and therefore describes this frame alone, while the countdown is left
  // untouched and can run down over repeated calls.
  void run(u32 address, u32 step) {
    psp_store_u32(CTL + SCENE_REQUEST_CONTROLLER_STEP, step);
    log.clear();
    reg(R_A0) = CTL;
    call(address);
  }
  static u32 step() { return psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_STEP); }
  static u32 countdown() { return psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_COUNTDOWN); }
  static u32 handler() { return psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_HANDLER); }
  // Answers are full words rather than bools, so that a test can set bits above the low byte, as
  // with 0x100, and tell a handler that masks the answer from one that compares the whole word.
  u32 busy = 0, flag101 = 0, sign = 0;
  std::vector<Args> log;
};

TEST_F(ActivityHandlersTest, WatchStepZeroStartsActionThree) {
  run(lt::lobby_scene_action3_watch::address, 0);
  // The voice ids are 10, then 0x40 | i for i from 0 to 4. The closing {WHITE, 4, 0} is the
  // uncover over 4 frames, and no BUSY follows because step 1 is left for the next frame.
  EXPECT_EQ(log, (std::vector<Args>{{PLAYER_GET}, {VOICE, 10}, {VOICE, 0x40}, {VOICE, 0x41}, {VOICE, 0x42},
                                    {VOICE, 0x43}, {VOICE, 0x44}, {ACTION, 3}, {PHASE, 3}, {MOTION, 152},
                                    {CAM_RESET}, {CAM, 84, 0, 0}, {WHITE, 4, 0}, {FRAME}}));
  EXPECT_EQ(step(), 1u);
}

TEST_F(ActivityHandlersTest, WatchWithoutSkipHandsOverWhenTheActionEnds) {
  constant(0x09B03760, 0xE1DED);
  // A fade word of 2 holds the watch back, so not even action 8 starts; with 0 the same step goes
  // through.
  psp_store_u32(FADE + 28, 2);
  run(lt::lobby_scene_action3_watch::address, 1);  // the white fade still runs
  EXPECT_EQ(log, (std::vector<Args>{{PLAYER_GET}, {FRAME}}));
  EXPECT_EQ(step(), 1u);
  psp_store_u32(FADE + 28, 0);
  run(lt::lobby_scene_action3_watch::address, 1);  // action 8 starts; step 2 runs at once
  EXPECT_EQ(log, (std::vector<Args>{{PLAYER_GET}, {FLAG_SET}, {ACTION, 8}, {BUSY}, {SKIP_GET}, {FRAME}}));
  EXPECT_EQ(step(), 2u);
  // The answer is masked with 0xFF, so 0x100 reads as 0 and the watch takes the ended branch
  // without asking for the skip.
  busy = 0x100;  // only the low byte counts: the action has ended
  run(lt::lobby_scene_action3_watch::address, 2);
  EXPECT_EQ(log, (std::vector<Args>{{PLAYER_GET}, {BUSY}, {INSTALL, 0xE1DED}, {FRAME}}));
  EXPECT_EQ(handler(), 0xE1DEDu);
  EXPECT_EQ(step(), 2u);  // the step word is kept
}

TEST_F(ActivityHandlersTest, WatchSkipCoversInWhiteThenHandsOver) {
  constant(0x09B03770, 0x5C1AAED);
  // Bit 0 is the skip button; the extra 0x4000 shows that other buttons held in the same word do
  // not hide it. The press is noted before the player lookup, hence SKIP_SET comes first in the
  // log.
  psp_store_u32(PAD_PRESSED_WORD, 0x4001);
  busy = 1;
  run(lt::lobby_scene_action3_watch::address, 2);
  EXPECT_EQ(log, (std::vector<Args>{{SKIP_SET}, {PLAYER_GET}, {BUSY}, {SKIP_GET}, {WHITE, 4, 1}, {FRAME}}));
  EXPECT_EQ(step(), 3u);
  psp_store_u32(PAD_PRESSED_WORD, 0);
  psp_store_u32(FADE + 28, 2);
  run(lt::lobby_scene_action3_watch::address, 3);
  EXPECT_EQ(log, (std::vector<Args>{{PLAYER_GET}, {FRAME}}));
  // A fade word of 3 lets the hand-over through just as 0 does in the test without a skip, whereas
  // 2 above withheld it.
  psp_store_u32(FADE + 28, 3);
  run(lt::lobby_scene_action3_watch::address, 3);
  EXPECT_EQ(log, (std::vector<Args>{{PLAYER_GET}, {INSTALL, 0x5C1AAED}, {FRAME}}));
  EXPECT_EQ(handler(), 0x5C1AAEDu);
  EXPECT_EQ(step(), 3u);
}

TEST_F(ActivityHandlersTest, WatchOtherStepsFinishLikeStepThree) {
  constant(0x09B03770, 0x5C1AAED);
  // The watch compares the step with 3, 2, 1 and 0 and sends everything else to the finish, so
  // 0xFFFFFFFF lands there too, and the install leaves the word as it was.
  for (u32 s : {4u, 7u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(s);
    run(lt::lobby_scene_action3_watch::address, s);
    EXPECT_EQ(log, (std::vector<Args>{{PLAYER_GET}, {INSTALL, 0x5C1AAED}, {FRAME}}));
    EXPECT_EQ(step(), s);
  }
  // A skip of the earlier steps counts once step 2 runs with the action still busy.
  psp_store_u8(CTL + SCENE_REQUEST_CONTROLLER_SKIP, 1);
  run(lt::lobby_scene_action3_watch::address, 1);
  EXPECT_EQ(log, (std::vector<Args>{{PLAYER_GET}, {FLAG_SET}, {ACTION, 8}, {BUSY}, {SKIP_GET}, {WHITE, 4, 1},
                                    {FRAME}}));
  // The step advanced twice in one call: 1 to 2 when action 8 started, then 2 to 3 when the
  // remembered skip began the cover.
  EXPECT_EQ(step(), 3u);
  // A null constant keeps the watch installed.
  constant(0x09B03770, 0);
  psp_store_u32(CTL + SCENE_REQUEST_CONTROLLER_HANDLER, 0x77);
  run(lt::lobby_scene_action3_watch::address, 3);
  EXPECT_EQ(handler(), 0x77u);
}

TEST_F(ActivityHandlersTest, CycleCloseChoosesByTheScoreSign) {
  constant(0x09B03780, 0xE0E0);
  constant(0x09B03790, 0x1111);
  constant(0x09B037A0, 0x2222);
  struct Case {
    u32 sign, camera, tag;
  };
  // The sign is compared as a whole word, unlike the busy answer: 0x100 has a zero low byte yet
  // takes camera 91 and the third handler, as 2 and -1 do. Only exactly 0 and exactly 1 share
  // camera 90, each with its own handler.
  const Case CASES[] = {{0, 90, 0xE0E0}, {1, 90, 0x1111}, {0xFFFFFFFF, 91, 0x2222}, {2, 91, 0x2222},
                        {0x100, 91, 0x2222}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.sign);
    sign = c.sign;
    // Entering with step 9 shows that the close ignores the step it finds and still leaves 0 for
    // the handler that follows.
    run(lt::lobby_scene_cycle_close::address, 9);
    EXPECT_EQ(log, (std::vector<Args>{{SKIP_GET}, {VOICE, 10}, {VOICE, 0x40}, {VOICE, 0x41}, {VOICE, 0x42},
                                      {VOICE, 0x43}, {VOICE, 0x44}, {MARK}, {CAM_RESET}, {FLAG_SET}, {SIGN},
                                      {CAM, c.camera, 0, 0}, {INSTALL, c.tag}, {FRAME}}));
    EXPECT_EQ(handler(), c.tag);
    EXPECT_EQ(step(), 0u);
  }
}

TEST_F(ActivityHandlersTest, CycleCloseAfterASkipLiftsTheCover) {
  psp_store_u8(CTL + SCENE_REQUEST_CONTROLLER_SKIP, 1);
  constant(0x09B03780, 0);  // null: the handler stays, the step is 0 all the same
  psp_store_u32(CTL + SCENE_REQUEST_CONTROLLER_HANDLER, 0x77);
  run(lt::lobby_scene_cycle_close::address, 5);
  // The uncover, phase and motion calls belong to the skip branch and must come before the voices;
  // the rest of the sequence is the same as without a skip, so only the first five entries are
  // compared.
  const std::vector<Args> head = {{SKIP_GET}, {WHITE, 4, 0}, {PHASE, 3}, {MOTION, 153}, {VOICE, 10}};
  EXPECT_EQ(std::vector<Args>(log.begin(), log.begin() + 5), head);
  EXPECT_EQ(handler(), 0x77u);
  EXPECT_EQ(step(), 0u);
  psp_store_u8(CTL + SCENE_REQUEST_CONTROLLER_SKIP, 2);  // only 1 is a skip
  run(lt::lobby_scene_cycle_close::address, 5);
  EXPECT_EQ(log[1], (Args{VOICE, 10}));
}

TEST_F(ActivityHandlersTest, Settle4RunsItsFourSteps) {
  constant(0x09B037C0, 0x4444);
  run(lt::lobby_scene_action4_settle::address, 0);
  EXPECT_EQ(log, (std::vector<Args>{{PLAYER_GET}, {ACTION, 4}, {FRAME}}));
  EXPECT_EQ(step(), 1u);
  busy = 1;
  run(lt::lobby_scene_action4_settle::address, 1);  // the action runs: it waits
  EXPECT_EQ(log, (std::vector<Args>{{BUSY}, {FRAME}}));
  EXPECT_EQ(step(), 1u);
  busy = 0;
  run(lt::lobby_scene_action4_settle::address, 1);
  // Here the motion comes before the settle in one frame, while the action 7 handler settles first
  // and sets its motion after a delay.
  EXPECT_EQ(log, (std::vector<Args>{{BUSY}, {MOTION, 154}, {SETTLE}, {FRAME}}));
  EXPECT_EQ(step(), 2u);
  psp_store_u8(MENU + MENU_CONTEXT_WAITING_NOTICES, 3);
  run(lt::lobby_scene_action4_settle::address, 2);  // UI requests pending
  EXPECT_EQ(step(), 2u);
  psp_store_u8(MENU + MENU_CONTEXT_WAITING_NOTICES, 0);
  run(lt::lobby_scene_action4_settle::address, 2);
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(countdown(), 30u);
  // Each frame stores the count less one and hands over when the result is zero or below: 29 runs
  // take 30 down to 1, and the run after the loop reads 1 and finishes.
  for (u32 frame = 1; frame < 30; ++frame) {  // handed over on the 30th frame of step 3
    run(lt::lobby_scene_action4_settle::address, 3);
    EXPECT_EQ(log, (std::vector<Args>{{FRAME}}));
  }
  run(lt::lobby_scene_action4_settle::address, 3);
  EXPECT_EQ(log, (std::vector<Args>{{INSTALL, 0x4444}, {FRAME}}));
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(handler(), 0x4444u);
  run(lt::lobby_scene_action4_settle::address, 4);  // outside its steps: only the frame
  EXPECT_EQ(log, (std::vector<Args>{{FRAME}}));
}

TEST_F(ActivityHandlersTest, Settle7WaitsSixFramesBeforeItsMotion) {
  constant(0x09B037B0, 0x7777);
  run(lt::lobby_scene_action7_settle::address, 0);
  EXPECT_EQ(log, (std::vector<Args>{{PLAYER_GET}, {ACTION, 7}, {FRAME}}));
  busy = 0;
  run(lt::lobby_scene_action7_settle::address, 1);
  EXPECT_EQ(log, (std::vector<Args>{{BUSY}, {SETTLE}, {FRAME}}));
  EXPECT_EQ(countdown(), 6u);
  // A non-zero byte is planted so that the clearing done together with motion 155 can be seen.
  psp_store_u8(ACTIVITY + 1, 9);
  // Five runs take the countdown from 6 to 1 without leaving step 2.
  for (u32 frame = 1; frame < 6; ++frame) run(lt::lobby_scene_action7_settle::address, 2);
  EXPECT_EQ(step(), 2u);
  run(lt::lobby_scene_action7_settle::address, 2);  // the sixth frame
  EXPECT_EQ(log, (std::vector<Args>{{MOTION, 155}, {FRAME}}));
  EXPECT_EQ(psp_load_u8(ACTIVITY + 1), 0u);
  EXPECT_EQ(step(), 3u);
  psp_store_u8(MENU + MENU_CONTEXT_WAITING_NOTICES, 0xFF);  // -1 counts as pending
  run(lt::lobby_scene_action7_settle::address, 3);
  EXPECT_EQ(step(), 3u);
  psp_store_u8(MENU + MENU_CONTEXT_WAITING_NOTICES, 0);
  run(lt::lobby_scene_action7_settle::address, 3);
  EXPECT_EQ(step(), 4u);
  EXPECT_EQ(countdown(), 30u);  // the quiet frames before the hand-over
  // Sets the countdown to its last frame instead of running the other 29.
  psp_store_u32(CTL + SCENE_REQUEST_CONTROLLER_COUNTDOWN, 1);
  run(lt::lobby_scene_action7_settle::address, 4);
  EXPECT_EQ(log, (std::vector<Args>{{INSTALL, 0x7777}, {FRAME}}));
  EXPECT_EQ(step(), 0u);
}

TEST_F(ActivityHandlersTest, Settle5PlaysItsSoundAndReArmsAction6) {
  constant(0x09B037D0, 0x5555);
  run(lt::lobby_scene_action5_settle::address, 0);
  EXPECT_EQ(log, (std::vector<Args>{{PLAYER_GET}, {ACTION, 5}, {FRAME}}));
  EXPECT_EQ(countdown(), 260u);
  EXPECT_EQ(step(), 1u);
  busy = 0;
  run(lt::lobby_scene_action5_settle::address, 1);
  EXPECT_EQ(log, (std::vector<Args>{{PLAYER_GET}, {BUSY}, {PLAY, 1, 6378, 50}, {FLAG_CLEAR}, {MOTION, 156},
                                    {SETTLE}, {FRAME}}));
  EXPECT_EQ(step(), 2u);
  psp_store_u8(MENU + MENU_CONTEXT_WAITING_NOTICES, 1);
  flag101 = 1;
  run(lt::lobby_scene_action5_settle::address, 2);  // waits, and re-arms action 6
  EXPECT_EQ(log, (std::vector<Args>{{PLAYER_GET}, {FLAG_GET}, {FLAG_CLEAR}, {ACTION, 6}, {FRAME}}));
  EXPECT_EQ(step(), 2u);
  // Only the low byte of the flag answer counts, so 0x100 is not a raised flag and action 6 stays
  // out of the log.
  flag101 = 0x100;
  psp_store_u8(MENU + MENU_CONTEXT_WAITING_NOTICES, 0);
  run(lt::lobby_scene_action5_settle::address, 2);
  EXPECT_EQ(log, (std::vector<Args>{{PLAYER_GET}, {FLAG_GET}, {FRAME}}));
  EXPECT_EQ(step(), 3u);
  EXPECT_EQ(countdown(), 30u);
  flag101 = 1;
  psp_store_u8(MENU + MENU_CONTEXT_WAITING_NOTICES, 0);
  // The flag test and the pending test are independent, so one frame can both start action 6 and
  // move on to the quiet frames.
  run(lt::lobby_scene_action5_settle::address, 2);  // the re-arm also when nothing is pending
  EXPECT_EQ(log, (std::vector<Args>{{PLAYER_GET}, {FLAG_GET}, {FLAG_CLEAR}, {ACTION, 6}, {FRAME}}));
  // From 2 the first run leaves 1 and stays in step 3; the second reads 1 and hands over.
  psp_store_u32(CTL + SCENE_REQUEST_CONTROLLER_COUNTDOWN, 2);
  run(lt::lobby_scene_action5_settle::address, 3);
  EXPECT_EQ(step(), 3u);
  run(lt::lobby_scene_action5_settle::address, 3);
  EXPECT_EQ(log, (std::vector<Args>{{PLAYER_GET}, {INSTALL, 0x5555}, {FRAME}}));
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(handler(), 0x5555u);
}

// The hand-over resets the step even if the constant is null and no handler is stored. The old
// handler then begins again from step 0, which the second run shows by starting action 4 anew.
TEST_F(ActivityHandlersTest, SettleWithANullConstantStartsAgain) {
  constant(0x09B037C0, 0);
  psp_store_u32(CTL + SCENE_REQUEST_CONTROLLER_HANDLER, 0x77);
  psp_store_u32(CTL + SCENE_REQUEST_CONTROLLER_COUNTDOWN, 1);
  run(lt::lobby_scene_action4_settle::address, 3);
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(handler(), 0x77u);
  run(lt::lobby_scene_action4_settle::address, 0);
  EXPECT_EQ(log, (std::vector<Args>{{PLAYER_GET}, {ACTION, 4}, {FRAME}}));
}

}  // namespace
