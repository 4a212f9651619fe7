// The records the six CameraController views of the Camera (game_records/eboot/camera_controller.h,
// controller k at Camera + CAMERA_VIEWS + 416 k, kind k) work with: the set-up record, the distance
// tables and the kind-specific state records at controller +160. Offsets are bytes.
#pragma once

#include "game/eboot/graphics_base/camera_record.h"
#include "host/core/types.h"
#include "game_records/eboot/camera_setup_record.h"
#include "game_records/eboot/follow_camera_state.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/shoulder_camera_state.h"


// CameraDistanceEntry (32 bytes); entry 0 of a table is its header.
constexpr u32 DISTANCE_FOV = 0;                // header
constexpr u32 DISTANCE_AUX = 4;                // header
constexpr u32 DISTANCE_HEIGHT = 4;
constexpr u32 DISTANCE_RANGE = 8;
constexpr u32 DISTANCE_LOOK_HEIGHT = 16;
constexpr u32 DISTANCE_CLEARANCE = 24;
constexpr u32 DISTANCE_ENTRY_SIZE = 32;

// The collision map of game_sub and its queries' masks and radii.
constexpr u32 COLLISION_MASK_EYE = 0x8009;
constexpr u32 COLLISION_MASK_PROBE = 4;
