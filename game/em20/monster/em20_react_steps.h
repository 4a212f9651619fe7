// Steps the em20 reaction routines share: a start in mode 2 through the actor's start-action
// operation and a call of an actor routine, both with the actor in s1.
#pragma once

#include "game_records/eboot/game_actor.h"

