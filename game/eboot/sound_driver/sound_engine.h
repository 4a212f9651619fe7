// The sound engine's fixed state: the semaphore table in the game's data, the tick timer and the
// interrupt lock.
#pragma once

#include "host/core/types.h"

// EngineSemaTable: 11 entries of 16 bytes in the game's data.
constexpr u32 ENGINE_SEMAS = 0x089b1ff0;
constexpr u32 ENGINE_SEMA_COUNT = 11;
constexpr u32 ENGINE_SEMA_NAME = 0;     // u32 name address, 0 = no semaphore
constexpr u32 ENGINE_SEMA_INITIAL = 4;  // u32
constexpr u32 ENGINE_SEMA_MAXIMUM = 8;  // u32
constexpr u32 ENGINE_SEMA_ID = 12;      // u32 the firmware's result
constexpr u32 ENGINE_SEMA_SIZE = 16;
constexpr u32 ENGINE_SEMA_ATTRIBUTE = 0x100;

// TickTimer (12 bytes).
constexpr u32 TICK_TIMER = 0x09a0b5b0;
constexpr u32 TICK_TIMER_ID = 0;      // u32, negative when the creation failed
constexpr u32 TICK_TIMER_PERIOD = 4;  // u32 microseconds
constexpr u32 TICK_TIMER_COUNT = 8;   // u32 firings
constexpr u32 TICK_PERIOD_US = 16666;
constexpr u32 TICK_TIMER_NAME = 0x089b20a0;
constexpr u32 TICK_TIMER_ERROR_LINES[] = {0x089b20b0, 0x089b20b8, 0x089b20c0};
constexpr u32 SOUND_ERROR_TIMER = 0x80000018;

// EngineIntrLock (8 bytes).
constexpr u32 ENGINE_INTR_LOCK = 0x09a0b564;
constexpr u32 ENGINE_INTR_LOCK_DEPTH = 0;  // u32 holders inside
constexpr u32 ENGINE_INTR_LOCK_STATE = 4;  // u32 the outermost holder's suspend result
