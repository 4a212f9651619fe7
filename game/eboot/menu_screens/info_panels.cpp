// Information windows of the resident menu: the selected entry's panel (its position among the
// unlocked entries, three lines, a capped total, best values with threshold marks and
// percentages, its picture), the threshold mark, the pair record list with the pending record's
// details, and the equipment rows and attribute line of the character panel.
#include "game/kit/prelude.h"

#include "game/eboot/loader_3d/menu_context.h"
#include "game/eboot/menu_screens/menu_text.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"

namespace game::eboot {

using kit::reg;

namespace {

u32 s16(u32 x) { return kit::sext16(x); }

// Box fields of a UiLayoutBox in the frame at sp + offset.
u32 box_s16(u32 offset, u32 field) { return s16(psp_load_u16(kit::reg(R_SP) + offset + field)); }
constexpr u32 BOX_X = 0, BOX_Y = 2, BOX_WIDTH = 4, BOX_TEXT_X = 12, BOX_TEXT_Y = 14, BOX_PITCH = 16;

}  // namespace

// The entry panel's frame: s0 +16 (the context), s1 +20 (the record), s2 +24 (the capped total),
// s3 +28, ra +32, the first value text +36, f20 +40, f21 +44, the second value text +48, the
// percentage buffers +52 and +68, the title +84, the box +116, the result byte +159.
namespace {
constexpr u32 PANEL_FRAME = 160;
constexpr u32 PANEL_TEXT_A = 36, PANEL_TEXT_B = 48, PANEL_BUFFER_B = 52, PANEL_BUFFER_A = 68;
constexpr u32 PANEL_TITLE = 84, PANEL_BOX = 116, PANEL_RESULT = 159;
}  // namespace

// 0x08819e10 entry_info_panel_draw: a0 the MenuContext; the panel of the entry selected at +1497
// (a fixed text when none is).
constexpr kit::frame_layout ENTRY_INFO_PANEL_DRAW_FRAME{PANEL_FRAME, {
    {R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_S3, 28}, {R_RA, 32}, {kit::float_reg(20), 40}, {kit::float_reg(21), 44}}};
KIT_ENTRIES(entry_info_panel_draw);
KIT_BODY(entry_info_panel_draw) {
  KIT_BEGIN(entry_info_panel_draw);
  KIT_FRAME_OPEN(ENTRY_INFO_PANEL_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(0x089AC60A));
  reg(R_A2) = reg(R_V0);
  reg(R_A0) = reg(R_SP) + PANEL_TITLE;
  reg(R_A1) = MENU_TITLE_FORMAT;
  KIT_CALL_NOADDR(2, sprintf);
  reg(R_A0) = reg(R_SP) + PANEL_BOX;
  reg(R_A1) = 0x0893B0CC;
  reg(R_A2) = reg(R_SP) + PANEL_TITLE;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(3, ui_layout_copy_offset);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_SP) + PANEL_BOX;
  reg(R_A2) = reg(R_SP) + PANEL_TITLE;
  reg(R_A3) = 0xFFFFFFFF;
  reg(R_T0) = 255;
  reg(R_T1) = 0;
  KIT_CALL_NOADDR(4, ui_icon_draw_by_kind);
  if (kit::slt(kit::sext8(psp_load_u8(reg(R_S0) + MENU_CONTEXT_SELECTED_ENTRY)), 0) != 0) {
    KIT_CALL_NOADDR_WITH(5, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(0x089AC638));
    reg(R_T1) = reg(R_V0);
    reg(R_A0) = text_system();
    reg(R_A1) = s16(box_s16(PANEL_BOX, BOX_X) + kit::sra(psp_load_u16(reg(R_SP) + PANEL_BOX + BOX_WIDTH) - 112, 1));
    reg(R_A2) = s16(box_s16(PANEL_BOX, BOX_TEXT_Y) + 80);
    reg(R_A3) = 0;
    reg(R_T0) = UI_FORMAT_ONE_STRING;
    KIT_CALL_NOADDR(6, text_printf_attr);
    goto out;
  }
  reg(R_S1) = UI_ICON_CELL_ROWS + 14 * psp_load_u8(reg(R_S0) + MENU_CONTEXT_SELECTED_ENTRY);
  reg(R_A0) = game_state();
  KIT_CALL_NOADDR(7, unlocked_entry_count);
  reg(R_S3) = s16(reg(R_V0));
  if (kit::slt(reg(R_S3), 2) == 0) {
    reg(R_A0) = game_state();
    reg(R_A1) = psp_load_u8(reg(R_S0) + MENU_CONTEXT_SELECTED_ENTRY);
    KIT_CALL_NOADDR(8, unlocked_entry_ordinal);
    reg(R_A2) = ((reg(R_V0) & 0xFF) - 1) & 0xFFFF;
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_SP) + PANEL_BOX;
    reg(R_A3) = reg(R_S3);
    reg(R_T0) = 0;
    reg(R_T1) = 0;
    KIT_CALL_NOADDR(9, ui_number_text_draw);
  }
  KIT_CALL_NOADDR_WITH(10, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(0x089AC63A));
  reg(R_S3) = reg(R_V0);
  KIT_CALL_NOADDR_WITH(11, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16((0x089AC65C + 2 * psp_load_u8(reg(R_S1) + 3))));
  KIT_CALL_NOADDR_WITH(12, text_printf_layout, psp_load_u32(TEXT_SYSTEM_PTR), box_s16(PANEL_BOX, BOX_TEXT_X), box_s16(PANEL_BOX, BOX_TEXT_Y), reg(R_S3), reg(R_V0));
  KIT_CALL_NOADDR_WITH(13, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(0x089AC63C));
  reg(R_S3) = reg(R_V0);
  KIT_CALL_NOADDR_WITH(14, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16((0x089AC648 + 2 * psp_load_u8(reg(R_S1) + 12))));
  KIT_CALL_NOADDR_WITH(15, text_printf_layout, psp_load_u32(TEXT_SYSTEM_PTR), box_s16(PANEL_BOX, BOX_TEXT_X), s16(box_s16(PANEL_BOX, BOX_TEXT_Y) + 16), reg(R_S3), reg(R_V0));
  reg(R_A0) = game_state();
  reg(R_A1) = psp_load_u8(reg(R_S1) + 3);
  KIT_CALL_NOADDR(16, record_sum_capped_9999);
  reg(R_S2) = reg(R_V0) & 0xFFFF;
  KIT_CALL_NOADDR_WITH(17, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(0x089AC63E));
  KIT_CALL_NOADDR_WITH(18, text_printf_layout, psp_load_u32(TEXT_SYSTEM_PTR), box_s16(PANEL_BOX, BOX_TEXT_X), s16(box_s16(PANEL_BOX, BOX_TEXT_Y) + 32), reg(R_V0), reg(R_S2));
  reg(R_A0) = text_system();
  reg(R_A1) = 14;
  KIT_CALL_NOADDR(19, text_set_attr_351);
  reg(R_A0) = game_state();
  reg(R_A1) = psp_load_u8(reg(R_S0) + MENU_CONTEXT_SELECTED_ENTRY);
  KIT_CALL_NOADDR(20, game_data_table17_record);
  reg(R_T0) = reg(R_V0);
  reg(R_A0) = text_system();
  reg(R_A1) = box_s16(PANEL_BOX, BOX_TEXT_X);
  reg(R_A2) = s16(box_s16(PANEL_BOX, BOX_TEXT_Y) + 80);
  reg(R_A3) = UI_FORMAT_ONE_STRING;
  KIT_CALL_NOADDR(21, text_printf);
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = psp_load_u8(reg(R_S1) + 3);
  KIT_CALL_NOADDR(22, id_in_listed_set);
  if (reg(R_V0) == 1) {
    if (reg(R_S2) == 0) {
      KIT_CALL_NOADDR_WITH(23, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(0x089AC644));
      psp_store_u32(reg(R_SP) + PANEL_TEXT_A, reg(R_V0));
      psp_store_u32(reg(R_SP) + PANEL_TEXT_B, reg(R_V0));
    } else {
      reg(R_A0) = game_state();
      reg(R_A1) = psp_load_u8(reg(R_S1) + 3);
      reg(R_A2) = reg(R_SP) + PANEL_RESULT;
      KIT_CALL_NOADDR(24, id_list_total_4580);
      reg(R_S3) = s16(reg(R_V0));
      reg(R_A0) = game_state();
      reg(R_A1) = psp_load_u8(reg(R_SP) + PANEL_RESULT);
      reg(R_A2) = reg(R_S3) & 0xFFFF;
      KIT_CALL_NOADDR(25, table_percent_scale);
      freg(20) = freg(0);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_S1);
      reg(R_A2) = s16(box_s16(PANEL_BOX, BOX_TEXT_X) + 77);
      reg(R_A3) = s16(box_s16(PANEL_BOX, BOX_TEXT_Y) + 48);
      reg(R_T0) = reg(R_S3);
      KIT_CALL_NOADDR(26, threshold_marks_draw);
      reg(R_A0) = game_state();
      reg(R_A1) = psp_load_u8(reg(R_S1) + 3);
      reg(R_A2) = reg(R_SP) + PANEL_RESULT;
      KIT_CALL_NOADDR(27, id_list_total_4634);
      reg(R_S3) = s16(reg(R_V0));
      reg(R_A0) = game_state();
      reg(R_A1) = psp_load_u8(reg(R_SP) + PANEL_RESULT);
      reg(R_A2) = reg(R_S3) & 0xFFFF;
      KIT_CALL_NOADDR(28, table_percent_scale);
      freg(21) = freg(0);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_S1);
      reg(R_A2) = s16(box_s16(PANEL_BOX, BOX_TEXT_X) + 77);
      reg(R_A3) = s16(box_s16(PANEL_BOX, BOX_TEXT_Y) + 62);
      reg(R_T0) = reg(R_S3);
      KIT_CALL_NOADDR(29, threshold_marks_draw);
      KIT_CALL_NOADDR_WITH(30, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(0x089AC642));
      reg(R_S3) = reg(R_V0);
      freg(12) = freg(20);
      KIT_CALL_NOADDR(31, __extendsfdf2);
      reg(R_A2) = reg(R_V0);
      reg(R_A3) = reg(R_V1);
      reg(R_A0) = reg(R_SP) + PANEL_BUFFER_A;
      reg(R_A1) = reg(R_S3);
      KIT_CALL_NOADDR(32, sprintf);
      freg(12) = freg(21);
      KIT_CALL_NOADDR(33, __extendsfdf2);
      reg(R_A2) = reg(R_V0);
      reg(R_A3) = reg(R_V1);
      reg(R_A0) = reg(R_SP) + PANEL_BUFFER_B;
      reg(R_A1) = reg(R_S3);
      KIT_CALL_NOADDR(34, sprintf);
      psp_store_u32(reg(R_SP) + PANEL_TEXT_A, reg(R_SP) + PANEL_BUFFER_A);
      psp_store_u32(reg(R_SP) + PANEL_TEXT_B, reg(R_SP) + PANEL_BUFFER_B);
    }
    KIT_CALL_NOADDR_WITH(35, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(0x089AC640));
    KIT_CALL_NOADDR_WITH(36, text_printf_layout, psp_load_u32(TEXT_SYSTEM_PTR), box_s16(PANEL_BOX, BOX_TEXT_X), s16(box_s16(PANEL_BOX, BOX_TEXT_Y) + 48), reg(R_V0), reg(R_T0));
    KIT_CALL_NOADDR_WITH(37, text_printf_layout, psp_load_u32(TEXT_SYSTEM_PTR), s16(box_s16(PANEL_BOX, BOX_TEXT_X) + 98), s16(box_s16(PANEL_BOX, BOX_TEXT_Y) + 48), psp_load_u32(reg(R_SP) + PANEL_TEXT_A), reg(R_T0));
    KIT_CALL_NOADDR_WITH(38, text_printf_layout, psp_load_u32(TEXT_SYSTEM_PTR), s16(box_s16(PANEL_BOX, BOX_TEXT_X) + 98), s16(box_s16(PANEL_BOX, BOX_TEXT_Y) + 62), psp_load_u32(reg(R_SP) + PANEL_TEXT_B), reg(R_T0));
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = (box_s16(PANEL_BOX, BOX_X) + 159) & 0xFFFF;
  reg(R_A2) = (box_s16(PANEL_BOX, BOX_Y) + 37) & 0xFFFF;
  reg(R_A3) = 88;
  reg(R_T0) = 64;
  reg(R_T1) = 175;
  KIT_CALL_NOADDR(39, ui_sprite_draw_at);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = (box_s16(PANEL_BOX, BOX_X) + 179) & 0xFFFF;
  reg(R_A2) = (box_s16(PANEL_BOX, BOX_Y) + 44) & 0xFFFF;
  reg(R_A3) = psp_load_u8(reg(R_S1) + 1);
  reg(R_T0) = psp_load_u8(reg(R_S1) + 2);
  KIT_CALL_NOADDR(40, ui_list_rows_draw);
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0881a7a4 threshold_marks_draw: a0 the MenuContext, a1 an EntryInfoRecord, a2 x, a3 y, t0 the
// value. The frame and mark sprites of the value's level against the record's thresholds; v0 the
// level (0 without a mark). s0 +0 .. s5 +20, ra +24 of a 32-byte frame: s0 the context, s1 x, s2
// y, s3 the mark sprite, s4 the level.
constexpr kit::frame_layout THRESHOLD_MARKS_DRAW_FRAME{
    32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_S5, 20}, {R_RA, 24}}};
KIT_ENTRIES(threshold_marks_draw);
KIT_BODY(threshold_marks_draw) {
  KIT_BEGIN(threshold_marks_draw);
  KIT_FRAME_OPEN(THRESHOLD_MARKS_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A2);
  reg(R_S2) = reg(R_A3);
  {
    const u32 n = s16(reg(R_T0));
    const u32 first = s16(psp_load_u16(reg(R_A1) + 4)), second = s16(psp_load_u16(reg(R_A1) + 6));
    const u32 low = s16(psp_load_u16(reg(R_A1) + 8));
    reg(R_S4) = 0;
    if (n == 0) {
    } else if (kit::slt(low, n) == 0) {
      reg(R_S5) = 32;
      reg(R_S3) = 420;
      reg(R_S4) = 2;
    } else if (kit::slt(n, first) != 0) {
    } else if (kit::slt(n, second) != 0) {
      reg(R_S5) = 31;
      reg(R_S3) = 421;
      reg(R_S4) = 1;
    } else {
      reg(R_S5) = 32;
      reg(R_S3) = 421;
      reg(R_S4) = 2;
    }
  }
  if (reg(R_S4) != 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S1) & 0xFFFF;
    reg(R_A2) = reg(R_S2) & 0xFFFF;
    reg(R_A3) = reg(R_S5);
    KIT_CALL_NOADDR(1, ui_sprite_draw);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = (reg(R_S1) + 5) & 0xFFFF;
    reg(R_A2) = (reg(R_S2) + 4) & 0xFFFF;
    reg(R_A3) = reg(R_S3);
    KIT_CALL_NOADDR(2, ui_sprite_draw);
  }
  reg(R_V0) = reg(R_S4);
  KIT_FRAME_RETURN();
  KIT_END();
}

// The record list's frame: s0 +16 .. s7 +44, fp +48, ra +52, two text pointers +56 and +60, the
// title +64, the list box +96, the detail box +136.
namespace {
constexpr u32 RECORD_FRAME = 176, RECORD_TITLE = 64, RECORD_LIST_BOX = 96, RECORD_DETAIL_BOX = 136;
}  // namespace

#define DETAIL_Y(rows) s16(box_s16(RECORD_DETAIL_BOX, BOX_TEXT_Y) + (rows) * box_s16(RECORD_DETAIL_BOX, BOX_PITCH))

// 0x0881a30c record_list_window_draw: a0 the MenuContext. While a record is pending: the list
// window (one page of rows, hidden and marked ones apart) and the pending record's detail window,
// its own data shown once the record is unlocked. The row loop (0x0881a3d0) runs with s1 the row,
// s2 its halfword's address, s3 its y, s5 the context; s4 the unlocked answer, s6 the record, s7
// its flag byte.
constexpr kit::frame_layout RECORD_LIST_WINDOW_DRAW_FRAME{
    RECORD_FRAME, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_S3, 28}, {R_S4, 32}, {R_S5, 36}, {R_S6, 40}, {R_S7, 44},
         {R_FP, 48}, {R_RA, 52}}};
KIT_ENTRIES(record_list_window_draw, inner(0x0881a3d0));
KIT_BODY(record_list_window_draw) {
  KIT_BEGIN(record_list_window_draw);
  KIT_FRAME_OPEN(RECORD_LIST_WINDOW_DRAW_FRAME);
  reg(R_S5) = reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(0x089AC608));
  reg(R_A2) = reg(R_V0);
  reg(R_A0) = reg(R_SP) + RECORD_TITLE;
  reg(R_A1) = MENU_TITLE_FORMAT;
  KIT_CALL_NOADDR(2, sprintf);
  reg(R_A0) = reg(R_SP) + RECORD_LIST_BOX;
  reg(R_A1) = 0x0893B0A4;
  reg(R_A2) = 1;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(3, ui_layout_copy_offset);
  if (psp_load_u32(reg(R_S5) + MENU_CONTEXT_PENDING_RECORD) == 0) goto out;
  reg(R_A0) = reg(R_S5);
  reg(R_A1) = reg(R_SP) + RECORD_LIST_BOX;
  reg(R_A2) = reg(R_SP) + RECORD_TITLE;
  reg(R_A3) = kit::sext8(psp_load_u8(reg(R_S5) + MENU_CONTEXT_LIST_ROW));
  reg(R_T0) = 255;
  reg(R_T1) = 0;
  KIT_CALL_NOADDR(4, ui_icon_draw_by_kind);
  reg(R_A0) = reg(R_S5);
  reg(R_A1) = reg(R_SP) + RECORD_LIST_BOX;
  reg(R_A2) = psp_load_u8(reg(R_S5) + MENU_CONTEXT_LIST_PAGE);
  reg(R_A3) = psp_load_u8(reg(R_S5) + MENU_CONTEXT_LIST_PAGES);
  reg(R_T0) = 0;
  reg(R_T1) = 0;
  KIT_CALL_NOADDR(5, ui_number_text_draw);
  reg(R_S1) = 0;
  reg(R_S2) = reg(R_S5) + MENU_CONTEXT_PAGE_LIST;
  reg(R_S3) = box_s16(RECORD_LIST_BOX, BOX_TEXT_Y);
  for (;;) {
    KIT_LABEL(0x0881a3d0);  // the row loop
    if (reg(R_S1) >= 8 || psp_load_u16(reg(R_S2)) == 0) break;
    if ((psp_load_u16(reg(R_S2)) & 0x4000) != 0) {
      reg(R_S4) = 10;
      KIT_CALL_NOADDR_WITH(6, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(HIDDEN_TEXT_ID));
    } else {
      reg(R_S4) = (psp_load_u16(reg(R_S2)) & 0x8000) != 0 ? 2 : 0;
      KIT_CALL_NOADDR_WITH(7, game_data_table1_record, game_state(), psp_load_u16(reg(R_S2)) & 0x3FFF);
    }
    KIT_CALL_NOADDR_WITH(8, text_printf_attr, psp_load_u32(TEXT_SYSTEM_PTR), box_s16(RECORD_LIST_BOX, BOX_TEXT_X), reg(R_S3), reg(R_S4), UI_FORMAT_ONE_STRING, reg(R_V0));
    reg(R_S3) = s16(reg(R_S3) + box_s16(RECORD_LIST_BOX, BOX_PITCH));
    reg(R_S1) = reg(R_S1) + 1;
    reg(R_S2) = reg(R_S2) + 2;
  }
  reg(R_A0) = reg(R_SP) + RECORD_DETAIL_BOX;
  reg(R_A1) = 0x0893B0B8;
  reg(R_A2) = 1;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(9, ui_layout_copy_offset);
  reg(R_A0) = reg(R_S5);
  reg(R_A1) = reg(R_SP) + RECORD_DETAIL_BOX;
  reg(R_A2) = 0x08938580;
  reg(R_A3) = 0xFFFFFFFF;
  reg(R_T0) = 255;
  reg(R_T1) = 0;
  KIT_CALL_NOADDR(10, ui_icon_draw_by_kind);
  reg(R_S6) = psp_load_u32(reg(R_S5) + MENU_CONTEXT_PENDING_RECORD);
  reg(R_S7) = psp_load_u8(reg(R_S6) + 7);
  KIT_CALL_NOADDR_WITH(11, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(((reg(R_S7) & 1) != 0 ? 0x089AC634 : 0x089AC630)));
  KIT_CALL_NOADDR_WITH(12, text_printf_layout, psp_load_u32(TEXT_SYSTEM_PTR), box_s16(RECORD_DETAIL_BOX, 36), box_s16(RECORD_DETAIL_BOX, 38), reg(R_V0), psp_load_u8(reg(R_S5) + MENU_CONTEXT_RECIPE_POSITION) + 1);
  reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
  reg(R_A1) = reg(R_S6);
  reg(R_A2) = 1;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(13, player_team_dispatch);
  reg(R_S4) = reg(R_V0) == 1 ? 1 : 0;
  // The record's own item.
  if (reg(R_S4) != 0) {
    KIT_CALL_NOADDR_WITH(14, game_data_table1_record, game_state(), psp_load_u16(reg(R_S6) + 2));
  } else {
    KIT_CALL_NOADDR_WITH(15, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(HIDDEN_TEXT_ID));
  }
  KIT_CALL_NOADDR_WITH(16, text_printf_attr, psp_load_u32(TEXT_SYSTEM_PTR), box_s16(RECORD_DETAIL_BOX, BOX_TEXT_X), DETAIL_Y(1), reg(R_S4) != 0 ? 0 : 10, UI_FORMAT_ONE_STRING, reg(R_V0));
  // The two items of the pair, shown while locked unless the record keeps them hidden.
  if (reg(R_S4) != 0 || (reg(R_S7) & 4) == 0) {
    KIT_CALL_NOADDR_WITH(17, game_data_table1_record, game_state(), psp_load_u16(reg(R_S5) + MENU_CONTEXT_GIFT_A));
  } else {
    KIT_CALL_NOADDR_WITH(18, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(HIDDEN_TEXT_ID));
  }
  KIT_CALL_NOADDR_WITH(19, text_printf_attr, psp_load_u32(TEXT_SYSTEM_PTR), box_s16(RECORD_DETAIL_BOX, BOX_TEXT_X), DETAIL_Y(3), reg(R_S4) != 0 || (reg(R_S7) & 4) == 0 ? 0 : 10, UI_FORMAT_ONE_STRING, reg(R_V0));
  if (reg(R_S4) != 0 || (reg(R_S7) & 8) == 0) {
    KIT_CALL_NOADDR_WITH(20, game_data_table1_record, game_state(), psp_load_u16(reg(R_S5) + MENU_CONTEXT_GIFT_B));
  } else {
    KIT_CALL_NOADDR_WITH(21, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(HIDDEN_TEXT_ID));
  }
  KIT_CALL_NOADDR_WITH(22, text_printf_attr, psp_load_u32(TEXT_SYSTEM_PTR), box_s16(RECORD_DETAIL_BOX, BOX_TEXT_X), DETAIL_Y(4), reg(R_S4) != 0 || (reg(R_S7) & 8) == 0 ? 0 : 10, UI_FORMAT_ONE_STRING, reg(R_V0));
  // The kind text in the kind's colour, and the value.
  if (reg(R_S4) != 0) {
    KIT_CALL_NOADDR_WITH(23, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16((0x089AC620 + 2 * psp_load_u8(reg(R_S6) + 4))));
  } else {
    KIT_CALL_NOADDR_WITH(24, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(HIDDEN_TEXT_ID));
  }
  KIT_CALL_NOADDR_WITH(25, text_printf_attr, psp_load_u32(TEXT_SYSTEM_PTR), s16(box_s16(RECORD_DETAIL_BOX, BOX_TEXT_X) + 70), DETAIL_Y(5), reg(R_S4) != 0 ? psp_load_u8(0x0893AF2C + psp_load_u8(reg(R_S6) + 4)) : 10, UI_FORMAT_ONE_STRING, reg(R_V0));
  if (reg(R_S4) != 0) {
    reg(R_A0) = reg(R_S5);
    reg(R_A1) = reg(R_S6);
    KIT_CALL_NOADDR(26, pending_record_text);
  } else {
    KIT_CALL_NOADDR_WITH(27, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(HIDDEN_TEXT_ID));
  }
  KIT_CALL_NOADDR_WITH(28, text_printf_attr, psp_load_u32(TEXT_SYSTEM_PTR), s16(box_s16(RECORD_DETAIL_BOX, BOX_TEXT_X) + 70), DETAIL_Y(6), reg(R_S4) != 0 ? 0 : 10, UI_FORMAT_ONE_STRING, reg(R_V0));
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef DETAIL_Y

// 0x0881b384 equip_attr_name_print: a1 x, a2 y, a3 an EquipEntry; the line of the entry's
// attribute byte. s0 +16 (x), s1 +20 (y), ra +24 of a 32-byte frame.
constexpr kit::frame_layout EQUIP_ATTR_NAME_PRINT_FRAME{32, {{R_S0, 16}, {R_S1, 20}, {R_RA, 24}}};
KIT_ENTRIES(equip_attr_name_print);
KIT_BODY(equip_attr_name_print) {
  KIT_BEGIN(equip_attr_name_print);
  KIT_FRAME_OPEN(EQUIP_ATTR_NAME_PRINT_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
  reg(R_A1) = psp_load_u8(reg(R_A3) + 1);
  reg(R_A2) = psp_load_u16(reg(R_A3) + 2);
  KIT_CALL_NOADDR(1, equip_attr_byte);
  KIT_CALL_NOADDR_WITH(2, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16((0x089AC8AC + 2 * (reg(R_V0) & 0xFF))));
  reg(R_T0) = reg(R_V0);
  reg(R_A0) = text_system();
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = UI_FORMAT_ONE_STRING;
  KIT_CALL_NOADDR(3, text_printf);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0881b408 equipment_list_draw: a0 the MenuContext, a1 the PlayerCharacter, a2 the column set.
// Six rows 26 pixels apart, the weapon first: each the piece's icon, then its name. 48-byte frame:
// the ninth argument +0, s0 +16 (the context), s1 +20 (the character), s2 +24 (the column set),
// s3 +28 (the armour row), s4 +32 (the entry's offset), s5 +36 (the name), ra +40; the armour
// loop (0x0881b4ec) runs with s3 the row.
constexpr kit::frame_layout EQUIPMENT_LIST_DRAW_FRAME{
    48, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_S3, 28}, {R_S4, 32}, {R_S5, 36}, {R_RA, 40}}};
KIT_ENTRIES(equipment_list_draw, inner(0x0881b4ec));
KIT_BODY(equipment_list_draw) {
  KIT_BEGIN(equipment_list_draw);
  KIT_FRAME_OPEN(EQUIPMENT_LIST_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = 0x08938598 + 4 * reg(R_A2);
  reg(R_S3) = 0;
  reg(R_S4) = 1256;  // the weapon's entry
  for (;;) {
    psp_store_u32(reg(R_SP), 0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S3) == 0 ? psp_load_u8(reg(R_S1) + 1257) : psp_load_u8(0x0893AEB8 + 4 * (reg(R_S3) - 1));
    reg(R_A2) = psp_load_u16(reg(R_S1) + reg(R_S4) + 2);
    reg(R_A3) = psp_load_u16(reg(R_S2));
    reg(R_T0) = reg(R_S3) == 0 ? 68 : 94 + 26 * (reg(R_S3) - 1);
    reg(R_T1) = psp_load_u16(0x08939700 + 4);
    reg(R_T2) = psp_load_u16(0x08939700 + 6);
    reg(R_T3) = 255;
    KIT_CALL_NOADDR(1, ui_item_name_draw);
    reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
    reg(R_A1) = psp_load_u8(reg(R_S1) + reg(R_S4) + 1);
    reg(R_A2) = psp_load_u16(reg(R_S1) + reg(R_S4) + 2);
    KIT_CALL_NOADDR(2, equip_kind_dispatch_a);
    reg(R_S5) = reg(R_V0);
    KIT_CALL_NOADDR_WITH(3, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16((reg(R_S3) == 0 ? 0x089AC8E0 : 0x089AC8E2)));
    KIT_CALL_NOADDR_WITH(4, text_printf_layout, psp_load_u32(TEXT_SYSTEM_PTR), s16(psp_load_u16(reg(R_S2) + 2)), reg(R_S3) == 0 ? 74 : 100 + 26 * (reg(R_S3) - 1), reg(R_V0), reg(R_S5));
    reg(R_S3) = reg(R_S3) + 1;
    if (reg(R_S3) == 6) break;
    KIT_LABEL(0x0881b4ec);  // the armour rows: the entry of the row's kind
    reg(R_S4) = 1268 + 12 * psp_load_u8(0x0893AEB8 + 4 * (reg(R_S3) - 1));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
