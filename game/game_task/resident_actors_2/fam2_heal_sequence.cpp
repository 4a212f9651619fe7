// The motion-79 healing sequence of object family 2, action (0,3), and its plain twin, actions
// (0,20) and (0,40): motion 79 then motion 59 in the second set of kind parameters. The full
// sequence cues sounds and spawns to frames of motion 79 and heals when it ends. Main thread.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/resident_actors_2/fam2_actions.h"

namespace game::game_task {
namespace {

using action_step::advance_step;
using action_step::motion_over;
using action_step::set_step;
using action_step::step_of;
using fam2::clear_flags_bit_1;
using fam2::controlled;

constexpr u32 SEQUENCE_MARK = 3;  // +975 on every frame of (0,3) and (0,20)
constexpr u32 HEAL_ADDED_1176 = 222;
constexpr f32 HEAL_SHARE = std::bit_cast<f32>(0x3D4CCCCDu);  // 0.05 of the maximum
constexpr u32 CUE_SOUND = 38;
constexpr u32 CUE_SOUND_JOINT = 35;
constexpr u32 MODEL_ANIMATOR = 128;  // the model animator inside the actor
constexpr u32 FINISH_ACTION = 40;
constexpr f32 FINISH_FRAME = 200.0f;

}  // namespace

// Kind variant V: the +1604 record, then the parameters (calls N0 and N1).
#define FAM2_KIND_VARIANT(N, V)                      \
  do {                                               \
    kit::reg(R_A0) = kit::reg(R_S0);                 \
    kit::reg(R_A1) = (V);                            \
    KIT_CALL_NOADDR(N##0, actor_set_1604_from_kind); \
    kit::reg(R_A0) = kit::reg(R_S0);                 \
    kit::reg(R_A1) = (V);                            \
    KIT_CALL_NOADDR(N##1, actor_load_kind_params);   \
  } while (0)

// 0x09ae96f8 fam2_action_heal_sequence_79_59: a0 = actor. Action (0,3): +975 := 3 first and
// +1176 raised by 222 last on every frame; the cues of motion 79, a heal of 5 % of the maximum
// when it ends, motion 59, then the neutral action.
KIT_BODY(fam2_action_heal_sequence_79_59) {
  KIT_BEGIN(fam2_action_heal_sequence_79_59);
  STEP_FRAME_OPEN();
  KIT_CALL_NOADDR_WITH(1, actor_set_byte_975, kit::reg(R_S0), SEQUENCE_MARK);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, fam2::SURFACE_MODE);
    clear_flags_bit_1(reg(R_S0));
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), 79, 0, 0);
    FAM2_KIND_VARIANT(3, 1);
  } else if (step_of(reg(R_S0)) == 1) {
    // Each group fires at most once a frame: its frames are tested until one is crossed.
    do {
      guest_regs.f[12] = (56.0f); KIT_CALL_NOADDR_WITH(40, eboot::animation_frame_window_test, kit::add(kit::reg(R_S0), MODEL_ANIMATOR), 0);
      if (reg(R_V0) != 0) break;
      guest_regs.f[12] = (108.0f); KIT_CALL_NOADDR_WITH(41, eboot::animation_frame_window_test, kit::add(kit::reg(R_S0), MODEL_ANIMATOR), 0);
      if (reg(R_V0) != 0) break;
      guest_regs.f[12] = (126.0f); KIT_CALL_NOADDR_WITH(42, eboot::animation_frame_window_test, kit::add(kit::reg(R_S0), MODEL_ANIMATOR), 0);
      if (reg(R_V0) != 0) break;
      guest_regs.f[12] = (138.0f); KIT_CALL_NOADDR_WITH(43, eboot::animation_frame_window_test, kit::add(kit::reg(R_S0), MODEL_ANIMATOR), 0);
      if (reg(R_V0) != 0) break;
      guest_regs.f[12] = (170.0f); KIT_CALL_NOADDR_WITH(44, eboot::animation_frame_window_test, kit::add(kit::reg(R_S0), MODEL_ANIMATOR), 0);
    } while (false);
    if (reg(R_V0) != 0) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = CUE_SOUND;
      reg(R_A2) = CUE_SOUND_JOINT;
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(45, actor_joint_sound);
      guest_regs.f[12] = (5.0f); KIT_CALL_NOADDR_WITH(46, game_sub::spawn_class14_at_entity_point, kit::reg(R_S0), 7, 0);
    }
    guest_regs.f[12] = (210.0f); KIT_CALL_NOADDR_WITH(50, eboot::animation_frame_window_test, kit::add(kit::reg(R_S0), MODEL_ANIMATOR), 0);
    if (reg(R_V0) == 0) { guest_regs.f[12] = (218.0f); KIT_CALL_NOADDR_WITH(51, eboot::animation_frame_window_test, kit::add(kit::reg(R_S0), MODEL_ANIMATOR), 0); }
    if (reg(R_V0) != 0) { guest_regs.f[12] = (2.5f); KIT_CALL_NOADDR_WITH(52, game_sub::spawn_class14_at_entity_point, kit::reg(R_S0), 7, 0); }
    guest_regs.f[12] = (52.0f); KIT_CALL_NOADDR_WITH(53, eboot::animation_frame_window_test, kit::add(kit::reg(R_S0), MODEL_ANIMATOR), 0);
    if (reg(R_V0) != 0) { guest_regs.f[12] = (1.0f); KIT_CALL_NOADDR_WITH(54, game_sub::spawn_class14_at_entity_point, kit::reg(R_S0), 8, 0); }
    guest_regs.f[12] = (106.0f); KIT_CALL_NOADDR_WITH(55, eboot::animation_frame_window_test, kit::add(kit::reg(R_S0), MODEL_ANIMATOR), 0);
    if (reg(R_V0) == 0) { guest_regs.f[12] = (130.0f); KIT_CALL_NOADDR_WITH(56, eboot::animation_frame_window_test, kit::add(kit::reg(R_S0), MODEL_ANIMATOR), 0); }
    if (reg(R_V0) != 0) { guest_regs.f[12] = (1.0f); KIT_CALL_NOADDR_WITH(57, game_sub::spawn_class14_at_entity_point, kit::reg(R_S0), 6, 0); }
    guest_regs.f[12] = (124.0f); KIT_CALL_NOADDR_WITH(58, eboot::animation_frame_window_test, kit::add(kit::reg(R_S0), MODEL_ANIMATOR), 0);
    if (reg(R_V0) != 0) { guest_regs.f[12] = (1.0f); KIT_CALL_NOADDR_WITH(59, game_sub::spawn_class14_at_entity_point, kit::reg(R_S0), 6, 1); }
    guest_regs.f[12] = (170.0f); KIT_CALL_NOADDR_WITH(60, eboot::animation_frame_window_test, kit::add(kit::reg(R_S0), MODEL_ANIMATOR), 0);
    if (reg(R_V0) != 0) { guest_regs.f[12] = (1.0f); KIT_CALL_NOADDR_WITH(61, game_sub::spawn_class14_at_entity_point, kit::reg(R_S0), 15, 0); }
    guest_regs.f[12] = (192.0f); KIT_CALL_NOADDR_WITH(62, eboot::animation_frame_window_test, kit::add(kit::reg(R_S0), MODEL_ANIMATOR), 0);
    if (reg(R_V0) != 0) { guest_regs.f[12] = (1.0f); KIT_CALL_NOADDR_WITH(63, game_sub::spawn_class14_at_entity_point, kit::reg(R_S0), 16, 0); }
    if (motion_over(reg(R_S0))) {
      advance_step(reg(R_S0));
      KIT_CALL_NOADDR_WITH(64, actor_set_motion, kit::reg(R_S0), 59, 0, 0);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = kit::trunc_w(
          static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS_MAX)))) *
          HEAL_SHARE);
      KIT_CALL_NOADDR(65, actor_add_hp_clamped);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    if (motion_over(reg(R_S0))) {
      advance_step(reg(R_S0));
      FAM2_KIND_VARIANT(7, 0);
      KIT_CALL_NOADDR_WITH(8, actor_clear_bytes_1323_1353, kit::reg(R_S0));
      KIT_CALL_NOADDR_WITH(9, fam2_resident_enter_action_0_1, kit::reg(R_S0));
    }
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = HEAL_ADDED_1176;
  KIT_CALL_NOADDR(10, actor_add_clamped_1176);
  STEP_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09aea600 fam2_action_motion_79_until_200: a0 = actor. Action (0,20): motion 79 in the second
// kind variant until the frame window crosses frame 200, then (0,40) in mode 4.
KIT_BODY(fam2_action_motion_79_until_200) {
  KIT_BEGIN(fam2_action_motion_79_until_200);
  STEP_FRAME_OPEN();
  KIT_CALL_NOADDR_WITH(1, actor_set_byte_975, kit::reg(R_S0), SEQUENCE_MARK);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, fam2::SURFACE_MODE);
    clear_flags_bit_1(reg(R_S0));
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), 79, 0, 0);
    FAM2_KIND_VARIANT(3, 1);
  } else if (step_of(reg(R_S0)) == 1) {
    guest_regs.f[12] = (FINISH_FRAME); KIT_CALL_NOADDR_WITH(4, eboot::animation_frame_window_test, kit::add(kit::reg(R_S0), MODEL_ANIMATOR), 0);
    if (reg(R_V0) != 0) {
      advance_step(reg(R_S0));
      FAM2_HAND_OVER(5, FINISH_ACTION);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    if (controlled(reg(R_S0))) FAM2_HAND_OVER(6, FINISH_ACTION);
  }
  STEP_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09aea710 fam2_action_finish_79_then_59: a0 = actor. Action (0,40): back to the first kind
// variant, the playing motion runs out, motion 59, then the neutral action.
KIT_BODY(fam2_action_finish_79_then_59) {
  KIT_BEGIN(fam2_action_finish_79_then_59);
  STEP_FRAME_OPEN();
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    FAM2_KIND_VARIANT(1, 0);
  } else if (step_of(reg(R_S0)) == 1) {
    if (motion_over(reg(R_S0))) {
      advance_step(reg(R_S0));
      KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), 59, 0, 0);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    if (motion_over(reg(R_S0))) {
      advance_step(reg(R_S0));
      KIT_CALL_NOADDR_WITH(3, fam2_resident_enter_action_0_1, kit::reg(R_S0));
    }
  }
  STEP_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
