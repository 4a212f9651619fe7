// The camera records whose routines live in the system core (the script camera's CameraMove and
// the follow camera's FollowCamera, both views of a CameraController), and the GameActor fields
// they read (the followed actor is CAMERA_FOCUS_ACTOR).
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/camera.h"
#include "game_records/eboot/camera_controller.h"
#include "game_records/eboot/camera_move.h"
#include "game_records/eboot/follow_camera.h"

constexpr u32 ACTOR_WORLD_MATRIX = 16;   // 4 rows of 4 floats: three rotation rows, translation
constexpr u32 ACTOR_JOINTS = 400;        // u32 address of the joint array
constexpr u32 ACTOR_JOINT_STRIDE = 592;
constexpr u32 ACTOR_JOINT_MATRIX = 208;
constexpr u32 ACTOR_YAW = 500;           // u32, low 16 bits the yaw
constexpr u32 ACTOR_POSITION = 512;      // 4 floats
constexpr u32 ACTOR_ACTION_SET = 664;    // u8
constexpr u32 ACTOR_ACTION = 665;        // u8

