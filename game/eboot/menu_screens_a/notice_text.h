// What the notice panels and the tally screens share to queue their texts: the message lookup of
// the game_task overlay, the formats, and the label-and-value line. The macros are used inside
// translated bodies; N numbers the calls in the body (a macro that makes several appends a digit).
#pragma once

#include "game/eboot/records/game_state.h"
#include "game/eboot/records/main_loop_globals.h"
#include "game/kit/prelude.h"

constexpr u32 NOTICE_MESSAGE_BLOCK = 0x09A44C5C;  // guest word: a0 of the message lookup
constexpr u32 NOTICE_ONE_STRING_FORMAT = 0x089A8870;
constexpr u32 NOTICE_NUMBER_FORMAT = 0x089A891C;
constexpr u32 NOTICE_MENU_CONTEXT = 0x089CBBEC;   // guest word: the MenuContext
constexpr u32 NOTICE_MENU_DRAW_LAYER = 1332;      // u8 of the MenuContext
constexpr u32 NOTICE_DRAW_LAYER = 9;
constexpr u32 NOTICE_LABEL_END_X = 244;           // labels end here, their values start here
constexpr u32 NOTICE_LABEL_FACTOR = 16;

// v0 = the text of the message whose u16 id is at `id_address`.
#define NOTICE_MESSAGE(N, id_address)                    \
  kit::reg(R_A0) = psp_load_u32(NOTICE_MESSAGE_BLOCK);   \
  kit::reg(R_A1) = psp_load_u16(id_address);             \
  KIT_CALL_NOADDR(N, game_task::data_block_entry_lookup)

// The label of message `slot` ending at x (text_printf_width_offset with factor 16).
#define NOTICE_LABEL(N, x, y, slot)                \
  NOTICE_MESSAGE(N##0, slot);                      \
  kit::reg(R_A2) = kit::reg(R_V0);                 \
  kit::reg(R_A0) = (x);                            \
  kit::reg(R_A1) = (y);                            \
  kit::reg(R_A3) = NOTICE_LABEL_FACTOR;            \
  KIT_CALL_NOADDR(N##1, text_printf_width_offset)

// text_printf_layout(TextSystem, x, y, format, argument).
#define NOTICE_LAYOUT(N, x, y, format, argument)          \
  kit::reg(R_T0) = (argument);                            \
  kit::reg(R_A3) = (format);                              \
  kit::reg(R_A1) = (x);                                   \
  kit::reg(R_A2) = (y);                                   \
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);         \
  KIT_CALL_NOADDR(N, text_printf_layout)

// A labelled number line: the label of `slot` ending at x 244 and the value from x 244.
#define NOTICE_NUMBER_LINE(N, y, slot, value)                             \
  NOTICE_LABEL(N##0, NOTICE_LABEL_END_X, y, slot);                        \
  NOTICE_LAYOUT(N##1, NOTICE_LABEL_END_X, y, NOTICE_NUMBER_FORMAT, value)
