// The em58 monster's simplest action handlers: play one motion record, then move on to the next
// action; and the per-frame handler of action group 0.
// Guest code: runs only with the CPU token, like every game body.
#include "game/kit/prelude.h"

#include "kit_gen/em58.h"
#include "kit_gen/game_task.h"

#include "game_records/eboot/game_actor.h"
#include "game/em58/monster/em58_action_steps.h"
#include "game_records/em58/em58_monster.h"

namespace game::em58 {

using kit::reg;

using namespace steps;

// The frame every handler of this file opens: s0 = monster at +0, ra at +4.
constexpr kit::frame_layout HANDLER_FRAME{16, {{R_RA, 4}, {R_S0, 0}}};

// 0x09d1b788 em58_enter_action_2_0: a0 = monster; back to the airborne idle action (2, 0).
KIT_BODY(em58_enter_action_2_0) {
  KIT_BEGIN(em58_enter_action_2_0);
  psp_store_float(reg(R_A0) + GAME_ACTOR_MOTION_SPEED, 1.0f);
  psp_store_u32(reg(R_A0) + GAME_ACTOR_COLLISION_FLAGS,
                psp_load_u32(reg(R_A0) + GAME_ACTOR_COLLISION_FLAGS) & ~GAME_ACTOR_STATE_BIT_1);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_ACTION_END_FLAG, 1);
  psp_store_u8(reg(R_A0) + GAME_ACTOR_GROUND, 2);
  set_change_args(reg(R_A0), 2, 0, 0);
  KIT_JUMP(change_request_of(reg(R_A0)));
  KIT_END();
}

// 0x09d1b7c8 em58_action_nop
KIT_BODY(em58_action_nop) {
  KIT_ENTER(em58_action_nop);
  KIT_RETURN();
}

// 0x09d1b7d0 em58_motion1_then_action_0_1: a0 = monster; action (0, 1).
KIT_BODY(em58_motion1_then_action_0_1) {
  KIT_BEGIN(em58_motion1_then_action_0_1);
  KIT_FRAME_OPEN(HANDLER_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    start_motion(reg(R_S0), 0, 1);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
  } else if (step_of(reg(R_S0)) == 1 && motion_played_out(reg(R_S0))) {
    set_step(reg(R_S0), 2);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, em58_enter_action_0_1);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1b850 em58_motion20_then_action_0_3: a0 = monster; action (0, 2), which lasts the frames
// its entry put in +1044, whatever motion 20 does.
KIT_BODY(em58_motion20_then_action_0_3) {
  KIT_BEGIN(em58_motion20_then_action_0_3);
  KIT_FRAME_OPEN(HANDLER_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    start_motion(reg(R_S0), 0, 20);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
  } else if (step_of(reg(R_S0)) == 1) {
    {
      const u32 left = kit::sub(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER), 1);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, left);
      if (kit::as_signed(left) > 0) goto out;
    }
    set_step(reg(R_S0), 2);
    set_change_args(reg(R_S0), 0, 3, REPEATED_MODE);
    KIT_CALL_TO_NOADDR(2, change_request_of(reg(R_S0)));
  } else if (step_of(reg(R_S0)) == 2 && controlled(reg(R_S0))) {
    set_change_args(reg(R_S0), 0, 3, REPEATED_MODE);
    KIT_CALL_TO_NOADDR(3, change_request_of(reg(R_S0)));
  }
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1b918 em58_motion21_then_action_0_4: a0 = monster; action (0, 3).
KIT_BODY(em58_motion21_then_action_0_4) {
  KIT_BEGIN(em58_motion21_then_action_0_4);
  KIT_FRAME_OPEN(HANDLER_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_HIT_LOCKOUT, 5);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 5);
  if (step_of(reg(R_S0)) == 0) {
    start_motion(reg(R_S0), 0, 21);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
  } else if (step_of(reg(R_S0)) == 1) {
    if (!motion_played_out(reg(R_S0))) goto out;
    set_step(reg(R_S0), 2);
    set_change_args(reg(R_S0), 0, 4, REPEATED_MODE);
    KIT_CALL_TO_NOADDR(2, change_request_of(reg(R_S0)));
  } else if (step_of(reg(R_S0)) == 2 && controlled(reg(R_S0))) {
    set_change_args(reg(R_S0), 0, 4, REPEATED_MODE);
    KIT_CALL_TO_NOADDR(3, change_request_of(reg(R_S0)));
  }
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1b9f0 em58_motion7_then_action_0_1: a0 = monster; action (0, 4).
KIT_BODY(em58_motion7_then_action_0_1) {
  KIT_BEGIN(em58_motion7_then_action_0_1);
  KIT_FRAME_OPEN(HANDLER_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    start_motion(reg(R_S0), 0, 7);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
  } else if (step_of(reg(R_S0)) == 1 && motion_played_out(reg(R_S0))) {
    set_step(reg(R_S0), 2);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, em58_enter_action_0_1);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1ba70 em58_group0_run: a0 = monster; the handler of the group-0 action number.
KIT_BODY(em58_group0_run) {
  KIT_BEGIN(em58_group0_run);
  KIT_FRAME_OPEN(HANDLER_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 id = psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_NUMBER);
    if (id == 0) {
      KIT_CALL_NOADDR(1, em58_action_nop);
    } else if (id == 1) {
      KIT_CALL_NOADDR(2, em58_motion1_then_action_0_1);
    } else if (id == 2) {
      KIT_CALL_NOADDR(3, em58_motion20_then_action_0_3);
    } else if (id == 3) {
      KIT_CALL_NOADDR(4, em58_motion21_then_action_0_4);
    } else if (id == 4) {
      KIT_CALL_NOADDR(5, em58_motion7_then_action_0_1);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1c050 em58_motion1_then_action_2_0: a0 = monster; action (2, 0).
KIT_BODY(em58_motion1_then_action_2_0) {
  KIT_BEGIN(em58_motion1_then_action_2_0);
  KIT_FRAME_OPEN(HANDLER_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    start_motion(reg(R_S0), 2, 1);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
  } else if (step_of(reg(R_S0)) == 1 && motion_played_out(reg(R_S0))) {
    set_step(reg(R_S0), 2);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(2, em58_enter_action_2_0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1c0d0 em58_motion14_then_action_2_18: a0 = monster; action (2, 1): after motion 14 has
// played out, the countdown +2003 runs down before the change.
KIT_BODY(em58_motion14_then_action_2_18) {
  KIT_BEGIN(em58_motion14_then_action_2_18);
  KIT_FRAME_OPEN(HANDLER_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    start_motion(reg(R_S0), 2, 14);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
  } else if (step_of(reg(R_S0)) == 1) {
    if (!motion_played_out(reg(R_S0))) goto out;
    {
      const u32 left = kit::sub(kit::sext8(psp_load_u8(reg(R_S0) + EM58_MONSTER_COUNTDOWN)), 1);
      psp_store_u8(reg(R_S0) + EM58_MONSTER_COUNTDOWN, left & 0xFF);
      if (kit::as_signed(kit::sext8(left)) > 0) goto out;
    }
    set_step(reg(R_S0), 2);
    set_change_args(reg(R_S0), 2, 18, REPEATED_MODE);
    KIT_CALL_TO_NOADDR(2, change_request_of(reg(R_S0)));
  } else if (step_of(reg(R_S0)) == 2 && controlled(reg(R_S0))) {
    set_change_args(reg(R_S0), 2, 18, REPEATED_MODE);
    KIT_CALL_TO_NOADDR(3, change_request_of(reg(R_S0)));
  }
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em58
