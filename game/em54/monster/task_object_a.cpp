// Em54TaskObjectA, the em54 overlay's class-29 task object launched from a joint of the monster:
// the slot's fixed entries (+0x40 and +0x80 its deleting destructor, +0x118 inside it, +0x160 its
// initialiser), the kind-3 copy a running object leaves, and the reset forwarder. Game thread
// only, while em54 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em54.h"

#include "game/game_task/task_objects/task_object_access.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/em54/em54_sub_record.h"
#include "game_records/em54/em54_task_object_a.h"
#include "game_records/em54/globals.h"
#include "game_records/game_task/task_object_manager.h"
#include "game_records/game_task/globals.h"

namespace game::em54 {
namespace {

using kit::reg;

constexpr u32 KINDS_WITH_LAUNCH_OFFSET_FIRST = 1, KINDS_WITH_LAUNCH_OFFSET_LAST = 2;

// The destructor's 32-byte frame: s0 (sub-record index) +0, s1 (their count) +4, s2 (the
// sub-record) +8, s3 (the flag) +12, s4 (the object) +16, ra +20.
constexpr u32 FRAME = 32, S0_AT = 0, S1_AT = 4, S2_AT = 8, S3_AT = 12, S4_AT = 16, RA_AT = 20;

u32 manager() { return psp_load_u32(TASK_OBJECT_MANAGER_PTR); }

}  // namespace

// 0x09d1a1c0 em54_entry_40: nothing of its own; the destructor's code from its entry.
KIT_BODY(em54_entry_40) {
  KIT_ENTER(em54_entry_40);
  KIT_TAIL(em54_task_object_a_destruct);
}

// 0x09d1a200 em54_task_object_a_destruct: a0 the object or 0, a1 the delete flag (s16); v0 = the
// object. 0x09d1a298 (the slot's +0x118) runs on from the base destruction with the object in s4
// and the flag in s3 of this frame.
constexpr kit::frame_layout DESTRUCT_FRAME{
    FRAME, {{R_RA, RA_AT}, {R_S4, S4_AT}, {R_S3, S3_AT}, {R_S2, S2_AT}, {R_S1, S1_AT}, {R_S0, S0_AT}}};
KIT_ENTRIES(em54_task_object_a_destruct, inner(0x09d1a298));
KIT_BODY(em54_task_object_a_destruct) {
  KIT_BEGIN(em54_task_object_a_destruct);
  KIT_FRAME_OPEN(DESTRUCT_FRAME);
  reg(R_S4) = reg(R_A0);
  reg(R_S3) = reg(R_A1);
  if (reg(R_S4) == 0) {
    reg(R_V0) = 0;
    goto done;
  }
  psp_store_u32(reg(R_S4) + TASK_OBJECT_VTABLE, EM54_CODE29_TABLE);
  if (psp_load_u32(reg(R_S4) + TASK_OBJECT_DRAW_ENTRY) != 0) {
    reg(R_A0) = manager();
    reg(R_A1) = psp_load_u32(reg(R_S4) + TASK_OBJECT_DRAW_ENTRY);
    KIT_CALL_NOADDR(1, game_task::task_slot_free);
  }
  reg(R_S1) = kit::sext16(psp_load_u16(EM54_TASK_A_SUB_COUNTS + 2 * psp_load_u8(reg(R_S4) + TASK_OBJECT_KIND)));
  reg(R_S2) = reg(R_S4) + EM54_TASK_OBJECT_A_SUB_RECORDS;
  for (reg(R_S0) = 0; kit::slt(reg(R_S0), reg(R_S1)); reg(R_S0) = kit::add(reg(R_S0), 1)) {
    if (psp_load_u32(reg(R_S2) + EM54_SUB_RECORD_SLOT) != 0) {
      reg(R_A0) = manager();
      reg(R_A1) = psp_load_u32(reg(R_S2) + EM54_SUB_RECORD_SLOT);
      KIT_CALL_NOADDR(2, game_task::task_slot_free);
    }
    reg(R_S2) = kit::add(reg(R_S2), EM54_SUB_RECORD_SIZE);
  }
  KIT_LABEL(0x09d1a298);  // em54_entry_118: the base destruction and the delete
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(3, game_task::task_object_destruct);
  if (kit::as_signed(kit::sext16(reg(R_S3) & 0xFFFF)) > 0) {
    reg(R_A0) = reg(R_S4);
    KIT_CALL_NOADDR(4, game_task::task_object_delete);
  }
  reg(R_V0) = reg(R_S4);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1a2e0 em54_task_object_a_init: a0 the object, a1 the owner, a2 the joint, a3 the kind, t0
// the variant, t1 the X angle, t2 the yaw offset. Placed at the joint (kinds 1 and 2 also by the
// launch offset carried by the joint's orientation) and linked first in the manager's list.
// 32-byte frame: s0 (object) +0, s1 (owner) +4, s2 (joint) +8, s3 (variant) +12, ra +16; the X
// angle and yaw offset wait at +20 and +24.
constexpr kit::frame_layout INIT_FRAME{
    32, {{R_RA, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(em54_task_object_a_init) {
  KIT_BEGIN(em54_task_object_a_init);
  KIT_FRAME_OPEN(INIT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_T0);
  psp_store_u32(reg(R_SP) + 20, reg(R_T1));
  psp_store_u32(reg(R_SP) + 24, reg(R_T2));
  psp_store_u8(reg(R_S0) + TASK_OBJECT_CLASS_CODE, EM54_TASK_OBJECT_A_CLASS_CODE);
  psp_store_u8(reg(R_S0) + TASK_OBJECT_KIND, reg(R_A3) & 0xFF);
  psp_store_u8(reg(R_S0) + TASK_OBJECT_STATE_CODE, 0);
  psp_store_u8(reg(R_S0) + TASK_OBJECT_STATE_BYTE1, 0);
  psp_store_u8(reg(R_S0) + TASK_OBJECT_STATE_BYTE2, 0);
  psp_store_u8(reg(R_S0) + TASK_OBJECT_STATE_BYTE3, 0);
  psp_store_u8(reg(R_S0) + TASK_OBJECT_OWNER_INDEX, psp_load_u16(reg(R_S1) + GAME_ACTOR_TASK_SLOT) & 0xFF);
  psp_store_u8(reg(R_S0) + TASK_OBJECT_OWNER_STATE, psp_load_u8(reg(R_S1) + GAME_ACTOR_CATEGORY));
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S0) + TASK_OBJECT_POSITION;
  reg(R_A2) = kit::sext16(reg(R_S2) & 0xFFFF);
  KIT_CALL_NOADDR(1, eboot::model_joint_position_get);
  psp_store_u16(reg(R_S0) + TASK_OBJECT_OWNER_JOINT, psp_load_u8(reg(R_S1) + GAME_ACTOR_KIND_BYTE));
  psp_store_u32(reg(R_S0) + TASK_OBJECT_OWNER, reg(R_S1));
  psp_store_u16(reg(R_S0) + TASK_OBJECT_OWNER_YAW, psp_load_u32(reg(R_S1) + GAME_ACTOR_YAW) & 0xFFFF);
  psp_store_u32(reg(R_S0) + TASK_OBJECT_ANGLE_X, psp_load_u32(reg(R_SP) + 20) & 0xFFFF);
  psp_store_u32(reg(R_S0) + TASK_OBJECT_ANGLE_Y,
                kit::add(psp_load_u32(reg(R_S1) + GAME_ACTOR_YAW), psp_load_u32(reg(R_SP) + 24) & 0xFFFF));
  psp_store_u32(reg(R_S0) + TASK_OBJECT_ANGLE_Z, 0);
  psp_store_u32(reg(R_S0) + TASK_OBJECT_VELOCITY, 0);
  psp_store_u32(reg(R_S0) + TASK_OBJECT_VELOCITY + 4, 0);
  psp_store_u32(reg(R_S0) + TASK_OBJECT_VELOCITY + 8, 0);
  {
    const u32 kind = psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND);
    if (kind < KINDS_WITH_LAUNCH_OFFSET_FIRST || kind > KINDS_WITH_LAUNCH_OFFSET_LAST) goto placed;
  }
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(2, eboot::actor_joint_plus208);
  {
    const u32 m = reg(R_V0), p = reg(R_S0) + TASK_OBJECT_POSITION;
    const f32 ox = psp_load_float(EM54_TASK_A_LAUNCH_OFFSET), oy = psp_load_float(EM54_TASK_A_LAUNCH_OFFSET + 4),
              oz = psp_load_float(EM54_TASK_A_LAUNCH_OFFSET + 8);
    for (u32 axis = 0; axis < 3; ++axis) {
      const f32 moved = ox * psp_load_float(m + 4 * axis) + oy * psp_load_float(m + 16 + 4 * axis) +
                        oz * psp_load_float(m + 32 + 4 * axis);
      psp_store_float(p + 4 * axis, psp_load_float(p + 4 * axis) + moved);
    }
  }
placed:
  psp_store_u16(reg(R_S0) + TASK_OBJECT_AREA_ID, psp_load_u16(reg(R_S1) + GAME_ACTOR_AREA));
  psp_store_u8(reg(R_S0) + EM54_TASK_OBJECT_A_VARIANT, reg(R_S3) & 0xFF);
  psp_store_u16(reg(R_S0) + EM54_TASK_OBJECT_A_SPIN, reg(R_S2) & 0xFFFF);
  task_object_link_last(reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1a4a0 em54_task_object_a_spawn_copy: a1 the source object, a2 the kind, a3 the copy type
// (a0 unused). A copy of a source in the current area: its place, angles, velocity and owner,
// linked first; none when the heap has no room. 32-byte frame: s0 (the copy) +0, s1 (source) +4,
// s2 (kind) +8, s3 (copy type) +12, ra +16.
constexpr kit::frame_layout SPAWN_COPY_FRAME{
    32, {{R_RA, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(em54_task_object_a_spawn_copy) {
  KIT_BEGIN(em54_task_object_a_spawn_copy);
  KIT_FRAME_OPEN(SPAWN_COPY_FRAME);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  if (!task_object_in_current_area(reg(R_S1))) goto done;
  reg(R_A0) = manager() + TASK_OBJECT_MANAGER_HEAP;
  reg(R_A1) = EM54_TASK_OBJECT_A_SIZE;
  reg(R_A2) = TASK_OBJECT_ALIGNMENT;
  KIT_CALL_NOADDR(1, eboot::heap_alloc);
  reg(R_S0) = reg(R_V0);
  if (reg(R_S0) == 0) goto done;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = EM54_TASK_OBJECT_A_SIZE;
  KIT_CALL_NOADDR(2, eboot::memset);
  reg(R_A0) = EM54_TASK_OBJECT_A_SIZE;
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(3, game_task::task_object_placement);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(4, game_task::task_object_construct);
  {
    const u32 o = reg(R_S0), src = reg(R_S1);
    psp_store_u32(o + TASK_OBJECT_VTABLE, EM54_CODE29_TABLE);
    psp_store_u8(o + TASK_OBJECT_CLASS_CODE, EM54_TASK_OBJECT_A_CLASS_CODE);
    psp_store_u8(o + TASK_OBJECT_KIND, reg(R_S2) & 0xFF);
    psp_store_u8(o + TASK_OBJECT_STATE_CODE, 0);
    psp_store_u8(o + TASK_OBJECT_STATE_BYTE1, 0);
    psp_store_u8(o + TASK_OBJECT_STATE_BYTE2, 0);
    psp_store_u8(o + TASK_OBJECT_STATE_BYTE3, reg(R_S3) & 0xFF);
    psp_store_u8(o + TASK_OBJECT_OWNER_INDEX, psp_load_u8(src + TASK_OBJECT_OWNER_INDEX));
    psp_store_u8(o + TASK_OBJECT_OWNER_STATE, psp_load_u8(src + TASK_OBJECT_OWNER_STATE));
    psp_store_u16(o + TASK_OBJECT_OWNER_JOINT, psp_load_u16(src + TASK_OBJECT_OWNER_JOINT));
    psp_store_u32(o + TASK_OBJECT_OWNER, psp_load_u32(src + TASK_OBJECT_OWNER));
    psp_store_u16(o + TASK_OBJECT_OWNER_YAW, psp_load_u32(src + TASK_OBJECT_ANGLE_Y) & 0xFFFF);
    task_object_copy_words(o + TASK_OBJECT_ANGLE_X, src + TASK_OBJECT_ANGLE_X, 3);
    psp_store_u16(o + TASK_OBJECT_AREA_ID, psp_load_u16(src + TASK_OBJECT_AREA_ID));
    task_object_copy_words(o + TASK_OBJECT_POSITION, src + TASK_OBJECT_POSITION, 4);
    task_object_copy_words(o + TASK_OBJECT_VELOCITY, src + TASK_OBJECT_VELOCITY, 4);
    psp_store_u16(o + TASK_OBJECT_OBJECT_ID, psp_load_u16(src + TASK_OBJECT_OBJECT_ID));
    task_object_link_last(o);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1c3e0 em54_task_object_a_reset_state: the base's reset of the state handler, with the
// same registers.
KIT_BODY(em54_task_object_a_reset_state) {
  KIT_ENTER(em54_task_object_a_reset_state);
  KIT_TAIL(game_task::task_object_reset_vector120);
}

}  // namespace game::em54
