// The busy screens' progress panel: a blinking 200 x 20 bar filled by the progress percentage,
// the percentage line with its shadow centred on the screen, and the hint row that follows the
// node. Task thread only.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"
#include "game/download_task/screens/draw_helpers.h"

#include "game_records/download_task/dl_proc_node.h"
#include "game_records/download_task/dl_task_state.h"
#include "game_records/download_task/globals.h"

namespace game::download_task {

using kit::reg;
using screen_draw::tr;

namespace {

// The 48-byte frame: the sprite's stack arguments at +0 and +4, s0 = the node +24, ra +28, the
// 16-byte text buffer at +32.
constexpr u32 PANEL_FRAME = 48, PANEL_S0 = 24, PANEL_RA = 28, PANEL_TEXT = 32;
constexpr u32 BLINK_STEPS = 18;
constexpr u32 WHITE = 0xFFFFFFFF;

u32 progress() { return psp_load_u32(psp_load_u32(DL_SCREEN_STATE_PTR) + DL_TASK_STATE_PROGRESS); }
u32 buffer() { return kit::add(reg(R_SP), PANEL_TEXT); }
f32 hint_y() { return ((psp_load_float(reg(R_S0) + DL_PROC_NODE_Y) + 155.0f) + 7.0f) + 3.0f; }

void bar(u32 colour, f32 x1) {
  reg(R_A0) = colour;
  freg(12) = 140.0f;
  freg(13) = 150.0f;
  freg(14) = x1;
  freg(15) = 170.0f;
}

// The line centred on the screen at 10 pixels a byte, from strlen's count in v0.
f32 centred() { return (480.0f - (static_cast<f32>(reg(R_V0)) * 20.0f) * 0.5f) * 0.5f; }

void text_args(u32 a0, u32 colour, u32 a2, u32 size, u32 text, f32 x, f32 y) {
  reg(R_A0) = a0;
  reg(R_A1) = colour;
  reg(R_A2) = a2;
  reg(R_A3) = size;
  reg(R_T0) = text;
  freg(12) = x;
  freg(13) = y;
}

}  // namespace

// 0x09a7e7a8 dl_draw_progress_panel
constexpr kit::frame_layout DL_DRAW_PROGRESS_PANEL_FRAME{PANEL_FRAME, {{R_RA, PANEL_RA}, {R_S0, PANEL_S0}}};
KIT_BODY(dl_draw_progress_panel) {
  KIT_BEGIN(dl_draw_progress_panel);
  KIT_FRAME_OPEN(DL_DRAW_PROGRESS_PANEL_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 b = kit::add(kit::sext8(psp_load_u8(reg(R_S0) + DL_PROC_NODE_SUB_STATE)), 1);
    psp_store_u8(reg(R_S0) + DL_PROC_NODE_SUB_STATE, b);
    if (kit::as_signed(kit::sext8(b)) >= static_cast<s32>(BLINK_STEPS)) psp_store_u8(reg(R_S0) + DL_PROC_NODE_SUB_STATE, 0);
  }
  bar((psp_load_u8(reg(R_S0) + DL_PROC_NODE_SUB_STATE) & 4) == 0 ? 0xFFFF8080 : 0xFFFFC0C0, 340.0f);
  KIT_CALL_NOADDR(1, dl_clip_rect_to_screen);
  bar(0xFFFF0000, ((static_cast<f32>(kit::as_signed(progress())) * 200.0f) * 0.01f) + 140.0f);
  KIT_CALL_NOADDR(2, dl_clip_rect_to_screen);
  bar(0xFFFF8080, 340.0f);
  KIT_CALL_NOADDR(3, dl_draw_view_rect_outline);
  reg(R_A0) = 7;
  reg(R_A1) = 30;
  KIT_CALL_NOADDR(4, dl_table_word_by_mode);
  reg(R_A3) = psp_load_u32(reg(R_V0));
  reg(R_A0) = buffer();
  reg(R_A1) = DL_FMT_PROGRESS;
  reg(R_A2) = progress();
  KIT_CALL_NOADDR(5, eboot::sprintf);
  reg(R_A0) = buffer();
  KIT_CALL_NOADDR(6, eboot::strlen);
  text_args(14, 0xFF000001, 0, 20, buffer(), centred() + 2.0f, 152.0f);
  KIT_CALL_NOADDR(7, dl_draw_text_utf8);
  reg(R_A0) = buffer();
  KIT_CALL_NOADDR(8, eboot::strlen);
  text_args(13, WHITE, 0, 20, buffer(), centred(), 150.0f);
  KIT_CALL_NOADDR(9, dl_draw_text_utf8);
  reg(R_A0) = 0;
  KIT_CALL_NOADDR(10, dl_pick_block_ptr);
  screen_draw::sprite_args(WHITE, reg(R_V0), 160,
                           tr((psp_load_float(reg(R_S0) + DL_PROC_NODE_Y) + 155.0f) + 7.0f), 24, 24, 128, 0, 160,
                           32);
  KIT_CALL_NOADDR(11, dl_draw_sprite);
  text_args(13, WHITE, 1, 17, DL_PROGRESS_HINT, 184.0f, hint_y());
  KIT_CALL_NOADDR(12, dl_draw_text_utf8);
  reg(R_A0) = 7;
  reg(R_A1) = 2;
  KIT_CALL_NOADDR(13, dl_table_word_by_mode);
  text_args(13, WHITE, 1, 17, psp_load_u32(reg(R_V0)), 201.0f, hint_y());
  KIT_CALL_NOADDR(14, dl_draw_text_utf8);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
