// ResidentActorY: the second resident actor class of the task overlay (a GameActor of at least
// 2,046 bytes), kept at or below a reference height by its placement mode. Its own fields and
// the overlay's tables its frame reads. Only with the CPU token, like all game code.
#pragma once

#include "host/core/types.h"
#include "game_records/game_task/globals.h"


// The class's own block, initialised at set-up.
constexpr u32 RESIDENT_ACTOR_Y_LEGS_LEFT = 1943;   // u8, the route legs a flight still takes
constexpr u32 RESIDENT_ACTOR_Y_ROUTE_GOAL_YAW = 1946;  // u16, the yaw a route's turn turns toward; 0x4000 at set-up
constexpr u32 RESIDENT_ACTOR_Y_CHANNEL_MODE = 1951;  // u8, steers the four angle channels' scripts and eases
constexpr u32 RESIDENT_ACTOR_Y_HALF_1952 = 1952;   // u16
constexpr u32 RESIDENT_ACTOR_Y_WORD_1956 = 1956;   // u32 (its upper half the sound key)
constexpr u32 RESIDENT_ACTOR_Y_SOUND_KEY = 1958;   // s16 motion code the sound cues last saw
constexpr u32 RESIDENT_ACTOR_Y_WORD_1960 = 1960;   // u32, 8192 at set-up
constexpr u32 RESIDENT_ACTOR_Y_MOVE_PITCH = 1968;  // u32, low 16 bits: the movement angles' pitch
constexpr u32 RESIDENT_ACTOR_Y_MOVE_YAW = 1972;    // u32, low 16 bits: their yaw
constexpr u32 RESIDENT_ACTOR_Y_MOVE_ROLL = 1976;   // u32, low 16 bits: their roll
constexpr u32 RESIDENT_ACTOR_Y_WORD_1984 = 1984;   // u32, 256 at set-up
constexpr u32 RESIDENT_ACTOR_Y_WORD_1988 = 1988;   // u32, 512 at set-up
constexpr u32 RESIDENT_ACTOR_Y_WORD_1992 = 1992;   // u32, 256 at set-up
constexpr u32 RESIDENT_ACTOR_Y_DISTANCE_LEFT = 2000;  // f32, the slide or leg distance of the action
constexpr u32 RESIDENT_ACTOR_Y_BYTES_2004 = 2004;  // 3 x u8
// The key-curve path an action carries the actor along.
constexpr u32 RESIDENT_ACTOR_Y_PATH_PRESTEP = 2008;   // u8, non-zero: the path step calls its pre-step
constexpr u32 RESIDENT_ACTOR_Y_PATH_VERTICAL = 2009;  // u8, non-zero: the height curve is read
constexpr u32 RESIDENT_ACTOR_Y_PATH_FORWARD = 2010;   // u8, non-zero: the forward-distance curve is read
constexpr u32 RESIDENT_ACTOR_Y_PATH_SET = 2011;       // u8, index into the two curve tables
constexpr u32 RESIDENT_ACTOR_Y_PATH_FRAME = 2012;     // s16, the frame the curves are read at
// The four angle channels, channel i at + 2i, + 4i or + i as each field says.
constexpr u32 RESIDENT_ACTOR_Y_CHANNEL_DELAY = 2014;      // s16 + 2i, frames before the script starts
constexpr u32 RESIDENT_ACTOR_Y_CHANNEL_RUN_STATE = 2022;  // u8 + 2i: 0 idle, 1 delay, 2 script A, 3 script B
constexpr u32 RESIDENT_ACTOR_Y_CHANNEL_EASE_STATE = 2023; // u8 + 2i: 0 idle, 1 to 0, 2 to the rest angle
constexpr u32 RESIDENT_ACTOR_Y_CHANNEL_EASED = 2030;      // u16 + 4i, the eased angle
constexpr u32 RESIDENT_ACTOR_Y_CHANNEL_SCRIPTED = 2032;   // u16 + 4i, the scripted angle
constexpr u32 RESIDENT_ACTOR_Y_CHANNEL_CLOCK = 2046;      // s16 + 2i, frames since the script started
constexpr u32 RESIDENT_ACTOR_Y_CHANNEL_COUNTDOWN = 2054;  // s8 + i, frames left of the ease

// Tables of the task overlay's data.
constexpr u32 RESY_REACTION_COUNT = 19;
constexpr u32 RESY_ACTION_COUNT = 8;
constexpr u32 RESY_PART_COUNT = 8;
