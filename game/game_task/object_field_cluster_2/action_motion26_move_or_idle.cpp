// The set-0 action of motion 26: started on the first frame, and on the next the character either
// moves (the move check changes its action) or returns to idle. Main thread only, while the task
// overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/player_actions/player_action_steps.h"

namespace game::game_task {
namespace {

namespace pa = player_action;

}  // namespace

// 0x09a9d760 action_motion26_move_or_idle: a0 = character (a1 is not read). 16-byte frame: s0
// (the character) at +8, ra at +12.
KIT_BODY(action_motion26_move_or_idle) {
  KIT_BEGIN(action_motion26_move_or_idle);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (pa::step_of(reg(R_S0)) == 0) {
    pa::set_step(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(1, ::game::eboot::actor_layer_motion_code_set, kit::reg(R_S0), 26, 6, 0);
    KIT_CALL_NOADDR_WITH(2, ::game::game_task::cx_object_anim_step, kit::reg(R_S0), 0, 0, 0);
  } else if (pa::step_of(reg(R_S0)) == 1) {
    KIT_CALL_NOADDR_WITH(3, cx_move_request_check, kit::reg(R_S0));
    if (reg(R_V0) == 0) KIT_CALL_NOADDR_WITH(4, ::game::game_task::cx_object_update, kit::reg(R_S0), 0, 8, 0);
  } else if (pa::step_of(reg(R_S0)) == 2) {
    if (pa::motion_ended(reg(R_S0))) KIT_CALL_NOADDR_WITH(5, ::game::game_task::cx_object_update, kit::reg(R_S0), 0, 8, 0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
