// The network session layer's peer entries: clearing a peer, testing and storing a peer's
// session records, and marking this machine's own member on a session event.
#include "game/kit/prelude.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/net_peer_reply_record.h"
#include "game_records/eboot/net_session_header.h"

namespace game::eboot {
namespace {

constexpr u32 PEER_CLEARED = 4;  // the entries the session layer itself fills

u32 peer(u32 i) { return NET_ROSTER + NET_PEER_REPLY_RECORD_SIZE * i; }
u32 record(u32 i, u32 k) { return peer(i) + NET_PEER_REPLY_RECORD_REPLIES + NET_SESSION_HEADER_SIZE * (k & 0xFFFF); }

// The record routines' frame: the copied record +16, s2 +36 (entry), s1 +40 (address), s0 +12
// (record index), ra +44.
constexpr u32 REC_FRAME = 48, REC_COPY = 16;

bool quiet_event(u32 c) {
  return c == 0x6205 || c == 0x6202 || c == 0x6201 || c == 0x6005 || c == 0x6004 || c == 0x6003 || c == 0x6002 ||
         c == 0x6001;
}

}  // namespace

// 0x088b7bd8 net_peer_clear: a0 = address (s0); clears the first of entries 0 to 3 holding it
// and returns memset's result, else 1. 16-byte frame, ra +12, s0 +8, s1 +4 (entry). The loop
// (0x088b7bfc) runs with s1.
constexpr kit::frame_layout NET_PEER_CLEAR_FRAME{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}}};
KIT_ENTRIES(net_peer_clear, inner(0x088b7bfc));
KIT_BODY(net_peer_clear) {
  KIT_BEGIN(net_peer_clear);
  KIT_FRAME_OPEN(NET_PEER_CLEAR_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  KIT_LABEL(0x088b7bfc);
  for (; reg(R_S1) < PEER_CLEARED; reg(R_S1) += 1) {
    reg(R_A0) = peer(reg(R_S1));
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(1, mac_differs);
    if (reg(R_V0) == 0) {
      reg(R_A0) = peer(reg(R_S1));
      reg(R_A1) = 0;
      reg(R_A2) = NET_PEER_REPLY_RECORD_SIZE;
      KIT_CALL_NOADDR(2, memset);
      goto done;
    }
  }
  reg(R_V0) = 1;
done:;
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout REC_FRAME_LAYOUT{REC_FRAME, {{R_RA, 44}, {R_S0, 12}, {R_S1, 40}, {R_S2, 36}}};

// 0x088b7c7c net_peer_record_matches: a0 = record index, a1 = address, a2 = record; v0 = 1 when
// an entry with the address has the record's key bytes in its record a0. The copy (0x088b7ca8,
// v1 = byte) and the scan (0x088b7cf0, s2 = entry) are its loops.
KIT_ENTRIES(net_peer_record_matches, inner(0x088b7ca8), inner(0x088b7cf0));
KIT_BODY(net_peer_record_matches) {
  KIT_BEGIN(net_peer_record_matches);
  KIT_FRAME_OPEN(REC_FRAME_LAYOUT);
  reg(R_S0) = reg(R_A0) & 0xFFFF;
  reg(R_S1) = reg(R_A1);
  reg(R_V1) = 0;
  KIT_LABEL(0x088b7ca8);
  for (; reg(R_V1) < NET_SESSION_HEADER_SIZE; reg(R_V1) += 2)
    psp_store_u16(reg(R_SP) + REC_COPY + reg(R_V1), psp_load_u8(reg(R_A2) + reg(R_V1)) |
                                                         (psp_load_u8(reg(R_A2) + reg(R_V1) + 1) << 8));
  reg(R_S2) = 0;
  KIT_LABEL(0x088b7cf0);
  for (; reg(R_S2) < NET_PEER_REPLY_RECORD_COUNT; reg(R_S2) += 1) {
    reg(R_A0) = peer(reg(R_S2));
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(1, mac_differs);
    const u32 r = record(reg(R_S2), reg(R_S0)), copy = reg(R_SP) + REC_COPY;
    if (reg(R_V0) == 0 && psp_load_u8(r + NET_SESSION_HEADER_SEQUENCE) == psp_load_u8(copy + NET_SESSION_HEADER_SEQUENCE) &&
        psp_load_u8(r + NET_SESSION_HEADER_SEQUENCE + 1) == psp_load_u8(copy + NET_SESSION_HEADER_SEQUENCE + 1)) {
      reg(R_V0) = 1;
      goto done;
    }
  }
  reg(R_V0) = 0;
done:;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b7d78 net_peer_record_store: a0 = record index, a1 = address, a2 = record; stores the
// record as record a0 of the first entry with the address (v0 = 0), else v0 = 1. Loops: the copy
// into the frame (0x088b7da0, v1 = byte), the scan (0x088b7dcc, s2 = entry) and the copy into
// the entry (0x088b7e24, v1 = byte); 0x088b7e4c answers "no entry" and 0x088b7e5c returns.
KIT_ENTRIES(net_peer_record_store, inner(0x088b7da0), inner(0x088b7dcc), inner(0x088b7e24),
            inner(0x088b7e4c), inner(0x088b7e5c));
KIT_BODY(net_peer_record_store) {
  KIT_BEGIN(net_peer_record_store);
  KIT_FRAME_OPEN(REC_FRAME_LAYOUT);
  reg(R_S0) = reg(R_A0) & 0xFFFF;
  reg(R_S1) = reg(R_A1);
  reg(R_V1) = 0;
  KIT_LABEL(0x088b7da0);
  for (; reg(R_V1) < NET_SESSION_HEADER_SIZE; reg(R_V1) += 2)
    psp_store_u16(reg(R_SP) + REC_COPY + reg(R_V1), psp_load_u8(reg(R_A2) + reg(R_V1)) |
                                                         (psp_load_u8(reg(R_A2) + reg(R_V1) + 1) << 8));
  reg(R_S2) = 0;
  KIT_LABEL(0x088b7dcc);
  for (; reg(R_S2) < NET_PEER_REPLY_RECORD_COUNT; reg(R_S2) += 1) {
    reg(R_A0) = peer(reg(R_S2));
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(1, mac_differs);
    if (reg(R_V0) == 0) {
      reg(R_V1) = 0;
      KIT_LABEL(0x088b7e24);
      for (; reg(R_V1) < NET_SESSION_HEADER_SIZE; reg(R_V1) += 2)
        psp_store_u16(record(reg(R_S2), reg(R_S0)) + reg(R_V1), psp_load_u16(reg(R_SP) + REC_COPY + reg(R_V1)));
      reg(R_V0) = 0;
      goto done;
    }
  }
  KIT_LABEL(0x088b7e4c);
  reg(R_V0) = 1;
done:;
  KIT_LABEL(0x088b7e5c);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b7e74 net_event_mark_own_member: a0 = session event code (s0, low 16 bits); marks this
// machine's member entry when its address is both listed and a member. 32-byte frame: the own
// address +16, s0 +24, ra +28.
constexpr kit::frame_layout NET_EVENT_MARK_OWN_MEMBER_FRAME{32, {{R_RA, 28}, {R_S0, 24}}};
KIT_BODY(net_event_mark_own_member) {
  KIT_BEGIN(net_event_mark_own_member);
  KIT_FRAME_OPEN(NET_EVENT_MARK_OWN_MEMBER_FRAME);
  reg(R_S0) = reg(R_A0) & 0xFFFF;
  psp_store_u32(reg(R_SP) + 16, 0);
  psp_store_u32(reg(R_SP) + 20, 0);
  reg(R_A0) = reg(R_SP) + 16;
  KIT_CALL_NOADDR(1, own_address_copy);
  if (quiet_event(reg(R_S0)) || psp_load_u32(NET_LINK_STATE + NET_SESSION_CONTEXT_PEER_COUNT) == 0) goto done;
  reg(R_A0) = reg(R_SP) + 16;
  reg(R_A1) = NET_LINK_STATE + NET_SESSION_CONTEXT_PEER_ADDR_LIST;
  KIT_CALL_NOADDR(2, address_list_lacks);
  if (reg(R_V0) != 0) goto done;
  reg(R_A0) = reg(R_SP) + 16;
  KIT_CALL_NOADDR(3, member_table_lacks);
  if (reg(R_V0) != 0) goto done;
  reg(R_A0) = reg(R_SP) + 16;
  KIT_CALL_NOADDR(4, member_mark_by_address);
done:;
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
