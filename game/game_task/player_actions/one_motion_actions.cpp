// The player's one-motion actions: each plays one motion (repeated, or for a fixed time) and then
// hands the character to the next action. Step 0 is the set-up and returns at once; later steps
// run once per frame. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/player_actions/player_action_steps.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

namespace pa = player_action;

constexpr u32 HELD_FLAG = 0x8000;   // actor_flags_set: the motion holds the character
constexpr u32 REPEAT_FLAG = 0x10;   // in PLAYER_CHARACTER_ACTION_FLAGS, cleared by the repeat motion

}  // namespace

// 0x09a8edb0 player_kind_motion_action: a motion by kind (none for the kinds not listed), then
// action 2 when it has ended.
KIT_BODY(player_kind_motion_action) {
  KIT_BEGIN(player_kind_motion_action);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (pa::step_of(reg(R_S0)) != 0) {
    if (pa::motion_ended(reg(R_S0))) KIT_CALL_NOADDR_WITH(1, ::game::game_task::cx_object_update, kit::reg(R_S0), 0, 2, 0);
    KIT_FRAME_RETURN();
  }
  pa::set_step(reg(R_S0), 1);
  {
    const u32 kind = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_KIND);
    if (kind == 1) {
      KIT_CALL_NOADDR_WITH(2, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 1421, 2, 0);
    } else if (kind == 3 || kind == 4 || kind == 9) {
      KIT_CALL_NOADDR_WITH(3, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 1007, 2, 0);
    } else if (kind == 0 || kind == 7) {
      KIT_CALL_NOADDR_WITH(4, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 1414, 2, 0);
    }
  }
  KIT_CALL_NOADDR_WITH(5, eboot::actor_flags_set, kit::reg(R_S0), HELD_FLAG);
  KIT_CALL_NOADDR_WITH(6, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 0, 0, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a8f138 player_kind_motion_sound_action: motion 1418 (kind 1) or 1413 with sound 103, then
// action 6 (kind 1) or the request (2, 12).
constexpr kit::frame_layout PLAYER_KIND_MOTION_SOUND_ACTION_FRAME{32, {{R_RA, 28}, {R_S0, 24}}};
KIT_BODY(player_kind_motion_sound_action) {
  KIT_BEGIN(player_kind_motion_sound_action);
  KIT_FRAME_OPEN(PLAYER_KIND_MOTION_SOUND_ACTION_FRAME);
  reg(R_S0) = reg(R_A0);
  if (pa::step_of(reg(R_S0)) != 0) {
    if (pa::motion_ended(reg(R_S0))) {
      if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_KIND) == 1) {
        KIT_CALL_NOADDR_WITH(1, ::game::game_task::cx_object_update, kit::reg(R_S0), 0, 6, 0);
      } else {
        KIT_CALL_NOADDR_WITH(2, ::game::game_task::cx_object_handler_call, kit::reg(R_S0), 2, 12, 0);
      }
    }
  } else {
    pa::set_step(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(3, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_KIND) == 1 ? 1418 : 1413, 0, 0);
    KIT_CALL_NOADDR_WITH(4, ::game::eboot::actor_layer_motion_timer_update, kit::reg(R_S0), 0);
    KIT_CALL_NOADDR_WITH(5, eboot::model_draw_flags, kit::reg(R_S0));
    psp_store_u32(reg(R_SP), 0);
    reg(R_A3) = reg(R_V0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 103;
    reg(R_A2) = 0;
    reg(R_T0) = 0;
    reg(R_T1) = reg(R_S0) + PLAYER_CHARACTER_POSITION_QUAD;
    reg(R_T2) = 1;
    reg(R_T3) = 0;
    KIT_CALL_NOADDR(6, eboot::model_object_sound_request);
    KIT_CALL_NOADDR_WITH(7, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 0, 0, 1);
    KIT_CALL_NOADDR_WITH(8, eboot::actor_flags_set, kit::reg(R_S0), HELD_FLAG);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a8f500 player_repeat_motion_action: a1 = the number of loops of motion 211 (the byte
// +471), counted at each crossing of the end frame; then motion 212 and action 12 at its end.
KIT_BODY(player_repeat_motion_action) {
  KIT_BEGIN(player_repeat_motion_action);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (pa::step_of(reg(R_S0)) == 0) {
    pa::set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470, 0);
    pa::clear_action_flags(reg(R_S0), REPEAT_FLAG);
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471, reg(R_A1));
    KIT_CALL_NOADDR_WITH(1, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 211, 4, 0);
    KIT_CALL_NOADDR_WITH(2, ::game::eboot::actor_layer_motion_timer_update, kit::reg(R_S0), 0);
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 0, 0, 1);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, 0);
    KIT_FRAME_RETURN();
  }
  if (pa::step_of(reg(R_S0)) == 1) {
    reg(R_A0) = reg(R_S0) + PLAYER_CHARACTER_ANIMATOR;
    reg(R_A1) = 0;
    guest_regs.f[12] = psp_load_float(reg(R_S0) + PLAYER_CHARACTER_LAYER0_END);
    KIT_CALL_NOADDR(4, eboot::animation_frame_window_test);
    if ((reg(R_V0) & 0xFF) != 0) {
      psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470, psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470) + 1);
      if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470) >= psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471)) {
        pa::set_step(reg(R_S0), 2);
        KIT_CALL_NOADDR_WITH(5, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 212, 2, 0);
      }
    }
    KIT_FRAME_RETURN();
  }
  if (pa::motion_ended(reg(R_S0))) KIT_CALL_NOADDR_WITH(6, ::game::game_task::cx_object_update, kit::reg(R_S0), 0, 12, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a8f7f0 player_motion_407_action: motion 407, then action 4 at its end.
KIT_BODY(player_motion_407_action) {
  KIT_BEGIN(player_motion_407_action);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (pa::step_of(reg(R_S0)) != 0) {
    if (pa::motion_ended(reg(R_S0))) KIT_CALL_NOADDR_WITH(1, ::game::game_task::cx_object_update, kit::reg(R_S0), 0, 4, 0);
    KIT_FRAME_RETURN();
  }
  pa::set_step(reg(R_S0), 1);
  KIT_CALL_NOADDR_WITH(2, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 0, 0, 0);
  pa::clear_action_flags(reg(R_S0), PLAYER_CHARACTER_ACT_FLAGGED);
  KIT_CALL_NOADDR_WITH(3, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 407, 4, 0);
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_LAYER_TIMER, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a8fe98 player_kind_motion_request_action: motion 1018 for kinds 0, 3, 4, 7 and 9, the
// flagged stance set, then the request (2, 12) at its end.
KIT_BODY(player_kind_motion_request_action) {
  KIT_BEGIN(player_kind_motion_request_action);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (pa::step_of(reg(R_S0)) != 0) {
    if (pa::motion_ended(reg(R_S0))) KIT_CALL_NOADDR_WITH(1, ::game::game_task::cx_object_handler_call, kit::reg(R_S0), 2, 12, 0);
    KIT_FRAME_RETURN();
  }
  pa::set_step(reg(R_S0), 1);
  {
    const u32 kind = psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_KIND);
    if (kind == 0 || kind == 3 || kind == 4 || kind == 7 || kind == 9) KIT_CALL_NOADDR_WITH(2, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 1018, 2, 1);
  }
  KIT_CALL_NOADDR_WITH(3, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 0, 0, 0);
  KIT_CALL_NOADDR_WITH(4, eboot::actor_flags_set, kit::reg(R_S0), HELD_FLAG);
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS, psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_ACTION_FLAGS) | PLAYER_CHARACTER_ACT_FLAGGED);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a90090 player_motion_407_spawn_action: motion 407 with a class-0x1b spawn, then action 4.
KIT_BODY(player_motion_407_spawn_action) {
  KIT_BEGIN(player_motion_407_spawn_action);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (pa::step_of(reg(R_S0)) != 0) {
    if (pa::motion_ended(reg(R_S0))) KIT_CALL_NOADDR_WITH(1, ::game::game_task::cx_object_update, kit::reg(R_S0), 0, 4, 0);
    KIT_FRAME_RETURN();
  }
  pa::set_step(reg(R_S0), 1);
  KIT_CALL_NOADDR_WITH(2, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 0, 0, 1);
  pa::clear_action_flags(reg(R_S0), PLAYER_CHARACTER_ACT_FLAGGED);
  KIT_CALL_NOADDR_WITH(3, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 407, 6, 0);
  reg(R_A0) = 0;
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(4, game_sub::spawn_class1b_on_entity);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a90138 player_motion_26_timed_action: motion 26 for 40 frames (variant 0) or 80, then
// action 12; the motion's state is not looked at. s1 = the character, s0 = the variant.
KIT_BODY(player_motion_26_timed_action) {
  KIT_BEGIN(player_motion_26_timed_action);
  KIT_FRAME_OPEN(player_action::FRAME16_VARIANT);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::reg(R_A1);
  if (pa::step_of(reg(R_S1)) == 0) {
    pa::set_step(reg(R_S1), 1);
    pa::clear_action_flags(reg(R_S1), PLAYER_CHARACTER_ACT_FLAGGED);
    KIT_CALL_NOADDR_WITH(1, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 26, 6, 0);
    KIT_CALL_NOADDR_WITH(2, ::game::eboot::actor_layer_motion_timer_update, kit::reg(R_S1), 0);
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::cx_object_anim_step, kit::reg(R_S1), 0, 0, 1);
    psp_store_u32(reg(R_S1) + PLAYER_CHARACTER_STEP_TIMER, reg(R_S0) == 0 ? 40 : 80);
  } else {
    const u32 left = kit::sub(psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_STEP_TIMER), 1);
    psp_store_u32(reg(R_S1) + PLAYER_CHARACTER_STEP_TIMER, left);
    if (kit::as_signed(left) <= 0) KIT_CALL_NOADDR_WITH(4, ::game::game_task::cx_object_update, kit::reg(R_S1), 0, 12, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
