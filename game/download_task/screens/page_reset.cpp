// The start of an empty page: the page's buffers, picture slots, text pool and text styles
// cleared, its elements removed slot by slot, and the view put back to the top of an empty page;
// with the element removal and the page elements' do-nothing handler. Task thread only.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

#include "game_records/download_task/dl_task_state.h"
#include "game_records/download_task/dl_text_style.h"
#include "game_records/download_task/globals.h"

namespace game::download_task {

using kit::reg;

namespace {

// dl_page_reset's 16-byte frame: the slot counter lives in s0 (saved at +0) across the removal
// calls; ra at +12.
constexpr u32 RESET_FRAME = 16, RESET_S0 = 0, RESET_RA = 12;
// The element removal's 16-byte frame: the slot in s0 (saved at +0), ra at +12.
constexpr u32 REMOVE_FRAME = 16, REMOVE_S0 = 0, REMOVE_RA = 12;
constexpr u32 ELEMENTS = 759;
constexpr u32 KEPT_STYLES = 2;  // styles 0 and 1 outlive a page
constexpr u32 STYLES = 16;
constexpr u32 START_COUNTDOWN = 10;
constexpr u32 EMPTY_WIDTH = 464, EMPTY_HEIGHT = 236;

u32 state() { return psp_load_u32(DL_SCREEN_STATE_PTR); }

void memset_args(u32 at, u32 count) {
  reg(R_A0) = at;
  reg(R_A1) = 0;
  reg(R_A2) = count;
}

}  // namespace

// 0x09a6b5b8 psp_func_09A6B5B8: the handler a new page element's update and draw words name;
// page elements are drawn by the element pass, not by their own handlers.
KIT_BODY(psp_func_09A6B5B8) {
  KIT_ENTER(psp_func_09A6B5B8);
  KIT_RETURN();
}

// 0x09a6b5c0 psp_func_09A6B5C0: a0 = element slot; an element in that slot leaves its process
// list and the slot becomes empty; an empty slot is left alone.
constexpr kit::frame_layout PSP_FUNC_09A6B5C0_FRAME{REMOVE_FRAME, {{R_RA, REMOVE_RA}, {R_S0, REMOVE_S0}}};
KIT_ENTRIES(psp_func_09A6B5C0);
KIT_BODY(psp_func_09A6B5C0) {
  KIT_BEGIN(psp_func_09A6B5C0);
  KIT_FRAME_OPEN(PSP_FUNC_09A6B5C0_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(DL_ELEM_TABLE + 4 * reg(R_S0));
  if (reg(R_A0) != 0) {
    KIT_CALL_NOADDR(1, dl_proc_remove);
    psp_store_u32(DL_ELEM_TABLE + 4 * reg(R_S0), 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a6b660 dl_page_reset
constexpr kit::frame_layout DL_PAGE_RESET_FRAME{RESET_FRAME, {{R_RA, RESET_RA}, {R_S0, RESET_S0}}};
KIT_ENTRIES(dl_page_reset);
KIT_BODY(dl_page_reset) {
  KIT_BEGIN(dl_page_reset);
  KIT_FRAME_OPEN(DL_PAGE_RESET_FRAME);
  KIT_CALL_NOADDR(1, dl_nop_l);
  memset_args(state() + DL_TASK_STATE_OSK_TEXT, 256);
  KIT_CALL_NOADDR(2, eboot::memset);
  memset_args(state() + DL_TASK_STATE_REQUEST_URL_PTR, 4);
  KIT_CALL_NOADDR(3, eboot::memset);
  memset_args(state() + DL_TASK_STATE_PICTURES, 4 * 20);
  KIT_CALL_NOADDR(4, eboot::memset);
  // Slot 0 holds the status line, and the used slots come first: the first empty one ends the page.
  for (reg(R_S0) = 0; reg(R_S0) < ELEMENTS && psp_load_u32(DL_ELEM_TABLE + 4 * reg(R_S0)) != 0;
       reg(R_S0) = kit::add(reg(R_S0), 1)) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(5, psp_func_09A6B5C0);
  }
  memset_args(state() + DL_TASK_STATE_PICTURE_WIDTHS, 2 * 20);
  KIT_CALL_NOADDR(6, eboot::memset);
  memset_args(state() + DL_TASK_STATE_PICTURE_HEIGHTS, 2 * 20);
  KIT_CALL_NOADDR(7, eboot::memset);
  memset_args(state() + DL_TASK_STATE_PICTURE_WORDS, 4 * 20);
  KIT_CALL_NOADDR(8, eboot::memset);
  memset_args(state() + DL_TASK_STATE_PAGE_DATA, 32768);
  KIT_CALL_NOADDR(9, eboot::memset);
  // The pool starts with one zero byte, which every empty text of an element points at.
  psp_store_u32(state() + DL_TASK_STATE_PAGE_DATA_POS, state() + DL_TASK_STATE_PAGE_DATA + 1);
  memset_args(DL_TEXT_STYLES + DL_TEXT_STYLE_SIZE * KEPT_STYLES, DL_TEXT_STYLE_SIZE * (STYLES - KEPT_STYLES));
  KIT_CALL_NOADDR(10, eboot::memset);
  {
    const u32 s = state();
    psp_store_u8(s + DL_TASK_STATE_START_COUNTDOWN, START_COUNTDOWN);
    psp_store_u8(s + DL_TASK_STATE_PAGE_BYTE_54, 0);
    psp_store_u8(s + DL_TASK_STATE_VBAR_NEEDED, 0);
    psp_store_u8(s + DL_TASK_STATE_HBAR_NEEDED, 0);
    psp_store_u32(s + DL_TASK_STATE_SCROLL_X, 0);
    psp_store_u32(s + DL_TASK_STATE_SCROLL_Y, 0);
    psp_store_u32(s + DL_TASK_STATE_CONTENT_WIDTH, EMPTY_WIDTH);
    psp_store_u32(s + DL_TASK_STATE_CONTENT_HEIGHT, EMPTY_HEIGHT);
    psp_store_u16(s + DL_TASK_STATE_HOVER_ELEMENT, 0);
    psp_store_u8(s + DL_TASK_STATE_PAGE_BYTE_2143, 0);
  }
  KIT_CALL_NOADDR(11, dl_nop_h);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
