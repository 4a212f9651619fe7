// AreaTriggeredDrop: the kind-20 area record. One model of the area stands at the position its
// variant's table entry gives. The variant-1 record drops: raised, it waits for the local
// player's actor in a rectangle of the map (or for that actor alone while a game-state flag is
// set), then sounds, spawns a task object, falls 1,750 units with a camera effect and up to three
// bounces, stays down at least 181 updates and while the actor shows motion 1027, and rises back.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/area_triggered_drop.h"

// The local actor's kinds, the motion that holds the drop down, and the sounds.
constexpr u32 TRIGGERED_DROP_ACTOR_KINDS[3] = {2, 36, 71};
