// The entry screen's shared frame and its state handlers' common steps. Every handler runs inside
// entry_screen_frame's guest frame, with s0 the LobbyContext, s1 the EntryListMenu (the entry
// screen), s2 the talk target and s3 the local player's record; each ends in entry_screen_tail,
// which restores what the frame routine saved. Game thread only.
#pragma once

#include "game/kit/prelude.h"

#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/entry_list_menu.h"

namespace game::lobby_task::entry_screen {

// The frame routine's 48-byte frame: the first stack argument word at +16 stays free for the
// sound request's seventh argument; s0 +20, s1 +24, s2 +28, s3 +32, s4 +36, ra +40.
constexpr u32 FRAME = 48;
constexpr u32 STACK_ARGUMENT = 16;
constexpr u32 SAVE_S0 = 20, SAVE_S1 = 24, SAVE_S2 = 28, SAVE_S3 = 32, SAVE_S4 = 36, SAVE_RA = 40;

constexpr u32 PAD_CIRCLE_OR_CROSS = 0x6000, PAD_CROSS = 0x4000, PAD_SQUARE = 0x8000;
constexpr u32 NETWORK_PLAY = 1;  // in WORK_AREA_FLAGS

// Lobby menu sound kinds of the entry screen.
constexpr u32 SOUND_CANCEL_ASK = 0, SOUND_BACK = 3, SOUND_ACK = 6, SOUND_SHORT = 7, SOUND_FORWARD = 9;
// The SoundManager's effects: an entry paid offline, an entry given back.
constexpr u32 EFFECT_BANK = 3, EFFECT_PAID = 28, EFFECT_CANCELLED = 29;
constexpr u32 MODE_SINGLE_GROUP = 5;

inline u32 screen_state() { return psp_load_u8(kit::reg(R_S1) + ENTRY_LIST_MENU_STATE); }
inline void set_state(u32 state) { psp_store_u8(kit::reg(R_S1) + ENTRY_LIST_MENU_STATE, state); }
inline void clear_step() { psp_store_u8(kit::reg(R_S1) + ENTRY_LIST_MENU_HOST_STEP, 0); }
inline u32 mode() { return psp_load_u8(kit::reg(R_S1) + ENTRY_LIST_MENU_LIST_SET); }
// The talk window's answer to a two-way page: 0 the first option.
inline u32 talk_choice() { return psp_load_u8(kit::reg(R_S0) + LOBBY_CONTEXT_TALK_CHOICE); }

}  // namespace game::lobby_task::entry_screen

// Talk page `page` with the choice reset to the first option (talk_set_page(ctx, page, 0)).
#define ENTRY_PAGE(n, page)                  \
  do {                                       \
    ::kit::reg(R_A0) = ::kit::reg(R_S0);     \
    ::kit::reg(R_A1) = (page);               \
    ::kit::reg(R_A2) = 0;                    \
    KIT_CALL_NOADDR(n, talk_set_page);       \
  } while (0)

// sound_effect_request(SoundManager, bank 3, id, 0, 0, 0, 0, 0 on the stack).
#define ENTRY_EFFECT(n, id)                                                   \
  do {                                                                        \
    ::kit::reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);                       \
    ::kit::reg(R_A1) = ::game::lobby_task::entry_screen::EFFECT_BANK;         \
    ::kit::reg(R_A2) = (id);                                                  \
    ::kit::reg(R_A3) = 0;                                                     \
    ::kit::reg(R_T0) = 0;                                                     \
    ::kit::reg(R_T1) = 0;                                                     \
    ::kit::reg(R_T2) = 0;                                                     \
    ::kit::reg(R_T3) = 0;                                                     \
    psp_store_u32(::kit::reg(R_SP) + ::game::lobby_task::entry_screen::STACK_ARGUMENT, 0); \
    KIT_CALL_NOADDR(n, eboot::sound_effect_request);                          \
  } while (0)
