// The 21-action set's two-stage attack: a first motion, at its frame 40 a second one, in which
// the local player's command, stick and evade button choose one of six follow-ups below frame
// 22, performed in the frame that crosses 22 through the game's follow-up table. Records fire
// at fixed frames of both motions with the variant as their argument. Main thread only, while
// the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_field_cluster_3/set21_action_calls.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

namespace s21 = set21;

constexpr u32 CHOICE_COUNT = 7;
constexpr u32 NO_CHOICE = 255;
constexpr u32 CHOICE_TURN = 1;
constexpr u32 CHOICE_EVADE_STILL = 5;
constexpr u32 CHOICE_FOLLOWUP = 6;
constexpr u32 STEP_FIRST = 1;
constexpr u32 STEP_SECOND = 2;
constexpr f32 SECOND_FROM = 40.0f;
constexpr f32 CHOICE_BELOW = 22.0f;
constexpr u32 EVADE_BUTTON = 0x4000;      // in the newly pressed buttons
constexpr u32 STEER_BITS = 0xF00000;      // in the held buttons
constexpr s32 EVADE_MIN = 75;             // +1370 must be at least this
constexpr u32 HEADING_EVADE_49 = 0x5C72;  // below: choice 2; below the next: 3; else 4
constexpr u32 HEADING_EVADE_50 = 0xA38E;
constexpr u32 QUARTER_TURN = 0x4000;
constexpr u32 CONTROL_CAMERA_RELATIVE = 1;        // GameState control setting
constexpr u32 NEUTRAL_BLEND = 4;
constexpr u32 REQUEST_BLEND = 4;
constexpr u32 FOLLOWUP_OWN_ACTION = 2;

}  // namespace

// 0x09baa078 player_two_stage_attack: a0 = the character, a1 = the variant (0, or any other
// value for the second form; every record's argument). 16-byte frame: ra at +12, s1 (the
// character, which the case entries use) at +8, s0 (the variant) at +4.
KIT_ENTRIES(player_two_stage_attack, inner(0x09baa4d0), inner(0x09baa534), inner(0x09baa558),
            inner(0x09baa57c), inner(0x09baa5a0), inner(0x09baa5c4), inner(0x09baa5d4),
            inner(0x09baa5d8));
KIT_BODY(player_two_stage_attack) {
  KIT_BEGIN(player_two_stage_attack);
  KIT_FRAME_OPEN(player_action::FRAME16_VARIANT);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::reg(R_A1);
  if (player_action::step_of(reg(R_S1)) == 0) {
    player_action::set_step(reg(R_S1), STEP_FIRST);
    s21::set_substep(reg(R_S1), NO_CHOICE);
    psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_BYTE_471, 0);
    psp_store_u32(reg(R_S1) + PLAYER_CHARACTER_STEP_TIMER, 0);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::cx_object_anim_step, kit::reg(R_S1), 0, 1, 0);
    KIT_CALL_NOADDR_WITH(2, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), reg(R_S0) == 0 ? 1411 : 1405, 4, 0);
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S1), 45, reg(R_S0));
    goto two_stage_exit;
  }

  if (player_action::step_of(reg(R_S1)) == STEP_FIRST) {
    // The first motion has no end check.
    guest_regs.f[12] = (SECOND_FROM); KIT_CALL_NOADDR_WITH(4, ::game::eboot::animation_frame_reached_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
    if ((reg(R_V0) & 0xFF) != 0) {
      player_action::set_step(reg(R_S1), STEP_SECOND);
      KIT_CALL_NOADDR_WITH(5, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), reg(R_S0) == 0 ? 1410 : 1409, 0, 0);
      KIT_CALL_NOADDR_WITH(6, ::game::game_task::spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S1), 52, reg(R_S0));
      psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_BYTE_471, 0);
      goto two_stage_exit;
    }
    S21_CONTACT(7, R_S1);
    if (reg(R_V0) == 1) goto two_stage_exit;
    guest_regs.f[12] = (24.0f); KIT_CALL_NOADDR_WITH(8, ::game::eboot::animation_frame_window_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
    if ((reg(R_V0) & 0xFF) != 0) KIT_CALL_NOADDR_WITH(9, ::game::game_task::spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S1), 46, reg(R_S0));
    guest_regs.f[12] = (34.0f); KIT_CALL_NOADDR_WITH(10, ::game::eboot::animation_frame_window_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
    if ((reg(R_V0) & 0xFF) != 0) KIT_CALL_NOADDR_WITH(11, ::game::game_task::spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S1), 47, reg(R_S0));
    goto two_stage_exit;
  }

  // The second motion.
  if (player_action::motion_ended(reg(R_S1))) {
    KIT_CALL_NOADDR_WITH(12, ::game::game_task::cx_object_update, kit::reg(R_S1), 0, NEUTRAL_BLEND, 0);
    goto two_stage_exit;
  }
  S21_CONTACT(13, R_S1);
  if (reg(R_V0) == 1) goto two_stage_exit;
  guest_regs.f[12] = (28.0f); KIT_CALL_NOADDR_WITH(14, ::game::eboot::animation_frame_window_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
  if ((reg(R_V0) & 0xFF) != 0) KIT_CALL_NOADDR_WITH(15, ::game::game_task::spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S1), 53, reg(R_S0));
  guest_regs.f[12] = (38.0f); KIT_CALL_NOADDR_WITH(16, ::game::eboot::animation_frame_window_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
  if ((reg(R_V0) & 0xFF) != 0) KIT_CALL_NOADDR_WITH(17, ::game::game_task::spawn_task_object_01, psp_load_u32(TASK_OBJECT_MANAGER_PTR), kit::reg(R_S1), 54, reg(R_S0));
  if (!pc_is_local(reg(R_S1))) goto two_stage_exit;

  if (s21::substep_of(reg(R_S1)) == NO_CHOICE) {
    guest_regs.f[12] = (CHOICE_BELOW); KIT_CALL_NOADDR_WITH(18, ::game::eboot::animation_frame_reached_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
    if ((reg(R_V0) & 0xFF) != 0) goto two_stage_exit;
    if (psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_STATE_4384) == 2) {
      s21::set_substep(reg(R_S1), CHOICE_TURN);
      S21_LATCH_TURN(19, R_S1);
    } else if (psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_STATE_4384) == 1 || psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_STATE_4384) == 3) {
      s21::set_substep(reg(R_S1), CHOICE_FOLLOWUP);
    }
    // The evade, pressed in this frame, overrides the command's choice.
    if ((psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_PAD_PRESSED) & EVADE_BUTTON) != 0 &&
        kit::as_signed(kit::sext16(psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_COUNTER))) >= EVADE_MIN) {
      if ((psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_PAD_HELD) & STEER_BITS) == 0) {
        s21::set_substep(reg(R_S1), CHOICE_EVADE_STILL);
        goto two_stage_exit;
      }
      if (kit::as_signed(kit::sext8(psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_STICK_MODE))) ==
          static_cast<s32>(CONTROL_CAMERA_RELATIVE)) {
        reg(R_A0) = psp_load_u32(CAMERA_PTR);
        KIT_CALL_NOADDR(21, eboot::camera_heading_get);
        // The stick heading made relative to the character: minus (yaw - camera - a quarter).
        reg(R_V0) = kit::sub(kit::add(psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_STICK_ANGLE), QUARTER_TURN),
                             kit::sub(kit::sub(psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_YAW), reg(R_V0) & 0xFFFF), QUARTER_TURN)) &
                    0xFFFF;
      } else {
        reg(R_V0) = kit::add(psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_STICK_ANGLE), QUARTER_TURN) & 0xFFFF;
      }
      s21::set_substep(reg(R_S1), reg(R_V0) < HEADING_EVADE_49 ? 2 : reg(R_V0) < HEADING_EVADE_50 ? 3 : 4);
    }
    goto two_stage_exit;
  }
  guest_regs.f[12] = (CHOICE_BELOW); KIT_CALL_NOADDR_WITH(22, ::game::eboot::animation_frame_window_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
  if ((reg(R_V0) & 0xFF) != 0 && s21::substep_of(reg(R_S1)) < CHOICE_COUNT) {
    KIT_JUMP(psp_load_u32(FOLLOWUP_TABLE + 4 * s21::substep_of(reg(R_S1))));
  }
  goto two_stage_exit;

  KIT_LABEL(0x09baa4d0);  // choice 1: the latched turn, then action (1, 2, 4)
  s21::turn_by_latch(reg(R_S1));
  KIT_CALL_TO_NOADDR_WITH(23, psp_load_u32(psp_load_u32(kit::reg(R_S1)) + PLAYER_CHARACTER_VT_SET_ACTION), kit::reg(R_S1), 1, FOLLOWUP_OWN_ACTION, REQUEST_BLEND);
  goto two_stage_exit;
  KIT_LABEL(0x09baa534);  // choice 2
  KIT_CALL_TO_NOADDR_WITH(24, psp_load_u32(psp_load_u32(kit::reg(R_S1)) + PLAYER_CHARACTER_VT_SET_ACTION), kit::reg(R_S1), 0, 49, REQUEST_BLEND);
  goto two_stage_exit;
  KIT_LABEL(0x09baa558);  // choice 3
  KIT_CALL_TO_NOADDR_WITH(25, psp_load_u32(psp_load_u32(kit::reg(R_S1)) + PLAYER_CHARACTER_VT_SET_ACTION), kit::reg(R_S1), 0, 28, REQUEST_BLEND);
  goto two_stage_exit;
  KIT_LABEL(0x09baa57c);  // choice 4
  KIT_CALL_TO_NOADDR_WITH(26, psp_load_u32(psp_load_u32(kit::reg(R_S1)) + PLAYER_CHARACTER_VT_SET_ACTION), kit::reg(R_S1), 0, 50, REQUEST_BLEND);
  goto two_stage_exit;
  KIT_LABEL(0x09baa5a0);  // choice 5: the evade without steering
  KIT_CALL_TO_NOADDR_WITH(27, psp_load_u32(psp_load_u32(kit::reg(R_S1)) + PLAYER_CHARACTER_VT_SET_ACTION), kit::reg(R_S1), 0, 28, REQUEST_BLEND);
  goto two_stage_exit;
  KIT_LABEL(0x09baa5c4);  // choice 6
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = 3;
  reg(R_A2) = 1;
  KIT_CALL(0x09baa5cc, player_followup_request);  // returns into the exit, 0x09baa5d4
two_stage_exit:
  kit::restore(R_RA, 12);
  KIT_LABEL(0x09baa5d8);
  kit::restore(R_S1, 8);
  kit::restore(R_S0, 4);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
