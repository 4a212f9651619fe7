// The file cache's arena in the firmware's volatile memory: its lock and unlock, the power-event
// handlers that give it up before standby or suspend and want it again after a resume, the
// request of a stage's files into the arena slots and the test whether the cache may be used.
#include "game/kit/prelude.h"

#include "game_records/eboot/file_cache.h"
#include "game_records/eboot/file_cache_entry.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 POWER_STANDBY = 1;
constexpr u32 POWER_SUSPENDING = 2;
constexpr u32 POWER_RESUME_COMPLETED = 4;

// The stage's files: two computed ids and three from tables (the first in the game_sub
// overlay's data, which must be loaded).
constexpr u32 STAGE_MAIN_FILE_BASE = 5808;
constexpr u32 STAGE_SECOND_FILE_BASE = 5542;

void reset_arena(u32 cache) {
  psp_store_u32(cache + FILE_CACHE_POOL_REMAINING, psp_load_u32(cache + FILE_CACHE_POOL_SIZE));
  psp_store_u32(cache + FILE_CACHE_POOL_CURSOR, psp_load_u32(cache + FILE_CACHE_POOL_BASE));
}

}  // namespace

// 0x088de4bc file_cache_arena_lock: a0 the FileCache; v0 = 1 when the volatile memory was
// locked, else 0. The arena becomes the region (size 0 on a firmware error); the held byte is
// the caller's. s0 the cache across the call.
KIT_ENTRIES(file_cache_arena_lock);
KIT_BODY(file_cache_arena_lock) {
  KIT_BEGIN(file_cache_arena_lock);
  kit::frame_open(16);
  kit::save(R_S0, 0);
  kit::save(R_RA, 4);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(reg(R_S0) + FILE_CACHE_POOL_SIZE, 0);
  psp_store_u32(reg(R_S0) + FILE_CACHE_POOL_BASE, 0);
  reg(R_A0) = 0;
  reg(R_A1) = reg(R_S0) + FILE_CACHE_POOL_BASE;
  reg(R_A2) = reg(R_S0) + FILE_CACHE_POOL_SIZE;
  KIT_IMPORT_NOADDR(1, sceKernelVolatileMemLock);
  if (kit::as_signed(reg(R_V0)) < 0) psp_store_u32(reg(R_S0) + FILE_CACHE_POOL_SIZE, 0);
  psp_store_u32(reg(R_S0) + FILE_CACHE_POOL_CURSOR, psp_load_u32(reg(R_S0) + FILE_CACHE_POOL_BASE));
  psp_store_u32(reg(R_S0) + FILE_CACHE_POOL_REMAINING, psp_load_u32(reg(R_S0) + FILE_CACHE_POOL_SIZE));
  reg(R_V0) = reg(R_V0) == 0 ? 1 : 0;
  kit::restore(R_S0, 0);
  kit::restore(R_RA, 4);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x088de520 file_cache_arena_unlock: a0 the FileCache; v0 = what sceKernelVolatileMemUnlock
// returns. The arena is left empty. s0 the cache across the call.
KIT_ENTRIES(file_cache_arena_unlock);
KIT_BODY(file_cache_arena_unlock) {
  KIT_BEGIN(file_cache_arena_unlock);
  kit::frame_open(16);
  kit::save(R_S0, 0);
  kit::save(R_RA, 4);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = 0;
  KIT_IMPORT_NOADDR(1, sceKernelVolatileMemUnlock);
  psp_store_u32(reg(R_S0) + FILE_CACHE_POOL_SIZE, 0);
  psp_store_u32(reg(R_S0) + FILE_CACHE_POOL_BASE, 0);
  psp_store_u32(reg(R_S0) + FILE_CACHE_POOL_CURSOR, 0);
  psp_store_u32(reg(R_S0) + FILE_CACHE_POOL_REMAINING, psp_load_u32(reg(R_S0) + FILE_CACHE_POOL_SIZE));
  kit::restore(R_S0, 0);
  kit::restore(R_RA, 4);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x088de560 file_cache_suspend_handler: a1 the power event, a2 the FileCache; v0 = 0. Standby
// and suspend stop wanting the arena and, when it is held, give it back with thread dispatch
// suspended: the loader's read stopped first, the arena reset, no arena slot counted as loaded.
// s0 the cache, s1 the suspend's value, s2 the slot of the loop at 0x088de5e8 across the calls.
KIT_ENTRIES(file_cache_suspend_handler, inner(0x088de5e8), inner(0x088de68c));
KIT_BODY(file_cache_suspend_handler) {
  KIT_BEGIN(file_cache_suspend_handler);
  kit::frame_open(16);
  kit::save(R_S0, 0);
  kit::save(R_S1, 4);
  kit::save(R_S2, 8);
  kit::save(R_RA, 12);
  reg(R_S0) = reg(R_A2);
  if (reg(R_A1) != POWER_STANDBY && reg(R_A1) != POWER_SUSPENDING) goto done;
  reg(R_T0) = psp_load_u32(GAME_STATE_PTR) + GAME_STATE_POWER_FLAGS;
  psp_store_u8(reg(R_T0), psp_load_u8(reg(R_T0)) | 1);
  psp_store_u8(reg(R_S0) + FILE_CACHE_POOL_ALLOWED, 0);
  if (psp_load_u8(reg(R_S0) + FILE_CACHE_POOL_HELD) == 0) goto done;
  reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
  KIT_CALL_NOADDR(1, loader_workers_restart);
  KIT_IMPORT_NOADDR(2, sceKernelSuspendDispatchThread);
  reg(R_S1) = reg(R_V0);
  psp_store_u8(reg(R_S0) + FILE_CACHE_POOL_HELD, 0);
  reset_arena(reg(R_S0));
  reg(R_S2) = FILE_CACHE_FIRST_POOL_ENTRY;
  KIT_LABEL(0x088de5e8);  // the arena slots lose their loaded bit
  while (reg(R_S2) <= FILE_CACHE_LAST_POOL_ENTRY) {
    reg(R_T0) = reg(R_S0) + reg(R_S2) * FILE_CACHE_ENTRY_SIZE + FILE_CACHE_ENTRY_FLAGS;
    psp_store_u16(reg(R_T0), psp_load_u16(reg(R_T0)) & ~FILE_CACHE_ENTRY_LOADED);
    reg(R_S2) += 1;
  }
  reg(R_A0) = psp_load_u32(FILE_SYSTEM_PTR);
  reg(R_A1) = 1;
  KIT_CALL_NOADDR(3, request_queue_cancel_key);
  reg(R_A0) = reg(R_S0);
  KIT_CALL_NOADDR(4, file_cache_arena_unlock);
  reg(R_A0) = reg(R_S1);
  KIT_IMPORT_NOADDR(5, sceKernelResumeDispatchThread);
done:
  KIT_LABEL(0x088de68c);  // the exit
  reg(R_V0) = 0;
  kit::restore(R_S0, 0);
  kit::restore(R_S1, 4);
  kit::restore(R_S2, 8);
  kit::restore(R_RA, 12);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x088de6a0 file_cache_resume_handler: a1 the power event, a2 the FileCache; v0 = 0. A
// completed resume wants the arena again and marks the GameState resumed.
KIT_BODY(file_cache_resume_handler) {
  KIT_ENTER(file_cache_resume_handler);
  if (reg(R_A1) == POWER_RESUME_COMPLETED) {
    reg(R_T0) = psp_load_u32(GAME_STATE_PTR);
    psp_store_u8(reg(R_T0) + GAME_STATE_POWER_FLAGS, psp_load_u8(reg(R_T0) + GAME_STATE_POWER_FLAGS) & 0xF0);
    psp_store_u8(reg(R_T0) + GAME_STATE_RESUMED, 1);
    psp_store_u8(reg(R_A2) + FILE_CACHE_POOL_ALLOWED, 1);
  }
  reg(R_V0) = 0;
  KIT_RETURN();
}

// A whole-file request of FILE into SLOT of the cache in s0.
#define LOAD_FILE(N, SLOT, FILE) \
  reg(R_A0) = reg(R_S0);         \
  reg(R_A1) = (SLOT);            \
  reg(R_A2) = (FILE);            \
  reg(R_A3) = 0;                 \
  KIT_CALL_NOADDR(N, file_entry_load)

// 0x088de6ec stage_files_request: a0 the FileCache, a1 the stage number (its low 16 bits index
// the tables). Starts the reads of the stage's five files and its extra groups; v0 = what the
// last request left. s0 the cache, s1 the stage number across the calls.
KIT_ENTRIES(stage_files_request);
KIT_BODY(stage_files_request) {
  KIT_BEGIN(stage_files_request);
  kit::frame_open(16);
  kit::save(R_S0, 0);
  kit::save(R_S1, 4);
  kit::save(R_RA, 8);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  LOAD_FILE(1, 21, (reg(R_S1) + STAGE_MAIN_FILE_BASE) & 0xFFFF);
  LOAD_FILE(2, 41, (reg(R_S1) + STAGE_SECOND_FILE_BASE) & 0xFFFF);
  reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
  reg(R_A1) = reg(R_S1);
  KIT_CALL_NOADDR(3, area_resources_assign);
  LOAD_FILE(4, 38, psp_load_u16(AREA_MUSIC_TABLE + 4 * (reg(R_S1) & 0xFFFF)));
  LOAD_FILE(5, 39, psp_load_u16(STAGE_FILE_TABLE_B + 4 * (reg(R_S1) & 0xFFFF)));
  LOAD_FILE(6, 40, psp_load_u16(STAGE_FILE_TABLE_B + 2 + 4 * (reg(R_S1) & 0xFFFF)));
  kit::restore(R_S0, 0);
  kit::restore(R_S1, 4);
  kit::restore(R_RA, 8);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

// 0x088de7c8 file_cache_allowed_test: v0 = 1 when the GameState's cache switch is on and its
// block byte clear, else 0 (a0 not read).
KIT_BODY(file_cache_allowed_test) {
  KIT_ENTER(file_cache_allowed_test);
  reg(R_V1) = psp_load_u32(GAME_STATE_PTR);
  reg(R_V0) = psp_load_u8(reg(R_V1) + GAME_STATE_CACHE_SWITCH) != 0 &&
                      psp_load_u8(reg(R_V1) + GAME_STATE_MESSAGE_VARIANT) == 0
                  ? 1
                  : 0;
  KIT_RETURN();
}

}  // namespace game::eboot
