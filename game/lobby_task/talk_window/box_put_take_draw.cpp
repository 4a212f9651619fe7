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

// Two routines turn the state bytes of the menu record into a sequence of draw calls. Each copies
// a0 into s0 on entry, and the small readers below fetch later fields through s0, so the record
// stays reachable from one call to the next. The put drawer tests the sub-state, then the step,
// then the select byte; the take drawer tests the sub-state, then the input mode or the select
// byte where that state uses them. Both share the same list, caption, detail, pouch and counter
// helpers, told apart by flag, colour and style arguments. Neither routine stores to the record
// itself.
constexpr u32 GREY = 0x80808080, GREEN = 0x8000C040;
constexpr u32 HINT_SPRITE = 52, HINT_SPRITE_X = 280, HINT_SPRITE_Y = 240, HINT_TEXT_X = 298, HINT_TEXT_Y = 241;
constexpr u32 GLYPH_SIZE = 14;
// The item takes bits 14 to 24 of the list's flag word, clear of the low flags 8, 32 and 256 that
// the take drawer passes. Bits of the stored halfword above the eleventh are dropped: 0xF9AB
// becomes 0x1AB, which shifted by 14 gives 0x6AC000.
constexpr u32 STORED_ITEM_BITS = 0x7FF, STORED_ITEM_SHIFT = 14;
constexpr u32 TABLE_ROW_PUT = 2, TABLE_ROW_TAKE = 0;

// Valid only between the copy of a0 into s0 and the frame's return, which gives s0 back to the
// caller.
u32 menu() { return reg(R_S0); }
// A fresh, zero-extended load on each use, so comparisons see 0 to 255 and never a negative value.
u32 byte_of(u32 offset) { return psp_load_u8(menu() + offset); }

}  // namespace

// s0 needs a slot because both bodies overwrite it and the calling convention makes them preserve
// it; ra needs one because they make calls.
constexpr kit::frame_layout DRAW_FRAME{16, {{R_S0, 0}, {R_RA, 4}}};

// 0x09ae39b8 item_box_put_draw: a0 the menu. 16-byte frame: s0 (the menu) +0, ra +4.
KIT_BODY(item_box_put_draw) {
  KIT_ENTER(item_box_put_draw);
  KIT_FRAME_OPEN(DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  // This view leaves before the item menu window at the bottom, so the list is its single draw
  // call. The cursor is sign-extended, so 0xFFFE reaches the list as -2.
  if (byte_of(BOX_SCREEN_RECORD_SUB_STATE) == 1) {
    // The stored view: the box list with the stored item in the flag word.
    KIT_CALL_NOADDR_WITH(1, box_list_draw, menu(), kit::sext16(psp_load_u16(menu() + BOX_SCREEN_RECORD_ITEM_CURSOR)),
                         kit::sll(psp_load_u16(menu() + BOX_SCREEN_RECORD_STORED_ITEM) & STORED_ITEM_BITS, STORED_ITEM_SHIFT),
                         0);
    goto done;
  }
  // A sub-state of 2 or more draws nothing at all.
  if (byte_of(BOX_SCREEN_RECORD_SUB_STATE) != 0) goto done;
  // The step is tested before the select byte, so with both set the quantity counter is drawn and
  // the caption is not.
  if (byte_of(BOX_SCREEN_RECORD_SCREEN_STEP) == 1) {
    reg(R_A0) = menu();
    // The put screen passes 1 to the counter where the take screen passes 0.
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(2, box_quantity_spinner_draw);
    KIT_CALL_NOADDR_WITH(3, eboot::menu_pouch_line_draw, psp_load_u32(MENU_CONTEXT_PTR),
                         byte_of(BOX_SCREEN_RECORD_POUCH_SLOT), GREY, 0, 0);
  } else if (byte_of(BOX_SCREEN_RECORD_SELECT_DIALOG) != 0) {
    KIT_CALL_NOADDR_WITH(4, box_caption_draw, menu());
    KIT_CALL_NOADDR_WITH(5, eboot::menu_pouch_line_draw, psp_load_u32(MENU_CONTEXT_PTR),
                         byte_of(BOX_SCREEN_RECORD_POUCH_SLOT), 0, 32, 0);
  } else {
    // The slot choice (a step above 1, which the screen never sets, draws as it).
    KIT_CALL_NOADDR_WITH(6, eboot::menu_table_text_draw, psp_load_u32(MENU_CONTEXT_PTR), TABLE_ROW_PUT);
    KIT_CALL_NOADDR_WITH(7, pair_detail_draw, menu(), byte_of(BOX_SCREEN_RECORD_INPUT_MODE),
                         byte_of(BOX_SCREEN_RECORD_POUCH_SLOT));
    // The split byte must be exactly 1, so 2 shows no hint, and a nonzero input mode hides the
    // hint even for a splittable item.
    if (byte_of(BOX_SCREEN_RECORD_SPLITTABLE) == 1 && byte_of(BOX_SCREEN_RECORD_INPUT_MODE) == 0) {
      reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
      reg(R_A1) = HINT_SPRITE_X;
      reg(R_A2) = HINT_SPRITE_Y;
      reg(R_A3) = HINT_SPRITE;
      KIT_CALL_NOADDR(8, eboot::ui_sprite_draw);
      // The glyph size is set in the text system ahead of the print, because the print call itself
      // carries no size.
      reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
      reg(R_A1) = GLYPH_SIZE;
      reg(R_A2) = GLYPH_SIZE;
      KIT_CALL_NOADDR(9, eboot::text_set_attr_pair);
      reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
      reg(R_A1) = psp_load_u16(BOX_SPLIT_HINT_MSG_ID);
      KIT_CALL_NOADDR(10, lobby_msg_text);
      // The message text returned in v0 becomes the sixth argument, t1, behind the format in t0.
      reg(R_T1) = reg(R_V0);
      reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
      reg(R_A1) = HINT_TEXT_X;
      reg(R_A2) = HINT_TEXT_Y;
      reg(R_A3) = 0;
      reg(R_T0) = TEXT_FORMAT;
      KIT_CALL_NOADDR(11, eboot::text_printf_attr);
    }
    // Drawn with or without the hint, and after it, so the hint's calls sit between the detail and
    // the pouch line.
    KIT_CALL_NOADDR_WITH(12, eboot::menu_pouch_line_draw, psp_load_u32(MENU_CONTEXT_PTR),
                         byte_of(BOX_SCREEN_RECORD_POUCH_SLOT), GREEN, 16, 0);
  }
  // The three branches of sub-state 0 meet here and all end with the item menu window.
  reg(R_A0) = menu();
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(13, item_menu_list_window_draw);
// The early exits must also come through here, otherwise s0, ra and the stack pointer would not be
// restored.
done:
  KIT_FRAME_RETURN();
}

// 0x09ae3b40 item_box_take_draw: a0 the menu. Frame as the put drawer's.
KIT_BODY(item_box_take_draw) {
  KIT_ENTER(item_box_take_draw);
  KIT_FRAME_OPEN(DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  // Calls are made only inside the chosen branch, so rereading the sub-state along this chain sees
  // one value and at most one branch runs.
  if (byte_of(BOX_SCREEN_RECORD_SUB_STATE) == 0) {
    // A nonzero input mode wins over the select byte: with both set, the list with flag 8 is the
    // only call.
    if (byte_of(BOX_SCREEN_RECORD_INPUT_MODE) != 0) {
      KIT_CALL_NOADDR_WITH(1, box_list_draw, menu(),
                           kit::sext16(psp_load_u16(menu() + BOX_SCREEN_RECORD_ITEM_CURSOR)), 8, 0);
    } else if (byte_of(BOX_SCREEN_RECORD_SELECT_DIALOG) != 0) {
      KIT_CALL_NOADDR_WITH(2, box_caption_draw, menu());
      KIT_CALL_NOADDR_WITH(3, box_list_draw, menu(),
                           kit::sext16(psp_load_u16(menu() + BOX_SCREEN_RECORD_ITEM_CURSOR)), 256, 0);
    } else {
      KIT_CALL_NOADDR_WITH(4, box_panel_title_draw, menu());
      KIT_CALL_NOADDR_WITH(5, eboot::menu_table_text_draw, psp_load_u32(MENU_CONTEXT_PTR), TABLE_ROW_TAKE);
      KIT_CALL_NOADDR_WITH(6, box_list_draw, menu(),
                           kit::sext16(psp_load_u16(menu() + BOX_SCREEN_RECORD_ITEM_CURSOR)), 0, 0);
    }
  } else if (byte_of(BOX_SCREEN_RECORD_SUB_STATE) == 1) {
    // Here the select byte decides alone; the input mode is merely handed on to the detail. The
    // list comes before the caption, the reverse of sub-state 0.
    if (byte_of(BOX_SCREEN_RECORD_SELECT_DIALOG) != 0) {
      KIT_CALL_NOADDR_WITH(7, box_list_draw, menu(),
                           kit::sext16(psp_load_u16(menu() + BOX_SCREEN_RECORD_ITEM_CURSOR)), 32, 0);
      KIT_CALL_NOADDR_WITH(8, box_caption_draw, menu());
      KIT_CALL_NOADDR_WITH(9, eboot::menu_pouch_line_draw, psp_load_u32(MENU_CONTEXT_PTR),
                           byte_of(BOX_SCREEN_RECORD_POUCH_SLOT), 0, 32, 0);
    } else {
      KIT_CALL_NOADDR_WITH(10, pair_detail_draw, menu(), byte_of(BOX_SCREEN_RECORD_INPUT_MODE),
                           byte_of(BOX_SCREEN_RECORD_POUCH_SLOT));
      KIT_CALL_NOADDR_WITH(11, box_list_draw, menu(),
                           kit::sext16(psp_load_u16(menu() + BOX_SCREEN_RECORD_ITEM_CURSOR)), 32, 0);
      KIT_CALL_NOADDR_WITH(12, eboot::menu_pouch_line_draw, psp_load_u32(MENU_CONTEXT_PTR),
                           byte_of(BOX_SCREEN_RECORD_POUCH_SLOT), GREEN, 80, 0);
    }
  } else if (byte_of(BOX_SCREEN_RECORD_SUB_STATE) == 2) {
    // Neither the select byte nor the input mode is looked at in this state.
    reg(R_A0) = menu();
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(13, box_quantity_spinner_draw);
    KIT_CALL_NOADDR_WITH(14, box_list_draw, menu(), kit::sext16(psp_load_u16(menu() + BOX_SCREEN_RECORD_ITEM_CURSOR)),
                         32, 0);
    KIT_CALL_NOADDR_WITH(15, eboot::menu_pouch_line_draw, psp_load_u32(MENU_CONTEXT_PTR),
                         byte_of(BOX_SCREEN_RECORD_POUCH_SLOT), GREY, 0, 0);
  } else if (byte_of(BOX_SCREEN_RECORD_SUB_STATE) == 3) {
    // The caption is drawn whatever the select byte holds, unlike in sub-states 0, 1 and 4.
    KIT_CALL_NOADDR_WITH(16, box_caption_draw, menu());
    KIT_CALL_NOADDR_WITH(17, box_list_draw, menu(), kit::sext16(psp_load_u16(menu() + BOX_SCREEN_RECORD_ITEM_CURSOR)),
                         32, 0);
    KIT_CALL_NOADDR_WITH(18, eboot::menu_pouch_line_draw, psp_load_u32(MENU_CONTEXT_PTR),
                         byte_of(BOX_SCREEN_RECORD_POUCH_SLOT), GREY, 0, 0);
  } else if (byte_of(BOX_SCREEN_RECORD_SUB_STATE) == 4) {
    // Common to both branches below, which differ in the caption and in the pouch line's colour
    // and style.
    KIT_CALL_NOADDR_WITH(19, box_list_draw, menu(), kit::sext16(psp_load_u16(menu() + BOX_SCREEN_RECORD_ITEM_CURSOR)),
                         32, 0);
    if (byte_of(BOX_SCREEN_RECORD_SELECT_DIALOG) != 0) {
      KIT_CALL_NOADDR_WITH(20, box_caption_draw, menu());
      KIT_CALL_NOADDR_WITH(21, eboot::menu_pouch_line_draw, psp_load_u32(MENU_CONTEXT_PTR),
                           byte_of(BOX_SCREEN_RECORD_POUCH_SLOT), 0, 32, 0);
    } else {
      KIT_CALL_NOADDR_WITH(22, eboot::menu_pouch_line_draw, psp_load_u32(MENU_CONTEXT_PTR),
                           byte_of(BOX_SCREEN_RECORD_POUCH_SLOT), GREY, 64, 0);
    }
  }
  // Sub-states above 4 match no branch and arrive here with nothing drawn, but the frame still has
  // to be closed.
  KIT_FRAME_RETURN();
}

}  // namespace game::lobby_task
