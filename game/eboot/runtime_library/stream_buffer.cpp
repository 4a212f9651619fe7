// A stream's buffer on first use: the one-byte buffer for unbuffered streams, else 1,024 bytes
// from the heap (line buffered on a terminal), falling back to the one-byte buffer when the
// heap is exhausted; seeks may be optimised only on regular files with the default seek hook.
#include "game/kit/prelude.h"
#include "game_records/eboot/globals.h"

#include "game/eboot/runtime_library/reent_record.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 BUFFER_SIZE = 1024;
constexpr u32 MODE_TYPE_MASK = 0xF000;
constexpr u32 MODE_CHARACTER_DEVICE = 0x2000;
constexpr u32 MODE_REGULAR = 0x8000;

inline void add_flags(u32 stream, u32 bits) {
  psp_store_u16(stream + STREAM_RECORD_FLAGS, psp_load_u16(stream + STREAM_RECORD_FLAGS) | bits);
}
inline void one_byte_buffer(u32 stream) {
  psp_store_u32(stream + STREAM_RECORD_BASE, stream + STREAM_RECORD_ONE_BYTE);
  psp_store_u32(stream + STREAM_RECORD_POS, stream + STREAM_RECORD_ONE_BYTE);
  psp_store_u32(stream + STREAM_RECORD_BUFFER_SIZE, 1);
}

}  // namespace

// 0x0880b50c stream_make_buffer: a0 stream (s0). The status record lies at sp+0; s1 = the file
// is a character device, s2 = the heap buffer.
constexpr kit::frame_layout STREAM_MAKE_BUFFER_FRAME{80, {{R_S0, 64}, {R_S1, 68}, {R_S2, 72}, {R_RA, 76}}};
KIT_ENTRIES(stream_make_buffer, inner(0x0880b544), inner(0x0880b548), inner(0x0880b5a0),
            inner(0x0880b5c0), inner(0x0880b624));
KIT_BODY(stream_make_buffer) {
  KIT_BEGIN(stream_make_buffer);
  KIT_FRAME_OPEN(STREAM_MAKE_BUFFER_FRAME);
  reg(R_S0) = reg(R_A0);
  if ((psp_load_u16(reg(R_S0) + STREAM_RECORD_FLAGS) & STREAM_RECORD_UNBUFFERED) != 0) {
    one_byte_buffer(reg(R_S0));
    goto done;
  }
  reg(R_S1) = 0;
  if (static_cast<s32>(kit::sext16(psp_load_u16(reg(R_S0) + STREAM_RECORD_FILE))) < 0) goto forbid;
  KIT_CALL_NOADDR(1, current_reent);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = kit::sext16(psp_load_u16(reg(R_S0) + STREAM_RECORD_FILE));
  reg(R_A2) = reg(R_SP);
  KIT_CALL_NOADDR(2, fstat_reent);
  if (static_cast<s32>(reg(R_V0)) < 0) goto forbid;
  reg(R_T0) = psp_load_u32(reg(R_SP) + 4) & MODE_TYPE_MASK;
  reg(R_S1) = reg(R_T0) == MODE_CHARACTER_DEVICE ? 1 : 0;
  if (reg(R_T0) == MODE_REGULAR && psp_load_u32(reg(R_S0) + STREAM_RECORD_SEEK_HOOK) == STREAM_HOOK_SEEK) {
    psp_store_u32(reg(R_S0) + STREAM_RECORD_BLOCK_SIZE, BUFFER_SIZE);
    add_flags(reg(R_S0), STREAM_RECORD_SEEK_OPT);
    goto allocate;
  }
forbid:
  KIT_LABEL(0x0880b5a0);
  add_flags(reg(R_S0), STREAM_RECORD_NO_SEEK_OPT);
allocate:
  KIT_CALL_NOADDR(3, current_reent);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = BUFFER_SIZE;
  KIT_CALL_NOADDR(4, malloc_reent);
  reg(R_S2) = reg(R_V0);
  if (reg(R_S2) == 0) {
    KIT_LABEL(0x0880b5c0);  // the heap is exhausted: unbuffered from now on
    add_flags(reg(R_S0), STREAM_RECORD_UNBUFFERED);
    one_byte_buffer(reg(R_S0));
    goto done;
  }
  KIT_LABEL(0x0880b624);  // s2 = the heap buffer
  KIT_CALL_NOADDR(5, current_reent);
  psp_store_u32(reg(R_V0) + REENT_RECORD_CLEANUP, STDIO_CLEANUP_ENTRY);
  add_flags(reg(R_S0), STREAM_RECORD_HEAP_BUFFER);
  psp_store_u32(reg(R_S0) + STREAM_RECORD_BASE, reg(R_S2));
  psp_store_u32(reg(R_S0) + STREAM_RECORD_BUFFER_SIZE, BUFFER_SIZE);
  psp_store_u32(reg(R_S0) + STREAM_RECORD_POS, reg(R_S2));
  if (reg(R_S1) != 0) {
    reg(R_A0) = kit::sext16(psp_load_u16(reg(R_S0) + STREAM_RECORD_FILE));
    KIT_CALL_NOADDR(6, isatty);
    if (reg(R_V0) != 0) add_flags(reg(R_S0), STREAM_RECORD_LINE_BUFFERED);
  }
done:
  KIT_LABEL(0x0880b544, 0x0880b548);  // the return
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
