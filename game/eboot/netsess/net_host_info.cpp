// Host information messages: the builders of kind 5 (the own host record's two fields), kind 7
// (no payload) and kind 8 (one 160-byte field), and the handler of received kind 5, which
// answers a flagged message with kind 7 or records its sender as a member. Only with the CPU
// token.
#include "game/kit/prelude.h"

#include "game/eboot/netsess/net_link_state.h"
#include "game/eboot/netsess/net_message_builder.h"

namespace game::eboot {
namespace {

constexpr u32 KIND_HOST_INFO = 5;
constexpr u32 KIND_HOST_REPLY = 7;
constexpr u32 KIND_HOST_DATA = 8;
constexpr u32 EVENT_HOST_STORED = 7;
constexpr u32 EVENT_HOST_ASKED = 20;

// The handler's 240-byte frame: the NetMember at sp+0, the out record at sp+200, s1 (new
// member) at +228, s0 (the cursor) at +232, ra at +236.
constexpr u32 HANDLER_FRAME = 240;
constexpr u32 OUT_AT = 200;

static_assert(net_job(NET_JOB_ANNOUNCE) + NET_JOB_ACTIVE == 0x09A4403C);

}  // namespace

// 0x088b1204 netmsg_send_host_info: a0 out record -> v0 the send's result.
KIT_ENTRIES(netmsg_send_host_info, inner(0x088b128c), inner(0x088b12b0), inner(0x088b12b4));
KIT_BODY(netmsg_send_host_info) {
  KIT_BEGIN(netmsg_send_host_info);
  NETMSG_BUILDER_BEGIN();
  NETMSG_BUILDER_START(0, 0, KIND_HOST_INFO);
  KIT_CALL_NOADDR_WITH(1, netmsg_put_var18, kit::reg(R_S1), NET_LOBBY_SMALL);
  KIT_CALL_NOADDR_WITH(2, netmsg_put_var160, kit::reg(R_S1), NET_LOBBY_LARGE);
  NETMSG_BUILDER_SEND(0x088b128c);
  KIT_LABEL(0x088b12b0);  // netmsg_send_host_info_out
  NETMSG_BUILDER_OUT(0x088b12b4);
  KIT_END();
}

// 0x088b14c0 netmsg_send_host_reply: a0 out record -> v0 the send's result.
KIT_ENTRIES(netmsg_send_host_reply, inner(0x088b1528), inner(0x088b154c), inner(0x088b1550));
KIT_BODY(netmsg_send_host_reply) {
  KIT_BEGIN(netmsg_send_host_reply);
  NETMSG_BUILDER_BEGIN();
  NETMSG_BUILDER_START(0, 0, KIND_HOST_REPLY);
  NETMSG_BUILDER_SEND(0x088b1528);
  KIT_LABEL(0x088b154c);  // netmsg_send_host_reply_out
  NETMSG_BUILDER_OUT(0x088b1550);
  KIT_END();
}

// 0x088b158c netmsg_send_host_data: a0 out record, a1 a 160-byte field record (s2) -> v0 the
// send's result.
KIT_ENTRIES(netmsg_send_host_data, inner(0x088b1608), inner(0x088b162c), inner(0x088b1630));
KIT_BODY(netmsg_send_host_data) {
  KIT_BEGIN(netmsg_send_host_data);
  NETMSG_BUILDER_BEGIN();
  NETMSG_BUILDER_START(0, 0, KIND_HOST_DATA);
  KIT_CALL_NOADDR_WITH(1, netmsg_put_var160, kit::reg(R_S1), reg(R_S2));
  NETMSG_BUILDER_SEND(0x088b1608);
  KIT_LABEL(0x088b162c);  // netmsg_send_host_data_out
  NETMSG_BUILDER_OUT(0x088b1630);
  KIT_END();
}

// 0x088b13b8 netsess_on_host_info: handles received kind 5. A flagged message is answered with
// kind 7 (once per announcement while the announcement job runs, else always with event 20);
// an unflagged one records its sender unless an announcement has been answered.
constexpr kit::frame_layout NETSESS_ON_HOST_INFO_FRAME{HANDLER_FRAME, {{R_RA, 236}, {R_S0, 232}, {R_S1, 228}}};
KIT_ENTRIES(netsess_on_host_info);
KIT_BODY(netsess_on_host_info) {
  KIT_BEGIN(netsess_on_host_info);
  KIT_FRAME_OPEN(NETSESS_ON_HOST_INFO_FRAME);
  KIT_CALL_NOADDR(1, netmsg_rx_buffer);
  reg(R_S0) = reg(R_V0);
  if (psp_load_u8(net_job(NET_JOB_ANNOUNCE) + NET_JOB_ACTIVE) == 0) {
    reg(R_A0) = 0;
    KIT_CALL_NOADDR(2, netsess_rx_status_flag_differs);
    if (reg(R_V0) != 0) {
      reg(R_A0) = reg(R_SP) + OUT_AT;
      KIT_CALL_NOADDR(3, netmsg_send_host_reply);
      reg(R_A0) = EVENT_HOST_ASKED;
      KIT_CALL_NOADDR(4, netsess_event_raise);
      goto done;
    }
  }
  reg(R_A0) = reg(R_SP);
  reg(R_A1) = 0;
  reg(R_A2) = NET_MEMBER_SIZE;
  KIT_CALL_NOADDR(5, memset);
  reg(R_A0) = 0;
  KIT_CALL_NOADDR(6, netsess_rx_status_flag_differs);
  if (reg(R_V0) != 0) {
    if (psp_load_u8(NET_ANNOUNCE_REPLIED) == 0) {
      psp_store_u8(NET_ANNOUNCE_REPLIED, 1);
      reg(R_A0) = reg(R_SP) + OUT_AT;
      KIT_CALL_NOADDR(7, netmsg_send_host_reply);
    }
    goto done;
  }
  if (psp_load_u8(NET_ANNOUNCE_REPLIED) != 0) goto done;
  reg(R_A0) = reg(R_SP);
  KIT_CALL_NOADDR(8, netsess_rx_sender_get);
  reg(R_A0) = reg(R_SP) + NET_MEMBER_SMALL;
  reg(R_A1) = reg(R_S0);
  KIT_CALL_NOADDR(9, netmsg_get_var18);
  reg(R_A0) = reg(R_SP) + NET_MEMBER_LARGE;
  reg(R_A1) = reg(R_V0);
  KIT_CALL_NOADDR(10, netmsg_get_var160);
  reg(R_A0) = reg(R_SP);
  KIT_CALL_NOADDR(11, netsess_member_absent);
  reg(R_S1) = reg(R_V0);
  reg(R_A0) = reg(R_SP);
  KIT_CALL_NOADDR(12, netsess_member_store);
  if (reg(R_S1) == 1) {
    reg(R_A0) = EVENT_HOST_STORED;
    KIT_CALL_NOADDR(13, netsess_event_raise);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
