// GameActor fields of the target triple, its resolution into a point and the pending request
// (the rest of the record is in game_actor.h, actor_vitals.h and actor_action.h), the area
// switch tables and the FieldObjectRegistry lists. Byte offsets in guest memory.
#pragma once

#include "game/game_task/actor_core/actor_action.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/actor_kind_params.h"

constexpr u32 TARGET_MODE_FROM_PLAYERS = 1;
constexpr u32 TARGET_KIND_PLAYER = 1;
constexpr u32 TARGET_KIND_COUNT = 14;
constexpr u32 TARGET_NONE = 255;

// ActorKindParams fields of the target points.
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
constexpr u32 AREA_RECT_SIZE = 32;
constexpr u32 AREA_RECT_ORIGIN_X = 0;    // f32
constexpr u32 AREA_RECT_ORIGIN_Z = 4;    // f32
constexpr u32 AREA_RECT_EXTENT_X = 16;   // f32
constexpr u32 AREA_RECT_EXTENT_Z = 20;   // f32
constexpr u32 AREA_RECT_BASE = 24;       // f32
constexpr u32 AREA_RECT_HEIGHT = 28;     // f32

// FieldObjectRegistry: the record behind the task's pointer TASK_ACTOR_SLOTS_PTR.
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
