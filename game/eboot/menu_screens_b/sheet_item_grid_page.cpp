// The record sheet's item grid page (page kind 4): seven coloured bars carrying five item slots
// each (an icon where the sheet's slot bit is set) with the cursor, seven labelled values with a
// bar, a note and a marker coloured by two thresholds, and the detail panel of the item under the
// cursor. Texts come from the lobby task overlay and the game-data tables 0 to 2.
#include "game/kit/prelude.h"

#include "game/eboot/menu_screens_b/record_sheet_list.h"
#include "game/eboot/menu_screens_b/sheet_page.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/item_data_table.h"

namespace game::eboot {

using kit::reg;
using sheet_page::menu_context;
using sheet_page::pos;

namespace {

// Game data.
constexpr u32 BARS = 7;
constexpr u32 BAR_COLUMNS = 11;
constexpr u32 BAR_TILE_ROWS = 4;
constexpr u32 SLOT_COLUMNS = 5;
constexpr u32 VALUE_ROWS = 7;
constexpr u32 VALUE_BAR_ALPHA = 102;
constexpr u32 ATTR_UPPER = 7;
constexpr u32 ATTR_LOWER = 11;
constexpr u32 MARK_UPPER = 32;
constexpr u32 MARK_LOWER = 31;

// The 128-byte frame: the stack argument words +0 and +4, s0..s7 +24 to +52, fp +56, ra +60,
// the locals, the copies of L and W, and the arguments in the caller's slots.
constexpr u32 FRAME = 128;
constexpr u32 FRAME_LANGUAGE2 = 64;    // u32, twice the language index
constexpr u32 FRAME_COLOUR = 68;       // u32, address of the bar's colour
constexpr u32 FRAME_LABEL_X = 72;      // u32, 272 - L[language]
constexpr u32 FRAME_ROW_LABEL = 76;    // u32, address of the row's label index
constexpr u32 FRAME_BAR = 80;          // u32, bar 0..6
constexpr u32 FRAME_THEME = 84;
constexpr u32 FRAME_SHEET = 88;
constexpr u32 FRAME_VIEW = 92;
constexpr u32 FRAME_LABEL_INSET = 96;  // 7 s16
constexpr u32 FRAME_GROWTH = 112;      // 7 s16

u32 frame(u32 offset) { return psp_load_u32(reg(R_SP) + offset); }
u32 cursor() { return kit::sext8(psp_load_u8(frame(FRAME_VIEW) + LOBBY_LIST_WINDOW_CURSOR)); }

// The item id of cursor slot s: row s quo 5, column s rem 5 (signed, truncating).
u32 slot_item(u32 slot) {
  kit::div(slot, SLOT_COLUMNS);
  return psp_load_u16(kit::add(kit::add(SLOT_ITEMS, kit::mul(10, guest_regs.lo)), kit::mul(2, guest_regs.hi)));
}

}  // namespace

// A column's four tiles at x from tile `first` of the table, its loop headed by the registered
// entry `entry`: s0 counts them, s1 walks the tile table, s3 = 47 + 7 x tile.
#define ITEM_TILE_COLUMN(entry, N, x, first)                                  \
  reg(R_S0) = 0;                                                              \
  reg(R_S1) = BAR_TILES + 2 * (first);                                        \
  reg(R_S3) = 47;                                                             \
  do {                                                                        \
    KIT_LABEL(entry);                                                         \
    KIT_CALL_NOADDR_WITH(N, ui_sprite_draw_mirrored, menu_context(), x, pos(kit::add(reg(R_S3), reg(R_S2))), reg(R_S4), reg(R_S5), reg(R_S6), psp_load_u16(reg(R_S1)), 0); \
    reg(R_S0) = kit::add(reg(R_S0), 1);                                       \
    reg(R_S1) = kit::add(reg(R_S1), 2);                                       \
    reg(R_S3) = kit::add(reg(R_S3), 7);                                       \
  } while (kit::as_signed(reg(R_S0)) < kit::as_signed(BAR_TILE_ROWS))

// A piece of a value row's bar: ui_sprite_draw_rgb_stackidx(MenuContext, x, s2, 16, 14, white,
// alpha 102, sprite).
#define ITEM_BAR_PIECE(N, x, sprite)                  \
  psp_store_u32(reg(R_SP), VALUE_BAR_ALPHA);          \
  psp_store_u32(reg(R_SP) + 4, (sprite));             \
  reg(R_A0) = menu_context();                         \
  reg(R_A1) = (x);                                    \
  reg(R_A2) = reg(R_S2);                              \
  reg(R_A3) = 16;                                     \
  reg(R_T0) = 14;                                     \
  reg(R_T1) = 255;                                    \
  reg(R_T2) = 255;                                    \
  reg(R_T3) = 255;                                    \
  KIT_CALL_NOADDR(N, ui_sprite_draw_rgb_stackidx)

// 0x088f9ef4 sheet_item_grid_page_draw: a0 the RecordSheetView, a1 the RecordSheet, a2 the
// theme (kept at +92, +88, +84). The bars: s2 = 29 x bar, s4..s6 its colour (picked), s0 the
// tile, s1 its table entry, s3 = 47 + 7 x tile, fp the column and s7 its x. The icon rows: s5
// the row, s4 the column, s3 = 5 x row, s2 y, s1 x, s0 the id's address, s6 the row's ids. The
// value rows: fp the row, s4 y, s2 the bar's y, s3 = sheet + 18 x row, s1 = sheet + 4 x row, s6
// and s7 the thresholds' addresses, s5 the bar piece and s0 its x.
constexpr kit::frame_layout SHEET_ITEM_GRID_PAGE_DRAW_FRAME{FRAME, {}};
KIT_ENTRIES(sheet_item_grid_page_draw, inner(0x088f9f9c), inner(0x088fa084), inner(0x088fa0a8), inner(0x088fa100),
            inner(0x088fa110), inner(0x088fa164), inner(0x088fa178), inner(0x088fa1f0), inner(0x088fa1fc),
            inner(0x088fa314), inner(0x088fa374), inner(0x088fa468), inner(0x088fa4b4));
KIT_BODY(sheet_item_grid_page_draw) {
  KIT_BEGIN(sheet_item_grid_page_draw);
  KIT_FRAME_OPEN(SHEET_ITEM_GRID_PAGE_DRAW_FRAME);
  sheet_page::save_registers(24);
  psp_store_u32(reg(R_SP) + FRAME_VIEW, reg(R_A0));
  psp_store_u32(reg(R_SP) + FRAME_SHEET, reg(R_A1));
  psp_store_u32(reg(R_SP) + FRAME_THEME, reg(R_A2));
  psp_store_u32(reg(R_SP) + FRAME_LANGUAGE2, kit::mul(2, sheet_page::language()));
  SHEET_PAGE_OPEN(901);
  KIT_CALL_NOADDR_WITH(1, ui_text_box_draw, sheet_page::menu_context(), 16, 40, 192, 216, 255, sheet_page::box_word(frame(FRAME_THEME)));
  SHEET_COPY_TABLE(0x088f9f9c, reg(R_SP) + FRAME_GROWTH, RIGHT_BOX_GROWTH, 7);  // W's copy
  {
    const u32 w = kit::sext16(psp_load_u16(kit::add(reg(R_SP) + FRAME_GROWTH, frame(FRAME_LANGUAGE2))));
    KIT_CALL_NOADDR_WITH(2, ui_text_box_draw, sheet_page::menu_context(), pos(kit::sub(224, w)), 40, pos(kit::add(240, w)), 128, 255, sheet_page::box_word(frame(FRAME_THEME)));
  }
  KIT_CALL_NOADDR_WITH(3, text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), 14, 14);
  KIT_CALL_NOADDR_WITH(4, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
  KIT_CALL_NOADDR_WITH(5, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 5);
  SHEET_TITLE(902, SHEET_ITEM_GRID_PAGE_MSG_TITLE);
  psp_store_u32(reg(R_SP) + FRAME_COLOUR, SHEET_ITEM_GRID_PAGE_BAR_COLOURS);
  psp_store_u32(reg(R_SP) + FRAME_BAR, 0);
  reg(R_S2) = 0;
  do {
    KIT_LABEL(0x088fa084);  // a bar
    reg(R_S4) = psp_load_u8(frame(FRAME_COLOUR));
    reg(R_S5) = psp_load_u8(frame(FRAME_COLOUR) + 1);
    reg(R_S6) = psp_load_u8(frame(FRAME_COLOUR) + 2);
    ITEM_TILE_COLUMN(0x088fa0a8, 6, 24, 0);  // the left end
    reg(R_FP) = 1;
    reg(R_S7) = 40;
    do {
      KIT_LABEL(0x088fa100);  // a middle column
      ITEM_TILE_COLUMN(0x088fa110, 7, pos(reg(R_S7)), BAR_TILE_ROWS);
      reg(R_FP) = kit::add(reg(R_FP), 1);
      reg(R_S7) = kit::add(reg(R_S7), 16);
    } while (kit::as_signed(reg(R_FP)) < kit::as_signed(BAR_COLUMNS - 1));
    reg(R_V0) = kit::sll(reg(R_FP), 4);
    KIT_LABEL(0x088fa164);  // the right end
    reg(R_S7) = kit::add(reg(R_V0), 24);
    ITEM_TILE_COLUMN(0x088fa178, 8, pos(reg(R_S7)), 2 * BAR_TILE_ROWS);
    psp_store_u32(reg(R_SP) + FRAME_COLOUR, kit::add(frame(FRAME_COLOUR), 3));
    psp_store_u32(reg(R_SP) + FRAME_BAR, kit::add(frame(FRAME_BAR), 1));
    reg(R_S2) = kit::add(reg(R_S2), 29);
  } while (kit::as_signed(frame(FRAME_BAR)) < kit::as_signed(BARS));
  reg(R_S5) = 0;
  reg(R_S6) = SLOT_ITEMS;
  do {
    KIT_LABEL(0x088fa1f0);  // an icon row
    reg(R_S4) = 0;
    reg(R_S3) = kit::mul(SLOT_COLUMNS, reg(R_S5));
    reg(R_S2) = pos(kit::add(50, kit::mul(29, reg(R_S5))));
    reg(R_S1) = 32;
    reg(R_S0) = reg(R_S6);
    do {
      KIT_LABEL(0x088fa1fc);  // a slot
      reg(R_A0) = 1;
      reg(R_A1) = 0;
      reg(R_A2) = kit::add(reg(R_S3), reg(R_S4));
      KIT_CALL_NOADDR(9, u64_shift_left);
      {
        const u32 sheet = frame(FRAME_SHEET);
        if (((reg(R_V0) & psp_load_u32(sheet + RECORD_SHEET_ITEM_SLOTS)) | (reg(R_V1) & psp_load_u32(sheet + RECORD_SHEET_ITEM_SLOTS + 4))) != 0) {
          reg(R_A0) = menu_context();
          reg(R_A1) = psp_load_u16(reg(R_S0));
          reg(R_A2) = pos(reg(R_S1));
          reg(R_A3) = reg(R_S2);
          reg(R_T0) = 24;
          reg(R_T1) = 24;
          reg(R_T2) = 1;
          reg(R_T3) = 255;
          KIT_CALL_NOADDR(10, ui_equip_record_draw);
        }
      }
      reg(R_S4) = kit::add(reg(R_S4), 1);
      reg(R_S1) = kit::add(reg(R_S1), 34);
      reg(R_S0) = kit::add(reg(R_S0), 2);
    } while (kit::as_signed(reg(R_S4)) < kit::as_signed(SLOT_COLUMNS));
    reg(R_S5) = kit::add(reg(R_S5), 1);
    reg(R_S6) = kit::add(reg(R_S6), 10);
  } while (kit::as_signed(reg(R_S5)) < kit::as_signed(BARS));
  kit::div(cursor(), SLOT_COLUMNS);
  KIT_CALL_NOADDR_WITH(11, ui_sprite_draw, sheet_page::menu_context(), pos(kit::add(32, kit::mul(34, guest_regs.hi))), pos(kit::add(49, kit::mul(29, guest_regs.lo))), SHEET_SPRITE_CURSOR);
  KIT_CALL_NOADDR_WITH(12, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
  SHEET_COPY_TABLE(0x088fa314, reg(R_SP) + FRAME_LABEL_INSET, SHEET_ITEM_GRID_PAGE_LABEL_INSET, 7);  // L's copy
  psp_store_u32(reg(R_SP) + FRAME_LABEL_X,
                pos(kit::sub(272, kit::sext16(psp_load_u16(kit::add(reg(R_SP) + FRAME_LABEL_INSET, frame(FRAME_LANGUAGE2)))))));
  psp_store_u32(reg(R_SP) + FRAME_ROW_LABEL, SHEET_ITEM_GRID_PAGE_ROW_LABELS);
  reg(R_FP) = 0;
  reg(R_S4) = 52;
  reg(R_S2) = 51;
  reg(R_S3) = frame(FRAME_SHEET);
  reg(R_S1) = frame(FRAME_SHEET);
  reg(R_S6) = UPPER_THRESHOLDS;
  reg(R_S7) = LOWER_THRESHOLDS;
  do {
    KIT_LABEL(0x088fa374);  // a value row
    reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
    reg(R_A1) = psp_load_u16(kit::add(EARNED_WORD_IDS, kit::mul(2, psp_load_u16(frame(FRAME_ROW_LABEL)))));
    KIT_CALL_NOADDR(13, lobby_task::lobby_msg_text);
    SHEET_CENTRED(14, frame(FRAME_LABEL_X), reg(R_S4), reg(R_V0));
    SHEET_MESSAGE(903, LABEL_MARK_MSG_ID);
    KIT_CALL_NOADDR_WITH(15, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), 312, reg(R_S4), SHEET_STRING_FORMAT, reg(R_V0));
    if (psp_load_u8(reg(R_S3) + RECORD_SHEET_ITEM_NOTES) != 0) {
      reg(R_A0) = text_system();
      reg(R_A1) = 318;
      reg(R_A2) = reg(R_S4);
      reg(R_A3) = kit::add(reg(R_S3), RECORD_SHEET_ITEM_NOTES);
      KIT_CALL_NOADDR(16, text_put_wide_at);
    }
    ITEM_BAR_PIECE(17, 395, 345);
    reg(R_S5) = 0;
    reg(R_S0) = 411;
    do {
      KIT_LABEL(0x088fa468);  // a middle piece
      ITEM_BAR_PIECE(18, pos(reg(R_S0)), 346);
      reg(R_S5) = kit::add(reg(R_S5), 1);
      reg(R_S0) = kit::add(reg(R_S0), 16);
    } while (kit::as_signed(reg(R_S5)) < 2);
    reg(R_V0) = 48;
    KIT_LABEL(0x088fa4b4);  // the right piece, the value and its marker
    ITEM_BAR_PIECE(19, pos(kit::add(395, reg(R_V0))), 347);
    if (psp_load_u32(reg(R_S1) + RECORD_SHEET_ITEM_VALUES) >= psp_load_u32(reg(R_S6))) {
      KIT_CALL_NOADDR_WITH(20, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), ATTR_UPPER);
    } else if (psp_load_u32(reg(R_S1) + RECORD_SHEET_ITEM_VALUES) >= psp_load_u32(reg(R_S7))) {
      KIT_CALL_NOADDR_WITH(21, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), ATTR_LOWER);
    }
    reg(R_A0) = kit::add(frame(FRAME_VIEW), LOBBY_LIST_WINDOW_TEXT);
    reg(R_A1) = SHEET_ITEM_GRID_PAGE_FORMAT_VALUE;
    reg(R_A2) = psp_load_u32(reg(R_S1) + RECORD_SHEET_ITEM_VALUES);
    KIT_CALL_NOADDR(22, sprintf);
    reg(R_A0) = 452;
    reg(R_A1) = reg(R_S4);
    reg(R_A2) = kit::add(frame(FRAME_VIEW), LOBBY_LIST_WINDOW_TEXT);
    reg(R_A3) = 14;
    KIT_CALL_NOADDR(23, text_printf_width_offset);  // the value centred on x 452
    KIT_CALL_NOADDR_WITH(24, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
    if (psp_load_u32(reg(R_S1) + RECORD_SHEET_ITEM_VALUES) >= psp_load_u32(reg(R_S6))) {
      KIT_CALL_NOADDR_WITH(25, ui_sprite_draw, sheet_page::menu_context(), 378, reg(R_S4), MARK_UPPER);
    } else if (psp_load_u32(reg(R_S1) + RECORD_SHEET_ITEM_VALUES) >= psp_load_u32(reg(R_S7))) {
      KIT_CALL_NOADDR_WITH(26, ui_sprite_draw, sheet_page::menu_context(), 378, reg(R_S4), MARK_LOWER);
    }
    reg(R_FP) = kit::add(reg(R_FP), 1);
    reg(R_S4) = kit::add(reg(R_S4), 16);
    reg(R_S2) = kit::add(reg(R_S2), 16);
    reg(R_S3) = kit::add(reg(R_S3), RECORD_SHEET_ITEM_NOTE_SIZE);
    reg(R_S1) = kit::add(reg(R_S1), 4);
    reg(R_S6) = kit::add(reg(R_S6), 4);
    reg(R_S7) = kit::add(reg(R_S7), 4);
    psp_store_u32(reg(R_SP) + FRAME_ROW_LABEL, kit::add(frame(FRAME_ROW_LABEL), 2));
  } while (kit::as_signed(reg(R_FP)) < kit::as_signed(VALUE_ROWS));
  reg(R_A0) = 1;
  reg(R_A1) = 0;
  reg(R_A2) = cursor();
  KIT_CALL_NOADDR(27, u64_shift_left);
  {
    const u32 sheet = frame(FRAME_SHEET);
    const bool set = ((reg(R_V0) & psp_load_u32(sheet + RECORD_SHEET_ITEM_SLOTS)) | (reg(R_V1) & psp_load_u32(sheet + RECORD_SHEET_ITEM_SLOTS + 4))) != 0;
    reg(R_A3) = set ? slot_item(cursor()) : 0xFFFFFFFFu;
    reg(R_A0) = frame(FRAME_VIEW);
    reg(R_A1) = 224;
    reg(R_A2) = 176;
    reg(R_T0) = frame(FRAME_THEME);
  }
  KIT_CALL_NOADDR(28, sheet_item_detail_draw);
  sheet_page::restore_registers(24);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088fbc3c sheet_item_detail_draw: a0 the view (not read), a1 x, a2 y, a3 the item id or a
// negative value for an empty slot, t0 the theme. The box, then for an item its name, icon, a
// rule, its grade line in the grade's colour and its description. 32-byte frame: s0 x, s1 y, s2
// the id, s3 the theme (picked) at +12 to +24, ra +28.
constexpr kit::frame_layout SHEET_ITEM_DETAIL_DRAW_FRAME{
    32, {{R_S0, 12}, {R_S1, 16}, {R_S2, 20}, {R_S3, 24}, {R_RA, 28}}};
KIT_BODY(sheet_item_detail_draw) {
  KIT_BEGIN(sheet_item_detail_draw);
  KIT_FRAME_OPEN(SHEET_ITEM_DETAIL_DRAW_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  reg(R_S2) = reg(R_A3);
  reg(R_S3) = reg(R_T0);
  reg(R_A0) = text_system();
  reg(R_A1) = 16;
  KIT_CALL_NOADDR(1, text_set_attr_351);
  KIT_CALL_NOADDR_WITH(2, ui_text_box_draw, sheet_page::menu_context(), reg(R_S0), reg(R_S1), SHEET_DETAIL_WIDTH, SHEET_DETAIL_HEIGHT, 255, sheet_page::box_word(reg(R_S3)));
  if (kit::as_signed(reg(R_S2)) >= 0) {
    KIT_CALL_NOADDR_WITH(3, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 2);
    reg(R_A0) = game_state();
    reg(R_A1) = reg(R_S2);
    KIT_CALL_NOADDR(4, game_data_table1_record);
    SHEET_PRINT(5, pos(kit::add(reg(R_S0), 8)), pos(kit::add(reg(R_S1), 6)), reg(R_V0));
    reg(R_A0) = menu_context();
    reg(R_A1) = reg(R_S2);
    reg(R_A2) = pos(kit::add(reg(R_S0), 14));
    reg(R_A3) = pos(kit::add(reg(R_S1), 28));
    reg(R_T0) = 24;
    reg(R_T1) = 24;
    reg(R_T2) = 1;
    reg(R_T3) = 255;
    KIT_CALL_NOADDR(6, ui_equip_record_draw);
    reg(R_A0) = menu_context();
    reg(R_A1) = pos(kit::add(reg(R_S0), 8));
    reg(R_A2) = pos(kit::add(reg(R_S1), 22));
    reg(R_A3) = pos(kit::add(reg(R_S0), 234));
    reg(R_T0) = pos(kit::add(reg(R_S1), 22));
    reg(R_T1) = 255;
    reg(R_T2) = 255;
    reg(R_T3) = 255;
    KIT_CALL_NOADDR(7, ui_line_draw);
    KIT_CALL_NOADDR_WITH(8, text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), 12, 12);
    reg(R_A0) = menu_context();
    reg(R_A1) = psp_load_u8(kit::add(kit::add(ITEM_DATA_TABLE, kit::mul(ITEM_DATA_TABLE_SIZE, reg(R_S2))), ITEM_DATA_TABLE_RARITY));
    KIT_CALL_NOADDR(9, ui_byte_table_get);
    KIT_CALL_NOADDR_WITH(10, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), kit::sext8(reg(R_V0)));
    SHEET_TEXT0(901, ITEM_GRADE_FORMAT);
    KIT_CALL_NOADDR_WITH(11, text_printf_layout, psp_load_u32(TEXT_SYSTEM_PTR), pos(kit::add(reg(R_S0), 8)), pos(kit::add(reg(R_S1), 56)), reg(R_V0), kit::add(psp_load_u8(kit::add(kit::add(ITEM_DATA_TABLE, kit::mul(ITEM_DATA_TABLE_SIZE, reg(R_S2))), ITEM_DATA_TABLE_RARITY)), 1));
    KIT_CALL_NOADDR_WITH(12, text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), 14, 14);
    KIT_CALL_NOADDR_WITH(13, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
    reg(R_A0) = game_state();
    reg(R_A1) = reg(R_S2);
    KIT_CALL_NOADDR(14, game_data_table2_record);
    reg(R_A3) = reg(R_V0);
    reg(R_A1) = pos(kit::add(reg(R_S0), 48));
    reg(R_A2) = pos(kit::add(reg(R_S1), 24));
    reg(R_A0) = text_system();
    KIT_CALL_NOADDR(15, text_printf_layout);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef ITEM_BAR_PIECE
#undef ITEM_TILE_COLUMN

}  // namespace game::eboot
