// Item texts and the item pouch list: the text block that describes one item (its description,
// or a header and the lines of its detail record), the pouch window of 8 rows with its colours
// by availability, the compacted and sorted pouch view, and the button caption at preset places.
#include "game/kit/prelude.h"

#include "game/eboot/loader_3d/menu_context.h"
#include "game/eboot/menu_screens/menu_text.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/item_data_table.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 POUCH_SLOTS = 24;
constexpr u32 ROWS = 8;

u32 s16(u32 x) { return kit::sext16(x); }

}  // namespace

// 0x08819450 item_detail_text_draw: a1 the item, a2 x, a3 y, t0 the mode byte (negative: no
// header). Mode 0 prints the description; modes 1 to 3 a header at (x + 140, y + 28); mode 1
// then the detail record's lines and its closing number. 32-byte frame: s0 +0 .. s6 +24, ra +28.
// Before the lines s2 holds the item, s3 the mode and s4 the caller's y; the line loop
// (0x08819600) runs with s0 = i16(x), s1 = i16(y), s2 the line's offsets, s3 the line, s4 its
// kind byte, s5 the caller's x, s6 the detail record.
constexpr kit::frame_layout ITEM_DETAIL_TEXT_DRAW_FRAME{
    32, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_S5, 20}, {R_S6, 24}, {R_RA, 28}}};
KIT_ENTRIES(item_detail_text_draw, inner(0x08819600));
KIT_BODY(item_detail_text_draw) {
  KIT_BEGIN(item_detail_text_draw);
  KIT_FRAME_OPEN(ITEM_DETAIL_TEXT_DRAW_FRAME);
  reg(R_S0) = s16(reg(R_A2));
  reg(R_S1) = s16(reg(R_A3));
  reg(R_S2) = reg(R_A1) & 0xFFFF;
  reg(R_S4) = reg(R_A3);
  reg(R_S5) = reg(R_A2);
  reg(R_S6) = psp_load_u16(ITEM_DATA_TABLE + 24 * reg(R_S2) + ITEM_DATA_TABLE_REQUIREMENT);
  reg(R_S3) = (reg(R_S6) == 0 || (reg(R_T0) & 0x80) != 0) ? 0xFFFFFFFF : reg(R_T0) & 3;
  KIT_CALL_NOADDR_WITH(1, text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), 14, 14);
  if (reg(R_S3) != 0xFFFFFFFF) {
    KIT_CALL_NOADDR_WITH(2, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
    KIT_CALL_NOADDR_WITH(3, text_set_position, psp_load_u32(TEXT_SYSTEM_PTR), s16(reg(R_S0) + 140), s16(reg(R_S1) + 28));
    KIT_CALL_NOADDR_WITH(4, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16((reg(R_S3) == 0 ? 0x089AC480 : 0x089AC482)));
    reg(R_A2) = reg(R_V0);
    reg(R_A0) = text_system();
    reg(R_A1) = UI_FORMAT_ONE_STRING;
    KIT_CALL_NOADDR(5, text_printf_layout_noxy);
  } else {
    reg(R_S3) = 0;
  }
  KIT_CALL_NOADDR_WITH(6, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
  if (reg(R_S3) == 0) {
    reg(R_A0) = game_state();
    reg(R_A1) = reg(R_S2);
    KIT_CALL_NOADDR(7, game_data_table2_record);
    reg(R_T0) = reg(R_V0);
    reg(R_A0) = text_system();
    reg(R_A1) = reg(R_S5);
    reg(R_A2) = reg(R_S4);
    reg(R_A3) = UI_FORMAT_ONE_STRING;
    KIT_CALL_NOADDR(8, text_printf_layout);
    goto out;
  }
  if (reg(R_S3) != 1) goto out;
  reg(R_S6) = SLOT_ITEM_RECORDS + 16 * reg(R_S6);
  reg(R_S2) = DETAIL_LINE_OFFSETS;
  reg(R_S3) = 0;
  reg(R_S4) = reg(R_S6) + 8;
  for (;;) {
    KIT_LABEL(0x08819600);  // the line loop
    KIT_CALL_NOADDR_WITH(9, text_set_position, psp_load_u32(TEXT_SYSTEM_PTR), s16(reg(R_S0) + psp_load_u16(reg(R_S2))), s16(reg(R_S1) + psp_load_u16(reg(R_S2) + 2)));
    if (psp_load_u8(reg(R_S4)) == 0) {
      if (reg(R_S3) == 0) {
        KIT_CALL_NOADDR_WITH(10, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(0x089AC9D2));
        KIT_CALL_NOADDR_WITH(11, text_printf_here, text_system(), UI_FORMAT_ONE_STRING, reg(R_V0));
      }
      break;
    }
    KIT_CALL_NOADDR_WITH(12, text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), 12, 14);
    KIT_CALL_NOADDR_WITH(13, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16((NAME_TEXT_IDS + 2 * psp_load_u8(reg(R_S4)))));
    KIT_CALL_NOADDR_WITH(14, text_printf_here, text_system(), UI_FORMAT_ONE_STRING, reg(R_V0));
    if (psp_load_u8(reg(R_S4)) != 1) {
      KIT_CALL_NOADDR_WITH(15, text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), 14, 14);
      KIT_CALL_NOADDR_WITH(16, text_set_position, psp_load_u32(TEXT_SYSTEM_PTR), s16(reg(R_S0) + psp_load_u16(reg(R_S2)) + 60), s16(reg(R_S1) + psp_load_u16(reg(R_S2) + 2)));
      KIT_CALL_NOADDR_WITH(17, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(0x089AC87E));
      reg(R_A1) = reg(R_V0);
      reg(R_A2) = kit::sext8(psp_load_u8(reg(R_S4) + 1));
      reg(R_A0) = text_system();
      KIT_CALL_NOADDR(18, text_printf_here);
    }
    reg(R_S2) = reg(R_S2) + 4;
    reg(R_S3) = reg(R_S3) + 1;
    reg(R_S4) = reg(R_S4) + 2;
    if (reg(R_S3) == 4) break;
  }
  KIT_CALL_NOADDR_WITH(19, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(0x089AC87C));
  reg(R_T0) = reg(R_V0);
  reg(R_T1) = psp_load_u8(reg(R_S6));
  reg(R_A0) = text_system();
  reg(R_A1) = reg(R_S5);
  reg(R_A2) = s16(reg(R_S1) + 28);
  reg(R_A3) = 5;
  KIT_CALL_NOADDR(20, text_printf_attr);
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x088197a0 menu_pouch_line_draw: a0 the MenuContext, a1 the cursor slot, a2 the cursor colour,
// a3 the flags, t0 the window offset index. Draws the live pouch or (0x02) its saved copy; with
// 0x20 the filled slots compacted and sorted, first page only, no cursor. 128-byte frame: the
// work list +32..+127, s0 +0 (t0), s1 +4 (a3), s2 +8 (a2), s3 +12 (a1), s4 +16 (a0), ra +20.
constexpr kit::frame_layout MENU_POUCH_LINE_DRAW_FRAME{
    128, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_S3, 12}, {R_S4, 16}, {R_RA, 20}}};
KIT_ENTRIES(menu_pouch_line_draw, inner(0x08819814), inner(0x08819854), inner(0x0881986c));
KIT_BODY(menu_pouch_line_draw) {
  KIT_BEGIN(menu_pouch_line_draw);
  KIT_FRAME_OPEN(MENU_POUCH_LINE_DRAW_FRAME);
  reg(R_S0) = reg(R_T0);
  reg(R_S1) = reg(R_A3);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A1);
  reg(R_S4) = reg(R_A0);
  if ((reg(R_S1) & 0x02) != 0) {
    reg(R_V0) = game_state() + GAME_STATE_SAVED_POUCH;
  } else {
    reg(R_A0) = game_state();
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(1, pouch_slot_ptr);
  }
  if ((reg(R_S1) & 0x20) == 0) {
    reg(R_A0) = reg(R_S4);
    reg(R_A1) = reg(R_V0);
    reg(R_A2) = reg(R_S3);
    reg(R_A3) = reg(R_S2);
    reg(R_T0) = reg(R_S1);
    reg(R_T1) = reg(R_S0);
    KIT_CALL_NOADDR(2, item_list_window_draw);
    goto out;
  }
  reg(R_A0) = POUCH_SLOTS;
  reg(R_A1) = 0;
  reg(R_A2) = reg(R_SP) + 32;
  KIT_LABEL(0x08819814);  // the compaction loop
  while (reg(R_A0) != 0) {
    if (psp_load_u16(reg(R_V0)) != 0) {
      psp_store_u32(reg(R_A2), psp_load_u32(reg(R_V0)));
      reg(R_A2) = reg(R_A2) + 4;
      reg(R_A1) = reg(R_A1) + 1;
    }
    reg(R_V0) = reg(R_V0) + 4;
    reg(R_A0) = reg(R_A0) - 1;
  }
  reg(R_V0) = POUCH_SLOTS - reg(R_A1);
  KIT_LABEL(0x08819854);  // the zero fill
  while (reg(R_V0) != 0) {
    psp_store_u32(reg(R_A2), 0);
    reg(R_A2) = reg(R_A2) + 4;
    reg(R_V0) = reg(R_V0) - 1;
  }
  reg(R_A0) = reg(R_SP) + 32;
  KIT_LABEL(0x0881986c);  // sort, then draw
  KIT_CALL_NOADDR(3, pouch_list_sort);
  kit::div(reg(R_S3), ROWS);
  reg(R_A2) = guest_regs.hi;
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = reg(R_SP) + 32;
  reg(R_A3) = 0;
  reg(R_T0) = 0x20 | (reg(R_S1) & 0x01);
  reg(R_T1) = reg(R_S0);
  KIT_CALL_NOADDR(4, item_list_window_draw);
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

// The frame of item_list_window_draw: ra +12, s0 +16 .. s7 +44, fp +48, the flags +52, the title
// +56..+87, the window box +88..+127.
namespace {
constexpr u32 LIST_FLAGS = 52;
constexpr u32 LIST_TITLE = 56;
constexpr u32 LIST_BOX = 88;
u32 list_box(u32 field) { return kit::reg(R_SP) + LIST_BOX + field; }
}  // namespace

// 0x088198e4 item_list_window_draw: a0 the MenuContext, a1 the list, a2 the cursor, a3 the
// cursor colour (0: no cursor bar), t0 the flags, t1 the window offset index. The window, its
// page indicator (0x10), the cursor's page of 8 rows coloured by availability (0x04, 0x08) and the
// caption (0x40). Before the rows s0 holds the list, s1 the cursor, s2 the colour word, s3 the
// offset index; the row loop (0x08819a14) runs with s0 the entry, s1 and s2 the row's name and
// count attributes, s3 its y, s4 its slot, s5 the context, s6 the rows left, s7 = flags & 0x0C,
// fp = flags & 0x08.
constexpr kit::frame_layout ITEM_LIST_WINDOW_DRAW_FRAME{128, {
    {R_RA, 12}, {R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_S3, 28}, {R_S4, 32}, {R_S5, 36}, {R_S6, 40}, {R_S7, 44},
    {R_FP, 48}}};
KIT_ENTRIES(item_list_window_draw, inner(0x08819a14));
KIT_BODY(item_list_window_draw) {
  KIT_BEGIN(item_list_window_draw);
  KIT_FRAME_OPEN(ITEM_LIST_WINDOW_DRAW_FRAME);
  reg(R_S5) = reg(R_A0);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  reg(R_S2) = reg(R_A3);
  reg(R_S3) = reg(R_T1);
  psp_store_u32(reg(R_SP) + LIST_FLAGS, reg(R_T0));
  KIT_CALL_NOADDR_WITH(1, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(((reg(R_T0) & 0x01) != 0 ? 0x089AC872 : 0x089AC870)));
  reg(R_A2) = reg(R_V0);
  reg(R_A0) = reg(R_SP) + LIST_TITLE;
  reg(R_A1) = MENU_TITLE_FORMAT;
  KIT_CALL_NOADDR(2, sprintf);
  reg(R_A0) = reg(R_SP) + LIST_BOX;
  reg(R_A1) = 0x0893B0E0;
  reg(R_A2) = reg(R_SP) + LIST_TITLE;
  reg(R_A3) = 0;
  reg(R_T0) = s16(psp_load_u16(0x08938554 + 2 * reg(R_S3)));
  KIT_CALL_NOADDR(3, ui_layout_copy_offset);
  kit::div(reg(R_S1), ROWS);
  reg(R_S4) = kit::mul(guest_regs.lo, ROWS);  // the page's first slot
  if (reg(R_S2) == 0) {
    reg(R_A3) = 0xFFFFFFFF;
  } else {
    psp_store_u32(list_box(24), reg(R_S2));
    reg(R_A3) = reg(R_S1) - reg(R_S4);
  }
  reg(R_A0) = reg(R_S5);
  reg(R_A1) = reg(R_SP) + LIST_BOX;
  reg(R_A2) = reg(R_SP) + LIST_TITLE;
  reg(R_T0) = 255;
  reg(R_T1) = 0;
  KIT_CALL_NOADDR(4, ui_icon_draw_by_kind);
  if ((psp_load_u32(reg(R_SP) + LIST_FLAGS) & 0x10) != 0) {
    kit::div(reg(R_S1), ROWS);
    reg(R_A2) = guest_regs.lo;
    reg(R_A0) = reg(R_S5);
    reg(R_A1) = reg(R_SP) + LIST_BOX;
    reg(R_A3) = 3;
    reg(R_T0) = 0;
    reg(R_T1) = 0;
    KIT_CALL_NOADDR(5, ui_number_text_draw);
  }
  reg(R_S0) = reg(R_S0) + 4 * reg(R_S4);
  reg(R_S3) = s16(psp_load_u16(list_box(14)));
  reg(R_S6) = ROWS;
  reg(R_S7) = psp_load_u32(reg(R_SP) + LIST_FLAGS) & 0x0C;
  reg(R_FP) = psp_load_u32(reg(R_SP) + LIST_FLAGS) & 0x08;
  do {
    KIT_LABEL(0x08819a14);  // the row loop
    reg(R_S1) = 0;
    reg(R_S2) = 2;
    if (reg(R_S7) != 0) {
      reg(R_A0) = reg(R_S5);
      KIT_CALL_NOADDR(6, menu_pending_items_set);
      if (reg(R_V0) == 1) {
        reg(R_A0) = reg(R_S5);
        reg(R_A1) = reg(R_S0);
        KIT_CALL_NOADDR(7, pouch_room_check);
        if (reg(R_V0) == 1) {
          reg(R_S1) = 6;
        } else if (reg(R_V0) == 0) {
          reg(R_S1) = 2;
        } else if (kit::slt(reg(R_V0), 0) != 0) {
          reg(R_A0) = reg(R_S5);
          reg(R_A1) = reg(R_S4) & 0xFFFF;
          KIT_CALL_NOADDR(8, menu_slot_marked);
          if (reg(R_V0) == 1) {
            reg(R_S1) = 5;
          } else {
            reg(R_S1) = 10;
            reg(R_S2) = 13;
          }
        }
      } else if (reg(R_FP) != 0) {
        reg(R_A0) = reg(R_S5);
        reg(R_A1) = reg(R_S4) & 0xFFFF;
        KIT_CALL_NOADDR(9, menu_slot_marked);
        if (reg(R_V0) == 1) {
          reg(R_S1) = 5;
        } else {
          reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
          reg(R_A1) = s16(psp_load_u16(reg(R_S5) + 1452));
          reg(R_A2) = s16(psp_load_u16(reg(R_S0)));
          reg(R_A3) = 0;
          reg(R_T0) = 0;
          reg(R_T1) = 0;
          KIT_CALL_NOADDR(10, data_range_check);
          if (reg(R_V0) == 0) {
            reg(R_S1) = 10;
            reg(R_S2) = 13;
          }
        }
      } else {
        reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
        reg(R_A1) = s16(psp_load_u16(reg(R_S0)));
        reg(R_A2) = 0;
        reg(R_A3) = 0;
        KIT_CALL_NOADDR(11, item_storage_item_test);
        if (reg(R_V0) == 0) {
          reg(R_S1) = 10;
          reg(R_S2) = 13;
        } else {
          reg(R_A0) = reg(R_S5);
          reg(R_A1) = reg(R_S4) & 0xFFFF;
          KIT_CALL_NOADDR(12, menu_slot_marked);
          if (reg(R_V0) == 1) reg(R_S1) = 5;
        }
      }
    }
    KIT_CALL_NOADDR_WITH(13, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), reg(R_S1));
    KIT_CALL_NOADDR_WITH(14, text_set_position, psp_load_u32(TEXT_SYSTEM_PTR), s16(psp_load_u16(list_box(12))), reg(R_S3));
    if (psp_load_u16(reg(R_S0)) == 0) {
      KIT_CALL_NOADDR_WITH(15, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(0x089AC876));
      KIT_CALL_NOADDR_WITH(16, text_printf_here, text_system(), UI_FORMAT_ONE_STRING, reg(R_V0));
    } else {
      reg(R_A0) = game_state();
      reg(R_A1) = psp_load_u16(reg(R_S0));
      KIT_CALL_NOADDR(17, game_data_table1_record);
      KIT_CALL_NOADDR_WITH(18, text_printf_here, text_system(), UI_FORMAT_ONE_STRING, reg(R_V0));
      if (psp_load_u8(ITEM_DATA_TABLE + 24 * psp_load_u16(reg(R_S0)) + ITEM_DATA_TABLE_STACK_LIMIT) >= 2) {
        KIT_CALL_NOADDR_WITH(19, text_set_position, psp_load_u32(TEXT_SYSTEM_PTR), s16(psp_load_u16(list_box(12)) + 114), reg(R_S3));
        if (psp_load_u8(ITEM_DATA_TABLE + 24 * psp_load_u16(reg(R_S0)) + ITEM_DATA_TABLE_STACK_LIMIT) == 255) {
          KIT_CALL_NOADDR_WITH(20, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(0x089AC878));
          KIT_CALL_NOADDR_WITH(21, text_printf_here, text_system(), UI_FORMAT_ONE_STRING, reg(R_V0));
        } else {
          if (kit::slt(s16(psp_load_u16(reg(R_S0) + 2)),
                       psp_load_u8(ITEM_DATA_TABLE + 24 * psp_load_u16(reg(R_S0)) + ITEM_DATA_TABLE_STACK_LIMIT)) == 0) {
            KIT_CALL_NOADDR_WITH(22, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), reg(R_S2));
          }
          reg(R_A0) = text_system();
          reg(R_A1) = FORMAT_COUNT;
          reg(R_A2) = s16(psp_load_u16(reg(R_S0) + 2));
          KIT_CALL_NOADDR(23, text_printf_here);
        }
      }
    }
    reg(R_S3) = s16(reg(R_S3) + psp_load_u16(list_box(16)));
    reg(R_S0) = reg(R_S0) + 4;
    reg(R_S4) = reg(R_S4) + 1;
    reg(R_S6) = reg(R_S6) - 1;
  } while (reg(R_S6) != 0);
  if ((psp_load_u32(reg(R_SP) + LIST_FLAGS) & 0x40) != 0) {
    reg(R_A0) = reg(R_S5);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(24, menu_table_text_draw);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08819cf8 menu_table_text_draw: a0 the drawing context, a1 the preset (low byte). The button
// sprite and its caption at the preset's place, with a frame behind when the preset asks for it.
// s0 +16 (the context), s1 +20 (the preset), ra +24 of a 32-byte frame.
constexpr kit::frame_layout MENU_TABLE_TEXT_DRAW_FRAME{32, {{R_S0, 16}, {R_S1, 20}, {R_RA, 24}}};
KIT_ENTRIES(menu_table_text_draw);
KIT_BODY(menu_table_text_draw) {
  KIT_BEGIN(menu_table_text_draw);
  KIT_FRAME_OPEN(MENU_TABLE_TEXT_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0x08938560 + 6 * (reg(R_A1) & 0xFF);
  if ((psp_load_u16(reg(R_S1) + 4) & 1) != 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = (psp_load_u16(reg(R_S1)) - 12) & 0xFFFF;
    reg(R_A2) = (psp_load_u16(reg(R_S1) + 2) - 8) & 0xFFFF;
    reg(R_A3) = 80;
    reg(R_T0) = 32;
    reg(R_T1) = 255;
    KIT_CALL_NOADDR(1, ui_text_draw_style158);
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u16(reg(R_S1));
  reg(R_A2) = psp_load_u16(reg(R_S1) + 2);
  reg(R_A3) = 58;
  KIT_CALL_NOADDR(2, ui_sprite_draw);
  KIT_CALL_NOADDR_WITH(3, text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), 14, 14);
  KIT_CALL_NOADDR_WITH(4, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(0x089ACA00));
  reg(R_T1) = reg(R_V0);
  reg(R_A0) = text_system();
  reg(R_A1) = s16(psp_load_u16(reg(R_S1)) + 22);
  reg(R_A2) = s16(psp_load_u16(reg(R_S1) + 2) + 1);
  reg(R_A3) = 0;
  reg(R_T0) = UI_FORMAT_ONE_STRING;
  KIT_CALL_NOADDR(5, text_printf_attr);
  KIT_FRAME_RETURN();
  KIT_END();
}


}  // namespace game::eboot
