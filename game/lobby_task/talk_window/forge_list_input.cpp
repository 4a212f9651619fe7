// The pad step of the forge side's first list (recipes, or the box records): cursor, page and
// digits, the detail area's view, the part recipe list's type filter, the detail panel, and the
// selected index; a new index restarts the panel. Game thread only.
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

// 48-byte frame (ours): the stack argument of sound_effect_request +0, s0 the screen +16, s1 the
// entry +20, s2 the buttons +24, s3 the old index +28, ra +32, the rows +36, the digit +40.
constexpr u32 FRAME = 48;
// The row count is parked in the frame because later calls overwrite v0; the up/down branch reads
// it back for paged lists.
constexpr u32 ROWS = 36;
// One-byte scratch whose address goes to the cursor routines, so they change a single digit while
// the row field stays intact until the result is put together.
constexpr u32 DIGIT = 40;
// In this list kind the row is a two-digit number and the box page counts hundreds: page 2, row 37
// is index 237.
constexpr u32 LIST_DIGITS = 4;
// In this list kind a page holds 8 entries, and the index is page * 8 + row.
constexpr u32 LIST_PAGED = 2;
constexpr u32 MAKE = 0;
constexpr u32 FILTERS = 3;
constexpr u32 DIGIT_RANGE = 10;
constexpr u32 KIND_PANEL_STEP = 19;
constexpr u32 FILTER_SOUND = 15;
constexpr u32 PANEL_CODE = 1;

// The byte is sign-extended into an unsigned word, so 0xFF reads as 0xFFFFFFFF and passes the \">=
// 2\" test in the square branch, which resets it to 0.
u32 view(u32 screen) { return kit::sext8(psp_load_u8(screen + ITEM_SCREEN_DETAIL_LEVEL)); }
u32 kind_of_list(u32 screen) { return kit::sext8(psp_load_u8(screen + ITEM_SCREEN_DRAW_STATE)); }
// The result is a signed halfword held in a u32; compare it with kit::slt, since a plain < would
// treat a negative value as huge.
u32 half(u32 screen, u32 offset) { return kit::sext16(psp_load_u16(screen + offset)); }
bool held(u32 screen) { return (flags(screen) & ITEM_SCREEN_FLAG_HOLD) != 0; }
bool auto_panel() { return kit::sext8(psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AUTO_PREVIEW)) != 0; }
// 0 is the mark that lets cross confirm the entry; any other value is refused, and the empty mark
// also blocks the detail view, hold and panel.
u32 entry_state(u32 entry) { return psp_load_u16(entry + ITEM_LIST_ENTRY_MARK); }
// kit::div leaves its quotient in the guest's lo and its remainder in hi, so each helper reads its
// register straight after dividing. Both overwrite lo and hi.
u32 quotient(u32 a, u32 b) {
  kit::div(a, b);
  return guest_regs.lo;
}
u32 remainder(u32 a, u32 b) {
  kit::div(a, b);
  return guest_regs.hi;
}

}  // namespace

// 0x09aa2de0 forge_list_input: a0 the screen; the first pressed of circle, cross, up, down, left,
// right, square, R, L, triangle, select (or the panel opening by itself). v0 = 0 a choosable entry
// confirmed, 1 refused, 3 the list left, else 2. A cross on an empty list confirms nothing: the
// cleared entry 0 it would read names no recipe.
constexpr kit::frame_layout FORGE_LIST_INPUT_FRAME{
    FRAME, {{R_RA, 32}, {R_S3, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};
// Handles one button per call through an else-if chain, so the order of the tests is the priority
// when several are pressed. Branches that end the step set v0 and jump to out; the others reach
// index, which recomputes the selection from page and row. Branches therefore change just the page
// and row fields, and the filter's own write to the index is recomputed there as well.
KIT_BODY(forge_list_input) {
  KIT_BEGIN(forge_list_input);
  KIT_FRAME_OPEN(FORGE_LIST_INPUT_FRAME);
  reg(R_S0) = reg(R_A0);
  // Taken before any input is applied: the branches below judge the entry that was selected when
  // the step began, even if a cursor field changes later.
  reg(R_S1) = current_entry(reg(R_S0));
  // Kept in a saved register so that it survives the calls and can be compared with the new index
  // at the end.
  reg(R_S3) = psp_load_u32(reg(R_S0) + ITEM_SCREEN_INDEX);
  KIT_CALL_NOADDR_WITH(1, ::game::eboot::buttons_unless_blocked, ::game::game_state());
  reg(R_S2) = reg(R_V0) & 0xFFFF;
  KIT_CALL_NOADDR_WITH(2, list_page_row_count, kit::reg(R_S0));
  psp_store_u32(reg(R_SP) + ROWS, kit::sext16(reg(R_V0) & 0xFFFF));
  KIT_CALL_NOADDR_WITH(3, list_panel_update, kit::reg(R_S0));
  KIT_CALL_NOADDR_WITH(4, list_panel_active, kit::reg(R_S0));
  // While the panel is active and does not open by itself, the buttons are ignored. The panel
  // update above has already run, so it still advances on these steps.
  if (reg(R_V0) == 1 && !auto_panel()) {
    reg(R_V0) = STEP_RUNNING;
    goto out;
  }
  // Circle undoes one layer per press: first the hold, then one view level, and at view 0 it
  // leaves the list. From view 2 that takes three presses.
  if ((reg(R_S2) & PAD_CIRCLE) != 0) {
    KIT_CALL_NOADDR_WITH(5, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(), KIND_BACK);
    if (held(reg(R_S0))) {
      clear_flags(reg(R_S0), ITEM_SCREEN_FLAG_HOLD);
    } else if (view(reg(R_S0)) == 0) {
      reg(R_V0) = STEP_CANCELLED;
      goto out;
    } else {
      // Stored before the refresh, which reads the level to pick what to show.
      psp_store_u8(reg(R_S0) + ITEM_SCREEN_DETAIL_LEVEL, kit::sub(view(reg(R_S0)), 1) & 0xFF);
      KIT_CALL_NOADDR_WITH(6, forge_detail_refresh, kit::reg(R_S0));
    }
  } else if ((reg(R_S2) & PAD_CROSS) != 0) {
    // With no entries this does nothing and goes on to the index step, ending as STEP_RUNNING.
    if (psp_load_u32(reg(R_S0) + ITEM_SCREEN_COUNT) != 0) {
      if (entry_state(reg(R_S1)) == 0) {
        KIT_CALL_NOADDR_WITH(7, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(),
                             KIND_CONFIRM);
        reg(R_V0) = STEP_CONFIRMED;
      } else {
        KIT_CALL_NOADDR_WITH(8, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(),
                             KIND_REFUSED);
        reg(R_V0) = STEP_REFUSED;
      }
      goto out;
    }
  } else if ((reg(R_S2) & (PAD_UP | PAD_DOWN)) != 0) {
    // The row stays fixed while a detail view is open or the entry is held.
    if (view(reg(R_S0)) == 0 && !held(reg(R_S0))) {
      if (kind_of_list(reg(R_S0)) == LIST_DIGITS) {
        // Up and down edit the tens digit: row 47 passes 4, and if it comes back as 5 the row
        // becomes 5 * 10 + 7 = 57. The units are read from the row field, which the call did not
        // touch.
        psp_store_u8(reg(R_SP) + DIGIT, quotient(half(reg(R_S0), ITEM_SCREEN_ROW), 10) & 0xFF);
        KIT_CALL_NOADDR_WITH(9, eboot::menu_cursor_input, psp_load_u32(MENU_CONTEXT_PTR), reg(R_SP) + DIGIT, reg(R_S2),
                             DIGIT_RANGE & 0xFF);
        psp_store_u16(reg(R_S0) + ITEM_SCREEN_ROW,
                      kit::add(kit::mul(psp_load_u8(reg(R_SP) + DIGIT), 10), remainder(half(reg(R_S0), ITEM_SCREEN_ROW), 10)) &
                          0xFFFF);
      } else {
        KIT_CALL_NOADDR_WITH(10, eboot::menu_cursor_input, psp_load_u32(MENU_CONTEXT_PTR), reg(R_S0) + ITEM_SCREEN_ROW,
                             reg(R_S2), (psp_load_u32(reg(R_SP) + ROWS)) & 0xFF);
      }
    }
  } else if ((reg(R_S2) & (PAD_LEFT | PAD_RIGHT)) != 0) {
    // With a view open, left and right turn the detail pages, even under a hold; the list itself
    // moves just at view 0 without a hold.
    if (view(reg(R_S0)) != 0) {
      KIT_CALL_NOADDR_WITH(11, eboot::menu_context_input_b, psp_load_u32(MENU_CONTEXT_PTR),
                           reg(R_S0) + ITEM_SCREEN_DETAIL_PAGE, reg(R_S2),
                           (psp_load_u8(reg(R_S0) + ITEM_SCREEN_DETAIL_PAGES)) & 0xFF);
    } else if (!held(reg(R_S0))) {
      if (kind_of_list(reg(R_S0)) == LIST_DIGITS) {
        // Left and right edit the units digit: row 47 passes 7, and an 8 coming back gives 4 * 10
        // + 8 = 48.
        psp_store_u8(reg(R_SP) + DIGIT, remainder(half(reg(R_S0), ITEM_SCREEN_ROW), 10) & 0xFF);
        KIT_CALL_NOADDR_WITH(12, eboot::menu_context_input_b, psp_load_u32(MENU_CONTEXT_PTR), reg(R_SP) + DIGIT,
                             reg(R_S2), DIGIT_RANGE & 0xFF);
        psp_store_u16(reg(R_S0) + ITEM_SCREEN_ROW,
                      kit::add(kit::mul(quotient(half(reg(R_S0), ITEM_SCREEN_ROW), 10), 10), psp_load_u8(reg(R_SP) + DIGIT)) &
                          0xFFFF);
      } else {
        KIT_CALL_NOADDR_WITH(13, eboot::menu_context_input_b, psp_load_u32(MENU_CONTEXT_PTR),
                             reg(R_S0) + ITEM_SCREEN_PAGE, reg(R_S2),
                             (psp_load_u8(reg(R_S0) + ITEM_SCREEN_PAGES)) & 0xFF);
        // Counted again because the page may have changed and the count taken at entry belongs to
        // the old one. Landing on a page of 3 rows with row 6 pulls the row back to 2.
        KIT_CALL_NOADDR_WITH(14, list_page_row_count, kit::reg(R_S0));
        reg(R_V0) = kit::sext16(reg(R_V0) & 0xFFFF);
        if (kit::slt(kit::sub(reg(R_V0), 1), half(reg(R_S0), ITEM_SCREEN_ROW)) != 0) {
          psp_store_u16(reg(R_S0) + ITEM_SCREEN_ROW, kit::sub(reg(R_V0), 1) & 0xFFFF);
        }
      }
    }
  } else if ((reg(R_S2) & PAD_SQUARE) != 0) {
    if (entry_state(reg(R_S1)) != ITEM_LIST_ENTRY_MARK_EMPTY) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = psp_load_u16(reg(R_S1) + ITEM_LIST_ENTRY_ITEM);
      // Ids above 1500 have no detail view here: the press is refused with a sound and the view
      // stays as it was.
      KIT_CALL_NOADDR(15, equip_id_over_1500);
      if (reg(R_V0) == 1) {
        KIT_CALL_NOADDR_WITH(16, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(),
                             KIND_REFUSED);
        reg(R_V0) = STEP_RUNNING;
        goto out;
      }
      KIT_CALL_NOADDR_WITH(17, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(), KIND_DETAIL);
      // Dropping the hold here means that the next circle steps the view back instead of spending
      // a press on the hold.
      clear_flags(reg(R_S0), ITEM_SCREEN_FLAG_HOLD);
      if (kit::sext8(psp_load_u8(reg(R_S0) + ITEM_SCREEN_CURSOR_B)) == MAKE) {
        // Make mode cycles 0, 1, 2, 0; upgrade mode below just toggles 0 and 1, the two views its
        // refresh handles.
        psp_store_u8(reg(R_S0) + ITEM_SCREEN_DETAIL_LEVEL, view(reg(R_S0)) >= 2 ? 0 : kit::add(view(reg(R_S0)), 1));
      } else {
        psp_store_u8(reg(R_S0) + ITEM_SCREEN_DETAIL_LEVEL, view(reg(R_S0)) == 0 ? 1 : 0);
      }
      KIT_CALL_NOADDR_WITH(18, forge_detail_refresh, kit::reg(R_S0));
    }
  } else if ((reg(R_S2) & PAD_R) != 0) {
    if (kind_of_list(reg(R_S0)) == LIST_PAGED) {
      if (entry_state(reg(R_S1)) != ITEM_LIST_ENTRY_MARK_EMPTY && view(reg(R_S0)) == 0) {
        KIT_CALL_NOADDR_WITH(19, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(),
                             KIND_DETAIL);
        // The exclusive or makes the same button set and release the hold; the other flags are
        // kept.
        psp_store_u32(reg(R_S0) + ITEM_SCREEN_FLAGS, flags(reg(R_S0)) ^ ITEM_SCREEN_FLAG_HOLD);
      }
    } else if (kind_of_list(reg(R_S0)) == LIST_DIGITS && kit::slt(half(reg(R_S0), ITEM_SCREEN_PAGES), 2) == 0 &&
               view(reg(R_S0)) == 0) {
      // Wraps forward: with 3 pages, page 2 goes to 3 % 3 = 0. The test for at least 2 pages also
      // keeps the divisor from being 0. The row is kept, so the index moves by whole hundreds.
      psp_store_u16(reg(R_S0) + ITEM_SCREEN_BOX_PAGE,
                    remainder(kit::add(half(reg(R_S0), ITEM_SCREEN_BOX_PAGE), 1), half(reg(R_S0), ITEM_SCREEN_PAGES)) &
                        0xFFFF);
      KIT_CALL_NOADDR_WITH(20, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(), KIND_MOVE);
    }
  } else if ((reg(R_S2) & PAD_L) != 0) {
    if (kind_of_list(reg(R_S0)) == LIST_DIGITS && kit::slt(half(reg(R_S0), ITEM_SCREEN_PAGES), 2) == 0 &&
        view(reg(R_S0)) == 0) {
      // The page count is added before subtracting 1 so that page 0 does not go negative: with 3
      // pages, (3 + 0 - 1) % 3 = 2.
      psp_store_u16(reg(R_S0) + ITEM_SCREEN_BOX_PAGE,
                    remainder(kit::sub(kit::add(half(reg(R_S0), ITEM_SCREEN_PAGES), half(reg(R_S0), ITEM_SCREEN_BOX_PAGE)), 1),
                              half(reg(R_S0), ITEM_SCREEN_PAGES)) &
                        0xFFFF);
      KIT_CALL_NOADDR_WITH(21, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(), KIND_MOVE);
    }
  } else if ((reg(R_S2) & PAD_TRIANGLE) != 0) {
    // The filter applies to the part variant in make mode, and just while CURSOR_C is non-zero, no
    // detail view is open and nothing is held.
    if (kit::sext8(psp_load_u8(reg(R_S0) + ITEM_SCREEN_MODE)) == 1 &&
        kit::sext8(psp_load_u8(reg(R_S0) + ITEM_SCREEN_CURSOR_B)) == MAKE &&
        psp_load_u8(reg(R_S0) + ITEM_SCREEN_CURSOR_C) != 0 && view(reg(R_S0)) == 0 && !held(reg(R_S0))) {
      const u32 next = kit::add(kit::sext8(psp_load_u8(reg(R_S0) + ITEM_SCREEN_TYPE_FILTER)), 1);
      // Filters run 0, 1, 2 and back to 0. It is stored before the list is rebuilt below.
      psp_store_u8(reg(R_S0) + ITEM_SCREEN_TYPE_FILTER, next == FILTERS ? 0 : next & 0xFF);
      // All position fields return to the start, since the old page and row may lie outside the
      // newly filtered list.
      psp_store_u16(reg(R_S0) + ITEM_SCREEN_BOX_PAGE, 0);
      psp_store_u16(reg(R_S0) + ITEM_SCREEN_PAGE, 0);
      psp_store_u16(reg(R_S0) + ITEM_SCREEN_ROW, 0);
      psp_store_u32(reg(R_S0) + ITEM_SCREEN_INDEX, 0);
      psp_store_u8(reg(R_S0) + ITEM_SCREEN_NO_FULL_NOTICE, 1);
      KIT_CALL_NOADDR_WITH(22, equip_list_build_k04, kit::reg(R_S0));
      KIT_CALL_NOADDR_WITH(23, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, FILTER_SOUND, 0, 0, 0, 0, 0, ::kit::stacked(0));
    }
  } else if ((reg(R_S2) & PAD_SELECT) != 0 || auto_panel()) {
    if (kind_of_list(reg(R_S0)) != LIST_PAGED || entry_state(reg(R_S1)) == ITEM_LIST_ENTRY_MARK_EMPTY ||
        (flags(reg(R_S0)) & ITEM_SCREEN_FLAG_COMPARING) != 0) {
      goto index;
    }
    KIT_CALL_NOADDR(24, ui_requests_idle);
    // If the answer is not 1, no panel is requested on this step, but the index is still brought
    // up to date.
    if (reg(R_V0) != 1) goto index;
    if (!auto_panel()) {
      // A press of select moves a panel in mode 1 from step 0 to step 1, or requests the panel in
      // mode 0; in other states it does nothing.
      if (kit::sext8(psp_load_u8(reg(R_S0) + ITEM_SCREEN_PREVIEW_MODE)) == 1 &&
          kit::sext8(psp_load_u8(reg(R_S0) + ITEM_SCREEN_PREVIEW_STEP)) == 0) {
        KIT_CALL_NOADDR_WITH(25, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(),
                             KIND_PANEL_STEP);
        psp_store_u8(reg(R_S0) + ITEM_SCREEN_PREVIEW_STEP, 1);
      } else if (kit::sext8(psp_load_u8(reg(R_S0) + ITEM_SCREEN_PREVIEW_MODE)) == 0) {
        KIT_CALL_NOADDR_WITH(26, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(), KIND_BACK);
        KIT_CALL_NOADDR_WITH(27, list_panel_request, reg(R_S0), PANEL_CODE);
      }
    } else if (psp_load_u8(reg(R_S0) + ITEM_SCREEN_PREVIEW_SHOWN) == 0) {
      // PREVIEW_SHOWN acts as a latch: the request is made once per selection, and the index step
      // clears the latch when the selection changes.
      KIT_CALL_NOADDR_WITH(28, list_panel_request, reg(R_S0), PANEL_CODE);
      reg(R_A0) = psp_load_u32(CHAR_QUEUE_PTR);
      KIT_CALL_NOADDR(29, slots6_clear);
      psp_store_u8(reg(R_S0) + ITEM_SCREEN_PREVIEW_SHOWN, 1);
      psp_store_u8(reg(R_S0) + ITEM_SCREEN_PREVIEW_STEP, 1);
    }
  }
index:
  // The index is derived anew from page and row: paged list, page 2, row 3 gives 19; digit list,
  // box page 1, row 5 gives 105.
  psp_store_u32(reg(R_S0) + ITEM_SCREEN_INDEX,
                kind_of_list(reg(R_S0)) == LIST_DIGITS
                    ? kit::add(kit::mul(half(reg(R_S0), ITEM_SCREEN_BOX_PAGE), 100), half(reg(R_S0), ITEM_SCREEN_ROW))
                    : kit::add(kit::mul(half(reg(R_S0), ITEM_SCREEN_PAGE), 8), half(reg(R_S0), ITEM_SCREEN_ROW)));
  // An unchanged index leaves the panel alone; restarting it on every step would keep clearing its
  // queue slots.
  if (psp_load_u32(reg(R_S0) + ITEM_SCREEN_INDEX) != reg(R_S3)) {
    KIT_CALL_NOADDR_WITH(30, list_panel_request, reg(R_S0), PANEL_CODE);
    // Releases the latch, so the automatic panel can open for the new entry on a later step.
    psp_store_u8(reg(R_S0) + ITEM_SCREEN_PREVIEW_SHOWN, 0);
    reg(R_A0) = psp_load_u32(CHAR_QUEUE_PTR);
    KIT_CALL_NOADDR(31, slots6_clear);
  }
  // Results set earlier jump past this line, which would otherwise overwrite them.
  reg(R_V0) = STEP_RUNNING;
// Shared exit that restores the saved registers; v0 must already hold the result when jumping
// here.
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
