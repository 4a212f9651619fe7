// The sound engine's fixed state: the semaphore table in the game's data, the tick timer and the
// interrupt lock.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"

// EngineSemaTable: 11 entries of 16 bytes in the game's data.
constexpr u32 ENGINE_SEMA_COUNT = 11;
constexpr u32 ENGINE_SEMA_NAME = 0;     // u32 name address, 0 = no semaphore
constexpr u32 ENGINE_SEMA_INITIAL = 4;  // u32
constexpr u32 ENGINE_SEMA_MAXIMUM = 8;  // u32
constexpr u32 ENGINE_SEMA_ID = 12;      // u32 the firmware's result
constexpr u32 ENGINE_SEMA_SIZE = 16;
constexpr u32 ENGINE_SEMA_ATTRIBUTE = 0x100;

// TickTimer (12 bytes).
constexpr u32 TICK_TIMER_ID = 0;      // u32, negative when the creation failed
constexpr u32 TICK_TIMER_PERIOD = 4;  // u32 microseconds
constexpr u32 TICK_TIMER_COUNT = 8;   // u32 firings
constexpr u32 TICK_PERIOD_US = 16666;
constexpr u32 TICK_TIMER_ERROR_LINES[] = {0x089b20b0, 0x089b20b8, 0x089b20c0};
constexpr u32 SOUND_ERROR_TIMER = 0x80000018;

// EngineIntrLock (8 bytes).
constexpr u32 ENGINE_INTR_LOCK_DEPTH = 0;  // u32 holders inside
constexpr u32 ENGINE_INTR_LOCK_STATE = 4;  // u32 the outermost holder's suspend result

// CommandQueue (20 bytes): a ring of 64 messages of 64 bytes.
constexpr u32 COMMAND_QUEUE_WRITE = 0;     // u32 slot the next message fills
constexpr u32 COMMAND_QUEUE_READ = 4;      // u32 slot of the oldest message
constexpr u32 COMMAND_QUEUE_COUNT = 8;     // u32
constexpr u32 COMMAND_QUEUE_CAPACITY = 12; // u32, 64
constexpr u32 COMMAND_QUEUE_BUFFER = 16;   // u32 address of the slots
constexpr u32 COMMAND_SLOTS = 64;
constexpr u32 COMMAND_SIZE = 64;
constexpr u32 COMMAND_QUEUE_FULL_LINES[] = {0x089b20dc, 0x089b20e4, 0x089b20ec};
constexpr u32 SOUND_REQUEST_BAD_CODE_LINES[] = {0x089b2110, 0x089b2118};
constexpr u32 SOUND_ERROR_QUEUE_NUMBER = 0x80000019;
constexpr u32 SOUND_ERROR_QUEUE_FULL = 0x8000001A;
constexpr u32 SOUND_ERROR_QUEUE_EMPTY = 0x8000001B;
constexpr u32 SOUND_COMMAND_STATUS = 0x20000001;
constexpr u32 SOUND_COMMAND_COUNT = 0x20000002;
constexpr u32 SOUND_COMMAND_NONE = 0x30000000;
