// The record sheet's flag grid page (page kind 5): a sheet's 48 flags as two pages of 3 x 8
// coloured cells, an icon on every set flag, the cursor, the detail panel of the flag under it
// and the page counter. Texts come from the lobby task overlay.
#include "game/kit/prelude.h"
#include "game_records/eboot/globals.h"

#include "game/eboot/menu_screens_b/record_sheet_list.h"
#include "game/eboot/menu_screens_b/sheet_page.h"

namespace game::eboot {

using kit::reg;
using sheet_page::menu_context;
using sheet_page::pos;

namespace {

constexpr u32 ROWS = 3;
constexpr u32 COLUMNS = 8;
constexpr u32 CELLS_PER_PAGE = 24;
constexpr u32 PAGES = 2;

// The page's 80-byte frame: s0..s7 +8 to +36, fp +40, ra +44 (picked: the page names only the
// locals above them), then its locals.
constexpr u32 FRAME = 80;
constexpr u32 FRAME_ICON_ROW = 48;  // u32, address of the current row's icons
constexpr u32 FRAME_BOX = 52;       // u32, address of the theme's box word
constexpr u32 FRAME_ROW = 56;       // u32, row 0..2
constexpr u32 FRAME_BLUE = 60;      // u32 each: the theme's cell colour
constexpr u32 FRAME_GREEN = 64;
constexpr u32 FRAME_RED = 68;
constexpr u32 FRAME_THEME = 72;
constexpr u32 FRAME_VIEW = 76;

u32 frame(u32 offset) { return psp_load_u32(reg(R_SP) + offset); }
u32 view_byte(u32 view, u32 field) { return psp_load_u8(view + field); }

}  // namespace

// 0x088fa6d8 sheet_flag_grid_page_draw: a0 the RecordSheetView, a1 the RecordSheet, a2 the
// theme. Registers across the cells (picked): s0 the sheet, s1/s2 the test mask's low and high
// words, s3 the column, s4 the current cell's icon address. 0x088fa85c is the head of the row
// loop (the row and the icon row in the frame), 0x088fa884 the body of the cell loop.
constexpr kit::frame_layout SHEET_FLAG_GRID_PAGE_DRAW_FRAME{FRAME, {}};
KIT_ENTRIES(sheet_flag_grid_page_draw, inner(0x088fa85c), inner(0x088fa884));
KIT_BODY(sheet_flag_grid_page_draw) {
  KIT_BEGIN(sheet_flag_grid_page_draw);
  KIT_FRAME_OPEN(SHEET_FLAG_GRID_PAGE_DRAW_FRAME);
  sheet_page::save_registers(8);
  psp_store_u32(reg(R_SP) + FRAME_VIEW, reg(R_A0));
  psp_store_u32(reg(R_SP) + FRAME_THEME, reg(R_A2));
  psp_store_u32(reg(R_SP) + FRAME_BOX, SHEET_THEME_BOXES + 4 * reg(R_A2));
  reg(R_S0) = reg(R_A1);
  SHEET_PAGE_OPEN(901);
  KIT_CALL_NOADDR_WITH(2, ui_text_box_draw, sheet_page::menu_context(), 16, 40, 448, 128, 255, psp_load_u32(frame(FRAME_BOX)));
  KIT_CALL_NOADDR_WITH(3, text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), 14, 14);
  KIT_CALL_NOADDR_WITH(4, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 5);
  SHEET_TITLE(902, 0x09B0557E);
  {
    const u32 colour = SHEET_THEME_COLOURS + 3 * frame(FRAME_THEME);
    psp_store_u32(reg(R_SP) + FRAME_RED, psp_load_u8(colour));
    psp_store_u32(reg(R_SP) + FRAME_GREEN, psp_load_u8(colour + 1));
    psp_store_u32(reg(R_SP) + FRAME_BLUE, psp_load_u8(colour + 2));
    const u32 page = view_byte(frame(FRAME_VIEW), LOBBY_LIST_WINDOW_VIEW_TOGGLE);
    reg(R_S1) = page != 0 ? 1u << CELLS_PER_PAGE : 1;
    reg(R_S2) = 0;
    psp_store_u32(reg(R_SP) + FRAME_ROW, 0);
    psp_store_u32(reg(R_SP) + FRAME_ICON_ROW, SHEET_FLAG_ICONS + 2 * CELLS_PER_PAGE * page);
  }
  do {
    KIT_LABEL(0x088fa85c);  // a row: its cells from column 0
    reg(R_S3) = 0;
    reg(R_S4) = frame(FRAME_ICON_ROW);
    do {
      KIT_LABEL(0x088fa884);  // a cell
      reg(R_A0) = menu_context();
      reg(R_A1) = pos(kit::add(42, kit::mul(52, reg(R_S3))));
      reg(R_A2) = pos(kit::add(52, kit::mul(36, frame(FRAME_ROW))));
      reg(R_A3) = frame(FRAME_RED);
      reg(R_T0) = frame(FRAME_GREEN);
      reg(R_T1) = frame(FRAME_BLUE);
      reg(R_T2) = 255;
      reg(R_T3) = SHEET_SPRITE_CELL;
      KIT_CALL_NOADDR(6, ui_sprite_draw_rgba);
      if (((reg(R_S1) & psp_load_u32(reg(R_S0) + RECORD_SHEET_FLAGS)) | (reg(R_S2) & psp_load_u32(reg(R_S0) + RECORD_SHEET_FLAGS + 4))) != 0) {
        KIT_CALL_NOADDR_WITH(7, ui_sprite_draw, sheet_page::menu_context(), pos(kit::add(46, kit::mul(52, reg(R_S3)))), pos(kit::add(56, kit::mul(36, frame(FRAME_ROW)))), kit::sext16(psp_load_u16(reg(R_S4))));
      }
      reg(R_S2) = kit::sll(reg(R_S2), 1) | kit::srl(reg(R_S1), 31);
      reg(R_S1) = kit::sll(reg(R_S1), 1);
      reg(R_S4) = kit::add(reg(R_S4), 2);
      reg(R_S3) = kit::add(reg(R_S3), 1);
    } while (kit::as_signed(reg(R_S3)) < kit::as_signed(COLUMNS));
    psp_store_u32(reg(R_SP) + FRAME_ICON_ROW, kit::add(frame(FRAME_ICON_ROW), 2 * COLUMNS));
    psp_store_u32(reg(R_SP) + FRAME_ROW, kit::add(frame(FRAME_ROW), 1));
  } while (kit::as_signed(frame(FRAME_ROW)) < kit::as_signed(ROWS));
  {
    const u32 cell = kit::sext8(view_byte(frame(FRAME_VIEW), LOBBY_LIST_WINDOW_CURSOR));
    kit::div(cell, COLUMNS);
    const u32 row = guest_regs.lo, column = guest_regs.hi;
    KIT_CALL_NOADDR_WITH(8, ui_sprite_draw, sheet_page::menu_context(), pos(kit::add(46, kit::mul(52, column))), pos(kit::add(56, kit::mul(36, row))), SHEET_SPRITE_CURSOR);
  }
  reg(R_A0) = 1;
  reg(R_A1) = 0;
  reg(R_A2) = kit::add(
      view_byte(frame(FRAME_VIEW), LOBBY_LIST_WINDOW_CURSOR),
      kit::mul(CELLS_PER_PAGE, view_byte(frame(FRAME_VIEW), LOBBY_LIST_WINDOW_VIEW_TOGGLE)));
  KIT_CALL_NOADDR(9, u64_shift_left);
  {
    const bool set = ((reg(R_V0) & psp_load_u32(reg(R_S0) + RECORD_SHEET_FLAGS)) | (reg(R_V1) & psp_load_u32(reg(R_S0) + RECORD_SHEET_FLAGS + 4))) != 0;
    reg(R_A0) = frame(FRAME_VIEW);
    reg(R_A1) = 224;
    reg(R_A2) = 176;
    reg(R_A3) = set ? kit::add(view_byte(reg(R_A0), LOBBY_LIST_WINDOW_CURSOR),
                               kit::mul(CELLS_PER_PAGE,
                                        view_byte(reg(R_A0), LOBBY_LIST_WINDOW_VIEW_TOGGLE)))
                    : 0xFFFFFFFFu;
    reg(R_T0) = frame(FRAME_THEME);
  }
  KIT_CALL_NOADDR(10, sheet_flag_detail_draw);
  KIT_CALL_NOADDR_WITH(11, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
  KIT_CALL_NOADDR_WITH(12, ui_text_box_draw, sheet_page::menu_context(), 76, 176, 144, 24, 255, psp_load_u32(frame(FRAME_BOX)));
  KIT_CALL_NOADDR_WITH(13, ui_sprite_draw, sheet_page::menu_context(), 90, 180, SHEET_SPRITE_PROMPT);
  SHEET_PRINT_MESSAGE(903, 110, 182, PAGE_PROMPT_MSG_ID);
  KIT_CALL_NOADDR_WITH(15, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 5);
  reg(R_T1) = PAGES;
  KIT_CALL_NOADDR_WITH(16, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), 188, 182, SHEET_PAGE_COUNTER_FORMAT, kit::add(view_byte(frame(FRAME_VIEW), LOBBY_LIST_WINDOW_VIEW_TOGGLE), 1));
  sheet_page::restore_registers(8);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088fbe4c sheet_flag_detail_draw: a0 the RecordSheetView, a1 x, a2 y, a3 the flag bit or a
// negative value for an unset cell, t0 the theme. The box, then for a set flag its name, a rule,
// the coloured cell with the cursor cell's icon and the description. 32-byte frame (picked):
// s0 the view, s1 x, s2 y, s3 the bit, s4 the theme at +8 to +24, ra +28.
constexpr kit::frame_layout SHEET_FLAG_DETAIL_DRAW_FRAME{
    32, {{R_S0, 8}, {R_S1, 12}, {R_S2, 16}, {R_S3, 20}, {R_S4, 24}, {R_RA, 28}}};
KIT_BODY(sheet_flag_detail_draw) {
  KIT_BEGIN(sheet_flag_detail_draw);
  KIT_FRAME_OPEN(SHEET_FLAG_DETAIL_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_S4) = reg(R_T0);
  reg(R_A0) = text_system();
  reg(R_A1) = 16;
  KIT_CALL_NOADDR(1, text_set_attr_351);
  KIT_CALL_NOADDR_WITH(2, ui_text_box_draw, sheet_page::menu_context(), reg(R_S1), reg(R_S2), SHEET_DETAIL_WIDTH, SHEET_DETAIL_HEIGHT, 255, sheet_page::box_word(reg(R_S4)));
  if (kit::as_signed(reg(R_S3)) >= 0) {
    KIT_CALL_NOADDR_WITH(3, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 2);
    reg(R_A0) = game_state();
    reg(R_A1) = psp_load_u16(SHEET_FLAG_NAMES + 2 * reg(R_S3));
    KIT_CALL_NOADDR(4, game_data_table0_record);
    SHEET_PRINT(5, pos(kit::add(reg(R_S1), 8)), pos(kit::add(reg(R_S2), 6)), reg(R_V0));
    reg(R_A0) = menu_context();
    reg(R_A1) = pos(kit::add(reg(R_S1), 8));
    reg(R_A2) = pos(kit::add(reg(R_S2), 22));
    reg(R_A3) = pos(kit::add(reg(R_S1), 234));
    reg(R_T0) = pos(kit::add(reg(R_S2), 22));
    reg(R_T1) = 255;
    reg(R_T2) = 255;
    reg(R_T3) = 255;
    KIT_CALL_NOADDR(6, ui_line_draw);
    {
      const u32 colour = SHEET_THEME_COLOURS + 3 * reg(R_S4);
      reg(R_A0) = menu_context();
      reg(R_A1) = pos(kit::add(reg(R_S1), 6));
      reg(R_A2) = pos(kit::add(reg(R_S2), 24));
      reg(R_A3) = psp_load_u8(colour);
      reg(R_T0) = psp_load_u8(colour + 1);
      reg(R_T1) = psp_load_u8(colour + 2);
      reg(R_T2) = 255;
      reg(R_T3) = SHEET_SPRITE_CELL;
    }
    KIT_CALL_NOADDR(7, ui_sprite_draw_rgba);
    {
      const u32 cell =
          kit::add(kit::sext8(view_byte(reg(R_S0), LOBBY_LIST_WINDOW_CURSOR)),
                   kit::mul(CELLS_PER_PAGE,
                            kit::sext8(view_byte(reg(R_S0), LOBBY_LIST_WINDOW_VIEW_TOGGLE))));
      KIT_CALL_NOADDR_WITH(8, ui_sprite_draw, sheet_page::menu_context(), pos(kit::add(reg(R_S1), 10)), pos(kit::add(reg(R_S2), 28)), kit::sext16(psp_load_u16(kit::add(SHEET_FLAG_ICONS, kit::mul(2, cell)))));
    }
    KIT_CALL_NOADDR_WITH(9, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
    SHEET_MESSAGE(10, SHEET_FLAG_DESCRIPTIONS + 2 * reg(R_S3));
    reg(R_A3) = reg(R_V0);
    reg(R_A1) = pos(kit::add(reg(R_S1), 40));
    reg(R_A2) = pos(kit::add(reg(R_S2), 24));
    reg(R_A0) = text_system();
    KIT_CALL_NOADDR(11, text_printf_layout);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
