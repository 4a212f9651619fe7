// The area data load sequence: the area's data file, the area manager's set-up from it, the area
// part of the play status and the area's sound banks, resumed each frame from GameTask +0x44.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/file_cache.h"
#include "game_records/eboot/file_cache_entry.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/game_state.h"
#include "game/game_task/task_core/game_task.h"
#include "game/game_task/task_core/task_globals.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {

constexpr u32 AREA_LOAD_DONE_STEP = 7;
constexpr u32 AREA_FILE_BASE = 0x16B0;       // file id = area id + this
constexpr u32 READ_AHEAD_ENTRY = 21;
constexpr u32 FS_VT_READ_STATUS = 0x38;
constexpr u32 AREA_SETUP_MODE = 1;

u32 task() { return reg(R_S1); }
void next_step() { psp_store_u32(task() + GAME_TASK_LOAD_STEP, word(task() + GAME_TASK_LOAD_STEP) + 1); }
bool same_area() { return (word(task() + GAME_TASK_REQUESTS) & GAME_TASK_REQUEST_SAME_AREA) != 0; }
u32 store_entry(u32 n) { return word(FILE_CACHE_PTR) + FILE_CACHE_ENTRIES + FILE_CACHE_ENTRY_SIZE * n; }
u32 fs_read_status_target() {
  reg(R_A0) = word(FILE_SYSTEM_PTR);
  return word(word(reg(R_A0)) + FS_VT_READ_STATUS);
}

}  // namespace

// 0x09a62c10 area_data_load_step: a0 = GameTask; v0 = 1 once the area is loaded, 0 while a step
// waits. One 16-byte frame for every step: ra at +12, s1 (GameTask) at +8, s0 (the area id) at
// +4. The steps (entered through the step table) run on into each other as they complete; the
// sequence leaves through 0x09a62e50 (done), 0x09a62e58 (waiting) and the shared return 0x09a62e5c.
constexpr kit::frame_layout AREA_DATA_LOAD_STEP_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_ENTRIES(area_data_load_step, inner(0x09a62c60), inner(0x09a62cfc), inner(0x09a62d4c), inner(0x09a62d84),
            inner(0x09a62db4), inner(0x09a62df0), inner(0x09a62e20), inner(0x09a62e50), inner(0x09a62e58),
            inner(0x09a62e5c));
KIT_BODY(area_data_load_step) {
  KIT_BEGIN(area_data_load_step);
  KIT_FRAME_OPEN(AREA_DATA_LOAD_STEP_FRAME);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = psp_load_u16(word(GAME_STATE_PTR) + GAME_STATE_AREA_ID);
  if (word(task() + GAME_TASK_LOAD_STEP) >= AREA_LOAD_DONE_STEP) goto done;
  KIT_JUMP(word(AREA_LOAD_STEPS + 4 * word(task() + GAME_TASK_LOAD_STEP)));

  KIT_LABEL(0x09a62c60);  // step 0: the area's data file into entry 0
  KIT_CALL_TO_NOADDR(1, fs_read_status_target());
  if (reg(R_V0) != 0) goto pending;
  reg(R_A2) = (reg(R_S0) + AREA_FILE_BASE) & 0xFFFF;
  reg(R_A0) = word(FILE_CACHE_PTR);
  reg(R_A1) = FILE_CACHE_AREA_ENTRY;
  reg(R_A3) = 0;
  if (psp_load_u8(reg(R_A0) + FILE_CACHE_POOL_HELD) == 0) {
    KIT_CALL_NOADDR(2, eboot::file_entry_load);
  } else {
    const u32 ahead = store_entry(READ_AHEAD_ENTRY);
    const u32 held = (psp_load_u16(ahead + FILE_CACHE_ENTRY_FLAGS) & (FILE_CACHE_ENTRY_LOADING | FILE_CACHE_ENTRY_LOADED)) == 0
                         ? 0xFFFF
                         : psp_load_u16(ahead + FILE_CACHE_ENTRY_FILE_ID);
    if (held != reg(R_A2)) {
      KIT_CALL_NOADDR(3, eboot::file_entry_load);
    } else {
      reg(R_A2) = READ_AHEAD_ENTRY;
      KIT_CALL_NOADDR(4, eboot::file_entry_copy);
    }
  }
  next_step();

  KIT_LABEL(0x09a62cfc);  // step 1: the area manager from the file
  reg(R_A0) = word(FILE_CACHE_PTR);
  reg(R_A1) = FILE_CACHE_AREA_ENTRY;
  KIT_CALL_NOADDR(5, eboot::resource_record_check);
  if (reg(R_V0) != 0) goto pending;
  reg(R_A1) = (psp_load_u16(store_entry(FILE_CACHE_AREA_ENTRY) + FILE_CACHE_ENTRY_FLAGS) & FILE_CACHE_ENTRY_LOADED) != 0
                  ? word(store_entry(FILE_CACHE_AREA_ENTRY) + FILE_CACHE_ENTRY_BUFFER)
                  : 0;
  reg(R_A0) = word(AREA_MANAGER_PTR);
  reg(R_A2) = AREA_SETUP_MODE;
  KIT_CALL_NOADDR(6, eboot::area_setup_from_file);
  next_step();

  KIT_LABEL(0x09a62d4c);  // step 2: the play status's area part
  KIT_CALL_TO_NOADDR(7, fs_read_status_target());
  if (reg(R_V0) != 0) goto pending;
  reg(R_A0) = word(PLAY_STATE_PTR);
  KIT_CALL_NOADDR(8, eboot::play_status_area_load_begin);
  next_step();

  KIT_LABEL(0x09a62d84);  // step 3
  if (!same_area()) {
    reg(R_A0) = word(PLAY_STATE_PTR);
    KIT_CALL_NOADDR(9, eboot::file_read_status);
    if (reg(R_V0) != 0) goto pending;
  }
  next_step();

  KIT_LABEL(0x09a62db4);  // step 4
  reg(R_A0) = word(SOUND_MANAGER_PTR);
  KIT_CALL_NOADDR(10, eboot::sound_file_voice_call);
  if (reg(R_V0) != 0) goto pending;
  if (!same_area()) {
    reg(R_A0) = word(PLAY_STATE_PTR);
    KIT_CALL_NOADDR(11, eboot::play_status_area_objects_setup);
  }
  next_step();

  KIT_LABEL(0x09a62df0);  // step 5
  if (!same_area()) {
    reg(R_A0) = word(SOUND_MANAGER_PTR);
    KIT_CALL_NOADDR(12, eboot::sound_file_voice_call);
    if (reg(R_V0) != 0) goto pending;
  }
  next_step();

  KIT_LABEL(0x09a62e20);  // step 6: the area's sound banks
  if (!same_area()) {
    reg(R_A0) = task();
    KIT_CALL_NOADDR(13, area_sound_banks_load);
    if ((reg(R_V0) & 0xFF) == 0) goto pending;
  }
  next_step();

done:
  KIT_LABEL(0x09a62e50);
  reg(R_V0) = 1;
  goto leave;
pending:
  KIT_LABEL(0x09a62e58);
  reg(R_V0) = 0;
leave:
  KIT_LABEL(0x09a62e5c);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
