// ManagedClass29, the effect cluster (class 0x29, 880 bytes): up to eight elements of 96 bytes,
// each with its own ManagedSlot, usually tied to an owner entity; its byte variant (the base's
// MANAGED_OBJECT_VARIANT) picks counts, lifetimes, curves and movement from the overlay's
// per-variant tables. Game thread only.
#pragma once

#include "host/core/types.h"

#include "game_records/eboot/globals.h"
#include "game_records/eboot/member_function_pointer.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/managed_slot.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/managed_class29.h"
#include "game_records/game_sub/managed_class29_element.h"

// Fields of the base with this class's meaning.
constexpr u32 EFFECT_CLUSTER_TABLE_A = 0x04;                        // in the flags: slots of table A
