// stage046's area object: the AreaObject part and one halfword of its own.
#pragma once

#include "game/kit/prelude.h"

namespace game::stage046 {

// Halfword: the updates during which game_sub's condition held; construction clears it and the
// part drawing compares it with 321.
constexpr u32 STAGE046_CONDITION_FRAMES = 1120;

}  // namespace game::stage046
