// ModuleMgrForUser: module ids, start, stop and unload answers, and loads that run no PRX code.
// Handlers run on the CPU token holder.
#pragma once

#include "host/core/types.h"

// Module ids start over from the first, as a run starts with them.
void module_mgr_reset();
void module_mgr_register();
