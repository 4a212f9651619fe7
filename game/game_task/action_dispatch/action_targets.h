// The target state of a GameActor that script opcodes write and the target choice reads: the
// requested and current target triples, the chosen player slot and the per-player scores and
// weights. Byte offsets; only the game task's guest thread touches them.
#pragma once

#include "host/core/types.h"

constexpr u32 GAME_ACTOR_ID = 666;                 // u16, compared with the players' own
constexpr u32 GAME_ACTOR_TARGET_ID_COPY = 736;     // u16, the id of an id request
constexpr u32 GAME_ACTOR_PLAYER_MASK_A = 1283;     // u8, bits 0-3 = player slots 0-3
constexpr u32 GAME_ACTOR_REQUEST_INDEX = 1284;     // u16
constexpr u32 GAME_ACTOR_REQUEST_MODE = 1286;      // u16
constexpr u32 GAME_ACTOR_REQUEST_PARAM = 1288;     // u16
constexpr u32 GAME_ACTOR_CURRENT_MODE = 1290;      // u16
constexpr u32 GAME_ACTOR_CURRENT_PARAM = 1292;     // u16
constexpr u32 GAME_ACTOR_CURRENT_INDEX = 1294;     // u16
constexpr u32 GAME_ACTOR_CHOSEN_PLAYER = 1297;     // u8, NO_PLAYER_SLOT = none
constexpr u32 GAME_ACTOR_TARGET_MARK = 1298;       // u8, 2 once opcode 18 ran on a controlled actor
constexpr u32 GAME_ACTOR_ID_REQUEST_MARK = 1344;   // u16, 0xFFFF after an id request
constexpr u32 GAME_ACTOR_PLAYER_SCORES = 1364;     // s32 x 4 player slots
constexpr u32 GAME_ACTOR_PLAYER_WEIGHTS = 1624;    // f32 x 4 player slots
constexpr u32 GAME_ACTOR_PLAYER_MASK_B = 1752;     // u8, bits 0-3 = player slots 0-3
constexpr u32 GAME_ACTOR_MOTION_FLAG_WORD = 1592;  // u32

constexpr u32 PLAYER_PRESENT_FLAGS = 4;            // u32 of a player; bit 0: present in the task
constexpr u32 NO_PLAYER_SLOT = 255;
constexpr u32 PLAYER_SLOTS = 4;

constexpr u32 TARGET_MODE_PLAYER = 1;
constexpr u32 TARGET_MODE_ID = 3;
constexpr u32 TARGET_MODE_CHOSEN_ID = 10;
constexpr u32 TARGET_MODE_SLOT_ACTOR = 13;
