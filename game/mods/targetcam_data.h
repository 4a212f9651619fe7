// The target camera mod's state below its image, the data areas of its image and the game data
// it reads.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/globals.h"
#include "game_records/mod_targetcam/globals.h"
#include "game_records/mod_targetcam/targetcam_icon_entry.h"

namespace game::mod_targetcam {

// The state in the reserved range below the image (zero at start-up), the image's data and the
// game words the mod reads are the module's globals; the values the state takes:
constexpr u32 TARGETCAM_ON = 0xFFFFFFFF;
constexpr u32 TARGETCAM_LATCHED = 0xFAFA;
constexpr u32 TARGETCAM_MARK_ON = 0xAA, TARGETCAM_MARK_OFF = 0xFF;
constexpr u32 TARGETCAM_ICON_DIM = 0x9CE6, TARGETCAM_ICON_BRIGHT = 0xFFFF;  // ABGR 5551

// Words of the crosshair texture.
constexpr u32 TARGETCAM_TEXTURE_WORDS = 264;

}  // namespace game::mod_targetcam
