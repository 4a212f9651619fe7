// The text system's per-frame queues: the glyph cache reset, the frame start, the state setters,
// the routines that queue a string on the current layer, and the walk that draws the six layers.
#include "game/kit/prelude.h"
#include "game_records/eboot/globals.h"

#include "game/eboot/text_font/text_system.h"

namespace game::eboot {
namespace {

void store8(u32 address, u32 v) { psp_store_u8(address, static_cast<u8>(v)); }
void store16(u32 address, u32 v) { psp_store_u16(address, static_cast<u16>(v)); }

// The work buffer text_printf_here formats into, and its frame: the buffer at sp + 16, ra, s1
// and s0 above it, the variadic argument words (a2, a3, t0-t3) in the top 24 bytes, so that the
// caller's stack arguments follow them.
constexpr u32 PRINTF_BUFFER = 768;
constexpr u32 PRINTF_FRAME = 832;
constexpr u32 PRINTF_VARARGS = PRINTF_FRAME - 24;

bool layer_full(u32 text) {
  const u32 layer = kit::sext8(psp_load_u8(text + TEXT_SYSTEM_LAYER));
  return psp_load_u8(text + TEXT_SYSTEM_ENTRY_COUNTS + layer) >= TEXT_SYSTEM_QUEUE_CAPACITY;
}

// The layer's next entry: fills it from the current state and returns its address, or 0 when
// the layer already holds 128 entries (nothing is written then).
u32 entry_open(u32 text) {
  if (layer_full(text)) return 0;
  const u32 layer = kit::sext8(psp_load_u8(text + TEXT_SYSTEM_LAYER));
  const u32 n = psp_load_u8(text + TEXT_SYSTEM_ENTRY_COUNTS + layer);
  const u32 e = psp_load_u32(text + TEXT_SYSTEM_QUEUES + 4 * layer) + TEXT_ENTRY_SIZE * n;
  store8(text + TEXT_SYSTEM_ENTRY_COUNTS + layer, n + 1);
  store16(e + TEXT_ENTRY_X, psp_load_u16(text + TEXT_SYSTEM_X));
  store16(e + TEXT_ENTRY_Y, psp_load_u16(text + TEXT_SYSTEM_Y));
  store8(e + TEXT_ENTRY_CHAR_W, psp_load_u8(text + TEXT_SYSTEM_CHAR_W));
  store8(e + TEXT_ENTRY_CHAR_H, psp_load_u8(text + TEXT_SYSTEM_CHAR_H));
  store8(e + TEXT_ENTRY_LINE_H, psp_load_u8(text + TEXT_SYSTEM_LINE_H));
  store8(e + TEXT_ENTRY_COLOUR, psp_load_u8(text + TEXT_SYSTEM_COLOUR));
  psp_store_u32(e + TEXT_ENTRY_STRING, text + TEXT_SYSTEM_POOL + psp_load_u16(text + TEXT_SYSTEM_POOL_OFFSET));
  return e;
}

}  // namespace

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA_S0{16, {{R_RA, 12}, {R_S0, 8}}};

// 0x08890b38 glyph_cache_reset: a0 = TextSystem (s0). 16-byte frame, ra +12, s0 +8. The fill
// loop (0x08890b58) runs with v1 = pass counter and v0 = the map halfword it fills next.
KIT_ENTRIES(glyph_cache_reset, inner(0x08890b58));
KIT_BODY(glyph_cache_reset) {
  KIT_BEGIN(glyph_cache_reset);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_V1) = 0;
  reg(R_V0) = reg(R_A0) + TEXT_SYSTEM_GLYPH_MAP;
  KIT_LABEL(0x08890b58);
  while (reg(R_V1) < TEXT_SYSTEM_GLYPH_MAP_UNITS) {
    for (u32 k = 0; k < 8; ++k) store16(reg(R_V0) + 2 * k, 0xFFFF);
    reg(R_V1) += 8;
    reg(R_V0) += 16;
  }
  reg(R_A0) = reg(R_S0) + TEXT_SYSTEM_GLYPH_AGES;
  reg(R_A1) = 0;
  reg(R_A2) = TEXT_SYSTEM_GLYPH_SLOTS;
  KIT_CALL_NOADDR(1, memset);
  store16(reg(R_S0) + TEXT_SYSTEM_GLYPH_CURSOR, 0);
  store16(reg(R_S0) + TEXT_SYSTEM_GLYPHS_USED, 0);
  store16(reg(R_S0) + TEXT_SYSTEM_GLYPHS_PINNED, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08890bbc text_frame_begin: a0 = TextSystem (s0). 16-byte frame, ra +12, s0 +8. The ageing
// loop (0x08890c08) runs with v1 = slot index and runs on to the end of the routine.
KIT_ENTRIES(text_frame_begin, inner(0x08890c08));
KIT_BODY(text_frame_begin) {
  KIT_BEGIN(text_frame_begin);
  KIT_FRAME_OPEN(FRAME16_RA_S0);
  reg(R_S0) = reg(R_A0);
  for (u32 layer = 0; layer < TEXT_SYSTEM_LAYERS; ++layer) {
    store8(reg(R_S0) + TEXT_SYSTEM_ENTRY_COUNTS + layer, 0);
    store8(reg(R_S0) + TEXT_SYSTEM_ICON_COUNTS + layer, 0);
  }
  store16(reg(R_S0) + TEXT_SYSTEM_POOL_OFFSET, 0);
  reg(R_V1) = 0;
  KIT_LABEL(0x08890c08);
  while (reg(R_V1) < TEXT_SYSTEM_GLYPH_SLOTS) {
    const u32 age = reg(R_S0) + TEXT_SYSTEM_GLYPH_AGES + reg(R_V1);
    const u32 v = psp_load_u8(age);
    if (v != 0) store8(age, v - 1);
    reg(R_V1) += 1;
  }
  {
    const u32 t = reg(R_S0);
    store16(t + TEXT_SYSTEM_X, 0);
    store16(t + TEXT_SYSTEM_Y, 0);
    store16(t + TEXT_SYSTEM_DEPTH, 0);
    store8(t + TEXT_SYSTEM_CHAR_W, 20);
    store8(t + TEXT_SYSTEM_CHAR_H, 20);
    store8(t + TEXT_SYSTEM_LINE_H, psp_load_u8(t + TEXT_SYSTEM_CHAR_H));
    store8(t + TEXT_SYSTEM_COLOUR, 0);
    store8(t + TEXT_SYSTEM_LAYER, 0);
    store8(t + TEXT_SYSTEM_FRAME_STARTED, 1);
    store8(t + TEXT_SYSTEM_NEXT_PALETTE, 32);
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(1, text_set_pulse_color);
  store8(reg(R_S0) + TEXT_SYSTEM_FRAME_COUNTER, psp_load_u8(reg(R_S0) + TEXT_SYSTEM_FRAME_COUNTER) + 1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08890de8 text_set_attr_pair: a1 = character width, a2 = character and line height.
KIT_BODY(text_set_attr_pair) {
  KIT_ENTER(text_set_attr_pair);
  store8(reg(R_A0) + TEXT_SYSTEM_CHAR_W, reg(R_A1));
  store8(reg(R_A0) + TEXT_SYSTEM_CHAR_H, reg(R_A2));
  store8(reg(R_A0) + TEXT_SYSTEM_LINE_H, reg(R_A2));
  KIT_RETURN();
}

// 0x08890dfc text_set_position: a1 = x, a2 = y.
KIT_BODY(text_set_position) {
  KIT_ENTER(text_set_position);
  store16(reg(R_A0) + TEXT_SYSTEM_X, reg(R_A1));
  store16(reg(R_A0) + TEXT_SYSTEM_Y, reg(R_A2));
  KIT_RETURN();
}

// 0x08890e08 text_set_layer: a1's low byte, signed, brought into 0..5.
KIT_BODY(text_set_layer) {
  KIT_ENTER(text_set_layer);
  u32 layer = kit::sext8(reg(R_A1) & 0xFF);
  if (kit::slt(layer, 0)) layer = 0;
  if (kit::slt(5, layer)) layer = 5;
  store8(reg(R_A0) + TEXT_SYSTEM_LAYER, layer);
  KIT_RETURN();
}

// 0x08890e38 text_set_attr_302: a1 = colour index.
KIT_BODY(text_set_attr_302) {
  KIT_ENTER(text_set_attr_302);
  store8(reg(R_A0) + TEXT_SYSTEM_COLOUR, reg(R_A1));
  KIT_RETURN();
}

// 0x08890e40 text_set_attr_351: a1 = line height.
KIT_BODY(text_set_attr_351) {
  KIT_ENTER(text_set_attr_351);
  store8(reg(R_A0) + TEXT_SYSTEM_LINE_H, reg(R_A1));
  KIT_RETURN();
}

// 0x088911a0 text_put_wide: a0 = TextSystem, a1 = zero-terminated 16-bit string. Queues an
// entry at the current state and copies the string into the pool. The copy loop (0x0889123c)
// runs with a0 = TextSystem, a1 = source cursor, v0 = pool offset, v1 = overflow flag.
KIT_ENTRIES(text_put_wide, inner(0x0889123c));
KIT_BODY(text_put_wide) {
  KIT_BEGIN(text_put_wide);
  if (entry_open(reg(R_A0)) == 0) KIT_RETURN();
  reg(R_V0) = psp_load_u16(reg(R_A0) + TEXT_SYSTEM_POOL_OFFSET);
  reg(R_V1) = 0;
  KIT_LABEL(0x0889123c);
  for (;;) {
    const u32 unit = psp_load_u16(reg(R_A1));
    store16(reg(R_A0) + TEXT_SYSTEM_POOL + reg(R_V0), unit);
    if (unit == 0) break;
    reg(R_V0) += 2;
    if (reg(R_V0) >= TEXT_SYSTEM_POOL_END) {
      reg(R_V0) = TEXT_SYSTEM_POOL_LAST;
      reg(R_V1) = 1;
    }
    reg(R_A1) += 2;
  }
  if (reg(R_V1) == 0) {
    reg(R_V0) += 2;
    if (reg(R_V0) >= TEXT_SYSTEM_POOL_END) reg(R_V0) = TEXT_SYSTEM_POOL_LAST;
  }
  store16(reg(R_A0) + TEXT_SYSTEM_POOL_OFFSET, reg(R_V0));
  KIT_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA_S0_S1{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}}};

// 0x088912bc text_put_wide_at: a1 = x, a2 = y, a3 = string. 16-byte frame, ra +12, s0 +8
// (TextSystem), s1 +4 (string).
KIT_BODY(text_put_wide_at) {
  KIT_BEGIN(text_put_wide_at);
  KIT_FRAME_OPEN(FRAME16_RA_S0_S1);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A3);
  KIT_CALL_NOADDR(1, text_set_position);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(2, text_put_wide);
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME16_RA_S0_S1_S2{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, 4}, {R_S2, 0}}};

// 0x088912f8 text_put_wide_colour: a1 = x, a2 = y, a3 = colour index, t0 = string. 16-byte
// frame, ra +12, s0 +8 (TextSystem), s1 +4 (string), s2 +0 (colour index).
KIT_BODY(text_put_wide_colour) {
  KIT_BEGIN(text_put_wide_colour);
  KIT_FRAME_OPEN(FRAME16_RA_S0_S1_S2);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_T0);
  reg(R_S2) = reg(R_A3);
  KIT_CALL_NOADDR(1, text_set_position);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(2, text_set_attr_302);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(3, text_put_wide);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0889134c text_printf_here: a1 = UTF-8 format, its arguments from a2 on. 832-byte frame: the
// 768-byte buffer at +16, s1 +788 (format), s0 +792 (TextSystem), ra +796, the variadic words
// at +808. The format is not evaluated when the layer is full.
constexpr kit::frame_layout TEXT_PRINTF_HERE_FRAME{PRINTF_FRAME, {}};
KIT_BODY(text_printf_here) {
  KIT_BEGIN(text_printf_here);
  KIT_FRAME_OPEN(TEXT_PRINTF_HERE_FRAME);
  {
    const u32 sp = reg(R_SP);
    psp_store_u32(sp + PRINTF_VARARGS + 0, reg(R_A2));
    psp_store_u32(sp + PRINTF_VARARGS + 4, reg(R_A3));
    psp_store_u32(sp + PRINTF_VARARGS + 8, reg(R_T0));
    psp_store_u32(sp + PRINTF_VARARGS + 12, reg(R_T1));
    psp_store_u32(sp + PRINTF_VARARGS + 16, reg(R_T2));
    psp_store_u32(sp + PRINTF_VARARGS + 20, reg(R_T3));
  }
  kit::save(R_RA, 796);
  kit::save(R_S0, 792);
  kit::save(R_S1, 788);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (entry_open(reg(R_S0)) != 0) {
    reg(R_A0) = reg(R_SP) + 16;
    reg(R_A1) = 0;
    reg(R_A2) = PRINTF_BUFFER;
    KIT_CALL_NOADDR(1, memset);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_SP) + 16;
    reg(R_A2) = PRINTF_BUFFER;
    reg(R_A3) = reg(R_S1);
    reg(R_T0) = reg(R_SP) + PRINTF_VARARGS;
    reg(R_T1) = 1;
    KIT_CALL_NOADDR(2, text_vformat);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_SP) + 16;
    reg(R_A2) = 1;
    KIT_CALL_NOADDR(3, text_pool_append);
  }
  kit::restore(R_S1, 788);
  kit::restore(R_S0, 792);
  kit::restore(R_RA, 796);
  KIT_FRAME_RETURN();
  KIT_END();
}

// The four printf calls share one body: a full layer makes the call do nothing at all; else the
// position (and for the colour calls the colour index) is set, the entry queued, the arguments
// formatted into a cleared 768-byte buffer and the text copied into the pool. 816-byte frame:
// the buffer at +16, s2 +784 (colour index), s1 +788 (format), s0 +792 (TextSystem), ra +796,
// the variadic registers in the top words (t0-t3, or t1-t3 after a colour index), below the
// caller's stack arguments.
constexpr u32 PRINTF_XY_FRAME = 816;
constexpr kit::frame_layout PRINTF_XY_LAYOUT{
    PRINTF_XY_FRAME, {{R_RA, 796}, {R_S0, 792}, {R_S1, 788}, {R_S2, 784}}};

#define TEXT_PRINTF_BODY(F, WITH_COLOUR, FLAG)                                   \
  KIT_BODY(F) {                                                                 \
    KIT_BEGIN(F);                                                               \
    if (layer_full(reg(R_A0))) KIT_RETURN();                                    \
    KIT_FRAME_OPEN(PRINTF_XY_LAYOUT);                                           \
    {                                                                           \
      const u32 sp = reg(R_SP);                                                 \
      if (WITH_COLOUR) {                                                        \
        psp_store_u32(sp + PRINTF_XY_FRAME - 12, reg(R_T1));                    \
        psp_store_u32(sp + PRINTF_XY_FRAME - 8, reg(R_T2));                     \
        psp_store_u32(sp + PRINTF_XY_FRAME - 4, reg(R_T3));                     \
      } else {                                                                  \
        psp_store_u32(sp + PRINTF_XY_FRAME - 16, reg(R_T0));                    \
        psp_store_u32(sp + PRINTF_XY_FRAME - 12, reg(R_T1));                    \
        psp_store_u32(sp + PRINTF_XY_FRAME - 8, reg(R_T2));                     \
        psp_store_u32(sp + PRINTF_XY_FRAME - 4, reg(R_T3));                     \
      }                                                                         \
    }                                                                           \
    reg(R_S0) = reg(R_A0);                                                      \
    reg(R_S1) = (WITH_COLOUR) ? reg(R_T0) : reg(R_A3);                          \
    reg(R_S2) = reg(R_A3);                                                      \
    KIT_CALL_NOADDR(1, text_set_position);                                      \
    if (WITH_COLOUR) {                                                          \
      reg(R_A0) = reg(R_S0);                                                    \
      reg(R_A1) = reg(R_S2);                                                    \
      KIT_CALL_NOADDR(2, text_set_attr_302);                                    \
    }                                                                           \
    entry_open(reg(R_S0));                                                      \
    reg(R_A0) = reg(R_SP) + 16;                                                 \
    reg(R_A1) = 0;                                                              \
    reg(R_A2) = PRINTF_BUFFER;                                                  \
    KIT_CALL_NOADDR(3, memset);                                                 \
    reg(R_A0) = reg(R_S0);                                                      \
    reg(R_A1) = reg(R_SP) + 16;                                                 \
    reg(R_A2) = PRINTF_BUFFER;                                                  \
    reg(R_A3) = reg(R_S1);                                                      \
    reg(R_T0) = reg(R_SP) + PRINTF_XY_FRAME - ((WITH_COLOUR) ? 12 : 16);        \
    reg(R_T1) = FLAG;                                                           \
    KIT_CALL_NOADDR(4, text_vformat);                                           \
    reg(R_A0) = reg(R_S0);                                                      \
    reg(R_A1) = reg(R_SP) + 16;                                                 \
    reg(R_A2) = FLAG;                                                           \
    KIT_CALL_NOADDR(5, text_pool_append);                                       \
    KIT_FRAME_RETURN();                                                         \
    KIT_END();                                                                  \
  }

// 0x08891474 text_printf: a1 = x, a2 = y, a3 = UTF-8 format, its arguments from t0 on.
TEXT_PRINTF_BODY(text_printf, false, 1)
// 0x088915b0 text_printf_attr: a1 = x, a2 = y, a3 = colour index, t0 = UTF-8 format, its
// arguments from t1 on.
TEXT_PRINTF_BODY(text_printf_attr, true, 1)
// 0x08891700 text_printf_variant: as text_printf with a Shift-JIS format.
TEXT_PRINTF_BODY(text_printf_variant, false, 0)
// 0x0889183c text_printf_attr_variant: as text_printf_attr with a Shift-JIS format.
TEXT_PRINTF_BODY(text_printf_attr_variant, true, 0)

// 0x0889198c text_print_offset: a1 = x, a2 = y, a3 = colour of the offset copy, t0 = colour of
// the main copy, t1 = string, t2/t3 = the offset. The offset copy is queued first, so the main
// copy is drawn over it. 32-byte frame: s4 +8 (string), s3 +12 (main colour), s2 +16 (y),
// s1 +20 (x), s0 +24 (TextSystem), ra +28.
constexpr kit::frame_layout TEXT_PRINT_OFFSET_FRAME{
    32, {{R_RA, 28}, {R_S0, 24}, {R_S1, 20}, {R_S2, 16}, {R_S3, 12}, {R_S4, 8}}};
KIT_BODY(text_print_offset) {
  KIT_BEGIN(text_print_offset);
  KIT_FRAME_OPEN(TEXT_PRINT_OFFSET_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_T0);
  reg(R_S4) = reg(R_T1);
  reg(R_A1) = kit::sext16(kit::add(kit::sext16(reg(R_A1)), kit::sext16(reg(R_T2))) & 0xFFFF);
  reg(R_A2) = kit::sext16(kit::add(kit::sext16(reg(R_A2)), kit::sext16(reg(R_T3))) & 0xFFFF);
  reg(R_T0) = ONE_STRING_FORMAT;
  reg(R_T1) = reg(R_S4);
  KIT_CALL_NOADDR(1, text_printf_attr);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = reg(R_S3);
  reg(R_T0) = ONE_STRING_FORMAT;
  reg(R_T1) = reg(R_S4);
  KIT_CALL_NOADDR(2, text_printf_attr);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08891a28 text_layer_draw: a0 = TextSystem (s0), a1 = layer (s1, low byte signed). 16-byte
// frame, ra +12, s0 +8, s1 +4, s2 +0. The entry loop (0x08891a8c) runs with s2 = entry index.
KIT_ENTRIES(text_layer_draw, inner(0x08891a8c));
KIT_BODY(text_layer_draw) {
  KIT_BEGIN(text_layer_draw);
  KIT_FRAME_OPEN(FRAME16_RA_S0_S1_S2);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::sext8(reg(R_A1) & 0xFF);
  if (reg(R_S1) < TEXT_SYSTEM_LAYERS) {  // unsigned: a negative layer is out of range too
    if (psp_load_u8(reg(R_S0) + TEXT_SYSTEM_ENTRY_COUNTS + reg(R_S1)) != 0) {
      store8(reg(R_S0) + TEXT_SYSTEM_DRAW_LAYER, reg(R_S1));
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(1, glyph_frame_prepare);
      reg(R_S2) = 0;
      KIT_LABEL(0x08891a8c);
      while (reg(R_S2) < psp_load_u8(reg(R_S0) + TEXT_SYSTEM_ENTRY_COUNTS + reg(R_S1))) {
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = psp_load_u32(reg(R_S0) + TEXT_SYSTEM_QUEUES + 4 * reg(R_S1)) + TEXT_ENTRY_SIZE * reg(R_S2);
        KIT_CALL_NOADDR(2, text_entry_draw);
        reg(R_S2) += 1;
      }
    }
    if (psp_load_u8(reg(R_S0) + TEXT_SYSTEM_ICON_COUNTS + reg(R_S1)) != 0) {
      store8(reg(R_S0) + TEXT_SYSTEM_DRAW_LAYER, reg(R_S1));
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(3, text_layer_chain);
      reg(R_A3) = reg(R_V0);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_S0) + TEXT_SYSTEM_ICONS + TEXT_SYSTEM_ICON_LIST_BYTES * reg(R_S1);
      reg(R_A2) = psp_load_u8(reg(R_S0) + TEXT_SYSTEM_ICON_COUNTS + reg(R_S1));
      KIT_CALL_NOADDR(4, text_icons_draw);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(5, text_layer_end_hook);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08891b14 text_frame_draw: a0 = TextSystem (s0). 16-byte frame, ra +12, s0 +8, s1 +4. The
// layer loop (0x08891b30) runs with s1 = layer.
KIT_ENTRIES(text_frame_draw, inner(0x08891b30));
KIT_BODY(text_frame_draw) {
  KIT_BEGIN(text_frame_draw);
  KIT_FRAME_OPEN(FRAME16_RA_S0_S1);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;
  KIT_LABEL(0x08891b30);
  while (reg(R_S1) < TEXT_SYSTEM_LAYERS) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(1, text_layer_draw);
    reg(R_S1) += 1;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
