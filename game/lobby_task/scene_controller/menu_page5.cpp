// Page 5 of the lobby menu screen: the action choice over the dimmed top menu, then the list of
// roster records with the record's panel, the note box and a help line (or the entry view, or
// the text panel from step 20 on). Draw-only. Main thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/eboot/ui_drawing/lobby_menu.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/ui_list_panel.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/roster_record.h"
#include "game_records/lobby_task/lobby_menu_screen.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {
namespace {

constexpr u32 TEMPLATE_SIZE = 20;
constexpr u32 TEMPLATE_ROWS = 10;    // u16 of a UiListPanelTemplate
constexpr u32 TEMPLATE_COLOUR = 16;  // u32 of a UiListPanelTemplate
// Matched by equality, so only step 10 leaves the list undrawn; steps 11 to 19 draw it again.
constexpr u32 STEP_QUIET = 10;
constexpr u32 STEP_DIMMED = 2;
constexpr u32 STEP_TEXT_PANEL = 20;
constexpr u32 PANEL_KIND = 24;  // the text panel of the late steps: kind 24 with its flags 24
constexpr u32 TEXT_ATTR_LOCKED = 9;
constexpr u32 OPAQUE = 255;
constexpr u32 HELP_NEW = 17, HELP_NONE_FREE = 19, HELP_LOCKED_NEW = 16, HELP_LOCKED_OTHER = 15, HELP_LIST_NEW = 20,
              HELP_LIST_OTHER = 21;

// The frame: s0 (the screen) .. s4 at +12 .. +28, ra at +32, the window at +36, the template's
// copy at +76.
constexpr u32 WINDOW = 36;
// The copy's 20 bytes fill +76 to +95, the very end of the 96-byte frame, and the window has the
// 40 bytes before it. A larger template or window needs a larger frame.
constexpr u32 COPY = 76;

// Widens a signed byte, so 0xFF becomes 0xFFFFFFFF. The result is a u32, which is why order tests
// on it go through kit::slt; a plain < would rank -1 above every step.
u32 screen_s8(u32 field) { return kit::sext8(psp_load_u8(reg(R_S0) + field)); }
u32 window_half(u32 h) { return kit::sext16(psp_load_u16(reg(R_SP) + WINDOW + h)); }
bool locked() { return (psp_load_u8(reg(R_S0) + LOBBY_MENU_SCREEN_FLAGS) & LOBBY_MENU_SCREEN_LIST_LOCKED) != 0; }
// Turns a list row into a record address through the screen's row map: if row 0 holds 4, the
// result is roster record 4, not record 0.
u32 listed(u32 row) {
  return game_state() + GAME_STATE_ROSTER_RECORDS +
         ROSTER_RECORD_SIZE * kit::sext8(psp_load_u8(reg(R_S0) + LOBBY_MENU_SCREEN_ROW_RECORDS + row));
}
// A state byte of zero marks a free record. Saved records start at their own offset but use the
// same stride as the roster records.
bool saved_record_free(u32 index) {
  return psp_load_u8(game_state() + GAME_STATE_SAVED_RECORDS + ROSTER_RECORD_SIZE * index + ROSTER_RECORD_STATE) == 0;
}

}  // namespace

// 0x09a6b498 lobby_menu_page5_draw: a0 the screen. The row loops keep the row in s1, y in s2, x
// in s3 and the row's attribute (or the list title) in s4; the free-record searches keep the
// record index in v1; the help line takes its index in a1.
constexpr kit::frame_layout LOBBY_MENU_PAGE5_DRAW_FRAME{
    96, {{R_RA, 32}, {R_S4, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
// Each inner address here has its KIT_LABEL in the body below, so the two sets have to be changed
// together.
KIT_ENTRIES(lobby_menu_page5_draw, inner(0x09a6b514), inner(0x09a6b538), inner(0x09a6b58c), inner(0x09a6b5f0),
            inner(0x09a6b65c), inner(0x09a6b670), inner(0x09a6b8b8), inner(0x09a6b938), inner(0x09a6ba18),
            inner(0x09a6ba1c));
KIT_BODY(lobby_menu_page5_draw) {
  KIT_BEGIN(lobby_menu_page5_draw);
  KIT_FRAME_OPEN(LOBBY_MENU_PAGE5_DRAW_FRAME);
  // The helpers above read the screen through s0, so this has to come before the first of them is
  // used.
  reg(R_S0) = reg(R_A0);
  if (screen_s8(LOBBY_MENU_SCREEN_PAGE_STEP) != 0) goto later_steps;
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(1, lobby_menu_top_draw);
  // The window filled here on the stack supplies the text position and line pitch read below, so
  // the rows follow the layout rather than fixed coordinates.
  reg(R_A0) = kit::add(reg(R_SP), WINDOW);
  reg(R_A1) = ACTION_TEMPLATE;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(2, eboot::ui_layout_copy_offset);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = kit::add(reg(R_SP), WINDOW);
  reg(R_A2) = 0;
  reg(R_A3) = screen_s8(LOBBY_MENU_SCREEN_CHOICE);
  reg(R_T0) = OPAQUE;
  reg(R_T1) = 0;
  KIT_CALL_NOADDR(3, eboot::ui_window_draw);
  reg(R_S2) = window_half(UI_LIST_PANEL_FIRST_LINE);
  reg(R_S3) = window_half(UI_LIST_PANEL_TEXT_X);
  reg(R_S1) = 0;
action_row:
  KIT_LABEL(0x09a6b514);  // an action row's attribute: row 0 unusable without a free record
  reg(R_S4) = 0;
  // Only row 0 depends on a free record; row 1 goes straight to printing with attribute 0.
  if (reg(R_S1) != 0) goto print_action;
  reg(R_V1) = 0;
row_search:
  KIT_LABEL(0x09a6b538);
  if (saved_record_free(reg(R_V1))) goto print_action;
  reg(R_V1) = kit::add(reg(R_V1), 1);
  // The search stops at the first free record with s4 still 0. The locked attribute is reached
  // only when every saved record is in use.
  if (reg(R_V1) < SAVED_RECORDS) goto row_search;
  reg(R_S4) = TEXT_ATTR_LOCKED;
print_action:
  KIT_LABEL(0x09a6b58c);
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
  // The same id table is indexed by row here and by the choice for the list's title, so an
  // action's label and the title of its list are one text.
  reg(R_A1) = psp_load_u16(VARIANTS_JOIN + 2 * reg(R_S1));
  KIT_CALL_NOADDR(4, lobby_msg_text);
  reg(R_T0) = reg(R_V0);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = reg(R_S3);
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = reg(R_S4);
  KIT_CALL_NOADDR(5, eboot::text_printf_attr);
  // Moves y down one pitch and keeps it a signed 16-bit value: 40 with a pitch of 16 gives 56 for
  // the second row.
  reg(R_S2) = kit::sext16(kit::add(reg(R_S2), psp_load_u16(reg(R_SP) + WINDOW + UI_LIST_PANEL_LINE_PITCH)));
  reg(R_S1) = kit::add(reg(R_S1), 1);
  if (reg(R_S1) < 2) goto action_row;
  if (screen_s8(LOBBY_MENU_SCREEN_CHOICE) != 0) {
    reg(R_A1) = kit::add(screen_s8(LOBBY_MENU_SCREEN_CHOICE), HELP_NEW);
    goto action_help;
  }
  // The records are searched again because s4 no longer tells the result: row 1 has reset it to 0.
  reg(R_V1) = 0;
help_search:
  KIT_LABEL(0x09a6b5f0);
  reg(R_A1) = HELP_NEW;
  if (saved_record_free(reg(R_V1))) goto action_help;
  reg(R_V1) = kit::add(reg(R_V1), 1);
  if (reg(R_V1) < SAVED_RECORDS) goto help_search;
  reg(R_A1) = HELP_NONE_FREE;
action_help:
  KIT_LABEL(0x09a6b65c);  // the help line of index a1, layout 0
  reg(R_A0) = reg(R_S0);
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(6, lobby_menu_help_draw);
  goto exit;

later_steps:
  KIT_LABEL(0x09a6b670);
  // Tested before the quiet step, so an entry view is drawn on every non-zero step, step 10
  // included.
  if (psp_load_u8(reg(R_S0) + LOBBY_MENU_SCREEN_ENTRY_VIEW) != 0) {
    reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
    reg(R_A1) = psp_load_u16(screen_s8(LOBBY_MENU_SCREEN_CHOICE) != 0 ? ENTRY_TITLE_ID_ACTION : ENTRY_TITLE_ID_NONE);
    KIT_CALL_NOADDR(7, lobby_msg_text);
    reg(R_A2) = reg(R_V0);
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = ENTRY_TITLE_LINE;
    reg(R_A3) = OPAQUE;
    KIT_CALL_NOADDR(8, eboot::ui_text_line_draw);
    reg(R_A0) = game_state();
    reg(R_A1) = psp_load_u16(CHOICE_RECORD_IDS + 2 * screen_s8(LOBBY_MENU_SCREEN_ENTRY_INDEX));
    KIT_CALL_NOADDR(9, eboot::game_data_table0_record);
    // The record's address is the single argument for the format, and it is taken from v0 before
    // the next call can overwrite it.
    reg(R_T0) = reg(R_V0);
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    // The text is placed relative to the title line: a title at 10, 20 puts it at 178, 68.
    reg(R_A1) = kit::sext16(kit::add(psp_load_u16(ENTRY_TITLE_LINE + UI_LIST_PANEL_TEXT_X), 168));
    reg(R_A2) = kit::sext16(kit::add(psp_load_u16(ENTRY_TITLE_LINE + UI_LIST_PANEL_FIRST_LINE), 48));
    reg(R_A3) = FORMAT_ONE_TEXT;
    KIT_CALL_NOADDR(10, eboot::text_printf_layout);
    goto exit;
  }
  if (screen_s8(LOBBY_MENU_SCREEN_PAGE_STEP) == STEP_QUIET) goto exit;
  // The template is copied word by word to the stack so that the row count and colour can be
  // changed for this draw while the shared template stays as it was.
  for (u32 i = 0; i < TEMPLATE_SIZE; i += 4) psp_store_u32(reg(R_SP) + COPY + i, psp_load_u32(LIST_TEMPLATE + i));
  psp_store_u16(reg(R_SP) + COPY + TEMPLATE_ROWS, screen_s8(LOBBY_MENU_SCREEN_ROW_COUNT));
  // The step is compared as signed: 2 and above dim the window, while 0x80 counts as -128 and
  // keeps the template's colour. A locked list is dimmed on any step.
  if (kit::slt(screen_s8(LOBBY_MENU_SCREEN_PAGE_STEP), STEP_DIMMED) == 0 || locked()) {
    psp_store_u32(reg(R_SP) + COPY + TEMPLATE_COLOUR, UI_WINDOW_COLOUR_DIMMED);
  }
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
  reg(R_A1) = psp_load_u16(VARIANTS_JOIN + 2 * screen_s8(LOBBY_MENU_SCREEN_CHOICE));
  KIT_CALL_NOADDR(11, lobby_msg_text);
  // The title stays in s4 because the layout, the centring and the window draw all need it, with
  // calls in between.
  reg(R_S4) = reg(R_V0);
  reg(R_A0) = kit::add(reg(R_SP), WINDOW);
  reg(R_A1) = kit::add(reg(R_SP), COPY);
  reg(R_A2) = reg(R_S4);
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(12, eboot::ui_layout_copy_offset);
  reg(R_A0) = game_state();
  reg(R_A1) = reg(R_S4);
  // The centre is the window's x plus half its width, 100 + 60 / 2 = 130 for example, so the
  // layout call has to have filled the window first.
  reg(R_A2) = kit::add(psp_load_u16(reg(R_SP) + WINDOW + UI_LIST_PANEL_X),
                       kit::srl(psp_load_u16(reg(R_SP) + WINDOW + UI_LIST_PANEL_WIDTH), 1));
  reg(R_A3) = 14;
  KIT_CALL_NOADDR(13, eboot::text_centred_x);
  // Stored before the window is drawn, since the draw receives this window together with the
  // title.
  psp_store_u16(reg(R_SP) + WINDOW + UI_LIST_PANEL_TITLE_X, reg(R_V0));
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = kit::add(reg(R_SP), WINDOW);
  reg(R_A2) = reg(R_S4);
  reg(R_A3) = screen_s8(LOBBY_MENU_SCREEN_LIST_CURSOR);
  reg(R_T0) = OPAQUE;
  reg(R_T1) = 0;
  KIT_CALL_NOADDR(14, eboot::ui_window_draw);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  // Set once for the whole list, because the text_printf calls in the row loop pass no attribute,
  // unlike the action rows above.
  reg(R_A1) = locked() ? TEXT_ATTR_LOCKED : 0;
  KIT_CALL_NOADDR(15, eboot::text_set_attr_302);
  reg(R_S2) = window_half(UI_LIST_PANEL_FIRST_LINE);
  reg(R_S3) = window_half(UI_LIST_PANEL_TEXT_X);
  reg(R_S1) = 0;
  // The loop tests its count at the bottom, so a zero or negative count must be skipped here or
  // one row would still be printed.
  if (kit::slt(0, screen_s8(LOBBY_MENU_SCREEN_ROW_COUNT)) == 0) goto after_list;
list_row:
  KIT_LABEL(0x09a6b8b8);  // one listed record's kind name
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
  // Two lookups: the row gives a record, and the record's unsigned name number gives the message
  // id.
  reg(R_A1) = psp_load_u16(LOBBY_NAME_IDS + 2 * psp_load_u8(listed(reg(R_S1)) + ROSTER_RECORD_NAME_NUMBER));
  KIT_CALL_NOADDR(16, lobby_msg_text);
  reg(R_A3) = reg(R_V0);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = reg(R_S3);
  reg(R_A2) = reg(R_S2);
  KIT_CALL_NOADDR(17, eboot::text_printf);
  reg(R_S2) = kit::sext16(kit::add(reg(R_S2), psp_load_u16(reg(R_SP) + WINDOW + UI_LIST_PANEL_LINE_PITCH)));
  reg(R_S1) = kit::add(reg(R_S1), 1);
  if (kit::slt(reg(R_S1), screen_s8(LOBBY_MENU_SCREEN_ROW_COUNT)) != 0) goto list_row;
after_list:
  KIT_LABEL(0x09a6b938);  // the record under the cursor, the note, the help
  reg(R_A0) = reg(R_S0);
  // The cursor is a row, so it passes through the row map too. This runs even for an empty list
  // and then uses whatever record the map holds at the cursor.
  reg(R_A1) = listed(screen_s8(LOBBY_MENU_SCREEN_LIST_CURSOR));
  KIT_CALL_NOADDR(18, lobby_menu_slot_panel_draw);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(19, lobby_menu_note_draw);
  // The lock is tested first, so a locked list at step 20 still gets its help line and no text
  // panel.
  if (locked()) {
    reg(R_A1) = screen_s8(LOBBY_MENU_SCREEN_CHOICE) != 0 ? HELP_LOCKED_OTHER : HELP_LOCKED_NEW;
  } else if (kit::slt(screen_s8(LOBBY_MENU_SCREEN_PAGE_STEP), STEP_TEXT_PANEL) == 0) {
    // From step 20 on the panel takes the place of the help line, hence the jump past the help
    // call.
    reg(R_A0) = psp_load_u32(GAME_SUB_RECORDS_PTR);
    reg(R_A1) = PANEL_KIND;
    reg(R_A2) = PANEL_KIND;
    reg(R_A3) = psp_load_u8(reg(R_S0) + LOBBY_MENU_SCREEN_ENTRY_INDEX);
    KIT_CALL_NOADDR(20, game_sub::lobby_text_panel_build);
    goto exit;
  } else {
    reg(R_A1) = screen_s8(LOBBY_MENU_SCREEN_CHOICE) == 0 ? HELP_LIST_NEW : HELP_LIST_OTHER;
  }
  // Both remaining branches have left the help index in a1, so only the screen and layout 1 are
  // set here.
  reg(R_A0) = reg(R_S0);
  reg(R_A2) = 1;
  KIT_CALL_NOADDR(21, lobby_menu_help_draw);
exit:
  KIT_LABEL(0x09a6ba18);
  // The return address is reloaded on its own because 0x09a6ba1c is an entry too, and the rest of
  // the close starts there.
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a6ba1c);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
