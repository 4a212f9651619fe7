// The options screen's task: the state machine of option_task_update (open, menu, the row-6
// save-data check, leaving with notice, save question, sound mode and language applied behind a
// fade, language reload) and the step of one option value. Main thread only; the handlers are
// cases of the update that share its frame and leave through its draw tail or its return.
#include "game/kit/prelude.h"

#include "kit_gen/demo_sub.h"
#include "kit_gen/eboot.h"
#include "kit_gen/option.h"

#include "game/eboot/savedata_dialogs/save_manager.h"
#include "game/kit/split_frame_close.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/game_process.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/input_system.h"
#include "game_records/eboot/menu_context.h"
#include "game_records/eboot/work_area.h"
#include "game_records/option/globals.h"
#include "game_records/option/option_task_work.h"
#include "game_records/eboot/screen_fade.h"

namespace game::option {

using kit::reg;

namespace {

// option_task_update's 32-byte frame; sp+0 is the ninth argument of sound_effect_request.
constexpr u32 FRAME = 32, S0 = 20, S1 = 24, RA = 28, STACK_ARG = 0;
constexpr u32 STATES = 15;
constexpr u32 FADE_FRAMES = 16, FADE_TO_CLEAR = 0, FADE_TO_BLACK = 1;
constexpr u32 SCREEN_SOUND = 0x1A00, SCREEN_SOUND_SLOT = 6;
constexpr u32 CROSS = 0x4000, CIRCLE = 0x2000, UP = 0x10, DOWN = 0x40, LEFT = 0x80, SIDEWAYS = 0xA0;
constexpr u32 OPTION_COUNT = 7, DEFAULTS_ROW = 7, ROWS = 8;
constexpr u32 NOTICE_FRAMES = 150, NOTICE_SKIPPABLE = 120, SAVE_LINGER = 20;
constexpr u32 SAVE_CHAIN = 10;
constexpr u32 NEXT_TASK = 3;
constexpr u32 ERROR_FORMAT = 64, MESSAGE_NOT_LISTED = 67, MESSAGE_BROKEN = 69, MESSAGE_NO_ROOM = 70;
constexpr u32 RESULT_BROKEN_A = 0x80110321, RESULT_BROKEN_B = 0x80110322, RESULT_NO_ROOM = 0x80110327,
              RESULT_NOT_FOUND = 0x80110326;

u32 task() { return reg(R_S0); }
u32 state() { return psp_load_u32(task() + OPTION_TASK_WORK_STATE); }
void set_state(u32 s) { psp_store_u32(task() + OPTION_TASK_WORK_STATE, s); }
u32 cursor() { return psp_load_u32(task() + OPTION_TASK_WORK_CURSOR); }
void set_cursor(u32 c) { psp_store_u32(task() + OPTION_TASK_WORK_CURSOR, c); }
u32 option_byte(u32 row) { return kit::sext8(psp_load_u8(game_state() + GAME_STATE_SETTINGS + row)); }
u32 language_word() { return psp_load_u32(WORK_AREA_PTR); }
u32 record() { return psp_load_u32(SAVEDATA_SYSTEM_PTR); }
u32 sound_manager() { return psp_load_u32(SOUND_MANAGER_PTR); }
bool fade_finished() {
  const u32 s = psp_load_u32(psp_load_u32(SCREEN_FADE_PTR) + SCREEN_FADE_STATE);
  return s == 0 || s == 3;
}
void fade_args(u32 towards) {
  reg(R_A0) = psp_load_u32(SCREEN_FADE_PTR);
  reg(R_A1) = FADE_FRAMES;
  reg(R_A2) = towards;
}
// sound_effect_request(SoundManager, bank, id, 0, 0, t1, 0, 0) with the ninth argument 0.
void effect_args(u32 bank, u32 id, u32 t1) {
  reg(R_A0) = sound_manager();
  reg(R_A1) = bank;
  reg(R_A2) = id;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  reg(R_T1) = t1;
  reg(R_T2) = 0;
  reg(R_T3) = 0;
  psp_store_u32(reg(R_SP) + STACK_ARG, 0);
}
void level_apply_args() {
  reg(R_A0) = sound_manager();
  reg(R_A1) = 0;
  reg(R_A2) = 127;
}

}  // namespace

// 0x09a5f240 option_task_entry
KIT_ENTRIES(option_task_entry);
KIT_BODY(option_task_entry) {
  KIT_BEGIN(option_task_entry);
  KIT_TAIL(option_task_update);
  KIT_END();
}

// 0x09a5f280 option_task_update: a0 the task. One frame of the screen in a 32-byte frame (s0
// +20, s1 +24, ra +28; sp+0 the ninth argument of sound_effect_request): the state's case
// through the state table (states 0 to 14, 0x09a5f2bc to 0x09a5fb08), a state of 15 or above
// to the finish (0x09a5faf4). The cases end in the draw tail (0x09a5fb40 sets a0, 0x09a5fb44
// draws the screen) or straight in the return (0x09a5fb4c option_task_return), which frees the
// frame. The calls are numbered by case: 100 c + n.
constexpr kit::frame_layout OPTION_TASK_UPDATE_FRAME{FRAME, {{R_RA, RA}, {R_S1, S1}, {R_S0, S0}}};
KIT_ENTRIES(option_task_update, inner(0x09a5f2bc), inner(0x09a5f364), inner(0x09a5f3d4), inner(0x09a5f540),
            inner(0x09a5f57c), inner(0x09a5f828), inner(0x09a5f86c), inner(0x09a5f8d0), inner(0x09a5f8ec),
            inner(0x09a5f978), inner(0x09a5fa20), inner(0x09a5fa70), inner(0x09a5fa9c), inner(0x09a5fad4),
            inner(0x09a5faf4), inner(0x09a5fb08), inner(0x09a5fb40), inner(0x09a5fb44), resume(0x09a5fb4c),
            inner(0x09a5fb50));
KIT_BODY(option_task_update) {
  KIT_BEGIN(option_task_update);
  KIT_FRAME_OPEN(OPTION_TASK_UPDATE_FRAME);
  reg(R_S0) = reg(R_A0);
  if (state() >= STATES) goto finish;
  reg(R_A1) = OPTION_STATE_TABLE;
  KIT_JUMP(psp_load_u32(OPTION_STATE_TABLE + 4 * state()));

  KIT_LABEL(0x09a5f2bc);  // option_state_open
  fade_args(FADE_TO_CLEAR);
  KIT_CALL_NOADDR(201, eboot::screen_fade_start_black);
  reg(R_A0) = sound_manager();
  reg(R_A1) = SCREEN_SOUND_SLOT;
  reg(R_A2) = SCREEN_SOUND;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  KIT_CALL_NOADDR(202, eboot::sound_record_update);
  for (u32 row = 0; row < OPTION_COUNT; ++row)
    psp_store_u8(task() + OPTION_TASK_WORK_SNAPSHOT + row, psp_load_u8(game_state() + GAME_STATE_SETTINGS + row));
  psp_store_u8(task() + OPTION_TASK_WORK_NOTICE, 0);
  psp_store_u8(task() + OPTION_TASK_WORK_LEAVING, 0);
  psp_store_u32(task() + OPTION_TASK_WORK_ENTRY_LANGUAGE, psp_load_u32(language_word() + WORK_AREA_LANGUAGE));
  set_state(1);
  goto draw;

  KIT_LABEL(0x09a5f364);  // option_state_wait_sound
  if (!fade_finished()) goto draw;
  reg(R_A0) = sound_manager();
  KIT_CALL_NOADDR(301, eboot::sound_file_voice_call);
  if ((reg(R_V0) & 0xFF) != 0) goto draw;
  reg(R_A0) = sound_manager();
  reg(R_A1) = 0;
  reg(R_A2) = SCREEN_SOUND;
  KIT_CALL_NOADDR(302, eboot::sound_play_by_category);
  set_state(4);
  goto draw;

  // s1 holds the format text across the second table lookup.
  KIT_LABEL(0x09a5f3d4);  // option_state_query_result
  if (psp_load_u8(record() + SAVE_MANAGER_SAVEDATA_ACTIVE) != 0) goto draw;
  {
    const u32 e = psp_load_u32(record() + SAVE_MANAGER_SAVEDATA_PARAMS + UTILITY_PARAMS_RESULT);
    reg(R_S1) = e == RESULT_BROKEN_A || e == RESULT_BROKEN_B ? MESSAGE_BROKEN
                : e == RESULT_NO_ROOM                        ? MESSAGE_NO_ROOM
                : e == RESULT_NOT_FOUND                      ? MESSAGE_NOT_LISTED
                                                             : 0;
  }
  if (psp_load_u32(record() + SAVE_MANAGER_SAVEDATA_PARAMS + UTILITY_PARAMS_RESULT) == 0) {
    reg(R_A0) = record();
    KIT_CALL_NOADDR(401, eboot::savedata_list_check);
    if (reg(R_V0) != 0) {
      set_state(4);
      reg(R_A0) = record();
      KIT_CALL_NOADDR(402, eboot::resource_free_by_block);
      goto draw;
    }
    reg(R_S1) = MESSAGE_NOT_LISTED;
  }
  // The message: record 64's text as the format, filled with the message's text.
  if (reg(R_S1) == 0) {
    reg(R_S1) = OPTION_NO_MESSAGE_TEXT;
  } else {
    reg(R_A0) = game_state();
    reg(R_A1) = reg(R_S1);
    KIT_CALL_NOADDR(403, eboot::game_data_table18_record);
    reg(R_S1) = reg(R_V0);
  }
  reg(R_A0) = game_state();
  reg(R_A1) = ERROR_FORMAT;
  KIT_CALL_NOADDR(404, eboot::game_data_table18_record);
  reg(R_A0) = OPTION_MESSAGE_BUFFER;
  reg(R_A1) = reg(R_V0);
  reg(R_A2) = reg(R_S1);
  KIT_CALL_NOADDR(405, eboot::sprintf);
  reg(R_A0) = record();
  reg(R_A1) = OPTION_MESSAGE_BUFFER;
  KIT_CALL_NOADDR(406, eboot::msg_dialog_params_init);
  psp_store_u8(psp_load_u32(INPUT_SYSTEM_PTR) + INPUT_SYSTEM_LOCK, 1);
  psp_store_u8(game_state() + GAME_STATE_INSTALL_DATA_ON, 0);
  set_state(3);
  goto draw;

  KIT_LABEL(0x09a5f540);  // option_state_message_wait
  if (psp_load_u8(record() + SAVE_MANAGER_MSG_ACTIVE) != 0) goto draw;
  psp_store_u8(psp_load_u32(INPUT_SYSTEM_PTR) + INPUT_SYSTEM_LOCK, 0);
  set_state(4);
  reg(R_A0) = record();
  KIT_CALL_NOADDR(501, eboot::resource_free_by_block);
  goto draw;

  KIT_LABEL(0x09a5f57c);  // option_state_menu
  if ((psp_load_u32(PAD_PRESSED_WORD) & CROSS) != 0) {
    if (cursor() == DEFAULTS_ROW) {
      effect_args(0, 19, 1);
      KIT_CALL_NOADDR(601, eboot::sound_effect_request);
      reg(R_A0) = game_state();
      reg(R_A1) = 0;
      KIT_CALL_NOADDR(602, eboot::options_reset_defaults);
      level_apply_args();
      KIT_CALL_NOADDR(603, eboot::sound_stream_level_apply);
    }
  } else if ((psp_load_u32(PAD_PRESSED_WORD) & CIRCLE) != 0) {
    effect_args(0, 20, 0);
    KIT_CALL_NOADDR(604, eboot::sound_effect_request);
    reg(R_A0) = sound_manager();
    reg(R_A1) = 0;
    reg(R_A2) = 16;
    KIT_CALL_NOADDR(605, eboot::sound_entry_set_pair_global);
    if (option_byte(1) == 2 || option_byte(1) == 3) {
      psp_store_u32(task() + OPTION_TASK_WORK_NOTICE_TIMER, NOTICE_FRAMES);
      psp_store_u8(task() + OPTION_TASK_WORK_NOTICE, 1);
      set_state(5);
    } else {
      set_state(6);
    }
  } else if ((psp_load_u32(PAD_LATCHED_PTR) & UP) != 0) {
    effect_args(1, 114, 0);
    KIT_CALL_NOADDR(606, eboot::sound_effect_request);
    set_cursor(kit::sub(cursor(), 1));
    if (kit::as_signed(cursor()) < 0) {
      set_cursor(DEFAULTS_ROW);
      reg(R_A0) = task();
      KIT_CALL_NOADDR(607, option_values_are_default);
      if ((reg(R_V0) & 0xFF) == 1) set_cursor(6);
    }
  } else if ((psp_load_u32(PAD_LATCHED_PTR) & DOWN) != 0) {
    effect_args(1, 114, 0);
    KIT_CALL_NOADDR(608, eboot::sound_effect_request);
    set_cursor(kit::add(cursor(), 1));
    if (kit::as_signed(cursor()) >= static_cast<s32>(ROWS)) {
      set_cursor(0);
    } else if (cursor() == DEFAULTS_ROW) {
      reg(R_A0) = task();
      KIT_CALL_NOADDR(609, option_values_are_default);
      if ((reg(R_V0) & 0xFF) == 1) set_cursor(0);
    }
  } else if ((psp_load_u32(PAD_LATCHED_PTR) & SIDEWAYS) != 0) {
    reg(R_A0) = task();
    reg(R_A1) = cursor();
    reg(R_A2) = (psp_load_u32(PAD_LATCHED_PTR) & LEFT) != 0 ? 0xFFFFFFFF : 1;
    KIT_CALL_NOADDR(610, option_value_step);
    if (cursor() == 6 && option_byte(6) != 0) {
      set_state(2);
      reg(R_A0) = record();
      reg(R_A1) = 128;
      reg(R_A2) = 0;
      KIT_CALL_NOADDR(611, eboot::resource_block_setup);
      reg(R_A0) = record();
      KIT_CALL_NOADDR(612, eboot::savedata_list_query_start);
    }
  }
  goto draw;

  KIT_LABEL(0x09a5f828);  // option_state_notice
  {
    const u32 at = task() + OPTION_TASK_WORK_NOTICE_TIMER;
    psp_store_u32(at, kit::sub(psp_load_u32(at), 1));
    if (kit::as_signed(psp_load_u32(at)) < static_cast<s32>(NOTICE_SKIPPABLE) &&
        (psp_load_u32(PAD_LATCHED_PTR) & (CROSS | CIRCLE)) != 0)
      psp_store_u32(at, 0);
    if (psp_load_u32(at) == 0) set_state(6);
  }
  goto draw;

  KIT_LABEL(0x09a5f86c);  // option_state_leave_check
  reg(R_A0) = task();
  KIT_CALL_NOADDR(801, option_values_unchanged);
  if ((reg(R_V0) & 0xFF) == 1) {
    reg(R_A0) = game_state();
    reg(R_A1) = 1;
    KIT_CALL_NOADDR(802, eboot::settings_match_saved_copy);
    if ((reg(R_V0) & 0xFF) == 1) {
      fade_args(FADE_TO_BLACK);
      KIT_CALL_NOADDR(803, eboot::screen_fade_start_black);
      set_state(9);
      goto draw;
    }
  }
  psp_store_u8(task() + OPTION_TASK_WORK_NOTICE, 0);
  psp_store_u8(task() + OPTION_TASK_WORK_LEAVING, 1);
  set_state(7);

  KIT_LABEL(0x09a5f8d0);  // option_state_save_begin
save_begin:
  reg(R_A0) = record();
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(901, eboot::resource_block_setup);
  set_state(8);

  KIT_LABEL(0x09a5f8ec);  // option_state_save
save_step:
  psp_store_u8(psp_load_u32(MENU_CONTEXT_PTR) + MENU_CONTEXT_DRAW_LAYER, SAVE_CHAIN);
  reg(R_A0) = psp_load_u32(TEXT_SYSTEM_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(1001, eboot::text_set_layer);
  reg(R_A0) = psp_load_u32(MENU_CONTEXT_PTR);
  KIT_CALL_NOADDR(1002, eboot::ui_emit_2d_state);
  reg(R_A0) = record();
  KIT_CALL_NOADDR(1003, eboot::savedata_service_step);
  if (reg(R_V0) == 1) {
    psp_store_u32(task() + OPTION_TASK_WORK_SAVE_TIMER, SAVE_LINGER);
    set_state(14);
  } else if (reg(R_V0) == 2) {
    reg(R_A0) = record();
    KIT_CALL_NOADDR(1004, eboot::resource_free_by_block);
    fade_args(FADE_TO_BLACK);
    KIT_CALL_NOADDR(1005, eboot::screen_fade_start_black);
    set_state(9);
  }
  goto draw;

  KIT_LABEL(0x09a5f978);  // option_state_apply
  if (!fade_finished()) goto draw;
  reg(R_A0) = sound_manager();
  reg(R_A1) = option_byte(1);
  KIT_CALL_NOADDR(1101, eboot::sound_mode_set);
  reg(R_A0) = sound_manager();
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(1102, eboot::sound_record_reset);
  psp_store_u32(language_word() + WORK_AREA_LANGUAGE, option_byte(0));
  psp_store_u32(NET_GAME_LANGUAGE, option_byte(0));
  reg(R_A0) = language_word();
  KIT_CALL_NOADDR(1103, eboot::language_apply);
  set_state(10);
  goto draw;

  KIT_LABEL(0x09a5fa20);  // option_state_language_check
  if (psp_load_u32(task() + OPTION_TASK_WORK_ENTRY_LANGUAGE) == psp_load_u32(language_word() + WORK_AREA_LANGUAGE)) {
    psp_store_u8(task() + GAME_PROCESS_RUN_STATE, 1);
    psp_store_u32(task() + GAME_PROCESS_NEXT_KIND, NEXT_TASK);
  } else {
    reg(R_A0) = psp_load_u32(FE_RESOURCE_STATE_PTR);
    KIT_CALL_NOADDR(1201, demo_sub::fe_res_free);
    set_state(11);
  }
  goto task_return;

  KIT_LABEL(0x09a5fa70);  // option_state_pack_reload
  reg(R_A0) = psp_load_u32(FE_RESOURCE_STATE_PTR);
  KIT_CALL_NOADDR(1301, demo_sub::fe_res_load);
  if ((reg(R_V0) & 0xFF) == 1) set_state(12);
  goto task_return;

  KIT_LABEL(0x09a5fa9c);  // option_state_lang_reload
  reg(R_A0) = psp_load_u32(FE_RESOURCE_STATE_PTR);
  KIT_CALL_NOADDR(1401, demo_sub::fe_lang_reload_step);
  if ((reg(R_V0) & 0xFF) == 1) {
    KIT_CALL_NOADDR(1402, eboot::game_data_tables_reload);
    set_state(13);
  }
  goto task_return;

  KIT_LABEL(0x09a5fad4);  // option_state_tables_wait
  reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
  KIT_CALL_TO_NOADDR(1501, psp_load_u32(psp_load_u32(reg(R_A0)) + FILE_SYSTEM_VT_IS_BUSY));
  if (reg(R_V0) == 0) goto finish;
  goto task_return;

  KIT_LABEL(0x09a5faf4);  // option_task_finish
finish:
  psp_store_u8(task() + GAME_PROCESS_RUN_STATE, 1);
  psp_store_u32(task() + GAME_PROCESS_NEXT_KIND, NEXT_TASK);
  goto task_return;

  // State 14, then the update's two tails: 0x09a5fb40 draws the screen, 0x09a5fb4c returns.
  KIT_LABEL(0x09a5fb08);  // option_state_save_linger
  {
    const u32 at = task() + OPTION_TASK_WORK_SAVE_TIMER;
    psp_store_u32(at, kit::sub(psp_load_u32(at), 1));
    if (kit::as_signed(psp_load_u32(at)) > 0) goto draw;
  }
  reg(R_A0) = record();
  KIT_CALL_NOADDR(1701, eboot::resource_free_by_block);
  fade_args(FADE_TO_BLACK);
  KIT_CALL_NOADDR(1702, eboot::screen_fade_start_black);
  set_state(9);
draw:
  KIT_LABEL(0x09a5fb40);  // option_task_draw_tail
  reg(R_A0) = reg(R_S0);
  KIT_LABEL(0x09a5fb44);
  KIT_CALL(0x09a5fb44, option_screen_draw);
task_return:
  KIT_FRAME_RELOAD_RA();  // 0x09a5fb4c option_task_return
  KIT_LABEL(0x09a5fb50);
  KIT_FRAME_CLOSE_AFTER_RA();
  KIT_RETURN();
  KIT_END();
}

// 0x09a5fb60 option_value_step: a1 the row, a2 the step (+1 or -1). 32-byte frame, ra +28. The
// wrap of the row's value (0x09a5fba0 for row 0, 0x09a5fbf8 for rows 1 to 6) and its apply
// (0x09a5fc84) get the row in a1, the step in a2 and the option byte's address in a3; rows 7
// and 8 go straight to the shared return (0x09a5fd00), which frees the frame.
constexpr kit::frame_layout OPTION_VALUE_STEP_FRAME{FRAME, {{R_RA, RA}}};
KIT_ENTRIES(option_value_step, inner(0x09a5fba0), inner(0x09a5fbf8), inner(0x09a5fc84), resume(0x09a5fd00));
KIT_BODY(option_value_step) {
  KIT_BEGIN(option_value_step);
  KIT_FRAME_OPEN(OPTION_VALUE_STEP_FRAME);
  if (kit::sub(reg(R_A1), 7) < 2) goto shared_return;
  reg(R_A3) = kit::add(kit::add(game_state(), GAME_STATE_SETTINGS), reg(R_A1));
  if (reg(R_A1) == 0) goto row0_wrap;
  goto row_wrap;

  // The language row: 1..5 round, and a value outside that range walked back into it.
  KIT_LABEL(0x09a5fba0);  // option_row0_wrap
row0_wrap:
  for (;;) {
    const u32 v = kit::sext8(kit::add(psp_load_u8(reg(R_A3)), reg(R_A2)));
    psp_store_u8(reg(R_A3), v);
    if (kit::as_signed(reg(R_A2)) > 0) {
      if (kit::as_signed(v) >= 6) psp_store_u8(reg(R_A3), 1);
    } else if (kit::as_signed(v) < 1) {
      psp_store_u8(reg(R_A3), 5);
    }
    if ((kit::srl(0x3E, psp_load_u8(reg(R_A3)) & 31) & 1) != 0) break;
  }
  goto value_apply;

  KIT_LABEL(0x09a5fbf8);  // option_row_wrap
row_wrap:
  {
    const u32 v = kit::sext8(kit::add(psp_load_u8(reg(R_A3)), reg(R_A2)));
    const u32 min = kit::sext8(psp_load_u8(OPTION_RANGES + 2 * reg(R_A1)));
    const u32 max = kit::sext8(psp_load_u8(OPTION_RANGES + 1 + 2 * reg(R_A1)));
    psp_store_u8(reg(R_A3), v);
    if (kit::as_signed(reg(R_A2)) > 0) {
      if (kit::as_signed(v) > kit::as_signed(max)) psp_store_u8(reg(R_A3), min);
    } else if (kit::as_signed(v) < kit::as_signed(min)) {
      psp_store_u8(reg(R_A3), max);
    }
  }
  goto value_apply;

  // The two sound levels take effect at once; every row plays the step sound. 0x09a5fd00 is the
  // value routines' shared return.
  KIT_LABEL(0x09a5fc84);  // option_value_apply
value_apply:
  if (reg(R_A1) == 3) {
    reg(R_A1) = kit::sext8(psp_load_u8(reg(R_A3)));
    reg(R_A0) = sound_manager();
    KIT_CALL_NOADDR(401, eboot::sound_set_effect_level);
  } else if (reg(R_A1) == 2) {
    reg(R_A1) = kit::sext8(psp_load_u8(reg(R_A3)));
    reg(R_A0) = sound_manager();
    KIT_CALL_NOADDR(402, eboot::sound_set_second_level);
    level_apply_args();
    KIT_CALL_NOADDR(403, eboot::sound_stream_level_apply);
  }
  effect_args(1, 114, 0);
  KIT_CALL(0x09a5fcf8, eboot::sound_effect_request);
shared_return:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09a60448 option_values_are_default
// The compare loop at 0x09a6046c: v1 = the option number, a1 = option byte 0, a2 = the defaults.
KIT_ENTRIES(option_values_are_default, inner(0x09a6046c));
KIT_BODY(option_values_are_default) {
  KIT_BEGIN(option_values_are_default);
  reg(R_A1) = kit::add(game_state(), GAME_STATE_SETTINGS);
  reg(R_A2) = LANGUAGE_COPY_BYTE;
  reg(R_V1) = 1;
  KIT_LABEL(0x09a6046c);
  reg(R_V0) = 1;
  for (; reg(R_V1) < OPTION_COUNT; reg(R_V1) += 1) {
    if (kit::sext8(psp_load_u8(reg(R_A1) + reg(R_V1))) != kit::sext8(psp_load_u8(reg(R_A2) + reg(R_V1)))) {
      reg(R_V0) = 0;
      break;
    }
  }
  KIT_RETURN();
  KIT_END();
}

// 0x09a604a0 option_values_unchanged
// The compare loop at 0x09a604bc: v1 = the option number, a0 = the task, a1 = option byte 0.
KIT_ENTRIES(option_values_unchanged, inner(0x09a604bc));
KIT_BODY(option_values_unchanged) {
  KIT_BEGIN(option_values_unchanged);
  reg(R_A1) = kit::add(game_state(), GAME_STATE_SETTINGS);
  reg(R_V1) = 1;
  KIT_LABEL(0x09a604bc);
  reg(R_V0) = 1;
  for (; reg(R_V1) < OPTION_COUNT; reg(R_V1) += 1) {
    if (kit::sext8(psp_load_u8(reg(R_A0) + OPTION_TASK_WORK_SNAPSHOT + reg(R_V1))) !=
        kit::sext8(psp_load_u8(reg(R_A1) + reg(R_V1)))) {
      reg(R_V0) = 0;
      break;
    }
  }
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::option
