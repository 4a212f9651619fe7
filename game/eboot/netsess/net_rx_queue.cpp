// The session's receive queue: datagrams taken from the ad hoc layer one at a time while the
// queue is empty, kept only when another console sent them on the session port to this console
// or to the group address, and handed out one session message per call with the head message
// always at the queue's first byte. Only with the CPU token, from the receive loop.
#include "game/kit/prelude.h"

#include "game/eboot/netsess/net_link_state.h"

namespace game::eboot {
namespace {

// The 64-byte frame, released by the shared epilogue: ra at +28, s4 +24, s3 +20, s2 +16, s1 +12,
// s0 +8; the group address at sp+32, the source address at sp+40, the source port at sp+48.
constexpr u32 GROUP_AT = 32;
constexpr u32 SOURCE_AT = 40;
constexpr u32 PORT_AT = 48;
constexpr u32 INCOMPLETE = 0xFFFFFFFF;  // status -1

// The size of the message at the queue's head: its payload length + 20.
u32 head_size() {
  return ((psp_load_u8(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_QUEUE + 4) << 8) | psp_load_u8(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_QUEUE + 5)) + NET_SESSION_HEADER_SIZE;
}

}  // namespace

// 0x088afc28 netsess_rx_queue_reset
KIT_BODY(netsess_rx_queue_reset) {
  KIT_ENTER(netsess_rx_queue_reset);
  psp_store_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_FILL, 0);
  KIT_RETURN();
}

// 0x088afc34 netsess_rx_next: a0 PDP socket (s0), a1 session port (s1), a2 i32 status (s2) -> v0
// the queue (a whole message at its head, status 0) or 0 with status 0 (nothing pending), the
// receive's negative error, or -1 (the queue holds an incomplete message: every later call says
// so again until the queue is reset).
constexpr kit::frame_layout NETSESS_RX_NEXT_FRAME{
    64, {{R_RA, 28}, {R_S4, 24}, {R_S3, 20}, {R_S2, 16}, {R_S1, 12}, {R_S0, 8}}};
KIT_ENTRIES(netsess_rx_next, inner(0x088afc6c), inner(0x088afd3c), inner(0x088afe58));
KIT_BODY(netsess_rx_next) {
  KIT_BEGIN(netsess_rx_next);
  KIT_FRAME_OPEN(NETSESS_RX_NEXT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_T0) = 3;  // pairs left
  reg(R_T1) = NETSESS_GROUP_ADDRESS;
  reg(R_T2) = reg(R_SP) + GROUP_AT;
  KIT_LABEL(0x088afc6c);  // netsess_rx_next_tail: the copy, then the head message dropped
  do {
    psp_store_u8(reg(R_T2), psp_load_u8(reg(R_T1)));
    psp_store_u8(reg(R_T2) + 1, psp_load_u8(reg(R_T1) + 1));
    reg(R_T1) += 2;
    reg(R_T2) += 2;
    reg(R_T0) -= 1;
  } while (kit::as_signed(reg(R_T0)) > 0);
  if (psp_load_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_FILL) != 0) {
    reg(R_S3) = head_size();
    if (psp_load_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_FILL) < reg(R_S3)) {
      psp_store_u32(reg(R_S2), INCOMPLETE);
      reg(R_V0) = 0;
      goto out;
    }
    psp_store_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_FILL, psp_load_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_FILL) - reg(R_S3));
    if (psp_load_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_FILL) != 0) {
      reg(R_A0) = NET_LINK_STATE + NET_SESSION_CONTEXT_RX_QUEUE;
      reg(R_A1) = NET_LINK_STATE + NET_SESSION_CONTEXT_RX_QUEUE + reg(R_S3);
      reg(R_A2) = psp_load_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_FILL);
      KIT_CALL_NOADDR(1, memmove);
      // The sender slot keeps the datagram these messages came in.
      if (psp_load_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_FILL) < head_size()) {
        psp_store_u32(reg(R_S2), INCOMPLETE);
        reg(R_V0) = 0;
      } else {
        psp_store_u32(reg(R_S2), 0);
        reg(R_V0) = NET_LINK_STATE + NET_SESSION_CONTEXT_RX_QUEUE;
      }
      goto out;
    }
  }
  for (;;) {
    KIT_LABEL(0x088afd3c);  // netsess_rx_fetch: the queue is empty here
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_SP) + SOURCE_AT;
    reg(R_A2) = reg(R_SP) + PORT_AT;
    reg(R_A3) = NET_LINK_STATE + NET_SESSION_CONTEXT_RX_QUEUE;
    reg(R_T0) = NET_SESSION_CONTEXT_RX_QUEUE_CAPACITY;
    KIT_CALL_NOADDR(2, net_dgram_recv);
    reg(R_S4) = reg(R_V0);
    if (kit::as_signed(reg(R_S4)) <= 0) {
      psp_store_u32(reg(R_S2), reg(R_S4));  // 0: nothing pending; negative: the error
      reg(R_V0) = 0;
      goto out;
    }
    reg(R_A0) = reg(R_SP) + SOURCE_AT;
    reg(R_A1) = NET_LINK_STATE + NET_SESSION_CONTEXT_OWN_MAC;
    reg(R_A2) = 6;
    KIT_CALL_NOADDR(3, memcmp);
    if (reg(R_V0) == 0) continue;  // our own datagram
    reg(R_A0) = NET_LINK_STATE + NET_SESSION_CONTEXT_RX_QUEUE + 10;
    reg(R_A1) = reg(R_SP) + GROUP_AT;
    reg(R_A2) = 6;
    KIT_CALL_NOADDR(4, memcmp);
    if (reg(R_V0) != 0) {
      reg(R_A0) = NET_LINK_STATE + NET_SESSION_CONTEXT_RX_QUEUE + 10;
      reg(R_A1) = NET_LINK_STATE + NET_SESSION_CONTEXT_OWN_MAC;
      reg(R_A2) = 6;
      KIT_CALL_NOADDR(5, memcmp);
      if (reg(R_V0) != 0) continue;  // addressed to another console
    }
    if (psp_load_u16(reg(R_SP) + PORT_AT) != (reg(R_S1) & 0xFFFF)) continue;
    psp_store_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_FILL, psp_load_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_FILL) + reg(R_S4));
    if (psp_load_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_FILL) < head_size()) {
      psp_store_u32(reg(R_S2), INCOMPLETE);  // the bytes stay counted
      reg(R_V0) = 0;
      goto out;
    }
    psp_store_u32(reg(R_S2), 0);
    for (u32 k = 0; k < 6; ++k) psp_store_u8(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_SENDER + k, psp_load_u8(reg(R_SP) + SOURCE_AT + k));
    reg(R_V0) = NET_LINK_STATE + NET_SESSION_CONTEXT_RX_QUEUE;
    goto out;
  }
out:
  KIT_LABEL(0x088afe58);  // net_epilogue_s0_s4
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
