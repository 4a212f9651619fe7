// The description page of one entry of the top menu's lists: the page counter, the name, the
// record line, two labelled description lines and the note of a flagged entry. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/arcade_task.h"

#include "game_records/arcade_task/arcade_entry.h"
#include "game_records/arcade_task/arcade_task.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"

namespace game::arcade_task {

using kit::reg;

namespace {

u32 msg_id(u32 k) { return psp_load_u16(kit::add(ARCADE_MSG_IDS, kit::sll(k, 1))); }

constexpr u32 PAGE_LAYER = 11, PAGE_TEXT_LAYER = 2, TEXT_SIZE = 14, LINE_STEP = 16;
constexpr u32 PANEL_X = 258, PANEL_Y = 8, PANEL_W = 212, PANEL_H = 184, PANEL_SPRITE = 176;
constexpr u32 BRACKET_X = 324, BRACKET_Y = 16, BRACKET_SPAN = 68, BRACKET_ALPHA = 240;
constexpr u32 COUNTER_X = 344, COUNTER_Y = 16, NAME_X = 364, NAME_Y = 32;
constexpr u32 RECORD_X = 300, RECORD_Y = 48, LINES_X = 273;
constexpr u32 NOTE_X = 58, NOTE_Y = 184, NOTE_ATTRIBUTE = 5;
constexpr u32 MSG_RECORD_LABEL = 5, MSG_FIRST_HEADING = 7, MSG_SECOND_HEADING = 108, MSG_NOTE = 30;
constexpr u32 STRING_NAME = 0, STRING_FIRST = 1, STRING_SECOND = 2;

}  // namespace

// The entry's string N (a constant) into v0; s0 the task, s2 the id.
#define PAGE_STRING(C, N)     \
  reg(R_A0) = reg(R_S0);      \
  reg(R_A1) = reg(R_S2);      \
  reg(R_A2) = (N);            \
  KIT_CALL_NOADDR(C, arcade_entry_string)

#define PAGE_MSG(C, K)        \
  reg(R_A0) = reg(R_S0);      \
  reg(R_A1) = msg_id(K);      \
  KIT_CALL_NOADDR(C, arcade_msg_text)

// The text in v0 as its own format at (LINES_X, Y).
#define PAGE_LINE(C, Y)                        \
  reg(R_A3) = reg(R_V0);                       \
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);   \
  reg(R_A1) = LINES_X;                         \
  reg(R_A2) = (Y);                             \
  KIT_CALL_NOADDR(C, eboot::text_printf)

// 0x09a69a78 arcade_entry_text_draw: a0 the task, a1 the entry (low byte, signed). 16-byte
// frame: ra +12, s2 +8 (the id), s1 +4 (the entry), s0 +0 (the task).
KIT_BODY(arcade_entry_text_draw) {
  KIT_ENTER(arcade_entry_text_draw);
  kit::frame_open(16);
  kit::save(R_RA, 12);
  kit::save(R_S2, 8);
  kit::save(R_S1, 4);
  kit::save(R_S0, 0);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::sext8(reg(R_A1) & 0xFF);
  psp_store_u8(kit::add(psp_load_u32(MENU_CONTEXT_PTR), MENU_CONTEXT_DRAW_LAYER), PAGE_LAYER);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = PAGE_TEXT_LAYER;
  KIT_CALL_NOADDR(1, eboot::text_set_layer);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  KIT_CALL_NOADDR(2, eboot::ui_emit_2d_state);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(3, eboot::ge_texfilter_emit);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = PANEL_X;
  reg(R_A2) = PANEL_Y;
  reg(R_A3) = PANEL_W;
  reg(R_T0) = PANEL_H;
  reg(R_T1) = PANEL_SPRITE;
  KIT_CALL_NOADDR(4, eboot::ui_sprite_draw_at);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(5, eboot::ge_texfilter_emit);
  if (kit::slt(psp_load_u32(kit::add(reg(R_S0), ARCADE_TASK_SHOWN_COUNT)), 2) == 0) {
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = BRACKET_X;
    reg(R_A2) = BRACKET_Y;
    reg(R_A3) = BRACKET_SPAN;
    reg(R_T0) = BRACKET_ALPHA;
    KIT_CALL_NOADDR(6, eboot::ui_highlight_bar_pulse_draw);
  }
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = TEXT_SIZE;
  reg(R_A2) = TEXT_SIZE;
  KIT_CALL_NOADDR(7, eboot::text_set_attr_pair);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = COUNTER_X;
  reg(R_A2) = COUNTER_Y;
  reg(R_A3) = ARCADE_PAGE_COUNTER_FORMAT;
  reg(R_T0) = kit::add(reg(R_S1), 1);
  reg(R_T1) = psp_load_u32(kit::add(reg(R_S0), ARCADE_TASK_SHOWN_COUNT));
  KIT_CALL_NOADDR(8, eboot::text_printf);
  reg(R_S2) = psp_load_u16(kit::add(psp_load_u32(kit::add(reg(R_S0), ARCADE_TASK_SHOWN_LIST)), kit::sll(reg(R_S1), 1)));
  PAGE_STRING(9, STRING_NAME);
  reg(R_A3) = reg(R_V0);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = NAME_X;
  reg(R_A2) = NAME_Y;
  reg(R_T0) = TEXT_SIZE;
  reg(R_T1) = LINE_STEP;
  KIT_CALL_NOADDR(10, eboot::ui_text_block_centred_draw);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(11, arcade_entry_find);
  // The record line's text first, then its label: neither lookup has an effect of its own,
  // and the text waits in s1 (the entry index is not needed after the counter).
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = psp_load_u16(kit::add(RECORD_RANK_IDS, kit::sll(psp_load_u8(kit::add(reg(R_V0), ARCADE_ENTRY_RECORD_INDEX)), 1)));
  KIT_CALL_NOADDR(12, eboot::game_data_table0_record);
  reg(R_S1) = reg(R_V0);
  PAGE_MSG(13, MSG_RECORD_LABEL);
  reg(R_A3) = ARCADE_LABELLED_LINE_FORMAT;
  reg(R_T0) = reg(R_V0);
  reg(R_T1) = reg(R_S1);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = RECORD_X;
  reg(R_A2) = RECORD_Y;
  KIT_CALL_NOADDR(14, eboot::text_printf);
  PAGE_MSG(15, MSG_FIRST_HEADING);
  PAGE_LINE(16, 80);
  PAGE_STRING(17, STRING_FIRST);
  PAGE_LINE(18, 96);
  PAGE_MSG(19, MSG_SECOND_HEADING);
  PAGE_LINE(20, 128);
  PAGE_STRING(21, STRING_SECOND);
  PAGE_LINE(22, 144);
  reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
  reg(R_A1) = reg(R_S2);
  KIT_CALL_NOADDR(23, eboot::record_id_flag_test);
  if (reg(R_V0) != 0) {
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    reg(R_A1) = NOTE_ATTRIBUTE;
    KIT_CALL_NOADDR(24, eboot::text_set_attr_302);
    PAGE_MSG(25, MSG_NOTE);
    reg(R_A3) = reg(R_V0);
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    reg(R_A1) = NOTE_X;
    reg(R_A2) = NOTE_Y;
    KIT_CALL_NOADDR(26, eboot::text_printf_layout);
  }
  kit::restore(R_S0, 0);
  kit::restore(R_S1, 4);
  kit::restore(R_S2, 8);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
}

}  // namespace game::arcade_task
