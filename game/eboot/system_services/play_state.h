// PlayState: the 2,216-byte object of the running play behind the guest word PLAY_STATE_PTR;
// the fields the system core's play routines use.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"

constexpr u32 PLAY_STATE_SIZE = 2216;

constexpr u32 PLAY_FLAGS = 40;          // u32, bit 0x1000 tested
constexpr u32 PLAY_HEADER = 76;         // u32 address of a block whose word +8 is an offset
constexpr u32 PLAY_DATA = 80;           // u32 base of the play's data block
constexpr u32 PLAY_AREA_OFFSETS = 96;   // u32 address of offsets by area record number
constexpr u32 PLAY_RECORD = 104;        // u32 address of the current record
constexpr u32 PLAY_SLOT_RECORDS = 140;  // 4 x 8 slots of {u16, u8, u8}
constexpr u32 PLAY_FLAG_284 = 284;      // u8
constexpr u32 PLAY_SEEDS = 285;         // 15 bytes
constexpr u32 PLAY_SEED_COUNT = 15;
constexpr u32 PLAY_ARRAYS = 308;        // 4 arrays of 90 halfwords, 180 bytes apart
constexpr u32 PLAY_LIST_OFFSETS = 1816; // u32 address of list offsets by kind
constexpr u32 PLAY_PICK_BLOCK = 1820;   // u32 address of a block with offsets at +8, +12

// The byte that lets kind-74 actors count as near the player character.
constexpr u32 PLAY_KIND74_NEAR = 1895;  // u8; 0: the kind-74 near-actor test answers 0
