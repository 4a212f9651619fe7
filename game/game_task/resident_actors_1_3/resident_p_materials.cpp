// ResidentActorP's material groups: the materials of one group of its model take the actor's
// alpha (and for kind 8 a fixed colour), some of them hidden by the group, their position in it
// and two state bytes. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/model_instance.h"
#include "game_records/eboot/model_material.h"
#include "game_records/eboot/scene_object.h"
#include "game/game_task/actor_targets/actor_turning.h"
#include "game/game_task/actor_targets/actor_steps.h"
#include "game/game_task/resident_actors_1_3/resident_actor_p.h"

namespace game::game_task {
namespace {

constexpr u32 SHOWS_TWO = 0x1;  // in GAME_ACTOR_FINAL_MARKS: two material positions shown

}  // namespace

// 0x09ae64e8 resident_p_apply_material_group: a0 = the actor, a1 = the group (signed 16 bits). The
// actor in s2, the group in s1, the count in s0. The loop (head 0x09ae6558) keeps the position in
// t6, the list in t7 and the constants 3, 5, 6, 1, 2, 101, 96, 65, 4 and 8 in v1, a0, a1, a2, a3,
// t3, t2, t1, t0 and t4; 0x09ae6660 is the exit.
constexpr kit::frame_layout RESIDENT_P_APPLY_MATERIAL_GROUP_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(resident_p_apply_material_group, inner(0x09ae6558), inner(0x09ae6660));
KIT_BODY(resident_p_apply_material_group) {
  KIT_BEGIN(resident_p_apply_material_group);
  KIT_FRAME_OPEN(RESIDENT_P_APPLY_MATERIAL_GROUP_FRAME);
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = kit::sext16(reg(R_A1) & 0xFFFF);
  reg(R_A0) = psp_load_u32(reg(R_S2) + SCENE_OBJECT_INSTANCE + MODEL_INSTANCE_BLOCK);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(1, eboot::model_record_byte16);
  reg(R_S0) = reg(R_V0) & 0xFF;
  reg(R_A0) = psp_load_u32(reg(R_S2) + SCENE_OBJECT_INSTANCE + MODEL_INSTANCE_BLOCK);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(2, eboot::model_record_halfword18);
  if (reg(R_S0) == 0) goto exit;
  reg(R_T7) = reg(R_V0);
  reg(R_T6) = 0;
  reg(R_V1) = 3;
  reg(R_A0) = 5;
  reg(R_A1) = 6;
  reg(R_A2) = 1;
  reg(R_A3) = 2;
  reg(R_T3) = 101;
  reg(R_T2) = 96;
  reg(R_T1) = 65;
  reg(R_T0) = 4;
  reg(R_T4) = 8;
  for (;;) {
    KIT_LABEL(0x09ae6558);  // resident_p_apply_material_group_loop
    {
      const u32 entry = psp_load_u32(reg(R_S2) + SCENE_OBJECT_INSTANCE + MODEL_INSTANCE_MATERIALS) +
                        MODEL_MATERIAL_SIZE * psp_load_u8(reg(R_T7) + reg(R_T6));
      if (psp_load_u8(reg(R_S2) + GAME_ACTOR_KIND_BYTE) == reg(R_T4)) {
        psp_store_u8(entry + MODEL_MATERIAL_DIFFUSE, reg(R_T3));
        psp_store_u8(entry + MODEL_MATERIAL_DIFFUSE + 1, reg(R_T2));
        psp_store_u8(entry + MODEL_MATERIAL_DIFFUSE + 2, reg(R_T1));
      }
      psp_store_u8(entry + MODEL_MATERIAL_ALPHA, psp_load_u8(reg(R_S2) + GAME_ACTOR_FADE_LEVEL));
      const u32 group = reg(R_S1), p = reg(R_T6);
      const bool shows_two = (psp_load_u8(reg(R_S2) + GAME_ACTOR_FINAL_MARKS) & SHOWS_TWO) != 0;
      const bool high_state = psp_load_u8(reg(R_S2) + RESIDENT_P_PART_STATE) >= reg(R_A3);
      bool hidden = false;
      if (group == 0) hidden = p == reg(R_A3) || (p == reg(R_V1) && !shows_two) || ((p == reg(R_A0) || p == reg(R_A1)) && high_state);
      if (group == reg(R_A2)) hidden = p == reg(R_A3) && !shows_two;
      if (group == reg(R_A3)) hidden = p == reg(R_A3);
      if (group == reg(R_T0)) hidden = p == 0 && !high_state;
      if (hidden) psp_store_u8(entry + MODEL_MATERIAL_ALPHA, 0);
    }
    reg(R_T6) += 1;
    if (!(reg(R_T6) < reg(R_S0))) break;
  }
exit:
  KIT_LABEL(0x09ae6660);  // resident_p_apply_material_group_exit
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
