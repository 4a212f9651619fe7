// The pouch exchange dialog: the player takes one item into the pouch by emptying a slot of
// their choice. It shows the item's notice through the UI request ring, asks whether to
// exchange, lets a slot be picked, asks for confirmation, then discards the slot and gives the
// item. A screen calls it every frame and skips its own input while it answers 1.
#include "game/kit/prelude.h"

#include "game/eboot/loader_3d/menu_context.h"
#include "game/eboot/menu_screens/menu_sound.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"

namespace game::eboot {

using kit::reg;

namespace {

// An item's text id is TEXT_ITEM_BASE plus the item id, so item 300 shows text 324.
constexpr u32 TEXT_QUESTION = 20, TEXT_PICK = 21, TEXT_CONFIRM = 22, TEXT_ITEM_BASE = 24;

void set_state(u32 context, u32 state) { psp_store_u8(context + MENU_CONTEXT_PROMPT_KIND, static_cast<u8>(state)); }
void set_text(u32 context, u32 text) { psp_store_u16(context + MENU_CONTEXT_DIALOG_TEXT, static_cast<u16>(text)); }
void or_word(u32 at, u32 bits) { psp_store_u32(at, psp_load_u32(at) | bits); }
void clear_word(u32 at, u32 bits) { psp_store_u32(at, psp_load_u32(at) & ~bits); }

}  // namespace

// 0x08828938 pouch_exchange_dialog_update: a0 MenuContext, a1 pressed buttons (low 16 bits);
// v0 = 0 in state 0, right after the notice is pushed and in state 6, else 1. The state byte
// +1327 picks its handler through the table at 0x08930b10; states of 7 or more run only the
// common tail. Frame 32: the sounds' stack word at +0, s0 +20, s1 +24, ra +28; s0 = the context,
// s1 = the buttons; the common tail proper (0x08828e9c) takes the timer byte in v1.
constexpr kit::frame_layout POUCH_EXCHANGE_DIALOG_UPDATE_FRAME{32, {{R_RA, 28}, {R_S1, 24}, {R_S0, 20}}};
// Each inner address must match a KIT_LABEL in the body, since the state table holds guest
// addresses and the jump finds its handler by them.
KIT_ENTRIES(pouch_exchange_dialog_update, inner(0x08828978), inner(0x08828998), inner(0x08828a3c), inner(0x08828a60),
            inner(0x08828b78), inner(0x08828d00), inner(0x08828e34), inner(0x08828e98), inner(0x08828e9c),
            inner(0x08828ed8));
// Runs one state per call, except that state 2 falls through into state 3. Handlers either set v0
// themselves and go to done, which leaves the message timer alone, or go to tail, which steps the
// timer and answers 1. State 0 never advances by itself, so a new dialog begins when state 1 is
// stored from outside.
KIT_BODY(pouch_exchange_dialog_update) {
  KIT_BEGIN(pouch_exchange_dialog_update);
  KIT_FRAME_OPEN(POUCH_EXCHANGE_DIALOG_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  {
    const u32 state = psp_load_u8(reg(R_S0) + MENU_CONTEXT_PROMPT_KIND);
    // The bound check must precede the load, because the table is indexed directly by the state
    // byte.
    if (state < 7) KIT_JUMP(psp_load_u32(EXCHANGE_STATES + 4 * state));
  }
  goto tail;

  KIT_LABEL(0x08828978);  // 0: idle
  {
    const u32 hold = psp_load_u16(reg(R_S0) + MENU_CONTEXT_LOCK_HOLD);
    // Guarding against 0 keeps the counter from wrapping to 65535.
    if (hold != 0) psp_store_u16(reg(R_S0) + MENU_CONTEXT_LOCK_HOLD, static_cast<u16>(hold - 1));
  }
  reg(R_V0) = 0;
  goto done;

  KIT_LABEL(0x08828998);  // 1: show the item's notice
  // 255 stands for no serial yet. If the push itself answers 255, the same value is stored back
  // and the next call pushes again.
  if (psp_load_u8(reg(R_S0) + MENU_CONTEXT_NOTICE_SERIAL) == 255) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 1;
    reg(R_A2) = 0;
    // The item goes in as a signed halfword, so 0x8001 is passed as 0xFFFF8001.
    reg(R_A3) = kit::sext16(psp_load_u16(reg(R_S0) + MENU_CONTEXT_GIVE_ITEM));
    KIT_CALL_NOADDR(1, ui_request_push);
    psp_store_u8(reg(R_S0) + MENU_CONTEXT_NOTICE_SERIAL, static_cast<u8>(reg(R_V0)));
    // 0xFF reads as -1 in the common tail, which leaves a negative timer untouched.
    psp_store_u8(reg(R_S0) + MENU_CONTEXT_DIALOG_TIMER, 0xFF);
    reg(R_V0) = 0;
    goto done;
  }
  // A match means the pushed notice is now the current one, so the dialog can open without asking
  // whether it is still pending.
  if (psp_load_u8(game_state() + GAME_STATE_OWNER_BYTE) == psp_load_u8(reg(R_S0) + MENU_CONTEXT_NOTICE_SERIAL)) {
    set_state(reg(R_S0), 2);
    // This path skips the tail, so the timer is still 4 on return and the countdown starts with
    // the next call.
    psp_store_u8(reg(R_S0) + MENU_CONTEXT_DIALOG_TIMER, 4);
    or_word(reg(R_S0) + MENU_CONTEXT_UI_FLAGS, MENU_FLAG_EXCHANGE_OPEN);
    reg(R_V0) = 1;
    goto done;
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u8(reg(R_S0) + MENU_CONTEXT_NOTICE_SERIAL);
  KIT_CALL_NOADDR(2, ui_request_pending_test);
  if (reg(R_V0) == 0) {  // the notice has left the ring without being seen started
    set_state(reg(R_S0), psp_load_u8(reg(R_S0) + MENU_CONTEXT_PROMPT_KIND) + 1);
    // With 0 the tail has nothing to count down, and it switches the timer off on the next call if
    // the owner byte still differs from the serial.
    psp_store_u8(reg(R_S0) + MENU_CONTEXT_DIALOG_TIMER, 0);
    or_word(reg(R_S0) + MENU_CONTEXT_UI_FLAGS, MENU_FLAG_EXCHANGE_OPEN);
  }
  reg(R_V0) = 1;
  goto done;

  KIT_LABEL(0x08828a3c);  // 2: start the question
  // Clears what an earlier dialog left behind, then runs on into the question, so this call's
  // buttons already act on it.
  psp_store_u8(reg(R_S0) + MENU_CONTEXT_DIALOG_BLINK, 0);
  psp_store_u8(reg(R_S0) + MENU_CONTEXT_EXCHANGE_CURSOR, 0);
  clear_word(reg(R_S0) + MENU_CONTEXT_UI_FLAGS, MENU_FLAG_WINDOW_800);
  set_state(reg(R_S0), 3);
  KIT_LABEL(0x08828a60);  // 3: the question
  {
    // A seven-bit counter with a period of 128 calls: 0 to 63 show the question, 64 to 127 the
    // item's text. After the reset in state 2 the first value is 1.
    const u32 blink = (psp_load_u8(reg(R_S0) + MENU_CONTEXT_DIALOG_BLINK) + 1) & 0x7F;
    psp_store_u8(reg(R_S0) + MENU_CONTEXT_DIALOG_BLINK, static_cast<u8>(blink));
    set_text(reg(R_S0), blink < 64 ? TEXT_QUESTION : TEXT_ITEM_BASE + psp_load_u16(reg(R_S0) + MENU_CONTEXT_GIVE_ITEM));
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S0) + MENU_CONTEXT_POUCH_CURSOR;
  // Only left and right reach the pouch grid, because up and down move the answer cursor here.
  reg(R_A2) = reg(R_S1) & (PAD_RIGHT | PAD_LEFT);
  reg(R_A3) = 24;
  KIT_CALL_NOADDR(3, menu_grid_cursor_step);
  // CROSS is tested first, so pressing it together with up or down answers with the cursor where
  // it stands.
  if ((reg(R_S1) & PAD_CROSS) != 0) {
    const u32 cursor = psp_load_u8(reg(R_S0) + MENU_CONTEXT_EXCHANGE_CURSOR);
    // Position 1 declines and closes; position 0 accepts and moves on to the slot pick.
    if (cursor == 1) {
      set_state(reg(R_S0), 6);
    } else if (cursor == 0) {
      set_text(reg(R_S0), TEXT_PICK);
      psp_store_u8(reg(R_S0) + MENU_CONTEXT_DIALOG_DETAIL, 0);
      set_state(reg(R_S0), 4);
    }
    KIT_CALL_NOADDR_WITH(4, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_DONE, 0, 0, 0, 0, 0, ::kit::stacked(0));
  } else if ((reg(R_S1) & (PAD_UP | PAD_DOWN)) != 0) {
    // Inverting and keeping bit 0 turns 0 into 1 and 1 into 0, so up and down have the same
    // effect.
    psp_store_u8(reg(R_S0) + MENU_CONTEXT_EXCHANGE_CURSOR,
                 static_cast<u8>(~psp_load_u8(reg(R_S0) + MENU_CONTEXT_EXCHANGE_CURSOR) & 1));
    KIT_CALL_NOADDR_WITH(5, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_STEP, 0, 0, 0, 0, 0, ::kit::stacked(0));
  }
  goto tail;

  KIT_LABEL(0x08828b78);  // 4: pick the slot to empty
  if (psp_load_u8(reg(R_S0) + MENU_CONTEXT_DIALOG_DETAIL) == 0) {
    if ((reg(R_S1) & PAD_SQUARE) != 0) {
      psp_store_u8(reg(R_S0) + MENU_CONTEXT_DIALOG_DETAIL, 1);
      KIT_CALL_NOADDR_WITH(6, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_DETAIL, 0, 0, 0, 0, 0, ::kit::stacked(0));
    }
  } else if ((reg(R_S1) & (PAD_CIRCLE | PAD_SQUARE)) != 0) {
    psp_store_u8(reg(R_S0) + MENU_CONTEXT_DIALOG_DETAIL, 0);
    KIT_CALL_NOADDR_WITH(7, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_CANCEL, 0, 0, 0, 0, 0, ::kit::stacked(0));
    // The press has been spent on closing the detail. Left in place, it would also take the CIRCLE
    // branch below and drop back to the question in the same call.
    reg(R_S1) &= ~PAD_CIRCLE;
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S0) + MENU_CONTEXT_POUCH_CURSOR;
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = 24;
  KIT_CALL_NOADDR(8, menu_grid_cursor_step);
  if ((reg(R_S1) & PAD_CROSS) != 0) {
    set_text(reg(R_S0), TEXT_CONFIRM);
    psp_store_u8(reg(R_S0) + MENU_CONTEXT_DIALOG_DETAIL, 0);
    // Nonzero is the "no" position, so a second CROSS without moving returns to the pick instead
    // of discarding the slot.
    psp_store_u8(reg(R_S0) + MENU_CONTEXT_SELECTOR, 1);
    set_state(reg(R_S0), 5);
    KIT_CALL_NOADDR_WITH(9, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_DONE, 0, 0, 0, 0, 0, ::kit::stacked(0));
  } else if ((reg(R_S1) & PAD_CIRCLE) != 0) {
    set_text(reg(R_S0), TEXT_QUESTION);
    psp_store_u8(reg(R_S0) + MENU_CONTEXT_DIALOG_BLINK, 0);
    set_state(reg(R_S0), 3);
    KIT_CALL_NOADDR_WITH(10, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_CANCEL, 0, 0, 0, 0, 0, ::kit::stacked(0));
  } else if (psp_load_u8(reg(R_S0) + MENU_CONTEXT_DIALOG_DETAIL) == 0) {
    set_text(reg(R_S0), TEXT_PICK);
  } else {
    // Read after the grid step, so the text follows the cursor to the slot it has just reached.
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u8(reg(R_S0) + MENU_CONTEXT_POUCH_CURSOR);
    KIT_CALL_NOADDR(11, menu_pouch_slot_item);
    set_text(reg(R_S0), TEXT_ITEM_BASE + reg(R_V0));
  }
  goto tail;

  KIT_LABEL(0x08828d00);  // 5: confirm
  set_text(reg(R_S0), TEXT_CONFIRM);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = PAD_UP | PAD_DOWN;
  // Runs before the selector is read, so a change it makes to the selector counts for a CROSS in
  // the same call.
  KIT_CALL_NOADDR(12, menu_button_latch);
  if ((reg(R_S1) & PAD_CROSS) != 0) {
    if (psp_load_u8(reg(R_S0) + MENU_CONTEXT_SELECTOR) != 0) {
      set_state(reg(R_S0), 4);
      KIT_CALL_NOADDR_WITH(13, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_CANCEL, 0, 0, 0, 0, 0, ::kit::stacked(0));
    } else {
      // The discard comes before the give, so that the chosen slot is already empty when the new
      // item arrives.
      reg(R_A0) = psp_load_u32(reg(R_S0) + MENU_CONTEXT_PLAYER);
      reg(R_A1) = psp_load_u8(reg(R_S0) + MENU_CONTEXT_POUCH_CURSOR);
      KIT_CALL_NOADDR(14, pouch_slot_discard);
      reg(R_A0) = psp_load_u32(reg(R_S0) + MENU_CONTEXT_PLAYER);
      reg(R_A1) = psp_load_u16(reg(R_S0) + MENU_CONTEXT_GIVE_ITEM);
      reg(R_A2) = psp_load_u8(reg(R_S0) + MENU_CONTEXT_GIVE_COUNT);
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(15, item_give_local);
      // The copy is made after both changes, so it takes in the finished exchange.
      if ((psp_load_u32(game_state() + GAME_STATE_FLAGS) & 1) != 0) {
        reg(R_A0) = psp_load_u32(reg(R_S0) + MENU_CONTEXT_PLAYER);
        KIT_CALL_NOADDR(16, pouch_save_copy);
      }
      // Closing waits for the next call; the item id stays in the context until then.
      set_state(reg(R_S0), 6);
      KIT_CALL_NOADDR_WITH(17, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_DONE, 0, 0, 0, 0, 0, ::kit::stacked(0));
    }
  } else if ((reg(R_S1) & PAD_CIRCLE) != 0) {
    set_state(reg(R_S0), 4);
    KIT_CALL_NOADDR_WITH(18, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_CANCEL, 0, 0, 0, 0, 0, ::kit::stacked(0));
  }
  goto tail;

  KIT_LABEL(0x08828e34);  // 6: close
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S0) + MENU_CONTEXT_POUCH_CURSOR;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(19, menu_pouch_cursor_step);
  // The notice serial is not reset here. State 1 pushes only when it finds 255, so the serial must
  // be back at that value before another dialog starts.
  set_state(reg(R_S0), 0);
  psp_store_u16(reg(R_S0) + MENU_CONTEXT_GIVE_ITEM, 0);
  // With the menu mode on and the command list cursor at 0, flag 0x4 is raised and the
  // exchange-open flag stays set; in the other cases both are cleared.
  if (psp_load_u8(reg(R_S0) + MENU_CONTEXT_MENU_MODE) != 0 &&
      psp_load_u8(reg(R_S0) + MENU_CONTEXT_COMMAND_LIST_CURSOR) == 0) {
    or_word(reg(R_S0) + MENU_CONTEXT_MENU_FLAGS, 0x4);
  } else {
    clear_word(reg(R_S0) + MENU_CONTEXT_UI_FLAGS, MENU_FLAG_EXCHANGE_OPEN);
    clear_word(reg(R_S0) + MENU_CONTEXT_MENU_FLAGS, 0x4);
  }
  reg(R_V0) = 0;
  goto done;

tail:
  KIT_LABEL(0x08828e98);
  // Sign extension is what makes 0xFF count as off; 0 to 127 count as running.
  reg(R_V1) = kit::sext8(psp_load_u8(reg(R_S0) + MENU_CONTEXT_DIALOG_TIMER));
  KIT_LABEL(0x08828e9c);
  if (kit::slt(reg(R_V1), 0) == 0) {
    // The countdown stops at 0 and holds there, since one more step would give -1 and end the
    // message while its notice is still current.
    if (reg(R_V1) != 0) psp_store_u8(reg(R_S0) + MENU_CONTEXT_DIALOG_TIMER, static_cast<u8>(reg(R_V1) - 1));
    // Once another serial is current the timer goes off at once, even in the middle of its
    // countdown.
    if (psp_load_u8(reg(R_S0) + MENU_CONTEXT_NOTICE_SERIAL) != psp_load_u8(game_state() + GAME_STATE_OWNER_BYTE)) {
      psp_store_u8(reg(R_S0) + MENU_CONTEXT_DIALOG_TIMER, 0xFF);
    }
  }
  reg(R_V0) = 1;
done:
  KIT_LABEL(0x08828ed8);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
