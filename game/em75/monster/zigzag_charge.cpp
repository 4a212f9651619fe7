// The em75 zigzag charge: a turn toward the target point, then legs of a run motion with the
// facing and the direction of travel swung at frame 12 of each leg, first to one side and on the
// later legs twice as far to the other, the legs left counted in the work record; between legs it
// hands the actor to a follow-up action of group 3, after the last one it stops with the finish or
// hands over to (1, 38). Guest code: only with the CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/em75.h"

#include "game/em75/monster/step_forms.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/em75/em75_monster.h"
#include "game_records/em75/globals.h"

namespace game::em75 {

using kit::reg;
using steps::set_step;
using steps::step_of;

namespace {

// The charge's frame: s0 the actor, s1 a1 (the start mode), s2 a2 (the tuning set), s3 a3 (the
// ending), s4 t0 (the entry bits), ra +28.
constexpr u32 FRAME = 32, RA_SLOT = 28;
constexpr u32 HANDOVER_GROUP = 1, HANDOVER_INDEX = 38, FOLLOW_GROUP = 3;
constexpr u32 STOPPING = 20, HANDING_OVER = 30;
constexpr u32 TURN_RATE = 512, TURN_MODE = 2;

u32 side(u32 actor) { return psp_load_u8(actor + EM75_MONSTER_TURN_SIDE); }
void set_side(u32 actor, u32 s) { psp_store_u8(actor + EM75_MONSTER_TURN_SIDE, s); }
u32 set_of(u32 tuning) { return tuning != 0 ? 1 : 0; }
f32 leg_speed(u32 tuning) { return psp_load_float(EM75_CHARGE_SPEEDS + 4 * set_of(tuning)); }
u32 facing_swing(u32 tuning) { return psp_load_u16(EM75_CHARGE_SWINGS + 4 * set_of(tuning)); }
u32 travel_swing(u32 tuning) { return psp_load_u16(EM75_CHARGE_SWINGS + 4 * set_of(tuning) + 2); }
u32 legs_left(u32 actor) { return kit::sext8(psp_load_u8(actor + EM75_MONSTER_GROUP3_VARIANT)); }
u32 travel_word(u32 actor) { return actor + EM75_MONSTER_MOVE_ANGLES + 4; }
bool gated(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_ANIMATION_GATE) != 0; }

// The swing by k (1 or 2): the facing by k x its swing and the travel by k x its swing, each cut to
// 16 bits, added (ADD) or subtracted as whole words.
void swing(u32 actor, u32 tuning, u32 k, bool add) {
  const u32 f = kit::mul(facing_swing(tuning), k) & 0xFFFF;
  const u32 t = kit::mul(travel_swing(tuning), k) & 0xFFFF;
  const u32 yaw = psp_load_u32(actor + GAME_ACTOR_YAW), travel = psp_load_u32(travel_word(actor));
  psp_store_u32(actor + GAME_ACTOR_YAW, add ? kit::add(yaw, f) : kit::sub(yaw, f));
  psp_store_u32(travel_word(actor), add ? kit::add(travel, t) : kit::sub(travel, t));
}
// The run's angles: (0, the yaw, 0).
void aim_run(u32 actor) {
  psp_store_u32(actor + EM75_MONSTER_MOVE_ANGLES, 0);
  psp_store_u32(travel_word(actor), psp_load_u32(actor + GAME_ACTOR_YAW));
  psp_store_u32(actor + EM75_MONSTER_MOVE_ANGLES + 8, 0);
}
// The leg's end: the next step, on the ground, one leg fewer.
void leg_end(u32 actor) {
  steps::next_step(actor);
  steps::ground(actor);
  psp_store_u8(actor + EM75_MONSTER_GROUP3_VARIANT, kit::sub(psp_load_u8(actor + EM75_MONSTER_GROUP3_VARIANT), 1) & 0xFF);
}
// The follow-up number of hand-over step 31 to 36.
u32 follow_up(u32 step, u32 tuning, u32 ending) {
  const u32 n = kit::add(84, kit::sub(step, 31));
  if (ending != 0) return kit::add(n, 12);
  if (tuning != 0) return kit::add(n, 6);
  return n;
}
u32 by_side(u32 actor, u32 side0, u32 side1) { return side(actor) == 0 ? side0 : side1; }

}  // namespace

// The run's speed: velocity cleared, then the leg speed of the tuning set.
#define EM75_RUN_SPEED(N)                                                                    \
  KIT_CALL_NOADDR_WITH(N, eboot::actor_clear_velocity_acceleration, ::kit::reg(R_S0));       \
  psp_store_float(reg(R_S0) + GAME_ACTOR_FORWARD_SPEED, leg_speed(reg(R_S2)))
// The start of a run: the angles, the velocity cleared and the leg speed.
#define EM75_START_RUN(N) \
  aim_run(reg(R_S0));     \
  EM75_RUN_SPEED(N)
// A leg: at frame 12 the swing by K (ADD for side 0), from frame 12 the move, at its end the leg's
// end and the recovery motion (RECOVERY_0 for side 0, RECOVERY_1 for side 1).
#define EM75_LEG(N, K, ADD_SIDE0, RECOVERY_0, RECOVERY_1)                                    \
  EM75_FRAME_WINDOW(N##0, 12.0f);                                                            \
  if (reg(R_V0) != 0) swing(reg(R_S0), reg(R_S2), K, (side(reg(R_S0)) == 0) == (ADD_SIDE0)); \
  EM75_FRAME_REACHED(N##1, 12.0f);                                                           \
  if (reg(R_V0) != 0) {                                                                      \
    KIT_CALL_NOADDR_WITH(N##2, game_task::actor_move_and_accelerate, reg(R_S0),              \
                         kit::add(reg(R_S0), EM75_MONSTER_MOVE_ANGLES));                     \
  }                                                                                          \
  if (steps::played_out(reg(R_S0))) {                                                        \
    leg_end(reg(R_S0));                                                                      \
    KIT_CALL_NOADDR_WITH(N##3, ::game::game_task::actor_set_motion, ::kit::reg(R_S0),        \
                         by_side(reg(R_S0), RECOVERY_0, RECOVERY_1), 0, 0);                  \
  }
// The end after the last leg: the stop motion (STOP_0 / STOP_1 by side) with the finish to come,
// or the hand-over to (1, 38).
#define EM75_LAST_LEG_END(N, STOP_0, STOP_1)                                          \
  if (reg(R_S3) == 0) {                                                               \
    set_step(reg(R_S0), STOPPING);                                                    \
    KIT_CALL_NOADDR_WITH(N##0, ::game::game_task::actor_set_motion, ::kit::reg(R_S0), \
                         by_side(reg(R_S0), STOP_0, STOP_1), 0, 0);                   \
  } else {                                                                            \
    set_step(reg(R_S0), HANDING_OVER);                                                \
    EM75_REQUEST(N##1, HANDOVER_GROUP, HANDOVER_INDEX, 4);                            \
  }

// 0x09d2e4a8 em75_action_block_a: a0 the actor, a1 the start mode 0 to 4, a2 the tuning set, a3
// the ending, t0 the entry bits (0 a fresh charge, bit 0 a continuation leg, bit 2 a final leg).
KIT_BODY(em75_action_block_a) {
  KIT_BEGIN(em75_action_block_a);
  KIT_FRAME_OPEN(steps::wide_frame(FRAME, RA_SLOT));
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  reg(R_S2) = reg(R_A2);
  reg(R_S3) = reg(R_A3);
  reg(R_S4) = reg(R_T0);
  if (step_of(reg(R_S0)) == 0) {
    if (reg(R_S4) == 0) {
      steps::start_fields(reg(R_S0));
      reg(R_A0) = reg(R_S0);
      reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);
      reg(R_A2) = kit::add(reg(R_S0), GAME_ACTOR_TARGET_POINT);
      KIT_CALL_NOADDR(1, game_task::yaw_between_points);
      psp_store_u16(reg(R_S0) + GAME_ACTOR_TURN_TARGET, reg(R_V0) & 0xFFFF);
      set_side(reg(R_S0), (kit::sub(psp_load_u16(reg(R_S0) + GAME_ACTOR_TURN_TARGET),
                                    psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW)) & 0xFFFF) >= 0x8000 ? 1 : 0);
      psp_store_u8(reg(R_S0) + EM75_MONSTER_PIECE_RULE, 1);
      if (reg(R_S1) == 0) {
        KIT_CALL_NOADDR_WITH(2, ::game::game_task::actor_set_motion, ::kit::reg(R_S0),
                             by_side(reg(R_S0), 107, 111), 0, 0);
      } else if (reg(R_S1) == 1) {
        KIT_CALL_NOADDR_WITH(3, ::game::game_task::actor_set_motion, ::kit::reg(R_S0),
                             by_side(reg(R_S0), 107, 111), 10, 46);
      } else if (reg(R_S1) >= 2 && reg(R_S1) <= 4) {
        if (reg(R_S1) == 3) set_side(reg(R_S0), 0);
        if (reg(R_S1) == 4) set_side(reg(R_S0), 1);
        set_step(reg(R_S0), 2);
        EM75_START_RUN(4);
      }
    } else if ((reg(R_S4) & 1) != 0) {
      set_step(reg(R_S0), 5);
      steps::ground(reg(R_S0));
      steps::clear_flag_bit_1(reg(R_S0));
      KIT_CALL_NOADDR_WITH(5, ::game::game_task::actor_set_motion, ::kit::reg(R_S0),
                           (reg(R_S4) & 2) != 0 ? 108 : 112, 0, 0);
    } else if ((reg(R_S4) & 4) != 0) {
      set_step(reg(R_S0), 8);
      steps::ground(reg(R_S0));
      steps::clear_flag_bit_1(reg(R_S0));
      KIT_CALL_NOADDR_WITH(6, ::game::game_task::actor_set_motion, ::kit::reg(R_S0),
                           (reg(R_S4) & 8) != 0 ? 112 : 108, 0, 0);
    }
  } else if (step_of(reg(R_S0)) == 1) {
    EM75_FRAME_REACHED(7, 20.0f);
    if (reg(R_V0) != 0) {
      EM75_FRAME_REACHED(8, 40.0f);
      if (reg(R_V0) == 0) {
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = TURN_RATE;
        reg(R_A2) = TURN_MODE;
        KIT_CALL_NOADDR(9, game_task::actor_turn_toward_target);
      }
    }
    if (kit::as_signed(legs_left(reg(R_S0))) < 2) {
      EM75_FRAME_WINDOW(10, 72.0f);
    } else {
      reg(R_V0) = steps::played_out(reg(R_S0)) ? 1 : 0;
    }
    if (reg(R_V0) != 0) {
      set_step(reg(R_S0), 3);
      aim_run(reg(R_S0));
      KIT_CALL_NOADDR_WITH(11, ::game::game_task::actor_set_motion, ::kit::reg(R_S0),
                           by_side(reg(R_S0), 108, 112), 0, 0);
      EM75_RUN_SPEED(12);
    }
  } else if (step_of(reg(R_S0)) == 2) {
    set_step(reg(R_S0), 3);
    KIT_CALL_NOADDR_WITH(13, ::game::game_task::actor_set_motion, ::kit::reg(R_S0),
                         by_side(reg(R_S0), 108, 112), 6, 10);
    reg(R_A0) = psp_load_u32(TASK_OBJECT_MANAGER_PTR);
    reg(R_A1) = reg(R_S0);
    reg(R_A2) = by_side(reg(R_S0), 21, 22);
    KIT_CALL_NOADDR(14, game_task::spawn_task_object_em75_a);
    goto first_leg;  // step 3 runs in the same update
  } else if (step_of(reg(R_S0)) == 3) {
    first_leg:
    EM75_FRAME_REACHED(15, 12.0f);
    if (reg(R_V0) != 0) psp_store_u8(reg(R_S0) + EM75_MONSTER_PIECE_RULE, 0);
    EM75_LEG(16, 1, true, 115, 116);
  } else if (step_of(reg(R_S0)) == 4) {
    if (kit::as_signed(legs_left(reg(R_S0))) <= 0) {
      EM75_FRAME_WINDOW(17, 28.0f);
      if (reg(R_V0) != 0) {
        EM75_LAST_LEG_END(18, 110, 114);
      }
    } else if (steps::played_out(reg(R_S0))) {
      set_step(reg(R_S0), kit::add(legs_left(reg(R_S0)) == 1 ? 31 : 33, side(reg(R_S0))));
      EM75_REQUEST(19, FOLLOW_GROUP, follow_up(step_of(reg(R_S0)), reg(R_S2), reg(R_S3)), 4);
    }
  } else if (step_of(reg(R_S0)) == 5 || step_of(reg(R_S0)) == 8) {
    if (!gated(reg(R_S0))) {
      steps::next_step(reg(R_S0));
      EM75_RUN_SPEED(20);
    }
  } else if (step_of(reg(R_S0)) == 6) {
    EM75_LEG(21, 2, false, 116, 115);
  } else if (step_of(reg(R_S0)) == 7) {
    if (kit::as_signed(legs_left(reg(R_S0))) <= 0) {
      EM75_FRAME_REACHED(22, 28.0f);
      if (reg(R_V0) != 0) {
        EM75_LAST_LEG_END(23, 114, 110);
      }
    } else if (steps::played_out(reg(R_S0))) {
      set_step(reg(R_S0), kit::add(35, side(reg(R_S0))));
      EM75_REQUEST(24, FOLLOW_GROUP, follow_up(step_of(reg(R_S0)), reg(R_S2), reg(R_S3)), 4);
    }
  } else if (step_of(reg(R_S0)) == 9) {
    EM75_LEG(25, 2, true, 115, 116);
  } else if (step_of(reg(R_S0)) == 10) {
    EM75_FRAME_REACHED(26, 28.0f);
    if (reg(R_V0) != 0) {
      EM75_LAST_LEG_END(27, 110, 114);
    }
  } else if (step_of(reg(R_S0)) == STOPPING) {
    if (steps::played_out(reg(R_S0))) {
      set_step(reg(R_S0), 21);
      KIT_CALL_NOADDR_WITH(28, ::game::em75::em75_action_finish, ::kit::reg(R_S0), 0, 0);
    }
  } else if (step_of(reg(R_S0)) == HANDING_OVER) {
    if (steps::handing_over(reg(R_S0))) {
      EM75_REQUEST(29, HANDOVER_GROUP, HANDOVER_INDEX, 4);
    }
  } else if (step_of(reg(R_S0)) >= 31 && step_of(reg(R_S0)) <= 36) {
    if (steps::handing_over(reg(R_S0))) {
      EM75_REQUEST(30, FOLLOW_GROUP, follow_up(step_of(reg(R_S0)), reg(R_S2), reg(R_S3)), 4);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::em75
