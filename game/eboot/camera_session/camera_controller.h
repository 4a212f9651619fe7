// The records the six CameraController views of the Camera (game_records/eboot/camera_controller.h,
// controller k at Camera + CAMERA_VIEWS + 416 k, kind k) work with: the set-up record, the distance
// tables and the kind-specific state records at controller +160. Offsets are bytes.
#pragma once

#include "game/eboot/graphics_base/camera_record.h"
#include "host/core/types.h"
#include "game_records/eboot/globals.h"

// CameraSetupRecord.
constexpr u32 SETUP_EYE_KIND = 2;              // u8: the controller selector
constexpr u32 SETUP_KEYS = 32;                 // the kind's own data

// CameraDistanceEntry (32 bytes); entry 0 of a table is its header.
constexpr u32 DISTANCE_FOV = 0;                // header
constexpr u32 DISTANCE_AUX = 4;                // header
constexpr u32 DISTANCE_HEIGHT = 4;
constexpr u32 DISTANCE_RANGE = 8;
constexpr u32 DISTANCE_LOOK_HEIGHT = 16;
constexpr u32 DISTANCE_CLEARANCE = 24;
constexpr u32 DISTANCE_ENTRY_SIZE = 32;

// FollowCameraState (224 bytes at controller 0 + 160).
constexpr u32 FOLLOW_EYE = 0;                  // quad: working eye
constexpr u32 FOLLOW_LOOK = 16;                // quad: working target
constexpr u32 FOLLOW_REFERENCE = 32;           // quad
constexpr u32 FOLLOW_FLOOR = 48;               // f32
constexpr u32 FOLLOW_FLOOR_STATE = 52;         // u8
constexpr u32 FOLLOW_FALL_STATE = 53;          // u8
constexpr u32 FOLLOW_FALL_COUNTER = 54;        // s16
constexpr u32 FOLLOW_LIFT = 56;                // f32
constexpr u32 FOLLOW_DESIRED_EYE = 64;         // quad
constexpr u32 FOLLOW_DESIRED_TARGET = 80;      // quad
constexpr u32 FOLLOW_FOV = 96;                 // f32
constexpr u32 FOLLOW_FOV_GOAL = 100;           // f32
constexpr u32 FOLLOW_AUX = 104;                // f32
constexpr u32 FOLLOW_TABLE = 108;              // u32
constexpr u32 FOLLOW_ENTRY = 112;              // u32
constexpr u32 FOLLOW_MOVE_RESULT = 116;        // f32
constexpr u32 FOLLOW_WORD_120 = 120;
constexpr u32 FOLLOW_HEADING_GOAL = 128;       // s16
constexpr u32 FOLLOW_HEADING = 130;            // s16
constexpr u32 FOLLOW_PAD_HELD = 132;           // u16
constexpr u32 FOLLOW_PAD_PRESSED = 134;        // u16
constexpr u32 FOLLOW_BYTE_136 = 136;
constexpr u32 FOLLOW_NEAR_SIDE = 137;          // u8
constexpr u32 FOLLOW_BYTE_138 = 138;
constexpr u32 FOLLOW_OBSTRUCTION = 139;        // u8, 60 = blocked far
constexpr u32 FOLLOW_TARGET_SIDE = 140;        // u8
constexpr u32 FOLLOW_HOLD = 141;               // u8
constexpr u32 FOLLOW_TURNING = 142;            // u8
constexpr u32 FOLLOW_AUTO_TURN = 143;          // u8
constexpr u32 FOLLOW_RAISED = 144;             // u8
constexpr u32 FOLLOW_CONTROL_MODE = 145;       // s8
constexpr u32 FOLLOW_PROBE = 147;              // u8
constexpr u32 FOLLOW_WORD_148 = 148;           // u32

// ShoulderCameraState (at controller 1 + 160).
constexpr u32 SHOULDER_EYE = 0;
constexpr u32 SHOULDER_TARGET = 16;
constexpr u32 SHOULDER_START_EYE = 32;
constexpr u32 SHOULDER_PITCH = 48;             // s16
constexpr u32 SHOULDER_YAW = 50;               // s16
constexpr u32 SHOULDER_YAW_GOAL = 52;          // s16

// GameActor fields the controllers read.
constexpr u32 ACTOR_MATRIX = 16;
constexpr u32 ACTOR_JOINT_ARRAY = 400;
constexpr u32 ACTOR_KIND = 488;                // u8
constexpr u32 ACTOR_YAW_WORD = 500;            // low 16 bits the yaw
constexpr u32 ACTOR_POS = 512;                 // quad
constexpr u32 ACTOR_VIEW_CLASS = 668;          // u8
constexpr u32 ACTOR_BACK_ANGLE = 704;          // u32
constexpr u32 ACTOR_ANGLE_800 = 800;           // u16
constexpr u32 ACTOR_SHOULDER_PITCH = 1662;     // s8
constexpr u32 ACTOR_PITCH = 1664;              // s16

// The collision map of game_sub and its queries' masks and radii.
constexpr u32 COLLISION_MASK_EYE = 0x8009;
constexpr u32 COLLISION_MASK_PROBE = 4;
