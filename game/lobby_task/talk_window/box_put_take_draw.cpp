// The drawers of the item box's put and take screens: by the screen's state the box list in its
// style, the pouch line in its colour and style, the caption or side label, the quantity
// counter and the put screen's split hint. They only queue drawing. Main thread only, while the
// lobby overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/eboot/globals.h"
#include "game_records/lobby_task/box_screen_record.h"
#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {
namespace {

constexpr u32 GREY = 0x80808080, GREEN = 0x8000C040;
constexpr u32 HINT_SPRITE = 52, HINT_SPRITE_X = 280, HINT_SPRITE_Y = 240, HINT_TEXT_X = 298, HINT_TEXT_Y = 241;
constexpr u32 GLYPH_SIZE = 14;
constexpr u32 STORED_ITEM_BITS = 0x7FF, STORED_ITEM_SHIFT = 14;
constexpr u32 TABLE_ROW_PUT = 2, TABLE_ROW_TAKE = 0;

u32 menu() { return reg(R_S0); }
u32 byte_of(u32 offset) { return psp_load_u8(menu() + offset); }

}  // namespace

#define CALL_MENU(N, F) \
  reg(R_A0) = menu();   \
  KIT_CALL_NOADDR(N, F)

// The pouch line of the cursor's slot in COLOUR and STYLE.
#define POUCH_LINE(N, COLOUR, STYLE)                          \
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);                 \
  reg(R_A1) = byte_of(BOX_SCREEN_RECORD_POUCH_SLOT);          \
  reg(R_A2) = (COLOUR);                                       \
  reg(R_A3) = (STYLE);                                        \
  reg(R_T0) = 0;                                              \
  KIT_CALL_NOADDR(N, eboot::menu_pouch_line_draw)

#define BOX_LIST(N, FLAGS)                                                 \
  reg(R_A0) = menu();                                                      \
  reg(R_A1) = kit::sext16(psp_load_u16(menu() + BOX_SCREEN_RECORD_ITEM_CURSOR)); \
  reg(R_A2) = (FLAGS);                                                     \
  reg(R_A3) = 0;                                                           \
  KIT_CALL_NOADDR(N, box_list_draw)

#define TABLE_TEXT(N, ROW)                        \
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);     \
  reg(R_A1) = (ROW);                              \
  KIT_CALL_NOADDR(N, eboot::menu_table_text_draw)

#define PAIR_DETAIL(N)                                    \
  reg(R_A0) = menu();                                     \
  reg(R_A1) = byte_of(BOX_SCREEN_RECORD_INPUT_MODE);      \
  reg(R_A2) = byte_of(BOX_SCREEN_RECORD_POUCH_SLOT);      \
  KIT_CALL_NOADDR(N, pair_detail_draw)

#define OPEN_FRAME()    \
  kit::frame_open(16);  \
  kit::save(R_S0, 0);   \
  kit::save(R_RA, 4);   \
  reg(R_S0) = reg(R_A0)

#define CLOSE_FRAME()    \
  kit::restore(R_S0, 0); \
  kit::restore(R_RA, 4); \
  kit::frame_close(16);  \
  KIT_RETURN()

// 0x09ae39b8 item_box_put_draw: a0 the menu. 16-byte frame: s0 (the menu) +0, ra +4.
KIT_BODY(item_box_put_draw) {
  KIT_ENTER(item_box_put_draw);
  OPEN_FRAME();
  if (byte_of(BOX_SCREEN_RECORD_SUB_STATE) == 1) {
    // The stored view: the box list with the stored item in the flag word.
    BOX_LIST(1, kit::sll(psp_load_u16(menu() + BOX_SCREEN_RECORD_STORED_ITEM) & STORED_ITEM_BITS, STORED_ITEM_SHIFT));
    goto done;
  }
  if (byte_of(BOX_SCREEN_RECORD_SUB_STATE) != 0) goto done;
  if (byte_of(BOX_SCREEN_RECORD_SCREEN_STEP) == 1) {
    reg(R_A0) = menu();
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(2, box_quantity_spinner_draw);
    POUCH_LINE(3, GREY, 0);
  } else if (byte_of(BOX_SCREEN_RECORD_SELECT_DIALOG) != 0) {
    CALL_MENU(4, box_caption_draw);
    POUCH_LINE(5, 0, 32);
  } else {
    // The slot choice (a step above 1, which the screen never sets, draws as it).
    TABLE_TEXT(6, TABLE_ROW_PUT);
    PAIR_DETAIL(7);
    if (byte_of(BOX_SCREEN_RECORD_SPLITTABLE) == 1 && byte_of(BOX_SCREEN_RECORD_INPUT_MODE) == 0) {
      reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
      reg(R_A1) = HINT_SPRITE_X;
      reg(R_A2) = HINT_SPRITE_Y;
      reg(R_A3) = HINT_SPRITE;
      KIT_CALL_NOADDR(8, eboot::ui_sprite_draw);
      reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
      reg(R_A1) = GLYPH_SIZE;
      reg(R_A2) = GLYPH_SIZE;
      KIT_CALL_NOADDR(9, eboot::text_set_attr_pair);
      reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
      reg(R_A1) = psp_load_u16(BOX_SPLIT_HINT_MSG_ID);
      KIT_CALL_NOADDR(10, lobby_msg_text);
      reg(R_T1) = reg(R_V0);
      reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
      reg(R_A1) = HINT_TEXT_X;
      reg(R_A2) = HINT_TEXT_Y;
      reg(R_A3) = 0;
      reg(R_T0) = TEXT_FORMAT;
      KIT_CALL_NOADDR(11, eboot::text_printf_attr);
    }
    POUCH_LINE(12, GREEN, 16);
  }
  reg(R_A0) = menu();
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(13, item_menu_list_window_draw);
done:
  CLOSE_FRAME();
}

// 0x09ae3b40 item_box_take_draw: a0 the menu. Frame as the put drawer's.
KIT_BODY(item_box_take_draw) {
  KIT_ENTER(item_box_take_draw);
  OPEN_FRAME();
  if (byte_of(BOX_SCREEN_RECORD_SUB_STATE) == 0) {
    if (byte_of(BOX_SCREEN_RECORD_INPUT_MODE) != 0) {
      BOX_LIST(1, 8);
    } else if (byte_of(BOX_SCREEN_RECORD_SELECT_DIALOG) != 0) {
      CALL_MENU(2, box_caption_draw);
      BOX_LIST(3, 256);
    } else {
      CALL_MENU(4, box_panel_title_draw);
      TABLE_TEXT(5, TABLE_ROW_TAKE);
      BOX_LIST(6, 0);
    }
  } else if (byte_of(BOX_SCREEN_RECORD_SUB_STATE) == 1) {
    if (byte_of(BOX_SCREEN_RECORD_SELECT_DIALOG) != 0) {
      BOX_LIST(7, 32);
      CALL_MENU(8, box_caption_draw);
      POUCH_LINE(9, 0, 32);
    } else {
      PAIR_DETAIL(10);
      BOX_LIST(11, 32);
      POUCH_LINE(12, GREEN, 80);
    }
  } else if (byte_of(BOX_SCREEN_RECORD_SUB_STATE) == 2) {
    reg(R_A0) = menu();
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(13, box_quantity_spinner_draw);
    BOX_LIST(14, 32);
    POUCH_LINE(15, GREY, 0);
  } else if (byte_of(BOX_SCREEN_RECORD_SUB_STATE) == 3) {
    CALL_MENU(16, box_caption_draw);
    BOX_LIST(17, 32);
    POUCH_LINE(18, GREY, 0);
  } else if (byte_of(BOX_SCREEN_RECORD_SUB_STATE) == 4) {
    BOX_LIST(19, 32);
    if (byte_of(BOX_SCREEN_RECORD_SELECT_DIALOG) != 0) {
      CALL_MENU(20, box_caption_draw);
      POUCH_LINE(21, 0, 32);
    } else {
      POUCH_LINE(22, GREY, 64);
    }
  }
  CLOSE_FRAME();
}

#undef CALL_MENU
#undef POUCH_LINE
#undef BOX_LIST
#undef TABLE_TEXT
#undef PAIR_DETAIL
#undef OPEN_FRAME
#undef CLOSE_FRAME

}  // namespace game::lobby_task
