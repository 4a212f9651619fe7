// ThrownObject: the task object of class code 51 that a character sends off from one of its
// joints; the fields of its methods beyond the TaskObjectBase (game/game_task/task_objects/
// task_object.h). Guest memory only; game thread.
#pragma once

#include "game/kit/prelude.h"

namespace game::game_task {

constexpr u32 THROWN_OBJECT_CLASS_CODE = 51;
constexpr u32 THROWN_OBJECT_LAUNCH = 224;       // 4 x f32: x velocity, 0, z velocity, 1.0
constexpr u32 THROWN_OBJECT_SPEED = 240;        // f32 launch speed
constexpr u32 THROWN_OBJECT_YAW_OFFSET = 244;   // u16 added to the thrower's yaw
constexpr u32 THROWN_OBJECT_FRAME = 246;        // s16 animation steps since the setup
constexpr u32 THROWN_OBJECT_SCALE = 256;        // 3 x f32
constexpr u32 THROWN_OBJECT_ROLL = 288;         // u16 angle
constexpr u32 THROWN_OBJECT_ROLL_B = 290;       // u16 second spin angle, random at the start
constexpr u32 THROWN_OBJECT_ROLL_STEP = 292;    // u16 added to the roll every step
constexpr u32 THROWN_OBJECT_TRAIL_ANGLE = 294;  // u16 handed to each trail effect
constexpr u32 THROWN_OBJECT_SIZE = 296;         // f32 1.0, or 2.0 for a thrower with motion flag 0x20

}  // namespace game::game_task
