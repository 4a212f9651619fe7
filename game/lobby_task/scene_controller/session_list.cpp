// The list of network sessions the join and rejoin handlers offer: a window with its title, one
// numbered line per session in two columns (the highlighted one in another colour) and the
// cursor beside the highlighted line. Only queues drawing; game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/net_session.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {

using kit::reg;

namespace {

// The session object's count of listed sessions (signed byte).
// Layout in this overlay's data (signed halfwords) and the title's message id.
constexpr u32 MENU_LAYER = 10, TEXT_LAYER = 1;
constexpr u32 WINDOW_X = 77, WINDOW_Y = 6, WINDOW_WIDTH = 326, WINDOW_HEIGHT = 260, WINDOW_VALUE = 255;
constexpr u32 TITLE_X = 240, TITLE_SIZE_A = 14, TITLE_SIZE_B = 16;
constexpr u32 TEXT_ATTR = 14;
constexpr u32 LINE_COLOUR = 0, HIGHLIGHT_COLOUR = 2;
constexpr u32 CURSOR_SPRITE = 142, CURSOR_VALUE = 255;
constexpr u32 LINE_BUFFER = 32;

u32 menu_context() { return psp_load_u32(MENU_CONTEXT_PTR); }
u32 layout(u32 at) { return kit::sext16(psp_load_u16(at)); }
// The y of row `row` of either column.
u32 row_y(u32 row) { return kit::add(layout(FIRST_ROW_Y), kit::mul(row, layout(SESSION_LIST_ROW_PITCH))); }

}  // namespace

// 0x09a78f30 session_list_draw: a1 = the highlighted index (its low byte, signed). 64-byte
// frame: s0..s4 +8..+24, ra +28, the line buffer at +32. s2 the count, s4 a1, s1 the
// highlighted index, s0 the rows of the first column, s3 the line. Each line is drawn from
// 0x09a7901c, the cursor from 0x09a790e4.
constexpr kit::frame_layout SESSION_LIST_DRAW_FRAME{
    64, {{R_S0, 8}, {R_S1, 12}, {R_S2, 16}, {R_S3, 20}, {R_S4, 24}, {R_RA, 28}}};
KIT_ENTRIES(session_list_draw, inner(0x09a7901c), inner(0x09a790e4));
KIT_BODY(session_list_draw) {
  KIT_BEGIN(session_list_draw);
  KIT_FRAME_OPEN(SESSION_LIST_DRAW_FRAME);
  reg(R_S4) = reg(R_A1);
  psp_store_u8(menu_context() + MENU_CONTEXT_DRAW_LAYER, MENU_LAYER);
  reg(R_A0) = text_system();
  reg(R_A1) = TEXT_LAYER;
  KIT_CALL_NOADDR(1, eboot::text_set_layer);
  reg(R_A0) = menu_context();
  KIT_CALL_NOADDR(2, eboot::ui_emit_2d_state);
  reg(R_A0) = menu_context();
  reg(R_A1) = WINDOW_X;
  reg(R_A2) = WINDOW_Y;
  reg(R_A3) = WINDOW_WIDTH;
  reg(R_T0) = WINDOW_HEIGHT;
  reg(R_T1) = WINDOW_VALUE;
  KIT_CALL_NOADDR(3, eboot::ui_text_draw_style158);
  reg(R_S2) = kit::sext8(psp_load_u8(psp_load_u32(LOBBY_SESSION_PTR) + NET_SESSION_SCAN_COUNT));
  reg(R_A0) = text_system();
  reg(R_A1) = LINE_COLOUR;
  KIT_CALL_NOADDR(4, eboot::text_set_attr_302);
  reg(R_A0) = text_system();
  reg(R_A1) = TEXT_ATTR;
  reg(R_A2) = TEXT_ATTR;
  KIT_CALL_NOADDR(5, eboot::text_set_attr_pair);
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
  reg(R_A1) = psp_load_u16(SESSION_LIST_TITLE_MESSAGE);
  KIT_CALL_NOADDR(6, lobby_msg_text);
  reg(R_A3) = reg(R_V0);
  reg(R_A0) = menu_context();
  reg(R_A1) = TITLE_X;
  reg(R_A2) = layout(SESSION_LIST_TITLE_Y);
  reg(R_T0) = TITLE_SIZE_A;
  reg(R_T1) = TITLE_SIZE_B;
  KIT_CALL_NOADDR(7, eboot::ui_number_digits_draw);
  if (kit::slt(reg(R_S2), 1)) goto cursor;
  reg(R_S0) = kit::sra(reg(R_S2), 1);
  reg(R_S1) = kit::sext8(reg(R_S4));
  reg(R_S3) = 0;
  do {
    KIT_LABEL(0x09a7901c);
    reg(R_A0) = text_system();
    reg(R_A1) = reg(R_S3) == reg(R_S1) ? HIGHLIGHT_COLOUR : LINE_COLOUR;
    KIT_CALL_NOADDR(8, eboot::text_set_attr_302);
    reg(R_A0) = menu_context();
    reg(R_A1) = reg(R_S3);
    reg(R_A2) = kit::add(reg(R_SP), LINE_BUFFER);
    KIT_CALL_NOADDR(9, eboot::menu_game_data_line);
    if (kit::slt(reg(R_S3), reg(R_S0))) {
      reg(R_A1) = layout(FIRST_COLUMN_X);
      reg(R_A2) = row_y(reg(R_S3));
    } else {
      reg(R_A1) = layout(SECOND_COLUMN_X);
      reg(R_A2) = row_y(kit::sub(reg(R_S3), reg(R_S0)));
    }
    reg(R_A0) = text_system();
    reg(R_A3) = LINE_FORMAT;
    reg(R_T0) = kit::add(reg(R_SP), LINE_BUFFER);
    KIT_CALL_NOADDR(10, eboot::text_printf);
    reg(R_S3) = kit::add(reg(R_S3), 1);
  } while (kit::slt(reg(R_S3), reg(R_S2)));
cursor:
  KIT_LABEL(0x09a790e4);
  {
    // The highlighted index is taken again here: the empty list comes this way without it.
    reg(R_S1) = kit::sext8(reg(R_S4));
    const u32 rows = static_cast<u32>(kit::as_signed(reg(R_S2)) / 2);
    u32 x, y;
    if (kit::slt(reg(R_S1), rows)) {
      x = layout(FIRST_CURSOR_X);
      y = row_y(reg(R_S1));
    } else {
      x = layout(SECOND_CURSOR_X);
      y = row_y(kit::sub(reg(R_S1), rows));
    }
    reg(R_A0) = menu_context();
    reg(R_A1) = x & 0xFFFF;
    reg(R_A2) = y & 0xFFFF;
  }
  reg(R_A3) = CURSOR_VALUE;
  reg(R_T0) = 0;
  reg(R_T1) = 0;
  reg(R_T2) = CURSOR_SPRITE;
  reg(R_T3) = 0;
  KIT_CALL_NOADDR(11, eboot::ui_sprite_draw_scaled);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
