// The retry slots of requests that wait for an answer (the pending-request table): the tick
// that counts every active slot down, resends its stored message while a resend is left and
// times it out with code 0x8001 after, and the test by which the receive path decides whether
// an answer belongs to a pending request. The completion by sequence number is
// netsess_pending_complete. Only with the CPU token.
#include "game/kit/prelude.h"

#include "game/eboot/netsess/net_session_work.h"

namespace game::eboot {
namespace {

u32 slot_of(u32 index) { return NET_PENDING_TABLE + NET_PENDING_REQUEST_SIZE * index; }

u32 be16(u32 at) { return (psp_load_u8(at) << 8) | psp_load_u8(at + 1); }

}  // namespace

// 0x088b6e14 netsess_retry_pending_find: a0 message code, a1 sequence number (low 16 bits each)
// -> v0 0 when a slot's header copy holds both, else 1. Active or not, every slot is compared.
// The slot index lives in v1 across the loop head.
KIT_ENTRIES(netsess_retry_pending_find, inner(0x088b6e28));
KIT_BODY(netsess_retry_pending_find) {
  KIT_BEGIN(netsess_retry_pending_find);
  reg(R_V1) = 0;
  do {
    KIT_LABEL(0x088b6e28);  // the slot loop: v1 the index
    if (be16(slot_of(reg(R_V1)) + NET_PENDING_REQUEST_HEADER + NET_SESSION_HEADER_CODE) == (reg(R_A0) & 0xFFFF) &&
        be16(slot_of(reg(R_V1)) + NET_PENDING_REQUEST_HEADER + NET_SESSION_HEADER_SEQUENCE) == (reg(R_A1) & 0xFFFF)) {
      reg(R_V0) = 0;
      KIT_RETURN();
    }
    reg(R_V1) += 1;
  } while (reg(R_V1) < NET_PENDING_REQUEST_COUNT);
  reg(R_V0) = 1;
  KIT_RETURN();
  KIT_END();
}

// 0x088b6e8c netsess_retry_tick: one tick of every active slot. A time-out clears the slot
// before it calls the callback (the guest clears it after): a callback that opens a new request
// can be handed this very slot, which a clear after the call would wipe. The callback gets the
// record from the frame only. Frame 48: the NetJobResult at +0, the index in s0 (+24), the slot
// in s1 (+28), the callback in s2 (+32), ra at +44.
constexpr kit::frame_layout NETSESS_RETRY_TICK_FRAME{48, {{R_RA, 44}, {R_S2, 32}, {R_S1, 28}, {R_S0, 24}}};
KIT_ENTRIES(netsess_retry_tick, inner(0x088b6ea8));
KIT_BODY(netsess_retry_tick) {
  KIT_BEGIN(netsess_retry_tick);
  KIT_FRAME_OPEN(NETSESS_RETRY_TICK_FRAME);
  reg(R_S0) = 0;
  do {
    KIT_LABEL(0x088b6ea8);  // the slot loop: s0 the index
    reg(R_S1) = slot_of(reg(R_S0));
    if (psp_load_u8(reg(R_S1) + NET_PENDING_REQUEST_IN_USE) != 0) {
      psp_store_u32(reg(R_S1) + NET_PENDING_REQUEST_TIMER, psp_load_u32(reg(R_S1) + NET_PENDING_REQUEST_TIMER) - 1);
      if (kit::as_signed(psp_load_u32(reg(R_S1) + NET_PENDING_REQUEST_TIMER)) < 0) {
        psp_store_u32(reg(R_S1) + NET_PENDING_REQUEST_TIMER, NET_PENDING_REQUEST_TIMEOUT);
        if (psp_load_u8(reg(R_S1) + NET_PENDING_REQUEST_RESENDS) != 0) {
          psp_store_u8(reg(R_S1) + NET_PENDING_REQUEST_RESENDS, psp_load_u8(reg(R_S1) + NET_PENDING_REQUEST_RESENDS) - 1);
          psp_store_u8(reg(R_S1) + NET_PENDING_REQUEST_MESSAGE + NET_PACKET_BUFFER_HEADER + NET_SESSION_HEADER_RESEND, 1);
          reg(R_A0) = reg(R_S1) + NET_PENDING_REQUEST_MESSAGE;
          KIT_CALL_NOADDR(1, netmsg_send);
        } else {
          for (u32 k = 0; k < NET_JOB_RESULT_SIZE; k += 4) psp_store_u32(reg(R_SP) + k, 0);
          psp_store_u8(reg(R_S1) + NET_PENDING_REQUEST_IN_USE, 0);
          psp_store_u8(reg(R_SP) + NET_JOB_RESULT_RESULT, NET_JOB_RESULT_FAILED);
          psp_store_u16(reg(R_SP) + NET_JOB_RESULT_CODE, NET_CODE_TIMEOUT);
          reg(R_S2) = psp_load_u32(reg(R_S1) + NET_PENDING_REQUEST_CALLBACK);
          if (reg(R_S2) != 0) psp_store_u32(reg(R_SP) + NET_JOB_RESULT_WORD, psp_load_u32(reg(R_S1) + NET_PENDING_REQUEST_WORD));
          reg(R_A0) = reg(R_S1);
          reg(R_A1) = 0;
          reg(R_A2) = NET_PENDING_REQUEST_SIZE;
          KIT_CALL_NOADDR(2, memset);
          if (reg(R_S2) != 0) {
            reg(R_A0) = reg(R_SP);
            KIT_CALL_TO_NOADDR(3, reg(R_S2));
          }
        }
      }
    }
    reg(R_S0) += 1;
  } while (reg(R_S0) < NET_PENDING_REQUEST_COUNT);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
