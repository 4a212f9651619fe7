// Whether this console has the lobby session's lowest member address, and the two kinds of link
// record to one peer: the PeerExchange (37 counted rounds, each answered by the peer) and the
// PeerDelivery (one message repeated until acknowledged), both resending after 150 silent
// frames, 5 times at most. Only on the main thread.
#include "game/kit/prelude.h"

#include "game/eboot/sound_driver/short_regs.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game/eboot/sound_driver/lobby_session.h"
#include "game/eboot/sound_driver/work_area_members.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/peer_exchange.h"
#include "game_records/eboot/session_member.h"
#include "game_records/eboot/net_session.h"
#include "game_records/eboot/peer_delivery.h"

namespace game::eboot {
namespace {

using namespace short_regs;

u32 session() { return psp_load_u32(LOBBY_SESSION_PTR); }
bool network_play() { return (psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) != 0; }

// Frame of 16 bytes for the link steps: s0 +8 the record, ra +12.
constexpr kit::frame_layout LOBBY_LINKS_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
// The message to the record's peer through the session's message routine.
void send_args(u32 address, u32 type, u32 data) {
  a0() = session();
  a1() = address;
  a2() = type;
  a3() = data;
}
// The resend timer counts down; the step in which it goes negative is the expiry.
bool timer_expired(u32 timer) {
  psp_store_u32(timer, psp_load_u32(timer) - 1);
  return kit::slt(psp_load_u32(timer), 0) != 0;
}
// One resend used up; true when none was left.
bool resends_exhausted(u32 resends) {
  psp_store_u8(resends, psp_load_u8(resends) - 1);
  return kit::slt(kit::sext8(psp_load_u8(resends)), 0) != 0;
}

}  // namespace

// 0x0889e368 session_is_lowest_address: a0 = the session; v0 = 1 when this console has the
// lowest address of the session (always outside network play). 32-byte frame: the lowest
// address record +16, s0 +24 the session, ra +28.
constexpr kit::frame_layout SESSION_IS_LOWEST_ADDRESS_FRAME{32, {{R_RA, 28}, {R_S0, 24}}};
KIT_BODY(session_is_lowest_address) {
  KIT_BEGIN(session_is_lowest_address);
  if (!network_play()) {
    v0() = 1;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(SESSION_IS_LOWEST_ADDRESS_FRAME);
  s0() = a0();
  a0() = kit::reg(R_SP) + 16;
  a1() = s0();
  KIT_CALL_NOADDR(1, session_lowest_address_get);
  a0() = s0();
  KIT_CALL_NOADDR(2, net_lobby_state_get);
  {
    bool same = true;
    for (u32 i = 0; i < ADDRESS_SIZE; ++i) same = same && psp_load_u8(v0() + i) == psp_load_u8(kit::reg(R_SP) + 16 + i);
    v0() = same ? 1 : 0;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0889e440 peer_exchange_clear: a0 = the PeerExchange; everything but bytes +30 and +31.
KIT_BODY(peer_exchange_clear) {
  KIT_ENTER(peer_exchange_clear);
  const u32 x = a0();
  psp_store_u8(x + PEER_EXCHANGE_ACTIVE, 0);
  psp_store_u32(x + PEER_EXCHANGE_BUFFER, 0);
  psp_store_u32(x + PEER_EXCHANGE_PHASE, 0);
  psp_store_u8(x + PEER_EXCHANGE_AWAITING, 0);
  psp_store_u32(x + PEER_EXCHANGE_TIMER, 0);
  psp_store_u32(x + PEER_EXCHANGE_COUNTER, 0);
  for (u32 i = 0; i < ADDRESS_SIZE; ++i) psp_store_u8(x + PEER_EXCHANGE_ADDRESS + i, 0);
  psp_store_u32(x + PEER_EXCHANGE_STATUS, 0);
  psp_store_u8(x + PEER_EXCHANGE_RESENDS, 0);
  KIT_RETURN();
}

// 0x0889e47c peer_exchange_start: a0 = the PeerExchange, a1 = the peer's 8-byte address record,
// a2 = the receive buffer. Cleared, then active and running with phase, counter and awaiting 0.
// 16-byte frame: s0 +8 the record, ra +12; a1 and a2 kept at +0 and +4.
KIT_BODY(peer_exchange_start) {
  KIT_BEGIN(peer_exchange_start);
  KIT_FRAME_OPEN(LOBBY_LINKS_FRAME);
  s0() = a0();
  kit::save(R_A1, 0);
  kit::save(R_A2, 4);
  KIT_CALL_NOADDR(1, peer_exchange_clear);
  {
    const u32 address = psp_load_u32(kit::reg(R_SP));
    psp_store_u8(s0() + PEER_EXCHANGE_ACTIVE, 1);
    psp_store_u32(s0() + PEER_EXCHANGE_BUFFER, psp_load_u32(kit::reg(R_SP) + 4));
    for (u32 i = 0; i < 8; ++i) psp_store_u8(s0() + PEER_EXCHANGE_ADDRESS + i, psp_load_u8(address + i));
    psp_store_u32(s0() + PEER_EXCHANGE_STATUS, 1);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0889e508 peer_exchange_update: a0 = the PeerExchange; one step of its phase.
KIT_BODY(peer_exchange_update) {
  KIT_BEGIN(peer_exchange_update);
  KIT_FRAME_OPEN(LOBBY_LINKS_FRAME);
  s0() = a0();
  if (psp_load_u32(s0() + PEER_EXCHANGE_PHASE) == 0) {
    if ((psp_load_u32(session() + NET_SESSION_REQUESTS) & NET_SESSION_HOST_JOIN) != 0) goto done;
    if (psp_load_u8(session() + NET_SESSION_RESULT) == 0) {
      a0() = s0();
      KIT_CALL_NOADDR(1, peer_exchange_clear);
      psp_store_u32(s0() + PEER_EXCHANGE_STATUS, 3);
      goto done;
    }
    psp_store_u32(s0() + PEER_EXCHANGE_COUNTER, 0xFFFFFFFF);
    psp_store_u32(s0() + PEER_EXCHANGE_PHASE, 1);
  } else if (psp_load_u32(s0() + PEER_EXCHANGE_PHASE) != 1) {
    goto done;
  }
  a0() = session();
  a1() = s0() + PEER_EXCHANGE_ADDRESS;
  KIT_CALL_NOADDR(2, net_state_byte4824_call);
  if (v0() == 0) {  // the peer left the session's list
    a0() = s0();
    KIT_CALL_NOADDR(3, peer_exchange_clear);
    psp_store_u32(s0() + PEER_EXCHANGE_STATUS, 2);
    goto done;
  }
  if (psp_load_u8(s0() + PEER_EXCHANGE_AWAITING) == 0) {
    psp_store_u32(s0() + PEER_EXCHANGE_COUNTER, psp_load_u32(s0() + PEER_EXCHANGE_COUNTER) + 1);
    if (kit::slt(psp_load_u32(s0() + PEER_EXCHANGE_COUNTER), PEER_EXCHANGE_ROUNDS)) {
      send_args(s0() + PEER_EXCHANGE_ADDRESS, PEER_EXCHANGE_MESSAGE_TYPE, s0() + PEER_EXCHANGE_COUNTER);
      KIT_CALL_NOADDR(4, peer_message_send);
      psp_store_u32(s0() + PEER_EXCHANGE_TIMER, LINK_RESEND_FRAMES);
      psp_store_u8(s0() + PEER_EXCHANGE_AWAITING, 1);
      psp_store_u8(s0() + PEER_EXCHANGE_RESENDS, LINK_RESENDS);
    } else {
      a0() = s0();
      KIT_CALL_NOADDR(5, peer_exchange_clear);
      psp_store_u32(s0() + PEER_EXCHANGE_STATUS, 0);
    }
    goto done;
  }
  if (!timer_expired(s0() + PEER_EXCHANGE_TIMER)) goto done;
  if (resends_exhausted(s0() + PEER_EXCHANGE_RESENDS)) {
    a0() = s0();
    KIT_CALL_NOADDR(6, peer_exchange_clear);
    psp_store_u32(s0() + PEER_EXCHANGE_STATUS, 2);
  } else {
    send_args(s0() + PEER_EXCHANGE_ADDRESS, PEER_EXCHANGE_MESSAGE_TYPE, s0() + PEER_EXCHANGE_COUNTER);
    KIT_CALL_NOADDR(7, peer_message_send);
    psp_store_u32(s0() + PEER_EXCHANGE_TIMER, LINK_RESEND_FRAMES);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0889e670 peer_delivery_clear: a0 = the PeerDelivery; its message type and data stay.
KIT_BODY(peer_delivery_clear) {
  KIT_ENTER(peer_delivery_clear);
  const u32 d = a0();
  psp_store_u8(d + PEER_DELIVERY_ACTIVE, 0);
  psp_store_u8(d + PEER_DELIVERY_PENDING, 0);
  psp_store_u8(d + PEER_DELIVERY_RESENDS, 0);
  for (u32 i = 0; i < ADDRESS_SIZE; ++i) psp_store_u8(d + PEER_DELIVERY_ADDRESS + i, 0);
  psp_store_u32(d + PEER_DELIVERY_PHASE, 0);
  psp_store_u32(d + PEER_DELIVERY_TIMER, 0);
  psp_store_u32(d + PEER_DELIVERY_STATUS, 0);
  KIT_RETURN();
}

// 0x0889e6a4 peer_delivery_update: a0 = the PeerDelivery; one step of its phase, the first send
// followed at once by the waiting step.
KIT_BODY(peer_delivery_update) {
  KIT_BEGIN(peer_delivery_update);
  KIT_FRAME_OPEN(LOBBY_LINKS_FRAME);
  s0() = a0();
  if (psp_load_u32(s0() + PEER_DELIVERY_PHASE) == 0) {
    send_args(s0() + PEER_DELIVERY_ADDRESS, psp_load_u32(s0() + PEER_DELIVERY_TYPE), psp_load_u32(s0() + PEER_DELIVERY_DATA));
    KIT_CALL_NOADDR(1, peer_message_send);
    psp_store_u32(s0() + PEER_DELIVERY_TIMER, LINK_RESEND_FRAMES);
    psp_store_u8(s0() + PEER_DELIVERY_PENDING, 1);
    psp_store_u8(s0() + PEER_DELIVERY_RESENDS, LINK_RESENDS);
    psp_store_u32(s0() + PEER_DELIVERY_PHASE, 1);
  } else if (psp_load_u32(s0() + PEER_DELIVERY_PHASE) != 1) {
    goto done;
  }
  {
    const u32 s = session();
    bool present = false;
    for (u32 i = 0; kit::slt(i, kit::sext8(psp_load_u8(s + NET_SESSION_MEMBER_COUNT))) && !present; ++i) {
      present = true;
      for (u32 k = 0; k < ADDRESS_SIZE; ++k) {
        present = present && psp_load_u8(s + NET_SESSION_MEMBERS + SESSION_MEMBER_SIZE * i + k) ==
                                 psp_load_u8(s0() + PEER_DELIVERY_ADDRESS + k);
      }
    }
    if (!present) goto failed;
  }
  if (psp_load_u8(s0() + PEER_DELIVERY_PENDING) == 0) {  // acknowledged
    a0() = s0();
    KIT_CALL_NOADDR(2, peer_delivery_clear);
    psp_store_u32(s0() + PEER_DELIVERY_STATUS, 0);
    goto done;
  }
  if (!timer_expired(s0() + PEER_DELIVERY_TIMER)) goto done;
  if (resends_exhausted(s0() + PEER_DELIVERY_RESENDS)) goto failed;
  send_args(s0() + PEER_DELIVERY_ADDRESS, psp_load_u32(s0() + PEER_DELIVERY_TYPE), psp_load_u32(s0() + PEER_DELIVERY_DATA));
  KIT_CALL_NOADDR(3, peer_message_send);
  psp_store_u32(s0() + PEER_DELIVERY_TIMER, LINK_RESEND_FRAMES);
  goto done;
failed:
  a0() = s0();
  KIT_CALL_NOADDR(4, peer_delivery_clear);
  psp_store_u32(s0() + PEER_DELIVERY_STATUS, 2);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
