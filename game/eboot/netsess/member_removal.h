// The host's removal of a member that left or stopped answering: the member table, the count
// in the own status record, the broadcasts of the new member count and marked-member count, and
// session events 17, 3 and 16. The departure path (a peer gone from the ad hoc group) and the
// keep-alive path (a member that missed five requests) run it with their differences. Only
// with the CPU token.
#pragma once

#include "game/eboot/netsess/net_session_work.h"

// Which of the two callers runs the removal.
#define NETSESS_REMOVAL_DEPARTURE 1
#define NETSESS_REMOVAL_KEEPALIVE 0

// The removal for the id at the guest register ID (a callee-saved one, which it keeps), using
// the 20-byte area at sp + AREA for the senders' header copies. N numbers its calls without a
// site (N0..N7, and N##10..N##13 for the paths' extra ones); the marked-member count is stored
// and sent where the count's call returns, its resume entry READY_SITE + 8. The departure path
// drops the keep-alive entry first (its caller posts event 6 after); the keep-alive path sends
// the member-left notice, leaves the noticed-peer record's other bytes, and drops the entry last.
#define NETSESS_MEMBER_REMOVAL(N, ID, AREA, DEPARTURE, READY_SITE)                            \
  kit::reg(R_A0) = kit::reg(ID);                                                              \
  KIT_CALL_NOADDR(N##0, netsess_member_table_remove);                                         \
  if (DEPARTURE) {                                                                            \
    kit::reg(R_A0) = kit::reg(ID);                                                            \
    KIT_CALL_NOADDR(N##10, netsess_keepalive_remove);                                         \
  }                                                                                           \
  KIT_CALL_NOADDR(N##1, netsess_member_count);                                                \
  psp_store_u8(NET_SESSION_STATUS + NET_STATUS_RECORD_MEMBERS, kit::reg(R_V0));                                          \
  if (!(DEPARTURE)) {                                                                         \
    kit::reg(R_A0) = kit::reg(R_SP) + (AREA);                                                 \
    kit::reg(R_A1) = kit::reg(ID);                                                            \
    KIT_CALL_NOADDR(N##11, netsess_send_peer_notice);                                         \
  }                                                                                           \
  kit::reg(R_A0) = kit::reg(R_SP) + (AREA);                                                   \
  kit::reg(R_A1) = psp_load_u8(NET_SESSION_STATUS + NET_STATUS_RECORD_MEMBERS);                                          \
  KIT_CALL_NOADDR(N##2, netsess_send_member_count);                                           \
  for (u32 k = 0; k < NET_ADDRESS_RECORD_SIZE; ++k) {                                                \
    psp_store_u8(NETWORK_REPORTED_ADDRESS + k, psp_load_u8(NET_SESSION_STATUS + k));          \
  }                                                                                           \
  psp_store_u8(NETWORK_REPORTED_COUNT, psp_load_u8(NET_SESSION_STATUS + NET_STATUS_RECORD_MEMBERS));                     \
  kit::reg(R_A0) = NET_EVENT_MEMBER_COUNT;                                                    \
  KIT_CALL_NOADDR(N##3, netsess_event_raise);                                                 \
  KIT_CALL(READY_SITE, netsess_ready_count);                                                  \
  psp_store_u8(NET_FLAGGED_MEMBER_COUNT, kit::reg(R_V0));                                          \
  kit::reg(R_A0) = kit::reg(R_SP) + (AREA);                                                   \
  kit::reg(R_A1) = psp_load_u8(NET_FLAGGED_MEMBER_COUNT);                                          \
  KIT_CALL_NOADDR(N##5, netmsg_send_flag_count);                                              \
  kit::reg(R_A0) = NET_EVENT_MARKED_COUNT;                                                    \
  KIT_CALL_NOADDR(N##6, netsess_event_raise);                                                 \
  if (DEPARTURE) {                                                                            \
    kit::reg(R_A0) = NETWORK_NOTICED_PEER;                                                    \
    kit::reg(R_A1) = 0;                                                                       \
    kit::reg(R_A2) = NET_MEMBER_SIZE;                                                         \
    KIT_CALL_NOADDR(N##12, memset);                                                           \
  }                                                                                           \
  for (u32 k = 0; k < NET_ADDRESS_RECORD_SIZE; ++k) {                                                \
    psp_store_u8(NETWORK_NOTICED_PEER + k, psp_load_u8(kit::reg(ID) + k));                    \
  }                                                                                           \
  kit::reg(R_A0) = NET_EVENT_MEMBER_LEFT;                                                     \
  KIT_CALL_NOADDR(N##7, netsess_event_raise);                                                 \
  if (!(DEPARTURE)) {                                                                         \
    kit::reg(R_A0) = kit::reg(ID);                                                            \
    KIT_CALL_NOADDR(N##13, netsess_keepalive_remove);                                         \
  }
