// ManagedClass1b: the managed-object class 0x1b, a burst of up to five model pieces from joint 2
// of the owner, each with a slot of table B of its own. Byte offsets and the class's game data.
// Only with the CPU token.
#pragma once

#include "game/kit/prelude.h"

#include "game_records/eboot/globals.h"
#include "game_records/eboot/member_function_pointer.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/managed_slot.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/managed_class1b.h"
#include "game_records/game_sub/class1b_piece.h"

namespace game::game_sub::class1b {

constexpr u32 JOINT = 2;                            // the owner's joint the burst starts at

// The pieces of the object's variant. The object has room for five: a larger count in the
// table is taken as five rather than written past the object.
inline u32 piece_count(u32 object) {
  const u32 n = psp_load_u8(CLASS1B_PIECE_COUNTS + psp_load_u8(object + MANAGED_OBJECT_VARIANT));
  return n < MANAGED_CLASS1B_MAX_PIECES ? n : MANAGED_CLASS1B_MAX_PIECES;
}

}  // namespace game::game_sub::class1b
