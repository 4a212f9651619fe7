// The camera records whose routines live in the system core (the script camera's CameraMove and
// the follow camera's FollowCamera, both views of a CameraController), and the GameActor fields
// they read (the followed actor is CAMERA_FOCUS_ACTOR).
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/camera.h"
#include "game_records/eboot/camera_controller.h"
#include "game_records/eboot/camera_move.h"
#include "game_records/eboot/follow_camera.h"
#include "game_records/eboot/game_actor.h"

// The joint records behind GAME_ACTOR_JOINTS.
constexpr u32 ACTOR_JOINT_STRIDE = 592;
constexpr u32 ACTOR_JOINT_MATRIX = 208;

