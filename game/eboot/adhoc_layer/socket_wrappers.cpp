// The socket wrappers the mesh and the session layer call instead of the firmware: stream socket
// connect, listen, accept, status, receive and send on either socket library (by the socket
// mode word), the stream close, and the datagram (PDP) open, receive, send and close. None of
// them waits or retries: "not yet" comes back as -1 (0 for a receive) and the caller polls again.
#include "game/kit/prelude.h"

#include "game/eboot/adhoc_layer/net_layer.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/adhoc_ptp_stat.h"
#include "game_records/eboot/net_socket_stat.h"

namespace game::eboot {

namespace {

constexpr u32 WOULD_BLOCK = 0x80410709;         // the ad hoc library's "nothing yet"
constexpr u32 SOCK_WOULD_BLOCK = 0x8001000B;    // the second library's "nothing yet"
constexpr u32 SOCK_IN_PROGRESS = 0x80010077;    // second library connect: still connecting
constexpr u32 SOCK_ALREADY = 0x80010078;        // second library connect: still connecting
constexpr u32 SOCK_CONNECTED = 0x8001007F;      // second library connect: already connected
constexpr u32 SOCK_CONN_RESET = 0x80010068;     // maps to -6, the connection is gone
constexpr u32 SOCK_SHORT = 0x8001000C;          // maps to -12, a short transfer
constexpr u32 NO_ENTRY = 0xFFFFFFFF;            // -1
constexpr u32 SHORT_TRANSFER = static_cast<u32>(-12);

constexpr u32 STREAM_BUFFER_SIZE = 8192;        // the stream sockets' buffer, as opened
constexpr u32 PTP_STAT_LIST_CAPACITY = 576;

constexpr u32 SOCK_STATE_COUNT = 11;

bool adhoc_mode() { return psp_load_u32(NET_SOCKET_MODE) == 1; }

}  // namespace

// 0x088aa520 net_socket_connect: a0 socket id. 0 connected, -1 not yet, else a game code.
// s0 table index, s1 socket id; the second library's address record at sp+16.
constexpr kit::frame_layout NET_SOCKET_CONNECT_FRAME{32, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(net_socket_connect, inner(0x088aa550), inner(0x088aa630), inner(0x088aa668), inner(0x088aa66c));
KIT_BODY(net_socket_connect) {
  KIT_BEGIN(net_socket_connect);
  KIT_FRAME_OPEN(NET_SOCKET_CONNECT_FRAME);
  kit::reg(R_S1) = kit::reg(R_A0);
  if (adhoc_mode()) {
    kit::reg(R_A2) = 1;
    goto adhoc;
  }
  kit::reg(R_S0) = 0;
  kit::reg(R_V1) = NET_SOCKET_TABLE;
  KIT_LABEL(0x088aa550);  // the table search: s0 index, v1 entry
  while (psp_load_u32(kit::reg(R_V1) + NET_SOCKET_ENTRY_ID) != kit::reg(R_S1)) {
    kit::reg(R_S0) = kit::add(kit::reg(R_S0), 1);
    kit::reg(R_V1) = kit::add(kit::reg(R_V1), NET_SOCKET_ENTRY_SIZE);
    if (kit::reg(R_S0) >= NET_SOCKET_ENTRY_COUNT) {
      kit::reg(R_V0) = NO_ENTRY;
      goto epilogue;
    }
  }
  kit::reg(R_A0) = kit::reg(R_SP) + 16;
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = 16;
  KIT_CALL_NOADDR(1, memset);
  psp_store_u8(kit::reg(R_SP) + 17, 2);
  kit::reg(R_A0) = kit::reg(R_SP) + 20;
  kit::reg(R_A1) = NET_SOCKET_TABLE + kit::mul(kit::reg(R_S0), NET_SOCKET_ENTRY_SIZE) + NET_SOCKET_ENTRY_ADDRESS;
  kit::reg(R_A2) = 4;
  KIT_CALL_NOADDR(2, memcpy);
  psp_store_u16(kit::reg(R_SP) + 18,
                psp_load_u16(NET_SOCKET_TABLE + kit::mul(kit::reg(R_S0), NET_SOCKET_ENTRY_SIZE) + NET_SOCKET_ENTRY_PORT));
  kit::reg(R_A0) = kit::reg(R_S1);
  kit::reg(R_A1) = kit::reg(R_SP) + 16;
  kit::reg(R_A2) = 16;
  KIT_IMPORT_NOADDR(3, import_410b34aa);
  if (kit::as_signed(kit::reg(R_V0)) >= 0) {
    kit::reg(R_V0) = 0;
    goto epilogue;
  }
  KIT_IMPORT_NOADDR(4, import_8ca3a97e);
  if (kit::reg(R_V0) == SOCK_IN_PROGRESS || kit::reg(R_V0) == SOCK_ALREADY) {
    kit::reg(R_V0) = NO_ENTRY;
  } else if (kit::reg(R_V0) == SOCK_CONNECTED) {
    kit::reg(R_V0) = 0;
  } else {
    kit::reg(R_A0) = kit::reg(R_V0);
    KIT_CALL_NOADDR(5, net_error_translate);
  }
  goto epilogue;
adhoc:
  KIT_LABEL(0x088aa630);  // the ad hoc library: a0 socket id, a2 = 1 (non-blocking)
  kit::reg(R_A1) = 0;
  KIT_IMPORT_NOADDR(6, sceNetAdhocPtpConnect);
  if (kit::reg(R_V0) == WOULD_BLOCK) {
    kit::reg(R_V0) = NO_ENTRY;
  } else {
    kit::reg(R_A0) = kit::reg(R_V0);
    KIT_CALL_NOADDR(7, net_error_translate);
    if (kit::as_signed(kit::reg(R_V0)) >= 0) kit::reg(R_V0) = 0;
  }
epilogue:
  KIT_LABEL(0x088aa668);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x088aa66c);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x088aa67c net_socket_listen: a0 NetSocketAddress (only the local port +18 is read). v0 = the
// listening socket or a game code. s0 the second library's socket, s1 the address; the address
// record at sp+20, the own MAC at sp+36, the option word at sp+44.
constexpr kit::frame_layout NET_SOCKET_LISTEN_FRAME{48, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(net_socket_listen) {
  KIT_BEGIN(net_socket_listen);
  KIT_FRAME_OPEN(NET_SOCKET_LISTEN_FRAME);
  kit::reg(R_S1) = kit::reg(R_A0);
  if (adhoc_mode()) {
    kit::reg(R_A0) = kit::reg(R_SP) + 36;
    KIT_IMPORT_NOADDR(1, sceNetGetLocalEtherAddr);
    kit::reg(R_A0) = kit::reg(R_V0);
    KIT_CALL_NOADDR(2, net_error_translate);
    if (kit::as_signed(kit::reg(R_V0)) < 0) goto epilogue;
    kit::reg(R_A0) = kit::reg(R_SP) + 36;
    kit::reg(R_A1) = psp_load_u16(kit::reg(R_S1) + NET_SOCKET_ADDRESS_LOCAL_PORT);
    kit::reg(R_A2) = STREAM_BUFFER_SIZE;
    kit::reg(R_A3) = 250000;
    kit::reg(R_T0) = 100;
    kit::reg(R_T1) = 3;  // pending connections the firmware may hold
    kit::reg(R_T2) = 0;
    KIT_IMPORT_NOADDR(3, sceNetAdhocPtpListen);
    kit::reg(R_A0) = kit::reg(R_V0);
    KIT_CALL_NOADDR(4, net_error_translate);
    goto epilogue;
  }
  kit::reg(R_A0) = 2;
  kit::reg(R_A1) = 1;
  kit::reg(R_A2) = 0;
  KIT_IMPORT_NOADDR(5, import_8b7b220f);
  kit::reg(R_S0) = kit::reg(R_V0);
  if (kit::as_signed(kit::reg(R_S0)) < 0) goto fail;
  psp_store_u32(kit::reg(R_SP) + 44, 1);
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = 0xFFFF;
  kit::reg(R_A2) = 1;
  kit::reg(R_A3) = kit::reg(R_SP) + 44;
  kit::reg(R_T0) = 4;
  KIT_IMPORT_NOADDR(6, import_2fe71fe7);
  if (kit::as_signed(kit::reg(R_V0)) < 0) goto close_socket;
  psp_store_u32(kit::reg(R_SP) + 44, 1);
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = 0xFFFF;
  kit::reg(R_A2) = 0x1009;
  kit::reg(R_A3) = kit::reg(R_SP) + 44;
  kit::reg(R_T0) = 4;
  KIT_IMPORT_NOADDR(7, import_2fe71fe7);
  if (kit::as_signed(kit::reg(R_V0)) < 0) goto close_socket;
  kit::reg(R_A0) = kit::reg(R_SP) + 20;
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = 16;
  KIT_CALL_NOADDR(8, memset);
  psp_store_u32(kit::reg(R_SP) + 24, 0);
  psp_store_u8(kit::reg(R_SP) + 21, 2);
  kit::reg(R_A0) = psp_load_u16(kit::reg(R_S1) + NET_SOCKET_ADDRESS_LOCAL_PORT);
  KIT_CALL_NOADDR(9, net_swap16);
  psp_store_u16(kit::reg(R_SP) + 22, kit::reg(R_V0));
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_SP) + 20;
  kit::reg(R_A2) = 16;
  KIT_IMPORT_NOADDR(10, import_1a33f9ae);
  if (kit::as_signed(kit::reg(R_V0)) < 0) goto close_socket;
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = 3;
  KIT_IMPORT_NOADDR(11, import_d10a1a7a);
  if (kit::as_signed(kit::reg(R_V0)) >= 0) {
    kit::reg(R_V0) = kit::reg(R_S0);
    goto epilogue;
  }
close_socket:
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_IMPORT_NOADDR(12, import_8d7284ea);
fail:
  KIT_IMPORT_NOADDR(13, import_8ca3a97e);
  kit::reg(R_A0) = kit::reg(R_V0);
  KIT_CALL_NOADDR(14, net_error_translate);
epilogue:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088aa83c net_socket_accept: a0 listening socket, a1 buffer for the peer's address, a2 u16
// for its port. v0 = the new socket, -1 when none is waiting, else a game code. s0 the new
// socket, s1 the port word, s2 the address buffer; the length word at sp+28, the second
// library's address record at sp+32.
constexpr kit::frame_layout NET_SOCKET_ACCEPT_FRAME{48, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(net_socket_accept, inner(0x088aa910), inner(0x088aa974), inner(0x088aa99c), inner(0x088aa9a0));
KIT_BODY(net_socket_accept) {
  KIT_BEGIN(net_socket_accept);
  KIT_FRAME_OPEN(NET_SOCKET_ACCEPT_FRAME);
  kit::reg(R_S2) = kit::reg(R_A1);
  kit::reg(R_S1) = kit::reg(R_A2);
  if (adhoc_mode()) goto adhoc;
  psp_store_u32(kit::reg(R_SP) + 28, 16);
  kit::reg(R_A1) = kit::reg(R_SP) + 32;
  kit::reg(R_A2) = kit::reg(R_SP) + 28;
  KIT_IMPORT_NOADDR(1, import_db094e1b);
  kit::reg(R_S0) = kit::reg(R_V0);
  if (kit::as_signed(kit::reg(R_S0)) < 0) {
    KIT_IMPORT_NOADDR(2, import_8ca3a97e);
    if (kit::reg(R_V0) == SOCK_WOULD_BLOCK) {
      kit::reg(R_V0) = NO_ENTRY;
      goto epilogue;
    }
    goto map_error;
  }
  psp_store_u32(kit::reg(R_SP) + 28, 16);
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_SP) + 32;
  kit::reg(R_A2) = kit::reg(R_SP) + 28;
  KIT_IMPORT_NOADDR(3, import_e247b6d6);
  if (kit::as_signed(kit::reg(R_V0)) < 0) {
    KIT_IMPORT_NOADDR(4, import_8ca3a97e);
    goto map_error;
  }
  kit::reg(R_A0) = kit::reg(R_S2);
  kit::reg(R_A1) = kit::reg(R_SP) + 36;
  kit::reg(R_A2) = 4;
  KIT_CALL_NOADDR(5, memcpy);
  kit::reg(R_A0) = psp_load_u16(kit::reg(R_SP) + 34);
  KIT_CALL_NOADDR(6, net_swap16);
  psp_store_u16(kit::reg(R_S1), kit::reg(R_V0));
  kit::reg(R_A0) = 0;
  kit::reg(R_V1) = NET_SOCKET_TABLE;
  KIT_LABEL(0x088aa910);  // the first free entry: a0 index, v1 entry
  for (; kit::reg(R_A0) < NET_SOCKET_ENTRY_COUNT; kit::reg(R_A0) = kit::add(kit::reg(R_A0), 1)) {
    if (kit::as_signed(psp_load_u32(kit::reg(R_V1) + NET_SOCKET_ENTRY_ID)) < 0) {
      kit::reg(R_S1) = kit::reg(R_V1);  // the entry, kept across the copy
      psp_store_u32(kit::reg(R_S1) + NET_SOCKET_ENTRY_ID, kit::reg(R_S0));
      kit::reg(R_A0) = kit::reg(R_S1) + NET_SOCKET_ENTRY_ADDRESS;
      kit::reg(R_A1) = kit::reg(R_SP) + 36;
      kit::reg(R_A2) = 4;
      KIT_CALL_NOADDR(7, memcpy);
      psp_store_u16(kit::reg(R_S1) + NET_SOCKET_ENTRY_PORT, psp_load_u16(kit::reg(R_SP) + 34));
      break;
    }
    kit::reg(R_V1) = kit::add(kit::reg(R_V1), NET_SOCKET_ENTRY_SIZE);
  }
  kit::reg(R_V0) = kit::reg(R_S0);
  goto epilogue;
map_error:
  kit::reg(R_A0) = kit::reg(R_V0);
  KIT_CALL_NOADDR(8, net_error_translate);
  goto epilogue;
adhoc:
  KIT_LABEL(0x088aa974);  // the ad hoc library: a0 listening socket, s1 port word, s2 buffer
  kit::reg(R_A1) = kit::reg(R_S2);
  kit::reg(R_A2) = kit::reg(R_S1);
  kit::reg(R_A3) = 0;
  kit::reg(R_T0) = 1;
  KIT_IMPORT_NOADDR(9, sceNetAdhocPtpAccept);
  if (kit::reg(R_V0) == WOULD_BLOCK) {
    kit::reg(R_V0) = NO_ENTRY;
  } else {
    kit::reg(R_A0) = kit::reg(R_V0);
    KIT_CALL_NOADDR(10, net_error_translate);
  }
epilogue:
  KIT_LABEL(0x088aa99c);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x088aa9a0);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x088aa9b4 net_socket_status: a0 socket id, a1 NetPtpStatus. Refreshes the status list when
// the record asks for it, then answers from the list: 0 filled, -1 not found or no list, and in
// the ad hoc mode a game code when the query failed. s1 socket id (the list walk in the second
// library), s2 the status record, s0 the socket's table entry; the size word at sp+28.
constexpr kit::frame_layout NET_SOCKET_STATUS_FRAME{32, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(net_socket_status, inner(0x088aaa48), inner(0x088aaa88), inner(0x088aaad8), inner(0x088aaae4),
            inner(0x088aaaf0), inner(0x088aaafc), inner(0x088aab08), inner(0x088aab14), inner(0x088aab20),
            inner(0x088aab2c), inner(0x088aab38), inner(0x088aab44), inner(0x088aab50), inner(0x088aab58),
            inner(0x088aab78), inner(0x088aab7c), inner(0x088aab90), inner(0x088aabfc), inner(0x088aac68));
KIT_BODY(net_socket_status) {
  KIT_BEGIN(net_socket_status);
  KIT_FRAME_OPEN(NET_SOCKET_STATUS_FRAME);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S2) = kit::reg(R_A1);
  psp_store_u16(kit::reg(R_S2) + NET_PTP_STATUS_STATE, 0);
  psp_store_u16(kit::reg(R_S2) + NET_PTP_STATUS_WAITING, 0);
  psp_store_u16(kit::reg(R_S2) + NET_PTP_STATUS_FREE, 0);
  if (adhoc_mode()) goto adhoc;
  if (psp_load_u16(kit::reg(R_S2) + NET_PTP_STATUS_REFRESH) != 0) {
    psp_store_u32(kit::reg(R_SP) + 28, PTP_STAT_LIST_CAPACITY);
    kit::reg(R_A0) = kit::reg(R_SP) + 28;
    kit::reg(R_A1) = NET_PTP_STAT_LIST;
    KIT_IMPORT_NOADDR(1, import_b3888ad4);
    if (kit::as_signed(kit::reg(R_V0)) < 0) goto not_found;
    if (kit::as_signed(psp_load_u32(kit::reg(R_SP) + 28)) < 1) goto not_found;
  }
  if (kit::as_signed(kit::reg(R_S1)) < 0) goto not_found;
  kit::reg(R_A0) = 0;
  kit::reg(R_V1) = NET_SOCKET_TABLE;
  KIT_LABEL(0x088aaa48);  // the socket's entry: a0 index, v1 entry
  while (psp_load_u32(kit::reg(R_V1) + NET_SOCKET_ENTRY_ID) != kit::reg(R_S1)) {
    kit::reg(R_A0) = kit::add(kit::reg(R_A0), 1);
    kit::reg(R_V1) = kit::add(kit::reg(R_V1), NET_SOCKET_ENTRY_SIZE);
    if (kit::reg(R_A0) >= NET_SOCKET_ENTRY_COUNT) goto not_found;
  }
  kit::reg(R_S0) = kit::reg(R_V1);
  kit::reg(R_S1) = NET_PTP_STAT_LIST;
compare:
  KIT_LABEL(0x088aaa88);  // does the record s1 belong to the entry s0 (address and port)?
  kit::reg(R_A0) = kit::reg(R_S1) + NET_SOCKET_STAT_ADDRESS;
  kit::reg(R_A1) = kit::reg(R_S0) + NET_SOCKET_ENTRY_ADDRESS;
  kit::reg(R_A2) = 4;
  KIT_CALL_NOADDR(2, memcmp);
  if (kit::reg(R_V0) != 0 ||
      psp_load_u16(kit::reg(R_S1) + NET_SOCKET_STAT_PORT) != psp_load_u16(kit::reg(R_S0) + NET_SOCKET_ENTRY_PORT)) {
    goto next_record;
  }
  kit::reg(R_V1) = psp_load_u16(kit::reg(R_S1) + NET_SOCKET_STAT_STATE);
  if (kit::reg(R_V1) >= SOCK_STATE_COUNT) {
    psp_store_u16(kit::reg(R_S2) + NET_PTP_STATUS_STATE, 0);
    goto fill;
  }
  KIT_JUMP(psp_load_u32(SOCK_STATE_CASES + 4 * kit::reg(R_V1)));
  KIT_LABEL(0x088aaad8);  // the state cases: status +0 = the state
  psp_store_u16(kit::reg(R_S2) + NET_PTP_STATUS_STATE, 0);
  goto fill;
  KIT_LABEL(0x088aaae4);
  psp_store_u16(kit::reg(R_S2) + NET_PTP_STATUS_STATE, 1);
  goto fill;
  KIT_LABEL(0x088aaaf0);
  psp_store_u16(kit::reg(R_S2) + NET_PTP_STATUS_STATE, 2);
  goto fill;
  KIT_LABEL(0x088aaafc);
  psp_store_u16(kit::reg(R_S2) + NET_PTP_STATUS_STATE, 3);
  goto fill;
  KIT_LABEL(0x088aab08);
  psp_store_u16(kit::reg(R_S2) + NET_PTP_STATUS_STATE, 4);
  goto fill;
  KIT_LABEL(0x088aab14);
  psp_store_u16(kit::reg(R_S2) + NET_PTP_STATUS_STATE, 5);
  goto fill;
  KIT_LABEL(0x088aab20);
  psp_store_u16(kit::reg(R_S2) + NET_PTP_STATUS_STATE, 6);
  goto fill;
  KIT_LABEL(0x088aab2c);
  psp_store_u16(kit::reg(R_S2) + NET_PTP_STATUS_STATE, 7);
  goto fill;
  KIT_LABEL(0x088aab38);
  psp_store_u16(kit::reg(R_S2) + NET_PTP_STATUS_STATE, 8);
  goto fill;
  KIT_LABEL(0x088aab44);
  psp_store_u16(kit::reg(R_S2) + NET_PTP_STATUS_STATE, 9);
  goto fill;
  KIT_LABEL(0x088aab50);
  psp_store_u16(kit::reg(R_S2) + NET_PTP_STATUS_STATE, 10);
fill:
  KIT_LABEL(0x088aab58);  // free send space and bytes waiting from the record s1
  psp_store_u16(kit::reg(R_S2) + NET_PTP_STATUS_FREE,
                kit::sub(STREAM_BUFFER_SIZE, psp_load_u32(kit::reg(R_S1) + NET_SOCKET_STAT_QUEUED)));
  psp_store_u16(kit::reg(R_S2) + NET_PTP_STATUS_WAITING, psp_load_u32(kit::reg(R_S1) + NET_SOCKET_STAT_WAITING));
  kit::reg(R_V0) = 0;
  goto epilogue;
next_record:
  KIT_LABEL(0x088aab78);
  kit::reg(R_S1) = psp_load_u32(kit::reg(R_S1) + ADHOC_PTP_STAT_NEXT);
  KIT_LABEL(0x088aab7c);  // the end of the list, or the next record
  if (kit::reg(R_S1) == 0) goto not_found;
  goto compare;
adhoc:
  KIT_LABEL(0x088aab90);  // the ad hoc library
  if (psp_load_u16(kit::reg(R_S2) + NET_PTP_STATUS_REFRESH) != 0) {
    psp_store_u32(kit::reg(R_SP) + 28, PTP_STAT_LIST_CAPACITY);
    kit::reg(R_A0) = kit::reg(R_SP) + 28;
    kit::reg(R_A1) = NET_PTP_STAT_LIST;
    KIT_IMPORT_NOADDR(3, sceNetAdhocGetPtpStat);
    kit::reg(R_A0) = kit::reg(R_V0);
    KIT_CALL_NOADDR(4, net_error_translate);
    if (kit::as_signed(kit::reg(R_V0)) < 0) goto epilogue;
    if (kit::as_signed(psp_load_u32(kit::reg(R_SP) + 28)) < 1) goto not_found;
  }
  if (kit::as_signed(kit::reg(R_S1)) < 0) goto not_found;
  kit::reg(R_A1) = NET_PTP_STAT_LIST;
  kit::reg(R_V0) = psp_load_u32(kit::reg(R_A1) + ADHOC_PTP_STAT_ID);
  KIT_LABEL(0x088aabfc);  // the list walk: a1 record, v0 its socket id
  while (kit::reg(R_V0) != kit::reg(R_S1)) {
    kit::reg(R_A1) = psp_load_u32(kit::reg(R_A1) + ADHOC_PTP_STAT_NEXT);
    if (kit::reg(R_A1) == 0) goto not_found;
    kit::reg(R_V0) = psp_load_u32(kit::reg(R_A1) + ADHOC_PTP_STAT_ID);
  }
  kit::reg(R_V1) = psp_load_u32(kit::reg(R_A1) + ADHOC_PTP_STAT_STATE);
  psp_store_u16(kit::reg(R_S2) + NET_PTP_STATUS_STATE,
                kit::reg(R_V1) >= 1 && kit::reg(R_V1) <= 4 ? kit::reg(R_V1) : 0);
  psp_store_u16(kit::reg(R_S2) + NET_PTP_STATUS_FREE,
                kit::sub(STREAM_BUFFER_SIZE, psp_load_u32(kit::reg(R_A1) + ADHOC_PTP_STAT_QUEUED)));
  psp_store_u16(kit::reg(R_S2) + NET_PTP_STATUS_WAITING, psp_load_u32(kit::reg(R_A1) + ADHOC_PTP_STAT_WAITING));
  kit::reg(R_V0) = 0;
  goto epilogue;
not_found:
  kit::reg(R_V0) = NO_ENTRY;
epilogue:
  KIT_LABEL(0x088aac68);  // the shared exit
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088aac80 net_socket_recv: a0 socket, a1 buffer, a2 size (low 16 bits, signed). v0 = bytes
// received, 0 when nothing waits, else a game code (-6 for a closed connection). The length
// word at sp+28; t0 = 1 on both paths.
constexpr kit::frame_layout NET_SOCKET_RECV_FRAME{32, {{R_RA, 12}}};
KIT_BODY(net_socket_recv) {
  KIT_BEGIN(net_socket_recv);
  KIT_FRAME_OPEN(NET_SOCKET_RECV_FRAME);
  kit::reg(R_A2) = kit::sext16(kit::reg(R_A2) & 0xFFFF);
  kit::reg(R_T0) = 1;
  if (adhoc_mode()) {
    psp_store_u32(kit::reg(R_SP) + 28, kit::reg(R_A2));
    kit::reg(R_A2) = kit::reg(R_SP) + 28;
    kit::reg(R_A3) = 0;
    KIT_IMPORT_NOADDR(1, sceNetAdhocPtpRecv);
    if (kit::reg(R_V0) == WOULD_BLOCK) {
      kit::reg(R_V0) = 0;
    } else {
      kit::reg(R_A0) = kit::reg(R_V0);
      KIT_CALL_NOADDR(2, net_error_translate);
      if (kit::as_signed(kit::reg(R_V0)) >= 0) kit::reg(R_V0) = psp_load_u32(kit::reg(R_SP) + 28);
    }
  } else {
    kit::reg(R_A3) = 0;
    KIT_IMPORT_NOADDR(3, import_cda85c99);
    if (kit::as_signed(kit::reg(R_V0)) < 0) {
      KIT_IMPORT_NOADDR(4, import_8ca3a97e);
      if (kit::reg(R_V0) == SOCK_WOULD_BLOCK) {
        kit::reg(R_V0) = 0;
      } else {
        kit::reg(R_A0) = kit::reg(R_V0);
        KIT_CALL_NOADDR(5, net_error_translate);
      }
    } else if (kit::reg(R_V0) == 0) {  // the peer closed the connection
      kit::reg(R_A0) = SOCK_CONN_RESET;
      KIT_CALL_NOADDR(6, net_error_translate);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME32_RA_S0{32, {{R_RA, 12}, {R_S0, 8}}};

// 0x088aad58 net_socket_send: a0 socket, a1 data, a2 length (low 16 bits, signed). v0 = the
// length, -12 for a short send, else a game code. s0 the length; the length word at sp+28.
KIT_BODY(net_socket_send) {
  KIT_BEGIN(net_socket_send);
  KIT_FRAME_OPEN(FRAME32_RA_S0);
  kit::reg(R_S0) = kit::sext16(kit::reg(R_A2) & 0xFFFF);
  if (adhoc_mode()) {
    psp_store_u32(kit::reg(R_SP) + 28, kit::reg(R_S0));
    kit::reg(R_A2) = kit::reg(R_SP) + 28;
    kit::reg(R_A3) = 0;
    kit::reg(R_T0) = 0;
    KIT_IMPORT_NOADDR(1, sceNetAdhocPtpSend);
    kit::reg(R_A0) = kit::reg(R_V0);
    KIT_CALL_NOADDR(2, net_error_translate);
    if (kit::as_signed(kit::reg(R_V0)) >= 0) {
      kit::reg(R_V0) = psp_load_u32(kit::reg(R_SP) + 28) != kit::reg(R_S0) ? SHORT_TRANSFER : kit::reg(R_S0);
    }
  } else {
    kit::reg(R_A2) = kit::reg(R_S0);
    kit::reg(R_A3) = 0;
    KIT_IMPORT_NOADDR(3, import_7aa671bc);
    if (kit::reg(R_V0) != kit::reg(R_S0)) {
      if (kit::as_signed(kit::reg(R_V0)) >= 0) {
        kit::reg(R_A0) = SOCK_SHORT;
      } else {
        KIT_IMPORT_NOADDR(4, import_8ca3a97e);
        kit::reg(R_A0) = kit::reg(R_V0);
      }
      KIT_CALL_NOADDR(5, net_error_translate);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA_S0{16, {{R_RA, 12}, {R_S0, 8}}};

// 0x088aae10 net_socket_close: a0 the caller's socket word. Closes a stream socket of either
// library (freeing its table entry in the second), writes -1 to the word; v0 = 0. A negative
// word makes no call. s0 the word; the table search keeps v0 id, v1 entry, a1 index.
KIT_ENTRIES(net_socket_close, inner(0x088aae48), inner(0x088aaea0), inner(0x088aaec0));
KIT_BODY(net_socket_close) {
  KIT_BEGIN(net_socket_close);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (adhoc_mode()) goto adhoc;
  kit::reg(R_V0) = psp_load_u32(kit::reg(R_S0));
  if (kit::as_signed(kit::reg(R_V0)) < 0) goto done;
  kit::reg(R_A1) = 0;
  kit::reg(R_V1) = NET_SOCKET_TABLE;
  KIT_LABEL(0x088aae48);  // the table search
  for (; kit::reg(R_A1) < NET_SOCKET_ENTRY_COUNT; kit::reg(R_A1) = kit::add(kit::reg(R_A1), 1)) {
    if (psp_load_u32(kit::reg(R_V1) + NET_SOCKET_ENTRY_ID) == kit::reg(R_V0)) {
      psp_store_u32(kit::reg(R_V1) + NET_SOCKET_ENTRY_ID, NO_ENTRY);
      break;
    }
    kit::reg(R_V1) = kit::add(kit::reg(R_V1), NET_SOCKET_ENTRY_SIZE);
  }
  kit::reg(R_A0) = kit::reg(R_V0);
  KIT_IMPORT_NOADDR(1, import_805502dd);
  psp_store_u32(kit::reg(R_S0), NO_ENTRY);
  goto done;
adhoc:
  KIT_LABEL(0x088aaea0);  // the ad hoc library
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0));
  if (kit::as_signed(kit::reg(R_A0)) >= 0) {
    kit::reg(R_A1) = 0;
    KIT_IMPORT_NOADDR(2, sceNetAdhocPtpClose);
    psp_store_u32(kit::reg(R_S0), NO_ENTRY);
  }
done:
  KIT_LABEL(0x088aaec0);  // the shared return
  kit::reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088aaed0 net_pdp_open: a0 open request (local port at +18). v0 = the PDP socket or a game
// code. s0 the request; the own MAC at sp+24.
KIT_BODY(net_pdp_open) {
  KIT_BEGIN(net_pdp_open);
  KIT_FRAME_OPEN(FRAME32_RA_S0);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_A0) = kit::reg(R_SP) + 24;
  KIT_IMPORT_NOADDR(1, sceNetGetLocalEtherAddr);
  kit::reg(R_A0) = kit::reg(R_V0);
  KIT_CALL_NOADDR(2, net_error_translate);
  if (kit::as_signed(kit::reg(R_V0)) >= 0) {
    kit::reg(R_A0) = kit::reg(R_SP) + 24;
    kit::reg(R_A1) = psp_load_u16(kit::reg(R_S0) + NET_SOCKET_ADDRESS_LOCAL_PORT);
    kit::reg(R_A2) = STREAM_BUFFER_SIZE;
    kit::reg(R_A3) = 0;
    KIT_IMPORT_NOADDR(3, sceNetAdhocPdpCreate);
    kit::reg(R_A0) = kit::reg(R_V0);
    KIT_CALL_NOADDR(4, net_error_translate);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088aaf28 net_pdp_recv: a0 socket, a1 6 bytes for the sender's MAC, a2 u16 for its port, a3
// buffer, t0 size (low 16 bits, signed). v0 = bytes received, 0 when nothing waits, else a game
// code (the MAC then untouched). s0 the caller's MAC buffer; the MAC at sp+20, length at sp+28.
KIT_BODY(net_pdp_recv) {
  KIT_BEGIN(net_pdp_recv);
  KIT_FRAME_OPEN(FRAME32_RA_S0);
  kit::reg(R_S0) = kit::reg(R_A1);
  psp_store_u32(kit::reg(R_SP) + 28, kit::sext16(kit::reg(R_T0) & 0xFFFF));
  kit::reg(R_A1) = kit::reg(R_SP) + 20;
  kit::reg(R_T0) = kit::reg(R_SP) + 28;
  kit::reg(R_T1) = 0;
  kit::reg(R_T2) = 1;
  KIT_IMPORT_NOADDR(1, sceNetAdhocPdpRecv);
  if (kit::reg(R_V0) == WOULD_BLOCK) {
    kit::reg(R_V0) = 0;
  } else {
    kit::reg(R_A0) = kit::reg(R_V0);
    KIT_CALL_NOADDR(2, net_error_translate);
    if (kit::as_signed(kit::reg(R_V0)) >= 0) {
      kit::reg(R_A0) = kit::reg(R_S0);
      kit::reg(R_A1) = kit::reg(R_SP) + 20;
      kit::reg(R_A2) = 6;
      KIT_CALL_NOADDR(3, memcpy);
      kit::reg(R_V0) = psp_load_u32(kit::reg(R_SP) + 28);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088aafa4 net_pdp_send: a0 socket, a1 6-byte destination MAC, a2 port, a3 data, t0 length
// (low 16 bits, signed). v0 = the length, or a game code. s0 length, s1 data, s2 port,
// s3 socket; the MAC copy at sp+40.
constexpr kit::frame_layout NET_PDP_SEND_FRAME{48, {{R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_BODY(net_pdp_send) {
  KIT_BEGIN(net_pdp_send);
  KIT_FRAME_OPEN(NET_PDP_SEND_FRAME);
  kit::reg(R_S3) = kit::reg(R_A0);
  kit::reg(R_S2) = kit::reg(R_A2);
  kit::reg(R_S1) = kit::reg(R_A3);
  kit::reg(R_S0) = kit::sext16(kit::reg(R_T0) & 0xFFFF);
  kit::reg(R_A0) = kit::reg(R_SP) + 40;
  kit::reg(R_A2) = 6;
  KIT_CALL_NOADDR(1, memcpy);
  kit::reg(R_A0) = kit::reg(R_S3);
  kit::reg(R_A1) = kit::reg(R_SP) + 40;
  kit::reg(R_A2) = kit::reg(R_S2);
  kit::reg(R_A3) = kit::reg(R_S1);
  kit::reg(R_T0) = kit::reg(R_S0);
  kit::reg(R_T1) = 0;
  kit::reg(R_T2) = 0;
  KIT_IMPORT_NOADDR(2, sceNetAdhocPdpSend);
  kit::reg(R_A0) = kit::reg(R_V0);
  KIT_CALL_NOADDR(3, net_error_translate);
  if (kit::as_signed(kit::reg(R_V0)) >= 0) kit::reg(R_V0) = kit::reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088ab028 net_pdp_close: a0 the caller's socket word. Deletes the PDP socket and writes -1
// to the word; v0 = 0. A negative word makes no call. s0 the word.
KIT_BODY(net_pdp_close) {
  KIT_BEGIN(net_pdp_close);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_A0) = psp_load_u32(kit::reg(R_S0));
  if (kit::as_signed(kit::reg(R_A0)) >= 0) {
    kit::reg(R_A1) = 0;
    KIT_IMPORT_NOADDR(1, sceNetAdhocPdpDelete);
    psp_store_u32(kit::reg(R_S0), NO_ENTRY);
  }
  kit::reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
