// What the lobby's area prop classes share: the destructor's walk of the class tables back down
// to the render-queue node, and the random draws every class takes from stream 1 of the work
// area. Only with the CPU token.
#pragma once

#include "game/kit/prelude.h"

#include "game/eboot/model_world/matrix.h"
#include "game_records/eboot/area_sub_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/area_object.h"
#include "game/game_sub/managed_objects/managed_object_base.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task::area_prop {

// a0 this (may be 0): the area record base's table and then the node's are installed (after
// the class's own, when OWN is not 0); v0 = this. Nothing is freed: the area manager frees it.
inline void destruct(u32 own) {
  const u32 self = kit::reg(R_A0);
  if (self != 0) {
    if (own != 0) psp_store_u32(self + AREA_SUB_RECORD_VTABLE, own);
    psp_store_u32(self + AREA_SUB_RECORD_VTABLE, AREA_PROP_BASE_END_VTABLE);
    psp_store_u32(self + AREA_SUB_RECORD_VTABLE, AREA_PROP_NODE_END_VTABLE);
  }
  kit::reg(R_V0) = self;
}

// The low 16 bits of a draw, and its remainder by N.
inline u32 roll16(u32 roll) { return roll & 0xFFFF; }
inline u32 roll_mod(u32 roll, u32 n) {
  kit::div(roll16(roll), n);
  return guest_regs.hi;
}

// The world matrix of a prop scaled by the three floats at SCALE, turned about x, y and z in turn
// by the angles at ANGLES and moved to the point at POSITION, stored at AT (four rows of four
// floats, the translation in row 3).
inline void store_turned_matrix(u32 at, u32 scale, u32 angles, u32 position) {
  namespace mm = eboot::model_math;
  mm::mat4 m = mm::scale(psp_load_float(scale), psp_load_float(scale + 4), psp_load_float(scale + 8));
  m = mm::rotate3(m, mm::rot_x(psp_load_float(angles)));
  m = mm::rotate3(m, mm::rot_y(psp_load_float(angles + 4)));
  m = mm::rotate3(m, mm::rot_z(psp_load_float(angles + 8)));
  for (u32 i = 0; i < 3; ++i) m.at(3, i) = psp_load_float(position + 4 * i);
  m.at(3, 3) = 1.0f;
  mm::store(at, m);
}

// Copies the 12-byte handler record at CONSTANT into the record at TARGET when any of its words
// is set (a0 clobbered; the call without a site numbered N).
#define AREA_PROP_COPY_HANDLER(N, TARGET, CONSTANT)                                      \
  do {                                                                                   \
    kit::reg(R_A0) = (CONSTANT);                                                         \
    KIT_CALL_NOADDR(N, eboot::member_pointer_is_set);                                    \
    if (kit::reg(R_V0) != 0) {                                                           \
      for (u32 i = 0; i < 12; i += 4) psp_store_u32((TARGET) + i, psp_load_u32((CONSTANT) + i)); \
    }                                                                                    \
  } while (0)

}  // namespace game::lobby_task::area_prop
