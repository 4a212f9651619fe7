// The item value page of the result sequence: the items handed in at the end, ten to a page in
// two columns with icon, name, value and count, their worth as a plain and a scaled total paid
// into the GameState's two counters one unit a frame, pages turned with left and right.
#include "game/kit/prelude.h"

#include "game/eboot/menu_screens/menu_text.h"
#include "game/eboot/menu_screens_a/notice_text.h"
#include "game/eboot/menu_screens_a/page_steps.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/notice_panel_state.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 ITEMS_A_PAGE = 10;
constexpr u32 RESULT_PAGE_COUNTDOWN_FRAMES = 3600;
constexpr u32 SOUND_STEP = 17;

// Layout halfwords.

// Message id halfwords.

u32 menu_context() { return psp_load_u32(MENU_CONTEXT_PTR); }
u32 s16_at(u32 address) { return kit::sext16(psp_load_u16(address)); }
u32 item_value(u32 id) { return psp_load_u32(ITEM_DATA_TABLE + 24 * id + 16); }
// The list's pages: (count - 1) / 10 + 1, signed.
u32 page_count(u32 record) {
  return static_cast<u32>(kit::as_signed(kit::sub(psp_load_u32(record + NOTICE_PANEL_STATE_ITEM_COUNT), 1)) / s32{ITEMS_A_PAGE}) + 1;
}

}  // namespace

// The worth of the listed items up to the first empty one: the sum in v0, v1 the entry and a1
// its address at the loop head LOOP.
#define ITEM_WORTH(LOOP)                                                                                                      \
  reg(R_V0) = 0;                                                                                                              \
  reg(R_V1) = 0;                                                                                                              \
  reg(R_A1) = reg(R_S0) + NOTICE_PANEL_STATE_ITEMS;                                                                           \
  KIT_LABEL(LOOP);                                                                                                            \
  for (; kit::as_signed(reg(R_V1)) < kit::as_signed(psp_load_u32(reg(R_S0) + NOTICE_PANEL_STATE_ITEM_COUNT));                 \
       reg(R_V1) = reg(R_V1) + 1, reg(R_A1) = reg(R_A1) + 4) {                                                                \
    if (psp_load_u16(reg(R_A1)) == 0) break;                                                                                  \
    reg(R_V0) = kit::add(reg(R_V0), kit::mul(item_value(psp_load_u16(reg(R_A1))), kit::sext16(psp_load_u16(reg(R_A1) + 2)))); \
  }

// 0x08876fcc item_value_init: opens the page (state 0, countdown 3600, delay 10, list byte 0) with
// the scaled total +20 (scaled_value_by_record_flags mode 1) and the plain total +16 of the listed
// items' worth; the list byte is copied to +29 and the page +32 set to 0. The first worth loop is
// 0x08877028, the scaling 0x08877068, the second loop 0x08877098, its store 0x088770d8 and the
// end 0x088770dc. 16-byte frame: s0 +8 (a0), ra +12.
constexpr kit::frame_layout ITEM_VALUE_INIT_FRAME{16, {{R_S0, 8}, {R_RA, 12}}};
KIT_ENTRIES(item_value_init, inner(0x08877028), inner(0x08877068), inner(0x08877098), inner(0x088770d8),
            inner(0x088770dc));
KIT_BODY(item_value_init) {
  KIT_BEGIN(item_value_init);
  KIT_FRAME_OPEN(ITEM_VALUE_INIT_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u16(reg(R_S0) + NOTICE_PANEL_STATE_STEP, 0);
  psp_store_u16(reg(R_S0) + NOTICE_PANEL_STATE_CLEARED, 0);
  psp_store_u16(reg(R_S0) + NOTICE_PANEL_STATE_COUNTDOWN, RESULT_PAGE_COUNTDOWN_FRAMES);
  psp_store_u32(reg(R_S0) + NOTICE_PANEL_STATE_SHOWN, 0);
  psp_store_u8(reg(R_S0) + NOTICE_PANEL_STATE_LIST_STEPS, 0);
  psp_store_u16(reg(R_S0) + NOTICE_PANEL_STATE_DELAY, NOTICE_PANEL_STATE_DELAY_FRAMES);
  ITEM_WORTH(0x08877028);
  KIT_LABEL(0x08877068);  // the worth scaled
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = reg(R_S0);
  reg(R_A2) = 1;
  KIT_CALL_NOADDR(1, scaled_value_by_record_flags);
  psp_store_u32(reg(R_S0) + NOTICE_PANEL_STATE_SHOWN, reg(R_V0));
  ITEM_WORTH(0x08877098);
  KIT_LABEL(0x088770d8);  // the plain worth
  psp_store_u32(reg(R_S0) + NOTICE_PANEL_STATE_PLAIN_TOTAL, reg(R_V0));
  KIT_LABEL(0x088770dc);
  psp_store_u8(reg(R_S0) + NOTICE_PANEL_STATE_LIST_STEPS_SHOWN, psp_load_u8(reg(R_S0) + NOTICE_PANEL_STATE_LIST_STEPS));
  psp_store_u32(reg(R_S0) + NOTICE_PANEL_STATE_PAGE, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef ITEM_WORTH

#undef PAGE_RECORD
#define PAGE_RECORD R_S2

// 0x08877100 item_value_update: one frame of the page; v0 = 1 in the frame it closes. From state
// 2 on, left and right turn the list's pages (wrapping, sound 17 on a change). The state below 6
// picks its step through the table at 0x089317fc: reveal steps with sound 16 (0x08877250) and 17
// (0x088772b0), the list step (0x08877310), a silent step (0x088773c4), the double count
// (0x088773f8) and the confirm step (0x08877578); 0x088775d4 answers 0 and 0x088775d8 is the
// common return. 32-byte frame: the sound's stack word +0, s0 +16 (the page count), s1 +20 (the
// page before the turn), s2 +24 (a0), ra +28.
constexpr kit::frame_layout ITEM_VALUE_UPDATE_FRAME{32, {{R_S0, 16}, {R_S1, 20}, {R_S2, 24}, {R_RA, 28}}};
KIT_ENTRIES(item_value_update, inner(0x08877250), inner(0x088772b0), inner(0x08877310), inner(0x088773c4),
            inner(0x088773f8), inner(0x08877578), inner(0x088775d4), inner(0x088775d8));
KIT_BODY(item_value_update) {
  KIT_BEGIN(item_value_update);
  KIT_FRAME_OPEN(ITEM_VALUE_UPDATE_FRAME);
  reg(R_S2) = reg(R_A0);
  PAGE_COUNTDOWN_TICK;
  if (kit::as_signed(s16_at(reg(R_S2) + NOTICE_PANEL_STATE_STEP)) >= 2) {
    reg(R_S0) = page_count(reg(R_S2));
    reg(R_S1) = psp_load_u32(reg(R_S2) + NOTICE_PANEL_STATE_PAGE);
    reg(R_A0) = game_state();
    KIT_CALL_NOADDR(1, buttons_unless_blocked);
    if ((reg(R_V0) & PAD_LEFT) != 0) {
      psp_store_u32(reg(R_S2) + NOTICE_PANEL_STATE_PAGE, kit::sub(psp_load_u32(reg(R_S2) + NOTICE_PANEL_STATE_PAGE), 1));
      if (kit::as_signed(psp_load_u32(reg(R_S2) + NOTICE_PANEL_STATE_PAGE)) < 0) {
        psp_store_u32(reg(R_S2) + NOTICE_PANEL_STATE_PAGE, kit::sub(reg(R_S0), 1));
      }
    } else {
      reg(R_A0) = game_state();
      KIT_CALL_NOADDR(2, buttons_unless_blocked);
      if ((reg(R_V0) & PAD_RIGHT) != 0) {
        psp_store_u32(reg(R_S2) + NOTICE_PANEL_STATE_PAGE, kit::add(psp_load_u32(reg(R_S2) + NOTICE_PANEL_STATE_PAGE), 1));
        if (kit::as_signed(psp_load_u32(reg(R_S2) + NOTICE_PANEL_STATE_PAGE)) > kit::as_signed(kit::sub(reg(R_S0), 1))) {
          psp_store_u32(reg(R_S2) + NOTICE_PANEL_STATE_PAGE, 0);
        }
      }
    }
    if (psp_load_u32(reg(R_S2) + NOTICE_PANEL_STATE_PAGE) != reg(R_S1)) KIT_CALL_NOADDR_WITH(3, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_STEP, 0, 0, 0, 0, 0, ::kit::stacked(0));
  }
  if (s16_at(reg(R_S2) + NOTICE_PANEL_STATE_STEP) >= 6) goto answer_no;
  KIT_JUMP(psp_load_u32(ITEM_VALUE_UPDATE_STATES + 4 * s16_at(reg(R_S2) + NOTICE_PANEL_STATE_STEP)));

  KIT_LABEL(0x08877250);
  PAGE_REVEAL(4, PAGE_SOUND_LINE, 0x7FFFFFFF, answer_no, answer_no);
  KIT_LABEL(0x088772b0);
  PAGE_REVEAL(5, SOUND_STEP, 0x7FFFFFFF, answer_no, answer_no);

  KIT_LABEL(0x08877310);  // the list step: the list byte lowered; at 0 the page goes to state 7
  psp_store_u16(reg(R_S2) + NOTICE_PANEL_STATE_DELAY, kit::sub(s16_at(reg(R_S2) + NOTICE_PANEL_STATE_DELAY), 1));
  if (kit::as_signed(s16_at(reg(R_S2) + NOTICE_PANEL_STATE_DELAY)) < 0) {
    psp_store_u8(reg(R_S2) + NOTICE_PANEL_STATE_LIST_STEPS, (psp_load_u8(reg(R_S2) + NOTICE_PANEL_STATE_LIST_STEPS) - 1) & 0xFF);
    if (psp_load_u8(reg(R_S2) + NOTICE_PANEL_STATE_LIST_STEPS) == 0) {
      psp_store_u16(reg(R_S2) + NOTICE_PANEL_STATE_STEP, 7);
      KIT_CALL_NOADDR_WITH(6, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, MENU_SOUND_DONE, 0, 0, 0, 0, 0, ::kit::stacked(0));
    } else {
      psp_store_u16(reg(R_S2) + NOTICE_PANEL_STATE_STEP, kit::add(s16_at(reg(R_S2) + NOTICE_PANEL_STATE_STEP), 1));
      KIT_CALL_NOADDR_WITH(7, sound_effect_request, psp_load_u32(SOUND_MANAGER_PTR), 0, SOUND_STEP, 0, 0, 0, 0, 0, ::kit::stacked(0));
    }
    psp_store_u16(reg(R_S2) + NOTICE_PANEL_STATE_DELAY, NOTICE_PANEL_STATE_DELAY_FRAMES);
  }
  goto answer_no;

  KIT_LABEL(0x088773c4);  // the silent step before the count
  psp_store_u16(reg(R_S2) + NOTICE_PANEL_STATE_DELAY, kit::sub(s16_at(reg(R_S2) + NOTICE_PANEL_STATE_DELAY), 1));
  if (kit::as_signed(s16_at(reg(R_S2) + NOTICE_PANEL_STATE_DELAY)) < 0) {
    psp_store_u16(reg(R_S2) + NOTICE_PANEL_STATE_STEP, kit::add(s16_at(reg(R_S2) + NOTICE_PANEL_STATE_STEP), 1));
    psp_store_u16(reg(R_S2) + NOTICE_PANEL_STATE_DELAY, NOTICE_PANEL_STATE_DELAY_FRAMES);
    psp_store_u16(reg(R_S2) + NOTICE_PANEL_STATE_SOUND_ON, 0);
  }
  goto answer_no;

  KIT_LABEL(0x088773f8);  // both totals counted together, the rest at once with confirm
  if (kit::as_signed(psp_load_u32(reg(R_S2) + NOTICE_PANEL_STATE_PLAIN_TOTAL)) < 1 &&
      kit::as_signed(psp_load_u32(reg(R_S2) + NOTICE_PANEL_STATE_SHOWN)) < 1) {
    PAGE_COUNT_ENDS(8);
    goto answer_no;
  }
  PAGE_COUNTING_SOUND(9);
  if ((psp_load_u32(PAD_PRESSED_WORD) & PAD_CROSS) != 0) {
    reg(R_A0) = game_state();
    reg(R_A1) = psp_load_u32(reg(R_S2) + NOTICE_PANEL_STATE_PLAIN_TOTAL);
    KIT_CALL_NOADDR(10, balance_add_clamped);
    reg(R_A0) = game_state();
    reg(R_A1) = psp_load_u32(reg(R_S2) + NOTICE_PANEL_STATE_SHOWN);
    KIT_CALL_NOADDR(11, second_balance_add_clamped);
    psp_store_u32(reg(R_S2) + NOTICE_PANEL_STATE_PLAIN_TOTAL, 0);
    psp_store_u32(reg(R_S2) + NOTICE_PANEL_STATE_SHOWN, 0);
    goto answer_no;
  }
  if (kit::as_signed(psp_load_u32(reg(R_S2) + NOTICE_PANEL_STATE_PLAIN_TOTAL)) > 0) {
    psp_store_u32(reg(R_S2) + NOTICE_PANEL_STATE_PLAIN_TOTAL, kit::sub(psp_load_u32(reg(R_S2) + NOTICE_PANEL_STATE_PLAIN_TOTAL), 1));
    reg(R_A0) = game_state();
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(12, balance_add_clamped);
  }
  if (kit::as_signed(psp_load_u32(reg(R_S2) + NOTICE_PANEL_STATE_SHOWN)) >= 1) {
    reg(R_A0) = game_state();
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(13, second_balance_add_clamped);
    psp_store_u32(reg(R_S2) + NOTICE_PANEL_STATE_SHOWN, kit::sub(psp_load_u32(reg(R_S2) + NOTICE_PANEL_STATE_SHOWN), 1));
  }
  goto answer_no;

  KIT_LABEL(0x08877578);  // the confirm step
  PAGE_CONFIRM(14, answer_no);
  goto out;

answer_no:
  KIT_LABEL(0x088775d4);
  reg(R_V0) = 0;
out:
  KIT_LABEL(0x088775d8);  // the common return
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef PAGE_RECORD
#define PAGE_RECORD R_S0

// A halfword copy of 7 language offsets from `from` to frame +`to`, at the loop head LOOP with the
// count in v1, the destination in a0 and the source in a1.
#define ITEM_OFFSETS_COPY(LOOP, from, to)                                                                   \
  reg(R_A0) = reg(R_SP) + (to);                                                                             \
  reg(R_A1) = (from);                                                                                       \
  reg(R_V1) = 7;                                                                                            \
  KIT_LABEL(LOOP);                                                                                          \
  for (; reg(R_V1) != 0; reg(R_V1) = reg(R_V1) - 1, reg(R_A0) = reg(R_A0) + 2, reg(R_A1) = reg(R_A1) + 2) { \
    psp_store_u16(reg(R_A0), psp_load_u16(reg(R_A1)));                                                      \
  }

// The grid's x and y of a cell: column s3 and row s2 times the steps plus the first cell's.
#define ITEM_CELL_X(first) kit::add(kit::mul(reg(R_S3), s16_at(ITEM_VALUE_COLUMN_STEP)), s16_at(first))
#define ITEM_CELL_Y(first) kit::add(kit::mul(reg(R_S2), s16_at(ITEM_VALUE_ROW_STEP)), s16_at(first))

// 0x088775f0 item_value_draw: the page, drawn from the step that the state +164 (below 6,
// unsigned) picks through the table at 0x08931814, else from the first: the prompt (0x088776c8),
// the amounts (0x0887772c), the list page's grid of ten cells (0x08877790, cell loop 0x088777c4:
// s1 the entry, s2 the row, s3 the column) with the page mark when the list has more than one
// page, the heading (0x088779e4), the countdown (0x08877a14), then the name and both counters.
// 320-byte frame: s0 +8 (the language), s1 +12, s2 +16, s3 +20, s4 +24 (a0), ra +28, the name
// offsets at +32 (copied at 0x08877a80), the prompt offsets at +48 (copied at 0x08877674), the
// text buffer at +64.
constexpr kit::frame_layout ITEM_VALUE_DRAW_FRAME{
    320, {{R_S0, 8}, {R_S1, 12}, {R_S2, 16}, {R_S3, 20}, {R_S4, 24}, {R_RA, 28}}};
KIT_ENTRIES(item_value_draw, inner(0x08877674), inner(0x088776c8), inner(0x0887772c), inner(0x08877790),
            inner(0x088777c4), inner(0x088779e4), inner(0x08877a14), inner(0x08877a80));
KIT_BODY(item_value_draw) {
  KIT_BEGIN(item_value_draw);
  KIT_FRAME_OPEN(ITEM_VALUE_DRAW_FRAME);
  reg(R_S4) = reg(R_A0);
  psp_store_u8(menu_context() + MENU_CONTEXT_DRAW_LAYER, NOTICE_DRAW_LAYER);
  reg(R_A0) = text_system();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1, text_set_layer);
  reg(R_A0) = menu_context();
  KIT_CALL_NOADDR(2, ui_emit_2d_state);
  reg(R_A0) = reg(R_S4);
  KIT_CALL_NOADDR(3, result_panels_draw);
  KIT_CALL_NOADDR_WITH(4, text_set_attr_302, psp_load_u32(TEXT_SYSTEM_PTR), 0);
  KIT_CALL_NOADDR_WITH(5, text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), 16, 16);
  reg(R_S0) = psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_LANGUAGE);
  ITEM_OFFSETS_COPY(0x08877674, ITEM_VALUE_PROMPT_OFFSETS, 48);
  if (psp_load_u16(reg(R_S4) + NOTICE_PANEL_STATE_STEP) < 6) {
    KIT_JUMP(psp_load_u32(ITEM_VALUE_DRAW_STATES + 4 * psp_load_u16(reg(R_S4) + NOTICE_PANEL_STATE_STEP)));
  }
  KIT_LABEL(0x088776c8);  // the prompt
  reg(R_A0) = menu_context();
  reg(R_A1) = kit::add(s16_at(reg(R_SP) + 48 + 2 * reg(R_S0)), 28);
  reg(R_A2) = 240;
  reg(R_A3) = 51;
  KIT_CALL_NOADDR(6, ui_sprite_draw);
  KIT_CALL_NOADDR_WITH(7, text_set_position, psp_load_u32(TEXT_SYSTEM_PTR), kit::add(s16_at(reg(R_SP) + 48 + 2 * reg(R_S0)), 48), 242);
  KIT_CALL_NOADDR_WITH(8, game_task::data_block_entry_lookup, psp_load_u32(MESSAGE_BLOCK_PTR), psp_load_u16(MSG_PROMPT));
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = text_system();
  KIT_CALL(0x08877724, text_printf_layout_noxy);  // resumes at the amounts, 0x0887772c
  NOTICE_LABEL(9, NOTICE_LABEL_END_X, s16_at(AMOUNTS_Y), MSG_TOTALS_LABEL);
  KIT_CALL_NOADDR_WITH(20, game_task::data_block_entry_lookup, psp_load_u32(MESSAGE_BLOCK_PTR), psp_load_u16(AMOUNTS_FORMAT_ID));
  reg(R_T1) = psp_load_u32(reg(R_S4) + NOTICE_PANEL_STATE_SHOWN);
  reg(R_T0) = psp_load_u32(reg(R_S4) + NOTICE_PANEL_STATE_PLAIN_TOTAL);
  reg(R_A3) = reg(R_V0);
  reg(R_A1) = NOTICE_LABEL_END_X;
  reg(R_A2) = s16_at(AMOUNTS_Y);
  reg(R_A0) = text_system();
  KIT_CALL(0x08877788, text_printf);  // resumes at the grid, 0x08877790
  KIT_CALL_NOADDR_WITH(21, text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), 14, 14);
  reg(R_S1) = kit::add(reg(R_S4) + NOTICE_PANEL_STATE_ITEMS,
                       kit::mul(4 * ITEMS_A_PAGE, psp_load_u32(reg(R_S4) + NOTICE_PANEL_STATE_PAGE)));
  reg(R_S2) = 0;
  reg(R_S3) = 0;
  KIT_LABEL(0x088777c4);  // a cell
  for (;;) {
    if (psp_load_u16(reg(R_S1)) != 0) {
      reg(R_A0) = menu_context();
      reg(R_A1) = psp_load_u16(reg(R_S1));
      reg(R_A2) = kit::sext16(ITEM_CELL_X(ITEM_VALUE_ICON_X));
      reg(R_A3) = kit::sext16(ITEM_CELL_Y(ITEM_VALUE_ICON_Y));
      reg(R_T0) = psp_load_u16(ICON_ARGS);
      reg(R_T1) = psp_load_u16(ICON_ARGS + 2);
      reg(R_T2) = 1;
      reg(R_T3) = 255;
      KIT_CALL_NOADDR(22, ui_equip_record_draw);
      reg(R_A0) = game_state();
      reg(R_A1) = psp_load_u16(reg(R_S1));
      KIT_CALL_NOADDR(23, game_data_table1_record);
      reg(R_A3) = reg(R_V0);
      reg(R_A1) = ITEM_CELL_X(ITEM_VALUE_NAME_X);
      reg(R_A2) = ITEM_CELL_Y(ITEM_VALUE_NAME_Y);
      reg(R_A0) = text_system();
      KIT_CALL_NOADDR(24, text_printf);
      KIT_CALL_NOADDR_WITH(25, game_task::data_block_entry_lookup, psp_load_u32(MESSAGE_BLOCK_PTR), psp_load_u16(MSG_VALUE_LINE));
      reg(R_T1) = kit::sext16(psp_load_u16(reg(R_S1) + 2));
      reg(R_T0) = item_value(psp_load_u16(reg(R_S1)));
      reg(R_A3) = reg(R_V0);
      reg(R_A1) = ITEM_CELL_X(ITEM_VALUE_VALUE_X);
      reg(R_A2) = ITEM_CELL_Y(ITEM_VALUE_VALUE_Y);
      reg(R_A0) = text_system();
      KIT_CALL_NOADDR(26, text_printf);
    }
    reg(R_S2) = reg(R_S2) + 1;
    reg(R_S1) = reg(R_S1) + 4;
    if (reg(R_S2) == 5) {
      reg(R_S3) = reg(R_S3) + 1;
      reg(R_S2) = 0;
      if (reg(R_S3) == 2) break;
    }
  }
  KIT_CALL_NOADDR_WITH(27, text_set_attr_pair, psp_load_u32(TEXT_SYSTEM_PTR), 16, 16);
  if (kit::as_signed(psp_load_u32(reg(R_S4) + NOTICE_PANEL_STATE_ITEM_COUNT)) >= s32{ITEMS_A_PAGE + 1}) {
    reg(R_A0) = menu_context();
    reg(R_A1) = psp_load_u16(PAGE_MARK);
    reg(R_A2) = psp_load_u16(PAGE_MARK + 2);
    reg(R_A3) = psp_load_u16(PAGE_MARK + 4);
    reg(R_T0) = 240;
    KIT_CALL_NOADDR(28, ui_highlight_bar_pulse_draw);
    KIT_CALL_NOADDR_WITH(29, game_task::data_block_entry_lookup, psp_load_u32(MESSAGE_BLOCK_PTR), psp_load_u16(MSG_PAGE_FORMAT));
    reg(R_T1) = page_count(reg(R_S4));
    reg(R_T0) = kit::add(psp_load_u32(reg(R_S4) + NOTICE_PANEL_STATE_PAGE), 1);
    reg(R_A3) = reg(R_V0);
    reg(R_A1) = 402;
    reg(R_A2) = 48;
    reg(R_A0) = text_system();
    KIT_CALL_NOADDR(30, text_printf);
  }
  KIT_LABEL(0x088779e4);  // the heading
  KIT_CALL_NOADDR_WITH(31, game_task::data_block_entry_lookup, psp_load_u32(MESSAGE_BLOCK_PTR), psp_load_u16(MSG_HEADING));
  reg(R_A1) = reg(R_V0);
  reg(R_A0) = reg(R_SP) + 64;
  KIT_CALL_NOADDR(32, sprintf);
  reg(R_A0) = reg(R_S4);
  reg(R_A1) = 48;
  reg(R_A2) = reg(R_SP) + 64;
  KIT_CALL(0x08877a0c, text_draw_centered);  // resumes at the countdown, 0x08877a14
  KIT_CALL_NOADDR_WITH(33, text_set_position, psp_load_u32(TEXT_SYSTEM_PTR), 252, 242);
  KIT_CALL_NOADDR_WITH(34, game_task::data_block_entry_lookup, psp_load_u32(MESSAGE_BLOCK_PTR), psp_load_u16(NOTICE_MSG_PAGE_COUNTDOWN));
  reg(R_A1) = reg(R_V0);
  reg(R_A2) = static_cast<u32>(kit::as_signed(s16_at(reg(R_S4) + NOTICE_PANEL_STATE_COUNTDOWN)) / 30);
  reg(R_A0) = text_system();
  KIT_CALL_NOADDR(35, text_printf_layout_noxy);
  ITEM_OFFSETS_COPY(0x08877a80, ITEM_VALUE_NAME_OFFSETS, 32);
  reg(R_S1) = kit::add(NOTICE_LABEL_END_X, s16_at(reg(R_SP) + 32 + 2 * reg(R_S0)));
  NOTICE_LABEL(36, reg(R_S1), 15, NOTICE_MSG_NAME_LABEL);
  reg(R_A0) = text_system();
  reg(R_A1) = kit::sext16(reg(R_S1));
  reg(R_A2) = 15;
  reg(R_A3) = game_state() + GAME_STATE_CHARACTER;
  KIT_CALL_NOADDR(37, text_put_wide_at);
  NOTICE_LABEL(38, NOTICE_LABEL_END_X, 178, MSG_FIRST_COUNTER);
  KIT_CALL_NOADDR_WITH(39, game_task::data_block_entry_lookup, psp_load_u32(MESSAGE_BLOCK_PTR), psp_load_u16(MSG_AMOUNT_FORMAT));
  KIT_CALL_NOADDR_WITH(40, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), NOTICE_LABEL_END_X, 178, reg(R_V0), psp_load_u32(game_state() + GAME_STATE_BALANCE));
  NOTICE_LABEL(41, NOTICE_LABEL_END_X, s16_at(SECOND_COUNTER_Y), THIRD_FOOTER_LABEL_ID);
  KIT_CALL_NOADDR_WITH(42, game_task::data_block_entry_lookup, psp_load_u32(MESSAGE_BLOCK_PTR), psp_load_u16(THIRD_FOOTER_FORMAT_ID));
  KIT_CALL_NOADDR_WITH(43, text_printf, psp_load_u32(TEXT_SYSTEM_PTR), NOTICE_LABEL_END_X, s16_at(SECOND_COUNTER_Y), reg(R_V0), psp_load_u32(game_state() + GAME_STATE_SECOND_BALANCE));
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef ITEM_CELL_Y
#undef ITEM_CELL_X
#undef ITEM_OFFSETS_COPY

}  // namespace game::eboot
