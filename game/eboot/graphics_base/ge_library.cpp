// The GE command library's state: defaults, shut-down, the signal and finish callbacks, the
// display-list stack (open, close in one of three ways, the stall updates of list 0, cursors,
// embedded blocks) and the waits. The list stack changes only with interrupts suspended, so no
// queued GE callback runs in the middle of a change. Game code only, with the CPU token.
#include "game/kit/prelude.h"

#include "game/eboot/graphics_base/ge_library.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/ge_list.h"

namespace game::eboot {

using gelib::context;
using gelib::current_list;
using gelib::put;
using gelib::set_context;
using kit::reg;

namespace {

constexpr u32 STACK_BASE = 0x09a60000;     // kept in s3 by the list start, as the guest does

constexpr u32 CMD_FINISH = 0x0F000000;
constexpr u32 CMD_END = 0x0C000000;
constexpr u32 CMD_RET = 0x0B000000;
constexpr u32 CMD_SIGNAL_RETURN = 0x0E120000;  // SIGNAL behaviour 0x12: back to the calling list

}  // namespace

// 0x089088a0 gelib_defaults: context, the five list records and the callback handlers to their
// defaults. The record loop keeps the record in v1 and the records left in v0.
KIT_ENTRIES(gelib_defaults, inner(0x08908918));
KIT_BODY(gelib_defaults) {
  KIT_BEGIN(gelib_defaults);
  set_context(GE_LIB_CONTEXT_DISPLAY_WIDTH, 480);
  set_context(GE_LIB_CONTEXT_CURRENT_INDEX, 0xFFFFFFFFu);
  set_context(GE_LIB_CONTEXT_DEFAULTS_WRITTEN, 0);
  set_context(GE_LIB_CONTEXT_DRAW_WIDTH, 480);
  set_context(GE_LIB_CONTEXT_DRAW_ADDRESS, 0);
  set_context(GE_LIB_CONTEXT_DISPLAY_ADDRESS, 0);
  set_context(GE_LIB_CONTEXT_DEPTH_ADDRESS, 0);
  set_context(GE_LIB_CONTEXT_DEPTH_WIDTH, 0);
  set_context(GE_LIB_CONTEXT_DISPLAY_ON, 0);
  set_context(GE_LIB_CONTEXT_SUBLIST_END, 0);
  set_context(GE_LIB_CONTEXT_CURRENT_LIST, 0);
  set_context(GE_LIB_CONTEXT_ENABLED_STATES, 0);
  set_context(GE_LIB_CONTEXT_PIXEL_FORMAT, 1);
  set_context(GE_LIB_CONTEXT_DISPLAY_HEIGHT, 272);
  reg(R_V1) = ge_lib_list(0);
  reg(R_V0) = GE_LIB_CONTEXT_LIST_COUNT;
  do {
    KIT_LABEL(0x08908918);  // one record
    {
      const u32 r = reg(R_V1);
      psp_store_u32(r + GE_LIST_KIND, 4);
      psp_store_u32(r + GE_LIST_HOLD, 0);
      psp_store_u32(r + GE_LIST_WORD_148, 100);
      psp_store_u32(r + GE_LIST_WORD_152, 0);
      psp_store_u32(r + GE_LIST_PIXEL_FORMAT, 1);
      psp_store_u32(r + GE_LIST_DISPLAY_WIDTH, 480);
      psp_store_u32(r + GE_LIST_DISPLAY_HEIGHT, 272);
      for (u32 off = GE_LIST_SCISSOR_ON; off <= GE_LIST_SCISSOR_BOTTOM; off += 4) psp_store_u32(r + off, 0);
      psp_store_u32(r + GE_LIST_DEPTH_NEAR, 0);
      psp_store_u32(r + GE_LIST_DEPTH_FAR, 1);
      psp_store_u32(r + GE_LIST_DEPTH_OFFSET, 0);
      for (u32 off = 188; off <= GE_LIST_CLEAR_STENCIL; off += 4) psp_store_u32(r + off, 0);
      psp_store_u32(r + GE_LIST_CLEAR_DEPTH, 0xFFFF);
      for (u32 off = GE_LIST_TEX_DOUBLE; off <= 244; off += 4) psp_store_u32(r + off, 0);
      psp_store_u32(r + GE_LIST_LINK, 0xFFFFFFFFu);
    }
    reg(R_V1) += GE_LIST_SIZE;
    reg(R_V0) -= 1;
  } while (reg(R_V0) != 0);
  psp_store_u32(GE_CALLBACKS + GE_LIB_CALLBACK_RECORD_SIGNAL_HANDLER, 0);
  psp_store_u32(GE_CALLBACKS + GE_LIB_CALLBACK_RECORD_FINISH_HANDLER, 0);
  KIT_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA{16, {{R_RA, 0}}};

// 0x089076fc gelib_term: v0 = 0, or 0x80000001 (nothing changed) before the start-up. The
// firmware's answers are not looked at. Frame of 16, ra at +0.
KIT_BODY(gelib_term) {
  KIT_BEGIN(gelib_term);
  if (context(GE_LIB_CONTEXT_INITIALISED) == 0) {
    reg(R_V0) = GE_LIB_NOT_INITIALISED;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(FRAME16_RA);
  reg(R_A0) = psp_load_u32(GE_CALLBACKS + GE_LIB_CALLBACK_RECORD_EVENT_FLAG);
  KIT_IMPORT_NOADDR(1, sceKernelDeleteEventFlag);
  reg(R_A0) = context(GE_LIB_CONTEXT_CALLBACK_ID);
  KIT_IMPORT_NOADDR(2, sceGeUnsetCallback);
  psp_store_u32(GE_CALLBACKS + GE_LIB_CALLBACK_RECORD_EVENT_FLAG, 0xFFFFFFFFu);
  set_context(GE_LIB_CONTEXT_CALLBACK_ID, 0xFFFFFFFFu);
  set_context(GE_LIB_CONTEXT_CURRENT_LIST, 0);
  set_context(GE_LIB_CONTEXT_INITIALISED, 0);
  reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x089087ec gelib_on_signal: a0 = the SIGNAL's value, a2 = the address after it. Rings the
// value, calls the signal handler and sets the event flag, whose result is the callback's.
// Frame of 16, ra at +0.
KIT_ENTRIES(gelib_on_signal, resume(0x08908844));
KIT_BODY(gelib_on_signal) {
  KIT_BEGIN(gelib_on_signal);
  KIT_FRAME_OPEN(FRAME16_RA);
  reg(R_A0) &= 0xFFFF;
  {
    const u32 k = psp_load_u32(GE_CALLBACKS + GE_LIB_CALLBACK_RECORD_SIGNAL_COUNT);
    // k mod 16 with the sign of k, as the guest's remainder gives it.
    u32 slot = k & 15;
    if (kit::slt(k, 0) && slot != 0) slot -= 16;
    psp_store_u16(GE_CALLBACKS + GE_LIB_CALLBACK_RECORD_SIGNAL_RING + 2 * slot, reg(R_A0));
    psp_store_u32(GE_CALLBACKS + GE_LIB_CALLBACK_RECORD_SIGNAL_COUNT, k + 1);
  }
  if (psp_load_u32(GE_CALLBACKS + GE_LIB_CALLBACK_RECORD_SIGNAL_HANDLER) != 0) {
    reg(R_A1) = reg(R_A2);
    KIT_CALL_TO(0x0890883c, psp_load_u32(GE_CALLBACKS + GE_LIB_CALLBACK_RECORD_SIGNAL_HANDLER));
  }
  // 0x08908844: the event flag
  reg(R_A0) = psp_load_u32(GE_CALLBACKS + GE_LIB_CALLBACK_RECORD_EVENT_FLAG);
  reg(R_A1) = 1;
  KIT_FRAME_CLOSE();
  KIT_TAIL_IMPORT(sceKernelSetEventFlag);
  KIT_END();
}

// 0x0890886c gelib_on_finish: a0 = the FINISH's value, a2 = the address after it; calls the
// finish handler when one is set. Frame of 16, ra at +0.
KIT_ENTRIES(gelib_on_finish, resume(0x08908888));
KIT_BODY(gelib_on_finish) {
  KIT_BEGIN(gelib_on_finish);
  KIT_FRAME_OPEN(FRAME16_RA);
  if (psp_load_u32(GE_CALLBACKS + GE_LIB_CALLBACK_RECORD_FINISH_HANDLER) != 0) {
    reg(R_A0) &= 0xFFFF;
    reg(R_A1) = reg(R_A2);
    KIT_CALL_TO(0x08908880, psp_load_u32(GE_CALLBACKS + GE_LIB_CALLBACK_RECORD_FINISH_HANDLER));
  }
  // 0x08908888: return
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08906e44 ge_lib_list_begin: a0 = list index (0-4), a1 = buffer, a2 = size; v0 = 0,
// 0x80000001, 0x80000021 or the negative sceGeListEnQueue result. Frame of 48: s0-s4 at +0 to
// +16, ra +20, f20 +32 (the default block's scale). Before the claim s4 holds the index, s2 the
// buffer and s0 the size; from 0x08906ee4 on s0 is the context, s2 the current index, s1 the
// context throughout and s3 0x09a60000; v1 carries the result to the exit.
KIT_ENTRIES(ge_lib_list_begin, inner(0x08906ee4), inner(0x08906eec), inner(0x08906ef4), inner(0x08906f04),
            inner(0x08906f8c), inner(0x08906f90), inner(0x0890705c), inner(0x08907098));
KIT_BODY(ge_lib_list_begin) {
  KIT_BEGIN(ge_lib_list_begin);
  kit::frame_open(48);
  kit::save(R_S0, 0);
  kit::save(R_S1, 4);
  kit::save(R_S2, 8);
  kit::save(R_S3, 12);
  kit::save(R_S4, 16);
  kit::save(R_RA, 20);
  psp_store_float(reg(R_SP) + 32, guest_regs.f[20]);
  reg(R_S3) = STACK_BASE;
  reg(R_S1) = GE_LIB_CONTEXT;
  reg(R_S4) = reg(R_A0);
  reg(R_S2) = reg(R_A1);
  reg(R_S0) = reg(R_A2);
  if (context(GE_LIB_CONTEXT_INITIALISED) == 0) {
    reg(R_V1) = GE_LIB_NOT_INITIALISED;
    goto refuse;
  }
  KIT_IMPORT_NOADDR(1, sceKernelCpuSuspendIntr);
  reg(R_A0) = reg(R_V0);
  if (!kit::slt(psp_load_u32(ge_lib_list(reg(R_S4)) + GE_LIST_LINK), 0)) {
    KIT_IMPORT_NOADDR(2, sceKernelCpuResumeIntr);
    reg(R_V1) = GE_LIB_LIST_BUSY;
    goto refuse;
  }
  psp_store_u32(ge_lib_list(reg(R_S4)) + GE_LIST_LINK, context(GE_LIB_CONTEXT_CURRENT_INDEX));
  set_context(GE_LIB_CONTEXT_CURRENT_LIST, ge_lib_list(reg(R_S4)));
  set_context(GE_LIB_CONTEXT_CURRENT_INDEX, reg(R_S4));
  KIT_IMPORT_NOADDR(3, sceKernelCpuResumeIntr);
  psp_store_u32(ge_lib_list(reg(R_S4)) + GE_LIST_BYTES, reg(R_S0));
  if (reg(R_S4) - 3 < 2) {
    // Lists 3 and 4 keep the cached address and are not padded.
    psp_store_u32(ge_lib_list(reg(R_S4)) + GE_LIST_START, reg(R_S2) & 0x1FFFFFFF);
    psp_store_u32(ge_lib_list(reg(R_S4)) + GE_LIST_CURSOR, reg(R_S2) & 0x1FFFFFFF);
    goto second_half;
  }
  psp_store_u32(ge_lib_list(reg(R_S4)) + GE_LIST_START, 0x40000000 | (reg(R_S2) & 0x1FFFFFFF));
  psp_store_u32(ge_lib_list(reg(R_S4)) + GE_LIST_CURSOR, 0x40000000 | (reg(R_S2) & 0x1FFFFFFF));
  if ((reg(R_S2) & 0x40000000) != 0) goto second_half;
  KIT_IMPORT_NOADDR(4, sceKernelCpuSuspendIntr);
  reg(R_A0) = reg(R_V0);
  reg(R_A2) = ge_lib_list(reg(R_S4));

  KIT_LABEL(0x0890705c);  // a2 = the record, a0 = the interrupt state: pad to 64 bytes
  while ((psp_load_u32(reg(R_A2) + GE_LIST_CURSOR) & 63) != 0) put(reg(R_A2), 0);
  KIT_IMPORT_NOADDR(5, sceKernelCpuResumeIntr);
  reg(R_S0) = GE_LIB_CONTEXT;
  reg(R_S2) = context(GE_LIB_CONTEXT_CURRENT_INDEX);
  goto enqueue;

second_half:
  KIT_LABEL(0x08906ee4);  // the context and its current index
  reg(R_S0) = GE_LIB_CONTEXT;
  reg(R_S2) = context(GE_LIB_CONTEXT_CURRENT_INDEX);

enqueue:
  KIT_LABEL(0x08906eec);  // list 0 goes to the GE at once, stalled at its cursor
  if (reg(R_S2) == 0) {
    psp_store_u32(GE_CALLBACKS + GE_LIB_CALLBACK_RECORD_SIGNAL_COUNT, 0);
    reg(R_A0) = psp_load_u32(psp_load_u32(reg(R_S0) + GE_LIB_CONTEXT_CURRENT_LIST) + GE_LIST_START);
    reg(R_A1) = psp_load_u32(psp_load_u32(reg(R_S0) + GE_LIB_CONTEXT_CURRENT_LIST) + GE_LIST_CURSOR);
    reg(R_A2) = psp_load_u32(reg(R_S0) + GE_LIB_CONTEXT_CALLBACK_ID);
    reg(R_A3) = LIST_ARGUMENT;
    KIT_IMPORT_NOADDR(6, sceGeListEnQueue);
    reg(R_V1) = reg(R_V0);
    if (kit::slt(reg(R_V0), 0)) goto leave;
    psp_store_u32(reg(R_S0) + GE_LIB_CONTEXT_LIST0_ID, reg(R_V0));
  }

  KIT_LABEL(0x08906ef4);  // the default state block, once after each start-up
  if (context(GE_LIB_CONTEXT_DEFAULTS_WRITTEN) == 0) {
    reg(R_A0) = DITHER_MATRIX;
    KIT_CALL_NOADDR(7, gelib_dither_set);
    reg(R_A0) = 16;
    reg(R_A1) = 16;
    KIT_CALL_NOADDR(8, gelib_patch_divide_set);
    reg(R_A0) = 7;
    KIT_CALL_NOADDR(9, gelib_color_material_set);
    guest_regs.f[20] = psp_load_float(GE_LIBRARY_DEFAULT_SCALE);
    guest_regs.f[12] = guest_regs.f[20];
    KIT_CALL_NOADDR(10, gelib_specular_power_set);
    guest_regs.f[12] = guest_regs.f[20];
    guest_regs.f[13] = guest_regs.f[20];
    KIT_CALL_NOADDR(11, gelib_tex_scale_set);
    set_context(GE_LIB_CONTEXT_DEFAULTS_WRITTEN, 1);
  }

  KIT_LABEL(0x08906f04);  // list 0 learns the draw buffer
  if (psp_load_u32(reg(R_S0) + GE_LIB_CONTEXT_CURRENT_INDEX) == 0 && context(GE_LIB_CONTEXT_DRAW_WIDTH) != 0) {
    const u32 list = current_list();
    psp_store_u32(list + GE_LIST_PIXEL_FORMAT, context(GE_LIB_CONTEXT_PIXEL_FORMAT));
    psp_store_u32(list + GE_LIST_DISPLAY_WIDTH, context(GE_LIB_CONTEXT_DISPLAY_WIDTH));
    psp_store_u32(list + GE_LIST_DISPLAY_HEIGHT, context(GE_LIB_CONTEXT_DISPLAY_HEIGHT));
    gelib::put_draw_buffer(list, context(GE_LIB_CONTEXT_PIXEL_FORMAT), context(GE_LIB_CONTEXT_DRAW_ADDRESS),
                          context(GE_LIB_CONTEXT_DRAW_WIDTH));
  }
  reg(R_V1) = 0;
  goto leave;

refuse:
  KIT_LABEL(0x08907098);  // a refusal: no current list
  psp_store_u32(reg(R_S1) + GE_LIB_CONTEXT_CURRENT_LIST, 0);

leave:
  KIT_LABEL(0x08906f8c);  // ra from the frame
  kit::restore(R_RA, 20);
  KIT_LABEL(0x08906f90);  // the saved registers back, v0 = v1
  kit::restore(R_S0, 0);
  kit::restore(R_S1, 4);
  kit::restore(R_S2, 8);
  kit::restore(R_S3, 12);
  kit::restore(R_S4, 16);
  guest_regs.f[20] = psp_load_float(reg(R_SP) + 32);
  kit::frame_close(48);
  reg(R_V0) = reg(R_V1);
  KIT_RETURN();
  KIT_END();
}

// 0x089070ac gelib_list_finish: a0 = the FINISH value; v0 = bytes written into the list,
// 0x80000107 (no list), 0x80000021 (hold word set) or a negative stall-update result. The table
// at 0x08932fac picks the tail by index. Frame of 16: s0 +0, s1 +4, ra +8; s0 = the context,
// s1 the value, then the byte count; the epilogue returns a1.
constexpr kit::frame_layout GELIB_LIST_FINISH_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_RA, 8}}};
KIT_ENTRIES(gelib_list_finish, inner(0x0890710c), inner(0x08907144), inner(0x089071a0), inner(0x089071ac),
            inner(0x089071cc), inner(0x08907220));
KIT_BODY(gelib_list_finish) {
  KIT_BEGIN(gelib_list_finish);
  KIT_FRAME_OPEN(GELIB_LIST_FINISH_FRAME);
  reg(R_S0) = GE_LIB_CONTEXT;
  reg(R_S1) = reg(R_A0) & 0xFFFF;
  reg(R_A1) = GE_LIB_NO_LIST;
  if (context(GE_LIB_CONTEXT_CURRENT_INDEX) >= GE_LIB_CONTEXT_LIST_COUNT) goto epilogue;
  reg(R_A1) = GE_LIB_LIST_BUSY;
  if (psp_load_u32(current_list() + GE_LIST_HOLD) != 0) goto epilogue;
  KIT_JUMP(psp_load_u32(FINISH_TAILS + 4 * context(GE_LIB_CONTEXT_CURRENT_INDEX)));

  KIT_LABEL(0x0890710c);  // list 0: FINISH, END and the last stall update
  put(current_list(), CMD_FINISH | reg(R_S1));
  put(current_list(), CMD_END);
  KIT_CALL_NOADDR(1, gelib_stall_update);
  reg(R_A1) = reg(R_V0);
  if (kit::slt(reg(R_V0), 0)) goto epilogue;
  goto pop;

  KIT_LABEL(0x089071cc);  // a sub-list: back to the calling list
  if (context(GE_LIB_CONTEXT_SUBLIST_END) == 1) {
    put(current_list(), CMD_SIGNAL_RETURN);
    put(current_list(), CMD_END);
  } else {
    put(current_list(), CMD_RET);
  }
  goto pop;

  KIT_LABEL(0x08907220);  // a plain list: FINISH and END
  put(current_list(), CMD_FINISH | reg(R_S1));
  put(current_list(), CMD_END);

pop:
  KIT_LABEL(0x08907144);  // the previous list becomes current again
  reg(R_S1) = psp_load_u32(current_list() + GE_LIST_CURSOR) - psp_load_u32(current_list() + GE_LIST_START);
  KIT_IMPORT_NOADDR(2, sceKernelCpuSuspendIntr);
  reg(R_A0) = reg(R_V0);
  reg(R_V1) = psp_load_u32(current_list() + GE_LIST_LINK);
  psp_store_u32(current_list() + GE_LIST_LINK, 0xFFFFFFFFu);
  set_context(GE_LIB_CONTEXT_CURRENT_INDEX, reg(R_V1));
  set_context(GE_LIB_CONTEXT_CURRENT_LIST, kit::slt(reg(R_V1), 0) ? 0 : ge_lib_list(reg(R_V1)));
  KIT_LABEL(0x089071a0);  // a0 = the interrupt state
  KIT_IMPORT_NOADDR(3, sceKernelCpuResumeIntr);
  reg(R_A1) = reg(R_S1);

epilogue:
  KIT_LABEL(0x089071ac);  // v0 = a1
  KIT_FRAME_CLOSE();
  reg(R_V0) = reg(R_A1);
  KIT_RETURN();
  KIT_END();
}

// 0x08907774 gelib_list_close: gelib_list_finish(0). Frame of 16, ra at +0.
KIT_BODY(gelib_list_close) {
  KIT_BEGIN(gelib_list_close);
  KIT_FRAME_OPEN(FRAME16_RA);
  reg(R_A0) = 0;
  KIT_CALL_NOADDR(1, gelib_list_finish);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x089089ac gelib_stall_update: list 0, unless held, runs up to its cursor; v0 = 0 or the
// negative firmware result. Frame of 16, ra at +0; v1 carries the result.
constexpr kit::frame_layout GELIB_STALL_UPDATE_FRAME{16, {{R_RA, 0}}};
KIT_ENTRIES(gelib_stall_update, inner(0x089089d8), inner(0x089089dc), inner(0x089089e0));
KIT_BODY(gelib_stall_update) {
  KIT_BEGIN(gelib_stall_update);
  KIT_FRAME_OPEN(GELIB_STALL_UPDATE_FRAME);
  if (context(GE_LIB_CONTEXT_CURRENT_INDEX) == 0 && psp_load_u32(current_list() + GE_LIST_HOLD) == 0) {
    reg(R_A0) = context(GE_LIB_CONTEXT_LIST0_ID);
    reg(R_A1) = psp_load_u32(current_list() + GE_LIST_CURSOR);
    KIT_IMPORT_NOADDR(1, sceGeListUpdateStallAddr);
    reg(R_V1) = reg(R_V0);
    if (kit::slt(reg(R_V0), 0)) goto leave;
  }
  KIT_LABEL(0x089089d8);  // success
  reg(R_V1) = 0;
leave:
  KIT_LABEL(0x089089dc);  // ra from the frame
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x089089e0);  // v0 = v1
  KIT_FRAME_RELEASE();
  reg(R_V0) = reg(R_V1);
  KIT_RETURN();
  KIT_END();
}

// 0x08907790 gelib_list_reserve: a0 = bytes; v0 = a block of them (rounded up to words) that
// the GE jumps over.
KIT_BODY(gelib_list_reserve) {
  KIT_ENTER(gelib_list_reserve);
  const u32 list = current_list();
  const u32 c = psp_load_u32(list + GE_LIST_CURSOR);
  const u32 e = c + 8 + ((reg(R_A0) + 3) & ~3u);
  psp_store_u32(c, 0x10000000 | gelib::high_bits(e));
  psp_store_u32(c + 4, 0x08000000 | (e & 0xFFFFFF));
  psp_store_u32(list + GE_LIST_CURSOR, e);
  reg(R_V0) = c + 8;
  KIT_RETURN();
}

// 0x089077e0 gelib_list_cursor_get: a0 = where to store the bytes left (0: nowhere); v0 = the
// cursor.
KIT_BODY(gelib_list_cursor_get) {
  KIT_ENTER(gelib_list_cursor_get);
  const u32 list = current_list();
  const u32 cursor = psp_load_u32(list + GE_LIST_CURSOR);
  if (reg(R_A0) != 0) {
    psp_store_u32(reg(R_A0), psp_load_u32(list + GE_LIST_BYTES) - (cursor - psp_load_u32(list + GE_LIST_START)));
  }
  reg(R_V0) = cursor;
  KIT_RETURN();
}

// 0x0890781c gelib_list_cursor_set: a0 = the new cursor.
KIT_BODY(gelib_list_cursor_set) {
  KIT_ENTER(gelib_list_cursor_set);
  psp_store_u32(current_list() + GE_LIST_CURSOR, reg(R_A0));
  KIT_RETURN();
}

// 0x0890782c gelib_sync: a0 = selector, a1 = wait mode; v0 = the firmware's answer, or 0. The
// table at 0x08932fc0 picks the wait. Frame of 16, ra at +0.
KIT_ENTRIES(gelib_sync, inner(0x08907858), resume(0x08907860), inner(0x0890786c), inner(0x08907874),
            inner(0x0890788c));
KIT_BODY(gelib_sync) {
  KIT_BEGIN(gelib_sync);
  KIT_FRAME_OPEN(FRAME16_RA);
  if (reg(R_A0) >= 5) goto zero;
  KIT_JUMP(psp_load_u32(SYNC_TAILS + 4 * reg(R_A0)));

  KIT_LABEL(0x08907858);  // every list
  reg(R_A0) = reg(R_A1);
  KIT_IMPORT(0x08907858, sceGeDrawSync);
leave:
  KIT_FRAME_RETURN();

zero:
  KIT_LABEL(0x0890786c);  // nothing to wait for
  reg(R_V0) = 0;
  goto leave;

  KIT_LABEL(0x08907874);  // list 0
  reg(R_A0) = context(GE_LIB_CONTEXT_LIST0_ID);
  KIT_IMPORT_NOADDR(1, sceGeListSync);
  goto leave;

  KIT_LABEL(0x0890788c);  // the second list id
  reg(R_A0) = context(GE_LIB_CONTEXT_LIST1_ID);
  KIT_IMPORT_NOADDR(2, sceGeListSync);
  goto leave;
  KIT_END();
}

}  // namespace game::eboot
