// ManagedClass06, the joint-attached element effect: 496 bytes; up to six ManagedClass06Record
// records from +96 (their number the i16 at CLASS06_RECORD_COUNTS + 2 x variant) and the
// spawner's vector at +480. Its fields are in the record table; here the class's names for the
// class-defined bytes of its ManagedObject base.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/managed_class06.h"
#include "game_records/game_sub/managed_class06_record.h"
#include "game_records/game_sub/managed_object.h"

constexpr u32 CLASS06_LEVEL = MANAGED_OBJECT_BYTE_41;    // set by the spawner
constexpr u32 CLASS06_JOINT = MANAGED_OBJECT_BYTE_42;    // the owner joint followed
constexpr u32 CLASS06_STATE = MANAGED_OBJECT_BYTE_43;    // 255 ending
constexpr u32 CLASS06_COUNTER = MANAGED_OBJECT_HALF_56;  // the update counter
