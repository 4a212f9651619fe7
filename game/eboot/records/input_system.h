// InputSystem (the controller object behind the guest word INPUT_SYSTEM_PTR) and PadState, the
// game-wide pad words that the controller read publishes.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"

constexpr u32 INPUT_SYSTEM_BUTTONS = 0;      // u16, low half of the sample's button word
constexpr u32 INPUT_SYSTEM_STICK_X = 2;      // s16, -127..127, 0 in the dead zone
constexpr u32 INPUT_SYSTEM_STICK_Y = 4;      // s16, down positive
constexpr u32 INPUT_SYSTEM_MAGNITUDE = 6;    // s16, 0..127
constexpr u32 INPUT_SYSTEM_DEGREES = 8;      // s16, 0..359
constexpr u32 INPUT_SYSTEM_RADIANS = 12;     // f32, [0, 2 pi), counter-clockwise from right
constexpr u32 INPUT_SYSTEM_PREVIOUS = 16;    // u32, the current pad word before this read
constexpr u32 INPUT_SYSTEM_REPEAT_COUNT = 20;  // u8
constexpr u32 INPUT_SYSTEM_HOLD = 21;        // u8, 1 while the HOLD switch is on
constexpr u32 INPUT_SYSTEM_HOME = 22;        // u8, 1 while HOME is down
constexpr u32 INPUT_SYSTEM_LOCK = 23;        // u8, 1 while the on-screen keyboard is open
constexpr u32 INPUT_SYSTEM_CLEARED = 16;     // bytes +0..+15 cleared while locked or on hold

constexpr u32 STICK_DIRECTION_TABLE = 0x089A607C;  // 16 halfwords, one per 22.5-degree sector
