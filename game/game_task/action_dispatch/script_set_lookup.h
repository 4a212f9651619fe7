// The lookups of an actor's ActionScriptSet tables: v0 = an entry of the table one word of the
// set points at, or 0 when the set has no such table. Leaves, shared by the getters.
#pragma once

#include "game/kit/prelude.h"

#include "game/game_task/action_dispatch/action_script.h"
#include "game_records/eboot/game_actor.h"

namespace game::game_task {

// The table word `table` of the set of the actor in a0.
inline u32 script_set_table(u32 table) {
  return psp_load_u32(psp_load_u32(kit::reg(R_A0) + GAME_ACTOR_SCRIPT_SET) + table);
}

// v0 = entry (a1 & 0xFF) of the table at `table`, 0 when that word is 0.
inline void script_set_table_entry(u32 table) {
  const u32 t = script_set_table(table);
  kit::reg(R_V0) = t == 0 ? 0 : psp_load_u32(t + 4 * (kit::reg(R_A1) & 0xFF));
}

// v0 = the one entry of the table at `table`, 0 when that word is 0.
inline void script_set_table_first(u32 table) {
  const u32 t = script_set_table(table);
  kit::reg(R_V0) = t == 0 ? 0 : psp_load_u32(t);
}

}  // namespace game::game_task
