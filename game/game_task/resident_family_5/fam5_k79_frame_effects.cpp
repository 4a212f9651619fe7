// The kind-79 class's motion-frame effects: at fixed frames of some layer-0 motions, ground effects
// under a joint (class-0x0d objects of game_sub, at the ground height, optionally moved by an
// offset turned by the yaw), task objects 29 and the burst of motion 1029. Main thread only, while
// the task overlay is loaded.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game/game_task/resident_family_5/fam5_action_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/vec4.h"
#include "game_records/game_task/family5_actor_b.h"

namespace game::game_task {
namespace {

constexpr f32 OFFSET_DISTANCE = 55.0f;
constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);  // 6.2831855
constexpr f32 ANGLE_FRACTION = 1.0f / 65536.0f;
// The frames of the frame-effects method's 80-byte frame: the offset vector and the position.
constexpr u32 FX_OFFSET = 32;
constexpr u32 FX_POSITION = 48;

// The vector at v (x, z) turned about the vertical axis by the yaw word, on the vector unit.
void turn_by_yaw(u32 v, u32 yaw) {
  const f32 theta = static_cast<f32>(kit::as_signed(yaw)) * 360.0f * ANGLE_FRACTION / 360.0f * TWO_PI;
  const f32 s = vec::vsin(theta), c = vec::vcos(theta);
  const f32 x = psp_load_float(v), z = psp_load_float(v + VEC4_Z);
  psp_store_float(v, x * c + z * s);
  psp_store_float(v + VEC4_Z, z * c - x * s);
}
// The point at p moved by the offset at o, its height the ground's plus the offset's.
void place_on_ground(u32 actor, u32 p, u32 o) {
  psp_store_float(p, psp_load_float(p) + psp_load_float(o));
  psp_store_float(p + VEC4_Y, psp_load_float(actor + GAME_ACTOR_GROUND_HEIGHT) + psp_load_float(o + VEC4_Y));
  psp_store_float(p + VEC4_Z, psp_load_float(p + VEC4_Z) + psp_load_float(o + VEC4_Z));
}
// The offset (0, 0, the third size x 55) at o; its fourth word is left as it was.
void forward_offset(u32 actor, u32 o) {
  vec::store3(o, {0.0f, 0.0f, psp_load_float(actor + GAME_ACTOR_SIZE + 8) * OFFSET_DISTANCE});
}
// A frame of 2, scaled by the motion speed when that is not 1.0.
f32 speed_frame(u32 actor) {
  const f32 speed = psp_load_float(actor + GAME_ACTOR_MOTION_SPEED);
  return speed == 1.0f ? 2.0f : 2.0f * speed;
}

}  // namespace
}  // namespace game::game_task

// The method's effect forms (the actor in s0): G at a joint, O at the forward offset.
#define K79_O(N, JOINT, TYPE, SIZE)                          \
  forward_offset(reg(R_S0), kit::add(reg(R_SP), FX_OFFSET)); \
  reg(R_A0) = reg(R_S0);                                     \
  reg(R_A1) = (JOINT);                                       \
  reg(R_A2) = (TYPE);                                        \
  reg(R_A3) = kit::add(reg(R_SP), FX_OFFSET);                \
  guest_regs.f[12] = (SIZE);                                 \
  KIT_CALL_NOADDR(N, fam5_k79_ground_effect_at_joint_offset)
// One frame test of layer 0; THEN runs when the frame is crossed.
#define K79_AT(N, F, THEN)                                                                                                              \
  guest_regs.f[12] = ((F)); KIT_CALL_NOADDR_WITH(N, eboot::animation_frame_window_test, kit::add((reg(R_S0)), GAME_ACTOR_ANIMATOR), 0); \
  if ((reg(R_V0) & 0xFF) != 0) {                                                                                                        \
    THEN;                                                                                                                               \
  }
// The first crossed of two frames.
#define K79_FIRST_OF(N, F1, F2)                                                                                                               \
  guest_regs.f[12] = ((F1)); KIT_CALL_NOADDR_WITH(N##1, eboot::animation_frame_window_test, kit::add((reg(R_S0)), GAME_ACTOR_ANIMATOR), 0);   \
  if ((reg(R_V0) & 0xFF) == 0) {                                                                                                              \
    guest_regs.f[12] = ((F2)); KIT_CALL_NOADDR_WITH(N##2, eboot::animation_frame_window_test, kit::add((reg(R_S0)), GAME_ACTOR_ANIMATOR), 0); \
  }

namespace game::game_task {

// 0x09b56468 fam5_k79_ground_effect_at_joint: a0 actor, a1 joint, a2 effect type, f12 size
// multiplier; a ground effect below the joint, for the actor the game record names. The type in s2,
// the joint in s1, the actor in s0, the multiplier in f20; the position at +32.
constexpr kit::frame_layout FAM5_K79_GROUND_EFFECT_AT_JOINT_FRAME{
    48, {{R_RA, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}, {kit::float_reg(20), 8}}};
KIT_ENTRIES(fam5_k79_ground_effect_at_joint);
KIT_BODY(fam5_k79_ground_effect_at_joint) {
  KIT_BEGIN(fam5_k79_ground_effect_at_joint);
  KIT_FRAME_OPEN(FAM5_K79_GROUND_EFFECT_AT_JOINT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2) & 0xFF;
  guest_regs.f[20] = guest_regs.f[12];
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  if (reg(R_V0) == 0) goto done;
  KIT_CALL_NOADDR_WITH(2, eboot::model_joint_position_get, reg(R_S0), kit::add(reg(R_SP), 32), reg(R_S1));
  psp_store_float(kit::add(reg(R_SP), 36), psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT));
  guest_regs.f[12] = psp_load_float((reg(R_S0)) + GAME_ACTOR_SIZE) * guest_regs.f[20]; KIT_CALL_NOADDR_WITH(3, game_sub::spawn_class0d_at_position_b, kit::add(reg(R_SP), 32), reg(R_S2));
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b564e8 fam5_k79_ground_effect_at_joint_offset: a0 actor, a1 joint, a2 effect type, a3 the
// offset vector (not changed), f12 size multiplier; a ground effect below the joint moved by the
// offset turned by the yaw. The offset in s3, the type in s2, the joint in s1, the actor in s0, the
// multiplier in f20; the offset's copy at +48, the position at +64.
constexpr kit::frame_layout FAM5_K79_GROUND_EFFECT_AT_JOINT_OFFSET_FRAME{
    96, {{R_RA, 44}, {R_S3, 40}, {R_S2, 36}, {R_S1, 32}, {R_S0, 28}, {kit::float_reg(20), 20}}};
KIT_ENTRIES(fam5_k79_ground_effect_at_joint_offset);
KIT_BODY(fam5_k79_ground_effect_at_joint_offset) {
  KIT_BEGIN(fam5_k79_ground_effect_at_joint_offset);
  KIT_FRAME_OPEN(FAM5_K79_GROUND_EFFECT_AT_JOINT_OFFSET_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2) & 0xFF;
  reg(R_S3) = reg(R_A3);
  guest_regs.f[20] = guest_regs.f[12];
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  if (reg(R_V0) == 0) goto done;
  vec::store3(kit::add(reg(R_SP), 48), vec::load3(reg(R_S3)));
  turn_by_yaw(kit::add(reg(R_SP), 48), psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW));
  KIT_CALL_NOADDR_WITH(2, eboot::model_joint_position_get, reg(R_S0), kit::add(reg(R_SP), 64), reg(R_S1));
  place_on_ground(reg(R_S0), kit::add(reg(R_SP), 64), kit::add(reg(R_SP), 48));
  guest_regs.f[12] = psp_load_float((reg(R_S0)) + GAME_ACTOR_SIZE) * guest_regs.f[20]; KIT_CALL_NOADDR_WITH(3, game_sub::spawn_class0d_at_position_b, kit::add(reg(R_SP), 64), reg(R_S2));
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b56620 fam5_k79_motion_frame_effects: a0 actor; the effects of the motion id +804 (copied
// into +1942 first) at their frames. The actor in s0; the offset vector at +32, the position at
// +48.
constexpr kit::frame_layout FAM5_K79_MOTION_FRAME_EFFECTS_FRAME{
    80, {{R_RA, 28}, {R_S0, 24}, {kit::float_reg(20), 16}}};
KIT_ENTRIES(fam5_k79_motion_frame_effects);
KIT_BODY(fam5_k79_motion_frame_effects) {
  KIT_BEGIN(fam5_k79_motion_frame_effects);
  KIT_FRAME_OPEN(FAM5_K79_MOTION_FRAME_EFFECTS_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID) != kit::sext16(psp_load_u16(reg(R_S0) + FAMILY5_ACTOR_B_CUE_MOTION))) {
    psp_store_u16(reg(R_S0) + FAMILY5_ACTOR_B_CUE_MOTION, psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID));
  }
  reg(R_V1) = kit::sext16(psp_load_u16(reg(R_S0) + FAMILY5_ACTOR_B_CUE_MOTION));
  if (reg(R_V1) == 1007 || reg(R_V1) == 1008) {
    K79_AT(1, 8.0f, guest_regs.f[12] = (2.0f); KIT_CALL_NOADDR_WITH(2, fam5_k79_ground_effect_at_joint, reg(R_S0), 1, 20));
  } else if (reg(R_V1) == 1013) {
    K79_AT(3, speed_frame(reg(R_S0)), KIT_CALL_NOADDR_WITH(4, spawn_task_object_29, psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 3));
  } else if (reg(R_V1) == 1014) {
    K79_AT(5, speed_frame(reg(R_S0)), KIT_CALL_NOADDR_WITH(6, spawn_task_object_29, psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 5));
    K79_AT(7, 20.0f, guest_regs.f[12] = (2.0f); KIT_CALL_NOADDR_WITH(8, fam5_k79_ground_effect_at_joint, reg(R_S0), 1, 20));
    K79_AT(9, 70.0f, guest_regs.f[12] = (2.0f); KIT_CALL_NOADDR_WITH(10, fam5_k79_ground_effect_at_joint, reg(R_S0), 1, 4));
  } else if (reg(R_V1) == 1021) {
    K79_AT(11, 24.0f, KIT_CALL_NOADDR_WITH(12, spawn_task_object_29, psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 1));
  } else if (reg(R_V1) == 1024) {
    K79_AT(13, 8.0f, guest_regs.f[12] = (2.0f); KIT_CALL_NOADDR_WITH(14, fam5_k79_ground_effect_at_joint, reg(R_S0), 10, 20));
    K79_AT(15, 42.0f, guest_regs.f[12] = (2.0f); KIT_CALL_NOADDR_WITH(16, fam5_k79_ground_effect_at_joint, reg(R_S0), 10, 4));
  } else if (reg(R_V1) == 1029) {
    guest_regs.f[12] = (4.0f); KIT_CALL_NOADDR_WITH(17, eboot::animation_frame_window_test, kit::add((reg(R_S0)), GAME_ACTOR_ANIMATOR), 0);
    if ((reg(R_V0) & 0xFF) == 0) goto done;
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(18, eboot::actor_id666_matches_record);
    if (reg(R_V0) == 0) goto done;
    K79_O(19, 1, 40, 0.2f);
    K79_O(20, 1, 14, 0.4f);
    turn_by_yaw(kit::add(reg(R_SP), FX_OFFSET), psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW));
    KIT_CALL_NOADDR_WITH(21, eboot::model_joint_position_get, reg(R_S0), kit::add(reg(R_SP), FX_POSITION), 1);
    place_on_ground(reg(R_S0), kit::add(reg(R_SP), FX_POSITION), kit::add(reg(R_SP), FX_OFFSET));
    reg(R_A0) = kit::add(reg(R_SP), FX_POSITION);
    reg(R_A1) = kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_YAW));
    reg(R_A2) = 10;
    reg(R_A3) = 0;
    guest_regs.f[12] = psp_load_float(reg(R_S0) + GAME_ACTOR_SIZE) * 0.2f;
    KIT_CALL_NOADDR(22, game_sub::spawn_class11_at_position);
    reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
    reg(R_A1) = reg(R_S0);
    reg(R_A2) = kit::add(reg(R_SP), FX_POSITION);
    reg(R_A3) = 13;
    KIT_CALL_NOADDR(23, spawn_task_object_07);
  } else if (reg(R_V1) == 1061) {
    K79_FIRST_OF(24, 28.0f, 60.0f);
    if ((reg(R_V0) & 0xFF) != 0) {
      guest_regs.f[12] = (2.0f); KIT_CALL_NOADDR_WITH(25, fam5_k79_ground_effect_at_joint, reg(R_S0), 1, 20);
    }
    K79_AT(26, 96.0f, guest_regs.f[12] = (2.0f); KIT_CALL_NOADDR_WITH(27, fam5_k79_ground_effect_at_joint, reg(R_S0), 1, 4));
  } else if (reg(R_V1) == 1066) {
    K79_AT(28, 48.0f, guest_regs.f[12] = (2.0f); KIT_CALL_NOADDR_WITH(29, fam5_k79_ground_effect_at_joint, reg(R_S0), 10, 4));
  } else if (reg(R_V1) == 1067) {
    K79_AT(30, 206.0f, guest_regs.f[12] = (2.0f); KIT_CALL_NOADDR_WITH(31, fam5_k79_ground_effect_at_joint, reg(R_S0), 10, 4));
  } else if (reg(R_V1) == 1068) {
    K79_FIRST_OF(32, 16.0f, 46.0f);
    if ((reg(R_V0) & 0xFF) == 0) {
      K79_FIRST_OF(33, 76.0f, 106.0f);
      if ((reg(R_V0) & 0xFF) == 0) {
        K79_FIRST_OF(34, 132.0f, 152.0f);
      }
    }
    if ((reg(R_V0) & 0xFF) != 0) {
      K79_O(35, 1, 4, 2.0f);
    }
    K79_AT(36, 218.0f, guest_regs.f[12] = (0.5f); KIT_CALL_NOADDR_WITH(37, fam5_k79_ground_effect_at_joint, reg(R_S0), 10, 7));
  } else if (reg(R_V1) == 1070) {
    K79_AT(38, speed_frame(reg(R_S0)), guest_regs.f[12] = (2.0f); KIT_CALL_NOADDR_WITH(39, fam5_k79_ground_effect_at_joint, reg(R_S0), 3, 4));
    K79_AT(40, 48.0f, guest_regs.f[12] = (0.5f); KIT_CALL_NOADDR_WITH(41, fam5_k79_ground_effect_at_joint, reg(R_S0), 3, 7));
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
