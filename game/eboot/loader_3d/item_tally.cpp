// The item tally view: a paged two-column list of items with their icons, texts and value lines,
// the sum of value x count with its scaled form, and two counters of GameState; the page turns
// and closing.
#include "game/kit/prelude.h"

#include "game/eboot/data_tables/data_tables.h"
#include "game/eboot/loader_3d/interface_sound.h"
#include "game/eboot/loader_3d/menu_context.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/notice_panel_state.h"

namespace game::eboot {

using kit::reg;

namespace {

// Keeps one list record, reached through a global pointer, on screen page by page. The input
// routine changes the page number in that record and flips a shown flag in the player's main
// flags; the draw routine reads both back, so those fields link the two. When the flag is clear,
// drawing only releases the HUD bits. Otherwise it lays out ten entries of the current page and
// then sums the list from its first entry, whatever page is showing. Values that must outlive a
// call sit in the saved guest registers s0 to s2.
constexpr u32 TALLY_PAGE_SIZE = 10, TALLY_ROWS = 5, TALLY_COLUMNS = 2;
constexpr u32 TALLY_VIEW_SHOWN = 0x200;  // status flags
// Bits 0, 1, 4 and 5 of the context's hide word. Input sets them, while closing and a draw of the
// hidden view clear them, so all three must use the same mask.
constexpr u32 TALLY_HUD_HIDE = 0x33;

constexpr u32 BUTTON_RIGHT = 0x0020, BUTTON_LEFT = 0x0080, BUTTON_CIRCLE = 0x2000;
constexpr u32 SOUND_PAGE = 17, SOUND_CLOSE = 20;

// Layout halfwords.
constexpr u32 MARKER_T0 = 240;

// Message indices.

constexpr u32 TEXT_ATTR = 14, BOX_STYLE = 255, TITLE_T0 = 14, TITLE_T1 = 16, FRAMED_ATTR = 14;
constexpr u32 DRAW_LAYER = 10;

u32 tally() { return psp_load_u32(NOTICE_PANEL_STATE_PTR); }
u32 context() { return psp_load_u32(MENU_CONTEXT_PTR); }
// Layout halfwords are signed: 0xFFF0 comes back as 0xFFFFFFF0, which acts as -16 in the wrapping
// u32 sums and products below.
u32 i16_at(u32 a) { return kit::sext16(psp_load_u16(a)); }
u32 page_count(u32 list) {
  // The division is signed and truncates towards zero, so an empty list still has one page: (0 -
  // 1) / 10 + 1 = 1. Ten entries give 1, eleven give 2 and 25 give 3. Unsigned division would turn
  // the empty list into a huge page count.
  return static_cast<u32>(kit::as_signed(psp_load_u32(list + NOTICE_PANEL_STATE_ITEM_COUNT) - 1) / 10) + 1;
}
u32 unit_value(u32 item) { return psp_load_u32(ITEM_DATA_TABLE + ITEM_DATA_TABLE_SIZE * item + ITEM_DATA_TABLE_SELL_PRICE); }
// An entry is four bytes: an unsigned item id, then a signed count. A count of 0xFFFF at a unit
// value of 2000 therefore adds -2000 to a sum.
u32 entry_value(u32 e) { return kit::mul(unit_value(psp_load_u16(e)), kit::sext16(psp_load_u16(e + 2))); }

}  // namespace

// 0x08848620 item_tally_page_reset: back to page 0.
KIT_BODY(item_tally_page_reset) {
  KIT_ENTER(item_tally_page_reset);
  // Only the page number changes; the item count and the entries stay as they are. No argument
  // register is read.
  psp_store_u32(tally() + NOTICE_PANEL_STATE_PAGE, 0);
  KIT_RETURN();
}

// 0x08848630 item_tally_input: a0 MenuContext; LEFT and RIGHT turn the page with wrap-around
// (LEFT first), CIRCLE closes the view. Frame: the sound's stack word +0, s0 +4 (the context),
// s1 +8 (the page before), s2 +12 (the page count), ra +16.
constexpr kit::frame_layout ITEM_TALLY_INPUT_FRAME{32, {{R_RA, 16}, {R_S2, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(item_tally_input) {
  KIT_ENTER(item_tally_input);
  KIT_FRAME_OPEN(ITEM_TALLY_INPUT_FRAME);
  reg(R_S0) = reg(R_A0);
  // The bits are set on each call, before the buttons are read, and the OR keeps the other bits:
  // 0x100 becomes 0x133. The closing branch has to come later in the same call to take them off
  // again.
  psp_store_u32(reg(R_S0) + MENU_CONTEXT_HUD_HIDE, psp_load_u32(reg(R_S0) + MENU_CONTEXT_HUD_HIDE) | TALLY_HUD_HIDE);
  // The page is remembered before either button can change it; the sound decision further down
  // compares against this value.
  reg(R_S1) = psp_load_u32(tally() + NOTICE_PANEL_STATE_PAGE);
  reg(R_S2) = page_count(tally());
  KIT_CALL_NOADDR_WITH(1, buttons_unless_blocked, game_state());
  if ((reg(R_V0) & 0xFFFF & BUTTON_LEFT) != 0) {
    const u32 page = psp_load_u32(tally() + NOTICE_PANEL_STATE_PAGE) - 1;
    // Page 0 minus 1 is 0xFFFFFFFF, which the signed comparison sees as -1, so LEFT on the first
    // page goes to the last one: page 2 for 25 entries.
    psp_store_u32(tally() + NOTICE_PANEL_STATE_PAGE, kit::slt(page, 0) ? reg(R_S2) - 1 : page);
  } else {
    KIT_CALL_NOADDR_WITH(2, buttons_unless_blocked, game_state());
    if ((reg(R_V0) & BUTTON_RIGHT) != 0) {
      const u32 page = psp_load_u32(tally() + NOTICE_PANEL_STATE_PAGE) + 1;
      // Anything past the last page goes to 0, including a stored page that was already out of
      // range: with three pages, 5 becomes 6 and then 0.
      psp_store_u32(tally() + NOTICE_PANEL_STATE_PAGE, kit::slt(reg(R_S2) - 1, page) ? 0 : page);
    }
  }
  // The test looks at the page, not the button. In a list of one page both directions wrap from 0
  // to 0, and no sound is asked for.
  if (psp_load_u32(tally() + NOTICE_PANEL_STATE_PAGE) != reg(R_S1)) {
    KIT_CALL_NOADDR_WITH(3, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_PAGE, 0, 0, 0, 0, 0, ::kit::stacked(0));
  }
  // CIRCLE is tested independently of the page buttons, so RIGHT with CIRCLE turns the page, then
  // closes the view, and requests both sounds in that order.
  KIT_CALL_NOADDR_WITH(4, buttons_unless_blocked, game_state());
  if ((reg(R_V0) & BUTTON_CIRCLE) != 0) {
    KIT_CALL_NOADDR_WITH(5, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CLOSE, 0, 0, 0, 0, 0, ::kit::stacked(0));
    const u32 c = psp_load_u32(reg(R_S0) + MENU_CONTEXT_PLAYER);
    // XOR flips the flag, so this closes the view only if it is shown on entry: 0x201 becomes 0x1.
    // With the flag clear, the same press would set it.
    psp_store_u32(c + PLAYER_CHARACTER_MAIN_FLAGS, psp_load_u32(c + PLAYER_CHARACTER_MAIN_FLAGS) ^ TALLY_VIEW_SHOWN);
    psp_store_u32(reg(R_S0) + MENU_CONTEXT_HUD_HIDE, psp_load_u32(reg(R_S0) + MENU_CONTEXT_HUD_HIDE) & ~TALLY_HUD_HIDE);
  }
  KIT_FRAME_RETURN();
}

// A framed label at (X, Y), then a line of the format at FORMAT with one number.
#define TALLY_FOOTER_LINE(N, X, Y, LABEL, FORMAT, VALUE) \
  KIT_CALL_NOADDR_WITH(N##0, game_task::data_block_entry_lookup, psp_load_u32(MESSAGE_BLOCK_PTR), psp_load_u16(LABEL)); \
  reg(R_A2) = reg(R_V0);                              \
  reg(R_A0) = i16_at(X);                              \
  reg(R_A1) = i16_at(Y);                              \
  reg(R_A3) = FRAMED_ATTR;                            \
  KIT_CALL_NOADDR(N##1, ui_text_box_draw_framed);     \
  KIT_CALL_NOADDR_WITH(N##2, game_task::data_block_entry_lookup, psp_load_u32(MESSAGE_BLOCK_PTR), psp_load_u16(FORMAT)); \
  reg(R_A3) = reg(R_V0);                              \
  reg(R_A0) = text_system();                          \
  reg(R_A1) = i16_at(X);                              \
  reg(R_A2) = i16_at(Y);                              \
  reg(R_T0) = psp_load_u32(game_state() + (VALUE));   \
  KIT_CALL_NOADDR(N##3, text_printf)

// 0x088487b8 item_tally_draw: a0 MenuContext; the view on draw layer 10, or the HUD's hide bits
// released when it is not shown. Frame: s0 +0, s1 +4, s2 +8, ra +12. Entries (0x08848964): s0
// the entry, s1 the column, s2 the row. Sum loop (0x08848b34): t0 the index, t1 the entry, t2
// the sum; at 0x08848b74 the sum goes to a1 for the scaling at 0x08848b78. Second sum
// (0x08848bac): t0 the index, t1 the entry, s1 the sum, s2 the scaled sum. Footer (0x08848bec):
// s1 the sum, s2 the scaled sum.
constexpr kit::frame_layout ITEM_TALLY_DRAW_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
// Each address listed here has its KIT_LABEL in the body. What the code after a label needs is
// held in guest registers, not in C++ locals, so keep it that way when changing the loops.
KIT_ENTRIES(item_tally_draw, inner(0x08848964), inner(0x08848b34), inner(0x08848b74), inner(0x08848b78),
            inner(0x08848bac), inner(0x08848bec), inner(0x08848d18));
KIT_BODY(item_tally_draw) {
  KIT_BEGIN(item_tally_draw);
  KIT_FRAME_OPEN(ITEM_TALLY_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  if ((psp_load_u32(psp_load_u32(reg(R_S0) + MENU_CONTEXT_PLAYER) + PLAYER_CHARACTER_MAIN_FLAGS) &
       TALLY_VIEW_SHOWN) == 0) {
    // Clears just the tally's bits, so 0xFF becomes 0xCC. The jump still passes through the
    // epilogue because s0 has already been overwritten and must be restored.
    psp_store_u32(reg(R_S0) + MENU_CONTEXT_HUD_HIDE, psp_load_u32(reg(R_S0) + MENU_CONTEXT_HUD_HIDE) & ~TALLY_HUD_HIDE);
    goto epilogue;
  }
  psp_store_u8(reg(R_S0) + MENU_CONTEXT_DRAW_LAYER, DRAW_LAYER);
  reg(R_A0) = text_system();
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(1, text_set_layer);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, ui_emit_2d_state);
  reg(R_A0) = text_system();
  reg(R_A1) = TEXT_ATTR;
  reg(R_A2) = TEXT_ATTR;
  KIT_CALL_NOADDR(3, text_set_attr_pair);
  reg(R_A0) = text_system();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(4, text_set_attr_302);
  KIT_CALL_NOADDR_WITH(5, ui_text_draw_style64, context(), psp_load_u16(BOX_FIRST), psp_load_u16(BOX_FIRST + 2), psp_load_u16(BOX_FIRST + 4), psp_load_u16(BOX_FIRST + 6), BOX_STYLE);
  KIT_CALL_NOADDR_WITH(6, ui_text_draw_style64, context(), psp_load_u16(BOX_SECOND), psp_load_u16(BOX_SECOND + 2), psp_load_u16(BOX_SECOND + 4), psp_load_u16(BOX_SECOND + 6), BOX_STYLE);
  KIT_CALL_NOADDR_WITH(7, game_task::data_block_entry_lookup, psp_load_u32(MESSAGE_BLOCK_PTR), psp_load_u16(ITEM_TALLY_MSG_TITLE));
  reg(R_A3) = reg(R_V0);
  reg(R_A0) = context();
  // The shift is arithmetic and rounds down: a width of -5 gives -3, so a title at x 90 is drawn
  // at 87.
  reg(R_A1) = i16_at(ITEM_TALLY_TITLE_X) + kit::sra(i16_at(TITLE_W), 1);
  reg(R_A2) = i16_at(ITEM_TALLY_TITLE_Y);
  reg(R_T0) = TITLE_T0;
  reg(R_T1) = TITLE_T1;
  KIT_CALL_NOADDR(8, ui_number_digits_draw);
  // The marker appears only when there is more than one page: not at 10 items, but from 11 on. The
  // comparison is signed, so a negative count shows none.
  if (!kit::slt(psp_load_u32(tally() + NOTICE_PANEL_STATE_ITEM_COUNT), 11)) {
    reg(R_A0) = context();
    reg(R_A1) = psp_load_u16(MARKER_ARGS);
    reg(R_A2) = psp_load_u16(MARKER_ARGS + 2);
    reg(R_A3) = psp_load_u16(MARKER_ARGS + 4);
    reg(R_T0) = MARKER_T0;
    KIT_CALL_NOADDR(9, ui_rotated_sprite_draw);
  }
  // A page spans 10 entries of 4 bytes, so page 1 starts 40 bytes into the list. From here s0 is
  // the entry pointer and no longer the context, which is why later calls fetch the context from
  // its global.
  reg(R_S0) = tally() + NOTICE_PANEL_STATE_ITEMS + kit::mul(4 * TALLY_PAGE_SIZE, psp_load_u32(tally() + NOTICE_PANEL_STATE_PAGE));
  reg(R_S1) = 0;
  reg(R_S2) = 0;
  KIT_LABEL(0x08848964);
  while (reg(R_S1) < TALLY_COLUMNS) {
    while (reg(R_S2) < TALLY_ROWS) {
      // A zero id ends the page and leaves both loops at once. The item count is not consulted
      // here, so an entry beyond the count is still drawn if its id is nonzero, although the sums
      // leave it out.
      if (psp_load_u16(reg(R_S0)) == 0) goto totals;
      reg(R_A0) = context();
      reg(R_A1) = psp_load_u16(reg(R_S0));
      // Icon coordinates are cut back to signed halfwords after the step is added; the text
      // coordinates below are passed at full width.
      reg(R_A2) = kit::sext16(i16_at(ITEM_TALLY_ICON_X) + kit::mul(reg(R_S1), i16_at(ITEM_TALLY_COLUMN_STEP)));
      reg(R_A3) = kit::sext16(i16_at(ITEM_TALLY_ICON_Y) + kit::mul(reg(R_S2), i16_at(ITEM_TALLY_ROW_STEP)));
      reg(R_T0) = psp_load_u16(ITEM_TALLY_ICON_W);
      reg(R_T1) = psp_load_u16(ITEM_TALLY_ICON_H);
      reg(R_T2) = 1;
      reg(R_T3) = 255;
      KIT_CALL_NOADDR(10, ui_equip_record_draw);
      reg(R_A0) = game_state();
      reg(R_A1) = psp_load_u16(reg(R_S0));
      KIT_CALL_NOADDR(11, game_data_table1_record);
      // The looked-up record itself goes in as the format, with no values after it.
      reg(R_A3) = reg(R_V0);
      reg(R_A0) = text_system();
      reg(R_A1) = i16_at(ITEM_TALLY_RECORD_X) + kit::mul(reg(R_S1), i16_at(ITEM_TALLY_COLUMN_STEP));
      reg(R_A2) = i16_at(RECORD_Y) + kit::mul(reg(R_S2), i16_at(ITEM_TALLY_ROW_STEP));
      KIT_CALL_NOADDR(12, text_printf);
      KIT_CALL_NOADDR_WITH(13, game_task::data_block_entry_lookup, psp_load_u32(MESSAGE_BLOCK_PTR), psp_load_u16(MSG_VALUE_LINE));
      reg(R_A3) = reg(R_V0);
      reg(R_A0) = text_system();
      reg(R_A1) = i16_at(ITEM_TALLY_VALUE_X) + kit::mul(reg(R_S1), i16_at(ITEM_TALLY_COLUMN_STEP));
      reg(R_A2) = i16_at(ITEM_TALLY_VALUE_Y) + kit::mul(reg(R_S2), i16_at(ITEM_TALLY_ROW_STEP));
      reg(R_T0) = unit_value(psp_load_u16(reg(R_S0)));
      reg(R_T1) = kit::sext16(psp_load_u16(reg(R_S0) + ITEM_STACK_COUNT));
      KIT_CALL_NOADDR(14, text_printf);
      reg(R_S0) += 4;
      reg(R_S2) += 1;
    }
    // The row restarts at the top while the entry pointer runs on, so the sixth entry of a page
    // lands in column 1, row 0.
    reg(R_S2) = 0;
    reg(R_S1) += 1;
  }
totals:
  KIT_CALL_NOADDR_WITH(15, game_task::data_block_entry_lookup, psp_load_u32(MESSAGE_BLOCK_PTR), psp_load_u16(MSG_TOTALS_LABEL));
  reg(R_A2) = reg(R_V0);
  reg(R_A0) = i16_at(TOTALS_X);
  reg(R_A1) = i16_at(TOTALS_Y);
  reg(R_A3) = FRAMED_ATTR;
  KIT_CALL_NOADDR(16, ui_text_box_draw_framed);
  reg(R_T0) = 0;
  reg(R_T1) = tally() + NOTICE_PANEL_STATE_ITEMS;
  reg(R_T2) = 0;
  KIT_LABEL(0x08848b34);
  // The sum starts at the list's first entry and stops at the count or at a zero id, whichever
  // comes first. A negative count gives 0, as the comparison is signed.
  while (kit::slt(reg(R_T0), psp_load_u32(tally() + NOTICE_PANEL_STATE_ITEM_COUNT)) && psp_load_u16(reg(R_T1)) != 0) {
    reg(R_T2) += entry_value(reg(R_T1));
    reg(R_T1) += 4;
    reg(R_T0) += 1;
  }
  KIT_LABEL(0x08848b74);
  reg(R_A1) = reg(R_T2);
  KIT_LABEL(0x08848b78);
  reg(R_A0) = tally();
  reg(R_A2) = 1;
  KIT_CALL_NOADDR(17, scaled_value_by_record_flags);
  reg(R_S2) = reg(R_V0);
  reg(R_T0) = 0;
  reg(R_T1) = tally() + NOTICE_PANEL_STATE_ITEMS;
  reg(R_S1) = 0;
  KIT_LABEL(0x08848bac);
  // The plain sum in t2 does not survive the scaling call, so it is added up again, this time into
  // s1, which lasts until the amounts are printed.
  while (kit::slt(reg(R_T0), psp_load_u32(tally() + NOTICE_PANEL_STATE_ITEM_COUNT)) && psp_load_u16(reg(R_T1)) != 0) {
    reg(R_S1) += entry_value(reg(R_T1));
    reg(R_T1) += 4;
    reg(R_T0) += 1;
  }
  KIT_LABEL(0x08848bec);
  KIT_CALL_NOADDR_WITH(18, game_task::data_block_entry_lookup, psp_load_u32(MESSAGE_BLOCK_PTR), psp_load_u16(AMOUNTS_FORMAT_ID));
  reg(R_A3) = reg(R_V0);
  reg(R_A0) = text_system();
  reg(R_A1) = i16_at(TOTALS_X);
  reg(R_A2) = i16_at(TOTALS_Y);
  reg(R_T0) = reg(R_S1);
  reg(R_T1) = reg(R_S2);
  KIT_CALL_NOADDR(19, text_printf);
  // The first macro argument is pasted into the call numbers: 2 yields 20 to 23 and 3 yields 30 to
  // 33, clear of the numbers 1 to 19 used above.
  TALLY_FOOTER_LINE(2, SECOND_X, SECOND_Y, MSG_FIRST_COUNTER, MSG_AMOUNT_FORMAT, GAME_STATE_BALANCE);
  TALLY_FOOTER_LINE(3, THIRD_X, THIRD_Y, THIRD_FOOTER_LABEL_ID, THIRD_FOOTER_FORMAT_ID, GAME_STATE_SECOND_BALANCE);
epilogue:
  KIT_LABEL(0x08848d18);
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef TALLY_FOOTER_LINE

}  // namespace game::eboot
