// The arcade task's message file lookups (table bases, texts, the two keyed tables) and the
// message window, screen title and choice prompt that every arcade screen draws with them.
// Game thread only (the holder of the CPU token).
#include "game/kit/prelude.h"

#include "kit_gen/arcade_task.h"

#include "game/kit/split_frame_close.h"

#include "game_records/arcade_task/arcade_msg_ids.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/lobby_msg_file.h"
#include "game_records/eboot/menu_context.h"

namespace game::arcade_task {

using kit::reg;

namespace {

u32 stack(u32 offset) { return kit::add(reg(R_SP), offset); }

constexpr u32 KEY_END = 0xFFFF;
constexpr u32 KEYED_PAIRS = 24, KEYED_PAIR_SIZE = 4, KEYED_FRAME = 112;
constexpr u32 KEYED_ROWS = 24, KEYED_ROW_SIZE = 12, KEYED_COLUMN_FRAME = 304;
constexpr u32 KEYED_COPY = 16;  // the copied table's place in the frame

// The choice line of the prompt: message 20 when the cursor is on the first choice, 21 else.
constexpr u32 CHOICE_FIRST_MSG = 20, CHOICE_SECOND_MSG = 21;

constexpr u32 MSG_WINDOW_LAYER = 11, MSG_TEXT_LAYER = 2;
constexpr u32 MSG_WINDOW_X = 40, MSG_WINDOW_Y = 200, MSG_WINDOW_W = 400, MSG_WINDOW_H = 64;
constexpr u32 OPAQUE = 255;
constexpr u32 MSG_TEXT_X = 51, MSG_TEXT_Y = 212;
constexpr u32 TEXT_SIZE = 14, TITLE_SIZE = 24;
constexpr u32 TITLE_X = 16, TITLE_Y = 8;
constexpr u32 PROMPT_X = 240, PROMPT_Y = 220, PROMPT_CHOICE_Y = 236, PROMPT_LINE_STEP = 16;

}  // namespace

// 0x09a6e290 arcade_msg_table: a1 the table number N (not bounded); v0 the start of table N of
// the message file, registry block 4 (present whenever an arcade screen runs, so not tested).
constexpr kit::frame_layout ARCADE_MSG_TABLE_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(arcade_msg_table) {
  KIT_ENTER(arcade_msg_table);
  KIT_FRAME_OPEN(ARCADE_MSG_TABLE_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
  reg(R_A1) = LOBBY_MSG_FILE_REGISTRY_BLOCK;
  KIT_CALL_NOADDR(1, eboot::res_registry_find);
  reg(R_V0) = kit::add(reg(R_V0), psp_load_u32(kit::add(kit::add(reg(R_V0), LOBBY_MSG_FILE_TABLE_OFFSETS),
                                                        kit::sll(reg(R_S0), 2))));
  KIT_FRAME_RETURN();
}

// 0x09a6e2d8 arcade_msg_lookup: a1 the table, a2 the message id (its low 16 bits); v0 the text,
// 0 for id 0xFFFF or an offset of 0xFFFFFFFF. A table may start at any byte, so the offset is
// copied into the frame word sp+28 rather than loaded.
constexpr kit::frame_layout ARCADE_MSG_LOOKUP_FRAME{32, {{R_RA, 24}, {R_S1, 20}, {R_S0, 16}}};
KIT_BODY(arcade_msg_lookup) {
  KIT_ENTER(arcade_msg_lookup);
  KIT_FRAME_OPEN(ARCADE_MSG_LOOKUP_FRAME);
  reg(R_S1) = reg(R_A2);  // the id
  KIT_CALL_NOADDR(1, arcade_msg_table);
  reg(R_S0) = reg(R_V0);  // the table
  reg(R_S1) &= 0xFFFF;
  reg(R_V0) = 0;
  if (reg(R_S1) != LOBBY_MSG_FILE_NO_MESSAGE) {
    reg(R_A0) = stack(28);
    reg(R_A1) = kit::add(reg(R_S0), kit::sll(reg(R_S1), 2));
    reg(R_A2) = 4;
    KIT_CALL_NOADDR(2, eboot::memcpy);
    reg(R_V1) = psp_load_u32(stack(28));
    reg(R_V0) = 0;
    if (reg(R_V1) != 0xFFFFFFFFu) reg(R_V0) = kit::add(reg(R_S0), reg(R_V1));
  }
  KIT_FRAME_RETURN();
}

// 0x09a6e348 arcade_msg_text: a1 the message id; the text of table 0, by the lookup's own return.
KIT_BODY(arcade_msg_text) {
  KIT_ENTER(arcade_msg_text);
  reg(R_A2) = reg(R_A1);
  reg(R_A1) = 0;
  KIT_TAIL(arcade_msg_lookup);
}

// 0x09a6e080 arcade_msg_by_key: a1 the key (an entry id). Copies the 24 pairs {key, index} of
// the overlay's table into its 112-byte frame (ra +12, the pairs from +16) and scans the copy
// (0x09a6e0cc, arcade_keyed_msg_scan: a3 the pair, a2 its key, v1 0xFFFF, v0 the key sought).
// The walk stops at the end of the 24 copied pairs as well as at the terminator: a table without
// one would otherwise be read on past the copy into the caller's frame.
constexpr kit::frame_layout ARCADE_MSG_BY_KEY_FRAME{KEYED_FRAME, {{R_RA, 12}}};
KIT_ENTRIES(arcade_msg_by_key, inner(0x09a6e098), inner(0x09a6e0cc), inner(0x09a6e104), inner(0x09a6e10c));
KIT_BODY(arcade_msg_by_key) {
  KIT_BEGIN(arcade_msg_by_key);
  KIT_FRAME_OPEN(ARCADE_MSG_BY_KEY_FRAME);
  reg(R_T0) = ARCADE_KEYED_MSGS;
  reg(R_T1) = stack(KEYED_COPY);
  reg(R_T2) = kit::add(ARCADE_KEYED_MSGS, KEYED_PAIRS * KEYED_PAIR_SIZE);
  KIT_LABEL(0x09a6e098);  // the copy loop: t0 the source, t1 the frame copy, t2 the source's end
  while (reg(R_T0) != reg(R_T2)) {
    psp_store_u16(reg(R_T1), psp_load_u16(reg(R_T0)));
    psp_store_u16(kit::add(reg(R_T1), 2), psp_load_u16(kit::add(reg(R_T0), 2)));
    reg(R_T0) = kit::add(reg(R_T0), 4);
    reg(R_T1) = kit::add(reg(R_T1), 4);
  }
  reg(R_A3) = stack(KEYED_COPY);
  reg(R_A2) = psp_load_u16(reg(R_A3));
  reg(R_V1) = KEY_END;
  if (reg(R_A2) == KEY_END) goto no_key;
  reg(R_V0) = reg(R_A1) & 0xFFFF;
  KIT_LABEL(0x09a6e0cc);  // the scan
  while (reg(R_A2) != reg(R_V0)) {
    reg(R_A3) = kit::add(reg(R_A3), KEYED_PAIR_SIZE);
    if (reg(R_A3) == stack(KEYED_COPY + KEYED_PAIRS * KEYED_PAIR_SIZE)) goto no_key;
    reg(R_A2) = psp_load_u16(reg(R_A3));
    if (reg(R_A2) == reg(R_V1)) goto no_key;
  }
  reg(R_V0) = psp_load_u16(kit::add(reg(R_A3), 2));
  reg(R_A1) = psp_load_u16(kit::add(ARCADE_MSG_IDS, kit::sll(kit::add(reg(R_V0), ARCADE_MSG_IDS_KEYED_FIRST), 1)));
  KIT_CALL_NOADDR(1, arcade_msg_text);
  KIT_FRAME_RELOAD_RA();
  goto leave;
  KIT_LABEL(0x09a6e104);  // no such key
no_key:
  reg(R_V0) = 0;
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a6e10c);  // the epilogue
leave:
  KIT_FRAME_RELEASE();
  KIT_RETURN();
  KIT_END();
}

// 0x09a6e118 arcade_msg_by_key_column: a1 the key, a2 the column 0..4. Copies the 24 rows
// {key, five indices} into its 304-byte frame (ra +12, the rows from +16) and scans the copy
// (0x09a6e164, arcade_keyed_msg_column_scan: t0 the row, a3 its key, v1 0xFFFF, v0 the key
// sought), bounded by the 24 copied rows as the pair scan is.
constexpr kit::frame_layout ARCADE_MSG_BY_KEY_COLUMN_FRAME{KEYED_COLUMN_FRAME, {{R_RA, 12}}};
KIT_ENTRIES(arcade_msg_by_key_column, inner(0x09a6e130), inner(0x09a6e164), inner(0x09a6e1a4), inner(0x09a6e1ac));
KIT_BODY(arcade_msg_by_key_column) {
  KIT_BEGIN(arcade_msg_by_key_column);
  KIT_FRAME_OPEN(ARCADE_MSG_BY_KEY_COLUMN_FRAME);
  reg(R_T0) = ARCADE_KEYED_COLUMN_MSGS;
  reg(R_T1) = stack(KEYED_COPY);
  reg(R_T2) = kit::add(ARCADE_KEYED_COLUMN_MSGS, KEYED_ROWS * KEYED_ROW_SIZE);
  KIT_LABEL(0x09a6e130);  // the copy loop, a halfword pair at a time
  while (reg(R_T0) != reg(R_T2)) {
    psp_store_u16(reg(R_T1), psp_load_u16(reg(R_T0)));
    psp_store_u16(kit::add(reg(R_T1), 2), psp_load_u16(kit::add(reg(R_T0), 2)));
    reg(R_T0) = kit::add(reg(R_T0), 4);
    reg(R_T1) = kit::add(reg(R_T1), 4);
  }
  reg(R_T0) = stack(KEYED_COPY);
  reg(R_A3) = psp_load_u16(reg(R_T0));
  reg(R_V1) = KEY_END;
  if (reg(R_A3) == KEY_END) goto no_key;
  reg(R_V0) = reg(R_A1) & 0xFFFF;
  KIT_LABEL(0x09a6e164);  // the scan
  while (reg(R_A3) != reg(R_V0)) {
    reg(R_T0) = kit::add(reg(R_T0), KEYED_ROW_SIZE);
    if (reg(R_T0) == stack(KEYED_COPY + KEYED_ROWS * KEYED_ROW_SIZE)) goto no_key;
    reg(R_A3) = psp_load_u16(reg(R_T0));
    if (reg(R_A3) == reg(R_V1)) goto no_key;
  }
  reg(R_V0) = psp_load_u16(kit::add(kit::add(reg(R_T0), 2), kit::sll(reg(R_A2), 1)));
  reg(R_A1) = psp_load_u16(kit::add(ARCADE_MSG_IDS, kit::sll(kit::add(reg(R_V0), ARCADE_MSG_IDS_KEYED_COLUMN_FIRST), 1)));
  KIT_CALL_NOADDR(1, arcade_msg_text);
  KIT_FRAME_RELOAD_RA();
  goto leave;
  KIT_LABEL(0x09a6e1a4);  // no such key
no_key:
  reg(R_V0) = 0;
  KIT_FRAME_RELOAD_RA();
  KIT_LABEL(0x09a6e1ac);  // the epilogue
leave:
  KIT_FRAME_RELEASE();
  KIT_RETURN();
  KIT_END();
}

// 0x09a6ca08 arcade_msg_window_draw: the framed window at the foot of the screen, in draw layer
// 11 with text layer 2 for the text that follows. 16-byte frame, ra +12.
constexpr kit::frame_layout ARCADE_MSG_WINDOW_DRAW_FRAME{16, {{R_RA, 12}}};
KIT_BODY(arcade_msg_window_draw) {
  KIT_ENTER(arcade_msg_window_draw);
  KIT_FRAME_OPEN(ARCADE_MSG_WINDOW_DRAW_FRAME);
  psp_store_u8(kit::add(psp_load_u32(MENU_CONTEXT_PTR), MENU_CONTEXT_DRAW_LAYER), MSG_WINDOW_LAYER);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = MSG_TEXT_LAYER;
  KIT_CALL_NOADDR(1, eboot::text_set_layer);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  KIT_CALL_NOADDR(2, eboot::ui_emit_2d_state);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = MSG_WINDOW_X;
  reg(R_A2) = MSG_WINDOW_Y;
  reg(R_A3) = MSG_WINDOW_W;
  reg(R_T0) = MSG_WINDOW_H;
  reg(R_T1) = OPAQUE;
  KIT_CALL_NOADDR(3, eboot::ui_text_box_draw_set64);
  KIT_FRAME_RETURN();
}

// The plain attribute and the given character size; t0-t3 stay as the caller left them (the
// text routines below pass them on as format arguments).
#define TEXT_STYLE(N, SIZE)                       \
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);      \
  reg(R_A1) = 0;                                  \
  KIT_CALL_NOADDR(N##1, eboot::text_set_attr_302); \
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);      \
  reg(R_A1) = (SIZE);                             \
  reg(R_A2) = (SIZE);                             \
  KIT_CALL_NOADDR(N##2, eboot::text_set_attr_pair)

// 0x09a6ca70 arcade_msg_window_text: a1 the format, t0-t3 its arguments; the window's text.
// 16-byte frame, ra +12, s0 +8 (the format).
constexpr kit::frame_layout ARCADE_MSG_WINDOW_TEXT_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(arcade_msg_window_text) {
  KIT_ENTER(arcade_msg_window_text);
  KIT_FRAME_OPEN(ARCADE_MSG_WINDOW_TEXT_FRAME);
  reg(R_S0) = reg(R_A1);
  TEXT_STYLE(1, TEXT_SIZE);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = MSG_TEXT_X;
  reg(R_A2) = MSG_TEXT_Y;
  reg(R_A3) = reg(R_S0);
  KIT_CALL_NOADDR(3, eboot::text_printf_layout);
  KIT_FRAME_RETURN();
}

// 0x09a6cad0 arcade_msg_window_printf_u8: a1 the format, a2 a value whose low byte is its one
// argument. 16-byte frame, ra +12, s1 +8 (the value), s0 +4 (the format).
constexpr kit::frame_layout ARCADE_MSG_WINDOW_PRINTF_U8_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(arcade_msg_window_printf_u8) {
  KIT_ENTER(arcade_msg_window_printf_u8);
  KIT_FRAME_OPEN(ARCADE_MSG_WINDOW_PRINTF_U8_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2) & 0xFF;
  TEXT_STYLE(1, TEXT_SIZE);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = MSG_TEXT_X;
  reg(R_A2) = MSG_TEXT_Y;
  reg(R_A3) = reg(R_S0);
  reg(R_T0) = reg(R_S1);
  KIT_CALL_NOADDR(3, eboot::text_printf_layout);
  KIT_FRAME_RETURN();
}

// 0x09a6ceb0 arcade_screen_title_draw: a1 the format, t0-t3 its arguments; the title in 24 x 24
// characters, the size back at 14 x 14 afterwards. 16-byte frame, ra +12, s0 +8 (the format).
constexpr kit::frame_layout ARCADE_SCREEN_TITLE_DRAW_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(arcade_screen_title_draw) {
  KIT_ENTER(arcade_screen_title_draw);
  KIT_FRAME_OPEN(ARCADE_SCREEN_TITLE_DRAW_FRAME);
  reg(R_S0) = reg(R_A1);
  TEXT_STYLE(1, TITLE_SIZE);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = TITLE_X;
  reg(R_A2) = TITLE_Y;
  reg(R_A3) = reg(R_S0);
  KIT_CALL_NOADDR(3, eboot::text_printf);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = TEXT_SIZE;
  reg(R_A2) = TEXT_SIZE;
  KIT_CALL_NOADDR(4, eboot::text_set_attr_pair);
  KIT_FRAME_RETURN();
}

// 0x09a6cb40 arcade_choice_prompt_draw: a0 the task, a1 the question, a2 the two-way cursor
// (0 = the second choice). 32-byte frame, ra +12, s2 +8 (the cursor), s1 +4 (the question), s0
// +0 (the task).
constexpr kit::frame_layout ARCADE_CHOICE_PROMPT_DRAW_FRAME{32, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(arcade_choice_prompt_draw) {
  KIT_ENTER(arcade_choice_prompt_draw);
  KIT_FRAME_OPEN(ARCADE_CHOICE_PROMPT_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  psp_store_u8(kit::add(psp_load_u32(MENU_CONTEXT_PTR), MENU_CONTEXT_DRAW_LAYER), MSG_WINDOW_LAYER);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = MSG_TEXT_LAYER;
  KIT_CALL_NOADDR(1, eboot::text_set_layer);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  KIT_CALL_NOADDR(2, eboot::ui_emit_2d_state);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = TEXT_SIZE;
  reg(R_A2) = TEXT_SIZE;
  KIT_CALL_NOADDR(3, eboot::text_set_attr_pair);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(4, eboot::text_set_attr_302);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = PROMPT_X;
  reg(R_A2) = PROMPT_Y;
  reg(R_A3) = reg(R_S1);
  reg(R_T0) = TEXT_SIZE;
  reg(R_T1) = PROMPT_LINE_STEP;
  KIT_CALL_NOADDR(5, eboot::ui_text_block_centred_draw);
  reg(R_V0) = reg(R_S2) == 0 ? CHOICE_SECOND_MSG : CHOICE_FIRST_MSG;
  reg(R_A1) = psp_load_u16(kit::add(ARCADE_MSG_IDS, kit::sll(reg(R_V0), 1)));
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(6, arcade_msg_text);
  reg(R_A3) = reg(R_V0);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = PROMPT_X;
  reg(R_A2) = PROMPT_CHOICE_Y;
  reg(R_T0) = TEXT_SIZE;
  reg(R_T1) = PROMPT_LINE_STEP;
  KIT_CALL_NOADDR(7, eboot::ui_text_block_centred_draw);
  KIT_FRAME_RETURN();
}

}  // namespace game::arcade_task
