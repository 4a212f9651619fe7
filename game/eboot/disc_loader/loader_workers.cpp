// Forced finish of the loader's worker jobs (a worker with a posted job is killed, its job marked
// done and the thread started again from its entry) and the disc loader's virtual destructor.
#include "game/kit/prelude.h"

#include <cstdio>

#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"

namespace game::eboot {

using kit::reg;

namespace {

constexpr u32 JOB_POSTED = 0x01;
constexpr u32 JOB_DONE = 0x10;
constexpr u32 UNKNOWN_THREAD = 0x80020197;  // also the answer while the killed thread winds down
constexpr u32 RESTART_TRIES = 1000;
constexpr u32 RESTART_DELAY_US = 1000;


}  // namespace

// The four steps that finish one worker's posted job: terminate, clear bit 0, set the done bit,
// start again with the loader object (s0) as the 4-byte argument in the frame word `arg`. The
// firmware refuses to start a thread whose killed host thread has not wound down yet, so the
// start is retried every millisecond for up to a second; the try count lives in frame word +0.
// The calls without a site are numbered N0..N4.
#define LOADER_WORKER_RESTART(FLAG, THREAD, ARG, N)                              \
  do {                                                                          \
    reg(R_A0) = psp_load_u32(reg(R_S0) + (THREAD));                             \
    KIT_IMPORT_NOADDR(N##0, sceKernelTerminateThread);                           \
    reg(R_A0) = psp_load_u32(reg(R_S0) + (FLAG));                               \
    reg(R_A1) = ~JOB_POSTED;                                                    \
    KIT_IMPORT_NOADDR(N##1, sceKernelClearEventFlag);                        \
    reg(R_A0) = psp_load_u32(reg(R_S0) + (FLAG));                               \
    reg(R_A1) = JOB_DONE;                                                       \
    KIT_IMPORT_NOADDR(N##2, sceKernelSetEventFlag);                          \
    psp_store_u32(reg(R_SP) + (ARG), reg(R_S0));                                \
    psp_store_u32(reg(R_SP) + 0, 0);                                            \
    for (;;) {                                                                  \
      reg(R_A0) = psp_load_u32(reg(R_S0) + (THREAD));                           \
      reg(R_A1) = 4;                                                            \
      reg(R_A2) = reg(R_SP) + (ARG);                                            \
      KIT_IMPORT_NOADDR(N##3, sceKernelStartThread);                         \
      if (reg(R_V0) != UNKNOWN_THREAD) break;                                   \
      if (psp_load_u32(reg(R_SP) + 0) >= RESTART_TRIES) {                       \
        std::fprintf(stderr, "disc loader: worker thread %d could not be restarted (0x%08X)\n", \
                     static_cast<int>(psp_load_u32(reg(R_S0) + (THREAD))), reg(R_V0));        \
        break;                                                                  \
      }                                                                         \
      psp_store_u32(reg(R_SP) + 0, psp_load_u32(reg(R_SP) + 0) + 1);            \
      reg(R_A0) = RESTART_DELAY_US;                                             \
      KIT_IMPORT_NOADDR(N##4, sceKernelDelayThread);                         \
    }                                                                           \
  } while (0)

// 0x0884eb00 loader_workers_restart: a0 FileSystem. Restarts the copy worker when it has a posted
// job, and the de-scramble worker when it has one for a chunk bound for 0x08400000-0x08800000.
// Frame of 32: try count +0, s0 (the object) +16, ra +20, thread arguments +24 and +28.
KIT_BODY(loader_workers_restart) {
  KIT_BEGIN(loader_workers_restart);
  kit::frame_open(32);
  kit::save(R_S0, 16);
  kit::save(R_RA, 20);
  reg(R_S0) = reg(R_A0);
  reg(R_A0) = psp_load_u32(reg(R_S0) + FILE_SYSTEM_COPY_EVENT_FLAG);
  reg(R_A1) = JOB_POSTED;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_IMPORT_NOADDR(1, sceKernelPollEventFlag);
  if (reg(R_V0) == 0) LOADER_WORKER_RESTART(FILE_SYSTEM_COPY_EVENT_FLAG, FILE_SYSTEM_COPY_THREAD_ID, 28, 2);
  reg(R_A0) = psp_load_u32(reg(R_S0) + FILE_SYSTEM_DESCRAMBLE_EVENT_FLAG);
  reg(R_A1) = JOB_POSTED;
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  KIT_IMPORT_NOADDR(7, sceKernelPollEventFlag);
  if (reg(R_V0) == 0) {
    {
      const u32 request = psp_load_u32(reg(R_S0) + FILE_SYSTEM_CURRENT_REQUEST);
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = psp_load_u32(request + LOADER_REQUEST_BUFFER) + psp_load_u32(request + LOADER_REQUEST_CHUNK_OFFSET);
      reg(R_A2) = psp_load_u32(request + LOADER_REQUEST_CHUNK_SIZE);
    }
    KIT_CALL_NOADDR(13, range_in_volatile_memory);
    if (reg(R_V0) != 0) {
      LOADER_WORKER_RESTART(FILE_SYSTEM_DESCRAMBLE_EVENT_FLAG, FILE_SYSTEM_DESCRAMBLE_THREAD_ID, 24, 8);
    }
  }
  kit::restore(R_S0, 16);
  kit::restore(R_RA, 20);
  kit::frame_close(32);
  KIT_RETURN();
  KIT_END();
}

#undef LOADER_WORKER_RESTART

// 0x0884f878 loader_destroy: a0 object, a1 deletion flag (its halfword, signed, > 0 frees);
// v0 = a0. Resets the table pointer through DiscLoader to LoaderBase. Frame of 16: s0 +0, ra +4.
KIT_BODY(loader_destroy) {
  KIT_BEGIN(loader_destroy);
  reg(R_V0) = 0;
  if (reg(R_A0) == 0) KIT_RETURN();
  kit::frame_open(16);
  kit::save(R_S0, 0);
  kit::save(R_RA, 4);
  reg(R_S0) = reg(R_A0);
  psp_store_u32(reg(R_S0), DISC_LOADER_VTABLE);
  psp_store_u32(reg(R_S0), LOADER_BASE_VTABLE);
  if (static_cast<s32>(kit::sext16(reg(R_A1))) > 0) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(1, operator_delete);
  }
  reg(R_V0) = reg(R_S0);
  kit::restore(R_S0, 0);
  kit::restore(R_RA, 4);
  kit::frame_close(16);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::eboot
