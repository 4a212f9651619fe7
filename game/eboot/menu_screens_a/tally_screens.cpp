// The activity tally and transfer screens of the notice sequence: the tally computation (base,
// weighted counters, time bonus, carried items, total) and the two per-frame updates that reveal
// the lines, count the total up and pay it into the GameState counter.
#include "game/kit/prelude.h"

#include "game/eboot/menu_screens_a/page_steps.h"
#include "game/eboot/menu_screens_a/quest_tally.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/notice_panel_state.h"
#include "game_records/eboot/quest_context.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 COUNTER_COUNT = 90;
constexpr u32 CARRIED_SLOTS = 24;             // of the pouch's 25

constexpr u32 RESULT_PAGE_COUNTDOWN_FRAMES = 3600;

u32 s16_at(u32 address) { return kit::sext16(psp_load_u16(address)); }
// The shown amount as the screens reach it through the sequence's guest word.
u32 shown_through_global() { return psp_load_u32(NOTICE_PANEL_STATE_PTR) + NOTICE_PANEL_STATE_SHOWN; }

// Adds the weighted change of counter k to the counter line.
void add_counter(u32 record, u32 quest_state, u32 k) {
  const u32 change = (psp_load_u16(quest_state + QUEST_CONTEXT_END_COUNTERS + 2 * k) -
                      psp_load_u16(quest_state + QUEST_CONTEXT_TALLY_BLOCK + 2 * k)) & 0xFFFF;
  psp_store_u32(record + NOTICE_PANEL_STATE_COUNTER_AMOUNT,
                kit::add(psp_load_u32(record + NOTICE_PANEL_STATE_COUNTER_AMOUNT),
                         kit::mul(psp_load_u16(COUNTER_WEIGHTS + 2 * k), change)));
}

// Adds the worth of the pouch slot at `slot` to the item line.
void add_slot(u32 record, u32 slot) {
  const u32 value = psp_load_u32(ITEM_DATA_TABLE + 24 * psp_load_u16(slot) + 16);
  psp_store_u32(record + NOTICE_PANEL_STATE_ITEM_VALUE,
                kit::add(psp_load_u32(record + NOTICE_PANEL_STATE_ITEM_VALUE), kit::mul(kit::sext16(psp_load_u16(slot + 2)), value)));
}

}  // namespace

// 0x0887d0d0 tally_compute: a0 the NoticePanelState with its percentage +284 set; fills the
// lines +268 to +280 and the total +288, and the best marks +292 when record_mode46_check gives
// exactly 1. 16-byte frame: s0 +0 (a0), s1 +4, s2 +8 (the time row), ra +12. The counter loop
// 0x0887d138 adds eight counters a pass with the index in a1; the carried-item loop 0x0887d468
// eight slots a pass with the first slot in s1 and the index in a1.
constexpr kit::frame_layout TALLY_COMPUTE_FRAME{16, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(tally_compute, inner(0x0887d138), inner(0x0887d468));
KIT_BODY(tally_compute) {
  KIT_BEGIN(tally_compute);
  KIT_FRAME_OPEN(TALLY_COMPUTE_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(reg(R_S0) + NOTICE_PANEL_STATE_BASE_AMOUNT,
                kit::mul(psp_load_u32(psp_load_u32(psp_load_u32(PLAY_STATE_PTR) + QUEST_CONTEXT_HEADER) + 60), 10));  // raw: the quest data's word +60, which no row names yet
  psp_store_u32(reg(R_S0) + NOTICE_PANEL_STATE_COUNTER_AMOUNT, 0);
  reg(R_A1) = 0;
  KIT_LABEL(0x0887d138);  // the weighted counters, eight a pass
  do {
    for (u32 j = 0; j < 8; ++j) add_counter(reg(R_S0), psp_load_u32(PLAY_STATE_PTR), reg(R_A1) + j);
    reg(R_A1) = reg(R_A1) + 8;
  } while (kit::as_signed(reg(R_A1)) < 82);
  add_counter(reg(R_S0), psp_load_u32(PLAY_STATE_PTR), 88);
  add_counter(reg(R_S0), psp_load_u32(PLAY_STATE_PTR), COUNTER_COUNT - 1);
  {
    const u32 limit = psp_load_u32(psp_load_u32(psp_load_u32(PLAY_STATE_PTR) + QUEST_CONTEXT_RECORD) + QUEST_DEFINITION_TIME_LIMIT);
    const s32 blocks = kit::as_signed(limit) / 9000;
    reg(R_S2) = blocks >= 1 && blocks <= 10 ? static_cast<u32>(blocks) - 1 : 0;
  }
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(1, obj_or_linked_word16);
  reg(R_S1) = reg(R_V0);  // the frame limit
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(2, obj_or_linked_word16);
  {
    const s32 minutes = kit::as_signed(kit::sub(kit::sub(reg(R_S1), reg(R_V0)), 1)) / 1800;
    const u32 row = TALLY_SCREENS_TIME_THRESHOLDS + 3 * reg(R_S2);
    u32 percent = 0;
    if (minutes < static_cast<s32>(psp_load_u8(row))) {
      percent = psp_load_u8(TIME_PERCENTS);
    } else if (minutes < static_cast<s32>(psp_load_u8(row + 1))) {
      percent = psp_load_u8(TIME_PERCENTS + 1);
    } else if (minutes < static_cast<s32>(psp_load_u8(row + 2))) {
      percent = psp_load_u8(TIME_PERCENTS + 2);
    }
    psp_store_u32(reg(R_S0) + NOTICE_PANEL_STATE_TIME_BONUS, kit::mul(psp_load_u32(reg(R_S0) + NOTICE_PANEL_STATE_BASE_AMOUNT), percent) / 100);
  }
  psp_store_u32(reg(R_S0) + NOTICE_PANEL_STATE_ITEM_VALUE, 0);
  reg(R_A0) = game_state();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(3, pouch_slot_ptr);
  reg(R_S1) = reg(R_V0);
  reg(R_A1) = 0;
  KIT_LABEL(0x0887d468);  // the carried items, eight slots a pass
  do {
    for (u32 j = 0; j < 8; ++j) add_slot(reg(R_S0), reg(R_S1) + 4 * j);
    reg(R_S1) = reg(R_S1) + 32;
    reg(R_A1) = reg(R_A1) + 8;
  } while (kit::as_signed(reg(R_A1)) < s32{CARRIED_SLOTS});
  {
    const u32 sum = kit::add(kit::add(psp_load_u32(reg(R_S0) + NOTICE_PANEL_STATE_BASE_AMOUNT), psp_load_u32(reg(R_S0) + NOTICE_PANEL_STATE_COUNTER_AMOUNT)),
                             kit::add(psp_load_u32(reg(R_S0) + NOTICE_PANEL_STATE_TIME_BONUS), psp_load_u32(reg(R_S0) + NOTICE_PANEL_STATE_ITEM_VALUE)));
    psp_store_u32(reg(R_S0) + NOTICE_PANEL_STATE_TOTAL, kit::mul(psp_load_u32(reg(R_S0) + NOTICE_PANEL_STATE_PERCENT), sum) / 100);
  }
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(4, record_mode46_check);
  if (reg(R_V0) == 1) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(5, best_tables_update);
    psp_store_u32(reg(R_S0) + NOTICE_PANEL_STATE_BEST_MARKS, reg(R_V0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// A frame several routines below open.
constexpr kit::frame_layout FRAME32_S0_RA{32, {{R_S0, 24}, {R_RA, 28}}};

// 0x0887d65c tally_screen_update: one frame of the tally screen; v0 = 1 in the frame it closes.
// The state +164 picks its step through the nine-word table at 0x08931910: the reveal step
// 0x0887d6c4, the count-up 0x0887d740, the confirm step 0x0887d814; 0x0887d870 answers 0 and
// 0x0887d874 is the common return. 32-byte frame: the sound's stack word +0, s0 +24 (a0), ra +28.
KIT_ENTRIES(tally_screen_update, inner(0x0887d6c4), inner(0x0887d740), inner(0x0887d814), inner(0x0887d870),
            inner(0x0887d874));
KIT_BODY(tally_screen_update) {
  KIT_BEGIN(tally_screen_update);
  KIT_FRAME_OPEN(FRAME32_S0_RA);
  reg(R_S0) = reg(R_A0);
  PAGE_COUNTDOWN_TICK;
  if (s16_at(reg(R_S0) + NOTICE_PANEL_STATE_STEP) >= 9) goto answer_no;
  KIT_JUMP(psp_load_u32(TALLY_STATES + 4 * s16_at(reg(R_S0) + NOTICE_PANEL_STATE_STEP)));

  KIT_LABEL(0x0887d6c4);  // a line revealed: the shown amount starts again from 0
  PAGE_REVEAL(1, PAGE_SOUND_LINE, 7, revealed, out);
revealed:
  psp_store_u32(shown_through_global(), 0);
  psp_store_u16(reg(R_S0) + NOTICE_PANEL_STATE_SOUND_ON, 0);
  goto answer_no;

  KIT_LABEL(0x0887d740);  // the count-up to the total, at once with confirm
  if (psp_load_u32(reg(R_S0) + NOTICE_PANEL_STATE_SHOWN) == psp_load_u32(reg(R_S0) + NOTICE_PANEL_STATE_TOTAL)) {
    PAGE_COUNT_ENDS(2);
    goto out;
  }
  PAGE_COUNTING_SOUND(3);
  if ((psp_load_u32(PAD_PRESSED_WORD) & PAD_CROSS) != 0) {
    psp_store_u32(reg(R_S0) + NOTICE_PANEL_STATE_SHOWN, psp_load_u32(reg(R_S0) + NOTICE_PANEL_STATE_TOTAL));
  } else {
    psp_store_u32(reg(R_S0) + NOTICE_PANEL_STATE_SHOWN, kit::add(psp_load_u32(reg(R_S0) + NOTICE_PANEL_STATE_SHOWN), 1));
  }
  goto answer_no;

  KIT_LABEL(0x0887d814);  // the confirm step
  PAGE_CONFIRM(4, answer_no);
  goto out;

answer_no:
  KIT_LABEL(0x0887d870);
  reg(R_V0) = 0;
out:
  KIT_LABEL(0x0887d874);  // the common return
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0887dd88 reward_payout_init: opens the transfer screen's timers (step 0, countdown 3600,
// delay 10) and sets the amount to pay, +20, to scaled_value_by_record_flags(a0, total, 0).
// 16-byte frame: s0 +8 (a0), ra +12.
constexpr kit::frame_layout REWARD_PAYOUT_INIT_FRAME{16, {{R_S0, 8}, {R_RA, 12}}};
KIT_BODY(reward_payout_init) {
  KIT_BEGIN(reward_payout_init);
  KIT_FRAME_OPEN(REWARD_PAYOUT_INIT_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u16(reg(R_S0) + NOTICE_PANEL_STATE_STEP, 0);
  psp_store_u16(reg(R_S0) + NOTICE_PANEL_STATE_CLEARED, 0);
  psp_store_u16(reg(R_S0) + NOTICE_PANEL_STATE_COUNTDOWN, RESULT_PAGE_COUNTDOWN_FRAMES);
  psp_store_u16(reg(R_S0) + NOTICE_PANEL_STATE_DELAY, NOTICE_PANEL_STATE_DELAY_FRAMES);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = psp_load_u32(reg(R_S0) + NOTICE_PANEL_STATE_TOTAL);
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(1, scaled_value_by_record_flags);
  psp_store_u32(reg(R_S0) + NOTICE_PANEL_STATE_SHOWN, reg(R_V0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0887ddd0 transfer_screen_update: one frame of the transfer screen: states 0-2 reveal lines,
// 3 pays the amount into the GameState counter (one a frame, the rest at once with confirm), 4
// waits for confirm; v0 = 1 in the frame it closes. 32-byte frame: the sound's stack word +0, s0
// +24 (a0), ra +28.
KIT_BODY(transfer_screen_update) {
  KIT_BEGIN(transfer_screen_update);
  KIT_FRAME_OPEN(FRAME32_S0_RA);
  reg(R_S0) = reg(R_A0);
  PAGE_COUNTDOWN_TICK;
  reg(R_V0) = 0;
  if (s16_at(reg(R_S0) + NOTICE_PANEL_STATE_STEP) < 3) {
    PAGE_REVEAL(1, PAGE_SOUND_LINE, 3, revealed, out);
  revealed:
    psp_store_u16(reg(R_S0) + NOTICE_PANEL_STATE_SOUND_ON, 0);
    reg(R_V0) = 0;
  } else if (s16_at(reg(R_S0) + NOTICE_PANEL_STATE_STEP) == 3) {
    if (psp_load_u32(reg(R_S0) + NOTICE_PANEL_STATE_SHOWN) == 0) {
      PAGE_COUNT_ENDS(2);
      goto out;
    }
    PAGE_COUNTING_SOUND(3);
    reg(R_A0) = game_state();
    if ((psp_load_u32(PAD_PRESSED_WORD) & PAD_CROSS) != 0) {
      reg(R_A1) = psp_load_u32(shown_through_global());
      KIT_CALL_NOADDR(4, second_balance_add_clamped);
      psp_store_u32(shown_through_global(), 0);
    } else {
      reg(R_A1) = 1;
      KIT_CALL_NOADDR(5, second_balance_add_clamped);
      psp_store_u32(shown_through_global(), kit::sub(psp_load_u32(shown_through_global()), 1));
    }
    reg(R_V0) = 0;
  } else if (s16_at(reg(R_S0) + NOTICE_PANEL_STATE_STEP) == 4) {
    PAGE_CONFIRM(6, stays);
    goto out;
  stays:
    reg(R_V0) = 0;
  }
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
