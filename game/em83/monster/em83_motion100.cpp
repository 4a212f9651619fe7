// The em83 motion-100 action of group 7: motion 100 in stance 4 until the actor core permits a
// change and the motion has ended, then the stance-4 end. Main thread only, while em83 holds the
// monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"
#include "kit_gen/em83.h"

#include "game/em83/monster/em83_steps.h"
#include "game_records/eboot/game_actor.h"

namespace game::em83 {

namespace {
using namespace steps;
}  // namespace

// 0x09d278c0 em83_action_motion100_c: a0 the actor. Motion 100 in stance 4, then once permitted and
// ended the stance-4 end (0). 16-byte frame: s0 the actor +8, ra +12; a1 the step.
KIT_BODY(em83_action_motion100_c) {
  KIT_BEGIN(em83_action_motion100_c);
  KIT_FRAME_OPEN(::game::em83::steps::handler_frame(16));
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  kit::reg(R_A1) = step_of(kit::reg(R_S0));
  if (kit::reg(R_A1) == 0) {
    set_step(kit::reg(R_S0), 1);
    clear_flag2(kit::reg(R_S0));
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), 100, 0, 0);
    KIT_CALL_NOADDR_WITH(2, em83_set_stance, ::kit::reg(R_S0), 4, 0);
  } else if (kit::reg(R_A1) == 1) {
    if (may_change(kit::reg(R_S0)) && motion_ended(kit::reg(R_S0))) {
      set_step(kit::reg(R_S0), kit::add(kit::reg(R_A1), 1));
      KIT_CALL_NOADDR_WITH(3, em83_end_action_stance4, ::kit::reg(R_S0), 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em83
