// ManagedClass29, the effect cluster (class 0x29, 880 bytes): up to eight elements of 96 bytes,
// each with its own ManagedSlot, usually tied to an owner entity; its byte variant (the base's
// MANAGED_OBJECT_VARIANT) picks counts, lifetimes, curves and movement from the overlay's
// per-variant tables. Game thread only.
#pragma once

#include "host/core/types.h"

#include "game/game_sub/records/managed_object.h"
#include "game_records/game_sub/globals.h"

constexpr u32 EFFECT_CLUSTER_BYTES = 880;
constexpr u32 EFFECT_CLUSTER_CLASS = 0x29;

// Fields of the base with this class's meaning.
constexpr u32 EFFECT_CLUSTER_SUB_VARIANT = MANAGED_OBJECT_BYTE_42;  // u8 from the spawner
constexpr u32 EFFECT_CLUSTER_OWNER_STATE = MANAGED_OBJECT_BYTE_43;  // u8, 255 no owner or finished
constexpr u32 EFFECT_CLUSTER_AGE = MANAGED_OBJECT_HALF_56;          // i16 run frames
constexpr u32 EFFECT_CLUSTER_YAW = MANAGED_OBJECT_HALF_58;          // i16 angle from the spawner
constexpr u32 EFFECT_CLUSTER_TABLE_A = 0x04;                        // in the flags: slots of table A

constexpr u32 EFFECT_CLUSTER_ELEMENTS = 96;        // 8 x ManagedClass29Element
constexpr u32 EFFECT_CLUSTER_ELEMENT_BYTES = 96;
constexpr u32 EFFECT_CLUSTER_SPAWN_BYTE = 864;     // u8 spawner parameter
constexpr u32 EFFECT_CLUSTER_READY = 865;          // u8 1 once every element has its slot
constexpr u32 EFFECT_CLUSTER_PITCH = 866;          // u16 angle

// Variants the spawners treat apart.
constexpr u32 EFFECT_CLUSTER_AIMED = 3;        // aimed along the owner's joint 18
constexpr u32 EFFECT_CLUSTER_ANY_OWNER = 7;    // no owner check, slots of table A
constexpr u32 EFFECT_CLUSTER_STATUS = 9;       // the status wrappers' variant
constexpr u32 EFFECT_CLUSTER_FLOOR_PAIR = 10;  // the class-0x08 pair on the floor instead

// ManagedClass29Element (96 bytes at EFFECT_CLUSTER_ELEMENTS + 96 i).
constexpr u32 CLUSTER_ELEMENT_SLOT = 0;         // u32 its ManagedSlot, 0 none
constexpr u32 CLUSTER_ELEMENT_TYPE = 4;         // u8, 255 not run (variant 7)
constexpr u32 CLUSTER_ELEMENT_SUB_KIND = 5;     // u8 texture offsets, a mesh group
constexpr u32 CLUSTER_ELEMENT_COLOUR_CURVE = 6; // u8 1 colour curve, 0 alpha over white
constexpr u32 CLUSTER_ELEMENT_FLAT_SCALE = 7;   // u8 1 two-component scale curve (z 1.0)
constexpr u32 CLUSTER_ELEMENT_POSITION = 16;    // 4 x f32
constexpr u32 CLUSTER_ELEMENT_COLOUR = 32;      // u32 bytes R, G, B, A
constexpr u32 CLUSTER_ELEMENT_SCALE = 48;       // 3 x f32
constexpr u32 CLUSTER_ELEMENT_SIZE = 64;        // f32
constexpr u32 CLUSTER_ELEMENT_COUNTER = 68;     // s16 < 1 waiting, 1..lifetime shown
constexpr u32 CLUSTER_ELEMENT_PITCH = 70;       // u16 angle about x
constexpr u32 CLUSTER_ELEMENT_YAW = 72;         // u16 angle about y
constexpr u32 CLUSTER_ELEMENT_SPIN = 74;        // u16 angle about z
constexpr u32 CLUSTER_ELEMENT_PITCH_STEP = 76;  // s16 per frame
constexpr u32 CLUSTER_ELEMENT_YAW_STEP = 78;    // s16 per frame
constexpr u32 CLUSTER_ELEMENT_SPIN_STEP = 80;   // s16 per frame
constexpr u32 CLUSTER_ELEMENT_RISE = 84;        // f32 vertical speed

// Per-variant tables of the overlay's data.
constexpr u32 EFFECT_CLUSTER_VARIANTS = 18;           // variants the code tables cover
