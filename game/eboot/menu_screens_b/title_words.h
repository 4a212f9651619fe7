// The own-profile title editor's constants: the comment's cells and
// the title fields. The records it reads (TitleWordEntry, the ProfileRecord's title and comment,
// the LobbyListWindow) are in the record tables.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_list_window.h"
#include "game_records/eboot/record_sheet.h"
#include "game_records/eboot/title_word_entry.h"

// The comment's cells (RECORD_SHEET_COMMENT holds them and a terminator).
constexpr u32 PROFILE_COMMENT_CELLS = 48;

constexpr u32 TITLE_FIELD_FIXED_WORD = 1;
constexpr u32 TITLE_FIELD_COMMENT = 3;
