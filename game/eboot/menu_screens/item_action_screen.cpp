// The item action screen: its entry step and its per-frame step over the 24 pouch slots (slot
// list with the SELECT rearrangement confirmation, option list, discard, give, hand over and
// move, and the give outcome on the next frame). State lives in MenuContext bytes; give requests
// go into the local player's PlayerCharacter.
#include "game/kit/prelude.h"

#include "game/eboot/loader_3d/menu_context.h"
#include "game/eboot/menu_screens/menu_sound.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/player_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/item_data_table.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/menu_context.h"

namespace game::eboot {

using kit::reg;

namespace {

// While this bit is set, the slot list step handles only the confirmation; the drawing tests the
// same bit to show its text.
constexpr u32 MENU_UI_REARRANGE = 0x10;           // of MENU_CONTEXT_UI_FLAGS
constexpr u32 MENU_UI_ACTION_SCREEN = 0x100;
constexpr u32 MENU_FLAG_DESCRIPTION = 0x4;        // of MENU_CONTEXT_MENU_FLAGS

// Without this bit the option list refuses every option, and an option already in progress falls
// back to the list.
constexpr u32 PLAYER_POUCH_ALLOWED = 0x4;  // of PLAYER_CHARACTER_MAIN_FLAGS
// Read one frame after a give is raised: set means it went through, clear means it was refused.
constexpr u32 PLAYER_GIVE_DONE = 0x8;
constexpr u32 PLAYER_GIVE_RAISED = 0x40;

// Decides what the give target byte indexes: a session member in the lobby, one of four player
// records otherwise.
bool lobby_mode() { return (psp_load_u32(game_state() + GAME_STATE_FLAGS) & 1) != 0; }
void set_bits(u32 a, u32 bits) { psp_store_u32(a, psp_load_u32(a) | bits); }
void clear_bits(u32 a, u32 bits) { psp_store_u32(a, psp_load_u32(a) & ~bits); }

// The frame of the per-frame step: the stack argument +0, s0 +16 (the context), s1 +20 (the
// result), s2 +24 (the buttons), s3 +28 (the character), s4 +32 (pouch slot 0), ra +36.
constexpr u32 ACTION_FRAME = 48;

}  // namespace

// 0x0881c884 menu_page_update_f: a0 the MenuContext; enters the item action screen on the slot
// list at slot 0, the give target past the own player, the description shown. v0 = 0.
constexpr kit::frame_layout MENU_PAGE_UPDATE_F_FRAME{16, {{R_S0, 0}, {R_RA, 4}}};
// Clears the screen's state bytes first, because the own-player test and the entry lookup below
// read two of them back.
KIT_ENTRIES(menu_page_update_f);
KIT_BODY(menu_page_update_f) {
  KIT_BEGIN(menu_page_update_f);
  KIT_FRAME_OPEN(MENU_PAGE_UPDATE_F_FRAME);
  reg(R_S0) = reg(R_A0);
  for (u32 b : {MENU_CONTEXT_ACTION_STATE, MENU_CONTEXT_POUCH_CURSOR, MENU_CONTEXT_OPTION_STEP,
                MENU_CONTEXT_OPTION, MENU_CONTEXT_GIVE_TARGET})
    psp_store_u8(reg(R_S0) + b, 0);
  // The target was just cleared to 0, so this matters only for player 0, who starts on 1. Player
  // 2, for example, keeps target 0. In the lobby the byte counts other members, so there is no own
  // entry to avoid.
  if (!lobby_mode() && psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX) ==
                           psp_load_u8(reg(R_S0) + MENU_CONTEXT_GIVE_TARGET))
    psp_store_u8(reg(R_S0) + MENU_CONTEXT_GIVE_TARGET, 1);
  // Drops a confirmation left open earlier, so the screen starts on the plain slot list.
  clear_bits(reg(R_S0) + MENU_CONTEXT_UI_FLAGS, MENU_UI_REARRANGE);
  set_bits(reg(R_S0) + MENU_CONTEXT_MENU_FLAGS, MENU_FLAG_DESCRIPTION);
  set_bits(reg(R_S0) + MENU_CONTEXT_UI_FLAGS, MENU_UI_ACTION_SCREEN);
  psp_store_u8(reg(R_S0) + MENU_CONTEXT_ENTRY_KIND, 1);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u8(reg(R_S0) + MENU_CONTEXT_POUCH_CURSOR);
  KIT_CALL_NOADDR(1, menu_pouch_slot_item);
  // Item entries start at 24, above the codes 0 to 7 that the steps below store for their own
  // prompts. A returned 77 is stored as 101.
  psp_store_u16(reg(R_S0) + MENU_CONTEXT_ENTRY_CODE, reg(R_V0) + 24);
  psp_store_u8(reg(R_S0) + MENU_CONTEXT_ENTRY_DETAIL, 0);
  // Keeps the first per-frame step from starting the hand-over sounds for an earlier visit.
  psp_store_u8(reg(R_S0) + MENU_CONTEXT_HANDED_OVER, 0);
  reg(R_V0) = 0;
  KIT_FRAME_RETURN();
  KIT_END();
}

// The context's byte at +F and the cursor slot's fields.
#define CTX8(F) psp_load_u8(reg(R_S0) + (F))
// A slot is 4 bytes, the item in the first halfword and the count in the second, so cursor 5 means
// +20 and +22. The cursor byte is reloaded on each use, so after the cursor changes these macros
// refer to the new slot.
#define CURSOR_SLOT() (reg(R_S4) + 4 * CTX8(MENU_CONTEXT_POUCH_CURSOR))
#define CURSOR_ITEM() psp_load_u16(CURSOR_SLOT())
#define CURSOR_COUNT() psp_load_u16(CURSOR_SLOT() + 2)
#define CHARACTER_FLAGS() psp_load_u32(reg(R_S3) + PLAYER_CHARACTER_MAIN_FLAGS)
// Tests the buttons in s2, while CONSUME edits only the result in s1. A consumed button therefore
// still counts as pressed for later tests in the same frame.
#define PAD_PRESSED_WORD(B) ((reg(R_S2) & (B)) != 0)
#define CONSUME(B) reg(R_S1) = reg(R_S1) & ~(B)
// +1532 = the cursor slot's item + 24.
#define ENTRY_FROM_CURSOR(n)                                              \
  reg(R_A0) = reg(R_S0);                                                  \
  reg(R_A1) = CTX8(MENU_CONTEXT_POUCH_CURSOR);                            \
  KIT_CALL_NOADDR(n, menu_pouch_slot_item);                               \
  psp_store_u16(reg(R_S0) + MENU_CONTEXT_ENTRY_CODE, reg(R_V0) + 24)
// The last entry code stored in a frame wins, so a step may set a default and then replace it when
// it moves on.
#define SET_ENTRY(code) psp_store_u16(reg(R_S0) + MENU_CONTEXT_ENTRY_CODE, (code))
#define SET8(F, v) psp_store_u8(reg(R_S0) + (F), (v))

// 0x0881cb2c menu_main_update: a0 the MenuContext, a1 the frame's pad buttons; v0 the buttons
// less those consumed. 0x0881d624 is the lobby give's copy of the target member's address (a1 the
// halfwords left, a2 the character's +1486, a3 and v0 the member entry).
constexpr kit::frame_layout MENU_MAIN_UPDATE_FRAME{
    ACTION_FRAME, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_S3, 28}, {R_S4, 32}, {R_RA, 36}}};
KIT_ENTRIES(menu_main_update, inner(0x0881d624));
// Dispatches on the action state: 0 slot list, 1 option list, 2 option in progress, 3 give
// outcome. CROSS leads from 0 to 1 to 2, and a raised give goes on to 3. State 2 branches on the
// option (0 discard, 1 give, 2 hand over, 3 move) and then on its step. Nearly every branch ends
// with a jump to done, so one press advances one stage per frame. The returned word in s1 is what
// the caller may still act on; clearing it hides the whole frame's input.
KIT_BODY(menu_main_update) {
  KIT_BEGIN(menu_main_update);
  KIT_FRAME_OPEN(MENU_MAIN_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  // Only the low 16 bits are tested as buttons. s1 keeps the full word, so the upper bits go back
  // to the caller unless a step zeroes it.
  reg(R_S2) = reg(R_A1) & 0xFFFF;
  reg(R_S3) = psp_load_u32(reg(R_S0) + MENU_CONTEXT_PLAYER);
  reg(R_A0) = game_state();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, pouch_slot_ptr);
  // The base of the pouch array, kept in a saved register because the slot macros need it after
  // many calls.
  reg(R_S4) = reg(R_V0);
  // The byte is cleared right after this test, so one hand-over triggers these two sound calls
  // once.
  if (CTX8(MENU_CONTEXT_HANDED_OVER) != 0) {
    reg(R_A0) = psp_load_u32(SOUND_OBJECT_PTR);
    reg(R_A1) = 4;
    KIT_CALL_NOADDR(2, sound_request_by_area_id);
    reg(R_A0) = psp_load_u32(SOUND_OBJECT_PTR);
    reg(R_A1) = 6392;
    KIT_CALL_NOADDR(3, sound_obj_start);
  }
  SET8(MENU_CONTEXT_HANDED_OVER, 0);

  if (CTX8(MENU_CONTEXT_ACTION_STATE) == 0) {
    // The slot list.
    SET_ENTRY(6);
    // The confirmation is modal: until it is answered, the slot cursor does not move.
    if ((psp_load_u32(reg(R_S0) + MENU_CONTEXT_UI_FLAGS) & MENU_UI_REARRANGE) != 0) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_S2);
      reg(R_A2) = 160;
      KIT_CALL_NOADDR(4, menu_button_latch);
      // CIRCLE is tested first, so pressing both buttons cancels.
      if (PAD_PRESSED_WORD(PAD_CIRCLE)) {
        KIT_CALL_NOADDR_WITH(5, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_CANCEL, 0, 0, 0, 0, 0, ::kit::stacked(0));
        reg(R_S1) = 0;
      } else if (!PAD_PRESSED_WORD(PAD_CROSS)) {
        // No answer yet: the confirmation stays open and the buttons go back unconsumed.
        goto done;
      } else {
        reg(R_S1) = 0;
        // Selector 0 accepts. Any other value closes the confirmation with the same cancel sound
        // as CIRCLE.
        if (CTX8(MENU_CONTEXT_SELECTOR) == 0) {
          reg(R_A0) = reg(R_S0);
          reg(R_A1) = 0;
          KIT_CALL_NOADDR(6, player_equipment_apply);
          KIT_CALL_NOADDR_WITH(7, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_DONE, 0, 0, 0, 0, 0, ::kit::stacked(0));
          // Keeps the row but returns to the first page: slot 13 becomes slot 5.
          SET8(MENU_CONTEXT_POUCH_CURSOR, CTX8(MENU_CONTEXT_POUCH_CURSOR) & 7);
        } else {
          KIT_CALL_NOADDR_WITH(8, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_CANCEL, 0, 0, 0, 0, 0, ::kit::stacked(0));
        }
      }
      clear_bits(reg(R_S0) + MENU_CONTEXT_UI_FLAGS, MENU_UI_REARRANGE);
      // s1 is 0 on both paths that reach here, so the slot list code below sees no buttons.
      // Otherwise the CROSS that answered the confirmation would also open the option list.
      reg(R_S2) = reg(R_S1);
    } else if (PAD_PRESSED_WORD(PAD_SELECT)) {
      set_bits(reg(R_S0) + MENU_CONTEXT_UI_FLAGS, MENU_UI_REARRANGE);
      SET8(MENU_CONTEXT_SELECTOR, 0);
      KIT_CALL_NOADDR_WITH(9, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_CONFIRM_OPEN, 0, 0, 0, 0, 0, ::kit::stacked(0));
      // Swallows the frame's input, so the press that opens the confirmation does nothing else.
      reg(R_S1) = 0;
      goto done;
    }
    // CIRCLE is left in the result here, unlike in the deeper states, so the caller still receives
    // it.
    if (PAD_PRESSED_WORD(PAD_CIRCLE)) goto done;
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S0) + MENU_CONTEXT_POUCH_CURSOR;
    reg(R_A2) = reg(R_S2);
    // Takes the cursor by address and runs before the CROSS test, which then looks at whatever
    // slot the cursor is on afterwards.
    KIT_CALL_NOADDR(10, menu_pouch_cursor_input);
    if (PAD_PRESSED_WORD(PAD_CROSS)) {
      // Item 0 marks an empty slot, which has no options to open.
      if (CURSOR_ITEM() != 0) {
        SET8(MENU_CONTEXT_ACTION_STATE, 1);
        KIT_CALL_NOADDR_WITH(11, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_DONE, 0, 0, 0, 0, 0, ::kit::stacked(0));
      } else {
        KIT_CALL_NOADDR_WITH(12, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_REFUSED, 0, 0, 0, 0, 0, ::kit::stacked(0));
      }
    }
    goto done;
  }
  if (CTX8(MENU_CONTEXT_ACTION_STATE) == 1) {
    // The option list.
    if (CURSOR_ITEM() == 0) {
      // The slot may have emptied since the list was opened. CIRCLE is consumed so that this
      // fallback does not also reach the caller as a press.
      CONSUME(PAD_CIRCLE);
      SET8(MENU_CONTEXT_ACTION_STATE, 0);
      goto done;
    }
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S0) + MENU_CONTEXT_OPTION;
    reg(R_A2) = reg(R_S2);
    // Matches the four options 0 to 3 handled below.
    reg(R_A3) = 4;
    KIT_CALL_NOADDR(13, menu_cursor_input);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = CURSOR_ITEM();
    // The toggle is handed the SQUARE bit alone, so it cannot react to the other buttons.
    reg(R_A2) = reg(R_S2) & PAD_SQUARE;
    KIT_CALL_NOADDR(14, menu_item_detail_toggle);
    if (PAD_PRESSED_WORD(PAD_CIRCLE)) {
      SET8(MENU_CONTEXT_ACTION_STATE, 0);
      CONSUME(PAD_CIRCLE);
      KIT_CALL_NOADDR_WITH(15, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_CANCEL, 0, 0, 0, 0, 0, ::kit::stacked(0));
      goto done;
    }
    if (!PAD_PRESSED_WORD(PAD_CROSS)) goto done;
    // The same bit that makes the drawing pick row list 4. The list can still be browsed, but
    // CROSS is refused for every option.
    if ((CHARACTER_FLAGS() & PLAYER_POUCH_ALLOWED) == 0) {
      KIT_CALL_NOADDR_WITH(16, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_REFUSED, 0, 0, 0, 0, 0, ::kit::stacked(0));
      goto done;
    }

    if (CTX8(MENU_CONTEXT_OPTION) == 0) {
      // Starts on the choice that does not discard, so pressing CROSS twice in a row throws
      // nothing away.
      SET8(MENU_CONTEXT_SELECTOR, 1);
      SET8(MENU_CONTEXT_ACTION_STATE, 2);
      SET8(MENU_CONTEXT_OPTION_STEP, 0);
      KIT_CALL_NOADDR_WITH(17, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_DONE, 0, 0, 0, 0, 0, ::kit::stacked(0));
    } else if (CTX8(MENU_CONTEXT_OPTION) == 1 || CTX8(MENU_CONTEXT_OPTION) == 2) {
      // Both checks take the context in a0; the hand-over check also needs the item.
      reg(R_A0) = reg(R_S0);
      if (CTX8(MENU_CONTEXT_OPTION) == 1) {
        KIT_CALL_NOADDR(18, item_give_allowed);
      } else {
        reg(R_A1) = CURSOR_ITEM();
        KIT_CALL_NOADDR(19, item_hand_over_allowed);
      }
      if (reg(R_V0) == 1) {
        // The quantity starts at 1; a single item skips the quantity step.
        SET8(MENU_CONTEXT_QUANTITY, 1);
        SET8(MENU_CONTEXT_ACTION_STATE, 2);
        if (CURSOR_COUNT() == 1) {
          // Step 1 is the target choice for a give and the yes/no choice for a hand-over. A count
          // of 5 would start at step 0 instead.
          SET8(MENU_CONTEXT_OPTION_STEP, 1);
        } else {
          SET8(MENU_CONTEXT_QUANTITY_ALL, 0);
          SET8(MENU_CONTEXT_OPTION_STEP, 0);
        }
        KIT_CALL_NOADDR_WITH(20, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_DONE, 0, 0, 0, 0, 0, ::kit::stacked(0));
      } else {
        KIT_CALL_NOADDR_WITH(21, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_REFUSED, 0, 0, 0, 0, 0, ::kit::stacked(0));
      }
    } else if (CTX8(MENU_CONTEXT_OPTION) == 3) {
      SET8(MENU_CONTEXT_ACTION_STATE, 2);
      // The target starts on the source slot, and CROSS there is refused, so the player has to
      // choose another slot first.
      SET8(MENU_CONTEXT_POUCH_TARGET, CTX8(MENU_CONTEXT_POUCH_CURSOR));
      KIT_CALL_NOADDR_WITH(22, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_DONE, 0, 0, 0, 0, 0, ::kit::stacked(0));
    }
    goto done;
  }
  if (CTX8(MENU_CONTEXT_ACTION_STATE) == 3) {
    // The give's outcome, a frame after the request.
    if ((CHARACTER_FLAGS() & PLAYER_GIVE_DONE) != 0) {
      reg(R_A0) = reg(R_S0);
      // The two modes reset the menu through different functions; both take the context already in
      // a0.
      if (lobby_mode()) {
        KIT_CALL_NOADDR(23, menu_record_cursor_reset);
      } else {
        KIT_CALL_NOADDR(24, menu_context_reset_flags);
      }
      KIT_CALL_NOADDR_WITH(25, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_DONE, 0, 0, 0, 0, 0, ::kit::stacked(0));
    } else {
      // A refused give returns to the target choice with item and quantity kept, so another target
      // can be tried at once.
      SET8(MENU_CONTEXT_ACTION_STATE, 2);
      SET8(MENU_CONTEXT_OPTION, 1);
      SET8(MENU_CONTEXT_OPTION_STEP, 1);
      KIT_CALL_NOADDR_WITH(26, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_REFUSED, 0, 0, 0, 0, 0, ::kit::stacked(0));
    }
    // Input during the outcome frame is dropped in both cases.
    reg(R_S1) = 0;
    goto done;
  }
  // A state above 3 does nothing and returns the buttons unchanged.
  if (CTX8(MENU_CONTEXT_ACTION_STATE) != 2) goto done;
  // An option in progress.
  if (CURSOR_ITEM() == 0 || (CHARACTER_FLAGS() & PLAYER_POUCH_ALLOWED) == 0) {
    // Rechecked every frame, since the slot or the permission can change while an option is open.
    // An empty slot goes back to the slot list; a lost permission alone goes back to the option
    // list.
    SET8(MENU_CONTEXT_ACTION_STATE, CURSOR_ITEM() == 0 ? 0 : 1);
    reg(R_S1) = 0;
    // Replaces the option's prompt with the entry of the cursor slot's item.
    ENTRY_FROM_CURSOR(27);
    goto done;
  }
  if (CTX8(MENU_CONTEXT_OPTION) == 0) {
    // Discard.
    if (PAD_PRESSED_WORD(PAD_CIRCLE)) {
      CONSUME(PAD_CIRCLE);
      KIT_CALL_NOADDR_WITH(28, menu_pouch_step_back, reg(R_S0));
      goto done;
    }
    // Set only after the CIRCLE test, so stepping back does not store the discard prompt again.
    SET_ENTRY(0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S2);
    reg(R_A2) = 80;
    KIT_CALL_NOADDR(29, menu_button_latch);
    if (!PAD_PRESSED_WORD(PAD_CROSS)) goto done;
    // Selector 0 carries out the discard for the cursor slot and returns to the slot list with
    // option 0 marked. The other choice steps back as CIRCLE does.
    if (CTX8(MENU_CONTEXT_SELECTOR) == 0) {
      reg(R_A0) = reg(R_S3);
      reg(R_A1) = CTX8(MENU_CONTEXT_POUCH_CURSOR);
      KIT_CALL_NOADDR(30, player_skill_refresh);
      SET8(MENU_CONTEXT_ACTION_STATE, 0);
      SET8(MENU_CONTEXT_OPTION, 0);
      KIT_CALL_NOADDR_WITH(31, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_DONE, 0, 0, 0, 0, 0, ::kit::stacked(0));
    } else {
      KIT_CALL_NOADDR_WITH(32, menu_pouch_step_back, reg(R_S0));
    }
    goto done;
  }
  if (CTX8(MENU_CONTEXT_OPTION) == 1) {
    // Give.
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(33, item_give_allowed);
    // Permission is asked again every frame. When it is gone the give closes and all input is
    // dropped, so a CROSS in that frame cannot send anything.
    if (reg(R_V0) == 0) {
      reg(R_S1) = 0;
      KIT_CALL_NOADDR_WITH(34, menu_pouch_step_back, reg(R_S0));
      goto done;
    }
    if (CTX8(MENU_CONTEXT_OPTION_STEP) == 0) {
      if (PAD_PRESSED_WORD(PAD_CIRCLE)) {
        reg(R_S1) = 0;
        KIT_CALL_NOADDR_WITH(35, menu_pouch_step_back, reg(R_S0));
        goto done;
      }
      SET_ENTRY(3);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_S2);
      // Runs before the CROSS test, so the quantity is already updated for this frame when CROSS
      // accepts it.
      KIT_CALL_NOADDR(36, menu_quantity_input);
      if (PAD_PRESSED_WORD(PAD_CROSS)) {
        SET_ENTRY(1);
        // The jump to done below matters: without it the same CROSS would also confirm the target.
        SET8(MENU_CONTEXT_OPTION_STEP, 1);
        KIT_CALL_NOADDR_WITH(37, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_DONE, 0, 0, 0, 0, 0, ::kit::stacked(0));
      }
      goto done;
    }
    if (CTX8(MENU_CONTEXT_OPTION_STEP) != 1) goto done;
    if (PAD_PRESSED_WORD(PAD_CIRCLE)) {
      CONSUME(PAD_CIRCLE);
      // CIRCLE returns to the quantity step only where a quantity applies. A single item, or one
      // whose table byte is 255, leaves the option instead. Table records are 24 bytes, so item 10
      // is at +240.
      if (CURSOR_COUNT() == 1 ||
          psp_load_u8(ITEM_DATA_TABLE + 24 * CURSOR_ITEM() + ITEM_DATA_TABLE_STACK_LIMIT) == 255) {
        KIT_CALL_NOADDR_WITH(38, menu_pouch_step_back, reg(R_S0));
      } else {
        SET8(MENU_CONTEXT_OPTION_STEP, 0);
        KIT_CALL_NOADDR_WITH(39, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_CANCEL, 0, 0, 0, 0, 0, ::kit::stacked(0));
      }
      goto done;
    }
    SET_ENTRY(1);
    // In the lobby the target is moved by the shared cursor helper with a limit of 3, as the own
    // player is not among the other members.
    if (lobby_mode()) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_S0) + MENU_CONTEXT_GIVE_TARGET;
      reg(R_A2) = reg(R_S2);
      reg(R_A3) = 3;
      KIT_CALL_NOADDR(40, menu_cursor_input);
    } else if (PAD_PRESSED_WORD(PAD_UP | PAD_DOWN)) {
      {
        // The own player is skipped in both directions; the target wraps over 0..3.
        const u32 own = psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX);
        // The byte is read as signed, which lets the step below 0 be caught as a negative number.
        u32 target = kit::sext8(CTX8(MENU_CONTEXT_GIVE_TARGET));
        if (PAD_PRESSED_WORD(PAD_UP)) {
          // From 0, UP gives -1 and wraps to 3. UP also wins when both directions are pressed.
          target = kit::slt(target - 1, 0) != 0 ? 3 : target - 1;
          // One extra step is enough, as only one index is the own player's. With own 3 and target
          // 0, UP lands on 3 and moves on to 2.
          if (target == own) target = kit::slt(target - 1, 0) != 0 ? 3 : target - 1;
        } else {
          target = kit::slt(target + 1, 4) == 0 ? 0 : target + 1;
          // With own 0 and target 3, DOWN wraps to 0 and moves on to 1.
          if (target == own) target = kit::slt(target + 1, 4) == 0 ? 0 : target + 1;
        }
        SET8(MENU_CONTEXT_GIVE_TARGET, target & 0xFF);
      }
      KIT_CALL_NOADDR_WITH(41, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_STEP, 0, 0, 0, 0, 0, ::kit::stacked(0));
    }
    if (!PAD_PRESSED_WORD(PAD_CROSS)) goto done;
    if (lobby_mode()) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = kit::sext8(CTX8(MENU_CONTEXT_GIVE_TARGET));
      KIT_CALL_NOADDR(42, net_other_member_get);
      // The member must exist and not be in state 5. The null test has to come first, because the
      // state is read through the pointer.
      if (reg(R_V0) != 0 && psp_load_u8(reg(R_V0) + SESSION_MEMBER_STATE) != 5) {
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = kit::sext8(CTX8(MENU_CONTEXT_GIVE_TARGET));
        KIT_CALL_NOADDR(43, net_member_state_code);
        // Only a state code of 0 allows the give; everything else falls through to the refusal
        // sound.
        if (reg(R_V0) == 0) goto give;
      }
    } else if (psp_load_u8(game_state() + GAME_STATE_PLAYER_RECORDS +
                           PLAYER_RECORD_SIZE * kit::sext8(CTX8(MENU_CONTEXT_GIVE_TARGET))) != 0) {
      // Outside the lobby it is enough that the first byte of the target's player record is not
      // zero.
      goto give;
    }
    KIT_CALL_NOADDR_WITH(44, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_REFUSED, 0, 0, 0, 0, 0, ::kit::stacked(0));
    goto done;
  give:
    // Reached only by the jumps above, once the target has been accepted. Partner, item and count
    // are filled in before the flag that raises the request.
    psp_store_u8(reg(R_S3) + PLAYER_CHARACTER_EXCHANGE_PARTNER, CTX8(MENU_CONTEXT_GIVE_TARGET));
    psp_store_u16(reg(R_S3) + PLAYER_CHARACTER_EXCHANGE_ITEM, CURSOR_ITEM());
    psp_store_u16(reg(R_S3) + PLAYER_CHARACTER_EXCHANGE_COUNT, CTX8(MENU_CONTEXT_QUANTITY));
    set_bits(reg(R_S3) + PLAYER_CHARACTER_MAIN_FLAGS, PLAYER_GIVE_RAISED);
    if (lobby_mode()) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = kit::sext8(CTX8(MENU_CONTEXT_GIVE_TARGET));
      KIT_CALL_NOADDR(45, net_other_member_get);
      // Three halfwords, the first 6 bytes of the address. The copy below tests the count only
      // after decrementing, so it must start above zero.
      reg(R_A1) = 3;
      reg(R_A2) = reg(R_S3) + PLAYER_CHARACTER_SEND_ADDRESS;
      reg(R_A3) = reg(R_V0);
      KIT_LABEL(0x0881d624);  // the lobby give: the member's address, two bytes at a time
      // Advances a3 and leaves v0 alone, because the member entry is needed again after the loop.
      do {
        psp_store_u16(reg(R_A2), psp_load_u16(reg(R_A3)));
        reg(R_A2) = reg(R_A2) + 2;
        reg(R_A3) = reg(R_A3) + 2;
        reg(R_A1) = reg(R_A1) - 1;
      } while (reg(R_A1) != 0);
      // The last two bytes sit elsewhere in the member entry, so they are copied singly to
      // complete the 8-byte address.
      psp_store_u8(reg(R_S3) + PLAYER_CHARACTER_SEND_ADDRESS + 6, psp_load_u8(reg(R_V0) + SESSION_MEMBER_ADDRESS_TAIL));
      psp_store_u8(reg(R_S3) + PLAYER_CHARACTER_SEND_ADDRESS + 7, psp_load_u8(reg(R_V0) + SESSION_MEMBER_ADDRESS_TAIL + 1));
      // a1 served as the loop counter until now, so the member can be passed in it only after the
      // copy.
      reg(R_A1) = reg(R_V0);
      reg(R_A0) = psp_load_u32(LOBBY_SESSION_PTR);
      reg(R_A2) = CURSOR_ITEM();
      reg(R_A3) = CTX8(MENU_CONTEXT_QUANTITY);
      KIT_CALL_NOADDR(46, net_member_give_set);
      reg(R_A0) = psp_load_u32(LOBBY_SESSION_PTR);
      KIT_CALL_NOADDR(47, netlink_object_countdown);
    }
    // The outcome is read on the next frame, and the input that raised the give is dropped.
    SET8(MENU_CONTEXT_ACTION_STATE, 3);
    reg(R_S1) = 0;
    goto done;
  }
  if (CTX8(MENU_CONTEXT_OPTION) == 2) {
    // Hand over.
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = CURSOR_ITEM();
    KIT_CALL_NOADDR(48, item_hand_over_allowed);
    // When handing over is no longer allowed, this returns to the option list directly and
    // restores the item's entry.
    if (reg(R_V0) == 0) {
      SET8(MENU_CONTEXT_ACTION_STATE, 1);
      CONSUME(PAD_CIRCLE);
      ENTRY_FROM_CURSOR(49);
      goto done;
    }
    if (CTX8(MENU_CONTEXT_OPTION_STEP) == 0) {
      if (PAD_PRESSED_WORD(PAD_CIRCLE)) {
        CONSUME(PAD_CIRCLE);
        KIT_CALL_NOADDR_WITH(50, menu_pouch_step_back, reg(R_S0));
        goto done;
      }
      SET_ENTRY(4);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_S2);
      KIT_CALL_NOADDR(51, menu_quantity_input);
      if (PAD_PRESSED_WORD(PAD_CROSS)) {
        SET_ENTRY(5);
        SET8(MENU_CONTEXT_OPTION_STEP, 1);
        // The yes/no choice starts on the row that does not hand over; selector 0 is the accepting
        // one.
        SET8(MENU_CONTEXT_SELECTOR, 1);
        KIT_CALL_NOADDR_WITH(52, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_DONE, 0, 0, 0, 0, 0, ::kit::stacked(0));
      }
      goto done;
    }
    if (CTX8(MENU_CONTEXT_OPTION_STEP) != 1) goto done;
    SET_ENTRY(5);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S2);
    reg(R_A2) = 80;
    KIT_CALL_NOADDR(53, menu_button_latch);
    // Tested before CIRCLE, so accepting wins if both are pressed. Elsewhere on this screen CIRCLE
    // is checked first.
    if (PAD_PRESSED_WORD(PAD_CROSS) && CTX8(MENU_CONTEXT_SELECTOR) == 0) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = CURSOR_ITEM();
      // The quantity chosen in step 0, or the 1 set on opening when that step was skipped.
      reg(R_A2) = CTX8(MENU_CONTEXT_QUANTITY);
      KIT_CALL_NOADDR(54, item_hand_over);
      SET8(MENU_CONTEXT_ACTION_STATE, 0);
      SET8(MENU_CONTEXT_OPTION, 0);
      KIT_CALL_NOADDR_WITH(55, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_DONE, 0, 0, 0, 0, 0, ::kit::stacked(0));
      reg(R_S1) = 0;
      goto done;
    }
    if (!PAD_PRESSED_WORD(PAD_CROSS | PAD_CIRCLE)) goto done;
    // CIRCLE, or CROSS on the second option.
    CONSUME(PAD_CIRCLE);
    reg(R_A0) = game_state();
    reg(R_A1) = CTX8(MENU_CONTEXT_POUCH_CURSOR);
    KIT_CALL_NOADDR(56, pouch_slot_ptr);
    // The same rule as in the give: return to the quantity step if the count is not 1 and the
    // table byte is not 255, otherwise leave the option.
    if (psp_load_u16(reg(R_V0) + ITEM_STACK_COUNT) != 1) {
      reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
      reg(R_A1) = CTX8(MENU_CONTEXT_POUCH_CURSOR);
      KIT_CALL_NOADDR(57, pouch_slot_item_data);
      if (psp_load_u8(reg(R_V0) + ITEM_DATA_TABLE_STACK_LIMIT) != 255) {
        SET8(MENU_CONTEXT_OPTION_STEP, 0);
        KIT_CALL_NOADDR_WITH(58, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_CANCEL, 0, 0, 0, 0, 0, ::kit::stacked(0));
        goto done;
      }
    }
    KIT_CALL_NOADDR_WITH(59, menu_pouch_step_back, reg(R_S0));
    goto done;
  }
  if (CTX8(MENU_CONTEXT_OPTION) == 3) {
    // Move.
    if (PAD_PRESSED_WORD(PAD_CIRCLE)) {
      CONSUME(PAD_CIRCLE);
      KIT_CALL_NOADDR_WITH(60, menu_pouch_step_back, reg(R_S0));
      goto done;
    }
    SET_ENTRY(7);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S0) + MENU_CONTEXT_POUCH_TARGET;
    reg(R_A2) = reg(R_S2);
    // The target ranges over all 24 slots, not just the eight of the visible page.
    reg(R_A3) = 24;
    KIT_CALL_NOADDR(61, menu_paged_cursor_input);
    if (!PAD_PRESSED_WORD(PAD_CROSS)) goto done;
    // Swapping a slot with itself would change nothing, so it is refused and the move stays open.
    if (CTX8(MENU_CONTEXT_POUCH_TARGET) == CTX8(MENU_CONTEXT_POUCH_CURSOR)) {
      KIT_CALL_NOADDR_WITH(62, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_REFUSED, 0, 0, 0, 0, 0, ::kit::stacked(0));
      goto done;
    }
    {
      // Both indices are copied first, because the cursor byte is overwritten further down.
      const u32 source = CTX8(MENU_CONTEXT_POUCH_CURSOR), dest = CTX8(MENU_CONTEXT_POUCH_TARGET);
      const u32 a = reg(R_S4) + 4 * source, b = reg(R_S4) + 4 * dest;
      // Item and count share one word, so a single exchange moves the whole stack. Stacks are
      // swapped, not merged, and moving onto an empty slot leaves the source empty.
      const u32 word = psp_load_u32(a);
      psp_store_u32(a, psp_load_u32(b));
      psp_store_u32(b, word);
      if (!lobby_mode()) {
        // The character's slot references follow their stacks.
        const u32 ref_a = psp_load_u16(reg(R_S3) + PLAYER_CHARACTER_BOUND_SLOT) & 0xFF;
        // A reference follows its stack in either direction. Moving slot 2 to slot 9 turns a
        // reference of 2 into 9 and one of 9 into 2; a reference of 5 is left alone.
        if (ref_a == source) {
          psp_store_u16(reg(R_S3) + PLAYER_CHARACTER_BOUND_SLOT, dest);
        } else if (ref_a == dest) {
          psp_store_u16(reg(R_S3) + PLAYER_CHARACTER_BOUND_SLOT, source);
        }
        // Compared by its own value, so it is updated correctly even if it names a different slot
        // from the first reference.
        const u32 ref_b = psp_load_u8(reg(R_S3) + PLAYER_CHARACTER_BOUND_COPY);
        if (ref_b == source) {
          psp_store_u8(reg(R_S3) + PLAYER_CHARACTER_BOUND_COPY, dest);
        } else if (ref_b == dest) {
          psp_store_u8(reg(R_S3) + PLAYER_CHARACTER_BOUND_COPY, source);
        }
      }
      // The cursor goes with the moved stack, so the slot list reopens on the same item.
      SET8(MENU_CONTEXT_POUCH_CURSOR, dest);
      SET8(MENU_CONTEXT_ACTION_STATE, 0);
    }
    // Must follow the cursor update, since the macro looks up the item under the cursor.
    ENTRY_FROM_CURSOR(63);
    // The ninth argument goes on the stack at +0, which the frame keeps free for it. This call
    // also differs from the others in passing 1 in a1.
    psp_store_u32(reg(R_SP), 0);
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    reg(R_A1) = 1;
    reg(R_A2) = 139;
    reg(R_A3) = 0;
    reg(R_T0) = 0;
    reg(R_T1) = 0;
    reg(R_T2) = 0;
    reg(R_T3) = 0;
    KIT_CALL_NOADDR(64, sound_effect_request);
    goto done;
  }
  // An option above 3 has no handler and returns to the slot list.
  SET8(MENU_CONTEXT_ACTION_STATE, 0);
done:
  // The shared exit: whatever is left in s1 is what the caller sees of this frame's buttons.
  reg(R_V0) = reg(R_S1);
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef SET8
#undef SET_ENTRY
#undef ENTRY_FROM_CURSOR
#undef CONSUME
#undef PAD_PRESSED_WORD
#undef CHARACTER_FLAGS
#undef CURSOR_COUNT
#undef CURSOR_ITEM
#undef CURSOR_SLOT
#undef CTX8

}  // namespace game::eboot
