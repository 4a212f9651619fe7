// The player character's motion-54 action in five variants: motion 54 (55 for variant 1) to a
// key frame, the hand-over of the listed pouch item, the motion's end and its follow-up; variant
// 4 pays out the listed items' value on its first frame and waits in a third step. One guest
// function whose steps are entries on its 32-byte frame. Main thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/player_actions/action_routine_calls.h"
#include "game_records/eboot/item_data_table.h"
#include "game_records/eboot/item_stack.h"
#include "game_records/eboot/notice_panel_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

f32& fpr(int n) { return guest_regs.f[n]; }

constexpr u32 MOTION54_FRAME = 32;
constexpr u32 MAIN_PAID_OUT = 0x200;         // in +1556
constexpr u32 KEY_FRAME_SHORT = 4, KEY_FRAME = 114;
constexpr u32 ATTACH_JOINT = 4;
constexpr u32 NO_LISTED_ITEM = 0xFFFF;
constexpr u32 HAND_OVER_AMOUNT = 100;
constexpr u32 VARIANT_1362_COUNT = 60;

// The start of one of the payout's sums over the ItemCountList; false when it has no entries.
bool sum_start() {
  const u32 list = psp_load_u32(NOTICE_PANEL_STATE_PTR);
  reg(R_A1) = 0;
  reg(R_T1) = 0;
  reg(R_T0) = psp_load_u32(list + NOTICE_PANEL_STATE_ITEM_COUNT);
  reg(R_T2) = list + NOTICE_PANEL_STATE_ITEMS;
  if (!kit::slt(0, reg(R_T0))) return false;
  reg(R_A2) = ITEM_DATA_TABLE;
  return true;
}
// One entry of a sum: value times count (the low word of the signed product) added to a1;
// false at an id of 0 or after the last entry.
bool sum_step() {
  const u32 id = psp_load_u16(reg(R_T2) + ITEM_STACK_ITEM);
  if (id == 0) return false;
  const u32 count = kit::sext16(psp_load_u16(reg(R_T2) + ITEM_STACK_COUNT));
  const u32 value = psp_load_u32(reg(R_A2) + kit::mul(ITEM_DATA_TABLE_SIZE, id) + ITEM_DATA_TABLE_SELL_PRICE);
  reg(R_T2) += ITEM_STACK_SIZE;
  reg(R_T1) += 1;
  kit::mult(value, count);
  reg(R_A1) = kit::add(reg(R_A1), guest_regs.lo);
  return kit::slt(reg(R_T1), reg(R_T0)) != 0;
}

}  // namespace

// 0x09a99370 player_motion54_action: a0 = character, a1 = variant 0..4 (s0 = variant, s1 =
// character, s2 = the handed-over item). Its entries: the payout's two sums (loop heads
// 0x09a99478 and 0x09a994e8, 0x09a994b8 the first counter, 0x09a99528 and 0x09a9952c the
// second), the first frame's common end 0x09a99550/0x09a99554, step 1 0x09a9960c, steps 4 and
// up 0x09a99764 into step 2 0x09a99768, step 3 0x09a997cc, and the frame's end 0x09a99810 (ra
// reloaded) and 0x09a99814.
constexpr kit::frame_layout PLAYER_MOTION54_ACTION_FRAME{
    MOTION54_FRAME, {{R_RA, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};
KIT_ENTRIES(player_motion54_action, inner(0x09a99478), inner(0x09a994b8), inner(0x09a994e8), inner(0x09a99528),
            inner(0x09a9952c), resume(0x09a99550), inner(0x09a99554), inner(0x09a9960c), inner(0x09a99764),
            inner(0x09a99768), inner(0x09a997cc), inner(0x09a99810), inner(0x09a99814));
KIT_BODY(player_motion54_action) {
  KIT_BEGIN(player_motion54_action);
  KIT_FRAME_OPEN(PLAYER_MOTION54_ACTION_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A0);
  if (reg(R_A1) - 2 < 3) psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_HALF_862, 5);
  reg(R_A0) = psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_STEP);
  if (reg(R_A0) == 3) {
    reg(R_V0) = psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_MAIN_FLAGS);
    goto step3;
  }
  if (reg(R_A0) == 2) {
    reg(R_V1) = psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_LAYER0_FLAGS);
    goto motion_end;
  }
  if (reg(R_A0) == 1) {
    reg(R_V1) = 1;
    goto frame_wait;
  }
  if (reg(R_A0) != 0) goto step_other;

  psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_STEP, 1);
  psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_BYTE_470, 0);
  KIT_CALL_NOADDR_WITH(1, eboot::actor_layer_motion_code_set, kit::reg(R_S1), reg(R_S0) == 1 ? 55 : 54, 4, 0);
  if (reg(R_S0) != 4) {
    reg(R_V0) = 2;
    goto start_common;
  }
  psp_store_u32(reg(R_S1) + PLAYER_CHARACTER_MAIN_FLAGS, psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_MAIN_FLAGS) | MAIN_PAID_OUT);
  if (!pc_is_local(reg(R_S1))) goto start_tail;
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  if (sum_start()) {
    for (;;) {
      KIT_LABEL(0x09a99478);
      if (!sum_step()) break;
    }
  }
  KIT_LABEL(0x09a994b8);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  KIT_CALL_NOADDR(2, eboot::counter_696f0_add_capped);
  reg(R_A0) = psp_load_u32(NOTICE_PANEL_STATE_PTR);
  if (sum_start()) {
    for (;;) {
      KIT_LABEL(0x09a994e8);
      if (!sum_step()) break;
    }
  }
  KIT_LABEL(0x09a99528);
  reg(R_A2) = 1;
  KIT_LABEL(0x09a9952c);
  reg(R_A0) = psp_load_u32(NOTICE_PANEL_STATE_PTR);
  KIT_CALL_NOADDR(3, eboot::scaled_value_by_record_flags);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = reg(R_V0);
  KIT_CALL_NOADDR(4, eboot::counter_696e8_add_capped);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  KIT_CALL(0x09a99548, eboot::item_count_list_word32_clear);  // returns into the common end
start_tail:
  reg(R_V0) = 2;
  KIT_LABEL(0x09a99554);
start_common:
  if ((reg(R_S0) == reg(R_V0) || reg(R_S0) == 4) && pc_is_local(reg(R_S1))) ROUTINE_CUE_SOUND_35(6);
  ROUTINE_MOTION_START(7, R_S1, 0);
  if (reg(R_S0) == 3) {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(8, eboot::byte46_kind_switch);
    if ((reg(R_V0) & 0xFF) == 0) psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_NO_START_MENU, VARIANT_1362_COUNT);
  }
  goto leave;

  KIT_LABEL(0x09a9960c);
frame_wait:
  reg(R_V0) = reg(R_S0) == reg(R_V1) ? KEY_FRAME_SHORT : KEY_FRAME;
  fpr(12) = static_cast<f32>(kit::as_signed(reg(R_V0)));
  reg(R_A0) = reg(R_S1) + PLAYER_CHARACTER_ANIMATOR;
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(9, eboot::animation_frame_window_test);
  if ((reg(R_V0) & 0xFF) == 0) {
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(10, player_listed_item_refresh);
    if (pc_is_local(reg(R_S1)) && psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_BYTE_470) == 0) {
      psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_BYTE_470, 1);
      ROUTINE_PENDING_CUE(11, R_S1);
    }
    goto leave;
  }
  psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_STEP, psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_STEP) + 1);
  psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_REQUEST, 0);
  if (reg(R_S0) != 2 && reg(R_S0) != 3 && reg(R_S0) != 4) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = ATTACH_JOINT;
    KIT_CALL_NOADDR(12, game_sub::managed_object_attach_joint);
  }
  if (!pc_is_local(reg(R_S1))) goto leave;
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(13, player_pouch_find_listed_item);
  reg(R_S2) = reg(R_V0) & 0xFFFF;
  if (reg(R_S0) == 0 && reg(R_S2) != NO_LISTED_ITEM) {
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = 1;
    reg(R_A2) = 12;
    reg(R_A3) = kit::sext16(reg(R_S2));
    KIT_CALL_NOADDR(14, eboot::ui_request_push);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = reg(R_S2);
    reg(R_A2) = kit::neg(HAND_OVER_AMOUNT);
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(15, eboot::item_give_local);
  }
  goto leave;

  KIT_LABEL(0x09a99764);
step_other:
  reg(R_V1) = psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_LAYER0_FLAGS);
  KIT_LABEL(0x09a99768);
motion_end:
  if ((reg(R_V1) & 1) != 0) goto leave;
  if (reg(R_S0) == 3) {
    KIT_CALL_NOADDR_WITH(16, cx_object_handler_call, kit::reg(R_S1), 0, 78, 0);
  } else if (reg(R_S0) == 4) {
    psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_STEP, psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_STEP) + 1);
  } else {
    KIT_CALL_NOADDR_WITH(17, cx_object_update, kit::reg(R_S1), 0, 8, 0);
  }
  goto leave;

  KIT_LABEL(0x09a997cc);
step3:
  if ((reg(R_V0) & MAIN_PAID_OUT) != 0) {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(18, eboot::byte46_kind_switch);
    if ((reg(R_V0) & 0xFF) != 1) goto leave;
  }
  KIT_CALL_NOADDR_WITH(19, cx_object_update, kit::reg(R_S1), 0, 6, 0);

  KIT_LABEL(0x09a99810);
leave:
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a99814);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
