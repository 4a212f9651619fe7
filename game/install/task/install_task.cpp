// The install screen's task: the screen phases of install_task_update (explanation pages, the
// install question, the install, the closing messages) and install_state_update, one routine
// whose state handlers measure the space, show the notices and prompts, copy the game files into
// numbered save files (the start, the creation of the save data, the fill and write pipeline that
// reads into one half of the copy buffer while the savedata utility writes the other) and take
// the error, finish and quit exits, with their common end. Main thread only; the state handlers
// share install_state_update's 64-byte frame (s1 the task, s0 its result).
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
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/savedata_file_data.h"
#include "host/core/game_hooks.h"

namespace game::install {

using kit::reg;
using work::fs;
using work::record;
using work::task;

namespace {

// install_task_update's 32-byte frame; sp+0 is the ninth argument of sound_effect_request.
constexpr u32 UPDATE_FRAME = 32, UPDATE_S0 = 24, UPDATE_RA = 28, STACK_ARG = 0;
// install_state_update's 64-byte frame, which the state handlers share.
constexpr u32 STATE_FRAME = 64, STATE_S0 = 24, STATE_S1 = 28, STATE_S2 = 32, STATE_S3 = 36, STATE_S4 = 40,
              STATE_RA = 44, PROMPT_LINES_COPY = 48;
// Handler numbers run from 0 to 21. install_state_update compares against this before it indexes
// the game's jump table, so a larger state value goes to the common end instead of jumping through
// a word past the table.
constexpr u32 STATES = 22;
constexpr u32 FADE_FRAMES = 16, FADE_TO_CLEAR = 0, FADE_TO_BLACK = 1;
constexpr u32 LEFT = 0x0080, RIGHT = 0x0020, CIRCLE = 0x2000, CROSS = 0x4000;
constexpr u32 SOUND_CONFIRM = 19, SOUND_CANCEL = 20, SOUND_MOVE = 23, SOUND_DONE = 36;
constexpr u32 MUSIC = 6651, MUSIC_SLOT = 7;
// Phase 0 stores GAME_FILES as the task's file count, so the size query, the byte total and the
// copy each try ids 0 to 6656 and skip those for which file_entry_present gives 0.
constexpr u32 ICON_FILE = 37, GAME_FILES = 6657;
constexpr u32 NEXT_TASK = 3;
constexpr u32 MODE_SIZE_QUERY = 22;
// NO_FOLDER is the size query's answer that leads past the overwrite question, since there is no
// save to replace. BUSY_AGAIN has the same value as RESULT_AGAIN below: the same operation is
// launched once more.
constexpr u32 NO_FOLDER = 0x80110327, BUSY_AGAIN = 2;
constexpr u32 BEAT_SUBINTR = 1, BEAT_START = 600000;
constexpr u32 DELETE_MODE = 7;
// The copy: the picture files read for the save data's icon and picture, the copy buffer's two
// halves of up to work::PART_LIMIT bytes, the utility's modes.
constexpr u32 ICON_READ_FILE = 14, PICTURE_READ_FILE = 13, ICON_SIZE = 0x7000, PICTURE_SIZE = 0x3E800;
// This must stay twice work::PART_LIMIT: 2 * 0x370000 = 0x6E0000. State 14 puts the second half at
// the buffer's start plus PART_LIMIT, so a smaller buffer would let a full second half run past
// its end.
constexpr u32 COPY_BUFFER = 0x6E0000;
constexpr u32 MODE_MAKE_SECURE = 13, MODE_WRITE = 18;
constexpr u32 RESULT_AGAIN = 2;
constexpr u32 SAVEDATA_TITLE_CAPACITY = 128;
constexpr u32 PARENTAL_LEVEL = 5, MULTI_STATUS_SINGLE = 1;
// The creation stores the save data's key a byte at a time from immediates of its own code, so
// the bytes are the overlay's, read from that code as it lies loaded (code_key_get): the task in
// s1 at its entry, the key in the parameter record, the next handler where its code ends.
constexpr code_key_site KEY_SITE = {"install_state_make_save", install_state_make_save::address,
                                    install_state_make_wait::address, R_S1,
                                    INSTALL_TASK_WORK_PARAMS + SAVEDATA_PARAM_BLOCK_KEY};

// s0 holds the task only inside install_task_update. In install_state_update s0 is the result and
// s1 the task, so phase() and set_phase() belong to the first routine and state(), set_state() and
// entry() to the second. Mixing them would address memory through a small result number.
u32 task_s0() { return reg(R_S0); }
u32 task_s1() { return reg(R_S1); }
u32 pressed() { return psp_load_u32(PAD_PRESSED_WORD); }
u32 sound_manager() { return psp_load_u32(SOUND_MANAGER_PTR); }
// The fade counts as over in its states 0 and 3. Phases 1, 3, 11 and 33 wait on this before they
// go on or end the task.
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
  // The ninth argument goes to the bottom word of the caller's frame, so this may run only after
  // the frame is open. Both frames keep that word free: their saved registers start at offset 24.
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
// Installing the tick passes install_beat_tick's address and the task to vblank_subintr_set;
// releasing it passes zero for both under the same sub-interrupt number.
void beat_release_args() {
  reg(R_A0) = BEAT_SUBINTR;
  reg(R_A1) = 0;
  reg(R_A2) = 0;
}
// Callers get here once the closing fade is over and the sound record has been reset. The routine
// does not return at this point: the frame's install_task_draw still runs afterwards.
void end_task(u32 task) {
  psp_store_u8(task + GAME_PROCESS_RUN_STATE, 1);
  psp_store_u32(task + GAME_PROCESS_NEXT_KIND, NEXT_TASK);
}
u32 phase() { return psp_load_u32(task_s0() + INSTALL_TASK_WORK_PHASE); }
void set_phase(u32 p) { psp_store_u32(task_s0() + INSTALL_TASK_WORK_PHASE, p); }
u32 state() { return psp_load_u32(task_s1() + INSTALL_TASK_WORK_STATE); }
void set_state(u32 s) { psp_store_u32(task_s1() + INSTALL_TASK_WORK_STATE, s); }
// An entry begins with a 64-bit byte count, low word first, and its file name follows at offset 8.
// During the size query's loop the normal count serves as the index of the entry being filled, so
// entry(entry_count()) is the current one.
u32 entry(u32 n) { return task_s1() + INSTALL_TASK_WORK_SIZE_ENTRIES + kit::mul(n, INSTALL_TASK_WORK_SIZE_ENTRY); }
u32 entry_count() { return psp_load_u32(task_s1() + INSTALL_TASK_WORK_SIZE_NORMAL_COUNT); }

// The callers find the read function through the object left in a0, so these arguments must be set
// before the call's target is worked out. The read is only requested here: the buffer must stay
// allocated until the file system is no longer busy.
void read_args(u32 file, u32 buffer) {
  reg(R_A0) = fs();
  reg(R_A1) = file;
  reg(R_A2) = buffer;
  reg(R_A3) = 0xFFFFFFFF;
  reg(R_T0) = 0;
  reg(R_T1) = 0;
  reg(R_T2) = 1;
}
// Allocations made through this share one block id, and the releases name that id rather than an
// address. The icon and picture buffers therefore go together in one call, and whatever is
// allocated under the id before a release goes with them.
void alloc_args(u32 size) {
  reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
  reg(R_A1) = work::INSTALL_BLOCK;
  reg(R_A2) = size;
}
void convert_args(u32 to, u32 capacity, u32 text) {
  reg(R_A0) = psp_load_u32(TEXT_DECODER_PTR);
  reg(R_A1) = to;
  reg(R_A2) = capacity;
  reg(R_A3) = text;
}
// HALF is 0 or 1 and picks one of two adjacent words, so COPY_HALF1 must lie 4 bytes after
// COPY_HALF0. State 15 takes the fill address from here and state 18 the data address, and HALF
// must not change between the two.
u32 half_start() {
  return psp_load_u32(task() + INSTALL_TASK_WORK_COPY_HALF0 + 4 * psp_load_u32(task() + INSTALL_TASK_WORK_HALF));
}
u32 next_file() { return psp_load_u16(task() + INSTALL_TASK_WORK_NEXT_FILE); }
void strcpy_args(u32 member, u32 text) {
  reg(R_A0) = kit::add(work::params(), member);
  reg(R_A1) = text;
}
// The same size goes in as buffer size and file size, because the pictures fill their buffers
// exactly. A slot without a file is given as buffer 0 and size 0.
void file_data(u32 member, u32 buffer, u32 size) {
  const u32 d = kit::add(work::params(), member);
  psp_store_u32(d + SAVEDATA_FILE_DATA_BUFFER, buffer);
  psp_store_u32(d + SAVEDATA_FILE_DATA_BUFFER_SIZE, size);
  psp_store_u32(d + SAVEDATA_FILE_DATA_FILE_SIZE, size);
}

// The cursor moves of every two-choice prompt: left to the left choice, right or (with
// `circle_moves`) Circle to the right one. Gives true when the cursor moved (sound 23 follows).
bool prompt_move(u32 task, bool circle_moves) {
  // Cursor 1 is the left choice, which the prompts take as yes, and 0 the right one. With the
  // cursor at 0, Left makes it 1 and gives true; Left again changes nothing and gives false, so
  // the caller goes on to test Cross. A move and Cross in the same frame count as the move alone.
  const u32 c = psp_load_u8(task + INSTALL_TASK_WORK_CURSOR);
  if ((pressed() & LEFT) != 0 && c == 0) {
    psp_store_u8(task + INSTALL_TASK_WORK_CURSOR, 1);
    return true;
  }
  // The install question passes false for `circle_moves` because Circle there goes back to the
  // explanation pages. The prompts of install_state_update pass true, so Circle puts the cursor on
  // no but does not confirm it.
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
  // a0 is left untouched, so install_task_update receives the task exactly as this entry did.
  KIT_TAIL(install_task_update);
  KIT_END();
}

// 0x09a5f280 install_task_update
constexpr kit::frame_layout INSTALL_TASK_UPDATE_FRAME{UPDATE_FRAME, {{R_RA, UPDATE_RA}, {R_S0, UPDATE_S0}}};
KIT_ENTRIES(install_task_update);
// One phase runs per call, and install_task_draw follows whichever it was. The path is 0 load, 1
// wait, 2 pages, 10 question, 20 install, 30 first closing message, 31 savedata service, 32 second
// message, 33 fade and end. Phases 3 and 11 are the fades after backing out of the pages or
// declining the question. A phase set in a branch takes effect on the next call, because the rest
// of the chain is skipped.
KIT_BODY(install_task_update) {
  KIT_BEGIN(install_task_update);
  KIT_FRAME_OPEN(INSTALL_TASK_UPDATE_FRAME);
  // This comes before the first phase() call, since the phase helpers read the task from s0.
  reg(R_S0) = reg(R_A0);
  if (phase() == 33 || phase() == 11) {
    if (fade_finished()) {
      reg(R_A0) = sound_manager();
      reg(R_A1) = 0;
      KIT_CALL_NOADDR(1, eboot::sound_record_reset);
      end_task(task_s0());
    }
  } else if (phase() == 32 || phase() == 30) {
    // The two closing messages share box and second line and differ in the first: 79 in phase 30,
    // 80 in phase 32. Cross leads from the first to the savedata service and from the second to
    // the fade out.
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
        // resource_block_setup is paired with resource_free_by_block in phase 31. The record it
        // prepares is stepped once a frame there until the service reports an end.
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
    // Results 1 and 2 both end the service and lead to the same last message; any other value
    // keeps phase 31 polling.
    if (reg(R_V0) == 1 || reg(R_V0) == 2) {
      set_phase(32);
      reg(R_A0) = record();
      KIT_CALL_NOADDR(9, eboot::resource_free_by_block);
    }
  } else if (phase() == 20) {
    reg(R_A0) = task_s0();
    KIT_CALL_NOADDR(10, install_state_update);
    // The result 0 means the install is still running, 2 that it finished, and any other value
    // that it was given up or failed. Only 2 turns the install data option on; the others put back
    // the value saved when the question was answered.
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
        // The state is reset so that a second attempt after a refusal or an error begins with a
        // new size query and not in the state where the last one stopped.
        psp_store_u32(task_s0() + INSTALL_TASK_WORK_STATE, 0);
        set_phase(20);
        // The option is saved before it is cleared; in the other order the restore in phase 20
        // would always put back 0. It stays 0 while install_state_update runs.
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
    // Phase 3 shares the drawing below with phase 2, so the first page stays on screen while the
    // fade covers it.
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
    // Three waits stand in a row here: the fade in, the sound manager's call giving 0, and file 37
    // no longer pending. Only after the last is the word set in phase 0 cleared and the first page
    // shown, so the icon pack is in the task by then.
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
    // The read of file 37 goes straight into the task's own icon pack area and finishes later;
    // phase 1 waits for it. The file count is also stored here, and the loops of
    // install_state_update depend on it.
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
  KIT_FRAME_RETURN();
  KIT_END();
}

// The two space notices at A: a box, two lines, and Cross to go on. N numbers the calls. The
// entry comes first, as with every macro that places one.
#define INSTALL_NOTICE(A, N, HEIGHT, FIRST, Y_FIRST, Y_SECOND, ON_CROSS) \
  KIT_LABEL(A);                                                      \
  box_args(16, 84, 448, HEIGHT);                                     \
  KIT_CALL_NOADDR(N##1, eboot::menu_text_block_draw);                \
  line_args(240, Y_FIRST, FIRST);                                    \
  KIT_CALL_NOADDR(N##2, eboot::menu_number_draw);                    \
  line_args(240, Y_SECOND, 81);                                      \
  KIT_CALL_NOADDR(N##3, eboot::menu_number_draw);                    \
  if ((pressed() & CROSS) != 0) {                                    \
    ON_CROSS                                                         \
    sound_args(SOUND_CONFIRM);                                       \
    KIT_CALL_NOADDR(N##4, eboot::sound_effect_request);              \
  }                                                                  \
  goto reload

// The wait for the savedata utility of states 14, 17 and 19: nothing while it is busy; on
// result 0 the SUCCESS step; on 2 the same operation again; on any other result the error exit.
#define INSTALL_AWAIT_SAVEDATA(N, SUCCESS)                                   \
  if (psp_load_u8(record() + SAVE_MANAGER_SAVEDATA_ACTIVE) == 0) {          \
    if (work::savedata_result() == 0) {                                     \
      SUCCESS                                                               \
    } else if (work::savedata_result() == RESULT_AGAIN) {                   \
      work::param_copy_args();                                              \
      KIT_CALL_NOADDR(N##0, savedata_param_copy);                           \
      reg(R_A0) = record() + SAVE_MANAGER_SAVEDATA_PARAMS;                  \
      KIT_IMPORT_NOADDR(N##1, sceUtilitySavedataInitStart);                 \
      psp_store_u8(record() + SAVE_MANAGER_SAVEDATA_ACTIVE, 1);             \
    } else {                                                                \
      set_state(8);                                                         \
    }                                                                       \
  }

// 0x09a5fab8 install_state_update: a0 the task; v0 the frame's result (s0). One guest routine in
// a 64-byte frame: the state's handler is reached through the game's 22-word state table and runs
// in that frame with s1 the task and s0 the result, and every handler ends in the common end
// (0x09a60e9c), which offers the quit on Circle during the copy, draws the meter and releases the
// frame. The calls are numbered by part in address order: 2nn the size query, ..., 26nn the quit
// prompt, 27nn the read wait and the common end.
constexpr kit::frame_layout INSTALL_STATE_UPDATE_FRAME{
    STATE_FRAME, {{R_RA, STATE_RA}, {R_S4, STATE_S4}, {R_S3, STATE_S3}, {R_S2, STATE_S2}, {R_S1, STATE_S1},
         {R_S0, STATE_S0}}};
// The list holds the address of each KIT_LABEL in the body: the state handlers, the loop heads and
// the two tail entries. A label added, moved or removed below has to be matched here.
KIT_ENTRIES(install_state_update, inner(0x09a5fb04), inner(0x09a5fb0c), inner(0x09a5fc10), inner(0x09a5fd2c),
            inner(0x09a5fda8), inner(0x09a5fe74), inner(0x09a5fffc), inner(0x09a60080), inner(0x09a6010c),
            inner(0x09a60288), inner(0x09a60310), inner(0x09a60340), inner(0x09a603ac), inner(0x09a603c8),
            inner(0x09a604e4), inner(0x09a6053c), inner(0x09a6055c), inner(0x09a6075c), inner(0x09a607f8),
            inner(0x09a60818), inner(0x09a60840), inner(0x09a60924), inner(0x09a609a0), inner(0x09a60b40),
            inner(0x09a60bf0), inner(0x09a60c5c), inner(0x09a60e54), inner(0x09a60e94), inner(0x09a60e9c),
            inner(0x09a60ea0));
// A plain run goes 0, 2, then 3 if a save exists, 12, 13, 14, then 15 to 19 once for each part,
// and 20. States 4 to 7 deal with missing space and offer the delete utility, 8 and 9 show an
// error, and 10, 11 and 21 serve the quit prompt. Several handlers fall through into the next one,
// so their order in the body matters.
KIT_BODY(install_state_update) {
  KIT_BEGIN(install_state_update);
  KIT_FRAME_OPEN(INSTALL_STATE_UPDATE_FRAME);
  reg(R_S1) = reg(R_A0);
  // The result starts at 0, which means carry on. A handler writes s0 only to end the install: 1
  // to go back to the question, 2 for success.
  reg(R_S0) = 0;
  reg(R_V0) = state();
  if (reg(R_V0) >= STATES) goto reload;
  KIT_JUMP(psp_load_u32(INSTALL_STATE_TABLE + 4 * reg(R_V0)));

  // 0x09a5fb04 install_state_size_query
  KIT_LABEL(0x09a5fb04);
  set_state(1);

  // 0x09a5fb0c install_size_query_setup
  // The size query's parameter record; s4 is the file id of the loop that follows.
  KIT_LABEL(0x09a5fb0c);
  // The clears must come before the loop below. It adds file sizes onto the entries and takes an
  // entry of size 0 as not yet named, so totals left by an earlier attempt would be counted again.
  work::clear_params_args();
  KIT_CALL_NOADDR(301, eboot::memset);
  reg(R_A0) = task_s1() + INSTALL_TASK_WORK_SIZE_INFO;
  reg(R_A1) = 0;
  reg(R_A2) = 60;
  KIT_CALL_NOADDR(302, eboot::memset);
  reg(R_A0) = task_s1() + INSTALL_TASK_WORK_SIZE_ENTRIES;
  reg(R_A1) = 0;
  reg(R_A2) = 4800;
  KIT_CALL_NOADDR(303, eboot::memset);
  {
    const u32 p = task_s1() + INSTALL_TASK_WORK_PARAMS;
    work::params_head(MODE_SIZE_QUERY);
    psp_store_u32(p + SAVEDATA_PARAM_BLOCK_MULTI_STATUS, 0);
    reg(R_A0) = p + SAVEDATA_PARAM_BLOCK_GAME_NAME;
    reg(R_A1) = INSTALL_GAME_NAME;
  }
  KIT_CALL_NOADDR(304, eboot::strcpy);
  reg(R_A0) = task_s1() + INSTALL_TASK_WORK_PARAMS + SAVEDATA_PARAM_BLOCK_SAVE_NAME;
  reg(R_A1) = INSTALL_SAVE_NAME;
  KIT_CALL_NOADDR(305, eboot::strcpy);
  {
    const u32 p = task_s1() + INSTALL_TASK_WORK_PARAMS;
    // Each row is buffer, buffer size and file size for one 16-byte picture or sound slot. The
    // sizes equal ICON_SIZE and PICTURE_SIZE, which state 13 passes with the real buffers, and
    // should change together with them. The pictures themselves are not read until state 12.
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
  if (kit::as_signed(psp_load_u32(task_s1() + INSTALL_TASK_WORK_FILE_COUNT)) > 0) goto size_query_add_file;
  goto size_query_launch;

  // 0x09a5fc10 install_size_query_add_file
  // One file per pass (s4 the id): files go into the current entry until one would make it larger
  // than 0x370000 bytes; that one opens the next.
  KIT_LABEL(0x09a5fc10);
size_query_add_file:
  do {
    reg(R_A0) = fs();
    reg(R_A1) = reg(R_S4) & 0xFFFF;
    KIT_CALL_NOADDR(401, eboot::file_entry_present);
    if (reg(R_V0) != 0) {
      reg(R_A0) = fs();
      reg(R_A1) = reg(R_S4) & 0xFFFF;
      KIT_CALL_TO_NOADDR(402, psp_load_u32(psp_load_u32(reg(R_A0)) + FILE_SYSTEM_VT_FILE_SIZE));
      reg(R_S3) = reg(R_V0);  // the file's size, widened as a signed word
      {
        // The sum is a 64-bit addition made from words: the size is sign-extended and a low sum
        // below the old low word means a carry. An entry may reach the limit exactly: 0x360000 +
        // 0x10000 = 0x370000 stays, while 0x360000 + 0x20000 = 0x380000 moves the file to the next
        // entry. The fill in state 16 splits by the same limit, which keeps the measured entries
        // in line with the files written.
        const u32 e = entry(entry_count());
        const u32 low = psp_load_u32(e), high = psp_load_u32(e + 4);
        const u32 add_high = kit::as_signed(reg(R_S3)) < 0 ? 0xFFFFFFFF : 0;
        const u32 sum_low = kit::add(low, reg(R_S3));
        const u32 sum_high = kit::add(kit::add(high, add_high), sum_low < low ? 1 : 0);
        if (kit::as_signed(sum_high) > 0 || (sum_high == 0 && sum_low > work::PART_LIMIT))
          psp_store_u32(task_s1() + INSTALL_TASK_WORK_SIZE_NORMAL_COUNT, kit::add(entry_count(), 1));
      }
      // A zero size marks the first file of an entry, and the entry gets its name then. State 18
      // uses the same format with the part number, so entry n and written part n carry the same
      // name.
      if (psp_load_u32(entry(entry_count())) == 0 && psp_load_u32(entry(entry_count()) + 4) == 0) {
        reg(R_A0) = entry(entry_count()) + 8;
        reg(R_A1) = INSTALL_ENTRY_NAME_FORMAT;
        reg(R_A2) = entry_count();
        KIT_CALL_NOADDR(403, eboot::sprintf);
      }
      {
        // The entry is looked up again because the test above may have moved the count on; the
        // size has to go to the new entry in that case.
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

  // 0x09a5fd2c install_size_query_launch
  KIT_LABEL(0x09a5fd2c);
size_query_launch:
  {
    // Up to here the count was the index of the entry being filled. If that entry holds bytes, one
    // is added to make it a true count: index 2 with data gives 3 entries. With no files at all it
    // stays 0.
    const u32 e = entry(entry_count());
    if (psp_load_u32(e + 4) != 0 || psp_load_u32(e) != 0)
      psp_store_u32(task_s1() + INSTALL_TASK_WORK_SIZE_NORMAL_COUNT, kit::add(entry_count(), 1));
  }
  // The launch order is the same throughout the routine: copy the task's parameter record into
  // record(), start the utility on the copy, then raise the active flag. The wait states treat a
  // flag of 0 as the end of the operation. The task's own record has to stay unchanged until then,
  // because result 2 copies it again for the retry.
  work::param_copy_args();
  KIT_CALL_NOADDR(501, savedata_param_copy);
  reg(R_A0) = record() + SAVE_MANAGER_SAVEDATA_PARAMS;
  KIT_IMPORT_NOADDR(502, sceUtilitySavedataInitStart);
  psp_store_u8(record() + SAVE_MANAGER_SAVEDATA_ACTIVE, 1);
  set_state(2);
  goto reload;

  // 0x09a5fda8 install_state_size_wait
  KIT_LABEL(0x09a5fda8);
  if (psp_load_u8(record() + SAVE_MANAGER_SAVEDATA_ACTIVE) == 0) {
    // Missing space goes to the notices whether or not a save exists. With nothing missing,
    // NO_FOLDER starts the install at once (12), while result 0 means a save is there and asks
    // first (3). The cursor is set to 0, so that question opens on no. Results other than these
    // and 2 go to the error state, which reads the same result for its dialog.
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
      KIT_CALL_NOADDR(601, savedata_param_copy);
      reg(R_A0) = record() + SAVE_MANAGER_SAVEDATA_PARAMS;
      KIT_IMPORT_NOADDR(602, sceUtilitySavedataInitStart);
      psp_store_u8(record() + SAVE_MANAGER_SAVEDATA_ACTIVE, 1);
    } else {
      set_state(8);
    }
  }
  box_args(16, 84, 448, 104);
  KIT_CALL_NOADDR(603, eboot::menu_text_block_draw);
  line_args(240, 96, 0);
  KIT_CALL_NOADDR(604, eboot::menu_number_draw);
  goto reload;

  // 0x09a5fe74 install_state_overwrite_prompt
  KIT_LABEL(0x09a5fe74);
  if (prompt_move(task_s1(), true)) {
    sound_args(SOUND_MOVE);
    KIT_CALL_NOADDR(701, eboot::sound_effect_request);
  } else if ((pressed() & CROSS) != 0) {
    if (psp_load_u8(task_s1() + INSTALL_TASK_WORK_CURSOR) == 0) {
      sound_args(SOUND_CANCEL);
      KIT_CALL_NOADDR(702, eboot::sound_effect_request);
      reg(R_S0) = 1;
    } else {
      sound_args(SOUND_CONFIRM);
      KIT_CALL_NOADDR(703, eboot::sound_effect_request);
      // Agreeing to overwrite is not enough by itself: the query's separate overwrite figure is
      // checked, and a value other than 0 leads to the space notices instead of the install.
      set_state(psp_load_u32(task_s1() + INSTALL_TASK_WORK_SIZE_OVERWRITE_KB) != 0 ? 4 : 12);
    }
  }
  box_args(16, 84, 448, 104);
  KIT_CALL_NOADDR(704, eboot::menu_text_block_draw);
  line_args(240, 112, 82);
  KIT_CALL_NOADDR(705, eboot::menu_number_draw);
  choice_args(184, 160, psp_load_u8(task_s1() + INSTALL_TASK_WORK_CURSOR));
  KIT_CALL_NOADDR(706, eboot::menu_item_text_draw);
  goto reload;

  // 0x09a5fffc install_state_notice_first
  INSTALL_NOTICE(0x09a5fffc, 8, 104, 3, 112, 160, set_state(5););

  // 0x09a60080 install_state_notice_second
  INSTALL_NOTICE(0x09a60080, 9, 120, 83, 96, 176,
                 psp_store_u8(task_s1() + INSTALL_TASK_WORK_CURSOR, 1); set_state(6););

  // 0x09a6010c install_state_delete_prompt
  KIT_LABEL(0x09a6010c);
  if (prompt_move(task_s1(), true)) {
    sound_args(SOUND_MOVE);
    KIT_CALL_NOADDR(1001, eboot::sound_effect_request);
  } else if ((pressed() & CROSS) != 0) {
    if (psp_load_u8(task_s1() + INSTALL_TASK_WORK_CURSOR) != 0) {
      // The delete utility starts first and the screen is then dimmed behind it; state 7 waits for
      // its end and fades back over the same 4 frames. The handler goes on into the drawing below,
      // so the prompt is still drawn in the frame that confirms it.
      reg(R_A0) = record();
      reg(R_A1) = DELETE_MODE;
      KIT_CALL_NOADDR(1002, eboot::savedata_utility_start);
      fade_args(4, FADE_TO_BLACK);
      KIT_CALL_NOADDR(1003, eboot::screen_fade_start_black);
      psp_store_u8(psp_load_u32(SCREEN_FADE_PTR) + SCREEN_FADE_LEVEL, 192);
      set_state(7);
      sound_args(SOUND_CONFIRM);
      KIT_CALL_NOADDR(1004, eboot::sound_effect_request);
    } else {
      sound_args(SOUND_CANCEL);
      KIT_CALL_NOADDR(1005, eboot::sound_effect_request);
      reg(R_S0) = 1;
    }
  }

  // 0x09a60288 install_delete_prompt_draw
  // s2 holds the language's extra line count across the draws.
  KIT_LABEL(0x09a60288);
  // The seven halfwords go to sp+48 to sp+61, above the saved registers and inside the 64-byte
  // frame. The language indexes that copy, so it must lie between 0 and 6.
  for (u32 i = 0; i < 7; ++i)
    psp_store_u16(reg(R_SP) + PROMPT_LINES_COPY + 2 * i, psp_load_u16(INSTALL_PROMPT_LINES + 2 * i));
  reg(R_S2) = kit::sext16(psp_load_u16(
      reg(R_SP) + PROMPT_LINES_COPY + 2 * psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_LANGUAGE)));
  // Each extra text line adds 16 to the box height and to the choice's position. With 0 extra
  // lines the height is 104 and the choice stands at 16 * 4 + 96 = 160; with 2 they are 136 and
  // 192.
  box_args(16, 84, 448, kit::add(kit::mul(16, reg(R_S2)), 104));
  KIT_CALL_NOADDR(1101, eboot::menu_text_block_draw);
  line_args(240, 96, 84);
  KIT_CALL_NOADDR(1102, eboot::menu_number_draw);
  choice_args(184, kit::add(kit::mul(16, kit::add(reg(R_S2), 4)), 96), psp_load_u8(task_s1() + INSTALL_TASK_WORK_CURSOR));
  KIT_CALL_NOADDR(1103, eboot::menu_item_text_draw);
  goto reload;

  // 0x09a60310 install_state_delete_wait
  KIT_LABEL(0x09a60310);
  // The outcome of the delete is not looked at: control returns to the install question in any
  // case, and a new attempt measures the space again.
  if (psp_load_u8(record() + SAVE_MANAGER_SAVEDATA_ACTIVE) == 0) {
    fade_args(4, FADE_TO_CLEAR);
    KIT_CALL_NOADDR(1201, eboot::screen_fade_start_black);
    reg(R_S0) = 1;
  }
  goto reload;

  // 0x09a60340 install_state_error
  KIT_LABEL(0x09a60340);
  // Failures in states 2, 14, 17 and 19 arrive here, and so does a confirmed quit by way of state
  // 11. The releases below therefore also run after a failed size query, when state 12 has not yet
  // allocated buffers or set the tick. The handler continues straight into the wait for the
  // dialog.
  reg(R_A0) = record();
  reg(R_A1) = work::savedata_result();
  KIT_CALL_NOADDR(1301, eboot::msg_dialog_error_start);
  reg(R_A0) = fs();
  KIT_CALL_NOADDR(1302, eboot::state_word_168712_clear);
  reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
  reg(R_A1) = work::INSTALL_BLOCK;
  KIT_CALL_NOADDR(1303, eboot::res_registry_free_id);
  psp_store_u8(fs() + FILE_SYSTEM_DATA_SCRAMBLED, 1);
  beat_release_args();
  KIT_CALL_NOADDR(1304, eboot::vblank_subintr_set);
  fade_out_music_args(10);
  KIT_CALL_NOADDR(1305, eboot::sound_entry_set_pair_global);
  set_state(9);

  // 0x09a603ac install_state_error_wait
  KIT_LABEL(0x09a603ac);
  if (psp_load_u8(record() + SAVE_MANAGER_MSG_ACTIVE) == 0) reg(R_S0) = 1;
  goto reload;

  // 0x09a603c8 install_state_start
  // The size sum's loop head at 0x09a604e4 keeps the file number in s2.
  KIT_LABEL(0x09a603c8);
  // The beat fields are set before the tick is registered further down, because the tick receives
  // this task and can interrupt the main thread from then on.
  psp_store_u32(task() + INSTALL_TASK_WORK_BEAT_STEP, 0);
  psp_store_u32(task() + INSTALL_TASK_WORK_BEAT_SHOWN, 0);
  KIT_IMPORT_NOADDR(1501, sceKernelGetSystemTimeWide);
  psp_store_u32(task() + INSTALL_TASK_WORK_LAST_TIME, reg(R_V0));
  psp_store_u32(task() + INSTALL_TASK_WORK_LAST_TIME + 4, reg(R_V1));
  psp_store_u32(task() + INSTALL_TASK_WORK_BEAT_ACCUMULATOR, BEAT_START);
  psp_store_u32(task() + INSTALL_TASK_WORK_BEAT_ACCUMULATOR + 4, 0);
  psp_store_u32(task() + INSTALL_TASK_WORK_BEAT_SYNC, 0);
  // COPY_DONE and BEAT_END form a handshake: state 19 raises the first after the last write, and
  // state 20 waits for the second, which this routine does nothing but clear. Both must start at
  // 0, or a second install would finish early.
  psp_store_u8(task() + INSTALL_TASK_WORK_COPY_DONE, 0);
  psp_store_u8(task() + INSTALL_TASK_WORK_BEAT_END, 0);
  psp_store_u8(task() + INSTALL_TASK_WORK_BEAT_CLOSING, 0);
  psp_store_u32(task() + INSTALL_TASK_WORK_BEAT_MODE, 0);
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = 0;
  reg(R_A2) = MUSIC;
  KIT_CALL_NOADDR(1502, eboot::sound_play_by_category);
  reg(R_A0) = BEAT_SUBINTR;
  reg(R_A1) = install_beat_tick::address;
  reg(R_A2) = task();
  KIT_CALL_NOADDR(1503, eboot::vblank_subintr_set);
  alloc_args(ICON_SIZE);
  KIT_CALL_NOADDR(1504, eboot::res_registry_alloc);
  psp_store_u32(task() + INSTALL_TASK_WORK_ICON_BUFFER, reg(R_V0));
  alloc_args(PICTURE_SIZE);
  KIT_CALL_NOADDR(1505, eboot::res_registry_alloc);
  psp_store_u32(task() + INSTALL_TASK_WORK_PICTURE_BUFFER, reg(R_V0));
  // Both reads are merely queued. State 13 waits until the file system is idle before it passes
  // the buffers on, and state 14 frees them once the save data has been created.
  read_args(ICON_READ_FILE, psp_load_u32(task() + INSTALL_TASK_WORK_ICON_BUFFER));
  KIT_CALL_TO_NOADDR(1506, psp_load_u32(psp_load_u32(reg(R_A0)) + FILE_SYSTEM_VT_READ_REQUEST));
  read_args(PICTURE_READ_FILE, psp_load_u32(task() + INSTALL_TASK_WORK_PICTURE_BUFFER));
  KIT_CALL_TO_NOADDR(1507, psp_load_u32(psp_load_u32(reg(R_A0)) + FILE_SYSTEM_VT_READ_REQUEST));
  psp_store_u32(task() + INSTALL_TASK_WORK_TOTAL_BYTES, 0);
  reg(R_S2) = 0;
  if (work::file_count() == 0) goto start_finish;
  for (;;) {
    // This adds up the sizes of the files that are present. State 16 adds the same sizes to
    // COPIED_BYTES as it requests the reads, so that count works its way up to this total. The
    // file count was tested before the loop, which checks its end after each pass.
    KIT_LABEL(0x09a604e4);  // install_start_size_loop
    reg(R_A0) = fs();
    reg(R_A1) = reg(R_S2) & 0xFFFF;
    KIT_CALL_NOADDR(1508, eboot::file_entry_present);
    if (reg(R_V0) != 0) {
      reg(R_A0) = fs();
      reg(R_A1) = reg(R_S2) & 0xFFFF;
      KIT_CALL_TO_NOADDR(1509, psp_load_u32(psp_load_u32(reg(R_A0)) + FILE_SYSTEM_VT_FILE_SIZE));
      psp_store_u32(task() + INSTALL_TASK_WORK_TOTAL_BYTES,
                    kit::add(psp_load_u32(task() + INSTALL_TASK_WORK_TOTAL_BYTES), reg(R_V0)));
    }
    reg(R_S2) = kit::add(reg(R_S2), 1);
    if (reg(R_S2) >= work::file_count()) break;
  }

  // 0x09a6053c install_start_finish
  KIT_LABEL(0x09a6053c);
start_finish:
  psp_store_u32(task() + INSTALL_TASK_WORK_COPIED_BYTES, 0);
  // The word set here is cleared on success, on error and when Circle opens the quit prompt, and
  // set again if the player decides to continue.
  reg(R_A0) = fs();
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(1601, eboot::state_word_168712_set);
  set_state(13);

  // 0x09a6055c install_state_make_save
  KIT_LABEL(0x09a6055c);
  reg(R_A0) = fs();
  KIT_CALL_TO_NOADDR(1701, psp_load_u32(kit::add(psp_load_u32(reg(R_A0)), FILE_SYSTEM_VT_IS_BUSY)));
  // The reads of files 14 and 13 are still pending: try again next frame.
  if (reg(R_V0) != 0) goto reload;
  // The flag changes only after the requests for files 14 and 13 have drained, and it stays 0 for
  // the whole copy. States 8 and 20 set it to 1 again, so an exit added to the copy must do the
  // same.
  psp_store_u8(kit::add(fs(), FILE_SYSTEM_DATA_SCRAMBLED), 0);
  work::clear_params_args();
  KIT_CALL_NOADDR(1702, eboot::memset);
  work::params_head(MODE_MAKE_SECURE);
  strcpy_args(SAVEDATA_PARAM_BLOCK_GAME_NAME, INSTALL_GAME_NAME);
  KIT_CALL_NOADDR(1703, eboot::strcpy);
  strcpy_args(SAVEDATA_PARAM_BLOCK_SAVE_NAME, INSTALL_SAVE_NAME);
  KIT_CALL_NOADDR(1704, eboot::strcpy);
  strcpy_args(SAVEDATA_PARAM_BLOCK_FILE_NAME, INSTALL_FILE_NAME);
  KIT_CALL_NOADDR(1705, eboot::strcpy);
  // The creation carries no data: the copy writes the files afterwards.
  psp_store_u32(kit::add(work::params(), SAVEDATA_PARAM_BLOCK_DATA_BUFFER), 0);
  psp_store_u32(kit::add(work::params(), SAVEDATA_PARAM_BLOCK_DATA_BUFFER_SIZE), 0);
  psp_store_u32(kit::add(work::params(), SAVEDATA_PARAM_BLOCK_DATA_SIZE), 0);
  strcpy_args(SAVEDATA_PARAM_BLOCK_TITLE, INSTALL_TITLE);
  KIT_CALL_NOADDR(1706, eboot::strcpy);
  reg(R_A0) = psp_load_u32(TEXT_DECODER_PTR);
  reg(R_A1) = kit::add(work::params(), SAVEDATA_PARAM_BLOCK_SAVEDATA_TITLE);
  reg(R_A2) = SAVEDATA_TITLE_CAPACITY;
  reg(R_A3) = INSTALL_SAVEDATA_TITLE;
  KIT_CALL_NOADDR(1707, eboot::text_convert_copy);
  strcpy_args(SAVEDATA_PARAM_BLOCK_DETAIL, INSTALL_DETAIL);
  KIT_CALL_NOADDR(1708, eboot::strcpy);
  {
    const u32 p = work::params();
    psp_store_u8(p + SAVEDATA_PARAM_BLOCK_PARENTAL_LEVEL, PARENTAL_LEVEL);
    // These buffers belong to the task's block and are handed to the utility by address. They must
    // stay allocated until state 14 sees result 0, including over a retry.
    file_data(SAVEDATA_PARAM_BLOCK_ICON0, psp_load_u32(task() + INSTALL_TASK_WORK_ICON_BUFFER), ICON_SIZE);
    file_data(SAVEDATA_PARAM_BLOCK_ICON1, 0, 0);
    file_data(SAVEDATA_PARAM_BLOCK_PIC1, psp_load_u32(task() + INSTALL_TASK_WORK_PICTURE_BUFFER), PICTURE_SIZE);
    file_data(SAVEDATA_PARAM_BLOCK_SND0, 0, 0);
    u8 key[16];
    code_key_get(KEY_SITE, key);
    for (u32 k = 0; k < 16; ++k) psp_store_u8(p + SAVEDATA_PARAM_BLOCK_KEY + k, key[k]);
    psp_store_u32(p + SAVEDATA_PARAM_BLOCK_SECURE_VERSION, 0);
    psp_store_u32(p + SAVEDATA_PARAM_BLOCK_MULTI_STATUS, MULTI_STATUS_SINGLE);
  }
  work::param_copy_args();
  KIT_CALL_NOADDR(1709, savedata_param_copy);
  reg(R_A0) = kit::add(record(), SAVE_MANAGER_SAVEDATA_PARAMS);
  KIT_IMPORT_NOADDR(1710, sceUtilitySavedataInitStart);
  psp_store_u8(kit::add(record(), SAVE_MANAGER_SAVEDATA_ACTIVE), 1);
  set_state(14);
  goto reload;

  // 0x09a6075c install_state_make_wait
  KIT_LABEL(0x09a6075c);
  // On success the free must come before the allocation: both use the same block id, so freeing
  // afterwards would release the new copy buffer as well. The halves become the returned address
  // and that address plus PART_LIMIT, and the copy starts at file 0, part 0, half 0.
  INSTALL_AWAIT_SAVEDATA(
      1, psp_store_u16(task() + INSTALL_TASK_WORK_NEXT_FILE, 0);
      reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR); reg(R_A1) = work::INSTALL_BLOCK;
      KIT_CALL_NOADDR(1802, eboot::res_registry_free_id); alloc_args(COPY_BUFFER);
      KIT_CALL_NOADDR(1803, eboot::res_registry_alloc);
      psp_store_u32(task() + INSTALL_TASK_WORK_COPY_HALF0, reg(R_V0));
      psp_store_u32(task() + INSTALL_TASK_WORK_COPY_HALF1, kit::add(reg(R_V0), work::PART_LIMIT));
      psp_store_u32(task() + INSTALL_TASK_WORK_HALF, 0); psp_store_u16(task() + INSTALL_TASK_WORK_NEXT_PART, 0);
      set_state(15);)
  goto reload;

  // 0x09a607f8 install_state_fill_begin
  KIT_LABEL(0x09a607f8);
  // Each part starts here, with the half that state 19 last switched to. The handler runs on into
  // the fill, so the first read can be requested in the same frame.
  psp_store_u32(task() + INSTALL_TASK_WORK_WRITE_ADDRESS, half_start());
  psp_store_u32(task() + INSTALL_TASK_WORK_HALF_BYTES, 0);
  set_state(16);

  // 0x09a60818 install_state_fill
  KIT_LABEL(0x09a60818);
  // With no ids left, the half is passed on as it stands, even if it is only partly filled; that
  // is how the last part gets written.
  if (kit::slt(next_file(), work::file_count()) != 0) goto fill_next_file;
  set_state(17);
  goto reload;

  // 0x09a60840 install_fill_next_file
  // At most one read a frame; a file that does not fit ends the half.
  KIT_LABEL(0x09a60840);
fill_next_file:
  // Absent ids are skipped within one frame because they cost no read. If they run to the end,
  // NEXT_FILE equals the file count, which is what state 19 tests to know that the last part has
  // been started.
  for (;;) {
    reg(R_A0) = fs();
    reg(R_A1) = next_file();
    KIT_CALL_NOADDR(2101, eboot::file_entry_present);
    if (reg(R_V0) != 0) break;
    psp_store_u16(task() + INSTALL_TASK_WORK_NEXT_FILE, kit::add(next_file(), 1));
    if (next_file() == work::file_count()) {
      set_state(17);
      goto reload;
    }
  }
  reg(R_A0) = fs();
  reg(R_A1) = next_file();
  KIT_CALL_TO_NOADDR(2102, psp_load_u32(psp_load_u32(reg(R_A0)) + FILE_SYSTEM_VT_FILE_SIZE));
  reg(R_S3) = reg(R_V0);  // the file's size
  // The test passes up to and including PART_LIMIT: 0x360000 held and a file of 0x10000 fit, one
  // byte more does not. NEXT_FILE is left alone when the file does not fit, so the same file
  // becomes the first of the next half.
  if (kit::slt(kit::add(psp_load_u32(task() + INSTALL_TASK_WORK_HALF_BYTES), reg(R_S3)), work::PART_LIMIT + 1) == 0) {
    set_state(17);
    goto reload;
  }
  {
    // The slot at the write index of the request ring, 32 bytes each, must be free. If it is
    // taken, the handler leaves without changing any count and tries the same file again next
    // frame.
    const u32 ring = fs() + FILE_SYSTEM_REQUEST_RING;
    const u32 slot = ring + 32 * psp_load_u32(fs() + FILE_SYSTEM_WRITE_INDEX);
    if (psp_load_u16(slot + LOADER_REQUEST_STATE) != 0) goto reload;
  }
  read_args(next_file(), psp_load_u32(task() + INSTALL_TASK_WORK_WRITE_ADDRESS));
  KIT_CALL_TO_NOADDR(2103, psp_load_u32(psp_load_u32(reg(R_A0)) + FILE_SYSTEM_VT_READ_REQUEST));
  // The counts move on when the read is requested, not when it completes. The next file can thus
  // be queued right behind this one, but the half holds complete data only once state 17 finds the
  // file system idle.
  for (const u32 field : {INSTALL_TASK_WORK_HALF_BYTES, INSTALL_TASK_WORK_WRITE_ADDRESS, INSTALL_TASK_WORK_COPIED_BYTES})
    psp_store_u32(task() + field, kit::add(psp_load_u32(task() + field), reg(R_S3)));
  psp_store_u16(task() + INSTALL_TASK_WORK_NEXT_FILE, kit::add(next_file(), 1));
  goto reload;

  // 0x09a60924 install_state_write_wait
  KIT_LABEL(0x09a60924);
  // This is where the pipeline's two sides meet. The reads into the current half must be finished,
  // and so must the utility's previous operation: the creation for the first part, the write of
  // the part before for later ones. The parameter record still describes that previous operation,
  // so a retry here repeats it; state 18 rebuilds the record afterwards.
  reg(R_A0) = fs();
  KIT_CALL_TO_NOADDR(2201, psp_load_u32(psp_load_u32(reg(R_A0)) + FILE_SYSTEM_VT_IS_BUSY));
  if (reg(R_V0) == 0) {
    INSTALL_AWAIT_SAVEDATA(2202, set_state(18);)
  }
  goto reload;

  // 0x09a609a0 install_state_write_start
  KIT_LABEL(0x09a609a0);
  work::clear_params_args();
  KIT_CALL_NOADDR(2301, eboot::memset);
  work::params_head(MODE_WRITE);
  reg(R_A0) = work::params() + SAVEDATA_PARAM_BLOCK_GAME_NAME;
  reg(R_A1) = INSTALL_GAME_NAME;
  KIT_CALL_NOADDR(2302, eboot::strcpy);
  reg(R_A0) = work::params() + SAVEDATA_PARAM_BLOCK_SAVE_NAME;
  reg(R_A1) = INSTALL_SAVE_NAME;
  KIT_CALL_NOADDR(2303, eboot::strcpy);
  reg(R_A0) = work::params() + SAVEDATA_PARAM_BLOCK_FILE_NAME;
  reg(R_A1) = INSTALL_ENTRY_NAME_FORMAT;
  reg(R_A2) = psp_load_u16(task() + INSTALL_TASK_WORK_NEXT_PART);
  KIT_CALL_NOADDR(2304, eboot::sprintf);
  // The number goes up after the name has been made, so the first part is named with 0, as in the
  // size query.
  psp_store_u16(task() + INSTALL_TASK_WORK_NEXT_PART, kit::add(psp_load_u16(task() + INSTALL_TASK_WORK_NEXT_PART), 1));
  // The utility is given the half itself and no copy of it. That half must not be filled again
  // before the write ends, which holds because state 19 switches halves and state 17 waits for the
  // utility.
  psp_store_u32(work::params() + SAVEDATA_PARAM_BLOCK_DATA_BUFFER, half_start());
  psp_store_u32(work::params() + SAVEDATA_PARAM_BLOCK_DATA_BUFFER_SIZE, psp_load_u32(task() + INSTALL_TASK_WORK_HALF_BYTES));
  psp_store_u32(work::params() + SAVEDATA_PARAM_BLOCK_DATA_SIZE, psp_load_u32(task() + INSTALL_TASK_WORK_HALF_BYTES));
  convert_args(work::params() + SAVEDATA_PARAM_BLOCK_TITLE, 128, INSTALL_TITLE);
  KIT_CALL_NOADDR(2305, eboot::text_convert_copy);
  convert_args(work::params() + SAVEDATA_PARAM_BLOCK_SAVEDATA_TITLE, 128, INSTALL_SAVEDATA_TITLE);
  KIT_CALL_NOADDR(2306, eboot::text_convert_copy);
  convert_args(work::params() + SAVEDATA_PARAM_BLOCK_DETAIL, 1024, INSTALL_DETAIL);
  KIT_CALL_NOADDR(2307, eboot::text_convert_copy);
  {
    const u32 p = work::params();
    psp_store_u8(p + SAVEDATA_PARAM_BLOCK_PARENTAL_LEVEL, 5);
    for (u32 f = 0; f < 4; ++f)
      for (u32 w = 0; w < 3; ++w) psp_store_u32(p + SAVEDATA_PARAM_BLOCK_ICON0 + 16 * f + 4 * w, 0);
    psp_store_u32(p + SAVEDATA_PARAM_BLOCK_SECURE_VERSION, 0);
    psp_store_u32(p + SAVEDATA_PARAM_BLOCK_MULTI_STATUS,
                  kit::slt(next_file(), kit::sub(work::file_count(), 1)) != 0 ? 2 : 3);
  }
  work::param_copy_args();
  KIT_CALL_NOADDR(2308, savedata_param_copy);
  reg(R_A0) = record() + SAVE_MANAGER_SAVEDATA_PARAMS;
  KIT_IMPORT_NOADDR(2309, sceUtilitySavedataInitStart);
  psp_store_u8(record() + SAVE_MANAGER_SAVEDATA_ACTIVE, 1);
  set_state(19);
  goto reload;

  // 0x09a60b40 install_state_write_next
  KIT_LABEL(0x09a60b40);
  // With files left, this state does not wait for the write just started: it flips HALF (0 to 1, 1
  // to 0) and sends the fill to the other half while the utility works on this one. Only after the
  // last part does it wait here for the result, since no further pass through state 17 will check
  // it.
  if (next_file() != work::file_count()) {
    psp_store_u32(task() + INSTALL_TASK_WORK_HALF, psp_load_u32(task() + INSTALL_TASK_WORK_HALF) ^ 1);
    set_state(15);
    goto reload;
  }
  reg(R_A0) = fs();
  KIT_CALL_TO_NOADDR(2401, psp_load_u32(psp_load_u32(reg(R_A0)) + FILE_SYSTEM_VT_IS_BUSY));
  if (reg(R_V0) == 0) {
    INSTALL_AWAIT_SAVEDATA(2402, set_state(20); psp_store_u8(task() + INSTALL_TASK_WORK_COPY_DONE, 1);)
  }
  goto reload;

  // 0x09a60bf0 install_state_finish
  KIT_LABEL(0x09a60bf0);
  // The copy is complete by now, but the buffers and the tick are kept until BEAT_END is set. The
  // releases then match those of the error state without its dialog, and the result 2 tells
  // install_task_update to show the closing messages.
  if (psp_load_u8(task_s1() + INSTALL_TASK_WORK_BEAT_END) == 0) goto reload;
  reg(R_A0) = fs();
  KIT_CALL_NOADDR(2501, eboot::state_word_168712_clear);
  reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR);
  reg(R_A1) = work::INSTALL_BLOCK;
  KIT_CALL_NOADDR(2502, eboot::res_registry_free_id);
  psp_store_u8(fs() + FILE_SYSTEM_DATA_SCRAMBLED, 1);
  fade_out_music_args(10);
  KIT_CALL_NOADDR(2503, eboot::sound_entry_set_pair_global);
  beat_release_args();
  KIT_CALL_NOADDR(2504, eboot::vblank_subintr_set);
  reg(R_S0) = 2;
  goto reload;

  // 0x09a60c5c install_state_cancel_prompt
  KIT_LABEL(0x09a60c5c);
  if (prompt_move(task_s1(), true)) {
    sound_args(SOUND_MOVE);
    KIT_CALL_NOADDR(2601, eboot::sound_effect_request);
  } else if ((pressed() & CROSS) != 0) {
    if (psp_load_u8(task_s1() + INSTALL_TASK_WORK_CURSOR) != 0) {
      sound_args(SOUND_CONFIRM);
      KIT_CALL_NOADDR(2602, eboot::sound_effect_request);
      // The clean-up is not started directly, because a read or the utility may still be using the
      // copy buffer. State 11 waits for both and then takes the error state's route to the
      // releases.
      set_state(11);
    } else {
      sound_args(SOUND_CANCEL);
      KIT_CALL_NOADDR(2603, eboot::sound_effect_request);
      // Going on undoes what the common end did when it opened the prompt: the music, the tick and
      // the file system word are set up again. The next call returns to the interrupted state
      // through 21.
      set_state(21);
      reg(R_A0) = sound_manager();
      reg(R_A1) = 0;
      reg(R_A2) = MUSIC;
      KIT_CALL_NOADDR(2604, eboot::sound_play_by_category);
      psp_store_u32(task_s1() + INSTALL_TASK_WORK_BEAT_STEP, 0);
      psp_store_u32(task_s1() + INSTALL_TASK_WORK_BEAT_SHOWN, 0);
      // The time is taken afresh because the tick was released during the prompt; the stored time
      // would otherwise still be from before it.
      KIT_IMPORT_NOADDR(2605, sceKernelGetSystemTimeWide);
      psp_store_u32(task_s1() + INSTALL_TASK_WORK_LAST_TIME, reg(R_V0));
      psp_store_u32(task_s1() + INSTALL_TASK_WORK_LAST_TIME + 4, reg(R_V1));
      psp_store_u32(task_s1() + INSTALL_TASK_WORK_BEAT_ACCUMULATOR, BEAT_START);
      psp_store_u32(task_s1() + INSTALL_TASK_WORK_BEAT_ACCUMULATOR + 4, 0);
      reg(R_A0) = BEAT_SUBINTR;
      reg(R_A1) = install_beat_tick::address;
      reg(R_A2) = task_s1();
      KIT_CALL_NOADDR(2606, eboot::vblank_subintr_set);
      reg(R_A0) = fs();
      reg(R_A1) = 0;
      reg(R_A2) = 0;
      KIT_CALL_NOADDR(2607, eboot::state_word_168712_set);
    }
  }
  // The state is tested again so that the prompt is not drawn in the frame that answers it.
  if (state() == 10) {
    box_args(16, 84, 448, 104);
    KIT_CALL_NOADDR(2608, eboot::menu_text_block_draw);
    line_args(240, 112, 86);
    KIT_CALL_NOADDR(2609, eboot::menu_number_draw);
    choice_args(184, 160, psp_load_u8(task_s1() + INSTALL_TASK_WORK_CURSOR));
    KIT_CALL_NOADDR(2610, eboot::menu_item_text_draw);
  }
  goto reload;

  // 0x09a60e54 install_state_wait_read: state 11; state 21 at 0x09a60e94, and the common end of
  // every state: 0x09a60e9c reloads the state, 0x09a60ea0 takes it in v0.
  KIT_LABEL(0x09a60e54);
  reg(R_A0) = fs();
  KIT_CALL_TO_NOADDR(2701, psp_load_u32(psp_load_u32(reg(R_A0)) + FILE_SYSTEM_VT_IS_BUSY));
  // State 8 frees the block that holds the copy buffer, so both the pending reads and the utility
  // must be done before it runs.
  if (reg(R_V0) == 0 && psp_load_u8(record() + SAVE_MANAGER_SAVEDATA_ACTIVE) == 0) set_state(8);
  goto reload;

  KIT_LABEL(0x09a60e94);  // install_state_resume
  // The common end follows at once with the restored state, so the interrupted handler itself runs
  // on the next call. Circle pressed in this very frame can open the prompt again.
  set_state(psp_load_u32(task_s1() + INSTALL_TASK_WORK_INTERRUPTED_STATE));
reload:
  KIT_LABEL(0x09a60e9c);  // install_update_tail_reload
  reg(R_V0) = state();
  KIT_LABEL(0x09a60ea0);  // install_update_tail
  // The unsigned subtraction checks for states 14 to 19 in one comparison: 14 gives 0 and 19 gives
  // 5, while 13 wraps to a huge number and 20 gives 6. The quit is therefore not offered before
  // the creation is launched or after the copy is done.
  if (kit::sub(reg(R_V0), 14) < 6 && (pressed() & CIRCLE) != 0) {
    fade_out_music_args(10);
    KIT_CALL_NOADDR(2702, eboot::sound_entry_set_pair_global);
    beat_release_args();
    KIT_CALL_NOADDR(2703, eboot::vblank_subintr_set);
    reg(R_A0) = fs();
    KIT_CALL_NOADDR(2704, eboot::state_word_168712_clear);
    sound_args(SOUND_CANCEL);
    KIT_CALL_NOADDR(2705, eboot::sound_effect_request);
    psp_store_u8(task_s1() + INSTALL_TASK_WORK_CURSOR, 0);
    // The state is saved before it becomes 10, or the resume would lead back to the prompt. The
    // handler has already run in this frame, so the saved value is the state it chose to continue
    // with. The cursor was put on no just before.
    psp_store_u32(task_s1() + INSTALL_TASK_WORK_INTERRUPTED_STATE, state());
    set_state(10);
  }
  // The state is read anew because Circle may just have made it 10. The meter thus appears for
  // states 13 to 21 and is left out while the quit prompt or its wait is active.
  if (kit::as_signed(state()) >= 13) {
    reg(R_A0) = task_s1();
    KIT_CALL_NOADDR(2706, install_progress_draw);
  }
  // The result moves to v0 before the frame is released, since that restores the caller's s0.
  reg(R_V0) = reg(R_S0);
  KIT_FRAME_RETURN();
  KIT_END();
}

#undef INSTALL_AWAIT_SAVEDATA
#undef INSTALL_NOTICE

// 0x09a60f70 savedata_param_copy
// Member by member, words as words and byte arrays a byte at a time; the byte loops' heads are
// entries of their own: a3 the pass counter, a0/a1 the destination and source of the loop.
KIT_ENTRIES(savedata_param_copy, inner(0x09a60ff4), inner(0x09a61030), inner(0x09a61064), inner(0x09a610b8),
            inner(0x09a61194), inner(0x09a611e8));
// The runs join without gaps: words up to 60, bytes to 96, a word to 100, bytes to 116, words to
// 128, bytes to 1412, words to 1500, bytes to 1516 and words to 1536. A change to one length must
// be matched by the offsets after it. The destination is returned in v0.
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
  // After the 16 bytes before it, a0 and a1 already stand at offset 76, so only the counter is
  // reset. Ten passes of 2 bytes then reach offset 96.
  PARAM_BYTE_LOOP(0x09a61030, 10, 2)
  psp_store_u32(reg(R_T0) + 96, psp_load_u32(reg(R_T1) + 96));
  // The word at 96 was copied through t0 and t1, which leaves a0 and a1 behind at 96; they are set
  // again here and before each later byte run.
  reg(R_A0) = reg(R_T0) + 100;
  reg(R_A1) = reg(R_T1) + 100;
  reg(R_A3) = 0;
  PARAM_BYTE_LOOP(0x09a61064, 16, 1)
  for (u32 w = 0; w < 3; ++w) psp_store_u32(reg(R_T0) + 116 + 4 * w, psp_load_u32(reg(R_T1) + 116 + 4 * w));
  reg(R_A0) = reg(R_T0) + 128;
  reg(R_A1) = reg(R_T1) + 128;
  reg(R_A3) = 0;
  // 642 passes of 2 bytes are 1284 bytes, from offset 128 to 1412, where the next run of words
  // begins.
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
