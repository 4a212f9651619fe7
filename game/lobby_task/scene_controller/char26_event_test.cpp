// Character 26's event: the set-up behind the cover, a missing character 26 or own character,
// the wait on the event's phase or a skip, the skip's steps, the list screen and the close.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_sub/game_sub_progress.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/eboot/scene_request_controller.h"
#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;
namespace gs = game::game_sub;

// Guest addresses standing in for the game's objects. Neighbouring blocks lie at least 0x10000
// bytes apart, so a field written through the wrong object pointer lands in another block instead
// of on the field a test reads back.
constexpr u32 GAME_STATE = 0x08B00000;
constexpr u32 CTL = 0x09B40000, CONTEXT = 0x08C00000, EVENT = 0x08C10000, FADE = 0x08C20000;
constexpr u32 SOUND = 0x08C30000, CAMERA = 0x08C40000, PLAYERS = 0x08C50000, PLAYER = 0x08C60000;
constexpr u32 CHARS = 0x08C70000, CHAR26 = 0x08C80000, MENU = 0x08C90000, OBJECTS = 0x08CA0000;

using Args = std::vector<u32>;
// The first word of each log entry, naming the callee. The values carry no further meaning here;
// they only have to differ from one another so that two calls cannot be mistaken in a comparison.
enum : u32 {
  GET = 0x9E7, D94 = 0xD94, BLACK = 0xFADE, FLAG4 = 0xF4, DESTROY = 0xDE5, CREATE = 0xC4E, FIND = 0xF1D,
  MOTION = 0x307, VIEW = 0x71E3, VCALL = 0x823, INSTALL = 0x3E7, FILL = 0xF11, RESET_MENU = 0x4E5A,
  CAM_RESET = 0xCA0, SKIP_SET = 0x5E7, FADE_OUT = 0xF0D, RESET = 0x4E5, TOGGLE = 0x7061, LIST_CALL = 0x11C,
  MARK1A = 0x1A, MARK01 = 0x01, UPDATE = 0x0BD, DRAW = 0xD4A, STEP_BACK = 0xCB4, PROGRESS = 0x9F5, FRAME = 0xF0,
};

// Runs the handler one call at a time with every listed callee replaced by a fake. Each fake
// appends its code and chosen operands to `log`, and the tests compare the whole log, so a missing
// call, an extra call and a changed order all fail. Effects that are not calls are checked by
// reading guest memory after the run.
class Char26EventTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(gs::kit_register_module);
    register_module(lt::kit_register_module);
    // The handler reaches its objects through these global pointers, so they must be filled before
    // the first run. The fakes then check that a0 holds the matching block.
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(LOBBY_OBJECT_PTR, CONTEXT);
    psp_store_u32(GAME_SUB_PROGRESS_PTR, EVENT);
    psp_store_u32(SCREEN_FADE_PTR, FADE);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    psp_store_u32(LOBBY_CHARACTER_LIST_PTR, CHARS);
    psp_store_u32(MENU_CONTEXT_PTR, MENU);
    psp_store_u32(OBJECT_MANAGER_PTR, OBJECTS);
    // Index 5 must come back as a1 of the player lookup, and area 0x1A as the operand of the
    // CREATE entry.
    psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, 5);
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 0x1A);
    for (u32 w = 0; w < 4; ++w) {
      // Two vectors of four words for the camera view. Every word is different, so the VIEW entry
      // shows both which vector was passed in which argument and whether its words kept their
      // order.
      psp_store_u32(0x09B03A10 + 4 * w, 0xE0 + w);
      psp_store_u32(0x09B03A20 + 4 * w, 0x70 + w);
    }
    // First words of the two constants used at a hand-over. The INSTALL entry logs the word, which
    // tells the exits apart: 0xA00 when character 26 is missing, 0xA30 at the normal close.
    psp_store_u32(0x09B03A00, 0xA00);
    psp_store_u32(0x09B03A30, 0xA30);
    // `player` is read when the fake runs, not when it is registered, so a test can set it to 0
    // between runs to take the own character away.
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYERS);
      EXPECT_EQ(reg(R_A1), 5u);
      log.push_back({GET});
      reg(R_V0) = player;
    });
    // The last number given to `on` is how many registers after a0 are logged; here a1 to a3,
    // giving entries such as {D94, 0, 8, 55}.
    on(eb::sound_request_object_d94::address, D94, SOUND, 3);
    on(eb::screen_fade_start_black::address, BLACK, FADE, 2);
    on(lt::lobby_chars_set_flag4::address, FLAG4, CHARS, 0);
    on(lt::lobby_chars_destroy_all::address, DESTROY, CHARS, 0);
    on(lt::lobby_chars_create::address, CREATE, CHARS, 1);
    fake_fn(lt::lobby_char_find_id::address, [this] {
      EXPECT_EQ(reg(R_A0), CHARS);
      log.push_back({FIND, reg(R_A1)});
      reg(R_V0) = character;
    });
    on(lt::lobby_obj_set_motion::address, MOTION, CHAR26, 2);
    // Logs what the pointers lead to rather than the pointers themselves, so the expectation does
    // not depend on where the handler keeps its copies. An entry has eleven words: the code, two
    // vectors of four, the word behind a3, and t0, which carries the fifth argument.
    fake_fn(eb::camera_set_view::address, [this] {
      EXPECT_EQ(reg(R_A3) % 4, 0u);  // the field of view in a whole word
      EXPECT_EQ(reg(R_A0), CAMERA);
      EXPECT_EQ(reg(R_A1) % 4, 0u);
      EXPECT_EQ(reg(R_A2) % 4, 0u);
      Args a = {VIEW};
      for (u32 w = 0; w < 4; ++w) a.push_back(psp_load_u32(reg(R_A1) + 4 * w));
      for (u32 w = 0; w < 4; ++w) a.push_back(psp_load_u32(reg(R_A2) + 4 * w));
      a.push_back(psp_load_u32(reg(R_A3)));
      a.push_back(reg(R_T0));
      log.push_back(a);
    });
    // The pair change through slot 27 may leave an actor in +756: the event clears it before and after.
    fake_fn(lt::obj_vcall27_8_23::address, [this] {
      EXPECT_EQ(reg(R_A0), PLAYER);
      EXPECT_EQ(psp_load_u32(PLAYER + PLAYER_CHARACTER_PRESENCE_ACTOR), 0u);
      // Leaves a nonzero actor behind on purpose. The field can read 0 after the run only if the
      // handler clears it a second time, after this call.
      psp_store_u32(PLAYER + PLAYER_CHARACTER_PRESENCE_ACTOR, 0x77);
      log.push_back({VCALL});
    });
    fake_fn(eb::member_pointer_is_set::address, [this] {
      EXPECT_EQ(reg(R_A0) % 4, 0u);
      // Logs the first word of the constant behind a0 and answers 1 when it is not zero.
      log.push_back({INSTALL, psp_load_u32(reg(R_A0))});
      reg(R_V0) = psp_load_u32(reg(R_A0)) != 0 ? 1 : 0;
    });
    on(gs::table390_random_bonus_fill::address, FILL, EVENT, 0);
    on(eb::menu_state_bytes_reset::address, RESET_MENU, MENU, 0);
    on(eb::camera_effect_reset::address, CAM_RESET, CAMERA, 0);
    on(lt::ctl_skip_set::address, SKIP_SET, CTL, 0);
    on(eb::sound_slot_fade_out::address, FADE_OUT, SOUND, 2);
    on(eb::sound_record_reset::address, RESET, SOUND, 1);
    on(eb::voice_toggle::address, TOGGLE, SOUND, 1);
    on(gs::managed_list_call_a::address, LIST_CALL, OBJECTS, 0);
    on(gs::spawn_class1a_on_entity::address, MARK1A, PLAYER, 0);
    on(gs::spawn_class01_on_entity::address, MARK01, PLAYER, 1);
    fake_fn(eb::menu_player_list_update::address, [this] {
      EXPECT_EQ(reg(R_A0), MENU);
      EXPECT_EQ(reg(R_A1), 0u);
      log.push_back({UPDATE});
      reg(R_V0) = list_open;
    });
    on(eb::menu_screen_draw_d::address, DRAW, MENU, 1);
    on(eb::camera_view_step_back_entry::address, STEP_BACK, CAMERA, 1);
    on(eb::progress_flag_set::address, PROGRESS, GAME_STATE, 1);
    on(lt::lobby_scene_frame_common::address, FRAME, CTL, 0);
  }
  // Registers a fake that checks a0 against `first` and logs the following registers. `operands`
  // may be at most 3, the length of `order`. The values are captured by copy because the fake runs
  // long after this function has returned.
  void on(u32 address, u32 code, u32 first, u32 operands) {
    fake_fn(address, [this, code, first, operands] {
      EXPECT_EQ(reg(R_A0), first);
      const int order[] = {R_A1, R_A2, R_A3};
      Args a = {code};
      for (u32 i = 0; i < operands; ++i) a.push_back(reg(order[i]));
      log.push_back(a);
    });
  }
  // Plays one call of the handler at the given step. Only the step and the log are reset; the fade
  // word, the event's phase and the other fields keep what earlier runs or the test left there, so
  // a test must set those it depends on.
  void run(u32 step) {
    psp_store_u32(CTL + SCENE_REQUEST_CONTROLLER_STEP, step);
    log.clear();
    reg(R_A0) = CTL;
    call(lt::lobby_scene_char26_event::address);
  }
  static u32 step() { return psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_STEP); }
  u32 player = PLAYER, character = CHAR26, list_open = 1;
  std::vector<Args> log;
};

TEST_F(Char26EventTest, SetUpBehindTheCover) {
  // Set to 1 beforehand so that the 0 read after step 0 proves a write.
  psp_store_u8(CTL + SCENE_REQUEST_CONTROLLER_SKIP, 1);
  run(0);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {D94, 0, 8, 55}, {BLACK, 8, 1}, {FRAME}}));
  EXPECT_EQ(psp_load_u8(CTL + SCENE_REQUEST_CONTROLLER_SKIP), 0u);
  EXPECT_EQ(step(), 1u);
  // The word at +28 of the fade decides whether a waiting step moves on. In these tests 2 and 1
  // hold the step, while 3 and 0 release it.
  psp_store_u32(FADE + 28, 2);
  run(1);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {FRAME}}));
  psp_store_u32(FADE + 28, 3);
  run(1);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {FLAG4}, {FRAME}}));
  EXPECT_EQ(step(), 2u);
  run(2);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {DESTROY}, {FRAME}}));
  EXPECT_EQ(step(), 3u);
  // The bits of 1.0 in the fourth word of the position. They are expected afterwards in both the
  // position and the previous position, which shows that all four words are carried over. The
  // actor and the phase below get nonzero values so that their clearing can be seen.
  psp_store_u32(PLAYER + PLAYER_CHARACTER_POSITION_QUAD + 12, 0x3F800000);
  psp_store_u32(PLAYER + PLAYER_CHARACTER_PRESENCE_ACTOR, 9);
  psp_store_u32(EVENT + GAME_SUB_PROGRESS_EVENT_PHASE, 7);
  run(3);
  // Character 26 must be created before it is looked up, and found before it gets its motion.
  // 0x3F75BE0B is the field of view as float bits, about 0.95993, which is 55 degrees in radians.
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {CREATE, 0x1A}, {FIND, 26}, {MOTION, 0, 129},
                                    {VIEW, 0xE0, 0xE1, 0xE2, 0xE3, 0x70, 0x71, 0x72, 0x73, 0x3F75BE0B, 0}, {VCALL},
                                    {FRAME}}));
  EXPECT_EQ(psp_load_u8(EVENT + GAME_SUB_PROGRESS_AREA_SOUND_GATE), 5u);
  EXPECT_EQ(psp_load_u32(EVENT + GAME_SUB_PROGRESS_EVENT_PHASE), 0u);
  // Float bits of x 15175.0, y -17.0, z 2214.0 and the 1.0 stored above.
  const u32 position[] = {0x466D1C00, 0xC1880000, 0x450A6000, 0x3F800000};
  for (u32 w = 0; w < 4; ++w) {
    EXPECT_EQ(psp_load_u32(PLAYER + PLAYER_CHARACTER_POSITION_QUAD + 4 * w), position[w]);
    EXPECT_EQ(psp_load_u32(PLAYER + PLAYER_CHARACTER_CORE_PREVIOUS + 4 * w), position[w]);
  }
  // The target is a halfword while the yaw itself is a full word, so the second check also
  // requires the upper half of the yaw to be 0.
  EXPECT_EQ(psp_load_u16(PLAYER + PLAYER_CHARACTER_YAW_TARGET), 0x471Cu);
  EXPECT_EQ(psp_load_u32(PLAYER + PLAYER_CHARACTER_YAW), 0x471Cu);
  EXPECT_EQ(psp_load_u32(PLAYER + PLAYER_CHARACTER_PRESENCE_ACTOR), 0u);
  EXPECT_EQ(step(), 4u);
  run(4);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {BLACK, 8, 0}, {FRAME}}));
  EXPECT_EQ(step(), 5u);
  psp_store_u32(FADE + 28, 1);
  run(5);
  EXPECT_EQ(step(), 5u);
  psp_store_u32(FADE + 28, 0);
  run(5);
  EXPECT_EQ(step(), 100u);
}

TEST_F(Char26EventTest, MissingCharactersAreHandled) {
  character = 0;
  psp_store_u32(CONTEXT + LOBBY_CONTEXT_MODE, 12);
  run(3);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {CREATE, 0x1A}, {FIND, 26}, {INSTALL, 0xA00}}));  // no scene frame
  EXPECT_EQ(psp_load_u32(CONTEXT + LOBBY_CONTEXT_MODE), 0u);
  // The run began at step 3; the hand-over puts the step back to 0, where the next handler starts.
  EXPECT_EQ(step(), 0u);
  character = CHAR26;
  player = 0;  // no own character: the scene is set without it
  run(3);
  // Same calls as with an own character except VCALL, which needs the player object.
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {CREATE, 0x1A}, {FIND, 26}, {MOTION, 0, 129},
                                    {VIEW, 0xE0, 0xE1, 0xE2, 0xE3, 0x70, 0x71, 0x72, 0x73, 0x3F75BE0B, 0}, {FRAME}}));
  // Nothing is written through the missing character: a store at address 0 + an offset would
  // fail the test as a bad guest access.
  EXPECT_EQ(step(), 4u);
}

TEST_F(Char26EventTest, TheEventEndsByItsPhaseOrASkip) {
  struct Case {
    u32 phase, pressed;
    std::vector<Args> calls;
    u32 next;
  };
  // Bit 0x0001 of the pressed word is the skip: 0x4001 contains it and starts the skip at step
  // 150, 0x4000 does not and the wait goes on.
  const Case CASES[] = {
      {0, 0, {{GET}, {FRAME}}, 100},
      {2, 0, {{GET}, {FRAME}}, 100},  // only 3 ends the wait
      {3, 0x1, {{GET}, {FILL}, {RESET_MENU}, {CAM_RESET}, {FRAME}}, 200},  // the end wins over a press
      {1, 0x4001, {{GET}, {SKIP_SET}, {FADE_OUT, 1, 8}, {BLACK, 8, 1}, {FRAME}}, 150},
      {1, 0x4000, {{GET}, {FRAME}}, 100},
  };
  for (const Case& c : CASES) {
    // Phase in the upper half, buttons in the lower: phase 1 with 0x4001 is reported as 81921.
    SCOPED_TRACE(c.phase * 0x10000 + c.pressed);
    psp_store_u32(EVENT + GAME_SUB_PROGRESS_EVENT_PHASE, c.phase);
    psp_store_u32(PAD_PRESSED_WORD, c.pressed);
    run(100);
    EXPECT_EQ(log, c.calls);
    EXPECT_EQ(step(), c.next);
  }
}

TEST_F(Char26EventTest, TheSkipsSteps) {
  psp_store_u32(FADE + 28, 2);
  run(150);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {FRAME}}));
  psp_store_u32(FADE + 28, 0);
  run(150);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {RESET, 1}, {TOGGLE, 0}, {LIST_CALL}, {CAM_RESET}, {FRAME}}));
  EXPECT_EQ(psp_load_u32(EVENT + GAME_SUB_PROGRESS_EVENT_PHASE), 2u);
  EXPECT_EQ(step(), 151u);
  psp_store_u32(FADE + 28, 2);  // step 151 runs without a fade test
  run(151);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {MARK1A}, {MARK01, 1}, {BLACK, 8, 0}, {FRAME}}));
  EXPECT_EQ(step(), 152u);
  run(152);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {FRAME}}));
  psp_store_u32(FADE + 28, 3);
  run(152);
  // The same two calls as at the event's normal end, but without CAM_RESET, which the skip already
  // made in step 150.
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {FILL}, {RESET_MENU}, {FRAME}}));
  EXPECT_EQ(step(), 200u);
}

TEST_F(Char26EventTest, ListScreenThenTheClose) {
  run(200);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {UPDATE}, {DRAW, 1}, {FRAME}}));
  // A nonzero word whose low byte is 0 has to count as closed, so the result must not be tested as
  // a whole word against zero.
  list_open = 0x100;
  run(200);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {UPDATE}, {FRAME}}));
  EXPECT_EQ(step(), 300u);
  run(300);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {BLACK, 8, 1}, {FRAME}}));
  EXPECT_EQ(step(), 301u);
  psp_store_u32(FADE + 28, 1);
  run(301);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {FRAME}}));
  psp_store_u32(FADE + 28, 0);
  // Nonzero values that the close must leave alone, in contrast to the exit for a missing
  // character 26, which sets the mode to 0.
  psp_store_u32(CONTEXT + LOBBY_CONTEXT_MODE, 12);
  psp_store_u8(CONTEXT + LOBBY_CONTEXT_BUSY, 1);
  run(301);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {STEP_BACK, 1}, {FLAG4}, {PROGRESS, 61}, {INSTALL, 0xA30}, {FRAME}}));
  EXPECT_EQ(psp_load_u32(CONTEXT + LOBBY_CONTEXT_MODE), 12u);  // left as it is
  EXPECT_EQ(psp_load_u8(CONTEXT + LOBBY_CONTEXT_BUSY), 1u);
  EXPECT_EQ(step(), 0u);
  // Numbers next to the steps in use. A step without a branch still makes the lookup and the scene
  // frame and keeps its number, so the handler would stay there until something else changes the
  // step.
  for (u32 s : {6u, 99u, 101u, 149u, 153u, 199u, 201u, 302u}) {
    run(s);
    EXPECT_EQ(log, (std::vector<Args>{{GET}, {FRAME}}));
    EXPECT_EQ(step(), s);
  }
}

}  // namespace
