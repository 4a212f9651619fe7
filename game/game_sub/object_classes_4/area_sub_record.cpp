// The area-record family's own operations in the overlay: the state-handler run every record's
// update slot reaches, the middle class's destructor and empty method, and the kind-9 leaf's
// initialiser. Only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/game_sub.h"

#include "game/game_sub/object_classes_4/area_leaf.h"
#include "game/game_sub/object_classes_4/circling_flyer.h"

namespace game::game_sub {

// 0x09cbab70 area_sub_record_run_state: a0 record; its state handler called on it when any of
// the three words is set. The record lives in s0 (16-byte frame: s0 +0, ra +12).
constexpr kit::frame_layout FRAME_OF_AREA_SUB_RECORD_RUN_STATE{16, {{R_S0, 0}, {R_RA, 12}}};
KIT_ENTRIES(area_sub_record_run_state);
KIT_BODY(area_sub_record_run_state) {
  KIT_BEGIN(area_sub_record_run_state);
  KIT_FRAME_OPEN(FRAME_OF_AREA_SUB_RECORD_RUN_STATE);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_A0) = kit::reg(R_S0) + AREA_SUB_RECORD_HANDLER;
  KIT_CALL_NOADDR(1, eboot::member_pointer_is_set);
  if (kit::reg(R_V0) != 0) {
    kit::reg(R_A0) = kit::reg(R_S0);
    kit::reg(R_T9) = kit::reg(R_S0) + AREA_SUB_RECORD_HANDLER;
    KIT_CALL_NOADDR(2, eboot::member_function_pointer_call);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09cbabb0 area_sub_record_destroy: a0 record or 0, a1 flag (ignored); v0 = a0.
KIT_BODY(area_sub_record_destroy) {
  KIT_ENTER(area_sub_record_destroy);
  area_leaf_destruct(0);
  KIT_RETURN();
}

// 0x09cbabe0 area_sub_record_empty: returns at once.
KIT_BODY(area_sub_record_empty) {
  KIT_ENTER(area_sub_record_empty);
  KIT_RETURN();
}

// 0x09cbefe0 area_kind9_init: a0 record, a1 its placement.
KIT_ENTRIES(area_kind9_init);
KIT_BODY(area_kind9_init) {
  KIT_BEGIN(area_kind9_init);
  AREA_LEAF_INIT_OPEN(CIRCLING_FLYER_START_STATE);
  psp_store_u32(kit::reg(R_S0) + AREA_SUB_RECORD_PLACEMENT, kit::reg(R_S1));
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_sub
