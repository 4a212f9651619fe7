// ManagedClass17: the managed-object class 0x17, small objects roaming a circular home area that
// go for a class-0x16 float lying in it, engage it and may be held by it. Byte offsets and the
// class's game data. Only with the CPU token.
#pragma once
#include "game_records/game_sub/globals.h"

#include "host/core/types.h"

#include "game/game_sub/object_classes_2/class16.h"
#include "game/game_sub/records/managed_object.h"

namespace game::game_sub::class17 {

constexpr u32 CLASS_CODE = 0x17;
constexpr u32 OBJECT_SIZE = 208;

// ManagedClass17 (the base's fields keep their names).
constexpr u32 STATE = MANAGED_OBJECT_BYTE_41;    // u8 STATE_*
constexpr u32 STEP = MANAGED_OBJECT_BYTE_42;     // u8 the step within the state
constexpr u32 TIMER = MANAGED_OBJECT_HALF_56;    // s16 frames
constexpr u32 SPEED = MANAGED_OBJECT_SIZE;       // f32 forward speed per frame
constexpr u32 TARGET = 96;         // u32 the class-0x16 object approached or engaged, 0 none
constexpr u32 WEIGHTS = 100;       // u32 the variant weight table
constexpr u32 HOME = 112;          // 4 x f32 the area's centre
constexpr u32 SCALE = 128;         // 4 x f32 drawing scale
constexpr u32 RADIUS = 144;        // f32 the area's radius
constexpr u32 CLOSE_DISTANCE = 148;  // f32 the last distance the close search measured
constexpr u32 ACCELERATION = 152;  // f32 added to the speed per frame (engage, flee)
constexpr u32 LUNGES = 156;        // s16 lunges left
constexpr u32 GOAL = 160;          // u32 goal heading (low 16 bits)
constexpr u32 TURN_RATE = 164;     // s32 per frame
constexpr u32 WOBBLE = 168;        // s32 added to the heading when drawn
constexpr u32 PITCH = 176;         // s32
constexpr u32 HEADING = 180;       // s32 0 faces +z, 0x4000 faces +x
constexpr u32 ROLL = 184;          // s32
constexpr u32 VARIANT = 192;       // u8 the Class17VariantRecord index
constexpr u32 LIFTED = 193;        // u8

constexpr u32 STATE_APPEAR = 0, STATE_ROAM = 1, STATE_ENGAGE = 2, STATE_HOLD = 3, STATE_HIDE = 4;

// Class17GroupRecord (given by the group spawner's caller).
constexpr u32 GROUP_CENTRE = 0;    // 4 x f32
constexpr u32 GROUP_RADIUS = 16;   // f32
constexpr u32 GROUP_COUNT = 24;    // s32

// Class17VariantRecord: 12 bytes per variant in game_sub data.
constexpr u32 VARIANT_SIZE = 12;
constexpr u32 VARIANT_CATCH_VALUE = 0;  // u16 handed to the owner when caught
constexpr u32 VARIANT_PULLS = 2;        // u8 base of the owner's pull count at the final lunge
constexpr u32 VARIANT_LUNGE_MOD = 3;    // u8
constexpr u32 VARIANT_PART = 4;         // u16 model part
constexpr u32 VARIANT_COLOUR = 6;       // u16 colour word index
constexpr u32 VARIANT_FULL_SCALE = 8;   // f32
inline u32 variant_record(u32 v) { return VARIANT_RECORDS + VARIANT_SIZE * v; }

// Fields of the class-0x16 float (the target) and its owner that the class reads or writes.
constexpr u32 FLOAT_GONE = 40;          // u8 2 or more: the float is going away
constexpr u32 FLOAT_CLASS = 0x16;
// (The owner's fields are class16::OWNER_*.)

// State records (game_sub data).

}  // namespace game::game_sub::class17
