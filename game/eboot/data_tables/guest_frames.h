// Frame and argument helpers shared by the data-table routines: saving ra and a run of
// s-registers, the 16-byte frame that keeps the GameState in s0, and the arguments of a
// progress-flag call and of a draw from random stream 1.
#pragma once

#include "game/kit/prelude.h"

#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"

namespace game::eboot::data_tables {

// ra at RA_AT and s0.. s(COUNT - 1) from FIRST_AT up, one word each.
inline void save_registers(u32 ra_at, u32 first_at, u32 count) {
  kit::save(R_RA, ra_at);
  for (u32 i = 0; i < count; ++i) kit::save(R_S0 + i, first_at + 4 * i);
}
inline void restore_registers(u32 ra_at, u32 first_at, u32 count) {
  for (u32 i = 0; i < count; ++i) kit::restore(R_S0 + i, first_at + 4 * i);
  kit::restore(R_RA, ra_at);
}

// A 16-byte frame with s0 +8 and ra +12; each site then sets s0 from a0 (the GameState).
inline constexpr kit::frame_layout FRAME16_S0{16, {{R_RA, 12}, {R_S0, 8}}};
// A progress-flag call on the GameState in s0.
inline void progress_flag_args(u32 flag) {
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = flag;
}

// random16 on the WorkArea, stream 1.
inline void stream1_draw_args() {
  kit::reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  kit::reg(R_A1) = 1;
}

}  // namespace game::eboot::data_tables
