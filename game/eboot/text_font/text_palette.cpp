// The text colour palette, the pulsing colour of negative colour indices, the layer icon lists,
// the draw chain of each layer and the preload of the default glyphs.
#include "game/kit/prelude.h"

#include <bit>

#include "game/eboot/text_font/text_system.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {
namespace {

constexpr u32 SELECTOR_HIGH = 0xFF000000;
constexpr u32 PALETTE_ENTRIES = 48;
constexpr u32 ICONS_PER_LAYER = 10;

// The pulse's sine on the vector unit, which takes quarter turns: vcst.s S010, VFPU_2_PI;
// vmul.s S000, S000, S010; vsin.s S000, S000 (our registers; no prefixes).
constexpr u32 S000 = 0x00, S010 = 0x01;
constexpr u32 VSIN = 8, VCST_2_PI = 5;
f32 vfpu_sin(f32 radians) {
  psp_vfpu_write_reg(S000, std::bit_cast<u32>(radians));
  psp_vfpu_vcst(S010, VCST_2_PI, 1);
  psp_vfpu_vmul(S000, S000, S010, 1);
  psp_vfpu_vunary(VSIN, S000, S000, 1);
  return std::bit_cast<f32>(psp_vfpu_read_reg(S000));
}

}  // namespace

// 0x08890c94 text_palette_set: a1 = index (negative: the pulsing colour), a2 = its top byte the
// selector, a3 = colour 0x00RRGGBB; the palette word has red in its low byte.
KIT_BODY(text_palette_set) {
  KIT_ENTER(text_palette_set);
  const u32 c = reg(R_A3);
  const u32 word = (reg(R_A2) & 0xFF000000) | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
  if (kit::slt(reg(R_A1), 0))
    psp_store_u32(reg(R_A0) + TEXT_SYSTEM_PULSE_COLOUR, word);
  else
    psp_store_u32(reg(R_A0) + TEXT_SYSTEM_PALETTE + 4 * reg(R_A1), word);
  KIT_RETURN();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA_S0_S1{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}}};

// 0x08890ce0 text_palette_init: a0 = TextSystem (s0). 16-byte frame, ra +12, s0 +8, s1 +4
// (entry index). Loop heads: entries 0-29 (0x08890d04), 30-31 (0x08890d2c), 32-47 (0x08890d58).
KIT_ENTRIES(text_palette_init, inner(0x08890d04), inner(0x08890d2c), inner(0x08890d58));
KIT_BODY(text_palette_init) {
  KIT_BEGIN(text_palette_init);
  KIT_FRAME_OPEN(FRAME16_RA_S0_S1);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  KIT_LABEL(0x08890d04);
  while (kit::slt(reg(R_S1), 30)) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = 0;
    reg(R_A3) = psp_load_u32(FIXED_COLOURS + 4 * reg(R_S1));
    KIT_CALL_NOADDR(1, text_palette_set);
    reg(R_S1) += 1;
  }
  KIT_LABEL(0x08890d2c);
  while (kit::slt(reg(R_S1), 32)) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = SELECTOR_HIGH;
    reg(R_A3) = psp_load_u32(FIXED_COLOURS + 4 * reg(R_S1));
    KIT_CALL_NOADDR(2, text_palette_set);
    reg(R_S1) += 1;
  }
  KIT_LABEL(0x08890d58);
  while (kit::slt(reg(R_S1), PALETTE_ENTRIES)) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(3, text_palette_set);
    reg(R_S1) += 1;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08890d90 text_colour_add: a1 = colour 0x00RRGGBB; claims the next per-frame entry, makes it
// the current colour and returns its index. 16-byte frame, ra +12, s0 +8, s1 +4 (the index).
// Past the sixteenth claim of a frame the last entry, 47, is reused: there is no entry 48.
KIT_BODY(text_colour_add) {
  KIT_BEGIN(text_colour_add);
  KIT_FRAME_OPEN(FRAME16_RA_S0_S1);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::sext8(psp_load_u8(reg(R_S0) + TEXT_SYSTEM_NEXT_PALETTE));
  if (kit::slt(PALETTE_ENTRIES - 1, reg(R_S1))) reg(R_S1) = PALETTE_ENTRIES - 1;
  reg(R_A3) = reg(R_A1);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(1, text_palette_set);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(2, text_set_attr_302);
  psp_store_u8(reg(R_S0) + TEXT_SYSTEM_NEXT_PALETTE, static_cast<u8>(reg(R_S1) + 1));
  reg(R_V0) = reg(R_S1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08894988 text_layer_chain: v0 = the draw chain of the layer being drawn (+349), through the
// game's case table; a layer of 6 or more gives 9. The cases return through 0x088949e4.
KIT_ENTRIES(text_layer_chain, inner(0x088949b4), inner(0x088949c0), inner(0x088949c8),
            inner(0x088949d0), inner(0x088949d8), inner(0x088949e0), inner(0x088949e4));
KIT_BODY(text_layer_chain) {
  KIT_BEGIN(text_layer_chain);
  {
    const u32 d = psp_load_u8(reg(R_A0) + TEXT_SYSTEM_DRAW_LAYER);
    if (d >= TEXT_SYSTEM_LAYERS) {
      reg(R_V0) = 9;
      goto done;
    }
    KIT_JUMP(psp_load_u32(LAYER_CHAINS + 4 * d));
  }
  KIT_LABEL(0x088949b4);
  reg(R_V0) = 9;
  goto done;
  KIT_LABEL(0x088949c0);
  reg(R_V0) = 10;
  goto done;
  KIT_LABEL(0x088949c8);
  reg(R_V0) = 11;
  goto done;
  KIT_LABEL(0x088949d0);
  reg(R_V0) = 12;
  goto done;
  KIT_LABEL(0x088949d8);
  reg(R_V0) = 13;
  goto done;
  KIT_LABEL(0x088949e0);
  reg(R_V0) = 14;
done:;
  KIT_LABEL(0x088949e4);
  KIT_RETURN();
  KIT_END();
}

// 0x088949ec text_set_pulse_color: the colour word of negative indices from the frame counter's
// phase (32 phases a period), through text_palette_set with index -1.
KIT_BODY(text_set_pulse_color) {
  KIT_BEGIN(text_set_pulse_color);
  {
    const u32 phase = psp_load_u8(reg(R_A0) + TEXT_SYSTEM_FRAME_COUNTER) & 31;
    const f32 angle = static_cast<f32>(phase * 2048) * 3.1415927f / 32768.0f;
    const f32 r = vfpu_sin(angle);
    const u32 red = (kit::trunc_w(64.0f * r) + 80) & 0xFF;
    const u32 green = (kit::trunc_w(20.0f * r) - 28) & 0xFF;
    const u32 blue = (kit::trunc_w(7.0f * r) - 9) & 0xFF;
    reg(R_A3) = 0xFF000000 + red * 65536 + green * 256 + blue;
  }
  reg(R_A1) = 0xFFFFFFFF;
  reg(R_A2) = 0;
  KIT_TAIL(text_palette_set);
  KIT_END();
}

// 0x08894b00 text_preload_default_glyphs: continues as text_prepare_string_glyphs with the
// game's default character string.
KIT_BODY(text_preload_default_glyphs) {
  KIT_BEGIN(text_preload_default_glyphs);
  reg(R_A1) = psp_load_u32(DEFAULT_GLYPHS_PTR);
  KIT_TAIL(text_prepare_string_glyphs);
  KIT_END();
}

// 0x08895220 text_icon_push: a1 = x, a2 = y, a3 = size, t0 = colour index, t1 = icon number;
// queues a TextIcon on the current layer, at most ten a layer.
KIT_BODY(text_icon_push) {
  KIT_ENTER(text_icon_push);
  const u32 t = reg(R_A0);
  const u32 layer = kit::sext8(psp_load_u8(t + TEXT_SYSTEM_LAYER));
  const u32 c = psp_load_u8(t + TEXT_SYSTEM_ICON_COUNTS + layer);
  if (c >= ICONS_PER_LAYER) KIT_RETURN();
  u32 icon = reg(R_T1);
  if ((icon & 0xFFFF) == 12) icon = 11;
  const u32 e = t + TEXT_SYSTEM_ICONS + TEXT_SYSTEM_ICON_LIST_BYTES * layer + TEXT_ICON_SIZE * c;
  psp_store_u16(e + TEXT_ICON_X, static_cast<u16>(reg(R_A1)));
  psp_store_u16(e + TEXT_ICON_Y, static_cast<u16>(reg(R_A2)));
  psp_store_u16(e + TEXT_ICON_ICON_SIZE, static_cast<u16>(reg(R_A3)));
  psp_store_u8(e + TEXT_ICON_NUMBER, static_cast<u8>(icon));
  psp_store_u8(e + TEXT_ICON_COLOUR, static_cast<u8>(reg(R_T0)));
  psp_store_u8(t + TEXT_SYSTEM_ICON_COUNTS + layer, static_cast<u8>(c + 1));
  KIT_RETURN();
}

}  // namespace game::eboot
