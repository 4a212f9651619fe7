// Class1c: the class-0x1c effect, an object with a run of records after its base: the
// 128-byte Class1cLink records of the link-chain kinds (0 and 11) or the 96-byte
// Class1cParticle records of every other kind. The object's kind is MANAGED_OBJECT_VARIANT and
// the run's length comes from the overlay's per-kind count table. Game thread only.
#pragma once

#include "host/core/types.h"

#include "game/game_sub/records/managed_object.h"

constexpr u32 CLASS1C_RECORDS = 96;  // the first record of the run

// The kinds whose records are links; every other kind (46 and above too) has particles.
constexpr u32 CLASS1C_KIND_LINKS_A = 0;
constexpr u32 CLASS1C_KIND_LINKS_B = 11;

// Class1cLink.
constexpr u32 CLASS1C_LINK_BYTES = 128;
constexpr u32 CLASS1C_LINK_SLOT = 20;  // u32 its ManagedSlot, 0 none
constexpr u32 CLASS1C_LINK_INDEX = 0;       // i16
constexpr u32 CLASS1C_LINK_FRAMES = 2;      // i16 +1 every frame
constexpr u32 CLASS1C_LINK_LIFE = 4;        // i16 kind 0's life timer (states 1 and 2)
constexpr u32 CLASS1C_LINK_ANGLE = 10;      // i16 kind 0
constexpr u32 CLASS1C_LINK_ANGLE_STEP = 12;  // i16 kind 0: added to the angle in state 0
constexpr u32 CLASS1C_LINK_SIZE = 16;       // f32
constexpr u32 CLASS1C_LINK_COLOUR = 24;     // u32 kind 0's packed colour
constexpr u32 CLASS1C_LINK_POSITION = 32;   // 4 x f32
constexpr u32 CLASS1C_LINK_SIZES = 48;      // 3 x f32 kind 0's size pair and a third value
constexpr u32 CLASS1C_LINK_REST = 64;       // 4 x f32 part 0 of kind 0: where the chain stays

// Class1cParticle.
constexpr u32 CLASS1C_PARTICLE_BYTES = 96;
constexpr u32 CLASS1C_PARTICLE_PHASE = 0;  // u8, CLASS1C_PHASE_ENDED once its last phase is done
constexpr u32 CLASS1C_PHASE_ENDED = 255;
constexpr u32 CLASS1C_PARTICLE_VARIANT = 1;  // u8
constexpr u32 CLASS1C_PARTICLE_TIMER = 2;    // i16 counted up each frame; the phase starts at 1
constexpr u32 CLASS1C_PARTICLE_SLOT = 80;  // u32 its ManagedSlot, 0 none
constexpr u32 CLASS1C_PARTICLE_ROTATION = 4;  // 3 x u16 about x, y and z
constexpr u32 CLASS1C_PARTICLE_SPIN = 10;     // 3 x i16 per-frame steps of the rotations
constexpr u32 CLASS1C_PARTICLE_MODE = 16;     // u8 the per-frame step's mode
constexpr u32 CLASS1C_PARTICLE_FLAG = 17;     // u8
constexpr u32 CLASS1C_PARTICLE_SCALE = 20;    // f32
constexpr u32 CLASS1C_PARTICLE_VALUE_A = 24;  // f32 kind-specific
constexpr u32 CLASS1C_PARTICLE_VALUE_B = 28;  // f32 kind-specific
constexpr u32 CLASS1C_PARTICLE_POSITION = 48;  // 4 x f32

// Game data of the overlay: i16 record count per kind.
constexpr u32 CLASS1C_RECORD_COUNTS = 0x09CF5BA8;

// ManagedClass1c fields besides the base's (the kind is MANAGED_OBJECT_VARIANT).
constexpr u32 CLASS1C_OBJECT_SIZE = 1136;
constexpr u32 CLASS1C_VTABLE = 0x089BDFD0;
constexpr u32 CLASS1C_CODE = 0x1C;
constexpr u32 CLASS1C_SELECTOR = MANAGED_OBJECT_BYTE_43;  // u8 the spawner's selector
constexpr u32 CLASS1C_AGE = MANAGED_OBJECT_HALF_56;       // i16 frames since set-up
constexpr u32 CLASS1C_HEADING = MANAGED_OBJECT_HALF_58;   // i16
constexpr u32 CLASS1C_SECOND_POINT = 144;   // 4 x f32 from spawn_class1c_with_point
constexpr u32 CLASS1C_CHAIN_WORK = 192;     // 4 x f32 the chain's work vector
constexpr u32 CLASS1C_OWNER_KIND = 1120;    // u8
constexpr u32 CLASS1C_FADE_COUNT = 1122;    // i16 kind 0's frames fading
constexpr u32 CLASS1C_PITCH = 1124;         // i16

// Per-kind game data: i16 lifetime (CLASS1C_ENDLESS never ends), i16 size- and colour-curve
// indices into the u32 curve tables.
constexpr u32 CLASS1C_LIFETIMES = 0x09CF5C08;
constexpr u32 CLASS1C_ENDLESS = 1000;
constexpr u32 CLASS1C_SIZE_CURVE_INDICES = 0x09CF5C68;
constexpr u32 CLASS1C_COLOUR_CURVE_INDICES = 0x09CF5CC8;
constexpr u32 CLASS1C_SIZE_CURVES = 0x09CF5750;
constexpr u32 CLASS1C_COLOUR_CURVES = 0x09CF5978;
// The sound bank byte by owner kind (the main executable's data).
constexpr u32 CLASS1C_SOUND_BANKS = 0x089AA1C8;

// State records (game_sub data): the stopped set-up's and the set-up's next state.
constexpr u32 CLASS1C_STATE_STOPPED = 0x09CF5E98;
constexpr u32 CLASS1C_STATE_SET_UP = 0x09CF5EA8;
constexpr u32 CLASS1C_STATE_EXPIRED = 0x09CF5EB8;  // the lifetime is over
constexpr u32 CLASS1C_STATE_CHAIN_FADED = 0x09CF5EC8;  // kind 0's chain has faded
