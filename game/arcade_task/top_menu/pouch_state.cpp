// The top menu's item-pouch state (state 9): the saved pouch on the resident menus' paged list,
// its deposit into the item box, the description line and the reorder question. It runs in the
// top menu's frame. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/arcade_task.h"

#include "game_records/arcade_task/arcade_task.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"

namespace game::arcade_task {

using kit::reg;

namespace {

// Runs one frame of the pouch screen in guest memory and guest registers. The sub-step byte in the
// task selects one of three branches: the slot list, a deposit's result or the reorder question.
// Branches change that byte for the following frame and write a kind and a line code into the menu
// context. The helpers build addresses from sp, s0 and the context pointer, so the caller must
// have opened the frame and put the task in s0. Every path then meets at one label and tail-jumps
// to the shared end.
u32 stack(u32 offset) { return kit::add(reg(R_SP), offset); }
u32 task(u32 field) { return kit::add(reg(R_S0), field); }
u32 menu(u32 field) { return kit::add(psp_load_u32(MENU_CONTEXT_PTR), field); }
// The saved pouch's pair under the list cursor.
u32 cursor_pair() {
  // A slot takes four bytes, the item id at +0 and the count at +2, so cursor 3 gives offset 12.
  // The cursor must stay below POUCH_SLOTS for the address to lie in the pouch.
  return kit::add(kit::add(psp_load_u32(GAME_STATE_PTR), GAME_STATE_SAVED_POUCH),
                  kit::sll(psp_load_u8(menu(MENU_CONTEXT_POUCH_CURSOR)), 2));
}

constexpr u32 BUTTON_SELECT = 0x0001, BUTTON_CIRCLE = 0x2000, BUTTON_CROSS = 0x4000, BUTTON_SQUARE = 0x8000;
// Left 0x80 and Right 0x20 together.
constexpr u32 LEFT_RIGHT = 0xA0;
constexpr u32 POUCH_SLOTS = 24, ANY_STACK = 0xFFFF;
constexpr u32 QUESTION_OPEN = 0x10;  // in MENU_CONTEXT_UI_FLAGS
constexpr u32 MODE_NORMAL = 7, MODE_DESCRIPTION = 1, RESULT_RESET = 255;
// Item lines begin at 24, above the fixed codes: item 0x120 gives 0x138, and an empty slot gives
// 24.
constexpr u32 LINE_NONE = 0, LINE_STORED = 1, LINE_STORED_IN_PART = 2, LINE_QUESTION = 3, LINE_ITEM_BASE = 24;
constexpr u32 STATE_MENU = 1, STEP_LIST = 0, STEP_RESULT = 1, STEP_QUESTION = 2;
constexpr u32 SAVED_POUCH = 1;  // pouch_compact_keep_selection's selector of the saved pouch

}  // namespace

// Sound (BANK, ID) with the stacked ninth argument 0.
#define POUCH_SOUND(N, BANK, ID)                 \
  psp_store_u32(stack(0), 0);                    \
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);   \
  reg(R_A1) = (BANK);                            \
  reg(R_A2) = (ID);                              \
  reg(R_A3) = 0;                                 \
  reg(R_T0) = 0;                                 \
  reg(R_T1) = 0;                                 \
  reg(R_T2) = 0;                                 \
  reg(R_T3) = 0;                                 \
  KIT_CALL_NOADDR(N, eboot::sound_effect_request)

// Expands to two statements, so it needs a braced block; N must differ at each call site in the
// body.
#define POUCH_BACKUP(N)       \
  reg(R_A0) = reg(R_S0);      \
  KIT_CALL_NOADDR(N, arcade_loadout_backup)

// The question closed: the flag, the line and the list step.
#define QUESTION_CLOSE()                                                                        \
  psp_store_u8(task(ARCADE_TASK_SUB_STEP), STEP_LIST);                                         \
  psp_store_u32(menu(MENU_CONTEXT_UI_FLAGS), psp_load_u32(menu(MENU_CONTEXT_UI_FLAGS)) & ~QUESTION_OPEN); \
  psp_store_u16(menu(MENU_CONTEXT_ENTRY_CODE), LINE_NONE)

// 0x09a68904 arcade_top_menu_state9: s0 the task, s1 the deposited pair (the top menu's frame
// saves it). Sub-steps: 0 the list, 1 a deposit's result, 2 the reorder question. Its end,
// 0x09a68e2c arcade_top_menu_break, loads the load request into v1 for the shared end (the
// other states' handlers do that step themselves and continue in the shared end directly).
KIT_ENTRIES(arcade_top_menu_state9, inner(0x09a68e2c));
KIT_BODY(arcade_top_menu_state9) {
  KIT_BEGIN(arcade_top_menu_state9);
  // The sign extension turns bytes from 0x80 up into huge unsigned values, which match no step and
  // go straight to the end.
  reg(R_V0) = kit::sext8(psp_load_u8(task(ARCADE_TASK_SUB_STEP)));
  if (reg(R_V0) == STEP_LIST) {
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = menu(MENU_CONTEXT_POUCH_CURSOR);
    // The list takes the latched word, not the pressed one, and only its low half: 0x10042 is
    // passed as 0x0042.
    reg(R_A2) = psp_load_u32(PAD_LATCHED_PTR) & 0xFFFF;
    reg(R_A3) = POUCH_SLOTS;
    KIT_CALL_NOADDR(1, eboot::menu_paged_cursor_input);
    // Loaded after the call, because v1 does not survive a guest call.
    reg(R_V1) = psp_load_u32(PAD_PRESSED_WORD);
    // The chain makes the first match count, in the order Circle, Cross, Square, Select.
    if ((reg(R_V1) & BUTTON_CIRCLE) != 0) {
      // Only a request: the dispatch copies it into the current state at the next frame, so this
      // frame still draws the pouch.
      psp_store_u8(task(ARCADE_TASK_NEXT_STATE), STATE_MENU);
      POUCH_SOUND(2, 0, 20);
      POUCH_BACKUP(3);
    } else if ((reg(R_V1) & BUTTON_CROSS) != 0) {
      // Kept in s1, which calls preserve, because the slot is written after item_store_put
      // returns.
      reg(R_S1) = cursor_pair();
      // Item id 0 marks an empty slot: only a sound plays and the list step stays.
      if (psp_load_u16(reg(R_S1)) == 0) {
        POUCH_SOUND(4, 0, 21);
      } else {
        reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
        reg(R_A1) = psp_load_u16(reg(R_S1));
        reg(R_A2) = psp_load_u16(kit::add(reg(R_S1), 2));
        reg(R_A3) = ANY_STACK;
        KIT_CALL_NOADDR(5, eboot::item_store_put);
        // The low 16 bits are the count that did not fit: 0x10007 leaves 7, while 0x10000 leaves
        // nothing.
        if ((reg(R_V0) & 0xFFFF) == 0) {
          // One word store clears id and count together.
          psp_store_u32(reg(R_S1), 0);
          psp_store_u16(menu(MENU_CONTEXT_ENTRY_CODE), LINE_STORED);
          POUCH_SOUND(6, 1, 136);
        } else {
          psp_store_u16(kit::add(reg(R_S1), 2), reg(R_V0) & 0xFFFF);
          psp_store_u16(menu(MENU_CONTEXT_ENTRY_CODE), LINE_STORED_IN_PART);
          POUCH_SOUND(7, 0, 21);
        }
        // Comes after the slot is rewritten, in both outcomes, so the backup follows the new
        // contents.
        POUCH_BACKUP(8);
        psp_store_u8(menu(MENU_CONTEXT_ENTRY_KIND), MODE_NORMAL);
        // Must be cleared before the description check below, which would otherwise overwrite the
        // result line with the item's line.
        psp_store_u8(menu(MENU_CONTEXT_DIALOG_DETAIL), 0);
        psp_store_u8(task(ARCADE_TASK_SUB_STEP), kit::add(psp_load_u8(task(ARCADE_TASK_SUB_STEP)), 1));
      }
    } else if ((reg(R_V1) & BUTTON_SQUARE) != 0) {
      if (psp_load_u8(menu(MENU_CONTEXT_DIALOG_DETAIL)) != 0) {
        psp_store_u8(menu(MENU_CONTEXT_DIALOG_DETAIL), 0);
        psp_store_u8(menu(MENU_CONTEXT_ENTRY_KIND), MODE_NORMAL);
        psp_store_u16(menu(MENU_CONTEXT_ENTRY_CODE), LINE_NONE);
        POUCH_SOUND(9, 0, 20);
      } else {
        // Setting the byte is enough to open: the check below fills in kind and line in the same
        // frame.
        psp_store_u8(menu(MENU_CONTEXT_DIALOG_DETAIL), 1);
        POUCH_SOUND(10, 0, 9);
      }
    } else if ((reg(R_V1) & BUTTON_SELECT) != 0) {
      psp_store_u32(menu(MENU_CONTEXT_UI_FLAGS), psp_load_u32(menu(MENU_CONTEXT_UI_FLAGS)) | QUESTION_OPEN);
      // Choice 0 is the one that reorders, so each question starts on it.
      psp_store_u8(menu(MENU_CONTEXT_CHOICE), 0);
      psp_store_u8(menu(MENU_CONTEXT_ENTRY_KIND), MODE_NORMAL);
      psp_store_u16(menu(MENU_CONTEXT_ENTRY_CODE), LINE_QUESTION);
      // Keeps the description from reappearing when the question returns to the list.
      psp_store_u8(menu(MENU_CONTEXT_DIALOG_DETAIL), 0);
      psp_store_u8(task(ARCADE_TASK_SUB_STEP), STEP_QUESTION);
      POUCH_SOUND(11, 0, 15);
      goto done;
    }
    // Runs after the buttons on list frames, so an open description follows the cursor even when
    // nothing is pressed.
    if (psp_load_u8(menu(MENU_CONTEXT_DIALOG_DETAIL)) == 1) {
      psp_store_u8(menu(MENU_CONTEXT_ENTRY_KIND), MODE_DESCRIPTION);
      psp_store_u16(menu(MENU_CONTEXT_ENTRY_CODE), kit::add(psp_load_u16(cursor_pair()), LINE_ITEM_BASE));
    }
  } else if (reg(R_V0) == STEP_RESULT) {
    // A byte counter of the frames in this step. Leaving stores 255, so the next result's first
    // increment wraps it to 0.
    psp_store_u8(menu(MENU_CONTEXT_PAGE_STATE_C), kit::add(psp_load_u8(menu(MENU_CONTEXT_PAGE_STATE_C)), 1));
    if ((psp_load_u32(PAD_PRESSED_WORD) & BUTTON_CROSS) != 0) {
      psp_store_u8(menu(MENU_CONTEXT_ENTRY_KIND), MODE_NORMAL);
      psp_store_u16(menu(MENU_CONTEXT_ENTRY_CODE), LINE_NONE);
      psp_store_u8(menu(MENU_CONTEXT_DIALOG_DETAIL), 0);
      psp_store_u8(menu(MENU_CONTEXT_PAGE_STATE_C), RESULT_RESET);
      psp_store_u8(task(ARCADE_TASK_SUB_STEP), kit::sub(psp_load_u8(task(ARCADE_TASK_SUB_STEP)), 1));
      POUCH_SOUND(12, 0, 9);
    }
  } else if (reg(R_V0) == STEP_QUESTION) {
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = psp_load_u32(PAD_PRESSED_WORD) & 0xFFFF;
    reg(R_A2) = LEFT_RIGHT;
    KIT_CALL_NOADDR(13, eboot::menu_button_latch);
    // The choice is made with Left and Right through the latch call; Cross and Circle are examined
    // only afterwards.
    reg(R_V1) = psp_load_u32(PAD_PRESSED_WORD);
    if ((reg(R_V1) & BUTTON_CROSS) != 0) {
      QUESTION_CLOSE();
      // The close above leaves the choice byte alone, so it can still be read here. Any nonzero
      // choice closes without reordering.
      if (psp_load_u8(menu(MENU_CONTEXT_CHOICE)) != 0) {
        POUCH_SOUND(14, 0, 20);
      } else {
        reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
        reg(R_A1) = SAVED_POUCH;
        KIT_CALL_NOADDR(15, eboot::pouch_compact_keep_selection);
        POUCH_SOUND(16, 0, 19);
        POUCH_BACKUP(17);
      }
    } else if ((reg(R_V1) & BUTTON_CIRCLE) != 0) {
      QUESTION_CLOSE();
      POUCH_SOUND(18, 0, 20);
    }
  }
done:
  KIT_LABEL(0x09a68e2c);  // arcade_top_menu_break
  // v1 still holds button bits on some paths. Without this load the shared end would take them for
  // a load request.
  reg(R_V1) = psp_load_u8(task(ARCADE_TASK_LOAD_REQUEST));
  KIT_TAIL(arcade_top_menu_common);
  KIT_END();
}

}  // namespace game::arcade_task
