// The reward breakdown page of the result sequence: a base amount, a bonus and the total paid
// into the GameState's second counter, its rows revealed one after another, counted one unit a
// frame, closed by confirm or a two-minute countdown.
#include "game/kit/prelude.h"

#include "game/eboot/menu_screens/menu_text.h"
#include "game/eboot/menu_screens_a/notice_text.h"
#include "game/eboot/menu_screens_a/page_steps.h"
#include "game/eboot/menu_screens_a/quest_tally.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/notice_panel_state.h"
#include "game_records/eboot/quest_context.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 DOUBLED_BY = 49;                 // the local player's list entry that doubles the base
constexpr u32 RESULT_PAGE_COUNTDOWN_FRAMES = 3600;
constexpr u32 SOUND_REVEAL_2 = 17;

// Message id halfwords.

u32 quest_state() { return psp_load_u32(PLAY_STATE_PTR); }
u32 menu_context() { return psp_load_u32(MENU_CONTEXT_PTR); }
bool network_play() { return (psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) != 0; }
u32 s16_at(u32 address) { return kit::sext16(psp_load_u16(address)); }
u32 bonus() { return psp_load_u32(psp_load_u32(quest_state() + QUEST_CONTEXT_RECORD) + 4); }  // raw: the quest definition's bonus word, which no row names yet

}  // namespace

// v0 = player_save_list_contains(the local player, 49).
#define BREAKDOWN_DOUBLED(N)                                          \
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);                       \
  reg(R_A1) = psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX);    \
  KIT_CALL_NOADDR(N##0, player_table_get);                            \
  reg(R_A0) = reg(R_V0);                                              \
  reg(R_A1) = DOUBLED_BY;                                             \
  KIT_CALL_NOADDR(N##1, player_save_list_contains)

// 0x088765c0 reward_breakdown_init: opens the page (state 0, countdown 3600, delay 10) with the
// amount to pay +20: 0 unless record_mode46_check answers 1; then the base amount (doubled by the
// local player's entry 49) plus twice the bonus unless network play's session flag says no.
// 16-byte frame: s0 +8 (a0), ra +12.
constexpr kit::frame_layout REWARD_BREAKDOWN_INIT_FRAME{16, {{R_S0, 8}, {R_RA, 12}}};
KIT_BODY(reward_breakdown_init) {
  KIT_BEGIN(reward_breakdown_init);
  KIT_FRAME_OPEN(REWARD_BREAKDOWN_INIT_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u16(reg(R_S0) + NOTICE_PANEL_STATE_STEP, 0);
  psp_store_u16(reg(R_S0) + NOTICE_PANEL_STATE_CLEARED, 0);
  psp_store_u16(reg(R_S0) + NOTICE_PANEL_STATE_COUNTDOWN, RESULT_PAGE_COUNTDOWN_FRAMES);
  psp_store_u32(reg(R_S0) + NOTICE_PANEL_STATE_SHOWN, 0);
  psp_store_u16(reg(R_S0) + NOTICE_PANEL_STATE_DELAY, NOTICE_PANEL_STATE_DELAY_FRAMES);
  KIT_CALL_NOADDR_WITH(1, record_mode46_check, quest_state(), 1);
  if (reg(R_V0) != 1) goto out;
  BREAKDOWN_DOUBLED(2);
  psp_store_u32(reg(R_S0) + NOTICE_PANEL_STATE_SHOWN,
                reg(R_V0) == 0 ? psp_load_u32(quest_state() + QUEST_CONTEXT_BASE_AMOUNT)
                               : kit::mul(psp_load_u32(quest_state() + QUEST_CONTEXT_BASE_AMOUNT), 2));
  if (network_play()) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, offline_or_session_flag_test);
    if ((reg(R_V0) & 0xFF) != 1) goto out;
  }
  psp_store_u32(reg(R_S0) + NOTICE_PANEL_STATE_SHOWN,
                kit::add(psp_load_u32(reg(R_S0) + NOTICE_PANEL_STATE_SHOWN), kit::mul(bonus(), 2)));
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08876710 reward_breakdown_update: one frame of the page; v0 = 1 in the frame it closes. The
// state +164 below 7 picks its step through the table at 0x089317c4: reveal steps with sound 16
// (0x08876778), 17 (0x088767d8, 0x08876838) and 19 (0x08876898), a silent step (0x088768f8), the
// count into the GameState's second counter (0x0887692c) and the confirm step (0x08876a38);
// 0x08876a94 answers 0 and 0x08876a98 is the common return. 32-byte frame: the sound's stack
// word +0, s0 +24 (a0), ra +28.
constexpr kit::frame_layout REWARD_BREAKDOWN_UPDATE_FRAME{32, {{R_S0, 24}, {R_RA, 28}}};
KIT_ENTRIES(reward_breakdown_update, inner(0x08876778), inner(0x088767d8), inner(0x08876838), inner(0x08876898),
            inner(0x088768f8), inner(0x0887692c), inner(0x08876a38), inner(0x08876a94), inner(0x08876a98));
KIT_BODY(reward_breakdown_update) {
  KIT_BEGIN(reward_breakdown_update);
  KIT_FRAME_OPEN(REWARD_BREAKDOWN_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  PAGE_COUNTDOWN_TICK;
  if (s16_at(reg(R_S0) + NOTICE_PANEL_STATE_STEP) >= 7) goto answer_no;
  KIT_JUMP(psp_load_u32(REWARD_BREAKDOWN_UPDATE_STATES + 4 * s16_at(reg(R_S0) + NOTICE_PANEL_STATE_STEP)));

  KIT_LABEL(0x08876778);
  PAGE_REVEAL(1, PAGE_SOUND_LINE, 0x7FFFFFFF, answer_no, answer_no);
  KIT_LABEL(0x088767d8);
  PAGE_REVEAL(2, SOUND_REVEAL_2, 0x7FFFFFFF, answer_no, answer_no);
  KIT_LABEL(0x08876838);
  PAGE_REVEAL(3, SOUND_REVEAL_2, 0x7FFFFFFF, answer_no, answer_no);
  KIT_LABEL(0x08876898);
  PAGE_REVEAL(4, MENU_SOUND_DONE, 0x7FFFFFFF, answer_no, answer_no);

  KIT_LABEL(0x088768f8);  // the silent step before the count
  psp_store_u16(reg(R_S0) + NOTICE_PANEL_STATE_DELAY, kit::sub(s16_at(reg(R_S0) + NOTICE_PANEL_STATE_DELAY), 1));
  if (kit::as_signed(s16_at(reg(R_S0) + NOTICE_PANEL_STATE_DELAY)) < 0) {
    psp_store_u16(reg(R_S0) + NOTICE_PANEL_STATE_STEP, kit::add(s16_at(reg(R_S0) + NOTICE_PANEL_STATE_STEP), 1));
    psp_store_u16(reg(R_S0) + NOTICE_PANEL_STATE_DELAY, NOTICE_PANEL_STATE_DELAY_FRAMES);
    psp_store_u16(reg(R_S0) + NOTICE_PANEL_STATE_SOUND_ON, 0);
  }
  goto answer_no;

  KIT_LABEL(0x0887692c);  // the count, one unit a frame or the rest at once with confirm
  if (psp_load_u32(reg(R_S0) + NOTICE_PANEL_STATE_SHOWN) == 0) {
    PAGE_COUNT_ENDS(5);
    goto answer_no;
  }
  PAGE_COUNTING_SOUND(6);
  reg(R_A0) = game_state();
  if ((psp_load_u32(PAD_PRESSED_WORD) & PAD_CROSS) != 0) {
    reg(R_A1) = psp_load_u32(reg(R_S0) + NOTICE_PANEL_STATE_SHOWN);
    KIT_CALL_NOADDR(7, balance_add_clamped);
    psp_store_u32(reg(R_S0) + NOTICE_PANEL_STATE_SHOWN, 0);
  } else {
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(8, balance_add_clamped);
    psp_store_u32(reg(R_S0) + NOTICE_PANEL_STATE_SHOWN, kit::sub(psp_load_u32(reg(R_S0) + NOTICE_PANEL_STATE_SHOWN), 1));
  }
  goto answer_no;

  KIT_LABEL(0x08876a38);  // the confirm step
  PAGE_CONFIRM(9, answer_no);
  goto out;

answer_no:
  KIT_LABEL(0x08876a94);
  reg(R_V0) = 0;
out:
  KIT_LABEL(0x08876a98);  // the common return
  KIT_FRAME_RETURN();
  KIT_END();
}

// A labelled amount row at y (s16 at `y_at`): the label ending at 244, the amount from 244 in
// the format of message `format`; the amount lives in s1 across the lookups. The last call
// resumes at the next step (site `site`).
#define BREAKDOWN_ROW(N, site, y_at, label, format)                 \
  NOTICE_LABEL(N##0, NOTICE_LABEL_END_X, s16_at(y_at), label);      \
  KIT_CALL_NOADDR_WITH(N##1, game_task::data_block_entry_lookup, psp_load_u32(MESSAGE_BLOCK_PTR), psp_load_u16(format));                                     \
  reg(R_T0) = reg(R_S1);                                            \
  reg(R_A3) = reg(R_V0);                                            \
  reg(R_A1) = NOTICE_LABEL_END_X;                                   \
  reg(R_A2) = s16_at(y_at);                                         \
  reg(R_A0) = text_system();                                        \
  KIT_CALL(site, text_printf)

// 0x08876aa8 reward_breakdown_draw: the page, drawn from the step that the state +164 (below 7,
// unsigned) picks through the table at 0x089317e0, else from the first: the prompt (0x08876b78),
// the total (0x08876bdc), the bonus (0x08876c3c), the base (0x08876d18), the titles
// (0x08876ddc), the countdown (0x08876e70), then the name and the second counter. The bonus and
// base rows are worked out again from the QuestState each frame. 304-byte frame: s0 +0 (the
// language), s1 +4 (a row's amount), s2 +8 (a0), ra +12, the name offsets at +16 (copied at
// 0x08876edc), the prompt offsets at +32 (copied at 0x08876b24), the text buffer at +48.
constexpr kit::frame_layout REWARD_BREAKDOWN_DRAW_FRAME{304, {{R_S0, 0}, {R_S1, 4}, {R_S2, 8}, {R_RA, 12}}};
KIT_ENTRIES(reward_breakdown_draw, inner(0x08876b24), inner(0x08876b78), inner(0x08876bdc), inner(0x08876c3c),
            inner(0x08876d18), inner(0x08876ddc), inner(0x08876e70), inner(0x08876edc));
KIT_BODY(reward_breakdown_draw) {
  KIT_BEGIN(reward_breakdown_draw);
  KIT_FRAME_OPEN(REWARD_BREAKDOWN_DRAW_FRAME);
  reg(R_S2) = reg(R_A0);
  psp_store_u8(menu_context() + MENU_CONTEXT_DRAW_LAYER, NOTICE_DRAW_LAYER);
  reg(R_A0) = text_system();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, text_set_layer);
  reg(R_A0) = menu_context();
  KIT_CALL_NOADDR(2, ui_emit_2d_state);
  reg(R_A0) = reg(R_S2);
  KIT_CALL_NOADDR(3, result_panels_draw);
  KIT_CALL_NOADDR_WITH(4, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
  KIT_CALL_NOADDR_WITH(5, text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), 16, 16);
  reg(R_S0) = psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_LANGUAGE);
  reg(R_A0) = reg(R_SP) + 32;
  reg(R_A1) = REWARD_BREAKDOWN_PROMPT_OFFSETS;
  reg(R_V1) = 7;
  KIT_LABEL(0x08876b24);  // the prompt offsets copied
  for (; reg(R_V1) != 0; reg(R_V1) = reg(R_V1) - 1, reg(R_A0) = reg(R_A0) + 2, reg(R_A1) = reg(R_A1) + 2) {
    psp_store_u16(reg(R_A0), psp_load_u16(reg(R_A1)));
  }
  if (psp_load_u16(reg(R_S2) + NOTICE_PANEL_STATE_STEP) < 7) {
    KIT_JUMP(psp_load_u32(REWARD_BREAKDOWN_DRAW_STATES + 4 * psp_load_u16(reg(R_S2) + NOTICE_PANEL_STATE_STEP)));
  }
  KIT_LABEL(0x08876b78);  // the prompt
  reg(R_A0) = menu_context();
  reg(R_A1) = kit::sext16(kit::add(s16_at(reg(R_SP) + 32 + 2 * reg(R_S0)), 28));
  reg(R_A2) = 240;
  reg(R_A3) = 51;
  KIT_CALL_NOADDR(6, ui_sprite_draw);
  KIT_CALL_NOADDR_WITH(7, text_set_position, psp_load_u32(TEXT_SYSTEM_PTR), kit::add(s16_at(reg(R_SP) + 32 + 2 * reg(R_S0)), 48), 242);
  KIT_CALL_NOADDR_WITH(8, game_task::data_block_entry_lookup, psp_load_u32(MESSAGE_BLOCK_PTR), psp_load_u16(MSG_PROMPT));
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = text_system();
  KIT_CALL(0x08876bd4, text_printf_layout_noxy);  // resumes at the total, 0x08876bdc
  reg(R_S1) = psp_load_u32(reg(R_S2) + NOTICE_PANEL_STATE_SHOWN);
  BREAKDOWN_ROW(9, 0x08876c34, TOTAL_Y, REWARD_BREAKDOWN_MSG_TOTAL, MSG_AMOUNT_FORMAT);  // resumes at 0x08876c3c
  reg(R_S1) = 0;
  KIT_CALL_NOADDR_WITH(20, record_mode46_check, quest_state(), 1);
  if (reg(R_V0) == 1) {
    if (!network_play()) {
      reg(R_S1) = bonus();
    } else {
      reg(R_A0) = reg(R_S2);
      KIT_CALL_NOADDR(21, offline_or_session_flag_test);
      if ((reg(R_V0) & 0xFF) == 1) reg(R_S1) = bonus();
    }
  }
  BREAKDOWN_ROW(22, 0x08876d10, BONUS_Y, MSG_BONUS, MSG_BONUS_FORMAT);  // resumes at 0x08876d18
  reg(R_S1) = 0;
  KIT_CALL_NOADDR_WITH(23, record_mode46_check, quest_state(), 1);
  if (reg(R_V0) == 1) {
    BREAKDOWN_DOUBLED(24);
    reg(R_S1) = reg(R_V0) == 0 ? psp_load_u32(quest_state() + QUEST_CONTEXT_BASE_AMOUNT)
                               : kit::mul(psp_load_u32(quest_state() + QUEST_CONTEXT_BASE_AMOUNT), 2);
  }
  BREAKDOWN_ROW(25, 0x08876dd4, REWARD_BREAKDOWN_BASE_Y, REWARD_BREAKDOWN_MSG_BASE, MSG_AMOUNT_FORMAT);  // resumes at 0x08876ddc
  KIT_CALL_NOADDR_WITH(26, record_mode46_check, quest_state(), 1);
  if (reg(R_V0) == 1) {
    KIT_CALL_NOADDR_WITH(27, game_task::data_block_entry_lookup, psp_load_u32(MESSAGE_BLOCK_PTR), psp_load_u16(NOTICE_MSG_TITLE_RANKED));
  } else {
    KIT_CALL_NOADDR_WITH(28, game_task::data_block_entry_lookup, psp_load_u32(MESSAGE_BLOCK_PTR), psp_load_u16(NOTICE_MSG_TITLE_OTHER));
  }
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = reg(R_SP) + 48;
  KIT_CALL_NOADDR(29, sprintf);
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = 48;
  reg(R_A2) = reg(R_SP) + 48;
  KIT_CALL_NOADDR(30, text_draw_centered);
  reg(R_A0) = quest_state();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(31, indexed_table_ptr_or_overlay_call);
  reg(R_A2) = reg(R_V0);
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = s16_at(REWARD_BREAKDOWN_TITLE_Y);
  KIT_CALL(0x08876e68, text_draw_centered);  // resumes at the countdown, 0x08876e70
  KIT_CALL_NOADDR_WITH(32, text_set_position, psp_load_u32(TEXT_SYSTEM_PTR), 252, 242);
  KIT_CALL_NOADDR_WITH(33, game_task::data_block_entry_lookup, psp_load_u32(MESSAGE_BLOCK_PTR), psp_load_u16(NOTICE_MSG_PAGE_COUNTDOWN));
  reg(R_A1) = reg(R_V0);
  reg(R_A2) = static_cast<u32>(kit::as_signed(s16_at(reg(R_S2) + NOTICE_PANEL_STATE_COUNTDOWN)) / 30);
  reg(R_A0) = text_system();
  KIT_CALL_NOADDR(34, text_printf_layout_noxy);
  reg(R_A0) = reg(R_SP) + 16;
  reg(R_A1) = REWARD_BREAKDOWN_NAME_OFFSETS;
  reg(R_V1) = 7;
  KIT_LABEL(0x08876edc);  // the name offsets copied
  for (; reg(R_V1) != 0; reg(R_V1) = reg(R_V1) - 1, reg(R_A0) = reg(R_A0) + 2, reg(R_A1) = reg(R_A1) + 2) {
    psp_store_u16(reg(R_A0), psp_load_u16(reg(R_A1)));
  }
  reg(R_S1) = kit::add(NOTICE_LABEL_END_X, s16_at(reg(R_SP) + 16 + 2 * reg(R_S0)));
  NOTICE_LABEL(35, reg(R_S1), 15, NOTICE_MSG_NAME_LABEL);
  reg(R_A0) = text_system();
  reg(R_A1) = kit::sext16(reg(R_S1));
  reg(R_A2) = 15;
  reg(R_A3) = game_state() + GAME_STATE_CHARACTER;
  KIT_CALL_NOADDR(36, text_put_wide_at);
  NOTICE_LABEL(37, NOTICE_LABEL_END_X, 178, MSG_FIRST_COUNTER);
  KIT_CALL_NOADDR_WITH(38, game_task::data_block_entry_lookup, psp_load_u32(MESSAGE_BLOCK_PTR), psp_load_u16(MSG_AMOUNT_FORMAT));
  KIT_CALL_NOADDR_WITH(39, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), NOTICE_LABEL_END_X, 178, reg(R_V0), psp_load_u32(game_state() + GAME_STATE_BALANCE));
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef BREAKDOWN_ROW
#undef BREAKDOWN_DOUBLED

}  // namespace game::eboot
