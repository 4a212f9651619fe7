// The em17 ground approach actions: an opening motion, the approach step under it (or a timer),
// then a closing motion (100, 109, or two runs of the spin 42/43) and the ground action. Each runs
// once per update from the action run with the monster in a0. Main thread only, while the em17
// overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/em17.h"

#include "game/em17/monster/em17_steps.h"
#include "game_records/eboot/game_actor.h"

namespace game::em17 {
namespace {

using kit::reg;
using namespace steps;

constexpr u32 TURN_LIMIT = 64;
constexpr f32 WAIT_FRAME = 150.0f, SPIN_SPEED = 1.25f;

void ground_start(u32 m) {
  set_step(m, 1);
  set_stance(m, 0);
  clear_motion_starting(m);
}
void monster_arg(u32 m) { reg(R_A0) = m; }
// The opening motion by strength: 10 below the kind's fraction of the maximum hit points, else 2.
u32 opening_motion(u32 m, f32 fraction) {
  const u32 limit = kit::sext16(kit::trunc_w(static_cast<f32>(kit::as_signed(kit::sext16(
                                    psp_load_u16(m + GAME_ACTOR_HIT_POINTS_MAX)))) * fraction) & 0xFFFF);
  return kit::slt(kit::sext16(psp_load_u16(m + GAME_ACTOR_HIT_POINTS)), limit) ? 10 : 2;
}
void spin(u32 m) {
  psp_store_float(m + GAME_ACTOR_MOTION_SPEED, SPIN_SPEED);
  spin_yaw(m);
}

}  // namespace

// Step 0 of the two strength-chosen actions: the ground start and motion 10 or 2.
#define EM17_OPENING_BY_STRENGTH(N)                                     \
  ground_start(reg(R_S0));                                              \
  monster_arg(reg(R_S0));                                               \
  KIT_CALL_NOADDR(N##0, game_task::actor_kind_hp_fraction);             \
  motion_args(reg(R_S0), opening_motion(reg(R_S0), guest_regs.f[0]));   \
  KIT_CALL_NOADDR(N##1, game_task::actor_set_motion)

// 0x09d21010 em17_action_approach_then_motion_100: a0 the monster. Motion 17; from frame 150 the
// approach step; then motion 100 to its end.
KIT_BODY(em17_action_approach_then_motion_100) {
  KIT_BEGIN(em17_action_approach_then_motion_100);
  KIT_FRAME_OPEN(::game::em17::steps::STEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    ground_start(reg(R_S0));
    motion_args(reg(R_S0), 17);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
  } else if (step_of(reg(R_S0)) == 1) {
    frame_args(reg(R_S0), WAIT_FRAME);
    KIT_CALL_NOADDR(2, eboot::animation_frame_window_test);
    if (reg(R_V0) != 0) set_step(reg(R_S0), 2);
  } else if (step_of(reg(R_S0)) == 2) {
    EM17_APPROACH_WAIT(3, TURN_LIMIT, done);
    if (done) {
      set_step(reg(R_S0), 3);
      motion_args(reg(R_S0), 100);
      KIT_CALL_NOADDR(4, game_task::actor_set_motion);
    }
  } else if (step_of(reg(R_S0)) == 3) {
    if (layer_ended(reg(R_S0))) {
      set_step(reg(R_S0), 4);
      monster_arg(reg(R_S0));
      KIT_CALL_NOADDR(5, em17_end_action);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d213f8 em17_action_approach_then_motion_109: a0 the monster. Motion 10 or 2 by strength, the
// approach step, then motion 109 to its end.
KIT_BODY(em17_action_approach_then_motion_109) {
  KIT_BEGIN(em17_action_approach_then_motion_109);
  KIT_FRAME_OPEN(::game::em17::steps::STEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    EM17_OPENING_BY_STRENGTH(1);
  } else if (step_of(reg(R_S0)) == 1) {
    EM17_APPROACH_WAIT(2, TURN_LIMIT, done);
    if (done) {
      set_step(reg(R_S0), 2);
      motion_args(reg(R_S0), 109);
      KIT_CALL_NOADDR(3, game_task::actor_set_motion);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    if (layer_ended(reg(R_S0))) {
      clear_motion_starting(reg(R_S0));
      set_step(reg(R_S0), 3);
      monster_arg(reg(R_S0));
      KIT_CALL_NOADDR(4, em17_end_action);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d21158 em17_action_approach_then_spin: a0 the monster. Motion 10 or 2 by strength, the
// approach step, then two runs of motion 42 (kind 22, turning up) or 43 (turning down) on layer 1
// while the yaw moves 512 per update at motion speed 1.25.
KIT_BODY(em17_action_approach_then_spin) {
  KIT_BEGIN(em17_action_approach_then_spin);
  KIT_FRAME_OPEN(::game::em17::steps::STEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    EM17_OPENING_BY_STRENGTH(1);
  } else if (step_of(reg(R_S0)) == 1) {
    EM17_APPROACH_WAIT(2, TURN_LIMIT, done);
    if (done) {
      motion_args(reg(R_S0), spin_motion(reg(R_S0)));
      KIT_CALL_NOADDR(3, game_task::actor_set_motion);
      set_step(reg(R_S0), 2);
      monster_arg(reg(R_S0));
      reg(R_A1) = 0;
      KIT_CALL_NOADDR(4, eboot::actor_layer_motion_timer_update);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    spin(reg(R_S0));
    if (layer_ended(reg(R_S0), 1)) {
      set_step(reg(R_S0), 3);
      motion_args(reg(R_S0), spin_motion(reg(R_S0)));
      KIT_CALL_NOADDR(5, game_task::actor_set_motion);
    }
  } else if (step_of(reg(R_S0)) == 3) {
    spin(reg(R_S0));
    if (layer_ended(reg(R_S0), 1)) {
      set_step(reg(R_S0), 4);
      monster_arg(reg(R_S0));
      KIT_CALL_NOADDR(6, em17_end_action);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em17
