// AreaAnimatedMesh: the kind-19 area record. One mesh group of the area's model at a position,
// with its own alpha-test threshold, optionally without depth writes, optionally facing the
// camera or spinning about the vertical axis, and with a texture animation: a 4x4, 8x4 or 8x8
// flip-book or a U and V scroll with periods of their own. Two counters drive it.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"
#include "game_records/game_sub/area_animated_mesh.h"
