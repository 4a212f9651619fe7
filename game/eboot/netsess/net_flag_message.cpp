// The member-flag message, kind 28: a member reports its flag and the session id to the session
// host. Only with the CPU token.
#include "game/kit/prelude.h"

#include "game/eboot/netsess/net_link_state.h"
#include "game/eboot/netsess/net_message_builder.h"

namespace game::eboot {
namespace {

constexpr u32 KIND_FLAG = 28;

}  // namespace

// 0x088b1ca8 netmsg_send_flag: a0 out record, a1 the host's address (s2), a2 session id (s3, low
// 16 bits), a3 flag (s4, low byte) -> v0 the send's result.
KIT_ENTRIES(netmsg_send_flag, inner(0x088b1d40), inner(0x088b1d64), inner(0x088b1d68));
KIT_BODY(netmsg_send_flag) {
  KIT_BEGIN(netmsg_send_flag);
  NETMSG_BUILDER_BEGIN();
  NETMSG_BUILDER_START(1, reg(R_S2), KIND_FLAG);
  KIT_CALL_NOADDR_WITH(1, netmsg_put_u16, kit::reg(R_S1), reg(R_S3));
  KIT_CALL_NOADDR_WITH(2, netmsg_put_u8, kit::reg(R_S1), reg(R_S4));
  NETMSG_BUILDER_SEND(0x088b1d40);  // netmsg_send_flag_loop
  KIT_LABEL(0x088b1d64);            // netmsg_send_flag_out
  NETMSG_BUILDER_OUT(0x088b1d68);
  KIT_END();
}

}  // namespace game::eboot
