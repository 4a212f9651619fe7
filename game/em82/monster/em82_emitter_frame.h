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
inline constexpr kit::frame_layout EMIT_LAYOUT{
    EMIT_FRAME,
    {{R_RA, EMIT_RA}, {R_S1, EMIT_S1}, {R_S0, EMIT_S0}, {kit::float_reg(20), EMIT_F20},
     {kit::float_reg(21), EMIT_F20 + 4}, {kit::float_reg(22), EMIT_F20 + 8}, {kit::float_reg(23), EMIT_F20 + 12},
     {kit::float_reg(24), EMIT_F20 + 16}, {kit::float_reg(25), EMIT_F20 + 20}, {kit::float_reg(26), EMIT_F20 + 24},
     {kit::float_reg(27), EMIT_F20 + 28}, {kit::float_reg(28), EMIT_F20 + 32}}};

}  // namespace game::em82::emitter_frame
