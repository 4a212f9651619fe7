// The TaskObjectManager: its construction and teardown, the clear at the task's start, the
// per-frame walks over its object list, the release and claim walks of the scene code, the
// TaskSlot pool and the serial counter. Game thread only (under the CPU token); nothing locks.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_state.h"
#include "game/game_task/task_objects/task_object.h"
#include "game/game_task/task_objects/task_object_access.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/eboot/vec4.h"
#include "game_records/game_task/task_object_manager.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

constexpr f32 CLAIM_NO_BEST = 100000000.0f;     // 0x4CBEBC20
constexpr f32 CLAIM_RANGE_SQUARED = 100.0f;     // 10 units

u32 slot_address(u32 manager, u32 index) { return manager + TASK_OBJECT_MANAGER_SLOTS + TASK_SLOT_SIZE * index; }

// Reset of a slot as the clear and the allocator both do it: flags 3, link, depth and target 0,
// the draw record the EBOOT's null record. Bytes +16..+47 belong to the borrower and stay.
void slot_reset(u32 slot) {
  psp_store_u32(slot + TASK_SLOT_FLAGS, TASK_SLOT_RESET_FLAGS);
  psp_store_u32(slot + TASK_SLOT_LINK, 0);
  psp_store_u32(slot + TASK_SLOT_DEPTH, 0);
  psp_store_u32(slot + TASK_SLOT_TARGET, 0);
  task_object_copy_words(slot + TASK_SLOT_DRAW_RECORD, NULL_MEMBER_POINTER, 3);
}

// Takes object O (s1) out of the list of manager s0. An object with neither link that is not the
// head is in no list: nothing is changed and the count stays. O's own links stay as they were.
void unlink_object() {
  const u32 manager = kit::reg(R_S0);
  const u32 object = kit::reg(R_S1);
  const u32 next = psp_load_u32(object + TASK_OBJECT_NEXT);
  const u32 prev = psp_load_u32(object + TASK_OBJECT_PREV);
  if (next == 0 && prev == 0) {
    if (psp_load_u32(manager + TASK_OBJECT_MANAGER_HEAD) != object) return;
    psp_store_u32(manager + TASK_OBJECT_MANAGER_HEAD, 0);
  }
  if (next != 0) {
    if (prev != 0) {
      psp_store_u32(next + TASK_OBJECT_PREV, prev);
    } else {
      psp_store_u32(manager + TASK_OBJECT_MANAGER_HEAD, next);
      psp_store_u32(next + TASK_OBJECT_PREV, 0);
    }
  }
  if (prev != 0) {
    if (next != 0) {
      psp_store_u32(prev + TASK_OBJECT_NEXT, next);
    } else {
      psp_store_u32(prev + TASK_OBJECT_NEXT, 0);
      psp_store_u32(manager + TASK_OBJECT_MANAGER_TAIL, prev);
    }
  }
  psp_store_u32(manager + TASK_OBJECT_MANAGER_COUNT, kit::sub(psp_load_u32(manager + TASK_OBJECT_MANAGER_COUNT), 1));
}

bool list_is_empty(u32 manager) {
  return psp_load_u32(manager + TASK_OBJECT_MANAGER_COUNT) == 0 || psp_load_u32(manager + TASK_OBJECT_MANAGER_HEAD) == 0;
}

}  // namespace

// 0x09b629a8 task_slot_construct: a0 slot; the base table, then the slot's own; target 0 and the
// draw record a copy of the null record. v0 = a0.
KIT_BODY(task_slot_construct) {
  KIT_ENTER(task_slot_construct);
  const u32 slot = kit::reg(R_A0);
  psp_store_u32(slot + TASK_SLOT_VTABLE, TASK_SLOT_BASE_TABLE);
  psp_store_u32(slot + TASK_SLOT_VTABLE, TASK_SLOT_TABLE);
  psp_store_u32(slot + TASK_SLOT_TARGET, 0);
  task_object_copy_words(slot + TASK_SLOT_DRAW_RECORD, NULL_MEMBER_POINTER, 3);
  kit::reg(R_V0) = slot;
  KIT_RETURN();
}

// 0x09b62978 task_slot_destruct: a0 slot or 0 (a1 is not read); the tables back in reverse
// order; the storage is the manager's and never released. v0 = a0.
KIT_BODY(task_slot_destruct) {
  KIT_ENTER(task_slot_destruct);
  if (kit::reg(R_A0) != 0) {
    psp_store_u32(kit::reg(R_A0) + TASK_SLOT_VTABLE, TASK_SLOT_TABLE);
    psp_store_u32(kit::reg(R_A0) + TASK_SLOT_VTABLE, TASK_SLOT_BASE_TABLE);
  }
  kit::reg(R_V0) = kit::reg(R_A0);
  KIT_RETURN();
}

// 0x09b629f0 task_slot_base_destruct: a0 object or 0; the base table. v0 = a0.
KIT_BODY(task_slot_base_destruct) {
  KIT_ENTER(task_slot_base_destruct);
  if (kit::reg(R_A0) != 0) psp_store_u32(kit::reg(R_A0) + TASK_SLOT_VTABLE, TASK_SLOT_BASE_TABLE);
  kit::reg(R_V0) = kit::reg(R_A0);
  KIT_RETURN();
}

// 0x09b62908 task_object_manager_construct: a0 record; publishes it first, constructs the 96 slots,
// sets up the heap over the arena and empties the list. Used flags and slot words +4..+12 wait for
// the clear. v0 = a0. The record lives in s0.
constexpr kit::frame_layout FRAME_OF_TASK_OBJECT_MANAGER_CONSTRUCT{16, {{R_S0, 8}, {R_RA, 12}}};
KIT_ENTRIES(task_object_manager_construct);
KIT_BODY(task_object_manager_construct) {
  KIT_BEGIN(task_object_manager_construct);
  KIT_FRAME_OPEN(FRAME_OF_TASK_OBJECT_MANAGER_CONSTRUCT);
  kit::reg(R_S0) = kit::reg(R_A0);
  psp_store_u32(TASK_OBJECT_MANAGER_PTR, kit::reg(R_S0));
  kit::reg(R_A0) = kit::reg(R_S0) + TASK_OBJECT_MANAGER_SLOTS;
  kit::reg(R_A1) = task_slot_construct::address;
  kit::reg(R_A2) = task_slot_destruct::address;
  kit::reg(R_A3) = TASK_SLOT_SIZE;
  kit::reg(R_T0) = TASK_SLOT_COUNT;
  KIT_CALL_NOADDR(1, eboot::array_construct);
  kit::reg(R_A0) = kit::reg(R_S0) + TASK_OBJECT_MANAGER_HEAP;
  kit::reg(R_A1) = kit::reg(R_S0) + TASK_OBJECT_MANAGER_ARENA;
  kit::reg(R_A2) = TASK_OBJECT_MANAGER_ARENA_SIZE;
  KIT_CALL_NOADDR(2, eboot::heap_init);
  psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_MANAGER_HEAD, 0);
  psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_MANAGER_TAIL, 0);
  psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_MANAGER_COUNT, 0);
  psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_MANAGER_SERIAL, 0);
  kit::reg(R_V0) = kit::reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b62a10 task_object_manager_destruct: a0 record or 0, a1 flags; destroys the slots and
// unpublishes the record, which is released only for a flag whose low halfword is positive. Listed
// objects and the heap are left alone. v0 = a0. s0 the record, s1 the flags.
constexpr kit::frame_layout FRAME_OF_TASK_OBJECT_MANAGER_DESTRUCT{16, {{R_S0, 4}, {R_S1, 8}, {R_RA, 12}}};
KIT_ENTRIES(task_object_manager_destruct);
KIT_BODY(task_object_manager_destruct) {
  KIT_BEGIN(task_object_manager_destruct);
  if (kit::reg(R_A0) == 0) {
    kit::reg(R_V0) = 0;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(FRAME_OF_TASK_OBJECT_MANAGER_DESTRUCT);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_A0) = kit::reg(R_S0) + TASK_OBJECT_MANAGER_SLOTS;
  kit::reg(R_A1) = task_slot_destruct::address;
  kit::reg(R_A2) = TASK_SLOT_SIZE;
  kit::reg(R_A3) = TASK_SLOT_COUNT;
  KIT_CALL_NOADDR(1, eboot::array_destroy);
  psp_store_u32(TASK_OBJECT_MANAGER_PTR, 0);
  if (kit::as_signed(kit::sext16(kit::reg(R_S1))) > 0) {
    kit::reg(R_A0) = kit::reg(R_S0);
    KIT_CALL_NOADDR(2, eboot::operator_delete);
  }
  kit::reg(R_V0) = kit::reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b62a80 task_objects_clear: a0 record. Destroys (virtual +8, a1 = 1) and frees every listed
// object from the head, finished or not, reading its next link first; empties the list, resets all
// 96 slots and zeroes the two GameState task counters. s0 the record, s1 the object, s2 its next.
// In the slot loop the default vector is in a1-a3 (read once), the slot index in v1 and the slot in
// v0.
constexpr kit::frame_layout TASK_OBJECTS_CLEAR_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(task_objects_clear, inner(0x09b62ad0), inner(0x09b62b00), inner(0x09b62b04), inner(0x09b62b48));
KIT_BODY(task_objects_clear) {
  KIT_BEGIN(task_objects_clear);
  KIT_FRAME_OPEN(TASK_OBJECTS_CLEAR_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_MANAGER_HEAD);
  if (kit::reg(R_S1) == 0) goto list_done;
  KIT_LABEL(0x09b62ad0);  // the object loop
object_loop:
  kit::reg(R_S2) = psp_load_u32(kit::reg(R_S1) + TASK_OBJECT_NEXT);
  kit::reg(R_A0) = kit::reg(R_S1);
  kit::reg(R_A1) = 1;
  KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(kit::reg(R_S1) + TASK_OBJECT_VTABLE) + TASK_OBJECT_VIRTUAL_DESTRUCT));
  kit::reg(R_A0) = kit::reg(R_S0) + TASK_OBJECT_MANAGER_HEAP;
  kit::reg(R_A1) = kit::reg(R_S1);
  KIT_CALL_NOADDR(2, eboot::heap_free);
  kit::reg(R_S1) = kit::reg(R_S2);
  if (kit::reg(R_S1) != 0) goto object_loop;
list_done:
  KIT_LABEL(0x09b62b00);  // the tail word
  psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_MANAGER_TAIL, 0);
  KIT_LABEL(0x09b62b04);  // the list and the slot table
  psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_MANAGER_HEAD, 0);
  psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_MANAGER_COUNT, 0);
  kit::reg(R_A1) = psp_load_u32(NULL_MEMBER_POINTER);
  kit::reg(R_A2) = psp_load_u32(NULL_MEMBER_POINTER + 4);
  kit::reg(R_A3) = psp_load_u32(NULL_MEMBER_POINTER + 8);
  kit::reg(R_V1) = 0;
  KIT_LABEL(0x09b62b48);  // the slot loop
  do {
    kit::reg(R_V0) = slot_address(kit::reg(R_S0), kit::reg(R_V1));
    psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_MANAGER_SLOT_USED + kit::reg(R_V1), 0);
    psp_store_u32(kit::reg(R_V0) + TASK_SLOT_FLAGS, TASK_SLOT_RESET_FLAGS);
    psp_store_u32(kit::reg(R_V0) + TASK_SLOT_LINK, 0);
    psp_store_u32(kit::reg(R_V0) + TASK_SLOT_DEPTH, 0);
    psp_store_u32(kit::reg(R_V0) + TASK_SLOT_TARGET, 0);
    psp_store_u32(kit::reg(R_V0) + TASK_SLOT_DRAW_RECORD, kit::reg(R_A1));
    psp_store_u32(kit::reg(R_V0) + TASK_SLOT_DRAW_RECORD + 4, kit::reg(R_A2));
    psp_store_u32(kit::reg(R_V0) + TASK_SLOT_DRAW_RECORD + 8, kit::reg(R_A3));
    kit::reg(R_V1) += 1;
  } while (kit::reg(R_V1) < TASK_SLOT_COUNT);
  kit::reg(R_V0) = psp_load_u32(GAME_STATE_PTR);
  psp_store_u8(kit::reg(R_V0) + GAME_STATE_TASK_COUNTER_A, 0);
  psp_store_u8(kit::reg(R_V0) + GAME_STATE_TASK_COUNTER_B, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// The three per-frame walks share one shape: a 16-byte frame (s0 +0, s1 +4, s2 +8, ra +12), a
// loop head, an exit that reloads ra and an epilogue. A walk over an empty list (count or head
// 0) leaves through the epilogue before any call, with ra as it came.

// 0x09b62c90 task_objects_update: a0 manager. Each object's update (virtual +12), then its next
// link, read after the update; an object that reports itself finished is unlinked, destroyed
// (virtual +8, a1 = 1) and freed, and the walk goes on with that next. s0 the manager, s1 the
// object, s2 its next.
constexpr kit::frame_layout TASK_OBJECTS_UPDATE_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(task_objects_update, inner(0x09b62cc0), inner(0x09b62d84), inner(0x09b62d88));
KIT_BODY(task_objects_update) {
  KIT_BEGIN(task_objects_update);
  KIT_FRAME_OPEN(TASK_OBJECTS_UPDATE_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (list_is_empty(kit::reg(R_S0))) goto epilogue;
  kit::reg(R_S1) = psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_MANAGER_HEAD);
  KIT_LABEL(0x09b62cc0);  // the loop head
loop_head:
  kit::reg(R_A0) = kit::reg(R_S1);
  KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(kit::reg(R_S1) + TASK_OBJECT_VTABLE) + TASK_OBJECT_VIRTUAL_UPDATE));
  kit::reg(R_S2) = psp_load_u32(kit::reg(R_S1) + TASK_OBJECT_NEXT);
  kit::reg(R_A0) = kit::reg(R_S1);
  KIT_CALL_NOADDR(2, task_object_is_finished);
  if ((kit::reg(R_V0) & 0xFF) == 1) {
    unlink_object();
    kit::reg(R_A0) = kit::reg(R_S1);
    kit::reg(R_A1) = 1;
    KIT_CALL_TO_NOADDR(3, psp_load_u32(psp_load_u32(kit::reg(R_S1) + TASK_OBJECT_VTABLE) + TASK_OBJECT_VIRTUAL_DESTRUCT));
    kit::reg(R_A0) = kit::reg(R_S0) + TASK_OBJECT_MANAGER_HEAP;
    kit::reg(R_A1) = kit::reg(R_S1);
    KIT_CALL_NOADDR(4, eboot::heap_free);
  }
  kit::reg(R_S1) = kit::reg(R_S2);
  if (kit::reg(R_S1) != 0) goto loop_head;
  KIT_LABEL(0x09b62d84);  // the exit
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09b62d88);  // the epilogue
epilogue:
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09b62da0 task_objects_draw: a0 manager, a1 the pass flag; each object's draw (virtual +20)
// with the same flag, its next link read after the call. s0 the object, s1 the flag.
constexpr kit::frame_layout TASK_OBJECTS_DRAW_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(task_objects_draw, inner(0x09b62dcc), inner(0x09b62de8), inner(0x09b62dec));
KIT_BODY(task_objects_draw) {
  KIT_BEGIN(task_objects_draw);
  KIT_FRAME_OPEN(TASK_OBJECTS_DRAW_FRAME);
  kit::reg(R_S1) = kit::reg(R_A1);
  if (list_is_empty(kit::reg(R_A0))) goto epilogue;
  kit::reg(R_S0) = psp_load_u32(kit::reg(R_A0) + TASK_OBJECT_MANAGER_HEAD);
  KIT_LABEL(0x09b62dcc);  // the loop head
loop_head:
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_S1);
  KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_VTABLE) + TASK_OBJECT_VIRTUAL_DRAW));
  kit::reg(R_S0) = psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_NEXT);
  if (kit::reg(R_S0) != 0) goto loop_head;
  KIT_LABEL(0x09b62de8);  // the exit
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09b62dec);  // the epilogue
epilogue:
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09b62e00 task_objects_record_step: a0 manager; the attack-row timer of each object, its next
// link read after the call. s0 the object.
constexpr kit::frame_layout TASK_OBJECTS_RECORD_STEP_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(task_objects_record_step, inner(0x09b62e24), inner(0x09b62e38), inner(0x09b62e3c));
KIT_BODY(task_objects_record_step) {
  KIT_BEGIN(task_objects_record_step);
  KIT_FRAME_OPEN(TASK_OBJECTS_RECORD_STEP_FRAME);
  if (list_is_empty(kit::reg(R_A0))) goto epilogue;
  kit::reg(R_S0) = psp_load_u32(kit::reg(R_A0) + TASK_OBJECT_MANAGER_HEAD);
  KIT_LABEL(0x09b62e24);  // the loop head
loop_head:
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(1, task_object_row_step);
  kit::reg(R_S0) = psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_NEXT);
  if (kit::reg(R_S0) != 0) goto loop_head;
  KIT_LABEL(0x09b62e38);  // the exit
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09b62e3c);  // the epilogue
epilogue:
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09b66b80 task_objects_release_nonpersistent: a0 manager. Unlinks, destroys (virtual +8, a1 = 1)
// and frees every object whose persistent byte is 0; the next link is read first. s0 the manager,
// s1 the object, s2 its next.
constexpr kit::frame_layout TASK_OBJECTS_RELEASE_NONPERSISTENT_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(task_objects_release_nonpersistent);
KIT_BODY(task_objects_release_nonpersistent) {
  KIT_BEGIN(task_objects_release_nonpersistent);
  KIT_FRAME_OPEN(TASK_OBJECTS_RELEASE_NONPERSISTENT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (!list_is_empty(kit::reg(R_S0))) {
    kit::reg(R_S1) = psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_MANAGER_HEAD);
    while (kit::reg(R_S1) != 0) {
      kit::reg(R_S2) = psp_load_u32(kit::reg(R_S1) + TASK_OBJECT_NEXT);
      if (psp_load_u8(kit::reg(R_S1) + TASK_OBJECT_PERSISTENT) == 0) {
        unlink_object();
        kit::reg(R_A0) = kit::reg(R_S1);
        kit::reg(R_A1) = 1;
        KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(kit::reg(R_S1) + TASK_OBJECT_VTABLE) + TASK_OBJECT_VIRTUAL_DESTRUCT));
        kit::reg(R_A0) = kit::reg(R_S0) + TASK_OBJECT_MANAGER_HEAP;
        kit::reg(R_A1) = kit::reg(R_S1);
        KIT_CALL_NOADDR(2, eboot::heap_free);
      }
      kit::reg(R_S1) = kit::reg(R_S2);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b66c68 task_slot_alloc: a0 manager; the first free slot, marked used and reset with flags
// 7 (bytes +16..+47 as the last borrower left them). v0 = the slot, or 0 when all 96 are out.
KIT_BODY(task_slot_alloc) {
  KIT_ENTER(task_slot_alloc);
  const u32 manager = kit::reg(R_A0);
  kit::reg(R_V0) = 0;
  for (u32 i = 0; i < TASK_SLOT_COUNT; ++i) {
    if (psp_load_u8(manager + TASK_OBJECT_MANAGER_SLOT_USED + i) != 0) continue;
    psp_store_u8(manager + TASK_OBJECT_MANAGER_SLOT_USED + i, 1);
    const u32 slot = slot_address(manager, i);
    slot_reset(slot);
    psp_store_u32(slot + TASK_SLOT_FLAGS, psp_load_u32(slot + TASK_SLOT_FLAGS) | TASK_SLOT_QUEUED);
    kit::reg(R_V0) = slot;
    break;
  }
  KIT_RETURN();
}

// 0x09b66cf8 task_slot_free: a0 manager, a1 slot; clears the used flag of the slot at that
// address. Any other address changes nothing; the slot's contents stay.
KIT_BODY(task_slot_free) {
  KIT_ENTER(task_slot_free);
  for (u32 i = 0; i < TASK_SLOT_COUNT; ++i) {
    if (slot_address(kit::reg(R_A0), i) == kit::reg(R_A1)) {
      psp_store_u8(kit::reg(R_A0) + TASK_OBJECT_MANAGER_SLOT_USED + i, 0);
      break;
    }
  }
  KIT_RETURN();
}

// 0x09b66d30 task_next_serial: a0 manager; v0 = the serial byte moved on modulo 32.
KIT_BODY(task_next_serial) {
  KIT_ENTER(task_next_serial);
  kit::reg(R_V0) = (psp_load_u8(kit::reg(R_A0) + TASK_OBJECT_MANAGER_SERIAL) + 1) & 0x1F;
  psp_store_u8(kit::reg(R_A0) + TASK_OBJECT_MANAGER_SERIAL, kit::reg(R_V0));
  KIT_RETURN();
}

namespace {

// The nearest unclaimed object of class a1, kind a2 and area a3 whose position lies within 10
// units of the point at t0 (squared distance at most 100, first met on a tie), or 0.
u32 claim_nearest_pick() {
  const u32 manager = kit::reg(R_A0);
  if (list_is_empty(manager)) return 0;
  const u32 point = kit::reg(R_T0);
  f32 best = CLAIM_NO_BEST;
  u32 chosen = 0;
  for (u32 object = psp_load_u32(manager + TASK_OBJECT_MANAGER_HEAD); object != 0;
       object = psp_load_u32(object + TASK_OBJECT_NEXT)) {
    if (psp_load_u8(object + TASK_OBJECT_CLAIMED) != 0) continue;
    if (psp_load_u8(object + TASK_OBJECT_CLASS_CODE) != (kit::reg(R_A1) & 0xFF)) continue;
    if (psp_load_u8(object + TASK_OBJECT_KIND) != (kit::reg(R_A2) & 0xFF)) continue;
    if (psp_load_u16(object + TASK_OBJECT_AREA_ID) != (kit::reg(R_A3) & 0xFFFF)) continue;
    const f32 dx = psp_load_float(object + TASK_OBJECT_POSITION) - psp_load_float(point);
    const f32 dy = psp_load_float(object + TASK_OBJECT_POSITION + 4) - psp_load_float(point + VEC4_Y);
    const f32 dz = psp_load_float(object + TASK_OBJECT_POSITION + 8) - psp_load_float(point + VEC4_Z);
    const f32 d = dx * dx + dy * dy + dz * dz;
    if (d <= CLAIM_RANGE_SQUARED && d < best) {
      best = d;
      chosen = object;
    }
  }
  return chosen;
}

}  // namespace

// 0x09b66d50 task_objects_claim_nearest: a0 manager, a1 class code, a2 kind, a3 area id, t0 the
// point; the nearest match is claimed and asked to stop (+60 = 1).
KIT_BODY(task_objects_claim_nearest) {
  KIT_ENTER(task_objects_claim_nearest);
  const u32 chosen = claim_nearest_pick();
  if (chosen != 0) {
    psp_store_u8(chosen + TASK_OBJECT_CLAIMED, 1);
    psp_store_u8(chosen + TASK_OBJECT_STOP_REQUEST, 1);
  }
  KIT_RETURN();
}

// 0x09b66e30 task_objects_claim_nearest_set_state: as task_objects_claim_nearest, but the chosen
// object's row phase is cleared and its state becomes the claim record when that is not null. The
// object lives in s0.
constexpr kit::frame_layout TASK_OBJECTS_CLAIM_NEAREST_SET_STATE_FRAME{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(task_objects_claim_nearest_set_state);
KIT_BODY(task_objects_claim_nearest_set_state) {
  KIT_BEGIN(task_objects_claim_nearest_set_state);
  KIT_FRAME_OPEN(TASK_OBJECTS_CLAIM_NEAREST_SET_STATE_FRAME);
  kit::reg(R_S0) = claim_nearest_pick();
  if (kit::reg(R_S0) != 0) {
    psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_CLAIMED, 1);
    psp_store_u8(kit::reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
    kit::reg(R_A0) = TASK_STATE_CLAIM;
    KIT_CALL_NOADDR(1, eboot::vec3_bits_nonzero);
    if (kit::reg(R_V0) != 0) task_object_copy_words(kit::reg(R_S0) + TASK_OBJECT_STATE, TASK_STATE_CLAIM, 3);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b66f70 task_objects_count_at_least: a0 manager, a1 class code, a2 kind, a3 limit (bytes);
// v0 = 1 as soon as the objects of that class and kind reach the limit (at the first match for
// a limit of 0 or 1), else 0.
KIT_BODY(task_objects_count_at_least) {
  KIT_ENTER(task_objects_count_at_least);
  const u32 manager = kit::reg(R_A0);
  kit::reg(R_V0) = 0;
  if (!list_is_empty(manager)) {
    u32 found = 0;
    for (u32 object = psp_load_u32(manager + TASK_OBJECT_MANAGER_HEAD); object != 0;
         object = psp_load_u32(object + TASK_OBJECT_NEXT)) {
      if (psp_load_u8(object + TASK_OBJECT_CLASS_CODE) != (kit::reg(R_A1) & 0xFF)) continue;
      if (psp_load_u8(object + TASK_OBJECT_KIND) != (kit::reg(R_A2) & 0xFF)) continue;
      found += 1;
      if (found >= (kit::reg(R_A3) & 0xFF)) {
        kit::reg(R_V0) = 1;
        break;
      }
    }
  }
  KIT_RETURN();
}

// 0x09b66fe0 task_objects_notify_all: a0 manager; each object's notification (virtual +28), its
// next link read after the call. The object lives in s0.
constexpr kit::frame_layout TASK_OBJECTS_NOTIFY_ALL_FRAME{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(task_objects_notify_all);
KIT_BODY(task_objects_notify_all) {
  KIT_BEGIN(task_objects_notify_all);
  KIT_FRAME_OPEN(TASK_OBJECTS_NOTIFY_ALL_FRAME);
  if (!list_is_empty(kit::reg(R_A0))) {
    kit::reg(R_S0) = psp_load_u32(kit::reg(R_A0) + TASK_OBJECT_MANAGER_HEAD);
    while (kit::reg(R_S0) != 0) {
      kit::reg(R_A0) = kit::reg(R_S0);
      KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_VTABLE) + TASK_OBJECT_VIRTUAL_NOTIFY));
      kit::reg(R_S0) = psp_load_u32(kit::reg(R_S0) + TASK_OBJECT_NEXT);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b67030 task_slot_draw: a0 slot; the slot's draw record called on its target with a1 = the
// slot, when there is a target and the record is not null. The slot lives in s0.
constexpr kit::frame_layout FRAME_OF_TASK_SLOT_DRAW{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(task_slot_draw);
KIT_BODY(task_slot_draw) {
  KIT_BEGIN(task_slot_draw);
  KIT_FRAME_OPEN(FRAME_OF_TASK_SLOT_DRAW);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (psp_load_u32(kit::reg(R_S0) + TASK_SLOT_TARGET) != 0) {
    kit::reg(R_A0) = kit::reg(R_S0) + TASK_SLOT_DRAW_RECORD;
    KIT_CALL_NOADDR(1, eboot::vec3_bits_nonzero);
    if (kit::reg(R_V0) != 0) {
      kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0) + TASK_SLOT_TARGET);
      kit::reg(R_A1) = kit::reg(R_S0);
      kit::reg(R_T9) = kit::reg(R_S0) + TASK_SLOT_DRAW_RECORD;
      KIT_CALL_NOADDR(2, eboot::member_function_pointer_call);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
