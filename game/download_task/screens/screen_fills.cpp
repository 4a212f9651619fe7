// The screens' flat fills: the rectangle clamped to the 480 x 272 screen, the triangle skipped
// when a cheap test puts it off the screen, the text colour word and the font-scale thunk.
// Task thread only.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"
#include "game/download_task/screens/draw_helpers.h"

#include "game_records/download_task/globals.h"

namespace game::download_task {

using kit::reg;
using screen_draw::less;

namespace {

constexpr f32 SCREEN_W = 480.0f, SCREEN_H = 272.0f;
// The triangle test's 16-byte frame.
constexpr u32 TRI_FRAME = 16, TRI_RA = 12;

}  // namespace

// 0x09a79298 dl_font_set_scale_thunk
KIT_BODY(dl_font_set_scale_thunk) {
  KIT_ENTER(dl_font_set_scale_thunk);
  KIT_TAIL(dl_font_set_scale);
}

// 0x09a792a0 dl_text_set_colour
KIT_BODY(dl_text_set_colour) {
  KIT_ENTER(dl_text_set_colour);
  const u32 c = reg(R_A0);
  psp_store_u32(DL_TEXT_COLOUR, ((c >> 16) & 0xFF) | (c & 0xFF00) | ((c & 0xFF) << 16));
  KIT_RETURN();
}

// 0x09a79590 dl_clip_rect_to_screen
KIT_BODY(dl_clip_rect_to_screen) {
  KIT_ENTER(dl_clip_rect_to_screen);
  if (less(freg(12), 0.0f)) freg(12) = 0.0f;
  if (less(freg(13), 0.0f)) freg(13) = 0.0f;
  if (less(SCREEN_W, freg(14))) freg(14) = SCREEN_W;
  if (less(SCREEN_H, freg(15))) freg(15) = SCREEN_H;
  if (less(SCREEN_W, freg(12))) freg(12) = SCREEN_W;
  if (less(SCREEN_H, freg(13))) freg(13) = SCREEN_H;
  if (less(freg(14), 0.0f)) freg(14) = 0.0f;
  if (less(freg(15), 0.0f)) freg(15) = 0.0f;
  KIT_TAIL(dl_fill_rect);  // the corners go on in the order given
}

// 0x09a79668 dl_fill_triangle_visible
constexpr kit::frame_layout DL_FILL_TRIANGLE_VISIBLE_FRAME{TRI_FRAME, {{R_RA, TRI_RA}}};
KIT_BODY(dl_fill_triangle_visible) {
  KIT_BEGIN(dl_fill_triangle_visible);
  // Only the third corner's low edges and the first corner's high edges are tested.
  if (less(freg(16), 0.0f) || less(freg(17), 0.0f) || less(SCREEN_W, freg(12)) || less(SCREEN_H, freg(13))) {
    KIT_RETURN();
  }
  KIT_FRAME_OPEN(DL_FILL_TRIANGLE_VISIBLE_FRAME);
  KIT_CALL_NOADDR(1, dl_fill_triangle);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
