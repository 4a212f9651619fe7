// The pending-request table: the count of free records, the opening of a record for a request
// just sent (its header copy, callback, user word and a timer of 150 runs), and the completion
// of the record whose sequence number a received reply carries. The per-run resend and time-out
// are the retry tick's. Only with the CPU token.
#include "game/kit/prelude.h"

#include "game/eboot/netsess/net_session_work.h"

namespace game::eboot {
namespace {

u32 pending(u32 index) { return NET_PENDING_TABLE + NET_PENDING_REQUEST_SIZE * index; }

u32 sequence_of(u32 record) {
  return (psp_load_u8(record + NET_PENDING_REQUEST_HEADER + NET_SESSION_HEADER_SEQUENCE) << 8) | psp_load_u8(record + NET_PENDING_REQUEST_HEADER + NET_SESSION_HEADER_SEQUENCE + 1);
}

}  // namespace

// 0x088b6bc4 netsess_pending_free_count -> v0 the records whose in-use byte is 0.
KIT_BODY(netsess_pending_free_count) {
  KIT_ENTER(netsess_pending_free_count);
  u32 count = 0;
  for (u32 i = 0; i < NET_PENDING_REQUEST_COUNT; ++i) {
    if (psp_load_u8(pending(i) + NET_PENDING_REQUEST_IN_USE) == 0) count += 1;
  }
  reg(R_V0) = count;
  KIT_RETURN();
}

// 0x088b6bfc netsess_pending_open: a0 header copy (any alignment), a1 callback, a2 user word ->
// v0 the record, or 0 when nothing was sent or no record is free. Frame 48: the header copy at
// +0..+19, the record in s0 (+24), the callback in s1 (+28), the word in s2 (+32), ra at +44.
constexpr kit::frame_layout NETSESS_PENDING_OPEN_FRAME{48, {{R_RA, 44}, {R_S2, 32}, {R_S1, 28}, {R_S0, 24}}};
KIT_ENTRIES(netsess_pending_open);
KIT_BODY(netsess_pending_open) {
  KIT_BEGIN(netsess_pending_open);
  KIT_FRAME_OPEN(NETSESS_PENDING_OPEN_FRAME);
  for (u32 k = 0; k < NET_SESSION_HEADER_SIZE; ++k) psp_store_u8(reg(R_SP) + k, psp_load_u8(reg(R_A0) + k));
  reg(R_V0) = 0;
  if (psp_load_u8(reg(R_SP) + NET_SESSION_HEADER_CODE) != 0) {
    reg(R_S0) = 0;
    for (u32 i = 0; i < NET_PENDING_REQUEST_COUNT; ++i) {
      if (psp_load_u8(pending(i) + NET_PENDING_REQUEST_IN_USE) == 0) {
        reg(R_S0) = pending(i);
        break;
      }
    }
    if (reg(R_S0) != 0) {
      reg(R_S1) = reg(R_A1);
      reg(R_S2) = reg(R_A2);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 0;
      reg(R_A2) = NET_PENDING_REQUEST_SIZE;
      KIT_CALL_NOADDR(1, memset);
      psp_store_u8(reg(R_S0) + NET_PENDING_REQUEST_IN_USE, 1);
      psp_store_u32(reg(R_S0) + NET_PENDING_REQUEST_CALLBACK, reg(R_S1));
      for (u32 k = 0; k < NET_SESSION_HEADER_SIZE; ++k) {
        psp_store_u8(reg(R_S0) + NET_PENDING_REQUEST_HEADER + k, psp_load_u8(reg(R_SP) + k));
      }
      psp_store_u32(reg(R_S0) + NET_PENDING_REQUEST_WORD, reg(R_S2));
      psp_store_u32(reg(R_S0) + NET_PENDING_REQUEST_TIMER, NET_PENDING_REQUEST_TIMEOUT);
      reg(R_V0) = reg(R_S0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b6d10 netsess_pending_complete: a0 a prepared NetJobResult (word-aligned) -> v0 the
// index completed, or -1. Every record is compared, in use or not; the in-use byte is cleared
// before the callback runs, so the callback may open this very record again. Frame 48: the
// result's copy at +0..+19, the index in s0 (+24), the record in s1 (+28), ra at +44.
constexpr kit::frame_layout NETSESS_PENDING_COMPLETE_FRAME{48, {{R_RA, 44}, {R_S1, 28}, {R_S0, 24}}};
KIT_ENTRIES(netsess_pending_complete, inner(0x088b6d54));
KIT_BODY(netsess_pending_complete) {
  KIT_BEGIN(netsess_pending_complete);
  KIT_FRAME_OPEN(NETSESS_PENDING_COMPLETE_FRAME);
  for (u32 k = 0; k < NET_JOB_RESULT_SIZE; k += 4) psp_store_u32(reg(R_SP) + k, psp_load_u32(reg(R_A0) + k));
  reg(R_S0) = 0;
  for (;;) {
    KIT_LABEL(0x088b6d54);  // the record loop: s0 the index
    if (reg(R_S0) >= NET_PENDING_REQUEST_COUNT) break;
    reg(R_S1) = pending(reg(R_S0));
    reg(R_A0) = sequence_of(reg(R_S1));
    KIT_CALL_NOADDR(1, netsess_rx_seq_differs);
    if (reg(R_V0) == 0) {
      psp_store_u8(reg(R_S1) + NET_PENDING_REQUEST_IN_USE, 0);
      reg(R_T9) = psp_load_u32(reg(R_S1) + NET_PENDING_REQUEST_CALLBACK);
      if (reg(R_T9) != 0) {
        psp_store_u32(reg(R_SP) + NET_JOB_RESULT_WORD, psp_load_u32(reg(R_S1) + NET_PENDING_REQUEST_WORD));
        reg(R_A0) = reg(R_SP);
        KIT_CALL_TO_NOADDR(2, reg(R_T9));
      } else {
        reg(R_A0) = reg(R_S1);
        reg(R_A1) = 0;
        reg(R_A2) = NET_PENDING_REQUEST_SIZE;
        KIT_CALL_NOADDR(3, memset);
      }
      reg(R_V0) = reg(R_S0);
      KIT_FRAME_RETURN();
    }
    reg(R_S0) += 1;
  }
  reg(R_V0) = 0xFFFFFFFF;
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
