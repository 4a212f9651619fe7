// The set preview's card and status panels: a saved set as a titled card with a line per piece
// (weapon first, then the armour in the slot table's order), and the own character's status
// values in one framed column or two columns inside the caller's panel. They only queue drawing.
// Guest thread of the lobby task only (the set screens' draw).
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/lobby_task/lobby_scene/item_screen.h"
#include "game/lobby_task/talk_window/equipment_box.h"
#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/equip_set.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {
namespace {

constexpr u32 NO_INDEX = 0xFFFF;
constexpr u32 SHOW_COUNTER = 0x1, GREY_PANEL = 0x2, DIMMED = 0x4, FOOTER = 0x8;
constexpr u32 GREY = 0x80808080;
constexpr u32 ATTR_NORMAL = 0, ATTR_DIMMED = 10, ATTR_LABEL = 5;
constexpr u32 EMPTY_WEAPON_NAME = 1501, WEAPON_KIND = 5;
constexpr u32 ARMOUR_LINES = 5;

// The card's frame (192 bytes): the icon's stack word at sp+0; s0..s7 at +24..+52, fp +56, ra +60;
// the flags at +80, the attribute at +76, a0 at +84; the title at +88, the layout box at +152.
constexpr u32 CARD_FRAME = 192, CARD_FLAGS = 80, CARD_ATTR = 76, CARD_RECORD = 84, TITLE = 88, BOX = 152;

constexpr u32 STATUS_ROWS = 4, RATING_ROWS = 5;
constexpr u32 RATING_ORDER[RATING_ROWS] = {0, 4, 8, 16, 12};  // +940 shown before +936

u32 box16(u32 offset) { return psp_load_u16(reg(R_SP) + BOX + offset); }

// The rating row j of a character: its float truncated toward zero, 16 bits.
u32 rating(u32 character, u32 j) {
  return kit::sext16(kit::trunc_w(psp_load_float(character + PLAYER_CHARACTER_KIND_RATINGS + RATING_ORDER[j])) & 0xFFFF);
}

}  // namespace

// A card line's value text at y: v = the equipment text of (kind s3, id s4), the label s5.
#define CARD_LINE(N, Y)                                         \
  reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);                 \
  reg(R_A1) = reg(R_S3);                                        \
  reg(R_A2) = reg(R_S4);                                        \
  KIT_CALL_NOADDR(N##1, eboot::equip_text_record);              \
  reg(R_T0) = reg(R_V0);                                        \
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);                    \
  reg(R_A1) = kit::sext16(box16(12));                           \
  reg(R_A2) = (Y);                                              \
  reg(R_A3) = reg(R_S5);                                        \
  KIT_CALL_NOADDR(N##2, eboot::text_printf_layout)

// 0x09ae9bd8 equip_set_card_draw: a0 = the screen record, a1 = the set's six indices, a2 = the
// set number, a3 = the cursor row, t0 = the count, t1 = the flags. s0 = the set, s1 = the number,
// s2 = the count, s3 = the kind, s4 = the id, s5 = the line label, s6 = the dimmed flag, s7 = the
// normal label, fp = the armour line.
constexpr kit::frame_layout FRAME_OF_EQUIP_SET_CARD_DRAW{
    CARD_FRAME, {{R_RA, 60}, {R_FP, 56}, {R_S7, 52}, {R_S6, 48}, {R_S5, 44}, {R_S4, 40}, {R_S3, 36}, {R_S2, 32},
                 {R_S1, 28}, {R_S0, 24}}};
KIT_ENTRIES(equip_set_card_draw, inner(0x09ae9ec0));
KIT_BODY(equip_set_card_draw) {
  KIT_BEGIN(equip_set_card_draw);
  KIT_FRAME_OPEN(FRAME_OF_EQUIP_SET_CARD_DRAW);
  psp_store_u32(reg(R_SP) + CARD_RECORD, reg(R_A0));
  psp_store_u32(reg(R_SP) + CARD_FLAGS, reg(R_T1));
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  reg(R_S2) = reg(R_T0);
  reg(R_S3) = reg(R_A3);  // the cursor row until the panel is drawn
  for (u32 i = 0; i < 40; i += 4) psp_store_u32(reg(R_SP) + BOX + i, psp_load_u32(CARD_BOX + i));
  if ((reg(R_T1) & GREY_PANEL) != 0) psp_store_u32(reg(R_SP) + BOX + 24, GREY);
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
  reg(R_A1) = psp_load_u16(CARD_TITLE_MESSAGE);
  KIT_CALL_NOADDR(1, lobby_msg_text);
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = reg(R_SP) + TITLE;
  reg(R_A2) = kit::add(reg(R_S1), 1);
  KIT_CALL_NOADDR(2, eboot::sprintf);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = reg(R_SP) + BOX;
  reg(R_A2) = reg(R_SP) + TITLE;
  reg(R_A3) = reg(R_S3);
  reg(R_T0) = 255;
  reg(R_T1) = 0;
  KIT_CALL_NOADDR(3, eboot::ui_list_panel_draw);
  if ((psp_load_u32(reg(R_SP) + CARD_FLAGS) & SHOW_COUNTER) != 0) {
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = reg(R_SP) + BOX;
    reg(R_A2) = reg(R_S1) & 0xFFFF;
    reg(R_A3) = reg(R_S2) & 0xFFFF;
    reg(R_T0) = 0;
    reg(R_T1) = 0;
    KIT_CALL_NOADDR(4, eboot::ui_number_text_draw);
  }
  reg(R_S6) = (psp_load_u32(reg(R_SP) + CARD_FLAGS) & DIMMED) != 0 ? 1 : 0;
  psp_store_u32(reg(R_SP) + CARD_ATTR, reg(R_S6) != 0 ? ATTR_DIMMED : ATTR_NORMAL);
  KIT_CALL_NOADDR_WITH(5, eboot::game_data_table0_record, game_state(),
                       psp_load_u16(reg(R_S6) != 0 ? DIMMED_LABEL_ID : DETAIL_VALUE_FORMAT_ID));
  reg(R_S7) = reg(R_V0);
  KIT_CALL_NOADDR_WITH(6, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), psp_load_u32(reg(R_SP) + CARD_ATTR));
  reg(R_V1) = psp_load_u16(reg(R_S0) + EQUIP_SET_WEAPON);
  if (reg(R_V1) == NO_INDEX) {
    reg(R_S3) = WEAPON_KIND;
    reg(R_A2) = EMPTY_WEAPON_NAME;
    reg(R_S4) = 0;
  } else {
    reg(R_S3) = psp_load_u8(equip_box::entry(reg(R_V1)) + EQUIP_ENTRY_KIND);
    reg(R_S4) = psp_load_u16(equip_box::entry(reg(R_V1)) + EQUIP_ENTRY_ID);
    reg(R_A2) = kit::sext16(reg(R_S4));
  }
  reg(R_A1) = reg(R_S3);
  reg(R_T0) = psp_load_u16(SET_CARDS_ICON_Y);
  KIT_CALL_NOADDR_WITH(7, eboot::ui_equip_icon_draw, psp_load_u32(MENU_CONTEXT_PTR), ::kit::reg(R_A1), ::kit::reg(R_A2), psp_load_u16(SET_CARDS_ICON_X), ::kit::reg(R_T0), psp_load_u16(SET_CARDS_ICON_W), psp_load_u16(SET_CARDS_ICON_H), 255, ::kit::stacked(reg(R_S6)));
  reg(R_S5) = reg(R_S7);
  CARD_LINE(8, kit::sext16(box16(14)));
  reg(R_FP) = 0;
  KIT_LABEL(0x09ae9ec0);  // armour line fp
  while (reg(R_FP) < ARMOUR_LINES) {
    reg(R_V1) = psp_load_u32(ARMOUR_KIND_ORDER + 4 * reg(R_FP));  // the armour kind of this line
    reg(R_S3) = reg(R_V1);
    reg(R_S4) = 0;
    reg(R_S5) = reg(R_S7);
    reg(R_V1) = psp_load_u16(kit::add(reg(R_S0) + EQUIP_SET_ARMOUR, kit::mul(reg(R_V1), 2)));
    if (reg(R_V1) != NO_INDEX) {
      reg(R_S3) = psp_load_u8(equip_box::entry(reg(R_V1)) + EQUIP_ENTRY_KIND);
      reg(R_S4) = psp_load_u16(equip_box::entry(reg(R_V1)) + EQUIP_ENTRY_ID);
      reg(R_A0) = psp_load_u32(reg(R_SP) + CARD_RECORD);
      reg(R_A1) = reg(R_S0);
      reg(R_A2) = reg(R_V1);
      KIT_CALL_NOADDR(9, equip_piece_fits_set);
      if ((reg(R_V0) & 0xFF) == 0) {
        KIT_CALL_NOADDR_WITH(10, eboot::game_data_table0_record, game_state(), psp_load_u16(DIMMED_LABEL_ID));
        reg(R_S5) = reg(R_V0);
      }
    }
    reg(R_A1) = reg(R_S3);
    reg(R_A2) = reg(R_S4);
    reg(R_T0) = kit::add(kit::mul(kit::add(reg(R_FP), 1), box16(16)), psp_load_u16(SET_CARDS_ICON_Y)) & 0xFFFF;
    KIT_CALL_NOADDR_WITH(11, eboot::ui_equip_icon_draw, psp_load_u32(MENU_CONTEXT_PTR), ::kit::reg(R_A1), ::kit::reg(R_A2), psp_load_u16(SET_CARDS_ICON_X), ::kit::reg(R_T0), psp_load_u16(SET_CARDS_ICON_W), psp_load_u16(SET_CARDS_ICON_H), 255, ::kit::stacked(reg(R_S6)));
    CARD_LINE(12, kit::sext16(kit::add(box16(14), kit::mul(kit::add(reg(R_FP), 1), box16(16)))));
    reg(R_FP) = kit::add(reg(R_FP), 1);
  }
  if ((psp_load_u32(reg(R_SP) + CARD_FLAGS) & FOOTER) != 0) {
    KIT_CALL_NOADDR_WITH(13, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR),
                         psp_load_u32(reg(R_SP) + CARD_ATTR));
    reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
    reg(R_A1) = psp_load_u16(CARD_FOOTER_MESSAGE);
    KIT_CALL_NOADDR(14, lobby_msg_text);
    reg(R_A3) = reg(R_V0);
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    reg(R_A1) = kit::sext16(psp_load_u16(FOOTER_X));
    reg(R_A2) = kit::sext16(kit::add(box16(14), kit::mul(6, box16(16))));
    KIT_CALL_NOADDR(15, eboot::text_printf_layout);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// The four status values of character s1 into the halfwords at sp + AT (+0 .. +6).
#define STATUS_VALUES(N, AT)                                                                                                \
  psp_store_u16(reg(R_SP) + (AT), psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_HEALTH_MAX));                                   \
  psp_store_u16(reg(R_SP) + (AT) + 2,                                                                                       \
                static_cast<u32>(kit::as_signed(kit::sext16(psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_COUNTER_MAX))) / 3)); \
  psp_store_u16(reg(R_SP) + (AT) + 6, psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_RATING));                                   \
  reg(R_A0) = reg(R_S1);                                                                                                    \
  KIT_CALL_NOADDR(N##1, eboot::player_power_get);                                                                           \
  psp_store_u16(reg(R_SP) + (AT) + 4, reg(R_V0));                                                                           \
  reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);                                                                             \
  reg(R_A1) = psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_EQUIP_KIND);                                                         \
  reg(R_A2) = psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_EQUIP_ID);                                                          \
  KIT_CALL_NOADDR(N##2, eboot::equip_attr_byte);                                                                            \
  psp_store_u16(reg(R_SP) + (AT) + 4,                                                                                       \
                static_cast<u32>(kit::as_signed(kit::mul(psp_load_u16(reg(R_SP) + (AT) + 4),                                \
                                                         psp_load_u32(POWER_FACTORS + 4 * (reg(R_V0) & 0xFF)))) / 100))

// One row: the label s6 at (x, y) in attribute 5, the separator s2 at (x + SEP, y), the number v
// at (x + NUM, y) in attribute 0; x in s4, y in s5, the value in s7.
#define STATUS_ROW(N, SEP, NUM)                                   \
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);                      \
  reg(R_A1) = reg(R_S4);                                          \
  reg(R_A2) = reg(R_S5);                                          \
  reg(R_A3) = ATTR_LABEL;                                         \
  reg(R_T0) = reg(R_S6);                                          \
  KIT_CALL_NOADDR(N##1, eboot::text_printf_attr);                 \
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);                      \
  reg(R_A1) = kit::add(reg(R_S4), (SEP));                         \
  reg(R_A2) = reg(R_S5);                                          \
  reg(R_A3) = reg(R_S2);                                          \
  KIT_CALL_NOADDR(N##2, eboot::text_printf);                      \
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);                      \
  reg(R_A1) = kit::add(reg(R_S4), (NUM));                         \
  reg(R_A2) = reg(R_S5);                                          \
  reg(R_A3) = ATTR_NORMAL;                                        \
  reg(R_T0) = SET_CARDS_NUMBER_FORMAT;                                      \
  reg(R_T1) = reg(R_S7);                                          \
  KIT_CALL_NOADDR(N##3, eboot::text_printf_attr)

// The status panels' frame of SIZE bytes: s0..s7 +8..+36, fp +40, ra +44.
consteval kit::frame_layout status_frame(u32 size) {
  return {size, {{R_RA, 44}, {R_FP, 40}, {R_S7, 36}, {R_S6, 32}, {R_S5, 28}, {R_S4, 24}, {R_S3, 20}, {R_S2, 16}, {R_S1, 12}, {R_S0, 8}}};
}

// 0x09aeb300 set_status_panel_draw: a1 = the EquipSet. The framed status panel, its rows only for
// a set in use. s0 = the set, s1 = the character, s2 = the separator, s3 = the row, s4 = x,
// s5 = y, s6 = the label, s7 = the value; the four values at sp+52..+58.
KIT_ENTRIES(set_status_panel_draw, inner(0x09aeb4a0), inner(0x09aeb5a4));
KIT_BODY(set_status_panel_draw) {
  KIT_BEGIN(set_status_panel_draw);
  KIT_FRAME_OPEN(status_frame(64));
  reg(R_S0) = reg(R_A1);
  psp_store_u8(SET_CARDS_STATUS_LAYOUT + 10, psp_load_u16(reg(R_S0) + EQUIP_SET_WEAPON) == NO_INDEX ? ATTR_DIMMED : ATTR_LABEL);
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
  reg(R_A1) = psp_load_u16(STATUS_TITLE_MESSAGE);
  KIT_CALL_NOADDR(1, lobby_msg_text);
  reg(R_A2) = reg(R_V0);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = SET_CARDS_STATUS_LAYOUT;
  reg(R_A3) = 255;
  KIT_CALL_NOADDR(2, eboot::ui_text_line_draw);
  if (psp_load_u16(reg(R_S0) + EQUIP_SET_WEAPON) == NO_INDEX) goto done;
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(3, eboot::player_table_get);
  reg(R_S1) = reg(R_V0);
  KIT_CALL_NOADDR_WITH(4, eboot::game_data_table0_record, game_state(), psp_load_u16(POINTS_LABEL));
  reg(R_S2) = reg(R_V0);
  STATUS_VALUES(5, 52);
  reg(R_S4) = kit::sext16(psp_load_u16(SET_CARDS_STATUS_LAYOUT + 12));
  reg(R_S3) = 0;
  KIT_LABEL(0x09aeb4a0);  // status row s3
  while (reg(R_S3) < STATUS_ROWS) {
    KIT_CALL_NOADDR_WITH(6, eboot::game_data_table0_record, game_state(),
                         psp_load_u16(STATUS_LABEL_IDS + 2 * reg(R_S3)));
    reg(R_S6) = reg(R_V0);
    reg(R_S5) = kit::sext16(kit::add(psp_load_u16(SET_CARDS_STATUS_LAYOUT + 14),
                                     kit::mul(kit::add(2, reg(R_S3)), psp_load_u8(SET_CARDS_STATUS_LAYOUT + 9))));
    reg(R_S7) = kit::sext16(psp_load_u16(reg(R_SP) + 52 + 2 * reg(R_S3)));
    STATUS_ROW(7, 56, 70);
    reg(R_S3) = kit::add(reg(R_S3), 1);
  }
  reg(R_S3) = 0;
  KIT_LABEL(0x09aeb5a4);  // rating row s3
  while (reg(R_S3) < RATING_ROWS) {
    KIT_CALL_NOADDR_WITH(8, eboot::game_data_table0_record, game_state(),
                         psp_load_u16(RATING_LABEL_IDS + 2 * reg(R_S3)));
    reg(R_S6) = reg(R_V0);
    reg(R_S5) = kit::sext16(kit::add(psp_load_u16(SET_CARDS_STATUS_LAYOUT + 14),
                                     kit::mul(kit::add(7, reg(R_S3)), psp_load_u8(SET_CARDS_STATUS_LAYOUT + 9))));
    reg(R_S7) = rating(reg(R_S1), reg(R_S3));
    STATUS_ROW(9, 56, 70);
    reg(R_S3) = kit::add(reg(R_S3), 1);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aeba60 set_status_block_draw: a1 = the PlayerCharacter, a2/a3 = the position, t0 = the
// line step. The status values in two columns. s0 = a3, s1 = the character, s2 = the separator,
// s3 = the row, s4 = x, s5 = y, s6 = the label, s7 = the value, fp = the step; the values at
// sp+68..+74, the y origin at +66, the x at +60.
KIT_ENTRIES(set_status_block_draw, inner(0x09aebb70), inner(0x09aebc74));
KIT_BODY(set_status_block_draw) {
  KIT_BEGIN(set_status_block_draw);
  KIT_FRAME_OPEN(status_frame(80));
  reg(R_S1) = reg(R_A1);
  psp_store_u32(reg(R_SP) + 60, kit::sext16(reg(R_A2)));
  psp_store_u16(reg(R_SP) + 66, reg(R_A3));
  reg(R_FP) = kit::sext16(reg(R_T0));
  KIT_CALL_NOADDR_WITH(1, eboot::game_data_table0_record, game_state(), psp_load_u16(POINTS_LABEL));
  reg(R_S2) = reg(R_V0);
  STATUS_VALUES(2, 68);
  reg(R_S4) = psp_load_u32(reg(R_SP) + 60);
  reg(R_S5) = kit::sext16(psp_load_u16(reg(R_SP) + 66));
  reg(R_S3) = 0;
  KIT_LABEL(0x09aebb70);  // first column, row s3
  while (reg(R_S3) < STATUS_ROWS) {
    KIT_CALL_NOADDR_WITH(3, eboot::game_data_table0_record, game_state(),
                         psp_load_u16(STATUS_LABEL_IDS + 2 * reg(R_S3)));
    reg(R_S6) = reg(R_V0);
    reg(R_S7) = kit::sext16(psp_load_u16(reg(R_SP) + 68 + 2 * reg(R_S3)));
    STATUS_ROW(4, 56, 70);
    reg(R_S5) = kit::sext16(kit::add(reg(R_S5), reg(R_FP)) & 0xFFFF);
    reg(R_S3) = kit::add(reg(R_S3), 1);
  }
  reg(R_S4) = kit::add(psp_load_u32(reg(R_SP) + 60), 126);
  reg(R_S5) = kit::sext16(psp_load_u16(reg(R_SP) + 66));
  reg(R_S3) = 0;
  KIT_LABEL(0x09aebc74);  // second column, row s3
  while (reg(R_S3) < RATING_ROWS) {
    KIT_CALL_NOADDR_WITH(5, eboot::game_data_table0_record, game_state(),
                         psp_load_u16(RATING_LABEL_IDS + 2 * reg(R_S3)));
    reg(R_S6) = reg(R_V0);
    reg(R_S7) = rating(reg(R_S1), reg(R_S3));
    STATUS_ROW(6, 70, 84);
    reg(R_S5) = kit::sext16(kit::add(reg(R_S5), reg(R_FP)) & 0xFFFF);
    reg(R_S3) = kit::add(reg(R_S3), 1);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
