// The turn that makes a drawn matrix face the viewer: its rotation rows times the upper-left
// 3 x 3 of the camera's matrix at +3200. Shared by the camera-facing draws of the classes.
#pragma once

#include "game/kit/prelude.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/camera.h"

namespace game::game_sub::camera_facing {

// Row j of the first three floats of rows 0 to 2 of the matrix at m becomes row j of M3 x R, R
// the first three floats of the three 16-byte rows at guest address r; the fourth floats and
// row 3 stay.
inline void turn_by_rows(u32 m, u32 r) {
  f32 out[3][3];
  for (u32 j = 0; j < 3; ++j) {
    for (u32 k = 0; k < 3; ++k) {
      f32 s = psp_load_float(m + 16 * j) * psp_load_float(r + 4 * k);
      s = s + psp_load_float(m + 16 * j + 4) * psp_load_float(r + 16 + 4 * k);
      s = s + psp_load_float(m + 16 * j + 8) * psp_load_float(r + 32 + 4 * k);
      out[j][k] = s;
    }
  }
  for (u32 j = 0; j < 3; ++j) {
    for (u32 k = 0; k < 3; ++k) psp_store_float(m + 16 * j + 4 * k, out[j][k]);
  }
}

// The same with the camera's three rows at ROWS.
inline void face_camera_rows(u32 m, u32 rows) { turn_by_rows(m, psp_load_u32(CAMERA_PTR) + rows); }

// The same with the camera's orientation at +3200.
inline void face_camera(u32 m) { face_camera_rows(m, CAMERA_TO_WORLD); }

}  // namespace game::game_sub::camera_facing
