// Family 5's actions 3 and 4 (the actors that fam5_run_action runs): the spawning sub-actions of
// action 3 and the action-4 sub-actions: begin motion, descend and land, timed hold. Only with the
// CPU token.
#include "game/kit/prelude.h"

#include "kit_gen/eboot.h"
#include "kit_gen/game_task.h"

#include "game/game_task/resident_family_5/fam5_action_steps.h"
#include "game_records/eboot/game_actor.h"

namespace game::game_task {
namespace {


// Runs each sub-action as a small state machine called once per update: the actor's step byte
// picks one branch, step 0 sets up a motion, and later steps wait for a timer, an animation frame
// or the end of layer 0. Progress between calls lives in the actor's own fields (step, timer, fall
// speed). The argument a1 is not stored there, so a caller has to pass the same value on each
// update. The spawning routines and the begin motion leave through fam5_enter_action_2_0, the
// descent asks for action 4 again, and the timed hold leaves through fam5_enter_action_0_1.
void set_step(u32 actor, u32 step) { psp_store_u8(actor + GAME_ACTOR_STATE_BYTES, step); }
// Mode 2 is the value fam5_curve_motion_step tests for before it moves the actor; the descent goes
// back to 0 on landing.
void set_mode(u32 actor, u32 mode) { psp_store_u8(actor + GAME_ACTOR_GROUND, mode); }
f32 height(u32 actor) { return psp_load_float(actor + GAME_ACTOR_POSITION_Y); }
f32 ground(u32 actor) { return psp_load_float(actor + GAME_ACTOR_GROUND_HEIGHT); }

}  // namespace
}  // namespace game::game_task

// The one-motion spawner: motion M, and at frame F of it SPAWN, until layer 0 stops; then (2, 0).
// The actor in s0.
constexpr kit::frame_layout FAM5_MOTION_SPAWNER_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
// The end of layer 0 is tested before frame F, so an update in which both hold leaves for (2, 0)
// and spawns nothing. SPAWN is pasted in as a statement and runs in each update whose window test
// answers nonzero in its low byte. Call numbers 1 to 3 are taken inside the body, which is why
// both uses below pass a SPAWN numbered 4. F goes into f12 directly before the test that reads it.
#define FAM5_MOTION_SPAWNER(F_NAME, M, F, SPAWN)                                                                                              \
  KIT_ENTRIES(F_NAME);                                                                                                                        \
  KIT_BODY(F_NAME) {                                                                                                                          \
    KIT_BEGIN(F_NAME);                                                                                                                        \
    KIT_FRAME_OPEN(FAM5_MOTION_SPAWNER_FRAME);                                                                                                \
    reg(R_S0) = reg(R_A0);                                                                                                                    \
    if (family5::step_of(reg(R_S0)) == 0) {                                                                                                   \
      set_step(reg(R_S0), 1);                                                                                                                 \
      set_mode(reg(R_S0), 2);                                                                                                                 \
      KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S0), M, 0, 0);                                                                          \
    } else if (family5::step_of(reg(R_S0)) == 1) {                                                                                            \
      if (family5::layer0_ended(reg(R_S0))) {                                                                                                 \
        reg(R_A0) = reg(R_S0);                                                                                                                \
        KIT_CALL_NOADDR(2, fam5_enter_action_2_0);                                                                                            \
      } else {                                                                                                                                \
        guest_regs.f[12] = ((F)); KIT_CALL_NOADDR_WITH(3, eboot::animation_frame_window_test, kit::add((reg(R_S0)), GAME_ACTOR_ANIMATOR), 0); \
        if ((reg(R_V0) & 0xFF) != 0) {                                                                                                        \
          SPAWN;                                                                                                                              \
        }                                                                                                                                     \
      }                                                                                                                                       \
    }                                                                                                                                         \
    KIT_FRAME_RETURN();                                                                                                                       \
    KIT_END();                                                                                                                                \
  }

// The descent's follow-up: (4, 2) for a1's low byte 0, else (4, 5), in mode 3.
#define FAM5_ASK_FOLLOW_UP(N)                                \
  reg(R_A2) = (reg(R_A1) & 0xFF) == 0 ? 2u : 5u;             \
  reg(R_A0) = reg(R_S0);                                     \
  reg(R_A1) = 4;                                             \
  reg(R_A3) = 3;                                             \
  KIT_CALL_TO_NOADDR(N, family5::request_operation(reg(R_A0)))

namespace game::game_task {

// 0x09b59b88 fam5_act3_0_spawn_at_46: a0 actor; motion 16, task object 34 (value 1) at frame 46.
FAM5_MOTION_SPAWNER(fam5_act3_0_spawn_at_46, 16, 46.0f, KIT_CALL_NOADDR_WITH(4, spawn_task_object_34, psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 1))

// 0x09b59e00 fam5_act3_4_spawn_at_24: a0 actor; motion 12, task object 8 at frame 24.
FAM5_MOTION_SPAWNER(fam5_act3_4_spawn_at_24, 12, 24.0f, KIT_CALL_NOADDR_WITH(4, spawn_task_object_08, psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 19, 24, 0, 15474, 0))

// 0x09b59c40 fam5_act3_hold_spawn: a0 actor, a1 variant (0-2: a hold of 40, 50 or 60 updates);
// motion 14 held, then motion 15 with task object 8 at its frame 8, then (2, 0). The actor in s1,
// the variant in s0.
constexpr kit::frame_layout FAM5_ACT3_HOLD_SPAWN_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
// Step 0 starts the hold, step 1 counts it down, step 2 runs motion 15 and spawns. The variant is
// taken anew from a1 on each update and matters twice: for the hold length in step 0 and for the
// spawn in step 2.
KIT_ENTRIES(fam5_act3_hold_spawn);
KIT_BODY(fam5_act3_hold_spawn) {
  KIT_BEGIN(fam5_act3_hold_spawn);
  KIT_FRAME_OPEN(FAM5_ACT3_HOLD_SPAWN_FRAME);
  reg(R_S1) = reg(R_A0);
  // Only the low byte counts, and it is sign-extended: 0x101 becomes 1, while 0xFF becomes
  // 0xFFFFFFFF, which the unsigned tests against 3 keep out just as they do 3.
  reg(R_S0) = kit::sext8(reg(R_A1) & 0xFF);
  if (family5::step_of(reg(R_S1)) == 0) {
    set_step(reg(R_S1), 1);
    psp_store_u8(reg(R_S1) + GAME_ACTOR_ACTION_SUBSTEP, 0);
    set_mode(reg(R_S1), 2);
    // Variant 0 gives 40, 1 gives 50 and 2 gives 60. For other variants the timer keeps what was
    // left in it, and step 1 counts that down instead.
    if (reg(R_S0) < 3) psp_store_u32(reg(R_S1) + GAME_ACTOR_STEP_TIMER, kit::add(40, kit::mul(reg(R_S0), 10)));
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S1), 14, 0, 0);
  } else if (family5::step_of(reg(R_S1)) == 1) {
    // A timer of 40 lets 39 updates pass and ends the hold on the 40th after the set-up.
    if (family5::count_down(reg(R_S1))) {
      set_step(reg(R_S1), 2);
      KIT_CALL_NOADDR_WITH(2, actor_set_motion, reg(R_S1), 15, 0, 0);
    }
  } else if (family5::step_of(reg(R_S1)) == 2) {
    // As in the one-motion spawner, the end is tested first, so a stop in the same update as frame
    // 8 loses the spawn.
    if (family5::layer0_ended(reg(R_S1))) {
      reg(R_A0) = reg(R_S1);
      KIT_CALL_NOADDR(3, fam5_enter_action_2_0);
    } else {
      guest_regs.f[12] = (8.0f); KIT_CALL_NOADDR_WITH(4, eboot::animation_frame_window_test, kit::add((reg(R_S1)), GAME_ACTOR_ANIMATOR), 0);
      // Variants outside 0 to 2 still play motion 15 to its end but spawn nothing.
      if ((reg(R_V0) & 0xFF) != 0 && reg(R_S0) < 3) {
        // The same arguments as in fam5_act3_4_spawn_at_24, except 8192 in place of 15474.
        KIT_CALL_NOADDR_WITH(5, spawn_task_object_08, psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S1), 19, 24, 0, 8192, 0);
      }
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b59ec8 fam5_act3_5_moving_spawns: a0 actor; motion 17 on curve 0 with the ground clamp, task
// object 34 at frames 104 (value 2) and 168 (value 3), then (2, 0). The actor in s0.
constexpr kit::frame_layout FAM5_ACT3_5_MOVING_SPAWNS_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
// The movement comes from the curves: step 0 arms them, and step 1 runs one curve step, clamps the
// height, and only then looks at the motion's end and the two spawn frames.
KIT_ENTRIES(fam5_act3_5_moving_spawns);
KIT_BODY(fam5_act3_5_moving_spawns) {
  KIT_BEGIN(fam5_act3_5_moving_spawns);
  KIT_FRAME_OPEN(FAM5_ACT3_5_MOVING_SPAWNS_FRAME);
  reg(R_S0) = reg(R_A0);
  if (family5::step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    // The curve step moves the actor only in mode 2. In another mode the curves would still set
    // velocities and count on, but the actor would stay where it is.
    set_mode(reg(R_S0), 2);
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S0), 17, 0, 0);
    reg(R_A0) = reg(R_S0);
    // Index 0 is the one value for which fam5_curve_setup switches the rise and advance curves on
    // and zeroes their counter. It also clears velocity and acceleration, so no earlier movement
    // carries over into the curves.
    reg(R_A1) = 0;
    KIT_CALL_NOADDR(2, fam5_curve_setup);
  } else if (family5::step_of(reg(R_S0)) == 1) {
    reg(R_A0) = reg(R_S0);
    // The returned bits, 2 for the rise curve's end and 4 for the advance curve's, are not used
    // here; layer 0 decides when the action is over.
    KIT_CALL_NOADDR(3, fam5_curve_motion_step);
    // Done before the end test, so an actor that is below the ground is put back on it even in the
    // update that leaves: height -1 over ground 0 becomes 0.
    if (height(reg(R_S0)) <= ground(reg(R_S0))) psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y, ground(reg(R_S0)));
    if (family5::layer0_ended(reg(R_S0))) {
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(4, fam5_enter_action_2_0);
    } else {
      guest_regs.f[12] = (104.0f); KIT_CALL_NOADDR_WITH(5, eboot::animation_frame_window_test, kit::add((reg(R_S0)), GAME_ACTOR_ANIMATOR), 0);
      if ((reg(R_V0) & 0xFF) != 0) {
        KIT_CALL_NOADDR_WITH(6, spawn_task_object_34, psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 2);
      }
      // A separate test, not an else, so an update whose window covers both frames spawns both
      // objects, value 2 first. f12 is loaded again because the calls before it are free to change
      // it.
      guest_regs.f[12] = (168.0f); KIT_CALL_NOADDR_WITH(7, eboot::animation_frame_window_test, kit::add((reg(R_S0)), GAME_ACTOR_ANIMATOR), 0);
      if ((reg(R_V0) & 0xFF) != 0) {
        KIT_CALL_NOADDR_WITH(8, spawn_task_object_34, psp_load_u32(TASK_OBJECT_MANAGER_PTR), reg(R_S0), 3);
      }
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b5a078 fam5_act4_0_begin_motion: a0 actor; motion 18 after the action's entry reset, then (2,
// 0) once it stops. The actor in s0.
constexpr kit::frame_layout FAM5_ACT4_0_BEGIN_MOTION_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
// The entry reset comes before the motion here, the reverse of the descent's order.
KIT_ENTRIES(fam5_act4_0_begin_motion);
KIT_BODY(fam5_act4_0_begin_motion) {
  KIT_BEGIN(fam5_act4_0_begin_motion);
  KIT_FRAME_OPEN(FAM5_ACT4_0_BEGIN_MOTION_FRAME);
  reg(R_S0) = reg(R_A0);
  if (family5::step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    set_mode(reg(R_S0), 2);
    KIT_CALL_NOADDR_WITH(1, actor_begin_action, reg(R_S0));
    KIT_CALL_NOADDR_WITH(2, actor_set_motion, reg(R_S0), 18, 0, 0);
  } else if (family5::step_of(reg(R_S0)) == 1 && family5::layer0_ended(reg(R_S0))) {
    reg(R_A0) = reg(R_S0);
    KIT_CALL_NOADDR(3, fam5_enter_action_2_0);
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b5a100 fam5_act4_descend_land: a0 actor, a1 follow-up (0 the hold (4, 2), else (4, 5)); sinks
// at 10.0, from frame 66 at 40.0, lands with motion 20 and, once it stops, asks for the follow-up
// in mode 3. The actor in s0.
constexpr kit::frame_layout FAM5_ACT4_DESCEND_LAND_FRAME{16, {{R_RA, 12}, {R_S0, 8}}};
// The step byte goes from 0 (set-up) to 1 (sinking), 2 (landing motion) and 3 (follow-up asked
// for). a1 is not kept in a saved register but read live by FAM5_ASK_FOLLOW_UP in steps 2 and 3,
// so a call added ahead of the macro on those paths could change it, and with it the follow-up.
KIT_ENTRIES(fam5_act4_descend_land);
KIT_BODY(fam5_act4_descend_land) {
  KIT_BEGIN(fam5_act4_descend_land);
  KIT_FRAME_OPEN(FAM5_ACT4_DESCEND_LAND_FRAME);
  reg(R_S0) = reg(R_A0);
  if (family5::step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    set_mode(reg(R_S0), 2);
    KIT_CALL_NOADDR_WITH(1, actor_set_motion, reg(R_S0), 19, 0, 0);
    KIT_CALL_NOADDR_WITH(2, actor_begin_action, reg(R_S0));
    // A drop per update, held as a positive number and subtracted in step 1, unlike
    // F5B_FALL_START, which keeps a negative velocity in the same field. Being stored after
    // actor_begin_action, it stands whatever the reset leaves there.
    psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, 10.0f);
  } else if (family5::step_of(reg(R_S0)) == 1) {
    guest_regs.f[12] = (66.0f); KIT_CALL_NOADDR_WITH(3, eboot::animation_frame_window_test, kit::add((reg(R_S0)), GAME_ACTOR_ANIMATOR), 0);
    // The change comes before the subtraction, so the update that crosses frame 66 already sinks
    // by 40: from 193 to 153. The field keeps 40 for the updates that follow.
    if ((reg(R_V0) & 0xFF) != 0) psp_store_float(reg(R_S0) + GAME_ACTOR_LIFT_A, 40.0f);
    psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y, height(reg(R_S0)) - psp_load_float(reg(R_S0) + GAME_ACTOR_LIFT_A));
    // Touching counts as landing: 140 - 40 over ground 100 lands at once. An overshoot is taken
    // back below, as with 105 - 10 = 95, which is set to 100.
    if (height(reg(R_S0)) <= ground(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      set_mode(reg(R_S0), 0);
      psp_store_float(reg(R_S0) + GAME_ACTOR_POSITION_Y, ground(reg(R_S0)));
      KIT_CALL_NOADDR_WITH(4, actor_set_motion, reg(R_S0), 20, 0, 0);
    }
  } else if (family5::step_of(reg(R_S0)) == 2) {
    if (family5::layer0_ended(reg(R_S0))) {
      set_step(reg(R_S0), 3);
      // The macro picks the sub-action from a1's low byte before it loads 4 into a1: 0x100 gives
      // (4, 2), 1 gives (4, 5). This first request does not depend on the controlled byte.
      FAM5_ASK_FOLLOW_UP(5);
    }
  } else if (family5::step_of(reg(R_S0)) == 3) {
    // The request is repeated in each update while this byte is nonzero. The branch does not write
    // the step itself.
    if (psp_load_u8(reg(R_S0) + GAME_ACTOR_CONTROLLED) != 0) {
      FAM5_ASK_FOLLOW_UP(6);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

// 0x09b5a298 fam5_act4_timed_hold: a0 actor, a1 length (0 150 updates, else 240); motion 21 held,
// then motion 11 and, from its frame 90, (0, 1). A1 in s1, the actor in s0.
constexpr kit::frame_layout FAM5_ACT4_TIMED_HOLD_FRAME{16, {{R_RA, 12}, {R_S1, 8}, {R_S0, 4}}};
// The routine itself never writes the mode, unlike the other sub-actions here.
KIT_ENTRIES(fam5_act4_timed_hold);
KIT_BODY(fam5_act4_timed_hold) {
  KIT_BEGIN(fam5_act4_timed_hold);
  KIT_FRAME_OPEN(FAM5_ACT4_TIMED_HOLD_FRAME);
  reg(R_S0) = reg(R_A0);
  // Has to be taken before a1 is loaded with 4 for the next call. Only the low byte counts, so
  // 0x100 is length 0 and holds for 150 updates.
  reg(R_S1) = reg(R_A1) & 0xFF;
  reg(R_A1) = 4;
  // Made on each update before the step is looked at, so it happens in step 3 as well.
  KIT_CALL_NOADDR(1, actor_set_byte_975);
  if (family5::step_of(reg(R_S0)) == 0) {
    set_step(reg(R_S0), 1);
    KIT_CALL_NOADDR_WITH(2, actor_begin_action, reg(R_S0));
    psp_store_u32(reg(R_S0) + GAME_ACTOR_STEP_TIMER, reg(R_S1) == 0 ? 150u : 240u);
    KIT_CALL_NOADDR_WITH(3, actor_set_motion, reg(R_S0), 21, 0, 0);
  } else if (family5::step_of(reg(R_S0)) == 1) {
    if (family5::count_down(reg(R_S0))) {
      set_step(reg(R_S0), 2);
      KIT_CALL_NOADDR_WITH(4, actor_set_motion, reg(R_S0), 11, 0, 0);
    }
  } else if (family5::step_of(reg(R_S0)) == 2) {
    // A reached test, not the window test used above: it still answers yes when the motion is
    // already past frame 90, so 95 passes and 89.9 does not. The end of motion 11 is not waited
    // for.
    guest_regs.f[12] = (90.0f); KIT_CALL_NOADDR_WITH(5, eboot::animation_frame_reached_test, (reg(R_S0)) + GAME_ACTOR_ANIMATOR, 0);
    if ((reg(R_V0) & 0xFF) != 0) {
      // Stored before the entry call, so a step written by that call is the one that stays.
      set_step(reg(R_S0), 3);
      reg(R_A0) = reg(R_S0);
      KIT_CALL_NOADDR(6, fam5_enter_action_0_1);
    }
  }
  KIT_FRAME_RETURN();
  KIT_END();
}

}  // namespace game::game_task
