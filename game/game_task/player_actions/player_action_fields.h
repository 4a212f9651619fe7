// The game-state options and the tests every action group and handler shares (the character's
// own fields are in object_fields/player_character.h). Main thread only, while the task overlay
// is loaded.
#pragma once

#include "game/kit/prelude.h"

#include "game/eboot/records/game_state.h"
#include "game/eboot/records/main_loop_globals.h"
#include "game/eboot/records/work_area.h"
#include "game/game_task/object_fields/player_character.h"

namespace game::game_task {

// The GameState's option bytes the stick and the trigger rules read.
constexpr u32 GAME_STATE_STICK_MODE = 0x6ADE4;    // u8; 1: the stick is camera-relative
constexpr u32 GAME_STATE_TRIGGER_MODE = 0x6ADE5;  // u8; 1: tap-or-hold on the right trigger
constexpr u32 GAME_STATE_CONTROL_OPTION = 0x6ADE2;  // s8 0..2; 1 and 2 invert the aim level, 2 the heading
constexpr u32 GAME_STATE_AIM_INVERT = 0x6ADDF;       // s8; 1 inverts the held aim's up/down, 2 both axes

constexpr u32 TASK_OBJECT_MANAGER_PTR = 0x09C18FD0;

// The action-change operation of the character's virtual table.
inline u32 pc_set_action_fn(u32 pc) { return psp_load_u32(psp_load_u32(pc) + PC_VT_SET_ACTION); }
// Layer 0's motion has ended (its playing bit is clear).
inline bool pc_motion_finished(u32 pc) { return (psp_load_u16(pc + PC_LAYER0_FLAGS) & PC_LAYER0_RUNNING) == 0; }
inline u32 game_state() { return psp_load_u32(GAME_STATE_PTR); }
inline bool network_play() { return (psp_load_u32(psp_load_u32(WORK_AREA_PTR) + WORK_AREA_FLAGS) & 1) != 0; }

}  // namespace game::game_task
