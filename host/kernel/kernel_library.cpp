// Kernel_Library: interrupt suspension, served by the interrupt service. Only the CPU token holder
// runs the handlers.
#include "host/kernel/kernel_library.h"

#include "host/core/hle/firmware_imports.h"
#include "host/core/hle/hle_args.h"
#include "host/kernel/interrupts.h"

namespace {

const hle_function FUNCTIONS[] = {
    {firmware::sceKernelCpuSuspendIntr, sceKernelCpuSuspendIntr},
    {firmware::sceKernelCpuResumeIntr, sceKernelCpuResumeIntr},
};

}  // namespace

void kernel_library_register() { hle_register_functions(FUNCTIONS); }
