// stage210's roamer, an area record of its own class (46): a small model that walks around a home
// cell of the area, leaps back from a player, sinks away and comes up at a new home. Its own fields
// are the Stage210Roamer record's; the base words below are the area record's.
#pragma once

#include "game/kit/prelude.h"
#include "game_records/eboot/stage210_roamer.h"

namespace game::stage210 {

constexpr u32 ROAMER_STATE_WORD = 4;    // u32: 3 after init
constexpr u32 ROAMER_RENDER_LINK = 8;   // u32: the render queue's link, 0 after init
constexpr u32 ROAMER_VIEW_DEPTH = 12;   // f32: written when queued
constexpr u32 ROAMER_HANDLER = 28;      // 12-byte member pointer record

}  // namespace game::stage210
