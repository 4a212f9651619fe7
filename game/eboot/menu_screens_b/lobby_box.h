// What the lobby's message boxes share: the draw layers, the box at (120, 76) 240 x 128 and a
// lobby message centred on x 240. The macros are used inside translated bodies; N numbers the
// calls in the body (a macro that makes several appends a digit).
#pragma once

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/kit/prelude.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"

// The draw layer and text layer of the boxes, and the 2D state.
#define LOBBY_BOX_OPEN(N, layer, text_layer)                                             \
  psp_store_u8(psp_load_u32(MENU_CONTEXT_PTR) + MENU_CONTEXT_DRAW_LAYER, layer);         \
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);                                        \
  kit::reg(R_A1) = (text_layer);                                                         \
  KIT_CALL_NOADDR(N##0, text_set_layer);                                                 \
  kit::reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);                                       \
  KIT_CALL_NOADDR(N##1, ui_emit_2d_state)

// The lobby message at `id_address` centred on x 240 at y.
#define LOBBY_CENTERED_MESSAGE(N, y, id_address)       \
  KIT_CALL_NOADDR_WITH(N##0, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(id_address));                     \
  KIT_CALL_NOADDR_WITH(N##1, ui_text_block_draw_centered, psp_load_u32(MENU_CONTEXT_PTR), 240, y, kit::reg(R_V0), 14, 16)
