// StdioForUser: the standard handles. Only the CPU token holder runs the handlers.
#include "host/kernel/stdio.h"

#include "host/core/hle/firmware_imports.h"
#include "host/core/hle/hle_args.h"

namespace {

// int sceKernelStdout() -> 1; int sceKernelStderr() -> 2 (sceKernelStdin answers 0)
void sceKernelStdout() { set_v0(1); }
void sceKernelStderr() { set_v0(2); }

const hle_function FUNCTIONS[] = {
    {firmware::sceKernelStdin, hle_return_zero},
    {firmware::sceKernelStdout, sceKernelStdout},
    {firmware::sceKernelStderr, sceKernelStderr},
};

}  // namespace

void stdio_register() { hle_register_functions(FUNCTIONS); }
