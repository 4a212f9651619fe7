// AreaTumblingPiece: the kind-21 area record. One model piece of the area tumbles on its own: it
// starts at a random point of a box with random angles, then each update its spin rates decay
// and are kicked at random, its angles turn, its matrix is rebuilt (scale 1.5, three turns), it
// is pushed along the matrix's second column, damped, and moved along its turned velocity.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"

constexpr u32 TUMBLING_PIECE_HALF_56 = 56;   // u16 cleared by the start, read by nothing here
constexpr u32 TUMBLING_PIECE_PHASE = 58;     // u16 texture phase 0 to 3
constexpr u32 TUMBLING_PIECE_SPIN_X = 60;    // f32 whole angle units an update
constexpr u32 TUMBLING_PIECE_SPIN_Z = 64;    // f32
constexpr u32 TUMBLING_PIECE_VELOCITY = 80;  // 4 x f32 in its own axes
constexpr u32 TUMBLING_PIECE_ANGLES = 96;    // 3 x f32 about x, y and z, 65,536 a turn
constexpr u32 TUMBLING_PIECE_WORD_108 = 108; // f32 cleared by the start
constexpr u32 TUMBLING_PIECE_POSITION = 112; // 3 x f32
constexpr u32 TUMBLING_PIECE_MATRIX = 128;   // 16 x f32, row 3 its position when drawn

// State-handler constants (game data).
constexpr u32 TUMBLING_PIECE_LAYER = 5;

// Its creation record (game data).
constexpr u32 TUMBLING_PIECE_PART = 0;     // u8 model part
constexpr u32 TUMBLING_PIECE_PUSH = 4;     // f32 along the matrix's second column each update
constexpr u32 TUMBLING_PIECE_CORNER = 16;  // 3 x f32
constexpr u32 TUMBLING_PIECE_MASKS = 32;   // 3 x f32, truncated and ANDed with a roll
