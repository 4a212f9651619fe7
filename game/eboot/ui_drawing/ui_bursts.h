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

constexpr u32 UI_BURST_FLASH_WIDTH_STEP = 0x089386F0;     // u8
constexpr u32 UI_BURST_FLASH_ALPHA_STEP = 0x089386F2;     // u8
constexpr u32 UI_BURST_FLASH_RISE_FRAMES = 0x089386F4;    // s16
constexpr u32 UI_BURST_FLASH_FADE_STEP = 0x089386F6;      // s16
constexpr u32 UI_BURST_FLASH_HEIGHT = 0x089386F8;         // s16
constexpr u32 UI_BURST_SPARKLE_SIZE = 0x089386FC;         // s16
constexpr u32 UI_BURST_SPARKLE_ALPHA = 0x089386FE;        // s16
constexpr u32 UI_BURST_SPARKLE_FADE_STEP = 0x08938700;    // s16
constexpr u32 UI_BURST_SPARKLE_DIAMOND = 0x08938702;      // u8: start size and phase-1 growth
constexpr u32 UI_BURST_SPARKLE_TIMER = 0x08938704;        // s16
constexpr u32 UI_BURST_SPARKLE_SHRINK_STEP = 0x08938706;  // s16
constexpr u32 UI_BURST_GLOW_SIZE = 0x08938708;            // s16
constexpr u32 UI_BURST_GLOW_GROWTH = 0x0893870A;          // u8
constexpr u32 UI_BURST_GLOW_ALPHA = 0x0893870C;           // s16
constexpr u32 UI_BURST_GLOW_FADE_STEP = 0x0893870E;       // s16
constexpr u32 UI_BURST_GLOW_HALO_SIZE = 0x08938710;       // s16
constexpr u32 UI_BURST_GLOW_HALO_GROWTH = 0x08938712;     // u8
constexpr u32 UI_BURST_GLOW_HALO_GREY = 0x08938714;       // u8
constexpr u32 UI_BURST_GLOW_COLOUR = 0x08938716;          // s16

inline u32 ui_burst_slot(u32 context, u32 i) { return context + MENU_CONTEXT_BURSTS + UI_BURST_SIZE * i; }
