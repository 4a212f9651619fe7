// The record sheet list in the GameState: 96 entries, each a RecordSheet, a RecordSheetTag and a
// sort word, moved together member by member (the records' gap bytes stay with their slot).
// Byte offsets from the GameState and from each record.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/record_sheet.h"
#include "game_records/eboot/record_sheet_tag.h"
#include "game_records/eboot/lobby_list_window.h"

// The list pages' time and rank words (RECORD_SHEET_TIMES, _RANK_TIMES and their numbers) are
// packed: the value in bits 15..31, icon codes in bits 0..14.

