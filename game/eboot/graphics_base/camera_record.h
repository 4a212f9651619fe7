// Camera: the game's one camera record (the WorkArea member behind CAMERA_PTR) with its six
// CameraController views, the shake slots and the zone data pointer. The fields are in the record
// table (game/records/eboot.tsv, generated game_records/eboot/camera.h, camera_controller.h and
// camera_shake_slot.h); here the address of view i.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/camera.h"
#include "game_records/eboot/camera_controller.h"
#include "game_records/eboot/camera_shake_slot.h"

constexpr u32 camera_view(u32 i) { return CAMERA_VIEWS + CAMERA_CONTROLLER_SIZE * i; }
