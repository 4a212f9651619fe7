// The item box menu's combine sub-screen: the player picks two box items that form a pair of the
// combination data, confirms, and one unit of each becomes the pair's product (or the failure
// item) in the box; a cross held on the pad repeats the combination. A state machine entered
// through the state table. Main thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/lobby_task/lobby_scene/item_screen.h"
#include "game/lobby_task/talk_window/box_screen_calls.h"
#include "game_records/eboot/combination_record.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {
namespace {

using namespace box_screens;

constexpr u32 STATES = 7;
constexpr u32 DIRECTIONS = 0x00F0, START = 0x0008, ANY_ACTION = 0xF3F0;
constexpr u32 INFO_PANEL = 0x4;  // in MENU_CONTEXT_MENU_FLAGS
constexpr u32 NO_ENTRY = 0xFFFF, FAILURE_ITEM = 155, FAILURE_SOUND = 6393;
constexpr u32 CODE_CHOOSE = 1, CODE_NO_ROOM = 2, CODE_NEW_PAIR = 9, CODE_USED_UP = 11, CODE_QUESTION = 27;
constexpr u32 ITEM_TEXT = 24;  // a code of 24 + an item id shows that item's text
constexpr u32 ERROR_USED_UP = 1, ERROR_NO_ROOM = 2;
constexpr u32 CUE_NEW_PAIR = 0, CUE_SUCCESS = 1, CUE_FAILURE = 2;
constexpr u32 WAIT_LEARNED = 1, WAIT_NEW = 30;
constexpr u32 SOUND_CONFIRM = 19, SOUND_BACK = 20, SOUND_REFUSED = 21;

u32 product() { return psp_load_u16(psp_load_u32(menu() + BOX_SCREEN_RECORD_PAIR_RECORD) + COMBINATION_RECORD_RESULT_ITEM); }
u32 storage() { return psp_load_u32(ITEM_STORAGE_PTR); }
bool cross_held() {
  return (psp_load_u32(PAD_LATCHED_PTR) & CROSS) != 0 && byte_of(BOX_SCREEN_RECORD_PAD_ENABLE) == 1;
}
// Back to the first choice, both items forgotten.
void restart(u32 state) {
  set_byte(BOX_SCREEN_RECORD_GIFT_NO_HINTS, 0);
  set_half(BOX_SCREEN_RECORD_GIFT_ITEM_B, NO_ENTRY);
  set_half(BOX_SCREEN_RECORD_GIFT_ITEM_A, NO_ENTRY);
  set_byte(BOX_SCREEN_RECORD_SUB_STATE, state);
}

}  // namespace

// box_arrange_dialog_step(record, b, 0); while its dialog is open the box may be rearranged, so
// the ingredients are later taken from any entry holding them.
#define ARRANGE_DIALOG(N)                                \
  reg(R_A0) = menu();                                    \
  reg(R_A1) = reg(R_S1);                                 \
  reg(R_A2) = 0;                                         \
  KIT_CALL_NOADDR(N, psp_func_09AEC4B0);                 \
  reg(R_S1) = reg(R_V0) & 0xFFFF;                        \
  if (byte_of(BOX_SCREEN_RECORD_SELECT_DIALOG) != 0) {   \
    set_code(CODE_QUESTION);                             \
    set_byte(BOX_SCREEN_RECORD_GIFT_NO_HINTS, 1);        \
    goto leave;                                          \
  }

// An ingredient no box entry holds any more: its entry is forgotten and the next confirmation
// is refused.
#define CHECK_LEFT(N, ITEM_FIELD, ENTRY_FIELD, CODE)                               \
  KIT_CALL_NOADDR_WITH(N, eboot::item_store_find, storage(), half_of(ITEM_FIELD)); \
  if ((reg(R_V0) & 0xFFFF) == NO_ENTRY) {                                          \
    set_half(ENTRY_FIELD, NO_ENTRY);                                               \
    CODE;                                                                          \
    set_byte(BOX_SCREEN_RECORD_ERROR, ERROR_USED_UP);                              \
  }

// 0x09adeb30 item_box_combine_screen: a0 the menu record, a1 the pad buttons; v0 the buttons left
// for the menu driver (circle in them ends the sub-screen). The states are the entries of the
// table COMBINE_STATE_CASES: 0x09adebb4 set-up, 0x09adebdc the first item, 0x09aded04 the second,
// 0x09adef08 the confirmation, 0x09adf260 the wait, 0x09adf36c storing the product (also run on
// from the wait) and 0x09adf400 the result. A 48-byte frame: the sound's stacked argument +0,
// s0 (the record) +16, s1 (the buttons) +20, s2 (the own player) +24, s3 (the item under the
// cursor) +28, ra +32.
constexpr kit::frame_layout ITEM_BOX_COMBINE_SCREEN_FRAME{
    48, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_S3, 28}, {R_RA, 32}}};
KIT_ENTRIES(item_box_combine_screen, inner(0x09adebb4), inner(0x09adebdc), inner(0x09aded04), inner(0x09adef08),
            inner(0x09adf260), inner(0x09adf36c), inner(0x09adf400));
KIT_BODY(item_box_combine_screen) {
  KIT_BEGIN(item_box_combine_screen);
  KIT_FRAME_OPEN(ITEM_BOX_COMBINE_SCREEN_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  reg(R_S2) = reg(R_V0);
  psp_store_u32(context() + MENU_CONTEXT_MENU_FLAGS, psp_load_u32(context() + MENU_CONTEXT_MENU_FLAGS) & ~INFO_PANEL);
  if (byte_of(BOX_SCREEN_RECORD_SUB_STATE) >= STATES) goto leave;
  KIT_JUMP(psp_load_u32(COMBINE_STATE_CASES + 4 * byte_of(BOX_SCREEN_RECORD_SUB_STATE)));

  KIT_LABEL(0x09adebb4);  // set-up
  set_code(CODE_CHOOSE);
  restart(1);
  goto leave;

  KIT_LABEL(0x09adebdc);  // the first item
  set_code(CODE_CHOOSE);
  ARRANGE_DIALOG(2);
  if ((reg(R_S1) & CIRCLE) != 0) goto leave;
  KIT_CALL_NOADDR_WITH(3, box_slot_picker_step, menu(), menu() + BOX_SCREEN_RECORD_ITEM_CURSOR, reg(R_S1), 0);
  if ((reg(R_S1) & CROSS) == 0) goto leave;
  reg(R_S3) = psp_load_u16(box_pair(half_of(BOX_SCREEN_RECORD_ITEM_CURSOR)));
  KIT_CALL_NOADDR_WITH(4, item_present, half_of(BOX_SCREEN_RECORD_ITEM_CURSOR), reg(R_S3), 0);
  if (reg(R_V0) == 1) {
    set_half(BOX_SCREEN_RECORD_GIFT_SLOT_A, half_of(BOX_SCREEN_RECORD_ITEM_CURSOR));
    set_half(BOX_SCREEN_RECORD_GIFT_ITEM_A, reg(R_S3));
    set_byte(BOX_SCREEN_RECORD_SUB_STATE, 2);
    KIT_CALL_NOADDR_WITH(5, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CONFIRM, 0, 0, 0, 0, 0, ::kit::stacked(0));
  } else {
    KIT_CALL_NOADDR_WITH(6, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_REFUSED, 0, 0, 0, 0, 0, ::kit::stacked(0));
  }
  goto leave;

  KIT_LABEL(0x09aded04);  // the second item, which must pair with the first
  set_code(CODE_CHOOSE);
  ARRANGE_DIALOG(7);
  if ((reg(R_S1) & CIRCLE) != 0) {
    set_byte(BOX_SCREEN_RECORD_GIFT_NO_HINTS, 0);
    set_half(BOX_SCREEN_RECORD_GIFT_ITEM_A, NO_ENTRY);
    set_byte(BOX_SCREEN_RECORD_SUB_STATE, 1);
    KIT_CALL_NOADDR_WITH(8, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_BACK, 0, 0, 0, 0, 0, ::kit::stacked(0));
    reg(R_S1) = 0;
    goto leave;
  }
  KIT_CALL_NOADDR_WITH(9, box_slot_picker_step, menu(), menu() + BOX_SCREEN_RECORD_ITEM_CURSOR, reg(R_S1), 0);
  if ((reg(R_S1) & CROSS) == 0) goto leave;
  reg(R_S3) = psp_load_u16(box_pair(half_of(BOX_SCREEN_RECORD_ITEM_CURSOR)));
  KIT_CALL_NOADDR_WITH(10, item_present, half_of(BOX_SCREEN_RECORD_ITEM_CURSOR), reg(R_S3), 0);
  if (reg(R_V0) == 1) {
    reg(R_A0) = menu();
    reg(R_A1) = half_of(BOX_SCREEN_RECORD_GIFT_ITEM_A);
    reg(R_A2) = reg(R_S3);
    KIT_CALL_NOADDR(11, combine_pair_select);
  }
  if (reg(R_V0) != 1) {
    KIT_CALL_NOADDR_WITH(12, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_REFUSED, 0, 0, 0, 0, 0, ::kit::stacked(0));
    goto leave;
  }
  set_half(BOX_SCREEN_RECORD_GIFT_SLOT_B, half_of(BOX_SCREEN_RECORD_ITEM_CURSOR));
  set_half(BOX_SCREEN_RECORD_GIFT_ITEM_B, reg(R_S3));
  set_byte(BOX_SCREEN_RECORD_CHOICE, 0);
  set_code(byte_of(BOX_SCREEN_RECORD_PAIR_UNLEARNED) == 1 ? CODE_NEW_PAIR
                                                          : kit::add(half_of(BOX_SCREEN_RECORD_SHOWN_PRODUCT), ITEM_TEXT));
  KIT_CALL_NOADDR_WITH(13, eboot::item_store_room_capped, storage(), product());
  if (kit::as_signed(reg(R_V0)) < 1) {
    set_code(CODE_NO_ROOM);
    set_byte(BOX_SCREEN_RECORD_ERROR, ERROR_NO_ROOM);
  } else {
    set_byte(BOX_SCREEN_RECORD_ERROR, 0);
  }
  set_byte(BOX_SCREEN_RECORD_SUB_STATE, 3);
  KIT_CALL_NOADDR_WITH(14, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CONFIRM, 0, 0, 0, 0, 0, ::kit::stacked(0));
  goto leave;

  KIT_LABEL(0x09adef08);  // the confirmation (down/up choose)
  reg(R_A0) = menu();
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = 1;
  KIT_CALL_NOADDR(15, box_toggle_step);
  KIT_CALL_NOADDR_WITH(17, box_slot_picker_step, menu(), menu() + BOX_SCREEN_RECORD_ITEM_CURSOR,
                       reg(R_S1) & ~DIRECTIONS, 0);
  set_byte(BOX_SCREEN_RECORD_ERROR, 0);
  CHECK_LEFT(18, BOX_SCREEN_RECORD_GIFT_ITEM_A, BOX_SCREEN_RECORD_GIFT_SLOT_A, set_code(CODE_USED_UP));
  CHECK_LEFT(19, BOX_SCREEN_RECORD_GIFT_ITEM_B, BOX_SCREEN_RECORD_GIFT_SLOT_B, set_code(CODE_USED_UP));
  KIT_CALL_NOADDR_WITH(20, eboot::item_store_room_capped, storage(), product());
  if (kit::as_signed(reg(R_V0)) < 1) {
    set_code(CODE_NO_ROOM);
    set_byte(BOX_SCREEN_RECORD_ERROR, ERROR_NO_ROOM);
  }
  if ((reg(R_S1) & CIRCLE) != 0) {
    set_code(CODE_CHOOSE);
    KIT_CALL_NOADDR_WITH(21, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_BACK, 0, 0, 0, 0, 0, ::kit::stacked(0));
    set_byte(BOX_SCREEN_RECORD_GIFT_NO_HINTS, 0);
    set_half(BOX_SCREEN_RECORD_GIFT_ITEM_B, NO_ENTRY);
    if (byte_of(BOX_SCREEN_RECORD_ERROR) == 0) {
      set_byte(BOX_SCREEN_RECORD_SUB_STATE, 2);
    } else {
      set_half(BOX_SCREEN_RECORD_GIFT_ITEM_A, NO_ENTRY);
      set_byte(BOX_SCREEN_RECORD_SUB_STATE, 1);
    }
    reg(R_S1) = 0;
    goto leave;
  }
  if ((reg(R_S1) & CROSS) != 0 && byte_of(BOX_SCREEN_RECORD_CHOICE) == 1) {
    set_code(CODE_CHOOSE);
    KIT_CALL_NOADDR_WITH(22, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_BACK, 0, 0, 0, 0, 0, ::kit::stacked(0));
    restart(1);
    reg(R_S1) = 0;
    goto leave;
  }
  // The combination follows the cross held on the pad, not the buttons handed in, so a held cross
  // combines again each time the result view comes back here.
  if (!cross_held() || byte_of(BOX_SCREEN_RECORD_CHOICE) != 0) goto leave;
  if (byte_of(BOX_SCREEN_RECORD_ERROR) != 0) {
    KIT_CALL_NOADDR_WITH(23, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_REFUSED, 0, 0, 0, 0, 0, ::kit::stacked(0));
    goto leave;
  }
  if (byte_of(BOX_SCREEN_RECORD_PAIR_UNLEARNED) == 0) {
    set_byte(BOX_SCREEN_RECORD_COMBINE_WAIT, WAIT_LEARNED);
  } else {
    set_byte(BOX_SCREEN_RECORD_COMBINE_WAIT, WAIT_NEW);
    KIT_CALL_NOADDR_WITH(24, eboot::ui_burst_spawn_middle, context(), CUE_NEW_PAIR);
  }
  reg(R_A0) = storage();
  reg(R_A1) = menu() + BOX_SCREEN_RECORD_PRODUCT_COUNT;
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = kit::sext16(half_of(BOX_SCREEN_RECORD_GIFT_ITEM_A));
  reg(R_T0) = kit::sext16(half_of(BOX_SCREEN_RECORD_GIFT_ITEM_B));
  reg(R_T1) = 1;
  KIT_CALL_NOADDR(25, eboot::item_combine);
  set_half(BOX_SCREEN_RECORD_ROLLED_PRODUCT, reg(R_V0));
  if (byte_of(BOX_SCREEN_RECORD_GIFT_NO_HINTS) == 1) {
    KIT_CALL_NOADDR_WITH(26, eboot::item_store_remove_at, storage(), half_of(BOX_SCREEN_RECORD_GIFT_ITEM_A), 1,
                         NO_ENTRY);
    KIT_CALL_NOADDR_WITH(27, eboot::item_store_remove_at, storage(), half_of(BOX_SCREEN_RECORD_GIFT_ITEM_B), 1,
                         NO_ENTRY);
  } else {
    KIT_CALL_NOADDR_WITH(28, eboot::item_store_remove_at, storage(), half_of(BOX_SCREEN_RECORD_GIFT_ITEM_A), 1,
                         half_of(BOX_SCREEN_RECORD_GIFT_SLOT_A));
    KIT_CALL_NOADDR_WITH(29, eboot::item_store_remove_at, storage(), half_of(BOX_SCREEN_RECORD_GIFT_ITEM_B), 1,
                         half_of(BOX_SCREEN_RECORD_GIFT_SLOT_B));
  }
  set_byte(BOX_SCREEN_RECORD_SUB_STATE, 4);
  KIT_CALL_NOADDR_WITH(30, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CONFIRM, 0, 0, 0, 0, 0, ::kit::stacked(0));
  reg(R_S1) = 0;
  goto leave;

  KIT_LABEL(0x09adf260);  // the wait, then the roll is settled; circle and START do nothing here
  reg(R_S1) &= ~(CIRCLE | START) & 0xFFFF;
  set_byte(BOX_SCREEN_RECORD_COMBINE_WAIT, kit::sub(byte_of(BOX_SCREEN_RECORD_COMBINE_WAIT), 1));
  if (byte_of(BOX_SCREEN_RECORD_COMBINE_WAIT) != 0) goto leave;
  if (kit::as_signed(kit::sext16(half_of(BOX_SCREEN_RECORD_ROLLED_PRODUCT))) < 1) {
    set_half(BOX_SCREEN_RECORD_ROLLED_PRODUCT, FAILURE_ITEM);
    set_byte(BOX_SCREEN_RECORD_PRODUCT_COUNT, 1);
    KIT_CALL_NOADDR_WITH(31, eboot::ui_burst_spawn_middle, context(), CUE_FAILURE);
  } else {
    reg(R_A0) = storage();
    reg(R_A1) = psp_load_u32(menu() + BOX_SCREEN_RECORD_PAIR_RECORD);
    KIT_CALL_NOADDR(32, eboot::combination_known_set);
    set_half(BOX_SCREEN_RECORD_SHOWN_PRODUCT, half_of(BOX_SCREEN_RECORD_ROLLED_PRODUCT));
    KIT_CALL_NOADDR_WITH(33, eboot::ui_burst_spawn_middle, context(), CUE_SUCCESS);
  }
  CHECK_LEFT(34, BOX_SCREEN_RECORD_GIFT_ITEM_A, BOX_SCREEN_RECORD_GIFT_SLOT_A, (void)0);
  CHECK_LEFT(35, BOX_SCREEN_RECORD_GIFT_ITEM_B, BOX_SCREEN_RECORD_GIFT_SLOT_B, (void)0);
  set_code(kit::add(half_of(BOX_SCREEN_RECORD_ROLLED_PRODUCT), ITEM_TEXT));
  set_byte(BOX_SCREEN_RECORD_SUB_STATE, 5);

  KIT_LABEL(0x09adf36c);  // storing the product; what does not fit is reported
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = half_of(BOX_SCREEN_RECORD_ROLLED_PRODUCT);
  reg(R_A2) = byte_of(BOX_SCREEN_RECORD_PRODUCT_COUNT);
  reg(R_A3) = NO_ENTRY;
  KIT_CALL_NOADDR(36, eboot::item_store_put);
  if ((reg(R_V0) & 0xFFFF) != 0) {
    reg(R_A0) = context();
    reg(R_A1) = 1;
    reg(R_A2) = 3;
    reg(R_A3) = kit::sext16(half_of(BOX_SCREEN_RECORD_ROLLED_PRODUCT));
    KIT_CALL_NOADDR(37, eboot::ui_request_push);
  }
  if (byte_of(BOX_SCREEN_RECORD_PAIR_UNLEARNED) == 1) {
    reg(R_A0) = psp_load_u32(SOUND_OBJECT_PTR);
    if (half_of(BOX_SCREEN_RECORD_ROLLED_PRODUCT) == FAILURE_ITEM) {
      reg(R_A1) = FAILURE_SOUND;
      KIT_CALL_NOADDR(38, eboot::sound_obj_start);
    } else {
      reg(R_A1) = half_of(BOX_SCREEN_RECORD_ROLLED_PRODUCT);
      KIT_CALL_NOADDR(39, eboot::sound_play_table_entry);
    }
    set_byte(BOX_SCREEN_RECORD_COMBINE_WAIT, WAIT_NEW);
  } else {
    set_byte(BOX_SCREEN_RECORD_COMBINE_WAIT, WAIT_LEARNED);
  }
  set_byte(BOX_SCREEN_RECORD_SUB_STATE, 6);
  goto leave;

  KIT_LABEL(0x09adf400);  // the result, back to the confirmation of the same pair
  if (byte_of(BOX_SCREEN_RECORD_COMBINE_WAIT) != 0) {
    set_byte(BOX_SCREEN_RECORD_COMBINE_WAIT, kit::sub(byte_of(BOX_SCREEN_RECORD_COMBINE_WAIT), 1));
  } else if ((reg(R_S1) & ANY_ACTION) != 0 || cross_held()) {
    reg(R_A0) = storage();
    reg(R_A1) = psp_load_u32(menu() + BOX_SCREEN_RECORD_PAIR_RECORD);
    reg(R_A2) = 0;
    reg(R_A3) = 1;
    KIT_CALL_NOADDR(40, eboot::item_combination_known);
    if (reg(R_V0) == 1) {
      set_byte(BOX_SCREEN_RECORD_PAIR_UNLEARNED, 0);
      set_code(kit::add(half_of(BOX_SCREEN_RECORD_SHOWN_PRODUCT), ITEM_TEXT));
    } else {
      set_byte(BOX_SCREEN_RECORD_PAIR_UNLEARNED, 1);
      set_code(CODE_NEW_PAIR);
    }
    set_byte(BOX_SCREEN_RECORD_SUB_STATE, 3);
    KIT_CALL_NOADDR_WITH(41, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CONFIRM, 0, 0, 0, 0, 0, ::kit::stacked(0));
  }
  reg(R_S1) &= ~CIRCLE & 0xFFFF;

leave:
  reg(R_V0) = reg(R_S1) & 0xFFFF;
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef ARRANGE_DIALOG
#undef CHECK_LEFT

}  // namespace game::lobby_task
