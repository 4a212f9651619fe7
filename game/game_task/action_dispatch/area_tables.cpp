// The per-kind area tables of the task's actors: the adjacent-area list of an area, by game mode
// and the actor's adjacency key, and whether an area lies in the kind's range. Leaves that write
// no guest memory; only on the game task's guest thread, with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/action_dispatch/area_forms.h"
#include "game/game_task/actor_core/game_actor.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/area_switch_entry.h"

namespace game::game_task {
namespace {

constexpr u32 KEY_LIST_END = 0xFFFFFFFF;

u32 kind_word(u32 actor, u32 field) {
  return psp_load_u32(ACTOR_KIND_PARAMS + ACTOR_KIND_PARAMS_SIZE * psp_load_u8(actor + GAME_ACTOR_KIND_BYTE) + field);
}
u32 mode_entry(u32 root) { return psp_load_u32(root + 4 * psp_load_u8(psp_load_u32(GAME_STATE_PTR) + GAME_STATE_AREA_NUMBER)); }

}  // namespace

// Both adjacency lookups: the key list in t0, the area record in t1, its count in t2; the wanted
// area in t3 (OWN: the actor's +666, read afresh for every record). v0 = the area's value.
#define ADJACENT_AREAS_LOOKUP(KEYS, AREAS, DONE, OWN)                                              \
  kit::reg(R_V0) = 0;                                                                              \
  kit::reg(R_V1) = kind_word(kit::reg(R_A0), ACTOR_KIND_PARAMS_ADJACENCY);                                \
  if (kit::reg(R_V1) == 0) goto done;                                                              \
  kit::reg(R_T0) = mode_entry(kit::reg(R_V1));                                                     \
  /* A mode without a key list has no table to scan: none, as for a kind without one. */          \
  if (kit::reg(R_T0) == 0) goto done;                                                              \
  KIT_LABEL(KEYS);                                                                                 \
  while (psp_load_u32(kit::reg(R_T0)) != KEY_LIST_END &&                                           \
         psp_load_u32(kit::reg(R_T0)) != psp_load_u8(kit::reg(R_A0) + GAME_ACTOR_ADJACENCY_KEY)) { \
    kit::reg(R_T0) = kit::reg(R_T0) + AREA_SWITCH_ENTRY_SIZE;                                              \
  }                                                                                                \
  kit::reg(R_T1) = psp_load_u32(kit::reg(R_T0) + AREA_SWITCH_ENTRY_VALUE);                                 \
  kit::reg(R_T2) = 0;                                                                              \
  KIT_LABEL(AREAS);                                                                                \
  for (;;) {                                                                                       \
    if (OWN) kit::reg(R_T3) = psp_load_u16(kit::reg(R_A0) + GAME_ACTOR_AREA);                      \
    const u32 id = psp_load_u16(kit::reg(R_T1));                                                   \
    if (id == AREA_ID_NONE || area_id_canonical(id) == area_id_canonical(kit::reg(R_T3))) {        \
      kit::reg(R_V0) = psp_load_u32(kit::reg(R_T1) + AREA_SWITCH_ENTRY_VALUE);                             \
      break;                                                                                       \
    }                                                                                              \
    kit::reg(R_T2) = kit::reg(R_T2) + 1;                                                           \
    if (kit::reg(R_T2) == AREA_SWITCH_ENTRY_MAX_ENTRIES) break;                                                  \
    kit::reg(R_T1) = kit::reg(R_T1) + AREA_SWITCH_ENTRY_SIZE;                                              \
  }                                                                                                \
  done:                                                                                            \
  KIT_LABEL(DONE);                                                                                 \
  KIT_RETURN();                                                                                    \
  KIT_END()

// a0 = actor; v0 = the adjacent-area list of its own area, or 0.
// 0x09abe400 actor_adjacent_areas
KIT_ENTRIES(actor_adjacent_areas, inner(0x09abe458), inner(0x09abe494), inner(0x09abe5bc));
KIT_BODY(actor_adjacent_areas) {
  KIT_BEGIN(actor_adjacent_areas);
  ADJACENT_AREAS_LOOKUP(0x09abe458, 0x09abe494, 0x09abe5bc, true);
}

// a0 = actor, a1 = area id (low 16 bits); v0 = that area's adjacent-area list, or 0.
// 0x09abe5c8 actor_adjacent_areas_of
KIT_ENTRIES(actor_adjacent_areas_of, inner(0x09abe620), inner(0x09abe66c), inner(0x09abe77c));
KIT_BODY(actor_adjacent_areas_of) {
  KIT_BEGIN(actor_adjacent_areas_of);
  kit::reg(R_T3) = kit::reg(R_A1) & 0xFFFF;
  ADJACENT_AREAS_LOOKUP(0x09abe620, 0x09abe66c, 0x09abe77c, false);
}

// a0 = actor, a1 = area id (low 16 bits); v0 = 1 when it is the actor's own area (as stored) or
// in the kind's range for the game mode, else 0. The range list is scanned in t0.
// 0x09abe788 actor_area_in_range
KIT_ENTRIES(actor_area_in_range, inner(0x09abe82c), inner(0x09abe92c));
KIT_BODY(actor_area_in_range) {
  KIT_BEGIN(actor_area_in_range);
  kit::reg(R_A1) = kit::reg(R_A1) & 0xFFFF;
  kit::reg(R_V0) = 1;
  if (kit::reg(R_A1) == psp_load_u16(kit::reg(R_A0) + GAME_ACTOR_AREA)) goto done;
  kit::reg(R_V0) = 0;
  kit::reg(R_V1) = kind_word(kit::reg(R_A0), ACTOR_KIND_PARAMS_STAGE_AREAS);
  if (kit::reg(R_V1) == 0) goto done;
  kit::reg(R_T0) = mode_entry(kit::reg(R_V1));
  if (kit::reg(R_T0) == 0) goto done;
  KIT_LABEL(0x09abe82c);  // the range list
  for (; psp_load_u16(kit::reg(R_T0)) != AREA_ID_NONE; kit::reg(R_T0) = kit::reg(R_T0) + 2) {
    if (area_id_canonical(psp_load_u16(kit::reg(R_T0))) == area_id_canonical(kit::reg(R_A1))) {
      kit::reg(R_V0) = 1;
      break;
    }
  }
done:
  KIT_LABEL(0x09abe92c);
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
