// The flagged-member count on request: the session host answers a member's query with kind 34
// (the result code and, on success, the count taken afresh from its member table), and the
// member takes the count from its own session host only. Only with the CPU token.
#include "game/kit/prelude.h"

#include "game/eboot/netsess/net_link_state.h"
#include "game/eboot/netsess/net_message_builder.h"

namespace game::eboot {
namespace {

constexpr u32 KIND_FLAG_COUNT_ANSWER = 34;
constexpr u32 CODE_NOT_HOST = 0x8000;
constexpr u32 CODE_NOT_MEMBER = 0x8021;
constexpr u32 EVENT_FLAGS_CHANGED = 3;

// The handlers' 40-byte frame: the sender's slot at sp+0, the out record at sp+8, s0 at +32, ra
// at +36.
constexpr kit::frame_layout HANDLER_FRAME{40, {{R_RA, 36}, {R_S0, 32}}};

}  // namespace

// 0x088b2058 netsess_on_flag_count_query: every query is answered; s0 holds the code.
KIT_ENTRIES(netsess_on_flag_count_query);
KIT_BODY(netsess_on_flag_count_query) {
  KIT_BEGIN(netsess_on_flag_count_query);
  KIT_FRAME_OPEN(HANDLER_FRAME);
  reg(R_S0) = 0;
  reg(R_A0) = reg(R_SP);
  KIT_CALL_NOADDR(1, netsess_rx_sender_get);
  if (psp_load_u8(NET_IS_HOST) == 0) {
    reg(R_S0) = CODE_NOT_HOST;
  } else {
    reg(R_A0) = reg(R_SP);
    KIT_CALL_NOADDR(2, netsess_member_missing);
    if (reg(R_V0) != 0) reg(R_S0) = CODE_NOT_MEMBER;
  }
  reg(R_A0) = reg(R_SP) + 8;
  reg(R_A1) = reg(R_SP);
  reg(R_A2) = reg(R_S0);
  KIT_CALL_NOADDR(3, netmsg_send_flag_count_answer);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b20c4 netmsg_send_flag_count_answer: a0 out record, a1 the asker's address (s2), a2 the
// code (s3) -> v0 the send's result. Only a code of 0 carries the count.
KIT_ENTRIES(netmsg_send_flag_count_answer, inner(0x088b216c), inner(0x088b2190), inner(0x088b2194));
KIT_BODY(netmsg_send_flag_count_answer) {
  KIT_BEGIN(netmsg_send_flag_count_answer);
  NETMSG_BUILDER_BEGIN();
  NETMSG_BUILDER_START(1, reg(R_S2), KIND_FLAG_COUNT_ANSWER);
  KIT_CALL_NOADDR_WITH(1, netmsg_set_flags, kit::reg(R_S1), reg(R_S3));
  if ((reg(R_S3) & 0xFFFF) == 0) {
    KIT_CALL_NOADDR(2, netsess_ready_count);  // counted afresh from the host's member table
    KIT_CALL_NOADDR_WITH(3, netmsg_put_u8, kit::reg(R_S1), reg(R_V0));
  }
  NETMSG_BUILDER_SEND(0x088b216c);  // netmsg_send_flag_count_answer_loop
  KIT_LABEL(0x088b2190);            // netmsg_send_flag_count_answer_out
  NETMSG_BUILDER_OUT(0x088b2194);
  KIT_END();
}

// 0x088b22ac netsess_on_flag_count_answer: an answer from this station's session host only; an
// answer without payload (a failure) keeps the count.
KIT_ENTRIES(netsess_on_flag_count_answer);
KIT_BODY(netsess_on_flag_count_answer) {
  KIT_BEGIN(netsess_on_flag_count_answer);
  KIT_FRAME_OPEN(HANDLER_FRAME);
  KIT_CALL_NOADDR(1, netmsg_rx_buffer);
  reg(R_S0) = reg(R_V0);
  reg(R_A0) = reg(R_SP);
  KIT_CALL_NOADDR(2, netsess_rx_sender_get);
  reg(R_A0) = reg(R_SP);
  KIT_CALL_NOADDR(3, netsess_mac_is_not_host);
  if (reg(R_V0) == 0) {
    if (psp_load_u16(NET_LINK_STATE + NET_SESSION_CONTEXT_RX_LENGTH) >= 1) {
      reg(R_A0) = NET_FLAGGED_MEMBER_COUNT;
      reg(R_A1) = reg(R_S0);
      KIT_CALL_NOADDR(4, netmsg_get_u8);
    }
    reg(R_A0) = EVENT_FLAGS_CHANGED;
    KIT_CALL_NOADDR(5, netsess_message_done);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
