// The item combination page (the item pouch page): one guest procedure in a 48-byte frame that
// jumps on the page state through a table of game data to its state pieces. The first pick
// with the rearrangement confirmation, the step after it (the rearrangement carried out and the
// pick following its item), the second pick, the confirmation with its checks, the combining
// wait and its outcome, handing the result over with its three result cases, the wait before
// the same pair may be combined again, the re-check after an item notice, and the shared exits.
// Every piece runs in the procedure's frame with s4 the MenuContext, s3 the buttons, s2 the
// character (the buttons & 0xFFFF in the second pick), s1 the kept buttons (the result) and s0
// pouch slot 0.
#include "game/kit/prelude.h"

#include "game/eboot/loader_3d/menu_context.h"
#include "game/eboot/menu_screens/menu_sound.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/player_character.h"

namespace game::eboot {

using kit::reg;

namespace {

// Bit 0x10 of the page flags: the rearrangement confirmation of the first pick, which latches
// the buttons while it is open.
constexpr u32 MENU_UI_REARRANGE = 0x10, MENU_UI_LATCH = MENU_UI_REARRANGE;
constexpr u32 MENU_UI_LEARNED = 0x80, MENU_UI_COMBINING = 0x08, MENU_UI_RECHECKED = 0x200;
constexpr u32 MENU_FLAG_HELP = 0x4;  // of MENU_CONTEXT_MENU_FLAGS: the entry description shown
constexpr u32 FAILED_ITEM = 155;
constexpr u32 NO_SLOT = 255, NO_ITEM = 0xFFFF;
constexpr u32 POUCH_STEPS = 7;
constexpr u32 POUCH_SLOTS = 24;
constexpr u32 POUCH_FRAME = 48;

u32 ctx() { return reg(R_S4); }
u32 at(u32 offset) { return reg(R_S4) + offset; }
u32 slot_item(u32 slot_field) { return psp_load_u16(reg(R_S0) + 4 * psp_load_u8(at(slot_field))); }
u32 slot_count(u32 slot_field) { return psp_load_u16(reg(R_S0) + 4 * psp_load_u8(at(slot_field)) + 2); }
u32 storage() { return psp_load_u32(ITEM_STORAGE_PTR); }
void set_bits(u32 a, u32 bits) { psp_store_u32(a, psp_load_u32(a) | bits); }
void clear_bits(u32 a, u32 bits) { psp_store_u32(a, psp_load_u32(a) & ~bits); }
void next_state() { psp_store_u8(at(MENU_CONTEXT_POUCH_STEP), psp_load_u8(at(MENU_CONTEXT_POUCH_STEP)) + 1); }

}  // namespace

// A pick re-checked: when its slot no longer holds it, the first slot that does, or error 4.
#define RECHECK_PICK(N, slot_field, item_field)                                                        \
  KIT_CALL_NOADDR_WITH(N##0, pouch_slot_holds_available_item, ctx(), psp_load_u8(at(slot_field)), psp_load_u16(at(item_field))); \
  if ((reg(R_V0) & 0xFF) == 0) {                                                                       \
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);                                                          \
    reg(R_A1) = psp_load_u16(at(item_field));                                                          \
    KIT_CALL_NOADDR(N##1, pouch_find_item_slot);                                                       \
    psp_store_u8(at(slot_field), reg(R_V0));                                                           \
    if ((reg(R_V0) & 0xFF) == NO_SLOT)                                                                 \
      psp_store_u8(at(MENU_CONTEXT_COMBINE_ERRORS), psp_load_u8(at(MENU_CONTEXT_COMBINE_ERRORS)) | 4); \
  }

// 0x0881db5c menu_pouch_page_update: a0 the MenuContext, a1 the pad buttons; v0 the kept buttons
// (or 8 after START in the confirmation). Builds the frame (s0 +24 .. s4 +40, ra +44) and the
// piece registers, keeps the cursor inside the pouch and jumps to the piece of the state byte;
// a state of 7 or more returns the buttons at once. Calls are numbered by piece: 1ppnn.
constexpr kit::frame_layout MENU_POUCH_PAGE_UPDATE_FRAME{
    POUCH_FRAME, {{R_S0, 24}, {R_S1, 28}, {R_S2, 32}, {R_S3, 36}, {R_S4, 40}, {R_RA, 44}}};
KIT_ENTRIES(menu_pouch_page_update, inner(0x0881dbd8), inner(0x0881de3c), inner(0x0881df20), inner(0x0881df7c),
            inner(0x0881dfa4), inner(0x0881dfa8), inner(0x0881dfb8), inner(0x0881e158), inner(0x0881e56c),
            inner(0x0881e634), inner(0x0881e680), inner(0x0881e70c), inner(0x0881e760), inner(0x0881e780),
            inner(0x0881e7fc), inner(0x0881e8d4), inner(0x0881e8d8));
KIT_BODY(menu_pouch_page_update) {
  KIT_BEGIN(menu_pouch_page_update);
  KIT_FRAME_OPEN(MENU_POUCH_PAGE_UPDATE_FRAME);
  reg(R_S4) = reg(R_A0);
  reg(R_S3) = reg(R_A1);
  reg(R_S2) = psp_load_u32(reg(R_S4) + MENU_CONTEXT_PLAYER);
  reg(R_A0) = game_state();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(10101, pouch_slot_ptr);
  reg(R_S0) = reg(R_V0);
  reg(R_S1) = reg(R_S3) & 0xFFFF;
  if (psp_load_u8(at(MENU_CONTEXT_POUCH_CURSOR)) >= POUCH_SLOTS) psp_store_u8(at(MENU_CONTEXT_POUCH_CURSOR), 0);
  if (psp_load_u8(at(MENU_CONTEXT_POUCH_STEP)) >= POUCH_STEPS) goto exit_buttons;
  KIT_JUMP(psp_load_u32(POUCH_STEP_TABLE + 4 * psp_load_u8(at(MENU_CONTEXT_POUCH_STEP))));

  // 0x0881dbd8 pouch_pick_step_update: step 0, the first pick, with the rearrangement
  // confirmation.
  KIT_LABEL(0x0881dbd8);
  clear_bits(at(MENU_CONTEXT_MENU_FLAGS), MENU_FLAG_HELP);
  if ((psp_load_u32(at(MENU_CONTEXT_UI_FLAGS)) & MENU_UI_REARRANGE) != 0) {
    reg(R_S1) = reg(R_S1) & ~PAD_CIRCLE;
    reg(R_A0) = ctx();
    reg(R_A1) = reg(R_S3);
    reg(R_A2) = PAD_LEFT | PAD_RIGHT;
    KIT_CALL_NOADDR(10201, menu_button_latch);
    if ((reg(R_S3) & PAD_CIRCLE) != 0) {
      KIT_CALL_NOADDR_WITH(10202, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_CANCEL, 0, 0, 0, 0, 0, ::kit::stacked(0));
    } else if ((reg(R_S3) & PAD_CROSS) == 0) {
      set_bits(at(MENU_CONTEXT_MENU_FLAGS), MENU_FLAG_HELP);
      psp_store_u16(at(MENU_CONTEXT_ENTRY_CODE), 6);
      goto exit_buttons;
    } else if (psp_load_u8(at(MENU_CONTEXT_SELECTOR)) == 0) {
      reg(R_A0) = ctx();
      reg(R_A1) = 0;
      KIT_CALL_NOADDR(10203, player_equipment_apply);
      KIT_CALL_NOADDR_WITH(10204, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_DONE, 0, 0, 0, 0, 0, ::kit::stacked(0));
      psp_store_u8(at(MENU_CONTEXT_POUCH_CURSOR), 0);
    } else {
      KIT_CALL_NOADDR_WITH(10205, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_CANCEL, 0, 0, 0, 0, 0, ::kit::stacked(0));
    }
    clear_bits(at(MENU_CONTEXT_UI_FLAGS), MENU_UI_REARRANGE);
    goto exit_buttons;
  }
  if ((reg(R_S3) & PAD_SELECT) != 0) {
    set_bits(at(MENU_CONTEXT_UI_FLAGS), MENU_UI_REARRANGE);
    psp_store_u8(at(MENU_CONTEXT_SELECTOR), 0);
    set_bits(at(MENU_CONTEXT_MENU_FLAGS), MENU_FLAG_HELP);
    psp_store_u16(at(MENU_CONTEXT_ENTRY_CODE), 6);
    KIT_CALL_NOADDR_WITH(10206, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_CONFIRM_OPEN, 0, 0, 0, 0, 0, ::kit::stacked(0));
    goto exit_buttons;
  }
  if ((reg(R_S3) & PAD_CIRCLE) != 0) goto exit_buttons;  // left in s1 for the caller
  KIT_CALL_NOADDR_WITH(10207, menu_paged_cursor_input, ctx(), at(MENU_CONTEXT_POUCH_CURSOR), reg(R_S3), POUCH_SLOTS);
  if ((reg(R_S3) & PAD_CROSS) == 0) goto exit_buttons;
  reg(R_A0) = ctx();
  reg(R_A1) = psp_load_u8(at(MENU_CONTEXT_POUCH_CURSOR));
  reg(R_A2) = psp_load_u16(reg(R_S0) + 4 * reg(R_A1));
  KIT_CALL_NOADDR(10208, pouch_pick_test);
  if (reg(R_V0) == 1) {
    psp_store_u8(at(MENU_CONTEXT_FIRST_SLOT), psp_load_u8(at(MENU_CONTEXT_POUCH_CURSOR)));
    psp_store_u16(at(MENU_CONTEXT_FIRST_ITEM), slot_item(MENU_CONTEXT_FIRST_SLOT));
    psp_store_u16(at(MENU_CONTEXT_SECOND_ITEM), NO_ITEM);
    next_state();
  }
  if (reg(R_V0) == 1) {
    KIT_CALL_NOADDR_WITH(10209, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_DONE, 0, 0, 0, 0, 0, ::kit::stacked(0));
  } else {
    KIT_CALL_NOADDR_WITH(10210, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_REFUSED, 0, 0, 0, 0, 0, ::kit::stacked(0));
  }
  goto exit_buttons;

  // 0x0881de3c pouch_picked_step_update: the step after the first pick. Without the
  // rearrangement confirmation the second pick runs (s2 the buttons, v1 the flag word); with it
  // open, CIRCLE closes it, CROSS carries it out or cancels it by the selector, anything else
  // keeps its help.
  KIT_LABEL(0x0881de3c);
  clear_bits(at(MENU_CONTEXT_MENU_FLAGS), MENU_FLAG_HELP);
  reg(R_S1) = reg(R_S1) & ~PAD_CIRCLE;
  reg(R_V1) = psp_load_u32(at(MENU_CONTEXT_UI_FLAGS));
  if ((reg(R_V1) & MENU_UI_LATCH) == 0) {
    reg(R_S2) = reg(R_S3) & 0xFFFF;
    goto pick_second;
  }
  reg(R_A0) = ctx();
  reg(R_A1) = reg(R_S3);
  reg(R_A2) = PAD_LEFT | PAD_RIGHT;
  KIT_CALL_NOADDR(10301, menu_button_latch);
  if ((reg(R_S3) & PAD_CIRCLE) != 0) {
    KIT_CALL_NOADDR_WITH(10302, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_CANCEL, 0, 0, 0, 0, 0, ::kit::stacked(0));
    reg(R_V1) = psp_load_u32(at(MENU_CONTEXT_UI_FLAGS));
    goto exit_clear_latch;
  }
  if ((reg(R_S3) & PAD_CROSS) == 0) {
    set_bits(at(MENU_CONTEXT_MENU_FLAGS), MENU_FLAG_HELP);
    psp_store_u16(at(MENU_CONTEXT_ENTRY_CODE), 6);
    goto exit_buttons;
  }
  if (psp_load_u8(at(MENU_CONTEXT_BUTTON_LATCH)) != 0) goto cancel_sound;
  reg(R_A0) = ctx();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(10303, pouch_compact_keep_selection);
  KIT_CALL_NOADDR_WITH(10304, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_DONE, 0, 0, 0, 0, 0, ::kit::stacked(0));
  psp_store_u8(at(MENU_CONTEXT_POUCH_CURSOR), 0);
  reg(R_S0) = 0;
  goto relocate;

  // 0x0881df20 pouch_picked_slot_relocate: after a rearrangement the first pick follows its item
  // (the lowest slot that holds it, s0 counting the slots from 0), or is dropped with the step
  // back at 0; then the confirmation is closed.
  KIT_LABEL(0x0881df20);
relocate:
  for (reg(R_S0) = 0; reg(R_S0) < POUCH_SLOTS; reg(R_S0) = reg(R_S0) + 1) {
    reg(R_A0) = game_state();
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(10401, pouch_slot_ptr);
    if (psp_load_u16(reg(R_V0)) == psp_load_u16(at(MENU_CONTEXT_FIRST_ITEM))) {
      psp_store_u8(at(MENU_CONTEXT_FIRST_SLOT), reg(R_S0));
      break;
    }
  }
  if (reg(R_S0) == POUCH_SLOTS) {
    psp_store_u8(at(MENU_CONTEXT_FIRST_SLOT), NO_SLOT);
    psp_store_u16(at(MENU_CONTEXT_FIRST_ITEM), NO_ITEM);
    psp_store_u8(at(MENU_CONTEXT_POUCH_STEP), 0);
  }
  goto confirm_clear;

  // 0x0881df7c pouch_step_cancel_sound: sound 20, then the confirmation is closed.
  KIT_LABEL(0x0881df7c);
cancel_sound:
  KIT_CALL_NOADDR_WITH(10501, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_CANCEL, 0, 0, 0, 0, 0, ::kit::stacked(0));
  goto confirm_clear;

  // 0x0881dfa4 pouch_step_confirm_clear: closes the rearrangement confirmation (the flag word
  // read into v1; 0x0881dfa8 clears its bit 0x10) and returns s1.
  KIT_LABEL(0x0881dfa4);
confirm_clear:
  reg(R_V1) = psp_load_u32(at(MENU_CONTEXT_UI_FLAGS));
  KIT_LABEL(0x0881dfa8);  // combine_exit_clear_latch
exit_clear_latch:
  psp_store_u32(at(MENU_CONTEXT_UI_FLAGS), reg(R_V1) & ~MENU_UI_LATCH);
  goto exit_buttons;

  // 0x0881dfb8 combine_pick_second: state 1 without the latch (v1 the flag word, s2 the buttons
  // & 0xFFFF). SELECT latches the buttons; a vanished first pick or CIRCLE returns to the first
  // pick; CROSS takes the slot under the cursor when the pair has a recipe.
  KIT_LABEL(0x0881dfb8);
pick_second:
  if ((reg(R_S2) & PAD_SELECT) != 0) {
    psp_store_u32(at(MENU_CONTEXT_UI_FLAGS), reg(R_V1) | MENU_UI_LATCH);
    psp_store_u8(at(MENU_CONTEXT_BUTTON_LATCH), 0);
    set_bits(at(MENU_CONTEXT_MENU_FLAGS), MENU_FLAG_HELP);
    psp_store_u16(at(MENU_CONTEXT_ENTRY_CODE), 6);
    KIT_CALL_NOADDR_WITH(10701, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_CONFIRM_OPEN, 0, 0, 0, 0, 0, ::kit::stacked(0));
    goto exit_buttons;
  }
  KIT_CALL_NOADDR_WITH(10702, pouch_slot_holds_available_item, ctx(), psp_load_u8(at(MENU_CONTEXT_FIRST_SLOT)), psp_load_u16(at(MENU_CONTEXT_FIRST_ITEM)));
  if (reg(R_V0) != 1) goto first_pick;
  KIT_CALL_NOADDR_WITH(10703, menu_paged_cursor_input, ctx(), at(MENU_CONTEXT_POUCH_CURSOR), reg(R_S3), POUCH_SLOTS);
  if ((reg(R_S2) & PAD_CIRCLE) != 0) {
    KIT_CALL_NOADDR_WITH(10704, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_CANCEL, 0, 0, 0, 0, 0, ::kit::stacked(0));
    goto first_pick;
  }
  if ((reg(R_S2) & PAD_CROSS) == 0) goto exit_buttons;
  reg(R_A0) = ctx();
  reg(R_A1) = psp_load_u8(at(MENU_CONTEXT_POUCH_CURSOR));
  reg(R_A2) = psp_load_u8(at(MENU_CONTEXT_FIRST_SLOT));
  KIT_CALL_NOADDR(10705, menu_combine_lookup);
  if (reg(R_V0) != 1) {
    KIT_CALL_NOADDR_WITH(10706, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_REFUSED, 0, 0, 0, 0, 0, ::kit::stacked(0));
    goto exit_buttons;
  }
  psp_store_u8(at(MENU_CONTEXT_SECOND_SLOT), psp_load_u8(at(MENU_CONTEXT_POUCH_CURSOR)));
  psp_store_u16(at(MENU_CONTEXT_SECOND_ITEM), slot_item(MENU_CONTEXT_SECOND_SLOT));
  psp_store_u8(at(MENU_CONTEXT_CONFIRM_CURSOR), 0);
  next_state();
  KIT_CALL_NOADDR_WITH(10707, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_DONE, 0, 0, 0, 0, 0, ::kit::stacked(0));
  goto exit_buttons;
first_pick:
  psp_store_u8(at(MENU_CONTEXT_FIRST_SLOT), NO_SLOT);
  psp_store_u16(at(MENU_CONTEXT_FIRST_ITEM), NO_ITEM);
  psp_store_u8(at(MENU_CONTEXT_POUCH_STEP), 0);
  goto exit_buttons;

  // 0x0881e158 combine_confirm_state: state 2, the Yes/No confirmation. Re-checks the picks and,
  // for a learned recipe, the room for its result (the help shows the problem or the result);
  // CROSS on Yes combines, on No resets the page; START resets it and returns 8; CIRCLE steps
  // back to the second pick (or the first, after an error).
  KIT_LABEL(0x0881e158);
  set_bits(at(MENU_CONTEXT_MENU_FLAGS), MENU_FLAG_HELP);
  reg(R_A0) = ctx();
  reg(R_A1) = at(MENU_CONTEXT_CONFIRM_CURSOR);
  reg(R_A2) = reg(R_S3);
  reg(R_A3) = 2;
  KIT_CALL_NOADDR(10801, menu_cursor_input);
  reg(R_S3) = reg(R_S3) & 0xFFFF;
  KIT_CALL_NOADDR_WITH(10802, menu_paged_cursor_input, ctx(), at(MENU_CONTEXT_POUCH_CURSOR), reg(R_S3) & (PAD_LEFT | PAD_RIGHT), POUCH_SLOTS);
  psp_store_u8(at(MENU_CONTEXT_COMBINE_ERRORS), 0);
  clear_bits(at(MENU_CONTEXT_UI_FLAGS), MENU_UI_LEARNED);
  RECHECK_PICK(1083, MENU_CONTEXT_FIRST_SLOT, MENU_CONTEXT_FIRST_ITEM);
  RECHECK_PICK(1084, MENU_CONTEXT_SECOND_SLOT, MENU_CONTEXT_SECOND_ITEM);
  if (psp_load_u8(at(MENU_CONTEXT_COMBINE_ERRORS)) != 0) {
    psp_store_u16(at(MENU_CONTEXT_ENTRY_CODE), 11);
    goto input;
  }
  reg(R_A0) = storage();
  reg(R_A1) = kit::sext16(psp_load_u16(at(MENU_CONTEXT_FIRST_ITEM)));
  reg(R_A2) = kit::sext16(psp_load_u16(at(MENU_CONTEXT_SECOND_ITEM)));
  KIT_CALL_NOADDR(10805, item_pair_known);
  if (reg(R_V0) != 0) {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = psp_load_u16(at(MENU_CONTEXT_COMBINE_RESULT));
    KIT_CALL_NOADDR(10806, pouch_add_room);
    if (kit::sext16(reg(R_V0)) == 0) {
      psp_store_u8(at(MENU_CONTEXT_COMBINE_ERRORS), psp_load_u8(at(MENU_CONTEXT_COMBINE_ERRORS)) | 1);
      psp_store_u16(at(MENU_CONTEXT_ENTRY_CODE), 12);
    } else if (kit::slt(kit::sext16(reg(R_V0)), 0) != 0 && kit::slt(kit::sext16(slot_count(MENU_CONTEXT_FIRST_SLOT)), 2) == 0 &&
               kit::slt(kit::sext16(slot_count(MENU_CONTEXT_SECOND_SLOT)), 2) == 0) {
      psp_store_u8(at(MENU_CONTEXT_COMBINE_ERRORS), psp_load_u8(at(MENU_CONTEXT_COMBINE_ERRORS)) | 2);
      psp_store_u16(at(MENU_CONTEXT_ENTRY_CODE), 13);
    }
    set_bits(at(MENU_CONTEXT_UI_FLAGS), MENU_UI_LEARNED);
  }
  if (psp_load_u8(at(MENU_CONTEXT_COMBINE_ERRORS)) == 0) {
    psp_store_u16(at(MENU_CONTEXT_ENTRY_CODE), psp_load_u16(at(MENU_CONTEXT_COMBINE_RESULT)) == 0xFFFF
                                                   ? 9
                                                   : psp_load_u16(at(MENU_CONTEXT_COMBINE_RESULT)) + 24);
  }
input:
  if ((reg(R_S3) & PAD_CROSS) != 0 ||
      (psp_load_u8(at(MENU_CONTEXT_CONFIRM_CURSOR)) == 0 && (psp_load_u32(PAD_LATCHED_PTR) & PAD_CROSS) != 0)) {
    reg(R_S1) = reg(R_S1) & 0xDFF7;
    if (psp_load_u8(at(MENU_CONTEXT_CONFIRM_CURSOR)) == 1) {
      psp_store_u8(at(MENU_CONTEXT_POUCH_CURSOR), 0);
      goto full_reset;
    }
    if (psp_load_u8(at(MENU_CONTEXT_CONFIRM_CURSOR)) != 0) goto exit_buttons;
    if (psp_load_u8(at(MENU_CONTEXT_COMBINE_ERRORS)) != 0) {
      KIT_CALL_NOADDR_WITH(10807, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_REFUSED, 0, 0, 0, 0, 0, ::kit::stacked(0));
      goto exit_buttons;
    }
    if ((psp_load_u32(at(MENU_CONTEXT_UI_FLAGS)) & MENU_UI_LEARNED) != 0) {
      psp_store_u16(at(MENU_CONTEXT_COMBINE_WAIT), 1);
    } else {
      psp_store_u16(at(MENU_CONTEXT_COMBINE_WAIT), 30);
      reg(R_A0) = ctx();
      reg(R_A1) = 0;
      KIT_CALL_NOADDR(10808, ui_burst_spawn_corner);
    }
    next_state();
    reg(R_A0) = storage();
    reg(R_A1) = at(MENU_CONTEXT_PRODUCED);
    reg(R_A2) = reg(R_S2);
    reg(R_A3) = kit::sext16(slot_item(MENU_CONTEXT_FIRST_SLOT));
    reg(R_T0) = kit::sext16(slot_item(MENU_CONTEXT_SECOND_SLOT));
    reg(R_T1) = 0;
    KIT_CALL_NOADDR(10809, item_combine);
    psp_store_u16(at(MENU_CONTEXT_COMBINED), reg(R_V0));
    set_bits(at(MENU_CONTEXT_UI_FLAGS), MENU_UI_COMBINING);
    goto exit_buttons;
  }
  if ((reg(R_S3) & PAD_START) != 0) {
    reg(R_A0) = ctx();
    KIT_CALL_NOADDR(10810, menu_selection_reset);
    KIT_CALL_NOADDR_WITH(10811, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_CANCEL, 0, 0, 0, 0, 0, ::kit::stacked(0));
    reg(R_V0) = 8;
    goto frame_exit;
  }
  if ((reg(R_S3) & PAD_CIRCLE) == 0) goto exit_buttons;
  reg(R_S1) = reg(R_S1) & 0xDFFF;
  if (psp_load_u8(at(MENU_CONTEXT_COMBINE_ERRORS)) == 0) {
    psp_store_u8(at(MENU_CONTEXT_POUCH_CURSOR), psp_load_u8(at(MENU_CONTEXT_SECOND_SLOT)) < POUCH_SLOTS ? psp_load_u8(at(MENU_CONTEXT_SECOND_SLOT)) : 0);
    psp_store_u8(at(MENU_CONTEXT_POUCH_STEP), 1);
  } else {
    psp_store_u8(at(MENU_CONTEXT_FIRST_SLOT), NO_SLOT);
    psp_store_u16(at(MENU_CONTEXT_FIRST_ITEM), NO_ITEM);
    psp_store_u8(at(MENU_CONTEXT_POUCH_STEP), 0);
  }
  psp_store_u8(at(MENU_CONTEXT_SECOND_SLOT), NO_SLOT);
  psp_store_u16(at(MENU_CONTEXT_SECOND_ITEM), NO_ITEM);
  psp_store_u16(at(MENU_CONTEXT_COMBINE_RESULT), NO_ITEM);
  KIT_CALL_NOADDR_WITH(10812, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_CANCEL, 0, 0, 0, 0, 0, ::kit::stacked(0));
  goto exit_buttons;
full_reset:
  psp_store_u8(at(MENU_CONTEXT_SECOND_SLOT), NO_SLOT);
  psp_store_u8(at(MENU_CONTEXT_FIRST_SLOT), NO_SLOT);
  psp_store_u16(at(MENU_CONTEXT_SECOND_ITEM), NO_ITEM);
  psp_store_u16(at(MENU_CONTEXT_FIRST_ITEM), NO_ITEM);
  psp_store_u8(at(MENU_CONTEXT_POUCH_STEP), 0);
  KIT_CALL_NOADDR_WITH(10813, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_CANCEL, 0, 0, 0, 0, 0, ::kit::stacked(0));
  goto exit_buttons;

  // 0x0881e56c combine_run_state: state 3, the combining wait. When it runs out: a success marks
  // the recipe known and keeps its result, a failure becomes item 155 once; emptied picks are
  // dropped, the help shows the result, and state 4 runs in the same frame.
  KIT_LABEL(0x0881e56c);
  reg(R_S1) = reg(R_S1) & 0xDFF7;
  psp_store_u16(at(MENU_CONTEXT_COMBINE_WAIT), psp_load_u16(at(MENU_CONTEXT_COMBINE_WAIT)) - 1);
  if (kit::slt(0, kit::sext16(psp_load_u16(at(MENU_CONTEXT_COMBINE_WAIT)))) != 0) goto exit_buttons;
  if (kit::slt(0, kit::sext16(psp_load_u16(at(MENU_CONTEXT_COMBINED)))) != 0) {
    reg(R_A0) = storage();
    reg(R_A1) = psp_load_u32(at(MENU_CONTEXT_PENDING_RECORD));
    KIT_CALL_NOADDR(10901, combination_known_set);
    psp_store_u16(at(MENU_CONTEXT_COMBINE_RESULT), psp_load_u16(at(MENU_CONTEXT_COMBINED)));
    reg(R_A0) = ctx();
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(10902, ui_burst_spawn_corner);
  } else {
    psp_store_u16(at(MENU_CONTEXT_COMBINED), FAILED_ITEM);
    psp_store_u8(at(MENU_CONTEXT_PRODUCED), 1);
    reg(R_A0) = ctx();
    reg(R_A1) = 2;
    KIT_CALL_NOADDR(10903, ui_burst_spawn_corner);
  }
  if (slot_item(MENU_CONTEXT_FIRST_SLOT) == 0) psp_store_u8(at(MENU_CONTEXT_FIRST_SLOT), NO_SLOT);
  if (slot_item(MENU_CONTEXT_SECOND_SLOT) == 0) psp_store_u8(at(MENU_CONTEXT_SECOND_SLOT), NO_SLOT);
  psp_store_u16(at(MENU_CONTEXT_ENTRY_CODE), psp_load_u16(at(MENU_CONTEXT_COMBINED)) + 24);
  next_state();

  // 0x0881e634 combine_give_state: state 4. Hands the result to the character with its notice;
  // results -1 to 5 go on through the result table.
  KIT_LABEL(0x0881e634);
  reg(R_A0) = ctx();
  reg(R_A1) = reg(R_S2);
  reg(R_A2) = psp_load_u16(at(MENU_CONTEXT_COMBINED));
  reg(R_A3) = 0xFFFFFFFF;
  reg(R_T0) = 0;
  reg(R_T1) = psp_load_u8(at(MENU_CONTEXT_PRODUCED));
  KIT_CALL_NOADDR(11001, ui_item_give_notify);
  reg(R_V0) = kit::sext16(reg(R_V0)) + 1;
  if (reg(R_V0) < 7) KIT_JUMP(psp_load_u32(RESULT_TABLE + 4 * reg(R_V0)));
  goto exit_buttons;

  // 0x0881e680 combine_result_sound: the result's sound (the failure's, or the item's for the
  // local character) unless the recipe was learned before; then the wait of state 5.
  KIT_LABEL(0x0881e680);
  if ((psp_load_u32(at(MENU_CONTEXT_UI_FLAGS)) & MENU_UI_LEARNED) != 0) {
    psp_store_u16(at(MENU_CONTEXT_COMBINE_WAIT), 1);
  } else {
    if (kit::sext16(psp_load_u16(at(MENU_CONTEXT_COMBINED))) == FAILED_ITEM) {
      reg(R_A0) = psp_load_u32(SOUND_OBJECT_PTR);
      reg(R_A1) = 6393;
      KIT_CALL_NOADDR(11101, sound_obj_start);
    } else if (psp_load_u16(reg(R_S2) + PLAYER_CHARACTER_PLAYER_INDEX) ==
               psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX)) {
      reg(R_A0) = psp_load_u32(SOUND_OBJECT_PTR);
      reg(R_A1) = kit::sext16(psp_load_u16(at(MENU_CONTEXT_COMBINED)));
      KIT_CALL_NOADDR(11102, sound_play_table_entry);
    }
    psp_store_u16(at(MENU_CONTEXT_COMBINE_WAIT), 30);
  }
  next_state();
  clear_bits(at(MENU_CONTEXT_UI_FLAGS), MENU_UI_COMBINING);
  goto exit_buttons;

  // 0x0881e70c combine_result_notice: the result as a UI request; then the wait of state 5.
  KIT_LABEL(0x0881e70c);
  reg(R_A0) = ctx();
  reg(R_A1) = 1;
  reg(R_A2) = 3;
  reg(R_A3) = kit::sext16(psp_load_u16(at(MENU_CONTEXT_COMBINED)));
  KIT_CALL_NOADDR(11201, ui_request_push);
  psp_store_u16(at(MENU_CONTEXT_COMBINE_WAIT), (psp_load_u32(at(MENU_CONTEXT_UI_FLAGS)) & MENU_UI_LEARNED) == 0 ? 30 : 1);
  next_state();
  clear_bits(at(MENU_CONTEXT_UI_FLAGS), MENU_UI_COMBINING);
  goto exit_buttons;

  // 0x0881e760 combine_result_recheck: the picks are re-checked in state 6.
  KIT_LABEL(0x0881e760);
  psp_store_u8(at(MENU_CONTEXT_POUCH_CURSOR), 0);
  psp_store_u8(at(MENU_CONTEXT_POUCH_STEP), 6);
  clear_bits(at(MENU_CONTEXT_UI_FLAGS), MENU_UI_RECHECKED);
  goto exit_buttons;

  // 0x0881e780 combine_result_wait_state: state 5. After the wait, a direction, L, R or a face
  // button (or the held cross) goes back to the confirmation.
  KIT_LABEL(0x0881e780);
  reg(R_S1) = reg(R_S1) & 0xDFFF;
  if (psp_load_u16(at(MENU_CONTEXT_COMBINE_WAIT)) != 0) {
    psp_store_u16(at(MENU_CONTEXT_COMBINE_WAIT), psp_load_u16(at(MENU_CONTEXT_COMBINE_WAIT)) - 1);
    goto exit_buttons;
  }
  if ((reg(R_S3) & 0xF3F0) != 0 || (psp_load_u32(PAD_LATCHED_PTR) & PAD_CROSS) != 0) {
    psp_store_u8(at(MENU_CONTEXT_POUCH_STEP), 2);
    KIT_CALL_NOADDR_WITH(11401, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_DONE, 0, 0, 0, 0, 0, ::kit::stacked(0));
  }
  goto exit_buttons;

  // 0x0881e7fc combine_recheck_state: state 6, once no item notice is pending: a pick whose slot
  // changed is dropped, the page goes back to the confirmation, or to state 0 when the pair lost
  // its recipe.
  KIT_LABEL(0x0881e7fc);
  reg(R_S1) = reg(R_S1) & 0xDFFF;
  if (psp_load_u8(at(MENU_CONTEXT_PROMPT_KIND)) != 0) goto exit_buttons;
  if (slot_item(MENU_CONTEXT_FIRST_SLOT) != psp_load_u16(at(MENU_CONTEXT_FIRST_ITEM))) {
    psp_store_u8(at(MENU_CONTEXT_FIRST_SLOT), NO_SLOT);
  } else if (slot_item(MENU_CONTEXT_SECOND_SLOT) != psp_load_u16(at(MENU_CONTEXT_SECOND_ITEM))) {
    psp_store_u8(at(MENU_CONTEXT_SECOND_SLOT), NO_SLOT);
  }
  psp_store_u32(at(MENU_CONTEXT_UI_FLAGS), (psp_load_u32(at(MENU_CONTEXT_UI_FLAGS)) | MENU_UI_RECHECKED) &
                                               ~MENU_UI_COMBINING);
  psp_store_u8(at(MENU_CONTEXT_POUCH_STEP), 2);
  if (psp_load_u8(at(MENU_CONTEXT_FIRST_SLOT)) == NO_SLOT || psp_load_u8(at(MENU_CONTEXT_SECOND_SLOT)) == NO_SLOT) goto exit_buttons;
  reg(R_A0) = storage();
  reg(R_A1) = kit::sext16(psp_load_u16(at(MENU_CONTEXT_FIRST_ITEM)));
  reg(R_A2) = kit::sext16(psp_load_u16(at(MENU_CONTEXT_SECOND_ITEM)));
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  reg(R_T1) = 0;
  KIT_CALL_NOADDR(11501, item_combination_find);
  if (reg(R_V0) == 0) {
    reg(R_A0) = ctx();
    KIT_CALL_NOADDR(11502, menu_selection_reset);
    clear_bits(at(MENU_CONTEXT_MENU_FLAGS), MENU_FLAG_HELP);
  }

  // The shared exits: 0x0881e8d4 returns s1, 0x0881e8d8 v0.
  KIT_LABEL(0x0881e8d4);  // combine_exit_buttons
exit_buttons:
  reg(R_V0) = reg(R_S1);
  KIT_LABEL(0x0881e8d8);  // combine_exit
frame_exit:
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef RECHECK_PICK

}  // namespace game::eboot
