// Set-0 actions around motion 432 and the held item: 432 from its start handing the local player
// to action (0, 112) at frame 78 (another player's character holds it there), 432 from frame 78
// with the item's object and the linked-object change, and the item-effect use that keeps the
// running motion. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "host/core/game_hooks.h"
#include "kit_gen/game_task.h"

#include "game/game_task/player_actions/player_action_steps.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

namespace pa = player_action;

constexpr u32 MOTION_432 = 432;
constexpr u32 FRAME_HOLD = 78;
constexpr u32 STEP_HOLD = 2;
constexpr u32 SKILL_QUICK = 173;
constexpr f32 STEP_QUICK = 3.4f, STEP_QUICK_60 = 1.7f;
constexpr f32 STEP_PLAIN = 2.0f, STEP_PLAIN_60 = 1.0f;

}  // namespace

// 0x09aa47e8 action_motion432_to_112: a0 = character (a1 is not read). 16-byte frame: s0 (the
// character) at +8, ra at +12; so are the two below.
KIT_BODY(action_motion432_to_112) {
  KIT_BEGIN(action_motion432_to_112);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (pa::step_of(reg(R_S0)) == 0) {
    pa::set_step(reg(R_S0), 1);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_LAYER_TIMER, 0);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, 0);
    KIT_CALL_NOADDR_WITH(1, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), MOTION_432, 6, 0);
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 0, 0, 0);
    KIT_CALL_NOADDR_WITH(3, skill_motion_bonus_apply, kit::reg(R_S0));
  } else if (pa::step_of(reg(R_S0)) == STEP_HOLD) {
    // Held at frame 78 until another action change arrives.
    KIT_CALL_NOADDR_WITH(4, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), MOTION_432, 0, FRAME_HOLD);
  } else {
    guest_regs.f[12] = (static_cast<f32>(FRAME_HOLD)); KIT_CALL_NOADDR_WITH(5, ::game::eboot::animation_frame_reached_test, kit::reg(R_S0) + PLAYER_CHARACTER_ANIMATOR, 0);
    if (reg(R_V0) != 0) {
      if (pc_is_local(reg(R_S0))) {
        KIT_CALL_NOADDR_WITH(6, ::game::game_task::cx_object_handler_call, kit::reg(R_S0), 0, 112, 12);
      } else {
        pa::advance_step(reg(R_S0));
      }
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aa48f0 action_motion432_item_object: a0 = character (a1 is not read). The linked-object
// test runs every frame, after a return to idle too, so its change wins.
KIT_BODY(action_motion432_item_object) {
  KIT_BEGIN(action_motion432_item_object);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (pa::step_of(reg(R_S0)) == 0) {
    pa::set_step(reg(R_S0), 1);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_LAYER_TIMER, 0);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, 0);
    KIT_CALL_NOADDR_WITH(1, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), MOTION_432, 0, FRAME_HOLD);
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 0, 0, 0);
    KIT_CALL_NOADDR_WITH(3, ::game::eboot::actor_layer_motion_timer_update, kit::reg(R_S0), 0);
    if (pc_is_local(reg(R_S0))) KIT_CALL_NOADDR_WITH(4, item_use_place_object, kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(5, skill_motion_bonus_apply, kit::reg(R_S0));
  } else if (pa::motion_ended(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(6, ::game::game_task::cx_object_update, kit::reg(R_S0), 0, 8, 0);
  }
  KIT_CALL_NOADDR_WITH(7, player_linked_actor_flag_test, kit::reg(R_S0));
  if (reg(R_V0) == 1) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 2;
    reg(R_A2) = 7;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(8, pc_set_action);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aa4a08 action_item_effect_use: a0 = character, a1 = variant (0: the speed set every frame by
// skill 173). The character in s0, the variant in s1.
constexpr kit::frame_layout ACTION_ITEM_EFFECT_USE_FRAME{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}}};
KIT_BODY(action_item_effect_use) {
  KIT_BEGIN(action_item_effect_use);
  KIT_FRAME_OPEN(ACTION_ITEM_EFFECT_USE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (pa::step_of(reg(R_S0)) == 0) {
    pa::set_step(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 0, 0, 0);
    if (pc_is_local(reg(R_S0))) KIT_CALL_NOADDR_WITH(2, item_use_apply, kit::reg(R_S0));
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_LAYER_TIMER, 0);
  } else if (pa::motion_ended(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::cx_object_update, kit::reg(R_S0), 0, 4, 0);
  } else if (reg(R_S1) == 0) {
    KIT_CALL_NOADDR_WITH(4, ::game::eboot::player_skill_list_contains, kit::reg(R_S0), SKILL_QUICK);
    const f32 s = reg(R_V0) == 1 ? (fps60_enabled() ? STEP_QUICK_60 : STEP_QUICK)
                                 : (fps60_enabled() ? STEP_PLAIN_60 : STEP_PLAIN);
    psp_store_float(reg(R_S0) + PLAYER_CHARACTER_LAYER0_STEP, s);
    psp_store_float(reg(R_S0) + PLAYER_CHARACTER_LAYER1_STEP, s);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
