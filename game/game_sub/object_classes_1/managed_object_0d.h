// ManagedObject0d: the managed-object class 0x0d (752 bytes), an effect of up to eight mesh
// pieces of the shared effect model at an entity's point or at a position, in one of 41 kinds;
// and its 80-byte ManagedObject0dPiece records. Byte offsets; the ManagedObject base's fields
// keep their names there.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/managed_object0d.h"
#include "game_records/game_sub/managed_object0d_piece.h"

namespace game::game_sub::class0d {

// ManagedObject0dPiece (80 bytes).
inline u32 piece_at(u32 object, u32 i) { return object + MANAGED_OBJECT0D_PIECES + MANAGED_OBJECT0D_PIECE_SIZE * i; }

}  // namespace game::game_sub::class0d
