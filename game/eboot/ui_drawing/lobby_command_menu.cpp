// The lobby's command menu: its per-frame driver over the list and the open page, the two
// switches that open and step the page of a command kind (through jump tables in the game's
// data), and the buttons the lobby acts on while the menu is up.
#include "game/kit/prelude.h"

#include "game/eboot/ui_drawing/lobby_menu.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/menu_context.h"

namespace game::eboot {

// 0x08834b0c lobby_command_menu_update: a0 MenuContext, a1 pad buttons; v0 = 1 when the menu
// is off or closed in this call, else 0. The context lives in s0 and the buttons in s1.
constexpr kit::frame_layout LOBBY_COMMAND_MENU_UPDATE_FRAME{32, {{R_RA, 28}, {R_S1, 24}, {R_S0, 20}}};
KIT_BODY(lobby_command_menu_update) {
  KIT_ENTER(lobby_command_menu_update);
  KIT_FRAME_OPEN(LOBBY_COMMAND_MENU_UPDATE_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1) & 0xFFFF;
  if (psp_load_u8(kit::reg(R_S0) + MENU_CONTEXT_COMMAND_ACTIVE) == 0) {
    kit::reg(R_V0) = 1;
    goto done;
  }
  psp_store_u16(kit::reg(R_S0) + MENU_CONTEXT_COMMAND_BUTTONS, 0);
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_S0) + MENU_CONTEXT_COMMAND_STATE);
  if (kit::reg(R_V1) == 0) {  // the list
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = kit::reg(R_S0) + MENU_CONTEXT_COMMAND_CURSOR;
    kit::reg(R_A2) = kit::reg(R_S1);
    kit::reg(R_A3) = LOBBY_COMMAND_ROWS;
    KIT_CALL_NOADDR(1, menu_list_update);
    psp_store_u16(kit::reg(R_S0) + MENU_CONTEXT_HELP_CODE,
                  static_cast<u16>(psp_load_u8(kit::reg(R_S0) + MENU_CONTEXT_COMMAND_CURSOR)));
    if ((kit::reg(R_S1) & 0x4000) != 0) {  // cross opens the entry's page
      kit::reg(R_A0) = kit::reg(R_S0);
      kit::reg(R_A1) = psp_load_u8(kit::reg(R_S0) + MENU_CONTEXT_COMMAND_CURSOR);
      KIT_CALL_NOADDR(2, lobby_command_open);
      if (kit::reg(R_V0) == 0) {
        psp_store_u8(kit::reg(R_S0) + MENU_CONTEXT_COMMAND_STATE, 1);
        psp_store_u32(kit::reg(R_S0) + MENU_CONTEXT_PAGE_LOCK, 0);
        KIT_CALL_NOADDR_WITH(3, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_MENU_ACCEPT, 0, 0, 0, 0, 0, ::kit::stacked(0));
      } else {
        KIT_CALL_NOADDR_WITH(4, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_MENU_REFUSED, 0, 0, 0, 0, 0, ::kit::stacked(0));
      }
      kit::reg(R_V0) = 0;
    } else if ((kit::reg(R_S1) & 0x2008) != 0) {  // circle or start closes the menu
      psp_store_u8(kit::reg(R_S0) + MENU_CONTEXT_COMMAND_ACTIVE, 0);
      KIT_CALL_NOADDR_WITH(5, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_MENU_BACK, 0, 0, 0, 0, 0, ::kit::stacked(0));
      kit::reg(R_V0) = 1;
    } else {
      kit::reg(R_V0) = 0;
    }
  } else if (kit::reg(R_V1) == 1) {  // a page is open
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = psp_load_u8(kit::reg(R_S0) + MENU_CONTEXT_COMMAND_CURSOR);
    kit::reg(R_A2) = kit::reg(R_S1);
    KIT_CALL_NOADDR(6, lobby_command_page_update);
    kit::reg(R_V0) &= 0xFFFF;
    if (psp_load_u32(kit::reg(R_S0) + MENU_CONTEXT_PAGE_LOCK) != 0) {
      kit::reg(R_V0) = 0;
    } else if ((kit::reg(R_V0) & 0x0008) != 0) {
      psp_store_u8(kit::reg(R_S0) + MENU_CONTEXT_COMMAND_ACTIVE, 0);
      KIT_CALL_NOADDR_WITH(7, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_MENU_BACK, 0, 0, 0, 0, 0, ::kit::stacked(0));
      kit::reg(R_V0) = 1;
    } else if ((kit::reg(R_V0) & 0x2000) != 0) {
      kit::reg(R_A0) = kit::reg(R_S0);
      KIT_CALL_NOADDR(8, menu_page_return);
      KIT_CALL_NOADDR_WITH(9, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_MENU_BACK, 0, 0, 0, 0, 0, ::kit::stacked(0));
      kit::reg(R_V0) = 0;
    } else {
      kit::reg(R_V0) = 0;
    }
  } else {
    kit::reg(R_V0) = 0;
  }
done:
  KIT_FRAME_RETURN();
}

// 0x08834d04 lobby_command_menu_buttons: a0 MenuContext; v0 = the buttons stored while the menu
// is on, else the pad's (buttons_unless_blocked, given the GameState).
constexpr kit::frame_layout LOBBY_COMMAND_MENU_BUTTONS_FRAME{16, {{R_RA, 12}}};
KIT_BODY(lobby_command_menu_buttons) {
  KIT_ENTER(lobby_command_menu_buttons);
  KIT_FRAME_OPEN(LOBBY_COMMAND_MENU_BUTTONS_FRAME);
  if (psp_load_u8(kit::reg(R_A0) + MENU_CONTEXT_COMMAND_ACTIVE) != 0) {
    kit::reg(R_V0) = psp_load_u16(kit::reg(R_A0) + MENU_CONTEXT_COMMAND_BUTTONS);
  } else {
    kit::reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    KIT_CALL_NOADDR(1, buttons_unless_blocked);
  }
  KIT_FRAME_RETURN();
}

// 0x08834d3c lobby_command_open: a0 MenuContext, a1 command kind; v0 = 0 when the page opened,
// non-zero when refused. The context lives in s0, the local character in s1 and the kind in s2.
// A case whose result is a constant leaves it in v1 for the shared tail 0x08835080 (v0 = v1);
// a case whose result is its call's v0 goes straight to the return 0x08835084. The record
// count of case 0x08834e40 keeps the record address in a0, the index in a1 and the count in a2.
constexpr kit::frame_layout LOBBY_COMMAND_OPEN_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(lobby_command_open, inner(0x08834d98), inner(0x08834da8), inner(0x08834dc0),
            inner(0x08834dd8), inner(0x08834de8), inner(0x08834e04), inner(0x08834e1c),
            inner(0x08834e40), inner(0x08834ea0), inner(0x08834ef0), inner(0x08834f70),
            inner(0x08834fa8), inner(0x08835014), inner(0x08835058), inner(0x08835080),
            inner(0x08835084));
KIT_BODY(lobby_command_open) {
  KIT_BEGIN(lobby_command_open);
  KIT_FRAME_OPEN(LOBBY_COMMAND_OPEN_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S2) = kit::reg(R_A1) & 0xFF;
  kit::reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  kit::reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(1, player_table_get);
  kit::reg(R_S1) = kit::reg(R_V0);
  if (kit::reg(R_S2) < LOBBY_COMMANDS) KIT_JUMP(psp_load_u32(LOBBY_COMMAND_OPEN_TABLE + 4 * kit::reg(R_S2)));
  kit::reg(R_V1) = 1;
  goto result;

  KIT_LABEL(0x08834d98);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(2, menu_page_update_f);
  goto ret;

  KIT_LABEL(0x08834da8);
  kit::reg(R_A0) = kit::reg(R_S1);
  KIT_CALL_NOADDR(3, player_skill_slots_reset);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(4, menu_selection_confirm);
  goto ret;

  KIT_LABEL(0x08834dc0);
  kit::reg(R_A0) = kit::reg(R_S1);
  KIT_CALL_NOADDR(5, player_skill_slots_reset);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(6, menu_context_reset_a);
  goto ret;

  KIT_LABEL(0x08834dd8);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(7, menu_page_update_e);
  goto ret;

  KIT_LABEL(0x08834de8);
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_S1);
  KIT_CALL_NOADDR(8, menu_record_halfwords_set);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(9, menu_context_close_sub);
  goto ret;

  KIT_LABEL(0x08834e04);
  kit::reg(R_A0) = kit::reg(R_S1);
  KIT_CALL_NOADDR(10, player_skill_slots_reset);
  kit::reg(R_A0) = kit::reg(R_S0);
  KIT_CALL_NOADDR(11, menu_context_close);
  goto ret;

  KIT_LABEL(0x08834e1c);
  psp_store_u32(kit::reg(R_S0) + MENU_CONTEXT_MENU_FLAGS,
                psp_load_u32(kit::reg(R_S0) + MENU_CONTEXT_MENU_FLAGS) | MENU_FLAG_PAGE_OPENED);
  psp_store_u16(kit::reg(R_S0) + MENU_CONTEXT_HELP_CODE, 14);
  psp_store_u8(kit::reg(R_S0) + MENU_CONTEXT_PAGE_STATE_A, 0);
  psp_store_u8(kit::reg(R_S0) + MENU_CONTEXT_PAGE_STATE_B, 0);
  kit::reg(R_V1) = 0;
  goto result;

  KIT_LABEL(0x08834e40);  // the saved record list: counts the records in use
  if (!lobby_network_play()) {
    kit::reg(R_V1) = 1;
    goto result;
  }
  psp_store_u32(kit::reg(R_S0) + MENU_CONTEXT_MENU_FLAGS,
                psp_load_u32(kit::reg(R_S0) + MENU_CONTEXT_MENU_FLAGS) | MENU_FLAG_PAGE_OPENED);
  psp_store_u8(kit::reg(R_S0) + MENU_CONTEXT_PAGE_STATE_A, 0);
  psp_store_u8(kit::reg(R_S0) + MENU_CONTEXT_PAGE_STATE_B, 0);
  kit::reg(R_A0) = psp_load_u32(GAME_STATE_PTR) + GAME_STATE_SAVED_RECORDS;
  psp_store_u32(kit::reg(R_S0) + MENU_CONTEXT_FIRST_RECORD, kit::reg(R_A0));
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = 0;
  KIT_LABEL(0x08834ea0);
count_loop:
  if (kit::sext8(psp_load_u8(kit::reg(R_A0))) != 0) kit::reg(R_A2) += 1;
  kit::reg(R_A0) += ROSTER_RECORD_SIZE;
  kit::reg(R_A1) += 1;
  if (kit::reg(R_A1) < SAVED_RECORDS) goto count_loop;
  psp_store_u16(kit::reg(R_S0) + MENU_CONTEXT_HELP_CODE, kit::reg(R_A2) == 0 ? 21 : 18);
  kit::reg(R_V1) = 0;
  goto result;

  KIT_LABEL(0x08834ef0);  // the settings page: its two values from the GameState
  kit::reg(R_V0) = psp_load_u32(GAME_STATE_PTR);
  psp_store_u8(kit::reg(R_S0) + MENU_CONTEXT_PAGE_VALUE_A,
               psp_load_u8(kit::reg(R_V0) + GAME_STATE_INSTALL_DATA_ON));
  kit::reg(R_V1) = kit::sext8(psp_load_u8(kit::reg(R_V0) + GAME_STATE_LOBBY_RANK));
  if (kit::reg(R_V1) == 3) {
    psp_store_u8(kit::reg(R_S0) + MENU_CONTEXT_PAGE_VALUE_B, 2);
  } else if (kit::reg(R_V1) == 2) {
    psp_store_u8(kit::reg(R_S0) + MENU_CONTEXT_PAGE_VALUE_B, 1);
  } else if (kit::reg(R_V1) == 1) {
    psp_store_u8(kit::reg(R_S0) + MENU_CONTEXT_PAGE_VALUE_B, 0);
  }
  psp_store_u32(kit::reg(R_S0) + MENU_CONTEXT_MENU_FLAGS,
                psp_load_u32(kit::reg(R_S0) + MENU_CONTEXT_MENU_FLAGS) | MENU_FLAG_PAGE_OPENED);
  psp_store_u8(kit::reg(R_S0) + MENU_CONTEXT_HELP_GROUP, 3);
  psp_store_u16(kit::reg(R_S0) + MENU_CONTEXT_HELP_CODE, 9);
  psp_store_u8(kit::reg(R_S0) + MENU_CONTEXT_PAGE_STATE_B, 0);
  kit::reg(R_V1) = 0;
  goto result;

  KIT_LABEL(0x08834f70);
  if (!lobby_network_play()) {
    kit::reg(R_V1) = 1;
    goto result;
  }
  goto clear_states;

  KIT_LABEL(0x08834fa8);  // refused while the action pair or the character's flag says so
  if (!lobby_network_play()) {
    kit::reg(R_V1) = 1;
    goto result;
  }
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = psp_load_u8(kit::reg(R_S1) + PLAYER_CHARACTER_ACTION_GROUP);
  kit::reg(R_A2) = psp_load_u8(kit::reg(R_S1) + PLAYER_CHARACTER_ACTION_NUMBER);
  KIT_CALL_NOADDR(12, action_pair_table_test);
  if ((kit::reg(R_V0) & 0xFF) != 0 ||
      (psp_load_u32(psp_load_u32(kit::reg(R_S0) + MENU_CONTEXT_PLAYER) + PLAYER_CHARACTER_MAIN_FLAGS) &
       PLAYER_STATUS_COMMAND_REFUSED) != 0) {
    kit::reg(R_V1) = 1;
    goto result;
  }
clear_states:
  psp_store_u8(kit::reg(R_S0) + MENU_CONTEXT_PAGE_STATE_A, 0);
  psp_store_u8(kit::reg(R_S0) + MENU_CONTEXT_PAGE_STATE_B, 0);
  psp_store_u8(kit::reg(R_S0) + MENU_CONTEXT_PAGE_STATE_C, 0);
  kit::reg(R_V1) = 0;
  goto result;

  KIT_LABEL(0x08835014);
  if (!lobby_network_play()) {
    kit::reg(R_V1) = 1;
    goto result;
  }
  psp_store_u8(kit::reg(R_S0) + MENU_CONTEXT_PAGE_STATE_A, 0);
  psp_store_u8(kit::reg(R_S0) + MENU_CONTEXT_PAGE_STATE_B, 0);
  psp_store_u8(kit::reg(R_S0) + MENU_CONTEXT_PAGE_STATE_C, 0);
  psp_store_u8(kit::reg(R_S0) + MENU_CONTEXT_HELP_GROUP, 0);
  psp_store_u16(kit::reg(R_S0) + MENU_CONTEXT_HELP_CODE, 12);
  kit::reg(R_V1) = 0;
  goto result;

  KIT_LABEL(0x08835058);
  kit::reg(R_V1) = lobby_network_play() ? 0 : 1;
  KIT_LABEL(0x08835080);
result:
  kit::reg(R_V0) = kit::reg(R_V1);
  KIT_LABEL(0x08835084);
ret:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08835098 lobby_command_page_update: a0 MenuContext, a1 command kind, a2 pad buttons; v0 =
// the page's 16-bit result word. The context lives in s0 and the buttons in s1; each case
// leaves the page's result in s2 for the shared tail 0x088351dc (v0 = s2 & 0xFFFF).
KIT_ENTRIES(lobby_command_page_update, inner(0x088350d0), inner(0x08835104), inner(0x08835138),
            inner(0x08835148), inner(0x08835158), inner(0x08835168), inner(0x08835178),
            inner(0x08835188), inner(0x08835198), inner(0x088351a8), inner(0x088351b8),
            inner(0x088351c8), inner(0x088351d0), inner(0x088351dc), inner(0x088351e0));
constexpr kit::frame_layout LOBBY_COMMAND_PAGE_UPDATE_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(lobby_command_page_update) {
  KIT_BEGIN(lobby_command_page_update);
  KIT_FRAME_OPEN(LOBBY_COMMAND_PAGE_UPDATE_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A2);
  kit::reg(R_A1) &= 0xFF;
  if (kit::reg(R_A1) < LOBBY_COMMANDS) KIT_JUMP(psp_load_u32(LOBBY_COMMAND_UPDATE_TABLE + 4 * kit::reg(R_A1)));
  kit::reg(R_S2) = kit::reg(R_S1);
  goto result;

// One page step with (context, buttons), its result kept in s2.
#define LOBBY_PAGE_STEP(N, STEP)          \
  kit::reg(R_A0) = kit::reg(R_S0);        \
  kit::reg(R_A1) = kit::reg(R_S1);        \
  KIT_CALL_NOADDR(N, STEP);               \
  kit::reg(R_S2) = kit::reg(R_V0)
// The local player's pouch saved after the main menus.
#define LOBBY_POUCH_SAVE(N)                                                                      \
  kit::reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);                                             \
  kit::reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);          \
  KIT_CALL_NOADDR(N##0, player_table_get);                                                       \
  kit::reg(R_A0) = kit::reg(R_V0);                                                               \
  KIT_CALL_NOADDR(N##1, pouch_save_copy)

  KIT_LABEL(0x088350d0);
  LOBBY_PAGE_STEP(1, menu_main_update);
  LOBBY_POUCH_SAVE(2);
  goto result;
  KIT_LABEL(0x08835104);
  LOBBY_PAGE_STEP(3, menu_pouch_page_update);
  LOBBY_POUCH_SAVE(4);
  goto result;
  KIT_LABEL(0x08835138);
  LOBBY_PAGE_STEP(5, menu_page_update_d);
  goto result;
  KIT_LABEL(0x08835148);
  LOBBY_PAGE_STEP(6, menu_page_update_c);
  goto result;
  KIT_LABEL(0x08835158);
  LOBBY_PAGE_STEP(7, menu_page_update_b);
  goto result;
  KIT_LABEL(0x08835168);
  LOBBY_PAGE_STEP(8, menu_page_update_a);
  goto result;
  KIT_LABEL(0x08835178);
  LOBBY_PAGE_STEP(9, lobby_menu4_step);
  goto result;
  KIT_LABEL(0x08835188);
  LOBBY_PAGE_STEP(10, lobby_settings_step);
  goto result;
  KIT_LABEL(0x08835198);
  LOBBY_PAGE_STEP(11, member_offer_page_step);
  goto result;
  KIT_LABEL(0x088351a8);
  LOBBY_PAGE_STEP(12, member_list_page_step);
  goto result;
  KIT_LABEL(0x088351b8);
  LOBBY_PAGE_STEP(13, name_grid_page_step);
  goto result;
  KIT_LABEL(0x088351c8);  // no page step: the buttons are the result
  kit::reg(R_S2) = kit::reg(R_S1);
  goto result;
  KIT_LABEL(0x088351d0);
  LOBBY_PAGE_STEP(14, record_list_menu_step);
#undef LOBBY_PAGE_STEP
#undef LOBBY_POUCH_SAVE
  KIT_LABEL(0x088351dc);
result:
  kit::reg(R_V0) = kit::reg(R_S2) & 0xFFFF;
  KIT_LABEL(0x088351e0);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
