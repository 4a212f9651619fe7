// Jobs 8 and 9, the join and the leave of a session another station owns: the request sent to
// the owner and held by a pending request (which resends it once), the session state showing
// the request in progress, and the end reported to the requester's callback as soon as the
// answer's callback has the outcome. The two jobs are twins. Only with the CPU token.
#include "game/kit/prelude.h"

#include "game/eboot/netsess/net_job_steps.h"
#include "game/eboot/netsess/net_session_work.h"

namespace game::eboot {
namespace {

constexpr u32 OUTCOME_SUCCESS = 1;
constexpr u32 OUTCOME_FAILURE = 2;

// Frame of the request steps (176 bytes): the status copy at +16, the join parameter copy at
// +116, the header copy at +140, the job in s0 (+160), the send buffer in s1 (+164), ra +172.
constexpr u32 FRAME = 176;
constexpr u32 STATUS_COPY = 16;
constexpr u32 PARAMS_COPY = 116;
constexpr u32 HEADER_COPY = 140;

constexpr kit::frame_layout REQUEST_FRAME{FRAME, {{R_RA, 172}, {R_S1, 164}, {R_S0, 160}}};

void request_fail(u32 job, u32 code) {
  psp_store_u16(job + NET_JOB_ERROR, code);
  psp_store_u8(job + NET_JOB_PHASE, 2);
  psp_store_u8(job + NET_JOB_STEP, 0);
}

void wait_step(u32 job) {
  const u32 outcome = psp_load_u8(job + NET_JOB_SUBSTEP);
  if (outcome == OUTCOME_SUCCESS || outcome == OUTCOME_FAILURE) {
    psp_store_u8(job + NET_JOB_PHASE, outcome);
    psp_store_u8(job + NET_JOB_STEP, 0);
  }
}

// The request as sent goes into the pending request (from +36), resent once from there.
void pending_keep(u32 record, u32 message) {
  psp_store_u8(record + NET_PENDING_REQUEST_RESENDS, 1);
  for (u32 k = 0; k < NET_PACKET_BUFFER_SIZE; ++k) psp_store_u8(record + NET_PENDING_REQUEST_MESSAGE + k, psp_load_u8(message + k));
}

}  // namespace

// The tail of a request step once the request was built and sent: the sent-header copy's third
// byte 0 fails with 0x8003; else the hosting flag cleared, the state set, the pending request
// opened with the reply callback and the message kept in it.
#define NETSESS_REQUEST_PENDING(N, STATE, REPLY)                                   \
  if (psp_load_u8(reg(R_SP) + HEADER_COPY + NET_SESSION_HEADER_CODE) == 0) {          \
    request_fail(reg(R_S0), NET_CODE_NOT_SENT);                                    \
  } else {                                                                         \
    psp_store_u8(NET_IS_HOST, 0);                                              \
    reg(R_A0) = (STATE);                                                           \
    KIT_CALL_NOADDR(N##1, netsess_state_set);                                      \
    reg(R_A0) = reg(R_SP) + HEADER_COPY;                                           \
    reg(R_A1) = REPLY::address;                                                    \
    reg(R_A2) = 0;                                                                 \
    KIT_CALL_NOADDR(N##2, netsess_pending_open);                                   \
    pending_keep(reg(R_V0), reg(R_S1));                                            \
  }

constexpr kit::frame_layout NETSESS_JOB_REPLY_FRAME{32, {{R_RA, 28}}};
// A reply callback: a0 the result record, copied to the frame (+0); the job's outcome and, on a
// failure, its code, then the job's end at once. Frame 32, ra at +28.
#define NETSESS_JOB_REPLY(JOB, SUCCEED, FAIL)                                       \
  KIT_FRAME_OPEN(NETSESS_JOB_REPLY_FRAME);                                         \
  for (u32 k = 0; k < NET_JOB_RESULT_SIZE; k += 4) {                                \
    psp_store_u32(reg(R_SP) + k, psp_load_u32(reg(R_A0) + k));                     \
  }                                                                                \
  reg(R_A0) = (JOB);                                                               \
  if (psp_load_u8(reg(R_SP) + NET_JOB_RESULT_RESULT) == 0) {                          \
    psp_store_u8(reg(R_A0) + NET_JOB_SUBSTEP, OUTCOME_SUCCESS);               \
    KIT_CALL_NOADDR(1, SUCCEED);                                                   \
  } else {                                                                         \
    psp_store_u8(reg(R_A0) + NET_JOB_SUBSTEP, OUTCOME_FAILURE);               \
    psp_store_u16(reg(R_A0) + NET_JOB_ERROR, psp_load_u16(reg(R_SP) + NET_JOB_RESULT_CODE)); \
    KIT_CALL_NOADDR(2, FAIL);                                                      \
  }                                                                                \
  KIT_FRAME_RETURN()

// ---- Job 8, the join.

// 0x088b41f8 netsess_join_job
KIT_ENTRIES(netsess_join_job);
KIT_BODY(netsess_join_job) {
  KIT_BEGIN(netsess_join_job);
  NETSESS_JOB_HANDLER(net_job(NET_JOB_JOIN), netsess_join_steps, netsess_join_succeed, netsess_join_fail);
  KIT_END();
}

// 0x088b4274 netsess_join_steps: a0 the job.
KIT_ENTRIES(netsess_join_steps);
KIT_BODY(netsess_join_steps) {
  KIT_BEGIN(netsess_join_steps);
  NETSESS_JOB_STEPS2(netsess_join_request, netsess_join_wait);
  KIT_END();
}

// 0x088b42c0 netsess_join_request: a0 the job. Attempted once: the step moves on first.
KIT_ENTRIES(netsess_join_request);
KIT_BODY(netsess_join_request) {
  KIT_BEGIN(netsess_join_request);
  KIT_FRAME_OPEN(REQUEST_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  KIT_CALL_NOADDR(1, netmsg_tx_buffer);
  reg(R_S1) = reg(R_V0);
  psp_store_u8(reg(R_S0) + NET_JOB_STEP, psp_load_u8(reg(R_S0) + NET_JOB_STEP) + 1);
  for (u32 k = 0; k < NET_JOIN_PARAMS_SIZE; ++k) {
    psp_store_u8(reg(R_SP) + PARAMS_COPY + k, psp_load_u8(NETWORK_JOIN_PARAMS + k));
  }
  for (u32 k = 0; k < NET_STATUS_RECORD_SIZE; k += 4) {
    psp_store_u32(reg(R_SP) + STATUS_COPY + k, psp_load_u32(NET_SESSION_STATUS + k));
  }
  KIT_CALL_NOADDR(2, netsess_pending_free_count);
  if (reg(R_V0) == 0) {
    request_fail(reg(R_S0), NET_CODE_NO_PENDING);
  } else {
    reg(R_A0) = reg(R_SP) + HEADER_COPY;
    reg(R_A1) = reg(R_SP) + STATUS_COPY;
    reg(R_A2) = reg(R_SP) + PARAMS_COPY;
    reg(R_A3) = psp_load_u16(reg(R_SP) + STATUS_COPY + NET_STATUS_RECORD_SERIAL);
    KIT_CALL_NOADDR(3, netsess_send_join_request);
    NETSESS_REQUEST_PENDING(9, NET_STATE_JOINING, netsess_join_reply);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b4528 netsess_join_wait: a0 the job.
KIT_BODY(netsess_join_wait) {
  KIT_ENTER(netsess_join_wait);
  wait_step(reg(R_A0));
  KIT_RETURN();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA_S0{16, {{R_RA, 12}, {R_S0, 8}}};

// 0x088b455c netsess_join_succeed: a0 the job (s0). Frame 16: s0 +8, ra +12.
KIT_ENTRIES(netsess_join_succeed);
KIT_BODY(netsess_join_succeed) {
  KIT_BEGIN(netsess_join_succeed);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = NET_STATE_IN_SESSION;
  KIT_CALL_NOADDR(1, netsess_state_set);
  reg(R_A0) = NET_LOBBY_STATE;
  KIT_CALL_NOADDR(2, netsess_keepalive_add);
  psp_store_u32(NET_OWN_FLAG, 0);
  psp_store_u8(NET_LIST_RECEIVED, 0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  KIT_FRAME_CLOSE();
  KIT_TAIL(netsess_op_finish);
  KIT_END();
}

// 0x088b45b0 netsess_join_fail: a0 the job (s0). Frame 16 as the success's.
KIT_ENTRIES(netsess_join_fail);
KIT_BODY(netsess_join_fail) {
  KIT_BEGIN(netsess_join_fail);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = NET_STATE_IDLE;
  KIT_CALL_NOADDR(1, netsess_state_set);
  reg(R_A0) = NET_SESSION_STATUS;
  reg(R_A1) = 0;
  reg(R_A2) = NET_STATUS_RECORD_SIZE;
  KIT_CALL_NOADDR(2, memset);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0xFFFF;
  reg(R_A2) = psp_load_u16(reg(R_S0) + NET_JOB_ERROR);
  KIT_FRAME_CLOSE();
  KIT_TAIL(netsess_op_finish);
  KIT_END();
}

// 0x088b45fc netsess_join_reply: a0 the result record; works on job 8 by its address.
KIT_ENTRIES(netsess_join_reply);
KIT_BODY(netsess_join_reply) {
  KIT_BEGIN(netsess_join_reply);
  NETSESS_JOB_REPLY(net_job(NET_JOB_JOIN), netsess_join_succeed, netsess_join_fail);
  KIT_END();
}

// ---- Job 9, the leave.

// 0x088b4670 netsess_leave_job
KIT_ENTRIES(netsess_leave_job);
KIT_BODY(netsess_leave_job) {
  KIT_BEGIN(netsess_leave_job);
  NETSESS_JOB_HANDLER(net_job(NET_JOB_LEAVE), netsess_leave_steps, netsess_leave_succeed, netsess_leave_fail);
  KIT_END();
}

// 0x088b46ec netsess_leave_steps: a0 the job.
KIT_ENTRIES(netsess_leave_steps);
KIT_BODY(netsess_leave_steps) {
  KIT_BEGIN(netsess_leave_steps);
  NETSESS_JOB_STEPS2(netsess_leave_request, netsess_leave_wait);
  KIT_END();
}

// 0x088b4738 netsess_leave_request: a0 the job. The request names the own status record's
// owner and serial.
KIT_ENTRIES(netsess_leave_request);
KIT_BODY(netsess_leave_request) {
  KIT_BEGIN(netsess_leave_request);
  KIT_FRAME_OPEN(REQUEST_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  KIT_CALL_NOADDR(1, netmsg_tx_buffer);
  reg(R_S1) = reg(R_V0);
  psp_store_u8(reg(R_S0) + NET_JOB_STEP, psp_load_u8(reg(R_S0) + NET_JOB_STEP) + 1);
  KIT_CALL_NOADDR(2, netsess_pending_free_count);
  if (reg(R_V0) == 0) {
    request_fail(reg(R_S0), NET_CODE_NO_PENDING);
  } else {
    reg(R_A0) = reg(R_SP) + HEADER_COPY;
    reg(R_A1) = NET_SESSION_STATUS;
    reg(R_A2) = psp_load_u16(NET_SESSION_STATUS + NET_STATUS_RECORD_SERIAL);
    KIT_CALL_NOADDR(3, netsess_send_leave_request);
    NETSESS_REQUEST_PENDING(9, NET_STATE_LEAVING, netsess_leave_reply);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b4824 netsess_leave_wait: a0 the job.
KIT_BODY(netsess_leave_wait) {
  KIT_ENTER(netsess_leave_wait);
  wait_step(reg(R_A0));
  KIT_RETURN();
}

// 0x088b4858 netsess_leave_succeed: a0 the job (s0). Frame 16: s0 +8, ra +12.
KIT_ENTRIES(netsess_leave_succeed);
KIT_BODY(netsess_leave_succeed) {
  KIT_BEGIN(netsess_leave_succeed);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = NET_STATE_IDLE;
  KIT_CALL_NOADDR(1, netsess_state_set);
  reg(R_A0) = NET_SESSION_STATUS;
  reg(R_A1) = 0;
  reg(R_A2) = NET_STATUS_RECORD_SIZE;
  KIT_CALL_NOADDR(2, memset);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  KIT_FRAME_CLOSE();
  KIT_TAIL(netsess_op_finish);
  KIT_END();
}

// 0x088b48a4 netsess_leave_fail: a0 the job (s0); back in the session. Frame 16 as above.
KIT_ENTRIES(netsess_leave_fail);
KIT_BODY(netsess_leave_fail) {
  KIT_BEGIN(netsess_leave_fail);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = NET_STATE_IN_SESSION;
  KIT_CALL_NOADDR(1, netsess_state_set);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0xFFFF;
  reg(R_A2) = psp_load_u16(reg(R_S0) + NET_JOB_ERROR);
  KIT_FRAME_CLOSE();
  KIT_TAIL(netsess_op_finish);
  KIT_END();
}

// 0x088b48dc netsess_leave_reply: a0 the result record; works on job 9 by its address.
KIT_ENTRIES(netsess_leave_reply);
KIT_BODY(netsess_leave_reply) {
  KIT_BEGIN(netsess_leave_reply);
  NETSESS_JOB_REPLY(net_job(NET_JOB_LEAVE), netsess_leave_succeed, netsess_leave_fail);
  KIT_END();
}

}  // namespace game::eboot
