// Steps that several AttackEffect routines share: the point on an owner's joint matrix, the
// landing-point table of the (mapped) current area and the word angle in radians. Include after
// the kit headers in a source of namespace game::game_task. Game thread only.
#pragma once

#include "game/kit/prelude.h"

#include "game_records/eboot/task_object.h"

namespace game::game_task::attack_effect {

constexpr u32 JOINT_OFFSETS = 0x09C0AAC8;  // three floats per kind, in the joint's own axes
constexpr u32 AREA_MAPPED_FLAGS = 0x09CE5008, AREA_MAPPED_IDS = 0x09CE5220;
constexpr u32 LANDING_POINTS_3 = 0x09C09860;  // three points; the three areas below have four

// The translation of the joint matrix at m plus the kind's offset turned by its first three rows,
// into the three floats at out.
inline void joint_point(u32 object, u32 m, u32 out) {
  const u32 o = JOINT_OFFSETS + 12 * psp_load_u8(object + TASK_OBJECT_KIND);
  const f32 ox = psp_load_float(o), oy = psp_load_float(o + 4), oz = psp_load_float(o + 8);
  for (u32 k = 0; k < 3; ++k) {
    const u32 row = m + 16 * k;
    const f32 d = psp_load_float(row) * ox + psp_load_float(row + 4) * oy + psp_load_float(row + 8) * oz;
    psp_store_float(out + 4 * k, psp_load_float(m + 48 + 4 * k) + d);
  }
}

// The 16-byte landing points by the current area id, mapped through the resident tables first.
inline u32 landing_points(u32 area) {
  if (area != 0xFFFF && psp_load_u16(AREA_MAPPED_FLAGS + 2 * area) != 0 &&
      psp_load_u16(AREA_MAPPED_IDS + 2 * area) != 0xFFFF) {
    area = psp_load_u16(AREA_MAPPED_IDS + 2 * area);
  }
  return area == 179 ? 0x09C09910 : area == 178 ? 0x09C098D0 : area == 177 ? 0x09C09890 : LANDING_POINTS_3;
}

// A signed word angle (65,536 units to the turn, not reduced) in radians.
inline f32 radians(u32 angle) {
  return static_cast<f32>(kit::as_signed(angle)) * 360.0f / 65536.0f / 360.0f * 6.2831855f;
}

}  // namespace game::game_task::attack_effect
