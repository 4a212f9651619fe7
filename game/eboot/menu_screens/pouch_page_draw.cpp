// The item pouch page's drawing: one function with one 176-byte frame whose header lines follow
// the page's step, whose panel (a title line, the pending record's box and lines, the detail
// item's lines) is chosen through the mode jump table in the game's data, and whose common tail
// draws the pouch lines; and the line that prints one item name.
#include "game/kit/prelude.h"

#include "game/eboot/loader_3d/menu_context.h"
#include "game/eboot/menu_screens/menu_text.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"

namespace game::eboot {

using kit::reg;

namespace {

u32 s16(u32 x) { return kit::sext16(x); }
u32 layout_index() { return psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_LANGUAGE); }
u32 panel_line_y(u32 k) { return s16(psp_load_u16(PANEL_LINE0_Y) + k * psp_load_u32(PANEL_PITCH)); }

// The frame: s0 +12, s1 +16 .. s7 +40, ra +44; the header x offsets +48 (7 halfwords), the
// panel positions +64 (7 pairs), the record box's insets +92 and width factors +108 (7 each),
// the record box +128..+167.
constexpr u32 PAGE_FRAME = 176, PAGE_OFFSETS = 48, PAGE_POSITIONS = 64, PAGE_INSETS = 92, PAGE_WIDTHS = 108,
              PAGE_BOX = 128;

}  // namespace

#define MESSAGE(N, n) KIT_CALL_NOADDR_WITH(N, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16((FIRST_HEADING + 2 * (n))))
// T9 with attribute 3 at a header line: x = offset[i] + base x + 3 x pitch, y = base y.
#define HEADER_T9(N, base)                                                                         \
  MESSAGE(N##0, 9);                                                                                \
  reg(R_T1) = reg(R_V0);                                                                           \
  reg(R_A0) = text_system();                                                                       \
  reg(R_A1) = s16(psp_load_u16(reg(R_SP) + PAGE_OFFSETS + 2 * reg(R_S0)) + psp_load_u16(base) +    \
                  3 * psp_load_u32((base) + 4));                                                   \
  reg(R_A2) = s16(psp_load_u16((base) + 2));                                                       \
  reg(R_A3) = 3;                                                                                   \
  reg(R_T0) = UI_FORMAT_ONE_STRING;                                                                  \
  KIT_CALL_NOADDR(N##1, text_printf_attr)

// The search of the 24 slots from a0 (a1 counting them) for the item v1, and the colour its
// room gives the count line: 6 when the pending quantity only partly fits, 2 when the stack is
// full, else the attribute as it is.
#define POUCH_ROOM_COLOUR(N)                                                          \
  while (reg(R_A1) < 24 && psp_load_u16(reg(R_A0)) != (reg(R_V1) & 0xFFFF)) {         \
    reg(R_A0) = reg(R_A0) + 4;                                                        \
    reg(R_A1) = reg(R_A1) + 1;                                                        \
  }                                                                                   \
  if (reg(R_A1) < 24) {                                                               \
    reg(R_A1) = reg(R_A0);                                                            \
    reg(R_A0) = reg(R_S4);                                                            \
    KIT_CALL_NOADDR(N##0, pouch_room_check);                                          \
    if (s16(reg(R_V0)) == 1) {                                                        \
      KIT_CALL_NOADDR_WITH(N##1, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 6); \
    } else if (s16(reg(R_V0)) == 0) {                                                 \
      KIT_CALL_NOADDR_WITH(N##2, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 2); \
    }                                                                                 \
  }

// 0x088172d8 item_pouch_page_draw: a0 the MenuContext. The page's header lines for its step
// (+1464), the step's panel through the mode table, then the pouch lines (flags s1, colour s2).
// s4 the context, s0 the layout index and later the value column's x, s3 the pouch slots shown,
// s5 the record box title's attribute and then the rating, s6 and s7 the detail item's count and
// limit. The entries inside are the copy loops (0x08817314, 0x08817954, 0x0881797c, v0 counting),
// the layout step (0x088177f4), the panels the mode table names, the pouch searches (0x08817bd4,
// 0x08817f20: a0 the slot, a1 its number, v1 the item sought) and the tail (0x08817fe4; with the
// cursor in a1, 0x08817fe8).
constexpr kit::frame_layout ITEM_POUCH_PAGE_DRAW_FRAME{
    PAGE_FRAME, {{R_S0, 12}, {R_S1, 16}, {R_S2, 20}, {R_S3, 24}, {R_S4, 28}, {R_S5, 32}, {R_S6, 36}, {R_S7, 40},
         {R_RA, 44}}};
KIT_ENTRIES(item_pouch_page_draw, inner(0x08817314), inner(0x088177f4), inner(0x08817890), inner(0x08817944),
            inner(0x08817954), inner(0x0881797c), inner(0x08817a54), inner(0x08817bd4), inner(0x08817ccc),
            inner(0x08817df0), inner(0x08817f20), inner(0x08817fe4), inner(0x08817fe8));
KIT_BODY(item_pouch_page_draw) {
  KIT_BEGIN(item_pouch_page_draw);
  KIT_FRAME_OPEN(ITEM_POUCH_PAGE_DRAW_FRAME);
  reg(R_S4) = reg(R_A0);
  reg(R_V0) = 0;
  KIT_LABEL(0x08817314);  // the header offsets
  for (; reg(R_V0) < 7; reg(R_V0) = reg(R_V0) + 1)
    psp_store_u16(reg(R_SP) + PAGE_OFFSETS + 2 * reg(R_V0), psp_load_u16(0x089384F4 + 2 * reg(R_V0)));
  reg(R_S0) = layout_index();
  if ((psp_load_u32(game_state() + GAME_STATE_FLAGS) & 0x200) != 0) {
    reg(R_A0) = game_state();
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(1, pouch_slot_ptr);
    reg(R_S3) = reg(R_V0);
  } else {
    reg(R_S3) = game_state() + GAME_STATE_SAVED_POUCH;
  }
  reg(R_S2) = 0;
  reg(R_S1) = 5;
  if (psp_load_u8(reg(R_S4) + MENU_CONTEXT_POUCH_STEP) < 3 && (psp_load_u32(reg(R_S4) + MENU_CONTEXT_UI_FLAGS) & 0x10) == 0) {
    MESSAGE(2, 0);
    KIT_CALL_NOADDR_WITH(3, ui_text_line_draw, reg(R_S4), psp_load_u8(reg(R_S4) + MENU_CONTEXT_POUCH_STEP) == 2 ? 0x089384CC : 0x0893847C, reg(R_V0), 255);
    if (psp_load_u8(reg(R_S4) + MENU_CONTEXT_POUCH_STEP) == 0) {
      HEADER_T9(94, 0x08938488);
      reg(R_A0) = reg(R_S4);
      reg(R_A1) = psp_load_u8(reg(R_S4) + MENU_CONTEXT_POUCH_CURSOR);
      reg(R_A2) = psp_load_u16(reg(R_S3) + 4 * reg(R_A1));
      KIT_CALL_NOADDR(5, pouch_pick_test);
      KIT_CALL_NOADDR_WITH(6, pouch_item_name_line_draw, reg(R_S4), s16(psp_load_u16(0x08938488)), s16(psp_load_u16(0x0893848A) + psp_load_u32(0x0893848C)), (reg(R_V0) & 0xFF) == 1 ? psp_load_u8(reg(R_S4) + MENU_CONTEXT_POUCH_CURSOR) : 255, psp_load_u16(reg(R_S3) + 4 * psp_load_u8(reg(R_S4) + MENU_CONTEXT_POUCH_CURSOR)), 0);
    } else if (psp_load_u8(reg(R_S4) + MENU_CONTEXT_POUCH_STEP) == 1) {
      KIT_CALL_NOADDR_WITH(7, pouch_item_name_line_draw, reg(R_S4), s16(psp_load_u16(0x08938488)), s16(psp_load_u16(0x0893848A) + psp_load_u32(0x0893848C)), psp_load_u8(reg(R_S4) + MENU_CONTEXT_PAIR_VALUE_A), psp_load_u16(reg(R_S4) + MENU_CONTEXT_GIFT_A), 1);
    } else {
      KIT_CALL_NOADDR_WITH(8, pouch_item_name_line_draw, reg(R_S4), s16(psp_load_u16(0x089384D8)), s16(psp_load_u16(0x089384DA) + psp_load_u32(0x0893848C)), psp_load_u8(reg(R_S4) + MENU_CONTEXT_PAIR_VALUE_A), psp_load_u16(reg(R_S4) + MENU_CONTEXT_GIFT_A), 1);
    }
    if (psp_load_u8(reg(R_S4) + MENU_CONTEXT_POUCH_STEP) != 0) {
      MESSAGE(9, 1);
      KIT_CALL_NOADDR_WITH(10, ui_text_line_draw, reg(R_S4), psp_load_u8(reg(R_S4) + MENU_CONTEXT_POUCH_STEP) == 2 ? 0x089384E0 : 0x08938490, reg(R_V0), 255);
    }
    if (psp_load_u8(reg(R_S4) + MENU_CONTEXT_POUCH_STEP) == 1) {
      HEADER_T9(11, 0x0893849C);
      reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
      reg(R_A1) = s16(psp_load_u16(reg(R_S4) + MENU_CONTEXT_GIFT_A));
      reg(R_A2) = s16(psp_load_u16(reg(R_S3) + 4 * psp_load_u8(reg(R_S4) + MENU_CONTEXT_POUCH_CURSOR)));
      reg(R_A3) = 0;
      reg(R_T0) = 0;
      reg(R_T1) = 0;
      KIT_CALL_NOADDR(12, data_range_check);
      KIT_CALL_NOADDR_WITH(13, pouch_item_name_line_draw, reg(R_S4), s16(psp_load_u16(0x0893849C)), s16(psp_load_u16(0x0893849E) + psp_load_u32(0x089384A0)), reg(R_V0) != 0 ? psp_load_u8(reg(R_S4) + MENU_CONTEXT_POUCH_CURSOR) : 255, psp_load_u16(reg(R_S3) + 4 * psp_load_u8(reg(R_S4) + MENU_CONTEXT_POUCH_CURSOR)), 0);
    } else if (psp_load_u8(reg(R_S4) + MENU_CONTEXT_POUCH_STEP) == 2) {
      KIT_CALL_NOADDR_WITH(14, pouch_item_name_line_draw, reg(R_S4), s16(psp_load_u16(0x089384EC)), s16(psp_load_u16(0x0893849E) + psp_load_u32(0x089384F0)), psp_load_u8(reg(R_S4) + MENU_CONTEXT_PAIR_VALUE_B), psp_load_u16(reg(R_S4) + MENU_CONTEXT_GIFT_B), 1);
    }
    if (psp_load_u8(reg(R_S4) + MENU_CONTEXT_POUCH_STEP) < 2) reg(R_S2) = 0x8000C040;
    reg(R_S1) = psp_load_u8(reg(R_S4) + MENU_CONTEXT_POUCH_STEP) == 0 ? 0x15 : 0x19;
  }
  reg(R_V0) = 0;
  KIT_LABEL(0x088177f4);  // pouch_page_layout: the panel positions of the layout index
  for (; reg(R_V0) < 14; reg(R_V0) = reg(R_V0) + 1)
    psp_store_u16(reg(R_SP) + PAGE_POSITIONS + 2 * reg(R_V0), psp_load_u16(0x08938504 + 2 * reg(R_V0)));
  {
    const u32 x = s16(psp_load_u16(reg(R_SP) + PAGE_POSITIONS + 4 * reg(R_S0)));
    const u32 y = psp_load_u16(reg(R_SP) + PAGE_POSITIONS + 4 * reg(R_S0) + 2);
    psp_store_u16(PANEL_CAPTION, x + 12);
    psp_store_u16(PANEL_FIRST_X, x + 20);
    psp_store_u16(PANEL_CAPTION + 4, y + 156);
    reg(R_S0) = s16(psp_load_u16(PANEL_FIRST_X) + 5 * psp_load_u8(PANEL_COLUMN_STEP));
  }
  if (psp_load_u8(reg(R_S4) + MENU_CONTEXT_POUCH_STEP) >= 7) goto tail;
  KIT_JUMP(psp_load_u32(POUCH_PAGE_DRAW_MODE_TABLE + 4 * psp_load_u8(reg(R_S4) + MENU_CONTEXT_POUCH_STEP)));

  KIT_LABEL(0x08817890);  // pouch_panel_title_line
  if ((psp_load_u32(reg(R_S4) + MENU_CONTEXT_UI_FLAGS) & 0x10) == 0) {
    reg(R_S1) = reg(R_S1) | ((psp_load_u32(reg(R_S4) + MENU_CONTEXT_UI_FLAGS) & 0x20) == 0 ? 0x50 : 0x10);
    reg(R_S2) = 0x8000C040;
  } else {
    reg(R_S1) = reg(R_S1) | 0x21;
    reg(R_S2) = 0;
    reg(R_A0) = text_system();
    reg(R_A1) = 14;
    reg(R_A2) = 14;
    KIT_CALL_NOADDR(15, text_set_attr_pair);
    KIT_CALL_NOADDR_WITH(16, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16((0x089AC588 + 2 * psp_load_u8(reg(R_S4) + MENU_CONTEXT_SELECTOR))));
    reg(R_T0) = reg(R_V0);
    reg(R_A0) = text_system();
    reg(R_A1) = s16(psp_load_u16(0x0893B164) + 98);
    reg(R_A2) = s16(psp_load_u16(0x0893B166) + 2 * psp_load_u32(0x0893B168));
    reg(R_A3) = UI_FORMAT_ONE_STRING;
    KIT_CALL_NOADDR(17, text_printf_layout);
  }
  goto tail;

  KIT_LABEL(0x08817944);  // pouch_panel_record_box
  reg(R_V0) = 0;
  KIT_LABEL(0x08817954);  // its insets
  for (; reg(R_V0) < 7; reg(R_V0) = reg(R_V0) + 1)
    psp_store_u16(reg(R_SP) + PAGE_INSETS + 2 * reg(R_V0), psp_load_u16(0x08938520 + 2 * reg(R_V0)));
  reg(R_V0) = 0;
  KIT_LABEL(0x0881797c);  // its width factors, and the box
  for (; reg(R_V0) < 7; reg(R_V0) = reg(R_V0) + 1)
    psp_store_u16(reg(R_SP) + PAGE_WIDTHS + 2 * reg(R_V0), psp_load_u16(0x08938530 + 2 * reg(R_V0)));
  {
    const u32 j = layout_index();
    psp_store_u16(RECORD_BOX_TEMPLATE, 248 - s16(psp_load_u16(reg(R_SP) + PAGE_INSETS + 2 * j)));
    psp_store_u16(RECORD_BOX_TEMPLATE + 8, psp_load_u16(reg(R_SP) + PAGE_WIDTHS + 2 * j) + 9);
  }
  reg(R_A0) = reg(R_SP) + PAGE_BOX;
  reg(R_A1) = RECORD_BOX_TEMPLATE;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(18, ui_layout_copy_offset);
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = reg(R_SP) + PAGE_BOX;
  reg(R_A2) = 0;
  reg(R_A3) = psp_load_u8(reg(R_S4) + MENU_CONTEXT_CONFIRM_CURSOR);
  reg(R_T0) = 255;
  reg(R_T1) = 0;
  KIT_CALL_NOADDR(19, ui_icon_draw_by_kind);
  reg(R_S5) = psp_load_u8(reg(R_S4) + MENU_CONTEXT_COMBINE_ERRORS) == 0 ? 0 : 10;
  MESSAGE(20, 6);
  reg(R_T1) = reg(R_V0);
  reg(R_A0) = text_system();
  reg(R_A1) = s16(psp_load_u16(reg(R_SP) + PAGE_BOX + 12));
  reg(R_A2) = s16(psp_load_u16(reg(R_SP) + PAGE_BOX + 14));
  reg(R_A3) = reg(R_S5);
  reg(R_T0) = UI_FORMAT_ONE_STRING;
  KIT_CALL(0x08817a4c, text_printf_attr);  // resumes at 0x08817a54, pouch_panel_record_lines

  MESSAGE(22, 2);
  KIT_CALL_NOADDR_WITH(23, ui_text_line_draw, reg(R_S4), PANEL_CAPTION, reg(R_V0), 255);
  if (kit::slt(s16(psp_load_u16(reg(R_S4) + MENU_CONTEXT_COMBINE_RESULT)), 1) != 0) goto empty_lines;
  KIT_CALL_NOADDR_WITH(24, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
  reg(R_A0) = game_state();
  reg(R_A1) = psp_load_u16(psp_load_u32(reg(R_S4) + MENU_CONTEXT_PENDING_RECORD) + 2);
  KIT_CALL_NOADDR(25, game_data_table1_record);
  KIT_CALL_NOADDR_WITH(26, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), s16(psp_load_u16(PANEL_FIRST_X)), panel_line_y(1), UI_FORMAT_ONE_STRING, reg(R_V0));
  reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
  reg(R_A1) = psp_load_u32(reg(R_S4) + MENU_CONTEXT_PENDING_RECORD);
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(27, record_rating_get);
  reg(R_S5) = kit::sext8(reg(R_V0));
  reg(R_A0) = reg(R_S5);
  KIT_CALL_NOADDR(28, rating_class_get);
  KIT_CALL_NOADDR_WITH(29, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), psp_load_u8(0x0893AF2C + reg(R_V0)));
  MESSAGE(30, 4);
  KIT_CALL_NOADDR_WITH(31, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), reg(R_S0), panel_line_y(2), reg(R_V0), reg(R_S5));
  KIT_CALL_NOADDR_WITH(32, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = psp_load_u32(reg(R_S4) + MENU_CONTEXT_PENDING_RECORD);
  KIT_CALL_NOADDR(33, pending_record_text);
  KIT_CALL_NOADDR_WITH(34, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), reg(R_S0), panel_line_y(3), UI_FORMAT_ONE_STRING, reg(R_V0));
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = 0;
  reg(R_V1) = psp_load_u16(reg(R_S4) + MENU_CONTEXT_COMBINE_RESULT);

  KIT_LABEL(0x08817bd4);  // pouch_panel_record_count: the pending item's slot
  POUCH_ROOM_COLOUR(35);
  reg(R_A0) = game_state();
  reg(R_A1) = psp_load_u16(reg(R_S4) + MENU_CONTEXT_COMBINE_RESULT);
  KIT_CALL_NOADDR(38, pouch_count_item);
  reg(R_T1) = psp_load_u8(ITEM_DATA_TABLE + 24 * psp_load_u16(reg(R_S4) + MENU_CONTEXT_COMBINE_RESULT) + 3);
  KIT_CALL_NOADDR_WITH(39, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), reg(R_S0), panel_line_y(4), FORMAT_TWO_NUMBERS, reg(R_V0));
  KIT_CALL_NOADDR_WITH(40, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
  goto tail;

empty_lines:
  KIT_LABEL(0x08817ccc);  // pouch_panel_empty_lines
  KIT_CALL_NOADDR_WITH(41, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 10);
  MESSAGE(42, 3);
  KIT_CALL_NOADDR_WITH(43, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), s16(psp_load_u16(PANEL_FIRST_X)), panel_line_y(1), UI_FORMAT_ONE_STRING, reg(R_V0));
  MESSAGE(44, 5);
  KIT_CALL_NOADDR_WITH(45, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), reg(R_S0), panel_line_y(2), UI_FORMAT_ONE_STRING, reg(R_V0));
  MESSAGE(46, 3);
  KIT_CALL_NOADDR_WITH(47, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), reg(R_S0), panel_line_y(3), UI_FORMAT_ONE_STRING, reg(R_V0));
  MESSAGE(48, 3);
  KIT_CALL_NOADDR_WITH(49, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), reg(R_S0), panel_line_y(4), UI_FORMAT_ONE_STRING, reg(R_V0));
  goto tail;

  KIT_LABEL(0x08817df0);  // pouch_panel_item_lines
  MESSAGE(50, s16(psp_load_u16(reg(R_S4) + MENU_CONTEXT_COMBINED)) == 155 ? 8 : 7);
  KIT_CALL_NOADDR_WITH(51, ui_text_line_draw, reg(R_S4), PANEL_CAPTION, reg(R_V0), 255);
  reg(R_A0) = game_state();
  reg(R_A1) = s16(psp_load_u16(reg(R_S4) + MENU_CONTEXT_COMBINED));
  KIT_CALL_NOADDR(52, pouch_count_item);
  reg(R_S6) = s16(reg(R_V0));
  reg(R_S7) = psp_load_u8(ITEM_DATA_TABLE + 24 * (psp_load_u16(reg(R_S4) + MENU_CONTEXT_COMBINED)) + 3);
  KIT_CALL_NOADDR_WITH(53, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
  reg(R_A0) = game_state();
  reg(R_A1) = s16(psp_load_u16(reg(R_S4) + MENU_CONTEXT_COMBINED));
  KIT_CALL_NOADDR(54, game_data_table1_record);
  KIT_CALL_NOADDR_WITH(55, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), s16(psp_load_u16(PANEL_FIRST_X)), panel_line_y(1), UI_FORMAT_ONE_STRING, reg(R_V0));
  KIT_CALL_NOADDR_WITH(56, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), reg(R_S0), panel_line_y(3), ONE_QUANTITY_FORMAT, s16(psp_load_u16(reg(R_S4) + MENU_CONTEXT_COMBINED)) == 155 ? 1 : psp_load_u8(reg(R_S4) + MENU_CONTEXT_PRODUCED));
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = 0;
  reg(R_V1) = s16(psp_load_u16(reg(R_S4) + MENU_CONTEXT_COMBINE_RESULT));

  KIT_LABEL(0x08817f20);  // pouch_panel_count_line: the pending item's slot colours the count
  POUCH_ROOM_COLOUR(57);
  reg(R_T1) = reg(R_S7) & 0xFFFF;
  KIT_CALL_NOADDR_WITH(60, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), reg(R_S0), panel_line_y(4), FORMAT_TWO_NUMBERS, reg(R_S6) & 0xFFFF);
  reg(R_A1) = 0;
  reg(R_A0) = text_system();
  KIT_CALL(0x08817fdc, text_set_attr_302);  // resumes at 0x08817fe4, pouch_page_list_tail
tail:
  reg(R_A1) = psp_load_u8(reg(R_S4) + MENU_CONTEXT_POUCH_CURSOR);
  KIT_LABEL(0x08817fe8);  // pouch_page_list_finish: the pouch lines, the epilogue
  reg(R_A0) = reg(R_S4);
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = reg(R_S1);
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(62, menu_pouch_line_draw);
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef POUCH_ROOM_COLOUR
#undef HEADER_T9
#undef MESSAGE

// 0x08818028 pouch_item_name_line_draw: a1 x, a2 y, a3 the marker, t0 the item (0xFFFF: nothing),
// t1 the mode. The item's name in attribute 5 (mode 1), 10 (marker 255) or 0. s0 +16 (x), s1 +20
// (y), s2 +24 (the attribute), ra +28 of a 32-byte frame.
constexpr kit::frame_layout POUCH_ITEM_NAME_LINE_DRAW_FRAME{32, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_RA, 28}}};
KIT_ENTRIES(pouch_item_name_line_draw);
KIT_BODY(pouch_item_name_line_draw) {
  KIT_BEGIN(pouch_item_name_line_draw);
  if ((reg(R_T0) & 0xFFFF) == 0xFFFF) KIT_RETURN();
  KIT_FRAME_OPEN(POUCH_ITEM_NAME_LINE_DRAW_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  reg(R_S2) = (reg(R_T1) & 0xFF) == 1 ? 5 : (reg(R_A3) & 0xFF) == 255 ? 10 : 0;
  reg(R_A0) = game_state();
  reg(R_A1) = reg(R_T0) & 0xFFFF;
  KIT_CALL_NOADDR(1, game_data_table1_record);
  reg(R_T1) = reg(R_V0);
  reg(R_A0) = text_system();
  reg(R_A1) = reg(R_S0);
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S2);
  reg(R_T0) = UI_FORMAT_ONE_STRING;
  KIT_CALL_NOADDR(2, text_printf_attr);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
