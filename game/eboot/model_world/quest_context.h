// QuestContext: the record of the running quest behind the guest word PLAY_STATE_PTR (the
// system core calls it PlayState): the fields its table does not hold yet, and the MonsterQueue
// records inside it. The quest data's records (QuestData, QuestDefinition, QuestObjective,
// QuestSubGoal, PlacementKey, PlacementRecord) and QuestNetMessage are tabled; this header brings
// their generated headers along. Byte offsets from each record's address.
#pragma once

#include "game/eboot/records/game_state.h"
#include "host/core/types.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/placement_record.h"
#include "game_records/eboot/quest_context.h"
#include "game_records/eboot/delivery_tally.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/placement_key.h"
#include "game_records/eboot/placement_record.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/quest_data.h"
#include "game_records/eboot/quest_definition.h"
#include "game_records/eboot/quest_net_message.h"
#include "game_records/eboot/quest_objective.h"
#include "game_records/eboot/quest_sub_goal.h"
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
constexpr u32 QUEST_SCRIPT = 84;            // u32 address of the QuestScriptCommand array
constexpr u32 QUEST_RECORDED_HP = 276;      // s16
constexpr u32 QUEST_ALERT_MODE = 301;       // s8: 0 off, 1 timed, 2 after defeats
constexpr u32 QUEST_ALERT_KIND = 302;       // s8, 0 = any kind
constexpr u32 QUEST_ALERT_COUNTDOWN = 303;  // s8
constexpr u32 QUEST_ALERT_STEP = 304;       // s8
constexpr u32 QUEST_TIME_CLASS = 305;       // s8
constexpr u32 QUEST_RANDOM_STATE = 306;     // u16
constexpr u32 QUEST_KIND_SMALLEST = 488;    // 90 x u16, 0 = none yet
constexpr u32 QUEST_KIND_DEFEATS_A = 668;   // 90 x u16, at most 9999
constexpr u32 QUEST_KIND_DEFEATS_B = 848;   // 90 x u16, at most 9999
constexpr u32 QUEST_COUNTER_CHANGED = 1452; // u8: counter index + 1
constexpr u32 QUEST_COUNTERS = 1456;        // 2 x s32
constexpr u32 QUEST_ITEM_MARKS = 1464;      // u64, low word first
constexpr u32 QUEST_SECOND_COUNTDOWN = 1656;  // s32 frames: 18000 when started, -1 stopped
constexpr u32 SECOND_TIMER_FRAMES = 18000;
constexpr u32 QUEST_COMPLETION_RULE = 1660;   // u8: 1 slot 0, 2 both
constexpr u32 QUEST_TRACKED_ACTOR = 1824;   // u32
constexpr u32 QUEST_RAISED_LEVEL = 1828;    // s8, raised when the second timer runs out
constexpr u32 QUEST_OBJECTIVES = 1832;      // 2 x QuestObjective, live
constexpr u32 QUEST_ADDED_OBJECTIVES = 1848;  // 2 x QuestObjective, as added
constexpr u32 QUEST_SUBGOALS = 1868;        // 2 x QuestSubGoal
constexpr u32 QUEST_MONSTER_QUEUES = 1896;  // 2 x MonsterQueue
constexpr u32 QUEST_MESSAGE_SHOWN = 2212;   // u8

// MonsterQueue (44 bytes).
constexpr u32 QUEUE_DEFINITIONS = 0;  // 5 x u32 PlacementRecord addresses
constexpr u32 QUEUE_KINDS = 20;       // 5 x u8
constexpr u32 QUEUE_COUNTS = 25;      // 5 x u8
constexpr u32 QUEUE_COUNT = 30;       // s8
constexpr u32 QUEUE_CURRENT = 31;     // s8
constexpr u32 QUEUE_ACK_MASKS = 32;   // 5 x u8, bit = player
constexpr u32 QUEUE_HANDLED = 37;     // 5 x u8
constexpr u32 QUEUE_SIZE = 44;

// The network event a QuestNetMessage is posted with (net_event_notify).
constexpr u32 NET_EVENT_QUEST_MESSAGE = 6;

// Game-wide objects the quest code reaches (each guest word holds the object's address).

// The quest message-id table: halfword indices into game-data table 0.
