// The lobby's area effect records (class code 42): visual effects tied to a village character,
// kept in the area manager's list of sub-records.
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {

// 0x09b008b0 area_effect_destroy: a0 the record or 0 (a1 is not read); v0 = a0. Puts back the
// class tables of the record's class and its two bases, in that order; the area manager frees
// the block afterwards.
KIT_BODY(area_effect_destroy) {
  KIT_ENTER(area_effect_destroy);
  if (kit::reg(R_A0) != 0) {
    psp_store_u32(kit::reg(R_A0), AREA_EFFECT_RECORD_VTABLE);
    psp_store_u32(kit::reg(R_A0), AREA_PROP_BASE_END_VTABLE);
    psp_store_u32(kit::reg(R_A0), AREA_PROP_NODE_END_VTABLE);
  }
  kit::reg(R_V0) = kit::reg(R_A0);
  KIT_RETURN();
}

}  // namespace game::lobby_task
