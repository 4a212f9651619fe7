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
#include "game_records/eboot/camera_distance_entry.h"

// The collision map of game_sub and its queries' masks and radii.
constexpr u32 COLLISION_MASK_EYE = 0x8009;
constexpr u32 COLLISION_MASK_PROBE = 4;
