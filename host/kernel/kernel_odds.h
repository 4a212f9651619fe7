// The kernel's small services, registered together: interrupt suspension, the cache and libc
// time functions, standard handles, power-lock and module manager stubs, the game's exit request,
// a default controller read (replaced at start-up by the controller front end) and the sceAudio
// output channels. Handlers run on the CPU token holder; the exit flag may be read anywhere.
#pragma once

#include "host/core/types.h"

constexpr u32 CTRL_RECORD_BYTES = 16;
// The firmware's controller buffer holds at most 64 records.
constexpr u32 KMISC_CTRL_MAX_RECORDS = 64;

// Clears the audio channels, their deadlines, the exit flag and the controller's sample counter;
// the analog stick rests at 128, 128.
void kmisc_init();
// Registers the Kernel_Library, UtilsForUser, StdioForUser, sceSuspendForUser, LoadExecForUser,
// ModuleMgrForUser, sceCtrl and sceAudio functions.
void kmisc_register();
// Set once the game called sceKernelExitGame; any thread may ask.
bool exit_requested();
