// ManagedObject0c: the managed-object class 0x0c (544 bytes), one effect or marker whose look and
// behaviour its variant byte chooses (meshes, a billboard, a dropped item, puffs); its 64-byte
// sub-records, the task point it publishes and the held-item records of its drop variant.
// Byte offsets; the fields the ManagedObject base defines keep their names there.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/managed_object0c.h"
#include "game_records/game_sub/managed_object0c_sub.h"
#include "game_records/game_sub/task_point_record.h"
#include "game_records/game_sub/held_item_record.h"

namespace game::game_sub::class0c {

// ManagedObject0cSub (64 bytes).
inline u32 sub_at(u32 object, u32 i) { return object + MANAGED_OBJECT0C_SUBS + MANAGED_OBJECT0C_SUB_SIZE * i; }

}  // namespace game::game_sub::class0c
