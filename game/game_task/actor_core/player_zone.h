// The GameActor fields of the player zone and the player tracking (the rest of the record is in
// game_actor.h, actor_vitals.h, actor_action.h and actor_target.h), the kind's KindZoneParams
// and the ContactZone that the zone update hands to the zone routines. Byte offsets in guest
// memory.
#pragma once

#include "game/game_task/actor_core/actor_target.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/game_task/contact_zone.h"
#include "game_records/game_task/kind_zone_params.h"

constexpr u32 ZONE_WIDE_HALF_WIDTH = 10923;  // one sixth of a turn, for kinds 76 and 88
