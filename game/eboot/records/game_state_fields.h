// GameState fields that the progress-flag, counter, tally and equipment accessors use (byte
// offsets from the record behind the guest word 0x089CC438); other subsystems own the rest.
#pragma once

#include "host/core/types.h"

constexpr u32 GAME_STATE_FRAME_COUNTER = 0x1C;      // u16, wraps
constexpr u32 GAME_STATE_MODE_BYTE = 0x2E;          // u8
constexpr u32 GAME_STATE_PROGRESS_FLAGS = 0x508;    // 32 x u16: flags 0..511
constexpr u32 GAME_STATE_RECORD_ID_FLAGS = 0x4428;  // 16 x u32: one bit per id of the id list
constexpr u32 GAME_STATE_PLAY_TIME = 0x4468;        // u32 seconds, at most 35,999,999
constexpr u32 GAME_STATE_UNLOCK_BITS = 0x479C;      // 14 x u32: unlock id n is bit n % 32 of word n / 32
constexpr u32 GAME_STATE_KIND_TALLY_B = 0x44CC;     // 90 x u16, at most 9999
constexpr u32 GAME_STATE_KIND_HIGH = 0x4580;        // 90 x u16, 0 = none
constexpr u32 GAME_STATE_KIND_LOW = 0x4634;         // 90 x u16, 0 = none
constexpr u32 GAME_STATE_KIND_TALLY_A = 0x46E8;     // 90 x u16, at most 9999
constexpr u32 GAME_STATE_SECOND_BALANCE = 0x696E8;  // s32, 0..9,999,999
constexpr u32 GAME_STATE_ACCUMULATED = 0x696EC;     // u32, at most 9,999,999
constexpr u32 GAME_STATE_BALANCE = 0x696F0;         // s32, 0..9,999,999
constexpr u32 GAME_STATE_FLAG_WORDS = 0x6ADE8;      // 4 x u32: 128 flag bits

// The equipment box and the equipped positions.
constexpr u32 GAME_STATE_CLASS_SELECT = 0x4B3;       // u8: 0 class bit 1, else class bit 2
constexpr u32 GAME_STATE_EQUIPPED_COPIES = 0x4C0;    // 6 x EquipEntry
constexpr u32 GAME_STATE_EQUIP_BOX = 0x548;          // 1000 x EquipEntry
constexpr u32 GAME_STATE_EQUIPPED_SLOTS = 0x44C0;    // 6 x u16 box slots, 0xFFFF = none
constexpr u32 EQUIPPED_POSITIONS = 6;

// EquipEntry (12 bytes).
constexpr u32 EQUIP_ENTRY_IN_USE = 0;  // u8
constexpr u32 EQUIP_ENTRY_KIND = 1;    // u8, 0..6
constexpr u32 EQUIP_ENTRY_ID = 2;      // u16
constexpr u32 EQUIP_ENTRY_VALUE = 4;   // u16, then three u16 extras
constexpr u32 EQUIP_ENTRY_SIZE = 12;

constexpr u32 GAME_STATE_INSTALL_DATA_ON = 0x6ADDE;  // u8: members read from the installed files
constexpr u32 GAME_STATE_MESSAGE_VARIANT = 0x480;    // u8: non-zero selects message 0x65 for 0x44
