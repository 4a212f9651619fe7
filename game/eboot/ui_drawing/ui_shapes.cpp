// Shapes of the 2D interface: sprites mapped onto four points (and turned and scaled on the
// VFPU), lines and the two-pixel frame rectangle, the nine-slice boxes, and the pulsing
// highlights driven by the frame counter.
#include "game/kit/prelude.h"

#include "game/eboot/loader_3d/interface_pulse.h"
#include "game_records/eboot/work_area.h"
#include "game/eboot/ui_drawing/ui_packet.h"
#include "game/eboot/ui_drawing/ui_box_sprites.h"
#include "game/eboot/ui_drawing/ui_pulse.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/ui_sprite.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 QUAD_COMMANDS = 8, QUAD_BASE_WORD = 3;
void quad_commands(u32 at, u32 vtype) {
  const u32 words[QUAD_COMMANDS] = {GE_TEXTURE_ON, GE_SHADE_GOURAUD, vtype, GE_BASE, GE_VADDR, GE_PRIM_STRIP_4,
                                    GE_BASE,       GE_JUMP};
  ui_store_words(at, words, QUAD_COMMANDS);
}

// The quads' frame: the packet at +0 (at most 24 words), s0 +96, ra +100.
constexpr u32 QUAD_FRAME = 112, QUAD_S0 = 96, QUAD_RA = 100;

// The quad packet of sprite row `n` over the four points at `points`: P0 (u, v), P1 (u, v + h),
// P2 (u + w, v), P3 (u + w, v + h); the texture-bind arguments in a1, a2.
void quad_packet(u32 n, u32 points, bool rgba, u32 colour) {
  const u32 row = ui_sprite_row(n);
  const u32 u = psp_load_u16(row + UI_SPRITE_U), v = psp_load_u16(row + UI_SPRITE_V);
  const u32 w = psp_load_u16(row + UI_SPRITE_WIDTH), h = psp_load_u16(row + UI_SPRITE_HEIGHT);
  const u32 texels[4][2] = {{u, v}, {u, v + h}, {u + w, v}, {u + w, v + h}};
  const u32 block = reg(R_SP);
  const u32 per = rgba ? 4 : 3;
  for (u32 i = 0; i < 4; ++i) {
    const u32 x = psp_load_u16(points + 4 * i), y = psp_load_u16(points + 4 * i + 2);
    const u32 at = block + 4 * per * i;
    psp_store_u32(at, ui_pair(texels[i][0], texels[i][1]));
    if (rgba) {
      psp_store_u32(at + 4, colour);
      psp_store_u32(at + 8, ui_pair(x, y));
      psp_store_u32(at + 12, 0);
    } else {
      psp_store_u32(at + 4, ui_pair(colour, x));
      psp_store_u32(at + 8, y);
    }
  }
  quad_commands(block + 16 * per, rgba ? GE_VTYPE_TEXTURED_8888 : GE_VTYPE_TEXTURED_5551);
  reg(R_A1) = psp_load_u16(row + UI_SPRITE_TEXTURE);
  reg(R_A2) = psp_load_u16(row + UI_SPRITE_PALETTE);
}

u32 stack_word(u32 frame, u32 k) { return psp_load_u32(reg(R_SP) + frame + 4 * k); }

}  // namespace

// The texture first (also when the quad is then dropped), then the guarded emission of NV
// vertex words.
#define QUAD_EMIT(LOOP, NV)                                                                        \
  reg(R_A0) = reg(R_S0);                                                                           \
  KIT_CALL_NOADDR(1, ui_texture_bind);                                                             \
  if (ui_packet_reserve(reg(R_S0), reg(R_SP), NV, QUAD_COMMANDS, QUAD_BASE_WORD)) {                \
    UI_PACKET_COPY(LOOP);                                                                          \
    UI_PACKET_LINK(2);                                                                             \
  }                                                                                                \
  KIT_FRAME_RETURN()

// A frame several routines below open.
constexpr kit::frame_layout QUAD_FRAME_LAYOUT{QUAD_FRAME, {{R_RA, QUAD_RA}, {R_S0, QUAD_S0}}};

// 0x0882cc9c ui_sprite_quad_draw: a0 MenuContext, a1 four i16 points, a2 R, a3 G, t0 B, t1 sprite;
// one 5551 triangle strip.
KIT_ENTRIES(ui_sprite_quad_draw, inner(0x0882cee8));
KIT_BODY(ui_sprite_quad_draw) {
  KIT_BEGIN(ui_sprite_quad_draw);
  KIT_FRAME_OPEN(QUAD_FRAME_LAYOUT);
  reg(R_S0) = reg(R_A0);
  quad_packet(reg(R_T1), reg(R_A1), false, ui_colour_5551(reg(R_A2), reg(R_A3), reg(R_T0)));
  QUAD_EMIT(0x0882cee8, 12);
  KIT_END();
}

// 0x0882cf58 ui_sprite_quad_draw_rgba: a1 points, a2 R, a3 G, t0 B, t1 A, t2 sprite; 8888.
KIT_ENTRIES(ui_sprite_quad_draw_rgba, inner(0x0882d1ac));
KIT_BODY(ui_sprite_quad_draw_rgba) {
  KIT_BEGIN(ui_sprite_quad_draw_rgba);
  KIT_FRAME_OPEN(QUAD_FRAME_LAYOUT);
  reg(R_S0) = reg(R_A0);
  quad_packet(reg(R_T2), reg(R_A1), true, ui_colour_8888(reg(R_A2), reg(R_A3), reg(R_T0), reg(R_T1)));
  QUAD_EMIT(0x0882d1ac, 16);
  KIT_END();
}
#undef QUAD_EMIT

namespace {
constexpr u32 SHAPE_FRAME = 48, SHAPE_RA = 44;  // the points at +16

// The four corners of `table` scaled, moved by -pivot, turned by the angle (16-bit units, the
// screen's y down) and placed at (x, y), as i16 pairs at sp + 16.
void shape_points(u32 table, u32 x, u32 y, u32 scale_x, u32 scale_y, f32 pivot_x, f32 pivot_y, u32 angle) {
  const f32 theta = -static_cast<f32>(kit::as_signed(angle)) * pulse::ANGLE16_TO_RADIANS;
  const f32 s = pulse::vfpu_trig(pulse::VSIN, theta);
  const f32 c = pulse::vfpu_trig(pulse::VCOS, theta);
  const f32 sx = static_cast<f32>(scale_x), sy = static_cast<f32>(scale_y);
  for (u32 i = 0; i < 4; ++i) {
    const f32 cx = psp_load_float(table + 8 * i) * sx - pivot_x;
    const f32 cy = psp_load_float(table + 8 * i + 4) * sy - pivot_y;
    const f32 tx = cx * c + cy * s;
    const f32 ty = cy * c - cx * s;
    psp_store_u16(reg(R_SP) + 16 + 4 * i, static_cast<u16>(kit::trunc_w(tx) + (x & 0xFFFF)));
    psp_store_u16(reg(R_SP) + 18 + 4 * i, static_cast<u16>(kit::trunc_w(ty) + (y & 0xFFFF)));
  }
}
}  // namespace

// A frame several routines below open.
constexpr kit::frame_layout SHAPE_FRAME_LAYOUT{SHAPE_FRAME, {{R_RA, SHAPE_RA}}};

// 0x0882d220 ui_shape_draw_vfpu: a1 x, a2 y, a3 x scale, t0 y scale (unsigned), t1 angle,
// t2 alpha, t3 sprite; the corner quad of 0x08938718 turned, scaled and placed at (x, y), white.
KIT_BODY(ui_shape_draw_vfpu) {
  KIT_ENTER(ui_shape_draw_vfpu);
  KIT_FRAME_OPEN(SHAPE_FRAME_LAYOUT);
  shape_points(SHAPE_CORNERS, reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), 0.0f, 0.0f, reg(R_T1));
  reg(R_T1) = reg(R_T2);
  reg(R_T2) = reg(R_T3);
  reg(R_A1) = reg(R_SP) + 16;
  reg(R_A2) = 255;
  reg(R_A3) = 255;
  reg(R_T0) = 255;
  KIT_CALL_NOADDR(1, ui_sprite_quad_draw_rgba);
  KIT_FRAME_RETURN();
}

// 0x0882d470 ui_shape_draw_vfpu_pivot: a1 x, a2 y, a3 pivot x, t0 pivot y (signed), t1 x scale,
// t2 y scale, t3 angle, stack 0 alpha (its low byte), stack 1 sprite; the quad of 0x08938738
// turned about the pivot.
KIT_BODY(ui_shape_draw_vfpu_pivot) {
  KIT_ENTER(ui_shape_draw_vfpu_pivot);
  KIT_FRAME_OPEN(SHAPE_FRAME_LAYOUT);
  shape_points(PIVOT_CORNERS, reg(R_A1), reg(R_A2), reg(R_T1), reg(R_T2), static_cast<f32>(kit::as_signed(reg(R_A3))),
               static_cast<f32>(kit::as_signed(reg(R_T0))), reg(R_T3));
  reg(R_T1) = psp_load_u8(reg(R_SP) + SHAPE_FRAME);
  reg(R_T2) = stack_word(SHAPE_FRAME, 1);
  reg(R_A1) = reg(R_SP) + 16;
  reg(R_A2) = 255;
  reg(R_A3) = 255;
  reg(R_T0) = 255;
  KIT_CALL_NOADDR(1, ui_sprite_quad_draw_rgba);
  KIT_FRAME_RETURN();
}

namespace {
constexpr u32 LINE_WORDS = 4;
// A line's vertex words at `block`.
void line_vertices(u32 block, u32 colour, u32 x0, u32 y0, u32 x1, u32 y1) {
  const u32 words[LINE_WORDS] = {ui_pair(colour, x0), y0 & 0xFFFF, ui_pair(colour, x1), y1 & 0xFFFF};
  ui_store_words(block, words, LINE_WORDS);
}
}  // namespace

// 0x0882dac0 ui_line_draw: a1 x0, a2 y0, a3 x1, t0 y1, t1 R, t2 G, t3 B; one 5551 line into the
// draw layer. Frame 64: the packet at +0, ra +52.
constexpr kit::frame_layout UI_LINE_DRAW_FRAME{64, {{R_RA, 52}}};
KIT_ENTRIES(ui_line_draw, inner(0x0882dc48));
KIT_BODY(ui_line_draw) {
  KIT_BEGIN(ui_line_draw);
  KIT_FRAME_OPEN(UI_LINE_DRAW_FRAME);
  line_vertices(reg(R_SP), ui_colour_5551(reg(R_T1), reg(R_T2), reg(R_T3)), reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0));
  ui_untextured_commands(reg(R_SP) + 16, GE_VTYPE_COLOUR_5551, GE_PRIM_LINES_2);
  if (ui_packet_reserve(reg(R_A0), reg(R_SP), LINE_WORDS, UI_UNTEXTURED_COMMANDS, UI_UNTEXTURED_BASE_WORD)) {
    UI_PACKET_COPY(0x0882dc48);
    UI_PACKET_LINK(1);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0882e86c ui_frame_rect_draw: a1 x, a2 y, a3 width, t0 height, t1 colour 0x00RRGGBB (a0 not
// read); into chain 10 whatever the draw layer: alpha blending on, depth test off, then two
// nested outlines of four lines each. Each packet is tested for room on its own. Frame 96: the
// state packet at +0, the line packet at +16, s0 +64 .. s4 +80, ra +84; s0 = x, s1 = y,
// s2 = x + width, s3 = y + height (16 bits), s4 = the colour.
namespace {
constexpr u32 FRAME_RECT_FRAME = 96, FRAME_RECT_LINE = 16, FRAME_RECT_S0 = 64, FRAME_RECT_RA = 84;
constexpr u32 FRAME_RECT_CHAIN = 10;
bool frame_state_packet(u32 first, u32 second) {
  const u32 words[4] = {first, second, GE_BASE, GE_JUMP};
  ui_store_words(reg(R_SP), words, 4);
  return ui_packet_reserve_on(FRAME_RECT_CHAIN, reg(R_SP), 0, 4, 0);
}
bool frame_line_packet(u32 x0, u32 y0, u32 x1, u32 y1) {
  const u32 block = reg(R_SP) + FRAME_RECT_LINE;
  line_vertices(block, reg(R_S4), x0, y0, x1, y1);
  return ui_packet_reserve_on(FRAME_RECT_CHAIN, block, LINE_WORDS, UI_UNTEXTURED_COMMANDS, UI_UNTEXTURED_BASE_WORD);
}
}  // namespace

// One packet of the frame: its build (BUILD, a bool expression), the copy loop at COPY, the
// append step at APPEND and the call at SITE, which returns to the next packet's build.
#define FRAME_RECT_PACKET(BUILD, COPY, APPEND, SITE, SKIP) \
  if (!(BUILD)) goto SKIP;                                 \
  UI_PACKET_COPY(COPY);                                    \
  KIT_LABEL(APPEND);                                       \
  UI_PACKET_LINK_ARGS();                                   \
  KIT_CALL(SITE, gfx_chain_append);                        \
  SKIP:

#define FX reg(R_S0)
#define FY reg(R_S1)
#define FX2 reg(R_S2)
#define FY2 reg(R_S3)
constexpr kit::frame_layout UI_FRAME_RECT_DRAW_FRAME{
    FRAME_RECT_FRAME, {{R_RA, FRAME_RECT_RA}, {R_S0, FRAME_RECT_S0}, {R_S1, FRAME_RECT_S0 + 4},
         {R_S2, FRAME_RECT_S0 + 8}, {R_S3, FRAME_RECT_S0 + 12}, {R_S4, FRAME_RECT_S0 + 16}}};
KIT_ENTRIES(ui_frame_rect_draw, inner(0x0882e9e8), inner(0x0882ea28), resume(0x0882ea3c), inner(0x0882eaf8),
            inner(0x0882eb38), resume(0x0882eb4c), inner(0x0882ec64), inner(0x0882eca4), resume(0x0882ecb8),
            inner(0x0882ed88), inner(0x0882edc8), resume(0x0882edd8), inner(0x0882eea0), inner(0x0882eee0),
            resume(0x0882eef0), inner(0x0882efb8), inner(0x0882eff8), resume(0x0882f008), inner(0x0882f0dc),
            inner(0x0882f11c), resume(0x0882f130), inner(0x0882f1fc), inner(0x0882f23c), resume(0x0882f250),
            inner(0x0882f318), inner(0x0882f358), resume(0x0882f368), inner(0x0882f430), inner(0x0882f470),
            resume(0x0882f484));
KIT_BODY(ui_frame_rect_draw) {
  KIT_BEGIN(ui_frame_rect_draw);
  KIT_FRAME_OPEN(UI_FRAME_RECT_DRAW_FRAME);
  reg(R_S0) = reg(R_A1) & 0xFFFF;
  reg(R_S1) = reg(R_A2) & 0xFFFF;
  reg(R_S2) = (reg(R_A1) + reg(R_A3)) & 0xFFFF;
  reg(R_S3) = (reg(R_A2) + reg(R_T0)) & 0xFFFF;
  reg(R_S4) = reg(R_T1);
  FRAME_RECT_PACKET(frame_state_packet(0x21000001, 0xDF000000), 0x0882e9e8, 0x0882ea28, 0x0882ea34, blend_done);
  FRAME_RECT_PACKET(frame_state_packet(0x23000000, 0xDE000000), 0x0882eaf8, 0x0882eb38, 0x0882eb44, depth_done);
  {
    const u32 c = reg(R_S4);
    reg(R_S4) = ui_colour_5551(c >> 16, c >> 8, c);
    ui_untextured_commands(reg(R_SP) + FRAME_RECT_LINE + 16, GE_VTYPE_COLOUR_5551, GE_PRIM_LINES_2);
  }
  FRAME_RECT_PACKET(frame_line_packet(FX, FY, FX2, FY), 0x0882ec64, 0x0882eca4, 0x0882ecb0, line1_done);
  FRAME_RECT_PACKET(frame_line_packet(FX2, FY, FX2, FY2), 0x0882ed88, 0x0882edc8, 0x0882edd0, line2_done);
  FRAME_RECT_PACKET(frame_line_packet(FX2, FY2, FX, FY2), 0x0882eea0, 0x0882eee0, 0x0882eee8, line3_done);
  FRAME_RECT_PACKET(frame_line_packet(FX, FY2, FX, FY), 0x0882efb8, 0x0882eff8, 0x0882f000, line4_done);
  FRAME_RECT_PACKET(frame_line_packet(FX - 1, FY - 1, FX2 + 1, FY - 1), 0x0882f0dc, 0x0882f11c, 0x0882f128, line5_done);
  FRAME_RECT_PACKET(frame_line_packet(FX2 + 1, FY - 1, FX2 + 1, FY2 + 1), 0x0882f1fc, 0x0882f23c, 0x0882f248, line6_done);
  FRAME_RECT_PACKET(frame_line_packet(FX2 + 1, FY2 + 1, FX - 1, FY2 + 1), 0x0882f318, 0x0882f358, 0x0882f360, line7_done);
  FRAME_RECT_PACKET(frame_line_packet(FX - 1, FY2 + 1, FX - 1, FY - 1), 0x0882f430, 0x0882f470, 0x0882f47c, line8_done);
  KIT_FRAME_RETURN();
  KIT_END();
}
#undef FX
#undef FY
#undef FX2
#undef FY2
#undef FRAME_RECT_PACKET

// 0x0882dcb0 ui_text_box_draw: a1 x, a2 y, a3 W, t0 H, t1 alpha, t2 base sprite S; the nine
// pieces of sprites S .. S + 8 over the rectangle, corners at their natural size and the edges
// and centre as area sprites; alpha 255 draws white, any other value in 8888 with that alpha.
// The corner size is sprite S's. Frame 48: the stack arguments at +0, +4, s0 +8 .. s7 +36,
// fp +40, ra +44; s0 = the context, s1 = x, s2 = y, s3 = W, s4 = H, s5 = alpha, s6 = S,
// s7 = cw, fp = ch.
namespace {
constexpr u32 BOX_FRAME = 48, BOX_S0 = 8, BOX_FP = 40, BOX_RA = 44;
}  // namespace

// Sprite S + k as a corner at (x, y), or as an area piece over w x h (16-bit values).
#define BOX_CORNER(N, k, x, y)                                                        \
  ui_corner_args(reg(R_S0), reg(R_S5), (x) & 0xFFFF, (y) & 0xFFFF, reg(R_S6) + (k));  \
  UI_CORNER_CALL(N, reg(R_S5))
#define BOX_AREA(N, k, x, y, w, h)                                                                              \
  ui_area_args(reg(R_S0), reg(R_S5), (x) & 0xFFFF, (y) & 0xFFFF, (w) & 0xFFFF, (h) & 0xFFFF, reg(R_S6) + (k));   \
  UI_AREA_CALL(N, reg(R_S5))
#define BX reg(R_S1)
#define BY reg(R_S2)
#define BW reg(R_S3)
#define BH reg(R_S4)
#define CW reg(R_S7)
#define CH reg(R_FP)
constexpr kit::frame_layout UI_TEXT_BOX_DRAW_FRAME{
    BOX_FRAME, {{R_RA, BOX_RA}, {R_FP, BOX_FP}, {R_S0, BOX_S0}, {R_S1, BOX_S0 + 4}, {R_S2, BOX_S0 + 8},
         {R_S3, BOX_S0 + 12}, {R_S4, BOX_S0 + 16}, {R_S5, BOX_S0 + 20}, {R_S6, BOX_S0 + 24}, {R_S7, BOX_S0 + 28}}};
KIT_BODY(ui_text_box_draw) {
  KIT_ENTER(ui_text_box_draw);
  KIT_FRAME_OPEN(UI_TEXT_BOX_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  reg(R_S2) = reg(R_A2) & 0xFFFF;
  reg(R_S3) = reg(R_A3) & 0xFFFF;
  reg(R_S4) = reg(R_T0) & 0xFFFF;
  reg(R_S5) = reg(R_T1) & 0xFF;
  reg(R_S6) = reg(R_T2);
  reg(R_S7) = psp_load_u16(ui_sprite_row(reg(R_S6)) + UI_SPRITE_WIDTH);
  reg(R_FP) = psp_load_u16(ui_sprite_row(reg(R_S6)) + UI_SPRITE_HEIGHT);
  BOX_CORNER(1, 0, BX, BY);
  BOX_AREA(2, 1, BX + CW, BY, BW - 2 * CW, CH);
  BOX_CORNER(3, 2, BX + BW - CW, BY);
  BOX_AREA(4, 3, BX, BY + CH, CW, BH - 2 * CH);
  BOX_AREA(5, 4, BX + BW - CW, BY + CH, CW, BH - 2 * CH);
  BOX_AREA(6, 8, BX + CW, BY + CH, BW - 2 * CW, BH - 2 * CH);
  BOX_CORNER(7, 5, BX, BY + BH - CH);
  BOX_AREA(8, 6, BX + CW, BY + BH - CH, BW - 2 * CW, CH);
  BOX_CORNER(9, 7, BX + BW - CW, BY + BH - CH);
  KIT_FRAME_RETURN();
}
#undef BX
#undef BY
#undef BW
#undef BH
#undef CW
#undef CH
#undef BOX_CORNER
#undef BOX_AREA

// 0x0882dca0 ui_text_box_draw_set64: the box of sprites 64 to 72.
KIT_BODY(ui_text_box_draw_set64) {
  KIT_ENTER(ui_text_box_draw_set64);
  reg(R_T2) = 64;
  KIT_TAIL(ui_text_box_draw);
}

// 0x0882dca8 ui_text_box_draw_set158: the box of sprites 158 to 166.
KIT_BODY(ui_text_box_draw_set158) {
  KIT_ENTER(ui_text_box_draw_set158);
  reg(R_T2) = 158;
  KIT_TAIL(ui_text_box_draw);
}

// 0x0882e604 ui_highlight_bar_draw: a1 x, a2 y, a3 dx, t0 R, t1 G, t2 B, t3 A; sprite 142
// mirrored (mode 1) at (x, y) and plain at (x + dx, y), both 8888 at the sprite's size. Frame
// 48: the stack arguments at +0 .. +8, s0 +16 .. s5 +36, ra +40; s0 = the context, s1 = x + dx,
// s2 = y, s3 = R, s4 = G, s5 = B.
constexpr kit::frame_layout UI_HIGHLIGHT_BAR_DRAW_FRAME{
    48, {{R_RA, 40}, {R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_S3, 28}, {R_S4, 32}, {R_S5, 36}}};
KIT_BODY(ui_highlight_bar_draw) {
  KIT_ENTER(ui_highlight_bar_draw);
  KIT_FRAME_OPEN(UI_HIGHLIGHT_BAR_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = (reg(R_A1) + reg(R_A3)) & 0xFFFF;
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_T0);
  reg(R_S4) = reg(R_T1);
  reg(R_S5) = reg(R_T2);
  psp_store_u32(reg(R_SP), reg(R_T3));
  psp_store_u32(reg(R_SP) + 4, UI_SPRITE_ARROW);
  psp_store_u32(reg(R_SP) + 8, 1);
  reg(R_A3) = kit::sext16(psp_load_u16(ui_sprite_row(UI_SPRITE_ARROW) + UI_SPRITE_WIDTH));
  reg(R_T0) = kit::sext16(psp_load_u16(ui_sprite_row(UI_SPRITE_ARROW) + UI_SPRITE_HEIGHT));
  reg(R_T1) = reg(R_S3);
  reg(R_T2) = reg(R_S4);
  reg(R_T3) = reg(R_S5);
  KIT_CALL_NOADDR(1, ui_sprite_draw_tinted);
  psp_store_u32(reg(R_SP) + 4, UI_SPRITE_ARROW);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = kit::sext16(psp_load_u16(ui_sprite_row(UI_SPRITE_ARROW) + UI_SPRITE_WIDTH));
  reg(R_T0) = kit::sext16(psp_load_u16(ui_sprite_row(UI_SPRITE_ARROW) + UI_SPRITE_HEIGHT));
  reg(R_T1) = reg(R_S3);
  reg(R_T2) = reg(R_S4);
  reg(R_T3) = reg(R_S5);
  KIT_CALL_NOADDR(2, ui_sprite_draw_rgb_stackidx);
  KIT_FRAME_RETURN();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA{16, {{R_RA, 12}}};

// 0x0882e6f0 ui_highlight_bar_pulse_draw: a1 x, a2 y, a3 dx, t0 A; the highlight bar in (32,
// pulse green, 32).
KIT_BODY(ui_highlight_bar_pulse_draw) {
  KIT_ENTER(ui_highlight_bar_pulse_draw);
  KIT_FRAME_OPEN(FRAME16_RA);
  reg(R_T3) = reg(R_T0);
  reg(R_T1) = ui_pulse_green();
  reg(R_T0) = 32;
  reg(R_T2) = 32;
  KIT_CALL_NOADDR(1, ui_highlight_bar_draw);
  KIT_FRAME_RETURN();
}

// 0x0882e7b4 ui_pulse_colour_get: v0 = 0xF0200020 | pulse green << 8.
KIT_BODY(ui_pulse_colour_get) {
  KIT_ENTER(ui_pulse_colour_get);
  reg(R_V0) = 0xF0200020 | ui_pulse_green() << 8;
  KIT_RETURN();
}

// 0x0882f4a4 ui_pulse_rect_draw: a1 x, a2 y, a3 width, t0 height, t1 colour 0x00RRGGBB; the
// rectangle in that colour at the pulse alpha. Frame 16: the alpha's stack word at +0, ra +12.
KIT_BODY(ui_pulse_rect_draw) {
  KIT_ENTER(ui_pulse_rect_draw);
  KIT_FRAME_OPEN(FRAME16_RA);
  {
    const u32 word = ui_pulse_alpha() << 24 | (reg(R_T1) & 0x00FFFFFF);
    psp_store_u32(reg(R_SP), word >> 24);
    reg(R_T1) = (word >> 16) & 0xFF;
    reg(R_T2) = (word >> 8) & 0xFF;
    reg(R_T3) = word & 0xFF;
  }
  KIT_CALL_NOADDR(1, ui_fill_rect_8888);
  KIT_FRAME_RETURN();
}

}  // namespace game::eboot
