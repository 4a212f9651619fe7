// A record's standard streams and their flushing: start-up of the three standard streams and
// the embedded glue, further runs of streams, fflush through the stream's write hook, the
// record's clean-up hook; and printf, fprintf, rand and the reentrant read over the record.
#include "game/kit/prelude.h"
#include "game_records/eboot/globals.h"

#include "game/eboot/runtime_library/reent_record.h"

namespace game::eboot {

using kit::reg;

constexpr u32 FAIL = 0xFFFFFFFFu;
constexpr u32 FFLUSH_ENTRY = 0x0880a580;

// 0x0880a684 std_stream_init: a0 stream, a1 flags, a2 file number (low 16 bits each); a3 (the
// record) is not used. Words from +48 on are left as they are.
KIT_BODY(std_stream_init) {
  KIT_ENTER(std_stream_init);
  const u32 s = reg(R_A0);
  for (u32 off : {STREAM_RECORD_POS, STREAM_RECORD_READ_LEFT, STREAM_RECORD_WRITE_ROOM, STREAM_RECORD_BASE, STREAM_RECORD_BUFFER_SIZE, STREAM_RECORD_LINE_SIZE}) {
    psp_store_u32(s + off, 0);
  }
  psp_store_u16(s + STREAM_RECORD_FLAGS, reg(R_A1));
  psp_store_u16(s + STREAM_RECORD_FILE, reg(R_A2));
  psp_store_u32(s + STREAM_RECORD_COOKIE, s);
  psp_store_u32(s + STREAM_RECORD_READ_HOOK, STREAM_HOOK_READ);
  psp_store_u32(s + STREAM_RECORD_WRITE_HOOK, STREAM_HOOK_WRITE);
  psp_store_u32(s + STREAM_RECORD_SEEK_HOOK, STREAM_HOOK_SEEK);
  psp_store_u32(s + STREAM_RECORD_CLOSE_HOOK, STREAM_HOOK_CLOSE);
  KIT_RETURN();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_S0_RA{16, {{R_S0, 0}, {R_RA, 4}}};

// 0x0880a754 stdio_init: a0 record (s0); the third stream's set-up is a tail call.
KIT_BODY(stdio_init) {
  KIT_BEGIN(stdio_init);
  KIT_FRAME_OPEN(FRAME16_S0_RA);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(reg(R_S0) + REENT_RECORD_CLEANUP, STDIO_CLEANUP_ENTRY);
  psp_store_u32(reg(R_S0) + REENT_RECORD_STDIO_READY, 1);
  psp_store_u32(reg(R_S0) + REENT_RECORD_GLUE + STREAM_GLUE_NEXT, 0);
  psp_store_u32(reg(R_S0) + REENT_RECORD_GLUE + STREAM_GLUE_COUNT, 3);
  psp_store_u32(reg(R_S0) + REENT_RECORD_GLUE + STREAM_GLUE_STREAMS, reg(R_S0) + REENT_RECORD_STREAMS);
  reg(R_A0) = psp_load_u32(reg(R_S0) + REENT_RECORD_STDIN);
  reg(R_A1) = STREAM_RECORD_READ;
  reg(R_A2) = 0;
  reg(R_A3) = reg(R_S0);
  KIT_CALL_NOADDR(1, std_stream_init);
  reg(R_A0) = psp_load_u32(reg(R_S0) + REENT_RECORD_STDOUT);
  reg(R_A1) = STREAM_RECORD_WRITE | STREAM_RECORD_LINE_BUFFERED;
  reg(R_A2) = 1;
  reg(R_A3) = reg(R_S0);
  KIT_CALL_NOADDR(2, std_stream_init);
  reg(R_A0) = psp_load_u32(reg(R_S0) + REENT_RECORD_STDERR);
  reg(R_A1) = STREAM_RECORD_WRITE | STREAM_RECORD_UNBUFFERED;
  reg(R_A2) = 2;
  reg(R_A3) = reg(R_S0);
  KIT_FRAME_CLOSE();
  KIT_TAIL(std_stream_init);
  KIT_END();
}

// 0x0880a6dc stream_glue_alloc: a0 record, a1 stream count n (s0); v0 = the glue (s1) or 0.
constexpr kit::frame_layout FRAME_OF_STREAM_GLUE_ALLOC{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 8}}};
KIT_BODY(stream_glue_alloc) {
  KIT_BEGIN(stream_glue_alloc);
  KIT_FRAME_OPEN(FRAME_OF_STREAM_GLUE_ALLOC);
  reg(R_S0) = reg(R_A1);
  reg(R_A1) = STREAM_GLUE_HEADER_SIZE + STREAM_RECORD_SIZE * reg(R_S0);
  KIT_CALL_NOADDR(1, malloc_reent);
  reg(R_S1) = reg(R_V0);
  if (reg(R_S1) != 0) {
    psp_store_u32(reg(R_S1) + STREAM_GLUE_NEXT, 0);
    psp_store_u32(reg(R_S1) + STREAM_GLUE_COUNT, reg(R_S0));
    psp_store_u32(reg(R_S1) + STREAM_GLUE_STREAMS, reg(R_S1) + STREAM_GLUE_HEADER_SIZE);
    reg(R_A0) = reg(R_S1) + STREAM_GLUE_HEADER_SIZE;
    reg(R_A1) = 0;
    reg(R_A2) = STREAM_RECORD_SIZE * reg(R_S0);
    KIT_CALL_NOADDR(2, memset);
    reg(R_V0) = reg(R_S1);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0880a8c8 stdio_cleanup: flushes every stream of the record.
KIT_BODY(stdio_cleanup) {
  KIT_BEGIN(stdio_cleanup);
  reg(R_A1) = FFLUSH_ENTRY;
  KIT_TAIL(stream_walk);
  KIT_END();
}

// 0x0880a580 fflush: a0 stream (s0), or 0 for every stream; v0 = 0, or -1 when a write failed.
// The write loop keeps the position in s1 and the bytes still to write in s2.
constexpr kit::frame_layout FFLUSH_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(fflush, inner(0x0880a5b4), inner(0x0880a5e0), inner(0x0880a5e4), inner(0x0880a61c),
            inner(0x0880a620));
KIT_BODY(fflush) {
  KIT_BEGIN(fflush);
  if (reg(R_A0) == 0) {
    reg(R_A0) = psp_load_u32(GLOBAL_REENT);
    reg(R_A1) = FFLUSH_ENTRY;
    KIT_TAIL(stream_walk);
  }
  KIT_FRAME_OPEN(FFLUSH_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, current_reent);
  if (psp_load_u32(reg(R_V0) + REENT_RECORD_STDIO_READY) == 0) {
    KIT_CALL_NOADDR(2, current_reent);
    reg(R_A0) = reg(R_V0);
    KIT_CALL_NOADDR(3, stdio_init);
  }
  KIT_LABEL(0x0880a5b4);
  reg(R_V1) = psp_load_u16(reg(R_S0) + STREAM_RECORD_FLAGS);
  if ((reg(R_V1) & STREAM_RECORD_WRITE) == 0) goto ok;
  reg(R_S1) = psp_load_u32(reg(R_S0) + STREAM_RECORD_BASE);
  if (reg(R_S1) == 0) goto ok;
  reg(R_S2) = psp_load_u32(reg(R_S0) + STREAM_RECORD_POS) - reg(R_S1);
  psp_store_u32(reg(R_S0) + STREAM_RECORD_POS, reg(R_S1));
  reg(R_V0) = (reg(R_V1) & (STREAM_RECORD_LINE_BUFFERED | STREAM_RECORD_UNBUFFERED)) != 0 ? 0 : psp_load_u32(reg(R_S0) + STREAM_RECORD_BUFFER_SIZE);
  KIT_LABEL(0x0880a5e0);  // the write room
  psp_store_u32(reg(R_S0) + STREAM_RECORD_WRITE_ROOM, reg(R_V0));
  KIT_LABEL(0x0880a5e4);  // write loop
  while (static_cast<s32>(reg(R_S2)) >= 1) {
    reg(R_A0) = psp_load_u32(reg(R_S0) + STREAM_RECORD_COOKIE);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = reg(R_S2);
    KIT_CALL_TO_NOADDR(4, psp_load_u32(reg(R_S0) + STREAM_RECORD_WRITE_HOOK));
    if (static_cast<s32>(reg(R_V0)) <= 0) {
      psp_store_u16(reg(R_S0) + STREAM_RECORD_FLAGS, psp_load_u16(reg(R_S0) + STREAM_RECORD_FLAGS) | STREAM_RECORD_ERROR);
      reg(R_V0) = FAIL;
      goto done;
    }
    reg(R_S1) += reg(R_V0);
    reg(R_S2) -= reg(R_V0);
  }
ok:
  KIT_LABEL(0x0880a61c);
  reg(R_V0) = 0;
done:
  KIT_LABEL(0x0880a620);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0880a8e0 fprintf: a0 stream (s0), a1 format (s1); a2-t3 spilled to the six words just
// below the caller's sp, so the caller's stack arguments continue them.
constexpr kit::frame_layout FPRINTF_FRAME{64, {{R_RA, 16}}};
KIT_BODY(fprintf) {
  KIT_BEGIN(fprintf);
  KIT_FRAME_OPEN(FPRINTF_FRAME);
  kit::save(R_A2, 40);
  kit::save(R_A3, 44);
  kit::save(R_T0, 48);
  kit::save(R_T1, 52);
  kit::save(R_T2, 56);
  kit::save(R_T3, 60);
  reg(R_A2) = reg(R_SP) + 40;
  KIT_CALL_NOADDR(1, vfprintf);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0880d9ec printf: a0 format (s0); a1-t3 spilled to the seven words just below the caller's
// sp, so the caller's stack arguments continue them; formats to the record's standard output.
constexpr kit::frame_layout PRINTF_FRAME{64, {{R_S0, 16}, {R_RA, 20}}};
KIT_BODY(printf) {
  KIT_BEGIN(printf);
  KIT_FRAME_OPEN(PRINTF_FRAME);
  kit::save(R_A1, 36);
  kit::save(R_A2, 40);
  kit::save(R_A3, 44);
  kit::save(R_T0, 48);
  kit::save(R_T1, 52);
  kit::save(R_T2, 56);
  kit::save(R_T3, 60);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, current_reent);
  reg(R_A0) = psp_load_u32(reg(R_V0) + REENT_RECORD_STDOUT);
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = reg(R_SP) + 36;
  KIT_CALL_NOADDR(2, vfprintf);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0880da7c rand: the record's 64-bit state times 6364136223846793005 plus 1; v0 = the new
// high word without its sign bit.
constexpr kit::frame_layout RAND_FRAME{16, {{R_RA, 0}}};
KIT_BODY(rand) {
  KIT_BEGIN(rand);
  KIT_FRAME_OPEN(RAND_FRAME);
  KIT_CALL_NOADDR(1, current_reent);
  {
    const u32 lo = psp_load_u32(reg(R_V0) + REENT_RECORD_RAND);
    const u32 hi = psp_load_u32(reg(R_V0) + REENT_RECORD_RAND + 4);
    kit::multu(lo, 0x4C957F2Du);
    const u32 new_lo = guest_regs.lo + 1;
    const u32 carry = new_lo < guest_regs.lo ? 1u : 0u;
    const u32 new_hi = guest_regs.hi + lo * 0x5851F42Du + hi * 0x4C957F2Du + carry;
    psp_store_u32(reg(R_V0) + REENT_RECORD_RAND, new_lo);
    psp_store_u32(reg(R_V0) + REENT_RECORD_RAND + 4, new_hi);
    reg(R_V0) = new_hi & 0x7FFFFFFFu;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0880dafc read_reent: a0 record (s0), a1 file, a2 buffer, a3 count.
KIT_ENTRIES(read_reent, inner(0x0880db3c));
KIT_BODY(read_reent) {
  KIT_BEGIN(read_reent);
  KIT_FRAME_OPEN(FRAME16_S0_RA);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(LOW_LEVEL_ERRNO, 0);
  reg(R_A0) = reg(R_A1);
  reg(R_A1) = reg(R_A2);
  reg(R_A2) = reg(R_A3);
  KIT_CALL_NOADDR(1, read);
  if (reg(R_V0) == FAIL) {
    reg(R_V1) = psp_load_u32(LOW_LEVEL_ERRNO);
    if (reg(R_V1) != 0) psp_store_u32(reg(R_S0) + REENT_RECORD_ERRNO, reg(R_V1));
  }
  KIT_LABEL(0x0880db3c);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
