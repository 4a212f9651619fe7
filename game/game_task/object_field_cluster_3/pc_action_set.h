// The player character's action set of numbers 0 to 20 (shot, ready stance, motions with
// follow-up windows, aim, hold and the moves around them): the tests and call forms its
// handlers and choosers share. Game thread only, while the task overlay is loaded.
#pragma once

#include "game/kit/prelude.h"

#include "game/eboot/character_state/character_values.h"
#include "game/eboot/character_state/player_character.h"
#include "game/game_task/object_fields/player_character.h"
#include "game/game_task/player_actions/player_action_fields.h"
#include "game/game_task/player_actions/player_action_steps.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/item_stack.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task::pc_set {

constexpr u32 GAUGE_COST = 75;          // what the cross follow-ups and the move 1006 cost
constexpr u32 ITEM_NOT_SELECTABLE = 128;  // the pouch item the choosers never select
constexpr u32 ADJUST_DELAY_ACTIVE = 5;  // what a running adjustment delay is kept at by the handlers

inline u32 step_of(u32 pc) { return psp_load_u8(pc + PLAYER_CHARACTER_ACTION_STEP); }
inline void set_step(u32 pc, u32 step) { psp_store_u8(pc + PLAYER_CHARACTER_ACTION_STEP, step); }
inline bool motion_running(u32 pc) { return (psp_load_u16(pc + PLAYER_CHARACTER_LAYER0_FLAGS) & PLAYER_CHARACTER_LAYER0_RUNNING) != 0; }
inline s32 gauge(u32 pc) { return kit::as_signed(kit::sext16(psp_load_u16(pc + PLAYER_CHARACTER_COUNTER))); }
inline bool gauge_affords(u32 pc) { return gauge(pc) >= static_cast<s32>(GAUGE_COST); }
inline bool pressed(u32 pc, u32 bits) { return (psp_load_u32(pc + PLAYER_CHARACTER_PAD_PRESSED) & bits) != 0; }
inline bool held(u32 pc, u32 bits) { return (psp_load_u32(pc + PLAYER_CHARACTER_PAD_HELD) & bits) != 0; }
inline void set_action_flag(u32 pc) {
  psp_store_u32(pc + PLAYER_CHARACTER_ACTION_FLAGS, psp_load_u32(pc + PLAYER_CHARACTER_ACTION_FLAGS) | PLAYER_CHARACTER_ACT_FLAGGED);
}
// The R trigger counts as held only while the stance flag of +1040 is set.
inline bool trigger_held(u32 pc) {
  return (psp_load_u32(pc + PLAYER_CHARACTER_ACTION_FLAGS) & PLAYER_CHARACTER_ACT_FLAGGED) != 0 && held(pc, PLAYER_CHARACTER_PAD_RTRIGGER);
}
inline bool trigger_kept(u32 pc) { return (psp_load_u32(pc + PLAYER_CHARACTER_MAIN_FLAGS) & PLAYER_CHARACTER_MAIN_TRIGGER_HOLD) != 0; }
// The handlers' first step of every frame: a running adjustment delay is held at 5.
inline void hold_adjust_delay(u32 pc) {
  if (psp_load_u8(pc + PLAYER_CHARACTER_PAIR_BLOCK) != 0) psp_store_u8(pc + PLAYER_CHARACTER_PAIR_BLOCK, ADJUST_DELAY_ACTIVE);
}
// The item id of pouch slot `slot` of the GameState.
inline u32 pouch_item(u32 slot) { return psp_load_u16(game_state() + GAME_STATE_POUCH + ITEM_STACK_SIZE * slot + ITEM_STACK_ITEM); }
inline u32 pouch_count_address(u32 slot) { return game_state() + GAME_STATE_POUCH + ITEM_STACK_SIZE * slot + ITEM_STACK_COUNT; }

}  // namespace game::game_task::pc_set

namespace game::game_task::pc_set {
}  // namespace game::game_task::pc_set
