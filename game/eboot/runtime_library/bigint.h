// BigIntRecord: the variable-length unsigned integers of the decimal conversions, pooled by
// size class in the owning ReentRecord (+76) with a cache of powers of five (+72).
#pragma once

#include "game/kit/prelude.h"
#include "game_records/eboot/globals.h"

namespace game::eboot {

constexpr u32 BIGINT_LINK = 0;
constexpr u32 BIGINT_K = 4;      // size class: room for 1 << k words
constexpr u32 BIGINT_CAP = 8;
constexpr u32 BIGINT_SIGN = 12;
constexpr u32 BIGINT_USED = 16;
constexpr u32 BIGINT_WORDS = 20;

}  // namespace game::eboot
