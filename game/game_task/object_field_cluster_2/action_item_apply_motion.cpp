// The set-0 item-apply action: the held item takes effect on the first frame (the local player
// only) and the skill speed-up may shorten the hold; variant 0 holds motion 8 and closes with
// motion 9, variant 1 plays motion 409 and hands over to action (0, 29). Main thread only, while
// the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/player_actions/player_action_steps.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

namespace pa = player_action;

constexpr u32 HOLD_FRAMES = 14;  // motion 8's hold; the speed-up starts the counter here
constexpr u32 STEP_HOLD = 1;
constexpr u32 STEP_MAIN = 3;     // variant 1's motion 409

}  // namespace

// 0x09a9d828 action_item_apply_motion: a0 = character, a1 = variant (1: motion 409). 16-byte
// frame: s0 (the character) at +8, ra at +12; the variant is read before the first call.
KIT_BODY(action_item_apply_motion) {
  KIT_BEGIN(action_item_apply_motion);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (pa::step_of(reg(R_S0)) == 0) {
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_LAYER_TIMER, 0);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, 0);
    if (reg(R_A1) == 1) {
      pa::set_step(reg(R_S0), STEP_MAIN);
      KIT_CALL_NOADDR_WITH(1, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 1, 0, 0);
      KIT_CALL_NOADDR_WITH(2, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 409, 0, 20);
    } else {
      pa::advance_step(reg(R_S0));
      KIT_CALL_NOADDR_WITH(3, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 8, 6, 0);
      KIT_CALL_NOADDR_WITH(4, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 0, 0, 0);
    }
    KIT_CALL_NOADDR_WITH(5, ::game::eboot::actor_layer_motion_timer_update, kit::reg(R_S0), 0);
    if (pc_is_local(reg(R_S0))) KIT_CALL_NOADDR_WITH(6, item_use_spawn_kind_object, kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(7, skill_motion_bonus_apply, kit::reg(R_S0));
    if (reg(R_V0) == 1) psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, HOLD_FRAMES);
  } else if (pa::step_of(reg(R_S0)) == STEP_HOLD) {
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, kit::add(psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER), 1));
    if (kit::as_signed(psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER)) >= static_cast<s32>(HOLD_FRAMES)) {
      pa::advance_step(reg(R_S0));
      KIT_CALL_NOADDR_WITH(8, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 9, 0, 0);
    }
  } else if (pa::step_of(reg(R_S0)) == STEP_MAIN) {
    if (pa::motion_ended(reg(R_S0))) KIT_CALL_NOADDR_WITH(9, ::game::game_task::cx_object_handler_call, kit::reg(R_S0), 0, 29, 2);
  } else {
    if (pa::motion_ended(reg(R_S0))) KIT_CALL_NOADDR_WITH(10, ::game::game_task::cx_object_update, kit::reg(R_S0), 0, 2, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
