// The table of eleven running network operations (NetAsyncOp, the job table): claiming an
// entry for a kind, driving every running entry once per tick, and ending an entry with its
// result. The step functions and callbacks are the request routines'. Only with the CPU token.
#include "game/kit/prelude.h"

#include "game/eboot/netsess/net_session_work.h"

namespace game::eboot {
// 0x088b6f64 netsess_op_start: a0 index (low 16 bits, not bounded), a1 step function, a2
// callback, a3 user word -> v0 0 when claimed, -1 when the entry is in use. Frame 32: the entry
// in s0 (+16), a1 to a3 in s1 (+20), s2 (+24) and s3 (+12), ra at +28.
constexpr kit::frame_layout NETSESS_OP_START_FRAME{32, {{R_RA, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}, {R_S3, 12}}};
KIT_ENTRIES(netsess_op_start);
KIT_BODY(netsess_op_start) {
  KIT_BEGIN(netsess_op_start);
  reg(R_V1) = NET_JOBS + NET_JOB_SIZE * (reg(R_A0) & 0xFFFF);
  if (psp_load_u8(reg(R_V1) + NET_JOB_ACTIVE) != 0) {
    reg(R_V0) = 0xFFFFFFFF;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(NETSESS_OP_START_FRAME);
  reg(R_S0) = reg(R_V1);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  reg(R_A2) = NET_JOB_SIZE;
  KIT_CALL_NOADDR(1, memset);
  psp_store_u8(reg(R_S0) + NET_JOB_ACTIVE, 1);
  psp_store_u32(reg(R_S0) + NET_JOB_CALLBACK, reg(R_S2));
  psp_store_u32(reg(R_S0) + NET_JOB_HANDLER, reg(R_S1));
  psp_store_u32(reg(R_S0) + NET_JOB_USER_WORD, reg(R_S3));
  reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b7004 netsess_op_tick: calls the step function of every entry whose in-use byte is
// exactly 1. A step may end its own operation or start another; the loop goes on with the next
// index. Frame 16: the index in s0 (+0), ra at +12.
constexpr kit::frame_layout NETSESS_OP_TICK_FRAME{16, {{R_RA, 12}, {R_S0, 0}}};
KIT_ENTRIES(netsess_op_tick, inner(0x088b7020));
KIT_BODY(netsess_op_tick) {
  KIT_BEGIN(netsess_op_tick);
  KIT_FRAME_OPEN(NETSESS_OP_TICK_FRAME);
  reg(R_S0) = 0;
  do {
    KIT_LABEL(0x088b7020);  // the entry loop: s0 the index
    reg(R_V1) = NET_JOBS + NET_JOB_SIZE * reg(R_S0);
    if (psp_load_u8(reg(R_V1) + NET_JOB_ACTIVE) == 1 && psp_load_u32(reg(R_V1) + NET_JOB_HANDLER) != 0) {
      KIT_CALL_TO_NOADDR(1, psp_load_u32(reg(R_V1) + NET_JOB_HANDLER));
    }
    reg(R_S0) += 1;
  } while (reg(R_S0) < NET_JOB_COUNT);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b7078 netsess_op_finish: a0 the entry, a1 result byte, a2 code. The entry is free before
// its callback runs, so the callback may claim it again. An entry claimed with a callback of 0
// reports to no one: calling address 0 would end the run, so that call is skipped. Frame 32:
// the NetJobResult at +0, ra at +28; v0 is what the callback left.
constexpr kit::frame_layout NETSESS_OP_FINISH_FRAME{32, {{R_RA, 28}}};
KIT_ENTRIES(netsess_op_finish);
KIT_BODY(netsess_op_finish) {
  KIT_BEGIN(netsess_op_finish);
  KIT_FRAME_OPEN(NETSESS_OP_FINISH_FRAME);
  for (u32 k = 0; k < NET_JOB_RESULT_SIZE; k += 4) psp_store_u32(reg(R_SP) + k, 0);
  psp_store_u8(reg(R_A0) + NET_JOB_ACTIVE, 0);
  psp_store_u8(reg(R_A0) + NET_JOB_PHASE, 0);
  psp_store_u8(reg(R_A0) + NET_JOB_STEP, 0);
  psp_store_u8(reg(R_SP) + NET_JOB_RESULT_RESULT, reg(R_A1));
  psp_store_u16(reg(R_SP) + NET_JOB_RESULT_CODE, reg(R_A2));
  psp_store_u32(reg(R_SP) + NET_JOB_RESULT_WORD, psp_load_u32(reg(R_A0) + NET_JOB_USER_WORD));
  reg(R_T9) = psp_load_u32(reg(R_A0) + NET_JOB_CALLBACK);
  if (reg(R_T9) != 0) {
    reg(R_A0) = reg(R_SP);
    KIT_CALL_TO_NOADDR(1, reg(R_T9));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
