// The pad step of the forge's upgrade list: cross, circle, the arrows, square, R and select (or
// the automatic detail panel), then the selected index; a new index closes the detail panel.
// Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/lobby_task/lobby_scene/item_screen.h"
#include "game/lobby_task/talk_window/workshop.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/item_list_entry.h"
#include "game_records/lobby_task/item_screen.h"

namespace game::lobby_task {

using kit::reg;
using namespace workshop;

namespace {

// Runs one step of the upgrade list over guest registers and the screen record. The entry and
// index are saved first, the panel is updated, and an active panel ends the step there unless the
// automatic panel setting is on. After that at most one button branch runs, in the fixed order
// cross, circle, up/down, left/right, square, R, select, so with several buttons down the earliest
// wins. Branches that do not return a result themselves meet at tail, which rebuilds the index
// from row and page and compares it with the saved one to decide whether the panel must be reset.
constexpr u32 VIEWS = 3;
constexpr u32 KIND_PANEL_STEP = 19;
constexpr u32 PANEL_CODE = 1;

u32 view(u32 screen) { return kit::sext8(psp_load_u8(screen + ITEM_SCREEN_DETAIL_LEVEL)); }
u32 half(u32 screen, u32 offset) { return kit::sext16(psp_load_u16(screen + offset)); }
bool held(u32 screen) { return (flags(screen) & ITEM_SCREEN_FLAG_HOLD) != 0; }
bool empty(u32 screen) { return psp_load_u32(screen + ITEM_SCREEN_COUNT) == 0; }
// Reads the setting through the game state pointer on each call, so nothing is cached between the
// tests in one step.
bool auto_panel() { return kit::sext8(psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AUTO_PREVIEW)) != 0; }

}  // namespace

// 0x09aa4960 upgrade_list_input: a0 the screen; v0 = 0 a choosable entry confirmed, 1 refused,
// 3 the list left, else 2 (also at once while a panel the player opened is shown). The entry
// selected when the step began decides the class tests. 32-byte frame (ours): s0 the screen +0,
// s1 the entry +4, s2 the buttons +8, s3 the old index +12, ra +16.
constexpr kit::frame_layout UPGRADE_LIST_INPUT_FRAME{
    32, {{R_RA, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(upgrade_list_input) {
  KIT_BEGIN(upgrade_list_input);
  KIT_FRAME_OPEN(UPGRADE_LIST_INPUT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = current_entry(reg(R_S0));
  // Saved before any call can move the cursor; tail needs the old value to notice a new selection.
  reg(R_S3) = psp_load_u32(reg(R_S0) + ITEM_SCREEN_INDEX);
  KIT_CALL_NOADDR_WITH(1, ::game::eboot::buttons_unless_blocked, ::game::game_state());
  // Only the low 16 bits are kept, so whatever the call leaves in the upper half cannot reach the
  // button tests.
  reg(R_S2) = reg(R_V0) & 0xFFFF;
  // The update comes before the active test and the early return, so the panel goes on being
  // updated while it blocks the buttons.
  KIT_CALL_NOADDR_WITH(2, list_panel_update, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(3, list_panel_active, kit::reg(R_S0));
  if (reg(R_V0) != 0 && !auto_panel()) {
    reg(R_V0) = STEP_RUNNING;
    goto out;
  }
  if ((reg(R_S2) & PAD_CROSS) != 0) {
    // An empty list has no entry to judge, so cross neither sounds nor returns a result of its
    // own; the step ends as running.
    if (empty(reg(R_S0))) goto tail;
    if (psp_load_u16(reg(R_S1) + ITEM_LIST_ENTRY_MARK) == 0) {
      KIT_CALL_NOADDR_WITH(4, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(), KIND_CONFIRM);
      reg(R_V0) = STEP_CONFIRMED;
    } else {
      KIT_CALL_NOADDR_WITH(5, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(), KIND_REFUSED);
      reg(R_V0) = STEP_REFUSED;
    }
    goto out;
  }
  if ((reg(R_S2) & PAD_CIRCLE) != 0) {
    KIT_CALL_NOADDR_WITH(6, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(), KIND_BACK);
    // Circle backs out one layer per press: first the hold flag, then one view at a time, and only
    // from view 0 without a hold does it leave the list. There is no test for an empty list, so
    // the player can always get out of one.
    if (held(reg(R_S0))) {
      clear_flags(reg(R_S0), ITEM_SCREEN_FLAG_HOLD);
    } else if (view(reg(R_S0)) == 0) {
      reg(R_V0) = STEP_CANCELLED;
      goto out;
    } else {
      psp_store_u8(reg(R_S0) + ITEM_SCREEN_DETAIL_LEVEL, kit::sub(view(reg(R_S0)), 1) & 0xFF);
      KIT_CALL_NOADDR_WITH(7, upgrade_detail_refresh, kit::reg(R_S0));
    }
  } else if ((reg(R_S2) & (PAD_UP | PAD_DOWN)) != 0) {
    // The cursor moves only in view 0 with no hold; otherwise the entry would change under an open
    // view.
    if (empty(reg(R_S0)) || view(reg(R_S0)) != 0 || held(reg(R_S0))) goto tail;
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    // The address of the row is passed, not its value: the cursor routine writes the new row in
    // place, and the code below and tail read it back.
    reg(R_A1) = reg(R_S0) + ITEM_SCREEN_ROW;
    reg(R_A2) = reg(R_S2);
    reg(R_A3) = psp_load_u32(reg(R_S0) + ITEM_SCREEN_COUNT) & 0xFF;
    KIT_CALL_NOADDR(8, eboot::menu_cursor_input);
    KIT_CALL_NOADDR_WITH(9, equip_class_takes_slots, reg(R_S0), psp_load_u8(reg(R_S1) + ITEM_LIST_ENTRY_KIND),
                         psp_load_u16(reg(R_S1) + ITEM_LIST_ENTRY_ITEM));
    if (reg(R_V0) == 1) {
      // Takes the status copy of the row the cursor is on now, while the class test above used the
      // entry from before the move. With row 1 moved to 2, the copy at byte offset 4 is used.
      psp_store_u16(reg(R_S0) + ITEM_SCREEN_PREVIEW_PARAMETER,
                    psp_load_u16(kit::add(reg(R_S0) + ITEM_SCREEN_STATUS_COPIES, kit::mul(2, half(reg(R_S0), ITEM_SCREEN_ROW)))));
    }
  } else if ((reg(R_S2) & (PAD_LEFT | PAD_RIGHT)) != 0) {
    // The opposite condition to up and down: left and right turn the detail pages, which needs a
    // view other than 0.
    if (empty(reg(R_S0)) || view(reg(R_S0)) == 0) goto tail;
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = reg(R_S0) + ITEM_SCREEN_DETAIL_PAGE;
    reg(R_A2) = reg(R_S2);
    reg(R_A3) = psp_load_u8(reg(R_S0) + ITEM_SCREEN_DETAIL_PAGES);
    KIT_CALL_NOADDR(10, eboot::menu_context_input_b);
  } else if ((reg(R_S2) & PAD_SQUARE) != 0) {
    if (empty(reg(R_S0)) || psp_load_u16(reg(R_S1) + ITEM_LIST_ENTRY_MARK) == ITEM_LIST_ENTRY_MARK_EMPTY) goto tail;
    KIT_CALL_NOADDR_WITH(11, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(), KIND_DETAIL);
    clear_flags(reg(R_S0), ITEM_SCREEN_FLAG_HOLD);
    KIT_CALL_NOADDR_WITH(12, equip_class_takes_slots, reg(R_S0), psp_load_u8(reg(R_S1) + ITEM_LIST_ENTRY_KIND),
                         psp_load_u16(reg(R_S1) + ITEM_LIST_ENTRY_ITEM));
    if (reg(R_V0) == 1) {
      // For a class that takes slots the view flips between 0 and 1, so view 2 is not reached from
      // either.
      psp_store_u8(reg(R_S0) + ITEM_SCREEN_DETAIL_LEVEL, (view(reg(R_S0)) ^ 1) & 0xFF);
    } else {
      // Other classes cycle through all the views: 0, 1, 2, then 2 + 1 equals VIEWS and gives 0
      // again.
      psp_store_u8(reg(R_S0) + ITEM_SCREEN_DETAIL_LEVEL,
                   kit::add(view(reg(R_S0)), 1) == VIEWS ? 0 : kit::add(view(reg(R_S0)), 1) & 0xFF);
    }
    KIT_CALL_NOADDR_WITH(13, upgrade_detail_refresh, kit::reg(R_S0));
  } else if ((reg(R_S2) & PAD_R) != 0) {
    if (empty(reg(R_S0))) goto tail;
    KIT_CALL_NOADDR_WITH(14, equip_class_takes_slots, reg(R_S0), psp_load_u8(reg(R_S1) + ITEM_LIST_ENTRY_KIND),
                         psp_load_u16(reg(R_S1) + ITEM_LIST_ENTRY_ITEM));
    // The hold can be set only for a class that takes no slots, on a non-empty entry, in view 0.
    if (reg(R_V0) != 0 || psp_load_u16(reg(R_S1) + ITEM_LIST_ENTRY_MARK) == ITEM_LIST_ENTRY_MARK_EMPTY ||
        view(reg(R_S0)) != 0) {
      goto tail;
    }
    KIT_CALL_NOADDR_WITH(15, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(), KIND_DETAIL);
    // An exclusive or, so a second R press releases the hold again.
    psp_store_u32(reg(R_S0) + ITEM_SCREEN_FLAGS, flags(reg(R_S0)) ^ ITEM_SCREEN_FLAG_HOLD);
  } else if ((reg(R_S2) & PAD_SELECT) != 0 || auto_panel()) {
    // The detail panel: opened by select, or by itself for a new selection.
    if (empty(reg(R_S0)) || psp_load_u16(reg(R_S1) + ITEM_LIST_ENTRY_MARK) == ITEM_LIST_ENTRY_MARK_EMPTY ||
        (flags(reg(R_S0)) & ITEM_SCREEN_FLAG_COMPARING) != 0) {
      goto tail;
    }
    KIT_CALL_NOADDR(16, ui_requests_idle);
    // While other requests are pending nothing is changed, so the automatic panel simply tries
    // again on a later step.
    if (reg(R_V0) != 1) goto tail;
    if (auto_panel()) {
      // The shown byte limits the automatic panel to one request per selection; tail clears it
      // when the index changes.
      if (psp_load_u8(reg(R_S0) + ITEM_SCREEN_PREVIEW_SHOWN) != 0) goto tail;
      KIT_CALL_NOADDR_WITH(17, list_panel_request, reg(R_S0), PANEL_CODE);
      reg(R_A0) = psp_load_u32(CHAR_QUEUE_PTR);
      KIT_CALL_NOADDR(18, slots6_clear);
      psp_store_u8(reg(R_S0) + ITEM_SCREEN_PREVIEW_SHOWN, 1);
      // Stored after the request, so the step is 1 whatever the request left there.
      psp_store_u8(reg(R_S0) + ITEM_SCREEN_PREVIEW_STEP, 1);
    } else if (kit::sext8(psp_load_u8(reg(R_S0) + ITEM_SCREEN_PREVIEW_MODE)) == 1 &&
               kit::sext8(psp_load_u8(reg(R_S0) + ITEM_SCREEN_PREVIEW_STEP)) == 0) {
      KIT_CALL_NOADDR_WITH(19, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(),
                           KIND_PANEL_STEP);
      psp_store_u8(reg(R_S0) + ITEM_SCREEN_PREVIEW_STEP, 1);
    } else if (kit::sext8(psp_load_u8(reg(R_S0) + ITEM_SCREEN_PREVIEW_MODE)) == 0) {
      KIT_CALL_NOADDR_WITH(20, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(), KIND_BACK);
      KIT_CALL_NOADDR_WITH(21, list_panel_request, reg(R_S0), PANEL_CODE);
    }
  }
tail:
  // Eight rows make a page: row 3 on page 2 gives index 3 + 8 x 2 = 19.
  psp_store_u32(reg(R_S0) + ITEM_SCREEN_INDEX,
                kit::add(half(reg(R_S0), ITEM_SCREEN_ROW), kit::mul(8, half(reg(R_S0), ITEM_SCREEN_PAGE))));
  if (psp_load_u32(reg(R_S0) + ITEM_SCREEN_INDEX) != reg(R_S3)) {
    KIT_CALL_NOADDR_WITH(22, list_panel_request, reg(R_S0), PANEL_CODE);
    // Clearing the shown byte lets the automatic panel open for the new entry on a following step.
    psp_store_u8(reg(R_S0) + ITEM_SCREEN_PREVIEW_SHOWN, 0);
    reg(R_A0) = psp_load_u32(CHAR_QUEUE_PTR);
    KIT_CALL_NOADDR(23, slots6_clear);
  }
  reg(R_V0) = STEP_RUNNING;
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
