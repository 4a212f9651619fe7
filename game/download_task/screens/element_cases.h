// What the content cases of dl_elem_draw share: they run inside its 1,008-byte frame with
// s0 = the element, f23 / f22 = X0 / Y0 and f21 / f20 = X1 / Y1 (the screen rectangle), and
// leave through its common exit.
#pragma once

#include "game/kit/prelude.h"

#include "game/download_task/screens/draw_helpers.h"
#include "game_records/download_task/dl_proc_node.h"

namespace game::download_task::elem_case {

// dl_elem_draw's frame: ra +44, s3..s0 at +40..+28, f23..f20 at +24..+12, the two 480-byte
// scratch buffers of the cases at +48 and +528.
constexpr u32 FRAME = 1008, FRAME_RA = 44, FRAME_S0 = 28, FRAME_F20 = 12;
constexpr u32 SCRATCH_A = 48, SCRATCH_B = 528;

inline f32 x0() { return screen_draw::freg(23); }
inline f32 y0() { return screen_draw::freg(22); }
inline f32 x1() { return screen_draw::freg(21); }
inline f32 y1() { return screen_draw::freg(20); }
inline u32 elem() { return guest_regs.r[R_S0]; }

// dl_draw_text's arguments for the element: a0 = +7, a1 = colour, a2 = +8, a3 = the size.
inline void text_args(u32 colour, u32 text, f32 x, f32 y) {
  const u32 e = elem();
  guest_regs.r[R_A0] = psp_load_u8(e + DL_PROC_NODE_TEXT_STYLE);
  guest_regs.r[R_A1] = colour;
  guest_regs.r[R_A2] = psp_load_u8(e + DL_PROC_NODE_FACING);
  guest_regs.r[R_A3] = psp_load_u8(e + DL_PROC_NODE_FONT_SIZE);
  guest_regs.r[R_T0] = text;
  screen_draw::freg(12) = x;
  screen_draw::freg(13) = y;
}

inline void rect_args(u32 colour, f32 a, f32 b, f32 c, f32 d) {
  guest_regs.r[R_A0] = colour;
  screen_draw::freg(12) = a;
  screen_draw::freg(13) = b;
  screen_draw::freg(14) = c;
  screen_draw::freg(15) = d;
}

// The restores of dl_elem_draw's epilogue, before its return.
inline void close_frame() {
  for (u32 i = 0; i < 4; ++i)
    screen_draw::freg(20 + static_cast<int>(i)) = psp_load_float(guest_regs.r[R_SP] + FRAME_F20 + 4 * i);
  for (u32 i = 0; i < 4; ++i) kit::restore(R_S0 + static_cast<int>(i), FRAME_S0 + 4 * i);
  kit::restore(R_RA, FRAME_RA);
  kit::frame_close(FRAME);
}

}  // namespace game::download_task::elem_case
