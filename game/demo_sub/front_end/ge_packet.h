// The front end's GE packets: D data words and K command words built in a guest frame, copied
// word by word to the current list buffer's free pointer and linked into a draw chain with
// gfx_chain_append. A packet the buffer has no room for is dropped; the caller goes on.
// The registers are those of the guest's copy loops (shared by demo_sub and the task overlays).
#pragma once

#include "game/kit/prelude.h"

#include "game/eboot/graphics_base/graphics_system.h"

namespace game::ge_packet {

// Sets up a packet's copy: a0 the graphics object, t0 the free pointer, t1 D, a2 K, a3 D + K,
// t2 the first word, t3 = 0. Gives false (the packet is dropped) when the current list buffer
// has no room for D + K more words; with data words the command words base_word and
// base_word + 1 become the BASE/VADDR pair of where the data land.
inline bool begin(u32 words, u32 data, u32 commands, u32 base_word) {
  const u32 g = kit::reg(R_A0);
  const u32 start = kit::add(kit::add(g, GRAPHICS_SYSTEM_LIST_AREAS), kit::mul(GRAPHICS_SYSTEM_LIST_AREA_SIZE, psp_load_u32(g + GRAPHICS_SYSTEM_BUFFER_INDEX)));
  const u32 free = psp_load_u32(g + GRAPHICS_SYSTEM_LIST_FREE);
  const u32 used = static_cast<u32>(kit::as_signed(kit::sub(free, start)) / 4);
  if (kit::add(kit::add(used, data), commands) >= GRAPHICS_SYSTEM_LIST_AREA_WORDS) return false;
  if (kit::as_signed(data) > 0) {
    const u32 base = words + 4 * data + 4 * base_word;
    psp_store_u32(base, gfx_link_base(free));
    psp_store_u32(base + 4, 0x01000000 | (free & 0xFFFFFF));
  }
  kit::reg(R_T0) = free;
  kit::reg(R_T1) = data;
  kit::reg(R_A2) = commands;
  kit::reg(R_A3) = data + commands;
  kit::reg(R_T2) = words;
  kit::reg(R_T3) = 0;
  return true;
}

// One word of the copy loop: the word at t2 to the free pointer, both advanced.
inline void copy_word() {
  const u32 g = kit::reg(R_A0);
  const u32 free = psp_load_u32(g + GRAPHICS_SYSTEM_LIST_FREE);
  psp_store_u32(free, psp_load_u32(kit::reg(R_T2)));
  psp_store_u32(g + GRAPHICS_SYSTEM_LIST_FREE, free + 4);
  kit::reg(R_T2) += 4;
  kit::reg(R_T3) += 1;
}

// The arguments of gfx_chain_append for the copied packet: its commands into `chain`.
inline void append_args(u32 chain) {
  kit::reg(R_A1) = kit::add(kit::reg(R_T0), kit::mul(4, kit::reg(R_T1)));
  kit::reg(R_A3) = chain;
}

}  // namespace game::ge_packet
