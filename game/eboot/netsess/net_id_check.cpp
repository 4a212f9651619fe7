// The session-id check: the host asks each flagged member to confirm with kind 30 (the session
// id); a member in state 2 that recognises its host and id and whose flag the host acknowledged
// answers with kind 31 and event 1, any other member in state 2 leaves (state 4, event 14); the
// host marks each answering member confirmed in its outgoing list. Only with the CPU token.
#include "game/kit/prelude.h"

#include "game/eboot/netsess/net_link_state.h"
#include "game/eboot/netsess/net_message_builder.h"

namespace game::eboot {
namespace {

constexpr u32 KIND_ID_CHECK = 30;
constexpr u32 KIND_ID_CHECK_REPLY = 31;
constexpr u32 STATE_JOINED = 2;
constexpr u32 STATE_LEFT = 4;
constexpr u32 EVENT_CONFIRMED = 1;
constexpr u32 EVENT_LEFT = 14;

}  // namespace

// 0x088b2300 netmsg_send_id_check: a0 out record, a1 the member's address (s2), a2 the value
// (s3, low 16 bits) -> v0 the send's result.
KIT_ENTRIES(netmsg_send_id_check, inner(0x088b2384), inner(0x088b23ac));
KIT_BODY(netmsg_send_id_check) {
  KIT_BEGIN(netmsg_send_id_check);
  NETMSG_BUILDER_BEGIN();
  NETMSG_BUILDER_START(1, reg(R_S2), KIND_ID_CHECK);
  KIT_CALL_NOADDR_WITH(1, netmsg_put_u16, kit::reg(R_S1), reg(R_S3));
  NETMSG_BUILDER_SEND(0x088b2384);  // netmsg_send_id_check_loop
  NETMSG_BUILDER_OUT(0x088b23ac);   // netmsg_send_id_check_out_loop
  KIT_END();
}

// 0x088b24e4 netmsg_send_id_check_reply: a0 out record, a1 the host's address (s2) -> v0 the
// send's result.
KIT_ENTRIES(netmsg_send_id_check_reply, inner(0x088b2554), inner(0x088b2578), inner(0x088b257c));
KIT_BODY(netmsg_send_id_check_reply) {
  KIT_BEGIN(netmsg_send_id_check_reply);
  NETMSG_BUILDER_BEGIN();
  NETMSG_BUILDER_START(1, reg(R_S2), KIND_ID_CHECK_REPLY);
  NETMSG_BUILDER_SEND(0x088b2554);  // netmsg_send_id_check_reply_loop
  KIT_LABEL(0x088b2578);            // netmsg_send_id_check_reply_out
  NETMSG_BUILDER_OUT(0x088b257c);
  KIT_END();
}

// 0x088b2424 netsess_on_id_check: handles kind 30 on a member; only in state 2. 40-byte frame:
// the sender's slot at sp+0, the id at sp+8, the out record at sp+12, s0 at +32, ra at +36.
constexpr kit::frame_layout NETSESS_ON_ID_CHECK_FRAME{40, {{R_RA, 36}, {R_S0, 32}}};
KIT_ENTRIES(netsess_on_id_check);
KIT_BODY(netsess_on_id_check) {
  KIT_BEGIN(netsess_on_id_check);
  KIT_FRAME_OPEN(NETSESS_ON_ID_CHECK_FRAME);
  KIT_CALL_NOADDR(1, netmsg_rx_buffer);
  reg(R_S0) = reg(R_V0);
  reg(R_A0) = reg(R_SP);
  KIT_CALL_NOADDR(2, netsess_rx_sender_get);
  reg(R_A0) = reg(R_SP) + 8;
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(3, netmsg_get_u16);
  if (psp_load_u32(NET_SESSION_STATE) != STATE_JOINED) goto done;
  reg(R_A0) = reg(R_SP);
  KIT_CALL_NOADDR(4, netsess_mac_is_not_host);
  if (reg(R_V0) == 0) {
    reg(R_A0) = psp_load_u16(reg(R_SP) + 8);
    KIT_CALL_NOADDR(5, netsess_code_differs);
    if (reg(R_V0) == 0 && psp_load_u32(NET_OWN_FLAG) != 0) {
      reg(R_A0) = reg(R_SP) + 12;
      reg(R_A1) = reg(R_SP);
      KIT_CALL_NOADDR(6, netmsg_send_id_check_reply);
      reg(R_A0) = EVENT_CONFIRMED;
      KIT_CALL_NOADDR(7, netsess_event_raise);
      goto done;
    }
  }
  reg(R_A0) = STATE_LEFT;
  KIT_CALL_NOADDR(8, netsess_state_set);
  reg(R_A0) = EVENT_LEFT;
  KIT_CALL_NOADDR(9, netsess_event_raise);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b23e8 netsess_on_id_check_reply: handles kind 31 on the host: the sender's record of the
// outgoing list is confirmed, whatever the state. 16-byte frame: the slot at sp+0, ra at +12.
constexpr kit::frame_layout NETSESS_ON_ID_CHECK_REPLY_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(netsess_on_id_check_reply);
KIT_BODY(netsess_on_id_check_reply) {
  KIT_BEGIN(netsess_on_id_check_reply);
  KIT_FRAME_OPEN(NETSESS_ON_ID_CHECK_REPLY_FRAME);
  reg(R_A0) = reg(R_SP);
  reg(R_A1) = 0;
  reg(R_A2) = 8;
  KIT_CALL_NOADDR(1, memset);
  reg(R_A0) = reg(R_SP);
  KIT_CALL_NOADDR(2, netsess_rx_sender_get);
  reg(R_A0) = reg(R_SP);
  KIT_CALL_NOADDR(3, netsess_list_confirm);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
