// The join answer (kind 6: the own two data fields and the join status in the flags word) and
// the handlers of the two member messages: the one without payload removes its sender, the
// member update replaces its sender's large field. Messages from non-members are ignored.
// Only with the CPU token.
#include "game/kit/prelude.h"

#include "game/eboot/netsess/net_link_state.h"
#include "game/eboot/netsess/net_message_builder.h"

namespace game::eboot {
namespace {

constexpr u32 KIND_JOIN_ANSWER = 6;
constexpr u32 MODE_QUIET = 2;

}  // namespace

// 0x088af5e4 netmsg_send_join_answer: a0 out record, a1 the requester's address (s2), a2 the
// status (s3) -> v0 the send's result.
KIT_ENTRIES(netmsg_send_join_answer, inner(0x088af688), inner(0x088af6ac), inner(0x088af6b0));
KIT_BODY(netmsg_send_join_answer) {
  KIT_BEGIN(netmsg_send_join_answer);
  NETMSG_BUILDER_BEGIN();
  NETMSG_BUILDER_START(1, reg(R_S2), KIND_JOIN_ANSWER);
  KIT_CALL_NOADDR_WITH(1, netmsg_put_var18, kit::reg(R_S1), NET_LINK_STATE + NET_SESSION_CONTEXT_OWN_NAME);
  KIT_CALL_NOADDR_WITH(2, netmsg_put_var160, kit::reg(R_S1), NET_LINK_STATE + NET_SESSION_CONTEXT_OWN_PROFILE);
  KIT_CALL_NOADDR_WITH(3, netmsg_set_flags, kit::reg(R_S1), reg(R_S3));
  NETMSG_BUILDER_SEND(0x088af688);  // netmsg_send_join_answer_copy
  KIT_LABEL(0x088af6ac);            // netmsg_send_join_answer_out
  NETMSG_BUILDER_OUT(0x088af6b0);
  KIT_END();
}

// 0x088af6ec netsess_on_member_leave: a member's message without payload removes it. 16-byte
// frame: the sender's slot at sp+0, ra at +12.
constexpr kit::frame_layout NETSESS_ON_MEMBER_LEAVE_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(netsess_on_member_leave);
KIT_BODY(netsess_on_member_leave) {
  KIT_BEGIN(netsess_on_member_leave);
  KIT_FRAME_OPEN(NETSESS_ON_MEMBER_LEAVE_FRAME);
  reg(R_A0) = reg(R_SP);
  reg(R_A1) = 0;
  reg(R_A2) = 8;
  KIT_CALL_NOADDR(1, memset);
  reg(R_A0) = reg(R_SP);
  KIT_CALL_NOADDR(2, netsess_rx_sender_get);
  reg(R_A0) = reg(R_SP);
  KIT_CALL_NOADDR(3, netsess_member_absent);
  if (reg(R_V0) != 1) {
    reg(R_A0) = reg(R_SP);
    KIT_CALL_NOADDR(4, netsess_member_remove);
    if (psp_load_u8(NET_LINK_STATE) != MODE_QUIET) {
      reg(R_A0) = reg(R_SP);
      KIT_CALL_NOADDR(5, net_host_lost_forward);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088af75c netsess_on_member_update: a member's new large field. 184-byte frame: the block at
// sp+0, the sender's slot at sp+168, s0 (the cursor) at +176, ra at +180.
constexpr kit::frame_layout NETSESS_ON_MEMBER_UPDATE_FRAME{184, {{R_RA, 180}, {R_S0, 176}}};
KIT_ENTRIES(netsess_on_member_update);
KIT_BODY(netsess_on_member_update) {
  KIT_BEGIN(netsess_on_member_update);
  KIT_FRAME_OPEN(NETSESS_ON_MEMBER_UPDATE_FRAME);
  KIT_CALL_NOADDR(1, netmsg_rx_buffer);
  reg(R_S0) = reg(R_V0);
  reg(R_A0) = reg(R_SP);
  reg(R_A1) = 0;
  reg(R_A2) = NET_MEMBER_LARGE_BLOCK;
  KIT_CALL_NOADDR(2, memset);
  reg(R_A0) = reg(R_SP) + 168;
  KIT_CALL_NOADDR(3, netsess_rx_sender_get);
  reg(R_A0) = reg(R_SP);
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(4, netmsg_get_var160);
  reg(R_A0) = reg(R_SP) + 168;
  KIT_CALL_NOADDR(5, netsess_member_absent);
  if (reg(R_V0) != 1) {
    reg(R_A0) = reg(R_SP) + 168;
    reg(R_A1) = reg(R_SP);
    KIT_CALL_NOADDR(6, netsess_member_set_var160);
    if (psp_load_u8(NET_LINK_STATE) != MODE_QUIET) {
      reg(R_A0) = reg(R_SP) + 168;
      reg(R_A1) = reg(R_SP);
      KIT_CALL_NOADDR(7, netsess_member_update_store);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
