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

// +975 := 3 through its setter.
#define FAM2_SEQUENCE_MARK(n)             \
  do { \
    kit::reg(R_A0) = kit::reg(R_S0); \
    kit::reg(R_A1) = SEQUENCE_MARK; \
    KIT_CALL_NOADDR(n, actor_set_byte_975); \
  } while (0)

// Kind variant V: the +1604 record, then the parameters (calls N0 and N1).
#define FAM2_KIND_VARIANT(N, V)                         \
  do { \
    kit::reg(R_A0) = kit::reg(R_S0); \
    kit::reg(R_A1) = (V); \
    KIT_CALL_NOADDR(N##0, actor_set_1604_from_kind); \
    kit::reg(R_A0) = kit::reg(R_S0); \
    kit::reg(R_A1) = (V); \
    KIT_CALL_NOADDR(N##1, actor_load_kind_params); \
  } while (0)

// v0 = 1 when layer 0 crosses FRAME in this frame's update.
#define FAM2_CROSSES(n, FRAME)                           \
  do { \
    kit::reg(R_A0) = kit::add(kit::reg(R_S0), MODEL_ANIMATOR); \
    kit::reg(R_A1) = 0; \
    guest_regs.f[12] = (FRAME); \
    KIT_CALL_NOADDR(n, eboot::animation_frame_window_test); \
  } while (0)

// A class-0x14 spawn at point POINT of the actor.
#define FAM2_POINT_SPAWN(n, POINT, FLAGS, SIZE)          \
  do { \
    kit::reg(R_A0) = kit::reg(R_S0); \
    kit::reg(R_A1) = (POINT); \
    kit::reg(R_A2) = (FLAGS); \
    guest_regs.f[12] = (SIZE); \
    KIT_CALL_NOADDR(n, game_sub::spawn_class14_at_entity_point); \
  } while (0)

// 0x09ae96f8 fam2_action_heal_sequence_79_59: a0 = actor. Action (0,3): +975 := 3 first and
// +1176 raised by 222 last on every frame; the cues of motion 79, a heal of 5 % of the maximum
// when it ends, motion 59, then the neutral action.
KIT_BODY(fam2_action_heal_sequence_79_59) {
  KIT_BEGIN(fam2_action_heal_sequence_79_59);
  STEP_FRAME_OPEN();
  FAM2_SEQUENCE_MARK(1);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, fam2::SURFACE_MODE);
    clear_flags_bit_1(reg(R_S0));
    STEP_SET_MOTION(2, 79, 0, 0);
    FAM2_KIND_VARIANT(3, 1);
  } else if (step_of(reg(R_S0)) == 1) {
    // Each group fires at most once a frame: its frames are tested until one is crossed.
    do {
      FAM2_CROSSES(40, 56.0f);
      if (reg(R_V0) != 0) break;
      FAM2_CROSSES(41, 108.0f);
      if (reg(R_V0) != 0) break;
      FAM2_CROSSES(42, 126.0f);
      if (reg(R_V0) != 0) break;
      FAM2_CROSSES(43, 138.0f);
      if (reg(R_V0) != 0) break;
      FAM2_CROSSES(44, 170.0f);
    } while (false);
    if (reg(R_V0) != 0) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = CUE_SOUND;
      reg(R_A2) = CUE_SOUND_JOINT;
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(45, actor_joint_sound);
      FAM2_POINT_SPAWN(46, 7, 0, 5.0f);
    }
    FAM2_CROSSES(50, 210.0f);
    if (reg(R_V0) == 0) FAM2_CROSSES(51, 218.0f);
    if (reg(R_V0) != 0) FAM2_POINT_SPAWN(52, 7, 0, 2.5f);
    FAM2_CROSSES(53, 52.0f);
    if (reg(R_V0) != 0) FAM2_POINT_SPAWN(54, 8, 0, 1.0f);
    FAM2_CROSSES(55, 106.0f);
    if (reg(R_V0) == 0) FAM2_CROSSES(56, 130.0f);
    if (reg(R_V0) != 0) FAM2_POINT_SPAWN(57, 6, 0, 1.0f);
    FAM2_CROSSES(58, 124.0f);
    if (reg(R_V0) != 0) FAM2_POINT_SPAWN(59, 6, 1, 1.0f);
    FAM2_CROSSES(60, 170.0f);
    if (reg(R_V0) != 0) FAM2_POINT_SPAWN(61, 15, 0, 1.0f);
    FAM2_CROSSES(62, 192.0f);
    if (reg(R_V0) != 0) FAM2_POINT_SPAWN(63, 16, 0, 1.0f);
    if (motion_over(reg(R_S0))) {
      advance_step(reg(R_S0));
      STEP_SET_MOTION(64, 59, 0, 0);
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
      STEP_CALL_ACTOR(8, actor_clear_bytes_1323_1353);
      STEP_CALL_ACTOR(9, fam2_resident_enter_action_0_1);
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
  FAM2_SEQUENCE_MARK(1);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, fam2::SURFACE_MODE);
    clear_flags_bit_1(reg(R_S0));
    STEP_SET_MOTION(2, 79, 0, 0);
    FAM2_KIND_VARIANT(3, 1);
  } else if (step_of(reg(R_S0)) == 1) {
    FAM2_CROSSES(4, FINISH_FRAME);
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
      STEP_SET_MOTION(2, 59, 0, 0);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    if (motion_over(reg(R_S0))) {
      advance_step(reg(R_S0));
      STEP_CALL_ACTOR(3, fam2_resident_enter_action_0_1);
    }
  }
  STEP_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
