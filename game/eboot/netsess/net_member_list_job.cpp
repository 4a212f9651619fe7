// The member-list job, slot 5, on the session host: the step routine and its step table, step 0
// (the session-closed notice and the cleared outgoing list) and step 1 (dismissals of unflagged
// members, the flagged ones taken into the outgoing list and asked for the session-id check).
// The later steps and the finishers are the job's other routines. Only with the CPU token.
#include "game/kit/prelude.h"

#include "game/eboot/netsess/net_job_step.h"
#include "game/eboot/netsess/net_link_state.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {
namespace {

constexpr u32 LIST_JOB = NET_JOBS + 5 * NET_JOB_SIZE;
constexpr u32 STEPS = 6;
constexpr u32 ID_CHECK_WAIT = 60;
constexpr u32 LIST_RETRIES = 3;
constexpr u32 LIST_RECORDS = NET_MEMBER_LIST + 4;
static_assert(LIST_JOB == 0x09A44044);

// Step 1's 40-byte frame: the out record at sp+0, s2 (index) at +24, s1 (taken) at +28, s0 (the
// host member record) at +32, ra at +36.
constexpr u32 COLLECT_FRAME = 40;

}  // namespace

// 0x088b2aac netjob_member_list_step: slot 5's step routine, by its outcome byte.
KIT_ENTRIES(netjob_member_list_step);
KIT_BODY(netjob_member_list_step) {
  KIT_BEGIN(netjob_member_list_step);
  NETJOB_STEP_BY_OUTCOME(LIST_JOB, netjob_member_list_run, netsess_list_job_succeed, netsess_list_job_fail);
  KIT_END();
}

// 0x088b2b28 netjob_member_list_run: a0 job record (s0); step i goes through word i of the game's
// step table to its entry, which runs the step and leaves through the shared tail.
constexpr kit::frame_layout NETJOB_MEMBER_LIST_RUN_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_ENTRIES(netjob_member_list_run, inner(0x088b2b5c), inner(0x088b2b6c), inner(0x088b2b7c),
            inner(0x088b2b8c), inner(0x088b2b9c), inner(0x088b2bac), inner(0x088b2bb4),
            inner(0x088b2bb8));
KIT_BODY(netjob_member_list_run) {
  KIT_BEGIN(netjob_member_list_run);
  KIT_FRAME_OPEN(NETJOB_MEMBER_LIST_RUN_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V1) = psp_load_u8(reg(R_S0) + NET_JOB_STEP);
  if (reg(R_V1) < STEPS) KIT_JUMP(psp_load_u32(NET_MEMBER_LIST_JOB_STEP_TABLE + 4 * reg(R_V1)));
  goto end;
  KIT_LABEL(0x088b2b5c);  // netjob_member_list_case0
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, netjob_member_list_begin);
  goto end;
  KIT_LABEL(0x088b2b6c);  // netjob_member_list_case1
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, netjob_member_list_collect);
  goto end;
  KIT_LABEL(0x088b2b7c);  // netjob_member_list_case2
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, netjob_member_list_wait);
  goto end;
  KIT_LABEL(0x088b2b8c);  // netjob_member_list_case3
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(4, netjob_member_list_compact);
  goto end;
  KIT_LABEL(0x088b2b9c);  // netjob_member_list_case4
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(5, netjob_member_list_send);
  goto end;
  KIT_LABEL(0x088b2bac);  // netjob_member_list_case5
  reg(R_A0) = reg(R_S0);
  KIT_CALL(0x088b2bac, netjob_member_list_repeat);  // resumes at netjob_member_list_case_end
end:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x088b2bb8);  // netjob_member_list_pop
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x088b2bc0 netjob_member_list_begin: step 0, a0 job record (s0). 32-byte frame: the out record
// at sp+0, s0 at +24, ra at +28.
constexpr kit::frame_layout NETJOB_MEMBER_LIST_BEGIN_FRAME{32, {{R_RA, 28}, {R_S0, 24}}};
KIT_ENTRIES(netjob_member_list_begin);
KIT_BODY(netjob_member_list_begin) {
  KIT_BEGIN(netjob_member_list_begin);
  KIT_FRAME_OPEN(NETJOB_MEMBER_LIST_BEGIN_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + NET_JOB_STEP, psp_load_u8(reg(R_S0) + NET_JOB_STEP) + 1);
  psp_store_u32(reg(R_S0) + NET_JOB_RETRIES, LIST_RETRIES);
  psp_store_u8(NET_LIST_TAKEN, 0);
  psp_store_u32(NET_MEMBER_LIST, 0);
  reg(R_A0) = LIST_RECORDS;
  reg(R_A1) = 0;
  reg(R_A2) = NET_MEMBER_SLOTS * NET_MEMBER_SIZE;
  KIT_CALL_NOADDR(1, memset);
  reg(R_A0) = reg(R_SP);
  KIT_CALL_NOADDR(2, netmsg_send_closed);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b2c20 netjob_member_list_collect: step 1, a0 job record. Unflagged members other than
// the host itself are dismissed; flagged ones go into the outgoing list and get the session-id
// check, the host's own record is confirmed at once.
constexpr kit::frame_layout NETJOB_MEMBER_LIST_COLLECT_FRAME{
    COLLECT_FRAME, {{R_RA, 36}, {R_S0, 32}, {R_S1, 28}, {R_S2, 24}}};
KIT_ENTRIES(netjob_member_list_collect, inner(0x088b2c60), inner(0x088b2c98), inner(0x088b2cbc),
            inner(0x088b2d1c), inner(0x088b2d40), inner(0x088b2d44), inner(0x088b2d48));
KIT_BODY(netjob_member_list_collect) {
  KIT_BEGIN(netjob_member_list_collect);
  KIT_FRAME_OPEN(NETJOB_MEMBER_LIST_COLLECT_FRAME);
  psp_store_u8(reg(R_A0) + NET_JOB_STEP, psp_load_u8(reg(R_A0) + NET_JOB_STEP) + 1);
  psp_store_u32(reg(R_A0) + NET_JOB_WORD_16, 0);
  psp_store_u8(reg(R_A0) + NET_JOB_SUBSTEP, 0);
  psp_store_u32(reg(R_A0) + NET_JOB_COUNTDOWN, ID_CHECK_WAIT);
  reg(R_S1) = 0;
  reg(R_S2) = 0;
  reg(R_S0) = NET_HOST_MEMBERS;
  for (;;) {
    KIT_LABEL(0x088b2c60);  // netjob_member_list_collect_loop
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, net_addr_is_set);
    if (reg(R_V0) == 0) goto next;
    if (psp_load_u8(reg(R_S0) + NET_MEMBER_FLAG) == 0) {
      KIT_LABEL(0x088b2d1c);  // netjob_member_list_collect_dismiss
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(2, net_addr_is_not_own);
      if (reg(R_V0) == 1) {
        reg(R_A0) = reg(R_SP);
        reg(R_A1) = reg(R_S0);
        reg(R_A2) = psp_load_u16(NET_SESSION_STATUS + NET_STATUS_RECORD_SERIAL);
        KIT_CALL_NOADDR(3, netmsg_send_dismiss);
      }
      goto next;
    }
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(4, netsess_list_add);  // a new outgoing record with M's address slot, or 0
    if (reg(R_V0) == 0) goto next;
    reg(R_T0) = NET_MEMBER_SMALL_BLOCK / 2;
    reg(R_T1) = reg(R_S0) + NET_MEMBER_SMALL;
    reg(R_T2) = reg(R_V0) + NET_MEMBER_SMALL;
    do {
      KIT_LABEL(0x088b2c98);  // netjob_member_list_collect_copy: the small block
      psp_store_u16(reg(R_T2), psp_load_u16(reg(R_T1)));
      reg(R_T1) += 2;
      reg(R_T2) += 2;
      reg(R_T0) -= 1;
    } while (kit::as_signed(reg(R_T0)) > 0);
    reg(R_T0) = NET_MEMBER_LARGE_BLOCK / 4;
    reg(R_T1) = reg(R_S0) + NET_MEMBER_LARGE;
    reg(R_T2) = reg(R_V0) + NET_MEMBER_LARGE;
    do {
      KIT_LABEL(0x088b2cbc);  // netjob_member_list_collect_copy_rest: the large block and on
      psp_store_u16(reg(R_T2), psp_load_u16(reg(R_T1)));
      psp_store_u16(reg(R_T2) + 2, psp_load_u16(reg(R_T1) + 2));
      reg(R_T1) += 4;
      reg(R_T2) += 4;
      reg(R_T0) -= 1;
    } while (kit::as_signed(reg(R_T0)) > 0);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(5, net_addr_is_not_own);
    reg(R_A0) = reg(R_S0);
    if (reg(R_V0) == 1) {
      reg(R_A0) = reg(R_SP);
      reg(R_A1) = reg(R_S0);
      reg(R_A2) = psp_load_u16(NET_SESSION_STATUS + NET_STATUS_RECORD_SERIAL);
      KIT_CALL_NOADDR(6, netmsg_send_id_check);
    } else {
      KIT_CALL_NOADDR(7, netsess_list_confirm);  // the host's own record
    }
    reg(R_S1) = (reg(R_S1) + 1) & 0xFF;
  next:
    KIT_LABEL(0x088b2d40);  // netjob_member_list_collect_next
    reg(R_S0) += NET_MEMBER_SIZE;
    KIT_LABEL(0x088b2d44);  // netjob_member_list_collect_advance
    reg(R_S2) += 1;
    KIT_LABEL(0x088b2d48);  // netjob_member_list_collect_test
    if (kit::as_signed(reg(R_S2)) >= s32(NET_MEMBER_SLOTS)) break;
  }
  psp_store_u8(NET_LIST_TAKEN, reg(R_S1));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
