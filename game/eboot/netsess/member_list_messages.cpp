// The member-list request (kind 19) and reply (kind 20): the host answers with its member
// table (or header word 0x8014 when it hosts nothing), and the requester keeps the list as the
// fetched member list, taking it over as its own member table when it is a member in state 2
// and the reply comes from its session's owner. Only with the CPU token.
#include "game/kit/prelude.h"

#include "game/eboot/netsess/net_sender.h"
#include "game/eboot/netsess/net_session_work.h"

namespace game::eboot {
namespace {

// The payload room of a message.
constexpr u32 PAYLOAD_ROOM = 768;

// A record's data length as sent: bounded to its field and to the payload room left after the
// length prefix and the ready byte, so that four members with full fields (773 bytes) still fit
// the 768-byte payload with the last one's data cut short.
u32 data_length_sent(u32 message, u32 record) {
  const u32 n = netsess_sender::bounded_length(record + NET_MEMBER_LARGE_LENGTH, NET_MEMBER_LARGE_ROOM);
  const u32 used = psp_load_u16(message + 2) + 2 + 1;
  const u32 room = used < PAYLOAD_ROOM ? PAYLOAD_ROOM - used : 0;
  return n < room ? n : room;
}

}  // namespace

// 0x088b5898 netsess_send_list_request: a0 the header copy, a1 the host's address -> v0 the
// send result.
KIT_ENTRIES(netsess_send_list_request);
KIT_BODY(netsess_send_list_request) {
  KIT_BEGIN(netsess_send_list_request);
  NETSESS_SENDER_BEGIN(9, 1, NETMSG_KIND_LIST_REQUEST);
  NETSESS_SENDER_TRANSMIT(9);
  NETSESS_SENDER_END();
  KIT_END();
}

// 0x088b5ac8 netsess_send_list_reply: a0 the header copy, a1 the station to answer, a2 the
// header word -> v0 the send result. With a word of 0 the payload is the count of occupied
// member slots and each of their records (the slot index in s4, which a3 is not needed for).
// The name and data lengths sent are bounded to their fields (and the data to the payload).
KIT_ENTRIES(netsess_send_list_reply);
KIT_BODY(netsess_send_list_reply) {
  KIT_BEGIN(netsess_send_list_reply);
  NETSESS_SENDER_BEGIN(9, 1, NETMSG_KIND_LIST_REPLY);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S3);
  KIT_CALL_NOADDR(1, netmsg_set_flags);
  if ((reg(R_S3) & 0xFFFF) == 0) {
    KIT_CALL_NOADDR(2, netsess_member_count);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = reg(R_V0) & 0xFF;
    KIT_CALL_NOADDR(3, netmsg_put_u8);
    for (reg(R_S4) = 0; reg(R_S4) < NET_TABLE_SLOTS; reg(R_S4) += 1) {
      reg(R_A0) = NET_HOST_MEMBERS + NET_MEMBER_SIZE * reg(R_S4);
      KIT_CALL_NOADDR(4, net_addr_is_set);
      if (reg(R_V0) == 0) continue;
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = NET_HOST_MEMBERS + NET_MEMBER_SIZE * reg(R_S4);
      KIT_CALL_NOADDR(5, netmsg_put_blob8);
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = NET_HOST_MEMBERS + NET_MEMBER_SIZE * reg(R_S4) + NET_MEMBER_SMALL;
      reg(R_A2) = netsess_sender::bounded_length(reg(R_A1) + NET_MEMBER_SMALL_ROOM, NET_MEMBER_SMALL_ROOM);
      KIT_CALL_NOADDR(6, netmsg_put_blob);
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = NET_HOST_MEMBERS + NET_MEMBER_SIZE * reg(R_S4) + NET_MEMBER_LARGE;
      reg(R_A2) = data_length_sent(reg(R_S1), NET_HOST_MEMBERS + NET_MEMBER_SIZE * reg(R_S4));
      KIT_CALL_NOADDR(7, netmsg_put_blob);
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = psp_load_u8(NET_HOST_MEMBERS + NET_MEMBER_SIZE * reg(R_S4) + NET_MEMBER_FLAG);
      KIT_CALL_NOADDR(8, netmsg_put_u8);
    }
  }
  NETSESS_SENDER_TRANSMIT(9);
  NETSESS_SENDER_END();
  KIT_END();
}

// 0x088b5a70 netsess_on_list_request: the header word is chosen before the sender is read (s0).
// Frame 48: the sender S at +0, the header copy (not used) at +16, s0 at +40, ra at +44.
constexpr kit::frame_layout NETSESS_ON_LIST_REQUEST_FRAME{48, {{R_RA, 44}, {R_S0, 40}}};
KIT_ENTRIES(netsess_on_list_request);
KIT_BODY(netsess_on_list_request) {
  KIT_BEGIN(netsess_on_list_request);
  KIT_FRAME_OPEN(NETSESS_ON_LIST_REQUEST_FRAME);
  reg(R_S0) = psp_load_u8(NET_IS_HOST) == 0 ? NET_CODE_NOT_HOSTING : 0;
  reg(R_A0) = reg(R_SP);
  KIT_CALL_NOADDR(1, netsess_rx_sender_get);
  reg(R_A0) = reg(R_SP) + 16;
  reg(R_A1) = reg(R_SP);
  reg(R_A2) = reg(R_S0);
  KIT_CALL_NOADDR(2, netsess_send_list_reply);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b5968 netsess_on_list_reply. A count above the list's four slots would write records
// past it, over the fields that follow: only four are read and the stored count says so.
// Frame 32: the sender S at +0, the read position in s0 (+16), the record index in s1 (+20),
// the count in s2 (+24), ra at +28.
constexpr kit::frame_layout NETSESS_ON_LIST_REPLY_FRAME{32, {{R_RA, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};
KIT_ENTRIES(netsess_on_list_reply);
KIT_BODY(netsess_on_list_reply) {
  KIT_BEGIN(netsess_on_list_reply);
  KIT_FRAME_OPEN(NETSESS_ON_LIST_REPLY_FRAME);
  KIT_CALL_NOADDR(1, netmsg_rx_buffer);
  reg(R_S0) = reg(R_V0);
  reg(R_A0) = 0;
  KIT_CALL_NOADDR(2, netsess_rx_status_flag_differs);
  if (reg(R_V0) == 0) {
    reg(R_A0) = reg(R_SP);
    KIT_CALL_NOADDR(3, netsess_rx_sender_get);
    reg(R_A0) = NETWORK_FETCHED_COUNT;
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(4, netmsg_get_u8);
    reg(R_S0) = reg(R_V0);
    reg(R_S2) = psp_load_u8(NETWORK_FETCHED_COUNT);
    if (reg(R_S2) > NET_TABLE_SLOTS) {
      reg(R_S2) = NET_TABLE_SLOTS;
      psp_store_u8(NETWORK_FETCHED_COUNT, NET_TABLE_SLOTS);
    }
    for (reg(R_S1) = 0; reg(R_S1) < reg(R_S2); reg(R_S1) += 1) {
      reg(R_A0) = NETWORK_FETCHED_LIST + NET_MEMBER_SIZE * reg(R_S1);
      reg(R_A1) = reg(R_S0);
      KIT_CALL_NOADDR(5, netmsg_get_addr);
      reg(R_A0) = NETWORK_FETCHED_LIST + NET_MEMBER_SIZE * reg(R_S1) + NET_MEMBER_SMALL;
      reg(R_A1) = reg(R_V0);
      KIT_CALL_NOADDR(6, netmsg_get_var18);
      reg(R_A0) = NETWORK_FETCHED_LIST + NET_MEMBER_SIZE * reg(R_S1) + NET_MEMBER_LARGE;
      reg(R_A1) = reg(R_V0);
      KIT_CALL_NOADDR(7, netmsg_get_var160);
      reg(R_A0) = NETWORK_FETCHED_LIST + NET_MEMBER_SIZE * reg(R_S1) + NET_MEMBER_FLAG;
      reg(R_A1) = reg(R_V0);
      KIT_CALL_NOADDR(8, netmsg_get_u8);
      reg(R_S0) = reg(R_V0);
    }
    if (psp_load_u8(NET_IS_HOST) == 0 && psp_load_u32(NET_SESSION_STATE) == NET_STATE_IN_SESSION) {
      reg(R_A0) = reg(R_SP);
      KIT_CALL_NOADDR(9, netsess_mac_is_not_host);
      if (reg(R_V0) == 0) {
        reg(R_A0) = NET_HOST_MEMBERS;
        reg(R_A1) = NETWORK_FETCHED_LIST;
        reg(R_A2) = NET_LIST_RECORDS_SIZE;
        KIT_CALL_NOADDR(10, memcpy);
      }
    }
  }
  reg(R_A0) = 0;
  KIT_CALL_NOADDR(11, netsess_message_done);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
