// Character 22's event: the set-up behind the cover, a missing character 22 or own character,
// the wait on the event's running byte or a skip, the skip's spawns and markers, and the close.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/eboot/area_manager.h"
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

// The objects lie apart from each other, so the a0 checks in the fakes catch a call made on the
// wrong one.
constexpr u32 GAME_STATE = 0x08B00000;
constexpr u32 CTL = 0x09B40000, CONTEXT = 0x08C00000, EVENT = 0x08C10000, FADE = 0x08C20000;
constexpr u32 SOUND = 0x08C30000, CAMERA = 0x08C40000, PLAYERS = 0x08C50000, PLAYER = 0x08C60000;
constexpr u32 CHARS = 0x08C70000, CHAR22 = 0x08C80000, MENU = 0x08C90000, OBJECTS = 0x08CA0000;
constexpr u32 AREA = 0x08CB0000, AREA_OBJECT = 0x08CC0000, AREA_VTABLE = 0x08CC8000, ENTRIES = 0x08CD0000;
// Addresses of the area object's three virtual functions. They go into its table below and are
// faked like named functions.
constexpr u32 VALUE_FN = 0x08D00000, COUNT_FN = 0x08D00100, ENTRIES_FN = 0x08D00200;

using Args = std::vector<u32>;
// First word of each log entry, naming the call. The values just have to differ from one another.
enum : u32 {
  GET = 0x9E7, D94 = 0xD94, BLACK = 0xFADE, FLAG4 = 0xF4, DESTROY = 0xDE5, CREATE = 0xC4E, FIND = 0xF1D,
  MOTION = 0x307, STEP_BACK0 = 0xCB0, VIEW = 0x71E3, CAM = 0xCA3, VOICE = 0x7C, INSTALL = 0x3E7, FILL = 0xF11,
  RESET_MENU = 0x4E5A, CAM_RESET = 0xCA0, SKIP_SET = 0x5E7, FADE_OUT = 0xF0D, RESET = 0x4E5, TOGGLE = 0x7061,
  LIST_CALL = 0x11C, MARK1A = 0x1A, MARK01 = 0x01, SPAWN = 0x5BA, UPDATE = 0x0BD, DRAW = 0xD4A, STEP_BACK = 0xCB4,
  PROGRESS = 0x9F5, FRAME = 0xF0,
};

// Runs lobby_scene_char22_event one step per call with its callees faked. Each logged call becomes
// a list of its code and operands, so one comparison checks the calls, their order and their
// arguments. The answers that steer the handler are fields that the tests change between runs.
class Char22EventTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(gs::kit_register_module);
    register_module(lt::kit_register_module);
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
    psp_store_u32(AREA_MANAGER_PTR, AREA);
    psp_store_u32(AREA + AREA_MANAGER_AREA_OBJECT, AREA_OBJECT);
    psp_store_u32(AREA_OBJECT, AREA_VTABLE);
    // The handler reads the table through the object's first word and calls the slots at 60, 64
    // and 68, so both links must be in place before step 151.
    psp_store_u32(AREA_VTABLE + 60, VALUE_FN);
    psp_store_u32(AREA_VTABLE + 64, COUNT_FN);
    psp_store_u32(AREA_VTABLE + 68, ENTRIES_FN);
    psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, 5);
    // Shows up as the operand of CREATE, which proves the characters are made for the current
    // area.
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 0x1A);
    // The eye gets 0xE0 to 0xE3 and the target 0x70 to 0x73, so a swapped or shifted copy shows in
    // the VIEW entry.
    for (u32 w = 0; w < 4; ++w) {
      psp_store_u32(0x09B038D0 + 4 * w, 0xE0 + w);
      psp_store_u32(0x09B038E0 + 4 * w, 0x70 + w);
    }
    // First words of the two handover constants: 0x8C0 for a missing character 22 and 0x8F0 for
    // the event's end. The INSTALL entry tells which was used.
    psp_store_u32(0x09B038C0, 0x8C0);
    psp_store_u32(0x09B038F0, 0x8F0);
    // Fetched at the start of every call, so GET opens each log. Setting player to 0 plays a
    // missing own character.
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A1), 5u);
      log.push_back({GET});
      reg(R_V0) = player;
    });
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
    on(lt::lobby_obj_set_motion::address, MOTION, CHAR22, 2);
    on(eb::camera_view_step_back::address, STEP_BACK0, CAMERA, 1);
    // The eye, the target and the field of view lie in the handler's stack frame, so their words
    // are read during the call and not after it. The entry holds the code, four eye words, four
    // target words, the field of view and t0.
    fake_fn(eb::camera_set_view::address, [this] {
      EXPECT_EQ(reg(R_A3) % 4, 0u);  // the field of view in a whole word
      Args a = {VIEW};
      for (u32 w = 0; w < 4; ++w) a.push_back(psp_load_u32(reg(R_A1) + 4 * w));
      for (u32 w = 0; w < 4; ++w) a.push_back(psp_load_u32(reg(R_A2) + 4 * w));
      a.push_back(psp_load_u32(reg(R_A3)));
      a.push_back(reg(R_T0));
      log.push_back(a);
    });
    on(eb::camera_request::address, CAM, CAMERA, 3);
    // Written out because on() logs no further than a3, and this call also takes t0.
    fake_fn(eb::voice_op_by_t0::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND);
      log.push_back({VOICE, reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)});
    });
    // Part of the handover: logs the constant's first word and answers 1 when it is non-zero.
    fake_fn(eb::member_pointer_is_set::address, [this] {
      EXPECT_EQ(reg(R_A0) % 4, 0u);
      log.push_back({INSTALL, psp_load_u32(reg(R_A0))});
      reg(R_V0) = psp_load_u32(reg(R_A0)) != 0 ? 1 : 0;
    });
    on(gs::table390_random_refill::address, FILL, EVENT, 0);
    on(eb::menu_state_bytes_reset::address, RESET_MENU, MENU, 0);
    on(eb::camera_effect_reset::address, CAM_RESET, CAMERA, 0);
    on(lt::ctl_skip_set::address, SKIP_SET, CTL, 0);
    on(eb::sound_slot_fade_out::address, FADE_OUT, SOUND, 2);
    on(eb::sound_record_reset::address, RESET, SOUND, 1);
    on(eb::voice_toggle::address, TOGGLE, SOUND, 1);
    on(gs::managed_list_call_a::address, LIST_CALL, OBJECTS, 0);
    on(gs::spawn_class1a_on_entity::address, MARK1A, PLAYER, 0);
    // Logs a0 instead of checking it, as the call is made for the own character and for character
    // 22.
    fake_fn(gs::spawn_class01_on_entity::address, [this] { log.push_back({MARK01, reg(R_A0), reg(R_A1)}); });
    // The three area functions check their object but log nothing. The handler asks for the count
    // again before each entry, and those calls would swamp the log.
    fake_fn(COUNT_FN, [this] {
      EXPECT_EQ(reg(R_A0), AREA_OBJECT);
      reg(R_V0) = entries;
    });
    fake_fn(ENTRIES_FN, [this] {
      EXPECT_EQ(reg(R_A0), AREA_OBJECT);
      reg(R_V0) = ENTRIES;
    });
    // Adds the index to 0x100, so the value passed on with a spawn shows which entry it was asked
    // for.
    fake_fn(VALUE_FN, [this] {
      EXPECT_EQ(reg(R_A0), AREA_OBJECT);
      reg(R_V0) = 0x100 + reg(R_A1);
    });
    // Logs the entry as an offset from the base, so the 32-byte stride can be read directly.
    fake_fn(gs::spawn_entry_make_objects::address, [this] { log.push_back({SPAWN, reg(R_A0) - ENTRIES, reg(R_A1)}); });
    fake_fn(eb::menu_player_list_update::address, [this] {
      log.push_back({UPDATE});
      reg(R_V0) = list_open;
    });
    on(eb::menu_screen_draw_d::address, DRAW, MENU, 1);
    on(eb::camera_view_step_back_entry::address, STEP_BACK, CAMERA, 1);
    on(eb::progress_flag_set::address, PROGRESS, GAME_STATE, 1);
    on(lt::lobby_scene_frame_common::address, FRAME, CTL, 0);
  }
  // Fakes a call whose a0 must be `first` and logs up to three operands from a1 on; a larger count
  // would run past the register list. v0 is not set, so a function whose result the handler reads
  // needs a fake of its own.
  void on(u32 address, u32 code, u32 first, u32 operands) {
    fake_fn(address, [this, code, first, operands] {
      EXPECT_EQ(reg(R_A0), first);
      const int order[] = {R_A1, R_A2, R_A3};
      Args a = {code};
      for (u32 i = 0; i < operands; ++i) a.push_back(reg(order[i]));
      log.push_back(a);
    });
  }
  // Forces the step and makes one call. The log starts empty each time, while guest memory keeps
  // what earlier runs wrote.
  void run(u32 step) {
    psp_store_u32(CTL + SCENE_REQUEST_CONTROLLER_STEP, step);
    log.clear();
    reg(R_A0) = CTL;
    call(lt::lobby_scene_char22_event::address);
  }
  static u32 step() { return psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_STEP); }
  // Defaults of the usual case: both characters present, the result list open and no spawn
  // entries.
  u32 player = PLAYER, character = CHAR22, list_open = 1, entries = 0;
  std::vector<Args> log;
};

TEST_F(Char22EventTest, SetUpBehindTheCover) {
  psp_store_u8(CTL + SCENE_REQUEST_CONTROLLER_SKIP, 1);  // a skip left from before
  run(0);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {D94, 0, 8, 55}, {BLACK, 8, 1}, {FRAME}}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(CTL + SCENE_REQUEST_CONTROLLER_SKIP), 0u);
  run(1);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {FLAG4}, {FRAME}}));
  EXPECT_EQ(step(), 2u);
  run(2);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {DESTROY}, {FRAME}}));
  psp_store_u32(PLAYER + PLAYER_CHARACTER_PRESENCE_ACTOR, 9);
  // The handler writes x, y and z but not this fourth word. It must still travel with them into
  // the previous position.
  psp_store_u32(PLAYER + PLAYER_CHARACTER_POSITION_QUAD + 12, 0x3F800000);
  psp_store_u32(PLAYER + PLAYER_CHARACTER_CORE_PREVIOUS + 16, 0x5E5E5E5E);  // past the copy
  // A leftover phase that the set-up must put back to 0.
  psp_store_u32(EVENT + GAME_SUB_PROGRESS_EVENT_PHASE, 7);
  run(3);
  // The order matters: the characters are made before character 22 is looked up, and the view is
  // set before the camera request and the voice.
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {CREATE, 0x1A}, {FIND, 22}, {MOTION, 0, 126}, {STEP_BACK0, 1},
                                    {VIEW, 0xE0, 0xE1, 0xE2, 0xE3, 0x70, 0x71, 0x72, 0x73, 0x3F71463B, 0},
                                    {CAM, 87, 0, 0}, {VOICE, 6, 192, 1, 0}, {FRAME}}));
  EXPECT_EQ(psp_load_u8(EVENT + GAME_SUB_PROGRESS_AREA_SOUND_GATE), 1u);
  // The first three words are the handler's own, the fourth is the one stored above. Position and
  // previous position must agree, or the character would seem to have moved.
  const u32 position[] = {0x463F5000, 0x40000000, 0x45F792F6, 0x3F800000};
  for (u32 w = 0; w < 4; ++w) {
    EXPECT_EQ(psp_load_u32(PLAYER + PLAYER_CHARACTER_POSITION_QUAD + 4 * w), position[w]);
    EXPECT_EQ(psp_load_u32(PLAYER + PLAYER_CHARACTER_CORE_PREVIOUS + 4 * w), position[w]);
  }
  EXPECT_EQ(psp_load_u32(PLAYER + PLAYER_CHARACTER_CORE_PREVIOUS + 16), 0x5E5E5E5Eu);
  EXPECT_EQ(psp_load_u32(EVENT + GAME_SUB_PROGRESS_EVENT_PHASE), 0u);
  EXPECT_EQ(psp_load_u32(PLAYER + PLAYER_CHARACTER_YAW), 0x38E4u);
  EXPECT_EQ(psp_load_u16(PLAYER + PLAYER_CHARACTER_YAW_TARGET), 0x38E4u);
  EXPECT_EQ(psp_load_u32(PLAYER + PLAYER_CHARACTER_PRESENCE_ACTOR), 0u);
  EXPECT_EQ(step(), 4u);
  run(4);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {BLACK, 8, 0}, {FRAME}}));
  run(5);
  EXPECT_EQ(step(), 100u);
}

TEST_F(Char22EventTest, MissingCharactersAreHandled) {
  character = 0;
  psp_store_u32(CONTEXT + LOBBY_CONTEXT_MODE, 9);
  run(3);
  // No FRAME entry here: this path leaves the handler without the common scene frame, and no
  // motion, camera or voice call is made.
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {CREATE, 0x1A}, {FIND, 22}, {INSTALL, 0x8C0}}));
  // run() stored 3, so the 0 was written by the handover.
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(psp_load_u32(CONTEXT + LOBBY_CONTEXT_MODE), 0u);  // the lobby is free again
  character = CHAR22;
  // A missing own character does not stop the event: the step still goes on to 4.
  player = 0;
  run(3);
  // Nothing is written through the missing character: a store at address 0 + an offset would
  // fail the test as a bad guest access.
  EXPECT_EQ(step(), 4u);
}

TEST_F(Char22EventTest, TheEventEndsOrIsSkipped) {
  psp_store_u8(EVENT + GAME_SUB_PROGRESS_EVENT_RUNNING, 0);
  psp_store_u32(PAD_PRESSED_WORD, 0x1);
  run(100);  // the end wins over a press
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {FILL}, {RESET_MENU}, {FRAME}}));
  EXPECT_EQ(step(), 200u);
  // Still running and with the button still down, the press now counts and starts the skip behind
  // a new cover.
  psp_store_u8(EVENT + GAME_SUB_PROGRESS_EVENT_RUNNING, 1);
  run(100);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {SKIP_SET}, {FADE_OUT, 1, 8}, {BLACK, 8, 1}, {FRAME}}));
  EXPECT_EQ(step(), 150u);
  // Running without a press: the handler just waits.
  psp_store_u32(PAD_PRESSED_WORD, 0);
  run(100);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {FRAME}}));
  // A fade value of 2 is not idle, so step 150 holds and the clean-up waits until the screen is
  // covered.
  psp_store_u32(FADE + 28, 2);
  run(150);
  EXPECT_EQ(step(), 150u);
  psp_store_u32(FADE + 28, 0);
  run(150);
  // The clean-up of a skip: the sound slot reset, the voice toggled with 0, the object list called
  // and the camera effect reset, before the spawns of step 151.
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {RESET, 1}, {TOGGLE, 0}, {LIST_CALL}, {CAM_RESET}, {FRAME}}));
  EXPECT_EQ(psp_load_u32(EVENT + GAME_SUB_PROGRESS_EVENT_PHASE), 2u);
  EXPECT_EQ(step(), 151u);
}

TEST_F(Char22EventTest, SpawnsAreBoundByTheCountAndTheLimit) {
  struct Case {
    u32 count, limit, handled;
  };
  // An entry is made while its index is below the count and not above the limit, so the number is
  // the smaller of count and limit + 1. With count 5 and limit 2, indices 0, 1 and 2 pass and 3
  // stops: three entries. Limit 0 still lets one through.
  const Case CASES[] = {{0, 5, 0}, {3, 5, 3}, {3, 0, 1}, {5, 2, 3}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.count * 100 + c.limit);
    entries = c.count;
    psp_store_u8(GAME_STATE + GAME_STATE_AREA_VARIANT, c.limit);
    run(151);
    std::vector<Args> expected = {{GET}};
    // Entry i starts 32 * i bytes in and carries the value for the same i: the third gives 64 and
    // 0x102.
    for (u32 i = 0; i < c.handled; ++i) expected.push_back({SPAWN, 32 * i, 0x100 + i});
    // The markers follow the spawns: two calls on the own character, one on character 22 with 0
    // instead of 1, then the uncover.
    expected.insert(expected.end(), {{MARK1A}, {MARK01, PLAYER, 1}, {FIND, 22}, {MARK01, CHAR22, 0}, {BLACK, 8, 0},
                                     {FRAME}});
    EXPECT_EQ(log, expected);
    EXPECT_EQ(step(), 152u);
  }
  character = 0;  // no character: no marker on it
  entries = 0;
  run(151);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {MARK1A}, {MARK01, PLAYER, 1}, {FIND, 22}, {BLACK, 8, 0}, {FRAME}}));
}

TEST_F(Char22EventTest, ResultListAndClose) {
  // A fade still running keeps step 152 waiting, so the result list is not filled yet.
  psp_store_u32(FADE + 28, 1);
  run(152);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {FRAME}}));
  psp_store_u32(FADE + 28, 0);
  run(152);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {FILL}, {RESET_MENU}, {FRAME}}));
  EXPECT_EQ(step(), 200u);
  run(200);
  // While the list is open it is drawn after its update, and the step stays at 200.
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {UPDATE}, {DRAW, 1}, {FRAME}}));
  // An update that answers 0 ends the list: the step moves to 300, where the cover starts.
  list_open = 0;
  run(200);
  EXPECT_EQ(step(), 300u);
  run(300);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {BLACK, 8, 1}, {FRAME}}));
  EXPECT_EQ(step(), 301u);
  run(301);
  // The flag is set before the handover. Unlike the path for a missing character 22, the close
  // still runs the scene frame.
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {STEP_BACK, 1}, {FLAG4}, {PROGRESS, 64}, {INSTALL, 0x8F0}, {FRAME}}));
  EXPECT_EQ(step(), 0u);
  // Numbers between and past the known steps match no branch: the player is fetched and the scene
  // frame runs, nothing else.
  for (u32 s : {6u, 99u, 153u, 302u}) {
    run(s);
    EXPECT_EQ(log, (std::vector<Args>{{GET}, {FRAME}}));
  }
}

}  // namespace
