// The pad steps of the slot-item workshop's second lists (the items to attach, the items to
// remove): one step in two forms. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/lobby_task/lobby_scene/item_screen.h"
#include "game/lobby_task/talk_window/workshop.h"
#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/item_list_entry.h"
#include "game_records/lobby_task/item_screen.h"

namespace game::lobby_task {

using kit::reg;
using namespace workshop;

namespace {

// Message number handed to lobby_post_msg_throttled when cross is pressed on a marked entry of the
// removal list and item_box_room returns 0. The room is asked again here because the removal
// builder greys an entry either for lack of room or for lack of funds and stores no reason: its
// HALF_14 field holds the slot position, unlike the attach list, where it holds the failing
// reason. An entry greyed for funds alone therefore gives the refused sound and no message. The
// message comes before that sound, and the step returns STEP_REFUSED whether or not it was posted.
constexpr u32 NOTICE_NO_ROOM_THROTTLED = 9;
// Number of views that square steps through: 0, 1, 2, then 0 again. The incremented value is
// compared with this before it is stored, so from view 2 the sum 3 is written as 0 and the field
// stays within 0 to 2. Circle goes down one view at a time and does not wrap: 2 becomes 1, 1
// becomes 0, and in view 0 it leaves the list. The view also decides what the arrows do: up and
// down move the row in view 0 only, while left and right turn the list's page in view 0 and the
// detail page in views 1 and 2.
constexpr u32 VIEWS = 3;

// Reads the view as a signed byte, widened to 32 bits so that it compares directly with 0 and
// VIEWS. Callers read it again at each use instead of keeping a copy, so a test sees what was last
// stored. Writers must mask the new value to 8 bits, since the arithmetic on it is done in 32
// bits. Circle has to test for 0 before it subtracts: without that test view 0 would become 0xFF,
// which reads back as -1 and matches none of the views. After a change of view
// slot_item_view_refresh is called, before the help line is updated.
u32 view(u32 screen) { return kit::sext8(psp_load_u8(screen + ITEM_SCREEN_DETAIL_LEVEL)); }
// Reads a 16-bit screen field with its sign, used for the row and the page. Both feed the selected
// index, row + 8 * page, so page 1 with row 2 gives 2 + 8 = 10. The same read serves the clamp
// after a page turn: with the cursor on row 7 and a new page of three rows, the last row 3 - 1 = 2
// is less than 7, so row 2 is stored; with the cursor on row 1 nothing changes. The clamp must
// come before the index is computed, or the index would point past the entries of a short last
// page.
u32 half(u32 screen, u32 offset) { return kit::sext16(psp_load_u16(screen + offset)); }
// The attach list does nothing but back out while it is empty; the removal list has no such test.
bool empty_list(u32 screen, bool tested) { return tested && psp_load_u32(screen + ITEM_SCREEN_COUNT) == 0; }

}  // namespace

// A slot-item list's pad step: cross, circle, up/down, left/right, square, in that order. v0 = 0
// a choosable entry confirmed, 1 refused (the removal list tells first when the item box has no
// room for the item), 3 backed out in view 0, else 2 after the help line and the selected index.
// 16-byte frame (ours): s0 the screen +0, s1 the buttons +4, s2 the rows +8, ra +12; the selected
// entry is read from the index where it is needed.
constexpr kit::frame_layout SLOT_ITEM_INPUT_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
// TESTS_COUNT makes cross and the arrows and square stop on an empty list; TELLS_ROOM adds the
// message about the full item box. The branches form one chain, so a single button acts per call
// and cross wins over circle. Leaving through "end" updates the help line and recomputes the index
// from page and row; leaving through "out" skips both, which suits the confirmed, refused and
// cancelled results, as none of them moved the cursor. Both ways close the frame. The row count is
// fetched again after a page turn, because the first one belongs to the page just left.
#define SLOT_ITEM_INPUT(F, TESTS_COUNT, TELLS_ROOM)                                                                  \
  KIT_BODY(F) {                                                                                                      \
    KIT_BEGIN(F);                                                                                                    \
    KIT_FRAME_OPEN(SLOT_ITEM_INPUT_FRAME);                                                                           \
    reg(R_S0) = reg(R_A0);                                                                                           \
    KIT_CALL_NOADDR_WITH(1, ::game::eboot::buttons_unless_blocked, ::game::game_state());                            \
    reg(R_S1) = reg(R_V0) & 0xFFFF;                                                                                  \
    KIT_CALL_NOADDR_WITH(2, list_page_row_count, kit::reg(R_S0));                                                    \
    reg(R_S2) = reg(R_V0);                                                                                           \
    if ((reg(R_S1) & PAD_CROSS) != 0) {                                                                              \
      if (empty_list(reg(R_S0), TESTS_COUNT)) goto end;                                                              \
      if (psp_load_u16(current_entry(reg(R_S0)) + ITEM_LIST_ENTRY_MARK) == 0) {                                      \
        KIT_CALL_NOADDR_WITH(3, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(),           \
                             KIND_CONFIRM);                                                                          \
        reg(R_V0) = STEP_CONFIRMED;                                                                                  \
        goto out;                                                                                                    \
      }                                                                                                              \
      if (TELLS_ROOM) {                                                                                              \
        reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);                                                                  \
        reg(R_A1) = psp_load_u16(current_entry(reg(R_S0)) + ITEM_LIST_ENTRY_ITEM);                                   \
        KIT_CALL_NOADDR(4, eboot::item_box_room);                                                                    \
        if (reg(R_V0) == 0) {                                                                                        \
          reg(R_A0) = lobby_context();                                                                               \
          reg(R_A1) = NOTICE_NO_ROOM_THROTTLED;                                                                      \
          KIT_CALL_NOADDR(5, lobby_post_msg_throttled);                                                              \
        }                                                                                                            \
      }                                                                                                              \
      KIT_CALL_NOADDR_WITH(6, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(),             \
                           KIND_REFUSED);                                                                            \
      reg(R_V0) = STEP_REFUSED;                                                                                      \
      goto out;                                                                                                      \
    }                                                                                                                \
    if ((reg(R_S1) & PAD_CIRCLE) != 0) {                                                                             \
      KIT_CALL_NOADDR_WITH(7, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(), KIND_BACK); \
      if (view(reg(R_S0)) == 0) {                                                                                    \
        reg(R_V0) = STEP_CANCELLED;                                                                                  \
        goto out;                                                                                                    \
      }                                                                                                              \
      psp_store_u8(reg(R_S0) + ITEM_SCREEN_DETAIL_LEVEL, kit::sub(view(reg(R_S0)), 1) & 0xFF);                       \
      KIT_CALL_NOADDR_WITH(8, slot_item_view_refresh, kit::reg(R_S0));                                               \
    } else if ((reg(R_S1) & (PAD_UP | PAD_DOWN)) != 0) {                                                             \
      if (empty_list(reg(R_S0), TESTS_COUNT)) goto end;                                                              \
      if (view(reg(R_S0)) == 0) KIT_CALL_NOADDR_WITH(9, eboot::menu_cursor_input, psp_load_u32(MENU_CONTEXT_PTR), reg(R_S0) + ITEM_SCREEN_ROW, reg(R_S1), (reg(R_S2)) & 0xFF);           \
    } else if ((reg(R_S1) & (PAD_LEFT | PAD_RIGHT)) != 0) {                                                          \
      if (empty_list(reg(R_S0), TESTS_COUNT)) goto end;                                                              \
      if (view(reg(R_S0)) == 0) {                                                                                    \
        KIT_CALL_NOADDR_WITH(10, eboot::menu_context_input_b, psp_load_u32(MENU_CONTEXT_PTR), reg(R_S0) + ITEM_SCREEN_PAGE, reg(R_S1), ((\
                    psp_load_u8(reg(R_S0) + ITEM_SCREEN_PAGES))) & 0xFF);                                                     \
        KIT_CALL_NOADDR_WITH(11, list_page_row_count, kit::reg(R_S0));                                               \
        reg(R_S2) = reg(R_V0);                                                                                       \
        if (kit::slt(kit::sub(kit::sext16(reg(R_S2) & 0xFFFF), 1), half(reg(R_S0), ITEM_SCREEN_ROW)) != 0) {         \
          psp_store_u16(reg(R_S0) + ITEM_SCREEN_ROW, kit::sub(reg(R_S2), 1) & 0xFFFF);                               \
        }                                                                                                            \
      } else {                                                                                                       \
        KIT_CALL_NOADDR_WITH(12, eboot::menu_context_input_b, psp_load_u32(MENU_CONTEXT_PTR), reg(R_S0) + ITEM_SCREEN_DETAIL_PAGE, reg(R_S1), ((\
                    psp_load_u8(reg(R_S0) + ITEM_SCREEN_DETAIL_PAGES))) & 0xFF);                                              \
      }                                                                                                              \
    } else if ((reg(R_S1) & PAD_SQUARE) != 0) {                                                                      \
      if (empty_list(reg(R_S0), TESTS_COUNT)) goto end;                                                              \
      if (psp_load_u16(current_entry(reg(R_S0)) + ITEM_LIST_ENTRY_MARK) != ITEM_LIST_ENTRY_MARK_EMPTY) {             \
        KIT_CALL_NOADDR_WITH(13, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(),          \
                             KIND_DETAIL);                                                                           \
        psp_store_u8(reg(R_S0) + ITEM_SCREEN_DETAIL_LEVEL,                                                           \
                     kit::add(view(reg(R_S0)), 1) == VIEWS ? 0 : kit::add(view(reg(R_S0)), 1) & 0xFF);               \
        KIT_CALL_NOADDR_WITH(14, slot_item_view_refresh, kit::reg(R_S0));                                            \
      }                                                                                                              \
    }                                                                                                                \
  end:                                                                                                               \
    KIT_CALL_NOADDR_WITH(15, slot_item_help_update, kit::reg(R_S0));                                                 \
    psp_store_u32(reg(R_S0) + ITEM_SCREEN_INDEX,                                                                     \
                  kit::add(half(reg(R_S0), ITEM_SCREEN_ROW), kit::mul(8, half(reg(R_S0), ITEM_SCREEN_PAGE))));       \
    reg(R_V0) = STEP_RUNNING;                                                                                        \
  out:                                                                                                               \
    KIT_FRAME_RETURN();                                                                                              \
    KIT_END();                                                                                                       \
  }

// 0x09aa8548 slot_item_attach_input: a0 the screen; the attach list's step.
SLOT_ITEM_INPUT(slot_item_attach_input, true, false)
// 0x09aa8790 slot_item_remove_input: a0 the screen; the removal list's step.
SLOT_ITEM_INPUT(slot_item_remove_input, false, true)

}  // namespace game::lobby_task
