// QuestState: the record of the running quest behind the guest word PLAY_STATE_PTR (the system
// core's PlayState), as far as the quest-state accessors, vitals, rewards, notices, moods and the
// kind tally use it. Byte offsets from the record's address.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/quest_context.h"

constexpr u32 QUEST_STATE_FLAGS = QUEST_CONTEXT_FLAGS;          // u32
constexpr u32 QUEST_STATE_REWARD_RECORD = QUEST_CONTEXT_HEADER; // u32 record whose s8 +68 is the reward level
constexpr u32 QUEST_STATE_BASE = QUEST_CONTEXT_DATA;            // u32 base of the list offsets
constexpr u32 QUEST_STATE_DESCRIPTOR = QUEST_CONTEXT_RECORD;    // u32 descriptor, byte +26 = quest level
constexpr u32 QUEST_STATE_TARGET_VITALS = 276;         // s16
constexpr u32 QUEST_STATE_RANDOM = 306;                // u16
constexpr u32 QUEST_STATE_ID_COUNTERS = 848;           // u16 per index
constexpr u32 QUEST_STATE_KIND_TALLY = 1208;           // u16 x 90
constexpr u32 QUEST_STATE_TALLY_SEEN = 1388;           // u32 x 16, 512 seen bits
constexpr u32 QUEST_STATE_VITALS_A = 1474;             // u8 per kind
constexpr u32 QUEST_STATE_VITALS_B = 1564;             // u8 per kind
constexpr u32 QUEST_STATE_LIST_TABLE = QUEST_CONTEXT_LIST_OFFSETS;  // u32 table of list pointers
constexpr u32 QUEST_STATE_LIST_HEADER = QUEST_CONTEXT_PICK_BLOCK;   // u32 the quest's list header
constexpr u32 QUEST_STATE_TARGET_ACTOR = 1824;         // u32 GameActor
constexpr u32 QUEST_STATE_ENTRIES = 1832;              // QuestEntry x 4
constexpr u32 QUEST_STATE_TARGET_KIND = 1866;          // u8
constexpr u32 QUEST_STATE_MEMBERS = 1884;              // u8 x 6: bit 7 taking part, bits 0-6 number
constexpr u32 QUEST_STATE_MEMBER_COUNT = 6;
constexpr u32 QUEST_STATE_NOTICE_FLAGS = 1890;         // u8 x 5, thresholds 2, 3, 6, 11, 21
constexpr u32 QUEST_STATE_TARGETS = 1896;              // TargetRecord x 2
constexpr u32 QUEST_STATE_DEFAULT_MOOD = 1984;         // u8

constexpr u32 QUEST_FLAG_CARRY_BLOCK_A = 0x10;
constexpr u32 QUEST_FLAG_CARRIED_KINDS = 0x80;
constexpr u32 QUEST_FLAG_MOODS_OFF = 0x4000;
constexpr u32 QUEST_FLAG_REWARDS_OFF = 0x400000;
constexpr u32 QUEST_FLAG_CARRY_BLOCK_B = 0x1000000;

// QuestEntry (8 bytes).
constexpr u32 QUEST_ENTRY_FLAGS = 0;  // u32
constexpr u32 QUEST_ENTRY_ID = 4;     // u16
constexpr u32 QUEST_ENTRY_VALUE = 6;  // s16
constexpr u32 QUEST_ENTRY_SIZE = 8;

// TargetRecord (44 bytes).
constexpr u32 TARGET_RECORD_POINTERS = 0;  // u32 x 5
constexpr u32 TARGET_RECORD_POINTER_COUNT = 5;
constexpr u32 TARGET_RECORD_IDS = 20;      // u8 x 10
constexpr u32 TARGET_RECORD_COUNT = 30;    // s8, 0 = not in use
constexpr u32 TARGET_RECORD_SIZE = 44;

// The game's table of the eight carried kinds.
constexpr u32 CARRIED_KIND_COUNT = 8;
constexpr u32 CARRIED_KIND_NONE = 0xFF;

// GameState fields of the carried vitals (VitalsRecord: +0 s16 value, 0 = empty; +2 u8 a; +3 u8 b).
constexpr u32 VITALS_SINGLE_RECORD = 904;      // the one record used in network play
constexpr u32 VITALS_RECORD_TABLE = 0x6A54A;   // 5 categories x 8 kind indices
constexpr u32 VITALS_CATEGORY_STRIDE = 32;
constexpr u32 VITALS_RECORD_SIZE = 4;
constexpr u32 VITALS_NO_CARRY = 1152;          // u8, non-zero: carried bytes left alone
constexpr u32 QUEST_DESCRIPTOR_LEVEL = 26;     // u8

// Reward draws: the draw table (14-byte entries {u8 index, u8 bit or 0x80, u16 list x 6 by level},
// ended by index 0xFF), the list pointers, the chance tables and the results in the GameState.
constexpr u32 REWARD_DRAW_ENTRY_SIZE = 14;
constexpr u32 REWARD_BY_ID = 0x80;
constexpr u32 REWARD_RECORD_LEVEL = 68;         // s8 in the record of QUEST_STATE_REWARD_RECORD
constexpr u32 REWARD_FIRST_DRAWN = 16;
constexpr u32 REWARD_RECORDS = 32;

// Count notices and moods: the notice message tables (u32 message numbers by class, 20 bytes
// apart), the id table of the messages and the mood step tables (20 signed bytes each).
constexpr u32 NOTICE_CLASS_STRIDE = 20;
constexpr u32 MOOD_STEP_COUNT = 20;
constexpr u32 MOOD_STEP_DATA_FLAG = 29;

// QuestRecord fields the moods and the kind tally read (60 bytes).
constexpr u32 QUEST_RECORD_KIND = 0;    // s16, -1 ends a run
constexpr u32 QUEST_RECORD_COUNT = 4;   // u8
constexpr u32 QUEST_RECORD_MOOD = 5;    // u8
constexpr u32 QUEST_RECORD_NUMBER = 44; // s16
constexpr u32 QUEST_RECORD_SIZE = 60;
// List entry (16 bytes): +8 u32 (0 ends the list), +12 u32 record offset from the base.
constexpr u32 LIST_ENTRY_END = 8;
constexpr u32 LIST_ENTRY_RECORDS = 12;
constexpr u32 LIST_ENTRY_SIZE = 16;
constexpr u32 KIND_TALLY_KINDS = 90;
