// The em83 surfacing and sinking actions (rise to the surface height or sink to the sunken height
// and stop there, or burst out at the surface) and the travel actions (the approach to the target
// point, the legs between target slots, the circles, the turn in place below the surface). Once per
// frame while the action is current. Main thread only, while em83 holds the monster slot.
#include "game/kit/prelude.h"

#include <cmath>

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"
#include "kit_gen/em83.h"

#include "game/em83/monster/em83_steps.h"
#include "game/game_task/actor_core/monster_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em83/em83_monster.h"
#include "game_records/em83/globals.h"

namespace game::em83 {
namespace {

using namespace steps;

constexpr u32 POSTURE_SURFACE = 4;
constexpr f32 RUN_FORWARD = 20.0f, RUN_UP = 2.0f, RUN_ACCELERATION = 4.0f, RUN_LIMIT = 50.0f;
constexpr f32 BURST_END_FRAME = 10.0f;
constexpr f32 APPROACH_SPEED = 30.0f, APPROACH_ACCELERATION = 10.0f, APPROACH_LIMIT = 100.0f;
constexpr f32 APPROACH_FROM_FRAME = 30.0f;
constexpr u32 ARRIVED_BIT = 0x1, AREA_BOUND_BIT = 0x40;  // in the action flag word +1040
constexpr f32 LEG_NEAR = 300.0f, LEG_SPEED = 50.0f, LEG_TIME_FACTOR = 1.5f;
constexpr u32 LEG_TURN_STEP = 512;
constexpr u32 CIRCLE_FRAMES = 132, CIRCLE_TURN = 496;
constexpr f32 CIRCLE_SPEED = 40.0f;

f32 get(u32 m, u32 off) { return psp_load_float(m + off); }
void set(u32 m, u32 off, f32 v) { psp_store_float(m + off, v); }
bool done(u32 v0) { return (v0 & 0xFF) == 1; }

// The ground distance from the position to the target point, on copies of both in the frame at
// SP + 16 and SP + 32 with their heights 0.
f32 target_ground_distance(u32 m, u32 sp) {
  const u32 p = kit::add(sp, 16), q = kit::add(sp, 32);
  for (u32 k = 0; k < 12; k += 4) {
    psp_store_u32(p + k, psp_load_u32(m + GAME_ACTOR_POSITION + k));
    psp_store_u32(q + k, psp_load_u32(m + GAME_ACTOR_TARGET_POINT + k));
  }
  psp_store_float(p + 4, 0.0f);
  psp_store_float(q + 4, 0.0f);
  const f32 dx = psp_load_float(q) - psp_load_float(p);
  const f32 dy = psp_load_float(q + 4) - psp_load_float(p + 4);
  const f32 dz = psp_load_float(q + 8) - psp_load_float(p + 8);
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

// The heading move: the pitch toward the target point into +1968, the yaw into +1972, 0 into
// +1976, then actor_move_by_velocity (actor, actor + 1968). Numbers N##0, N##1.
#define EM83_HEADING_MOVE(N, REG)                                                   \
  do {                                                                              \
    kit::reg(R_A0) = kit::reg(REG);                                                 \
    kit::reg(R_A1) = kit::reg(REG) + EM83_MONSTER_MOVE_ANGLES;                      \
    guest_regs.f[12] = 0.0f;                                                        \
    guest_regs.f[13] = 0.0f;                                                        \
    KIT_CALL_NOADDR(N##0, game_task::actor_angle_to_point);                         \
    psp_store_u32(kit::reg(REG) + EM83_MONSTER_MOVE_ANGLES + 4, psp_load_u32(kit::reg(REG) + GAME_ACTOR_YAW)); \
    psp_store_u32(kit::reg(REG) + EM83_MONSTER_MOVE_ANGLES + 8, 0);                 \
    KIT_CALL_NOADDR_WITH(N##1, game_task::actor_move_by_velocity, kit::reg(REG),    \
                         kit::reg(REG) + EM83_MONSTER_MOVE_ANGLES);                 \
  } while (0)
// The vertical run's start: stance 4, motion MOTION, forward 20.0, vertical UP with ACC a frame.
#define EM83_RUN_START(N0, N1, N2, MOTION, UP, ACC)                                      \
  do {                                                                                   \
    set_step(kit::reg(R_S1), 1);                                                         \
    clear_flag2(kit::reg(R_S1));                                                         \
    KIT_CALL_NOADDR_WITH(N0, em83_set_stance, kit::reg(R_S1), POSTURE_SURFACE, 0);       \
    KIT_CALL_NOADDR_WITH(N1, game_task::actor_set_motion, kit::reg(R_S1), MOTION, 0, 0); \
    KIT_CALL_NOADDR_WITH(N2, eboot::actor_clear_velocity_acceleration, kit::reg(R_S1));  \
    set(kit::reg(R_S1), GAME_ACTOR_FORWARD_SPEED, RUN_FORWARD);                          \
    set(kit::reg(R_S1), GAME_ACTOR_LIFT_A, UP);                                          \
    set(kit::reg(R_S1), GAME_ACTOR_ACCELERATION + 4, ACC);                               \
    psp_store_u32(kit::reg(R_S1) + EM83_MONSTER_MOVE_ANGLES, 0);                         \
    psp_store_u32(kit::reg(R_S1) + EM83_MONSTER_MOVE_ANGLES + 8, 0);                     \
  } while (0)
// The handler frame of the vertical runs and the circles: 16 bytes, ra +12, s1 the actor +8,
// s0 the em83 block +4.
constexpr kit::frame_layout S1_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};

// 0x09d20ac0 em83_surface_action: motion 104, rising (2.0 a frame, 4.0 faster each frame, at most
// 50.0) while moving forward at 20.0 until past the surface height; there motion 134 and a burst;
// at the motion's end the stance-4 end (0).
KIT_BODY(em83_surface_action) {
  KIT_BEGIN(em83_surface_action);
  KIT_FRAME_OPEN(S1_FRAME);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::add(kit::reg(R_A0), EM83_MONSTER_BLOCK);
  if (step_of(reg(R_S1)) == 0) {
    EM83_RUN_START(1, 2, 3, 104, RUN_UP, RUN_ACCELERATION);
  } else if (step_of(reg(R_S1)) == 1) {
    psp_store_u32(reg(R_S1) + EM83_MONSTER_MOVE_ANGLES + 4, psp_load_u32(reg(R_S1) + GAME_ACTOR_YAW));
    KIT_CALL_NOADDR_WITH(4, game_task::actor_move_and_accelerate, kit::reg(R_S1),
                         reg(R_S1) + EM83_MONSTER_MOVE_ANGLES);
    if (get(reg(R_S1), GAME_ACTOR_LIFT_A) > RUN_LIMIT) {
      set(reg(R_S1), GAME_ACTOR_LIFT_A, RUN_LIMIT);
      set(reg(R_S1), GAME_ACTOR_ACCELERATION + 4, 0.0f);
    }
    if (get(reg(R_S1), GAME_ACTOR_POSITION_Y) > get(reg(R_S1), GAME_ACTOR_REFERENCE_HEIGHT)) {
      set(reg(R_S1), GAME_ACTOR_POSITION_Y, get(reg(R_S1), GAME_ACTOR_REFERENCE_HEIGHT));
      set_step(reg(R_S1), 2);
      KIT_CALL_NOADDR_WITH(5, game_task::actor_set_motion, kit::reg(R_S1), 134, 0, 0);
      KIT_CALL_NOADDR_WITH(6, em83_effect_burst_spawn, kit::reg(R_S1), 0);
    }
  } else if (step_of(reg(R_S1)) == 2) {
    if (motion_ended(reg(R_S1))) {
      set_step(reg(R_S1), 3);
      KIT_CALL_NOADDR_WITH(7, em83_end_action_stance4, kit::reg(R_S1), 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d20c18 em83_sink_action: the mirror of the surface action: motion 105, sinking to the sunken
// height, motion 135 there (no burst), then the stance-4 end (0).
KIT_BODY(em83_sink_action) {
  KIT_BEGIN(em83_sink_action);
  KIT_FRAME_OPEN(S1_FRAME);
  kit::reg(R_S1) = kit::reg(R_A0);
  kit::reg(R_S0) = kit::add(kit::reg(R_A0), EM83_MONSTER_BLOCK);
  if (step_of(reg(R_S1)) == 0) {
    EM83_RUN_START(1, 2, 3, 105, -RUN_UP, -RUN_ACCELERATION);
  } else if (step_of(reg(R_S1)) == 1) {
    psp_store_u32(reg(R_S1) + EM83_MONSTER_MOVE_ANGLES + 4, psp_load_u32(reg(R_S1) + GAME_ACTOR_YAW));
    KIT_CALL_NOADDR_WITH(4, game_task::actor_move_and_accelerate, kit::reg(R_S1),
                         reg(R_S1) + EM83_MONSTER_MOVE_ANGLES);
    if (get(reg(R_S1), GAME_ACTOR_LIFT_A) < -RUN_LIMIT) {
      set(reg(R_S1), GAME_ACTOR_LIFT_A, -RUN_LIMIT);
      set(reg(R_S1), GAME_ACTOR_ACCELERATION + 4, 0.0f);
    }
    if (get(reg(R_S1), GAME_ACTOR_POSITION_Y) < get(reg(R_S1), GAME_ACTOR_GROUND_HEIGHT)) {
      set(reg(R_S1), GAME_ACTOR_POSITION_Y, get(reg(R_S1), GAME_ACTOR_GROUND_HEIGHT));
      set_step(reg(R_S1), 2);
      KIT_CALL_NOADDR_WITH(5, game_task::actor_set_motion, kit::reg(R_S1), 135, 0, 0);
    }
  } else if (step_of(reg(R_S1)) == 2) {
    if (motion_ended(reg(R_S1))) {
      set_step(reg(R_S1), 3);
      KIT_CALL_NOADDR_WITH(6, em83_end_action_stance4, kit::reg(R_S1), 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d21998 em83_surface_burst_action: at the surface at once with motion 121, a burst on the
// next frame, the stance-4 end (0) when layer 0 crosses frame 10. 16-byte frame: s0 the actor +8,
// ra +12.
KIT_BODY(em83_surface_burst_action) {
  KIT_BEGIN(em83_surface_burst_action);
  KIT_FRAME_OPEN(::game::em83::steps::handler_frame(16));
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    clear_flag2(reg(R_S0));
    KIT_CALL_NOADDR_WITH(1, em83_set_stance, kit::reg(R_S0), POSTURE_SURFACE, 0);
    KIT_CALL_NOADDR_WITH(2, game_task::actor_set_motion, kit::reg(R_S0), 121, 0, 0);
    KIT_CALL_NOADDR_WITH(3, eboot::actor_clear_velocity_acceleration, kit::reg(R_S0));
    set(reg(R_S0), GAME_ACTOR_POSITION_Y, get(reg(R_S0), GAME_ACTOR_REFERENCE_HEIGHT));
  } else if (step_of(reg(R_S0)) == 1 || step_of(reg(R_S0)) == 2) {
    if (step_of(reg(R_S0)) == 1) {
      set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(4, em83_effect_burst_spawn, kit::reg(R_S0), 0);
    }
    reg(R_A0) = reg(R_S0) + GAME_ACTOR_ANIMATOR;
    reg(R_A1) = 0;
    guest_regs.f[12] = BURST_END_FRAME;
    KIT_CALL_NOADDR(5, eboot::animation_frame_window_test);
    if (reg(R_V0) != 0) {
      set_step(reg(R_S0), 3);
      KIT_CALL_NOADDR_WITH(6, em83_end_action_stance4, kit::reg(R_S0), 0);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d20840 em83_approach_action: a0 the actor, a1 the variant. Motion 103, from its frame 30 on
// the heading move at up to 100.0 and the smoothed turn until its budget is used up; then bit 0 of
// +1040 and the stance-4 end (variant 0: 0, 2: 1, 1: by bit 0x40 of +1040). 32-byte frame: s0 the
// em83 block +12, s1 +16, s2 the variant +20, s3 the actor +24, ra +28.
constexpr kit::frame_layout EM83_APPROACH_ACTION_FRAME{
    32, {{R_RA, 28}, {R_S3, 24}, {R_S2, 20}, {R_S1, 16}, {R_S0, 12}}};
KIT_BODY(em83_approach_action) {
  KIT_BEGIN(em83_approach_action);
  KIT_FRAME_OPEN(EM83_APPROACH_ACTION_FRAME);
  reg(R_S3) = reg(R_A0);
  reg(R_S2) = reg(R_A1);
  reg(R_S0) = kit::add(reg(R_A0), EM83_MONSTER_BLOCK);
  if (reg(R_S2) != 0) psp_store_u8(reg(R_S3) + GAME_ACTOR_HIT_LOCKOUT, 2);
  if (step_of(reg(R_S3)) == 1) {
    reg(R_A0) = reg(R_S3) + GAME_ACTOR_ANIMATOR;
    reg(R_A1) = 0;
    guest_regs.f[12] = APPROACH_FROM_FRAME;
    KIT_CALL_NOADDR(1, eboot::animation_frame_reached_test);
    if (reg(R_V0) != 0) {
      EM83_HEADING_MOVE(2, R_S3);
      if (get(reg(R_S3), GAME_ACTOR_FORWARD_SPEED) >= APPROACH_LIMIT) set(reg(R_S3), GAME_ACTOR_FORWARD_SPEED, APPROACH_LIMIT);
      KIT_CALL_NOADDR_WITH(3, game_task::actor_turn_toward_target_smoothed, kit::reg(R_S3), 64, 2);
      if (done(reg(R_V0))) {
        set_step(reg(R_S3), 2);
        psp_store_u32(reg(R_S3) + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(reg(R_S3) + GAME_ACTOR_COLLISION_FLAGS) | ARRIVED_BIT);
        if (reg(R_S2) == 0) {
          reg(R_A1) = 0;
        } else if (reg(R_S2) == 2) {
          reg(R_A1) = 1;
        } else {
          reg(R_A1) = (psp_load_u32(reg(R_S3) + GAME_ACTOR_COLLISION_FLAGS) & AREA_BOUND_BIT) != 0 ? 1 : 0;
        }
        reg(R_A0) = reg(R_S3);
        KIT_CALL_NOADDR(4, em83_end_action_stance4);
      }
      if (reg(R_S2) == 0) KIT_CALL_NOADDR_WITH(5, em83_offset_effect_spawn, kit::reg(R_S3), 1);
    }
  } else if (step_of(reg(R_S3)) == 0) {
    set_step(reg(R_S3), 1);
    clear_flag2(reg(R_S3));
    KIT_CALL_NOADDR_WITH(6, em83_set_stance, kit::reg(R_S3), POSTURE_SURFACE, 0);
    KIT_CALL_NOADDR_WITH(7, game_task::actor_set_motion, kit::reg(R_S3), 103, 0, 0);
    KIT_CALL_NOADDR_WITH(8, eboot::actor_clear_velocity_acceleration, kit::reg(R_S3));
    set(reg(R_S3), GAME_ACTOR_FORWARD_SPEED, APPROACH_SPEED);
    set(reg(R_S3), GAME_ACTOR_ACCELERATION + 8, APPROACH_ACCELERATION);
    if (reg(R_S2) == 1) {
      psp_store_u32(reg(R_S3) + GAME_ACTOR_COLLISION_FLAGS, psp_load_u32(reg(R_S3) + GAME_ACTOR_COLLISION_FLAGS) & ~ARRIVED_BIT);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

constexpr kit::frame_layout EM83_TARGET_LEGS_FRAME{96, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
// Legs between the target slots, stepping by STEP (1 or 3, masked to 0..3) and setting the pair
// (2, INDEX) anew at each leg's end until the leg counter +1943 runs out. 96-byte frame: s0 the em83
// block +4, s1 the actor +8, ra +12; the point copies from +16. Numbers N0 .. N9.
#define EM83_TARGET_LEGS(STEP, INDEX)                                                          \
  KIT_FRAME_OPEN(EM83_TARGET_LEGS_FRAME);                                                      \
  kit::reg(R_S1) = kit::reg(R_A0);                                                              \
  kit::reg(R_S0) = kit::add(kit::reg(R_A0), EM83_MONSTER_BLOCK);                                \
  if (step_of(kit::reg(R_S1)) == 0) {                                                           \
    KIT_CALL_NOADDR_WITH(1, em83_set_stance, kit::reg(R_S1), POSTURE_SURFACE, 0);               \
    KIT_CALL_NOADDR_WITH(2, game_task::actor_set_motion, kit::reg(R_S1), 103, 0, 0);            \
    set_step(kit::reg(R_S1), 1);                                                                \
    psp_store_u8(kit::reg(R_S1) + GAME_ACTOR_LAYER_NUMBER, 0);                                  \
    clear_flag2(kit::reg(R_S1));                                                                \
    set(kit::reg(R_S1), GAME_ACTOR_VELOCITY, 0.0f);                                             \
    set(kit::reg(R_S1), GAME_ACTOR_LIFT_A, 0.0f);                                               \
    KIT_CALL_NOADDR_WITH(3, eboot::actor_clear_acceleration, kit::reg(R_S1));                   \
    if (get(kit::reg(R_S1), GAME_ACTOR_FORWARD_SPEED) <= LEG_SPEED) set(kit::reg(R_S1), GAME_ACTOR_FORWARD_SPEED, LEG_SPEED); \
  } else if (step_of(kit::reg(R_S1)) == 1) {                                                    \
    if (!(target_ground_distance(kit::reg(R_S1), kit::reg(R_SP)) <= LEG_NEAR) &&               \
        !count_ran_out(kit::reg(R_S1))) goto heading;                                          \
    {                                                                                           \
      const u32 legs = kit::sub(psp_load_u8(kit::reg(R_S1) + EM83_MONSTER_BYTE_1943), 1) & 0xFF;\
      psp_store_u8(kit::reg(R_S1) + EM83_MONSTER_BYTE_1943, legs);                              \
      if (legs == 0) {                                                                          \
        set_step(kit::reg(R_S1), 2);                                                            \
        KIT_CALL_NOADDR_WITH(4, em83_end_action_stance4, kit::reg(R_S1), 0);                    \
        goto heading;                                                                           \
      }                                                                                         \
    }                                                                                           \
    {                                                                                           \
      const u32 slot = kit::reg(R_S1) + GAME_ACTOR_CURRENT_INDEX;                               \
      psp_store_u16(slot, kit::add(psp_load_u16(slot), STEP) & 0xFFFF);                         \
      psp_store_u16(slot, psp_load_u16(slot) & 3);                                              \
    }                                                                                           \
    KIT_CALL_NOADDR_WITH(5, game_task::actor_copy_slots_1290_to_1284, kit::reg(R_S1),           \
                         kit::reg(R_S1) + GAME_ACTOR_TARGET_POINT);                             \
    psp_store_u32(kit::reg(R_S1) + GAME_ACTOR_STEP_TIMER,                                       \
                  kit::trunc_w(target_ground_distance(kit::reg(R_S1), kit::reg(R_SP)) * LEG_TIME_FACTOR / LEG_SPEED)); \
    KIT_CALL_NOADDR_WITH(6, game_task::actor_change_action_seeded, kit::reg(R_S1), 2, INDEX);   \
  heading:                                                                                      \
    KIT_CALL_NOADDR_WITH(7, game_task::actor_turn_toward_target, kit::reg(R_S1), LEG_TURN_STEP, 0); \
    EM83_HEADING_MOVE(8, R_S1);                                                                 \
    KIT_CALL_NOADDR_WITH(9, em83_offset_effect_spawn, kit::reg(R_S1), 1);                       \
  }                                                                                             \
  KIT_FRAME_RETURN()

// 0x09d20e50 em83_target_legs_action_a: the legs through the slots upwards, the pair (2, 10).
KIT_BODY(em83_target_legs_action_a) {
  KIT_BEGIN(em83_target_legs_action_a);
  EM83_TARGET_LEGS(1, 10);
  KIT_END();
}

// 0x09d210a0 em83_target_legs_action_b: the legs through the slots downwards, the pair (2, 11).
KIT_BODY(em83_target_legs_action_b) {
  KIT_BEGIN(em83_target_legs_action_b);
  EM83_TARGET_LEGS(0xFFFFFFFFu, 11);
  KIT_END();
}

// A circle: motion MOTION, 132 frames at 40.0 turning the yaw by TURN a frame, then the stance-4
// end (0) on the last of them, which still turns and moves.
#define EM83_CIRCLE(MOTION, TURN)                                                          \
  KIT_FRAME_OPEN(S1_FRAME);                                                                \
  kit::reg(R_S1) = kit::reg(R_A0);                                                         \
  kit::reg(R_S0) = kit::add(kit::reg(R_A0), EM83_MONSTER_BLOCK);                                \
  if (step_of(kit::reg(R_S1)) == 0) {                                                      \
    set_step(kit::reg(R_S1), 1);                                                           \
    clear_flag2(kit::reg(R_S1));                                                           \
    KIT_CALL_NOADDR_WITH(1, em83_set_stance, kit::reg(R_S1), POSTURE_SURFACE, 0);          \
    KIT_CALL_NOADDR_WITH(2, game_task::actor_set_motion, kit::reg(R_S1), MOTION, 0, 0);    \
    psp_store_u32(kit::reg(R_S1) + GAME_ACTOR_STEP_TIMER, CIRCLE_FRAMES);                  \
    KIT_CALL_NOADDR_WITH(3, eboot::actor_clear_velocity_acceleration, kit::reg(R_S1));     \
    set(kit::reg(R_S1), GAME_ACTOR_FORWARD_SPEED, CIRCLE_SPEED);                           \
  } else if (step_of(kit::reg(R_S1)) == 1) {                                               \
    if (count_ran_out(kit::reg(R_S1))) {                                                   \
      set_step(kit::reg(R_S1), 2);                                                         \
      KIT_CALL_NOADDR_WITH(4, em83_end_action_stance4, kit::reg(R_S1), 0);                 \
    }                                                                                      \
    psp_store_u32(kit::reg(R_S1) + GAME_ACTOR_YAW,                                         \
                  kit::add(psp_load_u32(kit::reg(R_S1) + GAME_ACTOR_YAW), TURN) & 0xFFFF); \
    EM83_HEADING_MOVE(5, R_S1);                                                            \
  }                                                                                        \
  KIT_FRAME_RETURN()

// 0x09d212f0 em83_circle_action_a: motion 114, turning by +496 a frame.
KIT_BODY(em83_circle_action_a) {
  KIT_BEGIN(em83_circle_action_a);
  EM83_CIRCLE(114, CIRCLE_TURN);
  KIT_END();
}

// 0x09d213f0 em83_circle_action_b: motion 115, turning by -496 a frame.
KIT_BODY(em83_circle_action_b) {
  KIT_BEGIN(em83_circle_action_b);
  EM83_CIRCLE(115, kit::neg(CIRCLE_TURN));
  KIT_END();
}

// 0x09d20d68 em83_turn_in_place_action: the turn with the sunken turn record in stance 4, then the
// change (2, 10, 3), repeated while permitted. 16-byte frame: s0 the actor +8, ra +12.
KIT_BODY(em83_turn_in_place_action) {
  KIT_BEGIN(em83_turn_in_place_action);
  KIT_FRAME_OPEN(::game::em83::steps::handler_frame(16));
  ::kit::reg(R_S0) = ::kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    clear_flag2(reg(R_S0));
    KIT_CALL_NOADDR_WITH(1, em83_set_stance, kit::reg(R_S0), POSTURE_SURFACE, 0);
    KIT_CALL_NOADDR_WITH(2, game_task::actor_turn_with_motion_b, kit::reg(R_S0),
                         EM83_SUNKEN_TURN_RECORD);
  } else if (step_of(reg(R_S0)) == 1) {
    KIT_CALL_NOADDR_WITH(3, game_task::actor_turn_with_motion, kit::reg(R_S0),
                         EM83_SUNKEN_TURN_RECORD);
    if (done(reg(R_V0))) {
      set_step(reg(R_S0), 2);
      MONSTER_CHANGE_ACTION_NOADDR(4, ::kit::reg(R_S0), 2, 10, 3);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    if (may_change(reg(R_S0))) MONSTER_CHANGE_ACTION_NOADDR(5, ::kit::reg(R_S0), 2, 10, 3);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em83
