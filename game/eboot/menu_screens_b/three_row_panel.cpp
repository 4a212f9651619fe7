// The lobby's three-row panel: a titled window of up to three lines of text (one highlighted),
// a grey rule and two button hints along its bottom. Its texts come from the lobby task overlay.
#include "game/kit/prelude.h"

#include "game/eboot/menu_screens/menu_text.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/panel_row.h"

namespace game::eboot {

using kit::reg;

namespace {

u32 menu_context() { return psp_load_u32(MENU_CONTEXT_PTR); }
u32 panel_x() { return psp_load_u16(THREE_ROW_PANEL_PANEL_LAYOUT); }
u32 panel_y() { return psp_load_u16(THREE_ROW_PANEL_PANEL_LAYOUT + 2); }
// The text attribute of a row's state: 1 plain, 2 marked, anything else greyed.
u32 row_attribute(u32 state) { return state == 1 ? 0 : state == 2 ? 5 : 9; }

}  // namespace

// v0 = the text of the lobby message whose u16 id is at `id_address`.
#define PANEL_MESSAGE(N, id_address)               \
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);        \
  reg(R_A1) = psp_load_u16(id_address);            \
  KIT_CALL_NOADDR(N, lobby_task::lobby_msg_text)

// A hint's label: the text of `id` printed as its own format at (x, y).
#define PANEL_HINT(N, id, x, y)  \
  PANEL_MESSAGE(N##0, id);       \
  reg(R_A3) = reg(R_V0);         \
  reg(R_A1) = (x);               \
  reg(R_A2) = (y);               \
  reg(R_A0) = text_system();     \
  KIT_CALL_NOADDR(N##1, text_printf)

// 0x088f61b4 three_row_panel_draw: a1 the three PanelRows, a2 the highlighted row (a signed
// byte; a0 is not read). The window of layout 0x089b8560 in draw layer 10, text layer 1, the rows
// whose state is not 0 (the row loop 0x088f6248: s0 the row, s1 its index), the rule and the
// hints. 32-byte frame: s0 +16, s1 +20, s2 +24 (a1), ra +28; the window's stack word at +0.
KIT_ENTRIES(three_row_panel_draw, inner(0x088f6248));
KIT_BODY(three_row_panel_draw) {
  KIT_BEGIN(three_row_panel_draw);
  kit::frame_open(32);
  kit::save(R_S0, 16);
  kit::save(R_S1, 20);
  kit::save(R_S2, 24);
  kit::save(R_RA, 28);
  reg(R_S2) = reg(R_A1);
  reg(R_S1) = kit::sext8(reg(R_A2) & 0xFF);
  psp_store_u8(menu_context() + MENU_CONTEXT_DRAW_LAYER, 10);
  reg(R_A0) = text_system();
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(1, text_set_layer);
  reg(R_A0) = menu_context();
  KIT_CALL_NOADDR(2, ui_emit_2d_state);
  PANEL_MESSAGE(3, THREE_ROW_PANEL_MSG_TITLE);
  reg(R_A2) = reg(R_V0);
  reg(R_A3) = reg(R_S1);
  reg(R_A0) = menu_context();
  reg(R_A1) = THREE_ROW_PANEL_PANEL_LAYOUT;
  reg(R_T0) = 255;
  reg(R_T1) = 3;
  KIT_CALL_NOADDR(4, ui_list_panel_draw);
  MENU_SET_PAIR(5, 16, 14);
  reg(R_S0) = reg(R_S2);
  reg(R_S1) = 0;
  KIT_LABEL(0x088f6248);  // a row
  for (; reg(R_S1) < PANEL_ROW_COUNT; reg(R_S1) = reg(R_S1) + 1, reg(R_S0) = reg(R_S0) + PANEL_ROW_SIZE) {
    if (psp_load_u16(reg(R_S0)) == 0) continue;
    MENU_SET_ATTR(6, row_attribute(psp_load_u16(reg(R_S0))));
    reg(R_A0) = text_system();
    reg(R_A1) = kit::sext16(psp_load_u16(THREE_ROW_PANEL_PANEL_LAYOUT + 12));
    reg(R_A2) = kit::add(psp_load_u16(THREE_ROW_PANEL_PANEL_LAYOUT + 14), kit::mul(psp_load_u16(THREE_ROW_PANEL_PANEL_LAYOUT + 16), reg(R_S1))) & 0xFFFF;
    reg(R_A3) = reg(R_S0) + 4;
    KIT_CALL_NOADDR(7, text_put_wide_at);
  }
  MENU_SET_PAIR(8, 14, 14);
  reg(R_A0) = menu_context();
  reg(R_A1) = panel_x() + 7;
  reg(R_A2) = panel_y() + 71;
  reg(R_A3) = 146;
  reg(R_T0) = 1;
  reg(R_T1) = 128;
  reg(R_T2) = 128;
  reg(R_T3) = 128;
  KIT_CALL_NOADDR(9, ui_fill_rect);
  reg(R_A0) = menu_context();
  reg(R_A1) = panel_x() + 12;
  reg(R_A2) = panel_y() + 72;
  reg(R_A3) = 53;
  KIT_CALL_NOADDR(10, ui_sprite_draw);
  reg(R_A0) = menu_context();
  reg(R_A1) = panel_x() + 82;
  reg(R_A2) = panel_y() + 72;
  reg(R_A3) = 51;
  KIT_CALL_NOADDR(11, ui_sprite_draw);
  MENU_SET_ATTR(12, 0);
  PANEL_HINT(13, THREE_ROW_PANEL_MSG_HINT_1, panel_x() + 28, panel_y() + 73);
  PANEL_HINT(14, THREE_ROW_PANEL_MSG_HINT_2, panel_x() + 98, panel_y() + 73);
  kit::restore(R_S0, 16);
  kit::restore(R_S1, 20);
  kit::restore(R_S2, 24);
  kit::restore(R_RA, 28);
  kit::frame_close(32);
  KIT_RETURN();
  KIT_END();
}

#undef PANEL_HINT
#undef PANEL_MESSAGE

}  // namespace game::eboot
