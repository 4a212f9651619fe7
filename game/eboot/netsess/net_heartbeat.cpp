// The heartbeat and the member check: every 61 updates a kind-2 heartbeat goes to the default
// target and the own member is marked seen; every 301 updates members not seen since the last
// check are marked lost. A heartbeat from a console of the ad hoc peer list keeps that member
// alive or asks a new one for its information. Only with the CPU token.
#include "game/kit/prelude.h"

#include "game/eboot/netsess/net_link_state.h"
#include "game/eboot/netsess/net_message_builder.h"
#include "game/kit/split_frame_close.h"

namespace game::eboot {
namespace {

constexpr u32 KIND_HEARTBEAT = 2;
constexpr u32 HEARTBEAT_PERIOD = 60;
constexpr u32 CHECK_PERIOD = 300;

}  // namespace

// 0x088af020 netsess_heartbeat_tick: once per session update. 32-byte frame: the out record at
// sp+0, s1 (the member index) at +20, s0 (NetLinkState + 200 * index) at +24, ra at +28.
constexpr kit::frame_layout NETSESS_HEARTBEAT_TICK_FRAME{32, {{R_RA, 28}, {R_S0, 24}, {R_S1, 20}}};
KIT_ENTRIES(netsess_heartbeat_tick, inner(0x088af0a8), inner(0x088af0fc), inner(0x088af100));
KIT_BODY(netsess_heartbeat_tick) {
  KIT_BEGIN(netsess_heartbeat_tick);
  KIT_FRAME_OPEN(NETSESS_HEARTBEAT_TICK_FRAME);
  if (psp_load_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_ACTIVE) == 0) goto end;
  psp_store_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_ANNOUNCE_COUNTDOWN, kit::sub(psp_load_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_ANNOUNCE_COUNTDOWN), 1));
  if (kit::as_signed(psp_load_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_ANNOUNCE_COUNTDOWN)) < 0) {
    psp_store_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_ANNOUNCE_COUNTDOWN, HEARTBEAT_PERIOD);
    reg(R_A0) = reg(R_SP);
    KIT_CALL_NOADDR(1, netmsg_send_heartbeat);
    reg(R_A0) = NET_LINK_STATE + NET_SESSION_CONTEXT_OWN_MAC;  // whether or not the send went out
    KIT_CALL_NOADDR(2, netsess_member_mark_seen);
  }
  psp_store_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_SWEEP_COUNTDOWN, kit::sub(psp_load_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_SWEEP_COUNTDOWN), 1));
  if (kit::as_signed(psp_load_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_SWEEP_COUNTDOWN)) >= 0) goto end;
  psp_store_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_SWEEP_COUNTDOWN, CHECK_PERIOD);
  reg(R_S1) = 0;
  reg(R_S0) = NET_LINK_STATE;
  do {
    KIT_LABEL(0x088af0a8);  // netsess_heartbeat_sweep
    reg(R_A0) = reg(R_S0) + NET_SESSION_CONTEXT_MEMBERS;
    KIT_CALL_NOADDR(3, net_addr_is_set);
    if (reg(R_V0) != 0 && psp_load_u8(reg(R_S0) + NET_SESSION_CONTEXT_MEMBERS + NET_MEMBER_SEEN) == 0) {
      psp_store_u8(reg(R_S0) + NET_SESSION_CONTEXT_MEMBERS + NET_MEMBER_LOST, 1);
    }
    reg(R_S1) += 1;
    reg(R_S0) += NET_MEMBER_SIZE;
  } while (kit::as_signed(reg(R_S1)) < 4);
  for (u32 i = 0; i < NET_MEMBER_SLOTS; ++i) psp_store_u8(NET_LINK_STATE + NET_SESSION_CONTEXT_MEMBERS + NET_MEMBER_SIZE * i + NET_MEMBER_SEEN, 0);
end:
  KIT_LABEL(0x088af0fc);  // netsess_heartbeat_tick_end
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x088af100);  // netsess_heartbeat_epilogue
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x088af110 netmsg_send_heartbeat: a0 out record -> v0 the send's result.
KIT_ENTRIES(netmsg_send_heartbeat, inner(0x088af178), inner(0x088af19c), inner(0x088af1a0));
KIT_BODY(netmsg_send_heartbeat) {
  KIT_BEGIN(netmsg_send_heartbeat);
  NETMSG_BUILDER_BEGIN();
  NETMSG_BUILDER_START(0, 0, KIND_HEARTBEAT);
  NETMSG_BUILDER_SEND(0x088af178);  // netmsg_send_heartbeat_copy
  KIT_LABEL(0x088af19c);            // netmsg_send_heartbeat_out
  NETMSG_BUILDER_OUT(0x088af1a0);
  KIT_END();
}

// 0x088af1d4 netsess_on_heartbeat: a heartbeat from a console of the peer list keeps a member
// alive or asks a new console for its information. 32-byte frame: the sender's slot at sp+0,
// the out record at sp+8, ra at +28.
constexpr kit::frame_layout NETSESS_ON_HEARTBEAT_FRAME{32, {{R_RA, 28}}};
KIT_ENTRIES(netsess_on_heartbeat);
KIT_BODY(netsess_on_heartbeat) {
  KIT_BEGIN(netsess_on_heartbeat);
  KIT_FRAME_OPEN(NETSESS_ON_HEARTBEAT_FRAME);
  reg(R_A0) = reg(R_SP);
  reg(R_A1) = 0;
  reg(R_A2) = 8;
  KIT_CALL_NOADDR(1, memset);
  reg(R_A0) = reg(R_SP);
  KIT_CALL_NOADDR(2, netsess_rx_sender_get);
  if (psp_load_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_PEER_COUNT) == 0) goto done;
  reg(R_A0) = reg(R_SP);
  reg(R_A1) = NET_LINK_STATE + NET_SESSION_CONTEXT_PEER_ADDR_LIST;
  KIT_CALL_NOADDR(3, netsess_peer_absent);  // all 18 slots compared
  if (reg(R_V0) != 0) goto done;
  reg(R_A0) = reg(R_SP);
  KIT_CALL_NOADDR(4, netsess_member_absent);
  reg(R_A1) = reg(R_SP);
  if (reg(R_V0) != 0) {
    reg(R_A0) = reg(R_SP) + 8;
    KIT_CALL_NOADDR(5, netmsg_send_info_request);
  } else {
    reg(R_A0) = reg(R_SP);
    KIT_CALL_NOADDR(6, netsess_member_mark_seen);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
