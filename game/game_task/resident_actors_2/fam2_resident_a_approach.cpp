// ResidentActorA's actions toward its target point: steering that re-aims every frame, approaches
// on a heading fixed at the start, slow timed turns, the turn to face the point and the
// three-motion approach. Each ends through the class's common action end. Main thread only.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"

#include "game/game_task/actor_targets/actor_steps.h"
#include "game_records/eboot/task_object.h"
#include "game_records/eboot/globals.h"
#include "game_records/game_task/resident_actor_p.h"

namespace game::game_task {
namespace {

using action_step::count_down;
using action_step::motion_over;
using action_step::set_step;
using action_step::step_of;

constexpr f32 NEAR_DISTANCE = 100.0f;
constexpr f32 NEAR_GROUND_DISTANCE = 200.0f;
constexpr u32 FAST_TURN = 2048, SLOW_TURN = 256;
constexpr u32 PEER_TYPE_HELD = 2;
constexpr u32 TURNING = 0x20000;      // actor flag while the turn to face runs
constexpr f32 TRAVEL_FRAME = 46.0f;
constexpr u32 SPAWN_SUB_KIND = 4;

f32 distance_to_target(u32 actor, bool flat) {
  const f32 dx = psp_load_float(actor + GAME_ACTOR_POSITION) - psp_load_float(actor + GAME_ACTOR_TARGET_POINT);
  const f32 dy = flat ? 0.0f
                      : psp_load_float(actor + GAME_ACTOR_POSITION_Y) -
                            psp_load_float(actor + GAME_ACTOR_TARGET_Y);
  const f32 dz = psp_load_float(actor + GAME_ACTOR_POSITION_Z) - psp_load_float(actor + GAME_ACTOR_TARGET_POINT + 8);
  return vec::vsqrt(dx * dx + dy * dy + dz * dz);
}
// The yaw moved toward the turn goal by at most LIMIT the shorter way, written back unreduced;
// the amount turned.
u32 bounded_turn(u32 actor, u32 limit) {
  const u32 yaw = psp_load_u32(actor + GAME_ACTOR_YAW);
  const u32 diff = kit::sub(psp_load_u32(actor + GAME_ACTOR_TURN_GOAL), yaw) & 0xFFFF;
  if (diff < HALF_TURN) {
    const u32 amount = diff < limit ? diff : limit;
    psp_store_u32(actor + GAME_ACTOR_YAW, kit::add(yaw, amount));
    return amount;
  }
  const u32 back = kit::sub(0x10000, diff);
  const u32 amount = back < limit ? back : limit;
  psp_store_u32(actor + GAME_ACTOR_YAW, kit::sub(yaw, amount));
  return amount;
}
// The peer test of the steering: with the spawn hold set, a held peer record whose object has
// life state 0.
bool peer_done(u32 actor) {
  if (psp_load_u8(actor + GAME_ACTOR_SPAWN_HOLD) == 0) return false;
  if (psp_load_u8(psp_load_u32(actor + GAME_ACTOR_PEER_RECORD) + TASK_OBJECT_CLASS_CODE) != PEER_TYPE_HELD) return false;
  return psp_load_u8(psp_load_u32(actor + GAME_ACTOR_PEER_OBJECT) + GAME_ACTOR_CATEGORY) == 0;
}

}  // namespace

// The turn goal from the yaw toward POINT (an offset of the actor in s0), low 16 bits (call n).
#define RESAP_AIM(n, POINT)                                                        \
  do {                                                                             \
    kit::reg(R_A0) = kit::reg(R_S0);                                               \
    kit::reg(R_A1) = kit::add(kit::reg(R_S0), GAME_ACTOR_POSITION);                \
    kit::reg(R_A2) = kit::add(kit::reg(R_S0), POINT);                              \
    KIT_CALL_NOADDR(n, yaw_between_points);                                        \
    psp_store_u32(kit::reg(R_S0) + GAME_ACTOR_TURN_GOAL, kit::reg(R_V0) & 0xFFFF); \
  } while (0)

// The steering toward the target point: step 0 (timer, motion, AIM the first goal, SPAWN the task
// object) and step 1 (the end when near, by the peer test when PEER, or when the timer runs out;
// else re-aim, turn by up to 2048 and shorten the timer when the player is away).
#define RESAP_STEER(F, MOTION, TIMER, COUNTDOWN, AIM, SPAWN, PEER)                          \
  KIT_BODY(F) {                                                                             \
    KIT_BEGIN(F);                                                                           \
    KIT_FRAME_OPEN(STEP_FRAME_LAYOUT); kit::reg(R_S0) = kit::reg(R_A0);                     \
    if (step_of(kit::reg(R_S0)) == 0) {                                                     \
      set_step(kit::reg(R_S0), 1);                                                          \
      psp_store_u32(kit::reg(R_S0) + GAME_ACTOR_STEP_TIMER, TIMER);                         \
      if (COUNTDOWN) psp_store_u16(kit::reg(R_S0) + RESIDENT_ACTOR_P_STEP_COUNTDOWN, 138); \
      KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), MOTION, 0, 0);              \
      if (AIM) RESAP_AIM(2, GAME_ACTOR_TARGET_POINT);                                       \
      if (SPAWN) {                                                                          \
        kit::reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);                             \
        kit::reg(R_A1) = kit::reg(R_S0);                                                    \
        kit::reg(R_A2) = SPAWN_SUB_KIND;                                                    \
        KIT_CALL_NOADDR(3, spawn_task_object_05);                                           \
      }                                                                                     \
    } else if (step_of(kit::reg(R_S0)) == 1) {                                              \
      if (distance_to_target(kit::reg(R_S0), false) < NEAR_DISTANCE ||                      \
          ((PEER) && peer_done(kit::reg(R_S0))) || !count_down(kit::reg(R_S0))) {           \
        KIT_CALL_NOADDR_WITH(4, resident_a_end_action, kit::reg(R_S0));                     \
      } else {                                                                              \
        RESAP_AIM(5, GAME_ACTOR_TARGET_POINT);                                              \
        bounded_turn(kit::reg(R_S0), FAST_TURN);                                            \
        KIT_CALL_NOADDR_WITH(6, resident_a_shorten_timer_if_player_away, kit::reg(R_S0));   \
      }                                                                                     \
    }                                                                                       \
    KIT_FRAME_CLOSE();                                                                      \
    KIT_RETURN();                                                                           \
    KIT_END();                                                                              \
  }

// 0x09af55d8 resident_a_steer_to_point_motion16_spawn: a0 = actor. Motion 16 for 140 frames, aimed
// at once, with task object 5 of sub-kind 4.
RESAP_STEER(resident_a_steer_to_point_motion16_spawn, 16, 140, false, true, true, true)

// 0x09af5c40 resident_a_steer_to_point_motion16: a0 = actor. Motion 16 for 100 frames, aimed at once.
RESAP_STEER(resident_a_steer_to_point_motion16, 16, 100, false, true, false, true)

// 0x09af51c8 resident_a_steer_to_point_motion12: a0 = actor. Motion 12 for 300 frames; the
// first aim on the first frame of step 1.
RESAP_STEER(resident_a_steer_to_point_motion12, 12, 300, true, false, false, false)

// The approach on the heading of its first frame: step 0 (TIMED: 300 frames; motion; the goal),
// step 1 (the end when near or when the timer runs out, else the turn by up to 2048).
#define RESAP_HEAD(F, MOTION, TIMED)                                                                  \
  KIT_BODY(F) {                                                                                       \
    KIT_BEGIN(F);                                                                                     \
    KIT_FRAME_OPEN(STEP_FRAME_LAYOUT); kit::reg(R_S0) = kit::reg(R_A0);                               \
    if (step_of(kit::reg(R_S0)) == 0) {                                                               \
      set_step(kit::reg(R_S0), 1);                                                                    \
      if (TIMED) psp_store_u32(kit::reg(R_S0) + GAME_ACTOR_STEP_TIMER, 300);                          \
      KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), MOTION, 0, 0);                        \
      RESAP_AIM(2, GAME_ACTOR_TARGET_POINT);                                                          \
    } else if (step_of(kit::reg(R_S0)) == 1) {                                                        \
      if (distance_to_target(kit::reg(R_S0), false) < NEAR_DISTANCE || !count_down(kit::reg(R_S0))) { \
        KIT_CALL_NOADDR_WITH(3, resident_a_end_action, kit::reg(R_S0));                               \
      } else {                                                                                        \
        bounded_turn(kit::reg(R_S0), FAST_TURN);                                                      \
      }                                                                                               \
    }                                                                                                 \
    KIT_FRAME_CLOSE();                                                                                \
    KIT_RETURN();                                                                                     \
    KIT_END();                                                                                        \
  }

// 0x09af5498 resident_a_head_to_point_motion11_untimed: a0 = actor; the timer as it was entered.
RESAP_HEAD(resident_a_head_to_point_motion11_untimed, 11, false)
// 0x09af5890 resident_a_head_to_point_motion12: a0 = actor.
RESAP_HEAD(resident_a_head_to_point_motion12, 12, true)
// 0x09af59d8 resident_a_head_to_point_motion15: a0 = actor.
RESAP_HEAD(resident_a_head_to_point_motion15, 15, true)
// 0x09af5ef0 resident_a_head_to_point_motion11: a0 = actor.
RESAP_HEAD(resident_a_head_to_point_motion11, 11, true)

// The slow turn of up to 256 a frame for a time (RANDOM: 120 plus up to 127, else 120); the
// timer held at 0 once out, the end then only with the controlled byte set; ANCHOR re-aims at the
// anchor point every frame.
#define RESAP_SLOW(F, MOTION, RANDOM, ANCHOR)                                                                        \
  KIT_BODY(F) {                                                                                                      \
    KIT_BEGIN(F);                                                                                                    \
    KIT_FRAME_OPEN(STEP_FRAME_LAYOUT); kit::reg(R_S0) = kit::reg(R_A0);                                              \
    if (step_of(kit::reg(R_S0)) == 0) {                                                                              \
      set_step(kit::reg(R_S0), 1);                                                                                   \
      psp_store_u32(kit::reg(R_S0) + GAME_ACTOR_STEP_TIMER,                                                          \
                    (RANDOM) ? kit::add(120, psp_load_u16(kit::reg(R_S0) + GAME_ACTOR_ACTION_SEED) & 0x7F) : 120);   \
      KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), MOTION, 0, 0);                                       \
    } else if (step_of(kit::reg(R_S0)) == 1) {                                                                       \
      const u32 timer_at = kit::reg(R_S0) + GAME_ACTOR_STEP_TIMER;                                                   \
      if (kit::as_signed(psp_load_u32(timer_at)) > 0) psp_store_u32(timer_at, kit::sub(psp_load_u32(timer_at), 1));  \
      if (psp_load_u8(kit::reg(R_S0) + GAME_ACTOR_CONTROLLED) != 0 && kit::as_signed(psp_load_u32(timer_at)) <= 0) { \
        KIT_CALL_NOADDR_WITH(2, resident_a_end_action, kit::reg(R_S0));                                              \
      } else {                                                                                                       \
        if (ANCHOR) {                                                                                                \
          RESAP_AIM(3, RESIDENT_ACTOR_P_ANCHOR_POINT);                                                              \
        } else {                                                                                                     \
          psp_store_u32(kit::reg(R_S0) + GAME_ACTOR_TURN_GOAL,                                                       \
                        psp_load_u32(kit::reg(R_S0) + GAME_ACTOR_TURN_GOAL) & 0xFFFF);                               \
        }                                                                                                            \
        bounded_turn(kit::reg(R_S0), SLOW_TURN);                                                                     \
      }                                                                                                              \
    }                                                                                                                \
    KIT_FRAME_CLOSE();                                                                                               \
    KIT_RETURN();                                                                                                    \
    KIT_END();                                                                                                       \
  }

// 0x09af5b20 resident_a_slow_turn_random_time: a0 = actor. Motion 11, 120 to 247 frames.
RESAP_SLOW(resident_a_slow_turn_random_time, 11, true, false)
// 0x09af5dd8 resident_a_slow_turn_fixed_time: a0 = actor. Motion 15, 120 frames.
RESAP_SLOW(resident_a_slow_turn_fixed_time, 15, false, false)
// 0x09af6038 resident_a_slow_turn_to_anchor: a0 = actor. Motion 11, 120 to 247 frames, toward the anchor.
RESAP_SLOW(resident_a_slow_turn_to_anchor, 11, true, true)

// 0x09af5788 resident_a_turn_to_face_point: a0 = actor. Motion 11 and the turning flag, then
// turns of up to 2048 until one falls short (the actor faces the point).
KIT_BODY(resident_a_turn_to_face_point) {
  KIT_BEGIN(resident_a_turn_to_face_point);
  KIT_FRAME_OPEN(STEP_FRAME_LAYOUT);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    RESAP_AIM(1, GAME_ACTOR_TARGET_POINT);
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, kit::reg(R_S0), 11, 0, 0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = TURNING;
    KIT_CALL_NOADDR(3, eboot::actor_flags_set);
  } else if (step_of(reg(R_S0)) == 1) {
    if (bounded_turn(reg(R_S0), FAST_TURN) < FAST_TURN) {
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = TURNING;
      KIT_CALL_NOADDR(4, eboot::actor_flags_clear);
      KIT_CALL_NOADDR_WITH(5, resident_a_end_action, kit::reg(R_S0));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09af5320 resident_a_three_motion_approach: a0 = actor. Motion 33 to its frame 46, motion 14
// until within 200 of the point on the ground or 300 frames, then motion 34 to its end.
KIT_BODY(resident_a_three_motion_approach) {
  KIT_BEGIN(resident_a_three_motion_approach);
  KIT_FRAME_OPEN(STEP_FRAME_LAYOUT);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, kit::reg(R_S0), 33, 0, 0);
  } else if (step_of(reg(R_S0)) == 1) {
    reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);
    reg(R_A1) = 0;
    guest_regs.f[12] = TRAVEL_FRAME;
    KIT_CALL_NOADDR(2, eboot::animation_frame_window_test);
    if (reg(R_V0) != 0) {
      set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(3, actor_set_motion, kit::reg(R_S0), 14, 0, 0);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 300);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    KIT_CALL_NOADDR_WITH(4, resident_a_shorten_timer_if_player_away, kit::reg(R_S0));
    if (distance_to_target(reg(R_S0), true) <= NEAR_GROUND_DISTANCE || !count_down(reg(R_S0))) {
      set_step(reg(R_S0), 3);
      KIT_CALL_NOADDR_WITH(5, actor_set_motion, kit::reg(R_S0), 34, 0, 0);
    }
  } else if (step_of(reg(R_S0)) == 3) {
    if (motion_over(reg(R_S0))) KIT_CALL_NOADDR_WITH(6, resident_a_end_action, kit::reg(R_S0));
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
