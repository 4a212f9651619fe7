// AreaObject: the base class of every stage overlay's stage object, and the StageDescriptor its
// virtual +40 returns. Offsets from the object's address; only the fields the base class's own
// methods read or write are named. The SceneObject part (+16 to +127) comes first.
#pragma once

#include "game/eboot/stage_support/area_manager.h"  // AREA_OBJECT_FLAGS, _MODEL, _SECOND_MODEL, _WORD_1092
#include "host/core/types.h"
#include "game_records/eboot/globals.h"

constexpr u32 AREA_OBJECT_WORLD_MATRIX = 16;    // 16 x f32, column-major
constexpr u32 AREA_OBJECT_MODEL_SCALE = 96;     // 3 x f32, model record + 16
constexpr u32 AREA_OBJECT_DRAW_RECORD = 112;    // 16 bytes, model_draw's a2
constexpr u32 AREA_OBJECT_FRAME_COUNTER = 448;  // u16, +1 per update
constexpr u32 AREA_OBJECT_ANGLE = 450;          // u16, +46 per update
constexpr u32 AREA_OBJECT_ANGLE_STEP = 46;
constexpr u32 AREA_OBJECT_SECOND_ANIMATOR = 496;  // 320 bytes
constexpr u32 AREA_OBJECT_ENV_MODE = 816;       // u8: 0 none, 1 fog and lights, 2 with backdrop
constexpr u32 AREA_OBJECT_LIGHTS = 820;         // 3 lights of 36 bytes: vectors at +0, +12, +24
constexpr u32 AREA_OBJECT_LIGHT_SIZE = 36;
constexpr u32 AREA_OBJECT_FLASH_MODE = 928;     // s16: 0 none, 1 invert, 2 darkening, else fade
constexpr u32 AREA_OBJECT_FLASH_TIMER = 930;    // s16
constexpr u32 AREA_OBJECT_BACKDROP_DIR = 932;   // 3 x f32
constexpr u32 AREA_OBJECT_BACKDROP_TOP = 944;   // s16, screen pixels
constexpr u32 AREA_OBJECT_BACKDROP_BOTTOM = 946;  // s16, of 448 lines
constexpr u32 AREA_OBJECT_BACKDROP_COLOURS = 948;  // 8 x u32: top A-D, bottom E-H
constexpr u32 AREA_OBJECT_OVERLAY_REQUEST = 980;   // u8
constexpr u32 AREA_OBJECT_CALLBACK = 984;       // 3 x u32 pointer to member function
constexpr u32 AREA_OBJECT_BACKDROP_VERTICES = 996;  // 4 vertices of 12 bytes
constexpr u32 AREA_OBJECT_FLASH_SPRITE_1 = 1044;   // 2 vertices of 12 bytes
constexpr u32 AREA_OBJECT_FLASH_SPRITE_2 = 1068;
constexpr u32 AREA_OBJECT_FOG_START = 1096;     // f32
constexpr u32 AREA_OBJECT_FOG_END = 1100;       // f32
constexpr u32 AREA_OBJECT_FOG_COLOUR = 1104;    // bytes R, G, B, unused
constexpr u32 AREA_OBJECT_SETUP_DONE = 2;       // bit of the flag word +4

// A 12-byte vertex of GE vertex type 0x80011C: colour, then s16 x, y, z.
constexpr u32 AREA_VERTEX_SIZE = 12;
constexpr u32 AREA_VERTEX_COLOUR = 0;
constexpr u32 AREA_VERTEX_X = 4;
constexpr u32 AREA_VERTEX_Y = 6;
constexpr u32 AREA_VERTEX_Z = 8;

// Virtual operations (byte offsets into the object's table) the base class calls.
constexpr u32 AREA_OBJECT_VT_SETUP = 28;
constexpr u32 AREA_OBJECT_VT_FRAME = 32;
constexpr u32 AREA_OBJECT_VT_AMBIENCE_POINT = 68;   // the fixed ambience point's position, or 0
constexpr u32 AREA_OBJECT_VT_PART_LISTS = 72;       // the part-list header, or 0
constexpr u32 AREA_OBJECT_VT_OWN_OVERLAY = 156;
constexpr u32 AREA_OBJECT_VT_PHASED = 164;          // low byte 0: the area has no phase
constexpr u32 AREA_OBJECT_VT_SOUND_COUNT = 172;
constexpr u32 AREA_OBJECT_VT_SOUND_TABLE = 176;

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
constexpr u32 AREA_RESET_CALLBACK = 0x089B5368;
constexpr u32 AREA_SETUP_CALLBACK = 0x089B5374;

// The object whose word +136 is the quiet flag of area_timer_test.
// The object of the area point lists and the phase counters.
// game_task's actor list and the kind list of the phase's actors.
constexpr u32 AREA_PHASE_KIND_LIST = 54;

// The player manager whose six slots player_table_get reads.
constexpr u32 PLAYER_POSITION = 512;  // 3 x f32 of a PlayerCharacter

// The AreaObject class's own virtual table, stored by its constructor and destructor.
constexpr u32 AREA_OBJECT_VTABLE = 0x089BACDC;
