// The part colour sheet with the preset palette: in its part list six rows (all parts, then
// each part) with the part's current colour swatch, a part the own player cannot colour greyed;
// in its palette list the preset colours (and the cycling colour when the game has it) with the
// colour in use highlighted. It only queues drawing. Main thread only, while the lobby overlay is
// loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/eboot/ui_drawing/lobby_menu.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/box_screen_record.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {
namespace {

constexpr u32 ROWS = 6;
constexpr u32 PRESETS = 11, CYCLING_COLOUR = 11;
constexpr u32 CYCLING_AVAILABLE = 0x2;  // in GAME_STATE_MAKE_NOTICES
constexpr u32 ATTR_NORMAL = 0, ATTR_NOT_ALLOWED = 9, ATTR_IN_USE = 5;
constexpr u32 CHECK_COLOUR = 2, WHOLE_PART = 5, PARTS = 5;
constexpr u32 PART_LIST = 1, PALETTE_LIST = 2;
constexpr u32 NO_TITLE = 0, OPAQUE = 255, SHOW_CURSOR = 1;
constexpr u32 BOX_HEIGHT = 6, BOX_ROWS = 18;  // of the UiDrawLayout
constexpr u32 LABEL_X = 14, NAME_X = 28, SWATCH_X = 5;
constexpr u32 GUIDE_KIND = 2;

// The 160-byte frame: the selected part's entry +16, the row entry +20, the last entry byte +24,
// the swatch colour word +28, the title buffer +32 (40 bytes), the draw layout +72 (40 bytes),
// the saved registers. Part list: s0 the record, s1 the row, s2 its attribute, s3 the
// message id cursor, s4 y, s5 the swatch x, s6 the label x. Palette list: s1 the row, s3 the
// highlighted index, s4 y, s5 the text x, s6 the row count, s7 the highlight switch.
constexpr u32 SELECTED_ENTRY = 16, ROW_ENTRY = 20, LAST_ENTRY_BYTE = 24, SWATCH_COLOUR = 28;
constexpr u32 TITLE = 32, LAYOUT = 72;
constexpr kit::frame_layout PRESET_SHEET_FRAME{
    160, {{R_S0, 112}, {R_S1, 116}, {R_S2, 120}, {R_S3, 124}, {R_S4, 128}, {R_S5, 132}, {R_S6, 136}, {R_S7, 140},
          {R_RA, 144}}};

u32 screen() { return reg(R_S0); }
u32 frame(u32 offset) { return kit::add(reg(R_SP), offset); }
u32 part_entry(u32 part) { return psp_load_u32(GAME_STATE_PTR) + GAME_STATE_LOCAL_COLOURS + 4 * part; }
u32 layout_s16(u32 offset) { return kit::sext16(psp_load_u16(frame(LAYOUT + offset))); }
// The entry of PART into the row entry, its byte 0 into the last entry byte.
void take_entry(u32 part) {
  psp_store_u32(frame(ROW_ENTRY), psp_load_u32(part_entry(part)));
  psp_store_u8(frame(LAST_ENTRY_BYTE), psp_load_u8(frame(ROW_ENTRY)));
}

}  // namespace

// The colour word of palette index C (the cycling colour for 11) into SWATCH_COLOUR.
#define COLOUR_WORD(N, C)                                                        \
  if ((C) == CYCLING_COLOUR) {                                                   \
    KIT_CALL_NOADDR(N, eboot::cycle_colour_get);                                 \
    psp_store_u32(frame(SWATCH_COLOUR), reg(R_V0));                              \
  } else {                                                                       \
    psp_store_u32(frame(SWATCH_COLOUR), psp_load_u32(PRESET_PALETTE + 4 * (C))); \
  }

// 0x09ae5448 colour_preset_sheet_draw: a0 the screen record; the part list's rows through the
// table at 0x09b0fc40 (colour_preset_row_whole, colour_preset_row_part, colour_preset_row_draw);
// 0x09ae58dc is the palette list's swatch loop head.
KIT_ENTRIES(colour_preset_sheet_draw, inner(0x09ae5554), inner(0x09ae5578), inner(0x09ae55f8), inner(0x09ae58dc));
KIT_BODY(colour_preset_sheet_draw) {
  KIT_BEGIN(colour_preset_sheet_draw);
  KIT_FRAME_OPEN(PRESET_SHEET_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(frame(SELECTED_ENTRY), psp_load_u32(part_entry(psp_load_u8(screen() + BOX_SCREEN_RECORD_SELECTED_PART))));
  // Before any part row the last entry byte is 0: palette index 0.
  psp_store_u8(frame(LAST_ENTRY_BYTE), 0);
  if (psp_load_u8(screen() + BOX_SCREEN_RECORD_COLOUR_STATE) == PALETTE_LIST) goto palette;
  if (psp_load_u8(screen() + BOX_SCREEN_RECORD_COLOUR_STATE) > PART_LIST) goto done;

  reg(R_A0) = frame(LAYOUT);
  reg(R_A1) = COLOUR_PRESET_PART_LAYOUT;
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
  reg(R_S5) = layout_s16(UI_LIST_PANEL_TEXT_X);
  reg(R_S4) = layout_s16(UI_LIST_PANEL_FIRST_LINE);
  reg(R_S6) = kit::add(reg(R_S5), LABEL_X);
  reg(R_S1) = 0;
  reg(R_S3) = PART_NAMES;
row_head:
  reg(R_S2) = ATTR_NORMAL;
  if (reg(R_S1) >= ROWS) goto row_draw;
  KIT_JUMP(psp_load_u32(COLOUR_PRESET_ROW_CASES + 4 * reg(R_S1)));

  KIT_LABEL(0x09ae5554);  // colour_preset_row_whole: the check of all parts
  KIT_CALL_NOADDR_WITH(3, own_piece_attr_equals, screen(), CHECK_COLOUR, WHOLE_PART);
  if ((reg(R_V0) & 0xFF) == 0) reg(R_S2) = ATTR_NOT_ALLOWED;
  goto row_draw;

  KIT_LABEL(0x09ae5578);  // colour_preset_row_part: the row's part
  reg(R_A0) = screen();
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(4, map6_by_table);
  KIT_CALL_NOADDR_WITH(5, own_piece_attr_equals, screen(), CHECK_COLOUR, reg(R_V0));
  if ((reg(R_V0) & 0xFF) == 0) reg(R_S2) = ATTR_NOT_ALLOWED;
  reg(R_A0) = screen();
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(6, map6_by_table);
  take_entry(reg(R_V0) & 0xFF);

row_draw:
  KIT_LABEL(0x09ae55f8);  // colour_preset_row_draw: swatch and name, then the next row
  if (reg(R_S2) == ATTR_NORMAL && reg(R_S1) != 0) {
    COLOUR_WORD(7, psp_load_u8(frame(LAST_ENTRY_BYTE)) & 0xF)
    KIT_CALL_NOADDR_WITH(8, colour_chip_draw, screen(), reg(R_S5), kit::add(reg(R_S4), 1),
                         psp_load_u8(frame(SWATCH_COLOUR)), psp_load_u8(frame(SWATCH_COLOUR) + 1),
                         psp_load_u8(frame(SWATCH_COLOUR) + 2));
  }
  KIT_CALL_NOADDR_WITH(9, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), kit::sext8(reg(R_S2) & 0xFF));
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
  reg(R_A1) = psp_load_u16(reg(R_S3));
  KIT_CALL_NOADDR(10, lobby_msg_text);
  reg(R_T0) = reg(R_V0);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = reg(R_S6);
  reg(R_A2) = reg(R_S4);
  reg(R_A3) = TEXT_FORMAT;
  KIT_CALL_NOADDR(11, eboot::text_printf);
  reg(R_S4) = kit::add(reg(R_S4), layout_s16(UI_LIST_PANEL_LINE_PITCH));
  reg(R_S1) = kit::add(reg(R_S1), 1);
  reg(R_S3) = kit::add(reg(R_S3), 2);
  if (reg(R_S1) < ROWS) goto row_head;
  KIT_CALL_NOADDR_WITH(12, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
  goto done;

palette:
  reg(R_A0) = frame(LAYOUT);
  reg(R_A1) = COLOUR_PRESET_PALETTE_LAYOUT;
  reg(R_A2) = frame(TITLE);
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(13, eboot::ui_layout_copy_offset);
  {
    const bool cycling = (psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_MAKE_NOTICES) & CYCLING_AVAILABLE) != 0;
    psp_store_u16(frame(LAYOUT + BOX_HEIGHT), cycling ? 224 : 208);
    psp_store_u16(frame(LAYOUT + BOX_ROWS), cycling ? 12 : 11);
  }
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
  reg(R_A1) = psp_load_u16(COLOUR_PALETTE_TITLE_MSG_ID);
  KIT_CALL_NOADDR(14, lobby_msg_text);
  reg(R_A2) = reg(R_V0);
  reg(R_A0) = frame(TITLE);
  reg(R_A1) = TEXT_FORMAT;
  KIT_CALL_NOADDR(15, eboot::sprintf);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = frame(LAYOUT);
  reg(R_A2) = frame(TITLE);
  reg(R_A3) = psp_load_u8(screen() + BOX_SCREEN_RECORD_PALETTE_CURSOR);
  reg(R_T0) = OPAQUE;
  reg(R_T1) = SHOW_CURSOR;
  KIT_CALL_NOADDR(16, eboot::ui_list_panel_draw);
  reg(R_S4) = layout_s16(UI_LIST_PANEL_FIRST_LINE);
  reg(R_S5) = layout_s16(UI_LIST_PANEL_TEXT_X);
  reg(R_S6) = psp_load_u16(frame(LAYOUT + BOX_ROWS));
  reg(R_S7) = 1;
  reg(R_S3) = 0xFFFFFFFF;
  if (psp_load_u8(screen() + BOX_SCREEN_RECORD_ROW_CURSOR) == 0) {
    // All parts: the colour the usable parts share, none when they differ.
    for (reg(R_S1) = 0; reg(R_S1) < PARTS; reg(R_S1) = kit::add(reg(R_S1), 1)) {
      KIT_CALL_NOADDR_WITH(17, own_piece_attr_equals, screen(), CHECK_COLOUR, reg(R_S1));
      if ((reg(R_V0) & 0xFF) != 1) continue;
      take_entry(reg(R_S1));
      if (kit::as_signed(reg(R_S3)) < 0) {
        reg(R_S3) = psp_load_u8(frame(LAST_ENTRY_BYTE)) & 0xF;
      } else if (reg(R_S3) != (psp_load_u8(frame(LAST_ENTRY_BYTE)) & 0xF)) {
        reg(R_S7) = 0;
        break;
      }
    }
  } else {
    reg(R_S3) = psp_load_u8(frame(SELECTED_ENTRY)) & 0xF;
  }
  for (reg(R_S1) = 0; kit::slt(reg(R_S1), reg(R_S6)) != 0; reg(R_S1) = kit::add(reg(R_S1), 1)) {
    reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
    reg(R_A1) = psp_load_u16(COLOUR_NAME_MSG_IDS + 2 * reg(R_S1));
    KIT_CALL_NOADDR(18, lobby_msg_text);
    reg(R_A3) = reg(R_S7) == 1 && reg(R_S3) == reg(R_S1) ? ATTR_IN_USE : ATTR_NORMAL;
    reg(R_T0) = reg(R_V0);
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    reg(R_A1) = kit::add(reg(R_S5), NAME_X);
    reg(R_A2) = reg(R_S4);
    KIT_CALL_NOADDR(19, eboot::text_printf_layout_attr);
    reg(R_S4) = kit::add(reg(R_S4), layout_s16(UI_LIST_PANEL_LINE_PITCH));
  }
  reg(R_S4) = kit::add(layout_s16(UI_LIST_PANEL_FIRST_LINE), 1);
  reg(R_S1) = 0;
  if (kit::slt(reg(R_S1), reg(R_S6)) == 0) goto guide;
swatch_head:
  KIT_LABEL(0x09ae58dc);  // the palette list's swatches: s1 the row, s4 y
  COLOUR_WORD(20, reg(R_S1) < PRESETS ? reg(R_S1) : CYCLING_COLOUR)
  KIT_CALL_NOADDR_WITH(21, colour_chip_draw, screen(), kit::add(reg(R_S5), SWATCH_X), reg(R_S4),
                       psp_load_u8(frame(SWATCH_COLOUR)), psp_load_u8(frame(SWATCH_COLOUR) + 1),
                       psp_load_u8(frame(SWATCH_COLOUR) + 2));
  reg(R_S4) = kit::add(reg(R_S4), layout_s16(UI_LIST_PANEL_LINE_PITCH));
  reg(R_S1) = kit::add(reg(R_S1), 1);
  if (kit::slt(reg(R_S1), reg(R_S6)) != 0) goto swatch_head;
guide:
  reg(R_A0) = screen();
  reg(R_A1) = GUIDE_KIND;
  KIT_CALL_NOADDR(22, guide_panel_draw);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef COLOUR_WORD

}  // namespace game::lobby_task
