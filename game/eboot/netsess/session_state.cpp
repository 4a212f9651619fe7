// The small field routines of NetSessionWork: the session state setter (the state word's only
// writer), the two compares against the current session, the stop latch, and the member slots'
// ids (the peer reply table's first 8 bytes per record), rebuilt from the ad hoc layer's peer
// records and added to one at a time. Only with the CPU token.
#include "game/kit/prelude.h"

#include "game/eboot/netsess/net_session_work.h"

namespace game::eboot {
namespace {

u32 member_slot(u32 slot) { return NET_ROSTER + NET_PEER_REPLY_RECORD_SIZE * slot; }

// Ids are copied two bytes at a time, so they may sit at any byte address.
void id_copy(u32 to, u32 from) {
  for (u32 k = 0; k < NET_ADDRESS_RECORD_SIZE; k += 2) {
    psp_store_u8(to + k, psp_load_u8(from + k));
    psp_store_u8(to + k + 1, psp_load_u8(from + k + 1));
  }
}

}  // namespace

// 0x088b7a50 netsess_state_set: a0 the new state, all 32 bits.
KIT_BODY(netsess_state_set) {
  KIT_ENTER(netsess_state_set);
  psp_store_u32(NET_SESSION_STATE, reg(R_A0));
  KIT_RETURN();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA{16, {{R_RA, 12}}};

// 0x088b7a10 netsess_mac_is_not_host: a0 id -> v0 0 when its 6 bytes are the current session's
// host MAC, else 1.
KIT_ENTRIES(netsess_mac_is_not_host);
KIT_BODY(netsess_mac_is_not_host) {
  KIT_BEGIN(netsess_mac_is_not_host);
  KIT_FRAME_OPEN(FRAME16_RA);
  reg(R_A1) = NET_SESSION_STATUS;
  reg(R_A2) = NET_ADDRESS_RECORD_MAC_SIZE;
  KIT_CALL_NOADDR(1, memcmp);
  reg(R_V0) = reg(R_V0) != 0 ? 1 : 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b7a38 netsess_code_differs: a0 code (low 16 bits) -> v0 0 when it is the session serial.
KIT_BODY(netsess_code_differs) {
  KIT_ENTER(netsess_code_differs);
  reg(R_V0) = (reg(R_A0) & 0xFFFF) != psp_load_u16(NET_SESSION_STATUS + NET_STATUS_RECORD_SERIAL) ? 1 : 0;
  KIT_RETURN();
}

// 0x088b7580 netsess_stop_latch: the first call after the latch was cleared sets it and raises
// event 19; later ones do nothing.
KIT_ENTRIES(netsess_stop_latch);
KIT_BODY(netsess_stop_latch) {
  KIT_BEGIN(netsess_stop_latch);
  KIT_FRAME_OPEN(FRAME16_RA);
  if (psp_load_u8(NET_LINK_STATE + NET_SESSION_CONTEXT_ERROR_REPORTED) == 0) {
    psp_store_u8(NET_LINK_STATE + NET_SESSION_CONTEXT_ERROR_REPORTED, 1);
    reg(R_A0) = NET_EVENT_STOPPED;
    KIT_CALL_NOADDR(1, netsess_event_raise);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b7a5c netsess_slot_ids_rebuild: the set ids of the ad hoc layer's 4 peer records go to
// the member slots in order; slots after the last one written keep what they hold. Frame 16:
// the destination slot in s0 (+0), the record index in s1 (+4), ra at +12.
constexpr kit::frame_layout NETSESS_SLOT_IDS_REBUILD_FRAME{16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(netsess_slot_ids_rebuild, inner(0x088b7a84), resume(0x088b7aa8), inner(0x088b7ad0));
KIT_BODY(netsess_slot_ids_rebuild) {
  KIT_BEGIN(netsess_slot_ids_rebuild);
  KIT_FRAME_OPEN(NETSESS_SLOT_IDS_REBUILD_FRAME);
  reg(R_S0) = member_slot(0);
  reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x088b7a84);  // the record loop: s1 the index, s0 the next slot to write
    reg(R_A0) = NET_LINK_STATE + NET_SESSION_CONTEXT_MEMBERS + NET_MEMBER_SIZE * reg(R_S1);
    KIT_CALL(0x088b7aa0, net_addr_is_set);
    if (reg(R_V0) != 0) {
      id_copy(reg(R_S0), NET_LINK_STATE + NET_SESSION_CONTEXT_MEMBERS + NET_MEMBER_SIZE * reg(R_S1));
      reg(R_S0) += NET_PEER_REPLY_RECORD_SIZE;
    }
    KIT_LABEL(0x088b7ad0);  // the next record
    reg(R_S1) += 1;
    if (reg(R_S1) >= NET_TABLE_SLOTS) break;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b7af4 netsess_slot_id_add: a0 id (s2). Nothing when a slot already has it (an all-zero
// id matches a free slot, so it is never added) or when all four are taken. v0 is left as the
// last compare made it. Frame 16: the slot index in s0 (+0), the slot in s1 (+4), s2 at +8, ra
// at +12.
KIT_ENTRIES(netsess_slot_id_add, inner(0x088b7b18), inner(0x088b7b50), inner(0x088b7b8c),
            inner(0x088b7bb4), inner(0x088b7bc0), inner(0x088b7bc4));
KIT_BODY(netsess_slot_id_add) {
  KIT_BEGIN(netsess_slot_id_add);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S2, 8);
  kit::save(R_S1, 4);
  kit::save(R_S0, 0);
  reg(R_S2) = reg(R_A0);
  reg(R_S0) = 0;
  do {
    KIT_LABEL(0x088b7b18);  // the presence loop
    reg(R_A0) = member_slot(reg(R_S0));
    reg(R_A1) = reg(R_S2);
    KIT_CALL_NOADDR(1, net_addr_differs);
    if (reg(R_V0) == 0) goto done;
    reg(R_S0) += 1;
  } while (reg(R_S0) < NET_TABLE_SLOTS);
  reg(R_S0) = 0;
  do {
    KIT_LABEL(0x088b7b50);  // the free-slot loop
    reg(R_S1) = member_slot(reg(R_S0));
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(2, net_addr_is_set);
    if (reg(R_V0) == 0) {
      KIT_LABEL(0x088b7b8c);  // the copy into the free slot
      id_copy(reg(R_S1), reg(R_S2));
      goto done;
    }
    KIT_LABEL(0x088b7bb4);  // the next slot
    reg(R_S0) += 1;
  } while (reg(R_S0) < NET_TABLE_SLOTS);
done:
  KIT_LABEL(0x088b7bc0);  // the return path
  kit::restore(R_S0, 0);
  KIT_LABEL(0x088b7bc4);
  kit::restore(R_S1, 4);
  kit::restore(R_S2, 8);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
