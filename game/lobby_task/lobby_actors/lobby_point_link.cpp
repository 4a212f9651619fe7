// The lobby point occupancy link: a member asks the lowest-address member (the host) for a point
// (kind 11), the host grants or refuses it (kind 13), and a point release (kind 12) makes a member
// give its point up. Who holds which point is published in the session's member records.
// Guest thread of the lobby task only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/eboot/ui_drawing/lobby_netlink.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/peer_message.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/stage_desc_entry.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/lobby_point_message.h"

namespace game::lobby_task {
namespace {

constexpr u32 MESSAGE_POINT_REQUEST = 11;
constexpr u32 MESSAGE_POINT_RELEASE = 12;
constexpr u32 MESSAGE_POINT_REPLY = 13;

constexpr u32 WAITING_FOR_POINT_REPLY = 20;

u32 member_count(u32 session) { return kit::sext8(psp_load_u8(session + NET_SESSION_MEMBER_COUNT)); }

bool same_address(u32 a, u32 b) {
  for (u32 k = 0; k < SESSION_MEMBER_ADDRESS_SIZE; ++k) {
    if (psp_load_u8(a + k) != psp_load_u8(b + k)) return false;
  }
  return true;
}

void end_point_wait(u32 lobby) {
  psp_store_u32(lobby + LOBBY_CONTEXT_MODE, 0);
  psp_store_u8(lobby + LOBBY_CONTEXT_BUSY, 0);
  psp_store_u16(lobby + LOBBY_CONTEXT_MODE20_COUNTDOWN, 0);
}

}  // namespace

// 0x09ab0c58 lobby_point_request_send: a1 = point id; a point request to the host.
constexpr kit::frame_layout LOBBY_POINT_REQUEST_SEND_FRAME{48, {{R_RA, 12}}};
KIT_ENTRIES(lobby_point_request_send, resume(0x09ab0c80));
KIT_BODY(lobby_point_request_send) {
  KIT_BEGIN(lobby_point_request_send);
  KIT_FRAME_OPEN(LOBBY_POINT_REQUEST_SEND_FRAME);
  psp_store_u8(reg(R_SP) + 44, static_cast<u8>(reg(R_A1)));
  reg(R_A0) = reg(R_SP) + 28;
  reg(R_A1) = psp_load_u32(LOBBY_SESSION_PTR);
  KIT_CALL(0x09ab0c78, eboot::net_lowest_member_address);  // resumes at the copy
  psp_store_u32(reg(R_SP) + 36, psp_load_u32(reg(R_SP) + 28));
  psp_store_u32(reg(R_SP) + 40, psp_load_u32(reg(R_SP) + 32));
  reg(R_A0) = psp_load_u32(LOBBY_SESSION_PTR);
  reg(R_A1) = reg(R_SP) + 36;
  reg(R_A2) = MESSAGE_POINT_REQUEST;
  reg(R_A3) = reg(R_SP) + 44;
  KIT_CALL_NOADDR(1, eboot::netlink_object_update);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ab0cc8 lobby_point_release_send: a1 = point id; a point release to the member the own
// record names at +184, or to all members. s0 = record index, s1 = the SessionObject, s2 = the
// own address (NetLobbyState), s3 = the own record; t0 = the byte of the own compare.
constexpr kit::frame_layout LOBBY_POINT_RELEASE_SEND_FRAME{
    48, {{R_S0, 12}, {R_S1, 16}, {R_S2, 20}, {R_S3, 24}, {R_RA, 28}}};
KIT_ENTRIES(lobby_point_release_send, inner(0x09ab0d0c), inner(0x09ab0d18), inner(0x09ab0d90),
            inner(0x09ab0dac), inner(0x09ab0dfc));
KIT_BODY(lobby_point_release_send) {
  KIT_BEGIN(lobby_point_release_send);
  KIT_FRAME_OPEN(LOBBY_POINT_RELEASE_SEND_FRAME);
  psp_store_u8(reg(R_SP) + 44, static_cast<u8>(reg(R_A1)));
  reg(R_S1) = psp_load_u32(LOBBY_SESSION_PTR);
  KIT_CALL_NOADDR(1, eboot::net_lobby_state_get);
  reg(R_S2) = reg(R_V0);
  reg(R_S0) = 0;
  KIT_LABEL(0x09ab0d0c);  // own scan: record s0
own_scan:
  if (!kit::slt(reg(R_S0), member_count(reg(R_S1)))) {
    reg(R_A1) = 0;  // no own record: to all members
    goto send;
  }
  reg(R_T0) = 0;
  KIT_LABEL(0x09ab0d18);  // own compare: byte t0 of record s0
own_compare:
  if (reg(R_T0) < SESSION_MEMBER_ADDRESS_SIZE) {
    if (psp_load_u8(netlink_member(reg(R_S1), reg(R_S0)) + reg(R_T0)) != psp_load_u8(reg(R_S2) + reg(R_T0))) {
      reg(R_S0) = kit::add(reg(R_S0), 1);
      goto own_scan;
    }
    reg(R_T0) = kit::add(reg(R_T0), 1);
    goto own_compare;
  }
  reg(R_S3) = netlink_member(reg(R_S1), reg(R_S0));
  KIT_LABEL(0x09ab0d90);  // the search for the member the own record names
  reg(R_S0) = 0;
  KIT_LABEL(0x09ab0dac);  // partner compare: record s0
partner_compare:
  if (!kit::slt(reg(R_S0), member_count(reg(R_S1)))) {
    reg(R_A1) = 0;  // nobody by that address: to all members
    goto send;
  }
  reg(R_A0) = netlink_member(reg(R_S1), reg(R_S0));
  reg(R_A1) = reg(R_S3) + SESSION_MEMBER_HOST;
  reg(R_A2) = SESSION_MEMBER_ADDRESS_SIZE;
  KIT_CALL_NOADDR(2, eboot::memcmp);
  if (reg(R_V0) != 0) {
    reg(R_S0) = kit::add(reg(R_S0), 1);
    goto partner_compare;
  }
  reg(R_A1) = netlink_member(reg(R_S1), reg(R_S0));
  KIT_LABEL(0x09ab0dfc);  // send: a1 = the receiver
send:
  reg(R_A0) = reg(R_S1);
  reg(R_A2) = MESSAGE_POINT_RELEASE;
  reg(R_A3) = reg(R_SP) + 44;
  KIT_CALL_NOADDR(3, eboot::netlink_object_update);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ab0e30 lobby_point_reply_send: a1 = the receiver's address, a2 = point id, a3 = granted.
constexpr kit::frame_layout LOBBY_POINT_REPLY_SEND_FRAME{32, {{R_RA, 12}}};
KIT_BODY(lobby_point_reply_send) {
  KIT_BEGIN(lobby_point_reply_send);
  KIT_FRAME_OPEN(LOBBY_POINT_REPLY_SEND_FRAME);
  psp_store_u8(reg(R_SP) + 28, static_cast<u8>(reg(R_A2)));
  psp_store_u8(reg(R_SP) + 29, static_cast<u8>(reg(R_A3)));
  reg(R_A0) = psp_load_u32(LOBBY_SESSION_PTR);
  reg(R_A2) = MESSAGE_POINT_REPLY;
  reg(R_A3) = reg(R_SP) + 28;
  KIT_CALL_NOADDR(1, eboot::netlink_object_update);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ab0e60 lobby_point_request_receive: a1 = the packet (the requester's address first), a2 =
// the kind-11 message; the host grants the point unless a member record holds it. a2 = the id
// (signed), t0 = the record index, a3 = the grant.
constexpr kit::frame_layout LOBBY_POINT_REQUEST_RECEIVE_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(lobby_point_request_receive, inner(0x09ab0e8c), inner(0x09ab0ec4), inner(0x09ab0ec8));
KIT_BODY(lobby_point_request_receive) {
  KIT_BEGIN(lobby_point_request_receive);
  KIT_FRAME_OPEN(LOBBY_POINT_REQUEST_RECEIVE_FRAME);
  reg(R_A2) = kit::sext8(psp_load_u8(reg(R_A2) + PEER_MESSAGE_PAYLOAD + LOBBY_POINT_MESSAGE_POINT_ID));
  reg(R_T0) = 0;
  KIT_LABEL(0x09ab0e8c);  // scan: record t0
scan:
  if (kit::slt(reg(R_T0), member_count(psp_load_u32(LOBBY_SESSION_PTR)))) {
    if (psp_load_u8(netlink_member(psp_load_u32(LOBBY_SESSION_PTR), reg(R_T0)) + SESSION_MEMBER_MARKER) ==
        kit::add(reg(R_A2), 1)) {
      reg(R_A3) = 0;  // held: refused
      goto reply;
    }
    reg(R_T0) = kit::add(reg(R_T0), 1);
    goto scan;
  }
  KIT_LABEL(0x09ab0ec4);  // nobody holds the point
  reg(R_A3) = 1;
  KIT_LABEL(0x09ab0ec8);  // the reply to the requester
reply:
  KIT_CALL_NOADDR(1, lobby_point_reply_send);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ab0ef8 lobby_point_release_receive: the own member record gives its point up and is
// published again. s0 = the SessionObject, v0 = the own address, t0 = record index, t1 = byte.
constexpr kit::frame_layout LOBBY_POINT_RELEASE_RECEIVE_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(lobby_point_release_receive, inner(0x09ab0f2c), inner(0x09ab0f38), inner(0x09ab0fac),
            inner(0x09ab0fb0));
KIT_BODY(lobby_point_release_receive) {
  KIT_BEGIN(lobby_point_release_receive);
  KIT_FRAME_OPEN(LOBBY_POINT_RELEASE_RECEIVE_FRAME);
  reg(R_S0) = psp_load_u32(LOBBY_SESSION_PTR);
  KIT_CALL_NOADDR(1, eboot::net_lobby_state_get);
  reg(R_T0) = 0;
  KIT_LABEL(0x09ab0f2c);  // own scan: record t0
own_scan:
  if (!kit::slt(reg(R_T0), member_count(reg(R_S0)))) goto not_found;
  reg(R_T1) = 0;
  KIT_LABEL(0x09ab0f38);  // own compare: byte t1 of record t0
own_compare:
  if (reg(R_T1) < SESSION_MEMBER_ADDRESS_SIZE) {
    if (psp_load_u8(netlink_member(reg(R_S0), reg(R_T0)) + reg(R_T1)) != psp_load_u8(reg(R_V0) + reg(R_T1))) {
      reg(R_T0) = kit::add(reg(R_T0), 1);
      goto own_scan;
    }
    reg(R_T1) = kit::add(reg(R_T1), 1);
    goto own_compare;
  }
  goto clear;
  KIT_LABEL(0x09ab0fac);  // no own record: nothing to clear
not_found:
  goto publish;
  KIT_LABEL(0x09ab0fb0);  // clear the own record's point (record t0)
clear:
  psp_store_u8(netlink_member(reg(R_S0), reg(R_T0)) + SESSION_MEMBER_MARKER, 0);
publish:
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, eboot::netlink_local_member_republish);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09ab0fd0 lobby_point_reply_receive: a0 = the slot-0 character, a1 = the packet (the sender's
// address first), a2 = the kind-13 message. s0 = character, s1 = packet, s2 = message; the point's
// vector {x, y, z, 0} at sp+16.
constexpr kit::frame_layout LOBBY_POINT_REPLY_RECEIVE_FRAME{32, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(lobby_point_reply_receive, inner(0x09ab100c), inner(0x09ab108c), inner(0x09ab10a0),
            inner(0x09ab1178), inner(0x09ab117c));
KIT_BODY(lobby_point_reply_receive) {
  KIT_BEGIN(lobby_point_reply_receive);
  KIT_FRAME_OPEN(LOBBY_POINT_REPLY_RECEIVE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  KIT_CALL_NOADDR(1, eboot::net_lobby_state_get);
  if (psp_load_u8(reg(R_S2) + PEER_MESSAGE_PAYLOAD + LOBBY_POINT_MESSAGE_GRANTED) != 0) goto granted;
  KIT_LABEL(0x09ab100c);  // refused: v0 = the own address
  if (same_address(reg(R_S1), reg(R_V0))) goto exit;
  if (psp_load_u32(psp_load_u32(LOBBY_OBJECT_PTR) + LOBBY_CONTEXT_MODE) == WAITING_FOR_POINT_REPLY) {
    end_point_wait(psp_load_u32(LOBBY_OBJECT_PTR));
  }
  goto exit;
  KIT_LABEL(0x09ab108c);  // granted
granted:
  reg(R_V1) = psp_load_u32(LOBBY_OBJECT_PTR);
  KIT_LABEL(0x09ab10a0);  // the sender compare and the grant (v0 = the own address, v1 = the context)
  if (same_address(reg(R_S1), reg(R_V0))) goto exit;
  if (psp_load_u32(reg(R_V1) + LOBBY_CONTEXT_MODE) == WAITING_FOR_POINT_REPLY) {
    reg(R_A1) = psp_load_u32(reg(R_S0) + PLAYER_CHARACTER_SPOT);
    if (reg(R_A1) == 0) goto exit;
    psp_store_float(reg(R_SP) + 16, psp_load_float(reg(R_A1) + STAGE_DESC_ENTRY_POSITION));
    psp_store_float(reg(R_SP) + 20, psp_load_float(reg(R_A1) + STAGE_DESC_ENTRY_POSITION + 4));
    psp_store_float(reg(R_SP) + 24, psp_load_float(reg(R_A1) + STAGE_DESC_ENTRY_POSITION + 8));
    psp_store_float(reg(R_SP) + 28, 0.0f);
    reg(R_A2) = psp_load_u16(reg(R_A1) + STAGE_DESC_ENTRY_FACING);
    reg(R_A3) = psp_load_u8(reg(R_A1) + STAGE_DESC_ENTRY_ID);
    end_point_wait(reg(R_V1));
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_SP) + 16;
    KIT_CALL_NOADDR(2, lobby_actor_move_to_point);
    goto exit;
  }
  // a grant nobody waits for: the point is given up again at once
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u8(reg(R_S2) + PEER_MESSAGE_PAYLOAD + LOBBY_POINT_MESSAGE_POINT_ID);
  KIT_CALL_NOADDR(3, lobby_point_release_send);
  psp_store_u16(psp_load_u32(LOBBY_OBJECT_PTR) + LOBBY_CONTEXT_MODE20_COUNTDOWN, 0);
  KIT_LABEL(0x09ab1178);  // exit
exit:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09ab117c);  // epilogue
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
