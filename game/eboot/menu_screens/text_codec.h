// The text codec: a static object of the work area whose address the guest word TEXT_DECODER_PTR
// holds; its conversion routines take it in a0 and read none of it.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"

// 16-bit code points indexed by a Shift-JIS character code (row and cell form); 0 = unmapped.
constexpr u32 UNMAPPED_CHARACTER = 63;  // '?'
