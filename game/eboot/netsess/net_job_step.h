// The shape every job step routine of the session layer shares: the slot's fixed record, nothing
// while the slot is free, then by the outcome byte the running step, the success or the failure
// finisher; and the running step by the step byte. Only inside a KIT body; the macros use the
// call numbers 1 to 3 and a 16-byte frame (ra at +12, s0 at +8).
#pragma once

#include "game/eboot/netsess/net_link_state.h"

inline constexpr kit::frame_layout NETJOB_STEP_BY_OUTCOME_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
#define NETJOB_STEP_BY_OUTCOME(RECORD, RUNNING, SUCCEEDED, FAILED)  \
  KIT_FRAME_OPEN(NETJOB_STEP_BY_OUTCOME_FRAME);                      \
  kit::reg(R_S0) = (RECORD);                                         \
  if (psp_load_u8(kit::reg(R_S0) + NET_JOB_ACTIVE) != 0) {           \
    kit::reg(R_A0) = kit::reg(R_S0);                                 \
    kit::reg(R_V1) = psp_load_u8(kit::reg(R_S0) + NET_JOB_PHASE);  \
    if (kit::reg(R_V1) == 0) {                                       \
      KIT_CALL_NOADDR(1, RUNNING);                                   \
    } else if (kit::reg(R_V1) == 1) {                                \
      KIT_CALL_NOADDR(2, SUCCEEDED);                                 \
    } else if (kit::reg(R_V1) == 2) {                                \
      KIT_CALL_NOADDR(3, FAILED);                                    \
    }                                                                \
  }                                                                  \
  KIT_FRAME_RETURN()

inline constexpr kit::frame_layout NETJOB_RUN_BY_STEP_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
// a0 = the job record: step 0 runs FIRST, step 1 runs WAIT, any other step nothing.
#define NETJOB_RUN_BY_STEP(FIRST, WAIT)                          \
  KIT_FRAME_OPEN(NETJOB_RUN_BY_STEP_FRAME);                      \
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_A0) + NET_JOB_STEP);   \
  if (kit::reg(R_V1) == 0) {                                     \
    KIT_CALL_NOADDR(1, FIRST);                                   \
  } else if (kit::reg(R_V1) == 1) {                              \
    KIT_CALL_NOADDR(2, WAIT);                                    \
  }                                                              \
  KIT_FRAME_RETURN()
