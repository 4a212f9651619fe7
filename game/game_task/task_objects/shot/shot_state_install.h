// Installing a shot's next state: the constant record's three words go to the state (+120) only
// when one of them is set, so a null constant leaves the running state in place. Used inside a
// translated body that keeps the shot in register SHOT.
#pragma once

#include "game/game_task/task_objects/task_object.h"
#include "game/game_task/task_objects/task_object_access.h"
#include "game_records/eboot/task_object.h"

// Call N (without a site): vec3_bits_nonzero on RECORD, then the copy.
#define SHOT_INSTALL_STATE(N, SHOT, RECORD)                                                       \
  do {                                                                                            \
    kit::reg(R_A0) = (RECORD);                                                                    \
    KIT_CALL_NOADDR(N, eboot::vec3_bits_nonzero);                                                 \
    if (kit::reg(R_V0) != 0) task_object_copy_words(kit::reg(SHOT) + TASK_OBJECT_STATE, (RECORD), 3); \
  } while (0)
