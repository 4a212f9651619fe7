// System memory: the user partition [0x08C00000, 0x0A000000) handed out in named blocks, to the
// game (sceKernelAllocPartitionMemory) and to the kernel (thread stacks, pools, the boot stack,
// the game's image), plus the firmware's sceKernelPrintf. Only the CPU token holder calls these.
#pragma once

#include "host/core/types.h"

constexpr u32 SYSMEM_USER_START = 0x08C00000;
constexpr u32 SYSMEM_USER_END = 0x0A000000;
constexpr int SYSMEM_MAX_BLOCKS = 512;

// Empties the block table, sets the user range and restarts uids at 0x10000.
void sysmem_reset();
// Registers the SysMemUserForUser functions.
void sysmem_register();

// A block of `size` bytes (rounded up to 256; 0 becomes 256) at the low or the high end of free
// memory, named "internal": its guest address, or 0 (and no message) when nothing fits.
u32 sysmem_alloc(u32 size, bool high_end);
// Places a block at exactly `address` when [address, address + size) lies inside the user range
// and is free; the name defaults to "reserved". The address, or 0 when the span is taken.
u32 sysmem_reserve_range(u32 address, u32 size, const char* name);
// Frees the in-use block that starts at `address`; no effect when there is none.
void sysmem_free_at(u32 address);
// The user range's size minus the sizes of all blocks (total free, not the largest gap).
u32 sysmem_free_size();

// The firmware functions, callable without the registry (tests).
void sceKernelAllocPartitionMemory();
void sceKernelFreePartitionMemory();
void sceKernelGetBlockHeadAddr();
void sceKernelMaxFreeMemSize();
void sceKernelPrintf();
