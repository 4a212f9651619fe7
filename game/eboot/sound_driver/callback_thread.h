// The sound driver's periodic callback thread: it wakes on entry 0 of the sound semaphore table
// and runs the registered handler with a running count.
#pragma once

#include "game/kit/prelude.h"
#include "game_records/eboot/globals.h"

constexpr u32 CALLBACK_THREAD_CONTROL_THREAD_ID = 0;   // s32
constexpr u32 CALLBACK_THREAD_CONTROL_COUNT = 4;       // u32 wake-ups handled
constexpr u32 CALLBACK_THREAD_CONTROL_HANDLER = 8;     // u32 guest code address, 0 = none
