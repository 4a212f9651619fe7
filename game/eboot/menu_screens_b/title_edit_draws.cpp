// The own-profile title editor's edit window (the three title words, the comment and the
// button hints) and its paged word choice list. They only draw. Main thread, once a frame.
#include "game/kit/prelude.h"

#include "game/eboot/menu_screens/menu_text.h"
#include "game/eboot/menu_screens_b/title_words.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"

namespace game::eboot {

using kit::reg;

namespace {

// Draws the title editor's two windows from guest memory: the edit window with its fields, words,
// comment and hints, and the word list with its page number, marks and description. Both set a
// draw layer and a text layer before drawing anything, and fetch texts by message id from the
// lobby object. The edit window works on the shared layout, while the list fills a copy in its own
// stack frame. Loop indices and record pointers live in saved guest registers, since the inner
// entry points and the helper functions read them there.
u32 menu_context() { return psp_load_u32(MENU_CONTEXT_PTR); }
u32 language() { return psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_LANGUAGE); }

}  // namespace

namespace {

constexpr u32 EDIT_TITLE_BASE_X = 234;
constexpr u32 COMMENT_ROW_CELLS = 24;

u32 edit_x() { return psp_load_u16(EDIT_LAYOUT); }
u32 edit_y() { return psp_load_u16(EDIT_LAYOUT + 2); }
// A field is four signed halfwords, x, y, width and height, with x and y relative to the window's
// origin.
u32 field_rect(u32 k, u32 part) { return kit::sext16(psp_load_u16(EDIT_FIELDS + 8 * k + 2 * part)); }

}  // namespace

// The text of the lobby message at `id_address` printed as its own format at (x, y).
#define EDIT_TEXT(N, id_address, x, y)            \
  KIT_CALL_NOADDR_WITH(N##0, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(id_address)); \
  reg(R_A3) = reg(R_V0);                          \
  reg(R_A0) = text_system();                      \
  reg(R_A1) = (x);                                \
  reg(R_A2) = (y);                                \
  KIT_CALL_NOADDR(N##1, text_printf)
// ui_fill_rect_8888(MenuContext, x, y, width, height, r, g, b) with alpha 255 on the stack.
#define EDIT_FILL(N, x, y, w, h, shade)           \
  psp_store_u32(reg(R_SP), 255);                  \
  reg(R_A0) = menu_context();                     \
  reg(R_A1) = (x);                                \
  reg(R_A2) = (y);                                \
  reg(R_A3) = (w);                                \
  reg(R_T0) = (h);                                \
  reg(R_T1) = (shade);                            \
  reg(R_T2) = (shade);                            \
  reg(R_T3) = (shade);                            \
  KIT_CALL_NOADDR(N, ui_fill_rect_8888)

// 0x088f56b8 profile_title_edit_draw: a1 = the ProfileRecord, a2 = the field being edited. s0
// holds the record, s1 the field, s2 the field or comment cell in the loops; the comment's
// two-halfword string lies at sp + 16.
constexpr kit::frame_layout PROFILE_TITLE_EDIT_DRAW_FRAME{48, {{R_RA, 32}, {R_S2, 28}, {R_S1, 24}, {R_S0, 20}}};
// The inner entries are the heads of the four loops. Each loop takes its index from s2, which is
// set before the label, so entering there continues from the current s2 and needs s0, s1 and the
// open frame intact.
KIT_ENTRIES(profile_title_edit_draw, inner(0x088f56e8), inner(0x088f5740), inner(0x088f585c),
            inner(0x088f5a90));
KIT_BODY(profile_title_edit_draw) {
  KIT_BEGIN(profile_title_edit_draw);
  KIT_FRAME_OPEN(PROFILE_TITLE_EDIT_DRAW_FRAME);
  reg(R_S0) = reg(R_A1);
  reg(R_S1) = reg(R_A2);
  psp_store_u8(menu_context() + MENU_CONTEXT_DRAW_LAYER, 11);
  reg(R_A0) = text_system();
  reg(R_A1) = 2;
  KIT_CALL_NOADDR(1, text_set_layer);
  reg(R_A0) = menu_context();
  KIT_CALL_NOADDR(2, ui_emit_2d_state);
  // The title's x is computed from the constant base and not from the stored value, so drawing
  // every frame does not make it drift. It must be stored before the window is drawn from this
  // layout.
  psp_store_u16(EDIT_LAYOUT + 36, kit::add(EDIT_TITLE_BASE_X, kit::sext16(psp_load_u16(EDIT_TITLE_OFFSETS + 2 * language()))));
  KIT_CALL_NOADDR_WITH(3, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(MSG_EDIT_TITLE));
  reg(R_A2) = reg(R_V0);
  reg(R_A0) = menu_context();
  reg(R_A1) = EDIT_LAYOUT;
  reg(R_A3) = 0;
  reg(R_T0) = 255;
  reg(R_T1) = 3;
  KIT_CALL_NOADDR(4, ui_window_draw_by_kind);
  KIT_CALL_NOADDR_WITH(5, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 6);
  EDIT_TEXT(6, MSG_EDIT_LABEL_1, edit_x() + 12, edit_y() + 33);
  EDIT_TEXT(7, MSG_EDIT_LABEL_2, edit_x() + 12, edit_y() + 75);
  reg(R_S2) = 0;
  KIT_LABEL(0x088f56e8);  // the fields, the edited one framed in white
  for (; reg(R_S2) < 4; reg(R_S2) = reg(R_S2) + 1) {
    // The white rectangle is 2 pixels larger on each side, so a width of 100 becomes 104. It has
    // to come before the black fill, which covers its middle and leaves the border.
    if (reg(R_S2) == reg(R_S1)) {
      EDIT_FILL(8, kit::sub(kit::add(edit_x(), field_rect(reg(R_S2), 0)), 2), kit::sub(kit::add(edit_y(), field_rect(reg(R_S2), 1)), 2),
                kit::add(field_rect(reg(R_S2), 2), 4), kit::add(field_rect(reg(R_S2), 3), 4), 255);
    }
    EDIT_FILL(9, kit::add(edit_x(), field_rect(reg(R_S2), 0)), kit::add(edit_y(), field_rect(reg(R_S2), 1)), field_rect(reg(R_S2), 2),
              field_rect(reg(R_S2), 3), 0);
  }
  KIT_CALL_NOADDR_WITH(10, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
  reg(R_S2) = 0;
  KIT_LABEL(0x088f5740);  // the three title words
  for (; reg(R_S2) < 3; reg(R_S2) = reg(R_S2) + 1) {
    // The middle word has its own table; the first and third share the earned words.
    const u32 table = reg(R_S2) == 1 ? FIXED_WORD_IDS : EARNED_WORD_IDS;
    EDIT_TEXT(11, table + 2 * psp_load_u16(reg(R_S0) + RECORD_SHEET_TITLE_WORDS + 2 * reg(R_S2)),
              kit::add(kit::add(edit_x(), field_rect(reg(R_S2), 0)), 1), kit::add(kit::add(edit_y(), field_rect(reg(R_S2), 1)), 2));
  }
  reg(R_S2) = 0;
  KIT_LABEL(0x088f585c);  // the comment, 24 cells a row, empty cells skipped
  for (; reg(R_S2) < PROFILE_COMMENT_CELLS; reg(R_S2) = reg(R_S2) + 1) {
    if (psp_load_u16(reg(R_S0) + RECORD_SHEET_COMMENT + 2 * reg(R_S2)) == 0) continue;
    // The text call takes a zero-terminated wide string, so each cell is made into a string of one
    // character. It sits above the stack argument at sp + 0 and below the saved s0 at sp + 20.
    psp_store_u16(reg(R_SP) + 16, psp_load_u16(reg(R_S0) + RECORD_SHEET_COMMENT + 2 * reg(R_S2)));
    psp_store_u16(reg(R_SP) + 18, 0);
    reg(R_A0) = text_system();
    // A skipped cell still takes up its place. Cell 30 is column 6 of row 1, so it is drawn at 29
    // + 42 = 71 across and 10 + 16 = 26 down from the field's corner.
    reg(R_A1) = kit::add(kit::add(edit_x(), field_rect(TITLE_FIELD_COMMENT, 0)), 29 + 7 * (reg(R_S2) % COMMENT_ROW_CELLS));
    reg(R_A2) = kit::add(kit::add(edit_y(), field_rect(TITLE_FIELD_COMMENT, 1)), 10 + 16 * (reg(R_S2) / COMMENT_ROW_CELLS));
    reg(R_A3) = reg(R_SP) + 16;
    KIT_CALL_NOADDR(12, text_put_wide_at);
  }
  reg(R_S2) = 0;
  KIT_LABEL(0x088f5a90);  // the button hints
  {
    // Sprites 51, 50 and 53 at x + 54, + 124 and + 194.
    static constexpr u32 HINT_SPRITES[3] = {51, 50, 53};
    for (; reg(R_S2) < 3; reg(R_S2) = reg(R_S2) + 1) {
      reg(R_A0) = menu_context();
      reg(R_A1) = kit::add(edit_x(), 54 + 70 * reg(R_S2));
      reg(R_A2) = kit::add(edit_y(), 143);
      reg(R_A3) = HINT_SPRITES[reg(R_S2)];
      KIT_CALL_NOADDR(13, ui_sprite_draw);
    }
  }
  // The labels start 16 pixels right of their sprites: 70, 140 and 210 against 54, 124 and 194.
  EDIT_TEXT(14, TITLE_EDIT_DRAWS_MSG_HINT_1, edit_x() + 70, edit_y() + 145);
  EDIT_TEXT(15, TITLE_EDIT_DRAWS_MSG_HINT_2, edit_x() + 140, edit_y() + 145);
  EDIT_TEXT(16, MSG_HINT_VIEW, edit_x() + 210, edit_y() + 145);
  KIT_FRAME_RETURN();
  KIT_END();
}

namespace {

constexpr u32 LIST_MARK_SPRITE = 441;
constexpr u32 LIST_MARK_BLINK = 0x10;         // of the WorkArea's frame count

// The frame: the layout's copy L, the row ids, the row marks and the text buffer.
constexpr u32 LIST_FRAME = 368;
// The areas are packed: the copy takes 16 to 55, the ids 56 to 71, the marks 72 to 79 and the text
// 80 to 335, just below the saved registers. That leaves room for at most eight rows a page and a
// formatted description of 255 characters plus its zero.
constexpr u32 L_COPY = 16;
constexpr u32 L_ROW_IDS = 56;
constexpr u32 L_MARKS = 72;
constexpr u32 L_BUFFER = 80;
constexpr u32 LAYOUT_BYTES = 40;
constexpr u32 LAYOUT_ROW_X = 12, LAYOUT_ROW_Y = 14, LAYOUT_ROW_COUNT = 18, LAYOUT_ROW_LIST = 20;

// Reads the copy in the frame, so it is valid only after the copy is made, and it sees later
// changes to that copy.
u32 lx() { return psp_load_u16(reg(R_SP) + L_COPY); }
u32 ly() { return psp_load_u16(reg(R_SP) + L_COPY + 2); }
u32 list_window() { return reg(R_S0); }
u32 list_page() { return psp_load_u8(list_window() + LOBBY_LIST_WINDOW_PAGE); }
// Does no range check; callers compare n with the number of entries first.
u32 word_entry(u32 n) {
  return list_window() + LOBBY_LIST_WINDOW_TITLE_WORDS + TITLE_WORD_ENTRY_SIZE * n;
}

}  // namespace

// 0x088f5c88 title_word_list_draw: a0 = the LobbyListWindow, a1 = the seen-word bit set. s0 holds
// the window, s1 the bit set, s2 the row and s3 the number of rows.
constexpr kit::frame_layout TITLE_WORD_LIST_DRAW_FRAME{
    LIST_FRAME, {{R_RA, 356}, {R_S4, 352}, {R_S3, 348}, {R_S2, 344}, {R_S1, 340}, {R_S0, 336}}};
KIT_ENTRIES(title_word_list_draw, inner(0x088f5dd4), inner(0x088f5e48), inner(0x088f5e60),
            inner(0x088f5e94), inner(0x088f5e98), inner(0x088f5fa8), inner(0x088f6000),
            inner(0x088f6004), inner(0x088f6198));
KIT_BODY(title_word_list_draw) {
  KIT_BEGIN(title_word_list_draw);
  KIT_FRAME_OPEN(TITLE_WORD_LIST_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  // The row count, the row list pointer and sometimes x are changed below, and the copy keeps
  // those changes out of the shared layout.
  for (u32 i = 0; i < LAYOUT_BYTES; ++i) psp_store_u8(reg(R_SP) + L_COPY + i, psp_load_u8(TITLE_EDIT_DRAWS_LIST_LAYOUT + i));
  reg(R_S2) = 0;
  reg(R_S3) = 0;
  if (psp_load_u8(list_window() + LOBBY_LIST_WINDOW_CURSOR) == TITLE_FIELD_FIXED_WORD) {
    KIT_LABEL(0x088f5dd4);  // the fixed words of the page
    for (; reg(R_S2) < TITLE_WORD_ENTRY_PER_PAGE; reg(R_S2) = reg(R_S2) + 1) {
      const u32 n = list_page() * TITLE_WORD_ENTRY_PER_PAGE + reg(R_S2);
      // A last page that is not full stops here, and s3 keeps the number of rows really filled.
      if (n >= psp_load_u32(list_window() + LOBBY_LIST_WINDOW_TITLE_LIST_COUNT)) break;
      psp_store_u16(reg(R_SP) + L_ROW_IDS + 2 * reg(R_S2), psp_load_u16(FIXED_WORD_IDS + 2 * n));
      reg(R_S3) = reg(R_S3) + 1;
    }
    goto rows_counted;
  }
  KIT_LABEL(0x088f5e48);  // the earned words of the page, up to the end mark
word_row:
  if (reg(R_S2) >= TITLE_WORD_ENTRY_PER_PAGE) goto rows_counted;
  reg(R_V1) = list_page() * TITLE_WORD_ENTRY_PER_PAGE + reg(R_S2);
  // The range test must come first, since the id of an entry past the end would be read from
  // outside the list. The end mark stops a shorter list.
  if (reg(R_V1) >= TITLE_WORD_ENTRY_ENTRIES || psp_load_u16(word_entry(reg(R_V1)) + TITLE_WORD_ENTRY_ID) == TITLE_WORD_ENTRY_NONE) goto rows_counted;
  KIT_LABEL(0x088f5e60);  // a row's id and its mark: the word's seen bit still clear
  {
    const u32 id = psp_load_u16(word_entry(reg(R_V1)) + TITLE_WORD_ENTRY_ID);
    psp_store_u16(reg(R_SP) + L_ROW_IDS + 2 * reg(R_S2), psp_load_u16(EARNED_WORD_IDS + 2 * id));
    // The set is an array of 32-bit words: id 70 is bit 6 of word 2, at byte offset 8.
    const u32 seen = psp_load_u32(reg(R_S1) + 4 * (id / 32)) >> (id % 32) & 1;
    psp_store_u8(reg(R_SP) + L_MARKS + reg(R_S2), seen == 0 ? 1 : 0);
  }
  reg(R_S3) = reg(R_S3) + 1;
  reg(R_S2) = reg(R_S2) + 1;
  goto word_row;
rows_counted:
  KIT_LABEL(0x088f5e94);  // the rows counted
  psp_store_u16(reg(R_SP) + L_COPY + LAYOUT_ROW_COUNT, reg(R_S3));
  KIT_LABEL(0x088f5e98);
  // The row list points into this frame, so it is good only until the function returns. It must be
  // set before the window is drawn.
  psp_store_u32(reg(R_SP) + L_COPY + LAYOUT_ROW_LIST, reg(R_SP) + L_ROW_IDS);
  psp_store_u8(menu_context() + MENU_CONTEXT_DRAW_LAYER, 12);
  reg(R_A0) = text_system();
  reg(R_A1) = 3;
  KIT_CALL_NOADDR(1, text_set_layer);
  reg(R_A0) = menu_context();
  KIT_CALL_NOADDR(2, ui_emit_2d_state);
  KIT_CALL_NOADDR_WITH(3, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(MSG_EDIT_LABEL_1));
  reg(R_A2) = reg(R_V0);
  reg(R_A0) = menu_context();
  reg(R_A1) = reg(R_SP) + L_COPY;
  reg(R_A3) = psp_load_u8(list_window() + LOBBY_LIST_WINDOW_ROW);
  reg(R_T0) = 255;
  reg(R_T1) = 1;
  KIT_CALL_NOADDR(4, ui_window_draw_by_kind);
  reg(R_A0) = text_system();
  reg(R_A1) = lx() + 63;
  reg(R_A2) = ly() + 8;
  reg(R_A3) = LIST_PAGE_FORMAT;
  // Pages are numbered from 0 in the window and from 1 on screen.
  reg(R_T0) = list_page() + 1;
  reg(R_T1) = psp_load_u8(list_window() + LOBBY_LIST_WINDOW_TITLE_LIST_PAGES);
  KIT_CALL_NOADDR(5, text_printf);
  // The page total is read as a signed byte, so the bar is drawn for 2 to 127 pages and left out
  // for a single page.
  if (kit::as_signed(kit::sext8(psp_load_u8(list_window() + LOBBY_LIST_WINDOW_TITLE_LIST_PAGES))) >=
      2) {
    reg(R_A0) = menu_context();
    reg(R_A1) = lx();
    reg(R_A2) = ly() + 8;
    reg(R_A3) = 108;
    reg(R_T0) = 240;
    KIT_CALL_NOADDR(6, ui_pulsing_bar_draw);
  }
  // The fixed-word branch fills in no marks, so going on would read unset bytes of the frame.
  // Fixed words have no description either.
  if (psp_load_u8(list_window() + LOBBY_LIST_WINDOW_CURSOR) == TITLE_FIELD_FIXED_WORD)
    goto list_end;
  // Bit 4 of the frame count changes every 16 frames: the marks are hidden for counts 0 to 15 and
  // shown for 16 to 31. The jump skips the marks alone, so the description stays steady.
  if ((psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FRAME_COUNTER) & LIST_MARK_BLINK) == 0) goto description;
  reg(R_S2) = 0;
  KIT_LABEL(0x088f5fa8);  // the marks of words not seen yet, blinking
  for (; reg(R_S2) < reg(R_S3); reg(R_S2) = reg(R_S2) + 1) {
    if (psp_load_u8(reg(R_SP) + L_MARKS + reg(R_S2)) != 1) continue;
    reg(R_A0) = menu_context();
    // The mark stands 10 pixels left of the row text, 16 pixels lower for each row.
    reg(R_A1) = kit::sub(kit::sext16(psp_load_u16(reg(R_SP) + L_COPY + LAYOUT_ROW_X)), 10);
    reg(R_A2) = kit::add(kit::sext16(psp_load_u16(reg(R_SP) + L_COPY + LAYOUT_ROW_Y)), 16 * reg(R_S2));
    reg(R_A3) = 192;
    reg(R_T0) = 48;
    reg(R_T1) = 0;
    reg(R_T2) = LIST_MARK_SPRITE;
    reg(R_T3) = 0;
    KIT_CALL_NOADDR(7, ui_sprite_draw_scaled);
  }
description:
  KIT_LABEL(0x088f6000);  // the highlighted word's description
  // The row is a signed byte. A row of -1 on page 0 wraps to a huge unsigned number, which the
  // range test below rejects, so no description is drawn.
  reg(R_S4) = kit::add(list_page() * TITLE_WORD_ENTRY_PER_PAGE,
                       kit::sext8(psp_load_u8(list_window() + LOBBY_LIST_WINDOW_ROW)));
  KIT_LABEL(0x088f6004);
  if (reg(R_S4) >= TITLE_WORD_ENTRY_ENTRIES || psp_load_u16(word_entry(reg(R_S4)) + TITLE_WORD_ENTRY_ID) == TITLE_WORD_ENTRY_NONE) goto list_end;
  KIT_CALL_NOADDR_WITH(8, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16((WORD_TEXT_IDS + 2 * psp_load_u8(word_entry(reg(R_S4)) + TITLE_WORD_ENTRY_TEXT))));
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = reg(R_SP) + L_BUFFER;
  // The description serves as the format and the entry's number as its one argument. With number 0
  // no argument is set, so such a text must not contain a conversion.
  if (psp_load_u8(word_entry(reg(R_S4)) + TITLE_WORD_ENTRY_NUMBER) != 0) {
    reg(R_A2) = psp_load_u8(word_entry(reg(R_S4)) + TITLE_WORD_ENTRY_NUMBER);
    KIT_CALL_NOADDR(9, sprintf);
  } else {
    KIT_CALL_NOADDR(10, sprintf);
  }
  reg(R_A3) = 212;
  if (language() == 3 || language() == 5) {
    // The window is already drawn, so the new x moves only the description: its backing call gets
    // 344 - 88 = 256 and the text 264.
    psp_store_u16(reg(R_SP) + L_COPY, 344);
    reg(R_A3) = 222;
  }
  reg(R_A0) = menu_context();
  reg(R_A1) = kit::sub(lx(), 88);
  reg(R_A2) = ly() + 152;
  reg(R_T0) = 64;
  reg(R_T1) = 255;
  KIT_CALL_NOADDR(11, ui_text_draw_style64);
  reg(R_A0) = text_system();
  // The text is inset 8 pixels right and down from the position given to the call before it.
  reg(R_A1) = kit::sub(lx(), 80);
  reg(R_A2) = ly() + 160;
  reg(R_A3) = reg(R_SP) + L_BUFFER;
  KIT_CALL_NOADDR(12, text_printf);
list_end:
  // Jumps to this label come from after the frame was opened, so the saved registers are there to
  // restore.
  KIT_LABEL(0x088f6198);  // the shared end
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::eboot
