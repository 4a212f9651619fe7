// AreaFloatingMote: the kind-33 area record. A camera-facing billboard of one mesh group of the
// area's model: it appears at a base point (or at random in a box around it), pulses with a
// 32-frame rhythm while it drifts diagonally, lives 300 to 480 frames, fades out over 10 and then
// starts again elsewhere or ends its record.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"

constexpr u32 FLOATING_MOTE_OPTIONS = 40;    // u32, the bits below
constexpr u32 FLOATING_MOTE_PHASE = 52;      // byte: 0 shining, 1 fading out
constexpr u32 FLOATING_MOTE_X_BACK = 53;     // byte, 1: the x drift is negative
constexpr u32 FLOATING_MOTE_Z_BACK = 54;     // byte, 1: the z drift is negative
constexpr u32 FLOATING_MOTE_GROUP = 56;      // u16 mesh group; its low byte is the part drawn
constexpr u32 FLOATING_MOTE_COUNTER = 58;    // u16 frames of the phase
constexpr u32 FLOATING_MOTE_LIFETIME = 60;   // u16 frames of shining
constexpr u32 FLOATING_MOTE_OPACITY = 64;    // f32, also its scale when asked
constexpr u32 FLOATING_MOTE_POSITION = 80;   // 4 x f32
constexpr u32 FLOATING_MOTE_BASE = 96;       // 4 x f32
constexpr u32 FLOATING_MOTE_BOX = 112;       // 4 x f32 sizes

constexpr u32 FLOATING_MOTE_SCALED = 0x1;
constexpr u32 FLOATING_MOTE_RESTARTS = 0x2;
constexpr u32 FLOATING_MOTE_SCATTERED = 0x4;

constexpr u32 FLOATING_MOTE_SHINING = 0;
constexpr u32 FLOATING_MOTE_FADING = 1;

// State-handler constants (game data).
constexpr u32 FLOATING_MOTE_LAYER = 7;
