// ManagedClass19: the managed-object class 0x19, a short-lived group of up to eight drawn
// elements that the lobby attaches to one of its characters; the kind (0 to 8) picks the place,
// the elements' start values, curves and drawing from the overlay's tables. Byte offsets and the
// class's game data. Only with the CPU token.
#pragma once

#include "game/kit/prelude.h"

#include "game_records/eboot/globals.h"
#include "game_records/eboot/member_function_pointer.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/managed_slot.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/managed_class19.h"
#include "game_records/game_sub/class19_element.h"

namespace game::game_sub::class19 {

inline u32 element_count(u32 object) { return kit::sext16(psp_load_u16(CLASS19_ELEMENT_COUNTS + 2 * psp_load_u8(object + MANAGED_OBJECT_VARIANT))); }

// The point of a joint matrix J at a local offset: ox J0 + oy J1 + oz J2 + J3, into DEST.
inline void joint_point(u32 j, f32 ox, f32 oy, f32 oz, u32 dest) {
  for (u32 k = 0; k < 12; k += 4) {
    f32 v = ox * psp_load_float(j + k) + oy * psp_load_float(j + 16 + k);
    v = v + oz * psp_load_float(j + 32 + k);
    psp_store_float(dest + k, v + psp_load_float(j + 48 + k));
  }
}

}  // namespace game::game_sub::class19
