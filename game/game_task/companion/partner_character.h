// PartnerCharacter: the computer-driven companion of player slot 1 while no network session is
// active, a PlayerCharacter subclass of 5,648 bytes. Below +4544 its fields mean what they mean in
// a PlayerCharacter (object_fields/player_character.h); these are its own.
#pragma once

#include "game/kit/prelude.h"

#include "game/game_task/object_fields/player_character.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {

constexpr u32 PARTNER_CHARACTER_SIZE = 5648;
constexpr u32 PARTNER_KIND = 12;                      // its PLAYER_CHARACTER_KIND

constexpr u32 PARTNER_ABILITIES = 4576;      // u32, low word of the ability bit set
constexpr u32 PARTNER_ABILITIES_HI = 4580;   // u32, high word
constexpr u32 PARTNER_ABILITY_PERIODIC_ROLL = 0x08000000;
constexpr u32 PARTNER_ABILITY_STACKS = 0x80000000;
constexpr u32 PARTNER_IMMUNITY_CHANCE = 4564;  // s8, percent
constexpr u32 PARTNER_ABILITY_POISON_IMMUNE = 0x2;  // in PARTNER_ABILITIES_HI
constexpr u32 PARTNER_ROLL_CHANCE = 4618;    // s8, percent
constexpr u32 PARTNER_LINKED = 4628;         // u32, the local player's character
constexpr u32 PARTNER_SPEED_FACTOR = 4560;   // f32 motion speed factor; a turn step is trunc(it x 1536)
constexpr u32 PARTNER_STEP = 4620;           // u8 step of the scripted sequences and reactions
constexpr u32 PARTNER_TARGET_ID = 4632;      // s16 id (GameActor +1196) of the target, -1 none
constexpr u32 PARTNER_TARGET_PART = 4636;    // u32 the target's part entry to steer by
constexpr u32 PARTNER_FRAME_COUNTER = 5628;  // s16 frame counter of the sequences and reactions
constexpr u32 PARTNER_SEQUENCE_FLAG = 5630;  // s16 flag the scripted sequences raise: 1 inside a finishing sequence's window
constexpr u32 PARTNER_PUSH_COUNT = 5044;     // s16, 0..PARTNER_PUSH_COUNT_MAX frames in a row pushed
constexpr u32 PARTNER_PUSH_COUNT_MAX = 90;
constexpr u32 PARTNER_TIMERS = 5048;         // s16 x PARTNER_TIMER_COUNT, counted down while positive
constexpr u32 PARTNER_TIMER_COUNT = 8;
constexpr u32 PARTNER_IMMUNE = 5064;         // u8, 1: the next frame's hits do no damage
constexpr u32 PARTNER_COLLISION_ON = 5066;   // u8, 1: the collision response runs and its pushes are counted
constexpr u32 PARTNER_KEEP_ON_FLOOR = 5067;  // u8, 1: a position below the floor is raised to it
constexpr u32 PARTNER_PLACED_COUNT = 5068;   // u8, placed task objects counting this partner (8 bits, wrapping)
constexpr u32 PARTNER_LINKED_ACTION = 5069;  // u8, the linked character's PLAYER_CHARACTER_ACTION_NUMBER last frame
constexpr u32 PARTNER_LINKED_POSITION = 5072;  // f32 x 4, its position last frame
constexpr u32 PARTNER_LINKED_REGION = 5088;  // u16, its PLAYER_CHARACTER_AREA last frame
constexpr u32 PARTNER_TRAIL = 5104;          // f32 x 4 per waypoint
constexpr u32 PARTNER_TRAIL_REGIONS = 5520;  // u16 per waypoint
constexpr u32 PARTNER_TRAIL_CAPACITY = 26;
constexpr u32 PARTNER_TRAIL_COUNT = 5572;    // s32, waypoints on the trail
constexpr u32 PARTNER_SIGNAL = 5576;         // u8, the linked character's hit signal handed over
constexpr u32 PARTNER_SIGNAL_LATCH = 5577;   // u8, the signal latched until it can be handed over
constexpr u32 PARTNER_HEALTH_ZERO = 5579;    // u8, set when health reaches 0
constexpr u32 PARTNER_STACK_COUNT = 5581;    // s8, below 8
constexpr u32 PARTNER_STACK_PENDING = 5584;  // u8; the companion's action 0 sets 1 when it hid with no hit points
constexpr u32 PARTNER_TIMER_5588 = 5588;     // s16, counted down while positive

constexpr u32 PARTNER_VT_REPLACE = 64;       // (partner): re-placed when its trail runs out
constexpr u32 PARTNER_VT_HEALTH_CHANGE = 104;  // (partner, signed amount): its health changed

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
  const f32 dz = psp_load_float(record + PLAYER_CHARACTER_POSITION_QUAD + 8) - psp_load_float(point + 8);
  return __builtin_sqrtf(dx * dx + dz * dz);  // sqrt.s
}

// A percentage roll: the draw of random16 (stream 1) below the signed chance byte. 0 or less
// never passes, 100 or more always does.
inline bool partner_roll_passes(u32 draw, u32 chance_byte) {
  return kit::as_signed((draw & 0xFFFF) % 100) < kit::as_signed(kit::sext8(chance_byte));
}
constexpr u32 PARTNER_ROLL_STREAM = 1;

// Status word bits (PLAYER_CHARACTER_MIRROR_BITS of a partner).
constexpr u32 PARTNER_STATUS_POISON = 0x1;
constexpr u32 PARTNER_STATUS_ACTION_35 = 0x2;
constexpr u32 PARTNER_STATUS_ACTION_34 = 0x4;
constexpr u32 PARTNER_STATUS_ACTION_36 = 0x8;
constexpr u32 PARTNER_STATUS_BONUS_A = 0x10;
constexpr u32 PARTNER_STATUS_BONUS_B = 0x20;
constexpr u32 PARTNER_STATUS_STUNNED = 0x800;

// The status-effect timer whose end puts the maximum health back to its base.
constexpr u32 PARTNER_STATUS_MAX_HEALTH = 3;

}  // namespace game::game_task
