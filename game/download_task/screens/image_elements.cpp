// The page's image elements as a content case of dl_elem_draw: a still image, a looping
// animation over the image's cells, a selected-only animation with cue requests by marker texts
// in the image's name, and the sunken placeholder until the image is there. Every step leaves
// through the cases' common exit. Task thread only.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"
#include "game/download_task/screens/draw_helpers.h"
#include "game/download_task/screens/element_cases.h"

#include "game_records/download_task/dl_proc_node.h"
#include "game_records/download_task/dl_task_state.h"
#include "game_records/download_task/globals.h"

namespace game::download_task {

using kit::reg;
using screen_draw::freg;
using screen_draw::less;
using namespace elem_case;

namespace {

// Draws a page element's image by passing control along a chain of tail jumps: the entry checks
// status, texture, name and step length, then picks the placeholder, the whole image or an
// animation step. The animation state lives in the element itself, as a cell, a countdown and a
// cue counter, so it carries over from one draw to the next. Several targets take their input in a
// register that the jumping code has to load first, such as the slot, the name or the old
// countdown in a0 or v1. Service requests are made only on draws that change the cell.
constexpr u32 IMAGE_KNOWN = 2, SELECTED_ONLY = 5, NO_PLACEHOLDER = 0x80, CUE_STEPS = 10;
constexpr u32 DARK = 0xFF000001, LIGHT = 0xFFD0D0D0;

u32 state() { return psp_load_u32(DL_SCREEN_STATE_PTR); }
u32 slot() { return psp_load_u8(elem() + DL_PROC_NODE_IMAGE_SLOT); }
u32 name() { return psp_load_u32(elem() + DL_PROC_NODE_TEXT_BUFFER); }
// Slots index parallel tables in the screen state: sizes are 2 bytes each, while the texture
// pointers are 4 bytes each.
u32 image_w(u32 i) { return psp_load_u16(state() + DL_TASK_STATE_PICTURE_WIDTHS + 2 * i); }
u32 image_h(u32 i) { return psp_load_u16(state() + DL_TASK_STATE_PICTURE_HEIGHTS + 2 * i); }

u32 cell() { return psp_load_u16(elem() + DL_PROC_NODE_FRAME); }
void set_cell(u32 c) { psp_store_u16(elem() + DL_PROC_NODE_FRAME, c); }
// The halfword is signed: a countdown of 0 less 1 is stored as 0xFFFF and has to read back as -1
// for the test against 0.
u32 countdown() { return kit::sext16(psp_load_u16(elem() + DL_PROC_NODE_TICKS)); }
void set_countdown(u32 c) { psp_store_u16(elem() + DL_PROC_NODE_TICKS, c); }
u32 cues() { return kit::sext16(psp_load_u16(elem() + DL_PROC_NODE_SPEED)); }
void set_cues(u32 c) { psp_store_u16(elem() + DL_PROC_NODE_SPEED, c); }
u32 step_length() { return psp_load_u8(elem() + DL_PROC_NODE_PERIOD); }

// f32 to unsigned, toward zero.
u32 to_unsigned(f32 v) {
  // A signed conversion holds only values below 2^31. Larger ones are lowered by 2^31 first and
  // get the top bit back: 3000000000 becomes 852516352, then 3000000000 again.
  if (less(v, 2147483648.0f)) return kit::trunc_w(v);
  return kit::trunc_w(v - 2147483648.0f) | 0x80000000;
}

// The image's cell count: columns and rows of the element's size, rounded up.
u32 cell_count() {
  const f32 w = psp_load_float(elem() + DL_PROC_NODE_WIDTH), h = psp_load_float(elem() + DL_PROC_NODE_HEIGHT);
  // Adding the size less one rounds up: a 100 wide image in 32 wide cells gives (100 + 31) / 32 =
  // 4 columns. The quotient must be taken from lo before the second division replaces it.
  kit::divu(kit::add(image_w(slot()), to_unsigned(w - 1.0f)), to_unsigned(w));
  const u32 cols = guest_regs.lo;
  kit::divu(kit::add(image_h(slot()), to_unsigned(h - 1.0f)), to_unsigned(h));
  return kit::mul(cols, guest_regs.lo);
}

// The next cell; past the last one the animation goes on from `wrap`.
void advance(u32 wrap) {
  // The countdown is reloaded on every cell change, so the step length alone sets how long the new
  // cell stays.
  set_countdown(step_length());
  const u32 c = kit::add(kit::sext16(cell()), 1);
  set_cell(c);
  // The cell is stored first and then replaced if it is past the end. With 3 cells, cell 2 steps
  // to 3 and goes back to `wrap`.
  if (c >= cell_count()) set_cell(wrap);
}

void service_args(u32 op) {
  reg(R_A0) = op;
  reg(R_A1) = 0;
}

}  // namespace

// 0x09a7cab8 dl_elem_draw_image
KIT_BODY(dl_elem_draw_image) {
  KIT_BEGIN(dl_elem_draw_image);
  if (psp_load_u8(elem() + DL_PROC_NODE_PICTURE_STATUS) != IMAGE_KNOWN) {
    // The placeholder tests its flag in a0, so this path loads the byte itself; the other path
    // gets it from dl_image_draw_placeholder_entry.
    reg(R_A0) = psp_load_u8(elem() + DL_PROC_NODE_FACING);
    reg(R_V1) = state();
    KIT_TAIL(dl_image_draw_placeholder);
  }
  // The status can say the image is known while its slot still holds no texture; that also shows
  // the placeholder.
  if (psp_load_u32(state() + DL_TASK_STATE_PICTURES + 4 * slot()) == 0) KIT_TAIL(dl_image_draw_placeholder_entry);
  // A loaded image with an empty name draws nothing, not even the placeholder.
  if (psp_load_u8(name()) == 0) KIT_TAIL(dl_elem_draw_exit);
  // A step length of 0 means a still image, so the cell and countdown are never touched.
  if (step_length() == 0) {
    reg(R_A0) = slot();
    reg(R_V0) = 2 * slot();
    reg(R_V1) = state();
    KIT_TAIL(dl_image_draw_whole);
  }
  if (psp_load_u8(elem()) != SELECTED_ONLY) {
    // dl_image_anim_step expects the countdown from before this draw in v1.
    reg(R_V1) = countdown();
    KIT_TAIL(dl_image_anim_step);
  }
  // Selected only: cell 0 rests while the page view does not mark the element.
  if (psp_load_u16(elem() + DL_PROC_NODE_RANDOM_TURN) == 0) {
    set_cell(0);
    KIT_TAIL(dl_image_anim_reset);
  }
  // The mark is used up by each draw. It has to be set again before the next one, or the animation
  // goes back to cell 0.
  psp_store_u16(elem() + DL_PROC_NODE_RANDOM_TURN, 0);
  // The countdown is lowered before the test, so a cell stays for as many draws as the step
  // length: with 2, one draw leaves 1 and the next reaches 0 and steps. The looping animation
  // tests the old value and holds one draw longer.
  set_countdown(kit::sub(countdown(), 1));
  if (kit::as_signed(countdown()) > 0) {
    reg(R_A0) = slot();
    KIT_TAIL(dl_image_draw_cell);
  }
  // Wraps to cell 1, since cell 0 is kept for the resting state. With only two cells the animation
  // stays on cell 1.
  advance(1);
  // The cues by the name's marker texts, tested in the order 1, 2, 3; s1 = the name.
  reg(R_S1) = name();
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = DL_IMAGE_MARKER_1;
  KIT_CALL_NOADDR(1, eboot::strstr);
  if (reg(R_V0) != 0) {
    // The counter runs 1, 2, 1, 2: a 3 is turned back into 1 before the test, so request 27 goes
    // out on every second step. A name with marker 1 never reaches the tests for the others.
    set_cues(kit::add(cues(), 1));
    if (kit::as_signed(cues()) >= 3) set_cues(1);
    if (cues() == 2) {
      service_args(27);
      KIT_CALL_NOADDR(2, dl_service_call);
    }
    KIT_TAIL(dl_image_draw_current_cell);
  }
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = DL_IMAGE_MARKER_2;
  KIT_CALL_NOADDR(3, eboot::strstr);
  if (reg(R_V0) != 0) {
    set_cues(kit::add(cues(), 1));
    // The counter picks the jump target from a table in guest memory. The bound keeps 10 and above
    // out of it, and a negative counter too, as it compares as a large unsigned number.
    if (cues() < CUE_STEPS) KIT_JUMP(psp_load_u32(DL_IMAGE_CUE_STEPS + 4 * cues()));
    KIT_TAIL(dl_image_draw_current_cell);
  }
  // dl_image_cue3 searches the name it finds in a0, so it must be loaded again after the last
  // strstr.
  reg(R_A0) = reg(R_S1);
  KIT_TAIL(dl_image_cue3);
  KIT_END();
}

// 0x09a7cd4c dl_image_cue2_restart
KIT_BODY(dl_image_cue2_restart) {
  KIT_BEGIN(dl_image_cue2_restart);
  // Sets the counter to 1 and goes on to request 24, so the next step counts to 2 as it would
  // after a first step.
  set_cues(1);
  KIT_TAIL(dl_image_cue2_op24);
  KIT_END();
}

// 0x09a7cd54 dl_image_cue2_op24
KIT_BODY(dl_image_cue2_op24) {
  KIT_BEGIN(dl_image_cue2_op24);
  service_args(24);
  KIT_CALL_NOADDR(1, dl_service_call);
  KIT_TAIL(dl_image_draw_current_cell);
  KIT_END();
}

// 0x09a7cd68 dl_image_cue2_op25
KIT_BODY(dl_image_cue2_op25) {
  KIT_BEGIN(dl_image_cue2_op25);
  service_args(25);
  KIT_CALL_NOADDR(1, dl_service_call);
  KIT_TAIL(dl_image_draw_current_cell);
  KIT_END();
}

// 0x09a7cd7c dl_image_cue2_op26
KIT_BODY(dl_image_cue2_op26) {
  KIT_BEGIN(dl_image_cue2_op26);
  service_args(26);
  KIT_CALL_NOADDR(1, dl_service_call);
  KIT_TAIL(dl_image_draw_current_cell);
  KIT_END();
}

// 0x09a7cd94 dl_image_cue3
KIT_BODY(dl_image_cue3) {
  KIT_BEGIN(dl_image_cue3);
  reg(R_A1) = DL_IMAGE_MARKER_3;
  KIT_CALL_NOADDR(1, eboot::strstr);
  if (reg(R_V0) == 0) KIT_TAIL(dl_image_draw_current_cell);
  set_cues(kit::add(cues(), 1));
  // The first step makes no request. After that 28 and 29 take turns: 2 asks for 28, 3 for 29, and
  // 4 is set back to 2 and asks for 28 again.
  if (cues() == 3) {
    service_args(29);
    KIT_CALL_NOADDR(2, dl_service_call);
  } else if (cues() == 2) {
    service_args(28);
    KIT_CALL_NOADDR(3, dl_service_call);
  } else if (cues() == 4) {
    set_cues(2);
    service_args(28);
    KIT_CALL_NOADDR(4, dl_service_call);
  }
  KIT_TAIL(dl_image_draw_current_cell);
  KIT_END();
}

// 0x09a7ce10 dl_image_anim_reset
KIT_BODY(dl_image_anim_reset) {
  KIT_ENTER(dl_image_anim_reset);
  // Clearing both counters makes the next marked draw step at once to cell 1 and start the cue
  // order from the beginning.
  set_countdown(0);
  set_cues(0);
  KIT_TAIL(dl_image_draw_current_cell);
}

// 0x09a7ce20 dl_image_anim_step
KIT_BODY(dl_image_anim_step) {
  KIT_ENTER(dl_image_anim_step);
  set_countdown(kit::sub(reg(R_V1), 1));
  // Tests the value from before the decrement, so a step length of 2 holds each cell for three
  // draws: 2, 1, 0. advance then overwrites the -1 just stored.
  if (reg(R_V1) == 0) advance(0);
  KIT_TAIL(dl_image_draw_current_cell);
}

// 0x09a7cf90 dl_image_draw_current_cell
KIT_BODY(dl_image_draw_current_cell) {
  KIT_ENTER(dl_image_draw_current_cell);
  reg(R_A0) = slot();
  KIT_TAIL(dl_image_draw_cell);
}

// 0x09a7cf94 dl_image_draw_cell
KIT_BODY(dl_image_draw_cell) {
  KIT_BEGIN(dl_image_draw_cell);
  {
    const u32 i = reg(R_A0);
    reg(R_A1) = image_w(i);
    reg(R_A2) = image_h(i);
    // Only the low byte of the cell is passed, so cell 300 is drawn as 44.
    reg(R_A3) = cell() & 0xFF;
    freg(12) = x0();
    freg(13) = y0();
    freg(14) = psp_load_float(elem() + DL_PROC_NODE_WIDTH);
    freg(15) = psp_load_float(elem() + DL_PROC_NODE_HEIGHT);
  }
  KIT_CALL_NOADDR(1, dl_draw_screen_image_cell);
  KIT_TAIL(dl_elem_draw_exit);
  KIT_END();
}

// 0x09a7cfd0 dl_image_draw_whole
KIT_BODY(dl_image_draw_whole) {
  KIT_BEGIN(dl_image_draw_whole);
  {
    const u32 i = reg(R_A0);
    reg(R_A1) = image_w(i);
    reg(R_A2) = image_h(i);
    freg(12) = x0();
    freg(13) = y0();
    // The last two floats are the element's width and height, not its far corner; the whole image
    // is stretched to fit them.
    freg(14) = psp_load_float(elem() + DL_PROC_NODE_WIDTH);
    freg(15) = psp_load_float(elem() + DL_PROC_NODE_HEIGHT);
  }
  KIT_CALL_NOADDR(1, dl_draw_screen_image);
  KIT_TAIL(dl_elem_draw_exit);
  KIT_END();
}

// 0x09a7cff0 dl_image_draw_placeholder_entry
KIT_BODY(dl_image_draw_placeholder_entry) {
  KIT_ENTER(dl_image_draw_placeholder_entry);
  reg(R_A0) = psp_load_u8(elem() + DL_PROC_NODE_FACING);
  KIT_TAIL(dl_image_draw_placeholder);
}

// 0x09a7cff4 dl_image_draw_placeholder
KIT_BODY(dl_image_draw_placeholder) {
  KIT_BEGIN(dl_image_draw_placeholder);
  // Bit 0x80 alone turns the placeholder off; the lower bits of the byte have no effect here.
  if ((reg(R_A0) & NO_PLACEHOLDER) != 0) KIT_TAIL(dl_elem_draw_exit);
  {
    const u32 mode = kit::sext8(psp_load_u8(state() + DL_TASK_STATE_PAGE_MODE));
    // Page modes 4 and 5 leave the place blank.
    if (mode == 4 || mode == 5) KIT_TAIL(dl_elem_draw_exit);
  }
  rect_args(DARK, x0(), y0(), x1() - 1.0f, y1() - 1.0f);
  KIT_CALL_NOADDR(1, dl_draw_view_rect_outline);
  // The light lines lie one pixel inside the dark outline: for an element from 40 to 100 the
  // outline ends at 99 and this line stands at 98.
  rect_args(LIGHT, x1() - 2.0f, y0(), x1() - 2.0f, y1());
  KIT_CALL_NOADDR(2, dl_draw_vline);
  rect_args(LIGHT, x0(), y1() - 2.0f, x1(), y1() - 2.0f);
  KIT_CALL_NOADDR(3, dl_draw_hline);
  // The alternative text is optional; a zero pointer leaves just the box.
  if (psp_load_u32(elem() + DL_PROC_NODE_TEXT3) != 0) {
    text_args(psp_load_u32(elem() + DL_PROC_NODE_COLOUR), psp_load_u32(elem() + DL_PROC_NODE_TEXT3), x0() + 4.0f,
              y0() + 2.0f);
    KIT_CALL_NOADDR(4, dl_draw_text);
  }
  KIT_TAIL(dl_elem_draw_exit);
  KIT_END();
}

}  // namespace game::download_task
