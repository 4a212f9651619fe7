// GroundPuff: the game_sub managed object of class code 0x34 that the ground contact effect
// makes at an actor's joint, a cluster of up to eight camera-facing pieces; its fields beyond
// the ManagedObject base (its record table). Guest memory only.
#pragma once

#include "game/kit/prelude.h"

#include "game_records/eboot/globals.h"
#include "game_records/eboot/member_function_pointer.h"
#include "game_records/game_sub/managed_slot.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/managed_class34.h"
#include "game_records/game_task/globals.h"
#include "game_records/game_task/ground_puff_piece.h"

namespace game::game_task {

constexpr u32 GROUND_PUFF_PIECES = 96;                     // piece records, 80 bytes apart

inline u32 ground_puff_piece(u32 puff, u32 i) { return puff + GROUND_PUFF_PIECES + GROUND_PUFF_PIECE_SIZE * i; }

}  // namespace game::game_task
