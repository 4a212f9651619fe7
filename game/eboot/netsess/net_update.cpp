// The session layer's per-frame update: due datagrams sent, every complete received packet
// routed, the peer list watched for consoles that have gone, and the session's own per-frame
// steps run. Only with the CPU token.
#include "game/kit/prelude.h"

#include "game/eboot/netsess/net_session_context.h"
#include "game/kit/split_frame_close.h"

namespace game::eboot {
namespace {

constexpr u32 SESSION_PORT = 10000;
constexpr u32 SESSION_STATE_CLOSED = 2;
constexpr u32 PEER_ENTRIES = 18;
constexpr u32 PEER_ENTRY_SIZE = 8;

u32 ctx(u32 field) { return NET_LINK_STATE + field; }

// netsess_peer_watch's 160-byte frame: the fresh list at +0, its count at +144, s0 (the stored
// entry) at +148, s1 (its index) at +152, ra at +156.
constexpr u32 WATCH_FRAME = 160;
constexpr u32 WATCH_LIST = 0;
constexpr u32 WATCH_COUNT = 144;

}  // namespace

// 0x088ae894 netsess_update -> v0 0. Sends what is due, routes every complete packet, then
// runs the per-frame steps (entry 0x088ae8fc, the point after the receive loop): the peer
// watch and timers stop while a control error is recorded or reported; outside session state
// 2 the error raises its event once and the operations, lobby supervision and request resends
// run. The socket id lives in s0 across the loop; 16-byte frame: the receive status word at
// +0, s0 at +8, ra at +12.
constexpr kit::frame_layout NETSESS_UPDATE_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(netsess_update, inner(0x088ae8d0), inner(0x088ae8fc));
KIT_BODY(netsess_update) {
  KIT_BEGIN(netsess_update);
  KIT_FRAME_OPEN(NETSESS_UPDATE_FRAME);
  psp_store_u8(ctx(NET_SESSION_CONTEXT_FRAME_FLAG), 0);
  reg(R_A0) = psp_load_u32(ctx(NET_SESSION_CONTEXT_PDP_SOCKET));
  KIT_CALL_NOADDR(1, net_dgram_flush);
  if (psp_load_u32(ctx(NET_SESSION_CONTEXT_ACTIVE)) != 0 && psp_load_u32(ctx(NET_SESSION_CONTEXT_PDP_SOCKET)) != 0) {
    reg(R_S0) = psp_load_u32(ctx(NET_SESSION_CONTEXT_PDP_SOCKET));
    KIT_LABEL(0x088ae8d0);  // the receive loop
  next_packet:
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = SESSION_PORT;
    reg(R_A2) = reg(R_SP);  // the status word, not looked at
    KIT_CALL_NOADDR(2, netsess_recv_next);
    if (reg(R_V0) != 0) {
      reg(R_A0) = reg(R_V0);
      KIT_CALL_NOADDR(3, netsess_message_route);
      goto next_packet;
    }
  }
  KIT_LABEL(0x088ae8fc);  // after the receive loop: the per-frame steps
  if (psp_load_u32(ctx(NET_SESSION_CONTEXT_CONTROL_ERROR)) == 0 && psp_load_u8(ctx(NET_SESSION_CONTEXT_ERROR_REPORTED)) == 0) {
    KIT_CALL_NOADDR(4, netsess_peer_watch);
    KIT_CALL_NOADDR(5, netsess_timers_update);
  }
  if (psp_load_u8(ctx(NET_SESSION_CONTEXT_STATE)) != SESSION_STATE_CLOSED) {
    if (psp_load_u32(ctx(NET_SESSION_CONTEXT_CONTROL_ERROR)) != 0) {
      KIT_CALL_NOADDR(6, netsess_error_event_once);
    }
    KIT_CALL_NOADDR(7, netsess_op_run_all);
    KIT_CALL_NOADDR(8, netsess_lobby_watch);
    KIT_CALL_NOADDR(9, netsess_lobby_timer);
    KIT_CALL_NOADDR(10, netsess_request_resend);
  }
  reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088aec3c netsess_peer_watch: compares the firmware's peer list with the stored one and,
// when it changed, settles every stored console that has gone (a member is removed, and
// outside session state 2 the lobby hears of it) before the new list is stored. A failed
// fetch leaves the fresh list empty: every console then counts as gone.
constexpr kit::frame_layout NETSESS_PEER_WATCH_FRAME{WATCH_FRAME, {{R_RA, 156}, {R_S1, 152}, {R_S0, 148}}};
KIT_ENTRIES(netsess_peer_watch, inner(0x088aecb0), inner(0x088aed28), inner(0x088aed68), inner(0x088aed6c));
KIT_BODY(netsess_peer_watch) {
  KIT_BEGIN(netsess_peer_watch);
  KIT_FRAME_OPEN(NETSESS_PEER_WATCH_FRAME);
  if (psp_load_u32(ctx(NET_SESSION_CONTEXT_ACTIVE)) == 0) goto leave;
  reg(R_A0) = reg(R_SP) + WATCH_LIST;
  reg(R_A1) = 0;
  reg(R_A2) = NET_SESSION_CONTEXT_PEER_ADDR_LIST_SIZE;
  KIT_CALL_NOADDR(1, memset);
  psp_store_u32(reg(R_SP) + WATCH_COUNT, 0);
  reg(R_A0) = reg(R_SP) + WATCH_LIST;
  reg(R_A1) = reg(R_SP) + WATCH_COUNT;
  KIT_CALL_NOADDR(2, net_peer_list_fetch);
  reg(R_A0) = ctx(NET_SESSION_CONTEXT_PEER_ADDR_LIST);
  reg(R_A1) = reg(R_SP) + WATCH_LIST;
  KIT_CALL_NOADDR(3, netsess_peer_list_changed);
  if (reg(R_V0) == 0) goto leave;
  if (psp_load_u32(ctx(NET_SESSION_CONTEXT_PEER_COUNT)) == 0) goto store;
  reg(R_S1) = 0;
  reg(R_S0) = ctx(NET_SESSION_CONTEXT_PEER_ADDR_LIST);
  KIT_LABEL(0x088aecb0);  // the departure loop
next_entry:
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(4, net_addr_is_set);
  if (reg(R_V0) == 0) goto skip;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_SP) + WATCH_LIST;
  KIT_CALL_NOADDR(5, netsess_peer_absent);
  if (reg(R_V0) == 0) goto skip;
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(6, netsess_member_absent);
  if (reg(R_V0) != 0) goto skip;
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(7, netsess_member_remove);
  if (psp_load_u8(ctx(NET_SESSION_CONTEXT_STATE)) != SESSION_STATE_CLOSED) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(8, netsess_peer_departed);
  }
skip:
  reg(R_S1) += 1;
  reg(R_S0) += PEER_ENTRY_SIZE;
  if (reg(R_S1) < PEER_ENTRIES) goto next_entry;
  KIT_LABEL(0x088aed28);  // the new list stored
store:
  psp_store_u32(ctx(NET_SESSION_CONTEXT_PEER_COUNT), psp_load_u32(reg(R_SP) + WATCH_COUNT));
  reg(R_A0) = ctx(NET_SESSION_CONTEXT_PEER_ADDR_LIST);
  if (psp_load_u32(reg(R_SP) + WATCH_COUNT) != 0) {
    reg(R_A1) = reg(R_SP) + WATCH_LIST;
    reg(R_A2) = NET_SESSION_CONTEXT_PEER_ADDR_LIST_SIZE;
    KIT_CALL_NOADDR(9, memcpy);
  } else {
    reg(R_A1) = 0;
    reg(R_A2) = NET_SESSION_CONTEXT_PEER_ADDR_LIST_SIZE;
    KIT_CALL_NOADDR(10, memset);
  }
  KIT_LABEL(0x088aed68);  // the epilogue: ra first, then the saved registers
leave:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x088aed6c);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x088aed80 netsess_peer_list_changed: a0, a1 two 144-byte peer lists -> v0 1 when they
// differ in any byte, else 0. 16-byte frame: ra at +12.
constexpr kit::frame_layout NETSESS_PEER_LIST_CHANGED_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(netsess_peer_list_changed);
KIT_BODY(netsess_peer_list_changed) {
  KIT_BEGIN(netsess_peer_list_changed);
  KIT_FRAME_OPEN(NETSESS_PEER_LIST_CHANGED_FRAME);
  reg(R_A2) = NET_SESSION_CONTEXT_PEER_ADDR_LIST_SIZE;
  KIT_CALL_NOADDR(1, memcmp);
  reg(R_V0) = reg(R_V0) != 0 ? 1 : 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088aeda0 netsess_peer_absent: a0 console address (s0), a1 peer list -> v0 0 when one of
// its 18 entries holds the address, else 1; empty entries are compared too. The entry address
// lives in s1 and its index in s2; 16-byte frame: s0 at +0, s1 at +4, s2 at +8, ra at +12.
constexpr kit::frame_layout NETSESS_PEER_ABSENT_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(netsess_peer_absent, inner(0x088aedc0));
KIT_BODY(netsess_peer_absent) {
  KIT_BEGIN(netsess_peer_absent);
  KIT_FRAME_OPEN(NETSESS_PEER_ABSENT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = 0;
  KIT_LABEL(0x088aedc0);  // the entry loop
next_entry:
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(1, net_addr_differs);
  if (reg(R_V0) == 0) goto done;  // v0 = 0: listed
  reg(R_S2) += 1;
  reg(R_S1) += PEER_ENTRY_SIZE;
  if (reg(R_S2) < PEER_ENTRIES) goto next_entry;
  reg(R_V0) = 1;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
