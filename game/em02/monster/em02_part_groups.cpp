// The em02 monster's per-group part method: every member of a drawn model group gets its level
// byte from the monster and then the part method of the monster's kind. Main thread only, while
// the model's display list is being built.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em02.h"

#include "game/em02/monster/em02_steps.h"
#include "game_records/eboot/model_material.h"
#include "game_records/eboot/game_actor.h"

namespace game::em02 {
namespace {


constexpr u32 KIND_2 = 2, KIND_36 = 36, KIND_71 = 71;

}  // namespace

// 0x09d1af60 em02_part_group_update: a0 the monster, a1 the group (s16). 32-byte frame: s0 (the
// monster) +8, s1 (the group) +12, s2 (the member count) +16, s3 (the member list) +20, s4 (the
// member position) +24, ra +28. The loop head 0x09d1afb4 takes those registers; 0x09d1b040 is
// the exit.
constexpr kit::frame_layout FRAME_32_RA_S0_S1_S2_S3_S4{
    32, {{R_RA, 28}, {R_S4, 24}, {R_S3, 20}, {R_S2, 16}, {R_S1, 12}, {R_S0, 8}}};
KIT_ENTRIES(em02_part_group_update, inner(0x09d1afb4), inner(0x09d1b040));
KIT_BODY(em02_part_group_update) {
  KIT_BEGIN(em02_part_group_update);
  KIT_FRAME_OPEN(FRAME_32_RA_S0_S1_S2_S3_S4);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::sext16(reg(R_A1));
  reg(R_A0) = psp_load_u32(reg(R_S0) + GAME_ACTOR_MODEL_DATA);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(1, eboot::model_record_byte16);
  reg(R_S2) = reg(R_V0) & 0xFF;
  reg(R_A0) = psp_load_u32(reg(R_S0) + GAME_ACTOR_MODEL_DATA);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(2, eboot::model_record_halfword18);
  reg(R_S3) = reg(R_V0);
  reg(R_S4) = 0;
  if (reg(R_S2) == 0) goto group_exit;
group_loop:
  KIT_LABEL(0x09d1afb4);
  reg(R_A3) = kit::add(psp_load_u32(reg(R_S0) + GAME_ACTOR_DRAWN_ENTRIES),
                       MODEL_MATERIAL_SIZE * psp_load_u8(kit::add(reg(R_S3), reg(R_S4))));
  psp_store_u8(reg(R_A3) + MODEL_MATERIAL_ALPHA, psp_load_u8(reg(R_S0) + GAME_ACTOR_FADE_LEVEL));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = kit::sext16(reg(R_S4));
  if (steps::kind_of(reg(R_S0)) == KIND_71) {
    KIT_CALL_NOADDR(3, em02_part_method_kind71);
  } else if (steps::kind_of(reg(R_S0)) == KIND_36) {
    KIT_CALL_NOADDR(4, em02_part_colour_kind36);
  } else if (steps::kind_of(reg(R_S0)) == KIND_2) {
    KIT_CALL_NOADDR(5, em02_part_rules_kind2);
  }
  reg(R_S4) = kit::add(reg(R_S4), 1);
  if (reg(R_S4) < reg(R_S2)) goto group_loop;
group_exit:
  KIT_LABEL(0x09d1b040);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em02
