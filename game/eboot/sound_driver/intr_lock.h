// The sound driver's one nested interrupt lock: a global depth and the state the first enter got
// from sceKernelCpuSuspendIntr. Every driver function repeats the same inline sequence, so it is
// written once here; the function using it has saved ra. N is the body's number for the firmware
// call, which has no site of its own in the tables.
#pragma once

#include "game/kit/prelude.h"

#include "game/eboot/sound_driver/sound_engine.h"

// old = depth; depth = old + 1; at 0 -> 1 the interrupts are suspended and their state kept.
#define SOUND_INTR_LOCK_ENTER(N)                                                     \
  do {                                                                               \
    psp_store_u32(ENGINE_INTR_LOCK + ENGINE_INTR_LOCK_DEPTH, psp_load_u32(ENGINE_INTR_LOCK + ENGINE_INTR_LOCK_DEPTH) + 1);               \
    if (psp_load_u32(ENGINE_INTR_LOCK + ENGINE_INTR_LOCK_DEPTH) == 1) {                                        \
      KIT_IMPORT_NOADDR(N, sceKernelCpuSuspendIntr);                                 \
      psp_store_u32(ENGINE_INTR_LOCK + ENGINE_INTR_LOCK_STATE, ::kit::reg(R_V0));                              \
    }                                                                                \
  } while (0)

// Nothing at depth 0; otherwise one level down, and at 1 -> 0 the kept state is resumed.
#define SOUND_INTR_LOCK_LEAVE(N)                                                     \
  do {                                                                               \
    if (psp_load_u32(ENGINE_INTR_LOCK + ENGINE_INTR_LOCK_DEPTH) != 0) {                                        \
      psp_store_u32(ENGINE_INTR_LOCK + ENGINE_INTR_LOCK_DEPTH, psp_load_u32(ENGINE_INTR_LOCK + ENGINE_INTR_LOCK_DEPTH) - 1);             \
      if (psp_load_u32(ENGINE_INTR_LOCK + ENGINE_INTR_LOCK_DEPTH) == 0) {                                      \
        ::kit::reg(R_A0) = psp_load_u32(ENGINE_INTR_LOCK + ENGINE_INTR_LOCK_STATE);                            \
        KIT_IMPORT_NOADDR(N, sceKernelCpuResumeIntr);                                \
      }                                                                              \
    }                                                                                \
  } while (0)
