// GameActor: the actor record of the task overlay (players, monsters and the task's own actors).
// Byte offsets of the fields the task code reads.
#pragma once

#include "host/core/types.h"

constexpr u32 GAME_ACTOR_COLLISION_FLAGS = 0x410;  // u32; bit GAME_ACTOR_COLLIDES takes part in the pass
constexpr u32 GAME_ACTOR_COLLIDES = 0x80;
constexpr u32 GAME_ACTOR_VTABLE = 0;
constexpr u32 GAME_ACTOR_FLAGS = 4;       // u32; bit GAME_ACTOR_PINNED keeps it in the task's table
constexpr u32 GAME_ACTOR_PINNED = 0x1;
constexpr u32 GAME_ACTOR_SLOT_INDEX = 484;  // u8 its slot in the task's table
constexpr u32 GAME_ACTOR_KIND_BYTE = 488;   // u8

// ActorKindParams: 464-byte records per actor kind in the task overlay's data.
constexpr u32 ACTOR_KIND_PARAMS = 0x09BB89B0;
constexpr u32 ACTOR_KIND_PARAMS_SIZE = 464;
constexpr u32 ACTOR_KIND_COUNT = 90;
constexpr u32 ACTOR_KIND_PARAMS_GROUP_A = 0;   // 5 x f32
constexpr u32 ACTOR_KIND_PARAMS_GROUP_B = 32;  // 5 x f32
constexpr u32 ACTOR_KIND_PARAMS_FLAGS = 92;    // u8; bit ACTOR_KIND_RESERVED_SLOTS
constexpr u32 ACTOR_KIND_RESERVED_SLOTS = 0x4;

// GameActor fields of the actor core (the record's construction, kind, frame begin and motion).
constexpr u32 GAME_ACTOR_TABLE = 0x089BBF78;  // the GameActor virtual table in the game's data
constexpr u32 GAME_ACTOR_FLAG_FRAME = 0x4;   // in GAME_ACTOR_FLAGS
constexpr u32 GAME_ACTOR_MATRIX = 16;        // 16 x f32 world matrix
constexpr u32 GAME_ACTOR_ANIMATOR = 128;     // ModelAnimator
constexpr u32 GAME_ACTOR_LAYER_FLAGS = 188;  // u16 + 64 x layer
constexpr u32 GAME_ACTOR_LAYER_STRIDE = 64;
constexpr u32 GAME_ACTOR_JOINTS = 400;       // u32 ModelJoint array
constexpr u32 GAME_ACTOR_LAYER_COUNT = 418;  // u16
constexpr u32 GAME_ACTOR_MODE = 468;         // u8: 0 spawn, 1 live, 2 closing, 3 retired
constexpr u32 GAME_ACTOR_STATE_BYTES = 469;  // u8 x 3 (+469 the action step)
constexpr u32 GAME_ACTOR_CATEGORY = 489;     // u8; 1 for every GameActor
constexpr u32 GAME_ACTOR_POSITION = 512;     // 3 x f32
constexpr u32 GAME_ACTOR_FRAME_START = 528;  // 3 x f32
constexpr u32 GAME_ACTOR_SIZE = 544;         // 3 x f32
constexpr u32 GAME_ACTOR_GROUND = 640;       // u8
constexpr u32 GAME_ACTOR_AREA = 666;         // u16
constexpr u32 GAME_ACTOR_MOTION_ID = 804;    // u16 x 4 layers
constexpr u32 GAME_ACTOR_MOTION_START = 812;  // u16 x 4 layers
constexpr u32 GAME_ACTOR_MOTION_HALF_BLEND = 820;  // s16 x 4 layers
constexpr u32 GAME_ACTOR_DEFAULT_VECTOR = 1020;    // 3 x f32
constexpr u32 GAME_ACTOR_SOUND_WORD_A = 1032;
constexpr u32 GAME_ACTOR_SOUND_WORD_B = 1036;
constexpr u32 GAME_ACTOR_IDENTITY = 1196;     // s16, the identity a companion keeps of its target
constexpr u32 GAME_ACTOR_MOTION_SPEED = 1200;  // f32; 1.0 the motions' authored speed
constexpr u32 GAME_ACTOR_STEP = 1205;         // u8
constexpr u32 GAME_ACTOR_FRAME_MARK = 1315;   // u8
constexpr u32 GAME_ACTOR_SOUND_SIZE = 1524;   // i16 second sound word of every request
constexpr u32 GAME_ACTOR_SOUND_BANK = 1526;   // u8
constexpr u32 GAME_ACTOR_MOTION_FLAGS = 1592;  // u32; GAME_ACTOR_MOTION_REDIRECT
constexpr u32 GAME_ACTOR_MOTION_REDIRECT = 0x1;
constexpr u32 GAME_ACTOR_NEXT_BLEND = 1596;   // u16
constexpr u32 GAME_ACTOR_MOTION_TABLE = 1600;  // u32 MotionRecord table
constexpr u32 GAME_ACTOR_PAIRS = 1704;         // 12 x u32
constexpr u32 GAME_ACTOR_PAIR_WORDS = 12;
constexpr u32 GAME_ACTOR_CONTROLLED = 1755;    // u8; 1 while this machine controls it
constexpr u32 GAME_ACTOR_CONTROLLER = 1756;    // u8 player slot
constexpr u32 GAME_ACTOR_BYTE_2018 = 2018;    // u8, read with the motion flag 0x20
constexpr u32 GAME_ACTOR_SBYTE_2019 = 2019;   // s8; non-zero hides the effects riding on the actor

// Virtual-table offsets the actor core calls.
constexpr u32 GAME_ACTOR_VT_MOTION_DATA = 32;
constexpr u32 GAME_ACTOR_VT_FRAME_HOOK = 104;
constexpr u32 GAME_ACTOR_VT_POSE_HOOK = 132;
constexpr u32 GAME_ACTOR_VT_ACTION_CHANGE = 136;

// MotionRecord: 8 bytes per entry of an actor's motion table.
constexpr u32 MOTION_RECORD_SIZE = 8;
constexpr u32 MOTION_RECORD_NUMBER = 0;      // u8
constexpr u32 MOTION_RECORD_LAYER = 1;       // s8; 0..2 one layer, else every layer
constexpr u32 MOTION_RECORD_HOLD = 2;        // u8 hold entry, 0 none
constexpr u32 MOTION_RECORD_REDIRECT = 3;    // u8 record of the default table, 0 none
constexpr u32 MOTION_RECORD_START = 4;       // s16
constexpr u32 MOTION_RECORD_BLEND = 6;       // s8
constexpr u32 MOTION_RECORD_NEXT_BLEND = 7;  // s8

// The flag a placed-on actor raises for the player character standing on it.
constexpr u32 GAME_ACTOR_LINK_FLAG = 1152;     // s8, set by the actor's own class code

// The byte the player's near-actor tests require of an actor of the task's table.
constexpr u32 GAME_ACTOR_NEAR_STATE = 1936;  // u8; 1: the actor counts as standing near

// Fields the resident actor classes' actions use.
constexpr u32 GAME_ACTOR_BYTE_1216 = 1216;        // u8; 2 on every frame of a half-turn action
constexpr u32 GAME_ACTOR_TURN_TARGET = 1898;      // u16 target yaw of the in-place turn
constexpr u32 GAME_ACTOR_REFERENCE_HEIGHT = 672;  // f32 height a submerging actor keeps below
constexpr u32 GAME_ACTOR_DEPTH = 680;             // f32 depth below the reference height
constexpr u32 GAME_ACTOR_SPECIAL_DOWN = 1520;     // s8; non-zero: the special down reaction
// s16 hold time of kind 4 (actor_sync.h's GAME_ACTOR_EXPIRY, a header that cannot be included
// beside actor_turning.h)
constexpr u32 GAME_ACTOR_HOLD_TIME = 1220;

// Fields the player's staged hand-over reads of the actor linked to it.
constexpr u32 GAME_ACTOR_LINKED_PLAYER = 1590;  // u8 player slot the actor is linked to
constexpr u32 GAME_ACTOR_MOTION_LINKED = 0x40;  // in GAME_ACTOR_MOTION_FLAGS

// The player an actor of the task's table belongs to, read by the item-use action's link scan.
constexpr u32 GAME_ACTOR_OWNED_LINK = 0x40;    // in GAME_ACTOR_MOTION_FLAGS
