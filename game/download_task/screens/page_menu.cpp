// The page view's four-item menu (start page, reload, leave, close) with its wrapping cursor, and
// the small state routines beside it. Download task thread only.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game/kit/split_frame_close.h"

#include "game_records/download_task/dl_pad_snapshot.h"
#include "game_records/download_task/dl_page_ui_state.h"
#include "game_records/download_task/dl_task_state.h"
#include "game_records/download_task/globals.h"

namespace game::download_task {
namespace {

// Both pointers are read from guest memory again on each use, so code after a call works with
// their current values.
u32 ts() { return psp_load_u32(DL_SCREEN_STATE_PTR); }
u32 ui() { return psp_load_u32(DL_PAGE_UI_PTR); }
u32 pad(u32 f) { return DL_PAD_SNAPSHOTS + f; }

constexpr u32 UP = 0x10, RIGHT = 0x20, DOWN = 0x40, LEFT = 0x80, START = 0x08, CROSS = 0x4000;
constexpr u32 OP_CONFIRM = 4, OP_CANCEL = 5, OP_CURSOR = 6;
constexpr u32 VIEW_BUSY = 8;
constexpr u32 ITEMS = 4;
// The period is also the repeat argument given to dl_key_repeat for the buttons. The limit
// restarts the stick's counter before it can grow without bound.
constexpr u32 STICK_PERIOD = 10, STICK_COUNTER_LIMIT = 1001;

void service_args(u32 op) {
  reg(R_A0) = op;
  reg(R_A1) = 0;
}

}  // namespace

// 0x09a71020 dl_state_b1855_set
KIT_BODY(dl_state_b1855_set) {
  KIT_ENTER(dl_state_b1855_set);
  psp_store_u8(ts() + DL_TASK_STATE_TEXT_ENTRY_REQUEST, 1);
  KIT_RETURN();
}

// 0x09a71038 dl_page_menu_step
// 16-byte frame: s0 (the working cursor) +8, ra +12.
constexpr kit::frame_layout DL_PAGE_MENU_STEP_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
// The inner addresses are those of the KIT_LABELs in the body: the item dispatch, the cursor move
// and the two halves of the exit. List and labels have to change together.
KIT_ENTRIES(dl_page_menu_step, inner(0x09a710c4), inner(0x09a71174), inner(0x09a712cc), inner(0x09a712d0));
KIT_BODY(dl_page_menu_step) {
  KIT_BEGIN(dl_page_menu_step);
  KIT_FRAME_OPEN(DL_PAGE_MENU_STEP_FRAME);
  // START is tested first and so wins over CROSS. It goes on to the cursor code, so a direction
  // held in the same step still counts.
  if ((psp_load_u16(pad(DL_PAD_SNAPSHOT_PRESSED)) & START) != 0) {
    service_args(OP_CANCEL);
    KIT_CALL_NOADDR(1, dl_service_call);
    KIT_CALL_NOADDR(2, dl_state_b1853_clear);
    goto move;
  }
  if ((psp_load_u16(pad(DL_PAD_SNAPSHOT_PRESSED)) & CROSS) != 0) {
    service_args(OP_CONFIRM);
    KIT_CALL_NOADDR(3, dl_service_call);
    // The confirm call has already been made here; in page state 8 the press then does nothing
    // more.
    if (psp_load_u8(ts() + DL_TASK_STATE_PAGE_STATE) == VIEW_BUSY) goto leave;
    reg(R_V1) = 0;
    reg(R_T1) = 0;
    reg(R_A3) = kit::sub(psp_load_u8(ui() + DL_PAGE_UI_STATE_OPTION_LINE), 1);
    reg(R_A0) = 1;
    reg(R_A1) = 2;
    reg(R_A2) = 3;
    reg(R_T0) = ts();
    // The item dispatch: candidates v1 = 0..3 against the cursor - 1 in a3.
    KIT_LABEL(0x09a710c4);
    while (reg(R_V1) != reg(R_A3)) {
      reg(R_V1) = kit::add(reg(R_V1), 1);
      reg(R_T1) = reg(R_V1);
      if (reg(R_V1) >= ITEMS) goto move;
    }
    if (reg(R_V1) == 0) {
      if (psp_load_u8(reg(R_T0) + DL_TASK_STATE_START_COUNTDOWN) == 0) {
        reg(R_A0) = DL_START_URL;
        KIT_CALL_NOADDR(4, dl_request_url_set);
        KIT_CALL_NOADDR(5, dl_state_b1853_clear);
        KIT_CALL_NOADDR(6, dl_view_restart);
      }
    } else if (reg(R_V1) == 1) {
      // dl_page_reload tests the countdown too, but testing it here also skips the clear, so a
      // reload chosen during the countdown changes nothing.
      if (psp_load_u8(reg(R_T0) + DL_TASK_STATE_START_COUNTDOWN) == 0) {
        KIT_CALL_NOADDR(7, dl_state_b1853_clear);
        KIT_CALL_NOADDR(8, dl_page_reload);
      }
    } else if (reg(R_V1) == 2) {
      KIT_CALL_NOADDR(9, dl_view_exit);
    } else {
      KIT_CALL_NOADDR(10, dl_state_b1853_clear);
    }
    goto leave;
  }
move:
  KIT_LABEL(0x09a71174);
  // s0 holds the working cursor across the calls below; the stored line changes only at the end,
  // after wrapping.
  reg(R_S0) = kit::sext8(psp_load_u8(ui() + DL_PAGE_UI_STATE_OPTION_LINE));
  // A nonzero level makes the stick the only source, and the buttons are not read. A centred Y
  // axis then leaves at once and keeps the counter as it is.
  if (psp_load_u8(pad(DL_PAD_SNAPSHOT_LEVEL)) != 0) {
    if (psp_load_u8(pad(DL_PAD_SNAPSHOT_STICK_Y)) == 0) goto leave;
    {
      const u32 counter = ui() + DL_PAGE_UI_STATE_REPEAT_COUNTER;
      if (kit::as_signed(kit::sext16(psp_load_u16(counter))) >= static_cast<s32>(STICK_COUNTER_LIMIT)) psp_store_u16(counter, 0);
      psp_store_u16(counter, static_cast<u16>(kit::add(psp_load_u16(counter), 1)));
      kit::div(kit::sext16(psp_load_u16(counter)), STICK_PERIOD);
      // hi is the remainder of the counter divided by 10. Counting from 0, the tenth step gives
      // 10, remainder 0, so the cursor moves one line and the counter restarts. A leftover count
      // of 33 would move it after seven steps, at 40.
      if (guest_regs.hi == 0) {
        psp_store_u16(counter, 0);
        const s32 ay = kit::as_signed(kit::sext8(psp_load_u8(pad(DL_PAD_SNAPSHOT_STICK_Y))));
        // Only the sign of the deflection matters: negative goes to the previous line, positive to
        // the next, one line at a time.
        reg(R_S0) = ay < 0 ? kit::sub(reg(R_S0), 1) : kit::add(reg(R_S0), 1);
      }
    }
  } else {
    if ((psp_load_u16(pad(DL_PAD_SNAPSHOT_BUTTONS)) & (UP | DOWN)) == 0) {
      psp_store_u16(ui() + DL_PAGE_UI_STATE_REPEAT_COUNTER, 0);
      goto leave;
    }
    // UP wins when both directions are held. As in the page's input step, only the low byte of the
    // repeat answer decides.
    if ((psp_load_u16(pad(DL_PAD_SNAPSHOT_BUTTONS)) & UP) != 0) {
      reg(R_A0) = LEFT;
      reg(R_A1) = UP;
      reg(R_A2) = STICK_PERIOD;
      KIT_CALL_NOADDR(11, dl_key_repeat);
      if ((reg(R_V0) & 0xFF) == 0) goto leave;
      reg(R_S0) = kit::sub(reg(R_S0), 1);
    } else {
      reg(R_A0) = RIGHT;
      reg(R_A1) = DOWN;
      reg(R_A2) = STICK_PERIOD;
      KIT_CALL_NOADDR(12, dl_key_repeat);
      if ((reg(R_V0) & 0xFF) == 0) goto leave;
      reg(R_S0) = kit::add(reg(R_S0), 1);
    }
  }
  // The lines form a ring from 1 to 4: up from 1 gives 0 and becomes 4, down from 4 gives 5 and
  // becomes 1.
  if (kit::as_signed(reg(R_S0)) <= 0) reg(R_S0) = ITEMS;
  else if (kit::as_signed(reg(R_S0)) >= static_cast<s32>(ITEMS + 1)) reg(R_S0) = 1;
  service_args(OP_CURSOR);
  KIT_CALL_NOADDR(13, dl_service_call);
  psp_store_u8(ui() + DL_PAGE_UI_STATE_OPTION_LINE, static_cast<u8>(reg(R_S0)));
leave:
  KIT_LABEL(0x09a712cc);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a712d0);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09a712e0 dl_state_b1856_set
KIT_BODY(dl_state_b1856_set) {
  KIT_ENTER(dl_state_b1856_set);
  // Both request bytes are raised together and the dialog byte is dropped, the same byte that a
  // successful reload clears.
  psp_store_u8(ts() + DL_TASK_STATE_PANEL_REQUEST, 1);
  psp_store_u8(ts() + DL_TASK_STATE_POINTER_REQUEST, 1);
  psp_store_u8(ui() + DL_PAGE_UI_STATE_DIALOG, 0);
  KIT_RETURN();
}

// 0x09a71310 dl_menu_nop_a
KIT_BODY(dl_menu_nop_a) {
  KIT_ENTER(dl_menu_nop_a);
  KIT_RETURN();
}

// 0x09a71318 dl_menu_nop_b
KIT_BODY(dl_menu_nop_b) {
  KIT_ENTER(dl_menu_nop_b);
  KIT_RETURN();
}

}  // namespace game::download_task
