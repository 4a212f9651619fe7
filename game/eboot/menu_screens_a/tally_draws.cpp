// The drawing of the activity tally and transfer screens: one chain of steps from the prompt to
// the header, entered at the step that the screen's state reveals up to, so a later state draws
// more lines. Texts come from the game_task overlay's message block.
#include "game/kit/prelude.h"

#include "game/eboot/menu_screens/menu_text.h"
#include "game/eboot/menu_screens_a/notice_text.h"
#include "game/eboot/menu_screens_a/page_steps.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/notice_panel_state.h"

namespace game::eboot {

using kit::reg;

namespace {

// Message id halfwords.

u32 s16_at(u32 address) { return kit::sext16(psp_load_u16(address)); }

}  // namespace

constexpr kit::frame_layout TALLY_DRAW_FRAME{32, {{R_S0, 4}, {R_S1, 8}, {R_RA, 12}}};

// The head of both draws: draw layer 9, text layer 0, the 2D state, the result panels and the
// text attributes 0 and 16, 16. s0 = a0 and s1 = the MenuContext from here on.
#define TALLY_DRAW_HEAD(N)                                                   \
  KIT_FRAME_OPEN(TALLY_DRAW_FRAME);                                          \
  reg(R_S0) = reg(R_A0);                                                     \
  reg(R_S1) = psp_load_u32(MENU_CONTEXT_PTR);                                \
  psp_store_u8(reg(R_S1) + MENU_CONTEXT_DRAW_LAYER, NOTICE_DRAW_LAYER);      \
  reg(R_A0) = text_system();                                                 \
  reg(R_A1) = 0;                                                             \
  KIT_CALL_NOADDR(N##0, text_set_layer);                                     \
  reg(R_A0) = reg(R_S1);                                                     \
  KIT_CALL_NOADDR(N##1, ui_emit_2d_state);                                   \
  reg(R_A0) = reg(R_S0);                                                     \
  KIT_CALL_NOADDR(N##2, result_panels_draw);                                 \
  KIT_CALL_NOADDR_WITH(N##3, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0); \
  KIT_CALL_NOADDR_WITH(N##4, text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), 16, 16)

// The prompt with its button sprite; its last call resumes at the next step (site `site`).
#define TALLY_PROMPT(N, site)                            \
  reg(R_A0) = reg(R_S1);                                 \
  reg(R_A1) = 28;                                        \
  reg(R_A2) = 240;                                       \
  reg(R_A3) = 51;                                        \
  KIT_CALL_NOADDR(N##0, ui_sprite_draw);                 \
  KIT_CALL_NOADDR_WITH(N##1, text_set_position, psp_load_u32(TEXT_SYSTEM_PTR), 48, 242); \
  KIT_CALL_NOADDR_WITH(N##2, game_task::data_block_entry_lookup, psp_load_u32(MESSAGE_BLOCK_PTR), psp_load_u16(TALLY_DRAWS_MSG_PROMPT));          \
  reg(R_A1) = reg(R_V0);                                 \
  reg(R_A0) = text_system();                             \
  KIT_CALL(site, text_printf_layout_noxy)

// A labelled number line whose value's call resumes at the next step (site `site`).
#define TALLY_NUMBER_LINE(N, site, y, slot, value)                         \
  NOTICE_LABEL(N, NOTICE_LABEL_END_X, y, slot);                            \
  reg(R_T0) = (value);                                                     \
  reg(R_A3) = PAGE_NUMBER_FORMAT;                                          \
  reg(R_A1) = NOTICE_LABEL_END_X;                                          \
  reg(R_A2) = (y);                                                         \
  reg(R_A0) = text_system();                                               \
  KIT_CALL(site, text_printf_layout)

// The countdown in seconds, then the copy of the seven title offsets to frame +16, one halfword
// a pass at the loop head LOOP with the count in v1, the destination in a0 and the source in a1.
#define TALLY_COUNTDOWN_AND_OFFSETS(N, LOOP, offsets)                                                                       \
  KIT_CALL_NOADDR_WITH(N##0, text_set_position, psp_load_u32(TEXT_SYSTEM_PTR), 252, 242);                                   \
  KIT_CALL_NOADDR_WITH(N##1, game_task::data_block_entry_lookup, psp_load_u32(MESSAGE_BLOCK_PTR), psp_load_u16(NOTICE_MSG_PAGE_COUNTDOWN));                                                                          \
  reg(R_A1) = reg(R_V0);                                                                                                    \
  reg(R_A2) = static_cast<u32>(kit::as_signed(s16_at(reg(R_S0) + NOTICE_PANEL_STATE_COUNTDOWN)) / 30);                      \
  reg(R_A0) = text_system();                                                                                                \
  KIT_CALL_NOADDR(N##2, text_printf_layout_noxy);                                                                           \
  reg(R_A0) = reg(R_SP) + 16;                                                                                               \
  reg(R_A1) = (offsets);                                                                                                    \
  reg(R_V1) = 7;                                                                                                            \
  KIT_LABEL(LOOP);                                                                                                          \
  for (; kit::as_signed(reg(R_V1)) >= 1; reg(R_V1) = reg(R_V1) - 1, reg(R_A0) = reg(R_A0) + 2, reg(R_A1) = reg(R_A1) + 2) { \
    psp_store_u16(reg(R_A0), psp_load_u16(reg(R_A1)));                                                                      \
  }

// The header: the name label ending at 244 + the language's offset and the player's name from
// there, then the heading of message `heading` centred at y 48.
#define TALLY_HEADER(N, heading)                                                                                     \
  reg(R_S1) = kit::add(NOTICE_LABEL_END_X,                                                                           \
                       s16_at(reg(R_SP) + 16 + 2 * psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_LANGUAGE))); \
  NOTICE_LABEL(N##0, reg(R_S1), 15, NOTICE_MSG_NAME_LABEL);                                                          \
  reg(R_A0) = text_system();                                                                                         \
  reg(R_A1) = kit::sext16(reg(R_S1));                                                                                \
  reg(R_A2) = 15;                                                                                                    \
  reg(R_A3) = psp_load_u32(GAME_STATE_PTR) + GAME_STATE_CHARACTER;                                                   \
  KIT_CALL_NOADDR(N##1, text_put_wide_at);                                                                           \
  KIT_CALL_NOADDR_WITH(N##2, game_task::data_block_entry_lookup, psp_load_u32(MESSAGE_BLOCK_PTR), psp_load_u16(heading));                                                                                     \
  reg(R_A2) = reg(R_V0);                                                                                             \
  reg(R_A0) = reg(R_S0);                                                                                             \
  reg(R_A1) = 48;                                                                                                    \
  KIT_CALL_NOADDR(N##3, text_draw_centered)

// The last line, label of `slot` at y 178 with the number `value` printed from x 244.
#define TALLY_LAST_LINE(N, slot, value)                                   \
  NOTICE_LABEL(N##0, NOTICE_LABEL_END_X, 178, slot);                      \
  KIT_CALL_NOADDR_WITH(N##1, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), NOTICE_LABEL_END_X, 178, PAGE_NUMBER_FORMAT, value)


// The best mark of message 0x089b5434 at (308, y) in attribute 5.
#define TALLY_BEST_MARK(N, y)                                                    \
  KIT_CALL_NOADDR_WITH(N##0, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 5); \
  KIT_CALL_NOADDR_WITH(N##1, game_task::data_block_entry_lookup, psp_load_u32(MESSAGE_BLOCK_PTR), psp_load_u16(MSG_BEST_MARK));                                           \
  reg(R_A3) = reg(R_V0);                                                         \
  reg(R_A0) = text_system();                                                     \
  reg(R_A1) = 308;                                                               \
  reg(R_A2) = (y);                                                               \
  KIT_CALL_NOADDR(N##2, text_printf_layout);                                     \
  KIT_CALL_NOADDR_WITH(N##3, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0)

// 0x0887d884 tally_screen_draw: the tally screen. The state +164 below 8 picks the first step
// through the table at 0x08931934; a later state draws everything with the total's best mark.
// The steps: the prompt 0x0887d974, the percentage 0x0887d9c4, lines 4 to 1 at 0x0887da1c,
// 0x0887da64, 0x0887daac and 0x0887daf4, the time 0x0887db3c and the countdown 0x0887dc10, each
// falling into the next (a step's last call resumes at the next one), then the header and the total; 0x0887dc7c is the offset copy's loop
// head. 32-byte frame: s0 +4 (a0), s1 +8 (the MenuContext, then the header's x), ra +12, the
// title offsets at +16.
KIT_ENTRIES(tally_screen_draw, inner(0x0887d974), inner(0x0887d9c4), inner(0x0887da1c), inner(0x0887da64),
            inner(0x0887daac), inner(0x0887daf4), inner(0x0887db3c), inner(0x0887dc10), inner(0x0887dc7c));
KIT_BODY(tally_screen_draw) {
  KIT_BEGIN(tally_screen_draw);
  TALLY_DRAW_HEAD(1);
  if (s16_at(reg(R_S0) + NOTICE_PANEL_STATE_STEP) < 8) {
    KIT_JUMP(psp_load_u32(TALLY_DRAW_STATES + 4 * s16_at(reg(R_S0) + NOTICE_PANEL_STATE_STEP)));
  }
  if ((psp_load_u32(reg(R_S0) + NOTICE_PANEL_STATE_BEST_MARKS) & 2) != 0) {
    TALLY_BEST_MARK(19, 178);
  }
  KIT_LABEL(0x0887d974);  // the prompt, resuming at the percentage 0x0887d9c4
  TALLY_PROMPT(3, 0x0887d9bc);
  NOTICE_LABEL(4, NOTICE_LABEL_END_X, 144, MSG_PERCENT);
  KIT_CALL_NOADDR_WITH(5, game_task::data_block_entry_lookup, psp_load_u32(MESSAGE_BLOCK_PTR), psp_load_u16(MSG_PERCENT_FORMAT));
  reg(R_T0) = psp_load_u32(reg(R_S0) + NOTICE_PANEL_STATE_PERCENT);
  reg(R_A3) = reg(R_V0);
  reg(R_A1) = 260;
  reg(R_A2) = 144;
  reg(R_A0) = text_system();
  KIT_CALL(0x0887da14, text_printf_layout);  // resumes at line 4, 0x0887da1c
  TALLY_NUMBER_LINE(7, 0x0887da5c, 128, MSG_LINE_4, psp_load_u32(reg(R_S0) + NOTICE_PANEL_STATE_ITEM_VALUE));
  TALLY_NUMBER_LINE(8, 0x0887daa4, 112, MSG_LINE_3, psp_load_u32(reg(R_S0) + NOTICE_PANEL_STATE_TIME_BONUS));
  TALLY_NUMBER_LINE(9, 0x0887daec, 96, MSG_LINE_2, psp_load_u32(reg(R_S0) + NOTICE_PANEL_STATE_COUNTER_AMOUNT));
  TALLY_NUMBER_LINE(20, 0x0887db34, 80, MSG_LINE_1, psp_load_u32(reg(R_S0) + NOTICE_PANEL_STATE_BASE_AMOUNT));
  // 0x0887db3c: the time taken, with its best mark
  NOTICE_LABEL(21, NOTICE_LABEL_END_X, 64, MSG_TIME);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(22, timer_difference_seconds);
  reg(R_T1) = static_cast<u32>(kit::as_signed(reg(R_V0)) % 60);
  reg(R_T0) = static_cast<u32>(kit::as_signed(reg(R_V0)) / 60);
  reg(R_A0) = text_system();
  reg(R_A1) = 252;
  reg(R_A2) = 64;
  reg(R_A3) = TIME_FORMAT;
  KIT_CALL_NOADDR(23, text_printf_layout);
  if ((psp_load_u32(reg(R_S0) + NOTICE_PANEL_STATE_BEST_MARKS) & 1) != 0) {
    TALLY_BEST_MARK(24, 64);
  }
  KIT_LABEL(0x0887dc10);  // the countdown
  TALLY_COUNTDOWN_AND_OFFSETS(25, 0x0887dc7c, TALLY_TITLE_OFFSETS);
  TALLY_HEADER(26, MSG_TALLY_HEADING);
  TALLY_LAST_LINE(27, TALLY_DRAWS_MSG_TOTAL, psp_load_u32(psp_load_u32(NOTICE_PANEL_STATE_PTR) + NOTICE_PANEL_STATE_SHOWN));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x0887e030 transfer_screen_draw: the transfer screen. State 0 starts at the countdown
// (0x0887e1a0), 1 at the total (0x0887e158), 2 at the amount left (0x0887e110), any other state
// at the prompt; then the header and the GameState balance. 0x0887e20c is the offset copy's loop
// head. 32-byte frame as tally_screen_draw's.
KIT_ENTRIES(transfer_screen_draw, inner(0x0887e110), inner(0x0887e158), inner(0x0887e1a0), inner(0x0887e20c));
KIT_BODY(transfer_screen_draw) {
  KIT_BEGIN(transfer_screen_draw);
  TALLY_DRAW_HEAD(1);
  if (s16_at(reg(R_S0) + NOTICE_PANEL_STATE_STEP) == 0) goto countdown;
  if (s16_at(reg(R_S0) + NOTICE_PANEL_STATE_STEP) == 1) goto total;
  if (s16_at(reg(R_S0) + NOTICE_PANEL_STATE_STEP) == 2) goto left;
  TALLY_PROMPT(2, 0x0887e108);  // resumes at the amount left, 0x0887e110
left:
  TALLY_NUMBER_LINE(3, 0x0887e150, 96, MSG_TRANSFER_LEFT, psp_load_u32(reg(R_S0) + NOTICE_PANEL_STATE_SHOWN));
total:
  TALLY_NUMBER_LINE(4, 0x0887e198, 80, MSG_TRANSFER_TOTAL, psp_load_u32(reg(R_S0) + NOTICE_PANEL_STATE_TOTAL));
countdown:  // 0x0887e1a0
  TALLY_COUNTDOWN_AND_OFFSETS(5, 0x0887e20c, TRANSFER_TITLE_OFFSETS);
  TALLY_HEADER(6, MSG_TRANSFER_HEADING);
  TALLY_LAST_LINE(7, THIRD_FOOTER_LABEL_ID, psp_load_u32(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_SECOND_BALANCE));
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef TALLY_BEST_MARK
#undef TALLY_LAST_LINE
#undef TALLY_HEADER
#undef TALLY_COUNTDOWN_AND_OFFSETS
#undef TALLY_PROMPT
#undef TALLY_DRAW_HEAD

}  // namespace game::eboot
