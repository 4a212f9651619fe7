// The session announcement (kind 21, the own status record) and the leave notice (kind 22, the
// lobby address), both to the default target, and their handlers: the announced record kept and
// entered into the session info table; the departed host's session dropped, and the own session
// lost when its owner left while joining or joined. Only with the CPU token.
#include "game/kit/prelude.h"

#include "game/eboot/netsess/net_sender.h"
#include "game/eboot/netsess/net_session_work.h"

namespace game::eboot {
// 0x088b4b94 netsess_send_announcement: a0 the header copy -> v0 the send result.
KIT_ENTRIES(netsess_send_announcement);
KIT_BODY(netsess_send_announcement) {
  KIT_BEGIN(netsess_send_announcement);
  NETSESS_SENDER_BEGIN(9, 0, NETMSG_KIND_ANNOUNCEMENT);
  reg(R_A0) = NET_SESSION_STATUS;
  KIT_CALL_NOADDR(1, netsess_status_write);
  NETSESS_SENDER_TRANSMIT(9);
  NETSESS_SENDER_END();
  KIT_END();
}

// 0x088b4ca4 netsess_send_leave_notice: a0 the header copy -> v0 the send result.
KIT_ENTRIES(netsess_send_leave_notice);
KIT_BODY(netsess_send_leave_notice) {
  KIT_BEGIN(netsess_send_leave_notice);
  NETSESS_SENDER_BEGIN(9, 0, NETMSG_KIND_LEAVE_NOTICE);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = NET_LOBBY_STATE;
  KIT_CALL_NOADDR(1, netmsg_put_blob8);
  NETSESS_SENDER_TRANSMIT(9);
  NETSESS_SENDER_END();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA{16, {{R_RA, 12}}};

// 0x088b4c64 netsess_on_announcement
KIT_ENTRIES(netsess_on_announcement);
KIT_BODY(netsess_on_announcement) {
  KIT_BEGIN(netsess_on_announcement);
  KIT_FRAME_OPEN(FRAME16_RA);
  KIT_CALL_NOADDR(1, netmsg_rx_buffer);
  reg(R_A0) = NETWORK_ANNOUNCED_STATUS;
  reg(R_A1) = reg(R_V0);
  KIT_CALL_NOADDR(2, netsess_status_read);
  reg(R_A0) = NETWORK_ANNOUNCED_STATUS;
  KIT_CALL_NOADDR(3, netsess_info_add);
  reg(R_A0) = NET_EVENT_ANNOUNCEMENT;
  KIT_CALL_NOADDR(4, netsess_message_done);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b4d78 netsess_on_leave_notice: the state is written before event 14 and before the
// session info table is touched. Frame 16: the address record A at +0, ra at +12.
KIT_ENTRIES(netsess_on_leave_notice);
KIT_BODY(netsess_on_leave_notice) {
  KIT_BEGIN(netsess_on_leave_notice);
  KIT_FRAME_OPEN(FRAME16_RA);
  psp_store_u32(reg(R_SP), 0);
  psp_store_u32(reg(R_SP) + 4, 0);
  KIT_CALL_NOADDR(1, netmsg_rx_buffer);
  reg(R_A0) = reg(R_SP);
  reg(R_A1) = reg(R_V0);
  KIT_CALL_NOADDR(2, netmsg_get_addr);
  reg(R_A0) = reg(R_SP);
  KIT_CALL_NOADDR(3, netsess_mac_is_not_host);
  if (reg(R_V0) == 0 && (psp_load_u32(NET_SESSION_STATE) == NET_STATE_JOINING ||
                         psp_load_u32(NET_SESSION_STATE) == NET_STATE_IN_SESSION)) {
    reg(R_A0) = NET_STATE_LOST;
    KIT_CALL_NOADDR(4, netsess_state_set);
    reg(R_A0) = NET_EVENT_SESSION_LOST;
    KIT_CALL_NOADDR(5, netsess_event_raise);
  }
  reg(R_A0) = reg(R_SP);
  KIT_CALL_NOADDR(6, netsess_info_remove);
  if (reg(R_V0) != 0) {
    for (u32 k = 0; k < NET_ADDRESS_RECORD_SIZE; ++k) psp_store_u8(NET_CLOSED_SENDER + k, psp_load_u8(reg(R_SP) + k));
    reg(R_A0) = NET_EVENT_SESSION_DROPPED;
    KIT_CALL_NOADDR(7, netsess_message_done);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
