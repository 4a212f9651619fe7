// The join reply (kind 16) and leave reply (kind 18), the host's answers with the result code in
// the header word, each recorded in its slot of the target's peer reply record once it reached
// the wire; and the leave request (kind 17) with the session serial. Only with the CPU token.
#include "game/kit/prelude.h"

#include "game/eboot/netsess/net_sender.h"
#include "game/eboot/netsess/net_session_work.h"

namespace game::eboot {
// A reply sender: a0 the header copy, a1 the target, a2 the code -> v0 the peer reply store's
// result after a transmission, else the negative send result. The header as sent is copied two
// bytes a pass (v1) from LOOP on, then recorded in SLOT.
#define NETSESS_REPLY_SENDER(KIND, SLOT, LOOP)                                                   \
  NETSESS_SENDER_BEGIN(9, 1, (KIND));                                                            \
  reg(R_A0) = reg(R_S1);                                                                         \
  reg(R_A1) = reg(R_S3);                                                                         \
  KIT_CALL_NOADDR(1, netmsg_set_flags);                                                          \
  reg(R_A0) = reg(R_S1);                                                                         \
  KIT_CALL_NOADDR(95, netmsg_set_length);                                                        \
  reg(R_A0) = reg(R_S1);                                                                         \
  KIT_CALL_NOADDR(96, netmsg_send);                                                              \
  reg(R_S5) = reg(R_V0);                                                                         \
  if (reg(R_S5) == 0) {                                                                          \
    reg(R_V1) = 0;                                                                               \
    do {                                                                                         \
      KIT_LABEL(LOOP);                                                                           \
      psp_store_u8(reg(R_SP) + netsess_sender::FRAME_COPY + 2 * reg(R_V1),                             \
                   psp_load_u8(reg(R_S1) + NET_PACKET_BUFFER_HEADER + 2 * reg(R_V1)));                 \
      psp_store_u8(reg(R_SP) + netsess_sender::FRAME_COPY + 2 * reg(R_V1) + 1,                         \
                   psp_load_u8(reg(R_S1) + NET_PACKET_BUFFER_HEADER + 2 * reg(R_V1) + 1));  /* raw: +1 the second byte of each pass of a byte-wise copy (two bytes a pass); no field is read */ \
      reg(R_V1) += 1;                                                                            \
    } while (reg(R_V1) < NET_SESSION_HEADER_SIZE / 2);                                              \
    reg(R_A0) = (SLOT);                                                                          \
    reg(R_A1) = reg(R_S2);                                                                       \
    reg(R_A2) = reg(R_SP) + netsess_sender::FRAME_COPY;                                                \
    KIT_CALL_NOADDR(2, net_peer_record_store);                                                   \
    reg(R_S5) = reg(R_V0);                                                                       \
  }                                                                                              \
  NETSESS_SENDER_END()

// 0x088b5380 netsess_send_join_reply
KIT_ENTRIES(netsess_send_join_reply, inner(0x088b5404));
KIT_BODY(netsess_send_join_reply) {
  KIT_BEGIN(netsess_send_join_reply);
  NETSESS_REPLY_SENDER(NETMSG_KIND_JOIN_REPLY, NET_PEER_REPLY_RECORD_JOIN, 0x088b5404);
  KIT_END();
}

// 0x088b57a0 netsess_send_leave_reply
KIT_ENTRIES(netsess_send_leave_reply, inner(0x088b5824));
KIT_BODY(netsess_send_leave_reply) {
  KIT_BEGIN(netsess_send_leave_reply);
  NETSESS_REPLY_SENDER(NETMSG_KIND_LEAVE_REPLY, NET_PEER_REPLY_RECORD_LEAVE, 0x088b5824);
  KIT_END();
}

// 0x088b5478 netsess_send_leave_request: a0 the header copy, a1 the target, a2 the serial.
KIT_ENTRIES(netsess_send_leave_request);
KIT_BODY(netsess_send_leave_request) {
  KIT_BEGIN(netsess_send_leave_request);
  NETSESS_SENDER_BEGIN(9, 1, NETMSG_KIND_LEAVE_REQUEST);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = reg(R_S3);
  KIT_CALL_NOADDR(1, netmsg_put_u16);
  NETSESS_SENDER_TRANSMIT(9);
  NETSESS_SENDER_END();
  KIT_END();
}

}  // namespace game::eboot
