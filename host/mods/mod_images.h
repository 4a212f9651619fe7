// The built-in mods' images: the words the installer copies into the reserved range, holding
// the data that each mod's translated code reads at run time (display lists, vertex arrays, the
// target camera's icon table and crosshair texture, the damage numbers' switches and format).
// Constant data; any thread.
#pragma once

#include "host/core/types.h"

constexpr u32 MOD_TARGETCAM_WORDS = 1664;  // 0x09E1F600 to 0x09E21000
constexpr u32 MOD_DAMAGE_WORDS = 310;      // 0x09E305E0 to 0x09E30AB8
constexpr u32 MOD_GATHERING_WORDS = 439;   // 0x09E41110 to 0x09E417EC

// Each image's words in guest order, from its mod's code address on.
const u32* mod_targetcam_image();
const u32* mod_damage_image();
const u32* mod_gathering_image();
