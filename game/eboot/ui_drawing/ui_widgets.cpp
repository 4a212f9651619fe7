// Small widgets of the menus built from sprites and texts: the capped bar and the glow bars,
// the window frame, the shaded panel and the sprite cross, the blend-mode block and the
// full-screen overlay by kind, the number spinner and number box, the page counter, the icon
// caption and the numbered label.
#include "game/kit/prelude.h"

#include "game_records/eboot/game_state.h"
#include "game/eboot/ui_drawing/ui_frame.h"
#include "game/eboot/ui_drawing/ui_packet.h"
#include "game/eboot/ui_drawing/ui_box_sprites.h"
#include "game/eboot/ui_drawing/ui_pulse.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"

namespace game::eboot {

using kit::reg;

namespace {
u32 sprite_w(u32 n) { return kit::sext16(psp_load_u16(ui_sprite_row(n) + UI_SPRITE_WIDTH)); }
u32 sprite_h(u32 n) { return kit::sext16(psp_load_u16(ui_sprite_row(n) + UI_SPRITE_HEIGHT)); }
u32 stack_word(u32 frame, u32 k) { return psp_load_u32(reg(R_SP) + frame + 4 * k); }
constexpr u32 CAP_SPRITE = 182, BAR_SPRITE = 181;
}  // namespace

// 0x08830fac ui_capped_bar_draw: a1 x, a2 y, a3 width, t0 height; the end cap (sprite 182) at
// the right end and the body (181) stretched over the rest. Frame 32: s0 +0 .. s4 +16, ra +20;
// s0 = the context, s1 = x, s2 = y, s3 = the body's width, s4 = the height.
constexpr kit::frame_layout UI_CAPPED_BAR_DRAW_FRAME{32, {{R_RA, 20}}};
KIT_BODY(ui_capped_bar_draw) {
  KIT_ENTER(ui_capped_bar_draw);
  KIT_FRAME_OPEN(UI_CAPPED_BAR_DRAW_FRAME);
  ui_save_range(R_S0, R_S4, 0);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = (reg(R_A3) - sprite_w(CAP_SPRITE)) & 0xFFFF;
  reg(R_S4) = reg(R_T0);
  reg(R_A1) = (reg(R_A1) + reg(R_A3) - sprite_w(CAP_SPRITE)) & 0xFFFF;
  reg(R_A3) = CAP_SPRITE;
  KIT_CALL_NOADDR(1, ui_sprite_draw);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = reg(R_S3);
  reg(R_T0) = reg(R_S4);
  reg(R_T1) = BAR_SPRITE;
  KIT_CALL_NOADDR(2, ui_sprite_draw_at);
  ui_restore_range(R_S0, R_S4, 0);
  KIT_FRAME_RETURN();
}

// The glow bar's two halves as Gouraud strips written at the write pointer: transparent at the
// ends, the peak alpha in the middle. Frame 128: the halves' 12 vertex words at +16 and +64,
// s0 +112, s1 +116, ra +120; s0 = the context, s1 = the write pointer.
namespace {
constexpr u32 GLOW_FRAME = 128, GLOW_FIRST = 16, GLOW_SECOND = 64;
void glow_vertices(u32 at, u32 x0, u32 c0, u32 x1, u32 c1, u32 y, u32 y2) {
  const u32 words[12] = {c0, ui_pair(x0, y), 0, c0, ui_pair(x0, y2), 0, c1, ui_pair(x1, y), 0, c1, ui_pair(x1, y2), 0};
  ui_store_words(at, words, 12);
}
void glow_store(u32 p, u32 block) {
  for (u32 i = 0; i < 12; ++i) psp_store_u32(p + 4 * i, psp_load_u32(block + 4 * i));
  const u32 words[8] = {GE_BASE | ((p >> 8) & 0x00FF0000), GE_VADDR | (p & 0x00FFFFFF), GE_TEXTURE_OFF, GE_SHADE_GOURAUD,
                        GE_VTYPE_COLOUR_8888,               GE_PRIM_STRIP_4,            GE_BASE,        GE_JUMP};
  ui_store_words(p + 48, words, 8);
}
}  // namespace

// One half: p, the words, the link, the new pointer (not tested by the game; a bad layer or a
// full list area is dropped here as the guarded emission drops it).
#define GLOW_HALF(N, BLOCK)                                               \
  reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);                          \
  KIT_CALL_NOADDR(N##1, gfx_list_ptr_get);                                \
  reg(R_S1) = reg(R_V0);                                                  \
  if (ui_direct_write_fits(reg(R_S0), reg(R_S1), 20)) {                   \
    glow_store(reg(R_S1), reg(R_SP) + (BLOCK));                           \
    reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);                        \
    reg(R_A1) = reg(R_S1) + 48;                                           \
    reg(R_A2) = 8;                                                        \
    reg(R_A3) = psp_load_u8(reg(R_S0) + MENU_CONTEXT_DRAW_LAYER);         \
    KIT_CALL_NOADDR(N##2, gfx_chain_append);                              \
    reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);                        \
    reg(R_A1) = reg(R_S1) + 80;                                           \
    KIT_CALL_NOADDR(N##3, gfx_list_ptr_set);                              \
  }

// 0x08831cb0 ui_glow_bar_draw: a1 x, a2 y, a3 width, t0 height, t1 R, t2 G, t3 B, stack 0 the
// peak alpha (low byte).
constexpr kit::frame_layout UI_GLOW_BAR_DRAW_FRAME{GLOW_FRAME, {{R_RA, 120}, {R_S1, 116}, {R_S0, 112}}};
KIT_BODY(ui_glow_bar_draw) {
  KIT_ENTER(ui_glow_bar_draw);
  KIT_FRAME_OPEN(UI_GLOW_BAR_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 k0 = ui_colour_8888(reg(R_T1), reg(R_T2), reg(R_T3), 0);
    const u32 k1 = ui_colour_8888(reg(R_T1), reg(R_T2), reg(R_T3), stack_word(GLOW_FRAME, 0));
    const u32 x = reg(R_A1) & 0xFFFF, w = reg(R_A3) & 0xFFFF;
    const u32 m = (x + (w >> 1)) & 0xFFFF, e = (x + w) & 0xFFFF;
    const u32 y = reg(R_A2), y2 = reg(R_A2) + reg(R_T0);
    glow_vertices(reg(R_SP) + GLOW_FIRST, x, k0, m, k1, y, y2);
    glow_vertices(reg(R_SP) + GLOW_SECOND, m, k1, e, k0, y, y2);
  }
  GLOW_HALF(1, GLOW_FIRST);
  GLOW_HALF(2, GLOW_SECOND);
  KIT_FRAME_RETURN();
}
#undef GLOW_HALF

// 0x08831f3c ui_glow_bar_pulse_draw: the glow bar with the pulse alpha. Frame 16: the alpha's
// stack word at +0, ra +12.
constexpr kit::frame_layout UI_GLOW_BAR_PULSE_DRAW_FRAME{16, {{R_RA, 12}}};
KIT_BODY(ui_glow_bar_pulse_draw) {
  KIT_ENTER(ui_glow_bar_pulse_draw);
  KIT_FRAME_OPEN(UI_GLOW_BAR_PULSE_DRAW_FRAME);
  psp_store_u32(reg(R_SP), ui_pulse_alpha());
  KIT_CALL_NOADDR(1, ui_glow_bar_draw);
  KIT_FRAME_RETURN();
}

// 0x08832228 ui_window_frame_draw: a1 x, a2 y, a3 width (low 16 bits), t0 height (signed
// 16 bits), t1 alpha (low byte); nine pieces, the corner cells sized by sprite 167. Frame 48:
// the stack arguments at +0, +4, s0 +8 .. s7 +36, ra +40; s0 = the context, s1 = x, s2 = y,
// s3 = xl, s4 = xr, s5 = yt, s6 = yb, s7 = the alpha; the inner sizes are re-derived.
namespace {
constexpr u32 FRAME_SPRITE = 167;
}
#define WF_CORNER(N, x, y, sprite)                         \
  ui_corner_args(reg(R_S0), reg(R_S7), x, y, sprite);      \
  UI_CORNER_CALL(N, reg(R_S7))
#define WF_AREA(N, x, y, w, h, sprite)                     \
  ui_area_args(reg(R_S0), reg(R_S7), x, y, w, h, sprite);  \
  UI_AREA_CALL(N, reg(R_S7))
constexpr kit::frame_layout UI_WINDOW_FRAME_DRAW_FRAME{48, {{R_RA, 40}}};
KIT_BODY(ui_window_frame_draw) {
  KIT_ENTER(ui_window_frame_draw);
  KIT_FRAME_OPEN(UI_WINDOW_FRAME_DRAW_FRAME);
  ui_save_range(R_S0, R_S7, 8);
  {
    const u32 x = reg(R_A1) & 0xFFFF, y = reg(R_A2) & 0xFFFF, w = reg(R_A3) & 0xFFFF;
    const u32 h = kit::sext16(reg(R_T0) & 0xFFFF);
    const u32 cw = sprite_w(FRAME_SPRITE), ch = sprite_h(FRAME_SPRITE);
    reg(R_S0) = reg(R_A0);
    reg(R_S1) = x;
    reg(R_S2) = y;
    reg(R_S3) = x + cw;
    reg(R_S4) = x + w - cw;
    reg(R_S5) = y + ch;
    reg(R_S6) = y + h - ch;
    reg(R_S7) = reg(R_T1) & 0xFF;
  }
#define IW (reg(R_S4) - reg(R_S3))
#define IH (reg(R_S6) - reg(R_S5))
#define CW (reg(R_S3) - reg(R_S1))
#define CH (reg(R_S5) - reg(R_S2))
  WF_CORNER(1, reg(R_S1), reg(R_S2), 167);
  WF_AREA(2, reg(R_S3), reg(R_S2), IW, CH, 437);
  WF_CORNER(3, reg(R_S4), reg(R_S2), 168);
  WF_AREA(4, reg(R_S1), reg(R_S5), CW, IH, 169);
  WF_AREA(5, reg(R_S3), reg(R_S5), IW, IH, 173);
  WF_AREA(6, reg(R_S4), reg(R_S5), CW, IH, 170);
  WF_CORNER(7, reg(R_S1), reg(R_S6), 171);
  WF_AREA(8, reg(R_S3), reg(R_S6), IW, CH, 438);
  WF_CORNER(9, reg(R_S4), reg(R_S6), 172);
#undef IW
#undef IH
#undef CW
#undef CH
  ui_restore_range(R_S0, R_S7, 8);
  KIT_FRAME_RETURN();
}
#undef WF_CORNER
#undef WF_AREA

// 0x08832684 ui_panel_draw: a1 x, a2 y, a3 width, t0 height, t1 shade; five stretched pieces
// in the grey (shade, shade, shade): top and bottom strips of sprite 261 over the whole width,
// the side strips of 262 and the centre 263 between them. Frame 48: the sprite's stack word at
// +0, s0 +8 .. s5 +28, ra +32; s0 = the context, s1 = x, s2 = y, s3 = width, s4 = height,
// s5 = the shade.
#define PANEL_PIECE(N, x, y, w, h, sprite)   \
  reg(R_A0) = reg(R_S0);                     \
  reg(R_A1) = (x);                           \
  reg(R_A2) = (y);                           \
  reg(R_A3) = (w);                           \
  reg(R_T0) = (h);                           \
  reg(R_T1) = reg(R_S5);                     \
  reg(R_T2) = reg(R_S5);                     \
  reg(R_T3) = reg(R_S5);                     \
  psp_store_u32(reg(R_SP), sprite);          \
  KIT_CALL_NOADDR(N, ui_sprite_draw_rgb)
// A frame several routines below open.
constexpr kit::frame_layout FRAME48_RA{48, {{R_RA, 32}}};

KIT_BODY(ui_panel_draw) {
  KIT_ENTER(ui_panel_draw);
  KIT_FRAME_OPEN(FRAME48_RA);
  ui_save_range(R_S0, R_S5, 8);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_S4) = reg(R_T0);
  reg(R_S5) = reg(R_T1) & 0xFF;
#define BH sprite_h(261)
#define SW sprite_w(262)
  KIT_CALL_NOADDR_WITH(1, ui_sprite_draw_rgb, reg(R_S0), reg(R_S1), reg(R_S2), reg(R_S3), BH, reg(R_S5), reg(R_S5), reg(R_S5), ::kit::stacked(261));
  KIT_CALL_NOADDR_WITH(2, ui_sprite_draw_rgb, reg(R_S0), reg(R_S1), reg(R_S2) + reg(R_S4) - BH, reg(R_S3), BH, reg(R_S5), reg(R_S5), reg(R_S5), ::kit::stacked(261));
  KIT_CALL_NOADDR_WITH(3, ui_sprite_draw_rgb, reg(R_S0), reg(R_S1), reg(R_S2) + BH, SW, reg(R_S4) - 2 * BH, reg(R_S5), reg(R_S5), reg(R_S5), ::kit::stacked(262));
  KIT_CALL_NOADDR_WITH(4, ui_sprite_draw_rgb, reg(R_S0), reg(R_S1) + reg(R_S3) - SW, reg(R_S2) + BH, SW, reg(R_S4) - 2 * BH, reg(R_S5), reg(R_S5), reg(R_S5), ::kit::stacked(262));
  KIT_CALL_NOADDR_WITH(5, ui_sprite_draw_rgb, reg(R_S0), reg(R_S1) + SW, reg(R_S2) + BH, reg(R_S3) - 2 * SW, reg(R_S4) - 2 * BH, reg(R_S5), reg(R_S5), reg(R_S5), ::kit::stacked(263));
#undef BH
#undef SW
  ui_restore_range(R_S0, R_S5, 8);
  KIT_FRAME_RETURN();
}
#undef PANEL_PIECE

// 0x08832940 ui_sprite_cross_draw: a1 x (signed 16 bits), a2 y, a3 colour 0xAARRGGBB; sprite 265
// four times around the point, the last two turned by exchanging width and height. Frame 48:
// the stack arguments at +0 .. +8, s0 +16 .. s3 +28, ra +32; s0 = the context, s1 = x, s2 = y,
// s3 = the colour.
#define CROSS_ARM(N, x, y, w, h, mode)                 \
  reg(R_A0) = reg(R_S0);                               \
  reg(R_A1) = (x);                                     \
  reg(R_A2) = (y);                                     \
  reg(R_A3) = (w);                                     \
  reg(R_T0) = (h);                                     \
  reg(R_T1) = (reg(R_S3) >> 16) & 0xFF;                \
  reg(R_T2) = (reg(R_S3) >> 8) & 0xFF;                 \
  reg(R_T3) = reg(R_S3) & 0xFF;                        \
  psp_store_u32(reg(R_SP), reg(R_S3) >> 24);           \
  psp_store_u32(reg(R_SP) + 4, 265);                   \
  psp_store_u32(reg(R_SP) + 8, mode);                  \
  KIT_CALL_NOADDR(N, ui_sprite_draw_tinted)
KIT_BODY(ui_sprite_cross_draw) {
  KIT_ENTER(ui_sprite_cross_draw);
  KIT_FRAME_OPEN(FRAME48_RA);
  ui_save_range(R_S0, R_S3, 16);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::sext16(reg(R_A1) & 0xFFFF);
  reg(R_S2) = reg(R_A2) & 0xFFFF;
  reg(R_S3) = reg(R_A3);
#define W sprite_w(265)
#define H sprite_h(265)
  KIT_CALL_NOADDR_WITH(1, ui_sprite_draw_tinted, reg(R_S0), reg(R_S1), reg(R_S2), W, H, (reg(R_S3) >> 16) & 0xFF, (reg(R_S3) >> 8) & 0xFF, reg(R_S3) & 0xFF, ::kit::stacked(reg(R_S3) >> 24, 265, 1));
  KIT_CALL_NOADDR_WITH(2, ui_sprite_draw_tinted, reg(R_S0), reg(R_S1) - W + 1, reg(R_S2), W, H, (reg(R_S3) >> 16) & 0xFF, (reg(R_S3) >> 8) & 0xFF, reg(R_S3) & 0xFF, ::kit::stacked(reg(R_S3) >> 24, 265, 0));
  KIT_CALL_NOADDR_WITH(3, ui_sprite_draw_tinted, reg(R_S0), reg(R_S1) - 1, reg(R_S2) + 1 - W, H, W, (reg(R_S3) >> 16) & 0xFF, (reg(R_S3) >> 8) & 0xFF, reg(R_S3) & 0xFF, ::kit::stacked(reg(R_S3) >> 24, 265, 3));
  KIT_CALL_NOADDR_WITH(4, ui_sprite_draw_tinted, reg(R_S0), reg(R_S1) - 1, reg(R_S2), H, W, (reg(R_S3) >> 16) & 0xFF, (reg(R_S3) >> 8) & 0xFF, reg(R_S3) & 0xFF, ::kit::stacked(reg(R_S3) >> 24, 265, 2));
#undef W
#undef H
  ui_restore_range(R_S0, R_S3, 16);
  KIT_FRAME_RETURN();
}
#undef CROSS_ARM

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA_S1_S0{16, {{R_RA, 8}, {R_S1, 4}, {R_S0, 0}}};

// 0x08832a9c ge_blend_mode_emit: a0 MenuContext, a1 0 = normal alpha blending, else additive
// (destination in full, the fixed colour white); written at the list write pointer and linked
// into the draw layer. Frame 16: s0 +0, s1 +4, ra +8; s0 = the context, s1 = the mode, then p.
KIT_BODY(ge_blend_mode_emit) {
  KIT_ENTER(ge_blend_mode_emit);
  KIT_FRAME_OPEN(FRAME16_RA_S1_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
  KIT_CALL_NOADDR(1, gfx_list_ptr_get);
  {
    const u32 n = reg(R_S1) == 0 ? 4 : 5;
    if (ui_direct_write_fits(reg(R_S0), reg(R_V0), n)) {
      const u32 normal[4] = {0x21000001, 0xDF000032, GE_BASE, GE_JUMP};
      const u32 additive[5] = {0x21000001, 0xDF0000A2, 0xE1FFFFFF, GE_BASE, GE_JUMP};
      ui_store_words(reg(R_V0), n == 4 ? normal : additive, n);
      reg(R_S1) = reg(R_V0);
      reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
      reg(R_A1) = reg(R_S1);
      reg(R_A2) = n;
      reg(R_A3) = psp_load_u8(reg(R_S0) + MENU_CONTEXT_DRAW_LAYER);
      psp_store_u32(reg(R_SP) + 12, n);  // the count across the link
    } else {
      reg(R_S1) = 0;
    }
  }
  if (reg(R_S1) != 0) {
    KIT_CALL_NOADDR(2, gfx_chain_append);
    reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
    reg(R_A1) = reg(R_S1) + 4 * psp_load_u32(reg(R_SP) + 12);
    KIT_CALL_NOADDR(3, gfx_list_ptr_set);
  }
  KIT_FRAME_RETURN();
}

// 0x08832548 ge_texfilter_draw_by_kind: a0 MenuContext, a1 kind; sprite 264 over the whole
// screen with linear filtering, in the layer the kind's leaf (the table at 0x08930bc4) sets,
// then the nearest filter in the layer the second leaf (the table at 0x08930bac, by the layer
// read on entry) sets. The draw layer is left as the leaves set it. Frame 16: s0 +0, s1 +4,
// ra +8; at every leaf s0 = the layer read on entry, s1 = the context.
namespace {
constexpr u32 OVERLAY_SPRITE = 264;
void set_layer(u32 layer) { psp_store_u8(reg(R_S1) + MENU_CONTEXT_DRAW_LAYER, static_cast<u8>(layer)); }
}  // namespace
KIT_ENTRIES(ge_texfilter_draw_by_kind, inner(0x08832594), inner(0x088325a0), inner(0x088325ac), inner(0x088325b8),
            inner(0x088325c4), inner(0x088325d0), inner(0x088325d8), inner(0x0883261c), inner(0x08832628),
            inner(0x08832634), inner(0x08832640), inner(0x0883264c), inner(0x08832658), inner(0x08832660),
            inner(0x08832664));
KIT_BODY(ge_texfilter_draw_by_kind) {
  KIT_BEGIN(ge_texfilter_draw_by_kind);
  KIT_FRAME_OPEN(FRAME16_RA_S1_S0);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A1);  // the kind until the filter is out
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(1, ge_texfilter_emit);
  {
    const u32 kind = reg(R_S0);
    reg(R_S0) = psp_load_u8(reg(R_S1) + MENU_CONTEXT_DRAW_LAYER);
    if (kind < 6) KIT_JUMP(psp_load_u32(KIND_LEAVES + 4 * kind));
  }
  goto overlay;
  KIT_LABEL(0x08832594);
  set_layer(9);
  goto overlay;
  KIT_LABEL(0x088325a0);
  set_layer(10);
  goto overlay;
  KIT_LABEL(0x088325ac);
  set_layer(11);
  goto overlay;
  KIT_LABEL(0x088325b8);
  set_layer(12);
  goto overlay;
  KIT_LABEL(0x088325c4);
  set_layer(13);
  goto overlay;
  KIT_LABEL(0x088325d0);
  set_layer(14);
overlay:
  KIT_LABEL(0x088325d8);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  reg(R_A3) = 480;
  reg(R_T0) = 272;
  reg(R_T1) = OVERLAY_SPRITE;
  KIT_CALL_NOADDR(2, ui_sprite_draw_at);
  reg(R_A0) = reg(R_S1);
  if (reg(R_S0) < 6) KIT_JUMP(psp_load_u32(LAYER_LEAVES + 4 * reg(R_S0)));
  goto closing;
  KIT_LABEL(0x0883261c);
  set_layer(9);
  goto context;
  KIT_LABEL(0x08832628);
  set_layer(10);
  goto context;
  KIT_LABEL(0x08832634);
  set_layer(11);
  goto context;
  KIT_LABEL(0x08832640);
  set_layer(12);
  goto context;
  KIT_LABEL(0x0883264c);
  set_layer(13);
  goto context;
  KIT_LABEL(0x08832658);
  set_layer(14);
context:
  KIT_LABEL(0x08832660);
  reg(R_A0) = reg(R_S1);
closing:
  KIT_LABEL(0x08832664);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(3, ge_texfilter_emit);
  KIT_FRAME_RETURN();
  KIT_END();
}

// The widgets' texts: text_set_attr_pair(T, 14, 14) and text_printf_attr(T, x, y, attribute,
// format) with no further arguments.
namespace {
constexpr u32 SPINNER_SPRITE = 157, PAGE_ARROW = 142, PAGE_BUTTON_LEFT = 54, PAGE_BUTTON_RIGHT = 55;
constexpr u32 CAPTION_SPRITE = 56;
constexpr u32 ARROW_R = 0, ARROW_G = 192, ARROW_B = 64;
}  // namespace
// A green arrow of sprite S (tinted in mirror mode MODE, or plain 8888 when MODE is -1).
#define ARROW(N, x, y, sprite, alpha, mode)            \
  reg(R_A0) = reg(R_S0);                               \
  reg(R_A1) = (x);                                     \
  reg(R_A2) = (y);                                     \
  reg(R_A3) = sprite_w(sprite);                        \
  reg(R_T0) = sprite_h(sprite);                        \
  reg(R_T1) = ARROW_R;                                 \
  reg(R_T2) = ARROW_G;                                 \
  reg(R_T3) = ARROW_B;                                 \
  psp_store_u32(reg(R_SP), alpha);                     \
  psp_store_u32(reg(R_SP) + 4, sprite);                \
  psp_store_u32(reg(R_SP) + 8, mode);                  \
  KIT_CALL_NOADDR(N, ui_sprite_draw_tinted)
#define PLAIN_ARROW(N, x, y, sprite, alpha)            \
  reg(R_A0) = reg(R_S0);                               \
  reg(R_A1) = (x);                                     \
  reg(R_A2) = (y);                                     \
  reg(R_A3) = sprite_w(sprite);                        \
  reg(R_T0) = sprite_h(sprite);                        \
  reg(R_T1) = ARROW_R;                                 \
  reg(R_T2) = ARROW_G;                                 \
  reg(R_T3) = ARROW_B;                                 \
  psp_store_u32(reg(R_SP), alpha);                     \
  psp_store_u32(reg(R_SP) + 4, sprite);                \
  KIT_CALL_NOADDR(N, ui_sprite_draw_rgb_stackidx)

// 0x08832ce4 ui_number_spinner_draw: a1 x, a2 y, a3 value, t0 maximum, t1 flags (bit 0: no
// arrows); the up arrow while value < maximum, the down arrow unless value is 1, then the
// number. Frame 64: the stack arguments at +0 .. +8, the number's buffer at +16, s0 +32 ..
// s5 +52, ra +56; s0 = the context, s1 = x, s2 = y, s3 = the value, s4 = the maximum,
// s5 = the flags.
constexpr kit::frame_layout UI_NUMBER_SPINNER_DRAW_FRAME{64, {{R_RA, 56}}};
KIT_BODY(ui_number_spinner_draw) {
  KIT_ENTER(ui_number_spinner_draw);
  KIT_FRAME_OPEN(UI_NUMBER_SPINNER_DRAW_FRAME);
  ui_save_range(R_S0, R_S5, 32);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_S4) = reg(R_T0);
  reg(R_S5) = reg(R_T1);
  if ((reg(R_S5) & 1) == 0) {
    if (reg(R_S3) < reg(R_S4)) {
      ARROW(1, reg(R_S1) + 6, reg(R_S2) - 16, SPINNER_SPRITE, 255, 0);
    }
    if (reg(R_S3) != 1) {
      ARROW(2, reg(R_S1) + 6, reg(R_S2) + 16, SPINNER_SPRITE, 255, 4);
    }
  }
  reg(R_A0) = reg(R_SP) + 16;
  reg(R_A1) = UI_WIDGETS_NUMBER_FORMAT;
  reg(R_A2) = reg(R_S3);
  KIT_CALL_NOADDR(3, sprintf);
  KIT_CALL_NOADDR_WITH(4, text_set_attr_pair, text_system(), 14, 14);
  reg(R_A0) = text_system();
  reg(R_A1) = reg(R_S1) + 5;
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = 0;
  reg(R_T0) = reg(R_SP) + 16;
  KIT_CALL_NOADDR(5, text_printf_attr);
  ui_restore_range(R_S0, R_S5, 32);
  KIT_FRAME_RETURN();
}

// 0x08832e34 ui_number_box_draw: a1 x, a2 y, a3 value, t0 maximum, t1 flags; an 88 x 48 box of
// sprites 158 to 166, its caption and the spinner. Frame 32: s0 +0 .. s5 +20, ra +24.
constexpr kit::frame_layout UI_NUMBER_BOX_DRAW_FRAME{32, {{R_RA, 24}}};
KIT_BODY(ui_number_box_draw) {
  KIT_ENTER(ui_number_box_draw);
  KIT_FRAME_OPEN(UI_NUMBER_BOX_DRAW_FRAME);
  ui_save_range(R_S0, R_S5, 0);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_S4) = reg(R_T0);
  reg(R_S5) = reg(R_T1);
  reg(R_A3) = 88;
  reg(R_T0) = 48;
  reg(R_T1) = 255;
  KIT_CALL_NOADDR(1, ui_text_box_draw_set158);
  KIT_CALL_NOADDR_WITH(2, text_set_attr_pair, text_system(), 14, 14);
  reg(R_A0) = game_state();
  reg(R_A1) = psp_load_u16(0x089ACA08);
  KIT_CALL_NOADDR(3, game_data_table0_record);
  reg(R_T0) = reg(R_V0);
  reg(R_A0) = text_system();
  reg(R_A1) = kit::sext16((reg(R_S1) + 8) & 0xFFFF);
  reg(R_A2) = kit::sext16((reg(R_S2) + 8) & 0xFFFF);
  reg(R_A3) = 5;
  KIT_CALL_NOADDR(4, text_printf_attr);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = kit::sext16((reg(R_S1) + 52) & 0xFFFF);
  reg(R_A2) = kit::sext16((reg(R_S2) + 18) & 0xFFFF);
  reg(R_A3) = reg(R_S3);
  reg(R_T0) = reg(R_S4);
  reg(R_T1) = reg(R_S5);
  KIT_CALL_NOADDR(5, ui_number_spinner_draw);
  ui_restore_range(R_S0, R_S5, 0);
  KIT_FRAME_RETURN();
}

// 0x08832f20 ui_page_counter_draw: a1 centre x, a2 y, a3 page, t0 pages (low bytes), t1 flags
// (bit 0: both arrows always; bit 1: button icons; bit 2: the second format); the page text
// centred on x and the arrows where paging is possible. Frame 80: the stack arguments at +0 ..
// +8, the text's buffer at +16, s0 +32 .. s7 +60, ra +64; s0 = the context, s1 = x, s2 = y,
// s3 = the page (then the arrow mask), s4 = the pages, s5 = the flags, s6 = the text's left
// edge, s7 = its width.
constexpr kit::frame_layout UI_PAGE_COUNTER_DRAW_FRAME{80, {{R_RA, 64}}};
KIT_BODY(ui_page_counter_draw) {
  KIT_ENTER(ui_page_counter_draw);
  KIT_FRAME_OPEN(UI_PAGE_COUNTER_DRAW_FRAME);
  ui_save_range(R_S0, R_S7, 32);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3) & 0xFF;
  reg(R_S4) = reg(R_T0) & 0xFF;
  reg(R_S5) = reg(R_T1);
  KIT_CALL_NOADDR_WITH(1, text_set_attr_pair, text_system(), 14, 14);
  reg(R_A0) = reg(R_SP) + 16;
  reg(R_A1) = (reg(R_S5) & 4) != 0 ? 0x08938540 : 0x0893879C;
  reg(R_A2) = reg(R_S3) + 1;
  reg(R_A3) = reg(R_S4);
  KIT_CALL_NOADDR(2, sprintf);
  reg(R_A0) = text_system();
  reg(R_A1) = reg(R_SP) + 16;
  KIT_CALL_NOADDR(3, text_string_width);
  reg(R_S7) = kit::sext16(kit::mul(7, reg(R_V0)) & 0xFFFF);
  reg(R_S6) = kit::sext16((reg(R_S1) - kit::sra(reg(R_S7), 1)) & 0xFFFF);
  reg(R_A0) = text_system();
  reg(R_A1) = reg(R_S6);
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = 0;
  reg(R_T0) = UI_FORMAT_ONE_STRING;
  reg(R_T1) = reg(R_SP) + 16;
  KIT_CALL_NOADDR(4, text_printf_attr);
  {
    u32 mask = 3;
    if ((reg(R_S5) & 1) == 0) {
      mask = reg(R_S4) < 2 ? 0 : (reg(R_S3) != 0 ? 1 : 0) | (reg(R_S3) != reg(R_S4) - 1 ? 2 : 0);
    }
    reg(R_S3) = mask;  // the page is not needed any more
  }
  if ((reg(R_S5) & 2) == 0) {
    if ((reg(R_S3) & 1) != 0) {
      ARROW(5, reg(R_S6) - sprite_w(PAGE_ARROW) - 2, reg(R_S2) - 1, PAGE_ARROW, 240, 1);
    }
    if ((reg(R_S3) & 2) != 0) {
      PLAIN_ARROW(6, reg(R_S6) + reg(R_S7) + 2, reg(R_S2) - 1, PAGE_ARROW, 240);
    }
  } else {
    if ((reg(R_S3) & 1) != 0) {
      ARROW(7, reg(R_S6) - sprite_w(PAGE_ARROW) - 4 - sprite_w(PAGE_BUTTON_LEFT), reg(R_S2) - 1, PAGE_ARROW, 240, 1);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_S6) - sprite_w(PAGE_BUTTON_LEFT) - 2;
      reg(R_A2) = reg(R_S2) - 2;
      reg(R_A3) = PAGE_BUTTON_LEFT;
      KIT_CALL_NOADDR(8, ui_sprite_draw);
    }
    if ((reg(R_S3) & 2) != 0) {
      PLAIN_ARROW(9, reg(R_S6) + reg(R_S7) + 4 + sprite_w(PAGE_BUTTON_LEFT), reg(R_S2) - 1, PAGE_ARROW, 240);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_S6) + reg(R_S7) + 2;
      reg(R_A2) = reg(R_S2) - 2;
      reg(R_A3) = PAGE_BUTTON_RIGHT;
      KIT_CALL_NOADDR(10, ui_sprite_draw);
    }
  }
  ui_restore_range(R_S0, R_S7, 32);
  KIT_FRAME_RETURN();
}

// 0x08832c60 ui_icon_caption_draw: a1 placement; icon sprite 56 and the caption at the
// placement's record (0x0893878c + 8 x placement). Frame 16: s0 +0, s1 +4, ra +8; s0 = the
// context, s1 = the record.
KIT_BODY(ui_icon_caption_draw) {
  KIT_ENTER(ui_icon_caption_draw);
  KIT_FRAME_OPEN(FRAME16_RA_S1_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0x0893878C + 8 * (reg(R_A1) & 0xFF);
  reg(R_A1) = psp_load_u16(reg(R_S1));
  reg(R_A2) = psp_load_u16(reg(R_S1) + 2);
  reg(R_A3) = CAPTION_SPRITE;
  KIT_CALL_NOADDR(1, ui_sprite_draw);
  KIT_CALL_NOADDR_WITH(2, text_set_attr_pair, text_system(), 14, 14);
  reg(R_A0) = game_state();
  reg(R_A1) = psp_load_u16(0x089ACAD8);
  KIT_CALL_NOADDR(3, game_data_table0_record);
  reg(R_T0) = reg(R_V0);
  reg(R_A0) = text_system();
  reg(R_A1) = kit::sext16(psp_load_u16(reg(R_S1) + 4));
  reg(R_A2) = kit::sext16(psp_load_u16(reg(R_S1) + 6));
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(4, text_printf_attr);
  KIT_FRAME_RETURN();
}

// 0x08832884 menu_game_data_line: a1 number, a2 destination; the label's name (the second text
// id at 0x089ad048, the third when GameState +0x6AF14 has bit 2 or 3) and number + 1 formatted
// into the destination; v0 = sprintf's result. Frame 32: the number's buffer at +16, s0 +0,
// s1 +4, ra +8; s0 = the destination.
constexpr kit::frame_layout MENU_GAME_DATA_LINE_FRAME{32, {{R_RA, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(menu_game_data_line) {
  KIT_ENTER(menu_game_data_line);
  KIT_FRAME_OPEN(MENU_GAME_DATA_LINE_FRAME);
  reg(R_S0) = reg(R_A2);
  reg(R_A2) = reg(R_A1) + 1;
  reg(R_A0) = reg(R_SP) + 16;
  reg(R_A1) = UI_WIDGETS_NUMBER_FORMAT;
  KIT_CALL_NOADDR(1, sprintf);
  reg(R_A0) = game_state();
  reg(R_A1) = psp_load_u16(0x089AD048 + 2 * ((psp_load_u32(game_state() + GAME_STATE_FLAGS) & 0xC) != 0 ? 2 : 1));
  KIT_CALL_NOADDR(2, game_data_table0_record);
  reg(R_A2) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0x08938784;
  reg(R_A3) = reg(R_SP) + 16;
  KIT_CALL_NOADDR(3, sprintf);
  KIT_FRAME_RETURN();
}

#undef ARROW
#undef PLAIN_ARROW

}  // namespace game::eboot
