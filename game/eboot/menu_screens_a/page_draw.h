// What the later result pages' drawers share on top of the notice texts: a message drawn
// right-aligned to end at x, a number after a label, and the one-number format.
#pragma once

#include "game/eboot/menu_screens_a/notice_text.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/notice_panel_state.h"

constexpr u32 PAGE_LABEL_SIZE = 16;

// The message whose id is at `slot`, right-aligned to end at (x, y).
#define PAGE_RIGHT_MESSAGE(N, x, y, slot)             \
  KIT_CALL_NOADDR_WITH(N##0, game_task::data_block_entry_lookup, psp_load_u32(MESSAGE_BLOCK_PTR), psp_load_u16(slot));                         \
  kit::reg(R_A2) = kit::reg(R_V0);                    \
  kit::reg(R_A0) = (x);                               \
  kit::reg(R_A1) = (y);                               \
  kit::reg(R_A3) = PAGE_LABEL_SIZE;                   \
  KIT_CALL_NOADDR(N##1, ui_text_draw_right_aligned)

// The message whose id is at `slot` through text_printf_layout_noxy with one argument.
#define PAGE_NOXY_MESSAGE(N, slot, argument)          \
  KIT_CALL_NOADDR_WITH(N##0, game_task::data_block_entry_lookup, psp_load_u32(MESSAGE_BLOCK_PTR), psp_load_u16(slot));                         \
  kit::reg(R_A1) = kit::reg(R_V0);                    \
  kit::reg(R_A2) = (argument);                        \
  kit::reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);     \
  KIT_CALL_NOADDR(N##1, text_printf_layout_noxy)

// The countdown at (252, 242): the frames at `record` + 170 in whole seconds.
#define PAGE_COUNTDOWN(N, record)                                                           \
  KIT_CALL_NOADDR_WITH(N##0, text_set_position, psp_load_u32(TEXT_SYSTEM_PTR), 252, 242);   \
  PAGE_NOXY_MESSAGE(N##1, NOTICE_MSG_PAGE_COUNTDOWN,                                        \
                    static_cast<u32>(kit::as_signed(kit::sext16(psp_load_u16((record) + NOTICE_PANEL_STATE_COUNTDOWN))) / 30))

// The title (one of two by record_mode46_check) formatted into `buffer` and centred at y 48,
// then the quest's name centred at y.
#define PAGE_TITLE_AND_QUEST(N, record, buffer, y)                                              \
  kit::reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);                                                \
  kit::reg(R_A1) = 1;                                                                           \
  KIT_CALL_NOADDR(N##0, record_mode46_check);                                                   \
  KIT_CALL_NOADDR_WITH(N##1, game_task::data_block_entry_lookup, psp_load_u32(MESSAGE_BLOCK_PTR), psp_load_u16((kit::reg(R_V0) == 1 ? NOTICE_MSG_TITLE_RANKED : NOTICE_MSG_TITLE_OTHER))); \
  kit::reg(R_A1) = kit::reg(R_V0);                                                              \
  kit::reg(R_A0) = (buffer);                                                                    \
  KIT_CALL_NOADDR(N##2, sprintf);                                                               \
  kit::reg(R_A0) = (record);                                                                    \
  kit::reg(R_A1) = 48;                                                                          \
  kit::reg(R_A2) = (buffer);                                                                    \
  KIT_CALL_NOADDR(N##3, text_draw_centered);                                                    \
  kit::reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);                                                \
  kit::reg(R_A1) = 0;                                                                           \
  KIT_CALL_NOADDR(N##4, indexed_table_ptr_or_overlay_call);                                     \
  kit::reg(R_A2) = kit::reg(R_V0);                                                              \
  kit::reg(R_A0) = (record);                                                                    \
  kit::reg(R_A1) = (y);                                                                         \
  KIT_CALL_NOADDR(N##5, text_draw_centered)

