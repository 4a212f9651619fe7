// The em01 part and effect routines reached through the game's data: the class-0x18 effect with its
// reaction, the byte written into the part records of one model part group and cleared again for
// the parts the monster's state rules out (two rule sets by kind), and the turn of four joints of
// the model about the vertical axis. Main thread only, while em01 holds the monster slot.
#include "game/kit/prelude.h"

#include <bit>

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em01.h"

#include "game/game_task/actor_core/actor_vitals.h"
#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/eboot/model_material.h"
#include "game_records/eboot/model_joint.h"
#include "game_records/eboot/joint_pose.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace game::em01 {
namespace {

using kit::reg;

constexpr u32 REACT_FRAME = 16, REACT_S0 = 8, REACT_RA = 12;
constexpr u32 EFFECT_EVENT = 10, CLASS18_KIND = 2, CLASS18_JOINT = 34;
constexpr f32 CLASS18_SIZE = 150.0f, CLASS18_TIME = 3.0f;
constexpr u32 GAUGE_FULL_HOLD = 0x08, AIRBORNE = 2;
// The part group's 32 bytes: s0 (the count) +8, s1 (the position) +12, s2 (the list) +16, s3 (the
// group) +20, s4 (the object) +24, ra +28.
constexpr u32 GROUP_FRAME = 32, GROUP_S0 = 8, GROUP_S1 = 12, GROUP_S2 = 16, GROUP_S3 = 20, GROUP_S4 = 24, GROUP_RA = 28;
// The joints' 48 bytes: s0-s3 +16..+28, ra +12 ... the angles +32..+44 (slot 44 for the first).
constexpr u32 JOINTS_FRAME = 48, JOINTS_RA = 12, JOINTS_S0 = 16, JOINTS_S1 = 20, JOINTS_S2 = 24, JOINTS_ANGLES = 32;
constexpr u32 S_ANGLE = 0x00, S_SCALE = 0x20, V_ROT = 0x01, VCST_2_OVER_PI = 5;
constexpr f32 TWO_PI = std::bit_cast<f32>(0x40C90FDBu);

// How often damage gauge P's allowance ran out.
inline u32 breaks(u32 m, u32 p) {
  return psp_load_u8(m + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_SIZE * p + ACTOR_DAMAGE_GAUGE_BREAKS);
}
inline bool marked(u32 m) { return (psp_load_u8(m + GAME_ACTOR_FINAL_MARKS) & 1) != 0; }
inline void hide(u32 record) { psp_store_u8(record + MODEL_MATERIAL_ALPHA, 0); }

}  // namespace

// 0x09d2f480 em01_class18_spawn_and_react: the effect with the kind's hold time, then, when the
// monster is controlled and neither special down nor full, the reaction (4, 9) in the air or
// (4, 10). 16 bytes: s0 (the actor) +8, ra +12.
constexpr kit::frame_layout FRAME_REACT_FRAME_RA_S0{REACT_FRAME, {{R_RA, REACT_RA}, {R_S0, REACT_S0}}};
KIT_BODY(em01_class18_spawn_and_react) {
  KIT_BEGIN(em01_class18_spawn_and_react);
  KIT_FRAME_OPEN(FRAME_REACT_FRAME_RA_S0);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, EFFECT_EVENT);
  reg(R_A3) = kit::sext16(psp_load_u16(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) +
                                       ACTOR_KIND_PARAMS_HOLD_TIME));
  psp_store_u16(reg(R_S0) + GAME_ACTOR_HOLD_TIME, reg(R_A3) & 0xFFFF);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = CLASS18_KIND;
  reg(R_A2) = CLASS18_JOINT;
  guest_regs.f[12] = CLASS18_SIZE;
  guest_regs.f[13] = CLASS18_TIME;
  KIT_CALL_NOADDR(1, game_sub::spawn_class18);
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, game_task::actor_test_bytes_1520_1522);
    if ((reg(R_V0) & 0xFF) != 1 && (psp_load_u8(reg(R_S0) + GAME_ACTOR_GAUGE_FULL) & GAUGE_FULL_HOLD) == 0) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 0);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 4;
      reg(R_A2) = psp_load_u8(reg(R_S0) + GAME_ACTOR_GROUND) == AIRBORNE ? 9 : 10;
      reg(R_A3) = 2;
      KIT_CALL_TO_NOADDR(3, psp_load_u32(psp_load_u32(reg(R_A0)) + GAME_ACTOR_VT_ACTION_CHANGE));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d2f598 em01_part_group_apply: a0 the object, a1 the group; 0x09d2f5ec (the loop) runs with
// s0 = the count, s1 = the position, s2 = the list, s3 = the group, s4 = the object; 0x09d2f690
// (em01_epilogue_ra_s0s4) the restores.
constexpr kit::frame_layout FRAME_GROUP_FRAME_RA_S0_S1_S2_S3_S4{
    GROUP_FRAME, {{R_RA, GROUP_RA}, {R_S4, GROUP_S4}, {R_S3, GROUP_S3}, {R_S2, GROUP_S2}, {R_S1, GROUP_S1},
         {R_S0, GROUP_S0}}};
KIT_ENTRIES(em01_part_group_apply, inner(0x09d2f5ec), inner(0x09d2f690));
KIT_BODY(em01_part_group_apply) {
  KIT_BEGIN(em01_part_group_apply);
  KIT_FRAME_OPEN(FRAME_GROUP_FRAME_RA_S0_S1_S2_S3_S4);
  reg(R_S4) = reg(R_A0);
  reg(R_S3) = reg(R_A1);
  reg(R_A0) = psp_load_u32(reg(R_S4) + GAME_ACTOR_MODEL_DATA);
  reg(R_A1) = kit::sext16(reg(R_S3) & 0xFFFF);
  KIT_CALL_NOADDR(1, eboot::model_record_byte16);
  reg(R_S0) = reg(R_V0);
  reg(R_A0) = psp_load_u32(reg(R_S4) + GAME_ACTOR_MODEL_DATA);
  reg(R_A1) = kit::sext16(reg(R_S3) & 0xFFFF);
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(2, eboot::model_part_slot_ptr);
  reg(R_S2) = reg(R_V0);
  reg(R_S1) = 0;
  if (reg(R_S0) == 0) goto done;
  KIT_LABEL(0x09d2f5ec);
  do {
    reg(R_A3) = kit::add(psp_load_u32(reg(R_S4) + GAME_ACTOR_DRAWN_ENTRIES), MODEL_MATERIAL_SIZE * psp_load_u8(reg(R_S2)));
    psp_store_u8(reg(R_A3) + MODEL_MATERIAL_ALPHA, psp_load_u8(reg(R_S4) + GAME_ACTOR_FADE_LEVEL));
    {
      const u32 kind = psp_load_u8(reg(R_S4) + GAME_ACTOR_KIND_BYTE);
      reg(R_A0) = reg(R_S4);
      reg(R_A1) = reg(R_S3);
      reg(R_A2) = kit::sext16(reg(R_S1) & 0xFFFF);
      if (kind == 1 || kind == 37 || kind == 42) {
        KIT_CALL_NOADDR(3, em01_part_rules_a);
      } else if (kind == 11 || kind == 41 || kind == 49) {
        KIT_CALL_NOADDR(4, em01_part_rules_b);
      }
    }
    reg(R_S1) = kit::add(reg(R_S1), 1);
    reg(R_S2) = kit::add(reg(R_S2), 1);
  } while (kit::slt(reg(R_S1), reg(R_S0)));
done:
  KIT_LABEL(0x09d2f690);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d2f6b0 em01_part_rules_a: a0 the object, a1 the group, a2 the position, a3 the part record;
// kinds 1, 37 and 42.
KIT_BODY(em01_part_rules_a) {
  KIT_ENTER(em01_part_rules_a);
  const u32 m = reg(R_A0), group = kit::sext16(reg(R_A1) & 0xFFFF), at = kit::sext16(reg(R_A2) & 0xFFFF);
  const u32 record = reg(R_A3);
  bool clear = false;
  if (group == 0) {
    clear = (at == 0 && breaks(m, 1) != 0) || (at == 1 && breaks(m, 2) != 0) || at == 5 || (at == 6 && !marked(m));
  } else if (group == 1) {
    clear = at == 1 && !marked(m);
  } else if (group == 2) {
    clear = at == 3;
  } else if (group == 3) {
    clear = ((at == 0 || at == 1) && breaks(m, 6) < 2) || (at == 2 && breaks(m, 2) == 0) ||
            (at == 3 && breaks(m, 1) == 0);
  } else if (group == 4) {
    clear = at == 0 && breaks(m, 6) >= 2;
  }
  if (clear) hide(record);
  KIT_RETURN();
}

// 0x09d2f848 em01_part_rules_b: a0 the object, a1 the group, a2 the position, a3 the part record;
// kinds 11, 41 and 49.
KIT_BODY(em01_part_rules_b) {
  KIT_ENTER(em01_part_rules_b);
  const u32 m = reg(R_A0), group = kit::sext16(reg(R_A1) & 0xFFFF), at = kit::sext16(reg(R_A2) & 0xFFFF);
  const u32 record = reg(R_A3);
  bool clear = false;
  if (group == 0) {
    clear = (at == 3 && breaks(m, 1) != 0) || (at == 4 && breaks(m, 2) != 0);
  } else if (group == 1) {
    clear = at == 1 && !marked(m);
  } else if (group == 2) {
    clear = ((at == 0 || at == 4) && breaks(m, 6) < 2) || at == 1 || (at == 5 && breaks(m, 1) == 0) ||
            (at == 6 && breaks(m, 2) == 0);
  } else if (group == 3) {
    clear = at == 4 || (at == 5 && !marked(m));
  } else if (group == 4) {
    clear = at == 0 && breaks(m, 6) >= 2;
  }
  if (clear) hide(record);
  KIT_RETURN();
}

// 0x09d2f9c0 em01_turn_four_joints: the joints the first kind's joint set names at its bytes +9 to
// +6 turned about y by the four angle words +1544 down to +1532. 48 bytes: ra +12, s0 (the actor)
// +16, s1 (the joint set) +20, s2 (the step) +24, the angles +32..+44.
constexpr kit::frame_layout FRAME_JOINTS_FRAME_RA_S0_S1_S2{
    JOINTS_FRAME, {{R_RA, JOINTS_RA}, {R_S2, JOINTS_S2}, {R_S1, JOINTS_S1}, {R_S0, JOINTS_S0}}};
KIT_BODY(em01_turn_four_joints) {
  KIT_BEGIN(em01_turn_four_joints);
  KIT_FRAME_OPEN(FRAME_JOINTS_FRAME_RA_S0_S1_S2);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = psp_load_u32(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_TURN);
  for (reg(R_S2) = 0; reg(R_S2) < 4; reg(R_S2) = kit::add(reg(R_S2), 1)) {
    {
      const f32 w = static_cast<f32>(psp_load_u32(kit::sub(reg(R_S0) + GAME_ACTOR_CHAIN + 12, 4 * reg(R_S2))));
      psp_store_float(reg(R_SP) + JOINTS_ANGLES + 12 - 4 * reg(R_S2), TWO_PI * (w * 360.0f / 65536.0f / 360.0f));
    }
    reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
    reg(R_A1) = kit::sext8(psp_load_u8(kit::sub(reg(R_S1) + 9, reg(R_S2))));
    KIT_CALL_NOADDR(1, eboot::model_joint_at);
    {
      psp_vfpu_lv_s(S_ANGLE, reg(R_SP) + JOINTS_ANGLES + 12 - 4 * reg(R_S2));
      psp_vfpu_vcst(S_SCALE, VCST_2_OVER_PI, 1);
      psp_vfpu_vmul(S_ANGLE, S_ANGLE, S_SCALE, 1);
      psp_vfpu_vrot(V_ROT, S_ANGLE, 2, 0 | (1 << 2));  // (cos, sin)
      const f32 c = std::bit_cast<f32>(psp_vfpu_read_reg(V_ROT));
      const f32 s = std::bit_cast<f32>(psp_vfpu_read_reg(V_ROT + 0x20));
      const u32 rows = kit::add(reg(R_V0), MODEL_JOINT_SLOT0 + JOINT_POSE_LOCAL);
      for (u32 r = 0; r < 3; ++r) {
        const u32 row = rows + 16 * r;
        const f32 x = psp_load_float(row), y = psp_load_float(row + 4), z = psp_load_float(row + 8);
        psp_store_float(row, x * c + y * 0.0f + z * s);
        psp_store_float(row + 4, x * 0.0f + y * 1.0f + z * 0.0f);
        psp_store_float(row + 8, x * -s + y * 0.0f + z * c);
        psp_store_float(row + 12, 0.0f);
      }
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em01
