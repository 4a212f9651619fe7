// What the managed-object classes share: the owner-entity fields they read, the list append of
// every spawner and the guarded state switch. Only with the CPU token.
#pragma once

#include "game/kit/prelude.h"

#include <bit>

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/member_function_pointer.h"
#include "game_records/game_sub/managed_slot.h"
#include "game_records/game_sub/globals.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/object_manager.h"

// The work area (random16's first argument) and its stream of the effects.
constexpr u32 EFFECT_RANDOM_STREAM = 1;

// A callee-saved float register (f20 to f31) into or out of the guest frame at sp + offset, as
// its bits.
inline void managed_save_float(int n, u32 offset) {
  psp_store_u32(kit::reg(R_SP) + offset, std::bit_cast<u32>(guest_regs.f[n]));
}
inline void managed_restore_float(int n, u32 offset) {
  guest_regs.f[n] = std::bit_cast<f32>(psp_load_u32(kit::reg(R_SP) + offset));
}

// Appends the object at the list tail: it becomes the newest object.
inline void managed_object_append(u32 object) {
  const u32 manager = psp_load_u32(OBJECT_MANAGER_PTR);
  psp_store_u32(object + MANAGED_OBJECT_NEXT, 0);
  psp_store_u32(object + MANAGED_OBJECT_PREV, 0);
  const u32 tail = psp_load_u32(manager + OBJECT_MANAGER_TAIL);
  if (tail != 0) {
    psp_store_u32(object + MANAGED_OBJECT_PREV, tail);
    psp_store_u32(tail + MANAGED_OBJECT_NEXT, object);
  }
  psp_store_u32(manager + OBJECT_MANAGER_TAIL, object);
  psp_store_u32(manager + OBJECT_MANAGER_COUNT, psp_load_u32(manager + OBJECT_MANAGER_COUNT) + 1);
}

// Copies 12 bytes from one guest record to another, as three words.
inline void member_pointer_copy(u32 to, u32 from) {
  for (u32 i = 0; i < MEMBER_FUNCTION_POINTER_SIZE; i += 4) psp_store_u32(to + i, psp_load_u32(from + i));
}

// The guarded record switch: the handler constant at CONSTANT is copied to the frame slot LOCAL,
// tested with member_pointer_is_set and installed at FIELD of the object in OBJECT (a register
// that survives the call) only when it is not null. N numbers the call without a site.
#define MANAGED_RECORD_SET(N, OBJECT, CONSTANT, LOCAL, FIELD)                           \
  do {                                                                                  \
    member_pointer_copy((LOCAL), (CONSTANT));                                           \
    kit::reg(R_A0) = (LOCAL);                                                           \
    KIT_CALL_NOADDR(N, eboot::member_pointer_is_set);                                   \
    if (kit::reg(R_V0) != 0) member_pointer_copy((OBJECT) + (FIELD), (LOCAL));          \
  } while (0)

// The state switch: the same for the object's step record at +76.
#define MANAGED_STATE_SET(N, OBJECT, CONSTANT, LOCAL) \
  MANAGED_RECORD_SET(N, OBJECT, CONSTANT, LOCAL, MANAGED_OBJECT_STATE)

// The deleting destructor every class of this folder shares (virtual +8): a0 object, a1 flag
// (i16); when the object is not 0 it gets back its class table VTABLE, runs the base destructor
// and is deleted when the flag is above 0; v0 = the object. Nothing is freed: the update walk
// returns the memory. 16-byte frame: s0 (object) +0, s1 (flag) +4, ra +12.
inline constexpr kit::frame_layout MANAGED_CLASS_DESTRUCT_FRAME{16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
#define MANAGED_CLASS_DESTRUCT(VTABLE)                                      \
  do {                                                                      \
    if (kit::reg(R_A0) == 0) {                                              \
      kit::reg(R_V0) = 0;                                                   \
      KIT_RETURN();                                                         \
    }                                                                       \
    KIT_FRAME_OPEN(MANAGED_CLASS_DESTRUCT_FRAME);                           \
    kit::reg(R_S0) = kit::reg(R_A0);                                        \
    kit::reg(R_S1) = kit::reg(R_A1);                                        \
    psp_store_u32(kit::reg(R_S0) + MANAGED_OBJECT_VTABLE, (VTABLE));        \
    kit::reg(R_A0) = kit::reg(R_S0);                                        \
    kit::reg(R_A1) = 0;                                                     \
    KIT_CALL_NOADDR(91, managed_object_destruct);                           \
    if (kit::as_signed(kit::sext16(kit::reg(R_S1))) > 0) {                  \
      kit::reg(R_A0) = kit::reg(R_S0);                                      \
      KIT_CALL_NOADDR(92, managed_object_delete);                           \
    }                                                                       \
    kit::reg(R_V0) = kit::reg(R_S0);                                        \
    KIT_FRAME_RETURN();                                                     \
  } while (0)

// random16 on the effects' stream (the work area's stream 1) into v0; N numbers the call. The
// game task's and the monsters' effect code draw through it.
#define MANAGED_RANDOM(N) KIT_CALL_NOADDR_WITH(N, eboot::random16, psp_load_u32(WORK_AREA_PTR), EFFECT_RANDOM_STREAM)

// A slot into layer LAYER of the RenderSystem's depth-sorted queue, at the slot's position.
#define MANAGED_QUEUE_SLOT(N, LAYER, SLOT)                        \
  do {                                                            \
    kit::reg(R_A2) = (SLOT);                                      \
    kit::reg(R_A0) = psp_load_u32(RENDER_SYSTEM_PTR);             \
    kit::reg(R_A1) = (LAYER);                                     \
    kit::reg(R_A3) = kit::reg(R_A2) + MANAGED_SLOT_POSITION;      \
    kit::reg(R_T0) = 0;                                           \
    KIT_CALL_NOADDR(N, eboot::draw_list_insert);                  \
  } while (0)
