// The lobby's requests: the job starters of the scan, join, leave and announcement jobs, the
// data sends and the host reply, each reporting its outcome to the caller's callback with one
// argument word passed back unchanged. Every request but the send to all returns 0 at once.
// Only with the CPU token.
#include "game/kit/prelude.h"

#include "game/eboot/netsess/net_link_state.h"

namespace game::eboot {
namespace {

constexpr u32 CODE_BUSY = 0x8005;
constexpr u32 CODE_NO_TARGET = 0x8000;
constexpr u32 JOIN_TARGET_SIZE = 12;

// The 32-byte frame of the requests: the out record at sp+0, s1 at +20, s0 at +24, ra at +28.
constexpr kit::frame_layout REQUEST_FRAME{32, {{R_RA, 28}, {R_S0, 24}, {R_S1, 20}}};

}  // namespace

// A job starter: slot SLOT with step routine STEP for the callback a0 (s0) and argument a1
// (s1); a busy slot reports 0x8005 at once.
#define NETSESS_JOB_REQUEST(SLOT, STEP)           \
  KIT_FRAME_OPEN(REQUEST_FRAME);                  \
  reg(R_S0) = reg(R_A0);                          \
  reg(R_S1) = reg(R_A1);                          \
  reg(R_A0) = (SLOT);                             \
  reg(R_A1) = STEP::address;                      \
  reg(R_A2) = reg(R_S0);                          \
  reg(R_A3) = reg(R_S1);                          \
  KIT_CALL_NOADDR(1, netsess_op_start);           \
  if (reg(R_V0) != 0) {                           \
    reg(R_A0) = CODE_BUSY;                        \
    reg(R_A1) = reg(R_S0);                        \
    reg(R_A2) = reg(R_S1);                        \
    KIT_CALL_NOADDR(2, netsess_report_result);    \
  }                                               \
  reg(R_V0) = 0;                                  \
  KIT_FRAME_RETURN()

// 0x088b06c0 netsess_scan_begin: a0 callback, a1 argument -> v0 0; job 1.
KIT_ENTRIES(netsess_scan_begin);
KIT_BODY(netsess_scan_begin) {
  KIT_BEGIN(netsess_scan_begin);
  NETSESS_JOB_REQUEST(1, netjob_scan_step);
  KIT_END();
}

// 0x088b0938 netsess_leave_begin: a0 callback, a1 argument -> v0 0; job 3.
KIT_ENTRIES(netsess_leave_begin);
KIT_BODY(netsess_leave_begin) {
  KIT_BEGIN(netsess_leave_begin);
  NETSESS_JOB_REQUEST(3, netjob_leave_step);
  KIT_END();
}

// 0x088b0d58 netsess_announce_begin: a0 callback, a1 argument -> v0 0; job 4.
KIT_ENTRIES(netsess_announce_begin);
KIT_BODY(netsess_announce_begin) {
  KIT_BEGIN(netsess_announce_begin);
  NETSESS_JOB_REQUEST(4, netjob_announce_step);
  KIT_END();
}

// 0x088b089c netsess_join_begin: a0 the 12-byte group entry (s0), a1 callback (s1), a2 argument
// (s2) -> v0 0; job 2. The target is stored only once the slot is claimed, before any step
// can run. 16-byte frame: s2 at +0, s1 at +4, s0 at +8, ra at +12.
constexpr kit::frame_layout NETSESS_JOIN_BEGIN_FRAME{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}, {R_S2, 0}}};
KIT_ENTRIES(netsess_join_begin, inner(0x088b08e8), inner(0x088b0910), inner(0x088b0920));
KIT_BODY(netsess_join_begin) {
  KIT_BEGIN(netsess_join_begin);
  KIT_FRAME_OPEN(NETSESS_JOIN_BEGIN_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_A0) = 2;
  reg(R_A1) = netjob_join_step::address;
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S2);
  KIT_CALL_NOADDR(1, netsess_op_start);
  if (reg(R_V0) == 0) {
    reg(R_T0) = JOIN_TARGET_SIZE / 2;  // pairs left
    reg(R_T1) = reg(R_S0);
    reg(R_T2) = NET_JOIN_TARGET;
    do {
      KIT_LABEL(0x088b08e8);  // netsess_join_begin_loop
      psp_store_u8(reg(R_T2), psp_load_u8(reg(R_T1)));
      psp_store_u8(reg(R_T2) + 1, psp_load_u8(reg(R_T1) + 1));
      reg(R_T1) += 2;
      reg(R_T2) += 2;
      reg(R_T0) -= 1;
    } while (kit::as_signed(reg(R_T0)) > 0);
  } else {
    KIT_LABEL(0x088b0910);  // netsess_join_begin_fail
    reg(R_A0) = CODE_BUSY;
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = reg(R_S2);
    KIT_CALL_NOADDR(2, netsess_report_result);
  }
  reg(R_V0) = 0;
  KIT_LABEL(0x088b0920);  // netsess_join_begin_ret
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b099c netsess_data_send_all: a0 data record -> v0 the send's result; no notice.
KIT_BODY(netsess_data_send_all) {
  KIT_ENTER(netsess_data_send_all);
  KIT_TAIL(netsess_broadcast_type10);
}

// 0x088b09d0 netsess_data_send_to: a0 the peer's address (s2), a1 data record (s3), a2 callback
// (s0), a3 argument (s1) -> v0 0. An all-zero address reports 0x8000 and sends nothing; a
// failed send still reports 0. 40-byte frame: the out record at sp+0, s3 at +20, s2 at +24, s1
// at +28, s0 at +32, ra at +36.
constexpr kit::frame_layout NETSESS_DATA_SEND_TO_FRAME{
    40, {{R_RA, 36}, {R_S0, 32}, {R_S1, 28}, {R_S2, 24}, {R_S3, 20}}};
KIT_ENTRIES(netsess_data_send_to);
KIT_BODY(netsess_data_send_to) {
  KIT_BEGIN(netsess_data_send_to);
  KIT_FRAME_OPEN(NETSESS_DATA_SEND_TO_FRAME);
  reg(R_S0) = reg(R_A2);
  reg(R_S1) = reg(R_A3);
  reg(R_S2) = reg(R_A0);
  reg(R_S3) = reg(R_A1);
  KIT_CALL_NOADDR(1, net_addr_is_set);
  if (reg(R_V0) == 0) {
    reg(R_A0) = CODE_NO_TARGET;
  } else {
    reg(R_A0) = reg(R_SP);
    reg(R_A1) = reg(R_S2);
    reg(R_A2) = reg(R_S3);
    KIT_CALL_NOADDR(2, netsess_send_type12);
    reg(R_A0) = 0;
  }
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = reg(R_S1);
  KIT_CALL_NOADDR(3, netsess_report_result);
  reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b0dbc netsess_host_reply_begin: a0 callback (s0), a1 argument (s1) -> v0 0; kind 7 to
// the default target, then code 0 whatever the send did.
KIT_ENTRIES(netsess_host_reply_begin);
KIT_BODY(netsess_host_reply_begin) {
  KIT_BEGIN(netsess_host_reply_begin);
  KIT_FRAME_OPEN(REQUEST_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_A0) = reg(R_SP);
  KIT_CALL_NOADDR(1, netmsg_send_host_reply);
  reg(R_A0) = 0;
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = reg(R_S1);
  KIT_CALL_NOADDR(2, netsess_report_result);
  reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b0e04 netsess_notify_ok: a0 callback, a1 argument -> v0 0; code 0 at once.
constexpr kit::frame_layout NETSESS_NOTIFY_OK_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(netsess_notify_ok);
KIT_BODY(netsess_notify_ok) {
  KIT_BEGIN(netsess_notify_ok);
  KIT_FRAME_OPEN(NETSESS_NOTIFY_OK_FRAME);
  reg(R_A2) = reg(R_A1);
  reg(R_A1) = reg(R_A0);
  reg(R_A0) = 0;
  KIT_CALL_NOADDR(1, netsess_report_result);
  reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
