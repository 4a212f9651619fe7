// Steps the carried and placed task objects share: their sound request at the object's position
// (their initialisers link as the record objects do: record_object_link.h). Game thread only.
#pragma once

#include "game/kit/prelude.h"

#include "game/game_task/task_object_classes/record_object_link.h"
#include "game_records/eboot/globals.h"
#include "game/game_task/task_objects/task_object.h"
#include "game_records/eboot/task_object.h"
#include "game_records/game_task/task_object_manager.h"
#include "kit_gen/eboot.h"

// sound_effect_request_at(the SoundManager; bank 1; EFFECT; 0; TAG; 0; the position of the
// object in s0; 1) with the three stack words of the caller's frame (+0, +4, +8) zero.
#define CARRIED_PLACED_SOUND(N, EFFECT, TAG)                                                  \
  do {                                                                                        \
    kit::reg(R_T0) = (TAG);                                                                   \
    kit::reg(R_A0) = psp_load_u32(SOUND_MANAGER_PTR);                                         \
    kit::reg(R_A1) = 1;                                                                       \
    kit::reg(R_A2) = (EFFECT);                                                                \
    kit::reg(R_A3) = 0;                                                                       \
    kit::reg(R_T1) = 0;                                                                       \
    kit::reg(R_T2) = kit::add(kit::reg(R_S0), TASK_OBJECT_POSITION);                          \
    kit::reg(R_T3) = 1;                                                                       \
    for (u32 w = 0; w < 12; w += 4) psp_store_u32(kit::add(kit::reg(R_SP), w), 0);            \
    KIT_CALL_NOADDR(N, eboot::sound_effect_request_at);                                       \
  } while (0)
