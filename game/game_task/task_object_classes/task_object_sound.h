// The positioned sound that the task-object classes request at an object's own position: the
// object's source tag, bank 1, mode 0, the object's +64 and three zero stack words. Include
// after the kit headers in a source of namespace game::game_task; the body's frame keeps sp +0
// .. +11 for the stack words. Game thread only.
#pragma once

#include "game/kit/prelude.h"

#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"

// Sound ID at the position of the object held in OBJECT_REG with level LEVEL (calls N1, N2).
#define TASK_OBJECT_SOUND_AT(N, OBJECT_REG, ID, LEVEL)                   \
  do {                                                                   \
    kit::reg(R_A0) = kit::reg(OBJECT_REG);                               \
    KIT_CALL_NOADDR(N##1, task_object_sound_tag);                        \
    kit::reg(R_T0) = kit::reg(R_V0);                                     \
    kit::reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);                    \
    kit::reg(R_A1) = 1;                                                  \
    kit::reg(R_A2) = (ID);                                               \
    kit::reg(R_A3) = 0;                                                  \
    kit::reg(R_T1) = 0;                                                  \
    kit::reg(R_T2) = kit::reg(OBJECT_REG) + TASK_OBJECT_POSITION;        \
    kit::reg(R_T3) = (LEVEL);                                            \
    psp_store_u32(kit::reg(R_SP), 0);                                    \
    psp_store_u32(kit::reg(R_SP) + 4, 0);                                \
    psp_store_u32(kit::reg(R_SP) + 8, 0);                                \
    KIT_CALL_NOADDR(N##2, eboot::sound_effect_request_at);               \
  } while (0)
