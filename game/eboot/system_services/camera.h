// CameraMove and CameraFollow, the camera records whose routines live in the system core, and
// the GameActor fields they read (the followed actor is the Camera object's word +2692).
#pragma once

#include "host/core/types.h"

constexpr u32 CAMERA_FOLLOWED_ACTOR = 2692;  // u32 in the Camera object

constexpr u32 ACTOR_WORLD_MATRIX = 16;   // 4 rows of 4 floats: three rotation rows, translation
constexpr u32 ACTOR_JOINTS = 400;        // u32 address of the joint array
constexpr u32 ACTOR_JOINT_STRIDE = 592;
constexpr u32 ACTOR_JOINT_MATRIX = 208;
constexpr u32 ACTOR_YAW = 500;           // u32, low 16 bits the yaw
constexpr u32 ACTOR_POSITION = 512;      // 4 floats
constexpr u32 ACTOR_ACTION_SET = 664;    // u8
constexpr u32 ACTOR_ACTION = 665;        // u8

// CameraMove (only the fields used here).
constexpr u32 CAMERA_MOVE_EYE_A = 160;
constexpr u32 CAMERA_MOVE_EYE_B = 176;
constexpr u32 CAMERA_MOVE_LOOK_A = 192;
constexpr u32 CAMERA_MOVE_LOOK_B = 208;
constexpr u32 CAMERA_MOVE_EYE_ANCHOR = 234;   // u8
constexpr u32 CAMERA_MOVE_JOINT_LOOK = 236;   // u8

// CameraFollow.
constexpr u32 CAMERA_FOLLOW_EYE = 0;
constexpr u32 CAMERA_FOLLOW_LOOK = 16;
constexpr u32 CAMERA_FOLLOW_UP = 32;
constexpr u32 CAMERA_FOLLOW_DIRECTION = 48;
constexpr u32 CAMERA_FOLLOW_ROLL = 128;       // f32 radians
constexpr u32 CAMERA_FOLLOW_FOV = 136;        // f32 radians
constexpr u32 CAMERA_FOLLOW_YAW = 288;        // u16
constexpr u32 CAMERA_FOLLOW_FACING_OVERRIDE = 301;  // u8
constexpr u32 CAMERA_FOLLOW_HELD = 305;       // s8
constexpr u32 CAMERA_FOLLOW_COUNTDOWN = 306;  // s8
constexpr u32 CAMERA_FOLLOW_FORCED = 307;     // u8

// CameraMove, the rest of the record used by the move update.
constexpr u32 CAMERA_MOVE_EYE = 0;
constexpr u32 CAMERA_MOVE_LOOK = 16;
constexpr u32 CAMERA_MOVE_ROLL = 128;          // f32 radians
constexpr u32 CAMERA_MOVE_FOV = 136;           // f32 radians
constexpr u32 CAMERA_MOVE_FRAMES_LEFT = 148;   // s16
constexpr u32 CAMERA_MOVE_DURATION = 150;      // s16
constexpr u32 CAMERA_MOVE_KIND = 232;          // u8: 0 angle move, 1 point move
constexpr u32 CAMERA_MOVE_LOOK_ANCHOR = 233;   // u8
constexpr u32 CAMERA_MOVE_JOINT_EYE = 235;     // u8
constexpr u32 CAMERA_MOVE_ANGLE_MODE = 237;    // u8: 1 eye given
constexpr u32 CAMERA_MOVE_DISTANCE_A = 244;    // f32, B at +248
constexpr u32 CAMERA_MOVE_ROLL_A = 260;        // s16 angles, B at +262
constexpr u32 CAMERA_MOVE_FOV_A = 264;         // B at +266
constexpr u32 CAMERA_MOVE_OSC_SIDEWAYS = 268;  // {phase, step, amplitude A, amplitude B} s16
constexpr u32 CAMERA_MOVE_OSC_VERTICAL = 276;
constexpr u32 CAMERA_MOVE_OSC_ROLL = 284;
constexpr u32 CAMERA_MOVE_OSC_FOV = 292;
constexpr u32 CAMERA_MOVE_JITTER = 300;        // 4 bytes: sideways, vertical, roll, fov
constexpr u32 CAMERA_MOVE_EASE_POWER = 308;    // f32
constexpr u32 CAMERA_MOVE_EASE_TYPE = 312;     // u8
constexpr u32 CAMERA_MOVE_COLLIDE = 315;       // u8
