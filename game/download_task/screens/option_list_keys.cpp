// An open option list under the pointer and the keys: the pointer held inside the list's column
// and between its first and last visible rows, the edge scroll's delay, the row moves of the
// direction buttons and the list's close. Download task thread only.
#include "game/download_task/screens/page_view.h"

namespace game::download_task {
namespace {

using namespace page_view;

constexpr u32 LONG_LIST = 6, VISIBLE_ROWS = 5, ROW = 18;
constexpr u32 OP_CLOSE = 5, OP_MOVED = 6;
constexpr u32 DELAY_WRAP = 1001, DELAY_RESTART = 15, DELAY_FRAMES = 5;

// The open list's owner on the screen: its left and top edges and its width.
struct Owner {
  f32 left, top, width;
};
Owner owner() {
  const u32 o = element(psp_load_u32(ui() + DL_PAGE_UI_STATE_FOCUS));
  return {psp_load_float(o + DL_PROC_NODE_X) - to_float(s32_at(ts() + DL_TASK_STATE_SCROLL_X)),
          psp_load_float(o + DL_PROC_NODE_Y) - to_float(s32_at(ts() + DL_TASK_STATE_SCROLL_Y)),
          psp_load_float(o + DL_PROC_NODE_WIDTH)};
}
u32 count() { return psp_load_u8(ui() + DL_PAGE_UI_STATE_OPTION_COUNT); }
u32 first() { return psp_load_u8(ui() + DL_PAGE_UI_STATE_OPTION_FIRST); }
void set_first(u32 v) { psp_store_u8(ui() + DL_PAGE_UI_STATE_OPTION_FIRST, static_cast<u8>(v)); }
bool opens_up() { return psp_load_u8(ui() + DL_PAGE_UI_STATE_OPENS_UP) != 0; }
bool long_list() { return count() >= LONG_LIST; }
u32 rows() { return count() < VISIBLE_ROWS ? count() : VISIBLE_ROWS; }
f32 pointer_x() { return to_float(s16_at(ui() + DL_PAGE_UI_STATE_POINTER_X)); }
f32 pointer_y() { return to_float(s16_at(ui() + DL_PAGE_UI_STATE_POINTER_Y)); }
void set_x(f32 v) { psp_store_u16(ui() + DL_PAGE_UI_STATE_POINTER_X, static_cast<u16>(kit::trunc_w(v))); }
void set_y(f32 v) { psp_store_u16(ui() + DL_PAGE_UI_STATE_POINTER_Y, static_cast<u16>(kit::trunc_w(v))); }
void step_y(u32 delta) {
  psp_store_u16(ui() + DL_PAGE_UI_STATE_POINTER_Y,
                static_cast<u16>(kit::add(psp_load_u16(ui() + DL_PAGE_UI_STATE_POINTER_Y), delta)));
}

// Which visible row's edge the pointer was held at: 0 none, 1 the first, 2 the last.
constexpr u32 EDGE_NONE = 0, EDGE_UPPER = 1, EDGE_LOWER = 2;
u32 hold_inside() {
  const Owner o = owner();
  if (flt(pointer_x(), o.left + 10.0f)) {
    set_x(o.left + 10.0f);
  } else if (flt(o.left + o.width - 10.0f, pointer_x())) {
    set_x(o.left + o.width - 10.0f);
  }
  const f32 span = to_float(kit::sub(kit::mul(ROW, rows()), 9));  // 18 rows - 9
  if (!opens_up()) {
    if (flt(pointer_y(), o.top + 20.0f + 9.0f)) {
      set_y(o.top + 20.0f + 9.0f);
      return EDGE_UPPER;
    }
    if (flt((o.top + 20.0f) + span, pointer_y())) {
      set_y((o.top + 20.0f) + span);
      return EDGE_LOWER;
    }
  } else {
    if (flt(pointer_y(), o.top - span)) {
      set_y(o.top - span);
      return EDGE_UPPER;
    }
    if (flt(o.top - 9.0f, pointer_y())) {
      set_y(o.top - 9.0f);
      return EDGE_LOWER;
    }
  }
  return EDGE_NONE;
}

}  // namespace

// 0x09a747b8 dl_optlist_hold_pointer
// -> v0 1, or 0 while an edge scroll waits for its delay. 16-byte frame: ra +12.
constexpr kit::frame_layout DL_OPTLIST_HOLD_POINTER_FRAME{16, {{R_RA, 12}}};
KIT_BODY(dl_optlist_hold_pointer) {
  KIT_BEGIN(dl_optlist_hold_pointer);
  KIT_FRAME_OPEN(DL_OPTLIST_HOLD_POINTER_FRAME);
  reg(R_V1) = hold_inside();  // the edge held at
  if (reg(R_V1) == EDGE_UPPER && long_list() && first() >= 2) {
    KIT_CALL_NOADDR(1, dl_optlist_edge_delay);
    if (reg(R_V0) != 0) set_first(kit::sub(first(), 1));
  } else if (reg(R_V1) == EDGE_LOWER && long_list() && lt(first(), kit::sub(count(), 4))) {
    KIT_CALL_NOADDR(2, dl_optlist_edge_delay);
    if (reg(R_V0) != 0) set_first(kit::add(first(), 1));
  } else {
    reg(R_V0) = 1;
  }
  reg(R_V0) = reg(R_V0) != 0 ? 1 : 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a74760 dl_optlist_edge_delay
// -> v0 1 once the shared repeat counter has counted five frames.
KIT_BODY(dl_optlist_edge_delay) {
  KIT_ENTER(dl_optlist_edge_delay);
  const u32 counter = ui() + DL_PAGE_UI_STATE_REPEAT_COUNTER;
  if (le(DELAY_WRAP, s16_at(counter))) psp_store_u16(counter, DELAY_RESTART);
  psp_store_u16(counter, static_cast<u16>(kit::add(s16_at(counter), 1)));
  reg(R_V0) = le(DELAY_FRAMES, s16_at(counter)) ? 1 : 0;
  KIT_RETURN();
}

// 0x09a73988 dl_optlist_close
// The pointer goes to 10 below the owner's top; the service switch's answer is this routine's.
KIT_BODY(dl_optlist_close) {
  KIT_BEGIN(dl_optlist_close);
  set_y(owner().top + 10.0f);
  psp_store_u8(ui() + DL_PAGE_UI_STATE_OPTION_COUNT, 0);
  psp_store_u32(ui() + DL_PAGE_UI_STATE_FOCUS, 0);
  reg(R_A0) = OP_CLOSE;
  reg(R_A1) = 0;
  KIT_TAIL(dl_service_call);
  KIT_END();
}

// 0x09a73a00 dl_optlist_row_down
// 16-byte frame: ra +12.
constexpr kit::frame_layout DL_OPTLIST_ROW_DOWN_FRAME{16, {{R_RA, 12}}};
KIT_BODY(dl_optlist_row_down) {
  KIT_BEGIN(dl_optlist_row_down);
  KIT_FRAME_OPEN(DL_OPTLIST_ROW_DOWN_FRAME);
  {
    const Owner o = owner();
    set_x(o.left + 10.0f);
    bool moved = false;
    if (!opens_up()) {
      const f32 last = long_list() ? 72.0f : to_float(kit::mul(ROW, kit::sub(count(), 1)));
      if (flt(pointer_y(), (o.top + 20.0f) + last)) {
        step_y(ROW);
        moved = true;
      } else if (long_list() && le(first(), kit::sub(count(), 5))) {
        set_first(kit::add(first(), 1));
        moved = true;
      }
    } else if (fle(pointer_y(), o.top - 18.0f)) {
      step_y(ROW);
      moved = true;
    } else if (long_list() && le(first(), kit::sub(count(), 5))) {
      set_first(kit::add(first(), 1));
      moved = true;
    }
    reg(R_V1) = moved ? 1 : 0;
  }
  if (reg(R_V1) != 0) {
    reg(R_A0) = OP_MOVED;
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(1, dl_service_call);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a73c28 dl_optlist_row_up
// 16-byte frame: ra +12. Below its owner the list scrolls back from its first row whatever its
// length.
constexpr kit::frame_layout DL_OPTLIST_ROW_UP_FRAME{16, {{R_RA, 12}}};
KIT_BODY(dl_optlist_row_up) {
  KIT_BEGIN(dl_optlist_row_up);
  KIT_FRAME_OPEN(DL_OPTLIST_ROW_UP_FRAME);
  {
    const Owner o = owner();
    set_x(o.left + 10.0f);
    bool moved = false;
    if (!opens_up()) {
      if (fle((o.top + 20.0f) + 18.0f, pointer_y())) {
        step_y(kit::neg(ROW));
        moved = true;
      } else if (first() != 1) {
        set_first(kit::sub(first(), 1));
        moved = true;
      }
    } else {
      const f32 last = long_list() ? 72.0f : to_float(kit::mul(ROW, kit::sub(count(), 1)));
      if (flt(o.top - last, pointer_y())) {
        step_y(kit::neg(ROW));
        moved = true;
      } else if (long_list() && first() != 1) {
        set_first(kit::sub(first(), 1));
        moved = true;
      }
    }
    reg(R_V1) = moved ? 1 : 0;
  }
  if (reg(R_V1) != 0) {
    reg(R_A0) = OP_MOVED;
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(1, dl_service_call);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
