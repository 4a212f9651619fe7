// Pages of the lobby command menu: the four-row menu that opens the sub-screens and the record
// list page's drawing.
#include "game/kit/prelude.h"

#include "game/eboot/ui_drawing/lobby_menu.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/input_system.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/save_manager.h"

namespace game::eboot {

// Draws and steps pages of the lobby menu, working on guest registers and on state kept in the
// MenuContext. The step routines change the page state, cursor and setting bytes, and the draw
// routines read them to choose what appears. Each drawer copies a window layout into its stack
// frame first, then takes the text positions from that copy. The four-row menu hands the pad to a
// sub-screen while one runs; the settings page runs a save check over several frames, during which
// its cursor and values stay fixed. The record list has only its drawing here.
constexpr u32 MENU4_ROWS = 4;
constexpr u32 MENU4_NETWORK_ROW = 2;
constexpr u32 MENU4_HELP_BASE = 14;
constexpr u32 PAD_CROSS = 0x4000;
constexpr u32 PAD_CIRCLE_BACK = 0x2000;
constexpr u32 PAGE_STATE_MENU = 0;
constexpr u32 PAGE_STATE_SUBSCREEN = 1;

// The page frame: the window box +16, the row attributes +56, the saved registers from +60.
constexpr u32 PAGE_FRAME = 80;
constexpr u32 PAGE_BOX = 16;
// One attribute byte per row, with room for four: the saved s0 starts at +60, so a fifth row would
// overwrite it.
constexpr u32 PAGE_ATTRS = 56;

// Reads a halfword of the box in the current frame, keeping its sign so that negative coordinates
// survive. It is meaningful only after ui_layout_copy_offset has filled the box.
inline u32 page_box(u32 offset) { return kit::sext16(psp_load_u16(kit::reg(R_SP) + PAGE_BOX + offset)); }

// A frame several routines below open.
constexpr kit::frame_layout PAGE_FRAME_LAYOUT{PAGE_FRAME, {{R_RA, 72}, {R_S2, 68}, {R_S1, 64}, {R_S0, 60}}};

// 0x08838e30 lobby_menu4_draw: a0 MenuContext; draws the four rows over the dimmed command menu
// while no sub-screen runs. The context lives in s0, the row in s1 and its y in s2.
KIT_ENTRIES(lobby_menu4_draw, inner(0x08838ee8), inner(0x08838f40));
KIT_BODY(lobby_menu4_draw) {
  KIT_BEGIN(lobby_menu4_draw);
  KIT_FRAME_OPEN(PAGE_FRAME_LAYOUT);
  kit::reg(R_S0) = kit::reg(R_A0);
  // A nonzero state means that a sub-screen has the screen, so neither the command menu nor the
  // rows are drawn.
  if (psp_load_u8(kit::reg(R_S0) + MENU_CONTEXT_PAGE_STATE_A) != 0) goto out;
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = 1;
  KIT_CALL_NOADDR(1, lobby_command_menu_draw);
  kit::reg(R_A0) = kit::reg(R_SP) + PAGE_BOX;
  kit::reg(R_A1) = MENU4_LAYOUT;
  kit::reg(R_A2) = 0;
  kit::reg(R_A3) = 0;
  kit::reg(R_T0) = 0;
  KIT_CALL_NOADDR(2, ui_layout_copy_offset);
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_SP) + PAGE_BOX;
  kit::reg(R_A2) = 0;
  // The cursor row goes to the window drawer, which is called before the row texts are printed.
  kit::reg(R_A3) = psp_load_u8(kit::reg(R_S0) + MENU_CONTEXT_PAGE_STATE_B);
  kit::reg(R_T0) = 255;
  kit::reg(R_T1) = 1;
  KIT_CALL_NOADDR(3, ui_window_draw_by_kind);
  // The frame holds leftover stack bytes, so every attribute is cleared before one is set.
  for (u32 i = 0; i < MENU4_ROWS; ++i) psp_store_u8(kit::reg(R_SP) + PAGE_ATTRS + i, 0);
  // Greys the same row that lobby_menu4_step refuses without network play; a change to one
  // condition needs the same change in the other.
  if (!lobby_network_play()) psp_store_u8(kit::reg(R_SP) + PAGE_ATTRS + MENU4_NETWORK_ROW, TEXT_ATTR_UNAVAILABLE);
  kit::reg(R_S1) = 0;
  // s2 starts at the box's first line and grows by the line pitch: a first line of 40 and a pitch
  // of 16 would give 40, 56, 72 and 88.
  kit::reg(R_S2) = page_box(UI_LIST_PANEL_FIRST_LINE);

  KIT_LABEL(0x08838ee8);  // the row loop
rows:
  kit::reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
  // Message ids are halfwords, so row 3 is read 6 bytes into the table.
  kit::reg(R_A1) = psp_load_u16(MENU4_TEXT_IDS + 2 * kit::reg(R_S1));
  KIT_CALL_NOADDR(4, lobby_task::lobby_msg_text);
  kit::reg(R_T1) = kit::reg(R_V0);
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  kit::reg(R_A1) = page_box(UI_LIST_PANEL_TEXT_X);
  kit::reg(R_A2) = kit::reg(R_S2);
  kit::reg(R_A3) = kit::sext8(psp_load_u8(kit::reg(R_SP) + PAGE_ATTRS + kit::reg(R_S1)));
  kit::reg(R_T0) = FORMAT_ONE_STRING;
  KIT_CALL_NOADDR(5, text_printf_layout_attr);
  // The sum is cut to 16 bits and sign-extended again, so y stays a signed halfword as it was when
  // loaded.
  kit::reg(R_S2) = kit::sext16(kit::add(kit::reg(R_S2), page_box(UI_LIST_PANEL_LINE_PITCH)) & 0xFFFF);
  kit::reg(R_S1) += 1;
  if (kit::reg(R_S1) < MENU4_ROWS) goto rows;

  KIT_LABEL(0x08838f40);  // the shared return
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08839688 lobby_menu4_step: a0 MenuContext, a1 pad word; moves the cursor and opens the chosen
// row's sub-screen, or forwards the pad to the running sub-screen; returns the pad word, or 0 when
// the press was taken. The context lives in s0 and the pad word in s1.
constexpr kit::frame_layout LOBBY_MENU4_STEP_FRAME{32, {{R_RA, 28}, {R_S1, 24}, {R_S0, 20}}};
// Works by the page state: 1 passes the pad to the sub-screen, 0 handles cross and the cursor, and
// any other value returns the pad word untouched.
KIT_BODY(lobby_menu4_step) {
  KIT_ENTER(lobby_menu4_step);
  KIT_FRAME_OPEN(LOBBY_MENU4_STEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_V1) = psp_load_u8(kit::reg(R_S0) + MENU_CONTEXT_PAGE_STATE_A);
  if (kit::reg(R_V1) == PAGE_STATE_SUBSCREEN) {
    kit::reg(R_A0) = psp_load_u32(LOBBY_LIST_WINDOW_PTR);
    kit::reg(R_A1) = kit::reg(R_S1);
    kit::reg(R_A2) = psp_load_u8(kit::reg(R_S0) + MENU_CONTEXT_PAGE_STATE_B);
    KIT_CALL_NOADDR(1, lobby_subscreen_step);
    // Only the low 16 bits of the sub-screen's answer are kept, and unless it contains circle that
    // answer is what the caller gets.
    kit::reg(R_V0) &= 0xFFFF;
    // Circle in the answer, not in the incoming pad word, ends the sub-screen, so the sub-screen
    // can hold it back. The menu returns to state 0 and the result is 0, so the caller does not
    // act on the same press.
    if ((kit::reg(R_V0) & PAD_CIRCLE_BACK) != 0) {
      psp_store_u8(kit::reg(R_S0) + MENU_CONTEXT_PAGE_STATE_A, PAGE_STATE_MENU);
      kit::reg(R_V0) = 0;
      // Sets the flag again that was cleared when the sub-screen was opened.
      psp_store_u32(kit::reg(R_S0) + MENU_CONTEXT_MENU_FLAGS,
                    psp_load_u32(kit::reg(R_S0) + MENU_CONTEXT_MENU_FLAGS) | MENU_FLAG_PAGE_OPENED);
    }
    goto done;
  }
  kit::reg(R_V0) = kit::reg(R_S1);
  if (kit::reg(R_V1) != PAGE_STATE_MENU) goto done;
  // The cursor byte is checked against the row count, so a value of 4 or more opens nothing.
  if ((kit::reg(R_S1) & PAD_CROSS) != 0 && psp_load_u8(kit::reg(R_S0) + MENU_CONTEXT_PAGE_STATE_B) < MENU4_ROWS) {
    if (psp_load_u8(kit::reg(R_S0) + MENU_CONTEXT_PAGE_STATE_B) != MENU4_NETWORK_ROW || lobby_network_play()) {
      KIT_CALL_NOADDR_WITH(2, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_MENU_ACCEPT, 0, 0, 0, 0, 0, ::kit::stacked(0));
      // The state is stored in the same call that opens the sub-screen, so the next step already
      // forwards the pad to it.
      psp_store_u8(kit::reg(R_S0) + MENU_CONTEXT_PAGE_STATE_A, PAGE_STATE_SUBSCREEN);
      psp_store_u32(kit::reg(R_S0) + MENU_CONTEXT_MENU_FLAGS,
                    psp_load_u32(kit::reg(R_S0) + MENU_CONTEXT_MENU_FLAGS) & ~MENU_FLAG_PAGE_OPENED);
      kit::reg(R_A0) = psp_load_u32(LOBBY_LIST_WINDOW_PTR);
      KIT_CALL_NOADDR(3, lobby_subscreen_open);
      // Returning 0 marks the cross press as taken.
      kit::reg(R_V0) = 0;
      goto done;
    }
    // A refused row does not return early: the cursor step below still runs and the caller gets
    // the pad word with cross still in it.
    KIT_CALL_NOADDR_WITH(4, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_MENU_REFUSED, 0, 0, 0, 0, 0, ::kit::stacked(0));
  }
  // The cursor step over the four rows, then the row's help code; the pad word goes back.
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_S0) + MENU_CONTEXT_PAGE_STATE_B;
  kit::reg(R_A2) = kit::reg(R_S1);
  kit::reg(R_A3) = MENU4_ROWS;
  KIT_CALL_NOADDR(5, menu_cursor_input);
  // Read after the cursor routine, which is given this byte's address, so the help follows the new
  // row: row 2 gives code 16.
  psp_store_u16(kit::reg(R_S0) + MENU_CONTEXT_HELP_CODE,
                psp_load_u8(kit::reg(R_S0) + MENU_CONTEXT_PAGE_STATE_B) + MENU4_HELP_BASE);
  kit::reg(R_V0) = kit::reg(R_S1);
done:
  KIT_FRAME_RETURN();
}

constexpr u32 RECORD_MENU_ROWS = 3;
constexpr u32 TEXT_ATTR_ROW_UNAVAILABLE = 9;
constexpr u32 PLAYER_STATUS_RECORD_MENU = 0x4;        // of PLAYER_CHARACTER_MAIN_FLAGS
constexpr u32 RECORD_STATE_CHOOSE_RECEIVER = 10;

// 0x08838f58 record_list_menu_draw: a0 MenuContext; in state 0 the three action rows over the
// dimmed command menu, in the others (0x088390ac, entered with the state in v0) the record list
// with the state's help line, yes/no line, receiver panel or prompt box. The context lives in s0;
// the record count loop keeps its record in s1 and its count in s2, the row loop its row in s1
// and its y in s2, the other states the state in s1.
KIT_ENTRIES(record_list_menu_draw, inner(0x08838fe8), inner(0x08839030), inner(0x0883903c),
            inner(0x08839050), inner(0x088390ac), resume(0x088392dc));
// State 0 runs straight down to the row loop and leaves; other states jump to the panels, where
// the state number selects the parts to draw.
KIT_BODY(record_list_menu_draw) {
  KIT_BEGIN(record_list_menu_draw);
  KIT_FRAME_OPEN(PAGE_FRAME_LAYOUT);
  kit::reg(R_S0) = kit::reg(R_A0);
  // The state has to be in v0 at the jump, because the panels' own entry expects it there too.
  kit::reg(R_V0) = psp_load_u8(kit::reg(R_S0) + MENU_CONTEXT_PAGE_STATE_A);
  if (kit::reg(R_V0) != 0) goto panels;
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = 1;
  KIT_CALL_NOADDR(1, lobby_command_menu_draw);
  kit::reg(R_A0) = kit::reg(R_SP) + PAGE_BOX;
  kit::reg(R_A1) = RECORD_MENU_LAYOUT;
  kit::reg(R_A2) = 0;
  kit::reg(R_A3) = 0;
  kit::reg(R_T0) = 0;
  KIT_CALL_NOADDR(2, ui_layout_copy_offset);
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_SP) + PAGE_BOX;
  kit::reg(R_A2) = 0;
  kit::reg(R_A3) = psp_load_u8(kit::reg(R_S0) + MENU_CONTEXT_PAGE_STATE_B);
  kit::reg(R_T0) = 255;
  kit::reg(R_T1) = 1;
  KIT_CALL_NOADDR(3, ui_window_draw_by_kind);
  for (u32 i = 0; i < RECORD_MENU_ROWS; ++i) psp_store_u8(kit::reg(R_SP) + PAGE_ATTRS + i, 0);
  // Without this flag on the player the records are not even counted, and all three rows are
  // marked unavailable.
  if ((psp_load_u32(psp_load_u32(kit::reg(R_S0) + MENU_CONTEXT_PLAYER) + PLAYER_CHARACTER_MAIN_FLAGS) &
       PLAYER_STATUS_RECORD_MENU) == 0)
    goto unavailable;
  kit::reg(R_S1) = 0;
  kit::reg(R_S2) = 0;

  KIT_LABEL(0x08838fe8);  // the count of the records in use
count:
  // A record is in use when its first byte is not 0.
  if (psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_SAVED_RECORDS + ROSTER_RECORD_SIZE * kit::reg(R_S1)) != 0)
    kit::reg(R_S2) += 1;
  kit::reg(R_S1) += 1;
  if (kit::reg(R_S1) < SAVED_RECORDS) goto count;
  // A count of 0 falls through to the unavailable marking; one record is enough to leave the rows
  // at attribute 0.
  if (kit::reg(R_S2) != 0) goto row_set_up;

  KIT_LABEL(0x08839030);  // no record to act on: every row unavailable
unavailable:
  for (u32 i = 0; i < RECORD_MENU_ROWS; ++i) psp_store_u8(kit::reg(R_SP) + PAGE_ATTRS + i, TEXT_ATTR_ROW_UNAVAILABLE);

  KIT_LABEL(0x0883903c);  // the row loop's set-up
row_set_up:
  // s1 and s2 held the record index and the count until here, so both are loaded afresh for the
  // rows.
  kit::reg(R_S1) = 0;
  kit::reg(R_S2) = page_box(UI_LIST_PANEL_FIRST_LINE);

  KIT_LABEL(0x08839050);  // the row loop
rows:
  kit::reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
  kit::reg(R_A1) = psp_load_u16(RECORD_MENU_TEXT_IDS + 2 * kit::reg(R_S1));
  KIT_CALL_NOADDR(4, lobby_task::lobby_msg_text);
  kit::reg(R_T1) = kit::reg(R_V0);
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  kit::reg(R_A1) = page_box(UI_LIST_PANEL_TEXT_X);
  kit::reg(R_A2) = kit::reg(R_S2);
  kit::reg(R_A3) = kit::sext8(psp_load_u8(kit::reg(R_SP) + PAGE_ATTRS + kit::reg(R_S1)));
  kit::reg(R_T0) = FORMAT_ONE_STRING;
  KIT_CALL_NOADDR(5, text_printf_layout_attr);
  kit::reg(R_S2) = kit::sext16(kit::add(kit::reg(R_S2), page_box(UI_LIST_PANEL_LINE_PITCH)) & 0xFFFF);
  kit::reg(R_S1) += 1;
  if (kit::reg(R_S1) < RECORD_MENU_ROWS) goto rows;
  goto out;

  KIT_LABEL(0x088390ac);  // record_list_panels_draw: the states other than 0, v0 the state
panels:
  // v0 is overwritten by the results of the calls below, so the state moves to a saved register
  // first.
  kit::reg(R_S1) = kit::reg(R_V0);
  kit::reg(R_A0) = psp_load_u8(kit::reg(R_S0) + MENU_CONTEXT_RECORD_DISPLAY);
  kit::reg(R_A1) = psp_load_u8(kit::reg(R_S0) + MENU_CONTEXT_RECORD_ROW);
  // States 1 and 2 pass 3, and states from 3 up pass 4.
  kit::reg(R_A2) = kit::reg(R_S1) < 3 ? 3 : 4;
  // The pick is read as signed, so a stored 0xFF reaches the list drawer as -1.
  kit::reg(R_A3) = kit::sext8(psp_load_u8(kit::reg(R_S0) + MENU_CONTEXT_RECORD_FIRST_PICK));
  kit::reg(R_T0) = kit::sext8(psp_load_u8(kit::reg(R_S0) + MENU_CONTEXT_RECORD_TAB));
  kit::reg(R_T1) = 0;
  KIT_CALL_NOADDR(6, game_sub::saved_record_list_draw);
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = 16;
  kit::reg(R_A2) = 2;
  kit::reg(R_A3) = psp_load_u32(kit::reg(R_S0) + MENU_CONTEXT_FIRST_RECORD);
  kit::reg(R_T0) = 0;
  KIT_CALL_NOADDR(7, ui_request_word_set);
  // The help line needs a nonzero code and one of the states 1 to 4 or 10; states 5 to 9 go on to
  // the side note without it.
  if (psp_load_u16(kit::reg(R_S0) + MENU_CONTEXT_HELP_CODE) != 0 &&
      (kit::reg(R_S1) == 1 || kit::reg(R_S1) == 2 || kit::reg(R_S1) == 3 || kit::reg(R_S1) == 4 ||
       kit::reg(R_S1) == RECORD_STATE_CHOOSE_RECEIVER)) {
    kit::reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
    // The help code indexes a table of halfword message ids, so code 2 reads the id at +4.
    kit::reg(R_A1) = psp_load_u16(RECORD_MENU_HELP_IDS + 2 * psp_load_u16(kit::reg(R_S0) + MENU_CONTEXT_HELP_CODE));
    KIT_CALL_NOADDR(8, lobby_task::lobby_msg_text);
    kit::reg(R_A2) = kit::reg(R_V0);
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = RECORD_MENU_HELP_PANEL;
    kit::reg(R_A3) = 255;
    KIT_CALL_NOADDR(9, ui_text_line_draw);
    // Only state 3 adds the answer line, whose text is chosen by the current choice byte.
    if (kit::reg(R_S1) == 3) {
      kit::reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
      kit::reg(R_A1) = psp_load_u16(CHOICE_RECORD_IDS + 2 * psp_load_u8(kit::reg(R_S0) + MENU_CONTEXT_CHOICE));
      KIT_CALL_NOADDR(10, game_data_table0_record);
      kit::reg(R_T0) = kit::reg(R_V0);
      kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
      // The position follows the help panel: its halfwords at +0 and +4 are added and 148 taken
      // off, and for y those at +2 and +6 less 22. Values of 20 and 440 would give x 312.
      kit::reg(R_A1) = kit::sext16(
          kit::sub(kit::add(psp_load_u16(RECORD_MENU_HELP_PANEL + 0), psp_load_u16(RECORD_MENU_HELP_PANEL + 4)), 148) & 0xFFFF);
      kit::reg(R_A2) = kit::sext16(
          kit::sub(kit::add(psp_load_u16(RECORD_MENU_HELP_PANEL + 2), psp_load_u16(RECORD_MENU_HELP_PANEL + 6)), 22) & 0xFFFF);
      kit::reg(R_A3) = FORMAT_ONE_STRING;
      KIT_CALL_NOADDR(11, text_printf_layout);
    }
  }
  if (kit::reg(R_S1) == RECORD_STATE_CHOOSE_RECEIVER) {
    // The panel flag is set before its drawer is called, and this state leaves without the side
    // note.
    psp_store_u8(kit::reg(R_S0) + MENU_CONTEXT_FLAG_PANEL, 1);
    kit::reg(R_A0) = kit::reg(R_S0);
    KIT_CALL_NOADDR(12, menu_flag_panel_draw);
    goto out;
  }
  // States above 10 end with the list, so the side note below belongs to states 1 to 9.
  if (kit::reg(R_S1) > RECORD_STATE_CHOOSE_RECEIVER) goto out;
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = 312;
  kit::reg(R_A2) = 136;
  kit::reg(R_A3) = 160;
  kit::reg(R_T0) = 32;
  kit::reg(R_T1) = 255;
  KIT_CALL_NOADDR(13, ui_text_draw_style158);
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  kit::reg(R_A1) = 14;
  kit::reg(R_A2) = 14;
  KIT_CALL_NOADDR(14, text_set_attr_pair);
  kit::reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
  kit::reg(R_A1) = psp_load_u16(SIDE_NOTE_MSG_ID);
  KIT_CALL_NOADDR(15, lobby_task::lobby_msg_text);
  kit::reg(R_T1) = kit::reg(R_V0);
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  // The text starts at 322, 146, ten past the 312 and 136 given to the box drawer on both axes.
  kit::reg(R_A1) = 322;
  kit::reg(R_A2) = 146;
  kit::reg(R_A3) = 0;
  kit::reg(R_T0) = FORMAT_ONE_STRING;
  // The return address 0x088392dc is the call address plus 8, past the MIPS delay slot, and is
  // registered as a resume entry above; the two have to stay in step.
  KIT_CALL(0x088392d4, text_printf_layout_attr);  // returns into the shared return
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

constexpr u32 SETTINGS_MESSAGE_FORMAT = 64;       // game-data table 18 records
constexpr u32 SETTINGS_REASON_NO_DATA = 67;
constexpr u32 SETTINGS_REASON_NO_SPACE = 69;
constexpr u32 SETTINGS_REASON_BROKEN = 70;
constexpr u32 SETTINGS_HELP_BASE = 9;
constexpr u32 SETTINGS_LINE_CENTRE = 196;
constexpr u32 SETTINGS_CURSOR_X = 146;
constexpr u32 TEXT_ATTR_SETTINGS = 5;
constexpr u32 PAD_RIGHT = 0x0020;
constexpr u32 PAD_LEFT = 0x0080;
constexpr u32 SOUND_MENU_VALUE = 23;

// The frame of lobby_settings_draw: the window box +16, the title +56, the saved registers from
// +88.
constexpr u32 SETTINGS_FRAME = 104;
// The title has the 32 bytes from +56 up to the saved s0 at +88, terminator included.
constexpr u32 SETTINGS_TITLE = 56;

// 0x08839824 lobby_settings_draw: a0 MenuContext; draws the two or three settings with their
// values and the cursor. The context lives in s0, the line in s1 and its text in s2.
constexpr kit::frame_layout LOBBY_SETTINGS_DRAW_FRAME{
    SETTINGS_FRAME, {{R_RA, 100}, {R_S2, 96}, {R_S1, 92}, {R_S0, 88}}};
KIT_BODY(lobby_settings_draw) {
  KIT_ENTER(lobby_settings_draw);
  KIT_FRAME_OPEN(LOBBY_SETTINGS_DRAW_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  // The row count goes into the layout itself before the copy, so the copied box has the right
  // number of lines. Network play drops the third setting.
  psp_store_u16(SETTINGS_LAYOUT_ROWS, lobby_network_play() ? 2 : 3);
  kit::reg(R_A0) = kit::reg(R_SP) + PAGE_BOX;
  kit::reg(R_A1) = SETTINGS_LAYOUT;
  kit::reg(R_A2) = 1;
  kit::reg(R_A3) = 0;
  kit::reg(R_T0) = 0;
  KIT_CALL_NOADDR(1, ui_layout_copy_offset);
  kit::reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
  kit::reg(R_A1) = psp_load_u16(SETTINGS_TITLE_ID);
  KIT_CALL_NOADDR(2, lobby_task::lobby_msg_text);
  kit::reg(R_A2) = kit::reg(R_V0);
  kit::reg(R_A0) = kit::reg(R_SP) + SETTINGS_TITLE;
  kit::reg(R_A1) = SETTINGS_TITLE_FORMAT;
  KIT_CALL_NOADDR(3, sprintf);
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::reg(R_SP) + PAGE_BOX;
  kit::reg(R_A2) = kit::reg(R_SP) + SETTINGS_TITLE;
  // Passes -1 where the menus pass their cursor row; this page draws its own cursor at the end.
  kit::reg(R_A3) = 0xFFFFFFFF;
  kit::reg(R_T0) = 255;
  kit::reg(R_T1) = 1;
  KIT_CALL_NOADDR(4, ui_window_draw_by_kind);
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  kit::reg(R_A1) = TEXT_ATTR_SETTINGS;
  KIT_CALL_NOADDR(5, text_set_attr_302);
  // Each line's value text, centred on the box's x + 196.
  for (kit::reg(R_S1) = 0; kit::reg(R_S1) < (lobby_network_play() ? 2u : 3u); kit::reg(R_S1) += 1) {
    kit::reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
    if (kit::reg(R_S1) == 0)
      kit::reg(R_A1) = psp_load_u16(SETTINGS_VALUE_IDS + 2 * kit::add(kit::sext8(psp_load_u8(kit::reg(R_S0) + MENU_CONTEXT_SETTING_SWITCH)), 3));
    else if (kit::reg(R_S1) == 1)
      kit::reg(R_A1) = psp_load_u16(SETTINGS_VALUE_IDS + 2 * kit::add(kit::sext8(psp_load_u8(kit::reg(R_S0) + MENU_CONTEXT_SETTING_SOUND)), 5));
    else
      kit::reg(R_A1) = psp_load_u16(PARTY_TITLE_FOLDED_ID + 2 * (kit::sext8(psp_load_u8(kit::reg(R_S0) + MENU_CONTEXT_SETTING_DATA)) ^ 1));
    KIT_CALL_NOADDR(6, lobby_task::lobby_msg_text);
    // The width call below replaces v0, so the text pointer is kept in s2 for the print.
    kit::reg(R_S2) = kit::reg(R_V0);
    kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    kit::reg(R_A1) = kit::reg(R_S2);
    KIT_CALL_NOADDR(7, text_string_width);
    // Half of seven times the width is taken off the centre, rounded down. With a box x of 40 and
    // a width of 5, 35 is halved to 17 and the text starts at 40 + 196 - 17 = 219.
    kit::reg(R_A1) = kit::sext16(kit::sub(kit::add(psp_load_u16(kit::reg(R_SP) + PAGE_BOX + 0), SETTINGS_LINE_CENTRE),
                                          kit::sra(kit::mul(7, kit::reg(R_V0)), 1)) &
                                 0xFFFF);
    // y is worked out from the line number each time instead of being carried along: first line
    // plus line times pitch.
    kit::reg(R_A2) = kit::sext16(kit::add(psp_load_u16(kit::reg(R_SP) + PAGE_BOX + UI_LIST_PANEL_FIRST_LINE),
                                          kit::mul(kit::reg(R_S1), psp_load_u16(kit::reg(R_SP) + PAGE_BOX + UI_LIST_PANEL_LINE_PITCH))) &
                                 0xFFFF);
    kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    kit::reg(R_A3) = FORMAT_ONE_STRING;
    kit::reg(R_T0) = kit::reg(R_S2);
    KIT_CALL_NOADDR(8, text_printf);
  }
  kit::reg(R_A0) = kit::reg(R_S0);
  kit::reg(R_A1) = kit::add(psp_load_u16(kit::reg(R_SP) + PAGE_BOX + UI_LIST_PANEL_TEXT_X), SETTINGS_CURSOR_X) & 0xFFFF;
  // The cursor uses the same line formula with the selected row, so it stays level with that row's
  // value.
  kit::reg(R_A2) = kit::add(psp_load_u16(kit::reg(R_SP) + PAGE_BOX + UI_LIST_PANEL_FIRST_LINE),
                            kit::mul(psp_load_u8(kit::reg(R_S0) + MENU_CONTEXT_PAGE_STATE_B),
                                     psp_load_u16(kit::reg(R_SP) + PAGE_BOX + UI_LIST_PANEL_LINE_PITCH))) &
                   0xFFFF;
  kit::reg(R_A3) = 70;
  kit::reg(R_T0) = 240;
  KIT_CALL_NOADDR(9, ui_rotated_sprite_draw);
  KIT_FRAME_RETURN();
}

// The save check's failure reason for a result word, 0 for none.
inline u32 settings_reason(u32 result) {
  // Two result codes share one reason.
  if (result == 0x80110321 || result == 0x80110322) return SETTINGS_REASON_NO_SPACE;
  if (result == 0x80110327) return SETTINGS_REASON_BROKEN;
  if (result == 0x80110326) return SETTINGS_REASON_NO_DATA;
  // Any other code also ends here, and the caller then uses its fixed text in place of a reason
  // record.
  return 0;
}

// 0x08839b30 lobby_settings_step: a0 MenuContext, a1 pad word; edits the settings and runs the
// save check of row 2 by the state word +4636; returns the pad word. The context lives in s0, the
// pad word in s1, the failure reason in s2 and the message format in s3.
constexpr kit::frame_layout LOBBY_SETTINGS_STEP_FRAME{40, {{R_RA, 36}, {R_S3, 32}, {R_S2, 28}, {R_S1, 24}, {R_S0, 20}}};
// The save-check word drives it: 0 edits settings, 1 waits for the save data request, 2 waits for
// the message dialog. Success goes from 1 back to 0, failure goes through 2.
KIT_BODY(lobby_settings_step) {
  KIT_ENTER(lobby_settings_step);
  KIT_FRAME_OPEN(LOBBY_SETTINGS_STEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  kit::reg(R_V1) = psp_load_u32(kit::reg(R_S0) + MENU_CONTEXT_SAVE_CHECK);
  if (kit::reg(R_V1) == 0) {
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_A1) = kit::reg(R_S0) + MENU_CONTEXT_PAGE_STATE_B;
    kit::reg(R_A2) = kit::reg(R_S1);
    // This limit has to match the number of lines lobby_settings_draw shows, or the cursor could
    // stand on a line that is not drawn.
    kit::reg(R_A3) = lobby_network_play() ? 2 : 3;
    KIT_CALL_NOADDR(1, menu_cursor_input);
    psp_store_u16(kit::reg(R_S0) + MENU_CONTEXT_HELP_CODE,
                  psp_load_u8(kit::reg(R_S0) + MENU_CONTEXT_PAGE_STATE_B) + SETTINGS_HELP_BASE);
    if ((kit::reg(R_S1) & (PAD_RIGHT | PAD_LEFT)) == 0) goto done;
    // The row is read again after the cursor routine, so a left or right press applies to the row
    // the cursor is on now.
    kit::reg(R_V1) = psp_load_u8(kit::reg(R_S0) + MENU_CONTEXT_PAGE_STATE_B);
    if (kit::reg(R_V1) == 0) {
      // Flipping the lowest bit works as a switch as long as the value is 0 or 1; the new value is
      // then copied to GameState.
      psp_store_u8(kit::reg(R_S0) + MENU_CONTEXT_SETTING_SWITCH, psp_load_u8(kit::reg(R_S0) + MENU_CONTEXT_SETTING_SWITCH) ^ 1);
      psp_store_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_SETTING_SWITCH,
                   psp_load_u8(kit::reg(R_S0) + MENU_CONTEXT_SETTING_SWITCH));
      KIT_CALL_NOADDR_WITH(2, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_MENU_VALUE, 0, 0, 0, 0, 0, ::kit::stacked(0));
    } else if (kit::reg(R_V1) == 1) {
      kit::reg(R_V1) = psp_load_u8(kit::reg(R_S0) + MENU_CONTEXT_SETTING_SOUND);
      // The value runs through 0, 1 and 2 and wraps: left from 0 gives 2, right from 2 gives 0.
      // When both directions are pressed, left wins.
      if ((kit::reg(R_S1) & PAD_LEFT) != 0)
        kit::reg(R_V1) = kit::reg(R_V1) == 0 ? 2 : kit::reg(R_V1) - 1;
      else
        kit::reg(R_V1) = kit::reg(R_V1) + 1 == 3 ? 0 : kit::reg(R_V1) + 1;
      psp_store_u8(kit::reg(R_S0) + MENU_CONTEXT_SETTING_SOUND, kit::reg(R_V1));
      // GameState holds this setting one higher than the menu, so 0 to 2 is stored as 1 to 3, and
      // the stored form is what sound_mode_set receives.
      psp_store_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_LOBBY_RANK,
                   psp_load_u8(kit::reg(R_S0) + MENU_CONTEXT_SETTING_SOUND) + 1);
      kit::reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
      kit::reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_LOBBY_RANK);
      KIT_CALL_NOADDR(3, sound_mode_set);
      KIT_CALL_NOADDR_WITH(4, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_MENU_VALUE, 0, 0, 0, 0, 0, ::kit::stacked(0));
    } else if (kit::reg(R_V1) == 2) {
      psp_store_u8(kit::reg(R_S0) + MENU_CONTEXT_SETTING_DATA, psp_load_u8(kit::reg(R_S0) + MENU_CONTEXT_SETTING_DATA) ^ 1);
      psp_store_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_INSTALL_DATA_ON,
                   psp_load_u8(kit::reg(R_S0) + MENU_CONTEXT_SETTING_DATA));
      // Only switching the setting on starts the check; switching it off just stores 0.
      if (psp_load_u8(kit::reg(R_S0) + MENU_CONTEXT_SETTING_DATA) != 0) {
        // From the next step on, the nonzero word keeps the cursor and values from changing until
        // the check is over.
        psp_store_u32(kit::reg(R_S0) + MENU_CONTEXT_SAVE_CHECK, 1);
        kit::reg(R_A0) = psp_load_u32(SAVEDATA_SYSTEM_PTR);
        kit::reg(R_A1) = 128;
        kit::reg(R_A2) = 0;
        KIT_CALL_NOADDR(5, resource_block_setup);
        kit::reg(R_A0) = psp_load_u32(SAVEDATA_SYSTEM_PTR);
        KIT_CALL_NOADDR(6, savedata_request_start);
      }
      KIT_CALL_NOADDR_WITH(7, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_MENU_VALUE, 0, 0, 0, 0, 0, ::kit::stacked(0));
    }
    goto done;
  }
  if (kit::reg(R_V1) == 1) {
    // While the request is active the step does nothing but return the pad word, and it looks
    // again on the next call.
    if (psp_load_u8(psp_load_u32(SAVEDATA_SYSTEM_PTR) + SAVE_MANAGER_SAVEDATA_ACTIVE) != 0) goto done;
    kit::reg(R_S2) = psp_load_u32(psp_load_u32(SAVEDATA_SYSTEM_PTR) + SAVE_MANAGER_SAVEDATA_RESULT);
    // A result of 0 is not enough by itself: savedata_request_check must also return nonzero
    // before the setting may stay on.
    if (kit::reg(R_S2) == 0) {
      kit::reg(R_A0) = psp_load_u32(SAVEDATA_SYSTEM_PTR);
      KIT_CALL_NOADDR(8, savedata_request_check);
      if (kit::reg(R_V0) != 0) {
        psp_store_u32(kit::reg(R_S0) + MENU_CONTEXT_SAVE_CHECK, 0);
        kit::reg(R_A0) = psp_load_u32(SAVEDATA_SYSTEM_PTR);
        // Releases the block set up when the check began. The failure path does this only after
        // its dialog has closed.
        KIT_CALL_NOADDR(9, resource_free_by_block);
        goto done;
      }
      // The request succeeded but the check did not, which is reported with the no-data reason.
      kit::reg(R_S2) = SETTINGS_REASON_NO_DATA;
    } else {
      kit::reg(R_S2) = settings_reason(kit::reg(R_S2));
    }
    // The message: table-18 record 64 with the reason's record, or the fixed text.
    kit::reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    kit::reg(R_A1) = SETTINGS_MESSAGE_FORMAT;
    KIT_CALL_NOADDR(10, game_data_table18_record);
    // The next record lookup would overwrite v0, so the format text is kept in s3.
    kit::reg(R_S3) = kit::reg(R_V0);
    // The fixed text is the default, and a nonzero reason replaces it with its own record.
    kit::reg(R_V0) = SETTINGS_NO_REASON;
    if (kit::reg(R_S2) != 0) {
      kit::reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
      kit::reg(R_A1) = kit::reg(R_S2);
      KIT_CALL_NOADDR(11, game_data_table18_record);
    }
    kit::reg(R_A2) = kit::reg(R_V0);
    // The text is built in a global buffer and not in this frame, so it is still there after the
    // step returns and the dialog runs on.
    kit::reg(R_A0) = SETTINGS_MESSAGE;
    kit::reg(R_A1) = kit::reg(R_S3);
    KIT_CALL_NOADDR(12, sprintf);
    kit::reg(R_A0) = psp_load_u32(SAVEDATA_SYSTEM_PTR);
    kit::reg(R_A1) = SETTINGS_MESSAGE;
    KIT_CALL_NOADDR(13, msg_dialog_params_init);
    // The input lock is held for as long as the dialog is up; state 2 clears it.
    psp_store_u8(psp_load_u32(INPUT_SYSTEM_PTR) + INPUT_SYSTEM_LOCK, 1);
    // The setting was switched on before the check, so a failure takes it back in the menu and in
    // GameState alike.
    psp_store_u8(kit::reg(R_S0) + MENU_CONTEXT_SETTING_DATA, 0);
    psp_store_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_INSTALL_DATA_ON, 0);
    psp_store_u32(kit::reg(R_S0) + MENU_CONTEXT_SAVE_CHECK, 2);
    goto done;
  }
  if (kit::reg(R_V1) == 2) {
    // The lock, the state and the block are left as they are until the dialog is no longer active.
    if (psp_load_u8(psp_load_u32(SAVEDATA_SYSTEM_PTR) + SAVE_MANAGER_MSG_ACTIVE) != 0) goto done;
    psp_store_u8(psp_load_u32(INPUT_SYSTEM_PTR) + INPUT_SYSTEM_LOCK, 0);
    psp_store_u32(kit::reg(R_S0) + MENU_CONTEXT_SAVE_CHECK, 0);
    kit::reg(R_A0) = psp_load_u32(SAVEDATA_SYSTEM_PTR);
    KIT_CALL_NOADDR(14, resource_free_by_block);
  }
done:
  // Every path returns the pad word unchanged, even when left or right was used, unlike
  // lobby_menu4_step, which returns 0 for a press it has taken.
  kit::reg(R_V0) = kit::reg(R_S1);
  KIT_FRAME_RETURN();
}

}  // namespace game::eboot
