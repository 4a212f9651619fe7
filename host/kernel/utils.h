// UtilsForUser: cache maintenance (the instruction-cache invalidation is where overlays switch)
// and the libc time functions. Handlers run on the CPU token holder.
#pragma once

#include "host/core/types.h"

// Remembers the folder for overlay images without a translation (at most 511 characters; null
// or empty: none).
void utils_set_overlay_folder(const char* folder);
// Forgets the overlay slots' hashes.
void utils_reset();
void utils_register();
