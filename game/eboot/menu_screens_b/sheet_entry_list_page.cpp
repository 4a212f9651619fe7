// The record sheet's entry list page (page kind 6): the 31 eight-byte entries of a RecordSheet,
// nine present ones a page, each row a name, two values with one decimal, a literal column, a
// count and two marker icons. It only draws; its texts come from the lobby task overlay, so it
// runs only while that overlay is loaded.
#include "game/kit/prelude.h"

#include "game/eboot/menu_screens_b/sheet_list_page.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/sheet_list_entry.h"

namespace game::eboot {

using kit::reg;

namespace {



// Marker value 1..3: the backing sprite at the marker's base and the one drawn over it.
constexpr u32 MARKER_BACKING[4] = {0, 31, 32, 32};
constexpr u32 MARKER_OVERLAY[4] = {0, 421, 421, 420};

u32 menu_context() { return psp_load_u32(MENU_CONTEXT_PTR); }
u32 entry_count(u32 entry) { return psp_load_u16(entry + SHEET_LIST_ENTRY_COUNT) & SHEET_LIST_ENTRY_COUNT_MASK; }
bool entry_present(u32 entry) { return (psp_load_u8(entry + SHEET_LIST_ENTRY_FLAGS) & 1) != 0 || entry_count(entry) != 0; }
// The row drawer's marker in the two flag bits from `shift` (s3 holds the entry).
u32 row_marker(u32 shift) { return (psp_load_u8(reg(R_S3) + SHEET_LIST_ENTRY_FLAGS) >> shift) & 3; }

}  // namespace

// sprintf(the view's buffer, format, a2, a3), then the buffer centred on x at the row's y.
#define ROW_FORMATTED(N, x, format)    \
  reg(R_A0) = reg(R_S6);               \
  reg(R_A1) = (format);                \
  KIT_CALL_NOADDR(N##0, sprintf);      \
  SHEET_CENTRED(N##1, x, reg(R_S2), reg(R_S6))

// A value of the entry shown as value / 10 and value mod 10, centred on x.
#define ROW_TENTHS(N, field, x)                           \
  kit::divu(psp_load_u16(reg(R_S3) + (field)), 10);       \
  reg(R_A2) = guest_regs.lo;                              \
  reg(R_A3) = guest_regs.hi;                              \
  ROW_FORMATTED(N, x, FORMAT_TENTHS)

// The no-entry text into s5, and centred in both value columns.
#define ROW_NO_VALUES(N)                                       \
  SHEET_NO_ENTRY_TEXT(N##0);                                   \
  reg(R_S5) = reg(R_V0);                                       \
  SHEET_CENTRED(N##1, kit::add(reg(R_S1), 298), reg(R_S2), reg(R_S5)); \
  SHEET_CENTRED(N##2, kit::add(reg(R_S1), 196), reg(R_S2), reg(R_S5))

// The marker in the two flag bits from `shift`: its backing at (x + dx, y), the overlay 5 right
// and 4 down.
#define ROW_MARKER(N, shift, dx)                                    \
  if (row_marker(shift) != 0) {                                     \
    reg(R_A0) = menu_context();                                     \
    reg(R_A1) = kit::add(reg(R_S1), dx);                            \
    reg(R_A2) = reg(R_S2);                                          \
    reg(R_A3) = MARKER_BACKING[row_marker(shift)];                  \
    KIT_CALL_NOADDR(N##0, ui_sprite_draw);                          \
    reg(R_A0) = menu_context();                                     \
    reg(R_A1) = kit::add(reg(R_S1), (dx) + 5);                      \
    reg(R_A2) = kit::add(reg(R_S2), 4);                             \
    reg(R_A3) = MARKER_OVERLAY[row_marker(shift)];                  \
    KIT_CALL_NOADDR(N##1, ui_sprite_draw);                          \
  }

// A frame several routines below open.
constexpr kit::frame_layout FRAME32_RA{
    32, {{R_RA, 28}, {R_S0, 4}, {R_S1, 8}, {R_S2, 12}, {R_S3, 16}, {R_S4, 20}, {R_S5, 24}}};

// 0x088fc088 sheet_entry_row_draw: a0 the RecordSheetView, a1 x, a2 y, a3 the RecordSheet, t0
// the entry index. s0 holds the view, s1 x, s2 y, s3 the entry, s4 its index, s5 a text, s6 the
// view's text buffer. 32-byte frame: s0..s6 at +0..+24, ra +28.
constexpr kit::frame_layout SHEET_ENTRY_ROW_DRAW_FRAME{
    32, {{R_RA, 28}, {R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_S5, 20}, {R_S6, 24}}};
KIT_BODY(sheet_entry_row_draw) {
  KIT_ENTER(sheet_entry_row_draw);
  KIT_FRAME_OPEN(SHEET_ENTRY_ROW_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S4) = reg(R_T0);
  reg(R_S3) = kit::add(kit::add(reg(R_A3), RECORD_SHEET_ENTRY_LIST), kit::mul(reg(R_T0), SHEET_LIST_ENTRY_SIZE));
  reg(R_S6) = kit::add(reg(R_A0), LOBBY_LIST_WINDOW_TEXT);
  if (!entry_present(reg(R_S3))) {
    // An empty row: the no-entry text as the name and in both value columns, the literal and
    // the empty count.
    SHEET_NO_ENTRY_TEXT(1);
    reg(R_S5) = reg(R_V0);
    SHEET_PRINT(2, reg(R_S1), reg(R_S2), reg(R_S5));
    SHEET_CENTRED(3, kit::add(reg(R_S1), 298), reg(R_S2), reg(R_S5));
    SHEET_CENTRED(4, kit::add(reg(R_S1), 196), reg(R_S2), reg(R_S5));
    KIT_CALL_NOADDR_WITH(5, text_printf_variant, psp_load_u32(TEXT_SYSTEM_PTR), 246, reg(R_S2), FORMAT_LITERAL);
    SHEET_CENTRED(6, kit::add(reg(R_S1), 376), reg(R_S2), TEXT_NO_COUNT);
  } else {
    if ((psp_load_u8(reg(R_S3)) & 1) != 0) {
      reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
      reg(R_A1) = psp_load_u16(CATEGORY_NAME_IDS + 2 * psp_load_u16(ENTRY_ORDER + 2 * reg(R_S4)));
      KIT_CALL_NOADDR(7, game_data_table0_record);
    } else {
      SHEET_NO_ENTRY_TEXT(8);
    }
    SHEET_PRINT(9, reg(R_S1), reg(R_S2), reg(R_V0));
    if (entry_count(reg(R_S3)) == 0) {
      ROW_NO_VALUES(10);
      KIT_CALL_NOADDR_WITH(11, text_printf_variant, psp_load_u32(TEXT_SYSTEM_PTR), 246, reg(R_S2), FORMAT_LITERAL);
      reg(R_A2) = 0;
      ROW_FORMATTED(12, kit::add(reg(R_S1), 376), FORMAT_LIST_COUNT);
    } else {
      ROW_TENTHS(13, SHEET_LIST_ENTRY_FIRST_VALUE, kit::add(reg(R_S1), 298));
      ROW_TENTHS(14, SHEET_LIST_ENTRY_SECOND_VALUE, kit::add(reg(R_S1), 196));
      KIT_CALL_NOADDR_WITH(15, text_printf_variant, psp_load_u32(TEXT_SYSTEM_PTR), 246, reg(R_S2), FORMAT_LITERAL);
      reg(R_A2) = entry_count(reg(R_S3));
      ROW_FORMATTED(16, kit::add(reg(R_S1), 376), FORMAT_LIST_COUNT);
      ROW_MARKER(17, 1, 232);
      ROW_MARKER(18, 3, 136);
    }
  }
  KIT_FRAME_RETURN();
}

#undef ROW_MARKER
#undef ROW_NO_VALUES
#undef ROW_TENTHS
#undef ROW_FORMATTED

// 0x088fab0c sheet_entry_list_page_draw: a0 the RecordSheetView, a1 the RecordSheet, a2 the
// theme. s0 holds the view, s1 the sheet, s2 the entry index (the theme until the loop), s3 the
// present entries seen, s4 the first shown (9 x page), s5 the entry. 32-byte frame: s0..s5 at
// +4..+24, ra +28.
KIT_ENTRIES(sheet_entry_list_page_draw, inner(0x088face0));
KIT_BODY(sheet_entry_list_page_draw) {
  KIT_BEGIN(sheet_entry_list_page_draw);
  KIT_FRAME_OPEN(FRAME32_RA);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  SHEET_LIST_PAGE_HEAD(1, reg(R_S2), SHEET_ENTRY_LIST_PAGE_MSG_TITLE, SHEET_ENTRY_LIST_PAGE_MSG_NAME_HEADER, 255, MSG_SECOND_HEADER, 402, MSG_THIRD_HEADER);
  reg(R_S4) =
      kit::mul(kit::sext8(psp_load_u8(reg(R_S0) + LOBBY_LIST_WINDOW_CURSOR)), SHEET_ROWS_PER_PAGE);
  reg(R_S3) = 0;
  reg(R_S2) = 0;
  reg(R_S5) = kit::add(reg(R_S1), RECORD_SHEET_ENTRY_LIST);
  do {
    KIT_LABEL(0x088face0);  // entry s2
    if (entry_present(reg(R_S5))) {
      if (!kit::slt(reg(R_S3), reg(R_S4)) && kit::slt(reg(R_S3), kit::add(reg(R_S4), SHEET_ROWS_PER_PAGE))) {
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = 38;
        reg(R_A2) = kit::add(68, kit::mul(18, kit::sub(reg(R_S3), reg(R_S4))));
        reg(R_A3) = reg(R_S1);
        reg(R_T0) = reg(R_S2);
        KIT_CALL_NOADDR(2, sheet_entry_row_draw);
      }
      reg(R_S3) = kit::add(reg(R_S3), 1);
    }
    reg(R_S2) = kit::add(reg(R_S2), 1);
    reg(R_S5) = kit::add(reg(R_S5), SHEET_LIST_ENTRY_SIZE);
  } while (reg(R_S2) < RECORD_SHEET_ENTRY_LIST_SIZE);
  if (reg(R_S3) == 0 && kit::sext8(psp_load_u8(reg(R_S0) + LOBBY_LIST_WINDOW_CURSOR)) == 0) {
    // No present entry: one empty row (entry 0, which is then not present).
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 38;
    reg(R_A2) = 68;
    reg(R_A3) = reg(R_S1);
    reg(R_T0) = 0;
    KIT_CALL_NOADDR(3, sheet_entry_row_draw);
  }
  if (kit::slt(reg(R_S3), 10) == 0) {
    SHEET_PAGE_COUNTER(4, reg(R_S0), LOBBY_LIST_WINDOW_ENTRY_PAGES);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
