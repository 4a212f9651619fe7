// ManagedClass0F: the managed-object class 0x0f, a cluster of up to seven camera-facing sprite
// pieces (Class0FElement at +96, 64 bytes apart), each drawn through its own ManagedSlot; its
// kind (0-9) picks the set-up, step and draw cases, all tables of the overlay's data. Byte
// offsets. Only with the CPU token.
#pragma once

#include "game/kit/prelude.h"

#include "game_records/eboot/globals.h"
#include "game_records/eboot/member_function_pointer.h"
#include "game_records/game_sub/managed_slot.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/managed_class0f.h"
#include "game_records/game_sub/class0f_element.h"

namespace game::game_sub::class0f {

inline u32 element_at(u32 object, u32 i) { return object + MANAGED_CLASS0F_ELEMENTS + CLASS0F_ELEMENT_SIZE * i; }
inline u32 kind(u32 object) { return psp_load_u8(object + MANAGED_OBJECT_VARIANT); }
inline u32 table16(u32 table, u32 k) { return kit::sext16(psp_load_u16(table + 2 * k)); }
// The kind's element count, signed.
inline s32 element_count(u32 object) { return kit::as_signed(table16(CLASS0F_COUNTS, kind(object))); }

// The position of a kind's case among the distinct code addresses of a case table of COUNT
// words: the cases are numbered in the order their code lies in the overlay. The tables'
// case entries are not registered, so the case is chosen by its rank, not dispatched to.
inline u32 case_rank(u32 table, u32 count, u32 k) {
  const u32 target = psp_load_u32(table + 4 * k);
  u32 rank = 0;
  for (u32 j = 0; j < count; ++j) {
    const u32 word = psp_load_u32(table + 4 * j);
    if (word >= target) continue;
    bool seen = false;
    for (u32 m = 0; m < j; ++m) seen = seen || psp_load_u32(table + 4 * m) == word;
    if (!seen) ++rank;
  }
  return rank;
}

}  // namespace game::game_sub::class0f
