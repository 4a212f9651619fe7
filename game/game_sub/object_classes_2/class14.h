// ManagedClass14: the managed-object class 0x14, the general short-lived effect of up to ten
// parts (EffectPart at +96, 64 bytes apart), each drawn through a draw slot of its own, placed at
// an entity's point, at a joint or at a position; its variant (0-33) picks every per-variant
// step through tables of the overlay's data. Byte offsets. Only with the CPU token.
#pragma once

#include <initializer_list>

#include "host/core/types.h"

#include "game_records/eboot/globals.h"
#include "game_records/eboot/member_function_pointer.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/managed_slot.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/managed_class14.h"
#include "game_records/game_sub/effect_part.h"

namespace game::game_sub::class14 {

inline u32 part_at(u32 object, u32 k) { return object + MANAGED_CLASS14_PARTS + EFFECT_PART_SIZE * k; }

inline bool kind_in(u32 kind, std::initializer_list<u32> kinds) {
  for (u32 k : kinds) {
    if (kind == k) return true;
  }
  return false;
}
// The owner kinds (byte +488) of the two groups whose effects bring companions and points of
// their own: the monsters of group A, and 71, 36 and 2.
inline bool owner_kind_group_a(u32 kind) {
  return kind_in(kind, {82, 78, 40, 34, 44, 26, 22, 46, 21, 39, 20, 47, 17, 45, 15, 43, 14, 49, 41, 11, 8, 38, 6, 37,
                        42, 1});
}
inline bool owner_kind_group_b(u32 kind) { return kind_in(kind, {71, 36, 2}); }

}  // namespace game::game_sub::class14
