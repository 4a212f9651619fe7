// The download dialogs' savedata steps: two loads and two saves, each one savedata operation
// run through the service switch over many frames and polled once per frame, its failures
// shown through the switch's messages, then the dialog moved on or closed.
// Download task thread only.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game/download_task/screens/dialog_step_forms.h"
#include "game/download_task/screens/page_view.h"

namespace game::download_task {
namespace {

using namespace page_view;
using dialog_steps::service_args;

// The savedata step, DlTaskState SAVEDATA_STEP.
constexpr u32 STEP_START = 0, STEP_RUNNING = 1;
constexpr u32 STEP_MESSAGE = static_cast<u32>(-100), STEP_WAIT_END = static_cast<u32>(-110);

constexpr u32 OP_CONFIRM = 4, OP_LOAD = 9, OP_SAVE = 10, OP_SAVE_NEW = 11, OP_POLL = 13, OP_CHECK = 14;
constexpr u32 OP_FAILURE_MESSAGE = 15, OP_REFUSED_MESSAGE = 16, OP_MESSAGE_POLL = 17;
constexpr u32 OP_SAVE_B = 31, OP_SAVE_B_NEW = 32, OP_LOADED_B = 33, OP_SAVED = 35, OP_SAVE_AGAIN = 46;

constexpr u32 RESULT_AGAIN = 2;
constexpr u32 LOAD_NO_DATA = 0x80110307, LOAD_BROKEN_A = 0x80110306, LOAD_BROKEN_B = 0x80110309;
constexpr u32 SAVE_NO_SPACE = 0x80110383;

// The poll record: +0 busy, +4 the result.
constexpr u32 POLL_RESULT = 4;

u32 savedata_step() { return s8_at(ts() + DL_TASK_STATE_SAVEDATA_STEP); }
void set_savedata_step(u32 v) { psp_store_u8(ts() + DL_TASK_STATE_SAVEDATA_STEP, static_cast<u8>(v)); }
void set_dialog(u32 step, u32 code) {
  psp_store_u8(ui() + DL_PAGE_UI_STATE_DIALOG, static_cast<u8>(step));
  psp_store_u8(ts() + DL_TASK_STATE_PANEL_REQUEST, static_cast<u8>(code));
}
void follow_up(u32 step, u32 code) {
  set_dialog(step, code);
  psp_store_u8(ui() + DL_PAGE_UI_STATE_PENDING_LINE, 2);
}

// The load failures' flag: 1, then 0 for the two results that have a follow-up dialog.
void load_failed(u32 flag, u32 result) {
  psp_store_u32(flag, 1);
  if (result == LOAD_BROKEN_A || result == LOAD_BROKEN_B) psp_store_u32(flag, 0);
}

}  // namespace

// The steps' common parts, over the body's call numbers N. POLL: operation 13 into the record at
// sp + OFF; a busy operation ends the frame.
#define SAVEDATA_POLL(N, OFF)                         \
  service_args(OP_POLL, reg(R_SP) + (OFF));           \
  KIT_CALL_NOADDR(N, dl_service_call);                \
  if (psp_load_u32(reg(R_SP) + (OFF)) != 0) break

// The wait for the end of an operation the prompt started: the request dropped, the dialog closed.
#define SAVEDATA_WAIT_END(N, OFF)                     \
  if (savedata_step() == STEP_WAIT_END) {             \
    SAVEDATA_POLL(N##0, OFF);                         \
    KIT_CALL_NOADDR(N##1, dl_download_request_reset); \
    reg(R_A0) = 0;                                    \
    KIT_CALL_NOADDR(N##2, dl_prompt_close);           \
    break;                                            \
  }

// The message over: the follow-up dialog when FOLLOW holds, else the request dropped and closed.
#define SAVEDATA_MESSAGE(N, OFF, FOLLOW, STEP, CODE)     \
  if (savedata_step() == STEP_MESSAGE) {                \
    service_args(OP_MESSAGE_POLL, reg(R_SP) + (OFF));   \
    KIT_CALL_NOADDR(N##0, dl_service_call);             \
    if (psp_load_u32(reg(R_SP) + (OFF)) != 0) break;    \
    if (FOLLOW) {                                       \
      follow_up(STEP, CODE);                            \
    } else {                                            \
      KIT_CALL_NOADDR(N##1, dl_download_request_reset); \
      reg(R_A0) = 0;                                    \
      KIT_CALL_NOADDR(N##2, dl_prompt_close);           \
    }                                                   \
    break;                                              \
  }

// A failure's message: the result's own through operation 15.
#define SAVEDATA_FAILURE_MESSAGE(N, OFF)              \
  set_savedata_step(STEP_MESSAGE);                    \
  service_args(OP_FAILURE_MESSAGE, reg(R_SP) + (OFF)); \
  KIT_CALL_NOADDR(N, dl_service_call)

// A load's success: the check word filled by operation 14; refused data gets the fixed message.
// Leaves the check word's test to the caller's LOADED block.
#define SAVEDATA_LOAD_CHECK(N, CHECK)      \
  service_args(OP_CHECK, CHECK);           \
  KIT_CALL_NOADDR(N##0, dl_service_call);  \
  if (psp_load_u32(CHECK) == 0) {          \
    service_args(OP_REFUSED_MESSAGE, 0);   \
    KIT_CALL_NOADDR(N##1, dl_service_call); \
    set_savedata_step(STEP_MESSAGE);       \
    break;                                 \
  }                                        \
  psp_store_u32(DL_SAVEDATA_ABSENT, 0)

// 0x09a72530 dl_step_savedata_load_a
// 48-byte frame: ra +12; the poll records at +24 (end wait) and +40, the message word at +32.
constexpr kit::frame_layout DL_STEP_SAVEDATA_LOAD_A_FRAME{48, {{R_RA, 12}}};
KIT_BODY(dl_step_savedata_load_a) {
  KIT_BEGIN(dl_step_savedata_load_a);
  KIT_FRAME_OPEN(DL_STEP_SAVEDATA_LOAD_A_FRAME);
  do {
    SAVEDATA_WAIT_END(1, 24);
    SAVEDATA_MESSAGE(2, 32, psp_load_u32(DL_LOAD_CHECK_A) == 0, 24, 21);
    if (savedata_step() == STEP_RUNNING) {
      SAVEDATA_POLL(3, 40);
      const u32 result = psp_load_u32(reg(R_SP) + 40 + POLL_RESULT);
      if (result == 0) {
        SAVEDATA_LOAD_CHECK(4, DL_LOAD_CHECK_A);
      } else if (result == RESULT_AGAIN) {
        set_savedata_step(STEP_START);
        break;
      } else {
        load_failed(DL_LOAD_CHECK_A, result);
        if (result != LOAD_NO_DATA) {
          SAVEDATA_FAILURE_MESSAGE(5, 40);
          break;
        }
        psp_store_u32(DL_SAVEDATA_ABSENT, 1);
      }
      // Loaded, or no savedata yet: the slot choice opens.
      KIT_CALL_NOADDR(6, dl_save_slots_scan);
      service_args(OP_CONFIRM, 0);
      KIT_CALL_NOADDR(7, dl_service_call);
      break;
    }
    if (savedata_step() == STEP_START) {
      service_args(OP_LOAD, 0);
      KIT_CALL_NOADDR(8, dl_service_call);
      set_savedata_step(kit::add(savedata_step(), 1));
    }
  } while (false);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a72c68 dl_step_savedata_load_b
// 48-byte frame as dl_step_savedata_load_a's.
constexpr kit::frame_layout DL_STEP_SAVEDATA_LOAD_B_FRAME{48, {{R_RA, 12}}};
KIT_BODY(dl_step_savedata_load_b) {
  KIT_BEGIN(dl_step_savedata_load_b);
  KIT_FRAME_OPEN(DL_STEP_SAVEDATA_LOAD_B_FRAME);
  do {
    SAVEDATA_WAIT_END(1, 24);
    SAVEDATA_MESSAGE(2, 32, psp_load_u32(DL_LOAD_CHECK_B) == 0, 24, 21);
    if (savedata_step() == STEP_RUNNING) {
      SAVEDATA_POLL(3, 40);
      const u32 result = psp_load_u32(reg(R_SP) + 40 + POLL_RESULT);
      if (result == 0) {
        SAVEDATA_LOAD_CHECK(4, DL_LOAD_CHECK_B);
        set_dialog(38, 14);
        psp_store_u8(ui() + DL_PAGE_UI_STATE_OPTION_LINE, 2);
        service_args(OP_CONFIRM, 0);
        KIT_CALL_NOADDR(5, dl_service_call);
        service_args(OP_LOADED_B, ts() + DL_TASK_STATE_LINK_FLAGS);
        KIT_CALL_NOADDR(6, dl_service_call);
      } else if (result == RESULT_AGAIN) {
        set_savedata_step(STEP_START);
      } else {
        load_failed(DL_LOAD_CHECK_B, result);
        if (result != LOAD_NO_DATA) {
          SAVEDATA_FAILURE_MESSAGE(7, 40);
          break;
        }
        psp_store_u32(DL_SAVEDATA_ABSENT, 1);
        set_dialog(38, 12);
        psp_store_u8(ui() + DL_PAGE_UI_STATE_OPTION_LINE, 2);
        service_args(OP_CONFIRM, 0);
        KIT_CALL_NOADDR(8, dl_service_call);
      }
      break;
    }
    if (savedata_step() == STEP_START) {
      service_args(OP_LOAD, 0);
      KIT_CALL_NOADDR(9, dl_service_call);
      set_savedata_step(kit::add(savedata_step(), 1));
    }
  } while (false);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a72770 dl_step_savedata_save_a
// 64-byte frame: ra +12; the poll records at +28 (end wait) and +44, the message word at +36,
// the save record {slot index, data block, download name} at +52.
constexpr kit::frame_layout DL_STEP_SAVEDATA_SAVE_A_FRAME{64, {{R_RA, 12}}};
KIT_BODY(dl_step_savedata_save_a) {
  KIT_BEGIN(dl_step_savedata_save_a);
  KIT_FRAME_OPEN(DL_STEP_SAVEDATA_SAVE_A_FRAME);
  do {
    SAVEDATA_WAIT_END(1, 28);
    SAVEDATA_MESSAGE(2, 36, psp_load_u32(DL_SAVE_FAIL_A) != 0, 23, 20);
    if (savedata_step() == STEP_RUNNING) {
      SAVEDATA_POLL(3, 44);
      const u32 result = psp_load_u32(reg(R_SP) + 44 + POLL_RESULT);
      if (result == 0) {
        set_dialog(22, 19);
        service_args(OP_SAVED, 0);
        KIT_CALL_NOADDR(4, dl_service_call);
      } else if (result == RESULT_AGAIN) {
        service_args(OP_SAVE_AGAIN, 0);
        KIT_CALL_NOADDR(5, dl_service_call);
      } else {
        psp_store_u32(DL_SAVE_FAIL_A, result == SAVE_NO_SPACE ? 1 : 0);
        SAVEDATA_FAILURE_MESSAGE(6, 44);
      }
      break;
    }
    if (savedata_step() == STEP_START) {
      psp_store_u32(reg(R_SP) + 52, kit::sub(s8_at(ts() + DL_TASK_STATE_SAVE_SLOT), 1));
      psp_store_u32(reg(R_SP) + 56, psp_load_u32(ts() + DL_TASK_STATE_DOWNLOAD_REQUEST));
      psp_store_u32(reg(R_SP) + 60, psp_load_u32(DL_DOWNLOAD_NAME_PTR));
      service_args(psp_load_u32(DL_SAVEDATA_ABSENT) != 0 ? OP_SAVE_NEW : OP_SAVE, reg(R_SP) + 52);
      KIT_CALL_NOADDR(7, dl_service_call);
      set_savedata_step(kit::add(savedata_step(), 1));
    }
  } while (false);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a72fb8 dl_step_savedata_save_b
// 48-byte frame as dl_step_savedata_load_a's.
constexpr kit::frame_layout DL_STEP_SAVEDATA_SAVE_B_FRAME{48, {{R_RA, 12}}};
KIT_BODY(dl_step_savedata_save_b) {
  KIT_BEGIN(dl_step_savedata_save_b);
  KIT_FRAME_OPEN(DL_STEP_SAVEDATA_SAVE_B_FRAME);
  do {
    SAVEDATA_WAIT_END(1, 24);
    SAVEDATA_MESSAGE(2, 32, psp_load_u32(DL_SAVE_FAIL_B) != 0, 23, 20);
    if (savedata_step() == STEP_RUNNING) {
      SAVEDATA_POLL(3, 40);
      const u32 result = psp_load_u32(reg(R_SP) + 40 + POLL_RESULT);
      if (result == 0) {
        set_dialog(40, 19);
        psp_store_u32(ts() + DL_TASK_STATE_LINK_FLAGS,
                      psp_load_u32(ts() + DL_TASK_STATE_LINK_FLAGS) |
                          psp_load_u32(psp_load_u32(ts() + DL_TASK_STATE_DOWNLOAD_REQUEST)));
        service_args(OP_SAVED, 0);
        KIT_CALL_NOADDR(4, dl_service_call);
      } else if (result == RESULT_AGAIN) {
        service_args(OP_SAVE_AGAIN, 0);
        KIT_CALL_NOADDR(5, dl_service_call);
      } else {
        psp_store_u32(DL_SAVE_FAIL_B, result == SAVE_NO_SPACE ? 1 : 0);
        SAVEDATA_FAILURE_MESSAGE(6, 40);
      }
      break;
    }
    if (savedata_step() == STEP_START) {
      service_args(psp_load_u32(DL_SAVEDATA_ABSENT) != 0 ? OP_SAVE_B_NEW : OP_SAVE_B,
                   psp_load_u32(ts() + DL_TASK_STATE_DOWNLOAD_REQUEST));
      KIT_CALL_NOADDR(7, dl_service_call);
      set_savedata_step(kit::add(savedata_step(), 1));
    }
  } while (false);
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef SAVEDATA_POLL
#undef SAVEDATA_WAIT_END
#undef SAVEDATA_MESSAGE
#undef SAVEDATA_FAILURE_MESSAGE
#undef SAVEDATA_LOAD_CHECK

}  // namespace game::download_task
