// What the notice panels and the tally screens share to queue their texts: the message lookup of
// the game_task overlay, the formats, and the label-and-value line. The macros are used inside
// translated bodies; N numbers the calls in the body (a macro that makes several appends a digit).
#pragma once

#include "game/eboot/menu_screens/menu_text.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/kit/prelude.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/notice_panel_state.h"

constexpr u32 NOTICE_DRAW_LAYER = 9;
constexpr u32 NOTICE_LABEL_END_X = 244;           // labels end here, their values start here
constexpr u32 NOTICE_LABEL_FACTOR = 16;
constexpr u32 NOTICE_PROMPT_SPRITE = 51;

// v0 = the text of the message whose u16 id is at `id_address`.
#define NOTICE_MESSAGE(N, id_address)                    \
  kit::reg(R_A0) = psp_load_u32(MESSAGE_BLOCK_PTR);      \
  kit::reg(R_A1) = psp_load_u16(id_address);             \
  KIT_CALL_NOADDR(N, game_task::data_block_entry_lookup)

// The label of message `slot` ending at x (text_printf_width_offset with factor 16).
#define NOTICE_LABEL(N, x, y, slot)                \
  KIT_CALL_NOADDR_WITH(N##0, game_task::data_block_entry_lookup, psp_load_u32(MESSAGE_BLOCK_PTR), psp_load_u16(slot));                      \
  kit::reg(R_A2) = kit::reg(R_V0);                 \
  kit::reg(R_A0) = (x);                            \
  kit::reg(R_A1) = (y);                            \
  kit::reg(R_A3) = NOTICE_LABEL_FACTOR;            \
  KIT_CALL_NOADDR(N##1, text_printf_width_offset)

// A labelled number line: the label of `slot` ending at x 244 and the value from x 244.
#define NOTICE_NUMBER_LINE(N, y, slot, value)                             \
  NOTICE_LABEL(N##0, NOTICE_LABEL_END_X, y, slot);                        \
  KIT_CALL_NOADDR_WITH(N##1, text_printf_layout, psp_load_u32(TEXT_SYSTEM_PTR), NOTICE_LABEL_END_X, y, PAGE_NUMBER_FORMAT, value)

// The notice pages' opening: draw layer 9, text layer 0, the 2D state, the texture filter, the
// window at (24, 48) 432 x 176 and the text attributes 0 and 16, 16.
#define NOTICE_PANEL_OPEN(N)                                                                 \
  psp_store_u8(psp_load_u32(MENU_CONTEXT_PTR) + MENU_CONTEXT_DRAW_LAYER, NOTICE_DRAW_LAYER); \
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);                                            \
  kit::reg(R_A1) = 0;                                                                        \
  KIT_CALL_NOADDR(N##0, text_set_layer);                                                     \
  kit::reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);                                           \
  KIT_CALL_NOADDR(N##1, ui_emit_2d_state);                                                   \
  kit::reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);                                           \
  kit::reg(R_A1) = 0;                                                                        \
  KIT_CALL_NOADDR(N##2, ge_texfilter_draw_by_kind);                                          \
  kit::reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);                                           \
  kit::reg(R_A1) = 24;                                                                       \
  kit::reg(R_A2) = 48;                                                                       \
  kit::reg(R_A3) = 432;                                                                      \
  kit::reg(R_T0) = 176;                                                                      \
  kit::reg(R_T1) = 255;                                                                      \
  KIT_CALL_NOADDR(N##3, ui_text_box_draw_set64);                                             \
  KIT_CALL_NOADDR_WITH(N##4, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);           \
  KIT_CALL_NOADDR_WITH(N##5, text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), 16, 16)

// The confirm prompt, formatted into `buffer`, with its button sprite.
#define NOTICE_PROMPT(N, buffer)                                                          \
  KIT_CALL_NOADDR_WITH(N##0, game_task::data_block_entry_lookup, psp_load_u32(MESSAGE_BLOCK_PTR), psp_load_u16(NOTICE_MSG_PROMPT));                                                \
  kit::reg(R_A1) = kit::reg(R_V0);                                                        \
  kit::reg(R_A0) = (buffer);                                                              \
  KIT_CALL_NOADDR(N##1, sprintf);                                                         \
  KIT_CALL_NOADDR_WITH(N##2, text_set_position, psp_load_u32(TEXT_SYSTEM_PTR), 400, 192); \
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);                                         \
  kit::reg(R_A1) = NOTICE_ONE_STRING_FORMAT;                                              \
  kit::reg(R_A2) = (buffer);                                                              \
  KIT_CALL_NOADDR(N##3, text_printf_layout_noxy);                                         \
  kit::reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);                                        \
  kit::reg(R_A1) = 382;                                                                   \
  kit::reg(R_A2) = 191;                                                                   \
  kit::reg(R_A3) = NOTICE_PROMPT_SPRITE;                                                  \
  KIT_CALL_NOADDR(N##4, ui_sprite_draw)

// The countdown at `countdown` (s16) in seconds at (64, 192), the raw frames after them.
#define NOTICE_COUNTDOWN(N, panel, countdown)                                             \
  KIT_CALL_NOADDR_WITH(N##0, text_set_position, psp_load_u32(TEXT_SYSTEM_PTR), 64, 192);  \
  KIT_CALL_NOADDR_WITH(N##1, game_task::data_block_entry_lookup, psp_load_u32(MESSAGE_BLOCK_PTR), psp_load_u16(NOTICE_MSG_COUNTDOWN));                                             \
  kit::reg(R_A1) = kit::reg(R_V0);                                                        \
  kit::reg(R_A3) = kit::sext16(psp_load_u16((panel) + (countdown)));                      \
  kit::reg(R_A2) = static_cast<u32>(kit::as_signed(kit::reg(R_A3)) / 30);                 \
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);                                         \
  KIT_CALL_NOADDR(N##2, text_printf_layout_noxy)

// The notice pages' closing: the prompt while the busy flag is clear and the countdown at
// `countdown` is below 811, then the countdown.
#define NOTICE_PANEL_CLOSE(N, panel, buffer, countdown)                                                           \
  if (psp_load_u8((panel) + NOTICE_PANEL_STATE_BUSY) == 0 &&                                                      \
      kit::as_signed(kit::sext16(psp_load_u16((panel) + (countdown)))) < s32{NOTICE_PANEL_STATE_CONFIRM_BELOW}) { \
    NOTICE_PROMPT(N##0, buffer);                                                                                  \
  }                                                                                                               \
  NOTICE_COUNTDOWN(N##1, panel, countdown)
