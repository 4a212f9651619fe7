// The window of the lobby's command menu: its title, the number of the half of the list that
// holds the cursor and that half's seven labels, greyed where the entry cannot be chosen now.
#include "game/kit/prelude.h"

#include "game/eboot/ui_drawing/lobby_menu.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/menu_context.h"

namespace game::eboot {

constexpr u32 COMMAND_MENU_HALF_ROWS = 7;

// The frame: the title buffer, the row attributes and the window box.
constexpr u32 PANEL_FRAME = 128;
constexpr u32 PANEL_TITLE = 16;   // 32 bytes
constexpr u32 PANEL_ATTRS = 48;   // 7 bytes, one per row: 0 or TEXT_ATTR_UNAVAILABLE
constexpr u32 PANEL_WINDOW = 56;  // UiListPanel

// 0x0883488c lobby_command_menu_draw: a0 MenuContext, a1 dim flag (its low byte dims the
// window; the whole word goes to ui_number_text_draw). The context lives in s0, the dim flag in
// s1, the half and then the half's message-id array in s2, the label row in s3.
constexpr kit::frame_layout LOBBY_COMMAND_MENU_DRAW_FRAME{
    PANEL_FRAME, {{R_RA, 112}, {R_S3, 108}, {R_S2, 104}, {R_S1, 100}, {R_S0, 96}}};
KIT_ENTRIES(lobby_command_menu_draw, inner(0x08834a94));
KIT_BODY(lobby_command_menu_draw) {
  KIT_BEGIN(lobby_command_menu_draw);
  KIT_FRAME_OPEN(LOBBY_COMMAND_MENU_DRAW_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_S2) = psp_load_u8(kit::reg(R_S0) + MENU_CONTEXT_COMMAND_CURSOR) / COMMAND_MENU_HALF_ROWS;
  kit::reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  kit::reg(R_A1) = psp_load_u16(COMMAND_MENU_TITLE_INDEX);
  KIT_CALL_NOADDR(1, game_data_table0_record);
  kit::reg(R_A2) = kit::reg(R_V0);
  kit::reg(R_A0) = kit::reg(R_SP) + PANEL_TITLE;
  kit::reg(R_A1) = FORMAT_TITLE;
  KIT_CALL_NOADDR(2, sprintf);
  kit::reg(R_A0) = kit::reg(R_SP) + PANEL_WINDOW;
  kit::reg(R_A1) = COMMAND_MENU_LAYOUT;
  kit::reg(R_A2) = kit::reg(R_SP) + PANEL_TITLE;
  kit::reg(R_A3) = 0;
  kit::reg(R_T0) = 0;
  KIT_CALL_NOADDR(3, ui_layout_copy_offset);
  if ((kit::reg(R_S1) & 0xFF) != 0)
    psp_store_u32(kit::reg(R_SP) + PANEL_WINDOW + UI_LIST_PANEL_COLOUR, UI_WINDOW_COLOUR_DIMMED);
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_SP) + PANEL_WINDOW;
  kit::reg(R_A2) = kit::reg(R_SP) + PANEL_TITLE;
  kit::reg(R_A3) = psp_load_u8(kit::reg(R_S0) + MENU_CONTEXT_COMMAND_CURSOR) % COMMAND_MENU_HALF_ROWS;
  kit::reg(R_T0) = 255;
  kit::reg(R_T1) = 1;
  KIT_CALL_NOADDR(4, ui_window_draw_by_kind);
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_SP) + PANEL_WINDOW;
  kit::reg(R_A2) = kit::reg(R_S2);
  kit::reg(R_A3) = 2;
  kit::reg(R_T0) = 0;
  kit::reg(R_T1) = kit::reg(R_S1);
  KIT_CALL_NOADDR(5, ui_number_text_draw);

  for (u32 i = 0; i < COMMAND_MENU_HALF_ROWS; ++i) psp_store_u8(kit::reg(R_SP) + PANEL_ATTRS + i, 0);
  if (kit::reg(R_S2) == 0) {
    if (!lobby_network_play()) {
      psp_store_u8(kit::reg(R_SP) + PANEL_ATTRS + 3, TEXT_ATTR_UNAVAILABLE);
      psp_store_u8(kit::reg(R_SP) + PANEL_ATTRS + 4, TEXT_ATTR_UNAVAILABLE);
      psp_store_u8(kit::reg(R_SP) + PANEL_ATTRS + 6, TEXT_ATTR_UNAVAILABLE);
    }
    if ((psp_load_u32(psp_load_u32(kit::reg(R_S0) + MENU_CONTEXT_PLAYER) + PLAYER_CHARACTER_MAIN_FLAGS) &
         PLAYER_STATUS_COMMAND_REFUSED) != 0)
      psp_store_u8(kit::reg(R_SP) + PANEL_ATTRS + 1, TEXT_ATTR_UNAVAILABLE);
    kit::reg(R_S2) = COMMAND_MENU_LABELS_FIRST;
  } else {
    if (!lobby_network_play()) {
      psp_store_u8(kit::reg(R_SP) + PANEL_ATTRS + 4, TEXT_ATTR_UNAVAILABLE);
      psp_store_u8(kit::reg(R_SP) + PANEL_ATTRS + 5, TEXT_ATTR_UNAVAILABLE);
      psp_store_u8(kit::reg(R_SP) + PANEL_ATTRS + 6, TEXT_ATTR_UNAVAILABLE);
    } else {
      kit::reg(R_V1) = psp_load_u32(kit::reg(R_S0) + MENU_CONTEXT_PLAYER);
      kit::reg(R_A0) = kit::reg(R_S0);
      kit::reg(R_A1) = psp_load_u8(kit::reg(R_V1) + PLAYER_CHARACTER_ACTION_GROUP);
      kit::reg(R_A2) = psp_load_u8(kit::reg(R_V1) + PLAYER_CHARACTER_ACTION_NUMBER);
      KIT_CALL_NOADDR(6, action_pair_table_test);
      if ((kit::reg(R_V0) & 0xFF) == 1 ||
          (psp_load_u32(psp_load_u32(kit::reg(R_S0) + MENU_CONTEXT_PLAYER) + PLAYER_CHARACTER_MAIN_FLAGS) &
           PLAYER_STATUS_COMMAND_REFUSED) != 0)
        psp_store_u8(kit::reg(R_SP) + PANEL_ATTRS + 5, TEXT_ATTR_UNAVAILABLE);
      psp_store_u8(kit::reg(R_SP) + PANEL_ATTRS + 6, TEXT_ATTR_UNAVAILABLE);
    }
    kit::reg(R_S2) = COMMAND_MENU_LABELS_SECOND;
  }
  kit::reg(R_S3) = 0;

  KIT_LABEL(0x08834a94);  // the label loop's head, and the way out
label_loop:
  if (kit::reg(R_S3) >= COMMAND_MENU_HALF_ROWS) {
    KIT_FRAME_RETURN();
  }
  kit::reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
  kit::reg(R_A1) = psp_load_u16(kit::reg(R_S2) + 2 * kit::reg(R_S3));
  KIT_CALL_NOADDR(7, lobby_task::lobby_msg_text);
  kit::reg(R_T1) = kit::reg(R_V0);
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  kit::reg(R_A1) = kit::sext16(psp_load_u16(kit::reg(R_SP) + PANEL_WINDOW + UI_LIST_PANEL_TEXT_X));
  kit::reg(R_A2) = kit::sext16(static_cast<u16>(
      psp_load_u16(kit::reg(R_SP) + PANEL_WINDOW + UI_LIST_PANEL_FIRST_LINE) +
      kit::mul(kit::reg(R_S3), psp_load_u16(kit::reg(R_SP) + PANEL_WINDOW + UI_LIST_PANEL_LINE_PITCH))));
  kit::reg(R_A3) = kit::sext8(psp_load_u8(kit::reg(R_SP) + PANEL_ATTRS + kit::reg(R_S3)));
  kit::reg(R_T0) = FORMAT_ONE_STRING;
  KIT_CALL_NOADDR(8, text_printf_attr);
  kit::reg(R_S3) += 1;
  goto label_loop;
  KIT_END();
}

}  // namespace game::eboot
