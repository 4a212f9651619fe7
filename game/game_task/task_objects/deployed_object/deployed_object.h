// DeployedObject: the 256-byte task object of class code 3 (a thrown object, a fused charge or a
// launched charge) and its two DrawEntryRecords. Byte offsets after the TaskObjectBase part.
#pragma once

#include "host/core/types.h"
#include "game_records/game_task/globals.h"

constexpr u32 DEPLOYED_OBJECT_SIZE = 256;
constexpr u32 DEPLOYED_OBJECT_CODE = 3;
constexpr u32 DEPLOYED_PREVIOUS_POSITION = 80;  // 4 x f32
constexpr u32 DEPLOYED_PULSE_SPAN = 196;        // s16
constexpr u32 DEPLOYED_RECORDS = 224;           // DrawEntryRecord x 2
constexpr u32 DEPLOYED_RECORD_COUNT = 2;

// DrawEntryRecord: 16 bytes.
constexpr u32 DRAW_ENTRY_RECORD_SIZE = 16;
constexpr u32 DRAW_ENTRY_RECORD_MODE = 0;       // s16, the record's index
constexpr u32 DRAW_ENTRY_RECORD_ENTRY = 4;      // TaskSlot or 0
constexpr u32 DRAW_ENTRY_RECORD_COUNTER_A = 8;  // s16
constexpr u32 DRAW_ENTRY_RECORD_COUNTER_B = 10;  // s16
constexpr u32 DRAW_ENTRY_RECORD_WORD_12 = 12;    // s16

// Category of each kind: a signed byte per kind in the overlay's data.
constexpr u32 DEPLOYED_FUSED = 1;
constexpr u32 DEPLOYED_LAUNCHED = 2;
