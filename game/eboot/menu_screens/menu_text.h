// What the menu drawers share: the message text of a u16 message id kept at a guest address,
// the one-string format, and the text queue's pointer.
#pragma once

#include "game/eboot/records/game_state.h"
#include "game/eboot/records/main_loop_globals.h"
#include "game/kit/prelude.h"

constexpr u32 MENU_FORMAT_STRING = 0x08938478;  // "%s"-like: one string argument

// a0 = GameState, a1 = the u16 message id at `id_address`; the text comes back in v0.
#define MENU_MESSAGE(N, id_address)                              \
  kit::reg(R_A0) = psp_load_u32(GAME_STATE_PTR);                 \
  kit::reg(R_A1) = psp_load_u16(id_address);                     \
  KIT_CALL_NOADDR(N, game_data_table0_record)
