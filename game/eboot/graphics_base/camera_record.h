// Camera: the game's one camera record (the WorkArea member behind CAMERA_PTR) with its six
// CameraView records, the shake slots, the focus record inside view 4 and the zone data pointer.
// Offsets are bytes from the record's start.
#pragma once

#include "host/core/types.h"

constexpr u32 CAMERA_NEAR = 0;             // f32
constexpr u32 CAMERA_FAR = 4;              // f32
constexpr u32 CAMERA_ASPECT = 8;           // f32
constexpr u32 CAMERA_FOV = 12;             // f32, radians
constexpr u32 CAMERA_FOV_BUILT = 16;       // f32: the fov the projection was last built with
constexpr u32 CAMERA_STATE = 20;           // u8
constexpr u32 CAMERA_GOAL_EYE = 32;        // quad: eye of the view in use
constexpr u32 CAMERA_GOAL_TARGET = 48;     // quad
constexpr u32 CAMERA_GOAL_ROLL = 160;      // f32
constexpr u32 CAMERA_GOAL_FOV = 168;       // f32
constexpr u32 CAMERA_VIEWS = 176;          // 6 CameraView of 416 bytes
constexpr u32 CAMERA_VIEW_SIZE = 416;
constexpr u32 CAMERA_VIEW_COUNT = 6;
constexpr u32 CAMERA_INPUT = 2672;         // 5 x s16
constexpr u32 CAMERA_PAD_HELD = CAMERA_INPUT;          // u16, the first of them
constexpr u32 CAMERA_PAD_PRESSED = CAMERA_INPUT + 2;   // u16
constexpr u32 CAMERA_REQUEST_OPTION = 2682;  // u8
constexpr u32 CAMERA_REQUEST_OBJECT = 2684;  // u32
constexpr u32 CAMERA_REQUEST_MODE = 2688;    // u8, 0 = none
constexpr u32 CAMERA_PLAYER_FLAG = 2689;     // u8
constexpr u32 CAMERA_PLAYER = 2692;          // u32: the local player's character
constexpr u32 CAMERA_BYTE_2696 = 2696;
constexpr u32 CAMERA_BYTE_2698 = 2698;
constexpr u32 CAMERA_ZONE_CHANGED = 2699;    // u8
constexpr u32 CAMERA_VIEW_BEFORE = 2700;     // u8
constexpr u32 CAMERA_VIEW_INDEX = 2701;      // u8: the view in use
constexpr u32 CAMERA_ZONE_ENTRY = 2704;      // u32
constexpr u32 CAMERA_ZONE_MODE_BEFORE = 2708;  // u8
constexpr u32 CAMERA_BYTE_2729 = 2729;
constexpr u32 CAMERA_REQUEST_DONE = 2730;    // u8
constexpr u32 CAMERA_ZONE_MODE = 2731;       // u8
constexpr u32 CAMERA_ZONE_DATA = 2732;       // u32: CameraZoneData
constexpr u32 CAMERA_SHAKES = 2736;          // 3 CameraShakeSlot of 32 bytes
constexpr u32 CAMERA_INITIALISED = 2832;     // u8 (a reset clears the word)
constexpr u32 CAMERA_ZONE_OFF = 2836;        // u8
constexpr u32 CAMERA_ZONE_COLUMN = 2838;     // u16
constexpr u32 CAMERA_ZONE_ROW = 2840;        // u16
constexpr u32 CAMERA_ZONE_HEADER = 2844;     // 4 x u16 then 4 x u32 (+2852)
constexpr u32 CAMERA_ROLL = 2868;            // f32
constexpr u32 CAMERA_RESET_FLAG = 2876;      // u8
constexpr u32 CAMERA_EYE = 2880;             // quad in use
constexpr u32 CAMERA_TARGET = 2896;          // quad
constexpr u32 CAMERA_UP = 2912;              // quad
constexpr u32 CAMERA_SCREEN_ORIGIN_X = 2928;  // f32
constexpr u32 CAMERA_SCREEN_ORIGIN_Y = 2932;  // f32
constexpr u32 CAMERA_LOOK_AT = 2944;         // matrix of the unscaled eye and target
constexpr u32 CAMERA_VIEW_MATRIX = 3008;     // matrix, scaled by the world scale
constexpr u32 CAMERA_PROJECTION = 3072;      // matrix
constexpr u32 CAMERA_VIEW_INVERSE = 3136;    // matrix
constexpr u32 CAMERA_TO_WORLD = 3200;        // matrix: the inverse of the look-at
constexpr u32 CAMERA_YAW_MATRIX = 3264;      // matrix
constexpr u32 CAMERA_PROJECTION_INVERSE = 3328;  // matrix
constexpr u32 CAMERA_PLANES = 3408;          // 4 quads: left, right, top, bottom normals
constexpr u32 CAMERA_MINUS_NEAR = 3472;      // f32
constexpr u32 CAMERA_MINUS_FAR = 3476;       // f32
constexpr u32 CAMERA_VIEWPORT_SCALE = 3488;  // 3 x f32
constexpr u32 CAMERA_VIEWPORT_OFFSET = 3500; // 3 x f32
constexpr u32 CAMERA_DISTANCE = 3512;        // f32: eye to target
constexpr u32 CAMERA_WORD_3520 = 3520;
constexpr u32 CAMERA_TAKE_OVER = 3524;       // s8: the view that took over, -1 none

// CameraView.
constexpr u32 VIEW_EYE = 0;          // quad
constexpr u32 VIEW_TARGET = 16;      // quad
constexpr u32 VIEW_ROLL = 128;       // f32
constexpr u32 VIEW_FOV = 136;        // f32
constexpr u32 VIEW_BYTE_144 = 144;
constexpr u32 VIEW_TAKE_OVER = 145;  // u8
constexpr u32 VIEW_TAKEN_BY = 146;   // u8 (view 0): the view that took over, 255 none

constexpr u32 camera_view(u32 i) { return CAMERA_VIEWS + CAMERA_VIEW_SIZE * i; }

// View 5 (the event view) and view 3 fields, by their Camera offsets.
constexpr u32 CAMERA_EVENT_ACTIVE = 2401;    // u8: view 5's take-over byte
constexpr u32 CAMERA_EFFECT_VALUE = 2404;    // s16
constexpr u32 CAMERA_EFFECT_BYTE_2408 = 2408;
constexpr u32 CAMERA_EFFECT_KIND = 2494;     // u8: the mode the event view runs
constexpr u32 CAMERA_EFFECT_ANSWER = 2495;   // s8
constexpr u32 CAMERA_EFFECT_OBJECT = 2496;   // u32
constexpr u32 CAMERA_EFFECT_FLAG = 2570;     // u8
constexpr u32 CAMERA_EFFECT_FLAG_2 = 2571;   // u8
constexpr u32 CAMERA_VIEW3_ACTIVE = 1569;    // u8
constexpr u32 CAMERA_VIEW4_ACTIVE = 1985;    // u8

// CameraShakeSlot (32 bytes).
constexpr u32 SHAKE_ORIGIN = 0;      // 4 words
constexpr u32 SHAKE_ACTIVE = 16;     // u8
constexpr u32 SHAKE_TYPE = 17;       // u8: bits 0-6 type, bit 7 no falloff
constexpr u32 SHAKE_FRAMES = 18;     // s16
constexpr u32 SHAKE_RANGE = 20;      // u8
constexpr u32 SHAKE_SLOT_SIZE = 32;
