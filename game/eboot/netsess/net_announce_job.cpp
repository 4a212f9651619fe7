// The host announcement, job slot 4: from session mode 1 it sends the own host information
// once and waits 90 passes for an answer (which fails the job with 0x8072); from any other mode
// it sets mode 1 and succeeds at once. The step routine works on the slot's fixed record.
// Only with the CPU token, inside the job runner's pass.
#include "game/kit/prelude.h"

#include "game/eboot/netsess/net_job_step.h"
#include "game/eboot/netsess/net_link_state.h"
#include "game/kit/split_frame_close.h"

namespace game::eboot {
namespace {

constexpr u32 ANNOUNCE_JOB = NET_JOBS + 4 * NET_JOB_SIZE;
constexpr u32 ANNOUNCE_WAIT = 90;
constexpr u32 ERROR_SEND_FAILED = 0x8003;
constexpr u32 ERROR_ANSWERED = 0x8072;
static_assert(ANNOUNCE_JOB == 0x09A4401C);

// The first step's 240-byte frame: the NetMember at sp+0, the out record at sp+200, s0 (the
// record) at +232, ra at +236.
constexpr u32 BEGIN_FRAME = 240;
constexpr u32 OUT_AT = 200;

// The 16-byte frame of the dispatchers and the wait: ra at +12, s0 at +8.
constexpr kit::frame_layout SMALL_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};

// One pair of the own record's bytes: a0 pairs left, a1 destination, a2 source.
void copy_pair() {
  psp_store_u8(reg(R_A1), psp_load_u8(reg(R_A2)));
  psp_store_u8(reg(R_A1) + 1, psp_load_u8(reg(R_A2) + 1));
  reg(R_A1) += 2;
  reg(R_A2) += 2;
  reg(R_A0) -= 1;
}

}  // namespace

// 0x088b0f30 netjob_announce_step: slot 4's step routine, by its outcome byte.
KIT_ENTRIES(netjob_announce_step);
KIT_BODY(netjob_announce_step) {
  KIT_BEGIN(netjob_announce_step);
  NETJOB_STEP_BY_OUTCOME(ANNOUNCE_JOB, netjob_announce_run, netjob_finish_ok, netjob_finish_error);
  KIT_END();
}

// 0x088b0fac netjob_announce_run: a0 job record, by its step byte.
KIT_ENTRIES(netjob_announce_run);
KIT_BODY(netjob_announce_run) {
  KIT_BEGIN(netjob_announce_run);
  NETJOB_RUN_BY_STEP(netjob_announce_begin, netjob_announce_wait);
  KIT_END();
}

// 0x088b0ff8 netjob_announce_begin: a0 job record (s0). The member table is cleared and holds
// only the own record before the announcement goes out. The local record is cleared first, so
// the own record's bytes 30-31 and 196-199 that are not copied go in as 0.
constexpr kit::frame_layout NETJOB_ANNOUNCE_BEGIN_FRAME{BEGIN_FRAME, {{R_RA, 236}, {R_S0, 232}}};
KIT_ENTRIES(netjob_announce_begin, inner(0x088b1050), inner(0x088b1098), inner(0x088b10ec),
            inner(0x088b116c), inner(0x088b117c), inner(0x088b1180));
KIT_BODY(netjob_announce_begin) {
  KIT_BEGIN(netjob_announce_begin);
  KIT_FRAME_OPEN(NETJOB_ANNOUNCE_BEGIN_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + NET_JOB_STEP, psp_load_u8(reg(R_S0) + NET_JOB_STEP) + 1);
  psp_store_u8(NET_ANNOUNCE_REPLIED, 0);
  if (psp_load_u8(NET_LINK_STATE) != 1) {
    reg(R_A0) = 1;
    goto set_outcome;
  }
  reg(R_A0) = NET_LINK_STATE + NET_SESSION_CONTEXT_MEMBERS;
  reg(R_A1) = 0;
  reg(R_A2) = NET_MEMBER_SLOTS * NET_MEMBER_SIZE;
  KIT_CALL_NOADDR(1, memset);
  reg(R_A0) = reg(R_SP);
  reg(R_A1) = 0;
  reg(R_A2) = NET_MEMBER_SIZE;
  KIT_CALL_NOADDR(2, memset);
  reg(R_A0) = 3;
  reg(R_A1) = reg(R_SP);
  reg(R_A2) = NET_LOBBY_STATE;
  do {
    KIT_LABEL(0x088b1050);  // netjob_announce_begin_loop1: the address
    copy_pair();
  } while (kit::as_signed(reg(R_A0)) > 0);
  psp_store_u16(reg(R_SP) + NET_MEMBER_ADDRESS_TAIL, psp_load_u16(NET_LOBBY_STATE + NET_MEMBER_ADDRESS_TAIL));
  reg(R_A0) = 9;
  reg(R_A1) = reg(R_SP) + NET_MEMBER_SMALL;
  reg(R_A2) = NET_LOBBY_SMALL;
  do {
    KIT_LABEL(0x088b1098);  // netjob_announce_begin_loop2: the small field
    copy_pair();
  } while (kit::as_signed(reg(R_A0)) > 0);
  psp_store_u16(reg(R_SP) + NET_MEMBER_SMALL_LENGTH, psp_load_u16(NET_LOBBY_STATE + NET_MEMBER_SMALL_LENGTH));
  psp_store_u16(reg(R_SP) + NET_MEMBER_SMALL_TAIL, psp_load_u16(NET_LOBBY_STATE + NET_MEMBER_SMALL_TAIL));
  reg(R_A0) = 80;
  reg(R_A1) = reg(R_SP) + NET_MEMBER_LARGE;
  reg(R_A2) = NET_LOBBY_LARGE;
  do {
    KIT_LABEL(0x088b10ec);  // netjob_announce_begin_loop3: the large field and the rest
    copy_pair();
  } while (kit::as_signed(reg(R_A0)) > 0);
  psp_store_u32(reg(R_SP) + NET_MEMBER_LARGE_LENGTH, psp_load_u32(NET_LOBBY_STATE + NET_MEMBER_LARGE_LENGTH));
  reg(R_A0) = reg(R_SP);
  KIT_CALL_NOADDR(3, netsess_member_store);
  psp_store_u32(reg(R_S0) + NET_JOB_COUNTDOWN, ANNOUNCE_WAIT);
  reg(R_A0) = reg(R_SP) + OUT_AT;
  KIT_CALL_NOADDR(4, netmsg_send_host_info);
  if (psp_load_u8(reg(R_SP) + OUT_AT + 2) == 0) {  // the code's high byte: 0 when nothing went out
    psp_store_u16(reg(R_S0) + NET_JOB_ERROR, ERROR_SEND_FAILED);
    psp_store_u8(reg(R_S0) + NET_JOB_PHASE, 2);
    psp_store_u8(reg(R_S0) + NET_JOB_STEP, 0);
  }
  goto ret;
set_outcome:
  KIT_LABEL(0x088b116c);  // netjob_announce_set_outcome: outcome and mode := a0
  psp_store_u8(reg(R_S0) + NET_JOB_PHASE, reg(R_A0));
  psp_store_u8(reg(R_S0) + NET_JOB_STEP, 0);
  psp_store_u8(NET_LINK_STATE, reg(R_A0));
ret:
  KIT_LABEL(0x088b117c);  // netjob_announce_begin_ret
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x088b1180);  // netjob_announce_begin_pop
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x088b118c netjob_announce_wait: a0 job record (s0). The answer is tested before the
// countdown, so an answer in the pass of the expiry still fails the job.
KIT_ENTRIES(netjob_announce_wait);
KIT_BODY(netjob_announce_wait) {
  KIT_BEGIN(netjob_announce_wait);
  KIT_FRAME_OPEN(SMALL_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(NET_ANNOUNCE_REPLIED) != 0) {
    psp_store_u8(reg(R_S0) + NET_JOB_PHASE, 2);
    psp_store_u8(reg(R_S0) + NET_JOB_STEP, 0);
    psp_store_u16(reg(R_S0) + NET_JOB_ERROR, ERROR_ANSWERED);
  } else {
    psp_store_u32(reg(R_S0) + NET_JOB_COUNTDOWN, kit::sub(psp_load_u32(reg(R_S0) + NET_JOB_COUNTDOWN), 1));
    if (kit::as_signed(psp_load_u32(reg(R_S0) + NET_JOB_COUNTDOWN)) < 0) {
      psp_store_u8(NET_LINK_STATE, 1);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 0;
      reg(R_A2) = 0;
      KIT_CALL_NOADDR(1, netsess_op_finish);  // the job ends in this pass
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b11ec netjob_finish_ok: a0 job record; the job ends with result 0, code 0.
KIT_BODY(netjob_finish_ok) {
  KIT_ENTER(netjob_finish_ok);
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  KIT_TAIL(netsess_op_finish);
}

// 0x088b11f8 netjob_finish_error: a0 job record; the job ends with result 0xFFFF (a notice
// result of 0xFF) and its error code.
KIT_BODY(netjob_finish_error) {
  KIT_ENTER(netjob_finish_error);
  reg(R_A2) = psp_load_u16(reg(R_A0) + NET_JOB_ERROR);
  reg(R_A1) = 0xFFFF;
  KIT_TAIL(netsess_op_finish);
}

}  // namespace game::eboot
