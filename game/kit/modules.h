// The game's modules as the host sees them: the main executable's registration and the
// built-in overlay table (generated from game/modules.tsv) that overlay switching searches.
#pragma once

#include "host/core/types.h"

struct overlay_table_entry;

// Registers every entry of the main executable (primaries, then inner entries if absent).
void game_register_main_module();
// The 301 overlay modules, in game/modules.tsv order; lives for the whole process.
const overlay_table_entry* game_overlay_table();
u32 game_overlay_count();
