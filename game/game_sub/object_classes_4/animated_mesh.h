// AreaAnimatedMesh: the kind-19 area record. One mesh group of the area's model at a position,
// with its own alpha-test threshold, optionally without depth writes, optionally facing the
// camera or spinning about the vertical axis, and with a texture animation: a 4x4, 8x4 or 8x8
// flip-book or a U and V scroll with periods of their own. Two counters drive it.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"

constexpr u32 ANIMATED_MESH_OPTIONS = 40;   // u32, the bits below
constexpr u32 ANIMATED_MESH_POSITION = 64;  // 4 x f32
constexpr u32 ANIMATED_MESH_U_PERIOD = 80;  // u32 frames, 0 no U scroll
constexpr u32 ANIMATED_MESH_V_PERIOD = 84;  // u32 frames, 0 no V scroll; also the spin's period
constexpr u32 ANIMATED_MESH_ALPHA_REF = 88; // u8 alpha-test reference
constexpr u32 ANIMATED_MESH_GROUP = 90;     // u16 mesh group; its low byte is the part drawn
constexpr u32 ANIMATED_MESH_U_COUNTER = 92; // u32
constexpr u32 ANIMATED_MESH_V_COUNTER = 96; // u32, also the spin's

constexpr u32 ANIMATED_MESH_NO_DEPTH_WRITE = 0x001;
constexpr u32 ANIMATED_MESH_REVERSE_U = 0x002;
constexpr u32 ANIMATED_MESH_REVERSE_V = 0x004;
constexpr u32 ANIMATED_MESH_FLIP_4X4 = 0x008;
constexpr u32 ANIMATED_MESH_FLIP_8X4 = 0x010;
constexpr u32 ANIMATED_MESH_FLIP_8X8 = 0x020;
constexpr u32 ANIMATED_MESH_FLIP_BOOKS = 0x038;
constexpr u32 ANIMATED_MESH_PAUSABLE = 0x040;  // flip-book counters hold while the game state's bit is set
constexpr u32 ANIMATED_MESH_LAYER_7 = 0x080;
constexpr u32 ANIMATED_MESH_FACE_CAMERA = 0x100;
constexpr u32 ANIMATED_MESH_SPIN = 0x200;

// State-handler constants (game data).
