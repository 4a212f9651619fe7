// One step of the end-of-quest bookkeeping: a fresh random value, the quest items taken out of
// the pouch, the quest's per-kind counts added to the game record with their milestone log
// entries, the measure records merged and the progress level kept for the result pages.
#include "game/kit/prelude.h"

#include "game/eboot/model_world/quest_state.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/item_stack.h"
#include "game_records/eboot/item_data_table.h"
#include "game_records/eboot/notice_panel_state.h"
#include "game_records/eboot/quest_context.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 POUCH_SLOTS = 24;

constexpr u32 KINDS = 90;
constexpr u32 KIND_WITHOUT_MILESTONES = 29;
constexpr u32 TOTAL_CAP = 9999;
constexpr u32 NOTICE_KIND_TOTAL = 21;

constexpr u32 MILESTONE_COPY_BYTES = 24;
constexpr u32 STEP_LISTED = 50;
constexpr u32 STEP_OTHER = 10;

constexpr u32 FRAME = 64;
constexpr u32 MILESTONE_COPY = 40;

u32 quest_state() { return psp_load_u32(PLAY_STATE_PTR); }

}  // namespace

// 0x08879198 quest_settlement_step: a0 = the NoticePanelState. s0 holds the record; in the pouch
// loop s1 the slot, s2 the local player object and s3 the slot's address; in the kind loop s4
// the kind, s2 twice the kind, s1 the kind's two new counts summed and s3 the milestone step.
constexpr kit::frame_layout QUEST_SETTLEMENT_STEP_FRAME{
    FRAME, {{R_RA, 28}, {R_S4, 24}, {R_S3, 20}, {R_S2, 16}, {R_S1, 12}, {R_S0, 8}}};
KIT_ENTRIES(quest_settlement_step, inner(0x088791f0), inner(0x08879268), inner(0x088792a4),
            inner(0x088792d8), inner(0x088792f4), inner(0x08879380));
KIT_BODY(quest_settlement_step) {
  KIT_BEGIN(quest_settlement_step);
  KIT_FRAME_OPEN(QUEST_SETTLEMENT_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(1, player_table_get);
  reg(R_S2) = reg(R_V0);
  reg(R_A0) = psp_load_u32(WORK_AREA_PTR);
  KIT_CALL_NOADDR(2, random_draw_to_game_state);
  psp_store_u32(game_state() + GAME_STATE_WORD_1148, 0);
  reg(R_S1) = 0;
  KIT_LABEL(0x088791f0);  // the pouch loop
  for (; kit::as_signed(reg(R_S1)) < kit::as_signed(POUCH_SLOTS); reg(R_S1) = reg(R_S1) + 1) {
    reg(R_A0) = psp_load_u32(ITEM_STORAGE_PTR);
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(3, pouch_slot_item_data);
    if ((psp_load_u8(reg(R_V0) + ITEM_DATA_TABLE_FLAGS) & ITEM_DATA_TABLE_QUEST_ONLY) == 0) continue;
    reg(R_A0) = game_state();
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(4, pouch_slot_ptr);
    reg(R_S3) = reg(R_V0);
    reg(R_A0) = reg(R_S2);
    reg(R_A1) = psp_load_u16(reg(R_S3) + ITEM_STACK_ITEM);
    reg(R_A2) = kit::sext16(kit::neg(psp_load_u16(reg(R_S3) + ITEM_STACK_COUNT)));
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(5, item_give_local);
  }
  reg(R_S4) = 0;
  KIT_LABEL(0x08879268);  // the kind loop
kind_loop:
  reg(R_S2) = 2 * reg(R_S4);
  reg(R_S1) = psp_load_u16(quest_state() + QUEST_CONTEXT_KIND_COUNTS + reg(R_S2)) +
              psp_load_u16(quest_state() + QUEST_CONTEXT_ID_COUNTERS + reg(R_S2));
  if (reg(R_S1) == 0 || reg(R_S4) == KIND_WITHOUT_MILESTONES) goto counts_added;
  reg(R_T0) = MILESTONE_KINDS;
  reg(R_T1) = reg(R_SP) + MILESTONE_COPY;
  reg(R_T2) = MILESTONE_COPY_BYTES / 2;
  KIT_LABEL(0x088792a4);  // the milestone list copied two bytes a pass
  for (; reg(R_T2) != 0; reg(R_T2) = reg(R_T2) - 1, reg(R_T0) = reg(R_T0) + 2, reg(R_T1) = reg(R_T1) + 2) {
    psp_store_u8(reg(R_T1), psp_load_u8(reg(R_T0)));
    psp_store_u8(reg(R_T1) + 1, psp_load_u8(reg(R_T0) + 1));
  }
  reg(R_S3) = STEP_OTHER;
  reg(R_T1) = reg(R_SP) + MILESTONE_COPY;
  KIT_LABEL(0x088792d8);  // the kind searched in the list, up to its 0 (and within the copy)
  for (; reg(R_T1) < reg(R_SP) + MILESTONE_COPY + MILESTONE_COPY_BYTES && psp_load_u8(reg(R_T1)) != 0; reg(R_T1) = reg(R_T1) + 1) {
    if (psp_load_u8(reg(R_T1)) == reg(R_S4)) {
      reg(R_S3) = STEP_LISTED;
      break;
    }
  }
  KIT_LABEL(0x088792f4);  // the milestone test
  reg(R_A0) = game_state();
  reg(R_A1) = reg(R_S4);
  KIT_CALL_NOADDR(6, record_sum_capped_9999);
  {
    const u32 c = reg(R_V0) & 0xFFFF;
    const u32 reached = kit::add(reg(R_S1), c);
    if (reached < TOTAL_CAP && kit::add(reg(R_S1), c % reg(R_S3)) >= reg(R_S3)) {
      reg(R_T0) = kit::mul(reg(R_S3) / 10, reached / reg(R_S3));
      reg(R_A0) = game_state();
      reg(R_A1) = quest_state() + QUEST_CONTEXT_NOTICE_LIST;
      reg(R_A2) = NOTICE_KIND_TOTAL;
      reg(R_A3) = reg(R_S4);
      KIT_CALL_NOADDR(7, banded_slot_insert);
    }
  }
  KIT_LABEL(0x08879380);  // the counts added; the kind loop's test
counts_added:
  reg(R_A2) = psp_load_u16(quest_state() + QUEST_CONTEXT_KIND_COUNTS + reg(R_S2));
  if (reg(R_A2) != 0) {
    reg(R_A0) = game_state();
    reg(R_A1) = reg(R_S4);
    KIT_CALL_NOADDR(8, record_u16_at_46e8_add_capped);
  }
  reg(R_A2) = psp_load_u16(quest_state() + QUEST_CONTEXT_ID_COUNTERS + reg(R_S2));
  if (reg(R_A2) != 0) {
    reg(R_A0) = game_state();
    reg(R_A1) = reg(R_S4);
    KIT_CALL_NOADDR(9, record_u16_at_44cc_add_capped);
  }
  reg(R_S4) = reg(R_S4) + 1;
  if (kit::as_signed(reg(R_S4)) < kit::as_signed(KINDS)) goto kind_loop;
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(10, measure_records_merge);
  reg(R_A0) = game_state();
  KIT_CALL_NOADDR(11, record_highest_of_eight_ids);
  psp_store_u8(reg(R_S0) + NOTICE_PANEL_STATE_PROGRESS_LEVEL, reg(R_V0));
  psp_store_u8(reg(R_S0) + NOTICE_PANEL_STATE_BUSY, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
