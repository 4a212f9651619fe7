// The effect slots of the PlayerCharacter as the effect-code case bodies read and write them
// (timer, state byte and boost mark of slot n), the timer extension with its cap, and the calls
// the bodies share, over the dispatcher's invocation registers (effect_dispatch.h). Main thread
// only, while the task overlay is loaded.
#pragma once

#include "game/kit/prelude.h"

#include "game/game_task/object_field_cluster_3/effect_dispatch.h"
#include "game/game_task/object_fields/player_character.h"
#include "game/game_task/player_actions/player_action_steps.h"
#include "game_records/eboot/player_character.h"

namespace game::game_task::effect {

inline u32 timer_of(u32 pc, u32 slot) { return psp_load_u16(pc + PLAYER_CHARACTER_STATUS_TIMERS + 2 * slot); }
inline void set_timer(u32 pc, u32 slot, u32 v) { psp_store_u16(pc + PLAYER_CHARACTER_STATUS_TIMERS + 2 * slot, v); }
inline u32 level_of(u32 pc, u32 slot) { return psp_load_u8(pc + PLAYER_CHARACTER_STATUS_BYTES_A + slot); }
inline void set_level(u32 pc, u32 slot, u32 v) { psp_store_u8(pc + PLAYER_CHARACTER_STATUS_BYTES_A + slot, v); }
inline bool boost_marked(u32 pc, u32 slot) { return psp_load_u8(pc + PLAYER_CHARACTER_STATUS_BYTES_B + slot) != 0; }
inline void mark_boosted(u32 pc, u32 slot) { psp_store_u8(pc + PLAYER_CHARACTER_STATUS_BYTES_B + slot, 1); }
// timer + ext written as 16 bits, then the cap where the cap is below that value read signed.
inline void extend(u32 pc, u32 slot, u32 ext, u32 cap) {
  set_timer(pc, slot, kit::add(timer_of(pc, slot), ext));
  if (kit::slt(cap, kit::sext16(timer_of(pc, slot)))) set_timer(pc, slot, cap);
}

}  // namespace game::game_task::effect

// player_button_hint_show (character, MESSAGE).
#define FX_MESSAGE(n, MESSAGE)                                        \
  do {                                                                \
    kit::reg(R_A0) = kit::reg(::game::game_task::effect::CHARACTER);  \
    kit::reg(R_A1) = (MESSAGE);                                       \
    KIT_CALL_NOADDR(n, ::game::game_task::player_button_hint_show);   \
  } while (0)

