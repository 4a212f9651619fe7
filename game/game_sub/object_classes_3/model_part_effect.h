// ModelPartEffect: the class-0x21 object (272 bytes) that draws one mesh group of a model for a
// lifetime, moved by constant rates or by key curves evaluated at its age, optionally on a joint
// of its owner. Its motion flags say which of the fields below mean anything. Game thread only.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/model_part_effect.h"
