// The em40 actor as a whole: its common set-up, the kind set-up and the joint pose of joints 37
// to 39, which follows the pose counter toward 30 or 0. Guest code: only with the CPU token.
#include <array>
#include <bit>

#include "game/kit/prelude.h"

#include "kit_gen/em40.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game_records/eboot/matrix4.h"
#include "game_records/eboot/model_joint.h"
#include "game_records/eboot/joint_pose.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em40/em40_monster.h"

namespace game::em40 {

using kit::reg;

namespace {

// em40_actor_setup: 16-byte frame, s0 (the actor) +0, ra +12.
constexpr u32 SETUP_FRAME = 16, SETUP_S0 = 0, SETUP_RA = 12;
// em40_joint_pose_update: 80-byte frame, the joint's new local matrix +0..+63, s0 (the actor)
// +64, s1 (the joint number) +68, ra +72.
constexpr u32 POSE_FRAME = 80, POSE_MATRIX = 0, POSE_S0 = 64, POSE_S1 = 68, POSE_RA = 72;

constexpr u32 FIRST_MOTION = 1;
constexpr u32 POSE_TOP = 30;

constexpr f32 bits(u32 b) { return std::bit_cast<f32>(b); }
const f32 X_STEP = bits(0x3D32B8C2), X_START = bits(0x3FA78D36);
const f32 Y_START = bits(0x3F060A92), Y_STEP = bits(0x3C8EFA35);
const f32 Z_START = bits(0x3F5F66F4), Z_STEP = bits(0x3D94EF4D);

constexpr u32 N3 = 3;  // the rotation's rows and columns
// Rows and columns through .at(), so that an index past the rotation stops rather than writes on.
struct M3 {
  std::array<std::array<f32, N3>, N3> m;
};
M3 rows(std::array<f32, N3> r0, std::array<f32, N3> r1, std::array<f32, N3> r2) { return M3{{r0, r1, r2}}; }
M3 identity() { return rows({1, 0, 0}, {0, 1, 0}, {0, 0, 1}); }
M3 rot_x(f32 t) {
  const f32 s = game_task::vec::vsin(t), c = game_task::vec::vcos(t);
  return rows({1, 0, 0}, {0, c, s}, {0, -s, c});
}
M3 rot_y(f32 t) {
  const f32 s = game_task::vec::vsin(t), c = game_task::vec::vcos(t);
  return rows({c, 0, -s}, {0, 1, 0}, {s, 0, c});
}
M3 rot_z(f32 t) {
  const f32 s = game_task::vec::vsin(t), c = game_task::vec::vcos(t);
  return rows({c, s, 0}, {-s, c, 0}, {0, 0, 1});
}
M3 mul(const M3& l, const M3& r) {
  M3 out{};
  for (u32 k = 0; k < N3; ++k)
    for (u32 c = 0; c < N3; ++c)
      out.m.at(k).at(c) = l.m.at(k)[0] * r.m[0].at(c) + l.m.at(k)[1] * r.m[1].at(c) + l.m.at(k)[2] * r.m[2].at(c);
  return out;
}

// The rotation of joint 37, 38 or 39 at pose counter value c.
M3 pose_rotation(u32 joint, f32 c) {
  if (joint == 37) return rot_x(c * X_STEP - X_START);
  if (joint == 38) return mul(mul(identity(), rot_y(Y_START - c * Y_STEP)), rot_z(Z_START - c * Z_STEP));
  return mul(mul(identity(), rot_y(c * Y_STEP - Y_START)), rot_z(c * Z_STEP - Z_START));
}

// The new local matrix of the joint at `joint_record` into the frame: the rotation, then the
// joint's own translation.
void build_matrix(u32 out, u32 joint_record, const M3& r) {
  for (u32 k = 0; k < N3; ++k) {
    for (u32 c = 0; c < N3; ++c) psp_store_float(out + 16 * k + 4 * c, r.m.at(k).at(c));
    psp_store_float(out + 16 * k + 12, 0.0f);
  }
  for (u32 c = 0; c < 3; ++c) psp_store_u32(out + 48 + 4 * c, psp_load_u32(joint_record + MODEL_JOINT_LOCAL_TRANSLATION + 4 * c));
  psp_store_float(out + 60, 1.0f);
}

}  // namespace

// 0x09d1b768 em40_kind_setup: continues into the actor core's kind set-up with every register as
// received.
KIT_BODY(em40_kind_setup) {
  KIT_ENTER(em40_kind_setup);
  KIT_TAIL(game_task::actor_kind_setup_virtual_calls);
}

// 0x09d1b770 em40_actor_setup: a0 the actor. Flag bits, the first motion, hit points, and the
// starting values of the actor fields and the em40 block.
constexpr kit::frame_layout EM40_ACTOR_SETUP_FRAME{
    SETUP_FRAME, {{R_RA, SETUP_RA}, {R_S0, SETUP_S0}}};
KIT_BODY(em40_actor_setup) {
  KIT_BEGIN(em40_actor_setup);
  KIT_FRAME_OPEN(EM40_ACTOR_SETUP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = 3;
  KIT_CALL_NOADDR(1, game_task::actor_part_scale_enable);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 4;
  KIT_CALL_NOADDR(2, game_task::actor_part_scale_enable);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 8;
  KIT_CALL_NOADDR(3, game_task::actor_part_scale_enable);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = FIRST_MOTION;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(4, game_task::actor_set_motion_from_kind_table);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
  psp_store_u16(reg(R_S0) + EM40_MONSTER_COUNTDOWN, 0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(5, game_task::kind_value_scaled);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS, reg(R_V0) & 0xFFFF);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS_MAX, reg(R_V0) & 0xFFFF);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 1);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_HOLD_MARK_B, 0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_MARKER, 0);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_TURN_TARGET, 0x4000);
  psp_store_u32(reg(R_S0) + EM40_MONSTER_PITCH_RETURN_STEP, 256);
  psp_store_u32(reg(R_S0) + EM40_MONSTER_TURN_RATE, 512);
  psp_store_u32(reg(R_S0) + EM40_MONSTER_ROLL_RETURN_STEP, 256);
  psp_store_u32(reg(R_S0) + EM40_MONSTER_WORD_1964, 8192);
  psp_store_u32(reg(R_S0) + GAME_ACTOR_TURN_LEFT, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1afd8 em40_joint_pose_update: a0 the actor. One step of the pose counter, then the local
// matrices of joints 37, 38 and 39 rebuilt from it.
constexpr kit::frame_layout EM40_JOINT_POSE_UPDATE_FRAME{
    POSE_FRAME, {{R_RA, POSE_RA}, {R_S0, POSE_S0}, {R_S1, POSE_S1}}};
KIT_BODY(em40_joint_pose_update) {
  KIT_BEGIN(em40_joint_pose_update);
  KIT_FRAME_OPEN(EM40_JOINT_POSE_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_STATUS) == 1) {
    KIT_CALL_NOADDR(1, game_task::actor_kind_hp_fraction);
    const f32 max_hp = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS_MAX))));
    const u32 threshold = kit::sext16(kit::trunc_w(max_hp * guest_regs.f[0]));
    if (kit::slt(kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS)), threshold) == 0) {
      const u32 c = psp_load_u8(reg(R_S0) + EM40_MONSTER_POSE_COUNTER);
      if (c < POSE_TOP) psp_store_u8(reg(R_S0) + EM40_MONSTER_POSE_COUNTER, c + 1);
      goto pose;
    }
  }
  {
    const u32 c = psp_load_u8(reg(R_S0) + EM40_MONSTER_POSE_COUNTER);
    if (c > 0) psp_store_u8(reg(R_S0) + EM40_MONSTER_POSE_COUNTER, c - 1);
  }
pose:
  for (reg(R_S1) = 37; reg(R_S1) <= 39; reg(R_S1) = kit::add(reg(R_S1), 1)) {
    reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(2, eboot::model_joint_at);
    {
      const f32 c = static_cast<f32>(psp_load_u8(reg(R_S0) + EM40_MONSTER_POSE_COUNTER));
      build_matrix(kit::add(reg(R_SP), POSE_MATRIX), reg(R_V0), pose_rotation(reg(R_S1), c));
    }
    reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(3, eboot::model_joint_at);
    for (u32 i = 0; i < MATRIX4_SIZE; i += 4)
      psp_store_u32(reg(R_V0) + MODEL_JOINT_SLOT0 + JOINT_POSE_LOCAL + i, psp_load_u32(kit::add(reg(R_SP), POSE_MATRIX + i)));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em40
