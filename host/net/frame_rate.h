// The room frame-rate rule and the game timing hooks: the rate the player wants (SKQL_FPS or the
// window's toggle), the rate the game runs at (in a room only 60 when the room runs at 60), which
// every reading hands to the flag that translated game code asks (fps60_enabled, game_hooks.h),
// and the rewrite of the game's three timing words, every interrupt service pass.
// fps_set and fps_current may run on the window thread; the rest on the CPU token holder.
#pragma once

#include "host/core/types.h"

constexpr u32 FPS_TIMING_WORDS = 0x09B07C98;  // three f32 words of the task overlay's data

// The rate the game runs at now: 30 or 60; also sets the game's fps60_enabled flag.
int fps_effective();
// The wanted rate, 30 or 60 (not the effective one).
int fps_current();
// Wanted = 60 for 60 and more, else 30; the hub is told while in a room.
void fps_set(int rate);
// Rewrites the timing words from one rate's triple to the other's when they hold it exactly.
void fps_patch_game_timing();
// Forgets the wanted rate (tests).
void fps_reset();
