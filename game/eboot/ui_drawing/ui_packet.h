// How the 2D interface's packets reach the frame's display list. A packet is assembled in the
// drawing routine's own stack frame (vertex words, then command words ending in the link
// placeholders) and copied to the GraphicsSystem's list write pointer by the guarded emission,
// which drops it silently when the context's draw layer is 20 or more or the list area has no
// room; the direct writes store their words at the write pointer themselves.
//
// The guarded emission's copy loop is a registered entry of each routine that has one, so its
// state lives in guest registers (no call lies inside it): t4 = the next word of the packet,
// t5 = the words left to copy, t6 = the GraphicsSystem, t7 = the draw layer (chain), t8 = the
// list address of the first command word, t9 = the number of command words.
#pragma once

#include "game/eboot/graphics_base/graphics_system.h"
#include "game/eboot/loader_3d/menu_context.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/kit/prelude.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/ui_sprite.h"

// GE words of the UI library.
constexpr u32 GE_TEXTURE_ON = 0x1E000001;
constexpr u32 GE_TEXTURE_OFF = 0x1E000000;
constexpr u32 GE_TEXTURE_MODULATE = 0xC9000100;
constexpr u32 GE_SHADE_GOURAUD = 0x50000001;
constexpr u32 GE_VTYPE_TEXTURED_5551 = 0x12800116;
constexpr u32 GE_VTYPE_TEXTURED_8888 = 0x1280011E;
constexpr u32 GE_VTYPE_COLOUR_5551 = 0x12800114;
constexpr u32 GE_VTYPE_COLOUR_8888 = 0x1280011C;
constexpr u32 GE_BASE = 0x10000000;
constexpr u32 GE_VADDR = 0x01000000;
constexpr u32 GE_PRIM_SPRITES_2 = 0x04060002;
constexpr u32 GE_PRIM_STRIP_4 = 0x04040004;
constexpr u32 GE_PRIM_LINES_2 = 0x04010002;
constexpr u32 GE_JUMP = 0x08000000;
constexpr u32 GE_TEXFILTER_NEAREST = 0xC6000000;
constexpr u32 GE_TEXFILTER_LINEAR = 0xC6000101;

// A sprite row of the UiSpriteTable (a UiSprite).
inline u32 ui_sprite_row(u32 n) { return UI_SPRITE_TABLE + kit::mul(UI_SPRITE_SIZE, n); }

// Colour packings from the low bytes of the components.
constexpr u32 ui_colour_5551(u32 r, u32 g, u32 b) {
  return ((r & 0xFF) >> 3) | ((g & 0xF8) << 2) | ((b & 0xF8) << 7) | 0x8000;
}
constexpr u32 ui_colour_8888(u32 r, u32 g, u32 b, u32 a) {
  return (r & 0xFF) | (g & 0xFF) << 8 | (b & 0xFF) << 16 | (a & 0xFF) << 24;
}
constexpr u32 ui_pair(u32 low, u32 high) { return (low & 0xFFFF) | (high & 0xFFFF) << 16; }

// Stores `n` words at `at`.
inline void ui_store_words(u32 at, const u32* words, u32 n) {
  for (u32 i = 0; i < n; ++i) psp_store_u32(at + 4 * i, words[i]);
}

// The nine command words of a textured sprite (vertex type `vtype`) at `at`.
inline void ui_textured_commands(u32 at, u32 vtype) {
  const u32 words[9] = {GE_TEXTURE_ON, GE_TEXTURE_MODULATE, GE_SHADE_GOURAUD, vtype, GE_BASE,
                        GE_VADDR,      GE_PRIM_SPRITES_2,   GE_BASE,          GE_JUMP};
  ui_store_words(at, words, 9);
}
constexpr u32 UI_TEXTURED_COMMANDS = 9;
constexpr u32 UI_TEXTURED_BASE_WORD = 4;  // BASE, then VADDR, among the command words

// The eight command words of an untextured primitive at `at`: texture off, Gouraud, `vtype`,
// BASE, VADDR, `prim`, the link placeholders.
inline void ui_untextured_commands(u32 at, u32 vtype, u32 prim) {
  const u32 words[8] = {GE_TEXTURE_OFF, GE_SHADE_GOURAUD, vtype, GE_BASE, GE_VADDR, prim, GE_BASE, GE_JUMP};
  ui_store_words(at, words, 8);
}
constexpr u32 UI_UNTEXTURED_COMMANDS = 8;
constexpr u32 UI_UNTEXTURED_BASE_WORD = 3;

// The guarded emission's tests on chain `layer`, and on success its set-up: the BASE and VADDR
// words of a packet with vertices (at command word `base_word`) aimed at the write pointer,
// and the copy loop's registers. False: the packet is dropped.
inline bool ui_packet_reserve_on(u32 layer, u32 block, u32 nv, u32 nc, u32 base_word) {
  if (layer >= GRAPHICS_SYSTEM_CHAIN_COUNT) return false;
  const u32 g = psp_load_u32(GRAPHICS_SYSTEM_PTR);
  const u32 area = g + GRAPHICS_SYSTEM_LIST_AREAS + kit::mul(psp_load_u32(g + GRAPHICS_SYSTEM_BUFFER_INDEX), GRAPHICS_SYSTEM_LIST_AREA_SIZE);
  const u32 w = psp_load_u32(g + GRAPHICS_SYSTEM_LIST_FREE);
  const u32 used = static_cast<u32>(kit::as_signed(kit::sub(w, area)) / 4);
  if (used + nv + nc >= GRAPHICS_SYSTEM_LIST_AREA_WORDS) return false;
  if (nv > 0) {
    psp_store_u32(block + 4 * (nv + base_word), GE_BASE | ((w >> 8) & 0x00FF0000));
    psp_store_u32(block + 4 * (nv + base_word + 1), GE_VADDR | (w & 0x00FFFFFF));
  }
  kit::reg(R_T4) = block;
  kit::reg(R_T5) = nv + nc;
  kit::reg(R_T6) = g;
  kit::reg(R_T7) = layer;
  kit::reg(R_T8) = w + 4 * nv;
  kit::reg(R_T9) = nc;
  return true;
}
// The same on the context's draw layer, the byte +1332.
inline bool ui_packet_reserve(u32 context, u32 block, u32 nv, u32 nc, u32 base_word) {
  return ui_packet_reserve_on(psp_load_u8(context + MENU_CONTEXT_DRAW_LAYER), block, nv, nc, base_word);
}

// The copy loop: one word a turn to the write pointer, which advances by 4.
#define UI_PACKET_COPY(LOOP)                                                              \
  do {                                                                                    \
    KIT_LABEL(LOOP);                                                                      \
    psp_store_u32(psp_load_u32(kit::reg(R_T6) + GRAPHICS_SYSTEM_LIST_FREE), psp_load_u32(kit::reg(R_T4))); \
    psp_store_u32(kit::reg(R_T6) + GRAPHICS_SYSTEM_LIST_FREE, psp_load_u32(kit::reg(R_T6) + GRAPHICS_SYSTEM_LIST_FREE) + 4); \
    kit::reg(R_T4) += 4;                                                                  \
    kit::reg(R_T5) -= 1;                                                                  \
  } while (kit::reg(R_T5) != 0)

// The link: gfx_chain_append(GraphicsSystem, first command word, command count, chain).
#define UI_PACKET_LINK_ARGS()        \
  kit::reg(R_A0) = kit::reg(R_T6);   \
  kit::reg(R_A1) = kit::reg(R_T8);   \
  kit::reg(R_A2) = kit::reg(R_T9);   \
  kit::reg(R_A3) = kit::reg(R_T7)
#define UI_PACKET_LINK(N)    \
  UI_PACKET_LINK_ARGS();     \
  KIT_CALL_NOADDR(N, gfx_chain_append)

// The direct writes store at the write pointer without the game's tests; a draw layer of 20 or
// more would make gfx_chain_append write a chain tail past the twenty, into the list area, and
// a full area would run the packet over the next one, so both are dropped here as the guarded
// emission drops them. p = the write pointer, n = the words to store.
inline bool ui_direct_write_fits(u32 context, u32 p, u32 n) {
  if (psp_load_u8(context + MENU_CONTEXT_DRAW_LAYER) >= GRAPHICS_SYSTEM_CHAIN_COUNT) return false;
  const u32 g = psp_load_u32(GRAPHICS_SYSTEM_PTR);
  const u32 area = g + GRAPHICS_SYSTEM_LIST_AREAS + kit::mul(psp_load_u32(g + GRAPHICS_SYSTEM_BUFFER_INDEX), GRAPHICS_SYSTEM_LIST_AREA_SIZE);
  const u32 used = static_cast<u32>(kit::as_signed(kit::sub(p, area)) / 4);
  return used + n < GRAPHICS_SYSTEM_LIST_AREA_WORDS;
}
