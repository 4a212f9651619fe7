// ManagedClass11: the managed-object class 0x11, an effect of up to five records
// (Class11Record at +96, 64 bytes apart), each drawn as a camera-facing mesh through its own
// ManagedSlot; its variant (0-34) selects the placement, records, motion and look. Byte
// offsets. Only with the CPU token.
#pragma once

#include "game/kit/prelude.h"

#include "game_records/eboot/globals.h"
#include "game_records/eboot/member_function_pointer.h"
#include "game_records/game_sub/managed_slot.h"
#include "game_records/game_sub/object_manager.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/managed_class11.h"
#include "game_records/game_sub/class11_record.h"

namespace game::game_sub::class11 {

inline u32 record_at(u32 object, u32 i) { return object + MANAGED_CLASS11_RECORDS + CLASS11_RECORD_SIZE * i; }
inline u32 variant(u32 object) { return psp_load_u8(object + MANAGED_OBJECT_VARIANT); }
// A record count cut to the five records the object holds: a larger count from the game's
// table or a spawner's parameter would walk past the object.
inline u32 held_count(u32 n) { return kit::as_signed(n) > static_cast<s32>(MANAGED_CLASS11_MAX_RECORDS) ? MANAGED_CLASS11_MAX_RECORDS : n; }
// The variant's record count as the table gives it (signed), at most five.
inline u32 table_count(u32 object) { return held_count(kit::sext16(psp_load_u16(CLASS11_COUNTS + 2 * variant(object)))); }
// The record count: the table's, but for variant 3 the spawner's +41, 0 counting as 1.
inline u32 record_count(u32 object) {
  if (variant(object) != MANAGED_CLASS11_VARIANT_COUNTED) return table_count(object);
  const u32 n = psp_load_u8(object + MANAGED_CLASS11_PARAM);
  return n == 0 ? 1 : held_count(n);
}
// A count as a loop bound: 0 for a count of 0 or less.
inline u32 loop_count(u32 n) { return kit::as_signed(n) > 0 ? n : 0; }

}  // namespace game::game_sub::class11

namespace game::game_sub::class11 {

// The per-slot draw (class11_draw_record, its draw kinds and its closing steps, which share one
// activation): s0 the slot, s1 the object, s2 the record, s3 the mesh, s4 the blend mode, s6
// the model record (table A), s7 its second record (table B), a3 the rotation order code on
// entry to a draw kind; the rest in the frame, at these offsets from sp.
constexpr u32 DRAW_FRAME = 288;
constexpr u32 DRAW_POINT = 112;    // 3 x f32, a translation of a kind's own
constexpr u32 DRAW_SCALE = 128;    // 4 x f32
constexpr u32 DRAW_ANGLES = 144;   // 3 x f32 radians; a kind writes only the one its order uses
constexpr u32 DRAW_MATRIX = 160;   // 4 x 4 f32
constexpr u32 DRAW_COLOUR = 252;   // u32 colour word
constexpr u32 DRAW_SAVE_S0 = 256, DRAW_SAVE_S1 = 260, DRAW_SAVE_S2 = 264, DRAW_SAVE_S3 = 268, DRAW_SAVE_S4 = 272,
              DRAW_SAVE_S6 = 276, DRAW_SAVE_S7 = 280, DRAW_SAVE_RA = 284;

}  // namespace game::game_sub::class11
