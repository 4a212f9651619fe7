// The resident actor classes A, B, C and D of the task overlay: the tables of the game's data
// their methods read and the small helpers their action code shares. Their own fields are in the
// record table (game_records/game_task/resident_actor_*.h). Only with the CPU token.
#pragma once

#include "game/kit/prelude.h"

#include "game/game_task/actor_core/actor_target.h"
#include "game/game_task/actor_core/game_actor.h"
#include "game/game_task/actor_core/area_remap.h"
#include "game/game_task/actor_core/actor_vitals.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"

constexpr u32 RESIDENT_KIND_80 = 80;

namespace game::game_task {
// The break count of an actor's damage gauge n. The family-3 actor's part-0 stage is the count of
// its third gauge (which group 2's variant choice counts), resident C's parts 1 and 2 those of
// gauges 5 and 6.
inline u32 gauge_breaks(u32 actor, u32 n) {
  return actor + GAME_ACTOR_DAMAGE_GAUGES + ACTOR_DAMAGE_GAUGE_SIZE * n + ACTOR_DAMAGE_GAUGE_BREAKS;
}
inline u32 part0_stage(u32 actor) { return gauge_breaks(actor, 2); }
inline u32 part1_count(u32 actor) { return gauge_breaks(actor, 5); }
inline u32 part2_count(u32 actor) { return gauge_breaks(actor, 6); }
}  // namespace game::game_task

namespace game::game_task::resident {

// The GameState frame counter, one step per frame.
inline u32 frame_counter() { return psp_load_u16(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_FRAME_COUNTER); }

// The word the kind's home list lives behind: the first of the kind's area switch tables.
inline u32 kind_home_list(u32 kind) {
  return psp_load_u32(psp_load_u32(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * kind + ACTOR_KIND_PARAMS_TABLE_SET));
}

// The id an area stands for; 0xFFFF (no area) stays itself.
inline u32 area_base_id(u32 id) {
  if (id == AREA_NONE || psp_load_u16(AREA_SIDE_TABLE + 2 * id) == 0) return id;
  const u32 alt = psp_load_u16(AREA_COUNTERPART_TABLE + 2 * id);
  return alt == AREA_NONE ? id : alt;
}

// The quadrant of a hit's direction relative to the facing, with the yaw it turns the actor to:
// 0 ahead, 1 to the left (a quarter turn back), 2 behind, 3 to the right. The yaw word is written
// unreduced, as the guest's plain sum or difference.
inline u32 turn_to_hit(u32 actor) {
  const u32 dir = psp_load_u16(actor + GAME_ACTOR_THROW_ANGLE);
  const u32 d = kit::sub(dir, psp_load_u32(actor + GAME_ACTOR_YAW)) & 0xFFFF;
  u32 quadrant = 0;
  u32 yaw = dir;
  if (d >= 0x2000 && d < 0x6000) {
    quadrant = 1;
    yaw = kit::sub(dir, 0x4000);
  } else if (d >= 0x6000 && d < 0xA000) {
    quadrant = 2;
    yaw = kit::add(dir, 0x8000);
  } else if (d >= 0xA000 && d < 0xE000) {
    quadrant = 3;
    yaw = kit::add(dir, 0x4000);
  }
  psp_store_u32(actor + GAME_ACTOR_YAW, yaw);
  return quadrant;
}

// The class's action change, the virtual slot every class of this family keeps at +136.
inline u32 action_change_of(u32 actor) { return psp_load_u32(psp_load_u32(actor) + GAME_ACTOR_VT_ACTION_CHANGE); }

}  // namespace game::game_task::resident
