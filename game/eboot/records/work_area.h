// WorkArea: the game's top-level object (its address is the guest word WORK_AREA_PTR). The
// fields of the game system core, as byte offsets from the WorkArea's base.
#pragma once

#include "host/core/types.h"

constexpr u32 WORK_AREA_PTR = 0x08A631A0;

constexpr u32 WORK_AREA_FRAME_COUNTER = 0xF7A554;       // u32, +1 per main-loop pass
constexpr u32 WORK_AREA_LAYOUT = 0xF7A574;              // s32, the screen layout 0 to 6
constexpr u32 WORK_AREA_EXIT_THREAD = 0xF7A564;         // u32 uid of the exit-callback thread
constexpr u32 WORK_AREA_CLEARED_AT_INIT = 0xF7A568;     // u32, 0 after the system parameters
constexpr u32 WORK_AREA_RANDOM_STATES = 0xF7A56C;       // u16 per random stream
constexpr u32 WORK_AREA_LANGUAGE = 0xF7A574;            // u32 language index of the game
constexpr u32 WORK_AREA_CONFIRM_CROSS = 0xF7A578;       // u32: 1 cross confirms, 0 circle
constexpr u32 WORK_AREA_FLAGS = 0xF7A57C;               // u32, bit 0 online
constexpr u32 WORK_AREA_SLOT_IDS = 0xF7A580;            // u16 per overlay slot: the file it holds
constexpr u32 WORK_AREA_PRIORITY_THREAD = 0xF7F020;     // u32 uid of the priority thread
constexpr u32 WORK_AREA_MAIN_THREAD = 0xF7F024;         // u32 uid of the main thread
constexpr u32 WORK_AREA_FRAME_CLOCK = 0xF7F028;         // u32 uid of the frame-clock VTimer
constexpr u32 WORK_AREA_FRAME_TICKS = 0xF7F02C;         // u32 handler calls since the last start
constexpr u32 WORK_AREA_LOADER_THREAD = 0xF7F030;       // u32 uid of the disc loader's thread
constexpr u32 WORK_AREA_CLEARED_BYTE = 0xF7F034;        // u8, 0 at init
constexpr u32 WORK_AREA_LOADER_VALID = WORK_AREA_CLEARED_BYTE;  // u8, 1 once the loader's uid is set
