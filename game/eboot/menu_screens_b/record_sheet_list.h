// The record sheet list in the GameState: 96 entries, each a RecordSheet, a RecordSheetTag and a
// sort word, moved together member by member (the records' gap bytes stay with their slot).
// Byte offsets from the GameState and from each record.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/record_sheet.h"
#include "game_records/eboot/record_sheet_tag.h"

// The list pages' time and rank words (RECORD_SHEET_TIMES, _RANK_TIMES and their numbers) are
// packed: the value in bits 15..31, icon codes in bits 0..14.

// RecordSheetView: the record sheet screens' object, whose address is the guest word below.
constexpr u32 SHEET_VIEW_PAGE = 15;               // u8, page 0 or 1 of the flag grid page
constexpr u32 SHEET_VIEW_CURSOR = 16;             // s8, per page kind: sub-page, slot, cell, page
                                                  // number or the rank list's cursor row
constexpr u32 SHEET_VIEW_ENTRY_CURSOR = 30;       // s8, the named entry shown
constexpr u32 SHEET_VIEW_ENTRY_PAGES = 31;        // u8, page count of the entry list page
constexpr u32 SHEET_VIEW_TIME_PAGES = 32;         // u8, page count of the time list page
constexpr u32 SHEET_VIEW_RANK_COUNT = 33;         // u8, present entries of the rank list
constexpr u32 SHEET_VIEW_NAMED_COUNT = 34;        // s8, named entries held (at most 13)
constexpr u32 SHEET_VIEW_TEXT = 136;              // 256 bytes of scratch text
constexpr u32 SHEET_VIEW_RANK_TOP = 0xA72A;       // u8, the rank list's scroll top
