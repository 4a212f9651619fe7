// The game-state options and the tests every action group and handler shares (the character's
// own fields are in object_fields/player_character.h). Main thread only, while the task overlay
// is loaded.
#pragma once

#include "game/kit/prelude.h"

#include "game_records/eboot/game_state.h"
#include "game_records/eboot/file_system.h"
#include "game_records/eboot/loader_request.h"
#include "game_records/eboot/work_area.h"
#include "game/game_task/object_fields/player_character.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task {

// The action-change operation of the character's virtual table.
inline u32 pc_set_action_fn(u32 pc) { return psp_load_u32(psp_load_u32(pc) + PLAYER_CHARACTER_VT_SET_ACTION); }
// Layer 0's motion has ended (its playing bit is clear).
inline bool pc_motion_finished(u32 pc) { return (psp_load_u16(pc + PLAYER_CHARACTER_LAYER0_FLAGS) & PLAYER_CHARACTER_LAYER0_RUNNING) == 0; }
inline bool network_play() { return (psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) != 0; }

}  // namespace game::game_task
