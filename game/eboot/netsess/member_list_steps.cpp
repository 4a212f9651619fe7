// Steps 2 to 5 of the host's member list distribution (job 5) and its two ends: the wait for
// the members' confirmations with resent requests, the compaction that drops the unconfirmed
// (each told by kind 36), the sending of the final list to every listed member (the host's own
// entry going to its local member list), and the timer that repeats the sending. Only with the
// CPU token.
#include "game/kit/prelude.h"

#include "game/eboot/netsess/net_session_work.h"

namespace game::eboot {
namespace {

constexpr u32 CANDIDATE_RECORDS = NET_MEMBER_LIST + NET_MEMBER_LIST_RECORDS;
constexpr u32 CONFIRM_WAIT_TIMER = 60;
constexpr u32 SEND_TIMER = 5;
constexpr u32 SEND_RETRIES = 3;
constexpr u32 STEP_SEND = 4;

u32 candidate(u32 slot) { return CANDIDATE_RECORDS + NET_MEMBER_SIZE * slot; }

void step_next(u32 job) {
  psp_store_u8(job + NET_JOB_STEP, psp_load_u8(job + NET_JOB_STEP) + 1);
  psp_store_u8(job + NET_JOB_SUBSTEP, 0);
}

// The timer counted down; true when it expired.
bool timer_expired(u32 job) {
  psp_store_u32(job + NET_JOB_COUNTDOWN, psp_load_u32(job + NET_JOB_COUNTDOWN) - 1);
  return kit::as_signed(psp_load_u32(job + NET_JOB_COUNTDOWN)) < 0;
}

}  // namespace

// 0x088b2d74 netsess_list_confirm_wait: a0 the job (s0). Frame 96: the addresses still to
// confirm at +16 (4 of 8 bytes), the senders' header copy at +48, s0 at +68, the slot in s1
// (+72), the confirmed count in s2 (+76), the next free address entry in s3 (+80), ra at +92.
constexpr kit::frame_layout NETSESS_LIST_CONFIRM_WAIT_FRAME{
    96, {{R_RA, 92}, {R_S3, 80}, {R_S2, 76}, {R_S1, 72}, {R_S0, 68}}};
KIT_ENTRIES(netsess_list_confirm_wait);
KIT_BODY(netsess_list_confirm_wait) {
  KIT_BEGIN(netsess_list_confirm_wait);
  KIT_FRAME_OPEN(NETSESS_LIST_CONFIRM_WAIT_FRAME);
  reg(R_S0) = reg(R_A0);
  for (u32 k = 0; k < 32; k += 4) psp_store_u32(reg(R_SP) + 16 + k, 0);
  reg(R_S2) = 0;
  reg(R_S3) = 0;
  for (reg(R_S1) = 0; reg(R_S1) < NET_TABLE_SLOTS; reg(R_S1) += 1) {
    reg(R_A0) = candidate(reg(R_S1));
    KIT_CALL_NOADDR(1, net_addr_is_set);
    if (reg(R_V0) == 0) continue;
    if (psp_load_u8(candidate(reg(R_S1)) + NET_MEMBER_FLAG) != 0) {
      reg(R_S2) += 1;
    } else {
      for (u32 k = 0; k < NET_ADDRESS_RECORD_SIZE; ++k) {
        psp_store_u8(reg(R_SP) + 16 + NET_ADDRESS_RECORD_SIZE * reg(R_S3) + k, psp_load_u8(candidate(reg(R_S1)) + k));
      }
      reg(R_S3) += 1;
    }
  }
  if (reg(R_S2) == psp_load_u8(NET_LIST_TAKEN)) {
    step_next(reg(R_S0));
  } else if (timer_expired(reg(R_S0))) {
    if (kit::as_signed(psp_load_u32(reg(R_S0) + NET_JOB_RETRIES)) < 1) {
      step_next(reg(R_S0));  // on without the missing confirmations
    } else {
      psp_store_u32(reg(R_S0) + NET_JOB_COUNTDOWN, CONFIRM_WAIT_TIMER);
      psp_store_u32(reg(R_S0) + NET_JOB_RETRIES, psp_load_u32(reg(R_S0) + NET_JOB_RETRIES) - 1);
      for (reg(R_S1) = 0; reg(R_S1) < NET_TABLE_SLOTS; reg(R_S1) += 1) {
        reg(R_A0) = reg(R_SP) + 16 + NET_ADDRESS_RECORD_SIZE * reg(R_S1);
        KIT_CALL_NOADDR(2, net_addr_is_set);
        if (reg(R_V0) == 0) continue;
        reg(R_A0) = reg(R_SP) + 48;
        reg(R_A1) = reg(R_SP) + 16 + NET_ADDRESS_RECORD_SIZE * reg(R_S1);
        reg(R_A2) = psp_load_u16(NET_SESSION_STATUS + NET_STATUS_RECORD_SERIAL);
        KIT_CALL_NOADDR(3, netmsg_send_id_check);
      }
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b2ed4 netsess_list_compact: a0 the job (s0). The confirmed members keep their order and
// are numbered 0, 1, ...; the freed slots at the end are zero. Frame 864: the copy of the 4
// records at +16, the header copy at +816, s0 at +840, the slot in s1 (+844), the new count in
// s2 (+848), the write position in s3 (+852), ra at +860.
constexpr kit::frame_layout NETSESS_LIST_COMPACT_FRAME{
    864, {{R_RA, 860}, {R_S3, 852}, {R_S2, 848}, {R_S1, 844}, {R_S0, 840}}};
KIT_ENTRIES(netsess_list_compact);
KIT_BODY(netsess_list_compact) {
  KIT_BEGIN(netsess_list_compact);
  KIT_FRAME_OPEN(NETSESS_LIST_COMPACT_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + NET_JOB_STEP, psp_load_u8(reg(R_S0) + NET_JOB_STEP) + 1);
  psp_store_u32(reg(R_S0) + NET_JOB_RETRIES, SEND_RETRIES);
  psp_store_u32(reg(R_S0) + NET_JOB_COUNTDOWN, SEND_TIMER);
  psp_store_u32(reg(R_S0) + NET_JOB_WORD_16, 0);
  psp_store_u8(reg(R_S0) + NET_JOB_SUBSTEP, 0);
  reg(R_A0) = reg(R_SP) + 16;
  reg(R_A1) = CANDIDATE_RECORDS;
  reg(R_A2) = NET_LIST_RECORDS_SIZE;
  KIT_CALL_NOADDR(1, memcpy);
  reg(R_A0) = NET_MEMBER_LIST;
  reg(R_A1) = 0;
  reg(R_A2) = NET_MEMBER_LIST_RECORDS;
  KIT_CALL_NOADDR(2, memset);
  reg(R_A0) = CANDIDATE_RECORDS;
  reg(R_A1) = 0;
  reg(R_A2) = NET_LIST_RECORDS_SIZE;
  KIT_CALL_NOADDR(3, memset);
  reg(R_S2) = 0;
  reg(R_S3) = CANDIDATE_RECORDS;
  for (reg(R_S1) = 0; reg(R_S1) < NET_TABLE_SLOTS; reg(R_S1) += 1) {
    reg(R_A0) = reg(R_SP) + 16 + NET_MEMBER_SIZE * reg(R_S1);
    KIT_CALL_NOADDR(4, net_addr_is_set);
    if (reg(R_V0) == 0) continue;
    if (psp_load_u8(reg(R_SP) + 16 + NET_MEMBER_SIZE * reg(R_S1) + NET_MEMBER_FLAG) == 0) {
      reg(R_A0) = reg(R_SP) + 816;
      reg(R_A1) = reg(R_SP) + 16 + NET_MEMBER_SIZE * reg(R_S1);
      reg(R_A2) = psp_load_u16(NET_SESSION_STATUS + NET_STATUS_RECORD_SERIAL);
      KIT_CALL_NOADDR(5, netmsg_send_dismiss);
    } else {
      for (u32 k = 0; k < NET_MEMBER_SIZE; k += 4) {
        psp_store_u32(reg(R_S3) + k, psp_load_u32(reg(R_SP) + 16 + NET_MEMBER_SIZE * reg(R_S1) + k));
      }
      psp_store_u8(reg(R_S3) + NET_MEMBER_LIST_INDEX, reg(R_S2));
      reg(R_S3) += NET_MEMBER_SIZE;
      reg(R_S2) = (reg(R_S2) + 1) & 0xFF;
    }
  }
  psp_store_u8(NET_MEMBER_LIST + NET_MEMBER_LIST_COUNT, reg(R_S2));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b2ffc netsess_list_send: a0 the job. The count is read again before every pass. Frame
// 48: the header copy at +16, the index in s0 (+36), ra at +44.
constexpr kit::frame_layout NETSESS_LIST_SEND_FRAME{48, {{R_RA, 44}, {R_S0, 36}}};
KIT_ENTRIES(netsess_list_send);
KIT_BODY(netsess_list_send) {
  KIT_BEGIN(netsess_list_send);
  KIT_FRAME_OPEN(NETSESS_LIST_SEND_FRAME);
  psp_store_u8(reg(R_A0) + NET_JOB_STEP, psp_load_u8(reg(R_A0) + NET_JOB_STEP) + 1);
  for (reg(R_S0) = 0; reg(R_S0) < psp_load_u8(NET_MEMBER_LIST + NET_MEMBER_LIST_COUNT); reg(R_S0) += 1) {
    psp_store_u8(NET_MEMBER_LIST + NET_MEMBER_LIST_OWN_INDEX, reg(R_S0));
    reg(R_A0) = candidate(reg(R_S0));
    KIT_CALL_NOADDR(1, net_addr_is_not_own);
    if (reg(R_V0) == 0) {
      psp_store_u8(NET_RECEIVED_LIST + NET_MEMBER_LIST_OWN_INDEX, psp_load_u8(NET_MEMBER_LIST + NET_MEMBER_LIST_OWN_INDEX));
      psp_store_u8(NET_RECEIVED_LIST + NET_MEMBER_LIST_COUNT, psp_load_u8(NET_MEMBER_LIST + NET_MEMBER_LIST_COUNT));
      reg(R_A0) = NET_RECEIVED_LIST + NET_MEMBER_LIST_RECORDS;
      reg(R_A1) = CANDIDATE_RECORDS;
      reg(R_A2) = NET_LIST_RECORDS_SIZE;
      KIT_CALL_NOADDR(2, memcpy);
    } else {
      reg(R_A0) = reg(R_SP) + 16;
      reg(R_A1) = candidate(reg(R_S0));
      reg(R_A2) = NET_MEMBER_LIST;
      reg(R_A3) = CANDIDATE_RECORDS;
      KIT_CALL_NOADDR(3, netmsg_send_member_list);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b30cc netsess_list_resend_timer: a0 the job. Back to the sending while retries remain,
// else phase 1.
KIT_BODY(netsess_list_resend_timer) {
  KIT_ENTER(netsess_list_resend_timer);
  if (timer_expired(reg(R_A0))) {
    psp_store_u32(reg(R_A0) + NET_JOB_RETRIES, psp_load_u32(reg(R_A0) + NET_JOB_RETRIES) - 1);
    if (kit::as_signed(psp_load_u32(reg(R_A0) + NET_JOB_RETRIES)) > 0) {
      psp_store_u8(reg(R_A0) + NET_JOB_STEP, STEP_SEND);
      psp_store_u32(reg(R_A0) + NET_JOB_COUNTDOWN, SEND_TIMER);
    } else {
      psp_store_u8(reg(R_A0) + NET_JOB_PHASE, psp_load_u8(reg(R_A0) + NET_JOB_PHASE) + 1);
      psp_store_u8(reg(R_A0) + NET_JOB_STEP, 0);
    }
  }
  KIT_RETURN();
}

// 0x088b3118 netsess_list_job_succeed: a0 the job.
KIT_BODY(netsess_list_job_succeed) {
  KIT_ENTER(netsess_list_job_succeed);
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  KIT_TAIL(netsess_op_finish);
}

// 0x088b3124 netsess_list_job_fail: a0 the job.
KIT_BODY(netsess_list_job_fail) {
  KIT_ENTER(netsess_list_job_fail);
  reg(R_A1) = 0xFFFF;
  reg(R_A2) = NET_CODE_LIST_LATE;
  KIT_TAIL(netsess_op_finish);
}

}  // namespace game::eboot
