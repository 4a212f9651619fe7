// The timed collecting action: a start motion, a working motion during which the local player
// collects once the counting timer has reached 60 (an item kind by the variant, or the world
// point for variant 2), the cue and the area sound at fixed timer values, a closing motion from a
// fixed frame of the working motion, and at its end action (5, 9) when an item was stored, else
// (0, 29). Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/eboot/sound_manager/sound_manager.h"
#include "game/game_task/object_field_cluster_2/set0_calls.h"
#include "game/game_task/player_actions/player_action_steps.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

namespace pa = player_action;

constexpr u32 HOLD_COUNTDOWN = 2;       // PLAYER_CHARACTER_TIMER_698, every frame
constexpr u32 COLLECT_TIMER = 60;
constexpr u32 CUE_TIMER = 50;
constexpr u32 CUE_KIND = 13;
constexpr u32 SOUND_TIMER = 52;
constexpr u32 SKILL_QUICK = 139;
constexpr f32 SPEED = 2.2f;
constexpr f32 SPEED_QUICK = 2.6f;
constexpr u32 VARIANT_ALT = 1;          // its own motions and closing frame, and the cue
constexpr u32 VARIANT_WORLD = 2;        // collects from the world point, and has no sound
constexpr u32 COLLECTED = 1;            // the collect-state byte once the collection ran
constexpr u32 NOTABLE_CUE = 54;         // the area sound object's +42 after a notable result
constexpr u32 BLEND_6 = 0xFFFFFFFA, BLEND_4 = 0xFFFFFFFC, BLEND_2 = 0xFFFFFFFE;

u32 ch() { return reg(R_S1); }
u32 variant() { return reg(R_S0); }
u32 collect_state() { return psp_load_u8(ch() + PLAYER_CHARACTER_ACTION_BYTE_470); }
u32 timer() { return psp_load_u32(ch() + PLAYER_CHARACTER_STEP_TIMER); }

}  // namespace

// 0x09aa14c0 action_collect_timed: a0 = character, a1 = variant. 16-byte frame: ra +12, s1 (the
// character) +8, s0 (the variant) +4.
KIT_ENTRIES(action_collect_timed);
KIT_BODY(action_collect_timed) {
  KIT_BEGIN(action_collect_timed);
  KIT_FRAME_OPEN(player_action::FRAME16_VARIANT);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::reg(R_A1);
  SET0_CLAIM(1, R_S1);
  psp_store_u16(ch() + PLAYER_CHARACTER_TIMER_698, HOLD_COUNTDOWN);
  psp_store_u32(ch() + PLAYER_CHARACTER_STEP_TIMER, kit::add(timer(), 1));
  if (pa::step_of(ch()) == 0) {
    pa::set_step(ch(), 1);
    psp_store_u8(ch() + PLAYER_CHARACTER_ACTION_BYTE_470, 0);
    psp_store_u8(ch() + PLAYER_CHARACTER_ACTION_BYTE_471, 0);
    psp_store_u32(ch() + PLAYER_CHARACTER_STEP_TIMER, 0);
    psp_store_u32(ch() + PLAYER_CHARACTER_LAYER_TIMER, 0);
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::cx_object_anim_step, kit::reg(R_S1), 1, 0, 0);
    if (variant() != VARIANT_ALT && variant() != 0 && variant() != 3 && pc_is_local(ch())) {
      KIT_CALL_NOADDR_WITH(3, ::game::eboot::ui_request_push, ::game::game_task::set0::menu_context(), 0, 10, 0);
    }
    KIT_CALL_NOADDR_WITH(4, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), variant() == VARIANT_ALT ? 422 : 411, BLEND_6, 0);
    KIT_CALL_NOADDR_WITH(5, ::game::eboot::player_skill_list_contains, kit::reg(R_S1), SKILL_QUICK);
    const f32 speed = reg(R_V0) == 1 ? SPEED_QUICK : SPEED;
    psp_store_float(ch() + PLAYER_CHARACTER_LAYER0_STEP, speed);
    psp_store_float(ch() + PLAYER_CHARACTER_LAYER1_STEP, speed);
  } else if (pa::step_of(ch()) == 1) {
    if (pa::motion_ended(ch())) {
      pa::set_step(ch(), 2);
      if (variant() == VARIANT_ALT) {
        KIT_CALL_NOADDR_WITH(6, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 419, 0, 68);
      } else {
        KIT_CALL_NOADDR_WITH(7, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 405, BLEND_4, 36);
      }
    }
  } else if (pa::step_of(ch()) == 2) {
    if (pc_is_local(ch()) && kit::as_signed(timer()) >= static_cast<s32>(COLLECT_TIMER) && collect_state() == 0) {
      KIT_CALL_NOADDR_WITH(8, ::game::eboot::byte46_kind_switch, psp_load_u32(GAME_STATE_PTR), 1);
      if (reg(R_V0) == 0) {
        if (variant() == VARIANT_WORLD) {
          reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
          reg(R_A1) = ch();
          KIT_CALL_NOADDR(9, eboot::quest_box_hand_out);
        } else {
          reg(R_A0) = ch();
          reg(R_A1) = variant();
          KIT_CALL_NOADDR(10, player_gather_take);
          psp_store_u8(ch() + PLAYER_CHARACTER_ACTION_BYTE_470, reg(R_V0));
        }
        if (collect_state() == 2 || collect_state() == 3 || collect_state() == 255) {
          const u32 s = set0::sound_object();
          psp_store_u16(s + MUSIC_CONTROLLER_FADE_IN_DELAY, NOTABLE_CUE);
          psp_store_u32(s + MUSIC_CONTROLLER_FLAGS, (psp_load_u32(s + MUSIC_CONTROLLER_FLAGS) | MUSIC_CONTROLLER_FLAG_DELAYED_FADE_IN) & ~MUSIC_CONTROLLER_FLAG_PHASE_FADE_IN);
        }
        psp_store_u8(ch() + PLAYER_CHARACTER_ACTION_BYTE_470, COLLECTED);
      }
    }
    if (pc_is_local(ch()) && timer() == CUE_TIMER && variant() == VARIANT_ALT) {
      reg(R_A0) = set0::menu_context();
      reg(R_A1) = CUE_KIND;
      KIT_CALL_NOADDR(11, eboot::tip_trigger);
    }
    if (pc_is_local(ch()) && variant() != VARIANT_WORLD && timer() == SOUND_TIMER) {
      KIT_CALL_NOADDR_WITH(12, ::game::eboot::area_music_duck, ::game::game_task::set0::sound_object(), ::game::game_task::set0::AREA_SOUND_KIND);
    }
    guest_regs.f[12] = (variant() == VARIANT_ALT ? 294.0f : 200.0f); KIT_CALL_NOADDR_WITH(13, ::game::eboot::animation_frame_reached_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
    if (reg(R_V0) != 0) {
      pa::advance_step(ch());
      if (variant() == VARIANT_ALT) {
        KIT_CALL_NOADDR_WITH(14, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 423, BLEND_2, 0);
      } else {
        KIT_CALL_NOADDR_WITH(15, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 412, BLEND_4, 0);
      }
    }
  } else if (pa::motion_ended(ch())) {
    if (psp_load_u8(ch() + PLAYER_CHARACTER_ACTION_BYTE_471) == 0) {
      KIT_CALL_NOADDR_WITH(16, ::game::game_task::cx_object_handler_call, kit::reg(R_S1), 0, 29, 2);
    } else {
      KIT_CALL_NOADDR_WITH(17, player_listed_item_refresh, kit::reg(R_S1));
      KIT_CALL_NOADDR_WITH(18, ::game::game_task::cx_object_handler_call, kit::reg(R_S1), 5, 9, 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
