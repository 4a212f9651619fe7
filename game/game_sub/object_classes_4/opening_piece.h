// AreaOpeningPiece: the kind-11 area record. One part of the area's model stays closed until
// bit 0 of the GameState's byte 1049 is set, then opens once: a nearby actor may play two sounds
// and three effects are spawned, it rises and tilts over five frames and settles open, drawn with
// its open part. Set already at the start, it starts open.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/area_opening_piece.h"
#include "game_records/game_sub/area_opening_piece_placement.h"
