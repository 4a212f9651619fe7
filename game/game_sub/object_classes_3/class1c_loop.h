// The working state of class 0x1c's particle update (class1c_update_particles, one guest
// function whose per-particle steps, track step, motion cases and loop step are entries of
// their own that run in its 480-byte frame). Registers and frame slots that hold it from the
// loop head to the loop step, and the helpers its motion steps share. Game thread only.
#pragma once

#include "game/kit/prelude.h"

#include "game/eboot/model_world/matrix.h"
#include "game/game_sub/object_classes_3/class1c.h"
#include "game_records/game_sub/globals.h"

namespace game::game_sub::class1c_loop {

// Registers of the loop.
constexpr int OBJECT = R_S0;
constexpr int PARTICLE = R_S1;         // object + 96 + 96 x index
constexpr int INDEX = R_S2;            // i16 value
constexpr int COUNT = R_S3;            // i16 value, the kind's record count
constexpr int OWNER = R_S4;            // the object's owner (a GameActor)
constexpr int DURATIONS = R_S5;        // the kind's phase-duration table, 0 none
constexpr int DURATION = R_S6;         // i16 value, the current phase's duration
constexpr int KEY_TRACK = R_S7;        // i16 value, the next key track
constexpr int COLOUR_TRACK = R_FP;     // i16 value, the next colour track

// The frame.
constexpr u32 FRAME = 480;
constexpr u32 FRAME_OWNER_POINT = 64;  // 4 x f32 the owner's joint-2 point
constexpr u32 FRAME_OWNER_YAW = 80;    // u32, the owner's halfword +500
constexpr u32 FRAME_AREA_COLOUR = 84;  // u32, the area's tint for the colour mode 2
constexpr u32 FRAME_ALPHA = 88;        // f32, the alpha track's value
constexpr u32 FRAME_DIRECTION = 96;    // 3 x f32, a joint placement's facing direction
constexpr u32 FRAME_ANGLE = 108;       // f32, a joint placement's yaw or pitch in radians
// The first half's own slots (class1c_frame_other_kinds.cpp).
constexpr u32 FRAME_RECORD = 16;          // 12 bytes, the hide step's state record
constexpr u32 FRAME_EMIT_POINT = 32;      // 3 x f32, a kind-3 child's position
constexpr u32 FRAME_EMIT_DIRECTION = 48;  // 3 x f32, its direction
constexpr u32 FRAME_JOINT_MATRIX = 112;   // u32, kind 3's joint-37 matrix for its part case
constexpr u32 FRAME_STATE_CHANGED = 116;  // u32, 1 on the frame kind 3 changes state
constexpr u32 FRAME_RESTARTED = 120;      // u32, 1 once kind 29 restarted its parts this frame
constexpr u32 FRAME_F20 = 392;         // f20 .. f31, 4 bytes apart
constexpr u32 FRAME_S0 = 440;          // s0 .. s7, then fp, 4 bytes apart
constexpr u32 FRAME_RA = 476;

// The loop head (the first half's per-particle preparation) the loop step returns to.

// 16-bit angles in radians, in the game's order of steps.
inline f32 radians(f32 angle) { return angle * 360.0f / 65536.0f / 360.0f * 6.2831855f; }
inline f32 radians_u16(u32 a) { return radians(static_cast<f32>(a & 0xFFFF)); }
inline f32 radians_signed(u32 a) { return radians(static_cast<f32>(kit::as_signed(a))); }

struct Vec3 {
  f32 x, y, z;
};
// About X: y' = y cos a - z sin a, z' = y sin a + z cos a.
inline Vec3 turn_x(Vec3 v, f32 a) {
  const f32 c = eboot::model_math::cos(a), s = eboot::model_math::sin(a);
  return {v.x, v.y * c - v.z * s, v.y * s + v.z * c};
}
// About Y: x' = x cos a + z sin a, z' = z cos a - x sin a.
inline Vec3 turn_y(Vec3 v, f32 a) {
  const f32 c = eboot::model_math::cos(a), s = eboot::model_math::sin(a);
  return {v.x * c + v.z * s, v.y, v.z * c - v.x * s};
}

}  // namespace game::game_sub::class1c_loop
