// AreaObject: the base class of every stage overlay's stage object, and the StageDescriptor its
// virtual +40 returns. Offsets from the object's address; only the fields the base class's own
// methods read or write are named. The SceneObject part (+16 to +127) comes first.
#pragma once

#include "game/eboot/stage_support/area_manager.h"  // AREA_OBJECT_FLAGS, _MODEL, _SECOND_MODEL, _WORD_1092
#include "host/core/types.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/area_object.h"

// A 12-byte vertex of GE vertex type 0x80011C: colour, then s16 x, y, z.
constexpr u32 AREA_VERTEX_SIZE = 12;
constexpr u32 AREA_VERTEX_COLOUR = 0;
constexpr u32 AREA_VERTEX_X = 4;
constexpr u32 AREA_VERTEX_Y = 6;
constexpr u32 AREA_VERTEX_Z = 8;

// The part-list header of virtual +72.
constexpr u32 AREA_PART_LISTS_FIRST = 4;   // u32, 0 = absent
constexpr u32 AREA_PART_LISTS_SECOND = 8;  // u32, 0 = absent

// StageDescriptor fields.
constexpr u32 STAGE_DESC_ENTRIES = 16;      // u32, 24-byte entries
constexpr u32 STAGE_DESC_POINT_EFFECT = 38;  // s16, -1 = none
constexpr u32 STAGE_DESC_WORD_40 = 40;
constexpr u32 STAGE_DESC_WORD_44 = 44;
constexpr u32 STAGE_DESC_WORD_48 = 48;
constexpr u32 STAGE_DESC_WORD_52 = 52;
constexpr u32 STAGE_DESC_WORD_56 = 56;      // u32, the second list's table
constexpr u32 STAGE_DESC_SBYTE_61 = 61;
constexpr u32 STAGE_DESC_ENTRY_COUNT = 62;  // s8
constexpr u32 STAGE_DESC_BYTE_63 = 63;
constexpr u32 STAGE_DESC_BYTE_64 = 64;      // u8, the second list's count
constexpr u32 STAGE_DESC_ENTRY_SIZE = 24;
constexpr u32 STAGE_DESC_ENTRY_KIND = 2;    // u16
constexpr u32 STAGE_DESC_ENTRY_POSITION = 4;  // f32 x, y, z: the area point of the first entry
constexpr u32 STAGE_DESC_ENTRY_SUB = 22;    // u16
constexpr u32 STAGE_DESC_KIND_AMBIENCE = 23;

// AreaSoundEntry, 32 bytes: route (0 looping, else a one-shot period), bank, id, parameter, position.
constexpr u32 AREA_SOUND_SIZE = 32;
constexpr u32 AREA_SOUND_ROUTE = 0;
constexpr u32 AREA_SOUND_BANK = 4;
constexpr u32 AREA_SOUND_ID = 8;
constexpr u32 AREA_SOUND_PARAM = 12;
constexpr u32 AREA_SOUND_POSITION = 16;

// The default callback records in the game's data.

// The object whose word +136 is the quiet flag of area_timer_test.
// The object of the area point lists and the phase counters.
// game_task's actor list and the kind list of the phase's actors.
constexpr u32 AREA_PHASE_KIND_LIST = 54;

// The player manager whose six slots player_table_get reads.
constexpr u32 PLAYER_POSITION = 512;  // 3 x f32 of a PlayerCharacter
