// Sending a finished NetMessage as one datagram to the session's fixed destination, the 6-byte
// address routines of the whole session layer, the own WLAN address, the flattening of the
// firmware's linked peer list, and the hook through which the ad hoc layer reports the end of
// a scan and control errors. Only with the CPU token.
#include "game/kit/prelude.h"

#include "game/eboot/netsess/net_link_state.h"

namespace game::eboot {
namespace {

constexpr u32 PEER_NODE_ADDRESS = 132;  // the peer's address in a firmware peer node
constexpr u32 ADHOC_EVENT_SCAN_ENDED = 7;
constexpr u32 ADHOC_EVENT_CONTROL_ERROR = 8;

// The 16-byte frame of the comparisons: ra at +12.
constexpr kit::frame_layout COMPARE_FRAME{16, {{R_RA, 12}}};

}  // namespace

// 0x088b012c netmsg_send: a0 message (s0) -> v0 0 queued, else the ad hoc layer's negative
// result. 32-byte frame: the destination copied at sp+0 and again at sp+8, s0 at +24, ra at
// +28.
constexpr kit::frame_layout NETMSG_SEND_FRAME{32, {{R_RA, 28}, {R_S0, 24}}};
KIT_ENTRIES(netmsg_send, inner(0x088b014c));
KIT_BODY(netmsg_send) {
  KIT_BEGIN(netmsg_send);
  KIT_FRAME_OPEN(NETMSG_SEND_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = 3;
  reg(R_A1) = reg(R_SP);
  reg(R_A2) = NETSESS_DATAGRAM_ADDRESS;
  KIT_LABEL(0x088b014c);  // netmsg_send_loop
  do {
    psp_store_u8(reg(R_A1), psp_load_u8(reg(R_A2)));
    psp_store_u8(reg(R_A1) + 1, psp_load_u8(reg(R_A2) + 1));
    reg(R_A1) += 2;
    reg(R_A2) += 2;
    reg(R_A0) -= 1;
  } while (kit::as_signed(reg(R_A0)) >= 1);
  reg(R_A0) = reg(R_SP) + 8;
  reg(R_A1) = reg(R_SP);
  reg(R_A2) = 6;
  KIT_CALL_NOADDR(1, memcpy);
  reg(R_A1) = reg(R_SP) + 8;
  reg(R_A2) = NETSESS_PORT;
  reg(R_A3) = reg(R_S0) + NET_PACKET_BUFFER_HEADER;
  reg(R_T0) = (psp_load_u16(reg(R_S0) + NET_PACKET_BUFFER_SEND_LENGTH) + NET_SESSION_HEADER_SIZE) & 0xFFFF;
  reg(R_T1) = psp_load_u8(reg(R_S0) + NET_PACKET_BUFFER_HEADER + NET_SESSION_HEADER_SEND_CLASS);
  KIT_CALL_NOADDR(2, net_send_queue_push);
  if (kit::as_signed(reg(R_V0)) >= 0) reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b047c net_event_hook: a0 event value, a1 event code -> v0 0.
KIT_BODY(net_event_hook) {
  KIT_ENTER(net_event_hook);
  if (reg(R_A1) == ADHOC_EVENT_SCAN_ENDED) {
    psp_store_u8(NET_LINK_STATE + NET_SESSION_CONTEXT_SCAN_DONE, 1);
  } else if (reg(R_A1) == ADHOC_EVENT_CONTROL_ERROR) {
    psp_store_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_CONTROL_ERROR, reg(R_A0));
  }
  reg(R_V0) = 0;
  KIT_RETURN();
}

// 0x088b04b4 net_addr_is_set: a0 address -> v0 1 when any of its 6 bytes is not 0. All six are
// read.
KIT_ENTRIES(net_addr_is_set, inner(0x088b04c4));
KIT_BODY(net_addr_is_set) {
  KIT_BEGIN(net_addr_is_set);
  reg(R_V0) = 0;
  reg(R_A1) = 1;
  reg(R_A2) = 0;
  reg(R_V1) = reg(R_A0);
  KIT_LABEL(0x088b04c4);  // net_addr_is_set_loop
  do {
    if (psp_load_u8(reg(R_V1)) != 0) reg(R_V0) = reg(R_A1);
    reg(R_A2) += 1;
    reg(R_V1) = reg(R_A0) + reg(R_A2);
  } while (kit::as_signed(reg(R_A2)) < 6);
  KIT_RETURN();
  KIT_END();
}

// 0x088b04ec net_addr_is_not_own: a0 address -> v0 1 when it is not the own address.
KIT_ENTRIES(net_addr_is_not_own);
KIT_BODY(net_addr_is_not_own) {
  KIT_BEGIN(net_addr_is_not_own);
  KIT_FRAME_OPEN(COMPARE_FRAME);
  reg(R_A1) = NET_LINK_STATE + NET_SESSION_CONTEXT_OWN_MAC;
  reg(R_A2) = 6;
  KIT_CALL_NOADDR(1, memcmp);
  reg(R_V0) = reg(R_V0) != 0 ? 1 : 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b0514 net_addr_differs: a0, a1 addresses -> v0 1 when their 6 bytes differ.
KIT_ENTRIES(net_addr_differs);
KIT_BODY(net_addr_differs) {
  KIT_BEGIN(net_addr_differs);
  KIT_FRAME_OPEN(COMPARE_FRAME);
  reg(R_A2) = 6;
  KIT_CALL_NOADDR(1, memcmp);
  reg(R_V0) = reg(R_V0) != 0 ? 1 : 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b0534 net_addr_copy: a0 destination, a1 source -> v0 0.
KIT_BODY(net_addr_copy) {
  KIT_ENTER(net_addr_copy);
  for (u32 k = 0; k < 6; ++k) psp_store_u8(reg(R_A0) + k, psp_load_u8(reg(R_A1) + k));
  reg(R_V0) = 0;
  KIT_RETURN();
}

// 0x088b0554 net_wlan_addr_get: a0 destination (s0) of 6 bytes -> v0 0, or the firmware's
// negative result with the destination unchanged. 24-byte frame: the address at sp+0, s0 at
// +16, ra at +20.
constexpr kit::frame_layout NET_WLAN_ADDR_GET_FRAME{24, {{R_RA, 20}, {R_S0, 16}}};
KIT_ENTRIES(net_wlan_addr_get);
KIT_BODY(net_wlan_addr_get) {
  KIT_BEGIN(net_wlan_addr_get);
  KIT_FRAME_OPEN(NET_WLAN_ADDR_GET_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = reg(R_SP);
  KIT_IMPORT_NOADDR(1, sceWlanGetEtherAddr);
  if (kit::as_signed(reg(R_V0)) >= 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_SP);
    reg(R_A2) = 6;
    KIT_CALL_NOADDR(2, memcpy);
    reg(R_V0) = 0;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b059c net_peer_list_count: a0 first peer node or 0 -> v0 the number of nodes.
KIT_ENTRIES(net_peer_list_count, inner(0x088b05a4));
KIT_BODY(net_peer_list_count) {
  KIT_BEGIN(net_peer_list_count);
  reg(R_V0) = 0;
  if (reg(R_A0) == 0) KIT_RETURN();
  KIT_LABEL(0x088b05a4);  // net_peer_list_count_loop
  do {
    reg(R_A0) = psp_load_u32(reg(R_A0));
    reg(R_V0) += 1;
  } while (reg(R_A0) != 0);
  KIT_RETURN();
  KIT_END();
}

// 0x088b05b8 net_peer_list_addrs: a0 8-byte slots (s1), a1 first peer node or 0 (s0) -> v0 0.
// One slot per node, unbounded: the caller sizes the array. 16-byte frame: ra at +12, s0 at +8,
// s1 at +4.
constexpr kit::frame_layout NET_PEER_LIST_ADDRS_FRAME{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}}};
KIT_ENTRIES(net_peer_list_addrs, inner(0x088b05d4));
KIT_BODY(net_peer_list_addrs) {
  KIT_BEGIN(net_peer_list_addrs);
  if (reg(R_A1) == 0) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(NET_PEER_LIST_ADDRS_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A1);
  KIT_LABEL(0x088b05d4);  // net_peer_list_addrs_loop
  do {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = reg(R_S0) + PEER_NODE_ADDRESS;
    KIT_CALL_NOADDR(1, net_addr_copy);
    reg(R_S1) += 8;
    reg(R_S0) = psp_load_u32(reg(R_S0));
  } while (reg(R_S0) != 0);
  reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
