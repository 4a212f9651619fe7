// The sun flare (area record kind 1): its initialiser and destructor. Only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/sun_flare.h"

namespace game::game_sub {

// 0x09cbac28 area_kind1_init: a0 record, a1 the creator's flags, a2 its placement.
KIT_ENTRIES(area_kind1_init);
KIT_BODY(area_kind1_init) {
  KIT_BEGIN(area_kind1_init);
  AREA_LEAF_INIT_OPEN(SUN_FLARE_START_STATE);
  psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_INIT_FLAGS, kit::reg(R_S1));
  psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_PLACEMENT, kit::reg(R_S2));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cbabe8 area_kind1_destroy: a0 record or 0, a1 flag (ignored); v0 = a0.
KIT_BODY(area_kind1_destroy) {
  KIT_ENTER(area_kind1_destroy);
  area_leaf_destruct(SUN_FLARE_VTABLE);
  KIT_RETURN();
}

}  // namespace game::game_sub
