// ManagedClass12: the managed-object class 0x12, an effect of up to eight timed elements
// (Class12Element at +208, 64 bytes apart), each with its own draw slot, optionally tied to a
// joint of an owner; its variant (0-12) picks its set-up, steps and look. Byte offsets. Only
// with the CPU token.
#pragma once

#include "host/core/types.h"

#include "game/game_sub/records/managed_object.h"
#include "game_records/game_sub/managed_object.h"

namespace game::game_sub::class12 {

constexpr u32 CLASS_CODE = 0x12;
constexpr u32 OBJECT_SIZE = 720;

// ManagedClass12 (the base's fields keep their names).
constexpr u32 VARIANT = MANAGED_OBJECT_VARIANT;  // u8 0-12
constexpr u32 ANGLE41 = MANAGED_OBJECT_BYTE_41;  // u8 bits 8-15 of a given angle
constexpr u32 ANGLE42 = MANAGED_OBJECT_BYTE_42;  // u8 bits 8-15 of the owner's +500 or a second angle
constexpr u32 PARAM43 = MANAGED_OBJECT_BYTE_43;  // u8 a small parameter of the spawner
constexpr u32 COUNTER = MANAGED_OBJECT_FRAME;  // s16 an X angle at the spawn, then the frame counter
constexpr u32 JOINT = MANAGED_OBJECT_COUNT;    // s16 the owner's joint, or a Y angle
constexpr u32 PARAM96 = 96;                      // u8
constexpr u32 SPREAD = 100;                      // f32 the elements' spread factor
constexpr u32 MATRIX = 112;                      // 4 x 4 f32
constexpr u32 HANDLER_A = 176;                   // MemberFunctionPointer
constexpr u32 HANDLER_B = 188;                   // MemberFunctionPointer
constexpr u32 ELEMENTS = 208;
constexpr u32 ELEMENT_SIZE = 64;

// The owner's word whose bits 8-15 the entity spawner keeps.
constexpr u32 OWNER_WORD_500 = 500;

}  // namespace game::game_sub::class12
