// Bringing the session layer up and down: the start-up that clears both static blocks, keeps
// the lobby's configuration and registers the ad hoc event hook; the start that takes the own
// player's record into both own records and, from mode 0, opens the session socket; the session
// event listeners; and the shutdown of the hook. Only with the CPU token.
#include "game/kit/prelude.h"

#include "game/eboot/netsess/net_link_state.h"
#include "game_records/eboot/net_session_work.h"
#include "game_records/eboot/net_session_config.h"

namespace game::eboot {
namespace {

// NetPlayerInfo, the start's argument: the 22-byte small block, 2 bytes, the 164-byte large one.
constexpr u32 PLAYER_SMALL = 0;
constexpr u32 PLAYER_LARGE = 24;
constexpr u32 HEARTBEAT_START = 60;
constexpr u32 PDP_PARAMS_PORT = 18;  // u16 in the 20-byte parameter record of net_pdp_open

// The 32-byte frame of the start-up and the start: a local at sp+0 (the own address's copy or
// the socket's parameter record), s0 at +24, ra at +28.
constexpr kit::frame_layout BLOCK_FRAME{32, {{R_RA, 28}, {R_S0, 24}}};

}  // namespace

// 0x088b0a58 netsess_init: a0 NetSessionConfig (s0, 24 bytes) -> v0 0.
KIT_ENTRIES(netsess_init, inner(0x088b0aa8));
KIT_BODY(netsess_init) {
  KIT_BEGIN(netsess_init);
  KIT_FRAME_OPEN(BLOCK_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, memset, NET_SESSION_DATA, 0, NET_SESSION_WORK_SIZE);
  KIT_CALL_NOADDR_WITH(2, memset, NET_LINK_STATE, 0, NET_SESSION_CONTEXT_SIZE);
  psp_store_u8(NET_LINK_STATE, 0);
  reg(R_T0) = NET_SESSION_CONFIG_SIZE / 2;  // steps left
  reg(R_T1) = reg(R_S0);
  reg(R_T2) = NET_SESSION_DATA;
  KIT_LABEL(0x088b0aa8);  // netsess_init_copy: the copy and the rest of the start-up
  do {
    psp_store_u8(reg(R_T2), psp_load_u8(reg(R_T1)));
    psp_store_u8(reg(R_T2) + 1, psp_load_u8(reg(R_T1) + 1));
    reg(R_T1) += 2;
    reg(R_T2) += 2;
    reg(R_T0) -= 1;
  } while (kit::as_signed(reg(R_T0)) > 0);
  reg(R_A0) = net_event_hook::address;
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(3, net_handler_register);
  reg(R_A0) = NET_LINK_STATE + NET_SESSION_CONTEXT_OWN_MAC;
  KIT_CALL_NOADDR(4, net_wlan_addr_get);  // its result is not checked
  for (u32 k = 0; k < 6; ++k) psp_store_u8(reg(R_SP) + k, psp_load_u8(NET_LINK_STATE + NET_SESSION_CONTEXT_OWN_MAC + k));
  reg(R_A0) = reg(R_SP);
  KIT_CALL_NOADDR(5, net_peer_table_init);  // the ad hoc layer's local record
  reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b0b14 netsess_start: a0 NetPlayerInfo (s0, 188 bytes) -> v0 0. Mode 0 becomes 1 and opens
// the socket (a negative id is kept as it is), 2 becomes 3 and refills the roster, others stay.
KIT_ENTRIES(netsess_start);
KIT_BODY(netsess_start) {
  KIT_BEGIN(netsess_start);
  KIT_FRAME_OPEN(BLOCK_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, memset, NET_SESSION_DATA, 0, NET_SESSION_WORK_SIZE);
  reg(R_A0) = NET_LINK_STATE + NET_SESSION_CONTEXT_OWN_MAC;
  KIT_CALL_NOADDR(2, net_wlan_addr_get);
  KIT_CALL_NOADDR_WITH(3, memcpy, NET_LINK_STATE + NET_SESSION_CONTEXT_OWN_NAME, reg(R_S0) + PLAYER_SMALL, NET_MEMBER_SMALL_BLOCK);
  KIT_CALL_NOADDR_WITH(4, memcpy, NET_LINK_STATE + NET_SESSION_CONTEXT_OWN_PROFILE, reg(R_S0) + PLAYER_LARGE, NET_MEMBER_LARGE_BLOCK);
  if (psp_load_u8(NET_LINK_STATE) == 0) {
    psp_store_u8(NET_LINK_STATE, 1);
    psp_store_u16(reg(R_SP) + PDP_PARAMS_PORT, NETSESS_PORT);
    reg(R_A0) = reg(R_SP);
    KIT_CALL_NOADDR(5, net_pdp_open);
    psp_store_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_PDP_SOCKET, reg(R_V0));
    KIT_CALL_NOADDR(6, netsess_rx_queue_reset);
    psp_store_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_ANNOUNCE_COUNTDOWN, HEARTBEAT_START);
  } else if (psp_load_u8(NET_LINK_STATE) == 2) {
    psp_store_u8(NET_LINK_STATE, 3);
    KIT_CALL_NOADDR(7, netsess_slot_ids_rebuild);  // the roster from the member table
  }
  psp_store_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_ACTIVE, 1);
  reg(R_A0) = NET_LOBBY_STATE;
  KIT_CALL_NOADDR(8, net_wlan_addr_get);
  KIT_CALL_NOADDR_WITH(9, memcpy, NET_LOBBY_SMALL, reg(R_S0) + PLAYER_SMALL, NET_MEMBER_SMALL_BLOCK);
  KIT_CALL_NOADDR_WITH(10, memcpy, NET_LOBBY_LARGE, reg(R_S0) + PLAYER_LARGE, NET_MEMBER_LARGE_BLOCK);
  reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b0c3c netsess_event_listener_set: a0 session event (its low 16 bits; below 21, not
// checked), a1 listener (0: none), a2 its argument. v0 is not written.
KIT_BODY(netsess_event_listener_set) {
  KIT_ENTER(netsess_event_listener_set);
  const u32 event = reg(R_A0) & 0xFFFF;
  psp_store_u32(NET_EVENT_LISTENERS + 4 * event, reg(R_A1));
  psp_store_u32(NET_EVENT_ARGUMENTS + 4 * event, reg(R_A2));
  KIT_RETURN();
}

// 0x088b0c68 netsess_term -> v0 0. Only the hook goes; the socket is closed by the leave job.
constexpr kit::frame_layout NETSESS_TERM_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(netsess_term);
KIT_BODY(netsess_term) {
  KIT_BEGIN(netsess_term);
  KIT_FRAME_OPEN(NETSESS_TERM_FRAME);
  reg(R_A0) = net_event_hook::address;
  KIT_CALL_NOADDR(1, net_handler_unregister);
  reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
