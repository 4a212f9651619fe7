// The list screens' title box (its width by kind, the title with the total price in place of its
// last '$', the label), and two of the overlays drawn after it: the hint bar and the caption.
// Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/lobby_task.h"

#include "game/lobby_task/menu_screens/dollar_text.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/ui_list_panel.h"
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

// screen_title_box_draw's frame: the 384-byte title buffer at +16, s0 +400, s1 +404, ra +408.
constexpr u32 TITLE_FRAME = 416, TITLE_BUFFER = 16, TITLE_BYTES = 384;

u32 box(u32 field) { return kit::sext16(psp_load_u16(TITLE_BOX + field)); }
u32 s16_at(u32 at) { return kit::sext16(psp_load_u16(at)); }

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
KIT_ENTRIES(screen_title_box_draw);
KIT_BODY(screen_title_box_draw) {
  KIT_BEGIN(screen_title_box_draw);
  kit::frame_open(TITLE_FRAME);
  kit::save(R_S0, 400);
  kit::save(R_S1, 404);
  kit::save(R_RA, 408);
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
  kit::restore(R_S0, 400);
  kit::restore(R_S1, 404);
  kit::restore(R_RA, 408);
  kit::frame_close(TITLE_FRAME);
  KIT_RETURN();
  KIT_END();
}

// 0x09a81f78 screen_hint_bar_draw: a0 = the screen. The hint bar's sprite and its text, by the
// view (+34). 32-byte frame (ours): s0 +16 the screen, ra +28.
KIT_ENTRIES(screen_hint_bar_draw);
KIT_BODY(screen_hint_bar_draw) {
  KIT_BEGIN(screen_hint_bar_draw);
  kit::frame_open(32);
  kit::save(R_S0, 16);
  kit::save(R_RA, 28);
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
  kit::restore(R_S0, 16);
  kit::restore(R_RA, 28);
  kit::frame_close(32);
  KIT_RETURN();
  KIT_END();
}

// 0x09a82090 screen_caption_draw: a0 not read, a1 = 1 for the lower place. The caption, ending at
// its anchor x. 32-byte frame (ours): s0 +16 the place, s1 +20 the text, ra +28.
KIT_ENTRIES(screen_caption_draw);
KIT_BODY(screen_caption_draw) {
  KIT_BEGIN(screen_caption_draw);
  kit::frame_open(32);
  kit::save(R_S0, 16);
  kit::save(R_S1, 20);
  kit::save(R_RA, 28);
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
  kit::restore(R_S0, 16);
  kit::restore(R_S1, 20);
  kit::restore(R_RA, 28);
  kit::frame_close(32);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
