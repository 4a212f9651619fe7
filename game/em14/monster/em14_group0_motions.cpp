// The em14 group-0 motion actions: a timed motion, motions judged on layer 0 or layer 1 (with the
// other layers put back on their idle motions and the sound cues of the motion), a random choice
// of two motions, the turn to the target point, two two-motion sequences and three empty
// handlers. Each handler keeps a 16-byte frame: s0 (the monster) +8, ra +12. Main thread only,
// while em14 holds the monster slot.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em14.h"

#include "game/em14/monster/em14_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em14/em14_monster.h"

namespace game::em14 {
namespace {

using namespace steps;
inline u32 monster() { return kit::reg(R_S0); }

constexpr u32 FRAME = 16, RA_SLOT = 12, S0_SLOT = 8;
constexpr u32 TIMED_FRAMES = 10;
constexpr u32 SNAP_HALF_WINDOW = 512;
constexpr u32 MOTION_IDLE = 1;
constexpr u32 RECORD_TURN = 54;

}  // namespace
}  // namespace game::em14

// The step work of a motion judged on LAYER: Start(RECORD) at step 0, Finish once the layer ran
// out at step 1. Numbers N0, N1, N2.
#define EM14_MOTION_STEPS(N0, N1, N2, RECORD, LAYER)                                                  \
  if (::game::em14::steps::step_of(monster()) == 0) {                                                 \
    ::game::em14::steps::begin(monster());                                                            \
    KIT_CALL_NOADDR_WITH(N0, ::game::game_task::actor_set_motion, monster(), RECORD, 0, 0);           \
  } else if (::game::em14::steps::step_of(monster()) == 1) {                                          \
    if (!::game::em14::steps::layer_running(monster(), LAYER)) {                                      \
      ::game::em14::steps::set_step(monster(), kit::add(::game::em14::steps::step_of(monster()), 1)); \
      KIT_CALL_NOADDR_WITH(N1, em14_enter_action_0_1, monster());                                     \
    }                                                                                                 \
  }

namespace game::em14 {

constexpr kit::frame_layout HANDLER_FRAME{
    ::game::em14::FRAME, {{R_RA, ::game::em14::RA_SLOT}, {R_S0, ::game::em14::S0_SLOT}}};

// 0x09d1ff08 em14_act_motion51_timed: motion 51, ended on the tenth call after the start.
KIT_BODY(em14_act_motion51_timed) {
  KIT_BEGIN(em14_act_motion51_timed);
  KIT_FRAME_OPEN(HANDLER_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(monster()) == 0) {
    begin(monster());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, monster(), 51, 0, 0);
    psp_store_u32(monster() + GAME_ACTOR_STEP_TIMER, TIMED_FRAMES);
  } else if (step_of(monster()) == 1) {
    const u32 t = kit::sub(psp_load_u32(monster() + GAME_ACTOR_STEP_TIMER), 1);
    psp_store_u32(monster() + GAME_ACTOR_STEP_TIMER, t);
    if (kit::as_signed(t) <= 0) {
      set_step(monster(), kit::add(step_of(monster()), 1));
      KIT_CALL_NOADDR_WITH(2, em14_enter_action_0_1, monster());
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1ff98 em14_act_motion1: motion 1 judged on layer 0; layers 1 and 2 kept on their idle.
KIT_BODY(em14_act_motion1) {
  KIT_BEGIN(em14_act_motion1);
  KIT_FRAME_OPEN(HANDLER_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  EM14_MOTION_STEPS(1, 2, 3, 1, 0);
  KIT_CALL_NOADDR_WITH(4, em14_layer_motion_sync, ::kit::reg(R_S0), 1);
  KIT_CALL_NOADDR_WITH(5, em14_layer_motion_sync, ::kit::reg(R_S0), 2);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d20038 em14_act_motion24_layers: motion 24 judged on layer 1; layers 0 and 2 started on
// their idle motions at the start and kept there; cue (36, 47, 35).
KIT_BODY(em14_act_motion24_layers) {
  KIT_BEGIN(em14_act_motion24_layers);
  KIT_FRAME_OPEN(HANDLER_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(monster()) == 0) {
    begin(monster());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, monster(), 24, 0, 0);
    reg(R_A0) = monster();
    reg(R_A1) = 1001;
    reg(R_A2) = 10;
    reg(R_A3) = 0;
    reg(R_T0) = 0;
    KIT_CALL_NOADDR(2, game_task::actor_set_layer_motion);
    reg(R_A0) = monster();
    reg(R_A1) = 1401;
    reg(R_A2) = 10;
    reg(R_A3) = 0;
    reg(R_T0) = 2;
    KIT_CALL_NOADDR(3, game_task::actor_set_layer_motion);
  } else if (step_of(monster()) == 1 && !layer_running(monster(), 1)) {
    set_step(monster(), kit::add(step_of(monster()), 1));
    KIT_CALL_NOADDR_WITH(4, em14_enter_action_0_1, monster());
  }
  KIT_CALL_NOADDR_WITH(5, em14_layer_motion_sync, ::kit::reg(R_S0), 0);
  KIT_CALL_NOADDR_WITH(6, em14_layer_motion_sync, ::kit::reg(R_S0), 2);
  KIT_CALL_NOADDR_WITH(7, em14_joint_sound_at_frame, ::kit::reg(R_S0), 36, 47, 35, 1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d20128 em14_act_motion25: motion 25 judged on layer 1; cues (62, 31, 35), (4, 23, 0).
KIT_BODY(em14_act_motion25) {
  KIT_BEGIN(em14_act_motion25);
  KIT_FRAME_OPEN(HANDLER_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  EM14_MOTION_STEPS(1, 2, 3, 25, 1);
  KIT_CALL_NOADDR_WITH(4, em14_layer_motion_sync, ::kit::reg(R_S0), 0);
  KIT_CALL_NOADDR_WITH(5, em14_layer_motion_sync, ::kit::reg(R_S0), 2);
  KIT_CALL_NOADDR_WITH(6, em14_joint_sound_at_frame, ::kit::reg(R_S0), 62, 31, 35, 1);
  KIT_CALL_NOADDR_WITH(7, em14_joint_sound_at_frame, ::kit::reg(R_S0), 4, 23, 0, 1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d20200 em14_act_motion26: motion 26 judged on layer 1; no cues.
KIT_BODY(em14_act_motion26) {
  KIT_BEGIN(em14_act_motion26);
  KIT_FRAME_OPEN(HANDLER_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  EM14_MOTION_STEPS(1, 2, 3, 26, 1);
  KIT_CALL_NOADDR_WITH(4, em14_layer_motion_sync, ::kit::reg(R_S0), 0);
  KIT_CALL_NOADDR_WITH(5, em14_layer_motion_sync, ::kit::reg(R_S0), 2);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d202a8 em14_act_empty_a: nothing.
KIT_BODY(em14_act_empty_a) {
  KIT_ENTER(em14_act_empty_a);
  KIT_RETURN();
}

// 0x09d202b0 em14_act_motion80_or_81: motion 80 for an odd random halfword, else 81; ends once
// layer 0 ran out (the step stays 1).
KIT_BODY(em14_act_motion80_or_81) {
  KIT_BEGIN(em14_act_motion80_or_81);
  KIT_FRAME_OPEN(HANDLER_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(monster()) == 0) {
    begin(monster());
    if ((psp_load_u16(monster() + GAME_ACTOR_ACTION_SEED) & 1) != 0) {
      KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, monster(), 80, 0, 0);
    } else {
      KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, monster(), 81, 0, 0);
    }
  } else if (step_of(monster()) == 1 && !layer_running(monster(), 0)) {
    KIT_CALL_NOADDR_WITH(3, em14_enter_action_0_1, monster());
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d20350 em14_act_turn_to_point: motion 54 with the target yaw toward the target point; the
// yaw snaps to it once within 512 units, frame 60 moves on, the motion's end finishes.
KIT_BODY(em14_act_turn_to_point) {
  KIT_BEGIN(em14_act_turn_to_point);
  KIT_FRAME_OPEN(HANDLER_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(monster()) == 0) {
    begin(monster());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, monster(), RECORD_TURN, 0, 0);
    reg(R_A0) = monster();
    reg(R_A1) = kit::add(monster(), GAME_ACTOR_POSITION);
    reg(R_A2) = kit::add(monster(), GAME_ACTOR_TARGET_POINT);
    KIT_CALL_NOADDR(2, game_task::yaw_between_points);
    psp_store_u16(monster() + EM14_MONSTER_TURN_YAW, reg(R_V0) & 0xFFFF);
  } else if (step_of(monster()) == 1) {
    {
      const u32 target = psp_load_u16(monster() + EM14_MONSTER_TURN_YAW);
      const u32 d = kit::sub(target, psp_load_u32(monster() + GAME_ACTOR_YAW) & 0xFFFF) & 0xFFFF;
      if ((kit::add(d, SNAP_HALF_WINDOW) & 0xFFFF) < 2 * SNAP_HALF_WINDOW) {
        psp_store_u32(monster() + GAME_ACTOR_YAW, target);
      }
    }
    reg(R_A0) = kit::add(monster(), GAME_ACTOR_ANIMATOR);
    reg(R_A1) = 0;
    guest_regs.f[12] = 60.0f;
    KIT_CALL_NOADDR(3, eboot::animation_frame_reached_test);
    if (reg(R_V0) != 0) set_step(monster(), kit::add(step_of(monster()), 1));
  } else if (step_of(monster()) == 2 && !layer_running(monster(), 0)) {
    set_step(monster(), 3);
    KIT_CALL_NOADDR_WITH(4, em14_enter_action_0_1, monster());
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d20458 em14_act_motion28: motion 28 judged on layer 1; cues (2, 33, 35), (110, 31, 35).
KIT_BODY(em14_act_motion28) {
  KIT_BEGIN(em14_act_motion28);
  KIT_FRAME_OPEN(HANDLER_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  EM14_MOTION_STEPS(1, 2, 3, 28, 1);
  KIT_CALL_NOADDR_WITH(4, em14_layer_motion_sync, ::kit::reg(R_S0), 0);
  KIT_CALL_NOADDR_WITH(5, em14_layer_motion_sync, ::kit::reg(R_S0), 2);
  KIT_CALL_NOADDR_WITH(6, em14_joint_sound_at_frame, ::kit::reg(R_S0), 2, 33, 35, 1);
  KIT_CALL_NOADDR_WITH(7, em14_joint_sound_at_frame, ::kit::reg(R_S0), 110, 31, 35, 1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d20530 em14_act_empty_b: nothing; also the slot's class-0x41 constructor entry, where em14
// constructs nothing.
KIT_BODY(em14_act_empty_b) {
  KIT_ENTER(em14_act_empty_b);
  KIT_RETURN();
}

// 0x09d20538 em14_act_motion20: motion 20 judged on layer 1; cues (2, 32, 35), (74, 31, 35).
KIT_BODY(em14_act_motion20) {
  KIT_BEGIN(em14_act_motion20);
  KIT_FRAME_OPEN(HANDLER_FRAME);
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  EM14_MOTION_STEPS(1, 2, 3, 20, 1);
  KIT_CALL_NOADDR_WITH(4, em14_layer_motion_sync, ::kit::reg(R_S0), 0);
  KIT_CALL_NOADDR_WITH(5, em14_layer_motion_sync, ::kit::reg(R_S0), 2);
  KIT_CALL_NOADDR_WITH(6, em14_joint_sound_at_frame, ::kit::reg(R_S0), 2, 32, 35, 1);
  KIT_CALL_NOADDR_WITH(7, em14_joint_sound_at_frame, ::kit::reg(R_S0), 74, 31, 35, 1);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d20610 em14_act_empty_c: nothing.
KIT_BODY(em14_act_empty_c) {
  KIT_ENTER(em14_act_empty_c);
  KIT_RETURN();
}

}  // namespace game::em14

// A two-motion sequence F: motion A, idle once layer 0 ran out, motion B once the gate opened,
// idle once layer 0 ran out, the end once the gate opened.
#define EM14_TWO_MOTIONS(F, A, B)                                                                                 \
  KIT_BODY(F) {                                                                                                   \
    KIT_BEGIN(F);                                                                                                 \
    KIT_FRAME_OPEN(HANDLER_FRAME);                                                                                \
    ::kit::reg(R_S0) = ::kit::reg(R_A0);                                                                          \
    if (::game::em14::steps::step_of(monster()) == 0) {                                                           \
      ::game::em14::steps::begin(monster());                                                                      \
      KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, monster(), A, 0, 0);                           \
    } else if (::game::em14::steps::step_of(monster()) == 1) {                                                    \
      if (!::game::em14::steps::layer_running(monster(), 0)) {                                                    \
        ::game::em14::steps::set_step(monster(), 2);                                                              \
        KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, monster(), ::game::em14::MOTION_IDLE, 0, 0); \
      }                                                                                                           \
    } else if (::game::em14::steps::step_of(monster()) == 2) {                                                    \
      if (::game::em14::steps::gate_open(monster())) {                                                            \
        ::game::em14::steps::set_step(monster(), 3);                                                              \
        KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, monster(), B, 0, 0);                         \
      }                                                                                                           \
    } else if (::game::em14::steps::step_of(monster()) == 3) {                                                    \
      if (!::game::em14::steps::layer_running(monster(), 0)) {                                                    \
        ::game::em14::steps::set_step(monster(), 4);                                                              \
        KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, monster(), ::game::em14::MOTION_IDLE, 0, 0); \
      }                                                                                                           \
    } else if (::game::em14::steps::step_of(monster()) == 4) {                                                    \
      if (::game::em14::steps::gate_open(monster())) {                                                            \
        ::game::em14::steps::set_step(monster(), 5);                                                              \
        KIT_CALL_NOADDR_WITH(5, em14_enter_action_0_1, monster());                                                \
      }                                                                                                           \
    }                                                                                                             \
    KIT_FRAME_RETURN();                                                                                           \
    KIT_END();                                                                                                    \
  }

namespace game::em14 {

// 0x09d20618 em14_act_motion80_then_81: the two-motion sequence 80 then 81.
EM14_TWO_MOTIONS(em14_act_motion80_then_81, 80, 81)

// 0x09d20738 em14_act_motion81_then_80: the two-motion sequence 81 then 80.
EM14_TWO_MOTIONS(em14_act_motion81_then_80, 81, 80)

}  // namespace game::em14
