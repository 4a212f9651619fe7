// The character information screen: a turning preview of one of the task's characters with a
// three-entry menu of the resident menu system (the saved item pouch, a paged list built from the
// character, a page of its data), and the end of a session the other side closed (a notice, the
// wait for Cross and the fade out). One guest function. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/arcade_task.h"

#include "game/arcade_task/screens/screen_forms.h"
#include "game_records/eboot/net_session.h"
#include "game_records/arcade_task/arcade_task.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/player_character.h"
#include "game_records/game_sub/globals.h"

namespace game::arcade_task {

using kit::reg;

namespace {

// An address in this call's own frame, so it is right only between the opening of the frame and
// the return.
u32 stack(u32 offset) { return kit::add(reg(R_SP), offset); }
u32 task(u32 field) { return kit::add(reg(R_S1), field); }
// Sign-extended, so a byte of 0x80 or more becomes a huge unsigned number and equals none of the
// small state constants.
u32 field_s8(u32 field) { return kit::sext8(psp_load_u8(task(field))); }
u32 session() { return psp_load_u32(LOBBY_SESSION_PTR); }
// The ids are 16-bit, hence the doubled index: message 324 is read 648 bytes into the table.
u32 msg_id(u32 k) { return psp_load_u16(kit::add(ARCADE_MSG_IDS, kit::sll(k, 1))); }
u32 pressed() { return psp_load_u32(PAD_PRESSED_WORD); }
u32 repeated() { return psp_load_u32(PAD_LATCHED_PTR); }
// The pointer is read again at each use, so no copy of it has to survive a guest call.
u32 menu() { return psp_load_u32(MENU_CONTEXT_PTR); }
u32 menu_at(u32 field) { return kit::add(menu(), field); }
// The info line of an entry of the menu: 0, 6, 7 for entries 0, 1, 2 (anything else 7).
u32 info_line(u32 entry) { return entry == 0 ? 0 : entry == 1 ? 6 : 7; }

constexpr u32 FRAME = 96;
// Each vector takes three words: 40 to 51, then 52 to 63. The buffer follows at 64 and its 32
// bytes end exactly at 96, so a longer vector or text would run into what lies next to it.
constexpr u32 MENU_LEAVE_VECTOR = 40, END_VECTOR = 52, TEXT_BUFFER = 64;  // places in the frame
constexpr u32 BUTTON_START = 0x0008, BUTTON_RIGHT = 0x0020, BUTTON_LEFT = 0x0080;
constexpr u32 BUTTON_CIRCLE = 0x2000, BUTTON_CROSS = 0x4000;
constexpr u32 EVENT_SESSION_ENDED = 0x0400;
// State 0 has no name here: it is the first frame, handled like STATE_MENU except that it also
// requests STATE_MENU.
constexpr u32 STATE_MENU = 1, STATE_ENDED = 2, STATE_NOTICE = 3, STATE_LEAVING = 4;
constexpr u32 ENTRIES = 3, ENTRY_POUCH = 0, ENTRY_LIST = 1, ENTRY_PAGE = 2;
// The level lives in the menu context, not in the task, so it stays as it is when the session ends
// and the drawing still follows it under the notice.
constexpr u32 LEVEL_ENTRIES = 0, LEVEL_INSIDE = 1;
constexpr u32 LIST_KIND = 9, POUCH_SLOTS = 24, POUCH_SLOT_SIZE = 4, POUCH_INFO_BASE = 24;
constexpr u32 POUCH_LINE_COLOUR = 0x8000C040, POUCH_LINE_SIZE = 18;
constexpr u32 MSG_NOTICE = 42, MSG_TITLE = 324;
constexpr u32 PANEL_STYLE = 2, PANEL_ATTRIBUTE = 18;
constexpr u32 MENU_DRAW_LAYER = 11, TEXT_LAYER = 2;
constexpr u32 BACKDROP_PICTURE = 1;
constexpr u32 ICON_ROW_ALPHA = 255, ICON_ROW_COUNT = 6;

}  // namespace

// 0x09a66c38 arcade_char_info_update: a0 the task. 96-byte frame: +0 the sound requests' ninth
// argument, the leave vectors at +40 and +52, a 32-byte text buffer at +64, s0 +20 (GameState
// byte +40 while a Cross opens an entry), s1 +24 (the task), ra +28.
constexpr kit::frame_layout ARCADE_CHAR_INFO_UPDATE_FRAME{FRAME, {{R_RA, 28}, {R_S1, 24}, {R_S0, 20}}};
// One call is one frame. The next state becomes the current one, a session end may override it,
// one state's branch runs, and then the load step and the drawing follow in every state. Branches
// leave through the load label, not by returning, because the screen must still be drawn. Values
// needed after a guest call sit in s0 or s1; the others are loaded again.
KIT_BODY(arcade_char_info_update) {
  KIT_ENTER(arcade_char_info_update);
  KIT_FRAME_OPEN(ARCADE_CHAR_INFO_UPDATE_FRAME);
  reg(R_S1) = reg(R_A0);
  // A nonzero answer drops the whole frame: the state is not copied, the session event stays set
  // for a later frame and nothing is drawn.
  KIT_CALL_NOADDR(1, arcade_net_error_check);
  if (reg(R_V0) != 0) goto out;
  // Branches write the next state, so their changes take effect one frame later.
  psp_store_u8(task(ARCADE_TASK_STATE), psp_load_u8(task(ARCADE_TASK_NEXT_STATE)));
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(2, eboot::play_clock_tick);
  reg(R_V1) = psp_load_u32(kit::add(session(), NET_SESSION_EVENTS));
  if ((reg(R_V1) & EVENT_SESSION_ENDED) != 0) {
    // Clears just this event's bit and keeps the others: 0xFFFF becomes 0xFBFF. Without it the end
    // would be handled again each frame and the notice could never be left.
    psp_store_u32(kit::add(session(), NET_SESSION_EVENTS), reg(R_V1) & ~EVENT_SESSION_ENDED);
    // Written to the current state, not the next one, so the end is handled in this very frame
    // whatever state was due.
    psp_store_u8(task(ARCADE_TASK_STATE), STATE_ENDED);
  }
  reg(R_V0) = field_s8(ARCADE_TASK_STATE);
  if (reg(R_V0) == STATE_LEAVING) {
    // The black fade begun by the notice has to finish first; until then the frame just loads and
    // draws.
    if (screen_fade_running()) goto load;
    // Replaces the three words of the task's camera vector with those of the end vector. This
    // happens once the fade is over, so the change comes behind a black screen.
    SCREEN_CAMERA(3, R_S1, ARCADE_CHAR_INFO_END_VECTOR, END_VECTOR);
    psp_store_u8(task(ARCADE_TASK_NEXT_STATE), 0);
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(4, arcade_char_preview_end);
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(5, arcade_loadout_restore);
    // The last argument is 0 here and 1 where the notice starts its fade.
    KIT_CALL_NOADDR_WITH(6, eboot::screen_fade_start_black, psp_load_u32(SCREEN_FADE_PTR), FADE_FRAME_COUNT,
                         0);
    goto load;
  }
  if (reg(R_V0) == STATE_ENDED) {
    // Clears the load request and done flags and the spawn slot and cancels the queued file
    // requests, so the load step at the end of this frame finds nothing to do.
    SCREEN_LOAD_CANCEL(7, R_S1);
    reg(R_A0) = session();
    KIT_CALL_NOADDR(8, eboot::session_leave_request);
    reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);
    KIT_CALL_NOADDR(9, game_sub::text_panel_clear);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = msg_id(MSG_NOTICE);
    KIT_CALL_NOADDR(10, arcade_msg_text);
    reg(R_A2) = reg(R_V0);
    reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);
    reg(R_A1) = PANEL_STYLE;
    reg(R_A3) = PANEL_ATTRIBUTE;
    KIT_CALL_NOADDR(11, game_sub::text_panel_init);
    // The panel's byte is 0 while session requests are still pending; the notice state sets it to
    // 1 once Cross is accepted.
    reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(12, game_sub::record_byte5_set);
    psp_store_u8(task(ARCADE_TASK_NEXT_STATE), STATE_NOTICE);
    reg(R_A0) = kit::add(session(), NET_SESSION_JOINED_HOST_KEY);
    reg(R_A1) = 0;
    reg(R_A2) = 8;
    KIT_CALL_NOADDR(13, eboot::memset);
    KIT_CALL_NOADDR_WITH(14, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 3, 29, 0, 0, 0, 0, 0, ::kit::stacked(0));
    // The calls above have overwritten v0. Setting it here lets the notice branch run in the same
    // frame, so with no request pending the panel's byte turns to 1 at once.
    reg(R_V0) = STATE_NOTICE;
  }
  if (reg(R_V0) == STATE_NOTICE) {
    // While any session request is pending Cross is ignored, even if it is held or pressed again.
    if (psp_load_u32(kit::add(session(), NET_SESSION_REQUESTS)) != 0) goto load;
    reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(15, game_sub::record_byte5_set);
    if ((pressed() & BUTTON_CROSS) == 0) goto load;
    reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);
    KIT_CALL_NOADDR(16, game_sub::text_panel_clear);
    KIT_CALL_NOADDR_WITH(17, eboot::screen_fade_start_black, psp_load_u32(SCREEN_FADE_PTR), FADE_FRAME_COUNT,
                         1);
    // Replaces the notice as next state; the leaving branch then waits for the fade just started.
    psp_store_u8(task(ARCADE_TASK_NEXT_STATE), STATE_LEAVING);
    KIT_CALL_NOADDR_WITH(18, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 19, 0, 0, 0, 0, 0, ::kit::stacked(0));
    goto load;
  }
  // The ended and notice branches have both jumped away by now, so v0 is still the state. Unknown
  // values take no input and only draw.
  if (reg(R_V0) != 0 && reg(R_V0) != STATE_MENU) goto load;
  if (reg(R_V0) == 0) psp_store_u8(task(ARCADE_TASK_NEXT_STATE), STATE_MENU);
  // The level is taken once for the input, so a Cross that opens an entry does not also reach that
  // entry's input in the same frame.
  reg(R_V0) = psp_load_u8(menu_at(MENU_CONTEXT_MENU_SUBSTATE));
  if (reg(R_V0) == LEVEL_ENTRIES) {
    reg(R_A0) = menu();
    reg(R_A1) = menu_at(MENU_CONTEXT_MENU_CURSOR);
    // The low half of the word holds the buttons: 0xFFFF4010 is passed as 0x4010.
    reg(R_A2) = pressed() & 0xFFFF;
    reg(R_A3) = ENTRIES;
    KIT_CALL_NOADDR(19, eboot::menu_cursor_input);
    // A nonzero answer means the cursor moved. The info line follows it, and Cross, Circle and
    // Start are not looked at in that frame.
    if (reg(R_V0) != 0) {
      psp_store_u16(menu_at(MENU_CONTEXT_HELP_CODE), info_line(psp_load_u8(menu_at(MENU_CONTEXT_MENU_CURSOR))));
    } else if ((pressed() & BUTTON_CROSS) != 0) {
      // The local player's index is the character's for the menu's set-up only.
      reg(R_S0) = psp_load_u8(kit::add(psp_load_u32(GAME_STATE_PTR), GAME_STATE_PLAYER_INDEX));
      // This first lookup still runs under the local player's index, which s0 keeps across the
      // calls until it is put back.
      reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
      reg(R_A1) = field_s8(ARCADE_TASK_CHAR_SLOT);
      KIT_CALL_NOADDR(20, eboot::player_table_get);
      // An empty slot has no index to lend; the local player's stays.
      if (reg(R_V0) != 0) {
        // The field is 16-bit but GameState keeps a byte, so 0x0107 is stored as 7.
        psp_store_u8(kit::add(psp_load_u32(GAME_STATE_PTR), GAME_STATE_PLAYER_INDEX),
                     psp_load_u16(kit::add(reg(R_V0), PLAYER_CHARACTER_PLAYER_INDEX)));
      }
      // Looked up again now that the index is lent. An empty slot gives 0, which is stored as the
      // menu's player as it is.
      reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
      reg(R_A1) = field_s8(ARCADE_TASK_CHAR_SLOT);
      KIT_CALL_NOADDR(21, eboot::player_table_get);
      psp_store_u32(menu_at(MENU_CONTEXT_PLAYER), reg(R_V0));
      reg(R_A1) = reg(R_V0);
      reg(R_A0) = menu();
      KIT_CALL_NOADDR(22, eboot::character_derived_values_set);
      // Each entry prepares only its own data: the page and the pouch reset their cursors, the
      // list is rebuilt from the character. A cursor of 3 or more prepares nothing but still goes
      // inside.
      reg(R_V0) = psp_load_u8(menu_at(MENU_CONTEXT_MENU_CURSOR));
      if (reg(R_V0) == ENTRY_PAGE) {
        psp_store_u8(menu_at(MENU_CONTEXT_DETAIL_CURSOR), 0);
      } else if (reg(R_V0) == ENTRY_LIST) {
        reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
        reg(R_A1) = field_s8(ARCADE_TASK_CHAR_SLOT);
        KIT_CALL_NOADDR(23, eboot::player_table_get);
        reg(R_A1) = reg(R_V0);
        reg(R_A0) = menu();
        reg(R_A2) = 0;
        KIT_CALL_NOADDR(24, eboot::skill_totals_rebuild);
      } else if (reg(R_V0) == ENTRY_POUCH) {
        psp_store_u8(menu_at(MENU_CONTEXT_POUCH_CURSOR), 0);
      }
      // Gives the local player's index back. No path may leave between the lending and this line,
      // or the rest of the game would run under the other character's index.
      psp_store_u8(kit::add(psp_load_u32(GAME_STATE_PTR), GAME_STATE_PLAYER_INDEX), reg(R_S0));
      psp_store_u8(menu_at(MENU_CONTEXT_MENU_SUBSTATE), kit::add(psp_load_u8(menu_at(MENU_CONTEXT_MENU_SUBSTATE)), 1));
      // Done for all entries, so the list opens on page 0 after any earlier visit.
      psp_store_u8(menu_at(MENU_CONTEXT_PAGE_CURSOR), 0);
      KIT_CALL_NOADDR_WITH(25, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 19, 0, 0, 0, 0, 0, ::kit::stacked(0));
    } else if ((pressed() & (BUTTON_CIRCLE | BUTTON_START)) != 0) {
      // Changes the camera vector and keeps the menu level at 0. Unlike the end of a session, this
      // way out starts no fade and does not wait.
      SCREEN_CAMERA(26, R_S1, ARCADE_CHAR_INFO_LEAVE_VECTOR, MENU_LEAVE_VECTOR);
      psp_store_u8(task(ARCADE_TASK_NEXT_STATE), STATE_MENU);
      KIT_CALL_NOADDR_WITH(27, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 20, 0, 0, 0, 0, 0, ::kit::stacked(0));
      reg(R_A0) = reg(R_S1);
      KIT_CALL_NOADDR(28, arcade_loadout_restore);
    }
  } else if (reg(R_V0) == LEVEL_INSIDE) {
    reg(R_V0) = psp_load_u8(menu_at(MENU_CONTEXT_MENU_CURSOR));
    if (reg(R_V0) == ENTRY_PAGE) {
      reg(R_A0) = menu();
      reg(R_A1) = repeated() & 0xFFFF;
      KIT_CALL_NOADDR(29, eboot::menu_page_update_a);
    } else if (reg(R_V0) == ENTRY_LIST) {
      if ((repeated() & (BUTTON_LEFT | BUTTON_RIGHT)) != 0) {
        reg(R_A0) = menu();
        reg(R_A1) = LIST_KIND;
        KIT_CALL_NOADDR(30, eboot::skill_totals_page_count);
        // Pages run from 0 to the count plus one, so a count of 1 gives three pages. The sum is
        // kept as a byte: a count of 255 makes 0 the last page.
        reg(R_V0) = kit::add(reg(R_V0), 1) & 0xFF;  // the last page
        reg(R_V1) = psp_load_u8(menu_at(MENU_CONTEXT_PAGE_CURSOR));
        // Right is tested first and wins when both are down. With a last page of 2, Right on page
        // 2 makes 3 and wraps to 0; Left on page 0 goes to 2.
        if ((repeated() & BUTTON_RIGHT) != 0) {
          reg(R_V1) = kit::add(reg(R_V1), 1) & 0xFF;
          psp_store_u8(menu_at(MENU_CONTEXT_PAGE_CURSOR), reg(R_V0) < reg(R_V1) ? 0 : reg(R_V1));
        } else {
          psp_store_u8(menu_at(MENU_CONTEXT_PAGE_CURSOR), reg(R_V1) == 0 ? reg(R_V0) : kit::sub(reg(R_V1), 1));
        }
        KIT_CALL_NOADDR_WITH(31, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 17, 0, 0, 0, 0, 0, ::kit::stacked(0));
      }
    } else if (reg(R_V0) == ENTRY_POUCH) {
      reg(R_A0) = menu();
      reg(R_A1) = menu_at(MENU_CONTEXT_POUCH_CURSOR);
      reg(R_A2) = repeated() & 0xFFFF;
      reg(R_A3) = POUCH_SLOTS;
      // The call moves the cursor through the pointer in a1, so the info line below already
      // belongs to the new slot.
      KIT_CALL_NOADDR(32, eboot::menu_paged_cursor_input);
      psp_store_u8(menu_at(MENU_CONTEXT_HELP_GROUP), 1);
      // Slots are 4 bytes wide and the item code is the first halfword: slot 5 lies 20 bytes into
      // the pouch.
      reg(R_V0) = kit::add(psp_load_u32(GAME_STATE_PTR),
                           kit::add(GAME_STATE_SAVED_POUCH, kit::mul(POUCH_SLOT_SIZE, psp_load_u8(menu_at(MENU_CONTEXT_POUCH_CURSOR)))));
      psp_store_u16(menu_at(MENU_CONTEXT_HELP_CODE), kit::add(psp_load_u16(reg(R_V0)), POUCH_INFO_BASE));
    }
    // Comes after the entry's own input, for any entry. That order matters for the pouch, which
    // has just written the help group and code that are put back here.
    if ((pressed() & BUTTON_CIRCLE) != 0) {
      psp_store_u8(menu_at(MENU_CONTEXT_MENU_SUBSTATE), kit::sub(psp_load_u8(menu_at(MENU_CONTEXT_MENU_SUBSTATE)), 1));
      psp_store_u8(menu_at(MENU_CONTEXT_HELP_GROUP), 0);
      psp_store_u16(menu_at(MENU_CONTEXT_HELP_CODE), info_line(psp_load_u8(menu_at(MENU_CONTEXT_MENU_CURSOR))));
      KIT_CALL_NOADDR_WITH(33, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 20, 0, 0, 0, 0, 0, ::kit::stacked(0));
    }
  }
load:
  // The step runs in every state while the request byte is set, so a load goes on behind the menu.
  if (psp_load_u8(task(ARCADE_TASK_LOAD_REQUEST)) != 0) {
    SCREEN_LOAD_STEP(34, R_S1);
  }
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(35, arcade_char_preview_update);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = BACKDROP_PICTURE;
  KIT_CALL_NOADDR(36, arcade_backdrop_draw);
  reg(R_A0) = reg(R_S1);
  reg(R_A1) = msg_id(MSG_TITLE);
  KIT_CALL_NOADDR(37, arcade_msg_text);
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(38, arcade_screen_title_draw);
  psp_store_u8(menu_at(MENU_CONTEXT_DRAW_LAYER), MENU_DRAW_LAYER);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = TEXT_LAYER;
  KIT_CALL_NOADDR(39, eboot::text_set_layer);
  reg(R_A0) = menu();
  KIT_CALL_NOADDR(40, eboot::ui_emit_2d_state);
  // Read again after the input, so an entry opened or closed in this frame is already drawn at its
  // new level. A level above 1 draws neither view.
  reg(R_V0) = psp_load_u8(menu_at(MENU_CONTEXT_MENU_SUBSTATE));
  if (reg(R_V0) == LEVEL_INSIDE) {
    reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
    reg(R_A1) = field_s8(ARCADE_TASK_CHAR_SLOT);
    KIT_CALL_NOADDR(41, eboot::player_table_get);
    // With an empty slot nothing of the entry is drawn, but the text panel still is.
    if (reg(R_V0) == 0) goto panel;
    // The cursor goes to v1 because v0 holds the character, which the list needs as an argument.
    reg(R_V1) = psp_load_u8(menu_at(MENU_CONTEXT_MENU_CURSOR));
    if (reg(R_V1) == ENTRY_PAGE) {
      reg(R_A0) = menu();
      KIT_CALL_NOADDR(42, eboot::menu_item_row_draw);
    } else if (reg(R_V1) == ENTRY_LIST) {
      reg(R_A1) = reg(R_V0);
      reg(R_A0) = menu();
      reg(R_A2) = psp_load_u8(menu_at(MENU_CONTEXT_PAGE_CURSOR));
      KIT_CALL_NOADDR(43, eboot::character_pages_draw);
    } else if (reg(R_V1) == ENTRY_POUCH) {
      reg(R_A0) = menu();
      reg(R_A1) = psp_load_u8(menu_at(MENU_CONTEXT_POUCH_CURSOR));
      reg(R_A2) = POUCH_LINE_COLOUR;
      reg(R_A3) = POUCH_LINE_SIZE;
      KIT_CALL_NOADDR(44, eboot::menu_pouch_line_draw);
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = psp_load_u8(menu_at(MENU_CONTEXT_HELP_GROUP));
      // Signed 16-bit: a code of 0xFFFE is passed as 0xFFFFFFFE.
      reg(R_A2) = kit::sext16(psp_load_u16(menu_at(MENU_CONTEXT_HELP_CODE)));
      KIT_CALL_NOADDR(45, arcade_entry_line_draw);
    }
  } else if (reg(R_V0) == LEVEL_ENTRIES) {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = psp_load_u16(COMMAND_MENU_TITLE_INDEX);
    KIT_CALL_NOADDR(46, eboot::game_data_table0_record);
    reg(R_A2) = reg(R_V0);
    // The formatted record has to fit 32 bytes with its terminator, as the buffer ends where the
    // frame does.
    reg(R_A0) = stack(TEXT_BUFFER);
    reg(R_A1) = ARCADE_CHAR_INFO_FORMAT;
    KIT_CALL_NOADDR(47, eboot::sprintf);
    reg(R_A0) = menu();
    reg(R_A1) = ARCADE_CHAR_INFO_ICON_LAYOUT;
    reg(R_A2) = stack(TEXT_BUFFER);
    reg(R_A3) = psp_load_u8(menu_at(MENU_CONTEXT_MENU_CURSOR));
    reg(R_T0) = ICON_ROW_ALPHA;
    reg(R_T1) = ICON_ROW_COUNT;
    KIT_CALL_NOADDR(48, eboot::ui_list_panel_template_draw);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = psp_load_u8(menu_at(MENU_CONTEXT_HELP_GROUP));
    reg(R_A2) = kit::sext16(psp_load_u16(menu_at(MENU_CONTEXT_HELP_CODE)));
    KIT_CALL_NOADDR(49, arcade_entry_line_draw);
  }
// Drawn last in each frame that passes the first check, so the notice comes after the views of
// both levels.
panel:
  reg(R_A0) = psp_load_u32(TEXT_PANEL_PTR);
  KIT_CALL_NOADDR(50, game_sub::text_panel_draw);
out:
  KIT_FRAME_RETURN();
}

}  // namespace game::arcade_task
