// The em54 task objects' angle and vector helpers: a game angle word turned into radians in the
// game's own order of operations, its VFPU sine and cosine, and the turns of a vector about the
// X and Y axes that the objects' launch and sub-record code applies. Game thread only.
#pragma once

#include "game/kit/prelude.h"

#include "game/eboot/loader_3d/interface_pulse.h"

namespace game::em54::geometry {

// An angle word (65536ths of a turn, read signed) in radians: (w x 360 / 65536) / 360 x 2 pi.
inline f32 radians_of(u32 word) {
  return static_cast<f32>(kit::as_signed(word)) * 360.0f / 65536.0f / 360.0f * 6.2831855f;
}
inline f32 sine_of(u32 word) { return eboot::pulse::vfpu_trig(eboot::pulse::VSIN, radians_of(word)); }
inline f32 cosine_of(u32 word) { return eboot::pulse::vfpu_trig(eboot::pulse::VCOS, radians_of(word)); }

// Turns the vector at v (x, y, z; the fourth float unchanged) about X by the angle word.
inline void turn_about_x(u32 v, u32 angle) {
  const f32 s = sine_of(angle), c = cosine_of(angle);
  const f32 y = psp_load_float(v + 4), z = psp_load_float(v + 8);
  psp_store_float(v + 4, y * c - z * s);
  psp_store_float(v + 8, y * s + z * c);
}
// Turns the vector at v about Y by the angle word.
inline void turn_about_y(u32 v, u32 angle) {
  const f32 s = sine_of(angle), c = cosine_of(angle);
  const f32 x = psp_load_float(v), z = psp_load_float(v + 8);
  psp_store_float(v, x * c + z * s);
  psp_store_float(v + 8, z * c - x * s);
}

}  // namespace game::em54::geometry
