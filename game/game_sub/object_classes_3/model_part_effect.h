// ModelPartEffect: the class-0x21 object (272 bytes) that draws one mesh group of a model for a
// lifetime, moved by constant rates or by key curves evaluated at its age, optionally on a joint
// of its owner. Its motion flags say which of the fields below mean anything. Game thread only.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"

constexpr u32 MODEL_PART_EFFECT_BYTES = 272;
constexpr u32 MODEL_PART_EFFECT_CLASS = 0x21;
constexpr u32 MODEL_PART_EFFECT_VIRTUAL_START = 24;  // (this) the class's start routine

// Fields past the ManagedObject base.
constexpr u32 MODEL_PART_EFFECT_MOTION = 96;          // u16 MODEL_PART_MOTION_*
constexpr u32 MODEL_PART_EFFECT_ROTATION = 112;       // 4 x f32 angles x, y, z (radians)
constexpr u32 MODEL_PART_EFFECT_SCALE = 128;          // 4 x f32, computed by the update
constexpr u32 MODEL_PART_EFFECT_DRAW_FLAGS = 144;     // u16
constexpr u32 MODEL_PART_EFFECT_MESH_GROUP = 146;     // u16
constexpr u32 MODEL_PART_EFFECT_LIFETIME = 148;       // u16 frames
constexpr u32 MODEL_PART_EFFECT_JOINT = 150;          // u16 joint of the owner
constexpr u32 MODEL_PART_EFFECT_BASE_POSITION = 160;  // 4 x f32
constexpr u32 MODEL_PART_EFFECT_BASE_ROTATION = 176;  // 4 x f32
constexpr u32 MODEL_PART_EFFECT_BASE_SCALE = 192;     // 4 x f32
constexpr u32 MODEL_PART_EFFECT_VELOCITY = 208;       // 4 x f32 per frame, or the joint offset
constexpr u32 MODEL_PART_EFFECT_SPIN = 224;           // 4 x f32 rotation per frame
constexpr u32 MODEL_PART_EFFECT_OFFSET_CURVE = 240;   // u32 key table
constexpr u32 MODEL_PART_EFFECT_ROTATION_CURVE = 244;  // u32 key table
constexpr u32 MODEL_PART_EFFECT_SCALE_CURVE = 248;    // u32 key table
constexpr u32 MODEL_PART_EFFECT_COLOUR_CURVE = 252;   // u32 key table of colour words
constexpr u32 MODEL_PART_EFFECT_ALPHA_CURVE = 256;    // u32 key table of floats
constexpr u32 MODEL_PART_EFFECT_U_CURVE = 260;        // u32 key table of texture U offsets
constexpr u32 MODEL_PART_EFFECT_V_CURVE = 264;        // u32 key table of texture V offsets
constexpr u32 MODEL_PART_EFFECT_SCHEDULE = 268;       // u32 {end frame, mesh group} pairs, -1 ends

constexpr u32 MODEL_PART_MOTION_OFFSET = 0x0001;
constexpr u32 MODEL_PART_MOTION_ROTATE = 0x0002;
constexpr u32 MODEL_PART_MOTION_SCALE = 0x0004;
constexpr u32 MODEL_PART_MOTION_COLOUR = 0x0008;
constexpr u32 MODEL_PART_MOTION_ALPHA = 0x0010;
constexpr u32 MODEL_PART_MOTION_U_SCROLL = 0x0020;
constexpr u32 MODEL_PART_MOTION_V_SCROLL = 0x0040;
constexpr u32 MODEL_PART_MOTION_SCHEDULE = 0x0080;
constexpr u32 MODEL_PART_MOTION_LINEAR = 0x0100;
constexpr u32 MODEL_PART_MOTION_SPIN = 0x0200;
constexpr u32 MODEL_PART_MOTION_JOINT = 0x1000;
