// The member-joined notice (kind 23: the new member's address, name field and data field, to
// the default target) and its handler, which keeps the announced member in the noticed-peer
// record and raises event 15 when the notice names another station and comes from the owner of
// the own status record. Only with the CPU token.
#include "game/kit/prelude.h"

#include "game/eboot/netsess/net_sender.h"
#include "game/eboot/netsess/net_session_work.h"

namespace game::eboot {
// 0x088b5c30 netsess_send_member_joined: a0 the header copy, a1 the address record, a2 the name
// field (length at +18), a3 the data field (length at +160) -> v0 the send result. The lengths
// sent are bounded to the fields' 18 and 160 bytes: a length a received message declared is
// stored as it came, and sent as it stands it would carry the bytes past the field.
KIT_ENTRIES(netsess_send_member_joined);
KIT_BODY(netsess_send_member_joined) {
  KIT_BEGIN(netsess_send_member_joined);
  NETSESS_SENDER_BEGIN(9, 0, NETMSG_KIND_MEMBER_JOINED);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(1, netmsg_put_blob8);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S3);
  reg(R_A2) = netsess_sender::bounded_length(reg(R_S3) + NET_MEMBER_SMALL_ROOM, NET_MEMBER_SMALL_ROOM);
  KIT_CALL_NOADDR(2, netmsg_put_blob);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S4);
  reg(R_A2) = netsess_sender::bounded_length(reg(R_S4) + NET_MEMBER_LARGE_ROOM, NET_MEMBER_LARGE_ROOM);
  KIT_CALL_NOADDR(3, netmsg_put_blob);
  NETSESS_SENDER_TRANSMIT(9);
  NETSESS_SENDER_END();
  KIT_END();
}

// 0x088b5d3c netsess_on_member_joined. Frame 224: the member record M at +0, the sender S at
// +200, the read position in s0 (+208), ra at +220.
constexpr kit::frame_layout NETSESS_ON_MEMBER_JOINED_FRAME{224, {{R_RA, 220}, {R_S0, 208}}};
KIT_ENTRIES(netsess_on_member_joined);
KIT_BODY(netsess_on_member_joined) {
  KIT_BEGIN(netsess_on_member_joined);
  KIT_FRAME_OPEN(NETSESS_ON_MEMBER_JOINED_FRAME);
  KIT_CALL_NOADDR(1, netmsg_rx_buffer);
  reg(R_S0) = reg(R_V0);
  reg(R_A0) = reg(R_SP) + 200;
  KIT_CALL_NOADDR(2, netsess_rx_sender_get);
  reg(R_A0) = reg(R_SP);
  reg(R_A1) = 0;
  reg(R_A2) = NET_MEMBER_SIZE;
  KIT_CALL_NOADDR(3, memset);
  reg(R_A0) = reg(R_SP);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(4, netmsg_get_addr);
  reg(R_A0) = reg(R_SP) + NET_MEMBER_SMALL;
  reg(R_A1) = reg(R_V0);
  KIT_CALL_NOADDR(5, netmsg_get_var18);
  reg(R_A0) = reg(R_SP) + NET_MEMBER_LARGE;
  reg(R_A1) = reg(R_V0);
  KIT_CALL_NOADDR(6, netmsg_get_var160);
  reg(R_A0) = reg(R_SP);
  KIT_CALL_NOADDR(7, net_addr_is_not_own);
  if (reg(R_V0) != 0) {
    reg(R_A0) = NET_SESSION_STATUS;
    reg(R_A1) = reg(R_SP) + 200;
    KIT_CALL_NOADDR(8, net_addr_differs);
    if (reg(R_V0) == 0) {
      for (u32 k = 0; k < NET_MEMBER_SIZE; ++k) {
        if (k == 30 || k == 31) continue;  // padding: not written
        psp_store_u8(NETWORK_NOTICED_PEER + k, psp_load_u8(reg(R_SP) + k));
      }
      reg(R_A0) = NET_EVENT_MEMBER_JOINED;
      KIT_CALL_NOADDR(9, netsess_message_done);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
