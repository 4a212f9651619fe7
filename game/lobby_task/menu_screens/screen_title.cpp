// The list screens' title box (its width by kind, the title with the total price in place of its
// last '$', the label), the choice of the overlays drawn after it by the screen's kind and state,
// and two of those overlays: the hint bar and the caption.
// Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

#include "game/lobby_task/menu_screens/dollar_text.h"
#include "game_records/eboot/equip_entry.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/ui_list_panel.h"
#include "game_records/eboot/work_area.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/item_list_entry.h"
#include "game_records/lobby_task/item_screen.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 ITEM_LIST_WIDTH = 240, OTHER_WIDTH = 224;
constexpr u32 LABEL_INSET = 8, LABEL_RISE = 22, LABEL_SCALE = 14;
constexpr u32 OPAQUE = 255;
constexpr u32 TEXT_ATTR = 14;
constexpr u32 HINT_SPRITE = 53;
constexpr u32 CAPTION_LOWER = 112, CAPTION_SCALE = 14;
constexpr u32 FLAG_LABEL = 0x8;

// The status overlays: kinds, states and flags of the screen, the fixed places of the texts.
constexpr u32 KIND_ITEMS = 0, KIND_CAPTION = 1, KIND_BOX = 2, KIND_MATERIALS = 3;
constexpr u32 STATE_LIST = 6, STATE_QUANTITY = 7, STATE_HINT = 11;
constexpr u32 FLAG_HINT_BAR = 0x4, FLAG_MATERIAL_VIEW = 0x20;
constexpr u32 PROMPT_ROW = 4;
constexpr u32 HINT_X = 16, HINT_Y = 66, BOX_CHECK_X = 16, BOX_CHECK_DROP = 56, BOX_CHECK_ATTR = 2;
// screen_status_overlay_draw's frame: the level line's text at +16, s0 +48, ra +52.
constexpr u32 STATUS_FRAME = 64, LEVEL_TEXT = 16;

// screen_title_box_draw's frame: the 384-byte title buffer at +16, s0 +400, s1 +404, ra +408.
constexpr u32 TITLE_FRAME = 416, TITLE_BUFFER = 16, TITLE_BYTES = 384;

u32 box(u32 field) { return kit::sext16(psp_load_u16(TITLE_BOX + field)); }
u32 s16_at(u32 at) { return kit::sext16(psp_load_u16(at)); }
u32 screen_byte(u32 field) { return kit::sext8(psp_load_u8(reg(R_S0) + field)); }
u32 language() { return psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_LANGUAGE); }
u32 current_entry() {
  return kit::add(psp_load_u32(reg(R_S0) + ITEM_SCREEN_ENTRIES),
                  kit::mul(ITEM_LIST_ENTRY_SIZE, psp_load_u32(reg(R_S0) + ITEM_SCREEN_INDEX)));
}

}  // namespace

// text_set_attr_302(TextSystem, 0), then text_set_attr_pair(TextSystem, 14, 14).
#define TITLE_PLAIN_TEXT(n)                         \
  do {                                              \
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);      \
    reg(R_A1) = 0;                                  \
    KIT_CALL_NOADDR(n##1, eboot::text_set_attr_302); \
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);      \
    reg(R_A1) = TEXT_ATTR;                          \
    reg(R_A2) = TEXT_ATTR;                          \
    KIT_CALL_NOADDR(n##2, eboot::text_set_attr_pair); \
  } while (0)

// 0x09a817b8 screen_title_box_draw: a0 = the screen. The title box with the title (the price of
// the chosen quantity in place of its last '$'), the label when flag 0x8 asks for it, then the
// status overlays. A title too long for the buffer with its number is drawn as it stands.
constexpr kit::frame_layout SCREEN_TITLE_BOX_DRAW_FRAME{TITLE_FRAME, {{R_S0, 400}, {R_S1, 404}, {R_RA, 408}}};
KIT_ENTRIES(screen_title_box_draw);
KIT_BODY(screen_title_box_draw) {
  KIT_BEGIN(screen_title_box_draw);
  KIT_FRAME_OPEN(SCREEN_TITLE_BOX_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u16(TITLE_BOX + UI_LIST_PANEL_WIDTH,
                psp_load_u8(reg(R_S0) + ITEM_SCREEN_KIND) == 0 ? ITEM_LIST_WIDTH : OTHER_WIDTH);
  reg(R_A2) = psp_load_u32(reg(R_S0) + ITEM_SCREEN_PROMPT);
  if (reg(R_A2) != 0 && dollar_text::fits(reg(R_A2), TITLE_BYTES)) {
    DOLLAR_TEXT(1, kit::add(reg(R_SP), TITLE_BUFFER), psp_load_u32(reg(R_S0) + ITEM_SCREEN_PROMPT), R_S1,
                TITLE_NUMBER_FORMAT,
                kit::mul(psp_load_u32(kit::add(psp_load_u32(reg(R_S0) + ITEM_SCREEN_ENTRIES),
                                               kit::mul(ITEM_LIST_ENTRY_SIZE, psp_load_u32(reg(R_S0) + ITEM_SCREEN_INDEX))) +
                                      ITEM_LIST_ENTRY_PRICE),
                         psp_load_u32(reg(R_S0) + ITEM_SCREEN_QUANTITY)));
    reg(R_A2) = kit::add(reg(R_SP), TITLE_BUFFER);
  }
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = TITLE_BOX;
  reg(R_A3) = OPAQUE;
  KIT_CALL_NOADDR(2, eboot::ui_text_line_draw);
  if ((psp_load_u32(reg(R_S0) + ITEM_SCREEN_FLAGS) & FLAG_LABEL) != 0) {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = psp_load_u16(kit::add(CHOICE_RECORD_IDS, kit::mul(2, kit::sext8(psp_load_u8(reg(R_S0) + ITEM_SCREEN_CHOICE)))));
    KIT_CALL_NOADDR(3, eboot::game_data_table0_record);
    reg(R_S1) = reg(R_V0);
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = reg(R_S1);
    reg(R_A2) = kit::sub(kit::add(box(UI_LIST_PANEL_X), box(UI_LIST_PANEL_WIDTH)), LABEL_INSET) & 0xFFFF;
    reg(R_A3) = LABEL_SCALE;
    KIT_CALL_NOADDR(4, eboot::text_x_right_aligned);
    reg(R_A1) = kit::sext16(reg(R_V0));
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    reg(R_A2) = kit::sext16(kit::sub(kit::add(box(UI_LIST_PANEL_Y), box(UI_LIST_PANEL_HEIGHT)), LABEL_RISE));
    reg(R_A3) = SCREEN_TEXT_FORMAT;
    reg(R_T0) = reg(R_S1);
    KIT_CALL_NOADDR(5, eboot::text_printf_layout);
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(6, screen_status_overlay_draw);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a81968 screen_status_overlay_draw: a0 = the screen. What is drawn over the screen after its
// title, by its kind (+35) and state (+33): the quantity selector, the menu prompt, the caption,
// the hint message, the box-check message, the level line and the hint bar. It only draws.
// 64-byte frame (ours): the level line's text +16, s0 the screen +48, ra +52. The description
// names the registered points inside the routine without their places; they are put where the
// steps of the equipment-box and material kinds start, in the order of their addresses:
// 0x09a81b4c the box check's answer, 0x09a81bac the quantity state, 0x09a81c1c the entry's kind
// check, 0x09a81c74 its resume (the answer in v0), 0x09a81c78 the caption test, 0x09a81cac the
// flag word's load (into v0), 0x09a81cb0 its hint-bar test, 0x09a81ccc the material kind,
// 0x09a81cfc its hint-bar test and 0x09a81d00 the return.
constexpr kit::frame_layout SCREEN_STATUS_OVERLAY_DRAW_FRAME{STATUS_FRAME, {{R_S0, 48}, {R_RA, 52}}};
KIT_ENTRIES(screen_status_overlay_draw, inner(0x09a81b4c), inner(0x09a81bac), inner(0x09a81c1c),
            resume(0x09a81c74), inner(0x09a81c78), inner(0x09a81cac), inner(0x09a81cb0), inner(0x09a81ccc),
            inner(0x09a81cfc), inner(0x09a81d00));
KIT_BODY(screen_status_overlay_draw) {
  KIT_BEGIN(screen_status_overlay_draw);
  KIT_FRAME_OPEN(SCREEN_STATUS_OVERLAY_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  if (screen_byte(ITEM_SCREEN_KIND) == KIND_ITEMS) {
    if (screen_byte(ITEM_SCREEN_STEP) == STATE_QUANTITY) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(1, screen_quantity_draw);
    }
    if (screen_byte(ITEM_SCREEN_MODE) == 1 && screen_byte(ITEM_SCREEN_STEP) == STATE_LIST) {
      reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
      reg(R_A1) = PROMPT_ROW;
      KIT_CALL_NOADDR(2, eboot::menu_table_text_draw);
    }
    goto done;
  }
  if (screen_byte(ITEM_SCREEN_KIND) == KIND_CAPTION) {
    if (screen_byte(ITEM_SCREEN_STEP) == STATE_LIST && screen_byte(ITEM_SCREEN_DETAIL_LEVEL) == 1) {
      KIT_CALL_NOADDR_WITH(3, screen_caption_draw, reg(R_S0), 0);
    }
    if (screen_byte(ITEM_SCREEN_STEP) == STATE_HINT) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(4, screen_hint_bar_draw);
    }
    goto done;
  }
  if (screen_byte(ITEM_SCREEN_KIND) == KIND_MATERIALS) goto materials;
  if (screen_byte(ITEM_SCREEN_KIND) != KIND_BOX) goto done;

  // The equipment-box kind.
  if (screen_byte(ITEM_SCREEN_STEP) == STATE_LIST) {
    if (screen_byte(ITEM_SCREEN_CURSOR_B) == 0) {
      if (screen_byte(ITEM_SCREEN_DETAIL_LEVEL) == 1) KIT_CALL_NOADDR_WITH(5, screen_caption_draw, reg(R_S0), 0);
      if (screen_byte(ITEM_SCREEN_MODE) == 1 && screen_byte(ITEM_SCREEN_CURSOR_C) != 0 &&
          screen_byte(ITEM_SCREEN_DETAIL_LEVEL) == 0 &&
          (psp_load_u32(reg(R_S0) + ITEM_SCREEN_FLAGS) & FLAG_MATERIAL_VIEW) == 0) {
        reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
        reg(R_A1) = psp_load_u16(kit::add(BOX_HINT_MSG_IDS, kit::mul(2, screen_byte(ITEM_SCREEN_TYPE_FILTER))));
        KIT_CALL_NOADDR(6, lobby_msg_text);
        reg(R_A3) = reg(R_V0);  // the message is its own format
        reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
        reg(R_A1) = HINT_X;
        reg(R_A2) = HINT_Y;
        KIT_CALL_NOADDR(7, eboot::text_printf_layout);
      }
    } else {
      reg(R_A0) = reg(R_S0);
      if (screen_byte(ITEM_SCREEN_MODE) == 0) {
        KIT_CALL_NOADDR(8, main_upgrade_note_check);
      } else {
        KIT_CALL_NOADDR(9, part_upgrade_note_check);
      }
      KIT_LABEL(0x09a81b4c);  // the answer, a signed byte in v0: 0 shows the message
      if (kit::sext8(reg(R_V0) & 0xFF) == 0) {
        reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
        reg(R_A1) = psp_load_u16(ENTRY_LIST_EMPTY_MSG_ID);
        KIT_CALL_NOADDR(10, lobby_msg_text);
        reg(R_T0) = reg(R_V0);
        reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
        reg(R_A1) = BOX_CHECK_X;
        reg(R_A2) = kit::add(s16_at(kit::add(BOX_CHECK_MSG_Y, kit::mul(2, language()))), BOX_CHECK_DROP);
        reg(R_A3) = BOX_CHECK_ATTR;
        KIT_CALL_NOADDR(11, eboot::text_printf_layout_attr);
      }
    }
  }
  KIT_LABEL(0x09a81bac);
  if (screen_byte(ITEM_SCREEN_STEP) == STATE_QUANTITY) {
    if (screen_byte(ITEM_SCREEN_CURSOR_B) == 1 && screen_byte(ITEM_SCREEN_MODE) == 1) {
      // The level line: the box entry's level + 1 in the lobby's number format.
      reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
      reg(R_A1) = kit::add(psp_load_u16(kit::add(kit::add(psp_load_u32(GAME_STATE_PTR), GAME_STATE_EQUIP_BOX),
                                                  kit::mul(EQUIP_ENTRY_SIZE, psp_load_u32(reg(R_S0) + ITEM_SCREEN_BOX_INDEX))) +
                                          EQUIP_ENTRY_VALUE),
                           1);
      reg(R_A2) = kit::add(reg(R_SP), LEVEL_TEXT);
      KIT_CALL_NOADDR(12, lobby_format_value);
      reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
      reg(R_A1) = s16_at(kit::add(LEVEL_LINE_POSITIONS, kit::mul(4, language())));
      reg(R_A2) = s16_at(kit::add(kit::add(LEVEL_LINE_POSITIONS, 2), kit::mul(4, language())));
      reg(R_A3) = 0;
      reg(R_T0) = kit::add(reg(R_SP), LEVEL_TEXT);
      KIT_CALL_NOADDR(13, eboot::text_printf_layout_attr);
    }
    KIT_LABEL(0x09a81c1c);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = psp_load_u8(current_entry() + ITEM_LIST_ENTRY_KIND);
    reg(R_A2) = psp_load_u16(current_entry() + ITEM_LIST_ENTRY_ITEM);
    KIT_CALL(0x09a81c6c, equip_class_takes_slots);  // resumes at 0x09a81c74 with the answer in v0
    if ((reg(R_V0) & 0xFF) != 0) goto box_hint_bar;
    KIT_LABEL(0x09a81c78);
    if (screen_byte(ITEM_SCREEN_DETAIL_LEVEL) == 1) KIT_CALL_NOADDR_WITH(15, screen_caption_draw, reg(R_S0), 0);
  }
box_hint_bar:
  KIT_LABEL(0x09a81cac);
  reg(R_V0) = psp_load_u32(reg(R_S0) + ITEM_SCREEN_FLAGS);
  KIT_LABEL(0x09a81cb0);
  if ((reg(R_V0) & FLAG_HINT_BAR) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(16, screen_hint_bar_draw);
  }
  goto done;

materials:
  KIT_LABEL(0x09a81ccc);  // the material kind
  if (screen_byte(ITEM_SCREEN_STEP) == STATE_QUANTITY) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(17, screen_quantity_draw);
  }
  KIT_LABEL(0x09a81cfc);
  if ((psp_load_u32(reg(R_S0) + ITEM_SCREEN_FLAGS) & FLAG_HINT_BAR) != 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(18, screen_hint_bar_draw);
  }
done:
  KIT_LABEL(0x09a81d00);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a81f78 screen_hint_bar_draw: a0 = the screen. The hint bar's sprite and its text, by the
// view (+34). 32-byte frame (ours): s0 +16 the screen, ra +28.
constexpr kit::frame_layout SCREEN_HINT_BAR_DRAW_FRAME{32, {{R_S0, 16}, {R_RA, 28}}};
KIT_ENTRIES(screen_hint_bar_draw);
KIT_BODY(screen_hint_bar_draw) {
  KIT_BEGIN(screen_hint_bar_draw);
  KIT_FRAME_OPEN(SCREEN_HINT_BAR_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  TITLE_PLAIN_TEXT(1);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = kit::sub(s16_at(HINT_BAR_POSITION), s16_at(HINT_BAR_POSITION + 4)) & 0xFFFF;
  reg(R_A2) = kit::sub(s16_at(HINT_BAR_POSITION + 2), 1) & 0xFFFF;
  reg(R_A3) = HINT_SPRITE;
  KIT_CALL_NOADDR(2, eboot::ui_sprite_draw);
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
  reg(R_A1) = psp_load_u16(psp_load_u8(reg(R_S0) + ITEM_SCREEN_DETAIL_LEVEL) == 0 ? HINT_BAR_MSG_ID : HINT_BAR_VIEW_MSG_ID);
  KIT_CALL_NOADDR(3, lobby_msg_text);
  reg(R_T0) = reg(R_V0);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = s16_at(HINT_BAR_POSITION);
  reg(R_A2) = s16_at(HINT_BAR_POSITION + 2);
  reg(R_A3) = SCREEN_TEXT_FORMAT;
  KIT_CALL_NOADDR(4, eboot::text_printf);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a82090 screen_caption_draw: a0 not read, a1 = 1 for the lower place. The caption, ending at
// its anchor x. 32-byte frame (ours): s0 +16 the place, s1 +20 the text, ra +28.
constexpr kit::frame_layout SCREEN_CAPTION_DRAW_FRAME{32, {{R_S0, 16}, {R_S1, 20}, {R_RA, 28}}};
KIT_ENTRIES(screen_caption_draw);
KIT_BODY(screen_caption_draw) {
  KIT_BEGIN(screen_caption_draw);
  KIT_FRAME_OPEN(SCREEN_CAPTION_DRAW_FRAME);
  reg(R_S0) = reg(R_A1);
  TITLE_PLAIN_TEXT(1);
  reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);
  reg(R_A1) = psp_load_u16(CAPTION_MSG_ID);
  KIT_CALL_NOADDR(2, lobby_msg_text);
  reg(R_S1) = reg(R_V0);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(3, eboot::text_string_width);
  reg(R_A1) = kit::sext16(kit::sub(s16_at(CAPTION_POSITION), kit::sra(kit::mul(reg(R_V0), CAPTION_SCALE), 1)));
  reg(R_A2) = reg(R_S0) == 0 ? s16_at(CAPTION_POSITION + 2) : kit::add(s16_at(CAPTION_POSITION + 2), CAPTION_LOWER);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A3) = SCREEN_TEXT_FORMAT;
  reg(R_T0) = reg(R_S1);
  KIT_CALL_NOADDR(4, eboot::text_printf_layout);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
