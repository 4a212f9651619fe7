// What TaskPlacedObject's later routines (its finish, kind actions, counts, target watch and
// flight) name of the class's use of its base fields. Include after the kit headers in a source
// of namespace game::game_task. Game thread only.
#pragma once

#include "game/kit/prelude.h"

#include "game_records/eboot/task_object.h"
#include "game_records/game_task/task_placed_object.h"

namespace game::game_task::placed_object {

constexpr u32 FLIGHT_STATE = TASK_OBJECT_STATE_BYTE1;  // 0 waiting, 1 rising, 2 flying
constexpr u32 SKILL_FLAG = TASK_OBJECT_STATE_BYTE2;    // 1 when the owner has skill 69
constexpr u32 COUNT_KIND = TASK_OBJECT_STATE_BYTE3;    // 0 not counted, 1 in GameState +908, 2 in +910
constexpr u32 NOTIFY_FLAG = TASK_OBJECT_ROW_BYTE22;
constexpr u32 TRIGGERED = TASK_OBJECT_STOP_REQUEST;
constexpr u32 QUIET = TASK_OBJECT_CLAIMED;             // no player message; the flight's expiry mark
constexpr u32 TARGET = TASK_OBJECT_HIT_TARGET;
constexpr u32 TARGET_LIFE = TASK_OBJECT_HIT_TARGET_KIND;
constexpr u32 TARGET_INDEX = TASK_OBJECT_HIT_TARGET_INDEX;
constexpr u32 PITCH = TASK_OBJECT_ANGLE_X;
constexpr u32 TURN = TASK_OBJECT_ANGLE_Y;               // the yaw; the watch's marker turn
constexpr u32 FRAMES = TASK_OBJECT_FRAME_COUNTER;
constexpr u32 WAIT_COUNTER = TASK_OBJECT_OWNER_JOINT;

}  // namespace game::game_task::placed_object
