// ManagedClass17: the managed-object class 0x17, small objects roaming a circular home area that
// go for a class-0x16 float lying in it, engage it and may be held by it. Byte offsets and the
// class's game data. Only with the CPU token.
#pragma once
#include "game_records/game_sub/globals.h"

#include "host/core/types.h"

#include "game/game_sub/object_classes_2/class16.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/member_function_pointer.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/managed_slot.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/game_sub/managed_class17.h"
#include "game_records/game_sub/class17_group_record.h"
#include "game_records/game_sub/class17_variant_record.h"

namespace game::game_sub::class17 {

// Class17VariantRecord: 12 bytes per variant in game_sub data.
inline u32 variant_record(u32 v) { return VARIANT_RECORDS + CLASS17_VARIANT_RECORD_SIZE * v; }

}  // namespace game::game_sub::class17
