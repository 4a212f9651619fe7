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
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/quest_data.h"
#include "game_records/eboot/quest_definition.h"
#include "game_records/eboot/quest_net_message.h"
#include "game_records/eboot/quest_objective.h"
#include "game_records/eboot/quest_sub_goal.h"
#include "game_records/eboot/task_actor_slots.h"

// QuestContext.
constexpr u32 QUEST_REMAINING_VALUE = 20;   // s32
constexpr u32 QUEST_TARGET_ACTOR = 36;      // u32 actor that matched a live objective last
constexpr u32 QUEST_KIND_SMALLEST = 488;    // 90 x u16, 0 = none yet
constexpr u32 QUEST_KIND_DEFEATS_A = 668;   // 90 x u16, at most 9999
constexpr u32 QUEST_KIND_DEFEATS_B = 848;   // 90 x u16, at most 9999
constexpr u32 QUEST_COUNTERS = 1456;        // 2 x s32
constexpr u32 QUEST_ITEM_MARKS = 1464;      // u64, low word first
constexpr u32 QUEST_TRACKED_ACTOR = 1824;   // u32
constexpr u32 QUEST_MONSTER_QUEUES = 1896;  // 2 x MonsterQueue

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
