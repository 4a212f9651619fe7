// The list screens' quantity selector (two digit texts with the arrows the quantity may move by)
// and an item's requirement table (up to four rows of name and count, and a footer in the first
// layout). Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

#include "game/eboot/data_tables/equip_records.h"
#include "game/eboot/ui_drawing/ui_packet.h"
#include "game/lobby_task/menu_screens/host_member_text.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/item_data_table.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/item_list_entry.h"
#include "game_records/lobby_task/item_screen.h"
#include "game_records/eboot/slot_item_record.h"
#include "game_records/eboot/ui_sprite.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 TEXT_ATTR = 14, NAME_ATTR = 12, FOOTER_COLOUR = 5;
constexpr u32 ITEM_KIND_LIST = 0, MATERIAL_KIND_LIST = 3;
constexpr u32 ARROW_RED = 0, ARROW_GREEN = 192, ARROW_BLUE = 64, OPAQUE = 255;
constexpr u32 DOWN_FLAG = 4;
constexpr u32 DIGITS = 10, SHOWN_MAX = 99;

// screen_quantity_draw's 64-byte frame: the arrow's stack arguments at +16, +20, +24, the
// positions P0..P2 at +32, s0 +48 the screen, s1 +52 the tens text, ra +60.
constexpr u32 QUANTITY_FRAME = 64, ARG_ALPHA = 16, ARG_SPRITE = 20, ARG_FLAG = 24, POSITIONS = 32, POSITION_PAIRS = 3;
u32 position(u32 i, u32 axis) { return kit::sext16(psp_load_u16(reg(R_SP) + POSITIONS + 4 * i + 2 * axis)); }

// material_table_draw's 80-byte frame: the row positions of layout 0 at +16 and of layout 1 at
// +32, s0 +48 the requirement record, s1 +52 the row, s2 +56 the x offset, s3 +60 the y offset,
// s4 +64 the layout, s5 +68 the name index, ra +72.
constexpr u32 TABLE_FRAME = 80, ROWS_0 = 16, ROWS_1 = 32, ROW_PAIRS = 4;
constexpr u32 COUNT_DX = 60, FOOTER_DY = 32;
constexpr u32 UNCOUNTED_NAME = 1;
u32 row_position(u32 axis) {
  const u32 base = reg(R_S4) == 0 ? ROWS_0 : ROWS_1;
  return kit::add(psp_load_u16(reg(R_SP) + base + 4 * reg(R_S1) + 2 * axis), axis == 0 ? reg(R_S2) : reg(R_S3)) & 0xFFFF;
}
u32 pair_byte(u32 i) { return psp_load_u8(kit::add(reg(R_S0), SLOT_ITEM_RECORD_POINTS + 2 * reg(R_S1) + i)); }

}  // namespace

// A copy of PAIRS (x, y) pairs from SOURCE to the frame at DEST, its loop head at ENTRY (a0 the
// pairs left, a1 the destination, a2 the source).
#define PAIRS_COPY(ENTRY, DEST, SOURCE, PAIRS)                  \
  reg(R_A0) = (PAIRS);                                          \
  reg(R_A1) = kit::add(reg(R_SP), DEST);                        \
  reg(R_A2) = (SOURCE);                                         \
  for (;;) {                                                    \
    KIT_LABEL(ENTRY);                                           \
    psp_store_u32(reg(R_A1), psp_load_u32(reg(R_A2)));          \
    reg(R_A1) = kit::add(reg(R_A1), 4);                         \
    reg(R_A2) = kit::add(reg(R_A2), 4);                         \
    reg(R_A0) = kit::sub(reg(R_A0), 1);                         \
    if (reg(R_A0) == 0) break;                                  \
  }

// An arrow of the quantity selector at position I.
#define QUANTITY_ARROW(n, I, flag)                                                         \
  do {                                                                                     \
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);                                            \
    reg(R_A1) = position(I, 0);                                                            \
    reg(R_A2) = position(I, 1);                                                            \
    reg(R_A3) = kit::sext16(psp_load_u16(ui_sprite_row(UI_SPRITE_SCROLL_ARROW) + UI_SPRITE_WIDTH));  \
    reg(R_T0) = kit::sext16(psp_load_u16(ui_sprite_row(UI_SPRITE_SCROLL_ARROW) + UI_SPRITE_HEIGHT)); \
    reg(R_T1) = ARROW_RED;                                                                 \
    reg(R_T2) = ARROW_GREEN;                                                               \
    reg(R_T3) = ARROW_BLUE;                                                                \
    psp_store_u32(reg(R_SP) + ARG_ALPHA, OPAQUE);                                          \
    psp_store_u32(reg(R_SP) + ARG_SPRITE, UI_SPRITE_SCROLL_ARROW);                                   \
    psp_store_u32(reg(R_SP) + ARG_FLAG, (flag));                                           \
    KIT_CALL_NOADDR(n, eboot::ui_sprite_draw_tinted);                                      \
  } while (0)

// 0x09a81d10 screen_quantity_draw: a0 = the screen. The quantity as two digit texts (a quantity
// outside 0 to 99 is shown held to that range, so that no id is read past the ten digits'
// table), the up arrow when the next quantity is allowed, the down arrow from 2 on. The
// positions' copy loop head is 0x09a81d50.
constexpr kit::frame_layout SCREEN_QUANTITY_DRAW_FRAME{QUANTITY_FRAME, {{R_S0, 48}, {R_S1, 52}, {R_RA, 60}}};
KIT_ENTRIES(screen_quantity_draw, inner(0x09a81d50));
KIT_BODY(screen_quantity_draw) {
  KIT_BEGIN(screen_quantity_draw);
  KIT_FRAME_OPEN(SCREEN_QUANTITY_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  PAIRS_COPY(0x09a81d50, POSITIONS, QUANTITY_POSITIONS, POSITION_PAIRS);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = TEXT_ATTR;
  reg(R_A2) = TEXT_ATTR;
  KIT_CALL_NOADDR(1, eboot::text_set_attr_pair);
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
  {
    const u32 q = psp_load_u32(reg(R_S0) + ITEM_SCREEN_QUANTITY);
    const u32 shown = kit::slt(q, 0) != 0 ? 0 : kit::slt(SHOWN_MAX, q) != 0 ? SHOWN_MAX : q;
    reg(R_A1) = host_member_text::number_message(shown / DIGITS);
  }
  KIT_CALL_NOADDR(2, lobby_msg_text);
  reg(R_S1) = reg(R_V0);
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
  {
    const u32 q = psp_load_u32(reg(R_S0) + ITEM_SCREEN_QUANTITY);
    const u32 shown = kit::slt(q, 0) != 0 ? 0 : kit::slt(SHOWN_MAX, q) != 0 ? SHOWN_MAX : q;
    reg(R_A1) = host_member_text::number_message(shown % DIGITS);
  }
  KIT_CALL_NOADDR(3, lobby_msg_text);
  reg(R_T2) = reg(R_V0);
  reg(R_T1) = reg(R_S1);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = position(0, 0);
  reg(R_A2) = position(0, 1);
  reg(R_A3) = 0;
  reg(R_T0) = QUANTITY_FORMAT;
  KIT_CALL_NOADDR(4, eboot::text_printf_attr);
  reg(R_V0) = 0;
  if (psp_load_u8(reg(R_S0) + ITEM_SCREEN_KIND) == ITEM_KIND_LIST) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u16(kit::add(psp_load_u32(reg(R_S0) + ITEM_SCREEN_ENTRIES),
                                      kit::mul(ITEM_LIST_ENTRY_SIZE, psp_load_u32(reg(R_S0) + ITEM_SCREEN_INDEX))) +
                             ITEM_LIST_ENTRY_ITEM);
    reg(R_A2) = kit::sext8(kit::add(psp_load_u32(reg(R_S0) + ITEM_SCREEN_QUANTITY), 1) & 0xFF);
    KIT_CALL_NOADDR(5, quantity_allowed_by_mode);
  } else if (psp_load_u8(reg(R_S0) + ITEM_SCREEN_KIND) == MATERIAL_KIND_LIST) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::sext8(kit::add(psp_load_u32(reg(R_S0) + ITEM_SCREEN_QUANTITY), 1) & 0xFF);
    KIT_CALL_NOADDR(6, quantity_allowed_with_materials);
  }
  if (reg(R_V0) == 1) QUANTITY_ARROW(7, 1, 0);
  if (kit::slt(psp_load_u32(reg(R_S0) + ITEM_SCREEN_QUANTITY), 2) == 0) QUANTITY_ARROW(8, 2, DOWN_FLAG);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a82170 material_table_draw: a0 not read, a1 = the item, a2, a3 = the x and y offsets, t0 =
// the layout (0 the panels', else the detail panel's). The requirement pairs of the item's
// record: each row its name and, unless its name index is 1, its count; an empty first pair the
// text of an empty table; layout 0 a footer. The copies of the two layouts' positions (loop
// heads 0x09a821bc and 0x09a821ec: a0 the pairs left, a1 the destination, a2 the source) come
// first; the row loop's head 0x09a82280 takes s1 the row.
constexpr kit::frame_layout MATERIAL_TABLE_DRAW_FRAME{
    TABLE_FRAME, {{R_S0, 48}, {R_S1, 52}, {R_S2, 56}, {R_S3, 60}, {R_S4, 64}, {R_S5, 68}, {R_RA, 72}}};
KIT_ENTRIES(material_table_draw, inner(0x09a821bc), inner(0x09a821ec), inner(0x09a82280));
KIT_BODY(material_table_draw) {
  KIT_BEGIN(material_table_draw);
  KIT_FRAME_OPEN(MATERIAL_TABLE_DRAW_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_S4) = reg(R_T0);
  PAIRS_COPY(0x09a821bc, ROWS_0, MATERIAL_ROWS, ROW_PAIRS);
  PAIRS_COPY(0x09a821ec, ROWS_1, MATERIAL_ROWS_WIDE, ROW_PAIRS);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, eboot::text_set_attr_302);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = TEXT_ATTR;
  reg(R_A2) = TEXT_ATTR;
  KIT_CALL_NOADDR(2, eboot::text_set_attr_pair);
  reg(R_S0) = kit::add(SLOT_ITEM_RECORDS,
                       kit::mul(SLOT_ITEM_RECORD_SIZE,
                                psp_load_u16(kit::add(ITEM_DATA_TABLE, kit::mul(ITEM_DATA_TABLE_SIZE, reg(R_S0) & 0xFFFF)) +
                                             ITEM_DATA_TABLE_REQUIREMENT)));
  reg(R_S1) = 0;
  for (;;) {
    KIT_LABEL(0x09a82280);
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    reg(R_A1) = row_position(0);
    reg(R_A2) = row_position(1);
    KIT_CALL_NOADDR(3, eboot::text_set_position);
    reg(R_S5) = pair_byte(0);
    if (reg(R_S5) == 0) {
      if (reg(R_S1) == 0) {
        reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
        reg(R_A1) = psp_load_u16(NO_REQUIREMENT_INDEX);
        KIT_CALL_NOADDR(4, eboot::game_data_table0_record);
        reg(R_A2) = reg(R_V0);
        reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
        reg(R_A1) = SCREEN_TEXT_FORMAT;
        KIT_CALL_NOADDR(5, eboot::text_printf_here);
      }
      break;
    }
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    reg(R_A1) = NAME_ATTR;
    reg(R_A2) = TEXT_ATTR;
    KIT_CALL_NOADDR(6, eboot::text_set_attr_pair);
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = psp_load_u16(kit::add(NAME_TEXT_IDS, kit::mul(2, reg(R_S5))));
    KIT_CALL_NOADDR(7, eboot::game_data_table0_record);
    reg(R_A2) = reg(R_V0);
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    reg(R_A1) = SCREEN_TEXT_FORMAT;
    KIT_CALL_NOADDR(8, eboot::text_printf_here);
    if (reg(R_S5) != UNCOUNTED_NAME) {
      reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
      reg(R_A1) = TEXT_ATTR;
      reg(R_A2) = TEXT_ATTR;
      KIT_CALL_NOADDR(9, eboot::text_set_attr_pair);
      reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
      reg(R_A1) = kit::add(row_position(0), COUNT_DX) & 0xFFFF;
      reg(R_A2) = row_position(1);
      KIT_CALL_NOADDR(10, eboot::text_set_position);
      if (reg(R_S4) == 0) {
        reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
        reg(R_A1) = MATERIAL_COUNT_FORMAT;
        reg(R_A2) = pair_byte(1);
        KIT_CALL_NOADDR(11, eboot::text_printf_here);
      } else {
        reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
        reg(R_A1) = psp_load_u16(LABEL_MARK_MSG_ID);
        KIT_CALL_NOADDR(12, lobby_msg_text);
        reg(R_A2) = reg(R_V0);
        reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
        reg(R_A1) = MATERIAL_COUNT_FORMAT_WIDE;
        reg(R_A3) = pair_byte(1);
        KIT_CALL_NOADDR(13, eboot::text_printf_here);
      }
    }
    reg(R_S1) = kit::add(reg(R_S1), 1);
    if (reg(R_S1) >= ROW_PAIRS) break;
  }
  if (reg(R_S4) == 0) {
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    reg(R_A1) = FOOTER_COLOUR;
    KIT_CALL_NOADDR(14, eboot::text_set_attr_302);
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    reg(R_A1) = TEXT_ATTR;
    reg(R_A2) = TEXT_ATTR;
    KIT_CALL_NOADDR(15, eboot::text_set_attr_pair);
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = psp_load_u16(ITEM_FOOTER_FORMAT);
    KIT_CALL_NOADDR(16, eboot::game_data_table0_record);
    reg(R_A3) = reg(R_V0);
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    reg(R_A1) = kit::sext16(reg(R_S2));
    reg(R_A2) = kit::sext16(kit::add(reg(R_S3), FOOTER_DY));
    reg(R_T0) = psp_load_u8(reg(R_S0));
    KIT_CALL_NOADDR(17, eboot::text_printf);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
