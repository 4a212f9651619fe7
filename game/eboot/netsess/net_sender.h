// The shape every session message sender shares: take the codec's send buffer, clear a 20-byte
// header copy in the frame, set the target, start the message of a kind, add the content,
// finish its length, transmit, and hand the caller the wire header as sent (20 zero bytes when
// the transmission failed) with the send result in v0. Only with the CPU token.
//
// Frame of a sender (SENDER_FRAME): the header copy at +16..+35 besides the saved registers.
// s0 = the caller's header copy (a0), s1 = the send buffer, s2..s4 = a1..a3 as passed,
// s5 = the send result.
#pragma once

#include "game/eboot/netsess/net_session_work.h"

namespace game::eboot::netsess_sender {

constexpr u32 FRAME_COPY = 16;
inline constexpr kit::frame_layout SENDER_FRAME{
    64, {{R_RA, 60}, {R_S5, 56}, {R_S4, 52}, {R_S3, 48}, {R_S2, 44}, {R_S1, 40}, {R_S0, 36}}};

// The arguments into the registers that keep them across the sender's calls.
inline void keep_arguments() {
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S2) = kit::reg(R_A1);
  kit::reg(R_S3) = kit::reg(R_A2);
  kit::reg(R_S4) = kit::reg(R_A3);
}

inline void copy_bytes(u32 to, u32 from, u32 count) {
  for (u32 k = 0; k < count; ++k) psp_store_u8(to + k, psp_load_u8(from + k));
}

// After a transmission that returned 0: the wire header as sent goes to the frame's copy.
inline void keep_sent_header() {
  copy_bytes(kit::reg(R_SP) + FRAME_COPY, kit::reg(R_S1) + NET_PACKET_BUFFER_HEADER, NET_SESSION_HEADER_SIZE);
}

// A stored field length as sent: never more than the field holds, so a length taken over from a
// received message never sends the bytes that lie past the field.
inline u32 bounded_length(u32 length_at, u32 room) {
  const u32 n = psp_load_u16(length_at);
  return n < room ? n : room;
}

// The frame's copy to the caller's record, v0 = the send result (the frame still open).
inline void hand_back() {
  copy_bytes(kit::reg(R_S0), kit::reg(R_SP) + FRAME_COPY, NET_SESSION_HEADER_SIZE);
  kit::reg(R_V0) = kit::reg(R_S5);
}

}  // namespace game::eboot::netsess_sender

// Opens a sender's frame and starts the message: FLAG 0 selects the codec's default target,
// 1 the address in s2 (the sender's a1). N numbers the calls made here (N1 to N4).
#define NETSESS_SENDER_BEGIN(N, FLAG, KIND)                               \
  KIT_FRAME_OPEN(::game::eboot::netsess_sender::SENDER_FRAME);            \
  ::game::eboot::netsess_sender::keep_arguments();                        \
  KIT_CALL_NOADDR(N##1, netmsg_tx_buffer);                                \
  kit::reg(R_S1) = kit::reg(R_V0);                                        \
  kit::reg(R_A0) = kit::reg(R_SP) + ::game::eboot::netsess_sender::FRAME_COPY;  \
  kit::reg(R_A1) = 0;                                                     \
  kit::reg(R_A2) = NET_SESSION_HEADER_SIZE;                                  \
  KIT_CALL_NOADDR(N##2, memset);                                          \
  kit::reg(R_A0) = (FLAG);                                                \
  kit::reg(R_A1) = (FLAG) != 0 ? kit::reg(R_S2) : 0;                      \
  KIT_CALL_NOADDR(N##3, netmsg_set_peer);                                 \
  kit::reg(R_A0) = kit::reg(R_S1);                                        \
  kit::reg(R_A1) = (KIND);                                                \
  KIT_CALL_NOADDR(N##4, netmsg_init)

// Finishes the message's length and transmits it; s5 = the result, and the header as sent is
// kept when it is 0 (calls N5 and N6).
#define NETSESS_SENDER_TRANSMIT(N)                                        \
  kit::reg(R_A0) = kit::reg(R_S1);                                        \
  KIT_CALL_NOADDR(N##5, netmsg_set_length);                               \
  kit::reg(R_A0) = kit::reg(R_S1);                                        \
  KIT_CALL_NOADDR(N##6, netmsg_send);                                     \
  kit::reg(R_S5) = kit::reg(R_V0);                                        \
  if (kit::reg(R_S5) == 0) ::game::eboot::netsess_sender::keep_sent_header()

// Hands the header copy back and returns the send result.
#define NETSESS_SENDER_END()                  \
  ::game::eboot::netsess_sender::hand_back(); \
  KIT_FRAME_RETURN()
