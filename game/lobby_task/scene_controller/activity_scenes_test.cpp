// The activity's scenes: the slot fee check's two ways out, the jingle intros' steps and
// reduced frame, and the respawn behind its cover.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/eboot/scene_request_controller.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// These are guest addresses, spaced so that a field stored for one object cannot land in another.
// The fakes compare the first argument with them, so a call made on the wrong object fails even
// when its other arguments are right.
constexpr u32 GAME_STATE = 0x08B00000;
constexpr u32 CTL = 0x09B40000, CONTEXT = 0x08C00000, ACTIVITY = 0x08C10000, MENU = 0x08C20000;
constexpr u32 FADE = 0x08C30000, SOUND = 0x08C40000, CAMERA = 0x08C50000, PLAYERS = 0x08C60000;
constexpr u32 PLAYER = 0x08C70000, CHARS = 0x08C80000, LIGHTS = 0x08C90000, OBJECTS = 0x08CA0000;
constexpr u32 AREA = 0x08CB0000;
constexpr u32 TEXT = 0x08CC0000;

using Args = std::vector<u32>;
// A tag opens each log entry and tells which fake ran, so the values only have to differ from each
// other. The fixed u32 type lets a tag stand next to register values in a braced Args without a
// cast.
enum : u32 {
  FRAME = 0xF0, BUSY = 0xB5, COUNT = 0xC03, FEE = 0xFEE, TEXT_OF = 0x7E7, PUSH = 0x9B5, BLACK = 0xFADE,
  FADE_OUT = 0xF0D, SET_FLAG = 0x5F1, INSTALL = 0x3E7, GET = 0x9E7, STEP_BACK = 0xCB4, ACTION = 0xAC7,
  PHASE = 0x9A5, LEVEL = 0x1E7, PLAY = 0x91A, PLAY_CAT = 0x9CA, CAM = 0xCA3, FLAG_CLEAR = 0xFC1, TOGGLE = 0x7061,
  TARGET = 0x7A4, SLOT_BUSY = 0x5B0, RESET = 0x4E5, CAM_RESET = 0xCA0, PROGRESS = 0x9F5,
  R_PMF = 0x9F0, R_HEAP = 0x9F1, R_INPUT = 0x9F2, R_CAM = 0x9F3, R_MATRIX = 0x9F4, R_UPDATE = 0x9F5A,
  R_DRAW = 0x9F6, R_AREA_UPDATE = 0x9F7, R_AREA_16 = 0x9F8, R_AREA_V = 0x9F9, R_RENDER = 0x9FA,
  SUPPRESS = 0x699, FADE_IN = 0xF1A, RESTART = 0x4E57, DESTROY = 0xDE5, PREPARE = 0x94E, CREATE = 0xC4E,
  MARKS = 0x3A4, AREA_MARKS = 0xA3A, AREA_CHECK = 0xA3C, MARK_ALL = 0x3A11,
};

// Runs the real scene bodies against faked helpers. Each fake appends its tag and chosen argument
// registers to one log, so comparing the log checks which calls were made, with what arguments and
// in what order. State the bodies write themselves, such as the step or the mode, is read back
// from guest memory.
class ActivityScenesTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(gs::kit_register_module);
    register_module(lt::kit_register_module);
    // The bodies reach their objects through these global pointers, so each pointer must be filled
    // before a scene runs; the receiver checks in the fakes then confirm that the right one was
    // loaded.
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(LOBBY_OBJECT_PTR, CONTEXT);
    psp_store_u32(RANK_SKIP_OBJECT_PTR, ACTIVITY);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(SCREEN_FADE_PTR, FADE);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    psp_store_u32(LOBBY_CHARACTER_LIST_PTR, CHARS);
    psp_store_u32(LIGHT_SET_PTR, LIGHTS);
    psp_store_u32(OBJECT_MANAGER_PTR, OBJECTS);
    psp_store_u32(AREA_MANAGER_PTR, AREA);
    // Both values are nonzero, so a body that failed to load them would show: the 4 is checked in
    // the player table fake, and the 5 appears in the log as {LEVEL, 127, 5}.
    psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, 4);
    psp_store_u8(GAME_STATE + GAME_STATE_SOUND_LEVEL, 5);
    // The two message ids the fee check reads: 0x44 is posted when no slot is in state 3, 0x42
    // when the balance is too low.
    psp_store_u16(0x09B04F44, 0x44);
    psp_store_u16(0x09B04F42, 0x42);
    answer(gs::activity_action_busy::address, BUSY, ACTIVITY, 0, &busy);
    answer(gs::activity_state3_slot_count::address, COUNT, ACTIVITY, 0, &count);
    answer(gs::slot_fee_for_count::address, FEE, ACTIVITY, 1, &fee);
    fake_fn(lt::lobby_msg_text::address, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      log.push_back({TEXT_OF, reg(R_A1)});
      // The returned address carries the id, so the later push shows that this very text was
      // passed on: id 0x44 gives TEXT + 0x44.
      reg(R_V0) = TEXT + reg(R_A1);
    });
    on(eb::ui_request_push_word::address, PUSH, MENU, 1);
    on(eb::screen_fade_start_black::address, BLACK, FADE, 2);
    on(eb::sound_slot_fade_out::address, FADE_OUT, SOUND, 2);
    on(eb::sound_slot_set_flag::address, SET_FLAG, SOUND, 2);
    // Stands in for the check made during a hand-over. It logs the first word of the handler
    // constant copied to the frame and reports it as set when that word is nonzero, so a test
    // picks the outcome by what it stores at the constant's address.
    fake_fn(eb::member_pointer_is_set::address, [this] {
      EXPECT_EQ(reg(R_A0) % 4, 0u);  // the copy on the frame, in whole words
      log.push_back({INSTALL, psp_load_u32(reg(R_A0))});
      reg(R_V0) = psp_load_u32(reg(R_A0)) != 0 ? 1 : 0;
    });
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      EXPECT_EQ(reg(R_A1), 4u);
      log.push_back({GET});
      reg(R_V0) = PLAYER;
    });
    on(eb::camera_view_step_back_entry::address, STEP_BACK, CAMERA, 1);
    on(lt::gs_mark_then_vcall27::address, ACTION, PLAYER, 1);
    on(gs::activity_phase_set::address, PHASE, ACTIVITY, 1);
    fake_fn(eb::volume_from_setting::address, [this] {
      log.push_back({LEVEL, reg(R_A1), reg(R_A2)});
      // A fixed level that differs from both inputs, 127 and 5; seeing 90 as the fourth item of a
      // PLAY entry proves that the result was passed on to the player.
      reg(R_V0) = 90;
    });
    // Written out because the fifth argument travels in t0, which the general recorder does not
    // read.
    fake_fn(eb::sound_slot_play::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND);
      log.push_back({PLAY, reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)});
    });
    on(eb::sound_play_by_category::address, PLAY_CAT, SOUND, 2);
    on(eb::camera_request::address, CAM, CAMERA, 3);
    on(gs::activity_flag101_clear::address, FLAG_CLEAR, ACTIVITY, 0);
    on(eb::voice_toggle::address, TOGGLE, SOUND, 1);
    answer(gs::activity_target_reached::address, TARGET, ACTIVITY, 0, &target);
    answer(eb::sound_slot_busy::address, SLOT_BUSY, SOUND, 1, &slot_busy);
    on(eb::sound_record_reset::address, RESET, SOUND, 1);
    on(eb::camera_effect_reset::address, CAM_RESET, CAMERA, 0);
    on(eb::progress_flag_set::address, PROGRESS, GAME_STATE, 1);
    on(lt::pmf_invoke_if_set::address, R_PMF, CHARS, 0);
    fake_fn(lt::heap_slot7_op::address, [this] { log.push_back({R_HEAP}); });
    on(lt::own_player_input::address, R_INPUT, CONTEXT, 0);
    on(eb::camera_mode_update::address, R_CAM, CAMERA, 0);
    on(eb::model_camera_matrix_copy::address, R_MATRIX, LIGHTS, 0);
    on(gs::managed_objects_update::address, R_UPDATE, OBJECTS, 0);
    on(gs::managed_objects_draw::address, R_DRAW, OBJECTS, 0);
    on(eb::area_objects_update::address, R_AREA_UPDATE, AREA, 0);
    on(eb::area_objects_call16::address, R_AREA_16, AREA, 0);
    on(eb::area_record_vcall::address, R_AREA_V, AREA, 0);
    on(eb::render_object_query::address, R_RENDER, AREA, 0);
    on(gs::game_state_byte_69936_set::address, SUPPRESS, ACTIVITY, 0);
    on(eb::sound_slot_fade_in::address, FADE_IN, SOUND, 2);
    on(lt::lobby_actor_restart::address, RESTART, PLAYER, 3);
    on(lt::lobby_chars_destroy_all::address, DESTROY, CHARS, 0);
    on(gs::activity_prepare::address, PREPARE, ACTIVITY, 0);
    on(lt::lobby_chars_create::address, CREATE, CHARS, 1);
    on(gs::activity_marks_clear::address, MARKS, ACTIVITY, 0);
    on(eb::area_marks_clear::address, AREA_MARKS, AREA, 0);
    on(eb::area_current_check::address, AREA_CHECK, AREA, 0);
    on(lt::lobby_chars_mark_all::address, MARK_ALL, CHARS, 0);
    // The full scene frame is faked as one call and leaves a single FRAME entry, while the reduced
    // frame is expanded inside the intro bodies, so its calls are faked one by one.
    on(lt::lobby_scene_frame_common::address, FRAME, CTL, 0);
  }
  // Records a call that needs no answer. The operands count how many registers from a1 on are
  // logged, three at most because the order array holds three; v0 is left as it was.
  void on(u32 address, u32 code, u32 first, u32 operands) {
    fake_fn(address, [this, code, first, operands] {
      EXPECT_EQ(reg(R_A0), first);
      const int order[] = {R_A1, R_A2, R_A3};
      Args a = {code};
      for (u32 i = 0; i < operands; ++i) a.push_back(reg(order[i]));
      log.push_back(a);
    });
  }
  // Records a call and answers it through v0. The value is read through the pointer when the call
  // happens, so a test can change the member between runs without registering the fake again. Any
  // nonzero operand count logs a1 alone.
  void answer(u32 address, u32 code, u32 first, u32 operands, const u32* value) {
    fake_fn(address, [this, code, first, operands, value] {
      EXPECT_EQ(reg(R_A0), first);
      Args a = {code};
      if (operands != 0) a.push_back(reg(R_A1));
      log.push_back(a);
      reg(R_V0) = *value;
    });
  }
  // Forces the step, empties the log and makes one call, which stands for one frame of the scene.
  // Other guest state carries over from run to run, so the fade word, the countdown and the mode
  // keep what the previous run or the test left there.
  void run(u32 address, u32 step) {
    psp_store_u32(CTL + SCENE_REQUEST_CONTROLLER_STEP, step);
    log.clear();
    reg(R_A0) = CTL;
    call(address);
  }
  static u32 step() { return psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_STEP); }
  static u32 handler() { return psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_HANDLER); }
  // The expected order of the reduced frame's calls, which the intros make in each step, including
  // steps that match no branch.
  static std::vector<Args> reduced_frame() {
    return {{R_PMF}, {R_HEAP}, {R_INPUT}, {R_CAM}, {R_MATRIX}, {R_UPDATE}, {R_DRAW}, {R_AREA_UPDATE}, {R_AREA_16},
            {R_AREA_V}, {R_RENDER}};
  }
  // Appends the reduced frame after the step's own calls, since the intro bodies run it last.
  static std::vector<Args> with_frame(std::vector<Args> v) {
    for (const Args& a : reduced_frame()) v.push_back(a);
    return v;
  }
  // The answers are whole words although several callers test only the low byte, which lets tests
  // set higher bits and check the masking.
  u32 busy = 0, count = 0, fee = 0, target = 0, slot_busy = 0;
  std::vector<Args> log;
};

TEST_F(ActivityScenesTest, FeeCheckWaitsForTheActionThenCounts) {
  const u32 H = lt::lobby_scene_slot_fee_check::address;
  busy = 1;
  psp_store_u8(CTL + SCENE_REQUEST_CONTROLLER_SKIP, 1);
  run(H, 0);
  EXPECT_EQ(log, (std::vector<Args>{{BUSY}, {FRAME}}));
  EXPECT_EQ(step(), 0u);
  busy = 0;
  run(H, 0);
  EXPECT_EQ(psp_load_u8(CTL + SCENE_REQUEST_CONTROLLER_SKIP), 0u);
  EXPECT_EQ(step(), 1u);
  struct Case {
    u32 count, fee, balance;
    std::vector<Args> calls;
    u32 next;
  };
  const Case CASES[] = {
      {0, 0, 0, {{COUNT}, {TEXT_OF, 0x44}, {PUSH, TEXT + 0x44}, {FRAME}}, 10},    // nothing to pay for
      {5, 300, 299, {{COUNT}, {FEE, 5}, {TEXT_OF, 0x42}, {PUSH, TEXT + 0x42}, {FRAME}}, 10},  // too little
      {5, 300, 300, {{COUNT}, {FEE, 5}, {FRAME}}, 2},                            // exactly enough
      {2, 0xFFFFFFFF, 0xFFFFFFFE, {{COUNT}, {FEE, 2}, {TEXT_OF, 0x42}, {PUSH, TEXT + 0x42}, {FRAME}}, 10},  // signed
  };
  for (const Case& c : CASES) {
    // Labels the row in a failure message: the rows with five slots give 5299 and 5300.
    SCOPED_TRACE(c.count * 1000 + c.balance);
    count = c.count;
    fee = c.fee;
    psp_store_u32(GAME_STATE + GAME_STATE_BALANCE, c.balance);
    run(H, 1);
    EXPECT_EQ(log, c.calls);
    EXPECT_EQ(step(), c.next);
    EXPECT_EQ(psp_load_u32(GAME_STATE + GAME_STATE_BALANCE), c.balance);  // nothing is deducted
  }
}

TEST_F(ActivityScenesTest, FeePaidCoversAndHandsOver) {
  const u32 H = lt::lobby_scene_slot_fee_check::address;
  psp_store_u32(0x09B036F0, 0xFA1D);
  run(H, 2);
  EXPECT_EQ(log, (std::vector<Args>{{BLACK, 8, 1}, {FADE_OUT, 0, 8}, {FRAME}}));
  EXPECT_EQ(step(), 3u);
  // In these tests 1 and 2 in this word mean the fade is still running, while 0 and 3 count as
  // idle.
  psp_store_u32(FADE + 28, 2);
  run(H, 3);
  EXPECT_EQ(log, (std::vector<Args>{{FRAME}}));
  psp_store_u32(FADE + 28, 3);
  run(H, 3);
  EXPECT_EQ(log, (std::vector<Args>{{SET_FLAG, 0, 1}, {INSTALL, 0xFA1D}, {FRAME}}));
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(handler(), 0xFA1Du);
  // No branch handles these steps, so the body falls through to the scene frame alone.
  for (u32 s : {4u, 9u, 12u}) {
    run(H, s);
    EXPECT_EQ(log, (std::vector<Args>{{FRAME}}));
  }
}

TEST_F(ActivityScenesTest, FeeRefusedPlaysTheActionAndHandsOver) {
  const u32 H = lt::lobby_scene_slot_fee_check::address;
  psp_store_u32(0x09B03700, 0x4EF5);
  run(H, 10);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {STEP_BACK, 0}, {ACTION, 1}, {FRAME}}));
  EXPECT_EQ(step(), 11u);
  // Only the low byte counts: 0x101 masks to 1 and keeps waiting, while 0x100 below masks to 0 and
  // ends the wait.
  busy = 0x101;
  run(H, 11);
  EXPECT_EQ(log, (std::vector<Args>{{BUSY}, {FRAME}}));
  busy = 0x100;
  psp_store_u32(CONTEXT + LOBBY_CONTEXT_MODE, 53);
  run(H, 11);
  EXPECT_EQ(log, (std::vector<Args>{{BUSY}, {INSTALL, 0x4EF5}, {FRAME}}));
  EXPECT_EQ(psp_load_u32(CONTEXT + LOBBY_CONTEXT_MODE), 0u);
  EXPECT_EQ(step(), 0u);
}

TEST_F(ActivityScenesTest, TargetIntroRunsItsSteps) {
  const u32 H = lt::lobby_scene_intro_target_sequence::address;
  run(H, 0);
  EXPECT_EQ(log, with_frame({{PHASE, 4}, {BLACK, 16, 0}, {LEVEL, 127, 5}, {PLAY, 1, 6640, 90, 0}, {CAM, 89, 0, 0},
                             {FLAG_CLEAR}, {TOGGLE, 0}}));
  EXPECT_EQ(psp_load_u32(CONTEXT + LOBBY_CONTEXT_MODE), 39u);
  EXPECT_EQ(psp_load_u8(CONTEXT + LOBBY_CONTEXT_BUSY), 1u);
  EXPECT_EQ(step(), 1u);
  // Keeps the uncover running so that step 1 lasts long enough for the countdown to reach zero.
  psp_store_u32(FADE + 28, 1);
  run(H, 1);  // countdown 2 -> 1
  EXPECT_EQ(log, reduced_frame());
  run(H, 1);  // 1 -> 0: the second toggle
  EXPECT_EQ(log, with_frame({{TOGGLE, 0}}));
  // The countdown is still decremented, from 0 to 0xFFFFFFFF, and the toggle needs exactly zero,
  // so it does not repeat.
  run(H, 1);  // the countdown no longer calls
  EXPECT_EQ(log, reduced_frame());
  EXPECT_EQ(step(), 1u);
  psp_store_u32(FADE + 28, 0);
  run(H, 1);
  EXPECT_EQ(step(), 2u);
  target = 0x101;  // only the low byte counts: 1
  run(H, 2);
  EXPECT_EQ(log, with_frame({{TARGET}, {BLACK, 8, 1}, {FADE_OUT, 1, 8}}));
  EXPECT_EQ(step(), 3u);
  psp_store_u32(0x09B037F0, 0x1A7);
  run(H, 3);
  EXPECT_EQ(log, with_frame({{CAM_RESET}, {RESET, 1}, {PROGRESS, 51}, {INSTALL, 0x1A7}}));
  EXPECT_EQ(step(), 0u);
  run(H, 4);
  EXPECT_EQ(log, reduced_frame());
}

TEST_F(ActivityScenesTest, TargetIntroWaitsForTheTargetAndTheCover) {
  const u32 H = lt::lobby_scene_intro_target_sequence::address;
  target = 0;
  run(H, 2);
  EXPECT_EQ(log, with_frame({{TARGET}}));
  EXPECT_EQ(step(), 2u);
  // The target must answer exactly 1; another nonzero value such as 2 keeps the scene in step 2.
  target = 2;
  run(H, 2);
  EXPECT_EQ(step(), 2u);
  psp_store_u32(FADE + 28, 2);
  run(H, 3);
  EXPECT_EQ(log, reduced_frame());
  // A step 1 that ends on its first call makes no second toggle.
  psp_store_u32(FADE + 28, 0);
  // Step 0 loads the countdown with 2. The one call of step 1 takes it to 1, and the idle fade
  // moves the scene to step 2 in that same call, before zero is reached.
  run(H, 0);
  run(H, 1);
  EXPECT_EQ(log, reduced_frame());
  EXPECT_EQ(step(), 2u);
}

TEST_F(ActivityScenesTest, JingleIntroWaitsForItsJingle) {
  const u32 H = lt::lobby_scene_intro_jingle_sequence::address;
  // There is no LEVEL entry here, because this intro plays by category and passes no level itself.
  run(H, 0);
  EXPECT_EQ(log, with_frame({{PHASE, 5}, {BLACK, 16, 0}, {PLAY_CAT, 1, 6639}, {CAM, 85, 0, 0}, {FLAG_CLEAR},
                             {TOGGLE, 0}}));
  slot_busy = 1;
  run(H, 2);
  EXPECT_EQ(log, with_frame({{SLOT_BUSY, 1}}));
  EXPECT_EQ(step(), 2u);
  // The low byte is 0, so the jingle counts as ended. The slot is reset before the cover starts,
  // and no fade-out is needed.
  slot_busy = 0x100;
  run(H, 2);
  EXPECT_EQ(log, with_frame({{SLOT_BUSY, 1}, {RESET, 1}, {BLACK, 8, 1}}));
  EXPECT_EQ(step(), 3u);
  psp_store_u32(FADE + 28, 1);
  run(H, 3);
  EXPECT_EQ(log, reduced_frame());
  psp_store_u32(FADE + 28, 3);
  psp_store_u32(0x09B03800, 0);  // null: stays installed with step 0
  psp_store_u32(CTL + SCENE_REQUEST_CONTROLLER_HANDLER, 0x77);
  run(H, 3);
  EXPECT_EQ(log, with_frame({{INSTALL, 0}}));
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(handler(), 0x77u);
}

TEST_F(ActivityScenesTest, RespawnPlaysOutItsJingleBehindTheCover) {
  const u32 H = lt::lobby_scene_respawn_sequence::address;
  run(H, 0);
  EXPECT_EQ(log, (std::vector<Args>{{SUPPRESS}, {LEVEL, 127, 5}, {PLAY, 1, 6642, 90, 0}, {FRAME}}));
  EXPECT_EQ(step(), 1u);
  slot_busy = 1;
  run(H, 1);
  EXPECT_EQ(log, (std::vector<Args>{{SLOT_BUSY, 1}, {FRAME}}));
  slot_busy = 0;
  run(H, 1);
  EXPECT_EQ(log, (std::vector<Args>{{SLOT_BUSY, 1}, {RESET, 1}, {BLACK, 8, 1}, {FRAME}}));
  EXPECT_EQ(step(), 2u);
  psp_store_u32(FADE + 28, 2);
  run(H, 2);
  EXPECT_EQ(log, (std::vector<Args>{{FRAME}}));
  psp_store_u32(FADE + 28, 0);
  psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 0x777);
  // Fills x, y, z and w with a pattern, so that a component the respawn failed to write would be
  // noticed.
  for (u32 w = 0; w < 4; ++w) psp_store_u32(PLAYER + PLAYER_CHARACTER_POSITION_QUAD + 4 * w, 0x11111111);
  psp_store_u32(PLAYER + PLAYER_CHARACTER_SPOT, 5);
  psp_store_u16(PLAYER + PLAYER_CHARACTER_YAW_TARGET, 5);
  psp_store_u32(PLAYER + PLAYER_CHARACTER_YAW, 5);
  // The order matters: the old characters are destroyed before the activity is prepared and new
  // ones are created for the area, and the uncover starts last so the rebuilding stays hidden.
  run(H, 2);
  EXPECT_EQ(log, (std::vector<Args>{{SET_FLAG, 0, 0}, {FADE_IN, 0, 8}, {GET}, {RESTART, 0, 0, 0}, {PHASE, 0},
                                    {DESTROY}, {PREPARE}, {CREATE, 0x777}, {CAM_RESET}, {BLACK, 8, 0}, {FRAME}}));
  // The body stores raw bit patterns; reading them as floats confirms that 0x459D5800 is 5035.0
  // and 0x45A0F000 is 5150.0.
  EXPECT_EQ(psp_load_float(PLAYER + PLAYER_CHARACTER_POSITION_QUAD), 5035.0f);
  EXPECT_EQ(psp_load_u32(PLAYER + PLAYER_CHARACTER_POSITION_QUAD + 4), 0u);
  EXPECT_EQ(psp_load_float(PLAYER + PLAYER_CHARACTER_POSITION_QUAD + 8), 5150.0f);
  EXPECT_EQ(psp_load_u32(PLAYER + PLAYER_CHARACTER_POSITION_QUAD + 12), 0u);
  EXPECT_EQ(psp_load_u32(PLAYER + PLAYER_CHARACTER_SPOT), 0u);
  EXPECT_EQ(psp_load_u16(PLAYER + PLAYER_CHARACTER_YAW_TARGET), 0u);
  EXPECT_EQ(psp_load_u32(PLAYER + PLAYER_CHARACTER_YAW), 0u);
  EXPECT_EQ(step(), 3u);
}

TEST_F(ActivityScenesTest, RespawnMarksTheCharactersFromThreeSlots) {
  const u32 H = lt::lobby_scene_respawn_sequence::address;
  psp_store_u32(0x09B037E0, 0x4E59);
  struct Case {
    u32 count;
    bool marks;
  };
  // The comparison with three is signed: 2 is below it, 3 is not and marks the characters, and
  // 0xFFFFFFFF counts as -1 and marks nothing.
  const Case CASES[] = {{2, false}, {3, true}, {5, true}, {0, false}, {0xFFFFFFFF, false}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.count);
    count = c.count;
    // Set again for each row because every hand-over clears both, and a leftover zero would prove
    // nothing.
    psp_store_u32(CONTEXT + LOBBY_CONTEXT_MODE, 7);
    psp_store_u8(CTL + SCENE_REQUEST_CONTROLLER_SKIP, 1);
    run(H, 3);
    std::vector<Args> expected = {{MARKS}, {AREA_MARKS}, {AREA_CHECK}, {COUNT}};
    if (c.marks) expected.push_back({MARK_ALL});
    expected.insert(expected.end(), {{INSTALL, 0x4E59}, {FRAME}});
    EXPECT_EQ(log, expected);
    EXPECT_EQ(psp_load_u32(CONTEXT + LOBBY_CONTEXT_MODE), 0u);
    EXPECT_EQ(psp_load_u8(CTL + SCENE_REQUEST_CONTROLLER_SKIP), 0u);
    EXPECT_EQ(step(), 0u);
  }
  // With the fade running, step 3 must neither clear marks nor hand over.
  psp_store_u32(FADE + 28, 1);
  run(H, 3);
  EXPECT_EQ(log, (std::vector<Args>{{FRAME}}));
  run(H, 4);
  EXPECT_EQ(log, (std::vector<Args>{{FRAME}}));
}

}  // namespace
