// Keep-alive between a session's host and its members: the host's table of four NetKeepAlive
// entries, counted down each tick, a request sent on each expiry and the member dropped on the
// fifth; the member's 900-tick watch of its host, rearmed by the host's requests; the two
// handlers and the two senders of the request (kind 0) and answer (kind 1). Only with the CPU
// token.
#include "game/kit/prelude.h"

#include "game/eboot/netsess/member_removal.h"
#include "game/eboot/netsess/net_sender.h"
#include "game/eboot/netsess/net_session_work.h"

namespace game::eboot {
namespace {

u32 entry_of(u32 index) { return NETWORK_KEEPALIVE + NET_KEEP_ALIVE_SIZE * index; }

void entry_arm(u32 entry) {
  psp_store_u8(entry + NET_KEEP_ALIVE_ALIVE, 1);
  psp_store_u8(entry + NET_KEEP_ALIVE_UNANSWERED, 0);
  psp_store_u16(entry + NET_KEEP_ALIVE_COUNTDOWN, NET_KEEP_ALIVE_TICKS);
}

void host_timer_arm() {
  psp_store_u16(NETWORK_HOST_TIMEOUT, NET_HOST_TIMEOUT_TICKS);
  psp_store_u8(NETWORK_HOST_TIMEOUT_FLAG, 0);
  psp_store_u8(NETWORK_HOST_HEARD, 0);
}

bool in_session_as(u32 hosting) {
  return (psp_load_u8(NET_IS_HOST) != 0) == (hosting != 0) && psp_load_u32(NET_SESSION_STATE) == NET_STATE_IN_SESSION;
}

// Frame of the functions below that keep a header copy (48 bytes): the copy at +16..+35, s0 at
// +36, s1 at +40, ra at +44.
constexpr kit::frame_layout FRAME48_LAYOUT{48, {{R_RA, 44}, {R_S1, 40}, {R_S0, 36}}};

}  // namespace

// A keep-alive sender: a0 the header copy, a1 the peer's id -> v0 the send result. The send
// returns to SENT (its site SENT - 8), where the kept header is copied; the copy-out to a0 starts
// at COPY_OUT with its two-bytes-a-pass loop at COPY_LOOP (v1 the pass).
#define NETSESS_KEEPALIVE_SENDER(KIND, SENT, COPY_OUT, COPY_LOOP)                        \
  NETSESS_SENDER_BEGIN(9, 1, (KIND));                                                    \
  reg(R_A0) = reg(R_S1);                                                                 \
  KIT_CALL_NOADDR(95, netmsg_set_length);                                                \
  reg(R_A0) = reg(R_S1);                                                                 \
  KIT_CALL((SENT) - 8, netmsg_send);                                                     \
  reg(R_S5) = reg(R_V0);                                                                 \
  if (reg(R_S5) == 0) netsess_sender::keep_sent_header();                                \
  KIT_LABEL(COPY_OUT);                                                                   \
  reg(R_V1) = 0;                                                                         \
  do {                                                                                   \
    KIT_LABEL(COPY_LOOP);                                                                \
    psp_store_u8(reg(R_S0) + 2 * reg(R_V1), psp_load_u8(reg(R_SP) + netsess_sender::FRAME_COPY + 2 * reg(R_V1))); \
    psp_store_u8(reg(R_S0) + 2 * reg(R_V1) + 1,                                          \
                 psp_load_u8(reg(R_SP) + netsess_sender::FRAME_COPY + 2 * reg(R_V1) + 1));     \
    reg(R_V1) += 1;                                                                      \
  } while (reg(R_V1) < NET_SESSION_HEADER_SIZE / 2);                                        \
  NETSESS_SENDER_END()

// 0x088b75b8 netsess_send_keepalive_request
KIT_ENTRIES(netsess_send_keepalive_request, resume(0x088b7628), inner(0x088b764c), inner(0x088b7650));
KIT_BODY(netsess_send_keepalive_request) {
  KIT_BEGIN(netsess_send_keepalive_request);
  NETSESS_KEEPALIVE_SENDER(NETMSG_KIND_KEEPALIVE_REQUEST, 0x088b7628, 0x088b764c, 0x088b7650);
  KIT_END();
}

// 0x088b7790 netsess_send_keepalive_answer
KIT_ENTRIES(netsess_send_keepalive_answer, resume(0x088b7800), inner(0x088b7824), inner(0x088b7828));
KIT_BODY(netsess_send_keepalive_answer) {
  KIT_BEGIN(netsess_send_keepalive_answer);
  NETSESS_KEEPALIVE_SENDER(NETMSG_KIND_KEEPALIVE_ANSWER, 0x088b7800, 0x088b7824, 0x088b7828);
  KIT_END();
}

// 0x088b70e8 netsess_host_keepalive_tick: on the host in state 2, one tick of every entry that
// holds a member's id (not the own). Frame 48: the header copy at +16, the entry index in s0,
// the entry in s1. The registered points: the entry loop, the drop's store of the marked-member
// count where that count's call returns, the request, the drop, the next entry and its loop
// test, and the return path.
KIT_ENTRIES(netsess_host_keepalive_tick, inner(0x088b712c), resume(0x088b71d4), inner(0x088b7264),
            inner(0x088b729c), inner(0x088b72a4), inner(0x088b72a8), inner(0x088b72b4),
            inner(0x088b72b8));
KIT_BODY(netsess_host_keepalive_tick) {
  KIT_BEGIN(netsess_host_keepalive_tick);
  KIT_FRAME_OPEN(FRAME48_LAYOUT);
  if (!in_session_as(1)) goto done;
  reg(R_S0) = 0;
  for (;;) {
    KIT_LABEL(0x088b712c);  // the entry loop: s0 the index
    reg(R_S1) = entry_of(reg(R_S0));
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(1, net_addr_is_not_own);
    if (reg(R_V0) == 0) goto next;
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(2, net_addr_is_set);
    if (reg(R_V0) == 0) goto next;
    psp_store_u16(reg(R_S1) + NET_KEEP_ALIVE_COUNTDOWN, psp_load_u16(reg(R_S1) + NET_KEEP_ALIVE_COUNTDOWN) - 1);
    if (kit::as_signed(kit::sext16(psp_load_u16(reg(R_S1) + NET_KEEP_ALIVE_COUNTDOWN))) >= 0) goto next;
    psp_store_u16(reg(R_S1) + NET_KEEP_ALIVE_COUNTDOWN, NET_KEEP_ALIVE_TICKS);
    psp_store_u8(reg(R_S1) + NET_KEEP_ALIVE_UNANSWERED, psp_load_u8(reg(R_S1) + NET_KEEP_ALIVE_UNANSWERED) + 1);
    if (psp_load_u8(reg(R_S1) + NET_KEEP_ALIVE_UNANSWERED) < NET_KEEP_ALIVE_DROP_AFTER) {
      KIT_LABEL(0x088b7264);  // the request
      reg(R_A0) = reg(R_SP) + 16;
      reg(R_A1) = reg(R_S1);
      KIT_CALL_NOADDR(3, netsess_send_keepalive_request);
      goto next;
    }
    KIT_LABEL(0x088b729c);  // the drop: the keep-alive path of the member removal, E cleared last
    NETSESS_MEMBER_REMOVAL(5, R_S1, 16, NETSESS_REMOVAL_KEEPALIVE, 0x088b71cc);
  next:
    KIT_LABEL(0x088b72a4);  // the next entry
    reg(R_S0) += 1;
    KIT_LABEL(0x088b72a8);
    if (reg(R_S0) >= NET_TABLE_SLOTS) break;
  }
done:
  KIT_LABEL(0x088b72b4);  // the return path
  kit::restore(R_S0, 36);
  KIT_LABEL(0x088b72b8);
  kit::restore(R_S1, 40);
  kit::restore(R_RA, 44);
  kit::frame_close(48);
  KIT_RETURN();
  KIT_END();
}

// 0x088b72cc netsess_member_keepalive_tick: on a member in state 2, one tick of the watch of
// its host. The expiry wins over a request heard in the same tick.
constexpr kit::frame_layout NETSESS_MEMBER_KEEPALIVE_TICK_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(netsess_member_keepalive_tick);
KIT_BODY(netsess_member_keepalive_tick) {
  KIT_BEGIN(netsess_member_keepalive_tick);
  KIT_FRAME_OPEN(NETSESS_MEMBER_KEEPALIVE_TICK_FRAME);
  if (in_session_as(0)) {
    psp_store_u16(NETWORK_HOST_TIMEOUT, psp_load_u16(NETWORK_HOST_TIMEOUT) - 1);
    if (kit::as_signed(kit::sext16(psp_load_u16(NETWORK_HOST_TIMEOUT))) < 0) {
      reg(R_A0) = NET_STATE_LOST;
      KIT_CALL_NOADDR(1, netsess_state_set);
      reg(R_A0) = NET_EVENT_SESSION_LOST;
      KIT_CALL_NOADDR(2, netsess_event_raise);
    } else if (psp_load_u8(NETWORK_HOST_HEARD) != 0) {
      KIT_CALL_NOADDR(3, netsess_host_timer_reset);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b7958 netsess_host_timer_reset
KIT_BODY(netsess_host_timer_reset) {
  KIT_ENTER(netsess_host_timer_reset);
  host_timer_arm();
  KIT_RETURN();
}

// 0x088b7860 netsess_keepalive_add: a0 id (s0). A member arms its watch of the host; the host
// clears its table for its own id, else fills the first free entry (an id added twice takes two).
// Frame 16: s0 +0, the entry index in s1 (+4), ra +12. The registered points: the table clear,
// the entry loop, the fill, the next entry and the return path.
constexpr kit::frame_layout NETSESS_KEEPALIVE_ADD_FRAME{16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(netsess_keepalive_add, inner(0x088b78dc), inner(0x088b78f8), inner(0x088b7930),
            inner(0x088b793c), inner(0x088b7940));
KIT_BODY(netsess_keepalive_add) {
  KIT_BEGIN(netsess_keepalive_add);
  KIT_FRAME_OPEN(NETSESS_KEEPALIVE_ADD_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(NET_IS_HOST) == 0) {
    host_timer_arm();
    goto done;
  }
  KIT_CALL_NOADDR(1, net_addr_is_not_own);
  if (reg(R_V0) == 0) {
    KIT_LABEL(0x088b78dc);  // the own id: the whole table cleared
    reg(R_A0) = NETWORK_KEEPALIVE;
    reg(R_A1) = 0;
    reg(R_A2) = NET_TABLE_SLOTS * NET_KEEP_ALIVE_SIZE;
    KIT_CALL_NOADDR(2, memset);
    goto done;
  }
  reg(R_S1) = 0;
  do {
    KIT_LABEL(0x088b78f8);  // the entry loop: s1 the index
    reg(R_A0) = entry_of(reg(R_S1));
    KIT_CALL_NOADDR(3, net_addr_is_set);
    if (reg(R_V0) == 0) {
      KIT_LABEL(0x088b7930);  // the fill
      for (u32 k = 0; k < NET_ADDRESS_RECORD_SIZE; k += 2) {
        psp_store_u8(entry_of(reg(R_S1)) + k, psp_load_u8(reg(R_S0) + k));
        psp_store_u8(entry_of(reg(R_S1)) + k + 1, psp_load_u8(reg(R_S0) + k + 1));
      }
      entry_arm(entry_of(reg(R_S1)));
      goto done;
    }
    KIT_LABEL(0x088b793c);  // the next entry
    reg(R_S1) += 1;
  } while (reg(R_S1) < NET_TABLE_SLOTS);
done:
  KIT_LABEL(0x088b7940);  // the return path
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b7978 netsess_keepalive_remove: a0 id (s0). On the host, clears the first entry with the
// id; on a member, nothing. Frame 16 as netsess_keepalive_add's. The registered points: the
// entry loop and the return path.
KIT_ENTRIES(netsess_keepalive_remove, inner(0x088b79a8), inner(0x088b79f8), inner(0x088b79fc));
KIT_BODY(netsess_keepalive_remove) {
  KIT_BEGIN(netsess_keepalive_remove);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S1, 4);
  kit::save(R_S0, 0);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(NET_IS_HOST) != 0) {
    reg(R_S1) = 0;
    do {
      KIT_LABEL(0x088b79a8);  // the entry loop: s1 the index
      reg(R_A0) = entry_of(reg(R_S1));
      reg(R_A1) = reg(R_S0);
      KIT_CALL_NOADDR(1, net_addr_differs);
      if (reg(R_V0) == 0) {
        for (u32 k = 0; k < NET_KEEP_ALIVE_SIZE; k += 4) psp_store_u32(entry_of(reg(R_S1)) + k, 0);
        break;
      }
      reg(R_S1) += 1;
    } while (reg(R_S1) < NET_TABLE_SLOTS);
  }
  KIT_LABEL(0x088b79f8);  // the return path
  kit::restore(R_S0, 0);
  KIT_LABEL(0x088b79fc);
  kit::restore(R_S1, 4);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x088b7728 netsess_on_keepalive_request: a member in state 2 answers its host and counts it as
// heard; a request from anyone else changes nothing. Frame 48: the sender at +0, the header
// copy at +16.
KIT_ENTRIES(netsess_on_keepalive_request);
KIT_BODY(netsess_on_keepalive_request) {
  KIT_BEGIN(netsess_on_keepalive_request);
  KIT_FRAME_OPEN(FRAME48_LAYOUT);
  reg(R_A0) = reg(R_SP);
  KIT_CALL_NOADDR(1, netsess_rx_sender_get);
  if (in_session_as(0)) {
    reg(R_A0) = reg(R_SP);
    KIT_CALL_NOADDR(2, netsess_mac_is_not_host);
    if (reg(R_V0) == 0) {
      psp_store_u8(NETWORK_HOST_HEARD, 1);
      reg(R_A0) = reg(R_SP) + 16;
      reg(R_A1) = reg(R_SP);
      KIT_CALL_NOADDR(3, netsess_send_keepalive_answer);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b7688 netsess_on_keepalive_answer: on either side, in any state, the first entry with the
// sender's id is rearmed. Frame 48: the sender at +0, the entry index in s0.
KIT_ENTRIES(netsess_on_keepalive_answer, inner(0x088b76ac));
KIT_BODY(netsess_on_keepalive_answer) {
  KIT_BEGIN(netsess_on_keepalive_answer);
  KIT_FRAME_OPEN(FRAME48_LAYOUT);
  reg(R_A0) = reg(R_SP);
  KIT_CALL_NOADDR(1, netsess_rx_sender_get);
  reg(R_S0) = 0;
  do {
    KIT_LABEL(0x088b76ac);  // the entry loop: s0 the index
    reg(R_A0) = entry_of(reg(R_S0));
    reg(R_A1) = reg(R_SP);
    KIT_CALL_NOADDR(2, net_addr_differs);
    if (reg(R_V0) == 0) {
      entry_arm(entry_of(reg(R_S0)));
      break;
    }
    reg(R_S0) += 1;
  } while (reg(R_S0) < NET_TABLE_SLOTS);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
