// ManagedClass18: the managed-object class 0x18, a ring of up to five camera-facing sprites
// (one slot of table A each) circling one joint of its owner while a state of the owner lasts.
// Byte offsets. Only with the CPU token.
#pragma once

#include "host/core/types.h"

#include "game/game_sub/records/managed_object.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub::class18 {

constexpr u32 CLASS_CODE = 0x18;
constexpr u32 OBJECT_SIZE = 144;

// ManagedClass18 (the base's fields keep their names).
constexpr u32 VARIANT = MANAGED_OBJECT_VARIANT;  // u8 0-3
constexpr u32 AGE = MANAGED_OBJECT_HALF_56;      // s16 the spawn's duration until set-up, then the age
constexpr u32 ANGLE = MANAGED_OBJECT_HALF_58;    // s16 the spawn's joint until set-up, then the ring angle
constexpr u32 SCALE = MANAGED_OBJECT_SIZE;       // f32 ring radius and sprite size factor
constexpr u32 PLAYER = MANAGED_OBJECT_BYTE_64;   // u8 low byte of the owner's +486
constexpr u32 RING_OFFSET = 96;                  // 4 x f32 (0, height, 25 x scale, 0)
constexpr u32 ACTION_A = 112;                    // u16 the owner action pair followed
constexpr u32 ACTION_B = 114;                    // u16
constexpr u32 JOINT = 116;                       // s16 the followed joint
constexpr u32 DURATION = 118;                    // s16 frames (variants 1 and 2)
constexpr u32 SLOTS = 120;                       // 5 x u32 ManagedSlot, 0 where none was free
constexpr u32 SLOT_COUNT = 5;

// The variants: what the ring shows and when it ends.
constexpr u32 VARIANT_COUNT = 0;        // the owner's count, while its action pair is (2, 19)
constexpr u32 VARIANT_TIMED = 1;        // five, for a duration in the owner's action pair
constexpr u32 VARIANT_TIMED_OWNER = 2;  // five, for a duration the owner also counts down
constexpr u32 VARIANT_COUNT_WORLD = 3;  // the owner's count, in world axes

// Owner fields the class reads.
constexpr u32 OWNER_COUNT = 471;  // u8 sprites shown by variants 0 and 3 (at most 5)

// The run state (game_sub data): names class18_update; the draw state equals it.
// The end records, one per end condition; all lead to class18_kill.

}  // namespace game::game_sub::class18
