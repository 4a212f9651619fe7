// The destructors of the lobby's area sub-records: the effect records (class code 42, visual
// effects tied to a village character) and the falling pieces (class code 43).
#include "game/kit/prelude.h"

#include "kit_gen/lobby_task.h"

#include "game_records/lobby_task/globals.h"

namespace game::lobby_task {

namespace {

// The area records' destructors: for a record (a0 non-zero) the class's own table, then the tables
// of its two bases go to +0, in that order; v0 = a0. The area manager frees the block afterwards.
void area_record_destroy(u32 class_table) {
  if (kit::reg(R_A0) != 0) {
    psp_store_u32(kit::reg(R_A0), class_table);
    psp_store_u32(kit::reg(R_A0), AREA_PROP_BASE_END_VTABLE);
    psp_store_u32(kit::reg(R_A0), AREA_PROP_NODE_END_VTABLE);
  }
  kit::reg(R_V0) = kit::reg(R_A0);
}

}  // namespace

// 0x09b008b0 area_effect_destroy: a0 the effect record or 0 (a1 is not read); v0 = a0.
KIT_BODY(area_effect_destroy) {
  KIT_ENTER(area_effect_destroy);
  area_record_destroy(AREA_EFFECT_RECORD_VTABLE);
  KIT_RETURN();
}

// 0x09b01a80 falling_piece_destroy: a0 the falling piece or 0 (a1 is not read); v0 = a0.
KIT_BODY(falling_piece_destroy) {
  KIT_ENTER(falling_piece_destroy);
  area_record_destroy(FALLING_PIECE_VTABLE);
  KIT_RETURN();
}

}  // namespace game::lobby_task
