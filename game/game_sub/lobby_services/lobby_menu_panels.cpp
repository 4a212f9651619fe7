// The lobby menu's panels: the paged list of the visitors with its marked row and setting
// column, the choice of the active visitor, and the option and setting windows. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/lobby_services/lobby_menu_common.h"
#include "game/game_sub/lobby_services/roster_record.h"
#include "game_records/eboot/work_area.h"
#include "game_records/game_sub/lobby_menu_record.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub {

using kit::reg;

namespace {

// The list window: its frame, then s0 the view, s1 the highlighted row, s2 the focus, s3 the
// marked visitor, s4 the page, s5 the grey rule, s6 the row, s7 the visitor, fp the row's y.
constexpr u32 LIST_FRAME = 176;
constexpr u32 LIST_LAYOUT = 16;
constexpr u32 LIST_TITLE = 40;
constexpr u32 LIST_WINDOW = 88;
constexpr u32 LIST_COLOUR = 128;
constexpr u32 LIST_LAYOUT_BYTES = 20;
// Offsets of the 20-byte layout and of the 40-byte window record built from it.
constexpr u32 LAYOUT_X = 0;
constexpr u32 LAYOUT_WIDTH_FACTOR = 8;
constexpr u32 LAYOUT_ROWS = 10;
constexpr u32 LAYOUT_COLOUR = 16;
constexpr u32 WINDOW_X = 0;
constexpr u32 WINDOW_Y = 2;
constexpr u32 WINDOW_WIDTH = 4;
constexpr u32 WINDOW_ROW_X = 12;
constexpr u32 WINDOW_ROW_Y = 14;
constexpr u32 WINDOW_PITCH = 16;
constexpr u32 WINDOW_BAR_X = 28;
constexpr u32 WINDOW_BAR_Y = 30;
constexpr u32 WINDOW_BAR_WIDTH = 32;
constexpr u32 WINDOW_BAR_HEIGHT = 34;
constexpr u32 WINDOW_TITLE_X = 36;

constexpr u32 VIEW_SETTINGS = 0;
constexpr u32 VIEW_ABILITIES = 1;
constexpr u32 VIEW_ACTIVE = 2;
constexpr u32 FOCUS_INACTIVE = 4;
constexpr u32 SETTINGS_SHIFT = 112;
constexpr u32 GLYPH = 14;
constexpr u32 GREY = 9;
constexpr u32 DIMMED = 0x80808080;
constexpr u32 MARK_COLOUR = 0x00400000;

u32 stack(u32 offset) { return kit::add(reg(R_SP), offset); }
u32 window_s16(u32 offset) { return kit::sext16(psp_load_u16(stack(LIST_WINDOW + offset))); }
// Half a signed value, truncated toward zero.
u32 half(u32 v) { return kit::sra(kit::add(v, kit::srl(v, 31)), 1); }
// The first visitor of page P: 0, then 3, 8.
u32 page_first(u32 p) { return p == 0 ? 0 : kit::add(kit::mul(kit::sub(p, 1), 5), 3); }

}  // namespace

// 0x09c240a0 partner_list_window_draw: a0 the view, a1 the highlighted row, a2 the focus, a3 the
// marked visitor (signed, -1 none), t0 the page (signed), t1 the grey rule; all bytes. Draws the
// window of the page's visitors with its title, title-bar line, the marked visitor's bar and one
// row a visitor (the view-0 list with each visitor's setting). A page past 0 is laid out as
// pages 1 and 2 are. 176-byte frame: the layout +16, the title +40, the window +88, the row's
// colour +128; s0..s7 +132..+160, fp +164, ra +168.
constexpr kit::frame_layout PARTNER_LIST_WINDOW_DRAW_FRAME{
    LIST_FRAME, {{R_RA, 168}, {R_FP, 164}, {R_S7, 160}, {R_S6, 156}, {R_S5, 152}, {R_S4, 148}, {R_S3, 144}, {R_S2, 140},
         {R_S1, 136}, {R_S0, 132}}};
KIT_BODY(partner_list_window_draw) {
  KIT_BEGIN(partner_list_window_draw);
  KIT_FRAME_OPEN(PARTNER_LIST_WINDOW_DRAW_FRAME);
  reg(R_S0) = reg(R_A0) & 0xFF;
  reg(R_S1) = reg(R_A1) & 0xFF;
  reg(R_S2) = reg(R_A2) & 0xFF;
  reg(R_S3) = kit::sext8(reg(R_A3) & 0xFF);
  reg(R_S4) = kit::sext8(reg(R_T0) & 0xFF);
  reg(R_S5) = reg(R_T1) & 0xFF;
  for (u32 o = 0; o < LIST_LAYOUT_BYTES; ++o) psp_store_u8(stack(LIST_LAYOUT + o), psp_load_u8(LIST_LAYOUT_DATA + o));
  psp_store_u16(stack(LIST_LAYOUT + LAYOUT_ROWS), reg(R_S4) == 0 ? 3 : 5);
  if (reg(R_S0) != VIEW_ACTIVE && reg(R_S2) >= FOCUS_INACTIVE) psp_store_u32(stack(LIST_LAYOUT + LAYOUT_COLOUR), DIMMED);
  if (reg(R_S0) == VIEW_SETTINGS) {
    KIT_CALL_NOADDR_WITH(1, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR),
                         psp_load_u16(TITLE_SETTINGS));
    reg(R_A2) = reg(R_V0);
    reg(R_A0) = stack(LIST_TITLE);
    reg(R_A1) = LOBBY_MENU_PANELS_TITLE_FORMAT;
    KIT_CALL_NOADDR(2, eboot::sprintf);
  } else {
    psp_store_u16(stack(LIST_LAYOUT + LAYOUT_X), kit::add(psp_load_u16(stack(LIST_LAYOUT + LAYOUT_X)), 64) & 0xFFFF);
    psp_store_u16(stack(LIST_LAYOUT + LAYOUT_WIDTH_FACTOR), 16);
    KIT_CALL_NOADDR_WITH(3, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR),
                         psp_load_u16((reg(R_S4) == 0 ? TITLE_FIRST_PAGE : TITLE_OTHER_PAGES)));
    reg(R_A2) = reg(R_V0);
    reg(R_A3) = kit::add(reg(R_S4), 1);
    reg(R_A0) = stack(LIST_TITLE);
    reg(R_A1) = TITLE_PAGE_FORMAT;
    KIT_CALL_NOADDR(4, eboot::sprintf);
  }
  reg(R_A0) = stack(LIST_WINDOW);
  reg(R_A1) = stack(LIST_LAYOUT);
  reg(R_A2) = stack(LIST_TITLE);
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(5, eboot::ui_layout_copy_offset);
  if (reg(R_S0) == VIEW_SETTINGS) {
    psp_store_u16(stack(LIST_WINDOW + WINDOW_BAR_X), kit::add(window_s16(WINDOW_BAR_X), SETTINGS_SHIFT) & 0xFFFF);
    psp_store_u16(stack(LIST_WINDOW + WINDOW_BAR_WIDTH), kit::sub(window_s16(WINDOW_BAR_WIDTH), SETTINGS_SHIFT) & 0xFFFF);
  }
  reg(R_A0) = roster_game_state();
  reg(R_A1) = stack(LIST_TITLE);
  reg(R_A2) = kit::add(window_s16(WINDOW_X), half(window_s16(WINDOW_WIDTH)));
  reg(R_A3) = GLYPH;
  KIT_CALL_NOADDR(6, eboot::text_x_centered);
  psp_store_u16(stack(LIST_WINDOW + WINDOW_TITLE_X), reg(R_V0) & 0xFFFF);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = stack(LIST_WINDOW);
  reg(R_A2) = stack(LIST_TITLE);
  reg(R_A3) = reg(R_S1);
  reg(R_T0) = 255;
  reg(R_T1) = 0;
  KIT_CALL_NOADDR(7, eboot::ui_list_panel_draw);
  if (reg(R_S0) != VIEW_SETTINGS) {
    reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
    reg(R_A1) = window_s16(WINDOW_X);
    reg(R_A2) = kit::add(window_s16(WINDOW_Y), 8);
    reg(R_A3) = window_s16(WINDOW_BAR_WIDTH);
    if (reg(R_S0) == VIEW_ACTIVE || reg(R_S2) < FOCUS_INACTIVE) {
      reg(R_T0) = 240;
      KIT_CALL_NOADDR(8, eboot::ui_highlight_bar_pulse_draw);
    } else {
      reg(R_T0) = 32;
      reg(R_T1) = 112;
      reg(R_T2) = 32;
      reg(R_T3) = 160;
      KIT_CALL_NOADDR(9, eboot::ui_highlight_bar_draw);
    }
  }
  {
    const u32 first = kit::sext8(psp_load_u8(kit::add(PAGE_FIRSTS, reg(R_S4))));
    const u32 next = kit::sext8(psp_load_u8(kit::add(kit::add(PAGE_FIRSTS, reg(R_S4)), 1)));
    if (reg(R_S3) != 0xFFFFFFFFu && !kit::slt(reg(R_S3), first) && kit::slt(reg(R_S3), next)) {
      reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
      reg(R_A1) = window_s16(WINDOW_BAR_X);
      reg(R_A2) = kit::add(window_s16(WINDOW_BAR_Y), kit::mul(kit::sub(reg(R_S3), first), window_s16(WINDOW_PITCH)));
      reg(R_A3) = window_s16(WINDOW_BAR_WIDTH);
      reg(R_T0) = window_s16(WINDOW_BAR_HEIGHT);
      reg(R_T1) = MARK_COLOUR;
      KIT_CALL_NOADDR(10, eboot::ui_pulse_rect_draw);
    }
  }
  // The rows.
  reg(R_S6) = 0;
  reg(R_FP) = window_s16(WINDOW_ROW_Y);
  while (reg(R_S6) < psp_load_u16(stack(LIST_LAYOUT + LAYOUT_ROWS))) {
    reg(R_S7) = kit::add(page_first(reg(R_S4)), reg(R_S6)) & 0xFF;
    if (psp_load_u8(roster_visitor(reg(R_S7)) + ROSTER_RECORD_STATE) == 0) {
      psp_store_u32(stack(LIST_COLOUR), GREY);
      reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
      reg(R_A1) = GREY;
      KIT_CALL_NOADDR(11, eboot::text_set_attr_302);
      reg(R_A0) = roster_game_state();
      reg(R_A1) = psp_load_u16(ITEM_LIST_EMPTY_ID);
      KIT_CALL_NOADDR(12, eboot::game_data_table0_record);
      KIT_CALL_NOADDR_WITH(13, eboot::text_printf, psp_load_u32(TEXT_SYSTEM_PTR), window_s16(WINDOW_ROW_X),
                           reg(R_FP), reg(R_V0));
    } else {
      {
        const u32 visitor = roster_visitor(reg(R_S7));
        const bool no_ability = (psp_load_u32(visitor + ROSTER_RECORD_OWNED_ITEMS) |
                                 psp_load_u32(visitor + ROSTER_RECORD_OWNED_ITEMS + 4)) == 0;
        psp_store_u32(stack(LIST_COLOUR), reg(R_S0) == VIEW_ABILITIES && reg(R_S5) == 1 && no_ability ? GREY : 0);
      }
      reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
      reg(R_A1) = psp_load_u32(stack(LIST_COLOUR));
      KIT_CALL_NOADDR(14, eboot::text_set_attr_302);
      KIT_CALL_NOADDR_WITH(15, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR),
                           psp_load_u16((kit::add(LOBBY_NAME_IDS, kit::sll(psp_load_u8(roster_visitor(reg(R_S7)) + ROSTER_RECORD_NAME_NUMBER), 1)))));
      KIT_CALL_NOADDR_WITH(16, eboot::text_printf, psp_load_u32(TEXT_SYSTEM_PTR), window_s16(WINDOW_ROW_X),
                           reg(R_FP), reg(R_V0));
      if (reg(R_S0) == VIEW_SETTINGS) {
        KIT_CALL_NOADDR_WITH(17, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16((kit::add(SETTING_NAMES,
                                   kit::sll(psp_load_u8(kit::add(roster_game_state() + GAME_STATE_RECORD_MARKS, reg(R_S7))), 1)))));
        reg(R_A1) = reg(R_V0);
        psp_store_u32(stack(LIST_COLOUR), reg(R_V0));  // the setting's text, kept across the measure
        reg(R_A0) = roster_game_state();
        reg(R_A2) = kit::add(window_s16(WINDOW_BAR_X), half(window_s16(WINDOW_BAR_WIDTH)));
        reg(R_A3) = GLYPH;
        KIT_CALL_NOADDR(18, eboot::text_x_centered);
        reg(R_A1) = kit::sext16(reg(R_V0) & 0xFFFF);
        reg(R_A3) = psp_load_u32(stack(LIST_COLOUR));
        reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
        reg(R_A2) = reg(R_FP);
        KIT_CALL_NOADDR(19, eboot::text_printf);
      }
    }
    reg(R_FP) = kit::sext16(kit::add(reg(R_FP), window_s16(WINDOW_PITCH)) & 0xFFFF);
    reg(R_S6) = kit::add(reg(R_S6), 1) & 0xFF;
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub

namespace game::game_sub {

namespace {

// The choice screen: its frame, then s0 the LobbyMenuRecord, s1 the active visitor (3 none),
// s2 the row, s3 the row's y.
constexpr u32 CHOICE_FRAME = 144;
constexpr u32 CHOICE_LAYOUT = 16;
constexpr u32 CHOICE_WINDOW = 40;
constexpr u32 CHOICE_TITLE = 80;
constexpr u32 OWN_VISITORS = 3;
constexpr u32 STATE_ACTIVE = 0x02;
constexpr u32 HIGHLIGHT = 5;
constexpr u32 TITLE_LANGUAGE = 4;

// Copies the 20-byte layout at FROM into the frame and builds the window record from it.
void choice_layout(u32 from) {
  for (u32 o = 0; o < LIST_LAYOUT_BYTES; ++o) psp_store_u8(stack(CHOICE_LAYOUT + o), psp_load_u8(from + o));
}
u32 choice_window(u32 offset) { return kit::sext16(psp_load_u16(stack(CHOICE_WINDOW + offset))); }

}  // namespace

// The window record from the layout copy with TITLE, then the window drawn with HIGHLIGHTED;
// N numbers two calls (N0, N1).
#define CHOICE_WINDOW_DRAW(N, TITLE, HIGHLIGHTED)        \
  reg(R_A0) = stack(CHOICE_WINDOW);                      \
  reg(R_A1) = stack(CHOICE_LAYOUT);                      \
  reg(R_A2) = (TITLE);                                   \
  reg(R_A3) = 0;                                         \
  reg(R_T0) = 0;                                         \
  KIT_CALL_NOADDR(N##0, eboot::ui_layout_copy_offset);   \
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);            \
  reg(R_A1) = stack(CHOICE_WINDOW);                      \
  reg(R_A2) = (TITLE);                                   \
  reg(R_A3) = (HIGHLIGHTED);                             \
  reg(R_T0) = 255;                                       \
  reg(R_T1) = 0;                                         \
  KIT_CALL_NOADDR(N##1, eboot::ui_list_panel_draw)

// The name of visitor I into v0: its kind's message, or the empty-slot record when EMPTY; N
// numbers the call.
#define CHOICE_NAME(N, I, EMPTY)                                                                     \
  if (EMPTY) {                                                                                       \
    reg(R_A0) = roster_game_state();                                                                 \
    reg(R_A1) = psp_load_u16(ITEM_LIST_EMPTY_ID);                                                            \
    KIT_CALL_NOADDR(N##0, eboot::game_data_table0_record);                                           \
  } else {                                                                                           \
    reg(R_A0) = psp_load_u32(LOBBY_OBJECT_PTR);                                                      \
    reg(R_A1) = psp_load_u16(kit::add(LOBBY_NAME_IDS, kit::sll(psp_load_u8(roster_visitor(I) + ROSTER_RECORD_NAME_NUMBER), 1))); \
    KIT_CALL_NOADDR(N##1, lobby_task::lobby_msg_text);                                               \
  }

// 0x09c253e8 partner_choice_screen_draw: a0 the LobbyMenuRecord. The window with the active
// visitor (the first of visitors 0..2 with state bit 0x02) and the list of visitors 0..2 and a
// fourth entry for none, the row +340 highlighted and the active one in colour 5. 144-byte frame:
// the layout +16, the window +40, the title +80; s0..s3 +112..+124, ra +128.
constexpr kit::frame_layout PARTNER_CHOICE_SCREEN_DRAW_FRAME{CHOICE_FRAME, {
    {R_RA, 128}, {R_S3, 124}, {R_S2, 120}, {R_S1, 116}, {R_S0, 112}}};
KIT_BODY(partner_choice_screen_draw) {
  KIT_BEGIN(partner_choice_screen_draw);
  KIT_FRAME_OPEN(PARTNER_CHOICE_SCREEN_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR),
                       psp_load_u16(CHOICE_TITLE_MESSAGE));
  reg(R_A2) = reg(R_V0);
  reg(R_A0) = stack(CHOICE_TITLE);
  reg(R_A1) = psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_LANGUAGE) == TITLE_LANGUAGE ? CHOICE_TITLE_FORMAT_4
                                                                                                : CHOICE_TITLE_FORMAT;
  KIT_CALL_NOADDR(2, eboot::sprintf);
  choice_layout(ACTIVE_LAYOUT);
  CHOICE_WINDOW_DRAW(3, stack(CHOICE_TITLE), 0xFFFFFFFFu);
  KIT_CALL_NOADDR_WITH(4, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
  reg(R_S1) = 0;
  while (reg(R_S1) < OWN_VISITORS && (psp_load_u8(roster_visitor(reg(R_S1)) + ROSTER_RECORD_STATE) & STATE_ACTIVE) == 0)
    reg(R_S1) = kit::add(reg(R_S1), 1);
  CHOICE_NAME(5, reg(R_S1), reg(R_S1) == OWN_VISITORS);
  reg(R_A3) = reg(R_V0);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = choice_window(WINDOW_ROW_X);
  reg(R_A2) = choice_window(WINDOW_ROW_Y);
  KIT_CALL_NOADDR(6, eboot::text_printf);
  choice_layout(CHOICES_LAYOUT);
  CHOICE_WINDOW_DRAW(7, 0, psp_load_u8(reg(R_S0) + LOBBY_MENU_RECORD_ROW));
  reg(R_S3) = choice_window(WINDOW_ROW_Y);
  for (reg(R_S2) = 0; reg(R_S2) < OWN_VISITORS; reg(R_S2) = kit::add(reg(R_S2), 1)) {
    KIT_CALL_NOADDR_WITH(8, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
    if (psp_load_u8(roster_visitor(reg(R_S2)) + ROSTER_RECORD_STATE) != 0 && reg(R_S2) == reg(R_S1)) {
      KIT_CALL_NOADDR_WITH(9, eboot::text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), HIGHLIGHT);
    }
    CHOICE_NAME(10, reg(R_S2), psp_load_u8(roster_visitor(reg(R_S2)) + ROSTER_RECORD_STATE) == 0);
    reg(R_A3) = reg(R_V0);
    reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
    reg(R_A1) = choice_window(WINDOW_ROW_X);
    reg(R_A2) = reg(R_S3);
    KIT_CALL_NOADDR(11, eboot::text_printf);
    reg(R_S3) = kit::sext16(kit::add(reg(R_S3), choice_window(WINDOW_PITCH)) & 0xFFFF);
  }
  KIT_CALL_NOADDR_WITH(12, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR),
                       psp_load_u16(CHOICE_NONE_MESSAGE));
  reg(R_T0) = reg(R_V0);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = choice_window(WINDOW_ROW_X);
  reg(R_A2) = reg(R_S3);
  reg(R_A3) = reg(R_S1) == OWN_VISITORS ? HIGHLIGHT : 0;
  KIT_CALL_NOADDR(13, eboot::text_printf_attr);
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef CHOICE_NAME
#undef CHOICE_WINDOW_DRAW

}  // namespace game::game_sub

namespace game::game_sub {

namespace {

// The option and setting windows: the layout copy +16, the window +40, the row colours +80;
// s0 the LobbyMenuRecord, s1 the row, s2 the row's y; s0..s2 +96..+104, ra +108.
constexpr kit::frame_layout SMALL_FRAME{112, {{R_RA, 108}, {R_S2, 104}, {R_S1, 100}, {R_S0, 96}}};
constexpr u32 SMALL_LAYOUT = 16;
constexpr u32 SMALL_WINDOW = 40;
constexpr u32 SMALL_COLOURS = 80;
constexpr u32 OPTION_COLOURS = 3;
constexpr u32 SETTING_ROWS = 6;
constexpr u32 CURRENT_LEVEL = 3;

u32 small_window(u32 offset) { return kit::sext16(psp_load_u16(stack(SMALL_WINDOW + offset))); }
u32 colour(u32 row) { return psp_load_u16(kit::add(stack(SMALL_COLOURS), kit::sll(row, 1))); }
void set_colour(u32 row, u32 c) { psp_store_u16(kit::add(stack(SMALL_COLOURS), kit::sll(row, 1)), c); }

}  // namespace

// The window record from LAYOUT, drawn without a title with row HIGHLIGHTED; N numbers two calls.
#define SMALL_WINDOW_DRAW(N, LAYOUT, HIGHLIGHTED)        \
  reg(R_A0) = stack(SMALL_WINDOW);                       \
  reg(R_A1) = (LAYOUT);                                  \
  reg(R_A2) = 0;                                         \
  reg(R_A3) = 0;                                         \
  reg(R_T0) = 0;                                         \
  KIT_CALL_NOADDR(N##0, eboot::ui_layout_copy_offset);   \
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);            \
  reg(R_A1) = stack(SMALL_WINDOW);                       \
  reg(R_A2) = 0;                                         \
  reg(R_A3) = (HIGHLIGHTED);                             \
  reg(R_T0) = 255;                                       \
  reg(R_T1) = 0;                                         \
  KIT_CALL_NOADDR(N##1, eboot::ui_list_panel_draw)

// Row s1 at (row x, s2) in its colour with the message whose id is at ID_AT; N numbers two calls.
#define SMALL_ROW(N, ID_AT)                              \
  KIT_CALL_NOADDR_WITH(N##0, lobby_task::lobby_msg_text, psp_load_u32(LOBBY_OBJECT_PTR), psp_load_u16(ID_AT)); \
  reg(R_T0) = reg(R_V0);                                 \
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);             \
  reg(R_A1) = small_window(WINDOW_ROW_X);                \
  reg(R_A2) = reg(R_S2);                                 \
  reg(R_A3) = colour(reg(R_S1));                         \
  KIT_CALL_NOADDR(N##1, eboot::text_printf_attr);        \
  reg(R_S2) = kit::sext16(kit::add(reg(R_S2), small_window(WINDOW_PITCH)) & 0xFFFF)

// 0x09c23e60 partner_option_window_draw: a0 the LobbyMenuRecord. The variant list's window,
// lowered by its level (+339); at level 3 the current option in colour 5, otherwise the refused
// options greyed. At most three options are drawn.
KIT_BODY(partner_option_window_draw) {
  KIT_BEGIN(partner_option_window_draw);
  KIT_FRAME_OPEN(SMALL_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 language = psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_LANGUAGE);
    if (language == 3 || language == 4 || language == 5) {
      psp_store_u16(OPTION_LAYOUT, 247);
      psp_store_u16(OPTION_CURRENT_LAYOUT, 215);
    }
    const u32 level = psp_load_u8(reg(R_S0) + LOBBY_MENU_RECORD_MODE);
    const u32 count = psp_load_u8(reg(R_S0) + LOBBY_MENU_RECORD_VARIANT_COUNT);
    for (u32 i = 0; i < OPTION_COLOURS; ++i) set_colour(i, 0);
    for (u32 i = 0; i < count && i < OPTION_COLOURS; ++i) {
      if (level == CURRENT_LEVEL) {
        set_colour(i, i == psp_load_u8(roster_game_state() + GAME_STATE_LOOK_VARIANT) ? HIGHLIGHT : 0);
      } else if (psp_load_u8(reg(R_S0) + LOBBY_MENU_RECORD_VARIANT_ENABLED + i) == 0) {
        set_colour(i, GREY);
      }
    }
    const u32 layout = level == CURRENT_LEVEL ? OPTION_CURRENT_LAYOUT : OPTION_LAYOUT;
    for (u32 o = 0; o < LIST_LAYOUT_BYTES; ++o) psp_store_u8(stack(SMALL_LAYOUT + o), psp_load_u8(layout + o));
    psp_store_u16(stack(SMALL_LAYOUT + LAYOUT_ROWS), count);
    psp_store_u16(stack(SMALL_LAYOUT + 2), kit::add(psp_load_u16(stack(SMALL_LAYOUT + 2)), kit::mul(16, kit::add(level, 1))) & 0xFFFF);
  }
  SMALL_WINDOW_DRAW(1, stack(SMALL_LAYOUT), psp_load_u8(reg(R_S0) + LOBBY_MENU_RECORD_VARIANT));
  reg(R_S2) = small_window(WINDOW_ROW_Y);
  for (reg(R_S1) = 0;
       reg(R_S1) < psp_load_u8(reg(R_S0) + LOBBY_MENU_RECORD_VARIANT_COUNT) && reg(R_S1) < OPTION_COLOURS;
       reg(R_S1) = kit::add(reg(R_S1), 1)) {
    SMALL_ROW(2, kit::add(psp_load_u32(reg(R_S0) + LOBBY_MENU_RECORD_VARIANT_LIST), kit::sll(reg(R_S1), 1)));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09c24618 partner_setting_window_draw: a0 the LobbyMenuRecord. The six settings, the picked
// visitor's own in colour 5 (setting 0 shows as the sixth); a setting past 6 marks none.
KIT_BODY(partner_setting_window_draw) {
  KIT_BEGIN(partner_setting_window_draw);
  KIT_FRAME_OPEN(SMALL_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    for (u32 r = 0; r < SETTING_ROWS; ++r) set_colour(r, 0);
    const u32 setting = psp_load_u8(
        kit::add(reg(R_S0) + LOBBY_MENU_RECORD_SETTING_MIRROR, psp_load_u8(reg(R_S0) + LOBBY_MENU_RECORD_ROW)));
    if (setting == 0) {
      set_colour(SETTING_ROWS - 1, HIGHLIGHT);
    } else if (setting <= SETTING_ROWS) {
      set_colour(kit::sub(setting, 1), HIGHLIGHT);
    }
  }
  SMALL_WINDOW_DRAW(1, SETTING_LAYOUT, psp_load_u8(reg(R_S0) + LOBBY_MENU_RECORD_CURSOR));
  reg(R_S2) = small_window(WINDOW_ROW_Y);
  for (reg(R_S1) = 0; reg(R_S1) < SETTING_ROWS; reg(R_S1) = kit::add(reg(R_S1), 1)) {
    SMALL_ROW(2, kit::add(SETTING_NAMES, kit::sll(kit::add(reg(R_S1), 1), 1)));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef SMALL_ROW
#undef SMALL_WINDOW_DRAW

}  // namespace game::game_sub
