// The ThreadManForUser system-clock conversions (sceKernelSysClock2US and its kin) and the
// dispatch-suspension answers. Handlers run on the CPU token holder.
#pragma once

#include "host/core/types.h"

// Registers the clock conversions and the dispatch-suspension answers of ThreadManForUser.
void sys_clock_register();

