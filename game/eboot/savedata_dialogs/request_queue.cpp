// The FileSystem's ring of 128 file requests that its loader thread serves in turn: reset,
// advance, the queries, and cancelling all requests or those of one key, with thread dispatch
// suspended while the ring is walked.
#include "game/kit/prelude.h"

#include "game/eboot/savedata_dialogs/file_request_ring.h"

namespace game::eboot {
namespace {

u32 entry(u32 fs, u32 i) { return fs + FILE_SYSTEM_REQUEST_RING + LOADER_REQUEST_SIZE * (i & FILE_REQUEST_MASK); }
u32 state(u32 fs, u32 i) { return psp_load_u16(entry(fs, i) + LOADER_REQUEST_STATE); }
void free_entry(u32 fs, u32 i) { psp_store_u16(entry(fs, i) + LOADER_REQUEST_STATE, 0); }
u32 read_index(u32 fs) { return psp_load_u32(fs + FILE_SYSTEM_READ_INDEX); }

// The requester learns of a cancel through its completion word, which then reads 1.
void signal(u32 fs, u32 i) {
  const u32 done = psp_load_u32(entry(fs, i) + LOADER_REQUEST_COMPLETION_WORD);
  if (done != 0) psp_store_u32(done, 1);
}

}  // namespace

// 0x088b85cc request_queue_init: frees every entry and zeroes the indexes and the step. The loop
// (0x088b85d8) runs with v1 = entry index.
KIT_ENTRIES(request_queue_init, inner(0x088b85d8));
KIT_BODY(request_queue_init) {
  KIT_BEGIN(request_queue_init);
  reg(R_V1) = 0;
  KIT_LABEL(0x088b85d8);
  for (; reg(R_V1) < FILE_REQUEST_SLOTS; reg(R_V1) += 1) free_entry(reg(R_A0), reg(R_V1));
  psp_store_u32(reg(R_A0) + FILE_SYSTEM_READ_INDEX, 0);
  psp_store_u32(reg(R_A0) + FILE_SYSTEM_WRITE_INDEX, 0);
  psp_store_u32(reg(R_A0) + FILE_SYSTEM_LOADER_STATE, 0);
  KIT_RETURN();
  KIT_END();
}

// 0x088b85f8 request_queue_advance: frees the served entry and moves the read index on.
KIT_BODY(request_queue_advance) {
  KIT_ENTER(request_queue_advance);
  const u32 fs = reg(R_A0), r = read_index(fs);
  free_entry(fs, r);
  psp_store_u32(fs + FILE_SYSTEM_READ_INDEX, (r + 1) & FILE_REQUEST_MASK);
  psp_store_u32(fs + FILE_SYSTEM_LOADER_STATE, 0);
  KIT_RETURN();
}

// 0x088b8624 request_queue_current_busy: v0 = 1 when the entry at the read index is occupied.
KIT_BODY(request_queue_current_busy) {
  KIT_ENTER(request_queue_current_busy);
  reg(R_V0) = state(reg(R_A0), read_index(reg(R_A0))) != 0 ? 1 : 0;
  KIT_RETURN();
}

// 0x088b863c request_queue_find_id: a1 = request id; v0 = 1 when a queued entry has it. The
// loop (0x088b864c) runs with v1 = slot.
KIT_ENTRIES(request_queue_find_id, inner(0x088b864c));
KIT_BODY(request_queue_find_id) {
  KIT_BEGIN(request_queue_find_id);
  reg(R_V1) = 0;
  KIT_LABEL(0x088b864c);
  for (reg(R_V0) = 0; reg(R_V1) < FILE_REQUEST_SLOTS; reg(R_V1) += 1) {
    const u32 e = entry(reg(R_A0), reg(R_V1));
    if (psp_load_u16(e + LOADER_REQUEST_STATE) == FILE_REQUEST_QUEUED &&
        psp_load_u16(e + LOADER_REQUEST_FILE_ID) == (reg(R_A1) & 0xFFFF)) {
      reg(R_V0) = 1;
      break;
    }
  }
  KIT_RETURN();
  KIT_END();
}

// 0x088b8688 request_queue_find_key: a1 = key; v0 = 1 when a queued entry has it. The loop
// (0x088b8698) runs with v1 = slot.
KIT_ENTRIES(request_queue_find_key, inner(0x088b8698));
KIT_BODY(request_queue_find_key) {
  KIT_BEGIN(request_queue_find_key);
  reg(R_V1) = 0;
  KIT_LABEL(0x088b8698);
  for (reg(R_V0) = 0; reg(R_V1) < FILE_REQUEST_SLOTS; reg(R_V1) += 1) {
    const u32 e = entry(reg(R_A0), reg(R_V1));
    if (psp_load_u16(e + LOADER_REQUEST_STATE) == FILE_REQUEST_QUEUED &&
        psp_load_u8(e + LOADER_REQUEST_TAG) == (reg(R_A1) & 0xFF)) {
      reg(R_V0) = 1;
      break;
    }
  }
  KIT_RETURN();
  KIT_END();
}

// 0x088b871c request_queue_cancel_all: drops every request but the served one and signals every
// completion word still held. 16-byte frame, ra +12, s0 +8 (FileSystem), s1 +4 (slot), s2 +0
// (the suspend's result). The loop (0x088b873c) runs with s1 = slot.
constexpr kit::frame_layout REQUEST_QUEUE_CANCEL_ALL_FRAME{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}, {R_S2, 0}}};
KIT_ENTRIES(request_queue_cancel_all, inner(0x088b873c));
KIT_BODY(request_queue_cancel_all) {
  KIT_BEGIN(request_queue_cancel_all);
  KIT_FRAME_OPEN(REQUEST_QUEUE_CANCEL_ALL_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_IMPORT_NOADDR(1, sceKernelSuspendDispatchThread);
  reg(R_S2) = reg(R_V0);
  reg(R_S1) = 0;
  KIT_LABEL(0x088b873c);
  for (; reg(R_S1) < FILE_REQUEST_SLOTS; reg(R_S1) += 1) {
    if (reg(R_S1) != read_index(reg(R_S0))) free_entry(reg(R_S0), reg(R_S1));
    signal(reg(R_S0), reg(R_S1));
  }
  {
    const u32 r = read_index(reg(R_S0));
    psp_store_u32(reg(R_S0) + FILE_SYSTEM_WRITE_INDEX, state(reg(R_S0), r) == 0 ? r : (r + 1) & FILE_REQUEST_MASK);
  }
  reg(R_A0) = reg(R_S2);
  KIT_IMPORT_NOADDR(2, sceKernelResumeDispatchThread);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b87b0 request_queue_cancel_key: a1 = key; signals the served request of that key and
// signals and removes its queued ones. 32-byte frame, ra +28, s0 +24 (FileSystem), s1 +20
// (key), s2 +16 (slot), s3 +12 (steps), s4 +8 (the suspend's result). The walk (0x088b8830)
// runs with s2 and s3; the write index's search (0x088b889c) with v0 = slot, v1 = steps.
constexpr kit::frame_layout REQUEST_QUEUE_CANCEL_KEY_FRAME{
    32, {{R_RA, 28}, {R_S0, 24}, {R_S1, 20}, {R_S2, 16}, {R_S3, 12}, {R_S4, 8}}};
KIT_ENTRIES(request_queue_cancel_key, inner(0x088b8830), inner(0x088b889c));
KIT_BODY(request_queue_cancel_key) {
  KIT_BEGIN(request_queue_cancel_key);
  KIT_FRAME_OPEN(REQUEST_QUEUE_CANCEL_KEY_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFF;
  KIT_IMPORT_NOADDR(1, sceKernelSuspendDispatchThread);
  reg(R_S4) = reg(R_V0);
  if (state(reg(R_S0), read_index(reg(R_S0))) != 0) {
    {
      const u32 c = read_index(reg(R_S0));
      if (psp_load_u8(entry(reg(R_S0), c) + LOADER_REQUEST_TAG) == reg(R_S1)) signal(reg(R_S0), c);
      reg(R_S2) = (c + 1) & FILE_REQUEST_MASK;
    }
    reg(R_S3) = 0;
    KIT_LABEL(0x088b8830);
    for (; reg(R_S3) < FILE_REQUEST_SLOTS - 1; reg(R_S3) += 1) {
      if (state(reg(R_S0), reg(R_S2)) == 0) break;
      if (psp_load_u8(entry(reg(R_S0), reg(R_S2)) + LOADER_REQUEST_TAG) == reg(R_S1)) {
        signal(reg(R_S0), reg(R_S2));
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = reg(R_S2);
        KIT_CALL_NOADDR(2, request_queue_remove_at);
      } else {
        reg(R_S2) = (reg(R_S2) + 1) & FILE_REQUEST_MASK;
      }
    }
    reg(R_V0) = read_index(reg(R_S0));
    reg(R_V1) = 0;
    KIT_LABEL(0x088b889c);
    while (state(reg(R_S0), reg(R_V0)) != 0 && reg(R_V1) < FILE_REQUEST_SLOTS - 1) {
      reg(R_V0) = (reg(R_V0) + 1) & FILE_REQUEST_MASK;
      reg(R_V1) += 1;
    }
    psp_store_u32(reg(R_S0) + FILE_SYSTEM_WRITE_INDEX, reg(R_V0));
  }
  reg(R_A0) = reg(R_S4);
  KIT_IMPORT_NOADDR(3, sceKernelResumeDispatchThread);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b88f8 request_queue_remove_at: a1 = slot; moves every later entry up by one, round to the
// slot before the read index, and frees the last. The copy loop (0x088b8910) runs with a1 = the
// slot copied to and a2 = the slot copied from; the tail (0x088b899c) frees slot a1.
KIT_ENTRIES(request_queue_remove_at, inner(0x088b8910), inner(0x088b899c));
KIT_BODY(request_queue_remove_at) {
  KIT_BEGIN(request_queue_remove_at);
  reg(R_A2) = (reg(R_A1) + 1) & FILE_REQUEST_MASK;
  if (reg(R_A2) != read_index(reg(R_A0))) {
    do {
      KIT_LABEL(0x088b8910);
      {
        const u32 to = entry(reg(R_A0), reg(R_A1)), from = entry(reg(R_A0), reg(R_A2));
        for (u32 b = 0; b < FILE_REQUEST_COPIED; ++b) psp_store_u8(to + b, static_cast<u8>(psp_load_u8(from + b)));
      }
      reg(R_A1) = (reg(R_A1) + 1) & FILE_REQUEST_MASK;
      reg(R_A2) = (reg(R_A2) + 1) & FILE_REQUEST_MASK;
    } while (reg(R_A2) != read_index(reg(R_A0)));
  }
  KIT_LABEL(0x088b899c);
  free_entry(reg(R_A0), reg(R_A1));
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
