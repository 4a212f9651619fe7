// Facts about the one game this runtime runs that start-up needs by name: where the firmware
// finds the game's executable, the guest routine the angle check calls and the fields it reads,
// and the player name of a scripted run. The game's functions, modules and imports themselves
// come from the tables in game/.
#pragma once

#include "host/core/types.h"

// The executable's path the firmware hands to the entry as its argument.
constexpr char GAME_BOOT_PATH[] = "disc0:/PSP_GAME/SYSDIR/EBOOT.BIN";

// The game's angle routine (atan of an object's x and z deltas to a 16-bit angle) and the
// offsets of those deltas (floats) in the object it takes in a0.
constexpr u32 GAME_ANGLE_FUNCTION = 0x088147C8;
constexpr u32 GAME_ANGLE_DX = 2896;
constexpr u32 GAME_ANGLE_DZ = 2904;
constexpr u32 GAME_ANGLE_OBJECT_SIZE = 4096;

// The player name of a run driven by an input script without --name.
constexpr char GAME_SCRIPTED_PLAYER_NAME[] = "Skarn";
