// The em59 monster's approach actions (group 1): the plain approach, the timed approach that
// steers and measures in its own code, and the approach that spawns the variant-6 attack object
// at frame 34 and ends in motion 4. Each takes the update's forward displacement off the
// remaining distance and ends when it is used up. Main thread only, while em59 holds the
// monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em59.h"

#include "game/em59/monster/em59_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace game::em59 {
namespace {

using kit::reg;
using namespace steps;

constexpr u32 RECORD_APPROACH = 2, RECORD_TIMED = 35, RECORD_SPAWN = 3, RECORD_ARRIVE = 4;
constexpr u32 MOST_TURN = 64;
constexpr u32 INCREASING_LAST = 0x8000, DECREASING_FIRST = 0xFFC1;
constexpr f32 SPAWN_FRAME = 34.0f;
constexpr u32 SPAWN_VARIANT = 6;
// The timed approach's 32-byte frame, its slots chosen here: the displacement (x, y, z) at +0,
// s0 (the monster) +16, ra +28.
constexpr u32 TIMED_FRAME = 32, TIMED_S0 = 16, TIMED_RA = 28;

void steer_args(u32 m) {
  reg(R_A0) = m;
  reg(R_A1) = MOST_TURN;
  reg(R_A2) = 0;
}

// The yaw one update of the timed approach leaves: a rest of at most 63 units either way is
// closed at once, a larger one is reduced by 64; the increasing side takes 0x8000.
u32 timed_turn(u32 yaw, u32 toward) {
  const u32 diff = kit::sub(toward, yaw) & 0xFFFF;
  if (diff <= INCREASING_LAST) return kit::add(yaw, diff < MOST_TURN ? diff : MOST_TURN);
  return diff < DECREASING_FIRST ? kit::sub(yaw, MOST_TURN) : kit::add(yaw, diff);
}

}  // namespace

// 0x09d1f098 em59_action_approach: a0 the monster. 16-byte frame: s0 (the monster) +0, ra +12.
KIT_BODY(em59_action_approach) {
  KIT_BEGIN(em59_action_approach);
  KIT_FRAME_OPEN(::game::em59::steps::STEP_FRAME_S0);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    begin_motion(reg(R_S0), RECORD_APPROACH);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
  } else if (step_of(reg(R_S0)) == 1) {
    steer_args(reg(R_S0));
    KIT_CALL_NOADDR(2, game_task::actor_turn_toward_target_smoothed);
    if ((reg(R_V0) & 0xFF) == 1) {
      set_step(reg(R_S0), 2);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(3, em59_return_to_idle);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1f138 em59_action_approach_timed: a0 the monster; ends at the distance or at the timer.
constexpr kit::frame_layout EM59_ACTION_APPROACH_TIMED_FRAME{
    TIMED_FRAME, {{R_RA, TIMED_RA}, {R_S0, TIMED_S0}}};
KIT_BODY(em59_action_approach_timed) {
  KIT_BEGIN(em59_action_approach_timed);
  KIT_FRAME_OPEN(EM59_ACTION_APPROACH_TIMED_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    begin_motion(reg(R_S0), RECORD_TIMED);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
  } else if (step_of(reg(R_S0)) == 1) {
    if (psp_load_u8(reg(R_S0) + GAME_ACTOR_APPROACH) != 0) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);
      reg(R_A2) = kit::add(reg(R_S0), GAME_ACTOR_TARGET_POINT);
      KIT_CALL_NOADDR(2, game_task::yaw_between_points);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, timed_turn(psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW), reg(R_V0) & 0xFFFF));
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = reg(R_SP);
      KIT_CALL_NOADDR(3, game_task::actor_apply_model_scale);
      {
        const f32 left = psp_load_float(reg(R_S0) + GAME_ACTOR_APPROACH_LEFT) - psp_load_float(reg(R_SP) + 8);
        psp_store_float(reg(R_S0) + GAME_ACTOR_APPROACH_LEFT, left);
        if (left <= 0.0f) psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 1);
      }
    }
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, kit::sub(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER), 1));
    if (kit::as_signed(psp_load_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER)) <= 0) {
      set_step(reg(R_S0), 2);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(4, em59_return_to_idle);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1f410 em59_action_approach_spawn: a0 the monster, a1 the variant (low byte; 0 spawns).
// 16-byte frame: s0 (the monster) +0, s1 (the variant) +4, ra +12.
constexpr kit::frame_layout EM59_ACTION_APPROACH_SPAWN_FRAME{
    16, {{R_RA, 12}, {R_S1, 4}, {R_S0, 0}}};
KIT_BODY(em59_action_approach_spawn) {
  KIT_BEGIN(em59_action_approach_spawn);
  KIT_FRAME_OPEN(EM59_ACTION_APPROACH_SPAWN_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFF;
  if (step_of(reg(R_S0)) == 0) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_SUBSTEP, 0);
    begin_motion(reg(R_S0), RECORD_SPAWN);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
  } else if (step_of(reg(R_S0)) == 1) {
    if (reg(R_S1) == 0 && psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SUBSTEP) == 0) {
      reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
      reg(R_A1) = 0;
      guest_regs.f[12] = SPAWN_FRAME;
      KIT_CALL_NOADDR(2, eboot::animation_frame_window_test);
      if (reg(R_V0) != 0) {
        reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
        reg(R_A1) = reg(R_S0);
        reg(R_A2) = SPAWN_VARIANT;
        KIT_CALL_NOADDR(3, game_task::spawn_task_object_em59);
        psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_SUBSTEP,
                     kit::add(psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SUBSTEP), 1) & 0xFF);
      }
    }
    steer_args(reg(R_S0));
    KIT_CALL_NOADDR(4, game_task::actor_turn_toward_target_smoothed);
    if ((reg(R_V0) & 0xFF) == 1) {
      set_step(reg(R_S0), 2);
      motion_args(reg(R_S0), RECORD_ARRIVE);
      KIT_CALL_NOADDR(5, game_task::actor_set_motion);
    }
  } else if (step_of(reg(R_S0)) == 2 && layer_ran_out(reg(R_S0), 1)) {
    set_step(reg(R_S0), 3);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(6, em59_return_to_idle);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em59
