// The game's default GE render state: every bucket emptied, then one list on draw chain 1 that
// sets viewport, depth range, scissor, tests, blending, texturing, lights and fog.
#include "game/kit/prelude.h"

#include <bit>

#include "game/eboot/loader_3d/render_system.h"
#include "game/eboot/graphics_base/ge_list.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/camera.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 GE_VIEWPORT_SCALE_X = 0x42000000;
constexpr u32 RENDER_STATE_CHAIN = 1;
constexpr f32 FOG_FAR_FACTOR = 65000.0f;

// Words 7 to 23, before the dither preset.
constexpr u32 STATE_BEFORE_DITHER[] = {
    0xD6000000, 0xD700FFFF, 0xD4000000, 0xD50441E0, 0x4C007100, 0x4D007780, 0x22000001, 0xDBFFC007, 0x21000001,
    0xDF000032, 0x27000000, 0xD8000000, 0xDAFFFFFF, 0x24000000, 0x23000001, 0xDE000005, 0x20000000};
// Words 29 to 66, after it.
constexpr u32 STATE_AFTER_DITHER[] = {
    0x25000000, 0x28000000, 0x1D000000, 0x1C000001, 0x50000001, 0x5C000000, 0x5D0000FF, 0x54000000,
    0x57000000, 0x5B000000, 0xC0000000, 0xC6000101, 0xC9000100, 0xC7000000, 0x4A000000, 0x4B000000,
    0x483F8000, 0x493F8000, 0x5E000000, 0x17000000, 0x18000001, 0x90000000, 0x8F000000, 0x91000000,
    0x19000001, 0x93000000, 0x92000000, 0x94000000, 0x1A000001, 0x96000000, 0x95000000, 0x97000000,
    0x1B000000, 0x99000000, 0x98000000, 0x9A000000, 0x1F000000, 0xCF000000};
constexpr u32 GE_FOG_END = 0xCD000000;
constexpr u32 GE_FOG_RANGE = 0xCE000000;

u32 ge_float(f32 value) { return std::bit_cast<u32>(value) >> 8; }

}  // namespace

// 0x0884b284 render_state_reset
// The frame (16 bytes, ra at 12, s0 at 8 holding the object) is this translation's choice.
KIT_BODY(render_state_reset) {
  KIT_ENTER(render_state_reset);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S0, 8);
  reg(R_S0) = reg(R_A0);
  reg(R_A2) = RENDER_PASS_BUCKET_COUNTS;
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(1, psp_func_0884BB0C);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = RENDER_STATE_CHAIN;
  KIT_CALL_NOADDR(2, render_list_begin);
  if (reg(R_V0) != 0) {
    const u32 camera = psp_load_u32(CAMERA_PTR);
    for (u32 i = 0; i < 6; ++i) {
      ge_emit((GE_VIEWPORT_SCALE_X + (i << 24)) | psp_load_u32(camera + CAMERA_VIEWPORT_SCALE + 4 * i) >> 8);
    }
    for (const u32 word : STATE_BEFORE_DITHER) ge_emit(word);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(3, ge_write_preset);
    for (const u32 word : STATE_AFTER_DITHER) ge_emit(word);
    const f32 far = psp_load_float(psp_load_u32(GRAPHICS_SYSTEM_PTR)) * FOG_FAR_FACTOR;
    ge_emit(GE_FOG_END | ge_float(far));
    // The guest computes the fog range as far - far, 1.0 in place of 0.0, and sends its
    // reciprocal: 1.0 for every finite far.
    f32 range = far - far;
    if (range == 0.0f) range = 1.0f;
    ge_emit(GE_FOG_RANGE | ge_float(1.0f / range));
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(4, render_list_end);
  }
  kit::restore(R_S0, 8);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
}

}  // namespace game::eboot
