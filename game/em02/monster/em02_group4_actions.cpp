// The em02 monster's action handlers (4, 0) to (4, 5): two one-motion actions, the turning
// motion, the drop below the ground, the gauge action and the timed effect action. Each is a
// state machine over the step byte +469 with a 16-byte frame. Main thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em02.h"

#include "game/game_task/actor_core/monster_forms.h"
#include "game/em02/monster/em02_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/game_state.h"
#include "game_records/eboot/globals.h"
#include "game_records/em02/em02_monster.h"

namespace game::em02 {
namespace {

using steps::open;
using steps::timer_out;

constexpr u32 TURN_RATE = 654;
constexpr f32 TURN_LAST_FRAME = 50.0f;
constexpr f32 DROP_SPEED = -50.0f, DROP_ACCELERATION = -10.0f, DROP_DEPTH = 180.0f;
constexpr u32 GAUGE_TIMER = 120, GAUGE_STATE = 3;
constexpr u32 GAME_BIT_2 = 0x02;  // in GAME_STATE_BYTE_1049
constexpr f32 EFFECT_MOTION_FRAME = 296.0f;
constexpr u32 EFFECT_KIND = 2;
constexpr u32 NEXT_GROUP = 0, NEXT_NUMBER = 6, NEXT_MODE = 4;

}  // namespace
}  // namespace game::em02

// The 16-byte frame with the monster in s0 (+8), ra +12.
// A one-motion action F of group 4 with RECORD; TURN runs in step 1 before the end test.
#define EM02_G4_ONE_MOTION(F, RECORD, TURN)                                               \
  KIT_BODY(F) {                                                                           \
    KIT_BEGIN(F);                                                                         \
    KIT_FRAME_OPEN(G4_FRAME);                                                             \
    kit::reg(R_S0) = kit::reg(R_A0);                                                      \
    if (steps::step_of(kit::reg(R_S0)) == 0) {                                            \
      open(kit::reg(R_S0), 0);                                                            \
      KIT_CALL_NOADDR_WITH(1, game_task::actor_begin_action, kit::reg(R_S0));             \
      KIT_CALL_NOADDR_WITH(2, game_task::actor_set_motion, kit::reg(R_S0), RECORD, 0, 0); \
    } else if (steps::step_of(kit::reg(R_S0)) == 1) {                                     \
      TURN;                                                                               \
      if (!steps::layer0_running(kit::reg(R_S0))) {                                       \
        steps::set_step(kit::reg(R_S0), 2);                                               \
        KIT_CALL_NOADDR_WITH(3, em02_change_action_0_1, kit::reg(R_S0));                  \
      }                                                                                   \
    }                                                                                     \
    KIT_FRAME_RETURN();                                                                   \
    KIT_END();                                                                            \
  }
// The turn of (4, 2): 654 units an update while layer 0 is below its frame 50.
#define EM02_G4_TURN()                                                                                                  \
  kit::reg(R_A0) = kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR);                                                       \
  kit::reg(R_A1) = 0;                                                                                                   \
  guest_regs.f[12] = TURN_LAST_FRAME;                                                                                   \
  KIT_CALL_NOADDR(4, eboot::animation_frame_reached_test);                                                              \
  if (kit::reg(R_V0) == 0) {                                                                                            \
    psp_store_u32(kit::reg(R_S0) + GAME_ACTOR_YAW, kit::add(psp_load_u32(kit::reg(R_S0) + GAME_ACTOR_YAW), TURN_RATE)); \
  }

namespace game::em02 {

constexpr kit::frame_layout G4_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};

// 0x09d23570 psp_func_09D23570, 0x09d23608 psp_func_09D23608: a0 the monster; actions (4, 0) and
// (4, 1): motion 20 (21) once, then (0, 1). 0x09d236a0 psp_func_09D236A0: action (4, 2): motion
// 22, turning 654 units an update up to its frame 50, then (0, 1).
EM02_G4_ONE_MOTION(psp_func_09D23570, 20, (void)0)
EM02_G4_ONE_MOTION(psp_func_09D23608, 21, (void)0)
EM02_G4_ONE_MOTION(psp_func_09D236A0, 22, EM02_G4_TURN())

// 0x09d23768 psp_func_09D23768: a0 the monster; the drop of action (4, 3): falling at 50 an update
// or more, faster by 10 each update, until 180 below the ground height; then on the ground with
// motions 26 and 8 and (0, 1). 16-byte frame: s0 (the own block) +4, s1 (the monster) +8, ra +12.
constexpr kit::frame_layout FRAME_16_RA_S0_S1{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
KIT_BODY(psp_func_09D23768) {
  KIT_BEGIN(psp_func_09D23768);
  KIT_FRAME_OPEN(FRAME_16_RA_S0_S1);
  reg(R_S1) = reg(R_A0);
  reg(R_S0) = kit::add(reg(R_A0), EM02_MONSTER_OWN_BLOCK);
  if (steps::step_of(reg(R_S1)) == 0) {
    open(reg(R_S1), steps::AIRBORNE);
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = 25;
    reg(R_A2) = 0;
    reg(R_A3) = 0;
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
    KIT_CALL_NOADDR_WITH(2, game_task::actor_begin_action, reg(R_S1));
    if (!(psp_load_float(reg(R_S1) + GAME_ACTOR_LIFT_A) <= DROP_SPEED)) {
      psp_store_float(reg(R_S1) + GAME_ACTOR_LIFT_A, DROP_SPEED);
    }
    psp_store_float(reg(R_S1) + GAME_ACTOR_ACCELERATION + 4, DROP_ACCELERATION);
    psp_store_u32(reg(R_S1) + EM02_MONSTER_MOVE_ANGLES, 0);
    psp_store_u32(reg(R_S1) + EM02_MONSTER_MOVE_ANGLES + 8, 0);
  } else if (steps::step_of(reg(R_S1)) == 1) {
    reg(R_A0) = reg(R_S1);
    reg(R_A1) = kit::add(reg(R_S1), EM02_MONSTER_MOVE_ANGLES);
    KIT_CALL_NOADDR(3, game_task::actor_move_and_accelerate);
    if (psp_load_float(reg(R_S1) + GAME_ACTOR_POSITION_Y) + DROP_DEPTH <= psp_load_float(reg(R_S1) + GAME_ACTOR_GROUND_HEIGHT)) {
      steps::set_step(reg(R_S1), 2);
      psp_store_float(reg(R_S1) + GAME_ACTOR_POSITION_Y, psp_load_float(reg(R_S1) + GAME_ACTOR_GROUND_HEIGHT));
      psp_store_u8(reg(R_S1) + GAME_ACTOR_GROUND, 0);
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = 26;
      reg(R_A2) = 0;
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(4, game_task::actor_set_motion);
      KIT_CALL_NOADDR_WITH(5, eboot::actor_clear_velocity_acceleration, reg(R_S1));
    }
  } else if (steps::step_of(reg(R_S1)) == 2) {
    if (!steps::layer0_running(reg(R_S1))) {
      steps::set_step(reg(R_S1), 3);
      reg(R_A0) = reg(R_S1);
      reg(R_A1) = 8;
      reg(R_A2) = 4;
      reg(R_A3) = 0;
      KIT_CALL_NOADDR(6, game_task::actor_set_motion);
    }
  } else if (steps::step_of(reg(R_S1)) == 3) {
    if (!steps::layer0_running(reg(R_S1))) {
      steps::set_step(reg(R_S1), 4);
      KIT_CALL_NOADDR_WITH(7, em02_change_action_0_1, reg(R_S1));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d238e8 psp_func_09D238E8: a0 the monster; the gauge action (4, 4): the gauge steps on every
// call; motion 27 for 120 updates with the gauge state 3, motions 28 and 8, then (0, 1); bit 0x02
// of the game byte +1049 set at the start.
KIT_BODY(psp_func_09D238E8) {
  KIT_BEGIN(psp_func_09D238E8);
  KIT_FRAME_OPEN(G4_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  KIT_CALL_NOADDR_WITH(1, game_task::actor_gauge_dispatch, reg(R_S0));
  if (steps::step_of(reg(R_S0)) == 0) {
    open(reg(R_S0), 0);
    KIT_CALL_NOADDR_WITH(2, game_task::actor_set_motion, kit::reg(R_S0), 27, 0, 0);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, GAUGE_TIMER);
    KIT_CALL_NOADDR_WITH(3, game_task::actor_begin_action, reg(R_S0));
    {
      const u32 gs = psp_load_u32(GAME_STATE_PTR);
      psp_store_u8(gs + GAME_STATE_BYTE_1049, psp_load_u8(gs + GAME_STATE_BYTE_1049) | GAME_BIT_2);
    }
    psp_store_u8(reg(R_S0) + GAME_ACTOR_REACTION_CLASS, GAUGE_STATE);
  } else if (steps::step_of(reg(R_S0)) == 1) {
    if (timer_out(reg(R_S0))) {
      steps::set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(4, game_task::actor_set_motion, kit::reg(R_S0), 28, 0, 0);
    }
  } else if (steps::step_of(reg(R_S0)) == 2) {
    if (!steps::layer0_running(reg(R_S0))) {
      steps::set_step(reg(R_S0), 3);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_REACTION_CLASS, 0);
      KIT_CALL_NOADDR_WITH(5, game_task::actor_set_motion, kit::reg(R_S0), 8, 0, 0);
    }
  } else if (steps::step_of(reg(R_S0)) == 3) {
    if (!steps::layer0_running(reg(R_S0))) {
      steps::set_step(reg(R_S0), 4);
      KIT_CALL_NOADDR_WITH(6, em02_change_action_0_1, reg(R_S0));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d23a30 psp_func_09D23A30: a0 the monster; action (4, 5): gauge 2 ended, motion 34 up to its
// frame 296, then motion 27 with the kind's behaviour on every update until the step timer runs
// out; then (0, 6) in mode 4, asked again while +1755 is set.
KIT_BODY(psp_func_09D23A30) {
  KIT_BEGIN(psp_func_09D23A30);
  KIT_FRAME_OPEN(G4_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (steps::step_of(reg(R_S0)) == 0) {
    open(reg(R_S0), 0);
    KIT_CALL_NOADDR_WITH(1, game_task::actor_set_motion, kit::reg(R_S0), 34, 0, 0);
    KIT_CALL_NOADDR_WITH(2, game_task::actor_gauge2_end, reg(R_S0));
    psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 1);
    KIT_CALL_NOADDR_WITH(3, game_task::actor_begin_action, reg(R_S0));
  } else if (steps::step_of(reg(R_S0)) == 1) {
    reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
    reg(R_A1) = 0;
    guest_regs.f[12] = EFFECT_MOTION_FRAME;
    KIT_CALL_NOADDR(4, eboot::animation_frame_window_test);
    if (reg(R_V0) != 0) {
      steps::set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(5, game_task::actor_set_motion, kit::reg(R_S0), 27, 12, 292);
    }
  } else if (steps::step_of(reg(R_S0)) == 2) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = EFFECT_KIND;
    KIT_CALL_NOADDR(6, game_task::kind_scaled_behaviour_call);
    if (timer_out(reg(R_S0))) {
      steps::set_step(reg(R_S0), 3);
      MONSTER_CHANGE_ACTION_NOADDR(7, reg(R_S0), NEXT_GROUP, NEXT_NUMBER, NEXT_MODE);
    }
  } else if (steps::step_of(reg(R_S0)) == 3) {
    if (psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) != 0) MONSTER_CHANGE_ACTION_NOADDR(8, reg(R_S0), NEXT_GROUP, NEXT_NUMBER, NEXT_MODE);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em02

// A group-4 action F with motion RECORD started before actor_begin_action, then (0, 1) once the
// motion has ended; TURN runs in step 1 before the end test.
#define EM02_G4_MOTION_FIRST(F, RECORD, TURN)                                             \
  KIT_BODY(F) {                                                                           \
    KIT_BEGIN(F);                                                                         \
    KIT_FRAME_OPEN(G4_FRAME);                                                             \
    kit::reg(R_S0) = kit::reg(R_A0);                                                      \
    if (steps::step_of(kit::reg(R_S0)) == 1) {                                            \
      TURN;                                                                               \
      if (!steps::layer0_running(kit::reg(R_S0))) {                                       \
        steps::set_step(kit::reg(R_S0), 2);                                               \
        KIT_CALL_NOADDR_WITH(3, em02_change_action_0_1, kit::reg(R_S0));                  \
      }                                                                                   \
    } else if (steps::step_of(kit::reg(R_S0)) == 0) {                                     \
      open(kit::reg(R_S0), 0);                                                            \
      KIT_CALL_NOADDR_WITH(2, game_task::actor_set_motion, kit::reg(R_S0), RECORD, 0, 0); \
      KIT_CALL_NOADDR_WITH(1, game_task::actor_begin_action, kit::reg(R_S0));             \
    }                                                                                     \
    KIT_FRAME_RETURN();                                                                   \
    KIT_END();                                                                            \
  }
// The spin of (4, 6): 654 units the other way while layer 0 is below its frame 50.
#define EM02_G4_SPIN()                                                                                                  \
  kit::reg(R_A0) = kit::add(kit::reg(R_S0), GAME_ACTOR_ANIMATOR);                                                       \
  kit::reg(R_A1) = 0;                                                                                                   \
  guest_regs.f[12] = TURN_LAST_FRAME;                                                                                   \
  KIT_CALL_NOADDR(4, eboot::animation_frame_reached_test);                                                              \
  if (kit::reg(R_V0) == 0) {                                                                                            \
    psp_store_u32(kit::reg(R_S0) + GAME_ACTOR_YAW, kit::sub(psp_load_u32(kit::reg(R_S0) + GAME_ACTOR_YAW), TURN_RATE)); \
  }

namespace game::em02 {

// 0x09d23b78 psp_func_09D23B78: a0 the monster; the spin of action (4, 6): motion 23, turning
// back 654 units an update up to its frame 50, then (0, 1). 0x09d23c40 psp_func_09D23C40: the
// pose of action (4, 7): motion 20 once, then (0, 1). 16-byte frames: s0 (the monster) +8, ra +12.
EM02_G4_MOTION_FIRST(psp_func_09D23B78, 23, EM02_G4_SPIN())
EM02_G4_MOTION_FIRST(psp_func_09D23C40, 20, (void)0)

// 0x09d23cd8 psp_func_09D23CD8: a0 the monster; the plunge of action (4, 8): motion 25, falling
// at 50 an update or more until 180 below the ground height, then on the ground with motions 26
// and 8 and (0, 1). 16-byte frame: s0 (the monster) +8, ra +12.
KIT_BODY(psp_func_09D23CD8) {
  KIT_BEGIN(psp_func_09D23CD8);
  KIT_FRAME_OPEN(G4_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (steps::step_of(reg(R_S0)) == 3) {
    if (!steps::layer0_running(reg(R_S0))) {
      steps::set_step(reg(R_S0), 4);
      KIT_CALL_NOADDR_WITH(1, eboot::actor_clear_velocity_acceleration, reg(R_S0));
      KIT_CALL_NOADDR_WITH(2, em02_change_action_0_1, reg(R_S0));
    }
  } else if (steps::step_of(reg(R_S0)) == 2) {
    if (!steps::layer0_running(reg(R_S0))) {
      steps::set_step(reg(R_S0), 3);
      KIT_CALL_NOADDR_WITH(3, game_task::actor_set_motion, kit::reg(R_S0), 8, 0, 0);
    }
  } else if (steps::step_of(reg(R_S0)) == 1) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(reg(R_S0), EM02_MONSTER_MOVE_ANGLES);
    KIT_CALL_NOADDR(4, game_task::actor_move_and_accelerate);
    if (psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Y) + DROP_DEPTH <= psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT)) {
      steps::set_step(reg(R_S0), 2);
      psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y, psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT));
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);
      KIT_CALL_NOADDR_WITH(5, game_task::actor_set_motion, kit::reg(R_S0), 26, 0, 0);
      KIT_CALL_NOADDR_WITH(6, eboot::actor_clear_velocity_acceleration, reg(R_S0));
    }
  } else if (steps::step_of(reg(R_S0)) == 0) {
    open(reg(R_S0), steps::AIRBORNE);
    KIT_CALL_NOADDR_WITH(7, game_task::actor_set_motion, kit::reg(R_S0), 25, 0, 0);
    if (psp_load_float(reg(R_S0) + GAME_ACTOR_LIFT_A) > DROP_SPEED) psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, DROP_SPEED);
    psp_store_float(reg(R_S0) + GAME_ACTOR_ACCELERATION + 4, DROP_ACCELERATION);
    KIT_CALL_NOADDR_WITH(8, game_task::actor_begin_action, reg(R_S0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em02
