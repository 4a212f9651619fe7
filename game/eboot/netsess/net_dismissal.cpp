// The host's dismissal (kind 36, with the session id) and session-closed notice (kind 37), and
// their handlers: a member dismissed by its own host leaves (state 4, event 14); a station that
// lists the closing host's session drops it (event 13). Only with the CPU token.
#include "game/kit/prelude.h"

#include "game/eboot/netsess/net_link_state.h"
#include "game/eboot/netsess/net_message_builder.h"
#include "game/kit/split_frame_close.h"

namespace game::eboot {
namespace {

constexpr u32 KIND_DISMISS = 36;
constexpr u32 KIND_CLOSED = 37;
constexpr u32 STATE_LEFT = 4;
constexpr u32 EVENT_LEFT = 14;
constexpr u32 EVENT_SESSION_CLOSED = 13;

}  // namespace

// 0x088b25b4 netmsg_send_dismiss: a0 out record, a1 the member's address (s2), a2 the session id
// (s3) -> v0 the send's result.
KIT_ENTRIES(netmsg_send_dismiss, inner(0x088b2638), inner(0x088b2660));
KIT_BODY(netmsg_send_dismiss) {
  KIT_BEGIN(netmsg_send_dismiss);
  NETMSG_BUILDER_BEGIN();
  NETMSG_BUILDER_START(1, reg(R_S2), KIND_DISMISS);
  KIT_CALL_NOADDR_WITH(1, netmsg_put_u16, kit::reg(R_S1), reg(R_S3));
  NETMSG_BUILDER_SEND(0x088b2638);  // netmsg_send_dismiss_loop
  NETMSG_BUILDER_OUT(0x088b2660);   // netmsg_send_dismiss_out_loop
  KIT_END();
}

// 0x088b2704 netmsg_send_closed: a0 out record -> v0 the send's result.
KIT_ENTRIES(netmsg_send_closed, inner(0x088b276c), inner(0x088b2794));
KIT_BODY(netmsg_send_closed) {
  KIT_BEGIN(netmsg_send_closed);
  NETMSG_BUILDER_BEGIN();
  NETMSG_BUILDER_START(0, 0, KIND_CLOSED);
  NETMSG_BUILDER_SEND(0x088b276c);  // netmsg_send_closed_loop
  NETMSG_BUILDER_OUT(0x088b2794);   // netmsg_send_closed_out_loop
  KIT_END();
}

// 0x088b269c netsess_on_dismiss: only the own host with the own session id dismisses. 24-byte
// frame: the sender's slot at sp+0, the id at sp+8, s0 at +16, ra at +20.
constexpr kit::frame_layout NETSESS_ON_DISMISS_FRAME{24, {{R_RA, 20}, {R_S0, 16}}};
KIT_ENTRIES(netsess_on_dismiss);
KIT_BODY(netsess_on_dismiss) {
  KIT_BEGIN(netsess_on_dismiss);
  KIT_FRAME_OPEN(NETSESS_ON_DISMISS_FRAME);
  KIT_CALL_NOADDR(1, netmsg_rx_buffer);
  reg(R_S0) = reg(R_V0);
  reg(R_A0) = reg(R_SP);
  KIT_CALL_NOADDR(2, netsess_rx_sender_get);
  reg(R_A0) = reg(R_SP) + 8;
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(3, netmsg_get_u16);
  reg(R_A0) = reg(R_SP);
  KIT_CALL_NOADDR(4, netsess_mac_is_not_host);
  if (reg(R_V0) != 1) {
    reg(R_A0) = psp_load_u16(reg(R_SP) + 8);
    KIT_CALL_NOADDR(5, netsess_code_differs);
    if (reg(R_V0) != 1) {
      reg(R_A0) = STATE_LEFT;
      KIT_CALL_NOADDR(6, netsess_state_set);
      reg(R_A0) = EVENT_LEFT;
      KIT_CALL_NOADDR(7, netsess_event_raise);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b27c8 netsess_on_closed: a notice from another session's host drops that session from
// the list; the own host's notice is ignored. 16-byte frame: the sender's slot at sp+0, ra at
// +12.
constexpr kit::frame_layout NETSESS_ON_CLOSED_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(netsess_on_closed, inner(0x088b2808), inner(0x088b2848), inner(0x088b284c));
KIT_BODY(netsess_on_closed) {
  KIT_BEGIN(netsess_on_closed);
  KIT_FRAME_OPEN(NETSESS_ON_CLOSED_FRAME);
  reg(R_A0) = reg(R_SP);
  KIT_CALL_NOADDR(1, netsess_rx_sender_get);
  reg(R_A0) = reg(R_SP);
  KIT_CALL_NOADDR(2, netsess_mac_is_not_host);
  if (reg(R_V0) == 0) goto ret;
  reg(R_A0) = reg(R_SP);
  KIT_CALL_NOADDR(3, netsess_info_remove);
  if (reg(R_V0) == 0) goto ret;
  KIT_LABEL(0x088b2808);  // netsess_on_closed_found
  for (u32 k = 0; k < 8; ++k) psp_store_u8(NET_CLOSED_SENDER + k, psp_load_u8(reg(R_SP) + k));
  reg(R_A0) = EVENT_SESSION_CLOSED;
  KIT_CALL_NOADDR(4, netsess_message_done);
ret:
  KIT_LABEL(0x088b2848);  // netsess_on_closed_ret
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x088b284c);  // netsess_on_closed_pop
  KIT_FRAME_RELEASE();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
