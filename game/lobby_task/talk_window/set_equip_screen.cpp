// The equipment menu's sub-screen that puts on a saved equipment set: browse the sets with left
// and right, a yes/no question, then a wait until the lobby has carried out the change. Main
// thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/lobby_task/lobby_scene/item_screen.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/lobby_task/box_screen_record.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {
namespace {

// Runs a three-step state machine whose step byte lives in the menu record: 0 browses, 1 asks and
// 2 waits. Each call handles one step and returns, so a step change takes effect on the next call
// and the press that opens the question cannot also answer it. Changes of step post a matching
// message code to the menu context. A non-zero status can come from browsing alone, through
// box_view_cycle_step; the other paths return 0.
constexpr u32 CROSS = 0x4000, CIRCLE = 0x2000, RIGHT = 0x0020, LEFT = 0x0080;
constexpr u32 SET_SIZE = 32, EMPTY_SET = 0xFFFF;
constexpr u32 CODE_BROWSE = 42, CODE_ASK = 43, CODE_CHANGING = 18;
constexpr u32 SOUND_CONFIRM = 19, SOUND_BACK = 20, SOUND_REFUSED = 21, SOUND_MOVE = 23, SOUND_EQUIPPED = 137;

u32 record() { return reg(R_S0); }
u32 byte_of(u32 offset) { return psp_load_u8(record() + offset); }
void set_byte(u32 offset, u32 value) { psp_store_u8(record() + offset, value); }
void message(u32 code) { psp_store_u16(psp_load_u32(MENU_CONTEXT_PTR) + MENU_CONTEXT_ENTRY_CODE, code); }
// Gives the guest address of the 32-byte set under the cursor; cursor 6 lies 192 bytes into the
// array.
u32 selected_set() {
  return psp_load_u32(GAME_STATE_PTR) + GAME_STATE_EQUIP_SETS + SET_SIZE * byte_of(BOX_SCREEN_RECORD_SET_CURSOR);
}

}  // namespace

// 0x09ae10c8 set_equip_screen: a0 the menu record, a1 the pad buttons; v0 the status (0x2000
// closes the sub-screen). 32-byte frame: the sound's stacked argument +0, s0 (the record) +16, s1
// (the buttons, then the old slot) +20, ra +24.
constexpr kit::frame_layout SET_EQUIP_SCREEN_FRAME{32, {{R_S0, 16}, {R_S1, 20}, {R_RA, 24}}};
KIT_BODY(set_equip_screen) {
  KIT_ENTER(set_equip_screen);
  KIT_FRAME_OPEN(SET_EQUIP_SCREEN_FRAME);
  reg(R_S0) = reg(R_A0);
  // Button tests and the calls below see the low 16 bits; anything above them in a1 is dropped.
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  if (byte_of(BOX_SCREEN_RECORD_SCREEN_STEP) == 0) {
    if ((reg(R_S1) & CROSS) != 0) {
      // An empty set is recognised by 0xFFFF in its first halfword. It is refused with a sound and
      // the step stays at browsing.
      if (psp_load_u16(selected_set()) == EMPTY_SET) {
        KIT_CALL_NOADDR_WITH(1, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_REFUSED, 0, 0, 0, 0, 0, ::kit::stacked(0));
      } else {
        set_byte(BOX_SCREEN_RECORD_SCREEN_STEP, 1);
        // Choice 0 means yes, so the question opens with yes selected whatever was chosen last
        // time.
        set_byte(BOX_SCREEN_RECORD_CHOICE, 0);
        set_byte(BOX_SCREEN_RECORD_VIEW, 0);
        message(CODE_ASK);
        KIT_CALL_NOADDR_WITH(2, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CONFIRM, 0, 0, 0, 0, 0, ::kit::stacked(0));
      }
      reg(R_V0) = 0;
      goto done;
    }
    if ((reg(R_S1) & (RIGHT | LEFT)) != 0) {
      // Right wins when both directions are held; left passes -1 as a 32-bit word.
      reg(R_A2) = (reg(R_S1) & RIGHT) != 0 ? 1 : 0xFFFFFFFF;
      // The buttons are not needed again on this path, so the register now keeps the old slot for
      // comparison after the step has written the cursor.
      reg(R_S1) = byte_of(BOX_SCREEN_RECORD_SET_CURSOR);
      reg(R_A0) = record();
      reg(R_A1) = record() + BOX_SCREEN_RECORD_SET_CURSOR;
      KIT_CALL_NOADDR(3, equip_set_cursor_step);
      // A step can report success and still land on the same slot, so both conditions must hold
      // before the preview is rebuilt and the move sound played.
      if (reg(R_V0) != 0 && byte_of(BOX_SCREEN_RECORD_SET_CURSOR) != reg(R_S1)) {
        reg(R_A0) = record();
        reg(R_A1) = byte_of(BOX_SCREEN_RECORD_SET_CURSOR);
        KIT_CALL_NOADDR(4, equip_set_skill_preview);
        KIT_CALL_NOADDR_WITH(5, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_MOVE, 0, 0, 0, 0, 0, ::kit::stacked(0));
      }
      reg(R_V0) = 0;
      goto done;
    }
    reg(R_A0) = record();
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(6, box_view_cycle_step);
    reg(R_V0) &= 0xFFFF;
    goto done;
  }
  if (byte_of(BOX_SCREEN_RECORD_SCREEN_STEP) == 1) {
    reg(R_A0) = record();
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = 0;
    // This runs before the buttons are tested here, so cross and circle act on the choice as it
    // stands after the call.
    KIT_CALL_NOADDR(7, box_toggle_step);
    if ((reg(R_S1) & CROSS) != 0) {
      if (byte_of(BOX_SCREEN_RECORD_CHOICE) != 0) {
        set_byte(BOX_SCREEN_RECORD_SCREEN_STEP, 0);
        message(CODE_BROWSE);
        KIT_CALL_NOADDR_WITH(8, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_BACK, 0, 0, 0, 0, 0, ::kit::stacked(0));
      } else {
        set_byte(BOX_SCREEN_RECORD_SCREEN_STEP, 2);
        KIT_CALL_NOADDR_WITH(9, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 1, SOUND_EQUIPPED, 0, 0, 0, 0, 0, ::kit::stacked(0));
        KIT_CALL_NOADDR_WITH(10, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CONFIRM, 0, 0, 0, 0, 0, ::kit::stacked(0));
        reg(R_A0) = record();
        // The set's address is worked out from the cursor at this point. The set is applied to the
        // record first, and equipment_apply follows with the item screen.
        reg(R_A1) = selected_set();
        KIT_CALL_NOADDR(11, equip_set_apply);
        reg(R_A0) = psp_load_u32(ITEM_SCREEN_PTR);
        KIT_CALL_NOADDR(12, equipment_apply);
        message(CODE_CHANGING);
      }
    } else if ((reg(R_S1) & CIRCLE) != 0) {
      // Circle on yes just moves the choice to no; a further circle, now on no, returns to
      // browsing.
      if (byte_of(BOX_SCREEN_RECORD_CHOICE) == 0) {
        set_byte(BOX_SCREEN_RECORD_CHOICE, 1);
        KIT_CALL_NOADDR_WITH(13, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_MOVE, 0, 0, 0, 0, 0, ::kit::stacked(0));
      } else {
        set_byte(BOX_SCREEN_RECORD_SCREEN_STEP, 0);
        message(CODE_BROWSE);
        KIT_CALL_NOADDR_WITH(14, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_BACK, 0, 0, 0, 0, 0, ::kit::stacked(0));
      }
    }
    reg(R_V0) = 0;
    goto done;
  }
  if (byte_of(BOX_SCREEN_RECORD_SCREEN_STEP) == 2) {
    reg(R_A0) = psp_load_u32(CHAR_QUEUE_PTR);
    KIT_CALL_NOADDR(15, word_is_nonzero);
    // The low byte of the answer decides. While it is non-zero the step stays at 2 and the buttons
    // are ignored; once it is zero, the character is refreshed before browsing resumes.
    if ((reg(R_V0) & 0xFF) == 0) {
      reg(R_A0) = psp_load_u32(ITEM_SCREEN_PTR);
      KIT_CALL_NOADDR(16, own_character_refresh);
      set_byte(BOX_SCREEN_RECORD_SCREEN_STEP, 0);
      message(CODE_BROWSE);
    }
  }
  // Step 2 ends here, and so does any step value above 2, which changes nothing.
  reg(R_V0) = 0;
done:
  KIT_FRAME_RETURN();
}

}  // namespace game::lobby_task
