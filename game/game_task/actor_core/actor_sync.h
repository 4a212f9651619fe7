// Actor sync messages of network play: the ActorSyncMessage that the peers exchange (category 8,
// types 1 to 5, at most 64 bytes, little-endian), the actor's two ActorStateRecords that hold a
// type-1 image of it, and the GameActor fields they carry (the rest of the record is in
// game_actor.h, actor_vitals.h, actor_action.h, actor_target.h and player_zone.h). Byte offsets.
#pragma once

#include "game/game_task/actor_core/player_zone.h"

// ActorSyncMessage: the network layer's 4-byte header, then the payload.
constexpr u32 SYNC_MESSAGE_SIZE = 64;
constexpr u32 SYNC_CATEGORY = 8;           // header byte 3 of every actor sync message
constexpr u32 SYNC_TYPE_COUNT = 6;         // types 1 to 5; 0 is never sent
constexpr u32 SYNC_ACTOR_SLOT = 4;         // u8 low byte of the actor's task slot
constexpr u32 SYNC_SLOT_CODE = 5;          // u8
constexpr u32 SYNC_SLOT_VALUE_6 = 6;       // u16
constexpr u32 SYNC_SLOT_VALUE_8 = 8;       // u16
constexpr u32 SYNC_HIT_POINTS = 10;        // i16
constexpr u32 SYNC_POSITION = 12;          // 3 x f32
constexpr u32 SYNC_ANGLES = 24;            // 3 x u16
constexpr u32 SYNC_FLAGS = 32;             // u8 sync flag byte (type 4: the +1908 bits)
constexpr u32 SYNC_GAUGES = 34;            // 18 bytes of packed part gauges
constexpr u32 SYNC_GAUGES_SIZE = 18;

// ActorStateRecord: two 64-byte records; the other bytes sit at their type-1 message offsets.
constexpr u32 GAME_ACTOR_STATE_RECORDS = 1768;
constexpr u32 STATE_RECORD_SIZE = 64;
constexpr u32 STATE_RECORD_COUNT = 2;
constexpr u32 STATE_RECORD_COUNTDOWN = 0;  // i16, 0 free
constexpr u32 STATE_RECORD_ORIGIN = 2;     // u8, only 0 is replayed
constexpr u32 STATE_RECORD_ACTION_SET = 54;     // u8
constexpr u32 STATE_RECORD_ACTION_NUMBER = 55;  // u8
constexpr u32 STATE_RECORD_STEP_TIMER = 56;     // i16
constexpr u32 STATE_RECORD_SEED = 58;           // u16
constexpr u32 STATE_RECORD_AREA = 62;           // u8, low nibble the area list index

// GameActor fields of the sync.
constexpr u32 GAME_ACTOR_ANGLES = 496;            // 3 x u32, low 16 bits angles
constexpr u32 GAME_ACTOR_TASK_SLOT = 486;         // u16 index in the task's actor table
constexpr u32 GAME_ACTOR_HIT_FLAG = 645;          // u8
constexpr u32 GAME_ACTOR_FINAL_MARKS = 696;       // u8
constexpr u32 GAME_ACTOR_VARIANT_768 = 768;       // u8
constexpr u32 GAME_ACTOR_GAUGE4_BUILD_UP = 904;   // i16
constexpr u32 GAME_ACTOR_GAUGE4_THRESHOLD = 1104;  // i16
constexpr u32 GAME_ACTOR_GAUGE4_TIMER = 1106;     // i16
constexpr u32 GAME_ACTOR_GAUGE4_TIME = 1108;      // i16 effect time
constexpr u32 GAME_ACTOR_EXPIRY = 1220;           // i16 counter that peers set to 1
constexpr u32 GAME_ACTOR_BYTE_1298 = 1298;        // i8 byte that peers set to 2
constexpr u32 GAME_ACTOR_AREA_COUNTDOWN_B = 1360;  // i16 frames
constexpr u32 GAME_ACTOR_HP_BRACKET = 1392;       // i16
constexpr u32 GAME_ACTOR_BREAKS = 1399;           // u8 part-break bits of the frame
constexpr u32 GAME_ACTOR_BYTE_1402 = 1402;        // i8 byte that peers set to 2
constexpr u32 GAME_ACTOR_LAST_GAUGE = 1472;       // i16 gauge of damage gauge slot 8
constexpr u32 GAME_ACTOR_LASTING_BREAKS = 1757;   // u8
constexpr u32 GAME_ACTOR_CONDITION_BITS = 1908;   // u16
constexpr u32 GAME_ACTOR_NEW_ACTION = 0x100;      // in GAME_ACTOR_MOTION_FLAGS: new action for the peers
constexpr u32 GAME_ACTOR_NO_BRACKET = 0x20;       // in GAME_ACTOR_MOTION_FLAGS
constexpr u32 GAME_ACTOR_GAUGE_RAN_OUT = 0x2000;  // in GAME_ACTOR_MOTION_FLAGS
constexpr u32 GAME_ACTOR_POSE_TAKEN = 0x4000;     // in GAME_ACTOR_MOTION_FLAGS
constexpr u32 GAME_ACTOR_VT_SYNC_WRITE = 172;     // +4 per type 1 to 4
constexpr u32 GAME_ACTOR_VT_SYNC_READ = 188;      // +4 per type 1 to 4
constexpr u32 GAME_ACTOR_VT_KIND_SETUP_72 = 72;
constexpr u32 GAME_ACTOR_VT_PENDING_REACTION = 228;
constexpr u32 ACTOR_KIND_PARAMS_STATUS_TIME = 328;  // i16

constexpr u32 WORK_AREA_NETWORK_FLAGS = 0xF7A57C;  // u32; bit 0x1 network play
constexpr u32 GAME_STATE_LOCAL_PLAYER = 40;        // u8
constexpr u32 GAME_STATE_PLAYERS = 48;             // u8 + 140 x player: non-zero while it plays
constexpr u32 GAME_STATE_PLAYER_SIZE = 140;
constexpr u32 GAME_STATE_SHOWN_AREA = 0x6AF0E;     // u16
constexpr u32 TASK_HANDOVER_PENDING = 4728;        // u8 of the TaskWorld (FIELD_REGISTRY_PTR)
