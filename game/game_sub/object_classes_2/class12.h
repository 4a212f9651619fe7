// ManagedClass12: the managed-object class 0x12, an effect of up to eight timed elements
// (Class12Element at +208, 64 bytes apart), each with its own draw slot, optionally tied to a
// joint of an owner; its variant (0-12) picks its set-up, steps and look. Byte offsets. Only
// with the CPU token.
#pragma once

#include "host/core/types.h"

#include "game/game_sub/records/managed_object.h"
#include "game_records/game_sub/managed_object.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub::class12 {

constexpr u32 CLASS_CODE = 0x12;
constexpr u32 OBJECT_SIZE = 720;

// ManagedClass12 (the base's fields keep their names).
constexpr u32 VARIANT = MANAGED_OBJECT_VARIANT;  // u8 0-12
constexpr u32 ANGLE41 = MANAGED_OBJECT_BYTE_41;  // u8 bits 8-15 of a given angle
constexpr u32 ANGLE42 = MANAGED_OBJECT_BYTE_42;  // u8 bits 8-15 of the owner's +500 or a second angle
constexpr u32 PARAM43 = MANAGED_OBJECT_BYTE_43;  // u8 a small parameter of the spawner
constexpr u32 COUNTER = MANAGED_OBJECT_HALF_56;  // s16 an X angle at the spawn, then the frame counter
constexpr u32 JOINT = MANAGED_OBJECT_HALF_58;    // s16 the owner's joint, or a Y angle
constexpr u32 PARAM96 = 96;                      // u8
constexpr u32 SPREAD = 100;                      // f32 the elements' spread factor
constexpr u32 MATRIX = 112;                      // 4 x 4 f32
constexpr u32 HANDLER_A = 176;                   // MemberFunctionPointer
constexpr u32 HANDLER_B = 188;                   // MemberFunctionPointer
constexpr u32 ELEMENTS = 208;
constexpr u32 ELEMENT_SIZE = 64;

// Class12Element (64 bytes).
constexpr u32 E_SCALE = 0;       // 3 x f32 the drawn mesh's scale
constexpr u32 E_LEVEL = 16;      // f32 0.0-1.0 brightness or opacity
constexpr u32 E_BASE = 32;       // 4 x f32 base position
constexpr u32 E_SLOT = 48;       // u32 ManagedSlot, 0 none
constexpr u32 E_FORM = 52;       // s16 mesh, colour track and handler behaviour
constexpr u32 E_TIMER = 54;      // s16 rises by 1 per frame; runs above 0
constexpr u32 E_SHEET = 56;      // s16 texture-sheet cell, or -1
constexpr u32 E_ANGLE = 58;      // u16 in-plane angle
constexpr u32 E_ANGLE_STEP = 60; // s16 per frame
constexpr u32 MAX_ELEMENTS = 8;  // +208 to +719

// The flung pieces of variant 4 use their 64 bytes otherwise.
constexpr u32 FLING_MOVING = 0;    // u8 1 while the piece flies
constexpr u32 FLING_SLOT = 4;      // u32 ManagedSlot, 0 none
constexpr u32 FLING_VELOCITY = 16; // 3 x f32
constexpr u32 FLING_POSITION = 32; // 4 x f32
constexpr u32 FLING_ANGLE_X = 48;  // u16
constexpr u32 FLING_ANGLE_Y = 50;  // u16
constexpr u32 FLING_ANGLE_Z = 52;  // u16

// Game data by variant (s16): the element count.
constexpr u32 VARIANTS = 13;

// The owner's word whose bits 8-15 the entity spawner keeps.
constexpr u32 OWNER_WORD_500 = 500;

}  // namespace game::game_sub::class12
