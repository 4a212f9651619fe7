// The page view's input step: the analog stick moves the pointer, an open option list keeps it
// and closes on circle, and the direction buttons with key repeat move the list's rows or the
// focus (to the next or previous focusable element, or by direction). Download task thread only.
#include "game/download_task/screens/page_view.h"
#include "game/kit/split_frame_close.h"

namespace game::download_task {
namespace {

using namespace page_view;

constexpr u32 FLAG_SEQUENTIAL = 0x01, FLAG_POINTER = 0x07, FLAG_SPATIAL = 0x20, FLAG_WHILE_LOADING = 0x200;
constexpr u32 VIEW_LOADING = 1;
constexpr u32 REPEAT_FRAMES = 5;

u32 flags() { return psp_load_u16(ts() + DL_TASK_STATE_VIEW_FLAGS); }
bool list_owned() {
  return psp_load_u32(ui() + DL_PAGE_UI_STATE_FOCUS) != 0 && psp_load_u8(ui() + DL_PAGE_UI_STATE_OPTION_COUNT) != 0;
}
bool spatial() { return (flags() & FLAG_SEQUENTIAL) == 0 || (flags() & FLAG_SPATIAL) != 0; }

// The stick's step: 2 * (deflection / 32), the quotient toward zero.
u32 stick_step(u32 field) {
  kit::div(s8_at(DL_PAD_SNAPSHOTS + field), 32);
  return kit::mul(guest_regs.lo, 2);
}

// s0 the element tried, s1 its table slot: the scan ends at an empty slot or an unused element.
bool slot_in_use() { return psp_load_u32(reg(R_S1)) != 0 && psp_load_u8(psp_load_u32(reg(R_S1)) + DL_PROC_NODE_SUB_KIND) != 0; }

}  // namespace

// 0x09a74b48 dl_page_input_step
// 16-byte frame: s0 +4, s1 +8, ra +12; every exit goes through 0x09a74f0c (ra back) and
// 0x09a74f10. The sequential moves loop at 0x09a74d8c (next) and 0x09a74ea8 (previous) with s0
// the element and s1 its table slot; 0x09a74dec is the left/up branch (a0 the held buttons).
constexpr kit::frame_layout DL_PAGE_INPUT_STEP_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(dl_page_input_step, inner(0x09a74d8c), inner(0x09a74dd8), inner(0x09a74dec), inner(0x09a74ea8),
            inner(0x09a74ef0), inner(0x09a74f00), inner(0x09a74f0c), inner(0x09a74f10));
KIT_BODY(dl_page_input_step) {
  KIT_BEGIN(dl_page_input_step);
  KIT_FRAME_OPEN(DL_PAGE_INPUT_STEP_FRAME);
  if (psp_load_u8(ts() + DL_TASK_STATE_PAGE_STATE) == VIEW_LOADING && (flags() & FLAG_WHILE_LOADING) == 0) goto out;
  {
    const u32 mode = s8_at(ts() + DL_TASK_STATE_PAGE_MODE);
    if (mode == 2 || mode == 3 || mode == 4 || mode == 7) goto out;
  }
  if ((flags() & FLAG_POINTER) != 0 && psp_load_u8(DL_PAD_SNAPSHOTS + DL_PAD_SNAPSHOT_LEVEL) != 0) {
    const u32 x = ui() + DL_PAGE_UI_STATE_POINTER_X, y = ui() + DL_PAGE_UI_STATE_POINTER_Y;
    psp_store_u16(x, static_cast<u16>(kit::add(psp_load_u16(x), stick_step(DL_PAD_SNAPSHOT_STICK_X))));
    psp_store_u16(y, static_cast<u16>(kit::add(psp_load_u16(y), stick_step(DL_PAD_SNAPSHOT_STICK_Y))));
  }
  if (psp_load_u8(ui() + DL_PAGE_UI_STATE_OPTION_COUNT) != 0) {
    KIT_CALL_NOADDR(1, dl_optlist_hold_pointer);
    if (kit::sext8(reg(R_V0)) == 0) goto out;
  }
  if ((pad_pressed() & PAD_CIRCLE) != 0 && psp_load_u8(ui() + DL_PAGE_UI_STATE_OPTION_COUNT) != 0) {
    KIT_CALL_NOADDR(2, dl_optlist_close);
    goto out;
  }
  if ((pad_held() & (PAD_RIGHT | PAD_DOWN)) != 0) {
    reg(R_A0) = PAD_RIGHT;
    reg(R_A1) = PAD_DOWN;
    reg(R_A2) = REPEAT_FRAMES;
    KIT_CALL_NOADDR(3, dl_key_repeat);
    if (kit::sext8(reg(R_V0)) == 0) goto out;
    if (list_owned()) {
      KIT_CALL_NOADDR(4, dl_optlist_row_down);
      goto out;
    }
    if (spatial()) goto move_forward;
    if ((pad_held() & PAD_RIGHT) != 0) goto out;
    reg(R_S0) = kit::add(psp_load_u16(ts() + DL_TASK_STATE_HOVER_ELEMENT), 1);
    reg(R_S1) = kit::add(DL_ELEM_TABLE, kit::mul(reg(R_S0), 4));
    KIT_LABEL(0x09a74d8c);
    while (lt(reg(R_S0), ELEMENT_SLOTS) && slot_in_use()) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 1;
      KIT_CALL_NOADDR(5, dl_focus_try);
      if (reg(R_V0) != 0) goto out;
      reg(R_S0) = kit::add(reg(R_S0), 1);
      reg(R_S1) = kit::add(reg(R_S1), 4);
    }
    goto out;
  move_forward:
    KIT_LABEL(0x09a74dd8);
    KIT_CALL_NOADDR(6, dl_focus_move);
    goto out;
  }
  reg(R_A0) = pad_held();
  reg(R_V1) = reg(R_A0) & PAD_LEFT;
  KIT_LABEL(0x09a74dec);
  if ((reg(R_A0) & (PAD_LEFT | PAD_UP)) == 0) goto no_direction;
  reg(R_A0) = PAD_LEFT;
  reg(R_A1) = PAD_UP;
  reg(R_A2) = REPEAT_FRAMES;
  KIT_CALL_NOADDR(7, dl_key_repeat);
  if (kit::sext8(reg(R_V0)) == 0) goto out;
  if (list_owned()) {
    KIT_CALL_NOADDR(8, dl_optlist_row_up);
    goto out;
  }
  if (spatial()) goto move_back;
  if ((pad_held() & PAD_LEFT) != 0) goto out;
  reg(R_S0) = kit::sub(psp_load_u16(ts() + DL_TASK_STATE_HOVER_ELEMENT), 1);
  reg(R_S1) = kit::add(DL_ELEM_TABLE, kit::mul(reg(R_S0), 4));
  KIT_LABEL(0x09a74ea8);
  while (lt(0, reg(R_S0)) && slot_in_use()) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(9, dl_focus_try);
    if (reg(R_V0) != 0) goto out;
    reg(R_S0) = kit::sub(reg(R_S0), 1);
    reg(R_S1) = kit::sub(reg(R_S1), 4);
  }
  goto out;
move_back:
  KIT_LABEL(0x09a74ef0);
  KIT_CALL_NOADDR(10, dl_focus_move);
  goto out;
no_direction:
  KIT_LABEL(0x09a74f00);
  psp_store_u16(ui() + DL_PAGE_UI_STATE_REPEAT_COUNTER, 0);
out:
  KIT_LABEL(0x09a74f0c);
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a74f10);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::download_task
