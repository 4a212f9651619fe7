// Character 23's event: the per-call voice sound, the set-up, a missing character 23, the wait on
// the event's phase or a skip in phases 2 and 3, the two camera views, the skip's sound and the
// close with the spawns, the flagged own character and the closing sound.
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

// Made-up guest addresses for the objects the handler reaches, spaced far apart so that writes to
// one object's fields do not land in another.
constexpr u32 GAME_STATE = 0x08B00000;
constexpr u32 CTL = 0x09B40000, CONTEXT = 0x08C00000, EVENT = 0x08C10000, FADE = 0x08C20000;
constexpr u32 SOUND = 0x08C30000, CAMERA = 0x08C40000, PLAYERS = 0x08C50000, PLAYER = 0x08C60000;
constexpr u32 CHARS = 0x08C70000, CHAR23 = 0x08C80000, MENU = 0x08C90000, OBJECTS = 0x08CA0000;
constexpr u32 AREA = 0x08CB0000, AREA_OBJECT = 0x08CC0000, AREA_VTABLE = 0x08CC8000, ENTRIES = 0x08CD0000;
constexpr u32 VALUE_FN = 0x08D00000, COUNT_FN = 0x08D00100, ENTRIES_FN = 0x08D00200;

using Args = std::vector<u32>;
// Tags that open a log entry and tell which fake was called. Their values are arbitrary but must
// differ from each other, or two different calls would compare as equal.
enum : u32 {
  GET = 0x9E7, QUERY = 0x0E4, VOICE_AT = 0xEFB, D94 = 0xD94, BLACK = 0xFADE, FLAG4 = 0xF4, DESTROY = 0xDE5,
  CREATE = 0xC4E, FIND = 0xF1D, MOTION = 0x307, V14 = 0x814, LIST_CALL = 0x11C, INSTALL = 0x3E7, PICK = 0x91C,
  RESET_MENU = 0x4E5A, CAM_RESET = 0xCA0, VIEW = 0x71E3, SKIP_SET = 0x5E7, TOGGLE = 0x7061, EFFECT_AT = 0xEFA,
  UPDATE = 0x0BD, DRAW = 0xD4A, STEP_BACK0 = 0xCB0, RESTART = 0x4E57, PROGRESS = 0x9F5, SPAWN = 0x5BA,
  MARK1A = 0x1A, MARK01 = 0x01, FRAME = 0xF0,
};

// Runs the handler one call at a time against objects laid out in guest memory, with the functions
// it calls replaced by fakes. The fakes append a tag and chosen arguments to `log`, so comparing
// the log checks calls, order and operands together. The member variables steer what the fakes
// answer.
class Char23EventTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(gs::kit_register_module);
    register_module(lt::kit_register_module);
    // The handler loads its objects through these global pointers, so the fakes can compare a0
    // with the address stored here.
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
    // The area object's first word is its function table. The handler reads its spawn functions
    // from there at byte offsets 60, 64 and 68.
    psp_store_u32(AREA_OBJECT, AREA_VTABLE);
    psp_store_u32(AREA_VTABLE + 60, VALUE_FN);
    psp_store_u32(AREA_VTABLE + 64, COUNT_FN);
    psp_store_u32(AREA_VTABLE + 68, ENTRIES_FN);
    psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, 4);
    psp_store_u16(GAME_STATE + GAME_STATE_AREA_ID, 0x23);
    // Each quad gets its own range and each word its own value, so a logged word shows its source.
    // From 0x09B03910 on they are the end eye, end target, skip eye, skip target and closing sound
    // position.
    for (u32 w = 0; w < 4; ++w) {
      psp_store_u32(0x09B03910 + 4 * w, 0x10 + w);
      psp_store_u32(0x09B03920 + 4 * w, 0x20 + w);
      psp_store_u32(0x09B03930 + 4 * w, 0x30 + w);
      psp_store_u32(0x09B03940 + 4 * w, 0x40 + w);
      psp_store_u32(0x09B03950 + 4 * w, 0x50 + w);
      psp_store_u32(PLAYER + PLAYER_CHARACTER_POSITION_QUAD + 4 * w, 0x90 + w);
    }
    // The two hand-over constants, for character 23 not found and for the normal close. They
    // differ so the log tells the paths apart, and are nonzero so the fake below reports them as
    // set.
    psp_store_u32(0x09B03900, 0x900);
    psp_store_u32(0x09B03960, 0x960);
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A1), 4u);
      log.push_back({GET});
      reg(R_V0) = player;
    });
    // The query is checked but not logged, so expected logs show the voice sound itself and not
    // the question before it.
    fake_fn(eb::voice_query_positive::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND);
      EXPECT_EQ(reg(R_A1), 6u);
      EXPECT_EQ(reg(R_A2), 192u);
      EXPECT_EQ(reg(R_A3), 11u);
      reg(R_V0) = voice;
    });
    fake_fn(eb::sound_effect_request_at_b::address, [this] {
      EXPECT_EQ(reg(R_A0), SOUND);
      log.push_back({VOICE_AT, reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), psp_load_u32(reg(R_T1)), reg(R_T2),
                     reg(R_T3), psp_load_u32(reg(R_SP))});
    });
    on(eb::sound_request_object_d94::address, D94, SOUND, 3);
    on(eb::screen_fade_start_black::address, BLACK, FADE, 2);
    on(lt::lobby_chars_set_flag4::address, FLAG4, CHARS, 0);
    on(lt::lobby_chars_destroy_all::address, DESTROY, CHARS, 0);
    on(lt::lobby_chars_create::address, CREATE, CHARS, 1);
    fake_fn(lt::lobby_char_find_id::address, [this] {
      log.push_back({FIND, reg(R_A1)});
      reg(R_V0) = character;
    });
    on(lt::lobby_obj_set_motion::address, MOTION, CHAR23, 2);
    on(lt::obj_vcall27_8_14::address, V14, PLAYER, 0);
    on(gs::managed_list_call_a::address, LIST_CALL, OBJECTS, 0);
    // The hand-over comes through here with a0 at the constant's copy in the frame, so logging the
    // word behind it shows which handler was chosen.
    fake_fn(eb::member_pointer_is_set::address, [this] {
      EXPECT_EQ(reg(R_A0) % 4, 0u);
      log.push_back({INSTALL, psp_load_u32(reg(R_A0))});
      reg(R_V0) = psp_load_u32(reg(R_A0)) != 0 ? 1 : 0;
    });
    on(gs::table390_random_pick_a::address, PICK, EVENT, 0);
    on(eb::menu_state_bytes_reset::address, RESET_MENU, MENU, 0);
    on(eb::camera_effect_reset::address, CAM_RESET, CAMERA, 0);
    // Logs the first and fourth words of the eye and target, which catches a copy into the frame
    // that stops short or starts at the wrong word.
    fake_fn(eb::camera_set_view::address, [this] {
      EXPECT_EQ(reg(R_A3) % 4, 0u);  // the field of view in a whole word
      log.push_back({VIEW, psp_load_u32(reg(R_A1)), psp_load_u32(reg(R_A1) + 12), psp_load_u32(reg(R_A2)),
                     psp_load_u32(reg(R_A2) + 12), psp_load_u32(reg(R_A3)), reg(R_T0)});
    });
    on(lt::ctl_skip_set::address, SKIP_SET, CTL, 0);
    on(eb::voice_toggle::address, TOGGLE, SOUND, 1);
    // The three stack words are joined with OR, so a single 0 at the end of the entry proves that
    // all three were cleared.
    fake_fn(eb::sound_effect_request_at::address, [this] {
      EXPECT_EQ(reg(R_T2) % 4, 0u);  // a position in whole words
      log.push_back({EFFECT_AT, reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1), psp_load_u32(reg(R_T2)),
                     psp_load_u32(reg(R_T2) + 12), reg(R_T3),
                     psp_load_u32(reg(R_SP)) | psp_load_u32(reg(R_SP) + 4) | psp_load_u32(reg(R_SP) + 8)});
    });
    fake_fn(eb::menu_player_list_update::address, [this] {
      log.push_back({UPDATE});
      reg(R_V0) = list_open;
    });
    on(eb::menu_screen_draw_d::address, DRAW, MENU, 1);
    on(eb::camera_view_step_back::address, STEP_BACK0, CAMERA, 1);
    on(lt::lobby_actor_restart::address, RESTART, PLAYER, 3);
    on(eb::progress_flag_set::address, PROGRESS, GAME_STATE, 1);
    fake_fn(COUNT_FN, [this] { reg(R_V0) = entries; });
    fake_fn(ENTRIES_FN, [] { guest_regs.r[R_V0] = ENTRIES; });
    // Adds 0x100 to the index in a1, so the value logged with a spawn also shows which index the
    // loop passed: index 1 gives 0x101.
    fake_fn(VALUE_FN, [] { guest_regs.r[R_V0] = 0x100 + guest_regs.r[R_A1]; });
    fake_fn(gs::spawn_entry_make_objects::address, [this] { log.push_back({SPAWN, reg(R_A0) - ENTRIES, reg(R_A1)}); });
    on(gs::spawn_class1a_on_entity::address, MARK1A, PLAYER, 0);
    on(gs::spawn_class01_on_entity::address, MARK01, PLAYER, 1);
    on(lt::lobby_scene_frame_common::address, FRAME, CTL, 0);
  }
  // Installs a fake that expects `first` in a0 and logs `code` followed by the next `operands`
  // registers from a1 on. At most three operands fit, as `order` ends at a3. The fake leaves v0
  // alone, so calls whose result the handler reads need their own fake.
  void on(u32 address, u32 code, u32 first, u32 operands) {
    fake_fn(address, [this, code, first, operands] {
      EXPECT_EQ(reg(R_A0), first);
      const int order[] = {R_A1, R_A2, R_A3};
      Args a = {code};
      for (u32 i = 0; i < operands; ++i) a.push_back(reg(order[i]));
      log.push_back(a);
    });
  }
  // Forces the step, empties the log and calls the handler once. Other guest memory carries over
  // between runs, so a test can enter at any step but must set the fields that step reads.
  void run(u32 step) {
    psp_store_u32(CTL + SCENE_REQUEST_CONTROLLER_STEP, step);
    log.clear();
    reg(R_A0) = CTL;
    call(lt::lobby_scene_char23_event::address);
  }
  static u32 step() { return psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_STEP); }
  // The defaults describe the ordinary case: own character present, character 23 found, result
  // list still open, no spawn entries and no voice sound asked for.
  u32 player = PLAYER, character = CHAR23, list_open = 1, entries = 0, voice = 0;
  std::vector<Args> log;
};

TEST_F(Char23EventTest, VoiceSoundOnEveryCallWhenAsked) {
  voice = 1;
  // Step 99 matches no branch, so the log holds just what the handler does around its steps.
  run(99);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {VOICE_AT, 6, 0, 192, 11, 0x90, 2, 0, 0}, {FRAME}}));
  player = 0;  // no own character: no sound at its position
  run(99);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {FRAME}}));
}

TEST_F(Char23EventTest, SetUpAndStart) {
  psp_store_u8(CTL + SCENE_REQUEST_CONTROLLER_SKIP, 1);  // a skip left from before
  run(0);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {D94, 0, 8, 55}, {BLACK, 8, 1}, {FRAME}}));
  EXPECT_EQ(step(), 1u);
  EXPECT_EQ(psp_load_u8(CTL + SCENE_REQUEST_CONTROLLER_SKIP), 0u);
  run(1);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {FLAG4}, {FRAME}}));
  EXPECT_EQ(step(), 2u);
  run(2);
  EXPECT_EQ(step(), 3u);
  // Nonzero values go in first, so the zeros checked after step 3 must have been written by the
  // handler.
  psp_store_u32(PLAYER + PLAYER_CHARACTER_PRESENCE_ACTOR, 9);
  psp_store_u32(EVENT + GAME_SUB_PROGRESS_EVENT_PHASE, 7);
  run(3);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {CREATE, 0x23}, {FIND, 23}, {MOTION, 0, 128}, {V14}, {LIST_CALL}, {FRAME}}));
  EXPECT_EQ(psp_load_u8(EVENT + GAME_SUB_PROGRESS_AREA_SOUND_GATE), 2u);
  EXPECT_EQ(psp_load_u32(EVENT + GAME_SUB_PROGRESS_EVENT_PHASE), 0u);
  EXPECT_EQ(psp_load_u32(PLAYER + PLAYER_CHARACTER_PRESENCE_ACTOR), 0u);
  EXPECT_EQ(step(), 4u);
  run(4);
  EXPECT_EQ(step(), 5u);
  run(5);
  EXPECT_EQ(step(), 100u);
  run(100);
  EXPECT_EQ(psp_load_u32(EVENT + GAME_SUB_PROGRESS_EVENT_PHASE), 1u);
  EXPECT_EQ(step(), 101u);
  // With no character 23 the handler leaves before the motion request and jumps past the common
  // scene frame, which is why the expected log ends at the hand-over without FRAME.
  character = 0;
  psp_store_u32(CONTEXT + LOBBY_CONTEXT_MODE, 9);
  run(3);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {CREATE, 0x23}, {FIND, 23}, {INSTALL, 0x900}}));
  EXPECT_EQ(step(), 0u);
  EXPECT_EQ(psp_load_u32(CONTEXT + LOBBY_CONTEXT_MODE), 0u);  // the lobby is free again
}

TEST_F(Char23EventTest, TheEventEndsByPhase5OrASkipInPhases2And3) {
  struct Case {
    u32 phase, pressed;
    std::vector<Args> calls;
    u32 next;
  };
  // The first row has the skip button down in phase 5 and still takes the end path, because the
  // phase is tested first. The skip range is an unsigned test of phase - 2 < 2: phases 2 and 3
  // give 0 and 1, phase 4 gives 2, and phases 0 and 1 wrap to huge values. The last row presses a
  // button other than the skip bit.
  const Case CASES[] = {
      {5, 0x1, {{GET}, {PICK}, {RESET_MENU}, {CAM_RESET}, {VIEW, 0x10, 0x13, 0x20, 0x23, 0x3F29C91F, 1}, {FRAME}}, 200},
      {2, 0x1, {{GET}, {SKIP_SET}, {BLACK, 8, 1}, {FRAME}}, 150},
      {3, 0x1, {{GET}, {SKIP_SET}, {BLACK, 8, 1}, {FRAME}}, 150},
      {1, 0x1, {{GET}, {FRAME}}, 101},
      {4, 0x1, {{GET}, {FRAME}}, 101},
      {0, 0x1, {{GET}, {FRAME}}, 101},
      {2, 0x4000, {{GET}, {FRAME}}, 101},
  };
  for (const Case& c : CASES) {
    // Packs both inputs into one number for the failure message: phase 2 with 0x4000 reads
    // 0x24000, printed as 147456.
    SCOPED_TRACE(c.phase * 0x10000 + c.pressed);
    psp_store_u32(EVENT + GAME_SUB_PROGRESS_EVENT_PHASE, c.phase);
    psp_store_u32(PAD_PRESSED_WORD, c.pressed);
    run(101);
    EXPECT_EQ(log, c.calls);
    EXPECT_EQ(step(), c.next);
  }
}

TEST_F(Char23EventTest, TheSkipsStepsViewAndSound) {
  // A nonzero word here makes the fade count as busy, so step 150 does nothing but the common
  // frame until it is cleared.
  psp_store_u32(FADE + 28, 1);
  run(150);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {FRAME}}));
  psp_store_u32(FADE + 28, 0);
  run(150);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {TOGGLE, 0}, {CAM_RESET}, {VIEW, 0x30, 0x33, 0x40, 0x43, 0x3F29C91F, 1},
                                    {FRAME}}));
  EXPECT_EQ(psp_load_u32(EVENT + GAME_SUB_PROGRESS_EVENT_PHASE), 4u);
  EXPECT_EQ(step(), 151u);
  run(151);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {BLACK, 8, 0}, {FRAME}}));
  EXPECT_EQ(step(), 152u);
  run(152);
  // The 0x90 and 0x93 are the own character's position words, so the skip sound is placed at the
  // player and not at a fixed point.
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {PICK}, {RESET_MENU}, {EFFECT_AT, 6, 101, 0, 192, 11, 0x90, 0x93, 2, 0},
                                    {FRAME}}));
  EXPECT_EQ(step(), 200u);
}

TEST_F(Char23EventTest, CloseSpawnsFlagsAndSounds) {
  // A closed list answers 0, which moves step 200 on to 300 in the same call.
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
  // The loop handles the smaller of count and limit + 1: count 4 with limit 1 gives 2 entries, and
  // count 0 gives none whatever the limit.
  const Case CASES[] = {{4, 1, true, 2}, {0, 3, false, 0}};
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.count);
    entries = c.count;
    psp_store_u8(GAME_STATE + GAME_STATE_AREA_VARIANT, c.limit);
    // 0xF7 sets every bit except 0x08, so the silent case shows that the other bits do not allow
    // the sound.
    psp_store_u8(GAME_STATE + GAME_STATE_AREA_VARIANT_FLAGS, c.sound ? 0x08 : 0xF7);
    // The top bit is set beforehand to show that the close adds bit 0 and keeps the rest, giving
    // 0x80000001.
    psp_store_u32(PLAYER + PLAYER_CHARACTER_ACTION_FLAGS, 0x80000000);
    run(301);
    std::vector<Args> expected = {{GET}, {STEP_BACK0, 1}, {RESTART, 0, 0, 0}, {FLAG4}, {PROGRESS, 65}};
    // Entries are 32 bytes apart, so entry 1 is expected at offset 32 with value 0x101.
    for (u32 i = 0; i < c.handled; ++i) expected.push_back({SPAWN, 32 * i, 0x100 + i});
    expected.insert(expected.end(), {{MARK1A}, {MARK01, 1}});
    if (c.sound) expected.push_back({EFFECT_AT, 6, 109, 0, 128, 0, 0x50, 0x53, 6, 0});
    // Unlike the path without character 23, the normal close still runs the common scene frame
    // after the hand-over.
    expected.insert(expected.end(), {{INSTALL, 0x960}, {FRAME}});
    EXPECT_EQ(log, expected);
    EXPECT_EQ(psp_load_u32(PLAYER + PLAYER_CHARACTER_ACTION_FLAGS), 0x80000001u);
    EXPECT_EQ(step(), 0u);
  }
  // While the fade is busy, step 301 must leave before any closing work, or the spawns and the
  // progress flag would be repeated on each waiting call.
  psp_store_u32(FADE + 28, 2);
  run(301);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {FRAME}}));
  EXPECT_EQ(step(), 301u);
}

}  // namespace
