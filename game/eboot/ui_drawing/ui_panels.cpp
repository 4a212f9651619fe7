// The list windows of the menus: UiListPanel records built from their compact templates and
// drawn with box, title, cursor bar, separators and rows of message texts from one of seven
// sources; the message window and the page number of a panel; and the party list window.
#include "game/kit/prelude.h"

#include "game/eboot/loader_3d/menu_context.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/eboot/ui_drawing/ui_frame.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_record.h"
#include "game_records/eboot/ui_list_panel.h"

namespace game::eboot {

using kit::reg;

namespace {

u32 h16(u32 at) { return psp_load_u16(at); }
u32 s16(u32 at) { return kit::sext16(psp_load_u16(at)); }

}  // namespace

// 0x0882fa24 ui_layout_copy_offset: a0 the UiListPanel to fill, a1 its UiListPanelTemplate,
// a2 title flag, a3 dx, t0 dy; the panel moved by (dx, dy), sized from the glyph size and the
// column and row counts, with its row text, cursor and title placed.
KIT_BODY(ui_layout_copy_offset) {
  KIT_ENTER(ui_layout_copy_offset);
  {
    const u32 p = reg(R_A0), t = reg(R_A1);
    const u32 title = reg(R_A2) != 0 ? 1 : 0;
    const u32 x = (psp_load_u16(t) + kit::sext16(reg(R_A3) & 0xFFFF)) & 0xFFFF;
    const u32 y = (psp_load_u16(t + 2) + kit::sext16(reg(R_T0) & 0xFFFF)) & 0xFFFF;
    const u32 gw = psp_load_u8(t + 4), gh = psp_load_u8(t + 5);
    psp_store_u16(p + UI_LIST_PANEL_X, static_cast<u16>(x));
    psp_store_u16(p + UI_LIST_PANEL_Y, static_cast<u16>(y));
    for (u32 i = 0; i < 4; ++i) psp_store_u8(p + UI_LIST_PANEL_GLYPH_WIDTH + i, static_cast<u8>(psp_load_u8(t + 4 + i)));
    psp_store_u16(p + UI_LIST_PANEL_ROW_COUNT, static_cast<u16>(psp_load_u16(t + 10)));
    psp_store_u32(p + UI_LIST_PANEL_ROW_LIST, psp_load_u32(t + 12));
    psp_store_u32(p + UI_LIST_PANEL_COLOUR, psp_load_u32(t + 16));
    const u32 width = (kit::sra(kit::mul(gw, psp_load_u16(t + 8)), 1) + 23) & 0x7FF8;
    psp_store_u16(p + UI_LIST_PANEL_WIDTH, static_cast<u16>(width));
    psp_store_u16(p + UI_LIST_PANEL_HEIGHT, static_cast<u16>(kit::mul(gh + 2, psp_load_u16(t + 10) + title) + 16));
    psp_store_u16(p + UI_LIST_PANEL_TEXT_X, static_cast<u16>(x + 8));
    const u32 first = y + (title != 0 ? 25 : 10);
    psp_store_u16(p + UI_LIST_PANEL_FIRST_LINE, static_cast<u16>(first));
    psp_store_u16(p + UI_LIST_PANEL_LINE_PITCH, static_cast<u16>(gh + 2));
    psp_store_u16(p + UI_LIST_PANEL_CURSOR_X, static_cast<u16>(x + 6));
    psp_store_u16(p + UI_LIST_PANEL_CURSOR_Y, static_cast<u16>(first - 2));
    psp_store_u16(p + UI_LIST_PANEL_CURSOR_WIDTH, static_cast<u16>(width - 12));
    psp_store_u16(p + UI_LIST_PANEL_CURSOR_HEIGHT, static_cast<u16>(gh + 3));
    psp_store_u16(p + UI_LIST_PANEL_TITLE_X, static_cast<u16>(x + 8));
    psp_store_u16(p + UI_LIST_PANEL_TITLE_Y, static_cast<u16>(y + 7));
  }
  KIT_RETURN();
}

// 0x0882f580 ui_list_panel_draw: a0 MenuContext, a1 UiListPanel, a2 title (0 = none), a3 the
// selected row (negative: no cursor), t0 box alpha, t1 row text source. The box by the kind's
// block (the table at 0x08930b60, kinds 0 to 6), the text attributes, the title band and text,
// the cursor (the glow bar for kind 6, the pulsing rectangle otherwise), the separators of kinds
// 2 and 3, then the rows, each text from the source's block (the table at 0x08930b44).
// Frame 64: the fill's stack word at +0, the row text at +16, s0 +20 .. s7 +48, fp +52, ra +56;
// s0 = the context, s1 = the panel, s2 = the title, s3 = the selected row, s4 = the alpha,
// s5 = the source, s6 = the row (the separators' count), s7 = x, fp = y.
namespace {
constexpr u32 LIST_FRAME = 64, LIST_TEXT = 16, LIST_S0 = 20, LIST_FP = 52, LIST_RA = 56;
}
#define PANEL reg(R_S1)
// The row text lookups: a0 = the object word at OBJECT, a1 = the row's id.
#define ROW_SOURCE(ENTRY, N, OBJECT, LOOKUP)                       \
  KIT_LABEL(ENTRY);                                                \
  reg(R_A0) = psp_load_u32(OBJECT);                                \
  reg(R_A1) = h16(psp_load_u32(PANEL + UI_LIST_PANEL_ROW_LIST) + 2 * reg(R_S6)); \
  KIT_CALL_NOADDR(N, LOOKUP);                                      \
  psp_store_u32(reg(R_SP) + LIST_TEXT, reg(R_V0));                 \
  goto joined
KIT_ENTRIES(ui_list_panel_draw, inner(0x0882f5ec), inner(0x0882f60c), inner(0x0882f624), inner(0x0882f7c8),
            inner(0x0882f800), inner(0x0882f804), inner(0x0882f828), inner(0x0882f868), inner(0x0882f87c),
            inner(0x0882f890), inner(0x0882f8a4), inner(0x0882f8b8), inner(0x0882f8cc), inner(0x0882f8e0),
            inner(0x0882f8e8), inner(0x0882f8ec), inner(0x0882f978), inner(0x0882f97c));
KIT_BODY(ui_list_panel_draw) {
  KIT_BEGIN(ui_list_panel_draw);
  kit::frame_open(LIST_FRAME);
  kit::save(R_RA, LIST_RA);
  kit::save(R_FP, LIST_FP);
  ui_save_range(R_S0, R_S7, LIST_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_S4) = reg(R_T0);
  reg(R_S5) = reg(R_T1);
  {
    const u32 kind = psp_load_u8(PANEL + UI_LIST_PANEL_KIND) & 15;
    if (kind < 7) KIT_JUMP(psp_load_u32(PANEL_BOXES + 4 * kind));
  }
  goto attributes;
  KIT_LABEL(0x0882f5ec);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = h16(PANEL + UI_LIST_PANEL_X);
  reg(R_A2) = h16(PANEL + UI_LIST_PANEL_Y);
  reg(R_A3) = h16(PANEL + UI_LIST_PANEL_WIDTH);
  reg(R_T0) = h16(PANEL + UI_LIST_PANEL_HEIGHT);
  reg(R_T1) = reg(R_S4);
  KIT_CALL_NOADDR(1, ui_text_box_draw_set64);
  goto attributes;
  KIT_LABEL(0x0882f60c);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = h16(PANEL + UI_LIST_PANEL_X);
  reg(R_A2) = h16(PANEL + UI_LIST_PANEL_Y);
  reg(R_A3) = h16(PANEL + UI_LIST_PANEL_WIDTH);
  reg(R_T0) = h16(PANEL + UI_LIST_PANEL_HEIGHT);
  reg(R_T1) = reg(R_S4);
  KIT_CALL_NOADDR(2, ui_text_box_draw_set158);
attributes:
  KIT_LABEL(0x0882f624);
  reg(R_A0) = text_system();
  reg(R_A1) = psp_load_u8(PANEL + UI_LIST_PANEL_GLYPH_WIDTH);
  reg(R_A2) = psp_load_u8(PANEL + UI_LIST_PANEL_GLYPH_HEIGHT);
  KIT_CALL_NOADDR(3, text_set_attr_pair);
  reg(R_A0) = text_system();
  reg(R_A1) = kit::sext8(psp_load_u8(PANEL + UI_LIST_PANEL_TEXT_COLOUR));
  KIT_CALL_NOADDR(4, text_set_attr_302);
  if (reg(R_S2) != 0) {
    psp_store_u32(reg(R_SP), 56);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = (h16(PANEL + UI_LIST_PANEL_X) + 6) & 0xFFFF;
    reg(R_A2) = (h16(PANEL + UI_LIST_PANEL_Y) + 6) & 0xFFFF;
    reg(R_A3) = (h16(PANEL + UI_LIST_PANEL_WIDTH) - 12) & 0xFFFF;
    reg(R_T0) = (s16(PANEL + UI_LIST_PANEL_TITLE_Y) - h16(PANEL + UI_LIST_PANEL_Y) + psp_load_u8(PANEL + UI_LIST_PANEL_GLYPH_HEIGHT) - 6) & 0xFFFF;
    reg(R_T1) = 255;
    reg(R_T2) = 255;
    reg(R_T3) = 255;
    KIT_CALL_NOADDR(5, ui_fill_rect_8888);
    reg(R_A0) = text_system();
    reg(R_A1) = s16(PANEL + UI_LIST_PANEL_TITLE_X);
    reg(R_A2) = s16(PANEL + UI_LIST_PANEL_TITLE_Y);
    reg(R_A3) = UI_FORMAT_ONE_STRING;
    reg(R_T0) = reg(R_S2);
    KIT_CALL_NOADDR(6, text_printf_layout);
  }
  if (kit::slt(reg(R_S3), 0) == 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = h16(PANEL + UI_LIST_PANEL_CURSOR_X);
    reg(R_A2) = kit::sext16((h16(PANEL + UI_LIST_PANEL_CURSOR_Y) + kit::mul(reg(R_S3), h16(PANEL + UI_LIST_PANEL_LINE_PITCH))) & 0xFFFF);
    reg(R_A3) = h16(PANEL + UI_LIST_PANEL_CURSOR_WIDTH);
    reg(R_T0) = h16(PANEL + UI_LIST_PANEL_CURSOR_HEIGHT);
    if ((psp_load_u8(PANEL + UI_LIST_PANEL_KIND) & 15) == 6) {
      reg(R_T1) = psp_load_u8(PANEL + UI_LIST_PANEL_COLOUR + 2);
      reg(R_T2) = psp_load_u8(PANEL + UI_LIST_PANEL_COLOUR + 1);
      reg(R_T3) = psp_load_u8(PANEL + UI_LIST_PANEL_COLOUR);
      KIT_CALL_NOADDR(7, ui_glow_bar_pulse_draw);
    } else {
      reg(R_T1) = psp_load_u32(PANEL + UI_LIST_PANEL_COLOUR);
      KIT_CALL_NOADDR(8, ui_pulse_rect_draw);
    }
  }
  if ((psp_load_u8(PANEL + UI_LIST_PANEL_KIND) & 15) - 2 < 2) {
    if (reg(R_S2) != 0) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = (h16(PANEL + UI_LIST_PANEL_X) + 6) & 0xFFFF;
      reg(R_A2) = (s16(PANEL + UI_LIST_PANEL_TITLE_Y) + psp_load_u8(PANEL + UI_LIST_PANEL_GLYPH_HEIGHT)) & 0xFFFF;
      reg(R_A3) = (h16(PANEL + UI_LIST_PANEL_WIDTH) - 12) & 0xFFFF;
      reg(R_T0) = 2;
      reg(R_T1) = 128;
      reg(R_T2) = 128;
      reg(R_T3) = 128;
      KIT_CALL_NOADDR(9, ui_fill_rect);
    }
    reg(R_FP) = kit::sext16((h16(PANEL + UI_LIST_PANEL_FIRST_LINE) + psp_load_u8(PANEL + UI_LIST_PANEL_GLYPH_HEIGHT)) & 0xFFFF);
    reg(R_S6) = h16(PANEL + UI_LIST_PANEL_ROW_COUNT);
    if (kit::slt(reg(R_S6), 2) == 0) {
      reg(R_S6) -= 1;
      do {
        KIT_LABEL(0x0882f7c8);
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = (h16(PANEL + UI_LIST_PANEL_X) + 8) & 0xFFFF;
        reg(R_A2) = reg(R_FP);
        reg(R_A3) = (h16(PANEL + UI_LIST_PANEL_WIDTH) - 16) & 0xFFFF;
        reg(R_T0) = 1;
        reg(R_T1) = 128;
        reg(R_T2) = 128;
        reg(R_T3) = 128;
        KIT_CALL_NOADDR(10, ui_fill_rect);
        reg(R_FP) = kit::sext16((reg(R_FP) + s16(PANEL + UI_LIST_PANEL_LINE_PITCH)) & 0xFFFF);
        reg(R_S6) -= 1;
      } while (reg(R_S6) != 0);
    }
  }
  KIT_LABEL(0x0882f800);
  reg(R_V0) = psp_load_u32(PANEL + UI_LIST_PANEL_ROW_LIST);
  KIT_LABEL(0x0882f804);
  if (reg(R_V0) == 0 || kit::slt(h16(PANEL + UI_LIST_PANEL_ROW_COUNT), 1) != 0) goto done;
  reg(R_S7) = s16(PANEL + UI_LIST_PANEL_TEXT_X);
  reg(R_FP) = s16(PANEL + UI_LIST_PANEL_FIRST_LINE);
  reg(R_S6) = 0;
  for (;;) {
    KIT_LABEL(0x0882f828);
    if (h16(psp_load_u32(PANEL + UI_LIST_PANEL_ROW_LIST) + 2 * reg(R_S6)) == 0xFFFF) goto done;
    if (reg(R_S5) < 7) KIT_JUMP(psp_load_u32(PANEL_SOURCES + 4 * reg(R_S5)));
    goto joined;
    ROW_SOURCE(0x0882f868, 11, GAME_STATE_PTR, game_data_table0_record);
    ROW_SOURCE(0x0882f87c, 12, 0x09B22D70, lobby_task::lobby_msg_text);
    ROW_SOURCE(0x0882f890, 13, 0x09A44C5C, game_task::task_msg_entry0_lookup);
    ROW_SOURCE(0x0882f8a4, 14, 0x09A44C5C, game_task::data_block_entry_lookup);
    ROW_SOURCE(0x0882f8b8, 15, 0x09B22D70, lobby_task::lobby_msg_text_t3);
    ROW_SOURCE(0x0882f8cc, 16, 0x09A4F068, arcade_task::arcade_msg_text);
    KIT_LABEL(0x0882f8e0);
    psp_store_u32(reg(R_SP) + LIST_TEXT, psp_load_u32(psp_load_u32(PANEL + UI_LIST_PANEL_ROW_LIST) + 4 * reg(R_S6)));
  joined:
    KIT_LABEL(0x0882f8e8);
    reg(R_V1) = (psp_load_u8(PANEL + UI_LIST_PANEL_KIND) & 15) - 4;
    KIT_LABEL(0x0882f8ec);
    if (reg(R_V1) < 2) {  // kinds 4 and 5 centre each row
      reg(R_A0) = text_system();
      reg(R_A1) = psp_load_u32(reg(R_SP) + LIST_TEXT);
      KIT_CALL_NOADDR(17, text_string_width);
      reg(R_S7) = kit::sext16((((h16(PANEL + UI_LIST_PANEL_X) + (h16(PANEL + UI_LIST_PANEL_WIDTH) >> 1)) & 0xFFFF) -
                               (kit::mul(psp_load_u8(PANEL + UI_LIST_PANEL_GLYPH_WIDTH), reg(R_V0)) >> 2)) &
                              0xFFFF);
    }
    reg(R_A0) = text_system();
    reg(R_A1) = reg(R_S7);
    reg(R_A2) = reg(R_FP);
    reg(R_A3) = UI_FORMAT_ONE_STRING;
    reg(R_T0) = psp_load_u32(reg(R_SP) + LIST_TEXT);
    KIT_CALL_NOADDR(18, text_printf_layout);
    reg(R_FP) = kit::sext16((reg(R_FP) + s16(PANEL + UI_LIST_PANEL_LINE_PITCH)) & 0xFFFF);
    reg(R_S6) += 1;
    if (kit::slt(reg(R_S6), h16(PANEL + UI_LIST_PANEL_ROW_COUNT)) == 0) break;
  }
done:
  KIT_LABEL(0x0882f978);
  kit::restore(R_RA, LIST_RA);
  KIT_LABEL(0x0882f97c);
  ui_restore_range(R_S0, R_S7, LIST_S0);
  kit::restore(R_FP, LIST_FP);
  kit::frame_close(LIST_FRAME);
  KIT_RETURN();
  KIT_END();
}
#undef ROW_SOURCE
#undef PANEL

// 0x0882f9a8 ui_list_panel_template_draw: a0 MenuContext, a1 template, a2 title, a3 selected
// row, t0 box alpha, t1 text source; the panel built in the frame (at +16) and drawn. Frame 96:
// s0 +56 .. s5 +76, ra +80.
KIT_BODY(ui_list_panel_template_draw) {
  KIT_ENTER(ui_list_panel_template_draw);
  kit::frame_open(96);
  kit::save(R_RA, 80);
  ui_save_range(R_S0, R_S5, 56);
  reg(R_S0) = reg(R_A0);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_S4) = reg(R_T0);
  reg(R_S5) = reg(R_T1);
  reg(R_A0) = reg(R_SP) + 16;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(1, ui_layout_copy_offset);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_SP) + 16;
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = reg(R_S3);
  reg(R_T0) = reg(R_S4);
  reg(R_T1) = reg(R_S5);
  KIT_CALL_NOADDR(2, ui_list_panel_draw);
  ui_restore_range(R_S0, R_S5, 56);
  kit::restore(R_RA, 80);
  kit::frame_close(96);
  KIT_RETURN();
}

// 0x0882fc50 ui_text_line_draw: a0 MenuContext, a1 UiListPanel, a2 text (0 = box only), a3 box
// alpha; the box by the whole kind byte (0, 2: sprites 64; 1, 3: sprites 158; 4: the window
// frame), the text attributes and the text at the row position. Frame 16: s0 +0, s1 +4, s2 +8,
// ra +12; s0 = the context, s1 = the panel, s2 = the text.
#define LINE_BOX(N, ROUTINE)                 \
  reg(R_A0) = reg(R_S0);                     \
  reg(R_A1) = h16(reg(R_S1) + UI_LIST_PANEL_X);      \
  reg(R_A2) = h16(reg(R_S1) + UI_LIST_PANEL_Y);      \
  reg(R_T1) = reg(R_A3);                     \
  reg(R_A3) = h16(reg(R_S1) + UI_LIST_PANEL_WIDTH);      \
  reg(R_T0) = h16(reg(R_S1) + UI_LIST_PANEL_HEIGHT);      \
  KIT_CALL_NOADDR(N, ROUTINE)
KIT_BODY(ui_text_line_draw) {
  KIT_ENTER(ui_text_line_draw);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S2, 8);
  kit::save(R_S1, 4);
  kit::save(R_S0, 0);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  {
    const u32 kind = psp_load_u8(reg(R_S1) + UI_LIST_PANEL_KIND);
    if (kind == 0 || kind == 2) {
      LINE_BOX(1, ui_text_box_draw_set64);
    } else if (kind == 1 || kind == 3) {
      LINE_BOX(2, ui_text_box_draw_set158);
    } else if (kind == 4) {
      LINE_BOX(3, ui_window_frame_draw);
    }
  }
  reg(R_A0) = text_system();
  reg(R_A1) = psp_load_u8(reg(R_S1) + UI_LIST_PANEL_GLYPH_WIDTH);
  reg(R_A2) = psp_load_u8(reg(R_S1) + UI_LIST_PANEL_GLYPH_HEIGHT);
  KIT_CALL_NOADDR(4, text_set_attr_pair);
  reg(R_A0) = text_system();
  reg(R_A1) = psp_load_u8(reg(R_S1) + UI_LIST_PANEL_LINE_PITCH);
  KIT_CALL_NOADDR(5, text_set_attr_351);
  reg(R_A0) = text_system();
  reg(R_A1) = kit::sext8(psp_load_u8(reg(R_S1) + UI_LIST_PANEL_TEXT_COLOUR));
  KIT_CALL_NOADDR(6, text_set_attr_302);
  if (reg(R_S2) != 0) {
    reg(R_A0) = text_system();
    reg(R_A1) = s16(reg(R_S1) + UI_LIST_PANEL_TEXT_X);
    reg(R_A2) = s16(reg(R_S1) + UI_LIST_PANEL_FIRST_LINE);
    reg(R_A3) = UI_FORMAT_ONE_STRING;
    reg(R_T0) = reg(R_S2);
    KIT_CALL_NOADDR(7, text_printf_layout);
  }
  kit::restore(R_S0, 0);
  kit::restore(R_S1, 4);
  kit::restore(R_S2, 8);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
}
#undef LINE_BOX

// 0x0882fb38 ui_number_text_draw: a0 MenuContext, a1 UiListPanel, a2 index, a3 count (low
// 16 bits), t0 text colour, t1 arrow style (0 pulsing); "index + 1 / count" right-aligned 21
// pixels before the panel's right edge on its title line, and the arrows across the title line.
// Frame 64: the text's buffer at +16, s0 +48, s1 +52, s2 +56, ra +60; s0 = the context,
// s1 = the panel, s2 = the colour and style (colour in the low byte, style in the next).
KIT_BODY(ui_number_text_draw) {
  KIT_ENTER(ui_number_text_draw);
  kit::frame_open(64);
  kit::save(R_RA, 60);
  kit::save(R_S2, 56);
  kit::save(R_S1, 52);
  kit::save(R_S0, 48);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = (reg(R_T0) & 0xFF) | (reg(R_T1) & 0xFF) << 8;
  if ((reg(R_A3) & 0xFFFF) != 0) {
    reg(R_A3) &= 0xFFFF;
    reg(R_A2) = (reg(R_A2) & 0xFFFF) + 1;
    reg(R_A0) = reg(R_SP) + 16;
    reg(R_A1) = FORMAT_TWO_NUMBERS;
    KIT_CALL_NOADDR(1, sprintf);
    reg(R_A0) = text_system();
    reg(R_A1) = reg(R_SP) + 16;
    KIT_CALL_NOADDR(2, text_string_width);
    reg(R_A1) = kit::sext16((h16(reg(R_S1) + UI_LIST_PANEL_X) + h16(reg(R_S1) + UI_LIST_PANEL_WIDTH) -
                             kit::mul(psp_load_u8(reg(R_S1) + UI_LIST_PANEL_GLYPH_WIDTH) >> 1, reg(R_V0)) - 21) &
                            0xFFFF);
    reg(R_A0) = text_system();
    reg(R_A2) = s16(reg(R_S1) + UI_LIST_PANEL_TITLE_Y);
    reg(R_A3) = kit::sext8(reg(R_S2) & 0xFF);
    reg(R_T0) = UI_FORMAT_ONE_STRING;
    reg(R_T1) = reg(R_SP) + 16;
    KIT_CALL_NOADDR(3, text_printf_attr);
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = h16(reg(R_S1) + UI_LIST_PANEL_X);
  reg(R_A2) = s16(reg(R_S1) + UI_LIST_PANEL_TITLE_Y);
  reg(R_A3) = (h16(reg(R_S1) + UI_LIST_PANEL_WIDTH) - 14) & 0xFFFF;
  if ((reg(R_S2) & 0xFF00) == 0) {
    reg(R_T0) = 240;
    KIT_CALL_NOADDR(4, ui_highlight_bar_pulse_draw);
  } else {
    reg(R_T0) = 32;
    reg(R_T1) = 112;
    reg(R_T2) = 32;
    reg(R_T3) = 160;
    KIT_CALL_NOADDR(5, ui_highlight_bar_draw);
  }
  kit::restore(R_S0, 48);
  kit::restore(R_S1, 52);
  kit::restore(R_S2, 56);
  kit::restore(R_RA, 60);
  kit::frame_close(64);
  KIT_RETURN();
}

// 0x0882a8b8 session_peer_state_get: a0 passed on, a1 peer number; v0 = 3 when there is no such
// peer, else by its status byte +191: 5 gives 1, 0 gives 2, any other 0. Frame 16: ra +12.
KIT_BODY(session_peer_state_get) {
  KIT_ENTER(session_peer_state_get);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  KIT_CALL_NOADDR(1, session_peer_get);
  if (reg(R_V0) == 0) {
    reg(R_V0) = 3;
  } else {
    const u32 status = psp_load_u8(reg(R_V0) + 191);
    reg(R_V0) = status == 5 ? 1 : (status == 0 ? 2 : 0);
  }
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
}

// 0x08829b58 party_list_window_draw: a0 MenuContext, a1 template choice (0: 0x089386c0, else
// 0x089386d4). Window mode +1417: 0 the number box, 1 the list of the other players (the session
// peers in lobby mode, the party places but the local player's otherwise), other values nothing.
// Frame 128: the panel at +16, the four row names at +56, their colours at +72, s0 +80 ..
// s7 +108, ra +112; s0 = the context, s1 = the local player's place (4 in lobby mode), s2 = the
// row collected, s3 = the place or peer, s4 = the row drawn, s5 = x, s6 = y, s7 = the pitch.
namespace {
constexpr u32 PARTY_FRAME = 128, PARTY_PANEL = 16, PARTY_NAMES = 56, PARTY_COLOURS = 72, PARTY_S0 = 80,
              PARTY_RA = 112;
}  // namespace
KIT_ENTRIES(party_list_window_draw, inner(0x08829c18), inner(0x08829cd0), inner(0x08829d40), inner(0x08829d84),
            inner(0x08829e4c));
KIT_BODY(party_list_window_draw) {
  KIT_BEGIN(party_list_window_draw);
  kit::frame_open(PARTY_FRAME);
  kit::save(R_RA, PARTY_RA);
  ui_save_range(R_S0, R_S7, PARTY_S0);
  reg(R_S0) = reg(R_A0);
  {
    const u32 mode = psp_load_u8(reg(R_S0) + 1417);
    if (mode == 0) {
      const u32 value = psp_load_u8(reg(R_S0) + 1418);
      reg(R_A1) = 240;
      reg(R_A2) = 104;
      reg(R_A3) = value;
      reg(R_T0) = value + 1 - psp_load_u8(reg(R_S0) + 1419);
      reg(R_T1) = 0;
      KIT_CALL_NOADDR(1, ui_number_box_draw);
      goto done;
    }
    if (mode != 1) goto done;
  }
  reg(R_A0) = reg(R_SP) + PARTY_PANEL;
  reg(R_A1) = reg(R_A1) == 0 ? 0x089386C0 : 0x089386D4;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(2, ui_layout_copy_offset);
  if ((psp_load_u32(game_state() + GAME_STATE_FLAGS) & 1) != 0) {
    psp_store_u16(reg(R_SP) + PARTY_PANEL + UI_LIST_PANEL_ROW_COUNT, 3);
    psp_store_u16(reg(R_SP) + PARTY_PANEL + UI_LIST_PANEL_HEIGHT,
                  static_cast<u16>(3 * h16(reg(R_SP) + PARTY_PANEL + UI_LIST_PANEL_LINE_PITCH) + 16));
    reg(R_S3) = 0;
    do {
      KIT_LABEL(0x08829cd0);
      psp_store_u8(reg(R_SP) + PARTY_COLOURS + reg(R_S3), 0);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_S3);
      KIT_CALL_NOADDR(3, session_peer_state_get);
      if (reg(R_V0) == 0 || reg(R_V0) == 1) {
        if (reg(R_V0) == 1) psp_store_u8(reg(R_SP) + PARTY_COLOURS + reg(R_S3), 10);
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = reg(R_S3);
        KIT_CALL_NOADDR(4, session_peer_get);
        psp_store_u32(reg(R_SP) + PARTY_NAMES + 4 * reg(R_S3), reg(R_V0) + 8);
      } else {
        psp_store_u32(reg(R_SP) + PARTY_NAMES + 4 * reg(R_S3), 0);
      }
      reg(R_S3) += 1;
    } while (reg(R_S3) < 3);
    psp_store_u32(reg(R_SP) + PARTY_NAMES + 12, 0);
    reg(R_S1) = 4;
  } else {
    reg(R_S1) = psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX);
    reg(R_S2) = 0;
    reg(R_S3) = 0;
    do {
      KIT_LABEL(0x08829c18);
      if (reg(R_S3) != reg(R_S1)) {
        const u32 member = game_state() + GAME_STATE_PLAYER_RECORDS + PLAYER_RECORD_SIZE * reg(R_S3);
        const bool occupied = psp_load_u8(member + PLAYER_RECORD_IN_USE) != 0;
        psp_store_u32(reg(R_SP) + PARTY_NAMES + 4 * reg(R_S2),
                      occupied ? psp_load_u32(LOBBY_SESSION_PTR) + 3016 + 200 * reg(R_S3) : 0);
        psp_store_u8(reg(R_SP) + PARTY_COLOURS + reg(R_S2), 0);
        reg(R_S2) += 1;
      }
      reg(R_S3) += 1;
    } while (reg(R_S3) < 4);
    psp_store_u32(reg(R_SP) + PARTY_NAMES + 4 * reg(R_S2), 0);
    psp_store_u8(reg(R_SP) + PARTY_COLOURS + reg(R_S2), 0);
  }
  KIT_LABEL(0x08829d40);
  {
    u32 cursor = kit::sext8(psp_load_u8(reg(R_S0) + 1415));
    if (kit::slt(reg(R_S1), cursor) != 0) cursor -= 1;
    reg(R_A3) = cursor;
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_SP) + PARTY_PANEL;
  reg(R_A2) = 0;
  reg(R_T0) = 255;
  reg(R_T1) = 0;
  KIT_CALL_NOADDR(5, ui_list_panel_draw);
  if (kit::slt(h16(reg(R_SP) + PARTY_PANEL + UI_LIST_PANEL_ROW_COUNT), 1) != 0) goto done;
  reg(R_S5) = s16(reg(R_SP) + PARTY_PANEL + UI_LIST_PANEL_TEXT_X);
  reg(R_S6) = s16(reg(R_SP) + PARTY_PANEL + UI_LIST_PANEL_FIRST_LINE);
  reg(R_S7) = s16(reg(R_SP) + PARTY_PANEL + UI_LIST_PANEL_LINE_PITCH);
  reg(R_S4) = 0;
  do {
    KIT_LABEL(0x08829d84);
    reg(R_A0) = text_system();
    reg(R_A1) = psp_load_u8(reg(R_SP) + PARTY_COLOURS + reg(R_S4));
    KIT_CALL_NOADDR(6, text_set_attr_302);
    reg(R_A0) = text_system();
    if (psp_load_u32(reg(R_SP) + PARTY_NAMES + 4 * reg(R_S4)) != 0) {
      reg(R_A1) = 16;
      reg(R_A2) = 14;
      KIT_CALL_NOADDR(7, text_set_attr_pair);
      reg(R_A0) = text_system();
      reg(R_A1) = reg(R_S5);
      reg(R_A2) = reg(R_S6);
      reg(R_A3) = psp_load_u32(reg(R_SP) + PARTY_NAMES + 4 * reg(R_S4));
      KIT_CALL_NOADDR(8, text_put_wide_at);
    } else {
      reg(R_A1) = 14;
      reg(R_A2) = 14;
      KIT_CALL_NOADDR(9, text_set_attr_pair);
      reg(R_A0) = text_system();
      reg(R_A1) = reg(R_S5);
      reg(R_A2) = reg(R_S6);
      reg(R_A3) = psp_load_u32(EMPTY_ROW_TEXT_PTR);
      KIT_CALL_NOADDR(10, text_printf);
    }
    reg(R_S6) = kit::sext16((reg(R_S6) + reg(R_S7)) & 0xFFFF);
    reg(R_S4) += 1;
  } while (kit::slt(reg(R_S4), h16(reg(R_SP) + PARTY_PANEL + UI_LIST_PANEL_ROW_COUNT)) != 0);
done:
  KIT_LABEL(0x08829e4c);
  ui_restore_range(R_S0, R_S7, PARTY_S0);
  kit::restore(R_RA, PARTY_RA);
  kit::frame_close(PARTY_FRAME);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
