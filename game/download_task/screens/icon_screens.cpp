// The two notices with icons: the family's skeleton with the labelled button 20 pixels lower and
// one or two icons of the interface texture at fixed screen places by the message mode. Task
// thread only.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"
#include "game/download_task/screens/draw_helpers.h"
#include "game/download_task/screens/screen_skeleton.h"

#include "game_records/download_task/globals.h"

namespace game::download_task {

using kit::reg;
using namespace screen_skeleton;

namespace {

// dl_screen_notice_icons_9's frame: the sprite's stack arguments at +0 and +4; s0 = the node,
// s1 = the message mode, s2 / s3 = icon B's place.
constexpr kit::frame_layout TWO_ICONS_FRAME{48, {{R_RA, 32}, {R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_S3, 28}}};
// dl_screen_notice_icon_31's frame: the stack arguments at +0 and +4; s0 = the node, s1 = the
// message mode.
constexpr kit::frame_layout ONE_ICON_FRAME{32, {{R_RA, 24}, {R_S0, 16}, {R_S1, 20}}};

struct Place {
  u32 x, y;
};

// The icon places by message mode: modes 2 to 5, then every other mode.
constexpr Place TWO_A[] = {{195, 57}, {176, 92}, {108, 92}, {330, 74}, {120, 92}};
constexpr Place TWO_B[] = {{100, 161}, {364, 177}, {208, 177}, {210, 161}, {120, 177}};
constexpr Place ONE_A[] = {{202, 75}, {362, 75}, {196, 75}, {278, 75}, {177, 75}};

u32 mode_row(u32 m) { return m >= 2 && m <= 5 ? m - 2 : 4; }

}  // namespace

// The frame, the message (7, INDEX) at the node's y and the labelled button at (150, 175).
#define ICON_NOTICE_TOP(INDEX)                         \
  SCREEN_FRAME(1, R_S0);                               \
  SCREEN_MESSAGE(2, R_S0, 7, INDEX, WHITE, 0.0f);      \
  reg(R_A0) = reg(R_S0);                               \
  freg(12) = 150.0f;                      \
  freg(13) = 175.0f;                      \
  KIT_CALL_NOADDR(3, dl_draw_labelled_button)

// One 19 x 19 icon from the texel cell U0..U0 + 32.
#define ICON(N, X, Y, U0)                                                                 \
  reg(R_A0) = 0;                                                                          \
  KIT_CALL_NOADDR(N##0, dl_pick_block_ptr);                                               \
  screen_draw::sprite_args(WHITE, reg(R_V0), X, Y, 19, 19, U0, 0, kit::add(U0, 32), 32);  \
  KIT_CALL_NOADDR(N##1, dl_draw_sprite)

// 0x09a7f408 dl_screen_notice_icons_9
KIT_BODY(dl_screen_notice_icons_9) {
  KIT_BEGIN(dl_screen_notice_icons_9);
  KIT_FRAME_OPEN(TWO_ICONS_FRAME);
  reg(R_S0) = reg(R_A0);
  ICON_NOTICE_TOP(9);
  reg(R_S1) = psp_load_u32(DL_TEXT_LANGUAGE);
  reg(R_S2) = TWO_B[mode_row(reg(R_S1))].x;
  reg(R_S3) = TWO_B[mode_row(reg(R_S1))].y;
  ICON(4, TWO_A[mode_row(reg(R_S1))].x, TWO_A[mode_row(reg(R_S1))].y, 160);
  ICON(5, reg(R_S2), reg(R_S3), 224);
  KIT_CALL_NOADDR(6, dl_text_state_reset_thunk);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a7f5b8 dl_screen_notice_icon_31
KIT_BODY(dl_screen_notice_icon_31) {
  KIT_BEGIN(dl_screen_notice_icon_31);
  KIT_FRAME_OPEN(ONE_ICON_FRAME);
  reg(R_S0) = reg(R_A0);
  ICON_NOTICE_TOP(31);
  reg(R_S1) = psp_load_u32(DL_TEXT_LANGUAGE);
  ICON(4, ONE_A[mode_row(reg(R_S1))].x, ONE_A[mode_row(reg(R_S1))].y, 160);
  KIT_CALL_NOADDR(5, dl_text_state_reset_thunk);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
