// TaskHandBomb (class code 14), the bomb an actor holds in its hand: its constructor, deleting
// destructor, initialiser, the placement at the hand, the start and end states, the per-frame
// step that runs the variant's behaviour and moves the draw node, and the small methods.
// Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/task_object_classes/task_object_node_forms.h"
#include "game/game_task/task_objects/task_object.h"
#include "game/game_task/task_objects/task_object_access.h"
#include "game/game_task/task_objects/task_object_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/eboot/vec4.h"
#include "game_records/game_task/task_hand_bomb.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

constexpr u32 STEP_CASE_COUNT = 9;
constexpr u32 HAND_JOINT = 6, OTHER_HAND_JOINT = 9;
constexpr u32 LARGE_VARIANT = 1, NODELESS_VARIANT = 8;
constexpr u32 QUICK_FIRST = 4, QUICK_LAST = 8;  // variants that grow in 10 frames
constexpr u32 FUSE_LENGTH = 340;
constexpr f32 HAND_RAISE = 20.0f;

// The start and the end: 32 bytes, the record copy +0, s0 the bomb +16, ra +28.
constexpr u32 RECORD_FRAME = 32, RECORD_COPY = 0, RECORD_S0 = 16, RECORD_RA = 28;
// The placement: 48 bytes, joint A +0, joint B +16, s0 the bomb +32, s1 the owner +36, ra +44.
constexpr u32 FOLLOW_FRAME = 48, JOINT_A = 0, JOINT_B = 16, FOLLOW_S0 = 32, FOLLOW_S1 = 36, FOLLOW_RA = 44;
// The step: 16 bytes, s0 the bomb +8, ra +12.
constexpr u32 STEP_FRAME = 16, STEP_S0 = 8, STEP_RA = 12;

bool joint_only(u32 variant) { return variant == 4 || variant == 6 || variant == 8; }

}  // namespace

// 0x09b86d38 task_hand_bomb_construct: a0 bomb; v0 = bomb.
TASK_OBJECT_CONSTRUCT(task_hand_bomb_construct, TASK_HAND_BOMB_VTABLE)

// 0x09b86d70 task_hand_bomb_destruct: a0 bomb, a1 s16 flag; v0 = bomb (0 for none).
TASK_NODE_OBJECT_DESTRUCT(task_hand_bomb_destruct, TASK_HAND_BOMB_VTABLE)

// 0x09b86de8 task_hand_bomb_init: a0 bomb, a1 owner, a2 variant. The owner's fields, the hand
// point, the owner's bytes +829 and +1016 cleared and the list link.
KIT_ENTRIES(task_hand_bomb_init);
KIT_BODY(task_hand_bomb_init) {
  KIT_BEGIN(task_hand_bomb_init);
  KIT_FRAME_OPEN(task_forms::OBJECT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  reg(R_S1) = reg(R_A1);
  psp_store_u8(reg(R_S0) + TASK_OBJECT_CLASS_CODE, TASK_HAND_BOMB_CODE);
  psp_store_u8(reg(R_S0) + TASK_OBJECT_KIND, reg(R_A2) & 0xFF);
  psp_store_u8(reg(R_S0) + TASK_OBJECT_OWNER_INDEX, psp_load_u16(reg(R_S1) + GAME_ACTOR_TASK_SLOT) & 0xFF);
  psp_store_u8(reg(R_S0) + TASK_OBJECT_OWNER_STATE, psp_load_u8(reg(R_S1) + GAME_ACTOR_CATEGORY));
  psp_store_u32(reg(R_S0) + TASK_OBJECT_OWNER, reg(R_S1));
  psp_store_u16(reg(R_S0) + TASK_OBJECT_OWNER_YAW, psp_load_u32(reg(R_S1) + GAME_ACTOR_YAW) & 0xFFFF);
  psp_store_u16(reg(R_S0) + TASK_OBJECT_AREA_ID, psp_load_u16(reg(R_S1) + GAME_ACTOR_AREA));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(1, task_hand_bomb_follow_owner);
  psp_store_u8(reg(R_S0) + TASK_OBJECT_PERSISTENT, 0);
  task_forms::init_owner_done(reg(R_S0), reg(R_S1));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b87180 task_hand_bomb_follow_owner: a0 bomb, a1 owner. Variants 4, 6 and 8 sit on joint
// 6; the others at the midpoint of joints 6 and 9 raised 20 (20 x the scale for variant 1).
// The owner's turn words follow.
constexpr kit::frame_layout FRAME_OF_TASK_HAND_BOMB_FOLLOW_OWNER{
    FOLLOW_FRAME, {{R_RA, FOLLOW_RA}, {R_S1, FOLLOW_S1}, {R_S0, FOLLOW_S0}}};
KIT_ENTRIES(task_hand_bomb_follow_owner);
KIT_BODY(task_hand_bomb_follow_owner) {
  KIT_BEGIN(task_hand_bomb_follow_owner);
  KIT_FRAME_OPEN(FRAME_OF_TASK_HAND_BOMB_FOLLOW_OWNER);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = kit::add(reg(R_SP), JOINT_A);
  reg(R_A2) = HAND_JOINT;
  KIT_CALL_NOADDR(1, eboot::model_joint_position_get);
  if (joint_only(psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND))) {
    task_object_copy_words(reg(R_S0) + TASK_OBJECT_POSITION, reg(R_SP) + JOINT_A, 3);
  } else {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = kit::add(reg(R_SP), JOINT_B);
    reg(R_A2) = OTHER_HAND_JOINT;
    KIT_CALL_NOADDR(2, eboot::model_joint_position_get);
    const u32 a = reg(R_SP) + JOINT_A, b = reg(R_SP) + JOINT_B;
    const f32 raise = psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND) == LARGE_VARIANT
                          ? HAND_RAISE * psp_load_float(reg(R_S0) + TASK_HAND_BOMB_SCALE)
                          : HAND_RAISE;
    psp_store_float(reg(R_S0) + TASK_OBJECT_POSITION, (psp_load_float(a) + psp_load_float(b)) * 0.5f);
    psp_store_float(reg(R_S0) + TASK_OBJECT_POSITION + 8, (psp_load_float(a + VEC4_Z) + psp_load_float(b + VEC4_Z)) * 0.5f);
    psp_store_float(reg(R_S0) + TASK_OBJECT_POSITION + 4,
                    (psp_load_float(a + VEC4_Y) + psp_load_float(b + VEC4_Y)) / 2.0f + raise);
  }
  task_object_copy_words(reg(R_S0) + TASK_OBJECT_ANGLE_X, reg(R_S1) + GAME_ACTOR_PITCH, 3);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b872e0 task_hand_bomb_reset: a0 bomb. The fuse reference 340, the grow time (10 frames for
// variants 4..8, else 30) and scale 0.
KIT_BODY(task_hand_bomb_reset) {
  KIT_ENTER(task_hand_bomb_reset);
  const u32 bomb = reg(R_A0);
  const u32 variant = psp_load_u8(bomb + TASK_OBJECT_KIND);
  psp_store_u8(bomb + TASK_OBJECT_ROW_PHASE, 0);
  psp_store_u16(bomb + TASK_HAND_BOMB_PULSE_REFERENCE, FUSE_LENGTH);
  psp_store_u16(bomb + TASK_OBJECT_FRAME_COUNTER, variant >= QUICK_FIRST && variant <= QUICK_LAST ? 10 : 30);
  psp_store_float(bomb + TASK_HAND_BOMB_SCALE, 0.0f);
  KIT_RETURN();
}

// 0x09b88600 task_hand_bomb_start: a0 bomb. The start values, a draw node (none for variant 8;
// without a free one the default state and nothing more), a serial, the step state and
// virtual +36.
constexpr kit::frame_layout FRAME_OF_TASK_HAND_BOMB_START{RECORD_FRAME, {{R_RA, RECORD_RA}, {R_S0, RECORD_S0}}};
KIT_ENTRIES(task_hand_bomb_start);
KIT_BODY(task_hand_bomb_start) {
  KIT_BEGIN(task_hand_bomb_start);
  KIT_FRAME_OPEN(FRAME_OF_TASK_HAND_BOMB_START);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, task_hand_bomb_reset);
  if (psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND) != NODELESS_VARIANT) {
    reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
    KIT_CALL_NOADDR(2, task_slot_alloc);
    psp_store_u32(reg(R_S0) + TASK_OBJECT_DRAW_ENTRY, reg(R_V0));
    if (reg(R_V0) == 0) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(3, task_object_reset_vector120);
      KIT_FRAME_RETURN();
    }
    task_object_copy_words(kit::add(reg(R_SP), RECORD_COPY), TASK_HAND_BOMB_DRAW_RECORD, 3);
    reg(R_A0) = kit::add(reg(R_SP), RECORD_COPY);
    KIT_CALL_NOADDR(4, eboot::vec3_bits_nonzero);
    if (reg(R_V0) != 0) {
      const u32 node = psp_load_u32(reg(R_S0) + TASK_OBJECT_DRAW_ENTRY);
      psp_store_u32(node + TASK_SLOT_TARGET, reg(R_S0));
      task_object_copy_words(node + TASK_SLOT_DRAW_RECORD, reg(R_SP) + RECORD_COPY, 3);
    }
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(5, task_object_take_serial);
  TASK_NODE_STATE_COPY_IF_SET(6, TASK_HAND_BOMB_STEP_RECORD, RECORD_COPY);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(7, task_forms::virtual_slot(reg(R_S0), TASK_OBJECT_VIRTUAL_SLOT36));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b88728 task_hand_bomb_step: a0 bomb. The variant's case from the game's table (9 or more:
// the held behaviour); each case runs its behaviour and goes on to the tail 0x09b88798, which
// loads the draw node into v1 for the node update 0x09b8879c: the node takes the position quad
// and may be queued again; then the step returns.
constexpr kit::frame_layout FRAME_OF_TASK_HAND_BOMB_STEP{STEP_FRAME, {{R_RA, STEP_RA}, {R_S0, STEP_S0}}};
KIT_ENTRIES(task_hand_bomb_step, inner(0x09b88760), inner(0x09b88770), inner(0x09b88780), inner(0x09b88790),
            inner(0x09b88798), inner(0x09b8879c));
KIT_BODY(task_hand_bomb_step) {
  KIT_BEGIN(task_hand_bomb_step);
  KIT_FRAME_OPEN(FRAME_OF_TASK_HAND_BOMB_STEP);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND) < STEP_CASE_COUNT) {
    KIT_JUMP(psp_load_u32(TASK_HAND_BOMB_STEP_CASES + 4 * psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND)));
  }
  KIT_LABEL(0x09b88760);  // task_hand_bomb_step_case_hold
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, task_hand_bomb_step_hold);
  goto tail;
  KIT_LABEL(0x09b88770);  // task_hand_bomb_step_case_throw
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, task_hand_bomb_step_throw);
  goto tail;
  KIT_LABEL(0x09b88780);  // task_hand_bomb_step_case_throw_variant
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, task_hand_bomb_step_throw_variant);
  goto tail;
  KIT_LABEL(0x09b88790);  // task_hand_bomb_step_case_place
  reg(R_A0) = reg(R_S0);
  KIT_CALL(0x09b88790, task_hand_bomb_step_place);  // resumes at the tail, 0x09b88798
tail:;
  reg(R_V1) = psp_load_u32(reg(R_S0) + TASK_OBJECT_DRAW_ENTRY);
  KIT_LABEL(0x09b8879c);  // task_hand_bomb_sync_node
  if (reg(R_V1) != 0) node_forms::sync_node(reg(R_S0), reg(R_V1));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b887d8 task_hand_bomb_end: a0 bomb. The record flag off and the end state when set.
constexpr kit::frame_layout FRAME_OF_TASK_HAND_BOMB_END{RECORD_FRAME, {{R_RA, RECORD_RA}, {R_S0, RECORD_S0}}};
KIT_ENTRIES(task_hand_bomb_end);
KIT_BODY(task_hand_bomb_end) {
  KIT_BEGIN(task_hand_bomb_end);
  KIT_FRAME_OPEN(FRAME_OF_TASK_HAND_BOMB_END);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
  TASK_NODE_STATE_COPY_IF_SET(1, END_RECORD, RECORD_COPY);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b88848 task_hand_bomb_call40_a: on to virtual +40.
TASK_OBJECT_FORWARD(task_hand_bomb_call40_a, TASK_OBJECT_VIRTUAL_SLOT40)
// 0x09b88858 task_hand_bomb_call40_b: on to virtual +40.
TASK_OBJECT_FORWARD(task_hand_bomb_call40_b, TASK_OBJECT_VIRTUAL_SLOT40)
// 0x09b88868 task_hand_bomb_call40_c: on to virtual +40.
TASK_OBJECT_FORWARD(task_hand_bomb_call40_c, TASK_OBJECT_VIRTUAL_SLOT40)

// 0x09b88878 task_hand_bomb_reset_vector: on to the base's default state.
KIT_BODY(task_hand_bomb_reset_vector) {
  KIT_ENTER(task_hand_bomb_reset_vector);
  KIT_TAIL(task_object_reset_vector120);
}

// 0x09b88880 task_hand_bomb_call40_d: on to virtual +40.
TASK_OBJECT_FORWARD(task_hand_bomb_call40_d, TASK_OBJECT_VIRTUAL_SLOT40)
// 0x09b88890 task_hand_bomb_noop.
TASK_OBJECT_EMPTY(task_hand_bomb_noop)

}  // namespace game::game_task
