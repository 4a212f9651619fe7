// ShotTaskObject: the 320-byte task object of one shot (class code 6). Byte offsets of the
// shot's own fields, after the TaskObjectBase part; the kind records in the overlay's data.
#pragma once

#include "game/kit/prelude.h"

#include "game/game_task/task_objects/task_object.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/globals.h"

constexpr u32 SHOT_SIZE = 320;
constexpr u32 SHOT_CODE = 6;

constexpr u32 SHOT_PREVIOUS_POSITION = 80;  // 4 x f32
constexpr u32 SHOT_HIT_COUNT = 138;         // u8
constexpr u32 SHOT_FLIGHT_PHASE = 139;      // u8: 0 normal, 254 ricochet, 255 reflected
constexpr u32 SHOT_FLIPBOOK_ROLL = 152;
constexpr u32 SHOT_NO_TRAIL = 224;          // u8
constexpr u32 SHOT_OWN_FIELDS = 240;        // +240..+319, cleared by shot_init
constexpr u32 SHOT_KEEP_ANGLES = 240;       // u8
constexpr u32 SHOT_LEVEL = 241;
constexpr u32 SHOT_BOUNCE = 242;
constexpr u32 SHOT_COUNTDOWN = 243;
constexpr u32 SHOT_START_POSITION = 256;    // 4 x f32
constexpr u32 SHOT_POWER = 272;             // f32
constexpr u32 SHOT_LEVEL_ONE_FRAMES = 276;   // u16; read signed by the glow: its state scale row
constexpr u32 SHOT_TRAIL_STAGE = 278;       // u8
constexpr u32 SHOT_SECOND_ENTRY_STAGE = 279;  // u8, non-zero once +300 is taken
constexpr u32 SHOT_OWNER_FACTOR = 280;      // f32
constexpr u32 SHOT_INIT_VALUE = 284;        // f32
constexpr u32 SHOT_SECOND_ENTRY = 300;      // TaskSlot or 0
constexpr u32 SHOT_ENTRY_FRAMES = 306;      // u16: frames in which the entry is placed; bit 0 the glow's scale row
constexpr u32 SHOT_ENTRY_FRAMES_STRIDE = 12;  // the second entry's counter lies 12 further

// Kind records: 36 bytes per kind.
constexpr u32 SHOT_KIND_SIZE = 36;

// The kind record of a shot.
inline u32 shot_kind_record(u32 shot) { return SHOT_KINDS + SHOT_KIND_SIZE * psp_load_u8(shot + TASK_OBJECT_KIND); }

