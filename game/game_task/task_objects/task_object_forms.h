// Body forms and helpers that task-object classes share: the constructor and destructor over the
// base, the forwarding and empty default methods, the conditional state install and the start of
// an object that carries a record row (its owner fetched from the task's actor table, the row's
// word and delay taken over). Include after the kit headers in a source of namespace
// game::game_task. Game thread only.
#pragma once

#include "game/kit/prelude.h"

#include "game_records/eboot/member_function_pointer.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/managed_slot.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/game_sub/globals.h"
#include "game/game_task/task_core/task_actor_slots.h"
#include "game/game_task/task_objects/task_object.h"
#include "game/game_task/task_objects/task_object_access.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"

namespace game::game_task::task_forms {

// Shared frame of the class routines that call: the object in s0 (set from a0 after the open), the
// owner in s1.
inline constexpr kit::frame_layout OBJECT_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 12}}};

inline u32 virtual_slot(u32 object, u32 slot) { return psp_load_u32(psp_load_u32(object + TASK_OBJECT_VTABLE) + slot); }

inline void copy_record(u32 to, u32 from) {
  for (u32 i = 0; i < MEMBER_FUNCTION_POINTER_SIZE; i += 4) psp_store_u32(to + i, psp_load_u32(from + i));
}

// The owner of the object's slot in the task's actor table; 0 for a slot of 20 or more.
inline u32 slot_owner(u32 object) {
  const u32 slot = psp_load_u8(object + TASK_OBJECT_OWNER_INDEX);
  if (slot >= TASK_ACTOR_SLOTS_COUNT) return 0;
  return psp_load_u32(psp_load_u32(TASK_ACTOR_SLOTS_PTR) + TASK_ACTOR_SLOTS_ACTORS + 4 * slot);
}

// A halfword of the owner; 0 without one.
inline u32 owner_u16(u32 owner, u32 field) { return owner != 0 ? psp_load_u16(owner + field) : 0; }

// After the row load: the word of the class's table that the row's byte +38 selects, word +56
// cleared.
inline void take_row_word(u32 object, u32 words) {
  psp_store_u32(object + TASK_OBJECT_ROW_TABLE_WORD,
                psp_load_u32(words + 4 * psp_load_u8(object + TASK_OBJECT_ROW_WORD_INDEX)));
  psp_store_u32(object + TASK_OBJECT_WORD_56, 0);
}

// A delayed row starts as late as the owner's motion runs ahead: delay + |blend mod 100| -
// parameter - 1, as a byte; a result of 128 or more (below zero) starts it at once. The blend
// and parameter are those of motion layer `layer` (0 for most classes).
inline void adjust_row_delay(u32 object, u32 owner, u32 layer = 0) {
  const u32 delay = psp_load_u8(object + TASK_OBJECT_ROW_DELAY);
  if (delay == 0) return;
  kit::div(kit::sext16(owner_u16(owner, GAME_ACTOR_MOTION_HALF_BLEND + 2 * layer)), 100);
  const u32 rest = guest_regs.hi;
  const u32 ahead = kit::as_signed(rest) < 0 ? kit::neg(rest) : rest;
  const u32 adjusted =
      kit::sub(kit::sub(kit::add(delay, ahead), owner_u16(owner, GAME_ACTOR_MOTION_START + 2 * layer)), 1) & 0xFF;
  psp_store_u8(object + TASK_OBJECT_ROW_DELAY, adjusted >= 128 ? 0 : adjusted);
}

// Step 1 of an initialiser from an owner actor: class code, kind and the owner's fields (slot,
// category, layer-0 motion code, itself, yaw low half, angle triple).
inline void init_owner_fields(u32 object, u32 owner, u32 kind, u32 code) {
  psp_store_u8(object + TASK_OBJECT_CLASS_CODE, code);
  psp_store_u8(object + TASK_OBJECT_KIND, kind);
  psp_store_u8(object + TASK_OBJECT_OWNER_INDEX, psp_load_u16(owner + GAME_ACTOR_TASK_SLOT) & 0xFF);
  psp_store_u8(object + TASK_OBJECT_OWNER_STATE, psp_load_u8(owner + GAME_ACTOR_CATEGORY));
  psp_store_u16(object + TASK_OBJECT_FRAME_COUNTER, psp_load_u16(owner + GAME_ACTOR_MOTION_ID));
  psp_store_u32(object + TASK_OBJECT_OWNER, owner);
  psp_store_u16(object + TASK_OBJECT_OWNER_YAW, psp_load_u32(owner + GAME_ACTOR_YAW));
  for (u32 i = 0; i < 12; i += 4) psp_store_u32(object + TASK_OBJECT_ANGLE_X + i, psp_load_u32(owner + GAME_ACTOR_PITCH + i));
}

// The last steps: the owner's bytes +829 and +1016 cleared, the object linked into the list.
inline void init_owner_done(u32 object, u32 owner) {
  psp_store_u8(owner + GAME_ACTOR_LANDING_SELECTOR, 0);
  psp_store_u8(owner + GAME_ACTOR_SPAWN_HOLD, 0);
  task_object_link_last(object);
}

}  // namespace game::game_task::task_forms

// The state record RECORD into the object in s0, when it is set.
#define TASK_OBJECT_STATE_IF_SET(N, RECORD)                                                             \
  do {                                                                                                  \
    kit::reg(R_A0) = (RECORD);                                                                          \
    KIT_CALL_NOADDR(N, eboot::vec3_bits_nonzero);                                                       \
    if (kit::reg(R_V0) != 0) {                                                                          \
      ::game::game_task::task_forms::copy_record(kit::reg(R_S0) + TASK_OBJECT_STATE, (RECORD));         \
    }                                                                                                   \
  } while (0)

// The constructor: the base, then the class's table; v0 = the object.
#define TASK_OBJECT_CONSTRUCT(F, TABLE)                            \
  KIT_ENTRIES(F);                                                  \
  KIT_BODY(F) {                                                    \
    KIT_BEGIN(F);                                                  \
    KIT_FRAME_OPEN(::game::game_task::task_forms::OBJECT_FRAME);   \
    kit::reg(R_S0) = kit::reg(R_A0);                               \
    KIT_CALL_NOADDR(1, task_object_construct);                     \
    psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_VTABLE, (TABLE));   \
    kit::reg(R_V0) = kit::reg(R_S0);                               \
    KIT_FRAME_RETURN();                                            \
    KIT_END();                                                     \
  }

// The destructor: the class's table back, the base destructor with flag 0, the empty deleting
// step for a positive flag (s1); v0 = a0.
#define TASK_OBJECT_DESTRUCT(F, TABLE)                                 \
  KIT_ENTRIES(F);                                                      \
  KIT_BODY(F) {                                                        \
    KIT_BEGIN(F);                                                      \
    KIT_FRAME_OPEN(::game::game_task::task_forms::OBJECT_FRAME);       \
    kit::reg(R_S0) = kit::reg(R_A0);                                   \
    kit::reg(R_S1) = kit::reg(R_A1);                                   \
    if (kit::reg(R_S0) != 0) {                                         \
      psp_store_u32(kit::reg(R_S0) + TASK_OBJECT_VTABLE, (TABLE));     \
      kit::reg(R_A0) = kit::reg(R_S0);                                 \
      kit::reg(R_A1) = 0;                                              \
      KIT_CALL_NOADDR(1, task_object_destruct);                        \
      if (kit::as_signed(kit::sext16(kit::reg(R_S1))) > 0) {           \
        kit::reg(R_A0) = kit::reg(R_S0);                               \
        KIT_CALL_NOADDR(2, task_object_delete);                        \
      }                                                                \
    }                                                                  \
    kit::reg(R_V0) = kit::reg(R_S0);                                   \
    KIT_FRAME_RETURN();                                                \
    KIT_END();                                                         \
  }

// Jumps to the object's virtual slot, every argument as it came.
#define TASK_OBJECT_FORWARD(F, SLOT)                                                 \
  KIT_BODY(F) {                                                                      \
    KIT_ENTER(F);                                                                    \
    KIT_JUMP(::game::game_task::task_forms::virtual_slot(kit::reg(R_A0), (SLOT)));   \
  }
#define TASK_OBJECT_EMPTY(F) \
  KIT_BODY(F) {              \
    KIT_ENTER(F);            \
    KIT_RETURN();            \
  }

// The start of a row-carrying object in s0, its owner (from the actor table) in s1: the flags
// FLAGS, the row of its kind from ROWS, the row's word from WORDS, the owner's area, the delay
// adjusted to the owner's motion, a serial, virtual +36 and the state START (calls N1..N5).
#define TASK_OBJECT_ROW_START(N, FLAGS, ROWS, WORDS, START)                                                    \
  do {                                                                                                         \
    kit::reg(R_S1) = ::game::game_task::task_forms::slot_owner(kit::reg(R_S0));                                \
    kit::reg(R_A0) = kit::reg(R_S0);                                                                           \
    kit::reg(R_A1) = (FLAGS);                                                                                  \
    KIT_CALL_NOADDR(N##1, task_object_set_flags192);                                                           \
    kit::reg(R_A0) = kit::reg(R_S0);                                                                           \
    kit::reg(R_A1) = kit::reg(R_S1);                                                                           \
    kit::reg(R_A2) = psp_load_u8(kit::reg(R_S0) + TASK_OBJECT_KIND);                                           \
    kit::reg(R_A3) = (ROWS);                                                                                   \
    KIT_CALL_NOADDR(N##2, task_object_load_record);                                                            \
    ::game::game_task::task_forms::take_row_word(kit::reg(R_S0), (WORDS));                                     \
    psp_store_u16(kit::reg(R_S0) + TASK_OBJECT_AREA_ID,                                                        \
                  ::game::game_task::task_forms::owner_u16(kit::reg(R_S1), GAME_ACTOR_AREA));                  \
    ::game::game_task::task_forms::adjust_row_delay(kit::reg(R_S0), kit::reg(R_S1));                           \
    kit::reg(R_A0) = kit::reg(R_S0);                                                                           \
    KIT_CALL_NOADDR(N##3, task_object_take_serial);                                                            \
    kit::reg(R_A0) = kit::reg(R_S0);                                                                           \
    KIT_CALL_TO_NOADDR(N##4,                                                                                   \
                       ::game::game_task::task_forms::virtual_slot(kit::reg(R_S0), TASK_OBJECT_VIRTUAL_SLOT36)); \
    TASK_OBJECT_STATE_IF_SET(N##5, (START));                                                                   \
  } while (0)
