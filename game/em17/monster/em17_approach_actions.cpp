// The em17 approach actions: a motion while the actor core's approach step turns the monster to
// its target and runs the approach distance down (or, without a target, while the step timer runs
// out), then the end or motion 100 to its end. Each runs once per update from the action run with
// the monster in a0. Main thread only, while the em17 overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/em17.h"

#include "game/em17/monster/em17_steps.h"
#include "game_records/eboot/game_actor.h"

namespace game::em17 {
namespace {

using kit::reg;
using namespace steps;

// em17_action_approach_by_mode keeps the mode in s1 (+4) beside s0 (+8) and ra (+12).
constexpr u32 S1_SLOT = 4;
// The frame of the handlers that keep a1's low byte: s0 = the monster at +8, s1 at +4, ra at +12.
constexpr kit::frame_layout VARIANT_FRAME{16, {{R_RA, 12}, {R_S0, 8}, {R_S1, S1_SLOT}}};
constexpr u32 TURN_LIMIT = 64, MODE_TURN_LIMIT = 128;
constexpr u32 FLAG_HELD = 0x20000;  // in the flag set +648
constexpr u32 MARKED_MODE = 1, FAST_MODE = 2, FAST_BONUS = 150;
constexpr f32 WAIT_FRAME = 150.0f;

void enter(u32 m, u32 record) {
  set_step(m, 1);
  set_stance(m, 0);
  clear_motion_starting(m);
  motion_args(m, record);
}
void flag_args(u32 m) {
  reg(R_A0) = m;
  reg(R_A1) = FLAG_HELD;
}

}  // namespace

// A motion during the approach wait, then the end.
#define EM17_APPROACH_THEN_END(F, MOTION)                     \
  KIT_BODY(F) {                                               \
    KIT_BEGIN(F);                                             \
    KIT_FRAME_OPEN(::game::em17::steps::STEP_FRAME);          \
    kit::reg(R_S0) = kit::reg(R_A0);                          \
    if (step_of(reg(R_S0)) == 0) {                            \
      enter(reg(R_S0), (MOTION));                             \
      KIT_CALL_NOADDR(1, game_task::actor_set_motion);        \
    } else if (step_of(reg(R_S0)) == 1) {                     \
      EM17_APPROACH_WAIT(2, TURN_LIMIT, done);                \
      if (done) {                                             \
        set_step(reg(R_S0), 2);                               \
        reg(R_A0) = reg(R_S0);                                \
        KIT_CALL_NOADDR(3, em17_end_action);                  \
      }                                                       \
    }                                                         \
    KIT_FRAME_RETURN();                                       \
    KIT_END();                                                \
  }

// 0x09d20b60 em17_action_approach_motion2: a0 the monster. Motion 2 during the approach wait.
EM17_APPROACH_THEN_END(em17_action_approach_motion2, 2)

// 0x09d20c28 em17_action_approach_motion10: a0 the monster. Motion 10 during the approach wait.
EM17_APPROACH_THEN_END(em17_action_approach_motion10, 10)

// 0x09d20e20 em17_action_approach_motion17_100: a0 the monster. Motion 17 during the approach
// wait, then motion 100 to its end.
KIT_BODY(em17_action_approach_motion17_100) {
  KIT_BEGIN(em17_action_approach_motion17_100);
  KIT_FRAME_OPEN(::game::em17::steps::STEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    enter(reg(R_S0), 17);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
  } else if (step_of(reg(R_S0)) == 1) {
    EM17_APPROACH_WAIT(2, TURN_LIMIT, done);
    if (done) {
      set_step(reg(R_S0), 2);
      motion_args(reg(R_S0), 100);
      KIT_CALL_NOADDR(3, game_task::actor_set_motion);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    if (layer_ended(reg(R_S0))) {
      set_step(reg(R_S0), 3);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(4, em17_end_action);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d20a18 em17_action_approach_after_frame150: a0 the monster. Motion 17 until layer 0 passes
// frame 150, then the approach wait, then motion 100 to its end.
KIT_BODY(em17_action_approach_after_frame150) {
  KIT_BEGIN(em17_action_approach_after_frame150);
  KIT_FRAME_OPEN(::game::em17::steps::STEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    enter(reg(R_S0), 17);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
  } else if (step_of(reg(R_S0)) == 1) {
    frame_args(reg(R_S0), WAIT_FRAME);
    KIT_CALL_NOADDR(2, eboot::animation_frame_window_test);
    if (reg(R_V0) == 1) set_step(reg(R_S0), 2);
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
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(5, em17_end_action);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d206f0 em17_action_approach_by_mode: a0 the monster, a1 the mode (its low byte). Motion 2
// during the approach wait with turn limit 128; mode 1 marks every update and holds flag 0x20000
// after the wait until this machine controls the monster; mode 2 plays the motion 2.5 times as fast.
KIT_BODY(em17_action_approach_by_mode) {
  KIT_BEGIN(em17_action_approach_by_mode);
  KIT_FRAME_OPEN(VARIANT_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1) & 0xFF;
  if (reg(R_S1) == MARKED_MODE) marks(reg(R_S0));
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    set_stance(reg(R_S0), 0);
    clear_motion_starting(reg(R_S0));
    if (reg(R_S1) == FAST_MODE) psp_store_u8(reg(R_S0) + GAME_ACTOR_TURN_STATE, FAST_BONUS);
    motion_args(reg(R_S0), 2);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
  } else if (step_of(reg(R_S0)) == 1) {
    EM17_APPROACH_WAIT(2, MODE_TURN_LIMIT, done);
    if (done) {
      set_step(reg(R_S0), 2);
      if (reg(R_S1) == MARKED_MODE) {
        flag_args(reg(R_S0));
        KIT_CALL_NOADDR(3, eboot::actor_flags_set);
      } else {
        reg(R_A0) = reg(R_S0);
        KIT_CALL_NOADDR(4, em17_end_action);
      }
    }
  } else if (step_of(reg(R_S0)) == 2) {
    if (controlled(reg(R_S0))) {
      flag_args(reg(R_S0));
      KIT_CALL_NOADDR(5, eboot::actor_flags_clear);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(6, em17_end_action);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em17
