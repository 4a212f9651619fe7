// Joint matrices outside the actor's own skeleton: the publication of the world matrices of the
// publishing kinds into the TaskContext, the anchor joint copy into the auxiliary joints, and the
// per-kind anchor and group constants.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/game_actor.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/model_joint.h"
#include "game_records/eboot/task_actor_slots.h"
#include "game_records/eboot/globals.h"

namespace game::game_task {
namespace {

constexpr u32 MATRIX_BYTES = 64;
constexpr u32 MOTION_PUBLISH = 0x8000;
constexpr u32 GROUP_VALUE = 84;

u32 kind_of(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_KIND_BYTE); }
bool publishes(u32 kind) { return kind == 7 || kind == 50 || kind == 55 || kind == 58 || kind == 72; }
bool group_kind(u32 kind) {
  return kind == 54 || kind == 59 || kind == 60 || kind == 64 || kind == 65 || kind == 81;
}
u32 anchor_joint(u32 kind) {
  if (kind == 54 || kind == 59 || kind == 60 || kind == 64 || kind == 65) return 17;
  if (kind == 76 || kind == 88) return 48;
  return 43;
}
void copy_matrix(u32 to, u32 from) {
  for (u32 i = 0; i < MATRIX_BYTES; i += 4) psp_store_u32(to + i, psp_load_u32(from + i));
}

}  // namespace

// 0x09ac58d0 actor_publish_joint_matrices: a0 = actor; for the publishing kinds with motion flag
// 0x8000, every joint's world matrix to the TaskContext's table. The copy loop's head 0x09ac593c
// keeps the joint in v1 and the count in a1; 0x09ac59a0 is the return.
KIT_ENTRIES(actor_publish_joint_matrices, inner(0x09ac593c), inner(0x09ac59a0));
KIT_BODY(actor_publish_joint_matrices) {
  KIT_BEGIN(actor_publish_joint_matrices);
  if (!publishes(kind_of(reg(R_A0)))) goto done;
  if ((psp_load_u32(reg(R_A0) + GAME_ACTOR_MOTION_FLAGS) & MOTION_PUBLISH) == 0) goto done;
  reg(R_A1) = kit::sext16(psp_load_u16(reg(R_A0) + GAME_ACTOR_JOINT_COUNT));
  if (!kit::slt(0, reg(R_A1))) goto done;
  reg(R_V1) = 0;
  KIT_LABEL(0x09ac593c);
  for (; kit::slt(reg(R_V1), reg(R_A1)); reg(R_V1) = kit::sext16((reg(R_V1) + 1) & 0xFFFF)) {
    copy_matrix(psp_load_u32(TASK_ACTOR_SLOTS_PTR) + TASK_ACTOR_SLOTS_JOINTS + MATRIX_BYTES * reg(R_V1),
                psp_load_u32(reg(R_A0) + GAME_ACTOR_JOINTS) + MODEL_JOINT_SIZE * reg(R_V1) + MODEL_JOINT_WORLD);
  }
  KIT_LABEL(0x09ac59a0);
done:
  KIT_RETURN();
  KIT_END();
}

// 0x09ac5618 actor_copy_anchor_matrices: a0 = actor; the anchor joint's matrix to auxiliary records
// 0 and 1, the next joint's to record 2. The auxiliary array in s1, the actor in s0.
constexpr kit::frame_layout ACTOR_COPY_ANCHOR_MATRICES_FRAME{16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(actor_copy_anchor_matrices) {
  KIT_BEGIN(actor_copy_anchor_matrices);
  KIT_FRAME_OPEN(ACTOR_COPY_ANCHOR_MATRICES_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = psp_load_u32(reg(R_S0) + GAME_ACTOR_AUX_JOINTS);
  if (reg(R_S1) != 0) {
    reg(R_A0) = reg(R_S0) + GAME_ACTOR_ANIMATOR;
    reg(R_A1) = anchor_joint(kind_of(reg(R_S0)));
    KIT_CALL_NOADDR(1, eboot::model_joint_at);
    copy_matrix(reg(R_S1) + MODEL_JOINT_MODEL, reg(R_V0) + MODEL_JOINT_MODEL);
    copy_matrix(reg(R_S1) + MODEL_JOINT_SIZE + MODEL_JOINT_MODEL, reg(R_V0) + MODEL_JOINT_MODEL);
    copy_matrix(reg(R_S1) + 2 * MODEL_JOINT_SIZE + MODEL_JOINT_MODEL,
                reg(R_V0) + MODEL_JOINT_SIZE + MODEL_JOINT_MODEL);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ac5770 actor_kind_anchor_joint: a0 = actor; v0 = its kind's anchor joint.
KIT_BODY(actor_kind_anchor_joint) {
  KIT_ENTER(actor_kind_anchor_joint);
  reg(R_V0) = anchor_joint(kind_of(reg(R_A0)));
  KIT_RETURN();
}

// 0x09ac5810 actor_kind_group_flag: a0 = actor; v0 = 1 for a group kind, else 0.
KIT_BODY(actor_kind_group_flag) {
  KIT_ENTER(actor_kind_group_flag);
  reg(R_V0) = group_kind(kind_of(reg(R_A0))) ? 1 : 0;
  KIT_RETURN();
}

// 0x09ac5870 actor_kind_group_value: a0 = actor; v0 = 84 for a group kind, else 0.
KIT_BODY(actor_kind_group_value) {
  KIT_ENTER(actor_kind_group_value);
  reg(R_V0) = group_kind(kind_of(reg(R_A0))) ? GROUP_VALUE : 0;
  KIT_RETURN();
}

}  // namespace game::game_task
