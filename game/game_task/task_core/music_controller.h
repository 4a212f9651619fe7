// MusicController: the background-music record of play (behind the guest word
// SOUND_OBJECT_PTR); its fields are in the record table.
#pragma once

#include "game/kit/prelude.h"
#include "game_records/eboot/area_music_entry.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/area_manager.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/area_music_variant.h"
#include "game_records/game_task/globals.h"
#include "game_records/eboot/music_controller.h"

namespace game::game_task {

inline u32 area_base_track(u32 area) { return psp_load_u16(AREA_MUSIC_TABLE + AREA_MUSIC_ENTRY_SIZE * area); }

}  // namespace game::game_task
