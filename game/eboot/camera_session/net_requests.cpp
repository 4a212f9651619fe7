// The session requests this subsystem starts (joining a host, leaving, the session mode, the
// requests 0x2000 and 0x4000) and the completion callbacks of the requests with pending bits
// 0x1 to 0x1000: each records its result in the NetSession, clears its bit and, on success,
// takes over what the session layer delivered or moves the session state. Only with the CPU
// token.
#include "game/kit/prelude.h"
#include "game/kit/split_frame_close.h"

#include <initializer_list>

#include "game_records/eboot/globals.h"
#include "game_records/eboot/net_session.h"
#include "game_records/eboot/net_status_record.h"
#include "game_records/eboot/session_member.h"

namespace game::eboot {
namespace {

// A NetEventRecord's fields.
constexpr u32 EVENT_CONTEXT = 8;
constexpr u32 EVENT_RESULT = 12;
constexpr u32 EVENT_CODE = 16;
constexpr u32 BLOCK_TRANSFER = 6912;

// The joined host key: the host's MAC two bytes at a time, then its bytes +6 and +7.
void joined_key_store(u32 session, u32 key) {
  for (u32 k = 0; k < 6; k += 2) {
    psp_store_u8(session + NET_SESSION_JOINED_HOST_KEY + k, psp_load_u8(key + k));
    psp_store_u8(session + NET_SESSION_JOINED_HOST_KEY + k + 1, psp_load_u8(key + k + 1));
  }
  psp_store_u8(session + NET_SESSION_JOINED_HOST_KEY + 6, psp_load_u8(key + 6));
  psp_store_u8(session + NET_SESSION_JOINED_HOST_KEY + 7, psp_load_u8(key + 7));
}

bool code_in(u32 code, std::initializer_list<u32> codes) {
  for (const u32 c : codes) {
    if (code == c) return true;
  }
  return false;
}

}  // namespace

// ---- Request starters.

// 0x08899e80 host_join_by_index: a0 session (s0), a1 host list index -> v0 the joined host key
// (session + 4808), written after the request was handed over. 16-byte frame: ra +12, s0 +8,
// s1 +4 (the host record).
constexpr kit::frame_layout HOST_JOIN_BY_INDEX_FRAME{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}}};
KIT_ENTRIES(host_join_by_index, inner(0x08899ee0));
KIT_BODY(host_join_by_index) {
  KIT_BEGIN(host_join_by_index);
  KIT_FRAME_OPEN(HOST_JOIN_BY_INDEX_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(reg(R_S0) + NET_SESSION_REQUESTS, psp_load_u32(reg(R_S0) + NET_SESSION_REQUESTS) | 0x200);
  reg(R_S1) = reg(R_S0) + NET_SESSION_HOSTS + NET_STATUS_RECORD_SIZE * (reg(R_A1) & 0xFF);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = host_join_done::address;
  reg(R_A2) = reg(R_S0);
  KIT_CALL(0x08899ed8, netsess_host_join);
  joined_key_store(reg(R_S0), reg(R_S1));
  reg(R_V0) = reg(R_S0) + NET_SESSION_JOINED_HOST_KEY;
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA_S0_S1_S2{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}, {R_S2, 0}}};

// 0x08899f30 host_join_by_key: a0 session (s0), a1 an 8-byte host key (s1) -> v0 the session
// layer's answer; the listed SessionListRecord of the key's MAC (or none) is handed over and the key
// itself becomes the joined host key. 16-byte frame: ra +12, s0 +8, s1 +4, s2 +0 (the answer).
KIT_ENTRIES(host_join_by_key, inner(0x08899f78));
KIT_BODY(host_join_by_key) {
  KIT_BEGIN(host_join_by_key);
  KIT_FRAME_OPEN(FRAME16_RA_S0_S1_S2);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  psp_store_u32(reg(R_S0) + NET_SESSION_REQUESTS, psp_load_u32(reg(R_S0) + NET_SESSION_REQUESTS) | 0x200);
  KIT_CALL_NOADDR(1, net_state_byte4824_call);
  reg(R_A0) = reg(R_V0);
  reg(R_A1) = host_join_done::address;
  reg(R_A2) = reg(R_S0);
  KIT_CALL(0x08899f70, netsess_host_join);
  reg(R_S2) = reg(R_V0);
  joined_key_store(reg(R_S0), reg(R_S1));
  reg(R_V0) = reg(R_S2);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08899fbc host_join_with_transfer: a0 session (s0), a1 host key (s1), a2 receive buffer
// (s2): the join by key, then the block transfer from that host. 16-byte frame: ra +12, s0 +8,
// s1 +4, s2 +0.
KIT_BODY(host_join_with_transfer) {
  KIT_BEGIN(host_join_with_transfer);
  KIT_FRAME_OPEN(FRAME16_RA_S0_S1_S2);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  KIT_CALL_NOADDR(1, host_join_by_key);
  reg(R_A0) = reg(R_S0) + BLOCK_TRANSFER;
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S2);
  KIT_CALL_NOADDR(2, block_transfer_start);
  KIT_FRAME_RETURN();
  KIT_END();
}

constexpr kit::frame_layout SIMPLE_STARTER_FRAME{16, {{R_RA, 12}}};
// The starters that take only the session: the bit, then the session layer's routine with the
// completion and the session, whose answer they return. 16-byte frame: ra +12.
#define SIMPLE_STARTER(F, BIT, SETUP, LAYER)                                              \
  KIT_BODY(F) {                                                                           \
    KIT_BEGIN(F);                                                                         \
    KIT_FRAME_OPEN(SIMPLE_STARTER_FRAME);                                                 \
    psp_store_u32(reg(R_A0) + NET_SESSION_REQUESTS, psp_load_u32(reg(R_A0) + NET_SESSION_REQUESTS) | (BIT)); \
    SETUP;                                                                                \
    KIT_CALL_NOADDR(1, LAYER);                                                            \
    KIT_FRAME_RETURN();                                                                   \
    KIT_END();                                                                            \
  }

// 0x0889a008 session_leave_request: bit 0x400, netsess_leave(done, session).
SIMPLE_STARTER(session_leave_request, 0x400,
               (reg(R_A1) = reg(R_A0), reg(R_A0) = session_leave_done::address), netsess_leave)
// 0x0889a024 session_mode_on_request: bit 0x800, netsess_mode_set(1, done, session).
SIMPLE_STARTER(session_mode_on_request, 0x800,
               (reg(R_A2) = reg(R_A0), reg(R_A1) = session_mode_on_done::address, reg(R_A0) = 1), netsess_mode_set)
// 0x0889a044 session_mode_off_request: bit 0x1000, netsess_mode_set(0, done, session).
SIMPLE_STARTER(session_mode_off_request, 0x1000,
               (reg(R_A2) = reg(R_A0), reg(R_A1) = session_mode_off_done::address, reg(R_A0) = 0), netsess_mode_set)
// 0x0889a064 net_request_2000: bit 0x2000, netsess_request_2000(done, session).
SIMPLE_STARTER(net_request_2000, 0x2000,
               (reg(R_A1) = reg(R_A0), reg(R_A0) = net_request_2000_done::address), netsess_request_2000)
// 0x0889a080 net_request_4000: bit 0x4000, netsess_request_4000(done, session).
SIMPLE_STARTER(net_request_4000, 0x4000,
               (reg(R_A1) = reg(R_A0), reg(R_A0) = net_request_4000_done::address), netsess_request_4000)
#undef SIMPLE_STARTER

// ---- Completion callbacks.

// The completion steps every callback begins with, in a 160-byte frame (the record's copy +16,
// the status record +40, ra +156, s0 +152 the session): the record copied, the bit cleared, the
// result and its code recorded. Leaves s0 = the session.
constexpr kit::frame_layout COMPLETION_FRAME{160, {{R_RA, 156}, {R_S0, 152}}};
#define COMPLETION_BEGIN(F, BIT)                                                          \
  KIT_BEGIN(F);                                                                           \
  KIT_FRAME_OPEN(COMPLETION_FRAME);                                                       \
  for (u32 w = 0; w < 5; ++w) psp_store_u32(reg(R_SP) + 16 + 4 * w, psp_load_u32(reg(R_A0) + 4 * w)); \
  reg(R_S0) = psp_load_u32(reg(R_SP) + 16 + EVENT_CONTEXT);                               \
  psp_store_u32(reg(R_S0) + NET_SESSION_REQUESTS, psp_load_u32(reg(R_S0) + NET_SESSION_REQUESTS) & ~static_cast<u32>(BIT)); \
  psp_store_u8(reg(R_S0) + NET_SESSION_RESULT, psp_load_u8(reg(R_SP) + 16 + EVENT_RESULT) == 0 ? 1 : 0); \
  psp_store_u32(reg(R_S0) + NET_SESSION_RESULT_CODE, psp_load_u16(reg(R_SP) + 16 + EVENT_CODE))
#define COMPLETION_END()                                                                  \
  KIT_FRAME_RETURN();                                                                     \
  KIT_END()
#define SUCCEEDED() (psp_load_u8(reg(R_S0) + NET_SESSION_RESULT) == 1)
#define CODE() psp_load_u32(reg(R_S0) + NET_SESSION_RESULT_CODE)
#define ERROR_ON(...)                                                     \
  do {                                                                    \
    if (code_in(CODE(), {__VA_ARGS__})) psp_store_u8(reg(R_S0) + NET_SESSION_ERROR, 1); \
  } while (0)
// session_state_set(session, state), then own_member_publish(session).
#define STATE_AND_PUBLISH(N, STATE)              \
  reg(R_A0) = reg(R_S0);                         \
  reg(R_A1) = (STATE);                           \
  KIT_CALL_NOADDR(N##1, session_state_set);      \
  reg(R_A0) = reg(R_S0);                         \
  KIT_CALL_NOADDR(N##2, own_member_publish)

// 0x0889a09c group_scan_done: the scan list taken over.
KIT_BODY(group_scan_done) {
  COMPLETION_BEGIN(group_scan_done, 0x1);
  if (SUCCEEDED()) {
    reg(R_A0) = reg(R_S0) + NET_SESSION_SCAN_COUNT;
    reg(R_A1) = reg(R_S0) + NET_SESSION_SCAN_LIST;
    KIT_CALL_NOADDR(1, netsess_scan_list_get);
  } else {
    ERROR_ON(0x8003);
  }
  COMPLETION_END();
}

// 0x0889a138 group_join_done: state 1.
KIT_BODY(group_join_done) {
  COMPLETION_BEGIN(group_join_done, 0x2);
  if (SUCCEEDED()) {
    STATE_AND_PUBLISH(1, 1);
  } else {
    ERROR_ON(0x8003);
  }
  COMPLETION_END();
}

// 0x0889a1e4 group_leave_done: state 0.
KIT_BODY(group_leave_done) {
  COMPLETION_BEGIN(group_leave_done, 0x4);
  if (SUCCEEDED()) {
    STATE_AND_PUBLISH(1, 0);
  } else {
    ERROR_ON(0x8003);
  }
  COMPLETION_END();
}

// 0x0889a290 session_start_done: state 2; any failure sets the error flag.
KIT_BODY(session_start_done) {
  COMPLETION_BEGIN(session_start_done, 0x8);
  if (SUCCEEDED()) {
    STATE_AND_PUBLISH(1, 2);
  } else {
    psp_store_u8(reg(R_S0) + NET_SESSION_ERROR, 1);
  }
  COMPLETION_END();
}

// 0x0889a32c session_stop_done: state 1.
KIT_BODY(session_stop_done) {
  COMPLETION_BEGIN(session_stop_done, 0x10);
  if (SUCCEEDED()) {
    STATE_AND_PUBLISH(1, 1);
  } else {
    ERROR_ON(0x8003);
  }
  COMPLETION_END();
}

// 0x0889a554 host_search_done: the host list emptied first, then refilled and sorted.
KIT_BODY(host_search_done) {
  COMPLETION_BEGIN(host_search_done, 0x40);
  psp_store_u8(reg(R_S0) + NET_SESSION_HOST_COUNT, 0);
  reg(R_A0) = reg(R_S0) + NET_SESSION_HOSTS;
  reg(R_A1) = 0;
  reg(R_A2) = 4 * NET_STATUS_RECORD_SIZE;
  KIT_CALL_NOADDR(1, memset);
  if (SUCCEEDED()) {
    reg(R_A0) = reg(R_S0) + NET_SESSION_HOST_COUNT;
    reg(R_A1) = reg(R_S0) + NET_SESSION_HOSTS;
    KIT_CALL_NOADDR(2, netsess_host_list_get);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, host_list_sort);
  } else {
    ERROR_ON(0x8003);
  }
  COMPLETION_END();
}

// 0x0889a614 host_open_done: state 3 as the host, this machine's own host record listed.
KIT_BODY(host_open_done) {
  COMPLETION_BEGIN(host_open_done, 0x80);
  if (!SUCCEEDED()) {
    ERROR_ON(0x8003);
    goto done;
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 3;
  KIT_CALL_NOADDR(1, session_state_set);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(2, own_member_flag_set);
  KIT_CALL_NOADDR_WITH(3, netsess_status_copy, reg(R_SP) + 40);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_SP) + 40;
  KIT_CALL_NOADDR(4, own_member_host_set);
  KIT_CALL_NOADDR_WITH(5, netsess_status_copy, reg(R_SP) + 40);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_SP) + 40;
  KIT_CALL_NOADDR(6, host_list_upsert);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u8(reg(R_SP) + 40 + NET_STATUS_RECORD_DISPLAY_INDEX);
  KIT_CALL_NOADDR(7, own_member_display_index_set);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(8, own_member_publish);
done:
  COMPLETION_END();
}

// 0x0889a700 host_enter_done: state 3 as a guest. 0x8006 and 0x8031 are recorded as 0x8014
// (the host was lost), 0x8007 as 0x8001.
KIT_BODY(host_enter_done) {
  COMPLETION_BEGIN(host_enter_done, 0x100);
  if (code_in(CODE(), {0x8006, 0x8031})) psp_store_u32(reg(R_S0) + NET_SESSION_RESULT_CODE, 0x8014);
  if (CODE() == 0x8007) psp_store_u32(reg(R_S0) + NET_SESSION_RESULT_CODE, 0x8001);
  if (!SUCCEEDED()) {
    ERROR_ON(0x8003);
    if (CODE() == 0x8014) psp_store_u32(reg(R_S0) + NET_SESSION_EVENTS, psp_load_u32(reg(R_S0) + NET_SESSION_EVENTS) & ~0x200u);
    goto done;
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 3;
  KIT_CALL_NOADDR(1, session_state_set);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(2, own_member_flag_set);
  KIT_CALL_NOADDR_WITH(3, netsess_status_copy, reg(R_SP) + 40);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_SP) + 40;
  KIT_CALL_NOADDR(4, own_member_host_set);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u8(reg(R_SP) + 40 + NET_STATUS_RECORD_DISPLAY_INDEX);
  KIT_CALL_NOADDR(5, own_member_display_index_set);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(6, own_member_publish);
done:
  COMPLETION_END();
}

// 0x0889a828 host_join_done: the joined host's member list taken over. 0x8006 and 0x8000 are
// recorded as 0x8014, 0x8007 as 0x8001.
KIT_BODY(host_join_done) {
  COMPLETION_BEGIN(host_join_done, 0x200);
  if (code_in(CODE(), {0x8006, 0x8000})) psp_store_u32(reg(R_S0) + NET_SESSION_RESULT_CODE, 0x8014);
  if (CODE() == 0x8007) psp_store_u32(reg(R_S0) + NET_SESSION_RESULT_CODE, 0x8001);
  if (!SUCCEEDED()) {
    ERROR_ON(0x8003);
    goto done;
  }
  reg(R_A0) = reg(R_S0) + NET_SESSION_JOIN_LIST;
  reg(R_A1) = 0;
  reg(R_A2) = 4 * SESSION_MEMBER_SIZE;
  KIT_CALL_NOADDR(1, memset);
  reg(R_A0) = reg(R_S0) + NET_SESSION_JOIN_COUNT;
  reg(R_A1) = reg(R_S0) + NET_SESSION_JOIN_LIST;
  KIT_CALL_NOADDR(2, netsess_join_list_get);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, join_list_prepare);
done:
  COMPLETION_END();
}

// 0x0889a918 session_leave_done: state 2; a host takes its own record off the host list.
KIT_BODY(session_leave_done) {
  COMPLETION_BEGIN(session_leave_done, 0x400);
  if (!SUCCEEDED()) {
    ERROR_ON(0x8003, 0x8007, 0x8001);
    goto done;
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 2;
  KIT_CALL_NOADDR(1, session_state_set);
  if (psp_load_u8(reg(R_S0) + NET_SESSION_HOST_FLAG) != 0) {
    KIT_CALL_NOADDR(2, net_lobby_state_get);
    reg(R_A1) = reg(R_V0);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, host_list_remove);
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(4, own_member_flag_set);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(5, own_member_publish);
done:
  COMPLETION_END();
}

// 0x0889aa08 session_mode_on_done: state 4.
KIT_BODY(session_mode_on_done) {
  COMPLETION_BEGIN(session_mode_on_done, 0x800);
  if (SUCCEEDED()) {
    STATE_AND_PUBLISH(1, 4);
  } else {
    ERROR_ON(0x8003, 0x8007, 0x8001);
  }
  COMPLETION_END();
}

// 0x0889aacc session_mode_off_done: state 3, the host MAC from the status record.
KIT_BODY(session_mode_off_done) {
  COMPLETION_BEGIN(session_mode_off_done, 0x1000);
  if (!SUCCEEDED()) {
    ERROR_ON(0x8003, 0x8007, 0x8001);
    goto done;
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 3;
  KIT_CALL_NOADDR(1, session_state_set);
  KIT_CALL_NOADDR_WITH(2, netsess_status_copy, reg(R_SP) + 40);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_SP) + 40;
  KIT_CALL_NOADDR(3, own_member_host_set);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(4, own_member_publish);
done:
  COMPLETION_END();
}

#undef COMPLETION_BEGIN
#undef COMPLETION_END
#undef SUCCEEDED
#undef CODE
#undef ERROR_ON
#undef STATE_AND_PUBLISH

// 0x0889a3d8 member_list_refresh_done: a0 the NetEventRecord. The member list replaced by the
// session layer's, sorted, the own member's data put back from the start-up copy, the list
// marked valid. 48-byte frame: the record's copy +16, ra +44, s0 +40 (the session), s1 +36
// (NetLobbyState); the walk keeps i in t0 and the byte in t1.
constexpr kit::frame_layout MEMBER_LIST_REFRESH_DONE_FRAME{48, {{R_RA, 44}, {R_S0, 40}, {R_S1, 36}}};
KIT_ENTRIES(member_list_refresh_done, inner(0x0889a488), inner(0x0889a494), inner(0x0889a508), inner(0x0889a50c),
            inner(0x0889a530), inner(0x0889a544), inner(0x0889a548));
KIT_BODY(member_list_refresh_done) {
  KIT_BEGIN(member_list_refresh_done);
  KIT_FRAME_OPEN(MEMBER_LIST_REFRESH_DONE_FRAME);
  for (u32 w = 0; w < 5; ++w) psp_store_u32(reg(R_SP) + 16 + 4 * w, psp_load_u32(reg(R_A0) + 4 * w));
  reg(R_S0) = psp_load_u32(reg(R_SP) + 16 + EVENT_CONTEXT);
  psp_store_u32(reg(R_S0) + NET_SESSION_REQUESTS, psp_load_u32(reg(R_S0) + NET_SESSION_REQUESTS) & ~0x20u);
  psp_store_u8(reg(R_S0) + NET_SESSION_RESULT, psp_load_u8(reg(R_SP) + 16 + EVENT_RESULT) == 0 ? 1 : 0);
  psp_store_u32(reg(R_S0) + NET_SESSION_RESULT_CODE, psp_load_u16(reg(R_SP) + 16 + EVENT_CODE));
  if (psp_load_u8(reg(R_S0) + NET_SESSION_RESULT) != 1) goto failed;
  reg(R_A0) = reg(R_S0) + NET_SESSION_MEMBERS;
  reg(R_A1) = 0;
  reg(R_A2) = 4 * SESSION_MEMBER_SIZE;
  KIT_CALL_NOADDR(1, memset);
  reg(R_A0) = reg(R_S0) + NET_SESSION_MEMBER_COUNT;
  reg(R_A1) = reg(R_S0) + NET_SESSION_MEMBERS;
  KIT_CALL_NOADDR(2, netsess_members_get);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, member_list_sort);
  KIT_CALL_NOADDR(4, net_lobby_state_get);
  reg(R_S1) = reg(R_V0);
  reg(R_T0) = 0;
members:;
  KIT_LABEL(0x0889a488);
  {
    const u32 n = kit::sext8(psp_load_u8(reg(R_S0) + NET_SESSION_MEMBER_COUNT));
    if (!kit::slt(reg(R_T0), kit::as_signed(n) > 4 ? 4 : n)) goto none;
    reg(R_T1) = 0;
  }
bytes:;
  KIT_LABEL(0x0889a494);
  {
    const u32 m = reg(R_S0) + NET_SESSION_MEMBERS + SESSION_MEMBER_SIZE * reg(R_T0);
    if (psp_load_u8(m + reg(R_T1)) != psp_load_u8(reg(R_S1) + reg(R_T1))) {
      reg(R_T0) = kit::add(reg(R_T0), 1);
      goto members;
    }
    reg(R_T1) = kit::add(reg(R_T1), 1);
    if (reg(R_T1) < 6) goto bytes;
    reg(R_T2) = m;
    goto copy;
  }
none:;
  KIT_LABEL(0x0889a508);  // no own member: only the mark
  goto valid;
copy:;
  KIT_LABEL(0x0889a50c);
  reg(R_A0) = reg(R_T2) + SESSION_MEMBER_DATA;
  reg(R_A1) = reg(R_S0) + NET_SESSION_OWN_MEMBER_DATA;
  reg(R_A2) = SESSION_MEMBER_DATA_SIZE;
  KIT_CALL_NOADDR(5, memcpy);
valid:
  psp_store_u8(reg(R_S0) + NET_SESSION_MEMBERS_VALID, 1);
  goto epilogue;
failed:;
  KIT_LABEL(0x0889a530);
  if (psp_load_u32(reg(R_S0) + NET_SESSION_RESULT_CODE) == 0x8003) psp_store_u8(reg(R_S0) + NET_SESSION_ERROR, 1);
epilogue:;
  KIT_LABEL(0x0889a544);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x0889a548);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
