// The ThreadManForUser system-clock conversions (sceKernelSysClock2US and its kin) and the
// dispatch-suspension answers; and the host wall clock in us. Handlers run on the CPU token
// holder; host_time_us may be called anywhere.
#pragma once

#include "host/core/types.h"

// Registers the clock conversions and the dispatch-suspension answers of ThreadManForUser.
void sys_clock_register();

// Host wall-clock us since the first call, which returns 0. Any thread.
u64 host_time_us();
// Tests: a clock whose value host_time_us returns as it is; null restores the host clock.
void host_time_set_clock(u64 (*now_us)());
