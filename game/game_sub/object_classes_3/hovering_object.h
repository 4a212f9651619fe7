// HoveringObject: the class-0x1e object (144 bytes) of two lobby areas that bobs around a base
// point and keeps a looping positional sound going, tagged with its id. Game thread only.
#pragma once

#include "host/core/types.h"

#include "game_records/eboot/globals.h"
#include "game_records/eboot/member_function_pointer.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/managed_slot.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/hovering_object.h"
