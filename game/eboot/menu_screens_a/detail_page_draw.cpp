// The measure record detail page of the quest-result sequence: one page per new-record entry,
// with the kind's name, the group's previous and new record as figures with one decimal, each
// drawn in the colour of its rating, a strip of rows, two gauges, the prompt and the timeout.
#include "game/kit/prelude.h"

#include "game/eboot/menu_screens/menu_text.h"
#include "game/eboot/menu_screens_a/notice_text.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/notice_panel_state.h"
#include "game_records/eboot/result_entry.h"

namespace game::eboot {

using kit::reg;

namespace {

// The page's layout (s16 values of the game's data); the figures' and the second sprite's x
// are rewritten on every draw from the language's offset.
constexpr u32 LANGUAGE_COUNT = 7;
constexpr u32 LANGUAGE_BASE_X = 316;

constexpr u32 MSG_LABEL_FIRST = 6;
constexpr u32 MSG_LABEL_LARGEST = 9;
constexpr u32 MSG_LABEL_SMALLEST = 10;

constexpr u32 SPRITE_FIRST = 175;
constexpr u32 SPRITE_SECOND = 156;
constexpr u32 LABEL_SIZE = 16;

// The frame: the whole part of a figure waits at sp + 0 and its tenths in s5 across the text
// lookup; the language offsets at +32, the text buffer at +48.
constexpr u32 FRAME = 304;
constexpr u32 FIGURE_WHOLE = 0;
constexpr u32 OFFSETS_COPY = 32;
constexpr u32 FRAME_BUFFER = 48;

u32 layout(u32 at) { return kit::sext16(psp_load_u16(at)); }
u32 menu_context() { return psp_load_u32(MENU_CONTEXT_PTR); }

// The rating's text attribute: 7 out of bounds, 11 at or past the threshold, 0 below.
u32 rating_attribute(u32 rating) {
  if ((rating & 0xFF) == 2) return 7;
  if ((rating & 0xFF) == 1) return 11;
  return 0;
}

// A figure's whole part to sp + 0 and its tenths to s5: f + 0.05 truncated, and ten times that
// truncated, remainder by 10.
void figure_split(f32 f) {
  psp_store_u32(reg(R_SP) + FIGURE_WHOLE, kit::trunc_w(f + 0.05f));
  kit::div(kit::trunc_w((f + 0.05f) * 10.0f), 10);
  reg(R_S5) = guest_regs.hi;
}

}  // namespace

// The group's record after the quest: the smallest for a new smallest entry, else the largest.
#define DETAIL_GROUP_RECORD(N)                                                    \
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);                                       \
  reg(R_A1) = reg(R_S3);                                                          \
  reg(R_A2) = 0;                                                                  \
  if (psp_load_u8(reg(R_S2) + RESULT_ENTRY_TYPE) == RESULT_ENTRY_TYPE_SMALLEST) { \
    KIT_CALL_NOADDR(N##0, id_list_min_nonzero_4634);                              \
  } else {                                                                        \
    KIT_CALL_NOADDR(N##1, id_list_max_4580);                                      \
  }

// The attribute of a figure rated against the kind's record.
#define DETAIL_RATED_ATTR(N, value)                     \
  reg(R_A0) = reg(R_S0);                                \
  reg(R_A1) = reg(R_S1);                                \
  reg(R_A2) = kit::sext16(value);                       \
  KIT_CALL_NOADDR(N##0, value_rating_get);              \
  KIT_CALL_NOADDR_WITH(N##1, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), rating_attribute(reg(R_V0)))

// 0x08877ef0 result_detail_page_draw: a0 = the NoticePanelState. s0 holds the record, s1 the
// kind's ThresholdRecord, s2 the ResultEntry shown, s3 its kind and s4 the label text.
constexpr kit::frame_layout RESULT_DETAIL_PAGE_DRAW_FRAME{
    FRAME, {{R_RA, 28}, {R_S5, 24}, {R_S4, 20}, {R_S3, 16}, {R_S2, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(result_detail_page_draw, inner(0x08877f6c));
KIT_BODY(result_detail_page_draw) {
  KIT_BEGIN(result_detail_page_draw);
  KIT_FRAME_OPEN(RESULT_DETAIL_PAGE_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S2) = reg(R_S0) + NOTICE_PANEL_STATE_RESULT_ENTRIES + RESULT_ENTRY_SIZE * psp_load_u8(reg(R_S0) + NOTICE_PANEL_STATE_DETAIL_INDEX);
  reg(R_S3) = psp_load_u8(reg(R_S2) + RESULT_ENTRY_KIND);
  reg(R_A0) = reg(R_SP) + OFFSETS_COPY;
  reg(R_A1) = LANGUAGE_OFFSETS;
  reg(R_V1) = LANGUAGE_COUNT;
  KIT_LABEL(0x08877f6c);  // the language offsets copied to the frame
  for (; reg(R_V1) != 0; reg(R_V1) = reg(R_V1) - 1, reg(R_A0) = reg(R_A0) + 2, reg(R_A1) = reg(R_A1) + 2) {
    psp_store_u16(reg(R_A0), psp_load_u16(reg(R_A1)));
  }
  reg(R_A0) = menu_context();
  reg(R_A1) = reg(R_S3);
  KIT_CALL_NOADDR(1, ui_record_by_id_find);
  reg(R_S1) = reg(R_V0);
  KIT_CALL_NOADDR_WITH(2, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
  KIT_CALL_NOADDR_WITH(3, text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), 16, 16);
  {
    const u32 language = psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_LANGUAGE);
    const u32 x = kit::add(kit::sext16(psp_load_u16(reg(R_SP) + OFFSETS_COPY + 2 * language)), LANGUAGE_BASE_X);
    psp_store_u16(LAYOUT_BEFORE, x);
    psp_store_u16(LAYOUT_AFTER, x);
    psp_store_u16(LAYOUT_SECOND_SPRITE, x);
  }
  psp_store_u8(menu_context() + MENU_CONTEXT_DRAW_LAYER, NOTICE_DRAW_LAYER);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(4, text_set_layer);
  reg(R_A0) = menu_context();
  KIT_CALL_NOADDR(5, ui_emit_2d_state);
  reg(R_A0) = menu_context();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(6, ge_texfilter_draw_by_kind);
  reg(R_A0) = menu_context();
  reg(R_A1) = 24;
  reg(R_A2) = 48;
  reg(R_A3) = 432;
  reg(R_T0) = 176;
  reg(R_T1) = 255;
  KIT_CALL_NOADDR(7, ui_text_draw_style64);

  KIT_CALL_NOADDR_WITH(8, game_task::data_block_entry_lookup, psp_load_u32(MESSAGE_BLOCK_PTR), psp_load_u16(DETAIL_PAGE_DRAW_MSG_TITLE));
  reg(R_A2) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = layout(DETAIL_PAGE_DRAW_LAYOUT_TITLE_Y);
  KIT_CALL_NOADDR(9, text_draw_centered);

  KIT_CALL_NOADDR_WITH(10, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16(NAME_FORMAT_ID));
  reg(R_S4) = reg(R_V0);
  KIT_CALL_NOADDR_WITH(11, game_data_table0_record, psp_load_u32(GAME_STATE_PTR), psp_load_u16((CATEGORY_NAME_IDS + 2 * reg(R_S3))));
  reg(R_A2) = reg(R_V0);
  reg(R_A1) = reg(R_S4);
  reg(R_A0) = reg(R_SP) + FRAME_BUFFER;
  KIT_CALL_NOADDR(12, sprintf);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = layout(LAYOUT_NAME_Y);
  reg(R_A2) = reg(R_SP) + FRAME_BUFFER;
  KIT_CALL_NOADDR(13, text_draw_centered);

  // The group's record before the quest.
  DETAIL_RATED_ATTR(14, psp_load_u16(reg(R_S2) + RESULT_ENTRY_BEFORE));
  {
    const u32 type = psp_load_u8(reg(R_S2) + RESULT_ENTRY_TYPE);
    const u32 slot = type == RESULT_ENTRY_TYPE_FIRST ? MSG_LABEL_FIRST : type == RESULT_ENTRY_TYPE_LARGEST ? MSG_LABEL_LARGEST : MSG_LABEL_SMALLEST;
    KIT_CALL_NOADDR_WITH(15, game_task::data_block_entry_lookup, psp_load_u32(MESSAGE_BLOCK_PTR), psp_load_u16((RESULT_TITLE_MESSAGE_ID + 2 * slot)));
  }
  reg(R_S4) = reg(R_V0);
  reg(R_A0) = layout(LAYOUT_BEFORE);
  reg(R_A1) = layout(LAYOUT_BEFORE + 2);
  reg(R_A2) = reg(R_S4);
  reg(R_A3) = LABEL_SIZE;
  KIT_CALL_NOADDR(16, ui_text_draw_right_aligned);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = reg(R_S3);
  reg(R_A2) = psp_load_u16(reg(R_S2) + RESULT_ENTRY_BEFORE);
  KIT_CALL_NOADDR(17, table_percent_scale);
  figure_split(guest_regs.f[0]);
  if (psp_load_u16(reg(R_S2) + RESULT_ENTRY_BEFORE) == 0) {
    KIT_CALL_NOADDR_WITH(18, game_task::data_block_entry_lookup, psp_load_u32(MESSAGE_BLOCK_PTR), psp_load_u16(MSG_NO_RECORD));
    reg(R_A1) = reg(R_V0);
    reg(R_A0) = reg(R_SP) + FRAME_BUFFER;
    KIT_CALL_NOADDR(19, sprintf);
  } else {
    KIT_CALL_NOADDR_WITH(20, game_task::data_block_entry_lookup, psp_load_u32(MESSAGE_BLOCK_PTR), psp_load_u16(MSG_FIGURE));
    reg(R_A1) = reg(R_V0);
    reg(R_A0) = reg(R_SP) + FRAME_BUFFER;
    reg(R_A2) = psp_load_u32(reg(R_SP) + FIGURE_WHOLE);
    reg(R_A3) = reg(R_S5);
    KIT_CALL_NOADDR(21, sprintf);
  }
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = layout(LAYOUT_BEFORE);
  reg(R_A2) = layout(LAYOUT_BEFORE + 2);
  reg(R_A3) = reg(R_SP) + FRAME_BUFFER;
  KIT_CALL_NOADDR(22, text_printf);

  // The group's record after it.
  DETAIL_GROUP_RECORD(23);
  DETAIL_RATED_ATTR(24, reg(R_V0) & 0xFFFF);
  reg(R_A0) = layout(LAYOUT_AFTER);
  reg(R_A1) = layout(LAYOUT_AFTER + 2);
  reg(R_A2) = reg(R_S4);
  reg(R_A3) = LABEL_SIZE;
  KIT_CALL_NOADDR(25, ui_text_draw_right_aligned);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = reg(R_S3);
  reg(R_A2) = 1;
  if (psp_load_u8(reg(R_S2) + RESULT_ENTRY_TYPE) == RESULT_ENTRY_TYPE_SMALLEST) {
    KIT_CALL_NOADDR(26, record_value_scaled_4634);
  } else {
    KIT_CALL_NOADDR(27, record_value_scaled_4580);
  }
  figure_split(guest_regs.f[0]);
  KIT_CALL_NOADDR_WITH(28, game_task::data_block_entry_lookup, psp_load_u32(MESSAGE_BLOCK_PTR), psp_load_u16(MSG_FIGURE));
  reg(R_A3) = reg(R_V0);
  reg(R_T0) = psp_load_u32(reg(R_SP) + FIGURE_WHOLE);
  reg(R_T1) = reg(R_S5);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = layout(LAYOUT_AFTER);
  reg(R_A2) = layout(LAYOUT_AFTER + 2);
  KIT_CALL_NOADDR(29, text_printf);
  KIT_CALL_NOADDR_WITH(30, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);

  if (psp_load_u8(reg(R_S0) + NOTICE_PANEL_STATE_BUSY) == 0 && kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + NOTICE_PANEL_STATE_DELAY))) <= 0) {
    KIT_CALL_NOADDR_WITH(31, game_task::data_block_entry_lookup, psp_load_u32(MESSAGE_BLOCK_PTR), psp_load_u16(NOTICE_MSG_PROMPT));
    reg(R_A3) = reg(R_V0);
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    reg(R_A1) = layout(LAYOUT_PROMPT);
    reg(R_A2) = layout(LAYOUT_PROMPT + 2);
    KIT_CALL_NOADDR(32, text_printf);
    reg(R_A0) = menu_context();
    reg(R_A1) = kit::sub(layout(LAYOUT_PROMPT), 18) & 0xFFFF;
    reg(R_A2) = kit::sub(layout(LAYOUT_PROMPT + 2), 1) & 0xFFFF;
    reg(R_A3) = NOTICE_PROMPT_SPRITE;
    KIT_CALL_NOADDR(33, ui_sprite_draw);
  }
  KIT_CALL_NOADDR_WITH(34, game_task::data_block_entry_lookup, psp_load_u32(MESSAGE_BLOCK_PTR), psp_load_u16(NOTICE_MSG_COUNTDOWN));
  KIT_CALL_NOADDR_WITH(35, text_printf_layout, psp_load_u32(TEXT_SYSTEM_PTR), layout(LAYOUT_TIMEOUT), layout(LAYOUT_TIMEOUT + 2), reg(R_V0), static_cast<u32>(kit::as_signed(kit::sext16(psp_load_u16(reg(R_S0) + NOTICE_PANEL_STATE_PAGE_TIMER))) / 30));
  reg(R_A0) = menu_context();
  reg(R_A1) = psp_load_u16(LAYOUT_SPRITE);
  reg(R_A2) = psp_load_u16(LAYOUT_SPRITE + 2);
  reg(R_A3) = 80;
  reg(R_T0) = 64;
  reg(R_T1) = SPRITE_FIRST;
  KIT_CALL_NOADDR(36, ui_sprite_draw_at);
  reg(R_A0) = menu_context();
  reg(R_A1) = psp_load_u16(LAYOUT_SECOND_SPRITE);
  reg(R_A2) = psp_load_u16(LAYOUT_SECOND_SPRITE + 2);
  reg(R_A3) = psp_load_u16(LAYOUT_SECOND_SPRITE + 4);
  reg(R_T0) = psp_load_u16(LAYOUT_SECOND_SPRITE + 6);
  reg(R_T1) = SPRITE_SECOND;
  KIT_CALL_NOADDR(37, ui_sprite_draw_at);
  // A kind without a ThresholdRecord gets an empty strip rather than a read through address 0.
  reg(R_A0) = menu_context();
  reg(R_A1) = psp_load_u16(DETAIL_PAGE_DRAW_LAYOUT_ROWS);
  reg(R_A2) = psp_load_u16(DETAIL_PAGE_DRAW_LAYOUT_ROWS + 2);
  reg(R_A3) = reg(R_S1) == 0 ? 0 : psp_load_u8(reg(R_S1) + 1);
  reg(R_T0) = reg(R_S1) == 0 ? 0 : psp_load_u8(reg(R_S1) + 2);
  KIT_CALL_NOADDR(38, ui_list_rows_draw);
  reg(R_A0) = menu_context();
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = layout(LAYOUT_GAUGE_BEFORE);
  reg(R_A3) = layout(LAYOUT_GAUGE_BEFORE + 2);
  reg(R_T0) = kit::sext16(psp_load_u16(reg(R_S2) + RESULT_ENTRY_BEFORE));
  KIT_CALL_NOADDR(39, menu_gauge_draw);
  DETAIL_GROUP_RECORD(40);
  reg(R_T0) = kit::sext16(reg(R_V0));
  reg(R_A0) = menu_context();
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = layout(LAYOUT_GAUGE_AFTER);
  reg(R_A3) = layout(LAYOUT_GAUGE_AFTER + 2);
  KIT_CALL_NOADDR(41, menu_gauge_draw);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
