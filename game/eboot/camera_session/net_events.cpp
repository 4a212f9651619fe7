// The session event callbacks of events 1, 3, 5, 6 and 8 and the completions of the requests
// 0x2000 and 0x4000: event bits, the status byte, members added and removed with their join
// and leave notices, and the shared game's fresh peer list in state 5. Only with the CPU token.
#include "game/kit/prelude.h"

#include "game_records/eboot/net_session.h"
#include "game_records/eboot/session_member.h"
#include "game_records/eboot/peer_list.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {
namespace {

constexpr u32 EVENT_CONTEXT = 8;
constexpr u32 EVENT_RESULT = 12;
constexpr u32 EVENT_CODE = 16;
constexpr u32 NOTICE_JOINED = 0;
constexpr u32 NOTICE_LEFT = 3;

u32 member_count(u32 session) {
  const u32 n = kit::sext8(psp_load_u8(session + NET_SESSION_MEMBER_COUNT));
  return kit::as_signed(n) > 4 ? 4 : n;
}
u32 peer_count(u32 session) {
  const u32 n = psp_load_u8(session + NET_SESSION_PEER_LIST + PEER_LIST_COUNT);
  return n > 4 ? 4 : n;
}

// The first member whose MAC is the 6 bytes at key, or 0.
u32 member_with(u32 session, u32 key) {
  for (u32 i = 0; kit::slt(i, member_count(session)); ++i) {
    const u32 m = session + NET_SESSION_MEMBERS + SESSION_MEMBER_SIZE * i;
    u32 k = 0;
    while (k < 6 && psp_load_u8(m + k) == psp_load_u8(key + k)) ++k;
    if (k == 6) return m;
  }
  return 0;
}

// The record copied into the frame at +16; the session from its context word.
void event_copy(u32 record) {
  for (u32 w = 0; w < 5; ++w) psp_store_u32(reg(R_SP) + 16 + 4 * w, psp_load_u32(record + 4 * w));
}
u32 event_session() { return psp_load_u32(reg(R_SP) + 16 + EVENT_CONTEXT); }
void result_record(u32 session, u32 bit) {
  psp_store_u32(session + NET_SESSION_REQUESTS, psp_load_u32(session + NET_SESSION_REQUESTS) & ~bit);
  psp_store_u8(session + NET_SESSION_RESULT, psp_load_u8(reg(R_SP) + 16 + EVENT_RESULT) == 0 ? 1 : 0);
  psp_store_u32(session + NET_SESSION_RESULT_CODE, psp_load_u16(reg(R_SP) + 16 + EVENT_CODE));
}

}  // namespace

// A frame several routines below open.
constexpr kit::frame_layout FRAME48{48, {}};

// 0x0889aba4 net_request_2000_done: a0 the NetEventRecord; 0x8003 sets the error flag.
KIT_BODY(net_request_2000_done) {
  KIT_ENTER(net_request_2000_done);
  KIT_FRAME_OPEN(FRAME48);
  event_copy(reg(R_A0));
  {
    const u32 s = event_session();
    result_record(s, 0x2000);
    if (psp_load_u32(s + NET_SESSION_RESULT_CODE) == 0x8003) psp_store_u8(s + NET_SESSION_ERROR, 1);
  }
  KIT_FRAME_RETURN();
}

// 0x0889ac14 net_request_4000_done: a0 the NetEventRecord. In state 4 a success takes the
// session layer's peer list over, moves to state 5 and publishes, then gives the entries their
// members' data; a peer that is no member sets the error flag. 64-byte frame: the record +16,
// s0 +40 (the session), s1 +44 (the entry), s2 +48 (the member), s3 +52, ra +56; the entries
// walk in s3.
constexpr kit::frame_layout FRAME_OF_NET_REQUEST_4000_DONE{
    64, {{R_S0, 40}, {R_S1, 44}, {R_S2, 48}, {R_S3, 52}, {R_RA, 56}}};
KIT_ENTRIES(net_request_4000_done, inner(0x0889ace0), inner(0x0889acf8), inner(0x0889ad04), inner(0x0889ad78),
            inner(0x0889ad7c), inner(0x0889adac), inner(0x0889adc8), inner(0x0889adcc), inner(0x0889add0));
KIT_BODY(net_request_4000_done) {
  KIT_BEGIN(net_request_4000_done);
  KIT_FRAME_OPEN(FRAME_OF_NET_REQUEST_4000_DONE);
  event_copy(reg(R_A0));
  reg(R_S0) = event_session();
  result_record(reg(R_S0), 0x4000);
  if (psp_load_u8(reg(R_S0) + NET_SESSION_RESULT) == 0) {
    psp_store_u8(reg(R_S0) + NET_SESSION_ERROR, 1);
    goto done;
  }
  KIT_LABEL(0x0889ace0);
  if (psp_load_u8(reg(R_S0) + NET_SESSION_CURRENT_STATE) != 4) goto done;
  reg(R_A0) = reg(R_S0) + NET_SESSION_PEER_LIST;
  reg(R_A1) = 0;
  reg(R_A2) = PEER_LIST_SIZE;
  KIT_CALL(0x0889acf0, memset);
  reg(R_A0) = reg(R_S0) + NET_SESSION_PEER_LIST;
  KIT_CALL(0x0889acfc, netsess_peer_list_copy);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, peer_list_prepare);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 5;
  KIT_CALL_NOADDR(2, session_state_set);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, own_member_publish);
  reg(R_S3) = 0;
entries:;
  KIT_LABEL(0x0889ad78);
  if (reg(R_S3) >= peer_count(reg(R_S0))) goto all_test;
  reg(R_S1) = reg(R_S0) + NET_SESSION_PEER_LIST + PEER_LIST_ENTRIES + SESSION_MEMBER_SIZE * reg(R_S3);
  KIT_LABEL(0x0889ad7c);
  reg(R_S2) = member_with(reg(R_S0), reg(R_S1));
  if (reg(R_S2) == 0) goto next;
  KIT_LABEL(0x0889adac);  // the member's data over the entry's
  reg(R_A0) = reg(R_S1) + SESSION_MEMBER_DATA;
  reg(R_A1) = reg(R_S2) + SESSION_MEMBER_DATA;
  reg(R_A2) = SESSION_MEMBER_DATA_SIZE;
  KIT_CALL(0x0889adc0, memcpy);
next:;
  KIT_LABEL(0x0889adcc);
  reg(R_S3) = kit::add(reg(R_S3), 1);
  goto entries;
all_test:
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(4, peer_list_all_members);
  if (reg(R_V0) == 0) psp_store_u8(reg(R_S0) + NET_SESSION_ERROR, 1);
done:;
  KIT_LABEL(0x0889add0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0889ade8 peer_list_all_members: a0 session -> v0 1 when every PeerList entry is a member
// (an empty list too). A leaf: t0 the entry, t1 the members found, t2 the member, t3 the byte.
KIT_ENTRIES(peer_list_all_members, inner(0x0889ae08), inner(0x0889ae14), inner(0x0889ae38), inner(0x0889ae94),
            inner(0x0889aea4));
KIT_BODY(peer_list_all_members) {
  KIT_BEGIN(peer_list_all_members);
  reg(R_T0) = 0;
  reg(R_T1) = 0;
entries:;
  KIT_LABEL(0x0889ae08);
  if (reg(R_T0) >= peer_count(reg(R_A0))) goto compare;
  reg(R_T2) = 0;
members:;
  KIT_LABEL(0x0889ae14);
  if (!kit::slt(reg(R_T2), member_count(reg(R_A0)))) goto next;
  reg(R_T3) = 0;
bytes:;
  KIT_LABEL(0x0889ae38);
  if (psp_load_u8(reg(R_A0) + NET_SESSION_MEMBERS + SESSION_MEMBER_SIZE * reg(R_T2) + reg(R_T3)) !=
      psp_load_u8(reg(R_A0) + NET_SESSION_PEER_LIST + PEER_LIST_ENTRIES + SESSION_MEMBER_SIZE * reg(R_T0) + reg(R_T3))) {
    reg(R_T2) = kit::add(reg(R_T2), 1);
    goto members;
  }
  reg(R_T3) = kit::add(reg(R_T3), 1);
  if (reg(R_T3) < 6) goto bytes;
  reg(R_T1) = kit::add(reg(R_T1), 1);
next:
  reg(R_T0) = kit::add(reg(R_T0), 1);
  goto entries;
compare:;
  KIT_LABEL(0x0889ae94);
  reg(R_V0) = reg(R_T1) == peer_count(reg(R_A0)) ? 1 : 0;
  KIT_LABEL(0x0889aea4);
  KIT_RETURN();
  KIT_END();
}

// 0x0889aeb0 net_event1_mark: event bit 0x1.
KIT_BODY(net_event1_mark) {
  KIT_ENTER(net_event1_mark);
  KIT_FRAME_OPEN(FRAME48);
  event_copy(reg(R_A0));
  psp_store_u32(event_session() + NET_SESSION_EVENTS, psp_load_u32(event_session() + NET_SESSION_EVENTS) | 0x1);
  KIT_FRAME_RETURN();
}

// 0x0889b160 net_event8_mark: event bit 0x10.
KIT_BODY(net_event8_mark) {
  KIT_ENTER(net_event8_mark);
  KIT_FRAME_OPEN(FRAME48);
  event_copy(reg(R_A0));
  psp_store_u32(event_session() + NET_SESSION_EVENTS, psp_load_u32(event_session() + NET_SESSION_EVENTS) | 0x10);
  KIT_FRAME_RETURN();
}

// 0x0889aef4 net_event3_mark: event bit 0x2 and the session layer's status byte. 48-byte frame:
// the record +16, ra +44, s0 +40.
constexpr kit::frame_layout NET_EVENT3_MARK_FRAME{48, {{R_RA, 44}, {R_S0, 40}}};
KIT_BODY(net_event3_mark) {
  KIT_BEGIN(net_event3_mark);
  KIT_FRAME_OPEN(NET_EVENT3_MARK_FRAME);
  event_copy(reg(R_A0));
  reg(R_S0) = event_session();
  psp_store_u32(reg(R_S0) + NET_SESSION_EVENTS, psp_load_u32(reg(R_S0) + NET_SESSION_EVENTS) | 0x2);
  reg(R_A0) = reg(R_S0) + NET_SESSION_LAYER_STATUS;
  KIT_CALL_NOADDR(1, netsess_status_byte_get);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0889af48 net_peer_joined: the joining peer's notice (kind 0), then the member added.
// 256-byte frame: the record +16, the peer +40, ra +252, s0 +248.
constexpr kit::frame_layout NET_PEER_JOINED_FRAME{256, {{R_RA, 252}, {R_S0, 248}}};
KIT_BODY(net_peer_joined) {
  KIT_BEGIN(net_peer_joined);
  KIT_FRAME_OPEN(NET_PEER_JOINED_FRAME);
  event_copy(reg(R_A0));
  reg(R_S0) = event_session();
  reg(R_A0) = reg(R_SP) + 40;
  KIT_CALL_NOADDR(1, netsess_event_peer_copy);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = reg(R_SP) + 40 + SESSION_MEMBER_NAME;
  reg(R_A2) = NOTICE_JOINED;
  KIT_CALL_NOADDR(2, menu_notice_push);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_SP) + 40;
  KIT_CALL_NOADDR(3, member_add);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0889afac net_peer_left: the leaving peer's notice (kind 3) when it is a member, then the
// member removed in every case. 64-byte frame: the record +16, the MAC +40, ra +60, s0 +56,
// s1 +52; the search keeps i in t0 and the byte in t1.
KIT_ENTRIES(net_peer_left, inner(0x0889b008), inner(0x0889b014), inner(0x0889b088), inner(0x0889b08c),
            inner(0x0889b0ac), inner(0x0889b0b8), inner(0x0889b12c), inner(0x0889b130), inner(0x0889b148));
KIT_BODY(net_peer_left) {
  KIT_BEGIN(net_peer_left);
  kit::frame_open(64);
  kit::save(R_RA, 60);
  kit::save(R_S0, 56);
  kit::save(R_S1, 52);
  event_copy(reg(R_A0));
  reg(R_S0) = event_session();
  reg(R_A0) = reg(R_SP) + 40;
  KIT_CALL_NOADDR(1, netsess_event_peer_mac_copy);
  reg(R_T0) = 0;
members:;
  KIT_LABEL(0x0889b008);
  if (!kit::slt(reg(R_T0), member_count(reg(R_S0)))) goto not_found;
  reg(R_T1) = 0;
bytes:;
  KIT_LABEL(0x0889b014);
  reg(R_S1) = reg(R_S0) + NET_SESSION_MEMBERS + SESSION_MEMBER_SIZE * reg(R_T0);
  if (psp_load_u8(reg(R_S1) + reg(R_T1)) != psp_load_u8(reg(R_SP) + 40 + reg(R_T1))) {
    reg(R_T0) = kit::add(reg(R_T0), 1);
    goto members;
  }
  reg(R_T1) = kit::add(reg(R_T1), 1);
  if (reg(R_T1) < 6) goto bytes;
  goto notice;
not_found:;
  KIT_LABEL(0x0889b088);
  reg(R_A0) = reg(R_S0);
  goto removal;
notice:;
  KIT_LABEL(0x0889b08c);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = reg(R_S1) + SESSION_MEMBER_NAME;
  reg(R_A2) = NOTICE_LEFT;
  KIT_CALL(0x0889b0a4, menu_notice_push);
  reg(R_A0) = reg(R_S0);
removal:;
  KIT_LABEL(0x0889b0b8);
  reg(R_A1) = reg(R_SP) + 40;
  KIT_CALL(0x0889b124, member_remove);
  kit::restore(R_RA, 60);
  KIT_LABEL(0x0889b130);
  kit::restore(R_S0, 56);
  KIT_LABEL(0x0889b148);
  kit::restore(R_S1, 52);
  kit::frame_close(64);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
