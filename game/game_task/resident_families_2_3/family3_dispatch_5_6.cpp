// The family-3 actor's (ResidentActorC's) dispatchers of groups 5 and 6, which compare the
// sub-action with the values they know and call the routine directly. Main thread only, while the
// task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"

namespace game::game_task {
// 0x09b25860 family3_group5_dispatch: a0 = actor. Kinds 66 and 73 get +862 and +698 = 10; then the
// routine of sub-action 2, 1 or 0.
constexpr kit::frame_layout FAMILY3_GROUP5_DISPATCH_FRAME{16, {{R_RA, 12}}};
KIT_BODY(family3_group5_dispatch) {
  KIT_ENTER(family3_group5_dispatch);
  KIT_FRAME_OPEN(FAMILY3_GROUP5_DISPATCH_FRAME);
  reg(R_A1) = psp_load_u8(reg(R_A0) + GAME_ACTOR_KIND_BYTE);
  if (reg(R_A1) == 66 || reg(R_A1) == 73) {
    psp_store_u16(reg(R_A0) + GAME_ACTOR_SCAN_HOLD, 10);
    psp_store_u16(reg(R_A0) + GAME_ACTOR_COUNTDOWN_698_, 10);
  }
  reg(R_A1) = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
  if (reg(R_A1) == 2) {
    KIT_CALL_NOADDR(1, family3_end_after_fall);
  } else if (reg(R_A1) == 1) {
    KIT_CALL_NOADDR(2, family3_end_resolve);
  } else if (reg(R_A1) == 0) {
    KIT_CALL_NOADDR(3, family3_end_in_place);
  }
  KIT_FRAME_RETURN();
}

// 0x09b26398 family3_group6_dispatch: a0 = actor; the routine of sub-action 4, 3, 2, 1 or 0 with
// the sub-action in a1.
constexpr kit::frame_layout FAMILY3_GROUP6_DISPATCH_FRAME{16, {{R_RA, 12}}};
KIT_BODY(family3_group6_dispatch) {
  KIT_ENTER(family3_group6_dispatch);
  KIT_FRAME_OPEN(FAMILY3_GROUP6_DISPATCH_FRAME);
  reg(R_A1) = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER);
  if (reg(R_A1) == 4) {
    KIT_CALL_NOADDR(1, family3_end_without_object);
  } else if (reg(R_A1) == 3) {
    KIT_CALL_NOADDR(2, family3_scripted_sequence_b);
  } else if (reg(R_A1) == 2) {
    KIT_CALL_NOADDR(3, family3_scripted_sequence_a);
  } else if (reg(R_A1) == 1) {
    KIT_CALL_NOADDR(4, family3_group6_resume);
  } else if (reg(R_A1) == 0) {
    KIT_CALL_NOADDR(5, family3_fade_out_and_retire);
  }
  KIT_FRAME_RETURN();
}

}  // namespace game::game_task
