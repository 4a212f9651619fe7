// The em58 monster's group-3 turning, sinking and timed actions: two turn-pattern motions, the
// sinks below the base height that count a motion's ends (one then facing its target, one
// rising back), a chain of three timed motions, and the spawn at fixed frames followed by a spin.
// Guest code: runs only with the CPU token, like every game body.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/em58.h"
#include "kit_gen/game_task.h"

#include "game/em58/monster/em58_action_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"

namespace game::em58 {

using kit::reg;
using namespace steps;

namespace {

constexpr u32 HEIGHT_MOVE_FROM_BASE = 0;
constexpr u32 HEIGHT_MOVE_TO_BASE = 2;
constexpr u32 SINK_FRAMES = 45;
constexpr f32 SINK_DEPTH = -150.0f;
constexpr f32 BACK_TO_BASE = 10000.0f;
constexpr u32 SPIN_FRAMES = 240;
constexpr u32 SPIN_STEP = 68;
constexpr f32 SPAWN_FRAME = 94.0f;
constexpr f32 SPIN_FRAME = 130.0f;

// The registers of em58_height_move_start.
void height_move_args(u32 m, u32 mode, f32 height) {
  reg(R_A0) = m;
  reg(R_A1) = mode;
  reg(R_A2) = SINK_FRAMES;
  guest_regs.f[12] = height;
}

// Lowers the step counter +1044; whether it is then 0 or less.
bool count_down(u32 m) {
  const u32 left = kit::sub(psp_load_u32(m + GAME_ACTOR_STEP_TIMER), 1);
  psp_store_u32(m + GAME_ACTOR_STEP_TIMER, left);
  return kit::as_signed(left) <= 0;
}

void frame_test_args(u32 m, f32 f) {
  reg(R_A0) = kit::add(m, GAME_ACTOR_ANIMATOR);
  reg(R_A1) = 0;
  guest_regs.f[12] = f;
}

}  // namespace

// The turn-pattern motions: MOTION with its foot contacts and turn pattern PATTERN, then (2, 0).
// Frame: s0 = monster.
#define EM58_TURN_PATTERN_MOTION(F, MOTION, PATTERN)                      \
  KIT_BODY(F) {                                                           \
    KIT_BEGIN(F);                                                         \
    KIT_FRAME_OPEN(::game::em58::steps::STEP_FRAME);                      \
    kit::reg(R_S0) = kit::reg(R_A0);                                      \
    kit::reg(R_S1) = kit::reg(R_A1);                                      \
    if (step_of(reg(R_S0)) == 0) {                                        \
      start_motion(reg(R_S0), STANCE_AIRBORNE, MOTION);                   \
      KIT_CALL_NOADDR(1, game_task::actor_set_motion);                    \
      reg(R_A0) = reg(R_S0);                                              \
      KIT_CALL_NOADDR(2, em58_foot_contact_reset);                        \
    } else if (step_of(reg(R_S0)) == 1) {                                 \
      reg(R_A0) = reg(R_S0);                                              \
      KIT_CALL_NOADDR(3, em58_foot_contact_update);                       \
      reg(R_A0) = reg(R_S0);                                              \
      reg(R_A1) = PATTERN;                                                \
      KIT_CALL_NOADDR(4, em58_turn_pattern_step);                         \
      if (motion_played_out(reg(R_S0))) {                                 \
        set_step(reg(R_S0), 2);                                           \
        reg(R_A0) = reg(R_S0);                                            \
        KIT_CALL_NOADDR(5, em58_enter_action_2_0);                        \
      }                                                                   \
    }                                                                     \
    KIT_FRAME_RETURN();                                                   \
    KIT_END();                                                            \
  }

// 0x09d1df70 em58_turn_motion32: a0 = monster; group-3 action 10, motion 32 and turn pattern 2.
EM58_TURN_PATTERN_MOTION(em58_turn_motion32, 32, 2)
// 0x09d1e028 em58_turn_motion33: a0 = monster; group-3 action 11, motion 33 and turn pattern 3.
EM58_TURN_PATTERN_MOTION(em58_turn_motion33, 33, 3)
#undef EM58_TURN_PATTERN_MOTION

// Step 0 of both sinks: motion 42, ENDS motion ends to count, the sink to 150 below the base.
#define EM58_SINK_START(ENDS)                                    \
  start_motion(reg(R_S0), STANCE_AIRBORNE, 42);                  \
  KIT_CALL_NOADDR(1, game_task::actor_set_motion);               \
  psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, ENDS);        \
  height_move_args(reg(R_S0), HEIGHT_MOVE_FROM_BASE, SINK_DEPTH); \
  KIT_CALL_NOADDR(2, em58_height_move_start);

// The request toward group-3 action 17 (side 0) or 18 (side 1), mode 4.
#define EM58_FACE_REQUEST(N)                                                                   \
  set_change_args(reg(R_S0), 3, psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SUBSTEP) == 0 ? 17 : 18, \
                  REPEATED_MODE);                                                              \
  KIT_CALL_TO_NOADDR(N, change_request_of(reg(R_S0)));

// 0x09d1e0e0 em58_sink_then_face_target: a0 = monster; group-3 action 12. Sinks while motion 42
// ends five times, then asks for the spin toward the target's side (17 below a half turn, else
// 18), again each frame while controlled until it takes. Frame: s0 = monster.
KIT_BODY(em58_sink_then_face_target) {
  KIT_BEGIN(em58_sink_then_face_target);
  KIT_FRAME_OPEN(::game::em58::steps::STEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  if (step_of(reg(R_S0)) == 0) {
    EM58_SINK_START(5)
  } else if (step_of(reg(R_S0)) == 1) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, em58_height_move_step);
    if (!motion_played_out(reg(R_S0)) || !count_down(reg(R_S0))) goto out;
    set_step(reg(R_S0), 2);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);
    reg(R_A2) = kit::add(reg(R_S0), GAME_ACTOR_TARGET_POINT);
    KIT_CALL_NOADDR(4, game_task::yaw_between_points);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_SUBSTEP,
                 (kit::sub(reg(R_V0) & 0xFFFF, psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW)) & 0xFFFF) < 0x8000 ? 0 : 1);
    EM58_FACE_REQUEST(5)
  } else if (step_of(reg(R_S0)) == 2 && controlled(reg(R_S0))) {
    EM58_FACE_REQUEST(6)
  }
out:
  KIT_FRAME_RETURN();
  KIT_END();
}
#undef EM58_FACE_REQUEST

// 0x09d1e280 em58_sink_and_return: a0 = monster; group-3 action 13. Sinks while motion 42 ends
// ten times, then motion 45 back to the base height, then (2, 0). Frame: s0 = monster.
KIT_BODY(em58_sink_and_return) {
  KIT_BEGIN(em58_sink_and_return);
  KIT_FRAME_OPEN(::game::em58::steps::STEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  if (step_of(reg(R_S0)) == 0) {
    EM58_SINK_START(10)
  } else if (step_of(reg(R_S0)) == 1) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, em58_height_move_step);
    if (!motion_played_out(reg(R_S0)) || !count_down(reg(R_S0))) goto out;
    set_step(reg(R_S0), 2);
    motion_args(reg(R_S0), 45);
    KIT_CALL_NOADDR(4, game_task::actor_set_motion);
    height_move_args(reg(R_S0), HEIGHT_MOVE_TO_BASE, BACK_TO_BASE);
    KIT_CALL_NOADDR(5, em58_height_move_start);
  } else if (step_of(reg(R_S0)) == 2) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(6, em58_height_move_step);
    if (motion_played_out(reg(R_S0))) {
      set_step(reg(R_S0), 3);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(7, em58_enter_action_2_0);
    }
  }
out:
  KIT_FRAME_RETURN();
  KIT_END();
}
#undef EM58_SINK_START

// 0x09d1e3b8 em58_timed_motion_chain: a0 = monster; group-3 action 14. Motion 43 for 120 frames,
// motion 44 for 200, then motion 45 to its end, then (2, 0). Frame: s0 = monster.
KIT_BODY(em58_timed_motion_chain) {
  KIT_BEGIN(em58_timed_motion_chain);
  KIT_FRAME_OPEN(::game::em58::steps::STEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    clear_collision_bit(reg(R_S0));
    set_stance(reg(R_S0), STANCE_AIRBORNE);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 120);
    motion_args(reg(R_S0), 43);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
  } else if (step_of(reg(R_S0)) == 1) {
    if (!count_down(reg(R_S0))) goto out;
    set_step(reg(R_S0), 2);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 200);
    motion_args(reg(R_S0), 44);
    KIT_CALL_NOADDR(2, game_task::actor_set_motion);
  } else if (step_of(reg(R_S0)) == 2) {
    if (!count_down(reg(R_S0))) goto out;
    set_step(reg(R_S0), 3);
    motion_args(reg(R_S0), 45);
    KIT_CALL_NOADDR(3, game_task::actor_set_motion);
  } else if (step_of(reg(R_S0)) == 3 && motion_played_out(reg(R_S0))) {
    set_step(reg(R_S0), 4);
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(4, em58_enter_action_2_0);
  }
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d1e4c0 em58_spawn_and_spin: a0 = monster, a1 = spin direction (its low byte: 1 up, 2 down,
// else none); group-3 actions 17 and 18. Motion 40 with a class-0x43 object at frame 94 and two
// task objects at frame 130, then 240 frames of spin at 68 a frame, then motion 41 rising back to
// the base height, then (2, 0). Frame: s0 = monster, s1 = direction.
KIT_BODY(em58_spawn_and_spin) {
  KIT_BEGIN(em58_spawn_and_spin);
  KIT_FRAME_OPEN(::game::em58::steps::STEP_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, SPIN_FRAMES);
    motion_args(reg(R_S0), 40);
    KIT_CALL_NOADDR(1, game_task::actor_set_motion);
  } else if (step_of(reg(R_S0)) == 1) {
    frame_test_args(reg(R_S0), SPAWN_FRAME);
    KIT_CALL_NOADDR(2, eboot::animation_frame_window_test);
    if (reg(R_V0) == 1) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(3, em58_spawn_class43);
    }
    frame_test_args(reg(R_S0), SPIN_FRAME);
    KIT_CALL_NOADDR(4, eboot::animation_frame_reached_test);
    if (reg(R_V0) == 1) {
      set_step(reg(R_S0), 2);
      reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
      reg(R_A1) = reg(R_S0);
      reg(R_A2) = 0;
      reg(R_A3) = 0;
      reg(R_T0) = 0;
      reg(R_T1) = 0;
      KIT_CALL_NOADDR(5, game_task::spawn_task_object_28);
      reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
      reg(R_A1) = reg(R_S0);
      reg(R_A2) = 16;
      KIT_CALL_NOADDR(6, game_task::spawn_task_object_em58);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    {
      const u32 direction = kit::sext8(reg(R_S1) & 0xFF);
      if (direction == 2) {
        psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, kit::sub(psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW), SPIN_STEP));
      } else if (direction == 1) {
        psp_store_u32(reg(R_S0) + GAME_ACTOR_YAW, kit::add(psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW), SPIN_STEP));
      }
    }
    if (!count_down(reg(R_S0))) goto out;
    set_step(reg(R_S0), 3);
    motion_args(reg(R_S0), 41);
    KIT_CALL_NOADDR(7, game_task::actor_set_motion);
    height_move_args(reg(R_S0), HEIGHT_MOVE_TO_BASE, BACK_TO_BASE);
    KIT_CALL_NOADDR(8, em58_height_move_start);
  } else if (step_of(reg(R_S0)) == 3) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(9, em58_height_move_step);
    if (motion_played_out(reg(R_S0))) {
      set_step(reg(R_S0), 4);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(10, em58_enter_action_2_0);
    }
  }
out:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em58
