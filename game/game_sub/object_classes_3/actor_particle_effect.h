// ActorParticleEffect: the class-0x1f object (752 bytes) bound to an owner entity's joint, with
// a run of 48-byte Class1fParticle records or, for its piece kind, three single slots. Its kind
// byte (MANAGED_OBJECT_VARIANT) picks the start, update, draw and release paths. Game thread only.
#pragma once

#include "host/core/types.h"
#include "game_records/game_sub/globals.h"

constexpr u32 ACTOR_PARTICLE_EFFECT_BYTES = 752;
constexpr u32 ACTOR_PARTICLE_EFFECT_CLASS = 0x1F;

constexpr u32 ACTOR_PARTICLE_EFFECT_MATRIX = 96;     // 4 x 4 f32 an owner joint's: rows +96, +112, +128, translation +144
constexpr u32 ACTOR_PARTICLE_EFFECT_TRANSLATION = 144;  // 3 x f32, the matrix's fourth row
constexpr u32 ACTOR_PARTICLE_EFFECT_SIZE_COPY = 160;  // f32 the three-record kind's copy of the size
constexpr u32 ACTOR_PARTICLE_EFFECT_RECORDS = 176;       // the first Class1fParticle
constexpr u32 ACTOR_PARTICLE_EFFECT_SPEED_X = 704;   // i8 the falling piece's horizontal speed
constexpr u32 ACTOR_PARTICLE_EFFECT_SPEED_Y = 705;   // i8 its vertical speed
constexpr u32 ACTOR_PARTICLE_EFFECT_PIECES_DONE = 706;  // u8 pieces finished this frame
constexpr u32 ACTOR_PARTICLE_EFFECT_RECORD_COUNT = 707;  // u8
constexpr u32 ACTOR_PARTICLE_EFFECT_PIECE_STATES = 708;  // 3 x u8: 0 waiting, 1 flying, 2 landed, 3 finished
constexpr u32 ACTOR_PARTICLE_EFFECT_PIECE_BOUNCES = 711;  // 3 x u8 landings
constexpr u32 ACTOR_PARTICLE_EFFECT_PIECE_DELAYS = 714;   // 3 x i8 frames before the piece flies
constexpr u32 ACTOR_PARTICLE_EFFECT_PIECE_SPEEDS_X = 717;  // 3 x i8
constexpr u32 ACTOR_PARTICLE_EFFECT_PIECE_SPEEDS_Y = 720;  // 3 x i8
constexpr u32 ACTOR_PARTICLE_EFFECT_OWNER_FLAG = 723;     // u8 0 or 1, picks table entries
constexpr u32 ACTOR_PARTICLE_EFFECT_PIECE_SPINS = 724;    // 3 x u32 angle units
constexpr u32 ACTOR_PARTICLE_EFFECT_PIECES = 736;        // 3 x u32 ManagedSlot of the piece kind, 0 none
constexpr u32 ACTOR_PARTICLE_EFFECT_PIECE_COUNT = 3;
constexpr u32 ACTOR_PARTICLE_EFFECT_KINDS = 7;           // kinds 0 to 6

// Class1fParticle.
constexpr u32 CLASS1F_PARTICLE_BYTES = 48;
constexpr u32 CLASS1F_PARTICLE_FRAME = 0;      // i8 negative while waiting, the keyframes' time
constexpr u32 CLASS1F_PARTICLE_CELL = 1;       // i8 atlas cell, or the parked flag
constexpr u32 CLASS1F_PARTICLE_CHOICE = 2;     // i16 cell choice
constexpr u32 CLASS1F_PARTICLE_SPIN_STEP = 4;  // i16 angle units per frame
constexpr u32 CLASS1F_PARTICLE_SPIN = 6;       // u16 angle
constexpr u32 CLASS1F_PARTICLE_SCALE = 8;      // f32
constexpr u32 CLASS1F_PARTICLE_COLOUR = 12;    // u32 from the colour keyframes
constexpr u32 CLASS1F_PARTICLE_SLOT = 16;  // u32 its ManagedSlot, 0 none
constexpr u32 CLASS1F_PARTICLE_SIZE = 32;      // 3 x f32 from the size keyframes
constexpr u32 CLASS1F_PARTICLE_TRAVEL = 40;    // f32 the travel distance or sound marker some kinds keep
