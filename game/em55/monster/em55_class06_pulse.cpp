// The em55 class-0x06 pulse: one class-0x06 object 50 units above its owner every 60 frames of
// the GameState's counter. Main thread only, while em55 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"
#include "kit_gen/em55.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace game::em55 {
namespace {

using kit::reg;

constexpr u32 PULSE_PERIOD = 60;
constexpr f32 PULSE_HEIGHT = 50.0f;

}  // namespace

// 0x09d20660 em55_class06_pulse: a0 the owner, passed on. 32-byte frame: the point (0, 50, 0, 0)
// +0, ra +28.
constexpr kit::frame_layout EM55_CLASS06_PULSE_FRAME{32, {{R_RA, 28}}};
KIT_BODY(em55_class06_pulse) {
  KIT_BEGIN(em55_class06_pulse);
  KIT_FRAME_OPEN(EM55_CLASS06_PULSE_FRAME);
  if (psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER) % PULSE_PERIOD == 0) {
    psp_store_float(reg(R_SP), 0.0f);
    psp_store_float(reg(R_SP) + 4, PULSE_HEIGHT);
    psp_store_float(reg(R_SP) + 8, 0.0f);
    psp_store_float(reg(R_SP) + 12, 0.0f);
    reg(R_A1) = 3;
    reg(R_A2) = 0;
    reg(R_A3) = reg(R_SP);
    guest_regs.f[12] = 1.0f;
    KIT_CALL_NOADDR(1, game_sub::spawn_class06_at_position);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em55
