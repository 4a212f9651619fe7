// The open GE display list: the guest word that holds the address of its next command word.
// Every writer stores a word there and advances the cursor by 4; nothing checks the list's end.
#pragma once

#include "game/kit/prelude.h"
#include "game_records/eboot/globals.h"

inline void ge_emit(u32 word) {
  const u32 cursor = psp_load_u32(GE_LIST_CURSOR_PTR);
  psp_store_u32(cursor, word);
  psp_store_u32(GE_LIST_CURSOR_PTR, cursor + 4);
}
