// AreaSubRecord: the base of every area record class. Records are blocks of the area heap,
// linked into the AreaManager's record list newest first; the class fields follow from +52.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/area_object.h"

constexpr u32 AREA_RECORD_VTABLE = 0;     // u32
constexpr u32 AREA_RECORD_FLAGS = 4;      // u32, bit 0 alive
constexpr u32 AREA_RECORD_WORD_8 = 8;     // u32
constexpr u32 AREA_RECORD_WORD_12 = 12;   // u32
constexpr u32 AREA_RECORD_PREVIOUS = 16;  // u32 the neighbour nearer the head, 0 for the head
constexpr u32 AREA_RECORD_NEXT = 20;      // u32 the neighbour farther from the head, 0 for the last
constexpr u32 AREA_RECORD_CLASS = 24;     // byte, the creator's class code
constexpr u32 AREA_RECORD_HANDLER = 28;   // 12-byte pointer to member, all 0 = none
constexpr u32 AREA_RECORD_MODEL = 44;     // u32 a model instance of the area object, or 0
constexpr u32 AREA_RECORD_SET = 48;       // u32 the area object's set record, or 0
constexpr u32 AREA_RECORD_CLASS_FIELDS = 52;

constexpr u32 AREA_RECORD_ALIVE = 1;

// Virtual tables during construction and destruction, and the slots the record walks call.
constexpr u32 AREA_RECORD_BASE_VTABLE = 0x089BACBC;
constexpr u32 AREA_RECORD_VT_DESTRUCT = 8;  // slot 2: a1 = 1; the caller frees the block
constexpr u32 AREA_RECORD_VT_DRAW = 16;     // slot 4
constexpr u32 AREA_RECORD_VT_UPDATE = 28;   // slot 7
