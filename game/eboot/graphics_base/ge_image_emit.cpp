// The GE command library's texture commands for an image object: the texture itself (one
// level, every level of one frame, or two frames blended through the level bias) with its CLUT
// loads, or a call of a prepared list; the texture state the object's options ask for; and the
// 1 x 1 placeholder bound without an object. Every writer tests the room first and advances the
// caller's cursor only on success. Game code only, with the CPU token.
#include "game/kit/prelude.h"

#include "game/eboot/graphics_base/ge_library.h"
#include "game_records/eboot/ge_lib_pixel_block.h"
#include "game_records/eboot/ge_lib_sequence_block.h"
#include "game_records/eboot/ge_image.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

using gelib::f24;
using gelib::high_bits;
using gelib::log2_floor;
using kit::reg;

namespace {

constexpr u32 TEXTURE_ROOM = 136;
constexpr u32 STATE_ROOM = 44;
constexpr u32 MAX_LEVELS = 8;

// One word at the cursor kept in the word at `cursor_word`.
void put_at(u32 cursor_word, u32 word) {
  const u32 c = psp_load_u32(cursor_word);
  psp_store_u32(c, word);
  psp_store_u32(cursor_word, c + 4);
}

// A frame number reduced by a frame count with the processor's remainder (a count of 0 traps
// the guest's division, reported, and leaves the number).
u32 reduce_frame(u32 function, u32 frame, u32 count) {
  kit::div(frame, count);
  if (count == 0) psp_unimplemented_instruction(function, "break");
  u32 r = guest_regs.hi;
  if (kit::slt(r, 0)) r += count;
  return r;
}

u32 level_entry(u32 block, u32 index) {
  return psp_load_u32(block + psp_load_u32(block + GE_LIB_PIXEL_BLOCK_LEVEL_TABLE) + 4 * index);
}

// Level n of a texture: address, buffer width, size (exponents of the power-of-two sizes).
void put_level(u32 cursor_word, u32 n, u32 address, u32 buffer_width, u32 pw, u32 ph) {
  put_at(cursor_word, ((0xA0 + n) << 24) | (address & 0xFFFFFF));
  put_at(cursor_word, ((0xA8 + n) << 24) | high_bits(address) | buffer_width);
  put_at(cursor_word, ((0xB8 + n) << 24) | (log2_floor(ph) << 8) | log2_floor(pw));
}

u32 pow2_ceil(u32 x) { return kit::sll(1, (32 - static_cast<u32>(std::countl_zero(x - 1))) & 31); }
u32 half(u32 x) { return kit::sra(x + (x >> 31), 1); }

}  // namespace

// 0x08909960 gelib_placeholder_emit: a1 = the cursor word, a2 = the end of the room; v0 = 1
// and a 1 x 1 texture from the game's data, or 0 without 24 bytes of room.
KIT_BODY(gelib_placeholder_emit) {
  KIT_ENTER(gelib_placeholder_emit);
  const u32 c = psp_load_u32(reg(R_A1));
  reg(R_V0) = 0;
  if (reg(R_A2) < c + 24) KIT_RETURN();
  const u32 WORDS[6] = {0xC2000000,
                        0xC3000000,
                        0xA0000000 | (PLACEHOLDER_TEXEL & 0xFFFFFF),
                        0xA8000000 | high_bits(PLACEHOLDER_TEXEL) | 8,
                        0xB8000000,
                        0xCB000000};
  for (u32 i = 0; i < 6; ++i) psp_store_u32(c + 4 * i, WORDS[i]);
  psp_store_u32(reg(R_A1), c + 24);
  reg(R_V0) = 1;
  KIT_RETURN();
}

// 0x089099f4 gelib_image_emit_texture: a0 = object, a1 = the cursor word, a2 = the end of the
// room; v0 = 1, or 0 (nothing written) for no object or less than 136 bytes. Frame of 64: the
// level type at +0, the inverted alignment mask at +4, s0-s7 and fp at +16 to +48. The object
// stays in t7, the cursor word in t9, the image block in s6 and the palette block in s7; the
// level loop keeps the level in s0, the level count in s1, the width in s2, the power-of-two
// sizes in s3 (width) and s4 (height), frame a's level table in s5 and the mask m in fp. A CLUT
// load takes its address in v0 and its blocks in v1; v1 is the result at the exit.
constexpr kit::frame_layout GELIB_IMAGE_EMIT_TEXTURE_FRAME{
    64, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_S3, 28}, {R_S4, 32}, {R_S5, 36}, {R_S6, 40}, {R_S7, 44}, {R_FP, 48}}};
KIT_ENTRIES(gelib_image_emit_texture, inner(0x08909b94), inner(0x08909b98), inner(0x08909d88),
            inner(0x08909d8c), inner(0x08909d9c), inner(0x08909e2c), inner(0x08909ffc), inner(0x0890a0a4));
KIT_BODY(gelib_image_emit_texture) {
  KIT_BEGIN(gelib_image_emit_texture);
  reg(R_V0) = 0;
  if (reg(R_A0) == 0 || reg(R_A2) < psp_load_u32(reg(R_A1)) + TEXTURE_ROOM) KIT_RETURN();
  KIT_FRAME_OPEN(GELIB_IMAGE_EMIT_TEXTURE_FRAME);
  reg(R_T7) = reg(R_A0);
  reg(R_T9) = reg(R_A1);
  if (psp_load_u32(reg(R_T7) + GE_IMAGE_OVERRIDE) != 0) {
    reg(R_S6) = psp_load_u32(psp_load_u32(reg(R_T7) + GE_IMAGE_OVERRIDE));
    reg(R_S7) = psp_load_u32(psp_load_u32(reg(R_T7) + GE_IMAGE_OVERRIDE) + 4);
  } else {
    reg(R_S6) = psp_load_u32(reg(R_T7) + GE_IMAGE_PIXELS);
    reg(R_S7) = psp_load_u32(reg(R_T7) + GE_IMAGE_PALETTE);
  }
  if (psp_load_u32(reg(R_T7) + GE_IMAGE_FLAGS) == 0) {
    // One level, one frame, a power-of-two size.
    if (reg(R_S6) != 0) {
      const u32 image = reg(R_S6);
      put_at(reg(R_T9), 0xC2000000 | psp_load_u16(image + GE_LIB_PIXEL_BLOCK_ORDER));
      put_at(reg(R_T9), 0xC3000000 | psp_load_u16(image + GE_LIB_PIXEL_BLOCK_FORMAT));
      const u32 address = level_entry(image, 0);
      put_at(reg(R_T9), 0xA0000000 | (address & 0xFFFFFF));
      put_at(reg(R_T9), 0xA8000000 | high_bits(address) | kit::sext16(psp_load_u16(reg(R_T7) + GE_IMAGE_BUFFER_WIDTH)));
      put_at(reg(R_T9), 0xB8000000 | (log2_floor(psp_load_u16(image + GE_LIB_PIXEL_BLOCK_HEIGHT)) << 8) |
                            log2_floor(psp_load_u16(image + GE_LIB_PIXEL_BLOCK_WIDTH)));
    }
    put_at(reg(R_T9), 0xCB000000);
    if (reg(R_S7) == 0) goto ok;
    put_at(reg(R_T9), 0xC5000000 | (psp_load_u32(reg(R_T7) + GE_IMAGE_CLUT_START) << 16) |
                          (psp_load_u32(reg(R_T7) + GE_IMAGE_CLUT_MASK) << 8) |
                          (psp_load_u32(reg(R_T7) + GE_IMAGE_CLUT_SHIFT) << 2) | psp_load_u16(reg(R_S7) + GE_LIB_PIXEL_BLOCK_FORMAT));
    reg(R_V0) = level_entry(reg(R_S7), 0);
    reg(R_V1) = kit::sext16(psp_load_u16(reg(R_T7) + GE_IMAGE_CLUT_BLOCKS));
    goto clut_load;
  }
  if (reg(R_S6) == 0) goto clut;
  {
    const u32 image = reg(R_S6);
    const u32 bits = psp_load_u16(image + GE_LIB_PIXEL_BLOCK_BITS);
    kit::div(psp_load_u16(image + GE_LIB_PIXEL_BLOCK_ROW_ALIGN) * 8, bits);
    if (bits == 0) psp_unimplemented_instruction(kit_self::address, "break");
    reg(R_FP) = guest_regs.lo - 1;
    psp_store_u32(reg(R_SP) + 4, ~reg(R_FP));
    psp_store_u32(reg(R_SP) + 0, psp_load_u16(image + GE_LIB_PIXEL_BLOCK_LEVEL_TYPE));
    reg(R_S2) = psp_load_u16(image + GE_LIB_PIXEL_BLOCK_WIDTH);
    reg(R_S3) = pow2_ceil(reg(R_S2));
    reg(R_S4) = pow2_ceil(psp_load_u16(image + GE_LIB_PIXEL_BLOCK_HEIGHT));
    reg(R_S1) = psp_load_u16(image + GE_LIB_PIXEL_BLOCK_LEVEL_COUNT);
    const u32 frames = psp_load_u16(image + GE_LIB_PIXEL_BLOCK_FRAME_COUNT);
    const u32 a = reduce_frame(kit_self::address, psp_load_u32(reg(R_T7) + GE_IMAGE_FRAME_A), frames);
    const u32 order = psp_load_u16(image + GE_LIB_PIXEL_BLOCK_ORDER);
    const u32 flags = psp_load_u32(reg(R_T7) + GE_IMAGE_FLAGS);
    if ((psp_load_u32(reg(R_T7) + GE_IMAGE_OPTIONS) & GE_IMAGE_OPTION_BLEND_FRAMES) != 0) {
      // Frame A as level 0 and frame B as level 1, cross-faded by the level bias.
      put_at(reg(R_T9), 0xC2000000 | (1 << 16) | (((flags >> 3) & 1) << 8) | order);
      put_at(reg(R_T9), 0xC3000000 | psp_load_u16(image + GE_LIB_PIXEL_BLOCK_FORMAT));
      const u32 width = (reg(R_S2) + reg(R_FP)) & psp_load_u32(reg(R_SP) + 4);
      put_level(reg(R_T9), 0, level_entry(image, a * reg(R_S1)), width, reg(R_S3), reg(R_S4));
      const u32 b = reduce_frame(kit_self::address, psp_load_u32(reg(R_T7) + GE_IMAGE_FRAME_B), frames);
      put_level(reg(R_T9), 1, level_entry(image, b * reg(R_S1)), width, reg(R_S3), reg(R_S4));
      goto flush;
    }
    // Every level of frame a; blocks of more levels than the GE has are cut to its eight.
    reg(R_S5) = image + psp_load_u32(image + GE_LIB_PIXEL_BLOCK_LEVEL_TABLE) + 4 * (a * reg(R_S1));
    if (reg(R_S1) > MAX_LEVELS) reg(R_S1) = MAX_LEVELS;
    put_at(reg(R_T9), 0xC2000000 | ((reg(R_S1) - 1) << 16) | (((flags >> 2) & 1) << 8) | order);
    put_at(reg(R_T9), 0xC3000000 | psp_load_u16(image + GE_LIB_PIXEL_BLOCK_FORMAT));
  }
  reg(R_S0) = 0;
  goto level_test;
  do {
    KIT_LABEL(0x08909ffc);  // one level
    put_level(reg(R_T9), reg(R_S0), psp_load_u32(reg(R_S5) + 4 * reg(R_S0)),
              (reg(R_S2) + reg(R_FP)) & psp_load_u32(reg(R_SP) + 4), reg(R_S3), reg(R_S4));
    if (psp_load_u32(reg(R_SP) + 0) == 1) {
      reg(R_S2) = half(reg(R_S2) + 1);
      reg(R_S3) = half(reg(R_S3) + 1);
      reg(R_S4) = half(reg(R_S4) + 1);
    }
    reg(R_S0) += 1;
  level_test:
    KIT_LABEL(0x0890a0a4);  // the level loop's test
  } while (kit::slt(reg(R_S0), reg(R_S1)));

flush:
  KIT_LABEL(0x08909d88);  // the cursor from its word
  reg(R_V0) = psp_load_u32(reg(R_T9));
  KIT_LABEL(0x08909d8c);  // the texture flush at v0
  psp_store_u32(reg(R_V0), 0xCB000000);
  psp_store_u32(reg(R_T9), reg(R_V0) + 4);

clut:
  KIT_LABEL(0x08909d9c);  // the CLUT part
  if (reg(R_S7) == 0) goto ok;
  {
    const u32 pal = reg(R_S7);
    const u32 format = psp_load_u16(pal + GE_LIB_PIXEL_BLOCK_FORMAT);
    put_at(reg(R_T9), 0xC5000000 | (psp_load_u32(reg(R_T7) + GE_IMAGE_CLUT_START) << 16) |
                          (psp_load_u32(reg(R_T7) + GE_IMAGE_CLUT_MASK) << 8) |
                          (psp_load_u32(reg(R_T7) + GE_IMAGE_CLUT_SHIFT) << 2) | format);
    const u32 levels = psp_load_u16(pal + GE_LIB_PIXEL_BLOCK_LEVEL_COUNT);
    const u32 frames = psp_load_u16(pal + GE_LIB_PIXEL_BLOCK_FRAME_COUNT);
    const u32 a = reduce_frame(kit_self::address, psp_load_u32(reg(R_T7) + GE_IMAGE_PALETTE_FRAME_A), frames);
    const u32 entry_a = level_entry(pal, a * levels);
    if ((psp_load_u32(reg(R_T7) + GE_IMAGE_OPTIONS) & GE_IMAGE_OPTION_BLEND_FRAMES) == 0) {
      reg(R_V0) = entry_a;
      reg(R_V1) = kit::sext16(psp_load_u16(reg(R_T7) + GE_IMAGE_CLUT_BLOCKS));
      goto clut_load;
    }
    const u32 b = reduce_frame(kit_self::address, psp_load_u32(reg(R_T7) + GE_IMAGE_PALETTE_FRAME_B), frames);
    const u32 entry_b = level_entry(pal, b * levels);
    u32 t = psp_load_u16(pal + GE_LIB_PIXEL_BLOCK_WIDTH) >> 4;
    if (format == 3) t *= 2;
    if (b == a + 1 && levels == 1 && kit::slt(t, 17)) {
      // Frames a and b lie one after the other: one load fills both halves.
      reg(R_V0) = entry_a;
      reg(R_V1) = 2 * t;
      goto clut_load;
    }
    // Palette B into the second half of the CLUT (the load starts t blocks before it), then
    // palette A over the first half.
    const u32 first = entry_b - 32 * t;
    put_at(reg(R_T9), 0xB0000000 | (first & 0xFFFFFF));
    put_at(reg(R_T9), 0xB1000000 | high_bits(first));
    put_at(reg(R_T9), 0xC4000000 | (2 * t));
    reg(R_V0) = entry_a;
    reg(R_V1) = t;
  }
clut_load:
  KIT_LABEL(0x08909e2c);  // one CLUT load: v0 = the entries, v1 = the blocks
  put_at(reg(R_T9), 0xB0000000 | (reg(R_V0) & 0xFFFFFF));
  put_at(reg(R_T9), 0xB1000000 | high_bits(reg(R_V0)));
  put_at(reg(R_T9), 0xC4000000 | reg(R_V1));
ok:
  KIT_LABEL(0x08909b94);  // gelib_image_emit_texture_ok
  reg(R_V1) = 1;
  KIT_LABEL(0x08909b98);  // gelib_image_emit_texture_exit
  KIT_FRAME_CLOSE();
  reg(R_V0) = reg(R_V1);
  KIT_RETURN();
  KIT_END();
}

// 0x0890a0c4 gelib_image_emit_state: a0 = object, a1 = the cursor word, a2 = the end of the
// room; v0 = 1 (also for no options), 0 for no object or less than 44 bytes. The cursor is
// kept in t0 and written back at the end; the U/V words take their four floats from t1.
KIT_ENTRIES(gelib_image_emit_state, inner(0x0890a154), inner(0x0890a158), inner(0x0890a2f8));
KIT_BODY(gelib_image_emit_state) {
  KIT_BEGIN(gelib_image_emit_state);
  reg(R_V1) = 0;
  if (reg(R_A0) == 0) goto leave;
  reg(R_V1) = 1;
  if (psp_load_u32(reg(R_A0) + GE_IMAGE_OPTIONS) == 0) goto leave;
  reg(R_T0) = psp_load_u32(reg(R_A1));
  reg(R_V1) = 0;
  if (reg(R_A2) < reg(R_T0) + STATE_ROOM) goto leave;
  if ((psp_load_u32(reg(R_A0) + GE_IMAGE_OPTIONS) & GE_IMAGE_OPTION_LEVEL) != 0) {
    u32 word = 0xC8000000;
    if ((psp_load_u32(reg(R_A0) + GE_IMAGE_OPTIONS) & GE_IMAGE_OPTION_BLEND_FRAMES) != 0) {
      u32 c = kit::trunc_w(psp_load_float(reg(R_A0) + GE_IMAGE_LEVEL_BIAS) * psp_load_float(BIAS_FACTOR));
      if (kit::slt(c, 0xFFFFFF80u)) c = 0xFFFFFF80u;
      if (kit::slt(127, c)) c = 127;
      word = 0xC8000001 | ((c & 0xFF) << 16);
    }
    psp_store_u32(reg(R_T0), word);
    reg(R_T0) += 4;
  }
  if ((psp_load_u32(reg(R_A0) + GE_IMAGE_OPTIONS) & GE_IMAGE_OPTION_UV) == 0) goto rest;
  reg(R_T1) = DEFAULT_UV;
  if ((psp_load_u32(reg(R_A0) + GE_IMAGE_FLAGS) & 0x20) == 0) goto uv;
  KIT_LABEL(0x0890a154);  // gelib_image_emit_state_uv: the object's own floats
  reg(R_T1) = reg(R_A0) + GE_IMAGE_U_OFFSET;
uv:
  KIT_LABEL(0x0890a158);  // gelib_image_emit_state_rest: the U/V words from t1, then the rest
  {
    const u32 COMMANDS[4] = {0x4A000000, 0x4B000000, 0x48000000, 0x49000000};
    for (u32 i = 0; i < 4; ++i) {
      psp_store_u32(reg(R_T0), COMMANDS[i] | f24(psp_load_float(reg(R_T1) + 4 * i)));
      reg(R_T0) += 4;
    }
  }
rest:
  {
    const u32 o = reg(R_A0);
    const u32 opts = psp_load_u32(o + GE_IMAGE_OPTIONS);
    if ((opts & GE_IMAGE_OPTION_BLEND_PRESET) != 0) {
      const u32 e = GE_IMAGE_EMIT_PRESETS + 16 * psp_load_u32(o + GE_IMAGE_BLEND_PRESET);
      psp_store_u32(reg(R_T0), 0xDF000000 | (psp_load_u32(e) << 8) | (psp_load_u32(e + 8) << 4) | psp_load_u32(e + 4));
      psp_store_u32(reg(R_T0) + 4, 0xE0FFFFFF);
      psp_store_u32(reg(R_T0) + 8, 0xE1000000 | (psp_load_u32(e + 12) & 0xFFFFFF));
      reg(R_T0) += 12;
    }
    if ((opts & GE_IMAGE_OPTION_TEX_FUNCTION) != 0) {
      psp_store_u32(reg(R_T0), 0xC9000000 | (psp_load_u32(o + GE_IMAGE_TEX_FUNCTION_HIGH) << 8) |
                                   psp_load_u32(o + GE_IMAGE_TEX_FUNCTION));
      reg(R_T0) += 4;
    }
    if ((opts & GE_IMAGE_OPTION_FILTERS) != 0) {
      psp_store_u32(reg(R_T0), 0xC6000000 | (psp_load_u32(o + GE_IMAGE_MAG_FILTER) << 8) |
                                   psp_load_u32(o + GE_IMAGE_MIN_FILTER));
      reg(R_T0) += 4;
    }
    if ((opts & GE_IMAGE_OPTION_WRAP) != 0) {
      psp_store_u32(reg(R_T0), 0xC7000000 | (psp_load_u32(o + GE_IMAGE_WRAP_V) << 8) | psp_load_u32(o + GE_IMAGE_WRAP_U));
      reg(R_T0) += 4;
    }
  }
  psp_store_u32(reg(R_A1), reg(R_T0));
  reg(R_V1) = 1;
leave:
  KIT_LABEL(0x0890a2f8);  // v0 = v1
  reg(R_V0) = reg(R_V1);
  KIT_RETURN();
  KIT_END();
}

// 0x08909814 gelib_image_emit: a0 = object or 0, a1 = the cursor word, a2 = the room word (bytes
// left, 0 = no limit), a3 = parts (1 texture, 2 state); v0 = 1 with both words updated, or 0
// with neither changed. Frame of 48: the working cursor at +0, s0-s4 at +16 to +32 (object,
// cursor word, room word, parts, end of room), ra +36; v1 carries the result.
constexpr kit::frame_layout GELIB_IMAGE_EMIT_FRAME{
    48, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_S3, 28}, {R_S4, 32}, {R_RA, 36}}};
KIT_ENTRIES(gelib_image_emit, inner(0x08909864), inner(0x089098b8), inner(0x089098c0), inner(0x089098d4));
KIT_BODY(gelib_image_emit) {
  KIT_BEGIN(gelib_image_emit);
  KIT_FRAME_OPEN(GELIB_IMAGE_EMIT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  psp_store_u32(reg(R_SP), psp_load_u32(reg(R_S1)));
  reg(R_S4) = reg(R_S2) != 0 ? psp_load_u32(reg(R_SP)) + (psp_load_u32(reg(R_S2)) & ~3u) : 0xFFFFFFFCu;
  reg(R_V1) = 0;
  if (reg(R_S0) == 0) {
    reg(R_A0) = 0;
    reg(R_A1) = reg(R_SP);
    reg(R_A2) = reg(R_S4);
    KIT_CALL_NOADDR(1, gelib_placeholder_emit);
    reg(R_V1) = 0;
    if (reg(R_V0) == 0) goto leave;
    goto done;
  }
  KIT_LABEL(0x08909864);  // gelib_image_emit_image
  if ((reg(R_S3) & 1) != 0) {
    const u32 prepared = psp_load_u32(reg(R_S0) + GE_IMAGE_PREPARED_LIST);
    if (prepared != 0) {
      const u32 c = psp_load_u32(reg(R_SP));
      reg(R_V1) = 0;
      if (reg(R_S4) < c + 8) goto leave;
      psp_store_u32(c, 0x10000000 | high_bits(prepared));
      psp_store_u32(c + 4, 0x0A000000 | (prepared & 0xFFFFFF));
      psp_store_u32(reg(R_SP), c + 8);
    } else {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_SP);
      reg(R_A2) = reg(R_S4);
      KIT_CALL_NOADDR(2, gelib_image_emit_texture);
      reg(R_V1) = 0;
      if (reg(R_V0) == 0) goto leave;
    }
  }
  KIT_LABEL(0x089098b8);  // gelib_image_emit_state_step
  if ((reg(R_S3) & 2) != 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_SP);
    reg(R_A2) = reg(R_S4);
    KIT_CALL_NOADDR(3, gelib_image_emit_state);
    reg(R_V1) = 0;
    if (reg(R_V0) == 0) goto leave;
  }
done:
  KIT_LABEL(0x089098c0);  // gelib_image_emit_done
  psp_store_u32(reg(R_S1), psp_load_u32(reg(R_SP)));
  if (reg(R_S2) != 0) psp_store_u32(reg(R_S2), reg(R_S4) - psp_load_u32(reg(R_SP)));
  reg(R_V1) = 1;
leave:
  KIT_LABEL(0x089098d4);  // gelib_image_emit_exit
  KIT_FRAME_CLOSE();
  reg(R_V0) = reg(R_V1);
  KIT_RETURN();
  KIT_END();
}

// 0x0890a760 gelib_image_bind: a0 = object or 0; v0 = gelib_image_emit(a0, ..., 0xFFFF) on the
// current list, whose cursor is handed back also on failure. Frame of 32: the room at +0, the
// cursor at +4, s0 (the object, then the result) +16, ra +20.
constexpr kit::frame_layout GELIB_IMAGE_BIND_FRAME{32, {{R_S0, 16}, {R_RA, 20}}};
KIT_BODY(gelib_image_bind) {
  KIT_BEGIN(gelib_image_bind);
  KIT_FRAME_OPEN(GELIB_IMAGE_BIND_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = reg(R_SP);
  KIT_CALL_NOADDR(1, gelib_list_cursor_get);
  psp_store_u32(reg(R_SP) + 4, reg(R_V0));
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_SP) + 4;
  reg(R_A2) = reg(R_SP);
  reg(R_A3) = 0xFFFF;
  KIT_CALL_NOADDR(2, gelib_image_emit);
  reg(R_S0) = reg(R_V0);
  reg(R_A0) = psp_load_u32(reg(R_SP) + 4);
  KIT_CALL_NOADDR(3, gelib_list_cursor_set);
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
