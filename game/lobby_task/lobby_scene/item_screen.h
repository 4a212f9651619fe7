// What the item trade screen's routines share: the step results of the lobby's list screens, the
// menu sound kinds they play, and the calls they all make (the pad, a menu sound, a sound effect).
// The call macros take a number N that tells the calls of one body apart.
#pragma once

#include "game/eboot/menu_screens/menu_sound.h"
#include "game/kit/prelude.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/item_list_entry.h"
#include "game_records/lobby_task/item_screen.h"

namespace game::lobby_task {

// Step results of the lobby's list screens, in v0.
constexpr u32 STEP_CONFIRMED = 0;
constexpr u32 STEP_REFUSED = 1;
constexpr u32 STEP_RUNNING = 2;
constexpr u32 STEP_CANCELLED = 3;

// lobby_menu_sound kinds.
constexpr u32 KIND_CONFIRM = 0;
constexpr u32 KIND_MOVE = 1;
constexpr u32 KIND_BACK = 3;
constexpr u32 KIND_REFUSED = 7;
constexpr u32 KIND_TRADE = 8;
constexpr u32 KIND_DETAIL = 14;

inline u32 lobby_context() { return psp_load_u32(LOBBY_OBJECT_PTR); }

// The current entry of the list: ENTRIES + 16 x INDEX.
inline u32 current_entry(u32 screen) {
  return kit::add(psp_load_u32(screen + ITEM_SCREEN_ENTRIES),
                  kit::mul(psp_load_u32(screen + ITEM_SCREEN_INDEX), ITEM_LIST_ENTRY_SIZE));
}

}  // namespace game::lobby_task

// word +8 = lobby_msg_text(LobbyContext, the message id at ID_ADDRESS).
#define LOBBY_SET_PROMPT(N, SCREEN_REG, ID_ADDRESS)                \
  do {                                                             \
    kit::reg(R_A0) = ::game::lobby_task::lobby_context();          \
    kit::reg(R_A1) = psp_load_u16(ID_ADDRESS);                     \
    KIT_CALL_NOADDR(N, ::game::lobby_task::lobby_msg_text);        \
    psp_store_u32(kit::reg(SCREEN_REG) + ITEM_SCREEN_PROMPT, kit::reg(R_V0)); \
  } while (0)
