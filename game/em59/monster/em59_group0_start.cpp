// The em59 monster's group-0 action start: the preparation each group-0 code asks of the actor
// core (the idle code's variant, the state flag, the gauge resets, starting and ending the timed
// states) before the pair (0, code) is committed through the core's change of action. Main thread
// only, while em59 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"
#include "kit_gen/em59.h"

#include "game_records/eboot/game_actor.h"

namespace game::em59 {
namespace {

using kit::reg;

constexpr u32 CODE_IDLE = 1, CODE_IDLE_VARIANT = 2;
constexpr u32 STATUS_VARIANT = 1;  // the status byte that turns the idle code into its variant

}  // namespace

// 0x09d1ca58 em59_group0_action_start: a0 the monster, a1 the code, a2 the mode; no result.
// 16-byte frame: s0 (mode) +0, s1 (code) +4, s2 (the monster) +8, ra +12.
constexpr kit::frame_layout EM59_GROUP0_ACTION_START_FRAME{
    16, {{R_RA, 12}, {R_S2, 8}, {R_S1, 4}, {R_S0, 0}}};
KIT_ENTRIES(em59_group0_action_start);
KIT_BODY(em59_group0_action_start) {
  KIT_BEGIN(em59_group0_action_start);
  KIT_FRAME_OPEN(EM59_GROUP0_ACTION_START_FRAME);
  reg(R_S2) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S0) = reg(R_A2);
  psp_store_float(reg(R_S2) + GAME_ACTOR_MOTION_SPEED, 1.0f);
  {
    const u32 c = reg(R_S1) & 0xFFFF;
    if (c == CODE_IDLE) {
      if (psp_load_u8(reg(R_S2) + GAME_ACTOR_STATUS) == STATUS_VARIANT) reg(R_S1) = CODE_IDLE_VARIANT;
    } else if (c == 4 || c == 34) {
      KIT_CALL_NOADDR_WITH(1, em59_state_flag_set, reg(R_S2), reg(R_S1), reg(R_S0));
    } else if (c == 5) {
      KIT_CALL_NOADDR_WITH(2, em59_state_flag_clear, reg(R_S2), reg(R_S1), reg(R_S0));
    } else if (c == 18) {
      KIT_CALL_NOADDR_WITH(3, game_task::actor_reset_gauge_block_b, reg(R_S2), reg(R_S1), reg(R_S0));
    } else if (c == 20) {
      KIT_CALL_NOADDR_WITH(4, game_task::actor_timed_state0_start, reg(R_S2), reg(R_S1), reg(R_S0));
    } else if (c == 23) {
      KIT_CALL_NOADDR_WITH(5, game_task::actor_reset_gauge_block, reg(R_S2), reg(R_S1), reg(R_S0));
    } else if (c == 24) {
      KIT_CALL_NOADDR_WITH(6, game_task::actor_timed_state0_end, reg(R_S2), reg(R_S1), reg(R_S0));
    } else if (c == 27) {
      KIT_CALL_NOADDR_WITH(7, game_task::actor_timed_state1_start, reg(R_S2), reg(R_S1), reg(R_S0));
    } else if (c == 28) {
      KIT_CALL_NOADDR_WITH(8, game_task::actor_timed_state1_end, reg(R_S2), reg(R_S1), reg(R_S0));
    } else if (c == 32) {
      KIT_CALL_NOADDR_WITH(9, game_task::actor_timed_state3_end, reg(R_S2), reg(R_S1), reg(R_S0));
    } else if (c == 33) {
      KIT_CALL_NOADDR_WITH(10, game_task::actor_timed_state2_end, reg(R_S2), reg(R_S1), reg(R_S0));
    }
  }
  psp_store_u8(reg(R_S2) + GAME_ACTOR_GROUND, 0);
  reg(R_A0) = reg(R_S2);
  reg(R_A1) = 0;
  reg(R_A2) = reg(R_S1);
  reg(R_A3) = reg(R_S0);
  KIT_CALL_NOADDR(11, game_task::actor_change_action);
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em59
