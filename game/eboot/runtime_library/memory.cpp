// The library's memory routines: memcpy, memmove, memset, memcmp and memchr. Leaves: no frame,
// no calls. Each picks byte moves, aligned words or 16-byte blocks (8-byte pairs for the fill)
// by count and alignment, as the guest code does, so partial and unaligned accesses touch the
// same aligned words the guest's partial-word loads and stores touch.
//
// Registers at the registered loop heads (the guest keeps its cursors there too): a0 the
// destination cursor, a1 the source cursor (memset: the fill value), a2 the bytes still to do,
// v0 the result; memset's pattern word is in t0, memchr's in t0 with its match cursor in t1.
#include "game/kit/prelude.h"

#include "game/eboot/runtime_library/memory_access.h"

namespace game::eboot {

using kit::reg;
using rtl::load_unaligned;
using rtl::store_unaligned;

namespace {

inline void copy_byte(u32 dst, u32 src) { psp_store_u8(dst, psp_load_u8(src)); }

// A 16-byte block: all four words read before any is written.
inline void copy_block(u32 dst, u32 src) {
  const u32 w0 = psp_load_u32(src);
  const u32 w1 = psp_load_u32(src + 4);
  const u32 w2 = psp_load_u32(src + 8);
  const u32 w3 = psp_load_u32(src + 12);
  psp_store_u32(dst, w0);
  psp_store_u32(dst + 4, w1);
  psp_store_u32(dst + 8, w2);
  psp_store_u32(dst + 12, w3);
}

}  // namespace

// 0x0880c084 memcpy
KIT_ENTRIES(memcpy, inner(0x0880c0ac), inner(0x0880c0ec), inner(0x0880c114), inner(0x0880c128),
            inner(0x0880c164), inner(0x0880c18c));
KIT_BODY(memcpy) {
  KIT_BEGIN(memcpy);
  reg(R_V0) = reg(R_A0);
  if (((reg(R_A0) | reg(R_A1)) & 3) != 0) goto unaligned;
  KIT_LABEL(0x0880c0ac);  // 16-byte blocks
  while (reg(R_A2) >= 16) {
    copy_block(reg(R_A0), reg(R_A1));
    reg(R_A0) += 16;
    reg(R_A1) += 16;
    reg(R_A2) -= 16;
  }
  KIT_LABEL(0x0880c0ec);  // words
  while (reg(R_A2) >= 4) {
    psp_store_u32(reg(R_A0), psp_load_u32(reg(R_A1)));
    reg(R_A0) += 4;
    reg(R_A1) += 4;
    reg(R_A2) -= 4;
  }
  KIT_LABEL(0x0880c114);  // trailing bytes
  while (reg(R_A2) != 0) {
    copy_byte(reg(R_A0), reg(R_A1));
    reg(R_A0) += 1;
    reg(R_A1) += 1;
    reg(R_A2) -= 1;
  }
  KIT_LABEL(0x0880c128);
  KIT_RETURN();
unaligned:
  KIT_LABEL(0x0880c164);  // four bytes at a time; the count is signed here
  while (static_cast<s32>(reg(R_A2)) >= 4) {
    store_unaligned(reg(R_A0), load_unaligned(reg(R_A1)));
    reg(R_A0) += 4;
    reg(R_A1) += 4;
    reg(R_A2) -= 4;
  }
  KIT_LABEL(0x0880c18c);
  while (static_cast<s32>(reg(R_A2)) > 0) {
    copy_byte(reg(R_A0), reg(R_A1));
    reg(R_A0) += 1;
    reg(R_A1) += 1;
    reg(R_A2) -= 1;
  }
  KIT_RETURN();
  KIT_END();
}

// 0x0880c1a8 memmove: backward from the ends (a0, a1 then point just past the ranges) when the
// destination starts inside the source range, forward otherwise.
KIT_ENTRIES(memmove, inner(0x0880c1d4), inner(0x0880c1e0), inner(0x0880c1f4), inner(0x0880c24c),
            inner(0x0880c28c), inner(0x0880c2a4), inner(0x0880c2e4), inner(0x0880c2fc),
            inner(0x0880c334), inner(0x0880c344), inner(0x0880c35c), inner(0x0880c364),
            inner(0x0880c36c), inner(0x0880c3bc), inner(0x0880c41c));
KIT_BODY(memmove) {
  KIT_BEGIN(memmove);
  reg(R_V0) = reg(R_A0);
  if (reg(R_A1) < reg(R_A0) && reg(R_A0) < reg(R_A1) + reg(R_A2)) goto backward;
  if (reg(R_A2) < 8) goto forward_bytes;
  if (((reg(R_A0) ^ reg(R_A1)) & 3) != 0) goto forward_unaligned;
  if ((reg(R_A1) & 3) != 0) {  // head part of the source word
    const u32 head = 4 - (reg(R_A1) & 3);
    for (u32 i = 0; i < head; ++i) copy_byte(reg(R_A0) + i, reg(R_A1) + i);
    reg(R_A0) += head;
    reg(R_A1) += head;
    reg(R_A2) -= head;
  }
  KIT_LABEL(0x0880c24c);  // 16-byte blocks
  while (reg(R_A2) >= 16) {
    copy_block(reg(R_A0), reg(R_A1));
    reg(R_A0) += 16;
    reg(R_A1) += 16;
    reg(R_A2) -= 16;
  }
  KIT_LABEL(0x0880c28c);  // words
  while (reg(R_A2) >= 4) {
    psp_store_u32(reg(R_A0), psp_load_u32(reg(R_A1)));
    reg(R_A0) += 4;
    reg(R_A1) += 4;
    reg(R_A2) -= 4;
  }
  KIT_LABEL(0x0880c2a4);
forward_tail:
  KIT_LABEL(0x0880c1d4);
forward_bytes:
  KIT_LABEL(0x0880c1e0);
  while (reg(R_A2) != 0) {
    copy_byte(reg(R_A0), reg(R_A1));
    reg(R_A0) += 1;
    reg(R_A1) += 1;
    reg(R_A2) -= 1;
  }
  KIT_LABEL(0x0880c1f4);
  KIT_RETURN();
forward_unaligned:
  KIT_LABEL(0x0880c3bc);
  while (static_cast<s32>(reg(R_A2)) >= 4) {
    store_unaligned(reg(R_A0), load_unaligned(reg(R_A1)));
    reg(R_A0) += 4;
    reg(R_A1) += 4;
    reg(R_A2) -= 4;
  }
  goto forward_tail;

backward:
  reg(R_A0) += reg(R_A2);
  reg(R_A1) += reg(R_A2);
  if (reg(R_A2) < 8) goto backward_bytes;
  if (((reg(R_A0) ^ reg(R_A1)) & 3) != 0) goto backward_unaligned;
  if ((reg(R_A1) & 3) != 0) {  // tail part of the word ending at the source end
    const u32 tail = reg(R_A1) & 3;
    for (u32 i = 1; i <= tail; ++i) copy_byte(reg(R_A0) - i, reg(R_A1) - i);
    reg(R_A0) -= tail;
    reg(R_A1) -= tail;
    reg(R_A2) -= tail;
  }
  KIT_LABEL(0x0880c2e4);  // the block phase: is there a whole block?
  if (reg(R_A2) >= 16) {
    do {
      KIT_LABEL(0x0880c2fc);  // 16-byte blocks, descending
      copy_block(reg(R_A0) - 16, reg(R_A1) - 16);
      reg(R_A0) -= 16;
      reg(R_A1) -= 16;
      reg(R_A2) -= 16;
    } while (reg(R_A2) >= 16);
  }
  KIT_LABEL(0x0880c334);  // the word phase: is there a whole word?
  if (reg(R_A2) >= 4) {
    do {
      KIT_LABEL(0x0880c344);  // words, descending
      psp_store_u32(reg(R_A0) - 4, psp_load_u32(reg(R_A1) - 4));
      reg(R_A0) -= 4;
      reg(R_A1) -= 4;
      reg(R_A2) -= 4;
    } while (reg(R_A2) >= 4);
  }
  KIT_LABEL(0x0880c35c);
backward_tail:
  KIT_LABEL(0x0880c364);
backward_bytes:
  KIT_LABEL(0x0880c36c);
  while (static_cast<s32>(reg(R_A2)) > 0) {
    copy_byte(reg(R_A0) - 1, reg(R_A1) - 1);
    reg(R_A0) -= 1;
    reg(R_A1) -= 1;
    reg(R_A2) -= 1;
  }
  KIT_RETURN();
backward_unaligned:
  KIT_LABEL(0x0880c41c);
  while (static_cast<s32>(reg(R_A2)) >= 4) {
    store_unaligned(reg(R_A0) - 4, load_unaligned(reg(R_A1) - 4));
    reg(R_A0) -= 4;
    reg(R_A1) -= 4;
    reg(R_A2) -= 4;
  }
  goto backward_tail;
  KIT_END();
}

// 0x0880c464 memset: only the low 8 bits of the fill value count.
KIT_ENTRIES(memset, inner(0x0880c48c), inner(0x0880c4c4), inner(0x0880c4d8), inner(0x0880c4e4),
            inner(0x0880c4f8), inner(0x0880c504));
KIT_BODY(memset) {
  KIT_BEGIN(memset);
  reg(R_V0) = reg(R_A0);
  if (reg(R_A2) < 16) goto trailing;
  KIT_LABEL(0x0880c48c);  // bytes up to the next aligned address
  while ((reg(R_A0) & 3) != 0) {
    psp_store_u8(reg(R_A0), reg(R_A1));
    reg(R_A0) += 1;
    reg(R_A2) -= 1;
  }
  reg(R_T0) = reg(R_A1) & 0xFF;
  reg(R_T0) |= reg(R_T0) << 8;
  reg(R_T0) |= reg(R_T0) << 16;
  KIT_LABEL(0x0880c4c4);  // 8-byte pairs
  while (reg(R_A2) >= 8) {
    psp_store_u32(reg(R_A0), reg(R_T0));
    psp_store_u32(reg(R_A0) + 4, reg(R_T0));
    reg(R_A0) += 8;
    reg(R_A2) -= 8;
  }
  KIT_LABEL(0x0880c4d8);  // last whole word
  if (reg(R_A2) >= 4) {
    psp_store_u32(reg(R_A0), reg(R_T0));
    reg(R_A0) += 4;
    reg(R_A2) -= 4;
  }
trailing:
  KIT_LABEL(0x0880c4e4);  // the trailing bytes: are there any?
  if (reg(R_A2) != 0) {
    do {
      KIT_LABEL(0x0880c4f8);  // one trailing byte
      psp_store_u8(reg(R_A0), reg(R_A1));
      reg(R_A0) += 1;
      reg(R_A2) -= 1;
    } while (reg(R_A2) != 0);
  }
  KIT_LABEL(0x0880c504);
  KIT_RETURN();
  KIT_END();
}

// 0x0880bff0 memcmp: v0 = first unequal bytes' difference (unsigned bytes), or 0.
KIT_ENTRIES(memcmp, inner(0x0880c008), inner(0x0880c010), inner(0x0880c054), inner(0x0880c060));
KIT_BODY(memcmp) {
  KIT_BEGIN(memcmp);
  if (reg(R_A2) >= 4 && ((reg(R_A0) | reg(R_A1)) & 3) == 0) {
    // Whole words while they match; a differing word is resolved by the byte path.
    for (;;) {
      if (psp_load_u32(reg(R_A0)) != psp_load_u32(reg(R_A1))) break;
      reg(R_A0) += 4;
      reg(R_A1) += 4;
      reg(R_A2) -= 4;
      if (reg(R_A2) < 4) break;
    }
  }
  KIT_LABEL(0x0880c008);  // byte path: count test
  if (reg(R_A2) == 0) goto equal;
  for (;;) {
    KIT_LABEL(0x0880c010);
    reg(R_V0) = psp_load_u8(reg(R_A0));
    reg(R_V1) = psp_load_u8(reg(R_A1));
    if (reg(R_V0) != reg(R_V1)) {
      reg(R_V0) -= reg(R_V1);
      KIT_RETURN();
    }
    KIT_LABEL(0x0880c060);  // advance
    reg(R_A0) += 1;
    reg(R_A1) += 1;
    reg(R_A2) -= 1;
    if (reg(R_A2) == 0) break;
  }
equal:
  KIT_LABEL(0x0880c054);
  reg(R_V0) = 0;
  KIT_RETURN();
  KIT_END();
}

// 0x0880bf00 memchr: v0 = address of the first byte equal to the value's low 8 bits, or 0.
// The word loop tests a whole word for a matching byte with the zero-byte trick on x ^ pattern
// and never reads beyond the range.
KIT_ENTRIES(memchr, inner(0x0880bf20), inner(0x0880bf3c), inner(0x0880bf60), inner(0x0880bf94),
            inner(0x0880bfa8), inner(0x0880bfb4), inner(0x0880bfc8), inner(0x0880bfd4));
KIT_BODY(memchr) {
  KIT_BEGIN(memchr);
  reg(R_A1) &= 0xFF;
  if (reg(R_A2) < 4 || (reg(R_A0) & 3) != 0) goto byte_path;
  reg(R_T0) = 0;
  reg(R_T1) = 4;
  KIT_LABEL(0x0880bf3c);  // the pattern: the byte in all four positions
  while (reg(R_T1) != 0) {
    reg(R_T0) = reg(R_T0) * 256 + reg(R_A1);
    reg(R_T1) -= 1;
  }
  KIT_LABEL(0x0880bf60);  // word loop
  while (reg(R_A2) >= 4) {
    reg(R_T2) = psp_load_u32(reg(R_A0)) ^ reg(R_T0);
    if (((reg(R_T2) + 0xFEFEFEFFu) & ~reg(R_T2) & 0x80808080u) != 0) {
      reg(R_T1) = reg(R_A0);
      KIT_LABEL(0x0880bf94);  // the bytes of the matching word, t1 the cursor
      while (reg(R_T1) != reg(R_A0) + 4) {
        if (psp_load_u8(reg(R_T1)) == reg(R_A1)) {
          reg(R_V0) = reg(R_T1);
          KIT_LABEL(0x0880bfa8);
          KIT_RETURN();
        }
        reg(R_T1) += 1;
      }
    }
    KIT_LABEL(0x0880bfb4);  // next word
    reg(R_A0) += 4;
    reg(R_A2) -= 4;
  }
  if (reg(R_A2) == 0) goto none;
byte_path:
  KIT_LABEL(0x0880bf20);  // the byte path: any bytes left?
  if (reg(R_A2) != 0) {
    do {
      KIT_LABEL(0x0880bfd4);  // one byte
      if (psp_load_u8(reg(R_A0)) == reg(R_A1)) {
        reg(R_V0) = reg(R_A0);
        KIT_RETURN();
      }
      reg(R_A0) += 1;
      reg(R_A2) -= 1;
    } while (reg(R_A2) != 0);
  }
none:
  KIT_LABEL(0x0880bfc8);
  reg(R_V0) = 0;
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
