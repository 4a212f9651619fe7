// Resizing a heap block: in place into the free chunk or the top chunk after it, backwards into
// a free chunk before it, or by a new block, a copy and a release; what is left over beyond the
// request is split off and released. All of it under the heap lock.
#include "game/kit/prelude.h"

#include "game/eboot/runtime_library/heap_globals.h"

namespace game::eboot {

using kit::reg;

namespace {

inline u32 ld(u32 a) { return psp_load_u32(a); }
inline void st(u32 a, u32 v) { psp_store_u32(a, v); }
inline u32 chunk_size(u32 c) { return ld(c + CHUNK_SIZE) & ~CHUNK_FLAG_BITS; }
inline bool chunk_free(u32 c) {  // the chunk after c (located with bit 0 cleared) says so
  return (ld(c + (ld(c + CHUNK_SIZE) & ~CHUNK_IN_USE_BELOW) + CHUNK_SIZE) & CHUNK_IN_USE_BELOW) == 0;
}
inline void unlink_chunk(u32 c) {
  const u32 fd = ld(c + CHUNK_FORWARD);
  const u32 bk = ld(c + CHUNK_BACKWARD);
  st(fd + CHUNK_BACKWARD, bk);
  st(bk + CHUNK_FORWARD, fd);
}
inline void set_in_use_below(u32 c) { st(c + CHUNK_SIZE, ld(c + CHUNK_SIZE) | CHUNK_IN_USE_BELOW); }
inline void set_head_keep_bit(u32 c, u32 size) {
  st(c + CHUNK_SIZE, size | (ld(c + CHUNK_SIZE) & CHUNK_IN_USE_BELOW));
}

// Copies of at most 36 bytes are unrolled word moves, as the guest does them without a call:
// 2 words from 20 bytes, 2 more from 28, 2 more at 36, then always 3 more.
inline void small_copy(u32 dst, u32 src, u32 count) {
  u32 i = 0;
  if (count >= 20) {
    i = 2;
    if (count >= 28) {
      i = 4;
      if (count >= 36) i = 6;
    }
  }
  for (u32 w = 0; w < i + 3; ++w) st(dst + 4 * w, ld(src + 4 * w));
}

}  // namespace

// 0x0880db74 realloc_reent: a0 record (s0), a1 block or 0, a2 new size (s2); v0 = the block
// (the same or a new one) or 0. s1 = the result block, s3 = the chunk (newp), s4 = its size
// (newsize), s5 = nb, s6 = the chunk after the old one (0 when in use), s7 = that one's size,
// fp = the old size; the backward path keeps the chunk before in t8, its size in t9.
constexpr kit::frame_layout REALLOC_REENT_FRAME{
    48, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_S5, 20}, {R_S6, 24}, {R_S7, 28}, {R_FP, 32},
         {R_RA, 36}}};
KIT_ENTRIES(realloc_reent, inner(0x0880dc0c), inner(0x0880dc60), inner(0x0880dcc8), inner(0x0880dd28),
            inner(0x0880dd60), inner(0x0880dd9c), resume(0x0880ddd4), inner(0x0880de80), inner(0x0880df08),
            inner(0x0880df24), inner(0x0880df40), inner(0x0880df70), inner(0x0880e080), inner(0x0880e09c));
KIT_BODY(realloc_reent) {
  KIT_BEGIN(realloc_reent);
  if (reg(R_A1) == 0) {
    reg(R_A1) = reg(R_A2);
    KIT_TAIL(malloc_reent);
  }
  KIT_FRAME_OPEN(REALLOC_REENT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  KIT_CALL_NOADDR(1, heap_lock);
  reg(R_S5) = reg(R_S2) + 19 < 31 ? 16u : (reg(R_S2) + 19) & ~15u;
  if (reg(R_S5) > 0x7FFFFFFFu || reg(R_S5) < reg(R_S2)) {  // the request wrapped around
    reg(R_S1) = 0;
    goto unlock;
  }
  reg(R_S3) = reg(R_S1) - 8;
  reg(R_FP) = chunk_size(reg(R_S3));
  reg(R_S4) = reg(R_FP);
  if (static_cast<s32>(reg(R_FP)) >= static_cast<s32>(reg(R_S5))) goto split;

  KIT_LABEL(0x0880dc0c);  // forward: the chunk after the block
  reg(R_S6) = reg(R_S3) + reg(R_FP);
  if (reg(R_S6) == ld(HEAP_TOP)) {
    reg(R_S7) = chunk_size(reg(R_S6));
    if (static_cast<s32>(reg(R_S4) + reg(R_S7)) >= static_cast<s32>(reg(R_S5) + 16)) {
      reg(R_T0) = reg(R_S3) + reg(R_S5);
      st(reg(R_T0) + CHUNK_SIZE, (reg(R_S4) + reg(R_S7) - reg(R_S5)) | CHUNK_IN_USE_BELOW);
      st(HEAP_TOP, reg(R_T0));
      set_head_keep_bit(reg(R_S3), reg(R_S5));
      goto unlock;
    }
  } else {
    KIT_LABEL(0x0880dc60);
    if (chunk_free(reg(R_S6))) {
      reg(R_S7) = chunk_size(reg(R_S6));
      if (static_cast<s32>(reg(R_S4) + reg(R_S7)) >= static_cast<s32>(reg(R_S5))) {
        unlink_chunk(reg(R_S6));
        reg(R_S4) += reg(R_S7);
        goto split;
      }
    } else {
      reg(R_S6) = 0;
      reg(R_S7) = 0;
    }
  }

  KIT_LABEL(0x0880dcc8);  // backward: the chunk before, when it is free
  if ((ld(reg(R_S3) + CHUNK_SIZE) & CHUNK_IN_USE_BELOW) == 0) {
    reg(R_T8) = reg(R_S3) - ld(reg(R_S3) + CHUNK_PREV_SIZE);
    reg(R_T9) = chunk_size(reg(R_T8));
    if (reg(R_S6) != 0 && reg(R_S6) == ld(HEAP_TOP)) {
      KIT_LABEL(0x0880dd28);  // with the top chunk after
      if (static_cast<s32>(reg(R_S7) + reg(R_T9) + reg(R_S4)) >= static_cast<s32>(reg(R_S5) + 16)) {
        unlink_chunk(reg(R_T8));
        reg(R_S3) = reg(R_T8);
        reg(R_S4) += reg(R_T9) + reg(R_S7);
        reg(R_A0) = reg(R_S3) + 8;
        reg(R_A1) = reg(R_S1);
        reg(R_A2) = reg(R_FP) - 4;
        reg(R_S1) = reg(R_A0);
        if (reg(R_A2) <= 36) {
          small_copy(reg(R_A0), reg(R_A1), reg(R_A2));
        } else {
          KIT_CALL_NOADDR(2, memcpy);
        }
        KIT_LABEL(0x0880df08);  // the new top behind the moved block
        reg(R_T0) = reg(R_S3) + reg(R_S5);
        st(reg(R_T0) + CHUNK_SIZE, (reg(R_S4) - reg(R_S5)) | CHUNK_IN_USE_BELOW);
        st(HEAP_TOP, reg(R_T0));
        set_head_keep_bit(reg(R_S3), reg(R_S5));
        goto unlock;
      }
    } else if (reg(R_S6) != 0 &&
               static_cast<s32>(reg(R_S7) + reg(R_T9) + reg(R_S4)) >= static_cast<s32>(reg(R_S5))) {
      KIT_LABEL(0x0880df24);  // both neighbours
      unlink_chunk(reg(R_S6));
      unlink_chunk(reg(R_T8));
      reg(R_S3) = reg(R_T8);
      reg(R_S4) += reg(R_S7) + reg(R_T9);
      goto move_back;
    }
    KIT_LABEL(0x0880df40);
    if (static_cast<s32>(reg(R_T9) + reg(R_S4)) >= static_cast<s32>(reg(R_S5))) {
      unlink_chunk(reg(R_T8));
      reg(R_S3) = reg(R_T8);
      reg(R_S4) += reg(R_T9);
    move_back:
      KIT_LABEL(0x0880df70);  // the contents move down into the chunk before
      reg(R_A0) = reg(R_S3) + 8;
      reg(R_A1) = reg(R_S1);
      reg(R_A2) = reg(R_FP) - 4;
      reg(R_S1) = reg(R_A0);
      if (reg(R_A2) <= 36) {
        small_copy(reg(R_A0), reg(R_A1), reg(R_A2));
      } else {
        KIT_CALL_NOADDR(3, memcpy);
      }
      goto split;
    }
  }

  KIT_LABEL(0x0880de80);  // a new block (the lock nests)
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(4, malloc_reent);
  if (reg(R_V0) == 0) {
    reg(R_S1) = 0;
    goto unlock;
  }
  if (reg(R_V0) - 8 == reg(R_S3) + reg(R_FP)) {  // the heap grew right behind the block
    reg(R_S4) += chunk_size(reg(R_V0) - 8);
    goto split;
  }
  KIT_LABEL(0x0880e080);  // copy, release the old block
  reg(R_S6) = reg(R_V0);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_FP) - 4;
  if (reg(R_A2) <= 36) {
    small_copy(reg(R_A0), reg(R_A1), reg(R_A2));
  } else {
    KIT_CALL_NOADDR(5, memcpy);
  }
  KIT_LABEL(0x0880e09c);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(6, free_reent);
  reg(R_S1) = reg(R_S6);
  goto unlock;

split:
  KIT_LABEL(0x0880dd9c);  // what lies beyond nb is released when it makes a chunk
  reg(R_T0) = reg(R_S4) - reg(R_S5);
  if (static_cast<s32>(reg(R_T0)) < 16) {
    set_head_keep_bit(reg(R_S3), reg(R_S4));
    set_in_use_below(reg(R_S3) + reg(R_S4));
  } else {
    set_head_keep_bit(reg(R_S3), reg(R_S5));
    reg(R_A1) = reg(R_S3) + reg(R_S5);
    st(reg(R_A1) + CHUNK_SIZE, reg(R_T0) | CHUNK_IN_USE_BELOW);
    set_in_use_below(reg(R_A1) + reg(R_T0));
    reg(R_A0) = reg(R_S0);
    reg(R_A1) += 8;
    KIT_CALL_NOADDR(7, free_reent);
  }
unlock:
  KIT_LABEL(0x0880dd60);
  reg(R_A0) = reg(R_S0);
  KIT_CALL(0x0880ddcc, heap_unlock);  // resumes at 0x0880ddd4
  reg(R_V0) = reg(R_S1);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
