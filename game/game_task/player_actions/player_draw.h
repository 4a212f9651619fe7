// What the character's posing and item drawing share: the end key of the frame-keyed tables, the
// shared model and draw records of game_sub's ObjectManager, the GE state words that follow each
// body part and the VFPU's quarter-turn sine and cosine. Main thread only.
#pragma once

#include <bit>

#include "game/kit/prelude.h"

#include "game_records/eboot/game_state.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game/game_task/object_fields/player_character.h"
#include "game_records/eboot/character_param_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/model_data_block.h"
#include "game_records/eboot/model_material.h"
#include "game_records/eboot/model_instance.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_sub/object_manager.h"

namespace game::game_task {

// A key whose frame lies strictly between these ends a curve, track or pair table.
constexpr f32 CURVE_END_LOW = std::bit_cast<f32>(0xBF8020C5u);   // -1.001
constexpr f32 CURVE_END_HIGH = std::bit_cast<f32>(0xBF7FBE77u);  // -0.999
inline bool curve_end_key(f32 frame) { return CURVE_END_LOW < frame && frame < CURVE_END_HIGH; }

// game_sub's ObjectManager: the model every held item and prop is a mesh group of (the first
// ModelInstance of its first model set, +16 its origin quad) and its draw record.
constexpr u32 SHARED_MODEL_RECORD = OBJECT_MANAGER_SET1_MODELS;
constexpr u32 SHARED_DRAW_RECORD = OBJECT_MANAGER_SET1_DRAWS;
constexpr u32 SHARED_MODEL_ORIGIN = 16;
constexpr u32 MATERIAL_RECORD_SIZE = 16;  // bytes +0..+2 colour, +3 alpha, +4..+6 second colour

// The pose routine's frame words that name the pose objects.
constexpr u32 POSE_FRAME_SIZE = 1024;
constexpr u32 POSE_SLOT_OBJECT_B = 72;     // word: character + 4288
constexpr u32 POSE_SLOT_OBJECT_A = 76;     // word: character + 3968
constexpr u32 POSE_SLOT_RA = 60;

// The state words appended after every drawn body part: texture offsets U and V of 0, the fixed
// blend colour white, and for an opaque character alpha blending off and the alpha test >= 0xC0.
inline void body_part_state_words(u32 pc) {
  ge_emit(0x4A000000);
  ge_emit(0x4B000000);
  ge_emit(0xE0FFFFFF);
  if (psp_load_u8(pc + PLAYER_CHARACTER_DRAW_ALPHA) == 255) {
    ge_emit(0x21000000);
    ge_emit(0xDBFFC007);
  }
}

// A 4x4 identity matrix at m.
inline void store_identity(u32 m) {
  for (u32 i = 0; i < 16; ++i) psp_store_float(m + 4 * i, i % 5 == 0 ? 1.0f : 0.0f);
}

// The VFPU's sine and cosine of an angle in radians: the angle times its constant 2/pi, then
// the quarter-turn function (vunary 8 and 9), on S000.
constexpr f32 VFPU_TWO_OVER_PI = std::bit_cast<f32>(0x3F22F983u);
inline f32 vfpu_quarter(u32 op, f32 radians) {
  psp_vfpu_write_reg(0, std::bit_cast<u32>(radians * VFPU_TWO_OVER_PI));
  psp_vfpu_vunary(op, 0, 0, 1);
  return std::bit_cast<f32>(psp_vfpu_read_reg(0));
}
inline f32 vfpu_sin(f32 radians) { return vfpu_quarter(8, radians); }
inline f32 vfpu_cos(f32 radians) { return vfpu_quarter(9, radians); }

// The turn the pose code writes into the first three floats of rows 0-2 of a 4x4 matrix at m:
// about x by ax, then y by ay, then z by az (each row the image of one axis), with the VFPU's
// sines and cosines and the products in the guest's order; the fourth floats and row 3 stay.
inline void write_turn_rows(u32 m, f32 ax, f32 ay, f32 az) {
  const f32 sx = vfpu_sin(ax), cx = vfpu_cos(ax);
  const f32 sy = vfpu_sin(ay), cy = vfpu_cos(ay);
  const f32 sz = vfpu_sin(az), cz = vfpu_cos(az);
  const f32 rows[3][3] = {
      {cz * cy, sz * cy, -sy},
      {(sy * cz) * sx - sz * cx, cz * cx + (sy * sz) * sx, sx * cy},
      {sx * sz + (sy * cz) * cx, (sy * sz) * cx - sx * cz, cy * cx},
  };
  for (u32 r = 0; r < 3; ++r) {
    for (u32 c = 0; c < 3; ++c) psp_store_float(m + 16 * r + 4 * c, rows[r][c]);
  }
}

}  // namespace game::game_task
