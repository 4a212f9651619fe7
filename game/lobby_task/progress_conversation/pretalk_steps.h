// The steps the pre-talk handlers share: their 16-byte frame (s0 the LobbyContext +8, ra +12),
// flag and condition tests, a topic request, and the lobby menu or a screen opened instead.
// Lobby task thread only.
#pragma once

#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_context.h"

namespace game::lobby_task {

// The mode word of the lobby menu.
inline constexpr u32 PRETALK_MENU_MODE_WORD = 2;

}  // namespace game::lobby_task

// The steps' 16-byte frame: s0 (the record) +8, ra +12.
inline constexpr kit::frame_layout PRETALK_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
#define PRETALK_OPEN(F)          \
  KIT_BEGIN(F);                  \
  KIT_FRAME_OPEN(PRETALK_FRAME); \
  kit::reg(R_S0) = kit::reg(R_A0)
#define PRETALK_CLOSE()          \
  done:                          \
  KIT_FRAME_RETURN();            \
  KIT_END()

// Requests topic CODE and returns (call N).
#define PRETALK_TOPIC(N, CODE)                              \
  kit::reg(R_A0) = kit::reg(R_S0);                          \
  kit::reg(R_A1) = (CODE);                                  \
  KIT_CALL_NOADDR(N, ::game::lobby_task::topic_request);    \
  goto done

// The lobby menu reset with variant VARIANT, then mode 2 (calls N1, N2).
#define PRETALK_MENU(N, VARIANT)                                     \
  kit::reg(R_A0) = psp_load_u32(RANK_FLAG_WORD_PTR);                 \
  KIT_CALL_NOADDR(N##1, ::game::lobby_task::rec_clear_96_124);       \
  kit::reg(R_A0) = psp_load_u32(RANK_FLAG_WORD_PTR);                 \
  kit::reg(R_A1) = (VARIANT);                                        \
  KIT_CALL_NOADDR(N##2, ::game::lobby_task::rec_set_b105);           \
  psp_store_u32(kit::reg(R_S0) + LOBBY_CONTEXT_MODE, ::game::lobby_task::PRETALK_MENU_MODE_WORD)

// The screen object behind POINTER reset by RESET, then mode MODE (call N).
#define PRETALK_SCREEN(N, POINTER, RESET, MODE)       \
  kit::reg(R_A0) = psp_load_u32(POINTER);             \
  KIT_CALL_NOADDR(N, RESET);                          \
  psp_store_u32(kit::reg(R_S0) + LOBBY_CONTEXT_MODE, (MODE))
