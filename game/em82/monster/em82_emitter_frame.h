// The 560-byte guest frame that the em82 emitter's frame handler opens and its shared finish
// closes; the emission patterns run inside it with the emitter in s1 and keep their quads in it.
// Its layout is this translation's choice. Main thread only.
#pragma once

#include "game/kit/prelude.h"

#include "game/game_sub/managed_objects/managed_object_base.h"

namespace game::em82::emitter_frame {

// The spawners' stack words +0..+15; the patterns' quads from +16; the finish's record buffer;
// the saved f20..f28 from +512, s0 +548, s1 +552, ra +556.
constexpr u32 EMIT_FRAME = 560;
constexpr u32 EMIT_ARGS = 0, EMIT_POSITION = 16, EMIT_ROTATION = 32, EMIT_SCALE = 48, EMIT_QUAD = 64,
              EMIT_OFFSET = 80, EMIT_RECORD = 96;
constexpr u32 EMIT_F20 = 512, EMIT_S0 = 548, EMIT_S1 = 552, EMIT_RA = 556;
constexpr int EMIT_FIRST_FLOAT = 20, EMIT_LAST_FLOAT = 28;

inline void emit_frame_open() {
  kit::frame_open(EMIT_FRAME);
  kit::save(R_RA, EMIT_RA);
  kit::save(R_S1, EMIT_S1);
  kit::save(R_S0, EMIT_S0);
  for (int f = EMIT_FIRST_FLOAT; f <= EMIT_LAST_FLOAT; ++f) {
    managed_save_float(f, EMIT_F20 + 4 * static_cast<u32>(f - EMIT_FIRST_FLOAT));
  }
}

inline void emit_frame_close() {
  for (int f = EMIT_FIRST_FLOAT; f <= EMIT_LAST_FLOAT; ++f) {
    managed_restore_float(f, EMIT_F20 + 4 * static_cast<u32>(f - EMIT_FIRST_FLOAT));
  }
  kit::restore(R_S0, EMIT_S0);
  kit::restore(R_S1, EMIT_S1);
  kit::restore(R_RA, EMIT_RA);
  kit::frame_close(EMIT_FRAME);
}

}  // namespace game::em82::emitter_frame
