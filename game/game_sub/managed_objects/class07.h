// ManagedClass07, the owner-attached effect: 208 bytes, six variants; the fields its set-up,
// update, draw and render share.
#pragma once

#include "game/kit/prelude.h"

#include "game_records/eboot/globals.h"
#include "game_records/eboot/member_function_pointer.h"
#include "game_records/game_sub/managed_slot.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/managed_class07.h"
#include "game_records/game_sub/globals.h"

// Joint-offset placement: position i = M[3][i] + o.x M[0][i] + o.y M[1][i] + o.z M[2][i];
// w = M[3][3]. M and the offset o are guest addresses.
inline void class07_place_at_joint(u32 object, u32 m, u32 offset) {
  for (u32 i = 0; i < 3; ++i) {
    const f32 sum = psp_load_float(offset) * psp_load_float(m + 4 * i) +
                    psp_load_float(offset + 4) * psp_load_float(m + 16 + 4 * i) +
                    psp_load_float(offset + 8) * psp_load_float(m + 32 + 4 * i);
    psp_store_float(object + MANAGED_OBJECT_POSITION + 4 * i, psp_load_float(m + 48 + 4 * i) + sum);
  }
  psp_store_u32(object + MANAGED_OBJECT_POSITION_W, psp_load_u32(m + 60));
}
