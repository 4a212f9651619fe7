// The record list menu's step: the choice of action (hand over, swap, delete), the picking of
// the records, the yes/no question, the swap and the delete, the choice of the receiving player
// and the wait for the hand-over's result. One guest function: every state's handler is an
// entry inside it, runs in its 272-byte frame with s1 = the MenuContext and s0 = the button
// word, and leaves through the shared returns.
#include "game/kit/prelude.h"

#include "game/eboot/menu_screens/menu_sound.h"
#include "game/eboot/ui_drawing/lobby_menu.h"
#include "game/eboot/ui_drawing/lobby_netlink.h"
#include "game/eboot/ui_drawing/record_list_menu.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/learnt_ability_mask.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/player_record.h"

namespace game::eboot {

using kit::reg;

namespace {
// The state is stepped by arithmetic in places, so the numbers matter: accepting an action adds 1
// to 0, sending adds 1 to 10, and a failed hand-over takes 1 from 11.
constexpr u32 STATE_ACTION = 0, STATE_FIRST_PICK = 1, STATE_SECOND_PICK = 2, STATE_QUESTION = 3, STATE_EDIT = 4,
              STATE_TARGET = 10, STATE_RESULT = 11;
// These are also the cursor rows of the action choice, and HELP_ACTIONS plus the row gives the
// help code: swap is 18 + 1 = 19.
constexpr u32 ACTION_HAND_OVER = 0, ACTION_SWAP = 1, ACTION_DELETE = 2;
constexpr u32 HELP_ACTIONS = 18, HELP_NO_RECORDS = 21, HELP_PICK_HAND_OVER = 32, HELP_PICK_FIRST = 14,
              HELP_PICK_SECOND = 34, HELP_PICK_DELETE = 39, HELP_TARGET = 40, HELP_ASK_SWAP = 15,
              HELP_ASK_DELETE = 31;
// Ready gates all states but the result, handed is raised here when a request is made, and taken
// is only read here, as the answer to that request.
constexpr u32 CHARACTER_READY = 0x4, CHARACTER_HANDED = 0x40, CHARACTER_TAKEN = 0x8;  // of +1556
// A bit of the record's first byte, the same byte whose being zero marks the record empty.
constexpr u32 RECORD_FLAG = 0x2;
// Only the marks of records 0 to 2, the rows of the first tab, are kept in the GameState.
constexpr u32 MARKS_PERSISTED = 3;
constexpr u32 MEMBER_STATE_OUT = 5;
constexpr u32 PLAYER_SLOTS = 4;

// The frame: the sound's stack word at +0, s0 +28 .. s3 +40, ra +44, the swap's locals A and B.
constexpr u32 FRAME = 272, F_S0 = 28, F_RA = 44, F_COPY_A = 48, F_COPY_B = 160;

// Holds only while s1 is the context. The delete path reuses s1 for the record index, so neither
// this nor the helpers built on it may be called there.
u32 context() { return reg(R_S1); }
u32 ctx_u8(u32 field) { return psp_load_u8(context() + field); }
void ctx_set(u32 field, u32 v) { psp_store_u8(context() + field, static_cast<u8>(v)); }
// There is no range check: n has to be below SAVED_RECORDS, and the 255 that stands for "no first
// pick" must not reach it.
u32 record(u32 n) { return game_state() + GAME_STATE_SAVED_RECORDS + kit::mul(ROSTER_RECORD_SIZE, n); }
// Any set bit in the first byte means used, so 0x80, negative once extended, counts as well.
bool record_used(u32 n) { return kit::as_signed(kit::sext8(psp_load_u8(record(n)))) != 0; }
u32 records_in_use() {
  u32 n = 0;
  for (u32 i = 0; i < SAVED_RECORDS; ++i) n += record_used(i) ? 1 : 0;
  return n;
}
u32 character() { return psp_load_u32(context() + MENU_CONTEXT_PLAYER); }
bool linked() { return (psp_load_u32(game_state() + GAME_STATE_FLAGS) & 1) != 0; }
void help(u32 code) { psp_store_u16(context() + MENU_CONTEXT_HELP_CODE, static_cast<u16>(code)); }
// Stores the record's address, not its index, so it has to run again after each change of the
// selected index.
void select_record() {
  psp_store_u32(context() + MENU_CONTEXT_FIRST_RECORD, record(ctx_u8(MENU_CONTEXT_RECORD_SELECTED)));
}
void menu_flags_or(u32 bits) {
  psp_store_u32(context() + MENU_CONTEXT_MENU_FLAGS, psp_load_u32(context() + MENU_CONTEXT_MENU_FLAGS) | bits);
}
// A tab's first record and its rows: 0..2, 3..7, 8..12.
u32 tab_base(u32 tab) { return tab == 0 ? 0 : tab == 1 ? 3 : 8; }
u32 tab_rows(u32 tab) { return tab == 0 ? 3 : 5; }
// The copies of a record in halfwords: t4 = the source, t5 = the destination, t6 = the
// halfwords left of the loop (no call lies inside).
void copy_start(u32 from, u32 to, u32 halfwords) {
  // The pointers stay in t4 and t5 on return, 78 bytes further on after 39 halfwords, and the tail
  // loops carry on from there.
  reg(R_T4) = from;
  reg(R_T5) = to;
  for (u32 k = 0; k < halfwords; ++k) {
    psp_store_u16(reg(R_T5), psp_load_u16(reg(R_T4)));
    reg(R_T4) = kit::add(reg(R_T4), 2);
    reg(R_T5) = kit::add(reg(R_T5), 2);
  }
}
// Everything it needs is in t4, t5 and t6, so a tail loop can be entered at its label with just
// those registers set.
void copy_halfword() {
  psp_store_u16(reg(R_T5), psp_load_u16(reg(R_T4)));
  reg(R_T4) = kit::add(reg(R_T4), 2);
  reg(R_T5) = kit::add(reg(R_T5), 2);
  reg(R_T6) = kit::sub(reg(R_T6), 1);
}
// 39 + 9 + 8 = 56 halfwords, which is 112 bytes. The three counts have to add up to
// ROSTER_RECORD_SIZE, or a swap would leave part of a record behind.
constexpr u32 COPY_HEAD = 39;  // bytes +0 .. +77; then +78 .. +95 (9) and +96 .. +111 (8)
}  // namespace

// One whole-record copy with its two tail loops at the entries T18 and T16.
#define RECORD_COPY(FROM, TO, T18, T16) \
  copy_start((FROM), (TO), COPY_HEAD);  \
  reg(R_T6) = 9;                        \
  do {                                  \
    KIT_LABEL(T18);                     \
    copy_halfword();                    \
  } while (reg(R_T6) != 0);             \
  reg(R_T6) = 8;                        \
  do {                                  \
    KIT_LABEL(T16);                     \
    copy_halfword();                    \
  } while (reg(R_T6) != 0)

// 0x0883bb10 record_list_menu_step: a1 the button word; v0 = the word left for the menu.
constexpr kit::frame_layout RECORD_LIST_MENU_STEP_FRAME{FRAME, {{R_RA, F_RA}}};
// Each address has its KIT_LABEL in the body except 0x0883bdcc, which is the return point of the
// cursor call at 0x0883bdc4: a MIPS jal returns eight bytes on, past its delay slot.
KIT_ENTRIES(record_list_menu_step, inner(0x0883bbec), inner(0x0883bcd8), inner(0x0883bcf0), inner(0x0883bcf4),
            inner(0x0883bd7c), inner(0x0883bd80), inner(0x0883bdb0), inner(0x0883bdcc), inner(0x0883be18),
            inner(0x0883be1c), inner(0x0883c238), inner(0x0883c3c0), inner(0x0883c568), inner(0x0883c594),
            inner(0x0883c5dc), inner(0x0883c748), inner(0x0883c774), inner(0x0883c908), inner(0x0883c934),
            inner(0x0883caf0), inner(0x0883cb1c), inner(0x0883cbd0), inner(0x0883cc78), inner(0x0883cf5c),
            inner(0x0883cfd4), inner(0x0883cfe4), inner(0x0883d014), inner(0x0883d0cc), inner(0x0883d0d0));
// Each call runs the handler of one state, and a state set by a handler takes effect on the next
// call. The result is normally the button word, less a circle that was used up; it is 0 once a
// hand-over is sent or taken, and has circle added after a delete.
KIT_BODY(record_list_menu_step) {
  KIT_BEGIN(record_list_menu_step);
  KIT_FRAME_OPEN(RECORD_LIST_MENU_STEP_FRAME);
  // The caller's s0 to s3 go to +28 to +40 and must be stored before the next two lines overwrite
  // s1 and s0.
  for (int r = R_S0; r <= R_S3; ++r) kit::save(r, F_S0 + 4 * static_cast<u32>(r - R_S0));
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A1);
  // Without the ready bit every state but 0 and 11 falls back to the action choice.
  reg(R_A0) = ctx_u8(MENU_CONTEXT_PAGE_STATE_A);
  if (reg(R_A0) != STATE_ACTION && reg(R_A0) != STATE_RESULT &&
      (psp_load_u32(character() + PLAYER_CHARACTER_MAIN_FLAGS) & CHARACTER_READY) == 0) {
    // The new state is handled in this same call: with cross in the word the ready check below
    // refuses it, otherwise the action cursor runs and renews the help code.
    ctx_set(MENU_CONTEXT_PAGE_STATE_A, STATE_ACTION);
  }
  reg(R_A0) = ctx_u8(MENU_CONTEXT_PAGE_STATE_A);
  if (reg(R_A0) == STATE_RESULT) {
    // send_result expects the character in v0 and the state in a0, which still holds 11 here.
    reg(R_V0) = character();
    goto send_result;
  }
  if (reg(R_A0) == STATE_TARGET) {
    reg(R_S2) = reg(R_S0) & 0xFFFF;
    goto send_target;
  }
  if (reg(R_A0) == STATE_EDIT) {
    reg(R_V1) = ctx_u8(MENU_CONTEXT_PAGE_STATE_B);
    goto edit;
  }
  if (reg(R_A0) == STATE_QUESTION) {
    reg(R_V1) = reg(R_S0) & 0xFFFF;
    goto question;
  }
  if (reg(R_A0) == STATE_SECOND_PICK) {
    // The second pick joins past the load at first_pick, so it has to load the action itself.
    reg(R_V1) = ctx_u8(MENU_CONTEXT_PAGE_STATE_B);
    goto pick;
  }
  if (reg(R_A0) == STATE_FIRST_PICK) goto first_pick;
  // States without a handler, such as 5 to 9 or 12, give the button word back untouched and change
  // nothing.
  if (reg(R_A0) != STATE_ACTION) {
    reg(R_V0) = reg(R_S0);
    goto done;
  }
  if ((reg(R_S0) & PAD_CROSS) == 0) goto action_cursor;
  if ((psp_load_u32(character() + PLAYER_CHARACTER_MAIN_FLAGS) & CHARACTER_READY) == 0) goto refused;

  KIT_LABEL(0x0883bbec);  // record_list_action_accept
  // With no record in use there is nothing to act on, so every action is refused, swap included.
  if (records_in_use() == 0) goto refused;
  if (ctx_u8(MENU_CONTEXT_PAGE_STATE_B) == ACTION_SWAP) {
    ctx_set(MENU_CONTEXT_RECORD_DISPLAY, 2);
    help(HELP_PICK_FIRST);
    // The swap works on the context's marks, so the three kept ones are loaded first; the swap
    // writes them back when it is done.
    for (u32 k = 0; k < MARKS_PERSISTED; ++k) {
      ctx_set(MENU_CONTEXT_RECORD_MARKS + k, psp_load_u8(game_state() + GAME_STATE_RECORD_MARKS + k));
    }
    // t0 starts behind the kept marks and runs to the last record, so marks 3 to 12 start at zero.
    reg(R_T0) = MARKS_PERSISTED;
    do {
      KIT_LABEL(0x0883bcd8);  // the other marks are cleared
      psp_store_u8(context() + MENU_CONTEXT_RECORD_MARKS + reg(R_T0), 0);
      reg(R_T0) = kit::add(reg(R_T0), 1);
    } while (reg(R_T0) < SAVED_RECORDS);
  } else if (ctx_u8(MENU_CONTEXT_PAGE_STATE_B) == ACTION_DELETE) {
    help(HELP_PICK_DELETE);
    ctx_set(MENU_CONTEXT_RECORD_DISPLAY, 4);
  } else if (ctx_u8(MENU_CONTEXT_PAGE_STATE_B) == ACTION_HAND_OVER) {
    help(HELP_PICK_HAND_OVER);
    ctx_set(MENU_CONTEXT_RECORD_DISPLAY, 4);
  }
  KIT_LABEL(0x0883bcf0);
  reg(R_A0) = context();
  KIT_LABEL(0x0883bcf4);  // record_list_enter_pick
  KIT_CALL_NOADDR_WITH(1, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_DONE, 0, 0, 0, 0, 0, ::kit::stacked(0));
  ctx_set(MENU_CONTEXT_PAGE_STATE_A, kit::add(ctx_u8(MENU_CONTEXT_PAGE_STATE_A), 1));
  ctx_set(MENU_CONTEXT_RECORD_ROW, 0);
  // 255 means that no first record has been picked.
  ctx_set(MENU_CONTEXT_RECORD_FIRST_PICK, 255);
  ctx_set(MENU_CONTEXT_RECORD_TAB, 0);
  // Cleared while records are being picked, and set again when circle leads back to the action
  // choice.
  psp_store_u32(context() + MENU_CONTEXT_MENU_FLAGS, psp_load_u32(context() + MENU_CONTEXT_MENU_FLAGS) & ~MENU_FLAG_PAGE_OPENED);
  // Record 0 is row 0 of tab 0, so the row, tab and index agree before the address is taken from
  // the index.
  ctx_set(MENU_CONTEXT_RECORD_SELECTED, 0);
  select_record();
  goto return_buttons;
refused:
  KIT_LABEL(0x0883bd7c);
  reg(R_A0) = context();
  KIT_LABEL(0x0883bd80);  // record_list_deny
  KIT_CALL_NOADDR_WITH(2, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_REFUSED, 0, 0, 0, 0, 0, ::kit::stacked(0));
  goto return_buttons;

action_cursor:
  KIT_LABEL(0x0883bdb0);  // record_list_action_cursor
  reg(R_A0) = context();
  reg(R_A1) = context() + MENU_CONTEXT_PAGE_STATE_B;
  reg(R_A2) = reg(R_S0);
  reg(R_A3) = 3;
  KIT_CALL(0x0883bdc4, menu_cursor_input);
  // Read after the cursor call, so the code fits the row just moved to: row 2 gives 20. With no
  // records it is 21 on whichever row.
  help(records_in_use() == 0 ? HELP_NO_RECORDS : kit::add(ctx_u8(MENU_CONTEXT_PAGE_STATE_B), HELP_ACTIONS));
  goto return_buttons;

first_pick:
  KIT_LABEL(0x0883be18);
  reg(R_V1) = ctx_u8(MENU_CONTEXT_PAGE_STATE_B);
pick:
  KIT_LABEL(0x0883be1c);  // record_list_state_pick: v1 = the action
  // The help code is written on each pick step, which also replaces the question's code once a
  // "no" has led back here.
  if (reg(R_V1) == ACTION_HAND_OVER) {
    help(HELP_PICK_HAND_OVER);
  } else if (reg(R_V1) == ACTION_SWAP) {
    help(ctx_u8(MENU_CONTEXT_PAGE_STATE_A) == STATE_FIRST_PICK ? HELP_PICK_FIRST : HELP_PICK_SECOND);
  } else if (reg(R_V1) == ACTION_DELETE) {
    help(HELP_PICK_DELETE);
  }
  // Cross comes first and returns, so a direction or circle in the same word has no effect on the
  // pick.
  if ((reg(R_S0) & PAD_CROSS) != 0) {
    // Both indices go into saved registers, which keep their values over calls.
    reg(R_S2) = ctx_u8(MENU_CONTEXT_RECORD_SELECTED);
    reg(R_S3) = ctx_u8(MENU_CONTEXT_RECORD_FIRST_PICK);
    if (reg(R_V1) == ACTION_HAND_OVER) {
      if (record_used(reg(R_S2))) {
        ctx_set(MENU_CONTEXT_PAGE_STATE_A, STATE_TARGET);
        help(HELP_TARGET);
        KIT_CALL_NOADDR_WITH(3, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_DONE, 0, 0, 0, 0, 0, ::kit::stacked(0));
      } else {
        KIT_CALL_NOADDR_WITH(4, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_REFUSED, 0, 0, 0, 0, 0, ::kit::stacked(0));
      }
    } else if (reg(R_V1) == ACTION_SWAP && ctx_u8(MENU_CONTEXT_PAGE_STATE_A) == STATE_FIRST_PICK) {
      ctx_set(MENU_CONTEXT_RECORD_FIRST_PICK, reg(R_S2));  // an empty record may be picked
      ctx_set(MENU_CONTEXT_PAGE_STATE_A, STATE_SECOND_PICK);
      KIT_CALL_NOADDR_WITH(5, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_DONE, 0, 0, 0, 0, 0, ::kit::stacked(0));
    } else if (reg(R_V1) == ACTION_SWAP) {
      // Swapping a record with itself is refused; the state and the first pick stay, so another
      // record can be chosen.
      if (reg(R_S3) == reg(R_S2)) {
        KIT_CALL_NOADDR_WITH(6, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_REFUSED, 0, 0, 0, 0, 0, ::kit::stacked(0));
      } else if (((psp_load_u8(record(reg(R_S2))) | psp_load_u8(record(reg(R_S3)))) & RECORD_FLAG) == 0 ||
                 (reg(R_S2) < MARKS_PERSISTED && reg(R_S3) < MARKS_PERSISTED)) {
        // No question is asked when neither record has the flag or when both are among the first
        // three. Records 1 and 2 go straight to the swap even if flagged, while 1 and 6 with a
        // flag on 6 bring up the question.
        ctx_set(MENU_CONTEXT_PAGE_STATE_A, STATE_EDIT);
        KIT_CALL_NOADDR_WITH(7, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_DONE, 0, 0, 0, 0, 0, ::kit::stacked(0));
      } else {
        ctx_set(MENU_CONTEXT_PAGE_STATE_A, STATE_QUESTION);
        ctx_set(MENU_CONTEXT_SELECTOR, 1);  // starts on no
        help(HELP_ASK_SWAP);
        KIT_CALL_NOADDR_WITH(8, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_DONE, 0, 0, 0, 0, 0, ::kit::stacked(0));
      }
    } else if (reg(R_V1) == ACTION_DELETE) {
      if (record_used(reg(R_S2))) {
        help(HELP_ASK_DELETE);
        ctx_set(MENU_CONTEXT_PAGE_STATE_A, STATE_QUESTION);
        ctx_set(MENU_CONTEXT_SELECTOR, 1);
        KIT_CALL_NOADDR_WITH(9, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_DONE, 0, 0, 0, 0, 0, ::kit::stacked(0));
      } else {
        KIT_CALL_NOADDR_WITH(10, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_REFUSED, 0, 0, 0, 0, 0, ::kit::stacked(0));
      }
    }
    goto return_buttons;
  }
  // Circle goes back one state and skips the tab input, but still falls through to the row cursor
  // below, so circle with up also moves the row.
  if ((reg(R_S0) & PAD_CIRCLE) != 0) {
    if (ctx_u8(MENU_CONTEXT_PAGE_STATE_A) == STATE_FIRST_PICK) {
      ctx_set(MENU_CONTEXT_PAGE_STATE_A, STATE_ACTION);
      menu_flags_or(MENU_FLAG_PAGE_OPENED);
      // The action cursor does not run in this step, so the help code of the current action is set
      // here.
      help(kit::add(ctx_u8(MENU_CONTEXT_PAGE_STATE_B), HELP_ACTIONS));
    } else {
      ctx_set(MENU_CONTEXT_PAGE_STATE_A, STATE_FIRST_PICK);
      ctx_set(MENU_CONTEXT_RECORD_FIRST_PICK, 255);
    }
    // Taken out of the word so that the caller does not see the circle already used here; the
    // upper half is kept.
    reg(R_S0) &= ~PAD_CIRCLE;
    KIT_CALL_NOADDR_WITH(11, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_CANCEL, 0, 0, 0, 0, 0, ::kit::stacked(0));
  } else {
    reg(R_S2) = ctx_u8(MENU_CONTEXT_RECORD_TAB);
    reg(R_A0) = context();
    reg(R_A1) = context() + MENU_CONTEXT_RECORD_TAB;
    reg(R_A2) = reg(R_S0);
    reg(R_A3) = 3;
    KIT_CALL_NOADDR(12, menu_context_input_b);
    // The old row may not exist in the new tab: row 4 is valid in tabs 1 and 2, but tab 0 has
    // three rows. The tab is therefore handled before the row cursor.
    if (ctx_u8(MENU_CONTEXT_RECORD_TAB) != reg(R_S2)) ctx_set(MENU_CONTEXT_RECORD_ROW, 0);
  }
  reg(R_A0) = context();
  reg(R_A1) = context() + MENU_CONTEXT_RECORD_ROW;
  reg(R_A2) = reg(R_S0);
  reg(R_A3) = tab_rows(ctx_u8(MENU_CONTEXT_RECORD_TAB));
  KIT_CALL_NOADDR(13, menu_cursor_input);
  // Row within the tab plus the tab's first record: tab 2, row 4 gives 8 + 4 = 12.
  ctx_set(MENU_CONTEXT_RECORD_SELECTED, kit::add(ctx_u8(MENU_CONTEXT_RECORD_ROW), tab_base(ctx_u8(MENU_CONTEXT_RECORD_TAB))));
  select_record();
  goto return_buttons;

question:
  KIT_LABEL(0x0883c238);  // record_list_state_confirm: v1 = the buttons' low half
  // Selector 0 is yes. Cross with the selector on 1 drops to the next branch and is treated like
  // circle.
  if ((reg(R_S0) & PAD_CROSS) != 0 && ctx_u8(MENU_CONTEXT_SELECTOR) == 0) {
    if (ctx_u8(MENU_CONTEXT_PAGE_STATE_B) == ACTION_SWAP) {
      const u32 a = record(ctx_u8(MENU_CONTEXT_RECORD_SELECTED)), b = record(ctx_u8(MENU_CONTEXT_RECORD_FIRST_PICK));
      // The flag goes from both records before the swap, so the copies made in the next step no
      // longer carry it: 0x3 becomes 0x1 and 0x7 becomes 0x5. A delete skips this, as it wipes the
      // record anyway.
      psp_store_u8(a, static_cast<u8>(psp_load_u8(a) & ~RECORD_FLAG));
      psp_store_u8(b, static_cast<u8>(psp_load_u8(b) & ~RECORD_FLAG));
    }
    ctx_set(MENU_CONTEXT_PAGE_STATE_A, STATE_EDIT);
    KIT_CALL_NOADDR_WITH(14, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_DONE, 0, 0, 0, 0, 0, ::kit::stacked(0));
  } else if ((reg(R_S0) & (PAD_CROSS | PAD_CIRCLE)) != 0) {
    // No, or back: the first pick is forgotten.
    ctx_set(MENU_CONTEXT_PAGE_STATE_A, STATE_FIRST_PICK);
    ctx_set(MENU_CONTEXT_RECORD_FIRST_PICK, 255);
    // Only circle is dropped; a cross that answered no stays in the returned word.
    reg(R_S0) &= ~PAD_CIRCLE;
    KIT_CALL_NOADDR_WITH(15, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_CANCEL, 0, 0, 0, 0, 0, ::kit::stacked(0));
  } else {
    reg(R_A0) = context();
    reg(R_A1) = reg(R_S0);
    // Left (0x80) and right (0x20), the two buttons handed to the latch for this question.
    reg(R_A2) = 0xA0;
    KIT_CALL_NOADDR(16, menu_button_latch);
  }
  goto return_buttons;

edit:
  KIT_LABEL(0x0883c3c0);  // record_list_state_edit: v1 = the action
  // A hand-over goes from the pick to state 10 and does not come through here, so what is not a
  // swap is a delete.
  if (reg(R_V1) != ACTION_SWAP) {
    // The context has to move to s3 before s1 is overwritten with the index.
    reg(R_S3) = context();
    reg(R_S1) = ctx_u8(MENU_CONTEXT_RECORD_SELECTED);
    goto delete_record;
  }
  reg(R_S2) = ctx_u8(MENU_CONTEXT_RECORD_SELECTED);
  reg(R_S3) = ctx_u8(MENU_CONTEXT_RECORD_FIRST_PICK);
  // Both records go to the stack before either is written. A takes +48 to +159 and B +160 to +271,
  // which fills the 272-byte frame exactly, so a larger record needs a larger frame.
  RECORD_COPY(record(reg(R_S2)), reg(R_SP) + F_COPY_A, 0x0883c568, 0x0883c594);
  KIT_LABEL(0x0883c5dc);  // the second record into B
  RECORD_COPY(record(reg(R_S3)), reg(R_SP) + F_COPY_B, 0x0883c748, 0x0883c774);
  // Crosswise: B, the first pick, goes to the selected place, and A, the selected record, to the
  // first pick's place.
  RECORD_COPY(reg(R_SP) + F_COPY_B, record(reg(R_S2)), 0x0883c908, 0x0883c934);
  RECORD_COPY(reg(R_SP) + F_COPY_A, record(reg(R_S3)), 0x0883caf0, 0x0883cb1c);
  {
    // A mark travels with its record, and both are read before either is written.
    const u32 mi = ctx_u8(MENU_CONTEXT_RECORD_MARKS + reg(R_S2)), mj = ctx_u8(MENU_CONTEXT_RECORD_MARKS + reg(R_S3));
    ctx_set(MENU_CONTEXT_RECORD_MARKS + reg(R_S2), mj);
    ctx_set(MENU_CONTEXT_RECORD_MARKS + reg(R_S3), mi);
  }
  // Swapping records 2 and 9 puts the mark of 9 into kept slot 2, while the one moved to 9 lives
  // on in the context only.
  for (u32 k = 0; k < MARKS_PERSISTED; ++k) {
    psp_store_u8(game_state() + GAME_STATE_RECORD_MARKS + k, static_cast<u8>(ctx_u8(MENU_CONTEXT_RECORD_MARKS + k)));
  }
  // Back to the first pick with tab and row unchanged, so another swap can follow at once.
  ctx_set(MENU_CONTEXT_PAGE_STATE_A, STATE_FIRST_PICK);
  ctx_set(MENU_CONTEXT_RECORD_FIRST_PICK, 255);
  // Called after the records are in their new places; the delete makes the same call after its
  // clearing.
  reg(R_A0) = psp_load_u32(GAME_SUB_RECORDS_PTR);
  KIT_CALL_NOADDR(17, game_sub::game_state_record_clear);
  goto return_buttons;

delete_record:
  KIT_LABEL(0x0883cbd0);  // record_list_delete: s1 = the record index, s3 = the context
  // Zeroing the whole record also zeroes its first byte, and that is what makes it count as empty.
  reg(R_A0) = record(reg(R_S1));
  reg(R_A1) = 0;
  reg(R_A2) = ROSTER_RECORD_SIZE;
  KIT_CALL_NOADDR(18, memset);
  {
    const u32 gs = game_state();
    // One bit per record, and 13 records fit the halfword: deleting record 5 turns 0xFFFF into
    // 0xFFDF.
    psp_store_u16(gs + GAME_STATE_RECORD_BITS,
                  static_cast<u16>(psp_load_u16(gs + GAME_STATE_RECORD_BITS) & ~kit::sll(1, reg(R_S1))));
    // Each record has a pair of words here, both cleared; for record 5 they lie at +40 and +44.
    psp_store_u32(gs + GAME_STATE_RECORD_PAIRS + LEARNT_ABILITY_MASK_SIZE * reg(R_S1) + LEARNT_ABILITY_MASK_LOW, 0);
    psp_store_u32(gs + GAME_STATE_RECORD_PAIRS + LEARNT_ABILITY_MASK_SIZE * reg(R_S1) + LEARNT_ABILITY_MASK_HIGH, 0);
  }
  reg(R_A0) = psp_load_u32(GAME_SUB_RECORDS_PTR);
  KIT_CALL_NOADDR(19, game_sub::game_state_record_clear);
  // The state is left at 4, and the caller gets a circle added to the low half: 0x14000 returns as
  // 0x6000. It leaves through done because return_buttons would replace v0 with the plain word.
  reg(R_V0) = (reg(R_S0) | PAD_CIRCLE) & 0xFFFF;
  goto done;

send_target:
  KIT_LABEL(0x0883cc78);  // record_list_state_send_target: s2 = the buttons' low half
  // Circle is tested before cross, so with both pressed nothing is sent.
  if ((reg(R_S2) & PAD_CIRCLE) != 0) {
    ctx_set(MENU_CONTEXT_PAGE_STATE_A, STATE_FIRST_PICK);
    help(HELP_PICK_HAND_OVER);
    // Unlike the other cancels, this mask drops the upper half along with circle: 0x16000 becomes
    // 0x4000.
    reg(R_S0) &= 0xDFFF;
    KIT_CALL_NOADDR_WITH(20, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_CANCEL, 0, 0, 0, 0, 0, ::kit::stacked(0));
    goto return_buttons;
  }
  // The target means different things on the two paths: on a link it is a row among the other
  // members, otherwise a player slot from 0 to 3.
  if (linked()) {
    reg(R_A0) = context();
    reg(R_A1) = context() + MENU_CONTEXT_GIVE_TARGET;
    reg(R_A2) = reg(R_S0);
    reg(R_A3) = 3;
    KIT_CALL_NOADDR(21, menu_cursor_input);
  } else if ((reg(R_S2) & (PAD_UP | PAD_DOWN)) != 0) {
    // The local players: the own slot is stepped over, both ways round.
    {
      const s32 own = kit::as_signed(psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX));
      const bool up = (reg(R_S2) & PAD_UP) != 0;
      u32 c = kit::sext8(ctx_u8(MENU_CONTEXT_GIVE_TARGET));
      // Two passes are enough, as only one slot is skipped. With own slot 0 and the cursor on 1,
      // up gives 0, which is the own slot, then -1, which wraps to 3. Absent players are not
      // skipped; cross refuses them.
      for (u32 pass = 0; pass < 2; ++pass) {
        c = up ? kit::sub(c, 1) : kit::add(c, 1);
        if (up && kit::as_signed(c) < 0) c = PLAYER_SLOTS - 1;
        if (!up && kit::as_signed(c) >= static_cast<s32>(PLAYER_SLOTS)) c = 0;
        if (kit::as_signed(c) != own) break;
      }
      ctx_set(MENU_CONTEXT_GIVE_TARGET, c);
    }
    KIT_CALL_NOADDR_WITH(22, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_STEP, 0, 0, 0, 0, 0, ::kit::stacked(0));
  }
  // The cursor has already moved, so a direction and cross in one word confirm the new target.
  if ((reg(R_S2) & PAD_CROSS) == 0) goto return_buttons;
  if (!linked()) {
    if (psp_load_u8(game_state() + GAME_STATE_PLAYER_RECORDS + kit::mul(PLAYER_RECORD_SIZE, ctx_u8(MENU_CONTEXT_GIVE_TARGET)) +
                    PLAYER_RECORD_IN_USE) == 0) {
      goto refuse;
    }
  } else {
    reg(R_A0) = context();
    reg(R_A1) = kit::sext8(ctx_u8(MENU_CONTEXT_GIVE_TARGET));
    KIT_CALL_NOADDR(23, netlink_member_other_at);
    // The null test has to come before the state is read, since a row may have no member behind
    // it.
    if (reg(R_V0) == 0 || psp_load_u8(reg(R_V0) + SESSION_MEMBER_STATE) == MEMBER_STATE_OUT) goto refuse;
    // The arguments are loaded again because a0 and a1 do not survive the previous call.
    reg(R_A0) = context();
    reg(R_A1) = kit::sext8(ctx_u8(MENU_CONTEXT_GIVE_TARGET));
    KIT_CALL_NOADDR(24, net_member_slot_status);
    if (reg(R_V0) != 0) goto refuse;
  }
  psp_store_u8(character() + PLAYER_CHARACTER_EXCHANGE_PARTNER, static_cast<u8>(ctx_u8(MENU_CONTEXT_GIVE_TARGET)));
  psp_store_u32(character() + PLAYER_CHARACTER_SEND_RECORD, ctx_u8(MENU_CONTEXT_RECORD_SELECTED));
  reg(R_A0) = character() + PLAYER_CHARACTER_SEND_IDENTITY;
  // The identity is the record's last 16 bytes, from +96. The character gets its own copy, so it
  // does not depend on the record's place.
  reg(R_A1) = record(ctx_u8(MENU_CONTEXT_RECORD_SELECTED)) + ROSTER_RECORD_IDENTITY;
  reg(R_A2) = ROSTER_RECORD_IDENTITY_SIZE;
  KIT_CALL_NOADDR(25, memcpy);
  // Raised after the partner, index and identity are stored, with the other bits kept: 0x4 becomes
  // 0x44. On a link the member's address follows below.
  psp_store_u32(character() + PLAYER_CHARACTER_MAIN_FLAGS, psp_load_u32(character() + PLAYER_CHARACTER_MAIN_FLAGS) | CHARACTER_HANDED);
  if (!linked()) {
    reg(R_V0) = ctx_u8(MENU_CONTEXT_PAGE_STATE_A);
    goto advance;
  }
  reg(R_A0) = context();
  reg(R_A1) = kit::sext8(ctx_u8(MENU_CONTEXT_GIVE_TARGET));
  KIT_CALL_NOADDR(26, netlink_member_other_at);
  // Three halfwords and then two single bytes make up the eight bytes taken from the start of the
  // member.
  reg(R_A1) = 3;
  reg(R_A2) = character() + PLAYER_CHARACTER_SEND_ADDRESS;
  reg(R_A3) = reg(R_V0);

  KIT_LABEL(0x0883cf5c);  // record_list_send_to_member: a1 = 3, a2 = the address field, a3 = the member
  // The loop moves a3 on, and the member's start is needed again for the record call below.
  reg(R_S3) = reg(R_A3);
  do {
    psp_store_u16(reg(R_A2), psp_load_u16(reg(R_A3)));
    reg(R_A2) = kit::add(reg(R_A2), 2);
    reg(R_A3) = kit::add(reg(R_A3), 2);
    reg(R_A1) = kit::sub(reg(R_A1), 1);
  } while (reg(R_A1) != 0);
  psp_store_u8(reg(R_A2), psp_load_u8(reg(R_A3)));
  psp_store_u8(reg(R_A2) + 1, psp_load_u8(reg(R_A3) + 1));
  reg(R_A0) = psp_load_u32(LOBBY_SESSION_PTR);
  reg(R_A1) = reg(R_S3);
  reg(R_A2) = record(ctx_u8(MENU_CONTEXT_RECORD_SELECTED));
  KIT_CALL_NOADDR(27, netlink_member_record_set);
  reg(R_A0) = psp_load_u32(LOBBY_SESSION_PTR);
  KIT_CALL_NOADDR(28, netlink_object_countdown);
  // Loaded after the calls, since v0 does not survive them.
  reg(R_V0) = ctx_u8(MENU_CONTEXT_PAGE_STATE_A);
advance:
  KIT_LABEL(0x0883cfd4);  // record_list_state_advance: v0 = the state
  // State 10 becomes 11. Returning 0 keeps the confirming cross from the caller, and no sound is
  // made until the result is known.
  ctx_set(MENU_CONTEXT_PAGE_STATE_A, kit::add(reg(R_V0), 1));
  reg(R_V0) = 0;
  goto done;
refuse:
  KIT_LABEL(0x0883cfe4);  // record_list_refuse
  // The state stays 10, so another target can be tried.
  KIT_CALL_NOADDR_WITH(29, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_REFUSED, 0, 0, 0, 0, 0, ::kit::stacked(0));
  goto return_buttons;

send_result:
  KIT_LABEL(0x0883d014);  // record_list_state_send_result: v0 = the character, a0 = the state
  // A single look decides: if the taken bit is not set when state 11 runs, the menu goes back to
  // 10 with the refusal sound.
  if ((psp_load_u32(reg(R_V0) + PLAYER_CHARACTER_MAIN_FLAGS) & CHARACTER_TAKEN) == 0) {
    ctx_set(MENU_CONTEXT_PAGE_STATE_A, kit::sub(reg(R_A0), 1));
    KIT_CALL_NOADDR_WITH(30, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_REFUSED, 0, 0, 0, 0, 0, ::kit::stacked(0));
    goto return_buttons;
  }
  reg(R_A0) = context();
  // This step writes no state after a success; it calls one of two routines, depending on the
  // path, and returns 0.
  if (linked()) {
    KIT_CALL_NOADDR(31, menu_record_cursor_reset);
  } else {
    KIT_CALL_NOADDR(32, menu_context_reset_flags);
  }
  KIT_CALL_NOADDR_WITH(33, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_DONE, 0, 0, 0, 0, 0, ::kit::stacked(0));
  reg(R_V0) = 0;
  goto done;

return_buttons:
  KIT_LABEL(0x0883d0cc);  // record_list_menu_return_buttons
  // Has to come before the registers are restored, as s0 then holds the caller's value again.
  reg(R_V0) = reg(R_S0);
done:
  KIT_LABEL(0x0883d0d0);  // record_list_menu_return: v0 as set
  for (int r = R_S0; r <= R_S3; ++r) kit::restore(r, F_S0 + 4 * static_cast<u32>(r - R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}
#undef RECORD_COPY

}  // namespace game::eboot
