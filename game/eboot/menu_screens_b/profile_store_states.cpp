// The lobby's profile store screen, record_grid_update: one routine whose states (opening and
// cursor, browse actions, view, delete question and notice, category, comment, move) run in its
// frame (record_grid.h: s0 the window, s1 the buttons, s3 the frame's result) and end the frame
// through one of its common ends, which draw the list and return from that frame.
#include "game/kit/prelude.h"

#include "game/eboot/menu_screens/menu_sound.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/eboot/text_font/record_grid.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/osk_system.h"
#include "game_records/eboot/record_sheet.h"
#include "game_records/eboot/record_sheet_tag.h"
#include "game_records/eboot/lobby_list_window.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 COMMENT_BYTES = 34;
constexpr u32 CATEGORIES = 25;

// Window fields of the screen (bytes).

constexpr u32 SOUND_PAGE = 17, SOUND_CONFIRM = 19, SOUND_BACK = 20, SOUND_REFUSED = 21, SOUND_STEP = 23;

u32 sel() { return reg(R_S0); }
u32 byte_of(u32 field) { return kit::sext8(psp_load_u8(sel() + field)); }
void set_byte(u32 field, u32 value) { psp_store_u8(sel() + field, value & 0xFF); }
u32 position() {
  return kit::add(kit::mul(byte_of(LOBBY_LIST_WINDOW_PAGE), 8), byte_of(LOBBY_LIST_WINDOW_ROW));
}
u32 record_at() { return psp_load_u32(sel() + LOBBY_LIST_WINDOW_SHEETS + 4 * position()); }
u32 entry_at() { return psp_load_u32(sel() + LOBBY_LIST_WINDOW_TAGS + 4 * position()); }
u32 menu_context() { return psp_load_u32(MENU_CONTEXT_PTR); }

// The grid's bytes as the opening and cursor modes read them (unsigned), and the padding bytes
// of a record, which the record copy leaves out.
constexpr u32 BUTTON_UP = 0x10, BUTTON_RIGHT = 0x20, BUTTON_DOWN = 0x40, BUTTON_LEFT = 0x80;
constexpr u32 BUTTON_L = 0x100, BUTTON_R = 0x200, BUTTON_CROSS = 0x4000;
constexpr u32 GRID_SOUND_ROW = 23, GRID_SOUND_COLUMN = 17;
u32 grid_byte(u32 at) { return psp_load_u8(sel() + at); }
void grid_set_byte(u32 at, u32 v) { psp_store_u8(sel() + at, static_cast<u8>(v)); }
void grid_add_byte(u32 at, u32 d) { grid_set_byte(at, grid_byte(at) + d); }
// A signed byte brought back into 0..count-1 (below 0: the last, count or more: 0).
void grid_wrap(u32 at, u32 count) {
  const u32 v = kit::sext8(grid_byte(at));
  if (kit::slt(v, 0)) grid_set_byte(at, count - 1);
  else if (!kit::slt(v, count)) grid_set_byte(at, 0);
}
bool grid_record_padding(u32 offset) {
  return offset == 46 || offset == 47 || offset == 153 || (offset >= 322 && offset <= 327) || offset == 1598 ||
         offset == 1599;
}

}  // namespace

// The message box over the list: the list, layer 14 / text layer 5, the box at (120, 76) 240 x
// 128 and the lobby message `id` centred on x 240 from y 104.
#define STORE_MESSAGE_BOX(N, id)                              \
  reg(R_A0) = sel();                                          \
  KIT_CALL_NOADDR(N##0, lobby_list_window_draw);              \
  psp_store_u8(menu_context() + MENU_CONTEXT_DRAW_LAYER, 14); \
  reg(R_A0) = text_system();                                  \
  reg(R_A1) = 5;                                              \
  KIT_CALL_NOADDR(N##1, text_set_layer);                      \
  reg(R_A0) = menu_context();                                 \
  KIT_CALL_NOADDR(N##2, ui_emit_2d_state);                    \
  reg(R_A0) = menu_context();                                 \
  reg(R_A1) = 120;                                            \
  reg(R_A2) = 76;                                             \
  reg(R_A3) = 240;                                            \
  reg(R_T0) = 128;                                            \
  reg(R_T1) = 255;                                            \
  KIT_CALL_NOADDR(N##3, ui_text_box_draw_set64);              \
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);                 \
  reg(R_A1) = psp_load_u16(id);                               \
  KIT_CALL_NOADDR(N##4, lobby_task::lobby_msg_text);          \
  reg(R_A3) = reg(R_V0);                                      \
  reg(R_A0) = menu_context();                                 \
  reg(R_A1) = 240;                                            \
  reg(R_A2) = 104;                                            \
  reg(R_T0) = 14;                                             \
  reg(R_T1) = 16;                                             \
  KIT_CALL_NOADDR(N##5, ui_text_block_centred_draw)

// 0x088f012c record_grid_update: a0 = the selector, a1 = buttons; one frame of the grid screen
// by its mode: below 8 through the game's mode table, else the handler that answers the
// buttons' bit 8. The handlers run in this frame (record_grid.h) and return from it.
constexpr kit::frame_layout RECORD_GRID_UPDATE_FRAME{
    RECORD_GRID_FRAME, {{R_RA, RECORD_GRID_FRAME_RA}, {R_S3, RECORD_GRID_FRAME_S3}, {R_S2, RECORD_GRID_FRAME_S2},
         {R_S1, RECORD_GRID_FRAME_S1}, {R_S0, RECORD_GRID_FRAME_S0}}};
KIT_ENTRIES(record_grid_update, inner(0x088f0178), resume(0x088f0194), inner(0x088f0804), inner(0x088f082c),
            inner(0x088f08a8), inner(0x088f08d8), inner(0x088f0afc), inner(0x088f0b10), inner(0x088f0c6c),
            inner(0x088f0c70), inner(0x088f0c80), inner(0x088f0dc0), inner(0x088f101c), inner(0x088f10fc),
            inner(0x088f12e8), inner(0x088f1388), inner(0x088f1518), inner(0x088f15f0), inner(0x088f162c),
            inner(0x088f1630), inner(0x088f1640), inner(0x088f1644), inner(0x088f1648));
KIT_BODY(record_grid_update) {
  KIT_BEGIN(record_grid_update);
  KIT_FRAME_OPEN(RECORD_GRID_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFFFF;
  reg(R_S3) = 0;
  if (grid_byte(LOBBY_LIST_WINDOW_STATE) < RECORD_GRID_MODES)
    KIT_JUMP(psp_load_u32(RECORD_GRID_MODE_TABLE + 4 * grid_byte(LOBBY_LIST_WINDOW_STATE)));
  goto at_088f1640;

  // 0x088f0178 record_sheet_list_screen: the opening mode, in the update's frame: the cursor and
  // the sort order back to 0, the next mode, the grid filled; then on at once into the cursor
  // mode (0x088f0194) with the same buttons. The cursor mode moves the row (Up, Down: sound 23),
  // the column (Left, Right: 17) or the sort order (L, R: 17), the first pressed only, and wraps
  // all three every frame; a new sort order refills the grid and ends the frame; otherwise Cross
  // chooses the cell under the cursor (an empty one is refused) and copies its record into the
  // selector, leaving out the record's padding; other buttons are handled by the lobby code.
  KIT_LABEL(0x088f0178);
  grid_set_byte(LOBBY_LIST_WINDOW_ROW, 0);
  grid_set_byte(LOBBY_LIST_WINDOW_PAGE, 0);
  grid_set_byte(LOBBY_LIST_WINDOW_SORT_MODE, 0);
  grid_add_byte(LOBBY_LIST_WINDOW_STATE, 1);
  reg(R_A0) = sel();
  KIT_CALL(0x088f018c, record_sheet_list_build);  // the grid fill; then the cursor mode, 0x088f0194
  // The sort order before this frame's buttons, in s2.
  reg(R_S2) = grid_byte(LOBBY_LIST_WINDOW_SORT_MODE);
  if ((reg(R_S1) & BUTTON_UP) != 0) {
    grid_add_byte(LOBBY_LIST_WINDOW_ROW, 0xFFFFFFFF);
    KIT_CALL_NOADDR_WITH(1002, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, GRID_SOUND_ROW, 0, 0, 0, 0, 0, ::kit::stacked(0));
  } else if ((reg(R_S1) & BUTTON_DOWN) != 0) {
    grid_add_byte(LOBBY_LIST_WINDOW_ROW, 1);
    KIT_CALL_NOADDR_WITH(1003, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, GRID_SOUND_ROW, 0, 0, 0, 0, 0, ::kit::stacked(0));
  } else if ((reg(R_S1) & BUTTON_LEFT) != 0) {
    grid_add_byte(LOBBY_LIST_WINDOW_PAGE, 0xFFFFFFFF);
    KIT_CALL_NOADDR_WITH(1004, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, GRID_SOUND_COLUMN, 0, 0, 0, 0, 0, ::kit::stacked(0));
  } else if ((reg(R_S1) & BUTTON_RIGHT) != 0) {
    grid_add_byte(LOBBY_LIST_WINDOW_PAGE, 1);
    KIT_CALL_NOADDR_WITH(1005, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, GRID_SOUND_COLUMN, 0, 0, 0, 0, 0, ::kit::stacked(0));
  } else if ((reg(R_S1) & BUTTON_L) != 0) {
    grid_add_byte(LOBBY_LIST_WINDOW_SORT_MODE, 0xFFFFFFFF);
    KIT_CALL_NOADDR_WITH(1006, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, GRID_SOUND_COLUMN, 0, 0, 0, 0, 0, ::kit::stacked(0));
  } else if ((reg(R_S1) & BUTTON_R) != 0) {
    grid_add_byte(LOBBY_LIST_WINDOW_SORT_MODE, 1);
    KIT_CALL_NOADDR_WITH(1007, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, GRID_SOUND_COLUMN, 0, 0, 0, 0, 0, ::kit::stacked(0));
  }
  grid_wrap(LOBBY_LIST_WINDOW_ROW, 8);
  grid_wrap(LOBBY_LIST_WINDOW_PAGE, 12);
  grid_wrap(LOBBY_LIST_WINDOW_SORT_MODE, 5);
  if (grid_byte(LOBBY_LIST_WINDOW_SORT_MODE) != reg(R_S2)) {
    reg(R_A0) = sel();
    KIT_CALL_NOADDR(1008, record_sheet_list_build);
    reg(R_A0) = sel();
    goto profile_store_frame_end;  // the screen routine, then the update's result
  }
  if ((reg(R_S1) & BUTTON_CROSS) == 0) goto profile_store_browse_actions;
  reg(R_A1) = psp_load_u32(sel() + LOBBY_LIST_WINDOW_SHEETS +
                           32 * kit::sext8(grid_byte(LOBBY_LIST_WINDOW_PAGE)) +
                           4 * kit::sext8(grid_byte(LOBBY_LIST_WINDOW_ROW)));
  if (reg(R_A1) == 0) goto profile_store_open_refused;
  grid_set_byte(LOBBY_LIST_WINDOW_VIEW_PAGE, 0);
  grid_set_byte(LOBBY_LIST_WINDOW_VIEW_READY, 0);
  grid_add_byte(LOBBY_LIST_WINDOW_STATE, 1);
  reg(R_A0) = sel() + LOBBY_LIST_WINDOW_SHEET_COPY;
  for (u32 k = 0; k < RECORD_SHEET_STAMP_LIST_2; ++k) {
    if (!grid_record_padding(k)) psp_store_u8(reg(R_A0) + k, static_cast<u8>(psp_load_u8(reg(R_A1) + k)));
  }
  goto profile_store_open_copy_end;

  // 0x088f0804 profile_store_open_copy_end: the end of opening a record: a0 the copy at +0xABB0,
  // a1 the record; 35 words from offset 3,932, 35 from 4,072 (0x088f082c), the halfword at 4,212
  // and the bytes at 4,214 and 4,215; then sound 19 and the frame's end.
profile_store_open_copy_end:
  KIT_LABEL(0x088f0804);
  for (u32 k = 0; k < 35; ++k) psp_store_u32(reg(R_A0) + 3932 + 4 * k, psp_load_u32(reg(R_A1) + 3932 + 4 * k));
  KIT_LABEL(0x088f082c);
  for (u32 k = 0; k < 35; ++k) psp_store_u32(reg(R_A0) + 4072 + 4 * k, psp_load_u32(reg(R_A1) + 4072 + 4 * k));
  psp_store_u16(reg(R_A0) + 4212, psp_load_u16(reg(R_A1) + 4212));
  psp_store_u8(reg(R_A0) + 4214, psp_load_u8(reg(R_A1) + 4214));
  psp_store_u8(reg(R_A0) + 4215, psp_load_u8(reg(R_A1) + 4215));
  KIT_CALL_NOADDR_WITH(2001, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CONFIRM, 0, 0, 0, 0, 0, ::kit::stacked(0));
  reg(R_A0) = sel();
  goto profile_store_frame_end;

  // 0x088f08a8 profile_store_open_refused: confirm on an empty row: sound 21.
profile_store_open_refused:
  KIT_LABEL(0x088f08a8);
  KIT_CALL_NOADDR_WITH(3001, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_REFUSED, 0, 0, 0, 0, 0, ::kit::stacked(0));
  reg(R_A0) = sel();
  goto profile_store_frame_end;

  // 0x088f08d8 profile_store_browse_actions: browsing without confirm: SELECT opens the delete
  // question (+37 = 0, state 3), TRIANGLE the category edit (state 5, +21 and the entry's category
  // without bit 7), SQUARE the move in store order (state 7, the source in +18 and +19; refused
  // when sorted); START and CIRCLE go on in profile_store_rename_or_leave. Empty rows: sound 21.
profile_store_browse_actions:
  KIT_LABEL(0x088f08d8);
  if ((reg(R_S1) & PAD_SELECT) != 0) {
    if (record_at() != 0) {
      set_byte(LOBBY_LIST_WINDOW_CHOICE, 0);
      set_byte(LOBBY_LIST_WINDOW_STATE, 3);
      KIT_CALL_NOADDR_WITH(4001, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CONFIRM, 0, 0, 0, 0, 0, ::kit::stacked(0));
    } else {
      KIT_CALL_NOADDR_WITH(4002, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_REFUSED, 0, 0, 0, 0, 0, ::kit::stacked(0));
    }
  } else if ((reg(R_S1) & PAD_TRIANGLE) != 0) {
    if (record_at() != 0) {
      set_byte(LOBBY_LIST_WINDOW_STATE, 5);
      psp_store_u8(entry_at() + RECORD_SHEET_TAG_CATEGORY, psp_load_u8(entry_at() + RECORD_SHEET_TAG_CATEGORY) & 0x7F);
      set_byte(LOBBY_LIST_WINDOW_CATEGORY_BEFORE,
               psp_load_u8(entry_at() + RECORD_SHEET_TAG_CATEGORY));
      KIT_CALL_NOADDR_WITH(4003, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CONFIRM, 0, 0, 0, 0, 0, ::kit::stacked(0));
    } else {
      KIT_CALL_NOADDR_WITH(4004, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_REFUSED, 0, 0, 0, 0, 0, ::kit::stacked(0));
    }
  } else if ((reg(R_S1) & PAD_SQUARE) != 0) {
    if (record_at() == 0 || byte_of(LOBBY_LIST_WINDOW_SORT_MODE) != 0)
      goto profile_store_move_refused;
    set_byte(LOBBY_LIST_WINDOW_STATE, 7);
    set_byte(LOBBY_LIST_WINDOW_BAR_ROW, byte_of(LOBBY_LIST_WINDOW_ROW));
    set_byte(LOBBY_LIST_WINDOW_BAR_PAGE, byte_of(LOBBY_LIST_WINDOW_PAGE));
    KIT_CALL_NOADDR_WITH(4005, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CONFIRM, 0, 0, 0, 0, 0, ::kit::stacked(0));
  } else {
    goto profile_store_rename_or_leave;
  }
  reg(R_A0) = sel();
  goto profile_store_frame_end;

  // 0x088f0afc profile_store_move_refused: sound 21.
profile_store_move_refused:
  KIT_LABEL(0x088f0afc);
  KIT_CALL_NOADDR_WITH(5001, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_REFUSED, 0, 0, 0, 0, 0, ::kit::stacked(0));
  reg(R_A0) = sel();
  goto profile_store_frame_end;

  // 0x088f0b10 profile_store_rename_or_leave: START opens the keyboard on the entry's comment (state
  // 6, the comment copied to the keyboard's buffer first); CIRCLE leaves the screen (sound 20, the
  // frame's result 0x2000); empty rows: sound 21. 0x088f0c6c sets a0 to the window for the end.
profile_store_rename_or_leave:
  KIT_LABEL(0x088f0b10);
  if ((reg(R_S1) & PAD_START) != 0) {
    if (record_at() != 0) {
      set_byte(LOBBY_LIST_WINDOW_STATE, 6);
      reg(R_A0) = PROFILE_STORE_STATES_COMMENT_BUFFER;
      reg(R_A1) = entry_at() + RECORD_SHEET_TAG_TEXT;
      reg(R_A2) = COMMENT_BYTES;
      KIT_CALL_NOADDR(6001, memcpy);
      reg(R_A0) = psp_load_u32(OSK_SYSTEM_PTR);
      reg(R_A1) = 2;
      reg(R_A2) = 0;
      reg(R_A3) = entry_at() + RECORD_SHEET_TAG_TEXT;
      reg(R_T0) = PROFILE_STORE_STATES_COMMENT_BUFFER;
      reg(R_T1) = COMMENT_BYTES / 2;
      reg(R_T2) = 1;
      KIT_CALL_NOADDR(6002, osk_open);
      KIT_CALL_NOADDR_WITH(6003, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CONFIRM, 0, 0, 0, 0, 0, ::kit::stacked(0));
    } else {
      KIT_CALL_NOADDR_WITH(6004, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_REFUSED, 0, 0, 0, 0, 0, ::kit::stacked(0));
    }
  } else if ((reg(R_S1) & PAD_CIRCLE) != 0) {
    KIT_CALL_NOADDR_WITH(6005, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_BACK, 0, 0, 0, 0, 0, ::kit::stacked(0));
    reg(R_S3) = PAD_CIRCLE;
  }
  KIT_LABEL(0x088f0c6c);
  reg(R_A0) = sel();
  goto profile_store_frame_end;

  // 0x088f0c70 profile_store_frame_end: the list drawn (a0 the window), the frame's result s3
  // returned through profile_store_exit.
profile_store_frame_end:
  KIT_LABEL(0x088f0c70);
  KIT_CALL_NOADDR(7001, lobby_list_window_draw);
  reg(R_V0) = reg(R_S3);
  goto profile_store_exit;

  // 0x088f0c80 profile_store_view_state: state 2, the viewer on the copy at +0xABB0: L and R turn
  // its pages (sound 17, the cursors cleared), CIRCLE goes back to state 1 (sound 20), other
  // buttons go to the page's handler; the viewer is drawn and the frame returns the START bit.
  KIT_LABEL(0x088f0c80);
  if ((reg(R_S1) & PAD_L) != 0 || (reg(R_S1) & PAD_R) != 0) {
    if ((reg(R_S1) & PAD_L) != 0) {
      set_byte(LOBBY_LIST_WINDOW_VIEW_PAGE,
               kit::as_signed(byte_of(LOBBY_LIST_WINDOW_VIEW_PAGE)) <= 0
                   ? 8
                   : byte_of(LOBBY_LIST_WINDOW_VIEW_PAGE) - 1);
    } else {
      set_byte(LOBBY_LIST_WINDOW_VIEW_PAGE, byte_of(LOBBY_LIST_WINDOW_VIEW_PAGE) + 1 == 9
                                                ? 0
                                                : byte_of(LOBBY_LIST_WINDOW_VIEW_PAGE) + 1);
    }
    set_byte(LOBBY_LIST_WINDOW_CURSOR, 0);
    set_byte(LOBBY_LIST_WINDOW_ENTRY_CURSOR, 0);
    set_byte(LOBBY_LIST_WINDOW_VIEW_TOGGLE, 0);
    KIT_CALL_NOADDR_WITH(8001, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_PAGE, 0, 0, 0, 0, 0, ::kit::stacked(0));
  } else if ((reg(R_S1) & PAD_CIRCLE) != 0) {
    set_byte(LOBBY_LIST_WINDOW_STATE, psp_load_u8(sel() + LOBBY_LIST_WINDOW_STATE) - 1);
    KIT_CALL_NOADDR_WITH(8002, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_BACK, 0, 0, 0, 0, 0, ::kit::stacked(0));
  } else {
    reg(R_A0) = sel();
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = sel() + LOBBY_LIST_WINDOW_SHEET_COPY;
    KIT_CALL_NOADDR(8003, profile_page_input);
  }
  reg(R_A0) = sel();
  reg(R_A1) = sel() + LOBBY_LIST_WINDOW_SHEET_COPY;
  reg(R_A2) = psp_load_u8(sel() + LOBBY_LIST_WINDOW_VIEW_PAGE);
  KIT_CALL_NOADDR(8004, profile_viewer_draw);
  goto at_088f1640;

  // 0x088f0dc0 profile_store_delete_confirm_state: state 3, the delete question: LEFT and RIGHT
  // choose (sound 23 on a change), CROSS on the left choice deletes the record at the cursor
  // (record and entry cleared, the store compacted and the list rebuilt, state 4, sound 19), CROSS
  // on the right one or CIRCLE goes back (state 1, sound 20); the question over the list; 0.
  KIT_LABEL(0x088f0dc0);
  if ((reg(R_S1) & PAD_LEFT) != 0) {
    if (psp_load_u8(sel() + LOBBY_LIST_WINDOW_CHOICE) == 0) KIT_CALL_NOADDR_WITH(9001, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_STEP, 0, 0, 0, 0, 0, ::kit::stacked(0));
    set_byte(LOBBY_LIST_WINDOW_CHOICE, 1);
  } else if ((reg(R_S1) & PAD_RIGHT) != 0) {
    if (psp_load_u8(sel() + LOBBY_LIST_WINDOW_CHOICE) == 1) KIT_CALL_NOADDR_WITH(9002, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_STEP, 0, 0, 0, 0, 0, ::kit::stacked(0));
    set_byte(LOBBY_LIST_WINDOW_CHOICE, 0);
  } else if ((reg(R_S1) & PAD_CROSS) != 0 && psp_load_u8(sel() + LOBBY_LIST_WINDOW_CHOICE) != 0) {
    set_byte(LOBBY_LIST_WINDOW_STATE, 4);
    reg(R_A0) = record_at();
    reg(R_A1) = 0;
    reg(R_A2) = RECORD_SHEET_SIZE;
    KIT_CALL_NOADDR(9003, memset);
    reg(R_A0) = entry_at();
    reg(R_A1) = 0;
    reg(R_A2) = RECORD_SHEET_TAG_SIZE;
    KIT_CALL_NOADDR(9004, memset);
    reg(R_A0) = sel();
    KIT_CALL_NOADDR(9005, record_sheet_list_compact);
    reg(R_A0) = sel();
    KIT_CALL_NOADDR(9006, record_sheet_list_build);
    KIT_CALL_NOADDR_WITH(9007, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CONFIRM, 0, 0, 0, 0, 0, ::kit::stacked(0));
  } else if ((reg(R_S1) & (PAD_CROSS | PAD_CIRCLE)) != 0) {
    set_byte(LOBBY_LIST_WINDOW_STATE, 1);
    KIT_CALL_NOADDR_WITH(9008, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_BACK, 0, 0, 0, 0, 0, ::kit::stacked(0));
  }
  STORE_MESSAGE_BOX(9009, MSG_DELETE);
  reg(R_A0) = 184;
  reg(R_A1) = 168;
  reg(R_A2) = psp_load_u8(sel() + LOBBY_LIST_WINDOW_CHOICE);
  reg(R_A3) = 1;
  KIT_CALL_NOADDR(9010, menu_item_text_draw);
  reg(R_V0) = 0;
  goto profile_store_exit;

  // 0x088f101c profile_store_deleted_state: state 4, the notice after a deletion: CROSS goes back
  // (state 1, sound 19); the notice and the fixed line under it over the list; 0.
  KIT_LABEL(0x088f101c);
  if ((reg(R_S1) & PAD_CROSS) != 0) {
    set_byte(LOBBY_LIST_WINDOW_STATE, 1);
    KIT_CALL_NOADDR_WITH(10001, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CONFIRM, 0, 0, 0, 0, 0, ::kit::stacked(0));
  }
  STORE_MESSAGE_BOX(10002, MSG_DELETED);
  reg(R_A0) = 156;
  reg(R_A1) = 168;
  KIT_CALL_NOADDR(10003, text_draw_centered_record);
  reg(R_V0) = 0;
  goto profile_store_exit;

  // 0x088f10fc profile_store_category_state: state 5: CROSS or TRIANGLE keeps the category (state 1,
  // sound 19), LEFT and RIGHT step it (sound 23), CIRCLE restores it (state 1, sound 20); the
  // category wraps within 0..24; the list; 0.
  KIT_LABEL(0x088f10fc);
  reg(R_S2) = entry_at();
  if ((reg(R_S1) & (PAD_CROSS | PAD_TRIANGLE)) != 0) {
    set_byte(LOBBY_LIST_WINDOW_STATE, 1);
    KIT_CALL_NOADDR_WITH(11001, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CONFIRM, 0, 0, 0, 0, 0, ::kit::stacked(0));
  } else if ((reg(R_S1) & PAD_LEFT) != 0) {
    psp_store_u8(reg(R_S2) + RECORD_SHEET_TAG_CATEGORY, psp_load_u8(reg(R_S2) + RECORD_SHEET_TAG_CATEGORY) - 1);
    KIT_CALL_NOADDR_WITH(11002, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_STEP, 0, 0, 0, 0, 0, ::kit::stacked(0));
  } else if ((reg(R_S1) & PAD_RIGHT) != 0) {
    psp_store_u8(reg(R_S2) + RECORD_SHEET_TAG_CATEGORY, psp_load_u8(reg(R_S2) + RECORD_SHEET_TAG_CATEGORY) + 1);
    KIT_CALL_NOADDR_WITH(11003, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_STEP, 0, 0, 0, 0, 0, ::kit::stacked(0));
  } else if ((reg(R_S1) & PAD_CIRCLE) != 0) {
    set_byte(LOBBY_LIST_WINDOW_STATE, 1);
    psp_store_u8(reg(R_S2) + RECORD_SHEET_TAG_CATEGORY,
                 psp_load_u8(sel() + LOBBY_LIST_WINDOW_CATEGORY_BEFORE));
    KIT_CALL_NOADDR_WITH(11004, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_BACK, 0, 0, 0, 0, 0, ::kit::stacked(0));
  }
  {
    const s32 category = kit::as_signed(kit::sext8(psp_load_u8(reg(R_S2) + RECORD_SHEET_TAG_CATEGORY)));
    if (category < 0) psp_store_u8(reg(R_S2) + RECORD_SHEET_TAG_CATEGORY, CATEGORIES - 1);
    if (category >= s32{CATEGORIES}) psp_store_u8(reg(R_S2) + RECORD_SHEET_TAG_CATEGORY, 0);
  }
  reg(R_A0) = sel();
  goto profile_store_frame_end_zero;

  // 0x088f12e8 profile_store_comment_wait_state: state 6: while the keyboard is busy only the list;
  // then state 1, the keyboard's buffer copied back into the entry's comment and the comment given
  // to text_filter_words (mode 1); the list; 0.
  KIT_LABEL(0x088f12e8);
  if (psp_load_u8(psp_load_u32(OSK_SYSTEM_PTR) + OSK_SYSTEM_ACTIVE) == 0) {
    set_byte(LOBBY_LIST_WINDOW_STATE, 1);
    reg(R_A0) = entry_at() + RECORD_SHEET_TAG_TEXT;
    reg(R_A1) = PROFILE_STORE_STATES_COMMENT_BUFFER;
    reg(R_A2) = COMMENT_BYTES;
    KIT_CALL_NOADDR(12001, memcpy);
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = entry_at() + RECORD_SHEET_TAG_TEXT;
    reg(R_A2) = 1;
    KIT_CALL_NOADDR(12002, text_filter_words);
  }
  reg(R_A0) = sel();
  goto profile_store_frame_end_zero;

  // 0x088f1388 profile_store_move_state: state 7: one direction a frame moves the target (UP, DOWN
  // the row with sound 23; LEFT, RIGHT the page with sound 17), wrapped into 0..7 and 0..11; then
  // CROSS or SQUARE commits, CIRCLE cancels.
  KIT_LABEL(0x088f1388);
  if ((reg(R_S1) & PAD_UP) != 0) {
    set_byte(LOBBY_LIST_WINDOW_ROW, byte_of(LOBBY_LIST_WINDOW_ROW) - 1);
    KIT_CALL_NOADDR_WITH(13001, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_STEP, 0, 0, 0, 0, 0, ::kit::stacked(0));
  } else if ((reg(R_S1) & PAD_DOWN) != 0) {
    set_byte(LOBBY_LIST_WINDOW_ROW, byte_of(LOBBY_LIST_WINDOW_ROW) + 1);
    KIT_CALL_NOADDR_WITH(13002, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_STEP, 0, 0, 0, 0, 0, ::kit::stacked(0));
  } else if ((reg(R_S1) & PAD_LEFT) != 0) {
    set_byte(LOBBY_LIST_WINDOW_PAGE, byte_of(LOBBY_LIST_WINDOW_PAGE) - 1);
    KIT_CALL_NOADDR_WITH(13003, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_PAGE, 0, 0, 0, 0, 0, ::kit::stacked(0));
  } else if ((reg(R_S1) & PAD_RIGHT) != 0) {
    set_byte(LOBBY_LIST_WINDOW_PAGE, byte_of(LOBBY_LIST_WINDOW_PAGE) + 1);
    KIT_CALL_NOADDR_WITH(13004, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_PAGE, 0, 0, 0, 0, 0, ::kit::stacked(0));
  }
  if (kit::as_signed(byte_of(LOBBY_LIST_WINDOW_ROW)) < 0) set_byte(LOBBY_LIST_WINDOW_ROW, 7);
  if (kit::as_signed(byte_of(LOBBY_LIST_WINDOW_ROW)) >= 8) set_byte(LOBBY_LIST_WINDOW_ROW, 0);
  if (kit::as_signed(byte_of(LOBBY_LIST_WINDOW_PAGE)) < 0) set_byte(LOBBY_LIST_WINDOW_PAGE, 11);
  if (kit::as_signed(byte_of(LOBBY_LIST_WINDOW_PAGE)) >= 12) set_byte(LOBBY_LIST_WINDOW_PAGE, 0);
  if ((reg(R_S1) & (PAD_CROSS | PAD_SQUARE)) != 0) goto profile_store_move_commit;
  if ((reg(R_S1) & PAD_CIRCLE) != 0) goto profile_store_move_cancel;
  reg(R_A0) = sel();
  goto profile_store_frame_end_zero;

  // 0x088f1518 profile_store_move_commit: a target past the used records is refused (sound 21);
  // otherwise state 1, the source record moved before the target, the list rebuilt, sound 19.
profile_store_move_commit:
  KIT_LABEL(0x088f1518);
  reg(R_V1) = 0;
  for (u32 k = 0; k < RECORD_SHEET_ENTRIES; ++k) {
    if (psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_SHEETS + RECORD_SHEET_SIZE * k) != 0)
      reg(R_V1) = reg(R_V1) + 1;
  }
  if (kit::as_signed(position()) > kit::as_signed(reg(R_V1))) {
    KIT_CALL_NOADDR_WITH(14001, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_REFUSED, 0, 0, 0, 0, 0, ::kit::stacked(0));
  } else {
    set_byte(LOBBY_LIST_WINDOW_STATE, 1);
    reg(R_A0) = sel();
    reg(R_A1) = kit::add(kit::mul(byte_of(LOBBY_LIST_WINDOW_BAR_PAGE), 8),
                         byte_of(LOBBY_LIST_WINDOW_BAR_ROW));
    reg(R_A2) = position();
    KIT_CALL_NOADDR(14002, record_sheet_list_move);
    reg(R_A0) = sel();
    KIT_CALL_NOADDR(14003, record_sheet_list_build);
    KIT_CALL_NOADDR_WITH(14004, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_CONFIRM, 0, 0, 0, 0, 0, ::kit::stacked(0));
  }
  reg(R_A0) = sel();
  goto profile_store_frame_end_zero;

  // 0x088f15f0 profile_store_move_cancel: state 1, sound 20. 0x088f162c sets a0 to the window for
  // the end.
profile_store_move_cancel:
  KIT_LABEL(0x088f15f0);
  set_byte(LOBBY_LIST_WINDOW_STATE, 1);
  KIT_CALL_NOADDR_WITH(15001, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_BACK, 0, 0, 0, 0, 0, ::kit::stacked(0));
  KIT_LABEL(0x088f162c);
  reg(R_A0) = sel();
  goto profile_store_frame_end_zero;

  // 0x088f1630 profile_store_frame_end_zero: the list drawn (a0 the window), 0 returned. The
  // screen's exit follows: 0x088f1640 returns the buttons' START bit, 0x088f1644 v0's, and
  // 0x088f1648 (profile_store_exit) restores s0-s3 and ra from the 48-byte frame and returns v0.
  // The exit is entered again after the draw, so the frame released is not this body's entry's.
profile_store_frame_end_zero:
  KIT_LABEL(0x088f1630);
  KIT_CALL_NOADDR(16001, lobby_list_window_draw);
  reg(R_V0) = 0;
  goto profile_store_exit;
at_088f1640:
  KIT_LABEL(0x088f1640);
  reg(R_V0) = reg(R_S1) & 0xFFFF;
  KIT_LABEL(0x088f1644);
  reg(R_V0) = reg(R_V0) & PAD_START;
profile_store_exit:
  KIT_LABEL(0x088f1648);  // profile_store_exit
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
