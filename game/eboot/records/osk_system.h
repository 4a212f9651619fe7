// OskSystem: the game's on-screen keyboard object behind the guest word OSK_SYSTEM_PTR: the
// dialog's parameter block, its one input field and four state bytes.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"

constexpr u32 OSK_PARAMS = 0;             // 64-byte dialog parameter block
constexpr u32 OSK_PARAMS_SIZE = 64;
constexpr u32 OSK_FIELD = 64;             // 52-byte input field record
constexpr u32 OSK_FIELD_DESCRIPTION = OSK_FIELD + 28;
constexpr u32 OSK_FIELD_INITIAL = OSK_FIELD + 32;   // u32 address of the initial text
constexpr u32 OSK_FIELD_CAPACITY = OSK_FIELD + 36;  // u32, 16-bit units, terminator included
constexpr u32 OSK_FIELD_OUTPUT = OSK_FIELD + 40;    // u32 address of the output buffer
constexpr u32 OSK_FIELD_RESULT = OSK_FIELD + 44;    // u32: 2 confirmed, 1 cancelled
constexpr u32 OSK_ACTIVE = 116;           // u8
constexpr u32 OSK_DIALOG_LANGUAGE = 117;  // u8
constexpr u32 OSK_SWAP_CONFIRM = 118;     // u8
constexpr u32 OSK_INPUT_LANGUAGE = 119;   // u8

constexpr u32 OSK_RESULT_CANCELLED = 1;
