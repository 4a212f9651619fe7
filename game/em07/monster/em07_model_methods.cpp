// The em07 monster's model methods: the display byte of one mesh group with the meshes that its
// body parts' breaks switch off, and the four joints turned about their Y axis by the actor
// core's turn angles. Main thread only, while em07 holds the monster slot.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/em07.h"

#include "game/em07/monster/em07_steps.h"
#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/eboot/model_material.h"
#include "game_records/eboot/model_joint.h"
#include "game_records/eboot/joint_pose.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em07/globals.h"

namespace game::em07 {
namespace {


constexpr f32 TWO_PI = 6.2831855f;  // 0x40C90FDB
constexpr f32 FULL_TURN = 65536.0f;
constexpr f32 DEGREES = 360.0f;
// VFPU registers: the angle in S200, 2/pi in S220, the (cos, sin) pair in C100.
constexpr u32 V_ANGLE = 0x08, V_SCALE = 0x28, V_PAIR = 0x04;
constexpr u32 VCST_2_OVER_PI = 5;
constexpr u32 ROT_COS_SIN = 4;  // cosine in element 0, sine in element 1

u32 breaks(u32 monster, u32 part) { return psp_load_u8(monster + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS + ACTOR_DAMAGE_GAUGE_SIZE * part); }

// Whether the mesh at `position` of `group` is switched off by the breaks.
bool switched_off(u32 monster, u32 group, u32 position) {
  if (group == 2) {
    if (position == 0) return breaks(monster, 6) >= 2;
    if (position == 1) return breaks(monster, 5) >= 2;
    if (position == 2) return breaks(monster, 0) >= 2;
    if (position == 3) return breaks(monster, 0) >= 1;
  } else if (group == 4) {
    if (position == 0) return breaks(monster, 4) >= 3;
  } else if (group == 5) {
    if (position == 0) return breaks(monster, 6) < 2;
    if (position == 1) return breaks(monster, 5) < 2;
    if (position == 2) return breaks(monster, 0) < 2;
    if (position == 3) return breaks(monster, 0) == 0;
    if (position == 4) return breaks(monster, 4) < 3;
  }
  return false;
}

// The pairs in their order: angle word, joint byte of the record, frame slot.
struct AnglePair {
  u32 angle, joint_byte, slot;
};
constexpr AnglePair PAIRS[4] = {{GAME_ACTOR_CHAIN + 12, 9, 44},
                                {GAME_ACTOR_CHAIN + 8, 8, 40},
                                {GAME_ACTOR_CHAIN + 4, 7, 36},
                                {GAME_ACTOR_CHAIN, 6, 32}};

}  // namespace

// 0x09d1a768 em07_mesh_group_apply: a0 the monster, a1 the group (s16). 16-byte frame: s0 (count)
// +0, s1 (group) +4, s2 (monster) +8, ra +12. The loop head 0x09d1a7c4 takes t2 the list byte's
// address, t1 the position and the constants v1 = 1, a1 = 2, a0 = 3, a2 = 4, a3 = 5; 0x09d1a92c
// is the exit.
constexpr kit::frame_layout FRAME_16_RA_S0_S1_S2{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(em07_mesh_group_apply, inner(0x09d1a7c4), inner(0x09d1a92c));
KIT_BODY(em07_mesh_group_apply) {
  KIT_BEGIN(em07_mesh_group_apply);
  KIT_FRAME_OPEN(FRAME_16_RA_S0_S1_S2);
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = kit::sext16(reg(R_A1));
  reg(R_A0) = psp_load_u32(reg(R_S2) + GAME_ACTOR_MODEL_DATA);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(1, eboot::model_record_byte16);
  reg(R_S0) = reg(R_V0) & 0xFF;
  reg(R_A0) = psp_load_u32(reg(R_S2) + GAME_ACTOR_MODEL_DATA);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(2, eboot::model_part_slot_ptr);
  if (reg(R_S0) == 0) goto mesh_exit;
  reg(R_T2) = reg(R_V0);
  reg(R_T1) = 0;
  reg(R_V1) = 1;
  reg(R_A1) = 2;
  reg(R_A0) = 3;
  reg(R_A2) = 4;
  reg(R_A3) = 5;
mesh_loop:
  KIT_LABEL(0x09d1a7c4);
  {
    const u32 entry = kit::add(psp_load_u32(reg(R_S2) + GAME_ACTOR_DRAWN_ENTRIES), MODEL_MATERIAL_SIZE * psp_load_u8(reg(R_T2)));
    psp_store_u8(entry + MODEL_MATERIAL_ALPHA, psp_load_u8(reg(R_S2) + GAME_ACTOR_FADE_LEVEL));
    if (switched_off(reg(R_S2), reg(R_S1), reg(R_T1))) psp_store_u8(entry + MODEL_MATERIAL_ALPHA, 0);
  }
  reg(R_T1) = kit::add(reg(R_T1), 1);
  reg(R_T2) = kit::add(reg(R_T2), 1);
  if (reg(R_T1) < reg(R_S0)) goto mesh_loop;
mesh_exit:
  KIT_LABEL(0x09d1a92c);
  KIT_FRAME_RETURN();
  KIT_END();
}

// One pair, written out four times as the guest does (no counter lives across the calls): the
// angle to radians in the pair's slot, the joint fetched twice, the rows turned on the VFPU's
// sine and cosine.
#define EM07_TURN_JOINT(N, PAIR)                                                                   \
  do {                                                                                             \
    const f32 w = static_cast<f32>(psp_load_u32(reg(R_S1) + PAIRS[PAIR].angle));                   \
    psp_store_float(reg(R_SP) + PAIRS[PAIR].slot,                                                  \
                    ((w * guest_regs.f[22]) / guest_regs.f[21] / guest_regs.f[22]) * guest_regs.f[20]); \
    reg(R_A0) = kit::add(reg(R_S1), GAME_ACTOR_ANIMATOR);                                          \
    reg(R_A1) = kit::sext8(psp_load_u8(reg(R_S0) + PAIRS[PAIR].joint_byte));                       \
    KIT_CALL_NOADDR(N##1, eboot::model_joint_at);                                                  \
    reg(R_S2) = reg(R_V0);                                                                         \
    reg(R_A0) = kit::add(reg(R_S1), GAME_ACTOR_ANIMATOR);                                          \
    reg(R_A1) = kit::sext8(psp_load_u8(reg(R_S0) + PAIRS[PAIR].joint_byte));                       \
    KIT_CALL_NOADDR(N##2, eboot::model_joint_at);                                                  \
    turn_rows(reg(R_S2), reg(R_V0), reg(R_SP) + PAIRS[PAIR].slot);                                 \
  } while (0)

namespace {

// Rows 0 to 2 of the source joint's matrix, turned by the angle in radians at `slot`, into the
// destination's; row 3 copied as it is.
void turn_rows(u32 source, u32 destination, u32 slot) {
  psp_vfpu_lv_s(V_ANGLE, slot);
  psp_vfpu_vcst(V_SCALE, VCST_2_OVER_PI, 1);
  psp_vfpu_vmul(V_ANGLE, V_ANGLE, V_SCALE, 1);
  psp_vfpu_vrot(V_PAIR, V_ANGLE, 2, ROT_COS_SIN);
  const f32 c = std::bit_cast<f32>(psp_vfpu_read_reg(V_PAIR));
  const f32 s = std::bit_cast<f32>(psp_vfpu_read_reg(V_PAIR + 0x20));
  f32 rows[4][4];
  for (u32 r = 0; r < 4; ++r)
    for (u32 k = 0; k < 4; ++k) rows[r][k] = psp_load_float(source + MODEL_JOINT_SLOT0 + JOINT_POSE_LOCAL + 16 * r + 4 * k);
  for (u32 r = 0; r < 3; ++r) {
    const f32 x = rows[r][0], y = rows[r][1], z = rows[r][2];
    rows[r][0] = x * c + z * s;
    rows[r][1] = y;
    rows[r][2] = z * c - x * s;
    rows[r][3] = 0.0f;
  }
  for (u32 r = 0; r < 4; ++r)
    for (u32 k = 0; k < 4; ++k) psp_store_float(destination + MODEL_JOINT_SLOT0 + JOINT_POSE_LOCAL + 16 * r + 4 * k, rows[r][k]);
}

}  // namespace

// 0x09d1a948 em07_joint_angles_apply: a0 the monster; four joints turned about Y by the angle
// words +1544, +1540, +1536, +1532. 48-byte frame: f20 (2 pi) +0, f21 (65536) +4, f22 (360) +8,
// s0 (the joint-index record) +16, s1 (monster) +20, s2 (the source joint) +24, ra +28, the
// angles in radians +32 .. +44.
constexpr kit::frame_layout FRAME_OF_EM07_JOINT_ANGLES_APPLY{
    48,
    {{R_RA, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16},
     {kit::float_reg(20), 0}, {kit::float_reg(21), 4}, {kit::float_reg(22), 8}}};
KIT_ENTRIES(em07_joint_angles_apply);
KIT_BODY(em07_joint_angles_apply) {
  KIT_BEGIN(em07_joint_angles_apply);
  KIT_FRAME_OPEN(FRAME_OF_EM07_JOINT_ANGLES_APPLY);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = psp_load_u32(EM07_JOINT_INDEX_RECORD_PTR);
  guest_regs.f[20] = TWO_PI;
  guest_regs.f[21] = FULL_TURN;
  guest_regs.f[22] = DEGREES;
  EM07_TURN_JOINT(1, 0);
  EM07_TURN_JOINT(2, 1);
  EM07_TURN_JOINT(3, 2);
  EM07_TURN_JOINT(4, 3);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em07
