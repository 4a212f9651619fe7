// The lobby's current entry and the split of entry ids between the group files and the download
// slots, shared by the entry screen's routines.
#pragma once
#include "game_records/eboot/globals.h"

#include "host/core/types.h"

namespace game::lobby_task {

constexpr u32 FIRST_DOWNLOAD_ENTRY = 60000;  // ids from here on are held in the download slots

}  // namespace game::lobby_task
