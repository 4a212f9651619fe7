// The em54 group B actions that move the monster: the curved approaches with a yaw nudge per
// variant, the chain that raises the selector at a frame, the sidestep, the travel at a fixed
// speed, the curve run, the turn in place by a countdown, the single motion and the spin.
// Guest code: only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/em54.h"

#include "game/em54/monster/em54_action_steps.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/em54/em54_monster.h"

namespace game::em54 {

using kit::reg;
using steps::actor;
using steps::layer_ended;
using steps::set_step;
using steps::step_of;

namespace {

constexpr u32 NUDGE_SMALL = 91, NUDGE_LARGE = 227;
constexpr u32 SIDESTEP_TURN = 372;
constexpr f32 SIDESTEP_LENGTH = 50.0f;
constexpr f32 TRAVEL_SPEED = 30.0f, RUN_SPEED = 80.0f;
constexpr u32 BACKWARD_TURN_BONUS = 50;
constexpr u32 QUARTER = 0x4000, THREE_QUARTERS = 0xC000, HALF = 0x8000;
constexpr u32 SPIN_STEP = 1365;

// The yaw nudge of the curved approaches by the variant.
inline void nudge(u32 a, u32 v) {
  const u32 yaw = psp_load_u32(a + GAME_ACTOR_YAW);
  if (v == 1) psp_store_u32(a + GAME_ACTOR_YAW, kit::add(yaw, NUDGE_SMALL));
  else if (v == 2) psp_store_u32(a + GAME_ACTOR_YAW, kit::add(yaw, NUDGE_LARGE));
  else if (v == 3) psp_store_u32(a + GAME_ACTOR_YAW, kit::sub(yaw, NUDGE_SMALL));
  else if (v == 4) psp_store_u32(a + GAME_ACTOR_YAW, kit::sub(yaw, NUDGE_LARGE));
}
inline void lower_distance(u32 a) {
  psp_store_float(a + GAME_ACTOR_APPROACH_LEFT,
                  psp_load_float(a + GAME_ACTOR_APPROACH_LEFT) - psp_load_float(a + GAME_ACTOR_FORWARD_SPEED));
}
inline bool distance_used_up(u32 a) { return psp_load_float(a + GAME_ACTOR_APPROACH_LEFT) <= 0.0f; }
inline void set_velocity(u32 a, f32 x, f32 y, f32 z) {
  psp_store_float(a + GAME_ACTOR_VELOCITY, x);
  psp_store_float(a + GAME_ACTOR_LIFT_A, y);
  psp_store_float(a + GAME_ACTOR_FORWARD_SPEED, z);
}
// The steering of the sidestep: toward T by at most 372 units, on the whole yaw word.
inline void steer(u32 a, u32 t) {
  const u32 yaw = psp_load_u32(a + GAME_ACTOR_YAW);
  const u32 d = kit::sub(t, yaw) & 0xFFFF;
  if (d <= HALF) {
    psp_store_u32(a + GAME_ACTOR_YAW, kit::add(yaw, d < SIDESTEP_TURN ? d : SIDESTEP_TURN));
  } else {
    psp_store_u32(a + GAME_ACTOR_YAW, d > 0x10000 - SIDESTEP_TURN ? kit::add(yaw, d) : kit::sub(yaw, SIDESTEP_TURN));
  }
}

}  // namespace

// The move along HEADING, then the travel distance +1900 lowered by the forward speed.
#define EM54_TRAVEL(N, HEADING) \
  EM54_MOVE_ALONG(N, HEADING);  \
  lower_distance(actor())

// A curved approach F: motions M1, M2 (after code 1000 + M1) and M3 (after 1000 + M2) while the
// approach step runs, the variant's nudge first unless GATED (none in the first frames of M1),
// own objects 8 at SPAWN_FRAME of M1, motion 24 once the approach step returns 1, the end with
// layer 1.
#define EM54_CURVED_APPROACH(F, M1, M2, M3, SPAWN_FRAME, GATED)                                 \
  KIT_BODY(F) {                                                                                 \
    KIT_BEGIN(F);                                                                               \
    KIT_FRAME_OPEN(::game::em54::steps::VARIANT_FRAME);                                         \
    kit::reg(R_S0) = kit::reg(R_A0);                                                            \
    kit::reg(R_S1) = kit::reg(R_A1);                                                            \
    if (step_of(actor()) == 0) {                                                                \
      steps::start(actor(), 0);                                                                 \
      KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, EM54_ACTOR(), M1, 0, 0);     \
    } else if (step_of(actor()) == 1) {                                                         \
      reg(R_V0) = 1;                                                                            \
      if ((GATED) && steps::motion_is(actor(), M1)) {                                           \
        EM54_FRAME_REACHED(2, 10.0f);                                                           \
      }                                                                                         \
      if (reg(R_V0) != 0) nudge(actor(), steps::variant());                                     \
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_approach_step, EM54_ACTOR(),             \
                           ::game::em54::steps::APPROACH_TURN, 0);                              \
      if (steps::low_byte_is_1(reg(R_V0))) {                                                    \
        set_step(actor(), 2);                                                                   \
        KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_set_motion, EM54_ACTOR(), 24, 0, 0);   \
        goto curved_done;                                                                       \
      }                                                                                         \
      if (steps::motion_is(actor(), M1)) {                                                      \
        EM54_FRAME_CROSSED(5, SPAWN_FRAME);                                                     \
        if (reg(R_V0) != 0) {                                                                   \
          KIT_CALL_NOADDR_WITH(6, em54_spawn_own_objects, EM54_ACTOR(), 8);                     \
        }                                                                                       \
      }                                                                                         \
      if (layer_ended(actor(), 0)) {                                                            \
        if (steps::motion_is(actor(), M1)) {                                                    \
          KIT_CALL_NOADDR_WITH(7, ::game::game_task::actor_set_motion, EM54_ACTOR(), M2, 0, 0); \
        } else if (steps::motion_is(actor(), M2)) {                                             \
          KIT_CALL_NOADDR_WITH(8, ::game::game_task::actor_set_motion, EM54_ACTOR(), M3, 0, 0); \
        }                                                                                       \
      }                                                                                         \
    } else if (step_of(actor()) == 2) {                                                         \
      if (layer_ended(actor(), 1)) {                                                            \
        EM54_END(9);                                                                            \
      }                                                                                         \
    }                                                                                           \
  curved_done:                                                                                  \
    KIT_FRAME_CLOSE();                                                                          \
    KIT_RETURN();                                                                               \
    KIT_END();                                                                                  \
  }

// 0x09d22e78 em54_act_b08: a0 the actor, a1 the variant (0 to 4). Motions 21, 22, 23 during the
// approach, nudged on every call.
EM54_CURVED_APPROACH(em54_act_b08, 21, 22, 23, 12.0f, false)
// 0x09d23390 em54_act_b13: a0 the actor, a1 the variant. Motions 77, 78, 79 during the approach,
// not nudged before frame 10 of motion 77.
EM54_CURVED_APPROACH(em54_act_b13, 77, 78, 79, 50.0f, true)

// 0x09d235a8 em54_act_b19: a0 the actor. Motion 30 first after motion 1, then motion 10, the
// selector 1 from its frame 48, the end with layer 0.
KIT_BODY(em54_act_b19) {
  KIT_BEGIN(em54_act_b19);
  KIT_FRAME_OPEN(::game::em54::steps::HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    steps::start(actor(), 0);
    if (steps::motion_is(actor(), 1)) {
      KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, EM54_ACTOR(), 30, 0, 0);
    } else {
      set_step(actor(), 2);
      KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, EM54_ACTOR(), 10, 0, 0);
    }
  EM54_CHAIN_STEP(1, 0, 3, 10)
  } else if (step_of(actor()) == 2) {
    EM54_FRAME_REACHED(4, 48.0f);
    if (reg(R_V0) != 0) {
      set_step(actor(), 3);
      steps::set_selector(actor(), 1);
    }
  EM54_END_STEP(3, 0, 5)
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

namespace {

// The sidestep's frame: its heading matrix (four 16-byte columns), the angle triple and its
// radians, the offset vector, then s0, s1 and ra.
constexpr u32 SIDESTEP_FRAME = 128, SIDESTEP_MATRIX = 0, SIDESTEP_ANGLES = 64, SIDESTEP_RADIANS = 80,
              SIDESTEP_OFFSET = 96, SIDESTEP_S0 = 112, SIDESTEP_S1 = 116, SIDESTEP_RA = 124;

}  // namespace

// 0x09d236e8 em54_act_b20: a0 the actor, a1 the variant (0: to the right with motion 19, else
// to the left with motion 20). 50 units a call along the actor's X axis during frames 0 to 88,
// steering the yaw by at most 372 toward a quarter turn from the bearing of the target point;
// the end with layer 0, followed by (0, 2).
constexpr kit::frame_layout EM54_ACT_B20_FRAME{
    SIDESTEP_FRAME, {{R_RA, SIDESTEP_RA}, {R_S0, SIDESTEP_S0}, {R_S1, SIDESTEP_S1}}};
KIT_BODY(em54_act_b20) {
  KIT_BEGIN(em54_act_b20);
  KIT_FRAME_OPEN(EM54_ACT_B20_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    steps::clear_starting_bit(actor());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, EM54_ACTOR(),
                         steps::variant() == 0 ? 19 : 20, 0, 0);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_velocity_acceleration, EM54_ACTOR());
    steps::set_selector(actor(), 1);
  } else if (step_of(actor()) == 1) {
    EM54_FRAME_REACHED(3, 0.0f);
    if (reg(R_V0) != 0) {
      EM54_FRAME_REACHED(4, 88.0f);
      if (reg(R_V0) == 0) {
        EM54_HEADING_MATRIX(5, psp_load_u32(actor() + GAME_ACTOR_YAW), SIDESTEP_ANGLES, SIDESTEP_RADIANS, SIDESTEP_MATRIX);
        // The offset (s x 50, 0, 0) through the 3 x 3 product with the heading matrix.
        psp_store_float(reg(R_SP) + SIDESTEP_OFFSET, steps::variant() == 0 ? SIDESTEP_LENGTH : -SIDESTEP_LENGTH);
        psp_store_float(reg(R_SP) + SIDESTEP_OFFSET + 4, 0.0f);
        psp_store_float(reg(R_SP) + SIDESTEP_OFFSET + 8, 0.0f);
        psp_store_float(reg(R_SP) + SIDESTEP_OFFSET + 12, 0.0f);
        steps::heading_product(reg(R_SP) + SIDESTEP_MATRIX, reg(R_SP) + SIDESTEP_OFFSET);
        psp_store_float(actor() + GAME_ACTOR_POSITION,
                        psp_load_float(actor() + GAME_ACTOR_POSITION) + psp_load_float(reg(R_SP) + SIDESTEP_OFFSET));
        psp_store_float(actor() + GAME_ACTOR_POSITION_Z,
                        psp_load_float(actor() + GAME_ACTOR_POSITION_Z) + psp_load_float(reg(R_SP) + SIDESTEP_OFFSET + 8));
        KIT_CALL_NOADDR_WITH(10, ::game::game_task::yaw_between_points, EM54_ACTOR(),
                             ::kit::add(EM54_ACTOR(), GAME_ACTOR_POSITION),
                             ::kit::add(EM54_ACTOR(), GAME_ACTOR_TARGET_POINT));
        steer(actor(), kit::add(reg(R_V0) & 0xFFFF, steps::variant() == 0 ? THREE_QUARTERS : QUARTER) & 0xFFFF);
      }
    }
    if (layer_ended(actor(), 0)) {
      EM54_END(11);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09d23980 em54_act_b22: a0 the actor, a1 the variant (1: backward). Motion 11 and travel at
// 30.0 along the yaw (or against it) until the distance +1900 is used up, turning toward the
// target while +1591 is set; the end with layer 0.
KIT_BODY(em54_act_b22) {
  KIT_BEGIN(em54_act_b22);
  KIT_FRAME_OPEN(::game::em54::steps::VARIANT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    steps::clear_starting_bit(actor());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, EM54_ACTOR(), 11, 0, 0);
    steps::set_selector(actor(), 1);
    set_velocity(actor(), 0.0f, 0.0f, TRAVEL_SPEED);
    KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_acceleration, EM54_ACTOR());
    if (steps::variant() == 1) psp_store_u8(actor() + GAME_ACTOR_TURN_STATE, BACKWARD_TURN_BONUS);
  } else if (step_of(actor()) == 1) {
    EM54_TRAVEL(3, steps::variant() == 1 ? kit::add(psp_load_u32(actor() + GAME_ACTOR_YAW), HALF) & 0xFFFF
                                         : psp_load_u32(actor() + GAME_ACTOR_YAW));
    if (psp_load_u8(actor() + GAME_ACTOR_APPROACH) != 0) {
      KIT_CALL_NOADDR_WITH(4, ::game::game_task::actor_turn_toward_target, EM54_ACTOR(),
                           steps::APPROACH_TURN, steps::variant() == 1 ? 4 : 0);
    }
    if (distance_used_up(actor())) set_step(actor(), 2);
  EM54_END_STEP(2, 0, 5)
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d23af0 em54_act_b23: a0 the actor. Motion 13 on curve set 1 (own objects 9 and 26 at its
// frame 58); with distance left, motion 12 at 80.0 until the approach step returns 1; then
// motion 14 on curve set 2 to the end of layer 0.
KIT_BODY(em54_act_b23) {
  KIT_BEGIN(em54_act_b23);
  KIT_FRAME_OPEN(::game::em54::steps::HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    steps::clear_starting_bit(actor());
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, EM54_ACTOR(), 13, 0, 0);
    KIT_CALL_NOADDR_WITH(2, em54_move_curves_start, EM54_ACTOR(), 1);
    steps::set_selector(actor(), 1);
  } else if (step_of(actor()) == 1) {
    KIT_CALL_NOADDR_WITH(3, em54_move_curves_step, EM54_ACTOR());
    lower_distance(actor());
    if (steps::motion_is(actor(), 13)) {
      EM54_FRAME_CROSSED(4, 58.0f);
      if (reg(R_V0) != 0) {
        KIT_CALL_NOADDR_WITH(5, em54_spawn_own_objects, EM54_ACTOR(), 9);
        KIT_CALL_NOADDR_WITH(6, em54_spawn_own_objects, EM54_ACTOR(), 26);
      }
    }
    if (layer_ended(actor(), 0)) {
      if (distance_used_up(actor())) {
        set_step(actor(), step_of(actor()) + 2);
        KIT_CALL_NOADDR_WITH(7, ::game::game_task::actor_set_motion, EM54_ACTOR(), 14, 0, 0);
        KIT_CALL_NOADDR_WITH(8, em54_move_curves_start, EM54_ACTOR(), 2);
      } else {
        set_step(actor(), 2);
        set_velocity(actor(), 0.0f, 0.0f, RUN_SPEED);
        KIT_CALL_NOADDR_WITH(9, eboot::actor_clear_acceleration, EM54_ACTOR());
        KIT_CALL_NOADDR_WITH(10, ::game::game_task::actor_set_motion, EM54_ACTOR(), 12, 0, 0);
      }
    }
  } else if (step_of(actor()) == 2) {
    EM54_TRAVEL(11, psp_load_u32(actor() + GAME_ACTOR_YAW));
    KIT_CALL_NOADDR_WITH(12, ::game::game_task::actor_approach_step, EM54_ACTOR(),
                         ::game::em54::steps::APPROACH_TURN, 0);
    if (steps::low_byte_is_1(reg(R_V0))) {
      set_step(actor(), 3);
      KIT_CALL_NOADDR_WITH(13, ::game::game_task::actor_set_motion, EM54_ACTOR(), 14, 0, 0);
      KIT_CALL_NOADDR_WITH(14, em54_move_curves_start, EM54_ACTOR(), 2);
    }
  } else if (step_of(actor()) == 3) {
    KIT_CALL_NOADDR_WITH(15, em54_move_curves_step, EM54_ACTOR());
    if (layer_ended(actor(), 0)) {
      EM54_END(16);
    }
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d23d30 em54_act_b24: a0 the actor. A turn in place toward the target point, the signed
// difference (+1988) over the countdown +1044 per call (motion 11 and 31 calls up to a quarter
// turn, else motion 18 and 27), held while the gate byte is set; the end with layer 0.
KIT_BODY(em54_act_b24) {
  KIT_BEGIN(em54_act_b24);
  KIT_FRAME_OPEN(::game::em54::steps::HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    steps::start(actor(), 1);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::yaw_between_points, EM54_ACTOR(),
                         ::kit::add(EM54_ACTOR(), GAME_ACTOR_POSITION),
                         ::kit::add(EM54_ACTOR(), GAME_ACTOR_TARGET_POINT));
    psp_store_u16(actor() + GAME_ACTOR_TURN_TARGET, reg(R_V0));
    psp_store_u32(actor() + EM54_MONSTER_TURN_STEP,
                  kit::sub(psp_load_u16(actor() + GAME_ACTOR_TURN_TARGET), psp_load_u32(actor() + GAME_ACTOR_YAW)) & 0xFFFF);
    if (psp_load_u32(actor() + EM54_MONSTER_TURN_STEP) <= QUARTER ||
        psp_load_u32(actor() + EM54_MONSTER_TURN_STEP) >= THREE_QUARTERS) {
      KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, EM54_ACTOR(), 11, 0, 0);
      psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, 31);
    } else {
      KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, EM54_ACTOR(), 18, 0, 0);
      psp_store_u32(actor() + GAME_ACTOR_STEP_TIMER, 27);
    }
    if (psp_load_u32(actor() + EM54_MONSTER_TURN_STEP) >= HALF) {
      psp_store_u32(actor() + EM54_MONSTER_TURN_STEP, kit::sub(psp_load_u32(actor() + EM54_MONSTER_TURN_STEP), 0x10000));
    }
  } else if (step_of(actor()) == 1) {
    if (psp_load_u8(actor() + GAME_ACTOR_ANIMATION_GATE) == 0) {
      kit::div(psp_load_u32(actor() + EM54_MONSTER_TURN_STEP), psp_load_u32(actor() + GAME_ACTOR_STEP_TIMER));
      const u32 q = guest_regs.lo;
      const u32 heading = psp_load_u16(actor() + GAME_ACTOR_TURN_TARGET);
      const u32 rest = kit::add(kit::sub(heading, psp_load_u32(actor() + GAME_ACTOR_YAW)) & 0xFFFF, q) & 0xFFFF;
      if (kit::slt(rest, kit::add(q, q)) != 0) {
        psp_store_u32(actor() + GAME_ACTOR_YAW, heading);
      } else {
        psp_store_u32(actor() + GAME_ACTOR_YAW, kit::add(psp_load_u32(actor() + GAME_ACTOR_YAW), q) & 0xFFFF);
      }
    }
    if (layer_ended(actor(), 0)) {
      EM54_END(4);
    }
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d23eb0 em54_act_b25: a0 the actor, a1 the variant. Motion 17 with the selector 1 until its
// frame 70, then the end with layer 0 (variant 0) or at frame 146 (variant 1).
KIT_BODY(em54_act_b25) {
  KIT_BEGIN(em54_act_b25);
  KIT_FRAME_OPEN(::game::em54::steps::VARIANT_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  kit::reg(R_S1) = kit::reg(R_A1);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    steps::clear_starting_bit(actor());
    steps::set_selector(actor(), 1);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, EM54_ACTOR(), 17, 0, 0);
  } else if (step_of(actor()) == 1) {
    EM54_FRAME_REACHED(2, 70.0f);
    if (reg(R_V0) != 0) {
      set_step(actor(), 2);
      steps::set_selector(actor(), 0);
    }
  } else if (step_of(actor()) == 2) {
    if (steps::variant() == 0) {
      if (layer_ended(actor(), 0)) {
        EM54_END(3);
      }
    } else {
      EM54_FRAME_REACHED(4, 146.0f);
      if (reg(R_V0) != 0) {
        EM54_END(5);
      }
    }
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

// 0x09d23fc8 em54_act_b26: a0 the actor. Motion 18, turning by -1,365 a call between its frames 6
// and 54; the end with layer 0.
KIT_BODY(em54_act_b26) {
  KIT_BEGIN(em54_act_b26);
  KIT_FRAME_OPEN(::game::em54::steps::HANDLER_FRAME);
  kit::reg(R_S0) = kit::reg(R_A0);
  if (step_of(actor()) == 0) {
    set_step(actor(), 1);
    KIT_CALL_NOADDR_WITH(1, ::game::game_task::actor_set_motion, EM54_ACTOR(), 18, 0, 0);
    steps::clear_starting_bit(actor());
    steps::set_selector(actor(), 1);
  } else if (step_of(actor()) == 1) {
    EM54_BETWEEN_FRAMES(2, 6.0f, 54.0f, EM54_TURN_BY(kit::neg(SPIN_STEP)));
    if (layer_ended(actor(), 0)) {
      EM54_END(4);
    }
  }
  KIT_FRAME_CLOSE();
  KIT_RETURN();
  KIT_END();
}

}  // namespace game::em54
