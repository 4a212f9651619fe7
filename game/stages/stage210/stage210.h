// stage210's roamer, an area record of its own class (46): a small model that walks around a home
// cell of the area, leaps back from a player, sinks away and comes up at a new home. Its own fields
// are the Stage210Roamer record's, its base words the AreaSubRecord's.
#pragma once

#include "game/kit/prelude.h"
#include "game_records/eboot/area_sub_record.h"
#include "game_records/eboot/stage210_roamer.h"
