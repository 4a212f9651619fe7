// The lobby window's fields of the own-profile title editor and its word list, and the records
// they read: TitleWordEntry, the ProfileRecord's title and comment, the word message tables.
// Byte offsets from each record's address.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/record_sheet.h"
#include "game_records/eboot/lobby_list_window.h"

// LobbyListWindow fields of the editor.

// TitleWordEntry.
constexpr u32 TITLE_WORD_ID = 0;              // u16, TITLE_WORD_NONE ends the list
constexpr u32 TITLE_WORD_TEXT = 2;            // u8, description id
constexpr u32 TITLE_WORD_NUMBER = 3;          // u8, 0 = the description takes no number
constexpr u32 TITLE_WORD_SIZE = 4;
constexpr u32 TITLE_WORD_NONE = 418;
constexpr u32 TITLE_WORD_ENTRIES = 418;
constexpr u32 TITLE_WORDS_PER_PAGE = 7;

// The comment's cells (RECORD_SHEET_COMMENT holds them and a terminator).
constexpr u32 PROFILE_COMMENT_CELLS = 48;

constexpr u32 TITLE_FIELD_FIXED_WORD = 1;
constexpr u32 TITLE_FIELD_COMMENT = 3;

// Message tables of the lobby task overlay (u16 message ids).
