// Program exit: exit-handler registration, exit (the handlers newest first, then _exit),
// _exit (the record released and unregistered, a foreign module stopped, the thread ended,
// the program's end asked of the firmware), and the walk over every stream in use.
#include "game/kit/prelude.h"

#include "game/eboot/runtime_library/reent_record.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

using kit::reg;

constexpr u32 FAIL = 0xFFFFFFFFu;

// A frame several routines below open.
constexpr kit::frame_layout FRAME32_S0_S1_S2_S3_RA{32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_RA, 16}}};

// 0x08808acc atexit: a0 handler (s3); v0 = 0, or -1 when a new block cannot be had. s0 the
// record, s1 the suspension state, s2 the block.
KIT_ENTRIES(atexit, inner(0x08808b04), inner(0x08808b14), inner(0x08808b34));
KIT_BODY(atexit) {
  KIT_BEGIN(atexit);
  KIT_FRAME_OPEN(FRAME32_S0_S1_S2_S3_RA);
  reg(R_S3) = reg(R_A0);
  KIT_IMPORT_NOADDR(1, sceKernelCpuSuspendIntr);
  reg(R_S1) = reg(R_V0);
  KIT_CALL_NOADDR(2, reent_lookup);
  reg(R_S0) = reg(R_V0);
  reg(R_S2) = psp_load_u32(reg(R_S0) + REENT_RECORD_EXIT_HEAD);
  if (reg(R_S2) == 0) {
    reg(R_S2) = reg(R_S0) + REENT_RECORD_EXIT_FIRST;
    psp_store_u32(reg(R_S0) + REENT_RECORD_EXIT_HEAD, reg(R_S2));
  }
  KIT_LABEL(0x08808b04);
  if (static_cast<s32>(psp_load_u32(reg(R_S2) + EXIT_HANDLER_BLOCK_COUNT)) >= static_cast<s32>(EXIT_HANDLER_BLOCK_SLOTS)) {
    // Full: a new block from the heap, allocated with interrupts enabled.
    reg(R_A0) = reg(R_S1);
    KIT_IMPORT_NOADDR(3, sceKernelCpuResumeIntr);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = EXIT_HANDLER_BLOCK_SIZE;
    KIT_CALL_NOADDR(4, malloc_reent);
    if (reg(R_V0) == 0) {
      reg(R_V0) = FAIL;
      goto epilogue;
    }
    reg(R_S2) = reg(R_V0);
    KIT_IMPORT_NOADDR(5, sceKernelCpuSuspendIntr);
    reg(R_S1) = reg(R_V0);
    psp_store_u32(reg(R_S2) + EXIT_HANDLER_BLOCK_NEXT, psp_load_u32(reg(R_S0) + REENT_RECORD_EXIT_HEAD));  // read again
    psp_store_u32(reg(R_S2) + EXIT_HANDLER_BLOCK_COUNT, 0);
    psp_store_u32(reg(R_S2) + EXIT_HANDLER_BLOCK_MASK, 0);
    psp_store_u32(reg(R_S0) + REENT_RECORD_EXIT_HEAD, reg(R_S2));
  }
  KIT_LABEL(0x08808b14);
  reg(R_V1) = psp_load_u32(reg(R_S2) + EXIT_HANDLER_BLOCK_COUNT);
  psp_store_u32(reg(R_S2) + EXIT_HANDLER_BLOCK_HANDLERS + 4 * reg(R_V1), reg(R_S3));
  psp_store_u32(reg(R_S2) + EXIT_HANDLER_BLOCK_COUNT, reg(R_V1) + 1);
  reg(R_A0) = reg(R_S1);
  KIT_IMPORT_NOADDR(6, sceKernelCpuResumeIntr);
  reg(R_V0) = 0;
epilogue:
  KIT_LABEL(0x08808b34);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0880a4b4 exit: a0 code. Kept across the handler calls (32-byte frame of this translation,
// s0-s3 at +0..+12, ra at +16): s0 the code, s1 the block, s2 the slot, s3 the record.
// _exit comes back on the boot thread; the guest has no code after the call, so the program's
// end is asked of the firmware and the thread sleeps until the host has wound down.
KIT_ENTRIES(exit, inner(0x0880a4fc), inner(0x0880a544), inner(0x0880a56c));
KIT_BODY(exit) {
  KIT_BEGIN(exit);
  KIT_FRAME_OPEN(FRAME32_S0_S1_S2_S3_RA);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, reent_lookup);
  reg(R_S3) = reg(R_V0);
  reg(R_S1) = psp_load_u32(reg(R_S3) + REENT_RECORD_EXIT_HEAD);
  while (reg(R_S1) != 0) {
    KIT_LABEL(0x0880a4fc);  // one block: its count read once
    reg(R_S2) = psp_load_u32(reg(R_S1) + EXIT_HANDLER_BLOCK_COUNT) - 1;
    KIT_LABEL(0x0880a544);
    while (static_cast<s32>(reg(R_S2)) >= 0) {
      reg(R_T9) = psp_load_u32(reg(R_S1) + EXIT_HANDLER_BLOCK_HANDLERS + 4 * reg(R_S2));
      if ((psp_load_u32(reg(R_S1) + EXIT_HANDLER_BLOCK_MASK) >> (reg(R_S2) & 31) & 1) != 0) {
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = psp_load_u32(reg(R_S1) + EXIT_HANDLER_BLOCK_ARGS + 4 * reg(R_S2));
        KIT_CALL_TO_NOADDR(2, reg(R_T9));
      } else {
        KIT_CALL_TO_NOADDR(3, reg(R_T9));
      }
      reg(R_S2) -= 1;
    }
    KIT_LABEL(0x0880a56c);
    reg(R_S1) = psp_load_u32(reg(R_S1) + EXIT_HANDLER_BLOCK_NEXT);
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(4, _exit);
  KIT_IMPORT_NOADDR(5, sceKernelExitGame);
  KIT_FRAME_CLOSE();
  KIT_TAIL_IMPORT(sceKernelSleepThread);
  KIT_END();
}

// 0x088041c8 _exit: a0 status (s1); s0 the record, then its registry key.
constexpr kit::frame_layout _EXIT_FRAME{32, {{R_S0, 16}, {R_S1, 20}, {R_RA, 24}}};
KIT_BODY(_exit) {
  KIT_BEGIN(_exit);
  KIT_FRAME_OPEN(_EXIT_FRAME);
  reg(R_S1) = reg(R_A0);
  KIT_CALL_NOADDR(1, reent_lookup);
  reg(R_S0) = reg(R_V0);
  KIT_CALL_NOADDR(2, current_reent);
  if (reg(R_V0) != reg(R_S0)) {
    reg(R_A0) = EXIT_MISMATCH_FORMAT;
    reg(R_A1) = EXIT_MISMATCH_TEXT;
    KIT_IMPORT_NOADDR(3, sceKernelPrintf);
    reg(R_A0) = reg(R_S1);
    KIT_IMPORT_NOADDR(4, sceKernelExitThread);
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(5, reent_reclaim);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(6, reent_unregister);
  reg(R_S0) = reg(R_V0);
  KIT_IMPORT_NOADDR(7, sceKernelGetModuleId);
  if (reg(R_S0) != reg(R_V0)) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    reg(R_A2) = 0;
    reg(R_A3) = reg(R_SP);
    reg(R_T0) = 0;
    KIT_IMPORT_NOADDR(8, sceKernelStopModule);
    reg(R_A0) = reg(R_S0);
    KIT_IMPORT_NOADDR(9, sceKernelUnloadModule);
    reg(R_A0) = reg(R_S1);
    KIT_IMPORT_NOADDR(10, sceKernelExitThread);
  }
  reg(R_A0) = 1;
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  KIT_IMPORT_NOADDR(11, import_8f2df740);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0880b244 stream_walk: a0 record, a1 function; v0 = OR of its results over every stream in
// use of the record's chain (unless it is the global record) and then the global record's.
// s0 the function, s1 the result, s2 the glue, s3 the stream, s4 the streams left, s5 the record.
constexpr kit::frame_layout STREAM_WALK_FRAME{
    32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_S5, 20}, {R_S6, 24}, {R_RA, 28}}};
KIT_ENTRIES(stream_walk, inner(0x0880b288), inner(0x0880b2a4), inner(0x0880b2c8), inner(0x0880b2cc),
            inner(0x0880b2d4), inner(0x0880b2e8), inner(0x0880b304), inner(0x0880b328),
            inner(0x0880b32c), inner(0x0880b338));
KIT_BODY(stream_walk) {
  KIT_BEGIN(stream_walk);
  KIT_FRAME_OPEN(STREAM_WALK_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = 0;
  reg(R_S5) = reg(R_A0);
  if (reg(R_S5) != psp_load_u32(GLOBAL_REENT)) {
    reg(R_S2) = reg(R_S5) + REENT_RECORD_GLUE;
    while (reg(R_S2) != 0) {
      KIT_LABEL(0x0880b288);
      reg(R_S4) = psp_load_u32(reg(R_S2) + STREAM_GLUE_COUNT);
      reg(R_S3) = psp_load_u32(reg(R_S2) + STREAM_GLUE_STREAMS);
      while (static_cast<s32>(reg(R_S4)) >= 1) {
        KIT_LABEL(0x0880b2a4);
        if (psp_load_u16(reg(R_S3) + STREAM_RECORD_FLAGS) != 0) {
          reg(R_A0) = reg(R_S3);
          KIT_CALL_TO_NOADDR(1, reg(R_S0));
          reg(R_S1) |= reg(R_V0);
        }
        reg(R_S3) += STREAM_RECORD_SIZE;
        reg(R_S4) -= 1;
      }
      KIT_LABEL(0x0880b2c8, 0x0880b2cc);  // the next glue
      reg(R_S2) = psp_load_u32(reg(R_S2) + STREAM_GLUE_NEXT);
    }
  }
  KIT_LABEL(0x0880b2d4);  // the global record's chain
  reg(R_S2) = psp_load_u32(GLOBAL_REENT) + REENT_RECORD_GLUE;
  while (reg(R_S2) != 0) {
    KIT_LABEL(0x0880b2e8);
    reg(R_S4) = psp_load_u32(reg(R_S2) + STREAM_GLUE_COUNT);
    reg(R_S3) = psp_load_u32(reg(R_S2) + STREAM_GLUE_STREAMS);
    while (static_cast<s32>(reg(R_S4)) >= 1) {
      KIT_LABEL(0x0880b304);
      if (psp_load_u16(reg(R_S3) + STREAM_RECORD_FLAGS) != 0) {
        reg(R_A0) = reg(R_S3);
        KIT_CALL_TO_NOADDR(2, reg(R_S0));
        reg(R_S1) |= reg(R_V0);
      }
      reg(R_S3) += STREAM_RECORD_SIZE;
      reg(R_S4) -= 1;
    }
    KIT_LABEL(0x0880b328, 0x0880b32c);  // the next glue
    reg(R_S2) = psp_load_u32(reg(R_S2) + STREAM_GLUE_NEXT);
  }
  KIT_LABEL(0x0880b338);
  reg(R_V0) = reg(R_S1);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
