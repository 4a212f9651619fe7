// The kind-9 action set's charged blast (an opening motion with its effect, a 50-frame charge in
// which the local player steers the aim, the turn by the aim, the blast with its effects, gauge
// cost, camera effect and cooldown, and the push back), and its single-motion actions: the
// refill, the input link into action 11 and the motion 1410 action. Main thread only, while the
// task overlay is loaded.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/game_task.h"

#include "game/game_task/object_field_cluster_3/kind9_action_calls.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

namespace k9 = kind9;

constexpr u32 STEP_OPENING = 1;
constexpr u32 STEP_CHARGE = 2;
constexpr u32 STEP_BLAST = 3;
constexpr u32 CHARGE_FRAMES = 50;
constexpr u32 STEER_STEP = 5;
constexpr u32 AIM_MOTION_RIGHT = 1419;  // the aim blend's motions for a positive and a negative aim
constexpr u32 AIM_MOTION_LEFT = 1420;
constexpr f32 AIM_DEGREES = std::bit_cast<f32>(0xBEE66666u);  // -0.45 degrees per aim unit
constexpr u32 BLAST_COOLDOWN = 3600;
constexpr u32 BLAST_COOLDOWN_SKILLED = 2700;
constexpr u32 SKILL_QUICK_BLAST = 185;
constexpr f32 BLAST_PUSH = -5.0f;

// The turn by the aim in 16-bit angle units: (aim x -0.45) degrees, rounded half up by +0.5 and
// truncation.
u32 aim_turn(u32 pc) {
  const f32 aim = static_cast<f32>(kit::as_signed(kit::sext8(psp_load_u8(pc + PLAYER_CHARACTER_BLEND_SELECTOR))));
  return kit::trunc_w(aim * AIM_DEGREES * 65536.0f / 360.0f + 0.5f) & 0xFFFF;
}

}  // namespace

// 0x09bb3938 player_kind9_charged_blast: a0 = the character (a1 is not read). The character in s0.
constexpr kit::frame_layout PLAYER_KIND9_CHARGED_BLAST_FRAME{48, {{R_RA, 44}, {R_S0, 40}}};
KIT_BODY(player_kind9_charged_blast) {
  KIT_BEGIN(player_kind9_charged_blast);
  KIT_FRAME_OPEN(PLAYER_KIND9_CHARGED_BLAST_FRAME);
  reg(R_S0) = reg(R_A0);
  if (player_action::step_of(reg(R_S0)) == 0) {
    player_action::set_step(reg(R_S0), STEP_OPENING);
    set21::set_substep(reg(R_S0), 0);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 0, 1, 0);
    KIT_CALL_NOADDR_WITH(2, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 1407, 4, 0);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, 0);
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_ACTION_TIMER, 2);
  } else if (player_action::step_of(reg(R_S0)) == STEP_OPENING) {
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_ACTION_TIMER, 2);
    if (player_action::motion_ended(reg(R_S0))) {
      player_action::set_step(reg(R_S0), STEP_CHARGE);
      KIT_CALL_NOADDR_WITH(3, player_aim_blend_set, kit::reg(R_S0), AIM_MOTION_RIGHT, AIM_MOTION_LEFT);
      KIT_CALL_NOADDR_WITH(4, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 1418, 0, 0);
    } else {
      guest_regs.f[12] = (42.0f); KIT_CALL_NOADDR_WITH(5, ::game::eboot::animation_frame_reached_test, kit::reg(R_S0) + PLAYER_CHARACTER_ANIMATOR, 0);
      if ((reg(R_V0) & 0xFF) != 0 && set21::substep_of(reg(R_S0)) == 0) {
        set21::set_substep(reg(R_S0), 1);
        KIT_CALL_NOADDR_WITH(6, game_sub::spawn_class1f_kind4, kit::reg(R_S0));
      }
    }
  } else if (player_action::step_of(reg(R_S0)) == STEP_CHARGE) {
    psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_ACTION_TIMER, 2);
    psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER, kit::add(psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER), 1));
    if (kit::slt(psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_STEP_TIMER), CHARGE_FRAMES)) {
      if (pc_is_local(reg(R_S0))) {
        KIT_CALL_NOADDR_WITH(7, player_stick_direction_test, kit::reg(R_S0), set21::STICK_RIGHT);
        if (reg(R_V0) == 1) {
          KIT_CALL_NOADDR_WITH(8, eboot::aim_offset_add, kit::reg(R_S0), kit::neg(STEER_STEP));
        } else {
          KIT_CALL_NOADDR_WITH(9, player_stick_direction_test, kit::reg(R_S0), set21::STICK_LEFT);
          if (reg(R_V0) == 1) KIT_CALL_NOADDR_WITH(10, eboot::aim_offset_add, kit::reg(R_S0), STEER_STEP);
        }
      }
      KIT_CALL_NOADDR_WITH(11, player_aim_blend_set, kit::reg(R_S0), AIM_MOTION_RIGHT, AIM_MOTION_LEFT);
    } else {
      player_action::set_step(reg(R_S0), STEP_BLAST);
      {
        const u32 turned = kit::add(psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_YAW), aim_turn(reg(R_S0)));
        psp_store_u32(reg(R_S0) + PLAYER_CHARACTER_YAW, turned);
        psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_YAW_TARGET, turned & 0xFFFF);
      }
      KIT_CALL_NOADDR_WITH(12, player_aim_blend_clear, kit::reg(R_S0));
      KIT_CALL_NOADDR_WITH(13, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 1408, 0, 0);
      psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_ACTION_TIMER, 10);
    }
  } else if (player_action::motion_ended(reg(R_S0))) {
    KIT_CALL_NOADDR_WITH(14, ::game::game_task::cx_object_update, kit::reg(R_S0), 0, 6, 0);
  } else {
    guest_regs.f[12] = (2.0f); KIT_CALL_NOADDR_WITH(15, ::game::eboot::animation_frame_window_test, kit::reg(R_S0) + PLAYER_CHARACTER_ANIMATOR, 0);
    if ((reg(R_V0) & 0xFF) != 0) {
      KIT_CALL_NOADDR_WITH(16, game_sub::spawn_class12_by_table, kit::reg(R_S0), 3);
      KIT_CALL_NOADDR_WITH(17, game_sub::spawn_class1f_pair_sized, kit::reg(R_S0), 3);
      reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
      reg(R_A1) = reg(R_S0);
      reg(R_A2) = 4;
      KIT_CALL_NOADDR(18, spawn_task_object_33);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = kit::neg(20);
      reg(R_A2) = 0;
      KIT_CALL_NOADDR(19, player_gauge_adjust);
      reg(R_A0) = psp_load_u32(CAMERA_PTR);
      reg(R_A1) = 2;
      reg(R_A2) = reg(R_S0);
      KIT_CALL_NOADDR(20, eboot::record_2752_set_from_actor);
      KIT_CALL_NOADDR_WITH(21, ::game::eboot::player_skill_list_contains, kit::reg(R_S0), SKILL_QUICK_BLAST);
      psp_store_u16(reg(R_S0) + PLAYER_CHARACTER_KIND_TIMER, reg(R_V0) == 1 ? BLAST_COOLDOWN_SKILLED : BLAST_COOLDOWN);
    }
    guest_regs.f[12] = (120.0f); KIT_CALL_NOADDR_WITH(22, ::game::eboot::animation_frame_reached_test, kit::reg(R_S0) + PLAYER_CHARACTER_ANIMATOR, 0);
    if ((reg(R_V0) & 0xFF) == 0) k9::push_along_facing(reg(R_S0), BLAST_PUSH);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09bb3fa8 player_kind9_refill_action: a0 = the character, a1 = the variant (0 plays motion
// 1404 from frame 0, others from 6). 16-byte frame: ra at +12, s1 (the character) at +8, s0 (the
// variant) at +4.
KIT_BODY(player_kind9_refill_action) {
  KIT_BEGIN(player_kind9_refill_action);
  KIT_FRAME_OPEN(player_action::FRAME16_VARIANT);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::reg(R_A1);
  if (player_action::step_of(reg(R_S1)) == 0) {
    player_action::set_step(reg(R_S1), 1);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::cx_object_anim_step, kit::reg(R_S1), 0, 1, 0);
    KIT_CALL_NOADDR_WITH(2, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 1404, 2, reg(R_S0) == 0 ? 0 : 6);
    psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_BOUND_FILL, psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_BOUND_CAPACITY));
    KIT_FRAME_RETURN();
  }
  if (player_action::motion_ended(reg(R_S1))) {
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::cx_object_update, kit::reg(R_S1), 0, 4, 0);
  } else {
    guest_regs.f[12] = (44.0f); KIT_CALL_NOADDR_WITH(4, ::game::eboot::animation_frame_window_test, kit::reg(R_S1) + PLAYER_CHARACTER_ANIMATOR, 0);
    if ((reg(R_V0) & 0xFF) != 0) KIT_CALL_NOADDR_WITH(5, game_sub::spawn_class1f_for_actor, kit::reg(R_S1), 3);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09bb44a0 player_kind9_input_link_action: a0 = the character (a1 is not read). A command in
// frames [10, 40) links into action 11 from frame 42. 16-byte frame: ra at +12, s0 (the
// character) at +8.
KIT_BODY(player_kind9_input_link_action) {
  KIT_BEGIN(player_kind9_input_link_action);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (player_action::step_of(reg(R_S0)) == 0) {
    player_action::set_step(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(1, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 1417, 0, 0);
    reg(R_A0) = psp_load_u32(CAMERA_PTR);
    reg(R_A1) = 0;
    reg(R_A2) = reg(R_S0);
    KIT_CALL_NOADDR(2, eboot::record_2752_set_from_actor);
    KIT_CALL_NOADDR_WITH(3, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 0, 1, 0);
    KIT_FRAME_RETURN();
  }
  if (set21::substep_of(reg(R_S0)) != 0) {
    guest_regs.f[12] = (42.0f); KIT_CALL_NOADDR_WITH(4, ::game::eboot::animation_frame_reached_test, kit::reg(R_S0) + PLAYER_CHARACTER_ANIMATOR, 0);
    if ((reg(R_V0) & 0xFF) != 0) KIT_CALL_TO_NOADDR_WITH(5, psp_load_u32(psp_load_u32(kit::reg(R_S0)) + PLAYER_CHARACTER_VT_SET_ACTION), kit::reg(R_S0), 1, 11, 12);
  } else {
    S21_IN_WINDOW(6, R_S0, 10.0f, 40.0f,
          if ((psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_MAIN_FLAGS) & PLAYER_CHARACTER_MAIN_INPUT_BLOCKED) == 0 &&
              kit::sub(psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_STATE_4384), 1) < 3) set21::set_substep(reg(R_S0), 1));
  }
  if (player_action::motion_ended(reg(R_S0))) KIT_CALL_NOADDR_WITH(7, ::game::game_task::cx_object_update, kit::reg(R_S0), 0, 4, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09bb4628 player_kind9_single_motion_action: a0 = the character, a1 = the variant (any but 0
// requests (2, 38) when the motion ends). 16-byte frame: ra at +12, s1 (the character) at +8, s0
// (the variant) at +4.
KIT_BODY(player_kind9_single_motion_action) {
  KIT_BEGIN(player_kind9_single_motion_action);
  KIT_FRAME_OPEN(player_action::FRAME16_VARIANT);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::reg(R_A1);
  if (player_action::step_of(reg(R_S1)) == 0) {
    player_action::set_step(reg(R_S1), 1);
    KIT_CALL_NOADDR_WITH(1, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), 1410, 4, 0);
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::cx_object_anim_step, kit::reg(R_S1), 0, 1, 0);
  } else if (player_action::motion_ended(reg(R_S1))) {
    if (reg(R_S0) == 0) {
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::cx_object_update, kit::reg(R_S1), 0, 4, 0);
    } else {
      KIT_CALL_NOADDR_WITH(4, ::game::game_task::cx_object_handler_call, kit::reg(R_S1), 2, 38, 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
