// The lottery conversation's drawing (its option and tier windows and the funds box, by the
// screen's state) and the set-up of its two lists: the cursor on row 0 and how many rows may be
// taken, from game_sub's progress conditions. Game thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_sub.h"
#include "kit_gen/lobby_task.h"

#include "game/lobby_task/lobby_scene/item_screen.h"
#include "game/lobby_task/menu_screens/talk_screen.h"
#include "game_records/eboot/ui_list_panel.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/work_area.h"
#include "game_records/lobby_task/lottery_talk_record.h"

namespace game::lobby_task {

using kit::reg;

namespace {

constexpr u32 OPTION_LIST = 2, TIER_LIST = 3, CONFIRM = 4;
constexpr u32 OPTION_ROWS = 7, TIER_ROWS = 5;
constexpr u32 PANEL_LAYER = 9, TEXT_LAYER = 0;
constexpr u32 TEXT_SIZE = 14;
constexpr u32 ATTR_SHOWN = 0, ATTR_UNAVAILABLE = 9;
constexpr u32 OPAQUE = 0xFF;
constexpr u32 LANGUAGE_A = 5, LANGUAGE_B = 2;
constexpr u32 FUNDS_BOX_X = 360, FUNDS_BOX_Y = 0, FUNDS_BOX_W = 112, FUNDS_BOX_H = 24;
constexpr u32 FUNDS_X = 396, FUNDS_Y = 6;
// The panel routines' row loop: s3 the record, s2 the filler, s1 the row, s0 the list pointer.
constexpr int RECORD = R_S3, FILLER = R_S2, ROW = R_S1, LIST = R_S0;

u32 menu_context() { return psp_load_u32(MENU_CONTEXT_PTR); }
u32 language() { return psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_LANGUAGE); }
u32 by_language(u32 for_a, u32 for_b, u32 other) {
  return language() == LANGUAGE_A ? for_a : language() == LANGUAGE_B ? for_b : other;
}
u32 row_x(u32 window) { return kit::sext16(psp_load_u16(window + UI_LIST_PANEL_TEXT_X)); }
u32 row_y(u32 window, u32 row) {
  return kit::sext16(kit::add(psp_load_u16(window + UI_LIST_PANEL_FIRST_LINE),
                              kit::mul(psp_load_u16(window + UI_LIST_PANEL_LINE_PITCH), row)) & 0xFFFF);
}

}  // namespace

// The draw layer 9, text layer 0, the 2D state, the text size (14, 14) and attribute 0
// (calls N1..N4).
#define LOTTERY_TEXT_STATE(N)                                         \
  do {                                                                \
    psp_store_u8(menu_context() + MENU_CONTEXT_DRAW_LAYER, PANEL_LAYER); \
    reg(R_A0) = text_system();                                        \
    reg(R_A1) = TEXT_LAYER;                                           \
    KIT_CALL_NOADDR(N##1, eboot::text_set_layer);                     \
    reg(R_A0) = menu_context();                                       \
    KIT_CALL_NOADDR(N##2, eboot::ui_emit_2d_state);                   \
    reg(R_A0) = text_system();                                        \
    reg(R_A1) = TEXT_SIZE;                                            \
    reg(R_A2) = TEXT_SIZE;                                            \
    KIT_CALL_NOADDR(N##3, eboot::text_set_attr_pair);                 \
    reg(R_A0) = text_system();                                        \
    reg(R_A1) = ATTR_SHOWN;                                           \
    KIT_CALL_NOADDR(N##4, eboot::text_set_attr_302);                  \
  } while (0)
// The window WINDOW in COLOUR (a1 on entry, kept in s2 until the filler) with its centred title
// TITLE_ID and the cursor CURSOR; then s2 = the filler text (calls N1..N4).
#define LOTTERY_WINDOW(N, WINDOW, TITLE_ID, CURSOR)                                              \
  do {                                                                                           \
    reg(R_A0) = lobby_context();                                                                 \
    reg(R_A1) = psp_load_u16(TITLE_ID);                                                          \
    KIT_CALL_NOADDR(N##1, lobby_msg_text);                                                       \
    reg(R_S0) = reg(R_V0);                                                                       \
    reg(R_A0) = game_state();                                                                    \
    reg(R_A1) = reg(R_S0);                                                                       \
    reg(R_A2) = kit::sext16(kit::add(psp_load_u16((WINDOW) + UI_LIST_PANEL_X),           \
                                     kit::srl(psp_load_u16((WINDOW) + UI_LIST_PANEL_WIDTH), 1)) & 0xFFFF); \
    reg(R_A3) = TEXT_SIZE;                                                                       \
    KIT_CALL_NOADDR(N##2, eboot::text_x_centered);                                               \
    psp_store_u16((WINDOW) + UI_LIST_PANEL_TITLE_X, reg(R_V0) & 0xFFFF);                    \
    psp_store_u32((WINDOW) + UI_LIST_PANEL_COLOUR, reg(R_S2));                              \
    reg(R_A0) = menu_context();                                                                  \
    reg(R_A1) = (WINDOW);                                                                        \
    reg(R_A2) = reg(R_S0);                                                                       \
    reg(R_A3) = kit::sext8(psp_load_u8(reg(RECORD) + (CURSOR)));                                 \
    reg(R_T0) = OPAQUE;                                                                          \
    reg(R_T1) = 0;                                                                               \
    KIT_CALL_NOADDR(N##3, eboot::ui_list_panel_draw);                                            \
    reg(R_A0) = game_state();                                                                    \
    reg(R_A1) = psp_load_u16(NO_ENTRY_TEXT_ID);                                              \
    KIT_CALL_NOADDR(N##4, eboot::game_data_table0_record);                                       \
    reg(FILLER) = reg(R_V0);                                                                     \
  } while (0)

constexpr kit::frame_layout LOTTERY_PANEL_FRAME{32, {{R_S0, 12}, {R_S1, 16}, {R_S2, 20}, {R_S3, 24}, {R_RA, 28}}};

// 0x09a94e70 lottery_screen_draw: a0 = the LotteryTalkRecord; the windows of the state (the option
// list, the tier list, the confirmation) and the funds box; nothing in the other states.
// 16-byte frame: s0 the record +8, ra +12.
constexpr kit::frame_layout LOTTERY_SCREEN_DRAW_FRAME{16, {{R_S0, 8}, {R_RA, 12}}};
KIT_ENTRIES(lottery_screen_draw);
KIT_BODY(lottery_screen_draw) {
  KIT_BEGIN(lottery_screen_draw);
  KIT_FRAME_OPEN(LOTTERY_SCREEN_DRAW_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 s = kit::sext8(psp_load_u8(reg(R_S0) + LOTTERY_TALK_RECORD_STATE));
    if (s != OPTION_LIST && s != TIER_LIST && s != CONFIRM) goto done;
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = kit::sext8(psp_load_u8(reg(R_S0))) == OPTION_LIST ? talk_screen::COLOUR_ACTIVE : talk_screen::COLOUR_SHOWN;
  KIT_CALL_NOADDR(1, lottery_option_panel_draw);
  if (kit::sext8(psp_load_u8(reg(R_S0))) != OPTION_LIST) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::sext8(psp_load_u8(reg(R_S0))) == TIER_LIST ? talk_screen::COLOUR_ACTIVE : talk_screen::COLOUR_SHOWN;
    KIT_CALL_NOADDR(2, lottery_tier_panel_draw);
  }
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(3, funds_box_draw);
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a94f20 lottery_option_panel_draw: a0 = the record, a1 = the colour word; the option window
// with its title, the cursor bar and seven rows: the options below the row limit, the filler text
// (attribute 9) beyond it. The row loop 0x09a9503c runs with s3 = the record, s2 = the filler,
// s1 = the row and s0 = the list pointer (LOTTERY_OPTION_TITLE_ID, the row's id at s0 + 4).
// 32-byte frame: s0 +12, s1 +16, s2 +20, s3 +24, ra +28.
KIT_ENTRIES(lottery_option_panel_draw, inner(0x09a9503c));
KIT_BODY(lottery_option_panel_draw) {
  KIT_BEGIN(lottery_option_panel_draw);
  KIT_FRAME_OPEN(LOTTERY_PANEL_FRAME);
  reg(RECORD) = reg(R_A0);
  reg(R_S2) = reg(R_A1);
  LOTTERY_TEXT_STATE(1);
  LOTTERY_WINDOW(2, LOTTERY_OPTION_WINDOW, LOTTERY_OPTION_TITLE_ID, LOTTERY_TALK_RECORD_OPTION_CURSOR);
  reg(ROW) = 0;
  reg(LIST) = LOTTERY_OPTION_TITLE_ID;
  KIT_LABEL(0x09a9503c);  // the row loop
  while (reg(ROW) < OPTION_ROWS) {
    if (reg(ROW) < psp_load_u8(reg(RECORD) + LOTTERY_TALK_RECORD_OPTION_LIMIT)) {
      reg(R_A0) = lobby_context();
      reg(R_A1) = psp_load_u16(kit::add(reg(LIST), LOTTERY_OPTION_TEXT_IDS - LOTTERY_OPTION_TITLE_ID));
      KIT_CALL_NOADDR(3, lobby_msg_text);
      KIT_CALL_NOADDR_WITH(4, eboot::text_printf_attr, text_system(), row_x(LOTTERY_OPTION_WINDOW),
                           row_y(LOTTERY_OPTION_WINDOW, reg(ROW)), ATTR_SHOWN, reg(R_V0), 0);
    } else {
      KIT_CALL_NOADDR_WITH(5, eboot::text_printf_attr, text_system(), row_x(LOTTERY_OPTION_WINDOW),
                           row_y(LOTTERY_OPTION_WINDOW, reg(ROW)), ATTR_UNAVAILABLE, reg(FILLER), 0);
    }
    reg(ROW) = kit::add(reg(ROW), 1);
    reg(LIST) = kit::add(reg(LIST), 2);
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09a95108 lottery_tier_panel_draw: a0 = the record, a1 = the colour word; the tier window with
// its title, the cursor bar and five rows: each tier's cost below the row limit (attribute 9 when
// the funds do not cover it), the filler text beyond. The row loop 0x09a95224 runs with s3 = the
// record, s2 = the filler, s1 = the row and s0 = the list pointer (the tier's cost). 32-byte frame:
// s0 +12, s1 +16, s2 +20, s3 +24, ra +28.
KIT_ENTRIES(lottery_tier_panel_draw, inner(0x09a95224));
KIT_BODY(lottery_tier_panel_draw) {
  KIT_BEGIN(lottery_tier_panel_draw);
  KIT_FRAME_OPEN(LOTTERY_PANEL_FRAME);
  reg(RECORD) = reg(R_A0);
  reg(R_S2) = reg(R_A1);
  LOTTERY_TEXT_STATE(1);
  LOTTERY_WINDOW(2, LOTTERY_TIER_WINDOW, LOTTERY_TIER_TITLE_ID, LOTTERY_TALK_RECORD_TIER_CURSOR);
  reg(ROW) = 0;
  reg(LIST) = LOTTERY_COSTS;
  KIT_LABEL(0x09a95224);  // the row loop
  while (reg(ROW) < TIER_ROWS) {
    if (reg(ROW) < psp_load_u8(reg(RECORD) + LOTTERY_TALK_RECORD_TIER_LIMIT)) {
      reg(R_A0) = reg(RECORD);
      reg(R_A1) = kit::sext8(reg(ROW) & 0xFF);
      KIT_CALL_NOADDR(3, lottery_can_afford);
      KIT_CALL_NOADDR_WITH(4, eboot::text_printf_attr, text_system(), row_x(LOTTERY_TIER_WINDOW),
                           row_y(LOTTERY_TIER_WINDOW, reg(ROW)), reg(R_V0) != 0 ? ATTR_SHOWN : ATTR_UNAVAILABLE,
                           by_language(LOTTERY_COST_FORMAT_5, LOTTERY_COST_FORMAT_2, LOTTERY_COST_FORMAT),
                           psp_load_u16(reg(LIST)));
    } else {
      KIT_CALL_NOADDR_WITH(5, eboot::text_printf_attr, text_system(), row_x(LOTTERY_TIER_WINDOW),
                           row_y(LOTTERY_TIER_WINDOW, reg(ROW)), ATTR_UNAVAILABLE, reg(FILLER), 0);
    }
    reg(ROW) = kit::add(reg(ROW), 1);
    reg(LIST) = kit::add(reg(LIST), 2);
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09a953b8 funds_box_draw: the funds box in the top right corner with the funds counter (a0 is
// not read). 16-byte frame: s0 +8, ra +12 (s0 unused).
constexpr kit::frame_layout FUNDS_BOX_DRAW_FRAME{16, {{R_S0, 8}, {R_RA, 12}}};
KIT_ENTRIES(funds_box_draw);
KIT_BODY(funds_box_draw) {
  KIT_BEGIN(funds_box_draw);
  KIT_FRAME_OPEN(FUNDS_BOX_DRAW_FRAME);
  LOTTERY_TEXT_STATE(1);
  reg(R_A0) = menu_context();
  reg(R_A1) = FUNDS_BOX_X;
  reg(R_A2) = FUNDS_BOX_Y;
  reg(R_A3) = FUNDS_BOX_W;
  reg(R_T0) = FUNDS_BOX_H;
  reg(R_T1) = OPAQUE;
  KIT_CALL_NOADDR(2, eboot::ui_text_box_draw_set158);
  reg(R_A0) = text_system();
  reg(R_A1) = FUNDS_X;
  reg(R_A2) = FUNDS_Y;
  reg(R_A3) = by_language(FUNDS_FORMAT_5, FUNDS_FORMAT_2, FUNDS_FORMAT);
  reg(R_T0) = psp_load_u32(game_state() + GAME_STATE_SECOND_BALANCE);
  KIT_CALL_NOADDR(3, eboot::text_printf);
  KIT_FRAME_RETURN();
  KIT_END();
}

#define LOTTERY_LIMIT_IF(N, F, NUMBER, LIMIT)                                          \
  KIT_CALL_NOADDR_WITH(N, game_sub::F, psp_load_u32(ID_CONDITION_OBJECT_PTR), NUMBER); \
  if ((reg(R_V0) & 0xFF) == 1) {                                                       \
    reg(R_V1) = (LIMIT);                                                               \
    goto write;                                                                        \
  }

// 0x09a95508 lottery_option_menu_setup: a0 = the record; the option cursor on row 0 and the
// option row limit by progress (7, 7, 6, 5, else 3). 16-byte frame: s0 the record +8, ra +12.
constexpr kit::frame_layout LOTTERY_OPTION_MENU_SETUP_FRAME{16, {{R_S0, 8}, {R_RA, 12}}};
KIT_ENTRIES(lottery_option_menu_setup);
KIT_BODY(lottery_option_menu_setup) {
  KIT_BEGIN(lottery_option_menu_setup);
  KIT_FRAME_OPEN(LOTTERY_OPTION_MENU_SETUP_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + LOTTERY_TALK_RECORD_OPTION_CURSOR, 0);
  LOTTERY_LIMIT_IF(1, id_condition_checks, 101, 7)
  LOTTERY_LIMIT_IF(2, id_condition_checks, 120, 7)
  LOTTERY_LIMIT_IF(3, record_op_dispatch15, 5, 6)
  LOTTERY_LIMIT_IF(4, record_op_dispatch15, 4, 5)
  reg(R_V1) = 3;
write:
  psp_store_u8(reg(R_S0) + LOTTERY_TALK_RECORD_OPTION_LIMIT, reg(R_V1));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a955d0 lottery_tier_menu_setup: a0 = the record; the tier cursor on row 0 and the tier row
// limit by progress, some steps lower for the options 4 and 5 (or 4 and above) just accepted.
// 16-byte frame: s0 the record +8, ra +12.
constexpr kit::frame_layout LOTTERY_TIER_MENU_SETUP_FRAME{16, {{R_S0, 8}, {R_RA, 12}}};
KIT_ENTRIES(lottery_tier_menu_setup);
KIT_BODY(lottery_tier_menu_setup) {
  KIT_BEGIN(lottery_tier_menu_setup);
  KIT_FRAME_OPEN(LOTTERY_TIER_MENU_SETUP_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + LOTTERY_TALK_RECORD_TIER_CURSOR, 0);
#define LOTTERY_OPTION() kit::sext8(psp_load_u8(reg(R_S0) + LOTTERY_TALK_RECORD_OPTION_CURSOR))
#define LOTTERY_HIGH_OPTION() (LOTTERY_OPTION() == 4 || LOTTERY_OPTION() == 5)
  LOTTERY_LIMIT_IF(1, record_op_dispatch15, 11, 5)
  LOTTERY_LIMIT_IF(2, id_condition_checks, 120, LOTTERY_HIGH_OPTION() ? 4 : 5)
  LOTTERY_LIMIT_IF(3, id_condition_checks, 38, 4)
  LOTTERY_LIMIT_IF(4, id_condition_checks, 103, 4)
  LOTTERY_LIMIT_IF(5, id_condition_checks, 101, LOTTERY_HIGH_OPTION() ? 3 : 4)
  LOTTERY_LIMIT_IF(6, record_op_dispatch15, 7, kit::as_signed(LOTTERY_OPTION()) >= 4 ? 3 : 4)
  LOTTERY_LIMIT_IF(7, record_op_dispatch15, 6, 3)
  LOTTERY_LIMIT_IF(8, record_op_dispatch15, 3, 2)
#undef LOTTERY_HIGH_OPTION
#undef LOTTERY_OPTION
  reg(R_V1) = 1;
write:
  psp_store_u8(reg(R_S0) + LOTTERY_TALK_RECORD_TIER_LIMIT, reg(R_V1));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::lobby_task
