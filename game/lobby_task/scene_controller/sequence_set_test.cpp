// The sequence-set handler: sequence 0 with its conversation and equipment restore, sequence 10's
// long countdown, sequence 20's camera wait, the covers of 30, 40 and 50 that continue elsewhere,
// and the steps that do nothing.
#include <gtest/gtest.h>

#include <vector>

#include "game/kit/guest_test.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/eboot/scene_request_controller.h"
#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

namespace {

namespace lt = game::lobby_task;
namespace eb = game::eboot;

// Made-up guest addresses, all different, so a fake that compares a0 notices when the handler
// passes the wrong object.
constexpr u32 GAME_STATE = 0x08B00000;
constexpr u32 CTL = 0x09B40000, CONTEXT = 0x08C00000, FADE = 0x08C20000, SOUND = 0x08C30000;
constexpr u32 CAMERA = 0x08C40000, PLAYERS = 0x08C50000, PLAYER = 0x08C60000, PLAYER_VTABLE = 0x08C68000;
constexpr u32 MOTION_FN = 0x08D00000, CHARS = 0x08C70000, CHAR8 = 0x08C80000, NOTICES = 0x08C90000;
constexpr u32 ITEMS = 0x08CA0000, MUSIC = 0x08CB0000;

using Args = std::vector<u32>;
// Arbitrary labels that open the log entries. They only have to differ from one another, so that a
// comparison shows which function ran.
enum : u32 {
  GET = 0x9E7, FRAME = 0xF0, MOTION = 0x307, VIEW = 0x71E3, BLACK = 0xFADE, FIND = 0xF1D, TALK = 0x7A1,
  PAGE = 0x9A6, UPDATE = 0x0BD, RESTORE = 0x4E5, NOTICE = 0x3E0, REFRESH = 0x4EF, OP_A = 0x09A, OP_B = 0x09B,
  MODE16 = 0x316, INSTALL = 0x3E7, CHECK = 0xC4C, PROGRESS = 0x9F5, STEP_BACK = 0xCB4, FADE_OUT = 0xF0D,
  CAM_RESET = 0xCA0, W16 = 0x16, D94 = 0xD94,
};

// Replaces the handler's callees with fakes that write to one log, so comparing the log checks the
// calls, their arguments and their order together. Guest memory stays as it was between runs of
// one test, and later steps build on that.
class SequenceSetTest : public GuestTest {
 protected:
  void SetUp() override {
    GuestTest::SetUp();
    register_module(eb::kit_register_module);
    register_module(lt::kit_register_module);
    psp_store_u32(GAME_STATE_PTR, GAME_STATE);
    psp_store_u32(LOBBY_OBJECT_PTR, CONTEXT);
    psp_store_u32(SCREEN_FADE_PTR, FADE);
    psp_store_u32(SOUND_MANAGER_PTR, SOUND);
    psp_store_u32(CAMERA_PTR, CAMERA);
    psp_store_u32(PLAYER_MANAGER_PTR, PLAYERS);
    psp_store_u32(LOBBY_CHARACTER_LIST_PTR, CHARS);
    psp_store_u32(CHAR_QUEUE_PTR, NOTICES);
    psp_store_u32(ITEM_SCREEN_PTR, ITEMS);
    psp_store_u32(SOUND_OBJECT_PTR, MUSIC);
    psp_store_u32(PLAYER, PLAYER_VTABLE);
    // Virtual slot 27 of four-byte entries: 27 * 4 = 108.
    psp_store_u32(PLAYER_VTABLE + 108, MOTION_FN);
    // The lookup fake expects this 3 in a1, which proves that the index comes from the game state.
    psp_store_u8(GAME_STATE + GAME_STATE_PLAYER_INDEX, 3);
    // Different words in eye and target let the view fake tell the two copies apart; it logs the
    // first and the last word of each.
    for (u32 w = 0; w < 4; ++w) {
      psp_store_u32(0x09B035A0 + 4 * w, 0xA0 + w);
      psp_store_u32(0x09B035B0 + 4 * w, 0xB0 + w);
    }
    // First words of the four handler constants. The value logged at a hand-over names the one
    // installed: 0x5C0 for sequence 0, 0x5D0 for 10, 0x5E0 for 20 and 0x5F0 for 50.
    psp_store_u32(0x09B035C0, 0x5C0);
    psp_store_u32(0x09B035D0, 0x5D0);
    psp_store_u32(0x09B035E0, 0x5E0);
    psp_store_u32(0x09B035F0, 0x5F0);
    fake_fn(eb::player_table_get::address, [this] {
      EXPECT_EQ(reg(R_A1), 3u);
      log.push_back({GET});
      reg(R_V0) = PLAYER;
    });
    on(lt::lobby_scene_frame_common::address, FRAME, CTL, 0);
    on(MOTION_FN, MOTION, PLAYER, 3);
    // The arguments point into the handler's stack frame, so they have to be read here, while that
    // frame is still open.
    fake_fn(eb::camera_set_view::address, [this] {
      EXPECT_EQ(reg(R_A0), CAMERA);
      log.push_back({VIEW, psp_load_u32(reg(R_A1)), psp_load_u32(reg(R_A1) + 12), psp_load_u32(reg(R_A2)),
                     psp_load_u32(reg(R_A2) + 12), psp_load_u32(reg(R_A3)), reg(R_T0)});
    });
    on(eb::screen_fade_start_black::address, BLACK, FADE, 2);
    fake_fn(lt::lobby_char_find_id::address, [this] {
      EXPECT_EQ(reg(R_A0), CHARS);
      log.push_back({FIND, reg(R_A1)});
      reg(R_V0) = character;
    });
    on(lt::talk_start::address, TALK, CONTEXT, 1);
    on(lt::talk_set_page::address, PAGE, CONTEXT, 2);
    fake_fn(lt::talk_update::address, [this] {
      EXPECT_EQ(reg(R_A0), CONTEXT);
      log.push_back({UPDATE, reg(R_A1)});
      reg(R_V0) = talking;
    });
    on(lt::equip_records_restore::address, RESTORE, ITEMS, 0);
    fake_fn(lt::word_is_nonzero::address, [this] {
      EXPECT_EQ(reg(R_A0), NOTICES);
      log.push_back({NOTICE});
      reg(R_V0) = notices;
    });
    on(lt::own_player_equip_refresh::address, REFRESH, ITEMS, 0);
    on(eb::voice_channels_op_a::address, OP_A, SOUND, 2);
    on(eb::voice_channels_op_b::address, OP_B, SOUND, 2);
    on(lt::ctl_request_mode16::address, MODE16, CONTEXT, 2);
    // The hand-over comes through here with the address of its copied constant. The fake logs the
    // first word and answers 1 when it is non-zero.
    fake_fn(eb::member_pointer_is_set::address, [this] {
      EXPECT_EQ(reg(R_A0) % 4, 0u);
      log.push_back({INSTALL, psp_load_u32(reg(R_A0))});
      reg(R_V0) = psp_load_u32(reg(R_A0)) != 0 ? 1 : 0;
    });
    fake_fn(eb::camera_mode_check::address, [this] {
      log.push_back({CHECK});
      reg(R_V0) = camera_mode;
    });
    on(eb::progress_flag_set::address, PROGRESS, GAME_STATE, 1);
    on(eb::camera_view_step_back_entry::address, STEP_BACK, CAMERA, 1);
    on(eb::sound_slot_fade_out::address, FADE_OUT, SOUND, 2);
    on(eb::camera_effect_reset::address, CAM_RESET, CAMERA, 0);
    fake_fn(eb::sound_record_word16_get::address, [this] {
      EXPECT_EQ(reg(R_A0), MUSIC);
      log.push_back({W16});
      // This 77 must turn up again as the last operand of the sound request.
      reg(R_V0) = 77;
    });
    on(eb::sound_request_object_d94::address, D94, SOUND, 3);
  }
  // Makes a fake that checks a0 and logs up to three further arguments; the order table has no
  // fourth entry. It leaves v0 alone, so callees whose result the handler uses have fakes of their
  // own.
  void on(u32 address, u32 code, u32 first, u32 operands) {
    fake_fn(address, [this, code, first, operands] {
      EXPECT_EQ(reg(R_A0), first);
      const int order[] = {R_A1, R_A2, R_A3};
      Args a = {code};
      for (u32 i = 0; i < operands; ++i) a.push_back(reg(order[i]));
      log.push_back(a);
    });
  }
  // Sets the step directly, so a test can enter a sequence anywhere. The countdown and the fade
  // state are left as they are, and the log holds one call's entries.
  void run(u32 step) {
    psp_store_u32(CTL + SCENE_REQUEST_CONTROLLER_STEP, step);
    log.clear();
    reg(R_A0) = CTL;
    call(lt::lobby_scene_sequence_set::address);
  }
  static u32 step() { return psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_STEP); }
  static u32 countdown() { return psp_load_u32(CTL + SCENE_REQUEST_CONTROLLER_COUNTDOWN); }
  // The full-word yaw comparison also proves zero extension: 0xC001 must be stored as 0x0000C001,
  // not as a negative word.
  static void placed(u32 heading) {
    EXPECT_EQ(psp_load_float(PLAYER + PLAYER_CHARACTER_POSITION_QUAD), 2340.0f);
    EXPECT_EQ(psp_load_u32(PLAYER + PLAYER_CHARACTER_POSITION_QUAD + 4), 0u);
    EXPECT_EQ(psp_load_float(PLAYER + PLAYER_CHARACTER_POSITION_QUAD + 8), 640.0f);
    EXPECT_EQ(psp_load_u16(PLAYER + PLAYER_CHARACTER_YAW_TARGET), heading);
    EXPECT_EQ(psp_load_u32(PLAYER + PLAYER_CHARACTER_YAW), heading);
  }
  // Defaults keep the waits open, with the conversation running and the camera answering 1, while
  // the character is present and the queue is empty.
  u32 character = CHAR8, talking = 1, notices = 0, camera_mode = 1;
  std::vector<Args> log;
};

TEST_F(SequenceSetTest, Sequence0) {
  // A non-zero y beforehand shows that the handler really writes the zero.
  psp_store_u32(PLAYER + PLAYER_CHARACTER_POSITION_QUAD + 4, 0x11);
  run(0);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {FRAME}, {MOTION, 0, 29, 0}, {VIEW, 0xA0, 0xA3, 0xB0, 0xB3, 0x3F449809, 1}}));
  placed(0xC001);
  EXPECT_EQ(step(), 1u);
  run(1);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {FRAME}, {BLACK, 16, 0}}));
  // With 1 in this fade word step 2 waits; with 0 it sets the countdown and moves on.
  psp_store_u32(FADE + 28, 1);
  run(2);
  EXPECT_EQ(step(), 2u);
  psp_store_u32(FADE + 28, 0);
  run(2);
  EXPECT_EQ(countdown(), 30u);
  EXPECT_EQ(step(), 3u);
  // Shortens the wait to its last two calls, so both sides of the expiry are seen.
  psp_store_u32(CTL + SCENE_REQUEST_CONTROLLER_COUNTDOWN, 1);
  run(3);  // 1 -> 0: not yet
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {FRAME}}));
  run(3);  // 0 -> -1: the conversation
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {FRAME}, {FIND, 8}, {TALK, CHAR8}, {PAGE, 86, 0}}));
  EXPECT_EQ(step(), 4u);
  // A value other than 1 shows that any non-zero answer continues the conversation, not just one.
  talking = 2;
  run(4);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {FRAME}, {UPDATE, 0}}));
  EXPECT_EQ(step(), 4u);
  talking = 0;
  run(4);
  EXPECT_EQ(countdown(), 30u);
  EXPECT_EQ(step(), 5u);
  // Zero is the last count before expiry: the next call makes it -1 and acts.
  psp_store_u32(CTL + SCENE_REQUEST_CONTROLLER_COUNTDOWN, 0);
  run(5);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {FRAME}, {BLACK, 16, 1}}));
  EXPECT_EQ(step(), 6u);
  // Slot 0 gets a mark that must survive, and slots 1 to 5 get values other than 0xFFFF so that
  // the clearing is visible.
  psp_store_u16(GAME_STATE + GAME_STATE_EQUIPPED_SLOTS, 0x12);
  for (u32 k = 1; k < 6; ++k) psp_store_u16(GAME_STATE + GAME_STATE_EQUIPPED_SLOTS + 2 * k, k);
  run(6);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {FRAME}, {RESTORE}}));
  EXPECT_EQ(psp_load_u16(GAME_STATE + GAME_STATE_EQUIPPED_SLOTS), 0x12u);
  for (u32 k = 1; k < 6; ++k) EXPECT_EQ(psp_load_u16(GAME_STATE + GAME_STATE_EQUIPPED_SLOTS + 2 * k), 0xFFFFu);
  EXPECT_EQ(step(), 7u);
  notices = 1;
  run(7);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {FRAME}, {NOTICE}}));
  // Only the low byte counts: 0x100 is non-zero as a word but lets the refresh go ahead.
  notices = 0x100;
  run(7);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {FRAME}, {NOTICE}, {REFRESH}, {OP_A, 120, 0}}));
  EXPECT_EQ(countdown(), 60u);
  EXPECT_EQ(step(), 8u);
  psp_store_u32(CTL + SCENE_REQUEST_CONTROLLER_COUNTDOWN, 0);
  run(8);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {FRAME}, {MODE16, 3, 0}, {INSTALL, 0x5C0}}));
  EXPECT_EQ(psp_load_u8(CTL + SCENE_REQUEST_CONTROLLER_PHASE), 2u);
  // The hand-over leaves the controller at step 0, where the next handler begins.
  EXPECT_EQ(step(), 0u);
  character = 0;  // without character 8 the conversation is skipped
  psp_store_u32(CTL + SCENE_REQUEST_CONTROLLER_COUNTDOWN, 0);
  run(3);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {FRAME}, {FIND, 8}}));
  EXPECT_EQ(step(), 5u);
}

TEST_F(SequenceSetTest, Sequence10) {
  run(10);
  // The sound call comes before the scene frame in this step, and the frame runs once although
  // steps 10 and 11 share the call.
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {OP_B, 4, 0}, {FRAME}}));
  EXPECT_EQ(countdown(), 598u);  // 599, counted once in the same call
  EXPECT_EQ(step(), 11u);
  psp_store_u32(CTL + SCENE_REQUEST_CONTROLLER_COUNTDOWN, 0);
  run(11);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {FRAME}, {BLACK, 16, 1}}));
  EXPECT_EQ(step(), 12u);
  // The fade word 2 still holds the step, while 3 counts as idle just as 0 does.
  psp_store_u32(FADE + 28, 2);
  run(12);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {FRAME}}));
  psp_store_u32(FADE + 28, 3);
  run(12);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {FRAME}, {MODE16, 2, 0}, {INSTALL, 0x5D0}}));
  EXPECT_EQ(psp_load_u8(CTL + SCENE_REQUEST_CONTROLLER_PHASE), 3u);
  EXPECT_EQ(step(), 0u);
}

TEST_F(SequenceSetTest, Sequence20) {
  run(20);
  // Placement and camera check fall in one call with a single scene frame. The camera answers 1,
  // so the sequence stays at 21.
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {FRAME}, {MOTION, 0, 28, 0}, {CHECK}}));
  placed(0xC001);
  EXPECT_EQ(step(), 21u);
  camera_mode = 0;
  run(21);
  // No second motion request appears, since the placement belongs to step 20 alone.
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {FRAME}, {CHECK}, {PROGRESS, 2}, {INSTALL, 0x5E0}}));
  EXPECT_EQ(step(), 0u);
}

TEST_F(SequenceSetTest, Sequences30To50) {
  run(30);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {FRAME}, {BLACK, 16, 1}}));
  EXPECT_EQ(step(), 31u);
  // The fade word is not set in this test, and the steps that wait for the fade go on at their
  // first call.
  run(31);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {FRAME}, {STEP_BACK, 0}}));
  EXPECT_EQ(step(), 6u);
  // Both entries share a branch and differ only in the step that follows, 41 or 51.
  for (u32 s : {40u, 50u}) {
    run(s);
    EXPECT_EQ(log, (std::vector<Args>{{GET}, {FRAME}, {BLACK, 16, 1}, {FADE_OUT, 0, 16}}));
    EXPECT_EQ(step(), s + 1);
  }
  run(41);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {FRAME}, {CAM_RESET}}));
  // From here sequence 40 runs the ending that the sequence 10 test checks.
  EXPECT_EQ(step(), 12u);
  run(51);
  // The order matters as much as the calls: reset and placement come before the uncover, and the
  // value 77 is read before the request that carries it.
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {FRAME}, {CAM_RESET}, {MOTION, 0, 0, 0}, {BLACK, 16, 0}, {W16},
                                    {D94, 0, 16, 77}}));
  placed(0x4000);
  EXPECT_EQ(step(), 52u);
  // Non-zero beforehand, so the three zeros expected after step 52 must have been written by it.
  psp_store_u8(CONTEXT + LOBBY_CONTEXT_BUSY, 1);
  psp_store_u32(CONTEXT + LOBBY_CONTEXT_MODE, 9);
  psp_store_u8(CTL + SCENE_REQUEST_CONTROLLER_SKIP, 1);
  run(52);
  EXPECT_EQ(log, (std::vector<Args>{{GET}, {FRAME}, {PROGRESS, 2}, {INSTALL, 0x5F0}}));
  EXPECT_EQ(psp_load_u8(CONTEXT + LOBBY_CONTEXT_BUSY), 0u);
  EXPECT_EQ(psp_load_u32(CONTEXT + LOBBY_CONTEXT_MODE), 0u);
  EXPECT_EQ(psp_load_u8(CTL + SCENE_REQUEST_CONTROLLER_SKIP), 0u);
  EXPECT_EQ(step(), 0u);
}

TEST_F(SequenceSetTest, OtherStepsDoNothing) {
  // Neighbours of the handled ranges, such as 9 and 13 around 10 to 12, plus the largest unsigned
  // value. They make the player lookup and nothing more, and the step stays as given.
  for (u32 s : {9u, 13u, 19u, 22u, 29u, 32u, 39u, 42u, 49u, 53u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(s);
    run(s);
    EXPECT_EQ(log, (std::vector<Args>{{GET}}));
    EXPECT_EQ(step(), s);
  }
}

}  // namespace
