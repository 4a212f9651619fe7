// The session layer's name-and-data messages: the four handlers that decode the message being
// handled into the short or long receive record and deliver its session event, and the two
// sends, a type-10 broadcast and a type-12 message to one console. Only with the CPU token.
#include "game/kit/prelude.h"

#include "game/eboot/netsess/net_session_context.h"
#include "game_records/eboot/peer_message.h"

namespace game::eboot {
namespace {

constexpr u32 MESSAGE_TYPE_BROADCAST = 10;
constexpr u32 MESSAGE_TYPE_DIRECT = 12;

// The handlers' 16-byte frame: ra at +12, s0 (the read position) at +8.

constexpr kit::frame_layout HANDLER_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};

}  // namespace

// A handler's body: the record cleared, the sender, the name, the data length at K and the
// data cut to the record's room, then the event. Neither length is checked against the
// payload's own length; only the copies are limited.
#define NETSESS_RECV_MESSAGE(RECORD, SIZE, LIMIT, LENGTH_AT, EVENT)  \
  KIT_FRAME_OPEN(HANDLER_FRAME);                                     \
  KIT_CALL_NOADDR(1, netsess_rx_payload);                            \
  reg(R_S0) = reg(R_V0);                                             \
  reg(R_A0) = (RECORD);                                              \
  reg(R_A1) = 0;                                                     \
  reg(R_A2) = (SIZE);                                                \
  KIT_CALL_NOADDR(2, memset);                                        \
  reg(R_A0) = (RECORD);                                              \
  KIT_CALL_NOADDR(3, netsess_rx_sender_copy);                        \
  reg(R_A0) = (RECORD) + NET_SHORT_MESSAGE_NAME;                           \
  reg(R_A1) = reg(R_S0);                                             \
  KIT_CALL_NOADDR(4, netsess_read_name);                             \
  reg(R_S0) = reg(R_V0);                                             \
  reg(R_A0) = (RECORD) + (LENGTH_AT);                                \
  reg(R_A1) = reg(R_S0);                                             \
  KIT_CALL_NOADDR(5, netsess_read_be16);                             \
  reg(R_A0) = (RECORD) + NET_SHORT_MESSAGE_DATA;                           \
  reg(R_A1) = (LIMIT);                                               \
  reg(R_A2) = reg(R_S0);                                             \
  KIT_CALL_NOADDR(6, netsess_read_blob);                             \
  reg(R_A0) = (EVENT);                                               \
  KIT_CALL_NOADDR(7, netsess_msg_deliver);                           \
  KIT_FRAME_RETURN()

// A send's body after the packet (s0) and the payload (s1) are known: destination, header of
// the type, own name, the payload's data, length, and the send, whose result stays in v0.
#define NETSESS_SEND_NAMED(MODE, MAC, TYPE)                       \
  reg(R_A0) = (MODE);                                             \
  reg(R_A1) = (MAC);                                              \
  KIT_CALL_NOADDR(2, netsess_tx_set_dest);                        \
  reg(R_A0) = reg(R_S0);                                          \
  reg(R_A1) = (TYPE);                                             \
  KIT_CALL_NOADDR(3, netsess_tx_begin);                           \
  reg(R_A0) = reg(R_S0);                                          \
  reg(R_A1) = NET_LOBBY_SMALL;                            \
  KIT_CALL_NOADDR(4, netsess_tx_put_name);                        \
  reg(R_A0) = reg(R_S0);                                          \
  reg(R_A1) = reg(R_S1);                                          \
  reg(R_A2) = psp_load_u16(reg(R_S1) + PEER_MESSAGE_LENGTH);       \
  KIT_CALL_NOADDR(5, netsess_tx_put_blob);                        \
  reg(R_A0) = reg(R_S0);                                          \
  KIT_CALL_NOADDR(6, netsess_tx_set_length);                      \
  reg(R_A0) = reg(R_S0);                                          \
  KIT_CALL_NOADDR(7, netsess_tx_send)

// 0x088ae514 netsess_recv_short_event8
KIT_ENTRIES(netsess_recv_short_event8);
KIT_BODY(netsess_recv_short_event8) {
  KIT_BEGIN(netsess_recv_short_event8);
  NETSESS_RECV_MESSAGE(NET_SHORT_MESSAGE, NET_SHORT_MESSAGE_SIZE, NET_SHORT_MESSAGE_DATA_ROOM,
                       NET_SHORT_MESSAGE_DATA_LENGTH, 8);
  KIT_END();
}

// 0x088ae598 netsess_broadcast_type10: a0 NetOutPayload (s1) -> v0 what the send returns (0
// queued, negative when the queue had no room). The packet lives in s0; 16-byte frame: ra at
// +12, s0 at +8, s1 at +4.
constexpr kit::frame_layout NETSESS_BROADCAST_TYPE10_FRAME{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}}};
KIT_ENTRIES(netsess_broadcast_type10);
KIT_BODY(netsess_broadcast_type10) {
  KIT_BEGIN(netsess_broadcast_type10);
  KIT_FRAME_OPEN(NETSESS_BROADCAST_TYPE10_FRAME);
  reg(R_S1) = reg(R_A0);
  KIT_CALL_NOADDR(1, netsess_tx_packet);
  reg(R_S0) = reg(R_V0);
  NETSESS_SEND_NAMED(0, 0, MESSAGE_TYPE_BROADCAST);  // to the default destination
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088ae610 netsess_recv_long_event9
KIT_ENTRIES(netsess_recv_long_event9);
KIT_BODY(netsess_recv_long_event9) {
  KIT_BEGIN(netsess_recv_long_event9);
  NETSESS_RECV_MESSAGE(NET_RX_DATA, NET_LONG_MESSAGE_SIZE, NET_LONG_MESSAGE_DATA_ROOM,
                       NET_LONG_MESSAGE_DATA_LENGTH, 9);
  KIT_END();
}

// 0x088ae694 netsess_recv_short_event10
KIT_ENTRIES(netsess_recv_short_event10);
KIT_BODY(netsess_recv_short_event10) {
  KIT_BEGIN(netsess_recv_short_event10);
  NETSESS_RECV_MESSAGE(NET_SHORT_MESSAGE, NET_SHORT_MESSAGE_SIZE, NET_SHORT_MESSAGE_DATA_ROOM,
                       NET_SHORT_MESSAGE_DATA_LENGTH, 10);
  KIT_END();
}

// 0x088ae718 netsess_send_type12: a0 20-byte output area (s2), a1 destination MAC (s3), a2
// NetOutPayload (s1) -> v0 what the send returns (s4). The output area gets the header that
// went out, or 20 zero bytes when the send failed. The packet lives in s0, the copy loops'
// pass count in v1. 48-byte frame: the header area at +0..+19, s0 to s4 at +20 to +36, ra at +40.
constexpr kit::frame_layout NETSESS_SEND_TYPE12_FRAME{
    48, {{R_RA, 40}, {R_S4, 36}, {R_S3, 32}, {R_S2, 28}, {R_S1, 24}, {R_S0, 20}}};
KIT_ENTRIES(netsess_send_type12, inner(0x088ae7b0), inner(0x088ae7d8));
KIT_BODY(netsess_send_type12) {
  KIT_BEGIN(netsess_send_type12);
  KIT_FRAME_OPEN(NETSESS_SEND_TYPE12_FRAME);
  reg(R_S2) = reg(R_A0);
  reg(R_S3) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  KIT_CALL_NOADDR(1, netsess_tx_packet);
  reg(R_S0) = reg(R_V0);
  for (u32 k = 0; k < NET_SESSION_HEADER_SIZE; k += 4) psp_store_u32(reg(R_SP) + k, 0);
  NETSESS_SEND_NAMED(1, reg(R_S3), MESSAGE_TYPE_DIRECT);
  reg(R_S4) = reg(R_V0);
  if (reg(R_S4) == 0) {
    reg(R_V1) = 0;
    do {
      KIT_LABEL(0x088ae7b0);  // the header that went out, two bytes per pass
      const u32 from = reg(R_S0) + NET_PACKET_BUFFER_HEADER + 2 * reg(R_V1);
      const u32 to = reg(R_SP) + 2 * reg(R_V1);
      psp_store_u8(to, psp_load_u8(from));
      psp_store_u8(to + 1, psp_load_u8(from + 1));  // raw: +1 the second byte of each pass of a byte-wise copy (two bytes a pass); no field is read
      reg(R_V1) += 1;
    } while (reg(R_V1) < NET_SESSION_HEADER_SIZE / 2);
  }
  reg(R_V1) = 0;
  do {
    KIT_LABEL(0x088ae7d8);  // the area to the caller's, two bytes per pass
    const u32 from = reg(R_SP) + 2 * reg(R_V1);
    const u32 to = reg(R_S2) + 2 * reg(R_V1);
    psp_store_u8(to, psp_load_u8(from));
    psp_store_u8(to + 1, psp_load_u8(from + 1));  // raw: +1 the second byte of each pass of a byte-wise copy (two bytes a pass); no field is read
    reg(R_V1) += 1;
  } while (reg(R_V1) < NET_SESSION_HEADER_SIZE / 2);
  reg(R_V0) = reg(R_S4);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088ae814 netsess_recv_long_event11
KIT_ENTRIES(netsess_recv_long_event11);
KIT_BODY(netsess_recv_long_event11) {
  KIT_BEGIN(netsess_recv_long_event11);
  NETSESS_RECV_MESSAGE(NET_RX_DATA, NET_LONG_MESSAGE_SIZE, NET_LONG_MESSAGE_DATA_ROOM,
                       NET_LONG_MESSAGE_DATA_LENGTH, 11);
  KIT_END();
}

}  // namespace game::eboot
