// How a load step brings one file into a buffer: a copy from the resident file cache when the
// cache holds the file, else an asynchronous read through the FileSystem, which the next step
// waits for. Macros, because the calls are guest calls of the body that uses them: ID, DEST and
// COUNT are expressions the body can evaluate again after each call (guest registers it keeps or
// frame words), and N is a one-digit number that keeps the calls' synthetic sites apart.
#pragma once

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game/eboot/sound_manager/sound_manager.h"
#include "game_records/eboot/file_cache.h"
#include "game_records/eboot/globals.h"

constexpr u32 WHOLE_FILE = 0xFFFFFFFF;       // byte count of a fetch or read: the whole file

// The FileSystem's virtual operation at `slot` of its table.
inline u32 file_system_operation(u32 slot) { return psp_load_u32(psp_load_u32(psp_load_u32(FILE_SYSTEM_PTR)) + slot); }

// Starts the asynchronous read of file ID into DEST (COUNT bytes, -1 the whole file) in read
// mode MODE.
#define SOUND_READ(N, ID, DEST, COUNT, MODE)                          \
  do {                                                                \
    kit::reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);                   \
    kit::reg(R_A1) = (ID);                                            \
    kit::reg(R_A2) = (DEST);                                          \
    kit::reg(R_A3) = (COUNT);                                         \
    kit::reg(R_T0) = (MODE);                                          \
    kit::reg(R_T1) = 0;                                               \
    kit::reg(R_T2) = 1;                                               \
    KIT_CALL_TO_NOADDR(N, file_system_operation(FILE_SYSTEM_VT_READ_REQUEST)); \
  } while (0)

// Copies file ID from the resident cache into DEST, or reads it there when the cache does not
// hold it. Uses the synthetic sites N1, N2 and N3.
#define SOUND_FETCH(N, ID, DEST, COUNT, MODE)                         \
  do {                                                                \
    kit::reg(R_A0) = psp_load_u32(FILE_CACHE_PTR);           \
    kit::reg(R_A1) = (ID);                                            \
    KIT_CALL_NOADDR(N##1, file_cache_find);                           \
    if (kit::reg(R_V0) != FILE_CACHE_NONE) {                          \
      kit::reg(R_A2) = kit::reg(R_V0);                                \
      kit::reg(R_A0) = psp_load_u32(FILE_CACHE_PTR);         \
      kit::reg(R_A1) = (DEST);                                        \
      kit::reg(R_A3) = (COUNT);                                       \
      KIT_CALL_NOADDR(N##2, file_cache_copy);                         \
    } else {                                                          \
      SOUND_READ(N##3, ID, DEST, COUNT, MODE);                        \
    }                                                                 \
  } while (0)
