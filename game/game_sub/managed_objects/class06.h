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
