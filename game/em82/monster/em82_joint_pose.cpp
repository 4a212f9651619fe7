// The em82 monster's pose of joints 37 to 39: the pose counter moved one step toward 0, 30 or 60
// by the hit points, the status byte and the motion flag 0x20, then the three joints' local
// matrices rewritten as rotations whose angles follow the counter, each keeping its own
// translation. Main thread only, while em82 holds the monster slot.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/em82.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/model_joint.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em82/em82_monster.h"

namespace game::em82 {
namespace {

using kit::reg;

// 128 bytes: f20 +0, f21 +4, f22 +8, s0 +16, s1 +20, s2 +24, ra +28, the working matrix M +32
// (16 floats, column by column), the five angles +108 to +124.
constexpr u32 FRAME = 128, F20_SLOT = 0, F21_SLOT = 4, F22_SLOT = 8;
constexpr u32 S0_SLOT = 16, S1_SLOT = 20, S2_SLOT = 24, RA_SLOT = 28;
constexpr u32 M_SLOT = 32, M_TRANSLATION = M_SLOT + 48;
constexpr u32 ANGLE_5 = 108, ANGLE_4 = 112, ANGLE_3 = 116, ANGLE_2 = 120, ANGLE_1 = 124;
constexpr u32 JOINT_A = 37, JOINT_B = 38, JOINT_C = 39;
constexpr u32 RAISED_BIT = 0x20;  // in the motion flags
constexpr u32 TOP = 60, MIDDLE = 30;
constexpr f32 DEG_1 = 0.017453292f, DEG_30 = 0.52359879f;  // pi/180, pi/6
constexpr f32 HALF_DEG = 0.0087266462f, DEG_15 = -0.26179939f;  // pi/360, -pi/12
constexpr f32 THIRD_DEG = 0.0058177644f, DEG_10 = 0.17453294f;   // pi/540, pi/18
constexpr f32 TWO_TO_32 = 4294967296.0f;
constexpr u32 S_ANGLE = 0x00, S_SCALE = 0x20, V_ROT = 0x01, VCST_2_OVER_PI = 5;

u32 counter() { return psp_load_u8(reg(R_S1) + EM82_MONSTER_POSE_COUNTER); }
void set_counter(u32 c) { psp_store_u8(reg(R_S1) + EM82_MONSTER_POSE_COUNTER, c & 0xFF); }
bool raised() { return (psp_load_u32(reg(R_S1) + GAME_ACTOR_MOTION_FLAGS) & RAISED_BIT) != 0; }

u32 m_at(u32 row, u32 column) { return reg(R_SP) + M_SLOT + 16 * column + 4 * row; }

// M = the identity.
void m_identity() {
  for (u32 j = 0; j < 4; ++j)
    for (u32 i = 0; i < 4; ++i) psp_store_float(m_at(i, j), i == j ? 1.0f : 0.0f);
}
// M's translation column from the joint record at v0.
void m_translation_from_joint() {
  for (u32 i = 0; i < 3; ++i) psp_store_u32(m_at(i, 3), psp_load_u32(reg(R_V0) + MODEL_JOINT_LOCAL_TRANSLATION + 4 * i));
}
// The joint record at v0 takes M whole.
void m_to_joint() {
  for (u32 k = 0; k < 16; ++k) psp_store_u32(reg(R_V0) + MODEL_JOINT_SLOT0 + 4 * k, psp_load_u32(reg(R_SP) + M_SLOT + 4 * k));
}
// The counter as the guest converts an unsigned word: into f0; its top bit (which a byte never
// has) is mended at the entry that follows.
void counter_to_f0() { guest_regs.f[0] = static_cast<f32>(kit::as_signed(counter())); }

// M = R . M on the 3 x 3 part, R the rotation by the angle in the frame word SLOT about x, or
// about y; the fourth row of the first three columns becomes 0.0. Sine and cosine come from the
// VFPU's rotation of the angle times 2/pi; the product sums its three terms from 0.0, as the
// VFPU's matrix product does.
void rotate(u32 slot, f32 angle, bool about_y) {
  psp_store_float(reg(R_SP) + slot, angle);
  psp_vfpu_lv_s(S_ANGLE, reg(R_SP) + slot);
  psp_vfpu_vcst(S_SCALE, VCST_2_OVER_PI, 1);
  psp_vfpu_vmul(S_ANGLE, S_ANGLE, S_SCALE, 1);
  psp_vfpu_vrot(V_ROT, S_ANGLE, 2, 0 | (1 << 2));  // (cos, sin)
  const f32 c = std::bit_cast<f32>(psp_vfpu_read_reg(V_ROT));
  const f32 s = std::bit_cast<f32>(psp_vfpu_read_reg(V_ROT + 0x20));
  const f32 rx[3][3] = {{1.0f, 0.0f, 0.0f}, {0.0f, c, -s}, {0.0f, s, c}};
  const f32 ry[3][3] = {{c, 0.0f, s}, {0.0f, 1.0f, 0.0f}, {-s, 0.0f, c}};
  const f32 (&r)[3][3] = about_y ? ry : rx;
  f32 m[3][3], p[3][3];
  for (u32 i = 0; i < 3; ++i)
    for (u32 j = 0; j < 3; ++j) m[i][j] = psp_load_float(m_at(i, j));
  for (u32 i = 0; i < 3; ++i) {
    for (u32 j = 0; j < 3; ++j) {
      f32 acc = 0.0f;
      for (u32 k = 0; k < 3; ++k) acc += r[i][k] * m[k][j];
      p[i][j] = acc;
    }
  }
  for (u32 j = 0; j < 3; ++j) {
    for (u32 i = 0; i < 3; ++i) psp_store_float(m_at(i, j), p[i][j]);
    psp_store_float(m_at(3, j), 0.0f);
  }
}

}  // namespace

// 0x09d2cbe0 em82_joint_pose_update: a0 the actor; s1 the actor, s0 the actor + 1936. The
// converted counter lives in f0 across the conversion's entries (0x09d2cd14 and the like) and
// the joins after them; f22/f21 and f20 hold the step and offset of the angles of joints 38
// and 39.
KIT_ENTRIES(em82_joint_pose_update, inner(0x09d2cc24), resume(0x09d2cc30), inner(0x09d2cc5c),
            inner(0x09d2cc70), inner(0x09d2cc9c), inner(0x09d2ccb0), inner(0x09d2ccc4),
            inner(0x09d2ccc8), resume(0x09d2cce8), inner(0x09d2cd14), inner(0x09d2cd2c),
            resume(0x09d2cda8), resume(0x09d2cdf0), inner(0x09d2ce34), inner(0x09d2ce4c),
            inner(0x09d2cee0), inner(0x09d2cef4), resume(0x09d2cf70), resume(0x09d2cfb8),
            inner(0x09d2cfe4), inner(0x09d2cffc), inner(0x09d2d06c), inner(0x09d2d080),
            resume(0x09d2d0f0));
constexpr kit::frame_layout EM82_JOINT_POSE_UPDATE_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S2, S2_SLOT}, {R_S1, S1_SLOT},
                                                                {R_S0, S0_SLOT}, {kit::float_reg(22), F22_SLOT},
                                                                {kit::float_reg(21), F21_SLOT},
                                                                {kit::float_reg(20), F20_SLOT}}};
KIT_BODY(em82_joint_pose_update) {
  KIT_BEGIN(em82_joint_pose_update);
  KIT_FRAME_OPEN(EM82_JOINT_POSE_UPDATE_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), EM82_MONSTER_BLOCK);
  // The counter's step: the first rule that applies decides.
  if (psp_load_u8(reg(R_S1) + GAME_ACTOR_STATUS) == 0 && !raised()) goto lower;
  KIT_LABEL(0x09d2cc24);  // the hit points against the kind's share of the maximum
  reg(R_A0) = reg(R_S1);
  KIT_CALL(0x09d2cc28, game_task::actor_kind_hp_fraction);
  {
    const f32 maximum = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(reg(R_S1) + GAME_ACTOR_HIT_POINTS_MAX))));
    const u32 threshold = kit::sext16(kit::trunc_w(maximum * guest_regs.f[0]));
    if (kit::slt(kit::sext16(psp_load_u16(reg(R_S1) + GAME_ACTOR_HIT_POINTS)), threshold) == 0) goto by_flag;
  }
  KIT_LABEL(0x09d2cc5c);  // toward 0
  lower:
  if (counter() > 0) set_counter(kit::sub(counter(), 1));
  goto pose;
  KIT_LABEL(0x09d2cc70);
  by_flag:
  if (raised()) goto raise;
  if (counter() < MIDDLE) {  // toward 30
    set_counter(kit::add(counter(), 1));
    goto pose;
  }
  KIT_LABEL(0x09d2cc9c);
  if (counter() != MIDDLE) set_counter(kit::sub(counter(), 1));
  goto pose;
  KIT_LABEL(0x09d2ccb0);  // toward 60
  raise:
  if (counter() < TOP) set_counter(kit::add(counter(), 1));
  KIT_LABEL(0x09d2ccc4, 0x09d2ccc8);
  pose:
  m_identity();
  // Joint 37: Rx(theta 1), theta 1 from -30 to +30 degrees.
  KIT_CALL_WITH(0x09d2cce0, eboot::model_joint_at, kit::add(reg(R_S1), GAME_ACTOR_ANIMATOR),
                JOINT_A);
  m_translation_from_joint();
  counter_to_f0();
  if (kit::as_signed(counter()) < 0) {
    KIT_LABEL(0x09d2cd14);
    guest_regs.f[0] = guest_regs.f[0] + TWO_TO_32;
  }
  KIT_LABEL(0x09d2cd2c);
  rotate(ANGLE_1, guest_regs.f[0] * DEG_1 - DEG_30, false);
  KIT_CALL_WITH(0x09d2cda0, eboot::model_joint_at, kit::add(reg(R_S1), GAME_ACTOR_ANIMATOR),
                JOINT_A);
  m_to_joint();
  m_identity();
  // Joint 38: Ry(theta 3) . Rx(theta 2).
  KIT_CALL_WITH(0x09d2cde8, eboot::model_joint_at, kit::add(reg(R_S1), GAME_ACTOR_ANIMATOR),
                JOINT_B);
  m_translation_from_joint();
  guest_regs.f[22] = HALF_DEG;
  guest_regs.f[21] = DEG_15;
  counter_to_f0();
  if (kit::as_signed(counter()) < 0) {
    KIT_LABEL(0x09d2ce34);
    guest_regs.f[0] = guest_regs.f[0] + TWO_TO_32;
  }
  KIT_LABEL(0x09d2ce4c);
  rotate(ANGLE_2, guest_regs.f[0] * guest_regs.f[22] + guest_regs.f[21], false);
  guest_regs.f[20] = THIRD_DEG;
  counter_to_f0();
  if (kit::as_signed(counter()) < 0) {
    KIT_LABEL(0x09d2cee0);
    guest_regs.f[0] = guest_regs.f[0] + TWO_TO_32;
  }
  KIT_LABEL(0x09d2cef4);
  rotate(ANGLE_3, DEG_10 - guest_regs.f[0] * guest_regs.f[20], true);
  KIT_CALL_WITH(0x09d2cf68, eboot::model_joint_at, kit::add(reg(R_S1), GAME_ACTOR_ANIMATOR),
                JOINT_B);
  m_to_joint();
  m_identity();
  // Joint 39: Ry(theta 5) . Rx(theta 4), theta 4 = theta 2 and theta 5 = -theta 3.
  KIT_CALL_WITH(0x09d2cfb0, eboot::model_joint_at, kit::add(reg(R_S1), GAME_ACTOR_ANIMATOR),
                JOINT_C);
  m_translation_from_joint();
  counter_to_f0();
  if (kit::as_signed(counter()) < 0) {
    KIT_LABEL(0x09d2cfe4);
    guest_regs.f[0] = guest_regs.f[0] + TWO_TO_32;
  }
  KIT_LABEL(0x09d2cffc);
  rotate(ANGLE_4, guest_regs.f[0] * guest_regs.f[22] + guest_regs.f[21], false);
  counter_to_f0();
  if (kit::as_signed(counter()) < 0) {
    KIT_LABEL(0x09d2d06c);
    guest_regs.f[0] = guest_regs.f[0] + TWO_TO_32;
  }
  KIT_LABEL(0x09d2d080);
  rotate(ANGLE_5, guest_regs.f[0] * guest_regs.f[20] - DEG_10, true);
  KIT_CALL_WITH(0x09d2d0e8, eboot::model_joint_at, kit::add(reg(R_S1), GAME_ACTOR_ANIMATOR),
                JOINT_C);
  m_to_joint();
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em82
