// The draw matrix the area-record leaf classes start from: the identity in 16-byte rows with the
// translation row's x, y and z taken from a position in guest memory (its fourth element stays 1).
#pragma once

#include "game/kit/prelude.h"

inline void area_leaf_matrix_at(u32 matrix, u32 position) {
  for (u32 i = 0; i < 16; ++i) psp_store_float(matrix + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
  for (u32 i = 0; i < 3; ++i) psp_store_u32(matrix + 48 + 4 * i, psp_load_u32(position + 4 * i));
}
