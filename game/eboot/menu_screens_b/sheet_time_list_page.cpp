// The record sheet's time list page (page kind 7): up to 23 entries of a RecordSheet, nine
// present ones a page, each row a name, a time in minutes and seconds with its icon and a number
// with its icon. It only draws; its texts come from the lobby task overlay, so it runs only while
// that overlay is loaded.
#include "game/kit/prelude.h"

#include "game/eboot/menu_screens_b/sheet_list_page.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 ENTRY_NAMES = 0x09B05670;      // u16 lobby message id per entry

u32 menu_context() { return psp_load_u32(MENU_CONTEXT_PTR); }
// The sprite of a packed word's icon: its code (bits 0..14) modulo 12 in the icon table.
u32 icon_sprite(u32 word) {
  kit::divu(word & SHEET_ICON_CODE_MASK, SHEET_ICON_CODES);
  return psp_load_u16(SHEET_ICON_SPRITES + 2 * guest_regs.hi);
}

}  // namespace

// 0x088fae30 sheet_time_list_page_draw: a0 the RecordSheetView, a1 the RecordSheet, a2 the
// theme. s0 holds the view, s1 the sheet, s2 the entry index (the theme until the loop), s3 the
// present entries seen, s4 the first shown (9 x page), s5 the row's y, s6 and s7 the entry's two
// words, fp the view's text buffer. 48-byte frame: s0..s7 at +8..+36, fp +40, ra +44.
constexpr kit::frame_layout SHEET_TIME_LIST_PAGE_DRAW_FRAME{
    48, {{R_RA, 44}, {R_FP, 40}, {R_S0, 8}, {R_S1, 12}, {R_S2, 16}, {R_S3, 20}, {R_S4, 24}, {R_S5, 28}, {R_S6, 32},
         {R_S7, 36}}};
KIT_ENTRIES(sheet_time_list_page_draw, inner(0x088fb014));
KIT_BODY(sheet_time_list_page_draw) {
  KIT_BEGIN(sheet_time_list_page_draw);
  KIT_FRAME_OPEN(SHEET_TIME_LIST_PAGE_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  SHEET_LIST_PAGE_HEAD(1, reg(R_S2), SHEET_TIME_LIST_PAGE_MSG_TITLE, SHEET_TIME_LIST_PAGE_MSG_NAME_HEADER, 280, MSG_TIME_HEADER, 395, MSG_NUMBER_HEADER);
  reg(R_S4) =
      kit::mul(kit::sext8(psp_load_u8(reg(R_S0) + LOBBY_LIST_WINDOW_CURSOR)), SHEET_ROWS_PER_PAGE);
  reg(R_S3) = 0;
  reg(R_S2) = 0;
  reg(R_FP) = kit::add(reg(R_S0), LOBBY_LIST_WINDOW_TEXT);
  do {
    KIT_LABEL(0x088fb014);  // entry s2: present when its time is not 0
    reg(R_S6) = psp_load_u32(reg(R_S1) + RECORD_SHEET_TIMES + 4 * reg(R_S2));
    if (reg(R_S6) >= SHEET_PACKED_FILLED) {
      if (!kit::slt(reg(R_S3), reg(R_S4)) && kit::slt(reg(R_S3), kit::add(reg(R_S4), SHEET_ROWS_PER_PAGE))) {
        reg(R_S5) = kit::add(68, kit::mul(18, kit::sub(reg(R_S3), reg(R_S4))));
        reg(R_S7) = psp_load_u32(reg(R_S1) + RECORD_SHEET_TIME_NUMBERS + 4 * reg(R_S2));
        KIT_CALL_NOADDR_WITH(2, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16((ENTRY_NAMES + 2 * reg(R_S2))));
        SHEET_PRINT(3, 38, reg(R_S5), reg(R_V0));
        kit::divu(reg(R_S6) >> SHEET_PACKED_VALUE_SHIFT, 60);
        reg(R_A2) = guest_regs.lo;
        reg(R_A3) = guest_regs.hi;
        reg(R_A0) = reg(R_FP);
        reg(R_A1) = MINUTES_SECONDS_FORMAT;
        KIT_CALL_NOADDR(4, sprintf);
        SHEET_CENTRED(5, 292, reg(R_S5), reg(R_FP));
        KIT_CALL_NOADDR_WITH(6, ui_sprite_draw, menu_context(), 298, reg(R_S5), icon_sprite(reg(R_S6)));
        reg(R_A2) = reg(R_S7) >> SHEET_PACKED_VALUE_SHIFT;
        reg(R_A0) = reg(R_FP);
        reg(R_A1) = RANK_NUMBER_FORMAT;
        KIT_CALL_NOADDR(7, sprintf);
        SHEET_CENTRED(8, 414, reg(R_S5), reg(R_FP));
        KIT_CALL_NOADDR_WITH(9, ui_sprite_draw, menu_context(), 420, reg(R_S5), icon_sprite(reg(R_S7)));
      }
      reg(R_S3) = kit::add(reg(R_S3), 1);
    }
    reg(R_S2) = kit::add(reg(R_S2), 1);
  } while (reg(R_S2) < RECORD_SHEET_TIME_ENTRIES);
  if (reg(R_S3) == 0 && kit::sext8(psp_load_u8(reg(R_S0) + LOBBY_LIST_WINDOW_CURSOR)) == 0) {
    // No present entry: one empty row on the first page.
    SHEET_NO_ENTRY_TEXT(21);
    SHEET_PRINT(22, 38, 68, reg(R_V0));
    SHEET_CENTRED(23, 292, 68, TEXT_NO_TIME);
    SHEET_CENTRED(24, 414, 68, TEXT_NO_NUMBER);
  }
  if (kit::slt(reg(R_S3), 10) == 0) {
    SHEET_PAGE_COUNTER(25, reg(R_S0), LOBBY_LIST_WINDOW_TIME_PAGES);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}


}  // namespace game::eboot
