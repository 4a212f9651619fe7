// Job 7, the session scan: the tables cleared (the host entering its own session), one scan
// query sent, 91 runs of waiting while the answers come in, then success. Only with the CPU
// token.
#include "game/kit/prelude.h"

#include "game/eboot/netsess/net_job_steps.h"
#include "game/eboot/netsess/net_session_work.h"

namespace game::eboot {
namespace {

constexpr u32 SCAN_TIMER = 90;

void step_next(u32 job) { psp_store_u8(job + NET_JOB_STEP, psp_load_u8(job + NET_JOB_STEP) + 1); }

}  // namespace

// 0x088b403c netsess_scan_job
KIT_ENTRIES(netsess_scan_job);
KIT_BODY(netsess_scan_job) {
  KIT_BEGIN(netsess_scan_job);
  NETSESS_JOB_HANDLER(net_job(NET_JOB_SCAN), netsess_scan_steps, netsess_scan_job_succeed, netsess_scan_job_fail);
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA{16, {{R_RA, 12}}};

// 0x088b40b8 netsess_scan_steps: a0 the job; step 0 clears, 1 sends, 2 waits.
KIT_ENTRIES(netsess_scan_steps);
KIT_BODY(netsess_scan_steps) {
  KIT_BEGIN(netsess_scan_steps);
  KIT_FRAME_OPEN(FRAME16_RA);
  reg(R_V1) = psp_load_u8(reg(R_A0) + NET_JOB_STEP);
  if (reg(R_V1) == 0) {
    KIT_CALL_NOADDR(1, netsess_scan_job_begin);
  } else if (reg(R_V1) == 1) {
    KIT_CALL_NOADDR(2, netsess_scan_broadcast);
  } else if (reg(R_V1) == 2) {
    KIT_CALL_NOADDR(3, netsess_job_timer_step);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b4120 netsess_scan_job_begin: a0 the job.
KIT_ENTRIES(netsess_scan_job_begin);
KIT_BODY(netsess_scan_job_begin) {
  KIT_BEGIN(netsess_scan_job_begin);
  KIT_FRAME_OPEN(FRAME16_RA);
  step_next(reg(R_A0));
  reg(R_A0) = NETWORK_SCAN_AREA;
  reg(R_A1) = 0;
  reg(R_A2) = NETWORK_SCAN_AREA_SIZE;
  KIT_CALL_NOADDR(1, memset);
  reg(R_A0) = NET_SESSION_LIST;
  reg(R_A1) = 0;
  reg(R_A2) = NET_TABLE_SLOTS * NET_STATUS_RECORD_SIZE;
  KIT_CALL_NOADDR(2, memset);
  if (psp_load_u8(NET_IS_HOST) != 0) {
    reg(R_A0) = NET_SESSION_STATUS;
    KIT_CALL_NOADDR(3, netsess_info_add);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b4184 netsess_scan_broadcast: a0 the job. The query's result is not tested: the scan
// runs its full time either way. Frame 48: the header copy at +16, ra at +44.
constexpr kit::frame_layout NETSESS_SCAN_BROADCAST_FRAME{48, {{R_RA, 44}}};
KIT_ENTRIES(netsess_scan_broadcast);
KIT_BODY(netsess_scan_broadcast) {
  KIT_BEGIN(netsess_scan_broadcast);
  KIT_FRAME_OPEN(NETSESS_SCAN_BROADCAST_FRAME);
  step_next(reg(R_A0));
  psp_store_u32(reg(R_A0) + NET_JOB_COUNTDOWN, SCAN_TIMER);
  reg(R_A0) = reg(R_SP) + 16;
  KIT_CALL_NOADDR(1, netsess_send_scan_query);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
