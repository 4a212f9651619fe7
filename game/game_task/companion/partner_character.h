// The routines the companion's partner routines share: their guest frames, distances and rolls.
// The companion is a CompanionCharacter (game_records/eboot/companion_character.h), a
// PlayerCharacter subclass of 5,648 bytes whose fields below +4544 mean what they mean in a
// PlayerCharacter.
#pragma once

#include "game/kit/prelude.h"

#include "game/game_task/object_fields/player_character.h"
#include "game_records/eboot/companion_character.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/vec4.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {

// A guest frame of the partner's routines: s0 onward (s_count registers) from s_slot, ra at
// ra_slot, f20 onward (f_count registers) from f_slot, each 4 bytes on from the one before.
struct PartnerFrame {
  u32 size, s_slot, s_count, ra_slot, f_slot, f_count;
};
inline void partner_frame_open(const PartnerFrame& f) {
  kit::frame_open(f.size);
  kit::save(R_RA, f.ra_slot);
  for (u32 k = 0; k < f.s_count; ++k) kit::save(static_cast<int>(R_S0 + k), f.s_slot + 4 * k);
  for (u32 k = 0; k < f.f_count; ++k) psp_store_float(kit::reg(R_SP) + f.f_slot + 4 * k, guest_regs.f[20 + k]);
}
// Restores the saved registers but ra and releases the frame.
inline void partner_frame_release(const PartnerFrame& f) {
  for (u32 k = 0; k < f.f_count; ++k) guest_regs.f[20 + k] = psp_load_float(kit::reg(R_SP) + f.f_slot + 4 * k);
  for (u32 k = 0; k < f.s_count; ++k) kit::restore(static_cast<int>(R_S0 + k), f.s_slot + 4 * k);
  kit::frame_close(f.size);
}
inline void partner_frame_close(const PartnerFrame& f) {
  kit::restore(R_RA, f.ra_slot);
  partner_frame_release(f);
}

// The frames in which the entries of the partner's longer routines run, which those entries
// release: the damage and status intake; the eight-state sequence; the target sequence, with the
// steering's point vector; the nearest-target scans, with the part's position; the two target
// predicates.
constexpr PartnerFrame PARTNER_DAMAGE_FRAME{160, 144, 3, 156, 0, 0};
constexpr PartnerFrame PARTNER_SEQ8_FRAME{336, 304, 3, 316, 320, 2};
constexpr PartnerFrame PARTNER_TSEQ_FRAME{64, 44, 4, 60, 0, 0};
constexpr u32 PARTNER_TSEQ_VECTOR = 16;  // 16-byte aligned
constexpr PartnerFrame PARTNER_SCAN_FRAME{128, 64, 8, 96, 100, 3};
constexpr u32 PARTNER_SCAN_POINT = 16;   // f32 x 4
constexpr PartnerFrame PARTNER_EXCLUDED_FRAME{16, 0, 3, 12, 0, 0};

// The horizontal distance (x and z) from the record's position to a point.
inline f32 partner_horizontal_distance(u32 record, u32 point) {
  const f32 dx = psp_load_float(record + PLAYER_CHARACTER_POSITION_QUAD) - psp_load_float(point);
  const f32 dz = psp_load_float(record + PLAYER_CHARACTER_Z) - psp_load_float(point + VEC4_Z);
  return __builtin_sqrtf(dx * dx + dz * dz);  // sqrt.s
}

// A percentage roll: the draw of random16 (stream 1) below the signed chance byte. 0 or less
// never passes, 100 or more always does.
inline bool partner_roll_passes(u32 draw, u32 chance_byte) {
  return kit::as_signed((draw & 0xFFFF) % 100) < kit::as_signed(kit::sext8(chance_byte));
}
constexpr u32 PARTNER_ROLL_STREAM = 1;

// The status-effect timer whose end puts the maximum health back to its base.
constexpr u32 PARTNER_STATUS_MAX_HEALTH = 3;

}  // namespace game::game_task
