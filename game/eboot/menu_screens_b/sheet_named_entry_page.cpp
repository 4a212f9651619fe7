// The record sheet's named-entry page (page kind 3): on the right one of the sheet's three
// five-row stamped lists (the view's sub-page picks it) with its headers, prompt and count; on
// the left the named entry under the view's cursor with its numbers, level icons, kind, text and
// bit list. Texts come from the lobby task overlay and the game-data table 0.
#include "game/kit/prelude.h"

#include "game/eboot/menu_screens_b/record_sheet_list.h"
#include "game/eboot/menu_screens_b/sheet_page.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/sheet_named_entry.h"
#include "game_records/eboot/sheet_stamp_row.h"

namespace game::eboot {

using kit::reg;
using sheet_page::menu_context;
using sheet_page::pos;

namespace {

// Game data: per-language layout tables, formats, ids and the bit order map.
constexpr u32 BIT_LINES = 36;
constexpr u32 LANGUAGE_COUNT_SHIFTED = 3;   // its count and suffix stand further left
constexpr u32 LANGUAGE_LABEL_SHIFTED = 5;   // its label of sub-pages 0 and 1 stands 2 left
constexpr u32 ICON_STAMP = 467;
constexpr u32 LEFT_LABEL_COUNT = 7;
constexpr u32 LEFT_LABELS[LEFT_LABEL_COUNT][2] = {{0x089AD104, 94},  {0x089AD106, 108}, {0x089AC89A, 122}, {0x089AC89C, 136},
                                   {0x089AD108, 150}, {0x089AD112, 164}, {0x089AD10A, 178}};

// The 176-byte frame: the stack argument word +0, s0..s7 +24 to +52, fp +56, ra +60, then the
// footer adjust byte and the copies of the layout tables.
constexpr u32 FRAME = 176;
constexpr u32 FRAME_ADJUST = 68;      // s8
constexpr u32 FRAME_VALUE_X = 72;     // 7 s16
constexpr u32 FRAME_HEADER_X = 88;    // 7 x 3 s16
constexpr u32 FRAME_FOOTER = 132;     // 7 x 3 s16

u32 view_s8(u32 field) { return kit::sext8(psp_load_u8(reg(R_S5) + field)); }
u32 sub_page() { return view_s8(LOBBY_LIST_WINDOW_CURSOR); }
u32 header_x(u32 k) { return kit::sext16(psp_load_u16(reg(R_SP) + FRAME_HEADER_X + 6 * reg(R_S6) + 2 * k)); }
u32 footer_adjust(u32 k) { return psp_load_u8(reg(R_SP) + FRAME_FOOTER + 6 * reg(R_S6) + 2 * k); }
u32 entry_u8(u32 field) { return psp_load_u8(reg(R_S2) + field); }


}  // namespace

// The lobby message whose id is entry `index` of the u16 table at `table`, printed at (x, y).
#define NAMED_PRINT_LISTED(N, x, y, table, index)                \
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);                    \
  reg(R_A1) = psp_load_u16(kit::add(table, kit::mul(2, index))); \
  KIT_CALL_NOADDR(N##0, lobby_task::lobby_msg_text);             \
  SHEET_PRINT(N##1, x, y, reg(R_V0))

// text_printf(TextSystem, x, y, the number format, value).
#define NAMED_NUMBER(N, x, y, value) KIT_CALL_NOADDR_WITH(N, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), x, y, ENTRY_NUMBER_FORMAT, value)

// 0x088f9058 sheet_named_entry_page_draw: a0 the RecordSheetView, a1 the RecordSheet, a2 the
// theme. Registers: s5 the view, s7 the sheet, s6 the language index, s0 the theme until the
// rows; the list rows s3 the row, s4 its number, fp the count, s0 the row's y; the left box s2
// the entry, s3 the address of V[language] (then the level icons' x, s0 the level, s4 the icons
// drawn, s5 their x offset, s1 the address of V[language]), the bit list s1 the index and s3
// the y offset; s4 counts the left box's labels (picked).
constexpr kit::frame_layout FRAME_OF_SHEET_NAMED_ENTRY_PAGE_DRAW{FRAME, {}};
KIT_ENTRIES(sheet_named_entry_page_draw, inner(0x088f90a0), inner(0x088f90c8), inner(0x088f90f0), inner(0x088f957c),
            inner(0x088f9628), inner(0x088f966c), inner(0x088f96b0), inner(0x088f96b4), inner(0x088f9ca4),
            inner(0x088f9cc0), inner(0x088f9cf8), inner(0x088f9d8c), inner(0x088f9e84), inner(0x088f9ec8));
KIT_BODY(sheet_named_entry_page_draw) {
  KIT_BEGIN(sheet_named_entry_page_draw);
  KIT_FRAME_OPEN(FRAME_OF_SHEET_NAMED_ENTRY_PAGE_DRAW);
  sheet_page::save_registers(24);
  reg(R_S5) = reg(R_A0);
  reg(R_S7) = reg(R_A1);
  reg(R_S0) = reg(R_A2);
  SHEET_COPY_TABLE(0x088f90a0, reg(R_SP) + FRAME_FOOTER, FOOTER_ADJUST, 21);  // R's copy
  SHEET_COPY_TABLE(0x088f90c8, reg(R_SP) + FRAME_HEADER_X, SHEET_NAMED_ENTRY_PAGE_HEADER_X, 21);  // H's copy
  SHEET_COPY_TABLE(0x088f90f0, reg(R_SP) + FRAME_VALUE_X, SHEET_NAMED_ENTRY_PAGE_VALUE_X, 7);  // V's copy
  reg(R_S6) = sheet_page::language();
  SHEET_PAGE_OPEN(901);
  KIT_CALL_NOADDR_WITH(1, text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), 14, 14);
  KIT_CALL_NOADDR_WITH(2, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 5);
  SHEET_TITLE(902, SHEET_NAMED_ENTRY_PAGE_MSG_TITLE);
  KIT_CALL_NOADDR_WITH(3, ui_text_box_draw, sheet_page::menu_context(), 16, 40, 192, 224, 255, sheet_page::box_word(reg(R_S0)));
  KIT_CALL_NOADDR_WITH(4, ui_text_box_draw, sheet_page::menu_context(), 216, 56, 248, 192, 255, sheet_page::box_word(reg(R_S0)));
  reg(R_A0) = menu_context();
  reg(R_A1) = 224;
  reg(R_A2) = 112;
  reg(R_A3) = 231;
  reg(R_T0) = 1;
  reg(R_T1) = 128;
  reg(R_T2) = 128;
  reg(R_T3) = 128;
  KIT_CALL_NOADDR(5, ui_fill_rect);
  SHEET_MESSAGE(903, kit::add(MSG_SUB_LABELS, kit::mul(2, sub_page())));
  SHEET_CENTRED(6, reg(R_S6) == LANGUAGE_LABEL_SHIFTED && sub_page() < 2 ? 342 : 344, 64, reg(R_V0));
  KIT_CALL_NOADDR_WITH(7, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
  KIT_CALL_NOADDR_WITH(8, ui_sprite_draw, sheet_page::menu_context(), 328, 226, SHEET_SPRITE_PROMPT);
  SHEET_PRINT_MESSAGE(904, 344, 228, PAGE_PROMPT_MSG_ID);
  KIT_CALL_NOADDR_WITH(9, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 5);
  KIT_CALL_NOADDR_WITH(10, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), 432, 228, FORMAT_SUB_PAGE, kit::add(sub_page(), 1));
  KIT_CALL_NOADDR_WITH(11, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
  SHEET_PRINT_MESSAGE(905, 238, 96, 0x09B055E6);
  SHEET_PRINT_MESSAGE(906, 312, 96, 0x09B0558E);
  psp_store_u8(reg(R_SP) + FRAME_ADJUST, 0);
  if (sub_page() == 0) {
    reg(R_S3) = kit::add(reg(R_S7), RECORD_SHEET_STAMP_LIST_0);
    reg(R_FP) = psp_load_u8(reg(R_S7) + RECORD_SHEET_STAMP_COUNT_0);
    psp_store_u8(reg(R_SP) + FRAME_ADJUST, footer_adjust(0));
    SHEET_PRINT_TEXT0(907, pos(kit::add(216, header_x(0))), 96, 0x089AD108);
  } else if (sub_page() == 1) {
    reg(R_S3) = kit::add(reg(R_S7), RECORD_SHEET_STAMP_LIST_1);
    reg(R_FP) = psp_load_u16(reg(R_S7) + RECORD_SHEET_STAMP_COUNT_1);
    psp_store_u8(reg(R_SP) + FRAME_ADJUST, footer_adjust(1));
    SHEET_PRINT_MESSAGE(908, pos(kit::add(216, header_x(1))), 96, 0x09B055F4);
    SHEET_PRINT_MESSAGE(909, pos(kit::add(216, header_x(2))), 96, 0x09B055E8);
  } else {
    reg(R_S3) = kit::add(reg(R_S7), RECORD_SHEET_STAMP_LIST_2);
    reg(R_FP) = psp_load_u8(reg(R_S7) + RECORD_SHEET_STAMP_COUNT_2);
    psp_store_u8(reg(R_SP) + FRAME_ADJUST, footer_adjust(2));
    SHEET_PRINT_MESSAGE(910, pos(kit::add(216, header_x(1))), 96, 0x09B055F4);
    SHEET_PRINT_MESSAGE(911, pos(kit::add(216, header_x(2))), 96, 0x09B055EA);
  }
  KIT_CALL_NOADDR_WITH(12, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
  reg(R_S4) = 0;
  do {
    KIT_LABEL(0x088f957c);  // a list row
    reg(R_S0) = pos(kit::add(116, kit::mul(16, reg(R_S4))));
    if (psp_load_u32(reg(R_S3) + SHEET_STAMP_ROW_STAMP) != 0) {
      kit::divu(psp_load_u16(reg(R_S3) + SHEET_STAMP_ROW_STAMP + 2), 100);
      reg(R_T2) = guest_regs.hi;
      reg(R_T1) = psp_load_u8(reg(R_S3) + SHEET_STAMP_ROW_STAMP + 1);
      KIT_CALL_NOADDR_WITH(13, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), 224, reg(R_S0), SHEET_STAMP_FORMAT, psp_load_u8(reg(R_S3) + SHEET_STAMP_ROW_STAMP));
      NAMED_PRINT_LISTED(912, 290, reg(R_S0), LOBBY_NAME_IDS, psp_load_u8(reg(R_S3) + SHEET_STAMP_ROW_NAME));
      if (sub_page() == 0) {
        reg(R_S1) = 0;
        reg(R_S2) = 0;
        reg(R_V0) = 0;
        if (psp_load_u8(reg(R_S3) + SHEET_STAMP_ROW_COUNT) != 0) {
          do {
            KIT_LABEL(0x088f9628);  // a row's icon
            KIT_CALL_NOADDR_WITH(14, ui_sprite_draw, sheet_page::menu_context(), pos(kit::add(380, reg(R_V0))), reg(R_S0), ICON_STAMP);
            reg(R_S1) = kit::add(reg(R_S1), 1);
            reg(R_S2) = kit::add(reg(R_S2), 16);
            reg(R_V0) = reg(R_S2);
          } while (kit::as_signed(reg(R_S1)) < kit::as_signed(psp_load_u8(reg(R_S3) + SHEET_STAMP_ROW_COUNT)));
        }
      } else {
        reg(R_V0) = kit::add(psp_load_u8(reg(R_S3) + SHEET_STAMP_ROW_COUNT), 1);
        KIT_LABEL(0x088f966c);  // a row's number and name
        KIT_CALL_NOADDR_WITH(15, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), 372, reg(R_S0), FORMAT_ROW_COUNT, reg(R_V0));
        reg(R_A0) = text_system();
        reg(R_A1) = 396;
        reg(R_A2) = reg(R_S0);
        reg(R_A3) = kit::add(reg(R_S3), SHEET_STAMP_ROW_TEXT);
        KIT_CALL_NOADDR(16, text_put_wide_at);
      }
    }
    KIT_LABEL(0x088f96b0);  // the next row
    reg(R_V0) = kit::add(reg(R_S4), 1);
    KIT_LABEL(0x088f96b4);  // the row loop's test
    reg(R_S4) = reg(R_V0) & 0xFFFF;
    reg(R_S3) = kit::add(reg(R_S3), SHEET_STAMP_ROW_SIZE);
  } while (reg(R_S4) < SHEET_STAMP_ROW_ROWS);
  SHEET_PRINT_MESSAGE(913, pos(kit::sub(344, kit::sext8(psp_load_u8(reg(R_SP) + FRAME_ADJUST)))), 196,
                      kit::add(MSG_FOOTERS, kit::mul(2, sub_page())));
  KIT_CALL_NOADDR_WITH(17, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), reg(R_S6) == LANGUAGE_COUNT_SHIFTED ? 354 : 364, 212, FORMAT_LIST_COUNT, reg(R_FP));
  SHEET_PRINT_MESSAGE(914, reg(R_S6) == LANGUAGE_COUNT_SHIFTED ? 384 : 392, 212, 0x09B055F2);
  if (view_s8(LOBBY_LIST_WINDOW_NAMED_COUNT) != 0) {
    if (kit::as_signed(view_s8(LOBBY_LIST_WINDOW_NAMED_COUNT)) >= 2) {
      reg(R_A0) = menu_context();
      reg(R_A1) = 22;
      reg(R_A2) = 46;
      reg(R_A3) = 156;
      reg(R_T0) = 240;
      KIT_CALL_NOADDR(18, ui_arrow_pair_draw);
    }
    KIT_CALL_NOADDR_WITH(19, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 5);
    SHEET_PRINT_TEXT0(915, 36, 46, 0x089AD11E);
    reg(R_T1) = view_s8(LOBBY_LIST_WINDOW_NAMED_COUNT);
    KIT_CALL_NOADDR_WITH(20, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), 140, 46, FORMAT_ENTRY_OF, kit::add(view_s8(LOBBY_LIST_WINDOW_ENTRY_CURSOR), 1));
    KIT_CALL_NOADDR_WITH(21, text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), 12, 12);
    psp_store_u32(reg(R_SP), 239);
    reg(R_A0) = menu_context();
    reg(R_A1) = 24;
    reg(R_A2) = 66;
    reg(R_A3) = 24;
    reg(R_T0) = 24;
    reg(R_T1) = 255;
    reg(R_T2) = 255;
    reg(R_T3) = 255;
    KIT_CALL_NOADDR(22, ui_sprite_draw_rgb);
    reg(R_S3) = reg(R_SP) + FRAME_VALUE_X + 2 * reg(R_S6);
    for (reg(R_S4) = 0; reg(R_S4) < LEFT_LABEL_COUNT; reg(R_S4) = kit::add(reg(R_S4), 1)) {
      SHEET_PRINT_TEXT0(916, 24, LEFT_LABELS[reg(R_S4)][1], LEFT_LABELS[reg(R_S4)][0]);
      SHEET_PRINT_TEXT0(917, kit::sext16(psp_load_u16(reg(R_S3))), LEFT_LABELS[reg(R_S4)][1], VALUE_SEPARATOR);
    }
    reg(R_A0) = menu_context();
    reg(R_A1) = 18;
    reg(R_A2) = 196;
    reg(R_A3) = 188;
    reg(R_T0) = 1;
    reg(R_T1) = 0;
    reg(R_T2) = 0;
    reg(R_T3) = 0;
    KIT_CALL_NOADDR(23, ui_fill_rect);
    SHEET_PRINT_TEXT0(930, 24, 202, 0x089AD110);
    KIT_CALL_NOADDR_WITH(24, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
    reg(R_S2) = kit::add(kit::add(reg(R_S7), RECORD_SHEET_NAMED_ENTRIES),
                         kit::mul(SHEET_NAMED_ENTRY_SIZE, view_s8(LOBBY_LIST_WINDOW_ENTRY_CURSOR)));
    if ((entry_u8(SHEET_NAMED_ENTRY_FLAGS) & 2) != 0) {
      reg(R_A0) = menu_context();
      reg(R_A1) = 126;
      reg(R_A2) = 62;
      reg(R_A3) = 76;
      reg(R_T0) = 76;
      reg(R_T1) = 468;
      KIT_CALL_NOADDR(25, ui_sprite_draw_at);
    }
    NAMED_PRINT_LISTED(931, 50, 70, LOBBY_NAME_IDS, entry_u8(SHEET_NAMED_ENTRY_NAME));
    reg(R_A0) = text_system();
    reg(R_A1) = pos(kit::add(kit::sext16(psp_load_u16(reg(R_S3))), 8));
    reg(R_A2) = 94;
    reg(R_A3) = kit::add(reg(R_S2), SHEET_NAMED_ENTRY_WIDE_NAME);
    KIT_CALL_NOADDR(26, text_put_wide_at);
    NAMED_NUMBER(27, pos(kit::add(kit::sext16(psp_load_u16(reg(R_S3))), 8)), 108, kit::add(entry_u8(SHEET_NAMED_ENTRY_FIRST), 1));
    NAMED_NUMBER(28, pos(kit::add(kit::sext16(psp_load_u16(reg(R_S3))), 8)), 122, psp_load_u16(reg(R_S2) + SHEET_NAMED_ENTRY_SECOND));
    NAMED_NUMBER(29, pos(kit::add(kit::sext16(psp_load_u16(reg(R_S3))), 8)), 136, psp_load_u16(reg(R_S2) + SHEET_NAMED_ENTRY_THIRD));
    reg(R_A0) = game_state();
    reg(R_A1) = psp_load_u16(reg(R_S2) + SHEET_NAMED_ENTRY_POINTS);
    KIT_CALL(0x088f9c9c, points_level_get);
    reg(R_S0) = reg(R_V0);  // the level
    reg(R_S1) = reg(R_S3);
    reg(R_S3) = pos(kit::add(kit::sext16(psp_load_u16(reg(R_S1))), 8));
    reg(R_S4) = 0;
    reg(R_S5) = 0;
    reg(R_V0) = 0;
    if (kit::as_signed(reg(R_S0)) > 0) {
      do {
        KIT_LABEL(0x088f9cc0);  // a level icon
        KIT_CALL_NOADDR_WITH(30, ui_sprite_draw, sheet_page::menu_context(), pos(kit::add(reg(R_S3), reg(R_V0))), 150, ICON_STAMP);
        reg(R_S4) = kit::add(reg(R_S4), 1);
        reg(R_S5) = kit::add(reg(R_S5), 16);
        reg(R_V0) = reg(R_S5);
      } while (kit::as_signed(reg(R_S4)) < kit::as_signed(reg(R_S0)));
    }
    KIT_LABEL(0x088f9cf8);  // the kind and the text
    NAMED_PRINT_LISTED(932, pos(kit::add(kit::sext16(psp_load_u16(reg(R_S1))), 8)), 164, LOBBY_NAME_IDS_ROW5,
                       kit::sext8(entry_u8(SHEET_NAMED_ENTRY_KIND)));
    SHEET_PRINT_TEXT0(933, pos(kit::add(kit::sext16(psp_load_u16(reg(R_S1))), 8)), 178,
                      kit::add(CLASS_NAMES_A, kit::mul(2, entry_u8(SHEET_NAMED_ENTRY_TEXT))));
    reg(R_S1) = 0;
    reg(R_A2) = 0;
    reg(R_S3) = 0;
    do {
      KIT_LABEL(0x088f9d8c);  // a line of the bit list
      reg(R_A2) = psp_load_u8(FLAG_ORDER_TABLE + reg(R_A2));
      reg(R_A0) = 1;
      reg(R_A1) = 0;
      KIT_CALL_NOADDR(31, u64_shift_left);
      if (((reg(R_V0) & psp_load_u32(reg(R_S2) + SHEET_NAMED_ENTRY_BITS)) | (reg(R_V1) & psp_load_u32(reg(R_S2) + SHEET_NAMED_ENTRY_BITS + 4))) != 0) {
        SHEET_TEXT0(934, FLAG_NAME_IDS + 2 * psp_load_u8(FLAG_ORDER_TABLE + reg(R_S1)));
        KIT_CALL_NOADDR_WITH(32, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), 36, pos(kit::add(216, reg(R_S3))), SHEET_STRING_FORMAT, reg(R_V0));
        reg(R_S3) = kit::add(reg(R_S3), 14);
      }
      reg(R_S1) = kit::add(reg(R_S1), 1);
      reg(R_A2) = reg(R_S1);
    } while (kit::as_signed(reg(R_S1)) < kit::as_signed(BIT_LINES));
  } else {
    reg(R_V0) = 0x09B20000;
    KIT_LABEL(0x088f9e84);  // no named entry
    reg(R_A0) = psp_load_u32(reg(R_V0) + 0x2D70);
    reg(R_A1) = psp_load_u16(MSG_NO_ENTRY);
    KIT_CALL_NOADDR(33, lobby_task::lobby_msg_text);
    SHEET_PRINT(34, 54, 100, reg(R_V0));
    KIT_CALL_NOADDR_WITH(35, ui_sprite_draw, sheet_page::menu_context(), 126, 176, 491);
  }
  KIT_LABEL(0x088f9ec8);  // the return
  sheet_page::restore_registers(24);
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef NAMED_NUMBER
#undef NAMED_PRINT_LISTED

}  // namespace game::eboot
