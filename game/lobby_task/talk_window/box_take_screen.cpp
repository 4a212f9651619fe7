// The item box menu's take sub-screen: the player browses the box, takes the entry under the
// cursor into the pouch slot that holds the same item or into a slot of their choice (a quantity
// dialog where the item stacks, an exchange question for an occupied slot), and sees the result
// message. Main thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/lobby_task/lobby_scene/item_screen.h"
#include "game/lobby_task/talk_window/box_screen_calls.h"

namespace game::lobby_task {
namespace {

using namespace box_screens;

// Masks the pouch slot once the slot choice's SELECT question is answered yes, which brings the
// cursor into slots 0 to 7: 13 & 7 = 5.
constexpr u32 SELECT_SLOT_BITS = 7;
// CODE_NO_ROOM is more than a code to show: the slot choice reads it back through code() to refuse
// cross. Nothing between that check and the read may set another code.
constexpr u32 CODE_NO_ROOM = 2, CODE_BROWSE = 3, CODE_SLOT = 4, CODE_QUANTITY = 5, CODE_EXCHANGE = 8,
              CODE_QUESTION = 27;
// The first two must stay equal to CODE_BROWSE (3) and CODE_SLOT (4). The quantity dialog's circle
// branch writes the stored guide straight into the code, so it has to match the state being
// returned to.
constexpr u32 GUIDE_FROM_BOX = 3, GUIDE_FROM_SLOT = 4, GUIDE_FULL = 6, GUIDE_MOVED = 7;
// Kept in the record between calls. STATE_RESULT has to stay the highest value, because the
// dispatch treats anything above it as a state to leave alone. STATE_BROWSE and STATE_SLOT also
// serve as the quantity dialog's return state.
constexpr u32 STATE_BROWSE = 0, STATE_SLOT = 1, STATE_QUANTITY = 2, STATE_EXCHANGE = 3, STATE_RESULT = 4;
constexpr u32 SOUND_PAGE = 9, SOUND_QUESTION = 15, SOUND_CONFIRM = 19, SOUND_BACK = 20, SOUND_REFUSED = 21;
constexpr u32 SOUND_MOVED = 136;  // bank 1

// Works out the address anew from the cursor on every use, so a call that moves the cursor changes
// which entry later lines touch. The pair is the item id at +0 and the count at +2.
u32 cursor_pair() { return box_pair(half_of(BOX_SCREEN_RECORD_ITEM_CURSOR)); }
// Follows the record's slot byte in the same way. Check that a searched slot is below POUCH_SLOTS
// before using this address, as the browse state does.
u32 slot_pair() { return pouch_pair(byte_of(BOX_SCREEN_RECORD_POUCH_SLOT)); }
// Sign-extended so that it compares correctly with the signed count_of(): a stored 0xFFFF reads as
// -1, not 65535.
s32 quantity() { return kit::as_signed(kit::sext16(half_of(BOX_SCREEN_RECORD_QUANTITY))); }
// Starts at one unit and remembers where circle should lead: from_state becomes the sub-state
// again and guide becomes the code. It sets no code itself; the browse state does that before
// calling, and the slot choice falls into the dialog, which does.
void open_quantity(u32 from_state, u32 guide) {
  set_half(BOX_SCREEN_RECORD_QUANTITY, 1);
  set_byte(BOX_SCREEN_RECORD_AT_MAXIMUM, 0);
  set_byte(BOX_SCREEN_RECORD_SUB_STATE, STATE_QUANTITY);
  set_byte(BOX_SCREEN_RECORD_SCREEN_STEP, from_state);
  set_byte(BOX_SCREEN_RECORD_GUIDE_MESSAGE, guide);
}
// Choice 0 is the yes answer, so the question opens on yes. The quantity is left alone: the slot
// choice writes 1 before calling, while the quantity dialog keeps the amount the player picked.
void open_exchange() {
  set_code(CODE_EXCHANGE);
  set_byte(BOX_SCREEN_RECORD_SUB_STATE, STATE_EXCHANGE);
  set_byte(BOX_SCREEN_RECORD_CHOICE, 0);
}
// Moves q units of the cursor's box entry into the pouch slot (which is empty or holds the item).
void move_quantity() {
  const u32 slot = slot_pair(), entry = cursor_pair();
  // The id has to be copied before take_from, which empties the pair when the last unit goes. With
  // 3 units in the slot, 5 in the box and a quantity of 2, the slot ends with 5 and the box with
  // 3.
  if (psp_load_u16(slot) == 0) psp_store_u16(slot, psp_load_u16(entry));
  // Adds to the count already there even when the slot was empty, so an empty slot must hold count
  // 0 as well as id 0.
  psp_store_u16(slot + 2, kit::add(psp_load_u16(slot + 2), static_cast<u32>(quantity())));
  take_from(entry, static_cast<u32>(quantity()));
}

}  // namespace

// The pouch has changed: guide 7, the result state, the pouch to the own player and bank-1 136.
#define MOVED_STEP(N)                                         \
  set_byte(BOX_SCREEN_RECORD_GUIDE_MESSAGE, GUIDE_MOVED);     \
  set_code(GUIDE_MOVED);                                      \
  set_byte(BOX_SCREEN_RECORD_SUB_STATE, STATE_RESULT);        \
  BOX_RELOAD_POUCH(N);                                        \
  KIT_CALL_NOADDR_WITH(N##9, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 1, SOUND_MOVED, 0, 0, 0, 0, 0, ::kit::stacked(0));

// 0x09add8b8 item_box_take_screen: a0 the menu record, a1 the pad buttons; v0 the buttons left for
// the menu driver (circle in them ends the sub-screen). The states' own code starts at the entries
// 0x09addab4 (the pouch slot choice), 0x09addce0 (its detail view and cursor, past the SELECT
// question), 0x09ade3d8 (the quantity dialog), 0x09ade66c (the exchange question) and 0x09adea2c
// (the result message). A 32-byte frame: the sound's stacked argument +0, s0 (the record) +16,
// s1 (the buttons) +20, s2 (the remembered pouch item) +24, ra +28.
constexpr kit::frame_layout ITEM_BOX_TAKE_SCREEN_FRAME{32, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_RA, 28}}};
// Each inner address here has a KIT_LABEL in the body, so the two must be changed together.
KIT_ENTRIES(item_box_take_screen, inner(0x09addab4), inner(0x09addce0), inner(0x09ade3d8), inner(0x09ade66c),
            inner(0x09adea2c));
// One call runs the stored sub-state, but three paths carry on into another one within the same
// call: browsing into the slot choice, the slot choice into the quantity dialog, and the exchange
// into the result. Each clears s1 first, so the press that caused the change cannot also answer
// the next state. What remains in s1 is the return value.
KIT_BODY(item_box_take_screen) {
  KIT_BEGIN(item_box_take_screen);
  KIT_FRAME_OPEN(ITEM_BOX_TAKE_SCREEN_FRAME);
  reg(R_S0) = reg(R_A0);
  // The upper half of a1 may hold anything; dropping it here keeps stray bits out of the calls
  // below.
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  if (byte_of(BOX_SCREEN_RECORD_SUB_STATE) == STATE_RESULT) goto result;
  if (byte_of(BOX_SCREEN_RECORD_SUB_STATE) == STATE_EXCHANGE) goto exchange;
  if (byte_of(BOX_SCREEN_RECORD_SUB_STATE) == STATE_QUANTITY) goto quantity;
  if (byte_of(BOX_SCREEN_RECORD_SUB_STATE) == STATE_SLOT) goto slot_choice;
  // A sub-state above 4 does nothing and hands the buttons back: state 7 with 0x10 returns 0x10.
  if (byte_of(BOX_SCREEN_RECORD_SUB_STATE) > STATE_RESULT) goto leave;

  // Browsing the box; SELECT's rearranging question runs first and holds the input while open.
  reg(R_A0) = menu();
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(1, psp_func_09AEC4B0);
  reg(R_S1) = reg(R_V0) & 0xFFFF;
  // Leaves before set_code, so the code in place while the question is open is not replaced by
  // CODE_BROWSE.
  if (byte_of(BOX_SCREEN_RECORD_SELECT_DIALOG) != 0) goto leave;
  set_code(CODE_BROWSE);
  if (byte_of(BOX_SCREEN_RECORD_INPUT_MODE) != 0) {
    if ((reg(R_S1) & (CIRCLE | SQUARE)) != 0) {
      set_byte(BOX_SCREEN_RECORD_INPUT_MODE, 0);
      KIT_CALL_NOADDR_WITH(2, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_BACK, 0, 0, 0, 0, 0, ::kit::stacked(0));
    }
    // With the detail view open, circle closes just the view. It is removed here because circle in
    // the result would end the whole sub-screen: 0x2010 goes on as 0x0010.
    reg(R_S1) &= ~CIRCLE & 0xFFFF;
  } else if ((reg(R_S1) & SQUARE) != 0) {
    set_byte(BOX_SCREEN_RECORD_INPUT_MODE, 1);
    KIT_CALL_NOADDR_WITH(3, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_PAGE, 0, 0, 0, 0, 0, ::kit::stacked(0));
  }
  reg(R_A0) = menu();
  reg(R_A1) = menu() + BOX_SCREEN_RECORD_ITEM_CURSOR;
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = 0;
  // Runs before cross is looked at, so the entry tested and taken is the one under the cursor
  // after this step.
  KIT_CALL_NOADDR(4, box_slot_picker_step);
  if ((reg(R_S1) & CROSS) == 0) goto leave;
  // Cross is used up from here on. Every path below returns 0, and the slot choice, if reached,
  // starts without buttons.
  reg(R_S1) = 0;
  reg(R_A0) = menu();
  reg(R_A1) = half_of(BOX_SCREEN_RECORD_ITEM_CURSOR);
  KIT_CALL_NOADDR(5, box_slot_item_selectable);
  if (reg(R_V0) == 0) {
    KIT_CALL_NOADDR_WITH(6, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_REFUSED, 0, 0, 0, 0, 0, ::kit::stacked(0));
    goto leave;
  }
  set_byte(BOX_SCREEN_RECORD_INPUT_MODE, 0);
  // The search result is stored before it is checked; a value of POUCH_SLOTS or more means that no
  // slot holds the item, and it is replaced further down.
  set_byte(BOX_SCREEN_RECORD_POUCH_SLOT, pouch_slot_of(psp_load_u16(cursor_pair())));
  if (byte_of(BOX_SCREEN_RECORD_POUCH_SLOT) < POUCH_SLOTS) {
    const u32 limit = stack_limit(psp_load_u16(slot_pair()));
    // With a limit of 10, a slot holding 3 goes on, while 10 or 11 gets the full message. A
    // NO_STACK item already in the pouch gets that message whatever its count.
    if (limit != NO_STACK && count_of(slot_pair()) < kit::as_signed(limit)) {
      reg(R_A0) = menu();
      KIT_CALL_NOADDR(7, box_move_quantity_needed);
      if (reg(R_V0) != 0) {
        set_code(CODE_QUANTITY);
        open_quantity(STATE_BROWSE, GUIDE_FROM_BOX);
        KIT_CALL_NOADDR_WITH(8, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CONFIRM, 0, 0, 0, 0, 0, ::kit::stacked(0));
        goto leave;
      }
      // No quantity to ask for, so exactly one unit moves: a slot of 3 and an entry of 1 become 4
      // and an empty pair.
      psp_store_u16(slot_pair() + 2, kit::add(psp_load_u16(slot_pair() + 2), 1));
      take_from(cursor_pair(), 1);
      MOVED_STEP(101);
      goto leave;
    }
    // Shares the result state with a real move, but neither the pouch nor the box has changed, so
    // there is no reload.
    set_byte(BOX_SCREEN_RECORD_GUIDE_MESSAGE, GUIDE_FULL);
    set_code(GUIDE_FULL);
    set_byte(BOX_SCREEN_RECORD_SUB_STATE, STATE_RESULT);
    KIT_CALL_NOADDR_WITH(9, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_REFUSED, 0, 0, 0, 0, 0, ::kit::stacked(0));
    goto leave;
  }
  // No slot holds the item: the choice starts on the first empty slot (slot 0 when none is).
  set_byte(BOX_SCREEN_RECORD_POUCH_SLOT, 0);
  {
    // Id 0 marks an empty slot, so searching for item 0 finds one. With slots 0 to 2 taken, the
    // choice starts on slot 3.
    const u32 empty = pouch_slot_of(0);
    if (empty < POUCH_SLOTS) set_byte(BOX_SCREEN_RECORD_POUCH_SLOT, empty);
  }
  set_byte(BOX_SCREEN_RECORD_SUB_STATE, STATE_SLOT);
  KIT_CALL_NOADDR_WITH(10, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CONFIRM, 0, 0, 0, 0, 0, ::kit::stacked(0));
  reg(R_S1) = 0;

  KIT_LABEL(0x09addab4);  // the pouch slot choice, with the SELECT question over it
slot_choice:
  // Set ahead of the test so that opening, toggling and holding the question all leave with this
  // code. When the question is closed, CODE_SLOT replaces it below.
  set_code(CODE_QUESTION);
  if (byte_of(BOX_SCREEN_RECORD_SELECT_DIALOG) != 0) {
    if ((reg(R_S1) & CIRCLE) != 0 || ((reg(R_S1) & CROSS) != 0 && byte_of(BOX_SCREEN_RECORD_CHOICE) != 0)) {
      KIT_CALL_NOADDR_WITH(11, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_BACK, 0, 0, 0, 0, 0, ::kit::stacked(0));
    } else if ((reg(R_S1) & CROSS) != 0) {
      BOX_APPLY_POUCH(106);
      KIT_CALL_NOADDR_WITH(12, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CONFIRM, 0, 0, 0, 0, 0, ::kit::stacked(0));
      set_byte(BOX_SCREEN_RECORD_POUCH_SLOT, byte_of(BOX_SCREEN_RECORD_POUCH_SLOT) & SELECT_SLOT_BITS);
    } else {
      KIT_CALL_NOADDR_WITH(13, ::game::lobby_task::box_toggle_step, ::game::lobby_task::box_screens::menu(),
                           reg(R_S1), 0);
      goto leave;
    }
    // Both answers end here. Clearing the buttons stops the same cross from also choosing a slot,
    // or the same circle from going back to the box.
    set_byte(BOX_SCREEN_RECORD_SELECT_DIALOG, 0);
    reg(R_S1) = 0;
  } else if ((reg(R_S1) & SELECT) != 0) {
    set_byte(BOX_SCREEN_RECORD_SELECT_DIALOG, 1);
    set_byte(BOX_SCREEN_RECORD_CHOICE, 0);
    set_byte(BOX_SCREEN_RECORD_INPUT_MODE, 0);
    KIT_CALL_NOADDR_WITH(14, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_QUESTION, 0, 0, 0, 0, 0, ::kit::stacked(0));
    reg(R_S1) = 0;
    goto leave;
  }

  KIT_LABEL(0x09addce0);  // the detail view of the slot's item, then the slot cursor
  if (byte_of(BOX_SCREEN_RECORD_INPUT_MODE) != 0) {
    if ((reg(R_S1) & (CIRCLE | SQUARE)) != 0) {
      // The detail view can have two pages. An empty slot or an item without a second view closes
      // at once. On page 1 circle returns to page 0 and square closes the view; on page 0 square
      // turns to page 1 and circle closes.
      const u32 id = psp_load_u16(slot_pair());
      if (id == 0 || !has_second_view(id)) {
        set_byte(BOX_SCREEN_RECORD_INPUT_MODE, 0);
        KIT_CALL_NOADDR_WITH(15, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_BACK, 0, 0, 0, 0, 0, ::kit::stacked(0));
      } else if (psp_load_u8(context() + MENU_CONTEXT_ENTRY_DETAIL) != 0) {
        psp_store_u8(context() + MENU_CONTEXT_ENTRY_DETAIL, 0);
        KIT_CALL_NOADDR_WITH(16, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_BACK, 0, 0, 0, 0, 0, ::kit::stacked(0));
        if ((reg(R_S1) & SQUARE) != 0) set_byte(BOX_SCREEN_RECORD_INPUT_MODE, 0);
      } else if ((reg(R_S1) & SQUARE) == 0) {
        set_byte(BOX_SCREEN_RECORD_INPUT_MODE, 0);
        KIT_CALL_NOADDR_WITH(17, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_BACK, 0, 0, 0, 0, 0, ::kit::stacked(0));
      } else {
        psp_store_u8(context() + MENU_CONTEXT_ENTRY_DETAIL, 1);
        KIT_CALL_NOADDR_WITH(18, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_PAGE, 0, 0, 0, 0, 0, ::kit::stacked(0));
      }
    }
    reg(R_S1) &= ~CIRCLE & 0xFFFF;
  } else if ((reg(R_S1) & CIRCLE) != 0) {
    set_code(CODE_BROWSE);
    set_byte(BOX_SCREEN_RECORD_SUB_STATE, STATE_BROWSE);
    KIT_CALL_NOADDR_WITH(19, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_BACK, 0, 0, 0, 0, 0, ::kit::stacked(0));
    // Circle went back one state, so it must not reach the menu driver, which would end the
    // sub-screen.
    reg(R_S1) = 0;
    goto leave;
  } else if ((reg(R_S1) & SQUARE) != 0) {
    set_byte(BOX_SCREEN_RECORD_INPUT_MODE, 1);
    KIT_CALL_NOADDR_WITH(20, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_PAGE, 0, 0, 0, 0, 0, ::kit::stacked(0));
  }
  set_code(CODE_SLOT);
  KIT_CALL_NOADDR_WITH(21, ::game::eboot::menu_paged_cursor_input, ::game::lobby_task::box_screens::context(),
                       ::game::lobby_task::box_screens::menu() + BOX_SCREEN_RECORD_POUCH_SLOT, reg(R_S1),
                       ::game::lobby_task::box_screens::POUCH_SLOTS);
  // Guide 2: the slot's item would not fit back into the box, which an exchange needs.
  if (psp_load_u16(slot_pair()) != 0) {
    reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
    reg(R_A1) = psp_load_u16(slot_pair());
    // An unstackable item just needs some room, but a stack must fit whole: free room 2 against a
    // count of 3 is refused, 3 against 3 passes. The comparison is signed, so a result of -1 is
    // refused even for count 0.
    if (stack_limit(psp_load_u16(slot_pair())) == NO_STACK) {
      KIT_CALL_NOADDR(22, eboot::item_store_room_capped);
      if (reg(R_V0) == 0) set_code(CODE_NO_ROOM);
    } else {
      KIT_CALL_NOADDR(23, eboot::item_store_free_room);
      if (kit::as_signed(reg(R_V0)) < count_of(slot_pair())) set_code(CODE_NO_ROOM);
    }
  }
  if ((reg(R_S1) & CROSS) == 0) goto leave;
  set_byte(BOX_SCREEN_RECORD_INPUT_MODE, 0);
  if (code() == CODE_NO_ROOM) {
    psp_store_u8(context() + MENU_CONTEXT_ENTRY_DETAIL, 0);
    KIT_CALL_NOADDR_WITH(24, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_REFUSED, 0, 0, 0, 0, 0, ::kit::stacked(0));
    goto leave;
  }
  reg(R_A0) = menu();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(25, box_entry_splittable);
  // An item with a limit of 1 moves one at a time, so it skips the dialog even when the entry
  // counts as splittable.
  if (reg(R_V0) != 0 && stack_limit(psp_load_u16(cursor_pair())) != 1) {
    open_quantity(STATE_SLOT, GUIDE_FROM_SLOT);
    KIT_CALL_NOADDR_WITH(26, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CONFIRM, 0, 0, 0, 0, 0, ::kit::stacked(0));
    reg(R_S1) = 0;
    goto quantity;
  }
  if (psp_load_u16(slot_pair()) != 0) {
    // The exchange reads this quantity. An item with limit 1 and four units in the box therefore
    // gives up one and keeps three.
    set_half(BOX_SCREEN_RECORD_QUANTITY, 1);
    open_exchange();
    KIT_CALL_NOADDR_WITH(27, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CONFIRM, 0, 0, 0, 0, 0, ::kit::stacked(0));
    goto leave;
  }
  {
    const u32 slot = slot_pair(), entry = cursor_pair(), id = psp_load_u16(entry);
    psp_store_u16(slot, id);
    // Limit 1 puts a single unit in the slot: 4 in the box become 1 and 3. Otherwise the whole
    // entry moves, and the 32-bit store clears its id and count together, after both have been
    // copied.
    if (stack_limit(id) == 1) {
      psp_store_u16(slot + 2, 1);
      take_from(entry, 1);
    } else {
      psp_store_u16(slot + 2, psp_load_u16(entry + 2));
      psp_store_u32(entry, 0);
    }
  }
  MOVED_STEP(103);
  goto leave;

  KIT_LABEL(0x09ade3d8);  // the quantity dialog
quantity:
  // Tested before cross, so pressing both cancels.
  if ((reg(R_S1) & CIRCLE) != 0) {
    set_code(byte_of(BOX_SCREEN_RECORD_GUIDE_MESSAGE));
    set_byte(BOX_SCREEN_RECORD_SUB_STATE, byte_of(BOX_SCREEN_RECORD_SCREEN_STEP));
    KIT_CALL_NOADDR_WITH(28, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_BACK, 0, 0, 0, 0, 0, ::kit::stacked(0));
    reg(R_S1) = 0;
    goto leave;
  }
  if ((reg(R_S1) & CROSS) != 0) {
    // Another item in the slot turns the confirmation into the exchange question, and nothing
    // moves until that is answered.
    if (psp_load_u16(slot_pair()) != 0 && psp_load_u16(slot_pair()) != psp_load_u16(cursor_pair())) {
      open_exchange();
      KIT_CALL_NOADDR_WITH(29, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CONFIRM, 0, 0, 0, 0, 0, ::kit::stacked(0));
      goto leave;
    }
    move_quantity();
    MOVED_STEP(104);
    goto leave;
  }
  set_code(CODE_QUANTITY);
  KIT_CALL_NOADDR_WITH(30, ::game::lobby_task::box_quantity_input, ::game::lobby_task::box_screens::menu(), reg(R_S1),
                       byte_of(BOX_SCREEN_RECORD_SCREEN_STEP));
  goto leave;

  KIT_LABEL(0x09ade66c);  // the exchange question for an occupied slot
exchange:
  if ((reg(R_S1) & CIRCLE) != 0 || ((reg(R_S1) & CROSS) != 0 && byte_of(BOX_SCREEN_RECORD_CHOICE) != 0)) {
    set_code(CODE_SLOT);
    set_byte(BOX_SCREEN_RECORD_SUB_STATE, STATE_SLOT);
    KIT_CALL_NOADDR_WITH(31, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_BACK, 0, 0, 0, 0, 0, ::kit::stacked(0));
    reg(R_S1) = 0;
    goto leave;
  }
  if ((reg(R_S1) & CROSS) == 0) {
    set_code(CODE_EXCHANGE);
    KIT_CALL_NOADDR_WITH(32, ::game::lobby_task::box_toggle_step, ::game::lobby_task::box_screens::menu(), reg(R_S1),
                         0);
    goto leave;
  }
  {
    // The box entry (q units of a stacking item, else all of it) goes into the slot, and the
    // slot's old item into the box.
    const u32 slot = slot_pair(), entry = cursor_pair();
    // The old contents must be read before the slot is overwritten; they are handed to
    // item_store_put afterwards.
    const u32 old_id = psp_load_u16(slot), old_count = psp_load_u16(slot + 2);
    psp_store_u16(slot, psp_load_u16(entry));
    // From an entry of 5, a quantity of 2 leaves 3 in the box. A quantity of 5 or 7, or a NO_STACK
    // item, moves the whole entry and clears it.
    if (quantity() < count_of(entry) && stack_limit(psp_load_u16(entry)) != NO_STACK) {
      psp_store_u16(slot + 2, static_cast<u32>(quantity()));
      psp_store_u16(entry + 2, kit::sub(psp_load_u16(entry + 2), static_cast<u32>(quantity())));
    } else {
      psp_store_u16(slot + 2, psp_load_u16(entry + 2));
      psp_store_u32(entry, 0);
    }
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = old_id;
    reg(R_A2) = kit::sext16(old_count);
    reg(R_A3) = 0xFFFF;
  }
  // Comes after the entry has been reduced or cleared, so the store works on the box as the take
  // left it. Its result is not read.
  KIT_CALL_NOADDR(33, eboot::item_store_put);
  set_byte(BOX_SCREEN_RECORD_GUIDE_MESSAGE, GUIDE_MOVED);
  set_byte(BOX_SCREEN_RECORD_SUB_STATE, STATE_RESULT);
  BOX_RELOAD_POUCH(105);
  KIT_CALL_NOADDR_WITH(34, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 1, SOUND_MOVED, 0, 0, 0, 0, 0, ::kit::stacked(0));
  // Without this, the cross that confirmed the exchange would close the result message at once.
  reg(R_S1) = 0;

  KIT_LABEL(0x09adea2c);  // the result message, with its own SELECT question
result:
  set_code(CODE_QUESTION);
  if (byte_of(BOX_SCREEN_RECORD_SELECT_DIALOG) == 0) {
    if ((reg(R_S1) & SELECT) != 0) {
      set_byte(BOX_SCREEN_RECORD_SELECT_DIALOG, 1);
      set_byte(BOX_SCREEN_RECORD_CHOICE, 0);
      set_byte(BOX_SCREEN_RECORD_INPUT_MODE, 0);
      // One below the wrap: the next count-up gives 255 + 1 = 0 in a byte, so the blink restarts
      // from 0.
      set_byte(BOX_SCREEN_RECORD_BLINK, 0xFF);
      KIT_CALL_NOADDR_WITH(35, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_QUESTION, 0, 0, 0, 0, 0, ::kit::stacked(0));
      reg(R_S1) = 0;
      goto leave;
    }
  } else if ((reg(R_S1) & CIRCLE) != 0 || ((reg(R_S1) & CROSS) != 0 && byte_of(BOX_SCREEN_RECORD_CHOICE) != 0)) {
    KIT_CALL_NOADDR_WITH(36, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_BACK, 0, 0, 0, 0, 0, ::kit::stacked(0));
    set_byte(BOX_SCREEN_RECORD_SELECT_DIALOG, 0);
    reg(R_S1) = 0;
  } else if ((reg(R_S1) & CROSS) != 0) {
    // The cursor stays on the item that was under it, wherever the applied pouch put it.
    reg(R_S2) = psp_load_u16(slot_pair());
    BOX_APPLY_POUCH(107);
    KIT_CALL_NOADDR_WITH(37, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CONFIRM, 0, 0, 0, 0, 0, ::kit::stacked(0));
    set_byte(BOX_SCREEN_RECORD_POUCH_SLOT, 0);
    {
      const u32 at = pouch_slot_of(reg(R_S2));
      if (at < POUCH_SLOTS) set_byte(BOX_SCREEN_RECORD_POUCH_SLOT, at);
    }
    set_byte(BOX_SCREEN_RECORD_SELECT_DIALOG, 0);
    reg(R_S1) = 0;
  } else {
    KIT_CALL_NOADDR_WITH(38, ::game::lobby_task::box_toggle_step, ::game::lobby_task::box_screens::menu(), reg(R_S1),
                         0);
    goto leave;
  }
  set_code(byte_of(BOX_SCREEN_RECORD_GUIDE_MESSAGE));
  set_byte(BOX_SCREEN_RECORD_BLINK, kit::add(byte_of(BOX_SCREEN_RECORD_BLINK), 1));
  if ((reg(R_S1) & (CIRCLE | CROSS)) != 0) {
    set_byte(BOX_SCREEN_RECORD_SUB_STATE, STATE_BROWSE);
    set_byte(BOX_SCREEN_RECORD_BLINK, 0xFF);
    KIT_CALL_NOADDR_WITH(39, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_PAGE, 0, 0, 0, 0, 0, ::kit::stacked(0));
  }
  // The message keeps its buttons to itself, so the circle that closes it does not also end the
  // sub-screen.
  reg(R_S1) = 0;

leave:
  reg(R_V0) = reg(R_S1) & 0xFFFF;
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef MOVED_STEP

}  // namespace game::lobby_task
