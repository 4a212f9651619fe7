// NoticeBanner: the 36-byte notice record, a ring of 20 of them in the MenuContext.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/menu_context.h"

constexpr u32 NOTICE_BANNER_SIZE = 36;
constexpr u32 NOTICE_ACTIVE = 0;      // u8
constexpr u32 NOTICE_KIND = 1;        // u8, 0..8
constexpr u32 NOTICE_STATE = 2;       // u8: 0 opening, 1 shown, 2 closing, 3 to be cleared
constexpr u32 NOTICE_MOTION = 3;      // u8: 0 sliding in, 1 holding, 2 sliding out
constexpr u32 NOTICE_SPEED = 4;       // f32
constexpr u32 NOTICE_ARGUMENT = 8;    // u16
constexpr u32 NOTICE_SELECTOR = 10;   // s16
constexpr u32 NOTICE_BOX_X = 12;      // s16
constexpr u32 NOTICE_BOX_W = 14;      // s16
constexpr u32 NOTICE_Y = 16;          // f32
constexpr u32 NOTICE_BOX_H = 20;      // s16
constexpr u32 NOTICE_TEXT_X = 22;     // s16
constexpr u32 NOTICE_TIMER = 24;      // s16
constexpr u32 NOTICE_TEXT = 32;       // u32 address of a caller's text (kinds 4 and 6)

constexpr u32 NOTICE_KIND_TEXT = 4;
constexpr u32 NOTICE_KIND_HEAP_TEXT = 6;
constexpr u32 NOTICE_KINDS = 9;
