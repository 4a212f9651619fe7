// ObjectManager: the one static record (121,632 bytes at 0x09cfbc40) that owns every managed
// object of game_sub: its heap, the object list, the serial counter, the model sets and the two
// slot tables. Reached through OBJECT_MANAGER_PTR; its list and slot fields are in the record header.
#pragma once

#include "host/core/types.h"
#include "game/game_sub/records/managed_object.h"

// Common model sets 0 to 2: model records (32 bytes), animators (320), third records (16).
constexpr u32 OBJECT_MANAGER_COMMON_MODELS = 0x19040;
constexpr u32 OBJECT_MANAGER_COMMON_ANIMATORS = 0x190A0;
constexpr u32 OBJECT_MANAGER_COMMON_THIRDS = 0x19460;
// Area model sets 0 to 3, chosen by an entity kind.
constexpr u32 OBJECT_MANAGER_AREA_MODELS = 0x194A0;
constexpr u32 OBJECT_MANAGER_AREA_ANIMATORS = 0x19520;
constexpr u32 OBJECT_MANAGER_AREA_THIRDS = 0x19A20;
constexpr u32 MODEL_SET_MODEL_SIZE = 32;
constexpr u32 MODEL_SET_ANIMATOR_SIZE = 320;
constexpr u32 MODEL_SET_THIRD_SIZE = 16;
// Slot tables: A (82 slots) for kept objects, B (256) for the rest. Owner byte 0 = free, else
// (tag & 0x7F) | 0x80.
constexpr u32 OBJECT_MANAGER_OWNERS_A = 0x19A60;
constexpr u32 OBJECT_MANAGER_OWNERS_B = 0x19AB2;
constexpr u32 SLOT_TABLE_A_COUNT = 82;
constexpr u32 SLOT_TABLE_B_COUNT = 256;
