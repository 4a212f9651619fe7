// The record sheet list in the GameState: 96 entries, each a RecordSheet, a RecordSheetTag and a
// sort word, moved together member by member (the records' gap bytes stay with their slot).
// Byte offsets from the GameState and from each record.
#pragma once

#include "host/core/types.h"

constexpr u32 GAME_STATE_SHEETS = 0x4A58;        // RecordSheet x RECORD_SHEET_ENTRIES
constexpr u32 GAME_STATE_SHEET_TAGS = 0x687D0;   // RecordSheetTag x RECORD_SHEET_ENTRIES
constexpr u32 GAME_STATE_SHEET_SORT = 0x6A384;   // u32 x RECORD_SHEET_ENTRIES
constexpr u32 RECORD_SHEET_ENTRIES = 96;
constexpr u32 RECORD_SHEET_SIZE = 4216;
constexpr u32 RECORD_SHEET_TAG_SIZE = 40;

constexpr u32 RECORD_SHEET_TAG_DATE = 0;         // u32
constexpr u32 RECORD_SHEET_TAG_TEXT = 4;         // 34 bytes
constexpr u32 RECORD_SHEET_TAG_TEXT_BYTES = 34;
constexpr u32 RECORD_SHEET_TAG_KEY = 38;         // u8, the key of sort mode 1
