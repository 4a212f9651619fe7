// The GE command library's writers: display, draw and depth buffers and their swap, the state
// commands (one to four words at the current list's cursor, none checking the room), the 22
// switchable states, the scissor and the clear pass. Game code only, with the CPU token.
#include "game/kit/prelude.h"

#include "game/eboot/graphics_base/ge_library.h"
#include "game_records/eboot/ge_list.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

using gelib::context;
using gelib::current_list;
using gelib::f24;
using gelib::high_bits;
using gelib::log2_floor;
using gelib::put;
using gelib::set_context;
using kit::reg;

namespace {

constexpr u32 STATE_COUNT = 22;
constexpr u32 CLEAR_VERTEX_TYPE = 0x1280011C;  // 16-bit screen positions, 32-bit colour
constexpr u32 CLEAR_VERTEX_SIZE = 12;

// Scissor rectangle words: the top-left corner, the bottom-right corner E, the region E.
void put_scissor(u32 list, u32 corner, u32 e) {
  put(list, 0xD4000000 | corner);
  put(list, 0xD5000000 | e);
  put(list, 0x15000000);
  put(list, 0x16000000 | e);
}

// A signed halving truncated toward zero, as the guest's shift sequence gives it.
u32 half(u32 x) { return kit::sra(x + (x >> 31), 1); }

u32 to_float_bits(u32 x) { return f24(static_cast<f32>(static_cast<s32>(x))); }

void put_clear_vertex(u32 at, u32 colour, u32 x, u32 y, u32 z) {
  psp_store_u32(at, colour);
  psp_store_u16(at + 4, x);
  psp_store_u16(at + 6, y);
  psp_store_u16(at + 8, z);
}

}  // namespace

// 0x08907250 gelib_display_setup: a0 = format, a1 = width, a2 = height, a3 = display buffer,
// t0 = buffer width; v0 = the frame-buffer switch's answer when the display is on, else the
// display-on word. Frame of 32: s0-s4 (a0-a3, t0 across the hook) at +0 to +16, ra +20.
constexpr kit::frame_layout GELIB_DISPLAY_SETUP_FRAME{
    32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_RA, 20}}};
KIT_ENTRIES(gelib_display_setup, resume(0x08907294), inner(0x089072e4));
KIT_BODY(gelib_display_setup) {
  KIT_BEGIN(gelib_display_setup);
  KIT_FRAME_OPEN(GELIB_DISPLAY_SETUP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_S4) = reg(R_T0);
  if (context(GE_LIB_CONTEXT_HOOK_DISPLAY_SETUP) != 0) {
    KIT_CALL_TO(0x0890728c, context(GE_LIB_CONTEXT_HOOK_DISPLAY_SETUP));
  }
  set_context(GE_LIB_CONTEXT_DISPLAY_WIDTH, reg(R_S1));
  set_context(GE_LIB_CONTEXT_DISPLAY_HEIGHT, reg(R_S2));
  set_context(GE_LIB_CONTEXT_DISPLAY_ADDRESS, reg(R_S3));
  set_context(GE_LIB_CONTEXT_PIXEL_FORMAT, reg(R_S0));
  set_context(GE_LIB_CONTEXT_DRAW_WIDTH, reg(R_S4));
  reg(R_A0) = 0;
  reg(R_A1) = context(GE_LIB_CONTEXT_DISPLAY_WIDTH);
  reg(R_A2) = context(GE_LIB_CONTEXT_DISPLAY_HEIGHT);
  KIT_IMPORT_NOADDR(1, sceDisplaySetMode);
  reg(R_V0) = context(GE_LIB_CONTEXT_DISPLAY_ON);
  if (reg(R_V0) == 1) {
    reg(R_A0) = context(GE_LIB_CONTEXT_VRAM_BASE) + reg(R_S3);
    reg(R_A1) = reg(R_S4);
    reg(R_A2) = reg(R_S0);
    reg(R_A3) = 1;
    KIT_IMPORT_NOADDR(2, sceDisplaySetFrameBuf);
  }
  KIT_LABEL(0x089072e4);  // v0 is the result
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA{16, {{R_RA, 0}}};

// 0x08907908 gelib_display_set: a0 = width, a1 = height, a2 = display buffer, a3 = buffer
// width; v0 of gelib_display_setup, then every record learns format and display size. Frame of
// 16, ra at +0; the record loop keeps the record in v1 and the records left in a0.
KIT_ENTRIES(gelib_display_set, inner(0x08907948));
KIT_BODY(gelib_display_set) {
  KIT_BEGIN(gelib_display_set);
  KIT_FRAME_OPEN(FRAME16_RA);
  reg(R_T0) = reg(R_A3);
  reg(R_A3) = reg(R_A2);
  reg(R_A2) = reg(R_A1);
  reg(R_A1) = reg(R_A0);
  reg(R_A0) = context(GE_LIB_CONTEXT_PIXEL_FORMAT);
  KIT_CALL_NOADDR(1, gelib_display_setup);
  reg(R_V1) = ge_lib_list(0);
  reg(R_A0) = GE_LIB_CONTEXT_LIST_COUNT;
  do {
    KIT_LABEL(0x08907948);  // one record
    psp_store_u32(reg(R_V1) + GE_LIST_PIXEL_FORMAT, context(GE_LIB_CONTEXT_PIXEL_FORMAT));
    psp_store_u32(reg(R_V1) + GE_LIST_DISPLAY_WIDTH, context(GE_LIB_CONTEXT_DISPLAY_WIDTH));
    psp_store_u32(reg(R_V1) + GE_LIST_DISPLAY_HEIGHT, context(GE_LIB_CONTEXT_DISPLAY_HEIGHT));
    reg(R_V1) += GE_LIST_SIZE;
    reg(R_A0) -= 1;
  } while (reg(R_A0) != 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_S0_RA{16, {{R_S0, 0}, {R_RA, 4}}};

// 0x08907898 gelib_display_enable: a0 = 0 (no buffer shown) or on; v0 = the previous display-on
// word. Frame of 16: s0 (a0) +0, ra +4.
KIT_ENTRIES(gelib_display_enable, inner(0x089078c4));
KIT_BODY(gelib_display_enable) {
  KIT_BEGIN(gelib_display_enable);
  KIT_FRAME_OPEN(FRAME16_S0_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_A2) = context(GE_LIB_CONTEXT_PIXEL_FORMAT);
  reg(R_A3) = 1;
  if (reg(R_S0) == 0) {
    reg(R_A0) = 0;
    reg(R_A1) = 0;
    KIT_IMPORT_NOADDR(1, sceDisplaySetFrameBuf);
  } else {
    reg(R_A0) = context(GE_LIB_CONTEXT_VRAM_BASE) + context(GE_LIB_CONTEXT_DISPLAY_ADDRESS);
    reg(R_A1) = context(GE_LIB_CONTEXT_DRAW_WIDTH);
    KIT_IMPORT_NOADDR(2, sceDisplaySetFrameBuf);
  }
  KIT_LABEL(0x089078c4);  // the new display-on word
  reg(R_V0) = context(GE_LIB_CONTEXT_DISPLAY_ON);
  set_context(GE_LIB_CONTEXT_DISPLAY_ON, reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x089073f4 gelib_draw_buffer_set: a0 = format, a1 = draw buffer (VRAM offset), a2 = width.
// A depth buffer not set yet goes right after a draw buffer of the display's height. Frame of
// 16: s0-s2 (a0-a2 across the hook) +0 to +8, ra +12; the record loop keeps the record in v1
// and the records left in a0.
constexpr kit::frame_layout GELIB_DRAW_BUFFER_SET_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(gelib_draw_buffer_set, resume(0x08907424), inner(0x0890747c));
KIT_BODY(gelib_draw_buffer_set) {
  KIT_BEGIN(gelib_draw_buffer_set);
  KIT_FRAME_OPEN(GELIB_DRAW_BUFFER_SET_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  if (context(GE_LIB_CONTEXT_HOOK_DRAW_BUFFER) != 0) {
    KIT_CALL_TO(0x0890741c, context(GE_LIB_CONTEXT_HOOK_DRAW_BUFFER));
  }
  gelib::put_draw_buffer(current_list(), reg(R_S0), reg(R_S1), reg(R_S2));
  reg(R_V1) = ge_lib_list(0);
  reg(R_A0) = GE_LIB_CONTEXT_LIST_COUNT;
  do {
    KIT_LABEL(0x0890747c);  // one record
    psp_store_u32(reg(R_V1) + GE_LIST_DISPLAY_WIDTH, context(GE_LIB_CONTEXT_DISPLAY_WIDTH));
    psp_store_u32(reg(R_V1) + GE_LIST_DISPLAY_HEIGHT, context(GE_LIB_CONTEXT_DISPLAY_HEIGHT));
    psp_store_u32(reg(R_V1) + GE_LIST_PIXEL_FORMAT, reg(R_S0));
    reg(R_V1) += GE_LIST_SIZE;
    reg(R_A0) -= 1;
  } while (reg(R_A0) != 0);
  set_context(GE_LIB_CONTEXT_PIXEL_FORMAT, reg(R_S0));
  set_context(GE_LIB_CONTEXT_DRAW_ADDRESS, reg(R_S1));
  set_context(GE_LIB_CONTEXT_DRAW_WIDTH, reg(R_S2));
  if (context(GE_LIB_CONTEXT_DEPTH_ADDRESS) == 0 && context(GE_LIB_CONTEXT_DISPLAY_HEIGHT) != 0) {
    // Four bytes a pixel whatever the format.
    set_context(GE_LIB_CONTEXT_DEPTH_ADDRESS, reg(R_S1) + context(GE_LIB_CONTEXT_DISPLAY_HEIGHT) * reg(R_S2) * 4);
  }
  if (context(GE_LIB_CONTEXT_DEPTH_WIDTH) == 0) set_context(GE_LIB_CONTEXT_DEPTH_WIDTH, reg(R_S2));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0890797c gelib_depth_buffer_set: a0 = depth buffer (VRAM offset), a1 = width.
KIT_BODY(gelib_depth_buffer_set) {
  KIT_ENTER(gelib_depth_buffer_set);
  const u32 list = current_list();
  put(list, 0x9F000000 | high_bits(reg(R_A0)) | reg(R_A1));
  put(list, 0x9E000000 | (reg(R_A0) & 0xFFFFFF));
  set_context(GE_LIB_CONTEXT_DEPTH_WIDTH, reg(R_A1));
  set_context(GE_LIB_CONTEXT_DEPTH_ADDRESS, reg(R_A0));
  KIT_RETURN();
}

// 0x0890732c gelib_swap_buffers: the draw and display buffers change places; v0 = the new draw
// buffer. Writes no command. Frame of 16, ra at +0.
KIT_ENTRIES(gelib_swap_buffers, resume(0x08907350), inner(0x08907378), resume(0x08907384),
            resume(0x08907390));
KIT_BODY(gelib_swap_buffers) {
  KIT_BEGIN(gelib_swap_buffers);
  KIT_FRAME_OPEN(FRAME16_RA);
  if (context(GE_LIB_CONTEXT_HOOK_BEFORE_SWAP) != 0) KIT_CALL_TO(0x08907348, context(GE_LIB_CONTEXT_HOOK_BEFORE_SWAP));
  reg(R_V0) = context(GE_LIB_CONTEXT_DRAW_ADDRESS);
  reg(R_V1) = context(GE_LIB_CONTEXT_DISPLAY_ADDRESS);
  set_context(GE_LIB_CONTEXT_DISPLAY_ADDRESS, reg(R_V0));
  set_context(GE_LIB_CONTEXT_DRAW_ADDRESS, reg(R_V1));
  if (context(GE_LIB_CONTEXT_DISPLAY_ON) == 1) {
    reg(R_A0) = context(GE_LIB_CONTEXT_VRAM_BASE) + reg(R_V0);
    reg(R_A1) = context(GE_LIB_CONTEXT_DRAW_WIDTH);
    reg(R_A2) = context(GE_LIB_CONTEXT_PIXEL_FORMAT);
    reg(R_A3) = 0;  // at once
    KIT_IMPORT_NOADDR(1, sceDisplaySetFrameBuf);
  }
  KIT_LABEL(0x08907378);  // the after-swap hook
  if (context(GE_LIB_CONTEXT_HOOK_AFTER_SWAP) != 0) KIT_CALL_TO(0x0890737c, context(GE_LIB_CONTEXT_HOOK_AFTER_SWAP));
  if (context(GE_LIB_CONTEXT_HOOK_DRAW_BUFFER) != 0) {
    reg(R_A0) = context(GE_LIB_CONTEXT_PIXEL_FORMAT);
    reg(R_A1) = context(GE_LIB_CONTEXT_DRAW_ADDRESS);
    reg(R_A2) = context(GE_LIB_CONTEXT_DRAW_WIDTH);
    KIT_CALL_TO(0x08907388, context(GE_LIB_CONTEXT_HOOK_DRAW_BUFFER));
  }
  reg(R_V0) = context(GE_LIB_CONTEXT_DRAW_ADDRESS);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0890750c gelib_dither_set: a0 = a 4 x 4 matrix of words by rows.
KIT_BODY(gelib_dither_set) {
  KIT_ENTER(gelib_dither_set);
  const u32 list = current_list();
  for (u32 r = 0; r < 4; ++r) {
    u32 word = (0xE2 + r) << 24;
    for (u32 c = 0; c < 4; ++c) word |= (psp_load_u32(reg(R_A0) + 16 * r + 4 * c) & 0xF) << (4 * c);
    put(list, word);
  }
  KIT_RETURN();
}

// 0x08907638 gelib_patch_divide_set: a0 = s, a1 = t.
KIT_BODY(gelib_patch_divide_set) {
  KIT_ENTER(gelib_patch_divide_set);
  put(current_list(), 0x36000000 | (reg(R_A1) << 8) | reg(R_A0));
  KIT_RETURN();
}

// 0x08907664 gelib_color_material_set: a0 = the colour-source bits.
KIT_BODY(gelib_color_material_set) {
  KIT_ENTER(gelib_color_material_set);
  put(current_list(), 0x53000000 | (reg(R_A0) & 7));
  KIT_RETURN();
}

// 0x0890768c gelib_specular_power_set: f12.
KIT_BODY(gelib_specular_power_set) {
  KIT_ENTER(gelib_specular_power_set);
  put(current_list(), 0x5B000000 | f24(guest_regs.f[12]));
  KIT_RETURN();
}

// 0x089076b8 gelib_tex_scale_set: f12 = u scale, f13 = v scale.
KIT_BODY(gelib_tex_scale_set) {
  KIT_ENTER(gelib_tex_scale_set);
  put(current_list(), 0x48000000 | f24(guest_regs.f[12]));
  put(current_list(), 0x49000000 | f24(guest_regs.f[13]));
  KIT_RETURN();
}

// 0x08907b9c gelib_viewport_set: a0, a1 = centre, a2 = width, a3 = height (integers).
KIT_BODY(gelib_viewport_set) {
  KIT_ENTER(gelib_viewport_set);
  const u32 list = current_list();
  put(list, 0x42000000 | to_float_bits(half(reg(R_A2))));
  put(list, 0x43000000 | to_float_bits(half(0u - reg(R_A3))));
  put(list, 0x45000000 | to_float_bits(reg(R_A0)));
  put(list, 0x46000000 | to_float_bits(reg(R_A1)));
  KIT_RETURN();
}

// 0x08907c70 gelib_offset_set: a0 = x, a1 = y in whole pixels.
KIT_BODY(gelib_offset_set) {
  KIT_ENTER(gelib_offset_set);
  put(current_list(), 0x4C000000 | (reg(R_A0) << 4));
  put(current_list(), 0x4D000000 | (reg(R_A1) << 4));
  KIT_RETURN();
}

// 0x08907cac gelib_ambient_set: a0 = the colour word, alpha in bits 24-31.
KIT_BODY(gelib_ambient_set) {
  KIT_ENTER(gelib_ambient_set);
  put(current_list(), 0x5C000000 | (reg(R_A0) & 0xFFFFFF));
  put(current_list(), 0x5D000000 | (reg(R_A0) >> 24));
  KIT_RETURN();
}

// 0x08908640 gelib_list_material: a0 = record, a1 = flags (1 ambient and alpha, 2 diffuse,
// 4 specular), a2 = colour word.
KIT_BODY(gelib_list_material) {
  KIT_ENTER(gelib_list_material);
  const u32 rgb = reg(R_A2) & 0xFFFFFF;
  if ((reg(R_A1) & 1) != 0) {
    put(reg(R_A0), 0x55000000 | rgb);
    put(reg(R_A0), 0x58000000 | (reg(R_A2) >> 24));
  }
  if ((reg(R_A1) & 2) != 0) put(reg(R_A0), 0x56000000 | rgb);
  if ((reg(R_A1) & 4) != 0) put(reg(R_A0), 0x57000000 | rgb);
  KIT_RETURN();
}

// 0x08907cec gelib_material_set: a0 = colour word; all three material colours of the current
// list.
KIT_BODY(gelib_material_set) {
  KIT_ENTER(gelib_material_set);
  reg(R_A2) = reg(R_A0);
  reg(R_A1) = 7;
  reg(R_A0) = current_list();
  KIT_TAIL(gelib_list_material);
}

// 0x089086d0 gelib_list_front_face: a0 = record, a1 = face (0: clockwise word 1). The store
// tail takes the word in v0.
KIT_ENTRIES(gelib_list_front_face, inner(0x089086e0));
KIT_BODY(gelib_list_front_face) {
  KIT_BEGIN(gelib_list_front_face);
  reg(R_V0) = reg(R_A1) == 0 ? 0x9B000001 : 0x9B000000;
  KIT_LABEL(0x089086e0);  // store v0
  put(reg(R_A0), reg(R_V0));
  KIT_RETURN();
  KIT_END();
}

// 0x08907d18 gelib_front_face_set: a0 = face, on the current list.
KIT_BODY(gelib_front_face_set) {
  KIT_ENTER(gelib_front_face_set);
  reg(R_A1) = reg(R_A0);
  reg(R_A0) = current_list();
  KIT_TAIL(gelib_list_front_face);
}

// 0x089087c0 gelib_list_shade_model: a0 = record, a1 = smooth. The store tail takes the word
// in v0.
KIT_ENTRIES(gelib_list_shade_model, inner(0x089087d4));
KIT_BODY(gelib_list_shade_model) {
  KIT_BEGIN(gelib_list_shade_model);
  reg(R_V0) = reg(R_A1) == 0 ? 0x50000000 : 0x50000001;
  KIT_LABEL(0x089087d4);  // store v0
  put(reg(R_A0), reg(R_V0));
  KIT_RETURN();
  KIT_END();
}

// 0x08907d40 gelib_shade_model_set: a0 = smooth, on the current list.
KIT_BODY(gelib_shade_model_set) {
  KIT_ENTER(gelib_shade_model_set);
  reg(R_A1) = reg(R_A0);
  reg(R_A0) = current_list();
  KIT_TAIL(gelib_list_shade_model);
}

// 0x08908598 gelib_list_depth_range: a0 = record, a1 = near, a2 = far.
KIT_BODY(gelib_list_depth_range) {
  KIT_ENTER(gelib_list_depth_range);
  const u32 list = reg(R_A0);
  const u32 near_z = reg(R_A1);
  const u32 far_z = reg(R_A2);
  psp_store_u32(list + GE_LIST_DEPTH_NEAR, near_z);
  psp_store_u32(list + GE_LIST_DEPTH_FAR, far_z);
  const u32 c = half(near_z + far_z);
  const f32 centre_f = static_cast<f32>(static_cast<s32>(c));
  const f32 scale = centre_f - static_cast<f32>(static_cast<s32>(near_z));
  const f32 centre = static_cast<f32>(static_cast<s32>(psp_load_u32(list + GE_LIST_DEPTH_OFFSET))) + centre_f;
  put(list, 0x44000000 | f24(scale));
  put(list, 0x47000000 | f24(centre));
  const bool near_first = kit::slt(near_z, far_z) != 0;
  put(list, 0xD6000000 | (near_first ? near_z : far_z));
  put(list, 0xD7000000 | (near_first ? far_z : near_z));
  KIT_RETURN();
}

// 0x08907c44 gelib_depth_range_set: a0 = near, a1 = far, on the current list.
KIT_BODY(gelib_depth_range_set) {
  KIT_ENTER(gelib_depth_range_set);
  reg(R_A2) = reg(R_A1);
  reg(R_A1) = reg(R_A0);
  reg(R_A0) = current_list();
  KIT_TAIL(gelib_list_depth_range);
}

// 0x089086fc gelib_list_tex_mode: a0 = record, a1 = texel format, a2 = highest level, a3 =
// per-level palettes, t0 = swizzled.
KIT_BODY(gelib_list_tex_mode) {
  KIT_ENTER(gelib_list_tex_mode);
  put(reg(R_A0), 0xC2000000 | (reg(R_A2) << 16) | (reg(R_A3) << 8) | reg(R_T0));
  put(reg(R_A0), 0xC3000000 | reg(R_A1));
  put(reg(R_A0), 0xCB000000);
  KIT_RETURN();
}

// 0x08907d68 gelib_tex_mode_set: a0-a3 = format, highest level, per-level palettes, swizzled.
KIT_BODY(gelib_tex_mode_set) {
  KIT_ENTER(gelib_tex_mode_set);
  reg(R_T0) = reg(R_A3);
  reg(R_A3) = reg(R_A2);
  reg(R_A2) = reg(R_A1);
  reg(R_A1) = reg(R_A0);
  reg(R_A0) = current_list();
  KIT_TAIL(gelib_list_tex_mode);
}

// 0x08907da4 gelib_tex_filter_set: a0 = minifying, a1 = magnifying filter.
KIT_BODY(gelib_tex_filter_set) {
  KIT_ENTER(gelib_tex_filter_set);
  put(current_list(), 0xC6000000 | (reg(R_A1) << 8) | reg(R_A0));
  KIT_RETURN();
}

// 0x08907dd0 gelib_tex_func_set: a0 = function, a1 = component; kept in the record for the
// colour-doubling switch.
KIT_BODY(gelib_tex_func_set) {
  KIT_ENTER(gelib_tex_func_set);
  const u32 list = current_list();
  psp_store_u32(list + GE_LIST_TEX_FUNCTION, reg(R_A0));
  psp_store_u32(list + GE_LIST_TEX_COMPONENT, reg(R_A1));
  put(list, 0xC9000000 | (psp_load_u32(list + GE_LIST_TEX_DOUBLE) << 16) | (reg(R_A1) << 8) | reg(R_A0));
  KIT_RETURN();
}

// 0x08907e10 gelib_tex_wrap_set: a0 = u mode, a1 = v mode.
KIT_BODY(gelib_tex_wrap_set) {
  KIT_ENTER(gelib_tex_wrap_set);
  put(current_list(), 0xC7000000 | (reg(R_A1) << 8) | reg(R_A0));
  KIT_RETURN();
}

// 0x08907e3c gelib_tex_image_set: a0 = level, a1 = width, a2 = height, a3 = buffer width,
// t0 = texels.
KIT_BODY(gelib_tex_image_set) {
  KIT_ENTER(gelib_tex_image_set);
  const u32 list = current_list();
  const u32 n = reg(R_A0);
  put(list, ((0xA8 + n) << 24) | high_bits(reg(R_T0)) | reg(R_A3));
  put(list, ((0xA0 + n) << 24) | (reg(R_T0) & 0xFFFFFF));
  put(list, ((0xB8 + n) << 24) | (log2_floor(reg(R_A2)) << 8) | log2_floor(reg(R_A1)));
  put(list, 0xCB000000);
  KIT_RETURN();
}

// 0x08907ebc gelib_clut_mode_set: a0 = palette format, a1 = index shift, a2 = mask, a3 = first
// entry.
KIT_BODY(gelib_clut_mode_set) {
  KIT_ENTER(gelib_clut_mode_set);
  put(current_list(), 0xC5000000 | (reg(R_A3) << 16) | (reg(R_A2) << 8) | (reg(R_A1) << 2) | reg(R_A0));
  KIT_RETURN();
}

// 0x08907ef8 gelib_clut_load: a0 = 32-byte blocks to load, a1 = the palette.
KIT_BODY(gelib_clut_load) {
  KIT_ENTER(gelib_clut_load);
  const u32 list = current_list();
  put(list, 0xB1000000 | high_bits(reg(R_A1)));
  put(list, 0xB0000000 | (reg(R_A1) & 0xFFFFFF));
  put(list, 0xC4000000 | reg(R_A0));
  KIT_RETURN();
}

// 0x08907f44 gelib_alpha_func_set: a0 = test, a1 = reference, a2 = mask.
KIT_BODY(gelib_alpha_func_set) {
  KIT_ENTER(gelib_alpha_func_set);
  put(current_list(), 0xDB000000 | ((reg(R_A2) & 0xFF) << 16) | ((reg(R_A1) & 0xFF) << 8) | reg(R_A0));
  KIT_RETURN();
}

// 0x08907f80 gelib_depth_func_set: a0 = test.
KIT_BODY(gelib_depth_func_set) {
  KIT_ENTER(gelib_depth_func_set);
  put(current_list(), 0xDE000000 | reg(R_A0));
  KIT_RETURN();
}

// 0x08907fe0 gelib_blend_set: a0 = equation, a1 = source, a2 = destination factor, a3 and t0 =
// the fixed colours.
KIT_BODY(gelib_blend_set) {
  KIT_ENTER(gelib_blend_set);
  const u32 list = current_list();
  put(list, 0xDF000000 | (reg(R_A0) << 8) | (reg(R_A2) << 4) | reg(R_A1));
  put(list, 0xE0000000 | (reg(R_A3) & 0xFFFFFF));
  put(list, 0xE1000000 | (reg(R_T0) & 0xFFFFFF));
  KIT_RETURN();
}

// 0x08907a84 gelib_draw_array: a0 = primitive, a1 = vertex type (0 = unchanged), a2 = count,
// a3 = indices, t0 = vertices (0 = none); v0 of the stall update that ends it.
KIT_BODY(gelib_draw_array) {
  KIT_ENTER(gelib_draw_array);
  const u32 list = current_list();
  if (reg(R_A1) != 0) put(list, 0x12000000 | (reg(R_A1) & 0xFFFFFF));
  if (reg(R_A3) != 0) {
    put(list, 0x10000000 | high_bits(reg(R_A3)));
    put(list, 0x02000000 | (reg(R_A3) & 0xFFFFFF));
  }
  if (reg(R_T0) != 0) {
    put(list, 0x10000000 | high_bits(reg(R_T0)));
    put(list, 0x01000000 | (reg(R_T0) & 0xFFFFFF));
  }
  put(list, 0x04000000 | ((reg(R_A0) & 7) << 16) | reg(R_A2));
  KIT_TAIL(gelib_stall_update);
}

// 0x08908038 gelib_state_write: a0 = record, a1 = state number, a2 = value (ORed in whole).
// The table at 0x08932fd4 gives each state's entry; the plain ones leave their word in v0 for
// the store tail at 0x08908068, the scissor switch its bottom-right corner in v1 for 0x089080c8.
KIT_ENTRIES(gelib_state_write, inner(0x08908060), inner(0x08908068), inner(0x0890807c), inner(0x08908088),
            inner(0x089080c8), inner(0x08908120), inner(0x0890812c), inner(0x08908138), inner(0x08908144),
            inner(0x08908150), inner(0x0890815c), inner(0x08908168), inner(0x08908174), inner(0x08908180),
            inner(0x0890818c), inner(0x08908198), inner(0x089081a4), inner(0x089081b0), inner(0x089081bc),
            inner(0x089081c8), inner(0x089081d4), inner(0x089081e0), inner(0x089081ec), inner(0x089081f8),
            inner(0x0890823c));
KIT_BODY(gelib_state_write) {
  KIT_BEGIN(gelib_state_write);
  if (reg(R_A1) >= STATE_COUNT) goto done;
  KIT_JUMP(psp_load_u32(GE_COMMANDS_STATE_ENTRIES + 4 * reg(R_A1)));

  KIT_LABEL(0x08908060);  // alpha test
  reg(R_V0) = 0x22000000 | reg(R_A2);
store:
  KIT_LABEL(0x08908068);  // the word in v0 at the cursor
  put(reg(R_A0), reg(R_V0));
  goto done;

  KIT_LABEL(0x0890807c);  // depth test
  reg(R_V0) = 0x23000000 | reg(R_A2);
  goto store;

  KIT_LABEL(0x08908088);  // scissor: the stored rectangle, or the whole display
  {
    const u32 list = reg(R_A0);
    const u32 cursor = psp_load_u32(list + GE_LIST_CURSOR);
    if (reg(R_A2) != 0) {
      psp_store_u32(list + GE_LIST_SCISSOR_ON, 1);
      psp_store_u32(cursor, 0xD4000000 | (psp_load_u32(list + GE_LIST_SCISSOR_TOP) << 10) |
                                psp_load_u32(list + GE_LIST_SCISSOR_LEFT));
      reg(R_V1) = (psp_load_u32(list + GE_LIST_SCISSOR_BOTTOM) << 10) | psp_load_u32(list + GE_LIST_SCISSOR_RIGHT);
    } else {
      psp_store_u32(list + GE_LIST_SCISSOR_ON, 0);
      psp_store_u32(cursor, 0xD4000000);
      reg(R_V1) = ((psp_load_u32(list + GE_LIST_DISPLAY_HEIGHT) - 1) << 10) |
                  (psp_load_u32(list + GE_LIST_DISPLAY_WIDTH) - 1);
    }
  }
  KIT_LABEL(0x089080c8);  // the corner word is at the cursor; E in v1
  {
    const u32 list = reg(R_A0);
    const u32 cursor = psp_load_u32(list + GE_LIST_CURSOR);
    psp_store_u32(cursor + 4, 0xD5000000 | reg(R_V1));
    psp_store_u32(cursor + 8, 0x15000000);
    psp_store_u32(cursor + 12, 0x16000000 | reg(R_V1));
    psp_store_u32(list + GE_LIST_CURSOR, cursor + 16);
  }
  goto done;

  KIT_LABEL(0x08908120);  // stencil test
  reg(R_V0) = 0x24000000 | reg(R_A2);
  goto store;
  KIT_LABEL(0x0890812c);  // blending
  reg(R_V0) = 0x21000000 | reg(R_A2);
  goto store;
  KIT_LABEL(0x08908138);  // face culling
  reg(R_V0) = 0x1D000000 | reg(R_A2);
  goto store;
  KIT_LABEL(0x08908144);  // dithering
  reg(R_V0) = 0x20000000 | reg(R_A2);
  goto store;
  KIT_LABEL(0x08908150);  // fog
  reg(R_V0) = 0x1F000000 | reg(R_A2);
  goto store;
  KIT_LABEL(0x0890815c);  // clip planes
  reg(R_V0) = 0x1C000000 | reg(R_A2);
  goto store;
  KIT_LABEL(0x08908168);  // texturing
  reg(R_V0) = 0x1E000000 | reg(R_A2);
  goto store;
  KIT_LABEL(0x08908174);  // lighting
  reg(R_V0) = 0x17000000 | reg(R_A2);
  goto store;
  KIT_LABEL(0x08908180);  // light 0
  reg(R_V0) = 0x18000000 | reg(R_A2);
  goto store;
  KIT_LABEL(0x0890818c);  // light 1
  reg(R_V0) = 0x19000000 | reg(R_A2);
  goto store;
  KIT_LABEL(0x08908198);  // light 2
  reg(R_V0) = 0x1A000000 | reg(R_A2);
  goto store;
  KIT_LABEL(0x089081a4);  // light 3
  reg(R_V0) = 0x1B000000 | reg(R_A2);
  goto store;
  KIT_LABEL(0x089081b0);  // antialiasing
  reg(R_V0) = 0x25000000 | reg(R_A2);
  goto store;
  KIT_LABEL(0x089081bc);  // patch culling
  reg(R_V0) = 0x26000000 | reg(R_A2);
  goto store;
  KIT_LABEL(0x089081c8);  // colour test
  reg(R_V0) = 0x27000000 | reg(R_A2);
  goto store;
  KIT_LABEL(0x089081d4);  // logic operation
  reg(R_V0) = 0x28000000 | reg(R_A2);
  goto store;
  KIT_LABEL(0x089081e0);  // normal reversal
  reg(R_V0) = 0x51000000 | reg(R_A2);
  goto store;
  KIT_LABEL(0x089081ec);  // patch face
  reg(R_V0) = 0x38000000 | reg(R_A2);
  goto store;
  KIT_LABEL(0x089081f8);  // texture colour doubling: the texture function again
  psp_store_u32(reg(R_A0) + GE_LIST_TEX_DOUBLE, reg(R_A2) != 0 ? 1 : 0);
  reg(R_V0) = 0xC9000000 | (psp_load_u32(reg(R_A0) + GE_LIST_TEX_DOUBLE) << 16) |
              (psp_load_u32(reg(R_A0) + GE_LIST_TEX_COMPONENT) << 8) | psp_load_u32(reg(R_A0) + GE_LIST_TEX_FUNCTION);
  goto store;

done:
  KIT_LABEL(0x0890823c);  // return
  KIT_RETURN();
  KIT_END();
}

// 0x089079d0 gelib_enable: a0 = state number; the mask keeps its bit even for numbers that
// write nothing. Frame of 16: s0 (a0) +0, ra +4.
KIT_BODY(gelib_enable) {
  KIT_BEGIN(gelib_enable);
  KIT_FRAME_OPEN(FRAME16_S0_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = 1;
  reg(R_A0) = current_list();
  KIT_CALL_NOADDR(1, gelib_state_write);
  set_context(GE_LIB_CONTEXT_ENABLED_STATES, context(GE_LIB_CONTEXT_ENABLED_STATES) | kit::sll(1, reg(R_S0)));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08907a28 gelib_disable: a0 = state number. Frame of 16: s0 (a0) +0, ra +4.
KIT_BODY(gelib_disable) {
  KIT_BEGIN(gelib_disable);
  KIT_FRAME_OPEN(FRAME16_S0_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = 0;
  reg(R_A0) = current_list();
  KIT_CALL_NOADDR(1, gelib_state_write);
  set_context(GE_LIB_CONTEXT_ENABLED_STATES, context(GE_LIB_CONTEXT_ENABLED_STATES) & ~kit::sll(1, reg(R_S0)));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08908740 gelib_list_scissor: a0 = record, a1 = x, a2 = y, a3 = width, t0 = height; the
// words only while the scissor is on.
KIT_BODY(gelib_list_scissor) {
  KIT_ENTER(gelib_list_scissor);
  const u32 list = reg(R_A0);
  const u32 right = reg(R_A1) + reg(R_A3) - 1;
  const u32 bottom = reg(R_A2) + reg(R_T0) - 1;
  psp_store_u32(list + GE_LIST_SCISSOR_LEFT, reg(R_A1));
  psp_store_u32(list + GE_LIST_SCISSOR_TOP, reg(R_A2));
  psp_store_u32(list + GE_LIST_SCISSOR_RIGHT, right);
  psp_store_u32(list + GE_LIST_SCISSOR_BOTTOM, bottom);
  if (psp_load_u32(list + GE_LIST_SCISSOR_ON) != 0) {
    put_scissor(list, (reg(R_A2) << 10) | reg(R_A1), (bottom << 10) | right);
  }
  KIT_RETURN();
}

// 0x08907fa4 gelib_scissor_set: a0 = x, a1 = y, a2 = width, a3 = height, on the current list.
KIT_BODY(gelib_scissor_set) {
  KIT_ENTER(gelib_scissor_set);
  reg(R_T0) = reg(R_A3);
  reg(R_A3) = reg(R_A2);
  reg(R_A2) = reg(R_A1);
  reg(R_A1) = reg(R_A0);
  reg(R_A0) = current_list();
  KIT_TAIL(gelib_list_scissor);
}

// 0x08907b54 gelib_clear_stencil_set: a0 = the stencil value of the next clear.
KIT_BODY(gelib_clear_stencil_set) {
  KIT_ENTER(gelib_clear_stencil_set);
  psp_store_u32(current_list() + GE_LIST_CLEAR_STENCIL, reg(R_A0));
  KIT_RETURN();
}

// 0x08907b64 gelib_clear_depth_set: a0 = the depth value of the next clear.
KIT_BODY(gelib_clear_depth_set) {
  KIT_ENTER(gelib_clear_depth_set);
  psp_store_u32(current_list() + GE_LIST_CLEAR_DEPTH, reg(R_A0));
  KIT_RETURN();
}

// 0x08907b74 gelib_clear: a0 = flags, on the current list.
KIT_BODY(gelib_clear) {
  KIT_ENTER(gelib_clear);
  reg(R_A1) = reg(R_A0);
  reg(R_A0) = current_list();
  KIT_TAIL(gelib_list_clear);
}

// 0x08908244 gelib_list_clear: a0 = record, a1 = flags (bit 0 colour, 1 stencil, 2 depth, 4 the
// whole 512 x 272 area instead of the scissor rectangle). The vertices sit inside the list
// behind a jump. Working registers at the steps: t0 = colour K, t1 = depth Z, t2 = the clear
// mode word, t3 = the cursor c, t4 = the vertex count, t5 = the strip width, t6 = the vertex
// index, t7 = the end of the vertices.
KIT_ENTRIES(gelib_list_clear, inner(0x08908298), inner(0x089082e4), inner(0x08908330), inner(0x089083b0),
            inner(0x08908418), inner(0x089084c4));
KIT_BODY(gelib_list_clear) {
  KIT_BEGIN(gelib_list_clear);
  {
    // The stencil value goes into the colour's alpha bits.
    const u32 list = reg(R_A0);
    const u32 format = psp_load_u32(list + GE_LIST_PIXEL_FORMAT);
    const u32 stencil = psp_load_u32(list + GE_LIST_CLEAR_STENCIL);
    reg(R_T0) = psp_load_u32(list + GE_LIST_CLEAR_COLOUR);
    reg(R_T1) = psp_load_u32(list + GE_LIST_CLEAR_DEPTH);
    if (format == 3) reg(R_T0) |= stencil << 24;
    if (format == 1) reg(R_T0) |= stencil << 31;
    if (format == 2) reg(R_T0) |= stencil << 28;
  }
  KIT_LABEL(0x08908298);  // the clear mode word
  reg(R_T2) = 0xD3000001 | ((reg(R_A1) & 1) << 8) | (((reg(R_A1) >> 1) & 1) << 9) | (((reg(R_A1) >> 2) & 1) << 10);
  reg(R_T3) = psp_load_u32(reg(R_A0) + GE_LIST_CURSOR);
  if ((reg(R_A1) & 0x10) == 0) goto rectangle;

  KIT_LABEL(0x089082e4);  // the whole area: sprites of 64 (32 in format 3) pixels
  if (psp_load_u32(reg(R_A0) + GE_LIST_PIXEL_FORMAT) == 3) {
    reg(R_T4) = 32;
    reg(R_T5) = 32;
  } else {
    reg(R_T4) = 16;
    reg(R_T5) = 64;
  }
  reg(R_T7) = reg(R_T3) + 8 + CLEAR_VERTEX_SIZE * reg(R_T4);
  psp_store_u32(reg(R_T3), 0x10000000 | high_bits(reg(R_T7)));
  psp_store_u32(reg(R_T3) + 4, 0x08000000 | (reg(R_T7) & 0xFFFFFF));
  reg(R_T6) = 0;
  do {
    KIT_LABEL(0x08908330);  // vertex t6
    put_clear_vertex(reg(R_T3) + 8 + CLEAR_VERTEX_SIZE * reg(R_T6), reg(R_T0), ((reg(R_T6) + 1) / 2) * reg(R_T5),
                     (reg(R_T6) & 1) != 0 ? 272 : 0, reg(R_T1));
    reg(R_T6) += 1;
  } while (reg(R_T6) < reg(R_T4));
  KIT_LABEL(0x089083b0);  // the sprites after the vertices
  psp_store_u32(reg(R_T7), reg(R_T2));
  psp_store_u32(reg(R_T7) + 4, CLEAR_VERTEX_TYPE);
  psp_store_u32(reg(R_T7) + 8, 0x10000000 | high_bits(reg(R_T3) + 8));
  psp_store_u32(reg(R_T7) + 12, 0x01000000 | ((reg(R_T3) + 8) & 0xFFFFFF));
  psp_store_u32(reg(R_T7) + 16, 0x04060000 | reg(R_T4));
  psp_store_u32(reg(R_T7) + 20, 0xD3000000);
  psp_store_u32(reg(R_A0) + GE_LIST_CURSOR, reg(R_T7) + 24);
  goto done;

rectangle:
  KIT_LABEL(0x08908418);  // the scissor rectangle: one sprite
  {
    const u32 list = reg(R_A0);
    const u32 c = reg(R_T3);
    const u32 x1 = psp_load_u32(list + GE_LIST_SCISSOR_LEFT);
    const u32 y1 = psp_load_u32(list + GE_LIST_SCISSOR_TOP);
    const u32 w = psp_load_u32(list + GE_LIST_SCISSOR_RIGHT) - x1 + 1;
    const u32 h = psp_load_u32(list + GE_LIST_SCISSOR_BOTTOM) - y1 + 1;
    psp_store_u32(c, 0x10000000 | high_bits(c + 32));
    psp_store_u32(c + 4, 0x08000000 | ((c + 32) & 0xFFFFFF));
    put_clear_vertex(c + 8, reg(R_T0), x1, y1, reg(R_T1));
    put_clear_vertex(c + 20, reg(R_T0), x1 + w, y1 + h, reg(R_T1));
    psp_store_u32(c + 32, reg(R_T2));
    psp_store_u32(c + 36, CLEAR_VERTEX_TYPE);
    psp_store_u32(c + 40, 0x10000000 | high_bits(c + 8));
    psp_store_u32(c + 44, 0x01000000 | ((c + 8) & 0xFFFFFF));
    psp_store_u32(c + 48, 0x04060002);
    psp_store_u32(c + 52, 0xD3000000);
    psp_store_u32(list + GE_LIST_CURSOR, c + 56);
  }

done:
  KIT_LABEL(0x089084c4);  // return
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
