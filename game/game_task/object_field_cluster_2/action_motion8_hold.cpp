// The set-0 hold of motion 8 (after the lead-in motion 7 for variants other than 1): control
// mode 1, and every frame the transition check decides the next action. Main thread only, while
// the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/player_actions/player_action_steps.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

namespace pa = player_action;

constexpr u32 MAIN_BIT_2 = 0x4;        // in PLAYER_CHARACTER_MAIN_FLAGS, set on every frame of the hold
constexpr u32 HOLD_MODE = 0x8001;      // control mode 1, bit 3 of +648 cleared
constexpr u32 MOTION_FROM_SOFT = 412;  // entered from this motion, motion 8 blends over 8 frames

void set_main_bit_2(u32 pc) { psp_store_u32(pc + PLAYER_CHARACTER_MAIN_FLAGS, psp_load_u32(pc + PLAYER_CHARACTER_MAIN_FLAGS) | MAIN_BIT_2); }

}  // namespace

// 0x09a9c890 action_motion8_hold: a0 = character, a1 = variant (1: no lead-in). 16-byte frame:
// s0 (the character) at +8, ra at +12; the variant is read before the first call.
KIT_BODY(action_motion8_hold) {
  KIT_BEGIN(action_motion8_hold);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  set_main_bit_2(reg(R_S0));
  if (pa::step_of(reg(R_S0)) == 0) {
    if (reg(R_A1) == 1) {
      pa::set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(1, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 8, psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_MOTION_ID) == MOTION_FROM_SOFT ? 8 : 2, 0);
      KIT_CALL_NOADDR_WITH(2, ::game::eboot::actor_layer_motion_timer_update, kit::reg(R_S0), 0);
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), HOLD_MODE, 0, 0);
      pa::clear_action_flags(reg(R_S0), PLAYER_CHARACTER_ACT_FLAGGED);
    } else {
      pa::advance_step(reg(R_S0));
      psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_LAYER_TIMER, 0);
      KIT_CALL_NOADDR_WITH(4, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 7, 2, 0);
      KIT_CALL_NOADDR_WITH(5, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 0, 0, 0);
      pa::clear_action_flags(reg(R_S0), PLAYER_CHARACTER_ACT_FLAGGED);
      if (psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_REQUEST) != 0) {
        psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_REQUEST, 0);
        KIT_CALL_NOADDR_WITH(6, game_sub::managed_object_attach_joint, kit::reg(R_S0), 4);
      }
    }
  } else if (pa::step_of(reg(R_S0)) == 1) {
    if (pa::motion_ended(reg(R_S0))) {
      pa::set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(7, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 8, 6, 0);
      KIT_CALL_NOADDR_WITH(8, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), HOLD_MODE, 0, 0);
      KIT_CALL_NOADDR_WITH(9, ::game::eboot::actor_layer_motion_timer_update, kit::reg(R_S0), 0);
    }
  } else {
    KIT_CALL_NOADDR_WITH(10, transition_check_a, kit::reg(R_S0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
