// Stand-ins for the services start-up calls whose own subsystems are not built yet. Each does
// exactly what start-up needs of it and nothing it would only pretend to do; each is replaced by
// its subsystem's real interface when that lands (grep for standin_ to find the calls).
#pragma once

#include <cstddef>

#include "host/core/types.h"

// MPEG: nothing is registered, so the game's calls to it count as unimplemented firmware in the
// report.
void standin_mpeg_register();
// Cheats, widescreen and built-in mods: none.
void standin_cheats_load(const char* root);
int standin_widescreen_enabled();
void standin_mods_install();
// Achievements: not built.
void standin_achievements_start(const char* iso_path, const char* badge_cache);
