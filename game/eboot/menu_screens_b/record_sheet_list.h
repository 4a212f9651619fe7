// The record sheet list in the GameState: 96 entries, each a RecordSheet, a RecordSheetTag and a
// sort word, moved together member by member (the records' gap bytes stay with their slot).
// Byte offsets from the GameState and from each record.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

constexpr u32 RECORD_SHEET_ENTRIES = 96;
constexpr u32 RECORD_SHEET_SIZE = 4216;
constexpr u32 RECORD_SHEET_TAG_SIZE = 40;

constexpr u32 RECORD_SHEET_TAG_DATE = 0;         // u32
constexpr u32 RECORD_SHEET_TAG_TEXT = 4;         // 34 bytes
constexpr u32 RECORD_SHEET_TAG_TEXT_BYTES = 34;
constexpr u32 RECORD_SHEET_TAG_KEY = 38;         // u8, the key of sort mode 1

// RecordSheet members that the record sheet pages show.
constexpr u32 RECORD_SHEET_ITEM_SLOTS = 160;       // u64 (low word +160, high word +164), bit per item slot
constexpr u32 RECORD_SHEET_ITEM_VALUES = 168;      // u32 x 7, the item grid page's values
constexpr u32 RECORD_SHEET_ITEM_NOTES = 196;       // 7 x 18 bytes of u16 characters
constexpr u32 RECORD_SHEET_ITEM_NOTE_SIZE = 18;
constexpr u32 RECORD_SHEET_COUNTERS = 32;         // u16 x 7 (+32 .. +44), summed by the partner talk
constexpr u32 RECORD_SHEET_COUNTER_COUNT = 7;
constexpr u32 RECORD_SHEET_COUNTER_38 = 38;      // u16, one of the counters, also read alone
constexpr u32 RECORD_SHEET_COUNTER_40 = 40;      // u16, one of the counters, also read alone
constexpr u32 RECORD_SHEET_COUNTER_151 = 151;    // u8
constexpr u32 RECORD_SHEET_FLAGS = 328;            // u64 (low word +328, high word +332); bits 0..47 shown
constexpr u32 RECORD_SHEET_KEY = 584;              // 8 bytes: the profile's key, as partners carry it
constexpr u32 RECORD_SHEET_CHART = 1576;          // u16 x 11, the profile's eleven chart values
constexpr u32 RECORD_SHEET_CHART_VALUES = 11;
constexpr u32 RECORD_SHEET_NAMED_ENTRIES = 2960;   // SheetNamedEntry x 13 (64 bytes each)
constexpr u32 RECORD_SHEET_STAMP_LIST_1 = 3792;    // SheetStampRow x 5 (28 bytes each), sub-page 1
constexpr u32 RECORD_SHEET_STAMP_LIST_2 = 3932;    // sub-page 2
constexpr u32 RECORD_SHEET_STAMP_LIST_0 = 4072;    // sub-page 0
constexpr u32 RECORD_SHEET_STAMP_COUNT_1 = 4212;   // u16, shown with sub-page 1
constexpr u32 RECORD_SHEET_STAMP_COUNT_2 = 4214;   // u8, with sub-page 2
constexpr u32 RECORD_SHEET_STAMP_COUNT_0 = 4215;   // u8, with sub-page 0

// RecordSheet members of the list pages (byte offsets from the sheet). The time and rank words
// are packed: the value in bits 15..31, icon codes in bits 0..14.
constexpr u32 RECORD_SHEET_ENTRY_LIST = 336;      // 31 x 8 bytes: flags, u16 count, two u16 values
constexpr u32 RECORD_SHEET_ENTRY_LIST_SIZE = 31;
constexpr u32 RECORD_SHEET_TIMES = 592;           // u32 x 23, the time list's first column
constexpr u32 RECORD_SHEET_RANK_TIMES = 684;      // u32 [20][5], the rank list's first values
constexpr u32 RECORD_SHEET_TIME_NUMBERS = 1084;   // u32 x 23, the time list's second column
constexpr u32 RECORD_SHEET_RANK_NUMBERS = 1176;   // u32 [20][5], the rank list's second values
constexpr u32 RECORD_SHEET_TIME_ENTRIES = 23;
constexpr u32 RECORD_SHEET_RANK_ENTRIES = 20;
constexpr u32 RECORD_SHEET_RANKS = 5;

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
