// GameActor: the actor record of the task overlay (players, monsters and the task's own actors).
// Byte offsets of the fields the task code reads.
#pragma once

#include "host/core/types.h"

constexpr u32 GAME_ACTOR_COLLISION_FLAGS = 0x410;  // u32; bit GAME_ACTOR_COLLIDES takes part in the pass
constexpr u32 GAME_ACTOR_COLLIDES = 0x80;
