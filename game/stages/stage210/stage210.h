// stage210's roamer, an area record of its own class (46): a small model that walks around a home
// cell of the area, leaps back from a player, sinks away and comes up at a new home. Its layout,
// in the 80-byte block the area manager's creator allocates and clears.
#pragma once

#include "game/kit/prelude.h"

namespace game::stage210 {

constexpr u32 ROAMER_STATE_WORD = 4;    // u32: 3 after init
constexpr u32 ROAMER_RENDER_LINK = 8;   // u32: the render queue's link, 0 after init
constexpr u32 ROAMER_VIEW_DEPTH = 12;   // f32: written when queued
constexpr u32 ROAMER_HANDLER = 28;      // 12-byte member pointer record
constexpr u32 ROAMER_PHASE = 52;        // u8: 0 choose, 1 act, 2 sink, 3 hidden, 4 emerge
constexpr u32 ROAMER_STATE = 53;        // u8: 0 to 5
constexpr u32 ROAMER_COLUMN = 54;       // u8: home column 0 to 3
constexpr u32 ROAMER_ROW = 55;          // u8: home row 0 to 7
constexpr u32 ROAMER_HEADING = 56;      // u16
constexpr u32 ROAMER_TIMER = 58;        // u16; the tilt in phases 2 and 4
constexpr u32 ROAMER_SPEED = 60;        // f32
constexpr u32 ROAMER_POSITION = 64;     // f32 x, y, z

}  // namespace game::stage210
