// The member information exchange: a console that hears a non-member's heartbeat asks it with
// kind 3, the peer answers with kind 4 (its own two data fields), and the answer's receiver
// stores the sender as a member and publishes a new one to the lobby. Only with the CPU token.
#include "game/kit/prelude.h"

#include "game/eboot/netsess/net_link_state.h"
#include "game/eboot/netsess/net_message_builder.h"

namespace game::eboot {
namespace {

constexpr u32 KIND_INFO_REQUEST = 3;
constexpr u32 KIND_INFO_ANSWER = 4;
constexpr u32 MODE_QUIET = 2;

}  // namespace

// 0x088af25c netmsg_send_info_request: a0 out record, a1 the peer's address (s2) -> v0 the
// send's result.
KIT_ENTRIES(netmsg_send_info_request, inner(0x088af2cc), inner(0x088af2f0), inner(0x088af2f4));
KIT_BODY(netmsg_send_info_request) {
  KIT_BEGIN(netmsg_send_info_request);
  NETMSG_BUILDER_BEGIN();
  NETMSG_BUILDER_START(1, reg(R_S2), KIND_INFO_REQUEST);
  NETMSG_BUILDER_SEND(0x088af2cc);  // netmsg_send_info_request_copy
  KIT_LABEL(0x088af2f0);            // netmsg_send_info_request_out
  NETMSG_BUILDER_OUT(0x088af2f4);
  KIT_END();
}

// 0x088af364 netmsg_send_info_answer: a0 out record, a1 the peer's address (s2) -> v0 the send's
// result.
KIT_ENTRIES(netmsg_send_info_answer, inner(0x088af3f4), inner(0x088af418), inner(0x088af41c));
KIT_BODY(netmsg_send_info_answer) {
  KIT_BEGIN(netmsg_send_info_answer);
  NETMSG_BUILDER_BEGIN();
  NETMSG_BUILDER_START(1, reg(R_S2), KIND_INFO_ANSWER);
  KIT_CALL_NOADDR_WITH(1, netmsg_put_var18, kit::reg(R_S1), NET_LINK_STATE + NET_SESSION_CONTEXT_OWN_NAME);
  KIT_CALL_NOADDR_WITH(2, netmsg_put_var160, kit::reg(R_S1), NET_LINK_STATE + NET_SESSION_CONTEXT_OWN_PROFILE);
  NETMSG_BUILDER_SEND(0x088af3f4);  // netmsg_send_info_answer_copy
  KIT_LABEL(0x088af418);            // netmsg_send_info_answer_out
  NETMSG_BUILDER_OUT(0x088af41c);
  KIT_END();
}

// 0x088af32c netsess_on_info_request: every request is answered, member or not. 32-byte frame:
// the sender's slot at sp+0, the out record at sp+8, ra at +28.
constexpr kit::frame_layout NETSESS_ON_INFO_REQUEST_FRAME{32, {{R_RA, 28}}};
KIT_ENTRIES(netsess_on_info_request);
KIT_BODY(netsess_on_info_request) {
  KIT_BEGIN(netsess_on_info_request);
  KIT_FRAME_OPEN(NETSESS_ON_INFO_REQUEST_FRAME);
  reg(R_A0) = reg(R_SP);
  reg(R_A1) = 0;
  reg(R_A2) = 8;
  KIT_CALL_NOADDR(1, memset);
  reg(R_A0) = reg(R_SP);
  KIT_CALL_NOADDR(2, netsess_rx_sender_get);
  reg(R_A0) = reg(R_SP) + 8;
  reg(R_A1) = reg(R_SP);
  KIT_CALL_NOADDR(3, netmsg_send_info_answer);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088af454 netsess_on_info_answer: the sender becomes (or stays) a member; a new one is
// published unless the mode is 2. 216-byte frame: the NetMember at sp+0, s2 (stored) at +200,
// s1 (absent) at +204, s0 (the cursor) at +208, ra at +212.
constexpr kit::frame_layout NETSESS_ON_INFO_ANSWER_FRAME{216, {{R_RA, 212}, {R_S0, 208}, {R_S1, 204}, {R_S2, 200}}};
KIT_ENTRIES(netsess_on_info_answer);
KIT_BODY(netsess_on_info_answer) {
  KIT_BEGIN(netsess_on_info_answer);
  KIT_FRAME_OPEN(NETSESS_ON_INFO_ANSWER_FRAME);
  KIT_CALL_NOADDR(1, netmsg_rx_buffer);
  reg(R_S0) = reg(R_V0);
  reg(R_A0) = reg(R_SP);
  reg(R_A1) = 0;
  reg(R_A2) = NET_MEMBER_SIZE;
  KIT_CALL_NOADDR(2, memset);
  reg(R_A0) = reg(R_SP);
  KIT_CALL_NOADDR(3, netsess_rx_sender_get);
  reg(R_A0) = reg(R_SP) + NET_MEMBER_SMALL;
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(4, netmsg_get_var18);
  reg(R_A0) = reg(R_SP) + NET_MEMBER_LARGE;
  reg(R_A1) = reg(R_V0);
  KIT_CALL_NOADDR(5, netmsg_get_var160);
  reg(R_A0) = reg(R_SP);
  KIT_CALL_NOADDR(6, netsess_member_absent);
  reg(R_S1) = reg(R_V0);
  reg(R_A0) = reg(R_SP);
  KIT_CALL_NOADDR(7, netsess_member_store);
  reg(R_S2) = reg(R_V0);
  reg(R_A0) = reg(R_SP);
  KIT_CALL_NOADDR(8, netsess_member_mark_seen);
  if (reg(R_S1) != 0 && reg(R_S2) != 0 && psp_load_u8(NET_LINK_STATE) != MODE_QUIET) {
    reg(R_A0) = reg(R_SP);
    KIT_CALL_NOADDR(9, net_found_host_publish_b);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
