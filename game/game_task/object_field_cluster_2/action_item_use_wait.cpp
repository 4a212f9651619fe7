// The set-0 action that applies the held item on its first frame and then waits for the
// motion already running on layer 0 to end. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/player_actions/player_action_steps.h"

namespace game::game_task {
namespace {

namespace pa = player_action;

}  // namespace

// 0x09a9bfd8 action_item_use_wait: a0 = character (a1 is not read). The character lives in s0
// across the calls (16-byte frame: ra at +12, s0 at +8).
KIT_BODY(action_item_use_wait) {
  KIT_BEGIN(action_item_use_wait);
  KIT_FRAME_OPEN(player_action::FRAME16);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (pa::step_of(reg(R_S0)) == 0) {
    pa::set_step(reg(R_S0), 1);
    if (pc_is_local(reg(R_S0))) KIT_CALL_NOADDR_WITH(1, item_use_apply_by_id, kit::reg(R_S0));
    KIT_FRAME_RETURN();
  }
  // The earliest end is the second frame: the first never tests the motion.
  if (pa::motion_ended(reg(R_S0))) KIT_CALL_NOADDR_WITH(2, ::game::game_task::cx_object_update, kit::reg(R_S0), 0, 8, 0);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
