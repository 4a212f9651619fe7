// AreaSubRecord: the base of every area record class. Records are blocks of the area heap,
// linked into the AreaManager's record list newest first; the leaf classes' fields follow the
// placement word.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/area_object.h"

constexpr u32 AREA_RECORD_VTABLE = 0;     // u32
constexpr u32 AREA_RECORD_FLAGS = 4;      // u32, bit 0 alive
constexpr u32 AREA_RECORD_WORD_8 = 8;     // u32 next node of its depth bucket while queued
constexpr u32 AREA_RECORD_WORD_12 = 12;   // f32 camera depth while queued
constexpr u32 AREA_RECORD_PREVIOUS = 16;  // u32 the neighbour nearer the head, 0 for the head
constexpr u32 AREA_RECORD_NEXT = 20;      // u32 the neighbour farther from the head, 0 for the last
constexpr u32 AREA_RECORD_CLASS = 24;     // byte, the creator's class code
constexpr u32 AREA_RECORD_HANDLER = 28;   // 12-byte pointer to member, all 0 = none
constexpr u32 AREA_RECORD_LEAF_WORD = 40; // u32 the leaf's creation flags (kind 1)
constexpr u32 AREA_RECORD_MODEL = 44;     // u32 a model instance of the area object, or 0
constexpr u32 AREA_RECORD_SET = 48;       // u32 the area object's set record, or 0
constexpr u32 AREA_RECORD_PLACEMENT = 52; // u32 the record's placement parameters (game data)

constexpr u32 AREA_RECORD_ALIVE = 1;
constexpr u32 AREA_RECORD_FLAGS_INITIAL = 3;  // what every leaf initialiser stores in the flags

// Virtual tables during construction and destruction, and the slots the record walks call.
// The tables the overlay's destructors store on the way down: the middle class, then the
// render-node base.
constexpr u32 AREA_RECORD_VT_DESTRUCT = 8;  // slot 2: a1 = 1; the caller frees the block
constexpr u32 AREA_RECORD_VT_DRAW = 16;     // slot 4
constexpr u32 AREA_RECORD_VT_SLOT_24 = 24;  // slot 6: a leaf's own set-up, called by its start state
constexpr u32 AREA_RECORD_VT_UPDATE = 28;   // slot 7
