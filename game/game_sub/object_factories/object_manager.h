// ObjectManager: the one static record (121,632 bytes at 0x09cfbc40) that owns every managed
// object of game_sub: its heap, the object list, the serial counter, the model sets and the two
// slot tables. Reached through OBJECT_MANAGER_PTR; its list and slot fields are in the record header.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/member_function_pointer.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/managed_slot.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/object_manager.h"

// Common model sets 0 to 2: model records (32 bytes), animators (320), third records (16).
// Area model sets 0 to 3, chosen by an entity kind.
constexpr u32 MODEL_SET_MODEL_SIZE = 32;
constexpr u32 MODEL_SET_ANIMATOR_SIZE = 320;
constexpr u32 MODEL_SET_THIRD_SIZE = 16;
// Slot tables: A (82 slots) for kept objects, B (256) for the rest. Owner byte 0 = free, else
// (tag & 0x7F) | 0x80.
constexpr u32 SLOT_TABLE_A_COUNT = 82;
constexpr u32 SLOT_TABLE_B_COUNT = 256;
