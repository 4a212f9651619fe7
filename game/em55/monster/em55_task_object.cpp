// The em55 task object (class code 31): its construction, init and link by the task-object
// factory, its start, the motion check and the vector reset. Main thread only, while em55 holds
// the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em55.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/em55/globals.h"
#include "game_records/eboot/task_actor_slots.h"
#include "game_records/game_task/task_object_manager.h"

namespace game::em55 {
namespace {

using kit::reg;

constexpr u32 CLASS_CODE = 31;
constexpr u32 ENTITY_SLOTS = 20;
constexpr u32 START_FLAGS = 0x20;
constexpr u32 ADJUST_MODULUS = 100;

// The owner of the object by its entity slot, or 0 when the slot is past the table (the objects
// are only ever made with slots 0 to 19; then the methods leave the object alone).
u32 owner_by_slot(u32 object) {
  const u32 slot = psp_load_u8(object + TASK_OBJECT_OWNER_INDEX);
  if (slot >= ENTITY_SLOTS) return 0;
  return psp_load_u32(psp_load_u32(TASK_ACTOR_SLOTS_PTR) + TASK_ACTOR_SLOTS_ACTORS + 4 * slot);
}

void copy_vector(u32 object, u32 source) {
  psp_store_u32(object + TASK_OBJECT_STATE, psp_load_u32(source));
  psp_store_u32(object + TASK_OBJECT_STATE + 4, psp_load_u32(source + 4));
  psp_store_u32(object + TASK_OBJECT_STATE + 8, psp_load_u32(source + 8));
}

}  // namespace

// 0x09d1a1c0 em55_overlay_entry: the overlay's +0x40 entry; no work of its own, it runs straight
// on into the constructor with the same argument and result.
KIT_BODY(em55_overlay_entry) {
  KIT_BEGIN(em55_overlay_entry);
  KIT_TAIL(em55_task_object_construct);
  KIT_END();
}

// 0x09d1a200 em55_task_object_construct: a0 the zero-filled block; v0 the object. 16-byte frame:
// s0 (the object) +8, ra +12.
constexpr kit::frame_layout EM55_TASK_OBJECT_CONSTRUCT_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(em55_task_object_construct) {
  KIT_BEGIN(em55_task_object_construct);
  KIT_FRAME_OPEN(EM55_TASK_OBJECT_CONSTRUCT_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, game_task::task_object_construct);
  psp_store_u32(reg(R_S0) + TASK_OBJECT_VTABLE, EM55_TASK_OBJECT_VTABLE);
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1a238 em55_task_object_destroy: a0 the object, a1 the delete flag (signed halfword); v0
// the object (0 for none). 16-byte frame: s0 (the object) +4, s1 (the flag) +8, ra +12.
constexpr kit::frame_layout EM55_TASK_OBJECT_DESTROY_FRAME{
    16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(em55_task_object_destroy) {
  KIT_BEGIN(em55_task_object_destroy);
  KIT_FRAME_OPEN(EM55_TASK_OBJECT_DESTROY_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (reg(R_S0) == 0) {
    reg(R_V0) = 0;
    goto done;
  }
  psp_store_u32(reg(R_S0) + TASK_OBJECT_VTABLE, EM55_TASK_OBJECT_VTABLE);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;  // the base part never deletes
  KIT_CALL_NOADDR(1, game_task::task_object_destruct);
  if (kit::as_signed(kit::sext16(reg(R_S1) & 0xFFFF)) >= 1) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, game_task::task_object_delete);
  }
  reg(R_V0) = reg(R_S0);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1a298 em55_entry_118: a0 the object, a1 the owner (the em55 actor), a2 the row number.
// Copies the owner's place and motion into the object and links it first in the manager's list.
KIT_BODY(em55_entry_118) {
  KIT_ENTER(em55_entry_118);
  const u32 object = reg(R_A0);
  const u32 owner = reg(R_A1);
  psp_store_u8(object + TASK_OBJECT_CLASS_CODE, CLASS_CODE);
  psp_store_u8(object + TASK_OBJECT_KIND, reg(R_A2) & 0xFF);
  psp_store_u8(object + TASK_OBJECT_OWNER_INDEX, psp_load_u16(owner + GAME_ACTOR_TASK_SLOT) & 0xFF);
  psp_store_u8(object + TASK_OBJECT_OWNER_STATE, psp_load_u8(owner + GAME_ACTOR_CATEGORY));
  psp_store_u16(object + TASK_OBJECT_FRAME_COUNTER, psp_load_u16(owner + GAME_ACTOR_MOTION_ID));
  psp_store_u32(object + TASK_OBJECT_OWNER, owner);
  psp_store_u16(object + TASK_OBJECT_OWNER_YAW, psp_load_u32(owner + GAME_ACTOR_YAW) & 0xFFFF);
  psp_store_u32(object + TASK_OBJECT_POSITION, psp_load_u32(owner + GAME_ACTOR_POSITION));
  psp_store_u32(object + TASK_OBJECT_POSITION + 4, psp_load_u32(owner + GAME_ACTOR_POSITION_Y));
  psp_store_u32(object + TASK_OBJECT_POSITION + 8, psp_load_u32(owner + GAME_ACTOR_POSITION_Z));
  psp_store_u32(object + TASK_OBJECT_ANGLE_X, psp_load_u32(owner + GAME_ACTOR_PITCH));
  psp_store_u32(object + TASK_OBJECT_ANGLE_Y, psp_load_u32(owner + GAME_ACTOR_YAW));
  psp_store_u32(object + TASK_OBJECT_ANGLE_Z, psp_load_u32(owner + GAME_ACTOR_ROLL));
  psp_store_u8(owner + GAME_ACTOR_LANDING_SELECTOR, 0);
  psp_store_u8(owner + GAME_ACTOR_SPAWN_HOLD, 0);
  const u32 manager = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
  const u32 head = psp_load_u32(manager + TASK_OBJECT_MANAGER_HEAD);
  if (head != 0) {
    psp_store_u32(object + TASK_OBJECT_NEXT, head);
    psp_store_u32(object + TASK_OBJECT_PREV, 0);
    psp_store_u32(head + TASK_OBJECT_PREV, object);
  }
  psp_store_u32(manager + TASK_OBJECT_MANAGER_HEAD, object);
  psp_store_u32(manager + TASK_OBJECT_MANAGER_TAIL, object);
  psp_store_u32(manager + TASK_OBJECT_MANAGER_COUNT, kit::add(psp_load_u32(manager + TASK_OBJECT_MANAGER_COUNT), 1));
  KIT_RETURN();
}

// 0x09d1a340 em55_task_object_noop: a0 the object; nothing.
KIT_BODY(em55_task_object_noop) {
  KIT_ENTER(em55_task_object_noop);
  KIT_RETURN();
}

// 0x09d1a348 em55_task_object_start: a0 the object. Binds the object to its row of em55's task
// records, adjusts the row's first value by the owner's layer-0 motion, takes a serial, runs the
// object's slot 36 and applies the start vector. 16-byte frame: s0 (the object) +4, s1 (the
// owner) +8, ra +12.
constexpr kit::frame_layout EM55_TASK_OBJECT_START_FRAME{
    16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(em55_task_object_start) {
  KIT_BEGIN(em55_task_object_start);
  KIT_FRAME_OPEN(EM55_TASK_OBJECT_START_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = owner_by_slot(reg(R_S0));
  if (reg(R_S1) == 0) goto done;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = START_FLAGS;
  KIT_CALL_NOADDR(1, game_task::task_object_set_flags192);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND);
  reg(R_A3) = EM55_TASK_RECORD_TABLE;
  KIT_CALL_NOADDR(2, game_task::task_object_load_record);
  psp_store_u32(reg(R_S0) + TASK_OBJECT_ROW_TABLE_WORD,
                psp_load_u32(EM55_SELECTOR_TABLE + 4 * psp_load_u8(reg(R_S0) + TASK_OBJECT_ROW_WORD_INDEX)));
  psp_store_u32(reg(R_S0) + TASK_OBJECT_WORD_56, 0);
  psp_store_u16(reg(R_S0) + TASK_OBJECT_AREA_ID, psp_load_u16(reg(R_S1) + GAME_ACTOR_AREA));
  {
    const u32 value = psp_load_u8(reg(R_S0) + TASK_OBJECT_ROW_DELAY);
    if (value != 0) {
      kit::div(kit::sext16(psp_load_u16(reg(R_S1) + GAME_ACTOR_MOTION_HALF_BLEND)), ADJUST_MODULUS);
      const f32 r = static_cast<f32>(kit::as_signed(guest_regs.hi));
      const u32 a = kit::trunc_w(r < 0.0f ? -r : r);
      const u32 c = kit::trunc_w(static_cast<f32>(psp_load_u16(reg(R_S1) + GAME_ACTOR_MOTION_START)));
      const u32 sum = kit::add(value, kit::sub(kit::sub(a, c), 1) & 0xFF) & 0xFF;
      psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_DELAY, kit::as_signed(kit::sext8(sum)) < 0 ? 0 : sum);
    }
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, game_task::task_object_take_serial);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(4, psp_load_u32(kit::add(psp_load_u32(reg(R_S0) + TASK_OBJECT_VTABLE), TASK_OBJECT_VIRTUAL_SLOT36)));
  reg(R_A0) = EM55_START_VECTOR;
  KIT_CALL_NOADDR(5, eboot::vec3_bits_nonzero);
  if (reg(R_V0) != 0) copy_vector(reg(R_S0), EM55_START_VECTOR);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1a510 em55_task_object_motion_check: a0 the object. While the owner keeps the layer-0
// motion it had at creation and +20 is set, nothing; otherwise +20 = 0 and the check vector.
// 16-byte frame: s0 (the object) +8, ra +12.
constexpr kit::frame_layout EM55_TASK_OBJECT_MOTION_CHECK_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(em55_task_object_motion_check) {
  KIT_BEGIN(em55_task_object_motion_check);
  KIT_FRAME_OPEN(EM55_TASK_OBJECT_MOTION_CHECK_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 owner = owner_by_slot(reg(R_S0));
    if (owner == 0) goto done;
    if (psp_load_u16(owner + GAME_ACTOR_MOTION_ID) == kit::sext16(psp_load_u16(reg(R_S0) + TASK_OBJECT_FRAME_COUNTER)) &&
        psp_load_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE) != 0) {
      goto done;
    }
  }
  psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
  reg(R_A0) = EM55_CHECK_VECTOR;
  KIT_CALL_NOADDR(1, eboot::vec3_bits_nonzero);
  if (reg(R_V0) != 0) copy_vector(reg(R_S0), EM55_CHECK_VECTOR);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1a5c8 em55_task_object_reset_vector: a0 the object; the base class's reset vector.
KIT_BODY(em55_task_object_reset_vector) {
  KIT_BEGIN(em55_task_object_reset_vector);
  KIT_TAIL(game_task::task_object_clear_state);
  KIT_END();
}

}  // namespace game::em55
