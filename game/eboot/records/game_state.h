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
constexpr u32 GAME_STATE_AREA_NUMBER = 0x6AF10; // u8
constexpr u32 GAME_STATE_PLAY_DATA = 0x6AF12;   // u16, non-zero while the play's data is in place

// Fields the resident actors' frame reads.
constexpr u32 GAME_STATE_BYTE_422 = 0x422;  // u8 (quest_context.h's GAME_STATE_TIMERS_STOPPED)
