// ManagedClass15: the managed-object class 0x15, three small model pieces thrown from a point on
// the owner, each shown through its own slot of table B: they wait, fly, bounce once at a height
// taken from the owner and vanish 100 frames later. Byte offsets. Only with the CPU token.
#pragma once

#include "host/core/types.h"

#include "game_records/eboot/globals.h"
#include "game_records/eboot/member_function_pointer.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/managed_slot.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/managed_class15.h"
#include "game_records/game_sub/class15_piece.h"
