// Kernel_Library: sceKernelCpuSuspendIntr and sceKernelCpuResumeIntr of the interrupt service.
// Handlers run on the CPU token holder.
#pragma once

#include "host/core/types.h"

void kernel_library_register();
