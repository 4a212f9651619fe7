// Completion callbacks and session events: the report of a request settled at once, the raise
// of a numbered session event through the game's NetEventHandlerTable, and the finish of a
// received message (an event for a notice, the pending request's completion for a reply). Each
// builds its NetJobResult zeroed in its own frame. Only with the CPU token.
#include "game/kit/prelude.h"

#include "game/eboot/netsess/net_session_work.h"

namespace game::eboot {
namespace {

void result_clear(u32 at) {
  for (u32 k = 0; k < NET_JOB_RESULT_SIZE; k += 4) psp_store_u32(at + k, 0);
}

}  // namespace

// A frame several routines below open.
constexpr kit::frame_layout FRAME32_RA{32, {{R_RA, 28}}};

// 0x088b6a08 netsess_report_result: a0 code, a1 callback, a2 user word. Frame 32: the record
// at +0, ra at +28. v0 is what the callback left.
KIT_ENTRIES(netsess_report_result);
KIT_BODY(netsess_report_result) {
  KIT_BEGIN(netsess_report_result);
  if (reg(R_A1) == 0) KIT_RETURN();
  KIT_FRAME_OPEN(FRAME32_RA);
  result_clear(reg(R_SP));
  psp_store_u8(reg(R_SP) + NET_JOB_RESULT_RESULT, (reg(R_A0) & 0x8000) != 0 ? NET_JOB_RESULT_FAILED : NET_JOB_RESULT_OK);
  psp_store_u16(reg(R_SP) + NET_JOB_RESULT_CODE, reg(R_A0));
  psp_store_u32(reg(R_SP) + NET_JOB_RESULT_WORD, reg(R_A2));
  reg(R_T9) = reg(R_A1);
  reg(R_A0) = reg(R_SP);
  KIT_CALL_TO_NOADDR(1, reg(R_T9));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b6a80 netsess_event_raise: a0 event number (low 16 bits). Frame 32 as above.
KIT_ENTRIES(netsess_event_raise);
KIT_BODY(netsess_event_raise) {
  KIT_BEGIN(netsess_event_raise);
  reg(R_A0) &= 0xFFFF;
  if (reg(R_A0) >= NET_EVENT_COUNT) KIT_RETURN();
  if (psp_load_u32(NET_EVENT_LISTENERS + 4 * reg(R_A0)) == 0) KIT_RETURN();
  KIT_FRAME_OPEN(FRAME32_RA);
  result_clear(reg(R_SP));
  psp_store_u8(reg(R_SP) + NET_JOB_RESULT_RESULT, NET_JOB_RESULT_EVENT);
  psp_store_u32(reg(R_SP) + NET_JOB_RESULT_WORD, psp_load_u32(NET_EVENT_ARGUMENTS + 4 * reg(R_A0)));
  psp_store_u16(reg(R_SP) + NET_JOB_RESULT_CODE, reg(R_A0));
  reg(R_T9) = psp_load_u32(NET_EVENT_LISTENERS + 4 * reg(R_A0));  // read again, as the guest does
  reg(R_A0) = reg(R_SP);
  KIT_CALL_TO_NOADDR(1, reg(R_T9));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088b6b14 netsess_message_done: a0 event number (0 = none), kept in s0. Frame 32: the
// record at +0, s0 at +24, ra at +28.
constexpr kit::frame_layout NETSESS_MESSAGE_DONE_FRAME{32, {{R_RA, 28}, {R_S0, 24}}};
KIT_ENTRIES(netsess_message_done);
KIT_BODY(netsess_message_done) {
  KIT_BEGIN(netsess_message_done);
  KIT_FRAME_OPEN(NETSESS_MESSAGE_DONE_FRAME);
  reg(R_S0) = reg(R_A0);
  result_clear(reg(R_SP));
  reg(R_A0) = NET_CLASS_BROADCAST;
  KIT_CALL_NOADDR(1, netsess_rx_class_differs);
  if (reg(R_V0) != 0) {
    reg(R_A0) = NET_CLASS_NOTICE;
    KIT_CALL_NOADDR(2, netsess_rx_class_differs);
  }
  if (reg(R_V0) == 0) {
    if (reg(R_S0) != 0) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(3, netsess_event_raise);
    }
  } else {
    reg(R_A0) = NET_CLASS_REPLY;
    KIT_CALL_NOADDR(4, netsess_rx_class_differs);
    if (reg(R_V0) == 0) {
      reg(R_A0) = 0;
      KIT_CALL_NOADDR(5, netsess_rx_status_flag_differs);
      if (reg(R_V0) == 0) {
        psp_store_u8(reg(R_SP) + NET_JOB_RESULT_RESULT, NET_JOB_RESULT_OK);
        psp_store_u16(reg(R_SP) + NET_JOB_RESULT_CODE, 0);
      } else {
        psp_store_u8(reg(R_SP) + NET_JOB_RESULT_RESULT, NET_JOB_RESULT_FAILED);
        KIT_CALL_NOADDR(6, netsess_rx_flags_get);
        psp_store_u16(reg(R_SP) + NET_JOB_RESULT_CODE, reg(R_V0));
      }
      reg(R_A0) = reg(R_SP);
      KIT_CALL_NOADDR(7, netsess_pending_complete);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
