// The 2D interface's drawing core: the texture set-up of a UI texture, the sprites of the
// UiSpriteTable (natural, stretched, tinted, mirrored, in part, and the direct-write area draws
// with the sprite rectangle bound as a texture of its own), the untextured rectangles and the
// texture-filter command.
#include "game/kit/prelude.h"

#include "game_records/eboot/work_area.h"
#include "game/eboot/ui_drawing/ui_packet.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/pack_image_info.h"
#include "game_records/eboot/texture_slot.h"

namespace game::eboot {

using kit::reg;

namespace {

// The texture set-up's frame: the looked-up record at +0, the 12-word packet at +24, s0 +72,
// s1 +76, s2 +80, ra +84.
constexpr u32 BIND_FRAME = 96, BIND_RECORD = 0, BIND_BLOCK = 24;
constexpr u32 BIND_WORDS = 12;

constexpr u32 TEXTURE_ID_PACK = 0x8000;
constexpr u32 CLUT_4BIT = 4;

// Words 1-4 and 6-12 of a texture set-up (word 5, the size, waits for the exponents).
void bind_words(u32 block, u32 image, u32 format, u32 width, u32 clut, u32 clut_format) {
  const u32 entries = format == CLUT_4BIT ? 16 : 256;
  const u32 words[BIND_WORDS] = {0xC2000001,
                                 0xC3000000 | format,
                                 0xA0000000 | (image & 0x00FFFFFF),
                                 0xA8000000 | ((image >> 8) & 0x00FF0000) | width,
                                 0xB8000000,
                                 0xC500FF00 | clut_format,
                                 0xB0000000 | (clut & 0x00FFFFFF),
                                 0xB1000000 | ((clut >> 8) & 0x00FF0000),
                                 0xC4000000 | ((entries + 7) >> 3),
                                 0xCB000000,
                                 GE_BASE,
                                 GE_JUMP};
  ui_store_words(block, words, BIND_WORDS);
}

// The sprites' frame: the packet at +0 (at most 17 words), s0 +80 .. s4 +96, ra +100; the
// mirrored sprite's frame is larger (below).
constexpr u32 SPRITE_FRAME = 112, SPRITE_BLOCK = 0, SPRITE_S0 = 80, SPRITE_RA = 100;
constexpr u32 NV_5551 = 6, NV_8888 = 8;

// The two vertices of a sprite: T1 at P1, T2 at P2, one colour (5551 words or 8888 words).
struct Corners {
  u32 u1, v1, x1, y1, u2, v2, x2, y2;
};
void sprite_vertices(u32 block, bool rgba, u32 colour, const Corners& c) {
  if (rgba) {
    const u32 words[NV_8888] = {ui_pair(c.u1, c.v1), colour, ui_pair(c.x1, c.y1), 0,
                                ui_pair(c.u2, c.v2), colour, ui_pair(c.x2, c.y2), 0};
    ui_store_words(block, words, NV_8888);
  } else {
    const u32 words[NV_5551] = {ui_pair(c.u1, c.v1), ui_pair(colour, c.x1), c.y1 & 0xFFFF,
                                ui_pair(c.u2, c.v2), ui_pair(colour, c.x2), c.y2 & 0xFFFF};
    ui_store_words(block, words, NV_5551);
  }
}

// A sprite row's rectangle in its texture.
struct Texels {
  u32 u, v, w, h;
};
Texels sprite_texels(u32 row) {
  return {kit::sext16(psp_load_u16(row + UI_SPRITE_U)), kit::sext16(psp_load_u16(row + UI_SPRITE_V)),
          kit::sext16(psp_load_u16(row + UI_SPRITE_WIDTH)), kit::sext16(psp_load_u16(row + UI_SPRITE_HEIGHT))};
}

// The whole guarded sprite packet of row `n` at the frame's block, and the texture-bind
// arguments in a1 and a2. `size_w`/`size_h` are the sprite's size on screen.
void sprite_packet(u32 n, bool rgba, u32 colour, u32 x, u32 y, u32 size_w, u32 size_h, bool natural) {
  const u32 row = ui_sprite_row(n);
  const Texels t = sprite_texels(row);
  const u32 w = natural ? t.w : size_w, h = natural ? t.h : size_h;
  const u32 block = reg(R_SP) + SPRITE_BLOCK;
  sprite_vertices(block, rgba, colour, {t.u, t.v, x, y, t.u + t.w, t.v + t.h, x + w, y + h});
  ui_textured_commands(block + 4 * (rgba ? NV_8888 : NV_5551), rgba ? GE_VTYPE_TEXTURED_8888 : GE_VTYPE_TEXTURED_5551);
  reg(R_A1) = psp_load_u16(row + UI_SPRITE_TEXTURE);
  reg(R_A2) = psp_load_u16(row + UI_SPRITE_PALETTE);
}

u32 stack_word(u32 frame, u32 k) { return psp_load_u32(reg(R_SP) + frame + 4 * k); }

}  // namespace

// The sprites' frame: the context in s0 across the texture binding.
constexpr kit::frame_layout SPRITE_FRAME_LAYOUT{SPRITE_FRAME, {{R_RA, SPRITE_RA}, {R_S0, SPRITE_S0}}};

// Bind the texture (a1, a2 set by sprite_packet), then the guarded emission of the block with
// NV vertex words and its copy loop at LOOP. N numbers the two calls.
#define SPRITE_EMIT(N, LOOP, NV)                                                                      \
  reg(R_A0) = reg(R_S0);                                                                              \
  KIT_CALL_NOADDR(N##1, ui_texture_bind);                                                             \
  if (ui_packet_reserve(reg(R_S0), reg(R_SP) + SPRITE_BLOCK, NV, UI_TEXTURED_COMMANDS, UI_TEXTURED_BASE_WORD)) { \
    UI_PACKET_COPY(LOOP);                                                                             \
    UI_PACKET_LINK(N##2);                                                                             \
  }

// 0x088314a0 ui_texture_bind: a0 MenuContext, a1 texture id, a2 palette or pack id. A slot
// that is not in use or a pack entry that is not found leaves the record unfilled; nothing is
// bound then (the game binds only textures that exist). s0 = the context, s1/s2 = the image's
// width and height, then the height's exponent.
constexpr kit::frame_layout UI_TEXTURE_BIND_FRAME{BIND_FRAME, {{R_RA, 84}, {R_S2, 80}, {R_S1, 76}, {R_S0, 72}}};
KIT_ENTRIES(ui_texture_bind, inner(0x088317f4));
KIT_BODY(ui_texture_bind) {
  KIT_BEGIN(ui_texture_bind);
  KIT_FRAME_OPEN(UI_TEXTURE_BIND_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  if ((reg(R_S1) & TEXTURE_ID_PACK) != 0) {
    reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
    reg(R_A1) = reg(R_A2) & 0xFFFF;
    KIT_CALL_NOADDR(1, res_registry_find);
    reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
    reg(R_A1) = reg(R_V0);
    reg(R_A2) = reg(R_S1) & 0xFFF;
    reg(R_A3) = 0;
    reg(R_T0) = 0;
    reg(R_T1) = reg(R_SP) + BIND_RECORD;
    KIT_CALL_NOADDR(2, tagged_pack_entry_lookup);
    if (reg(R_V0) == 0) goto done;
    {
      const u32 r = reg(R_SP) + BIND_RECORD;
      bind_words(reg(R_SP) + BIND_BLOCK, psp_load_u32(r + PACK_IMAGE_INFO_PIXELS), psp_load_u32(r + PACK_IMAGE_INFO_FORMAT),
                 psp_load_u16(r + PACK_IMAGE_INFO_WIDTH), psp_load_u32(r + PACK_IMAGE_INFO_PALETTE), psp_load_u32(r + PACK_IMAGE_INFO_PALETTE_FORMAT));
      reg(R_S1) = psp_load_u16(r + PACK_IMAGE_INFO_WIDTH);
      reg(R_S2) = psp_load_u16(r + PACK_IMAGE_INFO_HEIGHT);
    }
  } else {
    reg(R_A0) = psp_load_u32(TEXTURE_SLOT_TABLE_PTR);
    reg(R_A1) = reg(R_S1) & 0xFF;
    reg(R_A2) = reg(R_SP) + BIND_RECORD;
    KIT_CALL_NOADDR(3, texture_slot_get);
    if (reg(R_V0) == 0) goto done;
    {
      const u32 r = reg(R_SP) + BIND_RECORD;
      bind_words(reg(R_SP) + BIND_BLOCK, psp_load_u32(r + TEXTURE_SLOT_ADDRESS), psp_load_u16(r + TEXTURE_SLOT_FORMAT),
                 psp_load_u16(r + TEXTURE_SLOT_WIDTH), psp_load_u32(r + TEXTURE_SLOT_PALETTE), psp_load_u16(r + TEXTURE_SLOT_PALETTE_FORMAT));
      reg(R_S1) = psp_load_u16(r + TEXTURE_SLOT_WIDTH);
      reg(R_S2) = psp_load_u16(r + TEXTURE_SLOT_HEIGHT);
    }
  }
  reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(4, pow2_exponent_ceil);
  reg(R_S2) = reg(R_V0);
  reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(5, pow2_exponent_ceil);
  psp_store_u32(reg(R_SP) + BIND_BLOCK + 16, 0xB8000000 | reg(R_S2) << 8 | reg(R_V0));
  if (ui_packet_reserve(reg(R_S0), reg(R_SP) + BIND_BLOCK, 0, BIND_WORDS, 0)) {
    UI_PACKET_COPY(0x088317f4);
    UI_PACKET_LINK(6);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0882a9dc ui_sprite_draw: a0 MenuContext, a1 x, a2 y, a3 sprite; natural size, white.
KIT_ENTRIES(ui_sprite_draw, inner(0x0882abb0));
KIT_BODY(ui_sprite_draw) {
  KIT_BEGIN(ui_sprite_draw);
  KIT_FRAME_OPEN(SPRITE_FRAME_LAYOUT);
  reg(R_S0) = reg(R_A0);
  sprite_packet(reg(R_A3), false, 0xFFFF, reg(R_A1), reg(R_A2), 0, 0, true);
  SPRITE_EMIT(1, 0x0882abb0, NV_5551);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0882af70 ui_sprite_draw_at: a1 x, a2 y, a3 W, t0 H, t1 sprite; stretched, white.
KIT_ENTRIES(ui_sprite_draw_at, inner(0x0882b15c));
KIT_BODY(ui_sprite_draw_at) {
  KIT_BEGIN(ui_sprite_draw_at);
  KIT_FRAME_OPEN(SPRITE_FRAME_LAYOUT);
  reg(R_S0) = reg(R_A0);
  sprite_packet(reg(R_T1), false, 0xFFFF, reg(R_A1), reg(R_A2), reg(R_A3), reg(R_T0), false);
  SPRITE_EMIT(1, 0x0882b15c, NV_5551);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0882be60 ui_sprite_draw_rgb: a1 x, a2 y, a3 W, t0 H, t1 R, t2 G, t3 B, stack 0 sprite.
KIT_ENTRIES(ui_sprite_draw_rgb, inner(0x0882c0a0));
KIT_BODY(ui_sprite_draw_rgb) {
  KIT_BEGIN(ui_sprite_draw_rgb);
  KIT_FRAME_OPEN(SPRITE_FRAME_LAYOUT);
  reg(R_S0) = reg(R_A0);
  sprite_packet(stack_word(SPRITE_FRAME, 0), false, ui_colour_5551(reg(R_T1), reg(R_T2), reg(R_T3)), reg(R_A1),
                reg(R_A2), reg(R_A3), reg(R_T0), false);
  SPRITE_EMIT(1, 0x0882c0a0, NV_5551);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0882c11c ui_sprite_draw_rgb_stackidx: a1 x, a2 y, a3 W, t0 H, t1 R, t2 G, t3 B, stack 0 A,
// stack 1 sprite; stretched, 8888.
KIT_ENTRIES(ui_sprite_draw_rgb_stackidx, inner(0x0882c354));
KIT_BODY(ui_sprite_draw_rgb_stackidx) {
  KIT_BEGIN(ui_sprite_draw_rgb_stackidx);
  KIT_FRAME_OPEN(SPRITE_FRAME_LAYOUT);
  reg(R_S0) = reg(R_A0);
  sprite_packet(stack_word(SPRITE_FRAME, 1), true,
                ui_colour_8888(reg(R_T1), reg(R_T2), reg(R_T3), stack_word(SPRITE_FRAME, 0)), reg(R_A1), reg(R_A2),
                reg(R_A3), reg(R_T0), false);
  SPRITE_EMIT(1, 0x0882c354, NV_8888);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0882c3d0 ui_sprite_draw_part_rgb: a1 x, a2 y, a3 W, t0 H, t1 R, t2 G, t3 B, stack 0 part,
// stack 1 sprite: the right or left half or quarter of the sprite, stretched. A part of 4 or
// more names no rectangle: the texture is bound and no sprite drawn.
KIT_ENTRIES(ui_sprite_draw_part_rgb, inner(0x0882c738));
KIT_BODY(ui_sprite_draw_part_rgb) {
  KIT_BEGIN(ui_sprite_draw_part_rgb);
  KIT_FRAME_OPEN(SPRITE_FRAME_LAYOUT);
  reg(R_S0) = reg(R_A0);
  kit::save(R_S1, SPRITE_S0 + 4);  // s1: whether the part names a rectangle
  {
    const u32 part = stack_word(SPRITE_FRAME, 0), row = ui_sprite_row(stack_word(SPRITE_FRAME, 1));
    const Texels t = sprite_texels(row);
    const u32 half = static_cast<u32>(kit::as_signed(t.w) / 2), quarter = static_cast<u32>(kit::as_signed(t.w) / 4);
    u32 u1 = t.u, u2 = t.u + t.w;
    if (part == 0) {
      u1 = t.u + half;
    } else if (part == 1) {
      u2 = t.u + half;
    } else if (part == 2) {
      u1 = t.u + t.w - quarter;
    } else if (part == 3) {
      u2 = t.u + quarter;
    }
    reg(R_S1) = part < 4 ? 1 : 0;
    const u32 x = reg(R_A1), y = reg(R_A2);
    sprite_vertices(reg(R_SP) + SPRITE_BLOCK, false, ui_colour_5551(reg(R_T1), reg(R_T2), reg(R_T3)),
                    {u1, t.v, x, y, u2, t.v + t.h, x + reg(R_A3), y + reg(R_T0)});
    ui_textured_commands(reg(R_SP) + SPRITE_BLOCK + 4 * NV_5551, GE_VTYPE_TEXTURED_5551);
    reg(R_A1) = psp_load_u16(row + UI_SPRITE_TEXTURE);
    reg(R_A2) = psp_load_u16(row + UI_SPRITE_PALETTE);
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, ui_texture_bind);
  if (reg(R_S1) != 0 &&
      ui_packet_reserve(reg(R_S0), reg(R_SP) + SPRITE_BLOCK, NV_5551, UI_TEXTURED_COMMANDS, UI_TEXTURED_BASE_WORD)) {
    UI_PACKET_COPY(0x0882c738);
    UI_PACKET_LINK(2);
  }
  kit::restore(R_S1, SPRITE_S0 + 4);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0882b624 ui_sprite_draw_rgb_flip: a1 x, a2 y, a3 R, t0 G, t1 B, t2 sprite, t3 flip (1 swaps
// the u values, 2 the v values, 3 both); natural size, 5551.
KIT_ENTRIES(ui_sprite_draw_rgb_flip, inner(0x0882b8d4));
KIT_BODY(ui_sprite_draw_rgb_flip) {
  KIT_BEGIN(ui_sprite_draw_rgb_flip);
  KIT_FRAME_OPEN(SPRITE_FRAME_LAYOUT);
  reg(R_S0) = reg(R_A0);
  {
    const u32 row = ui_sprite_row(reg(R_T2)), flip = reg(R_T3);
    const Texels t = sprite_texels(row);
    u32 u1 = t.u, u2 = t.u + t.w, v1 = t.v, v2 = t.v + t.h;
    if (flip == 1 || flip == 3) {
      u1 = t.u + t.w;
      u2 = t.u;
    }
    if (flip == 2 || flip == 3) {
      v1 = t.v + t.h;
      v2 = t.v;
    }
    const u32 x = reg(R_A1), y = reg(R_A2);
    sprite_vertices(reg(R_SP) + SPRITE_BLOCK, false, ui_colour_5551(reg(R_A3), reg(R_T0), reg(R_T1)),
                    {u1, v1, x, y, u2, v2, x + t.w, y + t.h});
    ui_textured_commands(reg(R_SP) + SPRITE_BLOCK + 4 * NV_5551, GE_VTYPE_TEXTURED_5551);
    reg(R_A1) = psp_load_u16(row + UI_SPRITE_TEXTURE);
    reg(R_A2) = psp_load_u16(row + UI_SPRITE_PALETTE);
  }
  SPRITE_EMIT(1, 0x0882b8d4, NV_5551);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0882b94c ui_sprite_draw_rgba: a1 x, a2 y, a3 R, t0 G, t1 B, t2 A, t3 sprite; natural, 8888.
KIT_ENTRIES(ui_sprite_draw_rgba, inner(0x0882bb70));
KIT_BODY(ui_sprite_draw_rgba) {
  KIT_BEGIN(ui_sprite_draw_rgba);
  KIT_FRAME_OPEN(SPRITE_FRAME_LAYOUT);
  reg(R_S0) = reg(R_A0);
  sprite_packet(reg(R_T3), true, ui_colour_8888(reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2)), reg(R_A1), reg(R_A2), 0,
                0, true);
  SPRITE_EMIT(1, 0x0882bb70, NV_8888);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0882bbe8 ui_sprite_draw_rgba_ref: a1 x, a2 y, a3 the address of the bytes R, G, B, A,
// t0 sprite; natural, 8888. Frame 112: s0 +80 .. s4 +96, ra +100. The chain append at
// 0x0882be34 returns to the reload of ra (0x0882be40); the epilogue (0x0882be44) restores s0-s4.
constexpr kit::frame_layout FRAME_OF_UI_SPRITE_DRAW_RGBA_REF{SPRITE_FRAME, {
    {R_RA, SPRITE_RA}, {R_S0, SPRITE_S0}, {R_S1, SPRITE_S0 + 4}, {R_S2, SPRITE_S0 + 8}, {R_S3, SPRITE_S0 + 12},
    {R_S4, SPRITE_S0 + 16}}};
KIT_ENTRIES(ui_sprite_draw_rgba_ref, inner(0x0882bdf4), inner(0x0882be34), resume(0x0882be40), inner(0x0882be44));
KIT_BODY(ui_sprite_draw_rgba_ref) {
  KIT_BEGIN(ui_sprite_draw_rgba_ref);
  KIT_FRAME_OPEN(FRAME_OF_UI_SPRITE_DRAW_RGBA_REF);
  reg(R_S0) = reg(R_A0);
  {
    const u32 c = reg(R_A3);
    sprite_packet(reg(R_T0), true,
                  ui_colour_8888(psp_load_u8(c), psp_load_u8(c + 1), psp_load_u8(c + 2), psp_load_u8(c + 3)),
                  reg(R_A1), reg(R_A2), 0, 0, true);
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, ui_texture_bind);
  if (!ui_packet_reserve(reg(R_S0), reg(R_SP) + SPRITE_BLOCK, NV_8888, UI_TEXTURED_COMMANDS, UI_TEXTURED_BASE_WORD)) {
    goto dropped;
  }
  UI_PACKET_COPY(0x0882bdf4);
  KIT_LABEL(0x0882be34);
  UI_PACKET_LINK_ARGS();
  KIT_CALL(0x0882be38, gfx_chain_append);  // resumes at 0x0882be40
dropped:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x0882be44);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x0882b1cc ui_sprite_draw_rgba_localized: a1 x, a2 y, a3 R, t0 G, t1 B, t2 A, t3 sprite;
// natural, 8888. In language 2, sprite 47 gets a second piece (texels (0, 152) to (12,
// 152 + h) at x + 104) emitted on its own before the sprite. s1 = the extra piece is due.
constexpr kit::frame_layout FRAME_OF_UI_SPRITE_DRAW_RGBA_LOCALIZED{SPRITE_FRAME + 80, {
    {R_RA, SPRITE_RA}, {R_S0, SPRITE_S0}, {R_S1, SPRITE_S0 + 4}}};
KIT_ENTRIES(ui_sprite_draw_rgba_localized, inner(0x0882b48c), inner(0x0882b5a8));
KIT_BODY(ui_sprite_draw_rgba_localized) {
  KIT_BEGIN(ui_sprite_draw_rgba_localized);
  KIT_FRAME_OPEN(FRAME_OF_UI_SPRITE_DRAW_RGBA_LOCALIZED);  // the extra piece's block at +112
  reg(R_S0) = reg(R_A0);
  {
    const u32 colour = ui_colour_8888(reg(R_A3), reg(R_T0), reg(R_T1), reg(R_T2));
    const u32 x = reg(R_A1), y = reg(R_A2), n = reg(R_T3);
    reg(R_S1) = psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_LANGUAGE) == 2 && n == 47 ? 1 : 0;
    const u32 h = sprite_texels(ui_sprite_row(n)).h;
    const u32 extra = reg(R_SP) + SPRITE_FRAME;
    sprite_vertices(extra, true, colour, {0, 152, x + 104, y, 12, 152 + h, x + 116, y + h});
    ui_textured_commands(extra + 4 * NV_8888, GE_VTYPE_TEXTURED_8888);
    sprite_packet(n, true, colour, x, y, 0, 0, true);
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, ui_texture_bind);
  if (reg(R_S1) != 0 &&
      ui_packet_reserve(reg(R_S0), reg(R_SP) + SPRITE_FRAME, NV_8888, UI_TEXTURED_COMMANDS, UI_TEXTURED_BASE_WORD)) {
    UI_PACKET_COPY(0x0882b48c);
    UI_PACKET_LINK(2);
  }
  if (ui_packet_reserve(reg(R_S0), reg(R_SP) + SPRITE_BLOCK, NV_8888, UI_TEXTURED_COMMANDS, UI_TEXTURED_BASE_WORD)) {
    UI_PACKET_COPY(0x0882b5a8);
    UI_PACKET_LINK(3);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0882c7b4 ui_sprite_draw_tinted: a1 x, a2 y, a3 W, t0 H, t1 R, t2 G, t3 B, stack 0 A, stack 1
// sprite, stack 2 mirror mode; stretched, 8888. The mode (below 6) picks a handler through the
// table at 0x08930b2c; each writes the corners and texels and goes on at the emission step
// 0x0882cb50. A mode of 6 or more sets no corners: the texture is bound and no sprite drawn.
// Frame 128: the packet at +0, s0 +72 .. s7 +100, fp +104, ra +108. At the handlers s0 = the
// context, s1 = x, s2 = y, s3 = W, s4 = H, s5 = u, s6 = v, s7 = w, fp = h.
namespace {
constexpr u32 TINTED_FRAME = 128, TINTED_S0 = 72, TINTED_FP = 104, TINTED_RA = 108;
void tinted_corners(u32 x1, u32 y1, u32 x2, u32 y2, u32 u1, u32 v1, u32 u2, u32 v2) {
  const u32 block = reg(R_SP);
  psp_store_u32(block + 0, ui_pair(u1, v1));
  psp_store_u32(block + 8, ui_pair(x1, y1));
  psp_store_u32(block + 16, ui_pair(u2, v2));
  psp_store_u32(block + 24, ui_pair(x2, y2));
}
}  // namespace
#define TINTED_X reg(R_S1)
#define TINTED_Y reg(R_S2)
#define TINTED_X2 (reg(R_S1) + reg(R_S3))
#define TINTED_Y2 (reg(R_S2) + reg(R_S4))
#define TINTED_U reg(R_S5)
#define TINTED_V reg(R_S6)
#define TINTED_U2 (reg(R_S5) + reg(R_S7))
#define TINTED_V2 (reg(R_S6) + reg(R_FP))
constexpr kit::frame_layout FRAME_OF_UI_SPRITE_DRAW_TINTED{TINTED_FRAME, {
    {R_RA, TINTED_RA}, {R_FP, TINTED_FP}, {R_S0, TINTED_S0}, {R_S1, TINTED_S0 + 4}, {R_S2, TINTED_S0 + 8},
    {R_S3, TINTED_S0 + 12}, {R_S4, TINTED_S0 + 16}, {R_S5, TINTED_S0 + 20}, {R_S6, TINTED_S0 + 24},
    {R_S7, TINTED_S0 + 28}}};
KIT_ENTRIES(ui_sprite_draw_tinted, inner(0x0882c8e4), inner(0x0882c94c), inner(0x0882c9b4), inner(0x0882ca1c),
            inner(0x0882ca84), inner(0x0882caec), inner(0x0882cb50), inner(0x0882cc20), inner(0x0882cc60),
            resume(0x0882cc6c), inner(0x0882cc70));
KIT_BODY(ui_sprite_draw_tinted) {
  KIT_BEGIN(ui_sprite_draw_tinted);
  KIT_FRAME_OPEN(FRAME_OF_UI_SPRITE_DRAW_TINTED);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_S4) = reg(R_T0);
  {
    const u32 row = ui_sprite_row(stack_word(TINTED_FRAME, 1));
    const Texels t = sprite_texels(row);
    reg(R_S5) = t.u;
    reg(R_S6) = t.v;
    reg(R_S7) = t.w;
    reg(R_FP) = t.h;
    const u32 colour = ui_colour_8888(reg(R_T1), reg(R_T2), reg(R_T3), stack_word(TINTED_FRAME, 0));
    psp_store_u32(reg(R_SP) + 4, colour);
    psp_store_u32(reg(R_SP) + 12, 0);
    psp_store_u32(reg(R_SP) + 20, colour);
    psp_store_u32(reg(R_SP) + 28, 0);
    ui_textured_commands(reg(R_SP) + 4 * NV_8888, GE_VTYPE_TEXTURED_8888);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u16(row + UI_SPRITE_TEXTURE);
    reg(R_A2) = psp_load_u16(row + UI_SPRITE_PALETTE);
  }
  KIT_CALL_NOADDR(1, ui_texture_bind);
  {
    const u32 mode = stack_word(TINTED_FRAME, 2) & 0xFF;
    if (mode < 6) KIT_JUMP(psp_load_u32(TINTED_MODES + 4 * mode));
  }
  goto done;
  KIT_LABEL(0x0882c8e4);
  tinted_corners(TINTED_X, TINTED_Y, TINTED_X2, TINTED_Y2, TINTED_U, TINTED_V, TINTED_U2, TINTED_V2);
  goto emit;
  KIT_LABEL(0x0882c94c);
  tinted_corners(TINTED_X, TINTED_Y, TINTED_X2, TINTED_Y2, TINTED_U2, TINTED_V, TINTED_U, TINTED_V2);
  goto emit;
  KIT_LABEL(0x0882c9b4);
  tinted_corners(TINTED_X, TINTED_Y2, TINTED_X2, TINTED_Y, TINTED_U, TINTED_V, TINTED_U2, TINTED_V2);
  goto emit;
  KIT_LABEL(0x0882ca1c);
  tinted_corners(TINTED_X, TINTED_Y2, TINTED_X2, TINTED_Y, TINTED_U2, TINTED_V, TINTED_U, TINTED_V2);
  goto emit;
  KIT_LABEL(0x0882ca84);
  tinted_corners(TINTED_X, TINTED_Y, TINTED_X2, TINTED_Y2, TINTED_U, TINTED_V2, TINTED_U2, TINTED_V);
  goto emit;
  KIT_LABEL(0x0882caec);
  tinted_corners(TINTED_X, TINTED_Y, TINTED_X2, TINTED_Y2, TINTED_U2, TINTED_V2, TINTED_U, TINTED_V);
emit:
  KIT_LABEL(0x0882cb50);
  if (!ui_packet_reserve(reg(R_S0), reg(R_SP), NV_8888, UI_TEXTURED_COMMANDS, UI_TEXTURED_BASE_WORD)) goto done;
  UI_PACKET_COPY(0x0882cc20);
  KIT_LABEL(0x0882cc60);
  UI_PACKET_LINK_ARGS();
  KIT_CALL(0x0882cc64, gfx_chain_append);  // resumes at 0x0882cc6c
done:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x0882cc70);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}
#undef TINTED_X
#undef TINTED_Y
#undef TINTED_X2
#undef TINTED_Y2
#undef TINTED_U
#undef TINTED_V
#undef TINTED_U2
#undef TINTED_V2

// The area sprites: the sprite rectangle bound as a texture of its own, then one direct-write
// sprite with texels (0, 0) to (W, H) over (x, y) to (x + W, y + H). The words are built in the
// frame first and stored at the write pointer after it is fetched; s1 = the write pointer.
namespace {
constexpr u32 AREA_FRAME = 96, AREA_BLOCK = 16, AREA_S0 = 80, AREA_S1 = 84, AREA_RA = 88;
void area_commands(u32 at, u32 vtype) {
  const u32 words[8] = {GE_BASE, GE_VADDR, GE_TEXTURE_ON, GE_SHADE_GOURAUD, vtype, GE_PRIM_SPRITES_2, GE_BASE, GE_JUMP};
  ui_store_words(at, words, 8);
}
// Copies the frame's block of nv + 8 words to p, BASE and VADDR aimed at p.
void area_store(u32 p, u32 nv) {
  const u32 block = reg(R_SP) + AREA_BLOCK;
  psp_store_u32(block + 4 * nv, GE_BASE | ((p >> 8) & 0x00FF0000));
  psp_store_u32(block + 4 * nv + 4, GE_VADDR | (p & 0x00FFFFFF));
  for (u32 i = 0; i < nv + 8; ++i) psp_store_u32(p + 4 * i, psp_load_u32(block + 4 * i));
}
}  // namespace

// The direct write of the area sprite: p from gfx_list_ptr_get, the words, the link, the new
// pointer. N numbers the three calls.
#define AREA_WRITE(N, NV)                                                     \
  reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);                              \
  KIT_CALL_NOADDR(N##1, gfx_list_ptr_get);                                    \
  reg(R_S1) = reg(R_V0);                                                      \
  if (ui_direct_write_fits(reg(R_S0), reg(R_S1), (NV) + 8)) {                 \
    area_store(reg(R_S1), NV);                                                \
    reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);                            \
    reg(R_A1) = reg(R_S1) + 4 * (NV);                                         \
    reg(R_A2) = 8;                                                            \
    reg(R_A3) = psp_load_u8(reg(R_S0) + MENU_CONTEXT_DRAW_LAYER);             \
    KIT_CALL_NOADDR(N##2, gfx_chain_append);                                  \
    reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);                            \
    reg(R_A1) = reg(R_S1) + 4 * ((NV) + 8);                                   \
    KIT_CALL_NOADDR(N##3, gfx_list_ptr_set);                                  \
  }

// A frame several routines below open.
constexpr kit::frame_layout AREA_FRAME_LAYOUT{AREA_FRAME, {{R_RA, AREA_RA}, {R_S1, AREA_S1}, {R_S0, AREA_S0}}};

// 0x0882ac18 ui_sprite_draw_area: a1 x, a2 y, a3 W, t0 H, t1 sprite; white.
KIT_BODY(ui_sprite_draw_area) {
  KIT_BEGIN(ui_sprite_draw_area);
  KIT_FRAME_OPEN(AREA_FRAME_LAYOUT);
  reg(R_S0) = reg(R_A0);
  {
    const u32 x = reg(R_A1), y = reg(R_A2), w = reg(R_A3), h = reg(R_T0);
    sprite_vertices(reg(R_SP) + AREA_BLOCK, false, 0xFFFF, {0, 0, x, y, w, h, x + w, y + h});
    area_commands(reg(R_SP) + AREA_BLOCK + 4 * NV_5551, GE_VTYPE_TEXTURED_5551);
    reg(R_A1) = ui_sprite_row(reg(R_T1));
  }
  KIT_CALL_NOADDR(1, ui_sprite_texture_bind);
  AREA_WRITE(2, NV_5551);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0882ad70 ui_sprite_draw_area_rgba: a1 x, a2 y, a3 W, t0 H, t1 R, t2 G, t3 B, stack 0 A,
// stack 1 sprite; 8888. An empty packet (the link pair alone) follows the texture binding.
KIT_BODY(ui_sprite_draw_area_rgba) {
  KIT_BEGIN(ui_sprite_draw_area_rgba);
  KIT_FRAME_OPEN(AREA_FRAME_LAYOUT);
  reg(R_S0) = reg(R_A0);
  {
    const u32 x = reg(R_A1), y = reg(R_A2), w = reg(R_A3), h = reg(R_T0);
    const u32 colour = ui_colour_8888(reg(R_T1), reg(R_T2), reg(R_T3), stack_word(AREA_FRAME, 0));
    sprite_vertices(reg(R_SP) + AREA_BLOCK, true, colour, {0, 0, x, y, w, h, x + w, y + h});
    area_commands(reg(R_SP) + AREA_BLOCK + 4 * NV_8888, GE_VTYPE_TEXTURED_8888);
    reg(R_A1) = ui_sprite_row(stack_word(AREA_FRAME, 1));
  }
  KIT_CALL_NOADDR(1, ui_sprite_texture_bind);
  reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
  KIT_CALL_NOADDR(2, gfx_list_ptr_get);
  reg(R_S1) = reg(R_V0);
  if (ui_direct_write_fits(reg(R_S0), reg(R_S1), 2)) {
    psp_store_u32(reg(R_S1), GE_BASE);
    psp_store_u32(reg(R_S1) + 4, GE_JUMP);
    reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = 2;
    reg(R_A3) = psp_load_u8(reg(R_S0) + MENU_CONTEXT_DRAW_LAYER);
    KIT_CALL_NOADDR(3, gfx_chain_append);
    reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
    reg(R_A1) = reg(R_S1) + 8;
    KIT_CALL_NOADDR(4, gfx_list_ptr_set);
  }
  AREA_WRITE(5, NV_8888);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0883185c ui_sprite_texture_bind: a0 MenuContext, a1 the UiSpriteTable row. The sprite's
// rectangle of a swizzled sheet as a texture: base at the 16-byte-by-8-row block that holds
// texel (u, v), size the next powers of two of w and h; written at the list write pointer.
// The texel block width q comes from the game's tables by the pixel format (4 for formats of
// 6 or more). Frame 80: ra +12, s0 +16 .. s3 +28, the TextureSlot copy at +32, the
// PackImageInfo at +56. The continuations run with s0 = p, s1 = words written, s2 = the row,
// s3 = the context, t1 = q.
namespace {
constexpr u32 RECT_FRAME = 80, RECT_SLOT = 32, RECT_PACK = 56;
// p[2], p[3]: the moved base address, the buffer width.
void rect_base_words(u32 image, u32 width) {
  const u32 q = reg(R_T1);
  const u32 row = reg(R_S2);
  const u32 u = kit::sext16(psp_load_u16(row + UI_SPRITE_U)), v = kit::sext16(psp_load_u16(row + UI_SPRITE_V));
  const u32 bits = 128 / q;
  const u32 rows = static_cast<u32>(kit::as_signed(v) / 8);
  const u32 a = image + kit::mul(kit::mul(bits, rows), width) + 128 * (u / q);
  psp_store_u32(reg(R_S0) + 8, 0xA0000000 | (a & 0x00FFFFFF));
  psp_store_u32(reg(R_S0) + 12, 0xA8000000 | ((a >> 8) & 0x00FF0000) | width);
}
// p[5]..p[9].
void rect_clut_words(u32 format, u32 clut, u32 clut_format) {
  const u32 entries = format == CLUT_4BIT ? 16 : 256;
  psp_store_u32(reg(R_S0) + 20, 0xC500FF00 | clut_format);
  psp_store_u32(reg(R_S0) + 24, 0xB0000000 | (clut & 0x00FFFFFF));
  psp_store_u32(reg(R_S0) + 28, 0xB1000000 | ((clut >> 8) & 0x00FF0000));
  psp_store_u32(reg(R_S0) + 32, 0xC4000000 | ((entries + 7) >> 3));
  psp_store_u32(reg(R_S0) + 36, 0xCB000000);
}
}  // namespace

// p[4] from the row's h and w exponents (height first); N numbers the two calls.
#define RECT_SIZE_WORD(N)                                                  \
  reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);                           \
  reg(R_A1) = kit::sext16(psp_load_u16(reg(R_S2) + UI_SPRITE_HEIGHT));          \
  KIT_CALL_NOADDR(N##1, pow2_exponent_ceil);                               \
  psp_store_u32(reg(R_S0) + 16, reg(R_V0) << 8);                           \
  reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);                           \
  reg(R_A1) = kit::sext16(psp_load_u16(reg(R_S2) + UI_SPRITE_WIDTH));          \
  KIT_CALL_NOADDR(N##2, pow2_exponent_ceil);                               \
  psp_store_u32(reg(R_S0) + 16, 0xB8000000 | psp_load_u32(reg(R_S0) + 16) | reg(R_V0))

constexpr kit::frame_layout FRAME_OF_UI_SPRITE_TEXTURE_BIND{
    RECT_FRAME, {{R_RA, 12}, {R_S3, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};
KIT_ENTRIES(ui_sprite_texture_bind, inner(0x0883191c), inner(0x08831924), inner(0x0883192c), inner(0x08831938),
            inner(0x08831adc), inner(0x08831ae4), inner(0x08831aec), inner(0x08831af8), inner(0x08831c40));
KIT_BODY(ui_sprite_texture_bind) {
  KIT_BEGIN(ui_sprite_texture_bind);
  KIT_FRAME_OPEN(FRAME_OF_UI_SPRITE_TEXTURE_BIND);
  reg(R_S3) = reg(R_A0);
  reg(R_S2) = reg(R_A1);
  reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
  KIT_CALL_NOADDR(1, gfx_list_ptr_get);
  reg(R_S0) = reg(R_V0);
  reg(R_S1) = 0;
  // Not tested by the game: a bad layer or a full list area would corrupt memory.
  if (!ui_direct_write_fits(reg(R_S3), reg(R_S0), 12)) goto done;
  if ((psp_load_u16(reg(R_S2) + UI_SPRITE_TEXTURE) & TEXTURE_ID_PACK) == 0) {
    reg(R_A0) = psp_load_u32(TEXTURE_SLOT_TABLE_PTR);
    reg(R_A1) = psp_load_u16(reg(R_S2) + UI_SPRITE_TEXTURE) & 0xFF;
    reg(R_A2) = reg(R_SP) + RECT_SLOT;
    KIT_CALL_NOADDR(2, texture_slot_get);
    {
      const u32 format = psp_load_u16(reg(R_SP) + RECT_SLOT + TEXTURE_SLOT_FORMAT);
      psp_store_u32(reg(R_S0), 0xC2000001);
      psp_store_u32(reg(R_S0) + 4, 0xC3000000 | format);
      reg(R_T1) = 4;
      if (format < 6) KIT_JUMP(psp_load_u32(RECT_SLOT_Q + 4 * format));
    }
    goto slot;
  }
  reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
  reg(R_A1) = psp_load_u16(reg(R_S2) + UI_SPRITE_PALETTE);
  KIT_CALL_NOADDR(3, res_registry_find);
  reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
  reg(R_A1) = reg(R_V0);
  reg(R_A2) = psp_load_u16(reg(R_S2) + UI_SPRITE_TEXTURE) & 0xFFF;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  reg(R_T1) = reg(R_SP) + RECT_PACK;
  KIT_CALL_NOADDR(4, tagged_pack_entry_lookup);
  {
    const u32 format = psp_load_u32(reg(R_SP) + RECT_PACK + PACK_IMAGE_INFO_FORMAT);
    psp_store_u32(reg(R_S0), 0xC2000001);
    psp_store_u32(reg(R_S0) + 4, 0xC3000000 | format);
    reg(R_T1) = 4;
    if (format < 6) KIT_JUMP(psp_load_u32(RECT_PACK_Q + 4 * format));
  }
  goto pack;
  KIT_LABEL(0x0883191c);
  reg(R_T1) = 8;
  goto pack;
  KIT_LABEL(0x08831924);
  reg(R_T1) = 16;
  goto pack;
  KIT_LABEL(0x0883192c);
  reg(R_T1) = 32;
pack:
  KIT_LABEL(0x08831938);
  rect_base_words(psp_load_u32(reg(R_SP) + RECT_PACK + PACK_IMAGE_INFO_PIXELS), psp_load_u16(reg(R_SP) + RECT_PACK + PACK_IMAGE_INFO_WIDTH));
  RECT_SIZE_WORD(5);
  rect_clut_words(psp_load_u32(reg(R_SP) + RECT_PACK + PACK_IMAGE_INFO_FORMAT), psp_load_u32(reg(R_SP) + RECT_PACK + PACK_IMAGE_INFO_PALETTE),
                  psp_load_u32(reg(R_SP) + RECT_PACK + PACK_IMAGE_INFO_PALETTE_FORMAT));
  reg(R_S1) = 10;
  goto finish;
  KIT_LABEL(0x08831adc);
  reg(R_T1) = 8;
  goto slot;
  KIT_LABEL(0x08831ae4);
  reg(R_T1) = 16;
  goto slot;
  KIT_LABEL(0x08831aec);
  reg(R_T1) = 32;
slot:
  KIT_LABEL(0x08831af8);
  rect_base_words(psp_load_u32(reg(R_SP) + RECT_SLOT + TEXTURE_SLOT_ADDRESS), psp_load_u16(reg(R_SP) + RECT_SLOT + TEXTURE_SLOT_WIDTH));
  RECT_SIZE_WORD(6);
  rect_clut_words(psp_load_u16(reg(R_SP) + RECT_SLOT + TEXTURE_SLOT_FORMAT), psp_load_u32(reg(R_SP) + RECT_SLOT + TEXTURE_SLOT_PALETTE),
                  psp_load_u16(reg(R_SP) + RECT_SLOT + TEXTURE_SLOT_PALETTE_FORMAT));
  reg(R_S1) = 10;
finish:
  KIT_LABEL(0x08831c40);
  psp_store_u32(reg(R_S0) + 4 * reg(R_S1), GE_BASE);
  psp_store_u32(reg(R_S0) + 4 * reg(R_S1) + 4, GE_JUMP);
  reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = reg(R_S1) + 2;
  reg(R_A3) = psp_load_u8(reg(R_S3) + MENU_CONTEXT_DRAW_LAYER);
  KIT_CALL_NOADDR(7, gfx_chain_append);
  reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
  reg(R_A1) = reg(R_S0) + 4 * reg(R_S1) + 8;
  KIT_CALL_NOADDR(8, gfx_list_ptr_set);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}
#undef RECT_SIZE_WORD

// The untextured rectangles: frame 80, the packet at +0 (at most 14 words), s0 +64, ra +68.
namespace {
constexpr u32 RECT_FILL_FRAME = 80, RECT_FILL_S0 = 64, RECT_FILL_RA = 68;
}

// A frame several routines below open.
constexpr kit::frame_layout RECT_FILL_FRAME_LAYOUT{RECT_FILL_FRAME, {{R_RA, RECT_FILL_RA}, {R_S0, RECT_FILL_S0}}};

// 0x0882d6f0 ui_fill_rect: a0 MenuContext, a1 x, a2 y, a3 W, t0 H, t1 R, t2 G, t3 B; an opaque
// 5551 rectangle from (x, y) to (x + W, y + H).
KIT_ENTRIES(ui_fill_rect, inner(0x0882d884));
KIT_BODY(ui_fill_rect) {
  KIT_BEGIN(ui_fill_rect);
  KIT_FRAME_OPEN(RECT_FILL_FRAME_LAYOUT);
  {
    const u32 c = ui_colour_5551(reg(R_T1), reg(R_T2), reg(R_T3));
    const u32 x = reg(R_A1), y = reg(R_A2);
    const u32 words[4] = {ui_pair(c, x), y & 0xFFFF, ui_pair(c, x + reg(R_A3)), (y + reg(R_T0)) & 0xFFFF};
    ui_store_words(reg(R_SP), words, 4);
    ui_untextured_commands(reg(R_SP) + 16, GE_VTYPE_COLOUR_5551, GE_PRIM_SPRITES_2);
  }
  if (ui_packet_reserve(reg(R_A0), reg(R_SP), 4, UI_UNTEXTURED_COMMANDS, UI_UNTEXTURED_BASE_WORD)) {
    UI_PACKET_COPY(0x0882d884);
    UI_PACKET_LINK(1);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0882d8dc ui_fill_rect_8888: a0 MenuContext, a1 x, a2 y, a3 W, t0 H, t1 R, t2 G, t3 B,
// stack 0 A; the same rectangle in an 8888 colour.
KIT_ENTRIES(ui_fill_rect_8888, inner(0x0882da68));
KIT_BODY(ui_fill_rect_8888) {
  KIT_BEGIN(ui_fill_rect_8888);
  KIT_FRAME_OPEN(RECT_FILL_FRAME_LAYOUT);
  {
    const u32 c = ui_colour_8888(reg(R_T1), reg(R_T2), reg(R_T3), stack_word(RECT_FILL_FRAME, 0));
    const u32 x = reg(R_A1), y = reg(R_A2);
    const u32 words[6] = {c, ui_pair(x, y), 0, c, ui_pair(x + reg(R_A3), y + reg(R_T0)), 0};
    ui_store_words(reg(R_SP), words, 6);
    ui_untextured_commands(reg(R_SP) + 24, GE_VTYPE_COLOUR_8888, GE_PRIM_SPRITES_2);
  }
  if (ui_packet_reserve(reg(R_A0), reg(R_SP), 6, UI_UNTEXTURED_COMMANDS, UI_UNTEXTURED_BASE_WORD)) {
    UI_PACKET_COPY(0x0882da68);
    UI_PACKET_LINK(1);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08832b98 ge_texfilter_emit: a0 MenuContext, a1 0 = nearest, else linear; written at the
// list write pointer and linked into the draw layer. s0 = the context, s1 = the pointer.
constexpr kit::frame_layout GE_TEXFILTER_EMIT_FRAME{16, {{R_RA, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(ge_texfilter_emit) {
  KIT_BEGIN(ge_texfilter_emit);
  KIT_FRAME_OPEN(GE_TEXFILTER_EMIT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) == 0 ? GE_TEXFILTER_NEAREST : GE_TEXFILTER_LINEAR;
  reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
  KIT_CALL_NOADDR(1, gfx_list_ptr_get);
  if (ui_direct_write_fits(reg(R_S0), reg(R_V0), 3)) {
    psp_store_u32(reg(R_V0), reg(R_S1));
    psp_store_u32(reg(R_V0) + 4, GE_BASE);
    psp_store_u32(reg(R_V0) + 8, GE_JUMP);
    reg(R_S1) = reg(R_V0);
    reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = 3;
    reg(R_A3) = psp_load_u8(reg(R_S0) + MENU_CONTEXT_DRAW_LAYER);
    KIT_CALL_NOADDR(2, gfx_chain_append);
    reg(R_A0) = psp_load_u32(GRAPHICS_SYSTEM_PTR);
    reg(R_A1) = reg(R_S1) + 12;
    KIT_CALL_NOADDR(3, gfx_list_ptr_set);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef SPRITE_EMIT
#undef AREA_WRITE

}  // namespace game::eboot
