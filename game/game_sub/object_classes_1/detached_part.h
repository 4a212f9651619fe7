// DetachedPart: the managed-object class 0x09, one mesh group of an owner's model shown as an
// object of its own (112 bytes); and the area request it hands the world-object manager.
// Byte offsets.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/detached_part.h"
#include "game_records/game_sub/area_request.h"

namespace game::game_sub::detached {

}  // namespace game::game_sub::detached
