// QuestContext: the record of the running quest behind the guest word PLAY_STATE_PTR (the
// system core calls it PlayState), the loaded QuestData block with its QuestDefinition, and the
// small records the quest modules keep inside them. Byte offsets from each record's address.
#pragma once

#include "game/eboot/records/game_state.h"
#include "host/core/types.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/quest_context.h"
#include "game_records/eboot/task_actor_slots.h"


// QuestContext.
constexpr u32 QUEST_END_STATE = 0;          // s8
constexpr u32 QUEST_END_STEP = 1;           // s8
constexpr u32 QUEST_RESULT = 6;             // s8: 5 failed, 7 aborted
constexpr u32 QUEST_TIME_UP_LABEL = 8;      // s8
constexpr u32 QUEST_KILL_LABEL = 9;         // s8, 0 = none
constexpr u32 QUEST_WAIT_COUNTER = 12;      // s32
constexpr u32 QUEST_TIME_LEFT = 16;         // s32 frames
constexpr u32 QUEST_REMAINING_VALUE = 20;   // s32
constexpr u32 QUEST_DEDUCTION = 24;         // s32
constexpr u32 QUEST_SCRIPT_POSITION = 28;   // s16, -1 = ended
constexpr u32 QUEST_REACHED_LEVEL = 32;     // s8
constexpr u32 QUEST_TARGET_ACTOR = 36;      // u32 actor that matched a live objective last
constexpr u32 QUEST_FLAGS = QUEST_CONTEXT_FLAGS;     // u32
constexpr u32 QUEST_DATA_BLOCK = QUEST_CONTEXT_HEADER;  // u32 address of QuestData
constexpr u32 QUEST_DATA_BASE = QUEST_CONTEXT_DATA;     // u32 base of the section offsets
constexpr u32 QUEST_SCRIPT = 84;            // u32 address of the QuestScriptCommand array
constexpr u32 QUEST_DEFINITION = QUEST_CONTEXT_RECORD;  // u32 address of the QuestDefinition
constexpr u32 QUEST_RECORDED_HP = 276;      // s16
constexpr u32 QUEST_RANDOM_BYTES = QUEST_CONTEXT_SEEDS;  // 15 bytes
constexpr u32 QUEST_ALERT_MODE = 301;       // s8: 0 off, 1 timed, 2 after defeats
constexpr u32 QUEST_ALERT_KIND = 302;       // s8, 0 = any kind
constexpr u32 QUEST_ALERT_COUNTDOWN = 303;  // s8
constexpr u32 QUEST_ALERT_STEP = 304;       // s8
constexpr u32 QUEST_TIME_CLASS = 305;       // s8
constexpr u32 QUEST_RANDOM_STATE = 306;     // u16
constexpr u32 QUEST_KIND_LARGEST = 308;     // 90 x u16
constexpr u32 QUEST_KIND_SMALLEST = 488;    // 90 x u16, 0 = none yet
constexpr u32 QUEST_KIND_DEFEATS_A = 668;   // 90 x u16, at most 9999
constexpr u32 QUEST_KIND_DEFEATS_B = 848;   // 90 x u16, at most 9999
constexpr u32 QUEST_COUNTER_CHANGED = 1452; // u8: counter index + 1
constexpr u32 QUEST_COUNTERS = 1456;        // 2 x s32
constexpr u32 QUEST_ITEM_MARKS = 1464;      // u64, low word first
constexpr u32 QUEST_PART_BITS = 1474;       // 90 x u8
constexpr u32 QUEST_SECOND_COUNTDOWN = 1656;  // s32 frames: 18000 when started, -1 stopped
constexpr u32 SECOND_TIMER_FRAMES = 18000;
constexpr u32 QUEST_COMPLETION_RULE = 1660;   // u8: 1 slot 0, 2 both
constexpr u32 QUEST_DATA_FILE = 1812;       // u16 file of the data in place, 0xFFFF = none
constexpr u32 QUEST_LOADER_STATE = 1814;    // u8: 0 idle, 1 read pending
constexpr u32 QUEST_LEVEL_TABLE = QUEST_CONTEXT_LIST_OFFSETS;  // u32
constexpr u32 QUEST_COMMON_KEYS = QUEST_CONTEXT_PICK_BLOCK;    // u32
constexpr u32 QUEST_TRACKED_ACTOR = 1824;   // u32
constexpr u32 QUEST_RAISED_LEVEL = 1828;    // s8, raised when the second timer runs out
constexpr u32 QUEST_OBJECTIVES = 1832;      // 2 x QuestObjective, live
constexpr u32 QUEST_OBJECTIVE_COPIES = 1848;  // 2 x QuestObjective, as added
constexpr u32 QUEST_SUBGOALS = 1868;        // 2 x QuestSubGoal
constexpr u32 QUEST_MONSTER_QUEUES = 1896;  // 2 x MonsterQueue
constexpr u32 QUEST_MESSAGE_SHOWN = 2212;   // u8

// QuestData (offsets from its start) and QuestDefinition.
constexpr u32 QUEST_DATA_DEFINITION = 0;    // u32 offset
constexpr u32 QUEST_DATA_SUBGOALS = 40;     // 2 x QuestSubGoal templates
constexpr u32 QUEST_DATA_BASE_SIZE = 56;    // s16 percent
constexpr u32 QUEST_DATA_MODE = 68;         // s8
constexpr u32 QUEST_DATA_SIZE_CLASS = 74;   // s8
constexpr u32 QUEST_DEF_FLAGS = 0;          // u32
constexpr u32 QUEST_DEF_TIME_LIMIT = 16;    // s32 frames
constexpr u32 QUEST_DEF_COMPLETION_RULE = 30;  // u8
constexpr u32 QUEST_DEF_OBJECTIVES = 32;    // 2 x QuestObjective templates

// QuestObjective (8 bytes).
constexpr u32 OBJECTIVE_FLAGS = 0;  // u32
constexpr u32 OBJECTIVE_ID = 4;     // u16
constexpr u32 OBJECTIVE_COUNT = 6;  // s16
constexpr u32 OBJECTIVE_SIZE = 8;
constexpr u32 OBJECTIVE_DEFEAT = 0x1;
constexpr u32 OBJECTIVE_DELIVERY = 0x2;
constexpr u32 OBJECTIVE_SPECIAL = 0x4;
constexpr u32 OBJECTIVE_IN_USE = 0x10;
constexpr u32 OBJECTIVE_DONE = 0x20;
constexpr u32 OBJECTIVE_FAILED = 0x40;
constexpr u32 OBJECTIVE_ALL_PLAYERS = 0x80;
constexpr u32 OBJECTIVE_JUMP_TRIGGER = 0x100;
constexpr u32 OBJECTIVE_FAILURE_HANDLED = 0x400;
constexpr u32 OBJECTIVE_PART_BIT = 0x4000;
constexpr u32 OBJECTIVE_DAMAGE = 0x8000;
constexpr u32 OBJECTIVE_LATE_DAMAGE = 0x10000;

// QuestSubGoal (8 bytes).
constexpr u32 SUBGOAL_KIND = 0;   // u32: 0 none or met, 1 defeats, 2 pouch items
constexpr u32 SUBGOAL_ID = 4;     // u16
constexpr u32 SUBGOAL_COUNT = 6;  // s8
constexpr u32 SUBGOAL_ORDER = 7;  // s8
constexpr u32 SUBGOAL_SIZE = 8;

// MonsterQueue (44 bytes).
constexpr u32 QUEUE_DEFINITIONS = 0;  // 5 x u32 PlacementRecord addresses
constexpr u32 QUEUE_KINDS = 20;       // 5 x u8
constexpr u32 QUEUE_COUNTS = 25;      // 5 x u8
constexpr u32 QUEUE_COUNT = 30;       // s8
constexpr u32 QUEUE_CURRENT = 31;     // s8
constexpr u32 QUEUE_ACK_MASKS = 32;   // 5 x u8, bit = player
constexpr u32 QUEUE_HANDLED = 37;     // 5 x u8
constexpr u32 QUEUE_SIZE = 44;

// PlacementKey (16 bytes) and PlacementRecord (60 bytes), inside QuestData.
constexpr u32 KEY_AREA = 0;      // u32
constexpr u32 KEY_KINDS = 8;     // u32 offset A
constexpr u32 KEY_RECORDS = 12;  // u32 offset B
constexpr u32 KEY_SIZE = 16;
constexpr u32 PLACEMENT_KIND = 0;      // s16; -1 closes the last group, -2 another follows
constexpr u32 PLACEMENT_LEFT = 4;      // s8 monsters left
constexpr u32 PLACEMENT_AREA = 8;      // u16
constexpr u32 PLACEMENT_RETIRED = 10;  // s8: 1 = no longer counts
constexpr u32 PLACEMENT_SERIAL = 44;   // s16
constexpr u32 PLACEMENT_STATE = 46;    // u16: 2 active, 4 more to come, 1 finished, | 8
constexpr u32 PLACEMENT_SIZE_PERCENT = 48;  // u16
constexpr u32 PLACEMENT_HP = 50;       // u16
constexpr u32 PLACEMENT_SLOT = 52;     // u8, 0xFF = none
constexpr u32 PLACEMENT_KIND_BIT = 53; // u8
constexpr u32 PLACEMENT_SIZE = 60;

// QuestNetMessage (8 bytes, 12 for type 20), posted with net_event_notify event 6.
constexpr u32 NET_MESSAGE_TYPE = 0;  // u8
constexpr u32 NET_MESSAGE_ZERO = 2;  // u16
constexpr u32 NET_MESSAGE_ARG1 = 4;  // u16
constexpr u32 NET_MESSAGE_ARG2 = 6;  // u16
constexpr u32 NET_EVENT_QUEST_MESSAGE = 6;
constexpr u32 NET_MSG_LEVEL_RAISED = 18;    // arg 1 the new level
constexpr u32 NET_MSG_SECOND_TIMER = 19;    // no arguments

// DeliveryTally: four {u16 item, s16 count} pairs in every player character.
constexpr u32 CHARACTER_TALLIES = 1346;
constexpr u32 TALLY_SIZE = 4;

// Game-wide objects the quest code reaches (each guest word holds the object's address).

// The quest message-id table: halfword indices into game-data table 0.

// GameActor fields.
constexpr u32 ACTOR_FLAGS = 4;            // u32, bit 0 live
constexpr u32 ACTOR_STATE = 468;          // u8
constexpr u32 ACTOR_SLOT = 486;           // u16 monster or player slot
constexpr u32 ACTOR_KIND = 488;           // u8
constexpr u32 ACTOR_LINK_BYTE = 560;      // u8
constexpr u32 ACTOR_SIZE_PERCENT = 628;   // u16
constexpr u32 ACTOR_ACTION = 664;         // u8
constexpr u32 ACTOR_AREA = 666;           // u16
constexpr u32 ACTOR_HP = 740;             // s16
constexpr u32 ACTOR_SERIAL = 1196;        // s16
constexpr u32 ACTOR_ANNOUNCE_DEFEAT = 1755;  // u8
