// GameActor fields of the target triple, its resolution into a point and the pending request
// (the rest of the record is in game_actor.h, actor_vitals.h and actor_action.h), the area
// switch tables and the FieldObjectRegistry lists. Byte offsets in guest memory.
#pragma once

#include "game/game_task/actor_core/actor_action.h"

constexpr u32 GAME_ACTOR_YAW = 500;               // u32, low 16 bits an angle
constexpr u32 GAME_ACTOR_POSITION_Y = 516;        // f32
constexpr u32 GAME_ACTOR_POSITION_Z = 520;        // f32
constexpr u32 GAME_ACTOR_TARGET_RECORD_INDEX = 736;  // u16 copy of the target index
constexpr u32 GAME_ACTOR_TARGET_OBJECT = 756;     // u32 player or actor targeted, 0 none
constexpr u32 GAME_ACTOR_TARGET_MODE = 1208;      // u8; TARGET_MODE_FROM_PLAYERS picks the first target
constexpr u32 GAME_ACTOR_TARGET_KIND = 1290;      // u16
constexpr u32 GAME_ACTOR_TARGET_SELECTOR = 1292;  // u16
constexpr u32 GAME_ACTOR_TARGET_INDEX = 1294;     // u16; TARGET_NONE none for players and list entries
constexpr u32 GAME_ACTOR_TARGET_SLOT = 1297;      // u8 slot of the player or list entry resolved last
constexpr u32 GAME_ACTOR_REQUEST_PRIORITY = 1341;  // u8
constexpr u32 GAME_ACTOR_REQUEST_PENDING = 1348;   // u8 1 pending
constexpr u32 GAME_ACTOR_REQUEST_CODE = 1349;      // u8
constexpr u32 GAME_ACTOR_EFFECT_KEY_1 = 1356;      // u8
constexpr u32 GAME_ACTOR_EFFECT_KEY_2 = 1357;      // u8
constexpr u32 GAME_ACTOR_GROUP_SELECTOR = 1384;    // u8 of the grouped point resolved last
constexpr u32 GAME_ACTOR_GROUP_INDEX = 1385;       // u8
constexpr u32 GAME_ACTOR_STORED_POINT = 1504;      // 3 x f32
constexpr u32 GAME_ACTOR_PLAYER_MASK = 1752;       // u8 player slots the first target may be
constexpr u32 GAME_ACTOR_REQUEST_RAISED = 0x10;    // in GAME_ACTOR_MOTION_FLAGS
constexpr u32 GAME_ACTOR_CHANGES_SENT = 0x02;      // in GAME_ACTOR_MOTION_FLAGS
constexpr u32 TARGET_MODE_FROM_PLAYERS = 1;
constexpr u32 TARGET_KIND_PLAYER = 1;
constexpr u32 TARGET_KIND_COUNT = 14;
constexpr u32 TARGET_NONE = 255;

// The network sync fields of an action change that is sent rather than applied.
constexpr u32 GAME_ACTOR_SYNC_ACTION = 1759;       // u8
constexpr u32 GAME_ACTOR_SYNC_ARGUMENT = 1760;     // u8
constexpr u32 GAME_ACTOR_SYNC_TARGET_KIND = 1761;  // u8
constexpr u32 GAME_ACTOR_SYNC_SELECTOR = 1762;     // u16
constexpr u32 GAME_ACTOR_SYNC_INDEX = 1764;        // u16
constexpr u32 GAME_ACTOR_SYNC_RANDOM = 1766;       // u16

// ActorKindParams fields of the target points.
constexpr u32 ACTOR_KIND_PARAMS_TABLE_SET = 344;   // u32 seven area switch tables
constexpr u32 ACTOR_KIND_PARAMS_POINTS = 352;      // u32 array of 12-byte points
constexpr u32 TABLE_SET_GROUPED = 24;              // word 6: the grouped point table

// AreaSwitchEntry: 8-byte entries keyed by area number; key AREA_SWITCH_END ends a table and
// matches every area.
constexpr u32 AREA_SWITCH_ENTRY_SIZE = 8;
constexpr u32 AREA_SWITCH_KEY = 0;      // s16
constexpr u32 AREA_SWITCH_COUNT = 2;    // s16 elements of the value's array
constexpr u32 AREA_SWITCH_VALUE = 4;    // u32
constexpr u32 AREA_SWITCH_END = 0xFFFFFFFF;
constexpr u32 AREA_SWITCH_MAX_ENTRIES = 267;

// Area rectangle records of game_sub's data, 32 bytes per area number.
constexpr u32 AREA_RECTS = 0x09CDEF40;
constexpr u32 AREA_RECT_SIZE = 32;
constexpr u32 AREA_RECT_ORIGIN_X = 0;    // f32
constexpr u32 AREA_RECT_ORIGIN_Z = 4;    // f32
constexpr u32 AREA_RECT_EXTENT_X = 16;   // f32
constexpr u32 AREA_RECT_EXTENT_Z = 20;   // f32
constexpr u32 AREA_RECT_BASE = 24;       // f32
constexpr u32 AREA_RECT_HEIGHT = 28;     // f32

// FieldObjectRegistry: the record behind the task's pointer FIELD_REGISTRY_PTR.
constexpr u32 FIELD_REGISTRY_PTR = 0x09C121B0;
constexpr u32 FIELD_REGISTRY_EFFECTS = 136;        // 32 x u32 FieldEffectRecord, 0 empty
constexpr u32 FIELD_REGISTRY_OBJECTS_A = 264;      // 32 x u32 FieldObject, 0 empty
constexpr u32 FIELD_REGISTRY_OBJECTS_B = 392;      // 32 x u32 FieldObject, 0 empty
constexpr u32 FIELD_REGISTRY_EFFECTS_ON = 520;     // u8 non-zero while the effect list is in use
constexpr u32 FIELD_REGISTRY_OBJECTS_B_ON = 522;   // s8 0: the list +392 is not scanned
constexpr u32 FIELD_REGISTRY_JOINTS = 528;         // 4x4 f32 per joint number
constexpr u32 FIELD_REGISTRY_ACTORS = 4640;        // 20 x u32 actors, 0 empty
constexpr u32 FIELD_REGISTRY_LIST_SLOTS = 32;
constexpr u32 FIELD_REGISTRY_ACTOR_SLOTS = 20;

// FieldEffectRecord and FieldObject (the same leading layout).
constexpr u32 FIELD_RECORD_RADIUS = 16;   // f32; +0 the position, 3 x f32 read as 16 bytes
constexpr u32 FIELD_RECORD_KEY_1 = 20;    // u8
constexpr u32 FIELD_RECORD_KEY_2 = 21;    // u8
constexpr u32 FIELD_RECORD_KIND = 22;     // u8 effect kind; of a FieldObject its flags
constexpr u32 FIELD_RECORD_AREA = 24;     // u16
constexpr u32 FIELD_RECORD_VALUE = 26;    // s16 of a FieldObject

constexpr u32 GAME_STATE_PTR_WORD = 0x089CC438;
constexpr u32 WORK_AREA_PTR_WORD = 0x08A631A0;
constexpr u32 COLLISION_MAP_PTR = 0x09D1A060;
