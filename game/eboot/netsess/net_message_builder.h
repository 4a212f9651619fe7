// The frame every single-message builder of the session layer shares: the out record (s0), the
// send buffer (s1), the argument words a1-a3 kept across the calls (s2, s3, s4), a spare s5, a
// 20-byte local record at
// sp+0 that receives the sent wire header, and the copies of that record after the send. A
// builder's body is BEGIN, its peer and kind, its payload writers, SEND, an optional out entry,
// then OUT. Only inside a KIT body; the macros use the call numbers 91 to 99.
#pragma once

#include "game/eboot/netsess/net_link_state.h"

// 48-byte frame: the local record at sp+0, s5 at +20, s4 at +24, s3 at +28, s2 at +32, s1 at
// +36, s0 at +40, ra at +44.
inline constexpr kit::frame_layout NETMSG_BUILDER_FRAME{
    48, {{R_RA, 44}, {R_S0, 40}, {R_S1, 36}, {R_S2, 32}, {R_S3, 28}, {R_S4, 24}, {R_S5, 20}}};
#define NETMSG_BUILDER_BEGIN()                 \
  KIT_FRAME_OPEN(NETMSG_BUILDER_FRAME);        \
  kit::reg(R_S0) = kit::reg(R_A0);             \
  kit::reg(R_S2) = kit::reg(R_A1);             \
  kit::reg(R_S3) = kit::reg(R_A2);             \
  kit::reg(R_S4) = kit::reg(R_A3);             \
  KIT_CALL_NOADDR(91, netmsg_tx_buffer);       \
  kit::reg(R_S1) = kit::reg(R_V0);             \
  kit::reg(R_A0) = kit::reg(R_SP);             \
  kit::reg(R_A1) = 0;                          \
  kit::reg(R_A2) = NET_SESSION_HEADER_SIZE;         \
  KIT_CALL_NOADDR(92, memset)

// The target (selector 0: the default; else the 6 bytes at ADDRESS) and the header of KIND.
#define NETMSG_BUILDER_START(SELECTOR, ADDRESS, KIND) \
  kit::reg(R_A0) = (SELECTOR);                        \
  kit::reg(R_A1) = (ADDRESS);                         \
  KIT_CALL_NOADDR(93, netmsg_set_peer);               \
  kit::reg(R_A0) = kit::reg(R_S1);                    \
  kit::reg(R_A1) = (KIND);                            \
  KIT_CALL_NOADDR(94, netmsg_init)

// Length, send (its result stays in v0 to the end), and on success the header's 20 bytes into
// the local record: a3 source, a2 destination, a1 pairs left at COPY.
#define NETMSG_BUILDER_SEND(COPY)                                                    \
  kit::reg(R_A0) = kit::reg(R_S1);                                                   \
  KIT_CALL_NOADDR(95, netmsg_set_length);                                            \
  kit::reg(R_A0) = kit::reg(R_S1);                                                   \
  KIT_CALL_NOADDR(96, netmsg_send);                                                  \
  if (kit::reg(R_V0) == 0) {                                                         \
    kit::reg(R_A3) = kit::reg(R_S1) + NET_PACKET_BUFFER_HEADER;                                 \
    kit::reg(R_A2) = kit::reg(R_SP);                                                 \
    kit::reg(R_A1) = NET_SESSION_HEADER_SIZE / 2;                                         \
    do {                                                                             \
      KIT_LABEL(COPY);                                                               \
      psp_store_u8(kit::reg(R_A2), psp_load_u8(kit::reg(R_A3)));                     \
      psp_store_u8(kit::reg(R_A2) + 1, psp_load_u8(kit::reg(R_A3) + 1));             \
      kit::reg(R_A3) += 2;                                                           \
      kit::reg(R_A2) += 2;                                                           \
      kit::reg(R_A1) -= 1;                                                           \
    } while (kit::as_signed(kit::reg(R_A1)) > 0);                                    \
  }

// The local record (a2) to the out record (s0, advanced as the destination), a1 pairs left at
// OUT_LOOP, then the frame released; v0 is the send's result.
#define NETMSG_BUILDER_OUT(OUT_LOOP)                                                 \
  kit::reg(R_A2) = kit::reg(R_SP);                                                   \
  kit::reg(R_A1) = NET_SESSION_HEADER_SIZE / 2;                                           \
  do {                                                                               \
    KIT_LABEL(OUT_LOOP);                                                             \
    psp_store_u8(kit::reg(R_S0), psp_load_u8(kit::reg(R_A2)));                       \
    psp_store_u8(kit::reg(R_S0) + 1, psp_load_u8(kit::reg(R_A2) + 1));               \
    kit::reg(R_A2) += 2;                                                             \
    kit::reg(R_S0) += 2;                                                             \
    kit::reg(R_A1) -= 1;                                                             \
  } while (kit::as_signed(kit::reg(R_A1)) > 0);                                      \
  KIT_FRAME_RETURN()
