// The point shop item page's detail panel: by the detail level the item's name with its stat value
// and its pouch and box counts, or its description, or its attributes; then its large icon and
// class line, and in state 7 the hint line. Main thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/eboot/data_tables/equip_records.h"
#include "game_records/eboot/item_data_table.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/list_menu_item_entry.h"
#include "game_records/lobby_task/list_menu_state.h"

namespace game::lobby_task {
namespace {

// The main executable's item records (24 bytes by item id): class +2, pouch stack +3, the index
// of the ItemStatRecord (16 bytes, its value at +0) at +22.
constexpr u32 STAT_RECORD_SIZE = 16;
// The panel's frame.
constexpr kit::frame_layout ITEM_DETAIL_FRAME{
    112, {{R_RA, 60}, {R_FP, 56}, {R_S0, 24}, {R_S1, 28}, {R_S2, 32}, {R_S3, 36}, {R_S4, 40}, {R_S5, 44}, {R_S6, 48},
          {R_S7, 52}}};
constexpr u32 STAT = 64, LAYOUT = 68;
constexpr u32 AFTER_BOX = 104, AFTER_POUCH = 108;
constexpr u32 RECT_X = 68, NAME_X = 76, NAME_Y = 78, HINT_X = 80, HINT_Y = 82, HINT_SPRITE_DX = 84, HINT_SPRITE_DY = 86,
              ICON_X = 88, ICON_Y = 90, CLASS_X = 92, CLASS_Y = 94, DESCRIPTION_X = 96, DESCRIPTION_Y = 98,
              HELD_POUCH_X = 100, HELD_BOX_X = 102;
constexpr u32 BLANK = 2, STATE_LIST = 7, BOX_SHOWN_MAX = 999;
constexpr u32 LINE = 16, POUCH_DX = 56, BOX_DX = 70;
constexpr u32 HINT_SPRITE = 53, ICON = 24, ICON_MARKS = 1, OPAQUE = 255, ATTR_PLAIN = 0, ATTR_STAT = 5;
constexpr u32 RECT_RED = 130, RECT_GREEN = 172, RECT_BLUE = 112, RECT_ALPHA = 204;

u32 menu_context() { return psp_load_u32(MENU_CONTEXT_PTR); }
u32 frame_u16(u32 offset) { return psp_load_u16(reg(R_SP) + offset); }
u32 frame_s16(u32 offset) { return kit::sext16(frame_u16(offset)); }
void text_args(u32 x, u32 y, u32 format) {
  reg(R_A0) = text_system();
  reg(R_A1) = x;
  reg(R_A2) = y;
  reg(R_A3) = format;
}
void attr_args(u32 attribute) {
  reg(R_A0) = text_system();
  reg(R_A1) = attribute;
}
void item_args() {
  reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
  reg(R_A1) = reg(R_S1);
}
void msg_args(u32 id_address) {
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
  reg(R_A1) = psp_load_u16(id_address);
}

}  // namespace

// The attribute of the item's class, from the MenuContext's byte table.
#define DETAIL_CLASS_ATTRIBUTE(N)                            \
  reg(R_A0) = menu_context();                                \
  reg(R_A1) = psp_load_u8(reg(R_S0) + ITEM_DATA_TABLE_RARITY);           \
  KIT_CALL_NOADDR(N##1, eboot::ui_byte_table_get);           \
  attr_args(kit::sext8(reg(R_V0)));                          \
  KIT_CALL_NOADDR(N##2, eboot::text_set_attr_302)

// 0x09a678b8 list_menu_item_detail_draw: a0 the ListMenuState; the detail panel of the selected
// item. The frame: the item's stat record +64, the layout +68..+103, the two short texts +104 and
// +108; s0 the item's record, s1 its id, s2 the box count,
// s3 the pouch count, s4 the state, s5 the row, s6 the hint's message id, s7 the count line's y.
// The body is an entry of its own with a0 words to copy from a2 to a1.
KIT_ENTRIES(list_menu_item_detail_draw, inner(0x09a6796c));
KIT_BODY(list_menu_item_detail_draw) {
  KIT_BEGIN(list_menu_item_detail_draw);
  KIT_FRAME_OPEN(ITEM_DETAIL_FRAME);
  reg(R_S4) = reg(R_A0);
  reg(R_S5) = kit::add(reg(R_S4) + LIST_MENU_STATE_ITEM_ROWS,
                       kit::mul(psp_load_u32(reg(R_S4) + LIST_MENU_STATE_SELECTED_INDEX), LIST_MENU_ITEM_ENTRY_SIZE));
  for (u32 i = 0; i < 4; ++i) {
    psp_store_u8(reg(R_SP) + AFTER_POUCH + i, psp_load_u8(DETAIL_AFTER_POUCH_TEXT + i));
    psp_store_u8(reg(R_SP) + AFTER_BOX + i, psp_load_u8(DETAIL_AFTER_BOX_TEXT + i));
  }
  reg(R_S2) = 0;
  reg(R_A0) = 9;
  reg(R_A1) = reg(R_SP) + LAYOUT;
  reg(R_A2) = DETAIL_LAYOUT;
  KIT_LABEL(0x09a6796c);  // list_menu_item_detail_body
  do {
    psp_store_u16(reg(R_A1), psp_load_u16(reg(R_A2)));
    psp_store_u16(reg(R_A1) + 2, psp_load_u16(reg(R_A2) + 2));
    reg(R_A2) = kit::add(reg(R_A2), 4);
    reg(R_A1) = kit::add(reg(R_A1), 4);
    reg(R_A0) = kit::sub(reg(R_A0), 1);
  } while (kit::slt(0, reg(R_A0)));
  reg(R_A0) = menu_context();
  reg(R_A1) = frame_u16(RECT_X);
  reg(R_A2) = frame_u16(RECT_X + 2);
  reg(R_A3) = frame_u16(RECT_X + 4);
  reg(R_T0) = frame_u16(RECT_X + 6);
  reg(R_T1) = RECT_RED;
  reg(R_T2) = RECT_GREEN;
  reg(R_T3) = RECT_BLUE;
  psp_store_u32(reg(R_SP), RECT_ALPHA);
  KIT_CALL_NOADDR(1, eboot::ui_fill_rect_8888);
  if (kit::sext16(psp_load_u16(reg(R_S5) + LIST_MENU_ITEM_ENTRY_STATUS)) == BLANK) goto epilogue;
  reg(R_A0) = text_system();
  reg(R_A1) = 14;
  reg(R_A2) = 14;
  KIT_CALL_NOADDR(2, eboot::text_set_attr_pair);
  reg(R_S1) = psp_load_u16(reg(R_S5) + LIST_MENU_ITEM_ENTRY_ITEM_ID);
  item_args();
  KIT_CALL_NOADDR(3, eboot::item_word22_nonzero);  // the item has attributes
  reg(R_S0) = kit::add(ITEM_DATA_TABLE, kit::mul(reg(R_S1), ITEM_DATA_TABLE_SIZE));
  {
    u32 level = kit::sext8(psp_load_u8(reg(R_S4) + LIST_MENU_STATE_DETAIL_LEVEL));
    if ((reg(R_V0) & 0xFF) == 0 && !kit::slt(level, 2)) level = 1;  // no attributes: the description
    if (level == 2) goto attributes;
    if (level == 1) goto description;
    if (level != 0) goto always;
  }

  // The summary: the name, the stat value, the counts.
  psp_store_u32(reg(R_SP) + STAT, kit::add(SLOT_ITEM_RECORDS, kit::mul(psp_load_u16(reg(R_S0) + ITEM_DATA_TABLE_REQUIREMENT), STAT_RECORD_SIZE)));
  DETAIL_CLASS_ATTRIBUTE(400);
  text_args(frame_s16(NAME_X), frame_s16(NAME_Y), psp_load_u32(reg(R_S5) + LIST_MENU_ITEM_ENTRY_NAME_RECORD));
  KIT_CALL_NOADDR(5, eboot::text_printf);
  reg(R_S6) = 1;  // the lines above the counts
  item_args();
  KIT_CALL_NOADDR(6, eboot::item_word22_nonzero);
  if (reg(R_V0) == 1) {
    attr_args(ATTR_STAT);
    KIT_CALL_NOADDR(7, eboot::text_set_attr_302);
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = psp_load_u16(ITEM_FOOTER_FORMAT);
    KIT_CALL_NOADDR(8, eboot::game_data_table0_record);
    text_args(frame_s16(NAME_X), kit::add(frame_s16(NAME_Y), LINE) & 0xFFFF, reg(R_V0));
    reg(R_T0) = psp_load_u8(psp_load_u32(reg(R_SP) + STAT));
    KIT_CALL_NOADDR(9, eboot::text_printf);
    reg(R_S6) = 2;
  }
  attr_args(ATTR_PLAIN);
  KIT_CALL_NOADDR(10, eboot::text_set_attr_302);
  reg(R_S7) = kit::add(frame_s16(NAME_Y), kit::mul(LINE, reg(R_S6))) & 0xFFFF;
  msg_args(POUCH_CAPTION_MSG_ID);
  KIT_CALL_NOADDR(11, lobby_msg_text);
  reg(R_FP) = reg(R_V0);
  msg_args(BOX_CAPTION_MSG_ID);
  KIT_CALL_NOADDR(12, lobby_msg_text);
  reg(R_T1) = reg(R_V0);
  reg(R_T0) = reg(R_FP);
  text_args(frame_s16(NAME_X), reg(R_S7), POINT_SHOP_QUANTITY_FORMAT);
  KIT_CALL_NOADDR(13, eboot::text_printf);
  reg(R_A0) = psp_load_u32(ITEM_SCREEN_PTR);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(14, id_in_831_859);
  if (reg(R_V0) != 1) {
    reg(R_A0) = psp_load_u32(ITEM_SCREEN_PTR);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(15, id_is_829_or_830);
  }
  if (reg(R_V0) == 1) {
    // A one-time item: held once obtained, never in the box.
    item_args();
    KIT_CALL_NOADDR(16, eboot::item_flag_test);
    reg(R_S3) = (reg(R_V0) & 0xFF) == 1 ? 1 : 0;
    reg(R_S2) = 0;
  } else {
    item_args();
    KIT_CALL_NOADDR(17, eboot::saved_pouch_count);
    reg(R_S3) = kit::sext16(reg(R_V0));
    item_args();
    KIT_CALL_NOADDR(18, eboot::item_store_total);
    reg(R_S2) = kit::slt(reg(R_V0), BOX_SHOWN_MAX + 1) ? reg(R_V0) : BOX_SHOWN_MAX;
  }
  if (psp_load_u8(reg(R_S0) + ITEM_DATA_TABLE_STACK_LIMIT) == ITEM_DATA_TABLE_SINGLE_PIECE) {
    if (reg(R_S3) == 0) {
      text_args(kit::add(frame_s16(NAME_X), POUCH_DX) & 0xFFFF, reg(R_S7), DETAIL_POUCH_NONE_FORMAT);
      reg(R_T0) = 0;
      KIT_CALL_NOADDR(19, eboot::text_printf_layout);
    } else {
      msg_args(UNIQUE_HELD_MSG_ID);
      KIT_CALL_NOADDR(20, lobby_msg_text);
      reg(R_T0) = reg(R_V0);
      text_args(frame_s16(HELD_POUCH_X), reg(R_S7), DETAIL_POUCH_HELD_FORMAT);
      KIT_CALL_NOADDR(21, eboot::text_printf_layout);
    }
    reg(R_T0) = reg(R_SP) + AFTER_POUCH;
    if (reg(R_S2) == 0) {
      text_args(kit::add(frame_s16(NAME_X), BOX_DX) & 0xFFFF, reg(R_S7), DETAIL_BOX_NONE_FORMAT);
      reg(R_T1) = 0;
      reg(R_T2) = reg(R_SP) + AFTER_BOX;
      KIT_CALL_NOADDR(22, eboot::text_printf_layout);
    } else {
      text_args(kit::add(frame_s16(NAME_X), BOX_DX) & 0xFFFF, reg(R_S7), DETAIL_BOX_HELD_FORMAT);
      reg(R_T1) = reg(R_SP) + AFTER_BOX;
      KIT_CALL_NOADDR(23, eboot::text_printf_layout);
      msg_args(UNIQUE_HELD_MSG_ID);
      KIT_CALL_NOADDR(24, lobby_msg_text);
      reg(R_T0) = reg(R_V0);
      text_args(frame_s16(HELD_BOX_X), reg(R_S7), LIST_MENU_ROW_FORMAT);
      KIT_CALL_NOADDR(25, eboot::text_printf_layout);
    }
  } else {
    item_args();
    KIT_CALL_NOADDR(26, eboot::item_store_free_room);
    {
      const bool room = reg(R_V0) != 0;
      const bool not_full = kit::slt(reg(R_S3), psp_load_u8(reg(R_S0) + ITEM_DATA_TABLE_STACK_LIMIT)) != 0;
      const u32 format = not_full ? (room ? DETAIL_COUNTS_ROOM : DETAIL_COUNTS_NO_ROOM)
                                  : (room ? DETAIL_COUNTS_FULL_ROOM : DETAIL_COUNTS_FULL_NO_ROOM);
      text_args(kit::add(frame_s16(NAME_X), POUCH_DX) & 0xFFFF, reg(R_S7), format);
    }
    reg(R_T0) = reg(R_S3);
    reg(R_T1) = reg(R_SP) + AFTER_POUCH;
    reg(R_T2) = reg(R_S2);
    reg(R_T3) = reg(R_SP) + AFTER_BOX;
    KIT_CALL_NOADDR(27, eboot::text_printf_layout);
  }
  reg(R_S6) = HINT_BAR_MSG_ID;
  goto hint;

description:
  attr_args(ATTR_PLAIN);
  KIT_CALL_NOADDR(28, eboot::text_set_attr_302);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(29, eboot::game_data_table2_record);
  reg(R_T0) = reg(R_V0);
  text_args(frame_s16(DESCRIPTION_X), frame_s16(DESCRIPTION_Y), LIST_MENU_ROW_FORMAT);
  KIT_CALL_NOADDR(30, eboot::text_printf_layout);
  if (kit::sext8(psp_load_u8(reg(R_S4) + LIST_MENU_STATE_STATE)) != STATE_LIST) goto always;
  item_args();
  KIT_CALL_NOADDR(31, eboot::item_word22_nonzero);
  reg(R_S6) = reg(R_V0) == 1 ? HINT_BAR_DESCRIPTION_MSG_ID : HINT_BAR_VIEW_MSG_ID;
  goto hint;

attributes:
  reg(R_A0) = psp_load_u32(ITEM_SCREEN_PTR);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = frame_s16(NAME_X);
  reg(R_A3) = frame_s16(NAME_Y);
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(32, lobby_item_stats_draw);
  reg(R_S6) = HINT_BAR_VIEW_MSG_ID;

hint:  // s6 the hint's message id; only while the list has the input
  if (kit::sext8(psp_load_u8(reg(R_S4) + LIST_MENU_STATE_STATE)) != STATE_LIST) goto always;
  attr_args(ATTR_PLAIN);
  KIT_CALL_NOADDR(33, eboot::text_set_attr_302);
  msg_args(reg(R_S6));
  KIT_CALL_NOADDR(34, lobby_msg_text);
  reg(R_T0) = reg(R_V0);
  text_args(frame_s16(HINT_X), frame_s16(HINT_Y), LIST_MENU_ROW_FORMAT);
  KIT_CALL_NOADDR(35, eboot::text_printf);
  reg(R_A0) = menu_context();
  reg(R_A1) = kit::sext16(kit::add(frame_s16(HINT_X), frame_s16(HINT_SPRITE_DX)));
  reg(R_A2) = kit::add(frame_s16(HINT_Y), frame_s16(HINT_SPRITE_DY)) & 0xFFFF;
  reg(R_A3) = HINT_SPRITE;
  KIT_CALL_NOADDR(36, eboot::ui_sprite_draw);

always:  // the large icon and the class line
  reg(R_A0) = menu_context();
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = frame_u16(ICON_X);
  reg(R_A3) = frame_u16(ICON_Y);
  reg(R_T0) = ICON;
  reg(R_T1) = ICON;
  reg(R_T2) = ICON_MARKS;
  reg(R_T3) = OPAQUE;
  KIT_CALL_NOADDR(37, eboot::ui_equip_record_draw);
  DETAIL_CLASS_ATTRIBUTE(380);
  reg(R_A0) = text_system();
  reg(R_A1) = 12;
  reg(R_A2) = 12;
  KIT_CALL_NOADDR(39, eboot::text_set_attr_pair);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = psp_load_u16(ITEM_GRADE_FORMAT);
  KIT_CALL_NOADDR(40, eboot::game_data_table0_record);
  text_args(frame_s16(CLASS_X), frame_s16(CLASS_Y), reg(R_V0));
  reg(R_T0) = kit::add(psp_load_u8(reg(R_S0) + ITEM_DATA_TABLE_RARITY), 1);
  KIT_CALL_NOADDR(41, eboot::text_printf_layout);
epilogue:
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef DETAIL_CLASS_ATTRIBUTE

}  // namespace game::lobby_task
