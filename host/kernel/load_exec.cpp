// LoadExecForUser: the game's exit request. Only the CPU token holder runs the handlers; the exit
// flag may be read anywhere.
#include "host/kernel/load_exec.h"

#include <atomic>
#include <cstdio>

#include "host/core/diag.h"
#include "host/core/hle/firmware_imports.h"
#include "host/core/hle/hle_args.h"
#include "host/kernel/threads.h"

namespace {

std::atomic<bool> s_exit_requested{false};

// void sceKernelExitGame(): the calling thread goes on; the main wait loop, which the boot thread
// parks in, is woken to end the run
void sceKernelExitGame() {
  s_exit_requested.store(true, std::memory_order_relaxed);
  thread_wake(thread_boot());
  diag_print("kernel", diag_level::warning, "tarrow: the game called sceKernelExitGame\n");
  set_v0(0);
}

const hle_function FUNCTIONS[] = {
    {firmware::sceKernelExitGame, sceKernelExitGame},
    {firmware::sceKernelRegisterExitCallback, hle_return_zero},
};

}  // namespace

void load_exec_reset() { s_exit_requested.store(false, std::memory_order_relaxed); }

void load_exec_register() { hle_register_functions(FUNCTIONS); }

bool exit_requested() { return s_exit_requested.load(std::memory_order_relaxed); }
