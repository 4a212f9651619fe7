// The quest-result sequence: 36 states run one per frame by the quest task until the call that
// returns 1. It settles the quest (sound, counters, flags, the quest log) and then shows the
// result pages one after the other, each opened and closed by a 16-frame fade, and plays the
// pages' jingle in a tail that every state shares. Main thread, under the CPU token.
#include "game/kit/prelude.h"

#include "game/eboot/menu_screens/menu_sound.h"
#include "game/eboot/model_world/quest_state.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/notice_panel_state.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/quest_context.h"
#include "game_records/eboot/result_entry.h"
#include "game_records/eboot/screen_fade.h"

namespace game::eboot {

using kit::reg;

namespace {

// Stages run 0 to 35. The dispatch compares unsigned against this, so a negative stage is rejected
// as well.
constexpr u32 STATE_COUNT = 36;

// The sequence's fields of the NoticePanelState.

constexpr u32 JINGLE_SOUND = 6399;
constexpr u32 JINGLE_CATEGORY = 1;
constexpr u32 BLINK_PERIOD = 15;
// State 34 loads this and state 35 takes one off before testing, so 16 gives 15 calls that wait
// and a sixteenth that ends the sequence.
constexpr u32 CLOSING_DELAY = 16;
constexpr u32 FADE_FRAMES = 16;
constexpr u32 FADE_CLOSE = 1;
constexpr u32 FADE_OPEN = 0;

// GameState fields of the bookkeeping.
constexpr u32 MODE_SHORT = 7;
constexpr u32 MODE_REWARDS = 0x4;
constexpr u32 FLAG_PAGE_SHOWN = 0x2;
constexpr u32 FLAG_PAGE_ID = 10510;
// Counters are tested against the cap before the increment, so 9998 becomes 9999 and 9999 stays.
constexpr u32 CLEAR_COUNT_CAP = 9999;
constexpr u32 GAIN_FLAG = 200;
constexpr u32 GAIN_FLAG_AMOUNT = 5000;

// QuestState fields.
constexpr u32 QS_FLAG_PAIR = 0x10;
// Overrides QS_FLAG_TALLY: state 7 shows the tally pages only when the tally bit is set and this
// one is clear.
constexpr u32 QS_FLAG_TALLY_OFF = 0x800000;
constexpr u32 QS_FLAG_TALLY = 0x1000000;

constexpr u32 LOG_SHORT = 0;
constexpr u32 LOG_UNRANKED = 1;
constexpr u32 LOG_CLEARED = 4;
constexpr u32 NOTICE_KIND_CLEARS = 16;
constexpr u32 NOTICE_LEVEL = 27;
// Each condition owns one bit of a 32-bit word, so raising this past 32 would need wider storage.
constexpr u32 UNLOCK_CONDITIONS = 27;
constexpr u32 UNLOCKS_PER_PAGE = 2;
constexpr u32 LISTED_ENTRIES = 61;
// Lies outside the real categories 0 to 6; it has to be tested before it is used as an index.
constexpr u32 NO_CATEGORY = 255;

// Reads through s0, so these helpers are valid only after the entry code has put the record's
// address there.
u32 field(u32 offset) { return psp_load_u32(reg(R_S0) + offset); }
// Sign-extends the halfword so that a countdown that has gone below zero compares as negative and
// not as a large positive number.
u32 field16(u32 offset) { return kit::sext16(psp_load_u16(reg(R_S0) + offset)); }
// Rereads the stage from memory and so does not depend on a0, which most calls have overwritten by
// then.
void next_state() { psp_store_u32(reg(R_S0) + NOTICE_PANEL_STATE_STAGE, kit::add(field(NOTICE_PANEL_STATE_STAGE), 1)); }
void set_state(u32 state) { psp_store_u32(reg(R_S0) + NOTICE_PANEL_STATE_STAGE, state); }
u32 quest_state() { return psp_load_u32(PLAY_STATE_PTR); }
u32 quest_id() { return psp_load_u16(psp_load_u32(quest_state() + QUEST_CONTEXT_RECORD) + QUEST_DEFINITION_ID); }
// Fade states 0 and 3 count as idle and any other value as running. Closing states poll this to
// learn when the old page may be replaced.
bool fade_busy() {
  const u32 s = psp_load_u32(psp_load_u32(SCREEN_FADE_PTR) + SCREEN_FADE_STATE);
  return s != 0 && s != 3;
}

// The clear counter's category of a quest id, NO_CATEGORY for none.
u32 quest_category(u32 id, u32 grade) {
  // The bounds are tested in ascending order, so each line needs only its upper limit. Id 10510
  // fails the test against 10000, passes the one against 11000 and gets category 0. Reordering the
  // lines would change the ranges.
  if (id < 2000) return 1;
  if (id < 3000) return 2;
  if (id < 4000) return 6;
  if (id < 5000) return 3;
  if (id < 10000) return NO_CATEGORY;
  if (id < 11000) return 0;
  if (id < 12000) return 5;
  if (id < 20000) return NO_CATEGORY;
  if (id < 23000) return 4;
  if (id < 60000) return NO_CATEGORY;
  // Ids 60000 to 60999 carry no category of their own, so the grade decides: up to 5 gives 1, 6 to
  // 8 gives 2, and 9 or more gives 6. The comparison is signed, so a negative grade falls in the
  // first group.
  if (id < 61000) {
    if (kit::as_signed(grade) < 6) return 1;
    if (kit::as_signed(grade) < 9) return 2;
    return 6;
  }
  if (id < 62000) return 4;
  return NO_CATEGORY;
}

// Matches exact values, not thresholds: a count that goes from 69 to 71 does not match 70.
bool milestone_count(u32 n) {
  return n == 70 || n == 122 || n == 167 || n == 192 || n == 271 || n == 356;
}

}  // namespace

// The update state of a page pair: the page's update, the closing fade and the next state once
// it reports the page finished, and the page's draw in every case.
#define QR_PAGE_UPDATE(N, UPDATE, FINISHED, DRAW) \
  KIT_CALL_NOADDR_WITH(N##0, UPDATE, reg(R_S0));  \
  if (FINISHED) {                                 \
    KIT_CALL_NOADDR_WITH(N##1, screen_fade_start_black, psp_load_u32(SCREEN_FADE_PTR), FADE_FRAMES, FADE_CLOSE); \
    next_state();                                 \
  }                                               \
  KIT_CALL_NOADDR_WITH(N##2, DRAW, reg(R_S0));    \
  goto jingle_tail

// The closing state's wait: while the fade runs, only the page's draw.
#define QR_WHILE_BUSY(N, DRAW)    \
  if (fade_busy()) {              \
    KIT_CALL_NOADDR_WITH(N, DRAW, reg(R_S0)); \
    goto jingle_tail;             \
  }

// A timed page: the lock, then the blink period (state 30 also flips bit 0 of the timeout
// there), the timeout; it closes when the timeout runs out or Cross is pressed after the lock,
// never while the jingle plays.
#define QR_TIMED_PAGE(N, DRAW, FLIP)                                                                                  \
  if (kit::as_signed(field16(NOTICE_PANEL_STATE_DELAY)) > 0) {                                                        \
    psp_store_u16(reg(R_S0) + NOTICE_PANEL_STATE_DELAY, kit::sub(field16(NOTICE_PANEL_STATE_DELAY), 1));              \
  } else {                                                                                                            \
    psp_store_u16(reg(R_S0) + NOTICE_PANEL_STATE_BLINK_TIMER, kit::sub(field16(NOTICE_PANEL_STATE_BLINK_TIMER), 1));  \
    if (kit::as_signed(field16(NOTICE_PANEL_STATE_BLINK_TIMER)) <= 0) {                                               \
      psp_store_u16(reg(R_S0) + NOTICE_PANEL_STATE_BLINK_TIMER, BLINK_PERIOD);                                        \
      if (FLIP) psp_store_u16(reg(R_S0) + NOTICE_PANEL_STATE_PAGE_TIMER, field16(NOTICE_PANEL_STATE_PAGE_TIMER) ^ 1); \
    }                                                                                                                 \
  }                                                                                                                   \
  psp_store_u16(reg(R_S0) + NOTICE_PANEL_STATE_PAGE_TIMER, kit::sub(field16(NOTICE_PANEL_STATE_PAGE_TIMER), 1));      \
  if (kit::as_signed(field16(NOTICE_PANEL_STATE_PAGE_TIMER)) > 0) {                                                   \
    if (kit::as_signed(field16(NOTICE_PANEL_STATE_DELAY)) > 0) goto timed_draw_##N;                                   \
    reg(R_A0) = reg(R_S1);                                                                                            \
    KIT_CALL_NOADDR(N##0, buttons_unless_blocked);                                                                    \
    if ((reg(R_V0) & PAD_CROSS) == 0) goto timed_draw_##N;                                                            \
  }                                                                                                                   \
  if (psp_load_u8(reg(R_S0) + NOTICE_PANEL_STATE_BUSY) != 0) goto timed_draw_##N;                                     \
  next_state();                                                                                                       \
  KIT_CALL_NOADDR_WITH(N##1, screen_fade_start_black, psp_load_u32(SCREEN_FADE_PTR), FADE_FRAMES, FADE_CLOSE);        \
  KIT_CALL_NOADDR_WITH(N##2, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_DONE, 0, 0, 0, 0, 0, ::kit::stacked(0));                                                                                  \
  timed_draw_##N:                                                                                                     \
  KIT_CALL_NOADDR_WITH(N##3, DRAW, reg(R_S0));                                                                        \
  goto jingle_tail

// The menu screens of states 4 and 6: finished when the menu's update returns 0, then the
// closing fade and the pouch's save copy; drawn in every case.
#define QR_MENU_SCREEN(N)                          \
  KIT_CALL_NOADDR_WITH(N##0, menu_player_list_update, psp_load_u32(MENU_CONTEXT_PTR), 1); \
  if (reg(R_V0) == 0) {                            \
    next_state();                                  \
    KIT_CALL_NOADDR_WITH(N##1, screen_fade_start_black, psp_load_u32(SCREEN_FADE_PTR), FADE_FRAMES, FADE_CLOSE); \
    reg(R_A0) = reg(R_S2);                         \
    KIT_CALL_NOADDR(N##2, pouch_save_copy);        \
  }                                                \
  KIT_CALL_NOADDR_WITH(N##3, menu_screen_draw_d, psp_load_u32(MENU_CONTEXT_PTR), 0); \
  goto jingle_tail

// Kept as a macro because QR_PAGE_UPDATE pastes it in after the update call; a value computed at
// the point of use would hold the v0 from before that call.
#define QR_FINISHED (reg(R_V0) != 0)
// For updates whose result is judged on its low byte alone: the upper 24 bits are ignored, and a
// low byte other than 1 means not finished.
#define QR_FINISHED_LOW_BYTE ((reg(R_V0) & 0xFF) == 1)

// 0x08874c58 quest_result_step: a0 = the NoticePanelState; v0 = 1 on the call that ends the
// sequence. s0 holds the record, s1 the GameState (states 3, 19, 25, 29 and 34 reuse it), s2 the
// local player object (state 29 reuses it); a0 holds the dispatched state.
constexpr kit::frame_layout QUEST_RESULT_STEP_FRAME{32, {{R_RA, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};
// Each address here has a KIT_LABEL in the body. Besides the 36 states there are the two loop
// heads, the busy draw of state 29, two points in the tail and the return, so a label that is
// added or moved must be changed in both places.
KIT_ENTRIES(quest_result_step, inner(0x08874cb4), inner(0x08874cfc), inner(0x08874d1c),
            inner(0x08874d3c), inner(0x0887535c), inner(0x088753b4), inner(0x08875464),
            inner(0x088754bc), inner(0x08875558), inner(0x0887559c), inner(0x088755fc),
            inner(0x08875640), inner(0x088756ac), inner(0x088756f4), inner(0x08875768),
            inner(0x088757bc), inner(0x08875824), inner(0x08875868), inner(0x088758f0),
            inner(0x08875934), inner(0x088759e0), inner(0x08875a54), inner(0x08875ad0),
            inner(0x08875bb0), inner(0x08875c8c), inner(0x08875cd0), inner(0x08875dc8),
            inner(0x08875e0c), inner(0x08875e8c), inner(0x08875f6c), inner(0x08875fa4),
            inner(0x08876084), inner(0x08876094), inner(0x08876180), inner(0x08876228),
            inner(0x08876308), inner(0x088763a4), inner(0x088763d8), inner(0x088764b0),
            inner(0x088764dc), inner(0x088764e0), inner(0x0887655c));
// Each call reloads s0, s1 and s2, dispatches once on the stored stage and runs that one state. A
// stage change therefore takes effect on the next call. Two paths skip the shared tail: the short
// mode of state 3 and the end of state 35.
KIT_BODY(quest_result_step) {
  KIT_BEGIN(quest_result_step);
  KIT_FRAME_OPEN(QUEST_RESULT_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  // Some states reuse s1 for other values, which is why much of the code below calls game_state()
  // again instead of relying on this register.
  reg(R_S1) = game_state();
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(reg(R_S1) + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(1, player_table_get);
  reg(R_S2) = reg(R_V0);
  reg(R_A0) = field(NOTICE_PANEL_STATE_STAGE);
  // An out-of-range stage still gets its jingle handling and returns 0; the stage itself is left
  // as it is.
  if (reg(R_A0) >= STATE_COUNT) goto jingle_tail;
  // The table holds one 4-byte code address per stage, so stage 5 is read at offset 20. Its order
  // has to agree with the state numbers used by set_state.
  KIT_JUMP(psp_load_u32(QUEST_RESULT_STATE_TABLE + 4 * reg(R_A0)));

  KIT_LABEL(0x08874cb4);  // state 0: the opening pause
  // Counting from 0, the first call makes the sound call, those at 1 to 4 only count, and the one
  // at 5 moves on to state 1, which makes six calls in all.
  if (field(NOTICE_PANEL_STATE_OPENING_FRAMES) == 0) {
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    reg(R_A1) = 4;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(2, voice_channels_op_a);
  } else if (kit::as_signed(field(NOTICE_PANEL_STATE_OPENING_FRAMES)) >= 5) {
    // No call has been made on this branch, so a0 still holds the dispatched stage 0 and the sum
    // is 1.
    set_state(kit::add(reg(R_A0), 1));
  }
  psp_store_u32(reg(R_S0) + NOTICE_PANEL_STATE_OPENING_FRAMES, kit::add(field(NOTICE_PANEL_STATE_OPENING_FRAMES), 1));
  goto jingle_tail;

  KIT_LABEL(0x08874cfc);  // state 1
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(3, voice_toggle);
  next_state();
  goto jingle_tail;

  KIT_LABEL(0x08874d1c);  // state 2
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(4, sound_manager_forward_19552);
  next_state();
  goto jingle_tail;

  KIT_LABEL(0x08874d3c);  // state 3: the quest settled in the game record
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = 1;
  reg(R_A2) = 1;
  KIT_CALL_NOADDR(5, voice_channels_op_b);
  psp_store_u16(reg(R_S1) + GAME_STATE_SETTLE_CLEARED, 0);
  // States 22 and 23 use this as the number of the detail page being shown, so it has to start at
  // 0 before they run.
  psp_store_u8(reg(R_S0) + NOTICE_PANEL_STATE_DETAIL_INDEX, 0);
  KIT_CALL_NOADDR_WITH(6, quest_items_hand_in, reg(R_S0));
  // The same flag bit is tested again further down, where it decides on the item list copy and on
  // the grade bit.
  if ((psp_load_u32(reg(R_S1) + GAME_STATE_FLAGS) & MODE_REWARDS) != 0) {
    KIT_CALL_NOADDR_WITH(7, quest_reward_compute, reg(R_S0));
    KIT_CALL_NOADDR_WITH(8, result_close_mode4, reg(R_S0));
  }
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(9, status_word_bit4_test);
  if (reg(R_V0) != 0) KIT_CALL_NOADDR_WITH(10, result_close_flag10, reg(R_S0));
  // The short mode puts both balances back to the values saved in the panel record, so changes
  // made to them since the save are dropped, including any from the calls above.
  if (psp_load_u8(reg(R_S1) + GAME_STATE_MODE_BYTE) == MODE_SHORT) {
    psp_store_u32(reg(R_S1) + GAME_STATE_BALANCE, psp_load_u32(psp_load_u32(NOTICE_PANEL_STATE_PTR) + NOTICE_PANEL_STATE_SAVED_BALANCE));
    psp_store_u32(reg(R_S1) + GAME_STATE_SECOND_BALANCE, psp_load_u32(psp_load_u32(NOTICE_PANEL_STATE_PTR) + NOTICE_PANEL_STATE_SAVED_SECOND_BALANCE));
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(11, object_word1148_update);
    // The item list is copied only when neither the rewards bit nor the status word test applies;
    // with either one set this step is skipped.
    if ((psp_load_u32(reg(R_S1) + GAME_STATE_FLAGS) & MODE_REWARDS) == 0) {
      reg(R_A0) = reg(R_S1);
      KIT_CALL_NOADDR(12, status_word_bit4_test);
      if (reg(R_V0) == 0) KIT_CALL_NOADDR_WITH(13, player_item_list_save_copy, reg(R_S0));
    }
    // The counter is a single byte, so it stops at 255 instead of wrapping to 0.
    if (psp_load_u8(reg(R_S1) + GAME_STATE_MODE7_CLEARS) < 255) {
      psp_store_u8(reg(R_S1) + GAME_STATE_MODE7_CLEARS, psp_load_u8(reg(R_S1) + GAME_STATE_MODE7_CLEARS) + 1);
    }
    // Goes straight to the unlock notices, passing over the menu screens, the reward pages, the
    // detail pages, the awards and the milestone.
    set_state(27);
    reg(R_A0) = psp_load_u32(SCREEN_FADE_PTR);
    // A fade of one frame, where the other pages use FADE_FRAMES.
    reg(R_A1) = 1;
    reg(R_A2) = FADE_OPEN;
    KIT_CALL_NOADDR(14, screen_fade_start_black);
    KIT_CALL_NOADDR_WITH(15, record_stamp_with_date, game_state(), quest_state() + QUEST_CONTEXT_NOTICE_LIST, LOG_SHORT, quest_id());
    // Returns directly with 0, so the jingle tail does not run on this call, while the caller
    // still sees the sequence as unfinished.
    reg(R_V0) = 0;
    goto step_return;
  }
  KIT_CALL_NOADDR_WITH(16, quest_settlement_step, reg(R_S0));
  reg(R_A0) = quest_state();
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(17, record_mode46_check);
  // Any result other than 1 takes the unranked path: no clear counters, no quest flag and no menu
  // or tally pages. It enters at state 12, so the page setup that state 11 would have done has to
  // be made here.
  if (reg(R_V0) != 1) {
    set_state(12);
    reg(R_A0) = reg(R_S2);
    KIT_CALL_NOADDR(18, pouch_save_copy);
    KIT_CALL_NOADDR_WITH(19, reward_breakdown_init, reg(R_S0));
    // The log entry is written before the final update of the quest state, and the cleared path
    // below keeps the same order.
    KIT_CALL_NOADDR_WITH(20, record_stamp_with_date, game_state(), quest_state() + QUEST_CONTEXT_NOTICE_LIST, LOG_UNRANKED, quest_id());
    KIT_CALL_NOADDR_WITH(21, quest_state_final_update, quest_state());
    goto jingle_tail;
  }
  KIT_CALL_NOADDR_WITH(22, quest_state_kind_switch, quest_state());
  {
    const u32 record = psp_load_u32(quest_state() + QUEST_CONTEXT_RECORD);
    // The level byte is sign-extended because quest_category compares the grade as signed: 0xFF
    // arrives as -1 and counts as a low grade.
    const u32 c = quest_category(psp_load_u16(record + QUEST_DEFINITION_ID), kit::sext8(psp_load_u8(record + QUEST_DEFINITION_LEVEL)));
    // The counters are halfwords, so category 5 lies at offset 10. For NO_CATEGORY this address
    // means nothing; the test on the next line comes first and keeps it from being read.
    const u32 at = reg(R_S1) + GAME_STATE_CATEGORY_CLEARS + 2 * c;
    if (c != NO_CATEGORY && psp_load_u16(at) < CLEAR_COUNT_CAP) psp_store_u16(at, psp_load_u16(at) + 1);
  }
  reg(R_A3) = psp_load_u8(reg(R_S2) + PLAYER_CHARACTER_KIND);
  // The kind stays in a3 and the count in v1 because a3 is also passed on unchanged as the fourth
  // argument of the insert below.
  reg(R_V1) = psp_load_u16(reg(R_S1) + GAME_STATE_KIND_CLEARS + 2 * reg(R_A3));
  if (reg(R_V1) < CLEAR_COUNT_CAP) {
    reg(R_V1) = reg(R_V1) + 1;
    psp_store_u16(reg(R_S1) + GAME_STATE_KIND_CLEARS + 2 * reg(R_A3), reg(R_V1));
    // Each full hundred adds a notice: 299 becomes 300, and t0 carries 3. Because the test sits
    // inside the cap check, a counter resting at 9999 adds no more; the last one comes at 9900
    // with 99.
    if (reg(R_V1) % 100 == 0) {
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = quest_state() + QUEST_CONTEXT_NOTICE_LIST;
      reg(R_A2) = NOTICE_KIND_CLEARS;
      reg(R_T0) = reg(R_V1) / 100;
      KIT_CALL_NOADDR(23, banded_slot_insert);
    }
  }
  reg(R_A0) = reg(R_S1);
  KIT_CALL_NOADDR(24, cleared_quest_count);
  // This count is taken before the quest's own flag is set further down. State 25 counts again and
  // compares, so moving this below the flag calls would hide the rise.
  psp_store_u32(reg(R_S0) + NOTICE_PANEL_STATE_CLEARED_COUNT, reg(R_V0));
  KIT_CALL_NOADDR_WITH(25, result_extra_screen_condition, quest_state());
  if (reg(R_V0) != 0) {
    reg(R_A0) = reg(R_S1);
    KIT_CALL_NOADDR(26, data_lookup_ac_id0);
    reg(R_A1) = reg(R_V0);
    reg(R_A0) = psp_load_u32(GAME_SUB_RECORDS_PTR);
    KIT_CALL_NOADDR(27, game_sub::chance_band_kind_mask_update);
  }
  reg(R_S1) = psp_load_u16(game_state() + GAME_STATE_PLAY_DATA);  // s1: the quest id from here on
  // With bit 0 set, a listed quest gets its flag only if session_flag_or_offline returns nonzero;
  // an unlisted quest gets it regardless. With bit 0 clear the flag is set without these tests,
  // and the grade may be recorded too.
  if ((psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) != 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::sext16(reg(R_S1));
    KIT_CALL_NOADDR(28, quest_id_listed);
    if ((reg(R_V0) & 0xFF) == 1) {
      KIT_CALL_NOADDR_WITH(29, session_flag_or_offline, reg(R_S0));
      // Skips just the flag; the remaining settlement steps below still run.
      if (reg(R_V0) == 0) goto flag_done;
    }
    reg(R_A0) = game_state();
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(30, record_id_flag_set);
  } else {
    reg(R_A0) = game_state();
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(31, record_id_flag_set);
    // The grade bit depends on the rewards bit, the one under which quest_reward_compute ran
    // earlier in this state.
    if ((psp_load_u32(game_state() + GAME_STATE_FLAGS) & MODE_REWARDS) != 0) {
      reg(R_A0) = game_state();
      reg(R_A1) = reg(R_S1);
      reg(R_A2) = field(NOTICE_PANEL_STATE_GRADE);
      KIT_CALL_NOADDR(32, quest_grade_bit_set);
    }
  }
flag_done:
  if ((psp_load_u32(quest_state() + QUEST_CONTEXT_FLAGS) & QS_FLAG_PAIR) != 0) {
    // The collection is a 64-bit mask held in two words. It is merged by OR, so bits already owned
    // stay set and repeating the merge changes nothing.
    psp_store_u32(game_state() + GAME_STATE_COLLECTION_LOW, psp_load_u32(game_state() + GAME_STATE_COLLECTION_LOW) | psp_load_u32(quest_state() + QUEST_CONTEXT_COLLECTION_LOW));
    psp_store_u32(game_state() + GAME_STATE_COLLECTION_HIGH, psp_load_u32(game_state() + GAME_STATE_COLLECTION_HIGH) | psp_load_u32(quest_state() + QUEST_CONTEXT_COLLECTION_HIGH));
  }
  KIT_CALL_NOADDR_WITH(33, quest_state_player_settle, quest_state());
  {
    // Colour 0, 0, 0 with opacity 255 is full black. It is written before the opening fade is
    // started, so no closing fade has to come first.
    const u32 fade = psp_load_u32(SCREEN_FADE_PTR);
    for (u32 i = 0; i < 3; ++i) psp_store_u8(fade + SCREEN_FADE_COLOUR + i, 0);
    psp_store_u8(fade + SCREEN_FADE_OPACITY, 255);
  }
  KIT_CALL_NOADDR_WITH(34, screen_fade_start_black, psp_load_u32(SCREEN_FADE_PTR), FADE_FRAMES, FADE_OPEN);
  // Stays 1 through the menu, tally and payout screens; state 11 puts it back to 0, also when the
  // tally pages were skipped.
  psp_store_u8(game_state() + GAME_STATE_SCREEN_FORM, 1);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  KIT_CALL_NOADDR(35, menu_state_bytes_reset);
  next_state();
  KIT_CALL_NOADDR_WITH(36, record_stamp_with_date, game_state(), quest_state() + QUEST_CONTEXT_NOTICE_LIST, LOG_CLEARED, quest_id());
  KIT_CALL_NOADDR_WITH(37, quest_state_final_update, quest_state());
  goto jingle_tail;

  KIT_LABEL(0x0887535c);  // state 4: the menu screen
  // On finishing, the macro passes s2 to the pouch copy, so s2 must still be the player object
  // loaded at entry.
  QR_MENU_SCREEN(38);

  KIT_LABEL(0x088753b4);  // state 5: the second menu screen, when the quest has one
  // The old screen goes on being drawn until the closing fade ends; without that it would vanish
  // at the first frame of the fade. The code below then runs on a single call.
  if (fade_busy()) {
    KIT_CALL_NOADDR_WITH(42, menu_screen_draw_d, psp_load_u32(MENU_CONTEXT_PTR), 0);
    goto jingle_tail;
  }
  KIT_CALL_NOADDR_WITH(43, result_extra_screen_condition, quest_state());
  // The same condition was asked in state 3. When it fails, state 7 follows at once, and no new
  // fade has been started.
  if (reg(R_V0) == 0) {
    set_state(7);
    goto jingle_tail;
  }
  KIT_CALL_NOADDR_WITH(44, screen_fade_start_black, psp_load_u32(SCREEN_FADE_PTR), FADE_FRAMES, FADE_OPEN);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  KIT_CALL_NOADDR(45, menu_state_reset_with_flag);
  // These three run once, when the screen opens, with the clear ahead of the two draws; state 6
  // then only updates and draws the menu.
  KIT_CALL_NOADDR_WITH(46, quest_reward_list_clear, quest_state());
  KIT_CALL_NOADDR_WITH(47, quest_reward_draw_tallied, quest_state());
  KIT_CALL_NOADDR_WITH(48, quest_reward_draw_by_kind, quest_state());
  next_state();
  goto jingle_tail;

  KIT_LABEL(0x08875464);  // state 6: as state 4
  QR_MENU_SCREEN(49);

  KIT_LABEL(0x088754bc);  // state 7: the reward tally, when the quest has one
  if (fade_busy()) {
    KIT_CALL_NOADDR_WITH(53, menu_screen_draw_d, psp_load_u32(MENU_CONTEXT_PTR), 0);
    goto jingle_tail;
  }
  reg(R_V1) = psp_load_u32(quest_state() + QUEST_CONTEXT_FLAGS);
  // Flags 0x1000000 pass, while 0x1800000 and 0 both skip. The jump to 11 leaves out both the
  // tally and the payout page.
  if ((reg(R_V1) & QS_FLAG_TALLY) == 0 || (reg(R_V1) & QS_FLAG_TALLY_OFF) != 0) {
    set_state(11);
    goto jingle_tail;
  }
  KIT_CALL_NOADDR_WITH(54, screen_fade_start_black, psp_load_u32(SCREEN_FADE_PTR), FADE_FRAMES, FADE_OPEN);
  KIT_CALL_NOADDR_WITH(55, result_page_reset, reg(R_S0));
  next_state();
  goto jingle_tail;

  KIT_LABEL(0x08875558);  // state 8
  QR_PAGE_UPDATE(56, reward_tally_update, QR_FINISHED, reward_tally_draw);

  KIT_LABEL(0x0887559c);  // state 9
  // While the fade runs the macro leaves through the tail, so the next page's setup is reached
  // once, on the first call that finds the fade idle.
  QR_WHILE_BUSY(57, reward_tally_draw);
  KIT_CALL_NOADDR_WITH(58, screen_fade_start_black, psp_load_u32(SCREEN_FADE_PTR), FADE_FRAMES, FADE_OPEN);
  KIT_CALL_NOADDR_WITH(59, reward_payout_init, reg(R_S0));
  next_state();
  goto jingle_tail;

  KIT_LABEL(0x088755fc);  // state 10
  QR_PAGE_UPDATE(60, reward_payout_update, QR_FINISHED, reward_payout_draw);

  KIT_LABEL(0x08875640);  // state 11
  // Also entered from state 7's skip. That path starts no fade, so the busy test fails and the
  // payout page, which was never set up, is not drawn.
  QR_WHILE_BUSY(61, reward_payout_draw);
  KIT_CALL_NOADDR_WITH(62, screen_fade_start_black, psp_load_u32(SCREEN_FADE_PTR), FADE_FRAMES, FADE_OPEN);
  psp_store_u8(game_state() + GAME_STATE_SCREEN_FORM, 0);
  KIT_CALL_NOADDR_WITH(63, reward_breakdown_init, reg(R_S0));
  next_state();
  goto jingle_tail;

  KIT_LABEL(0x088756ac);  // state 12
  QR_PAGE_UPDATE(64, reward_breakdown_update, QR_FINISHED_LOW_BYTE, reward_breakdown_draw);

  KIT_LABEL(0x088756f4);  // state 13
  QR_WHILE_BUSY(65, reward_breakdown_draw);
  // Without handed-in items the value page of state 14 is left out, and its pouch copy with it.
  if (psp_load_u8(reg(R_S0) + NOTICE_PANEL_STATE_HANDED_IN) == 0) {
    set_state(15);
    goto jingle_tail;
  }
  KIT_CALL_NOADDR_WITH(66, screen_fade_start_black, psp_load_u32(SCREEN_FADE_PTR), FADE_FRAMES, FADE_OPEN);
  KIT_CALL_NOADDR_WITH(67, item_value_init, reg(R_S0));
  next_state();
  goto jingle_tail;

  KIT_LABEL(0x08875768);  // state 14
  KIT_CALL_NOADDR_WITH(68, item_value_update, reg(R_S0));
  // Written out instead of using QR_PAGE_UPDATE because the pouch also has to be saved on the call
  // that finishes the page.
  if (QR_FINISHED_LOW_BYTE) {
    reg(R_A0) = reg(R_S2);
    KIT_CALL_NOADDR(69, pouch_save_copy);
    next_state();
    KIT_CALL_NOADDR_WITH(70, screen_fade_start_black, psp_load_u32(SCREEN_FADE_PTR), FADE_FRAMES, FADE_CLOSE);
  }
  KIT_CALL_NOADDR_WITH(71, item_value_draw, reg(R_S0));
  goto jingle_tail;

  KIT_LABEL(0x088757bc);  // state 15
  QR_WHILE_BUSY(72, item_value_draw);
  KIT_CALL_NOADDR_WITH(73, reward_deduction_page_init, reg(R_S0));
  KIT_CALL_NOADDR_WITH(74, screen_fade_start_black, psp_load_u32(SCREEN_FADE_PTR), FADE_FRAMES, FADE_OPEN);
  next_state();
  goto jingle_tail;

  KIT_LABEL(0x08875824);  // state 16
  QR_PAGE_UPDATE(75, reward_deduction_page_update, QR_FINISHED, reward_deduction_page_draw);

  KIT_LABEL(0x08875868);  // state 17
  QR_WHILE_BUSY(76, reward_deduction_page_draw);
  // The same quest flag that made state 3 merge the collection bits decides whether the pair page
  // is shown.
  if ((psp_load_u32(quest_state() + QUEST_CONTEXT_FLAGS) & QS_FLAG_PAIR) == 0) {
    set_state(19);
    goto jingle_tail;
  }
  KIT_CALL_NOADDR_WITH(77, pair_result_init, reg(R_S0));
  KIT_CALL_NOADDR_WITH(78, screen_fade_start_black, psp_load_u32(SCREEN_FADE_PTR), FADE_FRAMES, FADE_OPEN);
  next_state();
  goto jingle_tail;

  KIT_LABEL(0x088758f0);  // state 18
  QR_PAGE_UPDATE(79, pair_result_update, QR_FINISHED, pair_result_draw);

  KIT_LABEL(0x08875934);  // state 19: the level notice, when the level rose
  QR_WHILE_BUSY(80, pair_result_draw);
  // The stored value is kept in s1 because it has to survive the call that works out the highest
  // id.
  reg(R_S1) = psp_load_u8(game_state() + GAME_STATE_OWN_NAME_COLOUR);
  reg(R_A0) = game_state();
  KIT_CALL_NOADDR(81, record_highest_of_eight_ids);
  // Strictly greater is needed: stored 3 against highest 4 opens the notice, while 4 against 4
  // skips it.
  if (reg(R_S1) < (reg(R_V0) & 0xFF)) {
    KIT_CALL_NOADDR_WITH(82, level_notice_init, reg(R_S0));
    KIT_CALL_NOADDR_WITH(83, screen_fade_start_black, psp_load_u32(SCREEN_FADE_PTR), FADE_FRAMES, FADE_OPEN);
    next_state();
    goto jingle_tail;
  }
  set_state(21);
  // This sound request belongs to the skip path; when the notice is shown it is not made here.
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = 0;
  reg(R_A2) = 16;
  reg(R_A3) = 55;
  KIT_CALL_NOADDR(84, sound_request_object_d94);
  goto jingle_tail;

  KIT_LABEL(0x088759e0);  // state 20
  KIT_CALL_NOADDR_WITH(85, timed_notice_update, reg(R_S0));
  // The notice is logged on the single call that finishes the page. The level is worked out again
  // because nothing was kept from state 19's call.
  if (reg(R_V0) != 0) {
    KIT_CALL_NOADDR_WITH(86, screen_fade_start_black, psp_load_u32(SCREEN_FADE_PTR), FADE_FRAMES, FADE_CLOSE);
    reg(R_A0) = game_state();
    KIT_CALL_NOADDR(87, record_highest_of_eight_ids);
    reg(R_A3) = reg(R_V0) & 0xFF;
    reg(R_A0) = game_state();
    reg(R_A1) = quest_state() + QUEST_CONTEXT_NOTICE_LIST;
    reg(R_A2) = NOTICE_LEVEL;
    reg(R_T0) = 0;
    KIT_CALL_NOADDR(88, banded_slot_insert);
    next_state();
  }
  KIT_CALL_NOADDR_WITH(89, timed_notice_draw, reg(R_S0));
  goto jingle_tail;

  KIT_LABEL(0x08875a54);  // state 21: the detail pages, when there are any
  QR_WHILE_BUSY(90, timed_notice_draw);
  // A signed test, so zero and negative counts both skip. State 23 then raises the index from 0 to
  // 1, finds it not below the count and goes on to the awards.
  if (kit::as_signed(field(NOTICE_PANEL_STATE_RESULT_COUNT)) < 1) {
    set_state(23);
    goto jingle_tail;
  }
  KIT_CALL_NOADDR_WITH(91, result_page_timers_init_4, reg(R_S0));
  KIT_CALL_NOADDR_WITH(92, screen_fade_start_black, psp_load_u32(SCREEN_FADE_PTR), FADE_FRAMES, FADE_OPEN);
  next_state();
  goto jingle_tail;

  KIT_LABEL(0x08875ad0);  // state 22: a detail page
  // Passes s1 to the button read, so s1 must still be the GameState. The call that brings the lock
  // to 0 already accepts Cross. If the timeout ends during the jingle, the timer runs on below
  // zero and the page closes on the first call that finds the jingle flag clear.
  QR_TIMED_PAGE(93, result_detail_page_draw, false);

  KIT_LABEL(0x08875bb0);  // state 23: the next detail page, or the award check
  QR_WHILE_BUSY(94, result_detail_page_draw);
  psp_store_u8(reg(R_S0) + NOTICE_PANEL_STATE_DETAIL_INDEX, psp_load_u8(reg(R_S0) + NOTICE_PANEL_STATE_DETAIL_INDEX) + 1);
  // With a count of 3, state 22 shows index 0, this test passes for 1 and 2 and fails at 3, which
  // gives three pages.
  if (kit::as_signed(psp_load_u8(reg(R_S0) + NOTICE_PANEL_STATE_DETAIL_INDEX)) < kit::as_signed(field(NOTICE_PANEL_STATE_RESULT_COUNT))) {
    KIT_CALL_NOADDR_WITH(95, result_page_timers_init_4, reg(R_S0));
    KIT_CALL_NOADDR_WITH(96, screen_fade_start_black, psp_load_u32(SCREEN_FADE_PTR), FADE_FRAMES, FADE_OPEN);
    set_state(22);
    goto jingle_tail;
  }
  KIT_CALL_NOADDR_WITH(97, award_conditions_evaluate, reg(R_S0));
  // The result is 64 bits wide, low word in v0 and high word in v1. Both are stored at once, since
  // the next call may overwrite them.
  psp_store_u32(reg(R_S0) + NOTICE_PANEL_STATE_AWARDS_LOW, reg(R_V0));
  psp_store_u32(reg(R_S0) + NOTICE_PANEL_STATE_AWARDS_HIGH, reg(R_V1));
  // Both halves must be zero to skip; an award in the high word alone still opens the page.
  if (reg(R_V0) == 0 && reg(R_V1) == 0) {
    set_state(25);
    goto jingle_tail;
  }
  KIT_CALL_NOADDR_WITH(98, screen_fade_start_black, psp_load_u32(SCREEN_FADE_PTR), FADE_FRAMES, FADE_OPEN);
  next_state();
  KIT_CALL_NOADDR_WITH(99, award_notice_init, reg(R_S0));
  goto jingle_tail;

  KIT_LABEL(0x08875c8c);  // state 24
  QR_PAGE_UPDATE(100, award_notice_update, QR_FINISHED, award_notice_draw);

  KIT_LABEL(0x08875cd0);  // state 25: the count milestone, when one was reached
  QR_WHILE_BUSY(101, award_notice_draw);
  reg(R_A0) = game_state();
  KIT_CALL_NOADDR(102, cleared_quest_count);
  reg(R_S1) = reg(R_V0);
  // An unchanged count means this quest added nothing to it, so a player who already stands at 70
  // does not get the milestone again.
  if (reg(R_S1) == field(NOTICE_PANEL_STATE_CLEARED_COUNT)) {
    set_state(27);
    goto jingle_tail;
  }
  reg(R_A0) = quest_state();
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(103, record_mode46_check);
  // With a snapshot of 69, a new count of 70 shows the notice; going from 70 to 71 shows none.
  if (reg(R_V0) == 1 && milestone_count(reg(R_S1))) {
    KIT_CALL_NOADDR_WITH(104, milestone_notice_init, reg(R_S0));
    KIT_CALL_NOADDR_WITH(105, screen_fade_start_black, psp_load_u32(SCREEN_FADE_PTR), FADE_FRAMES, FADE_OPEN);
    next_state();
    goto jingle_tail;
  }
  set_state(27);
  goto jingle_tail;

  KIT_LABEL(0x08875dc8);  // state 26
  QR_PAGE_UPDATE(106, milestone_notice_update, QR_FINISHED, milestone_notice_draw);

  KIT_LABEL(0x08875e0c);  // state 27: the unlock notices, when any are pending
  // State 27 is reached from the milestone page, from both skips of state 25 and from the short
  // mode of state 3, and the last of these has its one-frame fade started.
  QR_WHILE_BUSY(107, milestone_notice_draw);
  KIT_CALL_NOADDR_WITH(108, unlock_any_pending, reg(R_S0));
  if (reg(R_V0) == 0) {
    set_state(29);
    goto jingle_tail;
  }
  KIT_CALL_NOADDR_WITH(109, screen_fade_start_black, psp_load_u32(SCREEN_FADE_PTR), FADE_FRAMES, FADE_OPEN);
  KIT_CALL_NOADDR_WITH(110, result_page_timers_init, reg(R_S0));
  next_state();
  goto jingle_tail;

  KIT_LABEL(0x08875e8c);  // state 28: an unlock notice page
  QR_TIMED_PAGE(111, unlock_notice_page_draw, false);

  KIT_LABEL(0x08875f6c);  // state 29: the shown conditions recorded, two per page
  // This comes before s1 and s2 are reused; the busy path needs nothing but s0.
  if (fade_busy()) goto unlock_page_busy;
  // From here to the end of this call s1 and s2 no longer hold the GameState and the player; the
  // next call loads them again.
  reg(R_S1) = 0;  // the condition
  reg(R_S2) = 0;  // the conditions recorded
  KIT_LABEL(0x08875fa4);  // the condition loop
unlock_loop:
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(112, unlock_condition_met);
  if (reg(R_V0) != 0) {
    // Condition 3 sets bit 0x8. Earlier bits are kept by the OR.
    psp_store_u32(game_state() + GAME_STATE_RANK_UNLOCKS, psp_load_u32(game_state() + GAME_STATE_RANK_UNLOCKS) | kit::sll(1, reg(R_S1)));
    reg(R_S2) = reg(R_S2) + 1;
  }
  // Stops after the second recorded condition. If 3, 8 and 20 are met, this pass sets 0x108 and
  // ends at 8, and 20 is left for a later page.
  if (kit::as_signed(reg(R_S2)) < kit::as_signed(UNLOCKS_PER_PAGE)) {
    reg(R_S1) = reg(R_S1) + 1;
    if (kit::as_signed(reg(R_S1)) < kit::as_signed(UNLOCK_CONDITIONS)) goto unlock_loop;
  }
  // Asked after the bits are written. A nonzero answer goes back to state 28 for another page, so
  // 28 and 29 alternate until nothing is pending.
  KIT_CALL_NOADDR_WITH(113, unlock_any_pending, reg(R_S0));
  if (reg(R_V0) != 0) {
    KIT_CALL_NOADDR_WITH(114, screen_fade_start_black, psp_load_u32(SCREEN_FADE_PTR), FADE_FRAMES, FADE_OPEN);
    KIT_CALL_NOADDR_WITH(115, result_page_timers_init, reg(R_S0));
    set_state(28);
    goto jingle_tail;
  }
  KIT_CALL_NOADDR_WITH(116, result_list_any_shown, reg(R_S0));
  if (reg(R_V0) == 0) {
    set_state(31);
    goto jingle_tail;
  }
  KIT_CALL_NOADDR_WITH(117, result_page_timers_init_3, reg(R_S0));
  next_state();
  KIT_CALL_NOADDR_WITH(118, screen_fade_start_black, psp_load_u32(SCREEN_FADE_PTR), FADE_FRAMES, FADE_OPEN);
  goto jingle_tail;
unlock_page_busy:
  KIT_LABEL(0x08876084);  // the unlock notice page drawn while the fade runs
  KIT_CALL_NOADDR_WITH(119, unlock_notice_page_draw, reg(R_S0));
  goto jingle_tail;

  KIT_LABEL(0x08876094);  // state 30: the result list page
  // Flipping bit 0 of the timeout at each blink moves it by one: 100 becomes 101 and 101 becomes
  // 100, and the normal decrement follows. Over time the length of the page hardly changes, but
  // the parity does.
  QR_TIMED_PAGE(120, result_list_page_draw, true);

  KIT_LABEL(0x08876180);  // state 31: the flag notice page, shown once
  QR_WHILE_BUSY(121, result_list_page_draw);
  // The shown bit lives in the GameState, so it outlasts this sequence and the page is not offered
  // again.
  if ((psp_load_u8(game_state() + GAME_STATE_MAKE_NOTICES) & FLAG_PAGE_SHOWN) != 0) {
    set_state(33);
    goto jingle_tail;
  }
  reg(R_A0) = game_state();
  reg(R_A1) = FLAG_PAGE_ID;
  KIT_CALL_NOADDR(122, record_id_flag_test);
  if (reg(R_V0) == 0) {
    set_state(33);
    goto jingle_tail;
  }
  KIT_CALL_NOADDR_WITH(123, result_page_timers_init_2, reg(R_S0));
  next_state();
  KIT_CALL_NOADDR_WITH(124, screen_fade_start_black, psp_load_u32(SCREEN_FADE_PTR), FADE_FRAMES, FADE_OPEN);
  goto jingle_tail;

  KIT_LABEL(0x08876228);  // state 32: the flag notice page
  QR_TIMED_PAGE(125, flag_notice_page_draw, false);

  KIT_LABEL(0x08876308);  // state 33
  QR_WHILE_BUSY(126, flag_notice_page_draw);
  // Also reached from both skips of state 31, so the id flag is tested again. If it is not set,
  // the shown bit stays clear and the page can still appear after a later quest.
  if ((psp_load_u8(game_state() + GAME_STATE_MAKE_NOTICES) & FLAG_PAGE_SHOWN) == 0) {
    reg(R_A0) = game_state();
    reg(R_A1) = FLAG_PAGE_ID;
    KIT_CALL_NOADDR(127, record_id_flag_test);
    if (reg(R_V0) != 0) psp_store_u8(game_state() + GAME_STATE_MAKE_NOTICES, psp_load_u8(game_state() + GAME_STATE_MAKE_NOTICES) | FLAG_PAGE_SHOWN);
  }
  set_state(34);
  goto jingle_tail;

  KIT_LABEL(0x088763a4);  // state 34: the listed entries marked, the closing delay started
  // There is no page left to draw here, so the wait goes to the tail without a draw call.
  if (fade_busy()) goto jingle_tail;
  reg(R_S1) = 0;  // the entry
  KIT_LABEL(0x088763d8);  // the entry loop
  for (; kit::as_signed(reg(R_S1)) < kit::as_signed(LISTED_ENTRIES); reg(R_S1) = reg(R_S1) + 1) {
    reg(R_A0) = reg(R_S0);
    // Entries 0 to 60 fit in a signed byte, so the extension leaves them unchanged; past 127 they
    // would turn negative.
    reg(R_A1) = kit::sext8(reg(R_S1));
    KIT_CALL_NOADDR(128, result_list_entry_shown);
    if (reg(R_V0) == 0) continue;
    reg(R_A0) = game_state();
    reg(R_A1) = kit::sext8(reg(R_S1));
    KIT_CALL_NOADDR(129, class_word_get);
    reg(R_A1) = reg(R_V0);
    reg(R_A0) = game_state();
    KIT_CALL_NOADDR(130, record_bit_set_6ade8);
    // The word is fetched a second time because v0 does not survive the bit-set call. Each shown
    // entry is thus set in one record and cleared in the other.
    reg(R_A0) = game_state();
    reg(R_A1) = kit::sext8(reg(R_S1));
    KIT_CALL_NOADDR(131, class_word_get);
    reg(R_A1) = reg(R_V0);
    reg(R_A0) = game_state();
    KIT_CALL_NOADDR(132, record_bit_clear_6adf0);
  }
  // Both quest flags must be clear and the gain at least 5000. With 12000 saved, a balance of
  // 17000 sets the flag and 16999 does not; a loss is negative in the signed comparison and never
  // counts.
  if ((psp_load_u32(quest_state() + QUEST_CONTEXT_FLAGS) & (QS_FLAG_TALLY | QS_FLAG_PAIR)) == 0 &&
      kit::as_signed(kit::sub(psp_load_u32(game_state() + GAME_STATE_SECOND_BALANCE), field(NOTICE_PANEL_STATE_SAVED_SECOND_BALANCE))) >=
          kit::as_signed(GAIN_FLAG_AMOUNT)) {
    reg(R_A0) = game_state();
    reg(R_A1) = GAIN_FLAG;
    KIT_CALL_NOADDR(133, progress_flag_set);
  }
  next_state();
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = 16;
  KIT_CALL_NOADDR(134, sound_entry_set_pair_twice);
  // Reuses the field that served the timed pages as their lock, which is free now that no page
  // follows.
  psp_store_u16(reg(R_S0) + NOTICE_PANEL_STATE_DELAY, CLOSING_DELAY);
  goto jingle_tail;

  KIT_LABEL(0x088764b0);  // state 35: the closing delay
  psp_store_u16(reg(R_S0) + NOTICE_PANEL_STATE_DELAY, kit::sub(field16(NOTICE_PANEL_STATE_DELAY), 1));
  if (kit::as_signed(field16(NOTICE_PANEL_STATE_DELAY)) > 0) goto jingle_tail;
  KIT_CALL_NOADDR_WITH(135, result_milestone_log_update, reg(R_S0));
  // Puts the stage back to 0 so that the next quest's sequence begins at the opening pause.
  set_state(0);
  reg(R_V0) = 1;
  goto step_return;

jingle_tail:
  KIT_LABEL(0x088764dc);  // the pages' jingle, once per call
  // A nonzero BUSY keeps the jingle going, and each call takes one step. With a sound delay of 2,
  // two calls count down, the third starts the sound, and the following ones poll until it has
  // ended.
  reg(R_V0) = psp_load_u8(reg(R_S0) + NOTICE_PANEL_STATE_BUSY);
  KIT_LABEL(0x088764e0);
  if (reg(R_V0) == 0) goto tail_done;
  if (psp_load_u8(reg(R_S0) + NOTICE_PANEL_STATE_SOUND_DELAY) != 0) {
    psp_store_u8(reg(R_S0) + NOTICE_PANEL_STATE_SOUND_DELAY, psp_load_u8(reg(R_S0) + NOTICE_PANEL_STATE_SOUND_DELAY) - 1);
    goto tail_done;
  }
  // The started mark keeps the sound from being requested again on each frame while it plays.
  if (psp_load_u8(reg(R_S0) + NOTICE_PANEL_STATE_SOUND_STARTED) == 0) {
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    reg(R_A1) = JINGLE_CATEGORY;
    reg(R_A2) = JINGLE_SOUND;
    KIT_CALL_NOADDR(136, sound_play_by_category);
    psp_store_u8(reg(R_S0) + NOTICE_PANEL_STATE_SOUND_STARTED, 1);
    goto tail_done;
  }
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = JINGLE_CATEGORY;
  KIT_CALL_NOADDR(137, sound_jingle_playing);
  if (reg(R_V0) != 0) goto tail_done;
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = 0;
  reg(R_A2) = 16;
  reg(R_A3) = 127;
  KIT_CALL_NOADDR(138, sound_request_object_d94);
  // Clearing this lets the timed pages close, since they refuse to while it is nonzero.
  psp_store_u8(reg(R_S0) + NOTICE_PANEL_STATE_BUSY, 0);
tail_done:
  // Overwrites whatever the state's last call left in v0, which the caller could otherwise take
  // for the end of the sequence.
  reg(R_V0) = 0;
step_return:
  KIT_LABEL(0x0887655c);  // quest_result_step_return
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
