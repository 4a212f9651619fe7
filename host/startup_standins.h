// Stand-ins for the services start-up calls whose own subsystems are not built yet. Each does
// exactly what start-up needs of it and nothing it would only pretend to do; each is replaced by
// its subsystem's real interface when that lands (grep for standin_ to find the calls).
#pragma once

#include <cstddef>

#include "host/core/types.h"

// Achievements: not built.
void standin_achievements_start(const char* iso_path, const char* badge_cache);
