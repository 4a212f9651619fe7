// The steps every screen draw handler shares: the window frame over the node's rectangle, a
// message block centred on the screen, the content routine with a0 = the node, and the text
// state's reset. The node lives in the saved register the handler names.
#pragma once

#include "game/kit/prelude.h"

#include "game/download_task/screens/draw_helpers.h"
#include "game_records/download_task/dl_proc_node.h"

namespace game::download_task::screen_skeleton {

constexpr u32 WHITE = 0xFFFFFFFF, RED = 0xFFFF0000, YELLOW = 0xFFFFFF00;

inline f32 node_x(u32 node) { return psp_load_float(node + DL_PROC_NODE_X); }
inline f32 node_y(u32 node) { return psp_load_float(node + DL_PROC_NODE_Y); }
inline f32 node_w(u32 node) { return psp_load_float(node + DL_PROC_NODE_WIDTH); }
inline f32 node_h(u32 node) { return psp_load_float(node + DL_PROC_NODE_HEIGHT); }

// dl_draw_window_frame's corners for the node's rectangle, grown by dx at each side and by
// (top, bottom) above and below.
inline void frame_args(u32 node, f32 dx = 0.0f, f32 top = 0.0f, f32 bottom = 0.0f) {
  freg(12) = node_x(node) - dx;
  freg(13) = top == 0.0f ? node_y(node) : node_y(node) - top;
  freg(14) = dx == 0.0f ? node_w(node) + node_x(node) : (node_w(node) + node_x(node)) + dx;
  freg(15) = bottom == 0.0f ? node_h(node) + node_y(node) : (node_h(node) + node_y(node)) + bottom;
}

// dl_draw_text_lines_centered's arguments for the message M in v0.
inline void lines_args(u32 colour, f32 top) {
  guest_regs.r[R_T0] = guest_regs.r[R_V0];
  guest_regs.r[R_A0] = 13;
  guest_regs.r[R_A1] = colour;
  guest_regs.r[R_A2] = 0;
  guest_regs.r[R_A3] = 17;
  freg(13) = top;
}

// A text drawer's arguments: a0 = 13, a2 as the handler passes it, size 17 unless given.
inline void text_args(u32 colour, u32 text, f32 x, f32 y, u32 a2 = 0, u32 size = 17) {
  guest_regs.r[R_A0] = 13;
  guest_regs.r[R_A1] = colour;
  guest_regs.r[R_A2] = a2;
  guest_regs.r[R_A3] = size;
  guest_regs.r[R_T0] = text;
  freg(12) = x;
  freg(13) = y;
}

}  // namespace game::download_task::screen_skeleton

// The window frame over the node in register NODE.
#define SCREEN_FRAME(N, NODE)                          \
  ::game::download_task::screen_skeleton::frame_args(kit::reg(NODE)); \
  KIT_CALL_NOADDR(N, dl_draw_window_frame)

// Message (KIND, INDEX) in COLOUR with its first line's top at the node's y + DY.
#define SCREEN_MESSAGE(N, NODE, KIND, INDEX, COLOUR, DY)                                       \
  kit::reg(R_A0) = (KIND);                                                                   \
  kit::reg(R_A1) = (INDEX);                                                                  \
  KIT_CALL_NOADDR(N##0, dl_table_word_by_mode);                                              \
  ::game::download_task::screen_skeleton::lines_args(                                         \
      COLOUR, (DY) == 0.0f ? ::game::download_task::screen_skeleton::node_y(kit::reg(NODE))   \
                           : ::game::download_task::screen_skeleton::node_y(kit::reg(NODE)) + (DY)); \
  KIT_CALL_NOADDR(N##1, dl_draw_text_lines_centered)

