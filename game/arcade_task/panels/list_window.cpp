// The numbered list window: a large framed window with a centred heading and two columns of
// numbered rows, the cursor row highlighted and marked by a red cursor sprite. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/arcade_task.h"

#include "game_records/eboot/net_session.h"
#include "game_records/arcade_task/arcade_msg_ids.h"
#include "game_records/arcade_task/globals.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"

namespace game::arcade_task {

using kit::reg;

namespace {

u32 stack(u32 offset) { return kit::add(reg(R_SP), offset); }
u32 layout(u32 k) { return kit::sext16(psp_load_u16(kit::add(ARCADE_LIST_WINDOW_LAYOUT, 2 * k))); }
u32 cursor_row() { return kit::sext8(psp_load_u8(kit::add(psp_load_u32(GAME_STATE_PTR), GAME_STATE_LIST_WINDOW_CURSOR))); }

// The layout's values: heading y, left text x, first row y, row step, left cursor x, right
// text x, right cursor x.
constexpr u32 HEADING_Y = 0, LEFT_X = 1, FIRST_Y = 2, STEP = 3, LEFT_CURSOR_X = 4, RIGHT_X = 5,
              RIGHT_CURSOR_X = 6;
constexpr u32 WINDOW_LAYER = 9, WINDOW_TEXT_LAYER = 0, TEXT_SIZE = 14, LINE_STEP = 16;
constexpr u32 WINDOW_X = 77, WINDOW_Y = 6, WINDOW_W = 326, WINDOW_H = 260, OPAQUE = 255;
constexpr u32 HEADING_X = 240;
constexpr u32 ROW_TEXT = 16;  // the frame's 32-byte row buffer
constexpr u32 CURSOR_ATTRIBUTE = 2, CURSOR_SPRITE = 142, CURSOR_RED = 255;

// The row's place: the left column for rows below h, else the right one.
u32 row_y(u32 row, u32 h) {
  const u32 r = kit::slt(row, h) != 0 ? row : kit::sub(row, h);
  return kit::add(layout(FIRST_Y), kit::mul(r, layout(STEP)));
}

}  // namespace

// 0x09a6cc38 arcade_list_window_draw: a0 passed on to arcade_msg_text. 48-byte frame: s0 +0
// (the left column's rows), s1 +4 (the rows), s2 +8 (the row), ra +12, the row text at +16.
// The rows (0x09a6cd14) and the cursor (0x09a6cdf0) run in it.
constexpr kit::frame_layout ARCADE_LIST_WINDOW_DRAW_FRAME{48, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(arcade_list_window_draw, inner(0x09a6cd14), inner(0x09a6cdf0));
KIT_BODY(arcade_list_window_draw) {
  KIT_BEGIN(arcade_list_window_draw);
  KIT_FRAME_OPEN(ARCADE_LIST_WINDOW_DRAW_FRAME);
  reg(R_S2) = reg(R_A0);  // the owner, until the rows
  psp_store_u8(kit::add(psp_load_u32(MENU_CONTEXT_PTR), MENU_CONTEXT_DRAW_LAYER), WINDOW_LAYER);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = WINDOW_TEXT_LAYER;
  KIT_CALL_NOADDR(1, eboot::text_set_layer);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  KIT_CALL_NOADDR(2, eboot::ui_emit_2d_state);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = WINDOW_X;
  reg(R_A2) = WINDOW_Y;
  reg(R_A3) = WINDOW_W;
  reg(R_T0) = WINDOW_H;
  reg(R_T1) = OPAQUE;
  KIT_CALL_NOADDR(3, eboot::ui_text_box_draw_set158);
  reg(R_S1) = kit::sext8(psp_load_u8(kit::add(psp_load_u32(LOBBY_SESSION_PTR), NET_SESSION_SCAN_COUNT)));
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(4, eboot::text_set_attr_302);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = TEXT_SIZE;
  reg(R_A2) = TEXT_SIZE;
  KIT_CALL_NOADDR(5, eboot::text_set_attr_pair);
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = psp_load_u16(kit::add(ARCADE_MSG_IDS, 2 * ARCADE_MSG_IDS_LIST_HEADING));
  KIT_CALL_NOADDR(6, arcade_msg_text);
  reg(R_A3) = reg(R_V0);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = HEADING_X;
  reg(R_A2) = layout(HEADING_Y);
  reg(R_T0) = TEXT_SIZE;
  reg(R_T1) = LINE_STEP;
  KIT_CALL_NOADDR(7, eboot::ui_text_block_centred_draw);
  reg(R_S2) = 0;
  if (kit::slt(reg(R_S1), 1) != 0) goto cursor;
  reg(R_S0) = kit::sra(reg(R_S1), 1);
  KIT_LABEL(0x09a6cd14);  // arcade_list_window_rows
  do {
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    reg(R_A1) = reg(R_S2) == cursor_row() ? CURSOR_ATTRIBUTE : 0;
    KIT_CALL_NOADDR(8, eboot::text_set_attr_302);
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = reg(R_S2);
    reg(R_A2) = stack(ROW_TEXT);
    KIT_CALL_NOADDR(9, eboot::menu_game_data_line);
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    reg(R_A1) = kit::sext16(layout(kit::slt(reg(R_S2), reg(R_S0)) != 0 ? LEFT_X : RIGHT_X));
    reg(R_A2) = kit::sext16(row_y(reg(R_S2), reg(R_S0)));
    reg(R_A3) = ARCADE_STRING_FORMAT;
    reg(R_T0) = stack(ROW_TEXT);
    KIT_CALL_NOADDR(10, eboot::text_printf);
    reg(R_S2) = kit::add(reg(R_S2), 1);
  } while (kit::slt(reg(R_S2), reg(R_S1)) != 0);
  KIT_LABEL(0x09a6cdf0);  // arcade_list_window_cursor
cursor:
  reg(R_V1) = static_cast<u32>(kit::as_signed(reg(R_S1)) / 2);
  reg(R_V0) = cursor_row();
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = layout(kit::slt(reg(R_V0), reg(R_V1)) != 0 ? LEFT_CURSOR_X : RIGHT_CURSOR_X) & 0xFFFF;
  reg(R_A2) = row_y(reg(R_V0), reg(R_V1)) & 0xFFFF;
  reg(R_A3) = CURSOR_RED;
  reg(R_T0) = 0;
  reg(R_T1) = 0;
  reg(R_T2) = CURSOR_SPRITE;
  reg(R_T3) = 0;
  KIT_CALL_NOADDR(11, eboot::ui_sprite_draw_rgb_flip);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::arcade_task
