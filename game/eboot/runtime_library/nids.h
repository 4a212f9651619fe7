// Firmware NIDs the library's tests fake, from the game's import table.
#pragma once

#include "game/kit/prelude.h"

namespace rtl_test::nid {

// Binds short compile-time names to the numbers that identify firmware calls for standard streams
// and file I/O, partition memory, interrupt control, and thread, module and game shutdown. Apart
// from one literal, each value is read from the nid member of a game::imports entry, so it follows
// that table when it changes, and an entry that disappears stops the build instead of leaving a
// stale number. The constants hold no state.
constexpr u32 STDIN = game::imports::sceKernelStdin::nid;
constexpr u32 STDOUT = game::imports::sceKernelStdout::nid;
constexpr u32 STDERR = game::imports::sceKernelStderr::nid;
constexpr u32 IO_OPEN = game::imports::sceIoOpen::nid;
constexpr u32 IO_READ = game::imports::sceIoRead::nid;
constexpr u32 IO_WRITE = game::imports::sceIoWrite::nid;
constexpr u32 IO_CLOSE = game::imports::sceIoClose::nid;
constexpr u32 IO_LSEEK = game::imports::sceIoLseek::nid;
constexpr u32 ALLOC_PARTITION = game::imports::sceKernelAllocPartitionMemory::nid;
constexpr u32 BLOCK_HEAD = game::imports::sceKernelGetBlockHeadAddr::nid;
constexpr u32 FREE_PARTITION = game::imports::sceKernelFreePartitionMemory::nid;
constexpr u32 REGISTER_SUBINTR = game::imports::sceKernelRegisterSubIntrHandler::nid;
constexpr u32 ENABLE_SUBINTR = game::imports::sceKernelEnableSubIntr::nid;
constexpr u32 RELEASE_SUBINTR = game::imports::sceKernelReleaseSubIntrHandler::nid;
constexpr u32 SUSPEND = game::imports::sceKernelCpuSuspendIntr::nid;
constexpr u32 RESUME = game::imports::sceKernelCpuResumeIntr::nid;
constexpr u32 PRINTF = game::imports::sceKernelPrintf::nid;
constexpr u32 EXIT_THREAD = game::imports::sceKernelExitThread::nid;
constexpr u32 GET_MODULE_ID = game::imports::sceKernelGetModuleId::nid;
constexpr u32 STOP_MODULE = game::imports::sceKernelStopModule::nid;
constexpr u32 UNLOAD_MODULE = game::imports::sceKernelUnloadModule::nid;
// Written out rather than read from game::imports, so a change to that table does not reach it.
constexpr u32 EXIT_PROGRAM = 0x8f2df740;
constexpr u32 EXIT_GAME = game::imports::sceKernelExitGame::nid;
constexpr u32 SLEEP_THREAD = game::imports::sceKernelSleepThread::nid;

}  // namespace rtl_test::nid
