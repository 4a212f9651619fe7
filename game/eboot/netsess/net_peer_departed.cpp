// A peer that left the ad hoc group: the found-host slot takes its id for the lobby, a session it
// hosted is dropped (the own session's loss ends the membership), and on the session host a
// departed member is removed and the others are told the new member and flagged counts. Only
// with the CPU token.
#include "game/kit/prelude.h"

#include "game/eboot/netsess/net_link_state.h"

namespace game::eboot {
namespace {

u32& reg(int r) { return kit::reg(r); }

constexpr u32 LEFT_MEMBER = 0x09A28BFC;          // one NetMember: the departed member's id
constexpr u32 SESSION_MEMBER_COUNT = 0x09A28BEE; // u8, +86 of the session status record
constexpr u32 STATUS_COPY = 0x09A29174;          // the status record's first 8 bytes and count
constexpr u32 STATUS_COPY_COUNT = 0x09A2917E;
constexpr u32 STATE_JOINED = 2;
constexpr u32 STATE_LEFT = 4;
constexpr u32 EVENT_FLAGS_CHANGED = 3;
constexpr u32 EVENT_PEER_LEFT = 6;
constexpr u32 EVENT_SESSION_CLOSED = 13;
constexpr u32 EVENT_LEFT = 14;
constexpr u32 EVENT_MEMBER_LEFT = 16;
constexpr u32 EVENT_MEMBERS_CHANGED = 17;

// The id in s0 to `to`.
void copy_id(u32 to) {
  for (u32 k = 0; k < 8; ++k) psp_store_u8(to + k, psp_load_u8(reg(R_S0) + k));
}

}  // namespace

// a0 = N, the event raised.
#define NETSESS_RAISE(N, EVENT) \
  reg(R_A0) = (EVENT);          \
  KIT_CALL_NOADDR(N, netsess_event_raise)

// 0x088b7350 netsess_peer_departed: a0 the departed peer's 8-byte id (s0). No result. 32-byte
// frame: the broadcasts' out record at sp+0, s0 at +24, ra at +28.
KIT_ENTRIES(netsess_peer_departed, inner(0x088b7384), inner(0x088b7408), inner(0x088b7438),
            inner(0x088b749c), inner(0x088b751c), inner(0x088b753c), inner(0x088b7564),
            inner(0x088b7568));
KIT_BODY(netsess_peer_departed) {
  KIT_BEGIN(netsess_peer_departed);
  kit::frame_open(32);
  kit::save(R_RA, 28);
  kit::save(R_S0, 24);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = NET_FOUND_HOST;
  reg(R_A1) = 0;
  reg(R_A2) = NET_MEMBER_SIZE;
  KIT_CALL_NOADDR(1, memset);
  reg(R_V1) = 4;  // pairs left
  reg(R_A1) = reg(R_S0);
  reg(R_A0) = NET_FOUND_HOST;
  do {
    KIT_LABEL(0x088b7384);  // the id into the found-host slot
    psp_store_u8(reg(R_A0), psp_load_u8(reg(R_A1)));
    psp_store_u8(reg(R_A0) + 1, psp_load_u8(reg(R_A1) + 1));
    reg(R_A0) += 2;
    reg(R_A1) += 2;
    reg(R_V1) -= 1;
  } while (kit::as_signed(reg(R_V1)) > 0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, netsess_info_missing);
  if (reg(R_V0) == 0) {  // the host of a known session
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, netsess_mac_is_not_host);
    if (reg(R_V0) == 0 && psp_load_u32(NET_SESSION_STATE) == STATE_JOINED) {
      reg(R_A0) = STATE_LEFT;
      KIT_CALL_NOADDR(4, netsess_state_set);
      NETSESS_RAISE(5, EVENT_LEFT);
    }
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(6, netsess_info_remove);
    if (reg(R_V0) != 0) {
      copy_id(NET_CLOSED_SENDER);
      NETSESS_RAISE(7, EVENT_SESSION_CLOSED);
    }
    goto peer_left;
  }
  KIT_LABEL(0x088b7408);  // not a session's host: a member?
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(8, netsess_member_missing);
  if (reg(R_V0) != 0) goto peer_left;
  if (psp_load_u8(NET_IS_HOST) == 0) goto member_left;
  KIT_LABEL(0x088b7438);  // the host removes the member and tells the others
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(9, psp_func_088B6864);  // the host member table's removal
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(10, netsess_keepalive_remove);
  KIT_CALL_NOADDR(11, netsess_member_count);
  psp_store_u8(SESSION_MEMBER_COUNT, reg(R_V0));
  reg(R_A0) = reg(R_SP);
  reg(R_A1) = psp_load_u8(SESSION_MEMBER_COUNT);
  KIT_CALL_NOADDR(12, netsess_send_member_count);
  for (u32 k = 0; k < 6; ++k) psp_store_u8(STATUS_COPY + k, psp_load_u8(NET_SESSION_STATUS + k));
  psp_store_u8(STATUS_COPY + 6, psp_load_u8(NET_SESSION_STATUS + 6));
  psp_store_u8(STATUS_COPY + 7, psp_load_u8(NET_SESSION_STATUS + 7));
  psp_store_u8(STATUS_COPY_COUNT, psp_load_u8(SESSION_MEMBER_COUNT));
  NETSESS_RAISE(13, EVENT_MEMBERS_CHANGED);
  KIT_CALL_NOADDR(14, netsess_ready_count);
  psp_store_u8(NET_FLAGGED_MEMBER_COUNT, reg(R_V0));
  KIT_LABEL(0x088b749c);  // the flagged count's broadcast
  reg(R_A0) = reg(R_SP);
  reg(R_A1) = psp_load_u8(NET_FLAGGED_MEMBER_COUNT);
  KIT_CALL_NOADDR(15, netmsg_send_flag_count);
  NETSESS_RAISE(16, EVENT_FLAGS_CHANGED);
member_left:
  KIT_LABEL(0x088b751c);  // the departed member's record for the lobby
  reg(R_A0) = LEFT_MEMBER;
  reg(R_A1) = 0;
  reg(R_A2) = NET_MEMBER_SIZE;
  KIT_CALL_NOADDR(17, memset);
  reg(R_V1) = 4;
  reg(R_A1) = reg(R_S0);
  reg(R_A0) = LEFT_MEMBER;
  do {
    KIT_LABEL(0x088b753c);  // the id into it
    psp_store_u8(reg(R_A0), psp_load_u8(reg(R_A1)));
    psp_store_u8(reg(R_A0) + 1, psp_load_u8(reg(R_A1) + 1));
    reg(R_A0) += 2;
    reg(R_A1) += 2;
    reg(R_V1) -= 1;
  } while (kit::as_signed(reg(R_V1)) > 0);
  NETSESS_RAISE(18, EVENT_MEMBER_LEFT);
peer_left:
  NETSESS_RAISE(19, EVENT_PEER_LEFT);
  KIT_LABEL(0x088b7564);  // the shared return
  kit::restore(R_RA, 28);
  KIT_LABEL(0x088b7568);
  kit::restore(R_S0, 24);
  kit::frame_close(32);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
