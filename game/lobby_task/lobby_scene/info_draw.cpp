// The info menu's drawing hub, its main menu panel and the topic book's three windows. They
// only queue windows, sprites and texts on the menu context and the text system. Game thread
// only.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game/eboot/ui_drawing/lobby_menu.h"
#include "game_records/eboot/ui_list_panel_template.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/character_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/paged_list.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/lobby_context.h"
#include "game_records/lobby_task/globals.h"
#include "game_records/lobby_task/info_menu_state.h"
#include "game_records/lobby_task/topic_category.h"
#include "game_records/lobby_task/topic_entry.h"

namespace game::lobby_task {

using kit::reg;

namespace {

// Game data of the overlay and the main executable read by the drawing.
constexpr u32 MENU_LAYER = 10;
constexpr u32 TEXT_LAYER = 1;
constexpr u32 ALPHA = 255;
constexpr u32 ICON_ROW_STYLE = 5;
constexpr u32 MARKER_SPRITE = 51;
constexpr u32 MARKER_SHOWN_FROM = 13;  // of every 32 frames
constexpr u32 RECORD_TEXT_DX = 98;
constexpr u32 ATTR_NORMAL = 0;
constexpr u32 ATTR_UNREAD = 5;
constexpr u32 ATTR_LOCKED = 9;
constexpr u32 CATEGORIES = 7;
constexpr u32 TOPIC_ROWS = 8;
constexpr u32 DRAW_BAND = 1;
constexpr u32 DRAW_MARKER = 2;
constexpr u32 DRAW_RECORD = 4;
constexpr u32 MENU_ACTIVE_COLOUR = 0x8000C040;
constexpr u32 PROMPT_BAR_WIDTH = 172;
constexpr u32 PROMPT_BAR_HEIGHT = 32;
constexpr u32 PROMPT_BAR_COLOUR = 0x801D3905;
constexpr u32 PROMPT_BAR_SIZE = 6;
constexpr u32 PROMPT_GLYPH = 14;
constexpr u32 SPRITE_BUTTON_A = 56;
constexpr u32 SPRITE_BUTTON_B = 57;
constexpr u32 SPRITE_BUTTON_C = 59;
constexpr u32 SPRITE_ENTRY_MARK = 408;
constexpr u32 LIST_ENTRIES = 28;
constexpr u32 LIST_TEXT_DX = 18;
// The windows' frame: the UiListPanel at +16.
constexpr u32 WINDOW = 16;

u32 rec(u32 field) { return kit::add(reg(R_S0), field); }
u32 lobby() { return psp_load_u32(LOBBY_OBJECT_PTR); }
u32 menu() { return psp_load_u32(MENU_CONTEXT_PTR); }
u32 window(u32 field) { return kit::add(kit::add(reg(R_SP), WINDOW), field); }
u32 window_x() { return kit::sext16(psp_load_u16(window(UI_LIST_PANEL_TEXT_X))); }
u32 window_pitch() { return kit::sext16(psp_load_u16(window(UI_LIST_PANEL_LINE_PITCH))); }
u32 band(u32 field) { return kit::add(BAND_LAYOUT, field); }
u32 band_line_y() {
  return kit::add(psp_load_u16(band(14)), kit::mul(2, psp_load_u32(band(16))));
}
u32 category_entries(u32 c) {
  return psp_load_u32(kit::add(kit::add(TOPIC_CATEGORIES, kit::mul(c, TOPIC_CATEGORY_SIZE)), TOPIC_CATEGORY_ENTRIES));
}

}  // namespace

// 0x09a61890 info_menu_draw: a0 the InfoMenuState. The screen of its phase, then the band, the
// blinking marker and the record text its draw flags ask for. s0 the record (+8), ra +12.
constexpr kit::frame_layout INFO_MENU_DRAW_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(info_menu_draw) {
  KIT_ENTER(info_menu_draw);
  KIT_FRAME_OPEN(INFO_MENU_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(kit::add(menu(), MENU_CONTEXT_DRAW_LAYER), MENU_LAYER);
  reg(R_A0) = text_system();
  reg(R_A1) = TEXT_LAYER;
  KIT_CALL_NOADDR(1, eboot::text_set_layer);
  reg(R_A0) = menu();
  KIT_CALL_NOADDR(2, eboot::ui_emit_2d_state);
  reg(R_A0) = reg(R_S0);
  reg(R_V1) = psp_load_u8(rec(INFO_MENU_STATE_PHASE));
  if (reg(R_V1) == 0) {
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(3, info_main_menu_draw);
  } else if (reg(R_V1) == 1) {
    reg(R_V1) = psp_load_u8(rec(INFO_MENU_STATE_CURSOR));
    if (reg(R_V1) == 0) {
      reg(R_V1) = psp_load_u8(rec(INFO_MENU_STATE_SUB_PHASE));
      if (reg(R_V1) == 0) {
        KIT_CALL_NOADDR(4, topic_category_window_draw);
      } else if (reg(R_V1) == 1) {
        KIT_CALL_NOADDR(5, topic_list_window_draw);
      } else if (reg(R_V1) == 2) {
        KIT_CALL_NOADDR(6, topic_page_window_draw);
      }
    } else if (reg(R_V1) == 1) {
      KIT_CALL_NOADDR(7, info_choice_screen_draw);
    } else if (reg(R_V1) == 2) {
      KIT_CALL_NOADDR(8, variant_menu_draw);
    }
  }
  if ((psp_load_u16(rec(INFO_MENU_STATE_DRAW_FLAGS)) & DRAW_BAND) == 0) goto out;
  KIT_CALL_NOADDR_WITH(9, lobby_msg_text_t3, lobby(),
                       psp_load_u16(kit::add(BAND_MESSAGE_IDS, kit::sll(psp_load_u8(rec(INFO_MENU_STATE_TITLE)), 1))));
  reg(R_A2) = reg(R_V0);
  reg(R_A0) = menu();
  reg(R_A1) = BAND_LAYOUT;
  reg(R_A3) = ALPHA;
  KIT_CALL_NOADDR(10, eboot::ui_text_line_draw);
  if ((psp_load_u16(rec(INFO_MENU_STATE_DRAW_FLAGS)) & DRAW_MARKER) != 0 &&
      (psp_load_u32(kit::add(psp_load_u32(WORK_AREA_PTR), WORK_AREA_FRAME_COUNTER)) & 31) >= MARKER_SHOWN_FROM) {
    reg(R_A0) = menu();
    reg(R_A1) = kit::sub(kit::add(psp_load_u16(band(0)), psp_load_u16(band(4))), 32) & 0xFFFF;
    reg(R_A2) = band_line_y() & 0xFFFF;
    reg(R_A3) = MARKER_SPRITE;
    KIT_CALL_NOADDR(11, eboot::ui_sprite_draw);
  }
  if ((psp_load_u16(rec(INFO_MENU_STATE_DRAW_FLAGS)) & DRAW_RECORD) != 0) {
    reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
    reg(R_A1) = psp_load_u16(kit::add(CHOICE_RECORD_IDS, kit::sll(psp_load_u8(rec(INFO_MENU_STATE_CHOICE)), 1)));
    KIT_CALL_NOADDR(12, eboot::game_data_table0_record);
    reg(R_T0) = reg(R_V0);
    reg(R_A0) = text_system();
    reg(R_A1) = kit::sext16(kit::add(psp_load_u16(band(12)), RECORD_TEXT_DX));
    reg(R_A2) = kit::sext16(band_line_y());
    reg(R_A3) = SINGLE_TEXT_FORMAT;
    KIT_CALL_NOADDR(13, eboot::text_printf_layout);
  }
out:
  KIT_FRAME_RETURN();
}

// 0x09a61ae0 info_main_menu_draw: a0 the InfoMenuState, a1 bright (its low byte; 0 dims it).
// The overlay's layout is copied into the frame (+16..+35) and changed there only; ra +44.
constexpr kit::frame_layout INFO_MAIN_MENU_DRAW_FRAME{48, {{R_RA, 44}}};
KIT_BODY(info_main_menu_draw) {
  KIT_ENTER(info_main_menu_draw);
  KIT_FRAME_OPEN(INFO_MAIN_MENU_DRAW_FRAME);
  {
    const u32 local = kit::add(reg(R_SP), 16);
    for (u32 k = 0; k < 4; k += 2) psp_store_u16(local + k, psp_load_u16(MAIN_MENU_LAYOUT + k));
    for (u32 k = 4; k < 8; ++k) psp_store_u8(local + k, psp_load_u8(MAIN_MENU_LAYOUT + k));
    for (u32 k = 8; k < 12; k += 2) psp_store_u16(local + k, psp_load_u16(MAIN_MENU_LAYOUT + k));
    for (u32 k = 12; k < UI_LIST_PANEL_TEMPLATE_SIZE; k += 4) psp_store_u32(local + k, psp_load_u32(MAIN_MENU_LAYOUT + k));
    psp_store_u16(local + UI_LIST_PANEL_TEMPLATE_LINE_COUNT, psp_load_u8(kit::add(reg(R_A0), INFO_MENU_STATE_ENTRY_COUNT)));
    if (psp_load_u8(kit::add(lobby(), LOBBY_CONTEXT_PROGRESS_STAGE)) == 1) {
      psp_store_u32(local + UI_LIST_PANEL_TEMPLATE_ROW_LIST, MAIN_MENU_STAGE1_ROWS);
    }
    if ((reg(R_A1) & 0xFF) == 0) psp_store_u32(local + UI_LIST_PANEL_TEMPLATE_COLOUR, UI_WINDOW_COLOUR_DIMMED);
    reg(R_A3) = psp_load_u8(kit::add(reg(R_A0), INFO_MENU_STATE_CURSOR));
    reg(R_A0) = menu();
    reg(R_A1) = local;
  }
  reg(R_A2) = 0;
  reg(R_T0) = ALPHA;
  reg(R_T1) = ICON_ROW_STYLE;
  KIT_CALL_NOADDR(1, eboot::ui_icon_row_draw);
  KIT_FRAME_RETURN();
}

// 0x09a61bd0 topic_category_window_draw: a0 the InfoMenuState. The window with the category
// marked, then its rows from 0x09a61c38 (the second half, which reads the window in this frame):
// the seven categories, highlighted while one holds an unread topic. The window +16..+55, s0
// the record, s1 y, s2 the category, s3 the attribute (+56..+68), ra +76.
constexpr kit::frame_layout FRAME_OF_TOPIC_CATEGORY_WINDOW_DRAW{
    80, {{R_RA, 76}, {R_S3, 68}, {R_S2, 64}, {R_S1, 60}, {R_S0, 56}}};
KIT_ENTRIES(topic_category_window_draw, resume(0x09a61c38));
KIT_BODY(topic_category_window_draw) {
  KIT_BEGIN(topic_category_window_draw);
  KIT_FRAME_OPEN(FRAME_OF_TOPIC_CATEGORY_WINDOW_DRAW);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, lobby_msg_text_t3, lobby(), psp_load_u16(CATEGORY_TITLE_ID));
  reg(R_A2) = reg(R_V0);
  reg(R_A0) = menu();
  reg(R_A1) = window(0);
  reg(R_A3) = psp_load_u8(rec(INFO_MENU_STATE_CATEGORY));
  reg(R_T0) = 0;
  reg(R_T1) = 1;
  reg(R_T2) = 0;
  KIT_CALL(0x09a61c30, eboot::ui_list_window_draw);  // the rows follow at 0x09a61c38
  reg(R_S1) = kit::sext16(psp_load_u16(window(UI_LIST_PANEL_FIRST_LINE)));
  for (reg(R_S2) = 0; reg(R_S2) < CATEGORIES; reg(R_S2) = kit::add(reg(R_S2), 1)) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S2);
    KIT_CALL_NOADDR(2, topic_category_all_read);
    reg(R_S3) = (reg(R_V0) & 0xFF) == 1 ? ATTR_NORMAL : ATTR_UNREAD;
    KIT_CALL_NOADDR_WITH(3, lobby_msg_text_t3, lobby(),
                         psp_load_u16(kit::add(INFO_DRAW_CATEGORY_NAME_IDS, kit::sll(reg(R_S2), 1))));
    KIT_CALL_NOADDR_WITH(4, eboot::text_printf_attr, text_system(), window_x(), reg(R_S1), reg(R_S3),
                         SINGLE_TEXT_FORMAT, reg(R_V0));
    reg(R_S1) = kit::sext16(kit::add(reg(R_S1), window_pitch()));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a61cd0 topic_list_window_draw: a0 the InfoMenuState. The category's window at its page,
// then from 0x09a61d64 the rows of the page: unread topics highlighted, locked ones as the
// placeholder. The window +16..+55, s0 the record, s1 y, s2 the entry, s3 the row, s4 the
// attribute (+56..+72), ra +76.
constexpr kit::frame_layout TOPIC_LIST_WINDOW_DRAW_FRAME{
    80, {{R_RA, 76}, {R_S4, 72}, {R_S3, 68}, {R_S2, 64}, {R_S1, 60}, {R_S0, 56}}};
KIT_ENTRIES(topic_list_window_draw, resume(0x09a61d64));
KIT_BODY(topic_list_window_draw) {
  KIT_BEGIN(topic_list_window_draw);
  KIT_FRAME_OPEN(TOPIC_LIST_WINDOW_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, lobby_msg_text_t3, lobby(),
                       psp_load_u16(kit::add(INFO_DRAW_CATEGORY_NAME_IDS, kit::sll(psp_load_u8(rec(INFO_MENU_STATE_CATEGORY)), 1))));
  reg(R_A2) = reg(R_V0);
  reg(R_A0) = menu();
  reg(R_A1) = window(0);
  reg(R_A3) = psp_load_u8(rec(INFO_MENU_STATE_BYTE_9));
  reg(R_T0) = psp_load_u8(rec(INFO_MENU_STATE_LIST_PAGE));
  reg(R_T1) = psp_load_u8(rec(INFO_MENU_STATE_LIST_PAGES));
  reg(R_T2) = 1;
  KIT_CALL(0x09a61d5c, eboot::ui_list_window_draw);  // the rows follow at 0x09a61d64
  reg(R_S2) = kit::add(category_entries(psp_load_u8(rec(INFO_MENU_STATE_CATEGORY))),
                       kit::mul(psp_load_u8(rec(INFO_MENU_STATE_LIST_PAGE)), TOPIC_ROWS * TOPIC_ENTRY_SIZE));
  reg(R_S1) = kit::sext16(psp_load_u16(window(UI_LIST_PANEL_FIRST_LINE)));
  for (reg(R_S3) = 0; reg(R_S3) < TOPIC_ROWS; reg(R_S3) = kit::add(reg(R_S3), 1)) {
    if (kit::slt(kit::add(reg(R_S3), kit::mul(psp_load_u8(rec(INFO_MENU_STATE_LIST_PAGE)), TOPIC_ROWS)),
                 psp_load_u8(rec(INFO_MENU_STATE_COUNT))) == 0) {
      break;
    }
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = reg(R_S2);
    KIT_CALL_NOADDR(2, topic_available);
    if ((reg(R_V0) & 0xFF) == 1) {
      reg(R_A0) = psp_load_u32(GAME_STATE_PTR);
      reg(R_A1) = psp_load_u16(kit::add(reg(R_S2), TOPIC_ENTRY_READ_FLAG));
      KIT_CALL_NOADDR(3, eboot::progress_flag_test);
      reg(R_S4) = (reg(R_V0) & 0xFF) == 1 ? ATTR_NORMAL : ATTR_UNREAD;
      KIT_CALL_NOADDR_WITH(4, lobby_msg_text_t3, lobby(),
                           psp_load_u16(psp_load_u32(kit::add(reg(R_S2), TOPIC_ENTRY_NAME))));
    } else {
      reg(R_S4) = ATTR_LOCKED;
      reg(R_A0) = lobby();
      reg(R_A1) = psp_load_u16(LOCKED_TOPIC_ID);
      KIT_CALL_NOADDR(5, lobby_msg_text);
    }
    KIT_CALL_NOADDR_WITH(6, eboot::text_printf_attr, text_system(), window_x(), reg(R_S1), reg(R_S4),
                         SINGLE_TEXT_FORMAT, reg(R_V0));
    reg(R_S1) = kit::sext16(kit::add(reg(R_S1), window_pitch()));
    reg(R_S2) = kit::add(reg(R_S2), TOPIC_ENTRY_SIZE);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a61e78 topic_page_window_draw: a0 the InfoMenuState. The open topic's window at its text
// page and the page's text laid out in it. The window +16..+55, s0 the record (+56), s1 the
// entry (+60), ra +76.
constexpr kit::frame_layout TOPIC_PAGE_WINDOW_DRAW_FRAME{80, {{R_RA, 76}, {R_S1, 60}, {R_S0, 56}}};
KIT_BODY(topic_page_window_draw) {
  KIT_ENTER(topic_page_window_draw);
  KIT_FRAME_OPEN(TOPIC_PAGE_WINDOW_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = kit::add(category_entries(psp_load_u8(rec(INFO_MENU_STATE_CATEGORY))),
                       kit::mul(psp_load_u8(rec(INFO_MENU_STATE_TOPIC)), TOPIC_ENTRY_SIZE));
  KIT_CALL_NOADDR_WITH(1, lobby_msg_text_t3, lobby(),
                       psp_load_u16(psp_load_u32(kit::add(reg(R_S1), TOPIC_ENTRY_NAME))));
  reg(R_A2) = reg(R_V0);
  reg(R_A0) = menu();
  reg(R_A1) = window(0);
  reg(R_A3) = psp_load_u8(rec(INFO_MENU_STATE_TEXT_PAGE));
  reg(R_T0) = psp_load_u8(rec(INFO_MENU_STATE_TEXT_PAGES));
  reg(R_T1) = 1;
  KIT_CALL_NOADDR(2, eboot::ui_page_window_draw);
  KIT_CALL_NOADDR_WITH(3, lobby_msg_text_t3, lobby(),
                       psp_load_u16(kit::add(psp_load_u32(kit::add(reg(R_S1), TOPIC_ENTRY_PAGE_TEXTS)),
                                       kit::sll(psp_load_u8(rec(INFO_MENU_STATE_TEXT_PAGE)), 1))));
  reg(R_T1) = reg(R_V0);
  reg(R_A0) = text_system();
  reg(R_A1) = window_x();
  reg(R_A2) = kit::sext16(psp_load_u16(window(UI_LIST_PANEL_FIRST_LINE)));
  reg(R_A3) = ATTR_NORMAL;
  reg(R_T0) = SINGLE_TEXT_FORMAT;
  KIT_CALL_NOADDR(4, eboot::text_printf_layout_attr);
  KIT_FRAME_RETURN();
}

// Prompt text number K (table 0) at (X, Y) from the prompt bar's corner in s1 / s2; N numbers
// two calls.
#define PROMPT_TEXT(N, K, X, Y)                                                                      \
  reg(R_A0) = lobby();                                                                               \
  reg(R_A1) = psp_load_u16(GUIDE_MESSAGES + 2 * (K));                                                \
  KIT_CALL_NOADDR(N##1, lobby_msg_text);                                                             \
  KIT_CALL_NOADDR_WITH(N##2, eboot::text_printf, text_system(), kit::sext16(kit::add(reg(R_S1), X)), \
                       kit::sext16(kit::add(reg(R_S2), Y)), SINGLE_TEXT_FORMAT, reg(R_V0))

// 0x09a61f40 info_choice_screen_draw: a0 the InfoMenuState. The screen of the choice state: the
// two-entry menu (green while it takes input) before the dimmed main menu, choice A or B, and in
// states 3 and 4 the prompt bar in the form the hidden flag picks. s0 the record (+0), s1 / s2
// the bar's x / y (+4 / +8), ra +12.
constexpr kit::frame_layout INFO_CHOICE_SCREEN_DRAW_FRAME{16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(info_choice_screen_draw) {
  KIT_ENTER(info_choice_screen_draw);
  KIT_FRAME_OPEN(INFO_CHOICE_SCREEN_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_V1) = psp_load_u8(rec(INFO_MENU_STATE_SUB_PHASE));
  if (reg(R_V1) == 1 || reg(R_V1) == 2 || reg(R_V1) == 5) {
    psp_store_u32(CHOICE_MENU_LAYOUT + UI_LIST_PANEL_TEMPLATE_COLOUR, reg(R_V1) == 1 ? MENU_ACTIVE_COLOUR : UI_WINDOW_COLOUR_DIMMED);
    reg(R_A0) = menu();
    reg(R_A1) = CHOICE_MENU_LAYOUT;
    reg(R_A2) = 0;
    reg(R_A3) = psp_load_u8(rec(INFO_MENU_STATE_BYTE_9));
    reg(R_T0) = ALPHA;
    reg(R_T1) = ICON_ROW_STYLE;
    KIT_CALL_NOADDR(1, eboot::ui_icon_row_draw);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(2, info_main_menu_draw);
  } else if (reg(R_V1) == 3) {
    KIT_CALL_NOADDR(3, choice_list_state_draw);
  } else if (reg(R_V1) == 4) {
    KIT_CALL_NOADDR(4, choice_b_window_draw);
  } else {
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(5, info_main_menu_draw);
  }
  reg(R_V1) = psp_load_u8(rec(INFO_MENU_STATE_SUB_PHASE));
  if (reg(R_V1) != 3 && reg(R_V1) != 4) goto out;
  reg(R_V1) = psp_load_u8(rec(INFO_MENU_STATE_HIDDEN)) == 0 ? PROMPT_BARS : PROMPT_BARS + PROMPT_BAR_SIZE;
  reg(R_S1) = kit::sext16(psp_load_u16(reg(R_V1)));
  reg(R_S2) = kit::sext16(psp_load_u16(kit::add(reg(R_V1), 2)));
  reg(R_T2) = psp_load_u8(kit::add(reg(R_V1), 4));
  reg(R_A0) = menu();
  reg(R_A1) = reg(R_S1);
  reg(R_A2) = reg(R_S2);
  reg(R_A3) = PROMPT_BAR_WIDTH;
  reg(R_T0) = PROMPT_BAR_HEIGHT;
  reg(R_T1) = PROMPT_BAR_COLOUR;
  KIT_CALL_NOADDR(6, eboot::ui_panel_draw_chain);
  reg(R_A0) = text_system();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(7, eboot::text_set_attr_302);
  reg(R_A0) = text_system();
  reg(R_A1) = PROMPT_GLYPH;
  reg(R_A2) = PROMPT_GLYPH;
  KIT_CALL_NOADDR(8, eboot::text_set_attr_pair);
  PROMPT_TEXT(9, 0, 28, 1);
  KIT_CALL_NOADDR_WITH(10, eboot::ui_sprite_draw, menu(), (kit::add(reg(R_S1), 10)) & 0xFFFF, (reg(R_S2)) & 0xFFFF,
                       SPRITE_BUTTON_A);
  KIT_CALL_NOADDR_WITH(11, eboot::ui_sprite_draw, menu(), (kit::add(reg(R_S1), 10)) & 0xFFFF,
                       (kit::add(reg(R_S2), 16)) & 0xFFFF, SPRITE_BUTTON_B);
  if (psp_load_u8(rec(INFO_MENU_STATE_HIDDEN)) == 0) {
    PROMPT_TEXT(12, 1, 32, 17);
  } else {
    PROMPT_TEXT(13, 2, 32, 17);
    PROMPT_TEXT(14, 3, 114, 1);
    KIT_CALL_NOADDR_WITH(15, eboot::ui_sprite_draw, menu(), (kit::add(reg(R_S1), 96)) & 0xFFFF, (reg(R_S2)) & 0xFFFF,
                         SPRITE_BUTTON_C);
  }
out:
  KIT_FRAME_RETURN();
}

// 0x09a62230 choice_list_state_draw: a0 the InfoMenuState. Choice A's list or colour editor with
// the preview panel, nothing while the window is hidden. s0 the record (+8), ra +12.
constexpr kit::frame_layout CHOICE_LIST_STATE_DRAW_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
KIT_BODY(choice_list_state_draw) {
  KIT_ENTER(choice_list_state_draw);
  KIT_FRAME_OPEN(CHOICE_LIST_STATE_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  if (psp_load_u8(rec(INFO_MENU_STATE_HIDDEN)) != 0) goto out;
  reg(R_V1) = psp_load_u8(rec(INFO_MENU_STATE_CHOICE_A_STATE));
  if (reg(R_V1) == 0 || reg(R_V1) == 1) {
    KIT_CALL_NOADDR(1, choice_list_window_draw);
  } else if (reg(R_V1) == 2) {
    KIT_CALL_NOADDR(2, colour_editor_window_draw);
  } else {
    goto out;
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, choice_preview_panel_draw);
out:
  KIT_FRAME_RETURN();
}

// 0x09a622b0 choice_list_window_draw: a0 the InfoMenuState. Choice A's list window with its
// title and page number, then from 0x09a623c4 the rows of the page (entries past 0 marked, the
// GameState's current one highlighted). The title +16..+47, the window +48..+87, s0 the record,
// s1 the entry, s2 the id's address, s3 y, s4 the rows left, s5 the highlighted entry
// (+88..+108), ra +124 of the 128-byte frame.
constexpr kit::frame_layout CHOICE_LIST_WINDOW_DRAW_FRAME{
    128, {{R_RA, 124}, {R_S5, 108}, {R_S4, 104}, {R_S3, 100}, {R_S2, 96}, {R_S1, 92}, {R_S0, 88}}};
KIT_ENTRIES(choice_list_window_draw, resume(0x09a623c4));
KIT_BODY(choice_list_window_draw) {
  KIT_BEGIN(choice_list_window_draw);
  KIT_FRAME_OPEN(CHOICE_LIST_WINDOW_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, lobby_msg_text_t3, lobby(), psp_load_u16(LIST_TITLE_ID));
  reg(R_A2) = reg(R_V0);
  reg(R_A0) = kit::add(reg(R_SP), 16);
  reg(R_A1) = LIST_TITLE_FORMAT;
  KIT_CALL_NOADDR(2, eboot::sprintf);
  reg(R_A0) = kit::add(reg(R_SP), 48);
  reg(R_A1) = INFO_DRAW_LIST_LAYOUT;
  reg(R_A2) = kit::add(reg(R_SP), 16);
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(3, eboot::ui_layout_copy_offset);
  reg(R_A0) = menu();
  reg(R_A1) = kit::add(reg(R_SP), 48);
  reg(R_A2) = kit::add(reg(R_SP), 16);
  reg(R_A3) = psp_load_u8(rec(kit::add(INFO_MENU_STATE_LIST_A, PAGED_LIST_ROW)));
  reg(R_T0) = ALPHA;
  reg(R_T1) = 0;
  KIT_CALL_NOADDR(4, eboot::ui_icon_draw_by_kind);
  reg(R_A0) = menu();
  reg(R_A1) = kit::add(reg(R_SP), 48);
  reg(R_A2) = psp_load_u8(rec(kit::add(INFO_MENU_STATE_LIST_A, PAGED_LIST_PAGE)));
  reg(R_A3) = psp_load_u8(rec(kit::add(INFO_MENU_STATE_LIST_A, PAGED_LIST_PAGES)));
  reg(R_T0) = 0;
  reg(R_T1) = 0;
  KIT_CALL(0x09a623bc, eboot::ui_number_text_draw);  // the rows follow at 0x09a623c4
  reg(R_S1) = kit::mul(psp_load_u8(rec(kit::add(INFO_MENU_STATE_LIST_A, PAGED_LIST_PAGE))), 8) & 0xFF;
  reg(R_S2) = kit::add(psp_load_u8(kit::add(psp_load_u32(GAME_STATE_PTR), GAME_STATE_CHARACTER + CHARACTER_RECORD_LOOKS)) == 0 ? LIST_IDS_FIRST
                                                                                                   : LIST_IDS_SECOND,
                       kit::sll(reg(R_S1), 1));
  reg(R_S5) = kit::add(psp_load_u8(kit::add(psp_load_u32(GAME_STATE_PTR), GAME_STATE_CHARACTER + CHARACTER_RECORD_PROFILE_VALUE_A)), 1) & 0xFF;
  reg(R_S3) = kit::sext16(psp_load_u16(kit::add(kit::add(reg(R_SP), 48), UI_LIST_PANEL_FIRST_LINE)));
  for (reg(R_S4) = 8; reg(R_S4) > 0; reg(R_S4) = kit::sub(reg(R_S4), 1)) {
    if (reg(R_S1) >= LIST_ENTRIES) break;
    if (reg(R_S1) != 0) {
      KIT_CALL_NOADDR_WITH(5, eboot::ui_sprite_draw, menu(),
                           (psp_load_u16(kit::add(kit::add(reg(R_SP), 48), UI_LIST_PANEL_TEXT_X))) & 0xFFFF,
                           (kit::sub(reg(R_S3), 1)) & 0xFFFF, SPRITE_ENTRY_MARK);
    }
    reg(R_A0) = text_system();
    reg(R_A1) = reg(R_S1) == reg(R_S5) ? ATTR_UNREAD : ATTR_NORMAL;
    KIT_CALL_NOADDR(6, eboot::text_set_attr_302);
    KIT_CALL_NOADDR_WITH(7, lobby_msg_text_t3, lobby(), psp_load_u16(reg(R_S2)));
    KIT_CALL_NOADDR_WITH(8, eboot::text_printf, text_system(),
                         kit::add(kit::sext16(psp_load_u16(kit::add(kit::add(reg(R_SP), 48), UI_LIST_PANEL_TEXT_X))), LIST_TEXT_DX),
                         reg(R_S3), SINGLE_TEXT_FORMAT, reg(R_V0));
    reg(R_S1) = kit::add(reg(R_S1), 1) & 0xFF;
    reg(R_S2) = kit::add(reg(R_S2), 2);
    reg(R_S3) = kit::sext16(kit::add(reg(R_S3), kit::sext16(psp_load_u16(kit::add(kit::add(reg(R_SP), 48),
                                                                                     UI_LIST_PANEL_LINE_PITCH)))));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
