// The host's handling of a leave request: exactly one leave reply (kind 18), 0x8031 when a
// ready member leaves while the member list is being distributed, else 0, with the member
// removed, the new count sent (kinds 24 and 27) and session events 16 and 17 raised when this
// station hosts and the sender is a member. A resent request answered already is recognised
// through the peer reply table. Also the reply handler that only finishes the message. Only
// with the CPU token.
#include "game/kit/prelude.h"

#include "game/eboot/netsess/net_session_work.h"

namespace game::eboot {
namespace {

// Frame of netsess_on_leave_request (96 bytes): the sender S at +0, the received header H at +8,
// two header copies at +28 and +48; the code in s0 (+72), the repeat flag in s1 (+76), ra at +92.
constexpr u32 FRAME = 96;
constexpr u32 S = 0;
constexpr u32 H = 8;
constexpr u32 COPY_A = 28;
constexpr u32 COPY_B = 48;

u32 frame(u32 offset) { return kit::reg(R_SP) + offset; }

}  // namespace

// 0x088b5568 netsess_on_leave_request
constexpr kit::frame_layout NETSESS_ON_LEAVE_REQUEST_FRAME{FRAME, {{R_RA, 92}, {R_S1, 76}, {R_S0, 72}}};
KIT_ENTRIES(netsess_on_leave_request);
KIT_BODY(netsess_on_leave_request) {
  KIT_BEGIN(netsess_on_leave_request);
  KIT_FRAME_OPEN(NETSESS_ON_LEAVE_REQUEST_FRAME);
  psp_store_u32(frame(S), 0);
  psp_store_u32(frame(S) + 4, 0);
  reg(R_A0) = frame(S);
  KIT_CALL_NOADDR(1, netsess_rx_sender_get);
  reg(R_A0) = frame(H);
  KIT_CALL_NOADDR(2, netsess_rx_header_get);
  reg(R_S1) = 0;
  if (psp_load_u8(frame(H) + NET_SESSION_HEADER_RESEND) != 0) {
    reg(R_A0) = NET_PEER_REPLY_RECORD_LEAVE;
    reg(R_A1) = frame(S);
    reg(R_A2) = frame(H);
    KIT_CALL_NOADDR(3, net_peer_record_matches);
    if (reg(R_V0) != 0) reg(R_S1) = 1;
  }
  reg(R_S0) = 0;
  if (psp_load_u8(NET_IS_HOST) != 0 && psp_load_u32(NET_SESSION_STATE) == NET_STATE_DISTRIBUTING) {
    reg(R_A0) = frame(S);
    KIT_CALL_NOADDR(4, netsess_member_ready_get);
    if (reg(R_V0) != 0) reg(R_S0) = NET_CODE_DISTRIBUTING;
  }
  if (reg(R_S0) == 0 && reg(R_S1) != 0) {
    reg(R_A0) = frame(S);
    KIT_CALL_NOADDR(5, netsess_member_missing);
    if (reg(R_V0) != 0) goto answer;  // carried out already: answered 0 again
  }
  if (reg(R_S0) != 0 || psp_load_u8(NET_IS_HOST) == 0) goto answer;
  reg(R_A0) = frame(S);
  KIT_CALL_NOADDR(6, netsess_member_table_remove);
  if (reg(R_V0) == 0) goto answer;
  reg(R_A0) = frame(S);
  KIT_CALL_NOADDR(7, netsess_keepalive_remove);
  KIT_CALL_NOADDR(8, netsess_member_count);
  psp_store_u8(NET_SESSION_STATUS + NET_STATUS_RECORD_MEMBERS, reg(R_V0));
  reg(R_A0) = frame(COPY_A);
  reg(R_A1) = frame(S);
  KIT_CALL_NOADDR(9, netsess_send_peer_notice);
  reg(R_A0) = frame(COPY_B);
  reg(R_A1) = psp_load_u8(NET_SESSION_STATUS + NET_STATUS_RECORD_MEMBERS);
  KIT_CALL_NOADDR(10, netsess_send_member_count);
  for (u32 k = 0; k < NET_ADDRESS_RECORD_SIZE; ++k) psp_store_u8(NETWORK_NOTICED_PEER + k, psp_load_u8(frame(S) + k));
  reg(R_A0) = NET_EVENT_MEMBER_LEFT;
  KIT_CALL_NOADDR(11, netsess_event_raise);
  for (u32 k = 0; k < NET_ADDRESS_RECORD_SIZE; ++k) psp_store_u8(NETWORK_REPORTED_ADDRESS + k, psp_load_u8(NET_LOBBY_STATE + k));
  psp_store_u8(NETWORK_REPORTED_COUNT, psp_load_u8(NET_SESSION_STATUS + NET_STATUS_RECORD_MEMBERS));
  reg(R_A0) = NET_EVENT_MEMBER_COUNT;
  KIT_CALL_NOADDR(12, netsess_event_raise);
answer:
  reg(R_A0) = frame(COPY_A);
  reg(R_A1) = frame(S);
  reg(R_A2) = reg(R_S0);
  KIT_CALL_NOADDR(13, netsess_send_leave_reply);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b5560 netsess_on_reply_done: finishes the message with no event.
KIT_BODY(netsess_on_reply_done) {
  KIT_ENTER(netsess_on_reply_done);
  reg(R_A0) = 0;
  KIT_TAIL(netsess_message_done);
}

}  // namespace game::eboot
