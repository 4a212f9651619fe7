// GameActor fields of the target triple, its resolution into a point and the pending request
// (the rest of the record is in game_actor.h, actor_vitals.h and actor_action.h), the area
// switch tables and the FieldObjectRegistry lists. Byte offsets in guest memory.
#pragma once

#include "game/game_task/actor_core/actor_action.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/task_actor_slots.h"
#include "game_records/game_task/area_rect.h"
#include "game_records/game_task/area_switch_entry.h"

constexpr u32 TARGET_MODE_FROM_PLAYERS = 1;
constexpr u32 TARGET_KIND_PLAYER = 1;
constexpr u32 TARGET_KIND_COUNT = 14;
constexpr u32 TARGET_NONE = 255;

// ActorKindParams fields of the target points.
constexpr u32 TABLE_SET_GROUPED = 24;              // word 6: the grouped point table

// FieldEffectRecord and FieldObject (the same leading layout).
constexpr u32 FIELD_RECORD_RADIUS = 16;   // f32; +0 the position, 3 x f32 read as 16 bytes
constexpr u32 FIELD_RECORD_KEY_1 = 20;    // u8
constexpr u32 FIELD_RECORD_KEY_2 = 21;    // u8
constexpr u32 FIELD_RECORD_KIND = 22;     // u8 effect kind; of a FieldObject its flags
constexpr u32 FIELD_RECORD_AREA = 24;     // u16
constexpr u32 FIELD_RECORD_VALUE = 26;    // s16 of a FieldObject
