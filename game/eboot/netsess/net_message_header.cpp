// The session layer's send record: the one send buffer and the received payload, the two
// initialisers of a message's wire header (by the kind tables of the game's data, or for an
// explicit code answering the received message), the flags and length setters and the choice
// of the target address the next header carries. Only with the CPU token.
#include "game/kit/prelude.h"

#include "game/eboot/netsess/net_link_state.h"

namespace game::eboot {
namespace {

// The initialisers' 16-byte frame: ra at +12, s0 (the message) at +8, s1 (kind or code) at +4.
constexpr kit::frame_layout INIT_FRAME{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}}};

// The header's closing bytes, the same in both initialisers: no flags and the end mark.
void header_close(u32 m) {
  psp_store_u8(m + NET_PACKET_BUFFER_HEADER + NET_SESSION_HEADER_FLAGS, 0);
  psp_store_u8(m + NET_PACKET_BUFFER_HEADER + NET_SESSION_HEADER_FLAGS + 1, 0);
  psp_store_u8(m + NET_PACKET_BUFFER_HEADER + NET_SESSION_HEADER_END_MARK, 0xFF);
  psp_store_u8(m + NET_PACKET_BUFFER_HEADER + NET_SESSION_HEADER_END_MARK + 1, 0xFF);
}

// An answer carries the received message's sequence bytes as they were sent.
void sequence_of_received(u32 m) {
  psp_store_u8(m + NET_PACKET_BUFFER_HEADER + NET_SESSION_HEADER_SEQUENCE, psp_load_u8(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_HEADER_COPY + NET_SESSION_HEADER_SEQUENCE));
  psp_store_u8(m + NET_PACKET_BUFFER_HEADER + NET_SESSION_HEADER_SEQUENCE + 1, psp_load_u8(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_HEADER_COPY + NET_SESSION_HEADER_SEQUENCE + 1));
}

}  // namespace

// Clears the payload of the message in s0 and copies the current target address into its header.
#define NETMSG_CLEAR_AND_TARGET()                   \
  reg(R_A0) = reg(R_S0) + NET_PACKET_BUFFER_PAYLOAD;           \
  reg(R_A1) = 0;                                    \
  reg(R_A2) = NET_PACKET_BUFFER_PAYLOAD_SIZE;                  \
  KIT_CALL_NOADDR(1, memset);                       \
  reg(R_A0) = reg(R_S0) + NET_PACKET_BUFFER_HEADER + NET_SESSION_HEADER_TARGET;            \
  reg(R_A1) = NET_LINK_STATE + NET_SESSION_CONTEXT_TX_DEST;                   \
  reg(R_A2) = 6;                                    \
  KIT_CALL_NOADDR(2, memcpy)

// 0x088afe78 netmsg_tx_buffer -> v0 the send buffer.
KIT_BODY(netmsg_tx_buffer) {
  KIT_ENTER(netmsg_tx_buffer);
  reg(R_V0) = NET_LINK_STATE + NET_SESSION_CONTEXT_PACKET;
  KIT_RETURN();
}

// 0x088afe84 netmsg_rx_buffer -> v0 the payload of the received message.
KIT_BODY(netmsg_rx_buffer) {
  KIT_ENTER(netmsg_rx_buffer);
  reg(R_V0) = NET_LINK_STATE + NET_SESSION_CONTEXT_RX_QUEUE + NET_SESSION_HEADER_SIZE;
  KIT_RETURN();
}

// 0x088afe90 netmsg_init: a0 message, a1 kind (its low 16 bits). A kind past the tables' 40
// entries reads whatever the game's data holds behind them; the builders pass only their own.
KIT_ENTRIES(netmsg_init);
KIT_BODY(netmsg_init) {
  KIT_BEGIN(netmsg_init);
  KIT_FRAME_OPEN(INIT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  NETMSG_CLEAR_AND_TARGET();
  {
    const u32 m = reg(R_S0), k = reg(R_S1);
    psp_store_u8(m + NET_PACKET_BUFFER_HEADER + NET_SESSION_HEADER_CODE, psp_load_u8(NETMSG_KIND_CODE_HIGH + k));
    psp_store_u8(m + NET_PACKET_BUFFER_HEADER + NET_SESSION_HEADER_CODE + 1, psp_load_u8(NETMSG_KIND_CODE_LOW + k));
    psp_store_u8(m + NET_PACKET_BUFFER_HEADER + NET_SESSION_HEADER_CLASS, psp_load_u8(NETMSG_KIND_CLASS + k));
    psp_store_u16(m + NET_PACKET_BUFFER_SEND_LENGTH, 0);
    psp_store_u16(m + NET_PACKET_BUFFER_WRITE_POS, 0);
    psp_store_u8(m + NET_PACKET_BUFFER_HEADER + NET_SESSION_HEADER_KIND, psp_load_u8(NETMSG_KIND_KIND + k));
    psp_store_u8(m + NET_PACKET_BUFFER_HEADER + NET_SESSION_HEADER_SEND_CLASS, psp_load_u8(NETMSG_KIND_SEND_CLASS + k));
    if (psp_load_u8(m + NET_PACKET_BUFFER_HEADER + NET_SESSION_HEADER_CLASS) == NET_PACKET_BUFFER_CLASS_ANSWER) {
      sequence_of_received(m);
    } else {
      const u32 sequence = (psp_load_u16(NET_LINK_STATE + NET_SESSION_CONTEXT_TX_SEQUENCE) + 1) & 0xFFFF;
      psp_store_u16(NET_LINK_STATE + NET_SESSION_CONTEXT_TX_SEQUENCE, sequence);
      psp_store_u8(m + NET_PACKET_BUFFER_HEADER + NET_SESSION_HEADER_SEQUENCE, sequence >> 8);
      psp_store_u8(m + NET_PACKET_BUFFER_HEADER + NET_SESSION_HEADER_SEQUENCE + 1, sequence & 0xFF);
    }
    header_close(m);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088aeeb8 netmsg_init_code: a0 message, a1 message code (its low 16 bits). Always an answer:
// the sequence counter is not touched.
KIT_ENTRIES(netmsg_init_code);
KIT_BODY(netmsg_init_code) {
  KIT_BEGIN(netmsg_init_code);
  KIT_FRAME_OPEN(INIT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  NETMSG_CLEAR_AND_TARGET();
  {
    const u32 m = reg(R_S0), code = reg(R_S1);
    psp_store_u8(m + NET_PACKET_BUFFER_HEADER + NET_SESSION_HEADER_CODE, code >> 8);
    psp_store_u8(m + NET_PACKET_BUFFER_HEADER + NET_SESSION_HEADER_CODE + 1, code & 0xFF);
    psp_store_u8(m + NET_PACKET_BUFFER_HEADER + NET_SESSION_HEADER_CLASS, NET_PACKET_BUFFER_CLASS_ANSWER);
    psp_store_u16(m + NET_PACKET_BUFFER_SEND_LENGTH, 0);
    psp_store_u16(m + NET_PACKET_BUFFER_WRITE_POS, 0);
    psp_store_u8(m + NET_PACKET_BUFFER_HEADER + NET_SESSION_HEADER_KIND, 1);
    psp_store_u8(m + NET_PACKET_BUFFER_HEADER + NET_SESSION_HEADER_SEND_CLASS, 0);
    sequence_of_received(m);
    header_close(m);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088affbc netmsg_set_flags: a0 message, a1 flags (its low 16 bits).
KIT_BODY(netmsg_set_flags) {
  KIT_ENTER(netmsg_set_flags);
  psp_store_u8(reg(R_A0) + NET_PACKET_BUFFER_HEADER + NET_SESSION_HEADER_FLAGS, (reg(R_A1) & 0xFFFF) >> 8);
  psp_store_u8(reg(R_A0) + NET_PACKET_BUFFER_HEADER + NET_SESSION_HEADER_FLAGS + 1, reg(R_A1) & 0xFF);
  KIT_RETURN();
}

// 0x088affd0 netmsg_set_length: a0 message. The header takes the write position, not the send
// length.
KIT_BODY(netmsg_set_length) {
  KIT_ENTER(netmsg_set_length);
  const u32 length = psp_load_u16(reg(R_A0) + NET_PACKET_BUFFER_WRITE_POS);
  psp_store_u8(reg(R_A0) + NET_PACKET_BUFFER_HEADER + NET_SESSION_HEADER_LENGTH, length >> 8);
  psp_store_u8(reg(R_A0) + NET_PACKET_BUFFER_HEADER + NET_SESSION_HEADER_LENGTH + 1, length & 0xFF);
  KIT_RETURN();
}

// 0x088b01bc netmsg_set_peer: a0 selector (its low byte; 0 the game's default target), a1 the
// 6-byte address of any other selector. 32-byte frame: the default at sp+0, the chosen address
// at sp+8, ra at +28. The selector and a1 stay in a0/a1 across the copy loop.
constexpr kit::frame_layout NETMSG_SET_PEER_FRAME{32, {{R_RA, 28}}};
KIT_ENTRIES(netmsg_set_peer, inner(0x088b01d4));
KIT_BODY(netmsg_set_peer) {
  KIT_BEGIN(netmsg_set_peer);
  KIT_FRAME_OPEN(NETMSG_SET_PEER_FRAME);
  reg(R_T0) = NETSESS_DEFAULT_TARGET;
  reg(R_A3) = reg(R_SP);
  reg(R_A2) = 3;
  KIT_LABEL(0x088b01d4);  // netmsg_set_peer_loop
  do {
    psp_store_u8(reg(R_A3), psp_load_u8(reg(R_T0)));
    psp_store_u8(reg(R_A3) + 1, psp_load_u8(reg(R_T0) + 1));
    reg(R_T0) += 2;
    reg(R_A3) += 2;
    reg(R_A2) -= 1;
  } while (kit::as_signed(reg(R_A2)) >= 1);
  {
    const u32 chosen = (reg(R_A0) & 0xFF) == 0 ? reg(R_SP) : reg(R_A1);
    for (u32 k = 0; k < 6; ++k) psp_store_u8(reg(R_SP) + 8 + k, psp_load_u8(chosen + k));
  }
  reg(R_A0) = NET_LINK_STATE + NET_SESSION_CONTEXT_TX_DEST;
  reg(R_A1) = reg(R_SP) + 8;
  reg(R_A2) = 6;
  KIT_CALL_NOADDR(1, memcpy);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
