// The set-0 idle settle: idle motion 1 while something pending settles. Variant 1's first frame
// credits the item tally's value to two capped totals of GameState for the local player (the
// first sum here, the credit and the second sum in item_list_value_credit, the scaled credit in
// the pieces below); every later frame is item_list_action_wait's. All run in the head's 32-byte
// frame (s1 = the character, s0 = the variant) and leave through its epilogue. Main thread only,
// while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/eboot/data_tables/data_tables.h"
#include "game/eboot/loader_3d/menu_context.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/game_task/player_actions/player_action_steps.h"
#include "game/game_task/player_actions/action_routine_calls.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/notice_panel_state.h"
#include "game_records/eboot/player_character.h"
#include "game/kit/split_frame_close.h"

namespace game::game_task {
namespace {

namespace pa = player_action;

constexpr u32 HOLD_COUNTDOWN = 2;     // PLAYER_CHARACTER_TIMER_698, every frame
constexpr u32 SETTLE_COUNTDOWN = 5;   // PLAYER_CHARACTER_HALF_862, every frame
constexpr u32 STEP_HOLD = 2;          // another player's variant 1 holds here
constexpr u32 MOTION_IDLE = 1;
constexpr u32 SOUND_SETTLE = 35;
constexpr u32 ACTION_IDLE = 6;  // the free action cx_object_update returns the character to

// The frame: the sound request's stacked word at +0, s0 (the variant), s1 (the character). The
// running steps' hold flag lives across the pending cue's calls, where no saved register is free:
// it is kept in the frame word +16, below the saved registers. Its close is split: 0x09aa2f60
// reloads ra, 0x09aa2f64 (entered with ra set) restores the rest.
constexpr kit::frame_layout SETTLE_FRAME{32, {{R_RA, 28}, {R_S1, 24}, {R_S0, 20}}};
constexpr u32 FRAME_HOLD = 16;

}  // namespace

// 0x09aa2c50 action_idle_settle: a0 = character, a1 = variant (0 or 1). 0x09aa2d44 is the loop
// head of the first tally sum: a0 = GameState, a1 = the sum so far, a2 = the item data, t0 =
// the entry count, t1 = the next entry's index and t2 = its address.
KIT_ENTRIES(action_idle_settle, inner(0x09aa2d44), inner(0x09aa2d84), inner(0x09aa2db4), inner(0x09aa2df4),
            inner(0x09aa2df8), inner(0x09aa2e1c), inner(0x09aa2e20), inner(0x09aa2e7c), inner(0x09aa2f60),
            inner(0x09aa2f64));
KIT_BODY(action_idle_settle) {
  KIT_BEGIN(action_idle_settle);
  KIT_FRAME_OPEN(SETTLE_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = reg(R_A1);
  psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_TIMER_698, HOLD_COUNTDOWN);
  psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_HALF_862, SETTLE_COUNTDOWN);
  if (pa::step_of(reg(R_S1)) == STEP_HOLD) goto settle_return;
  if (pa::step_of(reg(R_S1)) != 0) goto at_item_list_action_wait;
  pa::set_step(reg(R_S1), 1);
  if (psp_load_u16(reg(R_S1) + PLAYER_CHARACTER_MOTION_ID) != MOTION_IDLE) KIT_CALL_NOADDR_WITH(1, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S1), MOTION_IDLE, 6, 0);
  if (reg(R_S0) == 0) {
    psp_store_u32(reg(R_S1) + PLAYER_CHARACTER_MAIN_FLAGS, psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_MAIN_FLAGS) | PLAYER_CHARACTER_MAIN_SETTLE);
    goto settle_tail;
  }
  if ((psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_QUEST_FLAGS) & PLAYER_CHARACTER_QUEST_CREDIT_PENDING) == 0) goto at_idle_settle_mark_clear;
  psp_store_u32(reg(R_S1) + PLAYER_CHARACTER_QUEST_FLAGS, psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_QUEST_FLAGS) & ~PLAYER_CHARACTER_QUEST_CREDIT_PENDING);
  psp_store_u32(reg(R_S1) + PLAYER_CHARACTER_MAIN_FLAGS, psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_MAIN_FLAGS) | PLAYER_CHARACTER_MAIN_SETTLE_CREDIT);
  if (!pc_is_local(reg(R_S1))) goto at_idle_settle_mark_clear;
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = 0;
  reg(R_A2) = ITEM_DATA_TABLE;
  reg(R_T0) = psp_load_u32(psp_load_u32(NOTICE_PANEL_STATE_PTR) + NOTICE_PANEL_STATE_ITEM_COUNT);
  reg(R_T1) = 0;
  reg(R_T2) = psp_load_u32(NOTICE_PANEL_STATE_PTR) + NOTICE_PANEL_STATE_ITEMS;
  KIT_LABEL(0x09aa2d44);
  // value (record +16) times the signed count, wrapping; up to the count or an id of 0.
  while (kit::as_signed(reg(R_T1)) < kit::as_signed(reg(R_T0)) && psp_load_u16(reg(R_T2)) != 0) {
    const u32 value = psp_load_u32(reg(R_A2) + ITEM_DATA_TABLE_SIZE * psp_load_u16(reg(R_T2)) + ITEM_DATA_TABLE_SELL_PRICE);
    reg(R_A1) = kit::add(reg(R_A1), kit::mul(value, kit::sext16(psp_load_u16(reg(R_T2) + 2))));
    reg(R_T1) = kit::add(reg(R_T1), 1);
    reg(R_T2) = kit::add(reg(R_T2), NOTICE_PANEL_STATE_ITEM_ENTRY_SIZE);
  }

  // 0x09aa2d84 item_list_value_credit: a0 = GameState, a1 = the tally's value sum. The sum goes to
  // the first total, then the same sum is taken again from the tally for the scaled second credit.
  // 0x09aa2db4 is the second sum's loop head: a0 = the tally, a1 = the sum so far, a2 = the item
  // data, t0 = the entry count, t1 = the next entry's index and t2 = its address.
at_item_list_value_credit:;
  KIT_LABEL(0x09aa2d84);  // item_list_value_credit
  KIT_CALL_NOADDR(101, eboot::balance_add_clamped);
  reg(R_A0) = psp_load_u32(NOTICE_PANEL_STATE_PTR);
  reg(R_A1) = 0;
  reg(R_A2) = ITEM_DATA_TABLE;
  reg(R_T0) = psp_load_u32(reg(R_A0) + NOTICE_PANEL_STATE_ITEM_COUNT);
  reg(R_T1) = 0;
  reg(R_T2) = reg(R_A0) + NOTICE_PANEL_STATE_ITEMS;
  KIT_LABEL(0x09aa2db4);
  // value (record +16) times the signed count, wrapping; up to the count or an id of 0.
  while (kit::as_signed(reg(R_T1)) < kit::as_signed(reg(R_T0)) && psp_load_u16(reg(R_T2)) != 0) {
    const u32 value = psp_load_u32(reg(R_A2) + ITEM_DATA_TABLE_SIZE * psp_load_u16(reg(R_T2)) + ITEM_DATA_TABLE_SELL_PRICE);
    reg(R_A1) = kit::add(reg(R_A1), kit::mul(value, kit::sext16(psp_load_u16(reg(R_T2) + 2))));
    reg(R_T1) = kit::add(reg(R_T1), 1);
    reg(R_T2) = kit::add(reg(R_T2), NOTICE_PANEL_STATE_ITEM_ENTRY_SIZE);
  }

  // 0x09aa2df4 idle_settle_sum_done: a0 = the tally, a1 = the second sum; the scaled credit's mode.
at_idle_settle_sum_done:;
  KIT_LABEL(0x09aa2df4);  // idle_settle_sum_done
  reg(R_A2) = 1;

  // 0x09aa2df8 idle_settle_credit_scaled: a0 = the tally, a1 = the sum, a2 = 1. The scaled sum goes
  // to the second total; then the tally's word +32 is cleared.
at_idle_settle_credit_scaled:;
  KIT_LABEL(0x09aa2df8);  // idle_settle_credit_scaled
  KIT_CALL_NOADDR(301, eboot::scaled_value_by_record_flags);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = reg(R_V0);
  KIT_CALL_NOADDR(302, eboot::second_balance_add_clamped);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  KIT_CALL_NOADDR(303, eboot::item_tally_page_reset);

  // 0x09aa2e1c idle_settle_mark_clear: +470 = 0; 0x09aa2e20 (idle_settle_tail) ends every first
  // frame: +1374 cleared and the local player's sound 35.
at_idle_settle_mark_clear:;
  KIT_LABEL(0x09aa2e1c);  // idle_settle_mark_clear
  psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_BYTE_470, 0);
settle_tail:
  KIT_LABEL(0x09aa2e20);  // idle_settle_tail
  psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_BOX_LOCK, 0);
  if (pc_is_local(reg(R_S1))) {
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    reg(R_A1) = 0;
    reg(R_A2) = SOUND_SETTLE;
    reg(R_A3) = 0;
    reg(R_T0) = 0;
    reg(R_T1) = 0;
    reg(R_T2) = 0;
    reg(R_T3) = 0;
    psp_store_u32(reg(R_SP), 0);
    KIT_CALL_NOADDR(401, eboot::sound_effect_request);
  }
  goto settle_return;

  // 0x09aa2e7c item_list_action_wait: every frame after the first. The action waits while its
  // flag (+1556 bit 9 for variant 1, bit 1 for variant 0) is set and the mode rule says so; a
  // variant-1 character of another player only counts its step up. The local player's first
  // running frame of variant 1 gives the pending +4380 cue once. 0x09aa2f60 (idle_settle_return)
  // reloads ra, 0x09aa2f64 (idle_settle_epilogue) reloads s1 and s0 and releases the frame.
at_item_list_action_wait:;
  KIT_LABEL(0x09aa2e7c);  // item_list_action_wait
  if (reg(R_S0) != 0) {
    psp_store_u32(reg(R_SP) + FRAME_HOLD,
                  psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_MAIN_FLAGS) & PLAYER_CHARACTER_MAIN_SETTLE_CREDIT);
    if (!pc_is_local(reg(R_S1))) {
      psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_STEP, kit::add(psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_STEP), 1));
      goto settle_return;
    }
    if (psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_BYTE_470) == 0) {
      psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_BYTE_470, 1);
      ROUTINE_PENDING_CUE(501, R_S1);
    }
  } else {
    psp_store_u32(reg(R_SP) + FRAME_HOLD,
                  psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_MAIN_FLAGS) & PLAYER_CHARACTER_MAIN_SETTLE);
  }
  if (psp_load_u32(reg(R_SP) + FRAME_HOLD) != 0) {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(502, eboot::byte46_kind_switch);
    if (reg(R_V0) != 1) goto settle_return;
  }
  psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_HALF_862, 0);
  KIT_CALL_NOADDR_WITH(503, ::game::game_task::cx_object_update, kit::reg(R_S1), 0, ACTION_IDLE, 0);
settle_return:
  KIT_LABEL(0x09aa2f60);  // idle_settle_return
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09aa2f64);  // idle_settle_epilogue
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
