// Small em33 routines reached through the game's data: the per-kind float pair, the gate of the
// motion-frame effects, and the empty routines of the overlay and of its class 0x37. Main thread
// only, while the em33 overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/em33.h"

#include "game/game_task/actor_core/game_actor.h"
#include "game_records/eboot/actor_kind_params.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em33/em33_monster.h"

namespace game::em33 {
namespace {

constexpr u32 GATE_ARMED = 1;

}  // namespace

// 0x09d1e638 em33_kind_floats_get: a0 = the actor, a1/a2 = where the kind record's floats +68
// and +72 go.
KIT_BODY(em33_kind_floats_get) {
  KIT_ENTER(em33_kind_floats_get);
  {
    const u32 record = kit::add(ACTOR_KIND_PARAMS,
                                kit::mul(ACTOR_KIND_PARAMS_SIZE, psp_load_u8(kit::reg(R_A0) + GAME_ACTOR_KIND_BYTE)));
    psp_store_u32(kit::reg(R_A1), psp_load_u32(record + ACTOR_KIND_PARAMS_SIZE_A));
    psp_store_u32(kit::reg(R_A2), psp_load_u32(record + ACTOR_KIND_PARAMS_SIZE_B));
  }
  KIT_RETURN();
}

// 0x09d1e698 em33_motion_effects_gate: a0 = the actor; the first call arms the gate, every later
// call runs the motion-frame effects.
constexpr kit::frame_layout FRAME_16_RA{16, {{R_RA, 12}}};
KIT_BODY(em33_motion_effects_gate) {
  KIT_BEGIN(em33_motion_effects_gate);
  KIT_FRAME_OPEN(FRAME_16_RA);
  if (psp_load_u8(kit::reg(R_A0) + EM33_MONSTER_MOTION_EFFECTS_GATE) == GATE_ARMED) {
    KIT_CALL_NOADDR(1, em33_motion_effects);
  } else if (psp_load_u8(kit::reg(R_A0) + EM33_MONSTER_MOTION_EFFECTS_GATE) == 0) {
    psp_store_u8(kit::reg(R_A0) + EM33_MONSTER_MOTION_EFFECTS_GATE, GATE_ARMED);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1ef58 em33_empty_routine: returns at once.
KIT_BODY(em33_empty_routine) {
  KIT_ENTER(em33_empty_routine);
  KIT_RETURN();
}

// 0x09d1ffb8 em33_class37_noop_a: a0 = the object; returns at once.
KIT_BODY(em33_class37_noop_a) {
  KIT_ENTER(em33_class37_noop_a);
  KIT_RETURN();
}

// 0x09d1ffc0 em33_class37_noop_b: a0 = the object; returns at once.
KIT_BODY(em33_class37_noop_b) {
  KIT_ENTER(em33_class37_noop_b);
  KIT_RETURN();
}

}  // namespace game::em33
