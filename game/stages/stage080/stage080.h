// stage080's area object: the AreaObject part and the timers and phases of its two cycled parts.
#pragma once

#include "game/kit/prelude.h"

namespace game::stage080 {

// Halfwords: slot i's timer at +1120 + 2i and phase (0 waiting, else active) at +1124 + 2i.
constexpr u32 STAGE080_TIMERS = 1120;
constexpr u32 STAGE080_PHASES = 1124;

}  // namespace game::stage080
