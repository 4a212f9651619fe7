// Facts about the one game this runtime runs that start-up needs by name: where the firmware
// finds the game's executable, the guest routine the angle check calls and the fields it reads,
// where the end-of-run report finds the game's save manager, and the player name of a scripted
// run. The game's functions, modules and imports themselves
// come from the tables in game/.
#pragma once

#include "host/core/game_hooks.h"
#include "host/core/run_report.h"
#include "host/core/types.h"

// The executable's path the firmware hands to the entry as its argument.
constexpr char GAME_BOOT_PATH[] = "disc0:/PSP_GAME/SYSDIR/EBOOT.BIN";

// The game's angle routine (atan of an object's x and z deltas to a 16-bit angle) and the
// offsets of those deltas (floats) in the object it takes in a0.
constexpr u32 GAME_ANGLE_FUNCTION = 0x088147C8;
constexpr u32 GAME_ANGLE_DX = 2896;
constexpr u32 GAME_ANGLE_DZ = 2904;
constexpr u32 GAME_ANGLE_OBJECT_SIZE = 4096;

// The game's save manager as the end-of-run report shows it: the guest word holding its address,
// then the offsets of its flow's state word, the savedata utility's result word, the found flag
// (a byte) and the 16 words from the main image's header address on.
constexpr run_report_save_manager GAME_SAVE_MANAGER = {0x09A44C60, 12, 52, 0x9AC, 0x960};

// The player name of a run driven by an input script without --name.
constexpr char GAME_SCRIPTED_PLAYER_NAME[] = "Skarn";

// The routines of the game's two scrambling key streams, whose constants start-up reads from the
// user's executable (host/core/key_routines.h), in the order of the kinds of game_hooks.h.
struct game_key_stream_routines {
  u32 kind;
  const char* seed_name;
  u32 seed;
  const char* next_name;
  u32 next;
};
constexpr game_key_stream_routines GAME_KEY_STREAMS[] = {
    {KEY_STREAM_DISC_DATA, "loader_key_seed", 0x0884EC3C, "loader_key_next", 0x0884ECAC},
    {KEY_STREAM_SAVE_IMAGE, "image_keystream_seed", 0x088C2F48, "image_keystream_next", 0x088C2F88},
};

// The disc data file: its path (a zero-terminated string of the executable's data), the
// substitution table its bytes go through, and the bytes of its sector table at its head.
constexpr u32 GAME_DATA_FILE_PATH = 0x0899A1DC;
constexpr u32 GAME_DATA_SUBSTITUTION = 0x0899A018;
constexpr u32 GAME_DATA_SECTOR_TABLE_BYTES = 0x6808;
