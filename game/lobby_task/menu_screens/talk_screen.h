// The frame every conversation screen of the lobby is built on: the entry opens a 16-byte frame
// (s0 the LobbyContext +4, s1 the screen's record +8, ra +12), finds the talk partner, jumps
// to the state routine its table names, and a common tail draws and leaves that frame. The state
// routines run on the entry's frame with s0, s1 and a1 (the partner) as it left them. The call
// macros take a number N that tells the calls of one body apart. Include after the kit headers in
// a source of namespace game::lobby_task. Game thread only.
#pragma once

#include "game/kit/prelude.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task::talk_screen {

// talk_update's answers.
inline constexpr u32 CONFIRMED = 0, RUNNING = 2, SECOND = 3;
inline constexpr u32 END_DELAY = 20;
inline constexpr u32 FRAME = 16, FRAME_S0 = 4, FRAME_S1 = 8, FRAME_RA = 12;
inline constexpr kit::frame_layout SCREEN_FRAME{FRAME, {{R_RA, FRAME_RA}, {R_S1, FRAME_S1}, {R_S0, FRAME_S0}}};
// Colour words of a list while the player works in it and while it is only shown.
inline constexpr u32 COLOUR_ACTIVE = 0x8000C040, COLOUR_SHOWN = 0x80808080;

inline u32 context() { return kit::reg(R_S0); }
inline u32 record() { return kit::reg(R_S1); }
inline u32 state() { return kit::sext8(psp_load_u8(record())); }
inline void set_state(u32 s) { psp_store_u8(record(), s & 0xFF); }

}  // namespace game::lobby_task::talk_screen

// The entry's prologue: the frame, s1 = a0 (the record), s0 = the LobbyContext, a1 = the talk
// partner (word +756 of the own player) (call N).
#define TALK_SCREEN_ENTER(N)                                                                      \
  KIT_FRAME_OPEN(::game::lobby_task::talk_screen::SCREEN_FRAME);                                  \
  do {                                                                                            \
    kit::reg(R_S1) = kit::reg(R_A0);                                                              \
    kit::reg(R_S0) = psp_load_u32(LOBBY_OBJECT_PTR);                                              \
    kit::reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);                                            \
    kit::reg(R_A1) = psp_load_u8(::game::game_state() + GAME_STATE_PLAYER_INDEX); \
    KIT_CALL_NOADDR(N, ::game::eboot::player_table_get);                                          \
    kit::reg(R_A1) = psp_load_u32(kit::reg(R_V0) + PLAYER_CHARACTER_PRESENCE_ACTOR);              \
  } while (0)

// The current page's text into LobbyContext +48 and shown whole in the menu message window
// (calls N1, N2).
#define TALK_SCREEN_SHOW_PAGE(N)                                                                 \
  do {                                                                                           \
    kit::reg(R_A0) = kit::reg(R_S0);                                                             \
    kit::reg(R_A1) = psp_load_u16(kit::reg(R_S0) + LOBBY_CONTEXT_TALK_PAGE);                     \
    KIT_CALL_NOADDR(N##1, ::game::lobby_task::talk_page_text);                                   \
    psp_store_u32(kit::reg(R_S0) + LOBBY_CONTEXT_TALK_PAGE_TEXT, kit::reg(R_V0));                \
    kit::reg(R_A1) = kit::reg(R_V0);                                                             \
    kit::reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);                                             \
    kit::reg(R_A2) = 0xFFFFFFFF;                                                                 \
    kit::reg(R_A3) = 0;                                                                          \
    kit::reg(R_T0) = 0;                                                                          \
    KIT_CALL_NOADDR(N##2, ::game::eboot::ui_text_reveal_update);                                 \
  } while (0)

// The end step of a screen's close routine with the record in s0: the lobby idle again (busy 0,
// mode 0, the end delay 20), the camera's view given back, the record's state 0 (call N).
#define TALK_SCREEN_END_STEP(N)                                                                   \
  do {                                                                                            \
    const u32 lobby = psp_load_u32(LOBBY_OBJECT_PTR);                                             \
    psp_store_u8(lobby + LOBBY_CONTEXT_BUSY, 0);                                                  \
    psp_store_u32(lobby + LOBBY_CONTEXT_MODE, 0);                                                 \
    psp_store_u16(lobby + LOBBY_CONTEXT_END_DELAY, ::game::lobby_task::talk_screen::END_DELAY);  \
    kit::reg(R_A0) = psp_load_u32(CAMERA_PTR);                                                    \
    kit::reg(R_A1) = 0;                                                                           \
    KIT_CALL_NOADDR(N, ::game::eboot::camera_focus_release);                                      \
    psp_store_u8(kit::reg(R_S0), 0);                                                              \
  } while (0)
