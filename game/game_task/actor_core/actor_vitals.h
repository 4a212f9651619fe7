// The records the vitals, status, counters and slot triple read: GameActor, its ActorDamageGauge
// slots, the kind's ActorKindParams and the players (their fields are in the record tables).
#pragma once

#include "game/game_task/actor_core/game_actor.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/game_task/actor_damage_gauge.h"
#include "game_records/eboot/model_object.h"
#include "game_records/eboot/player_character.h"
