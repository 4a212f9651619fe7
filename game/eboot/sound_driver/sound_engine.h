// The sound engine's fixed state: the semaphore table in the game's data, the tick timer and the
// interrupt lock.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/command_queue.h"
#include "game_records/eboot/engine_intr_lock.h"
#include "game_records/eboot/engine_sema_entry.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/tick_timer.h"

// The attribute of every semaphore of the engine's table.
constexpr u32 ENGINE_SEMA_ATTRIBUTE = 0x100;

// The tick timer's period and the error lines of its failures.
constexpr u32 TICK_PERIOD_US = 16666;
constexpr u32 SOUND_TIMER_ERROR_LINES[] = {0x089b20b0, 0x089b20b8, 0x089b20c0};
constexpr u32 SOUND_ERROR_TIMER = 0x80000018;

// The command queue's error lines, error codes and the command codes it answers at once.
constexpr u32 SOUND_QUEUE_FULL_LINES[] = {0x089b20dc, 0x089b20e4, 0x089b20ec};
constexpr u32 SOUND_REQUEST_BAD_CODE_LINES[] = {0x089b2110, 0x089b2118};
constexpr u32 SOUND_ERROR_QUEUE_NUMBER = 0x80000019;
constexpr u32 SOUND_ERROR_QUEUE_FULL = 0x8000001A;
constexpr u32 SOUND_ERROR_QUEUE_EMPTY = 0x8000001B;
constexpr u32 SOUND_COMMAND_STATUS = 0x20000001;
constexpr u32 SOUND_COMMAND_COUNT = 0x20000002;
constexpr u32 SOUND_COMMAND_NONE = 0x30000000;
