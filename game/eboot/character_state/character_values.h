// Fields of PlayerCharacter that the derived character values (ratings, power, bonuses,
// attributes) read and write. Byte offsets from the object's start.
#pragma once

#include "game/kit/prelude.h"

constexpr u32 PLAYER_CHARACTER_AMOUNT = 740;            // s16, current amount
constexpr u32 PLAYER_CHARACTER_POWER_FACTOR = 896;      // f32
constexpr u32 PLAYER_CHARACTER_RATING_FACTOR = 900;     // f32
constexpr u32 PLAYER_CHARACTER_POWER_ADDEND_A = 906;    // s8
constexpr u32 PLAYER_CHARACTER_RATING_ADDEND_A = 907;   // u8
constexpr u32 PLAYER_CHARACTER_KIND_RATINGS = 924;      // f32 x 5
constexpr u32 PLAYER_CHARACTER_POWER_ADDEND_B = 980;    // s8
constexpr u32 PLAYER_CHARACTER_RATING_ADDEND_B = 984;   // s8
constexpr u32 PLAYER_CHARACTER_REFERENCE_AMOUNT = 1054; // s16
constexpr u32 PLAYER_CHARACTER_POWER = 1056;            // s16, at least 1
constexpr u32 PLAYER_CHARACTER_RATING = 1058;           // s16
constexpr u32 PLAYER_CHARACTER_EQUIPMENT = 1256;        // 6 x 12-byte equipment entries
constexpr u32 PLAYER_CHARACTER_THRESHOLD_LEVEL = 1522;  // u8
constexpr u32 PLAYER_CHARACTER_POWER_LEVEL = 1528;      // u8, level of timed effect 1
constexpr u32 PLAYER_CHARACTER_RATING_LEVEL = 1529;     // u8, level of timed effect 2
constexpr u32 PLAYER_CHARACTER_BONUS_BYTE = 1542;       // u8
constexpr u32 PLAYER_CHARACTER_EQUIP_STAT = 1548;       // s16
constexpr u32 PLAYER_CHARACTER_GAUGE_LEVEL = 1550;      // u8
constexpr u32 PLAYER_CHARACTER_KIND7_SWITCH = 1552;     // s16
constexpr u32 PLAYER_CHARACTER_SKILL_RANKS = 1594;      // u8[6]
constexpr u32 PLAYER_CHARACTER_GAUGE = 1650;            // s16
constexpr u32 PLAYER_CHARACTER_HALVING_SWITCH = 4366;   // s16

constexpr u32 EQUIPMENT_DATA_OBJECT_PTR = 0x08A62C54;
constexpr u32 EQUIP_KIND5_TABLE = 0x08959FCC;           // 24-byte records by id
constexpr u32 EQUIP_KIND5_SIZE = 24;
constexpr u32 EQUIP_KIND_5 = 5;
