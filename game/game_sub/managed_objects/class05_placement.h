// A joint-trail point's placement P(i): the slot matrix of class05_slot_matrix with the slot
// offset of class05_slot_offset added along its axes. Computed by the states and the draw.
#pragma once

#include "game/kit/prelude.h"

// M's translation += axis 0 x off.x + axis 1 x off.y + axis 2 x off.z (x, y, z), the matrix at
// `m`, the offset quad at `off`.
inline void class05_apply_offset(u32 m, u32 off) {
  for (u32 r = 0; r < 3; ++r) {
    const f32 along = psp_load_float(m + 4 * r) * psp_load_float(off) + psp_load_float(m + 16 + 4 * r) * psp_load_float(off + 4) +
                      psp_load_float(m + 32 + 4 * r) * psp_load_float(off + 8);
    psp_store_float(m + 48 + 4 * r, psp_load_float(m + 48 + 4 * r) + along);
  }
}

// P(i) into the 64 bytes at M_OFFSET of the frame, with the offset quad at OFF_OFFSET: two calls
// numbered N1 and N2 (a0 must be the object and s-registers hold what the caller keeps).
#define CLASS05_PLACEMENT(N1, N2, OBJECT, INDEX, M_OFFSET, OFF_OFFSET)      \
  do {                                                                      \
    kit::reg(R_A0) = (OBJECT);                                              \
    kit::reg(R_A1) = kit::reg(R_SP) + (OFF_OFFSET);                         \
    kit::reg(R_A2) = (INDEX);                                               \
    KIT_CALL_NOADDR(N1, class05_slot_offset);                               \
    kit::reg(R_A0) = (OBJECT);                                              \
    kit::reg(R_A1) = kit::reg(R_SP) + (M_OFFSET);                           \
    kit::reg(R_A2) = (INDEX);                                               \
    KIT_CALL_NOADDR(N2, class05_slot_matrix);                               \
    class05_apply_offset(kit::reg(R_SP) + (M_OFFSET), kit::reg(R_SP) + (OFF_OFFSET)); \
  } while (0)
