// The open drop-down list over the page: its box, option rows, the selected and pointed rows,
// and for six or more options its scroll bar with the thumb recomputed each frame. Task thread
// only.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"
#include "game/download_task/screens/draw_helpers.h"

#include "game_records/download_task/dl_page_ui_state.h"
#include "game_records/download_task/dl_proc_node.h"
#include "game_records/download_task/dl_task_state.h"
#include "game_records/download_task/globals.h"

namespace game::download_task {

using kit::reg;
using screen_draw::less;

namespace {

// The scroll bar's 32-byte frame: f20 = the right edge +16, f21 = the top +20, f22 +24, ra +28.
constexpr u32 BAR_FRAME = 32, BAR_F20 = 16, BAR_RA = 28;
constexpr u32 UP_PRESSED = 5, DOWN_PRESSED = 6;

u32 cursor() { return psp_load_u32(DL_PAGE_UI_PTR); }
u32 state() { return psp_load_u32(DL_SCREEN_STATE_PTR); }
bool press_over() { return psp_load_u16(state() + DL_TASK_STATE_ARROW_COUNTDOWN) == 0; }

void kind_args(u32 kind, f32 x, f32 y, f32 w, f32 h) {
  reg(R_A0) = kind;
  reg(R_A1) = 0;
  freg(12) = x;
  freg(13) = y;
  freg(14) = w;
  freg(15) = h;
}

// An arrow shown pressed springs back once drawn in a frame where the countdown is over.
void arrow_release() {
  if (press_over()) psp_store_u8(cursor() + DL_PAGE_UI_STATE_ARROW, 0);
}

f32 thumb(u32 field) { return static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(cursor() + field)))); }

}  // namespace

// 0x09a7d190 dl_droplist_draw_scrollbar
constexpr kit::frame_layout DL_DROPLIST_DRAW_SCROLLBAR_FRAME{
    BAR_FRAME, {{R_RA, BAR_RA}, {kit::float_reg(20), BAR_F20}, {kit::float_reg(21), BAR_F20 + 4},
                {kit::float_reg(22), BAR_F20 + 8}}};
KIT_BODY(dl_droplist_draw_scrollbar) {
  KIT_BEGIN(dl_droplist_draw_scrollbar);
  KIT_FRAME_OPEN(DL_DROPLIST_DRAW_SCROLLBAR_FRAME);
  freg(20) = freg(12);
  freg(21) = freg(13);
  if (psp_load_u8(cursor() + DL_PAGE_UI_STATE_ARROW) != UP_PRESSED) {
    kind_args(10, freg(20) - 16.0f, freg(21), 16.0f, 20.0f);
    KIT_CALL_NOADDR(1, dl_draw_sprite_kind);
  } else {
    kind_args(14, freg(20) - 16.0f, freg(21), 16.0f, 20.0f);
    KIT_CALL_NOADDR(2, dl_draw_sprite_kind);
    arrow_release();
  }
  kind_args(18, freg(20) - 16.0f, freg(21) + 20.0f, 16.0f, 54.0f);
  KIT_CALL_NOADDR(3, dl_draw_sprite_kind);
  if (psp_load_u8(cursor() + DL_PAGE_UI_STATE_ARROW) != DOWN_PRESSED) {
    kind_args(11, freg(20) - 16.0f, freg(21) + 70.0f, 16.0f, 20.0f);
    KIT_CALL_NOADDR(4, dl_draw_sprite_kind);
  } else {
    kind_args(15, freg(20) - 16.0f, freg(21) + 70.0f, 16.0f, 20.0f);
    KIT_CALL_NOADDR(5, dl_draw_sprite_kind);
    arrow_release();
  }
  freg(22) = thumb(DL_PAGE_UI_STATE_THUMB_TOP);
  kind_args(19, freg(20) - 16.0f, freg(21) + freg(22), 16.0f, thumb(DL_PAGE_UI_STATE_THUMB_BOTTOM) - freg(22));
  KIT_CALL_NOADDR(6, dl_draw_sprite_kind);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
