// What the screens' drawing bodies share: the float argument registers, the FPU's ordered
// less-than, truncation toward zero and the argument set-up of one dl_draw_sprite call.
#pragma once

#include "game/kit/prelude.h"

namespace game::download_task::screen_draw {


// a < b as c.lt.s answers it (false for a NaN), leaving the condition bit as the guest does.
inline bool less(f32 a, f32 b) {
  kit::fpu_compare(4, a, b);
  return kit::fpu_condition();
}

inline u32 tr(f32 v) { return kit::trunc_w(v); }

// dl_draw_sprite's arguments: the texel corner (u1, v1) goes to the caller's stack words +0, +4.
inline void sprite_args(u32 colour, u32 texture, u32 left, u32 top, u32 width, u32 height, u32 u0, u32 v0, u32 u1,
                        u32 v1) {
  guest_regs.r[R_A0] = colour;
  guest_regs.r[R_A1] = texture;
  guest_regs.r[R_A2] = left;
  guest_regs.r[R_A3] = top;
  guest_regs.r[R_T0] = width;
  guest_regs.r[R_T1] = height;
  guest_regs.r[R_T2] = u0;
  guest_regs.r[R_T3] = v0;
  psp_store_u32(guest_regs.r[R_SP] + 0, u1);
  psp_store_u32(guest_regs.r[R_SP] + 4, v1);
}

}  // namespace game::download_task::screen_draw
