// The TextSystem: the game's one text object (guest word TEXT_SYSTEM_PTR holds its address).
// Font, glyph cache, palette, six layers of queued TextEntry records and TextIcon lists, and the
// per-frame pool of 16-bit character codes.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/text_entry.h"
#include "game_records/eboot/text_icon.h"
#include "game_records/eboot/text_system.h"

// Line feed and the space characters: queued text needs no glyph for them.
constexpr bool text_code_is_blank(u32 c) {
  return c == 0x000A || c == 0x0020 || c == 0x00A0 || c == 0x2002 || c == 0x2003 || c == 0x3000;
}
