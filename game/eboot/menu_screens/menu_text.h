// What the menu drawers share: the message text of a u16 message id kept at a guest address,
// the one-string format, and the text queue's pointer.
#pragma once

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/kit/prelude.h"
#include "game_records/eboot/globals.h"


// a0 = GameState, a1 = the u16 message id at `id_address`; the text comes back in v0.
#define MENU_MESSAGE(N, id_address)                              \
  kit::reg(R_A0) = psp_load_u32(GAME_STATE_PTR);                 \
  kit::reg(R_A1) = psp_load_u16(id_address);                     \
  KIT_CALL_NOADDR(N, game_data_table0_record)

// The text queue's calls as the drawers make them; N numbers the call in its body.
// text_set_attr_302(TextSystem, a).
#define MENU_SET_ATTR(N, a)                 \
  kit::reg(R_A1) = (a);                     \
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR); \
  KIT_CALL_NOADDR(N, text_set_attr_302)
// text_set_attr_pair(TextSystem, a, b).
#define MENU_SET_PAIR(N, a, b)              \
  kit::reg(R_A1) = (a);                     \
  kit::reg(R_A2) = (b);                     \
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR); \
  KIT_CALL_NOADDR(N, text_set_attr_pair)
// text_set_position(TextSystem, x, y).
#define MENU_SET_POSITION(N, x, y)          \
  kit::reg(R_A1) = (x);                     \
  kit::reg(R_A2) = (y);                     \
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR); \
  KIT_CALL_NOADDR(N, text_set_position)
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
