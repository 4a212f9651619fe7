// The join request (kind 15) a joining station sends to the session's owner, and the owner's
// handling of it: exactly one join reply (kind 16) with the result code, and for an admitted
// station its member record in the member table, the new count, the member-joined and
// member-count notices and session events 15 and 17. A resent request that was answered already
// is recognised through the peer reply table. Also the reply handler that only finishes the
// message. Only with the CPU token.
#include "game/kit/prelude.h"

#include "game/eboot/netsess/net_sender.h"
#include "game/eboot/netsess/net_session_work.h"

namespace game::eboot {
namespace {

// Frame of netsess_on_join_request (304 bytes): the requester's record R at +0, the join
// parameter buffer J at +200, the requested serial at +224, the received header H at +228, two
// header copies for the notices at +248 and +268; the read position and then the code in s0
// (+288), the repeat flag in s1 (+292), ra at +300.
constexpr u32 FRAME = 304;
constexpr u32 R = 0;
constexpr u32 J = 200;
constexpr u32 SERIAL = 224;
constexpr u32 H = 228;
constexpr u32 COPY_A = 248;
constexpr u32 COPY_B = 268;

u32 frame(u32 offset) { return kit::reg(R_SP) + offset; }

}  // namespace

// 0x088b4e54 netsess_send_join_request: a0 the header copy, a1 the target, a2 the join parameter
// record, a3 the serial -> v0 the send result.
KIT_ENTRIES(netsess_send_join_request);
KIT_BODY(netsess_send_join_request) {
  KIT_BEGIN(netsess_send_join_request);
  NETSESS_SENDER_BEGIN(9, 1, NETMSG_KIND_JOIN_REQUEST);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S4);
  KIT_CALL_NOADDR(1, netmsg_put_u16);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S3);
  reg(R_A2) = psp_load_u16(reg(R_S3) + NET_JOIN_PARAMS_LENGTH);
  KIT_CALL_NOADDR(2, netmsg_put_blob);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = NET_LOBBY_STATE + NET_MEMBER_SMALL;
  KIT_CALL_NOADDR(3, netmsg_put_var18);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = NET_LOBBY_STATE + NET_MEMBER_LARGE;
  KIT_CALL_NOADDR(4, netmsg_put_var160);
  NETSESS_SENDER_TRANSMIT(9);
  NETSESS_SENDER_END();
  KIT_END();
}

// 0x088b4fac netsess_on_join_request
constexpr kit::frame_layout NETSESS_ON_JOIN_REQUEST_FRAME{FRAME, {{R_RA, 300}, {R_S1, 292}, {R_S0, 288}}};
KIT_ENTRIES(netsess_on_join_request);
KIT_BODY(netsess_on_join_request) {
  KIT_BEGIN(netsess_on_join_request);
  KIT_FRAME_OPEN(NETSESS_ON_JOIN_REQUEST_FRAME);
  KIT_CALL_NOADDR(1, netmsg_rx_buffer);
  reg(R_S0) = reg(R_V0);
  reg(R_A0) = frame(R);
  reg(R_A1) = 0;
  reg(R_A2) = NET_MEMBER_SIZE;
  KIT_CALL_NOADDR(2, memset);
  reg(R_A0) = frame(J);
  reg(R_A1) = 0;
  reg(R_A2) = NET_JOIN_PARAMS_SIZE;
  KIT_CALL_NOADDR(3, memset);
  reg(R_A0) = frame(R);
  KIT_CALL_NOADDR(4, netsess_rx_sender_get);
  reg(R_A0) = frame(SERIAL);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(5, netmsg_get_u16);
  reg(R_A0) = frame(J);
  reg(R_A1) = NET_JOIN_PARAMS_DATA_ROOM;
  reg(R_A2) = reg(R_V0);
  KIT_CALL_NOADDR(6, netmsg_get_blob);
  reg(R_A0) = frame(R + NET_MEMBER_SMALL);
  reg(R_A1) = reg(R_V0);
  KIT_CALL_NOADDR(7, netmsg_get_var18);
  reg(R_A0) = frame(R + NET_MEMBER_LARGE);
  reg(R_A1) = reg(R_V0);
  KIT_CALL_NOADDR(8, netmsg_get_var160);
  reg(R_A0) = frame(H);
  KIT_CALL_NOADDR(9, netsess_rx_header_get);
  // A repeat only when the requester resent it and slot 0 holds this sequence number.
  reg(R_S1) = 0;
  if (psp_load_u8(frame(H) + NET_SESSION_HEADER_RESEND) != 0) {
    reg(R_A0) = NET_PEER_REPLY_RECORD_JOIN;
    reg(R_A1) = frame(R);
    reg(R_A2) = frame(H);
    KIT_CALL_NOADDR(10, net_peer_record_matches);
    if (reg(R_V0) != 0) reg(R_S1) = 1;
  }
  // The session checks, in order; the first that fails gives the answer.
  reg(R_S0) = 0;
  if (psp_load_u8(NET_IS_HOST) == 0) {
    reg(R_S0) = NET_CODE_NOT_HOSTING;
  } else if (psp_load_u32(NET_SESSION_STATE) == NET_STATE_DISTRIBUTING) {
    reg(R_S0) = NET_CODE_DISTRIBUTING;
  } else if (psp_load_u16(frame(SERIAL)) != psp_load_u16(NET_SESSION_STATUS + NET_STATUS_RECORD_SERIAL)) {
    reg(R_S0) = NET_CODE_NOT_HOSTING;
  } else {
    reg(R_A0) = frame(J);
    reg(R_A1) = NETWORK_JOIN_PARAMS;
    reg(R_A2) = NET_JOIN_PARAMS_DATA_ROOM;
    KIT_CALL_NOADDR(11, memcmp);
    if (reg(R_V0) != 0) reg(R_S0) = NET_CODE_PARAMS_DIFFER;
  }
  if (reg(R_S0) != 0) goto answer;
  reg(R_A0) = frame(R);
  KIT_CALL_NOADDR(12, netsess_member_missing);
  if (reg(R_V0) == 0) {
    // Already a member: a first request is refused, a repeat of one carried out answered 0.
    if (reg(R_S1) == 0) reg(R_S0) = NET_CODE_REFUSED;
    goto answer;
  }
  if (psp_load_u8(NET_SESSION_STATUS + NET_STATUS_RECORD_MEMBERS) >= psp_load_u8(NET_SESSION_STATUS + NET_STATUS_RECORD_MEMBER_LIMIT)) {
    reg(R_S0) = NET_CODE_FULL;
    goto answer;
  }
  reg(R_A0) = frame(R);
  KIT_CALL_NOADDR(13, netsess_member_add);
  reg(R_A0) = frame(R);
  KIT_CALL_NOADDR(14, netsess_keepalive_add);
  KIT_CALL_NOADDR(15, netsess_member_count);
  psp_store_u8(NET_SESSION_STATUS + NET_STATUS_RECORD_MEMBERS, reg(R_V0));
  reg(R_A0) = frame(COPY_A);
  reg(R_A1) = frame(R);
  reg(R_A2) = frame(R + NET_MEMBER_SMALL);
  reg(R_A3) = frame(R + NET_MEMBER_LARGE);
  KIT_CALL_NOADDR(16, netsess_send_member_joined);
  reg(R_A0) = frame(COPY_B);
  reg(R_A1) = psp_load_u8(NET_SESSION_STATUS + NET_STATUS_RECORD_MEMBERS);
  KIT_CALL_NOADDR(17, netsess_send_member_count);
  for (u32 k = 0; k < NET_MEMBER_SIZE; ++k) {
    if (k == 30 || k == 31) continue;  // the noticed-peer record's padding keeps its bytes
    psp_store_u8(NETWORK_NOTICED_PEER + k, psp_load_u8(frame(R) + k));
  }
  reg(R_A0) = NET_EVENT_MEMBER_JOINED;
  KIT_CALL_NOADDR(18, netsess_event_raise);
  for (u32 k = 0; k < NET_ADDRESS_RECORD_SIZE; ++k) psp_store_u8(NETWORK_REPORTED_ADDRESS + k, psp_load_u8(NET_LOBBY_STATE + k));
  psp_store_u8(NETWORK_REPORTED_COUNT, psp_load_u8(NET_SESSION_STATUS + NET_STATUS_RECORD_MEMBERS));
  reg(R_A0) = NET_EVENT_MEMBER_COUNT;
  KIT_CALL_NOADDR(19, netsess_event_raise);
  reg(R_S0) = 0;
answer:
  reg(R_A0) = frame(COPY_A);
  reg(R_A1) = frame(R);
  reg(R_A2) = reg(R_S0);
  KIT_CALL_NOADDR(20, netsess_send_join_reply);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b4fa4 netsess_on_reply_complete: finishes the message with no event; a reply completes
// the pending request with its sequence number.
KIT_BODY(netsess_on_reply_complete) {
  KIT_ENTER(netsess_on_reply_complete);
  reg(R_A0) = 0;
  KIT_TAIL(netsess_message_done);
}

}  // namespace game::eboot
