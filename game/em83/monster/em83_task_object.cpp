// Em83TaskObject, the em83 monster's task-object class (class code 46): its deleting destructor,
// the initialiser the resident factory runs, the start that loads its parameter row, the watch of
// the owner's motion and action, the deactivation, and the small forwarding and empty methods.
// Main thread only, while em83 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em83.h"

#include "game/game_task/task_objects/task_object_access.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_actor_slots.h"
#include "game_records/eboot/task_object.h"
#include "game_records/em83/globals.h"

namespace game::em83 {
namespace {

constexpr u32 CLASS_CODE = 46;
constexpr u32 SLOT_COUNT = 20;
constexpr u32 FLAG_ROW_OBJECT = 0x20;
constexpr u32 SUBTYPE_LATCHED = 10, SUBTYPE_FIXED = 11;
constexpr u32 LATCH_VALUE = 1, WAIT_VALUE = 99;

// The owner of the object by its owner index, or 0 for an index of 20 or more.
u32 owner_of(u32 o) {
  const u32 slot = psp_load_u8(o + TASK_OBJECT_OWNER_INDEX);
  if (slot >= SLOT_COUNT) return 0;
  return psp_load_u32(psp_load_u32(TASK_ACTOR_SLOTS_PTR) + TASK_ACTOR_SLOTS_ACTORS + 4 * slot);
}

}  // namespace

// A state-handler record at FROM into +120 .. +128 when any of its words is not zero (object in s0).
#define EM83_STATE_RECORD(N, FROM)                                                         \
  do {                                                                                     \
    kit::reg(R_A0) = (FROM);                                                               \
    KIT_CALL_NOADDR(N, eboot::member_pointer_is_set);                                      \
    if (kit::reg(R_V0) != 0) task_object_copy_words(kit::reg(R_S0) + TASK_OBJECT_STATE, (FROM), 3); \
  } while (0)

// 0x09d2b0f8 em83_task_object_destroy: a0 the object or 0, a1 a signed halfword flag; the base
// destructor, and the storage freed for a flag above 0; v0 = a0. 16-byte frame: s1 the flag +4,
// s0 the object +8, ra +12.
constexpr kit::frame_layout EM83_TASK_OBJECT_DESTROY_FRAME{
    16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}}};
KIT_BODY(em83_task_object_destroy) {
  KIT_BEGIN(em83_task_object_destroy);
  if (reg(R_A0) == 0) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(EM83_TASK_OBJECT_DESTROY_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::sext16(reg(R_A1) & 0xFFFF);
  psp_store_u32(reg(R_S0) + TASK_OBJECT_VTABLE, EM83_TASK_OBJECT_VTABLE);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, game_task::task_object_destruct);
  if (kit::as_signed(reg(R_S1)) > 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, game_task::task_object_delete);
  }
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d2b158 em83_task_object_init: a0 the object, a1 the owner, a2 the subtype. The owner's state
// at creation kept, its bytes +829 and +1016 cleared, the object appended to the manager's list.
KIT_BODY(em83_task_object_init) {
  KIT_ENTER(em83_task_object_init);
  {
    const u32 o = reg(R_A0), w = reg(R_A1);
    psp_store_u8(o + TASK_OBJECT_CLASS_CODE, CLASS_CODE);
    psp_store_u8(o + TASK_OBJECT_KIND, reg(R_A2) & 0xFF);
    psp_store_u8(o + TASK_OBJECT_OWNER_INDEX, psp_load_u16(w + GAME_ACTOR_TASK_SLOT) & 0xFF);
    psp_store_u8(o + TASK_OBJECT_OWNER_STATE, psp_load_u8(w + GAME_ACTOR_CATEGORY));
    psp_store_u16(o + TASK_OBJECT_FRAME_COUNTER, psp_load_u16(w + GAME_ACTOR_MOTION_ID));
    psp_store_u32(o + TASK_OBJECT_OWNER, w);
    psp_store_u16(o + TASK_OBJECT_OWNER_YAW, psp_load_u32(w + GAME_ACTOR_YAW) & 0xFFFF);
    psp_store_u32(o + TASK_OBJECT_ANGLE_X, psp_load_u32(w + GAME_ACTOR_PITCH));
    psp_store_u32(o + TASK_OBJECT_ANGLE_Y, psp_load_u32(w + GAME_ACTOR_YAW));
    psp_store_u32(o + TASK_OBJECT_ANGLE_Z, psp_load_u32(w + GAME_ACTOR_ROLL));
    psp_store_u8(w + GAME_ACTOR_LANDING_SELECTOR, 0);
    psp_store_u8(w + GAME_ACTOR_SPAWN_HOLD, 0);
    task_object_link_last(o);
  }
  KIT_RETURN();
}

// 0x09d2b1e8 em83_task_object_noop_a
KIT_BODY(em83_task_object_noop_a) {
  KIT_ENTER(em83_task_object_noop_a);
  KIT_RETURN();
}

// 0x09d2b598 em83_task_object_noop_b
KIT_BODY(em83_task_object_noop_b) {
  KIT_ENTER(em83_task_object_noop_b);
  KIT_RETURN();
}

// 0x09d2b1f0 em83_task_object_start: a0 the object. The parameter row of its subtype for the
// owner, the row word, the owner's area, the row's first byte adjusted by the owner's layer-0
// motion, the serial, virtual slot +36 and the first state handler. 32-byte frame: s0 the object
// +16, s1 the owner +20, ra +28.
constexpr kit::frame_layout EM83_TASK_OBJECT_START_FRAME{
    32, {{R_RA, 28}, {R_S1, 20}, {R_S0, 16}}};
KIT_BODY(em83_task_object_start) {
  KIT_BEGIN(em83_task_object_start);
  KIT_FRAME_OPEN(EM83_TASK_OBJECT_START_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = owner_of(reg(R_S0));
  reg(R_A1) = FLAG_ROW_OBJECT;
  KIT_CALL_NOADDR(1, game_task::task_object_set_flags192);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = psp_load_u8(reg(R_S0) + TASK_OBJECT_KIND);
  reg(R_A3) = EM83_TASK_RECORDS;
  KIT_CALL_NOADDR(2, game_task::task_object_load_record);
  {
    const u32 o = reg(R_S0), w = reg(R_S1);
    psp_store_u32(o + TASK_OBJECT_ROW_TABLE_WORD, psp_load_u32(EM83_TASK_ROW_WORDS + 4 * psp_load_u8(o + TASK_OBJECT_ROW_WORD_INDEX)));
    psp_store_u32(o + TASK_OBJECT_WORD_56, 0);
    psp_store_u16(o + TASK_OBJECT_AREA_ID, psp_load_u16(w + GAME_ACTOR_AREA));
    if (psp_load_u8(o + TASK_OBJECT_ROW_DELAY) != 0) {
      const s32 rem = kit::as_signed(kit::sext16(psp_load_u16(w + GAME_ACTOR_MOTION_HALF_BLEND))) % 100;
      const u32 q = rem < 0 ? kit::neg(static_cast<u32>(rem)) : static_cast<u32>(rem);
      const u32 b = kit::sub(kit::sub(kit::add(psp_load_u8(o + TASK_OBJECT_ROW_DELAY), q), psp_load_u16(w + GAME_ACTOR_MOTION_START)), 1) & 0xFF;
      psp_store_u8(o + TASK_OBJECT_ROW_DELAY, b >= 128 ? 0u : b);
    }
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, game_task::task_object_take_serial);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_TO_NOADDR(4, psp_load_u32(psp_load_u32(reg(R_S0) + TASK_OBJECT_VTABLE) + TASK_OBJECT_VIRTUAL_SLOT36));
  EM83_STATE_RECORD(5, EM83_TASK_START_VECTOR);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d2b3b8 em83_task_object_watch_motion: a0 the object. Byte +29 for subtypes 10 and 11; once
// the owner's layer-0 motion differs from the one at creation (or +20 is clear) +20 cleared and
// the second state handler. 16-byte frame: s0 the object +8, ra +12.
constexpr kit::frame_layout EM83_TASK_OBJECT_WATCH_MOTION_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(em83_task_object_watch_motion) {
  KIT_BEGIN(em83_task_object_watch_motion);
  KIT_FRAME_OPEN(EM83_TASK_OBJECT_WATCH_MOTION_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 o = reg(R_S0), w = owner_of(o);
    const u32 subtype = psp_load_u8(o + TASK_OBJECT_KIND);
    if (subtype == SUBTYPE_FIXED) psp_store_u8(o + TASK_OBJECT_ROW_DURATION, WAIT_VALUE);
    if (subtype == SUBTYPE_LATCHED && psp_load_u8(o + TASK_OBJECT_STATE_BYTE1) == 0) {
      if (psp_load_u8(w + GAME_ACTOR_ACTION_SET) == 0 && psp_load_u8(w + GAME_ACTOR_ACTION_NUMBER) == 3) {
        psp_store_u8(o + TASK_OBJECT_STATE_BYTE1, 1);
        psp_store_u8(o + TASK_OBJECT_ROW_DURATION, LATCH_VALUE);
      } else {
        psp_store_u8(o + TASK_OBJECT_ROW_DURATION, WAIT_VALUE);
      }
    }
    reg(R_V1) = psp_load_u16(w + GAME_ACTOR_MOTION_ID) == psp_load_u16(o + TASK_OBJECT_FRAME_COUNTER) &&
                psp_load_u8(o + TASK_OBJECT_ROW_PHASE) != 0;
  }
  if (reg(R_V1) == 0) {
    psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
    EM83_STATE_RECORD(1, EM83_TASK_WATCH_VECTOR);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d2b4e0 em83_task_object_deactivate: a0 the object. +20 cleared and the third state handler.
// 16-byte frame: s0 the object +8, ra +12.
constexpr kit::frame_layout EM83_TASK_OBJECT_DEACTIVATE_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(em83_task_object_deactivate) {
  KIT_BEGIN(em83_task_object_deactivate);
  KIT_FRAME_OPEN(EM83_TASK_OBJECT_DEACTIVATE_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + TASK_OBJECT_ROW_PHASE, 0);
  EM83_STATE_RECORD(1, EM83_TASK_DEACTIVATE_VECTOR);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d2b550 em83_task_object_call_slot36: on into the object's virtual slot +36, every register
// as it came.
KIT_BODY(em83_task_object_call_slot36) {
  KIT_BEGIN(em83_task_object_call_slot36);
  KIT_JUMP(psp_load_u32(psp_load_u32(reg(R_A0) + TASK_OBJECT_VTABLE) + TASK_OBJECT_VIRTUAL_SLOT36));
  KIT_END();
}

// 0x09d2b560 em83_task_object_call_slot40_a: on into the object's virtual slot +40.
KIT_BODY(em83_task_object_call_slot40_a) {
  KIT_BEGIN(em83_task_object_call_slot40_a);
  KIT_JUMP(psp_load_u32(psp_load_u32(reg(R_A0) + TASK_OBJECT_VTABLE) + TASK_OBJECT_VIRTUAL_SLOT40));
  KIT_END();
}

// 0x09d2b570 em83_task_object_call_slot40_b: on into the object's virtual slot +40.
KIT_BODY(em83_task_object_call_slot40_b) {
  KIT_BEGIN(em83_task_object_call_slot40_b);
  KIT_JUMP(psp_load_u32(psp_load_u32(reg(R_A0) + TASK_OBJECT_VTABLE) + TASK_OBJECT_VIRTUAL_SLOT40));
  KIT_END();
}

// 0x09d2b580 em83_task_object_call_slot40_c: on into the object's virtual slot +40.
KIT_BODY(em83_task_object_call_slot40_c) {
  KIT_BEGIN(em83_task_object_call_slot40_c);
  KIT_JUMP(psp_load_u32(psp_load_u32(reg(R_A0) + TASK_OBJECT_VTABLE) + TASK_OBJECT_VIRTUAL_SLOT40));
  KIT_END();
}

// 0x09d2b590 em83_task_object_reset_handler: on into task_object_reset_vector120.
KIT_BODY(em83_task_object_reset_handler) {
  KIT_BEGIN(em83_task_object_reset_handler);
  KIT_TAIL(game_task::task_object_clear_state);
  KIT_END();
}

}  // namespace game::em83
