// RenderSystem: the one render controller (the word at RENDER_SYSTEM_PTR holds its address), with
// a bucket table of drawables per render pass and the state of the open GE list.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"

constexpr u32 RENDER_PASS_COUNT = 20;

constexpr u32 RENDER_SYSTEM_PASS_BUCKETS = 444;    // u32[20]: address of each pass's bucket heads
constexpr u32 RENDER_SYSTEM_LIST_OPEN = 524;       // u8
constexpr u32 RENDER_SYSTEM_LIST_START = 528;      // u32
constexpr u32 RENDER_SYSTEM_COPY_PENDING = 532;    // u8: 1 = run the frame copy after the passes

// A drawable linked into a bucket.
constexpr u32 DRAWABLE_VTABLE = 0;
constexpr u32 DRAWABLE_NEXT = 8;
constexpr u32 DRAWABLE_VT_DRAW = 12;
