// The game heap: a control record and an arena, first-fit allocation into the free space
// behind each block, and freeing that hands a block's extent and free space to its address
// predecessor. Guest code only, on the CPU token holder; no firmware calls, so no guest thread
// switch can happen inside an operation.
#include "game/kit/prelude.h"

#include "game/eboot/system_core/game_heap.h"

namespace game::eboot {
namespace {

u32 ld(u32 address) { return psp_load_u32(address); }
void st(u32 address, u32 value) { psp_store_u32(address, value); }

}  // namespace

// 0x08859ae4 heap_init
KIT_BODY(heap_init) {
  KIT_ENTER(heap_init);
  st(kit::reg(R_A0) + GAME_HEAP_SIZE, kit::reg(R_A2));
  st(kit::reg(R_A0) + GAME_HEAP_BASE, kit::reg(R_A1));
  KIT_TAIL(heap_reset);  // the guest runs on into heap_reset
}

// 0x08859af0 heap_reset
KIT_BODY(heap_reset) {
  KIT_ENTER(heap_reset);
  const u32 heap = kit::reg(R_A0);
  const u32 base = ld(heap + GAME_HEAP_BASE);
  st(base + HEAP_BLOCK_HEADER_NEXT, 0);
  st(base + HEAP_BLOCK_HEADER_PREV, 0);
  st(base + HEAP_BLOCK_HEADER_NEXT_FREE, 0);
  st(base + HEAP_BLOCK_HEADER_PREV_FREE, 0);
  st(base + HEAP_BLOCK_HEADER_DISPLACEMENT, 0);
  st(base + HEAP_BLOCK_HEADER_UNITS, 2);
  st(base + HEAP_BLOCK_HEADER_FREE_UNITS, (ld(heap + GAME_HEAP_SIZE) - HEAP_BLOCK_HEADER_SIZE) >> 4);
  st(heap + GAME_HEAP_FREE_HEAD, base);
  KIT_RETURN();
}

// 0x08859b44 heap_alloc: a0 heap, a1 size in bytes, a2 alignment (a power of two); v0 = data or
// 0. Across the search loop's head (0x08859b70): t0 = units needed, t1 = previous chain member
// (the sentinel first), t2 = current member.
KIT_ENTRIES(heap_alloc, inner(0x08859b70), inner(0x08859c38));
KIT_BODY(heap_alloc) {
  KIT_BEGIN(heap_alloc);
  kit::reg(R_V0) = 0;
  if (kit::reg(R_A1) != 0) {
    kit::reg(R_T0) = (kit::reg(R_A1) + kit::reg(R_A2) + HEAP_BLOCK_HEADER_SIZE + 15) >> 4;
    kit::reg(R_T1) = kit::reg(R_A0) + GAME_HEAP_SENTINEL;
    kit::reg(R_T2) = ld(kit::reg(R_A0) + GAME_HEAP_FREE_HEAD);
    for (;;) {
      KIT_LABEL(0x08859b70);
      if (kit::reg(R_T2) == 0) {
        kit::reg(R_V0) = 0;
        break;
      }
      const u32 need = kit::reg(R_T0);
      const u32 previous = kit::reg(R_T1);
      const u32 current = kit::reg(R_T2);
      const u32 current_free = ld(current + HEAP_BLOCK_HEADER_FREE_UNITS);
      if (current_free < need) {
        kit::reg(R_T1) = current;
        kit::reg(R_T2) = ld(current + HEAP_BLOCK_HEADER_NEXT_FREE);
        continue;
      }
      // The lowest suitable place of the found free space: right behind the block's extent.
      const u32 alignment = kit::reg(R_A2);
      const u32 start = current + ld(current + HEAP_BLOCK_HEADER_UNITS) * 16 - ld(current + HEAP_BLOCK_HEADER_DISPLACEMENT);
      const u32 data = (start + HEAP_BLOCK_HEADER_SIZE + alignment - 1) & (0u - alignment);
      const u32 header = data - HEAP_BLOCK_HEADER_SIZE;
      const u32 next = ld(current + HEAP_BLOCK_HEADER_NEXT);
      st(header + HEAP_BLOCK_HEADER_NEXT, next);
      if (next != 0) st(next + HEAP_BLOCK_HEADER_PREV, header);
      st(header + HEAP_BLOCK_HEADER_PREV, current);
      st(current + HEAP_BLOCK_HEADER_NEXT, header);
      st(header + HEAP_BLOCK_HEADER_UNITS, need);
      st(header + HEAP_BLOCK_HEADER_DISPLACEMENT, header - start);
      const u32 rest = current_free - need;
      st(header + HEAP_BLOCK_HEADER_FREE_UNITS, rest);
      st(current + HEAP_BLOCK_HEADER_FREE_UNITS, 0);
      st(current + HEAP_BLOCK_HEADER_PREV_FREE, 0);
      const u32 after = ld(current + HEAP_BLOCK_HEADER_NEXT_FREE);
      if (rest != 0) {
        st(header + HEAP_BLOCK_HEADER_PREV_FREE, previous);
        st(previous + HEAP_BLOCK_HEADER_NEXT_FREE, header);
        st(header + HEAP_BLOCK_HEADER_NEXT_FREE, after);
        if (after != 0) st(after + HEAP_BLOCK_HEADER_PREV_FREE, header);
      } else {
        st(header + HEAP_BLOCK_HEADER_NEXT_FREE, 0);
        st(header + HEAP_BLOCK_HEADER_PREV_FREE, 0);
        st(previous + HEAP_BLOCK_HEADER_NEXT_FREE, after);
        if (after != 0) st(after + HEAP_BLOCK_HEADER_PREV_FREE, previous);
      }
      kit::reg(R_V0) = data;
      break;
    }
  }
  KIT_LABEL(0x08859c38);
  KIT_RETURN();
  KIT_END();
}

// 0x08859c40 heap_free: a0 heap, a1 data. t0 = the block's header, t1 = its predecessor;
// across the backward walk (0x08859cb0) and into the chain insertion (0x08859cc8) t4 = the
// walk's block (the chain member to insert behind).
KIT_ENTRIES(heap_free, inner(0x08859cb0), inner(0x08859cc8), inner(0x08859d0c));
KIT_BODY(heap_free) {
  KIT_BEGIN(heap_free);
  if (kit::reg(R_A1) != 0) {
    kit::reg(R_T0) = kit::reg(R_A1) - HEAP_BLOCK_HEADER_SIZE;
    kit::reg(R_T1) = ld(kit::reg(R_T0) + HEAP_BLOCK_HEADER_PREV);
    if (kit::reg(R_T1) != 0) {
      {
        const u32 header = kit::reg(R_T0);
        const u32 pred = kit::reg(R_T1);
        st(pred + HEAP_BLOCK_HEADER_FREE_UNITS, ld(pred + HEAP_BLOCK_HEADER_FREE_UNITS) + ld(header + HEAP_BLOCK_HEADER_UNITS) +
                                             ld(header + HEAP_BLOCK_HEADER_FREE_UNITS));
        st(header + HEAP_BLOCK_HEADER_PREV, 0);
        const u32 next = ld(header + HEAP_BLOCK_HEADER_NEXT);
        st(pred + HEAP_BLOCK_HEADER_NEXT, next);
        if (next != 0) st(next + HEAP_BLOCK_HEADER_PREV, pred);
        kit::reg(R_T2) = ld(header + HEAP_BLOCK_HEADER_NEXT_FREE);  // hn
        kit::reg(R_T3) = ld(header + HEAP_BLOCK_HEADER_PREV_FREE);  // hp
      }
      if (ld(kit::reg(R_T1) + HEAP_BLOCK_HEADER_PREV_FREE) != 0) {
        // The predecessor is in the chain already; the block leaves it if it was in.
        if (kit::reg(R_T3) != 0) {
          st(kit::reg(R_T1) + HEAP_BLOCK_HEADER_NEXT_FREE, kit::reg(R_T2));
          if (kit::reg(R_T2) != 0) st(kit::reg(R_T2) + HEAP_BLOCK_HEADER_PREV_FREE, kit::reg(R_T1));
        }
      } else if (kit::reg(R_T3) != 0) {
        // The predecessor takes the block's place in the chain (hp may be the sentinel).
        st(kit::reg(R_T3) + HEAP_BLOCK_HEADER_NEXT_FREE, kit::reg(R_T1));
        st(kit::reg(R_T1) + HEAP_BLOCK_HEADER_PREV_FREE, kit::reg(R_T3));
        st(kit::reg(R_T1) + HEAP_BLOCK_HEADER_NEXT_FREE, kit::reg(R_T2));
        if (kit::reg(R_T2) != 0) st(kit::reg(R_T2) + HEAP_BLOCK_HEADER_PREV_FREE, kit::reg(R_T1));
      } else {
        // Neither is in the chain: insert the predecessor behind the nearest member below it.
        kit::reg(R_T4) = ld(kit::reg(R_T1) + HEAP_BLOCK_HEADER_PREV);
        for (;;) {
          KIT_LABEL(0x08859cb0);
          if (kit::reg(R_T4) == 0) {
            kit::reg(R_T4) = kit::reg(R_A0) + GAME_HEAP_SENTINEL;
            break;
          }
          if (ld(kit::reg(R_T4) + HEAP_BLOCK_HEADER_PREV_FREE) != 0) break;
          kit::reg(R_T4) = ld(kit::reg(R_T4) + HEAP_BLOCK_HEADER_PREV);
        }
        KIT_LABEL(0x08859cc8);
        {
          const u32 after = kit::reg(R_T4);
          const u32 pred = kit::reg(R_T1);
          const u32 old = ld(after + HEAP_BLOCK_HEADER_NEXT_FREE);
          st(after + HEAP_BLOCK_HEADER_NEXT_FREE, pred);
          st(pred + HEAP_BLOCK_HEADER_PREV_FREE, after);
          st(pred + HEAP_BLOCK_HEADER_NEXT_FREE, old);
          if (old != 0) st(old + HEAP_BLOCK_HEADER_PREV_FREE, pred);
        }
      }
    }
  }
  KIT_LABEL(0x08859d0c);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
