// The em14 group-7 action: motion record 104 with the four marker bytes held at 2, handed back
// to action (0, 1) once the motion has ended. Main thread only, while em14 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em14.h"

#include "game/em14/monster/em14_steps.h"
#include "game_records/eboot/game_actor.h"

namespace game::em14 {
namespace {

using kit::reg;
using namespace steps;

constexpr u32 FRAME = 16, S0_SLOT = 8, RA_SLOT = 12;
constexpr u32 MARK = 2;
constexpr u32 MOTION_RECORD = 104, MOTION_CODE = 1104;
constexpr u32 QUIET_STATE = 4;
constexpr f32 HOLD_FRAME = 100.0f;

void hold_marks(u32 m) {
  psp_store_u8(m + GAME_ACTOR_SLOPE_HOLD, MARK);
  psp_store_u8(m + GAME_ACTOR_ENTRY_REFUSED, MARK);
}

}  // namespace

// 0x09d26260 em14_action_motion104: a0 the monster (a1, the action byte, is not read).
// 16-byte frame: s0 (the monster) +8, ra +12.
constexpr kit::frame_layout FRAME_FRAME_RA_S0{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}}};
KIT_BODY(em14_action_motion104) {
  KIT_BEGIN(em14_action_motion104);
  KIT_FRAME_OPEN(FRAME_FRAME_RA_S0);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, MARK);
  hold_marks(reg(R_S0));
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS,
                  psp_load_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS) & ~FLAG_WORD_BIT_1);
    if (psp_load_u16(reg(R_S0) + GAME_ACTOR_MOTION_ID) != MOTION_CODE) {
      KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, reg(R_S0), MOTION_RECORD, 0, 0);
      hold_marks(reg(R_S0));
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, QUIET_STATE);
    } else {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, gate_open(reg(R_S0)) ? 0 : QUIET_STATE);
    }
    psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 1);
  } else if (step_of(reg(R_S0)) == 1) {
    if (!gate_open(reg(R_S0))) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, QUIET_STATE);
    } else {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
      reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
      reg(R_A1) = 0;
      guest_regs.f[12] = HOLD_FRAME;
      KIT_CALL_NOADDR(2, eboot::animation_frame_reached_test);
      if (reg(R_V0) == 0) hold_marks(reg(R_S0));
    }
    if (!layer_running(reg(R_S0), 0)) {
      set_step(reg(R_S0), 2);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 0);
      KIT_CALL_NOADDR_WITH(3, em14_enter_action_0_1, reg(R_S0));
    }
  }
  psp_store_u8(reg(R_S0) + GAME_ACTOR_HIT_LOCKOUT, MARK);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em14
