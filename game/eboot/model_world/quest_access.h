// Small readers the quest sources share: the long-lived objects behind their guest words and
// the signed loads of the quest records. Game code only, with the CPU token.
#pragma once

// Included after game/kit/prelude.h.
#include "game/eboot/model_world/quest_context.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

namespace game::eboot::quest {

inline u32 load_s8(u32 address) { return kit::sext8(psp_load_u8(address)); }
inline u32 load_s16(u32 address) { return kit::sext16(psp_load_u16(address)); }
inline u32 quest_phase() { return psp_load_u8(game_state() + GAME_STATE_MODE_BYTE); }
inline u32 local_player() { return psp_load_u8(game_state() + GAME_STATE_PLAYER_INDEX); }
inline u32 quest_number() { return psp_load_u16(game_state() + GAME_STATE_PLAY_DATA); }
inline u32 objective(u32 context, u32 slot) { return context + QUEST_CONTEXT_OBJECTIVES + QUEST_OBJECTIVE_SIZE * slot; }
inline u32 objective_copy(u32 context, u32 slot) { return context + QUEST_CONTEXT_ADDED_OBJECTIVES + QUEST_OBJECTIVE_SIZE * slot; }
inline u32 monster_queue(u32 context, u32 queue) { return context + QUEST_CONTEXT_MONSTER_QUEUES + MONSTER_QUEUE_SIZE * queue; }

}  // namespace game::eboot::quest
