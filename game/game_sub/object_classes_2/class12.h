// ManagedClass12: the managed-object class 0x12, an effect of up to eight timed elements
// (Class12Element at +208, 64 bytes apart), each with its own draw slot, optionally tied to a
// joint of an owner; its variant (0-12) picks its set-up, steps and look. Byte offsets. Only
// with the CPU token.
#pragma once

#include "host/core/types.h"

#include "game_records/eboot/globals.h"
#include "game_records/eboot/member_function_pointer.h"
#include "game_records/game_sub/managed_slot.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/managed_class12.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/game_sub/class12_element.h"
#include "game_records/game_sub/class12_flung_piece.h"
