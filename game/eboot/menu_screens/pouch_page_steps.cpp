// The item pouch page: its entry step (which may refuse the screen), its per-frame step that
// builds the shared 48-byte frame and jumps to the step handler of the step byte, and the
// handlers and shared tails of the first pick and the rearrangement confirmation. While a
// handler runs: s4 the MenuContext, s3 the buttons, s2 the character, s1 the kept buttons (the
// result), s0 pouch slot 0; every handler ends through the frame's exit, which returns s1.
#include "game/kit/prelude.h"

#include "game/eboot/loader_3d/menu_context.h"
#include "game/eboot/menu_screens/menu_sound.h"
#include "game/eboot/records/game_state.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 MENU_UI_REARRANGE = 0x10;          // of MENU_CONTEXT_UI_FLAGS
constexpr u32 MENU_UI_POUCH_PAGE = 0x200;
constexpr u32 MENU_FLAG_DESCRIPTION = 0x4;       // of MENU_CONTEXT_MENU_FLAGS
constexpr u32 POUCH_STEPS = 7;
constexpr u32 POUCH_SLOTS = 24;
constexpr u32 POUCH_FRAME = 48;

u32 game_state() { return psp_load_u32(GAME_STATE_PTR); }
void set_bits(u32 a, u32 bits) { psp_store_u32(a, psp_load_u32(a) | bits); }
void clear_bits(u32 a, u32 bits) { psp_store_u32(a, psp_load_u32(a) & ~bits); }

}  // namespace

// 0x0881c944 menu_selection_confirm: a0 the MenuContext; opens the item pouch page (v0 = 0) with
// nothing picked, or refuses it (v0 = -1) when pouch actions are not allowed, the menu lock is
// not to be had, or (outside lobby mode) the character's action blocks the menu. 32-byte frame:
// the ticket +0, s0 +16 (the context), ra +20.
KIT_ENTRIES(menu_selection_confirm);
KIT_BODY(menu_selection_confirm) {
  KIT_BEGIN(menu_selection_confirm);
  kit::frame_open(32);
  kit::save(R_S0, 16);
  kit::save(R_RA, 20);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, menu_owner_flag4_test);
  if (reg(R_V0) != 1) goto refuse;
  psp_store_u16(reg(R_SP), 0xFFFF);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_SP);
  KIT_CALL_NOADDR(2, menu_lock_claim);
  if (reg(R_V0) == 0) goto refuse;
  if ((psp_load_u32(game_state() + GAME_STATE_FLAGS) & 1) == 0) {
    reg(R_A0) = psp_load_u32(reg(R_S0) + MENU_CONTEXT_PLAYER);
    KIT_CALL_NOADDR(3, game_task::player_action_locked);
    if (reg(R_V0) == 1) goto refuse;
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(4, menu_list_state_reset);
  clear_bits(reg(R_S0) + MENU_CONTEXT_UI_FLAGS, MENU_UI_REARRANGE);
  clear_bits(reg(R_S0) + MENU_CONTEXT_MENU_FLAGS, MENU_FLAG_DESCRIPTION);
  set_bits(reg(R_S0) + MENU_CONTEXT_UI_FLAGS, MENU_UI_POUCH_PAGE);
  psp_store_u8(reg(R_S0) + MENU_CONTEXT_ENTRY_KIND, 1);
  psp_store_u16(reg(R_S0) + MENU_CONTEXT_ENTRY_CODE, 0);
  psp_store_u8(reg(R_S0) + MENU_CONTEXT_ENTRY_DETAIL, 255);
  reg(R_V0) = 0;
  goto out;
refuse:
  reg(R_V0) = 0xFFFFFFFF;
out:
  kit::restore(R_S0, 16);
  kit::restore(R_RA, 20);
  kit::frame_close(32);
  KIT_RETURN();
  KIT_END();
}

// 0x0881db5c menu_pouch_page_update: a0 the MenuContext, a1 the pad buttons. Builds the frame (s0
// +24 .. s4 +40, ra +44) and the handler registers, keeps the cursor inside the pouch and jumps
// to the step's handler; a step of 7 or more returns the buttons at once.
KIT_ENTRIES(menu_pouch_page_update);
KIT_BODY(menu_pouch_page_update) {
  KIT_BEGIN(menu_pouch_page_update);
  kit::frame_open(POUCH_FRAME);
  kit::save(R_S0, 24);
  kit::save(R_S1, 28);
  kit::save(R_S2, 32);
  kit::save(R_S3, 36);
  kit::save(R_S4, 40);
  kit::save(R_RA, 44);
  reg(R_S4) = reg(R_A0);
  reg(R_S3) = reg(R_A1);
  reg(R_S2) = psp_load_u32(reg(R_S4) + MENU_CONTEXT_PLAYER);
  reg(R_A0) = game_state();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, pouch_slot_ptr);
  reg(R_S0) = reg(R_V0);
  reg(R_S1) = reg(R_S3) & 0xFFFF;
  if (psp_load_u8(reg(R_S4) + MENU_CONTEXT_POUCH_CURSOR) >= POUCH_SLOTS)
    psp_store_u8(reg(R_S4) + MENU_CONTEXT_POUCH_CURSOR, 0);
  {
    const u32 step = psp_load_u8(reg(R_S4) + MENU_CONTEXT_POUCH_STEP);
    if (step >= POUCH_STEPS) KIT_TAIL(combine_exit_buttons);
    KIT_JUMP(psp_load_u32(POUCH_STEP_TABLE + 4 * step));
  }
  KIT_END();
}

// 0x0881dbd8 pouch_pick_step_update: step 0, the first pick, with the rearrangement confirmation.
KIT_ENTRIES(pouch_pick_step_update);
KIT_BODY(pouch_pick_step_update) {
  KIT_BEGIN(pouch_pick_step_update);
  clear_bits(reg(R_S4) + MENU_CONTEXT_MENU_FLAGS, MENU_FLAG_DESCRIPTION);
  if ((psp_load_u32(reg(R_S4) + MENU_CONTEXT_UI_FLAGS) & MENU_UI_REARRANGE) != 0) {
    reg(R_S1) = reg(R_S1) & ~PAD_CIRCLE;
    reg(R_A0) = reg(R_S4);
    reg(R_A1) = reg(R_S3);
    reg(R_A2) = 160;
    KIT_CALL_NOADDR(1, menu_button_latch);
    if ((reg(R_S3) & PAD_CIRCLE) != 0) {
      MENU_SOUND(2, MENU_SOUND_CANCEL);
    } else if ((reg(R_S3) & PAD_CROSS) == 0) {
      set_bits(reg(R_S4) + MENU_CONTEXT_MENU_FLAGS, MENU_FLAG_DESCRIPTION);
      psp_store_u16(reg(R_S4) + MENU_CONTEXT_ENTRY_CODE, 6);
      KIT_TAIL(combine_exit_buttons);
    } else if (psp_load_u8(reg(R_S4) + MENU_CONTEXT_SELECTOR) == 0) {
      reg(R_A0) = reg(R_S4);
      reg(R_A1) = 0;
      KIT_CALL_NOADDR(3, player_equipment_apply);
      MENU_SOUND(4, MENU_SOUND_DONE);
      psp_store_u8(reg(R_S4) + MENU_CONTEXT_POUCH_CURSOR, 0);
    } else {
      MENU_SOUND(5, MENU_SOUND_CANCEL);
    }
    clear_bits(reg(R_S4) + MENU_CONTEXT_UI_FLAGS, MENU_UI_REARRANGE);
    KIT_TAIL(combine_exit_buttons);
  }
  if ((reg(R_S3) & PAD_SELECT) != 0) {
    set_bits(reg(R_S4) + MENU_CONTEXT_UI_FLAGS, MENU_UI_REARRANGE);
    psp_store_u8(reg(R_S4) + MENU_CONTEXT_SELECTOR, 0);
    set_bits(reg(R_S4) + MENU_CONTEXT_MENU_FLAGS, MENU_FLAG_DESCRIPTION);
    psp_store_u16(reg(R_S4) + MENU_CONTEXT_ENTRY_CODE, 6);
    MENU_SOUND(6, MENU_SOUND_CONFIRM_OPEN);
    KIT_TAIL(combine_exit_buttons);
  }
  if ((reg(R_S3) & PAD_CIRCLE) != 0) KIT_TAIL(combine_exit_buttons);
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = reg(R_S4) + MENU_CONTEXT_POUCH_CURSOR;
  reg(R_A2) = reg(R_S3);
  reg(R_A3) = POUCH_SLOTS;
  KIT_CALL_NOADDR(7, menu_paged_cursor_input);
  if ((reg(R_S3) & PAD_CROSS) == 0) KIT_TAIL(combine_exit_buttons);
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = psp_load_u8(reg(R_S4) + MENU_CONTEXT_POUCH_CURSOR);
  reg(R_A2) = psp_load_u16(reg(R_S0) + 4 * reg(R_A1));
  KIT_CALL_NOADDR(8, pouch_pick_test);
  if (reg(R_V0) == 1) {
    const u32 c = reg(R_S4);
    psp_store_u8(c + MENU_CONTEXT_FIRST_SLOT, psp_load_u8(c + MENU_CONTEXT_POUCH_CURSOR));
    psp_store_u16(c + MENU_CONTEXT_FIRST_ITEM, psp_load_u16(reg(R_S0) + 4 * psp_load_u8(c + MENU_CONTEXT_FIRST_SLOT)));
    psp_store_u16(c + MENU_CONTEXT_SECOND_ITEM, 0xFFFF);
    psp_store_u8(c + MENU_CONTEXT_POUCH_STEP, psp_load_u8(c + MENU_CONTEXT_POUCH_STEP) + 1);
  }
  if (reg(R_V0) == 1) {
    MENU_SOUND(9, MENU_SOUND_DONE);
  } else {
    MENU_SOUND(10, MENU_SOUND_REFUSED);
  }
  KIT_TAIL(combine_exit_buttons);
  KIT_END();
}

// 0x0881df20 pouch_picked_slot_relocate: after a rearrangement the first pick follows its item
// (the lowest slot that holds it, s0 counting the slots from 0), or is dropped with the step
// back at 0; then the confirmation is closed.
KIT_ENTRIES(pouch_picked_slot_relocate);
KIT_BODY(pouch_picked_slot_relocate) {
  KIT_BEGIN(pouch_picked_slot_relocate);
  for (reg(R_S0) = 0; reg(R_S0) < POUCH_SLOTS; reg(R_S0) = reg(R_S0) + 1) {
    reg(R_A0) = game_state();
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(1, pouch_slot_ptr);
    if (psp_load_u16(reg(R_V0)) == psp_load_u16(reg(R_S4) + MENU_CONTEXT_FIRST_ITEM)) {
      psp_store_u8(reg(R_S4) + MENU_CONTEXT_FIRST_SLOT, reg(R_S0));
      break;
    }
  }
  if (reg(R_S0) == POUCH_SLOTS) {
    psp_store_u8(reg(R_S4) + MENU_CONTEXT_FIRST_SLOT, 255);
    psp_store_u16(reg(R_S4) + MENU_CONTEXT_FIRST_ITEM, 0xFFFF);
    psp_store_u8(reg(R_S4) + MENU_CONTEXT_POUCH_STEP, 0);
  }
  KIT_TAIL(pouch_step_confirm_clear);
  KIT_END();
}

// 0x0881df7c pouch_step_cancel_sound: sound 20, then the confirmation is closed.
KIT_ENTRIES(pouch_step_cancel_sound);
KIT_BODY(pouch_step_cancel_sound) {
  KIT_BEGIN(pouch_step_cancel_sound);
  MENU_SOUND(1, MENU_SOUND_CANCEL);
  KIT_TAIL(pouch_step_confirm_clear);
  KIT_END();
}

// 0x0881dfa4 pouch_step_confirm_clear: closes the rearrangement confirmation (the flag word read
// into v1; 0x0881dfa8 clears its bit 0x10) and returns s1 through the frame's exit.
KIT_ENTRIES(pouch_step_confirm_clear, inner(0x0881dfa8));
KIT_BODY(pouch_step_confirm_clear) {
  KIT_BEGIN(pouch_step_confirm_clear);
  reg(R_V1) = psp_load_u32(reg(R_S4) + MENU_CONTEXT_UI_FLAGS);
  KIT_LABEL(0x0881dfa8);  // pouch_step_exit_clear
  psp_store_u32(reg(R_S4) + MENU_CONTEXT_UI_FLAGS, reg(R_V1) & ~MENU_UI_REARRANGE);
  KIT_TAIL(combine_exit_buttons);
  KIT_END();
}

}  // namespace game::eboot
