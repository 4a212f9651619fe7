// AreaScrollLayers: the kind-13 area record. It draws up to three mesh groups of the area's
// model as translucent layers, fixed in the world or carried with the camera, each with its own
// opacity (fading in while the local player stands in a box) and texture scroll (easing toward
// a speed, or following the camera's turning and rising). The area object's variant picks the
// per-variant values.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"

constexpr u32 SCROLL_LAYERS_POSITION = 64;       // 4 x f32 drawing position
constexpr u32 SCROLL_LAYERS_CAMERA_POINT = 80;   // 3 x f32 at the last camera-driven update
constexpr u32 SCROLL_LAYERS_HALF_96 = 96;        // u16 cleared by the start, read by nothing here
constexpr u32 SCROLL_LAYERS_HEADING = 98;        // u16 camera heading at the last such update
constexpr u32 SCROLL_LAYERS_OPACITY = 100;       // 3 x f32, 0 to 1
constexpr u32 SCROLL_LAYERS_SPEED = 112;         // 3 x f32
constexpr u32 SCROLL_LAYERS_U = 124;             // 3 x f32 horizontal texture offsets
constexpr u32 SCROLL_LAYERS_V = 136;             // 3 x f32 vertical texture offsets
constexpr u32 SCROLL_LAYERS_LIST = 148;          // u32 its layer list

// State-handler constants (game data).
constexpr u32 SCROLL_LAYERS_LAYER = 8;

// Its creation record (game data).
constexpr u32 SCROLL_LAYERS_FIRST_GROUP = 0;  // s16, layer i draws group first + i
constexpr u32 SCROLL_LAYERS_LIST_INDEX = 2;   // u16 into the layer lists
constexpr u32 SCROLL_LAYERS_BOX_X_MIN = 4;    // f32
constexpr u32 SCROLL_LAYERS_BOX_Z_MIN = 8;    // f32
constexpr u32 SCROLL_LAYERS_BOX_X_MAX = 12;   // f32
constexpr u32 SCROLL_LAYERS_BOX_Z_MAX = 16;   // f32

// The layer lists (game data): 28 bytes each.
constexpr u32 SCROLL_LAYER_LIST_SIZE = 28;
constexpr u32 SCROLL_LAYER_LIST_COUNT = 0;    // s16 layers, at most 3
constexpr u32 SCROLL_LAYER_LIST_FLAGS = 4;    // 3 x u32, the bits below
constexpr u32 SCROLL_LAYER_LIST_OPACITY = 16; // u32, f32 targets by variant + 3 x layer
constexpr u32 SCROLL_LAYER_LIST_SPEED = 20;   // u32, f32 speeds the same way
constexpr u32 SCROLL_LAYER_LIST_CAMERA = 24;  // u32, f32 camera scrolls the same way, or 0

constexpr u32 SCROLL_LAYER_IDENTITY = 0x001;     // drawn with the identity
constexpr u32 SCROLL_LAYER_FACING = 0x002;       // own projection, the camera's axes at the position
constexpr u32 SCROLL_LAYER_AT_POSITION = 0x004;  // own projection, unturned at the position
constexpr u32 SCROLL_LAYER_BY_SPEED = 0x100;
constexpr u32 SCROLL_LAYER_BY_CAMERA = 0x200;
constexpr u32 SCROLL_LAYER_ON_U = 0x400;
constexpr u32 SCROLL_LAYER_ON_V = 0x800;

// The list indices whose drawing position sits ahead of the camera (9 also lower and stretched).
constexpr u32 SCROLL_LAYERS_AHEAD = 8;
constexpr u32 SCROLL_LAYERS_AHEAD_LOW = 9;
