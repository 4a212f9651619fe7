// Area switch tables: entries keyed by area number, both sides compared after the one-step area
// alias of game_sub's tables, the key -1 entry the default.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_target.h"
#include "game/game_task/actor_core/area_remap.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace game::game_task {
namespace {

// An area number as the alias tables (flag table at `flags`, alias table at `aliases`) name it:
// one step, 0xFFFF and areas without an alias stay as they are.
u32 area_alias(u32 area, u32 flags, u32 aliases) {
  area &= 0xFFFF;
  if (area == AREA_NONE) return area;
  if (psp_load_u16(flags + 2 * area) == 0) return area;
  const u32 alias = psp_load_u16(aliases + 2 * area);
  return alias == AREA_NONE ? area : alias;
}

// The walk both lookups share, from the entry in a1 with the counter in t2: the matching entry
// (the key -1 entry matches every area), or 0 after AREA_SWITCH_ENTRY_MAX_ENTRIES entries. The alias
// tables are the ones t0 and t1 name.
u32 area_switch_walk(u32 area) {
  const u32 wanted = area_alias(area, reg(R_T0), reg(R_T1));
  for (;;) {
    const u32 key = kit::sext16(psp_load_u16(reg(R_A1) + AREA_SWITCH_ENTRY_KEY));
    if (key == AREA_SWITCH_ENTRY_END) return reg(R_A1);
    if (area_alias(key, reg(R_T0), reg(R_T1)) == wanted) return reg(R_A1);
    reg(R_T2) = kit::sext16(reg(R_T2) + 1);
    reg(R_A1) = reg(R_A1) + AREA_SWITCH_ENTRY_SIZE;
    if (!kit::slt(reg(R_T2), AREA_SWITCH_ENTRY_MAX_ENTRIES)) return 0;
  }
}

// What the entries of both lookups set up before their walks: t0 the alias flag table, t1 the
// alias table, t2 the entry counter.
void area_switch_setup() {
  reg(R_T0) = AREA_SIDE_TABLE;
  reg(R_T1) = AREA_COUNTERPART_TABLE;
  reg(R_T2) = 0;
}

}  // namespace

// 0x09ad1bb8 area_table_lookup: a1 = the table's first entry, a2 = area number (low 16 bits);
// v0 = the matching entry or 0. The walk 0x09ad1bec runs on from t0, t1 (the alias tables), t2
// (the entry counter) and a1 (the entry).
KIT_ENTRIES(area_table_lookup, inner(0x09ad1bec));
KIT_BODY(area_table_lookup) {
  KIT_BEGIN(area_table_lookup);
  area_switch_setup();
  KIT_LABEL(0x09ad1bec);
  reg(R_V0) = area_switch_walk(reg(R_A2));
  KIT_RETURN();
  KIT_END();
}

// 0x09ad1d08 actor_id_switch: a0 = actor, a1 = the table's first entry; v0 = the value of the
// entry matching the actor's area (+666), or 0. Sets up t0-t2 and runs on in the walk.
KIT_BODY(actor_id_switch) {
  KIT_ENTER(actor_id_switch);
  area_switch_setup();
  KIT_TAIL(actor_id_table_walk);
}

// 0x09ad1d28 actor_id_table_walk: a0 = actor, a1 = entry, t0/t1 the alias tables, t2 the
// counter; v0 = the matching entry's value, or 0 after the last entry it may look at.
KIT_BODY(actor_id_table_walk) {
  KIT_ENTER(actor_id_table_walk);
  const u32 entry = area_switch_walk(psp_load_u16(reg(R_A0) + GAME_ACTOR_AREA));
  reg(R_V0) = entry == 0 ? 0 : psp_load_u32(entry + AREA_SWITCH_ENTRY_VALUE);
  KIT_RETURN();
}

}  // namespace game::game_task
