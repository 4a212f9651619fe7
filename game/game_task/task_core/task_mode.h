// Installing a 12-byte MemberFunctionPointer record: its three words copied to a slot of the
// calling body's frame and, unless all three are zero, to the three words at DEST. A mode change
// of the task does that for the task's mode and starts the step at 0 either way. N numbers the
// call within the calling body.
#pragma once

#include "game/game_task/task_core/game_task.h"

#define MEMBER_RECORD_INSTALL(N, DEST, RECORD, SLOT)                                                      \
  do {                                                                                                    \
    for (u32 kit_i = 0; kit_i < 3; ++kit_i)                                                               \
      psp_store_u32(::kit::reg(R_SP) + (SLOT) + 4 * kit_i, psp_load_u32((RECORD) + 4 * kit_i));           \
    ::kit::reg(R_A0) = ::kit::reg(R_SP) + (SLOT);                                                         \
    KIT_CALL_NOADDR(N, ::game::eboot::vec3_bits_nonzero);                                                 \
    if (::kit::reg(R_V0) != 0) {                                                                          \
      for (u32 kit_i = 0; kit_i < 3; ++kit_i)                                                             \
        psp_store_u32((DEST) + 4 * kit_i, psp_load_u32(::kit::reg(R_SP) + (SLOT) + 4 * kit_i));           \
    }                                                                                                     \
  } while (0)

#define TASK_MODE_CHANGE(N, TASK, RECORD, SLOT)                              \
  do {                                                                       \
    MEMBER_RECORD_INSTALL(N, (TASK) + GAME_TASK_MODE, RECORD, SLOT);         \
    psp_store_u32((TASK) + GAME_TASK_STEP, 0);                               \
  } while (0)
