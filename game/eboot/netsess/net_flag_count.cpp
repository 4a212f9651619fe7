// The flagged-member count: the session host broadcasts it with kind 35 after every recount,
// and every station that receives kind 35 takes the count. Only with the CPU token.
#include "game/kit/prelude.h"

#include "game/eboot/netsess/net_link_state.h"
#include "game/eboot/netsess/net_message_builder.h"

namespace game::eboot {
namespace {

constexpr u32 KIND_FLAG_COUNT = 35;

}  // namespace

// 0x088b21d0 netmsg_send_flag_count: a0 out record, a1 count (s2, low byte) -> v0 the send's
// result.
KIT_ENTRIES(netmsg_send_flag_count, inner(0x088b224c), inner(0x088b2274));
KIT_BODY(netmsg_send_flag_count) {
  KIT_BEGIN(netmsg_send_flag_count);
  NETMSG_BUILDER_BEGIN();
  NETMSG_BUILDER_START(0, 0, KIND_FLAG_COUNT);
  KIT_CALL_NOADDR_WITH(1, netmsg_put_u8, kit::reg(R_S1), reg(R_S2));
  NETMSG_BUILDER_SEND(0x088b224c);  // netmsg_send_flag_count_loop
  NETMSG_BUILDER_OUT(0x088b2274);   // netmsg_send_flag_count_out_loop
  KIT_END();
}

// 0x088b2024 netsess_on_flag_count: every kind 35 overwrites the count, whoever sent it; an
// answer completes its request.
constexpr kit::frame_layout NETSESS_ON_FLAG_COUNT_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(netsess_on_flag_count);
KIT_BODY(netsess_on_flag_count) {
  KIT_BEGIN(netsess_on_flag_count);
  KIT_FRAME_OPEN(NETSESS_ON_FLAG_COUNT_FRAME);
  KIT_CALL_NOADDR(1, netmsg_rx_buffer);
  reg(R_A0) = NET_FLAGGED_MEMBER_COUNT;
  reg(R_A1) = reg(R_V0);
  KIT_CALL_NOADDR(2, netmsg_get_u8);
  reg(R_A0) = 0;
  KIT_CALL_NOADDR(3, netsess_message_done);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
