// A text panel's set-up and drawing: the text measured line by line and the frame centred on
// the screen around it, then each frame the frame, the lines and, by style, the blinking prompt
// or the two highlighted choices. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/work_area.h"
#include "game_records/game_sub/text_panel.h"

namespace game::game_sub {

using kit::reg;

namespace {

// Both routines: a 256-byte working buffer at +16 and the "%s" format at +272 through which
// every line is printed, so that a text is never read as a format; s0 the panel, s1 the walk,
// s2 the widest line (init) or the line's y (draw), s3 the lines (init) or a width (draw),
// s4 a line's start; s0..s4 +276..+292, ra +296.
constexpr u32 FRAME = 304;
constexpr u32 FRAME_BUFFER = 16;
constexpr u32 BUFFER_BYTES = 256;
constexpr u32 PLAIN_FORMAT = 272;
constexpr u32 LINE_FEED = 10;
constexpr u32 FLAG_BACKDROP = 0x80;
constexpr u32 FLAG_TIMED = 0x40;
constexpr u32 STYLE_MASK = 0x3F;
constexpr u32 STYLE_BLINKING = 1;
constexpr u32 STYLE_PROMPT = 2;
constexpr u32 STYLE_QUESTION = 3;
constexpr u32 TIMED_DRAWS = 16;
constexpr u32 QUESTION_COLUMNS = 14;
constexpr u32 BLINK_PERIOD = 40;
constexpr u32 BLINK_SHOWN = 21;
constexpr u32 CENTRE_X = 240;
constexpr u32 CENTRE_Y = 136;
constexpr u32 PANEL_LAYER = 13;
constexpr u32 TEXT_LAYER = 4;
constexpr u32 BACKDROP_KIND = 14;
constexpr u32 ATTR_CHOSEN = 6;
constexpr u32 ATTR_OTHER = 10;
constexpr u32 PROMPT_BLINK = 0x20;

u32 panel(u32 field) { return kit::add(reg(R_S0), field); }
u32 panel_u8(u32 field) { return psp_load_u8(panel(field)); }
u32 panel_s16(u32 field) { return kit::sext16(psp_load_u16(panel(field))); }
u32 stack(u32 offset) { return kit::add(reg(R_SP), offset); }
u32 signed_max(u32 a, u32 b) { return kit::slt(a, b) ? b : a; }
// Copies the text at FROM, up to END or COUNT bytes, into the working buffer, terminated.
void to_buffer(u32 from, u32 count) {
  u32 k = 0;
  for (; k < count && k + 1 < BUFFER_BYTES; ++k) psp_store_u8(stack(FRAME_BUFFER + k), psp_load_u8(kit::add(from, k)));
  psp_store_u8(stack(FRAME_BUFFER + k), 0);
}
u32 length(u32 at) {
  u32 n = 0;
  while (psp_load_u8(kit::add(at, n)) != 0) n = kit::add(n, 1);
  return n;
}
// The offset of the next line feed or terminator from AT.
u32 line_length(u32 at) {
  u32 n = 0;
  for (u32 c; (c = psp_load_u8(kit::add(at, n))) != 0 && c != LINE_FEED;) n = kit::add(n, 1);
  return n;
}
void set_plain_format() {
  psp_store_u8(stack(PLAIN_FORMAT), '%');
  psp_store_u8(stack(PLAIN_FORMAT + 1), 's');
  psp_store_u8(stack(PLAIN_FORMAT + 2), 0);
}

}  // namespace

constexpr kit::frame_layout PANEL_FRAME{
    FRAME, {{R_RA, 296}, {R_S4, 292}, {R_S3, 288}, {R_S2, 284}, {R_S1, 280}, {R_S0, 276}}};

// 0x09c2b730 text_panel_init: a0 the panel, a1 the flags (0x80 backdrop, 0x40 timed, the rest the
// style), a2 the text, a3 the glyph size. Fills the panel and shows it; with a text, measures
// its lines (a line longer than the working buffer is measured by its first 255 bytes) and
// centres the frame on the screen.
KIT_BODY(text_panel_init) {
  KIT_BEGIN(text_panel_init);
  KIT_FRAME_OPEN(PANEL_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) &= 0xFF;
  reg(R_A3) &= 0xFF;
  psp_store_u8(panel(TEXT_PANEL_BACKDROP), (reg(R_A1) & FLAG_BACKDROP) != 0 ? 1 : 0);
  psp_store_u8(panel(TEXT_PANEL_TIMED), (reg(R_A1) & FLAG_TIMED) != 0 ? 1 : 0);
  psp_store_u16(panel(TEXT_PANEL_TIME_LEFT), (reg(R_A1) & FLAG_TIMED) != 0 ? TIMED_DRAWS : 0);
  psp_store_u8(panel(TEXT_PANEL_STYLE), reg(R_A1) & STYLE_MASK);
  psp_store_u32(panel(TEXT_PANEL_TEXT), reg(R_A2));
  psp_store_u8(panel(TEXT_PANEL_GLYPH_SIZE), reg(R_A3));
  psp_store_u8(panel(TEXT_PANEL_MARGIN), kit::mul(reg(R_A3), 3) & 0xFF);
  psp_store_u16(panel(TEXT_PANEL_BLINK_COUNTER), 0);
  psp_store_u8(panel(TEXT_PANEL_CURSOR), 0);
  psp_store_u8(panel(TEXT_PANEL_PROMPT_SHOWN), 1);
  psp_store_u8(panel(TEXT_PANEL_VISIBLE), 1);
  if (reg(R_A2) == 0) goto leave;
  reg(R_S1) = reg(R_A2);
  reg(R_S2) = 0;
  reg(R_S3) = 0;
  if (psp_load_u8(reg(R_S1)) != 0) {
    for (;;) {
      reg(R_S4) = line_length(reg(R_S1));
      reg(R_S3) = kit::add(reg(R_S3), 1);
      to_buffer(reg(R_S1), reg(R_S4));
      KIT_CALL_NOADDR_WITH(1, eboot::text_escaped_width, text_system(), stack(FRAME_BUFFER));
      reg(R_S2) = signed_max(reg(R_S2), reg(R_V0));
      reg(R_S1) = kit::add(reg(R_S1), reg(R_S4));
      if (psp_load_u8(reg(R_S1)) == 0) break;
      reg(R_S1) = kit::add(reg(R_S1), 1);
      if (psp_load_u8(reg(R_S1)) == 0) break;
    }
  }
  if (panel_u8(TEXT_PANEL_STYLE) == STYLE_QUESTION) {
    reg(R_S2) = signed_max(reg(R_S2), QUESTION_COLUMNS);
    reg(R_S3) = kit::add(reg(R_S3), 2);
  } else if (panel_u8(TEXT_PANEL_STYLE) == STYLE_PROMPT) {
    reg(R_A0) = game_state();
    reg(R_A1) = psp_load_u16(FIXED_MESSAGE_ID);
    KIT_CALL_NOADDR(2, eboot::game_data_table0_record);
    reg(R_A1) = reg(R_V0);
    reg(R_A0) = text_system();
    KIT_CALL_NOADDR(3, eboot::text_escaped_width);
    reg(R_S2) = signed_max(reg(R_S2), reg(R_V0));
    reg(R_S3) = kit::add(reg(R_S3), 2);
  }
  {
    const u32 size = panel_u8(TEXT_PANEL_GLYPH_SIZE);
    const u32 margin = panel_u8(TEXT_PANEL_MARGIN);
    const u32 spread = kit::mul(size, reg(R_S2));
    psp_store_u16(panel(TEXT_PANEL_TEXT_X),
                  kit::sub(CENTRE_X, kit::sra(kit::add(spread, kit::srl(kit::sra(spread, 31), 30)), 2)) & 0xFFFF);
    psp_store_u16(panel(TEXT_PANEL_BOX_W), kit::add(kit::mul(kit::srl(size, 1), reg(R_S2)), margin) & 0xFFF8);
    psp_store_u16(panel(TEXT_PANEL_BOX_H), kit::add(kit::mul(size, reg(R_S3)), margin) & 0xFFFF);
    psp_store_u16(panel(TEXT_PANEL_BOX_X), kit::sub(CENTRE_X, kit::srl(psp_load_u16(panel(TEXT_PANEL_BOX_W)), 1)) & 0xFFFF);
    psp_store_u16(panel(TEXT_PANEL_BOX_Y), kit::sub(CENTRE_Y, kit::srl(psp_load_u16(panel(TEXT_PANEL_BOX_H)), 1)) & 0xFFFF);
  }
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}

// Prints the working buffer at (X, s2) through the plain format with ROUTINE; N numbers two
// calls (N0, N1).
#define PANEL_PRINT(N, X, ROUTINE)                      \
  reg(R_A0) = text_system();                            \
  reg(R_A1) = (X);                                      \
  reg(R_A2) = reg(R_S2);                                \
  KIT_CALL_NOADDR(N##0, eboot::text_set_position);      \
  reg(R_A0) = text_system();                            \
  reg(R_A1) = stack(PLAIN_FORMAT);                      \
  reg(R_A2) = stack(FRAME_BUFFER);                      \
  KIT_CALL_NOADDR(N##1, eboot::ROUTINE)

// The game-data text whose id is at ID_AT into the working buffer; N numbers the call.
#define PANEL_RECORD_TEXT(N, ID_AT)                      \
  reg(R_A0) = game_state();                              \
  reg(R_A1) = psp_load_u16(ID_AT);                       \
  KIT_CALL_NOADDR(N, eboot::game_data_table0_record);    \
  to_buffer(reg(R_V0), length(reg(R_V0)))

// 0x09c2b278 text_panel_draw: a0 the panel. One frame of a shown panel: blink and time-out
// counters, the frame (with the backdrop), the lines (at most the first 255 bytes of the text)
// and the style's prompt or choices.
KIT_BODY(text_panel_draw) {
  KIT_BEGIN(text_panel_draw);
  KIT_FRAME_OPEN(PANEL_FRAME);
  reg(R_S0) = reg(R_A0);
  if (panel_u8(TEXT_PANEL_VISIBLE) == 0) goto leave;
  set_plain_format();
  {
    const u32 blink = kit::add(panel_s16(TEXT_PANEL_BLINK_COUNTER), 1);
    psp_store_u16(panel(TEXT_PANEL_BLINK_COUNTER), blink == BLINK_PERIOD ? 0 : blink & 0xFFFF);
  }
  if (panel_u8(TEXT_PANEL_TIMED) != 0) {
    if (panel_s16(TEXT_PANEL_TIME_LEFT) != 0)
      psp_store_u16(panel(TEXT_PANEL_TIME_LEFT), kit::sub(panel_s16(TEXT_PANEL_TIME_LEFT), 1) & 0xFFFF);
    if (panel_s16(TEXT_PANEL_TIME_LEFT) == 0) psp_store_u8(panel(TEXT_PANEL_VISIBLE), 0);
  }
  psp_store_u8(psp_load_u32(MENU_CONTEXT_PTR) + MENU_CONTEXT_DRAW_LAYER, PANEL_LAYER);
  reg(R_A0) = text_system();
  reg(R_A1) = TEXT_LAYER;
  KIT_CALL_NOADDR(1, eboot::text_set_layer);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  KIT_CALL_NOADDR(2, eboot::ui_emit_2d_state);
  KIT_CALL_NOADDR_WITH(3, eboot::text_set_attr_302, text_system(), 0);
  if (panel_u8(TEXT_PANEL_BACKDROP) != 0) {
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = BACKDROP_KIND;
    KIT_CALL_NOADDR(4, eboot::ge_texfilter_draw_by_kind);
  }
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = psp_load_u16(panel(TEXT_PANEL_BOX_X));
  reg(R_A2) = psp_load_u16(panel(TEXT_PANEL_BOX_Y));
  reg(R_A3) = psp_load_u16(panel(TEXT_PANEL_BOX_W));
  reg(R_T0) = psp_load_u16(panel(TEXT_PANEL_BOX_H));
  reg(R_T1) = 255;
  KIT_CALL_NOADDR(5, eboot::ui_window_frame_draw);
  if (panel_u8(TEXT_PANEL_STYLE) == STYLE_BLINKING && !kit::slt(panel_s16(TEXT_PANEL_BLINK_COUNTER), BLINK_SHOWN)) goto leave;
  if (psp_load_u32(panel(TEXT_PANEL_TEXT)) == 0) goto leave;
  reg(R_A0) = text_system();
  reg(R_A1) = panel_u8(TEXT_PANEL_GLYPH_SIZE);
  reg(R_A2) = panel_u8(TEXT_PANEL_GLYPH_SIZE);
  KIT_CALL_NOADDR(6, eboot::text_set_attr_pair);
  reg(R_S2) = kit::add(psp_load_u16(panel(TEXT_PANEL_BOX_Y)), kit::srl(panel_u8(TEXT_PANEL_MARGIN), 1)) & 0xFFFF;
  if (psp_load_u8(psp_load_u32(panel(TEXT_PANEL_TEXT))) != 0) {
    to_buffer(psp_load_u32(panel(TEXT_PANEL_TEXT)), length(psp_load_u32(panel(TEXT_PANEL_TEXT))));
    reg(R_S1) = stack(FRAME_BUFFER);
    for (;;) {
      // Each line is cut out of the working buffer where its line feed stands.
      reg(R_S4) = reg(R_S1);
      reg(R_S1) = kit::add(reg(R_S1), line_length(reg(R_S1)));
      reg(R_S3) = psp_load_u8(reg(R_S1));
      psp_store_u8(reg(R_S1), 0);
      reg(R_A0) = text_system();
      reg(R_A1) = panel_s16(TEXT_PANEL_TEXT_X);
      reg(R_A2) = reg(R_S2);
      KIT_CALL_NOADDR(7, eboot::text_set_position);
      reg(R_A0) = text_system();
      reg(R_A1) = stack(PLAIN_FORMAT);
      reg(R_A2) = reg(R_S4);
      KIT_CALL_NOADDR(8, eboot::text_printf_layout_noxy);
      if (reg(R_S3) == 0) break;
      reg(R_S2) = kit::add(reg(R_S2), panel_u8(TEXT_PANEL_GLYPH_SIZE)) & 0xFFFF;
      reg(R_S1) = kit::add(reg(R_S1), 1);
      if (psp_load_u8(reg(R_S1)) == 0) break;
    }
  }
  reg(R_S2) = kit::add(reg(R_S2), kit::sll(panel_u8(TEXT_PANEL_GLYPH_SIZE), 1)) & 0xFFFF;
  if (panel_u8(TEXT_PANEL_STYLE) == STYLE_PROMPT) {
    if (panel_u8(TEXT_PANEL_PROMPT_SHOWN) != 0 &&
        (psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FRAME_COUNTER) & PROMPT_BLINK) != 0) {
      PANEL_RECORD_TEXT(9, FIXED_MESSAGE_ID);
      reg(R_A0) = game_state();
      reg(R_A1) = stack(FRAME_BUFFER);
      reg(R_A2) = CENTRE_X;
      reg(R_A3) = panel_u8(TEXT_PANEL_GLYPH_SIZE);
      KIT_CALL_NOADDR(10, eboot::text_x_centered);
      reg(R_S3) = kit::sext16(reg(R_V0) & 0xFFFF);
      KIT_CALL_NOADDR_WITH(11, eboot::text_set_attr_302, text_system(), ATTR_CHOSEN);
      PANEL_PRINT(12, reg(R_S3), text_printf_layout_noxy);
    }
  } else if (panel_u8(TEXT_PANEL_STYLE) == STYLE_QUESTION && panel_u8(TEXT_PANEL_PROMPT_SHOWN) != 0) {
    PANEL_RECORD_TEXT(13, FIRST_CHOICE_TEXT);
    reg(R_A0) = text_system();
    reg(R_A1) = stack(FRAME_BUFFER);
    KIT_CALL_NOADDR(14, eboot::text_string_width);
    reg(R_S3) = reg(R_V0);
    {
      const u32 size = panel_u8(TEXT_PANEL_GLYPH_SIZE);
      const u32 spread = kit::mul(reg(R_S3), size);
      reg(R_S1) = kit::sub(kit::sub(CENTRE_X, size), kit::sra(kit::add(spread, kit::srl(spread, 31)), 1)) & 0xFFFF;
    }
    KIT_CALL_NOADDR_WITH(15, eboot::text_set_attr_302, text_system(),
                         panel_u8(TEXT_PANEL_CURSOR) == 0 ? ATTR_CHOSEN : ATTR_OTHER);
    PANEL_PRINT(16, kit::sext16(reg(R_S1)), text_printf_here);
    if (panel_u8(TEXT_PANEL_CURSOR) == 0) {
      KIT_CALL_NOADDR_WITH(17, eboot::ui_pulse_rect_draw, psp_load_u32(MENU_CONTEXT_PTR),
                           kit::sub(((reg(R_S1))), kit::srl(panel_u8(TEXT_PANEL_GLYPH_SIZE), 1)) & 0xFFFF,
                           kit::sub(reg(R_S2), 2) & 0xFFFF,
                           kit::mul(kit::srl(panel_u8(TEXT_PANEL_GLYPH_SIZE), 1), kit::add(reg(R_S3), 2)) & 0xFFFF,
                           kit::add(panel_u8(TEXT_PANEL_GLYPH_SIZE), 4) & 0xFFFF, 0, 128, 0);
    }
    PANEL_RECORD_TEXT(18, SECOND_CHOICE_TEXT);
    reg(R_S1) = kit::add(CENTRE_X, panel_u8(TEXT_PANEL_GLYPH_SIZE)) & 0xFFFF;
    KIT_CALL_NOADDR_WITH(19, eboot::text_set_attr_302, text_system(),
                         panel_u8(TEXT_PANEL_CURSOR) != 0 ? ATTR_CHOSEN : ATTR_OTHER);
    PANEL_PRINT(20, reg(R_S1), text_printf_here);
    if (panel_u8(TEXT_PANEL_CURSOR) != 0) {
      reg(R_A0) = text_system();
      reg(R_A1) = stack(FRAME_BUFFER);
      KIT_CALL_NOADDR(21, eboot::text_string_width);
      reg(R_S3) = reg(R_V0);
      KIT_CALL_NOADDR_WITH(22, eboot::ui_pulse_rect_draw, psp_load_u32(MENU_CONTEXT_PTR),
                           kit::sub(((reg(R_S1))), kit::srl(panel_u8(TEXT_PANEL_GLYPH_SIZE), 1)) & 0xFFFF,
                           kit::sub(reg(R_S2), 2) & 0xFFFF,
                           kit::mul(kit::srl(panel_u8(TEXT_PANEL_GLYPH_SIZE), 1), kit::add(reg(R_S3), 2)) & 0xFFFF,
                           kit::add(panel_u8(TEXT_PANEL_GLYPH_SIZE), 4) & 0xFFFF, 0, 128, 0);
    }
  }
leave:
  KIT_FRAME_RETURN();
  KIT_END();
}
#undef PANEL_RECORD_TEXT
#undef PANEL_PRINT

}  // namespace game::game_sub
