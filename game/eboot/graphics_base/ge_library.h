// The GE command library's shared helpers: its error codes, the list records, the current list,
// writing a command word at a list's cursor and the GE's split of a buffer address. Game code
// only, with the CPU token.
#pragma once

#include <bit>

#include "game/kit/prelude.h"

#include "game_records/eboot/ge_lib_callback_record.h"
#include "game_records/eboot/ge_lib_context.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/ge_list.h"

// Error codes of the library.
constexpr u32 GE_LIB_NOT_INITIALISED = 0x80000001;
constexpr u32 GE_LIB_ALREADY_INITIALISED = 0x80000020;
constexpr u32 GE_LIB_LIST_BUSY = 0x80000021;
constexpr u32 GE_LIB_NO_LIST = 0x80000107;

constexpr u32 ge_lib_list(u32 index) { return GE_LIB_CONTEXT + GE_LIB_CONTEXT_LISTS + GE_LIST_SIZE * index; }

namespace game::eboot::gelib {

inline u32 current_list() { return psp_load_u32(GE_LIB_CONTEXT + GE_LIB_CONTEXT_CURRENT_LIST); }
inline u32 context(u32 field) { return psp_load_u32(GE_LIB_CONTEXT + field); }
inline void set_context(u32 field, u32 value) { psp_store_u32(GE_LIB_CONTEXT + field, value); }

// One command word at the list's cursor, which moves on by 4.
inline void put(u32 list, u32 word) {
  const u32 cursor = psp_load_u32(list + GE_LIST_CURSOR);
  psp_store_u32(cursor, word);
  psp_store_u32(list + GE_LIST_CURSOR, cursor + 4);
}

// Bits 24-27 of an address in bits 16-19, as the BASE and buffer-width commands carry them.
inline u32 high_bits(u32 address) { return ((address >> 24) & 0xF) << 16; }
// A float in a command: its IEEE bits shifted right by 8.
inline u32 f24(f32 x) { return std::bit_cast<u32>(x) >> 8; }
// floor(log2(x)) as the GE size commands take it: 31 - leading zeros (0 gives 0xFFFFFFFF).
inline u32 log2_floor(u32 x) { return 31u - static_cast<u32>(std::countl_zero(x)); }

// The draw-buffer words: format, width with the address's high bits, address (a VRAM offset).
inline void put_draw_buffer(u32 list, u32 format, u32 address, u32 width) {
  put(list, 0xD2000000 | format);
  put(list, 0x9D000000 | high_bits(address) | width);
  put(list, 0x9C000000 | (address & 0xFFFFFF));
}

}  // namespace game::eboot::gelib
