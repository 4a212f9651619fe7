// The item action screen's drawing: the option box whose rows depend on what may be done with
// the slot's item, the panel of the option in progress, the pouch lines, and during a move the
// bar over the source slot.
#include "game/kit/prelude.h"

#include "game/eboot/loader_3d/menu_context.h"
#include "game/eboot/menu_screens/menu_text.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/menu_context.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 PLAYER_POUCH_ACTIONS = 0x4;         // of PLAYER_CHARACTER_MAIN_FLAGS
constexpr u32 CURSOR_COLOUR = 0x8000C040;
constexpr u32 GREY = 0x80808080;

// The frame: the option box +16, the source bar's box +56, s0 +96 .. s3 +108, ra +112.
constexpr u32 DRAW_FRAME = 120, OPTION_BOX = 16, BAR_BOX = 56;
constexpr u32 BOX_ROWS = 20, BOX_COLOUR = 24;

u32 s16(u32 x) { return kit::sext16(x); }

}  // namespace

// 0x08816f24 menu_screen_draw_c: a0 the MenuContext. s0 the context, s1 the slot the pouch lines
// follow, s2 their flags, s3 their colour.
constexpr kit::frame_layout MENU_SCREEN_DRAW_C_FRAME{
    DRAW_FRAME, {{R_S0, 96}, {R_S1, 100}, {R_S2, 104}, {R_S3, 108}, {R_RA, 112}}};
KIT_ENTRIES(menu_screen_draw_c);
KIT_BODY(menu_screen_draw_c) {
  KIT_BEGIN(menu_screen_draw_c);
  KIT_FRAME_OPEN(MENU_SCREEN_DRAW_C_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = psp_load_u8(reg(R_S0) + MENU_CONTEXT_POUCH_CURSOR);
  reg(R_S2) = 0;
  reg(R_S3) = 0;  // a state outside 0..3 draws the pouch lines without a cursor colour
  reg(R_A0) = reg(R_SP) + OPTION_BOX;
  reg(R_A1) = OPTION_BOX_TEMPLATE;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(1, ui_layout_copy_offset);
  // The row list: 4 when pouch actions are not allowed; else 0, +1 when giving is refused, +2
  // when handing over is refused. The list index lives in s2 until the state sets the flags.
  if ((psp_load_u32(psp_load_u32(reg(R_S0) + MENU_CONTEXT_PLAYER) + PLAYER_CHARACTER_MAIN_FLAGS) &
       PLAYER_POUCH_ACTIONS) == 0) {
    reg(R_S2) = 4;
  } else {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, item_give_allowed);
    reg(R_S2) = (reg(R_V0) & 0xFF) != 1 ? 1 : 0;
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(3, pouch_slot_ptr);
    reg(R_A1) = psp_load_u16(reg(R_V0));
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(4, item_hand_over_allowed);
    if ((reg(R_V0) & 0xFF) != 1) reg(R_S2) = reg(R_S2) + 2;
  }
  psp_store_u32(reg(R_SP) + OPTION_BOX + BOX_ROWS, ROW_LISTS + 8 * reg(R_S2));
  reg(R_S2) = 0;
  if (psp_load_u8(reg(R_S0) + MENU_CONTEXT_ACTION_STATE) == 0) {
    if ((psp_load_u32(reg(R_S0) + MENU_CONTEXT_UI_FLAGS) & 0x10) == 0) {
      reg(R_S2) = (psp_load_u32(reg(R_S0) + MENU_CONTEXT_UI_FLAGS) & 0x20) == 0 ? 0x50 : 0x10;
      reg(R_S3) = CURSOR_COLOUR;
    } else {  // the rearrangement confirmation
      reg(R_S2) = 0x20;
      KIT_CALL_NOADDR_WITH(5, text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), 14, 14);
      KIT_CALL_NOADDR_WITH(6, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16((CHOICE_RECORD_IDS + 2 * psp_load_u8(reg(R_S0) + MENU_CONTEXT_SELECTOR))));
      KIT_CALL_NOADDR_WITH(7, text_printf_layout, psp_load_u32(TEXT_SYSTEM_PTR), s16(psp_load_u16(ITEM_ACTION_DRAW_CONFIRM_X) + 98), s16(psp_load_u16(CONFIRM_Y) + 2 * psp_load_u32(CONFIRM_PITCH)), UI_FORMAT_ONE_STRING, reg(R_V0));
    }
  } else if (psp_load_u8(reg(R_S0) + MENU_CONTEXT_ACTION_STATE) == 1) {
    reg(R_S3) = GREY;
    KIT_CALL_NOADDR_WITH(8, ui_icon_draw_by_kind, reg(R_S0), reg(R_SP) + OPTION_BOX, 0, psp_load_u8(reg(R_S0) + MENU_CONTEXT_OPTION), 255, 0);
  } else if (psp_load_u8(reg(R_S0) + MENU_CONTEXT_ACTION_STATE) <= 3) {
    reg(R_S3) = 0xCC808080;
    if (psp_load_u8(reg(R_S0) + MENU_CONTEXT_OPTION) == 0) {  // discard: the box and the confirmation
      psp_store_u32(reg(R_SP) + OPTION_BOX + BOX_COLOUR, GREY);
      KIT_CALL_NOADDR_WITH(9, ui_icon_draw_by_kind, reg(R_S0), reg(R_SP) + OPTION_BOX, 0, 0, 255, 0);
      KIT_CALL_NOADDR_WITH(10, ui_icon_row_draw, reg(R_S0), CONFIRM_ROW, 0, psp_load_u8(reg(R_S0) + MENU_CONTEXT_SELECTOR), 255, 0);
    } else if (psp_load_u8(reg(R_S0) + MENU_CONTEXT_OPTION) == 1) {  // give: quantity or targets
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = 0;
      KIT_CALL_NOADDR(11, item_screen_subpanel_draw);
    } else if (psp_load_u8(reg(R_S0) + MENU_CONTEXT_OPTION) == 2) {  // hand over
      if (psp_load_u8(reg(R_S0) + MENU_CONTEXT_OPTION_STEP) == 0) {
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = 240;
        reg(R_A2) = 104;
        reg(R_A3) = psp_load_u8(reg(R_S0) + MENU_CONTEXT_QUANTITY);
        reg(R_T0) = reg(R_A3) - psp_load_u8(reg(R_S0) + MENU_CONTEXT_QUANTITY_FULL) + 1;
        reg(R_T1) = 0;
        KIT_CALL_NOADDR(12, number_panel_draw);
      } else if (psp_load_u8(reg(R_S0) + MENU_CONTEXT_OPTION_STEP) == 1) {
        KIT_CALL_NOADDR_WITH(13, ui_icon_row_draw, reg(R_S0), HAND_OVER_ROW, 0, psp_load_u8(reg(R_S0) + MENU_CONTEXT_SELECTOR), 255, 0);
      }
    } else if (psp_load_u8(reg(R_S0) + MENU_CONTEXT_OPTION) == 3) {  // move: lines follow the target
      psp_store_u32(reg(R_SP) + OPTION_BOX + BOX_COLOUR, GREY);
      KIT_CALL_NOADDR_WITH(14, ui_icon_draw_by_kind, reg(R_S0), reg(R_SP) + OPTION_BOX, 0, 3, 255, 0);
      reg(R_S1) = psp_load_u8(reg(R_S0) + MENU_CONTEXT_POUCH_TARGET);
      reg(R_S2) = 0x90;
      reg(R_S3) = CURSOR_COLOUR;
    }
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S3);
  reg(R_A3) = reg(R_S2);
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(15, menu_pouch_line_draw);
  if ((reg(R_S2) & 0x80) != 0 && (psp_load_u8(reg(R_S0) + MENU_CONTEXT_POUCH_CURSOR) >> 3) ==
                                     (psp_load_u8(reg(R_S0) + MENU_CONTEXT_POUCH_TARGET) >> 3)) {
    reg(R_A0) = reg(R_SP) + BAR_BOX;
    reg(R_A1) = SOURCE_BAR_TEMPLATE;
    reg(R_A2) = 1;
    reg(R_A3) = 0;
    reg(R_T0) = 0;
    KIT_CALL_NOADDR(16, ui_layout_copy_offset);
    {
      const u32 row = psp_load_u8(reg(R_S0) + MENU_CONTEXT_POUCH_CURSOR) & 7;
      reg(R_A1) = s16(psp_load_u16(reg(R_SP) + BAR_BOX + 28));
      reg(R_A2) = s16(psp_load_u16(reg(R_SP) + BAR_BOX + 30) + psp_load_u16(reg(R_SP) + BAR_BOX + 16) * row);
      reg(R_A3) = psp_load_u16(reg(R_SP) + BAR_BOX + 32);
      reg(R_T0) = psp_load_u16(reg(R_SP) + BAR_BOX + 34);
    }
    reg(R_A0) = reg(R_S0);
    reg(R_T1) = 0x400000;
    KIT_CALL_NOADDR(17, ui_rotated_rect_draw);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}


}  // namespace game::eboot
