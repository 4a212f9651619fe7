// The screens beyond the family's skeleton: a question that moves its node down in some message
// modes, the questions whose buttons show only while their own question is asked, and the one
// with a fixed centred line. Task thread only.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"
#include "game/download_task/screens/draw_helpers.h"
#include "game/download_task/screens/screen_skeleton.h"

#include "game_records/download_task/dl_page_ui_state.h"
#include "game_records/download_task/globals.h"

namespace game::download_task {

using kit::reg;
using namespace screen_skeleton;

namespace {

// The frames: the node's register (s0, or s1 for the fixed-line screen) and ra.
constexpr kit::frame_layout GUARD_FRAME_S0{16, {{R_RA, 12}, {R_S0, 8}}};
constexpr kit::frame_layout GUARD_FRAME_S1{16, {{R_RA, 12}, {R_S1, 8}}};

bool asked(u32 question) { return psp_load_u8(psp_load_u32(DL_PAGE_UI_PTR) + DL_PAGE_UI_STATE_DIALOG) == question; }

}  // namespace

// 0x09a80220 dl_screen_choice_23
KIT_BODY(dl_screen_choice_23) {
  KIT_BEGIN(dl_screen_choice_23);
  KIT_FRAME_OPEN(GUARD_FRAME_S0);
  reg(R_S0) = reg(R_A0);
  SCREEN_FRAME(1, R_S0);
  SCREEN_MESSAGE(2, R_S0, 7, 23, WHITE, 34.0f);
  {
    const u32 m = psp_load_u32(DL_TEXT_LANGUAGE);
    if (m >= 2 && m <= 5) psp_store_float(reg(R_S0) + DL_PROC_NODE_Y, node_y(reg(R_S0)) + 30.0f);
  }
  if (asked(23)) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, dl_draw_yes_no_buttons);
  }
  KIT_CALL_NOADDR(4, dl_text_state_reset_thunk);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a80358 dl_screen_choice_24
KIT_BODY(dl_screen_choice_24) {
  KIT_BEGIN(dl_screen_choice_24);
  KIT_FRAME_OPEN(GUARD_FRAME_S0);
  reg(R_S0) = reg(R_A0);
  SCREEN_FRAME(1, R_S0);
  SCREEN_MESSAGE(2, R_S0, 7, 24, WHITE, 51.0f);
  if (asked(24)) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, dl_draw_yes_no_buttons);
  }
  KIT_CALL_NOADDR(4, dl_text_state_reset_thunk);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a803f8 dl_screen_choice_25
KIT_BODY(dl_screen_choice_25) {
  KIT_BEGIN(dl_screen_choice_25);
  KIT_FRAME_OPEN(GUARD_FRAME_S1);
  reg(R_S1) = reg(R_A0);
  SCREEN_FRAME(1, R_S1);
  SCREEN_MESSAGE(2, R_S1, 7, 25, WHITE, 0.0f);
  reg(R_A0) = DL_FIXED_LINE;
  KIT_CALL_NOADDR(3, utf8_display_width);
  {
    const s32 lw = kit::as_signed(kit::mul(reg(R_V0), 17)) / 2;
    const s32 lx = kit::as_signed(kit::sub(480, static_cast<u32>(lw))) / 2;
    text_args(WHITE, DL_FIXED_LINE, static_cast<f32>(lx), node_y(reg(R_S1)) + 51.0f, 1);
  }
  KIT_CALL_NOADDR(4, dl_draw_text_utf8);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(5, dl_draw_yes_no_buttons);
  KIT_CALL_NOADDR(6, dl_text_state_reset_thunk);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
