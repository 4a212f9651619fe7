// The LobbySession of ad hoc multiplayer: its set-up and reset, its per-frame update (state
// timer, join chime, previous peer table, session-layer pump, link records, wireless switch),
// the requests that the lobby and arcade tasks hand the session layer, and the lobby's peer slot
// list. Only on the main thread.
#include "game/kit/prelude.h"

#include "game/eboot/sound_driver/short_regs.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game/eboot/sound_driver/lobby_session.h"
#include "game/eboot/sound_driver/work_area_members.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/session_member.h"
#include "game_records/eboot/scan_entry.h"
#include "game_records/eboot/net_status_record.h"
#include "game_records/eboot/net_session.h"

namespace game::eboot {
namespace {

using namespace short_regs;

// Completion routines and event handlers of the network support, passed by address.
constexpr u32 DONE_START = 0x0889a09c, DONE_JOIN = 0x0889a138, DONE_LEAVE = 0x0889a1e4, DONE_OPEN = 0x0889a290;
constexpr u32 DONE_SEND_TYPE7 = 0x0889a32c, DONE_NOW = 0x0889a3d8, DONE_KIND7 = 0x0889a554, DONE_SEND = 0x0889a614;
constexpr u32 DONE_SELECT = 0x0889a700;
constexpr u32 EVENT_HANDLERS[][2] = {
    {1, 0x0889aeb0},  {3, 0x0889aef4},  {5, 0x0889af48},  {6, 0x0889afac},  {8, 0x0889b160},  {9, 0x0889b1a4},
    {10, 0x0889be7c}, {11, 0x0889bec0}, {12, 0x0889bf08}, {13, 0x0889bfa0}, {14, 0x0889c0d4}, {15, 0x0889c144},
    {16, 0x0889c1ac}, {17, 0x0889c214}, {18, 0x0889c2f0}, {20, 0x0889c48c}, {19, 0x0889c4d0}};
constexpr u32 EVENT_HANDLER_COUNT = 17;

// The identification strings of the game's data.

constexpr u32 REQUEST_START = 0, REQUEST_JOIN = 1, REQUEST_LEAVE = 2, REQUEST_OPEN = 3, REQUEST_SEND_TYPE7 = 4;
constexpr u32 REQUEST_NOW = 5, REQUEST_KIND7 = 6, REQUEST_SEND = 7, REQUEST_SELECT = 8;

constexpr u32 STATE_TIMER_RESET = 60;
constexpr u32 PEER_JOINED = 4;
constexpr u32 CHIME_BANK = 3, CHIME_SOUND = 30;

void request_flag(u32 session, u32 bit) {
  psp_store_u32(session + NET_SESSION_REQUESTS, psp_load_u32(session + NET_SESSION_REQUESTS) | (1u << bit));
}
bool same_address(u32 a, u32 b) {
  for (u32 i = 0; i < ADDRESS_SIZE; ++i) {
    if (psp_load_u8(a + i) != psp_load_u8(b + i)) return false;
  }
  return true;
}
u32 peer(u32 session, u32 n) { return session + NET_SESSION_MEMBERS + SESSION_MEMBER_SIZE * n; }
u32 peer_count(u32 session) { return kit::sext8(psp_load_u8(session + NET_SESSION_MEMBER_COUNT)); }
// The first current peer whose address equals the six bytes at `address`, or 0.
u32 find_peer(u32 session, u32 address) {
  for (u32 n = 0; kit::slt(n, peer_count(session)); ++n) {
    if (same_address(peer(session, n), address)) return peer(session, n);
  }
  return 0;
}
bool network_play() { return (psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) != 0; }

void call_args(u32 x0, u32 x1 = 0, u32 x2 = 0, u32 x3 = 0) {
  a0() = x0;
  a1() = x1;
  a2() = x2;
  a3() = x3;
}

// Frames of 48 bytes: the first stack argument word +16 (a local where no call takes one),
// s0 +20, s1 +24, s2 +28, s3 +32, s4 +36, s5 +40 (each function saves the first `saved` of
// them) and ra +44.
constexpr u32 FRAME = 48;
// The frame of a routine that keeps the first `saved` of s0..s5 (none, 1 to 4, or 6).
consteval kit::frame_layout session_frame(u32 saved) {
  if (saved == 0) return {FRAME, {{R_RA, 44}}};
  if (saved == 1) return {FRAME, {{R_RA, 44}, {R_S0, 20}}};
  if (saved == 2) return {FRAME, {{R_RA, 44}, {R_S0, 20}, {R_S1, 24}}};
  if (saved == 3) return {FRAME, {{R_RA, 44}, {R_S0, 20}, {R_S1, 24}, {R_S2, 28}}};
  if (saved == 4) return {FRAME, {{R_RA, 44}, {R_S0, 20}, {R_S1, 24}, {R_S2, 28}, {R_S3, 32}}};
  if (saved == 6) return {FRAME, {{R_RA, 44}, {R_S0, 20}, {R_S1, 24}, {R_S2, 28}, {R_S3, 32}, {R_S4, 36}, {R_S5, 40}}};
  return {FRAME, {{R_RA, 44}, {R_RA, 44}}};  // no routine keeps another count: refused
}

}  // namespace

// 0x088988ec lobby_session_init: a0 = the session; flags, states and bytes to their idle
// values and the three link records cleared. 48-byte frame, s0 the session.
KIT_BODY(lobby_session_init) {
  KIT_BEGIN(lobby_session_init);
  KIT_FRAME_OPEN(session_frame(1));
  s0() = a0();
  psp_store_u32(s0() + NET_SESSION_REQUESTS, 0);
  psp_store_u8(s0() + NET_SESSION_CURRENT_STATE, 0);
  psp_store_u8(s0() + NET_SESSION_HOST_FLAG, 0);
  psp_store_u8(s0() + NET_SESSION_ERROR, 0);
  psp_store_u32(s0() + NET_SESSION_EVENTS, 0);
  psp_store_u8(s0() + NET_SESSION_LAYER_STATUS, 0);
  psp_store_u8(s0() + NET_SESSION_BYTE_5229, 0xFF);
  psp_store_u8(s0() + NET_SESSION_BYTE_5230, 0);
  a0() = s0() + NET_SESSION_TRANSFER;
  KIT_CALL_NOADDR(1, peer_exchange_clear);
  a0() = s0() + NET_SESSION_DELIVERY_A;
  KIT_CALL_NOADDR(2, peer_delivery_clear);
  a0() = s0() + NET_SESSION_DELIVERY_B;
  KIT_CALL_NOADDR(3, peer_delivery_clear);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08898948 lobby_session_reset: a0 = the session; the session layer's handler removed, the
// session inactive with its state and flags cleared. v0 = the removal's result (0).
KIT_BODY(lobby_session_reset) {
  KIT_BEGIN(lobby_session_reset);
  KIT_FRAME_OPEN(session_frame(1));
  s0() = a0();
  KIT_CALL_NOADDR(1, netsess_term);
  psp_store_u8(s0() + NET_SESSION_ACTIVE, 0);
  psp_store_u8(s0() + NET_SESSION_ERROR, 0);
  psp_store_u8(s0() + NET_SESSION_CURRENT_STATE, 0);
  psp_store_u32(s0() + NET_SESSION_EVENTS, 0);
  psp_store_u32(s0() + NET_SESSION_REQUESTS, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08898980 lobby_session_frame: a0 = the session. s0 the session, s1 the peer of the chime
// walk, s2 the own address block. 48-byte frame, the chime's stack argument at +16.
KIT_ENTRIES(lobby_session_frame, resume(0x0889936c));
KIT_BODY(lobby_session_frame) {
  KIT_BEGIN(lobby_session_frame);
  if (psp_load_u8(a0() + NET_SESSION_ACTIVE) == 0) KIT_RETURN();
  KIT_FRAME_OPEN(session_frame(3));
  s0() = a0();
  {
    const u32 state = psp_load_u8(s0() + NET_SESSION_CURRENT_STATE);
    if (state - 1 < 4 && psp_load_u8(s0() + NET_SESSION_MEMBERS_VALID) != 0) {
      const u32 c = psp_load_u32(s0() + NET_SESSION_PUBLISH_COUNTDOWN);
      if (kit::slt(c, 0)) {
        psp_store_u32(s0() + NET_SESSION_PUBLISH_COUNTDOWN, STATE_TIMER_RESET);
        call_args(s0(), state);
        KIT_CALL_NOADDR(1, session_state_set);
        a0() = s0();
        KIT_CALL_NOADDR(2, own_member_publish);
      } else if (kit::slt(STATE_TIMER_RESET, c)) {
        psp_store_u32(s0() + NET_SESSION_PUBLISH_COUNTDOWN, STATE_TIMER_RESET);
      } else {
        psp_store_u32(s0() + NET_SESSION_PUBLISH_COUNTDOWN, c - 1);
      }
    }
  }

  // One chime for a peer that has newly joined the peer the local player follows.
  if (psp_load_u8(s0() + NET_SESSION_CURRENT_STATE) - 3 < 2) {
    for (s1() = 0; kit::slt(s1(), peer_count(s0())); s1() = s1() + 1) {
      a0() = s0();
      KIT_CALL_NOADDR(3, net_lobby_state_get);
      s2() = v0();
      const u32 e = peer(s0(), s1());
      if (same_address(e, s2())) continue;
      const u32 flags = psp_load_u32(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FLAGS);
      if ((flags & GAME_STATE_FLAG_ANY_FOLLOWER) == 0 && psp_load_u8(e + SESSION_MEMBER_HOST_FLAG) != 0) continue;
      if (psp_load_u8(e + SESSION_MEMBER_STATE) != PEER_JOINED) continue;
      const u32 own = find_peer(s0(), s2());
      if (own == 0) continue;
      const u32 leader = find_peer(s0(), own + SESSION_MEMBER_HOST);
      if (leader == 0 || !same_address(e + SESSION_MEMBER_HOST, leader)) continue;
      bool known = false;  // already joined in the previous frame
      const u32 previous = kit::sext8(psp_load_u8(s0() + NET_SESSION_PREVIOUS_MEMBER_COUNT));
      for (u32 j = 0; kit::slt(j, previous) && !known; ++j) {
        const u32 p = s0() + NET_SESSION_PREVIOUS_MEMBERS + SESSION_MEMBER_SIZE * j;
        known = same_address(p, e) && psp_load_u8(p + SESSION_MEMBER_STATE) == PEER_JOINED;
      }
      if (known) continue;
      call_args(psp_load_u32(SOUND_MANAGER_PTR), CHIME_BANK, CHIME_SOUND, 0);
      for (int r = R_T0; r <= R_T3; ++r) kit::reg(r) = 0;
      psp_store_u32(kit::reg(R_SP) + 16, 0);
      KIT_CALL_NOADDR(4, sound_effect_request);
      break;
    }
  }

  // The previous table: every entry copied, bytes +30 and +31 left as they are.
  psp_store_u8(s0() + NET_SESSION_PREVIOUS_MEMBER_COUNT, psp_load_u8(s0() + NET_SESSION_MEMBER_COUNT));
  for (u32 n = 0; n < 4; ++n) {
    const u32 from = peer(s0(), n), to = s0() + NET_SESSION_PREVIOUS_MEMBERS + SESSION_MEMBER_SIZE * n;
    for (u32 i = 0; i < SESSION_MEMBER_SIZE; ++i) {
      if (i != 30 && i != 31) psp_store_u8(to + i, psp_load_u8(from + i));
    }
  }
  KIT_CALL(0x08899364, netsess_update);
  if (psp_load_u8(s0() + NET_SESSION_TRANSFER) != 0) {
    a0() = s0() + NET_SESSION_TRANSFER;
    KIT_CALL_NOADDR(5, peer_exchange_update);
  }
  if (psp_load_u8(s0() + NET_SESSION_DELIVERY_A) != 0) {
    a0() = s0() + NET_SESSION_DELIVERY_A;
    KIT_CALL_NOADDR(6, peer_delivery_update);
  }
  if (psp_load_u8(s0() + NET_SESSION_DELIVERY_B) != 0) {
    a0() = s0() + NET_SESSION_DELIVERY_B;
    KIT_CALL_NOADDR(7, peer_delivery_update);
  }
  if (network_play() && psp_load_u8(psp_load_u32(FILE_SYSTEM_PTR) + FILE_SYSTEM_LOADING_SCREEN_ENABLE) != 0) {
    KIT_IMPORT_NOADDR(8, sceWlanGetSwitchState);
    if (v0() != 1) psp_store_u8(psp_load_u32(LOBBY_SESSION_PTR) + NET_SESSION_ERROR, 1);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0889942c lobby_peer_slots_init: a0 = the session, a1 = the slot list; all slots free, then
// the own 8-byte address in slot 0. s0 the session, s1 the list.
KIT_BODY(lobby_peer_slots_init) {
  KIT_BEGIN(lobby_peer_slots_init);
  KIT_FRAME_OPEN(session_frame(2));
  s0() = a0();
  s1() = a1();
  call_args(s1(), 0, PEER_SLOT_ENTRY_SIZE * PEER_SLOT_ENTRY_COUNT);
  KIT_CALL_NOADDR(1, memset);
  a0() = s0();
  KIT_CALL_NOADDR(2, net_lobby_state_get);
  for (u32 i = 0; i < PEER_SLOT_ENTRY_SIZE; ++i) psp_store_u8(s1() + i, psp_load_u8(v0() + i));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088994ac lobby_peer_slots_sync: a0 = the session, a1 = the slot list; v0 = the mask of the
// slots filled now. Members keep their slots; new members in states 2 to 4 take the first free
// ones. s0 the session, s1 the list, s2 the slot or peer, s3 the mask.
KIT_BODY(lobby_peer_slots_sync) {
  KIT_BEGIN(lobby_peer_slots_sync);
  KIT_FRAME_OPEN(session_frame(4));
  s0() = a0();
  s1() = a1();
  s3() = 0;
  if (psp_load_u8(s0() + NET_SESSION_CURRENT_STATE) - 2 >= 4) {
    for (s2() = 1; s2() < PEER_SLOT_ENTRY_COUNT; s2() = s2() + 1) {
      call_args(s1() + PEER_SLOT_ENTRY_SIZE * s2(), 0, PEER_SLOT_ENTRY_SIZE);
      KIT_CALL_NOADDR(1, memset);
    }
  } else {
    for (s2() = 1; s2() < PEER_SLOT_ENTRY_COUNT; s2() = s2() + 1) {
      {
        const u32 entry = find_peer(s0(), s1() + PEER_SLOT_ENTRY_SIZE * s2());
        const u32 state = entry == 0 ? 0 : psp_load_u8(entry + SESSION_MEMBER_STATE);
        if (entry != 0 && state - 2 < 3) continue;  // a member in states 2 to 4 keeps its slot
        if (entry == 0 || state != 5) goto clear_slot;
        call_args(psp_load_u32(LOBBY_SESSION_PTR), entry);
      }
      KIT_CALL_NOADDR(2, mac_shares_host);  // state 5: kept on the check's word
      if (v0() != 0) continue;
    clear_slot:
      call_args(s1() + PEER_SLOT_ENTRY_SIZE * s2(), 0, PEER_SLOT_ENTRY_SIZE);
      KIT_CALL_NOADDR(3, memset);
    }
    for (u32 n = 0; kit::slt(n, peer_count(s0())); ++n) {
      const u32 e = peer(s0(), n);
      if (psp_load_u8(e + SESSION_MEMBER_STATE) - 2 >= 3) continue;
      u32 free_slot = PEER_SLOT_ENTRY_COUNT;
      bool held = false;
      for (u32 k = 0; k < PEER_SLOT_ENTRY_COUNT; ++k) {
        const u32 slot = s1() + PEER_SLOT_ENTRY_SIZE * k;
        bool is_free = true;
        for (u32 i = 0; i < ADDRESS_SIZE; ++i) is_free = is_free && psp_load_u8(slot + i) == 0;
        if (!is_free && same_address(slot, e)) held = true;
        if (is_free && free_slot == PEER_SLOT_ENTRY_COUNT) free_slot = k;
      }
      if (held || free_slot == PEER_SLOT_ENTRY_COUNT) continue;
      for (u32 i = 0; i < PEER_SLOT_ENTRY_SIZE; ++i) psp_store_u8(s1() + PEER_SLOT_ENTRY_SIZE * free_slot + i, psp_load_u8(e + i));
      s3() = s3() | (1u << free_slot);
    }
  }
  v0() = s3();
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08899874 lobby_session_start: a0 = the session, a1 = variant (0 or not); the names copied,
// the session layer reset and a scan posted; v0 = 0. s0 the session, s1 the variant.
KIT_BODY(lobby_session_start) {
  KIT_BEGIN(lobby_session_start);
  KIT_FRAME_OPEN(session_frame(2));
  s0() = a0();
  s1() = a1();
  call_args(s0() + NET_SESSION_FIRST_NAME, FIRST_NAME);
  KIT_CALL_NOADDR(1, strcpy);
  call_args(s0() + NET_SESSION_SECOND_NAME, s1() == 0 ? SECOND_NAME : SECOND_NAME_VARIANT);
  KIT_CALL_NOADDR(2, strcpy);
  psp_store_u8(s0() + NET_SESSION_SECOND_NAME_END, 0);
  a0() = s0() + NET_SESSION_FIRST_NAME;
  KIT_CALL_NOADDR(3, netsess_init);
  request_flag(s0(), REQUEST_START);
  call_args(DONE_START, s0());
  KIT_CALL_NOADDR(4, netsess_scan_begin);
  psp_store_u8(s0() + NET_SESSION_ACTIVE, 1);
  v0() = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0889990c lobby_session_join: a0 = the session, a1 = entry of the address list (low byte,
// signed); v0 = the session layer's answer.
KIT_BODY(lobby_session_join) {
  KIT_ENTER(lobby_session_join);
  request_flag(a0(), REQUEST_JOIN);
  call_args(a0() + NET_SESSION_SCAN_LIST + kit::mul(SCAN_ENTRY_SIZE, kit::sext8(a1())), DONE_JOIN, a0());
  KIT_TAIL(netsess_join_begin);
}

// 0x08899938 lobby_session_leave: a0 = the session.
KIT_BODY(lobby_session_leave) {
  KIT_ENTER(lobby_session_leave);
  request_flag(a0(), REQUEST_LEAVE);
  call_args(DONE_LEAVE, a0());
  KIT_TAIL(netsess_leave_begin);
}

// 0x08899954 lobby_session_open: a0 = the session, a1 = 18-byte information block or 0, a2 = data,
// a3 = its length (0 = none); v0 = 0. s0 the session, s1 the block, s2 the data, s3 its length,
// then s1 the event handler.
KIT_BODY(lobby_session_open) {
  KIT_BEGIN(lobby_session_open);
  KIT_FRAME_OPEN(session_frame(4));
  s0() = a0();
  s1() = a1();
  s2() = a2();
  s3() = a3();
  psp_store_u8(s0() + NET_SESSION_HOST_FLAG, 0);
  call_args(s0() + NET_SESSION_OWN_INFO, 0, NET_SESSION_OWN_INFO_SIZE);
  KIT_CALL_NOADDR(1, memset);
  if (s1() != 0) {
    call_args(s0() + NET_SESSION_OWN_INFO, s1(), 18);
    KIT_CALL_NOADDR(2, memcpy);
  }
  psp_store_u16(s0() + NET_SESSION_OWN_NAME_LENGTH, 18);
  psp_store_u8(s0() + NET_SESSION_OWN_HOST_FLAG, psp_load_u8(s0() + NET_SESSION_HOST_FLAG));
  psp_store_u8(s0() + NET_SESSION_OWN_STATE, psp_load_u8(s0() + NET_SESSION_CURRENT_STATE));
  psp_store_u16(s0() + NET_SESSION_OWN_DATA_LENGTH, 0);
  if (s3() != 0) {
    call_args(s0() + NET_SESSION_OWN_MEMBER_DATA, s2(), s3());
    KIT_CALL_NOADDR(3, memcpy);
    psp_store_u16(s0() + NET_SESSION_OWN_DATA_LENGTH, NET_SESSION_OWN_DATA_AREA);
  }
  psp_store_u8(s0() + NET_SESSION_MEMBERS_VALID, 0);
  a0() = s0() + NET_SESSION_OWN_INFO;
  KIT_CALL_NOADDR(4, netsess_start);
  psp_store_u8(s0() + NET_SESSION_MEMBER_COUNT, 0);
  call_args(s0() + NET_SESSION_MEMBERS, 0, NET_SESSION_MEMBER_TABLE_SIZE);
  KIT_CALL_NOADDR(5, memset);
  for (s1() = 0; s1() < EVENT_HANDLER_COUNT; s1() = s1() + 1) {
    call_args(EVENT_HANDLERS[s1()][0], EVENT_HANDLERS[s1()][1], s0());
    KIT_CALL_NOADDR(6, netsess_event_listener_set);
  }
  request_flag(s0(), REQUEST_OPEN);
  call_args(DONE_OPEN, s0());
  KIT_CALL_NOADDR(7, netsess_announce_begin);
  psp_store_u8(s0() + NET_SESSION_LAYER_STATUS, 0);
  psp_store_u32(s0() + NET_SESSION_EVENTS, 0);
  v0() = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08899b94 lobby_session_send_type7: a0 = the session.
KIT_BODY(lobby_session_send_type7) {
  KIT_ENTER(lobby_session_send_type7);
  request_flag(a0(), REQUEST_SEND_TYPE7);
  call_args(DONE_SEND_TYPE7, a0());
  KIT_TAIL(netsess_host_reply_begin);
}

// 0x08899bb0 lobby_session_complete_now: a0 = the session.
KIT_BODY(lobby_session_complete_now) {
  KIT_ENTER(lobby_session_complete_now);
  request_flag(a0(), REQUEST_NOW);
  call_args(DONE_NOW, a0());
  KIT_TAIL(netsess_notify_ok);
}

// 0x08899bcc lobby_session_post_kind7: a0 = the session.
KIT_BODY(lobby_session_post_kind7) {
  KIT_ENTER(lobby_session_post_kind7);
  request_flag(a0(), REQUEST_KIND7);
  call_args(DONE_KIND7, a0());
  KIT_TAIL(netsess_scan_start);
}

// 0x08899be8 lobby_session_send: a0 = the session, a1 = 18-byte first part or 0, a2 = 66-byte
// second part or 0, a3 = value, t0 = byte, t1 = data or 0, t2 = its length; v0 = the session
// layer's answer. s0 the session, s1 to s3 a1 to a3, s4 the byte, s5 the data, then s1 the answer.
KIT_BODY(lobby_session_send) {
  KIT_BEGIN(lobby_session_send);
  const u32 byte = kit::reg(R_T0), data = kit::reg(R_T1), length = kit::reg(R_T2);
  KIT_FRAME_OPEN(session_frame(6));
  s0() = a0();
  s1() = a1();
  s2() = a2();
  s3() = a3();
  kit::reg(R_S4) = byte;
  kit::reg(R_S5) = data;
  psp_store_u32(kit::reg(R_SP) + 16, length);  // the data's length, kept across the copies
  request_flag(s0(), REQUEST_SEND);
  if (s1() != 0) {
    call_args(s0() + NET_SESSION_SEND_BLOCK, s1(), 18);
    KIT_CALL_NOADDR(1, memcpy);
  } else {
    call_args(s0() + NET_SESSION_SEND_BLOCK, 0, 18);
    KIT_CALL_NOADDR(2, memset);
  }
  psp_store_u16(s0() + NET_SESSION_SEND_FIRST_LENGTH, 18);
  if (s2() != 0) {
    call_args(s0() + NET_SESSION_SEND_SECOND, s2(), 66);
    KIT_CALL_NOADDR(3, memcpy);
  } else {
    call_args(s0() + NET_SESSION_SEND_SECOND, 0, 66);
    KIT_CALL_NOADDR(4, memset);
  }
  psp_store_u16(s0() + NET_SESSION_SEND_SECOND_LENGTH, 66);
  if (kit::reg(R_S5) != 0) {
    call_args(s0() + NET_SESSION_SEND_DATA, kit::reg(R_S5), psp_load_u32(kit::reg(R_SP) + 16));
    KIT_CALL_NOADDR(5, memcpy);
  } else {
    call_args(s0() + NET_SESSION_SEND_DATA, 0, 8);
    KIT_CALL_NOADDR(6, memset);
  }
  psp_store_u32(s0() + NET_SESSION_SEND_VALUE, s3());
  psp_store_u8(s0() + NET_SESSION_SEND_BYTE, kit::reg(R_S4));
  call_args(s0() + NET_SESSION_SEND_BLOCK, DONE_SEND, s0());
  KIT_CALL_NOADDR(7, netsess_request_by_state);
  psp_store_u8(s0() + NET_SESSION_LAYER_STATUS, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08899d00 lobby_session_select_by_address: a0 = the session, a1 = 6-byte address, a2 = 18-byte
// selection block or 0; v0 = 1 when a listed record had the address and was selected.
KIT_BODY(lobby_session_select_by_address) {
  KIT_BEGIN(lobby_session_select_by_address);
  {
    const u32 count = kit::sext8(psp_load_u8(a0() + NET_SESSION_HOST_COUNT));
    u32 n = 0;
    while (kit::slt(n, count) && !same_address(a0() + NET_SESSION_HOSTS + NET_STATUS_RECORD_SIZE * n, a1())) ++n;
    v0() = 0;
    if (!kit::slt(n, count)) KIT_RETURN();
    a1() = n;
  }
  KIT_FRAME_OPEN(session_frame(0));
  KIT_CALL_NOADDR(1, lobby_session_select_record);
  v0() = 1;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08899d9c lobby_session_target_record: a0 = the session, a1 = listed record, a2 = the
// exchange's receive buffer; v0 = the target address at +4808. s0 the session, s1 the buffer.
KIT_BODY(lobby_session_target_record) {
  KIT_BEGIN(lobby_session_target_record);
  KIT_FRAME_OPEN(session_frame(2));
  s0() = a0();
  s1() = a2();
  KIT_CALL_NOADDR(1, host_join_by_index);
  call_args(s0() + NET_SESSION_TRANSFER, s0() + NET_SESSION_JOINED_HOST_KEY, s1());
  KIT_CALL_NOADDR(2, peer_exchange_start);
  v0() = s0() + NET_SESSION_JOINED_HOST_KEY;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08899de0 lobby_session_select_record: a0 = the session, a1 = listed record (low byte,
// signed), a2 = 18-byte selection block or 0. s0 the session, s1 the record.
KIT_BODY(lobby_session_select_record) {
  KIT_BEGIN(lobby_session_select_record);
  KIT_FRAME_OPEN(session_frame(2));
  s0() = a0();
  s1() = kit::sext8(a1());
  request_flag(s0(), REQUEST_SELECT);
  if (a2() != 0) {
    call_args(s0() + NET_SESSION_SELECTION, a2(), 18);
    KIT_CALL_NOADDR(1, memcpy);
  } else {
    call_args(s0() + NET_SESSION_SELECTION, 0, 18);
    KIT_CALL_NOADDR(2, memset);
  }
  psp_store_u16(s0() + NET_SESSION_SELECTION_LENGTH, 18);
  call_args(s0() + NET_SESSION_HOSTS + kit::mul(NET_STATUS_RECORD_SIZE, s1()), s0() + NET_SESSION_SELECTION, DONE_SELECT, s0());
  KIT_CALL_NOADDR(3, netsess_join_start);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
