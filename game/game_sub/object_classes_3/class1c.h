// Class1c: the class-0x1c effect, an object with a run of records after its base: the
// 128-byte Class1cLink records of the link-chain kinds (0 and 11) or the 96-byte
// Class1cParticle records of every other kind. The object's kind is MANAGED_OBJECT_VARIANT and
// the run's length comes from the overlay's per-kind count table. Game thread only.
#pragma once

#include "game/kit/prelude.h"

#include "game/game_sub/records/managed_object.h"
#include "game_records/game_sub/globals.h"
#include "game_records/eboot/globals.h"

constexpr u32 CLASS1C_RECORDS = 96;  // the first record of the run

// The kinds whose records are links; every other kind (46 and above too) has particles.
constexpr u32 CLASS1C_KIND_LINKS_A = 0;
constexpr u32 CLASS1C_KIND_LINKS_B = 11;

// Class1cLink.
constexpr u32 CLASS1C_LINK_BYTES = 128;
constexpr u32 CLASS1C_LINK_INDEX = 0;       // i16, 0 the link at the anchor
constexpr u32 CLASS1C_LINK_FRAMES = 2;      // i16 texture frame, +1 every frame
constexpr u32 CLASS1C_LINK_LIFE = 4;        // i16 kind 0's life timer (states 1 and 2)
constexpr u32 CLASS1C_LINK_SPIN = 10;       // u16 angle
constexpr u32 CLASS1C_LINK_SPIN_STEP = 12;  // i16 per frame
constexpr u32 CLASS1C_LINK_SIZE = 16;       // f32
constexpr u32 CLASS1C_LINK_SLOT = 20;  // u32 its ManagedSlot, 0 none
constexpr u32 CLASS1C_LINK_COLOUR = 24;     // u32 kind 0's packed colour
constexpr u32 CLASS1C_LINK_POSITION = 32;   // 4 x f32
constexpr u32 CLASS1C_LINK_SCALE = 48;      // 3 x f32 per axis
constexpr u32 CLASS1C_LINK_ANCHOR_OLD = 64;  // 4 x f32 the older anchor point (link 0: its tip)
constexpr u32 CLASS1C_LINK_ANCHOR_NEW = 80;  // 4 x f32 the newer anchor point
constexpr u32 CLASS1C_LINK_DIRECTION_OLD = 96;   // 4 x f32
constexpr u32 CLASS1C_LINK_DIRECTION_NEW = 112;  // 4 x f32

// Class1cParticle.
constexpr u32 CLASS1C_PARTICLE_BYTES = 96;
constexpr u32 CLASS1C_PARTICLE_PHASE = 0;  // u8, CLASS1C_PHASE_ENDED once its last phase is done
constexpr u32 CLASS1C_PHASE_ENDED = 255;
constexpr u32 CLASS1C_PARTICLE_VARIANT = 1;  // u8
constexpr u32 CLASS1C_PARTICLE_TIMER = 2;    // i16 counted up each frame; the phase starts at 1
constexpr u32 CLASS1C_PARTICLE_PITCH = 4;        // u16 angle, 0x10000 a turn
constexpr u32 CLASS1C_PARTICLE_YAW = 6;          // u16 angle
constexpr u32 CLASS1C_PARTICLE_ROLL = 8;         // u16 angle
constexpr u32 CLASS1C_PARTICLE_PITCH_STEP = 10;  // u16 added each active frame
constexpr u32 CLASS1C_PARTICLE_YAW_STEP = 12;    // u16 (i16 where a motion turns by it)
constexpr u32 CLASS1C_PARTICLE_ROLL_STEP = 14;   // u16
constexpr u32 CLASS1C_PARTICLE_COLOUR_MODE = 16;  // u8 0 alpha track, 1 colour track, 2 with the area's colour
constexpr u32 CLASS1C_PARTICLE_SCALE_MODE = 17;   // u8 0 vector track, else two-float track
constexpr u32 CLASS1C_PARTICLE_SCALE_ALL = 20;   // f32 overall scale
constexpr u32 CLASS1C_PARTICLE_SPEED = 24;       // f32 speed, or the vertical velocity
constexpr u32 CLASS1C_PARTICLE_SPEED_2 = 28;     // f32 second (vertical) speed
constexpr u32 CLASS1C_PARTICLE_COLOUR = 32;      // 4 x u8 red, green, blue, alpha
constexpr u32 CLASS1C_PARTICLE_POSITION = 48;    // 4 x f32
constexpr u32 CLASS1C_PARTICLE_SCALE = 64;       // 3 x f32
constexpr u32 CLASS1C_PARTICLE_SLOT = 80;  // u32 its ManagedSlot, 0 none

// Fields past the ManagedObject base (its +42, +43, +56, +58 and +64 keep their base names:
// script base time, launch step, level, base yaw and hold flag).
constexpr u32 CLASS1C_OWNER_KIND = 1120;  // u8
constexpr u32 CLASS1C_FADE_COUNT = 1122;  // i16 kind 0's frames fading
constexpr u32 CLASS1C_ELEVATION = 1124;   // u16 angle

// Game data of the overlay: i16 record count per kind.

// ManagedClass1c fields besides the base's (the kind is MANAGED_OBJECT_VARIANT).
constexpr u32 CLASS1C_OBJECT_SIZE = 1136;
constexpr u32 CLASS1C_CODE = 0x1C;
constexpr u32 CLASS1C_SELECTOR = MANAGED_OBJECT_BYTE_43;  // u8 the spawner's selector
constexpr u32 CLASS1C_AGE = MANAGED_OBJECT_HALF_56;       // i16 frames since set-up
constexpr u32 CLASS1C_HEADING = MANAGED_OBJECT_HALF_58;   // i16
constexpr u32 CLASS1C_SECOND_POINT = 144;   // 4 x f32 from spawn_class1c_with_point
constexpr u32 CLASS1C_CHAIN_WORK = 192;     // 4 x f32 the chain's work vector

// Per-kind game data: i16 lifetime (CLASS1C_ENDLESS never ends), i16 size- and colour-curve
// indices into the u32 curve tables.
constexpr u32 CLASS1C_ENDLESS = 1000;
// The sound bank byte by owner kind (the main executable's data).

// State records (game_sub data): the stopped set-up's and the set-up's next state.
// The hide steps of the other kinds: the owner is lost (kinds 7 and 13, 12, 24, 25, 29, 40),
// kind 25's owner left its motions, or all parts are done (kinds 15, 17, 19, 44, 45).

// Per-kind game data of the part kinds: the address of an i16 duration table by part phase
// (0 none), and the part loop's case by kind - 3 (kinds 3 to 45).

// The four words of a quad (a position, a direction) from one guest record to another.
inline void class1c_copy_quad(u32 to, u32 from) {
  for (u32 k = 0; k < 16; k += 4) psp_store_u32(to + k, psp_load_u32(from + k));
}
// A particle at its object's position, all four floats.
inline void class1c_particle_at_object(u32 particle, u32 object) {
  class1c_copy_quad(particle + CLASS1C_PARTICLE_POSITION, object + MANAGED_OBJECT_POSITION);
}
