// The download screens' 2D primitives: a textured sprite, a filled rectangle and a filled
// triangle, each one draw whose vertex block lies inside the current GE display list (screen
// pixels, 2D through mode). Download task thread only.
#include "game/kit/prelude.h"

#include "kit_gen/download_task.h"

namespace game::download_task {
namespace {

constexpr u32 TEXTURE_MAPPING = 9;
constexpr u32 PRIM_TRIANGLES = 3, PRIM_TRIANGLE_STRIP = 4, PRIM_SPRITES = 6;
constexpr u32 VTYPE_TEXTURED = 0x800102;  // 16-bit texel coordinates and positions, through mode
constexpr u32 VTYPE_PLAIN = 0x800100;     // 16-bit positions, through mode
constexpr u32 TEXTURED_VERTEX = 10, PLAIN_VERTEX = 6;

// 0xAARRGGBB -> the GE's 0xAABBGGRR.
u32 ge_colour(u32 c) { return (c & 0xFF00FF00u) | ((c & 0xFFu) << 16) | ((c >> 16) & 0xFFu); }

void textured_vertex(u32 at, u32 u, u32 v, u32 x, u32 y) {
  psp_store_u16(at + 0, static_cast<u16>(u));
  psp_store_u16(at + 2, static_cast<u16>(v));
  psp_store_u16(at + 4, static_cast<u16>(x));
  psp_store_u16(at + 6, static_cast<u16>(y));
  psp_store_u16(at + 8, 0);
}

void plain_vertex(u32 at, f32 x, f32 y) {
  psp_store_u16(at + 0, static_cast<u16>(kit::trunc_w(x)));
  psp_store_u16(at + 2, static_cast<u16>(kit::trunc_w(y)));
  psp_store_u16(at + 4, 0);
}

}  // namespace

// 0x09a79008 dl_draw_sprite
// The frame (ours) keeps x, y, w, h, u_left, v_top at +16..+36 across the list reservation; s0
// the vertex block, s1 the colour, s2 the picture. The ninth and tenth arguments are the caller's
// outgoing words, our sp+48 and sp+52.
constexpr kit::frame_layout DL_DRAW_SPRITE_FRAME{48, {{R_RA, 44}, {R_S0, 40}, {R_S2, 8}, {R_S1, 4}}};
KIT_BODY(dl_draw_sprite) {
  KIT_BEGIN(dl_draw_sprite);
  KIT_FRAME_OPEN(DL_DRAW_SPRITE_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S2) = reg(R_A1);
  psp_store_u32(reg(R_SP) + 16, reg(R_A2));
  psp_store_u32(reg(R_SP) + 20, reg(R_A3));
  psp_store_u32(reg(R_SP) + 24, reg(R_T0));
  psp_store_u32(reg(R_SP) + 28, reg(R_T1));
  psp_store_u32(reg(R_SP) + 32, reg(R_T2));
  psp_store_u32(reg(R_SP) + 36, reg(R_T3));
  reg(R_A0) = 4 * TEXTURED_VERTEX;
  KIT_CALL_NOADDR(1, eboot::gelib_list_reserve);
  reg(R_S0) = reg(R_V0);
  reg(R_A0) = TEXTURE_MAPPING;
  KIT_CALL_NOADDR(2, eboot::gelib_enable);
  {
    const u32 sp = reg(R_SP);
    const u32 x = psp_load_u32(sp + 16), y = psp_load_u32(sp + 20);
    const u32 w = psp_load_u32(sp + 24), h = psp_load_u32(sp + 28);
    const u32 ul = psp_load_u32(sp + 32), vt = psp_load_u32(sp + 36);
    const u32 ur = psp_load_u32(sp + 48), vb = psp_load_u32(sp + 52);
    const u32 x1 = kit::add(x, w), y1 = kit::add(y, h);
    textured_vertex(reg(R_S0) + 0 * TEXTURED_VERTEX, ul, vb, x, y1);
    textured_vertex(reg(R_S0) + 1 * TEXTURED_VERTEX, ul, vt, x, y);
    textured_vertex(reg(R_S0) + 2 * TEXTURED_VERTEX, ur, vb, x1, y1);
    textured_vertex(reg(R_S0) + 3 * TEXTURED_VERTEX, ur, vt, x1, y);
  }
  reg(R_A0) = 0;  // modulate
  reg(R_A1) = 1;  // with the texture's alpha
  KIT_CALL_NOADDR(3, eboot::gelib_tex_func_set);
  reg(R_A0) = ge_colour(reg(R_S1));
  KIT_CALL_NOADDR(4, eboot::gelib_material_set);
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(5, eboot::gelib_image_bind);
  reg(R_A0) = 1;  // minifying linear
  reg(R_A1) = 0;  // magnifying nearest
  KIT_CALL_NOADDR(6, eboot::gelib_tex_filter_set);
  KIT_IMPORT_NOADDR(7, sceKernelDcacheWritebackAll);
  reg(R_A0) = PRIM_TRIANGLE_STRIP;
  reg(R_A1) = VTYPE_TEXTURED;
  reg(R_A2) = 4;
  reg(R_A3) = 0;
  reg(R_T0) = reg(R_S0);
  KIT_CALL_NOADDR(8, eboot::gelib_draw_array);
  reg(R_A0) = TEXTURE_MAPPING;
  KIT_CALL_NOADDR(9, eboot::gelib_disable);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a78f18 dl_fill_rect
// s0 the vertex block, s1 the colour; the corners stay in f20..f23.
constexpr kit::frame_layout DL_FILL_RECT_FRAME{
    32, {{R_RA, 28}, {R_S1, 20}, {R_S0, 16}, {kit::float_reg(20), 0}, {kit::float_reg(21), 4}, {kit::float_reg(22), 8},
         {kit::float_reg(23), 12}}};
KIT_BODY(dl_fill_rect) {
  KIT_BEGIN(dl_fill_rect);
  KIT_FRAME_OPEN(DL_FILL_RECT_FRAME);
  for (int i = 0; i < 4; ++i) guest_regs.f[20 + i] = guest_regs.f[12 + i];
  reg(R_S1) = reg(R_A0);
  reg(R_A0) = 2 * PLAIN_VERTEX;
  KIT_CALL_NOADDR(1, eboot::gelib_list_reserve);
  reg(R_S0) = reg(R_V0);
  plain_vertex(reg(R_S0), guest_regs.f[20], guest_regs.f[21]);
  plain_vertex(reg(R_S0) + PLAIN_VERTEX, guest_regs.f[22], guest_regs.f[23]);
  reg(R_A0) = ge_colour(reg(R_S1));
  KIT_CALL_NOADDR(2, eboot::gelib_material_set);
  KIT_IMPORT_NOADDR(3, sceKernelDcacheWritebackAll);
  reg(R_A0) = PRIM_SPRITES;
  reg(R_A1) = VTYPE_PLAIN;
  reg(R_A2) = 2;
  reg(R_A3) = 0;
  reg(R_T0) = reg(R_S0);
  KIT_CALL_NOADDR(4, eboot::gelib_draw_array);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a78e20 dl_draw_triangle
// s0 the vertex block, s1 the colour; the corners stay in f20..f25.
constexpr kit::frame_layout DL_DRAW_TRIANGLE_FRAME{
    48, {{R_RA, 44}, {R_S1, 36}, {R_S0, 32}, {kit::float_reg(20), 0}, {kit::float_reg(21), 4}, {kit::float_reg(22), 8},
         {kit::float_reg(23), 12}, {kit::float_reg(24), 16}, {kit::float_reg(25), 20}}};
KIT_BODY(dl_draw_triangle) {
  KIT_BEGIN(dl_draw_triangle);
  KIT_FRAME_OPEN(DL_DRAW_TRIANGLE_FRAME);
  for (int i = 0; i < 6; ++i) guest_regs.f[20 + i] = guest_regs.f[12 + i];
  reg(R_S1) = reg(R_A0);
  reg(R_A0) = 3 * PLAIN_VERTEX;
  KIT_CALL_NOADDR(1, eboot::gelib_list_reserve);
  reg(R_S0) = reg(R_V0);
  for (u32 i = 0; i < 3; ++i) {
    const int f = 20 + 2 * static_cast<int>(i);
    plain_vertex(reg(R_S0) + i * PLAIN_VERTEX, guest_regs.f[f], guest_regs.f[f + 1]);
  }
  reg(R_A0) = reg(R_S1);  // already in the GE's order
  KIT_CALL_NOADDR(2, eboot::gelib_material_set);
  KIT_IMPORT_NOADDR(3, sceKernelDcacheWritebackAll);
  reg(R_A0) = PRIM_TRIANGLES;
  reg(R_A1) = VTYPE_PLAIN;
  reg(R_A2) = 3;
  reg(R_A3) = 0;
  reg(R_T0) = reg(R_S0);
  KIT_CALL_NOADDR(4, eboot::gelib_draw_array);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::download_task
