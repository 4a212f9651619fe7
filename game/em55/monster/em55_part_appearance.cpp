// The em55 monster's model appearance: the four joint values of its own block handed to joints
// 11 to 14, the pulsing glow colour of one body part from its state, and the pass over one mesh
// group's materials (the fade alpha on each, then group 0's part colours and group 4's alpha
// cases by the damage level). Main thread only, while em55 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em55.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game_records/eboot/model_material.h"
#include "game_records/eboot/model_joint.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em55/em55_monster.h"
#include "game_records/em55/globals.h"

namespace game::em55 {
namespace {

using kit::reg;

constexpr u32 JOINT_SIZE = MODEL_JOINT_SIZE;  // a ModelJoint record
constexpr u32 FIRST_VALUE_JOINT = 11, VALUE_JOINTS = 4;
constexpr u32 GLOW_FRAME = 16, GLOW_ANGLE = 0, GLOW_PULSE = 4;  // the two temporaries
constexpr kit::frame_layout GLOW_LAYOUT{GLOW_FRAME, {}};  // nothing saved
constexpr u32 GREEN = 40, BLUE = 55;
constexpr u32 SECOND_COLOUR = 4;
constexpr u32 MATERIAL_SIZE = 16;
constexpr u32 GROUP_PARTS = 0, GROUP_ALPHA = 4;
constexpr u32 ALPHA_CASES = 7;
constexpr u32 GLOW_INDEX[4] = {5, 6, 3, 4};  // group 0's first four materials: part states 3, 4, 1, 2
// em55_material_group_update's 32 bytes: s0 +8, s1 +12, s2 +16, s3 +20, s4 +24, ra +28.
constexpr u32 GROUP_FRAME = 32, G_S0 = 8, G_S1 = 12, G_S2 = 16, G_S3 = 20, G_S4 = 24, G_RA = 28;

u32 frame_at(u32 offset) { return kit::add(reg(R_SP), offset); }
// The group-4 alpha cases: the material record in a1 goes transparent when the condition on the
// damage level +1426 holds.
void alpha_case(bool clear) {
  if (clear) psp_store_u8(reg(R_A1) + MODEL_MATERIAL_ALPHA, 0);
}
u32 damage() { return psp_load_u8(reg(R_S4) + GAME_ACTOR_BYTE_1426); }

}  // namespace

// 0x09d20aa0 em55_joint_floats_apply: a0 the monster. Joints 11 to 14 take the block's four
// values. 16-byte frame: s0 (the joint array) +4, s1 (the block) +8, ra +12.
constexpr kit::frame_layout EM55_JOINT_FLOATS_APPLY_FRAME{
    16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(em55_joint_floats_apply) {
  KIT_BEGIN(em55_joint_floats_apply);
  KIT_FRAME_OPEN(EM55_JOINT_FLOATS_APPLY_FRAME);
  reg(R_S0) = psp_load_u32(reg(R_A0) + GAME_ACTOR_JOINTS);
  reg(R_S1) = kit::add(reg(R_A0), EM55_MONSTER_LEVEL);
  for (u32 i = 0; i < VALUE_JOINTS; ++i) {
    reg(R_A0) = kit::add(reg(R_S0), kit::mul(FIRST_VALUE_JOINT + i, JOINT_SIZE));
    guest_regs.f[12] = psp_load_float(reg(R_S1) + (EM55_MONSTER_JOINT_VALUES - EM55_MONSTER_LEVEL) + 4 * i);
    KIT_CALL_NOADDR(1, eboot::joint_scale_z_set);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d206d0 em55_part_colour_set: a0 the monster, a1 a material record, a2 the part-state index
// (low 16 bits: the state byte +1974 + index). Both colours take (c, 40, 55): c = 25 for a whole
// part, else a red pulsing with the tick counter (100 to 130 in state 1, 220 to 255 beyond).
KIT_BODY(em55_part_colour_set) {
  KIT_ENTER(em55_part_colour_set);
  KIT_FRAME_OPEN(GLOW_LAYOUT);
  {
    const s32 state =
        kit::as_signed(kit::sext8(psp_load_u8(kit::add(reg(R_A0) + EM55_MONSTER_ENTRY_B_HANDLE, reg(R_A2) & 0xFFFF))));
    f32 v = 25.0f;
    if (state != 0) {
      const u32 tick = psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER);
      const f32 a = static_cast<f32>(kit::as_signed(kit::sll(tick, 14))) * 360.0f / 65536.0f / 360.0f * 6.2831855f;
      psp_store_float(frame_at(GLOW_ANGLE), a);
      psp_store_float(frame_at(GLOW_PULSE), game_task::vec::vsin(a));
      const f32 half = 0.5f * (1.0f + psp_load_float(frame_at(GLOW_PULSE)));
      v = state == 1 ? 100.0f + 30.0f * half : 220.0f + 35.0f * half;
    }
    const u32 c = kit::trunc_w(v) & 0xFF;
    for (u32 at : {0u, SECOND_COLOUR}) {
      psp_store_u8(reg(R_A1) + at, c);
      psp_store_u8(reg(R_A1) + at + 1, GREEN);
      psp_store_u8(reg(R_A1) + at + 2, BLUE);
    }
  }
  KIT_FRAME_RETURN();
}

// 0x09d208c8 em55_material_group_update: a0 the monster, a1 the mesh group (low 16 bits, signed).
// The loop keeps s4 = the monster, s1 = the group, s0 = the material count, s3 = the address of
// the current material number, s2 = its position; a1 = the current material record.
constexpr kit::frame_layout EM55_MATERIAL_GROUP_UPDATE_FRAME{
    GROUP_FRAME, {{R_S0, G_S0}, {R_S1, G_S1}, {R_S2, G_S2}, {R_S3, G_S3}, {R_S4, G_S4}, {R_RA, G_RA}}};
KIT_ENTRIES(em55_material_group_update, inner(0x09d20918), inner(0x09d209e0), inner(0x09d209f8), inner(0x09d20a10),
            inner(0x09d20a28), inner(0x09d20a40), inner(0x09d20a58), inner(0x09d20a70), inner(0x09d20a74),
            inner(0x09d20a80));
KIT_BODY(em55_material_group_update) {
  KIT_BEGIN(em55_material_group_update);
  KIT_FRAME_OPEN(EM55_MATERIAL_GROUP_UPDATE_FRAME);
  reg(R_S4) = reg(R_A0);
  reg(R_S1) = kit::sext16(reg(R_A1));
  reg(R_A0) = psp_load_u32(reg(R_S4) + GAME_ACTOR_MODEL_DATA);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(1, eboot::model_record_byte16);
  reg(R_S0) = reg(R_V0);
  reg(R_A0) = psp_load_u32(reg(R_S4) + GAME_ACTOR_MODEL_DATA);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(2, eboot::model_part_slot_ptr);
  reg(R_S3) = reg(R_V0);
  reg(R_S2) = 0;
  if (kit::as_signed(reg(R_S0)) <= 0) goto end;
  for (;;) {
    KIT_LABEL(0x09d20918);  // the loop body: the fade alpha, then the group's own rule
    reg(R_A1) = kit::add(psp_load_u32(reg(R_S4) + GAME_ACTOR_DRAWN_ENTRIES), kit::mul(psp_load_u8(reg(R_S3)), MATERIAL_SIZE));
    psp_store_u8(reg(R_A1) + MODEL_MATERIAL_ALPHA, psp_load_u8(reg(R_S4) + GAME_ACTOR_FADE_LEVEL));
    if (reg(R_S1) == GROUP_ALPHA) {
      if (reg(R_S2) < ALPHA_CASES) KIT_JUMP(psp_load_u32(EM55_GROUP4_CASES + 4 * reg(R_S2)));
    } else if (reg(R_S1) == GROUP_PARTS && reg(R_S2) < 4) {
      reg(R_A0) = reg(R_S4);
      reg(R_A2) = GLOW_INDEX[reg(R_S2)];
      KIT_CALL_NOADDR(3, em55_part_colour_set);
    }
    goto next;
    KIT_LABEL(0x09d209e0);  // em55_group4_case_ge2
    alpha_case(damage() >= 2);
    goto next;
    KIT_LABEL(0x09d209f8);  // em55_group4_case_lt2
    alpha_case(damage() < 2);
    goto next;
    KIT_LABEL(0x09d20a10);  // em55_group4_case_ge4_a
    alpha_case(damage() >= 4);
    goto next;
    KIT_LABEL(0x09d20a28);  // em55_group4_case_lt4_a
    alpha_case(damage() < 4);
    goto next;
    KIT_LABEL(0x09d20a40);  // em55_group4_case_ge4_b
    alpha_case(damage() >= 4);
    goto next;
    KIT_LABEL(0x09d20a58);  // em55_group4_case_lt4_b
    alpha_case(damage() < 4);
  next:
    KIT_LABEL(0x09d20a70);  // em55_group_loop_next
    reg(R_S2) = kit::add(reg(R_S2), 1);
    KIT_LABEL(0x09d20a74);  // em55_group_loop_step
    reg(R_S3) = kit::add(reg(R_S3), 1);
    if (!kit::slt(reg(R_S2), reg(R_S0))) break;
  }
end:
  KIT_LABEL(0x09d20a80);  // em55_group_loop_end
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em55
