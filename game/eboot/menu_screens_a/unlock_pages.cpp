// The 27 unlock conditions of the result sequence, each announced once (the GameState's unlock
// mask remembers it), and the unlock notice page that lists the newly met ones, two a page.
#include "game/kit/prelude.h"

#include "game/eboot/menu_screens/menu_text.h"
#include "game/eboot/menu_screens_a/notice_text.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/notice_panel_state.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 UNLOCK_CONDITIONS = 27;

// The title group of a condition: 0-9, 10-14, 15-18, 19-26.
u32 unlock_group(u32 condition) { return condition < 10 ? 0 : condition < 15 ? 1 : condition < 19 ? 2 : 3; }

}  // namespace

// A condition of the current activity id.
#define UNLOCK_QUEST(LABEL, quest)                                                  \
  KIT_LABEL(LABEL);                                                                 \
  reg(R_V0) = psp_load_u16(game_state() + GAME_STATE_PLAY_DATA) == (quest) ? 1 : 0; \
  goto out

// group_tally_sum(N) non-zero, then both grade records R and R + 1 found.
#define UNLOCK_COUNT_AND_RECORDS(N, LABEL, count, record)   \
  KIT_LABEL(LABEL);                                         \
  reg(R_A0) = game_state();                                 \
  reg(R_A1) = (count);                                      \
  KIT_CALL_NOADDR(N##0, group_tally_sum);                   \
  if ((reg(R_V0) & 0xFFFF) == 0) goto fails;                \
  reg(R_A0) = game_state();                                 \
  reg(R_A1) = (record);                                     \
  KIT_CALL_NOADDR(N##1, id_grid_any_bit);                   \
  if (reg(R_V0) == 0) goto fails;                           \
  reg(R_A0) = game_state();                                 \
  reg(R_A1) = (record) + 1;                                 \
  KIT_CALL_NOADDR(N##2, id_grid_any_bit);                   \
  if (reg(R_V0) == 0) goto fails;                           \
  reg(R_V0) = 1;                                            \
  goto out

// record_id_flag_test(flag) non-zero, then the count F(N) at least `least` (its low halfword).
#define UNLOCK_FLAG_AND_COUNT(N, LABEL, flag, F, count, least) \
  KIT_LABEL(LABEL);                                            \
  reg(R_A0) = game_state();                                    \
  reg(R_A1) = (flag);                                          \
  KIT_CALL_NOADDR(N##0, record_id_flag_test);                  \
  if (reg(R_V0) == 0) goto fails;                              \
  reg(R_A0) = game_state();                                    \
  reg(R_A1) = (count);                                         \
  KIT_CALL_NOADDR(N##1, F);                                    \
  if ((reg(R_V0) & 0xFFFF) < (least)) goto fails;              \
  reg(R_V0) = 1;                                               \
  goto out

// record_id_flag_test(flag) non-zero.
#define UNLOCK_FLAG(N, LABEL, flag)                \
  KIT_LABEL(LABEL);                                \
  reg(R_A0) = game_state();                        \
  reg(R_A1) = (flag);                              \
  KIT_CALL_NOADDR(N, record_id_flag_test);         \
  reg(R_V0) = reg(R_V0) != 0 ? 1 : 0;              \
  goto out

// 0x088785cc unlock_condition_met: a1 a condition; v0 = 1 when its bit of the unlock mask is
// clear and the condition holds (a0 is not read). Conditions 27 and above, negative ones
// included, answer 0. The case for a condition comes from the table at 0x0893182c: ten activity
// ids, five tally-and-grade tests, four flag-and-count tests and eight flags; a failing test ends
// at 0x08878b4c, every case returns through 0x08878b50. 16-byte frame: s0 +8 (a1), ra +12.
constexpr kit::frame_layout UNLOCK_CONDITION_MET_FRAME{16, {{R_S0, 8}, {R_RA, 12}}};
KIT_ENTRIES(unlock_condition_met, inner(0x08878618), inner(0x08878640), inner(0x08878668), inner(0x08878690),
            inner(0x088786b8), inner(0x088786e0), inner(0x08878708), inner(0x08878730), inner(0x08878758),
            inner(0x08878780), inner(0x088787a8), inner(0x088787fc), inner(0x08878850), inner(0x088788a4),
            inner(0x088788f8), inner(0x0887894c), inner(0x0887898c), inner(0x088789cc), inner(0x08878a0c),
            inner(0x08878a4c), inner(0x08878a6c), inner(0x08878a8c), inner(0x08878aac), inner(0x08878acc),
            inner(0x08878aec), inner(0x08878b0c), inner(0x08878b2c), inner(0x08878b4c), inner(0x08878b50));
KIT_BODY(unlock_condition_met) {
  KIT_BEGIN(unlock_condition_met);
  KIT_FRAME_OPEN(UNLOCK_CONDITION_MET_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_A0) = game_state();
  KIT_CALL_NOADDR(1, grid_flag_word_test);
  if (reg(R_V0) != 0) goto fails;
  if (reg(R_S0) >= UNLOCK_CONDITIONS) goto fails;
  KIT_JUMP(psp_load_u32(UNLOCK_CASES + 4 * reg(R_S0)));

  UNLOCK_QUEST(0x08878618, 10110);
  UNLOCK_QUEST(0x08878640, 10111);
  UNLOCK_QUEST(0x08878668, 10203);
  UNLOCK_QUEST(0x08878690, 10210);
  UNLOCK_QUEST(0x088786b8, 10302);
  UNLOCK_QUEST(0x088786e0, 10304);
  UNLOCK_QUEST(0x08878708, 10401);
  UNLOCK_QUEST(0x08878730, 10406);
  UNLOCK_QUEST(0x08878758, 10411);
  UNLOCK_QUEST(0x08878780, 10402);
  UNLOCK_COUNT_AND_RECORDS(2, 0x088787a8, 8, 21001);
  UNLOCK_COUNT_AND_RECORDS(3, 0x088787fc, 21, 21003);
  UNLOCK_COUNT_AND_RECORDS(4, 0x08878850, 67, 21005);
  UNLOCK_COUNT_AND_RECORDS(5, 0x088788a4, 11, 21007);
  UNLOCK_COUNT_AND_RECORDS(6, 0x088788f8, 53, 21009);
  UNLOCK_FLAG_AND_COUNT(7, 0x0887894c, 1015, kind_tally_sum, 8, 5);
  UNLOCK_FLAG_AND_COUNT(8, 0x0887898c, 1209, group_tally_sum, 1, 10);
  UNLOCK_FLAG_AND_COUNT(9, 0x088789cc, 2117, group_tally_sum, 67, 5);
  UNLOCK_FLAG_AND_COUNT(20, 0x08878a0c, 3202, kind_tally_sum, 75, 10);
  UNLOCK_FLAG(100, 0x08878a4c, 3009);
  UNLOCK_FLAG(101, 0x08878a6c, 3020);
  UNLOCK_FLAG(102, 0x08878a8c, 3012);
  UNLOCK_FLAG(103, 0x08878aac, 3103);
  UNLOCK_FLAG(104, 0x08878acc, 3121);
  UNLOCK_FLAG(105, 0x08878aec, 3106);
  UNLOCK_FLAG(106, 0x08878b0c, 3110);
  UNLOCK_FLAG(107, 0x08878b2c, 3212);

fails:
  KIT_LABEL(0x08878b4c);  // unlock_condition_false
  reg(R_V0) = 0;
out:
  KIT_LABEL(0x08878b50);  // unlock_condition_return
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef UNLOCK_FLAG
#undef UNLOCK_FLAG_AND_COUNT
#undef UNLOCK_COUNT_AND_RECORDS
#undef UNLOCK_QUEST

// 0x08878b60 unlock_any_pending: a0 passed on; v0 = 1 at the first of the 27 conditions newly
// met, else 0. 16-byte frame: s0 +4 (the condition), s1 +8 (a0), ra +12; the loop head is
// 0x08878b7c.
constexpr kit::frame_layout UNLOCK_ANY_PENDING_FRAME{16, {{R_S0, 4}, {R_S1, 8}, {R_RA, 12}}};
KIT_ENTRIES(unlock_any_pending, inner(0x08878b7c));
KIT_BODY(unlock_any_pending) {
  KIT_BEGIN(unlock_any_pending);
  KIT_FRAME_OPEN(UNLOCK_ANY_PENDING_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = 0;
  KIT_LABEL(0x08878b7c);  // a condition
  for (; kit::as_signed(reg(R_S0)) < s32{UNLOCK_CONDITIONS}; reg(R_S0) = reg(R_S0) + 1) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(1, unlock_condition_met);
    if (reg(R_V0) != 0) {
      reg(R_V0) = 1;
      goto out;
    }
  }
  reg(R_V0) = 0;
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08878bdc unlock_notice_page_draw: the unlock notice page: title, second line, the first two
// newly met conditions each under its group's title (from y 112, 32 apart; the loop head
// 0x08878ce8 keeps the condition in s0, the ones shown in s1 and y in s2), the prompt and the
// timeout of +172, and the closing line below the listed ones. 288-byte frame: s0 +8, s1 +12,
// s2 +16, s3 +20, s4 +24 (a0), ra +28, the text buffer at +32.
constexpr kit::frame_layout UNLOCK_NOTICE_PAGE_DRAW_FRAME{
    288, {{R_S0, 8}, {R_S1, 12}, {R_S2, 16}, {R_S3, 20}, {R_S4, 24}, {R_RA, 28}}};
KIT_ENTRIES(unlock_notice_page_draw, inner(0x08878ce8));
KIT_BODY(unlock_notice_page_draw) {
  KIT_BEGIN(unlock_notice_page_draw);
  KIT_FRAME_OPEN(UNLOCK_NOTICE_PAGE_DRAW_FRAME);
  reg(R_S4) = reg(R_A0);
  NOTICE_PANEL_OPEN(1);
  KIT_CALL_NOADDR_WITH(2, game_task::data_block_entry_lookup, psp_load_u32(MESSAGE_BLOCK_PTR), psp_load_u16(RESULT_TITLE_MESSAGE_ID));
  reg(R_A2) = reg(R_V0);
  reg(R_A1) = NOTICE_ONE_STRING_FORMAT;
  reg(R_A0) = reg(R_SP) + 32;
  KIT_CALL_NOADDR(3, sprintf);
  KIT_CALL_NOADDR_WITH(4, text_draw_centered, reg(R_S4), 64, reg(R_SP) + 32);
  KIT_CALL_NOADDR_WITH(5, game_task::data_block_entry_lookup, psp_load_u32(MESSAGE_BLOCK_PTR), psp_load_u16(MSG_SECOND_LINE));
  KIT_CALL_NOADDR_WITH(6, text_draw_centered, reg(R_S4), 96, reg(R_V0));
  reg(R_S0) = 0;
  reg(R_S1) = 0;
  reg(R_S2) = 112;
  KIT_LABEL(0x08878ce8);  // a condition
  for (; kit::as_signed(reg(R_S0)) < s32{UNLOCK_CONDITIONS}; reg(R_S0) = reg(R_S0) + 1) {
    reg(R_A0) = reg(R_S4);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(7, unlock_condition_met);
    if (reg(R_V0) != 0) {
      KIT_CALL_NOADDR_WITH(8, game_data_table0_record, game_state(), psp_load_u16(UNLOCK_TEXT_IDS + 2 * (unlock_group(reg(R_S0)))));
      KIT_CALL_NOADDR_WITH(9, text_draw_centered, reg(R_S4), reg(R_S2), reg(R_V0));
      KIT_CALL_NOADDR_WITH(16, game_data_table0_record, game_state(), psp_load_u16(UNLOCK_TEXT_IDS + 2 * (4 + reg(R_S0))));
      KIT_CALL_NOADDR_WITH(17, text_draw_centered, reg(R_S4), kit::add(reg(R_S2), 16), reg(R_V0));
      reg(R_S2) = kit::add(reg(R_S2), 32);
      reg(R_S1) = reg(R_S1) + 1;
    }
    if (reg(R_S1) == 2) break;
  }
  NOTICE_PANEL_CLOSE(18, reg(R_S4), reg(R_SP) + 32, NOTICE_PANEL_STATE_PAGE_TIMER);
  KIT_CALL_NOADDR_WITH(19, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 5);
  KIT_CALL_NOADDR_WITH(20, game_task::data_block_entry_lookup, psp_load_u32(MESSAGE_BLOCK_PTR), psp_load_u16(MSG_CLOSING));
  reg(R_A2) = reg(R_V0);
  reg(R_A1) = NOTICE_ONE_STRING_FORMAT;
  reg(R_A0) = reg(R_SP) + 32;
  KIT_CALL_NOADDR(21, sprintf);
  KIT_CALL_NOADDR_WITH(22, text_draw_centered, reg(R_S4), reg(R_S2), reg(R_SP) + 32);
  KIT_FRAME_RETURN();
  KIT_END();
}


}  // namespace game::eboot
