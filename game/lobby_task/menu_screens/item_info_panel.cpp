// The information panel of the item lists (screen kind 0): by the view, the item's name in its
// rarity colour with its footer value and its pouch and box counts, or its description, or its
// requirement table; a hint line in the list state; always its icon and rarity line. Game
// thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

#include "game/eboot/data_tables/equip_records.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/item_data_table.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/item_list_entry.h"
#include "game_records/lobby_task/item_screen.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 TEXT_ATTR = 14, RARITY_ATTR = 12, FOOTER_COLOUR = 5;
// The first three go in registers and the alpha on the stack, as the ninth argument of the fill
// call.
constexpr u32 BACK_RED = 130, BACK_GREEN = 172, BACK_BLUE = 112, BACK_ALPHA = 204;
constexpr u32 ICON_SIZE = 24, ICON_MODE = 1, OPAQUE = 255;
// PLACEHOLDER_ROW is compared with the list entry's mark, LIST_STATE with the screen's step byte.
constexpr u32 PLACEHOLDER_ROW = 2, LIST_STATE = 6;
constexpr u32 ROW = 16, POUCH_DX = 56, BOX_DX = 70;
// A stack limit of 255 is a marker and not a count: such an item is shown as held or not held. For
// other items a box count of 1000 or more is shown as 999.
constexpr u32 UNIQUE = 255, BOX_SHOWN_MAX = 999, BOX_SHOWN_LIMIT = 1000;
constexpr u32 HINT_SPRITE = 53;
constexpr u32 ENTRY_BYTES = 16;

// The frame: the layout pairs P0..P8 at +16, the strings S1 at +52 and S2 at +56.
constexpr kit::frame_layout ITEM_INFO_FRAME{
    112, {{R_RA, 100}, {R_FP, 96}, {R_S0, 64}, {R_S1, 68}, {R_S2, 72}, {R_S3, 76}, {R_S4, 80}, {R_S5, 84}, {R_S6, 88},
          {R_S7, 92}}};
// The nine pairs take 36 bytes, +16 to +51, so S1 follows at +52 and S2 at +56, and the saved
// registers start at +64. A tenth pair or a longer string would overwrite its neighbour.
constexpr u32 P = 16, S1_AT = 52, S2_AT = 56;
constexpr u32 PAIRS = 9, STRING_BYTES = 4;
// Indexes of the pairs in the copied layout. Most are an x and a y, but SIZE is a width and
// height, HINT_SPRITE_AT is an offset added to HINT, and MESSAGES_X holds two x positions: the
// pouch message's and the box message's.
constexpr u32 BACKGROUND = 0, SIZE = 1, NAME = 2, HINT = 3, HINT_SPRITE_AT = 4, ICON = 5, RARITY = 6,
              DESCRIPTION = 7, MESSAGES_X = 8;
// Reads from the frame's copy, so it is valid only after the copy loop has run. Axis 0 is the
// first halfword and axis 1 the second: pair(RARITY, 1) reads sp + 16 + 24 + 2. Values are signed,
// so a layout may hold negative offsets.
u32 pair(u32 i, u32 axis) { return kit::sext16(psp_load_u16(reg(R_SP) + P + 4 * i + 2 * axis)); }
// The fill, sprite and icon calls are given coordinates cut to 16 bits, while the text calls take
// them sign-extended.
u32 half(u32 v) { return v & 0xFFFF; }
// s3 is the item's ItemDataTable record.
u32 item_byte(u32 field) { return psp_load_u8(reg(R_S3) + field); }
// The address of the record that the item's requirement index selects, not a value; the footer
// reads the record's first byte from it.
u32 requirement() {
  return kit::add(SLOT_ITEM_RECORDS, kit::mul(SLOT_ITEM_RECORD_SIZE, psp_load_u16(reg(R_S3) + ITEM_DATA_TABLE_REQUIREMENT)));
}

}  // namespace

// The rarity colour of the item (calls N1, N2).
#define ITEM_RARITY_COLOUR(n)                                                           \
  do {                                                                                  \
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);                                         \
    reg(R_A1) = item_byte(ITEM_DATA_TABLE_RARITY);                                      \
    KIT_CALL_NOADDR(n##1, eboot::ui_byte_table_get);                                    \
    KIT_CALL_NOADDR_WITH(n##2, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), \
                         kit::sext8(reg(R_V0) & 0xFF));                                 \
  } while (0)

// The hint line with the message at ID, and its sprite (calls N1..N4).
#define ITEM_HINT(n, ID)                                                                          \
  do {                                                                                            \
    KIT_CALL_NOADDR_WITH(n##1, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);       \
    KIT_CALL_NOADDR_WITH(n##2, lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(ID)); \
    reg(R_T0) = reg(R_V0);                                                                        \
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);                                                    \
    reg(R_A1) = pair(HINT, 0);                                                                    \
    reg(R_A2) = pair(HINT, 1);                                                                    \
    reg(R_A3) = SCREEN_TEXT_FORMAT;                                                               \
    KIT_CALL_NOADDR(n##3, eboot::text_printf);                                                    \
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);                                                   \
    reg(R_A1) = half(kit::add(pair(HINT, 0), pair(HINT_SPRITE_AT, 0)));                           \
    reg(R_A2) = half(kit::add(pair(HINT, 1), pair(HINT_SPRITE_AT, 1)));                           \
    reg(R_A3) = HINT_SPRITE;                                                                      \
    KIT_CALL_NOADDR(n##4, eboot::ui_sprite_draw);                                                 \
  } while (0)

// 0x09a82e08 item_info_panel_draw: a0 = the screen. s0 the screen, s1 the entry, s2 the item,
// s3 its ItemDataTable record, s4 whether it has a material record, s5 the count row's y, s6
// the pouch value, s7 the box value, fp the box's room. The layout copy's loop head 0x09a82ebc
// takes a0 the pairs left, a1 the destination, a2 the source.
KIT_ENTRIES(item_info_panel_draw, inner(0x09a82ebc));
// Every row gets the background. A placeholder row then leaves through done; all other rows go
// through one of three views, or none, and meet again at icon. The values needed across calls live
// in s0 to s7 and fp, since the argument registers are refilled for each call.
KIT_BODY(item_info_panel_draw) {
  KIT_BEGIN(item_info_panel_draw);
  KIT_FRAME_OPEN(ITEM_INFO_FRAME);
  reg(R_S0) = reg(R_A0);
  // The loop copies before it tests, so the count must not be 0. It moves whole words, one pair at
  // a time.
  reg(R_A0) = PAIRS;
  reg(R_A1) = kit::add(reg(R_SP), P);
  reg(R_A2) = ITEM_PANEL_LAYOUT;
  for (;;) {
    KIT_LABEL(0x09a82ebc);
    psp_store_u32(reg(R_A1), psp_load_u32(reg(R_A2)));
    reg(R_A1) = kit::add(reg(R_A1), 4);
    reg(R_A2) = kit::add(reg(R_A2), 4);
    reg(R_A0) = kit::sub(reg(R_A0), 1);
    if (reg(R_A0) == 0) break;
  }
  // All four bytes are copied whatever they hold, so each string must fit in them with its
  // terminator. The count formats later receive the addresses of these copies.
  for (u32 i = 0; i < STRING_BYTES; ++i) {
    psp_store_u8(reg(R_SP) + S1_AT + i, psp_load_u8(BOX_FRAME_OPEN + i));
    psp_store_u8(reg(R_SP) + S2_AT + i, psp_load_u8(BOX_FRAME_CLOSE + i));
  }
  // The index must already name an entry of the list; the entry is 16 bytes per index past the
  // list's start.
  reg(R_S1) = kit::add(psp_load_u32(reg(R_S0) + ITEM_SCREEN_ENTRIES), kit::mul(ENTRY_BYTES, psp_load_u32(reg(R_S0) + ITEM_SCREEN_INDEX)));
  reg(R_S2) = psp_load_u16(reg(R_S1) + ITEM_LIST_ENTRY_ITEM);
  reg(R_S3) = kit::add(ITEM_DATA_TABLE, kit::mul(ITEM_DATA_TABLE_SIZE, reg(R_S2)));
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = half(pair(BACKGROUND, 0));
  reg(R_A2) = half(pair(BACKGROUND, 1));
  reg(R_A3) = half(pair(SIZE, 0));
  reg(R_T0) = half(pair(SIZE, 1));
  reg(R_T1) = BACK_RED;
  reg(R_T2) = BACK_GREEN;
  reg(R_T3) = BACK_BLUE;
  // The ninth argument goes to the bottom of the frame, which is why the layout pairs start only
  // at +16.
  psp_store_u32(reg(R_SP), BACK_ALPHA);
  KIT_CALL_NOADDR(1, eboot::ui_fill_rect_8888);
  // Tested after the fill, so an empty row still covers what was on the panel before, but before
  // anything that uses the item's record.
  if (kit::sext16(psp_load_u16(reg(R_S1) + ITEM_LIST_ENTRY_MARK)) == PLACEHOLDER_ROW) goto done;
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = TEXT_ATTR;
  reg(R_A2) = TEXT_ATTR;
  KIT_CALL_NOADDR(2, eboot::text_set_attr_pair);
  reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(3, eboot::item_has_material_record);
  // Kept for three later decisions: whether the requirement view exists, whether the footer line
  // is drawn, and which hint the description shows.
  reg(R_S4) = reg(R_V0);
  {
    // The view is a signed byte. Without a material record, 2 and above fall back to the
    // description; with one, 3 and above match no view and go straight to the icon, as do negative
    // values such as 0xFF. Only this local copy changes, so the screen keeps its stored view.
    u32 view = kit::sext8(psp_load_u8(reg(R_S0) + ITEM_SCREEN_DETAIL_LEVEL));
    if (reg(R_S4) == 0 && kit::slt(view, 2) == 0) view = 1;
    if (view == 2) goto materials;
    if (view == 1) goto description;
    if (view != 0) goto icon;
  }

  // The name in its rarity colour, the footer value of a material record, the count captions.
  ITEM_RARITY_COLOUR(4);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = pair(NAME, 0);
  reg(R_A2) = pair(NAME, 1);
  reg(R_A3) = psp_load_u32(reg(R_S1) + ITEM_LIST_ENTRY_RECORD);
  KIT_CALL_NOADDR(5, eboot::text_printf);
  // s5 is the y of the next line. With the name at y 40 the captions and counts sit at 56, or at
  // 72 when the footer line has taken 56.
  reg(R_S5) = kit::sext16(kit::add(pair(NAME, 1), ROW));
  if (reg(R_S4) != 0) {
    KIT_CALL_NOADDR_WITH(6, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), FOOTER_COLOUR);
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    // The halfword is an index into the game's text table, and the record found there serves as
    // the format.
    reg(R_A1) = psp_load_u16(ITEM_FOOTER_FORMAT);
    KIT_CALL_NOADDR(7, eboot::game_data_table0_record);
    reg(R_A3) = reg(R_V0);
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    reg(R_A1) = pair(NAME, 0);
    reg(R_A2) = reg(R_S5);
    reg(R_T0) = psp_load_u8(requirement());
    KIT_CALL_NOADDR(8, eboot::text_printf);
    reg(R_S5) = kit::sext16(kit::add(reg(R_S5), ROW));
  }
  KIT_CALL_NOADDR_WITH(9, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
  KIT_CALL_NOADDR_WITH(10, lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(POUCH_CAPTION_MSG_ID));
  // Saved because the next message lookup overwrites v0. s6 holds the caption only until the print
  // below and is then reused for the pouch value.
  reg(R_S6) = reg(R_V0);
  KIT_CALL_NOADDR_WITH(11, lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(BOX_CAPTION_MSG_ID));
  reg(R_T1) = reg(R_V0);
  reg(R_T0) = reg(R_S6);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = pair(NAME, 0);
  reg(R_A2) = reg(R_S5);
  reg(R_A3) = QUANTITY_FORMAT;
  KIT_CALL_NOADDR(12, eboot::text_printf);

  // The owned values: the flagged items 829 to 859 by their flag, the others by pouch and box.
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(13, id_in_831_859);
  // The second range is asked only if the first did not answer 1, so after this block v0 holds the
  // joint answer of both tests.
  if (reg(R_V0) != 1) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S2);
    KIT_CALL_NOADDR(14, id_is_829_or_830);
  }
  if (reg(R_V0) == 1) {
    reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
    reg(R_A1) = reg(R_S2);
    KIT_CALL_NOADDR(15, eboot::item_flag_test);
    // Only an answer of exactly 1 counts as held; another nonzero value shows as 0. Flagged items
    // have no box value.
    reg(R_S6) = reg(R_V0) == 1 ? 1 : 0;
    reg(R_S7) = 0;
  } else {
    reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
    reg(R_A1) = reg(R_S2);
    KIT_CALL_NOADDR(16, eboot::record_pair_table_lookup);
    // The count is taken as a signed halfword, so 0xFFFF becomes -1, which is printed as such and
    // is below any stack limit.
    reg(R_S6) = kit::sext16(reg(R_V0));
    reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
    reg(R_A1) = reg(R_S2);
    KIT_CALL_NOADDR(17, eboot::item_box_count);
    // A signed compare: 1250 becomes 999, and 999 itself passes unchanged.
    reg(R_S7) = kit::slt(reg(R_V0), BOX_SHOWN_LIMIT) == 0 ? BOX_SHOWN_MAX : reg(R_V0);
  }
  if (item_byte(ITEM_DATA_TABLE_STACK_LIMIT) == UNIQUE) {
    if (reg(R_S6) == 0) {
      reg(R_T0) = 0;
      KIT_CALL_NOADDR_WITH(18, eboot::text_printf_layout, psp_load_u32(TEXT_SYSTEM_PTR),
                           kit::sext16(kit::add(pair(NAME, 0), POUCH_DX)), kit::sext16(reg(R_S5)),
                           UNIQUE_POUCH_NONE_FORMAT);
    } else {
      // A held item prints a message instead of a number, at the first x of MESSAGES_X and not
      // relative to the name.
      KIT_CALL_NOADDR_WITH(19, lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(UNIQUE_HELD_MSG_ID));
      reg(R_T0) = reg(R_V0);
      KIT_CALL_NOADDR_WITH(20, eboot::text_printf_layout, psp_load_u32(TEXT_SYSTEM_PTR),
                           kit::sext16(pair(MESSAGES_X, 0)), kit::sext16(reg(R_S5)), UNIQUE_TEXT_FORMAT);
    }
    reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
    reg(R_A1) = reg(R_S2);
    KIT_CALL_NOADDR(21, eboot::item_box_room_capped);
    // Kept in fp because the prints and the message lookup below come before its last use.
    reg(R_FP) = reg(R_V0);
    // Both branches take the opening string as their first format value, so it is set once, after
    // the room call that could overwrite t0.
    reg(R_T0) = kit::add(reg(R_SP), S1_AT);
    // Held in the box takes two prints: the two frame strings, then the message at the second x of
    // MESSAGES_X. Not held takes one print with a 0 between the strings.
    if (reg(R_S7) != 0) {
      reg(R_T1) = kit::add(reg(R_SP), S2_AT);
      KIT_CALL_NOADDR_WITH(22, eboot::text_printf_layout, psp_load_u32(TEXT_SYSTEM_PTR),
                           kit::sext16(kit::add(pair(NAME, 0), BOX_DX)), kit::sext16(reg(R_S5)),
                           UNIQUE_BOX_FRAME_FORMAT);
      KIT_CALL_NOADDR_WITH(23, lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(UNIQUE_HELD_MSG_ID));
      reg(R_T0) = reg(R_V0);
      // The test reads as room of at least 1. Zero and negative room both select the format used
      // for a full box.
      KIT_CALL_NOADDR_WITH(24, eboot::text_printf_layout, psp_load_u32(TEXT_SYSTEM_PTR),
                           kit::sext16(pair(MESSAGES_X, 1)), kit::sext16(reg(R_S5)),
                           kit::slt(reg(R_FP), 1) == 0 ? SCREEN_TEXT_FORMAT : UNIQUE_TEXT_FORMAT);
    } else {
      reg(R_T1) = 0;
      reg(R_T2) = kit::add(reg(R_SP), S2_AT);
      KIT_CALL_NOADDR_WITH(25, eboot::text_printf_layout, psp_load_u32(TEXT_SYSTEM_PTR),
                           kit::sext16(kit::add(pair(NAME, 0), BOX_DX)), kit::sext16(reg(R_S5)),
                           kit::slt(reg(R_FP), 1) == 0 ? UNIQUE_BOX_NONE_FORMAT : UNIQUE_BOX_NONE_FULL_FORMAT);
    }
  } else {
    reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
    reg(R_A1) = reg(R_S2);
    KIT_CALL_NOADDR(26, eboot::item_box_room);
    {
      // Full means the count has reached the limit. With a limit of 10, a pouch of 10 and box room
      // of 4 select COUNTS_FULL_ROOM_FORMAT; a pouch of 9 and no room select
      // COUNTS_ROOM_FULL_FORMAT.
      const bool pouch_full = kit::slt(reg(R_S6), item_byte(ITEM_DATA_TABLE_STACK_LIMIT)) == 0;
      // Unlike the unique case above, only a room of exactly 0 counts as full here.
      const bool box_full = reg(R_V0) == 0;
      reg(R_T0) = reg(R_S6);
      reg(R_T1) = kit::add(reg(R_SP), S1_AT);
      reg(R_T2) = reg(R_S7);
      reg(R_T3) = kit::add(reg(R_SP), S2_AT);
      reg(R_A3) = pouch_full ? (box_full ? COUNTS_FULL_FULL_FORMAT : COUNTS_FULL_ROOM_FORMAT)
                             : (box_full ? COUNTS_ROOM_FULL_FORMAT : COUNTS_ROOM_ROOM_FORMAT);
    }
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    reg(R_A1) = kit::sext16(kit::add(pair(NAME, 0), POUCH_DX));
    reg(R_A2) = kit::sext16(reg(R_S5));
    KIT_CALL_NOADDR(27, eboot::text_printf_layout);
  }
  // The macro pastes 1 to 4 onto its first argument, so 28 yields calls 281 to 284. Together with
  // 41, 42 and the other pasted numbers they stay apart from the plain calls 1 to 40; a new call
  // needs a number that keeps this so.
  if (psp_load_u8(reg(R_S0) + ITEM_SCREEN_STEP) == LIST_STATE) ITEM_HINT(28, HINT_BAR_MSG_ID);
  goto icon;

materials:
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S2);
  // The table takes the place of the name and counts, so it starts at the name's position.
  reg(R_A2) = pair(NAME, 0);
  reg(R_A3) = pair(NAME, 1);
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(29, material_table_draw);
  if (psp_load_u8(reg(R_S0) + ITEM_SCREEN_STEP) == LIST_STATE) ITEM_HINT(30, HINT_BAR_VIEW_MSG_ID);
  goto icon;

description:
  KIT_CALL_NOADDR_WITH(31, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(32, eboot::game_data_table2_record);
  // The description is passed as a value to the plain text format, and t0 is loaded before the
  // call macro fills a0 to a3.
  reg(R_T0) = reg(R_V0);
  KIT_CALL_NOADDR_WITH(33, eboot::text_printf_layout, psp_load_u32(TEXT_SYSTEM_PTR), kit::sext16(pair(DESCRIPTION, 0)),
                       kit::sext16(pair(DESCRIPTION, 1)), SCREEN_TEXT_FORMAT);
  if (psp_load_u8(reg(R_S0) + ITEM_SCREEN_STEP) == LIST_STATE) {
    // With a record the description has its own hint; without one it shows the same hint as the
    // requirement view.
    if (reg(R_S4) != 0) {
      ITEM_HINT(34, HINT_BAR_DESCRIPTION_MSG_ID);
    } else {
      ITEM_HINT(35, HINT_BAR_VIEW_MSG_ID);
    }
  }

// Reached from every view and from view values that match none, so nothing below may depend on s5,
// s6, s7 or fp, which only the name view sets.
icon:
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = half(pair(ICON, 0));
  reg(R_A3) = half(pair(ICON, 1));
  reg(R_T0) = ICON_SIZE;
  reg(R_T1) = ICON_SIZE;
  reg(R_T2) = ICON_MODE;
  reg(R_T3) = OPAQUE;
  KIT_CALL_NOADDR(36, eboot::ui_equip_record_draw);
  // Set again here because the requirement and description views never set the rarity colour, and
  // the name view has changed it since.
  ITEM_RARITY_COLOUR(37);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = RARITY_ATTR;
  reg(R_A2) = RARITY_ATTR;
  KIT_CALL_NOADDR(38, eboot::text_set_attr_pair);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = psp_load_u16(ITEM_GRADE_FORMAT);
  KIT_CALL_NOADDR(39, eboot::game_data_table0_record);
  // The stored rarity counts from 0 and is shown from 1: a byte of 2 prints as 3.
  reg(R_T0) = kit::add(item_byte(ITEM_DATA_TABLE_RARITY), 1);
  KIT_CALL_NOADDR_WITH(40, eboot::text_printf_layout, psp_load_u32(TEXT_SYSTEM_PTR), kit::sext16(pair(RARITY, 0)),
                       kit::sext16(pair(RARITY, 1)), reg(R_V0));

done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
