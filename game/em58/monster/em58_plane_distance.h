// The distance in the x-z plane as the em58 handlers take it: both points copied to the frame
// with their y words cleared, then the VFPU distance of the copies.
#pragma once

#include "game/kit/prelude.h"

#include "game/eboot/system_services/vfpu_inline.h"

namespace game::em58::steps {

// a and b: the guest points (4 words); ca and cb: 16-byte places in the caller's frame.
inline f32 plane_distance(u32 a, u32 b, u32 ca, u32 cb) {
  for (u32 i = 0; i < 16; i += 4) {
    psp_store_u32(ca + i, psp_load_u32(a + i));
    psp_store_u32(cb + i, psp_load_u32(b + i));
  }
  psp_store_float(ca + 4, 0.0f);
  psp_store_float(cb + 4, 0.0f);
  return eboot::vfpu_inline::distance(ca, cb);
}

}  // namespace game::em58::steps
