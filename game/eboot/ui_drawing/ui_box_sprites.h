// The pieces of the boxes and frames built from sprites: a corner at its natural size and an
// area piece that shows the sprite's texels 1:1 over a rectangle, drawn white when the alpha is
// 255 and in 8888 with that alpha otherwise. The area's stack arguments go to the caller's
// sp + 0 and + 4.
#pragma once

#include "game/kit/prelude.h"

constexpr u32 UI_PIECE_OPAQUE = 255;

inline void ui_corner_args(u32 context, u32 alpha, u32 x, u32 y, u32 sprite) {
  kit::reg(R_A0) = context;
  kit::reg(R_A1) = x;
  kit::reg(R_A2) = y;
  if (alpha == UI_PIECE_OPAQUE) {
    kit::reg(R_A3) = sprite;
  } else {
    kit::reg(R_A3) = 255;
    kit::reg(R_T0) = 255;
    kit::reg(R_T1) = 255;
    kit::reg(R_T2) = alpha;
    kit::reg(R_T3) = sprite;
  }
}
inline void ui_area_args(u32 context, u32 alpha, u32 x, u32 y, u32 w, u32 h, u32 sprite) {
  kit::reg(R_A0) = context;
  kit::reg(R_A1) = x;
  kit::reg(R_A2) = y;
  kit::reg(R_A3) = w;
  kit::reg(R_T0) = h;
  if (alpha == UI_PIECE_OPAQUE) {
    kit::reg(R_T1) = sprite;
  } else {
    kit::reg(R_T1) = 255;
    kit::reg(R_T2) = 255;
    kit::reg(R_T3) = 255;
    psp_store_u32(kit::reg(R_SP), alpha);
    psp_store_u32(kit::reg(R_SP) + 4, sprite);
  }
}

// The calls for the arguments above; N numbers the two calls in the body.
#define UI_CORNER_CALL(N, alpha)                  \
  if ((alpha) == UI_PIECE_OPAQUE) {               \
    KIT_CALL_NOADDR(N##1, ui_sprite_draw);        \
  } else {                                        \
    KIT_CALL_NOADDR(N##2, ui_sprite_draw_rgba);   \
  }
#define UI_AREA_CALL(N, alpha)                      \
  if ((alpha) == UI_PIECE_OPAQUE) {                 \
    KIT_CALL_NOADDR(N##1, ui_sprite_draw_area);     \
  } else {                                          \
    KIT_CALL_NOADDR(N##2, ui_sprite_draw_area_rgba); \
  }
