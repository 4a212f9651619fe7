// The install's copy: the start of it (beat timer, picture buffers, the total to copy), the wait
// for the save data's creation, and the pipeline that reads the game files into one half of the
// copy buffer while the savedata utility writes the other half as a numbered save file. State
// handlers of install_state_update: its 64-byte frame, s1 the task, s0 its result (left 0).
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/imports.h"
#include "kit_gen/install.h"

#include "game/install/task/install_work.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/install/globals.h"
#include "game_records/install/install_task_work.h"

namespace game::install {

using kit::reg;
using work::fs;
using work::record;
using work::set_state;
using work::task;

namespace {

// Drives the copy as a state machine, at most one state change chain per frame: state 12 prepares,
// 14 takes the buffer, and 15 to 19 cycle until the files run out. Files are read back to back
// into one half while the utility saves the other. State 19 flips the halves without waiting, and
// state 17 holds until the reads and the previous save have ended, so a half is not refilled
// before its save is over. The task record carries the file number, part number and byte counts
// between frames. Utility errors lead to state 8, the finished copy to state 20.
constexpr u32 MUSIC = 6651, BEAT_SUBINTR = 1, BEAT_START = 600000;
constexpr u32 ICON_FILE = 14, PICTURE_FILE = 13, ICON_SIZE = 0x7000, PICTURE_SIZE = 0x3E800;
constexpr u32 COPY_BUFFER = 0x6E0000;
constexpr u32 MODE_WRITE = 18;
constexpr u32 RESULT_AGAIN = 2;

// Loads the seven arguments of a read request. The file system stays in a0, and the callers fetch
// the vtable through a0 right afterwards, so nothing may change that register between this and the
// call.
void read_args(u32 file, u32 buffer) {
  reg(R_A0) = fs();
  reg(R_A1) = file;
  reg(R_A2) = buffer;
  reg(R_A3) = 0xFFFFFFFF;
  reg(R_T0) = 0;
  reg(R_T1) = 0;
  reg(R_T2) = 1;
}
// The picture buffers and the copy buffer share one block id, the same id install_state_make_wait
// hands to res_registry_free_id before it asks for the copy buffer.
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
// HALF is 0 or 1 and indexes two neighbouring words, so COPY_HALF1 must stay 4 bytes after
// COPY_HALF0.
u32 half_start() {
  return psp_load_u32(task() + INSTALL_TASK_WORK_COPY_HALF0 + 4 * psp_load_u32(task() + INSTALL_TASK_WORK_HALF));
}
u32 next_file() { return psp_load_u16(task() + INSTALL_TASK_WORK_NEXT_FILE); }

}  // namespace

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

// 0x09a603c8 install_state_start
// The size sum's loop head at 0x09a604e4 keeps the file number in s2.
KIT_ENTRIES(install_state_start, inner(0x09a604e4));
// Runs once for state 12 and does not return to the update in between: it tails through
// install_start_finish into the creation state, so both happen in the same frame.
KIT_BODY(install_state_start) {
  KIT_BEGIN(install_state_start);
  psp_store_u32(task() + INSTALL_TASK_WORK_BEAT_STEP, 0);
  psp_store_u32(task() + INSTALL_TASK_WORK_BEAT_SHOWN, 0);
  // The 64-bit time comes back as a pair, low word in v0 and high word in v1, and is stored in
  // that order.
  KIT_IMPORT_NOADDR(1, sceKernelGetSystemTimeWide);
  psp_store_u32(task() + INSTALL_TASK_WORK_LAST_TIME, reg(R_V0));
  psp_store_u32(task() + INSTALL_TASK_WORK_LAST_TIME + 4, reg(R_V1));
  psp_store_u32(task() + INSTALL_TASK_WORK_BEAT_ACCUMULATOR, BEAT_START);
  psp_store_u32(task() + INSTALL_TASK_WORK_BEAT_ACCUMULATOR + 4, 0);
  psp_store_u32(task() + INSTALL_TASK_WORK_BEAT_SYNC, 0);
  // The progress meter shows a full bar while this flag is set, so it has to be cleared before the
  // copy begins.
  psp_store_u8(task() + INSTALL_TASK_WORK_COPY_DONE, 0);
  psp_store_u8(task() + INSTALL_TASK_WORK_BEAT_END, 0);
  psp_store_u8(task() + INSTALL_TASK_WORK_BEAT_CLOSING, 0);
  psp_store_u32(task() + INSTALL_TASK_WORK_BEAT_MODE, 0);
  reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);
  reg(R_A1) = 0;
  reg(R_A2) = MUSIC;
  KIT_CALL_NOADDR(2, eboot::sound_play_by_category);
  // The tick handler receives the task as its argument, so the beat fields above are set before it
  // is registered; it could otherwise start from stale values.
  reg(R_A0) = BEAT_SUBINTR;
  reg(R_A1) = install_beat_tick::address;
  reg(R_A2) = task();
  KIT_CALL_NOADDR(3, eboot::vblank_subintr_set);
  alloc_args(ICON_SIZE);
  KIT_CALL_NOADDR(4, eboot::res_registry_alloc);
  psp_store_u32(task() + INSTALL_TASK_WORK_ICON_BUFFER, reg(R_V0));
  alloc_args(PICTURE_SIZE);
  KIT_CALL_NOADDR(5, eboot::res_registry_alloc);
  psp_store_u32(task() + INSTALL_TASK_WORK_PICTURE_BUFFER, reg(R_V0));
  read_args(ICON_FILE, psp_load_u32(task() + INSTALL_TASK_WORK_ICON_BUFFER));
  KIT_CALL_TO_NOADDR(6, psp_load_u32(psp_load_u32(reg(R_A0)) + FILE_SYSTEM_VT_READ_REQUEST));
  read_args(PICTURE_FILE, psp_load_u32(task() + INSTALL_TASK_WORK_PICTURE_BUFFER));
  KIT_CALL_TO_NOADDR(7, psp_load_u32(psp_load_u32(reg(R_A0)) + FILE_SYSTEM_VT_READ_REQUEST));
  psp_store_u32(task() + INSTALL_TASK_WORK_TOTAL_BYTES, 0);
  reg(R_S2) = 0;
  // The loop below tests its end at the bottom and would look at file 0 even with a count of 0,
  // hence this early exit with a total of 0.
  if (work::file_count() == 0) KIT_TAIL(install_start_finish);
  for (;;) {
    KIT_LABEL(0x09a604e4);  // install_start_size_loop
    reg(R_A0) = fs();
    reg(R_A1) = reg(R_S2) & 0xFFFF;
    // Absent numbers are skipped here as they are in the fill, so the total matches what gets
    // read. With files 0 and 2 of 100 and 300 bytes and a count of 4, the total is 400.
    KIT_CALL_NOADDR(8, eboot::file_entry_present);
    if (reg(R_V0) != 0) {
      reg(R_A0) = fs();
      reg(R_A1) = reg(R_S2) & 0xFFFF;
      KIT_CALL_TO_NOADDR(9, psp_load_u32(psp_load_u32(reg(R_A0)) + FILE_SYSTEM_VT_FILE_SIZE));
      psp_store_u32(task() + INSTALL_TASK_WORK_TOTAL_BYTES,
                    kit::add(psp_load_u32(task() + INSTALL_TASK_WORK_TOTAL_BYTES), reg(R_V0)));
    }
    reg(R_S2) = kit::add(reg(R_S2), 1);
    if (reg(R_S2) >= work::file_count()) break;
  }
  KIT_TAIL(install_start_finish);
  KIT_END();
}

// 0x09a6053c install_start_finish
KIT_ENTRIES(install_start_finish);
KIT_BODY(install_start_finish) {
  KIT_BEGIN(install_start_finish);
  psp_store_u32(task() + INSTALL_TASK_WORK_COPIED_BYTES, 0);
  reg(R_A0) = fs();
  reg(R_A1) = 0;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(1, eboot::state_word_168712_set);
  set_state(13);
  KIT_TAIL(install_state_make_save);
  KIT_END();
}

// 0x09a6075c install_state_make_wait
KIT_ENTRIES(install_state_make_wait);
KIT_BODY(install_state_make_wait) {
  KIT_BEGIN(install_state_make_wait);
  // The old block is freed before the large allocation. The buffer of 0x6E0000 bytes is split at
  // PART_LIMIT, 0x370000, into two equal halves, and the file, half and part numbers restart at 0
  // so that state 15 begins cleanly.
  INSTALL_AWAIT_SAVEDATA(
      1, psp_store_u16(task() + INSTALL_TASK_WORK_NEXT_FILE, 0);
      reg(R_A0) = psp_load_u32(RESOURCE_REGISTRY_PTR); reg(R_A1) = work::INSTALL_BLOCK;
      KIT_CALL_NOADDR(2, eboot::res_registry_free_id); alloc_args(COPY_BUFFER);
      KIT_CALL_NOADDR(3, eboot::res_registry_alloc);
      psp_store_u32(task() + INSTALL_TASK_WORK_COPY_HALF0, reg(R_V0));
      psp_store_u32(task() + INSTALL_TASK_WORK_COPY_HALF1, kit::add(reg(R_V0), work::PART_LIMIT));
      psp_store_u32(task() + INSTALL_TASK_WORK_HALF, 0); psp_store_u16(task() + INSTALL_TASK_WORK_NEXT_PART, 0);
      set_state(15);)
  KIT_TAIL(install_update_tail_reload);
  KIT_END();
}

// 0x09a607f8 install_state_fill_begin
KIT_ENTRIES(install_state_fill_begin);
// Starts a half: resets its write address and byte count, then goes straight into the fill, so the
// first read can be requested in this same frame.
KIT_BODY(install_state_fill_begin) {
  KIT_BEGIN(install_state_fill_begin);
  psp_store_u32(task() + INSTALL_TASK_WORK_WRITE_ADDRESS, half_start());
  psp_store_u32(task() + INSTALL_TASK_WORK_HALF_BYTES, 0);
  set_state(16);
  KIT_TAIL(install_state_fill);
  KIT_END();
}

// 0x09a60818 install_state_fill
KIT_ENTRIES(install_state_fill);
KIT_BODY(install_state_fill) {
  KIT_BEGIN(install_state_fill);
  if (kit::slt(next_file(), work::file_count()) != 0) KIT_TAIL(install_fill_next_file);
  set_state(17);
  KIT_TAIL(install_update_tail_reload);
  KIT_END();
}

// 0x09a60840 install_fill_next_file
// At most one read a frame; a file that does not fit ends the half.
KIT_ENTRIES(install_fill_next_file);
// Entered only with the next file below the count, as install_state_fill checks; the equality test
// in the loop relies on that.
KIT_BODY(install_fill_next_file) {
  KIT_BEGIN(install_fill_next_file);
  for (;;) {
    reg(R_A0) = fs();
    reg(R_A1) = next_file();
    KIT_CALL_NOADDR(1, eboot::file_entry_present);
    if (reg(R_V0) != 0) break;
    psp_store_u16(task() + INSTALL_TASK_WORK_NEXT_FILE, kit::add(next_file(), 1));
    // Running out of files while skipping also ends the half, and whatever was read into it so far
    // goes on to be saved.
    if (next_file() == work::file_count()) {
      set_state(17);
      KIT_TAIL(install_update_tail_reload);
    }
  }
  reg(R_A0) = fs();
  reg(R_A1) = next_file();
  KIT_CALL_TO_NOADDR(2, psp_load_u32(psp_load_u32(reg(R_A0)) + FILE_SYSTEM_VT_FILE_SIZE));
  reg(R_S3) = reg(R_V0);  // the file's size
  // The limit itself still fits: 0x100000 + 0x270000 = 0x370000 is accepted, one byte more is not.
  // The file number is left unchanged, so the file that did not fit opens the next half.
  if (kit::slt(kit::add(psp_load_u32(task() + INSTALL_TASK_WORK_HALF_BYTES), reg(R_S3)), work::PART_LIMIT + 1) == 0) {
    set_state(17);
    KIT_TAIL(install_update_tail_reload);
  }
  {
    // Looks at the 32-byte ring slot the next request would use; at write index 5 that is 160
    // bytes into the ring. A nonzero state means it is taken, and returning with nothing changed
    // retries the same file next frame.
    const u32 ring = fs() + FILE_SYSTEM_REQUEST_RING;
    const u32 slot = ring + 32 * psp_load_u32(fs() + FILE_SYSTEM_WRITE_INDEX);
    if (psp_load_u16(slot + LOADER_REQUEST_STATE) != 0) KIT_TAIL(install_update_tail_reload);
  }
  read_args(next_file(), psp_load_u32(task() + INSTALL_TASK_WORK_WRITE_ADDRESS));
  KIT_CALL_TO_NOADDR(3, psp_load_u32(psp_load_u32(reg(R_A0)) + FILE_SYSTEM_VT_READ_REQUEST));
  // Advances by the file's size as soon as the read is requested, so the copied count runs ahead
  // of the data actually in memory.
  for (const u32 field : {INSTALL_TASK_WORK_HALF_BYTES, INSTALL_TASK_WORK_WRITE_ADDRESS, INSTALL_TASK_WORK_COPIED_BYTES})
    psp_store_u32(task() + field, kit::add(psp_load_u32(task() + field), reg(R_S3)));
  psp_store_u16(task() + INSTALL_TASK_WORK_NEXT_FILE, kit::add(next_file(), 1));
  KIT_TAIL(install_update_tail_reload);
  KIT_END();
}

// 0x09a60924 install_state_write_wait
KIT_ENTRIES(install_state_write_wait);
KIT_BODY(install_state_write_wait) {
  KIT_BEGIN(install_state_write_wait);
  reg(R_A0) = fs();
  KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(reg(R_A0)) + FILE_SYSTEM_VT_IS_BUSY));
  // While reads are pending the half may be incomplete, so it must not be handed to the utility
  // yet.
  if (reg(R_V0) == 0) {
    // This waits for the previous operation, not for the half just filled. A repeat is possible
    // because the task's parameter block still describes that operation and its data lies in the
    // other half.
    INSTALL_AWAIT_SAVEDATA(2, set_state(18);)
  }
  KIT_TAIL(install_update_tail_reload);
  KIT_END();
}

// 0x09a609a0 install_state_write_start
KIT_ENTRIES(install_state_write_start);
// Rebuilds the task's parameter block from zero, copies it into the save manager's record and
// starts the utility on that copy. The clearing has to come first, since the later steps fill in
// only some fields.
KIT_BODY(install_state_write_start) {
  KIT_BEGIN(install_state_write_start);
  work::clear_params_args();
  KIT_CALL_NOADDR(1, eboot::memset);
  work::params_head(MODE_WRITE);
  reg(R_A0) = work::params() + SAVEDATA_PARAM_BLOCK_GAME_NAME;
  reg(R_A1) = INSTALL_GAME_NAME;
  KIT_CALL_NOADDR(2, eboot::strcpy);
  reg(R_A0) = work::params() + SAVEDATA_PARAM_BLOCK_SAVE_NAME;
  reg(R_A1) = INSTALL_SAVE_NAME;
  KIT_CALL_NOADDR(3, eboot::strcpy);
  reg(R_A0) = work::params() + SAVEDATA_PARAM_BLOCK_FILE_NAME;
  reg(R_A1) = INSTALL_ENTRY_NAME_FORMAT;
  reg(R_A2) = psp_load_u16(task() + INSTALL_TASK_WORK_NEXT_PART);
  KIT_CALL_NOADDR(4, eboot::sprintf);
  // Raised only after the name is formatted: part 4 is written under number 4 and leaves 5 for the
  // next one.
  psp_store_u16(task() + INSTALL_TASK_WORK_NEXT_PART, kit::add(psp_load_u16(task() + INSTALL_TASK_WORK_NEXT_PART), 1));
  // Address and size are taken by value, so flipping the half and resetting its byte count during
  // the write does not disturb the block.
  psp_store_u32(work::params() + SAVEDATA_PARAM_BLOCK_DATA_BUFFER, half_start());
  psp_store_u32(work::params() + SAVEDATA_PARAM_BLOCK_DATA_BUFFER_SIZE, psp_load_u32(task() + INSTALL_TASK_WORK_HALF_BYTES));
  psp_store_u32(work::params() + SAVEDATA_PARAM_BLOCK_DATA_SIZE, psp_load_u32(task() + INSTALL_TASK_WORK_HALF_BYTES));
  convert_args(work::params() + SAVEDATA_PARAM_BLOCK_TITLE, 128, INSTALL_TITLE);
  KIT_CALL_NOADDR(5, eboot::text_convert_copy);
  convert_args(work::params() + SAVEDATA_PARAM_BLOCK_SAVEDATA_TITLE, 128, INSTALL_SAVEDATA_TITLE);
  KIT_CALL_NOADDR(6, eboot::text_convert_copy);
  convert_args(work::params() + SAVEDATA_PARAM_BLOCK_DETAIL, 1024, INSTALL_DETAIL);
  KIT_CALL_NOADDR(7, eboot::text_convert_copy);
  {
    const u32 p = work::params();
    psp_store_u8(p + SAVEDATA_PARAM_BLOCK_PARENTAL_LEVEL, 5);
    // Clears the first three words of four consecutive 16-byte records starting at ICON0; the
    // fourth word keeps what the memset left.
    for (u32 f = 0; f < 4; ++f)
      for (u32 w = 0; w < 3; ++w) psp_store_u32(p + SAVEDATA_PARAM_BLOCK_ICON0 + 16 * f + 4 * w, 0);
    psp_store_u32(p + SAVEDATA_PARAM_BLOCK_SECURE_VERSION, 0);
    // With 10 files, a next file of 8 gives 2, while 9 or 10 gives 3.
    psp_store_u32(p + SAVEDATA_PARAM_BLOCK_MULTI_STATUS,
                  kit::slt(next_file(), kit::sub(work::file_count(), 1)) != 0 ? 2 : 3);
  }
  work::param_copy_args();
  KIT_CALL_NOADDR(8, savedata_param_copy);
  reg(R_A0) = record() + SAVE_MANAGER_SAVEDATA_PARAMS;
  KIT_IMPORT_NOADDR(9, sceUtilitySavedataInitStart);
  // The waits read 0 as finished, so this must be set once the utility is started, or the next
  // wait would take an old result for this write.
  psp_store_u8(record() + SAVE_MANAGER_SAVEDATA_ACTIVE, 1);
  set_state(19);
  KIT_TAIL(install_update_tail_reload);
  KIT_END();
}

// 0x09a60b40 install_state_write_next
KIT_ENTRIES(install_state_write_next);
KIT_BODY(install_state_write_next) {
  KIT_BEGIN(install_state_write_next);
  // Files remain, so the flip happens while the write is still running; state 17 does the waiting
  // for it later.
  if (next_file() != work::file_count()) {
    psp_store_u32(task() + INSTALL_TASK_WORK_HALF, psp_load_u32(task() + INSTALL_TASK_WORK_HALF) ^ 1);
    set_state(15);
    KIT_TAIL(install_update_tail_reload);
  }
  reg(R_A0) = fs();
  KIT_CALL_TO_NOADDR(1, psp_load_u32(psp_load_u32(reg(R_A0)) + FILE_SYSTEM_VT_IS_BUSY));
  if (reg(R_V0) == 0) {
    // For the last part there is no later state 17, so its write is awaited here. Only then is the
    // copy marked done.
    INSTALL_AWAIT_SAVEDATA(2, set_state(20); psp_store_u8(task() + INSTALL_TASK_WORK_COPY_DONE, 1);)
  }
  KIT_TAIL(install_update_tail_reload);
  KIT_END();
}

#undef INSTALL_AWAIT_SAVEDATA

}  // namespace game::install
