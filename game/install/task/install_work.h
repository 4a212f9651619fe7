// What the install task's state handlers share: the objects they reach, the state word, and the
// savedata parameter record's common head as the install fills it. Main thread only.
#pragma once

#include "game/kit/prelude.h"

#include "game/eboot/savedata_dialogs/save_manager.h"
#include "game_records/eboot/globals.h"
#include "game_records/install/install_task_work.h"

namespace game::install::work {

constexpr u32 INSTALL_BLOCK = 25;
constexpr u32 PART_LIMIT = 0x370000;

inline u32 task() { return kit::reg(R_S1); }
inline u32 record() { return psp_load_u32(SAVEDATA_SYSTEM_PTR); }
// The savedata utility's result word of the service's parameter record.
inline u32 savedata_result() { return psp_load_u32(record() + SAVE_MANAGER_SAVEDATA_PARAMS + UTILITY_PARAMS_RESULT); }
inline u32 fs() { return psp_load_u32(FILE_SYSTEM_PTR); }
inline u32 state() { return psp_load_u32(task() + INSTALL_TASK_WORK_STATE); }
inline void set_state(u32 s) { psp_store_u32(task() + INSTALL_TASK_WORK_STATE, s); }
inline u32 params() { return task() + INSTALL_TASK_WORK_PARAMS; }
inline u32 file_count() { return psp_load_u32(task() + INSTALL_TASK_WORK_FILE_COUNT); }

// The common head of every parameter record the install fills (after its memset): size,
// language 0, button swap 0, thread priorities 42, 44, 43, 41, the mode and overwrite 1.
inline void params_head(u32 mode) {
  const u32 p = params();
  psp_store_u32(p + UTILITY_PARAMS_SIZE, SAVEDATA_PARAM_BLOCK_BYTES);
  psp_store_u32(p + UTILITY_PARAMS_LANGUAGE, 0);
  psp_store_u32(p + UTILITY_PARAMS_BUTTON_SWAP, 0);
  psp_store_u32(p + UTILITY_PARAMS_GRAPHICS_PRIORITY, 42);
  psp_store_u32(p + UTILITY_PARAMS_ACCESS_PRIORITY, 44);
  psp_store_u32(p + UTILITY_PARAMS_FONT_PRIORITY, 43);
  psp_store_u32(p + UTILITY_PARAMS_SOUND_PRIORITY, 41);
  psp_store_u32(p + SAVEDATA_PARAM_BLOCK_MODE, mode);
  psp_store_u32(p + SAVEDATA_PARAM_BLOCK_OVERWRITE, 1);
}

// a0..a2 of memset over the parameter record, and of savedata_param_copy into the service's area.
inline void clear_params_args() {
  kit::reg(R_A0) = params();
  kit::reg(R_A1) = 0;
  kit::reg(R_A2) = SAVEDATA_PARAM_BLOCK_BYTES;
}
inline void param_copy_args() {
  kit::reg(R_A0) = record() + SAVE_MANAGER_SAVEDATA_PARAMS;
  kit::reg(R_A1) = params();
}

}  // namespace game::install::work
