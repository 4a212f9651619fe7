// The reward tallies of the QuestState (the record behind PLAY_STATE_PTR): the source records
// credited during a quest, their counts, and one mark per object kind, which the end-of-quest
// reward draws are made from. Byte offsets from the record's address.
#pragma once

#include "game/eboot/model_world/quest_state.h"
#include "game_records/eboot/quest_context.h"
#include "host/core/types.h"

constexpr u32 QUEST_TALLY_TOTAL_CAP = 300;      // no credit once the total reaches it
