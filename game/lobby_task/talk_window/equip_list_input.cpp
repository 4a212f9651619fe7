// The pad step of the slot-item workshop's first list (recipes, or the box records), with the
// refresh of its view and its help line. The list is paged by eight rows (kind 3) or entered as
// hundreds, tens and ones (kind 4). Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/lobby_task/lobby_scene/item_screen.h"
#include "game/lobby_task/talk_window/equip_entry.h"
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

// Runs one pad step on a workshop list whose whole state sits in a guest-memory screen record
// passed in a0. equip_list_input acts on at most one button, changes the row, page, view or hold
// flag in that record and returns a step code in v0. After a view change it calls
// equip_list_view_refresh, which reloads the preview from the equipment box. A step that does not
// confirm, refuse or leave ends by calling equip_list_help_update and storing a new selected
// index. Both helpers find their record through that stored index, so it has to agree with the
// cursor between steps.
constexpr u32 MAKE = 0;
constexpr u32 ATTACH = 1;
constexpr u32 REMOVE = 2;
constexpr u32 LIST_DIGITS = 4;
constexpr u32 LIST_PAGED = 3;
constexpr u32 NOTICE_NO_ROOM_THROTTLED = 9;
constexpr u32 DIGIT_RANGE = 10;

// equip_list_input's 32-byte frame (ours): s0 the screen +0, s1 the buttons +4, s2 the rows +8,
// s3 the entry +12, ra +16, the digit under the cursor routines +20.
constexpr u32 FRAME = 32;
// The digit needs a guest address because the cursor routines change their value in place; it lies
// above the saved ra and inside the 32 bytes.
constexpr u32 DIGIT = 20;

// Computes an address from the stored index without a range check and reads nothing through it.
// equip_list_input therefore tests ITEM_SCREEN_COUNT before it looks at the entry.
u32 selected(u32 screen) {
  return kit::add(psp_load_u32(screen + ITEM_SCREEN_ENTRIES),
                  kit::mul(psp_load_u32(screen + ITEM_SCREEN_INDEX), ITEM_LIST_ENTRY_SIZE));
}
u32 mode(u32 screen) { return kit::sext8(psp_load_u8(screen + ITEM_SCREEN_CURSOR_B)); }
u32 view(u32 screen) { return kit::sext8(psp_load_u8(screen + ITEM_SCREEN_DETAIL_LEVEL)); }
u32 list_kind(u32 screen) { return kit::sext8(psp_load_u8(screen + ITEM_SCREEN_DRAW_STATE)); }
// Rows and pages are signed halfwords, which is why range tests on them use kit::slt instead of
// the unsigned comparison of u32.
u32 half(u32 screen, u32 offset) { return kit::sext16(psp_load_u16(screen + offset)); }
// Zero lets cross choose the entry and any other value makes cross refuse it;
// ITEM_LIST_ENTRY_MARK_EMPTY also blocks square and the hold.
u32 state_of(u32 entry) { return psp_load_u16(entry + ITEM_LIST_ENTRY_MARK); }
bool held(u32 screen) { return (flags(screen) & ITEM_SCREEN_FLAG_HOLD) != 0; }
// kit::div leaves the quotient in lo and the remainder in hi, as the MIPS instruction does. Both
// helpers run their own division, so they can be called in either order.
u32 quotient(u32 a, u32 b) {
  kit::div(a, b);
  return guest_regs.lo;
}
u32 remainder(u32 a, u32 b) {
  kit::div(a, b);
  return guest_regs.hi;
}

}  // namespace

// 0x09aa7928 equip_list_input: a0 the screen; the first pressed of circle, cross, up, down, left,
// right, square, R, L. v0 = 0 an entry that can be chosen confirmed, 1 a confirm refused, 3 the
// list left, else 2 after the help line and the selected index are brought up to date.
constexpr kit::frame_layout EQUIP_LIST_INPUT_FRAME{
    FRAME, {{R_RA, 16}, {R_S3, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
// The else-if chain sets the priority: circle and cross together count as circle. Confirm, refuse
// and cancel jump to out and leave the prompt and index untouched, while every other path goes
// through end.
KIT_BODY(equip_list_input) {
  KIT_BEGIN(equip_list_input);
  KIT_FRAME_OPEN(EQUIP_LIST_INPUT_FRAME);
  reg(R_S0) = reg(R_A0);
  // Taken from the index stored by an earlier step. The branches that read this entry do not move
  // the cursor first, so it stays the right one.
  reg(R_S3) = selected(reg(R_S0));
  KIT_CALL_NOADDR_WITH(1, ::game::eboot::buttons_unless_blocked, ::game::game_state());
  // Only the low half of the result is used as buttons, whatever the upper half holds.
  reg(R_S1) = reg(R_V0) & 0xFFFF;
  // This count belongs to the page shown before any move; a page change has to fetch it again.
  KIT_CALL_NOADDR_WITH(2, list_page_row_count, kit::reg(R_S0));
  reg(R_S2) = reg(R_V0);
  if ((reg(R_S1) & PAD_CIRCLE) != 0) {
    KIT_CALL_NOADDR_WITH(3, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(), KIND_BACK);
    // Releasing the hold uses up the whole step, so a held list needs a further circle to step the
    // view back or leave.
    if (held(reg(R_S0))) {
      clear_flags(reg(R_S0), ITEM_SCREEN_FLAG_HOLD);
    } else if (view(reg(R_S0)) == 0) {
      reg(R_V0) = STEP_CANCELLED;
      goto out;
    } else {
      // The lower view is stored before the refresh, since the refresh decides by the view byte
      // what to load.
      psp_store_u8(reg(R_S0) + ITEM_SCREEN_DETAIL_LEVEL, kit::sub(view(reg(R_S0)), 1) & 0xFF);
      KIT_CALL_NOADDR_WITH(4, equip_list_view_refresh, kit::reg(R_S0));
    }
  } else if ((reg(R_S1) & PAD_CROSS) != 0) {
    if (psp_load_u32(reg(R_S0) + ITEM_SCREEN_COUNT) != 0) {
      if (state_of(reg(R_S3)) == 0) {
        KIT_CALL_NOADDR_WITH(5, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(),
                             KIND_CONFIRM);
        reg(R_V0) = STEP_CONFIRMED;
        goto out;
      }
      // A full item box adds a notice only when making. The refusal sound and STEP_REFUSED follow
      // in any mode, whether or not there was room.
      if (mode(reg(R_S0)) == MAKE) {
        reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
        reg(R_A1) = psp_load_u16(reg(R_S3) + ITEM_LIST_ENTRY_ITEM);
        KIT_CALL_NOADDR(6, eboot::item_box_room);
        if (reg(R_V0) == 0) {
          reg(R_A0) = lobby_context();
          reg(R_A1) = NOTICE_NO_ROOM_THROTTLED;
          KIT_CALL_NOADDR(7, lobby_post_msg_throttled);
        }
      }
      KIT_CALL_NOADDR_WITH(8, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(), KIND_REFUSED);
      reg(R_V0) = STEP_REFUSED;
      goto out;
    }
  } else if ((reg(R_S1) & (PAD_UP | PAD_DOWN)) != 0) {
    if (psp_load_u32(reg(R_S0) + ITEM_SCREEN_COUNT) == 0) goto end;
    if (list_kind(reg(R_S0)) == LIST_DIGITS) {
      if (view(reg(R_S0)) == 0) {
        // The row holds tens and ones together, and up or down changes the tens: 57 gives 5 here,
        // and if the routine makes that 4, the store below yields 7 + 40 = 47.
        psp_store_u8(reg(R_SP) + DIGIT, quotient(half(reg(R_S0), ITEM_SCREEN_ROW), 10) & 0xFF);
        KIT_CALL_NOADDR_WITH(9, eboot::menu_cursor_input, psp_load_u32(MENU_CONTEXT_PTR), reg(R_SP) + DIGIT, reg(R_S1),
                             DIGIT_RANGE & 0xFF);
        psp_store_u16(reg(R_S0) + ITEM_SCREEN_ROW,
                      kit::add(remainder(half(reg(R_S0), ITEM_SCREEN_ROW), 10), kit::mul(10, psp_load_u8(reg(R_SP) + DIGIT))) &
                          0xFFFF);
      }
    } else if (!held(reg(R_S0))) {
      // The routine gets the address of the row itself, with the rows of the current page as its
      // range, so a short last page wraps earlier.
      KIT_CALL_NOADDR_WITH(10, eboot::menu_cursor_input, psp_load_u32(MENU_CONTEXT_PTR), reg(R_S0) + ITEM_SCREEN_ROW,
                           reg(R_S1), (reg(R_S2)) & 0xFF);
    }
  } else if ((reg(R_S1) & (PAD_LEFT | PAD_RIGHT)) != 0) {
    if (psp_load_u32(reg(R_S0) + ITEM_SCREEN_COUNT) == 0) goto end;
    if (list_kind(reg(R_S0)) == LIST_DIGITS) {
      // Outside view 0 left and right move the detail cursor, and the digits stay as they are.
      if (view(reg(R_S0)) != 0) {
        KIT_CALL_NOADDR_WITH(11, eboot::menu_context_input_b, psp_load_u32(MENU_CONTEXT_PTR),
                             reg(R_S0) + ITEM_SCREEN_DETAIL_PAGE, reg(R_S1),
                             (psp_load_u8(reg(R_S0) + ITEM_SCREEN_DETAIL_PAGES)) & 0xFF);
      } else {
        // Left or right changes the ones only, with no carry into the tens: 9 stepped round to 0
        // gives row 0, not 10.
        psp_store_u8(reg(R_SP) + DIGIT, remainder(half(reg(R_S0), ITEM_SCREEN_ROW), 10) & 0xFF);
        KIT_CALL_NOADDR_WITH(12, eboot::menu_context_input_b, psp_load_u32(MENU_CONTEXT_PTR), reg(R_SP) + DIGIT,
                             reg(R_S1), DIGIT_RANGE & 0xFF);
        psp_store_u16(reg(R_S0) + ITEM_SCREEN_ROW,
                      kit::add(kit::mul(quotient(half(reg(R_S0), ITEM_SCREEN_ROW), 10), 10), psp_load_u8(reg(R_SP) + DIGIT)) &
                          0xFFFF);
      }
    } else if (!held(reg(R_S0))) {
      KIT_CALL_NOADDR_WITH(13, eboot::menu_context_input_b, psp_load_u32(MENU_CONTEXT_PTR),
                           reg(R_S0) + ITEM_SCREEN_PAGE, reg(R_S1),
                           (psp_load_u8(reg(R_S0) + ITEM_SCREEN_PAGES)) & 0xFF);
      KIT_CALL_NOADDR_WITH(14, list_page_row_count, kit::reg(R_S0));
      reg(R_S2) = reg(R_V0);
      // The new page may be shorter. With 20 entries, going from page 1 row 6 to page 2 finds 4
      // rows, and 3 < 6 pulls the row back to 3.
      if (kit::slt(kit::sub(kit::sext16(reg(R_S2) & 0xFFFF), 1), half(reg(R_S0), ITEM_SCREEN_ROW)) != 0) {
        psp_store_u16(reg(R_S0) + ITEM_SCREEN_ROW, kit::sub(reg(R_S2), 1) & 0xFFFF);
      }
    }
  } else if ((reg(R_S1) & PAD_SQUARE) != 0) {
    if (psp_load_u32(reg(R_S0) + ITEM_SCREEN_COUNT) == 0 || state_of(reg(R_S3)) == ITEM_LIST_ENTRY_MARK_EMPTY ||
        held(reg(R_S0))) {
      goto end;
    }
    KIT_CALL_NOADDR_WITH(15, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(), KIND_DETAIL);
    // Making has three views, stepped 0, 1, 2, 0; the box modes only switch between 0 and 1.
    if (mode(reg(R_S0)) == MAKE) {
      psp_store_u8(reg(R_S0) + ITEM_SCREEN_DETAIL_LEVEL, view(reg(R_S0)) >= 2 ? 0 : kit::add(view(reg(R_S0)), 1));
    } else {
      psp_store_u8(reg(R_S0) + ITEM_SCREEN_DETAIL_LEVEL, view(reg(R_S0)) == 0 ? 1 : 0);
    }
    KIT_CALL_NOADDR_WITH(16, equip_list_view_refresh, kit::reg(R_S0));
  } else if ((reg(R_S1) & PAD_R) != 0) {
    if (list_kind(reg(R_S0)) == LIST_PAGED) {
      if (psp_load_u32(reg(R_S0) + ITEM_SCREEN_COUNT) == 0 || state_of(reg(R_S3)) == ITEM_LIST_ENTRY_MARK_EMPTY) goto end;
      KIT_CALL_NOADDR_WITH(17, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(), KIND_DETAIL);
      psp_store_u32(reg(R_S0) + ITEM_SCREEN_FLAGS, flags(reg(R_S0)) ^ ITEM_SCREEN_FLAG_HOLD);
    } else if (list_kind(reg(R_S0)) == LIST_DIGITS && kit::slt(half(reg(R_S0), ITEM_SCREEN_PAGES), 2) == 0 &&
               view(reg(R_S0)) == 0) {
      // The test for at least two pages also keeps the divisor from being zero. With 10 pages,
      // page 9 goes to (9 + 1) % 10 = 0.
      psp_store_u16(reg(R_S0) + ITEM_SCREEN_BOX_PAGE,
                    remainder(kit::add(half(reg(R_S0), ITEM_SCREEN_BOX_PAGE), 1), half(reg(R_S0), ITEM_SCREEN_PAGES)) &
                        0xFFFF);
      KIT_CALL_NOADDR_WITH(18, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(), KIND_MOVE);
    }
  } else if ((reg(R_S1) & PAD_L) != 0) {
    if (list_kind(reg(R_S0)) == LIST_DIGITS && kit::slt(half(reg(R_S0), ITEM_SCREEN_PAGES), 2) == 0 &&
        view(reg(R_S0)) == 0) {
      // Adding pages - 1 steps back without going negative: with 10 pages, page 0 becomes (9 + 0)
      // % 10 = 9.
      psp_store_u16(reg(R_S0) + ITEM_SCREEN_BOX_PAGE,
                    remainder(kit::add(kit::sub(half(reg(R_S0), ITEM_SCREEN_PAGES), 1), half(reg(R_S0), ITEM_SCREEN_BOX_PAGE)),
                              half(reg(R_S0), ITEM_SCREEN_PAGES)) &
                        0xFFFF);
      KIT_CALL_NOADDR_WITH(19, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(), KIND_MOVE);
    }
  }
end:
  // The help routine reads the stored index, which is written just below, so its line belongs to
  // the entry that was selected when this step began.
  KIT_CALL_NOADDR_WITH(20, equip_list_help_update, kit::reg(R_S0));
  // Row 90 on hundreds page 3 gives 390 in the digit list; row 3 on page 2 gives 3 + 16 = 19 in
  // the paged one.
  psp_store_u32(reg(R_S0) + ITEM_SCREEN_INDEX,
                list_kind(reg(R_S0)) == LIST_DIGITS
                    ? kit::add(half(reg(R_S0), ITEM_SCREEN_ROW), kit::mul(100, half(reg(R_S0), ITEM_SCREEN_BOX_PAGE)))
                    : kit::add(half(reg(R_S0), ITEM_SCREEN_ROW), kit::mul(8, half(reg(R_S0), ITEM_SCREEN_PAGE))));
  reg(R_V0) = STEP_RUNNING;
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aa7e50 equip_list_view_refresh: a0 the screen; in modes 1 and 2 the selected box record
// into the preview and the second cursor of the view (view 1: the detail rows of the preview).
// 16-byte frame (ours): s0 the screen +0, ra +4.
constexpr kit::frame_layout EQUIP_LIST_VIEW_REFRESH_FRAME{16, {{R_RA, 4}, {R_S0, 0}}};
KIT_BODY(equip_list_view_refresh) {
  KIT_BEGIN(equip_list_view_refresh);
  KIT_FRAME_OPEN(EQUIP_LIST_VIEW_REFRESH_FRAME);
  reg(R_S0) = reg(R_A0);
  if (mode(reg(R_S0)) == ATTACH || mode(reg(R_S0)) == REMOVE) {
    // The list index serves directly as the position in the equipment box, so in these modes list
    // order and box order have to match.
    equip_entry_copy(kit::add(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_EQUIP_BOX,
                              kit::mul(psp_load_u32(reg(R_S0) + ITEM_SCREEN_INDEX), EQUIP_ENTRY_SIZE)),
                     reg(R_S0) + ITEM_SCREEN_PREVIEW_RECORD);
    if (view(reg(R_S0)) == 1) {
      // The detail cursor restarts at the first row, as the old position may not exist for the new
      // record.
      psp_store_u16(reg(R_S0) + ITEM_SCREEN_DETAIL_PAGE, 0);
      reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
      reg(R_A1) = reg(R_S0) + ITEM_SCREEN_PREVIEW_RECORD;
      reg(R_A2) = 0;
      reg(R_A3) = 0;
      // The lookup is handed the address of the preview, so the copy above has to come first; its
      // low half becomes the range of the detail cursor.
      KIT_CALL_NOADDR(1, eboot::ui_table_lookup);
      psp_store_u16(reg(R_S0) + ITEM_SCREEN_DETAIL_PAGES, reg(R_V0) & 0xFFFF);
    } else if (view(reg(R_S0)) == 0) {
      psp_store_u16(reg(R_S0) + ITEM_SCREEN_DETAIL_PAGE, 0);
      psp_store_u16(reg(R_S0) + ITEM_SCREEN_DETAIL_PAGES, 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09aa7fd0 equip_list_help_update: a0 the screen; the help line of the selected box record
// (mode 1 with its free slot count formatted into LOBBY_TEXT_BUFFER; mode 2); other modes keep
// theirs. 16-byte frame (ours): s0 the screen +0, ra +4, the count +8.
constexpr kit::frame_layout EQUIP_LIST_HELP_UPDATE_FRAME{16, {{R_RA, 4}, {R_S0, 0}}};
KIT_BODY(equip_list_help_update) {
  KIT_BEGIN(equip_list_help_update);
  KIT_FRAME_OPEN(EQUIP_LIST_HELP_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V1) = selected(reg(R_S0));
  if (mode(reg(R_S0)) == ATTACH) {
    // Emptiness is tested before the slot count, so whatever count an empty position carries has
    // no effect.
    if (state_of(reg(R_V1)) == ITEM_LIST_ENTRY_MARK_EMPTY) {
      LOBBY_SET_PROMPT(1, R_S0, BOX_LIST_EMPTY_TEXT_ID);
    } else if (psp_load_u16(reg(R_V1) + ITEM_LIST_ENTRY_HALF_14) == 0) {
      LOBBY_SET_PROMPT(2, R_S0, BOX_LIST_NO_SLOTS_TEXT_ID);
    } else {
      // The count waits in the frame because v1 is a caller-saved register and need not survive
      // lobby_msg_text.
      psp_store_u32(reg(R_SP) + 8, psp_load_u16(reg(R_V1) + ITEM_LIST_ENTRY_HALF_14));
      reg(R_A0) = lobby_context();
      reg(R_A1) = psp_load_u16(BOX_LIST_SLOTS_FORMAT_ID);
      KIT_CALL_NOADDR(3, lobby_msg_text);
      reg(R_A0) = LOBBY_TEXT_BUFFER;
      reg(R_A1) = reg(R_V0);
      reg(R_A2) = psp_load_u32(reg(R_SP) + 8);
      KIT_CALL_NOADDR(4, eboot::sprintf);
      // The prompt points at the shared buffer itself, so the line changes with the next text
      // written there.
      psp_store_u32(reg(R_S0) + ITEM_SCREEN_PROMPT, LOBBY_TEXT_BUFFER);
    }
  } else if (mode(reg(R_S0)) == REMOVE) {
    // An empty position gets the general removal text; only a real record with a zero count gets
    // the other one.
    if (state_of(reg(R_V1)) != ITEM_LIST_ENTRY_MARK_EMPTY && psp_load_u16(reg(R_V1) + ITEM_LIST_ENTRY_HALF_14) == 0) {
      LOBBY_SET_PROMPT(5, R_S0, REMOVE_BOX_LIST_NONE_TEXT_ID);
    } else {
      LOBBY_SET_PROMPT(6, R_S0, REMOVE_BOX_LIST_TEXT_ID);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
