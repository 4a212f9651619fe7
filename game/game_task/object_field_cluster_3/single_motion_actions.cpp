// Two short actions of the 21-action set: one that plays motion 1412 once and returns to the
// neutral state, and one on motion 1408 that starts the camera's effect from the character,
// latches a buffered command between frames 14 and 50 and from frame 32 hands over to action
// (1, 16). Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/object_field_cluster_3/set21_action_calls.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

constexpr u32 SINGLE_MOTION = 1412;
constexpr u32 SINGLE_NEUTRAL_BLEND = 4;

constexpr u32 MARK_MOTION = 1408;
constexpr u32 MARK_CAMERA_EFFECT = 0;
constexpr f32 MARK_LATCH_FROM = 14.0f;
constexpr f32 MARK_LATCH_BELOW = 50.0f;
constexpr f32 MARK_PERFORM_FROM = 32.0f;
constexpr u32 MARK_LATCHED = 1;
constexpr u32 MARK_NEXT_ACTION = 16;
constexpr u32 MARK_REQUEST_BLEND = 12;
constexpr u32 MARK_NEUTRAL_BLEND = 6;
constexpr u32 COMMAND_KINDS = 3;  // commands 1, 2 and 3 latch

}  // namespace

// 0x09baa818 player_single_motion_action: a0 = the character. 16-byte frame: ra at +12, s0
// (the character) at +8.
KIT_BODY(player_single_motion_action) {
  KIT_BEGIN(player_single_motion_action);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (player_action::step_of(reg(R_S0)) == 0) {
    player_action::set_step(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 0, 0, 0);
    KIT_CALL_NOADDR_WITH(2, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), SINGLE_MOTION, 0, 0);
    KIT_FRAME_RETURN();
  }
  if (player_action::motion_ended(reg(R_S0))) KIT_CALL_NOADDR_WITH(3, ::game::game_task::cx_object_update, kit::reg(R_S0), 0, SINGLE_NEUTRAL_BLEND, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09baa8a8 player_camera_mark_action: a0 = the character. 16-byte frame: ra at +12, s0 (the
// character) at +8.
KIT_BODY(player_camera_mark_action) {
  KIT_BEGIN(player_camera_mark_action);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (player_action::step_of(reg(R_S0)) == 0) {
    player_action::set_step(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(1, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), MARK_MOTION, 4, 0);
    reg(R_A0) = psp_load_u32(CAMERA_PTR);
    reg(R_A1) = MARK_CAMERA_EFFECT;
    reg(R_A2) = reg(R_S0);
    KIT_CALL_NOADDR(2, eboot::record_2752_set_from_actor);
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 0, 1, 0);
    KIT_FRAME_RETURN();
  }
  if (set21::substep_of(reg(R_S0)) == 0) {
    guest_regs.f[12] = (MARK_LATCH_FROM); KIT_CALL_NOADDR_WITH(4, ::game::eboot::animation_frame_reached_test, kit::reg(R_S0) + PLAYER_CHARACTER_ANIMATOR, 0);
    if ((reg(R_V0) & 0xFF) != 0) {
      guest_regs.f[12] = (MARK_LATCH_BELOW); KIT_CALL_NOADDR_WITH(5, ::game::eboot::animation_frame_reached_test, kit::reg(R_S0) + PLAYER_CHARACTER_ANIMATOR, 0);
      if ((reg(R_V0) & 0xFF) == 0 && set21::substep_of(reg(R_S0)) == 0 &&
          (psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) & PLAYER_CHARACTER_MAIN_INPUT_BLOCKED) == 0 &&
          kit::sub(psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_STATE_4384), 1) < COMMAND_KINDS) {
        set21::set_substep(reg(R_S0), MARK_LATCHED);
      }
    }
  } else {
    guest_regs.f[12] = (MARK_PERFORM_FROM); KIT_CALL_NOADDR_WITH(6, ::game::eboot::animation_frame_reached_test, kit::reg(R_S0) + PLAYER_CHARACTER_ANIMATOR, 0);
    if ((reg(R_V0) & 0xFF) != 0) KIT_CALL_NOADDR_WITH(7, ::game::game_task::cx_object_handler_call, kit::reg(R_S0), 1, MARK_NEXT_ACTION, MARK_REQUEST_BLEND);
  }
  if (player_action::motion_ended(reg(R_S0))) KIT_CALL_NOADDR_WITH(8, ::game::game_task::cx_object_update, kit::reg(R_S0), 0, MARK_NEUTRAL_BLEND, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
