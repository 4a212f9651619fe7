// The NetSession's record lists keyed by MAC address: the sort (largest first) and the move to
// the front that every list uses, the member list's add, remove and sort, the join list and the
// PeerList prepared after the session layer filled them, and the host list's store, remove,
// sort and look-ups. Counts are trusted up to the four records a list holds: a larger count
// is taken as four. Only with the CPU token.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include "game_records/eboot/globals.h"
#include "game_records/eboot/net_session.h"
#include "game_records/eboot/net_status_record.h"
#include "game_records/eboot/session_member.h"
#include "game_records/eboot/peer_list.h"

namespace game::eboot {
namespace {

// A list's signed count byte, no more than the four records it holds.
u32 list_count(u32 address) {
  const u32 n = kit::sext8(psp_load_u8(address));
  return kit::as_signed(n) > 4 ? 4 : n;
}

}  // namespace

// 0x0889c518 net_lobby_state_get -> v0 the NetLobbyState; changes only v0.
KIT_BODY(net_lobby_state_get) {
  KIT_ENTER(net_lobby_state_get);
  reg(R_V0) = NET_LOBBY_STATE;
  KIT_RETURN();
}

// 0x0889c524 mac_records_sort: a1 count, a2 record 0, a3 record size, t0 the key in record 0,
// t1 a record's room. A bubble sort of n - 1 full passes, largest key first, equal keys kept in
// order. 48-byte frame: ra +44, s0 +16 (n), s1 +20 (record 0), s2 +24 (size), s3 +28 (the key's
// offset), s4 +32 (the room), s5 +36 (passes left), s6 +40 (j); the byte loop in t4.
constexpr kit::frame_layout MAC_RECORDS_SORT_FRAME{
    48, {{R_RA, 44}, {R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_S3, 28}, {R_S4, 32}, {R_S5, 36}, {R_S6, 40}}};
KIT_ENTRIES(mac_records_sort, inner(0x0889c57c), inner(0x0889c58c), inner(0x0889c598), inner(0x0889c628));
KIT_BODY(mac_records_sort) {
  KIT_BEGIN(mac_records_sort);
  KIT_FRAME_OPEN(MAC_RECORDS_SORT_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  reg(R_S2) = reg(R_A3);
  reg(R_S3) = kit::sub(reg(R_T0), reg(R_A2));
  reg(R_S4) = reg(R_T1);
  if (kit::slt(reg(R_S0), 2)) goto done;
  reg(R_S5) = kit::sub(reg(R_S0), 1);
pass:;
  KIT_LABEL(0x0889c57c);
  reg(R_S6) = 0;
compare:;
  KIT_LABEL(0x0889c58c);
  if (!kit::slt(reg(R_S6), kit::sub(reg(R_S0), 1))) goto pass_end;
  reg(R_T2) = reg(R_S1) + kit::mul(reg(R_S2), reg(R_S6)) + reg(R_S3);
  reg(R_T3) = kit::add(reg(R_T2), reg(R_S2));
  reg(R_T4) = 0;
bytes:;
  KIT_LABEL(0x0889c598);
  {
    const u32 a = psp_load_u8(reg(R_T2) + reg(R_T4)), b = psp_load_u8(reg(R_T3) + reg(R_T4));
    if (a > b) goto next;
    if (a == b) {
      reg(R_T4) = kit::add(reg(R_T4), 1);
      if (reg(R_T4) < 6) goto bytes;
      goto next;
    }
  }
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = reg(R_S1) + kit::mul(reg(R_S2), reg(R_S6));
  reg(R_A2) = reg(R_S2);
  KIT_CALL_NOADDR(1, memcpy);
  reg(R_A0) = reg(R_S1) + kit::mul(reg(R_S2), reg(R_S6));
  reg(R_A1) = kit::add(reg(R_A0), reg(R_S2));
  reg(R_A2) = reg(R_S2);
  KIT_CALL_NOADDR(2, memcpy);
  reg(R_A0) = reg(R_S1) + kit::mul(reg(R_S2), kit::add(reg(R_S6), 1));
  reg(R_A1) = reg(R_S4);
  reg(R_A2) = reg(R_S2);
  KIT_CALL_NOADDR(3, memcpy);
next:
  reg(R_S6) = kit::add(reg(R_S6), 1);
  goto compare;
pass_end:;
  KIT_LABEL(0x0889c628);
  reg(R_S5) = kit::sub(reg(R_S5), 1);
  if (kit::as_signed(reg(R_S5)) > 0) goto pass;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME32_S0_S1_S2_S3_RA{32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_RA, 16}}};

// 0x0889c66c mac_record_to_front: a1 count, a2 record 0, a3 size, t0 the key in record 0, t1 a
// record's room, t2 the key sought: the first record with that key swapped with record 0.
// 32-byte frame: s0 +0 (record i), s1 +4 (size), s2 +8 (the room), s3 +12 (record 0), ra +16;
// the loop keeps i in t3 and the byte in t4.
KIT_ENTRIES(mac_record_to_front, inner(0x0889c6a8), inner(0x0889c6b4), inner(0x0889c744));
KIT_BODY(mac_record_to_front) {
  KIT_BEGIN(mac_record_to_front);
  KIT_FRAME_OPEN(FRAME32_S0_S1_S2_S3_RA);
  reg(R_S1) = reg(R_A3);
  reg(R_S2) = reg(R_T1);
  reg(R_S3) = reg(R_A2);
  reg(R_T3) = 0;
records:;
  KIT_LABEL(0x0889c6a8);
  if (!kit::slt(reg(R_T3), reg(R_A1))) goto done;
  reg(R_T4) = 0;
bytes:;
  KIT_LABEL(0x0889c6b4);
  {
    const u32 key = reg(R_T0) + kit::mul(reg(R_A3), reg(R_T3));
    if (psp_load_u8(key + reg(R_T4)) != psp_load_u8(reg(R_T2) + reg(R_T4))) {
      reg(R_T3) = kit::add(reg(R_T3), 1);
      goto records;
    }
    reg(R_T4) = kit::add(reg(R_T4), 1);
    if (reg(R_T4) < 6) goto bytes;
  }
  reg(R_S0) = reg(R_S3) + kit::mul(reg(R_S1), reg(R_T3));
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = reg(R_S3);
  reg(R_A2) = reg(R_S1);
  KIT_CALL_NOADDR(1, memcpy);
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = reg(R_S1);
  KIT_CALL_NOADDR(2, memcpy);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = reg(R_S1);
  KIT_CALL_NOADDR(3, memcpy);
done:;
  KIT_LABEL(0x0889c744);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0889c75c member_list_sort: a0 session. 224-byte frame: the room +16, ra +220.
constexpr kit::frame_layout MEMBER_LIST_SORT_FRAME{224, {{R_RA, 220}}};
KIT_BODY(member_list_sort) {
  KIT_BEGIN(member_list_sort);
  KIT_FRAME_OPEN(MEMBER_LIST_SORT_FRAME);
  KIT_CALL_NOADDR_WITH(1, mac_records_sort, ::kit::reg(R_A0), list_count(reg(R_A0) + NET_SESSION_MEMBER_COUNT), reg(R_A0) + NET_SESSION_MEMBERS, SESSION_MEMBER_SIZE, reg(R_A0) + NET_SESSION_MEMBERS, reg(R_SP) + 16);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0889c788 host_list_sort: a0 session. 128-byte frame: the room +16, ra +124.
constexpr kit::frame_layout HOST_LIST_SORT_FRAME{128, {{R_RA, 124}}};
KIT_BODY(host_list_sort) {
  KIT_BEGIN(host_list_sort);
  KIT_FRAME_OPEN(HOST_LIST_SORT_FRAME);
  KIT_CALL_NOADDR_WITH(1, mac_records_sort, ::kit::reg(R_A0), list_count(reg(R_A0) + NET_SESSION_HOST_COUNT), reg(R_A0) + NET_SESSION_HOSTS, NET_STATUS_RECORD_SIZE, reg(R_A0) + NET_SESSION_HOSTS, reg(R_SP) + 16);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0889c7b4 join_list_prepare: a0 session (s0). The status record's machine to the front, the
// others sorted. 320-byte frame: the status record +0, the room +100, ra +312, s0 +308.
constexpr kit::frame_layout JOIN_LIST_PREPARE_FRAME{320, {{R_RA, 312}, {R_S0, 308}}};
KIT_BODY(join_list_prepare) {
  KIT_BEGIN(join_list_prepare);
  KIT_FRAME_OPEN(JOIN_LIST_PREPARE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = reg(R_SP);
  KIT_CALL_NOADDR(1, netsess_status_copy);
  reg(R_A1) = list_count(reg(R_S0) + NET_SESSION_JOIN_COUNT);
  reg(R_A2) = reg(R_S0) + NET_SESSION_JOIN_LIST;
  reg(R_A3) = SESSION_MEMBER_SIZE;
  reg(R_T0) = reg(R_A2);
  reg(R_T1) = reg(R_SP) + 100;
  reg(R_T2) = reg(R_SP);
  KIT_CALL_NOADDR(2, mac_record_to_front);
  KIT_CALL_NOADDR_WITH(3, mac_records_sort, ::kit::reg(R_A0), kit::sub(list_count(reg(R_S0) + NET_SESSION_JOIN_COUNT), 1), reg(R_S0) + NET_SESSION_JOIN_LIST + SESSION_MEMBER_SIZE, SESSION_MEMBER_SIZE, reg(R_S0) + NET_SESSION_JOIN_LIST + SESSION_MEMBER_SIZE, reg(R_SP) + 100);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0889c81c peer_list_prepare: a0 session (s0). As join_list_prepare on the PeerList, then the
// index of this machine's own entry (the last that matches). 320-byte frame as join_list_prepare,
// s1 +304 (the entry), s2 +300 (NetLobbyState); the byte loop in t1.
constexpr kit::frame_layout FRAME_OF_PEER_LIST_PREPARE{320, {{R_RA, 312}, {R_S0, 308}, {R_S1, 304}, {R_S2, 300}}};
KIT_ENTRIES(peer_list_prepare, inner(0x0889c88c), inner(0x0889c89c), inner(0x0889c8fc));
KIT_BODY(peer_list_prepare) {
  KIT_BEGIN(peer_list_prepare);
  KIT_FRAME_OPEN(FRAME_OF_PEER_LIST_PREPARE);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = reg(R_SP);
  KIT_CALL_NOADDR(1, netsess_status_copy);
  {
    const u32 n = psp_load_u8(reg(R_S0) + NET_SESSION_PEER_LIST + PEER_LIST_COUNT);
    reg(R_A1) = n > 4 ? 4 : n;
  }
  reg(R_A2) = reg(R_S0) + NET_SESSION_PEER_LIST + PEER_LIST_ENTRIES;
  reg(R_A3) = SESSION_MEMBER_SIZE;
  reg(R_T0) = reg(R_A2);
  reg(R_T1) = reg(R_SP) + 100;
  reg(R_T2) = reg(R_SP);
  KIT_CALL_NOADDR(2, mac_record_to_front);
  {
    const u32 n = psp_load_u8(reg(R_S0) + NET_SESSION_PEER_LIST + PEER_LIST_COUNT);
    KIT_CALL_NOADDR_WITH(3, mac_records_sort, ::kit::reg(R_A0), kit::sub(n > 4 ? 4 : n, 1), reg(R_S0) + NET_SESSION_PEER_LIST + PEER_LIST_ENTRIES + SESSION_MEMBER_SIZE, SESSION_MEMBER_SIZE, reg(R_S0) + NET_SESSION_PEER_LIST + PEER_LIST_ENTRIES + SESSION_MEMBER_SIZE, reg(R_SP) + 100);
  }
  if (psp_load_u8(reg(R_S0) + NET_SESSION_PEER_LIST + PEER_LIST_COUNT) == 0) goto done;
  reg(R_S1) = 0;
own_index:;
  KIT_LABEL(0x0889c88c);
  {
    const u32 n = psp_load_u8(reg(R_S0) + NET_SESSION_PEER_LIST + PEER_LIST_COUNT);
    if (reg(R_S1) >= (n > 4 ? 4 : n)) goto done;
  }
  KIT_CALL_NOADDR(4, net_lobby_state_get);
  reg(R_S2) = reg(R_V0);
  reg(R_T1) = 0;
bytes:;
  KIT_LABEL(0x0889c89c);
  {
    const u32 entry = reg(R_S0) + NET_SESSION_PEER_LIST + PEER_LIST_ENTRIES + SESSION_MEMBER_SIZE * reg(R_S1);
    if (psp_load_u8(entry + reg(R_T1)) == psp_load_u8(reg(R_S2) + reg(R_T1))) {
      reg(R_T1) = kit::add(reg(R_T1), 1);
      if (reg(R_T1) < 6) goto bytes;
      psp_store_u8(reg(R_S0) + NET_SESSION_PEER_LIST + PEER_LIST_OWN_INDEX, reg(R_S1));
    }
    reg(R_S1) = kit::add(reg(R_S1), 1);
    goto own_index;
  }
done:;
  KIT_LABEL(0x0889c8fc);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0889c914 member_add: a0 session (s0), a1 a peer record (s1). Appended and the list sorted,
// unless a member has its MAC already or the list is full; bytes +30 and +31 of the new record
// keep what they held. 16-byte frame: ra +12, s0 +8, s1 +4; the walk keeps i in t0, the byte
// in t1 and the match in t2; the copies run in t3.
constexpr kit::frame_layout MEMBER_ADD_FRAME{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}}};
KIT_ENTRIES(member_add, inner(0x0889c938), inner(0x0889c940), inner(0x0889c99c), inner(0x0889c9dc),
            inner(0x0889ca08), inner(0x0889ca2c), inner(0x0889ca7c), inner(0x0889ca80));
KIT_BODY(member_add) {
  KIT_BEGIN(member_add);
  KIT_FRAME_OPEN(MEMBER_ADD_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_T0) = 0;
  reg(R_T2) = 0;
members:;
  KIT_LABEL(0x0889c938);
  if (!kit::slt(reg(R_T0), list_count(reg(R_S0) + NET_SESSION_MEMBER_COUNT))) goto walked;
  reg(R_T1) = 0;
bytes:;
  KIT_LABEL(0x0889c940);
  {
    const u32 m = reg(R_S0) + NET_SESSION_MEMBERS + SESSION_MEMBER_SIZE * reg(R_T0);
    if (psp_load_u8(m + reg(R_T1)) == psp_load_u8(reg(R_S1) + reg(R_T1))) {
      reg(R_T1) = kit::add(reg(R_T1), 1);
      if (reg(R_T1) < 6) goto bytes;
      reg(R_T2) = 1;
    }
    reg(R_T0) = kit::add(reg(R_T0), 1);
    goto members;
  }
walked:
  if (reg(R_T2) != 0) goto epilogue;
  if (kit::as_signed(list_count(reg(R_S0) + NET_SESSION_MEMBER_COUNT)) >= 4) goto epilogue;
  KIT_LABEL(0x0889c99c);  // append at record n: bytes +0 to +7
  reg(R_T0) = reg(R_S0) + NET_SESSION_MEMBERS + SESSION_MEMBER_SIZE * list_count(reg(R_S0) + NET_SESSION_MEMBER_COUNT);
  for (u32 k = 0; k < 8; ++k) psp_store_u8(reg(R_T0) + k, psp_load_u8(reg(R_S1) + k));
  reg(R_T3) = 8;
  KIT_LABEL(0x0889c9dc);  // +8 to +29 as halfwords
  for (; reg(R_T3) < 30; reg(R_T3) += 2) psp_store_u16(reg(R_T0) + reg(R_T3), psp_load_u16(reg(R_S1) + reg(R_T3)));
  reg(R_T3) = 32;
  KIT_LABEL(0x0889ca08);  // the member data as halfwords
  for (; reg(R_T3) < 196; reg(R_T3) += 2) psp_store_u16(reg(R_T0) + reg(R_T3), psp_load_u16(reg(R_S1) + reg(R_T3)));
  KIT_LABEL(0x0889ca2c);  // +196 to +199
  for (u32 k = 196; k < 200; ++k) psp_store_u8(reg(R_T0) + k, psp_load_u8(reg(R_S1) + k));
  psp_store_u8(reg(R_S0) + NET_SESSION_MEMBER_COUNT, kit::add(list_count(reg(R_S0) + NET_SESSION_MEMBER_COUNT), 1));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, member_list_sort);
epilogue:;
  KIT_LABEL(0x0889ca7c);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x0889ca80);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// The removal of every record whose MAC is the given one: cleared, the list sorted (the cleared
// records go last), the count lowered by one above the floor. s0 the session, s1 the MAC, s2 i,
// s3 whether one was cleared; the byte loop in t1.
#define LIST_REMOVE(LOOP, BYTES, TAIL, COUNT, FIRST, SIZE, SORT, FLOOR)           \
  reg(R_S0) = reg(R_A0);                                                          \
  reg(R_S1) = reg(R_A1);                                                          \
  reg(R_S2) = 0;                                                                  \
  reg(R_S3) = 0;                                                                  \
  records:;                                                                       \
  KIT_LABEL(LOOP);                                                                \
  if (!kit::slt(reg(R_S2), list_count(reg(R_S0) + (COUNT)))) goto walked;         \
  reg(R_T1) = 0;                                                                  \
  bytes:;                                                                         \
  KIT_LABEL(BYTES);                                                               \
  if (psp_load_u8(reg(R_S0) + (FIRST) + (SIZE) * reg(R_S2) + reg(R_T1)) ==        \
      psp_load_u8(reg(R_S1) + reg(R_T1))) {                                       \
    reg(R_T1) = kit::add(reg(R_T1), 1);                                           \
    if (reg(R_T1) < 6) goto bytes;                                                \
    reg(R_A0) = reg(R_S0) + (FIRST) + (SIZE) * reg(R_S2);                         \
    reg(R_A1) = 0;                                                                \
    reg(R_A2) = (SIZE);                                                           \
    KIT_CALL_NOADDR(1, memset);                                                   \
    reg(R_S3) = 1;                                                                \
  }                                                                               \
  reg(R_S2) = kit::add(reg(R_S2), 1);                                             \
  goto records;                                                                   \
  walked:                                                                         \
  if (reg(R_S3) == 0) goto done;                                                  \
  KIT_LABEL(TAIL);                                                                \
  reg(R_A0) = reg(R_S0);                                                          \
  KIT_CALL_NOADDR(2, SORT);                                                       \
  {                                                                               \
    const u32 n = kit::sext8(psp_load_u8(reg(R_S0) + (COUNT)));                   \
    if (kit::as_signed(n) > (FLOOR)) psp_store_u8(reg(R_S0) + (COUNT), n - 1);    \
  }                                                                               \
  done:

// 0x0889cc34 member_remove: a0 session, a1 a MAC. The count never drops below 1 here. 32-byte
// frame: s0 +0, s1 +4, s2 +8, s3 +12, ra +16.
KIT_ENTRIES(member_remove, inner(0x0889cc68), inner(0x0889cc70), inner(0x0889cce0));
KIT_BODY(member_remove) {
  KIT_BEGIN(member_remove);
  KIT_FRAME_OPEN(FRAME32_S0_S1_S2_S3_RA);
  LIST_REMOVE(0x0889cc68, 0x0889cc70, 0x0889cce0, NET_SESSION_MEMBER_COUNT, NET_SESSION_MEMBERS, SESSION_MEMBER_SIZE, member_list_sort, 1)
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0889cd24 host_list_remove: a0 session, a1 a MAC. The count goes down to 0. 32-byte frame as
// member_remove.
KIT_ENTRIES(host_list_remove, inner(0x0889cd58), inner(0x0889cd60), inner(0x0889cdd0));
KIT_BODY(host_list_remove) {
  KIT_BEGIN(host_list_remove);
  KIT_FRAME_OPEN(FRAME32_S0_S1_S2_S3_RA);
  LIST_REMOVE(0x0889cd58, 0x0889cd60, 0x0889cdd0, NET_SESSION_HOST_COUNT, NET_SESSION_HOSTS, NET_STATUS_RECORD_SIZE, host_list_sort, 0)
  KIT_FRAME_RETURN();
  KIT_END();
}
#undef LIST_REMOVE

// 0x0889ca88 host_list_upsert: a0 session (s0), a1 a SessionListRecord (s1). A listed host's record is
// replaced whole; a new one is appended field by field (+78 and +79 keep what they held) and
// the list sorted; a fifth is dropped. 16-byte frame: ra +12, s0 +8, s1 +4; the walk keeps i
// in t0 and the byte in t1; the append's record in t0, the copies in t3.
constexpr kit::frame_layout HOST_LIST_UPSERT_FRAME{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}}};
KIT_ENTRIES(host_list_upsert, inner(0x0889caa8), inner(0x0889cab0), inner(0x0889cb30), inner(0x0889cb68),
            inner(0x0889cb94), inner(0x0889cbf8), inner(0x0889cc28), inner(0x0889cc2c));
KIT_BODY(host_list_upsert) {
  KIT_BEGIN(host_list_upsert);
  KIT_FRAME_OPEN(HOST_LIST_UPSERT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_T0) = 0;
records:;
  KIT_LABEL(0x0889caa8);
  if (!kit::slt(reg(R_T0), list_count(reg(R_S0) + NET_SESSION_HOST_COUNT))) goto append_test;
  reg(R_T1) = 0;
bytes:;
  KIT_LABEL(0x0889cab0);
  {
    const u32 h = reg(R_S0) + NET_SESSION_HOSTS + NET_STATUS_RECORD_SIZE * reg(R_T0);
    if (psp_load_u8(h + reg(R_T1)) != psp_load_u8(reg(R_S1) + reg(R_T1))) {
      reg(R_T0) = kit::add(reg(R_T0), 1);
      goto records;
    }
    reg(R_T1) = kit::add(reg(R_T1), 1);
    if (reg(R_T1) < 6) goto bytes;
    reg(R_A0) = h;
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = NET_STATUS_RECORD_SIZE;
  }
  KIT_CALL_NOADDR(1, memcpy);
  goto epilogue;
append_test:
  if (kit::as_signed(list_count(reg(R_S0) + NET_SESSION_HOST_COUNT)) >= 4) goto epilogue;
  KIT_LABEL(0x0889cb30);  // bytes +0 to +7
  reg(R_T0) = reg(R_S0) + NET_SESSION_HOSTS + NET_STATUS_RECORD_SIZE * list_count(reg(R_S0) + NET_SESSION_HOST_COUNT);
  for (u32 k = 0; k < 8; ++k) psp_store_u8(reg(R_T0) + k, psp_load_u8(reg(R_S1) + k));
  reg(R_T3) = 8;
  KIT_LABEL(0x0889cb68);  // +8 to +77 as halfwords, the word +80
  for (; reg(R_T3) < 78; reg(R_T3) += 2) psp_store_u16(reg(R_T0) + reg(R_T3), psp_load_u16(reg(R_S1) + reg(R_T3)));
  psp_store_u32(reg(R_T0) + 80, psp_load_u32(reg(R_S1) + 80));
  reg(R_T3) = 84;
  KIT_LABEL(0x0889cb94);  // bytes +84 to +87, the halfword +88, bytes +90 and +91
  for (; reg(R_T3) < 88; ++reg(R_T3)) psp_store_u8(reg(R_T0) + reg(R_T3), psp_load_u8(reg(R_S1) + reg(R_T3)));
  psp_store_u16(reg(R_T0) + 88, psp_load_u16(reg(R_S1) + 88));
  psp_store_u8(reg(R_T0) + 90, psp_load_u8(reg(R_S1) + 90));
  psp_store_u8(reg(R_T0) + 91, psp_load_u8(reg(R_S1) + 91));
  reg(R_T3) = 92;
  KIT_LABEL(0x0889cbf8);  // bytes +92 to +99
  for (; reg(R_T3) < 100; ++reg(R_T3)) psp_store_u8(reg(R_T0) + reg(R_T3), psp_load_u8(reg(R_S1) + reg(R_T3)));
  psp_store_u8(reg(R_S0) + NET_SESSION_HOST_COUNT, kit::add(list_count(reg(R_S0) + NET_SESSION_HOST_COUNT), 1));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, host_list_sort);
epilogue:;
  KIT_LABEL(0x0889cc28);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x0889cc2c);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x0889ce10 net_state_byte4824_call: a0 session, a1 a MAC -> v0 the first SessionListRecord with it,
// or 0. A leaf: t0 i, t1 the byte.
KIT_ENTRIES(net_state_byte4824_call, inner(0x0889ce28), inner(0x0889ce30), inner(0x0889cea8));
KIT_BODY(net_state_byte4824_call) {
  KIT_BEGIN(net_state_byte4824_call);
  reg(R_V0) = 0;
  reg(R_T0) = 0;
records:;
  KIT_LABEL(0x0889ce28);
  if (!kit::slt(reg(R_T0), list_count(reg(R_A0) + NET_SESSION_HOST_COUNT))) goto done;
  reg(R_T1) = 0;
bytes:;
  KIT_LABEL(0x0889ce30);
  {
    const u32 h = reg(R_A0) + NET_SESSION_HOSTS + NET_STATUS_RECORD_SIZE * reg(R_T0);
    if (psp_load_u8(h + reg(R_T1)) != psp_load_u8(reg(R_A1) + reg(R_T1))) {
      reg(R_T0) = kit::add(reg(R_T0), 1);
      goto records;
    }
    reg(R_T1) = kit::add(reg(R_T1), 1);
    if (reg(R_T1) < 6) goto bytes;
    reg(R_V0) = h;
  }
done:;
  KIT_LABEL(0x0889cea8);
  KIT_RETURN();
  KIT_END();
}

// 0x0889ceb0 host_list_index_of: a0 session, a1 a MAC -> v0 the first index with it, or -1.
// A leaf: t0 i, t1 the byte.
KIT_ENTRIES(host_list_index_of, inner(0x0889cec4), inner(0x0889cecc), inner(0x0889cf28), inner(0x0889cf2c));
KIT_BODY(host_list_index_of) {
  KIT_BEGIN(host_list_index_of);
  reg(R_T0) = 0;
records:;
  KIT_LABEL(0x0889cec4);
  if (!kit::slt(reg(R_T0), list_count(reg(R_A0) + NET_SESSION_HOST_COUNT))) goto not_found;
  reg(R_T1) = 0;
bytes:;
  KIT_LABEL(0x0889cecc);
  {
    const u32 h = reg(R_A0) + NET_SESSION_HOSTS + NET_STATUS_RECORD_SIZE * reg(R_T0);
    if (psp_load_u8(h + reg(R_T1)) != psp_load_u8(reg(R_A1) + reg(R_T1))) {
      reg(R_T0) = kit::add(reg(R_T0), 1);
      goto records;
    }
    reg(R_T1) = kit::add(reg(R_T1), 1);
    if (reg(R_T1) < 6) goto bytes;
    reg(R_V0) = kit::sext8(reg(R_T0));
    goto done;
  }
not_found:;
  KIT_LABEL(0x0889cf28);
  reg(R_V0) = static_cast<u32>(-1);
done:;
  KIT_LABEL(0x0889cf2c);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
