// The own card sheet of the item box's equipment entry: a header by the sheet's state, the name
// field with its comment or the card panel, the box list in the sheet's style and guide panel 2.
// It only queues drawing. Main thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/work_area.h"
#include "game_records/lobby_task/box_screen_record.h"

namespace game::lobby_task {
namespace {

constexpr u32 GLYPH_SIZE = 14;
constexpr u32 STYLE_SHEET = 0x08000000, STYLE_CAPTION = 256, STYLE_BROWSE = 0x88000000, STYLE_ALWAYS = 0x10000010;
constexpr u32 FIELD_FLAGS = 0x140, FIELD_OWN = 0x10, FIELD_OTHER = 0x18;
constexpr u32 TABLE_ROW = 3, LIST_ROW = 2, GUIDE_KIND = 2;
constexpr u32 OPTION_MARK = 0x80000000;

u32 menu() { return reg(R_S0); }
u32 byte_of(u32 offset) { return psp_load_u8(menu() + offset); }
u32 s16_at(u32 address) { return kit::sext16(psp_load_u16(address)); }

}  // namespace

// 0x09ae4d98 own_card_sheet_draw: a0 the menu. 32-byte frame: s0 (the menu) +16, s1 (the box
// list's flag word) +20, ra +24. 0x09ae4ef4 is placed at the join of the body's paths before the
// box list, s0 and s1 as above.
constexpr kit::frame_layout OWN_CARD_SHEET_DRAW_FRAME{32, {{R_S0, 16}, {R_S1, 20}, {R_RA, 24}}};
KIT_ENTRIES(own_card_sheet_draw, inner(0x09ae4ef4));
KIT_BODY(own_card_sheet_draw) {
  KIT_BEGIN(own_card_sheet_draw);
  KIT_FRAME_OPEN(OWN_CARD_SHEET_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = GLYPH_SIZE;
  reg(R_A2) = GLYPH_SIZE;
  KIT_CALL_NOADDR(1, eboot::text_set_attr_pair);
  // A state above 2 draws the box list unstyled.
  reg(R_S1) = 0;
  if (byte_of(BOX_SCREEN_RECORD_SCREEN_STEP) == 2) {
    reg(R_S1) = STYLE_SHEET;
  } else if (byte_of(BOX_SCREEN_RECORD_SCREEN_STEP) == 1) {
    KIT_CALL_NOADDR_WITH(2, lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(OWN_CARD_HEADER1_MSG_ID));
    KIT_CALL_NOADDR_WITH(3, eboot::text_printf_layout, psp_load_u32(TEXT_SYSTEM_PTR),
                         kit::sext16(kit::sub(s16_at(OWN_CARD_HEADER1_X),
                                      s16_at(OWN_CARD_HEADER1_X_BY_LANGUAGE +
                                             2 * psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_LANGUAGE))) &
                             0xFFFF),
                         s16_at(OWN_CARD_HEADER1_Y), reg(R_V0));
    reg(R_S1) = STYLE_SHEET;
  } else if (byte_of(BOX_SCREEN_RECORD_SCREEN_STEP) == 0) {
    if (byte_of(BOX_SCREEN_RECORD_SELECT_DIALOG) != 0) {
      reg(R_S1) = STYLE_CAPTION;
      reg(R_A0) = menu();
      KIT_CALL_NOADDR(4, box_caption_draw);
    } else {
      reg(R_S1) = STYLE_BROWSE;
      if (byte_of(BOX_SCREEN_RECORD_INPUT_MODE) != 0) {
        KIT_CALL_NOADDR_WITH(5, lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(OWN_CARD_HEADER0_MSG_ID));
        KIT_CALL_NOADDR_WITH(6, eboot::text_printf_layout, psp_load_u32(TEXT_SYSTEM_PTR), s16_at(OWN_CARD_HEADER0_X),
                             s16_at(OWN_CARD_HEADER0_Y), reg(R_V0));
      } else {
        reg(R_A0) = menu();
        KIT_CALL_NOADDR(7, info_message_line_draw);
        reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
        reg(R_A1) = TABLE_ROW;
        KIT_CALL_NOADDR(8, eboot::menu_table_text_draw);
      }
    }
  }
  if (byte_of(BOX_SCREEN_RECORD_INPUT_MODE) == 0) {
    // The name field with its comment; an empty comment leaves a blank box.
    reg(R_A2) = psp_load_u32(menu() + BOX_SCREEN_RECORD_SELECTED);
    if (reg(R_A2) != 0 && psp_load_u8(reg(R_A2)) == 0) {
      reg(R_A0) = menu();
      reg(R_A1) = s16_at(OWN_CARD_FIELD_X);
      reg(R_A2) = s16_at(OWN_CARD_FIELD_Y);
      reg(R_A3) = 255;
      KIT_CALL_NOADDR(9, twin_frame_marker_draw);
    } else {
      reg(R_T1) = byte_of(BOX_SCREEN_RECORD_VIEW) | FIELD_FLAGS;
      if (byte_of(BOX_SCREEN_RECORD_BYTE_53) == 0) reg(R_T1) |= byte_of(BOX_SCREEN_RECORD_OWN_CARD) != 0 ? FIELD_OWN : FIELD_OTHER;
      reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
      reg(R_A1) = psp_load_u32(menu() + BOX_SCREEN_RECORD_KIND_RECORD);
      reg(R_A3) = s16_at(OWN_CARD_FIELD_X);
      reg(R_T0) = s16_at(OWN_CARD_FIELD_Y);
      reg(R_T2) = 1;
      KIT_CALL_NOADDR(10, eboot::item_pair_compare_draw);
    }
  } else if (byte_of(BOX_SCREEN_RECORD_OWN_CARD) != 0) {
    reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
    KIT_CALL_NOADDR(11, eboot::player_table_get);
    reg(R_A1) = reg(R_V0);
    reg(R_A0) = menu();
    reg(R_A2) = s16_at(OWN_CARD_X);
    reg(R_A3) = s16_at(OWN_CARD_Y);
    reg(R_T0) = byte_of(BOX_SCREEN_RECORD_LIST_PAGE) | OPTION_MARK;
    KIT_CALL_NOADDR(12, equip_skill_panel_draw);
  } else {
    reg(R_A0) = menu();
    reg(R_A1) = s16_at(OWN_CARD_X);
    reg(R_A2) = s16_at(OWN_CARD_Y);
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(13, equip_skill_panel_empty_draw);
  }
  KIT_LABEL(0x09ae4ef4);
  reg(R_A0) = menu();
  reg(R_A1) = kit::sext16(psp_load_u16(menu() + BOX_SCREEN_RECORD_EQUIP_CURSOR));
  reg(R_A2) = reg(R_S1) | STYLE_ALWAYS;
  reg(R_A3) = LIST_ROW;
  KIT_CALL_NOADDR(14, box_list_draw);
  reg(R_A0) = menu();
  reg(R_A1) = GUIDE_KIND;
  KIT_CALL_NOADDR(15, guide_panel_draw);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
