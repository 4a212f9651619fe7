// The equipment menu's free-colour sub-screen: six rows (the first for every part at once, the
// others for one part each), and on a row the colour editor with five columns: the presets, the
// red, green and blue bytes, and the undo that brings back the colours the parts had when the
// editor opened. Changes reach the game state and the own player object at once; circle leaves
// the editor keeping them. Main thread only, while the lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/lobby_task/lobby_scene/item_screen.h"
#include "game/lobby_task/talk_window/box_screen_calls.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {
namespace {

using namespace box_screens;

constexpr u32 ROWS = 6, PARTS = 5, ENTRY_SIZE = 4, COLUMNS = 5, PRESET_COLUMN = 0, UNDO_COLUMN = 4;
constexpr u32 PRESETS = 11, PRESETS_WITH_CYCLING = 12, CYCLING_ALLOWED = 0x2;  // in GAME_STATE_MAKE_NOTICES
constexpr u32 CHECK_FREE = 3, ALL_PARTS = 255;
constexpr u32 LEFT_RIGHT = 0x00A0;
constexpr u32 CYCLING_MODE = 0x10;  // the high nibble of an entry's byte 0
constexpr u32 SHEET_OPEN = 0x4;     // in MENU_CONTEXT_MENU_FLAGS
constexpr u32 EDITOR_OPEN = 0x10;   // in BOX_SCREEN_RECORD_LAYOUT_FLAGS
constexpr u32 SOUND_CONFIRM = 19, SOUND_BACK = 20, SOUND_REFUSED = 21, SOUND_MOVE = 23;
constexpr u32 Q = 16;  // frame offset of the selected part's entry as the call found it

u32 entry_of(u32 part) {
  return kit::add(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_LOCAL_COLOURS, kit::mul(ENTRY_SIZE, part));
}
void copy_bytes(u32 to, u32 from, u32 n) {
  for (u32 i = 0; i < n; ++i) psp_store_u8(to + i, psp_load_u8(from + i));
}
void editor_flag(bool on) {
  const u32 flags = psp_load_u32(menu() + BOX_SCREEN_RECORD_LAYOUT_FLAGS);
  psp_store_u32(menu() + BOX_SCREEN_RECORD_LAYOUT_FLAGS, on ? flags | EDITOR_OPEN : flags & ~EDITOR_OPEN);
}
bool cycling(u32 byte0) { return (byte0 & 0xF0) == CYCLING_MODE; }

}  // namespace

// 0x09ae1d58 colour_rgb_screen: a0 the menu record, a1 the pad buttons; v0 the buttons left (circle
// left in them closes the sub-screen). The row cases 0x09ae1e78 colour_rgb_row_all (every part)
// and 0x09ae1ebc colour_rgb_row_part (the row's part) through the table COLOUR_RGB_SCREEN_ROW_CASES.
// A 48-byte frame: the sound's stacked argument +0, the selected part's entry +16, s0 (the record)
// +20, s1 (the buttons) +24, s2 (the own player) +28, s3 (found; in the editor, the columns are
// restricted) +32, s4 (the part) +36, ra +40.
constexpr kit::frame_layout COLOUR_RGB_SCREEN_FRAME{
    48, {{R_S0, 20}, {R_S1, 24}, {R_S2, 28}, {R_S3, 32}, {R_S4, 36}, {R_RA, 40}}};
KIT_ENTRIES(colour_rgb_screen, inner(0x09ae1e78), inner(0x09ae1ebc));
KIT_BODY(colour_rgb_screen) {
  KIT_BEGIN(colour_rgb_screen);
  KIT_FRAME_OPEN(COLOUR_RGB_SCREEN_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  reg(R_A0) = psp_load_u32(PLAYER_MANAGER_PTR);
  reg(R_A1) = psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_PLAYER_INDEX);
  KIT_CALL_NOADDR(1, eboot::player_table_get);
  reg(R_S2) = reg(R_V0);
  copy_bytes(reg(R_SP) + Q, entry_of(byte_of(BOX_SCREEN_RECORD_SELECTED_PART)), ENTRY_SIZE);
  psp_store_u32(context() + MENU_CONTEXT_MENU_FLAGS, psp_load_u32(context() + MENU_CONTEXT_MENU_FLAGS) & ~SHEET_OPEN);
  if (byte_of(BOX_SCREEN_RECORD_COLOUR_STATE) == 3) {
    set_byte(BOX_SCREEN_RECORD_COLOUR_STATE, 1);
    editor_flag(false);
    reg(R_S1) &= ~CIRCLE & 0xFFFF;
    goto leave;
  }
  if (byte_of(BOX_SCREEN_RECORD_COLOUR_STATE) == 2) goto editor;
  if (byte_of(BOX_SCREEN_RECORD_COLOUR_STATE) == 0) {
    set_byte(BOX_SCREEN_RECORD_FAST_STEP, 0);
    set_byte(BOX_SCREEN_RECORD_COLOUR_STATE, 1);
    goto leave;
  }
  if (byte_of(BOX_SCREEN_RECORD_COLOUR_STATE) != 1) goto leave;

  // The rows.
  reg(R_A0) = context();
  reg(R_A1) = menu() + BOX_SCREEN_RECORD_ROW_CURSOR;
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = ROWS;
  KIT_CALL_NOADDR(2, eboot::menu_cursor_input);
  if ((reg(R_S1) & CROSS) == 0) goto leave;
  reg(R_S3) = 0;
  if (byte_of(BOX_SCREEN_RECORD_ROW_CURSOR) >= ROWS) goto open_editor;
  KIT_JUMP(psp_load_u32(COLOUR_RGB_SCREEN_ROW_CASES + 4 * byte_of(BOX_SCREEN_RECORD_ROW_CURSOR)));

  KIT_LABEL(0x09ae1e78);  // colour_rgb_row_all: the last part that takes free colours is selected
  for (reg(R_S4) = 0; reg(R_S4) < PARTS; reg(R_S4) = kit::add(reg(R_S4), 1)) {
    KIT_CALL_NOADDR_WITH(3, own_piece_attr_equals, menu(), CHECK_FREE, reg(R_S4));
    if ((reg(R_V0) & 0xFF) == 1) {
      set_byte(BOX_SCREEN_RECORD_SELECTED_PART, reg(R_S4));
      reg(R_S3) = 1;
    }
  }
  goto open_editor;

  KIT_LABEL(0x09ae1ebc);  // colour_rgb_row_part: the row's part
  KIT_CALL_NOADDR_WITH(4, map6_by_table, menu(), byte_of(BOX_SCREEN_RECORD_ROW_CURSOR));
  KIT_CALL_NOADDR_WITH(5, own_piece_attr_equals, menu(), CHECK_FREE, reg(R_V0));
  if ((reg(R_V0) & 0xFF) == 1) {
    KIT_CALL_NOADDR_WITH(6, map6_by_table, menu(), byte_of(BOX_SCREEN_RECORD_ROW_CURSOR));
    set_byte(BOX_SCREEN_RECORD_SELECTED_PART, reg(R_V0));
    reg(R_S3) = 1;
  }

open_editor:
  if (reg(R_S3) != 1) {
    KIT_CALL_NOADDR_WITH(7, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_REFUSED, 0, 0, 0, 0, 0, ::kit::stacked(0));
    goto leave;
  }
  copy_bytes(menu() + BOX_SCREEN_RECORD_COLOUR_BACKUP, entry_of(0), PARTS * ENTRY_SIZE);
  KIT_CALL_NOADDR_WITH(8, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CONFIRM, 0, 0, 0, 0, 0, ::kit::stacked(0));
  set_byte(BOX_SCREEN_RECORD_EDITOR_COLUMN, 1);
  if (byte_of(BOX_SCREEN_RECORD_ROW_CURSOR) == 0) {
    // Every part at once starts on the presets unless the parts share one free colour.
    KIT_CALL_NOADDR_WITH(9, own_slot_extras_agree, menu());
    if (reg(R_V0) == 0) set_byte(BOX_SCREEN_RECORD_EDITOR_COLUMN, PRESET_COLUMN);
  } else if (cycling(psp_load_u8(entry_of(byte_of(BOX_SCREEN_RECORD_SELECTED_PART))))) {
    set_byte(BOX_SCREEN_RECORD_EDITOR_COLUMN, PRESET_COLUMN);
  }
  set_byte(BOX_SCREEN_RECORD_PRESET_CURSOR, 0);
  set_byte(BOX_SCREEN_RECORD_COLOUR_STATE, 2);
  editor_flag(true);
  goto leave;

editor:
  // A cycling part, or parts of different colours, only toggle between the presets and the undo.
  reg(R_S3) = cycling(psp_load_u8(reg(R_SP) + Q)) ? 1 : 0;
  if (reg(R_S3) == 0 && byte_of(BOX_SCREEN_RECORD_ROW_CURSOR) == 0) {
    KIT_CALL_NOADDR_WITH(10, own_slot_extras_agree, menu());
    if (reg(R_V0) == 0) reg(R_S3) = 1;
  }
  if (reg(R_S3) != 0) {
    if ((reg(R_S1) & LEFT_RIGHT) != 0) {
      set_byte(BOX_SCREEN_RECORD_EDITOR_COLUMN,
               byte_of(BOX_SCREEN_RECORD_EDITOR_COLUMN) == PRESET_COLUMN ? UNDO_COLUMN : PRESET_COLUMN);
      KIT_CALL_NOADDR_WITH(11, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_MOVE, 0, 0, 0, 0, 0, ::kit::stacked(0));
    }
  } else {
    reg(R_A0) = context();
    reg(R_A1) = menu() + BOX_SCREEN_RECORD_EDITOR_COLUMN;
    reg(R_A2) = reg(R_S1);
    reg(R_A3) = COLUMNS;
    KIT_CALL_NOADDR(12, eboot::menu_context_input_b);
  }
  if (byte_of(BOX_SCREEN_RECORD_EDITOR_COLUMN) == PRESET_COLUMN) {
    reg(R_A0) = context();
    reg(R_A1) = menu() + BOX_SCREEN_RECORD_PRESET_CURSOR;
    reg(R_A2) = reg(R_S1);
    reg(R_A3) = (psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_MAKE_NOTICES) & CYCLING_ALLOWED) != 0
                    ? PRESETS_WITH_CYCLING
                    : PRESETS;
    KIT_CALL_NOADDR(13, eboot::menu_cursor_input);
  } else if (byte_of(BOX_SCREEN_RECORD_EDITOR_COLUMN) < UNDO_COLUMN && byte_of(BOX_SCREEN_RECORD_PAD_ENABLE) == 1) {
    reg(R_A0) = menu();
    KIT_CALL_NOADDR(14, colour_rgb_value_adjust);
  }
  if ((reg(R_S1) & CROSS) != 0) {
    if (byte_of(BOX_SCREEN_RECORD_EDITOR_COLUMN) == UNDO_COLUMN) {
      copy_bytes(entry_of(0), menu() + BOX_SCREEN_RECORD_COLOUR_BACKUP, PARTS * ENTRY_SIZE);
      reg(R_A0) = reg(R_S2);
      reg(R_A1) = menu() + BOX_SCREEN_RECORD_COLOUR_BACKUP;
      reg(R_A2) = ALL_PARTS;
      KIT_CALL_NOADDR(15, eboot::character_byte_quads_set);
      KIT_CALL_NOADDR_WITH(16, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CONFIRM, 0, 0, 0, 0, 0, ::kit::stacked(0));
    } else if (byte_of(BOX_SCREEN_RECORD_EDITOR_COLUMN) == PRESET_COLUMN) {
      KIT_CALL_NOADDR_WITH(17, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CONFIRM, 0, 0, 0, 0, 0, ::kit::stacked(0));
      reg(R_A0) = menu();
      KIT_CALL_NOADDR(18, colour_rgb_preset_apply);
    }
  } else if ((reg(R_S1) & CIRCLE) != 0) {
    set_byte(BOX_SCREEN_RECORD_CHOICE, 0);
    KIT_CALL_NOADDR_WITH(19, ::game::eboot::sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_BACK, 0, 0, 0, 0, 0, ::kit::stacked(0));
    set_byte(BOX_SCREEN_RECORD_COLOUR_STATE, 3);
    editor_flag(false);
  }
  reg(R_S1) &= ~CIRCLE & 0xFFFF;

leave:
  reg(R_V0) = reg(R_S1);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
