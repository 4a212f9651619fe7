// DetachedPart: the managed-object class 0x09, one mesh group of an owner's model shown as an
// object of its own (112 bytes); and the area request it hands the world-object manager.
// Byte offsets.
#pragma once

#include "host/core/types.h"

namespace game::game_sub::detached {

constexpr u32 DP_RECORD = 43;   // u8 area record held, 0 to 19
constexpr u32 NO_RECORD = 255;
constexpr u32 DP_TIMER = 56;    // s16, +2 per update while held
constexpr u32 DP_YAW = 58;      // u16 angle
constexpr u32 DP_HOLD = 96;     // u16 timer value after which a held part drops
constexpr u32 DP_JOINT = 98;    // u16 owner joint
constexpr u32 DP_AREA = 100;    // u16 area id
constexpr u32 DP_STATE = 102;   // u8
constexpr u32 DP_STATUS = 103;  // s8 the owner's status count at spawn
constexpr u32 DP_FOLLOW = 104;  // u8, 1: follows its owner while held
constexpr u32 DP_GROUP = 105;   // u8 mesh group of the owner's model
constexpr u32 STATE_HELD = 0, STATE_LYING = 1, STATE_SPENT = 2;

// AreaRequest (32 bytes).
constexpr u32 AREA_REQUEST_RADIUS = 12, AREA_REQUEST_KIND = 16, AREA_REQUEST_COUNT = 18, AREA_REQUEST_20 = 20,
              AREA_REQUEST_AREA = 24, AREA_REQUEST_26 = 26, AREA_REQUEST_28 = 28;

}  // namespace game::game_sub::detached
