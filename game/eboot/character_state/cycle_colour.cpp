// The cycling colour: a colour drifting around a ring of eight key colours as the GameState's
// running counter advances.
#include "game/kit/prelude.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 KEY_COUNT = 8;

}  // namespace

// 0x088dcb00 cycle_colour_get
// The four bytes are assembled in the function's 16-byte frame and read back as one word.
KIT_BODY(cycle_colour_get) {
  KIT_ENTER(cycle_colour_get);
  kit::frame_open(16);
  {
    const u32 h = psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER);
    const u32 i = (h >> 4) & (KEY_COUNT - 1), j = (i + 1) & (KEY_COUNT - 1);
    const f32 t = static_cast<f32>(h & 15) * 0.0625f, u = 1.0f - t;
    for (u32 c = 0; c < 3; ++c) {
      f32 v = static_cast<f32>(psp_load_u8(KEY_COLOURS + 4 * i + c)) * u +
              static_cast<f32>(psp_load_u8(KEY_COLOURS + 4 * j + c)) * t;
      if (v > 255.0f) v = 255.0f;
      psp_store_u8(reg(R_SP) + c, kit::trunc_w(v) & 0xFF);
    }
    psp_store_u8(reg(R_SP) + 3, 255);
    reg(R_V0) = psp_load_u32(reg(R_SP));
  }
  kit::frame_close(16);
  KIT_RETURN();
}

}  // namespace game::eboot
