// The item box menu's arrange sub-screen: choose the item box or the equipment box, then pick two
// slots of its list; confirming the second exchanges the two slots (an equipment exchange also
// moves the equipped-slot numbers and the saved sets' references). Main thread only, while the
// lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/lobby_task/lobby_scene/item_screen.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/lobby_task/box_screen_record.h"

namespace game::lobby_task {
namespace {

constexpr u32 CROSS = 0x4000, CIRCLE = 0x2000;
constexpr u32 BOXES = 2, EQUIPMENT_BOX = 1;
// The sum with the active list gives 20 for the item box and 21 for the equipment box.
constexpr u32 GUIDE_ITEM_BOX = 20;  // the guide selector; +1 for the equipment box
constexpr u32 PANEL_SHOWN = 0x4;    // in MENU_CONTEXT_MENU_FLAGS
constexpr u32 BOX_SLOT_SIZE = 4, EQUIP_SLOT_SIZE = 12;
constexpr u32 SOUND_CONFIRM = 19, SOUND_REFUSED = 21, SOUND_FIRST_PICK = 138, SOUND_EXCHANGED = 139;

// The helpers below read the record through s0, so they work only once the body has copied a0
// there.
u32 record() { return reg(R_S0); }
u32 byte_of(u32 offset) { return psp_load_u8(record() + offset); }
void set_byte(u32 offset, u32 value) { psp_store_u8(record() + offset, value); }
u32 menu_context() { return psp_load_u32(MENU_CONTEXT_PTR); }
void hide_panel() {
  psp_store_u32(menu_context() + MENU_CONTEXT_MENU_FLAGS,
                psp_load_u32(menu_context() + MENU_CONTEXT_MENU_FLAGS) & ~PANEL_SHOWN);
}
// The two list cursors are neighbouring halfwords: active list 0 reads the item cursor and 1 the
// halfword after it. The active list must therefore be 0 or 1 here.
u32 list_position() {
  return psp_load_u16(record() + BOX_SCREEN_RECORD_ITEM_CURSOR + 2 * byte_of(BOX_SCREEN_RECORD_ACTIVE_LIST));
}
// Swaps in halfwords, two rounds for an item slot and six for an equipment slot. The size must be
// even, and the two ranges must not partly overlap.
void exchange(u32 a, u32 b, u32 size) {
  for (u32 i = 0; i < size; i += 2) {
    const u32 t = psp_load_u16(a + i);
    psp_store_u16(a + i, psp_load_u16(b + i));
    psp_store_u16(b + i, t);
  }
}

}  // namespace

// Hands the buttons to the list and keeps in s1 what it leaves of them, so the tests after it see
// the list's answer and not the raw pad.
#define LIST_STEP(N)                 \
  reg(R_A0) = record();              \
  reg(R_A1) = reg(R_S1);             \
  KIT_CALL_NOADDR(N, box_screen_input); \
  reg(R_S1) = reg(R_V0) & 0xFFFF

// 0x09ae2c00 item_box_arrange_screen: a0 the menu record, a1 the pad buttons; v0 the buttons left
// for the menu driver. 32-byte frame: the sound's stacked argument +0, s0 (the record) +16, s1
// (the buttons) +20, ra +24.
constexpr kit::frame_layout ITEM_BOX_ARRANGE_SCREEN_FRAME{32, {{R_S0, 16}, {R_S1, 20}, {R_RA, 24}}};
// Sub-state 0 chooses the box and 1 arranges it; within 1, screen step 0 waits for the first pick
// and 1 for the second. The buttons travel in s1 through the callees to v0.
KIT_BODY(item_box_arrange_screen) {
  KIT_ENTER(item_box_arrange_screen);
  KIT_FRAME_OPEN(ITEM_BOX_ARRANGE_SCREEN_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  // Written before the cursor input, so a box change made in this call reaches the guide on the
  // next one.
  psp_store_u16(menu_context() + MENU_CONTEXT_ENTRY_CODE, GUIDE_ITEM_BOX + byte_of(BOX_SCREEN_RECORD_ACTIVE_LIST));
  if (byte_of(BOX_SCREEN_RECORD_SUB_STATE) == 0) {
    reg(R_A0) = menu_context();
    reg(R_A1) = record() + BOX_SCREEN_RECORD_ACTIVE_LIST;
    reg(R_A2) = reg(R_S1);
    reg(R_A3) = BOXES;
    KIT_CALL_NOADDR(1, eboot::menu_cursor_input);
    if ((reg(R_S1) & CROSS) == 0) {
      hide_panel();
      goto done;
    }
    // A nonzero mode bars the equipment box but not the item box. The cross stays in the returned
    // buttons.
    if (byte_of(BOX_SCREEN_RECORD_MODE) != 0 && byte_of(BOX_SCREEN_RECORD_ACTIVE_LIST) == EQUIPMENT_BOX) {
      hide_panel();
      KIT_CALL_NOADDR_WITH(2, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_REFUSED, 0, 0, 0, 0, 0, ::kit::stacked(0));
      goto done;
    }
    set_byte(BOX_SCREEN_RECORD_INPUT_MODE, 0);
    set_byte(BOX_SCREEN_RECORD_SUB_STATE, 1);
    // Clears a step left from earlier, so arranging starts at the first pick.
    set_byte(BOX_SCREEN_RECORD_SCREEN_STEP, 0);
    KIT_CALL_NOADDR_WITH(3, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CONFIRM, 0, 0, 0, 0, 0, ::kit::stacked(0));
    // The confirming press is used up here, so the menu driver gets no buttons.
    reg(R_S1) = 0;
    goto done;
  }
  if (byte_of(BOX_SCREEN_RECORD_SUB_STATE) != 1) goto done;

  reg(R_A0) = record();
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = byte_of(BOX_SCREEN_RECORD_ACTIVE_LIST);
  KIT_CALL_NOADDR(4, psp_func_09AEC4B0);
  reg(R_S1) = reg(R_V0) & 0xFFFF;
  // An open dialog drops a first pick. The marked cell keeps its old value, which the next first
  // pick overwrites.
  if (byte_of(BOX_SCREEN_RECORD_SELECT_DIALOG) != 0) {
    set_byte(BOX_SCREEN_RECORD_SCREEN_STEP, 0);
    goto done;
  }
  if (byte_of(BOX_SCREEN_RECORD_SCREEN_STEP) == 0) {
    LIST_STEP(5);
    // Circle is tested before cross, so pressing both goes back.
    if ((reg(R_S1) & CIRCLE) != 0) {
      hide_panel();
      set_byte(BOX_SCREEN_RECORD_SUB_STATE, 0);
      reg(R_S1) = 0;
    } else if ((reg(R_S1) & CROSS) != 0) {
      psp_store_u16(record() + BOX_SCREEN_RECORD_MARKED_CELL, list_position());
      set_byte(BOX_SCREEN_RECORD_SCREEN_STEP, 1);
      KIT_CALL_NOADDR_WITH(6, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 1, SOUND_FIRST_PICK, 0, 0, 0, 0, 0, ::kit::stacked(0));
    }
    goto done;
  }
  if (byte_of(BOX_SCREEN_RECORD_SCREEN_STEP) != 1) goto done;
  LIST_STEP(7);
  // Returns to the first pick within the same box, so the sub-state and the panel flag stay.
  if ((reg(R_S1) & CIRCLE) != 0) {
    set_byte(BOX_SCREEN_RECORD_SCREEN_STEP, 0);
    reg(R_S1) = 0;
    goto done;
  }
  if ((reg(R_S1) & CROSS) == 0) goto done;
  {
    // The braces end the scope of these constants before the done label, since C++ forbids a goto
    // into the scope of an initialised variable.
    const u32 first = psp_load_u16(record() + BOX_SCREEN_RECORD_MARKED_CELL), second = list_position();
    // The step stays 1 after this refusal, so the first pick holds and another slot can be
    // confirmed.
    if (first == second) {
      KIT_CALL_NOADDR_WITH(8, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_REFUSED, 0, 0, 0, 0, 0, ::kit::stacked(0));
      goto done;
    }
    const u32 state = psp_load_u32(GAME_STATE_PTR);
    // Positions 1 and 5 swap bytes +4 and +20 of the item box, or +12 and +60 of the equipment
    // box.
    if (byte_of(BOX_SCREEN_RECORD_ACTIVE_LIST) == 0) {
      exchange(state + GAME_STATE_ITEM_BOX + BOX_SLOT_SIZE * first, state + GAME_STATE_ITEM_BOX + BOX_SLOT_SIZE * second,
               BOX_SLOT_SIZE);
    } else {
      exchange(state + GAME_STATE_EQUIP_BOX + EQUIP_SLOT_SIZE * first,
               state + GAME_STATE_EQUIP_BOX + EQUIP_SLOT_SIZE * second, EQUIP_SLOT_SIZE);
      // The slot contents have already moved; this call gets the same two positions so that the
      // references can follow.
      reg(R_A0) = record();
      reg(R_A1) = first;
      reg(R_A2) = second;
      KIT_CALL_NOADDR(9, equip_box_swap_refs);
    }
  }
  // Sub-state 1 is kept, so the next confirm is the first pick of a new pair.
  set_byte(BOX_SCREEN_RECORD_SCREEN_STEP, 0);
  KIT_CALL_NOADDR_WITH(10, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 1, SOUND_EXCHANGED, 0, 0, 0, 0, 0, ::kit::stacked(0));
done:
  reg(R_V0) = reg(R_S1);
  KIT_FRAME_RETURN();
}

#undef LIST_STEP

}  // namespace game::lobby_task
