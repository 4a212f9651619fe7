// The ad hoc link thread: waits for the partner in the peer list, takes the listening side when
// its own MAC compares lower (else connects), exchanges the two records and the two verdicts
// over one PTP connection on port 20004, closes its sockets and ends with exit status 0
// (exchanged), 1 (wireless switch off) or 2 (failure). Its own guest thread; it shares the
// session and the lobby menu record's verdict byte with the game thread and writes the
// thread-finished byte last.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/globals.h"
#include "game_records/game_sub/adhoc_session.h"
#include "game_records/game_sub/lobby_menu_record.h"

namespace game::lobby_task {

using kit::reg;

namespace {

// Thread states.
constexpr u32 POLL = 0, PICK = 1, LISTEN = 100, ACCEPT = 101, CONNECT = 200, EXCHANGED = 300, CLOSING = 301,
              END = 302;
constexpr u32 EXCHANGED_OK = 0, SWITCH_OFF = 1, FAILED = 2;
constexpr u32 NO_SOCKET = 0xFFFFFFFFu;
constexpr u32 POLL_RETRIES = 10, CONNECT_RETRIES = 5;
constexpr u32 DELAY_US = 1000000;
constexpr u32 PORT = 20004, BUFFER_SIZE = 5776, RETRY_INTERVAL = 200000, RETRY_COUNT = 50, BACKLOG = 1;
constexpr u32 ACCEPT_TIMEOUT = 30000000, DEADLINE_US = 30000000, CONNECT_TIMEOUT = 10000000;
constexpr u32 CONNECT_REFUSED = 0x80410718;
constexpr u32 BLOCK_ID_PEER_LIST = 21;
constexpr u32 MAC_BYTES = 6, PEER_ENTRY_BYTES = 152, PEER_ENTRY_MAC = 132;

// The 224-byte frame (its layout chosen here): the peer-list length +16, the first peer entry's
// copy +20..+171 (its MAC at +152), the accepted MAC +172 and port +180, s0 (session) +184,
// s1 (state) +188, s2 (retries) +192, s3 (exit status) +196, s4 (listening socket) +200, s5
// (data socket) +204, s6/s7 (the accept deadline's low and high words) +208/+212, the peer-list
// block +216, ra +220.
constexpr u32 FRAME = 224, PEERS_LENGTH = 16, PEER_COPY = 20, PEER_MAC = PEER_COPY + PEER_ENTRY_MAC,
              ACCEPTED_MAC = 172, ACCEPTED_PORT = 180, PEERS_BLOCK = 216;
constexpr u32 SAVE_S0 = 184, SAVE_S1 = 188, SAVE_S2 = 192, SAVE_S3 = 196, SAVE_S4 = 200, SAVE_S5 = 204,
              SAVE_S6 = 208, SAVE_S7 = 212, SAVE_RA = 220;

u32 session() { return reg(R_S0); }
u32 field(u32 offset) { return psp_load_u32(session() + offset); }
u32 frame(u32 offset) { return kit::add(reg(R_SP), offset); }
void fail(u32 state) {
  reg(R_S3) = FAILED;
  reg(R_S1) = state;
}

// a0 = the data socket, a1 = the block, a2 = its size (a3 = the session, not read).
void transfer_arguments(u32 block, u32 size) {
  reg(R_A0) = session();
  reg(R_A1) = reg(R_S5);
  reg(R_A2) = field(block);
  reg(R_A3) = field(size);
}

}  // namespace

// One transfer of the exchange; a non-zero answer fails the run.
#define EXCHANGE_STEP(N, F, BLOCK, SIZE)         \
  transfer_arguments(BLOCK, SIZE);               \
  KIT_CALL_NOADDR(N, F);                         \
  if (reg(R_V0) != 0) goto exchange_failed

// The known-peer check on the received record, then the refresh of work block 3 from buffer 3.
#define VERDICT_STEP(N)                                                               \
  reg(R_A0) = psp_load_u32(GAME_SUB_RECORDS_PTR);                                     \
  reg(R_A1) = field(ADHOC_SESSION_BLOCK2);                                            \
  KIT_CALL_NOADDR(N##0, game_sub::peer_record_known);                                 \
  psp_store_u8(psp_load_u32(GAME_SUB_RECORDS_PTR) + LOBBY_MENU_RECORD_PARTNER_STATUS, \
               reg(R_V0));                                                            \
  reg(R_A0) = field(ADHOC_SESSION_BLOCK3);                                            \
  reg(R_A1) = field(ADHOC_SESSION_BUFFER3);                                           \
  reg(R_A2) = field(ADHOC_SESSION_SIZE3);                                             \
  KIT_CALL_NOADDR(N##1, eboot::memcpy)

// 0x09aeec58 adhoc_ptp_thread
constexpr kit::frame_layout ADHOC_PTP_THREAD_FRAME{
    FRAME, {{R_RA, SAVE_RA}, {R_S0, SAVE_S0}, {R_S1, SAVE_S1}, {R_S2, SAVE_S2}, {R_S3, SAVE_S3}, {R_S4, SAVE_S4},
            {R_S5, SAVE_S5}, {R_S6, SAVE_S6}, {R_S7, SAVE_S7}}};
KIT_ENTRIES(adhoc_ptp_thread, inner(0x09aeecb4), inner(0x09aeed4c), inner(0x09aeed9c), inner(0x09aeedec),
            inner(0x09aeee18), inner(0x09aeee44), inner(0x09aeee80), inner(0x09aeeee4), inner(0x09aeef40),
            inner(0x09aef0ac), inner(0x09aef240), inner(0x09aef274), inner(0x09aef28c), inner(0x09aef290),
            inner(0x09aef2a0));
KIT_BODY(adhoc_ptp_thread) {
  KIT_BEGIN(adhoc_ptp_thread);
  KIT_FRAME_OPEN(ADHOC_PTP_THREAD_FRAME);
  psp_store_u32(frame(PEERS_LENGTH), 0);
  reg(R_S0) = psp_load_u32(reg(R_A1));
  reg(R_S1) = POLL;
  reg(R_S2) = 0;
  reg(R_S3) = EXCHANGED_OK;
  reg(R_S4) = NO_SOCKET;
  reg(R_S5) = NO_SOCKET;
  reg(R_S6) = 0;
  reg(R_S7) = 0;
  if (psp_load_u8(session() + ADHOC_SESSION_THREAD_FINISHED) != 0) {
    reg(R_V0) = 0;
    goto leave;
  }

  KIT_LABEL(0x09aeecb4);  // the head of a pass
pass:
  KIT_IMPORT_NOADDR(1, sceWlanGetSwitchState);
  if (reg(R_V0) == 0 && reg(R_S1) != CLOSING && reg(R_S1) != END) {
    reg(R_S1) = CLOSING;
    reg(R_S3) = SWITCH_OFF;
  }
  if (reg(R_S1) == END) goto end;
  if (reg(R_S1) == CLOSING) goto closing;
  if (reg(R_S1) == EXCHANGED) {
    reg(R_S3) = EXCHANGED_OK;
    goto closing;
  }
  if (reg(R_S1) == CONNECT) goto connect;
  if (reg(R_S1) == ACCEPT) goto accept;
  if (reg(R_S1) == LISTEN) goto listen;
  if (reg(R_S1) == PICK) goto pick;
  if (reg(R_S1) != POLL) goto pass_end;
  reg(R_S2) = POLL_RETRIES;

  KIT_LABEL(0x09aeed4c);  // state 0: the peer-list poll
poll:
  reg(R_A0) = frame(PEERS_LENGTH);
  reg(R_A1) = 0;
  KIT_IMPORT_NOADDR(2, sceNetAdhocctlGetPeerList);
  if (kit::as_signed(reg(R_V0)) < 0) {
    fail(END);
    goto pass_end;
  }
  if (psp_load_u32(frame(PEERS_LENGTH)) != 0) {
    reg(R_S1) = PICK;
    goto pass_end;
  }
  reg(R_S2) = kit::sub(reg(R_S2), 1);
  if (kit::as_signed(reg(R_S2)) < 0) {
    fail(END);
    goto pass_end;
  }
  reg(R_A0) = DELAY_US;
  KIT_IMPORT_NOADDR(3, sceKernelDelayThread);
  goto poll;

  KIT_LABEL(0x09aeed9c);  // state 1: the peer pick and the role
pick:
  reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
  reg(R_A1) = BLOCK_ID_PEER_LIST;
  reg(R_A2) = psp_load_u32(frame(PEERS_LENGTH));
  KIT_CALL_NOADDR(4, eboot::res_registry_alloc);
  // A block the registry cannot give is an empty list: nothing is read or written through it.
  if (reg(R_V0) == 0) {
    fail(END);
    goto pass_end;
  }
  psp_store_u32(frame(PEERS_BLOCK), reg(R_V0));
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = frame(PEERS_LENGTH);
  KIT_IMPORT_NOADDR(5, sceNetAdhocctlGetPeerList);
  if (kit::as_signed(reg(R_V0)) < 0 || psp_load_u32(frame(PEERS_LENGTH)) == 0) {
    fail(END);
    goto pass_end;
  }
  // The first entry into the frame: its link and nickname, its MAC, then the rest; t0 = the
  // source, t1 = the destination, t2 = the end of the piece.
  reg(R_T0) = psp_load_u32(frame(PEERS_BLOCK));
  reg(R_T1) = frame(PEER_COPY);
  reg(R_T2) = reg(R_T1) + PEER_ENTRY_MAC;
  KIT_LABEL(0x09aeedec);  // the copy of the link and the nickname
  for (; reg(R_T1) != reg(R_T2); reg(R_T0) += 1, reg(R_T1) += 1) psp_store_u8(reg(R_T1), psp_load_u8(reg(R_T0)));
  reg(R_T2) = reg(R_T1) + MAC_BYTES;
  KIT_LABEL(0x09aeee18);  // the copy of the MAC
  for (; reg(R_T1) != reg(R_T2); reg(R_T0) += 1, reg(R_T1) += 1) psp_store_u8(reg(R_T1), psp_load_u8(reg(R_T0)));
  reg(R_T2) = frame(PEER_COPY + PEER_ENTRY_BYTES);
  KIT_LABEL(0x09aeee44);  // the copy of the rest
  for (; reg(R_T1) != reg(R_T2); reg(R_T0) += 1, reg(R_T1) += 1) psp_store_u8(reg(R_T1), psp_load_u8(reg(R_T0)));
  KIT_LABEL(0x09aeee80);  // the MAC comparison, first byte most significant
  {
    u32 lower = 0;
    for (u32 k = 0; k < MAC_BYTES; ++k) {
      const u32 own = psp_load_u8(session() + ADHOC_SESSION_OWN_MAC + k);
      const u32 peer = psp_load_u8(frame(PEER_MAC + k));
      if (own != peer) {
        lower = own < peer ? 1 : 0;
        break;
      }
    }
    psp_store_u8(session() + ADHOC_SESSION_ROLE, lower);
    if (lower != 0) {
      reg(R_S1) = LISTEN;
    } else {
      reg(R_S2) = CONNECT_RETRIES;
      reg(R_S1) = CONNECT;
    }
  }
  goto pass_end;

  KIT_LABEL(0x09aeeee4);  // state 100: listen
listen:
  reg(R_A0) = session() + ADHOC_SESSION_OWN_MAC;
  reg(R_A1) = PORT;
  reg(R_A2) = BUFFER_SIZE;
  reg(R_A3) = RETRY_INTERVAL;
  reg(R_T0) = RETRY_COUNT;
  reg(R_T1) = BACKLOG;
  reg(R_T2) = 0;
  KIT_IMPORT_NOADDR(6, sceNetAdhocPtpListen);
  if (kit::as_signed(reg(R_V0)) < 0) {
    fail(CLOSING);
    goto pass_end;
  }
  reg(R_S4) = reg(R_V0);
  KIT_IMPORT_NOADDR(7, sceKernelGetSystemTimeWide);
  reg(R_S6) = kit::add(reg(R_V0), DEADLINE_US);
  reg(R_S7) = kit::add(reg(R_V1), reg(R_S6) < DEADLINE_US ? 1 : 0);
  reg(R_S1) = ACCEPT;

  KIT_LABEL(0x09aeef40);  // state 101: accept and exchange as the listener
accept:
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = frame(ACCEPTED_MAC);
  reg(R_A2) = frame(ACCEPTED_PORT);
  reg(R_A3) = ACCEPT_TIMEOUT;
  reg(R_T0) = 0;
  KIT_IMPORT_NOADDR(8, sceNetAdhocPtpAccept);
  if (kit::as_signed(reg(R_V0)) < 0) {
    fail(CLOSING);
    goto pass_end;
  }
  reg(R_S5) = reg(R_V0);
  reg(R_A0) = frame(ACCEPTED_MAC);
  reg(R_A1) = frame(PEER_MAC);
  reg(R_A2) = MAC_BYTES;
  KIT_CALL_NOADDR(9, eboot::memcmp);
  if (reg(R_V0) != 0) {
    KIT_IMPORT_NOADDR(10, sceKernelGetSystemTimeWide);
    if (reg(R_V1) > reg(R_S7) || (reg(R_V1) == reg(R_S7) && reg(R_V0) >= reg(R_S6))) {
      fail(CLOSING);
      goto pass_end;
    }
    reg(R_A0) = reg(R_S5);
    reg(R_A1) = 0;
    KIT_IMPORT_NOADDR(11, sceNetAdhocPtpClose);
    reg(R_S5) = NO_SOCKET;
    goto pass_end;
  }
  EXCHANGE_STEP(12, ptp_send_all, ADHOC_SESSION_BLOCK1, ADHOC_SESSION_SIZE1);
  EXCHANGE_STEP(13, ptp_recv_all, ADHOC_SESSION_BLOCK2, ADHOC_SESSION_SIZE2);
  VERDICT_STEP(14);
  EXCHANGE_STEP(15, ptp_send_all, ADHOC_SESSION_BLOCK3, ADHOC_SESSION_SIZE3);
  EXCHANGE_STEP(16, ptp_recv_all, ADHOC_SESSION_BLOCK4, ADHOC_SESSION_SIZE4);
  reg(R_S1) = EXCHANGED;
  goto pass_end;

  KIT_LABEL(0x09aef0ac);  // state 200: open, connect and exchange as the connector
connect:
  reg(R_A0) = session() + ADHOC_SESSION_OWN_MAC;
  reg(R_A1) = 0;
  reg(R_A2) = frame(PEER_MAC);
  reg(R_A3) = PORT;
  reg(R_T0) = BUFFER_SIZE;
  reg(R_T1) = RETRY_INTERVAL;
  reg(R_T2) = RETRY_COUNT;
  reg(R_T3) = 0;
  KIT_IMPORT_NOADDR(17, sceNetAdhocPtpOpen);
  if (kit::as_signed(reg(R_V0)) < 0) {
    fail(CLOSING);
    goto pass_end;
  }
  reg(R_S5) = reg(R_V0);
  reg(R_A0) = reg(R_S5);
  reg(R_A1) = CONNECT_TIMEOUT;
  reg(R_A2) = 0;
  KIT_IMPORT_NOADDR(18, sceNetAdhocPtpConnect);
  if (reg(R_V0) == CONNECT_REFUSED && kit::as_signed(reg(R_S2)) >= 1) {
    reg(R_A0) = reg(R_S5);
    reg(R_A1) = 0;
    KIT_IMPORT_NOADDR(19, sceNetAdhocPtpClose);
    reg(R_S5) = NO_SOCKET;
    reg(R_A0) = DELAY_US;
    KIT_IMPORT_NOADDR(20, sceKernelDelayThread);
    reg(R_S2) = kit::sub(reg(R_S2), 1);
    goto pass_end;
  }
  if (kit::as_signed(reg(R_V0)) < 0) {
    fail(CLOSING);
    goto pass_end;
  }
  EXCHANGE_STEP(21, ptp_recv_all, ADHOC_SESSION_BLOCK2, ADHOC_SESSION_SIZE2);
  EXCHANGE_STEP(22, ptp_send_all, ADHOC_SESSION_BLOCK1, ADHOC_SESSION_SIZE1);
  VERDICT_STEP(23);
  EXCHANGE_STEP(24, ptp_recv_all, ADHOC_SESSION_BLOCK4, ADHOC_SESSION_SIZE4);
  EXCHANGE_STEP(25, ptp_send_all, ADHOC_SESSION_BLOCK3, ADHOC_SESSION_SIZE3);
  reg(R_S1) = EXCHANGED;
  goto pass_end;

exchange_failed:
  fail(CLOSING);
  goto pass_end;

  KIT_LABEL(0x09aef240);  // states 300 and 301: closing
closing:
  if (kit::as_signed(reg(R_S5)) >= 0) {
    reg(R_A0) = reg(R_S5);
    reg(R_A1) = 0;
    KIT_IMPORT_NOADDR(26, sceNetAdhocPtpClose);
    reg(R_S5) = NO_SOCKET;
  }
  if (kit::as_signed(reg(R_S4)) >= 0) {
    reg(R_A0) = reg(R_S4);
    reg(R_A1) = 0;
    KIT_IMPORT_NOADDR(27, sceNetAdhocPtpClose);
    reg(R_S4) = NO_SOCKET;
  }
  reg(R_S1) = END;

  KIT_LABEL(0x09aef274);  // state 302: the end
end:
  KIT_IMPORT_NOADDR(28, sceKernelGetThreadId);
  reg(R_A0) = reg(R_V0);
  KIT_IMPORT_NOADDR(29, sceNetFreeThreadinfo);
  psp_store_u8(session() + ADHOC_SESSION_THREAD_FINISHED, 1);

  KIT_LABEL(0x09aef28c);  // the end of a pass: the thread-finished byte
pass_end:
  reg(R_V0) = psp_load_u8(session() + ADHOC_SESSION_THREAD_FINISHED);
  KIT_LABEL(0x09aef290);  // the next pass or the return
  if (reg(R_V0) == 0) goto pass;
  KIT_LABEL(0x09aef2a0);  // the return with the exit status
  reg(R_V0) = reg(R_S3);
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
