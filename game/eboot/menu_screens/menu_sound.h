// The menu sounds: sound_effect_request(SoundManager, bank 0, ID, 0, 0, 0, 0, 0) with the stack
// argument word at the caller's sp + 0 = 0; the result is not used. The caller's frame keeps its
// first outgoing stack word at sp + 0. N numbers the call in its body.
#pragma once

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/kit/prelude.h"
#include "game_records/eboot/globals.h"

constexpr u32 MENU_SOUND_DETAIL = 9;
constexpr u32 MENU_SOUND_CONFIRM_OPEN = 15;
constexpr u32 MENU_SOUND_PAGE = 17;
constexpr u32 MENU_SOUND_DONE = 19;
constexpr u32 MENU_SOUND_CANCEL = 20;
constexpr u32 MENU_SOUND_REFUSED = 21;
constexpr u32 MENU_SOUND_STEP = 23;

// Pad buttons.
constexpr u32 PAD_SELECT = 0x0001;
constexpr u32 PAD_START = 0x0008;
constexpr u32 PAD_UP = 0x0010;
constexpr u32 PAD_RIGHT = 0x0020;
constexpr u32 PAD_DOWN = 0x0040;
constexpr u32 PAD_LEFT = 0x0080;
constexpr u32 PAD_L = 0x0100;
constexpr u32 PAD_R = 0x0200;
constexpr u32 PAD_TRIANGLE = 0x1000;
constexpr u32 PAD_CIRCLE = 0x2000;
constexpr u32 PAD_CROSS = 0x4000;
constexpr u32 PAD_SQUARE = 0x8000;

#define MENU_SOUND(N, ID)                                    \
  do {                                                       \
    psp_store_u32(kit::reg(R_SP), 0);                        \
    kit::reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);        \
    kit::reg(R_A1) = 0;                                      \
    kit::reg(R_A2) = (ID);                                   \
    kit::reg(R_A3) = 0;                                      \
    kit::reg(R_T0) = 0;                                      \
    kit::reg(R_T1) = 0;                                      \
    kit::reg(R_T2) = 0;                                      \
    kit::reg(R_T3) = 0;                                      \
    KIT_CALL_NOADDR(N, sound_effect_request);                \
  } while (0)
