// The game's session requests: host a session (the own status record, member table and join
// parameters prepared, the announcement sent), join a session found by a scan (job 8), end or
// leave the current session (job 9, or at once while hosting), and the own status record's
// copy-out. The host and join requests and the hosting path of the leave dispatch through state
// tables of game data whose targets are registered labels of these functions. Only with the CPU
// token.
#include "game/kit/prelude.h"

#include "game/eboot/netsess/net_session_work.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/net_host_request.h"

namespace game::eboot {
namespace {

void copy_halves(u32 to, u32 from, u32 bytes) {
  for (u32 k = 0; k < bytes; k += 2) psp_store_u16(to + k, psp_load_u16(from + k));
}

void copy_words(u32 to, u32 from, u32 bytes) {
  for (u32 k = 0; k < bytes; k += 4) psp_store_u32(to + k, psp_load_u32(from + k));
}

// The host's own member record: NetLobbyState's member fields, member index and ready byte 0.
void own_member_record(u32 to) {
  const u32 from = NET_LOBBY_STATE;
  for (u32 k = 0; k < 8; ++k) psp_store_u8(to + k, psp_load_u8(from + k));
  for (u32 k = 8; k < 26; ++k) psp_store_u8(to + k, psp_load_u8(from + k));
  psp_store_u16(to + NET_MEMBER_SMALL_LENGTH, psp_load_u16(from + NET_MEMBER_SMALL_LENGTH));
  psp_store_u8(to + NET_MEMBER_SMALL_TAIL, psp_load_u8(from + NET_MEMBER_SMALL_TAIL));
  psp_store_u8(to + NET_MEMBER_SMALL_TAIL + 1, psp_load_u8(from + NET_MEMBER_SMALL_TAIL + 1));
  for (u32 k = 32; k < 192; ++k) psp_store_u8(to + k, psp_load_u8(from + k));
  psp_store_u16(to + NET_MEMBER_LARGE_LENGTH, psp_load_u16(from + NET_MEMBER_LARGE_LENGTH));
  psp_store_u8(to + NET_MEMBER_LARGE_TAIL, psp_load_u8(from + NET_MEMBER_LARGE_TAIL));
  psp_store_u8(to + NET_MEMBER_LARGE_TAIL + 1, psp_load_u8(from + NET_MEMBER_LARGE_TAIL + 1));
}

}  // namespace

// 0x088b3778 netsess_request_by_state: a0 NetHostRequest (s0), a1 callback (s1), a2 user word
// (s2) -> v0 0 on every path that starts or refuses. Frame 256: the own member record at +16,
// the announcement's header copy at +216, s0 +240, s1 +244, s2 +248, ra +252.
constexpr kit::frame_layout NETSESS_REQUEST_BY_STATE_FRAME{256, {{R_RA, 252}, {R_S2, 248}, {R_S1, 244}, {R_S0, 240}}};
KIT_ENTRIES(netsess_request_by_state, inner(0x088b37d0), inner(0x088b37e0), inner(0x088b3a20));
KIT_BODY(netsess_request_by_state) {
  KIT_BEGIN(netsess_request_by_state);
  KIT_FRAME_OPEN(NETSESS_REQUEST_BY_STATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_V1) = psp_load_u32(NET_SESSION_STATE);
  if (reg(R_V1) >= NET_STATE_COUNT) goto start;
  reg(R_V0) = psp_load_u32(HOST_STATE_TABLE + 4 * reg(R_V1));
  KIT_JUMP(reg(R_V0));
  KIT_LABEL(0x088b37d0);  // refuse
  KIT_CALL_NOADDR_WITH(1, netsess_report_result, NET_CODE_REFUSED, reg(R_S1), reg(R_S2));
  reg(R_V0) = 0;
  goto out;
start:
  KIT_LABEL(0x088b37e0);  // start hosting
  reg(R_A0) = NET_STATE_IN_SESSION;
  KIT_CALL_NOADDR(2, netsess_state_set);
  psp_store_u8(NET_IS_HOST, 1);
  reg(R_A0) = NET_HOST_MEMBERS;
  reg(R_A1) = 0;
  reg(R_A2) = NET_LIST_RECORDS_SIZE;
  KIT_CALL_NOADDR(3, memset);
  psp_store_u32(NET_OWN_FLAG, 0);
  psp_store_u8(NET_LIST_RECEIVED, 0);
  reg(R_A0) = NET_SESSION_STATUS;
  reg(R_A1) = 0;
  reg(R_A2) = NET_STATUS_RECORD_SIZE;
  KIT_CALL_NOADDR(4, memset);
  for (u32 k = 0; k < NET_ADDRESS_RECORD_SIZE; ++k) psp_store_u8(NET_SESSION_STATUS + k, psp_load_u8(NET_LOBBY_STATE + k));
  KIT_CALL_NOADDR(5, netsess_next_serial);
  psp_store_u16(NET_SESSION_STATUS + NET_STATUS_RECORD_SERIAL, reg(R_V0));
  copy_halves(NETWORK_JOIN_PARAMS, reg(R_S0), NET_JOIN_PARAMS_SIZE);
  if (psp_load_u8(reg(R_S0)) != 0) psp_store_u8(NET_SESSION_STATUS + NET_STATUS_RECORD_TEXT_REQUIRED, 1);
  copy_halves(NET_SESSION_STATUS + NET_STATUS_RECORD_DATA, reg(R_S0) + NET_HOST_REQUEST_SESSION, NET_HOST_REQUEST_SESSION_SIZE);
  psp_store_u8(NET_SESSION_STATUS + NET_STATUS_RECORD_MEMBER_LIMIT, psp_load_u8(reg(R_S0) + NET_HOST_REQUEST_LIMIT));
  psp_store_u32(NET_SESSION_STATUS + NET_STATUS_RECORD_HOST_WORD, psp_load_u32(reg(R_S0) + NET_HOST_REQUEST_WORD));
  psp_store_u8(NET_SESSION_STATUS + NET_STATUS_RECORD_MEMBERS, 1);
  reg(R_A0) = NET_SESSION_STATUS + NET_STATUS_RECORD_TAG;
  reg(R_A1) = reg(R_S0) + NET_HOST_REQUEST_TAG;
  reg(R_A2) = NET_STATUS_RECORD_TAG_SIZE;
  KIT_CALL_NOADDR(6, memcpy);
  reg(R_A0) = reg(R_SP) + 16;
  reg(R_A1) = 0;
  reg(R_A2) = NET_MEMBER_SIZE;
  KIT_CALL_NOADDR(7, memset);
  own_member_record(reg(R_SP) + 16);
  reg(R_A0) = reg(R_SP) + 16;
  KIT_CALL_NOADDR(8, netsess_member_add);
  reg(R_A0) = reg(R_SP) + 216;
  KIT_CALL_NOADDR(9, netsess_send_announcement);
  reg(R_A0) = NET_LOBBY_STATE;
  KIT_CALL_NOADDR(10, netsess_keepalive_add);
  KIT_CALL_NOADDR_WITH(11, netsess_report_result, 0, reg(R_S1), reg(R_S2));
  reg(R_V0) = 0;
  goto out;
  KIT_LABEL(0x088b3a20);  // return at once: v0 holds the entry jumped through
  reg(R_V0) = 0x088b3a20;
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b3a3c netsess_status_copy: a0 100 bytes (word-aligned) -> v0 0.
KIT_BODY(netsess_status_copy) {
  KIT_ENTER(netsess_status_copy);
  copy_words(reg(R_A0), NET_SESSION_STATUS, NET_STATUS_RECORD_SIZE);
  reg(R_V0) = 0;
  KIT_RETURN();
}

// 0x088b3a68 netsess_join_start: a0 the target's NetStatusRecord (s0), a1 the join parameter
// record (s1), a2 callback (s2), a3 user word (s3) -> v0 0 on every path that claims or
// reports. Frame 32: s3 +12, s0 +16, s1 +20, s2 +24, ra +28.
constexpr kit::frame_layout NETSESS_JOIN_START_FRAME{32, {{R_RA, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}, {R_S3, 12}}};
KIT_ENTRIES(netsess_join_start, inner(0x088b3abc), inner(0x088b3ad4), inner(0x088b3bc8));
KIT_BODY(netsess_join_start) {
  KIT_BEGIN(netsess_join_start);
  KIT_FRAME_OPEN(NETSESS_JOIN_START_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_V1) = psp_load_u32(NET_SESSION_STATE);
  if (reg(R_V1) >= NET_STATE_COUNT) goto check;
  reg(R_V0) = psp_load_u32(JOIN_STATE_TABLE + 4 * reg(R_V1));
  KIT_JUMP(reg(R_V0));
  KIT_LABEL(0x088b3abc);  // refuse
  KIT_CALL_NOADDR_WITH(1, netsess_report_result, NET_CODE_REFUSED, reg(R_S2), reg(R_S3));
  reg(R_V0) = 0;
  goto out;
check:
  KIT_LABEL(0x088b3ad4);  // check and start the join
  if (psp_load_u8(NET_IS_HOST) != 0) {
    KIT_CALL_NOADDR_WITH(2, netsess_report_result, NET_CODE_REFUSED, reg(R_S2), reg(R_S3));
    reg(R_V0) = 0;
    goto out;
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, net_addr_is_set);
  if (reg(R_V0) == 0) {
    KIT_CALL_NOADDR_WITH(4, netsess_report_result, NET_CODE_EMPTY_TARGET, reg(R_S2), reg(R_S3));
    reg(R_V0) = 0;
    goto out;
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(5, netsess_member_not_live);
  if (reg(R_V0) != 0) {
    KIT_CALL_NOADDR_WITH(6, netsess_report_result, NET_CODE_NO_PEER, reg(R_S2), reg(R_S3));
    reg(R_V0) = 0;
    goto out;
  }
  copy_words(NET_SESSION_STATUS, reg(R_S0), NET_STATUS_RECORD_SIZE);
  copy_halves(NETWORK_JOIN_PARAMS, reg(R_S1), NET_JOIN_PARAMS_SIZE);
  reg(R_A0) = NET_JOB_JOIN;
  reg(R_A1) = netsess_join_job::address;
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = reg(R_S3);
  KIT_CALL_NOADDR(7, netsess_op_start);
  if (reg(R_V0) != 0) {
    KIT_CALL_NOADDR_WITH(8, netsess_report_result, NET_CODE_BUSY, reg(R_S2), reg(R_S3));
  }
  reg(R_V0) = 0;
  goto out;
  KIT_LABEL(0x088b3bc8);  // return at once: v0 holds the entry jumped through
  reg(R_V0) = 0x088b3bc8;
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b3be4 netsess_leave_start: a0 callback (s0), a1 user word (s1) -> v0 0 on every path
// that acts or reports. Frame 48: the leave notice's header copy at +16, s0 +36, s1 +40, ra +44.
constexpr kit::frame_layout NETSESS_LEAVE_START_FRAME{48, {{R_RA, 44}, {R_S1, 40}, {R_S0, 36}}};
KIT_ENTRIES(netsess_leave_start, inner(0x088b3c38), inner(0x088b3c50), inner(0x088b3c7c),
            inner(0x088b3c80), inner(0x088b3cc4), inner(0x088b3dd0));
KIT_BODY(netsess_leave_start) {
  KIT_BEGIN(netsess_leave_start);
  KIT_FRAME_OPEN(NETSESS_LEAVE_START_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (psp_load_u8(NET_IS_HOST) == 0) goto member;
  reg(R_V1) = psp_load_u32(NET_SESSION_STATE);
  if (reg(R_V1) >= NET_STATE_COUNT) {
    reg(R_A0) = 0;
    goto end_hosting;
  }
  reg(R_V0) = psp_load_u32(LEAVE_STATE_TABLE + 4 * reg(R_V1));
  KIT_JUMP(reg(R_V0));
  KIT_LABEL(0x088b3c38);  // refused while distributing
  KIT_CALL_NOADDR_WITH(1, netsess_report_result, NET_CODE_DISTRIBUTING, reg(R_S0), reg(R_S1));
  reg(R_V0) = 0;
  goto out;
  KIT_LABEL(0x088b3c50);  // nothing to leave
  reg(R_A0) = NET_SESSION_STATUS;
  reg(R_A1) = 0;
  reg(R_A2) = NET_STATUS_RECORD_SIZE;
  KIT_CALL_NOADDR(2, memset);
  KIT_CALL_NOADDR_WITH(3, netsess_report_result, NET_CODE_NO_SESSION, reg(R_S0), reg(R_S1));
  reg(R_V0) = 0;
  goto out;
  KIT_LABEL(0x088b3c7c);  // end hosting with state 0
  reg(R_A0) = 0;
end_hosting:
  KIT_LABEL(0x088b3c80);  // end hosting: the state in a0
  KIT_CALL_NOADDR(4, netsess_state_set);
  psp_store_u8(NET_IS_HOST, 0);
  reg(R_A0) = NET_SESSION_STATUS;
  reg(R_A1) = 0;
  reg(R_A2) = NET_STATUS_RECORD_SIZE;
  KIT_CALL_NOADDR(5, memset);
  reg(R_A0) = reg(R_SP) + 16;
  KIT_CALL_NOADDR(6, netsess_send_leave_notice);
  KIT_CALL_NOADDR_WITH(7, netsess_report_result, 0, reg(R_S0), reg(R_S1));
  reg(R_V0) = 0;
  goto out;
member:
  KIT_LABEL(0x088b3cc4);  // the member path, by state
  reg(R_V1) = psp_load_u32(NET_SESSION_STATE);
  if (reg(R_V1) == NET_STATE_IDLE) {
    reg(R_A0) = NET_SESSION_STATUS;
    reg(R_A1) = 0;
    reg(R_A2) = NET_STATUS_RECORD_SIZE;
    KIT_CALL_NOADDR(8, memset);
    KIT_CALL_NOADDR_WITH(9, netsess_report_result, NET_CODE_NO_SESSION, reg(R_S0), reg(R_S1));
  } else if (reg(R_V1) == NET_STATE_IN_SESSION) {
    reg(R_A0) = NET_SESSION_STATUS;
    KIT_CALL_NOADDR(10, netsess_member_not_live);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(11, netsess_report_result, NET_CODE_NO_PEER, reg(R_S0), reg(R_S1));
    } else {
      reg(R_A0) = NET_JOB_LEAVE;
      reg(R_A1) = netsess_leave_job::address;
      reg(R_A2) = reg(R_S0);
      reg(R_A3) = reg(R_S1);
      KIT_CALL_NOADDR(12, netsess_op_start);
      if (reg(R_V0) != 0) {
        KIT_CALL_NOADDR_WITH(13, netsess_report_result, NET_CODE_BUSY, reg(R_S0), reg(R_S1));
      }
    }
  } else {
    reg(R_A0) = NET_STATE_IDLE;
    KIT_CALL_NOADDR(14, netsess_state_set);
    reg(R_A0) = NET_SESSION_STATUS;
    reg(R_A1) = 0;
    reg(R_A2) = NET_STATUS_RECORD_SIZE;
    KIT_CALL_NOADDR(15, memset);
    KIT_CALL_NOADDR_WITH(16, netsess_report_result, 0, reg(R_S0), reg(R_S1));
  }
  reg(R_V0) = 0;
  goto out;
  KIT_LABEL(0x088b3dd0);  // return at once: v0 holds the entry jumped through
  reg(R_V0) = 0x088b3dd0;
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
