// Dragging a scroll bar thumb while cross is held: the open option list's thumb, or the page's
// vertical and horizontal thumbs, whose position gives the scroll offset; then the page thumbs'
// clamps. Download task thread only.
#include "game/download_task/screens/page_view.h"

namespace game::download_task {
namespace {

using namespace page_view;

constexpr u32 FLAG_BARS = 0x02, FLAG_HBAR = 0x04;
constexpr u32 DRAGGABLE_OPTIONS = 6;
constexpr u32 LIST_TRACK_TOP = 18, LIST_TRACK = 54;
constexpr f32 LIST_BELOW = 18.0f, LIST_ABOVE = -90.0f;
constexpr u32 V_TRACK = 204, H_TRACK = 432, TRACK_START = 16;
constexpr u32 V_TRACK_END = 220, H_TRACK_END = 448;

u32 px() { return s16_at(ui() + DL_PAGE_UI_STATE_POINTER_X); }
u32 py() { return s16_at(ui() + DL_PAGE_UI_STATE_POINTER_Y); }
u32 field16(u32 f) { return s16_at(ts() + f); }
// Zero stands for no grab, which is also what a press exactly on a thumb's first line stores.
u32 grab_offset() { return s32_at(ui() + DL_PAGE_UI_STATE_GRAB_OFFSET); }
bool within(u32 low, u32 v, u32 end) { return le(low, v) && lt(v, end); }  // low <= v < end

void grab(u32 offset) {
  psp_store_u32(ui() + DL_PAGE_UI_STATE_GRAB_X, px());
  psp_store_u32(ui() + DL_PAGE_UI_STATE_GRAB_Y, py());
  psp_store_u32(ui() + DL_PAGE_UI_STATE_GRAB_OFFSET, offset);
}

// The scroll offset from the thumb's place: (thumb - 16) * content / track.
u32 scroll_from(u32 thumb, u32 content, u32 track) {
  // Multiplying before dividing keeps the precision: thumb 50 over 2040 of content is 34 * 2040 /
  // 204 = 340. The quotient is left in lo, so it is read at once.
  kit::div(kit::mul(kit::sub(thumb, TRACK_START), content), track);
  return guest_regs.lo;
}

void option_list_drag() {
  const u32 u = ui();
  const u32 count = psp_load_u8(u + DL_PAGE_UI_STATE_OPTION_COUNT);
  if (count < DRAGGABLE_OPTIONS) return;
  const u32 owner = element(psp_load_u32(u + DL_PAGE_UI_STATE_FOCUS));
  // The node's x is a page position, so the scroll offset comes off before it is compared with the
  // pointer. Node x 300, scroll 100 and width 100 put the strip at 284 to 300, both ends included.
  // Held frames are tested too, so leaving the strip pauses the drag.
  const f32 right = psp_load_float(owner + DL_PROC_NODE_X) - to_float(s32_at(ts() + DL_TASK_STATE_SCROLL_X)) +
                    psp_load_float(owner + DL_PROC_NODE_WIDTH);
  const f32 x = to_float(px());
  if (!fle(right - 16.0f, x) || !fle(x, right)) return;
  const f32 origin = psp_load_float(owner + DL_PROC_NODE_Y) - to_float(s32_at(ts() + DL_TASK_STATE_SCROLL_Y)) +
                     (psp_load_u8(u + DL_PAGE_UI_STATE_OPENS_UP) == 0 ? LIST_BELOW : LIST_ABOVE);
  if ((pad_previous() & PAD_CROSS) == 0) {
    const f32 y = to_float(py());
    if (!fle(origin + to_float(s16_at(u + DL_PAGE_UI_STATE_THUMB_TOP)), y) ||
        !fle(y, origin + to_float(s16_at(u + DL_PAGE_UI_STATE_THUMB_BOTTOM))))
      return;
    // The offset is taken from the thumb top, which is relative to the list, so it contains the
    // list's origin as well. At y 80 with top 30 it is 50, and a later y of 90 gives top 40 with
    // no origin to subtract.
    grab(kit::sub(py(), s16_at(u + DL_PAGE_UI_STATE_THUMB_TOP)));
    return;
  }
  if (grab_offset() == 0 || py() == s32_at(u + DL_PAGE_UI_STATE_GRAB_Y)) return;
  psp_store_u16(u + DL_PAGE_UI_STATE_THUMB_TOP, static_cast<u16>(kit::sub(py(), grab_offset())));
  const u32 top = s16_at(u + DL_PAGE_UI_STATE_THUMB_TOP);
  if (lt(top, LIST_TRACK_TOP)) {
    psp_store_u8(u + DL_PAGE_UI_STATE_OPTION_FIRST, 1);
    psp_store_u16(u + DL_PAGE_UI_STATE_THUMB_TOP, LIST_TRACK_TOP);
    psp_store_u16(u + DL_PAGE_UI_STATE_THUMB_BOTTOM,
                  static_cast<u16>(kit::add(s16_at(u + DL_PAGE_UI_STATE_THUMB_LENGTH), LIST_TRACK_TOP)));
    return;
  }
  // Top 40 with 8 options: 22 * 8 / 54 = 3, plus 1 makes option 4 the first.
  kit::div(kit::mul(kit::sub(top, LIST_TRACK_TOP), count), LIST_TRACK);
  psp_store_u8(u + DL_PAGE_UI_STATE_OPTION_FIRST, static_cast<u8>(kit::add(guest_regs.lo, 1)));
  // Options count from 1. Top 72 with 255 options gives 256, whose low byte is 0, and that becomes
  // 1.
  if (psp_load_u8(u + DL_PAGE_UI_STATE_OPTION_FIRST) == 0) psp_store_u8(u + DL_PAGE_UI_STATE_OPTION_FIRST, 1);
}

// Returns false where the drag returns before the thumb clamps.
bool page_bar_drag() {
  const u32 s = ts();
  const u32 u = ui();
  if ((pad_previous() & PAD_CROSS) == 0) {
    if (within(465, px(), 480) && le(field16(DL_TASK_STATE_VTHUMB_TOP), py()) &&
        le(py(), kit::add(field16(DL_TASK_STATE_VTHUMB_TOP), field16(DL_TASK_STATE_VTHUMB_LENGTH))))
      grab(kit::sub(py(), field16(DL_TASK_STATE_VTHUMB_TOP)));
    // Tested after the vertical thumb and without an else, so it overwrites that grab where both
    // thumbs lie under the pointer.
    if (within(237, py(), 272) && le(field16(DL_TASK_STATE_HTHUMB_LEFT), px()) &&
        le(px(), kit::add(field16(DL_TASK_STATE_HTHUMB_LEFT), field16(DL_TASK_STATE_HTHUMB_LENGTH))))
      grab(kit::sub(px(), field16(DL_TASK_STATE_HTHUMB_LEFT)));
    return true;
  }
  if (grab_offset() == 0) return false;
  // The grab must have started in this column as well, so a horizontal drag that strays here moves
  // nothing. The x ranges of the two branches do not overlap, hence one frame moves at most one
  // thumb.
  if (within(465, px(), 480) && within(17, py(), V_TRACK_END) && le(465, s32_at(u + DL_PAGE_UI_STATE_GRAB_X))) {
    if (py() == s32_at(u + DL_PAGE_UI_STATE_GRAB_Y)) return false;
    psp_store_u16(s + DL_TASK_STATE_VTHUMB_TOP, static_cast<u16>(kit::sub(py(), grab_offset())));
    psp_store_u32(s + DL_TASK_STATE_SCROLL_Y, scroll_from(field16(DL_TASK_STATE_VTHUMB_TOP),
                                                          s32_at(s + DL_TASK_STATE_CONTENT_HEIGHT), V_TRACK));
  }
  if (within(17, px(), H_TRACK_END) && le(237, py()) && le(237, s32_at(u + DL_PAGE_UI_STATE_GRAB_Y))) {
    if (px() == s32_at(u + DL_PAGE_UI_STATE_GRAB_X)) return false;
    psp_store_u16(s + DL_TASK_STATE_HTHUMB_LEFT, static_cast<u16>(kit::sub(px(), grab_offset())));
    psp_store_u32(s + DL_TASK_STATE_SCROLL_X, scroll_from(field16(DL_TASK_STATE_HTHUMB_LEFT),
                                                          s32_at(s + DL_TASK_STATE_CONTENT_WIDTH), H_TRACK));
  }
  return true;
}

void thumb_clamps() {
  const u32 s = ts();
  if (!le(kit::add(field16(DL_TASK_STATE_MARGIN_LEFT), 464), px()) &&
      !le(kit::add(field16(DL_TASK_STATE_MARGIN_TOP), 236), py()))
    return;
  const u32 v_end = kit::sub(V_TRACK_END, field16(DL_TASK_STATE_VTHUMB_LENGTH));
  if (lt(v_end, field16(DL_TASK_STATE_VTHUMB_TOP))) {
    psp_store_u16(s + DL_TASK_STATE_VTHUMB_TOP, static_cast<u16>(v_end));
    // The end offset is set outright, since the thumb's ratio would overshoot it: top 200 over
    // 2040 gives 1840, while the end is 2040 - 236 = 1804.
    psp_store_u32(s + DL_TASK_STATE_SCROLL_Y, kit::sub(s32_at(s + DL_TASK_STATE_CONTENT_HEIGHT), 236));
  }
  // Tested after the far end so that it has the last word: a thumb longer than 204 puts v_end
  // below 16, and the result is then top 16 with offset 0.
  if (lt(field16(DL_TASK_STATE_VTHUMB_TOP), TRACK_START)) {
    psp_store_u16(s + DL_TASK_STATE_VTHUMB_TOP, TRACK_START);
    psp_store_u32(s + DL_TASK_STATE_SCROLL_Y, 0);
  }
  const u32 h_end = kit::sub(H_TRACK_END, field16(DL_TASK_STATE_HTHUMB_LENGTH));
  // Length 30 ends the travel at 418; a drag to 437 is pulled back there, with offset 1296 - 464 =
  // 832.
  if (lt(h_end, field16(DL_TASK_STATE_HTHUMB_LEFT))) {
    psp_store_u16(s + DL_TASK_STATE_HTHUMB_LEFT, static_cast<u16>(h_end));
    psp_store_u32(s + DL_TASK_STATE_SCROLL_X, kit::sub(s32_at(s + DL_TASK_STATE_CONTENT_WIDTH), 464));
  }
  if (lt(field16(DL_TASK_STATE_HTHUMB_LEFT), TRACK_START)) {
    psp_store_u16(s + DL_TASK_STATE_HTHUMB_LEFT, TRACK_START);
    psp_store_u32(s + DL_TASK_STATE_SCROLL_X, 0);
  }
}

}  // namespace

// 0x09a753e0 dl_scrollbar_drag
KIT_BODY(dl_scrollbar_drag) {
  KIT_ENTER(dl_scrollbar_drag);
  const u32 flags = psp_load_u16(ts() + DL_TASK_STATE_VIEW_FLAGS);
  // Comes before the option list test, so flags 0x02 and 0x03 stop the list's drag too.
  if ((flags & FLAG_HBAR) == 0 && (flags & FLAG_BARS) != 0) KIT_RETURN();
  if (psp_load_u8(ui() + DL_PAGE_UI_STATE_OPTION_COUNT) != 0) {
    option_list_drag();
    KIT_RETURN();
  }
  if (page_bar_drag()) thumb_clamps();
  KIT_RETURN();
}

}  // namespace game::download_task
