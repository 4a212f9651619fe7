// The equipment menu's palette colour sub-screen: six rows (the first for every part at once, the
// others for one part each), then a list of 11 palette colours (12 with the cycling colour once the
// game state allows it). A chosen colour goes into the palette nibble of the part's colour entry
// and onto the own player object at once; only circle leaves the list. Main thread only, while
// the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/lobby_task/lobby_scene/item_screen.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/lobby_task/box_screen_record.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {
namespace {

constexpr u32 ROWS = 6, PARTS = 5, ENTRY_SIZE = 4;
constexpr u32 COLOURS = 11, COLOURS_WITH_CYCLING = 12, CYCLING_ALLOWED = 0x2;  // in GAME_STATE_MAKE_NOTICES
constexpr u32 CHECK_PALETTE = 2, WHOLE_PART = 5;
constexpr u32 CROSS = 0x4000, CIRCLE = 0x2000;
constexpr u32 SHEET_OPEN = 0x4;   // in MENU_CONTEXT_MENU_FLAGS
constexpr u32 LIST_OPEN = 0x10;   // in BOX_SCREEN_RECORD_LAYOUT_FLAGS
constexpr u32 SOUND_CONFIRM = 19, SOUND_BACK = 20, SOUND_REFUSED = 21;
constexpr u32 PALETTE_NIBBLE = 0x0F;
constexpr u32 Q = 16, E = 20;  // frame offsets of the selected part's entry copy and a part's copy

u32 record() { return reg(R_S0); }
u32 byte_of(u32 offset) { return psp_load_u8(record() + offset); }
u32 entry_of(u32 part) {
  return psp_load_u32(GAME_STATE_PTR) + GAME_STATE_LOCAL_COLOURS + ENTRY_SIZE * part;
}
void copy_entry(u32 to, u32 from) {
  for (u32 i = 0; i < ENTRY_SIZE; ++i) psp_store_u8(to + i, psp_load_u8(from + i));
}
void set_palette_index(u32 at) {
  psp_store_u8(at, (psp_load_u8(at) & ~PALETTE_NIBBLE) | (byte_of(BOX_SCREEN_RECORD_PALETTE_CURSOR) & PALETTE_NIBBLE));
}
void list_flag(bool on) {
  const u32 flags = psp_load_u32(record() + BOX_SCREEN_RECORD_LAYOUT_FLAGS);
  psp_store_u32(record() + BOX_SCREEN_RECORD_LAYOUT_FLAGS, on ? flags | LIST_OPEN : flags & ~LIST_OPEN);
}

}  // namespace

// 0x09ae18d8 colour_palette_screen: a0 the menu record, a1 the pad buttons; v0 the buttons the menu
// sees (circle left in it closes the sub-screen). The row cases 0x09ae19ec (every part) and
// 0x09ae1a20 (one part) through the table COLOUR_PALETTE_ROW_CASES. 48-byte frame: the sound's
// stacked argument +0, the selected part's entry +16, a part's entry +20, s0 (the record) +24, s1
// (the buttons) +28, s2 (the own player) +32, s3 (found, then the part) +36, ra +40.
constexpr kit::frame_layout COLOUR_PALETTE_SCREEN_FRAME{
    48, {{R_S0, 24}, {R_S1, 28}, {R_S2, 32}, {R_S3, 36}, {R_RA, 40}}};
KIT_ENTRIES(colour_palette_screen, inner(0x09ae19ec), inner(0x09ae1a20));
KIT_BODY(colour_palette_screen) {
  KIT_BEGIN(colour_palette_screen);
  KIT_FRAME_OPEN(COLOUR_PALETTE_SCREEN_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  reg(R_S2) = reg(R_V0);
  copy_entry(reg(R_SP) + Q, entry_of(byte_of(BOX_SCREEN_RECORD_SELECTED_PART)));
  {
    const u32 context = psp_load_u32(MENU_CONTEXT_PTR);
    psp_store_u32(context + MENU_CONTEXT_MENU_FLAGS, psp_load_u32(context + MENU_CONTEXT_MENU_FLAGS) & ~SHEET_OPEN);
  }
  if (byte_of(BOX_SCREEN_RECORD_COLOUR_STATE) == 2) goto colour_list;
  if (byte_of(BOX_SCREEN_RECORD_COLOUR_STATE) == 0) {
    psp_store_u8(record() + BOX_SCREEN_RECORD_COLOUR_STATE, 1);
    goto leave;
  }
  if (byte_of(BOX_SCREEN_RECORD_COLOUR_STATE) != 1) goto leave;

  // The rows.
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = record() + BOX_SCREEN_RECORD_ROW_CURSOR;
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = ROWS;
  KIT_CALL_NOADDR(2, eboot::menu_cursor_input);
  if ((reg(R_S1) & CROSS) == 0) goto leave;
  reg(R_S3) = 0;
  if (byte_of(BOX_SCREEN_RECORD_ROW_CURSOR) >= ROWS) goto open_list;
  KIT_JUMP(psp_load_u32(COLOUR_PALETTE_ROW_CASES + 4 * byte_of(BOX_SCREEN_RECORD_ROW_CURSOR)));

  KIT_LABEL(0x09ae19ec);  // colour_palette_row_all: some part takes palette colours
  KIT_CALL_NOADDR_WITH(3, own_piece_attr_equals, record(), CHECK_PALETTE, WHOLE_PART);
  if ((reg(R_V0) & 0xFF) != 1) goto open_list;
  KIT_CALL_NOADDR_WITH(4, map6_by_table, record(), 1);
  psp_store_u8(record() + BOX_SCREEN_RECORD_SELECTED_PART, reg(R_V0));
  reg(R_S3) = 1;
  goto open_list;

  KIT_LABEL(0x09ae1a20);  // colour_palette_row_part: the row's part
  KIT_CALL_NOADDR_WITH(5, map6_by_table, record(), byte_of(BOX_SCREEN_RECORD_ROW_CURSOR));
  KIT_CALL_NOADDR_WITH(6, own_piece_attr_equals, record(), CHECK_PALETTE, reg(R_V0));
  if ((reg(R_V0) & 0xFF) != 1) goto open_list;
  KIT_CALL_NOADDR_WITH(7, map6_by_table, record(), byte_of(BOX_SCREEN_RECORD_ROW_CURSOR));
  psp_store_u8(record() + BOX_SCREEN_RECORD_SELECTED_PART, reg(R_V0));
  reg(R_S3) = 1;

open_list:
  if (reg(R_S3) == 1) {
    KIT_CALL_NOADDR_WITH(8, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CONFIRM, 0, 0, 0, 0, 0, ::kit::stacked(0));
    psp_store_u8(record() + BOX_SCREEN_RECORD_COLOUR_STATE, 2);
    psp_store_u8(record() + BOX_SCREEN_RECORD_PALETTE_CURSOR, 0);
    list_flag(true);
  } else {
    KIT_CALL_NOADDR_WITH(9, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_REFUSED, 0, 0, 0, 0, 0, ::kit::stacked(0));
  }
  goto leave;

colour_list:
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = record() + BOX_SCREEN_RECORD_PALETTE_CURSOR;
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = (psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_MAKE_NOTICES) & CYCLING_ALLOWED) != 0
                  ? COLOURS_WITH_CYCLING
                  : COLOURS;
  KIT_CALL_NOADDR(10, eboot::menu_cursor_input);
  if ((reg(R_S1) & CROSS) != 0) {
    KIT_CALL_NOADDR_WITH(11, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CONFIRM, 0, 0, 0, 0, 0, ::kit::stacked(0));
    if (byte_of(BOX_SCREEN_RECORD_ROW_CURSOR) == 0) {
      for (reg(R_S3) = 0; reg(R_S3) < PARTS; ++reg(R_S3)) {
        KIT_CALL_NOADDR_WITH(12, own_piece_attr_equals, record(), CHECK_PALETTE, reg(R_S3));
        if ((reg(R_V0) & 0xFF) != 1) continue;
        copy_entry(reg(R_SP) + E, entry_of(reg(R_S3)));
        set_palette_index(reg(R_SP) + E);
        KIT_CALL_NOADDR_WITH(13, eboot::character_byte_quads_set, reg(R_S2), reg(R_SP) + (E), reg(R_S3));
        copy_entry(entry_of(reg(R_S3)), reg(R_SP) + E);
      }
    } else {
      set_palette_index(reg(R_SP) + Q);
      KIT_CALL_NOADDR_WITH(14, eboot::character_byte_quads_set, reg(R_S2), reg(R_SP) + (Q),
                           byte_of(BOX_SCREEN_RECORD_SELECTED_PART));
      copy_entry(entry_of(byte_of(BOX_SCREEN_RECORD_SELECTED_PART)), reg(R_SP) + Q);
    }
  } else if ((reg(R_S1) & CIRCLE) != 0) {
    KIT_CALL_NOADDR_WITH(15, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_BACK, 0, 0, 0, 0, 0, ::kit::stacked(0));
    psp_store_u8(record() + BOX_SCREEN_RECORD_COLOUR_STATE, 1);
    list_flag(false);
  }
  reg(R_S1) &= ~CIRCLE & 0xFFFF;

leave:
  reg(R_V0) = reg(R_S1);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
