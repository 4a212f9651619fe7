// Read requests: a file cut into chunks of at most 128 KB, one ring slot each, written with
// thread switching suspended; about one request in twenty of scrambled data gets its digest
// checked. The busy queries answer busy while a load error waits to be shown.
#include "game/kit/prelude.h"

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 CHUNK = 0x20000;
constexpr u32 RING_MASK = 127;
constexpr u32 DIGEST_STREAM = 1;

inline bool error_waiting(u32 object) {
  return psp_load_u8(object + FILE_SYSTEM_ERROR_MESSAGES_ON) != 0 && psp_load_u32(object + FILE_SYSTEM_ERROR_STATE) != 0;
}

}  // namespace

// 0x0884ef0c loader_request_read: a0 FileSystem, a1 file id, a2 buffer, a3 bytes or -1 for the
// whole file, t0 tag, t1 completion word or 0, t2 wake flag; v0 = 1. Frame of 48: s0-s7 at +0
// to +28 (s0 object, s1 id, s2 buffer, s3 total, s4 tag, s5 completion, s6 wake, s7 the
// suspended dispatch state), fp (the digest flag) +32, ra +36. At the slot loop t3 is the
// offset, t4 the bytes remaining, t5 the first-chunk flag.
constexpr kit::frame_layout FRAME_OF_LOADER_REQUEST_READ{
    48, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_S5, 20}, {R_S6, 24}, {R_S7, 28}, {R_FP, 32},
         {R_RA, 36}}};
KIT_ENTRIES(loader_request_read, inner(0x0884efd0), inner(0x0884efd4));
KIT_BODY(loader_request_read) {
  KIT_BEGIN(loader_request_read);
  KIT_FRAME_OPEN(FRAME_OF_LOADER_REQUEST_READ);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_S4) = reg(R_T0) & 0xFF;
  reg(R_S5) = reg(R_T1);
  reg(R_S6) = reg(R_T2) & 0xFF;
  KIT_IMPORT_NOADDR(1, sceKernelSuspendDispatchThread);
  reg(R_S7) = reg(R_V0);
  if (reg(R_S3) == 0xFFFFFFFFu) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_TO_NOADDR(2, psp_load_u32(psp_load_u32(reg(R_S0)) + FILE_SYSTEM_VT_FILE_SIZE));
    reg(R_S3) = reg(R_V0);
  }
  // A member queued into memory that is not there is copied by the loader thread over whatever
  // the address reaches (guest address 0 on), far from the request that set it: said here.
  if (!kit::destination_mapped(reg(R_S2), reg(R_S3))) {
    kit::unmapped_destination("loader_request_read", kit_frame::saved<R_RA>(), reg(R_S2), reg(R_S3), "member",
                              reg(R_S1) & 0xFFFF);
  }
  reg(R_FP) = 0;
  if (psp_load_u8(reg(R_S0) + FILE_SYSTEM_DATA_SCRAMBLED) != 0) {
    reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
    reg(R_A1) = DIGEST_STREAM;
    KIT_CALL_NOADDR(3, random16);
    reg(R_FP) = (reg(R_V0) & 0xFFFF) % 100 < 5 ? 1 : 0;
  }
  reg(R_T3) = 0;
  reg(R_T4) = reg(R_S3);
  reg(R_T5) = 1;
  KIT_LABEL(0x0884efd0, 0x0884efd4);  // the head of the slot-writing loop: one slot
  for (;;) {
    const u32 w = psp_load_u32(reg(R_S0) + FILE_SYSTEM_WRITE_INDEX);
    const u32 slot = reg(R_S0) + FILE_SYSTEM_REQUEST_RING + LOADER_REQUEST_SIZE * w;
    psp_store_u16(slot + LOADER_REQUEST_STATE, 1);
    psp_store_u16(slot + LOADER_REQUEST_FILE_ID, reg(R_S1));
    psp_store_u32(slot + LOADER_REQUEST_BUFFER, reg(R_S2));
    psp_store_u32(slot + LOADER_REQUEST_CHUNK_OFFSET, reg(R_T3));
    psp_store_u32(slot + LOADER_REQUEST_TOTAL_SIZE, reg(R_S3));
    psp_store_u32(slot + LOADER_REQUEST_COMPLETION_WORD, reg(R_S5));
    psp_store_u8(slot + LOADER_REQUEST_TAG, reg(R_S4));
    psp_store_u8(slot + LOADER_REQUEST_FIRST_CHUNK, reg(R_T5));
    psp_store_u8(slot + LOADER_REQUEST_DESCRAMBLE, psp_load_u8(reg(R_S0) + FILE_SYSTEM_DATA_SCRAMBLED));
    psp_store_u8(slot + LOADER_REQUEST_DIGEST_CHECK, reg(R_FP));
    psp_store_u32(reg(R_S0) + FILE_SYSTEM_WRITE_INDEX, (w + 1) & RING_MASK);
    if (static_cast<s32>(reg(R_T4)) < static_cast<s32>(CHUNK + 1)) {
      psp_store_u32(slot + LOADER_REQUEST_CHUNK_SIZE, reg(R_T4));
      psp_store_u8(slot + LOADER_REQUEST_LAST_CHUNK, 1);
      break;
    }
    psp_store_u32(slot + LOADER_REQUEST_CHUNK_SIZE, CHUNK);
    psp_store_u8(slot + LOADER_REQUEST_LAST_CHUNK, 0);
    reg(R_T3) += CHUNK;
    reg(R_T4) -= CHUNK;
    reg(R_T5) = 0;
  }
  reg(R_A0) = reg(R_S7);
  KIT_IMPORT_NOADDR(4, sceKernelResumeDispatchThread);
  if (reg(R_S6) != 0) {
    reg(R_A0) = psp_load_u32(reg(R_S0) + FILE_SYSTEM_LOADER_THREAD_ID);
    KIT_IMPORT_NOADDR(5, sceKernelWakeupThread);
  }
  reg(R_V0) = 1;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0884f510 loader_is_busy: a0 FileSystem; v0 1 while the slot under service is queued (or a
// load error waits to be shown).
KIT_BODY(loader_is_busy) {
  KIT_BEGIN(loader_is_busy);
  reg(R_V0) = 1;
  if (error_waiting(reg(R_A0))) KIT_RETURN();
  KIT_TAIL(request_ring_head_busy);
  KIT_END();
}

// 0x0884f55c loader_id_pending: a0 FileSystem, a1 file id; v0 1 while a chunk of it is queued.
KIT_BODY(loader_id_pending) {
  KIT_BEGIN(loader_id_pending);
  reg(R_V0) = 1;
  if (error_waiting(reg(R_A0))) KIT_RETURN();
  KIT_TAIL(request_ring_has_id);
  KIT_END();
}

// 0x0884f5a8 loader_tag_pending: a0 FileSystem, a1 tag; v0 1 while a chunk with it is queued.
KIT_BODY(loader_tag_pending) {
  KIT_BEGIN(loader_tag_pending);
  reg(R_V0) = 1;
  if (error_waiting(reg(R_A0))) KIT_RETURN();
  KIT_TAIL(request_ring_has_tag);
  KIT_END();
}

}  // namespace game::eboot
