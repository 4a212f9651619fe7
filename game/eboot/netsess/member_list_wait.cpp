// Job 6, the member list wait: on the host it succeeds at once; on a member it succeeds when the
// host's final member list has arrived and fails with 0x8034 (and session state 6) when it has
// not within 150 runs. Only with the CPU token.
#include "game/kit/prelude.h"

#include "game/eboot/netsess/net_job_steps.h"
#include "game/eboot/netsess/net_session_work.h"

namespace game::eboot {
namespace {

constexpr u32 WAIT_TIMER = 150;

void phase_set(u32 job, u32 phase) {
  psp_store_u8(job + NET_JOB_PHASE, phase);
  psp_store_u8(job + NET_JOB_STEP, 0);
}

}  // namespace

// 0x088b3130 netsess_list_wait_job
KIT_ENTRIES(netsess_list_wait_job);
KIT_BODY(netsess_list_wait_job) {
  KIT_BEGIN(netsess_list_wait_job);
  NETSESS_JOB_HANDLER(net_job(NET_JOB_LIST_WAIT), netsess_list_wait_steps, netsess_list_wait_succeed,
                      netsess_list_wait_fail);
  KIT_END();
}

// 0x088b31ac netsess_list_wait_steps: a0 the job.
KIT_ENTRIES(netsess_list_wait_steps);
KIT_BODY(netsess_list_wait_steps) {
  KIT_BEGIN(netsess_list_wait_steps);
  NETSESS_JOB_STEPS2(netsess_list_wait_begin, netsess_list_wait_poll);
  KIT_END();
}

// 0x088b31f8 netsess_list_wait_begin: a0 the job. The host has its list: phase 1 at once.
KIT_BODY(netsess_list_wait_begin) {
  KIT_ENTER(netsess_list_wait_begin);
  if (psp_load_u8(NET_IS_HOST) != 0) {
    phase_set(reg(R_A0), psp_load_u8(reg(R_A0) + NET_JOB_PHASE) + 1);
  } else {
    psp_store_u8(reg(R_A0) + NET_JOB_STEP, psp_load_u8(reg(R_A0) + NET_JOB_STEP) + 1);
    psp_store_u32(reg(R_A0) + NET_JOB_COUNTDOWN, WAIT_TIMER);
  }
  KIT_RETURN();
}

// 0x088b3234 netsess_list_wait_poll: a0 the job (s0). The flag is tested before the timer, so a
// list that arrives in the run the timer would expire still counts. Frame 16: s0 +8, ra +12.
constexpr kit::frame_layout NETSESS_LIST_WAIT_POLL_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(netsess_list_wait_poll);
KIT_BODY(netsess_list_wait_poll) {
  KIT_BEGIN(netsess_list_wait_poll);
  KIT_FRAME_OPEN(NETSESS_LIST_WAIT_POLL_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(NET_LIST_RECEIVED) != 0) {
    phase_set(reg(R_S0), psp_load_u8(reg(R_S0) + NET_JOB_PHASE) + 1);
  } else {
    psp_store_u32(reg(R_S0) + NET_JOB_COUNTDOWN, psp_load_u32(reg(R_S0) + NET_JOB_COUNTDOWN) - 1);
    if (kit::as_signed(psp_load_u32(reg(R_S0) + NET_JOB_COUNTDOWN)) < 0) {
      phase_set(reg(R_S0), 2);
      reg(R_A0) = NET_STATE_LIST_LATE;
      KIT_CALL_NOADDR(1, netsess_state_set);
      psp_store_u16(reg(R_S0) + NET_JOB_ERROR, NET_CODE_LIST_LATE);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b32a0 netsess_list_wait_succeed: a0 the job.
KIT_BODY(netsess_list_wait_succeed) {
  KIT_ENTER(netsess_list_wait_succeed);
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  KIT_TAIL(netsess_op_finish);
}

// 0x088b32ac netsess_list_wait_fail: a0 the job; its code.
KIT_BODY(netsess_list_wait_fail) {
  KIT_ENTER(netsess_list_wait_fail);
  reg(R_A1) = 0xFFFF;
  reg(R_A2) = psp_load_u16(reg(R_A0) + NET_JOB_ERROR);
  KIT_TAIL(netsess_op_finish);
}

}  // namespace game::eboot
