// The item box menu's put sub-screen: the player picks a pouch slot and puts its items into the
// item box (the whole stack with cross, a chosen quantity after triangle), square shows the item's
// information panel, SELECT asks whether to apply the pouch to the own player again. After a put
// the box is shown at the stored item until cross or circle. Main thread only, while the lobby
// overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/lobby_task/lobby_scene/item_screen.h"
#include "game/lobby_task/talk_window/box_screen_calls.h"

namespace game::lobby_task {
namespace {

using namespace box_screens;

constexpr u32 SELECT_SLOT_BITS = 7;
constexpr u32 CODE_QUESTION = 27, CODE_NO_ROOM = 2, CODE_QUANTITY = 44;
constexpr u32 STORED_ALL = 1, STORED_PART = 2;
constexpr u32 STORED_VIEW = 0x1;  // in BOX_SCREEN_RECORD_LAYOUT_FLAGS
constexpr u32 SOUND_PAGE = 9, SOUND_QUESTION = 15, SOUND_CONFIRM = 19, SOUND_BACK = 20, SOUND_REFUSED = 21;
constexpr u32 SOUND_STORED = 136;  // bank 1

void set_flags(u32 set, u32 clear) {
  const u32 at = menu() + BOX_SCREEN_RECORD_LAYOUT_FLAGS;
  psp_store_u32(at, (psp_load_u32(at) & ~clear) | set);
}

}  // namespace

// 0x09add070 item_box_put_screen: a0 the menu record, a1 the pad buttons; v0 the result bits
// (circle left in them ends the sub-screen). The stored view is the entry 0x09add7c4. A 48-byte
// frame: the sound's stacked argument +0, s0 (the record) +16, s1 (the buttons) +20, s2 (the
// result bits) +24, s3 (1: the slot cannot be put) +28, s4 (the pouch pair) +32, ra +36.
constexpr kit::frame_layout ITEM_BOX_PUT_SCREEN_FRAME{
    48, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_S3, 28}, {R_S4, 32}, {R_RA, 36}}};
KIT_ENTRIES(item_box_put_screen, inner(0x09add7c4));
KIT_BODY(item_box_put_screen) {
  KIT_BEGIN(item_box_put_screen);
  KIT_FRAME_OPEN(ITEM_BOX_PUT_SCREEN_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  reg(R_S2) = reg(R_S1);
  if (byte_of(BOX_SCREEN_RECORD_SUB_STATE) == 1) goto stored_view;
  if (byte_of(BOX_SCREEN_RECORD_SUB_STATE) != 0) goto leave;
  reg(R_S3) = 0;
  if (byte_of(BOX_SCREEN_RECORD_SCREEN_STEP) == 1) goto quantity;
  if (byte_of(BOX_SCREEN_RECORD_SCREEN_STEP) >= 2) goto put;

  // The slot choice, with the SELECT question over it.
  set_code(CODE_QUESTION);
  if (byte_of(BOX_SCREEN_RECORD_SELECT_DIALOG) != 0) {
    if ((reg(R_S1) & CIRCLE) != 0 || ((reg(R_S1) & CROSS) != 0 && byte_of(BOX_SCREEN_RECORD_CHOICE) != 0)) {
      KIT_CALL_NOADDR_WITH(1, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_BACK, 0, 0, 0, 0, 0, ::kit::stacked(0));
      set_byte(BOX_SCREEN_RECORD_SELECT_DIALOG, 0);
      reg(R_S2) = 0;
    } else if ((reg(R_S1) & CROSS) != 0) {
      BOX_APPLY_POUCH(102);
      KIT_CALL_NOADDR_WITH(4, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CONFIRM, 0, 0, 0, 0, 0, ::kit::stacked(0));
      set_byte(BOX_SCREEN_RECORD_POUCH_SLOT, byte_of(BOX_SCREEN_RECORD_POUCH_SLOT) & SELECT_SLOT_BITS);
      set_byte(BOX_SCREEN_RECORD_SELECT_DIALOG, 0);
      reg(R_S2) = 0;
    } else {
      KIT_CALL_NOADDR_WITH(5, ::game::lobby_task::box_toggle_step, ::game::lobby_task::box_screens::menu(), reg(R_S1),
                           0);
      goto put;
    }
  } else if ((reg(R_S1) & SELECT) != 0) {
    set_byte(BOX_SCREEN_RECORD_SELECT_DIALOG, 1);
    set_byte(BOX_SCREEN_RECORD_CHOICE, 0);
    set_byte(BOX_SCREEN_RECORD_INPUT_MODE, 0);
    KIT_CALL_NOADDR_WITH(6, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_QUESTION, 0, 0, 0, 0, 0, ::kit::stacked(0));
    reg(R_S2) = 0;
    goto put;
  }

  KIT_CALL_NOADDR_WITH(7, ::game::eboot::menu_paged_cursor_input, ::game::lobby_task::box_screens::context(),
                       ::game::lobby_task::box_screens::menu() + BOX_SCREEN_RECORD_POUCH_SLOT, reg(R_S2),
                       ::game::lobby_task::box_screens::POUCH_SLOTS);
  set_code(0);
  reg(R_S4) = pouch_pair(byte_of(BOX_SCREEN_RECORD_POUCH_SLOT));
  if (psp_load_u16(reg(R_S4)) == 0) {
    reg(R_S3) = 1;
  } else {
    reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
    reg(R_A1) = psp_load_u16(reg(R_S4));
    KIT_CALL_NOADDR(8, eboot::item_store_room_capped);
    if (reg(R_V0) == 0) {
      set_code(CODE_NO_ROOM);
      reg(R_S3) = 1;
    }
  }

  // The information panel: square opens it and turns to the second page where the item has one;
  // circle goes back a page or closes it without ending the sub-screen.
  if (byte_of(BOX_SCREEN_RECORD_INPUT_MODE) != 0) {
    if ((reg(R_S2) & (CIRCLE | SQUARE)) != 0) {
      const u32 id = psp_load_u16(reg(R_S4));
      if (id == 0 || !has_second_view(id)) {
        set_byte(BOX_SCREEN_RECORD_INPUT_MODE, 0);
        KIT_CALL_NOADDR_WITH(9, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_BACK, 0, 0, 0, 0, 0, ::kit::stacked(0));
      } else if (psp_load_u8(context() + MENU_CONTEXT_ENTRY_DETAIL) != 0) {
        psp_store_u8(context() + MENU_CONTEXT_ENTRY_DETAIL, 0);
        KIT_CALL_NOADDR_WITH(10, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_BACK, 0, 0, 0, 0, 0, ::kit::stacked(0));
        if ((reg(R_S2) & SQUARE) != 0) set_byte(BOX_SCREEN_RECORD_INPUT_MODE, 0);
      } else if ((reg(R_S2) & SQUARE) != 0) {
        psp_store_u8(context() + MENU_CONTEXT_ENTRY_DETAIL, 1);
        KIT_CALL_NOADDR_WITH(11, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_PAGE, 0, 0, 0, 0, 0, ::kit::stacked(0));
      } else {
        set_byte(BOX_SCREEN_RECORD_INPUT_MODE, 0);
        KIT_CALL_NOADDR_WITH(12, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_BACK, 0, 0, 0, 0, 0, ::kit::stacked(0));
      }
      reg(R_S2) &= ~CIRCLE;
    }
  } else if ((reg(R_S2) & SQUARE) != 0) {
    set_byte(BOX_SCREEN_RECORD_INPUT_MODE, 1);
    KIT_CALL_NOADDR_WITH(13, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_PAGE, 0, 0, 0, 0, 0, ::kit::stacked(0));
  }

  set_byte(BOX_SCREEN_RECORD_SPLITTABLE, 0);
  if (reg(R_S3) == 0) {
    reg(R_A0) = menu();
    reg(R_A1) = reg(R_S4);
    KIT_CALL_NOADDR(14, box_entry_splittable);
    set_byte(BOX_SCREEN_RECORD_SPLITTABLE, reg(R_V0));
  }
  if ((reg(R_S2) & TRIANGLE) != 0) {
    if (byte_of(BOX_SCREEN_RECORD_SPLITTABLE) == 1) {
      set_byte(BOX_SCREEN_RECORD_SCREEN_STEP, kit::add(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 1));
      psp_store_u16(menu() + BOX_SCREEN_RECORD_QUANTITY, 1);
      set_byte(BOX_SCREEN_RECORD_AT_MAXIMUM, 0);
      set_byte(BOX_SCREEN_RECORD_INPUT_MODE, 0);
      set_code(CODE_QUANTITY);
      KIT_CALL_NOADDR_WITH(15, ::game::lobby_task::box_quantity_input, ::game::lobby_task::box_screens::menu(), 0, 2);
      KIT_CALL_NOADDR_WITH(16, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CONFIRM, 0, 0, 0, 0, 0, ::kit::stacked(0));
    } else {
      KIT_CALL_NOADDR_WITH(17, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_REFUSED, 0, 0, 0, 0, 0, ::kit::stacked(0));
    }
  }
  goto put;

quantity:
  if ((reg(R_S1) & CIRCLE) != 0) {
    set_byte(BOX_SCREEN_RECORD_SCREEN_STEP, 0);
    set_code(0);
    KIT_CALL_NOADDR_WITH(18, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_BACK, 0, 0, 0, 0, 0, ::kit::stacked(0));
    reg(R_S2) = 0;
    goto leave;
  }
  set_code(CODE_QUANTITY);
  KIT_CALL_NOADDR_WITH(19, ::game::lobby_task::box_quantity_input, ::game::lobby_task::box_screens::menu(), reg(R_S1),
                       2);

put:
  if ((reg(R_S2) & CROSS) == 0) goto leave;
  if (reg(R_S3) != 0) {
    KIT_CALL_NOADDR_WITH(20, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_REFUSED, 0, 0, 0, 0, 0, ::kit::stacked(0));
    reg(R_S2) = 0;
    goto leave;
  }
  reg(R_S4) = pouch_pair(byte_of(BOX_SCREEN_RECORD_POUCH_SLOT));
  psp_store_u16(menu() + BOX_SCREEN_RECORD_STORED_ITEM, psp_load_u16(reg(R_S4)));
  if (byte_of(BOX_SCREEN_RECORD_SCREEN_STEP) == 0)
    psp_store_u16(menu() + BOX_SCREEN_RECORD_QUANTITY, psp_load_u16(reg(R_S4) + 2));
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = psp_load_u16(reg(R_S4));
  reg(R_A2) = kit::sext16(psp_load_u16(menu() + BOX_SCREEN_RECORD_QUANTITY));
  reg(R_A3) = 0xFFFF;
  KIT_CALL_NOADDR(21, eboot::item_store_put);
  if ((reg(R_V0) & 0xFFFF) == 0) {
    take_from(reg(R_S4), half_of(BOX_SCREEN_RECORD_QUANTITY));
    set_byte(BOX_SCREEN_RECORD_GUIDE_MESSAGE, STORED_ALL);
    KIT_CALL_NOADDR_WITH(22, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 1, SOUND_STORED, 0, 0, 0, 0, 0, ::kit::stacked(0));
  } else {
    const u32 stored = kit::sub(psp_load_u16(menu() + BOX_SCREEN_RECORD_QUANTITY), reg(R_V0) & 0xFFFF);
    psp_store_u16(reg(R_S4) + 2, kit::sub(psp_load_u16(reg(R_S4) + 2), stored));
    set_byte(BOX_SCREEN_RECORD_GUIDE_MESSAGE, STORED_PART);
    KIT_CALL_NOADDR_WITH(23, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_REFUSED, 0, 0, 0, 0, 0, ::kit::stacked(0));
  }
  BOX_RELOAD_POUCH(124);
  set_code(kit::sext8(byte_of(BOX_SCREEN_RECORD_GUIDE_MESSAGE)));
  set_byte(BOX_SCREEN_RECORD_INPUT_MODE, 0);
  set_flags(STORED_VIEW, 0);
  set_byte(BOX_SCREEN_RECORD_SUB_STATE, kit::add(byte_of(BOX_SCREEN_RECORD_SUB_STATE), 1));
  psp_store_u16(menu() + BOX_SCREEN_RECORD_ITEM_CURSOR, 0);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(25, eboot::equip_box_capacity);
  reg(R_S2) = 0;
  {
    // The cursor goes to the last box pair holding the stored item; pair 0 is never compared.
    const u32 entries = kit::sext16(reg(R_V0));
    const u32 box = psp_load_u32(GAME_STATE_PTR) + GAME_STATE_ITEM_BOX;
    for (u32 i = kit::sub(entries, 1); kit::as_signed(i) >= 1; i = kit::sub(i, 1)) {
      if (psp_load_u16(kit::add(box, kit::mul(ITEM_STACK_SIZE, i))) == psp_load_u16(menu() + BOX_SCREEN_RECORD_STORED_ITEM)) {
        psp_store_u16(menu() + BOX_SCREEN_RECORD_ITEM_CURSOR, i);
        break;
      }
    }
  }
  goto leave;

  KIT_LABEL(0x09add7c4);  // the stored view: L and R turn the box pages until cross or circle
stored_view:
  reg(R_A0) = menu();
  reg(R_A1) = menu() + BOX_SCREEN_RECORD_ITEM_CURSOR;
  reg(R_A2) = reg(R_S1) & LR;
  reg(R_A3) = 0;
  KIT_CALL_NOADDR(26, box_slot_picker_step);
  set_code(kit::sext8(byte_of(BOX_SCREEN_RECORD_GUIDE_MESSAGE)));
  set_byte(BOX_SCREEN_RECORD_BLINK, kit::add(byte_of(BOX_SCREEN_RECORD_BLINK), 1));
  if ((reg(R_S1) & (CIRCLE | CROSS)) != 0) {
    set_code(0);
    set_byte(BOX_SCREEN_RECORD_SCREEN_STEP, 0);
    set_byte(BOX_SCREEN_RECORD_SUB_STATE, 0);
    set_byte(BOX_SCREEN_RECORD_INPUT_MODE, 0);
    set_byte(BOX_SCREEN_RECORD_BLINK, 0xFF);
    set_flags(0, STORED_VIEW);
    {
      const u32 pair = pouch_pair(byte_of(BOX_SCREEN_RECORD_POUCH_SLOT));
      if (psp_load_u16(pair) == 0 || count_of(pair) < 2)
        set_byte(BOX_SCREEN_RECORD_SPLITTABLE, 0);
    }
    KIT_CALL_NOADDR_WITH(27, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_PAGE, 0, 0, 0, 0, 0, ::kit::stacked(0));
  }
  reg(R_S2) = 0;

leave:
  reg(R_V0) = reg(R_S2) & 0xFFFF;
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
