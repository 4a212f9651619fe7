// The em20 pose of joints 37 to 39: a counter that climbs toward 30 while the monster stands in
// status 1 with enough hit points and falls toward 0 otherwise, and the three joints' local
// rotations rebuilt from it on every call (37 about x; 38 and 39 about y, then z, in opposite
// senses). Main thread only, while em20 holds the monster slot.
#include <array>

#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em20.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game_records/eboot/model_joint.h"
#include "game_records/eboot/joint_pose.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em20/em20_monster.h"

namespace game::em20 {

using kit::reg;

namespace {

// 128-byte frame: f20 +8, f21 +12, s0 (the work block) +16, s1 (the actor) +20, s2 +24, ra +28,
// the work matrix +32..+95.
constexpr u32 FRAME = 128, F20_SLOT = 8, F21_SLOT = 12, S0_SLOT = 16, S1_SLOT = 20, S2_SLOT = 24, RA_SLOT = 28,
              WORK = 32;
constexpr u32 WORK_BLOCK = 1936;
constexpr u32 POSE_TOP = 30;
constexpr f32 X_STEP = 0.04363323f, X_START = 1.3089969f;  // 2.5 and 75 degrees
constexpr f32 Y_STEP = 0.017453292f, Y_START = 0.5235988f;  // 1 and 30 degrees
constexpr f32 Z_STEP = 0.072722055f, Z_START = 0.8726647f;  // 50/12 and 50 degrees

using R3 = std::array<std::array<f32, 3>, 3>;
R3 rot_x(f32 t) {
  const f32 s = game_task::vec::vsin(t), c = game_task::vec::vcos(t);
  return R3{{{1, 0, 0}, {0, c, s}, {0, -s, c}}};
}
R3 rot_y(f32 t) {
  const f32 s = game_task::vec::vsin(t), c = game_task::vec::vcos(t);
  return R3{{{c, 0, -s}, {0, 1, 0}, {s, 0, c}}};
}
R3 rot_z(f32 t) {
  const f32 s = game_task::vec::vsin(t), c = game_task::vec::vcos(t);
  return R3{{{c, s, 0}, {-s, c, 0}, {0, 0, 1}}};
}

u32 work() { return kit::add(reg(R_SP), WORK); }
void work_identity() {
  for (u32 i = 0; i < 16; ++i) psp_store_float(work() + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
}
// The upper-left 3x3 of the work matrix times R; the column-3 words of rows 0 to 2 become 0.
void turn(const R3& r) {
  const u32 m = work();
  for (u32 k = 0; k < 3; ++k) {
    const f32 a = psp_load_float(m + 16 * k), b = psp_load_float(m + 16 * k + 4), c = psp_load_float(m + 16 * k + 8);
    for (u32 j = 0; j < 3; ++j)
      psp_store_float(m + 16 * k + 4 * j, a * r[0].at(j) + b * r[1].at(j) + c * r[2].at(j));
    psp_store_float(m + 16 * k + 12, 0.0f);
  }
}

}  // namespace

// Joint N posed by TURNS (a statement list on the work matrix); calls numbered C1, C2.
#define EM20_POSE_JOINT(C1, C2, N, TURNS)                                                                                      \
  work_identity();                                                                                                             \
  KIT_CALL_NOADDR_WITH(C1, eboot::model_joint_at, kit::add(reg(R_S1), GAME_ACTOR_ANIMATOR), N);                                \
  for (u32 i = 0; i < 12; i += 4) psp_store_u32(work() + 48 + i, psp_load_u32(reg(R_V0) + MODEL_JOINT_LOCAL_TRANSLATION + i)); \
  TURNS                                                                                                                        \
  KIT_CALL_NOADDR_WITH(C2, eboot::model_joint_at, kit::add(reg(R_S1), GAME_ACTOR_ANIMATOR), N);                                \
  for (u32 i = 0; i < 64; i += 4) psp_store_u32(reg(R_V0) + MODEL_JOINT_SLOT0 + JOINT_POSE_LOCAL + i, psp_load_u32(work() + i));

// 0x09d2c780 em20_pose_joints_37_to_39: a0 the actor. Kinds 6, 38, 40 and 78 only.
constexpr kit::frame_layout FRAME_FRAME_RA_S0_S1_S2{
    FRAME, {{R_RA, RA_SLOT}, {R_S2, S2_SLOT}, {R_S1, S1_SLOT}, {R_S0, S0_SLOT}}};
KIT_BODY(em20_pose_joints_37_to_39) {
  KIT_BEGIN(em20_pose_joints_37_to_39);
  KIT_FRAME_OPEN(FRAME_FRAME_RA_S0_S1_S2);
  psp_store_float(kit::add(reg(R_SP), F21_SLOT), guest_regs.f[21]);
  psp_store_float(kit::add(reg(R_SP), F20_SLOT), guest_regs.f[20]);
  reg(R_S1) = reg(R_A0);
  {
    const u32 kind = psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE);
    if (kind == 78 || kind == 40 || kind == 38 || kind == 6) {
      reg(R_S0) = kit::add(reg(R_S1), WORK_BLOCK);
      bool rises = false;
      if (psp_load_u8(reg(R_S1) + GAME_ACTOR_STATUS) == 1) {
        KIT_CALL_NOADDR(1, game_task::actor_kind_hp_fraction);
        const f32 base = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(reg(R_S1) + GAME_ACTOR_HIT_POINTS_MAX))));
        const u32 threshold = kit::sext16(kit::trunc_w(base * guest_regs.f[0]));
        rises = kit::slt(kit::sext16(psp_load_u16(reg(R_S1) + GAME_ACTOR_HIT_POINTS)), threshold) == 0;
      }
      const u32 c = psp_load_u8(reg(R_S1) + EM20_MONSTER_POSE_COUNTER);
      if (rises && c < POSE_TOP) psp_store_u8(reg(R_S1) + EM20_MONSTER_POSE_COUNTER, c + 1);
      if (!rises && c > 0) psp_store_u8(reg(R_S1) + EM20_MONSTER_POSE_COUNTER, c - 1);
      guest_regs.f[20] = static_cast<f32>(psp_load_u8(reg(R_S1) + EM20_MONSTER_POSE_COUNTER));
      const f32 b = guest_regs.f[20];
      EM20_POSE_JOINT(2, 3, 37, turn(rot_x(b * X_STEP - X_START));)
      EM20_POSE_JOINT(4, 5, 38, turn(rot_y(Y_START - b * Y_STEP)); turn(rot_z(Z_START - b * Z_STEP));)
      EM20_POSE_JOINT(6, 7, 39, turn(rot_y(b * Y_STEP - Y_START)); turn(rot_z(b * Z_STEP - Z_START));)
    }
  }
  guest_regs.f[20] = psp_load_float(kit::add(reg(R_SP), F20_SLOT));
  guest_regs.f[21] = psp_load_float(kit::add(reg(R_SP), F21_SLOT));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em20
