// The item screen's quantity chooser, the prompt set when an entry is chosen, and the answer to
// the question whether to sort the pouch. Each step reads the pad once and acts on the first
// button it knows. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/eboot/data_tables/data_tables.h"
#include "game/lobby_task/lobby_scene/item_screen.h"

namespace game::lobby_task {

using kit::reg;

namespace {

// Exclusive bound of the search on right: it tries steps 1 to 254 above the current quantity.
constexpr u32 MAX_STEPS = 255;
constexpr u32 SORT_DONE_SOUND = 19;
constexpr u32 EQUIPMENT_APPLY_WRITE_BACK = 1;

// The id is used as a plain index and taken as given, so the caller must pass one that lies within
// the table.
u32 item_record(u32 id) { return kit::add(ITEM_DATA_TABLE, kit::mul(id, ITEM_DATA_TABLE_SIZE)); }
// Loads the word anew on each call, so a read after a store sees the new value; the down branch of
// item_qty_step depends on that.
u32 quantity(u32 screen) { return psp_load_u32(screen + ITEM_SCREEN_QUANTITY); }

}  // namespace

// 0x09a7fbd0 item_prompt_set: the prompt once an entry is chosen. 16-byte frame (ours): s0 the
// screen +0, ra +4.
constexpr kit::frame_layout ITEM_PROMPT_SET_FRAME{16, {{R_RA, 4}, {R_S0, 0}}};
// Selling has its own prompt and the two buying modes share the other; in any further mode the
// prompt stays as it was. item_screen_step calls this when the list confirms an entry, just after
// setting the quantity to 1.
KIT_BODY(item_prompt_set) {
  KIT_BEGIN(item_prompt_set);
  KIT_FRAME_OPEN(ITEM_PROMPT_SET_FRAME);
  // The screen moves to s0 because a0 is an argument register and need not survive a call; the
  // frame restores the caller's s0 on return.
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(reg(R_S0) + ITEM_SCREEN_MODE) == ITEM_SCREEN_MODE_SELL) {
    LOBBY_SET_PROMPT(1, R_S0, ITEM_CHOSEN_SELL_PROMPT_ID);
  } else if (psp_load_u8(reg(R_S0) + ITEM_SCREEN_MODE) == ITEM_SCREEN_MODE_BUY ||
             psp_load_u8(reg(R_S0) + ITEM_SCREEN_MODE) == ITEM_SCREEN_MODE_BUY_TO_BOX) {
    LOBBY_SET_PROMPT(2, R_S0, ITEM_CHOSEN_PROMPT_ID);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a7f500 item_qty_step: a0 the screen; 0 quantity confirmed, 3 cancelled, 2 running. 16-byte
// frame (ours): s0 the screen +0, s1 the item id +4, s2 the search step +8, ra +12.
constexpr kit::frame_layout ITEM_QTY_STEP_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
// Buttons are tested in the order cross, circle, down, up, left, right, and only the first match
// acts. Cross held with down therefore confirms the quantity unchanged.
KIT_BODY(item_qty_step) {
  KIT_BEGIN(item_qty_step);
  KIT_FRAME_OPEN(ITEM_QTY_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  // Kept in s1 since the id is needed again after the pad read and other calls.
  reg(R_S1) = psp_load_u16(current_entry(reg(R_S0)) + ITEM_LIST_ENTRY_ITEM);
  KIT_CALL_NOADDR_WITH(1, ::game::eboot::buttons_unless_blocked, ::game::game_state());
  reg(R_V0) &= 0xFFFF;
  if ((reg(R_V0) & PAD_CROSS) != 0) {
    // The question opens with choice 0 selected. The asking flag is added without disturbing the
    // other flags, and item_screen_step clears it once the question is answered.
    psp_store_u8(reg(R_S0) + ITEM_SCREEN_CHOICE, 0);
    psp_store_u32(reg(R_S0) + ITEM_SCREEN_FLAGS, psp_load_u32(reg(R_S0) + ITEM_SCREEN_FLAGS) | ITEM_SCREEN_FLAG_ASKING);
    {
      const u32 mode = psp_load_u8(reg(R_S0) + ITEM_SCREEN_MODE);
      // The text ids are halfwords indexed by mode, so selling, mode 1, reads at +2. Buying to the
      // box takes the first id instead of indexing with its own mode.
      reg(R_A1) = psp_load_u16(mode == ITEM_SCREEN_MODE_BUY_TO_BOX ? ITEM_QUANTITY_TEXT_IDS : ITEM_QUANTITY_TEXT_IDS + 2 * mode);
    }
    reg(R_A0) = lobby_context();
    KIT_CALL_NOADDR(2, lobby_msg_text);
    psp_store_u32(reg(R_S0) + ITEM_SCREEN_PROMPT, reg(R_V0));
    // An item with a sell price of 0 replaces the prompt just stored with the unsellable text; the
    // step still returns confirmed.
    if (psp_load_u8(reg(R_S0) + ITEM_SCREEN_MODE) == ITEM_SCREEN_MODE_SELL &&
        psp_load_u32(item_record(reg(R_S1)) + ITEM_DATA_TABLE_SELL_PRICE) == 0) {
      LOBBY_SET_PROMPT(3, R_S0, ITEM_UNSELLABLE_TEXT_ID);
    }
    KIT_CALL_NOADDR_WITH(4, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(), KIND_CONFIRM);
    // Set after the sound call, which may change v0, and followed by the jump so that the common
    // ending does not overwrite it with running.
    reg(R_V0) = STEP_CONFIRMED;
    goto done;
  }
  if ((reg(R_V0) & PAD_CIRCLE) != 0) {
    KIT_CALL_NOADDR_WITH(5, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(), KIND_BACK);
    reg(R_V0) = STEP_CANCELLED;
    goto done;
  }
  if ((reg(R_V0) & PAD_DOWN) != 0) {
    // The lowered value is stored first and then tested as signed. From 1 it becomes 0, from 0 it
    // becomes -1; both are refused and put back to 1. An unsigned test would accept the -1.
    psp_store_u32(reg(R_S0) + ITEM_SCREEN_QUANTITY, kit::sub(quantity(reg(R_S0)), 1));
    if (kit::as_signed(quantity(reg(R_S0))) >= 1) {
      KIT_CALL_NOADDR_WITH(6, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(), KIND_MOVE);
    } else {
      KIT_CALL_NOADDR_WITH(7, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(), KIND_REFUSED);
      psp_store_u32(reg(R_S0) + ITEM_SCREEN_QUANTITY, 1);
    }
  } else if ((reg(R_V0) & PAD_UP) != 0) {
    // The next quantity is checked before anything is stored. Only its low byte, sign-extended, is
    // passed: from 127 the argument is -128, while the word stored on success is 128.
    KIT_CALL_NOADDR_WITH(8, item_qty_allowed, reg(R_S0), reg(R_S1),
                         kit::sext8((kit::add(quantity(reg(R_S0)), 1)) & 0xFF));
    if (reg(R_V0) == 1) {
      KIT_CALL_NOADDR_WITH(9, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(), KIND_MOVE);
      psp_store_u32(reg(R_S0) + ITEM_SCREEN_QUANTITY, kit::add(quantity(reg(R_S0)), 1));
    } else {
      KIT_CALL_NOADDR_WITH(10, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(), KIND_REFUSED);
    }
  } else if ((reg(R_V0) & PAD_LEFT) != 0) {
    // Left goes straight to 1, and is refused when the quantity is already 1 or less.
    if (kit::as_signed(quantity(reg(R_S0))) < 2) {
      KIT_CALL_NOADDR_WITH(11, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(), KIND_REFUSED);
    } else {
      KIT_CALL_NOADDR_WITH(12, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(), KIND_MOVE);
      psp_store_u32(reg(R_S0) + ITEM_SCREEN_QUANTITY, 1);
    }
  } else if ((reg(R_V0) & PAD_RIGHT) != 0) {
    // The largest quantity that still passes, searched upwards from the next one.
    KIT_CALL_NOADDR_WITH(13, item_qty_allowed, reg(R_S0), reg(R_S1),
                         kit::sext8((kit::add(quantity(reg(R_S0)), 1)) & 0xFF));
    if (reg(R_V0) == 0) {
      KIT_CALL_NOADDR_WITH(14, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(), KIND_REFUSED);
      reg(R_V0) = STEP_RUNNING;
      goto done;
    }
    // The stored quantity stays fixed while s2 counts up, and the first refusal ends the search
    // one step back. From 2 with a limit of 5, step 4 asks for 6 and fails, so 2 + 4 - 1 = 5 is
    // stored. If no step is refused, the quantity does not change.
    for (reg(R_S2) = 1; reg(R_S2) < MAX_STEPS; reg(R_S2) = kit::add(reg(R_S2), 1)) {
      KIT_CALL_NOADDR_WITH(15, item_qty_allowed, reg(R_S0), reg(R_S1),
                           kit::sext8((kit::add(quantity(reg(R_S0)), reg(R_S2))) & 0xFF));
      if (reg(R_V0) == 0) {
        psp_store_u32(reg(R_S0) + ITEM_SCREEN_QUANTITY, kit::sub(kit::add(quantity(reg(R_S0)), reg(R_S2)), 1));
        break;
      }
    }
    KIT_CALL_NOADDR_WITH(16, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(), KIND_MOVE);
  }
  // v0 may still hold a result from the calls above, so it is set here for every path that did not
  // jump to done.
  reg(R_V0) = STEP_RUNNING;
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a7f7e8 item_yes_no_step: the sort question; yes sorts the pouch copy, writes it back and
// rebuilds the list (0), no or circle leaves it (3). 16-byte frame (ours): the sound's stack
// argument +0, s0 the screen +4, ra +8.
constexpr kit::frame_layout ITEM_YES_NO_STEP_FRAME{16, {{R_RA, 8}, {R_S0, 4}}};
// The list is rebuilt here only for yes; on a cancel item_screen_step rebuilds it. For both
// results that caller then clears the asking flag and returns to the list.
KIT_BODY(item_yes_no_step) {
  KIT_BEGIN(item_yes_no_step);
  KIT_FRAME_OPEN(ITEM_YES_NO_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, ::game::eboot::buttons_unless_blocked, ::game::game_state());
  // Choice 0 is yes. Cross on any other choice falls through to the next branch and cancels just
  // as circle does.
  if ((reg(R_V0) & PAD_CROSS) != 0 && psp_load_u8(reg(R_S0) + ITEM_SCREEN_CHOICE) == 0) {
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = EQUIPMENT_APPLY_WRITE_BACK;
    // Must come before item_list_build, so that the new list is made from the pouch in its sorted
    // state.
    KIT_CALL_NOADDR(2, eboot::pouch_compact_keep_selection);
    // Eight arguments go in registers and the ninth on the stack at +0, which is why the frame
    // keeps that slot free and saves s0 at +4.
    KIT_CALL_NOADDR_WITH(3, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SORT_DONE_SOUND, 0, 0, 0, 0, 0, ::kit::stacked(0));
    LOBBY_SET_PROMPT(4, R_S0, ITEM_SELL_PROMPT_ID);
    // Row and page go back to the start before the rebuild, since the old position belongs to the
    // previous order.
    psp_store_u16(reg(R_S0) + ITEM_SCREEN_ROW, 0);
    psp_store_u16(reg(R_S0) + ITEM_SCREEN_PAGE, 0);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(5, item_list_build);
    reg(R_V0) = STEP_CONFIRMED;
  } else if ((reg(R_V0) & (PAD_CROSS | PAD_CIRCLE)) != 0) {
    LOBBY_SET_PROMPT(6, R_S0, ITEM_SELL_PROMPT_ID);
    KIT_CALL_NOADDR_WITH(7, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(), KIND_BACK);
    reg(R_V0) = STEP_CANCELLED;
  } else if ((reg(R_V0) & PAD_LEFT) != 0) {
    // Left selects yes and right selects no; the move sound plays only when the choice really
    // changes.
    if (psp_load_u8(reg(R_S0) + ITEM_SCREEN_CHOICE) != 0) {
      KIT_CALL_NOADDR_WITH(8, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(), KIND_MOVE);
      psp_store_u8(reg(R_S0) + ITEM_SCREEN_CHOICE, 0);
    }
    reg(R_V0) = STEP_RUNNING;
  } else if ((reg(R_V0) & PAD_RIGHT) != 0) {
    if (psp_load_u8(reg(R_S0) + ITEM_SCREEN_CHOICE) != 1) {
      KIT_CALL_NOADDR_WITH(9, ::game::lobby_task::lobby_menu_sound, ::game::lobby_task::lobby_context(), KIND_MOVE);
      psp_store_u8(reg(R_S0) + ITEM_SCREEN_CHOICE, 1);
    }
    reg(R_V0) = STEP_RUNNING;
  } else {
    reg(R_V0) = STEP_RUNNING;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
