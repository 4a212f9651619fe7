// ResultEntry: the new-record list of the notice sequence's record (NoticePanelState), one
// 4-byte entry per group of kinds whose largest or smallest measure changed in the quest.
// Byte offsets from the record's address.
#pragma once

#include "host/core/types.h"

constexpr u32 NOTICE_PANEL_RESULT_COUNT = 204;    // s32, entries written
constexpr u32 NOTICE_PANEL_RESULT_ENTRIES = 208;  // ResultEntry x RESULT_ENTRY_SLOTS
constexpr u32 RESULT_ENTRY_SLOTS = 10;
constexpr u32 RESULT_ENTRY_SIZE = 4;

constexpr u32 RESULT_ENTRY_KIND = 0;    // u8, the group's head kind; 0 = a free entry
constexpr u32 RESULT_ENTRY_TYPE = 1;    // u8, one of RESULT_TYPE_*
constexpr u32 RESULT_ENTRY_BEFORE = 2;  // u16, the group's value before the quest

constexpr u32 RESULT_TYPE_FIRST = 0;     // both records changed and are now equal
constexpr u32 RESULT_TYPE_LARGEST = 1;   // a new largest measure
constexpr u32 RESULT_TYPE_SMALLEST = 2;  // a new smallest measure
