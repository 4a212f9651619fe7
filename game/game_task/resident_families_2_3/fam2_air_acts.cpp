// Family 2's other airborne actions: random dashes (one burst, or bursts until the class's check
// says stop), a drift while turning toward the target, a turn on the spot, climbing or sinking to
// the target's height, a wait on the record manager's tallies and the fading-in descent. Each
// handler runs one frame of its action per call. Main thread only, while the task overlay is
// loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/actor_core/actor_vectors.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/eboot/globals.h"
#include "game_records/eboot/quest_context.h"
#include "game_records/game_task/family2_actor.h"
#include "game_records/game_task/family2_work.h"

namespace game::game_task {
namespace {

constexpr u32 MOTION_BASE = 1000;
constexpr f32 CEILING = 1000.0f;
constexpr f32 SINK = 20.0f;
constexpr u32 TURN_RATE = 1820;
constexpr u32 BURST_FRAMES = 3;
constexpr u32 BURSTS = 5;
constexpr u32 KIND_80 = 80;
constexpr u32 COLLISION_BIT_2 = 2;

u32 step_of(u32 actor) { return psp_load_u8(actor + GAME_ACTOR_STATE_BYTES); }
void set_step(u32 actor, u32 step) { psp_store_u8(actor + GAME_ACTOR_STATE_BYTES, step); }
u32 seed(u32 actor) { return psp_load_u16(actor + GAME_ACTOR_ACTION_SEED); }
bool timer_ran_out(u32 actor) {
  const u32 left = kit::sub(psp_load_u32(actor + GAME_ACTOR_STEP_TIMER), 1);
  psp_store_u32(actor + GAME_ACTOR_STEP_TIMER, left);
  return kit::as_signed(left) <= 0;
}
void altitude_band(u32 actor, f32 lowest) {
  const f32 y = psp_load_float(actor + GAME_ACTOR_POSITION_Y);
  const f32 floor = psp_load_float(actor + GAME_ACTOR_GROUND_HEIGHT);
  if (y < floor + lowest) {
    psp_store_float(actor + GAME_ACTOR_POSITION_Y, floor + lowest);
  } else if (y > floor + CEILING) {
    psp_store_float(actor + GAME_ACTOR_POSITION_Y, y - SINK);
  }
}
void floor_rule(u32 actor) {
  if (psp_load_float(actor + GAME_ACTOR_POSITION_Y) < psp_load_float(actor + GAME_ACTOR_GROUND_HEIGHT)) {
    psp_store_float(actor + GAME_ACTOR_POSITION_Y, psp_load_float(actor + GAME_ACTOR_GROUND_HEIGHT));
  }
}
bool motion_1_shows(u32 actor) { return psp_load_u16(actor + GAME_ACTOR_MOTION_ID) == MOTION_BASE + 1; }
// The burst's velocity in the actor's axes, from the random value at bit offset d.
f32 burst_x(u32 r, u32 d) { return (kit::srl(r, d) & 1) != 0 ? 8.0f : -8.0f; }
f32 burst_component(u32 bits) { return static_cast<f32>(kit::as_signed(kit::sub(bits & 7, 4))); }
// The velocity turned into world axes by the yaw, in place.
void turn_velocity_by_yaw(u32 actor) {
  const f32 yaw = static_cast<f32>(kit::as_signed(psp_load_u32(actor + GAME_ACTOR_YAW)));
  const f32 theta = yaw * 360.0f * (1.0f / 65536.0f) / 360.0f * 6.2831855f;
  const f32 s = vec::vsin(theta), c = vec::vcos(theta);
  const f32 x = psp_load_float(actor + GAME_ACTOR_VELOCITY);
  const f32 z = psp_load_float(actor + GAME_ACTOR_FORWARD_SPEED);
  psp_store_float(actor + GAME_ACTOR_VELOCITY, x * c + z * s);
  psp_store_float(actor + GAME_ACTOR_FORWARD_SPEED, z * c - x * s);
}
void negate_acceleration(u32 actor) {
  for (u32 i = 0; i < 12; i += 4) {
    psp_store_float(actor + GAME_ACTOR_ACCELERATION + i, -psp_load_float(actor + GAME_ACTOR_ACCELERATION + i));
  }
}
u32 setter(u32 actor) { return psp_load_u32(psp_load_u32(actor) + GAME_ACTOR_VT_ACTION_CHANGE); }

// Frames: ra at +12, s0 = actor at +8, s1 = the burst's bit offset or the variant at +4.
constexpr u32 FRAME = 16, RA_SLOT = 12, S0_SLOT = 8, S1_SLOT = 4;

}  // namespace

constexpr kit::frame_layout AIR_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}, {R_S1, S1_SLOT}}};

// While aiming, a turn toward the target point.
#define AIR_AIM(N)                                                              \
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_APPROACH) != 0) {                      \
    KIT_CALL_NOADDR_WITH(N, actor_turn_toward_target, reg(R_S0), TURN_RATE, 0); \
  }

// A burst from the random value at bit offset s1: the velocity (side +-8, height and forward
// -4..3) in the actor's axes, motion 3 backward or 2 forward, turned into world axes, copied as
// the acceleration, 3 frames.
#define DASH_BURST(N)                                                                                                                \
  KIT_CALL_NOADDR_WITH(N##0, eboot::actor_clear_velocity_acceleration, reg(R_S0));                                                   \
  psp_store_float(reg(R_S0) + GAME_ACTOR_VELOCITY, burst_x(seed(reg(R_S0)), reg(R_S1)));                                             \
  psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A,                                                                               \
                  burst_component(kit::srl(seed(reg(R_S0)), reg(R_S1))));                                                            \
  psp_store_float(reg(R_S0) + GAME_ACTOR_FORWARD_SPEED,                                                                               \
                  burst_component(kit::srl(seed(reg(R_S0)), kit::add(reg(R_S1), 4))));                                               \
  KIT_CALL_NOADDR_WITH(N##1, actor_set_motion, reg(R_S0), psp_load_float(reg(R_S0) + GAME_ACTOR_FORWARD_SPEED) < 0.0f ? 3 : 2, 0, 0); \
  turn_velocity_by_yaw(reg(R_S0));                                                                                                   \
  for (u32 i = 0; i < 16; i += 4) {                                                                                                  \
    psp_store_u32(reg(R_S0) + GAME_ACTOR_ACCELERATION + i, psp_load_u32(reg(R_S0) + GAME_ACTOR_VELOCITY + i));                       \
  }                                                                                                                                  \
  psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, BURST_FRAMES);                                                                    \
  psp_store_u16(reg(R_S0) + FAMILY2_ACTOR_WORK + FAMILY2_WORK_DASH_MARK, 3)

// The accelerating frames of a burst; then the glide for GLIDE frames, the acceleration reversed.
#define DASH_ACCELERATE(N, GLIDE, NEXT)                                           \
  KIT_CALL_NOADDR_WITH(N##0, eboot::actor_step_velocity_acceleration, reg(R_S0)); \
  AIR_AIM(N##1);                                                                  \
  if (timer_ran_out(reg(R_S0))) {                                                 \
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, (GLIDE));                    \
    negate_acceleration(reg(R_S0));                                               \
    set_step(reg(R_S0), (NEXT));                                                  \
  }

#define DASH_GLIDE(N, NEXT)                                          \
  KIT_CALL_NOADDR_WITH(N##0, eboot::actor_step_velocity, reg(R_S0)); \
  AIR_AIM(N##1);                                                     \
  if (timer_ran_out(reg(R_S0))) {                                    \
    set_step(reg(R_S0), (NEXT));                                     \
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, BURST_FRAMES);  \
  }

// 0x09b11020 fam2_act_dash_once: a0 = actor. One burst, then the group's idle.
KIT_BODY(fam2_act_dash_once) {
  KIT_BEGIN(fam2_act_dash_once);
  KIT_FRAME_OPEN(AIR_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 step = step_of(reg(R_S0));
    if (step == 0) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, GAME_ACTOR_IN_THE_AIR);
      set_step(reg(R_S0), 1);
      reg(R_S1) = 0;
      DASH_BURST(1);
    } else if (step == 1) {
      DASH_ACCELERATE(2, kit::add(kit::srl(seed(reg(R_S0)), 1) & 3, 4), 2);
    } else if (step == 2) {
      DASH_GLIDE(3, 3);
    } else if (step == 3) {
      KIT_CALL_NOADDR_WITH(40, eboot::actor_step_velocity_acceleration, reg(R_S0));
      AIR_AIM(41);
      if (timer_ran_out(reg(R_S0))) {
        set_step(reg(R_S0), 4);
        KIT_CALL_NOADDR_WITH(42, fam2_enter_action_2_3, reg(R_S0));
      }
    }
  }
  altitude_band(reg(R_S0), 0.0f);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b113d8 fam2_act_dash_repeat: a0 = actor. Travels on the velocity it was given (toward the
// target while aiming, the budget used up by 30.0 a frame), then bursts (bit offsets 0 to 4 in
// turn) until the class's check answers 0.
KIT_BODY(fam2_act_dash_repeat) {
  KIT_BEGIN(fam2_act_dash_repeat);
  KIT_FRAME_OPEN(AIR_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 step = step_of(reg(R_S0));
    if (step == 0) {
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, GAME_ACTOR_IN_THE_AIR);
      set_step(reg(R_S0), 1);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_SUBSTEP, 0);
    } else if (step == 1) {
      if (psp_load_u8(reg(R_S0) + GAME_ACTOR_APPROACH) != 0) {
        KIT_CALL_NOADDR_WITH(1, actor_turn_toward_target, reg(R_S0), TURN_RATE, 0);
        const f32 left = psp_load_float(reg(R_S0) + GAME_ACTOR_APPROACH_LEFT) - 30.0f;
        psp_store_float(reg(R_S0) + GAME_ACTOR_APPROACH_LEFT, left);
        if (left <= 0.0f) psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 1);
      }
      KIT_CALL_NOADDR_WITH(2, eboot::actor_step_velocity_acceleration, reg(R_S0));
      floor_rule(reg(R_S0));
      if (timer_ran_out(reg(R_S0))) {
        set_step(reg(R_S0), 2);
        reg(R_S1) = psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SUBSTEP);
        DASH_BURST(3);
      }
    } else if (step == 2) {
      DASH_ACCELERATE(4, kit::add(kit::srl(seed(reg(R_S0)), psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SUBSTEP)) & 3, 4),
                      3);
    } else if (step == 3) {
      DASH_GLIDE(5, 4);
    } else if (step == 4) {
      KIT_CALL_NOADDR_WITH(60, eboot::actor_step_velocity_acceleration, reg(R_S0));
      AIR_AIM(61);
      if (timer_ran_out(reg(R_S0))) {
        set_step(reg(R_S0), 1);
        const u32 next = kit::add(psp_load_u8(reg(R_S0) + GAME_ACTOR_ACTION_SUBSTEP), 1) & 0xFF;
        psp_store_u8(reg(R_S0) + GAME_ACTOR_ACTION_SUBSTEP, next == BURSTS ? 0 : next);
      }
    }
  }
  reg(R_A0) = reg(R_S0);
  reg(R_A1) = 0;
  KIT_CALL_TO_NOADDR(7, psp_load_u32(psp_load_u32(reg(R_S0)) + GAME_ACTOR_VT_STATE_TEST));
  if ((reg(R_V0) & 0xFF) == 0) {
    KIT_CALL_NOADDR_WITH(8, fam2_enter_action_2_3, reg(R_S0));
  }
  altitude_band(reg(R_S0), 0.0f);
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b11308 fam2_act_drift_turning: a0 = actor. Motion 2, drifting on the velocity in its own axes
// while turning toward the target, for 30 to 75 frames.
KIT_BODY(fam2_act_drift_turning) {
  KIT_BEGIN(fam2_act_drift_turning);
  KIT_FRAME_OPEN(AIR_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, GAME_ACTOR_IN_THE_AIR);
    set_step(reg(R_S0), 1);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, kit::mul((seed(reg(R_S0)) & 3) + 2, 15));
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S0), 2, 0, 0);
  } else if (step_of(reg(R_S0)) == 1) {
    KIT_CALL_NOADDR_WITH(2, actor_turn_toward_target, reg(R_S0), TURN_RATE, 0);
    KIT_CALL_NOADDR_WITH(3, fam2_move_by_velocity_yaw, reg(R_S0));
    floor_rule(reg(R_S0));
    if (timer_ran_out(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(4, fam2_enter_action_2_3, reg(R_S0));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b117c0 fam2_act_turn_to_point: a0 = actor. Turns on the spot toward the target (768 a frame
// for kind 80, else 256) for at most 150 frames.
KIT_BODY(fam2_act_turn_to_point) {
  KIT_BEGIN(fam2_act_turn_to_point);
  KIT_FRAME_OPEN(AIR_FRAME);
  reg(R_S0) = reg(R_A0);
  if (step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS,
                  psp_load_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS) & ~COLLISION_BIT_2);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, GAME_ACTOR_IN_THE_AIR);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(reg(R_S0), GAME_ACTOR_POSITION);
    reg(R_A2) = kit::add(reg(R_S0), GAME_ACTOR_TARGET_POINT);
    KIT_CALL_NOADDR(1, yaw_between_points);
    psp_store_u16(reg(R_S0) + GAME_ACTOR_TURN_TARGET, kit::sub(reg(R_V0), psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW)) & 0xFFFF);
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 150);
    if (!motion_1_shows(reg(R_S0))) {
      KIT_CALL_NOADDR_WITH(2, actor_set_motion, reg(R_S0), 1, 0, 0);
    }
  } else if (step_of(reg(R_S0)) == 1) {
    KIT_CALL_NOADDR_WITH(3, actor_turn_toward_target, reg(R_S0), psp_load_u8(reg(R_S0) + GAME_ACTOR_KIND_BYTE) == KIND_80 ? 768 : 256, 1);
    if (timer_ran_out(reg(R_S0)) || reg(R_V0) != 0) {
      set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(4, fam2_enter_action_2_3, reg(R_S0));
    }
  }
  floor_rule(reg(R_S0));
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b118e0 fam2_act_match_height: a0 = actor, a1 = variant (0: aim 50.0 above the target).
// Climbs or sinks 5.0 a frame while aiming until within 10.0 of the target's height, for 30 to
// 120 frames at most.
KIT_BODY(fam2_act_match_height) {
  KIT_BEGIN(fam2_act_match_height);
  KIT_FRAME_OPEN(AIR_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = reg(R_A1);
  if (step_of(reg(R_S0)) == 0) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, GAME_ACTOR_IN_THE_AIR);
    set_step(reg(R_S0), 1);
    if ((reg(R_S1) & 0xFF) == 0) {
      psp_store_float(reg(R_S0) + GAME_ACTOR_TARGET_Y, psp_load_float(reg(R_S0) + GAME_ACTOR_TARGET_Y) + 50.0f);
    }
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, kit::mul((seed(reg(R_S0)) & 3) + 1, 30));
    if (!motion_1_shows(reg(R_S0))) {
      KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S0), 1, 0, 0);
    }
  } else if (step_of(reg(R_S0)) == 1) {
    if (psp_load_u8(reg(R_S0) + GAME_ACTOR_APPROACH) != 0) {
      const f32 target = psp_load_float(reg(R_S0) + GAME_ACTOR_TARGET_Y);
      f32 y = psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Y);
      y = y <= target ? y + 5.0f : y - 5.0f;
      psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y, y);
      if (vec::fabs(y - target) <= 10.0f) psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 1);
    }
    floor_rule(reg(R_S0));
    if (timer_ran_out(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(2, fam2_enter_action_2_3, reg(R_S0));
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b11a48 fam2_act_wait_tally: a0 = actor. Still, with motion 1, until the record manager's
// tally difference reaches the actor's threshold: then (2, 15, 4).
KIT_BODY(fam2_act_wait_tally) {
  KIT_BEGIN(fam2_act_wait_tally);
  KIT_FRAME_OPEN(AIR_FRAME);
  reg(R_S0) = reg(R_A0);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_SLOPE_HOLD, 2);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_ENTRY_REFUSED, 2);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_SCAN_HOLD, 10);
  psp_store_u16(reg(R_S0) + GAME_ACTOR_COUNTDOWN_698_, 10);
  psp_store_u8(reg(R_S0) + GAME_ACTOR_AREA_POINT_BLOCK, 5);
  if (step_of(reg(R_S0)) == 0) {
    psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, GAME_ACTOR_IN_THE_AIR);
    set_step(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(1, eboot::actor_clear_velocity_acceleration, reg(R_S0));
    psp_store_u8(reg(R_S0) + GAME_ACTOR_FRAME_MARK, 1);
    if (!motion_1_shows(reg(R_S0))) {
      KIT_CALL_NOADDR_WITH(2, actor_set_motion, reg(R_S0), 1, 0, 0);
    }
  } else if (step_of(reg(R_S0)) == 1 && psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) != 0) {
    reg(R_A0) = psp_load_u32(PLAY_STATE_PTR);
    reg(R_A1) = kit::add(reg(R_A0), QUEST_CONTEXT_TALLY_BLOCK);
    KIT_CALL_NOADDR(3, eboot::kind_tally_build);
    {
      const u32 records = psp_load_u32(PLAY_STATE_PTR);
      const u32 difference =
          kit::sub(psp_load_u16(records + QUEST_CONTEXT_TALLY_A), psp_load_u16(records + QUEST_CONTEXT_TALLY_B)) & 0xFFFF;
      if (kit::slt(difference, kit::sext8(psp_load_u8(reg(R_S0) + GAME_ACTOR_STAGE_VARIANT))) == 0) {
        reg(R_A0) = reg(R_S0);
        reg(R_A1) = 2;
        reg(R_A2) = 15;
        reg(R_A3) = 4;
        KIT_CALL_TO_NOADDR(4, setter(reg(R_S0)));
      }
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b11b48 fam2_act_descend_fade_in: a0 = actor. Appears: motion 3, fading in by 8 a frame while
// sinking 10.0 a frame to 30.0 above the floor, for 300 frames; it ends opaque.
KIT_BODY(fam2_act_descend_fade_in) {
  KIT_BEGIN(fam2_act_descend_fade_in);
  KIT_FRAME_OPEN(AIR_FRAME);
  reg(R_S0) = reg(R_A0);
  {
    const u32 step = step_of(reg(R_S0));
    if (step >= 2) goto done;
    if (step == 0) {
      set_step(reg(R_S0), 1);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS,
                    psp_load_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS) & ~COLLISION_BIT_2);
      KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S0), 3, 0, 0);
      psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, GAME_ACTOR_IN_THE_AIR);
      KIT_CALL_NOADDR_WITH(2, eboot::actor_clear_velocity_acceleration, reg(R_S0));
      psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, -10.0f);
      psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 300);
    }
  }
  {
    const u32 alpha = kit::trunc_w(static_cast<f32>(psp_load_u8(reg(R_S0) + GAME_ACTOR_FADE_LEVEL)) + 8.5f);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_FADE_LEVEL, kit::as_signed(alpha) < 256 ? alpha & 0xFF : 255);
  }
  KIT_CALL_NOADDR_WITH(3, eboot::actor_step_velocity_acceleration, reg(R_S0));
  altitude_band(reg(R_S0), 30.0f);
  if (timer_ran_out(reg(R_S0))) {
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, 0);
    set_step(reg(R_S0), 2);
    psp_store_u8(reg(R_S0) + GAME_ACTOR_AREA_POINT_BLOCK, 0);
    KIT_CALL_NOADDR_WITH(4, fam2_enter_action_2_3, reg(R_S0));
    psp_store_u8(reg(R_S0) + GAME_ACTOR_FADE_LEVEL, 255);
  }
done:
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
