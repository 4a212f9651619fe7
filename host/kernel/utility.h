// sceUtility: system parameters and module loading. Handlers run on the CPU token holder.
#pragma once

#include "host/core/types.h"

constexpr u32 KERR_SYSTEM_PARAM = 0x80110103;

void utility_register();
