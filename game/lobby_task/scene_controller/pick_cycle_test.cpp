// The pick cycle: its start, the pick screen's answers, the roll until the target or a skip,
// the two hand-overs after the white cover, and the back-out.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/scene_request_controller.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Runs lobby_scene_pick_cycle one step per call, with the functions it calls replaced by fakes
// that log a tag and their operands. run stores the wanted step in the controller, so a test can
// enter at any point of the sequence, then compares log, the next step and the installed handler.
// The skip fakes write and read the controller's real skip byte, so a press noted in one call
// still counts in a later one. The frame call must close every expected log, whatever the step
// did.
constexpr u32 GAME_STATE = 0x08B00000;
constexpr u32 CTL = 0x09B40000, ACTIVITY = 0x08C10000, FADE = 0x08C20000, SOUND = 0x08C30000;
constexpr u32 CAMERA = 0x08C40000, CHARS = 0x08C60000;

using Args = std::vector<u32>;
// Tags that open each log entry. Their values only need to differ from one another.
enum : u32 {
  TOGGLE = 0x7061, DESTROY = 0xDE5, PHASE = 0x9A5, CREATE = 0xC4E, FLAG_CLEAR = 0xFC1, MOTION = 0x307,
  LEVEL = 0x1E7, PLAY = 0x91A, BLACK = 0xFADE, WHITE = 0x3417, PICK_RESET = 0x94E, PICK = 0x91C, STEP_BACK = 0xCB4,
  CAM = 0xCA3, RANDOM = 0x4A4, FLAG_SET = 0xF15, ROLL = 0x4011, SKIP_SET = 0x5E7, TARGET = 0x7A4, SKIP_GET = 0x56E,
  FADE_OUT = 0xF0D, RESET = 0x4E5, INSTALL = 0x3E7, FRAME = 0xF0,
};

class PickCycleTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(gs::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(RANK_SKIP_OBJECT_PTR, ACTIVITY);
    psp_store_u32(SCREEN_FADE_PTR, FADE);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(LOBBY_CHARACTER_LIST_PTR, CHARS);
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 0x222);
    psp_store_u8(GAME_STATE + GAME_STATE_SOUND_LEVEL, 7);
    // First words of the three handler constants: the normal end, the end after a skip, and the
    // back-out. Being non-zero they count as set, and being different they show which handler was
    // installed.
    psp_store_u32(0x09B03710, 0x710);
    psp_store_u32(0x09B03720, 0x720);
    psp_store_u32(0x09B03730, 0x730);
    on(eb::voice_toggle::address, TOGGLE, SOUND, 1);
    on(lt::lobby_chars_destroy_all::address, DESTROY, CHARS, 0);
    on(gs::activity_phase_set::address, PHASE, ACTIVITY, 1);
    on(lt::lobby_chars_create::address, CREATE, CHARS, 1);
    on(gs::activity_flag101_clear::address, FLAG_CLEAR, ACTIVITY, 0);
    on(gs::activity_chars_set_motion::address, MOTION, ACTIVITY, 1);
    // The 127 returned here must come back as the a3 operand of the PLAY entry, so the volume has
    // to be computed before the music starts.
    fake_fn(eb::volume_from_setting::address, [this] {
      log.push_back({LEVEL, reg(R_A1), reg(R_A2)});
      reg(R_V0) = 127;
    });
    // Written out because it also logs t0, which the on helper does not cover.
    fake_fn(eb::sound_slot_play::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND);
      log.push_back({PLAY, reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)});
    });
    on(eb::screen_fade_start_black::address, BLACK, FADE, 2);
    on(eb::screen_fade_start_white::address, WHITE, FADE, 2);
    on(gs::activity_pick_reset::address, PICK_RESET, ACTIVITY, 0);
    fake_fn(gs::activity_pick_screen::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTIVITY);
      log.push_back({PICK});
      reg(R_V0) = pick;
    });
    on(eb::camera_view_step_back_entry::address, STEP_BACK, CAMERA, 1);
    on(eb::camera_request::address, CAM, CAMERA, 3);
    on(gs::activity_random_slot_pick::address, RANDOM, ACTIVITY, 0);
    on(gs::activity_flag101_set::address, FLAG_SET, ACTIVITY, 0);
    on(gs::activity_roll_slots::address, ROLL, ACTIVITY, 0);
    // Stores the byte as well as logging, because step 3 notes a press and then asks ctl_skip_get
    // within the same call.
    fake_fn(lt::ctl_skip_set::address, [this] {
      EXPECT_EQ(reg(R_A0), CTL);
      log.push_back({SKIP_SET});
      psp_store_u8(CTL + SCENE_REQUEST_CONTROLLER_SKIP, 1);
    });
    fake_fn(lt::ctl_skip_get::address, [this] {
      EXPECT_EQ(reg(R_A0), CTL);
      log.push_back({SKIP_GET});
      reg(R_V0) = psp_load_u8(CTL + SCENE_REQUEST_CONTROLLER_SKIP);
    });
    fake_fn(gs::activity_target_reached::address, [this] {
      EXPECT_EQ(reg(R_A0), ACTIVITY);
      log.push_back({TARGET});
      reg(R_V0) = target;
    });
    on(eb::sound_slot_fade_out::address, FADE_OUT, SOUND, 2);
    on(eb::sound_record_reset::address, RESET, SOUND, 1);
    // Logs only the first word of the copied constant, which is enough to tell the three handlers
    // apart.
    fake_fn(eb::member_pointer_is_set::address, [this] {
      EXPECT_EQ(reg(R_A0) % 4, 0u);
      log.push_back({INSTALL, psp_load_u32(reg(R_A0))});
      reg(R_V0) = psp_load_u32(reg(R_A0)) != 0 ? 1 : 0;
    });
    on(lt::lobby_scene_frame_common::address, FRAME, CTL, 0);
  }
  // Fakes a call that only needs its object checked and its operands logged. The operands are
  // taken from a1 upwards, so the count may be at most 3. v0 is left as it was.
  void on(u32 address, u32 code, u32 first, u32 operands) {
    fake_fn(address, [this, code, first, operands] {
      EXPECT_EQ(reg(R_A0), first);
      const int order[] = {R_A1, R_A2, R_A3};
      Args a = {code};
      for (u32 i = 0; i < operands; ++i) a.push_back(reg(order[i]));
      log.push_back(a);
    });
  }
  // The step is overwritten on each call, but the fade word, pad word and skip byte stay as the
  // test last left them.
  void run(u32 step) {
    psp_store_u32(CTL + SCENE_REQUEST_CONTROLLER_STEP, step);
    log.clear();
    reg(R_A0) = CTL;
    call(lt::lobby_scene_pick_cycle::address);
  }
  static u32 step() { return psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_STEP); }
  static u32 handler() { return psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_HANDLER); }
  // Answers for the pick screen and the target test; the zero defaults mean no pick yet and target
  // not reached.
  u32 pick = 0, target = 0;
  std::vector<Args> log;
};

TEST_F(PickCycleTest, StartThenThePickScreen) {
  run(0);
  EXPECT_EQ(log, (std::vector<Args>{{TOGGLE, 0}, {DESTROY}, {PHASE, 1}, {CREATE, 0x222}, {FLAG_CLEAR}, {MOTION, 150},
                                    {LEVEL, 127, 7}, {PLAY, 1, 6637, 127, 0}, {BLACK, 8, 0}, {FRAME}}));
  EXPECT_EQ(step(), 1u);
  // A fade word of 1 means the uncovering still runs, so step 1 makes only the frame call and the
  // pick is not reset yet.
  psp_store_u32(FADE + 28, 1);
  run(1);
  EXPECT_EQ(log, (std::vector<Args>{{FRAME}}));
  psp_store_u32(FADE + 28, 0);
  run(1);
  EXPECT_EQ(log, (std::vector<Args>{{PICK_RESET}, {FRAME}}));
  EXPECT_EQ(step(), 2u);
  struct Case {
    u32 pick, next;
  };
  // The pick screen's answer is compared as a whole word: 0xFF stays at step 2, and only
  // 0xFFFFFFFF backs out to step 10. A 1 starts the roll and goes to step 3.
  const Case CASES[] = {{0, 2}, {2, 2}, {0xFF, 2}, {0xFFFFFFFF, 10}, {1, 3}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.pick);
    pick = c.pick;
    run(2);
    std::vector<Args> expected = {{PICK}};
    if (c.pick == 1)
      expected.insert(expected.end(), {{STEP_BACK, 0}, {CAM, 92, 0, 0}, {RANDOM}, {FLAG_SET}, {ROLL}});
    expected.push_back({FRAME});
    EXPECT_EQ(log, expected);
    EXPECT_EQ(step(), c.next);
  }
}

TEST_F(PickCycleTest, RollEndsOnTheTargetOrASkip) {
  // Only the low byte of the target answer counts, and in 0x100 it is 0.
  target = 0x100;  // not reached: the skip is asked
  run(3);
  EXPECT_EQ(log, (std::vector<Args>{{TARGET}, {SKIP_GET}, {FRAME}}));
  EXPECT_EQ(step(), 3u);
  target = 1;  // reached: the skip is not asked
  run(3);
  EXPECT_EQ(log, (std::vector<Args>{{TARGET}, {WHITE, 4, 1}, {FADE_OUT, 1, 4}, {FRAME}}));
  EXPECT_EQ(step(), 4u);
  psp_store_u32(FADE + 28, 2);
  run(4);
  EXPECT_EQ(log, (std::vector<Args>{{FRAME}}));
  // Fade word 3 counts as idle just as 0 does, so the hand-over happens. With the skip byte still
  // 0 it installs the normal end handler and sets the step back to 0.
  psp_store_u32(FADE + 28, 3);
  run(4);
  EXPECT_EQ(log, (std::vector<Args>{{RESET, 1}, {SKIP_GET}, {INSTALL, 0x710}, {FRAME}}));
  EXPECT_EQ(handler(), 0x710u);
  EXPECT_EQ(step(), 0u);
}

TEST_F(PickCycleTest, ASkipPressEndsTheRollAndChoosesTheOtherHandler) {
  target = 0;
  // The pad word stays set until it is changed below, so it acts on the first step 4 call as well.
  psp_store_u32(PAD_PRESSED_WORD, 0x0001);
  run(3);
  EXPECT_EQ(log, (std::vector<Args>{{SKIP_SET}, {TARGET}, {SKIP_GET}, {WHITE, 4, 1}, {FADE_OUT, 1, 4}, {FRAME}}));
  EXPECT_EQ(step(), 4u);
  // Clearing the byte means that the skip found at the hand-over can only come from the press
  // noted during step 4.
  psp_store_u8(CTL + SCENE_REQUEST_CONTROLLER_SKIP, 0);
  psp_store_u32(FADE + 28, 1);
  run(4);  // a press while the fade runs is noted all the same
  EXPECT_EQ(log, (std::vector<Args>{{SKIP_SET}, {FRAME}}));
  // 0x4000 lacks the skip bit 0x0001, so nothing new is noted. The byte left by the previous call
  // alone selects handler 0x720.
  psp_store_u32(PAD_PRESSED_WORD, 0x4000);
  psp_store_u32(FADE + 28, 0);
  run(4);
  EXPECT_EQ(log, (std::vector<Args>{{RESET, 1}, {SKIP_GET}, {INSTALL, 0x720}, {FRAME}}));
  EXPECT_EQ(handler(), 0x720u);
  EXPECT_EQ(psp_load_u8(CTL + SCENE_REQUEST_CONTROLLER_SKIP), 1u);  // never cleared here
}

// The sound fades over the same 8 frames as the black cover. Only once the fade is idle are the
// sound record reset and the camera view stepped back, before the hand-over.
TEST_F(PickCycleTest, BackingOutCoversInBlack) {
  run(10);
  EXPECT_EQ(log, (std::vector<Args>{{BLACK, 8, 1}, {FADE_OUT, 1, 8}, {FRAME}}));
  EXPECT_EQ(step(), 11u);
  psp_store_u32(FADE + 28, 2);
  run(11);
  EXPECT_EQ(log, (std::vector<Args>{{FRAME}}));
  psp_store_u32(FADE + 28, 0);
  run(11);
  EXPECT_EQ(log, (std::vector<Args>{{RESET, 1}, {STEP_BACK, 0}, {INSTALL, 0x730}, {FRAME}}));
  EXPECT_EQ(handler(), 0x730u);
  // This hand-over enters the next handler at step 2, unlike the step 0 used after the white
  // cover.
  EXPECT_EQ(step(), 2u);
  // Values that match no branch, between the used steps and beyond them: the frame call still runs
  // and the step stays unchanged.
  for (u32 s : {5u, 9u, 12u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(s);
    run(s);
    EXPECT_EQ(log, (std::vector<Args>{{FRAME}}));
    EXPECT_EQ(step(), s);
  }
}

}  // namespace
