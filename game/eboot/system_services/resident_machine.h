// ResidentMachine: the base of the resident scene machines (the screen fade, the faded overlay
// load, the overlay-loading machine), a GameProcess whose handler record (GAME_PROCESS_HANDLER)
// its derived machines set up.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/game_process.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/resident_machine.h"

// A derived machine's constructor copies its member-function record into obj + 4 when one of
// the record's three words is non-zero, through a 12-byte buffer at sp + 20 of its 32-byte
// frame; s0 is the object. Used inside a translated body (it makes a call numbered N).
#define RESIDENT_MACHINE_COPY_MEMBER_RECORD(N, RECORD)                                              \
  do {                                                                                              \
    for (u32 i = 0; i < 3; ++i) psp_store_u32(reg(R_SP) + 20 + 4 * i, psp_load_u32((RECORD) + 4 * i)); \
    reg(R_A0) = reg(R_SP) + 20;                                                                     \
    KIT_CALL_NOADDR(N, vec3_bits_nonzero);                                                          \
    if (reg(R_V0) != 0) {                                                                           \
      for (u32 i = 0; i < 3; ++i) {                                                                 \
        psp_store_u32(reg(R_S0) + GAME_PROCESS_HANDLER + 4 * i, psp_load_u32(reg(R_SP) + 20 + 4 * i)); \
      }                                                                                             \
    }                                                                                               \
  } while (0)
