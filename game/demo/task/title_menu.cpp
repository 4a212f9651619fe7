// The title menu of the front end: a fade-in, six rows under a pulsing highlight bar, a confirm
// that ends the task with the row's follow-up task after a short delay and a fade-out, and a
// cancel that ends it with task kind 2 and marks the front-end state. One guest procedure in a
// 48-byte frame: its steps, outcomes and bars are entries of it reached through tables of the
// overlay's data; the row loop keeps its state in s0..s6. Main thread only.
#include "game/kit/prelude.h"

#include "kit_gen/demo.h"
#include "kit_gen/demo_sub.h"
#include "kit_gen/eboot.h"

#include "game/demo/task/demo_scene.h"
#include "game_records/demo/demo_task.h"
#include "game_records/demo/globals.h"
#include "game_records/eboot/fe_resource_state.h"
#include "game_records/eboot/game_process.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/work_area.h"

namespace game::demo {

using kit::reg;

namespace {

// The scene's frame: the ninth sound argument at +0, s0..s6 at +16..+40, ra +44.
constexpr kit::frame_layout TITLE_MENU_SCENE_UPDATE_FRAME{
    48, {{R_RA, 44}, {R_S6, 40}, {R_S5, 36}, {R_S4, 32}, {R_S3, 28}, {R_S2, 24}, {R_S1, 20}, {R_S0, 16}}};
constexpr u32 ARG8 = 0;
constexpr u32 STEPS = 6, ROWS = 6, LANGUAGES = 7;
constexpr u32 CONFIRM_DELAY = 15;
constexpr u32 MENU_SOUND_GROUP = 1, MOVE_SOUND = 114, CONFIRM_SOUND = 115, CANCEL_SOUND = 20;
constexpr u32 CANCEL_NEXT_KIND = 2;
constexpr u32 PACK_IMAGE = 2, LANG_IMAGE = 0;
constexpr u32 ROW_CHAR_W = 40, ROW_CHAR_H = 20, ROW_CELL = 20, ROW_TOP = 70, ROW_PITCH = 32;
constexpr u32 SCREEN_W = 480, SHADOW = 2;
constexpr u32 PLAIN_SHADOW = 1, PLAIN_TEXT = 21, SELECTED_SHADOW = 2, SELECTED_TEXT = 0;
constexpr u32 BAR_LAYER = 9, BAR_HEIGHT = 24, BAR_RED = 0, BAR_BLUE = 64;

u32 step() { return psp_load_u32(reg(R_S0) + DEMO_TASK_STEP); }
void set_step(u32 v) { psp_store_u32(reg(R_S0) + DEMO_TASK_STEP, v); }
u32 menu_index() { return psp_load_u32(game_state() + GAME_STATE_TITLE_MENU_INDEX); }
void set_menu_index(u32 v) { psp_store_u32(game_state() + GAME_STATE_TITLE_MENU_INDEX, v); }
u32 fe_state() { return psp_load_u32(FE_RESOURCE_STATE_PTR); }

void sound_args(u32 group, u32 id, u32 t1) {
  psp_store_u32(reg(R_SP) + ARG8, 0);
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = group;
  reg(R_A2) = id;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  reg(R_T1) = t1;
  reg(R_T2) = 0;
  reg(R_T3) = 0;
}

void fade_close_args() {
  reg(R_A0) = fade_object();
  reg(R_A1) = FADE_FRAMES;
  reg(R_A2) = FADE_CLOSE;
}

void end_task(u32 next_kind) {
  psp_store_u8(reg(R_S0) + GAME_PROCESS_RUN_STATE, 1);
  psp_store_u32(reg(R_S0) + GAME_PROCESS_NEXT_KIND, next_kind);
}

// The bar behind the selected row (s0 = its y), centred on x = 240.
void bar_args(u32 x, u32 width, u32 green) {
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  reg(R_A1) = x;
  reg(R_A2) = kit::sub(reg(R_S0), 2) & 0xFFFF;
  reg(R_A3) = width;
  reg(R_T0) = BAR_HEIGHT;
  reg(R_T1) = BAR_RED;
  reg(R_T2) = green;
  reg(R_T3) = BAR_BLUE;
}

}  // namespace

// 0x09a61530 title_menu_scene_update: a0 the task. The step's case (a step outside the table only
// draws), then the drawing: the pictures, then the six rows with the bar of the language behind
// the selected one.
KIT_ENTRIES(title_menu_scene_update, inner(0x09a61580), inner(0x09a615a4), inner(0x09a615e0), inner(0x09a6176c),
            inner(0x09a617a0), inner(0x09a61820), inner(0x09a61834), inner(0x09a61848), inner(0x09a6185c),
            inner(0x09a61870), inner(0x09a61884), inner(0x09a61898), inner(0x09a618e0), inner(0x09a6194c),
            inner(0x09a619f8), inner(0x09a61a2c), inner(0x09a61a60), inner(0x09a61a94), inner(0x09a61ac8),
            inner(0x09a61afc), inner(0x09a61b00));
KIT_BODY(title_menu_scene_update) {
  KIT_BEGIN(title_menu_scene_update);
  KIT_FRAME_OPEN(TITLE_MENU_SCENE_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step() >= STEPS) goto draw;  // also every negative step: it only draws
  KIT_JUMP(psp_load_u32(DEMO_TITLE_MENU_STEP_TABLE + 4 * step()));

  KIT_LABEL(0x09a61580);  // title_menu_step_fade_in
  reg(R_A0) = fade_object();
  reg(R_A1) = FADE_FRAMES;
  reg(R_A2) = FADE_OPEN;
  KIT_CALL_NOADDR(101, eboot::screen_fade_start_black);
  set_step(step() + 1);
  goto draw;

  KIT_LABEL(0x09a615a4);  // title_menu_step_wait_fade
  if (fade_finished()) set_step(step() + 1);
  goto draw;

  KIT_LABEL(0x09a615e0);  // title_menu_step_select
  // A direction wins over a confirm or cancel pressed in the same frame.
  if ((psp_load_u32(PAD_LATCHED_PTR) & BUTTON_UP) != 0) {
    sound_args(MENU_SOUND_GROUP, MOVE_SOUND, 0);
    KIT_CALL_NOADDR(201, eboot::sound_effect_request);
    set_menu_index(kit::sub(menu_index(), 1));
    if (kit::as_signed(menu_index()) < 0) set_menu_index(ROWS - 1);
  } else if ((psp_load_u32(PAD_LATCHED_PTR) & BUTTON_DOWN) != 0) {
    sound_args(MENU_SOUND_GROUP, MOVE_SOUND, 0);
    KIT_CALL_NOADDR(202, eboot::sound_effect_request);
    set_menu_index(kit::add(menu_index(), 1));
    if (kit::as_signed(menu_index()) >= static_cast<s32>(ROWS)) set_menu_index(0);
  } else if (confirm_pressed()) {
    sound_args(MENU_SOUND_GROUP, CONFIRM_SOUND, 1);
    KIT_CALL_NOADDR(203, eboot::sound_effect_request);
    psp_store_u32(reg(R_S0) + DEMO_TASK_SKIP_LEVEL, CONFIRM_DELAY);
    set_step(step() + 1);
  } else if ((psp_load_u32(PAD_PRESSED_WORD) & BUTTON_CIRCLE) != 0) {
    sound_args(0, CANCEL_SOUND, 0);
    KIT_CALL_NOADDR(204, eboot::sound_effect_request);
    fade_close_args();
    KIT_CALL_NOADDR(205, eboot::screen_fade_start_black);
    set_step(5);
  }
  goto draw;

  KIT_LABEL(0x09a6176c);  // title_menu_step_confirm_delay
  {
    const u32 v = psp_load_u32(reg(R_S0) + DEMO_TASK_SKIP_LEVEL);
    psp_store_u32(reg(R_S0) + DEMO_TASK_SKIP_LEVEL, kit::sub(v, 1));
    if (v != 1) goto draw;
  }
  fade_close_args();
  KIT_CALL_NOADDR(301, eboot::screen_fade_start_black);
  set_step(step() + 1);
  goto draw;

  KIT_LABEL(0x09a617a0);  // title_menu_step_dispatch
  if (fade_finished()) {
    reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
    reg(R_A1) = 1;
    reg(R_A2) = 0;
    reg(R_A3) = 1;
    KIT_CALL_NOADDR(401, eboot::voice_query_positive);
    if (reg(R_V0) == 0 && menu_index() < ROWS)
      KIT_JUMP(psp_load_u32(DEMO_TITLE_MENU_OUTCOME_TABLE + 4 * menu_index()));
  }
  goto draw;  // the step stays 4: later frames repeat the outcome
  KIT_LABEL(0x09a61820);  // title_menu_exit_4
  end_task(4);
  goto draw;
  KIT_LABEL(0x09a61834);  // title_menu_exit_5
  end_task(5);
  goto draw;
  KIT_LABEL(0x09a61848);  // title_menu_exit_7
  end_task(7);
  goto draw;
  KIT_LABEL(0x09a6185c);  // title_menu_exit_6
  end_task(6);
  goto draw;
  KIT_LABEL(0x09a61870);  // title_menu_exit_8
  end_task(8);
  goto draw;
  KIT_LABEL(0x09a61884);  // title_menu_exit_9
  end_task(9);
  goto draw;

  KIT_LABEL(0x09a61898);  // title_menu_step_cancel
  if (fade_finished()) {
    // The language menu skips itself when the task runs next.
    psp_store_u32(fe_state() + FE_RESOURCE_STATE_WORD_8, 1);
    end_task(CANCEL_NEXT_KIND);
  }

  KIT_LABEL(0x09a618e0);  // title_menu_draw
draw:
  reg(R_A0) = fe_state();
  reg(R_A1) = PACK_IMAGE;
  KIT_CALL_NOADDR(501, demo_sub::fe_draw_image_a);
  reg(R_A0) = fe_state();
  KIT_CALL_NOADDR(502, demo_sub::fe_draw_image_b);
  reg(R_A0) = fe_state();
  reg(R_A1) = LANG_IMAGE;
  KIT_CALL_NOADDR(503, demo_sub::fe_draw_lang_image);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  KIT_CALL_NOADDR(504, eboot::ui_emit_2d_state);
  reg(R_A0) = text_system();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(505, eboot::text_set_layer);
  reg(R_A0) = text_system();
  reg(R_A1) = ROW_CHAR_W;
  reg(R_A2) = ROW_CHAR_H;
  KIT_CALL_NOADDR(506, eboot::text_set_attr_pair);
  reg(R_S2) = 0;                    // row
  reg(R_S1) = TITLE_MENU_TEXT_IDS;  // the row's text id
  reg(R_S0) = ROW_TOP;              // row y

  KIT_LABEL(0x09a6194c);  // title_menu_draw_row
row:
  reg(R_A0) = game_state();
  reg(R_A1) = psp_load_u16(reg(R_S1));
  KIT_CALL_NOADDR(601, eboot::game_data_table0_record);
  reg(R_S4) = reg(R_V0);
  reg(R_A0) = text_system();
  reg(R_A1) = reg(R_S4);
  KIT_CALL_NOADDR(602, eboot::text_count_chars);
  // Centred at 10 pixels a character; a long text gives a negative x, passed on as it is.
  reg(R_S6) = static_cast<u32>(kit::as_signed(kit::sub(SCREEN_W, kit::mul(ROW_CELL, reg(R_V0)))) / 2);
  if (reg(R_S2) != menu_index()) {
    reg(R_S3) = PLAIN_SHADOW;
    goto plain;
  }
  psp_store_u8(psp_load_u32(MENU_CONTEXT_PTR) + MENU_CONTEXT_DRAW_LAYER, BAR_LAYER);
  reg(R_S3) = SELECTED_SHADOW;
  reg(R_S5) = SELECTED_TEXT;
  {
    const u32 language = psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_LANGUAGE);
    if (language < LANGUAGES) KIT_JUMP(psp_load_u32(DEMO_TITLE_MENU_BAR_TABLE + 4 * language));
  }

  // The bars behind the selected row, one entry per language; each goes on with the row's text.
  KIT_LABEL(0x09a619f8);  // title_menu_bar_narrow
  bar_args(96, 288, 192);
  KIT_CALL_NOADDR(701, eboot::ui_glow_bar_pulse_draw);
  goto text;
  KIT_LABEL(0x09a61a2c);  // title_menu_bar_wide_a
  bar_args(22, 436, 229);
  KIT_CALL_NOADDR(702, eboot::ui_glow_bar_pulse_draw);
  goto text;
  KIT_LABEL(0x09a61a60);  // title_menu_bar_full
  bar_args(2, 476, 239);
  KIT_CALL_NOADDR(703, eboot::ui_glow_bar_pulse_draw);
  goto text;
  KIT_LABEL(0x09a61a94);  // title_menu_bar_wide_b
  bar_args(22, 436, 229);
  KIT_CALL_NOADDR(704, eboot::ui_glow_bar_pulse_draw);
  goto text;
  KIT_LABEL(0x09a61ac8);  // title_menu_bar_wide_c
  bar_args(22, 436, 229);
  KIT_CALL_NOADDR(705, eboot::ui_glow_bar_pulse_draw);
  goto text;

  KIT_LABEL(0x09a61afc);  // title_menu_row_plain
plain:
  reg(R_S5) = PLAIN_TEXT;

  KIT_LABEL(0x09a61b00);  // title_menu_row_text
text:
  reg(R_A0) = text_system();
  reg(R_A1) = kit::sext16(reg(R_S6));
  reg(R_A2) = kit::sext16(reg(R_S0));
  reg(R_A3) = reg(R_S3);
  reg(R_T0) = reg(R_S5);
  reg(R_T1) = reg(R_S4);
  reg(R_T2) = SHADOW;
  reg(R_T3) = SHADOW;
  KIT_CALL_NOADDR(801, eboot::text_print_offset);
  reg(R_S2) = kit::add(reg(R_S2), 1);
  reg(R_S1) = kit::add(reg(R_S1), 2);
  reg(R_S0) = kit::add(reg(R_S0), ROW_PITCH);
  if (kit::as_signed(reg(R_S2)) < static_cast<s32>(ROWS)) goto row;
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::demo
