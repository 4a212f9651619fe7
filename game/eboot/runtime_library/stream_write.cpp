// The one path of formatted output into a stream: a gathered request (a WriteVector of
// segments) written by the stream's buffering mode. Unbuffered streams go to the write hook in
// pieces of at most 1,024 bytes; fully buffered ones collect in the buffer and flush it when
// full; line-buffered ones also flush after each newline; string streams copy what fits (or
// grow a heap buffer) and drop the rest.
#include "game/kit/prelude.h"

#include "game/eboot/runtime_library/reent_record.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 VECTOR_SEGMENTS = 0;
constexpr u32 VECTOR_REMAINING = 8;
constexpr u32 SEGMENT_BYTES = 0;
constexpr u32 SEGMENT_COUNT = 4;
constexpr u32 UNBUFFERED_PIECE = 1024;
constexpr u32 FAIL = 0xFFFFFFFFu;

inline u32 ld(u32 a) { return psp_load_u32(a); }
inline void st(u32 a, u32 v) { psp_store_u32(a, v); }

// Fetching a segment: the next one with bytes (the remaining count guarantees there is one).
// s4 walks the segments, s2/s3 receive the bytes and their count.
inline void fetch_segment() {
  do {
    reg(R_S2) = ld(reg(R_S4) + SEGMENT_BYTES);
    reg(R_S3) = ld(reg(R_S4) + SEGMENT_COUNT);
    reg(R_S4) += 8;
  } while (reg(R_S3) == 0);
}

// After a step of n (s7) bytes: true when the whole request is written.
inline bool advance() {
  reg(R_S2) += reg(R_S7);
  reg(R_S3) -= reg(R_S7);
  st(reg(R_S1) + VECTOR_REMAINING, ld(reg(R_S1) + VECTOR_REMAINING) - reg(R_S7));
  return ld(reg(R_S1) + VECTOR_REMAINING) == 0;
}

}  // namespace

// 0x0880adc4 stream_write_vectored: a0 stream (s0), a1 vector (s1); v0 = 0, or -1 on failure.
// s2/s3 the current segment's bytes and count, s4 the next segment, s5 the distance past the
// next newline and s6 whether it is known (line-buffered mode), s7 the step's count.
constexpr kit::frame_layout STREAM_WRITE_VECTORED_FRAME{
    48, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_S5, 20}, {R_S6, 24}, {R_S7, 28}, {R_FP, 32},
         {R_RA, 36}}};
KIT_ENTRIES(stream_write_vectored, inner(0x0880ae1c), inner(0x0880ae3c), inner(0x0880ae40),
            inner(0x0880ae4c), inner(0x0880ae98), inner(0x0880aed0), inner(0x0880aedc), inner(0x0880aee0),
            inner(0x0880af28), inner(0x0880af2c), inner(0x0880af4c), inner(0x0880af50), inner(0x0880af5c),
            inner(0x0880af94), inner(0x0880afd4), inner(0x0880affc), inner(0x0880b000), inner(0x0880b034),
            inner(0x0880b038), inner(0x0880b074), inner(0x0880b0b4), inner(0x0880b0d4), inner(0x0880b0d8),
            inner(0x0880b1a0));
KIT_BODY(stream_write_vectored) {
  KIT_BEGIN(stream_write_vectored);
  KIT_FRAME_OPEN(STREAM_WRITE_VECTORED_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (ld(reg(R_S1) + VECTOR_REMAINING) == 0) goto written;
  if ((psp_load_u16(reg(R_S0) + STREAM_RECORD_FLAGS) & STREAM_RECORD_WRITE) == 0 || ld(reg(R_S0) + STREAM_RECORD_BASE) == 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, stream_write_setup);
    if (reg(R_V0) != 0) {
      reg(R_V0) = FAIL;
      goto done;
    }
  }
  KIT_LABEL(0x0880ae1c);  // the buffering mode
  reg(R_FP) = psp_load_u16(reg(R_S0) + STREAM_RECORD_FLAGS);
  reg(R_S4) = ld(reg(R_S1) + VECTOR_SEGMENTS);
  if ((reg(R_FP) & STREAM_RECORD_UNBUFFERED) != 0) goto unbuffered;
  if ((reg(R_FP) & STREAM_RECORD_LINE_BUFFERED) == 0) goto fully_buffered;

  // Line buffered.
  reg(R_S6) = 0;
  KIT_LABEL(0x0880ae3c, 0x0880ae40);  // segment fetch; the newline distance is unknown again
  fetch_segment();
  reg(R_S6) = 0;
  for (;;) {
    KIT_LABEL(0x0880ae4c);  // newline search
    if (reg(R_S6) == 0) {
      reg(R_A0) = reg(R_S2);
      reg(R_A1) = 10;
      reg(R_A2) = reg(R_S3);
      KIT_CALL_NOADDR(2, memchr);
      reg(R_S5) = reg(R_V0) != 0 ? reg(R_V0) - reg(R_S2) + 1 : reg(R_S3) + 1;
      reg(R_S6) = 1;
    }
    KIT_LABEL(0x0880ae98);  // fill and flush, write directly, or copy
    reg(R_T0) = reg(R_S3) < reg(R_S5) ? reg(R_S3) : reg(R_S5);  // s
    reg(R_T1) = ld(reg(R_S0) + STREAM_RECORD_WRITE_ROOM) + ld(reg(R_S0) + STREAM_RECORD_BUFFER_SIZE);  // free space
    if (ld(reg(R_S0) + STREAM_RECORD_POS) > ld(reg(R_S0) + STREAM_RECORD_BASE) &&
        static_cast<s32>(reg(R_T0)) > static_cast<s32>(reg(R_T1))) {
      reg(R_S7) = reg(R_T1);
      reg(R_A0) = ld(reg(R_S0) + STREAM_RECORD_POS);
      reg(R_A1) = reg(R_S2);
      reg(R_A2) = reg(R_S7);
      KIT_CALL_NOADDR(3, memmove);
      st(reg(R_S0) + STREAM_RECORD_POS, ld(reg(R_S0) + STREAM_RECORD_POS) + reg(R_S7));
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(4, fflush);
      if (reg(R_V0) != 0) goto fail;
    } else if (static_cast<s32>(reg(R_T0)) >= static_cast<s32>(ld(reg(R_S0) + STREAM_RECORD_BUFFER_SIZE))) {
      KIT_LABEL(0x0880af28);  // a whole buffer's worth straight to the hook
      reg(R_A0) = ld(reg(R_S0) + STREAM_RECORD_COOKIE);
      reg(R_A1) = reg(R_S2);
      reg(R_A2) = ld(reg(R_S0) + STREAM_RECORD_BUFFER_SIZE);
      KIT_CALL_TO_NOADDR(5, ld(reg(R_S0) + STREAM_RECORD_WRITE_HOOK));
      if (static_cast<s32>(reg(R_V0)) <= 0) goto fail;
      reg(R_S7) = reg(R_V0);
    } else {
      KIT_LABEL(0x0880af2c);  // copy into the buffer
      reg(R_S7) = reg(R_T0);
      reg(R_A0) = ld(reg(R_S0) + STREAM_RECORD_POS);
      reg(R_A1) = reg(R_S2);
      reg(R_A2) = reg(R_S7);
      KIT_CALL_NOADDR(6, memmove);
      st(reg(R_S0) + STREAM_RECORD_WRITE_ROOM, ld(reg(R_S0) + STREAM_RECORD_WRITE_ROOM) - reg(R_S7));
      st(reg(R_S0) + STREAM_RECORD_POS, ld(reg(R_S0) + STREAM_RECORD_POS) + reg(R_S7));
    }
    KIT_LABEL(0x0880aed0);  // the newline distance counts down
    reg(R_S5) -= reg(R_S7);
    KIT_LABEL(0x0880aedc);
    if (reg(R_S5) == 0) {
      KIT_LABEL(0x0880b1a0);  // the newline has been passed
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(7, fflush);
      if (reg(R_V0) != 0) goto fail;
      reg(R_S6) = 0;
    }
    KIT_LABEL(0x0880aee0);
    if (advance()) goto written;
    if (reg(R_S3) == 0) {
      fetch_segment();
      reg(R_S6) = 0;
    }
  }

unbuffered:
  KIT_LABEL(0x0880afd4);
  fetch_segment();
  for (;;) {
    KIT_LABEL(0x0880af94);
    reg(R_A0) = ld(reg(R_S0) + STREAM_RECORD_COOKIE);
    reg(R_A1) = reg(R_S2);
    reg(R_A2) = reg(R_S3) < UNBUFFERED_PIECE ? reg(R_S3) : UNBUFFERED_PIECE;
    KIT_CALL_TO_NOADDR(8, ld(reg(R_S0) + STREAM_RECORD_WRITE_HOOK));
    if (static_cast<s32>(reg(R_V0)) <= 0) goto fail;
    reg(R_S7) = reg(R_V0);
    if (advance()) goto written;
    if (reg(R_S3) == 0) fetch_segment();
  }

fully_buffered:
  KIT_LABEL(0x0880b034, 0x0880b038);  // the fully buffered segment fetch
  fetch_segment();
  for (;;) {
    KIT_LABEL(0x0880b0d8);  // one step; t1 = the write room
    reg(R_T1) = ld(reg(R_S0) + STREAM_RECORD_WRITE_ROOM);
    if ((psp_load_u16(reg(R_S0) + STREAM_RECORD_FLAGS) & STREAM_RECORD_STRING) != 0) {
      if (reg(R_T1) < reg(R_S3) && (psp_load_u16(reg(R_S0) + STREAM_RECORD_FLAGS) & STREAM_RECORD_HEAP_BUFFER) != 0) {
        // Grow the heap buffer to exactly what this step needs; fp keeps the position's offset.
        reg(R_FP) = ld(reg(R_S0) + STREAM_RECORD_POS) - ld(reg(R_S0) + STREAM_RECORD_BASE);
        KIT_CALL_NOADDR(9, current_reent);
        reg(R_A0) = reg(R_V0);
        reg(R_A1) = ld(reg(R_S0) + STREAM_RECORD_BASE);
        reg(R_A2) = reg(R_FP) + reg(R_S3);
        KIT_CALL_NOADDR(10, realloc_reent);
        if (reg(R_V0) == 0) goto fail;
        st(reg(R_S0) + STREAM_RECORD_POS, reg(R_V0) + reg(R_FP));
        st(reg(R_S0) + STREAM_RECORD_BUFFER_SIZE, reg(R_FP) + reg(R_S3));
        st(reg(R_S0) + STREAM_RECORD_BASE, reg(R_V0));
        st(reg(R_S0) + STREAM_RECORD_WRITE_ROOM, reg(R_S3));
        reg(R_T1) = reg(R_S3);
      }
      KIT_LABEL(0x0880b074);  // string copy: what fits; the rest counts as written
      reg(R_S7) = reg(R_T1) < reg(R_S3) ? reg(R_T1) : reg(R_S3);
      reg(R_A0) = ld(reg(R_S0) + STREAM_RECORD_POS);
      reg(R_A1) = reg(R_S2);
      reg(R_A2) = reg(R_S7);
      KIT_CALL_NOADDR(11, memmove);
      st(reg(R_S0) + STREAM_RECORD_WRITE_ROOM, ld(reg(R_S0) + STREAM_RECORD_WRITE_ROOM) - reg(R_S7));
      st(reg(R_S0) + STREAM_RECORD_POS, ld(reg(R_S0) + STREAM_RECORD_POS) + reg(R_S7));
      reg(R_S7) = reg(R_S3);
    } else if (ld(reg(R_S0) + STREAM_RECORD_POS) > ld(reg(R_S0) + STREAM_RECORD_BASE) && reg(R_S3) > reg(R_T1)) {
      reg(R_S7) = reg(R_T1);  // fill and flush
      reg(R_A0) = ld(reg(R_S0) + STREAM_RECORD_POS);
      reg(R_A1) = reg(R_S2);
      reg(R_A2) = reg(R_S7);
      KIT_CALL_NOADDR(12, memmove);
      st(reg(R_S0) + STREAM_RECORD_POS, ld(reg(R_S0) + STREAM_RECORD_POS) + reg(R_S7));
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(13, fflush);
      if (reg(R_V0) != 0) goto fail;
    } else if (reg(R_S3) >= ld(reg(R_S0) + STREAM_RECORD_BUFFER_SIZE)) {
      reg(R_A0) = ld(reg(R_S0) + STREAM_RECORD_COOKIE);  // straight from the segment
      reg(R_A1) = reg(R_S2);
      reg(R_A2) = ld(reg(R_S0) + STREAM_RECORD_BUFFER_SIZE);
      KIT_CALL_TO_NOADDR(14, ld(reg(R_S0) + STREAM_RECORD_WRITE_HOOK));
      if (static_cast<s32>(reg(R_V0)) <= 0) goto fail;
      reg(R_S7) = reg(R_V0);
    } else {
      reg(R_S7) = reg(R_S3);  // copy into the buffer
      reg(R_A0) = ld(reg(R_S0) + STREAM_RECORD_POS);
      reg(R_A1) = reg(R_S2);
      reg(R_A2) = reg(R_S7);
      KIT_CALL_NOADDR(15, memmove);
      st(reg(R_S0) + STREAM_RECORD_WRITE_ROOM, ld(reg(R_S0) + STREAM_RECORD_WRITE_ROOM) - reg(R_S7));
      st(reg(R_S0) + STREAM_RECORD_POS, ld(reg(R_S0) + STREAM_RECORD_POS) + reg(R_S7));
    }
    KIT_LABEL(0x0880b0b4);  // advance
    if (advance()) goto written;
    KIT_LABEL(0x0880b0d4);  // a used-up segment: the next one
    if (reg(R_S3) == 0) fetch_segment();
  }

fail:
  KIT_LABEL(0x0880af4c, 0x0880af50);  // the failure exit
  psp_store_u16(reg(R_S0) + STREAM_RECORD_FLAGS, psp_load_u16(reg(R_S0) + STREAM_RECORD_FLAGS) | STREAM_RECORD_ERROR);
  reg(R_V0) = FAIL;
  goto done;
written:
  KIT_LABEL(0x0880affc, 0x0880b000);  // result 0
  reg(R_V0) = 0;
done:
  KIT_LABEL(0x0880af5c);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
