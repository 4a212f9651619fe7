// The game's network messages: the 4-byte header {length, extra byte, code, kind} written in
// front of a placed payload and read back from a received message, the event (kind 10) and
// shared (kind 7) senders with their payload forms, and the receive side that routes a member's
// message by its kind and applies received events. The payload forms are chosen through the
// game's own jump tables.
#include "game/kit/prelude.h"

#include "game/eboot/adhoc_layer/net_layer.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_record.h"
#include "game_records/eboot/net_link.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/player_character.h"

namespace game::eboot {

namespace {

constexpr u32 KIND_SHARED = 7;
constexpr u32 KIND_EVENT = 10;
constexpr u32 EVENT_FORM_COUNT = 14;
constexpr u32 SHARED_FORM_COUNT = 9;
constexpr u32 KIND_HANDLER_COUNT = 11;
constexpr u32 EVENT_HANDLER_COUNT = 14;

bool network_play() { return (psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) != 0; }
u32 own_member() { return psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX); }

}  // namespace

// 0x088ab4dc net_message_post: a0 kind, a1 code, a2 payload length, a3 extra byte, t0 message
// buffer (payload at t0 + 4). Writes the header and goes on to the layer's data entry point
// through its forwarder, with a0 = the message and a1 = 0; v0 is that entry point's result.
KIT_BODY(net_message_post) {
  KIT_ENTER(net_message_post);
  const u32 message = kit::reg(R_T0);
  psp_store_u8(message + 0, kit::add(kit::reg(R_A2), 4) & 0xFF);
  psp_store_u8(message + 2, kit::reg(R_A1) & 0xFF);
  psp_store_u8(message + 3, kit::reg(R_A0) & 0xFF);
  psp_store_u8(message + 1, kit::reg(R_A3) & 0xFF);
  kit::reg(R_A0) = message;
  kit::reg(R_A1) = 0;
  KIT_TAIL(net_mesh_send_forward);
}

// 0x088ab500 net_message_header_get: a0 byte for the kind, a1 byte for the code, a2 message.
KIT_BODY(net_message_header_get) {
  KIT_ENTER(net_message_header_get);
  psp_store_u8(kit::reg(R_A1), psp_load_u8(kit::reg(R_A2) + 2));
  psp_store_u8(kit::reg(R_A0), psp_load_u8(kit::reg(R_A2) + 3));
  KIT_RETURN();
}

// 0x088ab514 net_event_notify: a0 the NetLink, a1 event code (low 8 bits), a2 the caller's
// data. In network play, sends an event message whose payload the game's form for the code
// builds in the frame (message at sp+16); codes of 14 and above send what v0 gives as length.
constexpr kit::frame_layout NET_EVENT_NOTIFY_FRAME{48, {{R_RA, 12}}};
KIT_ENTRIES(net_event_notify, inner(0x088ab56c), inner(0x088ab57c), inner(0x088ab610), inner(0x088ab644),
            inner(0x088ab654), inner(0x088ab65c), inner(0x088ab694), inner(0x088ab69c), inner(0x088ab6a4),
            inner(0x088ab6ac), inner(0x088ab6b0));
KIT_BODY(net_event_notify) {
  KIT_BEGIN(net_event_notify);
  KIT_FRAME_OPEN(NET_EVENT_NOTIFY_FRAME);
  if (!network_play()) goto done;
  kit::reg(R_A1) &= 0xFF;
  if (kit::reg(R_A1) >= EVENT_FORM_COUNT) goto tail;
  KIT_JUMP(psp_load_u32(EVENT_FORMS + 4 * kit::reg(R_A1)));
  KIT_LABEL(0x088ab56c);
  psp_store_u8(kit::reg(R_SP) + 20, 4);
  kit::reg(R_V0) = 1;
  goto tail;
  KIT_LABEL(0x088ab57c);  // the own member's record, then the form below for it
  {
    const u32 own = own_member();
    const u32 r = game_state() + PLAYER_RECORD_SIZE * own;
    const u32 p = kit::reg(R_SP) + 20;
    psp_store_u8(p + 0, psp_load_u8(r + 57));
    psp_store_u8(p + 1, psp_load_u8(r + 97));
    psp_store_u8(p + 2, psp_load_u16(r + 100) & 0xFF);
    psp_store_u16(p + 4, psp_load_u16(r + 98));
    psp_store_u8(p + 8, psp_load_u8(r + 64));
    psp_store_u8(p + 9, psp_load_u8(r + 58));
    for (u32 i = 0; i < 8; ++i) psp_store_u8(p + 18 + i, psp_load_u8(kit::reg(R_A0) + NET_LINK_EVENT_BYTES + i));
    kit::reg(R_V0) = own;
  }
  KIT_LABEL(0x088ab610);  // v0's low byte names the member
  {
    const u32 p = kit::reg(R_SP) + 20;
    psp_store_u8(p + 0, kit::add(psp_load_u8(game_state() + GAME_STATE_BYTE_888), 1));
    psp_store_u16(p + 6, psp_load_u16(kit::reg(R_A0) + NET_LINK_MEMBER_HALVES + 2 * (kit::reg(R_V0) & 0xFF)));
    psp_store_u16(kit::reg(R_A0) + NET_LINK_EVENT_HALF, 0);
  }
  kit::reg(R_V0) = 8;
  goto tail;
  KIT_LABEL(0x088ab644);
  psp_store_u8(kit::reg(R_SP) + 20, psp_load_u8(kit::reg(R_A2)));
  kit::reg(R_V0) = 1;
  goto tail;
  KIT_LABEL(0x088ab654);
  kit::reg(R_V0) = 8;
  goto tail;
  KIT_LABEL(0x088ab65c);
  psp_store_u8(kit::reg(R_SP) + 20, psp_load_u8(kit::reg(R_A2)));
  for (u32 k = 1; k <= 5; ++k) psp_store_u16(kit::reg(R_SP) + 20 + 2 * k, psp_load_u16(kit::reg(R_A2) + 2 * k));
  kit::reg(R_V0) = 12;
  goto tail;
  KIT_LABEL(0x088ab694);
  kit::reg(R_V0) = 1;
  goto tail;
  KIT_LABEL(0x088ab69c);
  kit::reg(R_V0) = 1;
  goto tail;
  KIT_LABEL(0x088ab6a4);
  kit::reg(R_V0) = 1;
  goto tail;
  KIT_LABEL(0x088ab6ac);
  kit::reg(R_V0) = 1;
tail:
  KIT_LABEL(0x088ab6b0);  // the common tail: post kind 10 with the code in a1
  kit::reg(R_A2) = kit::reg(R_V0);
  kit::reg(R_A0) = KIND_EVENT;
  kit::reg(R_A3) = 0;
  kit::reg(R_T0) = kit::reg(R_SP) + 16;
  KIT_CALL_NOADDR(1, net_message_post);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088ab6d0 net_shared_msg_send: a1 message type (low 8 bits), a2 the caller's data; a0 is
// not used. In network play, sends a shared message with the game's form for the type (message
// at sp+16, at most 12 payload bytes).
constexpr kit::frame_layout NET_SHARED_MSG_SEND_FRAME{32, {{R_RA, 12}}};
KIT_ENTRIES(net_shared_msg_send, inner(0x088ab728), inner(0x088ab750), inner(0x088ab778), inner(0x088ab798),
            inner(0x088ab7b8));
KIT_BODY(net_shared_msg_send) {
  KIT_BEGIN(net_shared_msg_send);
  KIT_FRAME_OPEN(NET_SHARED_MSG_SEND_FRAME);
  if (!network_play()) goto done;
  kit::reg(R_A1) &= 0xFF;
  if (kit::reg(R_A1) >= SHARED_FORM_COUNT) goto tail;
  KIT_JUMP(psp_load_u32(SHARED_FORMS + 4 * kit::reg(R_A1)));
  KIT_LABEL(0x088ab728);  // two bytes and two floats
  psp_store_u8(kit::reg(R_SP) + 20, psp_load_u8(kit::reg(R_A2)));
  psp_store_u8(kit::reg(R_SP) + 21, psp_load_u8(kit::reg(R_A2) + 1));
  psp_store_u32(kit::reg(R_SP) + 24, psp_load_u32(kit::reg(R_A2) + 4));
  psp_store_u32(kit::reg(R_SP) + 28, psp_load_u32(kit::reg(R_A2) + 8));
  kit::reg(R_V0) = 12;
  goto tail;
  KIT_LABEL(0x088ab750);  // the same form again
  psp_store_u8(kit::reg(R_SP) + 20, psp_load_u8(kit::reg(R_A2)));
  psp_store_u8(kit::reg(R_SP) + 21, psp_load_u8(kit::reg(R_A2) + 1));
  psp_store_u32(kit::reg(R_SP) + 24, psp_load_u32(kit::reg(R_A2) + 4));
  psp_store_u32(kit::reg(R_SP) + 28, psp_load_u32(kit::reg(R_A2) + 8));
  kit::reg(R_V0) = 12;
  goto tail;
  KIT_LABEL(0x088ab778);  // two bytes, then three pairs
  psp_store_u8(kit::reg(R_SP) + 20, psp_load_u8(kit::reg(R_A2)));
  psp_store_u8(kit::reg(R_SP) + 21, psp_load_u8(kit::reg(R_A2) + 1));
  kit::reg(R_V1) = 0;
  KIT_LABEL(0x088ab798);  // the pair loop: v1 the pair
  while (kit::reg(R_V1) < 3) {
    const u32 at = 2 + 2 * kit::reg(R_V1);
    psp_store_u8(kit::reg(R_SP) + 20 + at, psp_load_u8(kit::reg(R_A2) + at));
    psp_store_u8(kit::reg(R_SP) + 21 + at, psp_load_u8(kit::reg(R_A2) + at + 1));
    kit::reg(R_V1) = kit::add(kit::reg(R_V1), 1);
  }
  kit::reg(R_V0) = 8;
tail:
  KIT_LABEL(0x088ab7b8);  // the common tail: post kind 7 with the type in a1
  kit::reg(R_A2) = kit::reg(R_V0);
  kit::reg(R_A0) = KIND_SHARED;
  kit::reg(R_A3) = 0;
  kit::reg(R_T0) = kit::reg(R_SP) + 16;
  KIT_CALL_NOADDR(1, net_message_post);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088ab35c net_message_receive: a0 sender member, a1 message, a2 the NetLink (the callback's
// argument). Shared messages go to net_shared_msg_receive from anyone; other kinds below 11 from
// another member through the game's kind table; nothing while the own player object is missing.
// v0 = 0. s0 link, s1 message, s2 sender; the code byte at sp+30, the kind at sp+31.
constexpr kit::frame_layout NET_MESSAGE_RECEIVE_FRAME{32, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(net_message_receive, inner(0x088ab414), inner(0x088ab448), inner(0x088ab464), inner(0x088ab474),
            inner(0x088ab478));
KIT_BODY(net_message_receive) {
  KIT_BEGIN(net_message_receive);
  KIT_FRAME_OPEN(NET_MESSAGE_RECEIVE_FRAME);
  kit::reg(R_S2) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S0) = kit::reg(R_A2);
  kit::reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  kit::reg(R_A1) = own_member();
  KIT_CALL_NOADDR(1, player_table_get);
  if (kit::reg(R_V0) == 0) goto done;
  kit::reg(R_A0) = kit::reg(R_SP) + 31;
  kit::reg(R_A1) = kit::reg(R_SP) + 30;
  kit::reg(R_A2) = kit::reg(R_S1);
  KIT_CALL_NOADDR(2, net_message_header_get);
  if (psp_load_u8(kit::reg(R_SP) + 31) == KIND_SHARED) {
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = kit::reg(R_S2);
    kit::reg(R_A2) = kit::reg(R_S1);
    KIT_CALL_NOADDR(3, net_shared_msg_receive);
    goto done;
  }
  kit::reg(R_A1) = kit::reg(R_S2) & 0xFF;
  if (kit::reg(R_A1) == own_member()) goto done;
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_SP) + 31);
  if (kit::reg(R_V1) >= KIND_HANDLER_COUNT) goto done;
  KIT_JUMP(psp_load_u32(MESSAGES_KIND_HANDLERS + 4 * kit::reg(R_V1)));
  KIT_LABEL(0x088ab414);  // the sender's player object takes it
  kit::reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  KIT_CALL_NOADDR(4, player_table_get);
  if (kit::reg(R_V0) != 0) {
    kit::reg(R_A0) = kit::reg(R_V0);
    kit::reg(R_A1) = kit::reg(R_S1);
    kit::reg(R_A2) = kit::reg(R_S2);
    KIT_CALL_TO_NOADDR(5, psp_load_u32(psp_load_u32(kit::reg(R_A0)) + PLAYER_CHARACTER_VT_MESSAGE));
  }
  goto done;
  KIT_LABEL(0x088ab448);  // the task overlay's handler
  kit::reg(R_A0) = psp_load_u32(TASK_ACTOR_SLOTS_PTR);
  kit::reg(R_A1) = kit::reg(R_S2);
  kit::reg(R_A2) = kit::reg(R_S1);
  KIT_CALL_NOADDR(6, game_task::task_route_net_message);
  goto done;
  KIT_LABEL(0x088ab464);  // an event
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_S2);
  kit::reg(R_A2) = kit::reg(R_S1);
  KIT_CALL_NOADDR(7, net_event_receive);
  goto done;
  KIT_LABEL(0x088ab474);  // nothing
  goto done;
done:
  KIT_LABEL(0x088ab478);  // the common return
  kit::reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088ab7d8 net_event_receive: a0 the NetLink, a1 sender member, a2 message. Applies a
// received event through the game's table for its code (below 14). s0 message, s1 sender,
// s2 link; the code byte at sp+30, the kind at sp+31.
constexpr kit::frame_layout NET_EVENT_RECEIVE_FRAME{32, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(net_event_receive, inner(0x088ab830), inner(0x088ab838), inner(0x088ab8e8), inner(0x088ab90c),
            inner(0x088ab928), inner(0x088ab944), inner(0x088ab968), inner(0x088ab96c));
KIT_BODY(net_event_receive) {
  KIT_BEGIN(net_event_receive);
  KIT_FRAME_OPEN(NET_EVENT_RECEIVE_FRAME);
  kit::reg(R_S2) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S0) = kit::reg(R_A2);
  kit::reg(R_A0) = kit::reg(R_SP) + 31;
  kit::reg(R_A1) = kit::reg(R_SP) + 30;
  kit::reg(R_A2) = kit::reg(R_S0);
  KIT_CALL_NOADDR(1, net_message_header_get);
  kit::reg(R_A1) = psp_load_u8(kit::reg(R_SP) + 30);
  if (kit::reg(R_A1) >= EVENT_HANDLER_COUNT) goto done;
  KIT_JUMP(psp_load_u32(MESSAGES_EVENT_HANDLERS + 4 * kit::reg(R_A1)));
  KIT_LABEL(0x088ab830);  // nothing
  goto done;
  KIT_LABEL(0x088ab838);  // the sender's member record
  {
    const u32 m = kit::reg(R_S0);
    const u32 r = game_state() + PLAYER_RECORD_SIZE * (kit::reg(R_S1) & 0xFF);
    psp_store_u8(r + 64, psp_load_u8(m + 12));
    psp_store_u8(r + 58, psp_load_u8(m + 13));
    psp_store_u8(r + 57, psp_load_u8(m + 4));
    psp_store_u8(r + 97, psp_load_u8(m + 5));
    psp_store_u16(r + 98, psp_load_u16(m + 8));
    psp_store_u16(r + 100, psp_load_u8(m + 6));
  }
  goto done;
  KIT_LABEL(0x088ab8e8);  // event 11 goes back to the session as event 5
  if (kit::reg(R_A1) == 11) {
    kit::reg(R_A0) = kit::reg(R_S2);
    kit::reg(R_A1) = 5;
    kit::reg(R_A2) = kit::reg(R_S0) + 4;
    KIT_CALL_NOADDR(2, net_event_notify);
  }
  goto done;
  KIT_LABEL(0x088ab90c);  // a world event
  kit::reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  kit::reg(R_A1) = kit::reg(R_S1);
  kit::reg(R_A2) = kit::reg(R_S0) + 4;
  KIT_CALL_NOADDR(3, net_message_dispatch);
  goto done;
  KIT_LABEL(0x088ab928);
  psp_store_u16(psp_load_u32(MENU_CONTEXT_PTR) + MENU_CONTEXT_CHIME_TIMERS + 2 * (kit::reg(R_S1) & 0xFF), 0);
  goto done;
  KIT_LABEL(0x088ab944);
  {
    const u32 flags = psp_load_u32(EVENT_OBJECT_PTR) + EVENT_SCENE_CONTROL_VOTES;
    psp_store_u8(flags, (psp_load_u8(flags) | kit::sll(1, kit::reg(R_S1) & 0xFF)) & 0xFF);
  }
done:
  KIT_LABEL(0x088ab968);  // the common return
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x088ab96c);
  KIT_FRAME_RELOAD_RA();
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
