// Three set-0 actions that leave at a fixed point: motion 415 starting the world timer, back to
// idle at its end; motion 409 handing the local player to action (0, 20) at frame 20 (another
// player's character holds motion 8); and the 60-frame idle hold with its repeat counter, which
// may start the 4340 timer. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/eboot/loader_3d/menu_context.h"
#include "game/game_task/object_field_cluster_2/set0_calls.h"
#include "game/game_task/player_actions/player_action_steps.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

namespace pa = player_action;

constexpr f32 FRAME_HAND_OVER = 20.0f;
constexpr u32 STEP_HOLD = 2;
constexpr u32 HOLD_PHASE = 3;          // PLAYER_CHARACTER_HALF_862, every frame of the idle hold
constexpr u32 HOLD_FRAMES = 60;
constexpr u32 USE_COUNT_MAX = 7;
constexpr u32 USE_COUNT_DRAW = 4;      // from this count a draw may start the timer
constexpr u32 SAVE_NO_TIMER = 14;      // this save-list entry keeps the draw away
constexpr u32 MOTION_IDLE = 1;

}  // namespace

// 0x09aa2bc0 action_motion415_world_timer: a0 = character (a1 is not read). 16-byte frame: s0
// (the character) at +8, ra at +12; so are the two below.
KIT_BODY(action_motion415_world_timer) {
  KIT_BEGIN(action_motion415_world_timer);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (pa::step_of(reg(R_S0)) == 0) {
    pa::set_step(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(1, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 415, 0, 0);
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(2, eboot::quest_timer_start);
  } else if (pa::motion_ended(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::cx_object_update, kit::reg(R_S0), 0, 6, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aa3228 action_motion409_then_20: a0 = character (a1 is not read).
KIT_BODY(action_motion409_then_20) {
  KIT_BEGIN(action_motion409_then_20);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  SET0_CLAIM(1, R_S0);
  if (pa::step_of(reg(R_S0)) == STEP_HOLD) KIT_FRAME_RETURN();
  if (pa::step_of(reg(R_S0)) == 0) {
    pa::set_step(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 1, 0, 0);
    KIT_CALL_NOADDR_WITH(3, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 409, 2, 0);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_LAYER_TIMER, 0);
    KIT_CALL_NOADDR_WITH(4, skill_motion_bonus_apply, kit::reg(R_S0));
    KIT_FRAME_RETURN();
  }
  guest_regs.f[12] = (FRAME_HAND_OVER); KIT_CALL_NOADDR_WITH(5, ::game::eboot::animation_frame_window_test, kit::reg(R_S0) + ::PLAYER_CHARACTER_ANIMATOR, 0);
  if (reg(R_V0) != 0) {
    if (pc_is_local(reg(R_S0))) {
      KIT_CALL_NOADDR_WITH(6, ::game::game_task::cx_object_handler_call, kit::reg(R_S0), 0, 20, 12);
    } else {
      // Another player's character holds motion 8 until its own machine changes the action.
      pa::advance_step(reg(R_S0));
      KIT_CALL_NOADDR_WITH(7, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 8, 6, 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aa3360 action_idle_hold60: a0 = character (a1 is not read). The repeat counter +1519 is
// never reset here; from 4 a draw (or the count of 7) starts the 4340 timer.
KIT_BODY(action_idle_hold60) {
  KIT_BEGIN(action_idle_hold60);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_HALF_862, HOLD_PHASE);
  if (pa::step_of(reg(R_S0)) == STEP_HOLD) KIT_FRAME_RETURN();
  if (pa::step_of(reg(R_S0)) != 0) {
    if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_NO_START_MENU) == 0) KIT_CALL_NOADDR_WITH(1, ::game::game_task::cx_object_update, kit::reg(R_S0), 0, 2, 0);
    KIT_FRAME_RETURN();
  }
  pa::set_step(reg(R_S0), 1);
  if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MOTION_ID) != MOTION_IDLE) KIT_CALL_NOADDR_WITH(2, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), MOTION_IDLE, 0xFFFFFFFA, 0);  // -6
  psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_NO_START_MENU, HOLD_FRAMES);
  if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_USE_COUNTER) < USE_COUNT_MAX) {
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_USE_COUNTER, kit::add(psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_USE_COUNTER), 1));
    KIT_CALL_NOADDR_WITH(3, eboot::player_save_list_contains, kit::reg(R_S0), SAVE_NO_TIMER);
    if (reg(R_V0) == 0 && psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_USE_COUNTER) >= USE_COUNT_DRAW) {
      KIT_CALL_NOADDR_WITH(4, ::game::eboot::random16, psp_load_u32(::WORK_AREA_PTR), 1);
      if ((reg(R_V0) & 1) != 0) {
        psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_USE_COUNTER, USE_COUNT_MAX);
        KIT_CALL_NOADDR_WITH(5, player_timer_4340_start, kit::reg(R_S0));
      }
    }
  } else {
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_USE_COUNTER, USE_COUNT_MAX);
    KIT_CALL_NOADDR_WITH(6, player_timer_4340_start, kit::reg(R_S0));
  }
  psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, HOLD_FRAMES);
  if (!pc_is_local(reg(R_S0))) pa::advance_step(reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
