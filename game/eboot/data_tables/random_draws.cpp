// Random factors from one draw of random stream 1 (in thousandths and in signed steps of two
// thousandths), and the 16-bit serial counter that never hands out 0xFFFF, the game's "no id".
#include <bit>

#include "game/kit/prelude.h"

#include "game_records/eboot/work_area.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 RANDOM_STREAM = 1;
constexpr u32 THOUSANDTH_BITS = 0x3A83126F;       // 0.001f
constexpr u32 TWO_THOUSANDTHS_BITS = 0x3B03126F;  // 0.002f
constexpr u32 NO_SERIAL = 0xFFFF;

void draw_args() {
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  reg(R_A1) = RANDOM_STREAM;
}

}  // namespace

// 0x088526b4 random_unit_float: f0 = (r & 0x3FF) x 0.001, 0.0 to 1.023. 16-byte frame, ra +12.
KIT_BODY(random_unit_float) {
  KIT_BEGIN(random_unit_float);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  draw_args();
  KIT_CALL_NOADDR(1, random16);
  guest_regs.f[0] = static_cast<f32>(reg(R_V0) & 0x3FF) * std::bit_cast<f32>(THOUSANDTH_BITS);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x088526f8 random_signed_float: f0 = ((r & 0x3FF) - 512) x 0.002, -1.024 to 1.022. Frame as
// random_unit_float's.
KIT_BODY(random_signed_float) {
  KIT_BEGIN(random_signed_float);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  draw_args();
  KIT_CALL_NOADDR(1, random16);
  guest_regs.f[0] = static_cast<f32>(kit::as_signed(kit::sub(reg(R_V0) & 0x3FF, 512))) *
                    std::bit_cast<f32>(TWO_THOUSANDTHS_BITS);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x088520c8 serial16_reset: the serial of record a0 back to 0.
KIT_BODY(serial16_reset) {
  KIT_ENTER(serial16_reset);
  psp_store_u16(reg(R_A0) + GAME_STATE_SERIAL, 0);
  KIT_RETURN();
}

// 0x088520d0 serial16_next: v0 = the next serial of record a0, stored there; 0xFFFF is skipped.
KIT_BODY(serial16_next) {
  KIT_ENTER(serial16_next);
  psp_store_u16(reg(R_A0) + GAME_STATE_SERIAL, psp_load_u16(reg(R_A0) + GAME_STATE_SERIAL) + 1);
  if (psp_load_u16(reg(R_A0) + GAME_STATE_SERIAL) == NO_SERIAL) psp_store_u16(reg(R_A0) + GAME_STATE_SERIAL, 0);
  reg(R_V0) = psp_load_u16(reg(R_A0) + GAME_STATE_SERIAL);
  KIT_RETURN();
}

}  // namespace game::eboot
