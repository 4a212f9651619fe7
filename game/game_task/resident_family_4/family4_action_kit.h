// What the family-4 residents' set-up, action change and action routines share: the kind groups,
// the area number the family steers by, the low-health test and the actor's change-action slot.
// Only with the CPU token, while the task overlay is loaded.
#pragma once

#include "game/kit/prelude.h"

#include "game/game_task/actor_core/area_remap.h"
#include "game/game_task/actor_core/game_actor.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/family4_actor.h"

namespace game::game_task::family4 {

constexpr u32 LAYER_RUNNING = 1;  // bit 0 of the layer-0 flags: clear once the motion has run out

inline u32 kind_of(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_KIND_BYTE); }
inline bool kind_51_84(u32 actor) { return kind_of(actor) == 51 || kind_of(actor) == 84; }
inline bool kind_52_85(u32 actor) { return kind_of(actor) == 52 || kind_of(actor) == 85; }
inline bool kind_53_89(u32 actor) { return kind_of(actor) == 53 || kind_of(actor) == 89; }

inline u32 frame_counter() { return psp_load_u16(game_state() + GAME_STATE_FRAME_COUNTER); }

// The area number the family steers by: the map index of the GameState through the remap table,
// the index itself where the table has no entry; 16 bits.
inline u32 area_number() {
  const u32 index = psp_load_u8(game_state() + GAME_STATE_AREA_NUMBER);
  const u32 mapped = psp_load_u16(MAP_VARIANT_TABLE + 2 * index);
  return (mapped == 0xFFFF ? index : mapped) & 0xFFFF;
}

// Low health: health below the health at set-up times the ratio (single precision, truncated,
// taken as a signed halfword).
inline bool low_health(u32 actor, f32 ratio) {
  const f32 reference = static_cast<f32>(kit::as_signed(kit::sext16(psp_load_u16(actor + GAME_ACTOR_HIT_POINTS_MAX))));
  const u32 threshold = kit::sext16(kit::trunc_w(reference * ratio));
  return kit::as_signed(kit::sext16(psp_load_u16(actor + GAME_ACTOR_HIT_POINTS))) < kit::as_signed(threshold);
}

inline bool motion_ended(u32 actor) { return (psp_load_u16(actor + GAME_ACTOR_LAYER_FLAGS) & LAYER_RUNNING) == 0; }
inline u32 step_of(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_STATE_BYTES); }
inline void set_step(u32 actor, u32 step) { psp_store_u8(actor + GAME_ACTOR_STATE_BYTES, step); }

// The actor's change-action operation (virtual slot +136).
inline u32 change_action_of(u32 actor) { return psp_load_u32(psp_load_u32(actor) + GAME_ACTOR_VT_ACTION_CHANGE); }
inline u32 virtual_of(u32 actor, u32 slot) { return psp_load_u32(psp_load_u32(actor) + slot); }

}  // namespace game::game_task::family4
