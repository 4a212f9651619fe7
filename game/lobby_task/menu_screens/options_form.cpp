// The entry screen's options form (screen state 9): six rows (the choice, two switches each with
// its text edited on the on-screen keyboard, the confirm row), the cursor's pulsing row colour,
// and the two keyboard edits that take a text over into the form. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

#include "game_records/eboot/osk_system.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/entry_list_menu.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 PAD_UP = 0x10, PAD_RIGHT = 0x20, PAD_DOWN = 0x40, PAD_LEFT = 0x80, PAD_CROSS = 0x4000;
constexpr u32 PLAIN_COLOUR = 0x8000C040;
// The colour words of the rows in OPTIONS_FORM_ROWS.
constexpr u32 CHOICE_ROW = 80, SWITCH1_ROW = 92, SWITCH2_ROW = 104, TEXT1_ROW = 116, CONFIRM_ROW = 128,
              TEXT2_ROW = 140;
constexpr u32 ROWS[] = {CHOICE_ROW, SWITCH1_ROW, SWITCH2_ROW, TEXT1_ROW, CONFIRM_ROW, TEXT2_ROW};
// The form states: the row under the cursor.
constexpr u32 CHOICE = 0, SWITCH1 = 1, TEXT1 = 2, KEYBOARD1 = 3, SWITCH2 = 4, TEXT2 = 5, KEYBOARD2 = 6,
              CONFIRM = 7, FORM_STATES = 8;
constexpr u32 MODE_SINGLE_GROUP = 5;
constexpr u32 SOUND_CHOSEN = 0, SOUND_CURSOR = 1, SOUND_OPEN = 6;
constexpr u32 TEXT1_MISSING = 2, TEXT2_MISSING = 3;  // lobby_post_msg's notices
constexpr u32 TEXT1_BYTES = 18, TEXT2_BYTES = 66;
constexpr u32 KEYBOARD_MODE = 2, KEYBOARD_LINES = 1;
constexpr u32 TEXT1_CHARS = 9, TEXT2_CHARS = 31;
constexpr u32 FILTER_REPLACE = 1;

u32 form(u32 offset) { return kit::add(reg(R_S3), offset); }
u32 form_byte(u32 offset) { return psp_load_u8(form(offset)); }
void set_form_state(u32 state) { psp_store_u8(form(ENTRY_LIST_MENU_FORM_ROW_STATE), state); }
void row_colour(u32 row, u32 colour) { psp_store_u32(OPTIONS_FORM_ROWS + row, colour); }
u32 choice_max() { return psp_load_u8(form(ENTRY_LIST_MENU_LIST_SET)) == MODE_SINGLE_GROUP ? 1 : 3; }
bool text_empty(u32 field) { return psp_load_u16(form(field)) == 0; }

}  // namespace

// The cursor leaves the row for `state`: the cursor sound, the row's plain colour.
#define FORM_LEAVE(n, row, state)                                                            \
  do {                                                                                       \
    KIT_CALL_NOADDR_WITH(n, lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), SOUND_CURSOR); \
    row_colour((row), PLAIN_COLOUR);                                                         \
    set_form_state(state);                                                                   \
    goto plain_exit;                                                                         \
  } while (0)

// 0x09a88b40 options_form_step: a0 = the EntryListMenu. One frame of the form; v0 = 1 on the
// frame it is confirmed. The row handlers (the states' table) run with s3 the screen, s2 the
// pad, s1 the highlight colour, s0 the row records and a1 = 1, and leave through 0x09a891b8 (v0
// = 0) or the epilogue 0x09a891bc. 32-byte frame: s0 +12, s1 +16, s2 +20, s3 +24, ra +28 (the
// offsets are ours).
constexpr kit::frame_layout OPTIONS_FORM_STEP_FRAME{
    32, {{R_S0, 12}, {R_S1, 16}, {R_S2, 20}, {R_S3, 24}, {R_RA, 28}}};
KIT_ENTRIES(options_form_step, inner(0x09a88c18), inner(0x09a88d24), inner(0x09a88dd4), inner(0x09a88e74),
            inner(0x09a88ea8), inner(0x09a88f68), inner(0x09a89008), inner(0x09a8904c), inner(0x09a891b8),
            inner(0x09a891bc));
KIT_BODY(options_form_step) {
  KIT_BEGIN(options_form_step);
  KIT_FRAME_OPEN(OPTIONS_FORM_STEP_FRAME);
  reg(R_S3) = reg(R_A0);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(1, eboot::buttons_unless_blocked);
  reg(R_S2) = reg(R_V0) & 0xFFFF;
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  KIT_CALL_NOADDR(2, eboot::ui_highlight_colour);
  reg(R_S1) = reg(R_V0);
  reg(R_S0) = OPTIONS_FORM_ROWS;
  {
    const u32 step = kit::sext8(form_byte(ENTRY_LIST_MENU_HOST_STEP));
    if (step == 0) {
      for (u32 row : ROWS) row_colour(row, PLAIN_COLOUR);
      set_form_state(CHOICE);
      psp_store_u8(form(ENTRY_LIST_MENU_SELECTOR), choice_max());
      psp_store_u8(form(ENTRY_LIST_MENU_HOST_STEP), 1);
      goto plain_exit;
    }
    if (step != 1) goto plain_exit;
    const u32 state = kit::sext8(form_byte(ENTRY_LIST_MENU_FORM_ROW_STATE));
    if (state >= FORM_STATES) goto plain_exit;
    reg(R_A1) = 1;
    KIT_JUMP(psp_load_u32(OPTIONS_FORM_CASES + 4 * state));
  }

  KIT_LABEL(0x09a88c18);  // the choice row
  if ((reg(R_S2) & PAD_UP) != 0) FORM_LEAVE(3, CHOICE_ROW, CONFIRM);
  if ((reg(R_S2) & PAD_DOWN) != 0) FORM_LEAVE(4, CHOICE_ROW, SWITCH1);
  if ((reg(R_S2) & PAD_LEFT) != 0) {
    const u32 choice = kit::sub(kit::sext8(form_byte(ENTRY_LIST_MENU_SELECTOR)), 1);
    psp_store_u8(form(ENTRY_LIST_MENU_SELECTOR), kit::slt(choice, 0) != 0 ? choice_max() : choice);
    KIT_CALL_NOADDR_WITH(5, lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), SOUND_CURSOR);
  } else if ((reg(R_S2) & PAD_RIGHT) != 0) {
    const u32 choice = kit::add(kit::sext8(form_byte(ENTRY_LIST_MENU_SELECTOR)), 1);
    psp_store_u8(form(ENTRY_LIST_MENU_SELECTOR), kit::slt(choice_max(), choice) != 0 ? 0 : choice);
    KIT_CALL_NOADDR_WITH(6, lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), SOUND_CURSOR);
  }
  row_colour(CHOICE_ROW, reg(R_S1));
  goto plain_exit;

  KIT_LABEL(0x09a88d24);  // the first switch
  if ((reg(R_S2) & PAD_UP) != 0) FORM_LEAVE(7, SWITCH1_ROW, CHOICE);
  if ((reg(R_S2) & PAD_DOWN) != 0) FORM_LEAVE(8, SWITCH1_ROW, form_byte(ENTRY_LIST_MENU_SELECTOR_TEXT) != 0 ? TEXT1 : SWITCH2);
  if ((reg(R_S2) & (PAD_LEFT | PAD_RIGHT)) != 0) {
    KIT_CALL_NOADDR_WITH(9, lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), SOUND_CURSOR);
    psp_store_u8(form(ENTRY_LIST_MENU_SELECTOR_TEXT), form_byte(ENTRY_LIST_MENU_SELECTOR_TEXT) ^ 1);
  }
  row_colour(SWITCH1_ROW, reg(R_S1));
  goto plain_exit;

  KIT_LABEL(0x09a88dd4);  // the first text
  if ((reg(R_S2) & PAD_UP) != 0) FORM_LEAVE(10, TEXT1_ROW, SWITCH1);
  if ((reg(R_S2) & PAD_DOWN) != 0) FORM_LEAVE(11, TEXT1_ROW, SWITCH2);
  if ((reg(R_S2) & PAD_CROSS) != 0) {
    psp_store_u8(form(ENTRY_LIST_MENU_EDIT_STEP), 0);
    set_form_state(KEYBOARD1);
    KIT_CALL_NOADDR_WITH(12, lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), SOUND_OPEN);
  }
  row_colour(TEXT1_ROW, reg(R_S1));
  goto plain_exit;

  KIT_LABEL(0x09a88e74);  // the first text on the keyboard
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = form(ENTRY_LIST_MENU_TEXT_INPUT);
  KIT_CALL_NOADDR(13, options_text1_edit);
  if (reg(R_V0) == 1) set_form_state(TEXT1);
  row_colour(TEXT1_ROW, reg(R_S1));
  goto plain_exit;

  KIT_LABEL(0x09a88ea8);  // the second switch
  if ((reg(R_S2) & PAD_UP) != 0) FORM_LEAVE(14, SWITCH2_ROW, form_byte(ENTRY_LIST_MENU_SELECTOR_TEXT) != 0 ? TEXT1 : SWITCH1);
  if ((reg(R_S2) & PAD_DOWN) != 0) FORM_LEAVE(15, SWITCH2_ROW, form_byte(ENTRY_LIST_MENU_SELECTOR_INFO) != 0 ? TEXT2 : CONFIRM);
  if ((reg(R_S2) & (PAD_LEFT | PAD_RIGHT)) != 0) {
    KIT_CALL_NOADDR_WITH(16, lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), SOUND_CURSOR);
    psp_store_u8(form(ENTRY_LIST_MENU_SELECTOR_INFO), form_byte(ENTRY_LIST_MENU_SELECTOR_INFO) ^ 1);
  }
  row_colour(SWITCH2_ROW, reg(R_S1));
  goto plain_exit;

  KIT_LABEL(0x09a88f68);  // the second text
  if ((reg(R_S2) & PAD_UP) != 0) FORM_LEAVE(17, TEXT2_ROW, SWITCH2);
  if ((reg(R_S2) & PAD_DOWN) != 0) FORM_LEAVE(18, TEXT2_ROW, CONFIRM);
  if ((reg(R_S2) & PAD_CROSS) != 0) {
    psp_store_u8(form(ENTRY_LIST_MENU_EDIT_STEP), 0);
    set_form_state(KEYBOARD2);
    KIT_CALL_NOADDR_WITH(19, lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), SOUND_OPEN);
  }
  row_colour(TEXT2_ROW, reg(R_S1));
  goto plain_exit;

  KIT_LABEL(0x09a89008);  // the second text on the keyboard, screened when taken over
  reg(R_A0) = reg(R_S3);
  reg(R_A1) = form(ENTRY_LIST_MENU_INFO_INPUT);
  KIT_CALL_NOADDR(20, options_text2_edit);
  if (reg(R_V0) == 1) {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = form(ENTRY_LIST_MENU_INFO);
    reg(R_A2) = FILTER_REPLACE;
    KIT_CALL_NOADDR(21, eboot::text_word_filter);
    set_form_state(TEXT2);
  }
  row_colour(TEXT2_ROW, reg(R_S1));
  goto plain_exit;

  KIT_LABEL(0x09a8904c);  // the confirm row: every switched-on text must be filled in
  if ((reg(R_S2) & PAD_UP) != 0) FORM_LEAVE(22, CONFIRM_ROW, form_byte(ENTRY_LIST_MENU_SELECTOR_INFO) != 0 ? TEXT2 : SWITCH2);
  if ((reg(R_S2) & PAD_DOWN) != 0) FORM_LEAVE(23, CONFIRM_ROW, CHOICE);
  if ((reg(R_S2) & PAD_CROSS) == 0) {
    row_colour(CONFIRM_ROW, reg(R_S1));
    goto plain_exit;
  }
  if (form_byte(ENTRY_LIST_MENU_SELECTOR_TEXT) != 0 && text_empty(ENTRY_LIST_MENU_TEXT)) {
    reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
    reg(R_A1) = TEXT1_MISSING;
    KIT_CALL_NOADDR(24, lobby_post_msg_throttled);
    if (reg(R_V0) == 1 && form_byte(ENTRY_LIST_MENU_SELECTOR_INFO) != 0 && text_empty(ENTRY_LIST_MENU_INFO)) {
      reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
      reg(R_A1) = TEXT2_MISSING;
      KIT_CALL_NOADDR(25, lobby_post_msg);
    }
    goto plain_exit;
  }
  if (form_byte(ENTRY_LIST_MENU_SELECTOR_INFO) != 0 && text_empty(ENTRY_LIST_MENU_INFO)) {
    reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
    reg(R_A1) = TEXT2_MISSING;
    KIT_CALL_NOADDR(26, lobby_post_msg_throttled);
    goto plain_exit;
  }
  if (form_byte(ENTRY_LIST_MENU_SELECTOR_TEXT) == 0) {
    reg(R_A0) = form(ENTRY_LIST_MENU_TEXT);
    reg(R_A1) = 0;
    reg(R_A2) = TEXT1_BYTES;
    KIT_CALL_NOADDR(27, eboot::memset);
  }
  if (form_byte(ENTRY_LIST_MENU_SELECTOR_INFO) == 0) {
    reg(R_A0) = form(ENTRY_LIST_MENU_INFO);
    reg(R_A1) = 0;
    reg(R_A2) = TEXT2_BYTES;
    KIT_CALL_NOADDR(28, eboot::memset);
  }
  psp_store_u8(form(ENTRY_LIST_MENU_HOST_STEP), 0);
  KIT_CALL_NOADDR_WITH(29, lobby_menu_sound, psp_load_u32(LOBBY_OBJECT_PTR), SOUND_CHOSEN);
  reg(R_V0) = 1;
  goto epilogue;

plain_exit:
  KIT_LABEL(0x09a891b8);
  reg(R_V0) = 0;
epilogue:
  KIT_LABEL(0x09a891bc);
  KIT_FRAME_RETURN();
  KIT_END();
}

// A keyboard edit of a form text, by the edit step +104: 0 opens the keyboard on the text, 1
// waits until it has closed, 2 takes its output over (the field cleared first, at most the
// field's characters copied, so that a keyboard that leaves no terminator cannot write past it)
// and answers 1. a0 = the EntryListMenu, a1 = the keyboard's output buffer. 16-byte frame: s0 +4
// the screen, s1 +8 the buffer, ra +12 (the offsets are ours).
constexpr kit::frame_layout OPTIONS_TEXT_EDIT_FRAME{16, {{R_S0, 4}, {R_S1, 8}, {R_RA, 12}}};
#define OPTIONS_TEXT_EDIT(F, FIELD, BYTES, CHARS)                                   \
  KIT_ENTRIES(F);                                                                   \
  KIT_BODY(F) {                                                                     \
    KIT_BEGIN(F);                                                                   \
    KIT_FRAME_OPEN(OPTIONS_TEXT_EDIT_FRAME);                                        \
    reg(R_S0) = reg(R_A0);                                                          \
    reg(R_S1) = reg(R_A1);                                                          \
    reg(R_V0) = 0;                                                                  \
    if (kit::sext8(psp_load_u8(reg(R_S0) + ENTRY_LIST_MENU_EDIT_STEP)) == 0) {      \
      reg(R_A0) = psp_load_u32(OSK_SYSTEM_PTR);                                     \
      reg(R_A1) = KEYBOARD_MODE;                                                    \
      reg(R_A2) = 0;                                                                \
      reg(R_A3) = kit::add(reg(R_S0), FIELD);                                       \
      reg(R_T0) = reg(R_S1);                                                        \
      reg(R_T1) = CHARS;                                                            \
      reg(R_T2) = KEYBOARD_LINES;                                                   \
      KIT_CALL_NOADDR(1, eboot::keyboard_open);                                     \
      psp_store_u8(reg(R_S0) + ENTRY_LIST_MENU_EDIT_STEP, 1);                       \
      reg(R_V0) = 0;                                                                \
    } else if (kit::sext8(psp_load_u8(reg(R_S0) + ENTRY_LIST_MENU_EDIT_STEP)) == 1) { \
      if (psp_load_u8(psp_load_u32(OSK_SYSTEM_PTR) + OSK_SYSTEM_ACTIVE) == 0)              \
        psp_store_u8(reg(R_S0) + ENTRY_LIST_MENU_EDIT_STEP, 2);                     \
    } else if (kit::sext8(psp_load_u8(reg(R_S0) + ENTRY_LIST_MENU_EDIT_STEP)) == 2) { \
      reg(R_A0) = kit::add(reg(R_S0), FIELD);                                       \
      reg(R_A1) = 0;                                                                \
      reg(R_A2) = BYTES;                                                            \
      KIT_CALL_NOADDR(2, eboot::memset);                                            \
      reg(R_A1) = reg(R_S1);                                                        \
      KIT_CALL_NOADDR(3, eboot::wide_string_length);                                \
      reg(R_A2) = kit::mul(2, reg(R_V0) < (BYTES) / 2 ? reg(R_V0) : (BYTES) / 2);   \
      reg(R_A0) = kit::add(reg(R_S0), FIELD);                                       \
      reg(R_A1) = reg(R_S1);                                                        \
      KIT_CALL_NOADDR(4, eboot::memcpy);                                            \
      psp_store_u8(reg(R_S0) + ENTRY_LIST_MENU_EDIT_STEP, 0);                       \
      reg(R_V0) = 1;                                                                \
    }                                                                               \
    KIT_FRAME_RETURN();                                                             \
    KIT_END();                                                                      \
  }

// 0x09a891d8 options_text1_edit: the first text (+4, 9 characters).
OPTIONS_TEXT_EDIT(options_text1_edit, ENTRY_LIST_MENU_TEXT, TEXT1_BYTES, TEXT1_CHARS)

// 0x09a892b0 options_text2_edit: the second text (+22, 31 characters).
OPTIONS_TEXT_EDIT(options_text2_edit, ENTRY_LIST_MENU_INFO, TEXT2_BYTES, TEXT2_CHARS)

}  // namespace game::lobby_task
