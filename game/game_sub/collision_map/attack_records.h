// The records of the attack resolution: the game task's attack objects (every object of its
// task-object list), the hit-volume lists of game data with the shapes built from them, and
// the target fields the hit code reads and writes. Byte offsets.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/task_object.h"
#include "game_records/eboot/actor_kind_params.h"

namespace game::game_sub::attack {

// Guest words holding the objects the pass works on.
constexpr u32 ACTOR_SLOTS = 0x1220;
constexpr u32 ACTOR_SLOT_COUNT = 20;
constexpr u32 PLAYER_COUNT = 4;

// TaskObjectBase as an attack object.
constexpr u32 ATTACK_NEXT = 4;
constexpr u32 ATTACK_OWNER_SLOT = 14;   // u8, 255: no owner
constexpr u32 ATTACK_OWNER_TABLE = 15;  // u8, 0: a player character owns it, else a roster actor
constexpr u32 ATTACK_STATE = 20;        // u8, 2: active
constexpr u32 ATTACK_OWNER_INDEX = 21;  // u8 player index or actor slot
constexpr u32 ATTACK_SPENT = 22;        // u8, 1 once a hit used up the budget
constexpr u32 ATTACK_AREA = 24;         // u16
constexpr u32 ATTACK_SERIAL = 26;       // u16, 0xFFFF: none
constexpr u32 ATTACK_ROW = 28;          // the attack row, +28 to +51
constexpr u32 ATTACK_DAMAGE = 30;       // u8
constexpr u32 ATTACK_CLASS = 31;        // u8
constexpr u32 ATTACK_REACTION_BITS = 33;
constexpr u32 ATTACK_REACTION = 36;
constexpr u32 ATTACK_ELEMENT = 37;
constexpr u32 ATTACK_SOUND = 39;        // u8: 1 sound 32, 255 none, else 33
constexpr u32 ATTACK_EFFECTS = 40;      // u16
constexpr u32 ATTACK_OWNER_VALUE = 44;  // u8
constexpr u32 ATTACK_BUDGET = 46;       // u8: hits left (low nibble), re-arm value (high)
constexpr u32 ATTACK_GAUGE = 48;        // u8
constexpr u32 ATTACK_VOLUMES = 52;      // u32 HitVolumeRecord list
constexpr u32 ATTACK_HURT_VOLUMES = 56; // u32 HitVolumeRecord list, 0: cannot be struck
constexpr u32 ATTACK_STRUCK = 60;       // u8
constexpr u32 ATTACK_POINT_A = 64;      // vec4
constexpr u32 ATTACK_HEIGHT = 68;       // f32, the point's y
constexpr u32 ATTACK_POINT_B = 80;      // vec4
constexpr u32 ATTACK_STRUCK_BY = 96;    // u32 owner credited for a strike
constexpr u32 ATTACK_LAST_TARGET = 104;
constexpr u32 ATTACK_TARGET_CATEGORY = 108, ATTACK_TARGET_MODE = 109;
constexpr u32 ATTACK_WORD_112 = 112, ATTACK_BYTE_116 = 116;
constexpr u32 ATTACK_PERCENT = 119;     // u8, 0: 100
constexpr u32 ATTACK_FLAGS = 192;       // u16 through task_object_test_flags192
constexpr u32 NO_OWNER = 255;
constexpr u32 ACTIVE = 2;
constexpr u32 NO_SERIAL = 0xFFFF;
constexpr u32 FLAG_HITS_OWNER = 0x0004, FLAG_PART_COUNTER = 0x0010, FLAG_OWNER_VALUE = 0x0020,
              FLAG_NOT_ACTORS = 0x0080, FLAG_PLAYER_ONLY_TARGET = 0x0100, FLAG_STRIKES_PLAYER_ONLY = 0x0200,
              FLAG_NOT_PLAYERS = 0x0400, FLAG_OWNER_MARK = 0x0800;

// HitVolumeRecord (40 bytes), lists ended by type -1.
constexpr u32 VOLUME_SIZE = 40;
constexpr u32 VOLUME_TYPE = 0;  // s16: -1 end, 125 group header, 126 between points, 127 offset, else a joint
constexpr u32 VOLUME_END = 0xFFFF, VOLUME_GROUP = 125, VOLUME_BETWEEN = 126, VOLUME_OFFSET = 127;
constexpr u32 ZONE_FLAGS_A = 8, ZONE_FLAGS_B = 9, ZONE_PART_BITS = 10, ZONE_NEVER = 11;

// HitShape (64 bytes): kind 0 capsule (ends +16, +32, radius +48), else a sphere (centre +16,
// radius +32).
constexpr u32 SHAPE_SIZE = 64;
constexpr u32 SHAPE_KIND = 0, SHAPE_DATA = 16, SHAPE_RADIUS = 32;
constexpr u32 SHAPE_CAPSULE = 0;
// CapsuleInfo (96 bytes).
constexpr u32 CAPSULE_INFO_SIZE = 96;
constexpr u32 CAPSULE_MIDPOINT = 64;

// Targets (GameActor and PlayerCharacter).
constexpr u32 TARGET_KIND = 488, TARGET_CATEGORY = 489, TARGET_MODE = 484;
constexpr u32 TARGET_POSITION = 512, TARGET_HEIGHT = 516;
constexpr u32 TARGET_STATE = 640;        // u8: 2 and 4 bar some classes
constexpr u32 TARGET_NO_HITS = 645;      // u8
constexpr u32 TARGET_PART_HIT = 646;
constexpr u32 TARGET_ACTION = 664;
constexpr u32 TARGET_AREA = 666;         // u16
constexpr u32 TARGET_HIT_POINTS = 740;   // s16
constexpr u32 TARGET_LAST_ATTACK = 752;  // u32
constexpr u32 TARGET_LAST_ATTACKER = 756;
constexpr u32 TARGET_SERIALS = 830;      // 16 x u16
constexpr u32 TARGET_SERIAL_COUNT = 16;
constexpr u32 TARGET_UNHITTABLE = 862;   // u16
constexpr u32 TARGET_CONTACT = 880;      // 16 bytes
constexpr u32 TARGET_SERIAL_NEXT = 920;  // u8
constexpr u32 TARGET_BODY_A = 1184, TARGET_BODY_B = 1216, BODY_RADIUS = 16;
constexpr u32 TARGET_BYTE_975 = 975;
constexpr u32 TARGET_BAR_CLASS_9 = 1555;
constexpr u32 TARGET_PART_COUNTER_B = 1588, TARGET_PART_COUNTER_A = 1589;  // s8
constexpr u32 TARGET_BYTE_1755 = 1755;

}  // namespace game::game_sub::attack
