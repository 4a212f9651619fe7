// em21 routines on the monster's model and companions: the two managed objects that accompany
// it, the per-part draw callback (the scrolling texture of part 4 and the sub-meshes each part
// shows by state), and the pose of the four slot joints from the slot angles. Reached through
// code pointers in the game's data. Main thread only, while em21 holds the monster slot.
#include "game/kit/prelude.h"

#include <bit>
#include <cmath>

#include "kit_gen/em21.h"

#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/eboot/model_material.h"
#include "game_records/eboot/model_joint.h"
#include "game_records/eboot/joint_pose.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em21/em21_monster.h"
#include "game_records/em21/em21_work.h"

namespace game::em21 {
namespace {

constexpr u32 COMPANION_CODE = 34;
constexpr u32 SCROLLING_PART = 4;
constexpr u32 TEXTURE_V_OFFSET = 0x4B000000;
constexpr u32 SHOWN_BIT = 0x1;  // in +696
constexpr u32 LARGE_FORM = 2;   // +1410 from which the large sub-mesh set shows

// The draw callback's frame: s0 (the sub-mesh count) +0, s1 (the part) +4, s2 (the monster) +8,
// ra +12; the loop keeps the list in t0 and the position in t1.
constexpr u32 DRAW_FRAME = 32;

// The joint frame: the eight angles in radians from +44 down to +16; s0 (the joints) +4, s1 (the
// monster) +8, ra +12.
constexpr u32 JOINT_FRAME = 48, FIRST_ANGLE_SLOT = 44;
constexpr u32 SLOT_JOINTS[4] = {37, 38, 39, 16};
constexpr f32 TWO_OVER_PI = 0.63661975f, QUARTER_TURN = 1.5707964f;

// Whether part p hides its sub-mesh at list position i.
bool hidden(u32 m, u32 p, u32 i) {
  const bool shown_bit = (psp_load_u8(m + GAME_ACTOR_FINAL_MARKS) & SHOWN_BIT) != 0;
  const bool large = psp_load_u8(m + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS) >= LARGE_FORM;
  if (p == 0) return i == 2 || (i == 3 && !shown_bit) || ((i == 5 || i == 6) && large);
  if (p == 1) return i == 2 && !shown_bit;
  if (p == 2) return i == 2;
  if (p == 5) return (i == 0 || i == 1) && !large;
  return false;
}

// The slot angle halfword in radians.
f32 radians(u32 h) { return static_cast<f32>(h) * 360.0f / 65536.0f / 360.0f * 6.2831855f; }

// The joint's 3x3 block pre-multiplied by the turn about X (about Y when Y) by theta; its bottom
// row becomes (0, 0, 0, w) and its translation column stays.
void turn_joint(u32 joint, f32 theta, bool about_y) {
  const f32 q = theta * TWO_OVER_PI;
  const f32 s = std::sin(q * QUARTER_TURN), c = std::cos(q * QUARTER_TURN);
  f32 r[3][3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
  if (about_y) {
    r[0][0] = c;
    r[2][0] = -s;
    r[0][2] = s;
    r[2][2] = c;
  } else {
    r[1][1] = c;
    r[2][1] = s;
    r[1][2] = -s;
    r[2][2] = c;
  }
  const u32 mtx = joint + MODEL_JOINT_SLOT0 + JOINT_POSE_LOCAL;  // column c at +16c, rows 0 to 3
  f32 old[3][3];
  for (u32 row = 0; row < 3; ++row) {
    for (u32 col = 0; col < 3; ++col) old[row][col] = psp_load_float(mtx + 16 * col + 4 * row);
  }
  for (u32 row = 0; row < 3; ++row) {
    for (u32 col = 0; col < 3; ++col) {
      psp_store_float(mtx + 16 * col + 4 * row, r[row][0] * old[0][col] + r[row][1] * old[1][col] + r[row][2] * old[2][col]);
    }
  }
  for (u32 col = 0; col < 3; ++col) psp_store_float(mtx + 16 * col + 12, 0.0f);
}

}  // namespace

// 0x09d1b328 em21_attach_managed_objects: a0 the monster; its class-0x13 and class-0x01
// companions. 16-byte frame: s0 (the monster) +8, ra +12.
constexpr kit::frame_layout FRAME_16_RA_S0{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(em21_attach_managed_objects) {
  KIT_BEGIN(em21_attach_managed_objects);
  KIT_FRAME_OPEN(FRAME_16_RA_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = COMPANION_CODE;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(1, game_sub::managed_object_spawn_class_a);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;  // a2 as the previous call left it: the spawner does not read it
  KIT_CALL_NOADDR(2, game_sub::spawn_class01_on_entity);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1b360 em21_part_draw_callback: a0 the monster, a1 the part; for part 4 the texture's V
// offset into the open GE list, then the display byte of each sub-mesh of the part, with the
// hidden ones by state. The loop is 0x09d1b428 em21_part_draw_loop, the end 0x09d1b528
// em21_part_draw_end.
constexpr kit::frame_layout FRAME_DRAW_FRAME_RA_S0_S1_S2{DRAW_FRAME, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(em21_part_draw_callback, inner(0x09d1b428), inner(0x09d1b528));
KIT_BODY(em21_part_draw_callback) {
  KIT_BEGIN(em21_part_draw_callback);
  KIT_FRAME_OPEN(FRAME_DRAW_FRAME_RA_S0_S1_S2);
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = kit::sext16(reg(R_A1) & 0xFFFF);
  if (reg(R_S1) == SCROLLING_PART) {
    const u32 t = psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER);
    const f32 v = 1.0f - static_cast<f32>(t & 63) / 64.0f;
    const u32 cursor = psp_load_u32(GE_LIST_CURSOR_PTR);
    psp_store_u32(cursor, TEXTURE_V_OFFSET | (std::bit_cast<u32>(v) >> 8));
    psp_store_u32(GE_LIST_CURSOR_PTR, kit::add(cursor, 4));
  }
  reg(R_A0) = psp_load_u32(reg(R_S2) + GAME_ACTOR_MODEL_DATA);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(1, eboot::model_record_byte16);
  reg(R_S0) = reg(R_V0) & 0xFF;
  reg(R_A0) = psp_load_u32(reg(R_S2) + GAME_ACTOR_MODEL_DATA);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(2, eboot::model_part_slot_ptr);
  if (reg(R_S0) == 0) goto end;
  reg(R_T0) = reg(R_V0);
  reg(R_T1) = 0;
  KIT_LABEL(0x09d1b428);  // em21_part_draw_loop
  while (reg(R_T1) < reg(R_S0)) {
    const u32 record = kit::add(psp_load_u32(reg(R_S2) + GAME_ACTOR_DRAWN_ENTRIES),
                                kit::mul(psp_load_u8(kit::add(reg(R_T0), reg(R_T1))), MODEL_MATERIAL_SIZE));
    psp_store_u8(record + MODEL_MATERIAL_ALPHA, psp_load_u8(reg(R_S2) + GAME_ACTOR_FADE_LEVEL));
    if (hidden(reg(R_S2), reg(R_S1), reg(R_T1))) psp_store_u8(record + MODEL_MATERIAL_ALPHA, 0);
    reg(R_T1) = kit::add(reg(R_T1), 1);
  }
end:
  KIT_LABEL(0x09d1b528);  // em21_part_draw_end
  KIT_FRAME_RETURN();
  KIT_END();
}

// Unit scale on the joint of slot K.
#define EM21_UNIT_SCALE(N, K)                                            \
  reg(R_A0) = kit::add(reg(R_S0), SLOT_JOINTS[K] * MODEL_JOINT_SIZE);          \
  guest_regs.f[12] = guest_regs.f[13] = guest_regs.f[14] = 1.0f;         \
  KIT_CALL_NOADDR(N, eboot::joint_scale_set)

// 0x09d1b540 em21_apply_slot_joint_angles: a0 the monster; joints 37, 38, 39 and 16 at unit
// scale, then turned about X by the slots' X angles and about Y by their Y angles.
constexpr kit::frame_layout FRAME_JOINT_FRAME_RA_S0_S1{JOINT_FRAME, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(em21_apply_slot_joint_angles) {
  KIT_BEGIN(em21_apply_slot_joint_angles);
  KIT_FRAME_OPEN(FRAME_JOINT_FRAME_RA_S0_S1);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = psp_load_u32(reg(R_A0) + GAME_ACTOR_JOINTS);
  EM21_UNIT_SCALE(1, 0);
  EM21_UNIT_SCALE(2, 1);
  EM21_UNIT_SCALE(3, 2);
  EM21_UNIT_SCALE(4, 3);
  for (u32 turn = 0; turn < 8; ++turn) {
    const u32 slot = turn % 4;
    const bool about_y = turn >= 4;
    const u32 w = kit::add(reg(R_S1), EM21_MONSTER_WORK);
    const u32 h = psp_load_u16(w + (about_y ? EM21_WORK_SLOT_TURN_Y : EM21_WORK_SLOT_TURN_X) + 4 * slot);
    const u32 angle_slot = kit::add(reg(R_SP), FIRST_ANGLE_SLOT - 4 * turn);
    psp_store_float(angle_slot, radians(h));
    turn_joint(kit::add(reg(R_S0), SLOT_JOINTS[slot] * MODEL_JOINT_SIZE), psp_load_float(angle_slot), about_y);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em21
