// The em55 monster's effects on the ground under one joint of its model: the class-0x0D ground
// effect with its optional camera request and class-07 task object, and the task object of six
// joints; and the extras alone (class-07 task object and camera request). Only for a monster in
// the shown area. Main thread only, while em55 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em55.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace game::em55 {
namespace {

using kit::reg;

// em55_joint_ground_effect's 64 bytes: the ground point +16, s0 (the monster) +32, s1 (the joint)
// +36, s2 (the variant) +40, s3 (the flags) +44, f20 (the size factor) +48, ra +52.
constexpr u32 EFFECT_FRAME = 64, E_POINT = 16, E_S0 = 32, E_S1 = 36, E_S2 = 40, E_S3 = 44, E_F20 = 48, E_RA = 52;
// em55_joint_ground_extras' 48 bytes: the ground point +16, s0 (the monster) +32, s1 (the joint)
// +36, ra +40.
constexpr u32 EXTRAS_FRAME = 48, X_POINT = 16, X_S0 = 32, X_S1 = 36, X_RA = 40;
constexpr u32 OBJECT_07_FLAG = 1, SHAKE_FLAG = 2;
constexpr u32 SHAKE_LEVEL = 2, SHAKE_MODE = 2;
constexpr u32 OBJECT_07_VARIANT = 9;

// The joints that make an Em55TaskObject, with its task-record row.
constexpr struct {
  s32 joint;
  u32 row;
} JOINT_ROWS[] = {{10, 23}, {6, 22}, {30, 21}, {18, 20}, {22, 19}, {26, 18}};

u32 frame_at(u32 offset) { return kit::add(reg(R_SP), offset); }

}  // namespace

// The joint's position into the frame's point (s0 the monster, s1 the joint), its y replaced by
// the monster's ground height.
#define EM55_GROUND_POINT(N, POINT)                                                          \
  reg(R_A0) = reg(R_S0);                                                                     \
  reg(R_A1) = frame_at(POINT);                                                               \
  reg(R_A2) = kit::sext16(reg(R_S1));                                                        \
  KIT_CALL_NOADDR(N, eboot::model_joint_position_get);                                       \
  psp_store_float(frame_at(POINT) + 4, psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT))

// 0x09d1e6e0 em55_joint_ground_effect: a0 the monster, a1 the joint (low 16 bits, signed), a2 the
// class-0x0D variant, a3 the flags (bit 0 the class-07 task object, bit 1 the camera request),
// f12 the size factor.
constexpr kit::frame_layout EM55_JOINT_GROUND_EFFECT_FRAME{EFFECT_FRAME, {{R_S0, E_S0}, {R_S1, E_S1}, {R_S2, E_S2},
                                                                         {R_S3, E_S3}, {kit::float_reg(20), E_F20},
                                                                         {R_RA, E_RA}}};
KIT_BODY(em55_joint_ground_effect) {
  KIT_BEGIN(em55_joint_ground_effect);
  KIT_FRAME_OPEN(EM55_JOINT_GROUND_EFFECT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  guest_regs.f[20] = guest_regs.f[12];
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  if (reg(R_V0) != 0) {
    EM55_GROUND_POINT(2, E_POINT);
    reg(R_A0) = frame_at(E_POINT);
    reg(R_A1) = reg(R_S2) & 0xFF;
    guest_regs.f[12] = psp_load_float(reg(R_S0) + GAME_ACTOR_SIZE) * guest_regs.f[20];
    KIT_CALL_NOADDR(3, game_sub::spawn_class0d_at_position_b);
    if ((reg(R_S3) & SHAKE_FLAG) != 0) {
      KIT_CALL_NOADDR_WITH(4, eboot::camera_shake_from_actor_ranged, psp_load_u32(CAMERA_PTR),
                           SHAKE_LEVEL, reg(R_S0), SHAKE_MODE);
    }
    if ((reg(R_S3) & OBJECT_07_FLAG) != 0) {
      KIT_CALL_NOADDR_WITH(5, game_task::spawn_task_object_07, psp_load_u32(TASK_OBJECT_MANAGER_PTR),
                           reg(R_S0), frame_at(E_POINT), OBJECT_07_VARIANT);
    }
    for (const auto& r : JOINT_ROWS) {
      if (kit::as_signed(kit::sext16(reg(R_S1))) != r.joint) continue;
      reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
      reg(R_A1) = reg(R_S0);
      reg(R_A2) = r.row;
      KIT_CALL_NOADDR(6, game_task::spawn_task_object_em55);
      break;
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1e888 em55_joint_ground_extras: a0 the monster, a1 the joint. The class-07 task object,
// then the camera request, at the joint's ground point.
constexpr kit::frame_layout EM55_JOINT_GROUND_EXTRAS_FRAME{
    EXTRAS_FRAME, {{R_S0, X_S0}, {R_S1, X_S1}, {R_RA, X_RA}}};
KIT_BODY(em55_joint_ground_extras) {
  KIT_BEGIN(em55_joint_ground_extras);
  KIT_FRAME_OPEN(EM55_JOINT_GROUND_EXTRAS_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  KIT_CALL_NOADDR(1, eboot::actor_id666_matches_record);
  if (reg(R_V0) != 0) {
    EM55_GROUND_POINT(2, X_POINT);
    KIT_CALL_NOADDR_WITH(3, game_task::spawn_task_object_07, psp_load_u32(TASK_OBJECT_MANAGER_PTR),
                         reg(R_S0), frame_at(X_POINT), OBJECT_07_VARIANT);
    KIT_CALL_NOADDR_WITH(4, eboot::camera_shake_from_actor_ranged, psp_load_u32(CAMERA_PTR),
                         SHAKE_LEVEL, reg(R_S0), SHAKE_MODE);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em55
