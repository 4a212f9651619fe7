// BigIntRecord: the variable-length unsigned integers of the decimal conversions, pooled by
// size class in the owning ReentRecord (+76) with a cache of powers of five (+72).
#pragma once

#include "game/kit/prelude.h"
#include "game_records/eboot/big_int_record.h"
#include "game_records/eboot/globals.h"

