// The page view's pad scrolling (the pointer pushing at the page area's edges, the second
// movement input's sixteen directions, L and R held) and the clamps of the scroll offsets and
// the pointer. Download task thread only.
#include "game/download_task/screens/page_view.h"

namespace game::download_task {
namespace {

using namespace page_view;

constexpr u32 FLAG_PAD_SCROLL = 0x01, FLAG_BARS = 0x02, FLAG_STATUS = 0x04;
constexpr u32 EDGE_STEP = 20, TRIGGER_STEP = 20;
constexpr u32 FAST_LEVEL = 3;
// dl_page_scroll_step's 48-byte frame: s0 +4, s1 +8, ra +12, the step tables' copies.
constexpr u32 SCROLL_FRAME = 48, STEPS_Y = 16, STEPS_X = 32;
constexpr u32 STEP_PAIRS = 8;

// One pass of a step table's copy: two bytes from a3 to a2, a1 passes left.
void copy_pair() {
  psp_store_u8(reg(R_A2), psp_load_u8(reg(R_A3)));
  psp_store_u8(reg(R_A2) + 1, psp_load_u8(reg(R_A3) + 1));
  reg(R_A3) = kit::add(reg(R_A3), 2);
  reg(R_A2) = kit::add(reg(R_A2), 2);
  reg(R_A1) = kit::sub(reg(R_A1), 1);
}

u32 inset(u32 field) { return s16_at(ts() + field); }
u32 pointer_x() { return s16_at(ui() + DL_PAGE_UI_STATE_POINTER_X); }
u32 pointer_y() { return s16_at(ui() + DL_PAGE_UI_STATE_POINTER_Y); }

}  // namespace

// 0x09a75088 dl_page_scroll_step
// The two step tables are copied two bytes a pass (a3 source, a2 destination, a1 passes left):
// the x table's loop at 0x09a750a8, the y table's at 0x09a750d8. s0 and s1 are kept for the
// frame's layout only.
constexpr kit::frame_layout DL_PAGE_SCROLL_STEP_FRAME{SCROLL_FRAME, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(dl_page_scroll_step, inner(0x09a750a8), inner(0x09a750d8));
KIT_BODY(dl_page_scroll_step) {
  KIT_BEGIN(dl_page_scroll_step);
  KIT_FRAME_OPEN(DL_PAGE_SCROLL_STEP_FRAME);
  reg(R_A3) = DL_SCROLL_STEPS_X;
  reg(R_A2) = reg(R_SP) + STEPS_X;
  reg(R_A1) = STEP_PAIRS;
  KIT_LABEL(0x09a750a8);
  do {
    copy_pair();
  } while (reg(R_A1) != 0);
  reg(R_A3) = DL_SCROLL_STEPS_Y;
  reg(R_A2) = reg(R_SP) + STEPS_Y;
  reg(R_A1) = STEP_PAIRS;
  KIT_LABEL(0x09a750d8);
  do {
    copy_pair();
  } while (reg(R_A1) != 0);
  if ((psp_load_u16(ts() + DL_TASK_STATE_VIEW_FLAGS) & FLAG_PAD_SCROLL) != 0) {
    if (psp_load_u8(DL_PAD_SNAPSHOTS + DL_PAD_SNAPSHOT_LEVEL) != 0) {
      if (le(pointer_x(), inset(DL_TASK_STATE_MARGIN_LEFT))) { KIT_CALL_NOADDR_WITH(1, dl_view_scroll_by, kit::neg(EDGE_STEP), 0); }
      if (le(kit::sub(476, inset(DL_TASK_STATE_MARGIN_RIGHT)), pointer_x())) { KIT_CALL_NOADDR_WITH(2, dl_view_scroll_by, EDGE_STEP, 0); }
      if (le(pointer_y(), inset(DL_TASK_STATE_MARGIN_TOP))) { KIT_CALL_NOADDR_WITH(3, dl_view_scroll_by, 0, kit::neg(EDGE_STEP)); }
      if (le(kit::sub(268, inset(DL_TASK_STATE_MARGIN_BOTTOM)), pointer_y())) { KIT_CALL_NOADDR_WITH(4, dl_view_scroll_by, 0, EDGE_STEP); }
    }
    if (pad_held() != 0) {
      if (lt(pointer_x(), inset(DL_TASK_STATE_MARGIN_LEFT))) { KIT_CALL_NOADDR_WITH(5, dl_view_scroll_by, kit::neg(EDGE_STEP), 0); }
      if (lt(kit::sub(472, inset(DL_TASK_STATE_MARGIN_RIGHT)), pointer_x())) { KIT_CALL_NOADDR_WITH(6, dl_view_scroll_by, EDGE_STEP, 0); }
      if (lt(pointer_y(), inset(DL_TASK_STATE_MARGIN_TOP))) { KIT_CALL_NOADDR_WITH(7, dl_view_scroll_by, 0, kit::neg(EDGE_STEP)); }
      if (lt(kit::sub(264, inset(DL_TASK_STATE_MARGIN_BOTTOM)), pointer_y())) { KIT_CALL_NOADDR_WITH(8, dl_view_scroll_by, 0, EDGE_STEP); }
    }
    if (psp_load_u8(DL_PAD_SNAPSHOTS + DL_PAD_SNAPSHOT_MOVE_LEVEL) != 0) {
      KIT_CALL_NOADDR(9, dl_scroll_nop);
      {
        const u32 i = psp_load_u8(DL_PAD_SNAPSHOTS + DL_PAD_SNAPSHOT_MOVE_DIRECTION);
        const u32 factor = psp_load_u8(DL_PAD_SNAPSHOTS + DL_PAD_SNAPSHOT_MOVE_LEVEL) == FAST_LEVEL ? 4 : 2;
        const u32 dx = kit::mul(s8_at(reg(R_SP) + STEPS_X + i), factor);
        const u32 dy = kit::mul(s8_at(reg(R_SP) + STEPS_Y + i), factor);
        psp_store_u32(ts() + DL_TASK_STATE_SCROLL_X, kit::add(s32_at(ts() + DL_TASK_STATE_SCROLL_X), dx));
        psp_store_u32(ts() + DL_TASK_STATE_SCROLL_Y, kit::add(s32_at(ts() + DL_TASK_STATE_SCROLL_Y), dy));
      }
    }
    if ((pad_held() & PAD_L) != 0) { KIT_CALL_NOADDR_WITH(10, dl_view_scroll_by, 0, kit::neg(TRIGGER_STEP)); }
    if ((pad_held() & PAD_R) != 0) { KIT_CALL_NOADDR_WITH(11, dl_view_scroll_by, 0, TRIGGER_STEP); }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a75fd0 dl_page_clamp
KIT_BODY(dl_page_clamp) {
  KIT_ENTER(dl_page_clamp);
  const u32 s = ts();
  const u32 flags = psp_load_u16(s + DL_TASK_STATE_VIEW_FLAGS);
  if (lt(s32_at(s + DL_TASK_STATE_SCROLL_Y), 0)) psp_store_u32(s + DL_TASK_STATE_SCROLL_Y, 0);
  const u32 view_height = (flags & FLAG_STATUS) == 0 && (flags & FLAG_BARS) != 0 ? 272 : 236;
  const u32 limit_y = kit::sub(s32_at(s + DL_TASK_STATE_CONTENT_HEIGHT), view_height);
  if (lt(limit_y, s32_at(s + DL_TASK_STATE_SCROLL_Y))) psp_store_u32(s + DL_TASK_STATE_SCROLL_Y, limit_y);
  if (lt(s32_at(s + DL_TASK_STATE_SCROLL_X), 0)) psp_store_u32(s + DL_TASK_STATE_SCROLL_X, 0);
  const u32 limit_x = kit::sub(s32_at(s + DL_TASK_STATE_CONTENT_WIDTH), 464);
  if (lt(limit_x, s32_at(s + DL_TASK_STATE_SCROLL_X))) psp_store_u32(s + DL_TASK_STATE_SCROLL_X, limit_x);
  const u32 u = ui();
  if (lt(s16_at(u + DL_PAGE_UI_STATE_POINTER_Y), inset(DL_TASK_STATE_MARGIN_TOP)))
    psp_store_u16(u + DL_PAGE_UI_STATE_POINTER_Y, static_cast<u16>(inset(DL_TASK_STATE_MARGIN_TOP)));
  const u32 bottom = kit::sub(262, inset(DL_TASK_STATE_MARGIN_BOTTOM));
  if (lt(bottom, s16_at(u + DL_PAGE_UI_STATE_POINTER_Y))) psp_store_u16(u + DL_PAGE_UI_STATE_POINTER_Y, static_cast<u16>(bottom));
  if (lt(s16_at(u + DL_PAGE_UI_STATE_POINTER_X), inset(DL_TASK_STATE_MARGIN_LEFT)))
    psp_store_u16(u + DL_PAGE_UI_STATE_POINTER_X, static_cast<u16>(inset(DL_TASK_STATE_MARGIN_LEFT)));
  const u32 right = kit::sub(470, inset(DL_TASK_STATE_MARGIN_RIGHT));
  if (lt(right, s16_at(u + DL_PAGE_UI_STATE_POINTER_X))) psp_store_u16(u + DL_PAGE_UI_STATE_POINTER_X, static_cast<u16>(right));
  KIT_RETURN();
}

}  // namespace game::download_task
