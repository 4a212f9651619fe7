// The part colour sheet with free colours: its part list (six rows with each part's own red,
// green and blue, or the cycling colour, a part the own player cannot colour greyed) and its
// editor of the selected row (the window titled with the row's name, the pulsing frame on the
// edited column, the three values as numbers and bars, or grey bars when the colour cannot be
// shown, the preset swatches with their cursor, the reset box). It only queues drawing. Main
// thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include <bit>

#include "game/eboot/model_world/matrix.h"
#include "game/eboot/ui_drawing/lobby_menu.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/box_screen_record.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {
namespace {

constexpr u32 PART_LIST_LAYOUT = 0x09B0AF50;
constexpr u32 ROWS = 6;
constexpr u32 VALUE_FORMAT = 0x09B0AFA0;
constexpr u32 LABEL_FORMATS[3] = {0x09B0AF88, 0x09B0AF90, 0x09B0AF98};
constexpr u32 PRESETS = 11;
constexpr u32 CYCLING_AVAILABLE = 0x2;  // in GAME_STATE_MAKE_NOTICES
constexpr u32 CYCLING_MODE = 1;          // the high nibble of an entry's byte 0
constexpr u32 ATTR_NORMAL = 0, ATTR_NOT_ALLOWED = 9;
constexpr u32 CHECK_FREE_COLOUR = 3, WHOLE_PART = 5;
constexpr u32 PART_LIST = 1, EDITOR_LAST = 3;
constexpr u32 NO_TITLE = 0, OPAQUE = 255, SHOW_CURSOR = 1, NO_CURSOR = 0xFFFFFFFF;
constexpr u32 COLUMN_RESET = 4;
constexpr u32 GREY_BAR = 0xFF808080;
constexpr u32 BAR_COLOURS[3] = {0xFF0000FF, 0xFF00FF00, 0xFFFF0000};
constexpr u32 INV_255 = 0x3B808081;  // 0.003921569
constexpr u32 GUIDE_KIND = 2;

// The 192-byte frame: the selected part's entry +16, the row entry +20, the brightness +24, the
// colour word +28, the title +32 (40 bytes), the draw layout +72 (40 bytes), the bar values
// +112 (3 bytes), the bar colours +116 .. +124, the saved registers. Part list: s0 the
// record, s1 the row, s2 its attribute, s3 the message id cursor, s4 y, s5 the swatch x, s6 the
// label x. Editor: s1 the row or bar, s4 y, s5 X, s6 Y, s7 the preset count.
constexpr u32 SELECTED_ENTRY = 16, ROW_ENTRY = 20, BRIGHTNESS = 24, COLOUR_WORD = 28, TITLE = 32, LAYOUT = 72;
constexpr u32 BAR_VALUES = 112, BAR_COLOUR_WORDS = 116;
constexpr kit::frame_layout RGB_SHEET_FRAME{
    192, {{R_S0, 144}, {R_S1, 148}, {R_S2, 152}, {R_S3, 156}, {R_S4, 160}, {R_S5, 164}, {R_S6, 168}, {R_S7, 172},
          {R_RA, 176}}};

u32 screen() { return reg(R_S0); }
u32 frame(u32 offset) { return kit::add(reg(R_SP), offset); }
u32 part_entry(u32 part) { return psp_load_u32(GAME_STATE_PTR) + GAME_STATE_LOCAL_COLOURS + 4 * part; }
u32 layout_s16(u32 offset) { return kit::sext16(psp_load_u16(frame(LAYOUT + offset))); }
u32 x_at(u32 dx) { return kit::add(reg(R_S5), dx); }
u32 y_at(u32 dy) { return kit::add(reg(R_S6), dy); }

}  // namespace

// 0x09ae5978 colour_rgb_sheet_draw: a0 the screen record; the part list's rows through the table
// at 0x09b0fc58 (colour_rgb_row_whole, colour_rgb_row_part, colour_rgb_row_draw), the editor in
// sub-states 2 and 3 with 0x09ae6184 its preset list's loop head.
KIT_ENTRIES(colour_rgb_sheet_draw, inner(0x09ae5ab4), inner(0x09ae5ad8), inner(0x09ae5b70), inner(0x09ae6184));
KIT_BODY(colour_rgb_sheet_draw) {
  KIT_BEGIN(colour_rgb_sheet_draw);
  KIT_FRAME_OPEN(RGB_SHEET_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(frame(SELECTED_ENTRY), psp_load_u32(part_entry(psp_load_u8(screen() + BOX_SCREEN_RECORD_SELECTED_PART))));
  // Before any part row the row entry is 0: black.
  psp_store_u32(frame(ROW_ENTRY), 0);
  if (psp_load_u8(screen() + BOX_SCREEN_RECORD_COLOUR_STATE) > EDITOR_LAST) goto done;
  if (psp_load_u8(screen() + BOX_SCREEN_RECORD_COLOUR_STATE) > PART_LIST) goto editor;

  reg(R_A0) = frame(LAYOUT);
  reg(R_A1) = PART_LIST_LAYOUT;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(1, eboot::ui_layout_copy_offset);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = frame(LAYOUT);
  reg(R_A2) = NO_TITLE;
  reg(R_A3) = psp_load_u8(screen() + BOX_SCREEN_RECORD_ROW_CURSOR);
  reg(R_T0) = OPAQUE;
  reg(R_T1) = SHOW_CURSOR;
  KIT_CALL_NOADDR(2, eboot::ui_list_panel_draw);
  reg(R_S4) = layout_s16(UI_LIST_PANEL_FIRST_LINE);
  reg(R_S5) = kit::add(layout_s16(UI_LIST_PANEL_TEXT_X), 1);
  reg(R_S6) = kit::add(layout_s16(UI_LIST_PANEL_TEXT_X), 14);
  reg(R_S1) = 0;
  reg(R_S3) = PART_NAMES;
row_head:
  KIT_CALL_NOADDR_WITH(3, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
  reg(R_S2) = ATTR_NORMAL;
  if (reg(R_S1) >= ROWS) goto row_draw;
  KIT_JUMP(psp_load_u32(COLOUR_RGB_ROW_CASES + 4 * reg(R_S1)));

  KIT_LABEL(0x09ae5ab4);  // colour_rgb_row_whole: the check of all parts
  KIT_CALL_NOADDR_WITH(4, own_piece_attr_equals, screen(), CHECK_FREE_COLOUR, WHOLE_PART);
  if ((reg(R_V0) & 0xFF) == 0) reg(R_S2) = ATTR_NOT_ALLOWED;
  goto row_draw;

  KIT_LABEL(0x09ae5ad8);  // the row case of a part
  reg(R_A0) = screen();
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(5, map6_by_table);
  KIT_CALL_NOADDR_WITH(6, own_piece_attr_equals, screen(), CHECK_FREE_COLOUR, reg(R_V0));
  if ((reg(R_V0) & 0xFF) == 0) reg(R_S2) = ATTR_NOT_ALLOWED;
  reg(R_A0) = screen();
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(7, map6_by_table);
  psp_store_u32(frame(ROW_ENTRY), psp_load_u32(part_entry(reg(R_V0) & 0xFF)));

row_draw:
  KIT_LABEL(0x09ae5b70);  // colour_rgb_row_draw: swatch and name, then the next row
  if (reg(R_S2) == ATTR_NORMAL && reg(R_S1) != 0) {
    if ((psp_load_u8(frame(ROW_ENTRY)) >> 4) == CYCLING_MODE) {
      KIT_CALL_NOADDR(8, eboot::cycle_colour_get);
      psp_store_u32(frame(COLOUR_WORD), reg(R_V0));
      KIT_CALL_NOADDR_WITH(9, colour_swatch_draw, screen(), reg(R_S5), kit::add(reg(R_S4), 1),
                           psp_load_u8((frame(COLOUR_WORD))), psp_load_u8((frame(COLOUR_WORD)) + 1),
                           psp_load_u8((frame(COLOUR_WORD)) + 2), 0);
    } else {
      KIT_CALL_NOADDR_WITH(10, colour_swatch_draw, screen(), reg(R_S5), kit::add(reg(R_S4), 1),
                           psp_load_u8(((frame(ROW_ENTRY) + 1))), psp_load_u8(((frame(ROW_ENTRY) + 1)) + 1),
                           psp_load_u8(((frame(ROW_ENTRY) + 1)) + 2), 0);
    }
  }
  KIT_CALL_NOADDR_WITH(11, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), kit::sext8(reg(R_S2) & 0xFF));
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
  reg(R_A1) = psp_load_u16(reg(R_S3));
  KIT_CALL_NOADDR(12, lobby_msg_text);
  reg(R_T0) = reg(R_V0);
  KIT_CALL_NOADDR_WITH(13, eboot::text_printf, psp_load_u32(TEXT_SYSTEM_PTR), reg(R_S6), reg(R_S4), TEXT_FORMAT);
  reg(R_S4) = kit::add(reg(R_S4), layout_s16(UI_LIST_PANEL_LINE_PITCH));
  reg(R_S1) = kit::add(reg(R_S1), 1);
  reg(R_S3) = kit::add(reg(R_S3), 2);
  if (reg(R_S1) < ROWS) goto row_head;
  goto done;

editor:
  {
    // The pulse: 207 + 48 sin(2 pi counter / 64), by the game's steps.
    const f32 angle = static_cast<f32>(kit::sll(psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER), 10)) *
                      360.0f / 65536.0f / 360.0f * 6.2831855f;
    const f32 brightness = 207.0f + 48.0f * eboot::model_math::sin(angle);
    psp_store_u8(frame(BRIGHTNESS), static_cast<u32>(brightness) & 0xFF);
  }
  reg(R_S5) = psp_load_u16(COLOUR_RGB_EDITOR_LAYOUT);
  reg(R_S6) = psp_load_u16(COLOUR_RGB_EDITOR_LAYOUT + 2);
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
  reg(R_A1) = psp_load_u16(PART_NAMES + 2 * psp_load_u8(screen() + BOX_SCREEN_RECORD_ROW_CURSOR));
  KIT_CALL_NOADDR(14, lobby_msg_text);
  reg(R_A2) = reg(R_V0);
  reg(R_A0) = frame(TITLE);
  reg(R_A1) = TITLE_TEXT_FORMAT;
  KIT_CALL_NOADDR(15, eboot::sprintf);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = COLOUR_RGB_EDITOR_LAYOUT;
  reg(R_A2) = frame(TITLE);
  reg(R_A3) = NO_CURSOR;
  reg(R_T0) = OPAQUE;
  reg(R_T1) = 0;
  KIT_CALL_NOADDR(16, eboot::ui_list_panel_template_draw);
  if (psp_load_u8(screen() + BOX_SCREEN_RECORD_EDITOR_COLUMN) >= 1 &&
      psp_load_u8(screen() + BOX_SCREEN_RECORD_EDITOR_COLUMN) <= 3) {
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = x_at(kit::add(33, kit::mul(28, kit::sub(psp_load_u8(screen() + BOX_SCREEN_RECORD_EDITOR_COLUMN), 1))));
    reg(R_A2) = y_at(29);
    reg(R_A3) = 14;
    reg(R_T0) = 192;
    reg(R_T1) = psp_load_u8(frame(BRIGHTNESS));
    KIT_CALL_NOADDR(17, eboot::ui_panel_draw);
  }
  KIT_CALL_NOADDR_WITH(18, eboot::text_printf, psp_load_u32(TEXT_SYSTEM_PTR), x_at(36), y_at(224), LABEL_FORMATS[0]);
  KIT_CALL_NOADDR_WITH(19, eboot::text_printf, psp_load_u32(TEXT_SYSTEM_PTR), x_at(64), y_at(224), LABEL_FORMATS[1]);
  KIT_CALL_NOADDR_WITH(20, eboot::text_printf, psp_load_u32(TEXT_SYSTEM_PTR), x_at(92), y_at(224), LABEL_FORMATS[2]);
  {
    bool grey = (psp_load_u8(frame(SELECTED_ENTRY)) >> 4) == CYCLING_MODE;
    if (!grey && psp_load_u8(screen() + BOX_SCREEN_RECORD_ROW_CURSOR) == 0) {
      reg(R_A0) = screen();
      KIT_CALL_NOADDR(21, own_slot_extras_agree);
      grey = (reg(R_V0) & 0xFF) == 0;
    }
    psp_store_u8(frame(BAR_VALUES + 3), grey ? 1 : 0);  // the choice, kept across the calls
  }
  if (psp_load_u8(frame(BAR_VALUES + 3)) != 0) {
    KIT_CALL_NOADDR_WITH(22, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), ATTR_NOT_ALLOWED);
    for (u32 k = 0; k < 3; ++k) {
      psp_store_u32(frame(BAR_COLOUR_WORDS + 4 * k), GREY_BAR);
      psp_store_u8(frame(BAR_VALUES + k), 255);
    }
  } else {
    KIT_CALL_NOADDR_WITH(23, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), ATTR_NORMAL);
    for (u32 k = 0; k < 3; ++k) {
      psp_store_u32(frame(BAR_COLOUR_WORDS + 4 * k), BAR_COLOURS[k]);
      psp_store_u8(frame(BAR_VALUES + k), psp_load_u8(frame(SELECTED_ENTRY) + 1 + k));
    }
    reg(R_T0) = psp_load_u8(frame(BAR_VALUES));
    KIT_CALL_NOADDR_WITH(24, eboot::text_printf, psp_load_u32(TEXT_SYSTEM_PTR), x_at(29), y_at(236), VALUE_FORMAT);
    reg(R_T0) = psp_load_u8(frame(BAR_VALUES + 1));
    KIT_CALL_NOADDR_WITH(25, eboot::text_printf, psp_load_u32(TEXT_SYSTEM_PTR), x_at(57), y_at(236), VALUE_FORMAT);
    reg(R_T0) = psp_load_u8(frame(BAR_VALUES + 2));
    KIT_CALL_NOADDR_WITH(26, eboot::text_printf, psp_load_u32(TEXT_SYSTEM_PTR), x_at(85), y_at(236), VALUE_FORMAT);
  }
  for (reg(R_S1) = 0; reg(R_S1) < 3; reg(R_S1) = kit::add(reg(R_S1), 1)) {
    // The bar grows upwards from Y + 219, 188 high at 255.
    reg(R_T0) = static_cast<u32>(kit::trunc_w(static_cast<f32>(psp_load_u8(frame(BAR_VALUES + reg(R_S1)))) *
                                              std::bit_cast<f32>(INV_255) * 188.0f));
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = x_at(kit::add(35, kit::mul(28, reg(R_S1))));
    reg(R_A2) = kit::sub(y_at(219), reg(R_T0));
    reg(R_A3) = 10;
    reg(R_T1) = psp_load_u8(frame(BAR_COLOUR_WORDS + 4 * reg(R_S1)));
    reg(R_T2) = psp_load_u8(frame(BAR_COLOUR_WORDS + 4 * reg(R_S1) + 1));
    reg(R_T3) = psp_load_u8(frame(BAR_COLOUR_WORDS + 4 * reg(R_S1) + 2));
    KIT_CALL_NOADDR(27, eboot::ui_fill_rect);
  }
  reg(R_S7) = (psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_MAKE_NOTICES) & CYCLING_AVAILABLE) != 0 ? 12 : 11;
  reg(R_S4) = y_at(36);
  reg(R_S1) = 0;
preset_head:
  KIT_LABEL(0x09ae6184);  // the preset list: s1 the row, s4 y
  if (reg(R_S1) == PRESETS) {
    KIT_CALL_NOADDR(28, eboot::cycle_colour_get);
    psp_store_u32(frame(COLOUR_WORD), reg(R_V0));
  } else {
    psp_store_u32(frame(COLOUR_WORD), psp_load_u32(PRESET_PALETTE + 4 * reg(R_S1)));
  }
  KIT_CALL_NOADDR_WITH(29, colour_swatch_draw, screen(), x_at(14), reg(R_S4), psp_load_u8((frame(COLOUR_WORD))),
                       psp_load_u8((frame(COLOUR_WORD)) + 1), psp_load_u8((frame(COLOUR_WORD)) + 2),
                       psp_load_u8(screen() + BOX_SCREEN_RECORD_EDITOR_COLUMN) == 0 &&
                 psp_load_u8(screen() + BOX_SCREEN_RECORD_PRESET_CURSOR) == reg(R_S1)
             ? 1
             : 0);
  reg(R_S4) = kit::add(reg(R_S4), 14);
  reg(R_S1) = kit::add(reg(R_S1), 1);
  if (reg(R_S1) < reg(R_S7)) goto preset_head;
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = x_at(109);
  reg(R_A2) = y_at(199);
  reg(R_A3) = 36;
  reg(R_T0) = 20;
  reg(R_T1) = psp_load_u8(screen() + BOX_SCREEN_RECORD_EDITOR_COLUMN) == COLUMN_RESET ? 255 : 128;
  KIT_CALL_NOADDR(30, eboot::ui_panel_draw);
  KIT_CALL_NOADDR_WITH(31, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = psp_load_u16(COLOUR_RESET_LABEL_ID);
  KIT_CALL_NOADDR(32, eboot::game_data_table0_record);
  KIT_CALL_NOADDR_WITH(33, eboot::text_printf, psp_load_u32(TEXT_SYSTEM_PTR), x_at(113), y_at(203), reg(R_V0));
  reg(R_A0) = screen();
  reg(R_A1) = GUIDE_KIND;
  KIT_CALL_NOADDR(34, guide_panel_draw);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
