// Character 24's event: the set-up with its camera and sound byte, a missing character 24, the
// event's start and end by its phase and running byte or a skip, the skip's sound, and the close
// with the spawns, the markers and the closing sound by the setting bit.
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

// Each object gets its own made-up guest address, so the pointer a faked call receives shows which
// object the handler passed.
constexpr u32 GAME_STATE = 0x08B00000;
constexpr u32 CTL = 0x09B40000, CONTEXT = 0x08C00000, EVENT = 0x08C10000, FADE = 0x08C20000;
constexpr u32 SOUND = 0x08C30000, CAMERA = 0x08C40000, PLAYERS = 0x08C50000, PLAYER = 0x08C60000;
constexpr u32 CHARS = 0x08C70000, CHAR24 = 0x08C80000, MENU = 0x08C90000, OBJECTS = 0x08CA0000;
constexpr u32 AREA = 0x08CB0000, AREA_OBJECT = 0x08CC0000, AREA_VTABLE = 0x08CC8000, ENTRIES = 0x08CD0000;
constexpr u32 VALUE_FN = 0x08D00000, COUNT_FN = 0x08D00100, ENTRIES_FN = 0x08D00200;

using Args = std::vector<u32>;
// Codes that open a log entry and name the faked call. The values only have to differ from each
// other: the two camera step-back entry points have separate codes, so mixing them up fails the
// comparison.
enum : u32 {
  GET = 0x9E7, D94 = 0xD94, BLACK = 0xFADE, STEP_BACK0 = 0xCB0, VIEW = 0x71E3, VOICE = 0x7C, FLAG4 = 0xF4,
  DESTROY = 0xDE5, CREATE = 0xC4E, FIND = 0xF1D, MOTION = 0x307, LIST_CALL = 0x11C, V9 = 0x89, V10 = 0x810,
  INSTALL = 0x3E7, PICK = 0x91C, RESET_MENU = 0x4E5A, SKIP_SET = 0x5E7, TOGGLE = 0x7061, EFFECT_AT = 0xEFA,
  UPDATE = 0x0BD, DRAW = 0xD4A, STEP_BACK = 0xCB4, RESTART = 0x4E57, PROGRESS = 0x9F5, SPAWN = 0x5BA, MARK1A = 0x1A,
  MARK01 = 0x01, FRAME = 0xF0,
};

// Runs the guest handler one step at a time against faked callees. Each fake that matters appends
// its code and operands to the log, so one vector comparison checks which calls were made, their
// order and their arguments. Guest memory carries over from one run to the next within a test.
class Char24EventTest : public GuestTest {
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
    // The area object is reached in three hops: manager to object, the object's first word to its
    // table, then the table's slots at 60, 64 and 68, which lead to the fakes for value, count and
    // entries.
    psp_store_u32(AREA + AREA_MANAGER_AREA_OBJECT, AREA_OBJECT);
    psp_store_u32(AREA_OBJECT, AREA_VTABLE);
    psp_store_u32(AREA_VTABLE + 60, VALUE_FN);
    psp_store_u32(AREA_VTABLE + 64, COUNT_FN);
    psp_store_u32(AREA_VTABLE + 68, ENTRIES_FN);
    // The same 4 is expected in the second argument of the player lookup, which shows that the
    // index is read from the game state.
    psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, 4);
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 0x24);
    // Every word of the four source quads has its own value, so a wrong quad, a swapped pair or a
    // shifted copy shows up in the log. The first two feed the camera view, the third the skip's
    // sound position and the fourth the closing sound position.
    for (u32 w = 0; w < 4; ++w) {
      psp_store_u32(0x09B03970 + 4 * w, 0xE0 + w);
      psp_store_u32(0x09B03980 + 4 * w, 0x70 + w);
      psp_store_u32(0x09B039A0 + 4 * w, 0xA0 + w);
      psp_store_u32(0x09B039B0 + 4 * w, 0xB0 + w);
    }
    // First words of the two handler records. 0x990 is expected when character 24 is missing and
    // 0x9C0 at the normal close, so the log tells the two hand-overs apart.
    psp_store_u32(0x09B03990, 0x990);
    psp_store_u32(0x09B039C0, 0x9C0);
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A1), 4u);
      log.push_back({GET});
      reg(R_V0) = player;
    });
    on(eb::sound_request_object_d94::address, D94, SOUND, 3);
    on(eb::screen_fade_start_black::address, BLACK, FADE, 2);
    on(eb::camera_view_step_back::address, STEP_BACK0, CAMERA, 1);
    // The view arguments arrive as pointers, so the fake logs the words they point to: four
    // through the first, four through the second, then the field of view and the plain last
    // operand.
    fake_fn(eb::camera_set_view::address, [this] {
      EXPECT_EQ(reg(R_A3) % 4, 0u);  // the field of view in a whole word
      Args a = {VIEW};
      for (u32 w = 0; w < 4; ++w) a.push_back(psp_load_u32(reg(R_A1) + 4 * w));
      for (u32 w = 0; w < 4; ++w) a.push_back(psp_load_u32(reg(R_A2) + 4 * w));
      a.push_back(psp_load_u32(reg(R_A3)));
      a.push_back(reg(R_T0));
      log.push_back(a);
    });
    fake_fn(eb::voice_op_by_t0::address, [this] {
      log.push_back({VOICE, reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0)});
    });
    on(lt::lobby_chars_set_flag4::address, FLAG4, CHARS, 0);
    on(lt::lobby_chars_destroy_all::address, DESTROY, CHARS, 0);
    on(lt::lobby_chars_create::address, CREATE, CHARS, 1);
    fake_fn(lt::lobby_char_find_id::address, [this] {
      log.push_back({FIND, reg(R_A1)});
      reg(R_V0) = character;
    });
    on(lt::lobby_obj_set_motion::address, MOTION, CHAR24, 2);
    on(gs::managed_list_call_a::address, LIST_CALL, OBJECTS, 0);
    on(lt::obj_vcall27_8_9::address, V9, PLAYER, 0);
    on(lt::obj_vcall27_8_10::address, V10, PLAYER, 0);
    // Logs the first word of the record passed in, not its address, and answers 1 for a nonzero
    // word. Both seeded records therefore count as set.
    fake_fn(eb::member_pointer_is_set::address, [this] {
      EXPECT_EQ(reg(R_A0) % 4, 0u);
      log.push_back({INSTALL, psp_load_u32(reg(R_A0))});
      reg(R_V0) = psp_load_u32(reg(R_A0)) != 0 ? 1 : 0;
    });
    on(gs::table390_random_pick_b::address, PICK, EVENT, 0);
    on(eb::menu_state_bytes_reset::address, RESET_MENU, MENU, 0);
    on(lt::ctl_skip_set::address, SKIP_SET, CTL, 0);
    on(eb::voice_toggle::address, TOGGLE, SOUND, 1);
    fake_fn(eb::sound_effect_request_at::address, [this] {
      EXPECT_EQ(reg(R_T2) % 4, 0u);  // a position in whole words
      EXPECT_EQ(reg(R_A0), SOUND);
      // Only the first and fourth position words are logged, enough to tell which quad was used.
      // The three stack operands are ORed into one value, which is 0 only if all three are 0.
      log.push_back({EFFECT_AT, reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), psp_load_u32(reg(R_T2)),
                     psp_load_u32(reg(R_T2) + 12), reg(R_T3),
                     psp_load_u32(reg(R_SP)) | psp_load_u32(reg(R_SP) + 4) | psp_load_u32(reg(R_SP) + 8)});
    });
    fake_fn(eb::menu_player_list_update::address, [this] {
      log.push_back({UPDATE});
      reg(R_V0) = list_open;
    });
    on(eb::menu_screen_draw_d::address, DRAW, MENU, 1);
    on(eb::camera_view_step_back_entry::address, STEP_BACK, CAMERA, 1);
    on(lt::lobby_actor_restart::address, RESTART, PLAYER, 3);
    on(eb::progress_flag_set::address, PROGRESS, GAME_STATE, 1);
    fake_fn(COUNT_FN, [this] { reg(R_V0) = entries; });
    fake_fn(ENTRIES_FN, [] { guest_regs.r[R_V0] = ENTRIES; });
    // Adds the index argument to 0x100, so the value passed on to a spawn reveals which index was
    // asked for: index 1 gives 0x101.
    fake_fn(VALUE_FN, [] { guest_regs.r[R_V0] = 0x100 + guest_regs.r[R_A1]; });
    // Logs the entry as an offset from the start of the list, which makes the 32-byte stride
    // visible.
    fake_fn(gs::spawn_entry_make_objects::address, [this] { log.push_back({SPAWN, reg(R_A0) - ENTRIES, reg(R_A1)}); });
    on(gs::spawn_class1a_on_entity::address, MARK1A, PLAYER, 0);
    on(gs::spawn_class01_on_entity::address, MARK01, PLAYER, 1);
    on(lt::lobby_scene_frame_common::address, FRAME, CTL, 0);
  }
  // Installs a fake that checks the first argument and logs the next few. Operands must be 0 to 3,
  // because the register table holds three. The fake sets no return value, so callees whose result
  // matters have their own fakes above.
  void on(u32 address, u32 code, u32 first, u32 operands) {
    fake_fn(address, [this, code, first, operands] {
      EXPECT_EQ(reg(R_A0), first);
      const int order[] = {R_A1, R_A2, R_A3};
      Args a = {code};
      for (u32 i = 0; i < operands; ++i) a.push_back(reg(order[i]));
      log.push_back(a);
    });
  }
  // Makes one handler call at the given step. The log is cleared first, so it holds that call
  // alone, while the step word afterwards shows where the handler went.
  void run(u32 step) {
    psp_store_u32(CTL + SCENE_REQUEST_CONTROLLER_STEP, step);
    log.clear();
    reg(R_A0) = CTL;
    call(lt::lobby_scene_char24_event::address);
  }
  static u32 step() { return psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_STEP); }
  // Bit 3 is the only bit set in 0x0A and clear in 0xF7. Bit 1 is set in both and the other bits
  // go the opposite way, so a handler testing any other single bit would fail.
  static void sounds(bool on) { psp_store_u8(GAME_STATE + GAME_STATE_AREA_VARIANT_FLAGS, on ? 0x0A : 0xF7); }
  // What the fakes answer, changed by a test before a run: a zero player or character stands for a
  // missing one, and a zero list_open for a closed result list.
  u32 player = PLAYER, character = CHAR24, list_open = 1, entries = 0;
  std::vector<Args> log;
};

TEST_F(Char24EventTest, SetUpWithTheCameraAndTheVoice) {
  psp_store_u8(CTL + SCENE_REQUEST_CONTROLLER_SKIP, 1);  // a skip left from before
  run(0);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {D94, 0, 8, 55}, {BLACK, 8, 1}, {FRAME}}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(CTL + SCENE_REQUEST_CONTROLLER_SKIP), 0u);
  // Step 1 runs with the setting bit on and then off. Only the voice call depends on it; the sound
  // byte must become 1 both times, so it is cleared before each run.
  for (bool on : {true, false}) {
    SCOPED_TRACE(on);
    sounds(on);
    psp_store_u8(SOUND + 0x562465, 0);
    run(1);
    std::vector<Args> expected = {{GET}, {STEP_BACK0, 1}, {VIEW, 0xE0, 0xE1, 0xE2, 0xE3, 0x70, 0x71, 0x72, 0x73,
                                                          0x3F75BE0B, 1}};
    if (on) expected.push_back({VOICE, 6, 128, 0, 0});
    expected.insert(expected.end(), {{FLAG4}, {FRAME}});
    EXPECT_EQ(log, expected);
    EXPECT_EQ(psp_load_u8(SOUND + 0x562465), 1u);
    EXPECT_EQ(step(), 2u);
  }
  run(2);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {DESTROY}, {FRAME}}));
  EXPECT_EQ(step(), 3u);
  // Nonzero seeds, so the zeros checked after step 3 can only come from the handler's own writes.
  psp_store_u32(PLAYER + PLAYER_CHARACTER_PRESENCE_ACTOR, 9);
  psp_store_u32(EVENT + GAME_SUB_PROGRESS_EVENT_PHASE, 7);
  run(3);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {CREATE, 0x24}, {FIND, 24}, {MOTION, 0, 127}, {LIST_CALL}, {V9}, {FRAME}}));
  EXPECT_EQ(psp_load_u8(EVENT + GAME_SUB_PROGRESS_AREA_SOUND_GATE), 3u);
  EXPECT_EQ(psp_load_u32(EVENT + GAME_SUB_PROGRESS_EVENT_PHASE), 0u);
  EXPECT_EQ(psp_load_u32(PLAYER + PLAYER_CHARACTER_PRESENCE_ACTOR), 0u);
  EXPECT_EQ(step(), 4u);
  run(4);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {BLACK, 8, 0}, {FRAME}}));
  EXPECT_EQ(step(), 5u);
  run(5);
  // The set-up ends by jumping from step 5 to 100, not to 6.
  EXPECT_EQ(step(), 100u);
  run(100);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {V10}, {FRAME}}));
  EXPECT_EQ(step(), 101u);
}

TEST_F(Char24EventTest, MissingCharacters) {
  character = 0;
  psp_store_u32(CONTEXT + LOBBY_CONTEXT_MODE, 9);
  run(3);
  // No frame call closes this log: without character 24 the handler hands over and leaves early,
  // with the step back at 0.
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {CREATE, 0x24}, {FIND, 24}, {INSTALL, 0x990}}));
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(psp_load_u32(CONTEXT + LOBBY_CONTEXT_MODE), 0u);  // the lobby is free again
  character = CHAR24;
  // With the character back but no own player, steps 3 and 100 must leave out their virtual calls
  // on the player and still end with the frame.
  player = 0;
  run(3);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {CREATE, 0x24}, {FIND, 24}, {MOTION, 0, 127}, {LIST_CALL}, {FRAME}}));
  run(100);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {FRAME}}));
}

TEST_F(Char24EventTest, TheEventStartsThenEndsOrIsSkipped) {
  // Step 101 waits for phase 1 exactly. Phase 3 must not pass either, so a value left by an
  // earlier event cannot be taken for the start.
  for (u32 phase : {0u, 2u, 3u}) {
    psp_store_u32(EVENT + GAME_SUB_PROGRESS_EVENT_PHASE, phase);
    run(101);
    EXPECT_EQ(step(), 101u);
  }
  psp_store_u32(EVENT + GAME_SUB_PROGRESS_EVENT_PHASE, 1);
  run(101);
  EXPECT_EQ(step(), 102u);
  struct Case {
    u32 phase, running, pressed;
    std::vector<Args> calls;
    u32 next;
  };
  // The event is over only when the phase is 3 and the running byte is 0. A skip needs bit 0 of
  // the pressed word, so 0x4000 changes nothing, and phase 2 with the byte at 0 keeps waiting.
  const Case CASES[] = {
      {3, 0, 0x1, {{GET}, {PICK}, {RESET_MENU}, {FRAME}}, 200},  // the end wins over a press
      {3, 1, 0x1, {{GET}, {SKIP_SET}, {BLACK, 8, 1}, {FRAME}}, 150},  // still running: the press counts
      {1, 0, 0x4000, {{GET}, {FRAME}}, 102},
      {2, 0, 0, {{GET}, {FRAME}}, 102},
  };
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.phase * 100 + c.running * 10 + c.pressed);
    psp_store_u32(EVENT + GAME_SUB_PROGRESS_EVENT_PHASE, c.phase);
    psp_store_u8(EVENT + GAME_SUB_PROGRESS_EVENT_RUNNING, c.running);
    psp_store_u32(PAD_PRESSED_WORD, c.pressed);
    run(102);
    EXPECT_EQ(log, c.calls);
    EXPECT_EQ(step(), c.next);
  }
}

TEST_F(Char24EventTest, TheSkipsStepsAndSound) {
  // A nonzero word at offset 28 of the fade object holds the step back: step 150 makes no calls of
  // its own until it reads 0.
  psp_store_u32(FADE + 28, 1);
  run(150);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {FRAME}}));
  psp_store_u32(FADE + 28, 0);
  run(150);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {TOGGLE, 0}, {LIST_CALL}, {FRAME}}));
  EXPECT_EQ(psp_load_u32(EVENT + GAME_SUB_PROGRESS_EVENT_PHASE), 2u);
  EXPECT_EQ(step(), 151u);
  run(151);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {BLACK, 8, 0}, {FRAME}}));
  EXPECT_EQ(step(), 152u);
  // The third skip step makes the same two result calls as a normal end, then adds the skip's
  // sound at the third seeded quad, 0xA0 to 0xA3.
  run(152);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {PICK}, {RESET_MENU}, {EFFECT_AT, 6, 101, 0, 192, 11, 0xA0, 0xA3, 2, 0},
                                    {FRAME}}));
  EXPECT_EQ(step(), 200u);
}

TEST_F(Char24EventTest, CloseSpawnsMarksAndSounds) {
  // While the list reports open it is drawn again and the step stays; once it reports 0, step 200
  // moves on to 300.
  run(200);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {UPDATE}, {DRAW, 1}, {FRAME}}));
  list_open = 0;
  run(200);
  EXPECT_EQ(step(), 300u);
  run(300);
  EXPECT_EQ(step(), 301u);
  struct Case {
    u32 count, limit;
    bool sound;
    u32 handled;
  };
  // The number of spawns is the smaller of the count and the limit plus one: 4 entries with limit
  // 1 give 2, none with limit 3 give 0, and 2 with limit 0 give 1.
  const Case CASES[] = {{4, 1, true, 2}, {0, 3, false, 0}, {2, 0, true, 1}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.count * 10 + c.limit);
    entries = c.count;
    psp_store_u8(GAME_STATE + GAME_STATE_AREA_VARIANT, c.limit);
    sounds(c.sound);
    // Set to 1 before each case, so the 0 checked below proves that the close clears the byte with
    // or without the closing sound.
    psp_store_u8(SOUND + 0x562465, 1);
    run(301);
    std::vector<Args> expected = {{GET}, {STEP_BACK, 1}, {RESTART, 0, 0, 0}, {FLAG4}, {PROGRESS, 97}};
    for (u32 i = 0; i < c.handled; ++i) expected.push_back({SPAWN, 32 * i, 0x100 + i});
    expected.insert(expected.end(), {{MARK1A}, {MARK01, 1}});
    // The closing sound comes after both markers and before the hand-over, and only with the
    // setting bit on.
    if (c.sound) expected.push_back({EFFECT_AT, 6, 109, 0, 128, 0, 0xB0, 0xB3, 6, 0});
    expected.insert(expected.end(), {{INSTALL, 0x9C0}, {FRAME}});
    EXPECT_EQ(log, expected);
    EXPECT_EQ(psp_load_u8(SOUND + 0x562465), 0u);
    EXPECT_EQ(step(), 0u);
  }
  // The value 2 holds the close back just as 1 held step 150, so the wait is for zero and not for
  // one particular value.
  psp_store_u32(FADE + 28, 2);
  run(301);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {FRAME}}));
  // Step numbers with no work of their own: the handler still fetches the player and runs the
  // frame, and leaves the step as it was.
  for (u32 s : {6u, 103u, 153u, 302u}) {
    run(s);
    EXPECT_EQ(log, (std::vector<Args>{{GET}, {FRAME}}));
    EXPECT_EQ(step(), s);
  }
}

}  // namespace
