// Family 1's jumps: the curve reader that turns a jump clock into vertical and forward speeds,
// the jump group (two curve jumps and a leap forward) and the leap group (three leaps with fixed
// speeds under a constant pull). Every handler runs one frame of its action per call and ends
// it through fam1_enter_action_0_1. Main thread only, while the task overlay is loaded.
#include "game/kit/prelude.h"

#include "kit_gen/game_task.h"

#include "game/game_task/resident_family_1/curve_read.h"
#include "game_records/eboot/game_actor.h"
#include "game_records/game_task/family1_actor.h"
#include "game_records/game_task/family1_work.h"
#include "game_records/game_task/globals.h"

namespace game::game_task {
namespace {


// Curve tables in the game's data: one point-list address (or 0) per jump kind.
constexpr u32 VERTICAL_ENDED = 2;
constexpr u32 FORWARD_ENDED = 4;
constexpr u32 START_CLOCK = 22;
constexpr f32 FALL_LIMIT = -50.0f;
constexpr f32 FALL_STEP = 1.0f;
// Any of these bits in GAME_ACTOR_LIFTED holds the forward speed at 0.
constexpr u32 FORWARD_BLOCKED = 0xF000000F;

constexpr u32 COLLISION_BIT_2 = 2;
constexpr u32 LAYER_RUNNING = 1;
constexpr u32 TAKE_OFF_MOTION = 3;
constexpr u32 LANDING_MOTION = 5;
constexpr f32 TAKE_OFF_FRAME = 10.0f;
constexpr u32 LEAP_BLOCK = 5;

// Handler frames: ra at +12, s0 = actor at +8, s1 = work record (or the end flags) at +4.
constexpr u32 FRAME = 16, RA_SLOT = 12, S0_SLOT = 8, S1_SLOT = 4;

u32 work_of(u32 actor) { return kit::add(actor, FAMILY1_ACTOR_WORK); }

}  // namespace

// 0x09b0c520 fam1_jump_curve_start: a0 = actor, a1 = jump kind. Kinds 0 and 2 follow both
// curves, 1 and 3 the vertical one only; any other kind follows none and keeps the clock.
KIT_BODY(fam1_jump_curve_start) {
  KIT_ENTER(fam1_jump_curve_start);
  {
    const u32 work = work_of(reg(R_A0));
    psp_store_u8(work + FAMILY1_WORK_JUMP_MARK, 0);
    psp_store_u8(work + FAMILY1_WORK_VERTICAL_CURVE_ON, 0);
    psp_store_u8(work + FAMILY1_WORK_FORWARD_CURVE_ON, 0);
    psp_store_u8(work + FAMILY1_WORK_JUMP_KIND, reg(R_A1) & 0xFF);
    const u32 kind = psp_load_u8(work + FAMILY1_WORK_JUMP_KIND);
    if (kind == 0 || kind == 2) {
      psp_store_u8(work + FAMILY1_WORK_VERTICAL_CURVE_ON, 1);
      psp_store_u8(work + FAMILY1_WORK_FORWARD_CURVE_ON, 1);
    } else if (kind == 1 || kind == 3) {
      psp_store_u8(work + FAMILY1_WORK_VERTICAL_CURVE_ON, 1);
    }
    if (kind < 4) psp_store_u16(work + FAMILY1_WORK_JUMP_CLOCK, START_CLOCK);
  }
  KIT_TAIL(eboot::actor_clear_velocity_acceleration);
}

// 0x09b0c678 fam1_jump_vertical_velocity: a0 = actor, a1 = work record; v0 = 0, or 2 once the
// vertical curve has ended, when the vertical speed falls by 1.0 a frame until -50.0 or less.
KIT_ENTRIES(fam1_jump_vertical_velocity, inner(0x09b0c6e8), inner(0x09b0c784));
KIT_BODY(fam1_jump_vertical_velocity) {
  KIT_BEGIN(fam1_jump_vertical_velocity);
  CURVE_READ(FAM1_JUMPS_VERTICAL_CURVES, FAMILY1_WORK_JUMP_KIND, FAMILY1_WORK_JUMP_CLOCK, GAME_ACTOR_LIFT_A, VERTICAL_ENDED, 0x09b0c6e8, {
    const f32 speed = psp_load_float(reg(R_A0) + GAME_ACTOR_LIFT_A);
    if (speed > FALL_LIMIT) psp_store_float(reg(R_A0) + GAME_ACTOR_LIFT_A, speed - FALL_STEP);
  })
  KIT_LABEL(0x09b0c784);
  KIT_RETURN();
  KIT_END();
}

// 0x09b0c790 fam1_jump_forward_velocity: a0 = actor, a1 = work record; v0 = 0, or 4 once the
// forward curve has ended (the speed then keeps its last value). Whenever a list was read, a
// blocking bit of GAME_ACTOR_LIFTED holds the forward speed at 0; the check's entry finds
// a0 = actor and v0 = the result.
KIT_ENTRIES(fam1_jump_forward_velocity, inner(0x09b0c800), inner(0x09b0c874), inner(0x09b0c890));
KIT_BODY(fam1_jump_forward_velocity) {
  KIT_BEGIN(fam1_jump_forward_velocity);
  CURVE_READ(FAM1_JUMPS_FORWARD_CURVES, FAMILY1_WORK_JUMP_KIND, FAMILY1_WORK_JUMP_CLOCK, GAME_ACTOR_FORWARD_SPEED, FORWARD_ENDED, 0x09b0c800, {})
  KIT_LABEL(0x09b0c874);
  if ((psp_load_u32(reg(R_A0) + GAME_ACTOR_LIFTED) & FORWARD_BLOCKED) != 0) {
    psp_store_float(reg(R_A0) + GAME_ACTOR_FORWARD_SPEED, 0.0f);
  }
  KIT_LABEL(0x09b0c890);
  KIT_RETURN();
  KIT_END();
}

// 0x09b0c5b0 fam1_jump_curve_step: a0 = actor; v0 = the end flags of the curves that are on
// (2 vertical, 4 forward). The clock advances by the layer's whole frames after the reading;
// in movement mode 2 the actor moves along its yaw.
constexpr kit::frame_layout FAM1_JUMP_CURVE_STEP_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}, {R_S1, S1_SLOT}}};
KIT_BODY(fam1_jump_curve_step) {
  KIT_BEGIN(fam1_jump_curve_step);
  KIT_FRAME_OPEN(FAM1_JUMP_CURVE_STEP_FRAME);
  reg(R_S0) = reg(R_A0);
  reg(R_S1) = 0;  // the end flags
  if (psp_load_u8(work_of(reg(R_S0)) + FAMILY1_WORK_VERTICAL_CURVE_ON) != 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = work_of(reg(R_S0));
    KIT_CALL_NOADDR(1, fam1_jump_vertical_velocity);
    reg(R_S1) = reg(R_V0);
  }
  if (psp_load_u8(work_of(reg(R_S0)) + FAMILY1_WORK_FORWARD_CURVE_ON) != 0) {
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = work_of(reg(R_S0));
    KIT_CALL_NOADDR(2, fam1_jump_forward_velocity);
    reg(R_S1) |= reg(R_V0);
  }
  {
    const u32 clock = work_of(reg(R_S0)) + FAMILY1_WORK_JUMP_CLOCK;
    psp_store_u16(clock, kit::add(psp_load_u16(clock),
                                  kit::trunc_w(psp_load_float(reg(R_S0) + GAME_ACTOR_LAYER0_STEP))) &
                             0xFFFF);
  }
  if (psp_load_u8(reg(R_S0) + GAME_ACTOR_GROUND) == GAME_ACTOR_IN_THE_AIR) {
    const u32 work = work_of(reg(R_S0));
    psp_store_u32(work + FAMILY1_WORK_MOVE_ANGLES, 0);
    psp_store_u32(work + FAMILY1_WORK_MOVE_YAW, psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW));
    psp_store_u32(work + FAMILY1_WORK_MOVE_ROLL, 0);
    reg(R_A0) = reg(R_S0);
    reg(R_A1) = kit::add(work, FAMILY1_WORK_MOVE_ANGLES);
    KIT_CALL_NOADDR(3, actor_move_and_accelerate);
  }
  reg(R_V0) = reg(R_S1) & 0xFF;
  KIT_FRAME_RETURN();
  KIT_END();
}

// A three-way group switch: a0 = actor, a1 = work record, both passed on; the action byte picks
// the handler (tested 2, 1, 0 in that order); any other action does nothing.
constexpr kit::frame_layout FAM1_THREE_WAY_SWITCH_FRAME{FRAME, {{R_RA, RA_SLOT}}};
#define FAM1_THREE_WAY_SWITCH(F, ACTION_0, ACTION_1, ACTION_2)        \
  KIT_BODY(F) {                                                       \
    KIT_BEGIN(F);                                                     \
    KIT_FRAME_OPEN(FAM1_THREE_WAY_SWITCH_FRAME);                      \
    {                                                                 \
      const u32 action = psp_load_u8(reg(R_A0) + GAME_ACTOR_ACTION_NUMBER); \
      if (action == 2) {                                              \
        KIT_CALL_NOADDR(1, ACTION_2);                                 \
      } else if (action == 1) {                                       \
        KIT_CALL_NOADDR(2, ACTION_1);                                 \
      } else if (action == 0) {                                       \
        KIT_CALL_NOADDR(3, ACTION_0);                                 \
      }                                                               \
    }                                                                 \
    KIT_FRAME_RETURN();                                               \
    KIT_END();                                                        \
  }

// 0x09b0c0b8 fam1_jump_group_switch: a0 = actor, a1 = work record.
FAM1_THREE_WAY_SWITCH(fam1_jump_group_switch, fam1_jump_forward, fam1_jump_vertical, fam1_leap_forward)

// A curve jump: step 0 starts the take-off motion and the curves; from the start frame on the
// curves move the actor, and in a frame in which a curve reports its end an actor at or below
// the ground lands (record 5); step 2 waits for the landing motion to end. a0 = actor.
constexpr kit::frame_layout FAM1_CURVE_JUMP_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}}};
#define FAM1_CURVE_JUMP(F, TAKE_OFF, KIND, START_FRAME, ONTO_GROUND)                               \
  KIT_BODY(F) {                                                                                    \
    KIT_BEGIN(F);                                                                                  \
    KIT_FRAME_OPEN(FAM1_CURVE_JUMP_FRAME);                                                         \
    reg(R_S0) = reg(R_A0);                                                                         \
    {                                                                                              \
      const u32 step = psp_load_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES);                            \
      if (step == 0) {                                                                             \
        psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, 1);                                       \
        psp_store_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS,                                      \
                      psp_load_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS) & ~COLLISION_BIT_2);    \
        reg(R_A1) = (TAKE_OFF);                                                                    \
        reg(R_A2) = 0;                                                                             \
        reg(R_A3) = 0;                                                                             \
        KIT_CALL_NOADDR(1, actor_set_motion);                                                      \
        reg(R_A0) = reg(R_S0);                                                                     \
        reg(R_A1) = (KIND);                                                                        \
        KIT_CALL_NOADDR(2, fam1_jump_curve_start);                                                 \
      } else if (step == 1) {                                                                      \
        reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);                                      \
        reg(R_A1) = 0;                                                                             \
        freg(12) = (START_FRAME);                                                                  \
        KIT_CALL_NOADDR(3, eboot::animation_frame_reached_test);                                   \
        if (reg(R_V0) == 0) goto done;                                                             \
        psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, GAME_ACTOR_IN_THE_AIR);                                  \
        reg(R_A0) = reg(R_S0);                                                                     \
        KIT_CALL_NOADDR(4, fam1_jump_curve_step);                                                  \
        if ((reg(R_V0) & 0xFF) == 0) goto done;                                                    \
        if (!(psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Y) <=                                 \
              psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT))) {                             \
          goto done;                                                                               \
        }                                                                                          \
        psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES,                                           \
                     kit::add(psp_load_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES), 1) & 0xFF);         \
        psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);                                            \
        if (ONTO_GROUND) {                                                                         \
          psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y,                                       \
                          psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT));                   \
        }                                                                                          \
        reg(R_A0) = reg(R_S0);                                                                     \
        reg(R_A1) = LANDING_MOTION;                                                                \
        reg(R_A2) = 0;                                                                             \
        reg(R_A3) = 0;                                                                             \
        KIT_CALL_NOADDR(5, actor_set_motion);                                                      \
      } else if (step == 2 &&                                                                      \
                 (psp_load_u16(reg(R_S0) + GAME_ACTOR_LAYER_FLAGS) & LAYER_RUNNING) == 0) {        \
        KIT_CALL_NOADDR(6, fam1_enter_action_0_1);                                                 \
      }                                                                                            \
    }                                                                                              \
  done:                                                                                            \
    KIT_FRAME_RETURN();                                                                            \
    KIT_END();                                                                                     \
  }

// 0x09b0c120 fam1_jump_forward: take-off record 3, both curves, flight from frame 10; it lands
// exactly on the ground.
FAM1_CURVE_JUMP(fam1_jump_forward, TAKE_OFF_MOTION, 2, 10.0f, true)
// 0x09b0c248 fam1_jump_vertical: take-off record 4, the vertical curve only, flight from frame
// 22; it lands at whatever height it has.
FAM1_CURVE_JUMP(fam1_jump_vertical, 4, 3, 22.0f, false)

// A leap with fixed start speeds: step 0 starts the take-off motion (record 3) and the speeds;
// from frame 10 on the actor moves along its yaw; the fall speed is held at -50.0 and the
// forward speed at its lowest value; falling onto the ground it lands (record 5), and step 2
// waits for the landing motion to end. a0 = actor, a1 = work record.
// LEAP_FORWARD is the jump group's leap: it puts the actor on the ground at the start and leaves
// the alpha and GAME_ACTOR_AREA_POINT_BLOCK alone at the end; the leap group's leaps make the
// actor opaque at the start and clear the block in their last frame.
constexpr kit::frame_layout FAM1_LEAP_FRAME{FRAME, {{R_RA, RA_SLOT}, {R_S0, S0_SLOT}, {R_S1, S1_SLOT}}};
#define FAM1_LEAP(F, SPEED_Y, SPEED_Z, PULL_Z, LOWEST_Z, LEAP_FORWARD)                             \
  KIT_BODY(F) {                                                                                    \
    KIT_BEGIN(F);                                                                                  \
    KIT_FRAME_OPEN(FAM1_LEAP_FRAME);                                                               \
    reg(R_S0) = reg(R_A0);                                                                         \
    reg(R_S1) = reg(R_A1);                                                                         \
    psp_store_u8(reg(R_S0) + GAME_ACTOR_AREA_POINT_BLOCK, LEAP_BLOCK);                             \
    {                                                                                              \
      const u32 step = psp_load_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES);                            \
      if (step == 0) {                                                                             \
        psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, 1);                                       \
        psp_store_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS,                                      \
                      psp_load_u32(reg(R_S0) + GAME_ACTOR_COLLISION_FLAGS) & ~COLLISION_BIT_2);    \
        reg(R_A1) = TAKE_OFF_MOTION;                                                               \
        reg(R_A2) = 0;                                                                             \
        reg(R_A3) = 0;                                                                             \
        KIT_CALL_NOADDR(1, actor_set_motion);                                                      \
        if (LEAP_FORWARD) psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);                          \
        reg(R_A0) = reg(R_S0);                                                                     \
        KIT_CALL_NOADDR(2, eboot::actor_clear_velocity_acceleration);                              \
        psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, (SPEED_Y));                                        \
        psp_store_float(reg(R_S0) + GAME_ACTOR_FORWARD_SPEED, (SPEED_Z));                                        \
        psp_store_float(reg(R_S0) + GAME_ACTOR_ACCELERATION_Y, -4.0f);                                        \
        psp_store_float(reg(R_S0) + GAME_ACTOR_ACCELERATION_Z, (PULL_Z));                                     \
        psp_store_u32(reg(R_S1) + FAMILY1_WORK_MOVE_ANGLES, 0);                                    \
        psp_store_u32(reg(R_S1) + FAMILY1_WORK_MOVE_ROLL, 0);                                                   \
        if (!(LEAP_FORWARD)) psp_store_u8(reg(R_S0) + GAME_ACTOR_FADE_LEVEL, 255);                 \
      } else if (step == 1) {                                                                      \
        reg(R_A0) = kit::add(reg(R_S0), GAME_ACTOR_ANIMATOR);                                      \
        reg(R_A1) = 0;                                                                             \
        freg(12) = TAKE_OFF_FRAME;                                                                 \
        KIT_CALL_NOADDR(3, eboot::animation_frame_reached_test);                                   \
        if (reg(R_V0) != 0) {                                                                      \
          psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, GAME_ACTOR_IN_THE_AIR);                                \
          psp_store_u32(reg(R_S1) + FAMILY1_WORK_MOVE_YAW, psp_load_u32(reg(R_S0) + GAME_ACTOR_YAW));           \
          reg(R_A0) = reg(R_S0);                                                                   \
          reg(R_A1) = kit::add(reg(R_S1), FAMILY1_WORK_MOVE_ANGLES);                               \
          KIT_CALL_NOADDR(4, actor_move_and_accelerate);                                           \
        }                                                                                          \
        if (psp_load_float(reg(R_S0) + GAME_ACTOR_LIFT_A) < FALL_LIMIT) {                                 \
          psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, FALL_LIMIT);                                     \
          psp_store_float(reg(R_S0) + GAME_ACTOR_ACCELERATION_Y, 0.0f);                                       \
        }                                                                                          \
        if (psp_load_float(reg(R_S0) + GAME_ACTOR_FORWARD_SPEED) < (LOWEST_Z)) {                                 \
          psp_store_float(reg(R_S0) + GAME_ACTOR_FORWARD_SPEED, (LOWEST_Z));                                     \
          psp_store_float(reg(R_S0) + GAME_ACTOR_ACCELERATION_Z, 0.0f);                                       \
        }                                                                                          \
        if (psp_load_float(reg(R_S0) + GAME_ACTOR_LIFT_A) < 0.0f &&                                       \
            psp_load_float(reg(R_S0) + GAME_ACTOR_POSITION_Y) <=                                   \
                psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT)) {                            \
          psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, 2);                                     \
          psp_store_u8(reg(R_S0) + GAME_ACTOR_GROUND, 0);                                          \
          psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y,                                       \
                          psp_load_float(reg(R_S0) + GAME_ACTOR_GROUND_HEIGHT));                   \
          reg(R_A0) = reg(R_S0);                                                                   \
          reg(R_A1) = LANDING_MOTION;                                                              \
          reg(R_A2) = 0;                                                                           \
          reg(R_A3) = 0;                                                                           \
          KIT_CALL_NOADDR(5, actor_set_motion);                                                    \
        }                                                                                          \
      } else if (step == 2 &&                                                                      \
                 (psp_load_u16(reg(R_S0) + GAME_ACTOR_LAYER_FLAGS) & LAYER_RUNNING) == 0) {        \
        psp_store_u8(reg(R_S0) + GAME_ACTOR_STATE_BYTES, 3);                                       \
        if (!(LEAP_FORWARD)) psp_store_u8(reg(R_S0) + GAME_ACTOR_AREA_POINT_BLOCK, 0);             \
        reg(R_A0) = reg(R_S0);                                                                     \
        KIT_CALL_NOADDR(6, fam1_enter_action_0_1);                                                 \
      }                                                                                            \
    }                                                                                              \
    KIT_FRAME_RETURN();                                                                            \
    KIT_END();                                                                                     \
  }

// 0x09b0c368 fam1_leap_forward: 60.0 up, 50.0 forward, forward pull -1.0 down to 20.0.
FAM1_LEAP(fam1_leap_forward, 60.0f, 50.0f, -1.0f, 20.0f, true)

// 0x09b0dd60 fam1_leap_group_switch: a0 = actor, a1 = work record.
FAM1_THREE_WAY_SWITCH(fam1_leap_group_switch, fam1_leap_70, fam1_leap_50, fam1_leap_80)

// 0x09b0d820 fam1_leap_70: 70.0 up, 50.0 forward, forward pull -1.0 down to 20.0.
FAM1_LEAP(fam1_leap_70, 70.0f, 50.0f, -1.0f, 20.0f, false)
// 0x09b0d9e0 fam1_leap_50: 50.0 up, 30.0 forward, forward pull -1.0 down to 10.0.
FAM1_LEAP(fam1_leap_50, 50.0f, 30.0f, -1.0f, 10.0f, false)
// 0x09b0dba0 fam1_leap_80: 80.0 up, 50.0 forward, forward pull -0.5 down to 30.0.
FAM1_LEAP(fam1_leap_80, 80.0f, 50.0f, -0.5f, 30.0f, false)

}  // namespace game::game_task
