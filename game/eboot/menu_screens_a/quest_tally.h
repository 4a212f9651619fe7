// The reward tallies of the QuestState (the record behind PLAY_STATE_PTR): the source records
// credited during a quest, their counts, and one mark per object kind, which the end-of-quest
// reward draws are made from. Byte offsets from the record's address.
#pragma once

#include "game/eboot/model_world/quest_state.h"
#include "host/core/types.h"

constexpr u32 QUEST_STATE_KIND_MARKS = 1996;    // u8 x 90, 1 = the kind was marked
constexpr u32 QUEST_STATE_KIND_MARK_COUNT = 90;
constexpr u32 QUEST_STATE_TALLY_SLOTS = 2088;   // u32 x 20, source record address, 0 = empty
constexpr u32 QUEST_STATE_TALLY_COUNTS = 2168;  // u16 x 20, credits of each slot
constexpr u32 QUEST_STATE_TALLY_SLOT_COUNT = 20;
constexpr u32 QUEST_STATE_TALLY_TOTAL = 2208;   // u32, the sum of the counts
constexpr u32 QUEST_TALLY_TOTAL_CAP = 300;      // no credit once the total reaches it
