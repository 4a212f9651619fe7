// The download screens' menu cursors and prompt keys: a list and a six-item grid cursor on the
// shared cursor byte, the two-item prompt's decision and the prompt's close with its sound.
// Download task thread only.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game_records/download_task/dl_pad_snapshot.h"
#include "game_records/download_task/dl_page_ui_state.h"
#include "game_records/download_task/globals.h"

namespace game::download_task {
namespace {

u32 ui() { return psp_load_u32(DL_PAGE_UI_PTR); }
u32 held() { return psp_load_u16(DL_PAD_SNAPSHOTS + DL_PAD_SNAPSHOT_BUTTONS); }
u32 pressed() { return psp_load_u16(DL_PAD_SNAPSHOTS + DL_PAD_SNAPSHOT_PRESSED); }
u32 cursor() { return psp_load_u8(ui() + DL_PAGE_UI_STATE_OPTION_LINE); }
// Only the low byte is kept, so stepping back from 0 stores 255; the list cursor's range rule then
// treats that as past the end.
void set_cursor(u32 c) { psp_store_u8(ui() + DL_PAGE_UI_STATE_OPTION_LINE, static_cast<u8>(c)); }
void clear_repeat() { psp_store_u16(ui() + DL_PAGE_UI_STATE_REPEAT_COUNTER, 0); }

constexpr u32 UP = 0x10, RIGHT = 0x20, DOWN = 0x40, LEFT = 0x80, CIRCLE = 0x2000, CROSS = 0x4000;
constexpr u32 OP_CONFIRM = 4, OP_CANCEL = 5, OP_CURSOR = 6;
constexpr u32 REPEAT_PERIOD = 10;

// The masks go in a0 and a1 and the period in a2, the order in which dl_key_repeat reads them.
void repeat_args(u32 a, u32 b) {
  reg(R_A0) = a;
  reg(R_A1) = b;
  reg(R_A2) = REPEAT_PERIOD;
}

void service_args(u32 op) {
  reg(R_A0) = op;
  reg(R_A1) = 0;
}

}  // namespace

// 0x09a78910 dl_prompt_close
// 16-byte frame: ra +12.
constexpr kit::frame_layout DL_PROMPT_CLOSE_FRAME{16, {{R_RA, 12}}};
// Only the low byte of a0 is tested, so 0x101 acts as 1. A value other than 0 or 1 makes no
// service call but still reaches dl_state_b1856_set.
KIT_BODY(dl_prompt_close) {
  KIT_BEGIN(dl_prompt_close);
  KIT_FRAME_OPEN(DL_PROMPT_CLOSE_FRAME);
  if ((reg(R_A0) & 0xFF) == 1) {
    service_args(OP_CONFIRM);
    KIT_CALL_NOADDR(1, dl_service_call);
  } else if ((reg(R_A0) & 0xFF) == 0) {
    service_args(OP_CANCEL);
    KIT_CALL_NOADDR(2, dl_service_call);
  }
  KIT_CALL_NOADDR(3, dl_state_b1856_set);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a78968 dl_cursor_step_list
// 16-byte frame: s0 (N) +4, s1 (the cursor at entry) +8, ra +12.
constexpr kit::frame_layout DL_CURSOR_STEP_LIST_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
// Takes the item count N from the low byte of a0 and steps the 1-based cursor when dl_key_repeat
// allows it. Left and up are tested before right and down, so they win when both are held. A held
// direction that is still waiting leaves at once, without the range rule or the sound.
KIT_BODY(dl_cursor_step_list) {
  KIT_BEGIN(dl_cursor_step_list);
  KIT_FRAME_OPEN(DL_CURSOR_STEP_LIST_FRAME);
  reg(R_S0) = reg(R_A0) & 0xFF;
  reg(R_S1) = cursor();
  if ((held() & (LEFT | UP)) != 0) {
    repeat_args(LEFT, UP);
    KIT_CALL_NOADDR(1, dl_key_repeat);
    if (reg(R_V0) == 0) goto done;
    set_cursor(kit::sub(cursor(), 1));
  } else if ((held() & (RIGHT | DOWN)) != 0) {
    repeat_args(RIGHT, DOWN);
    KIT_CALL_NOADDR(2, dl_key_repeat);
    if (reg(R_V0) == 0) goto done;
    set_cursor(kit::add(cursor(), 1));
  } else {
    clear_repeat();
  }
  // Lists of three or more wrap and shorter ones stop at the ends. With N = 5, 5 + 1 = 6 becomes 1
  // and 1 - 1 = 0 becomes 5; with N = 2, 3 goes back to 2 and 0 to 1. The rule also runs with no
  // direction held, so a cursor left out of range by another list is pulled in.
  if (reg(R_S0) >= 3) {
    if (cursor() == 0) set_cursor(reg(R_S0));
    else if (cursor() > reg(R_S0)) set_cursor(1);
  } else {
    if (cursor() == 0) set_cursor(1);
    else if (cursor() > reg(R_S0)) set_cursor(reg(R_S0));
  }
  // Compared with the cursor at entry, so a step that was stopped at an end is silent, while a
  // range correction alone does sound.
  if (cursor() != reg(R_S1)) {
    service_args(OP_CURSOR);
    KIT_CALL_NOADDR(3, dl_service_call);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a78ab8 dl_cursor_step_grid
// 16-byte frame: s0 (the cursor at entry) +8, ra +12. Items 1-3 are the first column, 4-6 the
// second.
constexpr kit::frame_layout DL_CURSOR_STEP_GRID_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
// Up and down wrap inside a column; left and right both swap columns, since there are only two.
// Unlike the list there is no range correction, so the cursor should already be 1 to 6 on entry.
KIT_BODY(dl_cursor_step_grid) {
  KIT_BEGIN(dl_cursor_step_grid);
  KIT_FRAME_OPEN(DL_CURSOR_STEP_GRID_FRAME);
  reg(R_S0) = cursor();
  if ((held() & UP) != 0) {
    repeat_args(UP, UP);
    KIT_CALL_NOADDR(1, dl_key_repeat);
    if (reg(R_V0) == 0) goto done;
    // 4 needs its own case: 4 - 1 = 3 would slip into the first column.
    set_cursor(cursor() == 1 ? 3 : cursor() == 4 ? 6 : kit::sub(cursor(), 1));
  } else if ((held() & DOWN) != 0) {
    repeat_args(DOWN, DOWN);
    KIT_CALL_NOADDR(2, dl_key_repeat);
    if (reg(R_V0) == 0) goto done;
    set_cursor(cursor() == 3 ? 1 : cursor() == 6 ? 4 : kit::add(cursor(), 1));
  } else if ((held() & (RIGHT | LEFT)) != 0) {
    repeat_args(RIGHT, LEFT);
    KIT_CALL_NOADDR(3, dl_key_repeat);
    if (reg(R_V0) == 0) goto done;
    // The row is kept: 2 goes to 5 and 5 back to 2.
    set_cursor(cursor() < 4 ? kit::add(cursor(), 3) : kit::sub(cursor(), 3));
  } else {
    clear_repeat();
  }
  if (cursor() != reg(R_S0)) {
    service_args(OP_CURSOR);
    KIT_CALL_NOADDR(4, dl_service_call);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a78c30 dl_prompt_decide
// 16-byte frame: ra +12.
constexpr kit::frame_layout DL_PROMPT_DECIDE_FRAME{16, {{R_RA, 12}}};
// Answers in v0: 0 for no decision yet, 1 for the first item, 2 for the second. Cross is tested
// before Circle, and a cursor other than 2 counts as the first item.
KIT_BODY(dl_prompt_decide) {
  KIT_BEGIN(dl_prompt_decide);
  KIT_FRAME_OPEN(DL_PROMPT_DECIDE_FRAME);
  if ((pressed() & CROSS) != 0) {
    if (cursor() == 2) {
      reg(R_V0) = 2;
    } else {
      service_args(OP_CONFIRM);
      KIT_CALL_NOADDR(1, dl_service_call);
      reg(R_V0) = 1;
    }
  } else if ((pressed() & CIRCLE) != 0) {
    KIT_CALL_NOADDR(2, dl_prompt_to_second);
    // The answer is turned round: a Circle press that moved the cursor from 1 to 2 gives 0 and the
    // prompt stays undecided, and the next one finds it on 2 and gives 2.
    reg(R_V0) = reg(R_V0) == 0 ? 2 : 0;
  } else {
    reg(R_V0) = 0;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a71a70 dl_prompt_to_second
// 16-byte frame: ra +12.
constexpr kit::frame_layout DL_PROMPT_TO_SECOND_FRAME{16, {{R_RA, 12}}};
KIT_BODY(dl_prompt_to_second) {
  KIT_BEGIN(dl_prompt_to_second);
  // This path returns before the frame is opened, so it must use the plain return; the frame
  // return belongs to the path that saved ra.
  if (cursor() != 1) {
    reg(R_V0) = 0;
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(DL_PROMPT_TO_SECOND_FRAME);
  set_cursor(2);
  service_args(OP_CURSOR);
  KIT_CALL_NOADDR(1, dl_service_call);
  reg(R_V0) = 1;
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
