// A press while a select's option list is open: its scroll bar's arrows and page steps, the
// thumb (no action), the option under the pointer chosen, or the list closed. Download task
// thread only.
#include "game/download_task/screens/page_view.h"

namespace game::download_task {
namespace {

using namespace page_view;

// From six options on the list has a scroll bar; up to five fit without one.
constexpr u32 SCROLLING = 6, VISIBLE_ROWS = 5;
constexpr u32 OP_CHOSEN = 4;
// Handed to dl_scroll_arrow_press in a2 to name the arrow.
constexpr u32 ARROW_UP = 5, ARROW_DOWN = 6;

// The select (s0 its table slot) on the screen.
f32 left() { return psp_load_float(psp_load_u32(reg(R_S0)) + DL_PROC_NODE_X) - to_float(s32_at(ts() + DL_TASK_STATE_SCROLL_X)); }
f32 top() { return psp_load_float(psp_load_u32(reg(R_S0)) + DL_PROC_NODE_Y) - to_float(s32_at(ts() + DL_TASK_STATE_SCROLL_Y)); }
f32 right() { return left() + psp_load_float(psp_load_u32(reg(R_S0)) + DL_PROC_NODE_WIDTH); }
f32 px() { return to_float(s16_at(ui() + DL_PAGE_UI_STATE_POINTER_X)); }
f32 py() { return to_float(s16_at(ui() + DL_PAGE_UI_STATE_POINTER_Y)); }
u32 count() { return psp_load_u8(ui() + DL_PAGE_UI_STATE_OPTION_COUNT); }
// Counts from 1, so the select's slot plus this value is the slot of the top visible option.
u32 first() { return psp_load_u8(ui() + DL_PAGE_UI_STATE_OPTION_FIRST); }
void set_first(u32 v) { psp_store_u8(ui() + DL_PAGE_UI_STATE_OPTION_FIRST, static_cast<u8>(v)); }
f32 thumb_top() { return to_float(s16_at(ui() + DL_PAGE_UI_STATE_THUMB_TOP)); }
f32 thumb_bottom() { return to_float(s16_at(ui() + DL_PAGE_UI_STATE_THUMB_BOTTOM)); }

bool inside(f32 low, f32 v, f32 high) { return flt(low, v) && flt(v, high); }  // low < v < high
bool within(f32 low, f32 v, f32 high) { return fle(low, v) && fle(v, high); }  // low <= v <= high

// The scroll bar's regions along the list, by the list's direction.
enum Region : u32 { NONE, ARROW_BACK, PAGE_BACK, THUMB, PAGE_ON, ARROW_ON };
// The arrows and the thumb exclude their end points and the page areas include them, so a shared
// edge counts as a page step. The order decides overlaps: with the thumb top at 18 the thumb
// begins at t + 38, and y = t + 39 is still the back arrow because that is tested first.
Region region() {
  const f32 y = py();
  if (psp_load_u8(ui() + DL_PAGE_UI_STATE_OPENS_UP) == 0) {
    const f32 t = top();
    if (inside(t + 20.0f, y, t + 40.0f)) return ARROW_BACK;
    if (within(t + 40.0f, y, (t + 20.0f) + thumb_top())) return PAGE_BACK;
    if (inside((t + 20.0f) + thumb_top(), y, (t + 20.0f) + thumb_bottom())) return THUMB;
    if (within((t + 20.0f) + thumb_bottom(), y, t + 92.0f)) return PAGE_ON;
    if (inside(t + 92.0f, y, t + 110.0f)) return ARROW_ON;
    return NONE;
  }
  // A raised list starts 90 above the select, five rows of 18, so the thumb's offsets are taken
  // from there.
  const f32 t = top();
  if (inside(t - 90.0f, y, t - 72.0f)) return ARROW_BACK;
  if (within(t - 72.0f, y, (t - 90.0f) + thumb_top())) return PAGE_BACK;
  if (inside((t - 90.0f) + thumb_top(), y, (t - 90.0f) + thumb_bottom())) return THUMB;
  if (within((t - 90.0f) + thumb_bottom(), y, t - 20.0f)) return PAGE_ON;
  if (inside(t - 20.0f, y, t - 1.0f)) return ARROW_ON;
  return NONE;
}

// The visible row under the pointer, possibly outside 0 .. rows - 1.
u32 row() {
  const u32 rows = count() < VISIBLE_ROWS ? count() : VISIBLE_ROWS;
  // Truncation goes toward zero, so row 0 reaches up to 17 pixels above its base at top + 18: with
  // top 100, y 101 gives 0 and y 100 gives -1.
  if (psp_load_u8(ui() + DL_PAGE_UI_STATE_OPENS_UP) == 0) return kit::trunc_w((py() - ((top() - 2.0f) + 20.0f)) / 18.0f);
  // Rows are counted upwards from the select and then turned round: with three rows and top 100, y
  // 84 gives 3 - 1 = 2, the bottom row, and y 48 gives 3 - 3 = 0.
  return kit::sub(rows, kit::trunc_w(((top() + 1.0f) - py()) / 18.0f + 1.0f));
}

}  // namespace

// 0x09a76e38 dl_optlist_press
// a0 the select -> v0 the select (the list stays open) or 0. 16-byte frame: s0 +0 (the select's
// table slot), s1 +4 (the row chosen), s2 +8 (the select), ra +12.
constexpr kit::frame_layout DL_OPTLIST_PRESS_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(dl_optlist_press) {
  KIT_BEGIN(dl_optlist_press);
  KIT_FRAME_OPEN(DL_OPTLIST_PRESS_FRAME);
  reg(R_S2) = reg(R_A0);
  reg(R_S0) = kit::add(DL_ELEM_TABLE, kit::mul(reg(R_S2), 4));
  // Both edges count as outside. Zeroing the option count goes with the 0 returned here.
  if (!flt(left(), px()) || fle(right(), px())) {
    psp_store_u8(ui() + DL_PAGE_UI_STATE_OPTION_COUNT, 0);
    reg(R_V0) = 0;
    goto out;
  }
  if (count() >= SCROLLING && flt(right() - 16.0f, px())) {
    const Region r = region();
    if (r == ARROW_BACK) {
      reg(R_A0) = 0;
      // One step back only while an option is hidden above; otherwise the arrow is still pressed,
      // with a step of 0.
      reg(R_A1) = first() >= 2 ? kit::neg(1) : 0;
      reg(R_A2) = ARROW_UP;
      KIT_CALL_NOADDR(1, dl_scroll_arrow_press);
    } else if (r == ARROW_ON) {
      reg(R_A0) = 0;
      // The last first row is count - 4: of 10 options, first 5 may still step on and first 6 may
      // not.
      reg(R_A1) = le(5, kit::sub(count(), first())) ? 1 : 0;
      reg(R_A2) = ARROW_DOWN;
      KIT_CALL_NOADDR(2, dl_scroll_arrow_press);
    } else if (r == PAGE_BACK) {
      // Steps of four keep one row of the old view in sight; from 3 the step would reach -1 and is
      // held at 1.
      set_first(lt(0, kit::sub(first(), 4)) ? kit::sub(first(), 4) : 1);
      KIT_CALL_NOADDR(3, dl_optlist_thumb_update);
    } else if (r == PAGE_ON) {
      set_first(kit::add(first(), 4) & 0xFF);
      // Keeps five rows filled: 10 options from 5 step to 9 and come back to 6. The first option
      // must be settled before the call below, which derives the thumb from it.
      if (lt(count(), kit::add(first(), 5))) set_first(kit::sub(count(), 4));
      KIT_CALL_NOADDR(4, dl_optlist_thumb_update);
    } else if (r == NONE) {
      // A press in the bar's column but in none of its regions is judged as a row. The thumb has
      // no branch of its own and leaves the list open.
      goto rows;
    }
    reg(R_V0) = reg(R_S2);
    goto out;
  }
rows:
  reg(R_S1) = row();
  {
    const u32 rows = count() < VISIBLE_ROWS ? count() : VISIBLE_ROWS;
    // The comparison is signed because the row may be negative. A miss returns 0 but leaves the
    // option count as it was.
    if (lt(reg(R_S1), 0) || !lt(reg(R_S1), rows)) {
      reg(R_V0) = 0;
      goto out;
    }
  }
  reg(R_A0) = OP_CHOSEN;
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(5, dl_service_call);
  {
    // First option 4 and row 4 of select 2 give slot 2 + 4 + 4 = 10.
    const u32 n = kit::add(kit::add(reg(R_S2), first()), reg(R_S1));
    const u32 chosen = element(n);
    const u32 select = psp_load_u32(reg(R_S0));
    psp_store_u8(ui() + DL_PAGE_UI_STATE_OPTION_LINE, static_cast<u8>(n));
    // The select takes over the address of the option's text, so both then refer to the same
    // string.
    psp_store_u32(select + DL_PROC_NODE_TARGET, psp_load_u32(chosen + DL_PROC_NODE_TARGET));
    psp_store_u8(select + DL_PROC_NODE_FORM_VALUE, psp_load_u8(chosen + DL_PROC_NODE_OPTION_NUMBER));
    const u32 owner = element(psp_load_u32(ui() + DL_PAGE_UI_STATE_FOCUS));
    psp_store_u16(ui() + DL_PAGE_UI_STATE_POINTER_Y,
                  static_cast<u16>(kit::trunc_w((psp_load_float(owner + DL_PROC_NODE_Y) -
                                                 to_float(s32_at(ts() + DL_TASK_STATE_SCROLL_Y))) +
                                                10.0f)));
    psp_store_u8(ui() + DL_PAGE_UI_STATE_OPTION_COUNT, 0);
  }
  reg(R_V0) = 0;
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
