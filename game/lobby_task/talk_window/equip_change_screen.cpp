// The equipment menu's change sub-screen: a cursor over the equipment box, the piece under it
// compared with the equipped piece of its kind (pages on L and R), a detail view, the box's
// arrange question, and equipping the piece (or taking the equipped one off) after a confirmation,
// then a wait until the lobby has carried out the change. Main thread only, while the lobby
// overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/eboot/data_tables/equip_records.h"
#include "game/lobby_task/lobby_scene/item_screen.h"
#include "game/lobby_task/talk_window/box_screen_calls.h"
#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/character_record.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {
namespace {

using namespace box_screens;

constexpr u32 STATE_LIST = 0, STATE_CONFIRM = 1, STATE_COMMIT = 2;
constexpr u32 KINDS = 7, WEAPON_KIND = 5, NONE = 0xFFFF;
constexpr u32 ONE_SLOT = 0, WEAPON_SLOT = 1, OTHER_WEAPON = 2;  // BOX_SCREEN_RECORD_PIECE_CLASS
constexpr u32 CODE_LIST = 10, CODE_OTHER_WEAPON = 11, CODE_EQUIPPED_WEAPON = 12, CODE_WRONG_CLASS = 13,
              CODE_WRONG_WEARER = 14, CODE_SWAP = 15, CODE_TAKE_OFF = 16, CODE_PUT_ON = 17, CODE_CHANGING = 18;
constexpr u32 COMPARE_BOTH = 0x100;
constexpr u32 SOUND_DETAIL = 17, SOUND_CONFIRM = 19, SOUND_BACK = 20, SOUND_REFUSED = 21;
constexpr u32 SOUND_CHANGED = 137;  // bank 1

u32 box_record(u32 index) {
  return kit::add(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_EQUIP_BOX, kit::mul(EQUIP_ENTRY_SIZE, index));
}
u32 selected() { return psp_load_u32(menu() + BOX_SCREEN_RECORD_SELECTED); }
u32 equipped() { return psp_load_u32(menu() + BOX_SCREEN_RECORD_KIND_RECORD); }
u32 kind_of(u32 record) { return psp_load_u8(record + EQUIP_ENTRY_KIND); }
bool holds_piece(u32 record) { return record != 0 && psp_load_u8(record + EQUIP_ENTRY_IN_USE) != 0; }
// A refusal keeps the piece in view; only cross on it is refused.
void refuse(u32 code_value) {
  set_code(code_value);
  reg(R_S3) = 0;
  set_half(BOX_SCREEN_RECORD_REFUSED_ENTRY, half_of(BOX_SCREEN_RECORD_EQUIP_CURSOR));
}
void plain_pages() {
  set_byte(BOX_SCREEN_RECORD_LIST_PAGES, 1);
  set_byte(BOX_SCREEN_RECORD_LIST_PAGE, 0);
}

}  // namespace

// The detail pages of the piece, or one plain page when no allowed piece is selected.
#define DETAIL_PAGES(N)                           \
  if (byte_of(BOX_SCREEN_RECORD_PIECE_ALLOWED) == 0) { \
    plain_pages();                                \
  } else {                                        \
    reg(R_A0) = menu();                           \
    KIT_CALL_NOADDR(N, box_equip_preview);        \
  }

// 0x09adfb30 equipment_change_screen: a0 the menu record, a1 the pad buttons; v0 the buttons the
// equipment menu sees (circle left in them closes the sub-screen). The equipped piece of the
// selected piece's kind is read at the entries of the table EQUIP_CHANGE_KIND_CASES (0x09adfc3c ..
// 0x09adfc5c the one-slot kinds, 0x09adfc64 the weapon); the two page steps of the list are
// entries too (0x09adfde4 the detail view's, 0x09adffec the comparison's). A 48-byte frame: the sound's stacked
// argument +0, s0 (the record) +16, s1 (the buttons) +20, s2 (the cursor before the step) +24,
// s3 (1: cross may choose the piece) +28, s4 (the equipped index) +32, ra +36.
constexpr kit::frame_layout EQUIPMENT_CHANGE_SCREEN_FRAME{
    48, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_S3, 28}, {R_S4, 32}, {R_RA, 36}}};
KIT_ENTRIES(equipment_change_screen, inner(0x09adfc3c), inner(0x09adfc44), inner(0x09adfc4c), inner(0x09adfc54),
            inner(0x09adfc5c), inner(0x09adfc64), inner(0x09adfde4), inner(0x09adffec));
KIT_BODY(equipment_change_screen) {
  KIT_BEGIN(equipment_change_screen);
  KIT_FRAME_OPEN(EQUIPMENT_CHANGE_SCREEN_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  if (byte_of(BOX_SCREEN_RECORD_SCREEN_STEP) == STATE_CONFIRM) goto confirm;
  if (byte_of(BOX_SCREEN_RECORD_SCREEN_STEP) == STATE_COMMIT) goto commit_wait;
  if (byte_of(BOX_SCREEN_RECORD_SCREEN_STEP) != STATE_LIST) goto leave;

  // The list.
  reg(R_A0) = menu();
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = 1;
  KIT_CALL_NOADDR(1, psp_func_09AEC4B0);
  reg(R_S1) = reg(R_V0) & 0xFFFF;
  if (byte_of(BOX_SCREEN_RECORD_SELECT_DIALOG) != 0) goto consumed;
  set_code(CODE_LIST);
  reg(R_S2) = half_of(BOX_SCREEN_RECORD_EQUIP_CURSOR);
  reg(R_A0) = menu();
  reg(R_A1) = menu() + BOX_SCREEN_RECORD_EQUIP_CURSOR;
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = 1;
  KIT_CALL_NOADDR(2, box_slot_picker_step);
  psp_store_u32(menu() + BOX_SCREEN_RECORD_SELECTED, box_record(half_of(BOX_SCREEN_RECORD_EQUIP_CURSOR)));
  set_byte(BOX_SCREEN_RECORD_PIECE_ALLOWED, 0);
  reg(R_S3) = 0;
  if (psp_load_u8(selected() + EQUIP_ENTRY_IN_USE) == 0) {
    psp_store_u32(menu() + BOX_SCREEN_RECORD_KIND_RECORD, 0);
    goto input;
  }
  set_byte(BOX_SCREEN_RECORD_PIECE_CLASS, ONE_SLOT);
  set_byte(BOX_SCREEN_RECORD_PIECE_ALLOWED, 1);
  reg(R_S3) = 1;
  reg(R_S4) = NONE;
  if (kind_of(selected()) >= KINDS) goto have_equipped;
  KIT_JUMP(psp_load_u32(EQUIP_CHANGE_KIND_CASES + 4 * kind_of(selected())));

  KIT_LABEL(0x09adfc3c);
  reg(R_S4) = psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_EQUIPPED_SLOTS + 2);
  goto have_equipped;
  KIT_LABEL(0x09adfc44);
  reg(R_S4) = psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_EQUIPPED_SLOTS + 4);
  goto have_equipped;
  KIT_LABEL(0x09adfc4c);
  reg(R_S4) = psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_EQUIPPED_SLOTS + 6);
  goto have_equipped;
  KIT_LABEL(0x09adfc54);
  reg(R_S4) = psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_EQUIPPED_SLOTS + 8);
  goto have_equipped;
  KIT_LABEL(0x09adfc5c);
  reg(R_S4) = psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_EQUIPPED_SLOTS + 10);
  goto have_equipped;
  KIT_LABEL(0x09adfc64);  // the weapon slot
  reg(R_S4) = psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_EQUIPPED_SLOTS);
  set_byte(BOX_SCREEN_RECORD_PIECE_CLASS, WEAPON_SLOT);

have_equipped:
  psp_store_u32(menu() + BOX_SCREEN_RECORD_KIND_RECORD, reg(R_S4) == NONE ? 0 : box_record(reg(R_S4)));
  if (equipped() == selected()) {
    if (byte_of(BOX_SCREEN_RECORD_PIECE_CLASS) != ONE_SLOT) refuse(CODE_EQUIPPED_WEAPON);
    psp_store_u32(menu() + BOX_SCREEN_RECORD_SELECTED, 0);
  } else if (byte_of(BOX_SCREEN_RECORD_PIECE_CLASS) == ONE_SLOT) {
    // A piece must suit the wearer first, then the equipped weapon's class. The weapon's index is
    // read as it stands.
    reg(R_A0) = psp_load_u32(EQUIPMENT_DATA_PTR);
    reg(R_A1) = selected();
    KIT_CALL_NOADDR(3, eboot::equip_entry_record);
    {
      const u32 fit = psp_load_u8(reg(R_V0) + EQUIP_PIECE_RECORD_FIT);
      const u32 state = psp_load_u32(GAME_STATE_PTR);
      const u32 wearer = psp_load_u8(state + GAME_STATE_CHARACTER + CHARACTER_RECORD_LOOKS) == 0 ? 1 : 2;
      const u32 weapon = box_record(psp_load_u16(state + GAME_STATE_EQUIPPED_SLOTS));
      const u32 weapon_class = kind_of(weapon) == WEAPON_KIND ? 4 : 8;
      if ((fit & wearer) == 0) {
        refuse(CODE_WRONG_WEARER);
        set_byte(BOX_SCREEN_RECORD_PIECE_ALLOWED, 0);
      } else if ((fit & weapon_class) == 0) {
        refuse(CODE_WRONG_CLASS);
        set_byte(BOX_SCREEN_RECORD_PIECE_ALLOWED, 0);
      }
    }
  } else if (equipped() == 0 || kind_of(equipped()) != kind_of(selected())) {
    set_byte(BOX_SCREEN_RECORD_PIECE_CLASS, OTHER_WEAPON);
  }
  reg(R_A0) = context();
  reg(R_A1) = selected();
  reg(R_A2) = COMPARE_BOTH;
  reg(R_A3) = equipped();
  KIT_CALL_NOADDR(4, eboot::ui_equip_card_page_count);
  set_byte(BOX_SCREEN_RECORD_VIEW_PAGES, reg(R_V0));
  if (byte_of(BOX_SCREEN_RECORD_VIEW) >= byte_of(BOX_SCREEN_RECORD_VIEW_PAGES))
    set_byte(BOX_SCREEN_RECORD_VIEW, kit::sub(byte_of(BOX_SCREEN_RECORD_VIEW_PAGES), 1));

input:
  if (byte_of(BOX_SCREEN_RECORD_INPUT_MODE) == 1) {
    // The detail view: cross still chooses, circle or square only close the view.
    if (half_of(BOX_SCREEN_RECORD_EQUIP_CURSOR) != reg(R_S2)) {
      DETAIL_PAGES(5);
    }
    if ((reg(R_S1) & CROSS) != 0) goto choose;
    if ((reg(R_S1) & (CIRCLE | SQUARE)) != 0) {
      set_byte(BOX_SCREEN_RECORD_INPUT_MODE, 0);
      KIT_CALL_NOADDR_WITH(6, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_BACK, 0, 0, 0, 0, 0, ::kit::stacked(0));
      goto consumed;
    }
    KIT_LABEL(0x09adfde4);  // the detail view's page step
    KIT_CALL_NOADDR_WITH(7, list_page_step_lr, menu(), menu() + (BOX_SCREEN_RECORD_LIST_PAGE), reg(R_S1),
                         byte_of(BOX_SCREEN_RECORD_LIST_PAGES), 1);
    goto consumed;
  }
  if ((reg(R_S1) & SQUARE) != 0) {
    set_byte(BOX_SCREEN_RECORD_INPUT_MODE, 1);
    DETAIL_PAGES(8);
    KIT_CALL_NOADDR_WITH(9, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_DETAIL, 0, 0, 0, 0, 0, ::kit::stacked(0));
    goto consumed;
  }
  if (holds_piece(equipped()) || holds_piece(selected())) {
    KIT_LABEL(0x09adffec);  // the comparison's page step
    KIT_CALL_NOADDR_WITH(10, list_page_step_lr, menu(), menu() + (BOX_SCREEN_RECORD_VIEW), reg(R_S1),
                         byte_of(BOX_SCREEN_RECORD_VIEW_PAGES), 1);
  }

choose:
  if ((reg(R_S1) & CROSS) == 0) goto leave;
  if (reg(R_S3) == 0) {
    KIT_CALL_NOADDR_WITH(11, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_REFUSED, 0, 0, 0, 0, 0, ::kit::stacked(0));
    goto consumed;
  }
  set_byte(BOX_SCREEN_RECORD_SCREEN_STEP, kit::add(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 1));
  set_byte(BOX_SCREEN_RECORD_INPUT_MODE, 0);
  KIT_CALL_NOADDR_WITH(12, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CONFIRM, 0, 0, 0, 0, 0, ::kit::stacked(0));
  reg(R_S1) = 0;  // the confirmation only sets its prompt in this frame

confirm:
  if (selected() == 0) {
    set_code(CODE_TAKE_OFF);
  } else if (equipped() == 0) {
    set_code(CODE_PUT_ON);
  } else {
    set_code(byte_of(BOX_SCREEN_RECORD_PIECE_CLASS) != OTHER_WEAPON ? CODE_SWAP : CODE_OTHER_WEAPON);
  }
  if ((reg(R_S1) & CIRCLE) != 0) {
    set_byte(BOX_SCREEN_RECORD_SCREEN_STEP, STATE_LIST);
    KIT_CALL_NOADDR_WITH(13, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_BACK, 0, 0, 0, 0, 0, ::kit::stacked(0));
    goto consumed;
  }
  KIT_CALL_NOADDR_WITH(14, list_page_step_lr, menu(), menu() + (BOX_SCREEN_RECORD_VIEW), reg(R_S1),
                       byte_of(BOX_SCREEN_RECORD_VIEW_PAGES), 1);
  if ((reg(R_S1) & CROSS) == 0) goto leave;
  if (selected() == 0) {
    reg(R_A0) = menu();
    reg(R_A1) = kind_of(equipped());
    KIT_CALL_NOADDR(15, armour_in_use_clear);
  } else {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = half_of(BOX_SCREEN_RECORD_EQUIP_CURSOR);
    KIT_CALL_NOADDR(16, eboot::equip_slot_assign);
  }
  if ((reg(R_V0) & 0xFF) != 1) {
    KIT_CALL_NOADDR_WITH(17, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_REFUSED, 0, 0, 0, 0, 0, ::kit::stacked(0));
    goto leave;
  }
  set_code(CODE_CHANGING);
  set_byte(BOX_SCREEN_RECORD_VIEW, 0);
  set_byte(BOX_SCREEN_RECORD_SCREEN_STEP, kit::add(byte_of(BOX_SCREEN_RECORD_SCREEN_STEP), 1));
  set_byte(BOX_SCREEN_RECORD_COMMIT_STEP, 0);
  KIT_CALL_NOADDR_WITH(18, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 1, SOUND_CHANGED, 0, 0, 0, 0, 0, ::kit::stacked(0));
  KIT_CALL_NOADDR_WITH(19, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CONFIRM, 0, 0, 0, 0, 0, ::kit::stacked(0));
  reg(R_A0) = psp_load_u32(ITEM_SCREEN_PTR);
  KIT_CALL_NOADDR(20, equipment_apply);
  goto leave;

commit_wait:
  set_code(CODE_CHANGING);
  if (byte_of(BOX_SCREEN_RECORD_COMMIT_STEP) == 1) {
    set_byte(BOX_SCREEN_RECORD_BLINK, 0xFF);
    set_byte(BOX_SCREEN_RECORD_SCREEN_STEP, STATE_LIST);
    goto consumed;
  }
  if (byte_of(BOX_SCREEN_RECORD_COMMIT_STEP) != 0) goto consumed;
  reg(R_A0) = psp_load_u32(CHAR_QUEUE_PTR);
  KIT_CALL_NOADDR(21, word_is_nonzero);
  if ((reg(R_V0) & 0xFF) != 0) goto consumed;  // the lobby request is still pending
  reg(R_A0) = psp_load_u32(ITEM_SCREEN_PTR);
  KIT_CALL_NOADDR(22, own_character_refresh);
  set_byte(BOX_SCREEN_RECORD_COMMIT_STEP, 1);

consumed:
  reg(R_S1) = 0;

leave:
  reg(R_V0) = reg(R_S1) & 0xFFFF;
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef DETAIL_PAGES

}  // namespace game::lobby_task
