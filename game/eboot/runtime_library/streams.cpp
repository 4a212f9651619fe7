// The stream side of formatted output: the four standard stream hooks over the error-capturing
// file wrappers, the gather-list flush, sprintf's string stream, the printing entries vfprintf
// and vfprintf_unbuffered, the write set-up of a stream and the write wrapper. A stream belongs
// to the thread that uses it; nothing here locks.
#include "game/kit/prelude.h"

#include "game/eboot/runtime_library/reent_record.h"
#include "game_records/eboot/gather_list.h"

namespace game::eboot {

using kit::reg;

namespace {

inline u32 stream_flags(u32 s) { return psp_load_u16(s + STREAM_RECORD_FLAGS); }
inline void set_stream_flags(u32 s, u32 flags) { psp_store_u16(s + STREAM_RECORD_FLAGS, flags); }
inline u32 stream_file(u32 s) { return kit::sext16(psp_load_u16(s + STREAM_RECORD_FILE)); }

}  // namespace

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_S0_S1_S2_RA{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};

// 0x0880e978 stream_read_hook: a0 the stream, a1 buffer, a2 count; v0 bytes read or negative.
// Frame of 16: s0 (stream) +0, s1 (buffer) +4, s2 (count) +8, ra +12.
KIT_BODY(stream_read_hook) {
  KIT_BEGIN(stream_read_hook);
  KIT_FRAME_OPEN(FRAME16_S0_S1_S2_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  KIT_CALL_NOADDR(1, current_reent);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = stream_file(reg(R_S0));
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S2);
  KIT_CALL_NOADDR(2, read_r);
  if (static_cast<s32>(reg(R_V0)) >= 0) {
    psp_store_u32(reg(R_S0) + STREAM_RECORD_OFFSET, psp_load_u32(reg(R_S0) + STREAM_RECORD_OFFSET) + reg(R_V0));
  } else {
    set_stream_flags(reg(R_S0), stream_flags(reg(R_S0)) & ~STREAM_RECORD_OFFSET_VALID);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0880ea08 stream_write_hook: a0 the stream, a1 bytes, a2 count; write_r's result (a tail
// call). An append stream seeks to the end first. Frame as the read hook's.
KIT_BODY(stream_write_hook) {
  KIT_BEGIN(stream_write_hook);
  KIT_FRAME_OPEN(FRAME16_S0_S1_S2_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  if ((stream_flags(reg(R_S0)) & STREAM_RECORD_APPEND) != 0) {
    KIT_CALL_NOADDR(1, current_reent);
    reg(R_A0) = reg(R_V0);
    reg(R_A1) = stream_file(reg(R_S0));
    reg(R_A2) = 0;
    reg(R_A3) = 2;
    KIT_CALL_NOADDR(2, lseek_r);  // its result is not needed
  }
  set_stream_flags(reg(R_S0), stream_flags(reg(R_S0)) & ~STREAM_RECORD_OFFSET_VALID);
  KIT_CALL_NOADDR(3, current_reent);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = stream_file(reg(R_S0));
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S2);
  KIT_FRAME_CLOSE();
  KIT_TAIL(write_r);
  KIT_END();
}

// 0x0880ea8c stream_seek_hook: a0 the stream, a1 offset, a2 origin; v0 the new offset or -1.
// Only exactly -1 is a failure. Frame as the read hook's.
KIT_BODY(stream_seek_hook) {
  KIT_BEGIN(stream_seek_hook);
  KIT_FRAME_OPEN(FRAME16_S0_S1_S2_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  KIT_CALL_NOADDR(1, current_reent);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = stream_file(reg(R_S0));
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S2);
  KIT_CALL_NOADDR(2, lseek_r);
  if (reg(R_V0) == 0xFFFFFFFFu) {
    set_stream_flags(reg(R_S0), stream_flags(reg(R_S0)) & ~STREAM_RECORD_OFFSET_VALID);
  } else {
    set_stream_flags(reg(R_S0), stream_flags(reg(R_S0)) | STREAM_RECORD_OFFSET_VALID);
    psp_store_u32(reg(R_S0) + STREAM_RECORD_OFFSET, reg(R_V0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_S0_RA{16, {{R_S0, 0}, {R_RA, 4}}};

// 0x0880eb20 stream_close_hook: a0 the stream; close_r's result (a tail call). Frame of 16:
// s0 (stream) +0, ra +4.
KIT_BODY(stream_close_hook) {
  KIT_BEGIN(stream_close_hook);
  KIT_FRAME_OPEN(FRAME16_S0_RA);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, current_reent);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = stream_file(reg(R_S0));
  KIT_FRAME_CLOSE();
  KIT_TAIL(close_r);
  KIT_END();
}

// 0x0880f630 gather_list_flush: a0 the stream, a1 the list; v0 0 or the buffered write's
// failure. The list is emptied either way. Frame of 16: s0 (list) +0, ra +4.
KIT_BODY(gather_list_flush) {
  KIT_BEGIN(gather_list_flush);
  if (psp_load_u32(reg(R_A1) + GATHER_LIST_TOTAL) == 0) {
    psp_store_u32(reg(R_A1) + GATHER_LIST_COUNT, 0);
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(FRAME16_S0_RA);
  reg(R_S0) = reg(R_A1);
  KIT_CALL_NOADDR(1, stream_buffered_write);
  psp_store_u32(reg(R_S0) + GATHER_LIST_COUNT, 0);
  psp_store_u32(reg(R_S0) + GATHER_LIST_TOTAL, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0880e8f0 sprintf: a0 destination, a1 format, values from a2 on; v0 the core's result. The
// 144-byte frame holds the argument pointer at +0, a string stream at +4, s0 +96, ra +100 and
// the register arguments a2-t3 at +120 to +140, which end exactly at the caller's stack
// arguments. The output is unbounded: the caller's buffer must be large enough.
constexpr kit::frame_layout SPRINTF_FRAME{144, {{R_S0, 96}, {R_RA, 100}}};
KIT_BODY(sprintf) {
  KIT_BEGIN(sprintf);
  KIT_FRAME_OPEN(SPRINTF_FRAME);
  kit::save(R_A2, 120);
  kit::save(R_A3, 124);
  kit::save(R_T0, 128);
  kit::save(R_T1, 132);
  kit::save(R_T2, 136);
  kit::save(R_T3, 140);
  {
    const u32 stream = reg(R_SP) + 4;
    psp_store_u32(reg(R_SP), reg(R_SP) + 120);
    psp_store_u16(stream + STREAM_RECORD_FLAGS, STREAM_RECORD_STRING | STREAM_RECORD_WRITE);
    psp_store_u16(stream + STREAM_RECORD_FILE, 0xFFFF);
    psp_store_u32(stream + STREAM_RECORD_POS, reg(R_A0));
    psp_store_u32(stream + STREAM_RECORD_BASE, reg(R_A0));
    psp_store_u32(stream + STREAM_RECORD_WRITE_ROOM, 0x7FFFFFFF);
    psp_store_u32(stream + STREAM_RECORD_BUFFER_SIZE, 0x7FFFFFFF);
  }
  reg(R_S0) = reg(R_A1);
  KIT_CALL_NOADDR(1, current_reent);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = reg(R_SP) + 4;
  reg(R_A2) = reg(R_S0);
  reg(R_A3) = reg(R_SP) + 120;
  KIT_CALL_NOADDR(2, vfprintf_r);
  psp_store_u8(psp_load_u32(reg(R_SP) + 4 + STREAM_RECORD_POS), 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08811408 vfprintf: a0 stream, a1 format, a2 argument pointer; sets up the standard streams
// of the current record when not yet done, then runs on into vfprintf_r. Frame of 16: s0
// (stream) +0, s1 (format) +4, s2 (arguments) +8, ra +12.
KIT_BODY(vfprintf) {
  KIT_BEGIN(vfprintf);
  KIT_FRAME_OPEN(FRAME16_S0_S1_S2_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  KIT_CALL_NOADDR(1, current_reent);
  if (psp_load_u32(reg(R_V0) + REENT_RECORD_STDIO_READY) == 0) {
    KIT_CALL_NOADDR(2, current_reent);
    reg(R_A0) = reg(R_V0);
    KIT_CALL_NOADDR(3, stdio_setup);
  }
  KIT_CALL_NOADDR(4, current_reent);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S2);
  KIT_FRAME_CLOSE();
  KIT_TAIL(vfprintf_r);
  KIT_END();
}

// 0x08811478 vfprintf_unbuffered: a0 an unbuffered output stream, a1 format, a2 argument
// pointer; v0 the count or -1. Prints through a buffered copy of the stream on the 1136-byte
// frame (record at +0, its 1024-byte buffer at +92, s0 +1120, s1 +1124, ra +1128), so the
// stream's write hook gets the text in pieces of up to 1024 bytes.
constexpr kit::frame_layout VFPRINTF_UNBUFFERED_FRAME{1136, {{R_S0, 1120}, {R_S1, 1124}, {R_RA, 1128}}};
KIT_BODY(vfprintf_unbuffered) {
  KIT_BEGIN(vfprintf_unbuffered);
  KIT_FRAME_OPEN(VFPRINTF_UNBUFFERED_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 temp = reg(R_SP);
    const u32 buffer = temp + STREAM_RECORD_SIZE;
    psp_store_u32(temp + STREAM_RECORD_POS, buffer);
    psp_store_u32(temp + STREAM_RECORD_BASE, buffer);
    psp_store_u32(temp + STREAM_RECORD_WRITE_ROOM, 1024);
    psp_store_u32(temp + STREAM_RECORD_BUFFER_SIZE, 1024);
    psp_store_u32(temp + STREAM_RECORD_LINE_SIZE, 0);
    set_stream_flags(temp, stream_flags(reg(R_S0)) & ~STREAM_RECORD_UNBUFFERED);
    psp_store_u16(temp + STREAM_RECORD_FILE, psp_load_u16(reg(R_S0) + STREAM_RECORD_FILE));
    psp_store_u32(temp + STREAM_RECORD_COOKIE, psp_load_u32(reg(R_S0) + STREAM_RECORD_COOKIE));
    psp_store_u32(temp + STREAM_RECORD_WRITE_HOOK, psp_load_u32(reg(R_S0) + STREAM_RECORD_WRITE_HOOK));
  }
  reg(R_A0) = reg(R_SP);
  KIT_CALL_NOADDR(1, vfprintf);
  reg(R_S1) = reg(R_V0);
  if (static_cast<s32>(reg(R_S1)) >= 0) {
    reg(R_A0) = reg(R_SP);
    KIT_CALL_NOADDR(2, fflush);
    if (reg(R_V0) != 0) reg(R_S1) = 0xFFFFFFFFu;
  }
  if ((stream_flags(reg(R_SP)) & STREAM_RECORD_ERROR) != 0) {
    set_stream_flags(reg(R_S0), stream_flags(reg(R_S0)) | STREAM_RECORD_ERROR);
  }
  reg(R_V0) = reg(R_S1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08811b3c stream_write_setup: a0 the stream; v0 0, or -1 for a stream that can neither
// write nor read and write (left unchanged). Frame of 16: s0 (stream) +0, ra +4; at the
// registered entries s0 is the stream and the frame is open.
KIT_ENTRIES(stream_write_setup, inner(0x08811b60), inner(0x08811b74), inner(0x08811b7c),
            inner(0x08811bc8));
KIT_BODY(stream_write_setup) {
  KIT_BEGIN(stream_write_setup);
  KIT_FRAME_OPEN(FRAME16_S0_RA);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, current_reent);
  if (psp_load_u32(reg(R_V0) + REENT_RECORD_STDIO_READY) == 0) {
    reg(R_A0) = reg(R_V0);
    KIT_CALL_NOADDR(2, stdio_setup);
  }
  KIT_LABEL(0x08811b60);  // into write mode
  if ((stream_flags(reg(R_S0)) & STREAM_RECORD_WRITE) == 0) {
    if ((stream_flags(reg(R_S0)) & STREAM_RECORD_READ_WRITE) == 0) {
      reg(R_V0) = 0xFFFFFFFFu;
      goto done;
    }
    if ((stream_flags(reg(R_S0)) & STREAM_RECORD_READ) != 0) {
      reg(R_A1) = psp_load_u32(reg(R_S0) + STREAM_RECORD_PUSHBACK);
      if (reg(R_A1) != 0 && reg(R_A1) != reg(R_S0) + STREAM_RECORD_OWN_PUSHBACK) {
        KIT_CALL_NOADDR(3, current_reent);
        reg(R_A0) = reg(R_V0);
        reg(R_A1) = psp_load_u32(reg(R_S0) + STREAM_RECORD_PUSHBACK);
        KIT_CALL_NOADDR(4, free_r);
      }
      psp_store_u32(reg(R_S0) + STREAM_RECORD_PUSHBACK, 0);
      set_stream_flags(reg(R_S0), stream_flags(reg(R_S0)) & ~(STREAM_RECORD_READ | STREAM_RECORD_READ_STATE));
      psp_store_u32(reg(R_S0) + STREAM_RECORD_READ_LEFT, 0);
      psp_store_u32(reg(R_S0) + STREAM_RECORD_POS, psp_load_u32(reg(R_S0) + STREAM_RECORD_BASE));
    }
    set_stream_flags(reg(R_S0), stream_flags(reg(R_S0)) | STREAM_RECORD_WRITE);
  }
  KIT_LABEL(0x08811b74);  // the buffer
  if (psp_load_u32(reg(R_S0) + STREAM_RECORD_BASE) == 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(5, stream_make_buffer);
  }
  KIT_LABEL(0x08811b7c);  // the room to write
  if ((stream_flags(reg(R_S0)) & STREAM_RECORD_LINE_BUFFERED) != 0) {
    psp_store_u32(reg(R_S0) + STREAM_RECORD_WRITE_ROOM, 0);
    psp_store_u32(reg(R_S0) + STREAM_RECORD_LINE_SIZE, 0u - psp_load_u32(reg(R_S0) + STREAM_RECORD_BUFFER_SIZE));
  } else {
    psp_store_u32(reg(R_S0) + STREAM_RECORD_WRITE_ROOM, (stream_flags(reg(R_S0)) & STREAM_RECORD_UNBUFFERED) != 0
                                                     ? 0u
                                                     : psp_load_u32(reg(R_S0) + STREAM_RECORD_BUFFER_SIZE));
  }
  reg(R_V0) = 0;
done:
  KIT_LABEL(0x08811bc8);  // return v0
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08811ac4 write_r: a0 the record, a1 descriptor, a2 bytes, a3 count; the low-level write,
// the error word copied into the record only for exactly -1. Frame of 16: s0 (record) +0,
// ra +4.
KIT_ENTRIES(write_r, resume(0x08811b04));
KIT_BODY(write_r) {
  KIT_BEGIN(write_r);
  KIT_FRAME_OPEN(FRAME16_S0_RA);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(LOW_LEVEL_ERRNO, 0);
  reg(R_A0) = reg(R_A1);
  reg(R_A1) = reg(R_A2);
  reg(R_A2) = reg(R_A3);
  KIT_CALL(0x08811afc, write_fd);
  if (reg(R_V0) == 0xFFFFFFFFu && psp_load_u32(LOW_LEVEL_ERRNO) != 0) {
    psp_store_u32(reg(R_S0) + REENT_RECORD_ERRNO, psp_load_u32(LOW_LEVEL_ERRNO));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
