// ResidentActorQ: the resident actor of the task overlay that keeps to its home point, idles
// through gestures and talks with the local player through prompts (a GameActor of 2,016 bytes).
// Its own fields, the GameActor fields only its code uses and the overlay's tables it reads.
// Only with the CPU token, like all game code.
#pragma once

#include "game/kit/prelude.h"
#include "game_records/game_task/globals.h"

constexpr u32 RESIDENT_ACTOR_Q_SIZE = 2016;
constexpr u32 RESIDENT_ACTOR_Q_VT_SETUP_244 = 244;  // the method the initialisation calls

// GameActor fields that only this class's code names.
constexpr u32 RESIDENT_Q_START_POSITION = 720;  // 3 x f32, the position at initialisation
constexpr u32 RESIDENT_Q_FACING_GOAL = 800;     // u16 the yaw the turn step turns toward

// The class's fields.
constexpr u32 RESIDENT_Q_REST_VARIANT = 1132;  // u16 0, 1 or 2: the rest action and motion
constexpr u32 RESIDENT_Q_PROMPT_EXTRA = 1134;  // u16
constexpr u32 RESIDENT_Q_PROMPT_ID = 1136;     // u16 the current PromptRecord
constexpr u32 RESIDENT_Q_PROMPT_TIMER = 1138;  // u16 frames since the prompt opened, up to 1000
constexpr u32 RESIDENT_Q_AT_REST = 1936;       // u8
constexpr u32 RESIDENT_Q_HOME = 1952;          // the home record
constexpr u32 RESIDENT_Q_EVENT_MOTION = 1958;  // s16 the motion code the cue method last saw
constexpr u32 RESIDENT_Q_HOME_POSITION = 1968;  // 3 x f32
constexpr u32 RESIDENT_Q_HOME_YAW = 1984;      // u16
constexpr u32 RESIDENT_Q_TALK_STARTED = 1988;  // u8
constexpr u32 RESIDENT_Q_GESTURE_PLAYING = 1990;  // u8
constexpr u32 RESIDENT_Q_ANSWER_CURSOR = 1991;    // u8 0 the first answer, 1 the second
constexpr u32 RESIDENT_Q_ANSWER_DELAY = 1992;     // s16 frames before a confirm is taken
constexpr u32 RESIDENT_Q_OFFER_ITEM = 2000;       // u16
constexpr u32 RESIDENT_Q_WANTED_ITEM = 2002;      // u16

// Tables of the task overlay's data.
constexpr u32 RESIDENT_Q_ACTION_COUNT = 8;
constexpr u32 RESIDENT_Q_MINOR_ACTION_COUNT = 12;
constexpr u32 RESIDENT_Q_CUE_COUNT = 13;
constexpr u32 RESIDENT_Q_EXCHANGE_LIST_SIZE = 656;
