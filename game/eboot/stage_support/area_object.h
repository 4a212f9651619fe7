// AreaObject: the base class of every stage overlay's stage object, and the StageDescriptor its
// virtual +40 returns. Offsets from the object's address; only the fields the base class's own
// methods read or write are named. The SceneObject part (+16 to +127) comes first.
#pragma once

#include "game/eboot/stage_support/area_manager.h"  // AREA_OBJECT_FLAGS, _MODEL, _SECOND_MODEL, _WORD_1092
#include "host/core/types.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/area_object.h"
#include "game_records/eboot/area_part_lists.h"
#include "game_records/eboot/area_sound_entry.h"
#include "game_records/eboot/stage_desc_entry.h"
#include "game_records/eboot/area_vertex.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/stage_descriptor.h"

// The default callback records in the game's data.

// The object whose word +136 is the quiet flag of area_timer_test.
// The object of the area point lists and the phase counters.
// game_task's actor list and the kind list of the phase's actors.
constexpr u32 AREA_PHASE_KIND_LIST = 54;
