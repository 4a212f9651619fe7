// The session scan's messages and the small routines of its job: the scan query (kind 13) to
// the default target, the scan answer (kind 14: the own status record when hosting, else an
// empty answer marked 0x8000), their two handlers, the job's timer step and its two ends. Only
// with the CPU token.
#include "game/kit/prelude.h"

#include "game/eboot/netsess/net_sender.h"
#include "game/eboot/netsess/net_session_work.h"

namespace game::eboot {
// 0x088b4950 netsess_send_scan_query: a0 the header copy -> v0 the send result.
KIT_ENTRIES(netsess_send_scan_query);
KIT_BODY(netsess_send_scan_query) {
  KIT_BEGIN(netsess_send_scan_query);
  NETSESS_SENDER_BEGIN(9, 0, NETMSG_KIND_SCAN_QUERY);
  NETSESS_SENDER_TRANSMIT(9);
  NETSESS_SENDER_END();
  KIT_END();
}

// 0x088b4a94 netsess_send_scan_answer: a0 the header copy, a1 the querier's address -> v0 the
// send result.
KIT_ENTRIES(netsess_send_scan_answer);
KIT_BODY(netsess_send_scan_answer) {
  KIT_BEGIN(netsess_send_scan_answer);
  NETSESS_SENDER_BEGIN(9, 1, NETMSG_KIND_SCAN_ANSWER);
  if (psp_load_u8(NET_IS_HOST) != 0) {
    reg(R_A0) = NET_SESSION_STATUS;
    KIT_CALL_NOADDR(1, netsess_status_write);
  } else {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = NET_WORD_EMPTY;
    KIT_CALL_NOADDR(2, netmsg_set_flags);
  }
  NETSESS_SENDER_TRANSMIT(9);
  NETSESS_SENDER_END();
  KIT_END();
}

// 0x088b4a6c netsess_on_scan_query: answers every query, hosting or not. Frame 48: the sender
// at +0, the header copy (not used) at +16, ra at +44.
constexpr kit::frame_layout NETSESS_ON_SCAN_QUERY_FRAME{48, {{R_RA, 44}}};
KIT_ENTRIES(netsess_on_scan_query);
KIT_BODY(netsess_on_scan_query) {
  KIT_BEGIN(netsess_on_scan_query);
  KIT_FRAME_OPEN(NETSESS_ON_SCAN_QUERY_FRAME);
  reg(R_A0) = reg(R_SP);
  KIT_CALL_NOADDR(1, netsess_rx_sender_get);
  reg(R_A0) = reg(R_SP) + 16;
  reg(R_A1) = reg(R_SP);
  KIT_CALL_NOADDR(2, netsess_send_scan_answer);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b4a14 netsess_on_scan_answer: an unmarked answer's status record enters the session info
// table. Frame 112: the record at +0, the read position in s0 (+104), ra at +108.
constexpr kit::frame_layout NETSESS_ON_SCAN_ANSWER_FRAME{112, {{R_RA, 108}, {R_S0, 104}}};
KIT_ENTRIES(netsess_on_scan_answer);
KIT_BODY(netsess_on_scan_answer) {
  KIT_BEGIN(netsess_on_scan_answer);
  KIT_FRAME_OPEN(NETSESS_ON_SCAN_ANSWER_FRAME);
  KIT_CALL_NOADDR(1, netmsg_rx_buffer);
  reg(R_S0) = reg(R_V0);
  reg(R_A0) = 0;
  KIT_CALL_NOADDR(2, netsess_rx_status_flag_differs);
  if (reg(R_V0) == 0) {
    reg(R_A0) = reg(R_SP);
    reg(R_A1) = 0;
    reg(R_A2) = NET_STATUS_RECORD_SIZE;
    KIT_CALL_NOADDR(3, memset);
    reg(R_A0) = reg(R_SP);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(4, netsess_status_read);
    reg(R_A0) = reg(R_SP);
    KIT_CALL_NOADDR(5, netsess_info_add);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b41b4 netsess_job_timer_step: a0 the job. A timer loaded with n expires on the (n+1)th
// call: the next phase, with step and outcome cleared.
KIT_BODY(netsess_job_timer_step) {
  KIT_ENTER(netsess_job_timer_step);
  psp_store_u32(reg(R_A0) + NET_JOB_COUNTDOWN, psp_load_u32(reg(R_A0) + NET_JOB_COUNTDOWN) - 1);
  if (kit::as_signed(psp_load_u32(reg(R_A0) + NET_JOB_COUNTDOWN)) < 0) {
    psp_store_u8(reg(R_A0) + NET_JOB_PHASE, psp_load_u8(reg(R_A0) + NET_JOB_PHASE) + 1);
    psp_store_u8(reg(R_A0) + NET_JOB_STEP, 0);
    psp_store_u8(reg(R_A0) + NET_JOB_SUBSTEP, 0);
  }
  KIT_RETURN();
}

// 0x088b41e0 netsess_scan_job_succeed: a0 the job.
KIT_BODY(netsess_scan_job_succeed) {
  KIT_ENTER(netsess_scan_job_succeed);
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  KIT_TAIL(netsess_op_finish);
}

// 0x088b41ec netsess_scan_job_fail: a0 the job.
KIT_BODY(netsess_scan_job_fail) {
  KIT_ENTER(netsess_scan_job_fail);
  reg(R_A1) = 0xFFFF;
  reg(R_A2) = NET_CODE_NOT_SENT;
  KIT_TAIL(netsess_op_finish);
}

}  // namespace game::eboot
