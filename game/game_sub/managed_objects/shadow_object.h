// ManagedClass01, the ground shadow of an entity: 96 bytes of base fields only; the variant byte
// +36 chooses its shape.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"

constexpr u32 SHADOW_SIZE = 96;

constexpr u32 SHADOW_VARIANT_AT_JOINT = 0;       // one slot under joint 2, a third of the sizes
constexpr u32 SHADOW_VARIANT_TURNED = 1;         // two passes at joints 5 and 8, turned from the area point
constexpr u32 SHADOW_VARIANT_ON_FLOOR = 2;       // five slots, one per listed joint
constexpr u32 SHADOW_VARIANT_AT_JOINT_B = 3;     // as variant 0
constexpr u32 SHADOW_VARIANT_KIND_MODEL = 4;     // the owner's full sizes, model chosen by kind
