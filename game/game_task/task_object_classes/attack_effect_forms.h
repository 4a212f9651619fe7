// Steps that several AttackEffect routines share: the point on an owner's joint matrix, the
// landing-point table of the (mapped) current area, the word angle in radians and the owner's
// positioned sound requests. Include after
// the kit headers in a source of namespace game::game_task. Game thread only.
#pragma once

#include "game/kit/prelude.h"

#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/eboot/vec4.h"
#include "game_records/game_task/globals.h"

namespace game::game_task::attack_effect {


// The translation of the joint matrix at m plus the kind's offset turned by its first three rows,
// into the three floats at out.
inline void joint_point(u32 object, u32 m, u32 out) {
  const u32 o = EFFECT_JOINT_OFFSETS + 12 * psp_load_u8(object + TASK_OBJECT_KIND);
  const f32 ox = psp_load_float(o), oy = psp_load_float(o + VEC4_Y), oz = psp_load_float(o + VEC4_Z);
  for (u32 k = 0; k < 3; ++k) {
    const u32 row = m + 16 * k;
    const f32 d = psp_load_float(row) * ox + psp_load_float(row + 4) * oy + psp_load_float(row + 8) * oz;
    psp_store_float(out + 4 * k, psp_load_float(m + 48 + 4 * k) + d);
  }
}

// The 16-byte landing points by the current area id, mapped through the resident tables first.
inline u32 landing_points(u32 area) {
  if (area != 0xFFFF && psp_load_u16(AREA_SIDE_TABLE + 2 * area) != 0 &&
      psp_load_u16(AREA_COUNTERPART_TABLE + 2 * area) != 0xFFFF) {
    area = psp_load_u16(AREA_COUNTERPART_TABLE + 2 * area);
  }
  return area == 179 ? 0x09C09910 : area == 178 ? 0x09C098D0 : area == 177 ? 0x09C09890 : LANDING_POINTS_3;
}

// A signed word angle (65,536 units to the turn, not reduced) in radians.
inline f32 radians(u32 angle) {
  return static_cast<f32>(kit::as_signed(angle)) * 360.0f / 65536.0f / 360.0f * 6.2831855f;
}

}  // namespace game::game_task::attack_effect

// A positioned sound ID of the owner in s1 at the address POSITION with the last argument LAST,
// the owner's draw flags and its kind's signed level byte (calls N1, N2).
#define ATTACK_EFFECT_SOUND(N, ID, POSITION, LAST)                                                              \
  kit::reg(R_A0) = kit::reg(R_S1);                                                                              \
  KIT_CALL_NOADDR(N##1, eboot::model_draw_flags);                                                               \
  kit::reg(R_A3) = kit::reg(R_V0);                                                                              \
  kit::reg(R_A0) = kit::reg(R_S1);                                                                              \
  kit::reg(R_A1) = (ID);                                                                                        \
  kit::reg(R_A2) = kit::sext8(psp_load_u8(ACTOR_KIND_SOUND_BYTES + psp_load_u8(kit::reg(R_S1) + GAME_ACTOR_KIND_BYTE))); \
  kit::reg(R_T0) = 0;                                                                                           \
  kit::reg(R_T1) = (POSITION);                                                                                  \
  kit::reg(R_T2) = (LAST);                                                                                      \
  KIT_CALL_NOADDR(N##2, actor_request_sound)

// The sound manager's receding mark from the velocity of the object in s0 and the point POINT
// (calls N1, N2).
#define ATTACK_EFFECT_LEVEL(N, POINT)                                         \
  kit::reg(R_A0) = psp_load_u32(GAME_STATE_PTR);                              \
  kit::reg(R_A1) = kit::add(kit::reg(R_S0), TASK_OBJECT_VELOCITY);            \
  kit::reg(R_A2) = (POINT);                                                   \
  KIT_CALL_NOADDR(N##1, eboot::vector_to_player_cosine);                      \
  kit::reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);                           \
  guest_regs.f[12] = guest_regs.f[0];                                         \
  KIT_CALL_NOADDR(N##2, eboot::sound_level_byte_set)
