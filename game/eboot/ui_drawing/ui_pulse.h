// The interface's pulse: a 64-frame sine of the WorkArea frame counter, h = trunc(48 sin) in
// -48 .. 48, from which the pulsing highlights take their green (175 + h) and alpha (h - 65).
#pragma once

#include "game/eboot/loader_3d/interface_pulse.h"
#include "game_records/eboot/work_area.h"
#include "game/kit/prelude.h"
#include "game_records/eboot/globals.h"

inline u32 ui_pulse_amount() {
  const u32 a = (psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FRAME_COUNTER) & 63) << 10;
  const f32 s = game::eboot::pulse::vfpu_sine_radians(static_cast<f32>(a) * game::eboot::pulse::ANGLE16_TO_RADIANS);
  return kit::trunc_w(s * 48.0f);
}
inline u32 ui_pulse_green() { return (kit::sext8(ui_pulse_amount() & 0xFF) + 175) & 0xFF; }
inline u32 ui_pulse_alpha() { return kit::sub(ui_pulse_amount(), 65) & 0xFF; }
