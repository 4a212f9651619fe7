// What the lobby's message boxes share: the draw layers, the box at (120, 76) 240 x 128 and a
// lobby message centred on x 240. The macros are used inside translated bodies; N numbers the
// calls in the body (a macro that makes several appends a digit).
#pragma once

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/kit/prelude.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"

// v0 = the text of the lobby message whose u16 id is at `id_address`.
#define LOBBY_MESSAGE(N, id_address)                      \
  kit::reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);        \
  kit::reg(R_A1) = psp_load_u16(id_address);              \
  KIT_CALL_NOADDR(N, lobby_task::lobby_msg_text)

// The draw layer and text layer of the boxes, and the 2D state.
#define LOBBY_BOX_OPEN(N, layer, text_layer)                                             \
  psp_store_u8(psp_load_u32(MENU_CONTEXT_PTR) + MENU_CONTEXT_DRAW_LAYER, layer);         \
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);                                        \
  kit::reg(R_A1) = (text_layer);                                                         \
  KIT_CALL_NOADDR(N##0, text_set_layer);                                                 \
  kit::reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);                                       \
  KIT_CALL_NOADDR(N##1, ui_emit_2d_state)

// text_set_attr_pair(TextSystem, a, b).
#define LOBBY_SET_PAIR(N, a, b)                        \
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);      \
  kit::reg(R_A1) = (a);                                \
  kit::reg(R_A2) = (b);                                \
  KIT_CALL_NOADDR(N, text_set_attr_pair)

// The box at (120, 76), 240 x 128.
#define LOBBY_BOX(N)                                   \
  kit::reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);     \
  kit::reg(R_A1) = 120;                                \
  kit::reg(R_A2) = 76;                                 \
  kit::reg(R_A3) = 240;                                \
  kit::reg(R_T0) = 128;                                \
  kit::reg(R_T1) = 255;                                \
  KIT_CALL_NOADDR(N, ui_text_draw_style64)

// A text centred on x 240 at y, in 14 x 16 cells.
#define LOBBY_CENTERED_TEXT(N, y, text)                \
  kit::reg(R_A3) = (text);                             \
  kit::reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);     \
  kit::reg(R_A1) = 240;                                \
  kit::reg(R_A2) = (y);                                \
  kit::reg(R_T0) = 14;                                 \
  kit::reg(R_T1) = 16;                                 \
  KIT_CALL_NOADDR(N, ui_text_block_draw_centered)

// The lobby message at `id_address` centred on x 240 at y.
#define LOBBY_CENTERED_MESSAGE(N, y, id_address)       \
  LOBBY_MESSAGE(N##0, id_address);                     \
  LOBBY_CENTERED_TEXT(N##1, y, kit::reg(R_V0))
