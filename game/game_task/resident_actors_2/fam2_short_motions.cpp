// The family's short motion actions: set 2's one-motion actions that end in (2,0) (by a frame of
// the motion, its end or a frame count), and the motion sequences of sets 3 and 4 that play
// their motions to the end and return to the neutral action (0,1). Main thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/resident_actors_2/fam2_actions.h"

namespace game::game_task {
namespace {

using action_step::advance_step;
using action_step::count_down;
using action_step::motion_over;
using action_step::set_step;
using action_step::step_of;
using fam2::clear_flags_bit_1;
using fam2::layer_over;

constexpr u32 MODEL_ANIMATOR = 128;
constexpr f32 SURFACE_POSE_END_FRAME = 10.0f;
constexpr u32 BRIEF_FRAMES = 14;
constexpr u32 HELD_MARK = 2;  // +1206 while the held motion plays
constexpr u32 TURN_43_STEP = 512;

}  // namespace

// 0x09aebe00 fam2_action_surface_pose: a0 = actor. Motion 121 on the level floor without
// velocity, until layer 0 crosses frame 10; then (2,0).
KIT_BODY(fam2_action_surface_pose) {
  KIT_BEGIN(fam2_action_surface_pose);
  STEP_FRAME_OPEN();
  if (step_of(reg(R_S0)) == 0) {
    fam2::underwater_start(reg(R_S0));
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), 121, 0, 0);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_velocity_acceleration, kit::reg(R_S0));
    psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y, psp_load_float(reg(R_S0) + GAME_ACTOR_REFERENCE_HEIGHT) -
                                                           psp_load_float(reg(R_S0) + GAME_ACTOR_DEPTH));
  } else if (step_of(reg(R_S0)) == 1) {
    reg(R_A0) = kit::add(reg(R_S0), MODEL_ANIMATOR);
    reg(R_A1) = 0;
    guest_regs.f[12] = SURFACE_POSE_END_FRAME;
    KIT_CALL_NOADDR(3, eboot::animation_frame_window_test);
    if (reg(R_V0) != 0) {
      advance_step(reg(R_S0));
      KIT_CALL_NOADDR_WITH(4, fam2_enter_action_2_0, kit::reg(R_S0));
    }
  }
  STEP_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09aec8a8 fam2_action_play_motion_131: a0 = actor. Motion 131 to its end, then (2,0).
KIT_BODY(fam2_action_play_motion_131) {
  KIT_BEGIN(fam2_action_play_motion_131);
  STEP_FRAME_OPEN();
  if (step_of(reg(R_S0)) == 0) {
    fam2::underwater_start(reg(R_S0));
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), 131, 0, 0);
  } else if (step_of(reg(R_S0)) == 1) {
    if (motion_over(reg(R_S0))) {
      advance_step(reg(R_S0));
      KIT_CALL_NOADDR_WITH(2, fam2_enter_action_2_0, kit::reg(R_S0));
    }
  }
  STEP_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09aecb18 fam2_action_play_motion_131_held: a0 = actor. As the plain one, with +1206 held at
// 2 while it runs and 0 at its end.
KIT_BODY(fam2_action_play_motion_131_held) {
  KIT_BEGIN(fam2_action_play_motion_131_held);
  STEP_FRAME_OPEN();
  if (step_of(reg(R_S0)) == 0) {
    fam2::underwater_start(reg(R_S0));
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, HELD_MARK);
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), 131, 0, 0);
  } else if (step_of(reg(R_S0)) == 1) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, HELD_MARK);
    if (motion_over(reg(R_S0))) {
      advance_step(reg(R_S0));
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GAUGE_EVENT, 0);
      KIT_CALL_NOADDR_WITH(2, fam2_enter_action_2_0, kit::reg(R_S0));
    }
  }
  STEP_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09aecbb8 fam2_action_motion_100_brief: a0 = actor. Motion 100 for 14 frames, then (2,0).
KIT_BODY(fam2_action_motion_100_brief) {
  KIT_BEGIN(fam2_action_motion_100_brief);
  STEP_FRAME_OPEN();
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    clear_flags_bit_1(reg(R_S0));
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), 100, 0, 0);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, fam2::UNDERWATER_MODE);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, BRIEF_FRAMES);
  } else if (step_of(reg(R_S0)) == 1) {
    if (!count_down(reg(R_S0))) {
      advance_step(reg(R_S0));
      KIT_CALL_NOADDR_WITH(2, fam2_enter_action_2_0, kit::reg(R_S0));
    }
  }
  STEP_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// Step 0 of the sequences: with SURFACE the mode byte := 0, with BEGIN the action start marked
// (call N0), then motion M (call N1).
#define FAM2_SEQUENCE_START(N, M, SURFACE, BEGIN)                                      \
  do {                                                                                 \
    set_step(kit::reg(R_S0), 1);                                                       \
    clear_flags_bit_1(kit::reg(R_S0));                                                 \
    if (SURFACE) psp_store_u8(kit::reg(R_S0) + GAME_ACTOR_GROUND, fam2::SURFACE_MODE); \
    if (BEGIN) KIT_CALL_NOADDR_WITH(N##0, actor_begin_action, kit::reg(R_S0));         \
    KIT_CALL_NOADDR_WITH(N##1, actor_set_motion, kit::reg(R_S0), M, 0, 0);             \
  } while (0)

// The last wait of a sequence: once layer 0's motion has ended, the neutral action.
#define FAM2_SEQUENCE_END(n)                                                   \
  do {                                                                         \
    if (motion_over(kit::reg(R_S0))) {                                         \
      advance_step(kit::reg(R_S0));                                            \
      KIT_CALL_NOADDR_WITH(n, fam2_resident_enter_action_0_1, kit::reg(R_S0)); \
    }                                                                          \
  } while (0)

// One motion M to its end, then (0,1).
#define FAM2_ONE_MOTION_BODY(F, M, SURFACE, BEGIN)                   \
  KIT_BODY(F) {                                                      \
    KIT_BEGIN(F);                                                    \
    STEP_FRAME_OPEN();                                               \
    if (step_of(kit::reg(R_S0)) == 0) {                              \
      FAM2_SEQUENCE_START(1, M, SURFACE, BEGIN);                     \
    } else if (step_of(kit::reg(R_S0)) == 1) {                       \
      FAM2_SEQUENCE_END(2);                                          \
    }                                                                \
    STEP_FRAME_CLOSE();                                              \
    KIT_RETURN();                                                    \
    KIT_END();                                                       \
  }

// 0x09aece70 fam2_action_one_motion_36: a0 = actor.
FAM2_ONE_MOTION_BODY(fam2_action_one_motion_36, 36, true, false)
// 0x09aedd20 fam2_action_one_motion_136: a0 = actor.
FAM2_ONE_MOTION_BODY(fam2_action_one_motion_136, 136, true, false)
// 0x09aee028 fam2_action_begin_one_motion_66: a0 = actor.
FAM2_ONE_MOTION_BODY(fam2_action_begin_one_motion_66, 66, false, true)
// 0x09aee0b8 fam2_action_begin_one_motion_63: a0 = actor.
FAM2_ONE_MOTION_BODY(fam2_action_begin_one_motion_63, 63, false, true)
// 0x09aee148 fam2_action_begin_one_motion_64: a0 = actor.
FAM2_ONE_MOTION_BODY(fam2_action_begin_one_motion_64, 64, false, true)

// 0x09aed070 fam2_action_turn_with_motion_43: a0 = actor. Motion 43 twice, the yaw word lowered
// by 512 on every frame of both plays (not wrapped), then (0,1).
KIT_BODY(fam2_action_turn_with_motion_43) {
  KIT_BEGIN(fam2_action_turn_with_motion_43);
  STEP_FRAME_OPEN();
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, fam2::SURFACE_MODE);
    clear_flags_bit_1(reg(R_S0));
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), 43, 0, 0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(2, eboot::actor_layer_motion_timer_update);
  } else if (step_of(reg(R_S0)) == 1 || step_of(reg(R_S0)) == 2) {
    psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, kit::sub(psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW), TURN_43_STEP));
    if (step_of(reg(R_S0)) == 1) {
      if (motion_over(reg(R_S0))) {
        advance_step(reg(R_S0));
        KIT_CALL_NOADDR_WITH(3, actor_set_motion, kit::reg(R_S0), 43, 0, 0);
      }
    } else {
      FAM2_SEQUENCE_END(4);
    }
  }
  STEP_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09aee1d8 fam2_action_motion_chain_75_128_124: a0 = actor. Motions 75, 128 and 124, each
// started on the frame the one before ends, then (0,1).
KIT_BODY(fam2_action_motion_chain_75_128_124) {
  KIT_BEGIN(fam2_action_motion_chain_75_128_124);
  STEP_FRAME_OPEN();
  if (step_of(reg(R_S0)) == 0) {
    FAM2_SEQUENCE_START(1, 75, true, true);
  } else if (step_of(reg(R_S0)) == 1) {
    if (motion_over(reg(R_S0))) {
      advance_step(reg(R_S0));
      KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), 128, 0, 0);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    if (motion_over(reg(R_S0))) {
      advance_step(reg(R_S0));
      KIT_CALL_NOADDR_WITH(3, actor_set_motion, kit::reg(R_S0), 124, 0, 0);
    }
  } else if (step_of(reg(R_S0)) == 3) {
    FAM2_SEQUENCE_END(4);
  }
  STEP_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09aedf40 fam2_action_motion_60_layer_watch: a0 = actor. Motion 60 until the layer that
// byte +471 names has ended it; meanwhile layers 1 and 2 are restarted on motion 1 whenever
// theirs ends.
KIT_BODY(fam2_action_motion_60_layer_watch) {
  KIT_BEGIN(fam2_action_motion_60_layer_watch);
  STEP_FRAME_OPEN();
  if (step_of(reg(R_S0)) == 0) {
    FAM2_SEQUENCE_START(1, 60, false, true);
  } else if (step_of(reg(R_S0)) == 1) {
    if (layer_over(reg(R_S0), psp_load_u8(reg(R_S0) + GAME_ACTOR_LAYER_NUMBER))) {
      advance_step(reg(R_S0));
      KIT_CALL_NOADDR_WITH(2, fam2_resident_enter_action_0_1, kit::reg(R_S0));
    } else {
      if (layer_over(reg(R_S0), 1)) KIT_CALL_NOADDR_WITH(3, actor_set_motion, kit::reg(R_S0), 1, 0, 0);
      if (layer_over(reg(R_S0), 2)) KIT_CALL_NOADDR_WITH(4, actor_set_motion, kit::reg(R_S0), 1, 0, 0);
    }
  }
  STEP_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::game_task
