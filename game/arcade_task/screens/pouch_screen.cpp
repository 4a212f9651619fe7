// The item-pouch screen: the saved pouch on the resident menus' paged list, its deposit into the
// item box, the description line and the reorder question; Circle leaves. Then the scene, the
// backdrop, the title and the pouch panel every frame the network check lets the screen run.
// Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/arcade_task.h"

#include "game_records/arcade_task/arcade_task.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/work_area.h"

namespace game::arcade_task {

using kit::reg;

namespace {

// Runs one frame of the pouch screen on the guest's registers and memory, with the task kept in s0
// so that it outlasts the calls. Once the network check passes, the next state becomes the current
// one, and states 0 and 1 go on to one of three sub-steps: the list, a deposit's result or the
// reorder question. The sub-steps talk to each other through the task's sub-step byte and the menu
// context's entry kind, entry code and detail bytes. Other states and sub-steps handle no input,
// and all paths but the failed check meet at the drawing.
u32 stack(u32 offset) { return kit::add(reg(R_SP), offset); }
// Valid only once s0 holds the task, so the update sets s0 before its first use.
u32 task(u32 field) { return kit::add(reg(R_S0), field); }
// Gives an address, not a value, and loads the context pointer anew at each use.
u32 menu(u32 field) { return kit::add(psp_load_u32(MENU_CONTEXT_PTR), field); }
u32 msg_id(u32 k) { return psp_load_u16(kit::add(ARCADE_MSG_IDS, kit::sll(k, 1))); }
// Only bit 0 counts: flags of 0xFFFFFFFE still mean local play.
bool network_play() { return (psp_load_u32(kit::add(psp_load_u32(WORK_AREA_PTR), WORK_AREA_FLAGS)) & 1) != 0; }
// The saved pouch's pair under the list cursor.
u32 cursor_pair() {
  // A pair takes four bytes, the item id at +0 and the count at +2, so cursor 3 gives the pair at
  // +12.
  return kit::add(kit::add(psp_load_u32(GAME_STATE_PTR), GAME_STATE_SAVED_POUCH),
                  kit::sll(psp_load_u8(menu(MENU_CONTEXT_POUCH_CURSOR)), 2));
}

constexpr u32 BUTTON_SELECT = 0x0001, BUTTON_CIRCLE = 0x2000, BUTTON_CROSS = 0x4000, BUTTON_SQUARE = 0x8000;
constexpr u32 LEFT_RIGHT = 0xA0;
constexpr u32 POUCH_SLOTS = 24, ANY_STACK = 0xFFFF;
constexpr u32 QUESTION_OPEN = 0x10;  // in MENU_CONTEXT_UI_FLAGS
// RESULT_RESET is one step before zero for a byte: the first result frame adds 1 to 255 and stores
// 0.
constexpr u32 MODE_NORMAL = 7, MODE_DESCRIPTION = 1, RESULT_RESET = 255;
constexpr u32 LINE_NONE = 0, LINE_STORED = 1, LINE_STORED_IN_PART = 2, LINE_QUESTION = 3, LINE_ITEM_BASE = 24;
// The deposit goes from list to result by adding 1 and the result goes back by subtracting 1, so
// these two values must stay neighbours.
constexpr u32 STEP_LIST = 0, STEP_RESULT = 1, STEP_QUESTION = 2;
constexpr u32 SAVED_POUCH = 1;  // pouch_compact_keep_selection's selector of the saved pouch
// Each vector takes 12 bytes: 40 to 51 and 52 to 63, the last up to the end of the 64-byte frame.
constexpr u32 NET_VECTOR = 40, LOCAL_VECTOR = 52;  // the leave vectors' places in the frame
constexpr u32 NET_BACKDROP = 3, LOCAL_BACKDROP = 0, MSG_TITLE = 18;

}  // namespace

// Expands to three separate statements, so it belongs inside a braced block. It clears only the
// question's bit (0x11 becomes 0x01) and leaves the choice byte alone, which the Cross branch
// still reads afterwards.
#define SCREEN_QUESTION_CLOSE()                                                                 \
  psp_store_u8(task(ARCADE_TASK_SUB_STEP), STEP_LIST);                                         \
  psp_store_u32(menu(MENU_CONTEXT_UI_FLAGS), psp_load_u32(menu(MENU_CONTEXT_UI_FLAGS)) & ~QUESTION_OPEN); \
  psp_store_u16(menu(MENU_CONTEXT_ENTRY_CODE), LINE_NONE)

// 0x09a674e0 arcade_pouch_screen_update: a0 the task. 64-byte frame: ra +28, s1 +24 (the
// deposited pair), s0 +20 (the task); the leave vector at +40 (network) or +52 (local); +0 the
// sound request's ninth argument.
constexpr kit::frame_layout ARCADE_POUCH_SCREEN_UPDATE_FRAME{64, {{R_RA, 28}, {R_S1, 24}, {R_S0, 20}}};
KIT_BODY(arcade_pouch_screen_update) {
  KIT_ENTER(arcade_pouch_screen_update);
  KIT_FRAME_OPEN(ARCADE_POUCH_SCREEN_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, arcade_net_error_check);
  // A failed check skips the state copy, the clock and the drawing; only the frame is closed.
  if (reg(R_V0) != 0) goto out;
  // The copy comes before the clock call, so the clock already runs with this frame's state. A
  // next state stored further down takes effect in the following frame.
  psp_store_u8(task(ARCADE_TASK_STATE), psp_load_u8(task(ARCADE_TASK_NEXT_STATE)));
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(2, eboot::play_clock_tick);
  reg(R_V0) = kit::sext8(psp_load_u8(task(ARCADE_TASK_STATE)));
  // State 0 runs the list in this same frame. The 1 is stored before the input is handled, so that
  // Circle's 0 can still replace it.
  if (reg(R_V0) == 0) psp_store_u8(task(ARCADE_TASK_NEXT_STATE), 1);
  if (reg(R_V0) != 0 && reg(R_V0) != 1) goto draw;
  // The sub-step is read once, so a step stored by one branch does not run until the next frame.
  reg(R_V0) = kit::sext8(psp_load_u8(task(ARCADE_TASK_SUB_STEP)));
  if (reg(R_V0) == STEP_LIST) {
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = menu(MENU_CONTEXT_POUCH_CURSOR);
    reg(R_A2) = psp_load_u32(PAD_LATCHED_PTR) & 0xFFFF;
    reg(R_A3) = POUCH_SLOTS;
    // Runs before the buttons are tested, so a cursor move made here decides which slot Cross and
    // the description use in this frame.
    KIT_CALL_NOADDR(3, eboot::menu_paged_cursor_input);
    reg(R_V1) = psp_load_u32(PAD_PRESSED_WORD);
    if ((reg(R_V1) & BUTTON_CIRCLE) != 0) {
      const u32 at = network_play() ? NET_VECTOR : LOCAL_VECTOR;
      const u32 from = network_play() ? ARCADE_POUCH_NET_LEAVE_VECTOR : ARCADE_POUCH_LEAVE_VECTOR;
      for (u32 i = 0; i < 12; i += 4) psp_store_u32(stack(at + i), psp_load_u32(kit::add(from, i)));
      reg(R_A0) = stack(at);
      KIT_CALL_NOADDR(4, eboot::member_pointer_is_set);
      // A zero answer leaves the task's camera vector as it was.
      if (reg(R_V0) != 0) {
        for (u32 i = 0; i < 12; i += 4)
          psp_store_u32(task(ARCADE_TASK_CAMERA_VECTOR + i), psp_load_u32(stack(at + i)));
      }
      psp_store_u8(task(ARCADE_TASK_NEXT_STATE), 0);
      KIT_CALL_NOADDR_WITH(5, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 20, 0, 0, 0, 0, 0, ::kit::stacked(0));
      KIT_CALL_NOADDR_WITH(6, arcade_loadout_backup, reg(R_S0));
    } else if ((reg(R_V1) & BUTTON_CROSS) != 0) {
      // s1 is preserved across calls, so the pair's address is still there after the item store
      // call.
      reg(R_S1) = cursor_pair();
      // Id 0 marks an empty slot: only a sound is requested, and the list stays active.
      if (psp_load_u16(reg(R_S1)) == 0) {
        KIT_CALL_NOADDR_WITH(7, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 21, 0, 0, 0, 0, 0, ::kit::stacked(0));
      } else {
        reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
        reg(R_A1) = psp_load_u16(reg(R_S1));
        reg(R_A2) = psp_load_u16(kit::add(reg(R_S1), 2));
        reg(R_A3) = ANY_STACK;
        KIT_CALL_NOADDR(8, eboot::item_store_put);
        // The low 16 bits of the result are the count that did not fit; 0x10007 means 7.
        if ((reg(R_V0) & 0xFFFF) == 0) {
          psp_store_u16(reg(R_S1), 0);
          psp_store_u16(kit::add(reg(R_S1), 2), 0);
          psp_store_u16(menu(MENU_CONTEXT_ENTRY_CODE), LINE_STORED);
          KIT_CALL_NOADDR_WITH(9, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 1, 136, 0, 0, 0, 0, 0, ::kit::stacked(0));
        } else {
          // The id stays and the count shrinks to the rest: of 90 items with 7 left over, the slot
          // keeps 7.
          psp_store_u16(kit::add(reg(R_S1), 2), reg(R_V0) & 0xFFFF);
          psp_store_u16(menu(MENU_CONTEXT_ENTRY_CODE), LINE_STORED_IN_PART);
          KIT_CALL_NOADDR_WITH(10, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 21, 0, 0, 0, 0, 0, ::kit::stacked(0));
        }
        psp_store_u8(menu(MENU_CONTEXT_ENTRY_KIND), MODE_NORMAL);
        // Must be 0 before the description check below, which would otherwise replace the result
        // line with the item's line.
        psp_store_u8(menu(MENU_CONTEXT_DIALOG_DETAIL), 0);
        // Called only after the pair has been rewritten, so the backup runs on the pouch as the
        // deposit left it.
        KIT_CALL_NOADDR_WITH(11, arcade_loadout_backup, reg(R_S0));
        psp_store_u8(task(ARCADE_TASK_SUB_STEP), kit::add(psp_load_u8(task(ARCADE_TASK_SUB_STEP)), 1));
      }
    } else if ((reg(R_V1) & BUTTON_SQUARE) != 0) {
      if (psp_load_u8(menu(MENU_CONTEXT_DIALOG_DETAIL)) != 0) {
        psp_store_u8(menu(MENU_CONTEXT_DIALOG_DETAIL), 0);
        psp_store_u8(menu(MENU_CONTEXT_ENTRY_KIND), MODE_NORMAL);
        psp_store_u16(menu(MENU_CONTEXT_ENTRY_CODE), LINE_NONE);
        KIT_CALL_NOADDR_WITH(12, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 20, 0, 0, 0, 0, 0, ::kit::stacked(0));
      } else {
        // Only the switch is set here; the description check below fills in the kind and the line
        // in the same frame.
        psp_store_u8(menu(MENU_CONTEXT_DIALOG_DETAIL), 1);
        KIT_CALL_NOADDR_WITH(13, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 9, 0, 0, 0, 0, 0, ::kit::stacked(0));
      }
    } else if ((reg(R_V1) & BUTTON_SELECT) != 0) {
      psp_store_u32(menu(MENU_CONTEXT_UI_FLAGS), psp_load_u32(menu(MENU_CONTEXT_UI_FLAGS)) | QUESTION_OPEN);
      // Choice 0 accepts the reordering, and another value declines it.
      psp_store_u8(menu(MENU_CONTEXT_CHOICE), 0);
      psp_store_u8(menu(MENU_CONTEXT_ENTRY_KIND), MODE_NORMAL);
      psp_store_u16(menu(MENU_CONTEXT_ENTRY_CODE), LINE_QUESTION);
      psp_store_u8(menu(MENU_CONTEXT_DIALOG_DETAIL), 0);
      psp_store_u8(task(ARCADE_TASK_SUB_STEP), STEP_QUESTION);
      KIT_CALL_NOADDR_WITH(14, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 15, 0, 0, 0, 0, 0, ::kit::stacked(0));
      goto draw;
    }
    if (psp_load_u8(menu(MENU_CONTEXT_DIALOG_DETAIL)) == 1) {
      psp_store_u8(menu(MENU_CONTEXT_ENTRY_KIND), MODE_DESCRIPTION);
      psp_store_u16(menu(MENU_CONTEXT_ENTRY_CODE), kit::add(psp_load_u16(cursor_pair()), LINE_ITEM_BASE));
    }
  } else if (reg(R_V0) == STEP_RESULT) {
    // Counts the frames spent on the result. On the frame with Cross, the reset below comes after
    // this step and so stands.
    psp_store_u8(menu(MENU_CONTEXT_PAGE_STATE_C), kit::add(psp_load_u8(menu(MENU_CONTEXT_PAGE_STATE_C)), 1));
    if ((psp_load_u32(PAD_PRESSED_WORD) & BUTTON_CROSS) != 0) {
      psp_store_u8(menu(MENU_CONTEXT_ENTRY_KIND), MODE_NORMAL);
      psp_store_u16(menu(MENU_CONTEXT_ENTRY_CODE), LINE_NONE);
      psp_store_u8(menu(MENU_CONTEXT_DIALOG_DETAIL), 0);
      psp_store_u8(menu(MENU_CONTEXT_PAGE_STATE_C), RESULT_RESET);
      psp_store_u8(task(ARCADE_TASK_SUB_STEP), kit::sub(psp_load_u8(task(ARCADE_TASK_SUB_STEP)), 1));
      KIT_CALL_NOADDR_WITH(15, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 9, 0, 0, 0, 0, 0, ::kit::stacked(0));
    }
  } else if (reg(R_V0) == STEP_QUESTION) {
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = psp_load_u32(PAD_PRESSED_WORD) & 0xFFFF;
    reg(R_A2) = LEFT_RIGHT;
    // Called before the choice is read, so a change it makes to the choice counts for Cross in the
    // same frame.
    KIT_CALL_NOADDR(16, eboot::menu_button_latch);
    reg(R_V1) = psp_load_u32(PAD_PRESSED_WORD);
    if ((reg(R_V1) & BUTTON_CROSS) != 0) {
      SCREEN_QUESTION_CLOSE();
      if (psp_load_u8(menu(MENU_CONTEXT_CHOICE)) != 0) {
        KIT_CALL_NOADDR_WITH(17, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 20, 0, 0, 0, 0, 0, ::kit::stacked(0));
      } else {
        reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
        reg(R_A1) = SAVED_POUCH;
        // The pouch is compacted before the backup, so the backup runs on the new order.
        KIT_CALL_NOADDR(18, eboot::pouch_compact_keep_selection);
        KIT_CALL_NOADDR_WITH(19, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 19, 0, 0, 0, 0, 0, ::kit::stacked(0));
        KIT_CALL_NOADDR_WITH(20, arcade_loadout_backup, reg(R_S0));
      }
    } else if ((reg(R_V1) & BUTTON_CIRCLE) != 0) {
      SCREEN_QUESTION_CLOSE();
      KIT_CALL_NOADDR_WITH(21, eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, 20, 0, 0, 0, 0, 0, ::kit::stacked(0));
    }
  }
draw:
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(22, arcade_scene_update);
  // a0 is loaded again before each call, since a callee may overwrite the argument registers.
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = network_play() ? NET_BACKDROP : LOCAL_BACKDROP;
  KIT_CALL_NOADDR(23, arcade_backdrop_draw);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = msg_id(MSG_TITLE);
  KIT_CALL_NOADDR(24, arcade_msg_text);
  // The text's address is taken out of v0 here, as the title draw wants it as its second argument.
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(25, arcade_screen_title_draw);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(26, arcade_pouch_panel_draw);
out:
  KIT_FRAME_RETURN();
}

}  // namespace game::arcade_task
