// The running quest's record (QuestContext, behind the guest word PLAY_STATE_PTR) as the
// quest-state accessors, vitals, rewards, notices, moods and the kind tally use it: its
// generated headers and the records it reaches, and the constants of the game-data tables these
// routines read alongside it.
#pragma once

#include "host/core/types.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/monster_queue.h"
#include "game_records/eboot/placement_key.h"
#include "game_records/eboot/placement_record.h"
#include "game_records/eboot/quest_context.h"
#include "game_records/eboot/quest_data.h"
#include "game_records/eboot/quest_definition.h"
#include "game_records/eboot/quest_objective.h"
#include "game_records/eboot/reward_draw_entry.h"
#include "game_records/eboot/notice_table2.h"

// The game's table of the eight carried kinds.
constexpr u32 CARRIED_KIND_COUNT = 8;
constexpr u32 CARRIED_KIND_NONE = 0xFF;

// Reward draws: the draw table (RewardDrawEntry, ended by index 0xFF), the list pointers, the
// chance tables and the results in the GameState's item list.
constexpr u32 REWARD_FIRST_DRAWN = 16;
constexpr u32 REWARD_RECORDS = 32;

// Count notices and moods: the notice message tables (NoticeTable2), the id table of the messages
// and the mood step tables (20 signed bytes each).
constexpr u32 MOOD_STEP_COUNT = 20;
constexpr u32 MOOD_STEP_DATA_FLAG = 29;
