// GameState: the game record behind the guest word GAME_STATE_PTR; only the fields the game
// system core uses.
#pragma once

#include "host/core/types.h"

constexpr u32 GAME_STATE_PTR = 0x089CC438;

constexpr u32 GAME_STATE_RANDOM_KEPT = 0x44BE;  // u16, the kept state of random stream 2
constexpr u32 GAME_STATE_FLAGS = 0x6AF14;       // u32; bit 0x200 promotes the game threads
constexpr u32 GAME_STATE_PLAYER_INDEX = 40;     // u8, the local player
constexpr u32 GAME_STATE_OWNER_BYTE = 0x381;    // u8, owner of the notice banner on screen
constexpr u32 GAME_STATE_SAVED_POUCH = 0x43C8;  // 24 slots {u16 item, s16 count}
constexpr u32 GAME_STATE_ENTRY_DONE_BITS = 0x446C;  // bit array of the entry table
constexpr u32 GAME_STATE_OBTAINED_BITS = 0x6AC54;   // u32 words, one bit per item id
constexpr u32 GAME_STATE_PLAY_PHASE = 46;       // u8, 2 once a play is set up
constexpr u32 GAME_STATE_KIND_COUNTERS = 0x6A53C;  // 14 saturating u8 counters
constexpr u32 GAME_STATE_AREA_ID = 0x6AF0E;     // u16
constexpr u32 GAME_STATE_TICK = 28;             // u16 counter that periodic effects take their timing from
constexpr u32 GAME_STATE_MARKER_COUNT = 909;    // u8 class-0x0c markers of the local player alive
constexpr u32 GAME_STATE_PLAYER_POINT_SERIALS = 59;  // u8 per player slot, 140 bytes apart: point serials
constexpr u32 GAME_STATE_PLAYER_STRIDE = 140;
constexpr u32 GAME_STATE_AREA_NUMBER = 0x6AF10; // u8
constexpr u32 GAME_STATE_PLAY_DATA = 0x6AF12;   // u16, non-zero while the play's data is in place

// Fields of the player's set-0 actions.
constexpr u32 GAME_STATE_NET_WAIT_RECORD = 1056;  // u8, the player record a networked item use waits on

// The menu byte the player's near-actor tests read.
constexpr u32 GAME_STATE_MENU_OPEN = 16;        // u8; non-zero: no actor counts as near the player

// The option bytes that turn the aim steering's directions over (1: the pitch, 2: the pitch and
// the facing).
constexpr u32 GAME_STATE_AIM_OPTION = 0x6ADDF;    // s8, while aiming
constexpr u32 GAME_STATE_STEER_OPTION = 0x6ADE2;  // s8, the graded steering otherwise

// The per-player use counter the item uses raise.
constexpr u32 GAME_STATE_PLAYER_USE_COUNT = 59;  // u8 + 140 x player index, wraps

// The byte a receiving character copies when an offered item joins a kept stack.
constexpr u32 GAME_STATE_RECEIVE_MARK = 1056;   // u8

// Fields the resident actors' frame reads.
constexpr u32 GAME_STATE_BYTE_422 = 0x422;  // u8 (quest_context.h's GAME_STATE_TIMERS_STOPPED)
