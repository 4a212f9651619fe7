// The em83 monster's part groups before drawing (base alpha, parts hidden by a hit part's state,
// the hit-point fade of group 4 with its scrolling texture) and the pose of its four moving parts
// on their joints. Main thread only, while em83 holds the monster slot and a GE list is open.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em83.h"

#include "game/eboot/graphics_base/ge_list.h"
#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/eboot/model_material.h"
#include "game_records/eboot/model_joint.h"
#include "game_records/eboot/joint_pose.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em83/em83_monster.h"
#include "game_records/em83/em83_part_angles.h"

namespace game::em83 {
namespace {

constexpr u32 FADE_GROUP = 4, FADE_STEPS = 30;
constexpr u32 TEXTURE_V_OFFSET = 0x4B000000;  // GE command 0x4B with a 24-bit float argument
constexpr u32 HIDDEN_BELOW = 2;               // a hit part's state byte hides parts below this

// em83_part_group_draw's frame: s0 the monster +16, s1 the group +20, s2 the list position k +24,
// s3 the part count +28, s4 the list +32, s5 the part record +36, s6 the hit points read before
// the fade's call +40, ra +44.
constexpr u32 DRAW_FRAME = 48;

// The part alpha of fade counter c: trunc(c / 30 * 255).
u32 fade_alpha(u32 c) {
  return kit::trunc_w(static_cast<f32>(kit::as_signed(c)) / 30.0f * 255.0f) & 0xFF;
}

}  // namespace

// 0x09d1b4a8 em83_part_group_draw: a0 the monster, a1 the group (a signed halfword). The loop over
// the group's parts (0x09d1b574) and the exit (0x09d1b70c) run in this body's frame.
constexpr kit::frame_layout EM83_PART_GROUP_DRAW_FRAME{
    DRAW_FRAME, {{R_RA, 44}, {R_S6, 40}, {R_S5, 36}, {R_S4, 32}, {R_S3, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};
KIT_ENTRIES(em83_part_group_draw, inner(0x09d1b574), inner(0x09d1b70c));
KIT_BODY(em83_part_group_draw) {
  KIT_BEGIN(em83_part_group_draw);
  KIT_FRAME_OPEN(EM83_PART_GROUP_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::sext16(reg(R_A1) & 0xFFFF);
  if (reg(R_S1) == FADE_GROUP) {
    const u32 c = psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) & 63;
    const f32 v = 1.0f - static_cast<f32>(c) / 64.0f;
    ge_emit(TEXTURE_V_OFFSET | (std::bit_cast<u32>(v) >> 8));
  }
  reg(R_A0) = psp_load_u32(reg(R_S0) + GAME_ACTOR_MODEL_DATA);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(1, eboot::model_record_byte16);
  reg(R_S3) = reg(R_V0);
  reg(R_A0) = psp_load_u32(reg(R_S0) + GAME_ACTOR_MODEL_DATA);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(2, eboot::model_record_halfword18);
  reg(R_S4) = reg(R_V0);
  reg(R_S2) = 0;
  if (kit::as_signed(reg(R_S3)) <= 0) goto done;

  KIT_LABEL(0x09d1b574);  // the loop over the group's parts
  for (;;) {
    reg(R_S5) = kit::add(psp_load_u32(reg(R_S0) + GAME_ACTOR_DRAWN_ENTRIES),
                         MODEL_MATERIAL_SIZE * psp_load_u8(kit::add(reg(R_S4), reg(R_S2))));
    psp_store_u8(reg(R_S5) + MODEL_MATERIAL_ALPHA, psp_load_u8(reg(R_S0) + GAME_ACTOR_FADE_LEVEL));
    if (reg(R_S1) == 5) {
      if (reg(R_S2) == 0 && psp_load_u8(reg(R_S0) + GAME_ACTOR_BYTE_1458) < HIDDEN_BELOW) {
        psp_store_u8(reg(R_S5) + MODEL_MATERIAL_ALPHA, 0);
      }
    } else if (reg(R_S1) == 2) {
      if (reg(R_S2) == 4 && psp_load_u8(reg(R_S0) + GAME_ACTOR_BYTE_1458) < HIDDEN_BELOW) {
        psp_store_u8(reg(R_S5) + MODEL_MATERIAL_ALPHA, 0);
      }
    } else if (reg(R_S1) == 0) {
      if ((reg(R_S2) == 5 || reg(R_S2) == 6) && psp_load_u8(reg(R_S0) + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_BREAKS) < HIDDEN_BELOW) {
        psp_store_u8(reg(R_S5) + MODEL_MATERIAL_ALPHA, 0);
      }
    } else if (reg(R_S1) == FADE_GROUP) {
      reg(R_S6) = kit::sext16(psp_load_u16(reg(R_S0) + GAME_ACTOR_HIT_POINTS));
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(3, game_task::actor_kind_float_check);
      {
        const u32 m = reg(R_S0);
        const f32 max_hp = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(m + GAME_ACTOR_HIT_POINTS_MAX))));
        const u32 t = kit::sext16(kit::trunc_w(max_hp * guest_regs.f[0]) & 0xFFFF);
        u32 c = kit::sext8(psp_load_u8(m + EM83_MONSTER_PART_FADE));
        if (kit::as_signed(t) < kit::as_signed(reg(R_S6))) {
          if (kit::as_signed(c) < kit::as_signed(FADE_STEPS)) c = kit::add(c, 1);
        } else if (kit::as_signed(c) > 0) {
          c = kit::sub(c, 1);
        }
        psp_store_u8(m + EM83_MONSTER_PART_FADE, c & 0xFF);
        psp_store_u8(reg(R_S5) + MODEL_MATERIAL_ALPHA, fade_alpha(c));
      }
    }
    reg(R_S2) = kit::add(reg(R_S2), 1);
    if (!kit::slt(reg(R_S2), reg(R_S3))) break;
  }

done:
  KIT_LABEL(0x09d1b70c);  // the exit
  KIT_FRAME_RETURN();
  KIT_END();
}

namespace {

constexpr u32 PART_JOINTS[4] = {37, 38, 39, 16};
constexpr u32 MOVING_PARTS = 4;
constexpr f32 TWO_PI = 6.2831855f;

// em83_part_joints_pose's frame (its own choice): the angle for lv.s at +0, s0 the monster +16,
// ra +20.
constexpr u32 POSE_FRAME = 32, ANGLE_SLOT = 0;

// VFPU registers: the rotation in matrix 0, M's rows in matrix 1, the product in matrix 2, the
// angle in S300 and the constant 2/pi in S301.
constexpr u32 V_ROTATION = 0x00, V_ROWS = 0x04, V_PRODUCT = 0x08, V_ANGLE = 0x0C, V_SCALE = 0x2C;
constexpr u32 V_TRANSPOSED = 0x20;
constexpr u32 VCST_2_OVER_PI = 5;
constexpr u32 ROT_X_1 = 9, ROT_X_2 = 22, ROT_Y_0 = 24, ROT_Y_2 = 2;

// Turns the matrix of joint JOINT about X (first) or Y by the 16-bit angle ANGLE: the upper 3 x 3
// becomes M times the turn, the fourth elements of rows 0 to 2 become 0.
void turn_joint(u32 joint, u32 angle, bool about_x) {
  const u32 m = joint + MODEL_JOINT_SLOT0 + JOINT_POSE_LOCAL;
  const u32 slot = kit::add(reg(R_SP), ANGLE_SLOT);
  psp_store_float(slot, static_cast<f32>(angle) * 360.0f / 65536.0f / 360.0f * TWO_PI);
  psp_vfpu_lv_s(V_ANGLE, slot);
  psp_vfpu_vcst(V_SCALE, VCST_2_OVER_PI, 1);
  psp_vfpu_vmul(V_ANGLE, V_ANGLE, V_SCALE, 1);
  if (about_x) {
    psp_vfpu_vidt(V_ROTATION | 0, 4);
    psp_vfpu_vrot(V_ROTATION | 1, V_ANGLE, 4, ROT_X_1);
    psp_vfpu_vrot(V_ROTATION | 2, V_ANGLE, 4, ROT_X_2);
    psp_vfpu_vidt(V_ROTATION | 3, 4);
  } else {
    psp_vfpu_vrot(V_ROTATION | 0, V_ANGLE, 4, ROT_Y_0);
    psp_vfpu_vidt(V_ROTATION | 1, 4);
    psp_vfpu_vrot(V_ROTATION | 2, V_ANGLE, 4, ROT_Y_2);
    psp_vfpu_vidt(V_ROTATION | 3, 4);
  }
  for (u32 r = 0; r < 3; ++r) psp_vfpu_lv_q(V_ROWS | r, m + 16 * r);
  psp_vfpu_vmmul(V_PRODUCT, V_ROTATION | V_TRANSPOSED, V_ROWS, 3);
  psp_vfpu_lv_q(V_PRODUCT | 3, m + 48);
  for (u32 r = 0; r < 3; ++r) psp_vfpu_write_reg(V_PRODUCT | r | (3 << 5), 0);
  for (u32 r = 0; r < 4; ++r) psp_vfpu_sv_q(V_PRODUCT | r, m + 16 * r);
}

}  // namespace

// 0x09d1b738 em83_part_joints_pose: a0 the monster. Scales 1.0 on the four part joints, then
// every joint turned about X by its part's first angle, then all about Y by the second.
constexpr kit::frame_layout EM83_PART_JOINTS_POSE_FRAME{
    POSE_FRAME, {{R_RA, 20}, {R_S0, 16}}};
KIT_BODY(em83_part_joints_pose) {
  KIT_BEGIN(em83_part_joints_pose);
  KIT_FRAME_OPEN(EM83_PART_JOINTS_POSE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = kit::add(psp_load_u32(reg(R_S0) + GAME_ACTOR_JOINTS), MODEL_JOINT_SIZE * PART_JOINTS[0]);
  guest_regs.f[12] = guest_regs.f[13] = guest_regs.f[14] = 1.0f;
  KIT_CALL_NOADDR(1, eboot::joint_scale_set);
  reg(R_A0) = kit::add(psp_load_u32(reg(R_S0) + GAME_ACTOR_JOINTS), MODEL_JOINT_SIZE * PART_JOINTS[1]);
  guest_regs.f[12] = guest_regs.f[13] = guest_regs.f[14] = 1.0f;
  KIT_CALL_NOADDR(2, eboot::joint_scale_set);
  reg(R_A0) = kit::add(psp_load_u32(reg(R_S0) + GAME_ACTOR_JOINTS), MODEL_JOINT_SIZE * PART_JOINTS[2]);
  guest_regs.f[12] = guest_regs.f[13] = guest_regs.f[14] = 1.0f;
  KIT_CALL_NOADDR(3, eboot::joint_scale_set);
  reg(R_A0) = kit::add(psp_load_u32(reg(R_S0) + GAME_ACTOR_JOINTS), MODEL_JOINT_SIZE * PART_JOINTS[3]);
  guest_regs.f[12] = guest_regs.f[13] = guest_regs.f[14] = 1.0f;
  KIT_CALL_NOADDR(4, eboot::joint_scale_set);
  {
    const u32 m = reg(R_S0);
    const u32 joints = psp_load_u32(m + GAME_ACTOR_JOINTS);
    for (u32 j = 0; j < MOVING_PARTS; ++j) {
      turn_joint(kit::add(joints, MODEL_JOINT_SIZE * PART_JOINTS[j]), psp_load_u16(m + EM83_MONSTER_PART_ANGLES + EM83_PART_ANGLES_SIZE * j + EM83_PART_ANGLES_ABOUT_X), true);
    }
    for (u32 j = 0; j < MOVING_PARTS; ++j) {
      turn_joint(kit::add(joints, MODEL_JOINT_SIZE * PART_JOINTS[j]), psp_load_u16(m + EM83_MONSTER_PART_ANGLES + EM83_PART_ANGLES_SIZE * j + EM83_PART_ANGLES_ABOUT_Y), false);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em83
