// The library heap after Doug Lea's allocator: two-word chunk headers, 128 bins (exact small
// bins, sorted large bins, the last remainder in bin 1), a bitmap of bin blocks, a top chunk
// grown through the break. Release merges with free neighbours and files the chunk; trimming
// gives whole pages at the top back to the break. Everything between the lock and the unlock;
// the lock nests (a release from inside an allocation takes it again).
#include "game/kit/prelude.h"

#include "game/eboot/runtime_library/heap_globals.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 BIN1 = HEAP_BINS + 8;  // the last-remainder bin's header
constexpr u32 FAIL = 0xFFFFFFFFu;
constexpr u32 MIN_CHUNK = 16;
constexpr u32 PAGE = 4096;

inline u32 ld(u32 a) { return psp_load_u32(a); }
inline void st(u32 a, u32 v) { psp_store_u32(a, v); }
inline u32 chunk_size(u32 c) { return ld(c + CHUNK_SIZE) & ~CHUNK_FLAG_BITS; }
inline u32 bin_header(u32 i) { return HEAP_BINS + 8 * i; }

inline void unlink_chunk(u32 c) {
  const u32 fd = ld(c + CHUNK_FORWARD);
  const u32 bk = ld(c + CHUNK_BACKWARD);
  st(bk + CHUNK_FORWARD, fd);
  st(fd + CHUNK_BACKWARD, bk);
}

inline void make_last_remainder(u32 r) {
  st(BIN1 + CHUNK_FORWARD, r);
  st(BIN1 + CHUNK_BACKWARD, r);
  st(r + CHUNK_FORWARD, BIN1);
  st(r + CHUNK_BACKWARD, BIN1);
}

inline u32 bin_index(u32 size) {
  const u32 s9 = size >> 9;
  if (size < 512) return size >> 3;
  if (s9 <= 4) return 56 + (size >> 6);
  if (s9 <= 20) return 91 + (size >> 9);
  if (s9 <= 84) return 110 + (size >> 12);
  if (s9 <= 340) return 119 + (size >> 15);
  if (s9 <= 1364) return 124 + (size >> 18);
  return 126;
}

inline void mark_block(u32 index) { st(HEAP_BINBLOCKS, ld(HEAP_BINBLOCKS) | (1u << (index >> 2))); }

// Small chunks go to the front of their exact bin.
inline void file_small(u32 p, u32 size) {
  const u32 index = size >> 3;
  mark_block(index);
  const u32 header = bin_header(index);
  const u32 first = ld(header + CHUNK_FORWARD);
  st(p + CHUNK_BACKWARD, header);
  st(p + CHUNK_FORWARD, first);
  st(first + CHUNK_BACKWARD, p);
  st(header + CHUNK_FORWARD, p);
}

// Large chunks keep their bin in decreasing size order; a size already present goes in front
// of the chunks of that size; into an empty bin p goes as its only chunk and marks the block.
// Both filings walk the bin themselves (t2 the bin, t3 its header, t4 the walk); this is the
// empty bin's link.
inline void file_large_alone(u32 p, u32 index, u32 header) {
  mark_block(index);
  st(p + CHUNK_FORWARD, header);
  st(p + CHUNK_BACKWARD, header);
  st(header + CHUNK_FORWARD, p);
  st(header + CHUNK_BACKWARD, p);
}
// p linked in front of fd.
inline void link_before(u32 p, u32 fd) {
  const u32 bk = ld(fd + CHUNK_BACKWARD);
  st(p + CHUNK_BACKWARD, bk);
  st(p + CHUNK_FORWARD, fd);
  st(bk + CHUNK_FORWARD, p);
  st(fd + CHUNK_BACKWARD, p);
}

}  // namespace

// 0x0880aa40 free_reent: a0 record (s0), a1 block or 0. s1 the chunk, s2 its size, s3 the chunk
// above, s4 that one's size, s5 set when the chunk stays in (or becomes) the last remainder.
constexpr kit::frame_layout FREE_REENT_FRAME{
    32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_S5, 20}, {R_RA, 24}}};
KIT_ENTRIES(free_reent, inner(0x0880aae0), inner(0x0880aaf4), inner(0x0880aaf8), inner(0x0880ab10),
            inner(0x0880ab5c), inner(0x0880ab74), inner(0x0880aba4), inner(0x0880abcc));
KIT_BODY(free_reent) {
  KIT_BEGIN(free_reent);
  if (reg(R_A1) == 0) KIT_RETURN();
  KIT_FRAME_OPEN(FREE_REENT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) - 8;
  KIT_CALL_NOADDR(1, heap_lock);
  reg(R_T0) = ld(reg(R_S1) + CHUNK_SIZE);  // hd
  reg(R_S2) = reg(R_T0) & ~CHUNK_IN_USE_BELOW;
  reg(R_S3) = reg(R_S1) + reg(R_S2);
  reg(R_S4) = chunk_size(reg(R_S3));
  if (reg(R_S3) == ld(HEAP_TOP)) {  // joins the top chunk
    reg(R_S2) += reg(R_S4);
    if ((reg(R_T0) & CHUNK_IN_USE_BELOW) == 0) {
      reg(R_T1) = ld(reg(R_S1) + CHUNK_PREV_SIZE);
      reg(R_S1) -= reg(R_T1);
      reg(R_S2) += reg(R_T1);
      unlink_chunk(reg(R_S1));
    }
    st(reg(R_S1) + CHUNK_SIZE, reg(R_S2) | CHUNK_IN_USE_BELOW);
    st(HEAP_TOP, reg(R_S1));
    if (reg(R_S2) >= ld(HEAP_TRIM_THRESHOLD)) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = ld(HEAP_TOP_PAD);
      KIT_CALL_NOADDR(2, malloc_trim_reent);
    }
    goto unlock;
  }
  st(reg(R_S3) + CHUNK_SIZE, reg(R_S4));  // the chunk below it is free now
  reg(R_S5) = 0;
  if ((reg(R_T0) & CHUNK_IN_USE_BELOW) == 0) {
    reg(R_T1) = ld(reg(R_S1) + CHUNK_PREV_SIZE);
    reg(R_S1) -= reg(R_T1);
    reg(R_S2) += reg(R_T1);
    if (ld(reg(R_S1) + CHUNK_FORWARD) == BIN1) {
      reg(R_S5) = 1;
    } else {
      unlink_chunk(reg(R_S1));
    }
  }
  if ((ld(reg(R_S3) + reg(R_S4) + CHUNK_SIZE) & CHUNK_IN_USE_BELOW) == 0) {  // the chunk above is free
    reg(R_S2) += reg(R_S4);
    if (reg(R_S5) == 0 && ld(reg(R_S3) + CHUNK_FORWARD) == BIN1) {
      make_last_remainder(reg(R_S1));
      reg(R_S5) = 1;
    } else {
      KIT_LABEL(0x0880abcc);
      unlink_chunk(reg(R_S3));
    }
  }
  KIT_LABEL(0x0880aae0);  // head and foot of the merged chunk
  st(reg(R_S1) + CHUNK_SIZE, reg(R_S2) | CHUNK_IN_USE_BELOW);
  st(reg(R_S1) + reg(R_S2), reg(R_S2));
  if (reg(R_S5) != 0) goto unlock;
  KIT_LABEL(0x0880ab10);  // file the chunk in its bin
  if (reg(R_S2) < 512) {
    file_small(reg(R_S1), reg(R_S2));
  } else {
    KIT_LABEL(0x0880ab5c);  // a large bin: t2 the bin, t3 its header, t4 the walk
    reg(R_T2) = bin_index(reg(R_S2));
    reg(R_T3) = bin_header(reg(R_T2));
    reg(R_T4) = ld(reg(R_T3) + CHUNK_FORWARD);
    if (reg(R_T4) == reg(R_T3)) {
      file_large_alone(reg(R_S1), reg(R_T2), reg(R_T3));
    } else {
      for (;;) {
        KIT_LABEL(0x0880ab74);  // to the first chunk not larger
        if (reg(R_T4) == reg(R_T3) || chunk_size(reg(R_T4)) <= reg(R_S2)) break;
        reg(R_T4) = ld(reg(R_T4) + CHUNK_FORWARD);
      }
      link_before(reg(R_S1), reg(R_T4));
    }
  }
  KIT_LABEL(0x0880aba4);  // unlock after filing
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(4, heap_unlock);
  goto restore;
unlock:  // release the lock and return
  KIT_LABEL(0x0880aaf4);
  reg(R_A0) = reg(R_S0);
  KIT_LABEL(0x0880aaf8);
  KIT_CALL_NOADDR(3, heap_unlock);
restore:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0880a91c malloc_trim_reent: a0 record (s0), a1 pad; v0 = 1 when pages went back to the
// break. s1 = the bytes to give back, s2 = the top chunk's size, s3 = the result.
constexpr kit::frame_layout MALLOC_TRIM_REENT_FRAME{32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_RA, 16}}};
KIT_ENTRIES(malloc_trim_reent, inner(0x0880a990), resume(0x0880a99c));
KIT_BODY(malloc_trim_reent) {
  KIT_BEGIN(malloc_trim_reent);
  KIT_FRAME_OPEN(MALLOC_TRIM_REENT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  KIT_CALL_NOADDR(1, heap_lock);
  reg(R_S2) = chunk_size(ld(HEAP_TOP));
  reg(R_S1) = ((reg(R_S2) - reg(R_S1) + 4079) & ~0xFFFu) - PAGE;
  if (static_cast<s32>(reg(R_S1)) < static_cast<s32>(PAGE)) goto nothing;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(2, sbrk_reent);
  if (reg(R_V0) != ld(HEAP_TOP) + reg(R_S2)) goto nothing;  // someone else moved the break
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0u - reg(R_S1);
  KIT_CALL_NOADDR(3, sbrk_reent);
  if (reg(R_V0) != FAIL) {
    st(ld(HEAP_TOP) + CHUNK_SIZE, (reg(R_S2) - reg(R_S1)) | CHUNK_IN_USE_BELOW);
    st(HEAP_SBRKED_TOTAL, ld(HEAP_SBRKED_TOTAL) - reg(R_S1));
    reg(R_S3) = 1;
    goto unlock;
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(4, sbrk_reent);
  reg(R_T0) = reg(R_V0) - ld(HEAP_TOP);
  if (static_cast<s32>(reg(R_T0)) >= static_cast<s32>(MIN_CHUNK)) {
    st(HEAP_SBRKED_TOTAL, reg(R_V0) - ld(HEAP_SBRK_BASE));
    st(ld(HEAP_TOP) + CHUNK_SIZE, reg(R_T0) | CHUNK_IN_USE_BELOW);
  }
nothing:
  KIT_LABEL(0x0880a990);
  reg(R_S3) = 0;
unlock:
  reg(R_A0) = reg(R_S0);
  KIT_CALL(0x0880a994, heap_unlock);  // resumes at 0x0880a99c
  reg(R_V0) = reg(R_S3);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0880b70c malloc_reent: a0 record (s0), a1 byte count; v0 = a 16-byte aligned block or 0.
// s1 = the chunk size nb, s2 = the bin index, s3 = the bin block bit, s4 = the chunk at hand,
// s5 = the bin header, s6 = the block's start bin, s7 = the result, then the new top's size;
// fp = the top's size while it is extended, sp+0 the old top, sp+16 the size asked of the break.
constexpr kit::frame_layout MALLOC_REENT_FRAME{
    80, {{R_S0, 32}, {R_S1, 36}, {R_S2, 40}, {R_S3, 44}, {R_S4, 48}, {R_S5, 52}, {R_S6, 56}, {R_S7, 60}, {R_FP, 64},
         {R_RA, 68}}};
KIT_ENTRIES(malloc_reent, inner(0x0880b7f8), inner(0x0880b87c), resume(0x0880b8a8), inner(0x0880b8fc),
            inner(0x0880b938), inner(0x0880b990), inner(0x0880b9c4), inner(0x0880ba18), inner(0x0880bac8),
            inner(0x0880bb10), inner(0x0880bb20), inner(0x0880bb24), inner(0x0880bb34), inner(0x0880bb74),
            inner(0x0880bbac), inner(0x0880bbc0), inner(0x0880bc10), inner(0x0880bc7c), inner(0x0880bc90),
            inner(0x0880bcb0), inner(0x0880bccc), inner(0x0880bcf4), inner(0x0880bd10), inner(0x0880bd30));
KIT_BODY(malloc_reent) {
  KIT_BEGIN(malloc_reent);
  reg(R_T0) = reg(R_A1) + 19;
  reg(R_T1) = reg(R_T0) < 31 ? MIN_CHUNK : reg(R_T0) & ~15u;
  if (static_cast<s32>(reg(R_T1)) < 0 || reg(R_T1) < reg(R_A1)) {  // too large for the arithmetic
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(MALLOC_REENT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_T1);
  KIT_CALL_NOADDR(1, heap_lock);
  if (reg(R_S1) < 504) {  // the exact small bin, last chunk first
    reg(R_S2) = reg(R_S1) >> 3;
    reg(R_S5) = HEAP_BINS + reg(R_S1);
    reg(R_S4) = ld(reg(R_S5) + CHUNK_BACKWARD);
    if (reg(R_S4) != reg(R_S5)) goto take_whole;
    reg(R_S2) += 2;
    goto last_remainder;
  }
  KIT_LABEL(0x0880b8fc);  // a large request: its own bin, smallest first
  reg(R_S2) = bin_index(reg(R_S1));
  reg(R_S5) = bin_header(reg(R_S2));
  reg(R_S4) = ld(reg(R_S5) + CHUNK_BACKWARD);
  for (;;) {
    KIT_LABEL(0x0880b990);  // s4 = the chunk at hand
    if (reg(R_S4) == reg(R_S5)) break;
    reg(R_T0) = chunk_size(reg(R_S4)) - reg(R_S1);
    if (static_cast<s32>(reg(R_T0)) >= static_cast<s32>(MIN_CHUNK)) goto last_remainder;
    if (static_cast<s32>(reg(R_T0)) >= 0) goto take_whole;
    reg(R_S4) = ld(reg(R_S4) + CHUNK_BACKWARD);
  }
  KIT_LABEL(0x0880ba18);
  reg(R_S2) += 1;

last_remainder:
  KIT_LABEL(0x0880b9c4);
  reg(R_S4) = ld(BIN1 + CHUNK_FORWARD);
  if (reg(R_S4) != BIN1) {
    reg(R_S7) = chunk_size(reg(R_S4));
    reg(R_T0) = reg(R_S7) - reg(R_S1);
    if (static_cast<s32>(reg(R_T0)) >= static_cast<s32>(MIN_CHUNK)) {  // split it
      reg(R_T1) = reg(R_S4) + reg(R_S1);
      make_last_remainder(reg(R_T1));
      st(reg(R_S4) + CHUNK_SIZE, reg(R_S1) | CHUNK_IN_USE_BELOW);
      st(reg(R_T1) + CHUNK_SIZE, reg(R_T0) | CHUNK_IN_USE_BELOW);
      st(reg(R_T1) + reg(R_T0), reg(R_T0));
      reg(R_V0) = reg(R_S4) + 8;
      goto unlock_return;
    }
    st(BIN1 + CHUNK_FORWARD, BIN1);
    st(BIN1 + CHUNK_BACKWARD, BIN1);
    if (static_cast<s32>(reg(R_T0)) >= 0) {  // fits: handed out whole (bin 1 is already empty)
      st(reg(R_S4) + reg(R_S7) + CHUNK_SIZE, ld(reg(R_S4) + reg(R_S7) + CHUNK_SIZE) | CHUNK_IN_USE_BELOW);
      reg(R_V0) = reg(R_S4) + 8;
      goto unlock_return;
    }
    if (reg(R_S7) < 512) {
      file_small(reg(R_S4), reg(R_S7));
    } else {
      KIT_LABEL(0x0880bc7c);  // file a large chunk: t2 the bin, t3 its header, t4 the walk
      reg(R_T2) = bin_index(reg(R_S7));
      reg(R_T3) = bin_header(reg(R_T2));
      reg(R_T4) = ld(reg(R_T3) + CHUNK_FORWARD);
      if (reg(R_T4) == reg(R_T3)) {
        file_large_alone(reg(R_S4), reg(R_T2), reg(R_T3));
      } else {
        for (;;) {
          KIT_LABEL(0x0880bc90);  // to the first chunk not larger
          if (reg(R_T4) == reg(R_T3) || chunk_size(reg(R_T4)) <= reg(R_S7)) break;
          reg(R_T4) = ld(reg(R_T4) + CHUNK_FORWARD);
        }
        KIT_LABEL(0x0880bcb0);  // linked in front of it
        link_before(reg(R_S4), reg(R_T4));
      }
    }
  }

  KIT_LABEL(0x0880bac8);  // the bin-block scan
  reg(R_S3) = kit::sll(1, kit::sra(reg(R_S2), 2));
  if (reg(R_S3) > ld(HEAP_BINBLOCKS)) goto top;
  if ((reg(R_S3) & ld(HEAP_BINBLOCKS)) == 0) {
    reg(R_S2) = (reg(R_S2) & ~3u) + 4;
    reg(R_S3) <<= 1;
    KIT_LABEL(0x0880bb10);
    while ((reg(R_S3) & ld(HEAP_BINBLOCKS)) == 0) {
      reg(R_S2) += 4;
      reg(R_S3) <<= 1;
    }
  }
  for (;;) {
    KIT_LABEL(0x0880bb20);  // a block from bin s2, its start in s6
    reg(R_S6) = reg(R_S2);
    KIT_LABEL(0x0880bb24);
    reg(R_S5) = bin_header(reg(R_S2));
    for (;;) {
      KIT_LABEL(0x0880bb34);  // one bin, from its backward link
      reg(R_S4) = ld(reg(R_S5) + CHUNK_BACKWARD);
      while (reg(R_S4) != reg(R_S5)) {
        reg(R_T0) = chunk_size(reg(R_S4)) - reg(R_S1);
        if (static_cast<s32>(reg(R_T0)) >= static_cast<s32>(MIN_CHUNK)) {
          unlink_chunk(reg(R_S4));
          reg(R_T1) = reg(R_S4) + reg(R_S1);
          st(reg(R_S4) + CHUNK_SIZE, reg(R_S1) | CHUNK_IN_USE_BELOW);
          make_last_remainder(reg(R_T1));
          st(reg(R_T1) + CHUNK_SIZE, reg(R_T0) | CHUNK_IN_USE_BELOW);
          st(reg(R_T1) + reg(R_T0), reg(R_T0));
          reg(R_V0) = reg(R_S4) + 8;
          goto unlock_return;
        }
        if (static_cast<s32>(reg(R_T0)) >= 0) goto take_whole;
        reg(R_S4) = ld(reg(R_S4) + CHUNK_BACKWARD);
      }
      KIT_LABEL(0x0880bccc);  // next bin (only every second one below bin 64)
      reg(R_S5) += 8;
      if (static_cast<s32>(reg(R_S2)) < 63) {
        reg(R_S5) += 8;
        reg(R_S2) += 1;
      }
      reg(R_S2) += 1;
      if ((reg(R_S2) & 3) == 0) break;
    }
    KIT_LABEL(0x0880bcf4);  // clear the block's bit when the bins below the start are empty too
    reg(R_T1) = bin_header(reg(R_S6));
    for (;;) {
      if ((reg(R_S6) & 3) == 0) {
        st(HEAP_BINBLOCKS, ld(HEAP_BINBLOCKS) & ~reg(R_S3));
        break;
      }
      reg(R_S6) -= 1;
      reg(R_T1) -= 8;
      if (ld(reg(R_T1) + CHUNK_FORWARD) != reg(R_T1)) break;
    }
    KIT_LABEL(0x0880bd10);  // next block
    reg(R_S3) <<= 1;
    if (reg(R_S3) > ld(HEAP_BINBLOCKS) || reg(R_S3) == 0) goto top;
    KIT_LABEL(0x0880bd30);
    while ((reg(R_S3) & ld(HEAP_BINBLOCKS)) == 0) {
      reg(R_S2) += 4;
      reg(R_S3) <<= 1;
    }
  }

top:
  KIT_LABEL(0x0880b7f8);
  st(reg(R_SP), ld(HEAP_TOP));  // the old top
  reg(R_FP) = chunk_size(ld(reg(R_SP)));
  if (reg(R_FP) >= reg(R_S1) && static_cast<s32>(reg(R_FP) - reg(R_S1)) >= static_cast<s32>(MIN_CHUNK)) {
    goto split_top;
  }
  // Extend the heap through the break.
  st(reg(R_SP) + 16, reg(R_S1) + ld(HEAP_TOP_PAD) + MIN_CHUNK);
  reg(R_S7) = ld(reg(R_SP)) + reg(R_FP);  // the old end
  if (ld(HEAP_SBRK_BASE) != FAIL) st(reg(R_SP) + 16, (ld(reg(R_SP) + 16) + PAGE - 1) & ~(PAGE - 1));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = ld(reg(R_SP) + 16);
  KIT_CALL_NOADDR(2, sbrk_reent);
  reg(R_S4) = reg(R_V0);  // brk
  if (reg(R_S4) == FAIL || (reg(R_S4) < reg(R_S7) && ld(reg(R_SP)) != HEAP_BINS)) goto final_check;
  st(HEAP_SBRKED_TOTAL, ld(HEAP_SBRKED_TOTAL) + ld(reg(R_SP) + 16));
  if (reg(R_S4) == reg(R_S7) && (reg(R_S4) & (PAGE - 1)) == 0) {  // the top grows in place
    st(ld(reg(R_SP)) + CHUNK_SIZE, (reg(R_FP) + ld(reg(R_SP) + 16)) | CHUNK_IN_USE_BELOW);
    goto maxima;
  }
  KIT_LABEL(0x0880bbac);  // the first break of a run, or one another user moved
  if (ld(HEAP_SBRK_BASE) == FAIL) {
    st(HEAP_SBRK_BASE, reg(R_S4));
  } else {
    st(HEAP_SBRKED_TOTAL, ld(HEAP_SBRKED_TOTAL) + reg(R_S4) - reg(R_S7));
  }
  KIT_LABEL(0x0880bbc0);  // correction: chunk alignment and the next page boundary
  reg(R_T0) = (reg(R_S4) + 8) & 15;
  reg(R_T1) = 0;
  if (reg(R_T0) != 0) {
    reg(R_T1) = 16 - reg(R_T0);
    reg(R_S4) += reg(R_T1);
  }
  reg(R_T1) += PAGE - ((reg(R_S4) + ld(reg(R_SP) + 16)) & (PAGE - 1));
  st(reg(R_SP) + 16, reg(R_T1));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_T1);
  KIT_CALL_NOADDR(3, sbrk_reent);
  if (reg(R_V0) == FAIL) {
    reg(R_S7) = 0;
    st(reg(R_SP) + 16, 0);
  } else {
    reg(R_S7) = reg(R_V0) - reg(R_S4) + ld(reg(R_SP) + 16);
  }
  KIT_LABEL(0x0880bc10);  // install the new top, retire the old one
  st(HEAP_SBRKED_TOTAL, ld(HEAP_SBRKED_TOTAL) + ld(reg(R_SP) + 16));
  st(HEAP_TOP, reg(R_S4));
  st(reg(R_S4) + CHUNK_SIZE, reg(R_S7) | CHUNK_IN_USE_BELOW);
  if (ld(reg(R_SP)) != HEAP_BINS) {
    if (reg(R_FP) < MIN_CHUNK) {
      st(reg(R_S4) + CHUNK_SIZE, 1);
      goto final_check;
    }
    reg(R_T0) = ld(reg(R_SP));
    reg(R_T1) = (reg(R_FP) - 12) & ~15u;  // os
    st(reg(R_T0) + CHUNK_SIZE, reg(R_T1) | (ld(reg(R_T0) + CHUNK_SIZE) & CHUNK_IN_USE_BELOW));
    st(reg(R_T0) + reg(R_T1) + 4, 5);  // two 8-byte fence chunks
    st(reg(R_T0) + reg(R_T1) + 8, 5);
    if (reg(R_T1) >= MIN_CHUNK) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_T0) + 8;
      KIT_CALL_NOADDR(4, free_reent);
    }
  }
maxima:
  if (ld(HEAP_SBRKED_TOTAL) > ld(HEAP_MAX_SBRKED)) st(HEAP_MAX_SBRKED, ld(HEAP_SBRKED_TOTAL));
  if (ld(HEAP_SBRKED_TOTAL) > ld(HEAP_MAX_TOTAL)) st(HEAP_MAX_TOTAL, ld(HEAP_SBRKED_TOTAL));
final_check:
  KIT_LABEL(0x0880b87c);
  reg(R_FP) = chunk_size(ld(HEAP_TOP));
  if (!(reg(R_FP) >= reg(R_S1) && static_cast<s32>(reg(R_FP) - reg(R_S1)) >= static_cast<s32>(MIN_CHUNK))) {
    reg(R_V0) = 0;
    goto unlock_return;
  }
split_top:
  KIT_LABEL(0x0880bb74);  // fp = the top's size
  reg(R_T0) = ld(HEAP_TOP);
  st(reg(R_T0) + CHUNK_SIZE, reg(R_S1) | CHUNK_IN_USE_BELOW);
  st(HEAP_TOP, reg(R_T0) + reg(R_S1));
  st(reg(R_T0) + reg(R_S1) + CHUNK_SIZE, (reg(R_FP) - reg(R_S1)) | CHUNK_IN_USE_BELOW);
  reg(R_V0) = reg(R_T0) + 8;
  goto unlock_return;

take_whole:
  KIT_LABEL(0x0880b938);  // s4 = the chunk
  reg(R_T0) = reg(R_S4) + chunk_size(reg(R_S4));
  st(reg(R_T0) + CHUNK_SIZE, ld(reg(R_T0) + CHUNK_SIZE) | CHUNK_IN_USE_BELOW);
  unlink_chunk(reg(R_S4));
  reg(R_V0) = reg(R_S4) + 8;

unlock_return:
  reg(R_S7) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL(0x0880b8a0, heap_unlock);  // resumes at 0x0880b8a8
  reg(R_V0) = reg(R_S7);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
