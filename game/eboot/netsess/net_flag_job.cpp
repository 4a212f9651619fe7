// The member-flag job, slot 10: a member sends its flag to the session host (kind 28) and keeps
// the sent message in a request record, which the request pass resends once; the host's answer
// or the time-out ends the job through the request's callback. The step routines work on the
// slot's fixed record. Only with the CPU token.
#include "game/kit/prelude.h"

#include "game/eboot/netsess/net_job_step.h"
#include "game/eboot/netsess/net_link_state.h"
#include "game/kit/split_frame_close.h"

namespace game::eboot {
namespace {

constexpr u32 ERROR_NO_REQUEST = 0x8002;
constexpr u32 ERROR_SEND_FAILED = 0x8003;
static_assert(net_job(NET_JOB_FLAG) == 0x09A4410C && net_job(NET_JOB_FLAG) + NET_JOB_SUBSTEP == 0x09A4412F);

}  // namespace

// 0x088b1a18 netjob_flag_step: slot 10's step routine, by its outcome byte.
KIT_ENTRIES(netjob_flag_step);
KIT_BODY(netjob_flag_step) {
  KIT_BEGIN(netjob_flag_step);
  NETJOB_STEP_BY_OUTCOME(net_job(NET_JOB_FLAG), netjob_flag_run, netjob_flag_finish_ok, netjob_flag_finish_error);
  KIT_END();
}

// 0x088b1a94 netjob_flag_run: a0 job record, by its step byte.
KIT_ENTRIES(netjob_flag_run);
KIT_BODY(netjob_flag_run) {
  KIT_BEGIN(netjob_flag_run);
  NETJOB_RUN_BY_STEP(netjob_flag_begin, netjob_flag_wait);
  KIT_END();
}

// 0x088b1ae0 netjob_flag_begin: a0 job record (s1). The send buffer (s0) goes whole into the
// request record so that the request pass can resend it. 32-byte frame: the out record at
// sp+0, s1 at +20, s0 at +24, ra at +28.
constexpr kit::frame_layout NETJOB_FLAG_BEGIN_FRAME{32, {{R_RA, 28}, {R_S0, 24}, {R_S1, 20}}};
KIT_ENTRIES(netjob_flag_begin, inner(0x088b1b64), inner(0x088b1b8c), inner(0x088b1ba0),
            inner(0x088b1bb0), inner(0x088b1bb4));
KIT_BODY(netjob_flag_begin) {
  KIT_BEGIN(netjob_flag_begin);
  KIT_FRAME_OPEN(NETJOB_FLAG_BEGIN_FRAME);
  reg(R_S1) = reg(R_A0);
  KIT_CALL_NOADDR(1, netmsg_tx_buffer);
  reg(R_S0) = reg(R_V0);
  psp_store_u8(reg(R_S1) + NET_JOB_STEP, psp_load_u8(reg(R_S1) + NET_JOB_STEP) + 1);
  KIT_CALL_NOADDR(2, netsess_pending_free_count);
  if (reg(R_V0) == 0) {
    reg(R_V1) = ERROR_NO_REQUEST;
    goto fail_b;
  }
  reg(R_A0) = reg(R_SP);
  reg(R_A1) = NET_SESSION_STATUS;  // the session host's address
  reg(R_A2) = psp_load_u16(NET_SESSION_STATUS + NET_STATUS_RECORD_SERIAL);
  reg(R_A3) = psp_load_u8(NET_FLAG_REQUESTED);
  KIT_CALL_NOADDR(3, netmsg_send_flag);
  if (psp_load_u8(reg(R_SP) + 2) == 0) {  // the code's high byte: 0 when nothing went out
    reg(R_V1) = ERROR_SEND_FAILED;
    goto fail;
  }
  reg(R_A0) = reg(R_SP);
  reg(R_A1) = netjob_flag_on_reply::address;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(4, netsess_pending_open);
  psp_store_u8(reg(R_V0) + NET_PENDING_REQUEST_RESENDS, 1);
  reg(R_A2) = reg(R_V0) + NET_PENDING_REQUEST_MESSAGE;
  reg(R_A1) = NET_PACKET_BUFFER_SIZE / 4;
  do {
    KIT_LABEL(0x088b1b64);  // netjob_flag_begin_loop
    psp_store_u16(reg(R_A2), psp_load_u16(reg(R_S0)));
    psp_store_u16(reg(R_A2) + 2, psp_load_u16(reg(R_S0) + 2));
    reg(R_S0) += 4;
    reg(R_A2) += 4;
    reg(R_A1) -= 1;
  } while (kit::as_signed(reg(R_A1)) > 0);
  KIT_FRAME_RELOAD_RA();
  goto pop;
fail:
  KIT_LABEL(0x088b1b8c);  // netjob_flag_begin_fail: error code v1, outcome 2
  psp_store_u16(reg(R_S1) + NET_JOB_ERROR, reg(R_V1));
  psp_store_u8(reg(R_S1) + NET_JOB_PHASE, 2);
  psp_store_u8(reg(R_S1) + NET_JOB_STEP, 0);
  goto ret;
fail_b:
  KIT_LABEL(0x088b1ba0);  // netjob_flag_begin_fail_b: the same instructions again
  psp_store_u16(reg(R_S1) + NET_JOB_ERROR, reg(R_V1));
  psp_store_u8(reg(R_S1) + NET_JOB_PHASE, 2);
  psp_store_u8(reg(R_S1) + NET_JOB_STEP, 0);
ret:
  KIT_LABEL(0x088b1bb0);  // netjob_flag_begin_ret
  KIT_FRAME_RELOAD_RA();
pop:
  KIT_LABEL(0x088b1bb4);  // netjob_flag_begin_pop
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x088b1bc4 netjob_flag_wait: a0 job record; the reply byte sets the outcome.
KIT_BODY(netjob_flag_wait) {
  KIT_ENTER(netjob_flag_wait);
  const u32 reply = psp_load_u8(reg(R_A0) + NET_JOB_SUBSTEP);
  if (reply == 1 || reply == 2) {
    psp_store_u8(reg(R_A0) + NET_JOB_PHASE, reply);
    psp_store_u8(reg(R_A0) + NET_JOB_STEP, 0);
  }
  KIT_RETURN();
}

// 0x088b1bf8 netjob_flag_finish_ok: a0 job record; the own flag follows the requested one and
// the job ends with result 0, code 0.
KIT_BODY(netjob_flag_finish_ok) {
  KIT_ENTER(netjob_flag_finish_ok);
  psp_store_u32(NET_OWN_FLAG, psp_load_u8(NET_FLAG_REQUESTED) != 0 ? 1 : 0);
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  KIT_TAIL(netsess_op_finish);
}

// 0x088b1c28 netjob_flag_finish_error: a0 job record; result 0xFFFF and its error code.
KIT_BODY(netjob_flag_finish_error) {
  KIT_ENTER(netjob_flag_finish_error);
  reg(R_A2) = psp_load_u16(reg(R_A0) + NET_JOB_ERROR);
  reg(R_A1) = 0xFFFF;
  KIT_TAIL(netsess_op_finish);
}

// 0x088b1c34 netjob_flag_on_reply: a0 the request's NetNotice (the host's answer or the
// time-out); ends job 10 at once. 32-byte frame: the notice's copy at sp+0, ra at +28.
constexpr kit::frame_layout NETJOB_FLAG_ON_REPLY_FRAME{32, {{R_RA, 28}}};
KIT_ENTRIES(netjob_flag_on_reply);
KIT_BODY(netjob_flag_on_reply) {
  KIT_BEGIN(netjob_flag_on_reply);
  KIT_FRAME_OPEN(NETJOB_FLAG_ON_REPLY_FRAME);
  for (u32 k = 0; k < NET_JOB_RESULT_SIZE; k += 4) psp_store_u32(reg(R_SP) + k, psp_load_u32(reg(R_A0) + k));
  reg(R_A0) = net_job(NET_JOB_FLAG);
  if (psp_load_u8(reg(R_SP) + NET_JOB_RESULT_RESULT) == 0) {
    psp_store_u8(net_job(NET_JOB_FLAG) + NET_JOB_SUBSTEP, 1);
    KIT_CALL_NOADDR(1, netjob_flag_finish_ok);
  } else {
    psp_store_u8(net_job(NET_JOB_FLAG) + NET_JOB_SUBSTEP, 2);
    psp_store_u16(net_job(NET_JOB_FLAG) + NET_JOB_ERROR, psp_load_u16(reg(R_SP) + NET_JOB_RESULT_CODE));
    KIT_CALL_NOADDR(2, netjob_flag_finish_error);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
