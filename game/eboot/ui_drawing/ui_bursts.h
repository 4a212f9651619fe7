// UiBurst: one of the six 12-byte burst effects in the MenuContext, and the burst constants in
// the game's data (read on every use; a halfword stored into a byte field counts with its low
// byte).
#pragma once

#include "game/eboot/loader_3d/menu_context.h"
#include "game/eboot/sound_manager/sound_manager.h"
#include "host/core/types.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"

constexpr u32 UI_BURST_SLOTS = 6;
constexpr u32 UI_BURST_SIZE = 12;

constexpr u32 UI_BURST_PHASE = 0;        // s8
constexpr u32 UI_BURST_UNUSED = 1;       // u8, 0 at spawn
constexpr u32 UI_BURST_IN_USE = 2;       // u8, 1 while it lives
constexpr u32 UI_BURST_KIND = 3;         // u8
constexpr u32 UI_BURST_X = 4;            // s16, the centre
constexpr u32 UI_BURST_Y = 6;            // s16
constexpr u32 UI_BURST_TIMER = 8;        // u8: start delay, then the flash's rise timer
constexpr u32 UI_BURST_SIZE_MAIN = 9;    // u8
constexpr u32 UI_BURST_ALPHA = 10;       // u8
constexpr u32 UI_BURST_SIZE_SECOND = 11; // u8: the sparkle's diamond, the glow's halo

constexpr u32 UI_BURST_FLASH = 0;
constexpr u32 UI_BURST_SPARKLE = 1;
constexpr u32 UI_BURST_GLOW = 2;

constexpr u32 UI_BURST_LAYER = 12;
constexpr u32 UI_BURST_TEXT_LAYER = 3;


inline u32 ui_burst_slot(u32 context, u32 i) { return context + MENU_CONTEXT_BURSTS + UI_BURST_SIZE * i; }
