// The firmware module sceDisplay: which guest framebuffer the game shows, the present hand-off to
// the current renderer, vblank waits, frame statistics and the PPM frame writer. Handlers run on
// the CPU token holder; the readers below may run on any thread (the window's, a run report's)
// and see the values of one whole frame-buffer switch.
#pragma once

#include "host/core/types.h"

constexpr int DISPLAY_WIDTH = 480;
constexpr int DISPLAY_HEIGHT = 272;

void display_init();
void display_register();

// Copies the current values to the non-null out-arguments.
void display_get_framebuf(u32* address, u32* stride, u32* format);
// Frames presented since display_init (a running total: a rate takes the difference of two
// reads) and the longest interval between presents (µs) since the last read; reading the
// interval resets it.
void display_frame_stats(u64* frames, u64* longest_us);
u64 display_vblank_wait_count();
// Writes the visible frame as a binary PPM of 480 x 272: 0, -1 when no framebuffer was set yet,
// -2 when the file cannot be written (said on standard error, with the reason; an old file at
// the path stays whole).
int display_save_ppm(const char* path);

// Firmware handlers: arguments in a0-a3, result in v0.
void sceDisplaySetMode();
void sceDisplaySetFrameBuf();
void sceDisplayWaitVblank();
