// The item list's per-frame pad step: row and page, the detail level of the item under the
// cursor, choosing or leaving the list, and in the sell list the question whether to sort the
// pouch. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/lobby_task/lobby_scene/item_screen.h"

namespace game::lobby_task {

using kit::reg;

namespace {

// Written to ITEM_SCREEN_STEP once the sort prompt is up, so later frames find the screen in that
// step and no longer in browsing.
constexpr u32 SORT_STEP = 10;
constexpr u32 SORT_SOUND = 15;
constexpr u32 SELL_SLOTS = 24;

}  // namespace

// 0x09a7eb70 item_list_browse_step: a0 the screen; a step result. 32-byte frame (ours): the sort
// sound's stack argument +0, s0 the screen +8, s1 the current entry +12, s2 the buttons +16, s3
// the page's rows +20, ra +24.
constexpr kit::frame_layout ITEM_LIST_BROWSE_STEP_FRAME{
    32, {{R_RA, 24}, {R_S3, 20}, {R_S2, 16}, {R_S1, 12}, {R_S0, 8}}};
// The buttons are tried in a fixed order: circle, cross, row cursor, page cursor, square, select.
// The first one that acts ends the step, so one frame never both moves the cursor and changes the
// detail level. Leaving and choosing jump to done with their own result; the other paths meet at
// index and return STEP_RUNNING.
KIT_BODY(item_list_browse_step) {
  KIT_BEGIN(item_list_browse_step);
  KIT_FRAME_OPEN(ITEM_LIST_BROWSE_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  // The entry is taken before input is handled, so cross and square act on the item that was under
  // the cursor when the frame began.
  reg(R_S1) = current_entry(reg(R_S0));
  KIT_CALL_NOADDR_WITH(1, ::game::eboot::buttons_unless_blocked, ::game::game_state());
  reg(R_S2) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(2, list_page_rows);
  reg(R_S3) = reg(R_V0);

  if ((reg(R_S2) & PAD_CIRCLE) != 0) {
    KIT_CALL_NOADDR_WITH(3, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(), KIND_BACK);
    if (psp_load_u8(reg(R_S0) + ITEM_SCREEN_DETAIL_LEVEL) == 0) {
      reg(R_V0) = STEP_CANCELLED;
      goto done;
    }
    reg(R_A0) = game_state();
    reg(R_A1) = psp_load_u16(reg(R_S1) + ITEM_LIST_ENTRY_ITEM);
    KIT_CALL_NOADDR(4, eboot::item_word22_nonzero);
    // An item whose word22 test gives zero has no level 2 in the square cycle. Lowering 2 to 1
    // here lets the decrement below land on 0: such an item goes 2 to 0, while one with a nonzero
    // answer goes 2 to 1.
    if (reg(R_V0) == 0 && psp_load_u8(reg(R_S0) + ITEM_SCREEN_DETAIL_LEVEL) == 2) {
      psp_store_u8(reg(R_S0) + ITEM_SCREEN_DETAIL_LEVEL, 1);
    }
    psp_store_u8(reg(R_S0) + ITEM_SCREEN_DETAIL_LEVEL,
                 kit::sub(psp_load_u8(reg(R_S0) + ITEM_SCREEN_DETAIL_LEVEL), 1) & 0xFF);
    goto index;
  }
  if ((reg(R_S2) & PAD_CROSS) != 0) {
    // Only mark 0 can be chosen. Greyed and empty entries both give the refusal sound and
    // STEP_REFUSED.
    if (psp_load_u16(reg(R_S1) + ITEM_LIST_ENTRY_MARK) == 0) {
      KIT_CALL_NOADDR_WITH(5, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(), KIND_CONFIRM);
      reg(R_V0) = STEP_CONFIRMED;
    } else {
      KIT_CALL_NOADDR_WITH(6, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(), KIND_REFUSED);
      reg(R_V0) = STEP_REFUSED;
    }
    goto done;
  }
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = kit::add(reg(R_S0), ITEM_SCREEN_ROW);
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = reg(R_S3) & 0xFF;
  KIT_CALL_NOADDR(7, eboot::menu_cursor_input);
  // A row move ends the step, so the page input is not looked at in the same frame.
  if (reg(R_V0) != 0) goto index;
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = kit::add(reg(R_S0), ITEM_SCREEN_PAGE);
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = psp_load_u16(reg(R_S0) + ITEM_SCREEN_PAGES) & 0xFF;
  KIT_CALL_NOADDR(8, eboot::menu_context_input_b);
  if (reg(R_V0) != 0) {
    // A row beyond the new page's last row moves onto it.
    reg(R_A0) = reg(R_S0);
    // The count in s3 belongs to the page just left, so it is asked for again. With 3 rows on the
    // new page, row 6 becomes 2 and row 2 stays.
    KIT_CALL_NOADDR(9, list_page_rows);
    if (!kit::slt(kit::sext16(psp_load_u16(reg(R_S0) + ITEM_SCREEN_ROW)), reg(R_V0))) {
      psp_store_u16(reg(R_S0) + ITEM_SCREEN_ROW, kit::sub(reg(R_V0), 1) & 0xFFFF);
    }
    goto index;
  }
  if ((reg(R_S2) & PAD_SQUARE) != 0) {
    if (psp_load_u16(reg(R_S1) + ITEM_LIST_ENTRY_MARK) == ITEM_LIST_ENTRY_MARK_EMPTY) goto index;
    KIT_CALL_NOADDR_WITH(10, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(), KIND_DETAIL);
    reg(R_A0) = game_state();
    reg(R_A1) = psp_load_u16(reg(R_S1) + ITEM_LIST_ENTRY_ITEM);
    KIT_CALL_NOADDR(11, eboot::item_word22_nonzero);
    {
      const u32 level = psp_load_u8(reg(R_S0) + ITEM_SCREEN_DETAIL_LEVEL);
      // With a nonzero answer the level runs 0, 1, 2, 0. With zero it only toggles between 0 and
      // 1, and a leftover 2 falls to 0.
      const u32 next = reg(R_V0) != 0 ? (level >= 2 ? 0 : level + 1) : (level == 0 ? 1 : 0);
      psp_store_u8(reg(R_S0) + ITEM_SCREEN_DETAIL_LEVEL, next);
    }
    goto index;
  }
  if ((reg(R_S2) & PAD_SELECT) != 0 && psp_load_u8(reg(R_S0) + ITEM_SCREEN_MODE) == ITEM_SCREEN_MODE_SELL &&
      psp_load_u8(reg(R_S0) + ITEM_SCREEN_KIND) == 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = SELL_SLOTS;
    KIT_CALL_NOADDR(12, item_list_compact_sort);
    // Row and page go back to zero before control falls through to index, which therefore stores 0
    // and puts the cursor on the first entry.
    psp_store_u16(reg(R_S0) + ITEM_SCREEN_ROW, 0);
    psp_store_u16(reg(R_S0) + ITEM_SCREEN_PAGE, 0);
    reg(R_A0) = game_state();
    reg(R_A1) = psp_load_u16(POUCH_SORT_PROMPT);
    KIT_CALL_NOADDR(13, eboot::game_data_table0_record);
    psp_store_u32(reg(R_S0) + ITEM_SCREEN_PROMPT, reg(R_V0));
    psp_store_u8(reg(R_S0) + ITEM_SCREEN_CHOICE, 0);
    psp_store_u32(reg(R_S0) + ITEM_SCREEN_FLAGS, psp_load_u32(reg(R_S0) + ITEM_SCREEN_FLAGS) | ITEM_SCREEN_FLAG_ASKING);
    psp_store_u8(reg(R_S0) + ITEM_SCREEN_STEP, SORT_STEP);
    KIT_CALL_NOADDR_WITH(14, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SORT_SOUND, 0, 0, 0, 0, 0, ::kit::stacked(0));
  }

// The index is rebuilt from row and page on every running frame, even with nothing pressed: page
// 2, row 2 gives 2 * 8 + 2 = 18. An early return that skipped this after a move would leave the
// old index behind.
index:
  psp_store_u32(reg(R_S0) + ITEM_SCREEN_INDEX,
                kit::add(kit::sext16(psp_load_u16(reg(R_S0) + ITEM_SCREEN_ROW)),
                         kit::mul(kit::sext16(psp_load_u16(reg(R_S0) + ITEM_SCREEN_PAGE)), ITEM_SCREEN_PAGE_ROWS)));
  reg(R_V0) = STEP_RUNNING;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
