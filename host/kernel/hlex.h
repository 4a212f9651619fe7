// The game-layer kernel services that start-up registers after the runtime's own modules, so
// their NIDs take precedence: VTimers, clock conversions, the instruction-cache invalidation that
// switches overlays, volatile memory, UMD and utility answers, the language settings, DMA copy,
// the real-time clock and module-loading stubs; and the tick hook of the interrupt service.
// Handlers and the tick run on the CPU token holder; host_time_us may be called anywhere.
#pragma once

#include "host/core/types.h"

constexpr u32 KERR_VOLATILE_LOCKED = 0x802B0200;
constexpr u32 KERR_DMAC_UNMAPPED = 0x80000023;
constexpr u32 KERR_SYSTEM_PARAM = 0x80110103;
constexpr u32 VOLATILE_MEM_ADDRESS = 0x08400000;
constexpr u32 VOLATILE_MEM_SIZE = 0x400000;

// Remembers the folder for overlay images without a translation (at most 511 characters; null
// or empty: none), clears the volatile lock, the overlay slot hashes and the VTimer table,
// registers the functions and installs hlex_tick as the interrupt service's tick hook.
void hlex_register(const char* overlay_folder);
// The tick hook: vtimer_tick, then the network layer's event delivery and frame-rate timing
// patch when it has installed them.
void hlex_tick();
// The network layer's parts of the tick (adhoc_deliver_events, fps_patch_game_timing); null
// leaves a part out.
void hlex_set_tick_extras(void (*deliver_events)(), void (*patch_timing)());

// Host wall-clock us since the first call, which returns 0. Any thread.
u64 host_time_us();
// Tests: a clock whose value host_time_us returns as it is; null restores the host clock.
void host_time_set_clock(u64 (*now_us)());
