// The short session notices: the peer notice (kind 24: the lobby address and one station's), the
// count reply (kind 26: a header word and one byte, to one station) and the member-count notice
// (kind 27: the lobby address and the count). Only with the CPU token.
#include "game/kit/prelude.h"

#include "game/eboot/netsess/net_sender.h"
#include "game/eboot/netsess/net_session_work.h"

namespace game::eboot {
// 0x088b5edc netsess_send_peer_notice: a0 the header copy, a1 the station's address record.
KIT_ENTRIES(netsess_send_peer_notice);
KIT_BODY(netsess_send_peer_notice) {
  KIT_BEGIN(netsess_send_peer_notice);
  NETSESS_SENDER_BEGIN(9, 0, NETMSG_KIND_PEER_NOTICE);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = NET_LOBBY_STATE;
  KIT_CALL_NOADDR(1, netmsg_put_blob8);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(2, netmsg_put_blob8);
  NETSESS_SENDER_TRANSMIT(9);
  NETSESS_SENDER_END();
  KIT_END();
}

// 0x088b614c netsess_send_count_reply: a0 the header copy, a1 the station to answer, a2 the
// header word, a3 the byte.
KIT_ENTRIES(netsess_send_count_reply);
KIT_BODY(netsess_send_count_reply) {
  KIT_BEGIN(netsess_send_count_reply);
  NETSESS_SENDER_BEGIN(9, 1, NETMSG_KIND_COUNT_REPLY);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S3);
  KIT_CALL_NOADDR(1, netmsg_set_flags);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S4);
  KIT_CALL_NOADDR(2, netmsg_put_u8);
  NETSESS_SENDER_TRANSMIT(9);
  NETSESS_SENDER_END();
  KIT_END();
}

// 0x088b624c netsess_send_member_count: a0 the header copy, a1 the member count.
KIT_ENTRIES(netsess_send_member_count);
KIT_BODY(netsess_send_member_count) {
  KIT_BEGIN(netsess_send_member_count);
  NETSESS_SENDER_BEGIN(9, 0, NETMSG_KIND_MEMBER_COUNT);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = NET_LOBBY_STATE;
  KIT_CALL_NOADDR(1, netmsg_put_blob8);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(2, netmsg_put_u8);
  NETSESS_SENDER_TRANSMIT(9);
  NETSESS_SENDER_END();
  KIT_END();
}

}  // namespace game::eboot
