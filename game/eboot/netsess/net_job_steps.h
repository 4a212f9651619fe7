// The shape the session jobs' handlers and step dispatchers share: a handler takes its own job
// record (whatever the runner passes), does nothing while it is inactive, and runs its phase's
// routine (0 the steps, 1 success, 2 failure; other phases nothing); a step dispatcher runs the
// routine of the job's step. Only with the CPU token.
#pragma once

#include "game/eboot/netsess/net_session_work.h"

inline constexpr kit::frame_layout NETSESS_JOB_HANDLER_FRAME{16, {{R_RA, 12}}};
// A job handler: JOB its record; STEPS, SUCCEED and FAIL the phase routines (16-byte frame, ra
// at +12).
#define NETSESS_JOB_HANDLER(JOB, STEPS, SUCCEED, FAIL)                    \
  KIT_FRAME_OPEN(NETSESS_JOB_HANDLER_FRAME);                              \
  kit::reg(R_A0) = (JOB);                                                 \
  if (psp_load_u8(kit::reg(R_A0) + NET_JOB_ACTIVE) != 0) {           \
    kit::reg(R_V1) = psp_load_u8(kit::reg(R_A0) + NET_JOB_PHASE);    \
    if (kit::reg(R_V1) == 0) {                                            \
      KIT_CALL_NOADDR(1, STEPS);                                          \
    } else if (kit::reg(R_V1) == 1) {                                     \
      KIT_CALL_NOADDR(2, SUCCEED);                                        \
    } else if (kit::reg(R_V1) == 2) {                                     \
      KIT_CALL_NOADDR(3, FAIL);                                           \
    }                                                                     \
  }                                                                       \
  KIT_FRAME_RETURN()

inline constexpr kit::frame_layout NETSESS_JOB_STEPS2_FRAME{16, {{R_RA, 12}}};
// A step dispatcher for two steps: a0 the job, passed on.
#define NETSESS_JOB_STEPS2(STEP0, STEP1)                                  \
  KIT_FRAME_OPEN(NETSESS_JOB_STEPS2_FRAME);                               \
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_A0) + NET_JOB_STEP);       \
  if (kit::reg(R_V1) == 0) {                                              \
    KIT_CALL_NOADDR(1, STEP0);                                            \
  } else if (kit::reg(R_V1) == 1) {                                       \
    KIT_CALL_NOADDR(2, STEP1);                                            \
  }                                                                       \
  KIT_FRAME_RETURN()
