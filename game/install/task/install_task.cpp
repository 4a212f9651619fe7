// The install screen's task: the screen phases of install_task_update (explanation pages, the
// install question, the install, the closing messages) and the install states of
// install_state_update that measure the space, show the notices and prompts, and take the error,
// finish and quit exits, with their common tail. Main thread only; the state handlers are cases of
// install_state_update that share its 64-byte frame (s1 the task, s0 its result).
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"
#include "kit_gen/install.h"

#include "game/eboot/savedata_dialogs/save_manager.h"
#include "game/install/task/install_work.h"
#include "game_records/eboot/savedata_param_block.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/game_process.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/work_area.h"
#include "game_records/install/globals.h"
#include "game_records/install/install_task_work.h"
#include "game_records/eboot/screen_fade.h"

namespace game::install {

using kit::reg;
using work::fs;
using work::record;

namespace {

// install_task_update's 32-byte frame; sp+0 is the ninth argument of sound_effect_request.
constexpr u32 UPDATE_FRAME = 32, UPDATE_S0 = 24, UPDATE_RA = 28, STACK_ARG = 0;
// install_state_update's 64-byte frame, which the state handlers share.
constexpr u32 STATE_FRAME = 64, STATE_S0 = 24, STATE_S1 = 28, STATE_S2 = 32, STATE_S3 = 36, STATE_S4 = 40,
              STATE_RA = 44, PROMPT_LINES_COPY = 48;
constexpr u32 STATES = 22;
constexpr u32 FADE_FRAMES = 16, FADE_TO_CLEAR = 0, FADE_TO_BLACK = 1;
constexpr u32 LEFT = 0x0080, RIGHT = 0x0020, CIRCLE = 0x2000, CROSS = 0x4000;
constexpr u32 SOUND_CONFIRM = 19, SOUND_CANCEL = 20, SOUND_MOVE = 23, SOUND_DONE = 36;
constexpr u32 MUSIC = 6651, MUSIC_SLOT = 7;
constexpr u32 ICON_FILE = 37, GAME_FILES = 6657;
constexpr u32 NEXT_TASK = 3;
constexpr u32 MODE_SIZE_QUERY = 22;
constexpr u32 NO_FOLDER = 0x80110327, BUSY_AGAIN = 2;
constexpr u32 BEAT_SUBINTR = 1, BEAT_START = 600000;
constexpr u32 DELETE_MODE = 7;

u32 task_s0() { return reg(R_S0); }
u32 task_s1() { return reg(R_S1); }
u32 pressed() { return psp_load_u32(PAD_PRESSED_WORD); }
u32 sound_manager() { return psp_load_u32(SOUND_MANAGER_PTR); }
u32 game_state() { return psp_load_u32(GAME_STATE_PTR); }
bool fade_finished() {
  const u32 s = psp_load_u32(psp_load_u32(SCREEN_FADE_PTR) + SCREEN_FADE_STATE);
  return s == 0 || s == 3;
}
void fade_args(u32 frames, u32 towards) {
  reg(R_A0) = psp_load_u32(SCREEN_FADE_PTR);
  reg(R_A1) = frames;
  reg(R_A2) = towards;
}
// sound_effect_request(SoundManager, 0, id, 0, 0, 0, 0, 0) with the ninth argument 0.
void sound_args(u32 id) {
  reg(R_A0) = sound_manager();
  reg(R_A1) = 0;
  reg(R_A2) = id;
  reg(R_A3) = 0;
  reg(R_T0) = 0;
  reg(R_T1) = 0;
  reg(R_T2) = 0;
  reg(R_T3) = 0;
  psp_store_u32(reg(R_SP) + STACK_ARG, 0);
}
void box_args(u32 x, u32 y, u32 w, u32 h) {
  reg(R_A0) = x;
  reg(R_A1) = y;
  reg(R_A2) = w;
  reg(R_A3) = h;
}
void line_args(u32 x, u32 y, u32 line) {
  reg(R_A0) = x;
  reg(R_A1) = y;
  reg(R_A2) = line & 0xFFFF;
}
void choice_args(u32 x, u32 y, u32 cursor) {
  reg(R_A0) = x;
  reg(R_A1) = y;
  reg(R_A2) = cursor;
  reg(R_A3) = 1;
}
void fade_out_music_args(u32 steps) {
  reg(R_A0) = sound_manager();
  reg(R_A1) = 0;
  reg(R_A2) = steps;
}
void beat_release_args() {
  reg(R_A0) = BEAT_SUBINTR;
  reg(R_A1) = 0;
  reg(R_A2) = 0;
}
void end_task(u32 task) {
  psp_store_u8(task + GAME_PROCESS_RUN_STATE, 1);
  psp_store_u32(task + GAME_PROCESS_NEXT_KIND, NEXT_TASK);
}
u32 phase() { return psp_load_u32(task_s0() + INSTALL_TASK_WORK_PHASE); }
void set_phase(u32 p) { psp_store_u32(task_s0() + INSTALL_TASK_WORK_PHASE, p); }
u32 state() { return psp_load_u32(task_s1() + INSTALL_TASK_WORK_STATE); }
void set_state(u32 s) { psp_store_u32(task_s1() + INSTALL_TASK_WORK_STATE, s); }
u32 entry(u32 n) { return task_s1() + INSTALL_TASK_WORK_SIZE_ENTRIES + kit::mul(n, INSTALL_TASK_WORK_SIZE_ENTRY); }
u32 entry_count() { return psp_load_u32(task_s1() + INSTALL_TASK_WORK_SIZE_NORMAL_COUNT); }

// The cursor moves of every two-choice prompt: left to the left choice, right or (with
// `circle_moves`) Circle to the right one. Gives true when the cursor moved (sound 23 follows).
bool prompt_move(u32 task, bool circle_moves) {
  const u32 c = psp_load_u8(task + INSTALL_TASK_WORK_CURSOR);
  if ((pressed() & LEFT) != 0 && c == 0) {
    psp_store_u8(task + INSTALL_TASK_WORK_CURSOR, 1);
    return true;
  }
  if ((pressed() & (circle_moves ? (RIGHT | CIRCLE) : RIGHT)) != 0 && c != 0) {
    psp_store_u8(task + INSTALL_TASK_WORK_CURSOR, 0);
    return true;
  }
  return false;
}

}  // namespace

// 0x09a5f240 install_task_entry
KIT_ENTRIES(install_task_entry);
KIT_BODY(install_task_entry) {
  KIT_BEGIN(install_task_entry);
  KIT_TAIL(install_task_update);
  KIT_END();
}

// 0x09a5f280 install_task_update
KIT_ENTRIES(install_task_update);
KIT_BODY(install_task_update) {
  KIT_BEGIN(install_task_update);
  kit::frame_open(UPDATE_FRAME);
  kit::save(R_RA, UPDATE_RA);
  kit::save(R_S0, UPDATE_S0);
  reg(R_S0) = reg(R_A0);
  if (phase() == 33 || phase() == 11) {
    if (fade_finished()) {
      reg(R_A0) = sound_manager();
      reg(R_A1) = 0;
      KIT_CALL_NOADDR(1, eboot::sound_record_reset);
      end_task(task_s0());
    }
  } else if (phase() == 32 || phase() == 30) {
    box_args(16, 52, 448, 214);
    KIT_CALL_NOADDR(2, eboot::menu_text_block_draw);
    line_args(240, 80, phase() == 30 ? 79 : 80);
    KIT_CALL_NOADDR(3, eboot::menu_number_draw);
    line_args(240, 176, 81);
    KIT_CALL_NOADDR(4, eboot::menu_number_draw);
    if ((pressed() & CROSS) != 0) {
      sound_args(SOUND_CONFIRM);
      KIT_CALL_NOADDR(5, eboot::sound_effect_request);
      if (phase() == 30) {
        set_phase(31);
        reg(R_A0) = record();
        reg(R_A1) = 0;
        reg(R_A2) = 0;
        KIT_CALL_NOADDR(6, eboot::resource_block_setup);
      } else {
        fade_args(FADE_FRAMES, FADE_TO_BLACK);
        KIT_CALL_NOADDR(7, eboot::screen_fade_start_black);
        set_phase(33);
      }
    }
  } else if (phase() == 31) {
    reg(R_A0) = record();
    KIT_CALL_NOADDR(8, eboot::savedata_service_step);
    if (reg(R_V0) == 1 || reg(R_V0) == 2) {
      set_phase(32);
      reg(R_A0) = record();
      KIT_CALL_NOADDR(9, eboot::resource_free_by_block);
    }
  } else if (phase() == 20) {
    reg(R_A0) = task_s0();
    KIT_CALL_NOADDR(10, install_state_update);
    if (reg(R_V0) == 2) {
      set_phase(30);
      sound_args(SOUND_DONE);
      KIT_CALL_NOADDR(11, eboot::sound_effect_request);
      psp_store_u8(game_state() + GAME_STATE_INSTALL_DATA_ON, 1);
    } else if (reg(R_V0) != 0) {
      psp_store_u8(task_s0() + INSTALL_TASK_WORK_CURSOR, 0);
      psp_store_u32(task_s0() + INSTALL_TASK_WORK_PAGE, 2);
      set_phase(10);
      psp_store_u8(game_state() + GAME_STATE_INSTALL_DATA_ON, psp_load_u8(task_s0() + INSTALL_TASK_WORK_SAVED_OPTION));
    }
  } else if (phase() == 10) {
    if (prompt_move(task_s0(), false)) {
      sound_args(SOUND_MOVE);
      KIT_CALL_NOADDR(12, eboot::sound_effect_request);
    } else if ((pressed() & CROSS) != 0) {
      if (psp_load_u8(task_s0() + INSTALL_TASK_WORK_CURSOR) != 0) {
        sound_args(SOUND_CONFIRM);
        KIT_CALL_NOADDR(13, eboot::sound_effect_request);
        psp_store_u32(task_s0() + INSTALL_TASK_WORK_STATE, 0);
        set_phase(20);
        psp_store_u8(task_s0() + INSTALL_TASK_WORK_SAVED_OPTION, psp_load_u8(game_state() + GAME_STATE_INSTALL_DATA_ON));
        psp_store_u8(game_state() + GAME_STATE_INSTALL_DATA_ON, 0);
      } else {
        fade_args(FADE_FRAMES, FADE_TO_BLACK);
        KIT_CALL_NOADDR(14, eboot::screen_fade_start_black);
        set_phase(11);
        sound_args(SOUND_CANCEL);
        KIT_CALL_NOADDR(15, eboot::sound_effect_request);
      }
    } else if ((pressed() & CIRCLE) != 0) {
      sound_args(SOUND_CANCEL);
      KIT_CALL_NOADDR(16, eboot::sound_effect_request);
      set_phase(2);
    }
    box_args(16, 52, 448, 214);
    KIT_CALL_NOADDR(17, eboot::menu_text_block_draw);
    line_args(240, 80, 76);
    KIT_CALL_NOADDR(18, eboot::menu_number_draw);
    choice_args(184, 112, psp_load_u8(task_s0() + INSTALL_TASK_WORK_CURSOR));
    KIT_CALL_NOADDR(19, eboot::menu_item_text_draw);
  } else if (phase() == 3 || phase() == 2) {
    if (phase() == 3) {
      if (fade_finished()) {
        reg(R_A0) = sound_manager();
        reg(R_A1) = 0;
        KIT_CALL_NOADDR(20, eboot::sound_record_reset);
        end_task(task_s0());
      }
    } else if ((pressed() & CROSS) != 0) {
      sound_args(SOUND_CONFIRM);
      KIT_CALL_NOADDR(21, eboot::sound_effect_request);
      {
        const u32 p = kit::add(psp_load_u32(task_s0() + INSTALL_TASK_WORK_PAGE), 1);
        psp_store_u32(task_s0() + INSTALL_TASK_WORK_PAGE, p);
        if (p == 3) {
          psp_store_u8(task_s0() + INSTALL_TASK_WORK_CURSOR, 0);
          psp_store_u32(task_s0() + INSTALL_TASK_WORK_PAGE, 2);
          set_phase(10);
        }
      }
    } else if ((pressed() & CIRCLE) != 0) {
      sound_args(SOUND_CANCEL);
      KIT_CALL_NOADDR(22, eboot::sound_effect_request);
      psp_store_u32(task_s0() + INSTALL_TASK_WORK_PAGE, kit::sub(psp_load_u32(task_s0() + INSTALL_TASK_WORK_PAGE), 1));
      if (kit::as_signed(psp_load_u32(task_s0() + INSTALL_TASK_WORK_PAGE)) < 0) {
        fade_args(FADE_FRAMES, FADE_TO_BLACK);
        KIT_CALL_NOADDR(23, eboot::screen_fade_start_black);
        psp_store_u32(task_s0() + INSTALL_TASK_WORK_PAGE, 0);
        set_phase(3);
      }
    }
    box_args(16, 52, 448, 214);
    KIT_CALL_NOADDR(24, eboot::menu_text_block_draw);
    line_args(240, 80, kit::add(psp_load_u32(task_s0() + INSTALL_TASK_WORK_PAGE), 73));
    KIT_CALL_NOADDR(25, eboot::menu_number_draw);
    line_args(240, 240, 48);
    KIT_CALL_NOADDR(26, eboot::menu_number_draw);
  } else if (phase() == 1) {
    if (!fade_finished()) goto draw;
    reg(R_A0) = sound_manager();
    KIT_CALL_NOADDR(27, eboot::sound_file_voice_call);
    if (reg(R_V0) != 0) goto draw;
    reg(R_A0) = fs();
    reg(R_A1) = ICON_FILE;
    KIT_CALL_TO_NOADDR(28, psp_load_u32(psp_load_u32(reg(R_A0)) + FILE_SYSTEM_VT_ID_PENDING));
    if (reg(R_V0) != 0) goto draw;
    reg(R_A0) = fs();
    KIT_CALL_NOADDR(29, eboot::state_word_168712_clear);
    sound_args(SOUND_DONE);
    KIT_CALL_NOADDR(30, eboot::sound_effect_request);
    psp_store_u32(task_s0() + INSTALL_TASK_WORK_PAGE, 0);
    set_phase(2);
  } else if (phase() == 0) {
    fade_args(FADE_FRAMES, FADE_TO_CLEAR);
    KIT_CALL_NOADDR(31, eboot::screen_fade_start_black);
    reg(R_A0) = sound_manager();
    reg(R_A1) = MUSIC_SLOT;
    reg(R_A2) = MUSIC;
    reg(R_A3) = 0;
    reg(R_T0) = 0;
    KIT_CALL_NOADDR(32, eboot::sound_record_update);
    reg(R_A0) = fs();
    reg(R_A1) = 0;
    reg(R_A2) = 0;
    KIT_CALL_NOADDR(33, eboot::state_word_168712_set);
    reg(R_A0) = fs();
    reg(R_A1) = ICON_FILE;
    reg(R_A2) = task_s0() + INSTALL_TASK_WORK_ICON_PACK;
    reg(R_A3) = 0xFFFFFFFF;
    reg(R_T0) = 0;
    reg(R_T1) = 0;
    reg(R_T2) = 1;
    KIT_CALL_TO_NOADDR(34, psp_load_u32(psp_load_u32(reg(R_A0)) + FILE_SYSTEM_VT_READ_REQUEST));
    set_phase(1);
    psp_store_u32(task_s0() + INSTALL_TASK_WORK_FILE_COUNT, GAME_FILES);
  }
draw:
  reg(R_A0) = task_s0();
  KIT_CALL_NOADDR(35, install_task_draw);
  kit::restore(R_S0, UPDATE_S0);
  kit::restore(R_RA, UPDATE_RA);
  kit::frame_close(UPDATE_FRAME);
  KIT_RETURN();
  KIT_END();
}

// 0x09a5fab8 install_state_update
KIT_ENTRIES(install_state_update);
KIT_BODY(install_state_update) {
  KIT_BEGIN(install_state_update);
  kit::frame_open(STATE_FRAME);
  kit::save(R_RA, STATE_RA);
  kit::save(R_S4, STATE_S4);
  kit::save(R_S3, STATE_S3);
  kit::save(R_S2, STATE_S2);
  kit::save(R_S1, STATE_S1);
  kit::save(R_S0, STATE_S0);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = 0;
  reg(R_V0) = state();
  if (reg(R_V0) >= STATES) KIT_TAIL(install_update_tail_reload);
  KIT_JUMP(psp_load_u32(INSTALL_STATE_TABLE + 4 * reg(R_V0)));
  KIT_END();
}

// 0x09a5fb04 install_state_size_query
KIT_ENTRIES(install_state_size_query);
KIT_BODY(install_state_size_query) {
  KIT_BEGIN(install_state_size_query);
  set_state(1);
  KIT_TAIL(install_size_query_setup);
  KIT_END();
}

// 0x09a5fb0c install_size_query_setup
// The size query's parameter record; s4 is the file id of the loop that follows.
KIT_ENTRIES(install_size_query_setup);
KIT_BODY(install_size_query_setup) {
  KIT_BEGIN(install_size_query_setup);
  work::clear_params_args();
  KIT_CALL_NOADDR(1, eboot::memset);
  reg(R_A0) = task_s1() + INSTALL_TASK_WORK_SIZE_INFO;
  reg(R_A1) = 0;
  reg(R_A2) = 60;
  KIT_CALL_NOADDR(2, eboot::memset);
  reg(R_A0) = task_s1() + INSTALL_TASK_WORK_SIZE_ENTRIES;
  reg(R_A1) = 0;
  reg(R_A2) = 4800;
  KIT_CALL_NOADDR(3, eboot::memset);
  {
    const u32 p = task_s1() + INSTALL_TASK_WORK_PARAMS;
    work::params_head(MODE_SIZE_QUERY);
    psp_store_u32(p + SAVEDATA_PARAM_BLOCK_MULTI_STATUS, 0);
    reg(R_A0) = p + SAVEDATA_PARAM_BLOCK_GAME_NAME;
    reg(R_A1) = INSTALL_GAME_NAME;
  }
  KIT_CALL_NOADDR(4, eboot::strcpy);
  reg(R_A0) = task_s1() + INSTALL_TASK_WORK_PARAMS + SAVEDATA_PARAM_BLOCK_SAVE_NAME;
  reg(R_A1) = INSTALL_SAVE_NAME;
  KIT_CALL_NOADDR(5, eboot::strcpy);
  {
    const u32 p = task_s1() + INSTALL_TASK_WORK_PARAMS;
    const u32 files[4][3] = {{0x08800000, 0x7000, 0x7000}, {0, 0, 0}, {0x08800000, 0x3E800, 0x3E800}, {0, 0, 0}};
    for (u32 f = 0; f < 4; ++f)
      for (u32 w = 0; w < 3; ++w) psp_store_u32(p + SAVEDATA_PARAM_BLOCK_ICON0 + 16 * f + 4 * w, files[f][w]);
    psp_store_u32(p + SAVEDATA_PARAM_BLOCK_SIZE_INFO, task_s1() + INSTALL_TASK_WORK_SIZE_INFO);
    psp_store_u32(task_s1() + INSTALL_TASK_WORK_SIZE_INFO, 0);
    psp_store_u32(task_s1() + INSTALL_TASK_WORK_SIZE_NORMAL_COUNT, 0);
    psp_store_u32(task_s1() + INSTALL_TASK_WORK_SIZE_INFO + 8, 0);
    psp_store_u32(task_s1() + INSTALL_TASK_WORK_SIZE_NORMAL_LIST, task_s1() + INSTALL_TASK_WORK_SIZE_ENTRIES);
  }
  reg(R_S4) = 0;
  if (kit::as_signed(psp_load_u32(task_s1() + INSTALL_TASK_WORK_FILE_COUNT)) > 0) KIT_TAIL(install_size_query_add_file);
  KIT_TAIL(install_size_query_launch);
  KIT_END();
}

// 0x09a5fc10 install_size_query_add_file
// One file per pass (s4 the id): files go into the current entry until one would make it larger
// than 0x370000 bytes; that one opens the next.
KIT_ENTRIES(install_size_query_add_file);
KIT_BODY(install_size_query_add_file) {
  KIT_BEGIN(install_size_query_add_file);
  do {
    reg(R_A0) = fs();
    reg(R_A1) = reg(R_S4) & 0xFFFF;
    KIT_CALL_NOADDR(1, eboot::file_entry_present);
    if (reg(R_V0) != 0) {
      reg(R_A0) = fs();
      reg(R_A1) = reg(R_S4) & 0xFFFF;
      KIT_CALL_TO_NOADDR(2, psp_load_u32(psp_load_u32(reg(R_A0)) + FILE_SYSTEM_VT_FILE_SIZE));
      reg(R_S3) = reg(R_V0);  // the file's size, widened as a signed word
      {
        const u32 e = entry(entry_count());
        const u32 low = psp_load_u32(e), high = psp_load_u32(e + 4);
        const u32 add_high = kit::as_signed(reg(R_S3)) < 0 ? 0xFFFFFFFF : 0;
        const u32 sum_low = kit::add(low, reg(R_S3));
        const u32 sum_high = kit::add(kit::add(high, add_high), sum_low < low ? 1 : 0);
        if (kit::as_signed(sum_high) > 0 || (sum_high == 0 && sum_low > work::PART_LIMIT))
          psp_store_u32(task_s1() + INSTALL_TASK_WORK_SIZE_NORMAL_COUNT, kit::add(entry_count(), 1));
      }
      if (psp_load_u32(entry(entry_count())) == 0 && psp_load_u32(entry(entry_count()) + 4) == 0) {
        reg(R_A0) = entry(entry_count()) + 8;
        reg(R_A1) = INSTALL_ENTRY_NAME_FORMAT;
        reg(R_A2) = entry_count();
        KIT_CALL_NOADDR(3, eboot::sprintf);
      }
      {
        const u32 e = entry(entry_count());
        const u32 low = psp_load_u32(e), high = psp_load_u32(e + 4);
        const u32 add_high = kit::as_signed(reg(R_S3)) < 0 ? 0xFFFFFFFF : 0;
        const u32 sum_low = kit::add(low, reg(R_S3));
        psp_store_u32(e, sum_low);
        psp_store_u32(e + 4, kit::add(kit::add(high, add_high), sum_low < low ? 1 : 0));
      }
    }
    reg(R_S4) = kit::add(reg(R_S4), 1);
  } while (kit::slt(reg(R_S4), psp_load_u32(task_s1() + INSTALL_TASK_WORK_FILE_COUNT)) != 0);
  KIT_TAIL(install_size_query_launch);
  KIT_END();
}

// 0x09a5fd2c install_size_query_launch
KIT_ENTRIES(install_size_query_launch);
KIT_BODY(install_size_query_launch) {
  KIT_BEGIN(install_size_query_launch);
  {
    const u32 e = entry(entry_count());
    if (psp_load_u32(e + 4) != 0 || psp_load_u32(e) != 0)
      psp_store_u32(task_s1() + INSTALL_TASK_WORK_SIZE_NORMAL_COUNT, kit::add(entry_count(), 1));
  }
  work::param_copy_args();
  KIT_CALL_NOADDR(1, savedata_param_copy);
  reg(R_A0) = record() + SAVE_MANAGER_SAVEDATA_PARAMS;
  KIT_IMPORT_NOADDR(2, sceUtilitySavedataInitStart);
  psp_store_u8(record() + SAVE_MANAGER_SAVEDATA_ACTIVE, 1);
  set_state(2);
  KIT_TAIL(install_update_tail_reload);
  KIT_END();
}

// 0x09a5fda8 install_state_size_wait
KIT_ENTRIES(install_state_size_wait);
KIT_BODY(install_state_size_wait) {
  KIT_BEGIN(install_state_size_wait);
  if (psp_load_u8(record() + SAVE_MANAGER_SAVEDATA_ACTIVE) == 0) {
    const u32 res = work::savedata_result();
    const u32 needed = psp_load_u32(task_s1() + INSTALL_TASK_WORK_SIZE_NEEDED_KB);
    if (res == NO_FOLDER) {
      set_state(needed != 0 ? 4 : 12);
    } else if (res == 0) {
      if (needed != 0) {
        set_state(4);
      } else {
        psp_store_u8(task_s1() + INSTALL_TASK_WORK_CURSOR, 0);
        set_state(3);
      }
    } else if (res == BUSY_AGAIN) {
      work::param_copy_args();
      KIT_CALL_NOADDR(1, savedata_param_copy);
      reg(R_A0) = record() + SAVE_MANAGER_SAVEDATA_PARAMS;
      KIT_IMPORT_NOADDR(2, sceUtilitySavedataInitStart);
      psp_store_u8(record() + SAVE_MANAGER_SAVEDATA_ACTIVE, 1);
    } else {
      set_state(8);
    }
  }
  box_args(16, 84, 448, 104);
  KIT_CALL_NOADDR(3, eboot::menu_text_block_draw);
  line_args(240, 96, 0);
  KIT_CALL_NOADDR(4, eboot::menu_number_draw);
  KIT_TAIL(install_update_tail_reload);
  KIT_END();
}

// 0x09a5fe74 install_state_overwrite_prompt
KIT_ENTRIES(install_state_overwrite_prompt);
KIT_BODY(install_state_overwrite_prompt) {
  KIT_BEGIN(install_state_overwrite_prompt);
  if (prompt_move(task_s1(), true)) {
    sound_args(SOUND_MOVE);
    KIT_CALL_NOADDR(1, eboot::sound_effect_request);
  } else if ((pressed() & CROSS) != 0) {
    if (psp_load_u8(task_s1() + INSTALL_TASK_WORK_CURSOR) == 0) {
      sound_args(SOUND_CANCEL);
      KIT_CALL_NOADDR(2, eboot::sound_effect_request);
      reg(R_S0) = 1;
    } else {
      sound_args(SOUND_CONFIRM);
      KIT_CALL_NOADDR(3, eboot::sound_effect_request);
      set_state(psp_load_u32(task_s1() + INSTALL_TASK_WORK_SIZE_OVERWRITE_KB) != 0 ? 4 : 12);
    }
  }
  box_args(16, 84, 448, 104);
  KIT_CALL_NOADDR(4, eboot::menu_text_block_draw);
  line_args(240, 112, 82);
  KIT_CALL_NOADDR(5, eboot::menu_number_draw);
  choice_args(184, 160, psp_load_u8(task_s1() + INSTALL_TASK_WORK_CURSOR));
  KIT_CALL_NOADDR(6, eboot::menu_item_text_draw);
  KIT_TAIL(install_update_tail_reload);
  KIT_END();
}

// The two space notices: a box, two lines, and Cross to go on.
#define INSTALL_NOTICE(F, HEIGHT, FIRST, Y_FIRST, Y_SECOND, ON_CROSS) \
  KIT_ENTRIES(F);                                                    \
  KIT_BODY(F) {                                                      \
    KIT_BEGIN(F);                                                    \
    box_args(16, 84, 448, HEIGHT);                                   \
    KIT_CALL_NOADDR(1, eboot::menu_text_block_draw);                 \
    line_args(240, Y_FIRST, FIRST);                                  \
    KIT_CALL_NOADDR(2, eboot::menu_number_draw);                     \
    line_args(240, Y_SECOND, 81);                                    \
    KIT_CALL_NOADDR(3, eboot::menu_number_draw);                     \
    if ((pressed() & CROSS) != 0) {                                  \
      ON_CROSS                                                       \
      sound_args(SOUND_CONFIRM);                                     \
      KIT_CALL_NOADDR(4, eboot::sound_effect_request);               \
    }                                                                \
    KIT_TAIL(install_update_tail_reload);                            \
    KIT_END();                                                       \
  }

// 0x09a5fffc install_state_notice_first
INSTALL_NOTICE(install_state_notice_first, 104, 3, 112, 160, set_state(5);)

// 0x09a60080 install_state_notice_second
INSTALL_NOTICE(install_state_notice_second, 120, 83, 96, 176,
               psp_store_u8(task_s1() + INSTALL_TASK_WORK_CURSOR, 1); set_state(6);)

#undef INSTALL_NOTICE

// 0x09a6010c install_state_delete_prompt
KIT_ENTRIES(install_state_delete_prompt);
KIT_BODY(install_state_delete_prompt) {
  KIT_BEGIN(install_state_delete_prompt);
  if (prompt_move(task_s1(), true)) {
    sound_args(SOUND_MOVE);
    KIT_CALL_NOADDR(1, eboot::sound_effect_request);
  } else if ((pressed() & CROSS) != 0) {
    if (psp_load_u8(task_s1() + INSTALL_TASK_WORK_CURSOR) != 0) {
      reg(R_A0) = record();
      reg(R_A1) = DELETE_MODE;
      KIT_CALL_NOADDR(2, eboot::savedata_utility_start);
      fade_args(4, FADE_TO_BLACK);
      KIT_CALL_NOADDR(3, eboot::screen_fade_start_black);
      psp_store_u8(psp_load_u32(SCREEN_FADE_PTR) + SCREEN_FADE_LEVEL, 192);
      set_state(7);
      sound_args(SOUND_CONFIRM);
      KIT_CALL_NOADDR(4, eboot::sound_effect_request);
    } else {
      sound_args(SOUND_CANCEL);
      KIT_CALL_NOADDR(5, eboot::sound_effect_request);
      reg(R_S0) = 1;
    }
  }
  KIT_TAIL(install_delete_prompt_draw);
  KIT_END();
}

// 0x09a60288 install_delete_prompt_draw
// s2 holds the language's extra line count across the draws.
KIT_ENTRIES(install_delete_prompt_draw);
KIT_BODY(install_delete_prompt_draw) {
  KIT_BEGIN(install_delete_prompt_draw);
  for (u32 i = 0; i < 7; ++i)
    psp_store_u16(reg(R_SP) + PROMPT_LINES_COPY + 2 * i, psp_load_u16(INSTALL_PROMPT_LINES + 2 * i));
  reg(R_S2) = kit::sext16(psp_load_u16(
      reg(R_SP) + PROMPT_LINES_COPY + 2 * psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_LANGUAGE)));
  box_args(16, 84, 448, kit::add(kit::mul(16, reg(R_S2)), 104));
  KIT_CALL_NOADDR(1, eboot::menu_text_block_draw);
  line_args(240, 96, 84);
  KIT_CALL_NOADDR(2, eboot::menu_number_draw);
  choice_args(184, kit::add(kit::mul(16, kit::add(reg(R_S2), 4)), 96), psp_load_u8(task_s1() + INSTALL_TASK_WORK_CURSOR));
  KIT_CALL_NOADDR(3, eboot::menu_item_text_draw);
  KIT_TAIL(install_update_tail_reload);
  KIT_END();
}

// 0x09a60310 install_state_delete_wait
KIT_ENTRIES(install_state_delete_wait);
KIT_BODY(install_state_delete_wait) {
  KIT_BEGIN(install_state_delete_wait);
  if (psp_load_u8(record() + SAVE_MANAGER_SAVEDATA_ACTIVE) == 0) {
    fade_args(4, FADE_TO_CLEAR);
    KIT_CALL_NOADDR(1, eboot::screen_fade_start_black);
    reg(R_S0) = 1;
  }
  KIT_TAIL(install_update_tail_reload);
  KIT_END();
}

// 0x09a60340 install_state_error
KIT_ENTRIES(install_state_error);
KIT_BODY(install_state_error) {
  KIT_BEGIN(install_state_error);
  reg(R_A0) = record();
  reg(R_A1) = work::savedata_result();
  KIT_CALL_NOADDR(1, eboot::msg_dialog_error_start);
  reg(R_A0) = fs();
  KIT_CALL_NOADDR(2, eboot::state_word_168712_clear);
  reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
  reg(R_A1) = work::INSTALL_BLOCK;
  KIT_CALL_NOADDR(3, eboot::res_registry_free_id);
  psp_store_u8(fs() + FILE_SYSTEM_DATA_SCRAMBLED, 1);
  beat_release_args();
  KIT_CALL_NOADDR(4, eboot::vblank_subintr_set);
  fade_out_music_args(10);
  KIT_CALL_NOADDR(5, eboot::sound_entry_set_pair_global);
  set_state(9);
  KIT_TAIL(install_state_error_wait);
  KIT_END();
}

// 0x09a603ac install_state_error_wait
KIT_ENTRIES(install_state_error_wait);
KIT_BODY(install_state_error_wait) {
  KIT_BEGIN(install_state_error_wait);
  if (psp_load_u8(record() + SAVE_MANAGER_MSG_ACTIVE) == 0) reg(R_S0) = 1;
  KIT_TAIL(install_update_tail_reload);
  KIT_END();
}

// 0x09a60bf0 install_state_finish
KIT_ENTRIES(install_state_finish);
KIT_BODY(install_state_finish) {
  KIT_BEGIN(install_state_finish);
  if (psp_load_u8(task_s1() + INSTALL_TASK_WORK_BEAT_END) == 0) KIT_TAIL(install_update_tail_reload);
  reg(R_A0) = fs();
  KIT_CALL_NOADDR(1, eboot::state_word_168712_clear);
  reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
  reg(R_A1) = work::INSTALL_BLOCK;
  KIT_CALL_NOADDR(2, eboot::res_registry_free_id);
  psp_store_u8(fs() + FILE_SYSTEM_DATA_SCRAMBLED, 1);
  fade_out_music_args(10);
  KIT_CALL_NOADDR(3, eboot::sound_entry_set_pair_global);
  beat_release_args();
  KIT_CALL_NOADDR(4, eboot::vblank_subintr_set);
  reg(R_S0) = 2;
  KIT_TAIL(install_update_tail_reload);
  KIT_END();
}

// 0x09a60c5c install_state_cancel_prompt
KIT_ENTRIES(install_state_cancel_prompt);
KIT_BODY(install_state_cancel_prompt) {
  KIT_BEGIN(install_state_cancel_prompt);
  if (prompt_move(task_s1(), true)) {
    sound_args(SOUND_MOVE);
    KIT_CALL_NOADDR(1, eboot::sound_effect_request);
  } else if ((pressed() & CROSS) != 0) {
    if (psp_load_u8(task_s1() + INSTALL_TASK_WORK_CURSOR) != 0) {
      sound_args(SOUND_CONFIRM);
      KIT_CALL_NOADDR(2, eboot::sound_effect_request);
      set_state(11);
    } else {
      sound_args(SOUND_CANCEL);
      KIT_CALL_NOADDR(3, eboot::sound_effect_request);
      set_state(21);
      reg(R_A0) = sound_manager();
      reg(R_A1) = 0;
      reg(R_A2) = MUSIC;
      KIT_CALL_NOADDR(4, eboot::sound_play_by_category);
      psp_store_u32(task_s1() + INSTALL_TASK_WORK_BEAT_STEP, 0);
      psp_store_u32(task_s1() + INSTALL_TASK_WORK_BEAT_SHOWN, 0);
      KIT_IMPORT_NOADDR(5, sceKernelGetSystemTimeWide);
      psp_store_u32(task_s1() + INSTALL_TASK_WORK_LAST_TIME, reg(R_V0));
      psp_store_u32(task_s1() + INSTALL_TASK_WORK_LAST_TIME + 4, reg(R_V1));
      psp_store_u32(task_s1() + INSTALL_TASK_WORK_BEAT_ACCUMULATOR, BEAT_START);
      psp_store_u32(task_s1() + INSTALL_TASK_WORK_BEAT_ACCUMULATOR + 4, 0);
      reg(R_A0) = BEAT_SUBINTR;
      reg(R_A1) = install_beat_tick::address;
      reg(R_A2) = task_s1();
      KIT_CALL_NOADDR(6, eboot::vblank_subintr_set);
      reg(R_A0) = fs();
      reg(R_A1) = 0;
      reg(R_A2) = 0;
      KIT_CALL_NOADDR(7, eboot::state_word_168712_set);
    }
  }
  if (state() == 10) {
    box_args(16, 84, 448, 104);
    KIT_CALL_NOADDR(8, eboot::menu_text_block_draw);
    line_args(240, 112, 86);
    KIT_CALL_NOADDR(9, eboot::menu_number_draw);
    choice_args(184, 160, psp_load_u8(task_s1() + INSTALL_TASK_WORK_CURSOR));
    KIT_CALL_NOADDR(10, eboot::menu_item_text_draw);
  }
  KIT_TAIL(install_update_tail_reload);
  KIT_END();
}

// 0x09a60e54 install_state_wait_read
// State 11, state 21 at 0x09a60e94, and the common end of every state: 0x09a60e9c reloads the
// state, 0x09a60ea0 takes it in v0.
KIT_ENTRIES(install_state_wait_read, inner(0x09a60e94), inner(0x09a60e9c), inner(0x09a60ea0));
KIT_BODY(install_state_wait_read) {
  KIT_BEGIN(install_state_wait_read);
  reg(R_A0) = fs();
  KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(reg(R_A0)) + FILE_SYSTEM_VT_IS_BUSY));
  if (reg(R_V0) == 0 && psp_load_u8(record() + SAVE_MANAGER_SAVEDATA_ACTIVE) == 0) set_state(8);
  goto reload;

  KIT_LABEL(0x09a60e94);  // install_state_resume
  set_state(psp_load_u32(task_s1() + INSTALL_TASK_WORK_INTERRUPTED_STATE));
reload:
  KIT_LABEL(0x09a60e9c);  // install_update_tail_reload
  reg(R_V0) = state();
  KIT_LABEL(0x09a60ea0);  // install_update_tail
  if (kit::sub(reg(R_V0), 14) < 6 && (pressed() & CIRCLE) != 0) {
    fade_out_music_args(10);
    KIT_CALL_NOADDR(2, eboot::sound_entry_set_pair_global);
    beat_release_args();
    KIT_CALL_NOADDR(3, eboot::vblank_subintr_set);
    reg(R_A0) = fs();
    KIT_CALL_NOADDR(4, eboot::state_word_168712_clear);
    sound_args(SOUND_CANCEL);
    KIT_CALL_NOADDR(5, eboot::sound_effect_request);
    psp_store_u8(task_s1() + INSTALL_TASK_WORK_CURSOR, 0);
    psp_store_u32(task_s1() + INSTALL_TASK_WORK_INTERRUPTED_STATE, state());
    set_state(10);
  }
  if (kit::as_signed(state()) >= 13) {
    reg(R_A0) = task_s1();
    KIT_CALL_NOADDR(6, install_progress_draw);
  }
  reg(R_V0) = reg(R_S0);
  kit::restore(R_S0, STATE_S0);
  kit::restore(R_S1, STATE_S1);
  kit::restore(R_S2, STATE_S2);
  kit::restore(R_S3, STATE_S3);
  kit::restore(R_S4, STATE_S4);
  kit::restore(R_RA, STATE_RA);
  kit::frame_close(STATE_FRAME);
  KIT_RETURN();
  KIT_END();
}

// 0x09a60f70 savedata_param_copy
// Member by member, words as words and byte arrays a byte at a time; the byte loops' heads are
// entries of their own: a3 the pass counter, a0/a1 the destination and source of the loop.
KIT_ENTRIES(savedata_param_copy, inner(0x09a60ff4), inner(0x09a61030), inner(0x09a61064), inner(0x09a610b8),
            inner(0x09a61194), inner(0x09a611e8));
KIT_BODY(savedata_param_copy) {
  KIT_BEGIN(savedata_param_copy);
  reg(R_V0) = reg(R_A0);
  reg(R_T0) = reg(R_A0);  // the records' starts, for the members after each loop
  reg(R_T1) = reg(R_A1);
  for (u32 w = 0; w < 15; ++w) psp_store_u32(reg(R_T0) + 4 * w, psp_load_u32(reg(R_T1) + 4 * w));
  reg(R_A0) = reg(R_T0) + 60;
  reg(R_A1) = reg(R_T1) + 60;
  reg(R_A3) = 0;
  // The byte runs: game name and reserved (16 bytes, one a pass), save name (20, two a pass).
#define PARAM_BYTE_LOOP(ENTRY, PASSES, STEP)                                        \
  for (;;) {                                                                        \
    KIT_LABEL(ENTRY);                                                               \
    if (reg(R_A3) >= (PASSES)) break;                                               \
    for (u32 b = 0; b < (STEP); ++b) psp_store_u8(reg(R_A0) + b, psp_load_u8(reg(R_A1) + b)); \
    reg(R_A0) += (STEP);                                                            \
    reg(R_A1) += (STEP);                                                            \
    reg(R_A3) += 1;                                                                 \
  }
  PARAM_BYTE_LOOP(0x09a60ff4, 16, 1)
  reg(R_A3) = 0;
  PARAM_BYTE_LOOP(0x09a61030, 10, 2)
  psp_store_u32(reg(R_T0) + 96, psp_load_u32(reg(R_T1) + 96));
  reg(R_A0) = reg(R_T0) + 100;
  reg(R_A1) = reg(R_T1) + 100;
  reg(R_A3) = 0;
  PARAM_BYTE_LOOP(0x09a61064, 16, 1)
  for (u32 w = 0; w < 3; ++w) psp_store_u32(reg(R_T0) + 116 + 4 * w, psp_load_u32(reg(R_T1) + 116 + 4 * w));
  reg(R_A0) = reg(R_T0) + 128;
  reg(R_A1) = reg(R_T1) + 128;
  reg(R_A3) = 0;
  PARAM_BYTE_LOOP(0x09a610b8, 642, 2)
  for (u32 w = 0; w < 22; ++w) psp_store_u32(reg(R_T0) + 1412 + 4 * w, psp_load_u32(reg(R_T1) + 1412 + 4 * w));
  reg(R_A0) = reg(R_T0) + 1500;
  reg(R_A1) = reg(R_T1) + 1500;
  reg(R_A3) = 0;
  PARAM_BYTE_LOOP(0x09a61194, 8, 2)
#undef PARAM_BYTE_LOOP
  for (u32 w = 0; w < 5; ++w) psp_store_u32(reg(R_T0) + 1516 + 4 * w, psp_load_u32(reg(R_T1) + 1516 + 4 * w));
  KIT_RETURN();

  KIT_LABEL(0x09a611e8);  // words that do nothing, then install_task_draw
  KIT_TAIL(install_task_draw);
  KIT_END();
}

}  // namespace game::install
