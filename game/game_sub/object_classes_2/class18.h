// ManagedClass18: the managed-object class 0x18, a ring of up to five camera-facing sprites
// (one slot of table A each) circling one joint of its owner while a state of the owner lasts.
// Byte offsets. Only with the CPU token.
#pragma once

#include "host/core/types.h"

#include "game_records/eboot/globals.h"
#include "game_records/eboot/member_function_pointer.h"
#include "game_records/game_sub/managed_slot.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/managed_class18.h"
#include "game_records/eboot/game_actor.h"
