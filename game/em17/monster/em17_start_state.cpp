// The em17 monster's start state (vitals reset, first motion and action by kind) and the two
// managed objects that travel with it. Main thread only, while the em17 overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/em17.h"

#include "game_records/eboot/game_actor.h"

namespace game::em17 {
namespace {

using kit::reg;

// Both bodies keep a 16-byte frame: s0 (the monster) +8, ra +12.
constexpr u32 FRAME = 16, RA_SLOT = 12, S0_SLOT = 8;
constexpr u32 KIND_17 = 17, KIND_47 = 47;
constexpr u32 FIRST_MOTION = 1, FIRST_INDEX = 1;              // kinds 17 and 47
constexpr u32 RESTING_MOTION = 107, RESTING_INDEX = 22;       // every other kind (22)
constexpr u32 CLASS13_CODE = 34;

}  // namespace

// 0x09d1a1c0 em17_setup_prelude: no work of its own; the start-state set-up with the same monster.
KIT_BODY(em17_setup_prelude) {
  KIT_ENTER(em17_setup_prelude);
  KIT_TAIL(em17_start_state_setup);
}

// 0x09d1a200 em17_start_state_setup: a0 the monster. The vitals reset, then the kind's first
// motion, then its first action through the virtual action change, and only after that the
// dispatch request (set for kinds 17 and 47, cleared for the resting kind).
constexpr kit::frame_layout FRAME_FRAME_RA_S0{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}}};
KIT_BODY(em17_start_state_setup) {
  KIT_BEGIN(em17_start_state_setup);
  KIT_FRAME_OPEN(FRAME_FRAME_RA_S0);
  reg(R_S0) = reg(R_A0);
  KIT_CALL_NOADDR(1, em17_reset_vitals);
  reg(R_A0) = reg(R_S0);
  reg(R_A2) = 0;
  reg(R_A3) = 0;
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) == KIND_17 ||
      psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) == KIND_47) {
    reg(R_A1) = FIRST_MOTION;
    KIT_CALL_NOADDR(2, game_task::actor_set_motion_from_kind_table);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    reg(R_A2) = FIRST_INDEX;
    reg(R_A3) = 0;
    KIT_CALL_TO_NOADDR(3, psp_load_u32(psp_load_u32(reg(R_S0) + GAME_ACTOR_VTABLE) + GAME_ACTOR_VT_ACTION_CHANGE));
    psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 1);
  } else {
    reg(R_A1) = RESTING_MOTION;
    KIT_CALL_NOADDR(4, game_task::actor_set_motion_from_kind_table);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    reg(R_A2) = RESTING_INDEX;
    reg(R_A3) = 0;
    KIT_CALL_TO_NOADDR(5, psp_load_u32(psp_load_u32(reg(R_S0) + GAME_ACTOR_VTABLE) + GAME_ACTOR_VT_ACTION_CHANGE));
    psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_END_FLAG, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1ab88 em17_spawn_attached_objects: a0 the monster. The class-0x13 object (code 34,
// byte 0) and the class-0x01 object of variant 0, both owned by the monster; either spawner
// creates nothing when it has no room.
KIT_BODY(em17_spawn_attached_objects) {
  KIT_BEGIN(em17_spawn_attached_objects);
  KIT_FRAME_OPEN(FRAME_FRAME_RA_S0);
  reg(R_S0) = reg(R_A0);
  reg(R_A1) = CLASS13_CODE;
  reg(R_A2) = 0;
  KIT_CALL_NOADDR(1, game_sub::managed_object_spawn_class_a);
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_NOADDR(2, game_sub::spawn_class01_on_entity);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em17
