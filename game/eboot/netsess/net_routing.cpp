// The session layer's routing of one received packet: the header decoded into the context for
// the handlers and accessors, then the packet handed to the handler of its id and kind, checked
// against the requests waiting for an answer, refused with a short reply, or dropped. Only with
// the CPU token.
#include "game/kit/prelude.h"

#include "game/eboot/netsess/net_session_context.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {
namespace {

constexpr u32 KIND_REQUEST = 1;
constexpr u32 KIND_REPLY = 2;
constexpr u32 KIND_NOTICE = 16;
constexpr u32 ORIGIN_PEER = 2;
constexpr u32 SESSION_STATE_CLOSED = 2;  // routed by its own rules: requests refused
constexpr u32 STATUS_FAILURE_BIT = 0x8000;
constexpr u32 STATUS_REFUSED = 0x8006;

// NetRecvHandlerTable in the game's data: four parallel arrays of 38 entries, 40 bytes apart.
constexpr u32 HANDLER_ENTRIES = 38;

u32 ctx(u32 field) { return NET_LINK_STATE + field; }
u32 be16(u32 at) { return (psp_load_u8(at) << 8) | psp_load_u8(at + 1); }

}  // namespace

// 0x088ae988 netsess_message_route: a0 a complete packet (s0). Every packet is decoded, then
// routed by the session state, its origin and kind; the message id lives in s1 across the
// calls. 16-byte frame: ra at +12, s0 at +8, s1 at +4.
constexpr kit::frame_layout NETSESS_MESSAGE_ROUTE_FRAME{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}}};
KIT_ENTRIES(netsess_message_route);
KIT_BODY(netsess_message_route) {
  KIT_BEGIN(netsess_message_route);
  KIT_FRAME_OPEN(NETSESS_MESSAGE_ROUTE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = ctx(NET_SESSION_CONTEXT_RX_HEADER_COPY);
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = NET_SESSION_HEADER_SIZE;
  KIT_CALL_NOADDR(1, memcpy);
  psp_store_u8(ctx(NET_SESSION_CONTEXT_RX_ORIGIN), psp_load_u8(reg(R_S0) + 0));
  psp_store_u16(ctx(NET_SESSION_CONTEXT_RX_KIND), psp_load_u8(reg(R_S0) + 1));
  psp_store_u16(ctx(NET_SESSION_CONTEXT_RX_ID), be16(reg(R_S0) + 2));
  psp_store_u16(ctx(NET_SESSION_CONTEXT_RX_STATUS), be16(reg(R_S0) + 8));
  psp_store_u8(ctx(NET_SESSION_CONTEXT_RX_FAILED), (psp_load_u16(ctx(NET_SESSION_CONTEXT_RX_STATUS)) & STATUS_FAILURE_BIT) != 0 ? 0xFF : 0);
  psp_store_u16(ctx(NET_SESSION_CONTEXT_RX_SEQUENCE), be16(reg(R_S0) + 6));
  psp_store_u16(ctx(NET_SESSION_CONTEXT_RX_LENGTH), be16(reg(R_S0) + 4));
  reg(R_S1) = psp_load_u16(ctx(NET_SESSION_CONTEXT_RX_ID));
  reg(R_V1) = psp_load_u16(ctx(NET_SESSION_CONTEXT_RX_KIND));
  if (psp_load_u8(ctx(NET_SESSION_CONTEXT_STATE)) == SESSION_STATE_CLOSED) {
    if (psp_load_u8(ctx(NET_SESSION_CONTEXT_RX_ORIGIN)) != ORIGIN_PEER && reg(R_V1) == KIND_REQUEST) {
      reg(R_A0) = ctx(NET_SESSION_CONTEXT_RX_SENDER);
      reg(R_A1) = reg(R_S1);
      KIT_CALL_NOADDR(2, netsess_refuse_request);
    } else if (psp_load_u8(ctx(NET_SESSION_CONTEXT_RX_ORIGIN)) == ORIGIN_PEER && reg(R_V1) == KIND_NOTICE) {
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = KIND_NOTICE;
      KIT_CALL_NOADDR(3, netsess_handler_dispatch);
    }
  } else if (reg(R_V1) == KIND_REQUEST || reg(R_V1) == KIND_NOTICE) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = reg(R_V1);
    KIT_CALL_NOADDR(4, netsess_handler_dispatch);
    if (reg(R_V0) == 1) {
      reg(R_A0) = reg(R_S1);
      KIT_CALL_NOADDR(5, netsess_member_heard);
    }
  } else if (reg(R_V1) == KIND_REPLY) {
    // A reply only counts while its request is still waiting.
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = psp_load_u16(ctx(NET_SESSION_CONTEXT_RX_SEQUENCE));
    KIT_CALL_NOADDR(6, netsess_request_pending);
    if (reg(R_V0) == 0) {
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = KIND_REPLY;
      KIT_CALL_NOADDR(7, netsess_handler_dispatch);
      if (reg(R_V0) == 1) {
        reg(R_A0) = reg(R_S1);
        KIT_CALL_NOADDR(8, netsess_member_heard);
      }
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088aeb80 netsess_handler_dispatch: a0 message id, a1 kind -> v0 1 when a handler ran, 0
// when none matched. The first entry with that id and kind and a handler runs; one without a
// handler is passed over. The loop keeps the id in a2, the kind in v1, the entry index in t2
// and its four element addresses in t1 (id high), t0 (id low), a3 (kind) and a1 (handler),
// which is how the handler receives them. 16-byte frame: ra at +12.
constexpr kit::frame_layout NETSESS_HANDLER_DISPATCH_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(netsess_handler_dispatch, inner(0x088aebb4));
KIT_BODY(netsess_handler_dispatch) {
  KIT_BEGIN(netsess_handler_dispatch);
  KIT_FRAME_OPEN(NETSESS_HANDLER_DISPATCH_FRAME);
  reg(R_A2) = reg(R_A0) & 0xFFFF;
  reg(R_V1) = reg(R_A1) & 0xFF;
  reg(R_T2) = 0;
  reg(R_T1) = HANDLER_ID_HIGH;
  reg(R_T0) = HANDLER_ID_LOW;
  reg(R_A3) = HANDLER_KIND;
  reg(R_A1) = HANDLER_ADDRESS;
  KIT_LABEL(0x088aebb4);  // the table loop
next_entry:
  if (((psp_load_u8(reg(R_T1)) << 8) | psp_load_u8(reg(R_T0))) == reg(R_A2) &&
      psp_load_u8(reg(R_A3)) == reg(R_V1) && psp_load_u32(reg(R_A1)) != 0) {
    reg(R_A0) = reg(R_V1);
    KIT_CALL_TO_NOADDR(1, psp_load_u32(reg(R_A1)));
    reg(R_V0) = 1;
    goto done;
  }
  reg(R_T2) += 1;
  reg(R_T1) += 1;
  reg(R_T0) += 1;
  reg(R_A3) += 1;
  reg(R_A1) += 4;
  if (reg(R_T2) < HANDLER_ENTRIES) goto next_entry;
  reg(R_V0) = 0;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088aee04 netsess_refuse_request: a0 console address, a1 message id -> v0 what the send
// returns. Answers the current request with an empty reply of status 0x8006. The packet lives
// in s0, the id in s1, the address in s2; 48-byte frame: s0 at +0, s1 at +4, s2 at +8, ra at
// +12, which the shared epilogue at its end (0x088aeea4) releases for other functions too.
constexpr kit::frame_layout NETSESS_REFUSE_REQUEST_FRAME{48, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(netsess_refuse_request, inner(0x088aee80), inner(0x088aeea4));
KIT_BODY(netsess_refuse_request) {
  KIT_BEGIN(netsess_refuse_request);
  KIT_FRAME_OPEN(NETSESS_REFUSE_REQUEST_FRAME);
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  KIT_CALL_NOADDR(1, netsess_tx_packet);
  reg(R_S0) = reg(R_V0);
  reg(R_A0) = 1;
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(2, netsess_tx_set_dest);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(3, netsess_tx_begin_reply);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = STATUS_REFUSED;
  KIT_CALL_NOADDR(4, netsess_tx_set_status);
  reg(R_A0) = reg(R_S0);
  KIT_CALL(0x088aee78, netsess_tx_set_length);  // resumes at the tail
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(5, netsess_tx_send);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x088aeea4);  // the shared epilogue: entered with ra already restored
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
