// Retires the record sheet transfers from other players that have stalled or whose sender has
// left the session; complete transfers stay until the screens have shown them.
#include "game/kit/prelude.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_list_window.h"
#include "game_records/eboot/received_profile_slot.h"
#include "game_records/eboot/net_session.h"
#include "game_records/eboot/session_member.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 ADDRESS_SIZE = 6;

}  // namespace

// 0x08901814 peer_slots_expire: a0 the RecordSheetView. A leaf without a frame: in the slot loop
// a0 is the slot index, a1 the slot, t5 the NetLinkObject, t4 its member count, t9 the member
// index, t7 the NetLinkObject + 200 x the member index, t1 = 1, t2 = -1, v1 = 63; t0 holds the
// timer and then the compared bytes, t6 whether a member matched.
KIT_ENTRIES(peer_slots_expire, inner(0x0890182c), inner(0x08901870), inner(0x0890187c), inner(0x089018f0),
            inner(0x089018f4), inner(0x0890190c), inner(0x08901910));
KIT_BODY(peer_slots_expire) {
  KIT_BEGIN(peer_slots_expire);
  reg(R_T5) = psp_load_u32(LOBBY_SESSION_PTR);
  reg(R_T4) = kit::sext8(psp_load_u8(reg(R_T5) + NET_SESSION_MEMBER_COUNT));
  reg(R_T1) = 1;
  reg(R_T2) = 0xFFFFFFFF;
  reg(R_V1) = 63;
  reg(R_A1) = reg(R_A0) + LOBBY_LIST_WINDOW_PEER_SLOTS;
  reg(R_A0) = 0;
  for (;;) {
    KIT_LABEL(0x0890182c);  // a slot
    reg(R_T3) = psp_load_u16(reg(R_A1) + RECEIVED_PROFILE_SLOT_PARTS) & reg(R_V1);
    if (reg(R_T3) != 0 && reg(R_T3) != reg(R_V1)) {
      reg(R_T0) =
          kit::sub(kit::sext16(psp_load_u16(reg(R_A1) + RECEIVED_PROFILE_SLOT_TIMER)), reg(R_T1));
      psp_store_u16(reg(R_A1) + RECEIVED_PROFILE_SLOT_TIMER, reg(R_T0) & 0xFFFF);
      if (kit::as_signed(reg(R_T0)) < 0) {
        psp_store_u16(reg(R_A1) + RECEIVED_PROFILE_SLOT_PARTS, 0);
      } else {
        reg(R_T9) = 0;
        reg(R_T7) = reg(R_T5);
        for (;;) {
          if (!kit::slt(reg(R_T9), reg(R_T4))) {
            KIT_LABEL(0x089018f0);  // no member matched
            reg(R_T6) = 0;
            break;
          }
          KIT_LABEL(0x08901870);  // a member
          reg(R_T0) = 0;
          KIT_LABEL(0x0890187c);
          for (; reg(R_T0) < ADDRESS_SIZE; reg(R_T0) = reg(R_T0) + 1) {
            if (psp_load_u8(reg(R_T7) + NET_SESSION_MEMBERS + reg(R_T0)) != psp_load_u8(reg(R_A1) + reg(R_T0))) break;
          }
          if (reg(R_T0) >= ADDRESS_SIZE) {
            reg(R_T6) = reg(R_T1);
            break;
          }
          reg(R_T9) = reg(R_T9) + 1;
          reg(R_T7) = reg(R_T7) + SESSION_MEMBER_SIZE;
        }
        KIT_LABEL(0x089018f4);  // retire the slot when its sender has left
        if (reg(R_T6) == 0) psp_store_u16(reg(R_A1) + RECEIVED_PROFILE_SLOT_PARTS, 0);
      }
    }
    KIT_LABEL(0x0890190c);
    reg(R_A0) = reg(R_A0) + 1;
    KIT_LABEL(0x08901910);
    reg(R_A1) = reg(R_A1) + RECEIVED_PROFILE_SLOT_SIZE;
    if (reg(R_A0) >= RECEIVED_PROFILE_SLOT_COUNT) break;
  }
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
