// What the menu drawers share: the message text of a u16 message id kept at a guest address,
// the one-string format, and the text queue's pointer.
#pragma once

#include "game/eboot/records/game_state.h"
#include "game/eboot/records/main_loop_globals.h"
#include "game/kit/prelude.h"
#include "game_records/eboot/globals.h"


// text_printf(TextSystem, x, y, format, argument).
#define MENU_PRINTF(N, x, y, format, argument) \
  kit::reg(R_T0) = (argument);              \
  kit::reg(R_A3) = (format);                \
  kit::reg(R_A1) = (x);                     \
  kit::reg(R_A2) = (y);                     \
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR); \
  KIT_CALL_NOADDR(N, text_printf)
// text_printf_attr(TextSystem, x, y, attribute, "%s", text).
#define MENU_PRINT_ATTR(N, x, y, attribute, text) \
  kit::reg(R_T1) = (text);                  \
  kit::reg(R_A3) = (attribute);             \
  kit::reg(R_A1) = (x);                     \
  kit::reg(R_A2) = (y);                     \
  kit::reg(R_T0) = UI_FORMAT_ONE_STRING;      \
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR); \
  KIT_CALL_NOADDR(N, text_printf_attr)
// text_printf_layout(TextSystem, x, y, format, argument).
#define MENU_LAYOUT(N, x, y, format, argument) \
  kit::reg(R_T0) = (argument);              \
  kit::reg(R_A3) = (format);                \
  kit::reg(R_A1) = (x);                     \
  kit::reg(R_A2) = (y);                     \
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR); \
  KIT_CALL_NOADDR(N, text_printf_layout)
