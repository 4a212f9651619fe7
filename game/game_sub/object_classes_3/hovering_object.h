// HoveringObject: the class-0x1e object (144 bytes) of two lobby areas that bobs around a base
// point and keeps a looping positional sound going, tagged with its id. Game thread only.
#pragma once

#include "host/core/types.h"

#include "game/game_sub/records/managed_object.h"
#include "game_records/game_sub/globals.h"

constexpr u32 HOVERING_OBJECT_BYTES = 144;

constexpr u32 HOVERING_OBJECT_AREA = 96;           // u16 area id
constexpr u32 HOVERING_OBJECT_MODEL_PART = 98;     // u16
constexpr u32 HOVERING_OBJECT_PHASE = 100;         // u16 angle
constexpr u32 HOVERING_OBJECT_SOUND = 104;         // u32 sound id
constexpr u32 HOVERING_OBJECT_SCALE = 108;         // f32
constexpr u32 HOVERING_OBJECT_BASE_POINT = 112;    // 4 x f32
constexpr u32 HOVERING_OBJECT_PREVIOUS = 128;      // 4 x f32 last frame's position

constexpr u32 HOVERING_OBJECT_SOUND_ON = MANAGED_OBJECT_BYTE_43;  // u8, 1 while the loop is requested

// The voice-layer bank and parameter under which the looping sound plays and is ended.
constexpr u32 HOVERING_OBJECT_LOOP_BANK = 7;
constexpr u32 HOVERING_OBJECT_LOOP_PARAM = 128;
