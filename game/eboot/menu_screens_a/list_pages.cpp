// Two timed pages of the result sequence: the result list (one centred line per admitted entry
// of the 61-entry list) and the flag notice shown once. Their texts come from the game_task
// overlay's message block.
#include "game/kit/prelude.h"

#include "game/eboot/menu_screens/menu_text.h"
#include "game/eboot/menu_screens_a/notice_text.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/notice_panel_state.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 RESULT_LIST_ENTRIES = 61;

}  // namespace

// The title (the message of 0x089b53a0 in the one-string format, centred at y 64) and a line in
// the digit font centred on x 240 at y 96; `page` holds the page record and `buffer` the frame's
// text buffer.
#define LIST_PAGE_HEAD(N, page, buffer, digits)                 \
  NOTICE_PANEL_OPEN(N##0);                                      \
  KIT_CALL_NOADDR_WITH(N##1, game_task::data_block_entry_lookup, psp_load_u32(MESSAGE_BLOCK_PTR), psp_load_u16(RESULT_TITLE_MESSAGE_ID));                \
  reg(R_A2) = reg(R_V0);                                        \
  reg(R_A1) = NOTICE_ONE_STRING_FORMAT;                         \
  reg(R_A0) = (buffer);                                         \
  KIT_CALL_NOADDR(N##2, sprintf);                               \
  reg(R_A2) = (buffer);                                         \
  reg(R_A0) = (page);                                           \
  reg(R_A1) = 64;                                               \
  KIT_CALL_NOADDR(N##3, text_draw_centered);                    \
  KIT_CALL_NOADDR_WITH(N##4, game_task::data_block_entry_lookup, psp_load_u32(MESSAGE_BLOCK_PTR), psp_load_u16(digits));                                 \
  reg(R_A3) = reg(R_V0);                                        \
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);                   \
  reg(R_A1) = 240;                                              \
  reg(R_A2) = 96;                                               \
  reg(R_T0) = 16;                                               \
  reg(R_T1) = 16;                                               \
  KIT_CALL_NOADDR(N##5, ui_text_block_centred_draw)

// 0x08877c04 result_list_page_draw: the result list page: the title, the digit line, then from
// y 128 one row per entry that result_list_entry_shown admits, 16 pixels apart and unbounded (the
// loop head 0x08877d1c keeps the entry in s0 and the rows in s1), each the entry's name in the
// row format its condition number selects; the prompt whenever the busy flag is clear, and the
// timeout of +172. 288-byte frame: s0 +8, s1 +12, s2 +16, s3 +20, s4 +24 (a0), ra +28, the text
// buffer at +32.
constexpr kit::frame_layout RESULT_LIST_PAGE_DRAW_FRAME{
    288, {{R_S0, 8}, {R_S1, 12}, {R_S2, 16}, {R_S3, 20}, {R_S4, 24}, {R_RA, 28}}};
KIT_ENTRIES(result_list_page_draw, inner(0x08877d1c));
KIT_BODY(result_list_page_draw) {
  KIT_BEGIN(result_list_page_draw);
  KIT_FRAME_OPEN(RESULT_LIST_PAGE_DRAW_FRAME);
  reg(R_S4) = reg(R_A0);
  LIST_PAGE_HEAD(1, reg(R_S4), reg(R_SP) + 32, MSG_LIST_DIGITS);
  reg(R_S0) = 0;
  reg(R_S1) = 0;
  KIT_LABEL(0x08877d1c);  // an entry of the list
  for (; kit::as_signed(reg(R_S0)) < s32{RESULT_LIST_ENTRIES}; reg(R_S0) = reg(R_S0) + 1) {
    reg(R_A0) = reg(R_S4);
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(2, result_list_entry_shown);
    if (reg(R_V0) == 0) continue;
    reg(R_A0) = game_state();
    reg(R_A1) = reg(R_S0);
    KIT_CALL_NOADDR(3, key_table_get);
    if (kit::as_signed(reg(R_V0)) >= 0 && (reg(R_V0) <= 10 || reg(R_V0) >= 57)) {
      KIT_CALL_NOADDR_WITH(4, game_task::data_block_entry_lookup, psp_load_u32(MESSAGE_BLOCK_PTR), psp_load_u16(MSG_ROW_RECORD));
    } else {
      KIT_CALL_NOADDR_WITH(5, game_task::data_block_entry_lookup, psp_load_u32(MESSAGE_BLOCK_PTR), psp_load_u16(MSG_ROW_FLAG));
    }
    reg(R_S2) = reg(R_V0);
    reg(R_A0) = game_state();
    reg(R_A1) = psp_load_u16(ENTRY_NAME_TEXT_IDS + 2 * reg(R_S0));
    KIT_CALL_NOADDR(6, game_data_table0_record);
    reg(R_A2) = reg(R_V0);
    reg(R_A1) = reg(R_S2);
    reg(R_A0) = reg(R_SP) + 32;
    KIT_CALL_NOADDR(7, sprintf);
    reg(R_A2) = reg(R_SP) + 32;
    reg(R_A0) = reg(R_S4);
    reg(R_A1) = kit::add(128, kit::mul(16, reg(R_S1)));
    KIT_CALL_NOADDR(8, text_draw_centered);
    reg(R_S1) = reg(R_S1) + 1;
  }
  if (psp_load_u8(reg(R_S4) + NOTICE_PANEL_STATE_BUSY) == 0) {
    NOTICE_PROMPT(9, reg(R_SP) + 32);
  }
  NOTICE_COUNTDOWN(20, reg(R_S4), NOTICE_PANEL_STATE_PAGE_TIMER);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x08878f08 flag_notice_page_draw: the flag notice page: the title, a line in the digit font,
// the prompt while the busy flag is clear and the timeout +172 below 811, and the timeout.
// 272-byte frame: s0 +4 (a0), s1 +8 (the MenuContext), ra +12, the text buffer at +16.
constexpr kit::frame_layout FLAG_NOTICE_PAGE_DRAW_FRAME{272, {{R_S0, 4}, {R_S1, 8}, {R_RA, 12}}};
KIT_BODY(flag_notice_page_draw) {
  KIT_BEGIN(flag_notice_page_draw);
  KIT_FRAME_OPEN(FLAG_NOTICE_PAGE_DRAW_FRAME);
  reg(R_S1) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_S0) = reg(R_A0);
  LIST_PAGE_HEAD(1, reg(R_S0), reg(R_SP) + 16, MSG_FLAG_DIGITS);
  NOTICE_PANEL_CLOSE(2, reg(R_S0), reg(R_SP) + 16, NOTICE_PANEL_STATE_PAGE_TIMER);
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef LIST_PAGE_HEAD

}  // namespace game::eboot
