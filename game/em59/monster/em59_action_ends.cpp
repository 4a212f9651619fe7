// The two ends of the em59 monster's actions: back to idle, or on to one of three group-2
// actions; both leave the action fields neutral and ask the actor's change-action operation with
// mode 0. Main thread only, while em59 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/em59.h"

#include "game_records/eboot/game_actor.h"

namespace game::em59 {
namespace {

using kit::reg;

constexpr u32 CLEARED_COLLISION_BIT = 0x2;
constexpr u32 MOVING = 2;

// The neutral state both ends leave: bit 1 of +1040 clear, +1205 = 1, speed 1.0, +640 as given.
void leave_neutral(u32 actor, u32 ground) {
  psp_store_u32(actor + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(actor + GAME_ACTOR_COLLISION_FLAGS) & ~CLEARED_COLLISION_BIT);
  psp_store_u8(actor + GAME_ACTOR_ACTION_END_FLAG, 1);
  psp_store_float(actor + GAME_ACTOR_MOTION_SPEED, 1.0f);
  psp_store_u8(actor + GAME_ACTOR_GROUND, ground);
}

u32 change_action_of(u32 actor) { return psp_load_u32(psp_load_u32(actor + GAME_ACTOR_VTABLE) + GAME_ACTOR_VT_ACTION_CHANGE); }

}  // namespace

// 0x09d1dfa8 em59_return_to_idle: a0 the monster; goes on into its change-action operation with
// (0, 1, 0), which returns to our caller. No frame.
KIT_BODY(em59_return_to_idle) {
  KIT_BEGIN(em59_return_to_idle);
  leave_neutral(reg(R_A0), 0);
  reg(R_A1) = 0;
  reg(R_A2) = 1;
  reg(R_A3) = 0;
  KIT_JUMP(change_action_of(reg(R_A0)));
  KIT_END();
}

// 0x09d1dfe8 em59_enter_group2_action: a0 the monster, a1 the mode (its low byte: 2 code 3, 1
// code 15, 0 code 2, else no change). 16-byte frame: ra +12.
constexpr kit::frame_layout EM59_ENTER_GROUP2_ACTION_FRAME{16, {{R_RA, 12}}};
KIT_ENTRIES(em59_enter_group2_action);
KIT_BODY(em59_enter_group2_action) {
  KIT_BEGIN(em59_enter_group2_action);
  KIT_FRAME_OPEN(EM59_ENTER_GROUP2_ACTION_FRAME);
  leave_neutral(reg(R_A0), MOVING);
  {
    const u32 m = reg(R_A1) & 0xFF;
    const u32 code = m == 2 ? 3u : m == 1 ? 15u : m == 0 ? 2u : 0u;
    if (m <= 2) {
      reg(R_A1) = 2;
      reg(R_A2) = code;
      reg(R_A3) = 0;
      KIT_CALL_TO_NOADDR(1, change_action_of(reg(R_A0)));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em59
