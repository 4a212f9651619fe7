// The name grid page of the lobby command menu: twelve named entries in 4 columns and 3 rows, a
// cursor of row * 4 + column, and the confirmed entry (1 to 12) handed to the local character.
#include "game/kit/prelude.h"

#include "game/eboot/menu_screens/menu_sound.h"
#include "game_records/eboot/game_state.h"
#include "game/eboot/ui_drawing/lobby_menu.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/grid_name_ids.h"

namespace game::eboot {

using kit::reg;

namespace {
// The page's layout record of halfwords.
constexpr u32 GRID_BOX_X = 0, GRID_BOX_Y = 2, GRID_BOX_W = 4, GRID_BOX_H = 6, GRID_NAME_X = 8, GRID_NAME_Y = 10,
              GRID_COLUMN_PITCH = 12, GRID_ROW_PITCH = 14, GRID_MARK_X = 16, GRID_MARK_Y = 18, GRID_MARK_W = 20,
              GRID_MARK_H = 22;
constexpr u32 GRID_MARK_COLOUR = 0x8000C040, GRID_MARK_COLOUR_GREY = 0x80808080;
u32 grid_u16(u32 field) { return psp_load_u16(GRID_LAYOUT + field); }
u32 grid_s16(u32 field) { return kit::sext16(psp_load_u16(GRID_LAYOUT + field)); }
}  // namespace

// 0x0883ba38 name_grid_page_step: a1 the pad word; the column moves first, the row only when the
// column did not; cross hands the entry to the character. v0 = a1. Frame 32: the column byte at
// +16, the row byte at +17, s0 +20, s1 +24, ra +28; s0 = the context, s1 = the pad word.
KIT_BODY(name_grid_page_step) {
  KIT_ENTER(name_grid_page_step);
  kit::frame_open(32);
  kit::save(R_RA, 28);
  kit::save(R_S1, 24);
  kit::save(R_S0, 20);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  psp_store_u8(reg(R_SP) + 16, static_cast<u8>(psp_load_u8(reg(R_S0) + MENU_CONTEXT_PAGE_STATE_B) & 3));
  psp_store_u8(reg(R_SP) + 17, static_cast<u8>(psp_load_u8(reg(R_S0) + MENU_CONTEXT_PAGE_STATE_B) >> 2));
  reg(R_A1) = reg(R_SP) + 16;
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = GRID_NAME_IDS_COLUMNS;
  KIT_CALL_NOADDR(1, menu_context_input_b);
  if (reg(R_V0) == 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_SP) + 17;
    reg(R_A2) = reg(R_S1);
    reg(R_A3) = GRID_NAME_IDS_ROWS;
    KIT_CALL_NOADDR(2, menu_cursor_input);
  }
  if (reg(R_V0) != 0) {
    psp_store_u8(reg(R_S0) + MENU_CONTEXT_PAGE_STATE_B,
                 static_cast<u8>(psp_load_u8(reg(R_SP) + 17) * GRID_NAME_IDS_COLUMNS + psp_load_u8(reg(R_SP) + 16)));
  }
  if ((reg(R_S1) & PAD_CROSS) != 0) {
    psp_store_u8(psp_load_u32(reg(R_S0) + MENU_CONTEXT_PLAYER) + PLAYER_CHARACTER_PENDING_POSE,
                 static_cast<u8>(psp_load_u8(reg(R_S0) + MENU_CONTEXT_PAGE_STATE_B) + 1));
  }
  reg(R_V0) = reg(R_S1);
  kit::restore(R_S0, 20);
  kit::restore(R_S1, 24);
  kit::restore(R_RA, 28);
  kit::frame_close(32);
  KIT_RETURN();
}

// 0x0883b870 name_grid_page_draw: the framed box, the pulsing highlight under the cursor (grey
// while +1408 is set) and the twelve names column by column. Frame 32: s0 +16, s1 +20, s2 +24,
// ra +28; s0 = the context, s1 = the column, s2 = the row.
KIT_ENTRIES(name_grid_page_draw, inner(0x0883b97c), inner(0x0883b994));
KIT_BODY(name_grid_page_draw) {
  KIT_BEGIN(name_grid_page_draw);
  kit::frame_open(32);
  kit::save(R_RA, 28);
  kit::save(R_S2, 24);
  kit::save(R_S1, 20);
  kit::save(R_S0, 16);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = grid_u16(GRID_BOX_X);
  reg(R_A2) = grid_u16(GRID_BOX_Y);
  reg(R_A3) = grid_u16(GRID_BOX_W);
  reg(R_T0) = grid_u16(GRID_BOX_H);
  reg(R_T1) = 255;
  KIT_CALL_NOADDR(1, ui_text_box_draw_set158);
  reg(R_A0) = text_system();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(2, text_set_attr_302);
  reg(R_A0) = text_system();
  reg(R_A1) = 14;
  reg(R_A2) = 14;
  KIT_CALL_NOADDR(3, text_set_attr_pair);
  {
    const u32 cursor = psp_load_u8(reg(R_S0) + MENU_CONTEXT_PAGE_STATE_B);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(grid_s16(GRID_MARK_X), kit::mul(cursor & 3, grid_s16(GRID_COLUMN_PITCH))) & 0xFFFF;
    reg(R_A2) = kit::add(grid_s16(GRID_MARK_Y), kit::mul(cursor >> 2, grid_s16(GRID_ROW_PITCH))) & 0xFFFF;
    reg(R_A3) = grid_u16(GRID_MARK_W);
    reg(R_T0) = grid_u16(GRID_MARK_H);
    reg(R_T1) = psp_load_u8(reg(R_S0) + MENU_CONTEXT_PAGE_STATE_C) == 0 ? GRID_MARK_COLOUR : GRID_MARK_COLOUR_GREY;
  }
  KIT_CALL_NOADDR(4, ui_pulse_rect_draw);
  reg(R_S1) = 0;
  do {
    KIT_LABEL(0x0883b97c);  // the columns
    reg(R_S2) = 0;
    do {
      KIT_LABEL(0x0883b994);  // the rows
      reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
      reg(R_A1) = psp_load_u16(GRID_NAME_IDS + 2 * (reg(R_S2) * GRID_NAME_IDS_COLUMNS + reg(R_S1)));
      KIT_CALL_NOADDR(5, game_data_table0_record);
      reg(R_A3) = reg(R_V0);
      reg(R_A0) = text_system();
      reg(R_A1) = kit::sext16(kit::add(grid_s16(GRID_NAME_X), kit::mul(reg(R_S1), grid_s16(GRID_COLUMN_PITCH))) & 0xFFFF);
      reg(R_A2) = kit::sext16(kit::add(grid_s16(GRID_NAME_Y), kit::mul(reg(R_S2), grid_s16(GRID_ROW_PITCH))) & 0xFFFF);
      KIT_CALL_NOADDR(6, text_printf);
      reg(R_S2) = kit::add(reg(R_S2), 1);
    } while (reg(R_S2) < GRID_NAME_IDS_ROWS);
    reg(R_S1) = kit::add(reg(R_S1), 1);
  } while (reg(R_S1) < GRID_NAME_IDS_COLUMNS);
  kit::restore(R_S0, 16);
  kit::restore(R_S1, 20);
  kit::restore(R_S2, 24);
  kit::restore(R_RA, 28);
  kit::frame_close(32);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
