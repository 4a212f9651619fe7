// The exception run-time's table and frame work: type string matching, the registry of
// exception index tables and the lookup of a code address to its record and action list, frame
// descriptions loaded and frames popped, the jump into a handler, BadException's destructor and
// the message routine; and the palette reorder of the picture loader. Only with the CPU token.
#include "game/kit/prelude.h"
#include "game_records/eboot/exception_info.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/throw_context.h"

#include "game/eboot/graphics_base/destructor.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 REGISTRY_SLOTS = 16;
constexpr u32 ENTRY_SIZE = 12;

u32 sbyte(u32 a) { return kit::sext8(psp_load_u8(a)); }
u32 code_end(u32 entry) { return psp_load_u32(entry) + (psp_load_u32(entry + 4) & ~1u); }
u32 align16(u32 x) { return (x + 15) & ~15u; }

// The type match of exception_type_matches; the offset word is at `offset`.
u32 type_matches(u32 x, u32 y, u32 offset) {
  psp_store_u32(offset, 0);
  if (y == 0) return 1;
  {
    u32 p = y;
    if (sbyte(p) == 'P') ++p;
    if (sbyte(p) == 'C') ++p;
    if (sbyte(p) == 'V') ++p;
    if (sbyte(p) == 'v' && (sbyte(x) == 'P' || sbyte(x) == '*')) return 1;
  }
  if (sbyte(x) == '!' || sbyte(x) == '*') {
    if (sbyte(y) != sbyte(x)) return 0;
    ++x;
    ++y;
    const u32 y0 = y;
    for (;;) {
      u32 i = 0;
      while (sbyte(x + i) == sbyte(y + i) && sbyte(x + i) != '!') ++i;
      if (sbyte(x + i) == sbyte(y + i)) {  // both "!": the entry matches
        u32 p = x + i + 1, value = 0;
        while (sbyte(p) != '!') {
          value = value * 10 + (sbyte(p) - 48);
          ++p;
        }
        psp_store_u32(offset, value);
        return 1;
      }
      u32 p = x + i;
      while (sbyte(p) != '!') ++p;
      ++p;
      while (sbyte(p) != '!') ++p;
      ++p;
      if (sbyte(p) == 0) return 0;
      x = p;
      y = y0;
    }
  }
  for (;;) {
    const u32 c = sbyte(x);
    if ((c == 'P' || c == 'R') && sbyte(y) == c) {
      ++x;
      ++y;
      if (sbyte(y) == 'C') {
        if (sbyte(x) == 'C') ++x;
        ++y;
      }
      if (sbyte(x) == 'C') return 0;
      if (sbyte(y) == 'V') {
        if (sbyte(x) == 'V') ++x;
        ++y;
      }
      if (sbyte(x) == 'V') return 0;
      continue;
    }
    if (sbyte(y) != c) return 0;
    for (u32 i = 0;; ++i) {
      if (sbyte(x + i) != sbyte(y + i)) return 0;
      if (sbyte(x + i) == 0) return 1;
    }
  }
}

}  // namespace

// 0x0890bd68 palette_reorder_256: a0 palette, a1 format (1 two-byte, 3 four-byte entries), a2
// count; for 256 entries, entries 8-15 and 16-23 of every group of 32 exchanged.
KIT_BODY(palette_reorder_256) {
  KIT_ENTER(palette_reorder_256);
  if (reg(R_A2) == 256 && (reg(R_A1) == 3 || reg(R_A1) == 1)) {
    const u32 group = reg(R_A1) == 3 ? 128 : 64, words = reg(R_A1) == 3 ? 8 : 4;
    for (u32 g = reg(R_A0); g < reg(R_A0) + 8 * group; g += group) {
      for (u32 k = 0; k < words; ++k) {
        const u32 a = g + group / 4 + 4 * k, b = g + group / 2 + 4 * k;
        const u32 t = psp_load_u32(a);
        psp_store_u32(a, psp_load_u32(b));
        psp_store_u32(b, t);
      }
    }
  }
  KIT_RETURN();
}

// 0x0890bfe0 exception_type_matches: a0 thrown TypeString, a1 catch TypeString or 0, a2 offset
// word; v0 = 1 when the catch accepts the thrown type, the base offset in the word.
KIT_BODY(exception_type_matches) {
  KIT_ENTER(exception_type_matches);
  reg(R_V0) = type_matches(reg(R_A0), reg(R_A1), reg(R_A2));
  KIT_RETURN();
}

// 0x0890db28 exception_table_register: a0 first entry, a1 table end; v0 the slot, or -1.
KIT_BODY(exception_table_register) {
  KIT_ENTER(exception_table_register);
  reg(R_V0) = 0xFFFFFFFF;
  for (u32 k = 0; k < REGISTRY_SLOTS; ++k) {
    if (psp_load_u32(RUNTIME_EXCEPTIONS_REGISTRY + 8 * k) == 0) {
      psp_store_u32(RUNTIME_EXCEPTIONS_REGISTRY + 8 * k, reg(R_A0));
      psp_store_u32(RUNTIME_EXCEPTIONS_REGISTRY + 8 * k + 4, reg(R_A1) - ENTRY_SIZE);
      reg(R_V0) = k;
      break;
    }
  }
  KIT_RETURN();
}

// 0x0890da8c exception_table_find: a0 ExceptionInfo, a1 code address; v0 = 1 with the table's
// first and end-marker entries in the info when a registered table covers the address.
KIT_BODY(exception_table_find) {
  KIT_ENTER(exception_table_find);
  reg(R_V0) = 0;
  for (u32 k = 0; k < REGISTRY_SLOTS; ++k) {
    const u32 first = psp_load_u32(RUNTIME_EXCEPTIONS_REGISTRY + 8 * k), marker = psp_load_u32(RUNTIME_EXCEPTIONS_REGISTRY + 8 * k + 4);
    if (first == 0 || reg(R_A1) < psp_load_u32(first)) continue;
    if (reg(R_A1) < code_end(marker)) {
      psp_store_u32(reg(R_A0) + EXCEPTION_INFO_FIRST, first);
      psp_store_u32(reg(R_A0) + EXCEPTION_INFO_END, marker);
      reg(R_V0) = 1;
      break;
    }
  }
  KIT_RETURN();
}

// 0x0890da3c exception_record_skip_header: a0 record; v0 its call-site list. Bit 6 of the flag
// byte in s0; the numbers read into sp+16 and dropped.
constexpr kit::frame_layout EXCEPTION_RECORD_SKIP_HEADER_FRAME{32, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(exception_record_skip_header) {
  KIT_BEGIN(exception_record_skip_header);
  KIT_FRAME_OPEN(EXCEPTION_RECORD_SKIP_HEADER_FRAME);
  reg(R_S0) = sbyte(reg(R_A0)) & 0x40;
  reg(R_A0) += 1;
  reg(R_A1) = reg(R_SP) + 16;
  KIT_CALL_NOADDR(1, read_packed_unsigned);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = reg(R_SP) + 16;
  KIT_CALL_NOADDR(2, read_packed_unsigned);
  if (reg(R_S0) != 0) {
    reg(R_A0) = reg(R_V0);
    reg(R_A1) = reg(R_SP) + 16;
    KIT_CALL_NOADDR(3, read_packed_unsigned);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0890d7bc exception_info_lookup: a0 code address, a1 ExceptionInfo; the function, its record
// and the action list live at the address (0 where there is none). The info in s0, the key then
// the offset in the function in s1, the walk's position in s2; gap, length and action offset
// at sp+16, +20, +24.
constexpr kit::frame_layout FRAME_OF_EXCEPTION_INFO_LOOKUP{32, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(exception_info_lookup) {
  KIT_BEGIN(exception_info_lookup);
  KIT_FRAME_OPEN(FRAME_OF_EXCEPTION_INFO_LOOKUP);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A0);
  psp_store_u32(reg(R_S0) + EXCEPTION_INFO_RECORD, 0);
  psp_store_u32(reg(R_S0) + EXCEPTION_INFO_ACTION, 0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(1, exception_table_find);
  if (reg(R_V0) == 0) goto out;
  {
    const u32 first = psp_load_u32(reg(R_S0) + EXCEPTION_INFO_FIRST);
    kit::div(psp_load_u32(reg(R_S0) + EXCEPTION_INFO_END) - first, ENTRY_SIZE);
    u32 lo = 0, hi = guest_regs.lo - 1, found = 0;
    const u32 key = reg(R_S1) & ~1u;
    while (kit::slt(hi, lo) == 0) {
      const u32 mid = kit::sra(lo + hi, 1);
      const u32 e = first + ENTRY_SIZE * mid;
      if (key < psp_load_u32(e)) {
        hi = mid - 1;
      } else if (code_end(e) < key) {
        lo = mid + 1;
      } else {
        found = e;
        break;
      }
    }
    if (found == 0) goto out;
    const u32 record = (psp_load_u32(found + 4) & 1) != 0 ? found + 8 : psp_load_u32(found + 8);
    psp_store_u32(reg(R_S0) + EXCEPTION_INFO_RECORD, record);
    psp_store_u32(reg(R_S0) + EXCEPTION_INFO_FUNCTION, psp_load_u32(found));
    reg(R_S1) = key - psp_load_u32(found);
    reg(R_A0) = record;
  }
  KIT_CALL_NOADDR(2, exception_record_skip_header);
  reg(R_S2) = 0;
  for (;;) {
    reg(R_A0) = reg(R_V0);
    reg(R_A1) = reg(R_SP) + 16;
    KIT_CALL_NOADDR(3, read_packed_unsigned);
    if (psp_load_u32(reg(R_SP) + 16) == 0) break;
    reg(R_A0) = reg(R_V0);
    reg(R_A1) = reg(R_SP) + 20;
    KIT_CALL_NOADDR(4, read_packed_unsigned);
    reg(R_A0) = reg(R_V0);
    reg(R_A1) = reg(R_SP) + 24;
    KIT_CALL_NOADDR(5, read_packed_unsigned);
    {
      const u32 start = reg(R_S2) + psp_load_u32(reg(R_SP) + 16);
      if (reg(R_S1) < start) break;
      reg(R_S2) = start + psp_load_u32(reg(R_SP) + 20);
      if (reg(R_S2) < reg(R_S1)) continue;
      psp_store_u32(reg(R_S0) + EXCEPTION_INFO_ACTION, psp_load_u32(reg(R_S0) + EXCEPTION_INFO_RECORD) + psp_load_u32(reg(R_SP) + 24));
      break;
    }
  }
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0890db88 exception_frame_load: a0 ThrowContext, a1 ExceptionInfo; the current function's
// frame description into the context and its frame base. The context in s0, the flag byte in s1.
constexpr kit::frame_layout EXCEPTION_FRAME_LOAD_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(exception_frame_load) {
  KIT_BEGIN(exception_frame_load);
  KIT_FRAME_OPEN(EXCEPTION_FRAME_LOAD_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 h = psp_load_u32(reg(R_A1) + EXCEPTION_INFO_RECORD);
    reg(R_S1) = sbyte(h);
    psp_store_u32(reg(R_S0) + THROW_CONTEXT_FP_FRAME, reg(R_S1) & 0x20);
    psp_store_u32(reg(R_S0) + THROW_CONTEXT_FLAG10, reg(R_S1) & 0x10);
    psp_store_u32(reg(R_S0) + THROW_CONTEXT_SAVED, reg(R_S1) & 0x0F);
    reg(R_A0) = h + 1;
  }
  reg(R_A1) = reg(R_S0) + THROW_CONTEXT_FRAME_SIZE;
  KIT_CALL_NOADDR(1, read_packed_unsigned);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = reg(R_S0) + THROW_CONTEXT_SAVE_OFFSET;
  KIT_CALL_NOADDR(2, read_packed_unsigned);
  psp_store_u32(reg(R_S0) + THROW_CONTEXT_BASE, psp_load_u32(reg(R_S0) + THROW_CONTEXT_FP_FRAME) != 0
                                          ? psp_load_u32(reg(R_S0) + THROW_CONTEXT_REGS + 4 * R_FP)
                                          : psp_load_u32(reg(R_S0) + THROW_CONTEXT_SP));
  if ((reg(R_S1) & 0x40) != 0) {
    reg(R_A0) = reg(R_V0);
    reg(R_A1) = reg(R_S0) + THROW_CONTEXT_FLOATS_SAVED;
    KIT_CALL_NOADDR(3, read_packed_unsigned);
  } else {
    psp_store_u32(reg(R_S0) + THROW_CONTEXT_FLOATS_SAVED, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0890dc24 exception_frame_pop: a0 ThrowContext (loaded for the frame), a1 ExceptionInfo; the
// frame's saved registers into the context, the caller's sp; v0 the frame's return address.
KIT_BODY(exception_frame_pop) {
  KIT_ENTER(exception_frame_pop);
  {
    const u32 c = reg(R_A0);
    u32 n = psp_load_u32(c + THROW_CONTEXT_SAVED);
    const u32 fp = psp_load_u32(c + THROW_CONTEXT_FP_FRAME), base = psp_load_u32(c + THROW_CONTEXT_BASE);
    const bool floats = (psp_load_u8(psp_load_u32(reg(R_A1) + EXCEPTION_INFO_RECORD)) & 0x40) != 0;
    const u32 m = floats ? psp_load_u32(c + THROW_CONTEXT_FLOATS_SAVED) : 0;
    u32 x = base + psp_load_u32(c + THROW_CONTEXT_SAVE_OFFSET);
    if (floats) x += align16(4 * m);
    u32 t = x + align16(4 * n + 4 + (fp != 0 ? 4 : 0)) - 4;
    reg(R_V0) = psp_load_u32(t);
    if (fp != 0) {
      t -= 4;
      psp_store_u32(c + THROW_CONTEXT_REGS + 4 * R_FP, psp_load_u32(t));
    } else if (n == 9) {
      t -= 4;
      psp_store_u32(c + THROW_CONTEXT_REGS + 4 * R_FP, psp_load_u32(t));
      n = 8;
    }
    const u32 p = t - 4 * n;
    for (u32 i = 0; i < n; ++i) psp_store_u32(c + THROW_CONTEXT_REGS + 4 * (R_S0 + i), psp_load_u32(p + 4 * i));
    psp_store_u32(c + THROW_CONTEXT_SP, base + psp_load_u32(c + THROW_CONTEXT_FRAME_SIZE));
    for (u32 i = 0; i < m; ++i) psp_store_u32(c + THROW_CONTEXT_FLOATS + 4 * (20 + i), psp_load_u32(x - 4 * m + 4 * i));
  }
  KIT_RETURN();
}

// 0x0890d950 runtime_exception_message: v0 the class's text.
KIT_BODY(runtime_exception_message) {
  KIT_ENTER(runtime_exception_message);
  reg(R_V0) = RUNTIME_EXCEPTION_TEXT;
  KIT_RETURN();
}

// 0x0890d95c exception_jump_to_handler: a0 ThrowContext, a1 info, a2 handler; the handler
// frame's registers from the context, sp = thrower's sp - save offset, v0 = the save offset,
// then a jump to the handler.
KIT_BODY(exception_jump_to_handler) {
  KIT_ENTER(exception_jump_to_handler);
  {
    const u32 c = reg(R_A0);
    for (u32 i = 0; i < 8; ++i) reg(R_S0 + i) = psp_load_u32(c + THROW_CONTEXT_REGS + 4 * (R_S0 + i));
    reg(R_FP) = psp_load_u32(c + THROW_CONTEXT_REGS + 4 * R_FP);
    for (u32 i = 20; i < 32; ++i) guest_regs.f[i] = psp_load_float(c + THROW_CONTEXT_FLOATS + 4 * i);
    reg(R_V0) = psp_load_u32(c + THROW_CONTEXT_SAVE_OFFSET);
    reg(R_SP) = psp_load_u32(c + THROW_CONTEXT_THROWER_SP) - reg(R_V0);
  }
  KIT_JUMP(reg(R_A2));
}

// 0x0890cb64 bad_exception_destruct: a0 object or 0, a1 flags; the BadException and then the
// base class table, freed when the signed low half of a1 is above 0; v0 = a0 (s0).
GAME_DESTRUCTOR_BODY(bad_exception_destruct,
                     psp_store_u32(reg(R_S0), BAD_EXCEPTION_VTABLE);
                     psp_store_u32(reg(R_S0), EXCEPTION_BASE_VTABLE), operator_delete)

}  // namespace game::eboot

namespace game::eboot {

namespace {
constexpr u32 KIND_BRANCH = 1;
constexpr u32 LAST_RECORD = 0x80;
}  // namespace

// Step over one packed number (READER) or one 4-byte word; the cursor is v0, the value lands at
// sp+16 (sp+20 keeps a throw_spec's type count).
#define SKIP_WORD() reg(R_V0) += 4

// 0x0890d4c4 exception_next_action: a0 ActionIterator; the action pointer moved past the current
// record (frames left where lists end, branches followed); v0 the kind of the record reached.
// The iterator (its ExceptionInfo) in s1, its ThrowContext copy in s0; the skip routines run in
// this frame with the cursor in v0.
constexpr kit::frame_layout EXCEPTION_NEXT_ACTION_FRAME{144, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(exception_next_action, inner(0x0890d574), inner(0x0890d58c), inner(0x0890d5b0), inner(0x0890d5c8),
            inner(0x0890d5f8), inner(0x0890d61c), inner(0x0890d640), inner(0x0890d670), inner(0x0890d6ac),
            inner(0x0890d6c4), inner(0x0890d6e8), inner(0x0890d708), inner(0x0890d71c));
KIT_BODY(exception_next_action) {
  KIT_BEGIN(exception_next_action);
  KIT_FRAME_OPEN(EXCEPTION_NEXT_ACTION_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A0) + 24;
  for (;;) {
    reg(R_V1) = psp_load_u32(reg(R_S1) + EXCEPTION_INFO_ACTION);
    if (reg(R_V1) != 0 && (psp_load_u8(reg(R_V1)) & LAST_RECORD) == 0) break;
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(1, exception_frame_pop);
    reg(R_A0) = reg(R_V0);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(2, exception_info_lookup);
    if (psp_load_u32(reg(R_S1) + EXCEPTION_INFO_RECORD) == 0) KIT_CALL_NOADDR(3, exception_terminate);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(4, exception_frame_load);
    if (psp_load_u32(reg(R_S1) + EXCEPTION_INFO_ACTION) != 0) goto follow;
  }
  reg(R_V0) = psp_load_u32(reg(R_S1) + EXCEPTION_INFO_ACTION) + 1;  // the cursor after byte 0
  {
    const u32 kind = psp_load_u8(reg(R_V0) - 1) & 0x1F;
    if (kind < 16) KIT_JUMP(psp_load_u32(SKIP_TABLE + 4 * kind));
  }
  KIT_CALL_NOADDR(5, exception_terminate);
  goto follow;

  KIT_LABEL(0x0890d574);  // destroy_local: signed, word
  KIT_CALL_NOADDR_WITH(10, read_packed_signed, reg(R_V0), reg(R_SP) + 16);
  SKIP_WORD();
  goto skipped;
  KIT_LABEL(0x0890d58c);  // destroy_local_if: signed, signed, word
  KIT_CALL_NOADDR_WITH(20, read_packed_signed, reg(R_V0), reg(R_SP) + 16);
  KIT_CALL_NOADDR_WITH(21, read_packed_signed, reg(R_V0), reg(R_SP) + 16);
  SKIP_WORD();
  goto skipped;
  KIT_LABEL(0x0890d5b0);  // destroy_local_pointee: signed, word
  KIT_CALL_NOADDR_WITH(30, read_packed_signed, reg(R_V0), reg(R_SP) + 16);
  SKIP_WORD();
  goto skipped;
  KIT_LABEL(0x0890d5c8);  // destroy_local_array: signed, unsigned, unsigned, word
  KIT_CALL_NOADDR_WITH(40, read_packed_signed, reg(R_V0), reg(R_SP) + 16);
  KIT_CALL_NOADDR_WITH(41, read_packed_unsigned, reg(R_V0), reg(R_SP) + 16);
  KIT_CALL_NOADDR_WITH(42, read_packed_unsigned, reg(R_V0), reg(R_SP) + 16);
  SKIP_WORD();
  goto skipped;
  KIT_LABEL(0x0890d5f8);  // destroy_base: signed, signed, word
  KIT_CALL_NOADDR_WITH(50, read_packed_signed, reg(R_V0), reg(R_SP) + 16);
  KIT_CALL_NOADDR_WITH(51, read_packed_signed, reg(R_V0), reg(R_SP) + 16);
  SKIP_WORD();
  goto skipped;
  KIT_LABEL(0x0890d61c);  // destroy_member: signed, signed, word
  KIT_CALL_NOADDR_WITH(60, read_packed_signed, reg(R_V0), reg(R_SP) + 16);
  KIT_CALL_NOADDR_WITH(61, read_packed_signed, reg(R_V0), reg(R_SP) + 16);
  SKIP_WORD();
  goto skipped;
  KIT_LABEL(0x0890d640);  // destroy_member_if: signed, signed, signed, word
  KIT_CALL_NOADDR_WITH(70, read_packed_signed, reg(R_V0), reg(R_SP) + 16);
  KIT_CALL_NOADDR_WITH(71, read_packed_signed, reg(R_V0), reg(R_SP) + 16);
  KIT_CALL_NOADDR_WITH(72, read_packed_signed, reg(R_V0), reg(R_SP) + 16);
  SKIP_WORD();
  goto skipped;
  KIT_LABEL(0x0890d670);  // destroy_member_array: signed, signed, unsigned, unsigned, word
  KIT_CALL_NOADDR_WITH(80, read_packed_signed, reg(R_V0), reg(R_SP) + 16);
  KIT_CALL_NOADDR_WITH(81, read_packed_signed, reg(R_V0), reg(R_SP) + 16);
  KIT_CALL_NOADDR_WITH(82, read_packed_unsigned, reg(R_V0), reg(R_SP) + 16);
  KIT_CALL_NOADDR_WITH(83, read_packed_unsigned, reg(R_V0), reg(R_SP) + 16);
  SKIP_WORD();
  goto skipped;
  KIT_LABEL(0x0890d6ac);  // delete_pointer: signed, word
  KIT_CALL_NOADDR_WITH(90, read_packed_signed, reg(R_V0), reg(R_SP) + 16);
  SKIP_WORD();
  goto skipped;
  KIT_LABEL(0x0890d6c4);  // delete_pointer_if: signed, signed, word
  KIT_CALL_NOADDR_WITH(100, read_packed_signed, reg(R_V0), reg(R_SP) + 16);
  KIT_CALL_NOADDR_WITH(101, read_packed_signed, reg(R_V0), reg(R_SP) + 16);
  SKIP_WORD();
  goto skipped;
  KIT_LABEL(0x0890d6e8);  // catch_clause: word, unsigned, signed
  SKIP_WORD();
  KIT_CALL_NOADDR_WITH(110, read_packed_unsigned, reg(R_V0), reg(R_SP) + 16);
  KIT_CALL_NOADDR_WITH(111, read_packed_signed, reg(R_V0), reg(R_SP) + 16);
  goto skipped;
  KIT_LABEL(0x0890d708);  // active_catch: signed
  KIT_CALL_NOADDR_WITH(120, read_packed_signed, reg(R_V0), reg(R_SP) + 16);
  goto skipped;
  KIT_LABEL(0x0890d71c);  // throw_spec: unsigned n, unsigned, signed, n words
  KIT_CALL_NOADDR_WITH(130, read_packed_unsigned, reg(R_V0), reg(R_SP) + 16);
  psp_store_u32(reg(R_SP) + 20, psp_load_u32(reg(R_SP) + 16));
  KIT_CALL_NOADDR_WITH(131, read_packed_unsigned, reg(R_V0), reg(R_SP) + 16);
  KIT_CALL_NOADDR_WITH(132, read_packed_signed, reg(R_V0), reg(R_SP) + 16);
  reg(R_V0) += 4 * psp_load_u32(reg(R_SP) + 20);
skipped:
  psp_store_u32(reg(R_S1) + EXCEPTION_INFO_ACTION, reg(R_V0));
follow:
  while ((psp_load_u8(psp_load_u32(reg(R_S1) + EXCEPTION_INFO_ACTION)) & 0x1F) == KIND_BRANCH) {
    reg(R_A0) = psp_load_u32(reg(R_S1) + EXCEPTION_INFO_ACTION) + 1;
    reg(R_A1) = reg(R_SP) + 16;
    KIT_CALL_NOADDR(6, read_packed_signed);
    psp_store_u32(reg(R_S1) + EXCEPTION_INFO_ACTION, psp_load_u32(reg(R_S1) + EXCEPTION_INFO_ACTION) + psp_load_u32(reg(R_SP) + 16));
  }
  reg(R_V0) = psp_load_u8(psp_load_u32(reg(R_S1) + EXCEPTION_INFO_ACTION)) & 0x1F;
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef SKIP_WORD

}  // namespace game::eboot

namespace game::eboot {

namespace {
// exception_enter_catch's frame: the type match's offset, the catch type, the handler and
// CatchInfo offsets, the ExceptionInfo of the throw point.
constexpr u32 EC_OFFSET = 24, EC_TYPE = 28, EC_HANDLER = 32, EC_CATCH_INFO = 36, EC_INFO = 40;
u32 unaligned_word(u32 a) {
  return psp_load_u8(a) | psp_load_u8(a + 1) << 8 | psp_load_u8(a + 2) << 16 | psp_load_u8(a + 3) << 24;
}
}  // namespace

// 0x0890c564 exception_enter_catch: a0 ThrowContext; the handler found, the frames between
// unwound, its CatchInfo filled and control passed to it. The context in s1, the accepted
// catch_clause in s0.
constexpr kit::frame_layout EXCEPTION_ENTER_CATCH_FRAME{64, {{R_S0, 4}, {R_S1, 8}, {R_RA, 12}}};
KIT_BODY(exception_enter_catch) {
  KIT_BEGIN(exception_enter_catch);
  KIT_FRAME_OPEN(EXCEPTION_ENTER_CATCH_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_A0) = psp_load_u32(reg(R_S1) + THROW_CONTEXT_THROW_PC);
  reg(R_A1) = reg(R_SP) + EC_INFO;
  KIT_CALL_NOADDR(1, exception_info_lookup);
  if (psp_load_u32(reg(R_SP) + EC_INFO + EXCEPTION_INFO_RECORD) == 0) KIT_CALL_NOADDR(2, exception_terminate);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_SP) + EC_INFO;
  KIT_CALL_NOADDR(3, exception_frame_load);
  if (psp_load_u32(reg(R_S1) + THROW_CONTEXT_TYPE) == 0) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = reg(R_SP) + EC_INFO;
    KIT_CALL_NOADDR(4, exception_find_active_catch);
    psp_store_u32(reg(R_S1) + THROW_CONTEXT_RETHROWN, reg(R_V0));
  } else {
    psp_store_u32(reg(R_S1) + THROW_CONTEXT_RETHROWN, 0);
  }
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_SP) + EC_INFO;
  reg(R_A2) = reg(R_SP) + EC_OFFSET;
  KIT_CALL_NOADDR(5, exception_find_handler);
  reg(R_S0) = reg(R_V0);
  psp_store_u32(reg(R_SP) + EC_TYPE, unaligned_word(reg(R_S0) + 1));
  reg(R_A0) = reg(R_S0) + 5;
  reg(R_A1) = reg(R_SP) + EC_HANDLER;
  KIT_CALL_NOADDR(6, read_packed_unsigned);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = reg(R_SP) + EC_CATCH_INFO;
  KIT_CALL_NOADDR(7, read_packed_signed);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_SP) + EC_INFO;
  reg(R_A2) = reg(R_S0);
  KIT_CALL_NOADDR(8, exception_unwind_to);
  {
    const u32 c = reg(R_S1), offset = psp_load_u32(reg(R_SP) + EC_OFFSET);
    const u32 p = psp_load_u32(c + THROW_CONTEXT_BASE) + psp_load_u32(reg(R_SP) + EC_CATCH_INFO);
    const u32 object = psp_load_u32(c + THROW_CONTEXT_OBJECT), type = psp_load_u32(c + THROW_CONTEXT_TYPE);
    psp_store_u32(p, object);
    psp_store_u32(p + 4, type);
    psp_store_u32(p + 8, psp_load_u32(c + THROW_CONTEXT_DESTRUCTOR));
    if (psp_load_u8(type) == '*') {
      psp_store_u32(p + 12, p + 16);
      psp_store_u32(p + 16, psp_load_u32(object) + offset);
    } else {
      psp_store_u32(p + 12, object + offset);
    }
  }
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_SP) + EC_INFO;
  reg(R_A2) = psp_load_u32(reg(R_SP) + EC_INFO + EXCEPTION_INFO_FUNCTION) + psp_load_u32(reg(R_SP) + EC_HANDLER);
  KIT_CALL_NOADDR(9, exception_jump_to_handler);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0890d9c0 exception_throw: a0 type string (0 rethrows), a1 object, a2 its destructor; the
// thrower's registers kept in a ThrowContext just below its sp, then the catch entry, which
// does not come back. Should a terminate handler return through it, the context is dropped and
// the throw returns to its caller.
KIT_BODY(exception_throw) {
  KIT_BEGIN(exception_throw);
  {
    const u32 s = reg(R_SP);
    kit::frame_open(THROW_CONTEXT_SIZE);
    const u32 c = reg(R_SP);
    for (u32 i = 0; i < 8; ++i) psp_store_u32(c + THROW_CONTEXT_REGS + 4 * (R_S0 + i), reg(R_S0 + i));
    psp_store_u32(c + THROW_CONTEXT_REGS + 4 * R_FP, reg(R_FP));
    for (u32 i = 20; i < 32; ++i) psp_store_float(c + THROW_CONTEXT_FLOATS + 4 * i, guest_regs.f[i]);
    psp_store_u32(c + THROW_CONTEXT_SP, s);
    psp_store_u32(c + THROW_CONTEXT_THROWER_SP, s);
    psp_store_u32(c + THROW_CONTEXT_THROW_PC, reg(R_RA));
    psp_store_u32(c + THROW_CONTEXT_TYPE, reg(R_A0));
    psp_store_u32(c + THROW_CONTEXT_OBJECT, reg(R_A1));
    psp_store_u32(c + THROW_CONTEXT_DESTRUCTOR, reg(R_A2));
    reg(R_A0) = c;
  }
  KIT_CALL_NOADDR(1, exception_enter_catch);
  reg(R_RA) = psp_load_u32(reg(R_SP) + THROW_CONTEXT_THROW_PC);
  kit::frame_close(THROW_CONTEXT_SIZE);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot

namespace game::eboot {

namespace {
// exception_find_active_catch's frame: the ActionIterator (its ExceptionInfo, then the copied
// ThrowContext) at sp+16, a scratch word at sp+352.
constexpr u32 FA_ITERATOR = 16, FA_CONTEXT = 16 + 24, FA_SCRATCH = 352, FA_FRAME = 368;
}  // namespace

// 0x0890cbc0 exception_find_active_catch: a0 ThrowContext, a1 ExceptionInfo; the walk from the
// throw point to the active_catch of the handler in progress, whose exception becomes the one
// in flight again; v0 its CatchInfo. The caller's context in s0; the continuations run in this
// frame, the kind or the record in v0.
constexpr kit::frame_layout EXCEPTION_FIND_ACTIVE_CATCH_FRAME{FA_FRAME, {{R_RA, 364}, {R_S0, 360}}};
KIT_ENTRIES(exception_find_active_catch, inner(0x0890cc4c), inner(0x0890cc84), inner(0x0890ccb0),
            inner(0x0890ccc0), inner(0x0890ccd0), inner(0x0890ccd4));
KIT_BODY(exception_find_active_catch) {
  KIT_BEGIN(exception_find_active_catch);
  KIT_FRAME_OPEN(EXCEPTION_FIND_ACTIVE_CATCH_FRAME);
  reg(R_S0) = reg(R_A0);
  for (u32 k = 0; k < 24; k += 4) psp_store_u32(reg(R_SP) + FA_ITERATOR + k, psp_load_u32(reg(R_A1) + k));
  KIT_LABEL(0x0890cc4c);  // the context copied into the iterator
  for (u32 k = 0; k < THROW_CONTEXT_SIZE; k += 4) psp_store_u32(reg(R_SP) + FA_CONTEXT + k, psp_load_u32(reg(R_S0) + k));
  KIT_LABEL(0x0890cc84);  // the current kind
  reg(R_V0) = psp_load_u32(reg(R_SP) + FA_ITERATOR + EXCEPTION_INFO_ACTION);
  reg(R_V0) = reg(R_V0) == 0 ? 0 : psp_load_u8(reg(R_V0)) & 0x1F;
dispatch:
  if ((reg(R_V0) & 0xFF) < 16) KIT_JUMP(psp_load_u32(ACTIVE_CATCH_KINDS + 4 * (reg(R_V0) & 0xFF)));
  KIT_LABEL(0x0890ccb0);  // terminate path; a returning handler finds the current record
  KIT_CALL_NOADDR(1, exception_terminate);
  goto found;
  KIT_LABEL(0x0890ccc0);  // the next record
  reg(R_A0) = reg(R_SP) + FA_ITERATOR;
  KIT_CALL_NOADDR(2, exception_next_action);
  goto dispatch;
found:
  KIT_LABEL(0x0890ccd0);  // found: the current record
  reg(R_V0) = psp_load_u32(reg(R_SP) + FA_ITERATOR + EXCEPTION_INFO_ACTION);
  KIT_LABEL(0x0890ccd4);  // reload the exception of the active_catch at v0
  reg(R_A0) = reg(R_V0) + 1;
  reg(R_A1) = reg(R_SP) + FA_SCRATCH;
  KIT_CALL_NOADDR(3, read_packed_signed);
  {
    const u32 ci = psp_load_u32(reg(R_SP) + FA_CONTEXT + THROW_CONTEXT_BASE) + psp_load_u32(reg(R_SP) + FA_SCRATCH);
    psp_store_u32(reg(R_S0) + THROW_CONTEXT_TYPE, psp_load_u32(ci + 4));
    psp_store_u32(reg(R_S0) + THROW_CONTEXT_OBJECT, psp_load_u32(ci));
    psp_store_u32(reg(R_S0) + THROW_CONTEXT_DESTRUCTOR, 0);
    psp_store_u32(reg(R_S0) + THROW_CONTEXT_RETHROWN, ci);
    reg(R_V0) = ci;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot

namespace game::eboot {

namespace {
// exception_find_handler's frame: the ActionIterator at sp+16; a throw_spec's type count,
// handler offset and CatchInfo offset at sp+352, +356, +360; the match scratch at +364.
constexpr u32 FH_ITERATOR = 16, FH_CONTEXT = 16 + 24, FH_COUNT = 352, FH_HANDLER = 356, FH_CATCH_INFO = 360,
              FH_SCRATCH = 364, FH_FRAME = 416;
}  // namespace

// 0x0890c6c8 exception_find_handler: a0 ThrowContext, a1 ExceptionInfo, a2 the offset word; v0
// the first catch_clause that accepts the exception, walking outwards from the throw point; a
// violated throw_spec diverts to its function's unexpected-call code. The caller's context in
// s0, its info in s1, a2 in s2, a throw_spec's next listed type in s3 and its index in s5; the
// continuations run in this frame with the kind in v0.
constexpr kit::frame_layout EXCEPTION_FIND_HANDLER_FRAME{
    FH_FRAME, {{R_S0, 380}, {R_S1, 384}, {R_S2, 388}, {R_S3, 392}, {R_S4, 396}, {R_S5, 400}, {R_RA, 404}}};
KIT_ENTRIES(exception_find_handler, inner(0x0890c770), inner(0x0890c7a8), inner(0x0890c7d4), inner(0x0890c850),
            inner(0x0890c890), inner(0x0890c8ec), inner(0x0890c8f0), inner(0x0890c954), inner(0x0890c964),
            inner(0x0890c968), inner(0x0890c978), inner(0x0890c97c));
KIT_BODY(exception_find_handler) {
  KIT_BEGIN(exception_find_handler);
  KIT_FRAME_OPEN(EXCEPTION_FIND_HANDLER_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  for (u32 k = 0; k < 24; k += 4) psp_store_u32(reg(R_SP) + FH_ITERATOR + k, psp_load_u32(reg(R_S1) + k));
  KIT_LABEL(0x0890c770);  // the context copied into the iterator
  for (u32 k = 0; k < THROW_CONTEXT_SIZE; k += 4) psp_store_u32(reg(R_SP) + FH_CONTEXT + k, psp_load_u32(reg(R_S0) + k));
  reg(R_V0) = psp_load_u32(reg(R_SP) + FH_ITERATOR + EXCEPTION_INFO_ACTION);
  reg(R_V0) = reg(R_V0) == 0 ? 0 : psp_load_u8(reg(R_V0)) & 0x1F;
  KIT_LABEL(0x0890c7a8);  // dispatch on the kind in v0
  if ((reg(R_V0) & 0xFF) < 16) KIT_JUMP(psp_load_u32(HANDLER_KINDS + 4 * (reg(R_V0) & 0xFF)));
  goto terminate;

  KIT_LABEL(0x0890c7d4);  // catch test
  reg(R_A0) = psp_load_u32(reg(R_S0) + THROW_CONTEXT_TYPE);
  reg(R_A1) = unaligned_word(psp_load_u32(reg(R_SP) + FH_ITERATOR + EXCEPTION_INFO_ACTION) + 1);
  reg(R_A2) = reg(R_S2);
  KIT_CALL_NOADDR(1, exception_type_matches);
  if (reg(R_V0) != 0) goto stop;
  goto next;

  KIT_LABEL(0x0890c850);  // throw-list test
  reg(R_A0) = psp_load_u32(reg(R_SP) + FH_ITERATOR + EXCEPTION_INFO_ACTION) + 1;
  reg(R_A1) = reg(R_SP) + FH_COUNT;
  KIT_CALL_NOADDR(2, read_packed_unsigned);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = reg(R_SP) + FH_HANDLER;
  KIT_CALL_NOADDR(3, read_packed_unsigned);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = reg(R_SP) + FH_CATCH_INFO;
  KIT_CALL_NOADDR(4, read_packed_signed);
  reg(R_S3) = reg(R_V0);
  reg(R_S5) = 0;
  for (;;) {
    KIT_LABEL(0x0890c890);  // one listed type
    if (reg(R_S5) >= psp_load_u32(reg(R_SP) + FH_COUNT)) break;
    reg(R_A0) = psp_load_u32(reg(R_S0) + THROW_CONTEXT_TYPE);
    reg(R_A1) = unaligned_word(reg(R_S3) + 4 * reg(R_S5));
    reg(R_A2) = reg(R_SP) + FH_SCRATCH;
    KIT_CALL_NOADDR(5, exception_type_matches);
    if (reg(R_V0) != 0) goto spec_end;
    reg(R_S5) += 1;
  }
  KIT_LABEL(0x0890c8ec);  // no listed type admits the exception
  reg(R_V0) = 0;
spec_end:
  KIT_LABEL(0x0890c8f0);  // the throw list's verdict in v0
  if (reg(R_V0) != 0) goto next;
  reg(R_S3) = psp_load_u32(reg(R_SP) + FH_ITERATOR + EXCEPTION_INFO_ACTION);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S3);
  KIT_CALL_NOADDR(6, exception_unwind_to);
  {
    const u32 c = reg(R_S0);
    const u32 ci = psp_load_u32(c + THROW_CONTEXT_BASE) + psp_load_u32(reg(R_SP) + FH_CATCH_INFO);
    psp_store_u32(ci, psp_load_u32(c + THROW_CONTEXT_OBJECT));
    psp_store_u32(ci + 4, psp_load_u32(c + THROW_CONTEXT_TYPE));
    psp_store_u32(ci + 8, psp_load_u32(c + THROW_CONTEXT_DESTRUCTOR));
    psp_store_u32(ci + 20, reg(R_S3));
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = psp_load_u32(reg(R_S1) + EXCEPTION_INFO_FUNCTION) + psp_load_u32(reg(R_SP) + FH_HANDLER);
  KIT_CALL_NOADDR(7, exception_jump_to_handler);
  goto next;

terminate:
  KIT_LABEL(0x0890c954);  // terminate path
  KIT_CALL_NOADDR(8, exception_terminate);
  goto stop;
next:
  KIT_LABEL(0x0890c964);  // next record
  reg(R_A0) = reg(R_SP) + FH_ITERATOR;
  KIT_LABEL(0x0890c968);
  KIT_CALL_NOADDR(9, exception_next_action);
  if ((reg(R_V0) & 0xFF) < 16) KIT_JUMP(psp_load_u32(HANDLER_KINDS + 4 * (reg(R_V0) & 0xFF)));
  goto terminate;
stop:
  KIT_LABEL(0x0890c978);  // stop: the current record
  reg(R_V0) = psp_load_u32(reg(R_SP) + FH_ITERATOR + EXCEPTION_INFO_ACTION);
  KIT_LABEL(0x0890c97c);  // common return
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot

namespace game::eboot {

namespace {
constexpr u32 NO_RELEASE = 0xFFFFFFFF;  // destructor flag -1: destroy, keep the storage
constexpr u32 UW_FRAME = 176;
// The record's fields as read, at sp+16 on.
constexpr u32 UW_F0 = 16, UW_F1 = 20, UW_F2 = 24, UW_F3 = 28;

// A record's object or pointer location (flag 0x20: a register of the context) and condition
// location (flag 0x40: the low byte of a register slot); s0 holds the record's first byte, s4
// the context.
u32 unwind_location(u32 n) {
  const u32 c = reg(R_S4);
  return (reg(R_S0) & 0x20) != 0 ? psp_load_u32(c + THROW_CONTEXT_REGS + 4 * n) : psp_load_u32(psp_load_u32(c + THROW_CONTEXT_BASE) + n);
}
bool unwind_condition(u32 n) {
  const u32 c = reg(R_S4);
  return ((reg(R_S0) & 0x40) != 0 ? psp_load_u8(c + THROW_CONTEXT_REGS + 4 * n) : psp_load_u8(psp_load_u32(c + THROW_CONTEXT_BASE) + n)) != 0;
}
u32 unwind_base() { return psp_load_u32(reg(R_S4) + THROW_CONTEXT_BASE); }
u32 unwind_field(u32 slot) { return psp_load_u32(reg(R_SP) + slot); }
}  // namespace

// The record's 4-byte code address at the cursor into s6, the cursor past the record into s2.
#define UNWIND_ROUTINE()                    \
  do {                                      \
    reg(R_S6) = unaligned_word(reg(R_V0));  \
    reg(R_S2) = reg(R_V0) + 4;              \
  } while (0)

// 0x0890cd14 exception_unwind_to: a0 ThrowContext, a1 ExceptionInfo, a2 the target record; every
// clean-up record met on the way from the current action is run and frames whose lists end are
// left, until the target is reached. The context in s4, the info in s3, the target in s7; the
// record entries run in this frame with the record in a1 (kept in s1) and its first byte in s0,
// the cursor past the record in s2 and its routine in s6; an array walk keeps its element in s1
// and the elements left in s5.
constexpr kit::frame_layout EXCEPTION_UNWIND_TO_FRAME{
    UW_FRAME, {{R_RA, 172}, {R_S7, 168}, {R_S6, 164}, {R_S5, 160}, {R_S4, 156}, {R_S3, 152}, {R_S2, 148}, {R_S1, 144},
         {R_S0, 140}}};
KIT_ENTRIES(exception_unwind_to, inner(0x0890cd48), inner(0x0890cd4c), inner(0x0890cdc8), inner(0x0890cde8),
            inner(0x0890ce40), inner(0x0890ced8), inner(0x0890cf4c), inner(0x0890cfc4), inner(0x0890cfe0),
            inner(0x0890cfe8), inner(0x0890d070), inner(0x0890d0f8), inner(0x0890d1c4), inner(0x0890d278),
            inner(0x0890d294), inner(0x0890d29c), inner(0x0890d310), inner(0x0890d3c8), inner(0x0890d3f0),
            inner(0x0890d43c), inner(0x0890d47c), inner(0x0890d484), inner(0x0890d498), inner(0x0890d49c));
KIT_BODY(exception_unwind_to) {
  KIT_BEGIN(exception_unwind_to);
  KIT_FRAME_OPEN(EXCEPTION_UNWIND_TO_FRAME);
  reg(R_S4) = reg(R_A0);
  reg(R_S3) = reg(R_A1);
  reg(R_S7) = reg(R_A2);
loop:
  KIT_LABEL(0x0890cd48);  // loop head: the action pointer reloaded
  reg(R_A1) = psp_load_u32(reg(R_S3) + EXCEPTION_INFO_ACTION);
  KIT_LABEL(0x0890cd4c);  // loop head with the action pointer in a1
  if (reg(R_A1) == 0) {   // the list has ended: leave the frame
    reg(R_A0) = reg(R_S4);
    reg(R_A1) = reg(R_S3);
    KIT_CALL_NOADDR(1, exception_frame_pop);
    reg(R_A0) = reg(R_V0);
    reg(R_A1) = reg(R_S3);
    KIT_CALL_NOADDR(2, exception_info_lookup);
    if (psp_load_u32(reg(R_S3) + EXCEPTION_INFO_RECORD) == 0) KIT_CALL_NOADDR(3, exception_terminate);
    reg(R_A0) = reg(R_S4);
    reg(R_A1) = reg(R_S3);
    KIT_CALL_NOADDR(4, exception_frame_load);
    goto loop;
  }
  reg(R_S0) = psp_load_u8(reg(R_A1));
  if ((reg(R_S0) & 0x1F) < 16) KIT_JUMP(psp_load_u32(UNWIND_KINDS + 4 * (reg(R_S0) & 0x1F)));
  goto terminate;

  KIT_LABEL(0x0890cdc8);  // branch: displacement
  reg(R_S1) = reg(R_A1);
  reg(R_V0) = reg(R_S1) + 1;
  KIT_CALL_NOADDR_WITH(10, read_packed_signed, reg(R_V0), reg(R_SP) + UW_F0);
  psp_store_u32(reg(R_S3) + EXCEPTION_INFO_ACTION, reg(R_S1) + unwind_field(UW_F0));
  goto end_record;

  KIT_LABEL(0x0890cde8);  // destroy_local: frame offset, destructor
  reg(R_S1) = reg(R_A1);
  reg(R_V0) = reg(R_S1) + 1;
  KIT_CALL_NOADDR_WITH(20, read_packed_signed, reg(R_V0), reg(R_SP) + UW_F0);
  UNWIND_ROUTINE();
  reg(R_A0) = unwind_base() + unwind_field(UW_F0);
  reg(R_A1) = NO_RELEASE;
  KIT_CALL_TO_NOADDR(21, reg(R_S6));
  goto stored;

  KIT_LABEL(0x0890ce40);  // destroy_local_if: condition, frame offset, destructor
  reg(R_S1) = reg(R_A1);
  reg(R_V0) = reg(R_S1) + 1;
  KIT_CALL_NOADDR_WITH(30, read_packed_signed, reg(R_V0), reg(R_SP) + UW_F0);
  KIT_CALL_NOADDR_WITH(31, read_packed_signed, reg(R_V0), reg(R_SP) + UW_F1);
  UNWIND_ROUTINE();
  if (unwind_condition(unwind_field(UW_F0))) {
    reg(R_A0) = unwind_base() + unwind_field(UW_F1);
    reg(R_A1) = NO_RELEASE;
    KIT_CALL_TO_NOADDR(32, reg(R_S6));
  }
  goto stored;

  KIT_LABEL(0x0890ced8);  // destroy_local_pointee: pointer location, destructor
  reg(R_S1) = reg(R_A1);
  reg(R_V0) = reg(R_S1) + 1;
  KIT_CALL_NOADDR_WITH(40, read_packed_signed, reg(R_V0), reg(R_SP) + UW_F0);
  UNWIND_ROUTINE();
  reg(R_A0) = unwind_location(unwind_field(UW_F0));
  reg(R_A1) = NO_RELEASE;
  KIT_CALL_TO_NOADDR(41, reg(R_S6));
  goto stored;

  KIT_LABEL(0x0890cf4c);  // destroy_local_array: frame offset, count, element size, destructor
  reg(R_S1) = reg(R_A1);
  reg(R_V0) = reg(R_S1) + 1;
  KIT_CALL_NOADDR_WITH(50, read_packed_signed, reg(R_V0), reg(R_SP) + UW_F0);
  KIT_CALL_NOADDR_WITH(51, read_packed_unsigned, reg(R_V0), reg(R_SP) + UW_F1);
  KIT_CALL_NOADDR_WITH(52, read_packed_unsigned, reg(R_V0), reg(R_SP) + UW_F2);
  UNWIND_ROUTINE();
  reg(R_S5) = unwind_field(UW_F1);
  if (reg(R_S5) == 0) goto local_array_end;
  reg(R_S1) = unwind_base() + unwind_field(UW_F0) + reg(R_S5) * unwind_field(UW_F2);
local_array_loop:
  KIT_LABEL(0x0890cfc4);  // one element, the last first
  reg(R_S1) -= unwind_field(UW_F2);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = NO_RELEASE;
  KIT_CALL_TO_NOADDR(53, reg(R_S6));
  reg(R_S5) -= 1;
  if (reg(R_S5) != 0) goto local_array_loop;
local_array_end:
  KIT_LABEL(0x0890cfe0);
  goto stored;

  KIT_LABEL(0x0890cfe8);  // destroy_base: object location, base offset, destructor (flag 0)
  reg(R_S1) = reg(R_A1);
  reg(R_V0) = reg(R_S1) + 1;
  KIT_CALL_NOADDR_WITH(60, read_packed_signed, reg(R_V0), reg(R_SP) + UW_F0);
  KIT_CALL_NOADDR_WITH(61, read_packed_signed, reg(R_V0), reg(R_SP) + UW_F1);
  UNWIND_ROUTINE();
  reg(R_A0) = unwind_location(unwind_field(UW_F0)) + unwind_field(UW_F1);
  reg(R_A1) = 0;
  KIT_CALL_TO_NOADDR(62, reg(R_S6));
  goto stored;

  KIT_LABEL(0x0890d070);  // destroy_member: object location, member offset, destructor
  reg(R_S1) = reg(R_A1);
  reg(R_V0) = reg(R_S1) + 1;
  KIT_CALL_NOADDR_WITH(70, read_packed_signed, reg(R_V0), reg(R_SP) + UW_F0);
  KIT_CALL_NOADDR_WITH(71, read_packed_signed, reg(R_V0), reg(R_SP) + UW_F1);
  UNWIND_ROUTINE();
  reg(R_A0) = unwind_location(unwind_field(UW_F0)) + unwind_field(UW_F1);
  reg(R_A1) = NO_RELEASE;
  KIT_CALL_TO_NOADDR(72, reg(R_S6));
  goto stored;

  KIT_LABEL(0x0890d0f8);  // destroy_member_if: condition, object location, member offset, destructor
  reg(R_S1) = reg(R_A1);
  reg(R_V0) = reg(R_S1) + 1;
  KIT_CALL_NOADDR_WITH(80, read_packed_signed, reg(R_V0), reg(R_SP) + UW_F0);
  KIT_CALL_NOADDR_WITH(81, read_packed_signed, reg(R_V0), reg(R_SP) + UW_F1);
  KIT_CALL_NOADDR_WITH(82, read_packed_signed, reg(R_V0), reg(R_SP) + UW_F2);
  UNWIND_ROUTINE();
  if (unwind_condition(unwind_field(UW_F0))) {
    reg(R_A0) = unwind_location(unwind_field(UW_F1)) + unwind_field(UW_F2);
    reg(R_A1) = NO_RELEASE;
    KIT_CALL_TO_NOADDR(83, reg(R_S6));
  }
  goto stored;

  KIT_LABEL(0x0890d1c4);  // destroy_member_array: object location, offset, count, size, destructor
  reg(R_S1) = reg(R_A1);
  reg(R_V0) = reg(R_S1) + 1;
  KIT_CALL_NOADDR_WITH(90, read_packed_signed, reg(R_V0), reg(R_SP) + UW_F0);
  KIT_CALL_NOADDR_WITH(91, read_packed_signed, reg(R_V0), reg(R_SP) + UW_F1);
  KIT_CALL_NOADDR_WITH(92, read_packed_unsigned, reg(R_V0), reg(R_SP) + UW_F2);
  KIT_CALL_NOADDR_WITH(93, read_packed_unsigned, reg(R_V0), reg(R_SP) + UW_F3);
  UNWIND_ROUTINE();
  reg(R_S5) = unwind_field(UW_F2);
  if (reg(R_S5) == 0) goto member_array_end;
  reg(R_S1) = unwind_location(unwind_field(UW_F0)) + unwind_field(UW_F1) + reg(R_S5) * unwind_field(UW_F3);
member_array_loop:
  KIT_LABEL(0x0890d278);  // one element, the last first
  reg(R_S1) -= unwind_field(UW_F3);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = NO_RELEASE;
  KIT_CALL_TO_NOADDR(94, reg(R_S6));
  reg(R_S5) -= 1;
  if (reg(R_S5) != 0) goto member_array_loop;
member_array_end:
  KIT_LABEL(0x0890d294);
  goto stored;

  KIT_LABEL(0x0890d29c);  // delete_pointer: pointer location, release routine
  reg(R_S1) = reg(R_A1);
  reg(R_V0) = reg(R_S1) + 1;
  KIT_CALL_NOADDR_WITH(100, read_packed_signed, reg(R_V0), reg(R_SP) + UW_F0);
  UNWIND_ROUTINE();
  reg(R_A0) = unwind_location(unwind_field(UW_F0));
  KIT_CALL_TO_NOADDR(101, reg(R_S6));
  goto stored;

  KIT_LABEL(0x0890d310);  // delete_pointer_if: condition, pointer location, release routine
  reg(R_S1) = reg(R_A1);
  reg(R_V0) = reg(R_S1) + 1;
  KIT_CALL_NOADDR_WITH(110, read_packed_signed, reg(R_V0), reg(R_SP) + UW_F0);
  KIT_CALL_NOADDR_WITH(111, read_packed_signed, reg(R_V0), reg(R_SP) + UW_F1);
  UNWIND_ROUTINE();
  if (unwind_condition(unwind_field(UW_F0))) {
    reg(R_A0) = unwind_location(unwind_field(UW_F1));
    KIT_CALL_TO_NOADDR(112, reg(R_S6));
  }
  goto stored;

  KIT_LABEL(0x0890d3c8);  // catch_clause: the target stops the walk, any other is stepped over
  reg(R_S1) = reg(R_A1);
  if (reg(R_S1) == reg(R_S7)) goto done;
  reg(R_V0) = reg(R_S1) + 5;
  KIT_CALL_NOADDR_WITH(120, read_packed_unsigned, reg(R_V0), reg(R_SP) + UW_F0);
  KIT_CALL_NOADDR_WITH(121, read_packed_signed, reg(R_V0), reg(R_SP) + UW_F0);
  reg(R_S2) = reg(R_V0);
  goto stored;

  KIT_LABEL(0x0890d3f0);  // active_catch: the caught exception's life ends
  reg(R_S1) = reg(R_A1);
  reg(R_V0) = reg(R_S1) + 1;
  KIT_CALL_NOADDR_WITH(130, read_packed_signed, reg(R_V0), reg(R_SP) + UW_F0);
  reg(R_S2) = reg(R_V0);
  {
    const u32 ci = unwind_base() + unwind_field(UW_F0), c = reg(R_S4);
    if (psp_load_u32(ci + 8) != 0) {
      if (psp_load_u32(ci) == psp_load_u32(c + THROW_CONTEXT_OBJECT)) {
        psp_store_u32(c + THROW_CONTEXT_DESTRUCTOR, psp_load_u32(ci + 8));  // rethrown: handed over
      } else {
        reg(R_A0) = psp_load_u32(ci);
        reg(R_A1) = NO_RELEASE;
        reg(R_S6) = psp_load_u32(ci + 8);
        goto destroy_caught;
      }
    }
  }
  goto stored;
destroy_caught:
  KIT_CALL_TO_NOADDR(131, reg(R_S6));
  goto stored;

  KIT_LABEL(0x0890d43c);  // throw_spec: the target stops the walk, any other is stepped over
  reg(R_S1) = reg(R_A1);
  if (reg(R_S1) == reg(R_S7)) goto done;
  reg(R_V0) = reg(R_S1) + 1;
  KIT_CALL_NOADDR_WITH(140, read_packed_unsigned, reg(R_V0), reg(R_SP) + UW_F0);
  KIT_CALL_NOADDR_WITH(141, read_packed_unsigned, reg(R_V0), reg(R_SP) + UW_F1);
  KIT_CALL_NOADDR_WITH(142, read_packed_signed, reg(R_V0), reg(R_SP) + UW_F1);
  reg(R_S2) = reg(R_V0) + 4 * unwind_field(UW_F0);
  goto stored;

terminate:
  KIT_LABEL(0x0890d47c);  // terminate path: a kind of 16 or more
  KIT_CALL_NOADDR(5, exception_terminate);
  goto end_record;
stored:
  psp_store_u32(reg(R_S3) + EXCEPTION_INFO_ACTION, reg(R_S2));
end_record:
  KIT_LABEL(0x0890d484);  // end of a record: the last of its list leaves the frame next
  if ((reg(R_S0) & LAST_RECORD) != 0) psp_store_u32(reg(R_S3) + EXCEPTION_INFO_ACTION, 0);
  goto loop;
done:
  KIT_LABEL(0x0890d498, 0x0890d49c);  // return: the info stands on the target
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef UNWIND_ROUTINE

}  // namespace game::eboot

namespace game::eboot {

namespace {
constexpr u32 BAD_EXCEPTION_DESTRUCT = 0x0890CB64;
// exception_call_unexpected's frame, addressed through fp: the match results and listed types
// of the second and first walks, the BadException thrown, the catch-all's CatchInfo (its
// stack-top word at +76), the throw list's type count, handler and CatchInfo offsets and its
// first listed type.
constexpr u32 CU_FRAME = 96, CU_RESULT2 = 36, CU_TYPE2 = 40, CU_RESULT1 = 44, CU_TYPE1 = 48, CU_BAD = 52,
              CU_CATCH = 56, CU_STACK_TOP = 76, CU_COUNT = 80, CU_HANDLER = 84, CU_CATCH_OFFSET = 88,
              CU_TYPES = 92;
}  // namespace

// 0x0890c9a0 exception_call_unexpected: a0 the CatchInfo whose word +20 holds a violated
// throw_spec; the unexpected handler called, and a returning handler ends in the terminate
// handler. Its catch-all handler (the new exception's CatchInfo at fp+56) rethrows an exception
// the throw list names, else throws a BadException when it lists that, else destroys the
// exception and terminates. The throw_spec in s0, the frame in fp; a walk's index in s1 and
// its listed type's address in s2.
KIT_ENTRIES(exception_call_unexpected, inner(0x0890c9dc), inner(0x0890ca0c), inner(0x0890ca70),
            inner(0x0890ca98), inner(0x0890cafc), inner(0x0890cb00));
KIT_BODY(exception_call_unexpected) {
  KIT_BEGIN(exception_call_unexpected);
  kit::frame_open(CU_FRAME);
  kit::save(R_S0, 12);
  kit::save(R_S1, 16);
  kit::save(R_S2, 20);
  kit::save(R_FP, 24);
  kit::save(R_RA, 28);
  reg(R_S0) = psp_load_u32(reg(R_A0) + 20);
  reg(R_FP) = reg(R_SP);
  psp_store_u32(reg(R_FP) + CU_STACK_TOP, reg(R_SP));
  KIT_CALL_NOADDR(1, exception_unexpected);
  goto finish;

  // The catch-all handler: the throw list read from its second byte.
  reg(R_A0) = reg(R_S0) + 1;
  reg(R_A1) = reg(R_FP) + CU_COUNT;
  KIT_CALL(0x0890c9d4, read_packed_unsigned);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = reg(R_FP) + CU_HANDLER;
  KIT_CALL_NOADDR(2, read_packed_unsigned);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = reg(R_FP) + CU_CATCH_OFFSET;
  KIT_CALL_NOADDR(3, read_packed_signed);
  psp_store_u32(reg(R_FP) + CU_TYPES, reg(R_V0));
  reg(R_S1) = 0;
  reg(R_S2) = psp_load_u32(reg(R_FP) + CU_TYPES);
first_walk:
  KIT_LABEL(0x0890ca0c);  // a listed type that admits the new exception: rethrown
  if (reg(R_S1) >= psp_load_u32(reg(R_FP) + CU_COUNT)) goto second_walk;
  psp_store_u32(reg(R_FP) + CU_TYPE1, unaligned_word(reg(R_S2)));
  reg(R_A0) = psp_load_u32(reg(R_FP) + CU_CATCH + 4);
  reg(R_A1) = psp_load_u32(reg(R_FP) + CU_TYPE1);
  reg(R_A2) = reg(R_FP) + CU_RESULT1;
  KIT_CALL_NOADDR(4, exception_type_matches);
  if (reg(R_V0) != 0) {
    reg(R_A0) = 0;
    reg(R_A1) = 0;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(5, exception_throw);
    goto finish;  // the rethrow comes back only from a terminate handler that returned
  }
  reg(R_S1) += 1;
  reg(R_S2) += 4;
  goto first_walk;
second_walk:
  KIT_LABEL(0x0890ca70);  // a listed type that would admit a BadException: one thrown
  reg(R_S1) = 0;
  reg(R_S2) = psp_load_u32(reg(R_FP) + CU_TYPES);
second_walk_next:
  KIT_LABEL(0x0890ca98);
  if (reg(R_S1) >= psp_load_u32(reg(R_FP) + CU_COUNT)) goto refused;
  psp_store_u32(reg(R_FP) + CU_TYPE2, unaligned_word(reg(R_S2)));
  reg(R_A0) = BAD_EXCEPTION_TEST_TYPE;
  reg(R_A1) = psp_load_u32(reg(R_FP) + CU_TYPE2);
  reg(R_A2) = reg(R_FP) + CU_RESULT2;
  KIT_CALL_NOADDR(6, exception_type_matches);
  if (reg(R_V0) != 0) {
    psp_store_u32(reg(R_FP) + CU_BAD, BAD_EXCEPTION_VTABLE);
    reg(R_A0) = BAD_EXCEPTION_THROWN_TYPE;
    reg(R_A1) = reg(R_FP) + CU_BAD;
    reg(R_A2) = BAD_EXCEPTION_DESTRUCT;
    KIT_CALL_NOADDR(7, exception_throw);
    goto finish;
  }
  reg(R_S1) += 1;
  reg(R_S2) += 4;
  goto second_walk_next;
refused:  // neither walk matched: the new exception destroyed, the stack top taken back
  reg(R_A0) = reg(R_FP) + CU_CATCH;
  KIT_CALL(0x0890caf4, exception_object_destroy);
  reg(R_SP) = psp_load_u32(reg(R_FP) + CU_STACK_TOP);
finish:
  KIT_LABEL(0x0890cb00);  // the terminate handler, then the return through the fp frame
  KIT_CALL_NOADDR(8, exception_terminate);
  {
    const u32 f = reg(R_FP);
    reg(R_S0) = psp_load_u32(f + 12);
    reg(R_S1) = psp_load_u32(f + 16);
    reg(R_S2) = psp_load_u32(f + 20);
    reg(R_FP) = psp_load_u32(f + 24);
    reg(R_RA) = psp_load_u32(f + 28);
  }
  kit::frame_close(CU_FRAME);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
