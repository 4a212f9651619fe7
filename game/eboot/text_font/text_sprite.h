// One vertex of a text or icon sprite (vertex type 0x1280011E: 16-bit texture coordinates,
// 32-bit colour, 16-bit position, already transformed), 16 bytes.
#pragma once

#include "game/kit/prelude.h"

inline void text_sprite_vertex(u32 at, u32 u, u32 v, u32 colour, u32 x, u32 y, u32 z) {
  psp_store_u16(at + 0, static_cast<u16>(u));
  psp_store_u16(at + 2, static_cast<u16>(v));
  psp_store_u32(at + 4, colour);
  psp_store_u16(at + 8, static_cast<u16>(x));
  psp_store_u16(at + 10, static_cast<u16>(y));
  psp_store_u16(at + 12, static_cast<u16>(z));
  psp_store_u16(at + 14, 0);
}
