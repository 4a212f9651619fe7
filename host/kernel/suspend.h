// sceSuspendForUser: power locks (answered, nothing to hold off) and the volatile memory lock.
// Handlers run on the CPU token holder.
#pragma once

#include "host/core/types.h"

constexpr u32 KERR_VOLATILE_LOCKED = 0x802B0200;
constexpr u32 VOLATILE_MEM_ADDRESS = 0x08400000;
constexpr u32 VOLATILE_MEM_SIZE = 0x400000;

// Clears the volatile memory lock.
void suspend_reset();
void suspend_register();
