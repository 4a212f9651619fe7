// The page's graphic elements: tiled images, boxes with a bevelled one-pixel border and panels
// (filled, or framed by a bevel of a given width), and the image name match that lets a waiting
// image take a loaded one's slot. Task thread only.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"
#include "game/download_task/screens/draw_helpers.h"

#include "game_records/download_task/dl_proc_node.h"
#include "game_records/download_task/dl_task_state.h"
#include "game_records/download_task/globals.h"

namespace game::download_task {

using kit::reg;
using screen_draw::less;

namespace {

constexpr u32 KIND_IMAGE = 13, KIND_BOX = 15, KIND_PANEL = 16;
// The first value is compared with the element's leading state byte, the other two with its
// picture status byte.
constexpr u32 IMAGE_DRAWN_STATE = 4, IMAGE_WAITING = 3, IMAGE_KNOWN = 2;
constexpr u32 DARK = 0xFF606060, LIGHT = 0xFFD0D0D0, WHITE = 0xFFFFFFFF;
// Table indices run from 0 to 758; a null word or an element whose state byte is 0 ends the search
// sooner.
constexpr u32 ELEM_SLOTS = 759;

// dl_elem_adopt_image's 16-byte frame: s0 = the element, s1 = the slot, ra.
constexpr u32 ADOPT_FRAME = 16, ADOPT_S0 = 0, ADOPT_S1 = 4, ADOPT_RA = 8;

// dl_elem_draw_graphic's 32-byte frame: f20 = Y1, f21 = X1, f22 = Y0, f23 = X0 at +0..+12,
// s0 = the element +16, ra +20.
constexpr u32 GRAPHIC_FRAME = 32, GRAPHIC_F20 = 0, GRAPHIC_S0 = 16, GRAPHIC_RA = 20;

// Converts the integer's value, not its bit pattern, and as signed, so 0xFFFFFFFF becomes -1.0.
f32 as_f32(u32 v) { return static_cast<f32>(kit::as_signed(v)); }
u32 state() { return psp_load_u32(DL_SCREEN_STATE_PTR); }

// The edges stay in f20 to f23, which the frame saves, so they last across the draw calls while
// f12 to f17 are reloaded for each one.
f32 x0() { return freg(23); }
f32 y0() { return freg(22); }
f32 x1() { return freg(21); }
f32 y1() { return freg(20); }

void corners(f32 a, f32 b, f32 c, f32 d) {
  freg(12) = a;
  freg(13) = b;
  freg(14) = c;
  freg(15) = d;
}

// The element (s0)'s colour made opaque, and a panel's border width.
u32 opaque() { return psp_load_u32(reg(R_S0) + DL_PROC_NODE_COLOUR) | 0xFF000000; }
// A box uses the same byte only as a flag for its border.
f32 band() { return static_cast<f32>(psp_load_u8(reg(R_S0) + DL_PROC_NODE_FACING)); }

// Picks the light edge colour: grey on a white page, where a white edge would not show, and white
// on the others.
bool white_page() { return psp_load_u32(state() + DL_TASK_STATE_COLOUR) == WHITE; }

}  // namespace

// A fill of the clamped rectangle, a line or a mitre triangle in colour C.
#define GFILL(N, C, A, Q, X, D) \
  reg(R_A0) = (C);              \
  corners(A, Q, X, D);          \
  KIT_CALL_NOADDR(N, dl_clip_rect_to_screen)
// This expands to several statements, as GFILL does, so an if around it needs braces.
#define GLINE(N, F, C, A, Q, X, D) \
  reg(R_A0) = (C);                 \
  corners(A, Q, X, D);             \
  KIT_CALL_NOADDR(N, F)

// 0x09a7b718 dl_elem_adopt_image
constexpr kit::frame_layout DL_ELEM_ADOPT_IMAGE_FRAME{
    ADOPT_FRAME, {{R_RA, ADOPT_RA}, {R_S0, ADOPT_S0}, {R_S1, ADOPT_S1}}};
KIT_ENTRIES(dl_elem_adopt_image, inner(0x09a7b74c));
// Walks the table for the first known image with the same name, copies its slot and marks the
// waiting element known. Without a match the status stays waiting, so the next draw searches
// again.
KIT_BODY(dl_elem_adopt_image) {
  KIT_BEGIN(dl_elem_adopt_image);
  // This return comes before the frame is opened, so there is nothing to restore.
  if (psp_load_u8(reg(R_A0) + DL_PROC_NODE_PICTURE_STATUS) != IMAGE_WAITING) KIT_RETURN();
  KIT_FRAME_OPEN(DL_ELEM_ADOPT_IMAGE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  KIT_LABEL(0x09a7b74c);  // the search over the element table
  while (reg(R_S1) < ELEM_SLOTS) {
    {
      const u32 p = psp_load_u32(DL_ELEM_TABLE + 4 * reg(R_S1));
      // The null test must come first, since the second test reads through the pointer.
      if (p == 0 || psp_load_u8(p) == 0) break;
      // The waiting element may meet itself in the table; its own status is 3, not 2, so it is
      // passed over.
      if (psp_load_u8(p + DL_PROC_NODE_KIND) != KIND_IMAGE || psp_load_u8(p + DL_PROC_NODE_PICTURE_STATUS) != IMAGE_KNOWN)
        goto next;
      reg(R_A0) = psp_load_u32(p + DL_PROC_NODE_TEXT_BUFFER);
      reg(R_A1) = psp_load_u32(reg(R_S0) + DL_PROC_NODE_TEXT_BUFFER);
    }
    KIT_CALL_NOADDR(1, eboot::strcmp);
    if (reg(R_V0) == 0) {
      // Only s0 and s1 are carried across the compare, so the table word is loaded again.
      const u32 p = psp_load_u32(DL_ELEM_TABLE + 4 * reg(R_S1));
      psp_store_u8(reg(R_S0) + DL_PROC_NODE_IMAGE_SLOT, psp_load_u8(p + DL_PROC_NODE_IMAGE_SLOT));
      psp_store_u8(reg(R_S0) + DL_PROC_NODE_PICTURE_STATUS, IMAGE_KNOWN);
      break;
    }
  next:
    reg(R_S1) = kit::add(reg(R_S1), 1);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a7b7e8 dl_elem_draw_graphic
constexpr kit::frame_layout DL_ELEM_DRAW_GRAPHIC_FRAME{
    GRAPHIC_FRAME, {{R_RA, GRAPHIC_RA}, {R_S0, GRAPHIC_S0}, {kit::float_reg(20), GRAPHIC_F20},
                    {kit::float_reg(21), GRAPHIC_F20 + 4}, {kit::float_reg(22), GRAPHIC_F20 + 8},
                    {kit::float_reg(23), GRAPHIC_F20 + 12}}};
// Filters by kind and state, lets a waiting image adopt a slot, drops what lies outside the view,
// then draws by kind. Every exit goes through done, which restores the saved registers.
KIT_BODY(dl_elem_draw_graphic) {
  KIT_BEGIN(dl_elem_draw_graphic);
  KIT_FRAME_OPEN(DL_ELEM_DRAW_GRAPHIC_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 kind = psp_load_u8(reg(R_S0) + DL_PROC_NODE_KIND);
    if (kind != KIND_IMAGE && kind != KIND_BOX && kind != KIND_PANEL) goto done;
    // Testing the state here keeps an image in another state from adopting a slot at all.
    if (kind == KIND_IMAGE && psp_load_u8(reg(R_S0)) != IMAGE_DRAWN_STATE) goto done;
  }
  if (psp_load_u8(reg(R_S0) + DL_PROC_NODE_KIND) == KIND_IMAGE) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, dl_elem_adopt_image);
    if (psp_load_u8(reg(R_S0) + DL_PROC_NODE_PICTURE_STATUS) != IMAGE_KNOWN) goto done;
    if (psp_load_u8(reg(R_S0)) != IMAGE_DRAWN_STATE) goto done;
  }
  {
    // Elements outside the scrolled page view are dropped.
    const u32 s = state();
    const u32 e = reg(R_S0);
    const f32 sx = as_f32(psp_load_u32(s + DL_TASK_STATE_SCROLL_X));
    const f32 sy = as_f32(psp_load_u32(s + DL_TASK_STATE_SCROLL_Y));
    const f32 x = psp_load_float(e + DL_PROC_NODE_X), y = psp_load_float(e + DL_PROC_NODE_Y);
    const f32 w = psp_load_float(e + DL_PROC_NODE_WIDTH), h = psp_load_float(e + DL_PROC_NODE_HEIGHT);
    // The right limit is the scroll plus 480 less the signed 16-bit margin: scroll 100 and margin
    // 20 give 560.
    const u32 right = kit::sub(kit::add(psp_load_u32(s + DL_TASK_STATE_SCROLL_X), 480),
                               kit::sext16(psp_load_u16(s + DL_TASK_STATE_MARGIN_RIGHT)));
    // The four comparisons are strict, so an element exactly on a limit is kept. With scroll 100
    // and width 40, x = 60 is drawn and 59.5 is dropped.
    if (less(as_f32(right), x)) goto done;
    if (less(x, sx - w)) goto done;
    if (less(y, sy - h)) goto done;
    if (less(sy + 252.0f, y)) goto done;
    // Page coordinates become screen coordinates. The near edges must be set first because the far
    // ones are built from them: x 130, scroll 100 and width 40 give 30 and 70.
    freg(23) = x - sx;
    freg(22) = y - sy;
    freg(21) = x0() + w;
    freg(20) = y0() + h;
  }
  if (psp_load_u8(reg(R_S0) + DL_PROC_NODE_KIND) == KIND_IMAGE) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u8(reg(R_S0) + DL_PROC_NODE_IMAGE_SLOT);
    KIT_CALL_NOADDR(2, dl_draw_tiled_rect);
    goto done;
  }
  if (psp_load_u8(reg(R_S0) + DL_PROC_NODE_KIND) == KIND_BOX) {
    // A colour with its top bit set means no fill, while 0 passes and gives opaque black.
    if (kit::as_signed(psp_load_u32(reg(R_S0) + DL_PROC_NODE_COLOUR)) >= 0) {
      GFILL(3, psp_load_u32(reg(R_S0) + DL_PROC_NODE_COLOUR) | 0xFF000000, x0(), y0(), x1(), y1());
    }
    if (psp_load_u8(reg(R_S0) + DL_PROC_NODE_FACING) == 0) goto done;
    GLINE(4, dl_draw_hline, DARK, x0(), y0(), x1(), y0());
    GLINE(5, dl_draw_vline, DARK, x0(), y0(), x0(), y1());
    if (white_page()) {
      GLINE(6, dl_draw_vline, LIGHT, x1(), y0(), x1(), y1());
      GLINE(7, dl_draw_hline, LIGHT, x0(), y1(), x1(), y1());
    } else {
      // Off a white page the right and bottom edges are shortened or moved up by one: with y1 = 70
      // both end at 69.
      GLINE(8, dl_draw_vline, WHITE, x1(), y0(), x1(), y1() - 1.0f);
      GLINE(9, dl_draw_hline, WHITE, x0(), y1() - 1.0f, x1(), y1() - 1.0f);
    }
    goto done;
  }
  // A panel: style 2 filled, style 1 framed.
  if (psp_load_u8(reg(R_S0) + DL_PROC_NODE_PICTURE_STATUS) == 2) {
    if (kit::as_signed(psp_load_u32(reg(R_S0) + DL_PROC_NODE_COLOUR)) >= 0) {
      GFILL(10, psp_load_u32(reg(R_S0) + DL_PROC_NODE_COLOUR) | 0xFF000000, x0(), y0(), x1(), y1());
    }
    goto done;
  }
  if (psp_load_u8(reg(R_S0) + DL_PROC_NODE_PICTURE_STATUS) != 1) goto done;
  if (psp_load_u8(reg(R_S0) + DL_PROC_NODE_FACING) == 0) goto done;
  // Unlike the fills, this test excludes 0, so colour 0 and negative colours take the bevel below.
  if (kit::as_signed(psp_load_u32(reg(R_S0) + DL_PROC_NODE_COLOUR)) > 0) {
    GFILL(11, opaque(), x0(), y0(), x0() + band(), y1());
    GFILL(12, opaque(), x0(), y0(), x1(), y0() + band());
    // The right and bottom bands are one pixel thicker than the others: x1 = 110 and width 3 start
    // at 106.
    GFILL(13, opaque(), (x1() - band()) - 1.0f, y0() + band(), x1(), y1());
    GFILL(14, opaque(), x0() + band(), (y1() - band()) - 1.0f, x1(), y1());
    goto done;
  }
  GFILL(15, white_page() ? LIGHT : WHITE, x0(), y0(), x0() + band(), y1());
  GFILL(16, white_page() ? LIGHT : WHITE, x0(), y0(), x1(), y0() + band());
  GFILL(17, DARK, x1() - band(), y0() + band(), x1(), y1());
  GFILL(18, DARK, x0() + band(), y1() - band(), x1(), y1());
  // The light left band reaches the bottom edge, so this dark triangle is painted over its lower
  // end to form the diagonal joint; it has to follow the bands.
  reg(R_A0) = DARK;
  corners(x0(), y1(), x0() + band(), y1());
  freg(16) = x0() + band();
  freg(17) = y1() - band();
  KIT_CALL_NOADDR(19, dl_fill_triangle_visible);
  // The same joint at the top right, where the light top band runs the full width.
  reg(R_A0) = DARK;
  corners(x1(), y0(), x1(), y0() + band());
  freg(16) = x1() - band();
  freg(17) = y0() + band();
  KIT_CALL_NOADDR(20, dl_fill_triangle_visible);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
