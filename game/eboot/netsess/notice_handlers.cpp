// The handlers of the short session notices: the peer notice (the member that left, from the
// owner), the count reply and the member-count notice (the reported station and count), and the
// count query, answered with the member count. Only with the CPU token.
#include "game/kit/prelude.h"

#include "game/eboot/netsess/net_session_work.h"

namespace game::eboot {
// 0x088b5fc8 netsess_on_peer_notice: accepted when it names another station and comes from the
// owner of the own status record. The local address record is cleared before it is read, so a
// field shorter than 6 bytes leaves zeros. Frame 32: the sender S at +0, the address A at +8,
// ra at +28.
constexpr kit::frame_layout NETSESS_ON_PEER_NOTICE_FRAME{32, {{R_RA, 28}}};
KIT_ENTRIES(netsess_on_peer_notice);
KIT_BODY(netsess_on_peer_notice) {
  KIT_BEGIN(netsess_on_peer_notice);
  KIT_FRAME_OPEN(NETSESS_ON_PEER_NOTICE_FRAME);
  reg(R_A0) = reg(R_SP);
  KIT_CALL_NOADDR(1, netsess_rx_sender_get);
  psp_store_u32(reg(R_SP) + 8, 0);
  psp_store_u32(reg(R_SP) + 12, 0);
  KIT_CALL_NOADDR(2, netmsg_rx_buffer);
  reg(R_A0) = reg(R_SP) + 8;
  reg(R_A1) = reg(R_V0);
  KIT_CALL_NOADDR(3, netmsg_get_addr);
  reg(R_A0) = reg(R_SP) + 8;
  KIT_CALL_NOADDR(4, net_addr_is_not_own);
  if (reg(R_V0) != 0) {
    reg(R_A0) = NET_SESSION_STATUS;
    reg(R_A1) = reg(R_SP);
    KIT_CALL_NOADDR(5, net_addr_differs);
    if (reg(R_V0) == 0) {
      reg(R_A0) = NETWORK_NOTICED_PEER;
      reg(R_A1) = 0;
      reg(R_A2) = NET_MEMBER_SIZE;
      KIT_CALL_NOADDR(6, memset);
      for (u32 k = 0; k < NET_ADDRESS_RECORD_MAC_SIZE; ++k) psp_store_u8(NETWORK_NOTICED_PEER + k, psp_load_u8(reg(R_SP) + 8 + k));
      reg(R_A0) = NET_EVENT_MEMBER_LEFT;
      KIT_CALL_NOADDR(7, netsess_message_done);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA{16, {{R_RA, 12}}};

// 0x088b608c netsess_on_count_reply: a reply whose header word has its top bit clear records
// its sender and count; either way the message is finished with no event.
KIT_ENTRIES(netsess_on_count_reply);
KIT_BODY(netsess_on_count_reply) {
  KIT_BEGIN(netsess_on_count_reply);
  KIT_FRAME_OPEN(FRAME16_RA);
  reg(R_A0) = 0;
  KIT_CALL_NOADDR(1, netsess_rx_status_flag_differs);
  if (reg(R_V0) == 0) {
    reg(R_A0) = NETWORK_REPORTED_ADDRESS;
    KIT_CALL_NOADDR(2, netsess_rx_sender_get);
    KIT_CALL_NOADDR(3, netmsg_rx_buffer);
    reg(R_A0) = NETWORK_REPORTED_COUNT;
    reg(R_A1) = reg(R_V0);
    KIT_CALL_NOADDR(4, netmsg_get_u8);
  }
  reg(R_A0) = 0;
  KIT_CALL_NOADDR(5, netsess_message_done);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b60e8 netsess_on_count_query: answered with header word 0 and the member count. Frame
// 48: the sender T at +0, the header copy (not used) at +16, ra at +44.
constexpr kit::frame_layout NETSESS_ON_COUNT_QUERY_FRAME{48, {{R_RA, 44}}};
KIT_ENTRIES(netsess_on_count_query);
KIT_BODY(netsess_on_count_query) {
  KIT_BEGIN(netsess_on_count_query);
  KIT_FRAME_OPEN(NETSESS_ON_COUNT_QUERY_FRAME);
  reg(R_A0) = reg(R_SP);
  KIT_CALL_NOADDR(1, netsess_rx_sender_get);
  KIT_CALL_NOADDR(2, netsess_member_count);
  reg(R_A3) = reg(R_V0) & 0xFF;
  reg(R_A0) = reg(R_SP) + 16;
  reg(R_A1) = reg(R_SP);
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(3, netsess_send_count_reply);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b6338 netsess_on_member_count: the reported station and count; the own status record's
// member count follows when the notice comes from its owner. Event 17 either way.
KIT_ENTRIES(netsess_on_member_count);
KIT_BODY(netsess_on_member_count) {
  KIT_BEGIN(netsess_on_member_count);
  KIT_FRAME_OPEN(FRAME16_RA);
  KIT_CALL_NOADDR(1, netmsg_rx_buffer);
  reg(R_A0) = NETWORK_REPORTED_ADDRESS;
  reg(R_A1) = reg(R_V0);
  KIT_CALL_NOADDR(2, netmsg_get_addr);
  reg(R_A0) = NETWORK_REPORTED_COUNT;
  reg(R_A1) = reg(R_V0);
  KIT_CALL_NOADDR(3, netmsg_get_u8);
  reg(R_A0) = NETWORK_REPORTED_ADDRESS;
  KIT_CALL_NOADDR(4, netsess_mac_is_not_host);
  if (reg(R_V0) == 0) psp_store_u8(NET_SESSION_STATUS + NET_STATUS_RECORD_MEMBERS, psp_load_u8(NETWORK_REPORTED_COUNT));
  reg(R_A0) = NET_EVENT_MEMBER_COUNT;
  KIT_CALL_NOADDR(5, netsess_message_done);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
