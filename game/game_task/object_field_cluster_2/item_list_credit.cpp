// The idle settle's item-list credit and its later frames: stretches of action_idle_settle that
// run in its 32-byte frame (s0 = the variant, s1 = the character at +20/+24, ra at +28) and leave
// through its epilogue. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/eboot/data_tables/data_tables.h"
#include "game/eboot/records/main_loop_globals.h"
#include "game/game_task/player_actions/action_routine_calls.h"
#include "game/game_task/player_actions/player_action_steps.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/notice_panel_state.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {
namespace {

u32& reg(int r) { return kit::reg(r); }

constexpr u32 SETTLE_FRAME = 32;
constexpr u32 ACTION_IDLE = 6;  // the free action cx_object_update returns the character to

}  // namespace

// 0x09aa2d84 item_list_value_credit: a0 = GameState, a1 = the tally's value sum. The sum goes to
// the first total, then the same sum is taken again from the tally for the scaled second credit.
// 0x09aa2db4 is the second sum's loop head: a0 = the tally, a1 = the sum so far, a2 = the item
// data, t0 = the entry count, t1 = the next entry's index and t2 = its address.
KIT_ENTRIES(item_list_value_credit, inner(0x09aa2db4));
KIT_BODY(item_list_value_credit) {
  KIT_BEGIN(item_list_value_credit);
  KIT_CALL_NOADDR(1, eboot::balance_add_clamped);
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
  KIT_TAIL(idle_settle_sum_done);
  KIT_END();
}

// 0x09aa2e7c item_list_action_wait: every frame after the first. The action waits while its
// flag (+1556 bit 9 for variant 1, bit 1 for variant 0) is set and the mode rule says so; a
// variant-1 character of another player only counts its step up. The local player's first
// running frame of variant 1 gives the pending +4380 cue once. 0x09aa2f60 (idle_settle_return)
// reloads ra, 0x09aa2f64 (idle_settle_epilogue) reloads s1 and s0 and releases the frame.
KIT_ENTRIES(item_list_action_wait, inner(0x09aa2f60), inner(0x09aa2f64));
KIT_BODY(item_list_action_wait) {
  KIT_BEGIN(item_list_action_wait);
  u32 hold;
  if (reg(R_S0) != 0) {
    hold = psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_MAIN_FLAGS) & PLAYER_CHARACTER_MAIN_SETTLE_CREDIT;
    if (!pc_is_local(reg(R_S1))) {
      psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_STEP, kit::add(psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_STEP), 1));
      KIT_TAIL(idle_settle_return);
    }
    if (psp_load_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_BYTE_470) == 0) {
      psp_store_u8(reg(R_S1) + PLAYER_CHARACTER_ACTION_BYTE_470, 1);
      ROUTINE_PENDING_CUE(1, R_S1);
    }
  } else {
    hold = psp_load_u32(reg(R_S1) + PLAYER_CHARACTER_MAIN_FLAGS) & PLAYER_CHARACTER_MAIN_SETTLE;
  }
  if (hold != 0) {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(2, eboot::byte46_kind_switch);
    if (reg(R_V0) != 1) KIT_TAIL(idle_settle_return);
  }
  psp_store_u16(reg(R_S1) + PLAYER_CHARACTER_HALF_862, 0);
  PA_CHANGE(3, R_S1, ACTION_IDLE);
  // Every way out goes through the epilogue as an entry: the frame it releases is the head's.
  KIT_TAIL(idle_settle_return);
  KIT_LABEL(0x09aa2f60);
  kit::restore(R_RA, 28);
  KIT_LABEL(0x09aa2f64);
  kit::restore(R_S1, 24);
  kit::restore(R_S0, 20);
  kit::frame_close(SETTLE_FRAME);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
