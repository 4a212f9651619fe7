// Five set-0 actions of the 800 motions: 800 with the camera turned to the character and a sound
// near its end, then action 85; 801 or 802 back to idle; 805 spawning a managed object at frame
// 104, then action 80; 804 or 806 under the input step of action 80; and 809 giving up the held
// item at frame 120 before idle. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/eboot/loader_3d/menu_context.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/game_task/object_field_cluster_2/set0_calls.h"
#include "game/game_task/player_actions/player_action_steps.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

namespace pa = player_action;

constexpr u32 HOLD_COUNTDOWN = 2;      // PLAYER_CHARACTER_TIMER_698, every frame
constexpr u32 FLAG_MOTION_800S = 0x80000;
constexpr f32 END_SOUND_FRAMES = 16.0f;  // motion 800's sound this many frames before its end
constexpr f32 FRAME_SPAWN = 104.0f;
constexpr f32 FRAME_SOUND = 104.0f;
constexpr f32 FRAME_GIVE = 120.0f;
constexpr u32 ITEM_SPAWN_VARIANT = 139;  // held, motion 805 spawns variant 1
constexpr u32 SOUND_GIVE = 6393;

// Every start: the step, the motion timer and control mode 0.
void start_common(u32 pc) {
  pa::set_step(pc, 1);
  psp_store_u32(pc + PLAYER_CHARACTER_LAYER_TIMER, 0);
}

}  // namespace

// The 16-byte frame of the handlers with a variant: s0 (the character) at +8, s1 (the variant)
// at +4, ra at +12.
constexpr kit::frame_layout M800_VARIANT_FRAME{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}}};

// The start of 805, 804/806 and 809: step 1, the motion timer, control mode 0, the flag 0x80000
// raised and the lean bit of +1040 cleared.
#define M800_FLAGGED_START(N)                                                                  \
  start_common(reg(R_S0));                                                                     \
  KIT_CALL_NOADDR_WITH(N##1, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 0, 0, 0); \
  KIT_CALL_NOADDR_WITH(N##2, eboot::actor_flags_set, kit::reg(R_S0), FLAG_MOTION_800S);        \
  pa::clear_action_flags(reg(R_S0), PLAYER_CHARACTER_ACT_FLAGGED)

// 0x09aa18f0 action_motion800_camera: a0 = character (a1 is not read). 16-byte frame: s0 (the
// character) at +8, ra at +12; so are the others but motion 809's.
KIT_BODY(action_motion800_camera) {
  KIT_BEGIN(action_motion800_camera);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  SET0_CLAIM(1, R_S0);
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_TIMER_698, HOLD_COUNTDOWN);
  if (pa::step_of(reg(R_S0)) == 0) {
    start_common(reg(R_S0));
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470, 0);
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 0, 0, 0);
    pa::clear_action_flags(reg(R_S0), PLAYER_CHARACTER_ACT_FLAGGED);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_RELEASE_TIMER, 0);
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_TINT_ROW, 0);
    KIT_CALL_NOADDR_WITH(3, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 800, 0xFFFFFFFC, 0);  // blend -4
    reg(R_A0) = psp_load_u32(CAMERA_PTR);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(4, eboot::camera_player_heading_set);
    KIT_FRAME_RETURN();
  }
  if (pc_is_local(reg(R_S0)) && psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470) == 0 &&
      psp_load_float(reg(R_S0) + PLAYER_CHARACTER_LAYER0_END) - psp_load_float(reg(R_S0) + PLAYER_CHARACTER_LAYER0_FRAME) <= END_SOUND_FRAMES) {
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470, 1);
    KIT_CALL_NOADDR_WITH(5, ::game::eboot::area_music_duck, ::game::game_task::set0::sound_object(), ::game::game_task::set0::AREA_SOUND_KIND);
  }
  if (pa::motion_ended(reg(R_S0))) KIT_CALL_NOADDR_WITH(6, ::game::game_task::cx_object_handler_call, kit::reg(R_S0), 0, 85, 2);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aa1a60 action_motion801_802_once: a0 = character, a1 = variant (0: motion 801).
KIT_BODY(action_motion801_802_once) {
  KIT_BEGIN(action_motion801_802_once);
  KIT_FRAME_OPEN(M800_VARIANT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (pa::step_of(reg(R_S0)) == 0) {
    start_common(reg(R_S0));
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 0, 0, 0);
    KIT_CALL_NOADDR_WITH(2, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), reg(R_S1) == 0 ? 801 : 802, 0, 0);
  } else if (pa::motion_ended(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::cx_object_update, kit::reg(R_S0), 0, 6, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aa1c50 action_motion805_spawn: a0 = character (a1 is not read). Every pass of frame 104
// spawns one object.
KIT_BODY(action_motion805_spawn) {
  KIT_BEGIN(action_motion805_spawn);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  SET0_CLAIM(1, R_S0);
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_TIMER_698, HOLD_COUNTDOWN);
  if (pa::step_of(reg(R_S0)) == 0) {
    M800_FLAGGED_START(2);
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_BYTE_1520, 0);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_ITEM_HANDED, 0);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_HALF_1680, 1);
    KIT_CALL_NOADDR_WITH(4, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 805, 0xFFFFFFFE, 0);  // blend -2
    KIT_FRAME_RETURN();
  }
  guest_regs.f[12] = (FRAME_SPAWN); KIT_CALL_NOADDR_WITH(5, ::game::eboot::animation_frame_window_test, kit::reg(R_S0) + ::PLAYER_CHARACTER_ANIMATOR, 0);
  if (reg(R_V0) != 0) {
    KIT_CALL_NOADDR_WITH(6, game_sub::managed_object_spawn_class_e, kit::reg(R_S0), psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_ITEM_IN_USE) == ITEM_SPAWN_VARIANT ? 1 : 0);
  }
  if (pa::motion_ended(reg(R_S0))) KIT_CALL_NOADDR_WITH(7, ::game::game_task::cx_object_handler_call, kit::reg(R_S0), 0, 80, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aa1b20 action_motion804_806_wait: a0 = character, a1 = variant (0: motion 804). The
// action never ends here: the input step of action 80 or other code changes it.
KIT_BODY(action_motion804_806_wait) {
  KIT_BEGIN(action_motion804_806_wait);
  KIT_FRAME_OPEN(M800_VARIANT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  SET0_CLAIM(1, R_S0);
  psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_TIMER_698, HOLD_COUNTDOWN);
  if (pa::step_of(reg(R_S0)) == 0) {
    M800_FLAGGED_START(2);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, 0);
    psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471, 0);
    if (reg(R_S1) == 0) {
      KIT_CALL_NOADDR_WITH(4, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 804, 0, 0);
    } else {
      KIT_CALL_NOADDR_WITH(5, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 806, 2, 0);
    }
  } else {
    if (psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_BYTE_1520) != 0 && psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471) == 0) {
      psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_471, 1);
    }
    KIT_CALL_NOADDR_WITH(6, player_action_80_step, kit::reg(R_S0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aa2278 action_motion809_item_use: a0 = character, a1 = variant (0: the sound and the item
// given up; else only the notice (0, 13, 0)).
KIT_BODY(action_motion809_item_use) {
  KIT_BEGIN(action_motion809_item_use);
  KIT_FRAME_OPEN(M800_VARIANT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  SET0_CLAIM(1, R_S0);
  if (pa::step_of(reg(R_S0)) == 0) {
    M800_FLAGGED_START(2);
    KIT_CALL_NOADDR_WITH(4, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 809, 2, 0);
    KIT_FRAME_RETURN();
  }
  if (pc_is_local(reg(R_S0)) && reg(R_S1) == 0 && psp_load_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470) == 0) {
    guest_regs.f[12] = (FRAME_SOUND); KIT_CALL_NOADDR_WITH(5, ::game::eboot::animation_frame_window_test, kit::reg(R_S0) + ::PLAYER_CHARACTER_ANIMATOR, 0);
    if (reg(R_V0) != 0) {
      psp_store_u8(reg(R_S0) + PLAYER_CHARACTER_ACTION_BYTE_470, 1);
      KIT_CALL_NOADDR_WITH(6, ::game::eboot::area_music_duck, ::game::game_task::set0::sound_object(), ::game::game_task::set0::AREA_SOUND_KIND);
    }
  }
  guest_regs.f[12] = (FRAME_GIVE); KIT_CALL_NOADDR_WITH(7, ::game::eboot::animation_frame_window_test, kit::reg(R_S0) + ::PLAYER_CHARACTER_ANIMATOR, 0);
  if (reg(R_V0) != 0 && pc_is_local(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(8, ::game::eboot::byte46_kind_switch, psp_load_u32(GAME_STATE_PTR), 1);
    if (reg(R_V0) == 0) {
      if (reg(R_S1) == 0) {
        KIT_CALL_NOADDR_WITH(9, ::game::eboot::sound_obj_start, ::game::game_task::set0::sound_object(), SOUND_GIVE);
        KIT_CALL_NOADDR_WITH(10, ::game::eboot::item_give_local, kit::reg(R_S0), psp_load_u16(reg(R_S0) + PLAYER_CHARACTER_ITEM_IN_USE), 0xFFFFFFFF, 0);
        KIT_CALL_NOADDR_WITH(11, ::game::eboot::ui_request_push, ::game::game_task::set0::menu_context(), 0, 3, 0);
      } else {
        KIT_CALL_NOADDR_WITH(12, ::game::eboot::ui_request_push, ::game::game_task::set0::menu_context(), 0, 13, 0);
      }
    }
  }
  if (pa::motion_ended(reg(R_S0))) KIT_CALL_NOADDR_WITH(13, ::game::game_task::cx_object_update, kit::reg(R_S0), 0, 2, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
