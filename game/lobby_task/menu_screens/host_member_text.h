// The chosen host's member text ("count separator limit" through the game's format) that the host
// join screen builds into its record +228 from a host slot's member count and limit. Include after
// the kit headers in a source of namespace game::lobby_task. Game thread only.
#pragma once

#include "game/kit/prelude.h"

#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/host_entry.h"
#include "game_records/lobby_task/host_join_screen.h"

namespace game::lobby_task::host_member_text {

// Message ids of the texts of the small numbers, by number (lobby data); entry 11 is the text
// between the count and the limit.
inline constexpr u32 SEPARATOR = 11;

inline u32 number_message(u32 n) { return psp_load_u16(NUMBER_TEXT_IDS + 2 * n); }

}  // namespace game::lobby_task::host_member_text

// The member text of the slot in SLOT (a register) into the screen in s0's +228; the count text
// lives in T1 and the separator text in T2 (which may be SLOT) across the calls (calls N1..N4).
#define HOST_MEMBER_TEXT(N, SLOT, T1, T2)                                                                         \
  do {                                                                                                            \
    kit::reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);                                                              \
    kit::reg(R_A1) = ::game::lobby_task::host_member_text::number_message(psp_load_u8(kit::reg(SLOT) + HOST_ENTRY_MEMBERS)); \
    KIT_CALL_NOADDR(N##1, lobby_msg_text);                                                                        \
    kit::reg(T1) = kit::reg(R_V0);                                                                                \
    kit::reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);                                                              \
    kit::reg(R_A1) = ::game::lobby_task::host_member_text::number_message(::game::lobby_task::host_member_text::SEPARATOR); \
    KIT_CALL_NOADDR(N##2, lobby_msg_text);                                                                        \
    kit::reg(R_A1) = ::game::lobby_task::host_member_text::number_message(psp_load_u8(kit::reg(SLOT) + HOST_ENTRY_MEMBER_LIMIT)); \
    kit::reg(T2) = kit::reg(R_V0);                                                                                \
    kit::reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);                                                              \
    KIT_CALL_NOADDR(N##3, lobby_msg_text);                                                                        \
    kit::reg(R_T0) = kit::reg(R_V0);                                                                              \
    kit::reg(R_A0) = kit::reg(R_S0) + HOST_JOIN_SCREEN_MEMBER_TEXT;                                               \
    kit::reg(R_A1) = HOST_MEMBER_FORMAT;                                                                          \
    kit::reg(R_A2) = kit::reg(T1);                                                                                \
    kit::reg(R_A3) = kit::reg(T2);                                                                                \
    KIT_CALL_NOADDR(N##4, eboot::sprintf);                                                                        \
  } while (0)
