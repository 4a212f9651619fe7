// The quest code's common header: the running quest's record (QuestContext, behind the guest
// word PLAY_STATE_PTR), the quest data's records and MonsterQueue come from the tables; this
// header brings their generated headers along.
#pragma once

#include "game_records/eboot/game_state.h"
#include "host/core/types.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/placement_record.h"
#include "game_records/eboot/quest_context.h"
#include "game_records/eboot/delivery_tally.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/monster_queue.h"
#include "game_records/eboot/placement_key.h"
#include "game_records/eboot/player_character.h"
#include "game_records/eboot/quest_data.h"
#include "game_records/eboot/quest_definition.h"
#include "game_records/eboot/quest_net_message.h"
#include "game_records/eboot/quest_objective.h"
#include "game_records/eboot/quest_sub_goal.h"
#include "game_records/eboot/task_actor_slots.h"

// The network event a QuestNetMessage is posted with (net_event_notify).
constexpr u32 NET_EVENT_QUEST_MESSAGE = 6;

// Game-wide objects the quest code reaches (each guest word holds the object's address).

// The quest message-id table: halfword indices into game-data table 0.
