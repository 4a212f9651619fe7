// The item box menu's sell sub-screen: the player chooses the item box or the equipment box,
// browses it, picks a slot (a quantity where the stack allows it), and on yes the goods leave the
// box for their price, the money capped. Worn equipment cannot be picked; equipment with
// attachments asks with no preselected. Main thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/lobby_task/lobby_scene/item_screen.h"
#include "game/lobby_task/talk_window/box_screen_calls.h"
#include "game_records/eboot/equip_entry.h"

namespace game::lobby_task {
namespace {

using namespace box_screens;

// Carries the sell dialogue forward by one call at a time. SUB_STATE tells choosing a box (0) from
// selling (1), and while selling SCREEN_STEP runs from browsing through an optional quantity to
// the question. That state lives in the menu record, which the helpers reach through s0, while s1
// holds the buttons, thinned out by the handlers and returned at the end. The price is put in
// INFO_VALUE before the question can be answered, and yes pays that stored amount.
constexpr u32 INFO_PANEL = 0x4;  // in MENU_CONTEXT_MENU_FLAGS
// CODE_EQUIP_BOX must stay one above CODE_ITEM_BOX: after a sale the code is computed as
// CODE_ITEM_BOX plus the active list.
constexpr u32 CODE_ITEM_BOX = 22, CODE_EQUIP_BOX = 23, CODE_QUANTITY = 24, CODE_QUESTION = 25;
// The message byte is read as signed, so 0xFF is -1 and means none. A message code must therefore
// stay below 128.
constexpr u32 MESSAGE_WORN = 26, NO_MESSAGE = 0xFF;
constexpr u32 STEP_BROWSE = 0, STEP_QUANTITY = 1, STEP_QUESTION = 2;
constexpr u32 SOUND_PAGE = 9, SOUND_CONFIRM = 19, SOUND_BACK = 20, SOUND_REFUSED = 21, SOUND_SOLD = 36;

bool equipment() { return byte_of(BOX_SCREEN_RECORD_ACTIVE_LIST) != 0; }
// Clears one bit and keeps the others: flags of 0xFF become 0xFB.
void hide_info_panel() {
  psp_store_u32(context() + MENU_CONTEXT_MENU_FLAGS, psp_load_u32(context() + MENU_CONTEXT_MENU_FLAGS) & ~INFO_PANEL);
}
u32 browse_code() { return equipment() ? CODE_EQUIP_BOX : CODE_ITEM_BOX; }
u32 item_pair() { return box_pair(half_of(BOX_SCREEN_RECORD_ITEM_CURSOR)); }
// Looks the price up through the id now in the pair, so it has to be read before a sale empties
// the pair and sets that id to 0.
u32 unit_price() { return psp_load_u32(item_record(psp_load_u16(item_pair())) + ITEM_DATA_TABLE_SELL_PRICE); }
u32 equip_record() {
  return kit::add(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_EQUIP_BOX,
                  kit::mul(EQUIP_ENTRY_SIZE, half_of(BOX_SCREEN_RECORD_EQUIP_CURSOR)));
}
// CHOICE 0 is yes and 1 is no, so the argument decides which answer a plain cross gives.
void ask(u32 no_preselected) {
  set_code(CODE_QUESTION);
  set_byte(BOX_SCREEN_RECORD_SCREEN_STEP, STEP_QUESTION);
  set_byte(BOX_SCREEN_RECORD_CHOICE, no_preselected);
}
// The quantity is reset to 1 even when no quantity is asked for, because yes takes QUANTITY units
// from a counted stack either way.
void picked() {
  set_byte(BOX_SCREEN_RECORD_INPUT_MODE, 0);
  set_half(BOX_SCREEN_RECORD_QUANTITY, 1);
  set_byte(BOX_SCREEN_RECORD_AT_MAXIMUM, 0);
}

}  // namespace

// Out of the question: back to the quantity where the stack needs one, else to browsing.
#define BACK_OUT(N)                                               \
  if (equipment()) {                                              \
    set_code(CODE_EQUIP_BOX);                                     \
    set_byte(BOX_SCREEN_RECORD_SCREEN_STEP, STEP_BROWSE);         \
  } else {                                                        \
    KIT_CALL_NOADDR_WITH(N##0, box_entry_splittable, menu(), 0);  \
    if (reg(R_V0) == 1) {                                         \
      set_code(CODE_QUANTITY);                                    \
      set_byte(BOX_SCREEN_RECORD_SCREEN_STEP, STEP_QUANTITY);     \
    } else {                                                      \
      set_code(CODE_ITEM_BOX);                                    \
      set_byte(BOX_SCREEN_RECORD_SCREEN_STEP, STEP_BROWSE);       \
    }                                                             \
  }                                                               \
  KIT_CALL_NOADDR_WITH(N##1, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_BACK, 0, 0, 0, 0, 0, ::kit::stacked(0));

// 0x09ae2ff0 item_box_sell_screen: a0 the menu record, a1 the pad buttons; v0 the buttons left for
// the menu driver (circle in them ends the sub-screen). A 32-byte frame: the sound's stacked
// argument +0, s0 (the record) +16, s1 (the buttons) +20, ra +28.
constexpr kit::frame_layout ITEM_BOX_SELL_SCREEN_FRAME{32, {{R_S0, 16}, {R_S1, 20}, {R_RA, 28}}};
// Two exits share the end of the body: leave returns what is left in s1, and consumed clears s1
// first. A SUB_STATE or SCREEN_STEP outside the known values returns the buttons untouched.
KIT_BODY(item_box_sell_screen) {
  KIT_ENTER(item_box_sell_screen);
  KIT_FRAME_OPEN(ITEM_BOX_SELL_SCREEN_FRAME);
  // This must come before the first helper call, since menu() and everything built on it read s0.
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  if (byte_of(BOX_SCREEN_RECORD_SUB_STATE) == 1) goto sell;
  if (byte_of(BOX_SCREEN_RECORD_SUB_STATE) != 0) goto leave;

  // Which box to sell from; a menu opened in mode 1 refuses the equipment box.
  reg(R_A0) = context();
  // The cursor routine receives the address of ACTIVE_LIST, and equipment() below reads the choice
  // from that same byte, so the order matters.
  reg(R_A1) = menu() + BOX_SCREEN_RECORD_ACTIVE_LIST;
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = 2;
  KIT_CALL_NOADDR(1, eboot::menu_cursor_input);
  // Without cross the buttons go back as they came, so a circle here reaches the driver.
  if ((reg(R_S1) & CROSS) == 0) {
    hide_info_panel();
    goto leave;
  }
  if (equipment() && byte_of(BOX_SCREEN_RECORD_MODE) != 0) {
    hide_info_panel();
    KIT_CALL_NOADDR_WITH(2, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_REFUSED, 0, 0, 0, 0, 0, ::kit::stacked(0));
    goto leave;
  }
  set_code(browse_code());
  // Drops a message left over from an earlier visit; otherwise browsing would open on it and
  // swallow the buttons.
  set_byte(BOX_SCREEN_RECORD_GUIDE_MESSAGE, NO_MESSAGE);
  set_byte(BOX_SCREEN_RECORD_SUB_STATE, 1);
  set_byte(BOX_SCREEN_RECORD_SCREEN_STEP, STEP_BROWSE);
  KIT_CALL_NOADDR_WITH(3, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CONFIRM, 0, 0, 0, 0, 0, ::kit::stacked(0));
  goto consumed;

sell:
  if (byte_of(BOX_SCREEN_RECORD_SCREEN_STEP) == STEP_QUANTITY) goto quantity;
  if (byte_of(BOX_SCREEN_RECORD_SCREEN_STEP) == STEP_QUESTION) goto question;
  if (byte_of(BOX_SCREEN_RECORD_SCREEN_STEP) != STEP_BROWSE) goto leave;

  // Browsing; a message swallows every button until cross dismisses it.
  if (kit::as_signed(kit::sext8(byte_of(BOX_SCREEN_RECORD_GUIDE_MESSAGE))) >= 0) {
    if ((reg(R_S1) & CROSS) == 0) {
      // The counter is a byte and starts from 0xFF, so the first call that shows a message wraps
      // it to 0.
      set_byte(BOX_SCREEN_RECORD_BLINK, kit::add(byte_of(BOX_SCREEN_RECORD_BLINK), 1));
      set_code(kit::sext8(byte_of(BOX_SCREEN_RECORD_GUIDE_MESSAGE)));
      goto consumed;
    }
    set_byte(BOX_SCREEN_RECORD_GUIDE_MESSAGE, NO_MESSAGE);
    set_byte(BOX_SCREEN_RECORD_BLINK, 0xFF);
    KIT_CALL_NOADDR_WITH(4, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_PAGE, 0, 0, 0, 0, 0, ::kit::stacked(0));
    // The cross that dismisses the message must not also pick the entry under the cursor. The list
    // still runs in this call, but with no buttons.
    reg(R_S1) = 0;
  }
  reg(R_A0) = menu();
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = byte_of(BOX_SCREEN_RECORD_ACTIVE_LIST);
  KIT_CALL_NOADDR(5, psp_func_09AEC4B0);
  reg(R_S1) = reg(R_V0) & 0xFFFF;
  // While the dialog is open the list gets no input, so the cursor cannot move behind it.
  if (byte_of(BOX_SCREEN_RECORD_SELECT_DIALOG) != 0) goto leave;
  reg(R_A0) = menu();
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(6, box_screen_input);
  reg(R_S1) = reg(R_V0) & 0xFFFF;
  // Going back one level consumes the circle; if it were returned, the driver would end the whole
  // sub-screen.
  if ((reg(R_S1) & CIRCLE) != 0) {
    hide_info_panel();
    set_byte(BOX_SCREEN_RECORD_SUB_STATE, 0);
    goto consumed;
  }
  // Set again on each pass, which also replaces the code of a message that has just been
  // dismissed.
  set_code(browse_code());
  if ((reg(R_S1) & CROSS) == 0) goto leave;
  if (!equipment()) {
    reg(R_A0) = menu();
    reg(R_A1) = half_of(BOX_SCREEN_RECORD_ITEM_CURSOR);
    KIT_CALL_NOADDR(7, box_slot_item_selectable);
    if (reg(R_V0) != 1) {
      KIT_CALL_NOADDR_WITH(8, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_REFUSED, 0, 0, 0, 0, 0, ::kit::stacked(0));
      goto leave;
    }
    KIT_CALL_NOADDR_WITH(9, box_entry_splittable, menu(), 0);
    // A stack with a quantity to choose gets its price later, when the quantity is confirmed.
    // Otherwise the price of one unit is stored now.
    if (reg(R_V0) != 0) {
      set_code(CODE_QUANTITY);
      set_byte(BOX_SCREEN_RECORD_SCREEN_STEP, STEP_QUANTITY);
    } else {
      ask(0);
      psp_store_u32(menu() + BOX_SCREEN_RECORD_INFO_VALUE, unit_price());
    }
    picked();
    KIT_CALL_NOADDR_WITH(10, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CONFIRM, 0, 0, 0, 0, 0, ::kit::stacked(0));
    goto leave;
  }
  reg(R_A0) = menu();
  reg(R_A1) = half_of(BOX_SCREEN_RECORD_EQUIP_CURSOR);
  KIT_CALL_NOADDR(11, equip_box_entry_state);
  // The answer is read as a signed byte: 1 or more can be sold, 0 is worn and 0xFF is -1, an empty
  // slot.
  if (kit::as_signed(kit::sext8(reg(R_V0))) >= 1) {
    reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
    reg(R_A1) = equip_record();
    KIT_CALL_NOADDR(12, eboot::equip_used_slot_count);
    ask(reg(R_V0) != 0 ? 1 : 0);  // a piece with attachments asks with no preselected
    // The arguments are loaded again because a call need not preserve a0 and a1. The slot count in
    // v0 has been used by now, as the next call overwrites it.
    reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
    reg(R_A1) = equip_record();
    KIT_CALL_NOADDR(13, eboot::equip_trade_value);
    psp_store_u32(menu() + BOX_SCREEN_RECORD_INFO_VALUE, reg(R_V0));
    picked();
    KIT_CALL_NOADDR_WITH(14, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CONFIRM, 0, 0, 0, 0, 0, ::kit::stacked(0));
    goto leave;
  }
  // Reads v0 before the sound call can replace it. An empty slot gets the sound but no message.
  if (kit::sext8(reg(R_V0)) == 0) set_byte(BOX_SCREEN_RECORD_GUIDE_MESSAGE, MESSAGE_WORN);
  KIT_CALL_NOADDR_WITH(15, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_REFUSED, 0, 0, 0, 0, 0, ::kit::stacked(0));
  goto leave;

quantity:
  if ((reg(R_S1) & CIRCLE) != 0) {
    set_code(CODE_ITEM_BOX);
    set_byte(BOX_SCREEN_RECORD_SCREEN_STEP, STEP_BROWSE);
    KIT_CALL_NOADDR_WITH(16, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_BACK, 0, 0, 0, 0, 0, ::kit::stacked(0));
    goto consumed;
  }
  set_code(CODE_QUANTITY);
  // Kind 3 limits the quantity to the count of the stack in the box. The step runs before cross is
  // tested, so a change made in the same call is included in the price.
  KIT_CALL_NOADDR_WITH(17, ::game::lobby_task::box_quantity_input, ::game::lobby_task::box_screens::menu(), reg(R_S1),
                       3);
  if ((reg(R_S1) & CROSS) == 0) goto leave;
  // Unit price times quantity: 250 for one and a quantity of 4 store 1000.
  psp_store_u32(menu() + BOX_SCREEN_RECORD_INFO_VALUE,
                kit::mul(unit_price(), kit::sext16(half_of(BOX_SCREEN_RECORD_QUANTITY))));
  set_byte(BOX_SCREEN_RECORD_SCREEN_STEP, STEP_QUESTION);
  set_byte(BOX_SCREEN_RECORD_CHOICE, 0);
  KIT_CALL_NOADDR_WITH(18, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CONFIRM, 0, 0, 0, 0, 0, ::kit::stacked(0));
  // Control falls into the question from here. With cross still set, the press that confirmed the
  // quantity would at once answer yes, as CHOICE was just set to 0.
  reg(R_S1) = 0;  // the question only sets its guide in this frame

question:
  if ((reg(R_S1) & CIRCLE) != 0) {
    BACK_OUT(19);
    goto consumed;
  }
  set_code(CODE_QUESTION);
  // The toggle runs before cross is tested, so the answer acted on is the one chosen in this call.
  KIT_CALL_NOADDR_WITH(20, ::game::lobby_task::box_toggle_step, ::game::lobby_task::box_screens::menu(), reg(R_S1), 0);
  if ((reg(R_S1) & CROSS) == 0) goto leave;
  if (byte_of(BOX_SCREEN_RECORD_CHOICE) != 0) {
    BACK_OUT(21);
    goto leave;
  }
  if (!equipment()) {
    const u32 pair = item_pair();
    // A stack moved whole is cleared with one 32-bit store, id and count together, whatever
    // QUANTITY holds.
    if (stack_limit(psp_load_u16(pair)) == NO_STACK) {
      psp_store_u32(pair, 0);
    } else {
      // Selling 2 of 5 leaves 3; selling 5 of 5 leaves 0, and the id is cleared as well.
      take_from(pair, half_of(BOX_SCREEN_RECORD_QUANTITY));
    }
  } else {
    reg(R_A0) = menu();
    reg(R_A1) = half_of(BOX_SCREEN_RECORD_EQUIP_CURSOR);
    reg(R_A2) = 0;
    // References from the equipment sets are dropped first, while the slot still holds the piece;
    // both calls go by the same box index.
    KIT_CALL_NOADDR(22, equip_sets_drop_ref);
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = half_of(BOX_SCREEN_RECORD_EQUIP_CURSOR);
    KIT_CALL_NOADDR(23, eboot::equip_box_remove);
  }
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  // The stored amount is paid, not a newly computed one, since the goods have already left the
  // box.
  reg(R_A1) = psp_load_u32(menu() + BOX_SCREEN_RECORD_INFO_VALUE);
  KIT_CALL_NOADDR(24, eboot::balance_add_clamped);
  set_code(kit::add(CODE_ITEM_BOX, byte_of(BOX_SCREEN_RECORD_ACTIVE_LIST)));
  set_byte(BOX_SCREEN_RECORD_SCREEN_STEP, STEP_BROWSE);
  KIT_CALL_NOADDR_WITH(25, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_SOLD, 0, 0, 0, 0, 0, ::kit::stacked(0));
  goto leave;

consumed:
  reg(R_S1) = 0;

leave:
  reg(R_V0) = reg(R_S1) & 0xFFFF;
  KIT_FRAME_RETURN();
}

#undef BACK_OUT

}  // namespace game::lobby_task
