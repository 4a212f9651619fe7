// AreaTumblingPiece: the kind-21 area record. One model piece of the area tumbles on its own: it
// starts at a random point of a box with random angles, then each update its spin rates decay
// and are kicked at random, its angles turn, its matrix is rebuilt (scale 1.5, three turns), it
// is pushed along the matrix's second column, damped, and moved along its turned velocity.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/area_tumbling_piece.h"
#include "game_records/game_sub/area_tumbling_piece_placement.h"
