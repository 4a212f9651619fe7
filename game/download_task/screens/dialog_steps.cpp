// The download confirmation dialogs' steps: the leave prompt and notice, the link-open prompt,
// the continue and cancel notices, the timed notice and the taking of the download file name,
// with the download request's reset. Entered once per frame through the dialog step table.
// Download task thread only.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game/download_task/screens/dialog_step_forms.h"

#include "game_records/download_task/dl_pad_snapshot.h"
#include "game_records/download_task/dl_page_ui_state.h"
#include "game_records/download_task/dl_proc_node.h"
#include "game_records/download_task/dl_task_state.h"
#include "game_records/download_task/globals.h"

namespace game::download_task {
namespace {

// The base pointers are read from memory again at each use, so none is held in a register across a
// call.
u32 ts() { return psp_load_u32(DL_SCREEN_STATE_PTR); }
u32 ui() { return psp_load_u32(DL_PAGE_UI_PTR); }
u32 pressed() { return psp_load_u16(DL_PAD_SNAPSHOTS + DL_PAD_SNAPSHOT_PRESSED); }
// For the operations that take no argument; the request reset loads a1 itself because operation 7
// needs an address there.
void service_args(u32 op) { dialog_steps::service_args(op, 0); }

// Masks for the bits of the PRESSED half-word.
constexpr u32 CROSS = 0x4000, CIRCLE = 0x2000;
constexpr u32 OP_CONFIRM = 4, OP_CANCEL = 5, OP_REQUEST_WORD = 7, OP_LEFT = 36;
using dialog_steps::DECIDED_CANCEL;
using dialog_steps::DECIDED_CONFIRM;
using dialog_steps::decided;
constexpr u32 PAGE_STEP_AFTER_DIALOG = 5;
// dl_step_cancel_notice both writes this PAGE_STATE value and refuses to run while it is set.
constexpr u32 VIEW_FAILURE = 10;
// Counts of step calls, one per frame. The hold lives in a byte, the notice's count in a half-word
// read as signed.
constexpr u32 LEAVE_HOLD = 30, CANCEL_NOTICE_FRAMES = 90;
// The whole length is copied whatever the name's own length, so the source must be readable, and
// the task state's field writable, for 257 bytes.
constexpr u32 NAME_BYTES = 257;
constexpr u32 REQUEST_WORD = 28;  // dl_download_request_reset's frame word

}  // namespace

// 0x09a6b320 dl_download_request_reset
// 32-byte frame: ra +12; the service switch stores the request word's address at +28.
constexpr kit::frame_layout DL_DOWNLOAD_REQUEST_RESET_FRAME{32, {{R_RA, 12}}};
// Asks the service for the address of the request word, keeps that address in the task state and
// zeroes the word behind it, then forgets the chosen link, name and slot. The steps below call it
// whenever a download is given up.
KIT_BODY(dl_download_request_reset) {
  KIT_BEGIN(dl_download_request_reset);
  KIT_FRAME_OPEN(DL_DOWNLOAD_REQUEST_RESET_FRAME);
  reg(R_A0) = OP_REQUEST_WORD;
  // The last word of the 32-byte frame, clear of ra at +12; it must lie inside the frame because
  // the service writes through this pointer.
  reg(R_A1) = reg(R_SP) + REQUEST_WORD;
  KIT_CALL_NOADDR(1, dl_service_call);
  psp_store_u32(ts() + DL_TASK_STATE_DOWNLOAD_REQUEST, psp_load_u32(reg(R_SP) + REQUEST_WORD));
  reg(R_A0) = psp_load_u32(reg(R_SP) + REQUEST_WORD);
  reg(R_A1) = 0;
  reg(R_A2) = 4;
  KIT_CALL_NOADDR(2, eboot::memset);
  // The link-open step sign-extends this field, so 0xFFFF reads back as -1, which is no element's
  // index.
  psp_store_u16(ts() + DL_TASK_STATE_LINK_ELEMENT, 0xFFFF);
  // A zero first byte makes the name an empty string; the bytes after it stay as they were.
  psp_store_u8(ts() + DL_TASK_STATE_DOWNLOAD_NAME, 0);
  psp_store_u8(ts() + DL_TASK_STATE_SAVE_SLOT, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a71ab8 dl_step_prompt_leave
KIT_BODY(dl_step_prompt_leave) {
  KIT_BEGIN(dl_step_prompt_leave);
  KIT_FRAME_OPEN(STEP_FRAME);
  // Any decision other than 1 or 2 changes nothing more, and the prompt runs again next frame.
  PROMPT_DECIDE(1);
  // The decision is still in v0, so it must be tested before another call is made. The second test
  // is reached when the first branch made none.
  if (decided() == DECIDED_CANCEL) {
    reg(R_A0) = 0;
    KIT_CALL_NOADDR(2, dl_prompt_close);
  } else if (decided() == DECIDED_CONFIRM) {
    KIT_CALL_NOADDR(3, dl_view_exit);
    service_args(OP_LEFT);
    KIT_CALL_NOADDR(4, dl_service_call);
    // dl_step_notice_leave counts this byte down before it looks at the pad.
    psp_store_u8(ts() + DL_TASK_STATE_START_COUNTDOWN, LEAVE_HOLD);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a71b38 dl_step_notice_leave
KIT_BODY(dl_step_notice_leave) {
  KIT_BEGIN(dl_step_notice_leave);
  // Written on every call, even during the hold, so a change of LEAVE_KIND shows in the next
  // frame.
  psp_store_u8(ts() + DL_TASK_STATE_PANEL_REQUEST, psp_load_u8(ts() + DL_TASK_STATE_LEAVE_KIND) == 2 ? 11 : 5);
  // The call that brings the count to 0 returns too: with 30 stored, 30 calls only count and the
  // 31st is the first to read the pad.
  if (psp_load_u8(ts() + DL_TASK_STATE_START_COUNTDOWN) != 0) {
    psp_store_u8(ts() + DL_TASK_STATE_START_COUNTDOWN,
                 static_cast<u8>(kit::sub(psp_load_u8(ts() + DL_TASK_STATE_START_COUNTDOWN), 1)));
    KIT_RETURN();
  }
  // The byte is signed, so 1 to 127 pass while 0 and 0x80 (-128) do not. This comes before the
  // button test, so the flag rises without a press.
  if (kit::as_signed(kit::sext8(psp_load_u8(ts() + DL_TASK_STATE_FAILURE_SHOWN))) > 0 &&
      psp_load_u8(ts() + DL_TASK_STATE_LEAVE_KIND) == 0)
    psp_store_u8(ts() + DL_TASK_STATE_LEAVE_FLAG, 1);
  if ((pressed() & CROSS) == 0) KIT_RETURN();
  // The frame is opened on the path that makes calls; the returns above leave the stack pointer
  // untouched.
  KIT_FRAME_OPEN(STEP_FRAME);
  service_args(OP_CONFIRM);
  KIT_CALL_NOADDR(1, dl_service_call);
  psp_store_u8(ts() + DL_TASK_STATE_FAILURE_SHOWN, 1);
  KIT_CALL_NOADDR(2, dl_view_exit);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a71bf0 dl_step_prompt_link_open
// 16-byte frame: s0 (the link element) +8, ra +12. The target's prefix is skipped by its length.
constexpr kit::frame_layout DL_STEP_PROMPT_LINK_OPEN_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(dl_step_prompt_link_open) {
  KIT_BEGIN(dl_step_prompt_link_open);
  KIT_FRAME_OPEN(DL_STEP_PROMPT_LINK_OPEN_FRAME);
  PROMPT_DECIDE(1);
  if (decided() == DECIDED_CANCEL) {
    KIT_CALL_NOADDR(2, dl_download_request_reset);
    // Loaded after the reset, which uses a0 for its own calls.
    reg(R_A0) = 0;
    KIT_CALL_NOADDR(3, dl_prompt_close);
  } else if (decided() == DECIDED_CONFIRM) {
    // The table holds 4-byte pointers, so element 3 is read at +12. The pointer sits in s0 because
    // it is needed again after strlen.
    reg(R_S0) = psp_load_u32(DL_ELEM_TABLE + kit::mul(kit::sext16(psp_load_u16(ts() + DL_TASK_STATE_LINK_ELEMENT)), 4));
    reg(R_A0) = psp_load_u8(ts() + DL_TASK_STATE_LINK_MODE) == 0 ? DL_LINK_PREFIX_A : DL_LINK_PREFIX_B;
    KIT_CALL_NOADDR(4, eboot::strlen);
    // The prefix text is not compared with the target: a length of 7 just moves the start 7 bytes
    // on, so LINK_MODE must match the target's prefix.
    reg(R_A0) = kit::add(psp_load_u32(reg(R_S0) + DL_PROC_NODE_TARGET), reg(R_V0));
    KIT_CALL_NOADDR(5, dl_request_url_set);
    KIT_CALL_NOADDR(6, dl_view_restart_step16);
    psp_store_u8(ts() + DL_TASK_STATE_PANEL_REQUEST, 8);
    psp_store_u8(ui() + DL_PAGE_UI_STATE_DIALOG, 11);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a71fc0 dl_step_confirm_continue
KIT_BODY(dl_step_confirm_continue) {
  KIT_BEGIN(dl_step_confirm_continue);
  if ((pressed() & CROSS) == 0) KIT_RETURN();
  KIT_FRAME_OPEN(STEP_FRAME);
  // Panel 9 gives the download up and closes the dialog; any other panel confirms and moves on to
  // the next dialog.
  if (psp_load_u8(ts() + DL_TASK_STATE_PANEL_REQUEST) == 9) {
    service_args(OP_CANCEL);
    KIT_CALL_NOADDR(1, dl_service_call);
    KIT_CALL_NOADDR(2, dl_download_request_reset);
    psp_store_u8(ts() + DL_TASK_STATE_STEP, PAGE_STEP_AFTER_DIALOG);
    reg(R_A0) = 1;
    KIT_CALL_NOADDR(3, dl_prompt_close);
  } else {
    service_args(OP_CONFIRM);
    KIT_CALL_NOADDR(4, dl_service_call);
    psp_store_u8(ui() + DL_PAGE_UI_STATE_DIALOG, psp_load_u8(ts() + DL_TASK_STATE_LINK_MODE) == 0 ? 20 : 37);
    psp_store_u8(ts() + DL_TASK_STATE_PANEL_REQUEST, 17);
    // Clears the earlier choice; dl_draw_yes_no_buttons puts its focus on the right button for 0.
    psp_store_u8(ui() + DL_PAGE_UI_STATE_OPTION_LINE, 0);
    psp_store_u8(ts() + DL_TASK_STATE_SAVEDATA_STEP, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a720a8 dl_step_cancel_notice
KIT_BODY(dl_step_cancel_notice) {
  KIT_BEGIN(dl_step_cancel_notice);
  // The PAGE_STATE test makes a second press do nothing, since the first one sets that state
  // below.
  if ((pressed() & CIRCLE) == 0 || psp_load_u8(ts() + DL_TASK_STATE_PAGE_STATE) == VIEW_FAILURE) KIT_RETURN();
  KIT_FRAME_OPEN(STEP_FRAME);
  service_args(OP_CANCEL);
  KIT_CALL_NOADDR(1, dl_service_call);
  psp_store_u8(ts() + DL_TASK_STATE_PANEL_REQUEST, 10);
  psp_store_u8(ui() + DL_PAGE_UI_STATE_DIALOG, 13);
  // The count that dl_step_close_after_delay takes down by one per call.
  psp_store_u16(ts() + DL_TASK_STATE_NOTICE_FRAMES, CANCEL_NOTICE_FRAMES);
  psp_store_u8(ts() + DL_TASK_STATE_PAGE_STATE, VIEW_FAILURE);
  KIT_CALL_NOADDR(2, dl_download_request_reset);
  psp_store_u8(ts() + DL_TASK_STATE_STEP, PAGE_STEP_AFTER_DIALOG);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a72190 dl_step_close_after_delay
KIT_BODY(dl_step_close_after_delay) {
  KIT_BEGIN(dl_step_close_after_delay);
  // The count drops before it is tested, so 90 closes on the 90th call.
  psp_store_u16(ts() + DL_TASK_STATE_NOTICE_FRAMES,
                static_cast<u16>(kit::sub(psp_load_u16(ts() + DL_TASK_STATE_NOTICE_FRAMES), 1)));
  // Read as signed, a count that starts at 0 becomes -1 and closes at once.
  if (kit::as_signed(kit::sext16(psp_load_u16(ts() + DL_TASK_STATE_NOTICE_FRAMES))) > 0) KIT_RETURN();
  KIT_FRAME_OPEN(STEP_FRAME);
  reg(R_A0) = 3;  // closes without a sound
  KIT_CALL_NOADDR(1, dl_prompt_close);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a721f8 dl_step_prompt_take_name
KIT_BODY(dl_step_prompt_take_name) {
  KIT_BEGIN(dl_step_prompt_take_name);
  KIT_FRAME_OPEN(STEP_FRAME);
  KIT_CALL_NOADDR(1, dl_memstick_check);
  // With a non-zero check result the prompt is skipped for this frame: neither the cursor nor the
  // decision is handled.
  if (reg(R_V0) == 0) {
    PROMPT_DECIDE(2);
    if (decided() == DECIDED_CANCEL) {
      KIT_CALL_NOADDR(3, dl_download_request_reset);
      reg(R_A0) = 0;
      KIT_CALL_NOADDR(4, dl_prompt_close);
    } else if (decided() == DECIDED_CONFIRM) {
      KIT_CALL_NOADDR(5, dl_download_file_name);
      // The returned pointer is moved out of v0 as memcpy's source; the name has to be copied
      // before the next dialog is set to run.
      reg(R_A1) = reg(R_V0);
      reg(R_A0) = ts() + DL_TASK_STATE_DOWNLOAD_NAME;
      reg(R_A2) = NAME_BYTES;
      KIT_CALL_NOADDR(6, eboot::memcpy);
      psp_store_u8(ui() + DL_PAGE_UI_STATE_DIALOG, 21);
      psp_store_u8(ts() + DL_TASK_STATE_PANEL_REQUEST, 18);
      psp_store_u8(ts() + DL_TASK_STATE_SAVEDATA_STEP, 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a722c0 dl_step_prompt_take_name_checked
KIT_BODY(dl_step_prompt_take_name_checked) {
  KIT_BEGIN(dl_step_prompt_take_name_checked);
  KIT_FRAME_OPEN(STEP_FRAME);
  KIT_CALL_NOADDR(1, dl_memstick_check);
  // The called step makes the same check again, so a frame that passes here checks twice.
  if (reg(R_V0) == 0) KIT_CALL_NOADDR(2, dl_step_prompt_take_name);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a722f0 dl_step_prompt_take_name_entry
KIT_BODY(dl_step_prompt_take_name_entry) {
  KIT_BEGIN(dl_step_prompt_take_name_entry);
  // A jump without a frame: ra is untouched, so the step returns straight to this routine's
  // caller.
  KIT_TAIL(dl_step_prompt_take_name);
  KIT_END();
}

// Dialog steps that need no routine.
// 0x09a71b30 (empty dialog step)
KIT_BODY(psp_func_09A71B30) {
  // The dispatcher jumps to the table's word without testing it, so a dialog with nothing to do
  // still needs a routine to land on.
  KIT_ENTER(psp_func_09A71B30);
  KIT_RETURN();
}

// 0x09a71be8 dl_nop_d
KIT_BODY(dl_nop_d) {
  KIT_ENTER(dl_nop_d);
  KIT_RETURN();
}

// 0x09a721f0 dl_nop_e
KIT_BODY(dl_nop_e) {
  KIT_ENTER(dl_nop_e);
  KIT_RETURN();
}

}  // namespace game::download_task
